// Whole-file text reading and writing (module 读写文件) and the duplicate-item
// remover for lists (module 清除ListBox及ComboBox中重复的项目).
//
// Text files are GB18030 on disk and UTF-8 in the program. Every call opens
// and closes its file within the call. Nothing here shows a message: errors
// come back as values and the calling window shows FileError::Message() with
// an error icon.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"

namespace ziwei::core {

struct ReadResult {
  std::string text;                // empty on error
  std::optional<FileError> error;  // set when the read failed
  bool ok() const { return !error.has_value(); }
};

struct WriteResult {
  std::optional<FileError> error;  // set when the write failed
  bool ok() const { return !error.has_value(); }
  explicit operator bool() const { return ok(); }
};

// The whole text of a GB18030 file, decoded to UTF-8, line breaks kept as
// they are (CR LF stays CR LF).
// A missing file in an existing folder reads as the empty text without an
// error; it is created empty when the folder is writable, and left missing
// when the folder is read-only (an installed data folder still reads).
// A missing folder, no permission, a folder in place of the file, or bytes
// that are not valid GB18030 give an error and the empty text.
ReadResult ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's content with `text` (UTF-8) encoded as GB18030,
// followed by CR LF unless the text already ends with a line break, so a text
// that was read and saved unchanged stays the same ("abc" gives the bytes
// 61 62 63 0D 0A). The new content goes to a temporary file in the same
// folder that is then renamed over the target: on any failure the old file is
// left exactly as it was and no temporary file remains.
WriteResult WriteWholeFile(std::string_view text, const std::filesystem::path& path);

// The raw bytes of a file; a missing file is an error (ENOENT).
ReadResult ReadFileBytes(const std::filesystem::path& path);

// Replaces a file's bytes through a temporary file in the same folder and a
// rename; the file is created when missing. Never truncates the target first.
// A target that exists but is read-only (or is a folder) is refused.
WriteResult WriteFileAtomically(std::string_view bytes, const std::filesystem::path& path);

// Removes later copies of equal items, keeping the first of each and the
// order of the rest: a, b, a, a, c gives a, b, c. Items are compared exactly
// (letters that differ in case are different items). Linear time.
void RemoveDuplicateItems(std::vector<std::string>& items);

// Whether the program may create files in `folder` (tested by creating and
// removing a file there, which is the only reliable test with ACLs, read-only
// mounts and administrator rights).
bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace ziwei::core
