// 系统设置: what the window shows for a given set.ini and what it writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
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
  EXPECT_EQ(ReadBytes(SetIni()), Gb("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n星盘底色=12648447\r\n"));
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
  std::vector<std::optional<QColor>> answers = {std::nullopt, QColor(10, 20, 30), std::nullopt, QColor(200, 100, 50)};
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
  EXPECT_EQ(SwatchPixel(w), QColor(10, 20, 30));
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), QColor(10, 20, 30));
  Click(w, "Label2");
  EXPECT_EQ(SwatchPixel(w), QColor(200, 100, 50));
  ASSERT_EQ(presets.size(), 4u);
  EXPECT_EQ(presets[0], QColor(Qt::black)) << "black at first";
  EXPECT_EQ(presets[1], QColor(Qt::black));
  EXPECT_EQ(presets[2], QColor(10, 20, 30)) << "then the colour last chosen";
  EXPECT_EQ(presets[3], QColor(10, 20, 30));
  EXPECT_FALSE(std::filesystem::exists(SetIni())) << "nothing is written before 确 定";

  Click(w, "Command1");
  EXPECT_EQ(core::ReadIniValue("设定", "星盘底色", SetIni()), "3302600");  // 200 + 256·100 + 65536·50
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
                                   "闰月设定=按下月计\r\n[窗口]\r\nx=1\r\n"));
}

TEST_F(FrmSetTest, LayoutKeepsEveryControlVisible) {
  FrmSet w;
  w.show();
  // The design's 7290 × 4020 twips and one row more (480 twips) for 界面文字.
  EXPECT_EQ(w.size(), QSize(486, 300));
  for (const char* name :
       {"Combo1", "Combo2", "Combo3", "Combo4", "Label2", "Command1", "Command2", "Frame1", "Frame2"}) {
    QWidget* c = w.findChild<QWidget*>(QString::fromLatin1(name));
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

// 界面文字: 简体 at first and not written; a Traditional choice is written
// after the four keys and taken at once by every open window.
TEST_F(FrmSetTest, ScriptIsShownWrittenAndTakenAtOnce) {
  QWidget other;
  other.setWindowTitle(QStringLiteral("紫斗星盘"));
  ui::FollowCaption(&other);
  {
    FrmSet w;
    w.show();
    EXPECT_EQ(ComboText(w, "Combo4"), QStringLiteral("简体"));
    auto* combo4 = w.findChild<QComboBox*>(QStringLiteral("Combo4"));
    ASSERT_EQ(combo4->count(), 3);
    combo4->setCurrentIndex(1);
    Click(w, "Command1");
  }
  EXPECT_EQ(ReadBytes(SetIni()), Gb("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n"
                                    "星盘底色=12648447\r\n界面文字=繁體（臺灣）\r\n"));
  EXPECT_EQ(CurrentScript(), core::Script::Taiwan);
  EXPECT_EQ(other.windowTitle(), QStringLiteral("紫斗星盤"));
  {
    // The next opening shows the setting; 恢复默认 brings 简体 back at once.
    FrmSet w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系統設定"));
    EXPECT_EQ(ComboText(w, "Combo4"), QStringLiteral("繁體（臺灣）"));
    Click(w, "Command2");
    EXPECT_EQ(ComboText(w, "Combo4"), QStringLiteral("简体"));
    EXPECT_EQ(core::ReadScript(SetIni()), core::Script::Simplified);
    EXPECT_EQ(CurrentScript(), core::Script::Simplified);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统设置"));
  }
  EXPECT_EQ(other.windowTitle(), QStringLiteral("紫斗星盘"));
}

}  // namespace
}  // namespace ziwei::ui
