#include "app/frm_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "ui/fonts.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/modal_window.h"
#include "ui/script.h"
#include "ui/twips.h"
#include "ui/window_size.h"
#include "assets/assets.h"

namespace ziwei::app {
namespace {

// The client area of the design: 10350 × 8205 twips.
constexpr int kWidthTwips = 10350;
constexpr int kHeightTwips = 8205;
constexpr int kButtonTwips = 975;
constexpr int kTimer1Ms = 230;

struct ButtonDesign {
  MainButton button;
  const char* name;     // objectName, the design's control name
  int left, top;        // twips
  const char* caption;
  const char* picture;  // assets/pictures/<picture>.svg
};

const std::array<ButtonDesign, 9> kButtons = {{
    {MainButton::PaiPan, "Command1", 4680, 240, "紫斗排盘", "button-paipan"},
    {MainButton::YanLian, "Command10", 3720, 1200, "安星演练", "button-yanlian"},
    {MainButton::XingXi, "Command2", 5640, 1200, "六十星系", "button-xingxi"},
    {MainButton::GaiLun, "Command9", 2760, 2160, "斗数概论", "button-gailun"},
    {MainButton::GeJu, "Command3", 6600, 2160, "格局吉凶", "button-geju"},
    {MainButton::SiHua, "Command8", 7560, 3120, "四化飞星", "button-sihua"},
    {MainButton::MingLi, "Command11", 2760, 4080, "命例赏析", "button-mingli"},
    {MainButton::SheZhi, "Command4", 5640, 5040, "设置说明", "button-shezhi"},
    {MainButton::BaYu, "Command5", 4680, 6000, "跋语自侃", "button-bayu"},
}};

const char kCredits[] = "紫微斗数长明版　研习之作，仅供参考";

// A narrow label whose caption reads top to bottom, one character per line,
// each character centred in an equal share of the height (the couplet).
class VerticalLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QString text = ui::Shown(this->text());
    if (text.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const int n = int(text.size());
    const qreal cell = qreal(height()) / n;
    // The design's size, made smaller only when the characters would not fit.
    QFont f = font();
    const QFontMetricsF fm(f);
    const qreal needed = std::max(fm.height(), fm.horizontalAdvance(QChar(0x6C34)));
    if (needed > cell || fm.horizontalAdvance(QChar(0x6C34)) > width()) {
      const qreal scale = std::min(cell / fm.height(), qreal(width()) / fm.horizontalAdvance(QChar(0x6C34)));
      f.setPointSizeF(f.pointSizeF() * scale * 0.98);
      painter.setFont(f);
    }
    for (int i = 0; i < n; ++i)
      painter.drawText(QRectF(0, i * cell, width(), cell), Qt::AlignCenter, text.mid(i, 1));
  }
};

const char kButtonStyle[] =
    "QToolButton { border: 1px solid #b99a55; border-radius: 6px; color: #2e0f47;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:1 #eedfbf); }"
    "QToolButton:hover { border-color: #8f6c1a;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf6, stop:1 #f6e9c9); }"
    "QToolButton:pressed { background: #e4d0a4; }"
    "QToolButton:focus { border: 1px solid #5b2380; }";

}  // namespace

FrmMain::FrmMain(Hooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks)) {
  ui::InstallFontSubstitutions();
  ui::FollowScriptSetting();
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(ui::AppTitle());
  // Fixed-size frame with a minimise box and no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsSize(kWidthTwips, kHeightTwips));
  setFont(ui::DesignFont(ui::SongTi(), 10.5));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xF6, 0xEE, 0xD8));  // rice paper
  setPalette(pal);
  setAutoFillBackground(true);

  for (int n = 1; n <= 8; ++n) iconFrames_[n - 1] = assets::PictureIcon(QStringLiteral("icon-%1").arg(n));
  setWindowIcon(assets::PictureIcon(QStringLiteral("ziwei")));

  BuildPictures();
  BuildButtons();
  BuildLabels();

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kTimer1Ms);
  connect(timer1_, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
  timer1_->start();

  // F1 opens the user guide, as in every window.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setObjectName(QStringLiteral("HelpShortcut"));
  connect(help, &QShortcut::activated, this, [this] { ui::OpenHelpPage(this); });

  // Ctrl+Q ends the program from the main window.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quit->setObjectName(QStringLiteral("QuitShortcut"));
  connect(quit, &QShortcut::activated, this, &QWidget::close);

  // Load: the background music, once.
  if (hooks_.sound.playOnce) hooks_.sound.playOnce(QStringLiteral("guqu"));
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildPictures() {
  // Image6 at 3960, 2160, 2400 × 2895 twips, one pixel shorter so that it
  // does not run under 设置说明's top edge.
  const QRect frame = ui::TwipsRect(3960, 2160, 2400, 2895).adjusted(0, 0, 0, -1);
  auto makeHidden = [this, frame](const char* name, const char* picture) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(assets::Picture(QString::fromLatin1(picture), frame.size()));
    label->hide();
    return label;
  };
  image3_ = makeHidden("Image3", "centre-1");
  image4_ = makeHidden("Image4", "centre-2");
  image6_ = new QLabel(this);
  image6_->setObjectName(QStringLiteral("Image6"));
  image6_->setGeometry(frame);
  image6_->setScaledContents(true);
  image6_->setPixmap(image3_->pixmap());
  showingImage3_ = true;
}

