// The frame every window of the program uses: a fixed-size dialog, centred
// on the screen, without maximise box, shown modally, created afresh at each
// opening and destroyed when it closes (so it keeps nothing between openings).
// It opens in the script of the setting 界面文字 (ui/script.h): its caption
// and every text its widgets paint are converted when the setting asks.
// Esc closes it (as its close box does); F1 opens the user guide.
//
//   class FrmSet : public ziwei::ui::ModalWindow { ... };
//   ziwei::ui::OpenModal<FrmSet>(this);          // returns when it is closed
//
// A window larger than the room on its screen opens at the size that fits,
// its content scrolling (ui/window_size.h). The chart windows are resizable
// instead (MakeResizable): they place their content in resizeEvent and
// remember their size in set.ini.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <optional>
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

  // Lets the user resize the window down to `minimumClient` (a maximise box
  // too). It opens at the size remembered under `sizeKey` (section 窗口大小 of
  // set.ini), else at its design size, never larger than the room on its
  // screen, and its size is remembered when it closes if the user resized
  // it (a window the program fitted to a small screen leaves set.ini alone).
  // The design size is the client size given to the constructor.
  void MakeResizable(QSize minimumClient, const QString& sizeKey);
  bool Resizable() const { return !sizeKey_.isEmpty(); }
  QSize DesignSize() const { return designSize_; }
  // Back to the design size (within the room on the screen).
  void RestoreDesignSize();

 protected:
  void showEvent(QShowEvent* event) override;
  // A caption set with setWindowTitle is shown in the current script.
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  bool centred_ = false;
  QSize designSize_;
  QString sizeKey_;
  std::optional<QSize> rememberedSize_;
  // The size the window last gave itself (at opening, or back to the design
  // size): a window still at it was not resized by the user.
  QSize ownSize_;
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
