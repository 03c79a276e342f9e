#include "chart/reading_windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "engine/base_chart.h"
#include "engine/timeline.h"
#include "ui/dialogs.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/script.h"

namespace ziwei::chart {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QString SiHuaCell(const std::array<Star, 4>& stars, const std::array<Palace, 4>& at, std::size_t k) {
  return Q(StarName(stars[k])) + QStringLiteral("@") + Q(PalaceBranchText(at[k]));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---- 运限表 -------------------------------------------------------------------------------

TimelineWindow::TimelineWindow(const ChartState& state, std::optional<int> birthLunarYear, Choose choose,
                               QWidget* parent)
    : QDialog(parent), choose_(std::move(choose)) {
  setObjectName(QStringLiteral("FrmTimeline"));
  setWindowTitle(ui::Shown(QStringLiteral("运限表")));
  const auto timeline = BuildTimeline(state, birthLunarYear);
  text_ = QString::fromStdString(TimelineText(state, timeline));
  csv_ = QString::fromStdString(TimelineCsv(state, timeline));

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("TreeTimeline"));
  tree_->setHeaderLabels({QStringLiteral("运限"), QStringLiteral("岁数"), QStringLiteral("公历"), QStringLiteral("干支"),
                          QStringLiteral("宫位"), QStringLiteral("化禄"), QStringLiteral("化权"), QStringLiteral("化科"),
                          QStringLiteral("化忌")});
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  for (const TimelineDecade& d : timeline) {
    QStringList cells;
    QString years;  // 1989～1998 when the birth's Western year is known
    if (!d.years.empty() && d.years.front().western) {
      const int first = d.years.front().western.value_or(0) - d.years.front().age + d.firstAge;
      years = QStringLiteral("%1～%2").arg(first).arg(first + 9);
    }
    cells << QStringLiteral("第%1大运").arg(d.number) << QStringLiteral("%1～%2").arg(d.firstAge).arg(d.lastAge)
          << years
          << Q(StemText(d.stem)) + Q(BranchText(BranchAt(d.palace)))
          << Q(PalaceBranchText(d.palace)) + QStringLiteral(" ") + Q(PalaceNameAt(state.record.LifePalace, d.palace));
    for (std::size_t k = 0; k < 4; ++k) cells << SiHuaCell(d.siHua, d.siHuaAt, k);
    auto* top = new QTreeWidgetItem(tree_, cells);
    top->setData(0, Qt::UserRole, d.number);
    top->setData(1, Qt::UserRole, 0);
    for (const TimelineYear& y : d.years) {
      QStringList row;
      row << QStringLiteral("流年") << QString::number(y.age) << (y.western ? QString::number(*y.western) : QString())
          << Q(PairName(y.pair))
          << Q(PalaceBranchText(y.palace)) + QStringLiteral(" ") + Q(PalaceNameAt(state.record.LifePalace, y.palace));
      for (std::size_t k = 0; k < 4; ++k) row << SiHuaCell(y.siHua, y.siHuaAt, k);
      auto* item = new QTreeWidgetItem(top, row);
      item->setData(0, Qt::UserRole, 0);
      item->setData(1, Qt::UserRole, y.age);
    }
  }
  tree_->expandAll();
  for (int c = 0; c < tree_->columnCount(); ++c) tree_->resizeColumnToContents(c);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { OnActivated(item); });
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { OnActivated(item); });

  auto* hint = new QLabel(QStringLiteral("双击一行，把该大运或流年叠加到星盘上。"), this);
  auto* copy = Button(this, "CommandCopy", QStringLiteral("复制"));
  auto* csv = Button(this, "CommandCsv", QStringLiteral("导出 CSV…"));
  auto* close = Button(this, "CommandClose", QStringLiteral("关闭"));
  connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(ui::Shown(text_)); });
  connect(csv, &QPushButton::clicked, this, &TimelineWindow::OnExport);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(hint, 1);
  buttons->addWidget(copy);
  buttons->addWidget(csv);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addLayout(buttons);
  resize(760, 520);
}

