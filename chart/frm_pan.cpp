#include "chart/frm_pan.h"

#include <QComboBox>
#include <QShortcut>

#include "core/settings.h"
#include "ui/fonts.h"
#include "ui/program_folder.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/render/painter.h"
#include "chart/toolbar.h"
#include "reference/text_window.h"

namespace ziwei::chart {
namespace {

// 808 × 685 pixels of client area.
constexpr int kClientWidthTwips = 808 * 15;
constexpr int kClientHeightTwips = 685 * 15;

// The canvas below the toolbar, as large as the window lets it be: at
// (8, 48) with 10 pixels to the right and 9 below, as designed.
QRect CanvasArea(QSize client) { return {8, 48, client.width() - 18, client.height() - 57}; }
// The toolbar's right end (Combo6, after the month list's day and hour lists).
constexpr int kToolbarRight = 712 + 64;

}  // namespace

FrmPan::FrmPan(QWidget* parent, ChartState& state)
    : ui::ModalWindow(parent, kClientWidthTwips, kClientHeightTwips),
      model_(state, board::ChartModelOptions{}, &render::QtMeasurer()) {
  setObjectName(QStringLiteral("FrmPan"));
  setWindowTitle(QStringLiteral("紫斗星盘"));
  setFont(ui::DesignFont(ui::SongTi(), 12));

  ChartToolbar bar;
  bar.label3 = MakeViewSwitch(this, QPoint(16, 8));
  bar.image1 = MakeToolIcon(this, QStringLiteral("Image1"), ToolIcon::Save, QPoint(58, 8),
                            QStringLiteral("保存当前星盘为GIF或BMP"));
  PressLabel* image2 =
      MakeToolIcon(this, QStringLiteral("Image2"), ToolIcon::Notes, QPoint(98, 8), QStringLiteral("添加命例资料"));
  PressLabel* image4 =
      MakeToolIcon(this, QStringLiteral("Image4"), ToolIcon::Previous, QPoint(139, 8), QStringLiteral("前一时辰"));
  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setFont(ui::DesignFont(ui::HeiTi(), 24, true));
  QPalette pal = label2_->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  label2_->setPalette(pal);
  label2_->setAlignment(Qt::AlignCenter);
  label2_->setGeometry(180, 8, 36, 34);
  label2_->setToolTip(QStringLiteral("当前时辰"));
  PressLabel* image6 =
      MakeToolIcon(this, QStringLiteral("Image6"), ToolIcon::Next, QPoint(222, 8), QStringLiteral("后一时辰"));
  bar.combo1 = MakeChartCombo(this, QStringLiteral("Combo1"), QPoint(262, 12), 65, QStringLiteral("各宫三方四正"));
  bar.combo2 = MakeChartCombo(this, QStringLiteral("Combo2"), QPoint(336, 12), 97, QStringLiteral("大运"));
  bar.combo3 = MakeChartCombo(this, QStringLiteral("Combo3"), QPoint(442, 12), 105, QStringLiteral("流年"));
  bar.combo4 = MakeChartCombo(this, QStringLiteral("Combo4"), QPoint(556, 12), 73, QStringLiteral("流月"));
  // The day and hour lists after the month list.
  bar.combo5 = MakeChartCombo(this, QStringLiteral("Combo5"), QPoint(636, 12), 70, QStringLiteral("流日"));
  bar.combo6 = MakeChartCombo(this, QStringLiteral("Combo6"), QPoint(712, 12), 64, QStringLiteral("流时"));

  // The load step, then the widgets show the model.
  model_.Load(ReadChartLoadSettings());
  controller_ = new ChartController(model_, this, QPoint(8, 48), bar);
  connect(image2, &ui::ClickLabel::clicked, this, &FrmPan::OpenNotes);
  connect(image4, &ui::ClickLabel::clicked, this, &FrmPan::PreviousHour);
  connect(image6, &ui::ClickLabel::clicked, this, &FrmPan::NextHour);
  // Page Up and Page Down step the hour as the two arrows do.
  auto* earlier = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
  earlier->setObjectName(QStringLiteral("PreviousHourShortcut"));
  connect(earlier, &QShortcut::activated, this, &FrmPan::PreviousHour);
  auto* later = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
  later->setObjectName(QStringLiteral("NextHourShortcut"));
  connect(later, &QShortcut::activated, this, &FrmPan::NextHour);
  connect(controller_, &ChartController::chartChanged, this, &FrmPan::SyncLabels);
  controller_->Sync();
  SyncLabels();
  // The keyboard starts on the first list, as before the labels took the focus.
  bar.combo1->setFocus(Qt::OtherFocusReason);

  // Resizable down to the smallest chart under the whole toolbar.
  const QSize smallest = ChartCanvas::SmallestSize(model_.board());
  MakeResizable(QSize(std::max(kToolbarRight + 10, 8 + smallest.width() + 10), 48 + smallest.height() + 9),
                QStringLiteral("紫斗星盘"));
  controller_->Canvas()->FitInto(CanvasArea(size()));
}

void FrmPan::resizeEvent(QResizeEvent* event) {
  ui::ModalWindow::resizeEvent(event);
  if (controller_) controller_->Canvas()->FitInto(CanvasArea(size()));
}

FrmPan::~FrmPan() = default;

ChartCanvas* FrmPan::Canvas() const { return controller_->Canvas(); }

void FrmPan::SyncLabels() { label2_->setText(QString::fromStdString(model_.controls().label2)); }

void FrmPan::PreviousHour() { StepHour(-1); }

void FrmPan::NextHour() { StepHour(+1); }

void FrmPan::StepHour(int delta) {
  const board::ChartControls before = model_.controls();
  const bool decadeShown = model_.ShownChoice().decade && !model_.ShownChoice().age;
  if (!model_.StepHour(delta)) return;
  // The chart of the next hour keeps the palace and overlays chosen: the
  // lists chosen again in an order that shows the same (a decade chosen
  // after a year is chosen last, so it is the decade that shows).
  auto chosen = [](const board::ComboState& c, int first) { return c.enabled && c.current >= first; };
  if (chosen(before.combo1, 1)) model_.SelectCombo1(before.combo1.current);
  if (decadeShown) {
    if (chosen(before.combo3, 1)) model_.SelectCombo3(before.combo3.current);
    if (chosen(before.combo2, 1)) model_.SelectCombo2(before.combo2.current);
  } else {
    if (chosen(before.combo2, 1)) model_.SelectCombo2(before.combo2.current);
    if (chosen(before.combo3, 1)) model_.SelectCombo3(before.combo3.current);
  }
  if (chosen(before.combo4, 0)) model_.SelectCombo4(before.combo4.current);
  if (chosen(before.combo5, 0)) model_.SelectCombo5(before.combo5.current);
  if (chosen(before.combo6, 0)) model_.SelectCombo6(before.combo6.current);
  controller_->Sync();
  SyncLabels();
}

void FrmPan::OpenNotes() { reference::OpenCaseNote(QString::fromStdString(model_.NotesName()), this); }

void OpenChartWindow(QWidget* parent, ChartState& state) { ui::OpenModal<FrmPan>(parent, state); }

}  // namespace ziwei::chart
