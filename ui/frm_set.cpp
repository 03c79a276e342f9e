#include "ui/frm_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "core/chart_view_settings.h"
#include "core/settings.h"
#include "ui/click_label.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/settings_file.h"
#include "ui/script.h"
#include "ui/twips.h"

namespace ziwei::ui {
namespace {

// Relative luminance of an sRGB colour (WCAG 2: the channels linearised,
// weighted 0.2126, 0.7152, 0.0722).
double Luminance(const QColor& c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// WCAG 2 contrast ratio, 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FromIni(core::IniColour c) { return QColor(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }
core::IniColour ToIni(const QColor& c) { return core::MakeIniColour(c.red(), c.green(), c.blue()); }

QLabel* MakeLabel(QWidget* parent, const QString& text, int leftTwips, int topTwips, const QColor& colour = Qt::black) {
  auto* l = new QLabel(text, parent);
  l->setFont(DesignFont(HeiTi(), 12));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  l->adjustSize();
  l->move(TwipsPoint(leftTwips, topTwips));
  return l;
}

// A small white character on a coloured square, as the chart marks a 化.
QLabel* MakeTag(QWidget* parent, const QString& ch, const QColor& colour, int leftTwips, int topTwips) {
  auto* l = new QLabel(ch, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(DesignFont(HeiTi(), 10.5));
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, colour);
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  l->setGeometry(TwipsRect(leftTwips, topTwips, 300, 300));
  return l;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const QColor& colour, QRect twips) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  f->setFont(DesignFont(SongTi(), 10.5));
  // The caption's colour only; the frame's contents keep their own.
  f->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; }").arg(f->objectName(), colour.name()));
  return f;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, QRect twips, const std::string_view* items, int n) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  for (int i = 0; i < n; ++i) c->addItem(QString::fromUtf8(items[i].data(), static_cast<int>(items[i].size())));
  QRect r = TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
  // The design's 300-twip height is one text line; keep the whole box visible.
  r.setHeight(std::max(r.height(), c->sizeHint().height()));
  r.translate(0, -(r.height() - TwipsToPixels(twips.height())) / 2);
  c->setGeometry(r);
  return c;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect twips) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return b;
}

}  // namespace

// One row more for 界面文字 (480 twips) below 星盘底色: the buttons and the
// 出生时间 frame stand that much lower; the 星盘显示 frame (1560 twips with
// its gap; three rows of check boxes) stands below 出生时间.
constexpr int kScriptRowTwips = 480;
constexpr int kViewFrameTwips = 1560;
// 出生时间 has a second row for 时辰临界提醒.
constexpr int kBoundaryRowTwips = 360;

