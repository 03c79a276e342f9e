#include "ui/sound/wave_mp3.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace ziwei::sound {
namespace {

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Bytes handed to libmpg123 at a time while decoding.
constexpr std::size_t kFeedChunk = 4096;

void InitLibraryOnce() {
  // Needed by libmpg123 before 1.27 and harmless after; not thread-safe there.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

double WaveFile::NominalSeconds() const {
  if (format.averageBytesPerSecond == 0) return 0.0;
  return double(data.size()) / format.averageBytesPerSecond;
}

std::optional<WaveFile> ParseWave(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* base = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 12 || !IsId(base, "RIFF") || !IsId(base + 8, "WAVE")) return std::nullopt;
  // The RIFF size may overstate a cut file; never read past what is there.
  const std::size_t end = std::min<std::size_t>(size, std::size_t(U32(base + 4)) + 8);

  WaveFile wave;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const std::uint8_t* chunk = base + pos;
    const std::size_t length = U32(chunk + 4);
    const std::size_t bodyAt = pos + 8;
    const std::size_t available = end - bodyAt;
    if (IsId(chunk, "fmt ")) {
      if (length < 16 || length > available || haveFormat) return std::nullopt;
      const std::uint8_t* f = base + bodyAt;
      wave.format.formatTag = U16(f);
      wave.format.channels = U16(f + 2);
      wave.format.samplesPerSecond = U32(f + 4);
      wave.format.averageBytesPerSecond = U32(f + 8);
      wave.format.blockAlign = U16(f + 12);
      wave.format.bitsPerSample = U16(f + 14);
      if (wave.format.channels == 0 || wave.format.samplesPerSecond == 0) return std::nullopt;
      haveFormat = true;
    } else if (IsId(chunk, "fact")) {
      if (length >= 4 && length <= available) wave.factSamples = U32(base + bodyAt);
    } else if (IsId(chunk, "data")) {
      if (haveData) return std::nullopt;
      wave.data = bytes.subspan(bodyAt, std::min(length, available));
      haveData = true;
    }
    if (length > available) break;  // a cut last chunk
    pos = bodyAt + length + (length & 1);  // chunks are padded to even size
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wave;
}

Mp3Decoder::Mp3Decoder(std::span<const std::uint8_t> frames, long outputRate, int outputChannels)
    : frames_(frames),
      requestedRate_(outputRate),
      requestedChannels_(outputChannels),
      rate_(outputRate),
      channels_(outputChannels) {
  InitLibraryOnce();
  Open();
}

Mp3Decoder::~Mp3Decoder() { Close(); }

bool Mp3Decoder::Open() {
  int error = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &error);
  if (h == nullptr) return false;
  bool ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) == MPG123_OK &&
            mpg123_format_none(h) == MPG123_OK;
  if (ok && requestedRate_ > 0) {
    const int channelMask = requestedChannels_ == 1   ? MPG123_MONO
                            : requestedChannels_ == 2 ? MPG123_STEREO
                                                      : MPG123_MONO | MPG123_STEREO;
    // Any rate: the resampler of libmpg123 bridges the MPEG rate to it.
    ok = mpg123_param(h, MPG123_FORCE_RATE, requestedRate_, 0.0) == MPG123_OK &&
         mpg123_format(h, requestedRate_, channelMask, MPG123_ENC_SIGNED_16) == MPG123_OK;
    if (ok && requestedChannels_ == 2)
      ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO, 0.0) == MPG123_OK;
    if (ok && requestedChannels_ == 1)
      ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_MONO_MIX, 0.0) == MPG123_OK;
  } else if (ok) {
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    const int channelMask = requestedChannels_ == 1   ? MPG123_MONO
                            : requestedChannels_ == 2 ? MPG123_STEREO
                                                      : MPG123_MONO | MPG123_STEREO;
    for (std::size_t i = 0; ok && i < count; ++i)
      ok = mpg123_format(h, rates[i], channelMask, MPG123_ENC_SIGNED_16) == MPG123_OK;
  }
  if (!ok || mpg123_open_feed(h) != MPG123_OK) {
    mpg123_delete(h);
    return false;
  }
  handle_ = h;
  ended_ = false;
  return true;
}

void Mp3Decoder::Close() {
  if (handle_ != nullptr) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
    handle_ = nullptr;
  }
}

std::size_t Mp3Decoder::Read(std::int16_t* out, std::size_t count) {
  if (handle_ == nullptr || ended_ || count == 0) return 0;
  unsigned char* dest = reinterpret_cast<unsigned char*>(out);
  const std::size_t want = count * sizeof(std::int16_t);
  std::size_t got = 0;
  while (got < want) {
    std::size_t done = 0;
    const int result = mpg123_read(handle_, dest + got, want - got, &done);
    got += done;
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(handle_, &rate, &channels, &encoding);
      if (encoding != MPG123_ENC_SIGNED_16 || (requestedRate_ > 0 && rate != requestedRate_) ||
          (requestedChannels_ > 0 && channels != requestedChannels_)) {
        ended_ = true;  // a format we did not ask for: play nothing rather than noise
        break;
      }
      rate_ = rate;
      channels_ = channels;
      continue;
    }
    if (result == MPG123_NEED_MORE) {
      // Feed the next piece of the frames; after the last one the stream is over.
      if (feedPos_ >= frames_.size()) {
        ended_ = true;
        break;
      }
      const std::size_t n = std::min(kFeedChunk, frames_.size() - feedPos_);
      if (mpg123_feed(handle_, frames_.data() + feedPos_, n) != MPG123_OK) {
        ended_ = true;
        break;
      }
      feedPos_ += n;
      continue;
    }
    if (result != MPG123_OK) {  // MPG123_DONE or an error the decoder cannot skip
      ended_ = true;
      break;
    }
    if (done == 0) break;  // room for less than one sample frame
  }
  return got / sizeof(std::int16_t);
}

void Mp3Decoder::Rewind() {
  Close();
  feedPos_ = 0;
  Open();
}

DecodedSound DecodeWave(std::span<const std::uint8_t> bytes) {
  DecodedSound sound;
  const auto wave = ParseWave(bytes);
  if (!wave || wave->format.formatTag != kWaveFormatMpegLayer3) return sound;
  Mp3Decoder decoder(wave->data, 0, 0);
  if (!decoder.ok()) return sound;
  std::vector<std::int16_t> block(8192);
  while (const std::size_t n = decoder.Read(block.data(), block.size()))
    sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + long(n));
  sound.rate = decoder.rate();
  sound.channels = decoder.channels();
  if (sound.rate <= 0 || sound.channels <= 0) sound.samples.clear();
  return sound;
}

}  // namespace ziwei::sound
