#include "chart/chart_controller.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QMenu>
#include <QShortcut>

#include "core/settings.h"
#include "ui/click_label.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/modal_window.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/settings_file.h"
#include "chart/chart_canvas.h"
#include "chart/reading_windows.h"
#include "core/chart_view_settings.h"
#include "core/settings.h"
#include "reference/data_folder.h"
#include "reference/text_window.h"

namespace ziwei::chart {

board::ChartLoadSettings ReadChartLoadSettings() {
  board::ChartLoadSettings s;
  const auto path = ui::ToFsPath(ui::SettingsPath());
  const core::AllSettings all = core::ReadAllSettings(path);
  s.engine = core::EngineSettingsOf(all.settings);
  if (all.settings.chartColour) s.background = board::FromColourNumber(*all.settings.chartColour);
  s.view = all.view;
  s.script = ui::CurrentScript();
  return s;
}

ChartController::ChartController(board::ChartModel& model, QWidget* window, QPoint canvasAt, ChartToolbar toolbar)
    : QObject(window), model_(model), window_(window), toolbar_(toolbar) {
  canvas_ = new ChartCanvas(model_.board(), [this](double x, double y) { return model_.ClickableAt(x, y); }, window);
  canvas_->move(canvasAt);
  proposedName = [this] { return QString::fromStdString(model_.ShownName()); };

  connect(canvas_, &ChartCanvas::itemClicked, this, &ChartController::OpenItem);
  connect(canvas_, &ChartCanvas::areaClicked, this, [this](double x, double y) { SelectPalaceAt(x, y); });
  connect(canvas_, &QWidget::customContextMenuRequested, this, &ChartController::ShowContextMenu);
  if (toolbar_.label3) {
    connect(toolbar_.label3, &ui::ClickLabel::clicked, this, [this] {
      model_.ToggleView();
      Changed();
    });
  }
  if (toolbar_.image1) connect(toolbar_.image1, &ui::ClickLabel::clicked, this, [this] { SaveImage(); });
  auto bind = [this](QComboBox* combo, void (board::ChartModel::*select)(int)) {
    if (!combo) return;
    // A choice runs its handler, also when the entry shown is chosen again.
    connect(combo, &QComboBox::activated, this, [this, select](int index) {
      (model_.*select)(index);
      Changed();
    });
  };
  bind(toolbar_.combo1, &board::ChartModel::SelectCombo1);
  bind(toolbar_.combo2, &board::ChartModel::SelectCombo2);
  bind(toolbar_.combo3, &board::ChartModel::SelectCombo3);
  bind(toolbar_.combo4, &board::ChartModel::SelectCombo4);
  bind(toolbar_.combo5, &board::ChartModel::SelectCombo5);
  bind(toolbar_.combo6, &board::ChartModel::SelectCombo6);

  // The keys of the picture's actions, in the whole window.
  auto key = [this](const char* name, QKeySequence keys, auto action) {
    auto* shortcut = new QShortcut(keys, window_);
    shortcut->setObjectName(QString::fromLatin1(name));
    connect(shortcut, &QShortcut::activated, this, action);
  };
  key("SaveShortcut", kSaveKeys, [this] { SaveImage(); });
  key("PrintShortcut", kPrintKeys, [this] {
    if (ChartToPutOut()) PrintBoard(window_, model_.board());
  });
  key("CopyShortcut", kCopyKeys, [this] {
    if (ChartToPutOut()) CopyImage(model_.board());
  });
}

bool ChartController::SelectPalaceAt(double x, double y) {
  if (hasChart && !hasChart()) return false;
  const int p = model_.PalaceAt(x, y);
  if (!p || !model_.SelectPalace(p)) return false;
  Changed();
  return true;
}

void ChartController::RememberViewSetting(std::string_view key, bool on) {
  // Under the save lock, over set.ini as it is now: another copy's settings stay.
  const core::IniEntry entry{key, core::ShownValue(on)};
  ui::WriteSettingsValues(core::kSettingsSection, std::span<const core::IniEntry>(&entry, 1), window_);
}

void ChartController::SetFlyingArrows(bool on) {
  model_.SetFlyingArrows(on);
  RememberViewSetting(core::kKeyFlyingArrows, on);
  Changed();
}

void ChartController::SetSelfTransformations(bool on) {
  model_.SetSelfTransformations(on);
  RememberViewSetting(core::kKeySelfTransformations, on);
  Changed();
}

void ChartController::SetInwardSelfTransformations(bool on) {
  model_.SetInwardSelfTransformations(on);
  core::WriteChartViewSetting(core::kKeyInwardSelfTransformations, on, ui::ToFsPath(ui::SettingsPath()));
  Changed();
}

void ChartController::SetLaiYin(bool on) {
  model_.SetLaiYin(on);
  core::WriteChartViewSetting(core::kKeyLaiYin, on, ui::ToFsPath(ui::SettingsPath()));
  Changed();
}

QDialog* ChartController::OpenTimeline() {
  const auto birth = model_.Birth();
  auto* w = new TimelineWindow(
      model_.state(), birth ? std::optional<int>(birth->lunarYear) : std::nullopt,
      [this](int decade, int age) {
        // As the lists choose them: a decade, or the year of an age.
        if (decade) model_.SelectCombo2(decade);
        if (age) model_.SelectCombo3(age);
        Changed();
      },
      window_);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  return w;
}

QDialog* ChartController::OpenSiHuaTable() {
  auto* w = new SiHuaTableWindow(
      model_.state(), model_.ShownOverlay(),
      [this](int palace) {
        if (model_.SelectPalace(palace)) Changed();
      },
      window_);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  return w;
}

void ChartController::SyncCombo(QComboBox* combo, const board::ComboState& state) {
  if (!combo) return;
  QSignalBlocker block(combo);
  bool same = combo->count() == static_cast<int>(state.items.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == QString::fromStdString(state.items[static_cast<std::size_t>(i)]);
  if (!same) {
    combo->clear();
    int widest = 0;
    const QFontMetrics fm(combo->font());
    for (const std::string& s : state.items) {
      const QString t = QString::fromStdString(s);
      combo->addItem(t);
      widest = std::max(widest, fm.horizontalAdvance(t));
    }
    // The list opens wide enough for its entries even where the box is narrow.
    combo->view()->setMinimumWidth(widest + 32);
  }
  combo->setCurrentIndex(state.current);
  combo->setEnabled(state.enabled);
}

void ChartController::Sync() {
  const board::ChartControls& c = model_.controls();
  if (toolbar_.label3) toolbar_.label3->setText(QString::fromStdString(c.label3));
  SyncCombo(toolbar_.combo1, c.combo1);
  SyncCombo(toolbar_.combo2, c.combo2);
  SyncCombo(toolbar_.combo3, c.combo3);
  SyncCombo(toolbar_.combo4, c.combo4);
  SyncCombo(toolbar_.combo5, c.combo5);
  SyncCombo(toolbar_.combo6, c.combo6);
  if (toolbar_.combo5) toolbar_.combo5->setToolTip(QString::fromStdString(c.combo5Tooltip));
  canvas_->update();
}

void ChartController::Changed() {
  Sync();
  emit chartChanged();
}

void ChartController::OpenItem(board::ItemId item) {
  const board::ClickAction a = model_.ActionOf(item);
  switch (a.kind) {
    case board::ClickAction::Kind::OpenText:
      reference::OpenTextWindow(QString::fromStdString(a.title),
                                reference::TopicFilePath(QString::fromStdString(a.folder), QString::fromStdString(a.file)),
                                window_);
      break;
    case board::ClickAction::Kind::OpenHelp:
      ui::OpenHelpPage(window_);
      break;
    case board::ClickAction::Kind::None:
      break;
  }
}

bool ChartController::ChartToPutOut() {
  if (!hasChart || hasChart()) return true;
  ui::ShowInformation(noChartMessage, window_);
  return false;
}

SaveOutcome ChartController::SaveImage() {
  if (!ChartToPutOut()) return SaveOutcome::Cancelled;
  SaveChartRequest request;
  request.title = saveTitle;
  request.proposedName = proposedName ? proposedName() : QString();
  return SaveChartImage(window_, canvas_->Picture(), request);
}

void ChartController::ShowContextMenu(QPoint canvasPos) {
  QMenu menu(window_);
  menu.setObjectName(QStringLiteral("ChartMenu"));
  const QString name = proposedName ? proposedName() : QString();
  menu.addAction(QStringLiteral("保存图片…"), this, [this] { SaveImage(); })->setShortcut(kSaveKeys);
  menu.addAction(QStringLiteral("复制图片"), this, [this] {
        if (ChartToPutOut()) CopyImage(model_.board());
      })->setShortcut(kCopyKeys);
  menu.addSeparator();
  menu.addAction(QStringLiteral("导出 SVG…"), this, [this, name] {
    if (ChartToPutOut()) ExportSvg(window_, model_.board(), name);
  });
  menu.addAction(QStringLiteral("导出 PDF…"), this, [this, name] {
    if (ChartToPutOut()) ExportPdf(window_, model_.board(), name);
  });
  menu.addSeparator();
  menu.addAction(QStringLiteral("打印…"), this, [this] {
        if (ChartToPutOut()) PrintBoard(window_, model_.board());
      })->setShortcut(kPrintKeys);
  // A resized window goes back to the size at which the chart is drawn as designed.
  if (auto* frame = qobject_cast<ui::ModalWindow*>(window_); frame && frame->Resizable()) {
    menu.addSeparator();
    QAction* restore = menu.addAction(QStringLiteral("恢复默认大小"), frame, &ui::ModalWindow::RestoreDesignSize);
    restore->setObjectName(QStringLiteral("RestoreSize"));
    restore->setEnabled(frame->size() != frame->DesignSize() || frame->isMaximized());
  }
  menu.addSeparator();
  // The reading aids' switches, each kept in set.ini by its slot.
  const auto addSwitch = [&](const QString& caption, const QString& objectName, bool on,
                             void (ChartController::*slot)(bool)) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setChecked(on);
    connect(action, &QAction::toggled, this, slot);
  };
  // The flying arrows start from a palace chosen on the chart or in Combo1.
  addSwitch(QStringLiteral("飞化箭头"), QStringLiteral("ActionFlying"), model_.view().flyingArrows,
            &ChartController::SetFlyingArrows);
  addSwitch(QStringLiteral("离心自化"), QStringLiteral("ActionSelf"), model_.view().selfTransformations,
            &ChartController::SetSelfTransformations);
  addSwitch(QStringLiteral("向心自化"), QStringLiteral("ActionInward"), model_.view().inwardSelfTransformations,
            &ChartController::SetInwardSelfTransformations);
  addSwitch(QStringLiteral("来因宫"), QStringLiteral("ActionLaiYin"), model_.view().laiYin,
            &ChartController::SetLaiYin);
  menu.addSeparator();
  QAction* table = menu.addAction(QStringLiteral("四化表…"), this, [this] {
    if (ChartToPutOut()) OpenSiHuaTable();
  });
  table->setObjectName(QStringLiteral("ActionSiHuaTable"));
  if (model_.overlays()) {
    QAction* timeline = menu.addAction(QStringLiteral("运限表…"), this, [this] {
      if (ChartToPutOut()) OpenTimeline();
    });
    timeline->setObjectName(QStringLiteral("ActionTimeline"));
  }
  menu.exec(canvas_->mapToGlobal(canvasPos));
}

}  // namespace ziwei::chart
