// The store, the ads and the leaderboard as the menu wires them, over the local services, in a
// headless scene: answers come on later frames, exactly as a networked service's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "platform/open_url.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/service_queue.h"
#include "platform/ui.h"
#include "profile/constants.h"
#include "profile/user.h"
#include "services/acv_manager.h"
#include "services/ad_manager.h"
#include "services/local/local_ads.h"
#include "services/local/local_store.h"
#include "services/local/stored_leaderboard.h"
#include "services/services_scene.h"
#include "services/shop_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/shell_scene.h"
#include "support/profile_fixture.h"
#include "table/top_bar_owner.h"

namespace {

using platform::GameObject;
using platform::Scene;

// A game screen whose top bar counts its refreshes.
class CountingTable : public platform::Component, public TopBarOwner {
public:
    // Counts the call and draws nothing, so a test can compare `refreshes` before and after a step
    // to see how often the table was told.
    void UpdateTopBar() override { ++refreshes; }
    int refreshes = 0;
};

// Runs the real menu and services wiring over local services in a scene with no window. Build
// makes everything afresh over the save that the fixture keeps, Tap and Seconds play the part of
// the player and of time passing, and Shown and Budget read the result. A test that needs a
// restart, or another kind of start, sets the fields below and calls Build again.
class ServicesTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Build();
    }
    // A fresh start: new services (over the same save) and a new scene.
    void Build(bool settle = true) {
        // The old objects go in the reverse of the order they depend on each other: the scene
        // holds the services, and the services hold the queue by reference, so the queue is
        // replaced only after all three services are gone.
        scene.reset();
        localStoreOwned.reset();
        adsOwned.reset();
        boardOwned.reset();
        queueOwned = std::make_unique<platform::ServiceQueue>();
        // The local store asks this function for the text of a product. Only gold2 gets a readable
        // one here; the other ids are returned as they are.
        localStoreOwned =
            std::make_unique<local_services::LocalStore>(queue(), store, [](const std::string& id) {
                return id == "gold2" ? std::string("12,500 credits") : id;
            });
        // Like failLoads below, this is set before BuildServices wires the services, so that their
        // very first start or load already meets the failure.
        localStore().startFailure = storeStartFailure;
        adsOwned = std::make_unique<local_services::LocalAds>(queue());
        ads().failLoads = adsFail;
        boardOwned = std::make_unique<local_services::StoredLeaderboard>(queue(), store, "me");
        scene = std::make_unique<Scene>();
        GameObject& root = scene->canvas().gameObject();
        // The only game on the menu, so LoadGame(0) opens it. Its factory also keeps the pointer
        // through which the tests read the refresh count.
        const shell::GameScreen game{
            "Table", "Images/UI/game_slot", [this](Scene& s, GameObject& parent) -> GameObject& {
                GameObject& screen = s.CreateObject("TableScreen", &parent);
                table = &screen.AddComponent<CountingTable>();
                return screen;
            }};
        shell::Shell shell = shell::BuildShell(*scene, root, {game}, nullptr);
        menu = &shell.menu;
        // The function that opens an address is replaced by one that records it in `opened` and
        // reports success, so no browser starts during a test.
        built = std::make_unique<services::Services>(
            services::BuildServices(*scene, root, shell.menu, shell.audio,
                                    {localStore(), ads(), board(), queue(),
                                     [this](const std::string& url) {
                                         opened.push_back(url);
                                         return true;
                                     },
                                     "app", "banner", "rewarded"}));
        // The local services show their own panels on the overlay, which exists only once
        // BuildServices has returned.
        localStore().Attach(*scene, built->overlay);
        ads().Attach(*scene, built->overlay);
        board().Attach(*scene, built->overlay);
        // A test that passes false sees the scene before any service has answered, for example
        // with the videos still loading.
        if (settle) Seconds(1);  // the store and the ads answer their start
    }
    void Frame() { scene->Step(1.0f / 60.0f); }
    // Runs whole frames and drops a remainder: 1 second is 60 steps. Service answers arrive during
    // these steps, so a test must call this before it checks what an answer did.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            Frame();
    }
    // Presses and releases at the centre of the object on screen, then steps one frame so that the
    // scene handles both events. A failed ASSERT leaves only this helper; the test that called it
    // runs on.
    void Tap(std::string_view name) {
        GameObject* object = scene->Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name;
        const platform::Vec2 at = platform::ScreenRectOf(*object).center;
        scene->InjectPointer({platform::PointerEvent::Type::Down, at, 0});
        scene->InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        Frame();
    }
    // False both for an object that is hidden and for one that does not exist. A test that must
    // tell these apart also checks Find.
    bool Shown(std::string_view name) {
        GameObject* object = scene->Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::int32_t Budget() { return User::GetInstance().Budget(); }
    ShopManager& shop() { return built->shop; }

    platform::ServiceQueue& queue() { return *queueOwned; }
    local_services::LocalStore& localStore() { return *localStoreOwned; }
    local_services::LocalAds& ads() { return *adsOwned; }
    local_services::StoredLeaderboard& board() { return *boardOwned; }

    // These two are copied into the services by Build, so changing them has no effect until the
    // next Build.
    std::string storeStartFailure;
    bool adsFail = false;
    // Declared before the services that refer to it, so it is destroyed after them.
    std::unique_ptr<platform::ServiceQueue> queueOwned;
    std::unique_ptr<local_services::LocalStore> localStoreOwned;
    std::unique_ptr<local_services::LocalAds> adsOwned;
    std::unique_ptr<local_services::StoredLeaderboard> boardOwned;
    std::unique_ptr<Scene> scene;  // declared last, so it goes first: it holds the services
    // These two pointers own nothing. They point into the current scene, and a new Build or a
    // reset of the scene leaves the old values dangling.
    MainMenuManager* menu = nullptr;
    CountingTable* table = nullptr;
    std::unique_ptr<services::Services> built;
    std::vector<std::string> opened;
};

