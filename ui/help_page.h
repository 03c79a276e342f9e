// The user guide shipped in the data folder (data/使用说明/index.html),
// opened in the system browser or, without one, in the program: from the chart windows' centre panels and
// with F1 in every window.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "core/script.h"

class QWidget;

namespace ziwei::ui {

QString HelpPagePath();
// Opens the user guide in the system browser (`openInBrowser`, or the
// desktop's opener when empty); when no browser takes it, shows it in the
// program's own guide window (FrmGuide). A clear message when it is missing.
// In a Traditional script the browser gets the guide converted
// (HelpPageInScript), written to the user's cache folder, and the guide
// window shows it converted; the guide in the data folder stays as it is.
void OpenHelpPage(QWidget* parent, const std::function<bool(const QUrl&)>& openInBrowser = {});

// Makes the desktop's opener of files (xdg-open, or `opener` for a test)
// confirm that it showed the guide: the program runs it and waits for its
// answer without blocking the windows; when it cannot be started or exits
// with a failure (xdg-open exits 3 when it finds no browser), the guide opens
// in the program's own window. Only where the desktop's opener is a program
// that answers (Linux and the like); elsewhere the system's own opening
// reports failures itself. The application calls it once at start.
void ConfirmBrowserOpening(const QString& opener = {});

// The guide's page as a reader of `script` sees it: its text converted, its
// language (lang) and fonts Traditional, and a <base> element so that its
// pictures and links still come from `folder`, the guide's own folder.
QString HelpPageInScript(const QString& html, core::Script script, const QUrl& folder);
// Where OpenHelpPage writes the converted guide for the browser.
QString ConvertedHelpPagePath(core::Script script);

}  // namespace ziwei::ui
