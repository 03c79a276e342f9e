// The text pane: states, font limits, colours, saving, and the question
// before an edited text is left.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <unistd.h>

#include "core/encoding.h"
#include "ui/dialogs.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/ui_testing.h"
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

using ziwei::testing::Gb;

class TextPaneTest : public ::testing::Test {
 protected:
  TextPaneTest() : pane_(&host_) {
    host_.resize(800, 640);
    pane_.PlaceButtons({QPoint(240, 240), QPoint(1560, 240), QPoint(2880, 240), QPoint(4200, 240), QPoint(5520, 240),
                        QPoint(6840, 240), QPoint(8160, 240)});
    pane_.PlaceText(240, 840, 10815, 8535);
    host_.show();
  }

  QPushButton* Button(const char* name) { return host_.findChild<QPushButton*>(QString::fromLatin1(name)); }
  QPlainTextEdit* Text1() { return host_.findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }
  void Click(const char* name) {
    QPushButton* b = Button(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QString Path(std::string_view name) const { return ui::FromFsPath(dir_ / name); }
  // Types at the end of the text as a user would.
  void Type(const QString& text) {
    Text1()->moveCursor(QTextCursor::End);
    ui::testing::TypeText(Text1(), text);
  }
  static QColor FaceColour(QPushButton* b) {
    QImage img = b->grab().toImage();
    return img.pixelColor(4, img.height() / 2);
  }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
  QWidget host_;
  TextPane pane_;
};

TEST_F(TextPaneTest, ButtonsAndStartingLook) {
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"Command3", "字体设置"}, {"Command1", "放大字体"}, {"Command2", "缩小字体"}, {"Command4", "文字颜色"},
                 {"Command5", "文字底色"}, {"Command7", "允许修改"}, {"Command6", "保存修改"}};
  int lastLeft = -1;
  for (const auto& b : buttons) {
    QPushButton* button = Button(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
    EXPECT_GT(button->x(), lastLeft) << "one row in the design's order";
    lastLeft = button->x();
  }
  EXPECT_EQ(pane_.BackColour(), QColor(192, 255, 192));
  EXPECT_EQ(pane_.TextColour(), QColor(Qt::black));
  EXPECT_EQ(pane_.TextFont().pointSizeF(), 15.75);
  EXPECT_EQ(pane_.TextFont().family(), QStringLiteral("宋体"));
  EXPECT_EQ(FaceColour(Button("Command6")), QColor(0, 255, 0));
}

// The disabled 保存修改 still reads: its caption against its green face has
// at least the contrast of ordinary text (4.5 : 1).
TEST_F(TextPaneTest, TheDisabledSaveButtonReads) {
  QPushButton* save = Button("Command6");
  ASSERT_FALSE(save->isEnabled());
  const QImage img = save->grab().toImage();
  auto luminance = [](const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  // The darkest pixel inside the border is the caption's.
  double darkest = 1.0;
  for (int y = 3; y < img.height() - 3; ++y)
    for (int x = 3; x < img.width() - 3; ++x) darkest = std::min(darkest, luminance(img.pixelColor(x, y)));
  const double face = luminance(FaceColour(save));
  EXPECT_GE((face + 0.05) / (darkest + 0.05), 4.5);
}

TEST_F(TextPaneTest, AllowAndForbidEditing) {
  struct Look {
    bool readOnly;
    const char* toggleCaption;
    QColor toggleFace;
    bool saveEnabled;
  };
  auto expectLook = [&](const Look& l, const char* when) {
    EXPECT_EQ(Text1()->isReadOnly(), l.readOnly) << when;
    EXPECT_EQ(Button("Command7")->text(), QString::fromUtf8(l.toggleCaption)) << when;
    EXPECT_EQ(FaceColour(Button("Command7")), l.toggleFace) << when;
    EXPECT_EQ(Button("Command6")->isEnabled(), l.saveEnabled) << when;
  };
  const Look locked{true, "允许修改", QColor(192, 192, 255), false};
  const Look editing{false, "禁止修改", QColor(255, 0, 0), true};
  expectLook(locked, "at start");
  EXPECT_EQ(pane_.State(), TextPane::EditState::Locked);
  Click("Command7");
  expectLook(editing, "after 允许修改");
  EXPECT_EQ(pane_.State(), TextPane::EditState::Editing);
  Click("Command7");
  expectLook(locked, "after 禁止修改");
}

TEST_F(TextPaneTest, LockedTextCannotBeTyped) {
  WriteBytes(dir_ / "a.txt", Gb("原文\r\n"));
  pane_.ShowTextFile(Path("a.txt"));
  Type(QStringLiteral("x"));
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("原文\n"));
}

TEST_F(TextPaneTest, LargerFontStopsAbove100Points) {
  int presses = 0;
  while (boxes_.count() == 0 && presses < 100) {
    Click("Command1");
    ++presses;
  }
  // 15.75 → 17.75 … 101.75 is 43 steps; the 44th press finds 101.75 > 100.
  EXPECT_EQ(presses, 44);
  EXPECT_DOUBLE_EQ(pane_.TextFont().pointSizeF(), 101.75);
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("老兄，字体都这么大了你看不见吗？你视力真的很差yeah！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_EQ(boxes_.last().caption, ui::AppTitle());
  EXPECT_DOUBLE_EQ(Text1()->font().pointSizeF(), 101.75);
}

TEST_F(TextPaneTest, SmallerFontStopsBeforeReachingZero) {
  int presses = 0;
  while (boxes_.count() == 0 && presses < 100) {
    Click("Command2");
    ++presses;
  }
  // 15.75 → 13.75 … 1.75 is 7 steps; 1.75 is below 2.
  EXPECT_EQ(presses, 8);
  EXPECT_DOUBLE_EQ(pane_.TextFont().pointSizeF(), 1.75);
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("老兄，这么小的字体你都能看见， I 真是服了 you ！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
}

// A size of exactly 2 (or 2.5, chosen in the font dialog) would shrink to 0
// or 0.5: 2 is refused, 2.5 still shrinks.
TEST_F(TextPaneTest, SmallerFontNeverReachesZero) {
  qreal chosenSize = 2;
  ui::ScopedDialogHandlers handlers({.font = [&](const ui::FontChoice& initial) -> std::optional<ui::FontChoice> {
                                       ui::FontChoice c = initial;
                                       c.font.setPointSizeF(chosenSize);
                                       return c;
                                     }, .colour = {}, .saveFile = {}});
  Click("Command3");
  Click("Command2");
  EXPECT_DOUBLE_EQ(pane_.TextFont().pointSizeF(), 2);
  EXPECT_EQ(boxes_.count(), 1);
  chosenSize = 2.5;
  Click("Command3");
  Click("Command2");
  EXPECT_DOUBLE_EQ(pane_.TextFont().pointSizeF(), 0.5);
  EXPECT_EQ(boxes_.count(), 1);
}

TEST_F(TextPaneTest, FontDialogSetsEveryEffectOrNothingOnCancel) {
  ui::FontChoice seen;
  std::optional<ui::FontChoice> answer;
  ui::ScopedDialogHandlers handlers({.font = [&](const ui::FontChoice& initial) {
                                       seen = initial;
                                       return answer;
                                     }, .colour = {}, .saveFile = {}});
  Click("Command3");  // cancel
  EXPECT_EQ(seen.font.family(), QStringLiteral("宋体")) << "preset to the pane's font";
  EXPECT_EQ(seen.font.pointSizeF(), 15.75);
  EXPECT_EQ(pane_.TextFont().family(), QStringLiteral("宋体"));

  QFont f(QStringLiteral("黑体"));
  f.setPointSizeF(20);
  f.setBold(true);
  f.setItalic(true);
  f.setUnderline(true);
  f.setStrikeOut(true);
  answer = ui::FontChoice{f, QColor(0, 0, 200)};
  Click("Command3");
  QFont now = pane_.TextFont();
  EXPECT_EQ(now.family(), QStringLiteral("黑体"));
  EXPECT_EQ(now.pointSizeF(), 20);
  EXPECT_TRUE(now.bold());
  EXPECT_TRUE(now.italic());
  EXPECT_TRUE(now.underline());
  EXPECT_TRUE(now.strikeOut());
  EXPECT_EQ(pane_.TextColour(), QColor(0, 0, 200));
}

TEST_F(TextPaneTest, ColourDialogsPresetTheLastColourAndCancelChangesNothing) {
  std::vector<QColor> presets;
  std::vector<std::optional<QColor>> answers = {QColor(255, 255, 255), std::nullopt, QColor(0, 0, 128), std::nullopt};
  std::size_t next = 0;
  ui::ScopedDialogHandlers handlers({.font = {}, .colour = [&](const ui::ColourRequest& r) {
                                       presets.push_back(r.initial);
                                       return answers[next++];
                                     }, .saveFile = {}});
  Click("Command5");  // 文字底色 → white
  EXPECT_EQ(pane_.BackColour(), QColor(255, 255, 255));
  Click("Command5");  // cancel
  EXPECT_EQ(pane_.BackColour(), QColor(255, 255, 255));
  Click("Command4");  // 文字颜色 → navy
  EXPECT_EQ(pane_.TextColour(), QColor(0, 0, 128));
  Click("Command4");  // cancel
  EXPECT_EQ(pane_.TextColour(), QColor(0, 0, 128));
  ASSERT_EQ(presets.size(), 4u);
  EXPECT_EQ(presets[0], QColor(Qt::black));
  EXPECT_EQ(presets[1], QColor(255, 255, 255));
  EXPECT_EQ(presets[3], QColor(0, 0, 128));
}

TEST_F(TextPaneTest, SaveWritesCrLfTextAndLocksThePane) {
  WriteBytes(dir_ / "紫微.txt", Gb("第一行\r\n第二行\r\n"));
  ASSERT_TRUE(pane_.ShowTextFile(Path("紫微.txt")));
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("第一行\n第二行\n")) << "shown with LF";
  Click("Command7");
  Type(QStringLiteral("第三行"));
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "紫微.txt"), Gb("第一行\r\n第二行\r\n第三行\r\n"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("保存完毕！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Information);
  EXPECT_EQ(pane_.State(), TextPane::EditState::Locked);
  EXPECT_TRUE(Text1()->isReadOnly());
  EXPECT_EQ(CountEntries(dir_.path()), 1) << "replaced through a renamed temporary file, none left";

  // Saving again without a change leaves the bytes as they are.
  Click("Command7");
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "紫微.txt"), Gb("第一行\r\n第二行\r\n第三行\r\n"));
}

TEST_F(TextPaneTest, SaveWithNothingShownSaysSoAndWritesNothing) {
  Click("Command7");
  Type(QStringLiteral("没有文件"));
  Click("Command6");
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, TextPane::NothingShownMessage());
  EXPECT_EQ(boxes_.last().icon, ui::MessageIcon::Warning);
  EXPECT_EQ(CountEntries(dir_.path()), 0);
  EXPECT_EQ(pane_.State(), TextPane::EditState::Editing) << "the text stays editable";
}

