#include "core/platform.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <iconv.h>
#include <clocale>
#ifndef _WIN32
#include <langinfo.h>
#endif

namespace ziwei::core::platform {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wmode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

int LastError(int fallback) { return errno != 0 ? errno : fallback; }

bool MayWriteFile(const std::filesystem::path& path) {
#ifdef _WIN32
  return _waccess(path.c_str(), 2) == 0;
#else
  return ::access(path.c_str(), W_OK) == 0;
#endif
}

int SyncFile(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0 ? 0 : LastError(EIO);
#else
  return ::fsync(::fileno(file)) == 0 ? 0 : LastError(EIO);
#endif
}

int SyncFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
  (void)folder;  // NTFS journals folder changes; there is no folder flush to call
  return 0;
#else
  errno = 0;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // A folder this process may write but not list cannot be opened; the
    // rename in it has happened all the same.
    return errno == EACCES ? 0 : LastError(EIO);
  }
  int result = 0;
  if (::fsync(fd) != 0) {
    // File systems without folder flushes (some network and FUSE ones) say so.
    if (errno != EINVAL && errno != ENOTSUP && errno != EROFS) result = LastError(EIO);
  }
  ::close(fd);
  return result;
#endif
}

std::filesystem::path FinalTarget(const std::filesystem::path& path, int* error) {
  namespace fs = std::filesystem;
  fs::path p = path;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::is_symlink(st)) return p;
    if (hops == 40) {
      *error = ELOOP;
      return path;
    }
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      *error = ec.default_error_condition().value();
      return path;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
}

int MakeOwnerWritable(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool folder = fs::is_directory(path, ec);
  fs::perms wanted = fs::perms::owner_read | fs::perms::owner_write;
  if (folder) wanted |= fs::perms::owner_exec;
  fs::permissions(path, wanted, fs::perm_options::add, ec);
  return ec ? ec.default_error_condition().value() : 0;
}

// One conversion with a fresh iconv descriptor; no state survives the call.
std::optional<std::string> ConvertCharset(const char* to, const char* from, std::string_view in) {
  if (in.empty()) return std::string();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(in.size() * 2 + 16);
  // iconv's interface takes non-const input pointers on some platforms.
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  std::size_t done = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = out.data() + done;
    std::size_t outLeft = out.size() - done;
    std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    done = out.size() - outLeft;
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ: invalid sequence; EINVAL: cut short at the end
    break;
  }
  if (ok) {
    // Flush any shift state (none for these encodings, but harmless).
    char* outPtr = out.data() + done;
    std::size_t outLeft = out.size() - done;
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) ok = false;
    done = out.size() - outLeft;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(done);
  return out;
}

int FinishStandardOutput() {
  // A write that failed earlier left its code in errno, most likely still
  // there: the calls since then had no reason to set it.
  const int earlier = errno;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  int error = 0;
  if (!flushed) error = LastError(EIO);
  else if (std::ferror(stdout)) error = earlier != 0 ? earlier : EIO;
  std::clearerr(stdout);
#ifndef _WIN32
  if (error == 0) {
    const int copy = dup(fileno(stdout));
    if (copy >= 0 && close(copy) != 0) error = LastError(EIO);
  }
#endif
  return error;
}

std::string LocaleCharset() {
#ifdef _WIN32
  return "UTF-8";
#else
  // Only the character type is taken from the environment: numbers and the
  // rest keep the C locale the program's formats are written for.
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string kept = previous ? previous : "C";
  if (!std::setlocale(LC_CTYPE, "")) return "UTF-8";
  std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, kept.c_str());
  // The C locale's ASCII is taken as UTF-8: a terminal without a locale set
  // most likely shows UTF-8, and ASCII cannot show the texts at all.
  if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII") return "UTF-8";
  return codeset;
#endif
}

std::filesystem::path ExecutablePath() {
#ifdef _WIN32
  return {};
#else
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
#endif
}

int ExecProgram(const std::filesystem::path& path, const std::vector<std::string>& args) {
#ifdef _WIN32
  return ENOSYS;
#else
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  execv(path.c_str(), argv.data());
  return errno;
#endif
}

std::size_t PeakResidentBytes() {
#ifdef _WIN32
  return 0;
#else
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
#endif
}

}  // namespace ziwei::core::platform
