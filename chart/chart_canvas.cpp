#include "chart/chart_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "chart/render/painter.h"

namespace ziwei::chart {

ChartCanvas::ChartCanvas(const board::Board& board, std::function<board::ItemId(double, double)> clickable,
                         QWidget* parent)
    : QWidget(parent), board_(board), clickable_(std::move(clickable)) {
  setObjectName(QStringLiteral("PicPan"));
  setFixedSize(board.width(), board.height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

QImage ChartCanvas::Picture() const { return render::RenderBoard(board_); }

void ChartCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  render::PaintBoard(p, board_);
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = event->position();
    pressed_ = clickable_ ? clickable_(at.x(), at.y()) : board::kNoItem;
    pressedAt_ = at;
  }
  QWidget::mousePressEvent(event);
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = event->position();
    const board::ItemId item = clickable_ ? clickable_(at.x(), at.y()) : board::kNoItem;
    const board::ItemId pressed = pressed_;
    pressed_ = board::kNoItem;
    if (item != board::kNoItem && item == pressed) {
      emit itemClicked(item);
    } else if (item == board::kNoItem && pressed == board::kNoItem && (at - pressedAt_).manhattanLength() < 6) {
      emit areaClicked(at.x(), at.y());
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const bool hand = clickable_ && clickable_(at.x(), at.y()) != board::kNoItem;
  setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

bool ChartCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const board::ItemId id = board_.ItemAt(help->pos().x(), help->pos().y(),
                                           [this](board::ItemId i) { return !board_.at(i).tooltip.empty(); });
    if (id != board::kNoItem)
      QToolTip::showText(help->globalPos(), QString::fromStdString(board_.at(id).tooltip), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace ziwei::chart
