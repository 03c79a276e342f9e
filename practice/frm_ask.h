// 安星演练: the placement-practice window FrmAsk. A learner picks one of the
// 43 placement drills and reads its rule, casts a practice chart for any
// lunar date (排盘) drawn as the chart window draws the natal chart, and runs
// the date search (查询) for the dates whose life palace holds chosen major
// stars in a chosen branch.
//
// The search runs in slices from the event loop: the window repaints and the
// two frame captions count the lines while it runs, and 259 200 charts take
// well under a second. The result lists are model-backed list views.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

#include "ui/modal_window.h"
#include "ui/shared_chart.h"
#include "chart/board/chart_model.h"
#include "engine/chart_state.h"
#include "practice/date_list_model.h"
#include "practice/search.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ziwei::ui {
class ClickLabel;
}
namespace ziwei::chart {
class ChartController;
class ChartCanvas;
}  // namespace ziwei::chart

namespace ziwei::practice {

class FrmAsk : public ui::ModalWindow {
  Q_OBJECT

 public:
  // Runs the load step; `state` (the shared chart of the run) must outlive the window.
  explicit FrmAsk(QWidget* parent, ChartState& state = ui::SharedChartState());
  ~FrmAsk() override;

  board::ChartModel& Model() { return model_; }
  chart::ChartController& Controller() { return *controller_; }
  chart::ChartCanvas* Canvas() const;
  DateListModel& MatchesModel() { return *list1Model_; }   // List1
  DateListModel& AllDatesModel() { return *list2Model_; }  // List2

  // The handlers (also for tests).
  void ChooseTopic(int index);  // ComboXing
  void OnCast();                // Command3 排盘: the pair check, then KaiShi
  void OnQuery();               // Command1 查询: the checks, then CHAXUN
  void ToggleView();            // Label3
  // A click on a result line: its date into the hidden date lists, then START.
  void ShowResultLine(const QString& line);

  bool Searching() const { return search_ != nullptr; }
  // The work of one slice of the search before the window has the event loop
  // back (default 40 ms): the captions then advance and the window repaints
  // at that rate. 0 computes one batch of charts per slice.
  void SetSliceMilliseconds(qint64 ms) { sliceMs_ = ms; }
  // True while a cast chart is on the canvas (none before the first cast and
  // after a search until a result is shown).
  bool ChartShown() const { return chartShown_; }

 signals:
  void searchFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The chart, the result frames and the explanation frame to the window's size.
  void PlaceContent();
  void BuildControls();
  void Load();
  void KaiShi();
  // Casts the given date with the sex of Option1/Option2 and draws it.
  void Start(StemBranch year, int month, int day, int hour);
  void HideChart();
  void Chaxun();
  void RunSlice();
  void FinishSearch();
  void SetSearchControlsEnabled(bool enabled);
  void UpdateFrameCaptions();
  void OnListIndex(QListView* list, const QModelIndex& index);

  ChartState& state_;
  board::ChartModel model_;
  chart::ChartController* controller_ = nullptr;
  EngineSettings settings_;
  bool chartShown_ = false;
  QString shownBirthText_;  // BirthText of the chart shown, as stored (14 characters)

  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QComboBox* combo9_ = nullptr;   // year stem
  QComboBox* combo10_ = nullptr;  // year branch
  QComboBox* combo11_ = nullptr;  // month
  QComboBox* combo12_ = nullptr;  // day
  QComboBox* combo13_ = nullptr;  // hour
  QPushButton* command3_ = nullptr;
  QCheckBox* check_[4] = {};  // 所有年, 所有月, 所有日, 所有时
  QPushButton* command1_ = nullptr;
  QComboBox* combo8_ = nullptr;  // life palace branch
  QComboBox* combo6_ = nullptr;  // major stars
  QComboBox* combo7_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QListView* list1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QListView* list2_ = nullptr;
  ui::ClickLabel* label3_ = nullptr;
  ui::ClickLabel* image1_ = nullptr;
  QComboBox* comboXing_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QLabel* labelTxt_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QComboBox* hidden_[5] = {};  // Combo1..Combo5: stem, branch, month, day, hour

  DateListModel* list1Model_ = nullptr;
  DateListModel* list2Model_ = nullptr;

  std::unique_ptr<DateSearch> search_;
  QTimer* searchTimer_ = nullptr;
  QElapsedTimer searchClock_;
  qint64 sliceMs_ = 40;
  std::vector<SearchLine> allBatch_, matchBatch_;
};

// Opens the practice window modally on `state` and returns when it is closed.
void OpenPracticeWindow(QWidget* parent, ChartState& state);

}  // namespace ziwei::practice
