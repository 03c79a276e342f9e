// 紫斗星盘: the chart window FrmPan. Shows the natal chart of the shared
// chart state (the entry window or a library row has just cast it), with the
// toolbar: the 简/全 switch, save, case notes, previous/next hour and the
// four lists (三方四正, 大运, 流年, 流月). Page Up and Page Down step the hour;
// the window can be resized, the chart drawn to its size.
#pragma once

#include <QLabel>

#include "ui/modal_window.h"
#include "chart/board/chart_model.h"
#include "engine/chart_state.h"

class QComboBox;

namespace ziwei::chart {

class ChartController;
class ChartCanvas;
class PressLabel;

class FrmPan : public ui::ModalWindow {
  Q_OBJECT

 public:
  // Runs the load step on `state`, which must outlive the window.
  FrmPan(QWidget* parent, ChartState& state);
  ~FrmPan() override;

  board::ChartModel& Model() { return model_; }
  ChartController& Controller() { return *controller_; }
  ChartCanvas* Canvas() const;

  // The toolbar actions (also for tests).
  void PreviousHour();  // Image4
  void NextHour();      // Image6
  // The chart of the hour `delta` hours on, with the same lists chosen.
  void StepHour(int delta);
  void OpenNotes();     // Image2

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SyncLabels();

  board::ChartModel model_;
  ChartController* controller_ = nullptr;
  QLabel* label2_ = nullptr;
};

// Opens the chart window modally on the shared chart state and returns when
// it has been closed. The caller has cast the chart into `state` (the entry
// window's 排盘, a library row's double-click).
void OpenChartWindow(QWidget* parent, ChartState& state);

}  // namespace ziwei::chart
