// INI reader and writer (module 读写INI) with the usual section, key and
// default semantics, on GB18030 files.
//
// The writer changes one line and keeps everything else byte for byte: other
// sections and keys, comments, blank lines, their order and line ends, even
// lines that do not decode. Section and key names match without regard to
// ASCII letter case; the first matching section and key win.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ziwei::core {

// A value's limit on reading: the platform's 128-byte result buffer holds at
// most 127 bytes of GB18030 text (63 Chinese characters) before the NUL.
inline constexpr std::size_t kIniReadMaxBytes = 127;
// A value's limit on writing, in characters.
inline constexpr std::size_t kIniWriteMaxChars = 128;

// The value of `key` in `section` of the INI file at `path`, blanks trimmed at
// both ends and cut to kIniReadMaxBytes (never inside a character). One pair
// of surrounding quotes is dropped. A missing file, section or key gives the
// empty text.
std::string ReadIniValue(std::string_view section, std::string_view key,
                         const std::filesystem::path& path);

// Sets `key` = `value` (cut to kIniWriteMaxChars characters) in `section`.
// An existing key is replaced in its line; a new key goes after the last entry
// of its section; a missing section is appended at the end of the file; a
// missing file is created (its folder must exist). The file is replaced
// through a temporary file and a rename. Returns true when the write
// succeeded.
// Refused (false, nothing written): a section, key or value with a line break
// or NUL, a key with "=" or starting with "[" or ";", a section with "]", an
// empty section or key — such text would change the file's structure.
bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& path);

}  // namespace ziwei::core
