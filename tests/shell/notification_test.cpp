// The time check against a world-time server the test starts on 127.0.0.1, through the real
// libcurl client: the daily bonus, the monthly top-20 reward and what a bad answer does.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl_http.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "profile/constants.h"
#include "profile/date_text.h"
#include "profile/user.h"
#include "shell/notification_manager.h"
#include "shell/notification_popup.h"
#include "shell/shell_scene.h"
#include "support/loopback_server.h"
#include "support/profile_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fraction and the offset are not carried over when this is parsed: it gives 22:41:27 on the
// 30th, the wall-clock time as written.
const std::string kSample = "2019-08-30T22:41:27.790480+01:00";

// A board whose scores arrive when the test says so, as a networked one's would.
class FakeBoard final : public platform::LeaderboardService {
public:
    void ReportScore(std::int64_t, std::string_view, const ReportDone&) override {}
    void Activate() override {}
    std::string LocalUserId() const override { return "me"; }
    bool IsAuthenticated() const override { return true; }
    // Answers at once, unlike LoadScores, so the ranks are the only thing the tests have to wait
    // for.
    void Authenticate(const SignedIn& done) override { done(true); }
    void LoadScores(std::string_view, const ScoresLoaded& done) override {
        // Kept and not called, so a test can look at the budget between the question and the
        // answer.
        waiting.push_back(done);
    }
    void ShowLeaderboardUI() override {}

    // Answers every load so far: the player at `rank` (none: not on the board) among others.
    void Deliver(std::optional<std::int32_t> rank, bool empty = false) {
        std::vector<platform::LeaderboardScore> scores;
        if (!empty) {
            // This entry stays first with rank 1 even when the player is given rank 1 as well, so
            // the player has to be found by id and not by place in the list.
            scores.push_back({"someone", 1, 900});
            if (rank) scores.push_back({"me", *rank, 10});
        }
        // The callbacks are moved out and the list emptied before any of them runs. A load asked
        // for from inside an answer then waits for the next Deliver and does not change the vector
        // being walked. The clear is needed because a moved-from vector may hold anything.
        auto answers = std::move(waiting);
        waiting.clear();
        for (auto& answer : answers)
            answer(scores);
    }
    std::vector<ScoresLoaded> waiting;
};

// Counts how often an answer's text is read, to show a failed answer is not read again.
class CountingHttp final : public platform::HttpClient {
public:
    explicit CountingHttp(platform::HttpClient& real) : real_(real) {}
    std::unique_ptr<platform::HttpRequest> Get(const std::string& url) override {
        class Counted final : public platform::HttpRequest {
        public:
            Counted(std::unique_ptr<platform::HttpRequest> inner, int& reads)
                : inner_(std::move(inner)), reads_(reads) {}
            bool isDone() override { return inner_->isDone(); }
            const std::string& text() const override {
                // Allowed in a const method because reads_ is a reference: const protects the
                // reference, not the counter it refers to.
                ++reads_;
                return inner_->text();
            }
            const std::string& error() const override { return inner_->error(); }

        private:
            std::unique_ptr<platform::HttpRequest> inner_;
            // Refers to the client's textReads, so a request must not outlive the CountingHttp
            // that made it.
            int& reads_;
        };
        ++gets;
        return std::make_unique<Counted>(real_.Get(url), textReads);
    }
    int gets = 0;
    int textReads = 0;

private:
    platform::HttpClient& real_;
};

class NotificationTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Set before the client is built from these limits. 400 ms is well below the 2 seconds of
        // the slow server, so that case runs into the timeout, and well below the 5 seconds
        // CheckServing waits.
        limits.timeoutMs = 400;
        http = std::make_unique<platform::CurlHttpClient>(limits);
        counting = std::make_unique<CountingHttp>(*http);
        manager = &shell::BuildNotifications(scene, scene.canvas().gameObject(),
                                             {counting.get(), &board, server.url()});
        User::GetInstance();
        scene.Step(1.0f / 60.0f);
    }

    // Serves `datetime` and runs the next check until its answer is handled or has failed.
    void Check(const std::string& datetime) {
        // Set before the step that sends the request, so this check already gets the new answer.
        server.SetAnswer(LoopbackServer::TimeAnswer(datetime));
        CheckServing();
    }
    void CheckServing() {
        // One step as long as the whole interval makes the next check due at once, without running
        // 300 seconds of frames.
        scene.Step(NotificationManager::kSecondsBetweenChecks);
        const auto until = Clock::now() + std::chrono::seconds(5);
        // The transfer takes real time, so the loop waits on the real clock and runs no frames
        // meanwhile. The limit of 5 seconds keeps a request that never ends from hanging the test,
        // and without a request there is nothing to wait for.
        while (manager->webTime && !manager->webTime->isDone() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        scene.Step(1.0f / 60.0f);  // the frame that handles the answer
    }
    void SetLastBonus(const DateTime& when) {
        // The user keeps this time as text, in the form 08/30/2019 22:41:27, so the manager has to
        // read it back just as it would from a save.
        User::GetInstance().SetLastTimeBonus(FormatDateTime(when));
    }
    std::int32_t Budget() { return User::GetInstance().Budget(); }
    std::vector<std::string> Popups() {
        std::vector<std::string> texts;
        for (auto* text : scene.FindObjectsOfType<platform::Text>()) {
            // Picks the message labels by their object name, which leaves out other texts such as
            // the caption COLLECT.
            if (text->gameObject().name() == "TextShow") texts.push_back(text->text);
        }
        return texts;
    }
    int LoggedStarting(std::string_view prefix) const {
        int count = 0;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix without scanning the rest of the line.
        for (const auto& line : logged)
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    // The order of these members matters at the end: the scene goes before the board, the two
    // clients and the server. Its manager may still hold a request, which refers to the counting
    // client, which in turn refers to the curl client.
    LoopbackServer server;
    platform::HttpLimits limits;
    std::unique_ptr<platform::CurlHttpClient> http;
    std::unique_ptr<CountingHttp> counting;
    FakeBoard board;
    platform::Scene scene;
    NotificationManager* manager = nullptr;
};

TEST(TimeAnswer, TheSampleValueGivesItsWallClockTime) {
    // The datetime stands between two other lines, so the value has to be found past the first and
    // cut off before the last.
    const std::string value =
        NotificationManager::parseTimeJson("abbreviation: EEST\ndatetime: " + kSample + "\nx: y");
    EXPECT_EQ(value, kSample);
    EXPECT_EQ(NotificationManager::ParseServiceTime(value), (DateTime{2019, 8, 30, 22, 41, 27}));
}

TEST(TimeAnswer, TheYears2000To2100AreTakenWhole) {
    // The first and the last second of the accepted range. The years just outside it, 1999 and
    // 2101, are among the bad answers of the next test.
    EXPECT_EQ(NotificationManager::ParseServiceTime("2000-01-01T00:00:00.000000+02:00"),
              (DateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(NotificationManager::ParseServiceTime("2100-12-31T23:59:59.000000+02:00"),
              (DateTime{2100, 12, 31, 23, 59, 59}));
}

TEST(TimeAnswer, NoAnswerIsReadOutsideItselfAndABadOneIsAnError) {
    // Covers text without a datetime, values cut short, fields out of range (month 13, hour 24, 29
    // February in 2019, which is no leap year), a letter O in place of a zero, raw bytes and years
    // outside the range. The text with a zero byte is given a length, since it would otherwise end
    // at that byte.
    const std::string bad[] = {
        "",
        "datetime:",
        "datetime: ",
        "datetime: 2019-08-30T22:41",
        "<html><body>502 Bad Gateway</body></html>",
        "datetime: 2019-13-30T22:41:27.790480+01:00",
        "datetime: 2019-02-29T22:41:27.790480+01:00",
        "datetime: 2019-08-30T24:41:27.790480+01:00",
        "datetime: 2O19-08-30T22:41:27.790480+01:00",
        std::string("datetime: \0\xff\x80-08-30T22:41:27", 27),
        std::string(100'000, 'x'),
        // Dates no real answer gives: stored, they would hold back every later bonus.
        "datetime: 9999-12-31T23:59:59.000000+02:00",
        "datetime: 1999-12-31T23:59:59.000000+02:00",
        "datetime: 2101-01-01T00:00:00.000000+02:00",
        "datetime: 0000-01-01T00:00:00.000000+02:00",
    };
    for (const std::string& answer : bad) {
        // The two steps are nested because either may be the one that throws: the search for the
        // value or the reading of it.
        EXPECT_ANY_THROW(
            NotificationManager::ParseServiceTime(NotificationManager::parseTimeJson(answer)))
            << answer.substr(0, 60);
    }
}

TEST_F(NotificationTest, NothingIsAskedBeforeTheFirst300Seconds) {
    // These 17,940 float steps add up with some rounding error. Stopping a second short of 300 and
    // then stepping 2 seconds keeps both checks clear of it.
    for (int frame = 0; frame < 299 * 60; ++frame)
        scene.Step(1.0f / 60.0f);
    EXPECT_EQ(counting->gets, 0);
    scene.Step(2.0f);
    EXPECT_EQ(counting->gets, 1);
    EXPECT_NE(server.url().find("127.0.0.1"), std::string::npos);
}

TEST_F(NotificationTest, TheBonusNeedsMoreThan24HoursOfServiceTime) {
    const std::int32_t before = Budget();
    SetLastBonus({2019, 8, 29, 22, 41, 27});  // exactly 24 hours before the sample
    Check(kSample);
    EXPECT_EQ(Budget(), before);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(manager->CurrentDateTime, (DateTime{2019, 8, 30, 22, 41, 27}));

    // The gap is now 24 hours and 1 second, the smallest that pays. The one before was exactly 24
    // hours and did not.
    SetLastBonus({2019, 8, 29, 22, 41, 26});  // one second more
    Check(kSample);
    EXPECT_EQ(Budget(), before + 1000);
    // The stored time is that of the answer, and the next 24 hours are counted from it.
    EXPECT_EQ(User::GetInstance().LastTimeBonus(), "08/30/2019 22:41:27");
    EXPECT_EQ(Popups(), std::vector<std::string>{NotificationManager::kDailyBonusText});
    EXPECT_EQ(LoggedStarting("daily bonus: paid 1000 credits"), 1);

    // The next one counts from the service time of that answer, whatever the device says.
    Check("2019-08-31T22:41:27.000000+01:00");
    // Exactly 24 hours after the stored 22:41:27, so nothing is paid; the answer one second later
    // is the one that pays.
    EXPECT_EQ(Budget(), before + 1000);
    Check("2019-08-31T22:41:28.000000+01:00");
    EXPECT_EQ(Budget(), before + 2000);
    EXPECT_EQ(User::GetInstance().LastTimeBonus(), "08/31/2019 22:41:28");
}

// A last bonus later than the service's time (a device clock far ahead at the first start, or
// a stored answer from far ahead) would hold back the bonus for good.
TEST_F(NotificationTest, ALastBonusAheadOfTheServiceCountsFromTheServiceTimeAndPaysNothingThen) {
    const std::int32_t before = Budget();
    // One value is thousands of years ahead, the other a single second ahead of the sample's
    // 22:41:27, so even the smallest lead has to be corrected.
    for (const DateTime& ahead :
         {DateTime{9999, 12, 31, 23, 59, 59}, DateTime{2019, 8, 30, 22, 41, 28}}) {
        SetLastBonus(ahead);
        Check(kSample);
        EXPECT_EQ(Budget(), before);
        EXPECT_TRUE(Popups().empty());
        // The stored time is pulled back to that of the answer, which starts an ordinary wait of
        // 24 hours without paying for it.
        EXPECT_EQ(User::GetInstance().LastTimeBonus(), "08/30/2019 22:41:27");
    }
    Check("2019-08-31T22:41:27.000000+01:00");  // exactly 24 hours on
    EXPECT_EQ(Budget(), before);
    Check("2019-08-31T22:41:28.000000+01:00");
    EXPECT_EQ(Budget(), before + 1000);
    EXPECT_EQ(Popups(), std::vector<std::string>{NotificationManager::kDailyBonusText});
}

TEST_F(NotificationTest, AnAnswerFromFarAheadIsRefusedAndStoresNothing) {
    SetLastBonus({2019, 8, 1, 0, 0, 0});  // a good answer would pay
    const std::string lastBonus = User::GetInstance().LastTimeBonus();
    const std::int32_t before = Budget();
    // Emptied so that the error lines counted below can only come from this answer.
    logged.clear();
    Check("9999-12-31T23:59:59.000000+01:00");
    for (int frame = 0; frame < 100; ++frame)  // the error is logged on every 100th frame
        scene.Step(1.0f / 60.0f);
    EXPECT_EQ(Budget(), before);
    EXPECT_EQ(User::GetInstance().LastTimeBonus(), lastBonus);
    EXPECT_GE(LoggedStarting("No internet connection or other error the time '9999-12-31T23:59:"
                             "59.000000+01:00' is outside the years 2000 to 2100"),
              1);
    // The refused answer left the last bonus at 1 August, so the sample is far more than 24 hours
    // later and pays.
    Check(kSample);  // the next good answer pays as ever
    EXPECT_EQ(Budget(), before + 1000);
}

TEST_F(NotificationTest, TheMonthlyRewardGoesToADeliveredRankFrom1To20OncePerMonth) {
    const struct {
        const char* name;
        std::optional<std::int32_t> rank;
        bool empty;
        bool paid;
    } cases[] = {
        {"rank 5", 5, false, true},
        {"rank 1", 1, false, true},
        {"rank 20", 20, false, true},
        {"rank 21", 21, false, false},
        {"not on the board", {}, false, false},
        {"no scores", {}, true, false},
    };
    for (const auto& c : cases) {
        // This is later than the answer of the 19th, so the manager pulls it back to the 19th at
        // 12:00. The answer of the 20th is then exactly 24 hours on, which is not enough for a
        // daily bonus, and the budget shows the monthly reward alone.
        SetLastBonus({2019, 8, 20, 12, 0, 0});  // no daily bonus in these answers
        // The 19th lies outside the reward days and clears the mark that a paid case before this
        // one has left, so each case starts with a fresh month.
        Check("2019-08-19T12:00:00.000000+01:00");
        EXPECT_EQ(store.GetInt(Constants::BONUS20), 0) << c.name << ": day 19 clears the mark";
        EXPECT_TRUE(board.waiting.empty()) << c.name << ": no rank is asked outside 20 to 25";

        const std::int32_t before = Budget();
        Check("2019-08-20T12:00:00.000000+01:00");
        EXPECT_EQ(Budget(), before) << c.name << ": nothing is paid before the rank arrives";
        board.Deliver(c.rank, c.empty);
        EXPECT_EQ(Budget(), before + (c.paid ? 10000 : 0)) << c.name;
        EXPECT_EQ(store.GetInt(Constants::BONUS20) != 0, c.paid) << c.name;

        // Later answers of the month pay nothing more.
        SetLastBonus({2019, 8, 25, 12, 0, 0});
        Check("2019-08-25T12:00:00.000000+01:00");
        // If the manager asked for the rank again, it gets the same one; if it did not, nothing is
        // waiting and this does nothing. Either way the total must not change.
        board.Deliver(c.rank, c.empty);
        EXPECT_EQ(Budget(), before + (c.paid ? 10000 : 0)) << c.name;
    }
    int rewards = 0;
    for (const auto& text : Popups())
        rewards += text == NotificationManager::kMonthlyRewardText;
    // Ranks 5, 1 and 20 pay and the other three cases do not. Nothing closes the popups during the
    // loop, so they add up to 3.
    EXPECT_EQ(rewards, 3);
}

TEST_F(NotificationTest, ADownSlowOrGarbledServerChangesNothingAndLogsOncePer100Frames) {
    const struct {
        const char* name;
        std::string answer;
        double delay;
    } cases[] = {
        {"down", "", 0},
        {"hangs up", "", 0},
        {"slow", LoopbackServer::TimeAnswer(kSample), 2.0},
        {"error page", LoopbackServer::Answer("<html>no</html>", 503), 0},
        {"no datetime", LoopbackServer::Answer("<html>no</html>"), 0},
        {"short", LoopbackServer::Answer("datetime: 2019-08"), 0},
        {"binary", LoopbackServer::Answer(std::string("datetime: \0\x01\xfe\xff", 14)), 0},
        {"huge", LoopbackServer::Answer("datetime: " + std::string(100'000, '9')), 0},
    };
    // The temporary server is gone when the lambda returns, which leaves the number of a port
    // where nothing is listening any more.
    const int closedPort = [] {
        LoopbackServer gone;
        return gone.port();
    }();
    SetLastBonus({2019, 8, 1, 0, 0, 0});  // a good answer would pay
    const std::string lastBonus = User::GetInstance().LastTimeBonus();
    const std::int32_t before = Budget();
    for (const auto& c : cases) {
        // Compared as a std::string, because == on two plain character pointers would compare
        // addresses and not text.
        const bool down = c.name == std::string("down");
        manager->timeService =
            down ? "http://127.0.0.1:" + std::to_string(closedPort) : server.url();
        server.SetAnswer(c.answer, c.delay);
        logged.clear();
        // The counter runs on through all the cases, so each one is judged by its difference.
        const int readsBefore = counting->textReads;
        CheckServing();
        // 1000 frames are under 17 seconds, far less than the 300 between checks. No second
        // request falls due, and every error line counted comes from this one answer.
        for (int frame = 0; frame < 1000; ++frame)
            scene.Step(1.0f / 60.0f);
        EXPECT_EQ(Budget(), before) << c.name;
        EXPECT_EQ(User::GetInstance().LastTimeBonus(), lastBonus) << c.name;
        EXPECT_TRUE(Popups().empty()) << c.name;
        const int errors = LoggedStarting("No internet connection or other error ");
        // One line per 100 frames makes 10 over 1000 frames. The margin of one on each side allows
        // for where the frame count stood when the loop began.
        EXPECT_GE(errors, 9) << c.name;
        EXPECT_LE(errors, 11) << c.name << ": at most one line per 100 frames";
        // A transfer that failed may not be read at all, and a bad text is read once; reading it
        // on each of the 1000 frames would show up here.
        EXPECT_LE(counting->textReads - readsBefore, 1)
            << c.name << ": a failed answer is read once";
        for (const auto& line : logged) {
            // One of the answers is over 100,000 characters long and another holds raw bytes, yet
            // a log line has to stay within 600 characters and on a single line.
            EXPECT_LE(line.size(), 600u) << c.name;
            EXPECT_EQ(line.find('\n'), std::string::npos) << c.name;
        }
    }
}

// The daily bonus is paid as its popup shows; the popup's COLLECT closes it, as its own close
// button and the manager do.
TEST_F(NotificationTest, APopupClosesByItsCollectButtonItsOwnButtonOrByTheManager) {
    for (const char* close : {"collect", "cross", "manager"}) {
        SCOPED_TRACE(close);
        // Set again in every round, because the round before stored the sample's own time, after
        // which the same answer would pay nothing.
        SetLastBonus({2019, 8, 1, 0, 0, 0});
        Check(kSample);
        // Exactly one, which also shows that the popup of the previous round is gone.
        ASSERT_EQ(Popups().size(), 1u);
        platform::GameObject& popup = *manager->notificationObject;
        platform::GameObject& collect =
            *popup.GetChild(0)->FindChild(shell::kNotificationButtonName);
        EXPECT_EQ(collect.GetComponentInChildren<platform::Text>()->text, "COLLECT");
        const std::string what = close;
        if (what == "manager") {
            manager->DestroyNoficationObject();
        } else {
            const platform::GameObject& button =
                what == "collect" ? collect : *popup.GetChild(0)->FindChild("NotificationClose");
            // The two buttons are pressed through the scene's pointer handling, while the
            // manager's way is a direct call.
            const platform::Vec2 at = platform::ScreenRectOf(button).center;
            scene.InjectPointer({platform::PointerEvent::Type::Down, at, 0});
            scene.InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        }
        // Two frames leave room for the press to be handled and then for the popup to be removed,
        // before the scene is searched.
        scene.Step(1.0f / 60.0f);
        scene.Step(1.0f / 60.0f);
        EXPECT_TRUE(Popups().empty());
    }
}

}  // namespace
