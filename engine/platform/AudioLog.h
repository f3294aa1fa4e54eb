#pragma once

namespace engine::host {

// A library run by tests has no sound device to listen to: with TRESSLY_AUDIO_LOG set in the
// environment, every audio request becomes a log line instead, "audio: pauseMusic",
// "audio: playMusic Sounds/BGM.wav loop", the files named as the game named them.
void logAudioWhenAsked();

} // namespace engine::host
