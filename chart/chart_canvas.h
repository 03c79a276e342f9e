// PicPan: the chart canvas. Paints a board with the shared painter and turns
// mouse clicks into item clicks: a press and a release on the same item that
// a click acts on. The item under the mouse shows its tooltip, and labels
// that open something show the hand cursor.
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
  // The picture the canvas shows, from the same painter.
  QImage Picture() const;

 signals:
  void itemClicked(board::ItemId item);
  // A press and a release near one point where no label a click acts on is.
  void areaClicked(double x, double y);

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
  QPointF pressedAt_;
};

}  // namespace ziwei::chart
