// 使用说明 inside the program, for a desktop where no browser opens the user
// guide: the HTML page with its pictures and in-page links in a read-only
// browser pane, under a line that names the file for opening it by hand.
#pragma once

#include <QString>

#include "ui/modal_window.h"

class QLabel;
class QTextBrowser;

namespace ziwei::ui {

class FrmGuide : public ModalWindow {
  Q_OBJECT

 public:
  // `path`: the guide's index.html.
  FrmGuide(QWidget* parent, const QString& path);

  // The line above the page: 没有找到能打开使用说明的浏览器…<path>
  static QString NoBrowserNote(const QString& path);

 private:
  QLabel* note_;
  QTextBrowser* browser_;
};

// Shows the guide at `path` in FrmGuide, modally; returns when it is closed.
void OpenGuideWindow(const QString& path, QWidget* parent = nullptr);

}  // namespace ziwei::ui
