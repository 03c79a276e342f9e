// FrmGeJu: the two pattern lists and their texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "core/encoding.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "reference/frm_geju.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::reference {
namespace {

using ui::MessageIcon;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

namespace fs = std::filesystem;

using ziwei::testing::Gb;

class FrmGeJuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(dir_.path()));
    fs::create_directories(Folder());
    w_.show();
  }

  fs::path Folder() const { return dir_ / "data" / "格局"; }
  fs::path Pattern(std::string_view name) const {
    return Folder() / fs::path(std::u8string(name.begin(), name.end()) + u8".txt");
  }
  QListWidget* List(const char* name) { return w_.findChild<QListWidget*>(QString::fromLatin1(name)); }
  QPlainTextEdit* Text1() { return w_.findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }

  void ClickText(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
  }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
  FrmGeJu w_;
};

TEST_F(FrmGeJuTest, TheTwoListsInTheirOrderAndColours) {
  EXPECT_EQ(w_.windowTitle(), "格局研究");
  const struct {
    const char* list;
    const char* frame;
    const char* caption;
    int count;
    const char* first;
    const char* last;
    QColor colour;
  } cases[] = {
      {"List1", "Frame1", "吉格", 53, "紫府同宫格", "科明禄暗格", QColor(192, 0, 0)},
      {"List2", "Frame2", "凶格", 37, "命无正曜格", "吉凶相伴格", QColor(0, 0, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    QListWidget* list = List(c.list);
    ASSERT_EQ(list->count(), c.count);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8(c.first));
    EXPECT_EQ(list->item(c.count - 1)->text(), QString::fromUtf8(c.last));
    EXPECT_EQ(list->palette().color(QPalette::Text), c.colour);
    EXPECT_EQ(w_.findChild<QGroupBox*>(c.frame)->title(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(list->selectedItems().isEmpty());
  }
  EXPECT_TRUE(Text1()->toPlainText().isEmpty());
  EXPECT_TRUE(Text1()->isReadOnly());
}

TEST_F(FrmGeJuTest, TheTwoHorsePatternsOpenDifferentFiles) {
  WriteBytes(Pattern("马头带箭格"), Gb("擎羊守午，吉。\r\n"));
  WriteBytes(Pattern("马头带剑格"), Gb("擎羊守午而无吉，凶。\r\n"));

  ClickText(List("List1"), "马头带箭格");
  EXPECT_EQ(Text1()->toPlainText(), "擎羊守午，吉。\n");
  EXPECT_EQ(w_.TextFilePath(), ui::FromFsPath(Pattern("马头带箭格")));

  ClickText(List("List2"), "马头带剑格");
  EXPECT_EQ(Text1()->toPlainText(), "擎羊守午而无吉，凶。\n");
  EXPECT_EQ(w_.TextFilePath(), ui::FromFsPath(Pattern("马头带剑格")));
  EXPECT_TRUE(List("List1")->selectedItems().isEmpty()) << "one pattern is on show at a time";

  // The first one again, with one click.
  ClickText(List("List1"), "马头带箭格");
  EXPECT_EQ(Text1()->toPlainText(), "擎羊守午，吉。\n");
  EXPECT_EQ(boxes_.count(), 0);
  if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) w_.grab().save(QDir(out).filePath("FrmGeJu.png"));
}

TEST_F(FrmGeJuTest, MissingFileAndMissingFolder) {
  ClickText(List("List2"), "命无正曜格");
  EXPECT_TRUE(Text1()->toPlainText().isEmpty());
  EXPECT_TRUE(fs::exists(Pattern("命无正曜格")));
  EXPECT_EQ(boxes_.count(), 0);

  fs::remove_all(Folder());
  ClickText(List("List1"), "紫府同宫格");
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(Text1()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace ziwei::reference
