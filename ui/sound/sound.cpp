#include "ui/sound/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDir>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QResource>

#include <memory>

#include "ui/sound/wave_mp3.h"

namespace ziwei::sound {
namespace {

constexpr const char* kResourceFolder = ":/CUSTOM";

std::span<const std::uint8_t> BytesOf(const QByteArray& a) {
  return {reinterpret_cast<const std::uint8_t*>(a.constData()), std::size_t(a.size())};
}

// Decoded PCM pulled by the audio sink: decodes a little at a time, so
// starting a long recording costs nothing up front, and starts again from
// the first frame when it is looped.
class PcmStream : public QIODevice {
 public:
  PcmStream(std::span<const std::uint8_t> frames, long rate, int channels, bool looped,
            QObject* parent)
      : QIODevice(parent), decoder_(frames, rate, channels), channels_(channels),
        looped_(looped) {}

  bool ok() const { return decoder_.ok(); }
  bool finished() const { return finished_; }

  bool isSequential() const override { return true; }
  bool atEnd() const override { return finished_; }
  qint64 bytesAvailable() const override {
    return (finished_ ? 0 : 1 << 16) + QIODevice::bytesAvailable();
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 frameBytes = qint64(sizeof(std::int16_t)) * channels_;
    const std::size_t want = std::size_t(maxSize - maxSize % frameBytes) / sizeof(std::int16_t);
    auto* out = reinterpret_cast<std::int16_t*>(data);
    std::size_t got = 0;
    while (got < want && !finished_) {
      const std::size_t n = decoder_.Read(out + got, want - got);
      if (n > 0) {
        got += n;
        sinceStart_ += n;
        continue;
      }
      if (looped_ && sinceStart_ > 0) {
        decoder_.Rewind();
        sinceStart_ = 0;
      } else {
        finished_ = true;  // the end, or a stream that gives nothing at all
      }
    }
    return qint64(got * sizeof(std::int16_t));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  Mp3Decoder decoder_;
  int channels_;
  bool looped_;
  bool finished_ = false;
  std::size_t sinceStart_ = 0;
};

class SoundPlayer : public QObject {
 public:
  explicit SoundPlayer(QObject* parent) : QObject(parent) {}
  ~SoundPlayer() override { Stop(); }

  bool playing() const {
    if (sink_ == nullptr || stream_ == nullptr) return false;
    const QAudio::State state = sink_->state();
    return state == QAudio::ActiveState ||
           (state == QAudio::IdleState && !stream_->finished());
  }

  bool Play(const QByteArray& wave, bool looped) {
    Stop();
    soundBuffer_ = wave;
    const auto parsed = ParseWave(BytesOf(soundBuffer_));
    if (!parsed || parsed->format.formatTag != kWaveFormatMpegLayer3) return false;

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    // Ask for the recording's own format; a device that cannot take it gets
    // its preferred rate and channel count, resampled by the decoder.
    QAudioFormat format;
    format.setSampleRate(int(parsed->format.samplesPerSecond));
    format.setChannelCount(parsed->format.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
      format = device.preferredFormat();
      format.setSampleFormat(QAudioFormat::Int16);
      if (format.channelCount() > 2) format.setChannelCount(2);
      if (!device.isFormatSupported(format)) return false;
    }

    auto stream = std::make_unique<PcmStream>(parsed->data, format.sampleRate(),
                                              format.channelCount(), looped, this);
    if (!stream->ok() || !stream->open(QIODevice::ReadOnly)) return false;
    auto sink = std::make_unique<QAudioSink>(device, format, this);
    QObject::connect(sink.get(), &QAudioSink::stateChanged, this,
                     [this](QAudio::State state) { OnState(state); });
    sink->start(stream.get());
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) return false;
    stream_ = stream.release();
    sink_ = sink.release();
    return true;
  }

  void Stop() {
    if (sink_ != nullptr) {
      sink_->disconnect(this);
      sink_->stop();
      sink_->deleteLater();
      sink_ = nullptr;
    }
    if (stream_ != nullptr) {
      stream_->close();
      stream_->deleteLater();
      stream_ = nullptr;
    }
  }

 private:
  void OnState(QAudio::State state) {
    if (sink_ == nullptr) return;
    const bool drained = state == QAudio::IdleState && stream_ != nullptr && stream_->finished();
    if (drained || state == QAudio::StoppedState) Stop();
  }

  QByteArray soundBuffer_;  // the resource last loaded; read while it plays
  QAudioSink* sink_ = nullptr;
  PcmStream* stream_ = nullptr;
};

// The one player, owned by the application object so that it goes before
// the audio system does. Null without an application object.
SoundPlayer* Player() {
  static QPointer<SoundPlayer> player;
  if (player.isNull()) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    player = new SoundPlayer(app);
  }
  return player.data();
}

}  // namespace

QByteArray LoadSoundResource(const QString& name) {
  const QDir folder(QString::fromLatin1(kResourceFolder));
  const QStringList entries = folder.entryList(QDir::Files);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
    const QResource resource(folder.filePath(entry));
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
      return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                     qsizetype(resource.size()));
    return resource.uncompressedData();
  }
  return {};
}

bool PlayWave(const QByteArray& wave, bool looped) {
  SoundPlayer* player = Player();
  return player != nullptr && player->Play(wave, looped);
}

void PlaySoundOnce(const QString& name) {
  SoundPlayer* player = Player();
  if (player == nullptr || player->playing()) return;
  const QByteArray wave = LoadSoundResource(name);
  if (!wave.isEmpty()) player->Play(wave, false);
}

void PlaySoundLooped(const QString& name) {
  StopSound();
  SoundPlayer* player = Player();
  if (player == nullptr) return;
  const QByteArray wave = LoadSoundResource(name);
  if (!wave.isEmpty()) player->Play(wave, true);
}

void StopSound() {
  if (SoundPlayer* player = Player()) player->Stop();
}

bool IsSoundPlaying() {
  SoundPlayer* player = Player();
  return player != nullptr && player->playing();
}

}  // namespace ziwei::sound