void FrmMain::BuildButtons() {
  const QSize size = ui::TwipsSize(kButtonTwips, kButtonTwips);
  const QSize picture(38, 38);
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const ButtonDesign& d = kButtons[i];
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(d.name));
    b->setText(QString::fromUtf8(d.caption));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(QIcon(assets::Picture(QString::fromLatin1(d.picture), picture)));
    b->setIconSize(picture);
    b->setGeometry(QRect(ui::TwipsPoint(d.left, d.top), size));
    b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    b->setCursor(Qt::PointingHandCursor);
    const MainButton which = d.button;
    connect(b, &QToolButton::clicked, this, [this, which] {
      if (hooks_.open) hooks_.open(which, this);
      // The settings window may have changed 界面文字: follow it now.
      ui::FollowScriptSetting();
    });
    buttons_[i] = b;
  }
}

void FrmMain::BuildLabels() {
  // The couplet: blue, 华文新魏 51.75 pt, transparent, one character a line.
  struct Couplet {
    const char* name;
    int left;
    const char* text;
  };
  const Couplet couplet[] = {{"Label3(1)", 120, "星斗入化神亦化"}, {"Label3(0)", 9165, "万事皆空善不空"}};
  for (const Couplet& c : couplet) {
    auto* label = new VerticalLabel(QString::fromUtf8(c.text), this);
    label->setObjectName(QString::fromLatin1(c.name));
    QRect r = ui::TwipsRect(c.left, 480, 1095, 7800);
    r.setBottom(std::min(r.bottom(), height() - 8));  // the whole text inside the window
    label->setGeometry(r);
    label->setFont(ui::DesignFont(ui::XinWei(), 51.75));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
  }
  // The credits line, purple, Arial 10.5 pt, centred on the window.
  auto* label2 = new QLabel(QString::fromUtf8(kCredits), this);
  label2->setObjectName(QStringLiteral("Label2"));
  const QPoint at = ui::TwipsPoint(3150, 7320);
  label2->setGeometry(at.x(), at.y(), width() - 2 * at.x(), 22);
  label2->setAlignment(Qt::AlignCenter);
  label2->setFont(ui::DesignFont(QStringLiteral("Arial"), 10.5));
  QPalette pal = label2->palette();
  pal.setColor(QPalette::WindowText, QColor(128, 0, 128));
  label2->setPalette(pal);
}

QToolButton* FrmMain::button(MainButton which) const {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i].button == which) return buttons_[i];
  return nullptr;
}

QIcon FrmMain::IconFrame(int n) const {
  return n >= 1 && n <= 8 ? iconFrames_[std::size_t(n - 1)] : QIcon();
}

void FrmMain::Timer1_Timer() {
  showingImage3_ = !showingImage3_;
  image6_->setPixmap(showingImage3_ ? image3_->pixmap() : image4_->pixmap());
  // From 0 the counter runs 2, 4, 6, 8, 2, …
  iconFrame_ = ((iconFrame_ + 1) % 8) + 1;
  setWindowIcon(IconFrame(iconFrame_));
}

void FrmMain::changeEvent(QEvent* event) {
  // Deactivate: another window took the focus (a button's window, another
  // program). The music stops and is not started again.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && hooks_.sound.stop)
    hooks_.sound.stop();
  if (event->type() == QEvent::WindowTitleChange) ui::FollowCaption(this);
  QWidget::changeEvent(event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Unload: the animation and the music stop, and the program ends.
  timer1_->stop();
  if (hooks_.sound.stop) hooks_.sound.stop();
  event->accept();
  QCoreApplication::quit();
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     !(event->modifiers() & ~Qt::KeypadModifier);
  if (enter && !event->isAutoRepeat()) {
    for (QToolButton* b : buttons_) {
      if (b && b->hasFocus()) {
        b->animateClick();
        event->accept();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

void FrmMain::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    ui::FitFixedWindowToScreen(this);
    ui::CentreOnScreen(this);
  }
  QWidget::showEvent(event);
}

}  // namespace ziwei::app
