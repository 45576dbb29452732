/*
 * Passes the start signal and the button press on to the service; without a service both do
 * nothing.
 */
#include "services/acv_manager.h"

#include "platform/log.h"

void ACVManager::Start() {
    if (service != nullptr) service->Activate();
}

void ACVManager::ShowLeaderboard() {
    if (service == nullptr) return;
    if (service->IsAuthenticated()) {
        service->ShowLeaderboardUI();
        return;
    }
    // The sign-in answer may come after this component is gone, so the callback checks a Ref.
    platform::Ref<ACVManager> self(this);
    service->Authenticate([self](bool success) {
        platform::Log("leaderboard: sign-in ", success ? "succeeded" : "failed");
        if (self && self->service != nullptr) self->service->ShowLeaderboardUI();
    });
}
