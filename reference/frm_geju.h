// FrmGeJu, 格局研究: the 53 auspicious patterns (吉格, List1) and the 37
// inauspicious ones (凶格, List2); a click on a pattern shows
// data/格局/<pattern>.txt in the text pane. 马头带箭格 (吉格) and 马头带剑格
// (凶格) are two patterns with two files.
#pragma once

#include <QString>

#include "ui/modal_window.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace ziwei::reference {

class TextPane;

class FrmGeJu : public ui::ModalWindow {
  Q_OBJECT

 public:
  explicit FrmGeJu(QWidget* parent = nullptr);

  TextPane* Pane() const { return pane_; }
  // The path of the text on show (the hidden Label1).
  QString TextFilePath() const;

 public slots:
  void reject() override;

 private:
  void ChoosePattern(QListWidget* list, QListWidget* other);

  TextPane* pane_;
  QListWidget* list1_;
  QListWidget* list2_;
  QLabel* label1_;
  QListWidgetItem* shownPattern_ = nullptr;
};

}  // namespace ziwei::reference
