// The case library file data.ini: columns, lines, round trips, sorting,
// deleting and the refusal to write over a file that could not be read.
#include <gtest/gtest.h>

#include "core/encoding.h"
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
  EXPECT_EQ(row.cells[0], "命例");
  EXPECT_EQ(row.cells[1], "张三        ");  // padding kept
  EXPECT_EQ(row.cells[2], "女");
  EXPECT_EQ(row.cells[3], "甲子年闰四月初一日子时   ");
  EXPECT_EQ(row.cells[4], "是");
  EXPECT_EQ(row.cells[5], "紫微在子  ");
  EXPECT_EQ(row.cells[6], "2012年12月24日09时05分33秒");
  EXPECT_EQ(row.cells[7], "甲子年丙寅月甲子日甲子时");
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
  EXPECT_EQ(SplitCaseLine("命例").cells[1], "");
  EXPECT_EQ(SplitCaseLine("命例 李四").cells[1], " 李四");
  EXPECT_EQ(SplitCaseLine("命例 李四").Name(), "李四");
  EXPECT_EQ(SplitCaseLine(CaseLine("王五") + "多余的字").cells[7], "未知年未知月未知日未知时多余的字");
}

TEST(CaseLine, LinesOfAFileText) {
  // CR LF and LF both end a line; identical lines stay once (the first);
  // empty lines are skipped; a CR inside a line stays.
  EXPECT_EQ(CaseLinesOfText("a\r\nb\nc\r\n\r\na\r\nx\ry\r\n\r\n"),
            (std::vector<std::string>{"a", "b", "c", "x\ry"}));
  EXPECT_EQ(CaseLinesOfText("last without break"), (std::vector<std::string>{"last without break"}));
  EXPECT_TRUE(CaseLinesOfText("\r\n\r\n").empty());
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
  EXPECT_EQ(row.cells[5], st.record.LifeStarText.str());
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
  EXPECT_EQ(lib.Save().outcome, CaseLibrary::SaveOutcome::NothingToDo);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(LibraryFile, ReadsAndWritesBackByteForByte) {
  // A normal case, a leap-month case, a short line and a line that is no
  // case: every one comes back exactly.
  const std::string bytes =
      CaseFile({CaseLine("张三"), CaseLine("李四", "甲子年闰四月初一日子时", "是", "甲子年丙寅月甲子日甲子时"), "命例王五",
              "这一行\t不是命例"});
  WriteBytes(File(), bytes);
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  ASSERT_EQ(lib.Rows().size(), 4u);
  EXPECT_EQ(lib.NameKeys(), (std::vector<std::string>{"张三", "李四", "王五", "行\t不是命例"}));
  EXPECT_EQ(lib.Rows()[1].cells[3], "甲子年闰四月初一日子时   ");
  ASSERT_TRUE(lib.Save().ok());
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_EQ(CountEntries(dir_.path()), 1);  // no temporary file left
}

TEST_F(LibraryFile, DuplicateLinesAreListedAndWrittenOnce) {
  WriteBytes(File(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("张三")}));
  CaseLibrary lib = Library();
  ASSERT_FALSE(lib.Load());
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"张三", "李四"}));
  ASSERT_TRUE(lib.Save().ok());
  EXPECT_EQ(ReadBytes(File()), CaseFile({CaseLine("张三"), CaseLine("李四")}));
}

TEST_F(LibraryFile, UnreadableFileIsNeverWrittenOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"bytes that are not GB18030", [](const fs::path& p) { WriteBytes(p, Gb(CaseLine("张三")) + "\xff\xff\r\n"); }},
      {"a folder named data.ini", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path file = dir / "data.ini";
    c.make(file);
    const std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
    CaseLibrary lib(file);
    const auto error = lib.Load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->operation, core::FileOperation::Read);
    EXPECT_TRUE(lib.Rows().empty());
    EXPECT_TRUE(lib.Unreadable());
    lib.Append(SplitCaseLine(CaseLine("新人")));
    EXPECT_EQ(lib.Save().outcome, CaseLibrary::SaveOutcome::Refused);
    EXPECT_TRUE(lib.Delete(0).ok());  // refused without touching the file
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadBytes(file), before);
    }
    EXPECT_EQ(CountEntries(dir.path()), 1);
  }
}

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
  // A row added while sorted goes to its place.
  EXPECT_EQ(lib.Append(SplitCaseLine(CaseLine("bb"))), 2u);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"a", "b", "bb", "c"}));
  ASSERT_TRUE(lib.Save().ok());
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
