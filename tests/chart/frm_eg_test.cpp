// 命例赏析 FrmEg driven headless: the load step (first example shown, no name
// selected), the three lists kept in step through the removal of repeated
// lines, casting a name by its own birth code, the commentary, the decades of
// a 阴男, Combo3 refilled for each person, the 庚 setting read at load,
// saving, the label clicks and the layout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <map>

#include "core/chart_view_settings.h"
#include "core/settings.h"
#include "ui/dialogs.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/frm_eg.h"
#include "chart/render/painter.h"
#include "engine/examples.h"
#include "engine/text.h"
#include "reference/text_window.h"
#include "tests/ui/window_grab.h"
#include "tests/core/temp_folder.h"

namespace ziwei::testing {
namespace {

using ui::testing::MessageRecorder;
using ui::testing::WhenModalShown;

// A line of the example table: name padded to ten, code, four blanks, commentary.
std::string Line(std::string_view name, std::string_view code, std::string_view commentary) {
  return text::PadRight(name, 10) + std::string(code) + "    " + std::string(commentary);
}

class FrmEgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(home.path()));
    for (const char* sub : {"诸星", "十二宫", "四化"}) std::filesystem::create_directories(home / "data" / sub);
  }
  void TearDown() override {
    window.reset();
    ui::SetProgramFolder(QString());
  }

  void Open(std::optional<std::vector<std::string>> table = std::nullopt) {
    window.reset();
    window = table ? std::make_unique<chart::FrmEg>(nullptr, state, *table)
                   : std::make_unique<chart::FrmEg>(nullptr, state);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A click on a name of List1, as the user makes it.
  void ClickName(int row) {
    QListWidget* list = window->List1();
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << row;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  // Chooses a list entry as the user does (the handler runs on activation).
  void Choose(const char* comboName, int index) {
    auto* combo = window->findChild<QComboBox*>(comboName);
    ASSERT_NE(combo, nullptr) << comboName;
    ASSERT_TRUE(combo->isEnabled()) << comboName;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  std::string Text(const char* name, int index = 0) {
    const board::Board& b = window->Model().board();
    return std::string(b.Text(b.Find(name, index)));
  }

  // What the chart shows: each star label's text and place, the palace names
  // and the birth text of the centre.
  std::string ChartPicture() {
    const board::Board& b = window->Model().board();
    const board::ChartBoard& c = window->Model().chart();
    std::string s = Text("Lbl农历") + "|";
    for (int k = 1; k <= 63; ++k) {
      const board::Item& it = b.at(c.LB[static_cast<std::size_t>(k)]);
      s += it.text + "@" + std::to_string(int(it.left)) + "," + std::to_string(int(it.top)) + ";";
    }
    for (int i = 1; i <= 12; ++i) s += b.at(c.MingGong[static_cast<std::size_t>(i)]).text + ";";
    return s;
  }

  TempFolder home;
  TempFolder out;
  ChartState state;
  std::unique_ptr<chart::FrmEg> window;
};

TEST_F(FrmEgTest, LoadingShowsTheFirstExampleWithNoNameSelected) {
  Open();
  const ExampleEntry first = SplitExampleLine(ExampleTable()[0]);
  QListWidget* list1 = window->List1();
  EXPECT_EQ(list1->count(), static_cast<int>(kExampleCount));
  EXPECT_TRUE(list1->selectedItems().isEmpty());
  EXPECT_EQ(list1->currentRow(), -1);
  EXPECT_TRUE(list1->hasFocus());
  EXPECT_EQ(list1->item(0)->text().toStdString(), first.name);

  EXPECT_EQ(text::Trim(Text("Lbl姓名")), first.name);
  EXPECT_EQ(text::Trim(Text("Lbl农历")), text::Mid(first.birthCode, 1));
  EXPECT_EQ(window->Commentary(), first.commentary);
  EXPECT_FALSE(window->Commentary().empty());
  EXPECT_EQ(state.record.Sex, text::CharAt(first.birthCode, 0));
  EXPECT_TRUE(state.placed.valid);

  // The lists on their natal entries, Combo3 for this person's birth year.
  auto* combo3 = window->findChild<QComboBox*>("Combo3");
  ASSERT_EQ(combo3->count(), 100);
  EXPECT_EQ(combo3->currentText(), "先天命盘");
  EXPECT_EQ(combo3->itemText(1).toStdString(), text::Mid(first.birthCode, 1, 2) + "[01]岁");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "命盘");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo2")->currentText(), "先天命盘");
  EXPECT_FALSE(window->findChild<QComboBox*>("Combo4")->isEnabled());
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "简");
}

