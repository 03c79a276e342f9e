#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>
#include <unordered_set>

#include "core/encoding.h"
#include "core/platform.h"

namespace fs = std::filesystem;

namespace ziwei::core {
namespace {

using platform::OpenFile;

int LastErrno(int fallback = EIO) { return platform::LastError(fallback); }

int ErrnoOf(const std::error_code& ec) {
  int v = ec.default_error_condition().value();
  return v != 0 ? v : EIO;
}

fs::path FolderOf(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// ".化禄.txt.3f9a0c1e.tmp" beside the target: hidden, same file system, so
// the final rename is atomic.
fs::path TempPathFor(const fs::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
  fs::path name = fs::path(".").concat(target.filename().native()).concat(suffix);
  return FolderOf(target) / name;
}

}  // namespace

ReadResult ReadFileBytes(const fs::path& path) {
  ReadResult r;
  errno = 0;
  std::FILE* f = OpenFile(path, "rb");
  if (!f) {
    r.error = MakeFileError(FileOperation::Read, LastErrno(ENOENT), path);
    return r;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, f);
    bytes.append(buf, n);
    if (n < sizeof buf) break;
  }
  bool failed = std::ferror(f) != 0;
  int code = LastErrno();
  std::fclose(f);
  if (failed) {
    r.error = MakeFileError(FileOperation::Read, code, path);
    return r;
  }
  r.text = std::move(bytes);
  return r;
}

ReadResult ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    fs::path folder = FolderOf(path);
    if (!fs::is_directory(folder, ec)) {
      return {{}, MakeFileError(FileOperation::Read, ENOENT, path)};
    }
    // Create the missing text empty, as opening it for read and write would;
    // a read-only folder keeps it missing and the text reads as empty.
    errno = 0;
    std::FILE* f = OpenFile(path, "ab");
    if (f) {
      std::fclose(f);
      return {};
    }
    int code = LastErrno();
    if (code == EACCES || code == EPERM || code == EROFS) return {};
    return {{}, MakeFileError(FileOperation::Read, code, path)};
  }
  ReadResult raw = ReadFileBytes(path);
  if (!raw.ok()) return raw;
  auto text = Gb18030ToUtf8(raw.text);
  if (!text) return {{}, MakeFileError(FileOperation::Read, EILSEQ, path)};
  return {std::move(*text), std::nullopt};
}

WriteResult WriteFileAtomically(std::string_view bytes, const fs::path& path) {
  auto fail = [&](int code) { return WriteResult{MakeFileError(FileOperation::Write, code, path)}; };
  std::error_code ec;
  auto st = fs::status(path, ec);
  bool exists = fs::exists(st);
  if (fs::is_directory(st)) return fail(EISDIR);
  // A file the user made read-only stays unwritten, as a direct write would.
  if (exists && !platform::MayWriteFile(path)) return fail(LastErrno(EACCES));

  fs::path temp;
  std::FILE* f = nullptr;
  for (int attempt = 0; attempt < 16 && !f; ++attempt) {
    temp = TempPathFor(path);
    errno = 0;
    f = OpenFile(temp, "wbx");
    if (!f && errno != EEXIST) break;
  }
  if (!f) return fail(LastErrno());

  auto abandon = [&](int code) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return fail(code);
  };
  errno = 0;
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (written && std::fflush(f) != 0) written = false;
  int code = LastErrno();
  if (written) {
    if (int synced = platform::SyncFile(f); synced != 0) {
      written = false;
      code = synced;
    }
  }
  errno = 0;
  if (std::fclose(f) != 0 && written) {
    written = false;
    code = LastErrno();
  }
  if (!written) return abandon(code);

  if (exists) {
    // Keep the permission bits the user's file had.
    fs::permissions(temp, st.permissions(), fs::perm_options::replace, ec);
  }
  fs::rename(temp, path, ec);
  if (ec) return abandon(ErrnoOf(ec));
  return {};
}

WriteResult WriteWholeFile(std::string_view text, const fs::path& path) {
  std::string content(text);
  if (content.empty() || (content.back() != '\n' && content.back() != '\r')) content += "\r\n";
  auto bytes = Utf8ToGb18030(content);
  if (!bytes) return {MakeFileError(FileOperation::Write, EILSEQ, path)};
  return WriteFileAtomically(*bytes, path);
}

void RemoveDuplicateItems(std::vector<std::string>& items) {
  std::unordered_set<std::string_view> seen;
  seen.reserve(items.size());
  std::vector<std::string> kept;
  kept.reserve(items.size());
  // The views point into `items`, which is not touched until the loop ends.
  for (std::string& item : items) {
    if (seen.insert(item).second) kept.push_back(item);
  }
  items = std::move(kept);
}

bool IsWritableFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  fs::path probe = TempPathFor(folder / "probe");
  std::FILE* f = OpenFile(probe, "wbx");
  if (!f) return false;
  std::fclose(f);
  fs::remove(probe, ec);
  return true;
}

}  // namespace ziwei::core
