// A +1000 video button that looks ready only when it can play: while no video is loaded it is
// dimmed, takes no tap, and its caption says it is loading.
#pragma once

#include <string>

#include "i18n/texts.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class AdManager;

class VideoOffer : public platform::Component {
public:
    static constexpr std::string_view kLoading = i18n::Mark("LOADING");

    // Every frame: a load may finish at any time.
    void Update() override;

    // scene data
    platform::Ref<AdManager> ads;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> caption;
    platform::Words readyWords;  // the caption once a video can play

private:
    bool shown_ = false;  // the look below has been set
    bool ready_ = false;
};