FrmSet::FrmSet(QWidget* parent) : ModalWindow(parent, 7290, 5100 + kScriptRowTwips + kViewFrameTwips + kBoundaryRowTwips) {
  setObjectName(QStringLiteral("FrmSet"));
  setWindowTitle(QStringLiteral("系统设置"));
  setFont(DesignFont(SongTi(), 9));

  // 系统设定: the four settings.
  QGroupBox* frame2 = MakeFrame(this, "Frame2", QStringLiteral("系统设定"), QColor(0, 0, 255),
                                 QRect(3840, 360, 3015, 2415 + kScriptRowTwips));
  MakeLabel(frame2, QStringLiteral("庚干四化："), 240, 480);
  MakeLabel(frame2, QStringLiteral("天马设定："), 240, 960);
  MakeLabel(frame2, QStringLiteral("闰月设定："), 240, 1440);
  MakeLabel(frame2, QStringLiteral("星盘底色："), 240, 1987);
  combo1_ = MakeCombo(frame2, "Combo1", QRect(1440, 480, 1215, 300), core::kGengSiHuaNames, 3);
  combo2_ = MakeCombo(frame2, "Combo2", QRect(1440, 960, 1215, 300), core::kTianMaNames, 2);
  combo3_ = MakeCombo(frame2, "Combo3", QRect(1440, 1440, 1215, 300), core::kLeapMonthNames, 3);
  label2_ = new ClickLabel(frame2);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setGeometry(TwipsRect(1440, 1920, 375, 375));
  label2_->setFrameShape(QFrame::Box);
  label2_->setLineWidth(1);
  label2_->setAutoFillBackground(true);
  label2_->setCursor(Qt::PointingHandCursor);
  label2_->setToolTip(QStringLiteral("单击选择星盘底色"));
  connect(label2_, &ClickLabel::clicked, this, &FrmSet::OnSwatchClicked);
  // Beside the swatch while its colour hides some of the chart's texts.
  colourWarning_ = new QLabel(frame2);
  colourWarning_->setObjectName(QStringLiteral("LabelColourWarning"));
  colourWarning_->setGeometry(TwipsRect(1900, 1800, 1060, 600));
  colourWarning_->setWordWrap(true);
  colourWarning_->setFont(DesignFont(SongTi(), 9));
  QPalette warn = colourWarning_->palette();
  warn.setColor(QPalette::WindowText, QColor(192, 0, 0));
  colourWarning_->setPalette(warn);
  // 界面文字: the script of every window, the chart and the exports.
  MakeLabel(frame2, QStringLiteral("界面文字："), 240, 2400);
  combo6_ = MakeCombo(frame2, "Combo6", QRect(1440, 2400, 1455, 300), core::kScriptNames, 3);
  combo6_->setToolTip(QStringLiteral("各窗口、星盘和导出图片的文字：简体，或繁体（台湾、香港用字）"));
  // Wide enough for 繁體（臺灣）.
  combo6_->resize(std::max(combo6_->width(), combo6_->sizeHint().width()), combo6_->height());

  // 系统说明: the colours of the four layers of 四化 and the 戊, 壬 rows.
  QGroupBox* frame1 = MakeFrame(this, "Frame1", QStringLiteral("系统说明"), QColor(255, 0, 255), QRect(360, 360, 3255, 3375));
  const struct {
    const char* caption;
    QColor colour;
  } layers[] = {
      {"本命四化：", QColor(0, 128, 0)},
      {"大运四化：", QColor(0, 0, 192)},
      {"流年四化：", QColor(192, 0, 0)},
      {"流月四化：", QColor(128, 128, 0)},
  };
  const char* hua[] = {"禄", "权", "科", "忌"};
  for (int row = 0; row < 4; ++row) {
    const int top = 480 + row * 480;
    MakeLabel(frame1, QString::fromUtf8(layers[row].caption), 240, top);
    for (int k = 0; k < 4; ++k) {
      MakeTag(frame1, QString::fromUtf8(hua[k]), layers[row].colour, 1560 + k * 390, top - 15);
    }
  }
  const QColor blue(0, 0, 255), red(255, 0, 0);
  MakeLabel(frame1, QStringLiteral("戊干四化："), 240, 2400, blue);
  MakeLabel(frame1, QStringLiteral("贪 阴 弼 机"), 1440, 2400, red);
  MakeLabel(frame1, QStringLiteral("壬干四化："), 240, 2880, blue);
  MakeLabel(frame1, QStringLiteral("梁 紫 左 武"), 1440, 2880, red);

  // 出生时间: how the clock time of a birth becomes the hour of the chart.
  QGroupBox* frame3 =
      MakeFrame(this, "Frame3", QStringLiteral("出生时间"), QColor(0, 128, 0),
                QRect(360, 3960 + kScriptRowTwips, 6495, 900 + kBoundaryRowTwips));
  MakeLabel(frame3, QStringLiteral("真太阳时："), 240, 420);
  MakeLabel(frame3, QStringLiteral("子时换日："), 3240, 420);
  combo4_ = MakeCombo(frame3, "Combo4", QRect(1440, 420, 1215, 300), core::kTrueSolarTimeNames, 2);
  combo5_ = MakeCombo(frame3, "Combo5", QRect(4440, 420, 1695, 300), core::kZiHourRuleNames, 2);
  combo4_->setToolTip(QStringLiteral("使用：按出生地经度与均时差把钟表时间换成当地真太阳时再定时辰"));
  combo5_->setToolTip(QStringLiteral("按子初换日：23 点以后的农历日与日柱取次日（晚子时之说）"));
  MakeLabel(frame3, QStringLiteral("时辰临界提醒："), 240, 780);
  spin临界_ = new QSpinBox(frame3);
  spin临界_->setObjectName(QStringLiteral("Spin临界"));
  spin临界_->setGeometry(TwipsRect(2100, 780, 1215, 300));
  spin临界_->setRange(0, 60);
  spin临界_->setSuffix(QStringLiteral(" 分钟"));
  spin临界_->setSpecialValueText(QStringLiteral("不提醒"));
  spin临界_->setToolTip(QStringLiteral("定时辰的时间距时辰交界不足这么多分钟时，输入窗口、星盘中宫与 ziwei-cli 提醒“临界”；0 为不提醒"));

  // 星盘显示: what the chart adds on request, each off by default.
  QGroupBox* frame4 =
      MakeFrame(this, "Frame4", QStringLiteral("星盘显示"), QColor(128, 0, 128),
                QRect(360, 4980 + kScriptRowTwips + kBoundaryRowTwips, 6495, 1440));
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    int left, top;
  } views[] = {
      {"Check1", "飞化箭头", "在盘上点选一宫（或于三方四正列表选宫）时，以箭头画出其宫干四化飞入之宫，并标自化", 240, 330},
      {"Check2", "离心自化", "各宫宫干化入本宫之星，于星下标“禄↑”等", 2400, 330},
      {"Check3", "公历日期", "中宫显示公历生日（须有四柱），流年列表附公历年份", 4560, 330},
      {"Check4", "小限岁数", "各宫左上角以小字列出小限行至该宫之岁", 240, 690},
      {"Check5", "运流马鸾", "大运另排运马、运鸾、运喜，流年另排流马", 2400, 690},
      {"Check6", "向心自化", "对宫宫干化入本宫之星，于星下标“禄↓”等", 4560, 690},
      {"Check7", "来因宫", "宫干与生年干相同之宫，其干支以白字红底标出", 240, 1050},
  };
  static_assert(std::size(views) == std::size(core::kChartViewKeys));
  for (std::size_t i = 0; i < views_.size(); ++i) {
    const auto& v = views[i];
    auto* box = new QCheckBox(QString::fromUtf8(v.caption), frame4);
    box->setObjectName(QString::fromLatin1(v.name));
    box->setToolTip(QString::fromUtf8(v.tip));
    box->adjustSize();
    box->move(TwipsPoint(v.left, v.top));
    views_[i] = box;
  }

  command2_ = MakeButton(this, "Command2", QStringLiteral("恢复默认"), QRect(3840, 3120 + kScriptRowTwips, 1215, 495));
  command1_ = MakeButton(this, "Command1", QStringLiteral("确 定"), QRect(5640, 3120 + kScriptRowTwips, 1215, 495));
  command1_->setDefault(true);
  command2_->setAutoDefault(false);
  connect(command1_, &QPushButton::clicked, this, &FrmSet::OnOk);
  connect(command2_, &QPushButton::clicked, this, &FrmSet::OnRestoreDefaults);

  Load();
}

