#include "practice/frm_ask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include "core/settings.h"
#include "ui/fonts.h"
#include "ui/list_items.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/twips.h"
#include "ui/wait_cursor.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/render/painter.h"
#include "chart/toolbar.h"
#include "engine/casting.h"
#include "engine/luck.h"
#include "engine/text.h"
#include "practice/topics.h"

namespace ziwei::practice {
namespace {

// 15975 × 11700 twips of client area (1065 × 780 pixels).
constexpr int kClientWidthTwips = 15975;
constexpr int kClientHeightTwips = 11700;

// The save dialog of this window and its proposed name (Image1).
const QString kSaveTitle = QStringLiteral("保存当前星盘 - 青岚工作 玄枢之紫微斗数 长明版");

constexpr std::size_t kChartsPerCheck = 2048;

// In a resized window the chart and the two result frames take the room
// below and to the left; everything above the chart keeps its place, and
// the explanation frame Frame3 its right margin.
//   chart: from (264, 144) with 11 pixels to the right and 8 below;
//   Frame4 from y 136 and Frame1 from 10 pixels below it to 8 from the
//   bottom, sharing the height as designed (265 : 361);
//   Frame3 from x 592 to 16 from the right, at least 300 wide.
constexpr QPoint kCanvasAt(264, 144);
QRect CanvasArea(QSize client) {
  return {kCanvasAt.x(), kCanvasAt.y(), client.width() - kCanvasAt.x() - 11, client.height() - kCanvasAt.y() - 8};
}
constexpr int kFramesTop = 136, kFramesGap = 10, kFramesBottom = 8, kFrame4Share = 265, kFrame1Share = 361;
constexpr int kFrame3Left = 592, kFrame3Right = 16, kFrame3Narrowest = 300;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

QStringList Names(std::string_view literal, std::size_t width) {
  QStringList out;
  const std::size_t n = text::Length(literal);
  for (std::size_t i = 0; i < n; i += width) out << Q(text::Mid(literal, i, width));
  return out;
}

QComboBox* MakeList(QWidget* parent, const char* name, QRect rect, const QStringList& items, int preset = -1) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(rect);
  c->addItems(items);
  c->setCurrentIndex(preset);
  ui::LimitDropDownRows(c, 15);
  return c;
}

QLabel* MakeCaption(QWidget* parent, const QString& text, QPoint at) {
  auto* l = new QLabel(text, parent);
  l->move(at);
  l->adjustSize();
  return l;
}

QListView* MakeListView(QGroupBox* frame, const char* name, qreal points, DateListModel* model) {
  auto* v = new QListView(frame);
  v->setObjectName(QString::fromLatin1(name));
  v->setFont(ui::DesignFont(ui::SongTi(), points));
  v->setModel(model);
  // Every line is one text row: the view then lays out 259 200 lines at once.
  v->setUniformItemSizes(true);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  v->setGeometry(8, 22, frame->width() - 16, frame->height() - 30);
  return v;
}

}  // namespace

FrmAsk::FrmAsk(QWidget* parent, ChartState& state)
    : ui::ModalWindow(parent, kClientWidthTwips, kClientHeightTwips),
      state_(state),
      model_(state, board::ChartModelOptions{board::PracticeWindowCentre(), false}, &render::QtMeasurer()) {
  setObjectName(QStringLiteral("FrmAsk"));
  setWindowTitle(QStringLiteral("安星演练"));
  setFont(ui::DesignFont(ui::SongTi(), 10.5));
  BuildControls();
  Load();
}

FrmAsk::~FrmAsk() {
  if (search_) QGuiApplication::restoreOverrideCursor();
}

chart::ChartCanvas* FrmAsk::Canvas() const { return controller_->Canvas(); }

// ---- Controls -------------------------------------------------------------------------------

