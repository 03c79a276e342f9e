// The entry window FormShuRu driven headless: opening on a fixed "today", the
// calendar panel, the entry fields, every refusal of 排盘 and 保存, the case
// library list and data.ini on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QBrush>
#include <QItemSelectionModel>
#include <QTreeView>

#include "core/encoding.h"
#include "core/settings.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/ui_testing.h"
#include "cases/form_shuru.h"
#include "engine/text.h"
#include "reference/text_window.h"
#include "tests/ui/window_grab.h"
#include "tests/core/temp_folder.h"
#include "tests/cases/case_lines.h"

namespace ziwei::cases {
namespace {

using calendar::LocalTime;
using ui::MessageAnswer;
using ui::MessageIcon;
using ziwei::testing::CountEntries;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;
namespace fs = std::filesystem;

using ziwei::testing::CaseFile;
using ziwei::testing::CaseLine;
using ziwei::testing::Gb;

// The lines of data.ini as text (without the final empty line).
std::vector<std::string> FileLines(const fs::path& p) {
  const auto text = core::Gb18030ToUtf8(ReadBytes(p));
  std::vector<std::string> lines;
  if (!text) return lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text->find("\r\n", from)) != std::string::npos; from = at + 2)
    if (at > from) lines.push_back(text->substr(from, at - from));
  return lines;
}

class FormShuRuTest : public ::testing::Test {
 public:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(dir_.path()));
    fs::create_directories(dir_ / "data" / "命例评注");
  }
  void TearDown() override { window_.reset(); }

  fs::path Library() const { return dir_ / "data.ini"; }

  FormShuRu& Open() {
    FormShuRuOptions options;
    options.clock = [this] { return now_; };
    options.openChart = [this](QWidget*, ChartState& state) {
      ++chartsOpened_;
      chartState_ = &state;
      chartName_ = state.record.Name.str();
    };
    window_.reset();
    window_ = std::make_unique<FormShuRu>(nullptr, state_, std::move(options));
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }

  template <class W>
  W* Find(const QString& name) {
    W* w = window_->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QComboBox* Combo(const char* name) { return Find<QComboBox>(QString::fromUtf8(name)); }
  QLabel* Label(const char* name) { return Find<QLabel>(QString::fromUtf8(name)); }
  QString Text(const char* name) { return Label(name)->text(); }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(QString::fromUtf8(name)); }
  QCheckBox* Check(const char* name) { return Find<QCheckBox>(QString::fromUtf8(name)); }
  QPushButton* Button(const char* name) { return Find<QPushButton>(QString::fromUtf8(name)); }
  QTreeView* List() { return Find<QTreeView>(QStringLiteral("ListView1")); }
  int ListRows() { return List()->model()->rowCount(); }
  QModelIndex ListIndex(int row, int column) { return List()->model()->index(row, column); }
  QString ListCell(int row, int column) { return ListIndex(row, column).data().toString(); }
  QLabel* Day(int n) { return Find<QLabel>(QStringLiteral("LBDay(%1)").arg(n)); }
  QLabel* Lunar(int n) { return Find<QLabel>(QStringLiteral("LBDayNL(%1)").arg(n)); }
  QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }
  QColor Fore(QWidget* w) { return w->palette().color(QPalette::WindowText); }

  void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // A user's choice in a drop-down list.
  void Choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  void ChooseMonth(int year, int month) {
    Choose(Combo("ComboNian"), QString::number(year));
    Choose(Combo("ComboYue"), QString::number(month));
  }
  // The cell that shows Gregorian day d.
  int CellOfDay(int d) {
    for (int n = 0; n < 42; ++n)
      if (Day(n)->text() == QString::number(d)) return n;
    return -1;
  }
  void ClickDay(int d) {
    const int n = CellOfDay(d);
    ASSERT_GE(n, 0);
    Click(Day(n));
  }
  void ClickRow(int row, bool twice = false) {
    QTreeView* list = List();
    ASSERT_LT(row, ListRows());
    const QPoint at = list->visualRect(ListIndex(row, 0)).center();
    // A double click as the system delivers it: press, release, double
    // click (a second press), release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) {
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
  }
  void ClickHeader(int column) {
    QHeaderView* h = List()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
  }
  QStringList ListNames() {
    QStringList names;
    for (int i = 0; i < ListRows(); ++i) names << ListCell(i, 1).trimmed();
    return names;
  }
  // Manual birth fields.
  void SetBirth(const char* stem, const char* branch, const char* month, const char* day, const char* hour,
                bool leap = false) {
    Choose(Combo("Combo1"), QString::fromUtf8(stem));
    Choose(Combo("Combo2"), QString::fromUtf8(branch));
    Choose(Combo("Combo3"), QString::fromUtf8(month));
    Choose(Combo("Combo4"), QString::fromUtf8(day));
    Choose(Combo("Combo5"), QString::fromUtf8(hour));
    Check("Check1")->setChecked(leap);
  }
  void SetPillars(const char* y, const char* m, const char* d, const char* h) {
    const char* p[] = {y, m, d, h};
    for (int k = 0; k < 4; ++k) Choose(Combo(QStringLiteral("Combo9(%1)").arg(k + 1).toUtf8().constData()), QString::fromUtf8(p[k]));
  }
  void SetName(const QString& name) { Edit("Text1")->setText(name); }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
  LocalTime now_{{2012, 3, 5}, 9, 30, 0};
  ChartState state_;
  std::unique_ptr<FormShuRu> window_;
  int chartsOpened_ = 0;
  ChartState* chartState_ = nullptr;
  std::string chartName_;
};

// ---- Opening ----------------------------------------------------------------------

TEST_F(FormShuRuTest, OpensOnTodayInOrangeWithTheFieldsFilled) {
  Open();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("命例资料"));
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(Combo("ComboNian")->currentText(), QStringLiteral("2012"));
  EXPECT_EQ(Combo("ComboYue")->currentText(), QStringLiteral("3"));
  EXPECT_EQ(Combo("ComboNian")->count(), 8400);
  EXPECT_EQ(Combo("ComboNian")->itemText(0), QStringLiteral("1600"));
  EXPECT_EQ(Combo("ComboYue")->count(), 12);

  // 5 March 2012 stands in cell 8 (the 1st is a Thursday), orange.
  EXPECT_EQ(Day(8)->text(), QStringLiteral("5"));
  EXPECT_EQ(Back(Day(8)), QColor(255, 128, 0));
  EXPECT_EQ(Back(Lunar(8)), QColor(255, 128, 0));
  for (int n : {0, 3, 7, 9, 41}) EXPECT_EQ(Back(Day(n)), QColor(Qt::white)) << n;
  EXPECT_EQ(Lunar(8)->text(), QStringLiteral("惊蛰"));
  EXPECT_EQ(Fore(Lunar(8)), QColor(255, 0, 0));
  EXPECT_EQ(Fore(Day(8)), QColor(0, 0, 255));
  EXPECT_EQ(Lunar(9)->text(), QStringLiteral("十四"));
  EXPECT_EQ(Fore(Lunar(9)), QColor(Qt::black));

  // The calendar's texts.
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2012年03月05日"));
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年二月十三"));
  EXPECT_EQ(Text("Lb纳音"), QStringLiteral("常流水"));
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("壬辰年 癸卯月 乙丑日 辛巳时"));
  EXPECT_EQ(Text("Lb年月日"), QStringLiteral("壬辰年 癸卯月 乙丑日"));
  EXPECT_EQ(Text("Lb时辰顺序"), QStringLiteral("丙子 丁丑 戊寅 己卯 庚辰 辛巳 壬午 癸未 甲申 乙酉 丙戌 丁亥 "));
  EXPECT_EQ(Text("Lb立春"), QStringLiteral("2012-02-04"));

  // XiuGai has copied them into the fields.
  EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("壬"));
  EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("辰"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("二"));
  EXPECT_EQ(Combo("Combo4")->currentText(), QStringLiteral("十三"));
  EXPECT_EQ(Combo("Combo5")->currentText(), QStringLiteral("巳"));
  EXPECT_FALSE(Check("Check1")->isChecked());
  const char* pillars[] = {"壬辰", "癸卯", "乙丑", "辛巳"};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Combo(QStringLiteral("Combo9(%1)").arg(k + 1).toUtf8().constData())->currentText(),
              QString::fromUtf8(pillars[k]));
  EXPECT_EQ(Text("Label2"), QStringLiteral("9—11时"));
  EXPECT_EQ(Text("Lb纳音2"), QStringLiteral("金箔金"));
  EXPECT_EQ(Text("Lb纳音3"), QStringLiteral("海中金"));
  EXPECT_EQ(Text("Lb纳音4"), QStringLiteral("白腊金"));
  EXPECT_EQ(Text("Lb选时(1)"), QStringLiteral("丙子"));
  EXPECT_EQ(Text("Lb选时(12)"), QStringLiteral("丁亥"));

  // The defaults of each opening.
  EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("无名氏"));
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("Option4"))->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("Option7"))->isChecked());
  EXPECT_TRUE(Check("Check2")->isChecked());
  EXPECT_EQ(Combo("Combo6")->currentText(), QStringLiteral("命例"));
  EXPECT_EQ(Combo("Combo6")->count(), 6);
  EXPECT_EQ(Combo("Combo9(1)")->count(), 61);
  EXPECT_EQ(Combo("Combo9(1)")->itemText(1), QStringLiteral("甲子"));
  EXPECT_EQ(Combo("Combo9(1)")->itemText(2), QStringLiteral("甲寅"));
  EXPECT_EQ(Combo("Combo9(1)")->itemText(7), QStringLiteral("乙丑"));
  EXPECT_EQ(Combo("Combo9(1)")->itemText(60), QStringLiteral("癸亥"));
  EXPECT_EQ(Combo("Combo4")->itemText(19), QStringLiteral("廿十"));
  EXPECT_TRUE(Find<QWidget>(QStringLiteral("Frame1"))->isVisible());
  EXPECT_FALSE(Find<QWidget>(QStringLiteral("Frame2"))->isVisible());
  EXPECT_EQ(Find<QWidget>(QStringLiteral("Frame2"))->pos(), Find<QWidget>(QStringLiteral("Frame1"))->pos());
  EXPECT_FALSE(Button("Command4")->isEnabled());
  EXPECT_FALSE(Button("Command1")->isEnabled());
  EXPECT_TRUE(Button("Command3")->isDefault());
  EXPECT_EQ(ListRows(), 0);
  EXPECT_FALSE(fs::exists(Library()));  // a missing library is not created
  ziwei::testing::SaveGrab(*window_, "form_shuru_today");
}

