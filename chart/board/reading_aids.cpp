// What the chart adds on request: the selected palace's frame, the flying
// transformations of a palace as arrows through the centre, the 自化 marks
// and the 小限 ages of every palace.
#include <algorithm>
#include <cmath>

#include "chart/board/chart_board.h"

namespace ziwei::board {
namespace {

constexpr double kSelfMarkOffset = 93;  // the row of the year's markers

bool ValidPalace(int p) { return p >= 1 && p <= 12; }
bool IsCorner(int p) { return p == 3 || p == 6 || p == 9 || p == 12; }

// Palace p's anchor brought onto the centre's edge: where its arrows start
// and, for the first of them, end.
Point CentreAnchor(const ChartBoard& c, int p) {
  const Point a = c.Anchor(p);
  return {std::clamp(a.x, kCentreLeft, kCentreRight), std::clamp(a.y, kCentreTop, kCentreBottom)};
}

// The stretch of the centre's edge that palace p's box shares with the
// centre (a corner box only touches it at its anchor).
struct Door {
  Point from, to;
};
Door DoorOf(const ChartBoard& c, int p) {
  const Box& b = c.BoxOf(p);
  switch (p) {
    case 1: case 2: return {{std::max(b.left, kCentreLeft), kCentreBottom}, {std::min(b.right(), kCentreRight), kCentreBottom}};
    case 7: case 8: return {{std::max(b.left, kCentreLeft), kCentreTop}, {std::min(b.right(), kCentreRight), kCentreTop}};
    case 4: case 5: return {{kCentreLeft, std::max(b.top, kCentreTop)}, {kCentreLeft, std::min(b.bottom(), kCentreBottom)}};
    case 10: case 11: return {{kCentreRight, std::max(b.top, kCentreTop)}, {kCentreRight, std::min(b.bottom(), kCentreBottom)}};
    default: {
      const Point at = CentreAnchor(c, p);
      return {at, at};
    }
  }
}

// Where the j-th arrow into palace p ends: its anchor, then points 16
// pixels apart along its door (for 丑 towards its outer end, away from the
// centre panel's last line); into a corner, points 18 pixels apart inside
// the centre towards the middle of the chart.
Point ArrowEnd(const ChartBoard& c, int p, int j) {
  const Door d = DoorOf(c, p);
  const Point a = CentreAnchor(c, p);
  if (IsCorner(p)) {
    const double mx = (kCentreLeft + kCentreRight) / 2 - a.x, my = (kCentreTop + kCentreBottom) / 2 - a.y;
    const double len = std::hypot(mx, my);
    return {a.x + mx / len * 18 * j, a.y + my / len * 18 * j};
  }
  // 子 and 丑 spread outwards, the others to both sides.
  static constexpr std::array<double, 4> kBoth = {0, 16, -16, 32};
  const double outwards = 16.0 * (j % 4) * (p == 2 ? -1 : 1);
  const double off = p == 1 || p == 2 ? outwards : kBoth[static_cast<std::size_t>(j % 4)];
  const bool horizontal = d.from.y == d.to.y;
  if (horizontal) return {std::clamp(a.x + off, d.from.x + 6, d.to.x - 6), a.y};
  return {a.x, std::clamp(a.y + off, d.from.y + 6, d.to.y - 6)};
}

// A quadratic curve from s to e bowed `depth` pixels into the centre,
// as a polyline.
std::vector<Point> Bowed(Point s, Point e, double depth) {
  const Point mid{(s.x + e.x) / 2, (s.y + e.y) / 2};
  const double cx = (kCentreLeft + kCentreRight) / 2, cy = (kCentreTop + kCentreBottom) / 2;
  // The normal of the chord that points to the middle of the chart.
  double nx = -(e.y - s.y), ny = e.x - s.x;
  const double len = std::hypot(nx, ny);
  if (len > 0) nx /= len, ny /= len;
  if (nx * (cx - mid.x) + ny * (cy - mid.y) < 0) nx = -nx, ny = -ny;
  const Point ctl{mid.x + nx * 2 * depth, mid.y + ny * 2 * depth};
  std::vector<Point> path;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps, u = 1 - t;
    path.push_back({u * u * s.x + 2 * u * t * ctl.x + t * t * e.x, u * u * s.y + 2 * u * t * ctl.y + t * t * e.y});
  }
  return path;
}

// A palace's 小限 ages as their first alone, small: "5…" (the others follow
// every twelve years).
void CompactAges(Item& it, const std::string& first, const TextMeasurer& measurer) {
  it.font.points = 6;
  it.text = first + "…";
  it.width = measurer.Advance(it.font, it.text) + 1;
  it.height = EmPixels(6);
}

}  // namespace

