#include "ui/help_page.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "ui/guide_window.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/script.h"

namespace ziwei::ui {

QString HelpPagePath() {
  return QDir(QDir(DataFolder()).filePath(QStringLiteral("使用说明"))).filePath(QStringLiteral("index.html"));
}

QString HelpPageInScript(const QString& html, core::Script script, const QUrl& folder) {
  if (!core::IsTraditional(script)) return html;
  const bool hk = script == core::Script::HongKong;
  QString page = QString::fromStdString(core::ToScript(html.toStdString(), script));
  page.replace(QStringLiteral("lang=\"zh-CN\""), hk ? QStringLiteral("lang=\"zh-HK\"") : QStringLiteral("lang=\"zh-TW\""));
  // The same fonts in their Traditional forms.
  page.replace(QStringLiteral(" CJK SC\""), hk ? QStringLiteral(" CJK HK\"") : QStringLiteral(" CJK TC\""));
  page.replace(QStringLiteral("Han Sans SC\""), hk ? QStringLiteral("Han Sans HK\"") : QStringLiteral("Han Sans TC\""));
  page.replace(QStringLiteral("\"PingFang SC\""), hk ? QStringLiteral("\"PingFang HK\"") : QStringLiteral("\"PingFang TC\""));
  page.replace(QStringLiteral("\"Microsoft YaHei\""), QStringLiteral("\"Microsoft JhengHei\""));
  QString base = folder.toString(QUrl::FullyEncoded);
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  const qsizetype head = page.indexOf(QStringLiteral("<head>"));
  const QString element = QStringLiteral("\n<base href=\"%1\">").arg(base.toHtmlEscaped());
  if (head >= 0) {
    page.insert(head + 6, element);
  } else {
    page.prepend(element);
  }
  return page;
}

QString ConvertedHelpPagePath(core::Script script) {
  QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty()) cache = QDir::tempPath();
  return QDir(cache).filePath(
      QStringLiteral("使用说明-%1.html").arg(QString::fromLatin1(core::OptionName(script).data())));
}

namespace {

// The guide converted for a Traditional script, written where the browser
// can open it; the guide itself when that cannot be done.
QString PageToOpen(const QString& guide) {
  const core::Script script = CurrentScript();
  if (!core::IsTraditional(script)) return guide;
  QFile in(guide);
  if (!in.open(QIODevice::ReadOnly)) return guide;
  const QString page = HelpPageInScript(QString::fromUtf8(in.readAll()), script,
                                        QUrl::fromLocalFile(QFileInfo(guide).absolutePath()));
  const QString out = ConvertedHelpPagePath(script);
  QDir().mkpath(QFileInfo(out).absolutePath());
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0 || !file.commit()) return guide;
  return out;
}

}  // namespace

void OpenHelpPage(QWidget* parent, const std::function<bool(const QUrl&)>& openInBrowser) {
  const QString path = HelpPagePath();
  if (!QFileInfo(path).isFile()) {
    ShowError(QStringLiteral("找不到使用说明：\n%1\n\n请检查程序的 data 文件夹是否完整。").arg(AsIs(QDir::toNativeSeparators(path))),
              parent);
    return;
  }
  const QUrl page = QUrl::fromLocalFile(PageToOpen(path));
  const bool opened = openInBrowser ? openInBrowser(page) : QDesktopServices::openUrl(page);
  // No browser took it: the program shows the page itself.
  if (!opened) OpenGuideWindow(path, parent);
}

}  // namespace ziwei::ui