TEST_F(FrmEgTest, ResizingScalesTheChartAndStretchesTheNameList) {
  Open();
  const QImage picture = window->Canvas()->Picture();
  // As narrow as the toolbar down to its hour list allows.
  EXPECT_EQ(window->minimumSize(), QSize(818, 365));
  const struct {
    QSize size;
    double scale;
    QRect canvas;
  } cases[] = {{{919, 679}, 1.0, {120, 42, 790, 628}},
               {{1314, 993}, 1.5, {120, 42, 1185, 942}},
               {{818, 365}, 0.5, {120 + 147, 42, 395, 314}}};
  for (const auto& c : cases) {
    window->resize(c.size);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->Canvas()->Scale(), c.scale) << c.size.width();
    EXPECT_EQ(window->Canvas()->geometry(), c.canvas) << c.size.width();
    EXPECT_EQ(window->List1()->geometry(), QRect(8, 8, 105, c.size.height() - 17)) << c.size.width();
    EXPECT_EQ(window->Canvas()->Picture(), picture);
  }
  SaveGrab(*window, "frm_eg_smallest");
}

TEST_F(FrmEgTest, RepeatedLinesGoButTheListsStayInStep) {
  // Two persons share a name (different birth data); one line is repeated
  // whole; an empty line is skipped.
  const std::vector<std::string> table = {
      Line("同名", "男甲子年正月初一日子时", "甲子生人"),
      Line("同名", "女丙寅年三月十五日午时", "丙寅生人"),
      Line("同名", "男甲子年正月初一日子时", "甲子生人"),
      "",
      Line("他人", "男丁卯年八月廿十日酉时", ""),
  };
  Open(table);
  const struct {
    const char* name;
    const char* code;
    const char* commentary;
  } expected[] = {{"同名", "男甲子年正月初一日子时", "甲子生人"},
                  {"同名", "女丙寅年三月十五日午时", "丙寅生人"},
                  {"他人", "男丁卯年八月廿十日酉时", ""}};
  ASSERT_EQ(window->List1()->count(), 3);
  ASSERT_EQ(window->List2()->count(), 3);
  ASSERT_EQ(window->List3()->count(), 3);
  EXPECT_FALSE(window->List2()->isVisible());
  EXPECT_FALSE(window->List3()->isVisible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(window->List1()->item(i)->text().toStdString(), expected[i].name) << i;
    EXPECT_EQ(window->List2()->item(i)->text().toStdString(), expected[i].code) << i;
    EXPECT_EQ(window->List3()->item(i)->text().toStdString(), expected[i].commentary) << i;
  }
}

TEST_F(FrmEgTest, TwoEntriesOfOneNameGiveTwoCharts) {
  Open();
  // The first name of the shipped table that occurs twice.
  std::map<std::string, int> firstRow;
  int a = -1, b = -1;
  for (int i = 0; i < window->List1()->count() && a < 0; ++i) {
    const std::string name = window->List1()->item(i)->text().toStdString();
    if (auto it = firstRow.find(name); it != firstRow.end()) {
      a = it->second;
      b = i;
    } else {
      firstRow[name] = i;
    }
  }
  ASSERT_GE(a, 0) << "the table has names occurring more than once";
  const std::string codeA = window->List2()->item(a)->text().toStdString();
  const std::string codeB = window->List2()->item(b)->text().toStdString();
  ASSERT_NE(codeA, codeB);

  ClickName(a);
  EXPECT_EQ(text::Trim(Text("Lbl农历")), text::Mid(codeA, 1));
  EXPECT_EQ(window->Commentary(), window->List3()->item(a)->text().toStdString());
  const std::string chartA = ChartPicture();
  ClickName(b);
  EXPECT_EQ(text::Trim(Text("Lbl农历")), text::Mid(codeB, 1));
  EXPECT_EQ(state.record.Sex, text::CharAt(codeB, 0));
  EXPECT_EQ(window->Commentary(), window->List3()->item(b)->text().toStdString());
  EXPECT_EQ(text::Trim(Text("Lbl姓名")), window->List1()->item(b)->text().toStdString());
  EXPECT_NE(ChartPicture(), chartA);
  ASSERT_EQ(window->List1()->selectedItems().size(), 1);
  EXPECT_EQ(window->List1()->currentRow(), b);

  // Back to the first: the same chart as before.
  ClickName(a);
  EXPECT_EQ(ChartPicture(), chartA);
}

