// The user guide shipped in the data folder (data/使用说明/index.html),
// opened in the system browser: from the chart windows' centre panels and
// with F1 in every window.
#pragma once

#include <QString>

class QWidget;

namespace ziwei::ui {

QString HelpPagePath();
// Opens the user guide in the system browser; a clear message when it is missing.
void OpenHelpPage(QWidget* parent);

}  // namespace ziwei::ui
