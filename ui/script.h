// The windows in the script of the setting 界面文字: Simplified as written,
// or Traditional (Taiwan, Hong Kong) converted when a text is shown.
//
// Widgets keep their Simplified texts (text(), item texts, combo entries),
// so everything that looks a text up — file paths of topics, combo choices,
// the engine's names — works unchanged. The conversion is done where a text
// is painted: the application's style (ScriptStyle) converts every text it
// draws for labels, buttons, frames, combos, lists, trees, headers, menus and
// tooltips. What the style does not paint is converted by its owner: window
// captions (ModalWindow and the main window), message boxes, the common
// dialogs' titles and filters, the text pane's text, the chart board (its
// model) and the few widgets that paint their own text.
//
// A user's own text (a case's name and group, a note's title) is shown as
// it was typed: mark such a widget with ShowAsTyped, such a list cell with
// kAsTypedRole.
#pragma once

#include <QFont>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

#include "core/script.h"

class QLineEdit;
class QWidget;

namespace ziwei::ui {

// The script the windows show now.
core::Script CurrentScript();

// Reads 界面文字 from the program folder's set.ini and follows it: the
// application style that converts painted texts is installed (once), and when
// the script changed, every open window is shown again in the new one (its
// caption, its fonts, a repaint). Every window calls it when it opens, so a
// changed setting reaches each window at its next opening and the main window
// as soon as the settings window closes. Returns the script now in force.
core::Script FollowScriptSetting();

// Takes `script` now (as FollowScriptSetting does after reading it).
void SetScript(core::Script script);

// A program text as the reader sees it in the current script. Parts marked
// with AsIs stay as they are.
QString Shown(const QString& text);
QStringList Shown(const QStringList& texts);
// Marks a part of a message that names something on disk or something the
// user typed (a path, a case's name): Shown leaves it as it is and drops the
// marks. For texts that go through Shown (message boxes), never for a widget.
QString AsIs(const QString& part);


// A widget whose painted text is the user's own: never converted. A window
// marked so keeps its caption as given.
void ShowAsTyped(QWidget* widget, bool asTyped = true);
bool IsShownAsTyped(const QWidget* widget);
// Item data role (true) of a list or tree cell that holds a user's own text.
inline constexpr int kAsTypedRole = Qt::UserRole + 0x5A17;

// A read-only text box that shows a program text (the four pillars of the
// entry window): it shows the text in the current script and keeps the
// Simplified text for the code that reads it back (SourceText).
void SetShownText(QLineEdit* box, const QString& simplified);
// The Simplified text set with SetShownText; text() for any other box.
QString SourceText(const QLineEdit* box);

// The texts of a window that its widgets draw themselves and the style
// cannot reach (a text box's placeholder) in the current script; the
// Simplified texts are kept for a later change of script. ModalWindow calls
// it when it first shows.
void FollowScriptIn(QWidget* window);

// Sets a window's caption: converted, unless the window is ShowAsTyped. The
// Simplified caption is kept, so a later change of script converts it again.
void SetCaption(QWidget* window, const QString& simplified);
// Converts a caption that was set with setWindowTitle (ModalWindow and the
// main window call it when their caption changes).
void FollowCaption(QWidget* window);

// The families a design font name is drawn with in a script: the design's
// name first (a machine with the real font keeps it), then for Traditional
// the installed faces' Traditional forms (Noto Serif CJK TC for 宋体 in
// Taiwan, … HK in Hong Kong). For Simplified only the design's name: the
// font substitution maps it.
QStringList ScriptFamilies(const QString& designFamily, core::Script script);
// `font` with the families of the current script for its design name.
QFont ScriptFont(const QFont& font);

// The application style's text conversion, for a widget that brings its own
// style (derive from it instead of QProxyStyle).
class ScriptStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit ScriptStyle(QStyle* base = nullptr);

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

// Installs ScriptStyle over the application's style, once.
void InstallScriptStyle();

}  // namespace ziwei::ui
