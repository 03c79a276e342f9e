// RIFF WAVE container and the MPEG Layer-3 decoder behind the sound module.
//
// The recordings the program carries are complete RIFF WAVE files whose
// format chunk is MPEGLAYER3WAVEFORMAT (format tag 0x0055) and whose data
// chunk is a plain sequence of MPEG audio frames. ParseWave reads the
// container; Mp3Decoder turns the frames into 16-bit PCM with libmpg123.
// Neither needs Qt, and neither throws: bad input gives an empty result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct mpg123_handle_struct;

namespace ziwei::sound {

inline constexpr std::uint16_t kWaveFormatPcm = 0x0001;
inline constexpr std::uint16_t kWaveFormatMpegLayer3 = 0x0055;

// The common part of the format chunk (WAVEFORMAT / WAVEFORMATEX).
struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint32_t averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

struct WaveFile {
  WaveFormat format;
  std::span<const std::uint8_t> data;       // the data chunk, inside the input
  std::optional<std::uint32_t> factSamples; // sample count of the fact chunk

  // Playing time from the data size and the average byte rate, in seconds.
  double NominalSeconds() const;
};

// Reads a RIFF WAVE file held in memory. Returns nullopt when the bytes are
// not RIFF/WAVE, a chunk header runs past the end, or the fmt or data chunk is
// missing or malformed. A data chunk whose stated size runs past the end (a
// cut file) is taken up to the end. The result points into `bytes`.
std::optional<WaveFile> ParseWave(std::span<const std::uint8_t> bytes);

// Decodes MPEG audio frames held in memory to interleaved signed 16-bit PCM
// at a chosen rate and channel count (libmpg123 resamples and up- or
// down-mixes as needed). The frames must outlive the decoder.
class Mp3Decoder {
 public:
  // outputRate 0 and outputChannels 0 keep the stream's own rate / channels.
  Mp3Decoder(std::span<const std::uint8_t> frames, long outputRate, int outputChannels);
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // False when libmpg123 could not be set up for the requested format.
  bool ok() const { return handle_ != nullptr; }

  // The output format. Before the first Read it is the requested one, or
  // the stream's own when 0 was asked for and the first frame has been seen.
  long rate() const { return rate_; }
  int channels() const { return channels_; }

  // Fills up to `count` samples (one sample = one value of one channel;
  // ask for whole frames of all channels); returns how many were written,
  // 0 at the end of the stream or on a damaged stream that yields nothing
  // more.
  std::size_t Read(std::int16_t* out, std::size_t count);

  // Starts again from the first frame.
  void Rewind();

 private:
  bool Open();
  void Close();

  std::span<const std::uint8_t> frames_;
  long requestedRate_;
  int requestedChannels_;
  long rate_;
  int channels_;
  mpg123_handle_struct* handle_ = nullptr;
  std::size_t feedPos_ = 0;  // frames handed to libmpg123 so far
  bool ended_ = false;
};

// Decodes a whole WAVE file whose format is MPEG Layer-3 into PCM at the
// stream's own rate and channel count. Empty when it is not one.
struct DecodedSound {
  long rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  double Seconds() const {
    return rate > 0 && channels > 0 ? double(samples.size()) / channels / rate : 0.0;
  }
};
DecodedSound DecodeWave(std::span<const std::uint8_t> bytes);

}  // namespace ziwei::sound
