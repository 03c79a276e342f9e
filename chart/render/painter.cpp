#include "chart/render/painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "ui/fonts.h"
#include "ui/script.h"

namespace ziwei::render {
namespace {

struct FontEntry {
  QFont font;
  QFontMetricsF metrics;
  double baseline = 0;  // from the top of a line one em high
};

QString KeyOf(const board::FontSpec& s, core::Script script) {
  return QString::fromStdString(s.family) + QLatin1Char('|') + QString::number(s.points) + QLatin1Char('|') +
         QLatin1Char(s.bold ? 'b' : 'n') + QString::number(static_cast<int>(script));
}

// Fonts are looked up often (every label, every paint); keep one entry per font description.
// A Traditional script draws with the Traditional forms of the same faces.
const FontEntry& EntryFor(const board::FontSpec& design, core::Script script = core::Script::Simplified) {
  // Kept for the whole run and never destroyed: its fonts must not outlive
  // the application object at exit, and a table that stays reachable is no
  // leak to the leak checker.
  static auto& cache = *new QHash<QString, FontEntry*>;
  const QString key = KeyOf(design, script);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return **it;
  ui::InstallFontSubstitutions();
  QFont requested(QString::fromStdString(design.family));
  if (core::IsTraditional(script)) requested.setFamilies(ui::ScriptFamilies(requested.family(), script));
  requested.setPixelSize(board::EmPixels(design.points));
  requested.setBold(design.bold);
  // Name the face actually used, so an SVG names a font its reader can find.
  QFont font(QFontInfo(requested).family());
  // A Latin face of the design (Arial) has no Chinese: its Chinese text
  // takes the Traditional form of the 黑体 face, never the system's
  // mainland-shaped default.
  if (core::IsTraditional(script)) {
    QStringList families{font.family()};
    for (const QString& face : ui::ScriptFamilies(ui::HeiTi(), script).mid(1))
      if (!families.contains(face)) families << face;
    font.setFamilies(families);
  }
  font.setPixelSize(board::EmPixels(design.points));
  font.setBold(design.bold);
  QFontMetricsF m(font);
  const double em = board::EmPixels(design.points);
  auto* e = new FontEntry{font, m, (em + m.ascent() - m.descent()) / 2};
  cache.insert(key, e);
  return *e;
}

}  // namespace

QColor ToQColor(board::Rgb c) { return QColor(c.r, c.g, c.b); }

QFont DesignQFont(const board::FontSpec& design) { return EntryFor(design).font; }

double QtTextMeasurer::Advance(const board::FontSpec& font, std::string_view text) const {
  return EntryFor(font).metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

const board::TextMeasurer& QtMeasurer() {
  static const QtTextMeasurer m;
  return m;
}

void PaintBoard(QPainter& p, const board::Board& b) {
  p.save();
  const QRect canvas(0, 0, b.width(), b.height());
  p.setClipRect(canvas, Qt::IntersectClip);
  p.fillRect(canvas, ToQColor(b.background));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // The palace boxes: one-pixel black frames; a box of width 193 covers
  // pixels left .. left + 192, the last shared with its neighbour.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 0));
  for (const board::Box& box : b.boxes) {
    p.drawRect(QRect(qRound(box.left), qRound(box.top), qRound(box.width) - 1, qRound(box.height) - 1));
  }

  for (const board::Frame& f : b.frames) {
    if (!f.visible) continue;
    QPen pen(ToQColor(f.colour), f.pen);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Centred on the box's border line (its first and last pixels).
    p.drawRect(QRectF(f.left + 0.5, f.top + 0.5, f.width - 1, f.height - 1));
  }

  for (const board::Line& l : b.lines) {
    if (!l.visible) continue;
    QPen pen(ToQColor(l.colour), 0, Qt::CustomDashLine);
    pen.setDashPattern({1.0, 2.0});
    p.setPen(pen);
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  }

  // Smooth arrows; a board without them paints (and exports) as before.
  const bool arrows = std::any_of(b.arrows.begin(), b.arrows.end(),
                                  [](const board::Arrow& a) { return a.visible && a.path.size() >= 2; });
  if (arrows) p.setRenderHint(QPainter::Antialiasing, true);
  for (const board::Arrow& a : b.arrows) {
    if (!a.visible || a.path.size() < 2) continue;
    const QColor colour = ToQColor(a.colour);
    const std::vector<board::Point> head = board::ArrowHead(a);
    // The line ends where the head begins, so its end does not blunt the tip.
    QPolygonF line;
    for (const board::Point& q : a.path) line << QPointF(q.x, q.y);
    if (head.size() == 3) line.back() = QPointF((head[1].x + head[2].x) / 2, (head[1].y + head[2].y) / 2);
    QPen pen(colour, a.pen);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    if (head.size() == 3) {
      p.setPen(Qt::NoPen);
      p.setBrush(a.head ? ToQColor(*a.head) : colour);
      p.drawPolygon(QPolygonF({QPointF(head[0].x, head[0].y), QPointF(head[1].x, head[1].y),
                               QPointF(head[2].x, head[2].y)}));
    }
  }
  if (arrows) p.setRenderHint(QPainter::Antialiasing, false);

  const board::TextMeasurer& measurer = b.measurer();
  for (const board::Item& it : b.items()) {
    if (!b.OnCanvas(it)) continue;
    const QRect r(qRound(it.left), qRound(it.top), qRound(it.width), qRound(it.height));
    if (r.isEmpty()) continue;
    if (it.opaque) p.fillRect(r, ToQColor(it.back));
    if (it.border) {
      p.setPen(QPen(Qt::black, 0));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (it.text.empty()) continue;
    const FontEntry& f = EntryFor(it.font, b.script());
    p.save();
    // A label shows only what fits inside it; auto-sized labels get a little
    // room for glyphs that overhang their advance.
    p.setClipRect(it.autoSize ? r.adjusted(-2, -2, 2, 2) : r, Qt::IntersectClip);
    p.setFont(f.font);
    p.setPen(ToQColor(it.fore));
    for (const board::TextRun& run : board::LayoutText(it, b.ShownText(it), measurer)) {
      const QPointF at(r.left() + run.x, r.top() + run.y + f.baseline);
      p.drawText(at, QString::fromStdString(run.text));
    }
    p.restore();
  }
  p.restore();
}

QImage RenderBoard(const board::Board& b) {
  QImage image(b.width(), b.height(), QImage::Format_RGB32);
  image.fill(ToQColor(b.background));
  QPainter p(&image);
  PaintBoard(p, b);
  p.end();
  return image;
}

}  // namespace ziwei::render
