/*
 * Keeps a video button's pressability and caption in step with whether a video can play.
 */
#include "services/video_offer.h"

#include "i18n/texts.h"
#include "services/ad_manager.h"

void VideoOffer::Update() {
    const bool ready = ads && ads->VideoReady();
    // Touches the widgets only on a change, but the first update always passes, whatever ready_
    // holds.
    if (shown_ && ready == ready_) return;
    shown_ = true;
    ready_ = ready;
    if (button) button->interactable = ready;
    if (caption) caption->Say(ready ? readyWords : i18n::Live(kLoading));
}
