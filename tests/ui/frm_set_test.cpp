// 系统设置: what the window shows for a given set.ini and what it writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "core/encoding.h"
#include "core/ini_file.h"
#include "ui/click_label.h"
#include "ui/dialogs.h"
#include "ui/frm_set.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "core/settings.h"
#include "ui/ui_testing.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::ui {
namespace {

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

const QColor kLightYellow(255, 255, 192);

using ziwei::testing::Gb;

class FrmSetTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(FromFsPath(dir_.path())); }
  std::filesystem::path SetIni() const { return dir_ / "set.ini"; }

  static QString ComboText(FrmSet& w, const char* name) {
    return w.findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
  }
  static void Click(FrmSet& w, const char* name) {
    QWidget* target = w.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(target, nullptr) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  // The colour the user sees in the middle of the swatch.
  static QColor SwatchPixel(FrmSet& w) {
    auto* swatch = w.findChild<QLabel*>(QStringLiteral("Label2"));
    QImage img = swatch->grab().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
  }

  TempFolder dir_;
  testing::MessageRecorder boxes_;
};

TEST_F(FrmSetTest, FreshFolderShowsTheDefaultsAndOkWritesTheFourKeys) {
  FrmSet w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("系统设置"));
  EXPECT_EQ(ComboText(w, "Combo1"), QStringLiteral("阳武府同"));
  EXPECT_EQ(ComboText(w, "Combo2"), QStringLiteral("按生月起"));
  EXPECT_EQ(ComboText(w, "Combo3"), QStringLiteral("按下月计"));
  EXPECT_EQ(SwatchPixel(w), kLightYellow);
  EXPECT_FALSE(std::filesystem::exists(SetIni())) << "loading writes nothing";

  Click(w, "Command1");
  EXPECT_FALSE(w.isVisible()) << "确 定 closes the window";
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(ReadBytes(SetIni()), Gb("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n星盘底色=12648447\r\n"
                                   "真太阳时=不用\r\n子时换日=按零点换日\r\n"
                                   "飞化箭头=不显示\r\n离心自化=不显示\r\n公历日期=不显示\r\n小限岁数=不显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n"));
  EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(FrmSetTest, ReadsKnownValuesAndIgnoresTheRest) {
  struct Case {
    const char* file;
    const char* combo1;
    const char* combo2;
    const char* combo3;
    QColor swatch;
  } cases[] = {
      {"[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生年起\r\n闰月设定=按本月计\r\n星盘底色=255\r\n", "阳武阴同", "按生年起", "按本月计",
       QColor(255, 0, 0)},
      {"[设定]\r\n星盘底色=abc\r\n庚干四化=阳武同阴\r\n", "阳武同阴", "按生月起", "按下月计", kLightYellow},
      {"[设定]\r\n庚干四化=阳武\r\n天马设定= 按生年起 \r\n星盘底色=-1\r\n", "阳武府同", "按生年起", "按下月计", kLightYellow},
      {"[别的]\r\n庚干四化=阳武阴同\r\n星盘底色=0\r\n", "阳武府同", "按生月起", "按下月计", kLightYellow},
  };
  for (const auto& c : cases) {
    WriteBytes(SetIni(), Gb(c.file));
    FrmSet w;
    EXPECT_EQ(ComboText(w, "Combo1"), QString::fromUtf8(c.combo1)) << c.file;
    EXPECT_EQ(ComboText(w, "Combo2"), QString::fromUtf8(c.combo2)) << c.file;
    EXPECT_EQ(ComboText(w, "Combo3"), QString::fromUtf8(c.combo3)) << c.file;
    EXPECT_EQ(w.SwatchColour(), c.swatch) << c.file;
  }
}

