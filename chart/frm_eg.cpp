#include "chart/frm_eg.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "core/settings.h"
#include "ui/fonts.h"
#include "ui/list_items.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/render/painter.h"
#include "chart/toolbar.h"
#include "engine/casting.h"
#include "engine/examples.h"

namespace ziwei::chart {
namespace {

// 919 × 679 pixels of client area.
constexpr int kClientWidthTwips = 919 * 15;
constexpr int kClientHeightTwips = 679 * 15;

// The chart canvas PicPan, to the right of the name list, as large as the
// window lets it be (9 pixels to the right and below, as designed).
constexpr QPoint kCanvasAt(120, 42);
QRect CanvasArea(QSize client) { return {kCanvasAt.x(), kCanvasAt.y(), client.width() - 129, client.height() - 51}; }
// The name list down the left side, 8 pixels from the top and the bottom.
QRect List1Area(QSize client) { return {8, 8, 105, client.height() - 17}; }
// The toolbar's right end (Combo4).
constexpr int kToolbarRight = 744 + 64;  // Combo6

board::ChartModelOptions ExampleOptions() {
  board::ChartModelOptions o;
  o.centre = board::ExampleWindowCentre();
  return o;
}

std::vector<std::string> ProgramTable() {
  std::vector<std::string> lines;
  lines.reserve(ExampleTable().size());
  for (std::string_view line : ExampleTable()) lines.emplace_back(line);
  return lines;
}

QListWidget* HiddenList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->hide();
  return list;
}

}  // namespace

FrmEg::FrmEg(QWidget* parent, ChartState& state) : FrmEg(parent, state, ProgramTable()) {}

