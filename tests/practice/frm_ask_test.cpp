// FrmAsk driven headless: the controls where designed, the drills, the
// practice cast, the search's checks and messages, the lists, showing a
// result, the switch, saving and the label clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <set>

#include "chart/board/collisions.h"
#include "core/chart_view_settings.h"
#include "core/settings.h"
#include "ui/dialogs.h"
#include "ui/program_folder.h"
#include "ui/twips.h"
#include "ui/ui_testing.h"
#include "chart/chart_canvas.h"
#include "engine/completion.h"
#include "engine/vocabulary.h"
#include "practice/frm_ask.h"
#include "practice/topics.h"
#include "reference/text_window.h"
#include "tests/ui/window_grab.h"
#include "tests/core/temp_folder.h"

namespace ziwei::testing {
namespace {

using practice::FrmAsk;
using ui::MessageAnswer;
using ui::MessageIcon;
using ui::testing::MessageRecorder;
using ui::testing::WhenModalShown;

class FrmAskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(home.path()));
    for (const char* sub : {"诸星", "十二宫", "四化"}) std::filesystem::create_directories(home / "data" / sub);
    window = std::make_unique<FrmAsk>(nullptr, state);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    ui::SetProgramFolder(QString());
  }

  template <class W>
  W* Find(const char* name) {
    auto* w = window->findChild<W*>(QString::fromUtf8(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void Choose(const char* combo, const char* text) {
    auto* c = Find<QComboBox>(combo);
    const int i = c->findText(QString::fromUtf8(text));
    ASSERT_GE(i, 0) << combo << " " << text;
    c->setCurrentIndex(i);
  }
  void Click(const char* button) { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); }
  void Tick(std::initializer_list<const char*> boxes) {
    for (const char* b : {"Check1", "Check2", "Check3", "Check4"}) Find<QCheckBox>(b)->setChecked(false);
    for (const char* b : boxes) Find<QCheckBox>(b)->setChecked(true);
  }
  // 查询, then waits for the search to end.
  void Query() {
    Click("Command1");
    QTRY_VERIFY_WITH_TIMEOUT(!window->Searching(), 20000);
  }
  std::string Text(const char* label) {
    const auto& b = window->Model().board();
    return std::string(b.Text(b.Find(label)));
  }
  bool Shown(board::ItemId id) { return window->Model().board().Visible(id); }
  // Clicks line `row` of a result list as the user would.
  void ClickLine(const char* list, int row) {
    auto* view = Find<QListView>(list);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }

  TempFolder home;
  ChartState state;
  std::unique_ptr<FrmAsk> window;
};

// ---- Controls -----------------------------------------------------------------------------------

TEST_F(FrmAskTest, ControlsStandWhereDesignedAndInsideTheWindow) {
  EXPECT_EQ(window->windowTitle(), "安星演练");
  EXPECT_EQ(window->size(), QSize(1065, 780));
  EXPECT_EQ(window->Canvas()->geometry(), ui::TwipsRect(3960, 2160, 11850, 9420));
  EXPECT_EQ(window->Canvas()->objectName(), "PicPan");
  const struct {
    const char* name;
    QPoint at;  // twips
  } controls[] = {{"Option1", {240, 240}},   {"Option2", {240, 540}},   {"Combo9", {840, 360}},
                  {"Combo10", {1500, 360}},  {"Combo11", {2445, 360}},  {"Combo12", {3390, 360}},
                  {"Combo13", {4575, 360}},  {"Command3", {5640, 278}}, {"Check1", {960, 960}},
                  {"Check2", {2160, 960}},   {"Check3", {3360, 960}},   {"Check4", {4440, 960}},
                  {"Command1", {5640, 1080}}, {"Combo8", {1042, 1425}}, {"Combo6", {2901, 1425}},
                  {"Combo7", {4200, 1425}},  {"Frame4", {120, 2040}},   {"Frame1", {120, 6165}},
                  {"Label3", {7080, 1440}},  {"Image1", {7800, 1440}},  {"ComboXing", {9000, 120}},
                  {"Frame3", {8880, 240}}};
  const QRect client = window->rect();
  for (const auto& c : controls) {
    auto* w = Find<QWidget>(c.name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pos(), ui::TwipsPoint(c.at.x(), c.at.y())) << c.name;
    EXPECT_TRUE(w->isVisible()) << c.name;
    EXPECT_TRUE(client.contains(w->geometry())) << c.name;
  }
  EXPECT_FALSE(Find<QWidget>("Frame2")->isVisible());
  EXPECT_EQ(Find<QListView>("List1")->parentWidget()->objectName(), "Frame4");
  EXPECT_EQ(Find<QListView>("List2")->parentWidget()->objectName(), "Frame1");
  EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "符合查询条件的日期");
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "主星在宫所有情况");
  EXPECT_EQ(Find<QWidget>("ComboXing")->toolTip(), "安星项目");
  EXPECT_EQ(Find<QWidget>("LabelTXT")->toolTip(), "安星解释说明");
  EXPECT_EQ(Find<QWidget>("Label3")->toolTip(), "全盘简盘切换");
  EXPECT_EQ(Find<QWidget>("Image1")->toolTip(), "保存当前星盘");
  // The pair and the buttons on the first row do not overlap.
  EXPECT_FALSE(Find<QWidget>("Combo9")->geometry().intersects(Find<QWidget>("Combo10")->geometry()));
  EXPECT_FALSE(Find<QWidget>("Combo13")->geometry().intersects(Find<QWidget>("Command3")->geometry()));
}