TEST_F(FrmSetTest, ColourDialogCancelKeepsTheSwatchAndOkChangesItWithoutWriting) {
  std::vector<QColor> presets;
  // Colours under which every text of the chart reads well.
  std::vector<std::optional<QColor>> answers = {std::nullopt, QColor(220, 230, 240), std::nullopt, QColor(255, 240, 200)};
  std::size_t next = 0;
  ScopedDialogHandlers handlers({.font = {}, .colour = [&](const ColourRequest& r) {
                                   presets.push_back(r.initial);
                                   EXPECT_TRUE(r.fullyExpanded);
                                   return answers[next++];
                                 }, .saveFile = {}});
  FrmSet w;
  w.show();
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), kLightYellow) << "cancel changes nothing";
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), QColor(220, 230, 240));
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), QColor(220, 230, 240));
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), QColor(255, 240, 200));
  ASSERT_EQ(presets.size(), 4u);
  EXPECT_EQ(presets[0], QColor(Qt::black)) << "black at first";
  EXPECT_EQ(presets[1], QColor(Qt::black));
  EXPECT_EQ(presets[2], QColor(220, 230, 240)) << "then the colour last chosen";
  EXPECT_EQ(presets[3], QColor(220, 230, 240));
  EXPECT_FALSE(std::filesystem::exists(SetIni())) << "nothing is written before 确 定";

  Click(w, "Command1");
  EXPECT_EQ(core::ReadIniValue("设定", "星盘底色", SetIni()), "13168895");  // 255 + 256·240 + 65536·200
  EXPECT_EQ(boxes_.count(), 0) << "no warning for colours that hide nothing";
}

// A chart colour under which red, blue or black characters blur into the
// ground (contrast below 2): the window asks before taking it and names the
// texts beside the swatch while it stays.
TEST_F(FrmSetTest, AColourThatHidesTheChartsTextsIsWarnedOf) {
  const struct {
    QColor colour;
    const char* hidden;  // "" when every text reads well
  } cases[] = {
      {kLightYellow, ""},                     // the default
      {QColor(255, 255, 255), ""},
      {QColor(192, 192, 192), ""},            // silver: red 2.2, blue 4.7
      {QColor(255, 0, 0), "红字"},             // pure red, the reported case
      {QColor(255, 128, 0), "红字"},           // orange: red 1.6
      {QColor(128, 128, 128), "红字"},         // mid grey: red 1.0
      {QColor(0, 0, 255), "蓝字"},
      {QColor(0, 0, 128), "蓝字、黑字"},
      {QColor(0, 0, 0), "黑字"},               // blue on black 2.4 still reads
      {QColor(128, 0, 128), "蓝字"},           // purple: blue 1.1, black 2.2
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrmSet::TextsHiddenBy(c.colour).join(QStringLiteral("、")), QString::fromUtf8(c.hidden)) << c.colour.name().toStdString();

  QColor offered;
  ScopedDialogHandlers handlers({.font = {}, .colour = [&](const ColourRequest&) { return std::optional<QColor>(offered); },
                                 .saveFile = {}});
  FrmSet w;
  w.show();
  auto* warning = w.findChild<QLabel*>(QStringLiteral("LabelColourWarning"));
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->text().isEmpty());
  offered = QColor(255, 0, 0);
  Click(w, "Label2");  // No (the default): the swatch stays
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("这个星盘底色会使星盘上的红字看不清。\n仍然使用这个颜色吗？"));
  EXPECT_EQ(boxes_.last().buttons, MessageButtons::YesNo);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Warning);
  EXPECT_EQ(SwatchPixel(w), kLightYellow);
  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(w, "Label2");  // Yes: taken, and named beside the swatch
  EXPECT_EQ(SwatchPixel(w), QColor(255, 0, 0));
  EXPECT_EQ(warning->text(), QStringLiteral("红字\n看不清"));
  for (const QString& longest : {QStringLiteral("红字、蓝字\n看不清"), QStringLiteral("蓝字、黑字\n看不清")}) {
    const QRect need = warning->fontMetrics().boundingRect(QRect(0, 0, warning->width(), 1000), Qt::TextWordWrap, longest);
    EXPECT_LE(need.height(), warning->height()) << "two lines, whole";
    EXPECT_LE(need.width(), warning->width());
    EXPECT_LE(need.height(), 2 * warning->fontMetrics().lineSpacing() + 2) << "no further wrapping";
  }
  const QRect inside = w.rect();
  EXPECT_TRUE(inside.contains(QRect(warning->mapTo(&w, QPoint(0, 0)), warning->size())));
  if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) w.grab().save(QDir(out).filePath("FrmSet_red.png"));
  offered = QColor(255, 255, 255);
  Click(w, "Label2");
  EXPECT_TRUE(warning->text().isEmpty());
  EXPECT_EQ(boxes_.count(), 2);

  // A colour already in set.ini is named at opening, without a question.
  boxes_.clear();
  WriteBytes(SetIni(), Gb("[设定]\r\n星盘底色=16711680\r\n"));  // pure blue
  FrmSet again;
  EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("LabelColourWarning"))->text(), QStringLiteral("蓝字\n看不清"));
  EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(FrmSetTest, CloseBoxWritesNothing) {
  const std::string before = Gb("; 用户的注释\r\n[设定]\r\n庚干四化=阳武阴同\r\n");
  WriteBytes(SetIni(), before);
  FrmSet w;
  w.show();
  auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
  combo->setCurrentIndex(1);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(ReadBytes(SetIni()), before);
}