TEST_F(ServicesTest, EachPackButtonBuysItsPackAfterTheStoreConfirms) {
    // Each option button with the credits it must add, written out here so that a change to the
    // shop's own amounts shows up as a failure.
    const struct {
        std::int32_t option;
        std::int32_t credits;
    } packs[] = {{1, 2500}, {2, 12500}, {3, 55000}, {4, 120000}};
    Tap("StoreButton");
    ASSERT_TRUE(Shown("StorePanel"));
    for (const auto& pack : packs) {
        const std::int32_t before = Budget();
        Tap("Pack" + std::to_string(pack.option) + "Buy");
        ASSERT_TRUE(Shown("StoreConfirm")) << pack.option;
        EXPECT_EQ(Budget(), before) << "nothing is credited before the store answers";
        // Confirming only sends the request. The credits come with the store's answer on a later
        // frame, hence the wait before the budget is compared.
        Tap("StoreConfirmButton");
        Seconds(1);
        EXPECT_EQ(Budget(), before + pack.credits) << pack.option;
        EXPECT_FALSE(Shown("StoreConfirm"));
    }
    // A transaction left pending would be delivered again at the next start, so an empty list
    // matters as much as the right budget.
    EXPECT_TRUE(localStore().PendingTransactions().empty()) << "every purchase was completed";
    // The number in a product id is not always the option's number: the options end at 4, yet one
    // of them buys gold5, while gold4 carries no credits in the next test.
    EXPECT_TRUE(Logged("Purchasing product asychronously: 'gold5'"));
    EXPECT_TRUE(Logged("store: ready; its products are registered"));
    EXPECT_EQ(ShopManager::CreditsText(2500), "2,500");
    EXPECT_EQ(ShopManager::CreditsText(120000), "120,000");
    EXPECT_EQ(ShopManager::CreditsText(999), "999");
}

