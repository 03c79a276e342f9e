// The common dialogs: font, colour and save file. Each reports cancel as
// nullopt, distinct from any choice.
//
// Tests replace the dialogs with ScopedDialogHandlers: a handler receives the
// request (what the dialog would be preset to) and returns the user's choice
// or nullopt for cancel. While any ScopedDialogHandlers lives, a dialog kind
// without a handler answers cancel, so a test never blocks on a real dialog.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace ziwei::ui {

// A font choice with its effects: name, size, bold, italic, underline and
// strikethrough in `font`, and the text colour.
struct FontChoice {
  QFont font;
  QColor colour = Qt::black;
};

struct ColourRequest {
  QColor initial = Qt::black;
  // The custom-colour part open. Qt's colour dialog always shows it; the flag
  // is kept so the request says what the window asked for.
  bool fullyExpanded = true;
};

struct SaveFileRequest {
  QString title;
  QStringList filters;  // Qt form, for example "GIF 图像 (*.gif)"; the first pattern gives the extension
  int filterIndex = 0;  // 0-based, the filter selected at first
  QString fileName;     // proposed name (cleaned by CleanProposedFileName)
  QString folder;       // starting folder; empty: the current one
};

struct SaveFileChoice {
  QString path;
  int filterIndex = 0;
};

// Font dialog preset to `initial`; the result carries every effect.
std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent = nullptr);

// Colour dialog preset to request.initial, any colour allowed.
std::optional<QColor> ChooseColour(const ColourRequest& request, QWidget* parent = nullptr);

// Save-file dialog. Qt's own overwrite question is off (the caller asks its
// own). The chosen name is completed by CompleteSaveFileName.
std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request, QWidget* parent = nullptr);

// A name typed without an extension gets the chosen filter's extension
// (".gif" for "GIF 图像 (*.gif)"); a typed extension is kept; trailing blanks
// of the name are trimmed. Only a picture's extension (IsPictureExtension)
// counts as typed: J.Smith becomes J.Smith.gif, J.Smith.bmp stays as it is.
QString CompleteSaveFileName(const QString& typedPath, const QString& filter);

// gif, bmp, png, jpg, jpeg, tif, tiff, svg and pdf, in any case.
bool IsPictureExtension(const QString& suffix);

// A character no file name may hold on the desktops the data folder travels
// between: / \ : * ? " < > | and control characters.
bool IsUnsafeInFileName(QChar c);

// The proposed name of a save dialog as a file name: every character a file
// name cannot hold (/ \ : * ? " < > |, control characters) becomes _, and
// leading or trailing blanks and dots go (a/b → a_b, "..." → "").
QString CleanProposedFileName(const QString& name);

struct DialogHandlers {
  std::function<std::optional<FontChoice>(const FontChoice& initial)> font;
  std::function<std::optional<QColor>(const ColourRequest&)> colour;
  // Returns the path as the user typed it; ChooseSaveFile completes it.
  std::function<std::optional<SaveFileChoice>(const SaveFileRequest&)> saveFile;
};

class ScopedDialogHandlers {
 public:
  explicit ScopedDialogHandlers(DialogHandlers handlers);
  ~ScopedDialogHandlers();
  ScopedDialogHandlers(const ScopedDialogHandlers&) = delete;
  ScopedDialogHandlers& operator=(const ScopedDialogHandlers&) = delete;

 private:
  std::optional<DialogHandlers> previous_;
};

}  // namespace ziwei::ui