TEST_F(FrmSetTest, RestoreDefaultsWritesAtOnceAndStaysOpen) {
  WriteBytes(SetIni(), Gb("; 用户的注释\r\n[设定]\r\n星盘底色=255\r\n庚干四化=阳武同阴\r\n[窗口]\r\nx=1\r\n"));
  FrmSet w;
  w.show();
  Click(w, "Command2");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ComboText(w, "Combo1"), QStringLiteral("阳武府同"));
  EXPECT_EQ(SwatchPixel(w), kLightYellow);
  // Existing keys replaced in place, new ones after them, the rest kept.
  EXPECT_EQ(ReadBytes(SetIni()), Gb("; 用户的注释\r\n[设定]\r\n星盘底色=12648447\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n"
                                   "闰月设定=按下月计\r\n真太阳时=不用\r\n子时换日=按零点换日\r\n"
                                   "飞化箭头=不显示\r\n离心自化=不显示\r\n公历日期=不显示\r\n小限岁数=不显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n"
                                   "[窗口]\r\nx=1\r\n"));
}

// A settings file that cannot be written (here a folder stands in its place,
// which binds the administrator too, as a full disk would): the failure is
// shown and 确 定 keeps the window open with the user's choices.
TEST_F(FrmSetTest, AFailedSaveIsReportedAndOkKeepsTheWindowOpen) {
  std::filesystem::create_directory(SetIni());
  FrmSet w;
  w.show();
  w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(1);
  w.findChild<QComboBox*>(QStringLiteral("Combo6"))->setCurrentIndex(1);
  Click(w, "Command1");
  EXPECT_EQ(CurrentScript(), core::Script::Simplified) << "a script that was not saved is not taken";
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("无法保存文件：")));
  EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("set.ini")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ComboText(w, "Combo2"), QStringLiteral("按生年起"));
  if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) {
    w.grab().save(QDir(out).filePath("FrmSet_failed.png"));
    // The message as the real box shows it (the recorder stands in for it).
    QMessageBox box(QMessageBox::Critical, boxes_.last().caption, boxes_.last().text);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.show();
    box.grab().save(QDir(out).filePath("FrmSet_failed_message.png"));
  }

  Click(w, "Command2");  // 恢复默认 says so too
  ASSERT_EQ(boxes_.count(), 2);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(FrmSetTest, AUtf8SettingsFileIsShownAndOkLeavesOneGb18030Section) {
  WriteBytes(SetIni(), "[设定]\r\n庚干四化=阳武同阴\r\n天马设定=按生年起\r\n");
  FrmSet w;
  w.show();
  EXPECT_EQ(ComboText(w, "Combo1"), QStringLiteral("阳武同阴"));
  EXPECT_EQ(ComboText(w, "Combo2"), QStringLiteral("按生年起"));
  Click(w, "Command1");
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadBytes(SetIni()), Gb("[设定]\r\n庚干四化=阳武同阴\r\n天马设定=按生年起\r\n闰月设定=按下月计\r\n星盘底色=12648447\r\n"
                                   "真太阳时=不用\r\n子时换日=按零点换日\r\n飞化箭头=不显示\r\n离心自化=不显示\r\n"
                                   "公历日期=不显示\r\n小限岁数=不显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n"));
}

TEST_F(FrmSetTest, LayoutKeepsEveryControlVisible) {
  FrmSet w;
  w.show();
  // 7290 × 5100 twips, one row more (480 twips) for 界面文字 and the 星盘显示
  // frame (1560 twips, three rows of check boxes) below 出生时间.
  EXPECT_EQ(w.size(), QSize(486, 500));  // and a row (360 twips) for 时辰临界提醒
  for (const char* name : {"Combo1", "Combo2", "Combo3", "Label2", "Command1", "Command2", "Frame1", "Frame2", "Frame3",
                           "Combo4", "Combo5", "Combo6", "Frame4", "Check1", "Check2", "Check3", "Check4", "Check5",
                           "Check6", "Check7", "Spin临界"}) {
    QWidget* c = w.findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_NE(c, nullptr) << name;
    QRect inWindow(c->mapTo(&w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w.rect().contains(inWindow)) << name;
  }
  auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
  EXPECT_EQ(ok->text(), QStringLiteral("确 定"));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("系统说明"));
  EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QStringLiteral("系统设定"));
  if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) w.grab().save(QDir(out).filePath("FrmSet.png"));
}