TEST_F(FrmAskTest, ResizingGivesTheChartAndTheResultListsTheRoom) {
  EXPECT_EQ(window->minimumSize(), QSize(908, 466));
  const struct {
    QSize size;
    double scale;
    QRect canvas, frame4, frame1;
    int frame3Width;
  } cases[] = {
      {{1065, 780}, 1.0, {264, 144, 790, 628}, {8, 136, 249, 265}, {8, 411, 249, 361}, 457},
      {{908, 466}, 0.5, {264 + 119, 144, 395, 314}, {8, 136, 249, 132}, {8, 278, 249, 180}, 300},
      {{1460, 1094}, 1.5, {264, 144, 1185, 942}, {8, 136, 249, 398}, {8, 544, 249, 542}, 852},
  };
  for (const auto& c : cases) {
    window->resize(c.size);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->Canvas()->Scale(), c.scale) << c.size.width();
    EXPECT_EQ(window->Canvas()->geometry(), c.canvas) << c.size.width();
    EXPECT_EQ(Find<QWidget>("Frame4")->geometry(), c.frame4) << c.size.width();
    EXPECT_EQ(Find<QWidget>("Frame1")->geometry(), c.frame1) << c.size.width();
    EXPECT_EQ(Find<QWidget>("Frame3")->width(), c.frame3Width) << c.size.width();
    for (const char* list : {"List1", "List2"}) {
      auto* view = Find<QWidget>(list);
      EXPECT_TRUE(view->parentWidget()->rect().contains(view->geometry())) << list << " " << c.size.width();
    }
    EXPECT_TRUE(window->rect().contains(window->Canvas()->geometry())) << c.size.width();
  }
  SaveGrab(*window, "frm_ask_large");
}

TEST_F(FrmAskTest, LoadPresetsTheListsAndShowsEmptyBoxes) {
  const struct {
    const char* name;
    int count;
    const char* current;
  } lists[] = {{"Combo9", 10, "甲"}, {"Combo10", 12, "子"}, {"Combo11", 12, "正"}, {"Combo12", 30, "初一"},
               {"Combo13", 12, "子"}, {"Combo1", 10, "戊"},  {"Combo2", 12, "午"},  {"Combo3", 12, "九"},
               {"Combo4", 30, "廿八"}, {"Combo5", 12, "酉"}, {"Combo8", 12, ""},    {"Combo6", 15, ""},
               {"Combo7", 15, ""},    {"ComboXing", 43, ""}};
  for (const auto& l : lists) {
    auto* c = Find<QComboBox>(l.name);
    EXPECT_EQ(c->count(), l.count) << l.name;
    EXPECT_EQ(c->currentText(), QString::fromUtf8(l.current)) << l.name;
  }
  EXPECT_EQ(Find<QComboBox>("Combo6")->itemText(0), "  ");
  EXPECT_EQ(Find<QComboBox>("Combo6")->itemText(14), "破军");
  EXPECT_TRUE(Find<QRadioButton>("Option1")->isChecked());
  EXPECT_FALSE(window->ChartShown());
  EXPECT_EQ(Text("Lbl乾坤"), "乾坤：");
  EXPECT_EQ(Text("Lbl农历"), "");
  // No label of a chart inside the canvas before the first cast.
  const auto& b = window->Model().board();
  for (const auto& it : b.items())
    if (it.visible && it.left < b.width() && it.top < b.height() && !it.text.empty()) {
      EXPECT_TRUE(it.name.rfind("Lbl", 0) == 0 || it.name == "Label1") << it.name << " " << it.text;
    }
}

