#include "reference/frm_know.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTreeWidget>

#include "ui/fonts.h"
#include "ui/script.h"
#include "ui/twips.h"
#include "reference/data_folder.h"
#include "reference/text_pane.h"
#include "reference/topic_lists.h"

namespace ziwei::reference {
namespace {

constexpr int kKeyRole = Qt::UserRole;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The classic tree look: dotted lines joining a node to its parent and its
// siblings (also between root nodes), and a small boxed plus or minus on a
// node with children.
// Derived from the script style, so the node texts are converted as every
// other painted text is.
class DottedBranchStyle : public ui::ScriptStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_IndicatorBranch) {
      ui::ScriptStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QRect r = option->rect;
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    const bool item = option->state & State_Item;
    const bool sibling = option->state & State_Sibling;
    const bool children = option->state & State_Children;
    const bool open = option->state & State_Open;

    painter->save();
    painter->setPen(QColor(128, 128, 128));
    // Dots on every other pixel, aligned to the view so the lines of
    // neighbouring rows join up.
    auto vertical = [&](int y1, int y2) {
      for (int y = y1; y <= y2; ++y)
        if (((y + cx) & 1) == 0) painter->drawPoint(cx, y);
    };
    auto horizontal = [&](int x1, int x2) {
      for (int x = x1; x <= x2; ++x)
        if (((x + cy) & 1) == 0) painter->drawPoint(x, cy);
    };
    // The first root has nothing above it to join.
    bool firstRoot = false;
    if (const auto* view = qobject_cast<const QTreeView*>(widget)) {
      const QModelIndex index = view->indexAt(QPoint(r.right() + 4, cy));
      firstRoot = index.isValid() && !index.parent().isValid() && index.row() == 0;
    }
    if (item) {
      horizontal(cx, r.right());
      if (!firstRoot) vertical(r.top(), cy);
      if (sibling) vertical(cy, r.bottom());
    } else if (sibling) {
      vertical(r.top(), r.bottom());
    }
    if (children) {
      const QRect box(cx - 4, cy - 4, 8, 8);
      painter->setPen(QColor(128, 128, 128));
      painter->setBrush(Qt::white);
      painter->drawRect(box);
      painter->setPen(Qt::black);
      painter->drawLine(cx - 2, cy, cx + 2, cy);
      if (!open) painter->drawLine(cx, cy - 2, cx, cy + 2);
    }
    painter->restore();
  }
};

QTreeWidget* MakeTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QString::fromLatin1(name));
  tree->setColumnCount(1);
  tree->header()->hide();
  // A long chapter title widens the column and the tree scrolls sideways,
  // rather than cutting the title short.
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tree->setRootIsDecorated(true);
  tree->setItemsExpandable(true);
  tree->setExpandsOnDoubleClick(true);
  // Node texts are the topics' file names: they cannot be edited.
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setFont(ui::DesignFont(ui::SongTi(), 10.5));
  tree->setIndentation(19);
  auto* style = new DottedBranchStyle;
  style->setParent(tree);
  tree->setStyle(style);
  return tree;
}

QTreeWidgetItem* MakeNode(const QString& key, const QString& text) {
  auto* node = new QTreeWidgetItem(QStringList{text});
  node->setData(0, kKeyRole, key);
  // Selectable and clickable, never editable.
  node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return node;
}

QTreeWidgetItem* MakeNodes(const TopicNode& topic) {
  QTreeWidgetItem* node = MakeNode(Q(topic.key), Q(topic.text));
  for (const TopicNode& child : topic.children) node->addChild(MakeNodes(child));
  return node;
}

// 载入斗数概论树: a one-level tree under a root of the given title, one node
// per item of the list box (keys cc0, cc1, …; an empty item gives a node
// without text).
void LoadGaiLunTree(QTreeWidget* tree, const QString& title, const QListWidget* list) {
  tree->clear();
  QTreeWidgetItem* root = MakeNode(QStringLiteral("qq"), title);
  for (int i = 0; i < list->count(); ++i) root->addChild(MakeNode(QStringLiteral("cc%1").arg(i), list->item(i)->text()));
  tree->addTopLevelItem(root);
}

// 载入四化飞星树: the 四化飞星 tree, its root expanded.
void LoadSiHuaTree(QTreeWidget* tree) {
  tree->clear();
  QTreeWidgetItem* root = MakeNodes(BuildSiHuaTree());
  tree->addTopLevelItem(root);
  root->setExpanded(true);
}

}  // namespace

