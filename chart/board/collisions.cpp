#include "chart/board/collisions.h"

#include <algorithm>
#include <cmath>

namespace ziwei::board {
namespace {

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// The glyph box of a text label: the union of its non-blank lines, each
// without its leading and trailing blanks, cut to the label when it is not
// auto-sized. False when nothing shows.
bool GlyphBox(const Item& it, const TextMeasurer& m, ShownBox& box) {
  const double lineHeight = m.LineHeight(it.font);
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;
  for (const TextRun& run : LayoutText(it, m)) {
    if (IsBlank(run.text)) continue;
    double x = run.x, w = run.width;
    const std::size_t first = run.text.find_first_not_of(' ');
    const std::size_t last = run.text.find_last_not_of(' ');
    if (first > 0 || last + 1 < run.text.size()) {
      x += m.Advance(it.font, std::string_view(run.text).substr(0, first));
      w = m.Advance(it.font, std::string_view(run.text).substr(first, last + 1 - first));
    }
    const double rl = it.left + x, rt = it.top + run.y, rr = rl + w, rb = rt + lineHeight;
    if (!any) {
      l = rl, t = rt, r = rr, b = rb;
      any = true;
    } else {
      l = std::min(l, rl), t = std::min(t, rt), r = std::max(r, rr), b = std::max(b, rb);
    }
  }
  if (!any) return false;
  if (!it.autoSize) {
    l = std::max(l, it.left), t = std::max(t, it.top), r = std::min(r, it.right()), b = std::min(b, it.bottom());
    if (r <= l || b <= t) return false;
  }
  box.left = l, box.top = t, box.right = r, box.bottom = b;
  return true;
}

}  // namespace

bool BoxesOverlap(const ShownBox& a, const ShownBox& b) {
  const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
  if (across <= kSharedLine || std::min(a.bottom, b.bottom) - std::max(a.top, b.top) <= kSharedLine) return false;
  const bool oneRow = a.framed && b.framed && std::abs(a.top - b.top) < 1e-6 && std::abs(a.bottom - b.bottom) < 1e-6;
  return !(oneRow && across <= kJoinedStrip + 1e-6);
}

std::vector<ShownBox> ShownBoxes(const Board& board) {
  OverlapCounter counter;
  return counter.Boxes(board);
}

std::size_t SlotCount(const Board& board) {
  return board.items().size() + board.arrows.size() + 4 * board.frames.size();
}

const std::vector<ShownBox>& OverlapCounter::Boxes(const Board& board) {
  const auto& items = board.items();
  if (measurer_ != &board.measurer() || glyphs_.size() != items.size()) {
    measurer_ = &board.measurer();
    glyphs_.assign(items.size(), Glyphs{});
  }
  boxes_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (!board.OnCanvas(it)) continue;
    ShownBox box;
    box.item = static_cast<ItemId>(i);
    if (it.opaque || it.border) {
      if (it.width <= 0 || it.height <= 0) continue;
      box.left = it.left, box.top = it.top, box.right = it.right(), box.bottom = it.bottom();
      box.framed = true;
      boxes_.push_back(box);
      continue;
    }
    if (it.text.empty()) continue;
    Glyphs& g = glyphs_[i];
    if (g.text != it.text || g.font != it.font || g.width != it.width || g.height != it.height ||
        g.autoSize != it.autoSize || g.border != it.border || g.align != it.align) {
      g.text = it.text, g.font = it.font, g.width = it.width, g.height = it.height;
      g.autoSize = it.autoSize, g.border = it.border, g.align = it.align;
      Item at0 = it;
      at0.left = 0, at0.top = 0;
      ShownBox rel;
      g.shows = GlyphBox(at0, board.measurer(), rel);
      g.left = rel.left, g.top = rel.top, g.right = rel.right, g.bottom = rel.bottom;
    }
    if (!g.shows) continue;
    box.left = it.left + g.left, box.top = it.top + g.top, box.right = it.left + g.right, box.bottom = it.top + g.bottom;
    boxes_.push_back(box);
  }
  auto slot = static_cast<ItemId>(items.size());
  for (const Arrow& a : board.arrows) {
    const std::vector<Point> head = a.visible ? ArrowHead(a) : std::vector<Point>{};
    if (head.size() == 3) {
      ShownBox box{slot, head[0].x, head[0].y, head[0].x, head[0].y, true};
      for (const Point& q : head) {
        box.left = std::min(box.left, q.x), box.top = std::min(box.top, q.y);
        box.right = std::max(box.right, q.x), box.bottom = std::max(box.bottom, q.y);
      }
      boxes_.push_back(box);
    }
    ++slot;
  }
  for (const Frame& f : board.frames) {
    if (f.visible) {
      const double h = f.pen / 2;
      const double l = f.left - h + 0.5, t = f.top - h + 0.5, r = f.left + f.width - 0.5 + h,
                   b = f.top + f.height - 0.5 + h;
      boxes_.push_back(ShownBox{slot, l, t, r, t + f.pen, true});
      boxes_.push_back(ShownBox{slot + 1, l, b - f.pen, r, b, true});
      boxes_.push_back(ShownBox{slot + 2, l, t + f.pen, l + f.pen, b - f.pen, true});
      boxes_.push_back(ShownBox{slot + 3, r - f.pen, t + f.pen, r, b - f.pen, true});
    }
    slot += 4;
  }
  return boxes_;
}

