#include "chart/board/board.h"

#include <algorithm>
#include <cmath>

#include "engine/fixed_text.h"

namespace ziwei::board {

int EmPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

namespace {

// Whether a code point is drawn one em wide by the design's CJK fonts:
// the CJK blocks, full-width forms and the geometric shapes (◆ ★).
bool IsFullWidth(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0x25A0 && c <= 0x27BF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

char32_t DecodeFirst(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  const std::size_t len = detail::Utf8SeqLen(b0);
  if (len == 1 || s.size() < len) return b0;
  char32_t c = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

}  // namespace

std::vector<std::string_view> SplitChars(std::string_view text) {
  std::vector<std::string_view> out;
  out.reserve(text.size() / 3 + 1);
  for (std::size_t b = 0; b < text.size();) {
    std::size_t len = detail::Utf8SeqLen(static_cast<unsigned char>(text[b]));
    if (b + len > text.size()) len = text.size() - b;
    out.push_back(text.substr(b, len));
    b += len;
  }
  return out;
}

double DesignMeasurer::Advance(const FontSpec& font, std::string_view text) const {
  const double em = EmPixels(font.points);
  double w = 0;
  for (std::string_view ch : SplitChars(text)) w += IsFullWidth(DecodeFirst(ch)) ? em : em / 2;
  return w;
}

const TextMeasurer& DefaultMeasurer() {
  static const DesignMeasurer m;
  return m;
}

// ---- Board --------------------------------------------------------------------

Board::Board(int width, int height, const TextMeasurer* measurer)
    : width_(width), height_(height), measurer_(measurer ? measurer : &DefaultMeasurer()) {}

void Board::SetMeasurer(const TextMeasurer* m) {
  measurer_ = m ? m : &DefaultMeasurer();
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].autoSize) Measure(static_cast<ItemId>(i));
}

void Board::SetScript(core::Script script) {
  if (script == script_) return;
  script_ = script;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].autoSize) Measure(static_cast<ItemId>(i));
}

std::string Board::ShownText(const Item& item) const {
  return item.asTyped ? item.text : core::ToScript(item.text, script_);
}

std::string Board::ShownTooltip(const Item& item) const { return core::ToScript(item.tooltip, script_); }

ItemId Board::Add(Item item) {
  items_.push_back(std::move(item));
  const auto id = static_cast<ItemId>(items_.size() - 1);
  if (items_.back().autoSize) Measure(id);
  return id;
}

ItemId Board::Find(std::string_view name, int index) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].index == index && items_[i].name == name) return static_cast<ItemId>(i);
  return kNoItem;
}

void Board::Measure(ItemId id) {
  if (!Valid(id)) return;
  Item& it = edit(id);
  if (!it.autoSize) return;
  it.width = measurer_->Advance(it.font, ShownText(it));
  it.height = measurer_->LineHeight(it.font);
}

void Board::SetText(ItemId id, std::string_view text) {
  if (!Valid(id)) return;
  Item& it = edit(id);
  it.text.assign(text);
  if (it.autoSize) Measure(id);
}

void Board::SetFont(ItemId id, const FontSpec& font) {
  if (!Valid(id)) return;
  Item& it = edit(id);
  if (it.font == font) return;
  it.font = font;
  if (it.autoSize) Measure(id);
}

void Board::SetAutoSize(ItemId id, bool on) {
  if (!Valid(id)) return;
  edit(id).autoSize = on;
  if (on) Measure(id);
}

void Board::Move(ItemId id, double left, double top) {
  if (!Valid(id)) return;
  Item& it = edit(id);
  it.left = left;
  it.top = top;
}

void Board::SetVisible(ItemId id, bool visible) {
  if (Valid(id)) edit(id).visible = visible;
}

void Board::SetColours(ItemId id, Rgb fore, Rgb back, bool opaque) {
  if (!Valid(id)) return;
  Item& it = edit(id);
  it.fore = fore;
  it.back = back;
  it.opaque = opaque;
}

std::string_view Board::Text(ItemId id) const { return Valid(id) ? std::string_view(at(id).text) : std::string_view(); }

bool Board::Visible(ItemId id) const { return Valid(id) && at(id).visible; }

// ---- Arrows ---------------------------------------------------------------------

std::vector<Point> ArrowHead(const Arrow& a) {
  if (a.path.size() < 2) return {};
  const Point tip = a.path.back();
  // The last point before the tip that is not the tip.
  Point from = tip;
  for (std::size_t i = a.path.size() - 1; i-- > 0;) {
    if (a.path[i].x != tip.x || a.path[i].y != tip.y) {
      from = a.path[i];
      break;
    }
  }
  const double dx = tip.x - from.x, dy = tip.y - from.y, len = std::hypot(dx, dy);
  if (len == 0) return {};
  const double ux = dx / len, uy = dy / len;
  const Point back{tip.x - ux * kArrowHeadLength, tip.y - uy * kArrowHeadLength};
  return {tip, Point{back.x - uy * kArrowHeadHalfWidth, back.y + ux * kArrowHeadHalfWidth},
          Point{back.x + uy * kArrowHeadHalfWidth, back.y - ux * kArrowHeadHalfWidth}};
}

// ---- Text layout ----------------------------------------------------------------

std::vector<TextRun> LayoutText(const Item& item, const TextMeasurer& measurer) {
  return LayoutText(item, item.text, measurer);
}

std::vector<TextRun> LayoutText(const Item& item, std::string_view text, const TextMeasurer& measurer) {
  std::vector<TextRun> runs;
  if (text.empty()) return runs;
  const double lineHeight = measurer.LineHeight(item.font);
  const double inset = item.border ? 1 : 0;
  const double room = item.width - 2 * inset;

  auto push = [&](std::string text, double width) {
    TextRun r;
    r.text = std::move(text);
    r.width = width;
    r.y = static_cast<double>(runs.size()) * lineHeight;
    runs.push_back(std::move(r));
  };

  if (item.autoSize) {
    push(std::string(text), measurer.Advance(item.font, text));
  } else {
    std::string line;
    double w = 0;
    for (std::string_view ch : SplitChars(text)) {
      if (ch == "\n") {
        push(std::move(line), w);
        line.clear();
        w = 0;
        continue;
      }
      if (ch == "\r") continue;
      const double a = measurer.Advance(item.font, ch);
      if (!line.empty() && w + a > room + 0.01) {
        push(std::move(line), w);
        line.clear();
        w = 0;
      }
      line.append(ch);
      w += a;
    }
    if (!line.empty()) push(std::move(line), w);
  }

  // Vertical placement: text starts at the top; a bordered marker centres
  // its one line in the frame.
  double dy = inset;
  if (item.border && !item.autoSize) {
    const double total = static_cast<double>(runs.size()) * lineHeight;
    dy = std::max(inset, (item.height - total) / 2);
  }
  for (TextRun& r : runs) {
    r.y += dy;
    r.x = item.align == Align::Centre ? (item.width - r.width) / 2 : inset;
  }
  return runs;
}

}  // namespace ziwei::board
