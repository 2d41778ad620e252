#pragma once

#include <string>

// The game's background music and sound effects, with the player's two switches.
//
// The switches live in the settings store as "music" and "sound" (both on at the first start)
// and are written whenever they are set. Music that the switch turned off is only paused, so
// switching it on again resumes the same track; the first time music is allowed it starts
// "audio/game.mp3" looping. Effects play only while the sound switch is on. Main thread only.
class Audio {
public:
    // The singleton; on first use it reads the two switches from the settings store.
    static Audio* getInstance();
    // Deletes the singleton; the next `getInstance` reads the switches anew.
    static void purgeInstance();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The music switch.
    bool getMusicCanPlay() const { return m_musicCanPlay; }
    // The sound-effects switch.
    bool getSoundCanPlay() const { return m_soundCanPlay; }
    // Off pauses the music; on resumes music started before, or else starts "audio/game.mp3"
    // looping. Writes "music".
    void setMusicCanPlay(bool on);
    // Writes "sound"; effects already playing go on.
    void setSoundCanPlay(bool on);

    // Pauses the music whatever the switch (the game goes to the background).
    void pauseBackgroundMusic();
    // Resumes the music, only while the music switch is on (the game comes back).
    void resumeBackgroundMusic();
    // Plays a track as the background music, looping when asked; an empty path plays
    // "audio/game.mp3". Nothing while the music switch is off.
    void playMusic(const std::string& path, bool loop);

    // Plays an effect at natural pitch, centred, at full gain; nothing while the sound switch
    // is off.
    void playEffect(const std::string& path, bool loop = false);
    // Plays the click "audio/click_sub.wav" once; nothing while the sound switch is off.
    void playDefaultEffect();
    // Stops every playing effect, whoever started it and whatever the switch.
    void stopAllEffects();

private:
    Audio();

    bool m_musicCanPlay;
    bool m_soundCanPlay;
    // Whether the game has started background music; decides between resuming and starting.
    bool m_musicStarted = false;
};
