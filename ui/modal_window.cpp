#include "ui/modal_window.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QEvent>
#include <QShortcut>
#include <QShowEvent>

#include "ui/fonts.h"
#include "ui/help_page.h"
#include "ui/qt_texts.h"
#include "ui/script.h"
#include "ui/twips.h"
#include "ui/window_size.h"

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
  designSize_ = size();
  // Esc closes the window as QDialog has it (reject); F1 opens the guide.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setObjectName(QStringLiteral("HelpShortcut"));
  connect(help, &QShortcut::activated, this, [this] { OpenHelpPage(this); });
  // Ctrl+W closes the window as Esc does; Ctrl+Q ends the program.
  auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  closeKey->setObjectName(QStringLiteral("CloseShortcut"));
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
  auto* quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quitKey->setObjectName(QStringLiteral("QuitShortcut"));
  connect(quitKey, &QShortcut::activated, this, [] { QApplication::closeAllWindows(); });
}

void ModalWindow::SetClientSizeTwips(int widthTwips, int heightTwips) {
  setFixedSize(TwipsSize(widthTwips, heightTwips));
  designSize_ = size();  // a window that grows a row keeps its new size as its design
}

void ModalWindow::MakeResizable(QSize minimumClient, const QString& sizeKey) {
  sizeKey_ = sizeKey;
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setMinimumSize(minimumClient.boundedTo(designSize_));
  // Resized by its frame; no size grip, which would stand on the chart's corner.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  rememberedSize_ = ReadWindowSize(sizeKey_);
}

void ModalWindow::RestoreDesignSize() {
  if (!Resizable()) return;
  if (isMaximized()) showNormal();
  resize(designSize_.boundedTo(ClientRoom(this)).expandedTo(minimumSize()));
  ownSize_ = QSize();  // the user's choice: remembered when the window closes
}

void ModalWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    FollowScriptIn(this);
    if (Resizable()) {
      resize(rememberedSize_.value_or(designSize_).boundedTo(ClientRoom(this)).expandedTo(minimumSize()));
      ownSize_ = size();
    } else {
      FitFixedWindowToScreen(this);
    }
    CentreOnScreen(this);
  }
  QDialog::showEvent(event);
}

void ModalWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) FollowCaption(this);
  QDialog::changeEvent(event);
}

void ModalWindow::done(int result) {
  if (Resizable()) {
    // The size the user left the window at; a window never resized (still at
    // the size it gave itself, fitted to the screen perhaps) leaves set.ini
    // alone. Sizes are in the design's units: Qt's device-independent
    // pixels, 15 twips each, whatever the screen's scale.
    const QSize now = isMaximized() ? normalGeometry().size() : size();
    if (now.isValid() && now != ownSize_ && now != rememberedSize_.value_or(designSize_) &&
        WriteWindowSize(sizeKey_, now, this))
      rememberedSize_ = now;
  }
  QDialog::done(result);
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
