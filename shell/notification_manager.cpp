/*
 * Update sends a request for the time and, on a later frame, passes the finished answer to
 * HandleAnswer, which cuts out the time, checks it, looks at the monthly reward and then settles
 * the daily bonus. An exception on that path ends in Update, which keeps the answer and the reason
 * until the next request. The monthly rank comes through a callback, so that payment may follow
 * frames after the check. Both payments write their marker and their credits in one transaction,
 * then refresh the top bars and show a popup.
 */
#include "shell/notification_manager.h"

#include <stdexcept>

#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/ui.h"
#include "profile/constants.h"
#include "profile/user.h"
#include "shell/notification_popup.h"
#include "table/table_texts.h"
#include "table/top_bar_owner.h"

namespace {

constexpr std::string_view kDateTimeKey = "datetime:";
constexpr std::size_t kValueOffset = 10;  // "datetime: ", the blank after the colon included
constexpr std::size_t kValueLength = 32;  // "2019-08-30T22:41:27.790480+01:00"
constexpr std::size_t kMostLogged = 240;

// The answer as one log line: whatever the server sent, line breaks and other control bytes
// are shown escaped and a long answer is cut.
std::string Printable(std::string_view text) {
    std::string line;
    // The limit is tested before each byte and an escape adds up to four characters, so the text
    // can reach 243 before it is cut. A tab (0x09) becomes \x09; bytes from 0x80 up pass
    // unchanged, which keeps UTF-8 letters whole within the line.
    for (std::size_t i = 0; i < text.size() && line.size() < kMostLogged; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            line += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            line += "\\x";
            line += kHex[c >> 4];
            line += kHex[c & 0xf];
        } else {
            line += static_cast<char>(c);
        }
    }
    if (line.size() >= kMostLogged) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}

// Reads exactly length digits and refuses anything else, a sign or blank included. The caller must
// make sure that value reaches at + length. In "2019-08-30", at 0 with length 4 builds 2, 20, 201,
// 2019.
int Number(std::string_view value, std::size_t at, std::size_t length) {
    int number = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (value[i] < '0' || value[i] > '9') {
            throw std::runtime_error("the time '" + Printable(value) + "' has no number at " +
                                     std::to_string(at));
        }
        number = number * 10 + (value[i] - '0');
    }
    return number;
}

}  // namespace

void NotificationManager::Update() {
    // Counts up from 0, so the first request goes out after 300 seconds of play, not at the start.
    totalTime += time().deltaTime;
    if (totalTime >= kSecondsBetweenChecks) {
        webTime = GetTime();  // a request still in flight is dropped
        failure_.clear();
        totalTime = 0;
    }
    if (!webTime || !webTime->isDone()) return;
    // safeLog writes on few frames, so the reason is offered on each frame and appears on those it
    // lets through.
    if (!failure_.empty()) {
        safeLog(failure_);
        return;
    }
    try {
        HandleAnswer();
        // Must come after HandleAnswer, which works on a reference to the request's text. Letting
        // the request go also keeps the next frame from handling the same answer again.
        webTime.reset();
    } catch (const std::exception& error) {
        // Kept until the next request replaces it, so it is not asked again at once.
        failure_ = std::string("No internet connection or other error ") + error.what();
        safeLog(failure_);
    }
}

std::unique_ptr<platform::HttpRequest> NotificationManager::GetTime() {
    // Without a client webTime stays null, and Update then stops before it looks for an answer.
    if (http == nullptr) return nullptr;
    return http->Get(timeService + kTimePath);
}

std::string NotificationManager::parseTimeJson(std::string_view text) {
    const std::size_t found = text.find(kDateTimeKey);
    if (found == std::string_view::npos) {
        throw std::runtime_error("the answer has no \"datetime:\" line");
    }
    const std::size_t start = found + kValueOffset;
    // substr shortens a count that runs past the end but throws for a start beyond it, hence this
    // test. The empty result is then refused by ParseServiceTime as too short.
    if (start >= text.size()) return {};
    return std::string(text.substr(start, kValueLength));
}

