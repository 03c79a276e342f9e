// INI reader and writer (module 读写INI) with the usual section, key and
// default semantics, on GB18030 files.
//
// The writer changes the lines of the keys it sets and keeps everything else
// byte for byte: other sections and keys, comments, blank lines, their order
// and line ends, even lines that do not decode. Section and key names match
// without regard to ASCII letter case; the first matching section and key win.
//
// A file saved in UTF-8 by another editor is read as such, line by line (see
// DecodeGb18030OrUtf8), and the first write turns it into GB18030 as a whole,
// so a file never holds two encodings (but for a line whose GB18030 bytes
// would read back as other text, which keeps its UTF-8: see StoredLineBytes).
// A section that stands twice is folded into its first place when a key of it
// is written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/file_io.h"

namespace ziwei::core {

// A value's limit on reading: the platform's 128-byte result buffer holds at
// most 127 bytes of GB18030 text (63 Chinese characters) before the NUL.
inline constexpr std::size_t kIniReadMaxBytes = 127;
// A value's limit on writing, in characters.
inline constexpr std::size_t kIniWriteMaxChars = 128;

struct IniEntry {
  std::string_view key;
  std::string_view value;
};

// What ReadIniValue gives, from the file's bytes.
std::string IniValueOf(std::string_view fileBytes, std::string_view section, std::string_view key);

// The file's bytes with every entry set in `section` (see WriteIniValues);
// nullopt when an entry or the section is refused.
std::optional<std::string> WithIniValues(std::string_view fileBytes, std::string_view section,
                                         std::span<const IniEntry> entries);

// Sets every entry in `section` with one replacement of the file (one
// temporary file, one rename), so a crash leaves all old or all new values.
// A file whose bytes would not change is not written. The error tells what
// failed: reading the old file, or writing the new one (EINVAL when an entry
// is refused, see WriteIniValue).
WriteResult WriteIniValues(std::string_view section, std::span<const IniEntry> entries,
                           const std::filesystem::path& path);

// Replaces the INI file at `path` with what `edit` makes of its bytes (empty
// for a missing file), with one replacement of the file; nullopt from `edit`
// refuses the write (EINVAL). Bytes that would not change are not written.
// WriteIniValues is this with WithIniValues.
WriteResult EditIniFile(const std::filesystem::path& path,
                        const std::function<std::optional<std::string>(std::string_view bytes)>& edit);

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
