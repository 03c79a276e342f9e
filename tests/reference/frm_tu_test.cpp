// FrmTU: the six chart types, their star systems, captions and pictures,
// the system texts and 保存修改 with and without a selected system.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/encoding.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "reference/frm_tu.h"
#include "reference/text_pane.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::reference {
namespace {

using ui::MessageAnswer;
using ui::MessageIcon;
using ziwei::testing::CountEntries;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

namespace fs = std::filesystem;

using ziwei::testing::Gb;

class FrmTUTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(dir_.path()));
    fs::create_directories(Folder());
    w_.show();
  }

  fs::path Folder() const { return dir_ / "data" / "六十星系"; }
  fs::path System(std::string_view name) const { return Folder() / fs::path(std::u8string(name.begin(), name.end()) + u8".txt"); }

  QListWidget* List(const char* name) { return w_.findChild<QListWidget*>(QString::fromLatin1(name)); }
  QPlainTextEdit* Text1() { return w_.findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }
  QLabel* Image2() { return w_.findChild<QLabel*>(QStringLiteral("Image2")); }
  QLabel* Caption(int i) { return w_.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i)); }
  void Press(const char* button) { QTest::mouseClick(w_.findChild<QPushButton*>(button), Qt::LeftButton); }

  void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  void ClickText(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    ClickRow(list, list->row(found.first()));
  }
  void Type(const QString& text) {
    Text1()->moveCursor(QTextCursor::End);
    ui::testing::TypeText(Text1(), text);
  }
  // The captions a user can see: shown and inside the window.
  std::vector<int> VisibleCaptions() {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i)
      if (Caption(i)->isVisible() && w_.rect().intersects(Caption(i)->geometry())) out.push_back(i);
    return out;
  }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
  FrmTU w_;
};

TEST_F(FrmTUTest, StartsWithTheSixTypesAndNothingChosen) {
  EXPECT_EQ(w_.windowTitle(), "六十星系和十二命盘");
  QListWidget* list1 = List("List1");
  ASSERT_EQ(list1->count(), 6);
  const QStringList pairs = {"子午", "丑未", "寅申", "卯酉", "辰戌", "巳亥"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list1->item(i)->text(), pairs[i]);
  EXPECT_TRUE(list1->selectedItems().isEmpty());
  EXPECT_EQ(List("List2")->count(), 0);
  EXPECT_TRUE(Image2()->pixmap().isNull());
  EXPECT_TRUE(VisibleCaptions().empty());
  EXPECT_EQ(w_.ChosenType(), -1);
  EXPECT_EQ(w_.findChild<QWidget*>("Frame1")->property("title").toString(), "紫微在宫");
  EXPECT_EQ(w_.findChild<QWidget*>("Frame2")->property("title").toString(), "命宫主星落座宫位");
}

TEST_F(FrmTUTest, EachTypeListsItsSystemsSixtyInAll) {
  const struct {
    const char* pair;
    int count;
    const char* first;
    const char* last;
  } cases[] = {
      {"子午", 10, "紫微独坐子午", "天机独坐巳亥"}, {"丑未", 10, "紫微破军坐丑未", "天机独坐子午"},
      {"寅申", 12, "紫微天府坐寅申", "天机独坐丑未"}, {"卯酉", 10, "紫微贪狼坐卯酉", "天机太阴坐寅申"},
      {"辰戌", 10, "紫微天相坐辰戌", "天机巨门坐卯酉"}, {"巳亥", 8, "紫微七杀坐巳亥", "天机天梁坐辰戌"},
  };
  QSet<QString> all;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    ClickText(List("List1"), QString::fromUtf8(c.pair));
    QListWidget* list2 = List("List2");
    ASSERT_EQ(list2->count(), c.count);
    EXPECT_EQ(list2->item(0)->text(), QString::fromUtf8(c.first));
    EXPECT_EQ(list2->item(c.count - 1)->text(), QString::fromUtf8(c.last));
    EXPECT_TRUE(list2->selectedItems().isEmpty());
    for (int i = 0; i < list2->count(); ++i) all.insert(list2->item(i)->text());
  }
  EXPECT_EQ(all.size(), 60);
  EXPECT_TRUE(all.contains("天同巨门在丑未")) << "written with 在, as the list has it";
}

