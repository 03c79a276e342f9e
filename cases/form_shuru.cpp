#include "cases/form_shuru.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QButtonGroup>
#include <QDir>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QCollator>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QItemSelectionModel>
#include <QTreeView>

#include "ui/click_label.h"
#include "ui/fonts.h"
#include "ui/list_items.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/save_lock.h"
#include "ui/script.h"
#include "ui/twips.h"
#include "calendar/birthplaces.h"
#include "cases/chart_opener.h"
#include "core/settings.h"
#include "engine/casting.h"
#include "engine/text.h"
#include "engine/vocabulary.h"
#include "reference/text_window.h"

namespace ziwei::cases {
namespace {

// ---- Colours of the design ----------------------------------------------------
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kPurple(128, 0, 128);
const QColor kDarkBlue(0, 0, 128);
const QColor kDarkRed(128, 0, 0);
const QColor kHourOdd(192, 0, 192);     // Lb选时(1), (3), …
const QColor kHourEven(0, 0, 255);      // Lb选时(2), (4), …
const QColor kSelectedDay(0, 255, 0);   // green
const QColor kToday(255, 128, 0);       // orange
const QColor kHeaderStrip(255, 255, 128);
const QColor kPillarBack(255, 255, 192);
const QColor kGridGrey(128, 128, 128);

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// Hands the key presses of a widget to a function first; a press it takes
// (returns true for) goes no further.
class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* parent, std::function<bool(QObject*, QKeyEvent*)> take) : QObject(parent), take_(std::move(take)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && take_(watched, static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QObject*, QKeyEvent*)> take_;
};

bool IsEnterKey(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

void SetForeground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void SetBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setGeometry(place);
  return l;
}

// A frame of the design without caption: an etched rectangle whose top line
// runs half a line below the frame's top, where an option or check box may
// stand on it as its caption.
class DesignFrame : public QWidget {
 public:
  explicit DesignFrame(QWidget* parent) : QWidget(parent) {}
  static constexpr int kLineTop = 8;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect().adjusted(0, kLineTop, -2, -2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(r.translated(1, 1));
  }
};

// The grid lines of the calendar panel (LineH), drawn over the day cells.
class GridLines : public QWidget {
 public:
  explicit GridLines(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int right = width() - 1;
    auto px = [](int twips) { return ui::TwipsToPixels(twips); };
    auto hline = [&](int yTwips, const QColor& c, int w) {
      p.setPen(QPen(c, w));
      p.drawLine(0, px(yTwips), right, px(yTwips));
    };
    auto vline = [&](int xTwips, int y1, int y2, const QColor& c, int w) {
      p.setPen(QPen(c, w));
      p.drawLine(px(xTwips), y1, px(xTwips), y2);
    };
    hline(480, kGridGrey, 2);
    hline(840, kGridGrey, 2);
    for (int y = 1440; y <= 3840; y += 600) hline(y, kGridGrey, 1);
    for (int x = 900; x <= 5400; x += 900) vline(x, px(855), px(4440), kGridGrey, 1);
    // The black border.
    p.setPen(QPen(kBlack, 2));
    p.drawRect(QRect(1, 1, width() - 2, height() - 2));
  }
};

QString ClockRangeOf(const std::string& branch) {
  const std::size_t p = text::Find(kBranches, branch);
  if (branch.empty() || p == std::string::npos) return {};
  const int n = static_cast<int>(p) + 1;
  return QStringLiteral("%1—%2时").arg((2 * n + 21) % 24).arg(2 * n - 1);
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

void SelectText(QComboBox* combo, const std::string& text) {
  const int i = combo->findText(Q(text));
  if (i >= 0) combo->setCurrentIndex(i);
}

QStringList Items(std::string_view literal, std::size_t chars) {
  QStringList list;
  const std::size_t n = text::Length(literal);
  for (std::size_t i = 0; i < n; i += chars) list << Q(text::Mid(literal, i, chars));
  return list;
}

// Combo boxes that show only as much of their text as their design width
// allows: no sizing over the items (ComboNian holds 8400).
QComboBox* AddCombo(QWidget* parent, const QString& name, const QRect& place, const QFont& font, const QColor& colour) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(1);
  c->setFont(font);
  SetForeground(c, colour);
  c->setGeometry(place);
  ui::LimitDropDownRows(c, 15);
  return c;
}

// Widens a chooser of the calendar panel to the left, its right edge (where
// 年 or 月 follows) staying, until its box shows `widest` whole in the style
// and font at hand; the design's 855 twips cut "2025" to "202…".
void FitChooser(QComboBox* c, const QString& widest) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = false;
  opt.frame = true;
  opt.currentText = widest;
  const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  // The style draws the text 1 pixel inside the field on each side.
  const int need = c->fontMetrics().horizontalAdvance(widest) + 4 - field.width();
  if (need <= 0) return;
  c->setGeometry(c->x() - need, c->y(), c->width() + need, c->height());
}

}  // namespace

// ---- Messages -------------------------------------------------------------------

QString FormShuRu::DuplicateNameMessage() {
  return QStringLiteral("存在相同的名字的资料！请换个名字或直接双击下面的命例资料！");
}
QString FormShuRu::SavedMessage() { return QStringLiteral("保存完毕！"); }
QString FormShuRu::SavedCaption() { return QStringLiteral("信息"); }
QString FormShuRu::PillarCaption() { return QStringLiteral("错误的干支组合"); }
QString FormShuRu::YearCaption() { return QStringLiteral("有没有搞错"); }
QString FormShuRu::MonthPillarMessage(const QString& y, const QString& m) {
  return QStringLiteral("不存在“%1年%2月”\r\n\r\n请重新选择！").arg(y, m);
}
QString FormShuRu::HourPillarMessage(const QString& d, const QString& h) {
  return QStringLiteral("不存在“%1日%2时”\r\n\r\n请重新选择！").arg(d, h);
}
QString FormShuRu::NothingToDeleteMessage() { return QStringLiteral("没有数据可以删除！"); }
QString FormShuRu::NoDeleteSelectionMessage() { return QStringLiteral("没有选择删除的项目！"); }
QString FormShuRu::DeleteQuestion() { return QStringLiteral("确定删除此条记录吗？"); }
QString FormShuRu::NoNoteSelectionMessage() { return QStringLiteral("没有选择备注的项目！"); }
QString FormShuRu::LibraryLockedCastMessage() {
  return QStringLiteral(
      "命例资料库 data.ini 无法读取或有无法识别的行，为免覆盖其中的资料，这次排盘不保存到资料库。\n"
      "请先检查或修复这个文件，再重新打开本窗口。");
}
QString FormShuRu::BadClockMessage() {
  return QStringLiteral("出生钟点应写成 时:分（24 小时制，如 09:30）");
}

QString FormShuRu::LibraryLockedSaveMessage() {
  return QStringLiteral(
      "命例资料库 data.ini 无法读取或有无法识别的行，为免覆盖其中的资料，现在不能保存。\n"
      "请先检查或修复这个文件，再重新打开本窗口。");
}
QString FormShuRu::LibraryLockedDeleteMessage() {
  return QStringLiteral(
      "命例资料库 data.ini 无法读取或有无法识别的行，为免覆盖其中的资料，现在不能删除。\n"
      "请先检查或修复这个文件，再重新打开本窗口。");
}
QString FormShuRu::BadLinesMessage(const std::vector<std::size_t>& lines) {
  QStringList numbers;
  for (std::size_t n : lines) numbers << QString::number(n);
  return QStringLiteral(
             "命例资料库 data.ini 第 %1 行有无法识别的字节（既不是 GBK/GB18030 文字，也不是 UTF-8 文字）。\n"
             "这些行在列表中以红字列出，无法识别的字显示为“\uFFFD”。\n\n"
             "为免损坏这个文件，修复之前不能保存或删除命例；排盘仍可进行，但不保存到资料库。")
      .arg(numbers.join(QStringLiteral("、")));
}
QString FormShuRu::BadRowMessage(std::size_t line) {
  return QStringLiteral("这一行（data.ini 第 %1 行）有无法识别的字节，不能排盘。").arg(line);
}
QString FormShuRu::Utf8LibraryMessage() {
  return QStringLiteral(
      "命例资料库 data.ini 是以 UTF-8 编码保存的，已按 UTF-8 读取。\n"
      "下次保存或删除时，它将改存为本程序的 GBK（GB18030）编码，原来的文件另存为 data.ini.utf8.bak。");
}