TEST_F(FrmEgTest, AnEmptyCommentaryLeavesTheAreaEmpty) {
  Open({{Line("有评", "男甲子年正月初一日子时", "一段评语"), Line("无评", "女乙丑年二月初二日丑时", "")}});
  EXPECT_EQ(window->Commentary(), "一段评语");
  ClickName(1);
  EXPECT_EQ(window->Commentary(), "");
  EXPECT_EQ(text::Trim(Text("Lbl姓名")), "无评");
  // Nothing of the earlier commentary is painted: the area is the background.
  const board::Item& area = window->Model().board().at(window->Model().board().Find("Label2"));
  const QImage picture = window->Canvas()->Picture();
  const QColor background = picture.pixelColor(int(area.left) + 2, int(area.top) + 2);
  for (int y = int(area.top); y < int(area.bottom()); y += 3)
    for (int x = int(area.left); x < int(area.right()); x += 3)
      ASSERT_EQ(picture.pixelColor(x, y), background) << x << "," << y;
}

TEST_F(FrmEgTest, AYiYearManIsYinMaleWithBackwardDecades) {
  Open({{Line("阳男", "男甲子年正月初一日子时", ""), Line("阴男", "男乙丑年正月初七日辰时", "")}});
  ClickName(1);
  const MingLi& r = state.record;
  EXPECT_EQ(r.YinYangSex, "阴男");
  EXPECT_EQ(Text("Lbl乾坤"), "阴男：");
  const int life = r.LifePalace;
  const int before = (life + 10) % 12 + 1;  // one palace backward
  // The second decade is the palace before the life palace …
  Choose("Combo2", 2);
  const board::ChartBoard& c = window->Model().chart();
  const board::Item& ring = window->Model().board().at(c.运12宫[1]);
  ASSERT_TRUE(ring.visible);
  EXPECT_EQ(ring.left, c.BoxOf(before).left + 6);
  EXPECT_EQ(ring.top, c.BoxOf(before).top + 60);
  // … and its ages follow the first decade's there.
  const int bureau = std::stoi(text::Mid(r.DecadeAges.view(), 7 * (life - 1), 3));
  EXPECT_EQ(std::stoi(text::Mid(r.DecadeAges.view(), 7 * (before - 1), 3)), bureau + 10);

  // A 阳男 runs forward.
  ClickName(0);
  EXPECT_EQ(state.record.YinYangSex, "阳男");
  Choose("Combo2", 2);
  const int after = state.record.LifePalace % 12 + 1;
  EXPECT_EQ(window->Model().board().at(c.运12宫[1]).left, c.BoxOf(after).left + 6);
}

