// FrmKnow: the two knowledge trees, their keys and texts, the node clicks
// and the refused renaming.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/encoding.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "reference/frm_know.h"
#include "reference/text_pane.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::reference {
namespace {

using ui::MessageAnswer;
using ui::MessageIcon;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

namespace fs = std::filesystem;

using ziwei::testing::Gb;

class FrmKnowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(dir_.path()));
    fs::create_directories(dir_ / "data" / "斗数概论");
    fs::create_directories(dir_ / "data" / "四化");
  }

  static QPlainTextEdit* Text1(QWidget* w) { return w->findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }
  static QLabel* Label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }

  // Clicks a node where the user sees it.
  static void Click(QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  }

  static QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->child(i)->text(0) == text) return parent->child(i);
    return nullptr;
  }

  fs::path Topic(std::string_view folder, std::string_view name) const {
    return dir_ / "data" / folder / (std::string(name) + ".txt");
  }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
};

TEST_F(FrmKnowTest, TheOpenerChoosesTreeAndCaption) {
  const struct {
    FrmKnow::Tree tree;
    const char* caption;
    const char* shown;
    const char* hidden;
    bool rootExpanded;
    int rootChildren;
  } cases[] = {
      {FrmKnow::Tree::GaiLun, "斗数概论", "TreeGaiLun", "TreeSihua", false, 56},
      {FrmKnow::Tree::SiHua, "四化飞星", "TreeSihua", "TreeGaiLun", true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    FrmKnow w(nullptr, c.tree);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
    auto* shown = w.findChild<QTreeWidget*>(QString::fromLatin1(c.shown));
    auto* hidden = w.findChild<QTreeWidget*>(QString::fromLatin1(c.hidden));
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(shown->geometry(), hidden->geometry()) << "TreeSihua stands on the place of TreeGaiLun";
    ASSERT_EQ(shown->topLevelItemCount(), 1);
    QTreeWidgetItem* root = shown->topLevelItem(0);
    EXPECT_EQ(root->text(0), QString::fromUtf8(c.caption));
    EXPECT_EQ(FrmKnow::NodeKey(root), "qq");
    EXPECT_EQ(root->isExpanded(), c.rootExpanded);
    EXPECT_EQ(root->childCount(), c.rootChildren);
    // Both trees are built, whichever shows.
    EXPECT_EQ(hidden->topLevelItemCount(), 1);
    EXPECT_TRUE(Label(&w, "Label0")->text().isEmpty());
    EXPECT_TRUE(Text1(&w)->isReadOnly());
  }
}

TEST_F(FrmKnowTest, GaiLunChaptersWithKeysAndSeparators) {
  FrmKnow w;
  QTreeWidgetItem* root = w.TreeGaiLun()->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 56);
  const std::set<int> separators = {0, 5, 10, 23, 29, 35, 40, 43};
  for (int i = 0; i < 56; ++i) {
    EXPECT_EQ(FrmKnow::NodeKey(root->child(i)), QStringLiteral("cc%1").arg(i));
    EXPECT_EQ(root->child(i)->text(0).isEmpty(), separators.count(i) == 1) << i;
    EXPECT_EQ(root->child(i)->childCount(), 0);
  }
  EXPECT_EQ(root->child(1)->text(0), "命学态度");
  EXPECT_EQ(root->child(9)->text(0), "纳音五行");
  EXPECT_EQ(root->child(44)->text(0), "命局、大限、小限流年的关系");
  EXPECT_EQ(root->child(55)->text(0), "流年将前十二神吉凶断");
}