// ---- Load -----------------------------------------------------------------------

FormShuRu::FormShuRu(QWidget* parent, ChartState& state, FormShuRuOptions options)
    : ui::ModalWindow(parent, 12375, 9690),
      state_(state),
      clock_(options.clock ? std::move(options.clock) : SystemClock()),
      openChart_(options.openChart ? std::move(options.openChart) : ChartOpener(&OpenChartOfCase)) {
  setObjectName(QStringLiteral("FormShuRu"));
  setWindowTitle(QStringLiteral("命例资料"));
  setFont(ui::DesignFont(ui::SongTi(), 10.5));

  panel_ = std::make_unique<CalendarPanelModel>(clock_);
  QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
  library_ = std::make_unique<CaseLibrary>(ui::ToFsPath(ui::LibraryPath()),
                                           [collator](std::string_view a, std::string_view b) {
                                             return collator.compare(Q(a), Q(b)) < 0;
                                           });

  BuildEntryControls();
  BuildPanel();
  BuildLibraryList();
  BuildBirthTimeControls();

  // The load steps, in their order.
  BuildHourLabels();
  FillPillarCombos();
  // (the list's columns and style are set up by BuildLibraryList)
  FillBirthCombos();
  combo6_->addItems({QStringLiteral("命例"), QStringLiteral("家人"), QStringLiteral("朋友"), QStringLiteral("伙伴"),
                     QStringLiteral("研究"), QStringLiteral("其它")});
  combo6_->setCurrentIndex(0);
  frame2_->move(frame1_->pos());
  WNL_Form_Load();
  LoadCaseLibrary();
}

FormShuRu::~FormShuRu() {
  // The list's model reads the library, which goes before the window's
  // children do: the view leaves the model first.
  listView1_->setModel(nullptr);
}

void FormShuRu::BuildEntryControls() {
  const QFont comboFont = ui::DesignFont(ui::HeiTi(), 12);

  // Frame4: name, sex and group. Its lower edge meets Frame1's upper edge.
  frame4_ = new DesignFrame(this);
  frame4_->setObjectName(QStringLiteral("Frame4"));
  frame4_->setGeometry(ui::TwipsRect(240, 240, 4815, 1170));
  AddLabel(frame4_, {}, QStringLiteral("姓名："), ui::TwipsRect(120, 645, 630, 300));
  // The proposed name in the script shown; whatever the box holds is stored as it stands.
  text1_ = new QLineEdit(ui::Shown(Q(kAnonymousName)), frame4_);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(ui::TwipsRect(750, 600, 975, 315));
  // At most 10 characters (counted as characters, so a rare character that
  // takes two UTF-16 units still counts once).
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QList<uint> cps = t.toUcs4();
    if (static_cast<std::size_t>(cps.size()) <= kNameWidth) return;
    text1_->setText(QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()),
                                      static_cast<qsizetype>(kNameWidth)));
  });
  AddLabel(frame4_, {}, QStringLiteral("性别："), ui::TwipsRect(1800, 645, 630, 300));
  option4_ = new QRadioButton(QStringLiteral("男"), frame4_);
  option4_->setObjectName(QStringLiteral("Option4"));
  option4_->setFont(ui::DesignFont(ui::SongTi(), 10.5, true));
  SetForeground(option4_, kDarkBlue);
  option4_->move(ui::TwipsPoint(2450, 435));
  option4_->adjustSize();
  option4_->setChecked(true);
  option3_ = new QRadioButton(QStringLiteral("女"), frame4_);
  option3_->setObjectName(QStringLiteral("Option3"));
  option3_->setFont(ui::DesignFont(ui::SongTi(), 10.5, true));
  SetForeground(option3_, kPurple);
  option3_->move(ui::TwipsPoint(2450, 765));
  option3_->adjustSize();
  AddLabel(frame4_, {}, QStringLiteral("分类："), ui::TwipsRect(3105, 645, 630, 300));
  combo6_ = new QComboBox(frame4_);
  combo6_->setObjectName(QStringLiteral("Combo6"));
  combo6_->setGeometry(ui::TwipsRect(3720, 585, 975, 330));

  // The mode options stand on Frame4's upper edge.
  option7_ = new QRadioButton(QStringLiteral("系统自动"), this);
  option7_->setObjectName(QStringLiteral("Option7"));
  option7_->move(ui::TwipsPoint(360, 240));
  option7_->adjustSize();
  option7_->setAutoFillBackground(true);
  option7_->setChecked(true);
  option8_ = new QRadioButton(QStringLiteral("手动选择"), this);
  option8_->setObjectName(QStringLiteral("Option8"));
  option8_->move(ui::TwipsPoint(1680, 240));
  option8_->adjustSize();
  option8_->setAutoFillBackground(true);
  // Each pair is its own group (the sex options stand inside Frame4).
  auto* modes = new QButtonGroup(this);
  modes->addButton(option7_);
  modes->addButton(option8_);
  auto* sexes = new QButtonGroup(this);
  sexes->addButton(option4_);
  sexes->addButton(option3_);
  connect(option7_, &QRadioButton::clicked, this, &FormShuRu::Option7_Click);
  connect(option8_, &QRadioButton::clicked, this, &FormShuRu::Option7_Click);

  // Frame1: the calendar selection (automatic mode).
  frame1_ = new DesignFrame(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setGeometry(ui::TwipsRect(240, 1260, 4815, 1890));
  AddLabel(frame1_, {}, QStringLiteral("公历："), ui::TwipsRect(120, 360, 720, 300));
  AddLabel(frame1_, {}, QStringLiteral("农历："), ui::TwipsRect(120, 675, 720, 300));
  AddLabel(frame1_, {}, QStringLiteral("干支："), ui::TwipsRect(120, 1005, 720, 300));
  QLabel* nayinLabel = AddLabel(frame1_, {}, QStringLiteral("纳音："), ui::TwipsRect(120, 1320, 720, 300));
  nayinLabel->setToolTip(QStringLiteral("所选年份纳音"));
  lb选定日_ = AddLabel(frame1_, QStringLiteral("Lb选定日"), {}, ui::TwipsRect(840, 330, 2160, 330));
  lb选定日_->setFont(ui::DesignFont(QStringLiteral("Verdana"), 12, true));
  label2_ = AddLabel(frame1_, QStringLiteral("Label2"), {}, ui::TwipsRect(3000, 330, 1740, 330));
  label2_->setFont(ui::DesignFont(QStringLiteral("Verdana"), 12, true));
  SetForeground(label2_, kDarkRed);
  lb年代_ = AddLabel(frame1_, QStringLiteral("Lb年代"), {}, ui::TwipsRect(840, 675, 3900, 300));
  text干支_ = new QLineEdit(frame1_);
  text干支_->setObjectName(QStringLiteral("Text干支"));
  text干支_->setReadOnly(true);
  text干支_->setFrame(false);
  text干支_->setTextMargins(0, 0, 0, 0);
  text干支_->setGeometry(ui::TwipsRect(840, 975, 2970, 300));
  SetBackground(text干支_, kPillarBack);
  SetForeground(text干支_, kPurple);
  const char* nayinNames[] = {"Lb纳音", "Lb纳音2", "Lb纳音3", "Lb纳音4"};
  const int nayinLeft[] = {840, 1575, 2310, 3045};
  for (int k = 0; k < 4; ++k)
    lb纳音_[k] = AddLabel(frame1_, QString::fromUtf8(nayinNames[k]), {}, ui::TwipsRect(nayinLeft[k], 1320, 735, 300));

  // Frame2: the birth fields (manual mode), moved onto Frame1's place at load.
  frame2_ = new DesignFrame(this);
  frame2_->setObjectName(QStringLiteral("Frame2"));
  frame2_->setGeometry(ui::TwipsRect(240, 1260, 4815, 1890));
  combo1_ = AddCombo(frame2_, QStringLiteral("Combo1"), ui::TwipsRect(240, 510, 615, 360), comboFont, kPurple);
  combo2_ = AddCombo(frame2_, QStringLiteral("Combo2"), ui::TwipsRect(855, 510, 600, 360), comboFont, kPurple);
  AddLabel(frame2_, {}, QStringLiteral("年"), ui::TwipsRect(1470, 540, 240, 300));
  combo3_ = AddCombo(frame2_, QStringLiteral("Combo3"), ui::TwipsRect(1710, 510, 615, 360), comboFont, kPurple);
  AddLabel(frame2_, {}, QStringLiteral("月"), ui::TwipsRect(2340, 540, 240, 300));
  combo4_ = AddCombo(frame2_, QStringLiteral("Combo4"), ui::TwipsRect(2565, 510, 855, 360), comboFont, kPurple);
  AddLabel(frame2_, {}, QStringLiteral("日"), ui::TwipsRect(3435, 540, 240, 300));
  combo5_ = AddCombo(frame2_, QStringLiteral("Combo5"), ui::TwipsRect(3660, 510, 735, 360), comboFont, kPurple);
  AddLabel(frame2_, {}, QStringLiteral("时"), ui::TwipsRect(4410, 540, 240, 300));
  check1_ = new QCheckBox(QStringLiteral("闰"), frame2_);
  check1_->setObjectName(QStringLiteral("Check1"));
  SetForeground(check1_, kRed);
  check1_->move(ui::TwipsPoint(1800, 975));
  check1_->adjustSize();
  connect(check1_, &QCheckBox::clicked, this, &FormShuRu::Check1_Click);
  frame2_->hide();

  // Frame3: the four pillars, with 添加四柱 on its upper edge.
  frame3_ = new DesignFrame(this);
  frame3_->setObjectName(QStringLiteral("Frame3"));
  frame3_->setGeometry(ui::TwipsRect(240, 3000, 4815, 855));
  const int pillarLeft[] = {120, 1200, 2265, 3345};
  const char* pillarUnit[] = {"年", "月", "日", "时"};
  for (int k = 0; k < 4; ++k) {
    combo9_[k] = AddCombo(frame3_, QStringLiteral("Combo9(%1)").arg(k + 1),
                          ui::TwipsRect(pillarLeft[k], 360, 855, 360), comboFont, kPurple);
    AddLabel(frame3_, {}, QString::fromUtf8(pillarUnit[k]), ui::TwipsRect(pillarLeft[k] + 870, 390, 240, 300));
  }
  check2_ = new QCheckBox(QStringLiteral("添加四柱"), this);
  check2_->setObjectName(QStringLiteral("Check2"));
  check2_->move(ui::TwipsPoint(360, 3000));
  check2_->adjustSize();
  check2_->setAutoFillBackground(true);
  check2_->setChecked(true);
  connect(check2_, &QCheckBox::clicked, this, &FormShuRu::Check2_Click);

  // The buttons.
  auto button = [this](const char* name, const char* caption, int left, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(ui::TwipsRect(left, 4140, 855, 495));
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    b->setAutoDefault(false);
    return b;
  };
  command3_ = button("Command3", "排盘", 360, "进行排盘并保存到资料库");
  command3_->setDefault(true);
  command6_ = button("Command6", "保存", 1560, "保存资料到命例库(强制重名保存)");
  command4_ = button("Command4", "删除", 2760, nullptr);
  command1_ = button("Command1", "备注", 3960, nullptr);
  command4_->setEnabled(false);
  command1_->setEnabled(false);
  connect(command3_, &QPushButton::clicked, this, &FormShuRu::Command3_Click);
  connect(command6_, &QPushButton::clicked, this, &FormShuRu::Command6_Click);
  connect(command4_, &QPushButton::clicked, this, &FormShuRu::Command4_Click);
  connect(command1_, &QPushButton::clicked, this, &FormShuRu::Command1_Click);
}

