// Every window as a desktop user meets it, opened as the program opens it:
// the keyboard reaches each clickable label with Tab (a calendar's month is
// one stop, its days reached by the arrow keys), screen readers see it as a
// named button, F1 opens the user guide, Esc and Ctrl+W close the window.
// Built three times: on a desktop screen (1920 × 1080 at 100 %), on a laptop
// screen (1366 × 768 at 125 %) and on a desktop screen at 200 % (960 × 540 in
// the design's units), where each window must also fit the screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <functional>

#include "app/frm_main.h"
#include "app/window_openers.h"
#include "core/ini_file.h"
#include "chart/chart_canvas.h"
#include "chart/frm_pan.h"
#include "ui/click_label.h"
#include "ui/help_page.h"
#include "ui/modal_window.h"
#include "ui/program_folder.h"
#include "ui/shared_chart.h"
#include "ui/ui_testing.h"
#include "ui/window_size.h"
#include "engine/casting.h"
#include "tests/core/temp_folder.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/url_catcher.h"
#include "tests/ui/window_grab.h"

namespace ziwei::testing {
namespace {

using app::MainButton;

struct WindowCase {
  const char* name;  // for messages and grabs
  std::function<void(QWidget* parent)> open;
};

std::vector<WindowCase> Windows() {
  auto button = [](MainButton b) { return [b](QWidget* parent) { app::OpenWindowOf(b, parent); }; };
  return {
      {"entry", button(MainButton::PaiPan)},
      {"practice", button(MainButton::YanLian)},
      {"systems", button(MainButton::XingXi)},
      {"gailun", button(MainButton::GaiLun)},
      {"patterns", button(MainButton::GeJu)},
      {"sihua", button(MainButton::SiHua)},
      {"examples", button(MainButton::MingLi)},
      {"settings", button(MainButton::SheZhi)},
      {"about", button(MainButton::BaYu)},
      {"chart",
       [](QWidget* parent) {
         EntryInput in;
         in.name = "张三";
         in.sex = Sex::Male;
         in.birth = BirthData{*ParsePair("甲子"), 1, 1, 1, false};
         in.pillarsText = "甲子年丙寅月甲子日甲子时";
         ASSERT_TRUE(CastFromEntry(ui::SharedChartState(), in).ok());
         chart::OpenChartWindow(parent, ui::SharedChartState());
       }},
  };
}

class DesktopWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ziwei-test-no-sound");
    App();
  }
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(home.path()));
    std::filesystem::create_directories(home / "data" / "使用说明");
    WriteBytes(home / "data" / "使用说明" / "index.html", "<html></html>");
    QDesktopServices::setUrlHandler("file", &catcher, "open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    ui::SetProgramFolder(QString());
  }

  // Opens each window over a parent and runs `check` on it while it is
  // shown; the check leaves the window open or closed, whatever is left
  // open is closed afterwards.
  void ForEachWindow(const std::function<void(const char*, QWidget*)>& check) {
    QWidget parent;
    parent.show();
    for (const WindowCase& c : Windows()) {
      bool seen = false;
      ui::testing::WhenModalShown([&](QWidget* w) {
        seen = true;
        QPointer<QWidget> window(w);
        check(c.name, w);
        if (window) window->close();
      });
      c.open(&parent);
      EXPECT_TRUE(seen) << c.name;
    }
  }

  TempFolder home;
  UrlCatcher catcher;
  ui::testing::MessageRecorder boxes;
};

// The labels of a window that act as buttons and are shown.
QList<ui::ClickLabel*> ShownClickLabels(QWidget* w) {
  QList<ui::ClickLabel*> out;
  for (ui::ClickLabel* l : w->findChildren<ui::ClickLabel*>())
    if (l->isVisibleTo(w) && l->isEnabled()) out << l;
  return out;
}

TEST_F(DesktopWindowsTest, TabReachesEveryClickableLabelAsANamedButton) {
  int labels = 0;
  ForEachWindow([&](const char* name, QWidget* w) {
    QApplication::setActiveWindow(w);
    // Tab round the window once, noting every widget that takes the focus.
    QSet<QWidget*> reached;
    QWidget* first = nullptr;
    for (int i = 0; i < 600; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : w, Qt::Key_Tab);
      focus = QApplication::focusWidget();
      if (!focus) break;
      if (focus == first) break;
      if (!first) first = focus;
      reached.insert(focus);
    }
    // The calendar's month is one Tab stop (one of its days); the arrow keys
    // reach the other days from it.
    QSet<QWidget*> days;
    for (QWidget* f : reached)
      if (f->objectName().startsWith(QStringLiteral("LBDay("))) days.insert(f);
    if (!days.isEmpty()) {
      EXPECT_EQ(days.size(), 1) << name << ": the month takes more than one Tab";
      QWidget* stop = *days.begin();
      for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        stop->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 42; ++i) {
          QTest::keyClick(QApplication::focusWidget(), key);
          reached.insert(QApplication::focusWidget());
        }
      }
    }
    for (ui::ClickLabel* l : ShownClickLabels(w)) {
      // The lunar line of a calendar day is clicked through its day number;
      // a blank day cell is no button.
      if (l->objectName().startsWith(QStringLiteral("LBDayNL")) || l->SpokenName().isEmpty()) continue;
      ++labels;
      EXPECT_TRUE(reached.contains(l)) << name << ": the keyboard never reaches " << l->objectName().toStdString();
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
      ASSERT_NE(a, nullptr) << name;
      EXPECT_EQ(a->role(), QAccessible::Button) << name << ": " << l->objectName().toStdString();
      EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name << ": " << l->objectName().toStdString();
      EXPECT_TRUE(a->actionInterface() && a->actionInterface()->actionNames().contains(
                                               QAccessibleActionInterface::pressAction()))
          << name;
    }
  });
  // The chart toolbars (5 + 2 + 2), the entry window's days, 今 and hours, the colour swatch.
  EXPECT_GE(labels, 9 + 28 + 1 + 12 + 1);
}

