// The main window: its design, the 230 ms animation, the buttons' wiring,
// the music at load, stopping it on deactivation, and ending on close.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <vector>

#include "app/frm_main.h"
#include "core/settings.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "tests/core/temp_folder.h"
#include "ui/twips.h"
#include "ui/ui_testing.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/sound_log.h"
#include "tests/ui/window_grab.h"

using ziwei::app::FrmMain;
using ziwei::app::MainButton;

namespace {

using ziwei::testing::SoundLog;

struct ButtonCase {
  const char* name;
  MainButton button;
  const char* caption;
  int left, top;  // twips
};

const ButtonCase kButtons[] = {
    {"Command1", MainButton::PaiPan, "紫斗排盘", 4680, 240},
    {"Command10", MainButton::YanLian, "安星演练", 3720, 1200},
    {"Command2", MainButton::XingXi, "六十星系", 5640, 1200},
    {"Command9", MainButton::GaiLun, "斗数概论", 2760, 2160},
    {"Command3", MainButton::GeJu, "格局吉凶", 6600, 2160},
    {"Command8", MainButton::SiHua, "四化飞星", 7560, 3120},
    {"Command11", MainButton::MingLi, "命例赏析", 2760, 4080},
    {"Command4", MainButton::SheZhi, "设置说明", 5640, 5040},
    {"Command5", MainButton::BaYu, "跋语自侃", 4680, 6000},
};

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ziwei-test-no-sound");
    ziwei::testing::App();
  }
  FrmMain::Hooks RecordingHooks() {
    FrmMain::Hooks hooks;
    hooks.sound = sound.Hooks();
    hooks.open = [this](MainButton b, QWidget*) { opened.push_back(b); };
    return hooks;
  }
  template <class T>
  static T* Find(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
  }

  SoundLog sound;
  std::vector<MainButton> opened;
};

}  // namespace

TEST_F(MainWindowTest, CaptionFrameAndTheNineButtonsOfTheDesign) {
  FrmMain w(RecordingHooks());
  EXPECT_EQ(w.windowTitle(), QString("玄枢之紫微斗数长明版"));
  EXPECT_EQ(w.size(), ziwei::ui::TwipsSize(10350, 8205));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

  const QRect client = w.rect();
  for (const ButtonCase& c : kButtons) {
    auto* b = Find<QToolButton>(&w, c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b, w.button(c.button)) << c.name;
    EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(b->geometry(), QRect(ziwei::ui::TwipsPoint(c.left, c.top), ziwei::ui::TwipsSize(975, 975))) << c.name;
    EXPECT_FALSE(b->icon().isNull()) << c.name << " has its picture";
  }
  // The couplet and the credits, whole inside the window.
  const std::map<const char*, const char*> couplet = {{"Label3(1)", "星斗入化神亦化"},
                                                      {"Label3(0)", "万事皆空善不空"}};
  for (const auto& [name, text] : couplet) {
    auto* l = Find<QLabel>(&w, name);
    ASSERT_NE(l, nullptr) << name;
    EXPECT_EQ(l->text(), QString::fromUtf8(text));
    EXPECT_TRUE(client.contains(l->geometry())) << name;
  }
  auto* credits = Find<QLabel>(&w, "Label2");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->text().isEmpty());
  EXPECT_TRUE(client.contains(credits->geometry()));
  EXPECT_LE(credits->fontMetrics().horizontalAdvance(credits->text()), credits->width())
      << "the credits line is not cut";
}

TEST_F(MainWindowTest, MusicOnceAtLoad) {
  FrmMain w(RecordingHooks());
  EXPECT_EQ(sound.calls, std::vector<QString>{"once guqu"});
}