// The grid: cells of kCell pixels over the canvas. Each box is filed in
// every cell it touches; a pair is tested in the cell holding the top-left
// corner of the two boxes' common part only, so it is counted once.
int OverlapCounter::CellOf(double v, int limit) const {
  return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, limit - 1);
}

void OverlapCounter::File(const ShownBox& b, bool add) {
  for (int y = CellOf(b.top, rows_); y <= CellOf(b.bottom, rows_); ++y) {
    for (int x = CellOf(b.left, columns_); x <= CellOf(b.right, columns_); ++x) {
      auto& cell = cells_[static_cast<std::size_t>(y * columns_ + x)];
      if (add) {
        cell.push_back(b.item);
      } else {
        cell.erase(std::find(cell.begin(), cell.end(), b.item));
      }
    }
  }
}

bool OverlapCounter::HomeCell(const ShownBox& a, const ShownBox& b, int x, int y) const {
  return CellOf(std::max(a.left, b.left), columns_) == x && CellOf(std::max(a.top, b.top), rows_) == y;
}

std::size_t OverlapCounter::PairsWith(const ShownBox& a, const std::vector<char>& changed) const {
  std::size_t n = 0;
  const auto ua = static_cast<std::size_t>(a.item);
  for (int y = CellOf(a.top, rows_); y <= CellOf(a.bottom, rows_); ++y) {
    for (int x = CellOf(a.left, columns_); x <= CellOf(a.right, columns_); ++x) {
      for (ItemId o : cells_[static_cast<std::size_t>(y * columns_ + x)]) {
        const auto uo = static_cast<std::size_t>(o);
        // A pair of two changed boxes is counted from the lower id only.
        if (o == a.item || (changed[uo] && uo < ua)) continue;
        const ShownBox& b = filed_[uo];
        if (BoxesOverlap(a, b) && HomeCell(a, b, x, y)) ++n;
      }
    }
  }
  return n;
}

void OverlapCounter::Rebuild(const Board& board) {
  columns_ = board.width() / kCell + 1;
  rows_ = board.height() / kCell + 1;
  cells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
  filed_.assign(SlotCount(board), ShownBox{});
  for (const ShownBox& b : boxes_) {
    filed_[static_cast<std::size_t>(b.item)] = b;
    File(b, true);
  }
  total_ = AllPairs(nullptr);
}

std::size_t OverlapCounter::AllPairs(std::vector<Overlap>* found) const {
  std::size_t n = 0;
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < columns_; ++x) {
      const auto& cell = cells_[static_cast<std::size_t>(y * columns_ + x)];
      for (std::size_t i = 0; i < cell.size(); ++i) {
        for (std::size_t j = i + 1; j < cell.size(); ++j) {
          const ShownBox& a = filed_[static_cast<std::size_t>(cell[i])];
          const ShownBox& b = filed_[static_cast<std::size_t>(cell[j])];
          if (!BoxesOverlap(a, b) || !HomeCell(a, b, x, y)) continue;
          ++n;
          if (found) found->push_back(a.item < b.item ? Overlap{a.item, b.item} : Overlap{b.item, a.item});
        }
      }
    }
  }
  return n;
}