void TimelineWindow::OnActivated(QTreeWidgetItem* item) {
  if (!item || !choose_) return;
  choose_(item->data(0, Qt::UserRole).toInt(), item->data(1, Qt::UserRole).toInt());
}

std::optional<QString> TimelineWindow::WriteCsv(const QString& path) const {
  // GB18030 like every text file of the program, through a temporary file.
  const core::WriteResult r = core::WriteWholeFile(ui::Shown(csv_).toStdString(), ui::ToFsPath(path));
  if (r.ok()) return std::nullopt;
  return QString::fromStdString(r.error->Message());
}

void TimelineWindow::OnExport() {
  ui::SaveFileRequest request;
  request.title = QStringLiteral("导出运限表");
  request.filters = {QStringLiteral("CSV 文件 (*.csv)")};
  request.fileName = QStringLiteral("运限表.csv");
  const auto choice = ui::ChooseSaveFile(request, this);
  if (!choice || choice->path.isEmpty()) return;
  if (const auto error = WriteCsv(choice->path)) ui::ShowError(*error, this);
}

// ---- 四化表 -------------------------------------------------------------------------------

SiHuaTableWindow::SiHuaTableWindow(const ChartState& state, const LuckOverlay& overlay, Choose choose, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSiHuaTable"));
  setWindowTitle(ui::Shown(QStringLiteral("四化表")));
  auto* layout = new QVBoxLayout(this);
  auto table = [&](FlyingLayer layer, const char* name) {
    auto* caption = new QLabel(Q(FlyingLayerName(layer)) + QStringLiteral("宫干四化（点一行，在星盘上选该宫）"), this);
    auto* t = new QTableWidget(12, 6, this);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels({QStringLiteral("宫位"), QStringLiteral("宫干"), QStringLiteral("化禄"),
                                  QStringLiteral("化权"), QStringLiteral("化科"), QStringLiteral("化忌")});
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    for (Palace p = 1; p <= 12; ++p) {
      const auto fly = FlyFromLayerPalace(state, overlay, layer, p);
      const int row = p - 1;
      t->setItem(row, 0, new QTableWidgetItem(Q(PalaceBranchText(p)) + QStringLiteral(" ") +
                                              QString::fromStdString(LayerPalaceName(state, overlay, layer, p))));
      t->setItem(row, 1, new QTableWidgetItem(Q(StemText(fly[0].stem))));
      for (std::size_t k = 0; k < 4; ++k) {
        const FlyingTransformation& f = fly[k];
        QString cell = Q(StarName(f.star)) + QStringLiteral("@") + Q(PalaceBranchText(f.to));
        if (f.Self()) cell += QStringLiteral("（自化）");
        auto* item = new QTableWidgetItem(cell);
        if (f.Self()) item->setForeground(QColor(192, 0, 0));
        t->setItem(row, static_cast<int>(k) + 2, item);
      }
    }
    t->resizeColumnsToContents();
    connect(t, &QTableWidget::cellClicked, this, [choose](int row, int) {
      if (choose) choose(row + 1);
    });
    layout->addWidget(caption);
    layout->addWidget(t, 1);
    text_ += Q(FlyingLayerName(layer)) + QStringLiteral("\n") + QString::fromStdString(SiHuaTableText(state, overlay, layer));
    return t;
  };
  natal_ = table(FlyingLayer::Natal, "TableNatal");
  const FlyingLayer shown = ShownFlyingLayer(overlay);
  if (shown != FlyingLayer::Natal) layer_ = table(shown, "TableLayer");
  auto* copy = Button(this, "CommandCopy", QStringLiteral("复制"));
  auto* close = Button(this, "CommandClose", QStringLiteral("关闭"));
  connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(ui::Shown(text_)); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(copy);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  resize(640, layer_ ? 760 : 420);
}

}  // namespace ziwei::chart
