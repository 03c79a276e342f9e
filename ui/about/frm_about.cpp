/*
 * Provides the about window: a painted night sky, a fixed title with the program's emblem, and the
 * afterword and credits rolling upward. FrmAbout owns two timers, one advancing CreditsView's
 * twinkle count and one its roll offset, each followed by a repaint. Each activation picks a
 * recording through AboutRecordingFor and plays it looped through the sound hooks. done stops both
 * timers and the sound once, and the stopped_ flag it sets also keeps later activations from
 * restarting the music.
 */
#include "ui/about/frm_about.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <vector>

#include "ui/fonts.h"
#include "ui/twips.h"
#include "ui/script.h"
#include "assets/assets.h"

#ifndef ZIWEI_VERSION
// A build that defines no version shows this one in the credits.
#define ZIWEI_VERSION "0.1"
#endif

namespace ziwei::app {
namespace {

// 7200 by 5400 twips is 480 by 360 pixels.
constexpr int kWidthTwips = 7200;
constexpr int kHeightTwips = 5400;
constexpr int kTwinkleMs = 180;  // Timer1
// A 40 ms tick moves the text 25 pixels a second.
constexpr int kRollMs = 40;      // Timer2: one pixel a tick

// The afterword and the credits, rolled up line by line. A line starting
// with '#' is a heading.
const char* const kLines[] = {
    "紫微一数，相传出于陈希夷，",
    "以一颗紫微统领诸星，",
    "十二宫中看尽人生起落。",
    "",
    "笔者学浅，不敢言通，",
    "只把前贤的安星口诀",
    "一句一句交给了电脑：",
    "五虎遁起宫干，纳音定五行局，",
    "起紫微诀寻帝座，天府随之，",
    "十四主星各归其位。",
    "",
    "盘是排得快了，",
    "命却不是排出来的。",
    "星盘是一面镜子，",
    "照见的终究是自己。",
    "若能因此多一分自知、少一分惶惑，",
    "这番敲打键盘的功夫便不算白费。",
    "",
    "程序之中难免疏漏，",
    "星曜之论各家不一，",
    "还望方家一笑置之，不吝指正。",
    "",
    "#玄枢之紫微斗数长明版",
    "版本 " ZIWEI_VERSION,
    "",
    "排盘　万年历　命例　安星演练",
    "六十星系　格局吉凶　四化飞星　斗数概论",
    "",
    "#乐与图",
    "开篇古曲与琴曲三章，",
    "皆五声调式的拨弦之音，程序自作；",
    "紫微星图与九枚徽章，亦为本程序所绘。",
    "",
    "#致谢",
    "谨以此献给",
    "历代研习斗数的前辈与同好。",
    "",
    "#星斗入化神亦化",
    "#万事皆空善不空",
};

// at holds fractions of the view's width and height, scaled at paint time. phase offsets the
// twinkle count and period is the number of ticks in one glow cycle: 6 to 13 here.
struct Star {
  QPointF at;
  qreal size;
  int phase;
  int period;
};

}  // namespace

QString AboutRecordingFor(int r) {
  // Adding 3 before the second modulo keeps negative r in range. For example, r = -1 gives -1,
  // then 2, then 2, which selects "644".
  switch (((r % 3) + 3) % 3) {
    case 0: return QStringLiteral("636");
    case 1: return QStringLiteral("639");
    default: return QStringLiteral("644");
  }
}

// The painted sky: twinkling stars, a fixed title, and the rolling text.
class CreditsView : public QWidget {
 public:
  explicit CreditsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QRandomGenerator rng(1062);  // the same sky at every opening
    for (int i = 0; i < 70; ++i)
      stars_.push_back({QPointF(rng.bounded(1.0), rng.bounded(1.0)), 0.6 + rng.bounded(1.6),
                        int(rng.bounded(12)), 6 + int(rng.bounded(8))});
    titleFont_ = ui::DesignFont(ui::XinWei(), 24);
    headFont_ = ui::DesignFont(ui::XinWei(), 15);
    bodyFont_ = ui::DesignFont(ui::SongTi(), 11);
    emblem_ = assets::Picture(QStringLiteral("ziwei"), QSize(40, 40));
  }