TEST_F(FrmAskTest, LoadReadsTheBackgroundAndTheGengRowFromTheSettings) {
  window.reset();
  core::Settings settings;
  settings.gengSiHua = GengSiHua::YangWuYinTong;
  settings.chartColour = core::MakeIniColour(200, 230, 255);
  ASSERT_TRUE(core::WriteSettings(settings, ui::ToFsPath(ui::SettingsPath())));
  window = std::make_unique<FrmAsk>(nullptr, state);
  EXPECT_EQ(window->Model().board().background, board::RGB(200, 230, 255));
  Choose("Combo9", "庚");
  Choose("Combo10", "午");
  Click("Command3");
  const auto& c = window->Model().chart();
  EXPECT_EQ(window->Model().board().at(c.命四化[3]).tag, "太阴化科");
  EXPECT_EQ(window->Canvas()->Picture().pixelColor(300, 200), QColor(200, 230, 255));
}

// ---- Drills -------------------------------------------------------------------------------------

TEST_F(FrmAskTest, ChoosingATopicShowsItsTextAndLeavesTheChart) {
  Click("Command3");
  ASSERT_TRUE(window->ChartShown());
  std::vector<std::pair<std::string, bool>> before;
  for (const auto& it : window->Model().board().items()) before.emplace_back(it.text, it.visible);

  auto* combo = Find<QComboBox>("ComboXing");
  EXPECT_EQ(combo->itemText(32), "天巫");
  combo->setCurrentIndex(32);
  emit combo->activated(32);
  const QString text = Find<QLabel>("LabelTXT")->text();
  EXPECT_EQ(text, QString::fromUtf8(practice::PracticeTopics()[32].explanation));
  EXPECT_TRUE(text.startsWith("安天巫：（生月）正五九月在巳")) << text.toStdString();

  std::vector<std::pair<std::string, bool>> after;
  for (const auto& it : window->Model().board().items()) after.emplace_back(it.text, it.visible);
  EXPECT_EQ(before, after);
  EXPECT_EQ(state.record.BirthText.view(), "甲子年正月初一日子时    ");
}

TEST_F(FrmAskTest, EveryTopicTextCanBeReadWhole) {
  // The longest rules wrap to more lines than the frame holds: they scroll.
  auto* label = Find<QLabel>("LabelTXT");
  auto* area = Find<QScrollArea>("LabelTXTArea");
  auto* combo = Find<QComboBox>("ComboXing");
  int scrolling = 0;
  for (int i = 0; i < 43; ++i) {
    emit combo->activated(i);
    QCoreApplication::processEvents();
    const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                                        label->text());
    EXPECT_GE(label->height(), need.height()) << combo->itemText(i).toStdString();
    EXPECT_GE(area->verticalScrollBar()->maximum() + area->viewport()->height(), need.height())
        << combo->itemText(i).toStdString();
    EXPECT_LE(area->geometry().bottom(), Find<QWidget>("Frame3")->height()) << combo->itemText(i).toStdString();
    scrolling += area->verticalScrollBar()->maximum() > 0;
  }
  EXPECT_LT(scrolling, 5);  // the short rules show whole without scrolling
  emit combo->activated(4);  // 定五行局
  QCoreApplication::processEvents();
  SaveGrab(*window, "frm_ask_topic");
}

// The drill for 将前十二星 states the rule the engine places by: 将星 in the
// 三合 palace of the year branch (申子辰 子, …), not in the year branch itself.
TEST(PracticeTopics, TheGeneralStarDrillStatesTheEnginesRule) {
  const QString text = QString::fromUtf8(practice::PracticeTopics()[41].name.data());
  ASSERT_EQ(text, "将前十二星");
  const QString rule = QString::fromUtf8(practice::PracticeTopics()[41].explanation.data(),
                                         static_cast<qsizetype>(practice::PracticeTopics()[41].explanation.size()));
  static const QRegularExpression triad(QStringLiteral("([子丑寅卯辰巳午未申酉戌亥]{3})年在([子丑寅卯辰巳午未申酉戌亥])"));
  std::set<QString> covered;
  for (auto it = triad.globalMatch(rule); it.hasNext();) {
    const auto m = it.next();
    const auto star = ParseBranch(m.captured(2).toStdString());
    ASSERT_TRUE(star);
    for (const QChar b : m.captured(1)) {
      const auto year = ParseBranch(QString(b).toStdString());
      ASSERT_TRUE(year);
      EXPECT_EQ(JiangQianStart(*year), Index(*star)) << QString(b).toStdString() << "年";
      covered.insert(QString(b));
    }
  }
  EXPECT_EQ(covered.size(), 12u) << rule.toStdString();
}