TEST_F(FormShuRuTest, TheClockTicksEvery950Milliseconds) {
  Open();
  auto* timer = window_->findChild<QTimer*>(QStringLiteral("TimerNow"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 950);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(Text("LBNow"), QStringLiteral("当前本机时间："));
  now_.second = 7;
  const QString want = QStringLiteral("2012年03月05日09时30分07秒");
  for (int i = 0; i < 40 && Text("LBNow") != want; ++i) QTest::qWait(100);
  EXPECT_EQ(Text("LBNow"), want);
  // The tick writes the clock only: the selection keeps its hour.
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("壬辰年 癸卯月 乙丑日 辛巳时"));
}

// ---- Calendar panel ---------------------------------------------------------------------

TEST_F(FormShuRuTest, MonthAndYearChoicesSelectTheFirst) {
  Open();
  // December 2012: 31 days from a Saturday fill cells 6 … 36.
  Choose(Combo("ComboYue"), QStringLiteral("12"));
  for (int n = 0; n < 42; ++n) {
    const bool inMonth = n >= 6 && n <= 36;
    EXPECT_EQ(Day(n)->text(), inMonth ? QString::number(n - 5) : QString()) << n;
    if (!inMonth) {
      EXPECT_EQ(Lunar(n)->text(), QString()) << n;
    }
  }
  EXPECT_EQ(Back(Day(6)), QColor(0, 255, 0));
  EXPECT_EQ(Back(Day(8)), QColor(Qt::white));  // today's cell of March is no longer marked
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2012年12月01日"));
  EXPECT_EQ(Lunar(6 + 12)->text(), QStringLiteral("十一月"));
  EXPECT_EQ(Lunar(6 + 20)->text(), QStringLiteral("冬至"));
  // A click on a cell outside the month is ignored.
  Click(Day(40));
  Click(Lunar(0));
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2012年12月01日"));
  EXPECT_EQ(Back(Day(6)), QColor(0, 255, 0));

  // February 2015: 28 days from a Sunday fill cells 0 … 27.
  Choose(Combo("ComboYue"), QStringLiteral("2"));
  Choose(Combo("ComboNian"), QStringLiteral("2015"));
  for (int n = 0; n < 42; ++n) EXPECT_EQ(Day(n)->text(), n <= 27 ? QString::number(n + 1) : QString()) << n;
  EXPECT_EQ(Back(Day(0)), QColor(0, 255, 0));
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2015年02月01日"));
  EXPECT_EQ(Lunar(18)->text(), QStringLiteral("雨水"));  // 正月初一 and 雨水: the term
  EXPECT_EQ(Text("Lb立春"), QStringLiteral("2015-02-04"));
  ziwei::testing::SaveGrab(*window_, "form_shuru_feb2015");

  // Choosing the shown month again redraws and selects the 1st again.
  ClickDay(10);
  Choose(Combo("ComboYue"), QStringLiteral("2"));
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2015年02月01日"));

  // 今 goes back to today, orange.
  Click(Find<QLabel>(QStringLiteral("LabelTDY")));
  EXPECT_EQ(Combo("ComboNian")->currentText(), QStringLiteral("2012"));
  EXPECT_EQ(Combo("ComboYue")->currentText(), QStringLiteral("3"));
  EXPECT_EQ(Back(Day(8)), QColor(255, 128, 0));
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2012年03月05日"));
}

TEST_F(FormShuRuTest, SelectingAnotherDayThenTodayAgain) {
  Open();
  ClickDay(6);
  EXPECT_EQ(Back(Day(9)), QColor(0, 255, 0));
  EXPECT_EQ(Back(Lunar(9)), QColor(0, 255, 0));
  EXPECT_EQ(Back(Day(8)), QColor(Qt::white));
  ClickDay(5);
  EXPECT_EQ(Back(Day(9)), QColor(Qt::white));
  EXPECT_EQ(Back(Day(8)), QColor(255, 128, 0));
}

TEST_F(FormShuRuTest, SpringFestivalLeapMonthAndMonthNames) {
  Open();
  struct Case {
    int year, month, day;
    const char* text;
    QColor colour;
  } cases[] = {
      {2012, 1, 23, "春节", QColor(255, 0, 0)},
      {2012, 5, 21, "闰四月", QColor(Qt::black)},
      {2012, 12, 13, "十一月", QColor(Qt::black)},
      {2013, 1, 12, "十二月", QColor(Qt::black)},
      {1992, 2, 4, "立春", QColor(255, 0, 0)},
      {1651, 2, 20, "闰正月", QColor(Qt::black)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ChooseMonth(c.year, c.month);
    const int n = CellOfDay(c.day);
    ASSERT_GE(n, 0);
    EXPECT_EQ(Lunar(n)->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(Fore(Lunar(n)), c.colour);
  }
  ChooseMonth(2012, 1);
  ziwei::testing::SaveGrab(*window_, "form_shuru_spring_festival");
  // Selecting the first day of 闰四月 ticks 闰; that of 闰正月 reads 正 without 闰.
  ChooseMonth(2012, 5);
  ClickDay(21);
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年闰四月初一"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("四"));
  EXPECT_TRUE(Check("Check1")->isChecked());
  ChooseMonth(1651, 2);
  ClickDay(20);
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("辛卯(兔)年闰正月初一"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("正"));
  EXPECT_FALSE(Check("Check1")->isChecked());
  // 十一月 and 十二月 in the words, 冬 and 腊 in the month combo.
  ChooseMonth(2012, 12);
  ClickDay(13);
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年十一月初一"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("冬"));
  ChooseMonth(2013, 1);
  ClickDay(31);
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年十二月廿十"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("腊"));
  EXPECT_EQ(Combo("Combo4")->currentText(), QStringLiteral("廿十"));
}

TEST_F(FormShuRuTest, DayTwentyAndThirtyAreWrittenWithTheirOwnCharacters) {
  Open();
  ClickDay(12);  // 二月二十
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年二月廿十"));
  EXPECT_EQ(Combo("Combo4")->currentText(), QStringLiteral("廿十"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("二"));
  ChooseMonth(2012, 4);
  ClickDay(20);  // 三月三十
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年三月卅十"));
  EXPECT_EQ(Combo("Combo4")->currentText(), QStringLiteral("卅十"));
}

TEST_F(FormShuRuTest, BeforeLiChunTheYearPillarIsThePreviousPairAndTheBirthYearTheLunarOne) {
  now_.hour = 23;  // a click at 23:30: the 子 hour with the day's own stem
  Open();
  ChooseMonth(2012, 1);
  ClickDay(30);
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("辛卯年 辛丑月 庚寅日 丙子时"));
  EXPECT_EQ(Combo("Combo9(1)")->currentText(), QStringLiteral("辛卯"));
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年正月初八"));
  EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("壬"));
  EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("辰"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("正"));
  EXPECT_EQ(Text("Lb纳音"), QStringLiteral("常流水"));  // 壬辰's
  EXPECT_EQ(Combo("Combo9(4)")->currentText(), QStringLiteral("丙子"));
  EXPECT_EQ(Combo("Combo5")->currentText(), QStringLiteral("子"));
  EXPECT_EQ(Text("Label2"), QStringLiteral("23—1时"));
  EXPECT_EQ(Text("Lb选时(1)"), QStringLiteral("丙子"));
  // Before 春节 the lunar year is still 辛卯.
  ClickDay(10);
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("辛卯(兔)年十二月十七"));
  EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("辛"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("腊"));
  EXPECT_EQ(Text("Lb纳音"), QStringLiteral("松柏木"));
}

// ---- Entry fields ------------------------------------------------------------------------

TEST_F(FormShuRuTest, AnHourLabelChangesTheHourOnly) {
  Open();
  Choose(Combo("Combo3"), QStringLiteral("五"));
  SetName(QStringLiteral("张三"));
  Choose(Combo("Combo9(2)"), QStringLiteral("未知"));
  Click(Label("Lb选时(12)"));
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("壬辰年 癸卯月 乙丑日 丁亥时"));
  EXPECT_EQ(Combo("Combo5")->currentText(), QStringLiteral("亥"));
  EXPECT_EQ(Combo("Combo9(4)")->currentText(), QStringLiteral("丁亥"));
  EXPECT_EQ(Text("Label2"), QStringLiteral("21—23时"));
  EXPECT_EQ(Text("Lb纳音4"), QStringLiteral("屋上土"));
  // Manual edits survive.
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("五"));
  EXPECT_EQ(Combo("Combo9(2)")->currentText(), QStringLiteral("未知"));
  EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("张三"));
  Click(Label("Lb选时(2)"));
  EXPECT_EQ(Text("Label2"), QStringLiteral("1—3时"));
}

