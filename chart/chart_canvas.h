// PicPan: the chart canvas. Paints a board with the shared painter and turns
// mouse clicks into item clicks: a press and a release on the same item that
// a click acts on. The item under the mouse shows its tooltip, and labels
// that open something show the hand cursor.
//
// The board keeps its own geometry (790 × 628 canvas pixels); a canvas in a
// resized window paints it scaled to fit (FitInto) and maps the mouse back
// to board pixels. At the board's own size the scale is exactly 1 and the
// canvas shows what the saved pictures hold, pixel for pixel.
//
// The keyboard reaches the labels a click acts on: Tab stops on the canvas,
// the arrow keys move a dotted frame to the nearest such label in their
// direction, Home and End to the first and the last (in reading order), and
// Space or Enter acts as a click on it. Screen readers hear the canvas as
// "星盘" followed by the label's text and tooltip. The frame is the canvas's
// own: the pictures painted from the board never show it.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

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

  // The labels a click acts on, in reading order (top to bottom, then left
  // to right), and the one the keyboard is on (kNoItem before the canvas
  // first takes the focus, or when the board has none).
  std::vector<board::ItemId> ClickableItems() const;
  board::ItemId KeyboardItem() const;

 signals:
  void itemClicked(board::ItemId item);
  // A press and a release near one point where no label a click acts on is.
  void areaClicked(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const board::Board& board_;
  std::function<board::ItemId(double, double)> clickable_;
  // Moves the keyboard to `item`, repaints and tells screen readers.
  void SetKeyboardItem(board::ItemId item);
  bool IsClickable(board::ItemId item) const;

  board::ItemId pressed_ = board::kNoItem;
  QPointF pressedAt_;  // in board points
  board::ItemId keyboardItem_ = board::kNoItem;
  double scale_ = 1.0;
};

}  // namespace ziwei::chart