void FormShuRu::BuildPanel() {
  pictureM_ = new QWidget(this);
  pictureM_->setObjectName(QStringLiteral("PictureM"));
  pictureM_->setGeometry(ui::TwipsRect(5760, 120, 6375, 4515));

  // The clock: wide enough for the whole date and time.
  lbNow_ = AddLabel(pictureM_, QStringLiteral("LBNow"), QStringLiteral("当前本机时间："),
                    ui::TwipsRect(120, 158, 3420, 270));
  lbNow_->setFont(ui::DesignFont(QStringLiteral("Verdana"), 10.5));
  SetForeground(lbNow_, kBlue);
  lbNow_->setToolTip(QStringLiteral("本机当前时间"));

  labelTDY_ = new ui::ClickLabel(QStringLiteral("今"), pictureM_);
  labelTDY_->setObjectName(QStringLiteral("LabelTDY"));
  labelTDY_->setGeometry(ui::TwipsRect(3600, 143, 300, 285));
  labelTDY_->setFont(ui::DesignFont(ui::SongTi(), 14.25, true));
  labelTDY_->setAlignment(Qt::AlignCenter);
  SetForeground(labelTDY_, kRed);
  labelTDY_->setCursor(Qt::WhatsThisCursor);
  labelTDY_->setToolTip(QStringLiteral("回到当前时间"));
  connect(labelTDY_, &ui::ClickLabel::clicked, this, &FormShuRu::LabelTDY_Click);

  const QFont chooserFont = ui::DesignFont(ui::SongTi(), 10.5, true);
  comboNian_ = AddCombo(pictureM_, QStringLiteral("ComboNian"), ui::TwipsRect(4200, 120, 855, 330), chooserFont, kBlue);
  AddLabel(pictureM_, QStringLiteral("Label98(8)"), QStringLiteral("年"), ui::TwipsRect(5070, 150, 300, 300))
      ->setFont(ui::DesignFont(ui::SongTi(), 12, true));
  comboYue_ = AddCombo(pictureM_, QStringLiteral("ComboYue"), ui::TwipsRect(5400, 120, 615, 330), chooserFont, kBlue);
  AddLabel(pictureM_, QStringLiteral("Label98(9)"), QStringLiteral("月"), ui::TwipsRect(6030, 150, 300, 300))
      ->setFont(ui::DesignFont(ui::SongTi(), 12, true));
  connect(comboNian_, &QComboBox::activated, this, &FormShuRu::ShuaXin);
  connect(comboYue_, &QComboBox::activated, this, &FormShuRu::ShuaXin);

  // The weekday strip.
  QLabel* strip = AddLabel(pictureM_, QStringLiteral("Label98(7)"), {}, ui::TwipsRect(-120, 495, 6615, 330));
  SetBackground(strip, kHeaderStrip);
  const char* weekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  for (int n = 0; n < 7; ++n) {
    QLabel* w = AddLabel(pictureM_, QStringLiteral("Label98(%1)").arg(n), QString::fromUtf8(weekdays[n]),
                         ui::TwipsRect(900 * n, 540, 900, 270));
    w->setAlignment(Qt::AlignCenter);
    if (n == 0) SetForeground(w, kRed);
    if (n == 6) SetForeground(w, kBlue);
  }

  // The 6 × 7 day cells. The month is one stop of the Tab key (one day holds
  // it); the arrow keys move between its days.
  auto* dayKeys = new KeyFilter(this, [this](QObject* watched, QKeyEvent* e) {
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    int step = 0;
    switch (e->key()) {
      case Qt::Key_Left: step = -1; break;
      case Qt::Key_Right: step = 1; break;
      case Qt::Key_Up: step = -7; break;
      case Qt::Key_Down: step = 7; break;
      default: return false;
    }
    const auto at = std::find(lbDay_.begin(), lbDay_.end(), watched);
    if (at == lbDay_.end()) return false;
    MoveDayFocus(static_cast<int>(at - lbDay_.begin()), step);
    return true;
  });
  const QFont dayFont = ui::DesignFont(QStringLiteral("Arial"), 18);
  for (int n = 0; n < kGridCells; ++n) {
    const int col = n % 7, row = n / 7;
    auto* day = new ui::ClickLabel(pictureM_);
    day->setObjectName(QStringLiteral("LBDay(%1)").arg(n));
    day->setGeometry(ui::TwipsRect(900 * col, 840 + 600 * row, 900, 360));
    day->setFont(dayFont);
    day->setAlignment(Qt::AlignCenter);
    SetForeground(day, kBlue);
    SetBackground(day, kWhite);
    auto* lunar = new ui::ClickLabel(pictureM_);
    lunar->setObjectName(QStringLiteral("LBDayNL(%1)").arg(n));
    lunar->setGeometry(ui::TwipsRect(900 * col, 1200 + 600 * row, 900, 240));
    lunar->setAlignment(Qt::AlignCenter);
    SetForeground(lunar, kBlack);
    SetBackground(lunar, kWhite);
    lunar->setFocusPolicy(Qt::NoFocus);  // the keyboard clicks the day's number above it
    connect(day, &ui::ClickLabel::clicked, this, [this, n] { ShowTxt(n); });
    day->installEventFilter(dayKeys);
    connect(lunar, &ui::ClickLabel::clicked, this, [this, n] { ShowTxt(n); });
    lbDay_[static_cast<std::size_t>(n)] = day;
    lbDayNL_[static_cast<std::size_t>(n)] = lunar;
  }
  auto* lines = new GridLines(pictureM_);
  lines->setObjectName(QStringLiteral("LineH"));
  lines->setGeometry(pictureM_->rect());
  lines->raise();

  // Holders below the panel's visible area.
  QLabel* label89 =
      AddLabel(pictureM_, QStringLiteral("Label89"), QStringLiteral("所选日期的时间干支："), ui::TwipsRect(120, 4920, 2400, 300));
  label89->hide();
  lb年月日_ = AddLabel(pictureM_, QStringLiteral("Lb年月日"), {}, ui::TwipsRect(2520, 4920, 3600, 300));
  lb年月日_->setToolTip(QStringLiteral("所选日期干支纪年"));
  lb年月日_->hide();
  lb时辰顺序_ = AddLabel(pictureM_, QStringLiteral("Lb时辰顺序"), {}, ui::TwipsRect(120, 5280, 6000, 300));
  lb时辰顺序_->setToolTip(QStringLiteral("当日十二时辰序列"));
  lb时辰顺序_->hide();
  lb立春_ = AddLabel(pictureM_, QStringLiteral("Lb立春"), {}, ui::TwipsRect(120, 5640, 2000, 300));
  lb立春_->hide();

  timerNow_ = new QTimer(this);
  timerNow_->setObjectName(QStringLiteral("TimerNow"));
  timerNow_->setInterval(950);
  connect(timerNow_, &QTimer::timeout, this, &FormShuRu::TimerNow_Timer);
  timerNow_->start();
}