DateTime NotificationManager::ParseServiceTime(std::string_view value) {
    // yyyy-MM-ddTHH:mm:ss; fractions and offset are not used.
    if (value.size() < 19) {
        throw std::runtime_error("the time '" + Printable(value) + "' is too short");
    }
    const DateTime when{Number(value, 0, 4),  Number(value, 5, 2),  Number(value, 8, 2),
                        Number(value, 11, 2), Number(value, 14, 2), Number(value, 17, 2)};
    if (!IsValid(when)) {
        throw std::runtime_error("the time '" + Printable(value) + "' is not a date and time");
    }
    // A bonus time stored from a year no real answer gives would hold back every later bonus.
    if (when.year < kFirstServiceYear || when.year > kLastServiceYear) {
        throw std::runtime_error("the time '" + Printable(value) + "' is outside the years " +
                                 std::to_string(kFirstServiceYear) + " to " +
                                 std::to_string(kLastServiceYear));
    }
    return when;
}

void NotificationManager::HandleAnswer() {
    if (!webTime->error().empty()) throw std::runtime_error(webTime->error());
    const std::string& text = webTime->text();
    safeLog("Time on the server is now: " + Printable(text));
    const std::string value = parseTimeJson(text);
    safeLog("Time is = " + Printable(value));
    // Assigned only when the parse succeeds, so a bad answer leaves the previous time in place.
    CurrentDateTime = ParseServiceTime(value);

    // Comes before the daily bonus, which throws on an unreadable last time; that failure
    // therefore does not hold up the monthly check.
    checkLeaderBoard(CurrentDateTime);

    User& user = User::GetInstance();
    const std::string lastText = user.LastTimeBonus();
    const std::optional<DateTime> last = ParseDateTimeFields(lastText);
    if (!last) {
        throw std::runtime_error("the last bonus time '" + Printable(lastText) +
                                 "' is not a date and time");
    }
    platform::Log("daily bonus: the service says ", FormatDateTime(CurrentDateTime),
                  "; the last bonus was at ", FormatDateTime(*last));
    if (CalendarSeconds(*last) > CalendarSeconds(CurrentDateTime)) {
        // Stored from a device clock that ran ahead (or an earlier bad answer): no real date
        // would pass it. Counted from now instead; nothing is paid for it.
        user.SetLastTimeBonus(FormatDateTime(CurrentDateTime));
        platform::Log("daily bonus: the last bonus time ", FormatDateTime(*last),
                      " is later than the service's time ", FormatDateTime(CurrentDateTime),
                      "; counting from the service's time, the next bonus in 24 hours");
        return;
    }
    const double hours =
        static_cast<double>(CalendarSeconds(CurrentDateTime) - CalendarSeconds(*last)) / 3600.0;
    // The test is strict: 86400 seconds are exactly 24.0 hours and pay nothing, while 86401
    // seconds pay, because dividing by 3600.0 keeps the fraction.
    if (hours > targetHours) {
        targetHours = 24;
        {
            // The new time and the credits land together, so a crash cannot pay twice.
            platform::PreferencesTransaction settle(user.Store());
            user.SetLastTimeBonus(FormatDateTime(CurrentDateTime));
            user.AddBudget(kDailyBonus);
        }
        RefreshTopBars(scene());
        ShowNotification(i18n::Tr(kDailyBonusText), {}, table_texts::Collect());
        platform::Log("daily bonus: paid ", kDailyBonus, " credits");
    }
}

void NotificationManager::checkLeaderBoard(const DateTime& currentDateTime) {
    platform::Preferences& store = User::GetInstance().Store();
    const bool rewardDays =
        currentDateTime.day >= kFirstRewardDay && currentDateTime.day <= kLastRewardDay;
    // BONUS20 is 1 once the monthly reward is paid. A check outside days 20 to 25 clears it, which
    // opens the next period; within those days a missing key counts as not paid.
    if (!rewardDays) store.SetInt(Constants::BONUS20, 0);
    if (!rewardDays || (store.HasKey(Constants::BONUS20) && store.GetInt(Constants::BONUS20) != 0))
        return;
    if (leaderboard == nullptr) {
        safeLog("no leaderboard service: no monthly reward");
        return;
    }
    // The rank arrives later; only a delivered rank decides.
    platform::Ref<NotificationManager> self(this);
    // The scores may arrive after this manager is gone; self then tests false and nothing is paid.
    GetUserRank(leaderboard->LocalUserId(), [self](std::int32_t rank) {
        if (self) self->PayMonthlyReward(rank);
    });
}