// 巳 (the branch) is never written 已 (already) beside another branch.
TEST(PracticeTopics, NoBranchIsWrittenWithTheWrongCharacter) {
  static const QRegularExpression typo(QStringLiteral("[子丑寅卯辰午未申酉戌亥]已|已[子丑寅卯辰午未申酉戌亥]"));
  for (const practice::PracticeTopic& t : practice::PracticeTopics()) {
    const QString rule = QString::fromUtf8(t.explanation.data(), static_cast<qsizetype>(t.explanation.size()));
    EXPECT_FALSE(rule.contains(typo)) << rule.toStdString();
  }
}

// ---- Casting ------------------------------------------------------------------------------------

TEST_F(FrmAskTest, CastsThePracticeDate) {
  Click("Command3");
  EXPECT_TRUE(window->ChartShown());
  EXPECT_EQ(Text("Lbl乾坤"), "阳男：");
  EXPECT_EQ(Text("Lbl命局"), "火六局");
  EXPECT_EQ(Text("Lbl农历"), "甲子年正月初一日子时    ");
  EXPECT_FALSE(Text("Lbl命主").empty());
  EXPECT_FALSE(Text("Lbl身主").empty());
  EXPECT_EQ(state.record.LifePalace, 3);
  EXPECT_EQ(std::string(state.record.LifeStarText.view()), "天机太阴在寅");
  const auto& c = window->Model().chart();
  EXPECT_EQ(Text("Lbl乾坤"), "阳男：");
  EXPECT_EQ(window->Model().board().Text(c.MingGong[3]), "命");  // body palace too: 命◆身
  EXPECT_TRUE(Shown(c.Shen));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Shown(c.命四化[static_cast<std::size_t>(k)]));
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(c.LineAt(n).visible);
  // The lines of the life palace 寅: the diagonal to 申.
  const auto& l1 = c.LineAt(1);
  const std::set<std::pair<double, double>> ends = {{l1.x1, l1.y1}, {l1.x2, l1.y2}};
  EXPECT_EQ(ends, (std::set<std::pair<double, double>>{{c.Anchor(3).x, c.Anchor(3).y}, {c.Anchor(9).x, c.Anchor(9).y}}));
  SaveGrab(*window, "frm_ask_cast");

  // Option2: the same date for a woman.
  Find<QRadioButton>("Option2")->setChecked(true);
  Choose("Combo9", "乙");
  Choose("Combo10", "丑");
  Click("Command3");
  EXPECT_EQ(Text("Lbl乾坤"), "阴女：");
  EXPECT_EQ(Text("Lbl农历"), "乙丑年正月初一日子时    ");
}

// The reading aids of the settings that belong to a natal chart: the 小限
// ages and the 离心自化 marks; the 公历 line shows a dash (a practice date
// is lunar only).
TEST_F(FrmAskTest, TheNatalReadingAidsOfTheSettings) {
  window.reset();
  core::WriteChartViewSettings(core::ChartViewSettings{true, true, true, true, true, true, true},
                               ui::ToFsPath(ui::SettingsPath()));
  window = std::make_unique<FrmAsk>(nullptr, state);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Click("Command3");
  const auto& c = window->Model().chart();
  EXPECT_EQ(Text("Lbl公历"), "—");
  int ages = 0, marks = 0;
  for (int p = 1; p <= 12; ++p) ages += Shown(c.小限岁[static_cast<std::size_t>(p)]) ? 1 : 0;
  for (std::size_t i = 1; i < c.自化.size(); ++i) marks += c.IsParked(c.自化[i]) ? 0 : 1;
  EXPECT_GT(ages, 0);
  // 甲子年正月初一子时: 离心 巳 武曲, 午 太阳, 酉 贪狼; 向心 申 天机, 戌 右弼.
  EXPECT_EQ(marks, 5);
  EXPECT_EQ(c.LaiYinPalace(), 11);  // 甲戌
  EXPECT_TRUE(board::FindOverlaps(window->Model().board()).empty());
  SaveGrab(*window, "frm_ask_all_on");
}