TEST_F(FormShuRuTest, ModeOptionsAddPillarsAndLeapTick) {
  Open();
  Click(Find<QRadioButton>(QStringLiteral("Option8")));
  EXPECT_FALSE(Find<QRadioButton>(QStringLiteral("Option7"))->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("Option4"))->isChecked());  // the sex options are a group of their own
  EXPECT_TRUE(Find<QWidget>(QStringLiteral("Frame2"))->isVisible());
  EXPECT_FALSE(Find<QWidget>(QStringLiteral("Frame1"))->isVisible());
  ziwei::testing::SaveGrab(*window_, "form_shuru_manual");
  // A calendar click in manual mode still overwrites the birth fields.
  Choose(Combo("Combo3"), QStringLiteral("五"));
  ClickDay(6);
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("二"));
  EXPECT_EQ(Combo("Combo4")->currentText(), QStringLiteral("十四"));
  Click(Find<QRadioButton>(QStringLiteral("Option7")));
  EXPECT_TRUE(Find<QWidget>(QStringLiteral("Frame1"))->isVisible());
  EXPECT_FALSE(Find<QWidget>(QStringLiteral("Frame2"))->isVisible());

  // 添加四柱 cleared: 未知; ticked again: every field from the selection.
  Click(Check("Check2"));
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(Combo(QStringLiteral("Combo9(%1)").arg(k).toUtf8().constData())->currentText(), QStringLiteral("未知"));
  Choose(Combo("Combo1"), QStringLiteral("甲"));
  Click(Check("Check2"));
  EXPECT_EQ(Combo("Combo9(1)")->currentText(), QStringLiteral("壬辰"));
  EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("壬"));

  // 闰 with 正: refused at once.
  Choose(Combo("Combo3"), QStringLiteral("正"));
  Click(Check("Check1"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("有没有搞错，没有闰正月啊！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Information);
  EXPECT_EQ(boxes_.last().caption, ui::AppTitle());
  EXPECT_FALSE(Check("Check1")->isChecked());
  Choose(Combo("Combo3"), QStringLiteral("四"));
  Click(Check("Check1"));
  EXPECT_TRUE(Check("Check1")->isChecked());
  EXPECT_EQ(boxes_.count(), 1);
}

// 排盘 reads the birth fields of Frame2 in either mode: back in 系统自动 they
// hold the date Frame1 shows again, so a hidden manual edit is never cast.
TEST_F(FormShuRuTest, BackInAutomaticModeTheCastIsTheDateShown) {
  Open();
  Click(Label("Lb选时(12)"));  // the 亥 hour, shown in Frame1
  Click(Find<QRadioButton>(QStringLiteral("Option8")));
  SetBirth("甲", "子", "冬", "廿十", "子", true);
  Click(Find<QRadioButton>(QStringLiteral("Option7")));
  EXPECT_EQ(Text("Lb年代"), QStringLiteral("壬辰(龙)年二月十三"));
  EXPECT_EQ(Text("Label2"), QStringLiteral("21—23时"));
  const char* shown[] = {"壬", "辰", "二", "十三", "亥"};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(Combo(QStringLiteral("Combo%1").arg(k + 1).toUtf8().constData())->currentText(), QString::fromUtf8(shown[k]));
  EXPECT_FALSE(Check("Check1")->isChecked());

  SetName(QStringLiteral("张三"));
  Click(Button("Command3"));
  ASSERT_EQ(chartsOpened_, 1);
  const MingLi& r = state_.record;
  EXPECT_EQ(r.BirthText.str(), text::PadRight("壬辰年二月十三日亥时", 14));
  EXPECT_EQ(r.LeapFlag.str(), "否");
  EXPECT_EQ(r.PillarsText, "壬辰年癸卯月乙丑日丁亥时");  // the same day as the birth text

  // In manual mode the edit is what is cast.
  Open();
  Click(Find<QRadioButton>(QStringLiteral("Option8")));
  SetBirth("甲", "子", "冬", "廿十", "子");
  SetName(QStringLiteral("李四"));
  Click(Button("Command3"));
  ASSERT_EQ(chartsOpened_, 2);
  EXPECT_EQ(state_.record.BirthText.str(), text::PadRight("甲子年冬月廿十日子时", 14));
}

TEST_F(FormShuRuTest, TheNameBoxTakesTenCharacters) {
  Open();
  QLineEdit* name = Edit("Text1");
  name->clear();
  name->setFocus();
  ui::testing::TypeText(name, QStringLiteral("一二三四五六七八九十十一"));
  EXPECT_EQ(name->text(), QStringLiteral("一二三四五六七八九十"));
  name->clear();
  ui::testing::TypeText(name, QStringLiteral("𠮷一二三四五六七八九十"));  // a character of two UTF-16 units counts once
  EXPECT_EQ(name->text(), QStringLiteral("𠮷一二三四五六七八九"));
}

// ---- 排盘 and 保存: refusals ----------------------------------------------------------------

struct Refusal {
  const char* what;
  std::function<void(FormShuRuTest&)> set;
  QString text;
  QString caption;  // empty: the application title
  MessageIcon icon;
  bool byCast;  // 排盘 refuses
  bool bySave;  // 保存 refuses
};

TEST_F(FormShuRuTest, EveryRefusalWithItsMessage) {
  WriteBytes(Library(), CaseFile({CaseLine("  张三")}));
  const std::string before = ReadBytes(Library());
  const QString pillarCaption = QStringLiteral("错误的干支组合");
  const Refusal cases[] = {
      {"month pillar not from the year stem (五虎遁)",
       [](FormShuRuTest& t) { t.SetPillars("甲子", "戊寅", "甲子", "甲子"); },
       QStringLiteral("不存在“甲子年戊寅月”\r\n\r\n请重新选择！"), pillarCaption, MessageIcon::Error, true, false},
      {"hour pillar not from the day stem (五鼠遁)",
       [](FormShuRuTest& t) { t.SetPillars("甲子", "丙寅", "甲子", "丙子"); },
       QStringLiteral("不存在“甲子日丙子时”\r\n\r\n请重新选择！"), pillarCaption, MessageIcon::Error, true, false},
      {"a pillar 未知 while 添加四柱 is ticked",
       [](FormShuRuTest& t) { t.SetPillars("未知", "丙寅", "甲子", "甲子"); },
       QStringLiteral("不存在“未知年丙寅月”\r\n\r\n请重新选择！"), pillarCaption, MessageIcon::Error, true, false},
      {"a name already in the library (blanks around it do not count)",
       [](FormShuRuTest& t) { t.SetName(QStringLiteral(" 张三 ")); },
       QStringLiteral("存在相同的名字的资料！请换个名字或直接双击下面的命例资料！"), {}, MessageIcon::Information, true,
       false},
      {"闰 with 正",
       [](FormShuRuTest& t) { t.SetBirth("甲", "子", "正", "初一", "子", true); },
       QStringLiteral("有没有搞错，没有闰正月啊！请重新输入！"), {}, MessageIcon::Information, true, true},
      {"stem and branch of different parity",
       [](FormShuRuTest& t) { t.SetBirth("甲", "丑", "二", "初一", "子"); },
       QStringLiteral("不存在  甲丑  年！"), QStringLiteral("有没有搞错"), MessageIcon::Error, true, true},
      {"a name with a TAB",
       [](FormShuRuTest& t) { t.SetName(QStringLiteral("张\t三")); },
       QStringLiteral("姓名中不能有回车、换行、制表符等控制字符，请重新输入！"), {}, MessageIcon::Information, true,
       true},
      {"a name with a line break",
       [](FormShuRuTest& t) { t.SetName(QStringLiteral("张\r\n三")); },
       QStringLiteral("姓名中不能有回车、换行、制表符等控制字符，请重新输入！"), {}, MessageIcon::Information, true,
       true},
  };
  for (const Refusal& c : cases) {
    for (const char* button : {"Command3", "Command6"}) {
      SCOPED_TRACE(std::string(c.what) + " / " + button);
      Open();
      c.set(*this);
      boxes_.clear();
      const std::string stateBefore = state_.record.BirthText.str();
      Click(Button(button));
      const bool refused = std::string(button) == "Command3" ? c.byCast : c.bySave;
      if (refused) {
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, c.text);
        EXPECT_EQ(boxes_.last().caption, c.caption.isEmpty() ? ui::AppTitle() : c.caption);
        EXPECT_EQ(boxes_.last().icon, c.icon);
        EXPECT_EQ(ReadBytes(Library()), before);
        EXPECT_EQ(chartsOpened_, 0);
        EXPECT_TRUE(window_->isVisible());
        EXPECT_EQ(state_.record.BirthText.str(), stateBefore);  // nothing cast
        EXPECT_EQ(ListRows(), 1);
      } else {
        // 保存 makes neither the pillar nor the name check.
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, QStringLiteral("保存完毕！"));
        EXPECT_EQ(boxes_.last().caption, QStringLiteral("信息"));
        EXPECT_EQ(boxes_.last().icon, MessageIcon::Information);
        EXPECT_EQ(FileLines(Library()).size(), 2u);
        WriteBytes(Library(), before);
      }
    }
  }
}

