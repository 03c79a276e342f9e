#include "reference/chart_type_picture.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "ui/fonts.h"
#include "ui/script.h"
#include "engine/chart_state.h"
#include "engine/major_stars.h"

namespace ziwei::reference {
namespace {

// Where each palace stands in the 4 × 4 square (column, row), the way every
// chart is drawn: 巳午未申 along the top, 寅丑子亥 along the bottom, 辰卯 on
// the left and 酉戌 on the right.
struct Cell {
  int column, row;
};
constexpr std::array<Cell, 13> kCells = {{
    {0, 0},                                  // unused
    {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1},  // 子 丑 寅 卯 辰
    {0, 0}, {1, 0}, {2, 0}, {3, 0},          // 巳 午 未 申
    {3, 1}, {3, 2}, {3, 3},                  // 酉 戌 亥
}};

const QColor kBackground(255, 255, 192);      // the chart's own ground
const QColor kZiWeiTint(255, 224, 224);       // the box of 紫微
const QColor kGrid(110, 70, 40);
const QColor kZiWeiSeries(128, 0, 128);       // 紫微 天机 太阳 武曲 天同 廉贞
const QColor kTianFuSeries(0, 0, 160);        // 天府 太阴 贪狼 巨门 天相 天梁 七杀 破军
const QColor kBrightness(192, 0, 0);
const QColor kBranch(64, 64, 64);
const QColor kTitle(192, 0, 0);

bool InZiWeiSeries(Star s) {
  switch (s) {
    case Star::ZiWei: case Star::TianJi: case Star::TaiYang:
    case Star::WuQu: case Star::TianTong: case Star::LianZhen:
      return true;
    default:
      return false;
  }
}

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QFont PixelFont(const QString& family, int pixels, bool bold = false) {
  QFont f = ui::DesignFont(family, pixels * 0.75, bold);
  f.setPixelSize(pixels);
  return f;
}

// Sizes in pixels of the texts of a box.
constexpr int kStarPixels = 16;
constexpr int kBrightnessPixels = 12;
constexpr int kBranchPixels = 14;
constexpr int kInset = 5;

void LayOutChart(ChartTypeDrawing& d, int chart, Palace ziWei, const QRect& area) {
  ChartState state;
  PlaceMajorStars(state, ziWei);
  const Palace tianFu = TianFuPalace(ziWei);

  const int bw = area.width() / 4;
  const int bh = area.height() / 4;
  const QFont starFont = PixelFont(ui::HeiTi(), kStarPixels);
  const QFont brightFont = PixelFont(ui::SongTi(), kBrightnessPixels);
  const QFont branchFont = PixelFont(ui::SongTi(), kBranchPixels, true);

  for (Palace p = 1; p <= 12; ++p) {
    const QRectF box(area.left() + kCells[p].column * bw, area.top() + kCells[p].row * bh, bw, bh);
    d.boxes.push_back(PictureBox{chart, p, box, p == ziWei});

    // The stars stand in columns from the left, in the engine's order.
    double x = box.left() + kInset;
    for (Star s : state.placed.majorStars[p]) {
      PictureText name;
      name.kind = PictureTextKind::Star;
      name.chart = chart;
      name.palace = p;
      name.star = s;
      name.text = Q(StarName(s));
      name.rect = QRectF(x, box.top() + kInset, kStarPixels, 2 * kStarPixels);
      name.font = starFont;
      name.colour = InZiWeiSeries(s) ? kZiWeiSeries : kTianFuSeries;
      name.vertical = true;
      d.texts.push_back(name);

      PictureText grade;
      grade.kind = PictureTextKind::Brightness;
      grade.chart = chart;
      grade.palace = p;
      grade.star = s;
      grade.text = Q(BrightnessName(BrightnessOf(s, p)));
      grade.rect = QRectF(x, name.rect.bottom() + 2, kStarPixels, kBrightnessPixels + 2);
      grade.font = brightFont;
      grade.colour = kBrightness;
      d.texts.push_back(grade);
      x += kStarPixels + 6;
    }

    PictureText branch;
    branch.kind = PictureTextKind::Branch;
    branch.chart = chart;
    branch.palace = p;
    branch.text = Q(PalaceBranchText(p));
    branch.rect = QRectF(box.right() - kInset - kBranchPixels, box.bottom() - kInset - kBranchPixels - 1,
                         kBranchPixels + 2, kBranchPixels + 2);
    branch.font = branchFont;
    branch.colour = kBranch;
    d.texts.push_back(branch);
  }

  // The centre: which chart this is, and the colours of the two series.
  const QRectF centre(area.left() + bw, area.top() + bh, 2 * bw, 2 * bh);
  struct Line {
    PictureTextKind kind;
    QString text;
    QFont font;
    QColor colour;
    int height;
  };
  const Line lines[] = {
      {PictureTextKind::Title, QStringLiteral("紫微在") + Q(PalaceBranchText(ziWei)),
       PixelFont(ui::HeiTi(), 20, true), kTitle, 26},
      {PictureTextKind::Subtitle, QStringLiteral("天府在") + Q(PalaceBranchText(tianFu)),
       PixelFont(ui::SongTi(), 14), kBranch, 26},
      {PictureTextKind::Legend, QStringLiteral("紫微星系"), PixelFont(ui::SongTi(), 12), kZiWeiSeries, 16},
      {PictureTextKind::Legend, QStringLiteral("天府星系"), PixelFont(ui::SongTi(), 12), kTianFuSeries, 16},
  };
  int total = 0;
  for (const Line& l : lines) total += l.height;
  double y = centre.top() + (centre.height() - total) / 2;
  for (const Line& l : lines) {
    PictureText t;
    t.kind = l.kind;
    t.chart = chart;
    t.text = l.text;
    t.rect = QRectF(centre.left(), y, centre.width(), l.height);
    t.font = l.font;
    t.colour = l.colour;
    d.texts.push_back(t);
    y += l.height;
  }
}

}  // namespace

std::array<Palace, 2> ZiWeiPalacesOfPair(std::size_t pairIndex) {
  const Palace first = static_cast<Palace>(pairIndex % 6) + 1;
  return {first, first + 6};
}

ChartTypeDrawing LayOutChartTypePicture(std::size_t pairIndex, QSize size) {
  ChartTypeDrawing d;
  d.size = size;
  d.ziWeiPalace = ZiWeiPalacesOfPair(pairIndex);
  d.background = kBackground;

  // Two squares one above the other, as large as the width and height allow.
  constexpr int kMargin = 3;
  constexpr int kGap = 12;
  const int width = std::max(8, size.width() - 2 * kMargin);
  const int height = std::max(8, (size.height() - 2 * kMargin - kGap) / 2);
  const int bw = width / 4;
  const int bh = height / 4;
  const int left = (size.width() - 4 * bw) / 2;
  const int top = (size.height() - 8 * bh - kGap) / 2;
  for (int chart = 0; chart < 2; ++chart) {
    const QRect area(left, top + chart * (4 * bh + kGap), 4 * bw, 4 * bh);
    LayOutChart(d, chart, d.ziWeiPalace[static_cast<std::size_t>(chart)], area);
  }
  return d;
}

QImage PaintChartTypePicture(const ChartTypeDrawing& d) {
  QImage image(d.size, QImage::Format_RGB32);
  image.fill(d.background);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  for (const PictureBox& b : d.boxes) {
    const QRect r = b.rect.toRect();
    if (b.holdsZiWei) p.fillRect(r, kZiWeiTint);
    p.setPen(QPen(kGrid, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  // A firmer outer frame round each square.
  for (int chart = 0; chart < 2; ++chart) {
    QRect outer;
    for (const PictureBox& b : d.boxes)
      if (b.chart == chart) outer = outer.united(b.rect.toRect());
    p.setPen(QPen(kGrid, 2));
    p.drawRect(outer.adjusted(0, 0, 1, 1));
  }

  for (const PictureText& t : d.texts) {
    p.setFont(ui::ScriptFont(t.font));
    p.setPen(t.colour);
    // Star and palace names in the script the windows show.
    const QString text = ui::Shown(t.text);
    if (!t.vertical) {
      p.drawText(t.rect, Qt::AlignCenter, text);
      continue;
    }
    const double step = text.isEmpty() ? 0 : t.rect.height() / text.size();
    for (int i = 0; i < text.size(); ++i)
      p.drawText(QRectF(t.rect.left(), t.rect.top() + i * step, t.rect.width(), step), Qt::AlignCenter,
                 text.mid(i, 1));
  }
  return image;
}

QPixmap ChartTypePicture(std::size_t pairIndex, QSize size) {
  return QPixmap::fromImage(PaintChartTypePicture(LayOutChartTypePicture(pairIndex, size)));
}

}  // namespace ziwei::reference
