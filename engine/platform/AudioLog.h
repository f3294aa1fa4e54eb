#pragma once

namespace engine::host {

// The library's sound: through the Java class EngineSound when the host has it, the way a phone
// plays it. A library run by tests may ask for a log instead: with TRESSLY_AUDIO_LOG set in the
// environment, every audio request becomes a log line, "audio: pauseMusic",
// "audio: playMusic Sounds/BGM.wav loop", the files named as the game named them.
void chooseLibraryAudio();

} // namespace engine::host