void FrmAsk::BuildControls() {
  using ui::TwipsPoint;
  using ui::TwipsRect;
  const QStringList stems = Names(kStems, 1), branches = Names(kBranches, 1);
  const QStringList months = Names(kMonthChars, 1), days = Names(kDayNames, 2);

  // The practice date.
  option1_ = new QRadioButton(QStringLiteral("男"), this);
  option1_->setObjectName(QStringLiteral("Option1"));
  option1_->move(TwipsPoint(240, 240));
  option1_->adjustSize();
  option1_->setChecked(true);
  option2_ = new QRadioButton(QStringLiteral("女"), this);
  option2_->setObjectName(QStringLiteral("Option2"));
  option2_->move(TwipsPoint(240, 540));
  option2_->adjustSize();

  combo9_ = MakeList(this, "Combo9", TwipsRect(840, 360, 615, 360), stems);
  combo10_ = MakeList(this, "Combo10", TwipsRect(1500, 360, 600, 360), branches);
  for (QComboBox* c : {combo9_, combo10_}) c->setFont(ui::DesignFont(ui::HeiTi(), 12));
  MakeCaption(this, QStringLiteral("年"), TwipsPoint(2130, 405));
  combo11_ = MakeList(this, "Combo11", TwipsRect(2445, 360, 615, 360), months);
  MakeCaption(this, QStringLiteral("月"), TwipsPoint(3090, 405));
  combo12_ = MakeList(this, "Combo12", TwipsRect(3390, 360, 855, 360), days);
  MakeCaption(this, QStringLiteral("日"), TwipsPoint(4275, 405));
  combo13_ = MakeList(this, "Combo13", TwipsRect(4575, 360, 615, 360), branches);
  MakeCaption(this, QStringLiteral("时"), TwipsPoint(5220, 405));

  command3_ = new QPushButton(QStringLiteral("排盘"), this);
  command3_->setObjectName(QStringLiteral("Command3"));
  command3_->setGeometry(TwipsRect(5640, 278, 735, 495));
  command3_->setAutoDefault(false);

  // The search.
  const char* checkNames[4] = {"Check1", "Check2", "Check3", "Check4"};
  const char* checkTexts[4] = {"所有年", "所有月", "所有日", "所有时"};
  const int checkLefts[4] = {960, 2160, 3360, 4440};
  for (int i = 0; i < 4; ++i) {
    check_[i] = new QCheckBox(QString::fromUtf8(checkTexts[i]), this);
    check_[i]->setObjectName(QString::fromLatin1(checkNames[i]));
    check_[i]->move(TwipsPoint(checkLefts[i], 960));
    check_[i]->adjustSize();
  }
  command1_ = new QPushButton(QStringLiteral("查询"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(5640, 1080, 735, 495));
  command1_->setAutoDefault(false);

  MakeCaption(this, QStringLiteral("安命在"), TwipsPoint(240, 1470));
  combo8_ = MakeList(this, "Combo8", TwipsRect(1042, 1425, 975, 360), branches);
  MakeCaption(this, QStringLiteral("有主星"), TwipsPoint(2160, 1470));
  QStringList stars{QStringLiteral("  ")};
  stars << Names(kMajorStarList, 2);
  combo6_ = MakeList(this, "Combo6", TwipsRect(2901, 1425, 1215, 360), stars);
  combo7_ = MakeList(this, "Combo7", TwipsRect(4200, 1425, 1215, 360), stars);

  list1Model_ = new DateListModel(DateListModel::Shows::BirthText, this);
  list2Model_ = new DateListModel(DateListModel::Shows::WithStars, this);
  frame4_ = new QGroupBox(Q(kMatchesCaption), this);
  frame4_->setObjectName(QStringLiteral("Frame4"));
  frame4_->setGeometry(TwipsRect(120, 2040, 3735, 3975));
  list1_ = MakeListView(frame4_, "List1", 12, list1Model_);
  frame1_ = new QGroupBox(Q(kAllDatesCaption), this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setGeometry(TwipsRect(120, 6165, 3735, 5415));
  list2_ = MakeListView(frame1_, "List2", 9, list2Model_);

  // The chart's toolbar.
  label3_ = chart::MakeViewSwitch(this, TwipsPoint(7080, 1440));
  image1_ = chart::MakeToolIcon(this, QStringLiteral("Image1"), chart::ToolIcon::Save, TwipsPoint(7800, 1440),
                                QStringLiteral("保存当前星盘"));

  // The drills.
  frame3_ = new QGroupBox(this);
  frame3_->setObjectName(QStringLiteral("Frame3"));
  frame3_->setGeometry(TwipsRect(8880, 240, 6855, 1815));
  frame3_->setToolTip(QStringLiteral("安星解释说明"));
  // LabelTXT in the designed place, down to the frame's foot; the longest
  // rules (定五行局, 紫微星) need more lines than that and scroll.
  auto* area = new QScrollArea(frame3_);
  area->setObjectName(QStringLiteral("LabelTXTArea"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QRect designed = TwipsRect(120, 405, 6615, 1320);
  area->setGeometry(designed.left(), designed.top() - 3, designed.width() + 4, frame3_->height() - designed.top());
  area->viewport()->setAutoFillBackground(false);
  labelTxt_ = new QLabel;
  labelTxt_->setObjectName(QStringLiteral("LabelTXT"));
  labelTxt_->setAutoFillBackground(false);
  labelTxt_->setWordWrap(true);
  area->setWidget(labelTxt_);
  labelTxt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labelTxt_->setToolTip(QStringLiteral("安星解释说明"));
  QStringList topics;
  for (const PracticeTopic& t : PracticeTopics()) topics << Q(t.name);
  comboXing_ = MakeList(this, "ComboXing", TwipsRect(9000, 120, 1575, 360), topics);
  comboXing_->setFont(ui::DesignFont(ui::HeiTi(), 12));
  comboXing_->setToolTip(QStringLiteral("安星项目"));
  comboXing_->setPlaceholderText(QStringLiteral("安星项目"));
  ui::LimitDropDownRows(comboXing_, 20);
  comboXing_->raise();  // it stands on the frame's top edge

  // The date of a result line (hidden).
  frame2_ = new QGroupBox(QStringLiteral("农历日期"), this);
  frame2_->setObjectName(QStringLiteral("Frame2"));
  frame2_->setGeometry(0, 0, 300, 60);
  const char* hiddenNames[5] = {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"};
  const QStringList* hiddenItems[5] = {&stems, &branches, &months, &days, &branches};
  for (int i = 0; i < 5; ++i) hidden_[i] = MakeList(frame2_, hiddenNames[i], QRect(8 + 56 * i, 24, 52, 24), *hiddenItems[i]);
  frame2_->hide();

  connect(comboXing_, &QComboBox::activated, this, &FrmAsk::ChooseTopic);
  connect(command3_, &QPushButton::clicked, this, &FrmAsk::OnCast);
  connect(command1_, &QPushButton::clicked, this, &FrmAsk::OnQuery);
  connect(label3_, &ui::ClickLabel::clicked, this, &FrmAsk::ToggleView);
  for (QListView* list : {list1_, list2_}) {
    // A click shows the line's chart, also a click on the line already chosen;
    // moving through the list with the keys shows each line reached.
    connect(list, &QListView::clicked, this, [this, list](const QModelIndex& i) { OnListIndex(list, i); });
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, list](const QModelIndex& i) {
              if (QGuiApplication::mouseButtons() == Qt::NoButton) OnListIndex(list, i);
            });
  }

  searchTimer_ = new QTimer(this);
  searchTimer_->setInterval(0);
  connect(searchTimer_, &QTimer::timeout, this, &FrmAsk::RunSlice);
}

void FrmAsk::PlaceContent() {
  if (!controller_) return;
  const QSize client = size();
  const int frames = client.height() - kFramesTop - kFramesGap - kFramesBottom;
  const int frame4 = qRound(frames * double(kFrame4Share) / (kFrame4Share + kFrame1Share));
  frame4_->setGeometry(frame4_->x(), kFramesTop, frame4_->width(), frame4);
  frame1_->setGeometry(frame1_->x(), kFramesTop + frame4 + kFramesGap, frame1_->width(), frames - frame4);
  for (QGroupBox* frame : {frame4_, frame1_}) {
    if (auto* list = frame->findChild<QListView*>()) list->setGeometry(8, 22, frame->width() - 16, frame->height() - 30);
  }
  frame3_->resize(std::max(kFrame3Narrowest, client.width() - kFrame3Left - kFrame3Right), frame3_->height());
  if (auto* area = frame3_->findChild<QScrollArea*>(QStringLiteral("LabelTXTArea")))
    area->resize(frame3_->width() - 12, area->height());
  controller_->Canvas()->FitInto(CanvasArea(client));
}

void FrmAsk::resizeEvent(QResizeEvent* event) {
  ui::ModalWindow::resizeEvent(event);
  PlaceContent();
}

// ---- Load ----------------------------------------------------------------------------------

void FrmAsk::Load() {
  // 1. The centre captions start empty.
  board::Board& b = model_.board();
  // 2. The hidden date lists.
  const int hiddenPresets[5] = {4, 6, 8, 27, 9};  // 戊 午 九 廿八 酉
  for (int i = 0; i < 5; ++i) hidden_[i]->setCurrentIndex(hiddenPresets[i]);
  // 3–5. The 四化 table, the background colour, the label families.
  const board::ChartLoadSettings s = chart::ReadChartLoadSettings();
  settings_ = s.engine;
  LoadSiHuaTable(state_, settings_.gengSiHua);
  model_.Create(s);
  for (const char* name : {"Lbl农历", "Lbl命局", "Lbl命主", "Lbl身主"}) b.SetText(b.Find(name), "");

  chart::ChartToolbar bar;
  bar.image1 = image1_;  // Label3 is this window's own (a switch with no chart shown does nothing)
  controller_ = new chart::ChartController(model_, this, kCanvasAt, bar);
  controller_->saveTitle = kSaveTitle;
  controller_->proposedName = [this] { return shownBirthText_; };
  // Before the first cast and after a search the canvas holds empty boxes only.
  controller_->hasChart = [this] { return chartShown_; };
  controller_->noChartMessage = Q(kNoChartMessage);
  controller_->Canvas()->setObjectName(QStringLiteral("PicPan"));
  controller_->Sync();

  // 6. The visible date lists: 甲 子 正 初一 子.
  for (QComboBox* c : {combo9_, combo10_, combo11_, combo12_, combo13_}) c->setCurrentIndex(0);

  // Resizable down to the smallest chart and the narrowest explanation frame.
  const QSize smallest = chart::ChartCanvas::SmallestSize(model_.board());
  MakeResizable(QSize(std::max(kFrame3Left + kFrame3Narrowest + kFrame3Right, kCanvasAt.x() + smallest.width() + 11),
                      kCanvasAt.y() + smallest.height() + 8),
                QStringLiteral("安星演练"));
  PlaceContent();
}

// ---- Drills and casting --------------------------------------------------------------------------

void FrmAsk::ChooseTopic(int index) {
  if (index < 0 || index >= static_cast<int>(kTopicCount)) return;
  labelTxt_->setText(Q(PracticeTopics()[static_cast<std::size_t>(index)].explanation));
}

void FrmAsk::OnCast() {
  if (Searching()) return;
  const Stem stem = StemAt(combo9_->currentIndex() + 1);
  const Branch branch = BranchAt(combo10_->currentIndex() + 1);
  if (!SixtyIndex(stem, branch)) {
    ui::ShowError(Q(NoSuchYearMessage({stem, branch})), this, Q(kNoSuchYearTitle));
    return;
  }
  KaiShi();
}

void FrmAsk::KaiShi() {
  Start({StemAt(combo9_->currentIndex() + 1), BranchAt(combo10_->currentIndex() + 1)},
        combo11_->currentIndex() + 1, combo12_->currentIndex() + 1, combo13_->currentIndex() + 1);
}

void FrmAsk::Start(StemBranch year, int month, int day, int hour) {
  // 1–4. Sex, BirthText, the base chart with YinYangSex from the year stem, CompleteChart.
  const Sex sex = option1_->isChecked() ? Sex::Male : Sex::Female;
  if (!CastPractice(state_, sex, year, month, day, hour, settings_)) return;
  // 5. Drawn as the chart window's natal view, the lines for the life palace.
  model_.ShowCast();
  board::ChartBoard& c = model_.chart();
  // 6. What a search hid.
  c.ShowSiHuaMarkers(board::SiHuaLayer::Natal, true);
  c.board.SetVisible(c.Shen, true);
  c.SetLinesVisible(true);
  // 7. The centre captions were filled by the drawing. A new chart is shown
  // whole, so the switch offers the simple view again.
  model_.controls().label3 = "简";
  label3_->setText(QStringLiteral("简"));
  chartShown_ = true;
  shownBirthText_ = Q(state_.record.BirthText.view());
  controller_->Sync();
}

void FrmAsk::ToggleView() {
  if (!chartShown_) return;
  model_.ToggleView();
  label3_->setText(Q(model_.controls().label3));
  controller_->Sync();
}

void FrmAsk::HideChart() {
  board::ChartBoard& c = model_.chart();
  board::Board& b = c.board;
  for (const auto* family : {&c.MingGong, &c.SuiShu, &c.YinShou, &c.十二地, &c.BoShi, &c.JQX, &c.SuiQX})
    c.ShowFamily(*family, false);
  for (int i = 1; i <= 20; ++i) b.SetVisible(c.Miao[static_cast<std::size_t>(i)], false);
  for (int i = 1; i <= 63; ++i) b.SetVisible(c.LB[static_cast<std::size_t>(i)], false);
  c.ShowSiHuaMarkers(board::SiHuaLayer::Natal, false);
  b.SetVisible(c.Shen, false);
  c.SetLinesVisible(false);
  for (const char* name : {"Lbl农历", "Lbl命局", "Lbl命主", "Lbl身主"}) b.SetText(b.Find(name), "");
  b.SetText(b.Find("Lbl乾坤"), "乾坤：");
  chartShown_ = false;
  shownBirthText_.clear();
  controller_->Sync();
}

void FrmAsk::OnListIndex(QListView* list, const QModelIndex& index) {
  if (!index.isValid() || Searching()) return;
  ShowResultLine(list->model()->data(index).toString());
}

void FrmAsk::ShowResultLine(const QString& line) {
  // Characters 1 (stem), 2 (branch), 4 (month), 6–7 (day) and 9 (hour), where
  // BirthText has them.
  const std::string s = S(line);
  const std::string parts[5] = {text::Mid(s, 0, 1), text::Mid(s, 1, 1), text::Mid(s, 3, 1), text::Mid(s, 5, 2),
                                text::Mid(s, 8, 1)};
  int found[5];
  for (int i = 0; i < 5; ++i) {
    found[i] = hidden_[i]->findText(Q(parts[i]));
    if (found[i] < 0) return;  // not a line of the lists
  }
  for (int i = 0; i < 5; ++i) hidden_[i]->setCurrentIndex(found[i]);
  const StemBranch year{StemAt(found[0] + 1), BranchAt(found[1] + 1)};
  if (!SixtyIndex(year.stem, year.branch)) return;
  Start(year, found[2] + 1, found[3] + 1, found[4] + 1);
}

// ---- The date search ------------------------------------------------------------------------

void FrmAsk::OnQuery() {
  if (Searching()) return;
  if (text::Trim(S(combo6_->currentText() + combo7_->currentText())).empty()) {
    ui::ShowWarning(Q(kNoStarMessage), this);
    return;
  }
  if (text::Trim(S(combo8_->currentText())).empty()) {
    ui::ShowWarning(Q(kNoPalaceMessage), this);
    return;
  }
  const Stem stem = StemAt(combo9_->currentIndex() + 1);
  const Branch branch = BranchAt(combo10_->currentIndex() + 1);
  if (!SixtyIndex(stem, branch)) {
    ui::ShowError(Q(NoSuchYearMessage({stem, branch})), this, Q(kNoSuchYearTitle));
    return;
  }
  Chaxun();
}

void FrmAsk::Chaxun() {
  FieldSet vary = 0;
  const FieldSet bits[4] = {kVaryYear, kVaryMonth, kVaryDay, kVaryHour};
  for (int i = 0; i < 4; ++i)
    if (check_[i]->isChecked()) vary |= bits[i];
  // 1.
  if (vary == 0) {
    ui::ShowWarning(Q(kNoFieldMessage), this, Q(kNoFieldTitle));
    return;
  }
  // 2. The chart hidden, the lists emptied.
  HideChart();
  list1Model_->Clear();
  list2Model_->Clear();
  frame1_->setTitle(Q(kAllDatesCaption));
  frame4_->setTitle(Q(kMatchesCaption));
  // 3–4. The sex is read when a result is shown; the clock starts.
  searchClock_.start();
  // 7a, 7b. The four-field search asks first (the time spent asking counts).
  if (vary == kVaryAll) {
    if (!ui::AskYesNo(Q(kFourFieldQuestion), this, ui::MessageIcon::Question)) return;
    if (!ui::AskYesNo(Q(kStartQuestion), this, ui::MessageIcon::Question, Q(kStartQuestionTitle))) return;
  }
  // 5. The one procedure of the ticked boxes.
  SearchQuery q;
  q.fixed.year = static_cast<std::uint8_t>(*SixtyIndex(StemAt(combo9_->currentIndex() + 1),
                                                       BranchAt(combo10_->currentIndex() + 1)));
  q.fixed.month = static_cast<std::uint8_t>(combo11_->currentIndex() + 1);
  q.fixed.day = static_cast<std::uint8_t>(combo12_->currentIndex() + 1);
  q.fixed.hour = static_cast<std::uint8_t>(combo13_->currentIndex() + 1);
  q.vary = vary;
  q.star6 = StarOfComboText(S(combo6_->currentText()));
  q.star7 = StarOfComboText(S(combo7_->currentText()));
  q.palace = combo8_->currentIndex() + 1;
  search_ = std::make_unique<DateSearch>(q);
  SetSearchControlsEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  searchTimer_->start();
}

void FrmAsk::RunSlice() {
  if (!search_) return;
  QElapsedTimer slice;
  slice.start();
  do {
    search_->Run(kChartsPerCheck, allBatch_, matchBatch_);
  } while (!search_->finished() && slice.elapsed() < sliceMs_);
  list2Model_->Append(allBatch_);
  list1Model_->Append(matchBatch_);
  allBatch_.clear();
  matchBatch_.clear();
  UpdateFrameCaptions();
  if (search_->finished()) FinishSearch();
}

void FrmAsk::UpdateFrameCaptions() {
  frame1_->setTitle(Q(AllDatesCaption(list2Model_->size())));
  frame4_->setTitle(Q(MatchesCaption(list1Model_->size())));
}

void FrmAsk::FinishSearch() {
  searchTimer_->stop();
  search_.reset();
  allBatch_.shrink_to_fit();
  matchBatch_.shrink_to_fit();
  QGuiApplication::restoreOverrideCursor();
  SetSearchControlsEnabled(true);
  // 8. The elapsed time on the monotonic clock, confirmations included.
  const double seconds = static_cast<double>(searchClock_.nsecsElapsed()) / 1e9;
  ui::ShowInformation(Q(SearchDoneMessage(seconds, list1Model_->size())), this);
  emit searchFinished();
}

void FrmAsk::SetSearchControlsEnabled(bool enabled) {
  command1_->setEnabled(enabled);
  command3_->setEnabled(enabled);
}

void OpenPracticeWindow(QWidget* parent, ChartState& state) { ui::OpenModal<FrmAsk>(parent, state); }

}  // namespace ziwei::practice