std::size_t OverlapCounter::Count(const Board& board, std::vector<Overlap>* found) {
  Boxes(board);
  const std::size_t items = SlotCount(board);
  if (filed_.size() != items || columns_ != board.width() / kCell + 1 || rows_ != board.height() / kCell + 1) {
    Rebuild(board);
  } else {
    // Only what changed since the last board: its pairs on the last board
    // go, its pairs on this one come.
    fresh_.assign(items, ShownBox{});
    for (const ShownBox& b : boxes_) fresh_[static_cast<std::size_t>(b.item)] = b;
    changed_.assign(items, 0);
    moved_.clear();
    for (std::size_t i = 0; i < items; ++i) {
      const ShownBox& o = filed_[i];
      const ShownBox& f = fresh_[i];
      if (o.item == f.item && (o.item == kNoItem || (o.left == f.left && o.top == f.top && o.right == f.right &&
                                                     o.bottom == f.bottom && o.framed == f.framed)))
        continue;
      changed_[i] = 1;
      moved_.push_back(i);
    }
    for (std::size_t i : moved_)
      if (filed_[i].item != kNoItem) total_ -= PairsWith(filed_[i], changed_);
    for (std::size_t i : moved_) {
      if (filed_[i].item != kNoItem) File(filed_[i], false);
      filed_[i] = fresh_[i];
      if (filed_[i].item != kNoItem) File(filed_[i], true);
    }
    for (std::size_t i : moved_)
      if (filed_[i].item != kNoItem) total_ += PairsWith(filed_[i], changed_);
  }
  if (found && total_ > 0) AllPairs(found);
  return total_;
}

std::vector<Overlap> FindOverlaps(const Board& board) {
  std::vector<Overlap> out;
  OverlapCounter().Count(board, &out);
  std::sort(out.begin(), out.end(),
            [](const Overlap& a, const Overlap& b) { return a.lower != b.lower ? a.lower < b.lower : a.upper < b.upper; });
  return out;
}

std::string DescribeSlot(const Board& board, ItemId slot) {
  const auto n = static_cast<ItemId>(board.size());
  const auto arrows = static_cast<ItemId>(board.arrows.size());
  if (slot >= n && slot < n + arrows) return board.arrows[static_cast<std::size_t>(slot - n)].name;
  if (slot >= n + arrows) return "Frame(" + std::to_string((slot - n - arrows) / 4 + 1) + ")";
  if (!board.Valid(slot)) return "?";
  const Item& it = board.at(slot);
  std::string s = it.name;
  if (it.index) s.append("(").append(std::to_string(it.index)).append(")");
  if (!it.text.empty()) s.append(" ").append(it.text);
  return s;
}

std::string SlotFamily(const Board& board, ItemId slot) {
  const auto n = static_cast<ItemId>(board.size());
  if (slot < n) return board.Valid(slot) ? board.at(slot).name : "?";
  return slot < n + static_cast<ItemId>(board.arrows.size()) ? "Arrow" : "Frame";
}

std::string DescribeOverlap(const Board& board, const Overlap& o) {
  return DescribeSlot(board, o.lower) + " × " + DescribeSlot(board, o.upper);
}

std::size_t ArrowPointsOutside(const Board& board, double left, double top, double right, double bottom,
                               std::vector<std::string>* found) {
  constexpr double kSlack = 0.5;
  std::size_t n = 0;
  for (const Arrow& a : board.arrows) {
    if (!a.visible) continue;
    // Every point, the two ends (on the rectangle's edge) among them.
    std::size_t out = 0;
    for (const Point& q : a.path)
      if (q.x < left - kSlack || q.x > right + kSlack || q.y < top - kSlack || q.y > bottom + kSlack) ++out;
    n += out;
    if (out && found) found->push_back(a.name);
  }
  return n;
}

}  // namespace ziwei::board
