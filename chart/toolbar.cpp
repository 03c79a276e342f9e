#include "chart/toolbar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>

#include "ui/fonts.h"
#include "ui/list_items.h"

namespace ziwei::chart {
namespace {

void DrawSave(QPainter& p) {
  // A diskette: body, shutter and label.
  p.setPen(QPen(QColor(30, 50, 110), 1.5));
  p.setBrush(QColor(70, 110, 190));
  QPainterPath body;
  body.moveTo(5, 4);
  body.lineTo(24, 4);
  body.lineTo(28, 8);
  body.lineTo(28, 28);
  body.lineTo(5, 28);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(QColor(220, 225, 235));
  p.drawRect(QRectF(10, 4, 12, 8));
  p.setBrush(QColor(70, 110, 190));
  p.drawRect(QRectF(18, 5.5, 2.5, 5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 16, 15, 11));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawLine(QPointF(11, 20), QPointF(22, 20));
  p.drawLine(QPointF(11, 23.5), QPointF(22, 23.5));
}

void DrawNotes(QPainter& p) {
  // A notebook with a pen.
  p.setPen(QPen(QColor(110, 80, 40), 1.5));
  p.setBrush(QColor(255, 250, 225));
  p.drawRect(QRectF(6, 4, 18, 24));
  p.setPen(QPen(QColor(120, 160, 210), 1));
  for (double y = 10; y < 26; y += 4) p.drawLine(QPointF(9, y), QPointF(21, y));
  p.setPen(QPen(QColor(190, 40, 40), 1.5));
  p.drawLine(QPointF(9, 4), QPointF(9, 28));
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(230, 170, 40));
  QPainterPath pen;
  pen.moveTo(27, 9);
  pen.lineTo(30, 12);
  pen.lineTo(19, 25);
  pen.lineTo(15, 27);
  pen.lineTo(16, 22);
  pen.closeSubpath();
  p.drawPath(pen);
}

void DrawArrow(QPainter& p, bool left) {
  // A round button with a triangle pointing back or on.
  QRadialGradient g(QPointF(13, 12), 16);
  g.setColorAt(0, QColor(120, 200, 120));
  g.setColorAt(1, QColor(20, 120, 40));
  p.setPen(QPen(QColor(15, 80, 25), 1.2));
  p.setBrush(g);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPolygonF tri;
  if (left)
    tri << QPointF(9, 16) << QPointF(20, 9) << QPointF(20, 23);
  else
    tri << QPointF(23, 16) << QPointF(12, 9) << QPointF(12, 23);
  p.drawPolygon(tri);
}

}  // namespace

QPixmap ToolIconPixmap(ToolIcon icon, qreal dpr) {
  QPixmap pm(QSize(32, 32) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  switch (icon) {
    case ToolIcon::Save: DrawSave(p); break;
    case ToolIcon::Notes: DrawNotes(p); break;
    case ToolIcon::Previous: DrawArrow(p, true); break;
    case ToolIcon::Next: DrawArrow(p, false); break;
  }
  return pm;
}

PressLabel::PressLabel(QWidget* parent) : ui::ClickLabel(parent) {
  setFrameShape(QFrame::NoFrame);
  setLineWidth(1);
  connect(this, &ui::ClickLabel::mousePressed, this, [this](Qt::MouseButton b, QPoint) {
    if (b == Qt::LeftButton) setFrameShape(QFrame::Box);
  });
  connect(this, &ui::ClickLabel::mouseReleased, this, [this](Qt::MouseButton, QPoint) { setFrameShape(QFrame::NoFrame); });
}

PressLabel* MakeToolIcon(QWidget* parent, const QString& objectName, ToolIcon icon, QPoint at, const QString& tooltip) {
  auto* l = new PressLabel(parent);
  l->setObjectName(objectName);
  l->setPixmap(ToolIconPixmap(icon, parent ? parent->devicePixelRatioF() : 1.0));
  l->setAlignment(Qt::AlignCenter);
  l->setGeometry(at.x(), at.y(), 32, 32);
  l->setToolTip(tooltip);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

PressLabel* MakeViewSwitch(QWidget* parent, QPoint at) {
  auto* l = new PressLabel(parent);
  l->setObjectName(QStringLiteral("Label3"));
  l->setText(QStringLiteral("简"));
  l->setFont(ui::DesignFont(ui::HeiTi(), 24, true));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(pal);
  l->setAlignment(Qt::AlignCenter);
  l->setGeometry(at.x(), at.y(), 36, 34);
  l->setToolTip(QStringLiteral("全盘简盘切换"));
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

QComboBox* MakeChartCombo(QWidget* parent, const QString& objectName, QPoint at, int width, const QString& tooltip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(objectName);
  c->setToolTip(tooltip);
  ui::LimitDropDownRows(c, 16);
  c->move(at);
  c->setFixedWidth(width);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return c;
}

}  // namespace ziwei::chart
