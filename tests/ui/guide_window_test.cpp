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

#include "ui/guide_window.h"
#include "tests/ui/window_grab.h"

namespace ziwei::ui {
namespace {

QString ShippedGuide() {
  const std::filesystem::path p = std::filesystem::path(ZIWEI_SOURCE_DIR) / "data" / u8"使用说明" / "index.html";
  return QString::fromStdU16String(p.u16string());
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
