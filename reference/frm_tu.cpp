#include "reference/frm_tu.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "reference/chart_type_picture.h"
#include "reference/data_folder.h"
#include "reference/framed_list.h"
#include "reference/text_pane.h"
#include "reference/topic_lists.h"
#include "ui/script.h"

namespace ziwei::reference {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
constexpr int kLongestSystemList = 12;  // 寅申

// A multi-line caption whose lines stand one em apart, as the design's 宋体
// spaces them, whatever the line spacing of the installed stand-in: the
// twelve lines of 寅申 then fit between the lists and the text box.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

  int LineHeight() const { return QFontInfo(font()).pixelSize() + 1; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int h = LineHeight();
    int y = 0;
    for (const QString& line : ui::Shown(text()).split(QLatin1Char('\n'))) {
      p.drawText(QRect(0, y, width(), h), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += h;
    }
  }
};

}  // namespace

FrmTU::FrmTU(QWidget* parent) : ui::ModalWindow(parent, 12810, 9900) {
  setObjectName(QStringLiteral("FrmTU"));
  setWindowTitle(QStringLiteral("六十星系和十二命盘"));

  image2_ = new QLabel(this);
  image2_->setObjectName(QStringLiteral("Image2"));
  image2_->setGeometry(ui::TwipsRect(120, 120, 4200, 9675));
  image2_->setAlignment(Qt::AlignCenter);

  // The design's Frame1 (4560, 1215 wide) reaches 15 twips into Frame2 at
  // 5760; it ends where Frame2 begins.
  frame1_ = MakeColouredFrame(this, "Frame1", QStringLiteral("紫微在宫"), kRed, QRect(4560, 120, 5760 - 4560, 3375),
                              ui::DesignFont(ui::SongTi(), 10.5));
  list1_ = MakeFrameList(frame1_, "List1", ui::DesignFont(ui::HeiTi(), 18), kRed);
  frame2_ = MakeColouredFrame(this, "Frame2", QStringLiteral("命宫主星落座宫位"), kBlue, QRect(5760, 120, 2295, 3375),
                              ui::DesignFont(ui::SongTi(), 10.5));
  list2_ = MakeFrameList(frame2_, "List2", ui::DesignFont(ui::SongTi(), 12), kBlue);
  list2_->viewport()->setCursor(Qt::PointingHandCursor);
  list2_->setUniformItemSizes(true);

  // The six relationship captions, out of sight until their type is chosen.
  const auto& groups = StarSystemGroups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto* caption = new CaptionLabel(Q(RelationCaption(groups[i])), this);
    caption->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    caption->setFont(ui::DesignFont(ui::SongTi(), 12));
    caption->setAttribute(Qt::WA_TranslucentBackground);
    const int lines = static_cast<int>(groups[i].relations.size());
    const int left = frame2_->geometry().right() + 1 + 10;
    caption->resize(width() - left, lines * caption->LineHeight());
    caption->move(width(), 0);
    caption->hide();
    label1_[i] = caption;
  }

  pane_ = new TextPane(this);
  pane_->PlaceText(4560, 3600, 8085, 5655);
  pane_->PlaceButtons({QPoint(4560, 9300), QPoint(5720, 9300), QPoint(6880, 9300), QPoint(8040, 9300),
                       QPoint(9200, 9300), QPoint(10360, 9300), QPoint(11520, 9300)},
                      1095, 495);
  // 保存修改 here writes to the file of the selected system, found at the
  // moment of saving.
  if (auto* save = findChild<QPushButton*>(QStringLiteral("Command6"))) {
    disconnect(save, &QPushButton::clicked, pane_, nullptr);
    connect(save, &QPushButton::clicked, this, &FrmTU::SaveChanges);
  }

  // Load: List1 holds branch i followed by branch i + 6.
  for (const StarSystemGroup& g : groups) {
    auto* item = new QListWidgetItem(Q(g.ziWeiPair), list1_);
    item->setTextAlignment(Qt::AlignCenter);
  }
  // The 黑体 18 items share the frame's height evenly.
  const int rowHeight = std::min((list1_->height() - 2 * list1_->frameWidth()) / list1_->count(), 36);
  for (int i = 0; i < list1_->count(); ++i) list1_->item(i)->setSizeHint(QSize(0, rowHeight));
  pane_->SetState(TextPane::EditState::Locked);

  connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = list1_->selectedItems();
    if (!chosen.isEmpty()) ChooseType(list1_->row(chosen.first()));
  });
  connect(list2_, &QListWidget::itemSelectionChanged, this, &FrmTU::ChooseSystem);
}