// A click on a palace's empty area frames it and draws its 三方四正 and, with
// 飞化箭头 on, its stem's flying transformations; in a larger window the
// click is mapped through the chart's scale. Before a cast nothing is picked.
TEST_F(FrmAskTest, AClickOnAPalacePicksIt) {
  window.reset();
  core::WriteChartViewSettings(core::ChartViewSettings{.flyingArrows = true}, ui::ToFsPath(ui::SettingsPath()));
  window = std::make_unique<FrmAsk>(nullptr, state);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->resize(1460, 1094);
  QApplication::processEvents();
  ASSERT_DOUBLE_EQ(window->Canvas()->Scale(), 1.5);
  auto& model = window->Model();
  // 甲子年正月初一子时: 辰 (戊) flies 禄 to 贪狼 in 酉, 权 to 太阴 and 忌 to 天机 in
  // 申, 科 to 右弼 in 戌: four arrows, no 自化.
  const int chen = 5;
  const board::Box box = board::PalaceBox(chen);
  const QPointF spot(box.left + 100, box.top + 110);
  auto click = [&] {
    QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, window->Canvas()->ToWidget(spot).toPoint());
  };
  click();
  EXPECT_EQ(model.SelectedPalace(), 0) << "no chart yet";
  Click("Command3");
  ASSERT_EQ(model.ClickableAt(spot.x(), spot.y()), board::kNoItem);
  click();
  EXPECT_EQ(model.SelectedPalace(), chen);
  EXPECT_TRUE(model.board().frames[0].visible);
  EXPECT_EQ((board::Point{model.chart().LineAt(1).x1, model.chart().LineAt(1).y1}), model.chart().Anchor(chen));
  int arrows = 0;
  for (const board::Arrow& a : model.board().arrows) arrows += a.visible ? 1 : 0;
  EXPECT_EQ(arrows, 4);
  EXPECT_TRUE(board::FindOverlaps(model.board()).empty());
  SaveGrab(*window, "frm_ask_picked");
  // A recast takes the pick away.
  Click("Command3");
  EXPECT_EQ(model.SelectedPalace(), 0);
  EXPECT_FALSE(model.board().frames[0].visible);
}

TEST_F(FrmAskTest, AMixedPairIsRefused) {
  Choose("Combo10", "丑");
  MessageRecorder boxes;
  Click("Command3");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "不存在  甲丑  年！");
  EXPECT_EQ(boxes.last().caption, "有没有搞错");
  EXPECT_EQ(boxes.last().icon, MessageIcon::Error);
  EXPECT_FALSE(window->ChartShown());
}

TEST_F(FrmAskTest, SwitchTogglesSimpleAndFullView) {
  auto* label3 = Find<QLabel>("Label3");
  QTest::mouseClick(label3, Qt::LeftButton);  // nothing to switch yet
  EXPECT_EQ(label3->text(), "简");
  Click("Command3");
  const auto& c = window->Model().chart();
  const int tianWu = c.LabelOf(Star::TianWu), tianMa = c.LabelOf(Star::TianMa);
  ASSERT_GT(tianWu, 0);
  QTest::mouseClick(label3, Qt::LeftButton);
  EXPECT_EQ(label3->text(), "全");
  EXPECT_FALSE(Shown(c.LB[static_cast<std::size_t>(tianWu)]));
  EXPECT_TRUE(Shown(c.LB[static_cast<std::size_t>(tianMa)]));
  QTest::mouseClick(label3, Qt::LeftButton);
  EXPECT_EQ(label3->text(), "简");
  EXPECT_TRUE(Shown(c.LB[static_cast<std::size_t>(tianWu)]));
  // A new cast shows the whole chart and resets the switch.
  QTest::mouseClick(label3, Qt::LeftButton);
  Click("Command3");
  EXPECT_EQ(label3->text(), "简");
  EXPECT_TRUE(Shown(c.LB[static_cast<std::size_t>(tianWu)]));
}

TEST_F(FrmAskTest, SaveProposesTheBirthTextUnderThisWindowsTitle) {
  ui::SaveFileRequest seen;
  {
    // Before the first cast there is no chart to save.
    MessageRecorder boxes;
    ui::ScopedDialogHandlers none({});
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8(practice::kNoChartMessage.data()));
    EXPECT_EQ(boxes.last().icon, MessageIcon::Information);
  }
  Click("Command3");
  ui::ScopedDialogHandlers handlers({.font = {}, .colour = {}, .saveFile = [&](const ui::SaveFileRequest& r) -> std::optional<ui::SaveFileChoice> {
    seen = r;
    return ui::SaveFileChoice{QDir(ui::FromFsPath(home.path())).filePath("chart"), 0};
  }});
  MessageRecorder boxes;
  QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton);
  EXPECT_EQ(seen.title, "保存当前星盘 - 青岚工作 玄枢之紫微斗数 长明版");
  EXPECT_EQ(seen.fileName, "甲子年正月初一日子时");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "当前星盘保存为 GIF 格式完毕！");
  EXPECT_TRUE(QFileInfo(QDir(ui::FromFsPath(home.path())).filePath("chart.gif")).size() > 0);
}

