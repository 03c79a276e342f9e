// The sound module: RIFF parsing and MPEG Layer-3 decoding of the shipped
// recordings, damaged input, and playback on a machine without audio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ui/sound/sound.h"
#include "ui/sound/wave_mp3.h"
#include "tests/ui/qt_app.h"

using namespace ziwei::sound;

namespace {

std::span<const std::uint8_t> Bytes(const QByteArray& a) {
  return {reinterpret_cast<const std::uint8_t*>(a.constData()), std::size_t(a.size())};
}
std::span<const std::uint8_t> Bytes(const std::vector<std::uint8_t>& v) { return {v.data(), v.size()}; }

// A little RIFF writer for hand-made files.
struct Riff {
  std::vector<std::uint8_t> body;
  void Id(const char* id) { body.insert(body.end(), id, id + 4); }
  void U16(unsigned v) { body.push_back(v & 0xFF); body.push_back((v >> 8) & 0xFF); }
  void U32(unsigned v) { for (int i = 0; i < 4; ++i) body.push_back((v >> (8 * i)) & 0xFF); }
  void Chunk(const char* id, const std::vector<std::uint8_t>& data, long statedSize = -1) {
    Id(id);
    U32(statedSize < 0 ? unsigned(data.size()) : unsigned(statedSize));
    body.insert(body.end(), data.begin(), data.end());
    if (data.size() % 2) body.push_back(0);
  }
  std::vector<std::uint8_t> File() const {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    const unsigned size = unsigned(body.size() + 4);
    for (int i = 0; i < 4; ++i) out.push_back((size >> (8 * i)) & 0xFF);
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

std::vector<std::uint8_t> FormatChunk(unsigned tag, unsigned channels, unsigned rate) {
  Riff f;
  f.U16(tag);
  f.U16(channels);
  f.U32(rate);
  f.U32(2000);
  f.U16(1);
  f.U16(0);
  return f.body;
}

double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += double(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / double(s.size())) / 32768.0;
}

}  // namespace

// --- the shipped recordings -------------------------------------------------

struct Recording {
  const char* name;
  double seconds;  // the playing time the program is built around
};

class ShippedRecording : public ::testing::TestWithParam<Recording> {};

TEST_P(ShippedRecording, IsMpegLayer3MonoAt16kHzWithItsPlayingTime) {
  const Recording r = GetParam();
  const QByteArray bytes = LoadSoundResource(QString::fromLatin1(r.name));
  ASSERT_FALSE(bytes.isEmpty()) << r.name;

  const auto wave = ParseWave(Bytes(bytes));
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->format.formatTag, kWaveFormatMpegLayer3);
  EXPECT_EQ(wave->format.channels, 1);
  EXPECT_EQ(wave->format.samplesPerSecond, 16000u);
  EXPECT_EQ(wave->format.averageBytesPerSecond, 2000u);
  EXPECT_NEAR(wave->NominalSeconds(), r.seconds, 1.0);

  const DecodedSound pcm = DecodeWave(Bytes(bytes));
  EXPECT_EQ(pcm.rate, 16000);
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_NEAR(pcm.Seconds(), r.seconds, 1.0);
  EXPECT_GT(Rms(pcm.samples), 0.02) << "the recording should be audible, not silence";
}

INSTANTIATE_TEST_SUITE_P(Sound, ShippedRecording,
                         ::testing::Values(Recording{"GUQU", 80}, Recording{"636", 162},
                                           Recording{"639", 161}, Recording{"644", 148}),
                         [](const auto& info) { return std::string("R") + info.param.name; });

TEST(SoundResource, NamesMatchWithoutRegardToCase) {
  const QByteArray upper = LoadSoundResource("GUQU");
  ASSERT_FALSE(upper.isEmpty());
  EXPECT_EQ(LoadSoundResource("guqu"), upper);  // the main window asks for "guqu"
  EXPECT_EQ(LoadSoundResource("GuQu"), upper);
  EXPECT_TRUE(LoadSoundResource("GUQU2").isEmpty());
  EXPECT_TRUE(LoadSoundResource("").isEmpty());
}

// --- the container -----------------------------------------------------------

TEST(ParseWave, ReadsChunksInAnyOrderAndSkipsPaddedOnes) {
  Riff r;
  r.Chunk("LIST", {1, 2, 3});  // odd length: one pad byte follows
  r.Chunk("fmt ", FormatChunk(0x55, 1, 16000));
  r.Chunk("fact", {0x40, 0x1F, 0, 0});
  r.Chunk("data", {9, 8, 7, 6});
  const auto file = r.File();
  const auto wave = ParseWave(Bytes(file));
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->format.formatTag, 0x55);
  EXPECT_EQ(wave->format.samplesPerSecond, 16000u);
  EXPECT_EQ(wave->factSamples, 8000u);
  ASSERT_EQ(wave->data.size(), 4u);
  EXPECT_EQ(wave->data[0], 9);
}

TEST(ParseWave, TakesACutDataChunkUpToTheEnd) {
  Riff r;
  r.Chunk("fmt ", FormatChunk(0x55, 1, 16000));
  r.Chunk("data", {1, 2, 3, 4, 5, 6}, /*statedSize=*/100000);
  const auto file = r.File();
  const auto wave = ParseWave(Bytes(file));
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->data.size(), 6u);
}

