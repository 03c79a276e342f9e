// The case library file data.ini: columns, lines, round trips, sorting,
// deleting and the refusal to write over a file that could not be read.
#include <gtest/gtest.h>

#include "core/encoding.h"
#include "ui/save_lock.h"
#include "cases/case_library.h"
#include "engine/casting.h"
#include "engine/text.h"
#include "tests/core/temp_folder.h"
#include "tests/cases/case_lines.h"

namespace ziwei::cases {
namespace {

using ziwei::testing::CountEntries;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;
namespace fs = std::filesystem;

using ziwei::testing::CaseFile;
using ziwei::testing::CaseLine;
using ziwei::testing::Gb;

std::vector<std::string> Names(const CaseLibrary& lib) {
  std::vector<std::string> names;
  for (const CaseRow& r : lib.Rows()) names.push_back(r.Name());
  return names;
}

TEST(CaseLine, SplitsAtTheFixedColumnsAndJoinsBack) {
  const std::string line = CaseLine("张三", "甲子年闰四月初一日子时", "是", "甲子年丙寅月甲子日甲子时", "女");
  ASSERT_EQ(text::Length(line), kCaseLineLength);
  const CaseRow row = SplitCaseLine(line);
  EXPECT_EQ(row.Cell(0), "命例");
  EXPECT_EQ(row.Cell(1), "张三        ");  // padding kept
  EXPECT_EQ(row.Cell(2), "女");
  EXPECT_EQ(row.Cell(3), "甲子年闰四月初一日子时   ");
  EXPECT_EQ(row.Cell(4), "是");
  EXPECT_EQ(row.Cell(5), "紫微在子  ");
  EXPECT_EQ(row.Cell(6), "2012年12月24日09时05分33秒");
  EXPECT_EQ(row.Cell(7), "甲子年丙寅月甲子日甲子时");
  EXPECT_EQ(row.Line(), line);
  EXPECT_EQ(row.Name(), "张三");
}

TEST(CaseLine, LinesThatDoNotFollowTheColumnsKeepTheirText) {
  const std::string lines[] = {
      "命例",                                  // ends at a column boundary
      "命例 李四",                              // shorter than the name field
      "abc\tdef",                              // not a case at all
      CaseLine("王五") + "多余的字",                 // longer: the last column takes the rest
      "  \r 中间有回车 ",                        // a lone CR inside the line
  };
  for (const std::string& l : lines) {
    const CaseRow row = SplitCaseLine(l);
    EXPECT_EQ(row.Line(), l);
  }
  EXPECT_EQ(SplitCaseLine("命例").Cell(1), "");
  EXPECT_EQ(SplitCaseLine("命例 李四").Cell(1), " 李四");
  EXPECT_EQ(SplitCaseLine("命例 李四").Name(), "李四");
  EXPECT_EQ(SplitCaseLine(CaseLine("王五") + "多余的字").Cell(7), "未知年未知月未知日未知时多余的字");
}

TEST(CaseLine, LinesOfAFileText) {
  // CR LF and LF both end a line; identical lines stay once (the first);
  // empty lines are skipped; a CR inside a line stays.
  EXPECT_EQ(DecodeLibrary("a\r\nb\nc\r\n\r\na\r\nx\ry\r\n\r\n").lines,
            (std::vector<std::string>{"a", "b", "c", "x\ry"}));
  EXPECT_EQ(DecodeLibrary("last without break").lines, (std::vector<std::string>{"last without break"}));
  EXPECT_TRUE(DecodeLibrary("\r\n\r\n").lines.empty());
  EXPECT_EQ(CaseLibraryText({SplitCaseLine("ab"), SplitCaseLine("cd")}), "ab\r\ncd\r\n\r\n");
}

TEST(CaseLine, CastTimeAndRowOfACast) {
  EXPECT_EQ(FormatCastTime({{2012, 12, 24}, 9, 5, 33}), "2012年12月24日09时05分33秒");
  EXPECT_EQ(FormatCastTime({{1600, 1, 1}, 0, 0, 0}), "1600年01月01日00时00分00秒");

  ChartState st;
  EntryInput in;
  in.name = "张三";
  in.birth = {{Stem::Jia, Branch::Zi}, 4, 1, 1, true};
  in.pillarsText = "甲子年丙寅月甲子日甲子时";
  ASSERT_TRUE(CastFromEntry(st, in));
  const CaseRow row = MakeCaseRow(st.record, "2012年12月24日09时05分33秒");
  const std::string line = row.Line();
  EXPECT_EQ(text::Length(line), kCaseLineLength);
  EXPECT_EQ(text::Mid(line, 0, 27), "命例张三        男甲子年闰四月初一日子时   ");
  EXPECT_EQ(text::CharAt(line, 27), "是");
  EXPECT_EQ(row.Cell(5), st.record.LifeStarText.str());
  EXPECT_EQ(SplitCaseLine(line), row);
}

TEST(CaseName, RefusedNames) {
  EXPECT_EQ(CaseNameProblem("张三"), "");
  EXPECT_EQ(CaseNameProblem(""), "");
  EXPECT_EQ(CaseNameProblem("一二三四五六七八九十"), "");  // ten characters
  EXPECT_EQ(CaseNameProblem("𠮷野家"), "");               // outside GBK, inside GB18030
  EXPECT_EQ(CaseNameProblem("a/b"), "");                  // the file can hold it (its note file is a%2Fb.txt)
  EXPECT_EQ(CaseNameProblem("一二三四五六七八九十一"), "姓名最多只能有10个字，请重新输入！");
  for (const char* bad : {"张\t三", "张\r三", "张\n三", "\x1b", "张\xc2\x85"}) {
    EXPECT_EQ(CaseNameProblem(bad), "姓名中不能有回车、换行、制表符等控制字符，请重新输入！") << bad;
  }
  EXPECT_EQ(CaseNameProblem("\xff"), "姓名中有无法保存的字符，请重新输入！");
}

class LibraryFile : public ::testing::Test {
 protected:
  fs::path File() const { return dir_ / "data.ini"; }
  CaseLibrary Library() const { return CaseLibrary(File()); }
  TempFolder dir_;
};

TEST_F(LibraryFile, MissingFileIsAnEmptyLibraryAndStaysMissing) {
  CaseLibrary lib = Library();
  EXPECT_FALSE(lib.Load());
  EXPECT_TRUE(lib.Rows().empty());
  EXPECT_FALSE(lib.Unreadable());
  EXPECT_FALSE(lib.SavingRefused());
  EXPECT_TRUE(lib.Delete(0).ok());  // nothing to delete
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(LibraryFile, ReadsAndWritesBackByteForByte) {
  // A normal case, a leap-month case, a short line and a line that is no
  // case: every one comes back exactly after a case is added and deleted.
  const std::string bytes =
      CaseFile({CaseLine("张三"), CaseLine("李四", "甲子年闰四月初一日子时", "是", "甲子年丙寅月甲子日甲子时"), "命例王五",
              "这一行\t不是命例"});
  WriteBytes(File(), bytes);
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  ASSERT_EQ(lib.Rows().size(), 4u);
  EXPECT_EQ(lib.NameKeys(), (std::vector<std::string>{"张三", "李四", "王五", "行\t不是命例"}));
  EXPECT_EQ(lib.Rows()[1].Cell(3), "甲子年闰四月初一日子时   ");
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("赵六"))).ok());
  EXPECT_EQ(lib.Rows().size(), 5u);
  ASSERT_TRUE(lib.Delete(4).ok());
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_EQ(CountEntries(dir_.path()), 1);  // no temporary or lock file left
}