// Calls rank for the user's first entry on the delivered board, if that entry has a rank. With no
// service, no scores, no entry or no rank it is not called, so the caller hears nothing of a
// failure. The callback holds its own user and rank, since it may run after this function has
// returned.
void NotificationManager::GetUserRank(const std::string& user,
                                      std::function<void(std::int32_t)> rank) {
    if (leaderboard == nullptr) return;
    leaderboard->LoadScores(
        Constants::LEADERBOARDID,
        [user, rank = std::move(rank)](const std::vector<platform::LeaderboardScore>& scores) {
            if (scores.empty()) {
                platform::Log("Failed to retrieved score");
                return;
            }
            platform::Log("Retrieved ", scores.size(), " scores");
            for (const auto& score : scores) {
                if (score.userId != user) continue;
                if (score.rank == platform::LeaderboardScore::kNoRank) {
                    platform::Log("leaderboard: the board gives player ", user,
                                  " no rank (it is kept on this device); no monthly reward");
                    return;
                }
                platform::Log("rank of ", user, ": ", score.rank);
                rank(score.rank);
                return;
            }
        });
}

void NotificationManager::PayMonthlyReward(std::int32_t rank) {
    User& user = User::GetInstance();
    platform::Preferences& store = user.Store();
    if (rank < 1 || rank > kTopRanks) return;
    // Asked again because two checks can both be waiting for scores: the first to arrive sets the
    // flag and the second stops here.
    if (store.HasKey(Constants::BONUS20) && store.GetInt(Constants::BONUS20) != 0) return;
    {
        platform::PreferencesTransaction settle(store);
        user.AddBudget(kMonthlyReward);
        store.SetInt(Constants::BONUS20, 1);
    }
    RefreshTopBars(scene());
    ShowNotification(i18n::Tr(kMonthlyRewardText), {}, table_texts::Collect());
}

void NotificationManager::ShowNotification(const std::string& message, const std::string& title,
                                           const std::string& button) {
    platform::GameObject& popup = scene().Instantiate(notificationTemplate, uiRoot.get());
    popup.localPosition = {0, 0, 0};
    popup.localScale = {1, 1, 1};
    const auto setText = [&popup](const char* name, const std::string& text) {
        // Labels are found by name inside the window, the popup's first child. A name that is not
        // there is skipped without an error, so renaming a label in the template loses its text.
        platform::GameObject* shown = popup.GetChild(0)->FindChild(name);
        if (auto* label = shown != nullptr ? shown->GetComponent<platform::Text>() : nullptr)
            label->text = text;
    };
    if (popup.childCount() > 0) {
        setText("TextShow", message);
        if (!title.empty()) setText("Title", title);
        if (platform::GameObject* answer =
                popup.GetChild(0)->FindChild(shell::kNotificationButtonName)) {
            if (auto* label = answer->GetComponentInChildren<platform::Text>())
                label->text = button;
        }
    }
    notificationObject = &popup;
}

void NotificationManager::DestroyNoficationObject() {
    // The popup may already have been removed by its own button; the reference then tests false.
    // Popups shown earlier are not touched.
    if (notificationObject) scene().Destroy(*notificationObject);
}

void NotificationManager::safeLog(std::string_view msg) const {
    // With a step of 100 a message on frame 250 is dropped and one on frame 300 is written. The
    // step is tested first because a remainder by zero is undefined; 0 turns these messages off.
    if (frameStep > 0 && time().frameCount % frameStep == 0) platform::Log(msg);
}
