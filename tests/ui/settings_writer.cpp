// A second copy of the program, for the tests: writes set.ini the ways the
// program does, one write after another.
//
//   settings_writer FOLDER sizes PREFIX COUNT
//     remembers the window sizes PREFIX0, PREFIX1, … (as a window closing
//     does), after turning 飞化箭头 on (as the chart menu does);
//   settings_writer FOLDER form - COUNT
//     opens 系统设置 COUNT times, each time switching 天马设定 and pressing 确 定.
//
// FOLDER is the program folder. Exits 0 when every write succeeded, 1 when a
// message box (an error) was asked for.
#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <string>

#include "core/chart_view_settings.h"
#include "core/settings.h"
#include "ui/frm_set.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/settings_file.h"
#include "ui/window_size.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: settings_writer FOLDER sizes|form PREFIX COUNT\n");
    return 2;
  }
  using namespace ziwei;
  ui::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
  bool failed = false;
  const ui::ScopedMessageHandler boxes([&](const ui::MessageRequest& r) {
    std::fprintf(stderr, "%s\n", r.text.toStdString().c_str());
    failed = true;
    return ui::MessageAnswer::Ok;
  });
  const std::string mode = argv[2], prefix = argv[3];
  const int count = std::stoi(argv[4]);
  if (mode == "sizes") {
    const core::IniEntry on{core::kKeyFlyingArrows, core::kShownValue};
    ui::WriteSettingsValues(core::kSettingsSection, std::span<const core::IniEntry>(&on, 1), nullptr);
    for (int i = 0; i < count && !failed; ++i)
      ui::WriteWindowSize(QString::fromStdString(prefix + std::to_string(i)), QSize(100 + i, 200), nullptr);
  } else {
    for (int i = 0; i < count && !failed; ++i) {
      ui::FrmSet w;
      w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(i % 2);
      w.SetIni();
    }
  }
  return failed ? 1 : 0;
}