TEST_F(MainWindowTest, FourTicksShowIconFrames2468AndAlternateTheCentrePicture) {
  FrmMain w(RecordingHooks());
  auto* timer = Find<QTimer>(&w, "Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 230);
  EXPECT_TRUE(timer->isActive());

  auto* image6 = Find<QLabel>(&w, "Image6");
  auto* image3 = Find<QLabel>(&w, "Image3");
  auto* image4 = Find<QLabel>(&w, "Image4");
  ASSERT_TRUE(image6 && image3 && image4);
  EXPECT_FALSE(image3->isVisible() || image4->isVisible());
  ASSERT_NE(image3->pixmap().cacheKey(), image4->pixmap().cacheKey());
  EXPECT_EQ(image6->pixmap().cacheKey(), image3->pixmap().cacheKey());
  EXPECT_EQ(w.iconFrame(), 0);

  const int frames[] = {2, 4, 6, 8, 2};
  for (int tick = 0; tick < 5; ++tick) {
    w.Timer1_Timer();
    EXPECT_EQ(w.iconFrame(), frames[tick]) << "tick " << tick + 1;
    EXPECT_EQ(w.windowIcon().cacheKey(), w.IconFrame(frames[tick]).cacheKey()) << "tick " << tick + 1;
    const QLabel* expected = tick % 2 == 0 ? image4 : image3;
    EXPECT_EQ(image6->pixmap().cacheKey(), expected->pixmap().cacheKey()) << "tick " << tick + 1;
  }
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(w.IconFrame(n).isNull()) << "frame " << n;
}

TEST_F(MainWindowTest, TheTimerRunsByItself) {
  FrmMain w(RecordingHooks());
  w.show();
  const qint64 before = w.windowIcon().cacheKey();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.iconFrame() >= 4; }, 3000));
  EXPECT_NE(w.windowIcon().cacheKey(), before);
}

TEST_F(MainWindowTest, EachButtonOpensItsWindow) {
  FrmMain w(RecordingHooks());
  w.show();
  for (const ButtonCase& c : kButtons) {
    opened.clear();
    QTest::mouseClick(w.button(c.button), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u) << c.name;
    EXPECT_EQ(opened[0], c.button) << c.name;
  }
}

// The keyboard: Tab reaches a picture button, Enter and Space press it; Ctrl+Q
// ends the program.
TEST_F(MainWindowTest, EnterPressesThePictureButtonAndCtrlQEndsTheProgram) {
  auto* w = new FrmMain(RecordingHooks());
  w->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<FrmMain> window(w);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QApplication::setActiveWindow(w);
  for (const ButtonCase& c : {kButtons[0], kButtons[7]}) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      opened.clear();
      w->button(c.button)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w->button(c.button), key);
      QTRY_COMPARE(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.button) << c.name;
    }
  }
  opened.clear();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::keyClick(w, Qt::Key_Return);  // no button has the focus: nothing opens
  QTest::qWait(50);
  EXPECT_TRUE(opened.empty());
  bool timedOut = false;
  QTimer::singleShot(0, [&] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); });
  QTimer::singleShot(5000, [&] {
    timedOut = true;
    QCoreApplication::exit(2);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut) << "Ctrl+Q must end the program";
  QApplication::processEvents();
  EXPECT_TRUE(window.isNull());
}

// The real table: every button opens a modal window over the main window,
// made for this opening and destroyed when it closes.
TEST_F(MainWindowTest, EveryOpenerShowsAModalWindowThatIsDestroyedOnClose) {
  ziwei::ui::testing::MessageRecorder boxes;  // no real box from any window
  FrmMain w(RecordingHooks());
  w.show();
  for (const ButtonCase& c : kButtons) {
    QPointer<QWidget> seen;
    bool modal = false;
    QString title;
    ziwei::ui::testing::WhenModalShown([&](QWidget* window) {
      seen = window;
      modal = window->isModal() && QApplication::activeModalWidget() == window;
      title = window->windowTitle();
      window->close();
    });
    ziwei::app::OpenWindowOf(c.button, &w);
    ASSERT_FALSE(title.isNull()) << c.name << ": no modal window was shown";
    EXPECT_TRUE(modal) << c.name;
    EXPECT_FALSE(title.isEmpty()) << c.name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << c.name << ": the window outlived its closing";
  }
}

