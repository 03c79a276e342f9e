#include "chart/chart_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "chart/render/painter.h"

namespace ziwei::chart {

ChartCanvas::ChartCanvas(const board::Board& board, std::function<board::ItemId(double, double)> clickable,
                         QWidget* parent)
    : QWidget(parent), board_(board), clickable_(std::move(clickable)) {
  setObjectName(QStringLiteral("PicPan"));
  resize(board.width(), board.height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

QImage ChartCanvas::Picture() const { return render::RenderBoard(board_); }

QSize ChartCanvas::SmallestSize(const board::Board& board) {
  return {static_cast<int>(std::ceil(board.width() * kSmallestScale)),
          static_cast<int>(std::ceil(board.height() * kSmallestScale))};
}

void ChartCanvas::FitInto(const QRect& area) {
  const double w = board_.width(), h = board_.height();
  scale_ = std::max(kSmallestScale, std::min({area.width() / w, area.height() / h, kLargestScale}));
  const QSize size(qRound(w * scale_), qRound(h * scale_));
  setGeometry(area.left() + std::max(0, (area.width() - size.width()) / 2), area.top(), size.width(), size.height());
  update();
}

void ChartCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (scale_ != 1.0) {
    // The rounded widget size may pass the scaled board by a pixel.
    p.fillRect(rect(), render::ToQColor(board_.background));
    p.scale(scale_, scale_);
  }
  render::PaintBoard(p, board_);
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = ToBoard(event->position());
    pressed_ = clickable_ ? clickable_(at.x(), at.y()) : board::kNoItem;
  }
  QWidget::mousePressEvent(event);
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = ToBoard(event->position());
    const board::ItemId item = clickable_ ? clickable_(at.x(), at.y()) : board::kNoItem;
    const board::ItemId pressed = pressed_;
    pressed_ = board::kNoItem;
    if (item != board::kNoItem && item == pressed) emit itemClicked(item);
  }
  QWidget::mouseReleaseEvent(event);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = ToBoard(event->position());
  const bool hand = clickable_ && clickable_(at.x(), at.y()) != board::kNoItem;
  setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

bool ChartCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = ToBoard(help->pos());
    const board::ItemId id = board_.ItemAt(at.x(), at.y(),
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