  // The first lines stand in the lower part of the sky when the window opens.
  void showEvent(QShowEvent*) override {
    // Only the first show sets the offset. It places the first line two thirds of the way down the
    // roll area, and later shows keep the current position.
    if (!shown_) offset_ = RollArea().height() / 3;
    shown_ = true;
  }

  void Twinkle() {
    ++twinkle_;
    update();
  }
  void Roll() {
    ++offset_;
    // The text wraps once it has risen the whole area plus its own height, that is, when its last
    // line has left the top. Offset 0 then restarts the text just below the bottom edge.
    if (offset_ > TextHeight() + RollArea().height()) offset_ = 0;
    update();
  }
  int offset() const { return offset_; }
  int twinkle() const { return twinkle_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x14, 0x05, 0x26));
    sky.setColorAt(0.6, QColor(0x2e, 0x0f, 0x47));
    sky.setColorAt(1, QColor(0x4a, 0x1c, 0x6b));
    p.fillRect(rect(), sky);

    const QRect titleBand(0, 0, width(), 68);
    for (const Star& s : stars_) {
      const QPointF at(s.at.x() * width(), s.at.y() * height());
      // Stars inside the title band and within 130 pixels of the centre are skipped so they do not
      // draw over the title.
      if (titleBand.contains(at.toPoint()) && std::abs(at.x() - width() / 2.0) < 130) continue;
      const int step = (twinkle_ + s.phase) % s.period;
      const qreal half = s.period / 2.0;
      // For example, with period 8 (half 4), step 0 gives 0, step 4 gives 1, and step 6 gives 0.5.
      const qreal glow = 1.0 - std::abs(step - half) / half;  // 0 … 1 … 0 over a period
      QColor c(0xf7, 0xef, 0xd9);
      c.setAlphaF(0.25 + 0.75 * glow);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawEllipse(at, s.size * (0.7 + 0.5 * glow), s.size * (0.7 + 0.5 * glow));
    }

    // The title with the program's emblem, fixed at the top.
    const QColor gold(0xd9, 0xb0, 0x4a);
    p.setFont(titleFont_);
    const QString title = ui::Shown(QStringLiteral("跋语自侃"));
    const int titleWidth = QFontMetrics(titleFont_).horizontalAdvance(title);
    // The 48 extra pixels hold the 40-pixel emblem and a gap, so the emblem and title are centred
    // together.
    const int left = (width() - titleWidth - 48) / 2;
    p.drawPixmap(left, 14, emblem_);
    p.setPen(gold);
    p.drawText(QRect(left + 48, 8, titleWidth + 4, 52), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.setPen(QPen(gold, 1));
    p.drawLine(40, 64, width() - 40, 64);

    // The rolling text, drawn into a layer that fades out at both edges.
    const QRect area = RollArea();
    // The layer is sized in device pixels and tagged with the ratio, so text painted in logical
    // coordinates stays sharp on high-density screens.
    QImage layer(area.size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      lp.setRenderHint(QPainter::TextAntialiasing);
      // Offset 0 puts the first line just under the area; each tick raises every line by one
      // pixel.
      int y = area.height() - offset_;
      for (const char* raw : kLines) {
        QString line = ui::Shown(QString::fromUtf8(raw));
        const bool heading = line.startsWith(QLatin1Char('#'));
        if (heading) line.remove(0, 1);
        const QFont& f = heading ? headFont_ : bodyFont_;
        const int h = LineHeight(f);
        // Only lines overlapping the area are drawn, but y advances for every line so later lines
        // keep their place.
        if (y + h > 0 && y < area.height()) {
          lp.setFont(f);
          lp.setPen(heading ? gold : QColor(0xf7, 0xef, 0xd9));
          lp.drawText(QRect(0, y, area.width(), h), Qt::AlignCenter, line);
        }
        y += h;
      }
      // DestinationIn scales the layer's alpha by the gradient's, fading the text out over the top
      // and bottom 15 percent.
      lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      QLinearGradient fade(0, 0, 0, area.height());
      fade.setColorAt(0, QColor(0, 0, 0, 0));
      fade.setColorAt(0.15, QColor(0, 0, 0, 255));
      fade.setColorAt(0.85, QColor(0, 0, 0, 255));
      fade.setColorAt(1, QColor(0, 0, 0, 0));
      lp.fillRect(QRect(QPoint(0, 0), area.size()), fade);
    }
    p.drawImage(area.topLeft(), layer);
  }

 private:
  // The area starts below the title rule and leaves 48 pixels at the bottom for the close button.
  QRect RollArea() const { return QRect(20, 70, width() - 40, height() - 70 - 48); }
  static int LineHeight(const QFont& f) { return QFontMetrics(f).height() + 6; }
  int TextHeight() const {
    int h = 0;
    for (const char* raw : kLines)
      h += LineHeight(raw[0] == '#' ? headFont_ : bodyFont_);
    return h;
  }

  std::vector<Star> stars_;
  QFont titleFont_, headFont_, bodyFont_;
  QPixmap emblem_;
  int twinkle_ = 0;
  int offset_ = 0;
  bool shown_ = false;
};

