// The save lock between copies of the program on one folder, and the removal
// of what interrupted saves left behind.
#include <gtest/gtest.h>

#include <chrono>

#include "core/file_io.h"
#include "ui/program_folder.h"
#include "ui/save_lock.h"
#include "tests/core/temp_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace ziwei::ui {
namespace {

namespace fs = std::filesystem;
using ziwei::testing::CountEntries;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

TEST(SaveLock, OneHolderAtATimeAndTheLockFileGoesWithIt) {
  TempFolder dir;
  const fs::path file = dir / "data.ini";
  {
    const SaveLock first(file, 0);
    ASSERT_EQ(first.state(), SaveLock::State::Held);
    EXPECT_TRUE(fs::exists(dir / "data.ini.lock"));
    const SaveLock second(file, 100);
    EXPECT_EQ(second.state(), SaveLock::State::Busy);
  }
  EXPECT_EQ(CountEntries(dir.path()), 0);
  const SaveLock again(file, 0);
  EXPECT_EQ(again.state(), SaveLock::State::Held);
}

TEST(SaveLock, AFolderWithoutRoomForTheLockFileLetsTheSaveGoOn) {
  TempFolder dir;
  WriteBytes(dir / "file", "x");  // a file where the folder should be
  const SaveLock lock(dir / "file" / "data.ini", 0);
  EXPECT_EQ(lock.state(), SaveLock::State::Unavailable);
}

// A copy killed between making its lock file and writing its process id into
// it leaves an empty lock file (or an empty ".rmlock" while it was removing a
// stale lock). Once nobody has held it for a second it is taken over, within
// a save's wait and by the start-up sweep; one that is held stays busy.
TEST(SaveLock, AnAbandonedEmptyLockFileIsTakenOver) {
  using namespace std::chrono_literals;
  for (const char* leftover : {"data.ini.lock", "data.ini.lock.rmlock"}) {
    SCOPED_TRACE(leftover);
    TempFolder dir;
    const fs::path file = dir / "data.ini";
    const fs::path empty = dir / leftover;
    WriteBytes(empty, "");
    if (fs::path(leftover).extension() == ".rmlock") WriteBytes(dir / "data.ini.lock", "");
    {
      const SaveLock quick(file, 0);  // just made: its maker may be about to lock it
      EXPECT_EQ(quick.state(), SaveLock::State::Busy);
    }
    {
      const SaveLock save(file, kSaveLockWaitMs);
      EXPECT_EQ(save.state(), SaveLock::State::Held);
    }
    EXPECT_EQ(CountEntries(dir.path()), 0);
    WriteBytes(dir / "data.ini.lock", "");
    fs::last_write_time(dir / "data.ini.lock", fs::file_time_type::clock::now() - 5s);
    WriteBytes(dir / ".data.ini.0123456789abcdef.tmp", "half a save");
    EXPECT_EQ(RemoveStaleTemporaryFilesUnderLock(file, {{dir.path(), {}}}), 1u);
    EXPECT_EQ(CountEntries(dir.path()), 0);
  }
#ifndef _WIN32
  // Empty and old, but its maker holds it.
  TempFolder dir;
  WriteBytes(dir / "data.ini.lock", "");
  fs::last_write_time(dir / "data.ini.lock", fs::file_time_type::clock::now() - 5s);
  const int fd = ::open((dir / "data.ini.lock").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const SaveLock save(dir / "data.ini", 300);
  EXPECT_EQ(save.state(), SaveLock::State::Busy);
  EXPECT_TRUE(fs::exists(dir / "data.ini.lock"));
  ::close(fd);
#endif
}

// The start-up sweep: the temporary files of interrupted saves go from the
// program folder, data/ and its subfolders, and beside the targets of a
// linked data.ini and a linked note (only that file's there); nothing else
// goes, and nothing at all while another copy holds the save lock.
TEST(SaveLock, TheStartUpSweepRemovesTheLeftoversOfInterruptedSaves) {
  TempFolder dir;
  const fs::path home = dir / "home";
  fs::create_directories(home / "data" / "命例评注");
  fs::create_directories(dir / "synced");
  fs::create_directories(dir / "notes");
  const std::string stale = ".0123456789abcdef.tmp";
  const fs::path leftovers[] = {home / (".data.ini" + stale), home / (".set.ini" + stale),
                                home / "data" / "命例评注" / (".张三.txt" + stale),
                                dir / "synced" / (".cases.ini" + stale), dir / "notes" / (".李四.txt" + stale)};
  for (const fs::path& p : leftovers) WriteBytes(p, "half a save");
  WriteBytes(dir / "synced" / (".other.ini" + stale), "not ours");
  WriteBytes(dir / "notes" / (".王五.txt" + stale), "not ours");
  WriteBytes(dir / "notes" / "李四.txt", "note");
  WriteBytes(home / "data" / "命例评注" / "张三.txt", "note");
  WriteBytes(dir / "synced" / "cases.ini", "");
#ifndef _WIN32
  fs::create_symlink(dir / "synced" / "cases.ini", home / "data.ini");
  fs::create_symlink(dir / "notes" / "李四.txt", home / "data" / "命例评注" / "李四.txt");
#endif
  SetProgramFolder(FromFsPath(home));
  {
    const SaveLock other(home / "data.ini", 0);  // another copy is saving
    EXPECT_EQ(RemoveStaleSaveFiles(), 0u);
  }
#ifndef _WIN32
  EXPECT_EQ(RemoveStaleSaveFiles(), 5u);
  for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(dir / "synced" / (".other.ini" + stale)));
  EXPECT_TRUE(fs::exists(dir / "notes" / (".王五.txt" + stale)));
  EXPECT_TRUE(fs::exists(dir / "notes" / "李四.txt"));
#else
  EXPECT_EQ(RemoveStaleSaveFiles(), 3u);
#endif
  EXPECT_TRUE(fs::exists(home / "data" / "命例评注" / "张三.txt"));
}

}  // namespace
}  // namespace ziwei::ui