// 闰月设定's third value and the two keys of the 出生时间 frame: each value
// the window shows is stored by 确 定 and shown again at the next opening; an
// older set.ini without the keys shows the defaults.
TEST_F(FrmSetTest, StoresAndRestoresTheBirthTimeKeysAndEveryLeapRule) {
  WriteBytes(SetIni(), Gb("[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生年起\r\n闰月设定=按本月计\r\n星盘底色=255\r\n"));
  {
    FrmSet w;
    EXPECT_EQ(ComboText(w, "Combo4"), QStringLiteral("不用"));
    EXPECT_EQ(ComboText(w, "Combo5"), QStringLiteral("按零点换日"));
    EXPECT_EQ(ComboText(w, "Combo3"), QStringLiteral("按本月计"));
  }
  const struct {
    int combo3, combo4, combo5;
    const char* leap;
    const char* solar;
    const char* zi;
  } choices[] = {
      {2, 1, 1, "月中分界", "使用", "按子初换日"},
      {0, 0, 0, "按下月计", "不用", "按零点换日"},
      {1, 1, 0, "按本月计", "使用", "按零点换日"},
  };
  for (const auto& c : choices) {
    {
      FrmSet w;
      w.show();
      w.findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(c.combo3);
      w.findChild<QComboBox*>(QStringLiteral("Combo4"))->setCurrentIndex(c.combo4);
      w.findChild<QComboBox*>(QStringLiteral("Combo5"))->setCurrentIndex(c.combo5);
      Click(w, "Command1");
    }
    EXPECT_EQ(core::ReadIniValue("设定", "闰月设定", SetIni()), c.leap);
    EXPECT_EQ(core::ReadIniValue("设定", "真太阳时", SetIni()), c.solar);
    EXPECT_EQ(core::ReadIniValue("设定", "子时换日", SetIni()), c.zi);
    EXPECT_EQ(core::ReadIniValue("设定", "庚干四化", SetIni()), "阳武阴同");  // untouched choices kept
    FrmSet again;
    EXPECT_EQ(ComboText(again, "Combo3"), QString::fromUtf8(c.leap));
    EXPECT_EQ(ComboText(again, "Combo4"), QString::fromUtf8(c.solar));
    EXPECT_EQ(ComboText(again, "Combo5"), QString::fromUtf8(c.zi));
  }
}

// 时辰临界提醒: 10 minutes unless set; a value the window stores is shown
// again, 0 turns the warning off, and the default leaves set.ini without
// the key.
TEST_F(FrmSetTest, StoresTheHourBoundaryMinutes) {
  WriteBytes(SetIni(), Gb("[设定]\r\n庚干四化=阳武阴同\r\n"));
  {
    FrmSet w;
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("Spin临界"))->value(), 10);
    w.show();
    Click(w, "Command1");
  }
  EXPECT_EQ(core::ReadIniValue("设定", "时辰临界提醒", SetIni()), "");
  for (int minutes : {30, 0, 10}) {
    {
      FrmSet w;
      w.show();
      w.findChild<QSpinBox*>(QStringLiteral("Spin临界"))->setValue(minutes);
      Click(w, "Command1");
    }
    EXPECT_EQ(core::ReadIniValue("设定", "时辰临界提醒", SetIni()), std::to_string(minutes));
    FrmSet again;
    EXPECT_EQ(again.findChild<QSpinBox*>(QStringLiteral("Spin临界"))->value(), minutes);
    EXPECT_EQ(again.findChild<QSpinBox*>(QStringLiteral("Spin临界"))->text(),
              minutes ? QStringLiteral("%1 分钟").arg(minutes) : QStringLiteral("不提醒"));
  }
}