TEST_F(LibraryFile, DuplicateLinesAreListedAndWrittenOnce) {
  WriteBytes(File(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("张三")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"张三", "李四"}));
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("王五"))).ok());
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("王五")}));
}

TEST_F(LibraryFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  fs::create_directory(File());  // a folder named data.ini
  CaseLibrary lib = Library();
  const auto error = lib.Load();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->operation, core::FileOperation::Read);
  EXPECT_TRUE(lib.Rows().empty());
  EXPECT_TRUE(lib.Unreadable());
  EXPECT_TRUE(lib.SavingRefused());
  EXPECT_EQ(lib.Add(SplitCaseLine(CaseLine("新人"))).outcome, CaseLibrary::SaveOutcome::Refused);
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(CountEntries(dir_.path()), 1);
}

// One bad byte sequence hides nothing but its own line: the other lines are
// listed, the bad one is shown as such with its number, and the file is not
// written until it is repaired.
TEST_F(LibraryFile, LinesThatDoNotDecodeAreListedAsSuchAndTheFileIsKept) {
  const std::string bytes = Gb(CaseLine("张三") + "\r\n") + Gb("命例李") + "\xFF" + Gb("四\r\n") +
                            Gb(CaseLine("王五") + "\r\n") + "\x81\x30\xFF\xFF\r\n\r\n";
  WriteBytes(File(), bytes);
  CaseLibrary lib = Library();
  EXPECT_FALSE(lib.Load());
  EXPECT_EQ(lib.BadLines(), (std::vector<std::size_t>{2, 4}));
  EXPECT_TRUE(lib.SavingRefused());
  EXPECT_FALSE(lib.Unreadable());
  ASSERT_EQ(lib.Rows().size(), 4u);
  EXPECT_EQ(lib.Rows()[0].Name(), "张三");
  EXPECT_EQ(lib.Rows()[0].badLine, 0u);
  EXPECT_EQ(lib.Rows()[1].Line(), "命例李\uFFFD四");
  EXPECT_EQ(lib.Rows()[1].badLine, 2u);
  EXPECT_EQ(lib.Rows()[2].Name(), "王五");
  EXPECT_EQ(lib.Rows()[3].badLine, 4u);
  EXPECT_TRUE(lib.HasName("王五"));
  EXPECT_EQ(lib.Add(SplitCaseLine(CaseLine("新人"))).outcome, CaseLibrary::SaveOutcome::Refused);
  EXPECT_EQ(lib.Delete(0).outcome, CaseLibrary::SaveOutcome::Refused);
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_EQ(CountEntries(dir_.path()), 1);

  // Repaired by hand, the next load lists it whole and saving works again.
  WriteBytes(File(), CaseFile({CaseLine("张三"), CaseLine("王五")}));
  EXPECT_FALSE(lib.Load());
  EXPECT_FALSE(lib.SavingRefused());
  EXPECT_TRUE(lib.Add(SplitCaseLine(CaseLine("新人"))).ok());
}

