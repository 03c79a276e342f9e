// The whole path from the main window's 紫斗排盘: the entry window opens
// modally on the program's one chart state, 排盘 writes data.ini, closes the
// entry window and opens the chart window FrmPan on the same state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/encoding.h"
#include "ui/program_folder.h"
#include "ui/shared_chart.h"
#include "ui/ui_testing.h"
#include "app/window_openers.h"
#include "engine/text.h"
#include "tests/core/temp_folder.h"

namespace ziwei::cases {
namespace {

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
namespace fs = std::filesystem;

TEST(FormShuRuOpening, FromTheMainWindowButtonToTheChartWindow) {
  TempFolder dir;
  ui::SetProgramFolder(ui::FromFsPath(dir.path()));
  ui::testing::MessageRecorder boxes;
  QPointer<QWidget> entry;
  QString chartWindow, entryTitle;
  bool entryHiddenUnderChart = false;
  ui::testing::WhenModalShown([&](QWidget* w) {
    entry = w;
    entryTitle = w->windowTitle();
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("端到端"));
    ui::testing::WhenModalShown([&](QWidget* chart) {
      chartWindow = chart->objectName();
      entryHiddenUnderChart = entry && !entry->isVisible();
      chart->close();
    });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
  });
  QWidget parent;
  app::OpenWindowOf(app::MainButton::PaiPan, &parent);
  EXPECT_EQ(entryTitle, QStringLiteral("命例资料"));
  EXPECT_EQ(chartWindow, QStringLiteral("FrmPan"));
  EXPECT_TRUE(entryHiddenUnderChart);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(entry.isNull());  // destroyed once closed
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(ui::SharedChartState().record.Name.str(), text::PadRight("端到端", 10));
  const auto text = core::Gb18030ToUtf8(ReadBytes(dir / "data.ini"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text::Mid(*text, 0, 12), "命例" + text::PadRight("端到端", 10));
  EXPECT_EQ(text->substr(text->size() - 4), "\r\n\r\n");
}

}  // namespace
}  // namespace ziwei::cases
