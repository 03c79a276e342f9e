// The window style of the Traditional scripts: each kind of control paints
// its Simplified text converted, exactly as it paints the Traditional text
// (the two pictures are the same pixels), while the control keeps its
// Simplified text; a user's own text is painted as it stands. Captions,
// message boxes and dialog texts follow the script; the script follows the
// setting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/settings.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/modal_window.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/ui_testing.h"
#include "tests/core/temp_folder.h"

namespace ziwei::ui {
namespace {

using core::Script;

class ScriptStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(FromFsPath(dir_.path()));
    InstallScriptStyle();
  }
  void TearDown() override { SetScript(Script::Simplified); }
  testing::MessageRecorder boxes_;
  ziwei::testing::TempFolder dir_;
};

QImage Picture(QWidget* w) {
  w->resize(160, 120);
  return w->grab().toImage();
}

struct Kind {
  const char* name;
  std::function<std::unique_ptr<QWidget>(const QString&)> make;
};

const Kind kKinds[] = {
    {"QLabel", [](const QString& t) { return std::make_unique<QLabel>(t); }},
    {"QPushButton", [](const QString& t) { return std::make_unique<QPushButton>(t); }},
    {"QToolButton",
     [](const QString& t) {
       auto b = std::make_unique<QToolButton>();
       b->setText(t);
       return std::unique_ptr<QWidget>(std::move(b));
     }},
    {"QCheckBox", [](const QString& t) { return std::make_unique<QCheckBox>(t); }},
    {"QRadioButton", [](const QString& t) { return std::make_unique<QRadioButton>(t); }},
    {"QGroupBox", [](const QString& t) { return std::make_unique<QGroupBox>(t); }},
    {"QComboBox",
     [](const QString& t) {
       auto c = std::make_unique<QComboBox>();
       c->addItem(t);
       return std::unique_ptr<QWidget>(std::move(c));
     }},
    {"QListWidget",
     [](const QString& t) {
       auto l = std::make_unique<QListWidget>();
       l->addItem(t);
       return std::unique_ptr<QWidget>(std::move(l));
     }},
    {"QMenu",
     [](const QString& t) {
       auto menu = std::make_unique<QMenu>();
       menu->addAction(t);
       return std::unique_ptr<QWidget>(std::move(menu));
     }},
    {"QTreeWidget",
     [](const QString& t) {
       auto tree = std::make_unique<QTreeWidget>();
       tree->setHeaderLabels({t});
       tree->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
       return std::unique_ptr<QWidget>(std::move(tree));
     }},
};

TEST_F(ScriptStyleTest, EveryKindOfControlPaintsItsTextConverted) {
  const QString simplified = QStringLiteral("斗君 后天 太阴");
  const QString traditional = QStringLiteral("斗君 後天 太陰");
  SetScript(Script::Taiwan);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto a = kind.make(simplified);
    auto b = kind.make(traditional);
    auto c = kind.make(QStringLiteral("斗君 后天 太阳"));
    EXPECT_EQ(Picture(a.get()), Picture(b.get()));
    EXPECT_NE(Picture(c.get()), Picture(b.get()));  // a different text shows: the pictures tell texts apart
  }
  // The control keeps its Simplified text.
  QComboBox combo;
  combo.addItem(simplified);
  EXPECT_EQ(combo.currentText(), simplified);
}

TEST_F(ScriptStyleTest, AUsersOwnTextIsPaintedAsItStands) {
  SetScript(Script::HongKong);
  QLabel typed(QStringLiteral("范小明"));
  ShowAsTyped(&typed);
  QLabel program(QStringLiteral("范小明"));      // shown converted: OpenCC writes the surname 範
  QLabel converted(QStringLiteral("範小明"));
  EXPECT_NE(Picture(&typed), Picture(&converted));
  EXPECT_EQ(Picture(&program), Picture(&converted));

  QListWidget list;
  list.addItem(QStringLiteral("范小明"));
  list.item(0)->setData(kAsTypedRole, true);
  QListWidget listConverted;
  listConverted.addItem(QStringLiteral("範小明"));
  QListWidget listTyped;
  listTyped.addItem(QStringLiteral("范小明"));
  listTyped.item(0)->setData(kAsTypedRole, true);
  EXPECT_EQ(Picture(&list), Picture(&listTyped));
  EXPECT_NE(Picture(&list), Picture(&listConverted));
}

