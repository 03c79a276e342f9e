// GB18030 ⇄ UTF-8 conversion for the program's text files.
//
// The program's files (set.ini, data.ini, the reference texts under data/) are
// in the Chinese code page GBK. We read and write them as GB18030, its
// superset, so that every character a user can type survives a save (GBK has
// no code for 𠮷 and many other rare characters; GB18030 has one for every
// Unicode character). Text inside the program is UTF-8.
//
// Both directions are strict: a byte sequence that is not valid GB18030 (or a
// string that is not valid UTF-8) gives nullopt instead of a text with holes,
// so a caller can refuse a file rather than silently damage it on the next
// save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ziwei::core {

// GB18030 bytes → UTF-8 text; nullopt when the bytes do not decode.
std::optional<std::string> Gb18030ToUtf8(std::string_view bytes);

// UTF-8 text → GB18030 bytes; nullopt when the text is not valid UTF-8.
std::optional<std::string> Utf8ToGb18030(std::string_view text);

// Line ends. The files use CR LF; text shown for editing uses LF.
// ToLf turns CR LF and lone CR into LF; ToCrLf turns every line end (LF, CR LF
// or lone CR) into CR LF.
std::string ToLf(std::string_view text);
std::string ToCrLf(std::string_view text);

// Cuts UTF-8 text to at most maxBytes bytes of its GB18030 form, never in the
// middle of a character.
std::string CutToGb18030Bytes(std::string_view text, std::size_t maxBytes);

}  // namespace ziwei::core
