// The sound module's three calls as replaceable functions, so that a window
// can be given a recorder in tests instead of the loudspeaker.
#pragma once

#include <QString>
#include <functional>

#include "ui/sound/sound.h"

namespace ziwei::sound {

struct SoundHooks {
  std::function<void(const QString&)> playOnce = PlaySoundOnce;
  std::function<void(const QString&)> playLooped = PlaySoundLooped;
  std::function<void()> stop = StopSound;
};

}  // namespace ziwei::sound
