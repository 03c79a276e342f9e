// The main window's buttons open the real windows: each button its own
// window class, with its caption and, for the two knowledge trees, the tree
// that shows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "app/frm_main.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "app/window_openers.h"
#include "chart/frm_eg.h"
#include "reference/frm_know.h"
#include "tests/ui/qt_app.h"
#include "tests/core/temp_folder.h"

using ziwei::app::MainButton;

namespace {

struct OpenerCase {
  const char* button;  // the button's objectName
  MainButton which;
  const char* window;   // objectName of the window it opens
  const char* caption;  // that window's caption
  std::function<void(QWidget*)> check;  // what else must hold of the window
};

void KnowTreeShown(QWidget* w, bool siHua) {
  auto* know = qobject_cast<ziwei::reference::FrmKnow*>(w);
  ASSERT_NE(know, nullptr);
  EXPECT_EQ(know->TreeSihua()->isVisible(), siHua);
  EXPECT_EQ(know->TreeGaiLun()->isVisible(), !siHua);
}

class WindowOpenersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ziwei-test-no-sound");
    ziwei::testing::App();
  }
  void SetUp() override { ziwei::ui::SetProgramFolder(ziwei::ui::FromFsPath(home.path())); }
  void TearDown() override { ziwei::ui::SetProgramFolder(QString()); }

  ziwei::testing::TempFolder home;
};

TEST_F(WindowOpenersTest, EachButtonOpensItsOwnWindow) {
  const OpenerCase cases[] = {
      {"Command8", MainButton::SiHua, "FrmKnow", "四化飞星", [](QWidget* w) { KnowTreeShown(w, true); }},
      {"Command9", MainButton::GaiLun, "FrmKnow", "斗数概论", [](QWidget* w) { KnowTreeShown(w, false); }},
      {"Command11", MainButton::MingLi, "FrmEg", "命例赏析",
       [](QWidget* w) {
         auto* eg = qobject_cast<ziwei::chart::FrmEg*>(w);
         ASSERT_NE(eg, nullptr);
         EXPECT_GT(eg->List1()->count(), 0);
         EXPECT_TRUE(eg->List1()->selectedItems().isEmpty());
       }},
      {"Command10", MainButton::YanLian, "FrmAsk", "安星演练", nullptr},
      {"Command2", MainButton::XingXi, "FrmTU", "六十星系和十二命盘", nullptr},
      {"Command3", MainButton::GeJu, "FrmGeJu", "格局研究", nullptr},
  };
  ziwei::ui::testing::MessageRecorder boxes;  // no real box from any window
  ziwei::app::FrmMain::Hooks hooks;
  hooks.sound.playOnce = [](const QString&) {};
  hooks.sound.playLooped = [](const QString&) {};
  hooks.sound.stop = [] {};
  hooks.open = ziwei::app::OpenWindowOf;  // the real table
  ziwei::app::FrmMain main(hooks);
  main.show();
  for (const OpenerCase& c : cases) {
    QString name, title;
    ziwei::ui::testing::WhenModalShown([&](QWidget* w) {
      name = w->objectName();
      title = w->windowTitle();
      if (c.check) c.check(w);
      w->close();
    });
    QTest::mouseClick(main.button(c.which), Qt::LeftButton);
    EXPECT_EQ(name, QString::fromUtf8(c.window)) << c.button;
    EXPECT_EQ(title, QString::fromUtf8(c.caption)) << c.button;
  }
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
}

}  // namespace
