// Catches the web pages and files a window asks the system to open:
//   UrlCatcher catcher;
//   QDesktopServices::setUrlHandler("file", &catcher, "open");
//   ... catcher.urls ...
//   QDesktopServices::unsetUrlHandler("file");
// List this header in the test's SOURCES, so it is run through moc.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace ziwei::testing {

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

}  // namespace ziwei::testing
