// 命例资料: the birth-data entry window FormShuRu.
//
// Left: the entry fields (group, name, sex; the calendar selection in
// automatic mode or the birth combos in manual mode; the four pillars) and the
// buttons 排盘, 保存, 删除, 备注. Right: the hour labels Lb选时(1..12) and the
// perpetual-calendar panel PictureM. Bottom: the case library ListView1.
//
// Every control's objectName is its design name. Elements of a control array
// are named with their index in brackets, as the design writes them:
// "LBDay(0)" … "LBDay(41)", "LBDayNL(0)" …, "Lb选时(1)" … "Lb选时(12)",
// "Combo9(1)" … "Combo9(4)", "Label98(0)" … "Label98(9)".
//
// 排盘 casts into the ChartState given at construction, appends the case to
// data.ini, closes the window and opens the chart window on the same state.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/modal_window.h"
#include "cases/birth_entry.h"
#include "cases/calendar_panel_model.h"
#include "cases/case_library.h"
#include "cases/case_list_model.h"
#include "engine/chart_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;
class QWidget;

namespace ziwei::ui {
class ClickLabel;
}

namespace ziwei::cases {

// Opens the chart of `state` modally over `parent`.
using ChartOpener = std::function<void(QWidget* parent, ChartState& state)>;

struct FormShuRuOptions {
  Clock clock;            // the local clock; the system's when empty
  ChartOpener openChart;  // the chart window; OpenChartOfCase when empty
};

class FormShuRu : public ui::ModalWindow {
  Q_OBJECT

 public:
  FormShuRu(QWidget* parent, ChartState& state, FormShuRuOptions options = {});
  ~FormShuRu() override;

  // The window's messages, as the user sees them.
  static QString DuplicateNameMessage();   // 存在相同的名字的资料！…
  static QString SavedMessage();           // 保存完毕！
  static QString SavedCaption();           // 信息
  static QString PillarCaption();          // 错误的干支组合
  static QString YearCaption();            // 有没有搞错
  static QString MonthPillarMessage(const QString& yearPillar, const QString& monthPillar);
  static QString HourPillarMessage(const QString& dayPillar, const QString& hourPillar);
  static QString NothingToDeleteMessage();   // 没有数据可以删除！
  static QString NoDeleteSelectionMessage(); // 没有选择删除的项目！
  static QString DeleteQuestion();           // 确定删除此条记录吗？
  static QString NoNoteSelectionMessage();   // 没有选择备注的项目！
  static QString LibraryLockedCastMessage();   // data.ini not whole: 排盘 casts without saving
  static QString LibraryLockedSaveMessage();   // data.ini not whole: 保存 refused
  static QString LibraryLockedDeleteMessage(); // data.ini not whole: 删除 refused
  static QString BadLinesMessage(const std::vector<std::size_t>& lines);  // lines that do not decode
  static QString BadRowMessage(std::size_t line);  // a click on such a line
  static QString Utf8LibraryMessage();         // data.ini read as UTF-8
  static QString BadClockMessage();            // 出生钟点 not hh:mm

  // For tests and the benchmark: the models behind the widgets.
  const CaseLibrary& Library() const { return *library_; }
  const CalendarPanelModel& Panel() const { return *panel_; }

  // Operations of the window (the handlers below call them).
  void XiuGai();
  void 回到未知();
  void WNL_Form_Load();
  void ShuaXin();
  void TianRiLi(int year, int month);
  void ShowTxt(int cell);
  void LoadCaseLibrary();

 private:
  // The birthplace and clock-time row (出生地, 经度, 出生钟点, 不计夏令时) and the
  // corrected time beneath it; the case list moves down to make room.
  void BuildBirthTimeControls();
  void FillBirthplaceCities();
  void ShowPlaceZone();             // the zone list's choice for the chosen place
  std::string CurrentZone() const;  // the zone chosen in Combo时区
  void SelectZone(const std::string& zone);
  bool BirthTimeGiven() const;
  void ApplyBirthTime();  // the fields of the corrected time, when a 钟点 is given
  CaseBirthplace CurrentBirthplace() const;
  void ShowBirthplace(const CaseBirthplace& b);
  void StoreBirthplace(const std::string& caseLine);

  // Building the window (load steps).
  void BuildEntryControls();
  void BuildPanel();
  void BuildHourLabels();
  void BuildLibraryList();
  void FillPillarCombos();
  void FillBirthCombos();

  // Handlers.
  void Command3_Click();  // 排盘
  void Command6_Click();  // 保存
  void Command4_Click();  // 删除
  void Command1_Click();  // 备注
  void Check1_Click();
  void Check2_Click();
  void Option7_Click();
  void Lb选时_Click(int i);
  void LabelTDY_Click();
  void TimerNow_Timer();
  void ListView1_Click();
  void ListView1_DblClick();
  void ListView1_ColumnClick(int column);

