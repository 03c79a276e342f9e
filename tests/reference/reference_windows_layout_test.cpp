// The reference windows' layout: sizes of the design, every control fully
// inside its window and no control covering another.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/program_folder.h"
#include "ui/twips.h"
#include "ui/ui_testing.h"
#include "reference/frm_geju.h"
#include "reference/frm_know.h"
#include "reference/frm_tu.h"
#include "tests/core/temp_folder.h"

namespace ziwei::reference {
namespace {

struct WindowCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
  QSize twips;
};

TEST(ReferenceWindowsLayout, EveryControlVisibleAndApart) {
  ziwei::testing::TempFolder dir;
  ui::SetProgramFolder(ui::FromFsPath(dir.path()));
  ui::testing::MessageRecorder boxes;
  const WindowCase cases[] = {
      {"FrmKnow 斗数概论", [] { return std::make_unique<FrmKnow>(nullptr, FrmKnow::Tree::GaiLun); }, {12120, 8730}},
      {"FrmKnow 四化飞星", [] { return std::make_unique<FrmKnow>(nullptr, FrmKnow::Tree::SiHua); }, {12120, 8730}},
      {"FrmTU",
       [] {
         auto w = std::make_unique<FrmTU>();
         w->show();
         // The twelve-line caption of 寅申 is the largest.
         auto* list1 = w->findChild<QListWidget*>("List1");
         QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(2)).center());
         return std::unique_ptr<QWidget>(std::move(w));
       },
       {12810, 9900}},
      {"FrmGeJu", [] { return std::make_unique<FrmGeJu>(); }, {10350, 8205}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> w = c.make();
    w->show();
    EXPECT_EQ(w->size(), ui::TwipsSize(c.twips.width(), c.twips.height()));
    // The window's own controls (not the parts inside a list or a frame).
    std::vector<QWidget*> controls;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisible() && !child->objectName().isEmpty()) controls.push_back(child);
    ASSERT_GE(controls.size(), 9u);
    for (QWidget* a : controls) {
      EXPECT_TRUE(w->rect().contains(a->geometry())) << a->objectName().toStdString();
      for (QWidget* b : controls)
        if (a < b) {
          EXPECT_FALSE(a->geometry().intersects(b->geometry()))
              << a->objectName().toStdString() << " covers " << b->objectName().toStdString();
        }
    }
  }
}

}  // namespace
}  // namespace ziwei::reference
