#include "ui/guide_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

#include "ui/help_page.h"
#include "ui/script.h"
#include "ui/twips.h"

namespace ziwei::ui {

FrmGuide::FrmGuide(QWidget* parent, const QString& path) : ModalWindow(parent, 11250, 9510) {
  setObjectName(QStringLiteral("FrmGuide"));
  setWindowTitle(QStringLiteral("使用说明"));
  // A selectable label paints its own text: shown here in the current
  // script, the file's path as it is.
  const QString native = QDir::toNativeSeparators(path);
  QString note = NoBrowserNote(path);
  note.replace(native, AsIs(native));
  note_ = new QLabel(Shown(note), this);
  note_->setObjectName(QStringLiteral("Label1"));
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setGeometry(TwipsRect(240, 120, 10770, 600));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("Text1"));
  browser_->setGeometry(TwipsRect(240, 840, 10770, 8535));
  // Links inside the guide move within it; links to the web go to a browser
  // if there is one.
  browser_->setOpenExternalLinks(true);
  const core::Script script = CurrentScript();
  QFile file(path);
  if (core::IsTraditional(script) && file.open(QIODevice::ReadOnly)) {
    // The page converted; its pictures from the guide's own folder.
    const QString folder = QFileInfo(path).absolutePath();
    browser_->setSearchPaths({folder});
    browser_->setHtml(HelpPageInScript(QString::fromUtf8(file.readAll()), script, QUrl::fromLocalFile(folder)));
  } else {
    browser_->setSource(QUrl::fromLocalFile(path));
  }
}

QString FrmGuide::NoBrowserNote(const QString& path) {
  return QStringLiteral("没有找到能打开使用说明的浏览器，下面是程序内的显示（图文从简）。"
                        "装好浏览器后，可用它打开这个文件：%1")
      .arg(QDir::toNativeSeparators(path));
}

void OpenGuideWindow(const QString& path, QWidget* parent) { OpenModal<FrmGuide>(parent, path); }

}  // namespace ziwei::ui
