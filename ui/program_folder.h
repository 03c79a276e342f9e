// The program folder, resolved once at start-up (see core/home_folder.h
// for the rules: --home, ZIWEI_HOME, the executable's folder, the per-user
// folder seeded from the shipped data/), and the paths inside it.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "core/home_folder.h"

namespace ziwei::ui {

struct ProgramFolderStatus {
  QString folder;
  core::HomeSource source = core::HomeSource::PerUser;
  QString error;        // Chinese message when the folder or its data/ could not be made; empty when fine
  bool seeded = false;  // data/ was copied from the shipped texts now
};

// Resolves the program folder from the command line (QCoreApplication's
// arguments), the environment and the platform's per-user folder, seeds its
// data/ from the shipped texts when it has none yet (first run, a new
// --home folder), and remembers it for the whole run.
// Call once after the QApplication exists; show status.error when set.
ProgramFolderStatus InitProgramFolder(const QStringList& arguments);

// The folder InitProgramFolder would take, found without making or seeding
// anything (for ziwei --help, which reads its set.ini).
QString FindProgramFolder(const QStringList& arguments);

// Sets the program folder directly (tests, embedding).
void SetProgramFolder(const QString& folder);

// The program folder; before InitProgramFolder or SetProgramFolder, the
// current folder.
QString ProgramFolder();
// The settings file: program folder + "set.ini".
QString SettingsPath();
// The case library: program folder + "data.ini".
QString LibraryPath();
// The data folder of the reference texts: program folder + "data".
QString DataFolder();

// Removes the temporary files that saves interrupted by a crash left in the
// folders the program writes: the program folder, data/ and its subfolders,
// and the folders of the files that links in them point to (only those
// files' leftovers there). Only when no
// other copy of the program is saving (see ui/save_lock.h). Call at start-up,
// after InitProgramFolder. Returns the number removed.
std::size_t RemoveStaleSaveFiles();

// Where the shipped data/ is looked for, first existing wins.
QStringList ShippedDataFolders();

// Path conversions between Qt and the pure C++ helpers (exact on every
// platform, including non-ASCII names).
std::filesystem::path ToFsPath(const QString& path);
QString FromFsPath(const std::filesystem::path& path);

}  // namespace ziwei::ui