void FrmSet::Load() {
  // SettingsPath() is the program folder's set.ini, the same at every call.
  SelectDefaults();
  const auto path = ToFsPath(SettingsPath());
  const core::AllSettings all = core::ReadAllSettings(path);
  shown_ = all;
  const core::Settings& s = all.settings;
  combo1_->setCurrentIndex(static_cast<int>(s.gengSiHua));
  combo2_->setCurrentIndex(static_cast<int>(s.tianMa));
  combo3_->setCurrentIndex(static_cast<int>(s.leapMonth));
  if (s.chartColour) SetSwatch(FromIni(*s.chartColour));
  combo4_->setCurrentIndex(all.birth.trueSolarTime ? 1 : 0);
  combo5_->setCurrentIndex(static_cast<int>(all.birth.ziRule));
  spin临界_->setValue(all.birth.boundaryMinutes);
  for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->setChecked(all.view.*core::kChartViewKeys[i].shown);
  combo6_->setCurrentIndex(static_cast<int>(all.script));
}

void FrmSet::SelectDefaults() {
  combo1_->setCurrentIndex(0);  // 阳武府同
  combo2_->setCurrentIndex(0);  // 按生月起
  combo3_->setCurrentIndex(0);  // 按下月计
  combo4_->setCurrentIndex(0);  // 真太阳时 不用
  combo5_->setCurrentIndex(0);  // 按零点换日
  spin临界_->setValue(core::kDefaultHourBoundaryMinutes);
  for (QCheckBox* box : views_) box->setChecked(false);  // 星盘显示: as designed
  combo6_->setCurrentIndex(0);  // 简体
  SetSwatch(FromIni(core::kDefaultChartColour));
}