TEST_F(FormShuRuTest, PillarsThatFollowTheRulesPass) {
  Open();
  SetPillars("甲子", "丙寅", "甲子", "甲子");
  SetName(QStringLiteral("李四"));
  SetBirth("乙", "丑", "四", "卅十", "亥", true);
  Click(Button("Command3"));
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(chartsOpened_, 1);
  ASSERT_EQ(FileLines(Library()).size(), 1u);
  EXPECT_EQ(text::Mid(FileLines(Library())[0], 0, 28), "命例李四        男乙丑年闰四月卅十日亥时   是");
  EXPECT_EQ(text::Mid(FileLines(Library())[0], 54), "甲子年丙寅月甲子日甲子时");
}

// ---- 排盘 and 保存: what they do -----------------------------------------------------------

TEST_F(FormShuRuTest, CastingWritesTheCaseClosesAndOpensTheChart) {
  Open();
  SetName(QString());
  Click(Button("Command3"));
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(chartsOpened_, 1);
  EXPECT_EQ(chartState_, &state_);
  EXPECT_EQ(chartName_, text::PadRight("无名氏", 10));
  EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("无名氏"));  // the empty name was cast as 无名氏
  const std::string line = "命例" + text::PadRight("无名氏", 10) + "男" + text::PadRight("壬辰年二月十三日巳时", 14) + "否" +
                           state_.record.LifeStarText.str() +
                           "2012年03月05日09时30分00秒壬辰年癸卯月乙丑日辛巳时";
  EXPECT_EQ(text::Length(line), 66u);
  EXPECT_EQ(ReadBytes(Library()), Gb(line + "\r\n\r\n"));
  const MingLi& r = state_.record;
  EXPECT_EQ(r.YearPair, "壬辰");
  EXPECT_EQ(r.Month, 2);
  EXPECT_EQ(r.Day, 13);
  EXPECT_EQ(r.Hour, 6);
  EXPECT_EQ(r.Category.str(), "命例");
  EXPECT_EQ(r.PillarsText, "壬辰年癸卯月乙丑日辛巳时");
}

TEST_F(FormShuRuTest, EveryCastWithoutANameTakesTheNextFreePlaceholder) {
  // 无名氏 is taken by the first cast; the second and third take 无名氏2 and
  // 无名氏3 and show them; none is refused.
  for (const char* expected : {"无名氏", "无名氏2", "无名氏3"}) {
    SCOPED_TRACE(expected);
    Open();
    EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("无名氏"));
    Click(Button("Command3"));
    EXPECT_EQ(boxes_.count(), 0) << boxes_.last().text.toStdString();
    EXPECT_EQ(chartName_, text::PadRight(expected, 10));
    EXPECT_EQ(Edit("Text1")->text(), QString::fromUtf8(expected));
    now_.second += 1;
  }
  EXPECT_EQ(chartsOpened_, 3);
  const auto lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(text::Mid(lines[2], 2, 10), text::PadRight("无名氏3", 10));
  // A placeholder typed into the box is the placeholder too: the next free one.
  Open();
  SetName(QStringLiteral("无名氏2"));
  Click(Button("Command3"));
  EXPECT_EQ(chartName_, text::PadRight("无名氏4", 10));
}

TEST_F(FormShuRuTest, ThePlaceholderIsStoredInSimplifiedUnderATraditionalScript) {
  ASSERT_TRUE(core::WriteScript(core::Script::Taiwan, dir_ / "set.ini"));
  for (const char* shown : {"無名氏", "無名氏2"}) {
    Open();
    EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("無名氏"));
    Click(Button("Command3"));
    EXPECT_EQ(boxes_.count(), 0);
    EXPECT_EQ(Edit("Text1")->text(), QString::fromUtf8(shown));
    now_.second += 1;
  }
  // 保存 of the placeholder stores it in Simplified too.
  Open();
  Click(Button("Command6"));
  const auto lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(text::Mid(lines[0], 2, 10), text::PadRight("无名氏", 10));
  EXPECT_EQ(text::Mid(lines[1], 2, 10), text::PadRight("无名氏2", 10));
  EXPECT_EQ(text::Mid(lines[2], 2, 10), text::PadRight("无名氏", 10));
  // The list shows a placeholder in the script, a typed name as typed.
  ASSERT_GE(ListRows(), 1);
  EXPECT_FALSE(ListIndex(0, 1).data(ui::kAsTypedRole).toBool());
  ui::SetScript(core::Script::Simplified);
}

TEST_F(FormShuRuTest, EnterCastsAndABlankNameIsStoredAsBlanks) {
  Open();
  SetName(QStringLiteral("   "));
  Edit("Text1")->setFocus();
  QTest::keyClick(Edit("Text1"), Qt::Key_Return);
  EXPECT_EQ(chartsOpened_, 1);
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text::Mid(lines[0], 0, 13), "命例          男");
}

TEST_F(FormShuRuTest, CastingWithoutPillarsAndAsAWoman) {
  Open();
  SetName(QStringLiteral("王五"));
  Click(Find<QRadioButton>(QStringLiteral("Option3")));
  Choose(Combo("Combo6"), QStringLiteral("朋友"));
  Click(Check("Check2"));
  Click(Button("Command3"));
  EXPECT_EQ(chartsOpened_, 1);
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text::Mid(lines[0], 0, 13), "朋友王五        女");
  EXPECT_EQ(text::Mid(lines[0], 54), "未知年未知月未知日未知时");
  EXPECT_EQ(state_.record.Sex.str(), "女");
}

TEST_F(FormShuRuTest, SavingTwiceUnderOneNameKeepsBothAndCastingThenRefusesIt) {
  Open();
  SetName(QStringLiteral("赵六"));
  Click(Button("Command6"));
  now_.second += 1;  // two saves of one case differ by their cast time
  Click(Button("Command6"));
  ASSERT_EQ(boxes_.count(), 2);
  EXPECT_EQ(boxes_.texts(), QStringList({QStringLiteral("保存完毕！"), QStringLiteral("保存完毕！")}));
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(chartsOpened_, 0);
  EXPECT_EQ(FileLines(Library()).size(), 2u);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("赵六"), QStringLiteral("赵六")}));
  Click(Button("Command3"));
  EXPECT_EQ(boxes_.last().text, QStringLiteral("存在相同的名字的资料！请换个名字或直接双击下面的命例资料！"));
  EXPECT_EQ(chartsOpened_, 0);
  EXPECT_EQ(FileLines(Library()).size(), 2u);
}

TEST_F(FormShuRuTest, ALeapMonthCaseGoesThroughDataIniAndBack) {
  Open();
  SetName(QStringLiteral("闰月人"));
  Click(Find<QRadioButton>(QStringLiteral("Option8")));
  SetBirth("甲", "子", "四", "初一", "子", true);
  Click(Check("Check2"));
  Click(Button("Command6"));
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text::Mid(lines[0], 13, 15), "甲子年闰四月初一日子时   是");
  const std::string bytes = ReadBytes(Library());

  // A new opening lists it with its cells as stored; a click loads it as a
  // leap month (counted as the month after it).
  Open();
  ASSERT_EQ(ListRows(), 1);
  EXPECT_EQ(ListCell(0, 1), QStringLiteral("闰月人       "));
  EXPECT_EQ(ListCell(0, 3), QStringLiteral("甲子年闰四月初一日子时   "));
  EXPECT_EQ(ListCell(0, 4), QStringLiteral("是"));
  state_ = ChartState();
  ClickRow(0);
  EXPECT_EQ(boxes_.count(), 1);  // only the earlier 保存完毕！
  EXPECT_EQ(state_.record.YearPair, "甲子");
  EXPECT_EQ(state_.record.Month, 5);
  EXPECT_EQ(state_.record.Day, 1);
  EXPECT_EQ(state_.record.Hour, 1);
  EXPECT_EQ(state_.record.LeapFlag.str(), "是");
  EXPECT_EQ(state_.record.BirthText.str(), "甲子年闰四月初一日子时   ");
  EXPECT_EQ(state_.record.PillarsText, "未知年未知月未知日未知时");
  EXPECT_EQ(state_.record.Name.str(), text::PadRight("闰月人", 10));
  // The click changes nothing of the entry fields.
  EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("无名氏"));
  EXPECT_EQ(Combo("Combo3")->currentText(), QStringLiteral("二"));
  EXPECT_FALSE(Check("Check1")->isChecked());
  EXPECT_TRUE(Button("Command4")->isEnabled());
  EXPECT_TRUE(Button("Command1")->isEnabled());
  // Sorting and saving another case leaves its line byte for byte.
  ClickHeader(1);
  SetName(QStringLiteral("另一人"));
  Click(Button("Command6"));
  const std::vector<std::string> after = FileLines(Library());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(std::find(after.begin(), after.end(), lines[0]), after.end());
  EXPECT_NE(ReadBytes(Library()).find(bytes.substr(0, bytes.size() - 2)), std::string::npos);
}

