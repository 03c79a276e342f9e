// 跋语自侃: the about window. A night sky whose stars twinkle (Timer1) with
// the afterword and credits rolling up over it (Timer2). While it is the
// active window one of the three pieces "636", "639", "644" plays in a loop,
// chosen at random at each activation; closing the window stops it.
#pragma once

#include <QString>
#include <functional>

#include "ui/sound/sound_hooks.h"
#include "ui/modal_window.h"

class QTimer;

namespace ziwei::app {

// The piece for a random number r (1 … 300): "636" when r mod 3 is 0, "639"
// when it is 1, "644" when it is 2.
QString AboutRecordingFor(int r);

class CreditsView;

struct FrmAboutHooks {
  sound::SoundHooks sound;
  std::function<int()> random;  // 1 … 300; the system's random source when empty
};

class FrmAbout : public ui::ModalWindow {
  Q_OBJECT

 public:
  using Hooks = FrmAboutHooks;

  explicit FrmAbout(QWidget* parent = nullptr, Hooks hooks = {});
  ~FrmAbout() override;

  void done(int result) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Hooks hooks_;
  CreditsView* view_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  bool stopped_ = false;
};

}  // namespace ziwei::app