void FrmSet::SetSwatch(const QColor& c) {
  swatch_ = c;
  QPalette p = label2_->palette();
  p.setColor(QPalette::Window, c);
  label2_->setPalette(p);
  const QStringList hidden = TextsHiddenBy(c);
  colourWarning_->setText(hidden.isEmpty() ? QString() : hidden.join(QStringLiteral("、")) + QStringLiteral("\n看不清"));
}

QStringList FrmSet::TextsHiddenBy(const QColor& background) {
  // The chart writes in red (命, 身, 小限, the dates), blue (the decade ring,
  // the captions) and black (palace names, most stars). Below a contrast of
  // 2 small characters blur into the ground; the default light yellow gives
  // red 3.9, blue 8.3 and black 20.3.
  constexpr double kLeast = 2.0;
  const struct {
    const char* name;
    QColor colour;
  } texts[] = {{"红字", QColor(255, 0, 0)}, {"蓝字", QColor(0, 0, 255)}, {"黑字", QColor(0, 0, 0)}};
  QStringList hidden;
  for (const auto& t : texts)
    if (Contrast(background, t.colour) < kLeast) hidden << QString::fromUtf8(t.name);
  return hidden;
}

QString FrmSet::HiddenTextsQuestion(const QStringList& texts) {
  return QStringLiteral("这个星盘底色会使星盘上的%1看不清。\n仍然使用这个颜色吗？").arg(texts.join(QStringLiteral("、")));
}

void FrmSet::OnSwatchClicked() {
  ColourRequest request;
  request.initial = lastDialogColour_;
  request.fullyExpanded = true;
  std::optional<QColor> chosen = ChooseColour(request, this);
  if (!chosen) return;
  lastDialogColour_ = *chosen;
  const QStringList hidden = TextsHiddenBy(*chosen);
  if (!hidden.isEmpty() && !AskYesNo(HiddenTextsQuestion(hidden), this, MessageIcon::Warning)) return;
  SetSwatch(*chosen);
}

core::AllSettings FrmSet::Chosen() const {
  core::AllSettings a;
  a.settings.gengSiHua = static_cast<GengSiHua>(std::max(0, combo1_->currentIndex()));
  a.settings.tianMa = static_cast<TianMaRule>(std::max(0, combo2_->currentIndex()));
  a.settings.leapMonth = static_cast<LeapMonthRule>(std::max(0, combo3_->currentIndex()));
  a.settings.chartColour = ToIni(swatch_);
  a.birth.trueSolarTime = combo4_->currentIndex() == 1;
  a.birth.ziRule = static_cast<calendar::ZiHourRule>(std::max(0, combo5_->currentIndex()));
  a.birth.boundaryMinutes = spin临界_->value();
  a.script = ChosenScript();
  for (std::size_t i = 0; i < views_.size(); ++i) a.view.*core::kChartViewKeys[i].shown = views_[i]->isChecked();
  return a;
}

bool FrmSet::SetIni() { return WriteChoices(false); }

bool FrmSet::WriteChoices(bool everyKey) {
  const core::AllSettings chosen = Chosen();
  // Under the save lock, over set.ini as it is on disk now. 确 定 writes the
  // keys changed here (and those the file lacks): a key another copy of the
  // program changed since this window opened keeps that copy's value.
  // 恢复默认 sets every key. A failed write is shown like every other: a
  // chart cast with the old rule while the user believes the setting changed
  // would mislead.
  const bool written = EditSettingsFile(
      [&](std::string_view bytes) {
        return everyKey ? core::WithAllSettings(bytes, chosen.settings, chosen.birth, chosen.script, chosen.view)
                        : core::WithChangedSettings(bytes, shown_, chosen);
      },
      this);
  if (written) shown_ = chosen;
  return written;
}

core::Script FrmSet::ChosenScript() const { return static_cast<core::Script>(std::max(0, combo6_->currentIndex())); }

void FrmSet::OnOk() {
  if (!SetIni()) return;  // the window stays open with the user's choices
  // Every open window (the main window behind) in the chosen script now.
  SetScript(ChosenScript());
  QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
  accept();
  if (opener) {
    opener->raise();
    opener->activateWindow();
  }
}

void FrmSet::OnRestoreDefaults() {
  SelectDefaults();
  if (WriteChoices(true)) SetScript(ChosenScript());
}

}  // namespace ziwei::ui
