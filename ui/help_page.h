// The user guide shipped in the data folder (data/使用说明/index.html),
// opened in the system browser or, without one, in the program: from the chart windows' centre panels and
// with F1 in every window.
#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace ziwei::ui {

QString HelpPagePath();
// Opens the user guide in the system browser (`openInBrowser`, or the
// desktop's opener when empty); when no browser takes it, shows it in the
// program's own guide window (FrmGuide). A clear message when it is missing.
void OpenHelpPage(QWidget* parent, const std::function<bool(const QUrl&)>& openInBrowser = {});

}  // namespace ziwei::ui