// A library saved in UTF-8 by another editor (with or without the byte order
// mark) is read as UTF-8; its next save writes GB18030 after keeping the old
// bytes in data.ini.utf8.bak.
TEST_F(LibraryFile, AUtf8LibraryIsReadAndItsNextSaveWritesGb18030AfterABackup) {
  for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bom.empty() ? "without the mark" : "with the byte order mark");
    TempFolder dir;
    const fs::path file = dir / "data.ini";
    const std::string utf8 = bom + CaseLine("张三") + "\r\n" + CaseLine("李四") + "\r\n\r\n";
    WriteBytes(file, utf8);
    CaseLibrary lib(file);
    EXPECT_FALSE(lib.Load());
    EXPECT_TRUE(lib.ReadAsUtf8());
    EXPECT_FALSE(lib.SavingRefused());
    EXPECT_EQ(Names(lib), (std::vector<std::string>{"张三", "李四"}));
    ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("王五"))).ok());
    EXPECT_EQ(ReadBytes(file), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("王五")}));
    EXPECT_EQ(ReadBytes(lib.BackupFile()), utf8);
    EXPECT_EQ(lib.BackupFile(), dir / "data.ini.utf8.bak");
    EXPECT_FALSE(lib.ReadAsUtf8());
  }
}

// A line of a UTF-8 library whose GB18030 would read as other text (鎸夌敓
// in GB18030 is the UTF-8 of 按生) keeps its UTF-8 at the conversion, so it
// reads the same after every save; once the rest is GB18030 the file is no
// longer taken for UTF-8 and the backup is not written again.
TEST_F(LibraryFile, AUtf8LineWhoseGb18030WouldReadOtherwiseKeepsItsText) {
  const std::string odd = "鎸夌敓";
  const std::string utf8 = CaseLine("张三") + "\r\n" + odd + "\r\n\r\n";
  WriteBytes(File(), utf8);
  CaseLibrary lib(File());
  ASSERT_FALSE(lib.Load());
  EXPECT_TRUE(lib.ReadAsUtf8());
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("王五"))).ok());
  EXPECT_EQ(ReadBytes(File()), Gb(CaseLine("张三") + "\r\n") + odd + "\r\n" + Gb(CaseLine("王五") + "\r\n\r\n"));
  EXPECT_EQ(lib.Rows()[1].Line(), odd);
  EXPECT_FALSE(lib.ReadAsUtf8());
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("赵六"))).ok());
  EXPECT_EQ(lib.Rows()[1].Line(), odd);
  EXPECT_EQ(ReadBytes(lib.BackupFile()), utf8) << "the file as another editor left it";
}