TEST_F(FrmKnowTest, SiHuaTreeWithItsStemsAndSixtyFlyingPalaceNodes) {
  FrmKnow w(nullptr, FrmKnow::Tree::SiHua);
  QTreeWidgetItem* root = w.TreeSihua()->topLevelItem(0);
  const QStringList first = {"四化总论", "禄", "权", "科", "忌", "十天干四化", "生年天干四化论断", "四化飞宫"};
  ASSERT_EQ(root->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(root->child(i)->text(0), first[i]);
    EXPECT_EQ(FrmKnow::NodeKey(root->child(i)), QStringLiteral("c%1").arg(i + 1));
    EXPECT_FALSE(root->child(i)->isExpanded());
  }

  const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
  QTreeWidgetItem* tenStems = root->child(5);
  QTreeWidgetItem* natal = root->child(6);
  ASSERT_EQ(tenStems->childCount(), 10);
  ASSERT_EQ(natal->childCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tenStems->child(i)->text(0), stems.mid(i, 1));
    EXPECT_EQ(FrmKnow::NodeKey(tenStems->child(i)), QStringLiteral("cc1%1").arg(i + 1));
    EXPECT_EQ(natal->child(i)->text(0), stems.mid(i, 1) + "干生年");
    EXPECT_EQ(FrmKnow::NodeKey(natal->child(i)), QStringLiteral("cc2%1").arg(i + 1));
  }

  // 四化飞宫: for each palace four nodes 宫--化禄 权 科 忌, then a separator.
  const QString palaces = QStringLiteral("本命兄弟夫妻子女财帛疾厄迁移奴仆官禄田宅福德父母");
  const QString markers = QStringLiteral("禄权科忌");
  QTreeWidgetItem* flying = root->child(7);
  ASSERT_EQ(flying->childCount(), 60);
  for (int k = 1; k <= 12; ++k) {
    for (int l = 1; l <= 5; ++l) {
      QTreeWidgetItem* node = flying->child((k - 1) * 5 + (l - 1));
      EXPECT_EQ(FrmKnow::NodeKey(node), QStringLiteral("cc3%1cc3%2").arg(k).arg(l));
      const QString expected = l == 5 ? QString() : palaces.mid((k - 1) * 2, 2) + "宫--化" + markers.mid(l - 1, 1);
      EXPECT_EQ(node->text(0), expected) << k << "," << l;
    }
  }
  EXPECT_EQ(flying->child(0)->text(0), "本命宫--化禄");
  EXPECT_EQ(flying->child(58)->text(0), "父母宫--化忌");
}

