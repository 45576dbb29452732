/*
 * Builds the services' object and screens once and ties them together with the menu. The managers
 * are created first and given their services, then the menu's buttons and the store panel are
 * built with listeners that call those managers. Presses on the store buttons pass through
 * MainMenuManager, purchases and videos through ShopManager, ranks through ACVManager. Listeners
 * hold Refs and check them on each press, so a button whose target is gone does nothing. The
 * tables' top bars have to exist before this runs, as they get their store link here.
 */
#include "services/services_scene.h"

#include <functional>

#include "i18n/texts.h"
#include "platform/ui.h"
#include "services/acv_manager.h"
#include "services/ad_manager.h"
#include "services/budget_counter.h"
#include "services/shop_manager.h"
#include "services/video_offer.h"
#include "shell/audio_manager.h"
#include "shell/main_menu_manager.h"
#include "table/table_parts.h"
#include "table/top_bar.h"
#include "table/ui_parts.h"

namespace services {
namespace {

using platform::GameObject;
using platform::Scene;
using namespace table_ui;

// A menu button with a caption under it, at `at` from the window's bottom-left corner, clicking
// through the audio manager; returns the caption.
platform::Text& MenuButton(Scene& scene, GameObject& parent, const std::string& name,
                           const std::string& sprite, platform::Words caption, platform::Vec2 at,
                           AudioManager& audio, std::function<void()> action) {
    platform::Button& button = PictureButton(scene, parent, name, sprite, at, {100, 100});
    // Anchored to the corner, so `at` is measured from there and not from the middle of the
    // parent.
    button.gameObject().anchor = platform::Anchor::At(platform::window::kBottomLeft);
    platform::Ref<AudioManager> clicker(&audio);
    // Added ahead of the action, as on the store panel's buttons, so the click is first in the
    // listener list.
    button.AddListener([clicker] {
        if (clicker) clicker->PlayClickSound();
    });
    button.AddListener(std::move(action));
    platform::Text& label = Label(scene, button.gameObject(), "Caption", std::move(caption),
                                  {0, -72}, {200, 36}, 26, kCaption);
    platform::OnPhone(label.gameObject(), {.fontSize = kPhoneCaption});
    return label;
}

// Keeps `button` dimmed, its `caption` saying so, until a video can play.
void OfferVideo(platform::Button& button, platform::Text& caption, AdManager& ads) {
    auto& offer = button.gameObject().AddComponent<VideoOffer>();
    offer.ads = &ads;
    offer.button = &button;
    offer.caption = &caption;
    // Saved before VideoOffer first updates, because it replaces the caption with its loading
    // words and needs these to put back.
    offer.readyWords = caption.words;
}

constexpr float kCardWidth = 260;
// Cards 260 wide at a pitch of 290 leave a gap of 30 between neighbours.
constexpr float kCardPitch = 290;

// The store panel: a pack card per option, each with its BUY button, the free video with its
// WATCH button, and a close button.
GameObject& BuildStorePanel(Scene& scene, GameObject& root, ShopManager& shop, AdManager& ads,
                            MainMenuManager& menu, AudioManager& audio) {
    // The panel covers the whole screen with a shade, and the window and everything on it are
    // built as its descendants, so switching this one object shows or hides the store.
    GameObject& panel = Node(scene, root, "StorePanel", {0, 0}, {1920, 1080});
    panel.AddComponent<platform::Image>().color = kShade;
    panel.anchor = platform::Anchor::Cover();
    platform::Ref<MainMenuManager> menuRef(&menu);
    platform::Ref<ShopManager> shopRef(&shop);
    platform::Ref<AudioManager> clicker(&audio);
    const auto click = [clicker] {
        if (clicker) clicker->PlayClickSound();
    };
    GameObject& card =
        Picture(scene, panel, "StoreWindow", "Images/UI/panel", {0, 0}, {1560, 760}).gameObject();
    card.AddComponent<platform::Button>();  // a press on the panel keeps it open
    Label(scene, card, "StoreTitle", i18n::Live("STORE"), {0, 300}, {1200, 90}, 64, kGold);
    Label(scene, card, "StoreNote",
          i18n::Live("Credit packs and a free video (virtual credits, for fun only)"), {0, 225},
          {1200, 50}, 32, kCaption, false);
    // The packs, then the free video, side by side.
    float x = -2 * kCardPitch;
    // Captures x by reference, so each card lands at the value x has when the box is made. The
    // button under it uses the same x, which is why x moves on only after both.
    const auto box = [&](const std::string& name, std::string_view picture, platform::Words credits,
                         std::string_view caption) {
        GameObject& back =
            Picture(scene, card, name, "Images/UI/label_box", {x, 0}, {kCardWidth, 300})
                .gameObject();
        Picture(scene, back, name + "Coins", picture, {0, 70}, {110, 110});
        // Inside the frame of the box: shrinkToFit then keeps the number off its rim.
        Label(scene, back, name + "Credits", std::move(credits), {0, -30}, {kCardWidth * 0.88f, 70},
              52, kGold)
            .shrinkToFit = true;
        platform::OnPhone(Label(scene, back, name + "Caption", i18n::Live(caption), {0, -90},
                                {kCardWidth - 20, 40}, 28, kCaption)
                              .gameObject(),
                          {.fontSize = kPhoneCaption});
    };
    for (const ShopManager::Pack& pack : ShopManager::kPacks) {
        // Option 0 marks a product that no button sells; skipping it before x advances leaves no
        // hole in the row.
        if (pack.option == 0) continue;
        const std::string name = "Pack" + std::to_string(pack.option);
        box(
            name, "Images/UI/button_store",
            [credits = pack.credits] { return ShopManager::CreditsText(credits); },
            i18n::Mark("CREDITS"));
        const std::int32_t option = pack.option;
        auto& buy =
            PictureButton(scene, card, name + "Buy", "Images/UI/button_buy", {x, -230}, {240, 110});
        buy.AddListener(click);
        // The option is captured by value, as the loop's variables are gone by the time the button
        // is pressed.
        buy.AddListener([shopRef, option] {
            if (shopRef) shopRef->BuyGold(option);
        });
        x += kCardPitch;
    }
    // Inserted, not concatenated to a literal: that trips a false g++ 12 -Wrestrict.
    box(
        "StoreVideo", "Images/UI/button_video",
        [] {
            std::string videoCredits = ShopManager::CreditsText(AdManager::kVideoReward);
            videoCredits.insert(0, 1, '+');
            return videoCredits;
        },
        i18n::Mark("FREE VIDEO"));
    // x is now one pitch past the last pack, so the video takes the fifth place. Its button uses
    // the name constant from the header, which lets other code find it by that name.
    auto& watch = PictureButton(scene, card, std::string(kStoreVideoButtonName),
                                "Images/UI/button_wide_green", {x, -230}, {240, 110});
    watch.AddListener(click);
    watch.AddListener([shopRef] {
        if (shopRef) shopRef->RequestAd();
    });
    // The WATCH label itself becomes the offer's caption, so the button's own words change while
    // no video is ready.
    OfferVideo(
        watch,
        Label(scene, watch.gameObject(), "Label", i18n::Live("WATCH"), {0, 2}, {220, 60}, 38), ads);
    auto& close = PictureButton(scene, card, "StoreCloseButton", "Images/UI/button_close",
                                {720, 320}, {90, 90});
    close.AddListener(click);
    // Closing goes through the menu, the same way as opening, so the panel is never switched off
    // behind the menu's back.
    close.AddListener([menuRef] {
        if (menuRef) menuRef->SetShop(false);
    });
    // Starts hidden, after all its parts are built; the menu receives it as its shop.
    panel.SetActive(false);
    return panel;
}

}  // namespace

Services BuildServices(Scene& scene, GameObject& root, MainMenuManager& menu, AudioManager& audio,
                       const ServiceSetup& setup) {
    GameObject& object = scene.CreateObject("Services", &root);
    // The pump is given the queue through which the local services send their delayed answers. The
    // addresses taken from the setup are those of the objects it refers to, so those must outlive
    // this object, while the setup struct need not.
    object.AddComponent<platform::ServicePump>().queue = &setup.queue;

    auto& ads = object.AddComponent<AdManager>();
    ads.ads = &setup.ads;
    ads.appId = setup.adsAppId;
    ads.bannerUnitId = setup.bannerUnitId;
    ads.rewardedUnitId = setup.rewardedUnitId;
    ads.menu = &menu;
    menu.adManager = &ads;

    // ShopManager starts the store before the first frame, so its store and menu have to be set by
    // then.
    auto& shop = object.AddComponent<ShopManager>();
    shop.menu = &menu;
    shop.adManager = &ads;
    shop.store = &setup.store;
    shop.urlOpener = setup.urlOpener;

    auto& board = object.AddComponent<ACVManager>();
    board.service = &setup.leaderboard;

    // The menu's credits box and its three service buttons, left of the banner.
    if (menu.menuScreen) {
        GameObject& screen = *menu.menuScreen;
        GameObject& bar = Node(scene, screen, "ServiceBar", {0, 0});
        // In the window's top-left corner, the service buttons in its bottom-left one.
        platform::Text& budget =
            CounterBox(scene, bar, "MenuBudget", i18n::Live("CREDITS"), {200, -70}, {300, 90});
        // CounterBox returns the number's text; it is the box around it, the text's parent, that
        // has to be pinned to the corner.
        budget.gameObject().parent()->anchor = platform::Anchor::At(platform::window::kTopLeft);
        ads.budget = &budget;
        auto& counter = screen.AddComponent<BudgetCounter>();
        counter.budget = &budget;
        counter.Show();
        platform::Ref<MainMenuManager> menuRef(&menu);
        platform::Ref<ShopManager> shopRef(&shop);
        platform::Ref<ACVManager> boardRef(&board);
        MenuButton(scene, bar, "StoreButton", "Images/UI/button_store", i18n::Live("STORE"),
                   {100, 130}, audio, [menuRef] {
                       if (menuRef) menuRef->SetShop(true);
                   });
        platform::Text& video = MenuButton(
            scene, bar, "VideoButton", "Images/UI/button_video",
            [] { return std::string("+1000"); }, {240, 130}, audio,
            [shopRef] {
                if (shopRef) shopRef->RequestAd();
            });
        // MenuButton returns the caption, which it made as a child of the button, so the parent is
        // where the Button component is found.
        OfferVideo(*video.gameObject().parent()->GetComponent<platform::Button>(), video, ads);
        MenuButton(scene, bar, "LeaderboardButton", "Images/UI/button_leaderboard",
                   i18n::Live("RANKS"), {380, 130}, audio, [boardRef] {
                       if (boardRef) boardRef->ShowLeaderboard();
                   });
    }
    menu.shop = &BuildStorePanel(scene, root, shop, ads, menu, audio);
    // Every table's GET CREDITS opens the store over the table.
    platform::Ref<MainMenuManager> menuRef(&menu);
    // Only the top bars present at this moment are linked; one created later would have no
    // openStore from here.
    for (TopBar* bar : scene.FindObjectsOfType<TopBar>(true)) {
        bar->openStore = [menuRef] {
            if (menuRef) menuRef->SetShop(true);
        };
    }

    // Created after the store panel, as the last child this function adds to the root.
    GameObject& overlay = Node(scene, root, "ServiceOverlay", {0, 0}, {1920, 1080});
    return {shop, ads, board, overlay};
}

}  // namespace services
