// The BIG WIN overlay: a win of at least 20 times its stake (50 times: MEGA WIN) is celebrated
// with a coin shower, a sound of its own and the amount rolling up over three seconds. It only
// shows a win that is already in the budget and saved; a tap (or Space, which taps the spin button
// beneath) closes it at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

class BigWin : public platform::Component {
public:
    static constexpr std::int64_t kBigMultiple = 20;
    static constexpr std::int64_t kMegaMultiple = 50;
    static constexpr float kRollSeconds = 3.0f;
    static constexpr float kHoldSeconds = 1.5f;  // the full amount stays this long

    // "BIG WIN", "MEGA WIN", or "" when the win is too small to celebrate.
    static std::string TitleFor(std::int64_t win, std::int64_t stake);

    // Shows the overlay when `win` earns a title; returns whether it did.
    bool Show(std::int64_t win, std::int64_t stake);
    // Closes it (a tap); nothing is paid here.
    void Skip();
    bool Showing() const { return showing_; }

    void Update() override;
    void OnDisable() override;  // the table is hidden: the overlay goes with it

    // scene data
    platform::Ref<platform::GameObject> overlay;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> amount;
    platform::Ref<platform::Text> multiple;
    std::vector<platform::Ref<platform::GameObject>> coins;
    platform::Ref<platform::GameObject> coinShower;  // the coins' parent; hidden by reduce motion
    platform::Ref<platform::AudioPlayer> sound;
    platform::AudioClip bigSound;
    platform::AudioClip megaSound;

private:
    void PlaceCoins(float t);
    void ShowCoins();

    bool showing_ = false;
    float shown_ = 0;  // seconds since Show
    std::int64_t win_ = 0;
};

namespace table_ui {

// The inactive overlay over the whole of `screen`, with its coins; the holder stays active
// so the component runs.
BigWin& BuildBigWin(platform::Scene& scene, platform::GameObject& screen);

}  // namespace table_ui
