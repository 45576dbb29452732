// The sound switch, the music and the click sound. The switch and the volumes the player chose
// in the settings panel are applied to every audio player on every frame, so players that
// appear later (a new screen, a popup) follow them. The menu plays its own loop at 0.5; a game
// plays the game loop, quieter, at 0.2; both times the chosen music volume. The switch silences
// everything for this run without touching the chosen volumes.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

class AudioManager : public platform::Component {
public:
    static constexpr int kClickPlayer = 2;
    static constexpr int kMusicPlayer = 3;
    static constexpr float kMenuMusicVolume = 0.5f;
    static constexpr float kGameMusicVolume = 0.2f;

    // Scene data: the shell's players (index 2 clicks, index 3 plays the music), the switch
    // button and its two pictures, the click clip.
    std::vector<platform::Ref<platform::AudioPlayer>> audioPlayers;
    platform::Ref<platform::Button> audioButton;
    platform::Sprite active;
    platform::Sprite inactive;
    platform::AudioClip click;
    platform::AudioClip menuMusic;  // none: the music player keeps the clip it has
    platform::AudioClip gameMusic;

    bool currentMode = true;  // sound on; not kept between runs
    bool isInMenu = true;

    // Before the first frame: sound on.
    void Start() override;
    // Every frame: re-applies the switch to all players, old and new.
    void Update() override;

    void SetAudio(bool mode);
    void ChangeAudioMode();
    void PlayClickSound();
    void SetMenuMusic(bool mode);
    // What the players play at with the sound on: every sound but the music, and the music.
    static float SoundVolume();
    float MusicVolume() const;

private:
    platform::AudioPlayer* Player(int index) const;
    // Changes the loop only when it differs, so the music does not restart on every switch.
    void PlayMusic(const platform::AudioClip& clip);
};
