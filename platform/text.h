#pragma once
// UTF-8 <-> UTF-16 on std::u16string. File text is always UTF-16 code units,
// never wchar_t, which is 32 bits wide on Linux.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One step of decoding at the start of non-empty utf8: the scalar value and
// the bytes it took, or, for an ill-formed sequence, valid false and the
// length of its maximal subpart (at least 1).
struct Utf8Step {
    char32_t scalar;
    std::size_t length;
    bool valid;
};
Utf8Step DecodeUtf8Step(std::string_view utf8);

// Malformed sequences become U+FFFD, one per maximal subpart (as the Unicode
// standard recommends and as Windows' MultiByteToWideChar does).
std::u16string Utf8ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same conversion, added to the end of out (whose capacity a caller
// converting many strings keeps).
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16);

// UTF-16 that may hold unpaired surrogates, as a Windows file name may, and
// its narrow form WTF-8: UTF-8 where an unpaired surrogate takes the three
// bytes its value would (ED A0..BF 80..BF), so the two convert back and
// forth exactly. Other ill-formed bytes become U+FFFD as in Utf8ToUtf16.
std::string Utf16ToWtf8(std::u16string_view utf16);
std::u16string Wtf8ToUtf16(std::string_view wtf8);

// Text from files and command lines as it is safe to show, on a terminal or
// in a message: a line feed, tab or carriage return as \n, \t, \r, any other
// C0 control and DEL as \xHH (ESC would make a terminal run what follows,
// a line feed would forge a line), a C1 control as \u0080..\u009F, and each
// byte that is not UTF-8 as \xHH (the spellings of a shell's $'...').
std::string ShownText(std::string_view bytes);

}  // namespace platform