TEST_F(FrmAskTest, ChartLabelsOpenTheirTexts) {
  Click("Command3");
  const auto& c = window->Model().chart();
  auto clickAndCatch = [&](board::ItemId id) {
    const board::Item& it = window->Model().board().at(id);
    QString seen;
    WhenModalShown([&](QWidget* w) {
      if (auto* wz = qobject_cast<reference::FrmWZ*>(w)) seen = wz->windowTitle() + "|" + wz->TextFilePath();
      w->close();
    });
    QTest::mouseClick(window->Canvas(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(it.left + it.width / 2), static_cast<int>(it.top + it.height / 2)));
    return seen;
  };
  const QString data = QDir(ui::FromFsPath(home.path())).filePath("data");
  const int ziWei = c.LabelOf(Star::ZiWei);
  EXPECT_EQ(clickAndCatch(c.LB[static_cast<std::size_t>(ziWei)]), "紫微|" + data + "/诸星/紫微.txt");
  EXPECT_EQ(clickAndCatch(c.MingGong[2]), "兄 弟|" + data + "/十二宫/兄.txt");
  EXPECT_EQ(clickAndCatch(c.命四化[1]), "廉贞化禄|" + data + "/四化/廉贞化禄.txt");
}

// ---- The date search ----------------------------------------------------------------------------------

TEST_F(FrmAskTest, SearchChecksInTheirOrder) {
  MessageRecorder boxes;
  Choose("Combo10", "丑");  // a mixed pair, reported only after the stars and the palace
  Tick({"Check1"});
  Click("Command1");
  Choose("Combo6", "  ");
  Choose("Combo7", "  ");
  Click("Command1");  // two blank items are no star
  Choose("Combo7", "紫微");
  Click("Command1");
  Choose("Combo8", "寅");
  Click("Command1");  // 所有年 ticked: the pair is still checked
  Choose("Combo10", "子");
  Tick({});
  Click("Command1");
  ASSERT_EQ(boxes.count(), 5);
  const struct {
    const char* text;
    MessageIcon icon;
    QString caption;
  } want[] = {{"没有选择主星！", MessageIcon::Warning, ui::AppTitle()},
              {"没有选择主星！", MessageIcon::Warning, ui::AppTitle()},
              {"没有选择命宫所在位置！", MessageIcon::Warning, ui::AppTitle()},
              {"不存在  甲丑  年！", MessageIcon::Error, "有没有搞错"},
              {"小伙，你没有勾选要查询的年、月、日、时项目！", MessageIcon::Warning, "让我查啥啊？"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(boxes.messages()[static_cast<std::size_t>(i)].text, QString::fromUtf8(want[i].text)) << i;
    EXPECT_EQ(boxes.messages()[static_cast<std::size_t>(i)].icon, want[i].icon) << i;
    EXPECT_EQ(boxes.messages()[static_cast<std::size_t>(i)].caption, want[i].caption) << i;
  }
  EXPECT_FALSE(window->Searching());
  EXPECT_EQ(window->AllDatesModel().size(), 0u);
}

TEST_F(FrmAskTest, EveryHourOfOneDay) {
  Choose("Combo6", "紫微");
  Choose("Combo8", "子");
  Tick({"Check4"});
  MessageRecorder boxes;
  Query();
  auto& all = window->AllDatesModel();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all.TextAt(0), "甲子年正月初一日子时→天机太阴在寅");
  EXPECT_EQ(all.TextAt(11), "甲子年正月初一日亥时→紫微贪狼在卯");
  EXPECT_EQ(Find<QListView>("List2")->model()->rowCount(), 12);
  EXPECT_EQ(window->MatchesModel().size(), 0u);
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "主星在宫所有情况有 12 项");
  EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "符合查询条件的日期有 0 项");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(QRegularExpression("^查询完毕！耗时 \\d+(\\.\\d{1,3})? 秒！符合查询条件的日期有 0 项！$")
                  .match(boxes.last().text)
                  .hasMatch())
      << boxes.last().text.toStdString();
  EXPECT_EQ(boxes.last().icon, MessageIcon::Information);
}

