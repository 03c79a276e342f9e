// 声音: the program's sound module.
//
// Plays the recordings the program carries as resources of the type
// "CUSTOM" (":/CUSTOM/<name>", names matched without regard to case): RIFF
// WAVE files whose format chunk is MPEG Layer-3. Playback is asynchronous;
// the bytes of the resource last loaded (the sound buffer) stay with the
// module while they play. No call reports an error: a missing resource, a
// damaged file or a machine without an audio device simply gives silence,
// and no call waits for the sound.
#pragma once

#include <QByteArray>
#include <QString>

namespace ziwei::sound {

// Plays the resource once. If a sound of this module is already playing it
// is left alone and the new one is not started.
void PlaySoundOnce(const QString& name);

// Stops any sound, then plays the resource in an endless loop.
void PlaySoundLooped(const QString& name);

// Stops any sound; when it returns nothing of this module plays.
void StopSound();

// True while a sound of this module is playing (started and not yet
// finished or stopped).
bool IsSoundPlaying();

// The bytes of the resource `name` of the type "CUSTOM", or empty when there
// is none. The bytes point into the program's resources; nothing is copied.
QByteArray LoadSoundResource(const QString& name);

// Plays WAVE bytes held in memory, once or looped, as the two functions
// above do after loading the resource. Returns whether playback started.
bool PlayWave(const QByteArray& wave, bool looped);

}  // namespace ziwei::sound
