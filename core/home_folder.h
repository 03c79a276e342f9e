// The program folder: where set.ini, data.ini and the data/ folder live.
//
// It is resolved once at start-up, first match wins:
//   1. the command line's --home DIR (or --home=DIR);
//   2. the environment variable ZIWEI_HOME, when set and not empty;
//   3. the executable's own folder, when it holds a data/ folder and the
//      program may write there (a program unpacked into a folder of its own);
//   4. the per-user data folder.
// Folders named by 1, 2 and 4 are created when missing; a program folder
// without data/ gets a copy of the data/ shipped with the program
// (SeedDataFolder), so a first run or a new --home folder has its texts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ziwei::core {

enum class HomeSource { CommandLine, Environment, ExecutableFolder, PerUser };

struct HomeFolderInputs {
  std::optional<std::filesystem::path> commandLine;  // from --home
  std::optional<std::filesystem::path> environment;  // ZIWEI_HOME
  std::filesystem::path executableFolder;
  std::filesystem::path perUserFolder;
  // False: only find the folder (ziwei --help reads its set.ini), never make it.
  bool create = true;
};

struct HomeFolderResult {
  std::filesystem::path folder;  // absolute
  HomeSource source = HomeSource::PerUser;
  // Set when the chosen folder could not be created; the folder is still the
  // one chosen, so the message can name it.
  std::optional<std::string> error;
};

// The --home value of a command line (argv without the program name or with
// it, either works): "--home DIR" or "--home=DIR"; nullopt when absent or
// when --home is last with no folder after it.
std::optional<std::filesystem::path> HomeFromArguments(const std::vector<std::string>& args);

HomeFolderResult ResolveHomeFolder(const HomeFolderInputs& in);

struct SeedResult {
  bool seeded = false;          // true when data/ was copied now
  std::size_t filesCopied = 0;
  std::optional<std::string> error;  // Chinese message when copying failed
};

// Copies the first existing folder of `shippedDataFolders` to home/data when
// home/data does not exist yet. Nothing happens when it exists (the user's
// texts and notes are never overwritten) or when no shipped folder exists.
// The copy is the user's to edit: its files and folders get owner read and
// write permission whatever the shipped folder's permissions (an installed,
// read-only data/ included).
SeedResult SeedDataFolder(const std::filesystem::path& home,
                          const std::vector<std::filesystem::path>& shippedDataFolders);

}  // namespace ziwei::core
