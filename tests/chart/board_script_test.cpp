// The chart board in Traditional script, measured with the real fonts: the
// same layout as in Simplified (every label at the same place and size), no
// text that fits in Simplified falls outside its label, no two labels overlap
// that did not already, and the texts are shown converted (the name a user
// typed as typed).
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <QTest>

#include "chart/board/chart_model.h"
#include "chart/chart_canvas.h"
#include "chart/render/painter.h"
#include "engine/text.h"
#include "tests/chart/chart_fixture.h"

namespace ziwei::testing {
namespace {

using board::Item;
using core::Script;

struct Step {
  const char* what;
  bool needsLists;  // the 三方四正 and overlay lists (not in 安星演练)
  void (*apply)(board::ChartModel&);
};

const Step kSteps[] = {
    {"natal", false, [](board::ChartModel&) {}},
    {"decade 3", true, [](board::ChartModel& m) { m.SelectCombo2(3); }},
    {"age 30, month 5", true,
     [](board::ChartModel& m) {
       m.SelectCombo3(30);
       m.SelectCombo4(4);
     }},
    {"palace 5", true, [](board::ChartModel& m) { m.SelectCombo1(5); }},
    {"simple view", false, [](board::ChartModel& m) { m.ToggleView(); }},
    {"palace 5 picked", true, [](board::ChartModel& m) { m.SelectPalace(5); }},
    {"age 30, month 5, day 3, hour 4", true,
     [](board::ChartModel& m) {
       m.SelectCombo3(30);
       m.SelectCombo4(4);
       m.ShowDay(3, PairAt(7));
       m.ShowHour(4);
     }},
};

// The designed chart, and everything the chart adds on request.
const core::ChartViewSettings kViews[] = {{}, {true, true, true, true, true}};

const Birth kBirths[] = {
    Birth{.name = "范小明"},
    Birth{.year = "丁卯", .month = 4, .day = 15, .hour = 7, .sex = Sex::Female, .name = "李四"},
    Birth{.year = "癸亥", .month = 12, .day = 30, .hour = 12, .name = "王五"},
    Birth{.year = "庚午", .month = 8, .day = 1, .hour = 4, .sex = Sex::Female, .name = "赵六"},
    // 1984-02-02 00:30: a date is found again from the pillars (公历, the Western years).
    Birth{.name = "钱七", .pillars = "癸亥年乙丑月丙寅日戊子时"},
};

bool Overlap(const Item& a, const Item& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool Shows(const Item& it) { return it.visible && !it.text.empty() && it.left < board::kCanvasWidth; }

// Whether an item's text as shown stands inside its label.
bool Fits(const board::Board& b, const Item& it) {
  const auto runs = board::LayoutText(it, b.ShownText(it), b.measurer());
  const double lineHeight = b.measurer().LineHeight(it.font);
  for (const board::TextRun& r : runs) {
    if (r.x + r.width > it.width + 0.5) return false;
    if (r.y + lineHeight > it.height + 0.5) return false;
  }
  return true;
}

std::set<std::pair<std::size_t, std::size_t>> Overlaps(const board::Board& b) {
  std::set<std::pair<std::size_t, std::size_t>> out;
  const auto& items = b.items();
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (Shows(items[i]) && Shows(items[j]) && Overlap(items[i], items[j])) out.emplace(i, j);
  return out;
}

struct Window {
  const char* name;
  board::ChartModelOptions options;
};

TEST(BoardScript, TraditionalLaysOutAsSimplified) {
  board::ChartModelOptions practice;
  practice.centre = board::PracticeWindowCentre();
  practice.overlays = false;
  board::ChartModelOptions example;
  example.centre = board::ExampleWindowCentre();
  const Window windows[] = {{"紫斗星盘", {}}, {"命例赏析", example}, {"安星演练", practice}};
  for (const Window& window : windows) {
    for (const Birth& birth : kBirths) {
      for (const Step& step : kSteps) {
        for (const core::ChartViewSettings& view : kViews) {
          if (step.needsLists && !window.options.overlays) continue;
          SCOPED_TRACE(std::string(window.name) + " " + birth.name + " " + step.what +
                       (view.flyingArrows ? " with the reading aids" : ""));
          auto plainState = CastState(birth);
          board::ChartModel plain(*plainState, window.options, &render::QtMeasurer());
          board::ChartLoadSettings plainSettings;
          plainSettings.view = view;
          plain.Load(plainSettings);
          step.apply(plain);
          for (Script script : {Script::Taiwan, Script::HongKong}) {
            auto state = CastState(birth);
            board::ChartModel shown(*state, window.options, &render::QtMeasurer());
            board::ChartLoadSettings settings;
            settings.script = script;
            settings.view = view;
            shown.Load(settings);
            step.apply(shown);
            const board::Board& a = plain.board();
            const board::Board& b = shown.board();
            ASSERT_EQ(b.script(), script);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
              const Item& p = a.items()[i];
              const Item& t = b.items()[i];
              const std::string id = t.name + "(" + std::to_string(t.index) + ") " + b.ShownText(t);
              EXPECT_EQ(t.text, p.text) << id;  // the model keeps the Simplified text
              EXPECT_EQ(t.visible, p.visible) << id;
              EXPECT_DOUBLE_EQ(t.left, p.left) << id;
              EXPECT_DOUBLE_EQ(t.top, p.top) << id;
              EXPECT_NEAR(t.width, p.width, 1.0) << id;
              EXPECT_DOUBLE_EQ(t.height, p.height) << id;
              if (Shows(t) && Fits(a, p)) {
                EXPECT_TRUE(Fits(b, t)) << id;
              }
            }
            const auto before = Overlaps(a);
            for (const auto& pair : Overlaps(b)) {
              EXPECT_TRUE(before.count(pair)) << b.items()[pair.first].name << " over " << b.items()[pair.second].name;
            }
            ASSERT_EQ(a.arrows.size(), b.arrows.size());
            for (std::size_t i = 0; i < a.arrows.size(); ++i) {
              EXPECT_EQ(b.arrows[i].visible, a.arrows[i].visible) << b.arrows[i].name;
              EXPECT_EQ(b.arrows[i].path, a.arrows[i].path) << b.arrows[i].name;
            }
          }
        }
      }
    }
  }
}

TEST(BoardScript, TextsAreShownConvertedAndTheTypedNameAsTyped) {
  auto state = CastState(Birth{.name = "范小明"});
  board::ChartModel model(*state, {}, &render::QtMeasurer());
  board::ChartLoadSettings settings;
  settings.script = Script::Taiwan;
  model.Load(settings);
  const board::Board& b = model.board();
  auto shown = [&](std::string_view name, int index = 0) { return b.ShownText(b.at(b.Find(name, index))); };
  EXPECT_EQ(shown("Lbl姓名").substr(0, 9), "范小明");  // not 範小明 (padded as the record holds it)
  EXPECT_EQ(shown("Lbl命局"), "火六局");
  EXPECT_EQ(shown("Lbl命主"), "祿存");
  EXPECT_EQ(shown("Label1", 2), "命局：");
  EXPECT_EQ(shown("Label1", 8), "使用說明（點選開啟）");
  // The star columns: 台辅 with 台, read top to bottom.
  const int k = model.chart().LabelOf(Star::TaiFu);
  ASSERT_GT(k, 0);
  const Item& column = b.at(model.chart().LB[static_cast<std::size_t>(k)]);
  EXPECT_EQ(column.text, "台辅");
  std::vector<std::string> lines;
  for (const auto& run : board::LayoutText(column, b.ShownText(column), b.measurer())) lines.push_back(run.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"台", "輔"}));
  // A click still opens the file of the Simplified name.
  const board::ClickAction a = model.ActionOf(model.chart().LB[static_cast<std::size_t>(k)]);
  EXPECT_EQ(a.folder, "诸星");
  EXPECT_EQ(a.file, "台辅");
  // Back to Simplified: the same board shows the texts as written.
  model.board().SetScript(Script::Simplified);
  EXPECT_EQ(shown("Lbl命主"), "禄存");
}

