// ziwei: the desktop program. Resolves the program folder (set.ini, data.ini,
// data/), maps the design's fonts to installed ones and opens the main
// window; closing the main window ends the program.
//
//   ziwei [--home DIR] [--startup-report]
//
// --startup-report prints the time from start to the main window's first
// paint and the memory then in use, and quits (for measuring start-up).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/frm_main.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "assets/assets.h"

#ifndef ZIWEI_VERSION
#define ZIWEI_VERSION "0.1"
#endif

namespace {

// Resident memory in KiB, from the kernel's view of the process; 0 where the
// platform does not tell it this way.
long ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// Prints the start-up time and memory at the main window's first paint, then
// closes the window (and so ends the program).
class FirstPaintReport : public QObject {
 public:
  FirstPaintReport(const QElapsedTimer& clock, QWidget* window) : QObject(window), clock_(clock), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, window_, [this] {
        std::fprintf(stderr, "main window painted after %lld ms, resident memory %ld KiB\n",
                     static_cast<long long>(clock_.elapsed()), ResidentKiB());
        window_->close();
      });
    }
    return false;
  }

 private:
  const QElapsedTimer& clock_;
  QWidget* window_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ziwei"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZIWEI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("ziwei"));
  QApplication::setWindowIcon(ziwei::assets::PictureIcon(QStringLiteral("ziwei")));
  ziwei::ui::InstallFontSubstitutions();

  const ziwei::ui::ProgramFolderStatus folder = ziwei::ui::InitProgramFolder(QCoreApplication::arguments());
  if (!folder.error.isEmpty()) ziwei::ui::ShowError(folder.error);

  ziwei::app::FrmMain main;
  main.show();

  if (QCoreApplication::arguments().contains(QStringLiteral("--startup-report"))) {
    // Reported once the window has been painted for the first time.
    auto* firstPaint = new FirstPaintReport(clock, &main);
    main.installEventFilter(firstPaint);
  }
  return app.exec();
}