TEST_F(MainWindowTest, SettingsAndAboutButtonsOpenTheirWindows) {
  ziwei::ui::testing::MessageRecorder boxes;
  QWidget parent;
  QString name;
  auto capture = [&](QWidget* window) {
    name = window->objectName();
    ziwei::testing::SaveGrab(*window, name.toLatin1().constData());
    window->close();
  };
  ziwei::ui::testing::WhenModalShown(capture);
  ziwei::app::OpenWindowOf(MainButton::SheZhi, &parent);
  EXPECT_EQ(name, "FrmSet");
  ziwei::ui::testing::WhenModalShown(capture);
  ziwei::app::OpenWindowOf(MainButton::BaYu, &parent);
  EXPECT_EQ(name, "FrmAbout");
}

TEST_F(MainWindowTest, OpeningAWindowStopsTheMusicForGood) {
  FrmMain::Hooks hooks = RecordingHooks();
  hooks.open = ziwei::app::OpenWindowOf;  // the real windows
  FrmMain w(hooks);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(sound.Count("stop"), 0);

  int stopsWhileOpen = -1;
  ziwei::ui::testing::WhenModalShown([&](QWidget* window) {
    (void)QTest::qWaitFor([&] { return sound.Count("stop") > 0; }, 1000);
    stopsWhileOpen = sound.Count("stop");
    window->close();
  });
  QTest::mouseClick(w.button(MainButton::PaiPan), Qt::LeftButton);
  EXPECT_GE(stopsWhileOpen, 1) << "the main window lost the focus: the music stops";
  QApplication::processEvents();
  EXPECT_EQ(sound.Count("once guqu"), 1) << "the music is not started again";
}

TEST_F(MainWindowTest, ClosingStopsTimerAndMusicAndEndsTheProgram) {
  auto* w = new FrmMain(RecordingHooks());
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  QPointer<QTimer> timer = Find<QTimer>(w, "Timer1");
  bool timerStopped = false;
  int stops = 0;
  QTimer::singleShot(0, [&] {
    w->close();
    timerStopped = timer && !timer->isActive();
    stops = sound.Count("stop");
  });
  bool timedOut = false;
  QTimer::singleShot(5000, [&] {
    timedOut = true;
    QCoreApplication::exit(2);
  });
  const int code = QApplication::exec();  // returns once the program is told to end
  EXPECT_FALSE(timedOut) << "closing the main window must end the program";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(timerStopped);
  EXPECT_GE(stops, 1);
}

TEST_F(MainWindowTest, GrabForTheEye) {
  FrmMain w(RecordingHooks());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ziwei::testing::SaveGrab(w, "frm_main");
  w.Timer1_Timer();
  ziwei::testing::SaveGrab(w, "frm_main_tick");
}

// 界面文字 changed in the settings window: the main window shows the new
// script as soon as that window closes, its caption and its fonts too.
TEST_F(MainWindowTest, FollowsTheScriptSettingWithoutARestart) {
  ziwei::testing::TempFolder home;
  ziwei::ui::SetProgramFolder(ziwei::ui::FromFsPath(home.path()));
  ziwei::core::Script chosen = ziwei::core::Script::Taiwan;
  FrmMain::Hooks hooks = RecordingHooks();
  hooks.open = [&](MainButton, QWidget*) { ASSERT_TRUE(ziwei::core::WriteScript(chosen, home / "set.ini")); };
  FrmMain w(hooks);
  w.show();
  QToolButton* settings = w.button(MainButton::SheZhi);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("玄枢之紫微斗数长明版"));
  EXPECT_EQ(QFontInfo(settings->font()).family(), QStringLiteral("Noto Serif CJK SC"));

  QTest::mouseClick(settings, Qt::LeftButton);
  EXPECT_EQ(ziwei::ui::CurrentScript(), ziwei::core::Script::Taiwan);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("玄樞之紫微斗數長明版"));
  EXPECT_EQ(QFontInfo(settings->font()).family(), QStringLiteral("Noto Serif CJK TC"));
  EXPECT_EQ(settings->text(), QStringLiteral("设置说明"));  // painted 設置說明; the button keeps its text
  ziwei::testing::SaveGrab(w, "frm_main_taiwan");

  chosen = ziwei::core::Script::Simplified;
  QTest::mouseClick(settings, Qt::LeftButton);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("玄枢之紫微斗数长明版"));
  EXPECT_EQ(QFontInfo(settings->font()).family(), QStringLiteral("Noto Serif CJK SC"));
  ziwei::ui::SetProgramFolder(QString());
}