Rgb TransformationColour(int k) {
  switch (k) {
    case 1: return RGB(0, 128, 0);
    case 2: return RGB(128, 128, 0);
    case 3: return RGB(0, 0, 192);
    default: return RGB(192, 0, 0);
  }
}

// ---- The selected palace ------------------------------------------------------------

void ChartBoard::HighlightPalace(int p) {
  highlighted_ = ValidPalace(p) ? p : 0;
  if (board.frames.empty()) return;
  Frame& f = board.frames[0];
  f.visible = highlighted_ != 0;
  if (!f.visible) return;
  const Box& b = BoxOf(highlighted_);
  f.left = b.left, f.top = b.top, f.width = b.width, f.height = b.height;
  // Dark red on a light background, yellow on a dark one.
  const Rgb bg = board.background;
  const double light = 0.299 * bg.r + 0.587 * bg.g + 0.114 * bg.b;
  f.colour = light >= 128 ? RGB(200, 0, 0) : RGB(255, 230, 0);
}

// ---- Flying arrows --------------------------------------------------------------------

void ChartBoard::HideFlyingArrows() {
  for (Arrow& a : board.arrows) a.visible = false;
}

void ChartBoard::DrawFlyingArrows(const std::array<FlyingTransformation, 4>& fly, std::optional<Rgb> layerColour) {
  HideFlyingArrows();
  std::array<int, 13> into{};
  for (std::size_t k = 0; k < fly.size() && k < board.arrows.size(); ++k) {
    const FlyingTransformation& f = fly[k];
    if (f.kind == Transformation::None || f.Self() || !ValidPalace(f.from) || !ValidPalace(f.to)) continue;
    Arrow& a = board.arrows[k];
    const Point s = CentreAnchor(*this, f.from);
    const Point e = ArrowEnd(*this, f.to, into[static_cast<std::size_t>(f.to)]++);
    // Both ends on one edge of the centre: the straight line would run along
    // the boxes' border, so the arrow bows into the centre.
    const bool oneEdge = (std::abs(s.x - e.x) < 0.5 && (s.x == kCentreLeft || s.x == kCentreRight)) ||
                         (std::abs(s.y - e.y) < 0.5 && (s.y == kCentreTop || s.y == kCentreBottom));
    // Longer chords bow deeper, so arrows from one corner to a row of
    // palaces on its edge stand apart.
    a.path = oneEdge ? Bowed(s, e, 18 + 0.12 * std::hypot(e.x - s.x, e.y - s.y)) : std::vector<Point>{s, e};
    a.colour = layerColour.value_or(TransformationColour(static_cast<int>(f.kind)));
    a.head = layerColour ? std::optional<Rgb>(TransformationColour(static_cast<int>(f.kind))) : std::nullopt;
    a.visible = true;
  }
}

// ---- 自化 marks ------------------------------------------------------------------------

