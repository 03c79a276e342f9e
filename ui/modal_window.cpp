#include "ui/modal_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QShowEvent>

#include "ui/fonts.h"
#include "ui/qt_texts.h"
#include "ui/script.h"
#include "ui/twips.h"

namespace ziwei::ui {

ModalWindow::ModalWindow(QWidget* parent, int clientWidthTwips, int clientHeightTwips, Frame frame)
    : QDialog(parent) {
  InstallFontSubstitutions();
  // The window opens in the script of the setting as it is now.
  FollowScriptSetting();
  InstallChineseQtTexts();
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (frame == Frame::WithMinimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setModal(true);
  setSizeGripEnabled(false);
  SetClientSizeTwips(clientWidthTwips, clientHeightTwips);
}

void ModalWindow::SetClientSizeTwips(int widthTwips, int heightTwips) {
  setFixedSize(TwipsSize(widthTwips, heightTwips));
}

void ModalWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    CentreOnScreen(this);
  }
  QDialog::showEvent(event);
}

void ModalWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) FollowCaption(this);
  QDialog::changeEvent(event);
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = nullptr;
  if (QWidget* p = window->parentWidget()) screen = p->screen();
  if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  QSize frame = window->frameGeometry().size();
  QSize size = frame.isValid() && frame.width() >= window->width() ? frame : window->size();
  window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace ziwei::ui
