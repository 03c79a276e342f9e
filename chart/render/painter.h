// Painting a board with QPainter: the one painter of the chart canvas, the
// saved images, the SVG and PDF exports and the printed page, so each shows
// exactly what the window shows.
//
// Fonts are set in pixels (12 pt = 16 px at 96 dots per inch) so a picture
// has the same layout on every device; the design's font names (宋体, 黑体,
// 仿宋_GB2312, Arial) are mapped to the installed faces once, to their
// Traditional forms (Noto Serif CJK TC …) for a board in a Traditional script.
// Texts are painted as the board shows them (Board::ShownText).
// Needs a QGuiApplication.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "chart/board/board.h"

namespace ziwei::render {

// The installed face that stands for a design font, at its pixel size.
QFont DesignQFont(const board::FontSpec& design);

// Measures with the real faces; the line height stays the design's em.
class QtTextMeasurer : public board::TextMeasurer {
 public:
  double Advance(const board::FontSpec& font, std::string_view text) const override;
};
const board::TextMeasurer& QtMeasurer();

// Paints the board at the painter's origin in canvas pixels, clipped to the
// board's size: background, boxes, lines, then the visible items in order.
void PaintBoard(QPainter& painter, const board::Board& board);

// The board as an image of its own size.
QImage RenderBoard(const board::Board& board);

QColor ToQColor(board::Rgb c);

}  // namespace ziwei::render