TEST_F(FormShuRuTest, SortingThenSavingWritesTheShownOrder) {
  WriteBytes(Library(), CaseFile({CaseLine("b"), CaseLine("c"), CaseLine("a")}));
  Open();
  EXPECT_EQ(ListNames(), QStringList({"b", "c", "a"}));
  ClickHeader(1);  // 姓名: descending first
  EXPECT_EQ(ListNames(), QStringList({"c", "b", "a"}));
  EXPECT_EQ(List()->header()->sortIndicatorSection(), 1);
  EXPECT_EQ(List()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  ClickHeader(1);
  EXPECT_EQ(ListNames(), QStringList({"a", "b", "c"}));
  EXPECT_EQ(List()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickHeader(1);
  EXPECT_EQ(ListNames(), QStringList({"c", "b", "a"}));
  EXPECT_EQ(ReadBytes(Library()), CaseFile({CaseLine("b"), CaseLine("c"), CaseLine("a")}));  // a sort alone writes nothing
  SetName(QStringLiteral("bb"));
  Click(Button("Command6"));
  EXPECT_EQ(ListNames(), QStringList({"c", "bb", "b", "a"}));
  std::vector<std::string> names;
  for (const std::string& l : FileLines(Library())) names.push_back(text::Trim(text::Mid(l, 2, 10)));
  EXPECT_EQ(names, (std::vector<std::string>{"c", "bb", "b", "a"}));
  ziwei::testing::SaveGrab(*window_, "form_shuru_sorted");
}

TEST_F(FormShuRuTest, SortingKeepsTheChosenCaseForDeleting) {
  WriteBytes(Library(), CaseFile({CaseLine("b"), CaseLine("c"), CaseLine("a")}));
  Open();
  ClickRow(0);  // b
  ClickHeader(1);
  EXPECT_EQ(ListNames(), QStringList({"c", "b", "a"}));
  const QModelIndexList selected = List()->selectionModel()->selectedRows(1);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.first().data().toString().trimmed(), QStringLiteral("b"));
  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(Button("Command4"));
  EXPECT_EQ(ListNames(), QStringList({"c", "a"}));
  EXPECT_EQ(boxes_.last().text, QStringLiteral("确定删除此条记录吗？"));
}

TEST_F(FormShuRuTest, ChineseNamesSortInThePlatformsOrder) {
  // By pinyin 李 (li) < 王 (wang) < 张 (zhang); by code point 张 < 李 < 王.
  WriteBytes(Library(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("王五")}));
  Open();
  ClickHeader(1);
  ClickHeader(1);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("张三")}));
}

TEST_F(FormShuRuTest, ADuplicatedLineIsListedOnce) {
  WriteBytes(Library(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("张三")}));
  Open();
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
  SetName(QStringLiteral("王五"));
  Click(Button("Command6"));
  EXPECT_EQ(FileLines(Library()).size(), 3u);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}));
}

// ---- 删除 and 备注 -----------------------------------------------------------------------

TEST_F(FormShuRuTest, DeletingAsksAndTheOnlyCaseLeavesNoFile) {
  Open();
  Button("Command4")->setEnabled(true);  // as after a click on a row that is gone
  Click(Button("Command4"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("没有数据可以删除！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);

  WriteBytes(Library(), CaseFile({CaseLine("张三")}));
  Open();
  boxes_.clear();
  Button("Command4")->setEnabled(true);
  Click(Button("Command4"));
  EXPECT_EQ(boxes_.last().text, QStringLiteral("没有选择删除的项目！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);

  ClickRow(0);
  ASSERT_TRUE(Button("Command4")->isEnabled());
  boxes_.clear();
  Click(Button("Command4"));  // answered No (the default)
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, QStringLiteral("确定删除此条记录吗？"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Question);
  EXPECT_EQ(boxes_.last().buttons, ui::MessageButtons::YesNo);
  EXPECT_TRUE(fs::exists(Library()));
  EXPECT_EQ(ListRows(), 1);

  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(Button("Command4"));
  EXPECT_FALSE(fs::exists(Library()));
  EXPECT_EQ(ListRows(), 0);
  EXPECT_FALSE(Button("Command4")->isEnabled());
  EXPECT_FALSE(Button("Command1")->isEnabled());
  EXPECT_EQ(window_->focusWidget(), Button("Command3"));
}

TEST_F(FormShuRuTest, DeletingOneOfSeveralRewritesTheRestInOneStep) {
  WriteBytes(Library(), CaseFile({CaseLine("张三"), CaseLine("李四"), CaseLine("王五")}));
  Open();
  ClickRow(1);
  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(Button("Command4"));
  EXPECT_EQ(ReadBytes(Library()), CaseFile({CaseLine("张三"), CaseLine("王五")}));
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三"), QStringLiteral("王五")}));
  EXPECT_EQ(CountEntries(dir_.path()), 2);  // data.ini and data/, no temporary file
}

TEST_F(FormShuRuTest, NotesOpenTheTextWindowAlsoForNamesThatAreNoFileName) {
  WriteBytes(Library(), CaseFile({CaseLine("张三"), CaseLine("a/../b")}));
  Open();
  Button("Command1")->setEnabled(true);
  Click(Button("Command1"));
  EXPECT_EQ(boxes_.last().text, QStringLiteral("没有选择备注的项目！"));
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);

  ClickRow(0);
  QString title;
  ui::testing::WhenModalShown([&](QWidget* w) {
    title = w->windowTitle();
    w->close();
  });
  Click(Button("Command1"));
  EXPECT_EQ(title, QStringLiteral("张三"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "命例评注" / "张三.txt"));
  EXPECT_FALSE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Button("Command4")->isEnabled());
  EXPECT_EQ(window_->focusWidget(), Button("Command3"));

  // A name with path characters: the window shows the name, its note file
  // stands inside 命例评注 under a safe name, and nothing is made elsewhere.
  ClickRow(1);
  boxes_.clear();
  ui::testing::WhenModalShown([&](QWidget* w) {
    title = w->windowTitle();
    w->close();
  });
  Click(Button("Command1"));
  EXPECT_EQ(boxes_.count(), 0);
  EXPECT_EQ(title, QStringLiteral("a/../b"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "命例评注" / "a%2F%2E%2E%2Fb.txt"));
  EXPECT_EQ(CountEntries(dir_ / "data" / "命例评注"), 2);
  EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
  EXPECT_FALSE(Button("Command1")->isEnabled());
}

// ---- The library list -------------------------------------------------------------------

TEST_F(FormShuRuTest, DoubleClickCastsTheRowAndOpensItsChartWithoutSaving) {
  WriteBytes(Library(), CaseFile({CaseLine("张三", "乙丑年三月十五日午时")}));
  const std::string before = ReadBytes(Library());
  Open();
  ClickRow(0, true);
  EXPECT_EQ(chartsOpened_, 1);
  EXPECT_EQ(chartName_, text::PadRight("张三", 10));
  EXPECT_EQ(state_.record.YearPair, "乙丑");
  EXPECT_EQ(state_.record.Month, 3);
  EXPECT_EQ(state_.record.Day, 15);
  EXPECT_EQ(state_.record.Hour, 7);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(ReadBytes(Library()), before);
  EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(FormShuRuTest, EnterOnAChosenRowOpensItsChartAndNeverCasts) {
  WriteBytes(Library(), CaseFile({CaseLine("张三", "乙丑年三月十五日午时"), CaseLine("李四", "丙寅年四月初一日子时")}));
  const std::string before = ReadBytes(Library());
  // With no row chosen, Enter in the list does nothing (排盘 is not pressed).
  Open();
  List()->setFocus();
  List()->clearSelection();
  QTest::keyClick(List(), Qt::Key_Return);
  EXPECT_EQ(chartsOpened_, 0);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(ReadBytes(Library()), before);
  // The keyboard chooses the second row; Enter opens it as a double click does.
  List()->setCurrentIndex(ListIndex(0, 0));
  QTest::keyClick(List(), Qt::Key_Down);
  ASSERT_EQ(List()->selectionModel()->selectedRows().value(0).row(), 1);
  QTest::keyClick(List(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(chartsOpened_, 1);
  EXPECT_EQ(chartName_, text::PadRight("李四", 10));
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(ReadBytes(Library()), before);  // nothing saved
  EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(FormShuRuTest, TheMonthIsOneTabStopAndTheArrowsMoveWithinIt) {
  Open();
  ChooseMonth(2012, 3);
  ClickDay(5);
  auto stops = [this] {
    QList<QLabel*> stops;
    for (int n = 0; n < 42; ++n)
      if (Day(n)->focusPolicy() & Qt::TabFocus) stops << Day(n);
    return stops;
  };
  ASSERT_EQ(stops().size(), 1);
  EXPECT_EQ(stops()[0], Day(CellOfDay(5)));  // the chosen day holds the stop
  QWidget* stop = stops()[0];
  stop->setFocus(Qt::TabFocusReason);
  QTest::keyClick(stop, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Day(CellOfDay(6)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), Day(CellOfDay(13)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), Day(CellOfDay(4)));
  ASSERT_EQ(stops().size(), 1);
  EXPECT_EQ(stops()[0], Day(CellOfDay(4)));  // the stop moves with the keyboard
  // Past the month's first day the blank cells are skipped and the focus stays.
  for (int i = 0; i < 10; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), Day(CellOfDay(1)));
  // Space chooses the day with the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(Text("Lb选定日"), QStringLiteral("2012年03月01日"));
  // Tab leaves the month at once.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(QApplication::focusWidget()->objectName().startsWith(QStringLiteral("LBDay")));
}

TEST_F(FormShuRuTest, AMalformedRowIsListedButCastsNothing) {
  const std::string badLine = "命例" + text::PadRight("坏行", 10) + "男XX年正月初一日子时";
  WriteBytes(Library(), CaseFile({badLine, CaseLine("张三")}));
  const std::string before = ReadBytes(Library());
  Open();
  ASSERT_EQ(ListRows(), 2);
  EXPECT_EQ(ListCell(0, 3), QStringLiteral("XX年正月初一日子时"));
  state_.record.Name = "原来的";
  ClickRow(0);
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("不能排盘")));
  EXPECT_EQ(state_.record.Name.str(), text::PadRight("原来的", 10));
  EXPECT_TRUE(Button("Command4")->isEnabled());  // it can still be deleted
  ClickRow(0, true);
  EXPECT_EQ(chartsOpened_, 0);
  EXPECT_TRUE(window_->isVisible());
  // Saving another case writes the bad line back unchanged.
  SetName(QStringLiteral("新人"));
  Click(Button("Command6"));
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], badLine);
  EXPECT_EQ(ReadBytes(Library()).substr(0, before.size() - 2), before.substr(0, before.size() - 2));
}

// The message as the user sees it (the recorder stands in for the real box).
void SaveMessageGrab(const ui::MessageRequest& r, const char* name) {
  QMessageBox box(r.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information, r.caption, r.text);
  box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.show();
  ziwei::testing::SaveGrab(box, name);
}

// One bad byte sequence: every other line is listed and works, the bad line
// is listed in red with its number, casting goes on without saving, and the
// file is not written until it is repaired.
TEST_F(FormShuRuTest, LinesThatDoNotDecodeAreListedAndTheFileIsKept) {
  const std::string bad = Gb(CaseLine("张三") + "\r\n") + Gb("命例") + "\x81\x30\xff\xff" + Gb("李四\r\n") +
                          Gb(CaseLine("王五") + "\r\n\r\n");
  WriteBytes(Library(), bad);
  Open();
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Error);
  EXPECT_EQ(boxes_.last().text, FormShuRu::BadLinesMessage({2}));
  EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("第 2 行")));
  SaveMessageGrab(boxes_.last(), "form_shuru_bad_lines_message");
  ASSERT_EQ(ListRows(), 3);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三"), QStringLiteral("\uFFFD0\uFFFD\uFFFD李四"), QStringLiteral("王五")}));
  EXPECT_EQ(ListIndex(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_EQ(ListIndex(1, 0).data(Qt::ToolTipRole).toString(), FormShuRu::BadRowMessage(2));
  ziwei::testing::SaveGrab(*window_, "form_shuru_bad_lines");

  // A good row casts; the bad one says why it cannot.
  ClickRow(2);
  EXPECT_EQ(state_.record.Name.str(), text::PadRight("王五", 10));
  EXPECT_EQ(boxes_.count(), 1);
  ClickRow(1);
  EXPECT_EQ(boxes_.last().text, FormShuRu::BadRowMessage(2));
  EXPECT_EQ(state_.record.Name.str(), text::PadRight("王五", 10));

  // 保存 and 删除 are refused; the notice is not repeated.
  SetName(QStringLiteral("新人"));
  Click(Button("Command6"));
  EXPECT_EQ(boxes_.last().text, FormShuRu::LibraryLockedSaveMessage());
  ClickRow(0);
  boxes_.AnswerNext(MessageAnswer::Yes);
  Click(Button("Command4"));
  EXPECT_EQ(boxes_.last().text, FormShuRu::LibraryLockedDeleteMessage());
  EXPECT_EQ(boxes_.texts().count(FormShuRu::BadLinesMessage({2})), 1);
  EXPECT_EQ(ReadBytes(Library()), bad);

  // 排盘 casts and opens the chart, without saving.
  boxes_.clear();
  Click(Button("Command3"));
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, FormShuRu::LibraryLockedCastMessage());
  EXPECT_EQ(chartsOpened_, 1);
  EXPECT_EQ(chartName_, text::PadRight("新人", 10));
  EXPECT_EQ(ReadBytes(Library()), bad);
  EXPECT_EQ(CountEntries(dir_.path()), 2);
}