TEST_F(FrmEgTest, AnotherExampleAfterAYearRefillsCombo3FromItsBirthYear) {
  Open({{Line("甲子人", "男甲子年正月初一日子时", "一"), Line("丁卯人", "女丁卯年八月廿十日酉时", "二")}});
  auto* combo3 = window->findChild<QComboBox*>("Combo3");
  auto* combo4 = window->findChild<QComboBox*>("Combo4");
  EXPECT_EQ(combo3->itemText(1), "甲子[01]岁");
  Choose("Combo3", 13);  // 丙子[13]岁
  ASSERT_TRUE(combo4->isEnabled());
  Choose("Combo4", 0);
  EXPECT_EQ(Text("Label7"), "丙子[13]岁");
  EXPECT_EQ(Text("Label9"), "庚寅[正月]");
  QTest::mouseClick(window->findChild<QWidget*>("Label3"), Qt::LeftButton);  // the simple view
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "全");

  ClickName(1);
  ASSERT_EQ(combo3->count(), 100);
  EXPECT_EQ(combo3->currentIndex(), 0);
  EXPECT_EQ(combo3->itemText(1), "丁卯[01]岁");
  EXPECT_EQ(combo3->itemText(99), "乙巳[99]岁");
  EXPECT_FALSE(combo4->isEnabled());
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "命盘");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo2")->currentText(), "先天命盘");
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "简");
  const board::Board& b = window->Model().board();
  for (const char* name : {"Label6", "Label7", "Label8", "Label9"}) EXPECT_FALSE(b.Visible(b.Find(name))) << name;
  for (int i = 1; i <= 12; ++i) EXPECT_FALSE(b.Visible(window->Model().chart().流12宫[static_cast<std::size_t>(i)]));
  EXPECT_EQ(window->Model().ShownChoice().age, 0);

  // The new person's year overlay reads its own years.
  Choose("Combo3", 1);
  EXPECT_EQ(Text("Label7"), "丁卯[01]岁");

  // A palace of Combo1 chosen, then another example: the lines go back to
  // the new life palace.
  Choose("Combo1", 4);
  ClickName(0);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "命盘");
  const board::ChartBoard& c = window->Model().chart();
  const board::Point anchor = c.Anchor(state.record.LifePalace);
  EXPECT_EQ(c.LineAt(1).x1, anchor.x);
  EXPECT_EQ(c.LineAt(1).y1, anchor.y);
}

TEST_F(FrmEgTest, ABirthCodeThatCannotBeCastSaysSoAndCastsNothing) {
  MessageRecorder boxes;
  Open({{Line("坏码", "男甲丑年正月初一日子时", "不成"), Line("好码", "女丙寅年三月十五日午时", "成")}});
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().icon, ui::MessageIcon::Error);
  EXPECT_FALSE(state.placed.valid);
  EXPECT_EQ(window->Commentary(), "");
  ClickName(1);
  EXPECT_TRUE(state.placed.valid);
  EXPECT_EQ(window->Commentary(), "成");
  const std::string shown = text::Trim(Text("Lbl农历"));
  ClickName(0);
  EXPECT_EQ(boxes.count(), 2);
  EXPECT_EQ(text::Trim(Text("Lbl农历")), shown) << "the chart shown stays";
  EXPECT_EQ(window->Commentary(), "成");
}

TEST_F(FrmEgTest, AnEmptyTableOpensAnEmptyWindow) {
  MessageRecorder boxes;
  Open(std::vector<std::string>{});
  EXPECT_EQ(window->List1()->count(), 0);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_FALSE(window->ShowExample(0));
  EXPECT_EQ(window->findChild<QComboBox*>("Combo3")->count(), 1);
}

TEST_F(FrmEgTest, TheGengRowAndTheBackgroundFollowTheSettingsAtLoad) {
  core::Settings settings;
  settings.gengSiHua = GengSiHua::YangWuYinTong;
  settings.chartColour = core::MakeIniColour(255, 255, 255);
  ASSERT_TRUE(core::WriteSettings(settings, ui::ToFsPath(ui::SettingsPath())));
  Open({{Line("庚年", "男庚寅年正月初四日寅时", "")}});
  const board::Item& ke = window->Model().board().at(window->Model().chart().命四化[3]);
  EXPECT_EQ(ke.tag, "太阴化科");
  EXPECT_EQ(window->Model().board().background, board::RGB(255, 255, 255));
}