TEST(BoardScript, ThePlaceholderNameIsShownInTheScript) {
  for (const auto& [name, expected] : {std::pair{"", "無名氏"}, std::pair{"无名氏3", "無名氏3"}}) {
    auto state = CastState(Birth{.name = name});
    board::ChartModel model(*state, {}, &render::QtMeasurer());
    board::ChartLoadSettings settings;
    settings.script = Script::Taiwan;
    model.Load(settings);
    const board::Board& b = model.board();
    EXPECT_EQ(text::Trim(b.ShownText(b.at(b.Find("Lbl姓名")))), expected) << name;
  }
}

// What the chart adds on request follows the script too: the 公历 line, the
// day and hour rings and stars, 运马 and 流马, the 自化 marks.
TEST(BoardScript, TheReadingAidsAreShownConverted) {
  auto state = CastState(Birth{.name = "钱七", .pillars = "癸亥年乙丑月丙寅日戊子时"});
  board::ChartModel model(*state, {}, &render::QtMeasurer());
  board::ChartLoadSettings settings;
  settings.script = Script::Taiwan;
  settings.view = core::ChartViewSettings{true, true, true, true, true};
  model.Load(settings);
  const board::Board& b = model.board();
  const auto& c = model.chart();
  auto shown = [&](board::ItemId id) { return b.ShownText(b.at(id)); };
  EXPECT_EQ(shown(b.Find("Label公历")), "公曆：");
  EXPECT_EQ(shown(b.Find("Lbl公历")), "1984年2月2日子時");
  // 甲子年正月初一子时: 巳 (己) 武曲 化禄, 午 (庚) 太阳 化禄, 酉 (癸) 贪狼 化忌.
  std::vector<std::string> marks;
  for (std::size_t i = 1; i < c.自化.size(); ++i)
    if (!c.IsParked(c.自化[i])) marks.push_back(shown(c.自化[i]));
  EXPECT_EQ(marks, (std::vector<std::string>{"祿↑", "祿↑", "忌↑"}));
  model.SelectCombo3(1);
  model.SelectCombo4(0);
  model.SelectCombo5(4);
  model.SelectCombo6(2);
  EXPECT_EQ(shown(c.DayStars[0]), "日祿");
  EXPECT_EQ(shown(c.HourStars[0]), "時祿");
  EXPECT_EQ(shown(c.时12宫[1]), "時命");
  EXPECT_EQ(shown(b.Find("Label12")), "流時：");
  EXPECT_EQ(shown(c.DecadeMaLuanXi[0]), "運馬");
  EXPECT_EQ(shown(c.YearMa), "流馬");
}

// A screen reader on the canvas hears the label the keyboard is on as the
// canvas shows it.
TEST(BoardScript, TheCanvasSpeaksInTheBoardsScript) {
  auto state = CastState(Birth{});
  board::ChartModel model(*state, {}, &render::QtMeasurer());
  board::ChartLoadSettings settings;
  settings.script = Script::HongKong;
  model.Load(settings);
  chart::ChartCanvas canvas(model.board(), [&](double x, double y) { return model.ClickableAt(x, y); });
  canvas.show();
  canvas.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
  canvas.setFocus();
  QApplication::processEvents();
  ASSERT_NE(canvas.KeyboardItem(), board::kNoItem);
  const Item& it = model.board().at(canvas.KeyboardItem());
  const QString name = canvas.accessibleName();
  EXPECT_TRUE(name.startsWith(QStringLiteral("星盤："))) << name.toStdString();
  EXPECT_TRUE(name.contains(QString::fromStdString(model.board().ShownText(it)).simplified())) << name.toStdString();
  EXPECT_NE(QString::fromStdString(model.board().ShownText(it)), QString::fromStdString(it.text));
}

}  // namespace
}  // namespace ziwei::testing