// Two copies of the program on one folder: each save applies its own change
// to what is on disk, so neither loses the other's cases.
TEST_F(LibraryFile, TwoLibrariesOnOneFileKeepEachOthersChanges) {
  WriteBytes(File(), CaseFile({CaseLine("张三"), CaseLine("李四")}));
  CaseLibrary first = Library(), second = Library();
  ASSERT_FALSE(first.Load());
  ASSERT_FALSE(second.Load());
  ASSERT_TRUE(first.Add(SplitCaseLine(CaseLine("甲"))).ok());
  ASSERT_TRUE(second.Add(SplitCaseLine(CaseLine("乙"))).ok());
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("甲"), CaseLine("乙")}));
  EXPECT_EQ(Names(second), (std::vector<std::string>{"张三", "李四", "甲", "乙"}));

  // The first deletes 张三 from what it lists (without 乙); 乙 stays.
  ASSERT_TRUE(first.Delete(0).ok());
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("李四"), CaseLine("甲"), CaseLine("乙")}));
  // The second deletes 张三 too, which is gone already: nothing is lost.
  ASSERT_TRUE(second.Delete(0).ok());
  EXPECT_EQ(Names(second), (std::vector<std::string>{"李四", "甲", "乙"}));
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("李四"), CaseLine("甲"), CaseLine("乙")}));
}

TEST_F(LibraryFile, ASaveWaitsForAnotherCopysLockThenGivesUp) {
  WriteBytes(File(), CaseFile({CaseLine("张三")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  lib.SetSaveLockWait(200);
  {
    const ui::SaveLock other(File(), 0);  // another copy in the middle of a save
    ASSERT_EQ(other.state(), ui::SaveLock::State::Held);
    EXPECT_EQ(lib.Add(SplitCaseLine(CaseLine("李四"))).outcome, CaseLibrary::SaveOutcome::Busy);
    EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("张三")}));
  }
  EXPECT_TRUE(lib.Add(SplitCaseLine(CaseLine("李四"))).ok());
  EXPECT_EQ(CountEntries(dir_.path()), 1) << "the lock file goes with the lock";
}

#ifndef _WIN32
TEST_F(LibraryFile, ALinkedLibraryStaysLinked) {
  fs::create_directory(dir_ / "synced");
  WriteBytes(dir_ / "synced" / "cases.ini", CaseFile({CaseLine("张三")}));
  fs::create_symlink(dir_ / "synced" / "cases.ini", File());
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("李四"))).ok());
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(ReadBytes(dir_ / "synced" / "cases.ini"), CaseFile({CaseLine("张三"), CaseLine("李四")}));
  EXPECT_EQ(CountEntries(dir_ / "synced"), 1);
}
#endif

TEST_F(LibraryFile, DeleteWritesTheRestOrRemovesTheFile) {
  WriteBytes(File(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("王五")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  ASSERT_TRUE(lib.Delete(1).ok());
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("张三"), CaseLine("王五")}));
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"张三", "王五"}));  // reloaded
  EXPECT_EQ(CountEntries(dir_.path()), 1);
  ASSERT_TRUE(lib.Delete(0).ok());
  ASSERT_TRUE(lib.Delete(0).ok());
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(lib.Rows().empty());
  EXPECT_TRUE(lib.NameKeys().empty());
}

TEST_F(LibraryFile, SortFlipsOnEveryClickAndSavesTheShownOrder) {
  WriteBytes(File(), CaseFile({CaseLine("b"), CaseLine("c"), CaseLine("a")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  lib.SortBy(1);  // first click: descending
  EXPECT_TRUE(lib.Descending());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"c", "b", "a"}));
  lib.SortBy(1);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "c"}));
  lib.SortBy(2);  // another column flips the one direction again
  EXPECT_TRUE(lib.Descending());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "c"}));  // equal cells keep their order
  lib.SortBy(1);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "c"}));
  // A row added while sorted goes to its place, and the file takes the order
  // shown.
  ASSERT_TRUE(lib.Add(SplitCaseLine(CaseLine("bb"))).ok());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "bb", "c"}));
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("a"), CaseLine("b"), CaseLine("bb"), CaseLine("c")}));
  // The sort holds over a reload.
  ASSERT_FALSE(lib.Load());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "bb", "c"}));
}

TEST_F(LibraryFile, NameKeysAreTrimmed) {
  WriteBytes(File(), CaseFile({CaseLine("  张三"), CaseLine("无名氏")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  EXPECT_TRUE(lib.HasName("张三"));
  EXPECT_TRUE(lib.HasName("无名氏"));
  EXPECT_FALSE(lib.HasName("张"));
  EXPECT_FALSE(lib.HasName(""));
}

}  // namespace
}  // namespace ziwei::cases