TEST(ParseWave, RefusesWhatIsNotAWaveFile) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto without = [](const char* skip) {
    Riff r;
    if (std::strcmp(skip, "fmt ") != 0) r.Chunk("fmt ", FormatChunk(0x55, 1, 16000));
    if (std::strcmp(skip, "data") != 0) r.Chunk("data", {1, 2});
    return r.File();
  };
  Riff shortFormat;
  shortFormat.Chunk("fmt ", {0x55, 0, 1, 0});
  shortFormat.Chunk("data", {1, 2});
  Riff noChannels;
  noChannels.Chunk("fmt ", FormatChunk(0x55, 0, 16000));
  noChannels.Chunk("data", {1, 2});
  Riff formatPastEnd;
  formatPastEnd.Chunk("fmt ", {0x55, 0, 1, 0, 0x80, 0x3E}, /*statedSize=*/16);
  std::vector<std::uint8_t> notWave = without("");
  std::memcpy(notWave.data() + 8, "AVI ", 4);

  const std::vector<Case> cases = {
      {"empty", {}},
      {"too short", {'R', 'I', 'F', 'F', 0, 0}},
      {"RIFF of another kind", notWave},
      {"no format chunk", without("fmt ")},
      {"no data chunk", without("data")},
      {"format chunk under 16 bytes", shortFormat.File()},
      {"no channels", noChannels.File()},
      {"format chunk running past the end", formatPastEnd.File()},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseWave(Bytes(c.bytes)).has_value()) << c.what;
}

// --- the decoder -------------------------------------------------------------

TEST(Mp3Decoder, ResamplesToTheDeviceFormatWithTheSamePlayingTime) {
  const QByteArray bytes = LoadSoundResource("GUQU");
  const auto wave = ParseWave(Bytes(bytes));
  ASSERT_TRUE(wave.has_value());
  Mp3Decoder decoder(wave->data, 48000, 2);
  ASSERT_TRUE(decoder.ok());
  std::vector<std::int16_t> block(48000 * 2);
  std::size_t total = 0;
  while (const std::size_t n = decoder.Read(block.data(), block.size())) total += n;
  EXPECT_EQ(decoder.rate(), 48000);
  EXPECT_EQ(decoder.channels(), 2);
  EXPECT_NEAR(double(total) / 2 / 48000, 80.0, 1.0);
}

TEST(Mp3Decoder, RewindStartsAgainFromTheFirstFrame) {
  const QByteArray bytes = LoadSoundResource("639");
  const auto wave = ParseWave(Bytes(bytes));
  ASSERT_TRUE(wave.has_value());
  Mp3Decoder decoder(wave->data, 16000, 1);
  std::vector<std::int16_t> first(16000), again(16000), skip(16000 * 5);
  ASSERT_EQ(decoder.Read(first.data(), first.size()), first.size());
  decoder.Read(skip.data(), skip.size());
  decoder.Rewind();
  ASSERT_EQ(decoder.Read(again.data(), again.size()), again.size());
  EXPECT_EQ(first, again);
}

TEST(Mp3Decoder, DamagedFramesGiveNothingAndEnd) {
  std::vector<std::uint8_t> noise(20000);
  unsigned x = 12345;
  for (auto& b : noise) b = (x = x * 1103515245u + 12345u) >> 24;
  Mp3Decoder decoder({noise.data(), noise.size()}, 16000, 1);
  std::vector<std::int16_t> out(4096);
  std::size_t total = 0;
  for (int i = 0; i < 100; ++i) {
    const std::size_t n = decoder.Read(out.data(), out.size());
    if (n == 0) break;
    total += n;
  }
  EXPECT_EQ(decoder.Read(out.data(), out.size()), 0u) << "the stream must come to an end";
  EXPECT_LT(total, 16000u) << "random bytes should not decode to a second of sound";
}

TEST(DecodeWave, IsEmptyForOtherFormats) {
  Riff pcm;
  pcm.Chunk("fmt ", FormatChunk(0x0001, 1, 16000));
  pcm.Chunk("data", {0, 0, 0, 0});
  const auto file = pcm.File();
  EXPECT_TRUE(DecodeWave(Bytes(file)).samples.empty());
}

// --- playback ----------------------------------------------------------------

// The test machine has no sound server; pointing the client library at a
// socket that does not exist makes sure of it on a desktop too.
class PlaybackWithoutDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ziwei-test-no-sound");
    ziwei::testing::App();
  }
  static int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible();
    return n;
  }
};

TEST_F(PlaybackWithoutDevice, NeitherBlocksNorShowsAnything) {
  QElapsedTimer clock;
  clock.start();
  PlaySoundOnce("guqu");
  PlaySoundLooped("636");
  PlaySoundOnce("no such sound");
  StopSound();
  QApplication::processEvents();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(IsSoundPlaying());
  EXPECT_EQ(VisibleWindows(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PlaybackWithoutDevice, DamagedBytesAreIgnored) {
  const QByteArray good = LoadSoundResource("GUQU");
  const std::vector<QByteArray> damaged = {
      QByteArray(), QByteArray("RIFF"), good.left(60), good.left(200),
      QByteArray(4000, '\xFF')};
  for (const QByteArray& bytes : damaged) {
    EXPECT_FALSE(PlayWave(bytes, true));
    EXPECT_FALSE(IsSoundPlaying());
  }
  EXPECT_EQ(VisibleWindows(), 0);
}
