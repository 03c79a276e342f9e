// What a board shows, as boxes, and the pairs of them that overlap: the
// model-level check that no label of a chart covers another.
//
// Every visible item inside the canvas that shows something gives one box
// (and so does the head of every visible arrow, and each side of a visible
// frame, as framed boxes):
//   - a framed or filled label (the 四化 markers, the moving stars, a
//     malefic star's filled column, ★小限★) its whole rectangle, because
//     its frame or fill covers whatever lies under it;
//   - any other label the box of its glyph lines as LayoutText lays them
//     out (advance wide, one em high each), cut to the label when it is not
//     auto-sized, since the painter clips it there.
// Two boxes overlap when they share more than one pixel in both directions:
// a single shared row or column is a common frame line, as neighbouring
// palace boxes share theirs (the 大运 and 流年 marker rows, 74 and 93 under
// a star, meet on such a line). Framed labels of one row that overlap by no
// more than 3.36 pixels are joined, not overlapping: the 四化 markers of
// one layer are 20 pixels wide under star columns 16.64 apart, so the
// markers of neighbouring stars stand shoulder to shoulder as one strip,
// each character whole.
//
// Pure logic, fast enough to run over every board of a large sample.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/board/board.h"

namespace ziwei::board {

// A box's slot: the item's id for an item; for the head of arrow k,
// board.size() + k; for side s (0..3) of frame f, board.size() +
// board.arrows.size() + 4 f + s.
struct ShownBox {
  ItemId item = kNoItem;  // the slot
  double left = 0, top = 0, right = 0, bottom = 0;
  bool framed = false;  // a framed or filled label: the box is its rectangle
};

// One line a pair of boxes may share without overlapping.
inline constexpr double kSharedLine = 1.0;
// How far framed labels of one row may overlap as a joined strip: a
// marker's width less the star columns' step (20 − 16 × 1.04).
inline constexpr double kJoinedStrip = 20 - 16 * 1.04;

// The boxes of every item the board shows, in paint order.
std::vector<ShownBox> ShownBoxes(const Board& board);

bool BoxesOverlap(const ShownBox& a, const ShownBox& b);

struct Overlap {
  ItemId lower = kNoItem, upper = kNoItem;  // in paint order: upper is drawn over lower
};

// Every overlapping pair of shown boxes.
std::vector<Overlap> FindOverlaps(const Board& board);

// Counts many boards quickly: it keeps each item's glyph box, relative to
// the item, until the item's text, font or size changes, and it files the
// boxes in a grid of cells, so that the next board of the same items costs
// only the pairs of the boxes that changed.
class OverlapCounter {
 public:
  // The number of overlapping pairs on the board; when `found` is given, the
  // pairs are appended to it.
  std::size_t Count(const Board& board, std::vector<Overlap>* found = nullptr);
  // The boxes of every item the board shows, in paint order (valid until the next call).
  const std::vector<ShownBox>& Boxes(const Board& board);

 private:
  struct Glyphs {
    std::string text;
    FontSpec font;
    double width = -1, height = -1;
    bool autoSize = false, border = false;
    Align align = Align::Left;
    bool shows = false;
    double left = 0, top = 0, right = 0, bottom = 0;  // from the item's top-left
  };
  static constexpr int kCell = 64;  // pixels
  int CellOf(double v, int limit) const;
  void File(const ShownBox& b, bool add);
  bool HomeCell(const ShownBox& a, const ShownBox& b, int x, int y) const;
  std::size_t PairsWith(const ShownBox& a, const std::vector<char>& changed) const;
  void Rebuild(const Board& board);
  // Every overlapping pair of the filed boxes, appended to `found` when given.
  std::size_t AllPairs(std::vector<Overlap>* found) const;

  const TextMeasurer* measurer_ = nullptr;
  std::vector<Glyphs> glyphs_;
  std::vector<ShownBox> boxes_;
  // The boxes of the last board by item (item kNoItem when not shown), the
  // grid they are filed in and their number of overlapping pairs.
  std::vector<ShownBox> filed_, fresh_;
  std::vector<char> changed_;
  std::vector<std::size_t> moved_;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<ItemId>> cells_;
  std::size_t total_ = 0;
};

// "LB(12) 天刑" for an item's slot, "飞化禄" for an arrow's head, "Frame(1)" for a frame's side.
std::string DescribeSlot(const Board& board, ItemId slot);
// The family name of a slot: the item's name, "Arrow", "Frame".
std::string SlotFamily(const Board& board, ItemId slot);
// "LB(12) 天刑 × 流四化(2) 权" for messages.
std::string DescribeOverlap(const Board& board, const Overlap& o);

// The points of the board's visible arrows that lie outside the rectangle
// (each arrow must run through it from box edge to box edge, its two ends on
// the rectangle's edge); `found`, when given, gets the arrows' names.
std::size_t ArrowPointsOutside(const Board& board, double left, double top, double right, double bottom,
                               std::vector<std::string>* found = nullptr);

}  // namespace ziwei::board
