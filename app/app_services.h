// The outside services of one run: the local store, ads and leaderboard (standing in for
// networked ones behind the same interfaces), the queue that brings their answers to the frame
// loop, and the HTTP client of the time check.
#pragma once

#include <memory>

#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/service_queue.h"
#include "services/local/local_ads.h"
#include "services/local/local_store.h"
#include "services/local/stored_leaderboard.h"

namespace app {

class AppServices {
public:
    // `save` keeps the leaderboard's scores and the store's unconfirmed purchases; `http` may
    // be none (no time checks).
    AppServices(platform::Preferences& save, std::unique_ptr<platform::HttpClient> http);

    platform::ServiceQueue queue;  // declared first: it outlives the services posting to it
    local_services::LocalStore store;
    local_services::LocalAds ads;
    local_services::StoredLeaderboard leaderboard;
    std::unique_ptr<platform::HttpClient> http;
};

}  // namespace app
