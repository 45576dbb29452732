// Every 300 seconds asks the world-time service for the time and decides two rewards on the
// service's time, never the device clock: the daily bonus (more than 24 hours after the last
// one) and, on days 20 to 25, the monthly reward for a top-20 rank on the experience board.
// Each reward is announced in a popup copied from the notification template.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "i18n/texts.h"
#include "platform/http.h"
#include "platform/leaderboard.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "profile/date_text.h"
#include "table/table_texts.h"

// The shape of the service's answer; the answer is read by cutting its text.
struct ResponseTimeWeb {
    std::string datetime;
};

class NotificationManager : public platform::Component {
public:
    static constexpr float kSecondsBetweenChecks = 300.0f;
    static constexpr std::int32_t kDailyBonus = 1000;
    static constexpr std::int32_t kMonthlyReward = 10000;
    static constexpr std::int32_t kTopRanks = 20;
    static constexpr int kFirstRewardDay = 20;
    static constexpr int kLastRewardDay = 25;
    // An answer outside these years is a bad one.
    static constexpr int kFirstServiceYear = 2000;
    static constexpr int kLastServiceYear = 2100;
    static inline const std::string kTimePath = "/api/timezone/Europe/Bucharest.txt";
    // In English: the popups say them in the spoken language.
    static inline const std::string kDailyBonusText =
        std::string(i18n::Mark("Congrats! You just took \nyour daily bonus + 1000!"));
    static inline const std::string kMonthlyRewardText =
        std::string(i18n::Mark("You won 10.000 credits for being in top 20 players!"));
    // The throttled log writes only on frames whose number is a multiple of it.
    static inline std::int32_t frameStep = 100;

    // Scene data.
    std::string notificationTemplate = "Notification";
    platform::Ref<platform::GameObject> uiRoot;
    platform::HttpClient* http = nullptr;
    platform::LeaderboardService* leaderboard = nullptr;
    std::string timeService = "https://worldtimeapi.org";  // scheme://host[:port]

    platform::Ref<platform::GameObject> notificationObject;  // the popup shown last
    float totalTime = 0;
    std::unique_ptr<platform::HttpRequest> webTime;  // in flight, or answered and not handled
    DateTime CurrentDateTime{1996, 10, 29, 0, 0, 0};
    std::int32_t targetHours = 24;

    // Every frame: the time check.
    void Update() override;

    std::unique_ptr<platform::HttpRequest> GetTime();
    // The (up to) 32 characters after "datetime: "; throws when the answer has no such line.
    static std::string parseTimeJson(std::string_view text);
    // The date-time the cut value names; throws unless it is one.
    static DateTime ParseServiceTime(std::string_view value);
    void checkLeaderBoard(const DateTime& currentDateTime);
    // Loads the experience board and hands `rank` the rank of `user`, if it is on the board.
    void GetUserRank(const std::string& user, std::function<void(std::int32_t)> rank);
    // With a title, it replaces the template's own ("GOOD NEWS!"); `button` is the word on the
    // button that closes it (a reward's is COLLECT).
    void ShowNotification(const std::string& message, const std::string& title = {},
                          const std::string& button = table_texts::Ok());
    void DestroyNoficationObject();
    void safeLog(std::string_view msg) const;

private:
    void HandleAnswer();
    void PayMonthlyReward(std::int32_t rank);

    // Why the kept answer could not be used: it is logged again, never read again.
    std::string failure_;
};