FrmKnow::FrmKnow(QWidget* parent, Tree shown) : ui::ModalWindow(parent, 12120, 8730) {
  setObjectName(QStringLiteral("FrmKnow"));
  setWindowTitle(QStringLiteral("斗数概论"));

  treeGaiLun_ = MakeTree(this, "TreeGaiLun");
  treeGaiLun_->setGeometry(ui::TwipsRect(240, 360, 3495, 8175));
  treeSihua_ = MakeTree(this, "TreeSihua");

  // Label0: the title over the text. The design's 210 twips are less than a
  // line of 宋体 10.5 bold; the label keeps its centre line and grows to show
  // the whole text.
  label0_ = new QLabel(this);
  label0_->setObjectName(QStringLiteral("Label0"));
  label0_->setAlignment(Qt::AlignCenter);
  label0_->setFont(ui::DesignFont(ui::SongTi(), 10.5, true));
  QPalette red = label0_->palette();
  red.setColor(QPalette::WindowText, QColor(192, 0, 0));
  label0_->setPalette(red);
  label0_->setAttribute(Qt::WA_TranslucentBackground);
  {
    QRect r = ui::TwipsRect(3840, 120, 8055, 210);
    const int h = std::max(r.height(), label0_->fontMetrics().height());
    r.setTop(std::max(0, r.center().y() - h / 2));
    r.setHeight(h);
    // The label must not reach into the text box below it.
    const int textTop = ui::TwipsToPixels(360);
    if (r.bottom() >= textTop) r.moveBottom(textTop - 1);
    label0_->setGeometry(r);
  }

  TextPane::Options options;
  options.pointSize = 15;
  pane_ = new TextPane(this, options);
  pane_->PlaceText(3840, 360, 8085, 7575);
  pane_->PlaceButtons({QPoint(3840, 8040), QPoint(5000, 8040), QPoint(6160, 8040), QPoint(7320, 8040),
                       QPoint(8480, 8040), QPoint(9640, 8040), QPoint(10800, 8040)},
                      1095, 495);

  listGaiLun_ = new QListWidget(this);
  listGaiLun_->setObjectName(QStringLiteral("ListGaiLun"));
  listGaiLun_->hide();
  for (std::string_view item : GaiLunItems()) listGaiLun_->addItem(Q(item));

  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->hide();
  connect(pane_, &TextPane::textFileShown, label1_, &QLabel::setText);

  // Load: empty title, locked pane, TreeSihua on the place of TreeGaiLun,
  // both trees built.
  label0_->clear();
  pane_->SetState(TextPane::EditState::Locked);
  treeSihua_->setGeometry(treeGaiLun_->geometry());
  LoadGaiLunTree(treeGaiLun_, QStringLiteral("斗数概论"), listGaiLun_);
  LoadSiHuaTree(treeSihua_);

  connect(treeGaiLun_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node) { NodeClicked(node, Q(kGaiLunFolder)); });
  connect(treeSihua_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node) { NodeClicked(node, Q(kSiHuaFolder)); });
  // Enter on a node shows it too.
  connect(treeGaiLun_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* node) { NodeClicked(node, Q(kGaiLunFolder)); });
  connect(treeSihua_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* node) { NodeClicked(node, Q(kSiHuaFolder)); });

  ShowTree(shown);
}

void FrmKnow::ShowTree(Tree tree) {
  const bool siHua = tree == Tree::SiHua;
  treeGaiLun_->setVisible(!siHua);
  treeSihua_->setVisible(siHua);
  setWindowTitle(siHua ? QStringLiteral("四化飞星") : QStringLiteral("斗数概论"));
}

QString FrmKnow::TextFilePath() const { return label1_->text(); }

QString FrmKnow::NodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

void FrmKnow::NodeClicked(QTreeWidgetItem* node, const QString& subfolder) {
  if (!node) return;
  // An edited text is settled before the title changes; stay when the wanted
  // save failed.
  if (!pane_->LeaveText()) return;
  label0_->clear();
  label0_->setText(node->text(0));
  pane_->ShowTextFile(TopicFilePath(subfolder, node->text(0)));
}

void FrmKnow::reject() {
  if (!pane_->LeaveText()) return;
  pane_->Clear();
  label1_->clear();
  ui::ModalWindow::reject();
}

}  // namespace ziwei::reference
