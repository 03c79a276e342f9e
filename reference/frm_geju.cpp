#include "reference/frm_geju.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include "ui/fonts.h"
#include "ui/twips.h"
#include "engine/patterns.h"
#include "reference/data_folder.h"
#include "reference/framed_list.h"
#include "reference/text_pane.h"
#include "reference/topic_lists.h"

namespace ziwei::reference {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

const QColor kDarkRed(192, 0, 0);
const QColor kBlue(0, 0, 255);

// A frame with its caption in the list's colour, and the list filling it.
QListWidget* MakePatternList(QWidget* parent, const char* frameName, const char* listName, const QString& caption,
                             const QColor& colour, QRect twips) {
  const QFont font = ui::DesignFont(ui::SongTi(), 12);
  QGroupBox* frame = MakeColouredFrame(parent, frameName, caption, colour, twips, font);
  QListWidget* list = MakeFrameList(frame, listName, font, colour);
  list->setUniformItemSizes(true);
  return list;
}

}  // namespace

FrmGeJu::FrmGeJu(QWidget* parent) : ui::ModalWindow(parent, 10350, 8205) {
  setObjectName(QStringLiteral("FrmGeJu"));
  setWindowTitle(QStringLiteral("格局研究"));

  list1_ = MakePatternList(this, "Frame1", "List1", QStringLiteral("吉格"), kDarkRed, QRect(120, 120, 1935, 3855));
  list2_ = MakePatternList(this, "Frame2", "List2", QStringLiteral("凶格"), kBlue, QRect(120, 4200, 1935, 3855));
  for (std::string_view name : AuspiciousPatternNames()) list1_->addItem(Q(name));
  for (std::string_view name : InauspiciousPatternNames()) list2_->addItem(Q(name));

  pane_ = new TextPane(this);
  pane_->PlaceText(2160, 840, 7965, 7215);
  pane_->PlaceButtons({QPoint(2160, 240), QPoint(3300, 240), QPoint(4440, 240), QPoint(5580, 240),
                       QPoint(6720, 240), QPoint(7860, 240), QPoint(9000, 240)},
                      1095, 495);

  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->hide();
  connect(pane_, &TextPane::textFileShown, label1_, &QLabel::setText);

  // Load: the pane starts locked.
  pane_->SetState(TextPane::EditState::Locked);

  connect(list1_, &QListWidget::itemSelectionChanged, this, [this] { ChoosePattern(list1_, list2_); });
  connect(list2_, &QListWidget::itemSelectionChanged, this, [this] { ChoosePattern(list2_, list1_); });
}

QString FrmGeJu::TextFilePath() const { return label1_->text(); }

void FrmGeJu::ChoosePattern(QListWidget* list, QListWidget* other) {
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  if (chosen.isEmpty() || chosen.first() == shownPattern_) return;
  QListWidgetItem* item = chosen.first();
  if (!pane_->ShowTextFile(TopicFilePath(Q(kPatternFolder), item->text()))) {
    // The edit of the shown pattern could not be saved: it stays chosen.
    const QSignalBlocker block(list);
    list->clearSelection();
    if (shownPattern_ && shownPattern_->listWidget() == list) shownPattern_->setSelected(true);
    return;
  }
  shownPattern_ = item;
  // One pattern is on show: the other list gives up its selection, so any
  // of its patterns can be chosen again with one click.
  const QSignalBlocker block(other);
  other->clearSelection();
}

void FrmGeJu::reject() {
  if (!pane_->LeaveText()) return;
  pane_->Clear();
  label1_->clear();
  ui::ModalWindow::reject();
}

}  // namespace ziwei::reference