TEST_F(FrmKnowTest, NodeClicksShowTheTopicUnderItsTitle) {
  WriteBytes(Topic("斗数概论", "纳音五行"), Gb("六十甲子纳音。\r\n"));
  WriteBytes(Topic("斗数概论", "斗数概论"), Gb("总纲。\r\n"));
  WriteBytes(Topic("四化", "本命宫--化禄"), Gb("命宫化禄。\r\n"));
  const struct {
    FrmKnow::Tree tree;
    std::vector<const char*> path;  // node texts from below the root; empty: the root
    const char* folder;
    const char* topic;
    const char* text;
  } cases[] = {
      {FrmKnow::Tree::GaiLun, {}, "斗数概论", "斗数概论", "总纲。\n"},
      {FrmKnow::Tree::GaiLun, {"纳音五行"}, "斗数概论", "纳音五行", "六十甲子纳音。\n"},
      {FrmKnow::Tree::SiHua, {"四化飞宫", "本命宫--化禄"}, "四化", "本命宫--化禄", "命宫化禄。\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    FrmKnow w(nullptr, c.tree);
    w.show();
    QTreeWidget* tree = c.tree == FrmKnow::Tree::SiHua ? w.TreeSihua() : w.TreeGaiLun();
    QTreeWidgetItem* node = tree->topLevelItem(0);
    for (const char* step : c.path) {
      node->setExpanded(true);
      node = Child(node, QString::fromUtf8(step));
      ASSERT_NE(node, nullptr) << step;
    }
    Click(tree, node);
    EXPECT_EQ(Label(&w, "Label0")->text(), QString::fromUtf8(c.topic));
    EXPECT_EQ(Text1(&w)->toPlainText(), QString::fromUtf8(c.text));
    EXPECT_EQ(w.TextFilePath(), ui::FromFsPath(Topic(c.folder, c.topic)));
    QTest::qWait(20);  // let the tree lay out its column and scroll bars
    if (const char* out = std::getenv("ZIWEI_GRAB_DIR"); out && c.path.size() == 2)
      w.grab().save(QDir(out).filePath("FrmKnow-SiHua.png"));
    if (const char* out = std::getenv("ZIWEI_GRAB_DIR"); out && c.path.size() == 1)
      w.grab().save(QDir(out).filePath("FrmKnow-GaiLun.png"));
  }
  EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(FrmKnowTest, ASeparatorReadsDotTxtInItsFolder) {
  FrmKnow w(nullptr, FrmKnow::Tree::SiHua);
  w.show();
  QTreeWidgetItem* flying = Child(w.TreeSihua()->topLevelItem(0), "四化飞宫");
  flying->setExpanded(true);
  QTreeWidgetItem* separator = flying->child(4);  // after 本命宫--化忌
  ASSERT_TRUE(separator->text(0).isEmpty());
  ASSERT_FALSE(fs::exists(dir_ / "data" / "四化" / ".txt"));

  Click(w.TreeSihua(), separator);
  EXPECT_TRUE(Label(&w, "Label0")->text().isEmpty());
  EXPECT_TRUE(Text1(&w)->toPlainText().isEmpty());
  EXPECT_TRUE(fs::exists(dir_ / "data" / "四化" / ".txt")) << "the reader leaves the missing topic empty";
  EXPECT_EQ(w.TextFilePath(), ui::FromFsPath(dir_ / "data" / "四化" / ".txt"));
  EXPECT_EQ(boxes_.count(), 0);

  // What is in that file is what such a node shows, in the 斗数概论 tree too.
  WriteBytes(dir_ / "data" / "斗数概论" / ".txt", Gb("分隔\r\n"));
  FrmKnow g;
  g.show();
  QTreeWidgetItem* root = g.TreeGaiLun()->topLevelItem(0);
  root->setExpanded(true);
  Click(g.TreeGaiLun(), root->child(5));
  EXPECT_EQ(Text1(&g)->toPlainText(), "分隔\n");
}

TEST_F(FrmKnowTest, AMissingFolderShowsTheReadErrorAndStillTheTitle) {
  fs::remove_all(dir_ / "data" / "四化");
  FrmKnow w(nullptr, FrmKnow::Tree::SiHua);
  w.show();
  Click(w.TreeSihua(), Child(w.TreeSihua()->topLevelItem(0), "四化总论"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_EQ(Label(&w, "Label0")->text(), "四化总论");
  EXPECT_TRUE(Text1(&w)->toPlainText().isEmpty());
  EXPECT_FALSE(fs::exists(dir_ / "data" / "四化"));
}

TEST_F(FrmKnowTest, RenamingANodeIsRefused) {
  FrmKnow w(nullptr, FrmKnow::Tree::SiHua);
  w.show();
  QTreeWidget* tree = w.TreeSihua();
  QTreeWidgetItem* node = Child(tree->topLevelItem(0), "四化总论");
  EXPECT_FALSE(node->flags() & Qt::ItemIsEditable);

  // The ways a tree lets a label be edited: F2, a slow second click, an
  // explicit edit request.
  Click(tree, node);
  tree->setCurrentItem(node);
  QTest::keyClick(tree, Qt::Key_F2);
  Click(tree, node);
  tree->editItem(node, 0);
  QLineEdit* editor = tree->findChild<QLineEdit*>();
  EXPECT_TRUE(editor == nullptr || !editor->isVisible()) << "no label editor opens";
  ui::testing::TypeText(tree, QStringLiteral("改名"));
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_EQ(node->text(0), "四化总论");
  EXPECT_EQ(FrmKnow::NodeKey(node), "c1");
}

TEST_F(FrmKnowTest, AnEditedTopicIsSettledBeforeTheNextNodeShows) {
  WriteBytes(Topic("四化", "禄"), Gb("禄\r\n"));
  FrmKnow w(nullptr, FrmKnow::Tree::SiHua);
  w.show();
  QTreeWidgetItem* root = w.TreeSihua()->topLevelItem(0);
  Click(w.TreeSihua(), Child(root, "禄"));
  QTest::mouseClick(w.findChild<QPushButton*>("Command7"), Qt::LeftButton);
  Text1(&w)->moveCursor(QTextCursor::End);
  ui::testing::TypeText(Text1(&w), QStringLiteral("存"));

  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(w.TreeSihua(), Child(root, "权"));
  ASSERT_GE(boxes_.count(), 1);
  EXPECT_EQ(boxes_.messages()[0].text, TextPane::UnsavedQuestion());
  EXPECT_EQ(ReadBytes(Topic("四化", "禄")), Gb("禄\r\n存\r\n"));
  EXPECT_EQ(Label(&w, "Label0")->text(), "权");
  EXPECT_EQ(w.TextFilePath(), ui::FromFsPath(Topic("四化", "权")));
}

}  // namespace
}  // namespace ziwei::reference
