// 系统设置: the settings window. Shows and edits the four keys of set.ini
// (section 设定): 庚干四化, 天马设定, 闰月设定 and the chart background colour
// 星盘底色, and below them 界面文字 (Combo4: 简体, 繁體（臺灣）, 繁體（香港）).
// Nothing is written until 确 定 or 恢复默认; the close box writes nothing.
// A script written by 确 定 or 恢复默认 takes effect at once in every open
// window.
#pragma once

#include <QColor>

#include "core/script.h"
#include "ui/modal_window.h"

class QComboBox;
class QPushButton;

namespace ziwei::ui {

class ClickLabel;

class FrmSet : public ModalWindow {
  Q_OBJECT

 public:
  explicit FrmSet(QWidget* parent = nullptr);

  // Writes the four keys from the window's current choices, in their order,
  // then 界面文字.
  bool SetIni();
  // The script Combo4 shows.
  core::Script ChosenScript() const;

  QColor SwatchColour() const { return swatch_; }

 private:
  void Load();
  void SelectDefaults();
  void SetSwatch(const QColor& c);
  void OnSwatchClicked();
  void OnOk();
  void OnRestoreDefaults();

  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  ClickLabel* label2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QColor swatch_;
  QColor lastDialogColour_ = Qt::black;  // the colour dialog's preset, this opening only
};

}  // namespace ziwei::ui
