#include "ui/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/platform.h"
#include "ui/save_lock.h"

namespace ziwei::ui {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

QString Join(const QString& name) { return QDir(ProgramFolder()).filePath(name); }

}  // namespace

std::filesystem::path ToFsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString FromFsPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

QStringList ShippedDataFolders() {
  const QString exe = QCoreApplication::applicationDirPath();
  QStringList list;
  list << QDir(exe).filePath(QStringLiteral("data"))
       << QDir::cleanPath(exe + QStringLiteral("/../share/ziwei/data"));
#ifdef ZIWEI_INSTALLED_DATA_DIR
  list << QString::fromUtf8(ZIWEI_INSTALLED_DATA_DIR);
#endif
#ifdef ZIWEI_SOURCE_DATA_DIR
  list << QString::fromUtf8(ZIWEI_SOURCE_DATA_DIR);
#endif
  list.removeDuplicates();
  return list;
}

namespace {

core::HomeFolderInputs HomeInputs(const QStringList& arguments) {
  core::HomeFolderInputs in;
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(a.toStdString());
  in.commandLine = core::HomeFromArguments(args);
  const QString env = qEnvironmentVariable("ZIWEI_HOME");
  if (!env.isEmpty()) in.environment = ToFsPath(env);
  in.executableFolder = ToFsPath(QCoreApplication::applicationDirPath());
  in.perUserFolder = ToFsPath(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                  .filePath(QStringLiteral("ziwei")));
  return in;
}

}  // namespace

QString FindProgramFolder(const QStringList& arguments) {
  core::HomeFolderInputs in = HomeInputs(arguments);
  in.create = false;
  return FromFsPath(core::ResolveHomeFolder(in).folder);
}

ProgramFolderStatus InitProgramFolder(const QStringList& arguments) {
  core::HomeFolderResult r = core::ResolveHomeFolder(HomeInputs(arguments));
  ProgramFolderStatus status;
  status.folder = FromFsPath(r.folder);
  status.source = r.source;
  if (r.error) status.error = QString::fromStdString(*r.error);
  if (!r.error) {
    // A folder without data/ (first run, a new --home) gets the shipped texts.
    std::vector<std::filesystem::path> shipped;
    for (const QString& s : ShippedDataFolders()) shipped.push_back(ToFsPath(s));
    core::SeedResult seed = core::SeedDataFolder(r.folder, shipped);
    status.seeded = seed.seeded;
    // The notes folder holds only what the user writes, so nothing ships in
    // it; a fresh data/ gets it empty, ready for the first note.
    if (seed.seeded) QDir(FromFsPath(r.folder)).mkpath(QStringLiteral("data/命例评注"));
    if (seed.error) status.error = QString::fromStdString(*seed.error);
  }
  SetProgramFolder(status.folder);
  return status;
}

void SetProgramFolder(const QString& folder) { Folder() = QDir::cleanPath(QDir(folder).absolutePath()); }

QString ProgramFolder() { return Folder().isEmpty() ? QDir::currentPath() : Folder(); }
QString SettingsPath() { return Join(QStringLiteral("set.ini")); }
QString LibraryPath() { return Join(QStringLiteral("data.ini")); }
QString DataFolder() { return Join(QStringLiteral("data")); }

std::size_t RemoveStaleSaveFiles() {
  namespace fs = std::filesystem;
  std::vector<SweepFolder> folders{{ToFsPath(ProgramFolder()), {}}, {ToFsPath(DataFolder()), {}}};
  std::error_code ec;
  for (auto it = fs::directory_iterator(ToFsPath(DataFolder()), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) folders.push_back({it->path(), {}});
  }
  // A linked file (data.ini, set.ini, 出生地.txt, a note) is saved beside its
  // target: there only that file's own leftovers go.
  const std::size_t ownFolders = folders.size();
  for (std::size_t i = 0; i < ownFolders; ++i) {
    for (auto it = fs::directory_iterator(folders[i].folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::error_code kind;
      if (!it->is_symlink(kind)) continue;
      int error = 0;
      const fs::path target = core::platform::FinalTarget(it->path(), &error);
      if (error != 0 || !fs::is_regular_file(target, kind)) continue;
      const auto name = target.filename().u8string();
      folders.push_back({target.parent_path(), std::string(name.begin(), name.end())});
    }
    ec.clear();
  }
  return RemoveStaleTemporaryFilesUnderLock(ToFsPath(LibraryPath()), folders);
}

}  // namespace ziwei::ui