TEST_F(TextPaneTest, EditingStaysOnAnotherTopicAndSavesThere) {
  WriteBytes(dir_ / "化禄.txt", Gb("禄\r\n"));
  WriteBytes(dir_ / "化权.txt", Gb("权\r\n"));
  pane_.ShowTextFile(Path("化禄.txt"));
  Click("Command7");
  pane_.ShowTextFile(Path("化权.txt"));  // not modified: no question
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(pane_.State(), TextPane::EditState::Editing);
  EXPECT_FALSE(Text1()->isReadOnly());
  Type(QStringLiteral("主掌权柄"));
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "化权.txt"), Gb("权\r\n主掌权柄\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "化禄.txt"), Gb("禄\r\n"));
  EXPECT_EQ(pane_.TextFilePath(), Path("化权.txt"));
}

TEST_F(TextPaneTest, UnsavedEditIsAskedAboutBeforeAnotherTopic) {
  WriteBytes(dir_ / "a.txt", Gb("A\r\n"));
  WriteBytes(dir_ / "b.txt", Gb("B\r\n"));
  pane_.ShowTextFile(Path("a.txt"));
  Click("Command7");
  Type(QStringLiteral("改"));
  ASSERT_TRUE(pane_.ShowTextFile(Path("b.txt")));  // unanswered: No, the default
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Question);
  EXPECT_EQ(ReadBytes(dir_ / "a.txt"), Gb("A\r\n")) << "No discards";
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("B\n"));

  Type(QStringLiteral("改"));
  boxes_.AnswerNext(MessageAnswer::Yes);
  ASSERT_TRUE(pane_.ShowTextFile(Path("a.txt")));
  EXPECT_EQ(ReadBytes(dir_ / "b.txt"), Gb("B\r\n改\r\n")) << "Yes saves first";
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("A\n"));
  EXPECT_EQ(boxes_.texts().back(), QStringLiteral("保存完毕！"));
}

