/*
 * Keeps scores as text in the preference store and answers sign-in, reports and loads through the
 * service queue after latencySeconds. Scores are written at once; only the answers wait. Showing
 * the board goes through the same delayed load, whose callback builds the panel, and panel_ then
 * marks it as open until the close button clears it. The posted sign-in and load callbacks hold
 * this object's address, so it has to outlive them in the queue.
 */
#include "services/local/stored_leaderboard.h"

#include <algorithm>
#include <charconv>

#include "i18n/texts.h"
#include "platform/log.h"
#include "profile/constants.h"
#include "services/local/service_panel.h"
#include "table/ui_parts.h"

namespace local_services {

StoredLeaderboard::StoredLeaderboard(platform::ServiceQueue& queue, platform::Preferences& store,
                                     std::string localUserId)
    : queue_(queue), store_(store), userId_(std::move(localUserId)) {}

void StoredLeaderboard::Attach(platform::Scene& scene, platform::GameObject& overlay) {
    scene_ = &scene;
    overlay_ = &overlay;
}

void StoredLeaderboard::StoreScore(std::string_view board, std::string_view userId,
                                   std::int64_t score) {
    // Board "top" and player "me" give the key "Leaderboard:top:me". No comparison is made with a
    // score already there, so a lower one replaces a higher one.
    store_.SetString(kKeyPrefix + std::string(board) + ":" + std::string(userId),
                     std::to_string(score));
}

void StoredLeaderboard::ReportScore(std::int64_t score, std::string_view board,
                                    const ReportDone& done) {
    // Written at once, inside whatever round transaction is open; the answer comes later.
    StoreScore(board, userId_, score);
    if (done) queue_.Post([done] { done(true); }, latencySeconds);
}

void StoredLeaderboard::Authenticate(const SignedIn& done) {
    queue_.Post(
        [this, done] {
            // failSignIn is read when the answer runs, so a change made while it waits still
            // counts.
            signedIn_ = !failSignIn;
            if (done) done(signedIn_);
        },
        latencySeconds);
}

std::vector<platform::LeaderboardScore> StoredLeaderboard::Scores(std::string_view board) const {
    // The closing colon keeps board "top" from also matching the keys of a board called "top2".
    const std::string prefix = kKeyPrefix + std::string(board) + ":";
    std::vector<platform::LeaderboardScore> scores;
    for (const std::string& key : store_.Keys()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string text = store_.GetString(key);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be a number in range: an empty value or "12x" is left out of the
        // board.
        if (error != std::errc{} || end != text.data() + text.size()) continue;
        scores.push_back({key.substr(prefix.size()), 0, value});
    }
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.value > b.value; });
    // Ranks are places in the sorted list, not shared on a tie: 500, 500, 300 get 1, 2, 3.
    for (std::size_t i = 0; i < scores.size(); ++i)
        scores[i].rank = static_cast<std::int32_t>(i + 1);
    return scores;
}

void StoredLeaderboard::LoadScores(std::string_view board, const ScoresLoaded& done) {
    queue_.Post(
        [this, board = std::string(board), done] {
            if (!done) return;
            // Kept on this device, the board ranks the player among no one else: it gives no
            // rank, so no reward for a rank pays on it.
            std::vector<platform::LeaderboardScore> scores = Scores(board);
            for (auto& score : scores)
                score.rank = platform::LeaderboardScore::kNoRank;
            done(scores);
        },
        latencySeconds);
}

void StoredLeaderboard::ShowLeaderboardUI() {
    if (panel_) return;
    LoadScores(Constants::LEADERBOARDID,
               [this](const std::vector<platform::LeaderboardScore>& scores) {
                   // Checked again because two presses within the latency both start a load; the
                   // first answer builds the panel and the second must not build another.
                   if (!panel_) BuildPanel(scores);
               });
}

void StoredLeaderboard::BuildPanel(const std::vector<platform::LeaderboardScore>& scores) {
    if (scene_ == nullptr || !overlay_) {
        platform::Log("leaderboard: ", scores.size(), " scores; no screen to show them on");
        return;
    }
    using namespace table_ui;
    // Qualified because the member function of the same name hides the free one. The sign-in state
    // is read here once, so the message of an open panel doesn't follow a later sign-in.
    Panel panel = local_services::BuildPanel(
        *scene_, *overlay_, "LeaderboardPanel", i18n::Live("LEADERBOARD"),
        i18n::Live(signedIn_ ? i18n::Mark("Scores kept on this device")
                             : i18n::Mark("Not signed in: scores kept on this device")),
        {}, {1000, 860});
    panel.message->gameObject().localPosition = {0, -330, 0};
    panel.message->fontSize = 26;
    platform::OnPhone(panel.message->gameObject(), {.fontSize = kPhoneCaption});
    PictureButton(*scene_, *panel.window, "LeaderboardCloseButton", "Images/UI/button_close",
                  {455, 385}, {90, 90}, [this] {
                      // Clearing panel_ is what lets ShowLeaderboardUI open the board again.
                      if (panel_ && scene_ != nullptr) scene_->Destroy(*panel_);
                      panel_.reset();
                  });
    float y = 170;  // below the divider drawn into the window picture
    if (scores.empty()) {
        Label(*scene_, *panel.window, "Empty",
              i18n::Live("No scores yet: play to get on the board"), {0, 0}, {900, 60}, 34,
              kCaption, false);
    }
    // Rows are 50 apart, so the tenth lands at 170 - 9 * 50 = -280, just above the message moved
    // to -330.
    for (std::size_t i = 0; i < scores.size() && i < kRowsShown; ++i, y -= 50) {
        const auto& score = scores[i];
        const bool mine = score.userId == userId_;
        const platform::Color color = mine ? kGold : kWhite;
        const std::string row = "Row" + std::to_string(i);
        Label(*scene_, *panel.window, row + "Rank", std::to_string(i + 1) + ".", {-330, y},
              {120, 50}, 34, color, mine, platform::Text::Align::Right);
        // The id is copied into the words, since `score` refers to a list that lasts only as long
        // as the load's answer.
        Label(
            *scene_, *panel.window, row + "Name",
            mine ? i18n::Live("You") : [id = score.userId] { return id; }, {-40, y}, {420, 50}, 34,
            color, mine, platform::Text::Align::Left);
        Label(
            *scene_, *panel.window, row + "Score",
            [value = score.value] { return i18n::Count(value); }, {300, y}, {260, 50}, 34, color,
            mine, platform::Text::Align::Right);
    }
    panel_ = panel.root;
}

}  // namespace local_services
