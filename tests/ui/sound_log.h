// What a window asked of the sound module, in order ("once 名", "looped 名",
// "stop"), through hooks that replace the real playback.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

#include "ui/sound/sound_hooks.h"

namespace ziwei::testing {

struct SoundLog {
  std::vector<QString> calls;
  sound::SoundHooks Hooks() {
    sound::SoundHooks h;
    h.playOnce = [this](const QString& n) { calls.push_back("once " + n); };
    h.playLooped = [this](const QString& n) { calls.push_back("looped " + n); };
    h.stop = [this] { calls.push_back("stop"); };
    return h;
  }
  int Count(const QString& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

}  // namespace ziwei::testing