TEST_F(FrmEgTest, SavingWritesThePictureWithItsOverlaysUnderTheExampleName) {
  Open({{Line("存图", "男甲子年正月初一日子时", "评")}});
  Choose("Combo3", 5);
  MessageRecorder boxes;
  ui::SaveFileRequest seen;
  const auto path = out / "存图.bmp";
  ui::DialogHandlers h;
  h.saveFile = [&](const ui::SaveFileRequest& r) -> std::optional<ui::SaveFileChoice> {
    seen = r;
    return ui::SaveFileChoice{ui::FromFsPath(path), 1};
  };
  {
    ui::ScopedDialogHandlers scope(h);
    QTest::mouseClick(window->findChild<QWidget*>("Image1"), Qt::LeftButton);
  }
  EXPECT_EQ(seen.fileName, "存图");
  EXPECT_EQ(seen.title, "保存当前星盘 - 青岚工作室 玄枢之紫微斗数 长明版");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "当前星盘保存为 BMP 格式完毕！");
  const QImage saved(ui::FromFsPath(path));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(790, 628));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            window->Canvas()->Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(FrmEgTest, LabelClicksOpenTheirTexts) {
  Open({{Line("点击", "男甲子年正月初一日子时", "")}});
  const board::ChartBoard& c = window->Model().chart();
  auto clickAndCatch = [&](board::ItemId id) {
    const board::Item& it = window->Model().board().at(id);
    std::pair<QString, QString> seen;
    WhenModalShown([&](QWidget* w) {
      if (auto* wz = qobject_cast<reference::FrmWZ*>(w)) seen = {wz->windowTitle(), wz->TextFilePath()};
      w->close();
    });
    QTest::mouseClick(window->Canvas(), Qt::LeftButton, {},
                      QPoint(int(it.left + it.width / 2), int(it.top + it.height / 2)));
    return seen;
  };
  const QString dataDir = QDir(ui::FromFsPath(home.path())).filePath("data");
  const QString star = QString::fromStdString(window->Model().board().at(c.LB[1]).text);
  const auto s = clickAndCatch(c.LB[1]);
  EXPECT_EQ(s.first, star);
  EXPECT_EQ(s.second, QDir(dataDir).filePath("诸星/" + star + ".txt"));
  const auto m = clickAndCatch(c.命四化[1]);  // 甲: 廉贞化禄
  EXPECT_EQ(m.first, "廉贞化禄");
  EXPECT_EQ(m.second, QDir(dataDir).filePath("四化/廉贞化禄.txt"));

  // The centre's captions open the user guide (here missing: a clear message).
  MessageRecorder boxes;
  const board::Item& caption = window->Model().board().at(window->Model().board().Find("Label1", 1));
  EXPECT_EQ(caption.text, "姓名：");
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, QPoint(int(caption.left + 4), int(caption.top + 6)));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.last().text.startsWith("找不到使用说明"));
}

TEST_F(FrmEgTest, TheArrowKeysShowTheNextName) {
  Open({{Line("一", "男甲子年正月初一日子时", "一"), Line("二", "女丙寅年三月十五日午时", "二")}});
  ClickName(0);
  window->List1()->setFocus();
  QTest::keyClick(window->List1(), Qt::Key_Down);
  EXPECT_EQ(window->List1()->currentRow(), 1);
  EXPECT_EQ(window->Commentary(), "二");
  EXPECT_EQ(text::Trim(Text("Lbl姓名")), "二");
}

TEST_F(FrmEgTest, LayoutEverythingInsideTheWindow) {
  Open();
  EXPECT_EQ(window->windowTitle(), "命例赏析");
  EXPECT_EQ(window->size(), QSize(919, 679));
  EXPECT_EQ(window->Canvas()->geometry(), QRect(120, 42, 790, 628));
  EXPECT_EQ(window->List1()->geometry(), QRect(8, 8, 105, 662));
  const struct {
    const char* name;
    QPoint at;
    const char* tip;
  } controls[] = {{"Label3", {144, 4}, "全盘简盘切换"}, {"Image1", {208, 4}, "保存当前星盘为GIF或BMP"},
                  {"Combo1", {288, 8}, "各宫三方四正"}, {"Combo2", {364, 8}, "大运"},
                  {"Combo3", {472, 8}, "流年"},         {"Combo4", {588, 8}, "流月"},
                  {"Combo5", {668, 8}, "流日"},         {"Combo6", {744, 8}, "流时"}};
  for (const auto& c : controls) {
    auto* w = window->findChild<QWidget*>(c.name);
    ASSERT_TRUE(w) << c.name;
    EXPECT_EQ(w->pos(), c.at) << c.name;
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip)) << c.name;
  }
  // Every visible control whole inside the client area, none overlapping the canvas.
  for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    EXPECT_TRUE(window->rect().contains(w->geometry())) << w->objectName().toStdString();
    if (w != window->Canvas()) {
      EXPECT_FALSE(w->geometry().intersects(window->Canvas()->geometry())) << w->objectName().toStdString();
    }
  }
  // No notes icon, no hour buttons, no four-pillars or decade-pillar row.
  for (const char* name : {"Image2", "Image4", "Image6", "Label2"})
    EXPECT_EQ(window->findChild<QWidget*>(name), nullptr) << name;
  const board::Board& b = window->Model().board();
  EXPECT_EQ(b.Find("Label4"), board::kNoItem);
  EXPECT_EQ(b.Find("Lbl大运", 1), board::kNoItem);
  // The names are whole in their list.
  const QFontMetrics fm(window->List1()->font());
  for (int i = 0; i < window->List1()->count(); ++i)
    EXPECT_LE(fm.horizontalAdvance(window->List1()->item(i)->text()), window->List1()->viewport()->width()) << i;

  // The commentary: wrapped 宋体 12 in green in its 369 × 153 box, all of it inside.
  const board::Item& area = b.at(b.Find("Label2"));
  EXPECT_EQ(QRectF(area.left, area.top, area.width, area.height), QRectF(208, 264, 369, 153));
  EXPECT_EQ(area.font, (board::FontSpec{"宋体", 12, false}));
  EXPECT_EQ(area.fore, board::RGB(0, 128, 0));
  EXPECT_FALSE(area.opaque);
  for (int i = 0; i < window->List3()->count(); ++i) {
    board::Item probe = area;
    probe.text = window->List3()->item(i)->text().toStdString();
    const auto runs = board::LayoutText(probe, render::QtMeasurer());
    ASSERT_FALSE(runs.empty()) << i;
    EXPECT_LE(runs.back().y + render::QtMeasurer().LineHeight(area.font), area.height) << i;
    for (const auto& run : runs) EXPECT_LE(run.x + run.width, area.width + 0.5) << i;
  }
  SaveGrab(*window, "frm_eg");
}

