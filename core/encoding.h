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

// GB18030 bytes → UTF-8 text in which each byte sequence that does not decode
// stands as U+FFFD; for showing a damaged line as such.
std::string Gb18030ToUtf8Lossy(std::string_view bytes);

// The encodings a text file of the program is found in. The program writes
// GB18030; a file saved by another editor may be UTF-8.
enum class TextEncoding { Gb18030, Utf8 };

struct DecodedFile {
  std::string text;  // UTF-8, without a byte order mark
  TextEncoding encoding = TextEncoding::Gb18030;
};

// The text of a file (or of one line) in either encoding. UTF-8 when the
// bytes start with the UTF-8 byte order mark, or are well-formed UTF-8 holding
// a character from U+0800 on (every Chinese character is one); otherwise
// GB18030 when they decode so; nullopt when they decode in neither.
// UTF-8 with Chinese goes first because such text is often valid GB18030 as
// well (as other characters: "[设定]" in UTF-8 reads "[璁惧畾]"), while GBK
// text is well-formed UTF-8 only by chance, and then mostly as two-byte
// sequences ("[尾]" in GBK is "[β]" in UTF-8), which GB18030 takes first.
// ASCII reads the same either way and counts as GB18030.
std::optional<DecodedFile> DecodeGb18030OrUtf8(std::string_view bytes);

// The bytes that store a line of UTF-8 text in a file read line by line with
// DecodeGb18030OrUtf8: its GB18030 bytes, except for the rare text whose
// GB18030 bytes are themselves well-formed UTF-8 of other Chinese characters
// (text that is UTF-8 once misread as GBK, such as 鎸夌敓, is GB18030 "e6 8c 89
// e7 94 9f", which reads as 按生): that line keeps its own UTF-8 bytes, which
// read back as they are, so a save never changes what a line says. nullopt
// when the text is not valid UTF-8.
std::optional<std::string> StoredLineBytes(std::string_view utf8Line);
// The same for each line of a text (lines end at LF; a CR before the LF
// belongs to the line end and stays).
std::optional<std::string> StoredTextBytes(std::string_view utf8Text);
// Whether a save writes the line `raw` (read as `decoded`) in other bytes: a
// line in UTF-8 whose stored form is not its own bytes.
bool SaveRewritesLine(std::string_view raw, const DecodedFile& decoded);

// The UTF-8 byte order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Line ends. The files use CR LF; text shown for editing uses LF.
// ToLf turns CR LF and lone CR into LF; ToCrLf turns every line end (LF, CR LF
// or lone CR) into CR LF.
std::string ToLf(std::string_view text);
std::string ToCrLf(std::string_view text);

// Cuts UTF-8 text to at most maxBytes bytes of its GB18030 form, never in the
// middle of a character.
std::string CutToGb18030Bytes(std::string_view text, std::size_t maxBytes);

}  // namespace ziwei::core
