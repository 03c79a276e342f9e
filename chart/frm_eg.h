// 命例赏析: the example-chart window FrmEg. On the left the names of the
// example persons (List1); a click on a name casts that person's chart from
// the birth code beside it and shows it on the shared chart board with the
// person's commentary (Label2) in the centre panel. The chart works as in the
// chart window: the 简/全 switch, save, 三方四正, the decade, year and month
// overlays and the label clicks; there is no notes icon, no hour buttons and
// no four-pillars or decade-pillar row.
//
// The example table is compiled into the program (ExampleTable, one line per
// person in fixed columns). The load step puts it into the hidden List4;
// Command1 removes repeated lines and fills the visible List1 (names) and the
// hidden List2 (birth codes) and List3 (commentaries) line by line, so entry
// i of the three lists belongs to one person even where two persons share a
// name. The first example is shown at load with no name selected.
//
// Every example shown overwrites the shared case record and chart tables;
// after the window closes they hold the last example shown.
#pragma once

#include <string>
#include <vector>

#include "ui/modal_window.h"
#include "chart/board/chart_model.h"
#include "engine/chart_state.h"

class QListWidget;
class QPushButton;

namespace ziwei::chart {

class ChartCanvas;
class ChartController;

class FrmEg : public ui::ModalWindow {
  Q_OBJECT

 public:
  // Runs the load step with the program's example table; `state` must
  // outlive the window.
  FrmEg(QWidget* parent, ChartState& state);
  // The same with another table of lines in the example columns (name 1–10,
  // sex 11, birth code to 21, four blanks, commentary).
  FrmEg(QWidget* parent, ChartState& state, std::vector<std::string> table);
  ~FrmEg() override;

  board::ChartModel& Model() { return model_; }
  ChartController& Controller() { return *controller_; }
  ChartCanvas* Canvas() const;

  QListWidget* List1() const { return list1_; }  // names
  QListWidget* List2() const { return list2_; }  // birth codes (hidden)
  QListWidget* List3() const { return list3_; }  // commentaries (hidden)
  QListWidget* List4() const { return list4_; }  // the table's lines (hidden)

  // The commentary shown (Label2 of the centre panel).
  std::string Commentary() const;

  // Command1: fills List1..List3 from List4.
  void FillLists();
  // Casts and shows the example of entry `row` of the lists (a click on
  // List1). False, changing nothing, for a row out of range or a birth code
  // that cannot be cast (with a message).
  bool ShowExample(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The name list and the chart to the window's size.
  void PlaceContent();
  void Load(const std::vector<std::string>& table);
  bool CastRow(int row);
  void SetCommentary(const QString& text);
  void OnSelectionChanged();

  ChartState& state_;
  board::ChartModel model_;
  ChartController* controller_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QListWidget* list4_ = nullptr;
  QPushButton* command1_ = nullptr;
};

// Opens 命例赏析 modally on the shared chart state and returns once it has closed.
void OpenExampleWindow(QWidget* parent, ChartState& state);

}  // namespace ziwei::chart
