#include "ui/guide_window.h"

#include <QDir>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

#include "ui/twips.h"

namespace ziwei::ui {

FrmGuide::FrmGuide(QWidget* parent, const QString& path) : ModalWindow(parent, 11250, 9510) {
  setObjectName(QStringLiteral("FrmGuide"));
  setWindowTitle(QStringLiteral("使用说明"));
  note_ = new QLabel(NoBrowserNote(path), this);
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
  browser_->setSource(QUrl::fromLocalFile(path));
}

QString FrmGuide::NoBrowserNote(const QString& path) {
  return QStringLiteral("没有找到能打开使用说明的浏览器，下面是程序内的显示（图文从简）。"
                        "装好浏览器后，可用它打开这个文件：%1")
      .arg(QDir::toNativeSeparators(path));
}

void OpenGuideWindow(const QString& path, QWidget* parent) { OpenModal<FrmGuide>(parent, path); }

}  // namespace ziwei::ui