TEST_F(FormShuRuTest, AFileThatCannotBeReadStillLetsACaseBeCast) {
  fs::create_directory(Library());  // a folder in the place of data.ini
  Open();
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("无法读取文件：")));
  EXPECT_EQ(ListRows(), 0);
  Click(Button("Command6"));
  EXPECT_EQ(boxes_.last().text, FormShuRu::LibraryLockedSaveMessage());
  Click(Button("Command3"));
  EXPECT_EQ(boxes_.last().text, FormShuRu::LibraryLockedCastMessage());
  EXPECT_EQ(chartsOpened_, 1);
  EXPECT_TRUE(fs::is_directory(Library()));
}

// A library another editor saved in UTF-8: listed, said once, and saved in
// GB18030 after a backup of the old bytes.
TEST_F(FormShuRuTest, AUtf8LibraryIsListedAndSavedInGb18030) {
  const std::string utf8 = CaseLine("张三") + "\r\n\r\n";
  WriteBytes(Library(), utf8);
  Open();
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().text, FormShuRu::Utf8LibraryMessage());
  EXPECT_EQ(boxes_.last().icon, MessageIcon::Information);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三")}));
  SetName(QStringLiteral("李四"));
  Click(Button("Command6"));
  EXPECT_EQ(boxes_.last().text, FormShuRu::SavedMessage());
  EXPECT_EQ(boxes_.count(), 2);
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], CaseLine("张三"));
  EXPECT_EQ(ReadBytes(dir_ / "data.ini.utf8.bak"), utf8);
}

// A second copy of the program saved a case after this window listed the
// library: saving here keeps it.
TEST_F(FormShuRuTest, ACaseAnotherCopySavedMeanwhileIsKept) {
  WriteBytes(Library(), CaseFile({CaseLine("张三")}));
  Open();
  WriteBytes(Library(), CaseFile({CaseLine("张三"), CaseLine("另一个")}));
  SetName(QStringLiteral("甲"));
  Click(Button("Command6"));
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], CaseLine("另一个"));
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("张三"), QStringLiteral("另一个"), QStringLiteral("甲")}));
}

// ---- Layout -------------------------------------------------------------------------------

// The long lists (8400 years, 61 pillars, 30 days) open about 15 rows high,
// as the design's 289-pixel year list, never as tall as the screen.
TEST_F(FormShuRuTest, DropDownListsOpenAboutFifteenRowsHigh) {
  Open();
  for (const char* name : {"ComboNian", "ComboYue", "Combo9(1)", "Combo4"}) {
    QComboBox* c = Combo(name);
    if (QString::fromUtf8(name) == QStringLiteral("Combo4")) Click(Find<QRadioButton>(QStringLiteral("Option8")));
    c->showPopup();
    QWidget* popup = c->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup)) << name;
    const int row = c->view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    const int rows = c->view()->viewport()->height() / row;
    EXPECT_GE(rows, std::min(12, c->count())) << name;
    EXPECT_LE(rows, 16) << name;
    EXPECT_LE(popup->height(), 16 * row + 12) << name;
    // The list opens below the box, not over it.
    EXPECT_GE(popup->y(), c->mapToGlobal(QPoint(0, c->height())).y() - 2) << name;
    // The rest of a long list is a scroll bar away.
    EXPECT_EQ(c->view()->verticalScrollBar()->isVisible(), c->count() > rows) << name;
    ziwei::testing::SaveGrab(*popup, (std::string("form_shuru_list_") + (c->objectName() == QStringLiteral("ComboNian") ? "year" : "other")).c_str());
    c->hidePopup();
  }
}

TEST_F(FormShuRuTest, EveryControlIsInsideTheWindowAndShowsItsWholeText) {
  WriteBytes(Library(), CaseFile({CaseLine("张三", "甲子年闰四月初一日子时", "是", "甲子年丙寅月甲子日甲子时")}));
  Open();
  ChooseMonth(2012, 12);
  ClickDay(13);
  EXPECT_EQ(window_->size(), QSize(825, 750));  // with the birthplace rows
  const QStringList names = {"Option7", "Option8", "Frame4", "Text1", "Option4", "Option3", "Combo6", "Frame1",
                             "Lb选定日", "Label2", "Lb年代", "Text干支", "Lb纳音", "Lb纳音2", "Lb纳音3", "Lb纳音4",
                             "Frame2", "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Check1", "Frame3", "Check2",
                             "Combo9(1)", "Combo9(4)", "Command3", "Command6", "Command4", "Command1", "Lb选时(1)",
                             "Lb选时(12)", "PictureM", "LBNow", "LabelTDY", "ComboNian", "ComboYue", "Label98(0)",
                             "Label98(7)", "Label98(9)", "LBDay(0)", "LBDay(41)", "LBDayNL(41)", "LineH", "ListView1",
                             "Frame出生", "Combo省份", "Combo城市", "Text经度", "Text钟点", "Check夏令时", "Lb真太阳时",
                             "Combo时区", "Option变更前", "Option变更后"};
  for (const QString& n : names) EXPECT_NE(window_->findChild<QWidget*>(n), nullptr) << n.toStdString();
  const QRect client = window_->rect();
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window_.get()) || w->isWindow()) continue;
    const QRect r(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
    if (w->objectName() == QStringLiteral("Label98(7)")) continue;  // the strip runs under the panel's edges
    if (w->parentWidget() && w->parentWidget()->objectName() == QStringLiteral("qt_scrollarea_viewport")) continue;
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"))) {
      EXPECT_TRUE(client.contains(r)) << w->objectName().toStdString();
    }
    // A one-line label shows its whole text.
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
      const QFontMetrics fm(l->font());
      EXPECT_LE(fm.horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString() << " "
                                                             << l->text().toStdString();
    }
  }
  // The year and month boxes show their whole text inside the text field
  // (the style draws it 1 pixel in from each side), the year box every year.
  for (const char* name : {"ComboNian", "ComboYue"}) {
    QComboBox* c = Combo(name);
    QStringList texts{c->currentText(), QStringLiteral("12")};
    if (c->objectName() == QStringLiteral("ComboNian")) texts = QStringList{c->currentText(), QStringLiteral("8888"), QStringLiteral("9999")};
    for (const QString& t : texts) {
      QStyleOptionComboBox opt;
      opt.initFrom(c);
      opt.editable = false;
      opt.frame = true;
      opt.currentText = t;
      const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
      EXPECT_LE(c->fontMetrics().horizontalAdvance(t) + 2, field.width()) << c->objectName().toStdString() << " "
                                                                         << t.toStdString();
    }
  }
  // The year box still ends where 年 begins, and the month box where 月 does.
  EXPECT_LE(Combo("ComboNian")->geometry().right(), Label("Label98(8)")->geometry().left() + 1);
  EXPECT_GT(Combo("ComboNian")->geometry().left(), Label("LabelTDY")->geometry().right());
  EXPECT_LE(Combo("ComboYue")->geometry().right(), Label("Label98(9)")->geometry().left() + 1);
  // The clock's whole text fits.
  const QLabel* clock = Label("LBNow");
  EXPECT_LE(QFontMetrics(clock->font()).horizontalAdvance(QStringLiteral("2012年12月31日23时59分59秒")), clock->width());
  ziwei::testing::SaveGrab(*window_, "form_shuru_december");
}