TEST_F(ScriptStyleTest, CaptionsMessagesAndDialogsFollowTheScript) {
  ModalWindow window(nullptr, 3000, 2000);
  window.setWindowTitle(QStringLiteral("系统设置"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("系统设置"));
  SetScript(Script::Taiwan);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("系統設定"));
  SetScript(Script::HongKong);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("系統設置"));
  ShowAsTyped(&window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("系统设置"));

  // A message in the script, with the path and the typed name as they are.
  SetScript(Script::Taiwan);
  ShowError(QStringLiteral("找不到使用说明：\n%1\n名字“%2”").arg(AsIs(QStringLiteral("/home/甲/data/使用说明/index.html")),
                                                              AsIs(QStringLiteral("范小明"))));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("找不到使用說明：\n/home/甲/data/使用说明/index.html\n名字「范小明」"))
      << boxes_.last().text.toStdString();
  EXPECT_EQ(boxes_.last().caption, QStringLiteral("玄樞之紫微斗數長明版"));
  // The marks of AsIs never show, in Simplified either.
  SetScript(Script::Simplified);
  ShowError(QStringLiteral("名字“%1”").arg(AsIs(QStringLiteral("范小明"))));
  EXPECT_EQ(boxes_.last().text, QStringLiteral("名字“范小明”"));

  // The save dialog's title and filters as shown; the proposed name as typed.
  SetScript(Script::HongKong);
  SaveFileRequest seen;
  ScopedDialogHandlers handlers(DialogHandlers{.font = {}, .colour = {}, .saveFile = [&](const SaveFileRequest& r) {
    seen = r;
    return std::optional<SaveFileChoice>(SaveFileChoice{QStringLiteral("/tmp/x"), 1});
  }});
  SaveFileRequest request;
  request.title = QStringLiteral("保存当前星盘");
  request.filters = {QStringLiteral("GIF 图像 (*.gif)"), QStringLiteral("位图文件(*.bmp)")};
  request.fileName = QStringLiteral("范小明");
  const auto choice = ChooseSaveFile(request, nullptr);
  EXPECT_EQ(seen.title, QStringLiteral("儲存當前星盤"));  // Hong Kong's word of software
  EXPECT_EQ(seen.filters, (QStringList{QStringLiteral("GIF 圖像 (*.gif)"), QStringLiteral("位圖文件(*.bmp)")}));
  EXPECT_EQ(seen.fileName, QStringLiteral("范小明"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->filterIndex, 1);
  EXPECT_EQ(choice->path, QStringLiteral("/tmp/x.bmp"));
}

TEST_F(ScriptStyleTest, WindowsFollowTheSettingWhenTheyOpen) {
  ASSERT_TRUE(core::WriteScript(Script::HongKong, dir_ / "set.ini"));
  EXPECT_EQ(CurrentScript(), Script::Simplified);
  ModalWindow window(nullptr, 3000, 2000);  // opening reads the setting
  EXPECT_EQ(CurrentScript(), Script::HongKong);
  EXPECT_EQ(FollowScriptSetting(), Script::HongKong);
  ASSERT_TRUE(core::WriteScript(Script::Simplified, dir_ / "set.ini"));
  EXPECT_EQ(FollowScriptSetting(), Script::Simplified);
}

TEST_F(ScriptStyleTest, DesignFontsTakeTheTraditionalFaces) {
  EXPECT_EQ(ScriptFamilies(SongTi(), Script::Simplified), QStringList{SongTi()});
  const QStringList tw = ScriptFamilies(SongTi(), Script::Taiwan);
  ASSERT_GE(tw.size(), 2);
  EXPECT_EQ(tw.first(), SongTi());
  EXPECT_EQ(tw.at(1), QStringLiteral("Noto Serif CJK TC"));
  EXPECT_EQ(ScriptFamilies(HeiTi(), Script::HongKong).value(1), QStringLiteral("Noto Sans CJK HK"));
  SetScript(Script::Taiwan);
  const QFont f = DesignFont(SongTi(), 12);
  EXPECT_EQ(f.family(), SongTi());  // the design's name stays first
  EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Noto Serif CJK TC"));
  SetScript(Script::Simplified);
  EXPECT_EQ(QFontInfo(DesignFont(SongTi(), 12)).family(), QStringLiteral("Noto Serif CJK SC"));
}

}  // namespace
}  // namespace ziwei::ui
