// Two reading windows beside a chart window, opened from its menu:
//   运限表 (FrmTimeline): every decade with its years (engine/timeline.h);
//     a double click overlays that decade or year on the chart; 复制 puts
//     the table on the clipboard as text, 导出 CSV… writes it as a CSV file;
//   四化表 (FrmSiHuaTable): for each palace where its stem's 禄 权 科 忌
//     land, 自化 marked, for the natal chart and for the layer shown; a click
//     on a row selects that palace's flying on the chart; 复制 puts the
//     table on the clipboard as text.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "engine/chart_state.h"
#include "engine/flying.h"
#include "engine/overlay_lookups.h"

class QTreeWidget;
class QTreeWidgetItem;
class QTableWidget;

namespace ziwei::chart {

class TimelineWindow : public QDialog {
  Q_OBJECT

 public:
  // decade 1..12 (age 0) or age 1..99 (decade 0).
  using Choose = std::function<void(int decade, int age)>;
  TimelineWindow(const ChartState& state, std::optional<int> birthLunarYear, Choose choose, QWidget* parent = nullptr);
  QTreeWidget* Tree() const { return tree_; }
  QString TableText() const { return text_; }
  QString TableCsv() const { return csv_; }
  // The CSV written to `path` (GB18030, through a temporary file); a message
  // when it could not be.
  std::optional<QString> WriteCsv(const QString& path) const;

 private:
  void OnActivated(QTreeWidgetItem* item);
  void OnExport();
  QTreeWidget* tree_ = nullptr;
  Choose choose_;
  QString text_, csv_;
};

class SiHuaTableWindow : public QDialog {
  Q_OBJECT

 public:
  // Called with the palace (1..12) of a clicked row.
  using Choose = std::function<void(int palace)>;
  SiHuaTableWindow(const ChartState& state, const LuckOverlay& overlay, Choose choose, QWidget* parent = nullptr);
  // The natal table and, while a decade, year or month is shown, the layer's.
  QTableWidget* Natal() const { return natal_; }
  QTableWidget* Layer() const { return layer_; }
  QString TableText() const { return text_; }

 private:
  QTableWidget* natal_ = nullptr;
  QTableWidget* layer_ = nullptr;
  QString text_;
};

}  // namespace ziwei::chart