TEST_F(FrmAskTest, APairIsListedOncePerDate) {
  Choose("Combo6", "紫微");
  Choose("Combo7", "天府");
  Choose("Combo8", "寅");
  Tick({"Check3"});
  MessageRecorder boxes;
  Query();
  auto& matches = window->MatchesModel();
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches.TextAt(0), "甲子年正月初六日子时");
  EXPECT_EQ(matches.TextAt(1), "甲子年正月十一日子时");
  EXPECT_EQ(matches.TextAt(2), "甲子年正月廿一日子时");
  EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "符合查询条件的日期有 3 项");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.last().text.endsWith("秒！符合查询条件的日期有 3 项！")) << boxes.last().text.toStdString();
}

TEST_F(FrmAskTest, YearDayHourSearches) {
  Choose("Combo6", "紫微");
  Choose("Combo8", "午");
  Tick({"Check1", "Check3", "Check4"});
  MessageRecorder boxes;
  Query();
  EXPECT_EQ(window->AllDatesModel().size(), 21600u);
  EXPECT_EQ(window->AllDatesModel().TextAt(12).left(10), "甲子年正月初二日子时");
  EXPECT_GT(window->MatchesModel().size(), 0u);
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "主星在宫所有情况有 21600 项");
}

TEST_F(FrmAskTest, FourFieldSearchAsksTwiceThenListsEveryDate) {
  Choose("Combo6", "紫微");
  Choose("Combo7", "天府");
  Choose("Combo8", "申");
  Tick({"Check1", "Check2", "Check3", "Check4"});
  {
    MessageRecorder boxes;  // No to the first question: nothing more
    Click("Command1");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "小伙，这样将会有 259200 项的计算！约需 0.05 秒。\n你确定进行计算吗？");
    EXPECT_EQ(boxes.last().caption, ui::AppTitle());
    EXPECT_EQ(boxes.last().buttons, ui::MessageButtons::YesNo);
    EXPECT_FALSE(window->Searching());
  }
  {
    MessageRecorder boxes;  // Yes, then No
    boxes.AnswerNext(MessageAnswer::Yes);
    Click("Command1");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().caption, "现在后悔还来得及...");
    EXPECT_EQ(boxes.last().text, "计算即将开始！计算期间窗口照常响应。\n准备好了点击 “是” ，将正式开始计算！");
    EXPECT_FALSE(window->Searching());
    EXPECT_EQ(window->AllDatesModel().size(), 0u);
  }
  MessageRecorder boxes;
  boxes.AnswerNext(MessageAnswer::Yes);
  boxes.AnswerNext(MessageAnswer::Yes);
  Click("Command1");
  // The search runs from the event loop: the window is not held up by it.
  EXPECT_TRUE(window->Searching());
  EXPECT_FALSE(Find<QPushButton>("Command1")->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!window->Searching(), 20000);
  EXPECT_TRUE(Find<QPushButton>("Command1")->isEnabled());
  EXPECT_EQ(window->AllDatesModel().size(), 259200u);
  EXPECT_EQ(Find<QListView>("List2")->model()->rowCount(), 259200);
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "主星在宫所有情况有 259200 项");
  auto& matches = window->MatchesModel();
  std::set<QString> unique;
  for (std::size_t i = 0; i < matches.size(); ++i) EXPECT_TRUE(unique.insert(matches.TextAt(i)).second);
  EXPECT_GT(matches.size(), 100u);
  ASSERT_EQ(boxes.count(), 3);
  EXPECT_TRUE(boxes.last().text.endsWith("符合查询条件的日期有 " + QString::number(matches.size()) + " 项！"));
  EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "符合查询条件的日期有 " + QString::number(matches.size()) + " 项");
  SaveGrab(*window, "frm_ask_search");
}