// In Taiwan's script: the pillars box shows its text converted and the hour
// labels still step it; the proposed name is shown in the script and stored
// as the box holds it; a name the user typed is listed as typed; the combos
// keep the program's own entries, so casting reads them as before.
TEST_F(FormShuRuTest, TaiwansScriptShowsConvertedTextsAndKeepsTypedNames) {
  ASSERT_TRUE(core::WriteScript(core::Script::Taiwan, dir_ / "set.ini"));
  Open();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("命例資料"));
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("壬辰年 癸卯月 乙丑日 辛巳時"));
  EXPECT_EQ(ui::SourceText(Edit("Text干支")), QStringLiteral("壬辰年 癸卯月 乙丑日 辛巳时"));
  Click(Label("Lb选时(12)"));
  EXPECT_EQ(Edit("Text干支")->text(), QStringLiteral("壬辰年 癸卯月 乙丑日 丁亥時"));
  EXPECT_EQ(Edit("Text1")->text(), QStringLiteral("無名氏"));
  EXPECT_EQ(Combo("Combo5")->currentText(), QStringLiteral("亥"));
  // Placeholders are drawn by the boxes themselves: given in the script.
  EXPECT_EQ(Edit("Text经度")->placeholderText(), QStringLiteral("東經度"));
  EXPECT_EQ(Edit("Text钟点")->placeholderText(), QStringLiteral("時:分"));

  Edit("Text1")->setText(QStringLiteral("范小明"));
  Click(Button("Command6"));  // 保存
  ASSERT_EQ(ListRows(), 1);
  EXPECT_EQ(ListCell(0, 1).trimmed(), QStringLiteral("范小明"));
  EXPECT_TRUE(ListIndex(0, 1).data(ui::kAsTypedRole).toBool());   // shown as typed, not 範小明
  EXPECT_FALSE(ListIndex(0, 3).data(ui::kAsTypedRole).toBool());  // the birth text is shown converted
  const auto lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("范小明"), std::string::npos);
  EXPECT_NE(lines[0].find("壬辰年二月十三日亥时"), std::string::npos) << lines[0];
  ui::SetScript(core::Script::Simplified);
}

// ---- Birthplace, clock time and the schools' rules -----------------------------------

class BirthTimeEntryTest : public FormShuRuTest {
 public:
  void SetIni(const std::string& lines) { WriteBytes(dir_ / "set.ini", Gb("[设定]\r\n" + lines)); }
  void ChoosePlace(const char* province, const char* city) {
    Choose(Combo("Combo省份"), QString::fromUtf8(province));
    Choose(Combo("Combo城市"), QString::fromUtf8(city));
  }
  void TypeClock(const QString& hhmm) {
    Edit("Text钟点")->clear();
    QTest::keyClicks(Edit("Text钟点"), hhmm);
  }
  void Pick(int year, int month, int day) {
    ChooseMonth(year, month);
    ClickDay(day);
  }
  QString Hour() { return Combo("Combo5")->currentText(); }
  QString LunarDay() { return Combo("Combo4")->currentText(); }
  // Saves 乌市人, born 2000-09-12 09:30 in 乌鲁木齐, with true solar time on.
  void SaveUrumqiCase() {
    SetIni("真太阳时=使用\r\n");
    Open();
    Pick(2000, 9, 12);
    ChoosePlace("新疆", "乌鲁木齐市");
    TypeClock(QStringLiteral("09:30"));
    SetName(QStringLiteral("乌市人"));
    Click(Button("Command6"));
  }
};

// The births of the calendar's own table, through the window: the hour and
// the lunar day the birth fields get.
TEST_F(BirthTimeEntryTest, HourAndDayFromTheClockTime) {
  struct Case {
    const char* what;
    const char* ini;
    int y, m, d;
    const char* province;
    const char* city;
    const char* clock;
    const char* hour;
    const char* lunarDay;
    const char* caption;  // the start of Lb真太阳时
  } cases[] = {
      {"Urumqi, true solar time", "真太阳时=使用\r\n", 2000, 9, 12, "新疆", "乌鲁木齐市", "09:30", "辰", "十五",
       "真太阳时 07:2"},
      {"Urumqi, the setting off (the default)", "", 2000, 9, 12, "新疆", "乌鲁木齐市", "09:30", "巳", "十五",
       "钟点 09:30（巳时）"},
      {"Harbin", "真太阳时=使用\r\n", 2023, 1, 22, "黑龙江", "哈尔滨市", "10:50", "午", "初一", "真太阳时 11:0"},
      {"Kashgar across midnight", "真太阳时=使用\r\n", 1990, 1, 28, "新疆", "喀什地区", "01:30", "亥", "初一",
       "真太阳时 22:2"},
      {"a DST summer in Beijing", "", 1988, 7, 1, "北京", "北京市", "09:20", "辰", "十八", "标准时间 08:20（辰时）"},
      {"23:30, 按零点换日", "", 2000, 9, 11, "（不填）", nullptr, "23:30", "子", "十四", "钟点 23:30（子时）"},
      {"23:30, 按子初换日", "子时换日=按子初换日\r\n", 2000, 9, 11, "（不填）", nullptr, "23:30", "子", "十五",
       "钟点 23:30（子时），按 2000-09-12"},
  };
  for (const Case& c : cases) {
    SetIni(c.ini);
    Open();
    Pick(c.y, c.m, c.d);
    if (c.city) {
      ChoosePlace(c.province, c.city);
    } else {
      Choose(Combo("Combo省份"), QString::fromUtf8(c.province));
    }
    TypeClock(QString::fromUtf8(c.clock));
    EXPECT_EQ(Hour(), QString::fromUtf8(c.hour)) << c.what;
    EXPECT_EQ(LunarDay(), QString::fromUtf8(c.lunarDay)) << c.what;
    EXPECT_TRUE(Text("Lb真太阳时").startsWith(QString::fromUtf8(c.caption))) << c.what << ": "
                                                                          << Text("Lb真太阳时").toStdString();
    if (&c == &cases[0]) ziwei::testing::SaveGrab(*window_, "form_shuru_birth_time");
  }
}

TEST_F(BirthTimeEntryTest, DaylightSavingCanBeSetAsideAndItsGapsAreNamed) {
  Open();
  Pick(1988, 7, 1);
  TypeClock(QStringLiteral("09:20"));
  EXPECT_EQ(Hour(), QStringLiteral("辰"));
  Click(Check("Check夏令时"));
  EXPECT_EQ(Hour(), QStringLiteral("巳"));
  Click(Check("Check夏令时"));
  Pick(1988, 9, 11);
  TypeClock(QStringLiteral("01:30"));
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("出现两次"))) << Text("Lb真太阳时").toStdString();
  Pick(1988, 4, 17);
  TypeClock(QStringLiteral("02:30"));
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("不存在"))) << Text("Lb真太阳时").toStdString();
  TypeClock(QStringLiteral("25:00"));
  EXPECT_EQ(Text("Lb真太阳时"), FormShuRu::BadClockMessage());
}

// Each place reads its own clock: Taipei kept no summer time in 1988 (巳,
// where Beijing's clock of that day gives 辰), Hong Kong's summer time of
// 1970 moves 00:30 to the day before, and Xinjiang time is a choice beside
// Beijing time. The 公历 line keeps the recorded date and clock time.
TEST_F(BirthTimeEntryTest, EachPlaceReadsItsOwnClock) {
  Open();
  Pick(1988, 7, 1);
  ChoosePlace("台湾", "台北市");
  EXPECT_EQ(Combo("Combo时区")->currentData().toString(), QStringLiteral("Asia/Taipei"));
  TypeClock(QStringLiteral("09:20"));
  EXPECT_EQ(Hour(), QStringLiteral("巳"));
  EXPECT_EQ(Text("Label2"), QStringLiteral("09:20"));
  ChoosePlace("北京", "北京市");
  EXPECT_EQ(Hour(), QStringLiteral("辰"));

  Pick(1970, 7, 1);
  ChoosePlace("香港", "香港");
  TypeClock(QStringLiteral("00:30"));
  EXPECT_EQ(Hour(), QStringLiteral("子"));
  EXPECT_EQ(LunarDay(), QStringLiteral("廿七"));  // 1970-06-30 is 五月廿七
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("UTC+09:00"))) << Text("Lb真太阳时").toStdString();
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("按 1970-06-30"))) << Text("Lb真太阳时").toStdString();

  Pick(1990, 1, 28);
  ChoosePlace("新疆", "喀什地区");
  EXPECT_EQ(Combo("Combo时区")->currentData().toString(), QStringLiteral("Asia/Shanghai"));
  TypeClock(QStringLiteral("01:30"));
  EXPECT_EQ(Hour(), QStringLiteral("丑"));
  Choose(Combo("Combo时区"), QStringLiteral("新疆时间 Asia/Urumqi"));
  EXPECT_EQ(Hour(), QStringLiteral("丑"));
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("新疆时间 UTC+06:00"))) << Text("Lb真太阳时").toStdString();
}