FrmAbout::FrmAbout(QWidget* parent, Hooks hooks)
    : ui::ModalWindow(parent, kWidthTwips, kHeightTwips), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowTitle(QStringLiteral("跋语自侃"));
  view_ = new CreditsView(this);
  // The view fills the window. The close button is created after it, so it sits on top.
  view_->setGeometry(rect());

  auto* close = new QPushButton(QStringLiteral("关 闭"), this);
  close->setObjectName(QStringLiteral("Command1"));
  close->setFont(ui::DesignFont(ui::SongTi(), 10.5));
  close->setGeometry(width() / 2 - 45, height() - 38, 90, 28);
  close->setStyleSheet(QStringLiteral(
      "QPushButton { color: #f4dc8c; background: rgba(46, 15, 71, 200); border: 1px solid #d9b04a;"
      " border-radius: 4px; }"
      "QPushButton:hover { background: rgba(91, 35, 128, 220); }"));
  close->setDefault(true);
  // accept ends in done, so the button stops the timers and sound like any other way of closing.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // Started with its animation running.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kTwinkleMs);
  // The view is the connection's context, so the connection ends if the view is destroyed.
  connect(timer1_, &QTimer::timeout, view_, [this] { view_->Twinkle(); });
  timer1_->start();
  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(kRollMs);
  connect(timer2_, &QTimer::timeout, view_, [this] { view_->Roll(); });
  timer2_->start();
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::changeEvent(QEvent* event) {
  // Activate: one of the three pieces, looped.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !stopped_) {
    // bounded's upper bound is exclusive, so the system source gives 1 to 300, matching the hook's
    // range.
    const int r = hooks_.random ? hooks_.random() : int(QRandomGenerator::global()->bounded(1, 301));
    if (hooks_.sound.playLooped) hooks_.sound.playLooped(AboutRecordingFor(r));
  }
  ui::ModalWindow::changeEvent(event);
}

void FrmAbout::done(int result) {
  // Closing (close box, Esc or 关 闭): the music stops with the window.
  if (!stopped_) {
    stopped_ = true;
    timer1_->stop();
    timer2_->stop();
    // The stopped_ flag makes this run once even if done is reached again.
    if (hooks_.sound.stop) hooks_.sound.stop();
  }
  ui::ModalWindow::done(result);
}

}  // namespace ziwei::app
