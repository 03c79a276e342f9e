// FrmGuide: the user guide shown inside the program when no browser opens it.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include <QDesktopServices>
#include <QFile>

#include "ui/guide_window.h"
#include "ui/help_page.h"
#include "ui/program_folder.h"
#include "core/settings.h"
#include "ui/script.h"
#include "ui/ui_testing.h"
#include "tests/core/temp_folder.h"
#include "tests/ui/window_grab.h"

namespace ziwei::ui {
namespace {

QString ShippedGuide() {
  const std::filesystem::path p = std::filesystem::path(ZIWEI_SOURCE_DIR) / "data" / u8"使用说明" / "index.html";
  return QString::fromStdU16String(p.u16string());
}

#ifndef _WIN32
// The desktop's opener says whether it showed the guide: xdg-open exits 3
// when no browser takes the page; then (and when the opener cannot be run)
// the program shows the guide in its own window.
TEST(HelpPage, TheGuideWindowOpensWhenTheOpenerFails) {
  ziwei::testing::TempFolder dir;
  SetProgramFolder(QString::fromStdU16String(dir.path().u16string()));
  const auto guide = dir.path() / "data" / u8"使用说明";
  std::filesystem::create_directories(guide);
  { std::ofstream(guide / "index.html") << "<html><head></head><body>使用说明</body></html>"; }
  auto opener = [&](const char* name, int status) {
    const auto path = dir.path() / name;
    std::ofstream(path) << "#!/bin/sh\nexit " << status << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return QString::fromStdString(path.string());
  };
  const struct {
    QString opener;
    bool guideWindow;
  } cases[] = {
      {opener("no-browser", 3), true},                       // as xdg-open without a browser
      {QStringLiteral("/nonexistent/xdg-open"), true},      // cannot be started
      {opener("browser", 0), false},                         // a browser took the page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener.toStdString());
    ConfirmBrowserOpening(c.opener);
    QString shown;
    // The watch ends before the next test shows a window of its own.
    testing::WhenModalShown(
        [&](QWidget* w) {
          shown = w->objectName();
          w->close();
        },
        c.guideWindow ? 5000 : 1000);
    OpenHelpPage(nullptr);
    if (c.guideWindow) {
      QTRY_COMPARE_WITH_TIMEOUT(shown, QStringLiteral("FrmGuide"), 5000);
    } else {
      QTest::qWait(1500);
      EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    }
  }
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  SetProgramFolder(QString());
}
#endif

// The table of contents' caption 目录 is a line of its own, not the end of
// the introduction.
TEST(GuideWindow, TheContentsCaptionStandsOnItsOwnLine) {
  FrmGuide w(nullptr, ShippedGuide());
  auto* browser = w.findChild<QTextBrowser*>(QStringLiteral("Text1"));
  ASSERT_NE(browser, nullptr);
  bool alone = false;
  for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
    EXPECT_FALSE(b.text().contains(QStringLiteral("随时打开。目录"))) << b.text().toStdString();
    alone = alone || b.text().trimmed() == QStringLiteral("目录");
  }
  EXPECT_TRUE(alone);
}

// In a Traditional script the window shows the script's own chart pictures
// (tw/, hk/ beside the guide), drawn from there; pictures without a copy stay
// the Simplified ones.
TEST(GuideWindow, TraditionalGuideDrawsTheScriptsOwnPictures) {
  // The windows follow 界面文字 in set.ini of the program folder.
  ziwei::testing::TempFolder home;
  SetProgramFolder(QString::fromStdU16String(home.path().u16string()));
  for (const auto& [script, sub] : {std::pair{core::Script::Taiwan, QStringLiteral("tw/")},
                                    std::pair{core::Script::HongKong, QStringLiteral("hk/")}}) {
    ASSERT_TRUE(core::WriteScript(script, home.path() / "set.ini"));
    FrmGuide w(nullptr, ShippedGuide());
    ASSERT_EQ(CurrentScript(), script);
    auto* browser = w.findChild<QTextBrowser*>(QStringLiteral("Text1"));
    ASSERT_NE(browser, nullptr);
    QStringList own, simplified;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (!f.isImageFormat()) continue;
        const QString name = f.toImageFormat().name();
        (name.startsWith(sub) ? own : simplified) << name;
        EXPECT_TRUE(browser->document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid())
            << name.toStdString();
      }
    EXPECT_TRUE(own.contains(sub + QStringLiteral("chart-natal.png"))) << simplified.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(simplified.contains(QStringLiteral("win-main.png"))) << simplified.join(' ').toStdString();
  }
  SetScript(core::Script::Simplified);
  SetProgramFolder(QString());
}

TEST(GuideWindow, ShowsTheShippedGuideWithItsPicturesAndNamesTheFile) {
  const QString path = ShippedGuide();
  FrmGuide w(nullptr, path);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("使用说明"));
  auto* note = w.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), FrmGuide::NoBrowserNote(path));
  EXPECT_TRUE(note->text().contains(QDir::toNativeSeparators(path)));
  const QRect need = note->fontMetrics().boundingRect(QRect(0, 0, note->width(), 1000), Qt::TextWordWrap, note->text());
  EXPECT_LE(need.height(), note->height()) << "the whole note shows";

  auto* browser = w.findChild<QTextBrowser*>(QStringLiteral("Text1"));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isReadOnly());
  EXPECT_EQ(browser->source(), QUrl::fromLocalFile(path));
  const QString text = browser->document()->toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("玄枢之紫微斗数长明版 · 使用说明"))) << text.left(40).toStdString();

  // The pictures beside the page are found and drawn.
  ziwei::testing::SaveGrab(w, "FrmGuide");
  int pictures = 0, loaded = 0;
  for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (!f.isImageFormat()) continue;
      ++pictures;
      const QVariant image = browser->document()->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
      loaded += image.isValid() ? 1 : 0;
    }
  EXPECT_GT(pictures, 5);
  EXPECT_GT(loaded, 0);

  // A link within the page moves within it.
  browser->setSource(QUrl::fromLocalFile(path).resolved(QUrl(QStringLiteral("#textwin"))));
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace ziwei::ui
