// FrmMain: the program's first window and its menu. A ring of nine picture
// buttons round an animated centre picture, each opening one window
// modally; the vertical couplet on both sides; a line of credits. Loading it
// starts the background music once; losing the focus stops it; closing it
// ends the program. It shows the script of the setting 界面文字 and follows
// a change of it as soon as the settings window closes.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <functional>

#include "ui/sound/sound_hooks.h"
#include "app/window_openers.h"

class QLabel;
class QTimer;
class QToolButton;

namespace ziwei::app {

// What the main window does to the outside world: its sound, and opening
// the buttons' windows. Tests put recorders in their place.
struct FrmMainHooks {
  sound::SoundHooks sound;
  // Opens the window of a button modally; returns when it has closed.
  std::function<void(MainButton, QWidget*)> open = OpenWindowOf;
};

class FrmMain : public QWidget {
  Q_OBJECT

 public:
  using Hooks = FrmMainHooks;

  explicit FrmMain(Hooks hooks = {}, QWidget* parent = nullptr);
  ~FrmMain() override;

  // Timer1, every 230 ms: the centre picture alternates between Image3's and
  // Image4's, and the window icon steps through the frames 2, 4, 6, 8.
  void Timer1_Timer();

  // The icon frame the window shows now (0 before the first tick), and the
  // icon of frame n (1 … 8).
  int iconFrame() const { return iconFrame_; }
  QIcon IconFrame(int n) const;

  // The picture button of `which` (objectName Command1 …).
  QToolButton* button(MainButton which) const;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Enter presses the picture button that has the focus, as Space does.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildButtons();
  void BuildPictures();
  void BuildLabels();

  Hooks hooks_;
  QTimer* timer1_ = nullptr;
  QLabel* image6_ = nullptr;
  QLabel* image3_ = nullptr;
  QLabel* image4_ = nullptr;
  bool showingImage3_ = true;
  std::array<QIcon, 8> iconFrames_;
  int iconFrame_ = 0;
  std::array<QToolButton*, 9> buttons_{};
  bool centred_ = false;
};

}  // namespace ziwei::app