TEST_F(TextPaneTest, FailedSaveShowsTheErrorAndKeepsTheEdit) {
  std::filesystem::create_directory(dir_ / "sub");
  WriteBytes(dir_ / "sub" / "a.txt", Gb("A\r\n"));
  pane_.ShowTextFile(Path("sub/a.txt"));
  Click("Command7");
  Type(QStringLiteral("新"));
  std::filesystem::remove_all(dir_ / "sub");  // the folder disappears under us
  Click("Command6");
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("找不到文件或文件夹"))) << boxes_.last().text.toStdString();
  EXPECT_EQ(pane_.State(), TextPane::EditState::Editing);
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("A\n新"));

  // Leaving now asks; Yes tries to save, fails, and the pane stays.
  boxes_.AnswerNext(MessageAnswer::Yes);
  EXPECT_FALSE(pane_.LeaveText());
}

TEST_F(TextPaneTest, MissingTopicShowsEmptyAndCreatesTheFile) {
  ASSERT_TRUE(pane_.ShowTextFile(Path("新题.txt")));
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(Text1()->toPlainText(), QString());
  ASSERT_TRUE(std::filesystem::exists(dir_ / "新题.txt"));
  Click("Command7");
  Type(QStringLiteral("内容"));
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "新题.txt"), Gb("内容\r\n"));
}

