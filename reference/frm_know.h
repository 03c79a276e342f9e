// FrmKnow: the two knowledge trees, 斗数概论 (TreeGaiLun) and 四化飞星
// (TreeSihua), one shown at a time. A click on a node shows the text of that
// topic — data/斗数概论/<node text>.txt or data/四化/<node text>.txt — in the
// text pane, with the node's text as the title Label0 over it. A separator
// node has no text and so reads the file ".txt" of its folder.
//
// Both trees are built at every opening; the opener chooses which one shows
// (and the caption 四化飞星 for the second).
#pragma once

#include <QString>

#include "ui/modal_window.h"

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ziwei::reference {

class TextPane;

class FrmKnow : public ui::ModalWindow {
  Q_OBJECT

 public:
  enum class Tree { GaiLun, SiHua };

  explicit FrmKnow(QWidget* parent = nullptr, Tree shown = Tree::GaiLun);

  // Shows one tree and hides the other; 四化飞星 also captions the window.
  void ShowTree(Tree tree);

  TextPane* Pane() const { return pane_; }
  QTreeWidget* TreeGaiLun() const { return treeGaiLun_; }
  QTreeWidget* TreeSihua() const { return treeSihua_; }
  // The path of the text on show (the hidden Label1).
  QString TextFilePath() const;

  // The key of a tree node (qq, cc0 … cc55, c1 … c8, cc11 …).
  static QString NodeKey(const QTreeWidgetItem* node);

 public slots:
  // Closing asks about unsaved edits first; the pane then forgets its file.
  void reject() override;

 private:
  void NodeClicked(QTreeWidgetItem* node, const QString& subfolder);

  TextPane* pane_;
  QTreeWidget* treeGaiLun_;
  QTreeWidget* treeSihua_;
  QListWidget* listGaiLun_;
  QLabel* label0_;
  QLabel* label1_;
};

}  // namespace ziwei::reference