TEST_F(ServicesTest, OptionsOutsideOneToFourAndPacksWithoutCreditsBuyNothing) {
    // 0 and 5 lie just outside the valid range. Asking stays false because the request never
    // reaches the store, so no confirmation opens.
    for (const int option : {0, 5, -1}) {
        shop().BuyGold(option);
        EXPECT_FALSE(localStore().Asking()) << option;
    }
    const std::int32_t before = Budget();
    // The ids must match exactly, including case, so "Gold2" is not gold2. Each purchase has its
    // own transaction id, such as t-gold4, so it is not refused credits as a repeat. The true
    // result tells the store to finish the purchase and not keep it pending.
    for (const char* product : {"gold4", "gold6", "Gold2", ""}) {
        EXPECT_TRUE(shop().ProcessPurchase({product, std::string("t-") + product}))
            << product << " is completed, without credits";
    }
    EXPECT_EQ(Budget(), before);
}

TEST_F(ServicesTest, APurchaseDeliveredTwiceOrAgainAfterARestartIsCreditedOnce) {
    const std::int32_t before = Budget();
    std::vector<std::string> told;
    shop().announce = [&told](const std::string& text) { told.push_back(text); };
    EXPECT_TRUE(shop().ProcessPurchase({"gold2", "t-1"}));
    // The same transaction id again: the result is still true, so the store can finish it, but the
    // budget moves by 12500 once, not by 25000.
    EXPECT_TRUE(shop().ProcessPurchase({"gold2", "t-1"}));
    EXPECT_EQ(Budget(), before + 12500);
    EXPECT_EQ(told, std::vector<std::string>{"12,500 credits added"}) << "said once, as paid";
    // The callback refers to the local `told`, while the shop belongs to the fixture and outlives
    // this test's body.
    shop().announce = {};
    EXPECT_TRUE(
        Logged("store: purchase t-1 of gold2 was credited before; completed again without "
               "credits"));

    // Now the store itself repeats the delivery of one purchase. Only one more pack is added,
    // which makes 2 x 12500 = 25000 since the start.
    localStore().deliverTwice = true;
    shop().BuyGold(2);
    localStore().Confirm();
    Seconds(2);
    EXPECT_EQ(Budget(), before + 25000);

    // A purchase paid while no shop could take it stays pending and is paid at the next start.
    localStore().deliverTwice = false;
    shop().BuyGold(2);
    localStore().Confirm();
    scene.reset();  // the game ends before the store answers
    // With the scene gone no frame drives the queue, so it is pumped by hand. Two pumps are needed
    // because work never runs in the first pump after it was posted; the second one runs it.
    queue().Pump(1.0f);
    queue().Pump(1.0f);
    EXPECT_EQ(localStore().PendingTransactions().size(), 1u);
    // The new store reads the same save, finds the pending transaction and delivers it to the new
    // shop: 3 x 12500 = 37500.
    Build();
    EXPECT_EQ(Budget(), before + 37500);
    EXPECT_TRUE(localStore().PendingTransactions().empty());
}