TEST_F(TextPaneTest, FileThatDoesNotDecodeIsShownAsAnErrorAndNeverOverwritten) {
  const std::string broken("\xD7\xCF\x81\x20", 4);
  WriteBytes(dir_ / "坏.txt", broken);
  pane_.ShowTextFile(Path("坏.txt"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_EQ(Text1()->toPlainText(), QString());
  Click("Command7");
  Type(QStringLiteral("覆盖"));
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "坏.txt"), broken);
  EXPECT_EQ(boxes_.count(), 2);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
}

// A file that could not be read for any reason, not only bytes that do not
// decode (here a folder stands in its place, which binds the administrator
// too; and, for a user the system holds to permissions, a file without read
// permission): shown empty with the error, and the pane stays read-only, so
// an empty box is never saved over the text that could not be read.
TEST_F(TextPaneTest, AFileThatCouldNotBeReadLeavesThePaneReadOnly) {
  std::filesystem::create_directory(dir_ / "夹.txt");
  std::vector<std::string> names = {"夹.txt"};
  if (::geteuid() != 0) {
    WriteBytes(dir_ / "锁.txt", Gb("很长的笔记\r\n"));
    std::filesystem::permissions(dir_ / "锁.txt", std::filesystem::perms::none);
    names.push_back("锁.txt");
  }
  for (const std::string& name : names) {
    boxes_.clear();
    pane_.SetState(TextPane::EditState::Editing);  // editing stays on across topics, but not onto this one
    pane_.ShowTextFile(Path(name));
    ASSERT_EQ(boxes_.count(), 1) << name;
    EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("无法读取文件"))) << boxes_.last().text.toStdString();
    EXPECT_EQ(pane_.State(), TextPane::EditState::Locked) << name;
    EXPECT_TRUE(Text1()->isReadOnly());
    Click("Command7");  // 允许修改 says why not
    ASSERT_EQ(boxes_.count(), 2) << name;
    EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("不能修改和保存"))) << boxes_.last().text.toStdString();
    EXPECT_EQ(pane_.State(), TextPane::EditState::Locked);
    EXPECT_FALSE(Button("Command6")->isEnabled());
    EXPECT_FALSE(pane_.Save());
    EXPECT_EQ(boxes_.count(), 3);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "夹.txt"));
  if (names.size() > 1) {
    std::filesystem::permissions(dir_ / "锁.txt", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadBytes(dir_ / "锁.txt"), Gb("很长的笔记\r\n"));
  }
  // A readable file after it can be edited again.
  WriteBytes(dir_ / "好.txt", Gb("好\r\n"));
  pane_.ShowTextFile(Path("好.txt"));
  Click("Command7");
  EXPECT_EQ(pane_.State(), TextPane::EditState::Editing);
}