void FormShuRu::BuildHourLabels() {
  // Lb选时(0) is the hidden design element the twelve are copied from.
  QLabel* design = AddLabel(this, QStringLiteral("Lb选时(0)"), {}, ui::TwipsRect(5160, 120, 600, 240));
  design->hide();
  const QFont font = ui::DesignFont(ui::SongTi(), 12, true);
  const int top = ui::TwipsToPixels(120);
  const double step = design->height() * 1.6;
  for (int i = 1; i <= 12; ++i) {
    auto* l = new ui::ClickLabel(this);
    l->setObjectName(QStringLiteral("Lb选时(%1)").arg(i));
    l->setGeometry(design->x(), top + static_cast<int>(step * (i - 1) + 0.5), design->width(), design->height() + 4);
    l->setFont(font);
    SetForeground(l, i % 2 == 1 ? kHourOdd : kHourEven);
    l->setToolTip(QStringLiteral("当日十二时辰序列，点击即可人为选择"));
    l->setCursor(Qt::PointingHandCursor);
    connect(l, &ui::ClickLabel::clicked, this, [this, i] { Lb选时_Click(i); });
    lb选时_[static_cast<std::size_t>(i - 1)] = l;
  }
}

void FormShuRu::BuildLibraryList() {
  listModel_ = new CaseListModel(*library_, &FormShuRu::BadRowMessage, this);
  listView1_ = new QTreeView(this);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setGeometry(ui::TwipsRect(240, 4920, 11895, 4575));
  listView1_->setFont(ui::DesignFont(QStringLiteral("Times New Roman"), 10.5));
  listView1_->setToolTip(QStringLiteral("双击项目进行排盘"));
  listView1_->setRootIsDecorated(false);
  listView1_->setUniformRowHeights(true);
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setAllColumnsShowFocus(true);
  listView1_->setSortingEnabled(false);  // the library sorts; the view shows its order
  listView1_->setModel(listModel_);
  QHeaderView* header = listView1_->header();
  header->setStretchLastSection(false);
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  // The design's widths, widened where the longest text of a column would be
  // cut (ten-character names, the cast time); the list scrolls sideways.
  const char* longest[kCaseColumnCount] = {"命例", "中中中中中中中中中中", "男", "甲子年闰四月廿十日子时", "是",
                                           "紫微天府在寅", "2012年12月24日09时05分33秒", "甲子年丙寅月甲子日甲子时"};
  const QFontMetrics fm(listView1_->font());
  const QFontMetrics hm(header->font());
  for (std::size_t i = 0; i < kCaseColumnCount; ++i) {
    const int need = std::max(fm.horizontalAdvance(QString::fromUtf8(longest[i])),
                              hm.horizontalAdvance(Q(kCaseColumns[i].header)) + 16) + 12;
    listView1_->setColumnWidth(static_cast<int>(i), std::max(kCaseColumns[i].listWidthPixels, need));
  }
  // The birthplace and clock time kept beside the library, after its columns.
  for (std::size_t i = 0; i < kCaseListExtraColumns.size(); ++i)
    listView1_->setColumnWidth(static_cast<int>(kCaseColumnCount + i), kCaseListExtraColumns[i].listWidthPixels);
  connect(listView1_, &QTreeView::clicked, this, &FormShuRu::ListView1_Click);
  connect(listView1_, &QTreeView::doubleClicked, this, &FormShuRu::ListView1_DblClick);
  // Enter on a chosen row opens it as a double click does; it never reaches
  // the window's default button 排盘.
  listView1_->installEventFilter(new KeyFilter(this, [this](QObject*, QKeyEvent* e) {
    if (!IsEnterKey(e)) return false;
    if (!e->isAutoRepeat()) ListView1_DblClick();
    return true;
  }));
  connect(header, &QHeaderView::sectionClicked, this, &FormShuRu::ListView1_ColumnClick);
}

void FormShuRu::FillPillarCombos() {
  // 未知, then the sixty pairs by stem: 甲子 甲寅 … 甲戌 乙丑 … 癸亥.
  QStringList items{QStringLiteral("未知")};
  for (int s = 1; s <= 10; ++s)
    for (int b = s % 2 == 1 ? 1 : 2; b <= 12; b += 2) items << Q(PairName({StemAt(s), BranchAt(b)}));
  for (QComboBox* c : combo9_) {
    c->addItems(items);
    c->setCurrentIndex(0);
  }
}

void FormShuRu::FillBirthCombos() {
  combo1_->addItems(Items(kStems, 1));
  combo2_->addItems(Items(kBranches, 1));
  combo3_->addItems(Items(kMonthChars, 1));
  combo4_->addItems(Items(kDayNames, 2));
  combo5_->addItems(Items(kBranches, 1));
  SelectText(combo1_, "甲");
  SelectText(combo2_, "子");
  SelectText(combo3_, "正");
  SelectText(combo4_, "初一");
  SelectText(combo5_, "戌");
}

// ---- Calendar panel ----------------------------------------------------------------

void FormShuRu::WNL_Form_Load() {
  QStringList years;
  years.reserve(kLastYear - kFirstYear + 1);
  for (int y = kFirstYear; y <= kLastYear; ++y) years << QString::number(y);
  comboNian_->setModel(new QStringListModel(years, comboNian_));
  QStringList months;
  for (int m = 1; m <= 12; ++m) months << QString::number(m);
  comboYue_->setModel(new QStringListModel(months, comboYue_));
  // Drop-down heights of 289 and 300 pixels, as a number of rows.
  const int row = std::max(1, comboNian_->view()->sizeHintForRow(0));
  ui::LimitDropDownRows(comboNian_, std::max(1, 289 / row));
  ui::LimitDropDownRows(comboYue_, std::max(1, 300 / row));
  // The whole year and month at any scale: the widest texts of the lists.
  FitChooser(comboNian_, QStringLiteral("8888"));
  FitChooser(comboYue_, QStringLiteral("12"));
  LabelTDY_Click();
}

void FormShuRu::LabelTDY_Click() {
  const std::optional<DaySelection> s = panel_->GoToToday();
  comboNian_->setCurrentIndex(panel_->Year() - kFirstYear);
  comboYue_->setCurrentIndex(panel_->Month() - 1);
  DrawGrid();
  if (s) ApplySelection(*s);
}

void FormShuRu::ShuaXin() {
  const int year = comboNian_->currentText().toInt();
  const int month = comboYue_->currentText().toInt();
  if (year < kFirstYear || month < 1 || month > 12) return;
  const std::optional<DaySelection> s = panel_->ShuaXin(year, month);
  DrawGrid();
  if (s) ApplySelection(*s);
}

void FormShuRu::TianRiLi(int year, int month) {
  panel_->TianRiLi(year, month);
  DrawGrid();
}

