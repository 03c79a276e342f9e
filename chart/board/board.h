// The drawing model of a chart canvas: positioned text items (the labels of
// the chart windows), plain rectangles (the twelve palace boxes) and dotted
// lines (三方四正), with the canvas background.
//
// Pure logic: no toolkit. A canvas widget, an off-screen image, an SVG or PDF
// file and a printer page all paint the same Board with the same painter, so
// what is saved is what the window shows.
//
// Units are canvas pixels at 96 dots per inch; positions keep fractions
// (the star columns step by 16 × 1.04) and are rounded only when painted.
// An item's index in the board is its paint order: later items are on top.
//
// Items hold the program's Simplified texts, which clicks and lookups read;
// the board's script says how they are shown (measured, laid out, painted,
// exported): Traditional for Taiwan or Hong Kong through core/script, so every
// label a window or an overlay adds follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/script.h"

namespace ziwei::board {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
constexpr Rgb RGB(int r, int g, int b) {
  return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}
inline constexpr Rgb kBlack = RGB(0, 0, 0);
inline constexpr Rgb kWhite = RGB(255, 255, 255);
inline constexpr Rgb kRed = RGB(255, 0, 0);
inline constexpr Rgb kBlue = RGB(0, 0, 255);

// The colour number of set.ini: red + 256 × green + 65536 × blue.
constexpr Rgb FromColourNumber(std::uint32_t c) {
  return RGB(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A font of the design, by its design name (宋体, 黑体, 仿宋_GB2312, Arial);
// the painter maps the name to an installed face.
struct FontSpec {
  std::string family = "宋体";
  double points = 12;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};
inline const std::string kSongTi = "宋体";
inline const std::string kHeiTi = "黑体";
inline const std::string kFangSong = "仿宋_GB2312";
inline const std::string kArial = "Arial";

// The em size in pixels of a font at 96 dots per inch (12 pt → 16 px).
int EmPixels(double points);

// Text widths for auto-sized labels and for wrapping. The model works with
// any measurer: tests use DesignMeasurer (the metrics of the design's 宋体:
// full-width characters one em wide, the rest half an em), the windows and
// the exports measure with the real fonts.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of `text` (UTF-8) in pixels.
  virtual double Advance(const FontSpec& font, std::string_view text) const = 0;
  // Height of one line: the em size, as the design's fonts have it, so a
  // substitute face keeps the designed rows.
  virtual double LineHeight(const FontSpec& font) const { return EmPixels(font.points); }
};

class DesignMeasurer : public TextMeasurer {
 public:
  double Advance(const FontSpec& font, std::string_view text) const override;
};
const TextMeasurer& DefaultMeasurer();  // a DesignMeasurer

enum class Align : std::uint8_t { Left, Centre };

// What a click on an item means; the chart model decides the action.
using ItemRole = std::uint16_t;
inline constexpr ItemRole kNoRole = 0;

// One label.
struct Item {
  std::string name;  // control (array) name: LB, 命四化, Lbl姓名 …
  int index = 0;     // element index of a control array; 0 for single controls
  ItemRole role = kNoRole;

  double left = 0, top = 0, width = 0, height = 0;
  bool autoSize = false;  // width and height follow the text
  std::string text;
  FontSpec font;
  Rgb fore = kBlack;
  Rgb back = kWhite;
  bool opaque = false;  // fill the back colour
  bool border = false;  // one-pixel black frame
  Align align = Align::Left;
  bool visible = true;
  std::string tooltip;
  std::string tag;  // what a click opens, where the label keeps it (四化 markers)
  bool asTyped = false;  // the user's own text (a case's name): shown as it stands in every script

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool Contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A dotted line (Line1..Line4).
struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb colour = RGB(128, 64, 64);
  bool visible = true;
};

// A plain rectangle with a black one-pixel border (Shape1).
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// A solid arrow along a path, with a filled head at its last point (the
// flying transformations).
struct Arrow {
  std::vector<Point> path;
  Rgb colour = kBlack;
  // The head's own colour where it differs from the line's (a layer's arrow
  // keeps the transformation's colour in its head).
  std::optional<Rgb> head;
  double pen = 1.5;
  bool visible = true;
  std::string name;  // for messages: 飞化禄 …
};
// The head of an arrow: the tip (the path's last point) and the two back
// corners, kArrowHeadLength back along the last segment and
// kArrowHeadHalfWidth to each side. Empty for a path of fewer than two
// distinct points.
inline constexpr double kArrowHeadLength = 9;
inline constexpr double kArrowHeadHalfWidth = 4;
std::vector<Point> ArrowHead(const Arrow& arrow);

// A frame drawn along a box's border, `pen` pixels wide and centred on it
// (the highlight of a selected palace).
struct Frame {
  double left = 0, top = 0, width = 0, height = 0;
  Rgb colour = kRed;
  double pen = 3;
  bool visible = false;
};

using ItemId = std::int32_t;
inline constexpr ItemId kNoItem = -1;

class Board {
 public:
  explicit Board(int width = 790, int height = 628, const TextMeasurer* measurer = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  const TextMeasurer& measurer() const { return *measurer_; }
  void SetMeasurer(const TextMeasurer* m);  // re-measures every auto-sized item

  // The script the texts are shown in (Simplified unless set).
  core::Script script() const { return script_; }
  void SetScript(core::Script script);  // re-measures every auto-sized item
  // An item's text and tooltip as shown in the board's script.
  std::string ShownText(const Item& item) const;
  std::string ShownTooltip(const Item& item) const;

  Rgb background = RGB(255, 255, 192);
  std::vector<Box> boxes;     // painted first
  std::vector<Frame> frames;  // over the boxes
  std::vector<Line> lines;    // over the boxes and frames, under the labels
  std::vector<Arrow> arrows;  // over the lines, under the labels

  // Adds an item on top of the others; an auto-sized item is measured.
  ItemId Add(Item item);
  std::size_t size() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }
  const Item& at(ItemId id) const { return items_[static_cast<std::size_t>(id)]; }
  // Direct access for position, colours, visibility; use SetText/SetFont for
  // what changes an auto-sized item's size.
  Item& edit(ItemId id) { return items_[static_cast<std::size_t>(id)]; }
  bool Valid(ItemId id) const { return id >= 0 && static_cast<std::size_t>(id) < items_.size(); }

  // The first item with this name and index; kNoItem when there is none.
  ItemId Find(std::string_view name, int index = 0) const;

  // Setters that keep auto-sized items measured. Invalid ids are ignored, so
  // a window without some label can run the shared procedures.
  void SetText(ItemId id, std::string_view text);
  void SetFont(ItemId id, const FontSpec& font);
  void SetAutoSize(ItemId id, bool on);
  void Move(ItemId id, double left, double top);
  void SetVisible(ItemId id, bool visible);
  void SetColours(ItemId id, Rgb fore, Rgb back, bool opaque);
  std::string_view Text(ItemId id) const;
  bool Visible(ItemId id) const;
  // A visible item that reaches into the canvas: what the painter draws.
  bool OnCanvas(const Item& it) const {
    return it.visible && it.left < width_ && it.top < height_ && it.right() > 0 && it.bottom() > 0;
  }

  // The topmost visible item under a canvas point that `accept` takes (all
  // visible items when accept is empty); kNoItem when none.
  template <class Accept>
  ItemId ItemAt(double x, double y, Accept&& accept) const {
    for (std::size_t i = items_.size(); i-- > 0;) {
      const Item& it = items_[i];
      if (it.visible && it.Contains(x, y) && accept(static_cast<ItemId>(i))) return static_cast<ItemId>(i);
    }
    return kNoItem;
  }
  ItemId ItemAt(double x, double y) const {
    return ItemAt(x, y, [](ItemId) { return true; });
  }

  // Measures an auto-sized item now.
  void Measure(ItemId id);

 private:
  int width_, height_;
  const TextMeasurer* measurer_;
  core::Script script_ = core::Script::Simplified;
  std::vector<Item> items_;
};

// ---- Text layout ------------------------------------------------------------

struct TextRun {
  std::string text;
  double x = 0;  // from the item's left
  double y = 0;  // top of the line, from the item's top
  double width = 0;
};

// How an item's text stands inside it. Auto-sized items keep their text on
// one line. Fixed-size items wrap where the next character would pass the
// right edge, so a label one character wide (a star column 16 × 32) reads
// one character per line, top to bottom; a line never starts empty unless
// the text itself leads with a blank that fills it (" 衰" in a 16-pixel
// column puts 衰 on the second line, under the blank). Lines below the
// item's height are kept; the painter clips them.
std::vector<TextRun> LayoutText(const Item& item, const TextMeasurer& measurer);
// The same for the text as shown (Board::ShownText) in the item's box.
std::vector<TextRun> LayoutText(const Item& item, std::string_view shown, const TextMeasurer& measurer);

// Splits UTF-8 text into its characters.
std::vector<std::string_view> SplitChars(std::string_view text);

}  // namespace ziwei::board