TEST_F(FrmTUTest, AnotherChoiceReplacesCaptionAndPicture) {
  ClickText(List("List1"), "子午");
  EXPECT_EQ(VisibleCaptions(), std::vector<int>{0});
  EXPECT_TRUE(Caption(0)->text().startsWith("紫微坐子午〔精神／物质〕的关系。\n"));
  // Beside Frame2, 10 pixels right of it and 25 below its top.
  const QRect frame2 = w_.findChild<QWidget*>("Frame2")->geometry();
  EXPECT_EQ(Caption(0)->pos(), QPoint(frame2.right() + 1 + 10, frame2.top() + 25));
  const QPixmap first = Image2()->pixmap();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), Image2()->size());

  ClickText(List("List1"), "巳亥");
  EXPECT_EQ(VisibleCaptions(), std::vector<int>{5});
  EXPECT_EQ(Caption(5)->pos(), QPoint(frame2.right() + 1 + 10, frame2.top() + 25));
  EXPECT_EQ(Caption(5)->text().count(QStringLiteral("的关系。")), 8);
  const QPixmap second = Image2()->pixmap();
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(second.toImage(), first.toImage());

  // The longest caption (寅申, twelve lines) stays clear of the text box and
  // inside the window.
  ClickText(List("List1"), "寅申");
  EXPECT_EQ(VisibleCaptions(), std::vector<int>{2});
  EXPECT_TRUE(w_.rect().contains(Caption(2)->geometry()));
  EXPECT_FALSE(Caption(2)->geometry().intersects(Text1()->geometry()));
}

TEST_F(FrmTUTest, ASystemClickShowsItsText) {
  WriteBytes(System("天同巨门在丑未"), Gb("同巨在丑未。\r\n"));
  ClickText(List("List1"), "子午");
  ClickText(List("List2"), "天同巨门在丑未");
  EXPECT_EQ(Text1()->toPlainText(), "同巨在丑未。\n");
  EXPECT_TRUE(Text1()->isReadOnly());
  // A system without a file shows an empty text and leaves an empty file.
  ClickText(List("List2"), "天机独坐巳亥");
  EXPECT_TRUE(Text1()->toPlainText().isEmpty());
  EXPECT_TRUE(fs::exists(System("天机独坐巳亥")));
  EXPECT_EQ(boxes_.count(), 0);
  if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) {
    ClickText(List("List1"), "寅申");
    WriteBytes(System("紫微天府坐寅申"), Gb("紫府同宫，帝星得辅。\r\n其人稳重，主富贵。\r\n"));
    ClickText(List("List2"), "紫微天府坐寅申");
    w_.grab().save(QDir(out).filePath("FrmTU.png"));
  }
}

TEST_F(FrmTUTest, SaveWritesToTheSelectedSystem) {
  WriteBytes(System("天府独坐卯酉"), Gb("天府\r\n"));
  ClickText(List("List1"), "丑未");
  ClickText(List("List2"), "天府独坐卯酉");
  Press("Command7");
  Type(QStringLiteral("库星"));
  Press("Command6");
  EXPECT_EQ(ReadBytes(System("天府独坐卯酉")), Gb("天府\r\n库星\r\n"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, TextPane::SavedMessage());
  EXPECT_TRUE(Text1()->isReadOnly());
}

TEST_F(FrmTUTest, SaveWithoutASelectedSystemSaysSoAndWritesNothing) {
  // Before anything is chosen.
  Press("Command7");
  Type(QStringLiteral("无处可存"));
  Press("Command6");
  EXPECT_EQ(CountEntries(Folder()), 0);
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, FrmTU::NoSystemMessage());
  EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("没有选择星系")));
  EXPECT_EQ(boxes_.last().icon, ui::MessageIcon::Warning);
  boxes_.clear();

  // After another chart type was chosen: the system shown before is no longer
  // selected. Its edit is settled first (here: not saved), then 保存修改 has
  // nowhere to write.
  WriteBytes(System("太阴独坐辰戌"), Gb("太阴\r\n"));
  ClickText(List("List1"), "丑未");
  ClickText(List("List2"), "太阴独坐辰戌");
  Type(QStringLiteral("改"));
  boxes_.AnswerNext(MessageAnswer::No);
  ClickText(List("List1"), "寅申");
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, TextPane::UnsavedQuestion());
  EXPECT_TRUE(List("List2")->selectedItems().isEmpty());
  Type(QStringLiteral("又改"));
  Press("Command6");
  ASSERT_EQ(boxes_.count(), 2) << "no completion message";
  EXPECT_EQ(boxes_.last().text, FrmTU::NoSystemMessage());
  EXPECT_EQ(ReadBytes(System("太阴独坐辰戌")), Gb("太阴\r\n"));
  EXPECT_EQ(CountEntries(Folder()), 1) << "no file like .txt was made";
}

TEST_F(FrmTUTest, AMissingFolderShowsTheReadError) {
  fs::remove_all(Folder());
  ClickText(List("List1"), "卯酉");
  ClickText(List("List2"), "巨门独坐辰戌");
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(Text1()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace ziwei::reference
