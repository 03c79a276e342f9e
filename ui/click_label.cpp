#include "ui/click_label.h"

#include <QMouseEvent>

namespace ziwei::ui {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button(), event->position().toPoint());
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseReleased(event->button(), p);
  if (event->button() == Qt::LeftButton && rect().contains(p)) emit clicked();
  event->accept();
}

}  // namespace ziwei::ui
