#include "cli/bounded_json.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "cli/terminal_text.h"

namespace cli {
namespace {

using nlohmann::json;

bool EndsWord(char c) {
    return std::strchr("[]{},:\" \t\r\n", c) != nullptr || c == '\0';
}

struct LongToken {
    std::size_t at;     // where it starts
    std::size_t bytes;  // as far as the text goes, when it is never closed
    bool text;          // a quoted text, else a bare word (a number, a literal, a slip)
};

// The first text or bare word longer than the limit; one pass of memchr
// over the text between them.
std::optional<LongToken> FindLongToken(std::string_view text, std::size_t limit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // The closing quote is the first one after an even run of
            // backslashes; each run is counted once, so the pass stays linear.
            std::size_t end = i + 1;
            for (;;) {
                const void* quote = std::memchr(text.data() + end, '"', text.size() - end);
                if (quote == nullptr) {
                    end = text.size();
                    break;
                }
                end = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
                std::size_t slashes = 0;
                while (text[end - 1 - slashes] == '\\') {
                    ++slashes;
                }
                if (slashes % 2 == 0) {
                    break;
                }
                ++end;
            }
            if (end - i - 1 > limit) {
                return LongToken{i, end - i - 1, true};
            }
            i = end + 1;
        } else if (!EndsWord(c)) {
            std::size_t end = i;
            while (end < text.size() && !EndsWord(text[end])) {
                ++end;
            }
            if (end - i > limit) {
                return LongToken{i, end - i, false};
            }
            i = end;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

std::string LongTokenFault(std::string_view text, const LongToken& token, std::size_t limit) {
    const std::string_view before = text.substr(0, token.at);
    const auto line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = token.at - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return "at line " + std::to_string(line) + ", column " + std::to_string(column + 1) + ": " +
           (token.text ? "a text of " : "a word of ") + std::to_string(token.bytes) +
           " bytes, more than the " + std::to_string(limit) +
           " an edits file takes (a name holds 46)";
}

// The parser's own words, which give the line and column, without its
// exception prefix ("at line 3, column 18: syntax error while parsing …"),
// and with the token it quotes cut to an echo.
std::string ParseFault(const json::exception& e, const std::string& token) {
    std::string what = e.what();
    if (token.size() > kEchoBytes) {
        if (const auto at = what.rfind(token); at != std::string::npos) {
            what.replace(at, token.size(), EchoText(token));
        }
    }
    const std::string mark = "parse error at ";
    if (const auto at = what.find(mark); at != std::string::npos) {
        return "not valid JSON at " + what.substr(at + mark.size());
    }
    // A number no double holds ("1e400"): the parser names it, not where.
    const auto text = what.find("] ");
    return "not valid JSON: " + (text == std::string::npos ? what : what.substr(text + 2));
}

// nlohmann's DOM builder, with a count of what it has built at every step.
class LimitedDom final : public nlohmann::json_sax<json> {
  public:
    explicit LimitedDom(const JsonLimits& limits) : limits_(limits) {}

    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool value) override { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Put(value) != nullptr;
    }
    // The parser's buffer is taken, not copied: it starts afresh at the next token.
    bool string(string_t& value) override { return Put(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Put(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool key(string_t& name) override {
        member_ = &(*open_.back().node)[name];
        key_ = EchoText(name);
        memberPending_ = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        error_ = ParseFault(e, token);
        return false;
    }

    json& Document() { return root_; }
    const std::string& Error() const { return error_; }

  private:
    struct Frame {
        json* node;
        bool keyed;       // a member of an object, not an element of a list
        std::string key;  // under which it sits in that object, as an echo
        bool players;     // a commit's "players"
        std::size_t elements = 0;
    };

    bool InCommitList() const { return !open_.empty() && open_.front().node->is_array(); }

    // Where the value goes: the root, the end of the open list or the
    // member last named. None past a limit.
    json* Put(json value) {
        if (++values_ > limits_.values) {
            return Fail("more than " + std::to_string(limits_.values) +
                        " values in one file (numbers, texts, lists and objects): split the "
                        "commits across files");
        }
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = open_.back();
        ++frame.elements;
        if (open_.size() == 1 && InCommitList() && frame.elements > limits_.commits) {
            return Fail("more than " + std::to_string(limits_.commits) +
                        " commits in one file: split them across files");
        }
        if (frame.players && frame.elements > limits_.playersPerCommit) {
            return Fail("more than " + std::to_string(limits_.playersPerCommit) +
                        " players in one commit (a save has " +
                        std::to_string(limits_.playersPerCommit) + ")");
        }
        if (frame.node->is_array()) {
            frame.node->push_back(std::move(value));
            return &frame.node->back();
        }
        *member_ = std::move(value);
        memberPending_ = false;
        return member_;
    }

    bool Open(json container) {
        const bool inObject = !open_.empty() && open_.back().node->is_object();
        const bool players = open_.size() == 2 && InCommitList() && inObject &&
                             container.is_array() && key_ == "players";
        json* node = Put(std::move(container));
        if (node == nullptr) {
            return false;
        }
        open_.push_back({node, inObject, inObject ? key_ : std::string(), players});
        if (open_.size() > limits_.depth) {
            Fail("lists and objects nested more than " + std::to_string(limits_.depth) +
                 " deep (an edits file needs 4: the list of commits, a commit, its \"set\" and a "
                 "group of the raw form)");
            return false;
        }
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // "commit 3: set.stats.0" for the value being read.
    std::string Where() const {
        std::string where;
        const std::size_t firstKeyed = InCommitList() ? 2 : 1;
        if (InCommitList()) {
            where = "commit " + std::to_string(open_.front().elements);
        }
        std::string path;
        for (std::size_t k = firstKeyed; k < open_.size(); ++k) {
            if (open_[k].keyed) {
                path += (path.empty() ? "" : ".") + open_[k].key;
            }
        }
        if (memberPending_) {
            path += (path.empty() ? "" : ".") + key_;
        }
        if (!path.empty()) {
            where += (where.empty() ? "" : ": ") + path;
        }
        return where;
    }

    json* Fail(const std::string& what) {
        const std::string where = Where();
        error_ = (where.empty() ? "" : where + ": ") + what;
        return nullptr;
    }

    const JsonLimits& limits_;
    json root_;
    std::vector<Frame> open_;
    json* member_ = nullptr;
    std::string key_;             // the member last named, as an echo
    bool memberPending_ = false;  // named, its value not yet placed
    std::size_t values_ = 0;
    std::string error_;
};

}  // namespace

BoundedJson ReadBoundedJson(std::string_view text, const JsonLimits& limits) {
    if (const auto token = FindLongToken(text, limits.tokenBytes)) {
        return {{}, LongTokenFault(text, *token, limits.tokenBytes)};
    }
    LimitedDom dom(limits);
    if (!json::sax_parse(text.begin(), text.end(), &dom)) {
        return {{}, dom.Error().empty() ? "not valid JSON" : dom.Error()};
    }
    return {std::move(dom.Document()), {}};
}

}  // namespace cli
