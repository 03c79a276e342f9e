// Copies of the program as separate processes on one data.ini: saves that
// run at the same time keep every case, and a copy killed in the middle of a
// save leaves the whole old or the whole new file (and nothing that stays).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <random>
#include <thread>

#include "cases/case_library.h"
#include "core/file_io.h"
#include "ui/save_lock.h"
#include "tests/cases/case_lines.h"
#include "tests/core/temp_folder.h"

namespace ziwei::cases {
namespace {

namespace fs = std::filesystem;
using ziwei::testing::CaseFile;
using ziwei::testing::CaseLine;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;

QProcess* StartWriter(const fs::path& file, const std::string& prefix, int count) {
  auto* p = new QProcess;
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->start(QStringLiteral(ZIWEI_CASE_LIBRARY_WRITER),
           {QString::fromStdString(file.string()), QString::fromStdString(prefix), QString::number(count)});
  EXPECT_TRUE(p->waitForStarted(10000));
  return p;
}

TEST(LibraryProcesses, TwoCopiesSavingAtOnceKeepEveryCase) {
  TempFolder dir;
  const fs::path file = dir / "data.ini";
  constexpr int kEach = 40;
  std::unique_ptr<QProcess> a(StartWriter(file, "甲", kEach));
  std::unique_ptr<QProcess> b(StartWriter(file, "乙", kEach));
  ASSERT_TRUE(a->waitForFinished(120000));
  ASSERT_TRUE(b->waitForFinished(120000));
  EXPECT_EQ(a->exitCode(), 0);
  EXPECT_EQ(b->exitCode(), 0);
  CaseLibrary lib(file);
  ASSERT_FALSE(lib.Load());
  EXPECT_EQ(lib.Rows().size(), 2u * kEach);
  for (int i = 0; i < kEach; ++i) {
    EXPECT_TRUE(lib.HasName("甲" + std::to_string(i))) << i;
    EXPECT_TRUE(lib.HasName("乙" + std::to_string(i))) << i;
  }
  EXPECT_EQ(ziwei::testing::CountEntries(dir.path()), 1) << "no lock or temporary file left";
}

// SIGKILL at a random moment of a run of saves, again and again: data.ini is
// always exactly the file of the cases saved so far, in their order; the
// leftovers of the interrupted save (a temporary file, a lock file) never
// block the next copy, and the start-up sweep removes the temporary files.
TEST(LibraryProcesses, AKillInTheMiddleOfASaveLeavesTheWholeOldOrNewFile) {
  TempFolder dir;
  const fs::path file = dir / "data.ini";
  std::vector<std::string> saved;  // every line the file may hold, in order
  std::mt19937 random(20240601);
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    std::string prefix = "k";  // "k7-": built step by step (gcc 12 warns wrongly on "k" + to_string)
    prefix += std::to_string(round);
    prefix += '-';
    const std::string start = fs::exists(file) ? ReadBytes(file) : std::string();
    std::unique_ptr<QProcess> writer(StartWriter(file, prefix, 1000));
    // Once its first save is in (a save takes a few milliseconds, most of it
    // waiting for the disk), a moment later, it dies.
    for (int waited = 0; waited < 10000; ++waited) {
      if ((fs::exists(file) ? ReadBytes(file) : std::string()) != start) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
    writer->kill();  // SIGKILL
    ASSERT_TRUE(writer->waitForFinished(10000));

    const std::size_t before = saved.size();
    for (int i = 0; i < 1000; ++i) saved.push_back(CaseLine(prefix + std::to_string(i)));
    const std::string bytes = fs::exists(file) ? ReadBytes(file) : std::string();
    const LibraryLines lines = DecodeLibrary(bytes);
    ASSERT_TRUE(lines.badLines.empty()) << "round " << round;
    // Every case saved before this round, then the first cases of this one,
    // each line whole...
    ASSERT_GE(lines.lines.size(), before) << "round " << round << ": a saved case is lost";
    ASSERT_LE(lines.lines.size(), saved.size());
    for (std::size_t i = 0; i < lines.lines.size(); ++i) ASSERT_EQ(lines.lines[i], saved[i]) << "round " << round;
    // ... and the file is exactly the file of those lines.
    if (!bytes.empty()) {
      std::string whole;
      for (const std::string& l : lines.lines) whole += l + "\r\n";
      EXPECT_EQ(bytes, ziwei::testing::Gb(whole + "\r\n")) << "round " << round;
    }
    saved.resize(lines.lines.size());
  }
  // What the kills left (temporary files, maybe a lock file, even an empty
  // one) keeps the next save waiting no longer than a save waits...
  {
    const ui::SaveLock next(file, ui::kSaveLockWaitMs);
    EXPECT_EQ(next.state(), ui::SaveLock::State::Held);
  }
  // ... and the start-up sweep removes the temporary files.
  const std::size_t removed = ui::RemoveStaleTemporaryFilesUnderLock(file, {{dir.path(), {}}});
  std::size_t left = 0;
  for (auto& e : fs::directory_iterator(dir.path()))
    if (core::IsTemporaryFileName(e.path().filename().string())) ++left;
  EXPECT_EQ(left, 0u) << removed << " removed";
  std::printf("after %d kills: %zu cases in data.ini, %zu temporary files removed\n", kRounds, saved.size(), removed);
}

}  // namespace
}  // namespace ziwei::cases
