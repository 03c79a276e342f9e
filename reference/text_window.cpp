#include "reference/text_window.h"

#include <QApplication>
#include <QLabel>

#include "ui/message_box.h"
#include "ui/script.h"
#include "reference/data_folder.h"
#include "reference/text_pane.h"

namespace ziwei::reference {

FrmWZ::FrmWZ(QWidget* parent) : ui::ModalWindow(parent, 11250, 9510) {
  setObjectName(QStringLiteral("FrmWZ"));
  setWindowTitle(QStringLiteral("星耀解说"));
  TextPane::Options options;
  options.textColourDialogExpanded = false;
  pane_ = new TextPane(this, options);
  pane_->PlaceButtons({QPoint(240, 240), QPoint(1560, 240), QPoint(2880, 240), QPoint(4200, 240), QPoint(5520, 240),
                       QPoint(6840, 240), QPoint(8160, 240)});
  pane_->PlaceText(240, 840, 10815, 8535);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->hide();
  connect(pane_, &TextPane::textFileShown, label1_, &QLabel::setText);
  // Load: the pane starts Locked.
  pane_->SetState(TextPane::EditState::Locked);
}

void FrmWZ::ShowTextFile(const QString& path) { pane_->ShowTextFile(path); }

QString FrmWZ::TextFilePath() const { return label1_->text(); }

void FrmWZ::reject() {
  if (!pane_->LeaveText()) return;  // the wanted save failed: stay open
  // Unload: TextFilePath is cleared, the text and its styling dropped.
  pane_->Clear();
  label1_->clear();
  ui::ModalWindow::reject();
}

void OpenTextWindow(const QString& title, const QString& path, QWidget* parent, bool usersOwn) {
  if (!parent) parent = QApplication::activeWindow();
  auto* window = new FrmWZ(parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A case note: its title (the case's name) and its text are the user's.
  ui::ShowAsTyped(window, usersOwn);
  window->Pane()->SetShowsAsTyped(usersOwn);
  window->setWindowTitle(title);
  window->ShowTextFile(path);
  window->exec();
}

void OpenCaseNote(const QString& caseName, QWidget* parent) {
  OpenTextWindow(caseName, CaseNoteFilePath(caseName), parent, /*usersOwn=*/true);
}

}  // namespace ziwei::reference
