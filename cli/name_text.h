#pragma once
// A new name as apply and import take it, from text that may be anything a
// script or a spreadsheet wrote: megabytes, nothing at all, or the old name
// with its character set changed.

#include <string>
#include <string_view>

namespace cli {

// The name converted from UTF-8, as much of it as could matter: a name field
// holds 46 bytes, and a cell of 64 MiB must not cost a conversion of it
// whole. The result is cut only where the whole would be cut as well, so
// comparing what the field would store and telling a name too long for its
// field give the same answer as for the whole text.
std::u16string NameFromUtf8(std::string_view utf8);

// Why the text is no name (empty, or holding a zero character); empty when
// it is one.
std::string CheckNameText(std::string_view utf8);

// A new name that is the old one with its UTF-8 read as Windows-1252 or
// Latin-1 (what a spreadsheet opening the roster in the wrong character set
// shows: "Nuñez" becomes "NuÃ±ez") is no rename but that accident: why it
// is refused, or empty.
std::string CheckCharacterSetAccident(std::u16string_view oldName, std::u16string_view newName);

// A name longer than its field is stored cut: what the warning says, or
// empty. utf8 is the text given, name its conversion by NameFromUtf8.
std::string NameCutWarning(const std::u16string& name, std::string_view utf8);

// Text from the input quoted as a JSON string, cut after 64 bytes at a
// character boundary ("\"Aled…\"... (1048576 bytes)"), control characters
// escaped.
std::string QuotedEcho(std::string_view text);

}  // namespace cli
