// File errors as values.
//
// The file helpers never throw and never show anything: they return what went
// wrong, with the system's own description of the error, and the window that
// called them shows it in a message box (error icon, the application title as
// caption).
#pragma once

#include <filesystem>
#include <string>

namespace ziwei::core {

enum class FileOperation { Read, Write };

struct FileError {
  FileOperation operation = FileOperation::Read;
  int code = 0;              // errno value; EILSEQ when the text does not decode
  std::string description;   // the system's description, Chinese first: "没有访问权限（Permission denied）"
  std::filesystem::path path;

  // The text for the message box, for example
  // "无法读取文件：\n/home/…/data/四化/化禄.txt\n\n没有访问权限（Permission denied）".
  std::string Message() const;
};

// The system's description of an errno value: a Chinese wording for the
// errors a user meets with files, followed by the C library's own text.
std::string DescribeSystemError(int code);

// A FileError for errno value `code`.
FileError MakeFileError(FileOperation op, int code, const std::filesystem::path& path);

// UTF-8 text of a path, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace ziwei::core
