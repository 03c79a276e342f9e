// The frame every window of the program uses: a fixed-size dialog, centred
// on the screen, without maximise box, shown modally, created afresh at each
// opening and destroyed when it closes (so it keeps nothing between openings).
// It opens in the script of the setting 界面文字 (ui/script.h): its caption
// and every text its widgets paint are converted when the setting asks.
//
//   class FrmSet : public ziwei::ui::ModalWindow { ... };
//   ziwei::ui::OpenModal<FrmSet>(this);          // returns when it is closed
#pragma once

#include <QDialog>
#include <QSize>
#include <utility>

namespace ziwei::ui {

class ModalWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Frame {
    Dialog,          // close box only
    WithMinimiseBox  // close and minimise boxes
  };

  // clientWidthTwips × clientHeightTwips is the size of the client area.
  ModalWindow(QWidget* parent, int clientWidthTwips, int clientHeightTwips, Frame frame = Frame::Dialog);

  // Changes the fixed client size (twips).
  void SetClientSizeTwips(int widthTwips, int heightTwips);

 protected:
  void showEvent(QShowEvent* event) override;
  // A caption set with setWindowTitle is shown in the current script.
  void changeEvent(QEvent* event) override;

 private:
  bool centred_ = false;
};

// Creates the window with `args` after the parent, shows it modally and
// returns the dialog's result once it has been closed and destroyed.
template <class Window, class... Args>
int OpenModal(QWidget* parent, Args&&... args) {
  auto* window = new Window(parent, std::forward<Args>(args)...);
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window->exec();
}

// Centres a top-level widget on the screen its parent (or the cursor) is on.
void CentreOnScreen(QWidget* window);

}  // namespace ziwei::ui
