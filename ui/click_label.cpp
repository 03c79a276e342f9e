#include "ui/click_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocumentFragment>

#include "ui/script.h"

namespace ziwei::ui {
namespace {

// A clickable label as assistive technology sees it: a button that can be pressed.
class ClickLabelAccessible : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return label()->SpokenName();
      case QAccessible::Description: return Shown(label()->toolTip());
      default: return QAccessibleWidget::text(t);
    }
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && label()->isEnabled()) emit label()->clicked();
  }

 private:
  ClickLabel* label() const { return static_cast<ClickLabel*>(object()); }
};

QAccessibleInterface* ClickLabelInterface(const QString&, QObject* object) {
  if (auto* label = qobject_cast<ClickLabel*>(object)) return new ClickLabelAccessible(label);
  return nullptr;
}

void Prepare(ClickLabel* label) {
  static const bool installed = [] {
    QAccessible::installFactory(ClickLabelInterface);
    return true;
  }();
  (void)installed;
  label->setFocusPolicy(Qt::TabFocus);
}

}  // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { Prepare(this); }

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { Prepare(this); }

QString ClickLabel::SpokenName() const {
  // What a reader hears is what the label shows: in the current script.
  auto spoken = [this](const QString& text) { return IsShownAsTyped(this) ? text : Shown(text); };
  if (!accessibleName().isEmpty()) return spoken(accessibleName());
  const QString shown = (textFormat() == Qt::RichText || Qt::mightBeRichText(text()))
                            ? QTextDocumentFragment::fromHtml(text()).toPlainText()
                            : text();
  if (!shown.trimmed().isEmpty()) return spoken(shown.trimmed());
  return spoken(toolTip());
}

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

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      if (!event->isAutoRepeat()) emit clicked();
      event->accept();
      return;
    default:
      break;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  // A label that takes the keyboard focus lays its text out in a text
  // document, which the application's style never sees; a plain text is
  // drawn here through the style like any other label's, so it is shown in
  // the current script (ScriptStyle) and a user's own text stays as typed.
  const bool plainText = !text().isEmpty() && pixmap().isNull() && textFormat() != Qt::RichText &&
                         (textFormat() == Qt::PlainText || !Qt::mightBeRichText(text()));
  if (plainText) {
    QPainter p(this);
    drawFrame(&p);
    QRect r = contentsRect();
    r.adjust(margin(), margin(), -margin(), -margin());
    int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, r, flags, palette(), isEnabled(), text(), foregroundRole());
  } else {
    QLabel::paintEvent(event);
  }
  if (!hasFocus()) return;
  // A dotted frame in the label's own text colour, whatever the style (some
  // draw no focus frame on a label): the focus only comes by the keyboard.
  QPainter p(this);
  QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ClickLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void ClickLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

}  // namespace ziwei::ui