TEST_F(ServicesTest, StoreFailuresOnlyLog) {
    const std::int32_t before = Budget();
    shop().BuyGold(2);
    // Two different ways to fail: the player closes the question, then the player confirms and the
    // store refuses the payment. Each must log its own reason and leave the budget alone.
    localStore().Cancel();
    localStore().purchaseFailure = "PaymentDeclined";
    shop().BuyGold(2);
    localStore().Confirm();
    Seconds(1);
    EXPECT_TRUE(
        Logged("OnPurchaseFailed: FAIL. Product: 'local.gold2', PurchaseFailureReason: "
               "UserCancelled"));
    EXPECT_TRUE(
        Logged("OnPurchaseFailed: FAIL. Product: 'local.gold2', PurchaseFailureReason: "
               "PaymentDeclined"));
    EXPECT_EQ(Budget(), before);

    // A store that does not start refuses every purchase, with one line each.
    storeStartFailure = "PurchasingUnavailable";
    localStore().purchaseFailure.clear();
    Build();
    EXPECT_TRUE(Logged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    shop().BuyGold(1);
    EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(Budget(), before);
}

TEST_F(ServicesTest, CreditsRefreshTheOpenTableAndTheMenuCounter) {
    menu->LoadGame(0);
    Frame();
    // Taken after the table has opened, so refreshes caused by the opening itself are not counted
    // as the one that the credits must cause.
    const int refreshes = table->refreshes;
    shop().RedeemCredits(12500);
    EXPECT_EQ(table->refreshes, refreshes + 1);
    // -1 closes the game and returns to the menu, whose counter must show the new budget even
    // though the credits came while the table was open.
    menu->LoadGame(-1);
    Seconds(1);
    EXPECT_EQ(scene->Find("MenuBudgetValue")->GetComponent<platform::Text>()->text,
              i18n::Count(Budget()));
}

TEST_F(ServicesTest, AWatchedVideoPays1000AndLoadsTheNext) {
    // Before a video is loaded the button does nothing.
    adsFail = true;
    Build();
    const std::int32_t before = Budget();
    Tap("VideoButton");
    Seconds(6);
    EXPECT_FALSE(Shown("RewardedVideo"));
    EXPECT_EQ(Budget(), before);

    adsFail = false;
    Build();
    ASSERT_TRUE(ads().video().IsLoaded());
    Tap("VideoButton");
    EXPECT_TRUE(Shown("RewardedVideo"));
    // Showing a video uses it up, so the next one needs a new load.
    EXPECT_FALSE(ads().video().IsLoaded());
    Seconds(ads().videoSeconds + 1);
    EXPECT_FALSE(Shown("RewardedVideo"));
    EXPECT_EQ(Budget(), before + 1000);
    EXPECT_EQ(scene->Find("MenuBudgetValue")->GetComponent<platform::Text>()->text,
              i18n::Count(before + 1000));
    EXPECT_TRUE(ads().video().IsLoaded()) << "the next video is requested after a reward";

    // Closed early: no reward, and nothing reloads it.
    Tap("VideoButton");
    Seconds(1);
    Tap("VideoCloseButton");
    // Waits past the full length of the video, so that a reward arriving late for the closed one
    // would be noticed. The next load follows a reward, so without one nothing is loaded.
    Seconds(ads().videoSeconds + 1);
    EXPECT_EQ(Budget(), before + 1000);
    EXPECT_FALSE(ads().video().IsLoaded());
}

// The +1000 buttons, the menu's and the store's, look ready only while a video can play.
TEST_F(ServicesTest, AVideoButtonSaysItIsLoadingUntilAVideoCanPlay) {
    // Reads what the player sees of a button, whether it can be pressed and its caption, as one
    // pair, so that the two are always checked together. The caption child has a different name on
    // each button.
    const auto offer = [this](std::string_view button, std::string_view caption) {
        GameObject* object = scene->Find(button);
        EXPECT_NE(object, nullptr) << button;
        const auto* text = object->FindChild(caption)->GetComponent<platform::Text>();
        return std::pair{object->GetComponent<platform::Button>()->interactable, text->text};
    };
    const std::pair<bool, std::string> loading{false, "LOADING"};
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "the loads fail" : "the loads succeed");
        adsFail = fails;
        // Built without the settling second, so the first two checks see the buttons before the
        // load has answered. A failed load must then leave them exactly as they were.
        Build(false);
        Tap("StoreButton");
        EXPECT_EQ(offer("VideoButton", "Caption"), loading);
        EXPECT_EQ(offer(services::kStoreVideoButtonName, "Label"), loading);
        Seconds(1);  // the load has answered
        const std::pair<bool, std::string> menuReady{true, "+1000"}, storeReady{true, "WATCH"};
        EXPECT_EQ(offer("VideoButton", "Caption"), fails ? loading : menuReady);
        EXPECT_EQ(offer(services::kStoreVideoButtonName, "Label"), fails ? loading : storeReady);
    }
    // Watched from the store: it is loading again until the next video has come.
    Tap(services::kStoreVideoButtonName);
    EXPECT_TRUE(Shown("RewardedVideo"));
    Frame();
    EXPECT_EQ(offer(services::kStoreVideoButtonName, "Label"), loading);
    Seconds(ads().videoSeconds + 1);
    EXPECT_EQ(offer(services::kStoreVideoButtonName, "Label"),
              (std::pair<bool, std::string>{true, "WATCH"}));
}