  // Steps.
  bool CheckPillars();            // 排盘 step 1
  bool CheckLeapAndYear();        // steps 5 and 6
  bool CheckNameCharacters();     // a name the file can hold
  bool CheckLibraryWritable(const QString& refusal);
  bool START();
  // Moves the keyboard from day cell `from` to the next day `step` cells on
  // (±1 a day, ±7 a week), past the blank cells.
  void MoveDayFocus(int from, int step);
  // The placeholder name the name box holds (无名氏, 无名氏2 … in any script;
  // an empty box counts as 无名氏), in Simplified; nullopt for a typed name.
  std::optional<std::string> PlaceholderInBox() const;
  void KaiShi();
  bool LoadCaseFromRow();
  bool AppendCaseRow();  // the cast case into data.ini
  void ShowLibraryNotices();  // lines that do not decode, a UTF-8 file
  bool ShowSaveResult(const CaseLibrary::SaveResult& r, const QString& refusal);
  void FillList();
  void DrawGrid();
  void ApplySelection(const DaySelection& s);
  void ShowDayFields(const DaySelection& s);  // the fields of a day and hour, then XiuGai
  void ApplyHourPillar();  // Label2, Lb纳音4, Combo5, Combo9(4) from Text干支's hour
  // The birth fields of Frame2 (Combo1 … Combo5, Check1) from the selection
  // Frame1 shows (Lb年代, Text干支); the part of XiuGai that the mode switch redoes.
  void FillBirthFieldsFromSelection();
  int SelectedRow() const;
  void EndRowAction();     // 删除/备注 disabled, focus on 排盘
  void CloseAndOpenChart();

  ChartState& state_;
  Clock clock_;
  ChartOpener openChart_;
  std::unique_ptr<CalendarPanelModel> panel_;
  std::unique_ptr<CaseLibrary> library_;
  bool closing_ = false;  // the chart is being opened: later list events are ignored
  std::vector<std::size_t> badLinesShown_;  // the bad lines already reported
  bool utf8Shown_ = false;                  // the UTF-8 reading already reported

  // Entry controls.
  QRadioButton* option7_ = nullptr;
  QRadioButton* option8_ = nullptr;
  QWidget* frame4_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QRadioButton* option4_ = nullptr;
  QRadioButton* option3_ = nullptr;
  QComboBox* combo6_ = nullptr;
  QWidget* frame1_ = nullptr;
  QLabel* lb选定日_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* lb年代_ = nullptr;
  QLineEdit* text干支_ = nullptr;
  std::array<QLabel*, 4> lb纳音_{};  // Lb纳音, Lb纳音2, Lb纳音3, Lb纳音4
  QWidget* frame2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  QComboBox* combo5_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QWidget* frame3_ = nullptr;
  QCheckBox* check2_ = nullptr;
  std::array<QComboBox*, 4> combo9_{};  // Combo9(1) … Combo9(4)
  QPushButton* command3_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command1_ = nullptr;
  std::array<ui::ClickLabel*, 12> lb选时_{};  // Lb选时(1) … Lb选时(12)

  // Calendar panel.
  QWidget* pictureM_ = nullptr;
  QLabel* lbNow_ = nullptr;
  ui::ClickLabel* labelTDY_ = nullptr;
  QComboBox* comboNian_ = nullptr;
  QComboBox* comboYue_ = nullptr;
  std::array<ui::ClickLabel*, kGridCells> lbDay_{};
  std::array<ui::ClickLabel*, kGridCells> lbDayNL_{};
  QLabel* lb年月日_ = nullptr;
  QLabel* lb时辰顺序_ = nullptr;
  QLabel* lb立春_ = nullptr;
  QTimer* timerNow_ = nullptr;

  // Case library.
  CaseListModel* listModel_ = nullptr;
  QTreeView* listView1_ = nullptr;

  // Birthplace and clock time.
  QWidget* frame出生_ = nullptr;
  QComboBox* combo省份_ = nullptr;
  QComboBox* combo城市_ = nullptr;
  QLineEdit* text经度_ = nullptr;
  QLineEdit* text钟点_ = nullptr;
  QCheckBox* check夏令时_ = nullptr;  // 不计夏令时
  QComboBox* combo时区_ = nullptr;    // the zone the clock kept; item data: the zone's name
  // A clock time skipped or shown twice: its two readings side by side.
  QRadioButton* option变更前_ = nullptr;
  QRadioButton* option变更后_ = nullptr;
  QLabel* lb真太阳时_ = nullptr;
  std::unique_ptr<CaseBirthplaces> birthplaces_;
  std::unique_ptr<calendar::LunarCalendar> birthCalendar_;
};

}  // namespace ziwei::cases
