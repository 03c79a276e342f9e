// Windows and the screen they open on.
//
// Every window keeps its design size where the screen has room for it. On a
// smaller screen (a 1366 × 768 laptop at 125 % scaling leaves about
// 1093 × 614 pixels, less the panel and the title bar) a fixed-size window
// opens at the size that fits, its content scrolling inside it; the chart
// windows can be resized and draw their chart at the size they get.
//
// A resizable window's size is remembered in set.ini, in its own section
// "窗口大小", under the window's caption, as the client area's width and
// height in pixels at 96 dots per inch:
//
//   [窗口大小]
//   紫斗星盘=1010,856
//
// A window that was never resized leaves set.ini alone.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ziwei::ui {

inline constexpr std::string_view kWindowSizeSection = "窗口大小";

// The room a top-level window's client area has on its screen (the screen of
// its parent, else the one under the mouse, else the primary one): the
// screen's available area less the window frame (the frame the window has
// when it has been shown, a usual title bar and border before that).
QSize ClientRoom(const QWidget* window);

// "1010,856" ↔ a size; nullopt for anything but two whole numbers from 1 to
// 20000 separated by a comma (blanks around them allowed).
std::optional<QSize> ParseWindowSize(std::string_view text);
std::string FormatWindowSize(QSize size);

// The size remembered under `key` in the settings file, and remembering one
// (under the save lock, see ui/settings_file.h; a failure is shown over
// `parent`).
std::optional<QSize> ReadWindowSize(const QString& key);
bool WriteWindowSize(const QString& key, QSize size, QWidget* parent);

// A fixed-size window larger than the room on its screen gets its content
// into a scroll area (objectName "ScreenFitArea") and the size that fits;
// nothing changes where it fits. Call before the window is shown.
void FitFixedWindowToScreen(QWidget* window);

}  // namespace ziwei::ui
