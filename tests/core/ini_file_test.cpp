#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::core {
namespace {

namespace fs = std::filesystem;

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

using ziwei::testing::Gb;

TEST(ReadIniValue, MissingFileSectionOrKeyGivesEmptyText) {
  TempFolder dir;
  EXPECT_EQ(ReadIniValue("设定", "庚干四化", dir / "set.ini"), "");
  WriteBytes(dir / "set.ini", Gb("[其他]\r\n庚干四化=阳武阴同\r\n[设定]\r\n天马设定=按生年起\r\n"));
  EXPECT_EQ(ReadIniValue("设定", "庚干四化", dir / "set.ini"), "") << "key of another section";
  EXPECT_EQ(ReadIniValue("无此节", "天马设定", dir / "set.ini"), "");
  EXPECT_EQ(ReadIniValue("设定", "天马设定", dir / "set.ini"), "按生年起");
}

TEST(ReadIniValue, UsualSemantics) {
  TempFolder dir;
  WriteBytes(dir / "a.ini", Gb("; comment=not a key\r\n"
                               "[Main]\r\n"
                               "  Colour  =   123  \r\n"
                               "quoted=\"  x y \"\r\n"
                               "twice=first\r\n"
                               "twice=second\r\n"
                               "novalue\r\n"
                               "[main]\r\n"
                               "colour=later section\r\n"));
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Main", "Colour", "123"},         // blanks trimmed round key and value
      {"MAIN", "colour", "123"},         // ASCII case ignored, first section wins
      {"Main", "quoted", "x y"},         // one pair of quotes dropped, then trimmed
      {"Main", "twice", "first"},        // first key wins
      {"Main", "novalue", ""},           // a line without "=" is no key
      {"Main", "; comment", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIniValue(c.section, c.key, dir / "a.ini"), c.value) << c.key;
}

TEST(ReadIniValue, ResultIsCutTo127Bytes) {
  TempFolder dir;
  std::string seventyChinese;
  for (int i = 0; i < 70; ++i) seventyChinese += "紫";
  WriteBytes(dir / "a.ini", Gb("[s]\r\nlong=" + seventyChinese + "\r\nascii=" + std::string(200, 'x') + "\r\n"));
  std::string expected63;
  for (int i = 0; i < 63; ++i) expected63 += "紫";
  EXPECT_EQ(ReadIniValue("s", "long", dir / "a.ini"), expected63);
  EXPECT_EQ(ReadIniValue("s", "ascii", dir / "a.ini"), std::string(127, 'x'));
}

TEST(WriteIniValue, CreatesFileAndSection) {
  TempFolder dir;
  ASSERT_TRUE(WriteIniValue("设定", "庚干四化", "阳武阴同", dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"), Gb("[设定]\r\n庚干四化=阳武阴同\r\n"));
  ASSERT_TRUE(WriteIniValue("其他", "k", "v", dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"), Gb("[设定]\r\n庚干四化=阳武阴同\r\n[其他]\r\nk=v\r\n"));
}

TEST(WriteIniValue, KeepsEverythingElseByteForByte) {
  TempFolder dir;
  // A comment, another section before and after, a blank line, an LF-only
  // line, a line that is not GB18030 and a last line without a line end.
  const std::string broken("\x81\x20junk", 6);
  const std::string before = Gb("; 玄枢设定\r\n[窗口]\r\nleft=10\r\n\r\n[设定]\r\n天马设定=按生月起\r\n庚干四化 = 阳武府同\n") +
                             broken + Gb("\r\n[尾]\r\nx=1");
  WriteBytes(dir / "set.ini", before);

  ASSERT_TRUE(WriteIniValue("设定", "庚干四化", "阳武同阴", dir / "set.ini"));
  const std::string replaced = Gb("; 玄枢设定\r\n[窗口]\r\nleft=10\r\n\r\n[设定]\r\n天马设定=按生月起\r\n庚干四化=阳武同阴\n") +
                               broken + Gb("\r\n[尾]\r\nx=1");
  EXPECT_EQ(ReadBytes(dir / "set.ini"), replaced) << "key replaced in its own line, line end kept";

  // A new key goes after the section's last line, before the next section.
  ASSERT_TRUE(WriteIniValue("设定", "星盘底色", "255", dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"),
            Gb("; 玄枢设定\r\n[窗口]\r\nleft=10\r\n\r\n[设定]\r\n天马设定=按生月起\r\n庚干四化=阳武同阴\n") + broken +
                Gb("\r\n星盘底色=255\r\n[尾]\r\nx=1"));

  // A new key in the last section, whose last line had no line end.
  ASSERT_TRUE(WriteIniValue("尾", "y", "2", dir / "set.ini"));
  EXPECT_EQ(ReadIniValue("尾", "x", dir / "set.ini"), "1");
  EXPECT_EQ(ReadIniValue("尾", "y", dir / "set.ini"), "2");
  EXPECT_EQ(ReadIniValue("窗口", "left", dir / "set.ini"), "10");
}

TEST(WriteIniValue, NewKeyGoesBeforeTheBlankLinesThatCloseItsSection) {
  TempFolder dir;
  WriteBytes(dir / "a.ini", "[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n");
  ASSERT_TRUE(WriteIniValue("a", "n", "3", dir / "a.ini"));
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[a]\r\nk=1\r\nn=3\r\n\r\n[b]\r\nk=2\r\n");
}

TEST(WriteIniValue, ValueIsCutTo128Characters) {
  TempFolder dir;
  std::string value;
  for (int i = 0; i < 130; ++i) value += "斗";
  ASSERT_TRUE(WriteIniValue("s", "k", value, dir / "a.ini"));
  std::string expected;
  for (int i = 0; i < 128; ++i) expected += "斗";
  EXPECT_EQ(ReadBytes(dir / "a.ini"), Gb("[s]\r\nk=" + expected + "\r\n"));
}

TEST(WriteIniValue, RefusesTextThatWouldChangeTheFilesStructure) {
  TempFolder dir;
  WriteBytes(dir / "a.ini", "[s]\r\nk=1\r\n");
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"s", "k", "1\r\n[x]\r\nk=2"},
      {"s", "k", std::string("a\0b", 3)},
      {"s", "a=b", "1"},
      {"s", "[x]", "1"},
      {"s]", "k", "1"},
      {"", "k", "1"},
      {"s", " ", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WriteIniValue(c.section, c.key, c.value, dir / "a.ini")) << c.section << "/" << c.key;
  }
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[s]\r\nk=1\r\n");
}

TEST(WriteIniValues, AllKeysInOneReplacement) {
  TempFolder dir;
  WriteBytes(dir / "set.ini", Gb("[设定]\r\n天马设定=按生月起\r\n"));
  const IniEntry entries[] = {{"庚干四化", "阳武阴同"}, {"天马设定", "按生年起"}, {"星盘底色", "255"}};
  ASSERT_TRUE(WriteIniValues("设定", entries, dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"), Gb("[设定]\r\n天马设定=按生年起\r\n庚干四化=阳武阴同\r\n星盘底色=255\r\n"));
  EXPECT_EQ(ziwei::testing::CountEntries(dir.path()), 1);
  // One refused entry refuses them all and leaves the file alone.
  const IniEntry bad[] = {{"庚干四化", "阳武府同"}, {"a=b", "1"}};
  const WriteResult w = WriteIniValues("设定", bad, dir / "set.ini");
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error->operation, FileOperation::Write);
  EXPECT_EQ(ReadIniValue("设定", "庚干四化", dir / "set.ini"), "阳武阴同");
}

TEST(WriteIniValues, AFileInUtf8IsReadAndWrittenBackInGb18030) {
  TempFolder dir;
  const fs::path file = dir / "set.ini";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "; 注释\r\n[设定]\r\n天马设定=按生年起\r\n庚干四化=阳武阴同\r\n"},
      {"UTF-8 with its byte order mark", "\xEF\xBB\xBF; 注释\r\n[设定]\r\n天马设定=按生年起\r\n庚干四化=阳武阴同\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    EXPECT_EQ(ReadIniValue("设定", "天马设定", file), "按生年起");
    EXPECT_EQ(ReadIniValue("设定", "庚干四化", file), "阳武阴同");
    const IniEntry entries[] = {{"庚干四化", "阳武同阴"}, {"闰月设定", "按本月计"}};
    ASSERT_TRUE(WriteIniValues("设定", entries, file));
    EXPECT_EQ(ReadBytes(file), Gb("; 注释\r\n[设定]\r\n天马设定=按生年起\r\n庚干四化=阳武同阴\r\n闰月设定=按本月计\r\n"));
  }
}

// A UTF-8 line whose GB18030 would read as other text (鎸夌敓 in GB18030 is
// the UTF-8 of 按生) keeps its UTF-8 when the rest turns GB18030, and so does a
// value written with such text: every save reads back the same.
TEST(WriteIniValues, ALineWhoseGb18030WouldReadOtherwiseStaysUtf8) {
  TempFolder dir;
  const fs::path file = dir / "set.ini";
  const std::string mojibake = "鎸夌敓";
  WriteBytes(file, "[其他]\r\n" + mojibake + "=1\r\n[设定]\r\n天马设定=按生年起\r\n");
  const IniEntry entries[] = {{"庚干四化", "阳武同阴"}, {"note", mojibake}};
  ASSERT_TRUE(WriteIniValues("设定", entries, file));
  const std::string once = ReadBytes(file);
  EXPECT_EQ(once, Gb("[其他]\r\n") + mojibake + "=1\r\n" + Gb("[设定]\r\n天马设定=按生年起\r\n庚干四化=阳武同阴\r\n") +
                      "note=" + mojibake + "\r\n");
  EXPECT_EQ(ReadIniValue("其他", mojibake, file), "1");
  EXPECT_EQ(ReadIniValue("设定", "note", file), mojibake);
  ASSERT_TRUE(WriteIniValues("设定", entries, file));
  EXPECT_EQ(ReadBytes(file), once) << "a second save changes nothing";
}

TEST(WriteIniValues, ASectionThatStandsTwiceIsFoldedIntoOne) {
  // What an earlier version left after 确 定 on a UTF-8 set.ini it could not
  // read: the UTF-8 section, then a GB18030 one appended below it.
  TempFolder dir;
  const fs::path file = dir / "set.ini";
  WriteBytes(file, std::string("[设定]\r\n天马设定=按生年起\r\n旧键=1\r\n") +
                       Gb("[设定]\r\n庚干四化=阳武阴同\r\n另一键=2\r\n旧键=3\r\n[其他]\r\nx=1\r\n"));
  EXPECT_EQ(ReadIniValue("设定", "天马设定", file), "按生年起") << "the UTF-8 lines are read";
  const IniEntry entries[] = {{"庚干四化", "阳武府同"}, {"天马设定", "按生月起"}};
  ASSERT_TRUE(WriteIniValues("设定", entries, file));
  EXPECT_EQ(ReadBytes(file),
            Gb("[设定]\r\n天马设定=按生月起\r\n旧键=1\r\n另一键=2\r\n庚干四化=阳武府同\r\n[其他]\r\nx=1\r\n"));
}

TEST(WriteIniValue, MissingFolderFails) {
  TempFolder dir;
  EXPECT_FALSE(WriteIniValue("s", "k", "v", dir / "none" / "set.ini"));
}

}  // namespace
}  // namespace ziwei::core
