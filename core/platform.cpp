#include "core/platform.h"

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <iconv.h>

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

}  // namespace ziwei::core::platform
