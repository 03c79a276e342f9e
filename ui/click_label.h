// A label that reports clicks and mouse presses, for the windows' clickable
// captions, swatches and pictures (Click, MouseDown, MouseUp of the design).
#pragma once

#include <QLabel>

namespace ziwei::ui {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

 signals:
  // A press and release of the left button inside the label.
  void clicked();
  void mousePressed(Qt::MouseButton button, QPoint position);
  void mouseReleased(Qt::MouseButton button, QPoint position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ziwei::ui