TEST_F(ServicesTest, TheBannerShowsExactlyWhileTheMenuDoes) {
    EXPECT_TRUE(Shown("Banner"));
    menu->LoadGame(0);
    // Checked without stepping a frame: the banner must go in the same call that opens the game.
    // The second that follows shows that no later frame brings it back.
    EXPECT_FALSE(Shown("Banner"));
    Seconds(1);
    EXPECT_FALSE(Shown("Banner"));
    menu->LoadGame(-1);
    EXPECT_TRUE(Shown("Banner"));

    // Loaded while a game is open, it stays hidden.
    Build(false);
    // The game opens before the banner's load has answered, so the banner arrives while the menu
    // is hidden.
    menu->LoadGame(0);
    Seconds(1);
    // Shown is also false for a banner that never came, so its existence is checked first.
    ASSERT_NE(scene->Find("Banner"), nullptr) << "loaded";
    EXPECT_FALSE(Shown("Banner"));
    menu->LoadGame(-1);
    Frame();
    EXPECT_TRUE(Shown("Banner"));
}

TEST_F(ServicesTest, ExperienceGainsAreReportedAndRankedOnTheStoredBoard) {
    // Puts the stored board in the place of the fixture's leaderboard, so the profile reports its
    // gains there.
    User::Install(store, &board());
    board().StoreScore(Constants::LEADERBOARDID, "rival", 120);
    User::GetInstance().AddTotalExperience(100);
    auto scores = board().Scores(Constants::LEADERBOARDID);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].userId, "rival");
    EXPECT_EQ(scores[1].userId, "me");
    EXPECT_EQ(scores[1].rank, 2);
    EXPECT_EQ(scores[1].value, 100);
    // The board receives the new total and not the gain: 100 + 50 = 150, which passes the rival's
    // 120 and changes the order.
    User::GetInstance().AddTotalExperience(50);
    scores = board().Scores(Constants::LEADERBOARDID);
    EXPECT_EQ(scores[0].userId, "me");
    EXPECT_EQ(scores[0].value, 150);
}

// Kept on this device, the board holds the player and no one else, who would rank first every
// month: it gives no rank, so the monthly top-20 reward pays only on a real board. Its panel
// still shows the order.
TEST_F(ServicesTest, TheBoardKeptOnThisDeviceGivesNoRankSoTheMonthlyRewardIsNotPaidOnIt) {
    User::Install(store, &board());
    User::GetInstance().AddTotalExperience(100);
    // The time address uses the reserved "invalid" domain, which never resolves. The test does not
    // need it, as it hands the date to checkLeaderBoard itself.
    NotificationManager& notifications = shell::BuildNotifications(
        *scene, scene->canvas().gameObject(), {nullptr, &board(), "https://time.invalid"});
    for (const bool rival : {false, true}) {
        // 50 is less than the player's 100, so the player leads in both passes, and any rank given
        // would fall within the top 20.
        if (rival) board().StoreScore(Constants::LEADERBOARDID, "rival", 50);
        std::vector<platform::LeaderboardScore> loaded;
        // The answer comes on a later frame and is written into a local of this pass, so the
        // Seconds(1) below must run before the pass ends.
        board().LoadScores(Constants::LEADERBOARDID,
                           [&loaded](const auto& scores) { loaded = scores; });
        const std::int32_t before = Budget();
        notifications.checkLeaderBoard({2019, 8, 20, 12, 0, 0});
        Seconds(1);
        ASSERT_EQ(loaded.size(), rival ? 2u : 1u);
        EXPECT_EQ(loaded.front().userId, "me");
        for (const auto& score : loaded)
            EXPECT_EQ(score.rank, platform::LeaderboardScore::kNoRank) << score.userId;
        EXPECT_EQ(Budget(), before) << "rival: " << rival;
        // The save must not record a bonus either, not just leave the budget unchanged.
        EXPECT_EQ(store.GetInt(Constants::BONUS20), 0);
    }
    EXPECT_TRUE(
        Logged("leaderboard: the board gives player me no rank (it is kept on this "
               "device); no monthly reward"));

    board().ShowLeaderboardUI();
    Seconds(1);
    // The panel numbers its rows by position, so it shows "1." and "2." although LoadScores gave
    // these same entries no rank.
    for (const auto& [row, text] : {std::pair{"Row0Rank", "1."}, std::pair{"Row1Rank", "2."}}) {
        const GameObject* label = scene->Find(row);
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->GetComponent<platform::Text>()->text, text);
    }
}