void ChartBoard::MarkSelfTransformations(const std::vector<FlyingTransformation>& self,
                                         const std::vector<FlyingTransformation>& inward) {
  std::size_t used = 0;
  // The 离心 mark of each star label, for an inward one under the same star.
  std::array<ItemId, 64> outwardOf{};
  outwardOf.fill(kNoItem);
  auto mark = [&](const FlyingTransformation& f, std::string_view arrow, double offset, std::string_view what) {
    const int label = LabelOf(f.star);
    if (label == 0 || used + 1 >= 自化.size()) return kNoItem;
    const ItemId m = 自化[++used];
    const int k = static_cast<int>(f.kind);
    PutMarker(m, label, offset);
    Item& it = board.edit(m);
    const std::string hua(TransformationChar(f.kind));
    it.text = hua + std::string(arrow);
    it.back = TransformationColour(k);
    it.tag = std::string(StarName(f.star)) + "化" + hua;
    it.tooltip = std::string(what) + it.tag;
    // The largest face at which 禄↑ fits inside the frame.
    for (double points : {9.0, 8.0, 7.5, 7.0, 6.0}) {
      it.font.points = points;
      if (board.measurer().Advance(it.font, it.text) <= it.width - 2) break;
    }
    return m;
  };
  for (const FlyingTransformation& f : self) {
    const ItemId m = mark(f, "↑", kSelfMarkOffset, "自化：");
    const int label = LabelOf(f.star);
    if (m != kNoItem && label > 0 && label < static_cast<int>(outwardOf.size())) outwardOf[static_cast<std::size_t>(label)] = m;
  }
  for (const FlyingTransformation& f : inward) {
    const int label = LabelOf(f.star);
    const ItemId outward =
        label > 0 && label < static_cast<int>(outwardOf.size()) ? outwardOf[static_cast<std::size_t>(label)] : kNoItem;
    if (outward == kNoItem) {
      mark(f, "↓", kSelfMarkOffset, "向心自化：");
      continue;
    }
    const ItemId m = mark(f, "↓", MarkerOffset(SiHuaLayer::Decade, 0), "向心自化：");
    if (m == kNoItem) continue;
    // A decade marker (of the decade shown or of the selected palace's stem)
    // may stand in that row: then the outward mark tells both.
    const Item& it = board.at(m);
    bool taken = false;
    for (std::size_t k = 1; k < 运四化.size(); ++k) {
      const ItemId d = 运四化[k];
      if (!board.Valid(d) || IsParked(d) || !board.Visible(d)) continue;
      const Item& di = board.at(d);
      taken |= di.left < it.right() && it.left < di.right() && di.top < it.bottom() && it.top < di.bottom();
    }
    if (!taken) continue;
    Park(m);
    --used;
    board.edit(outward).tooltip += "；向心自化：" + std::string(StarName(f.star)) + "化" +
                                   std::string(TransformationChar(f.kind));
  }
  for (std::size_t i = used + 1; i < 自化.size(); ++i) Park(自化[i]);
}

// ---- 来因宫 ------------------------------------------------------------------------------

void ChartBoard::MarkLaiYinPalace(int p) {
  const int was = laiYin_;
  laiYin_ = ValidPalace(p) ? p : 0;
  if (was == laiYin_) return;
  if (ValidPalace(was) && board.Valid(YinShou[static_cast<std::size_t>(was)])) {
    // Back to the palace stems' own colours.
    Item& it = board.edit(YinShou[static_cast<std::size_t>(was)]);
    it.fore = kBlack;
    it.back = kWhite;
    it.opaque = false;
    it.tooltip.clear();
  }
  if (laiYin_ && board.Valid(YinShou[static_cast<std::size_t>(laiYin_)])) {
    Item& it = board.edit(YinShou[static_cast<std::size_t>(laiYin_)]);
    it.fore = kWhite;
    it.back = RGB(160, 0, 0);
    it.opaque = true;
    it.tooltip = "来因宫";
  }
}

// ---- 小限 ages --------------------------------------------------------------------------

void ChartBoard::HideMinorLimitAges() {
  ages_.fill({});
  for (int p = 1; p <= 12; ++p) {
    board.SetVisible(小限岁[static_cast<std::size_t>(p)], false);
    if (board.Valid(MingGong[static_cast<std::size_t>(p)])) board.edit(MingGong[static_cast<std::size_t>(p)]).tooltip.clear();
  }
}

