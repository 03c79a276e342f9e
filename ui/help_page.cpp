#include "ui/help_page.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "ui/guide_window.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"

namespace ziwei::ui {

QString HelpPagePath() {
  return QDir(QDir(DataFolder()).filePath(QStringLiteral("使用说明"))).filePath(QStringLiteral("index.html"));
}

void OpenHelpPage(QWidget* parent, const std::function<bool(const QUrl&)>& openInBrowser) {
  const QString path = HelpPagePath();
  if (!QFileInfo(path).isFile()) {
    ShowError(QStringLiteral("找不到使用说明：\n%1\n\n请检查程序的 data 文件夹是否完整。").arg(QDir::toNativeSeparators(path)),
              parent);
    return;
  }
  const bool opened = openInBrowser ? openInBrowser(QUrl::fromLocalFile(path))
                                    : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  // No browser took it: the program shows the page itself.
  if (!opened) OpenGuideWindow(path, parent);
}

}  // namespace ziwei::ui