// The 星盘显示 frame: seven check boxes, all clear at first; each tick is
// stored as 显示 by 确 定 and shown again at the next opening; 恢复默认
// clears them.
TEST_F(FrmSetTest, StoresAndRestoresWhatTheChartAddsOnRequest) {
  const char* boxes[] = {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"};
  const char* keys[] = {"飞化箭头", "离心自化", "公历日期", "小限岁数", "运流马鸾", "向心自化", "来因宫"};
  {
    FrmSet w;
    for (const char* b : boxes) EXPECT_FALSE(w.findChild<QCheckBox*>(QString::fromLatin1(b))->isChecked()) << b;
    w.show();
    w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    w.findChild<QCheckBox*>(QStringLiteral("Check4"))->setChecked(true);
    w.findChild<QCheckBox*>(QStringLiteral("Check6"))->setChecked(true);
    Click(w, "Command1");
  }
  auto ticked = [](int i) { return i == 1 || i == 3 || i == 5; };
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(core::ReadIniValue("设定", keys[i], SetIni()), ticked(i) ? "显示" : "不显示") << keys[i];
  FrmSet again;
  again.show();
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(again.findChild<QCheckBox*>(QString::fromLatin1(boxes[i]))->isChecked(), ticked(i)) << boxes[i];
  EXPECT_EQ(again.findChild<QCheckBox*>(QStringLiteral("Check7"))->text(), QStringLiteral("来因宫"));
  EXPECT_EQ(again.findChild<QCheckBox*>(QStringLiteral("Check1"))->text(), QStringLiteral("飞化箭头"));
  Click(again, "Command2");
  for (const char* key : keys) EXPECT_EQ(core::ReadIniValue("设定", key, SetIni()), "不显示") << key;
}

// Two copies with 系统设置 open on one set.ini: each 确 定 writes only what
// its user changed, over what the other copy saved meanwhile; the keys it
// left alone keep the other copy's values.
TEST_F(FrmSetTest, EachCopyWritesOnlyWhatItsUserChanged) {
  WriteBytes(SetIni(), Gb("[设定]\r\n庚干四化=阳武阴同\r\n"));
  FrmSet a, b;
  a.show();
  b.show();
  a.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);  // 飞化箭头
  a.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(2);
  Click(a, "Command1");
  EXPECT_EQ(core::ReadIniValue("设定", "飞化箭头", SetIni()), "显示");
  b.findChild<QCheckBox*>(QStringLiteral("Check4"))->setChecked(true);  // 小限岁数
  b.findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(2);
  Click(b, "Command1");
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(core::ReadIniValue("设定", "飞化箭头", SetIni()), "显示") << "the first copy's choice stays";
  EXPECT_EQ(core::ReadIniValue("设定", "庚干四化", SetIni()), "阳武同阴") << "the first copy's choice stays";
  EXPECT_EQ(core::ReadIniValue("设定", "小限岁数", SetIni()), "显示");
  EXPECT_EQ(core::ReadIniValue("设定", "闰月设定", SetIni()), "月中分界");
  EXPECT_EQ(core::ReadIniValue("设定", "天马设定", SetIni()), "按生月起") << "a key the file lacked is written";
}

// 界面文字: 简体 at first and not written; a Traditional choice is written
// after the other keys and taken at once by every open window.
TEST_F(FrmSetTest, ScriptIsShownWrittenAndTakenAtOnce) {
  QWidget other;
  other.setWindowTitle(QStringLiteral("紫斗星盘"));
  ui::FollowCaption(&other);
  {
    FrmSet w;
    w.show();
    EXPECT_EQ(ComboText(w, "Combo6"), QStringLiteral("简体"));
    auto* combo6 = w.findChild<QComboBox*>(QStringLiteral("Combo6"));
    ASSERT_EQ(combo6->count(), 3);
    combo6->setCurrentIndex(1);
    Click(w, "Command1");
  }
  EXPECT_EQ(ReadBytes(SetIni()), Gb("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n"
                                    "星盘底色=12648447\r\n真太阳时=不用\r\n子时换日=按零点换日\r\n界面文字=繁體（臺灣）\r\n"
                                    "飞化箭头=不显示\r\n离心自化=不显示\r\n公历日期=不显示\r\n小限岁数=不显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n"));
  EXPECT_EQ(CurrentScript(), core::Script::Taiwan);
  EXPECT_EQ(other.windowTitle(), QStringLiteral("紫斗星盤"));
  {
    // The next opening shows the setting; 恢复默认 brings 简体 back at once.
    FrmSet w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系統設定"));
    EXPECT_EQ(ComboText(w, "Combo6"), QStringLiteral("繁體（臺灣）"));
    Click(w, "Command2");
    EXPECT_EQ(ComboText(w, "Combo6"), QStringLiteral("简体"));
    EXPECT_EQ(core::ReadScript(SetIni()), core::Script::Simplified);
    EXPECT_EQ(CurrentScript(), core::Script::Simplified);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统设置"));
  }
  EXPECT_EQ(other.windowTitle(), QStringLiteral("紫斗星盘"));
}

}  // namespace
}  // namespace ziwei::ui
