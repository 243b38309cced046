#pragma once
// The edits file read as JSON within limits. A plain parse builds whatever
// the text describes: 64 MiB of "[" is 64 million nested lists (some 5 GB),
// a list of a million small commits over a gigabyte. The reader stops at
// the first limit a text passes, so what it holds stays a small multiple of
// what a real edits file needs, and says which limit and where.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cli {

struct JsonLimits {
    // Lists and objects inside one another: an edits file needs four (the
    // list, a commit, its "set", a group of the raw form).
    std::size_t depth = 8;
    // Elements of the outermost list.
    std::size_t commits = 100'000;
    // Elements of a commit's "players": a save has 7,500 players.
    std::size_t playersPerCommit = 7'500;
    // Values of every kind in all (numbers, texts, lists, objects), which
    // bounds what the document costs whatever its shape.
    std::size_t values = 1'000'000;
    // Bytes of one text or bare word (a number, a literal), refused before
    // the parser reads it: the parser keeps two copies of the token it
    // reads, and a third in its message when the token is bad. A name holds
    // 46 bytes, the longest key 22.
    std::size_t tokenBytes = 4096;
};

struct BoundedJson {
    nlohmann::json document;
    // Empty when the text was read whole; else "not valid JSON at line 3,
    // column 18: …" or the limit passed and where ("commit 2: set: …").
    std::string error;
};

BoundedJson ReadBoundedJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace cli