TEST_F(ServicesTest, TheBoardOpensAfterASignInAttemptWhetherItSucceedsOrNot) {
    // The failure has to come first: once a sign-in has succeeded the board stays signed in, and
    // there would be no further attempt to fail.
    for (const bool fails : {true, false}) {
        board().failSignIn = fails;
        Tap("LeaderboardButton");
        EXPECT_FALSE(Shown("LeaderboardPanel")) << "it waits for the sign-in";
        Seconds(1);
        EXPECT_TRUE(Shown("LeaderboardPanel")) << fails;
        EXPECT_EQ(board().IsAuthenticated(), !fails);
        Tap("LeaderboardCloseButton");
        Frame();
        EXPECT_FALSE(Shown("LeaderboardPanel"));
    }
    EXPECT_TRUE(board().active()) << "activated at start";
    // Signed in, it opens without another sign-in.
    Tap("LeaderboardButton");
    Seconds(1);
    EXPECT_TRUE(Shown("LeaderboardPanel"));
}

TEST_F(ServicesTest, OnlyWebAddressesAreOpened) {
    shop().openURL("https://example.org/help");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/help"});
    for (const char* url : {"https://example.org/a", "http://127.0.0.1:8080/x?y=1"})
        EXPECT_TRUE(platform::IsOpenableUrl(url)) << url;
    // Each of these breaks one part of the rule: another scheme or none, no host after the scheme,
    // a space or line break inside, or a character before the scheme.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https://a b", "https://a\nb", "-https://a", "ftp://example.org"})
        EXPECT_FALSE(platform::IsOpenableUrl(url)) << url;
    // Called directly and not through the shop, so the check must also hold in the function that
    // would start the browser.
    EXPECT_FALSE(platform::OpenInBrowser("file:///etc/passwd"));
}

TEST(ServiceQueue, WorkRunsOnALaterPumpOnceItsDelayHasPassed) {
    platform::ServiceQueue queue;
    std::vector<int> ran;
    // Three kinds of work: without delay, with a delay of half a second, and work that posts more
    // work while it runs.
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); }, 0.5f);
    queue.Post([&] {
        ran.push_back(3);
        queue.Post([&] { ran.push_back(4); });
    });
    // The time of this first pump does not count towards a delay either: a full second passes, yet
    // the work with a 0.5 second delay still waits below.
    queue.Pump(1.0f);
    EXPECT_TRUE(ran.empty()) << "nothing runs in the pump of the frame that posted it";
    queue.Pump(0.25f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // The delay is now met, 0.25 + 0.25 = 0.5, so 2 runs. 4 was posted during the previous pump,
    // which makes this its first one, so it has to wait for the next.
    queue.Pump(0.25f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    // No time passes here, which shows that work without a delay needs only another pump.
    queue.Pump(0.0f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_TRUE(queue.empty());
}

}  // namespace