void FormShuRu::ShowTxt(int cell) {
  const std::optional<DaySelection> s = panel_->ShowTxt(cell);
  if (!s) return;
  DrawGrid();
  ApplySelection(*s);
}

void FormShuRu::TimerNow_Timer() { lbNow_->setText(Q(panel_->ClockText())); }

void FormShuRu::DrawGrid() {
  const auto& cells = panel_->Cells();
  for (std::size_t n = 0; n < cells.size(); ++n) {
    const GridCell& c = cells[n];
    const QString day = c.empty() ? QString() : QString::number(c.day);
    if (lbDay_[n]->text() != day) lbDay_[n]->setText(day);
    const QString lunar = Q(c.lunar);
    if (lbDayNL_[n]->text() != lunar) lbDayNL_[n]->setText(lunar);
    // A day's cell is one button for the keyboard: its number takes the
    // focus and carries both names; a blank cell is no stop.
    lbDay_[n]->setAccessibleName(c.empty() ? QString() : QStringLiteral("%1日 %2").arg(day, lunar));
    const QColor back = c.mark == CellMark::Today ? kToday : c.mark == CellMark::Selected ? kSelectedDay : kWhite;
    if (lbDay_[n]->palette().color(QPalette::Window) != back) {
      SetBackground(lbDay_[n], back);
      SetBackground(lbDayNL_[n], back);
    }
    const QColor fore = c.red ? kRed : kBlack;
    if (lbDayNL_[n]->palette().color(QPalette::WindowText) != fore) SetForeground(lbDayNL_[n], fore);
  }
  lb立春_->setText(Q(panel_->Tables().lichun));
  // One day is the month's Tab stop: the one with the focus, else the chosen
  // one, else the first.
  int stop = -1;
  for (std::size_t n = 0; n < cells.size(); ++n)
    if (!cells[n].empty() && lbDay_[n]->hasFocus()) stop = static_cast<int>(n);
  const int chosen = panel_->SelectedCell();
  if (stop < 0 && chosen >= 0 && !cells[static_cast<std::size_t>(chosen)].empty()) stop = chosen;
  for (std::size_t n = 0; n < cells.size() && stop < 0; ++n)
    if (!cells[n].empty()) stop = static_cast<int>(n);
  for (std::size_t n = 0; n < cells.size(); ++n)
    lbDay_[n]->setFocusPolicy(static_cast<int>(n) == stop ? Qt::TabFocus : Qt::NoFocus);
}

void FormShuRu::MoveDayFocus(int from, int step) {
  const auto& cells = panel_->Cells();
  for (int n = from + step; n >= 0 && n < static_cast<int>(cells.size()); n += step) {
    if (cells[static_cast<std::size_t>(n)].empty()) continue;
    lbDay_[static_cast<std::size_t>(from)]->setFocusPolicy(Qt::NoFocus);
    lbDay_[static_cast<std::size_t>(n)]->setFocusPolicy(Qt::TabFocus);
    lbDay_[static_cast<std::size_t>(n)]->setFocus(Qt::TabFocusReason);
    return;
  }
}

void FormShuRu::ApplySelection(const DaySelection& s) {
  lb选定日_->setText(Q(s.selectedDate));
  ShowDayFields(s);
  if (BirthTimeGiven()) ApplyBirthTime();
}

void FormShuRu::ShowDayFields(const DaySelection& s) {
  if (s.lunarWords) lb年代_->setText(Q(*s.lunarWords));
  lb纳音_[0]->setText(Q(s.nayin));
  lb年月日_->setText(Q(s.yearMonthDay));
  lb时辰顺序_->setText(Q(s.hourSequence));
  ui::SetShownText(text干支_, Q(s.pillars));
  XiuGai();
}

// ---- Entry fields ------------------------------------------------------------------

void FormShuRu::XiuGai() {
  const std::string sequence = S(lb时辰顺序_->text());
  for (std::size_t i = 0; i < lb选时_.size(); ++i) lb选时_[i]->setText(Q(text::Mid(sequence, 3 * i, 2)));
  const std::string pillars = S(ui::SourceText(text干支_));
  for (std::size_t k = 0; k < combo9_.size(); ++k) SelectText(combo9_[k], text::Mid(pillars, 4 * k, 2));
  label2_->setText(ClockRangeOf(text::CharAt(pillars, 13)));
  for (std::size_t k = 1; k < 4; ++k) lb纳音_[k]->setText(Q(LookUpNayin(S(combo9_[k]->currentText()))));
  FillBirthFieldsFromSelection();
}

void FormShuRu::FillBirthFieldsFromSelection() {
  const std::string pillars = S(text干支_->text());
  // The birth year is the lunar year of the date (the pair of Lb年代), not
  // the 立春-based year pillar: between 正月初一 and 立春 the two differ.
  const std::string words = S(lb年代_->text());
  SelectText(combo1_, text::CharAt(words, 0));
  SelectText(combo2_, text::CharAt(words, 1));
  const std::string named = ReplaceAll(ReplaceAll(words, "十一月", "冬月"), "十二月", "腊月");
  const bool leap = named.find("闰") != std::string::npos;
  SelectText(combo3_, text::CharAt(named, leap ? 7 : 6));
  check1_->setChecked(leap);
  if (words.find("正") != std::string::npos) check1_->setChecked(false);
  const std::string shown = ReplaceAll(ReplaceAll(words, "二十", "廿十"), "三十", "卅十");
  lb年代_->setText(Q(shown));
  const std::size_t n = text::Length(shown);
  SelectText(combo4_, text::Mid(shown, n >= 2 ? n - 2 : 0, 2));
  SelectText(combo5_, text::CharAt(pillars, 13));
}

void FormShuRu::回到未知() {
  for (QComboBox* c : combo9_) c->setCurrentIndex(0);
}

void FormShuRu::ApplyHourPillar() {
  const std::string pillars = S(ui::SourceText(text干支_));
  const std::string hour = text::Mid(pillars, 12, 2);
  SelectText(combo9_[3], hour);
  label2_->setText(ClockRangeOf(text::CharAt(pillars, 13)));
  lb纳音_[3]->setText(Q(LookUpNayin(hour)));
  SelectText(combo5_, text::CharAt(pillars, 13));
}

void FormShuRu::Lb选时_Click(int i) {
  const QString caption = lb选时_[static_cast<std::size_t>(i - 1)]->text();
  if (caption.isEmpty()) return;
  // Only the hour changes; the other fields keep what the user made of them.
  ui::SetShownText(text干支_, Q(text::Mid(S(ui::SourceText(text干支_)), 0, 12)) + caption + QStringLiteral("时"));
  ApplyHourPillar();
}

void FormShuRu::Check1_Click() {
  if (check1_->isChecked() && combo3_->currentText() == QStringLiteral("正")) {
    ui::ShowInformation(Q(kLeapFirstMonthTickMessage), this);
    check1_->setChecked(false);
  }
}

void FormShuRu::Check2_Click() {
  if (check2_->isChecked())
    XiuGai();
  else
    回到未知();
}

void FormShuRu::Option7_Click() {
  const bool automatic = option7_->isChecked();
  // 排盘 and 保存 read the birth fields of Frame2 in either mode. Back in
  // automatic mode they take the selection Frame1 shows again, so what is
  // cast is the date on screen and not an edit hidden with Frame2.
  if (automatic) FillBirthFieldsFromSelection();
  frame1_->setVisible(automatic);
  frame2_->setVisible(!automatic);
}

// ---- 排盘 and 保存 -----------------------------------------------------------------

bool FormShuRu::CheckPillars() {
  const QString year = combo9_[0]->currentText(), month = combo9_[1]->currentText();
  const QString day = combo9_[2]->currentText(), hour = combo9_[3]->currentText();
  // 五虎遁: the month pillar follows from the year stem; 五鼠遁: the hour
  // pillar from the day stem. 未知 is no pair and fails.
  auto derived = [](const QString& from, const QString& pillar, bool monthRule) {
    const auto stem = ParseStem(text::CharAt(S(from), 0));
    const auto branch = ParseBranch(text::CharAt(S(pillar), 1));
    if (!stem || !branch || text::Length(S(from)) != 2) return false;
    const StemBranch p = monthRule ? calendar::MonthGanZhi(*stem, *branch) : calendar::HourGanZhi(*stem, *branch);
    return Q(PairName(p)) == pillar;
  };
  if (!derived(year, month, true)) {
    ui::ShowError(MonthPillarMessage(year, month), this, PillarCaption());
    return false;
  }
  if (!derived(day, hour, false)) {
    ui::ShowError(HourPillarMessage(day, hour), this, PillarCaption());
    return false;
  }
  return true;
}