TEST_F(FrmEgTest, GrabAnotherExampleWithAYearAndAMonth) {
  Open();
  ClickName(20);
  Choose("Combo3", 30);
  Choose("Combo4", 4);
  EXPECT_TRUE(window->Model().board().Visible(window->Model().board().Find("Label9")));
  SaveGrab(*window, "frm_eg_year_month");
}

// What the chart adds on request in this window: set.ini turns every key
// of 星盘显示 on; a click on a palace selects it with its flying arrows; a
// year shows 运马 and 流马. Examples are lunar data only: the 公历 line
// shows a dash and there are no days to list.
TEST_F(FrmEgTest, TheReadingAidsOfTheSettings) {
  core::WriteChartViewSettings(core::ChartViewSettings{true, true, true, true, true, true, true},
                               ui::ToFsPath(ui::SettingsPath()));
  Open();
  auto& model = window->Model();
  EXPECT_NE(model.chart().LaiYinPalace(), 0);
  EXPECT_TRUE(model.view().flyingArrows && model.view().minorLimitAges);
  EXPECT_EQ(Text("Lbl公历"), "—");
  bool ages = false;
  for (int p = 1; p <= 12; ++p) ages |= model.board().Visible(model.chart().小限岁[static_cast<std::size_t>(p)]);
  EXPECT_TRUE(ages);
  // A click on the empty middle of the 申 box.
  const board::Box box = board::PalaceBox(9);
  const QPoint at(static_cast<int>(box.left) + 30, static_cast<int>(box.top) + 100);
  ASSERT_EQ(model.ClickableAt(at.x(), at.y()), board::kNoItem);
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, at);
  EXPECT_EQ(model.SelectedPalace(), 9);
  EXPECT_NE(window->findChild<QComboBox*>("Combo1")->currentIndex(), 0);
  SaveGrab(*window, "frm_eg_selected");
  Choose("Combo3", 30);
  Choose("Combo4", 4);
  EXPECT_FALSE(window->findChild<QComboBox*>("Combo5")->isEnabled());
  EXPECT_FALSE(model.chart().IsParked(model.chart().YearMa));
  // A click while the month is shown flies 申 with the month's stem; the month stays.
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, at);
  EXPECT_EQ(model.LayerPalace(), 9);
  EXPECT_EQ(model.FlownLayer(), FlyingLayer::Month);
  EXPECT_NE(model.ShownChoice().month, 0);
  int arrows = 0;
  for (const board::Arrow& a : model.board().arrows) arrows += a.visible ? 1 : 0;
  EXPECT_GT(arrows, 0);
  SaveGrab(*window, "frm_eg_year_all_on");
}

}  // namespace
}  // namespace ziwei::testing
