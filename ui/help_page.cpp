#include "ui/help_page.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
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

namespace {

// The guide's pictures in the script's own copies, where the guide's folder
// has them: <img src="x.png"> becomes <img src="tw/x.png"> when tw/x.png
// exists; pictures without a copy stay the Simplified ones.
QString PicturesInScript(QString page, core::Script script, const QUrl& folder) {
  if (!folder.isLocalFile()) return page;
  const QString sub = script == core::Script::HongKong ? QStringLiteral("hk") : QStringLiteral("tw");
  const QDir copies(QDir(folder.toLocalFile()).filePath(sub));
  if (!copies.exists()) return page;
  // Only plain names in the guide's own folder: no path, scheme or query.
  static const QRegularExpression picture(QStringLiteral("(<img\\b[^>]*?\\bsrc=\")([^\"/\\\\:?#]+)\""));
  QString out;
  qsizetype from = 0;
  for (auto it = picture.globalMatch(page); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(2);
    if (!QFileInfo(copies.filePath(name)).isFile()) continue;
    out += QStringView(page).mid(from, m.capturedStart(2) - from);
    out += sub + QLatin1Char('/') + name;
    from = m.capturedEnd(2);
  }
  if (from == 0) return page;
  out += QStringView(page).mid(from);
  return out;
}

}  // namespace

QString HelpPageInScript(const QString& html, core::Script script, const QUrl& folder) {
  if (!core::IsTraditional(script)) return html;
  const bool hk = script == core::Script::HongKong;
  QString page = PicturesInScript(QString::fromStdString(core::ToScript(html.toStdString(), script)), script, folder);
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

namespace {

// Opens "file" pages with an opener program and watches its exit status.
class ConfirmingOpener : public QObject {
  Q_OBJECT

 public:
  ConfirmingOpener(QString program, QObject* parent) : QObject(parent), program_(std::move(program)) {}
  ~ConfirmingOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

 public slots:
  void open(const QUrl& url) {
    auto* process = new QProcess(this);
    const QPointer<QWidget> window(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                     : QApplication::activeWindow());
    // The guide in the program's window, once, if the opener did not show it.
    auto fallBack = [process, window, url] {
      if (process->property("answered").toBool()) return;
      process->setProperty("answered", true);
      process->deleteLater();
      if (IsGuidePage(url)) OpenGuideWindow(HelpPagePath(), window);
      else ShowError(QStringLiteral("无法打开：\n%1").arg(AsIs(QDir::toNativeSeparators(url.toLocalFile()))), window);
    };
    connect(process, &QProcess::errorOccurred, this, [fallBack](QProcess::ProcessError e) {
      if (e == QProcess::FailedToStart) fallBack();
    });
    connect(process, &QProcess::finished, this, [process, fallBack](int code, QProcess::ExitStatus status) {
      if (code != 0 || status != QProcess::NormalExit) {
        fallBack();
        return;
      }
      process->setProperty("answered", true);
      process->deleteLater();
    });
    // The opener's own messages are not the user's concern.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program_, {url.toString(QUrl::FullyEncoded)});
  }

 private:
  static bool IsGuidePage(const QUrl& url) {
    const QString file = url.toLocalFile();
    return file == HelpPagePath() || file == ConvertedHelpPagePath(core::Script::Taiwan) ||
           file == ConvertedHelpPagePath(core::Script::HongKong);
  }

  QString program_;
};

}  // namespace

void ConfirmBrowserOpening(const QString& opener) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  static QPointer<ConfirmingOpener> handler;
  const QString program = opener.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : opener;
  // Without xdg-open Qt's own opening fails at once and says so.
  if (program.isEmpty()) return;
  delete handler;
  handler = new ConfirmingOpener(program, QCoreApplication::instance());
  QDesktopServices::setUrlHandler(QStringLiteral("file"), handler, "open");
#else
  (void)opener;
#endif
}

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

#include "help_page.moc"