// A repeated hour shows both readings side by side; the second gives its own
// hour, and a clock time that is shown once hides them.
TEST_F(BirthTimeEntryTest, BothReadingsOfARepeatedHour) {
  Open();
  Pick(1988, 9, 11);
  ChoosePlace("北京", "北京市");
  TypeClock(QStringLiteral("01:30"));
  QRadioButton* first = Find<QRadioButton>(QStringLiteral("Option变更前"));
  QRadioButton* second = Find<QRadioButton>(QStringLiteral("Option变更后"));
  ASSERT_TRUE(first->isVisible());
  ASSERT_TRUE(second->isVisible());
  EXPECT_EQ(first->text(), QStringLiteral("第一次 UTC+09:00 · 子时"));
  EXPECT_EQ(second->text(), QStringLiteral("第二次 UTC+08:00 · 丑时"));
  EXPECT_TRUE(first->isChecked());
  EXPECT_EQ(Hour(), QStringLiteral("子"));
  ziwei::testing::SaveGrab(*window_, "form_shuru_two_readings");
  Click(second);
  EXPECT_EQ(Hour(), QStringLiteral("丑"));
  EXPECT_TRUE(Text("Lb真太阳时").contains(QStringLiteral("第二次"))) << Text("Lb真太阳时").toStdString();
  TypeClock(QStringLiteral("03:30"));
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
}

// 时辰临界提醒: near an hour boundary the window says how near; 0 turns it off.
TEST_F(BirthTimeEntryTest, HourBoundaryWarning) {
  struct Case { const char* ini; const char* clock; const char* warning; } cases[] = {
      {"", "12:54", "临界：距未时 6 分钟"},
      {"", "12:40", nullptr},
      {"时辰临界提醒=30\r\n", "12:40", "临界：距未时 20 分钟"},
      {"时辰临界提醒=0\r\n", "12:54", nullptr},
  };
  for (const Case& c : cases) {
    SetIni(c.ini);
    Open();
    Pick(2000, 9, 12);
    TypeClock(QString::fromUtf8(c.clock));
    EXPECT_EQ(Text("Lb真太阳时").contains(QStringLiteral("临界")), c.warning != nullptr) << c.ini << c.clock;
    if (c.warning) {
      EXPECT_TRUE(Text("Lb真太阳时").contains(QString::fromUtf8(c.warning))) << Text("Lb真太阳时").toStdString();
    }
  }
}

TEST_F(BirthTimeEntryTest, TheLongitudeBoxServesAnyOtherPlace) {
  SetIni("真太阳时=使用\r\n");
  Open();
  Pick(2000, 9, 12);
  Edit("Text经度")->clear();
  QTest::keyClicks(Edit("Text经度"), QStringLiteral("87.6"));
  TypeClock(QStringLiteral("09:30"));
  EXPECT_EQ(Hour(), QStringLiteral("辰"));
  // A city fills the box with its longitude.
  ChoosePlace("黑龙江", "哈尔滨市");
  EXPECT_EQ(Edit("Text经度")->text(), QStringLiteral("126.64"));
}

// 闰月设定 reaches the cast of the entry window and of a library row.
TEST_F(BirthTimeEntryTest, LeapMonthRuleOfTheSettings) {
  struct Case { const char* ini; const char* day; int placing; } cases[] = {
      {"", "初一", 5},
      {"闰月设定=按本月计\r\n", "初一", 4},
      {"闰月设定=月中分界\r\n", "十五", 4},
      {"闰月设定=月中分界\r\n", "十六", 5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SetIni(c.ini);
    Open();
    SetName(QStringLiteral("闰月%1").arg(++n));
    Click(Find<QRadioButton>(QStringLiteral("Option8")));
    SetBirth("甲", "子", "四", c.day, "子", true);
    Click(Button("Command3"));
    ASSERT_EQ(chartsOpened_, n);
    EXPECT_EQ(state_.record.Month, c.placing) << c.ini << c.day;
    EXPECT_EQ(text::Mid(state_.record.BirthText.str(), 3, 1), "闰");
  }
  // A stored leap-month row is placed by the rule in force when it is clicked.
  fs::remove(Library());
  WriteBytes(Library(), CaseFile({CaseLine("张三", "甲子年闰四月初一日子时", "是")}));
  SetIni("闰月设定=按本月计\r\n");
  Open();
  ClickRow(0);
  EXPECT_EQ(state_.record.Month, 4);
}

// The birthplace and clock time are kept beside data.ini, whose line stays
// the fixed 66 characters; a click on the row shows them again.
TEST_F(BirthTimeEntryTest, TheBirthplaceIsKeptBesideTheLibrary) {
  SaveUrumqiCase();
  const std::vector<std::string> lines = FileLines(Library());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text::Length(lines[0]), 66u);
  EXPECT_EQ(text::Mid(lines[0], 13, 14), text::PadRight("庚辰年八月十五日辰时", 14));
  const std::vector<std::string> places = FileLines(dir_ / "出生地.txt");
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0], lines[0] + "\t新疆 乌鲁木齐市\t87.6200\t2000-09-12 09:30\tAsia/Shanghai");

  Open();
  ClickRow(0);
  EXPECT_EQ(Combo("Combo省份")->currentText(), QStringLiteral("新疆"));
  EXPECT_EQ(Combo("Combo城市")->currentText(), QStringLiteral("乌鲁木齐市"));
  EXPECT_EQ(Edit("Text钟点")->text(), QStringLiteral("09:30"));
  EXPECT_EQ(Combo("Combo时区")->currentData().toString(), QStringLiteral("Asia/Shanghai"));
  // A row kept with Xinjiang time shows it again.
  WriteBytes(dir_ / "出生地.txt", Gb(lines[0] + "\t新疆 乌鲁木齐市\t87.6200\t2000-09-12 09:30\tAsia/Urumqi\r\n"));
  Open();
  ClickRow(0);
  EXPECT_EQ(Combo("Combo时区")->currentData().toString(), QStringLiteral("Asia/Urumqi"));
  // A row without a birthplace clears the row.
  WriteBytes(Library(), CaseFile({lines[0], CaseLine("李四")}));
  Open();
  ClickRow(1);
  EXPECT_EQ(Combo("Combo省份")->currentIndex(), 0);
  EXPECT_TRUE(Edit("Text钟点")->text().isEmpty());
}

// The list shows each case's birthplace, longitude and clock time after the
// library's own columns, right after 保存 and at every opening; a case without
// them shows empty cells there.
TEST_F(BirthTimeEntryTest, TheListShowsTheBirthplaceAndClockTime) {
  SaveUrumqiCase();
  const std::string saved = FileLines(Library()).at(0);
  WriteBytes(Library(), CaseFile({saved, CaseLine("李四")}));
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened);
    if (reopened) Open();
    QAbstractItemModel* m = List()->model();
    ASSERT_EQ(m->columnCount(), 11);
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("四柱（参考值）"));
    EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("出生地"));
    EXPECT_EQ(m->headerData(9, Qt::Horizontal).toString(), QStringLiteral("经度"));
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), QStringLiteral("出生钟点"));
    EXPECT_EQ(ListCell(0, 8), QStringLiteral("新疆 乌鲁木齐市"));
    EXPECT_EQ(ListCell(0, 9), QStringLiteral("87.62"));
    EXPECT_EQ(ListCell(0, 10), QStringLiteral("2000-09-12 09:30"));
    if (!reopened) continue;
    ASSERT_EQ(ListRows(), 2);
    for (int column : {8, 9, 10}) EXPECT_TRUE(ListCell(1, column).isEmpty()) << column;
  }
  // A clock kept by another zone names it; Beijing time goes without.
  const CaseBirthplace taipei{"台湾 台北市", 121.52, calendar::ClockTime{{1990, 1, 2}, 8, 5, 0}, "Asia/Taipei"};
  WriteBytes(dir_ / "出生地.txt", Gb(CaseBirthplaces::FormatLine(CaseLine("李四"), taipei) + "\r\n"));
  Open();
  EXPECT_EQ(ListCell(1, 8), QStringLiteral("台湾 台北市"));
  EXPECT_EQ(ListCell(1, 10), QStringLiteral("1990-01-02 08:05 Asia/Taipei"));
  EXPECT_TRUE(ListCell(0, 10).isEmpty());
  // The new columns sit to the right; a sort by one of them changes nothing.
  ClickHeader(8);
  EXPECT_EQ(ListNames(), QStringList({QStringLiteral("乌市人"), QStringLiteral("李四")}));
  List()->scrollTo(ListIndex(0, 10));
  ziwei::testing::SaveGrab(*window_, "form_shuru_birthplace_columns");
}

}  // namespace
}  // namespace ziwei::cases
