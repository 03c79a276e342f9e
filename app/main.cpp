// ziwei: the desktop program. Resolves the program folder (set.ini, data.ini,
// data/), maps the design's fonts to installed ones and opens the main
// window; closing the main window ends the program.
//
//   ziwei [--home DIR] [--startup-report]
//   ziwei -h | --help | -v | --version
//
// --startup-report prints the time from start to the main window's first
// paint and the memory then in use, and quits (for measuring start-up); a
// program folder that cannot be made is then reported on the terminal
// (exit status 1) instead of in a message box.
// --help and --version answer on the terminal before anything touches the
// window system, so they work without a display.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/frm_main.h"
#include "core/script.h"
#include "core/settings.h"
#include "ui/fonts.h"
#include "ui/help_page.h"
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

// Qt's warnings about what the program deals with itself are no news for a
// user: the runtime folder Qt then takes, and a sound server that is not
// there (the program plays no sound then). Every other message passes.
QtMessageHandler previousHandler = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message.contains(QLatin1String("XDG_RUNTIME_DIR not set")) ||
                               message.startsWith(QLatin1String("PulseAudioService:"))))
    return;
  if (previousHandler)
    previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The program's own options. Qt's own options are left to Qt (-platform,
// -style …); any other is refused.
struct Options {
  bool help = false;
  bool version = false;
  bool startupReport = false;
  QString refusal;  // why the command line cannot be used; empty when it can
};

// The options QApplication takes for itself.
bool IsQtOption(const QString& name) {
  static const QStringList kQtOptions = {
      QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
      QStringLiteral("plugin"),     QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
      QStringLiteral("qwindowtitle"), QStringLiteral("reverse"),          QStringLiteral("session"),
      QStringLiteral("style"),      QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
      QStringLiteral("display"),    QStringLiteral("geometry"),           QStringLiteral("name"),
      QStringLiteral("title"),      QStringLiteral("visual"),             QStringLiteral("font"),
      QStringLiteral("fn"),         QStringLiteral("bg"),                 QStringLiteral("background"),
      QStringLiteral("fg"),         QStringLiteral("foreground"),         QStringLiteral("btn"),
      QStringLiteral("button"),     QStringLiteral("im"),                 QStringLiteral("inputstyle"),
      QStringLiteral("ncols"),      QStringLiteral("cmap"),               QStringLiteral("nograb"),
      QStringLiteral("dograb"),     QStringLiteral("sync"),               QStringLiteral("qmljsdebugger"),
      QStringLiteral("testability"), QStringLiteral("graphicssystem")};
  return kQtOptions.contains(name.section(QLatin1Char('='), 0, 0));
}

Options ReadOptions(int argc, char* argv[]) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
  const QCommandLineOption home(QStringLiteral("home"), {}, QStringLiteral("DIR"));
  const QCommandLineOption report(QStringLiteral("startup-report"), {});
  parser.addOptions({help, version, home, report});
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const bool parsed = parser.parse(args);
  Options o{parser.isSet(help), parser.isSet(version), parser.isSet(report), {}};
  for (const QString& name : parser.unknownOptionNames()) {
    if (!IsQtOption(name)) {
      o.refusal = QStringLiteral("未知选项：--%1").arg(name);
      return o;
    }
  }
  if (!parsed && parser.unknownOptionNames().isEmpty()) {
    // The one way left to fail: an option's value missing at the end.
    o.refusal = QStringLiteral("选项 --home 缺少取值（应为程序文件夹）！");
  } else if (parser.isSet(home) && parser.value(home).isEmpty()) {
    o.refusal = QStringLiteral("选项 --home 的取值为空（应为程序文件夹）！");
  }
  return o;
}

const char kHelpText[] =
    "用法：ziwei [选项]\n"
    "玄枢之紫微斗数长明版：紫微斗数排盘与万年历。\n"
    "\n"
    "选项：\n"
    "  --home 文件夹       程序文件夹（放 set.ini、data.ini 和 data/）。不给时依次用\n"
    "                      环境变量 ZIWEI_HOME、可写且带 data/ 的程序所在文件夹、\n"
    "                      每个用户自己的文件夹（$XDG_DATA_HOME/ziwei，\n"
    "                      通常是 ~/.local/share/ziwei）\n"
    "  --startup-report    打印从启动到主窗口第一次画出的时间和内存用量，然后退出\n"
    "  -h, --help          显示这段说明\n"
    "  -v, --version       显示版本号\n"
    "\n"
    "命令行排盘、出图、查万年历和反查生日请用 ziwei-cli（ziwei-cli help）。\n";

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  const Options options = ReadOptions(argc, argv);
  if (!options.refusal.isEmpty() && !options.help) {
    std::fprintf(stderr, "%s\n用 ziwei --help 查看用法\n", options.refusal.toLocal8Bit().constData());
    return 2;
  }
  if (options.help) {
    // In the script of the program folder's set.ini (界面文字), which is only
    // read: nothing is made, and no window system is needed.
    const QCoreApplication reader(argc, argv);
    const QString settings = QDir(ziwei::ui::FindProgramFolder(QCoreApplication::arguments())).filePath(QStringLiteral("set.ini"));
    const ziwei::core::Script script = ziwei::core::ReadScript(ziwei::ui::ToFsPath(settings));
    std::fputs(ziwei::core::ToScript(kHelpText, script).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("ziwei %s\n", ZIWEI_VERSION);
    return 0;
  }
  previousHandler = qInstallMessageHandler(QuietMessages);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ziwei"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZIWEI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("ziwei"));
  QApplication::setWindowIcon(ziwei::assets::PictureIcon(QStringLiteral("ziwei")));
  ziwei::ui::InstallFontSubstitutions();
  // The user guide goes to a browser only when one is there to show it.
  ziwei::ui::ConfirmBrowserOpening();

  const ziwei::ui::ProgramFolderStatus folder = ziwei::ui::InitProgramFolder(QCoreApplication::arguments());
  if (!folder.error.isEmpty()) {
    if (options.startupReport) {
      std::fprintf(stderr, "%s\n", folder.error.toLocal8Bit().constData());
      return 1;
    }
    ziwei::ui::ShowError(folder.error);
  }
  // Leftovers of saves a crash interrupted, unless another copy is saving.
  ziwei::ui::RemoveStaleSaveFiles();

  ziwei::app::FrmMain main;
  main.show();

  if (options.startupReport) {
    // Reported once the window has been painted for the first time.
    auto* firstPaint = new FirstPaintReport(clock, &main);
    main.installEventFilter(firstPaint);
  }
  return app.exec();
}
