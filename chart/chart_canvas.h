// PicPan: the chart canvas. Paints a board with the shared painter and turns
// mouse clicks into item clicks: a press and a release on the same item that
// a click acts on. The item under the mouse shows its tooltip, and labels
// that open something show the hand cursor.
//
// The board keeps its own geometry (790 × 628 canvas pixels); a canvas in a
// resized window paints it scaled to fit (FitInto) and maps the mouse back
// to board pixels. At the board's own size the scale is exactly 1 and the
// canvas shows what the saved pictures hold, pixel for pixel.
#pragma once

#include <QWidget>
#include <functional>

#include "chart/board/board.h"

namespace ziwei::chart {

class ChartCanvas : public QWidget {
  Q_OBJECT

 public:
  // `clickable` returns the item a click at a canvas point acts on (kNoItem
  // for none); the canvas is the board's size.
  ChartCanvas(const board::Board& board, std::function<board::ItemId(double, double)> clickable,
              QWidget* parent = nullptr);

  const board::Board& Board() const { return board_; }
  // The picture the canvas shows at the board's own size, from the same painter.
  QImage Picture() const;

  // The smallest scale a window lets its canvas take.
  static constexpr double kSmallestScale = 0.5;
  static constexpr double kLargestScale = 3.0;
  // The board's size at the smallest scale, rounded up.
  static QSize SmallestSize(const board::Board& board);
  // Takes the largest scale at which the board fits `area` (parent
  // coordinates), at most kLargestScale, and stands centred across the area
  // at its top.
  void FitInto(const QRect& area);
  double Scale() const { return scale_; }
  // A board point of the canvas → a canvas widget point, and back.
  QPointF ToWidget(QPointF boardPoint) const { return boardPoint * scale_; }
  QPointF ToBoard(QPointF widgetPoint) const { return widgetPoint / scale_; }

 signals:
  void itemClicked(board::ItemId item);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const board::Board& board_;
  std::function<board::ItemId(double, double)> clickable_;
  board::ItemId pressed_ = board::kNoItem;
  double scale_ = 1.0;
};

}  // namespace ziwei::chart
