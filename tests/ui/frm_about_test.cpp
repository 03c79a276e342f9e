// The about window: its animation, the looped music chosen at random at
// activation, and silence once it closes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ui/about/frm_about.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/sound_log.h"
#include "tests/ui/window_grab.h"

using ziwei::app::AboutRecordingFor;
using ziwei::app::FrmAbout;

namespace {

using ziwei::testing::SoundLog;

class AboutWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ziwei::testing::App(); }
  FrmAbout::Hooks Hooks(int r) {
    FrmAbout::Hooks h;
    h.sound = sound.Hooks();
    h.random = [r] { return r; };
    return h;
  }
  SoundLog sound;
};

}  // namespace

TEST(AboutRecording, ThePieceFollowsRMod3) {
  const struct {
    int r;
    const char* piece;
  } cases[] = {{1, "639"}, {2, "644"}, {3, "636"}, {150, "636"}, {299, "644"}, {300, "636"}};
  for (const auto& c : cases) EXPECT_EQ(AboutRecordingFor(c.r), QString(c.piece)) << "r = " << c.r;
}

TEST_F(AboutWindowTest, StartsAnimatedAndPlaysItsPieceLoopedWhenActivated) {
  FrmAbout w(nullptr, Hooks(2));
  auto* twinkle = w.findChild<QTimer*>("Timer1");
  auto* roll = w.findChild<QTimer*>("Timer2");
  ASSERT_TRUE(twinkle && roll);
  EXPECT_TRUE(twinkle->isActive());
  EXPECT_TRUE(roll->isActive());
  EXPECT_TRUE(sound.calls.empty()) << "nothing plays before the window is active";

  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_FALSE(sound.calls.empty());
  EXPECT_EQ(sound.calls.back(), "looped 644");

  // The picture moves: the credits roll and the stars twinkle.
  const QImage before = w.grab().toImage();
  QTest::qWait(400);
  EXPECT_NE(w.grab().toImage(), before);
  ziwei::testing::SaveGrab(w, "frm_about");
}

TEST_F(AboutWindowTest, EveryWayOfClosingStopsTheMusicAndTheTimers) {
  const std::vector<std::pair<const char*, std::function<void(FrmAbout&)>>> ways = {
      {"close box", [](FrmAbout& w) { w.close(); }},
      {"Esc", [](FrmAbout& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"关 闭", [](FrmAbout& w) { QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton); }},
  };
  for (const auto& [what, closeIt] : ways) {
    sound.calls.clear();
    FrmAbout w(nullptr, Hooks(3));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << what;
    closeIt(w);
    EXPECT_FALSE(w.isVisible()) << what;
    ASSERT_FALSE(sound.calls.empty()) << what;
    EXPECT_EQ(sound.calls.front(), "looped 636") << what;
    EXPECT_EQ(sound.calls.back(), "stop") << what;
    EXPECT_FALSE(w.findChild<QTimer*>("Timer1")->isActive()) << what;
    EXPECT_FALSE(w.findChild<QTimer*>("Timer2")->isActive()) << what;
  }
}
