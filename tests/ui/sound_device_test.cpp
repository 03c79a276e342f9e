// Playback on a real audio device: once, looped, stopped. It makes sound, so
// it runs only when ZIWEI_TEST_AUDIO=1 is set and a device is there (a
// desktop, or a sound server with a null sink); otherwise it is skipped.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

#include "ui/sound/sound.h"
#include "ui/sound/wave_mp3.h"
#include "tests/ui/qt_app.h"

using namespace ziwei::sound;

namespace {

class PlaybackOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ziwei::testing::App();
    if (qEnvironmentVariable("ZIWEI_TEST_AUDIO") != QLatin1String("1")) GTEST_SKIP() << "set ZIWEI_TEST_AUDIO=1";
    if (QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "no audio device";
  }
  void TearDown() override { StopSound(); }
};

// The first `seconds` of a recording, as a cut WAVE file.
QByteArray FirstSeconds(const char* name, double seconds) {
  const QByteArray whole = LoadSoundResource(name);
  const auto wave = ParseWave(
      {reinterpret_cast<const std::uint8_t*>(whole.constData()), std::size_t(whole.size())});
  if (!wave) return {};
  const auto dataAt = reinterpret_cast<const char*>(wave->data.data()) - whole.constData();
  return whole.left(dataAt + qsizetype(seconds * wave->format.averageBytesPerSecond));
}

}  // namespace

TEST_F(PlaybackOnDevice, OnceEndsByItselfAndDoesNotInterrupt) {
  ASSERT_TRUE(PlayWave(FirstSeconds("GUQU", 1.0), false));
  EXPECT_TRUE(IsSoundPlaying());
  PlaySoundOnce("636");  // a sound plays: this one is not started
  EXPECT_TRUE(IsSoundPlaying());
  EXPECT_TRUE(QTest::qWaitFor([] { return !IsSoundPlaying(); }, 4000))
      << "a one-second sound played once should end by itself";
}

TEST_F(PlaybackOnDevice, LoopedGoesOnUntilStopped) {
  ASSERT_TRUE(PlayWave(FirstSeconds("639", 0.5), true));
  QTest::qWait(2000);
  EXPECT_TRUE(IsSoundPlaying()) << "half a second looped still plays after two";
  QElapsedTimer clock;
  clock.start();
  StopSound();
  EXPECT_FALSE(IsSoundPlaying());
  EXPECT_LT(clock.elapsed(), 500);
}

TEST_F(PlaybackOnDevice, LoopedReplacesWhatPlays) {
  PlaySoundOnce("GUQU");
  EXPECT_TRUE(IsSoundPlaying());
  PlaySoundLooped("644");
  EXPECT_TRUE(IsSoundPlaying());
  StopSound();
  EXPECT_FALSE(IsSoundPlaying());
}
