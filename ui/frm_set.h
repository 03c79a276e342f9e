// 系统设置: the settings window. Shows and edits the keys of set.ini
// (section 设定): 庚干四化, 天马设定, 闰月设定 and the chart background colour
// 星盘底色, below them 界面文字 (Combo6: 简体, 繁體（臺灣）, 繁體（香港）); in
// its 出生时间 frame, 真太阳时 and 子时换日; in its 星盘显示 frame, what the
// chart adds on request (飞化箭头, 离心自化, 公历日期, 小限岁数, 运流马鸾).
// Nothing is written until 确 定 or 恢复默认; the close box writes nothing. A
// script written by 确 定 or 恢复默认 takes effect at once in every open window.
// A write that fails is reported, and 确 定 then keeps the window open.
#pragma once

#include <QColor>
#include <array>
#include <QStringList>

#include "core/script.h"
#include "core/settings.h"
#include "ui/modal_window.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QPushButton;

namespace ziwei::ui {

class ClickLabel;

class FrmSet : public ModalWindow {
  Q_OBJECT

 public:
  explicit FrmSet(QWidget* parent = nullptr);

  // Writes the window's choices the user changed since it opened (and the
  // keys set.ini lacks) over set.ini as it is on disk, under the save lock, in
  // the order: the four, then 真太阳时 and 子时换日, then 界面文字, then the
  // five of 星盘显示, with one replacement of set.ini; the keys the user left
  // alone keep what another copy of the program may have written meanwhile.
  // A failure is shown and gives false.
  bool SetIni();
  // The script Combo6 shows.
  core::Script ChosenScript() const;

  QColor SwatchColour() const { return swatch_; }

  // The chart's text colours that `background` leaves hard to read (too
  // little contrast), by name: "红字", "蓝字", "黑字"; empty when all read well.
  static QStringList TextsHiddenBy(const QColor& background);
  // Asked when the chosen colour hides some of them: 这个星盘底色会使…看不清…
  static QString HiddenTextsQuestion(const QStringList& texts);

 private:
  void Load();
  core::AllSettings Chosen() const;
  // SetIni; with everyKey (恢复默认) every key is written.
  bool WriteChoices(bool everyKey);
  void SelectDefaults();
  void SetSwatch(const QColor& c);
  void OnSwatchClicked();
  void OnOk();
  void OnRestoreDefaults();

  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;  // 真太阳时
  QComboBox* combo5_ = nullptr;  // 子时换日
  QSpinBox* spin临界_ = nullptr;  // 时辰临界提醒, minutes (0: none)
  QComboBox* combo6_ = nullptr;  // 界面文字
  // 星盘显示: 飞化箭头, 离心自化, 公历日期, 小限岁数, 运流马鸾.
  std::array<QCheckBox*, 7> views_{};
  ClickLabel* label2_ = nullptr;
  QLabel* colourWarning_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QColor swatch_;
  core::AllSettings shown_;  // set.ini as the window showed it (or last wrote it)
  QColor lastDialogColour_ = Qt::black;  // the colour dialog's preset, this opening only
};

}  // namespace ziwei::ui