// Two copies of the program with one note open: the first saves; the second
// is told the file changed since it showed it and chooses what happens.
// Nothing is lost without the user's word.
TEST_F(TextPaneTest, TwoCopiesOneNoteTheSecondSaveAsksWhatToDo) {
  const struct {
    const char* what;
    std::optional<MessageAnswer> answer;  // nullopt: the box is closed (取消)
    const char* file;                     // the note afterwards
    const char* box;                      // the second copy's box afterwards
    TextPane::EditState state;
    const char* elsewhere;                // the file 另存为 wrote, "" for none
  } cases[] = {
      {"取消", std::nullopt, "原文\r\n甲改\r\n", "原文\n乙改", TextPane::EditState::Editing, ""},
      {"保存我的修改", MessageAnswer::First, "原文\r\n乙改\r\n", "原文\n乙改", TextPane::EditState::Locked, ""},
      {"采用另一份", MessageAnswer::Second, "原文\r\n甲改\r\n", "原文\n甲改\n", TextPane::EditState::Locked, ""},
      {"另存为", MessageAnswer::Third, "原文\r\n甲改\r\n", "原文\n乙改", TextPane::EditState::Locked, "原文\r\n乙改\r\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir_ / "笔记.txt", Gb("原文\r\n"));
    std::filesystem::remove(dir_ / "另存.txt");
    QWidget otherHost;
    TextPane other(&otherHost);  // the first copy
    otherHost.show();
    ASSERT_TRUE(other.ShowTextFile(Path("笔记.txt")));
    ASSERT_TRUE(pane_.ShowTextFile(Path("笔记.txt")));
    pane_.SetState(TextPane::EditState::Editing);
    Type(QStringLiteral("乙改"));
    other.SetState(TextPane::EditState::Editing);
    other.TextBox()->moveCursor(QTextCursor::End);
    ui::testing::TypeText(other.TextBox(), QStringLiteral("甲改"));
    boxes_.clear();
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(boxes_.last().text, QStringLiteral("保存完毕！"));

    ui::ScopedDialogHandlers dialogs({.font = {}, .colour = {}, .saveFile = [&](const ui::SaveFileRequest& r) {
                                        EXPECT_EQ(r.fileName, QStringLiteral("笔记（我的修改）.txt"));
                                        return std::optional<ui::SaveFileChoice>({Path("另存"), 0});
                                      }});
    if (c.answer) boxes_.AnswerNext(*c.answer);
    pane_.Save();
    ASSERT_GE(boxes_.count(), 2) << c.what;
    const ui::MessageRequest& asked = boxes_.messages()[1];
    EXPECT_EQ(asked.buttons, ui::MessageButtons::Choices) << c.what;
    EXPECT_EQ(asked.choices, QStringList({QStringLiteral("保存我的修改"), QStringLiteral("采用另一份"), QStringLiteral("另存为…")}));
    EXPECT_TRUE(asked.text.contains(QStringLiteral("笔记.txt"))) << asked.text.toStdString();
    EXPECT_EQ(ReadBytes(dir_ / "笔记.txt"), Gb(c.file)) << c.what;
    EXPECT_EQ(Text1()->toPlainText(), QString::fromUtf8(c.box)) << c.what;
    EXPECT_EQ(pane_.State(), c.state) << c.what;
    if (*c.elsewhere) {
      EXPECT_EQ(ReadBytes(dir_ / "另存.txt"), Gb(c.elsewhere)) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir_ / "另存.txt")) << c.what;
    }
  }
}

// In a Traditional script the pane shows the file converted; a save writes
// the lines the user left alone as the file has them and the typed ones as
// typed. A case note, the user's own text, is shown as it stands.
TEST_F(TextPaneTest, TraditionalScriptShowsTheTextConvertedAndKeepsTheFilesOwnLines) {
  ui::SetScript(core::Script::Taiwan);
  WriteBytes(dir_ / "a.txt", Gb("天府为南斗主星\r\n丑宫，后天\r\n"));
  ASSERT_TRUE(pane_.ShowTextFile(Path("a.txt")));
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("天府為南斗主星\n丑宮，後天\n"));
  Click("Command7");
  Type(QStringLiteral("我的筆記"));
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "a.txt"), Gb("天府为南斗主星\r\n丑宫，后天\r\n我的筆記\r\n"));
  ASSERT_GE(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("儲存完畢！"));
  // Saving again without a change writes the same bytes.
  Click("Command7");
  Click("Command6");
  EXPECT_EQ(ReadBytes(dir_ / "a.txt"), Gb("天府为南斗主星\r\n丑宫，后天\r\n我的筆記\r\n"));

  pane_.SetShowsAsTyped(true);
  ASSERT_TRUE(pane_.ShowTextFile(Path("a.txt")));
  EXPECT_EQ(Text1()->toPlainText(), QStringLiteral("天府为南斗主星\n丑宫，后天\n我的筆記\n"));
  ui::SetScript(core::Script::Simplified);
}

}  // namespace
}  // namespace ziwei::reference