TEST_F(DesktopWindowsTest, F1OpensTheGuideAndEscClosesTheWindow) {
  ForEachWindow([&](const char* name, QWidget* w) {
    QApplication::setActiveWindow(w);
    const int before = static_cast<int>(catcher.urls.size());
    QTest::keyClick(w, Qt::Key_F1);
    ASSERT_EQ(catcher.urls.size(), before + 1) << name;
    EXPECT_EQ(catcher.urls.last().toLocalFile(), ui::HelpPagePath()) << name;

    QPointer<QWidget> window(w);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible()) << name << ": Esc left the window open";
  });
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
}

TEST_F(DesktopWindowsTest, CtrlWClosesTheWindow) {
  ForEachWindow([&](const char* name, QWidget* w) {
    QApplication::setActiveWindow(w);
    QPointer<QWidget> window(w);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w, Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible()) << name << ": Ctrl+W left the window open";
  });
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
  // No window was resized by hand, so none remembers a size, also where a
  // window opened smaller to fit the screen (the laptop's).
  const auto ini = home / "set.ini";
  for (const char* key : {"紫斗星盘", "命例赏析", "安星演练"})
    EXPECT_EQ(core::ReadIniValue("窗口大小", key, ini), "") << key;
}

TEST_F(DesktopWindowsTest, F1InTheMainWindowOpensTheGuide) {
  app::FrmMain::Hooks hooks;
  hooks.sound.playOnce = [](const QString&) {};
  hooks.sound.stop = [] {};
  app::FrmMain main(hooks);
  main.show();
  QApplication::setActiveWindow(&main);
  QTest::keyClick(&main, Qt::Key_F1);
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0].toLocalFile(), ui::HelpPagePath());
  EXPECT_LE(main.width(), ui::ClientRoom(&main).width());
  EXPECT_LE(main.height(), ui::ClientRoom(&main).height());
  SaveGrab(main, (std::string("screen-") + std::to_string(QGuiApplication::primaryScreen()->availableGeometry().width()) +
                  "-main").c_str());
}

TEST_F(DesktopWindowsTest, EveryWindowFitsItsScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ForEachWindow([&](const char* name, QWidget* w) {
    QApplication::processEvents();  // the scroll bars settle once the window is up
    const QSize room = ui::ClientRoom(w);
    EXPECT_LE(w->width(), room.width()) << name;
    EXPECT_LE(w->height(), room.height()) << name;
    auto* frame = qobject_cast<ui::ModalWindow*>(w);
    ASSERT_NE(frame, nullptr) << name;
    if (frame->Resizable()) {
      // Resizable down to a size that leaves room for a panel (48) and a
      // title bar (40) on the smallest screen it is made for.
      EXPECT_LE(w->minimumHeight() + 88, 614) << name;
      EXPECT_LE(w->minimumWidth() + 16, 1093) << name;
      auto* canvas = w->findChild<chart::ChartCanvas*>();
      ASSERT_NE(canvas, nullptr) << name;
      EXPECT_TRUE(w->rect().contains(canvas->geometry())) << name;
    } else if (frame->DesignSize().width() <= room.width() && frame->DesignSize().height() <= room.height()) {
      EXPECT_EQ(w->size(), frame->DesignSize()) << name << " keeps its design size";
      EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("ScreenFitArea")), nullptr) << name;
    } else {
      auto* area = w->findChild<QScrollArea*>(QStringLiteral("ScreenFitArea"));
      ASSERT_NE(area, nullptr) << name << " scrolls";
      // Only the scroll bars it needs: across only when the screen is too
      // narrow for the design and a vertical scroll bar.
      const QSize design = frame->DesignSize();
      EXPECT_EQ(area->verticalScrollBar()->isVisible(), design.height() > w->height()) << name;
      EXPECT_EQ(area->horizontalScrollBar()->isVisible(),
                design.width() + area->verticalScrollBar()->width() > w->width())
          << name << " " << area->viewport()->width() << " of " << design.width();
    }
    SaveGrab(*w, (std::string("screen-") + std::to_string(screen.width()) + "-" + name).c_str());
  });
}

}  // namespace
}  // namespace ziwei::testing

