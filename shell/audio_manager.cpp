/*
 * Works out what each audio player should play at from the sound switch, the volumes in the user's
 * settings and whether the menu is shown. SetAudio writes the volumes and runs again on every
 * frame, so a volume set elsewhere lasts only until the next Update; a lasting change goes through
 * currentMode or isInMenu. The music player alone gets its own level and a loop that SetMenuMusic
 * selects.
 */
#include "shell/audio_manager.h"

#include "profile/user.h"

void AudioManager::Start() {
    SetAudio(true);
}

void AudioManager::Update() {
    SetAudio(currentMode);
}

// Null for an index outside the list or an empty entry, so callers test the result before using
// it.
platform::AudioPlayer* AudioManager::Player(int index) const {
    if (index < 0 || index >= static_cast<int>(audioPlayers.size())) return nullptr;
    return audioPlayers[static_cast<std::size_t>(index)].get();
}

float AudioManager::SoundVolume() {
    return static_cast<float>(User::GetInstance().Settings().Current().soundVolume) /
           static_cast<float>(PlayerChoices::kMostVolume);
}

float AudioManager::MusicVolume() const {
    const float chosen = static_cast<float>(User::GetInstance().Settings().Current().musicVolume) /
                         static_cast<float>(PlayerChoices::kMostVolume);
    // With the music set to half of the highest volume, the menu plays at 0.5 * 0.5 = 0.25 and a
    // game at 0.2 * 0.5 = 0.1.
    return (isInMenu ? kMenuMusicVolume : kGameMusicVolume) * chosen;
}

void AudioManager::SetAudio(bool mode) {
    const float sound = mode ? SoundVolume() : 0.0f;
    for (platform::AudioPlayer* player : scene().FindObjectsOfType<platform::AudioPlayer>(true)) {
        player->volume = sound;
    }
    currentMode = mode;
    if (audioButton) {
        if (auto* image = audioButton->gameObject().GetComponent<platform::Image>()) {
            image->sprite = mode ? active : inactive;
        }
    }
    // The loop above may have given the music player the sound volume too, so its own level has to
    // be written after it.
    if (platform::AudioPlayer* music = Player(kMusicPlayer)) {
        music->volume = mode ? MusicVolume() : 0.0f;
    }
}

void AudioManager::ChangeAudioMode() {
    SetAudio(!currentMode);
}

void AudioManager::PlayClickSound() {
    platform::AudioPlayer* player = Player(kClickPlayer);
    if (player == nullptr) return;
    player->clip = click;
    player->Play();
}

void AudioManager::SetMenuMusic(bool mode) {
    // Set first, because MusicVolume below reads it to choose the level.
    isInMenu = mode;
    // With the sound off, the next frame's SetAudio puts the music back to 0.
    if (platform::AudioPlayer* music = Player(kMusicPlayer)) {
        music->volume = MusicVolume();
        PlayMusic(mode ? menuMusic : gameMusic);
    }
}

void AudioManager::PlayMusic(const platform::AudioClip& clip) {
    platform::AudioPlayer* music = Player(kMusicPlayer);
    if (music == nullptr || clip.path().empty() || music->clip.path() == clip.path()) return;
    music->clip = clip;
    music->loop = true;
    music->Play();
}
