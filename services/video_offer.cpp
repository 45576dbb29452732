/*
 * Polls the ads but rewrites button and caption only on a change; shown_ forces the first write,
 * when "not ready" would equal ready_'s starting value.
 */
#include "services/video_offer.h"

#include "services/ad_manager.h"

void VideoOffer::Update() {
    const bool ready = ads && ads->VideoReady();
    if (shown_ && ready == ready_) return;
    shown_ = true;
    ready_ = ready;
    if (button) button->interactable = ready;
    if (caption) caption->text = ready ? readyText : kLoading;
}