bool FormShuRu::CheckNameCharacters() {
  const std::string problem = CaseNameProblem(S(text1_->text()));
  if (problem.empty()) return true;
  ui::ShowInformation(Q(problem), this);
  return false;
}

bool FormShuRu::CheckLeapAndYear() {
  if (check1_->isChecked() && combo3_->currentText() == QStringLiteral("正")) {
    ui::ShowInformation(Q(kLeapFirstMonthMessage), this);
    return false;
  }
  const auto stem = ParseStem(S(combo1_->currentText()));
  const auto branch = ParseBranch(S(combo2_->currentText()));
  if (stem && branch && !SixtyIndex(*stem, *branch)) {
    ui::ShowError(Q(NoSuchYearMessage({*stem, *branch})), this, YearCaption());
    return false;
  }
  return true;
}

bool FormShuRu::CheckLibraryWritable(const QString& refusal) {
  if (!library_->Unreadable()) return true;
  ui::ShowError(refusal, this);
  return false;
}

void FormShuRu::Command3_Click() {
  if (closing_) return;
  if (check2_->isChecked() && !CheckPillars()) return;
  const std::string name = text::Trim(S(text1_->text()));
  if (!CheckNameCharacters()) return;
  if (const auto placeholder = PlaceholderInBox()) {
    // A cast without a name is never refused: it takes the first placeholder
    // the library does not hold yet (无名氏, 无名氏2 …), and the box shows it.
    if (!CheckLeapAndYear()) return;
    std::string free = *placeholder;
    for (int n = 2; library_->HasName(free); ++n) free = PlaceholderName(n);
    text1_->setText(ui::Shown(Q(free)));
    KaiShi();
    return;
  }
  if (library_->HasName(name)) {
    ui::ShowInformation(DuplicateNameMessage(), this);
    return;
  }
  if (!CheckLeapAndYear()) return;
  KaiShi();
}

void FormShuRu::Command6_Click() {
  if (closing_) return;
  if (!CheckNameCharacters()) return;
  if (!CheckLeapAndYear()) return;
  if (!CheckLibraryWritable(LibraryLockedSaveMessage())) return;
  if (!START()) return;
  if (AppendCaseRow()) ui::ShowInformation(SavedMessage(), this, SavedCaption());
}

std::optional<std::string> FormShuRu::PlaceholderInBox() const {
  const QString text = text1_->text().trimmed();
  if (text.isEmpty() && !text1_->text().isEmpty()) return std::nullopt;  // blanks are a name the user gave
  if (text.isEmpty()) return std::string(kAnonymousName);
  const std::string simplified = core::ToSimplified(S(text), ui::CurrentScript());
  if (!IsPlaceholderName(simplified)) return std::nullopt;
  return simplified;
}

bool FormShuRu::START() {
  EntryInput in;
  in.category = S(combo6_->currentText());
  if (text1_->text().isEmpty()) text1_->setText(ui::Shown(Q(kAnonymousName)));
  // A placeholder is the program's word, stored in Simplified whatever the
  // script shows; a name the user typed is stored as typed.
  const auto placeholder = PlaceholderInBox();
  in.name = placeholder ? *placeholder : S(text1_->text());
  in.sex = option4_->isChecked() ? Sex::Male : Sex::Female;
  const auto stem = ParseStem(S(combo1_->currentText()));
  const auto branch = ParseBranch(S(combo2_->currentText()));
  const auto month = ParseMonthChar(S(combo3_->currentText()));
  const auto day = ParseDayName(S(combo4_->currentText()));
  const auto hour = ParseBranch(S(combo5_->currentText()));
  if (!stem || !branch || !month || !day || !hour) return false;  // the combos hold only their lists
  in.birth = BirthData{{*stem, *branch}, *month, *day, Index(*hour), check1_->isChecked()};
  if (check2_->isChecked()) {
    in.pillarsText = S(combo9_[0]->currentText() + QStringLiteral("年") + combo9_[1]->currentText() +
                       QStringLiteral("月") + combo9_[2]->currentText() + QStringLiteral("日") +
                       combo9_[3]->currentText() + QStringLiteral("时"));
  }
  const LeapMonthRule leapRule = core::ReadEngineSettings(ui::ToFsPath(ui::SettingsPath())).leapMonth;
  const Status cast = CastFromEntry(state_, in, leapRule);
  if (!cast) {
    ui::ShowError(Q(cast.error), this);
    return false;
  }
  return true;
}

bool FormShuRu::AppendCaseRow() {
  // The new row, stamped with the time of the cast, goes into data.ini as it
  // is on disk now (another copy may have saved since), and the list shows
  // the file anew.
  const CaseRow added = MakeCaseRow(state_.record, FormatCastTime(clock_()));
  const CaseLibrary::SaveResult r = library_->Add(added);
  FillList();
  const bool saved = ShowSaveResult(r, LibraryLockedSaveMessage());
  if (saved) StoreBirthplace(added.Line());
  ShowLibraryNotices();
  return saved;
}

bool FormShuRu::ShowSaveResult(const CaseLibrary::SaveResult& r, const QString& refusal) {
  switch (r.outcome) {
    case CaseLibrary::SaveOutcome::Written: return true;
    case CaseLibrary::SaveOutcome::Refused: ui::ShowError(refusal, this); break;
    case CaseLibrary::SaveOutcome::Busy: ui::ShowError(ui::SaveLockBusyMessage(), this); break;
    case CaseLibrary::SaveOutcome::Failed:
      if (r.error) ui::ShowFileError(*r.error, this);
      break;
  }
  return false;
}

void FormShuRu::KaiShi() {
  if (!START()) return;
  // A library that is not whole is never written; the chart opens all the
  // same. A failed write is shown, and the chart opens too.
  if (library_->SavingRefused())
    ui::ShowError(LibraryLockedCastMessage(), this);
  else
    AppendCaseRow();
  CloseAndOpenChart();
}

void FormShuRu::CloseAndOpenChart() {
  closing_ = true;
  timerNow_->stop();
  QWidget* owner = parentWidget();
  ChartState& state = state_;
  const ChartOpener open = openChart_;
  accept();  // the window is gone before the chart opens
  open(owner, state);
}

// ---- Case library --------------------------------------------------------------------

void FormShuRu::LoadCaseLibrary() {
  const std::optional<core::FileError> error = library_->Load();
  FillList();
  if (error) ui::ShowFileError(*error, this);
  ShowLibraryNotices();
}

void FormShuRu::ShowLibraryNotices() {
  // Each notice once in the window's life, not at every reload.
  if (!library_->BadLines().empty() && library_->BadLines() != badLinesShown_) {
    badLinesShown_ = library_->BadLines();
    ui::ShowError(BadLinesMessage(badLinesShown_), this);
  }
  if (library_->ReadAsUtf8() && !utf8Shown_) {
    utf8Shown_ = true;
    ui::ShowInformation(Utf8LibraryMessage(), this);
  }
}

