#include "chart/chart_canvas.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "chart/render/painter.h"

namespace ziwei::chart {
namespace {

QString ShownName(const board::Board& board, const char* text) {
  return QString::fromStdString(core::ToScript(text, board.script()));
}

}  // namespace

ChartCanvas::ChartCanvas(const board::Board& board, std::function<board::ItemId(double, double)> clickable,
                         QWidget* parent)
    : QWidget(parent), board_(board), clickable_(std::move(clickable)) {
  setObjectName(QStringLiteral("PicPan"));
  resize(board.width(), board.height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(ShownName(board_, "星盘"));
}

bool ChartCanvas::IsClickable(board::ItemId id) const {
  if (!clickable_ || !board_.Valid(id) || !board_.at(id).visible) return false;
  const board::Item& it = board_.at(id);
  const double x = it.left + it.width / 2, y = it.top + it.height / 2;
  // A label parked outside the canvas, or covered where its middle is, is not reached.
  return x >= 0 && y >= 0 && x < board_.width() && y < board_.height() && clickable_(x, y) == id;
}

std::vector<board::ItemId> ChartCanvas::ClickableItems() const {
  std::vector<board::ItemId> out;
  for (board::ItemId id = 0; id < static_cast<board::ItemId>(board_.size()); ++id)
    if (IsClickable(id)) out.push_back(id);
  std::stable_sort(out.begin(), out.end(), [this](board::ItemId a, board::ItemId b) {
    const board::Item &p = board_.at(a), &q = board_.at(b);
    return p.top != q.top ? p.top < q.top : p.left < q.left;
  });
  return out;
}

board::ItemId ChartCanvas::KeyboardItem() const {
  return IsClickable(keyboardItem_) ? keyboardItem_ : board::kNoItem;
}

void ChartCanvas::SetKeyboardItem(board::ItemId item) {
  keyboardItem_ = item;
  update();
  // What a screen reader hears, in the board's script as the canvas shows it.
  QString name = ShownName(board_, "星盘");
  if (board_.Valid(item)) {
    const board::Item& it = board_.at(item);
    const std::string what = it.tag.empty() ? board_.ShownText(it) : core::ToScript(it.tag, board_.script());
    name += ShownName(board_, "：") + QString::fromStdString(what).simplified();
    if (!it.tooltip.empty()) name += ShownName(board_, "（%1）").arg(QString::fromStdString(board_.ShownTooltip(it)));
  }
  setAccessibleName(name);
  if (hasFocus()) {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void ChartCanvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (KeyboardItem() == board::kNoItem) {
    const std::vector<board::ItemId> items = ClickableItems();
    SetKeyboardItem(items.empty() ? board::kNoItem : items.front());
  } else {
    update();
  }
}

void ChartCanvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ChartCanvas::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 opens the context menu, as the Menu key does: at the label the
  // keyboard is on, else in the middle of the chart.
  if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    QPoint at = rect().center();
    if (const board::ItemId id = KeyboardItem(); id != board::kNoItem) {
      const board::Item& it = board_.at(id);
      at = ToWidget(QPointF(it.left + it.width / 2, it.top + it.height / 2)).toPoint();
    }
    emit customContextMenuRequested(at);
    event->accept();
    return;
  }
  const std::vector<board::ItemId> items = ClickableItems();
  const board::ItemId current = KeyboardItem();
  if (items.empty() || event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  auto centre = [this](board::ItemId id) {
    const board::Item& it = board_.at(id);
    return QPointF(it.left + it.width / 2, it.top + it.height / 2);
  };
  // The nearest label whose middle lies ahead in direction (dx, dy); a label
  // off to the side counts three times its distance sideways.
  auto nearest = [&](double dx, double dy) {
    if (current == board::kNoItem) return items.front();
    const QPointF from = centre(current);
    board::ItemId best = current;
    double bestScore = 0;
    for (board::ItemId id : items) {
      if (id == current) continue;
      const QPointF v = centre(id) - from;
      const double ahead = v.x() * dx + v.y() * dy, aside = std::abs(v.x() * dy - v.y() * dx);
      if (ahead < 1) continue;
      const double score = ahead + 3 * aside;
      if (best == current || score < bestScore) best = id, bestScore = score;
    }
    return best;
  };
  switch (event->key()) {
    case Qt::Key_Left: SetKeyboardItem(nearest(-1, 0)); break;
    case Qt::Key_Right: SetKeyboardItem(nearest(1, 0)); break;
    case Qt::Key_Up: SetKeyboardItem(nearest(0, -1)); break;
    case Qt::Key_Down: SetKeyboardItem(nearest(0, 1)); break;
    case Qt::Key_Home: SetKeyboardItem(items.front()); break;
    case Qt::Key_End: SetKeyboardItem(items.back()); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      if (current == board::kNoItem) {
        SetKeyboardItem(items.front());
      } else if (!event->isAutoRepeat()) {
        emit itemClicked(current);
      }
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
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
  // The keyboard's label, framed on the canvas only.
  if (hasFocus()) {
    if (const board::ItemId id = KeyboardItem(); id != board::kNoItem) {
      const board::Item& it = board_.at(id);
      QPen pen(Qt::black, 0, Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(it.left - 1, it.top - 1, it.width + 1, it.height + 1));
    }
  }
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = ToBoard(event->position());
    pressed_ = clickable_ ? clickable_(at.x(), at.y()) : board::kNoItem;
    pressedAt_ = at;
  }
  QWidget::mousePressEvent(event);
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = ToBoard(event->position());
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
      QToolTip::showText(help->globalPos(), QString::fromStdString(board_.ShownTooltip(board_.at(id))), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace ziwei::chart
