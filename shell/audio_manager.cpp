/*
 * SetAudio applies the switch: it sets the scene's players to 1 or 0, then gives the music player
 * its own level. Update repeats this with currentMode, so a volume written elsewhere lasts only
 * until the next frame's pass.
 */
#include "shell/audio_manager.h"

void AudioManager::Start() {
    SetAudio(true);
}

void AudioManager::Update() {
    SetAudio(currentMode);
}

platform::AudioPlayer* AudioManager::Player(int index) const {
    // A short list is allowed: callers get null for a missing player and skip that sound.
    if (index < 0 || index >= static_cast<int>(audioPlayers.size())) return nullptr;
    return audioPlayers[static_cast<std::size_t>(index)].get();
}

void AudioManager::SetAudio(bool mode) {
    for (platform::AudioPlayer* player : scene().FindObjectsOfType<platform::AudioPlayer>(true)) {
        player->volume = mode ? 1.0f : 0.0f;
    }
    currentMode = mode;
    if (audioButton) {
        if (auto* image = audioButton->gameObject().GetComponent<platform::Image>()) {
            image->sprite = mode ? active : inactive;
        }
    }
    // Must follow the loop, which has just set the music player to 1 like the others. With the
    // sound off it stays at 0.
    if (mode) {
        if (platform::AudioPlayer* music = Player(kMusicPlayer)) {
            music->volume = isInMenu ? kMenuMusicVolume : kGameMusicVolume;
        }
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
    isInMenu = mode;
    // With the sound off, the next frame's SetAudio puts the music back to 0.
    if (platform::AudioPlayer* music = Player(kMusicPlayer)) {
        music->volume = mode ? kMenuMusicVolume : kGameMusicVolume;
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