void FormShuRu::FillList() {
  // The view asks the model for the rows it shows.
  listModel_->Reset();
  QHeaderView* header = listView1_->header();
  if (const auto column = library_->SortColumn()) {
    header->setSortIndicatorShown(true);
    header->setSortIndicator(static_cast<int>(*column),
                             library_->Descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
}

int FormShuRu::SelectedRow() const {
  const QModelIndexList selected = listView1_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return -1;
  return selected.first().row();
}

bool FormShuRu::LoadCaseFromRow() {
  const int row = SelectedRow();
  if (row < 0 || library_->Rows().empty()) return false;
  const CaseRow& chosen = library_->Rows()[static_cast<std::size_t>(row)];
  if (chosen.badLine != 0) {
    ui::ShowError(BadRowMessage(chosen.badLine), this);
    return false;
  }
  const std::string line = chosen.Line();
  const LeapMonthRule leapRule = core::ReadEngineSettings(ui::ToFsPath(ui::SettingsPath())).leapMonth;
  const Status cast = CastFromLibraryRow(state_, line, leapRule);
  ShowBirthplace(birthplaces_->Find(line));
  // 删除 and 备注 serve a row that cannot be cast as well.
  command1_->setEnabled(true);
  command4_->setEnabled(true);
  if (!cast) {
    ui::ShowError(Q(cast.error), this);
    return false;
  }
  return true;
}

void FormShuRu::ListView1_Click() {
  if (closing_) return;
  LoadCaseFromRow();
}

void FormShuRu::ListView1_DblClick() {
  if (closing_ || SelectedRow() < 0) return;
  if (!LoadCaseFromRow()) return;
  CloseAndOpenChart();  // nothing is saved; the row keeps its cast time
}

void FormShuRu::ListView1_ColumnClick(int column) {
  // The library sorts by its own columns; the birthplace columns do not sort.
  if (closing_ || column < 0 || column >= static_cast<int>(kCaseColumnCount)) return;
  // Sorting changes only the order shown: the chosen case stays chosen, so
  // 删除 and 备注 still act on it.
  const int selected = SelectedRow();
  const std::string chosen = selected < 0 ? std::string() : library_->Rows()[static_cast<std::size_t>(selected)].Line();
  library_->SortBy(static_cast<std::size_t>(column));
  FillList();
  if (selected < 0) return;
  const auto& rows = library_->Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Line() == chosen) {
      listView1_->setCurrentIndex(listModel_->index(static_cast<int>(i), 0));
      break;
    }
}

void FormShuRu::EndRowAction() {
  command1_->setEnabled(false);
  command4_->setEnabled(false);
  command3_->setFocus();
}

void FormShuRu::Command4_Click() {
  if (library_->Rows().empty()) {
    ui::ShowError(NothingToDeleteMessage(), this);
    return;
  }
  const int row = SelectedRow();
  if (row < 0) {
    ui::ShowError(NoDeleteSelectionMessage(), this);
    return;
  }
  if (!ui::AskYesNo(DeleteQuestion(), this)) return;
  // The case leaves data.ini as it is on disk now, in one step (or the file
  // goes when no case remains); a failed write leaves the file as it was.
  const CaseLibrary::SaveResult r = library_->Delete(static_cast<std::size_t>(row));
  FillList();
  ShowSaveResult(r, LibraryLockedDeleteMessage());
  ShowLibraryNotices();
  EndRowAction();
}

void FormShuRu::Command1_Click() {
  if (library_->Rows().empty()) return;
  const int row = SelectedRow();
  if (row < 0) {
    ui::ShowError(NoNoteSelectionMessage(), this);
    return;
  }
  reference::OpenCaseNote(Q(library_->Rows()[static_cast<std::size_t>(row)].Name()), this);
  EndRowAction();
}

// ---- Birthplace and clock time -------------------------------------------------------

void FormShuRu::BuildBirthTimeControls() {
  constexpr int kRowHeight = 1560;  // twips added above the list
  birthplaces_ =
      std::make_unique<CaseBirthplaces>(ui::ToFsPath(QDir(ui::ProgramFolder()).filePath(Q(kBirthplaceFileName))));
  if (const auto error = birthplaces_->Load()) ui::ShowFileError(*error, this);
  listModel_->SetBirthplaces(birthplaces_.get());
  birthCalendar_ = std::make_unique<calendar::LunarCalendar>();

  const QRect list = listView1_->geometry();
  frame出生_ = new DesignFrame(this);
  frame出生_->setObjectName(QStringLiteral("Frame出生"));
  frame出生_->setGeometry(ui::TwipsRect(240, 4740, 11895, kRowHeight));
  listView1_->setGeometry(list.translated(0, ui::TwipsToPixels(kRowHeight)));
  SetClientSizeTwips(12375, 9690 + kRowHeight);

  AddLabel(frame出生_, {}, QStringLiteral("出生地："), ui::TwipsRect(120, 150, 840, 300));
  combo省份_ = new QComboBox(frame出生_);
  combo省份_->setObjectName(QStringLiteral("Combo省份"));
  combo省份_->setGeometry(ui::TwipsRect(960, 105, 1215, 360));
  combo省份_->addItem(QStringLiteral("（不填）"));
  for (std::string_view p : calendar::BirthplaceProvinces()) combo省份_->addItem(Q(p));
  // Then the countries of the world, each with its cities.
  combo省份_->insertSeparator(combo省份_->count());
  for (std::string_view c : calendar::BirthplaceCountries()) combo省份_->addItem(Q(c));
  combo城市_ = new QComboBox(frame出生_);
  combo城市_->setObjectName(QStringLiteral("Combo城市"));
  combo城市_->setGeometry(ui::TwipsRect(2235, 105, 2655, 360));
  auto edit = [this](const QString& name, const QRect& place, const QString& placeholder, const QString& tip) {
    auto* e = new QLineEdit(frame出生_);
    e->setObjectName(name);
    e->setGeometry(place);
    e->setPlaceholderText(placeholder);
    e->setToolTip(tip);
    return e;
  };
  AddLabel(frame出生_, {}, QStringLiteral("经度："), ui::TwipsRect(5010, 150, 720, 300));
  text经度_ = edit(QStringLiteral("Text经度"), ui::TwipsRect(5730, 105, 960, 360), QStringLiteral("东经度"),
                 QStringLiteral("出生地东经度数，如 87.6，西经为负；选了城市即自动填入，其它地方可直接填写"));
  AddLabel(frame出生_, {}, QStringLiteral("出生钟点："), ui::TwipsRect(6810, 150, 1200, 300));
  text钟点_ = edit(QStringLiteral("Text钟点"), ui::TwipsRect(8010, 105, 840, 360), QStringLiteral("时:分"),
                 QStringLiteral("出生地钟表上的出生时间，如 09:30；填了才按时区换算夏令时和真太阳时"));
  check夏令时_ = new QCheckBox(QStringLiteral("不计夏令时"), frame出生_);
  check夏令时_->setObjectName(QStringLiteral("Check夏令时"));
  check夏令时_->move(ui::TwipsPoint(9000, 135));
  check夏令时_->adjustSize();
  check夏令时_->setToolTip(QStringLiteral("夏令时期间的钟表时间默认减去夏令时（按时区的历史）；勾选则照原样读"));

  // The zone the clock kept: the place's own (Beijing time for the
  // mainland, with Xinjiang time beside it), the longitude's own mean time,
  // and every zone of the tz database for births abroad.
  AddLabel(frame出生_, {}, QStringLiteral("时区："), ui::TwipsRect(120, 525, 840, 300));
  combo时区_ = new QComboBox(frame出生_);
  combo时区_->setObjectName(QStringLiteral("Combo时区"));
  combo时区_->setGeometry(ui::TwipsRect(960, 480, 3930, 360));
  combo时区_->setToolTip(QStringLiteral("出生地钟表所用的时区：按其当年的时差与夏令时读钟点；本地平时为出生地经度的平太阳时"));
  combo时区_->addItem(QStringLiteral("北京时间 Asia/Shanghai"), Q(calendar::kBeijingTimeZone));
  combo时区_->addItem(QStringLiteral("新疆时间 Asia/Urumqi"), Q(calendar::kXinjiangTimeZone));
  combo时区_->addItem(QStringLiteral("本地平时（按出生地经度）"), Q(calendar::kLocalMeanTimeZone));
  for (const std::string& zone : calendar::TimeZoneNames())
    if (zone != calendar::kBeijingTimeZone && zone != calendar::kXinjiangTimeZone) combo时区_->addItem(Q(zone), Q(zone));
  auto* readings = new QButtonGroup(frame出生_);
  auto radio = [&](const QString& name, int left) {
    auto* r = new QRadioButton(frame出生_);
    r->setObjectName(name);
    r->setGeometry(ui::TwipsRect(left, 495, 3450, 330));
    r->hide();
    readings->addButton(r);
    return r;
  };
  option变更前_ = radio(QStringLiteral("Option变更前"), 5010);
  option变更后_ = radio(QStringLiteral("Option变更后"), 8460);
  option变更前_->setChecked(true);

  lb真太阳时_ = AddLabel(frame出生_, QStringLiteral("Lb真太阳时"), {}, ui::TwipsRect(120, 885, 11655, 600));
  lb真太阳时_->setWordWrap(true);
  lb真太阳时_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetForeground(lb真太阳时_, kDarkRed);

  connect(combo省份_, &QComboBox::currentIndexChanged, this, [this] {
    FillBirthplaceCities();
    ApplyBirthTime();
  });
  connect(combo城市_, &QComboBox::activated, this, [this] {
    const auto places = calendar::BirthplacesOf(S(combo省份_->currentText()));
    const int i = combo城市_->currentIndex();
    if (i >= 0 && i < static_cast<int>(places.size()))
      text经度_->setText(QString::number(places[static_cast<std::size_t>(i)]->longitude, 'f', 2));
    ShowPlaceZone();
    ApplyBirthTime();
  });
  connect(text经度_, &QLineEdit::textEdited, this, [this] { ApplyBirthTime(); });
  connect(text钟点_, &QLineEdit::textEdited, this, [this] { ApplyBirthTime(); });
  connect(check夏令时_, &QCheckBox::clicked, this, [this] { ApplyBirthTime(); });
  connect(combo时区_, &QComboBox::activated, this, [this] { ApplyBirthTime(); });
  connect(option变更前_, &QRadioButton::clicked, this, [this] { ApplyBirthTime(); });
  connect(option变更后_, &QRadioButton::clicked, this, [this] { ApplyBirthTime(); });
}

void FormShuRu::FillBirthplaceCities() {
  const QSignalBlocker block(combo城市_);
  combo城市_->clear();
  const auto places = calendar::BirthplacesOf(S(combo省份_->currentText()));
  for (const calendar::Birthplace* p : places) combo城市_->addItem(Q(p->name));
  text经度_->setText(places.empty() ? QString() : QString::number(places.front()->longitude, 'f', 2));
  ShowPlaceZone();
}

void FormShuRu::ShowPlaceZone() {
  const auto places = calendar::BirthplacesOf(S(combo省份_->currentText()));
  const int i = combo城市_->currentIndex();
  if (i >= 0 && i < static_cast<int>(places.size()))
    SelectZone(std::string(places[static_cast<std::size_t>(i)]->zone));
}

std::string FormShuRu::CurrentZone() const {
  const QString zone = combo时区_->currentData().toString();
  return zone.isEmpty() ? std::string(calendar::kBeijingTimeZone) : S(zone);
}

void FormShuRu::SelectZone(const std::string& zone) {
  const int i = combo时区_->findData(Q(zone));
  combo时区_->setCurrentIndex(i >= 0 ? i : 0);
}

bool FormShuRu::BirthTimeGiven() const { return text钟点_ && !text钟点_->text().trimmed().isEmpty(); }

void FormShuRu::ApplyBirthTime() {
  if (!BirthTimeGiven()) {
    lb真太阳时_->clear();
    option变更前_->hide();
    option变更后_->hide();
    return;
  }
  const auto hm = ParseHourMinute(S(text钟点_->text().trimmed()));
  const int cell = panel_->SelectedCell();
  if (!hm || cell < 0) {
    lb真太阳时_->setText(hm ? QString() : BadClockMessage());
    return;
  }
  const calendar::CivilDate date{panel_->Year(), panel_->Month(), panel_->Cells()[static_cast<std::size_t>(cell)].day};
  const std::optional<double> longitude = ParseLongitudeText(S(text经度_->text().trimmed()));
  const core::BirthTimeSettings settings = core::ReadBirthTimeSettings(ui::ToFsPath(ui::SettingsPath()));
  const calendar::ClockChoice choice =
      option变更后_->isChecked() ? calendar::ClockChoice::After : calendar::ClockChoice::Before;
  const auto birth = ResolveEntryBirthTime(*birthCalendar_, date, hm->first, hm->second, longitude,
                                           !check夏令时_->isChecked(), settings, CurrentZone(), choice);
  if (!birth) return;
  ShowDayFields(birth->selection);
  // The 公历 line keeps the recorded birth: the date as picked and the
  // clock time, not the corrected hour's range on the clock's date.
  label2_->setText(text钟点_->text().trimmed());
  // Both readings of a clock time that was skipped or shown twice, each
  // with the hour it gives; the reader picks one.
  const calendar::ZoneClock& z = birth->clock.readings;
  const bool twoReadings = z.fit != calendar::ClockFit::Unique;
  option变更前_->setVisible(twoReadings);
  option变更后_->setVisible(twoReadings);
  if (twoReadings) {
    for (const auto& [button, c] : {std::pair{option变更前_, calendar::ClockChoice::Before},
                                    std::pair{option变更后_, calendar::ClockChoice::After}}) {
      const auto reading = ResolveEntryBirthTime(*birthCalendar_, date, hm->first, hm->second, longitude,
                                                 !check夏令时_->isChecked(), settings, CurrentZone(), c);
      if (!reading) continue;
      const bool first = c == calendar::ClockChoice::Before;
      const std::string when = z.fit == calendar::ClockFit::Repeated ? (first ? "第一次" : "第二次")
                                                                     : (first ? "拨快前" : "拨快后");
      button->setText(QStringLiteral("%1 UTC%2 · %3时")
                          .arg(Q(when), Q(calendar::UtcOffsetText(reading->clock.offset.utc_seconds)),
                               Q(BranchName(reading->clock.hour))));
    }
  }
  QString shown = birth->caption.empty()
                      ? QStringLiteral("钟点 %1（%2时）").arg(text钟点_->text().trimmed(), Q(BranchName(birth->clock.hour)))
                      : Q(birth->caption);
  if (birth->clock.zone != calendar::kBeijingTimeZone)
    shown += QStringLiteral("，%1 UTC%2").arg(Q(calendar::TimeZoneCaption(birth->clock.zone)),
                                              Q(calendar::UtcOffsetText(birth->clock.offset.utc_seconds)));
  if (birth->clock.calendar_date != date)
    shown += QStringLiteral("，按 %1 的农历日与日柱").arg(Q(calendar::FormatDate(birth->clock.calendar_date)));
  if (!birth->warning.empty()) shown += QStringLiteral("　") + Q(birth->warning);
  if (!birth->termWarning.empty()) shown += QStringLiteral("　") + Q(birth->termWarning);
  if (!birth->note.empty()) shown += QStringLiteral("　注意：") + Q(birth->note);
  lb真太阳时_->setText(shown);
  lb真太阳时_->setToolTip(shown);
}

CaseBirthplace FormShuRu::CurrentBirthplace() const {
  CaseBirthplace b;
  if (combo省份_->currentIndex() > 0 && !combo城市_->currentText().isEmpty())
    b.place = S(combo省份_->currentText()) + " " + S(combo城市_->currentText());
  b.longitude = ParseLongitudeText(S(text经度_->text().trimmed()));
  const auto hm = ParseHourMinute(S(text钟点_->text().trimmed()));
  const int cell = panel_->SelectedCell();
  if (hm && cell >= 0)
    b.clock = calendar::ClockTime{{panel_->Year(), panel_->Month(), panel_->Cells()[static_cast<std::size_t>(cell)].day},
                                  hm->first, hm->second, 0};
  if (b.clock) b.zone = CurrentZone();
  return b;
}

void FormShuRu::ShowBirthplace(const CaseBirthplace& b) {
  const calendar::Birthplace* place = b.place.empty() ? nullptr : calendar::FindBirthplace(b.place);
  {
    const QSignalBlocker blockProvince(combo省份_);
    combo省份_->setCurrentIndex(place ? combo省份_->findText(Q(place->province)) : 0);
  }
  FillBirthplaceCities();
  if (place) combo城市_->setCurrentText(Q(place->name));
  text经度_->setText(b.longitude ? QString::number(*b.longitude, 'f', 2) : QString());
  SelectZone(ZoneOfBirthplace(b));
  char clock[8] = "";
  if (b.clock) std::snprintf(clock, sizeof clock, "%02d:%02d", b.clock->hour, b.clock->minute);
  text钟点_->setText(QString::fromLatin1(clock));
  lb真太阳时_->setText(b.clock ? QStringLiteral("出生于 %1 %2").arg(Q(calendar::FormatDate(b.clock->date)),
                                                                   QString::fromLatin1(clock))
                               : QString());
}

void FormShuRu::StoreBirthplace(const std::string& caseLine) {
  const CaseBirthplace b = CurrentBirthplace();
  if (b.empty()) return;
  // As for data.ini: under the save lock, the file as it is on disk now (another
  // copy may have stored a birthplace since) gets this one entry.
  const ui::SaveLock lock(ui::ToFsPath(ui::LibraryPath()));
  if (lock.Busy()) {
    ui::ShowError(ui::SaveLockBusyMessage(), this);
    return;
  }
  if (const auto error = birthplaces_->Load()) {
    ui::ShowFileError(*error, this);
    return;
  }
  if (const auto error = birthplaces_->Store(caseLine, b)) ui::ShowFileError(*error, this);
  listModel_->BirthplacesChanged();
}

}  // namespace ziwei::cases
