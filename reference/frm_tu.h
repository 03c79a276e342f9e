// FrmTU, 六十星系和十二命盘: choose the palace pair of 紫微 in List1; the
// window shows that chart type's picture (Image2), the relationships of its
// star systems (one of the six captions Label1(i)) and its star systems
// (List2). A click on a system shows data/六十星系/<system>.txt in the text
// pane; 保存修改 writes to the file of the system selected at that moment,
// and while no system is selected it says so (NoSystemMessage) and writes
// nothing.
#pragma once

#include <QString>
#include <array>

#include "ui/modal_window.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace ziwei::reference {

class TextPane;

class FrmTU : public ui::ModalWindow {
  Q_OBJECT

 public:
  explicit FrmTU(QWidget* parent = nullptr);

  // 保存修改 with no star system selected: 没有选择星系！…
  static QString NoSystemMessage();

  TextPane* Pane() const { return pane_; }
  // The chart type chosen in List1 (0 子午 … 5 巳亥), -1 before any choice.
  int ChosenType() const { return chosenType_; }
  // The file 保存修改 writes to: the selected system's; empty when none.
  QString SelectedSystemPath() const;

 public slots:
  void reject() override;

 private:
  void ChooseType(int type);
  void ChooseSystem();
  void SaveChanges();

  TextPane* pane_;
  QLabel* image2_;
  QGroupBox* frame1_;
  QGroupBox* frame2_;
  QListWidget* list1_;
  QListWidget* list2_;
  std::array<QLabel*, 6> label1_{};
  int chosenType_ = -1;
  QListWidgetItem* shownSystem_ = nullptr;  // the List2 item whose text is on show
};

}  // namespace ziwei::reference
