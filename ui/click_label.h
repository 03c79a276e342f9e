// A label that acts as a button, for the windows' clickable captions,
// swatches and pictures (Click, MouseDown, MouseUp of the design).
//
// The keyboard reaches it: Tab stops on it (a click does not take the focus
// from where it is), it shows the focus with the style's focus frame, and
// Space or Enter clicks it. Screen readers see a button named by its
// accessible name, else its text, else its tooltip; the tooltip is its
// description.
#pragma once

#include <QLabel>

namespace ziwei::ui {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr);
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

  // What a screen reader calls the button.
  QString SpokenName() const;

 signals:
  // A press and release of the left button inside the label, or Space or
  // Enter while it has the focus.
  void clicked();
  void mousePressed(Qt::MouseButton button, QPoint position);
  void mouseReleased(Qt::MouseButton button, QPoint position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ziwei::ui
