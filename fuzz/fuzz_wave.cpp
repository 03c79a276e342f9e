// The recordings: RIFF WAVE files with MPEG Layer-3 frames.
// Properties: a parsed file's data chunk lies inside the input; decoding
// gives whole frames of all channels at a sane rate; decoding the same bytes
// twice gives the same samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/sound/wave_mp3.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei::sound;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto wave = ParseWave(bytes)) {
    FUZZ_CHECK(wave->data.data() >= data && wave->data.data() + wave->data.size() <= data + size);
    const double seconds = wave->NominalSeconds();
    FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0);
  }
  const DecodedSound sound = DecodeWave(bytes);
  if (!sound.samples.empty()) {
    FUZZ_CHECK(sound.channels == 1 || sound.channels == 2);
    FUZZ_CHECK(sound.rate >= 8000 && sound.rate <= 48000);
    FUZZ_CHECK(sound.samples.size() % static_cast<std::size_t>(sound.channels) == 0);
    FUZZ_CHECK(DecodeWave(bytes).samples == sound.samples);
  }
  return 0;
}
