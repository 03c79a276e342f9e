// 星耀解说: the general text window FrmWZ, and the one operation of its
// module, OpenTextWindow, through which the chart windows' label clicks and
// the case library's notes show a text file.
#pragma once

#include <QString>

#include "ui/modal_window.h"

class QLabel;
class QWidget;

namespace ziwei::reference {

class TextPane;

class FrmWZ : public ui::ModalWindow {
  Q_OBJECT

 public:
  explicit FrmWZ(QWidget* parent = nullptr);

  TextPane* Pane() const { return pane_; }
  // Shows a file in the pane; Label1 holds its path (TextFilePath).
  void ShowTextFile(const QString& path);
  QString TextFilePath() const;

 public slots:
  // Closing asks about unsaved edits first; the pane then forgets its file.
  void reject() override;

 private:
  TextPane* pane_;
  QLabel* label1_;
};

// Shows the text file `path` in a new text window captioned `title`, modally;
// returns when the user has closed it. Its 保存修改 writes back to `path`.
// A missing file in an existing folder shows an empty text and leaves an
// empty file; a missing folder shows the file-read error and an empty text.
// The title and the text are shown in the current script, or as they stand
// when they are the user's own (`usersOwn`: a case note).
void OpenTextWindow(const QString& title, const QString& path, QWidget* parent = nullptr, bool usersOwn = false);

// The note of a case: the text window captioned with the case name, on
// data/命例评注/<NoteFileNameFor(name)>, a file inside 命例评注 for any name.
void OpenCaseNote(const QString& caseName, QWidget* parent = nullptr);

}  // namespace ziwei::reference
