#pragma once
// Writes JSON as it goes, in exactly the layout of nlohmann::json's
// dump(2): two spaces per level, one member or element per line, "key":
// value with one space, empty containers as {} and [], strings escaped as
// nlohmann escapes them with non-ASCII text left as UTF-8. No document is
// built: a dump of the whole league costs what its text costs.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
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
    // The next member's name; its value follows. key is written as it is:
    // a name of letters and digits, never text from a file.
    void Key(std::string_view key);
    void Number(std::int64_t value);
    // An array of these numbers, as BeginArray, Number for each, EndArray
    // would write it.
    void Numbers(std::span<const std::uint8_t> values);
    // text must be valid UTF-8.
    void String(std::string_view text);
    // Written as UTF-8, as platform::Utf16ToUtf8 converts it.
    void String(std::u16string_view text);
    void Null();
    // Writes out what is buffered; false when the stream failed.
    bool Finish();

  private:
    // Room for size more bytes, and a little over for the line breaks that
    // are copied in fixed-size blocks.
    char* Room(std::size_t size) {
        if (size + kSlack > buffer_.size() - used_) [[unlikely]] {
            Spill(size + kSlack);
        }
        return buffer_.data() + used_;
    }
    // Writes out what is buffered, and grows the buffer when size would
    // still not fit.
    void Spill(std::size_t size);
    void Wrote(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void BeforeValue();
    void Close(char bracket);
    void AppendQuoted(std::string_view text);
    void Append(std::string_view text);

    static constexpr std::size_t kSlack = 64;

    std::ostream& out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    // Per open container: whether it has a member or element yet.
    std::vector<std::uint8_t> filled_;
    bool afterKey_ = false;
    // The UTF-8 of the last UTF-16 string, kept for its capacity.
    std::string converted_;
};

}  // namespace cli