FrmEg::FrmEg(QWidget* parent, ChartState& state, std::vector<std::string> table)
    : ui::ModalWindow(parent, kClientWidthTwips, kClientHeightTwips),
      state_(state),
      model_(state, ExampleOptions(), &render::QtMeasurer()) {
  setObjectName(QStringLiteral("FrmEg"));
  setWindowTitle(QStringLiteral("命例赏析"));
  setFont(ui::DesignFont(ui::SongTi(), 12));

  // The names, 宋体 10.5 in dark blue.
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(List1Area(size()));
  list1_->setFont(ui::DesignFont(ui::SongTi(), 10.5));
  list1_->setSelectionMode(QAbstractItemView::SingleSelection);
  list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = list1_->palette();
  pal.setColor(QPalette::Text, QColor(0, 0, 192));
  list1_->setPalette(pal);
  list2_ = HiddenList(this, "List2");
  list3_ = HiddenList(this, "List3");
  list4_ = HiddenList(this, "List4");
  command1_ = new QPushButton(QStringLiteral("Command1"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->hide();
  connect(command1_, &QPushButton::clicked, this, &FrmEg::FillLists);

  ChartToolbar bar;
  bar.label3 = MakeViewSwitch(this, QPoint(144, 4));
  bar.image1 = MakeToolIcon(this, QStringLiteral("Image1"), ToolIcon::Save, QPoint(208, 4),
                            QStringLiteral("保存当前星盘为GIF或BMP"));
  bar.combo1 = MakeChartCombo(this, QStringLiteral("Combo1"), QPoint(288, 8), 65, QStringLiteral("各宫三方四正"));
  bar.combo2 = MakeChartCombo(this, QStringLiteral("Combo2"), QPoint(364, 8), 97, QStringLiteral("大运"));
  bar.combo3 = MakeChartCombo(this, QStringLiteral("Combo3"), QPoint(472, 8), 105, QStringLiteral("流年"));
  bar.combo4 = MakeChartCombo(this, QStringLiteral("Combo4"), QPoint(588, 8), 73, QStringLiteral("流月"));
  bar.combo5 = MakeChartCombo(this, QStringLiteral("Combo5"), QPoint(668, 8), 70, QStringLiteral("流日"));
  bar.combo6 = MakeChartCombo(this, QStringLiteral("Combo6"), QPoint(744, 8), 64, QStringLiteral("流时"));

  Load(table);

  controller_ = new ChartController(model_, this, kCanvasAt, bar);
  controller_->Canvas()->setObjectName(QStringLiteral("PicPan"));
  controller_->Sync();

  // No name is current or selected at load, and taking the focus does not
  // make the first name current (the list would mark it as if chosen).
  list1_->setCurrentIndex(QModelIndex());
  // A name chosen by a click or by the arrow keys shows its chart.
  connect(list1_, &QListWidget::itemSelectionChanged, this, &FrmEg::OnSelectionChanged);

  // Resizable down to the smallest chart under the whole toolbar.
  const QSize smallest = ChartCanvas::SmallestSize(model_.board());
  MakeResizable(QSize(std::max(kToolbarRight + 10, kCanvasAt.x() + smallest.width() + 9),
                      kCanvasAt.y() + smallest.height() + 9),
                QStringLiteral("命例赏析"));
  PlaceContent();
}

void FrmEg::resizeEvent(QResizeEvent* event) {
  ui::ModalWindow::resizeEvent(event);
  PlaceContent();
}

void FrmEg::PlaceContent() {
  if (!controller_) return;
  list1_->setGeometry(List1Area(size()));
  controller_->Canvas()->FitInto(CanvasArea(size()));
}

FrmEg::~FrmEg() = default;

ChartCanvas* FrmEg::Canvas() const { return controller_->Canvas(); }

std::string FrmEg::Commentary() const {
  const board::Board& b = model_.board();
  return std::string(b.Text(b.Find("Label2")));
}

// ---- Load ----------------------------------------------------------------------------------------

void FrmEg::Load(const std::vector<std::string>& table) {
  // 1. The table into List4, then Command1 fills the three lists.
  for (const std::string& line : table) list4_->addItem(QString::fromStdString(line));
  command1_->click();

  // The settings: the 庚 row of the 四化 table by 庚干四化, the background by
  // 星盘底色 (a missing or unreadable value keeps the default).
  const board::ChartLoadSettings s = ReadChartLoadSettings();
  LoadSiHuaTable(state_, s.engine.gengSiHua);

  // 2–3. The first example, its base chart and the complete chart.
  const bool cast = list1_->count() > 0 && [&] {
    const Status st = CastExample(state_, list1_->item(0)->text().toStdString(), list2_->item(0)->text().toStdString(),
                                  s.engine);
    if (!st.ok()) ui::ShowError(QString::fromStdString(st.error), this);
    return st.ok();
  }();

  // 4–7. The overlay and label families, the background, the lists.
  model_.Create(s);

  // 8. PaiPan of this window (Combo3 for this person), and the commentary.
  if (cast) {
    model_.FillYearCombo();
    model_.ShowCast();
    SetCommentary(list3_->item(0)->text());
  }
}

void FrmEg::FillLists() {
  ui::RemoveDuplicateItems(list4_);
  for (int i = 0; i < list4_->count(); ++i) {
    const std::string line = list4_->item(i)->text().toStdString();
    if (line.empty()) continue;
    const ExampleEntry e = SplitExampleLine(line);
    list1_->addItem(QString::fromStdString(e.name));
    list2_->addItem(QString::fromStdString(e.birthCode));
    list3_->addItem(QString::fromStdString(e.commentary));
  }
}

// ---- Showing an example --------------------------------------------------------------------------

void FrmEg::OnSelectionChanged() {
  const QList<QListWidgetItem*> selected = list1_->selectedItems();
  if (selected.isEmpty()) return;
  ShowExample(list1_->row(selected.first()));
}

bool FrmEg::CastRow(int row) {
  if (row < 0 || row >= list1_->count() || row >= list2_->count()) return false;
  const Status st = CastExample(state_, list1_->item(row)->text().toStdString(),
                                list2_->item(row)->text().toStdString(), model_.settings());
  if (!st.ok()) {
    ui::ShowError(QString::fromStdString(st.error), this);
    return false;
  }
  return true;
}

bool FrmEg::ShowExample(int row) {
  if (!CastRow(row)) return false;
  // PaiPan: Combo3 refilled for this person's birth year, every list back on
  // its natal entry, the full chart with the switch reading 简.
  model_.FillYearCombo();
  model_.ShowCast();
  SetCommentary(row < list3_->count() ? list3_->item(row)->text() : QString());
  controller_->Sync();
  return true;
}

void FrmEg::SetCommentary(const QString& text) {
  board::Board& b = model_.board();
  b.SetText(b.Find("Label2"), text.toStdString());
}

void OpenExampleWindow(QWidget* parent, ChartState& state) { ui::OpenModal<FrmEg>(parent, state); }

}  // namespace ziwei::chart
