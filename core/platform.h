// The operating-system calls of the program's own services, in one place:
// opening files by path, the write-permission test, file permissions,
// flushing a file to disk, and character-set conversion. Everything else in core/ is standard C++, so
// porting to another system means changing platform.cpp and the build files.
//
// Errors come back as errno values (the C library's codes, which every
// supported system has), never as exceptions.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ziwei::core::platform {

// fopen with a path of any script: wide-character paths on Windows, the
// path's bytes elsewhere. Sets errno on failure like fopen.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// errno now, or `fallback` when the C library left it 0.
int LastError(int fallback);

// Whether this process may write the existing file `path` (its permission
// bits, ACLs and a read-only mount all count). True where the system cannot
// tell beforehand; the write itself then reports the failure.
bool MayWriteFile(const std::filesystem::path& path);

// Flushes the open file's data to the disk; 0 on success, else an errno value.
int SyncFile(std::FILE* file);

// Flushes a folder's list of names to the disk, so that a rename or a removal
// in it survives a power loss right after. 0 on success, and also where the
// system or the file system has no such flush (Windows makes folder changes
// durable itself); else an errno value.
int SyncFolder(const std::filesystem::path& folder);

// The file `path` finally names: while it is a symbolic link, what the link
// points to (a relative link is read from the link's own folder). A path that
// is no link comes back unchanged; a link to a missing file gives the missing
// file's path. On failure (ELOOP after 40 links, or the system's error reading
// a link) *error is set and `path` comes back.
std::filesystem::path FinalTarget(const std::filesystem::path& path, int* error);

// `in` converted from the character set `from` to `to` (iconv names such as
// "GB18030", "UTF-8"); nullopt when `in` holds a sequence invalid in `from`,
// is cut short, or the conversion is not available.
std::optional<std::string> ConvertCharset(const char* to, const char* from, std::string_view in);

// Lets the owner read and write the file, or read, write and enter the
// folder, at `path`, keeping the other permission bits (on Windows: clears
// the read-only attribute). 0 on success, else an errno value.
int MakeOwnerWritable(const std::filesystem::path& path);

// Writes out what standard output holds buffered and reports whether every
// write to it succeeded: 0, or the errno value of the failure (EIO when the
// C library kept no code). The descriptor stays open, but a duplicate of it
// is closed, so a file system that reports errors only at closing (NFS) is
// heard too. The stream's error mark is cleared for a later use.
int FinishStandardOutput();

// The character set of the user's locale (LC_CTYPE from the environment) as
// an iconv name: "UTF-8", "GB18030" …; "UTF-8" where it cannot be told.
std::string LocaleCharset();

// The path of this process's own executable file; empty where the system
// does not tell.
std::filesystem::path ExecutablePath();

// Replaces this process by the program at `path`, run with `args` (its
// argv[0] first); standard input, output and error stay as they are. Returns
// only when that fails, with the errno value.
int ExecProgram(const std::filesystem::path& path, const std::vector<std::string>& args);

// The most memory this process has held resident so far, in bytes (0 where
// the system does not tell); for the benchmarks.
std::size_t PeakResidentBytes();

}  // namespace ziwei::core::platform
