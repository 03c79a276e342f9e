#include "core/home_folder.h"

#include "core/file_error.h"
#include "core/file_io.h"
#include "core/platform.h"

namespace fs = std::filesystem;

namespace ziwei::core {
namespace {

std::optional<std::string> EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return std::nullopt;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    int code = ec ? ec.default_error_condition().value() : ENOTDIR;
    return "无法建立程序文件夹：\n" + PathText(folder) + "\n\n" + DescribeSystemError(code);
  }
  return std::nullopt;
}

fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}

// Copies the folder tree `from` into the new folder `to`: folders and files,
// each copy readable and writable by its owner (this user) whatever the
// permissions of the source. An installed data/ is read-only (files 444,
// folders 555): copies that kept those bits could neither be filled nor
// edited.
std::error_code CopyTreeWritable(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  auto writable = [&ec](const fs::path& p) {
    if (const int code = platform::MakeOwnerWritable(p)) ec = std::error_code(code, std::generic_category());
  };
  fs::create_directory(to, ec);
  if (!ec) writable(to);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path target = to / it->path().lexically_relative(from);
    if (it->is_directory(ec)) {
      fs::create_directory(target, ec);
    } else if (it->is_regular_file(ec)) {
      fs::copy_file(it->path(), target, ec);
    } else {
      continue;  // sockets, devices, broken links: nothing a data folder ships
    }
    if (!ec) writable(target);
  }
  return ec;
}

}  // namespace

std::optional<fs::path> HomeFromArguments(const std::vector<std::string>& args) {
  const std::string flag = "--home";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == flag) {
      if (i + 1 < args.size() && !args[i + 1].empty()) return fs::path(std::u8string(args[i + 1].begin(), args[i + 1].end()));
      return std::nullopt;
    }
    if (a.rfind(flag + "=", 0) == 0 && a.size() > flag.size() + 1) {
      std::string v = a.substr(flag.size() + 1);
      return fs::path(std::u8string(v.begin(), v.end()));
    }
  }
  return std::nullopt;
}

HomeFolderResult ResolveHomeFolder(const HomeFolderInputs& in) {
  HomeFolderResult r;
  auto take = [&](const fs::path& folder, HomeSource source, bool create) {
    r.folder = Absolute(folder);
    r.source = source;
    if (create && in.create) r.error = EnsureFolder(r.folder);
    return r;
  };
  if (in.commandLine && !in.commandLine->empty()) return take(*in.commandLine, HomeSource::CommandLine, true);
  if (in.environment && !in.environment->empty()) return take(*in.environment, HomeSource::Environment, true);
  std::error_code ec;
  if (!in.executableFolder.empty() && fs::is_directory(in.executableFolder / "data", ec) &&
      IsWritableFolder(in.executableFolder)) {
    return take(in.executableFolder, HomeSource::ExecutableFolder, false);
  }
  return take(in.perUserFolder, HomeSource::PerUser, true);
}

SeedResult SeedDataFolder(const fs::path& home, const std::vector<fs::path>& shipped) {
  SeedResult r;
  std::error_code ec;
  const fs::path target = home / "data";
  if (fs::exists(target, ec)) return r;
  for (const fs::path& source : shipped) {
    if (!fs::is_directory(source, ec)) continue;
    if (fs::equivalent(source, target, ec)) return r;
    // Copy into a temporary name first and rename, so an interrupted first
    // run does not leave a half-seeded data/ that would never be completed.
    const fs::path partial = home / ".data.seeding";
    fs::remove_all(partial, ec);
    ec = CopyTreeWritable(source, partial);
    if (!ec) fs::rename(partial, target, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove_all(partial, ignored);
      r.error = "无法复制资料文件夹：\n" + PathText(source) + "\n→ " + PathText(target) + "\n\n" +
                DescribeSystemError(ec.default_error_condition().value());
      return r;
    }
    for (auto it = fs::recursive_directory_iterator(target, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_regular_file(ec)) ++r.filesCopied;
    }
    r.seeded = true;
    return r;
  }
  return r;
}

}  // namespace ziwei::core
