// Binds a chart model to the widgets of a chart window: the canvas (created
// here), the 简/全 switch, the save icon and the four lists. Every chart
// window uses it — 紫斗星盘, 命例赏析 and 安星演练 each create their own
// toolbar widgets at their own places (or none) and hand them over.
//
// Clicks on the canvas open the label's text (OpenTextWindow) or the user
// guide; a click on a palace's empty area selects the palace (Combo1 in
// step). The canvas's context menu offers 保存图片…, 复制图片, 导出 SVG…,
// 导出 PDF… and 打印… (Ctrl+S, Ctrl+C and Ctrl+P in the whole window), in a
// resizable window 恢复默认大小, and the two toggles 飞化箭头 and 离心自化,
// which keep their choice in set.ini.
//
// 命例赏析 (canvas at 120, 42):
//   board::ChartModelOptions o;  o.centre = board::ExampleWindowCentre();
//   model = board::ChartModel(state, o, &render::QtMeasurer());
//   LoadSiHuaTable(state, geng);  model.Create(settings);
//   controller = new ChartController(model, this, {120, 42}, {label3, image1, combo1, …});
//   per example: CastExample(state, …); model.FillYearCombo(); model.ShowCast();
//                model.board().SetText(model.board().Find("Label2"), commentary); controller->Sync();
// 安星演练: o.centre = board::PracticeWindowCentre(); o.overlays = false; a toolbar
//   of Label3 and Image1 only; CastPractice(state, …) then model.ShowCast();
//   controller->saveTitle and controller->proposedName for its own save dialog;
//   model.chart().SetLinesVisible(…) and Board::SetVisible for its own steps.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string_view>

#include "chart/board/chart_model.h"
#include "chart/save_image.h"

class QComboBox;
class QDialog;
class QUrl;
class QWidget;

namespace ziwei::ui {
class ClickLabel;
}

namespace ziwei::chart {

class ChartCanvas;

struct ChartToolbar {
  ui::ClickLabel* label3 = nullptr;  // 简/全
  ui::ClickLabel* image1 = nullptr;  // save the picture
  QComboBox* combo1 = nullptr;       // 三方四正
  QComboBox* combo2 = nullptr;       // 大运
  QComboBox* combo3 = nullptr;       // 流年
  QComboBox* combo4 = nullptr;       // 流月
  QComboBox* combo5 = nullptr;       // 流日
  QComboBox* combo6 = nullptr;       // 流时
};

// What a chart window's load step takes from set.ini: the engine's settings
// (庚干四化, 天马设定), 星盘底色, what the chart adds on request, and the
// script the windows show now.
board::ChartLoadSettings ReadChartLoadSettings();

// The keys of the chart windows: Ctrl+S saves the picture (as the save
// icon), Ctrl+P prints it, Ctrl+C copies it to the clipboard.
inline const QKeySequence kSaveKeys{Qt::CTRL | Qt::Key_S};
inline const QKeySequence kPrintKeys{Qt::CTRL | Qt::Key_P};
inline const QKeySequence kCopyKeys{Qt::CTRL | Qt::Key_C};

class ChartController : public QObject {
  Q_OBJECT

 public:
  // The canvas is created as a child of `window` at `canvasAt`.
  ChartController(board::ChartModel& model, QWidget* window, QPoint canvasAt, ChartToolbar toolbar);

  ChartCanvas* Canvas() const { return canvas_; }
  board::ChartModel& Model() { return model_; }

  // The save dialog's title and proposed name (default: the chart window's
  // title and the name as Lbl姓名 shows it).
  QString saveTitle = ChartSaveTitle();
  std::function<QString()> proposedName;
  // When set and false there is no chart on the canvas: saving, copying,
  // exporting and printing show `noChartMessage` instead.
  std::function<bool()> hasChart;
  QString noChartMessage = QStringLiteral("当前没有星盘！");

  // Copies the model's controls into the widgets and repaints the canvas.
  void Sync();

  // The actions, also for tests.
  void OpenItem(board::ItemId item);
  // A click on the canvas away from every clickable label: selects the
  // palace under it. False when it is in no palace (or there is no chart).
  bool SelectPalaceAt(double x, double y);
  // The menu's toggles: set the chart and keep the choice in set.ini.
  void SetFlyingArrows(bool on);
  void SetSelfTransformations(bool on);
  void SetInwardSelfTransformations(bool on);
  void SetLaiYin(bool on);
  // The reading windows beside the chart (reading_windows.h), not modal;
  // each closes with the chart window. Also for tests.
  QDialog* OpenTimeline();
  QDialog* OpenSiHuaTable();
  SaveOutcome SaveImage();
  void ShowContextMenu(QPoint canvasPos);

 signals:
  // After any change of the chart by a user action (the window may update
  // its own labels).
  void chartChanged();

 private:
  void SyncCombo(QComboBox* combo, const board::ComboState& state);
  // Keeps a toggle of the chart menu in set.ini for the next chart window.
  void RememberViewSetting(std::string_view key, bool on);
  // False, after saying so, when there is no chart to put out.
  bool ChartToPutOut();
  void Changed();

  board::ChartModel& model_;
  QWidget* window_;
  ChartToolbar toolbar_;
  ChartCanvas* canvas_;
};

}  // namespace ziwei::chart