TEST_F(FrmAskTest, CaptionsCountWhileTheSearchRuns) {
  // The whole search takes less than one slice here; the smallest slices
  // show what the user sees of a long one.
  window->SetSliceMilliseconds(0);
  Choose("Combo6", "天机");
  Choose("Combo8", "寅");
  Tick({"Check1", "Check2", "Check3", "Check4"});
  auto* frame1 = Find<QGroupBox>("Frame1");
  auto* frame4 = Find<QGroupBox>("Frame4");
  // The captions as the event loop finds them between slices.
  std::vector<std::pair<QString, QString>> seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window->Searching()) seen.emplace_back(frame1->title(), frame4->title());
  });
  poll.start(0);
  MessageRecorder boxes;
  boxes.AnswerNext(MessageAnswer::Yes);
  boxes.AnswerNext(MessageAnswer::Yes);
  Query();
  poll.stop();
  // Counts that grow through the run.
  const QRegularExpression all("^主星在宫所有情况有 (\\d+) 项$"), matches("^符合查询条件的日期有 (\\d+) 项$");
  int last = 0, distinct = 0, lastMatches = 0;
  for (const auto& [t1, t4] : seen) {
    const auto m1 = all.match(t1), m4 = matches.match(t4);
    if (!m1.hasMatch() || !m4.hasMatch()) continue;  // before the first slice
    const int n = m1.captured(1).toInt();
    EXPECT_GE(n, last);
    EXPECT_GE(m4.captured(1).toInt(), lastMatches);
    distinct += n > last;
    last = n;
    lastMatches = m4.captured(1).toInt();
  }
  EXPECT_GT(distinct, 10);
  EXPECT_EQ(frame1->title(), "主星在宫所有情况有 259200 项");
  EXPECT_EQ(window->AllDatesModel().size(), 259200u);
}

TEST_F(FrmAskTest, ChartHiddenAfterASearchUntilAResultIsClicked) {
  Click("Command3");
  ASSERT_TRUE(window->ChartShown());
  Choose("Combo6", "紫微");
  Choose("Combo8", "寅");
  Tick({"Check3"});
  MessageRecorder boxes;
  Query();
  const auto& c = window->Model().chart();
  EXPECT_FALSE(window->ChartShown());
  for (int i = 1; i <= 12; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    for (board::ItemId id : {c.MingGong[ui], c.SuiShu[ui], c.YinShou[ui], c.十二地[ui], c.BoShi[ui], c.JQX[ui], c.SuiQX[ui]})
      EXPECT_FALSE(Shown(id));
  }
  for (int l = 1; l <= 63; ++l) EXPECT_FALSE(Shown(c.LB[static_cast<std::size_t>(l)]));
  for (int m = 1; m <= 20; ++m) EXPECT_FALSE(Shown(c.Miao[static_cast<std::size_t>(m)]));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Shown(c.命四化[static_cast<std::size_t>(k)]));
  EXPECT_FALSE(Shown(c.Shen));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(c.LineAt(n).visible);
  EXPECT_EQ(Text("Lbl乾坤"), "乾坤：");
  EXPECT_EQ(Text("Lbl农历"), "");
  EXPECT_EQ(Text("Lbl命局"), "");
  // The switch has no chart to act on.
  QTest::mouseClick(Find<QWidget>("Label3"), Qt::LeftButton);
  EXPECT_FALSE(Shown(c.LB[1]));
  SaveGrab(*window, "frm_ask_after_search");
  // Nor has the save icon: it says so and opens no dialog.
  {
    bool dialogOpened = false;
    ui::ScopedDialogHandlers handlers({.font = {}, .colour = {}, .saveFile = [&](const ui::SaveFileRequest&) {
      dialogOpened = true;
      return std::optional<ui::SaveFileChoice>();
    }});
    boxes.clear();
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8(practice::kNoChartMessage.data()));
    EXPECT_TRUE(boxes.last().text.startsWith("还没有排出星盘"));
    EXPECT_FALSE(dialogOpened);
  }

  // A click on the second match: its date into the hidden lists, its chart drawn.
  Find<QRadioButton>("Option2")->setChecked(true);
  ClickLine("List1", 1);
  EXPECT_TRUE(window->ChartShown());
  EXPECT_EQ(Text("Lbl农历"), "甲子年正月十一日子时    ");
  EXPECT_EQ(Text("Lbl乾坤"), "阳女：");
  EXPECT_EQ(std::string(state.record.LifeStarText.view()), "紫微天府在寅");
  EXPECT_EQ(Find<QComboBox>("Combo4")->currentText(), "十一");
  EXPECT_EQ(Find<QComboBox>("Combo12")->currentText(), "初一");  // the visible lists keep their date
  EXPECT_TRUE(Shown(c.MingGong[3]));
  EXPECT_TRUE(Shown(c.Shen));
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(c.LineAt(n).visible);
  // A line of the all-dates list too.
  ClickLine("List2", 29);
  EXPECT_EQ(Text("Lbl农历"), "甲子年正月卅十日子时    ");
  SaveGrab(*window, "frm_ask_result");
}

}  // namespace
}  // namespace ziwei::testing