void ChartBoard::ShowMinorLimitAges(const std::array<std::vector<int>, 13>& ages) {
  const auto& shown = boxes_.Boxes(board);
  for (int p = 1; p <= 12; ++p) {
    const ItemId id = 小限岁[static_cast<std::size_t>(p)];
    const auto& list = ages[static_cast<std::size_t>(p)];
    if (!board.Valid(id) || list.empty()) {
      board.SetVisible(id, false);
      ages_[static_cast<std::size_t>(p)] = {};
      continue;
    }
    const Box& box = BoxOf(p);
    // The room at the top-left: from the box's left edge to the first star
    // column's glyphs or brightness marks, above the rows of the markers.
    const double left = box.left + 3, top = box.top + 3, bottom = box.top + 56;
    double right = box.right() - 3;
    for (const ShownBox& b : shown) {
      if (b.item >= static_cast<ItemId>(board.size()) || b.top >= bottom || b.bottom <= top) continue;
      if (b.left < box.left || b.left >= box.right() || b.top < box.top || b.item == id) continue;
      const auto role = static_cast<Role>(board.at(b.item).role);
      if (role == Role::Star || role == Role::Brightness) right = std::min(right, b.left - 2);
    }
    // The largest face and the most ages a line that fit the room; in a
    // crowded box the first age alone, followed by …, as the others follow
    // it every twelve years.
    Item& it = board.edit(id);
    bool fits = false;
    for (double points : {7.5, 6.0}) {
      it.font.points = points;
      const double em = EmPixels(points);
      for (std::size_t perLine : {std::size_t{3}, std::size_t{2}, std::size_t{1}}) {
        std::string text;
        double width = 0;
        for (std::size_t i = 0; i < list.size(); i += perLine) {
          std::string line;
          for (std::size_t j = i; j < std::min(list.size(), i + perLine); ++j) {
            if (j > i) line.append(" ");
            line.append(std::to_string(list[j]));
          }
          width = std::max(width, board.measurer().Advance(it.font, line));
          if (i > 0) text.append("\n");
          text.append(line);
        }
        const double height = em * static_cast<double>((list.size() + perLine - 1) / perLine);
        if (left + width <= right && top + height <= bottom) {
          it.text = text;
          it.width = width + 1;
          it.height = height;
          fits = true;
          break;
        }
      }
      if (fits) break;
    }
    if (!fits) {
      CompactAges(it, std::to_string(list.front()), board.measurer());
      fits = left + it.width <= right;
    }
    board.Move(id, left, top);
    board.SetVisible(id, fits);
    ages_[static_cast<std::size_t>(p)] = AgesLabel{it.text, it.font.points, it.width, it.height, fits,
                                                   it.text.find("…") != std::string::npos};
    // The palace's name tells them all.
    std::string all = "小限";
    for (int age : list) all.append(" ").append(std::to_string(age));
    if (board.Valid(MingGong[static_cast<std::size_t>(p)])) board.edit(MingGong[static_cast<std::size_t>(p)]).tooltip = all;
  }
}

bool ChartBoard::CompactMinorLimitAges(int p) {
  if (!ValidPalace(p)) return false;
  AgesLabel& shown = ages_[static_cast<std::size_t>(p)];
  const ItemId id = 小限岁[static_cast<std::size_t>(p)];
  if (!shown.visible || shown.compact || !board.Visible(id)) return false;
  Item& it = board.edit(id);
  CompactAges(it, it.text.substr(0, it.text.find_first_of(" \n")), board.measurer());
  shown.compact = true;
  return true;
}

void ChartBoard::RestoreMinorLimitAges() {
  for (int p = 1; p <= 12; ++p) {
    AgesLabel& a = ages_[static_cast<std::size_t>(p)];
    const ItemId id = 小限岁[static_cast<std::size_t>(p)];
    if (!a.visible || !a.compact || !board.Valid(id) || a.text.find("…") != std::string::npos) continue;
    Item& it = board.edit(id);
    it.text = a.text;
    it.font.points = a.points;
    it.width = a.width;
    it.height = a.height;
    a.compact = false;
  }
}

}  // namespace ziwei::board
