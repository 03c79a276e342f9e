// The program folder's save lock, for two copies of the program open on one
// folder at once.
//
// Every save of the program (data.ini, set.ini, a text or note under data/)
// holds the lock file "data.ini.lock" beside data.ini while it reads what is
// on disk, changes it and writes it back, so two copies never write over each
// other's changes. A copy that finds the lock held waits briefly, then gives
// up and says so. The lock belongs to a live process: one killed while it
// held the lock leaves a lock file that the next copy recognises as stale and
// takes over.
//
// At start-up, while it holds the lock, a copy removes the temporary files
// that saves interrupted by a crash left behind; with
// the lock held no other copy can be in the middle of a save.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace ziwei::ui {

// How long a save waits for another copy's save to finish.
inline constexpr int kSaveLockWaitMs = 3000;

// "<file>.lock" beside the file it guards.
std::filesystem::path SaveLockFileFor(const std::filesystem::path& guardedFile);

class SaveLock {
 public:
  enum class State {
    Held,         // this copy holds the lock until the object goes
    Busy,         // another copy held it for the whole wait
    Unavailable,  // no lock file can be made there (a read-only folder):
                  // the save goes ahead and its own error tells the user
  };

  // Takes the lock guarding `guardedFile`, waiting up to waitMs.
  explicit SaveLock(const std::filesystem::path& guardedFile, int waitMs = kSaveLockWaitMs);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  State state() const { return state_; }
  bool Busy() const { return state_ == State::Busy; }

 private:
  std::unique_ptr<QLockFile> lock_;
  State state_ = State::Unavailable;
};

// The message when another copy held the lock too long.
QString SaveLockBusyMessage();

// Removes the stale temporary files of interrupted saves from `folders` (and,
// with `forName` given for a folder, only that file's), holding the lock that
// guards `guardedFile` without waiting: when another copy holds it, nothing is
// removed this time. Returns the number removed.
struct SweepFolder {
  std::filesystem::path folder;
  std::string forName;  // empty: every temporary file of the program's pattern
};
std::size_t RemoveStaleTemporaryFilesUnderLock(const std::filesystem::path& guardedFile, const std::vector<SweepFolder>& folders);

}  // namespace ziwei::ui
