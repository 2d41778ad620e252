#pragma once

#include <string>

// Sound through the engine's audio engine with the UI library's sound suffix. These functions
// do not consult the game's music and sound switches: a library effect sounds whenever the
// audio engine's effect volume is above 0.

// The name with the library's sound suffix (".wav" by default) appended when it holds no '.'.
std::string brx_SoundFileName(const std::string& name);

// Plays an effect (pitch 1, pan 0, gain 1); the third argument has no effect.
void brx_PlayEffect(const std::string& name, bool loop, bool third);
// Plays the file as background music, looping when asked.
void brx_PlayBgMusic(const std::string& name, bool loop);

// Sets the audio engine's music volume and stores it under "bgValume".
void brx_SetBgMusicValume(float volume);
// The audio engine's music volume.
float brx_GetBgMusicValume();
// Sets the audio engine's effect volume and stores it under "effectValume".
void brx_SetEffectValume(float volume);
// The audio engine's effect volume.
float brx_GetEffectValume();