void FrmTU::ChooseType(int type) {
  if (type == chosenType_) return;
  // The shown system stops being selected: settle an edit of it first.
  if (!pane_->LeaveText()) {
    const QSignalBlocker block(list1_);
    list1_->clearSelection();
    if (chosenType_ >= 0) list1_->item(chosenType_)->setSelected(true);
    return;
  }
  chosenType_ = type;

  for (QLabel* caption : label1_) {
    caption->move(width(), caption->y());
    caption->hide();
  }
  QLabel* caption = label1_[static_cast<std::size_t>(type)];
  caption->move(frame2_->geometry().right() + 1 + 10, frame2_->y() + 25);
  caption->show();

  image2_->setPixmap(ChartTypePicture(static_cast<std::size_t>(type), image2_->size()));

  {
    const QSignalBlocker block(list2_);
    list2_->clear();
    shownSystem_ = nullptr;
    // Rows one em and a little apart, as the design's 宋体 lines, so the
    // twelve systems of 寅申 fit the frame without a scroll bar.
    const int em = QFontInfo(list2_->font()).pixelSize();
    const int room = (list2_->height() - 2 * list2_->frameWidth()) / kLongestSystemList;
    const QSize row(0, std::max(em, std::min(room, em + 6)));
    for (std::string_view system : StarSystemGroups()[static_cast<std::size_t>(type)].systems) {
      auto* item = new QListWidgetItem(Q(system), list2_);
      item->setSizeHint(row);
    }
  }
  // No system is selected now, so 保存修改 has nowhere to write.
  pane_->SetTextFilePath(QString());
}

void FrmTU::ChooseSystem() {
  const QList<QListWidgetItem*> chosen = list2_->selectedItems();
  if (chosen.isEmpty() || chosen.first() == shownSystem_) return;
  QListWidgetItem* item = chosen.first();
  if (!pane_->ShowTextFile(TopicFilePath(Q(kStarSystemFolder), item->text()))) {
    // The edit of the shown system could not be saved: keep it selected.
    const QSignalBlocker block(list2_);
    list2_->clearSelection();
    if (shownSystem_) shownSystem_->setSelected(true);
    return;
  }
  shownSystem_ = item;
}

QString FrmTU::SelectedSystemPath() const {
  const QList<QListWidgetItem*> chosen = list2_->selectedItems();
  if (chosen.isEmpty()) return {};
  return TopicFilePath(Q(kStarSystemFolder), chosen.first()->text());
}

QString FrmTU::NoSystemMessage() {
  return QStringLiteral("没有选择星系，修改无处保存！\n请先在“紫微在宫”和“命宫主星落座宫位”中选定一个星系，再修改它的文字。");
}

void FrmTU::SaveChanges() {
  const QString path = SelectedSystemPath();
  if (path.isEmpty()) {
    // The text stays in the pane, still editable, until a system is chosen.
    ui::ShowWarning(NoSystemMessage(), this);
    return;
  }
  pane_->SetTextFilePath(path);
  pane_->Save();
}

void FrmTU::reject() {
  if (!pane_->LeaveText()) return;
  pane_->Clear();
  ui::ModalWindow::reject();
}

}  // namespace ziwei::reference
