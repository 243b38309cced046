#pragma once
// Writes JSON as it goes, in exactly the layout of nlohmann::json's
// dump(2): two spaces per level, one member or element per line, "key":
// value with one space, empty containers as {} and [], strings escaped as
// nlohmann escapes them with non-ASCII text left as UTF-8. No document is
// built: a dump of the whole league costs what its text costs.

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace cli {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out);
    // Flushes what is left; call Finish to know whether the writes held.
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next member's name; its value follows.
    void Key(std::string_view key);
    void Number(std::int64_t value);
    // text must be valid UTF-8.
    void String(std::string_view text);
    void Null();
    // Writes out what is buffered; false when the stream failed.
    bool Finish();

  private:
    // Makes room for size more bytes, writing out what is buffered first
    // when it would not fit.
    char* Room(std::size_t size);
    void BeforeValue();
    void Close(char bracket);
    void AppendQuoted(std::string_view text);
    void Append(std::string_view text);

    std::ostream& out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    // Per open container: whether it has a member or element yet.
    std::vector<std::uint8_t> filled_;
    bool afterKey_ = false;
};

}  // namespace cli
