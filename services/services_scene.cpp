#include "services/services_scene.h"

#include <functional>

#include "platform/ui.h"
#include "services/acv_manager.h"
#include "services/ad_manager.h"
#include "services/budget_counter.h"
#include "services/shop_manager.h"
#include "shell/audio_manager.h"
#include "shell/main_menu_manager.h"
#include "table/table_parts.h"
#include "table/ui_parts.h"

namespace services {
namespace {

using platform::GameObject;
using platform::Scene;
using namespace table_ui;

// A menu button with a caption under it, clicking through the audio manager.
void MenuButton(Scene& scene, GameObject& parent, const std::string& name,
                const std::string& sprite, const std::string& caption, platform::Vec2 at,
                AudioManager& audio, std::function<void()> action) {
    platform::Button& button = PictureButton(scene, parent, name, sprite, at, {100, 100});
    platform::Ref<AudioManager> clicker(&audio);
    button.AddListener([clicker] {
        if (clicker) clicker->PlayClickSound();
    });
    button.AddListener(std::move(action));
    Label(scene, button.gameObject(), "Caption", caption, {0, -72}, {200, 36}, 26, kCaption);
}

// The store panel: a pack card per option, each with its BUY button, and a close button.
GameObject& BuildStorePanel(Scene& scene, GameObject& root, ShopManager& shop,
                            MainMenuManager& menu, AudioManager& audio) {
    GameObject& panel = Node(scene, root, "StorePanel", {0, 0}, {1920, 1080});
    panel.AddComponent<platform::Image>().color = kShade;
    platform::Ref<MainMenuManager> menuRef(&menu);
    platform::Ref<ShopManager> shopRef(&shop);
    platform::Ref<AudioManager> clicker(&audio);
    const auto click = [clicker] {
        if (clicker) clicker->PlayClickSound();
    };
    GameObject& card =
        Picture(scene, panel, "StoreWindow", "Images/UI/panel", {0, 0}, {1560, 760}).gameObject();
    card.AddComponent<platform::Button>();  // a press on the panel keeps it open
    Label(scene, card, "StoreTitle", "STORE", {0, 300}, {1200, 90}, 64, kGold);
    Label(scene, card, "StoreNote", "Credit packs (virtual credits, for fun only)", {0, 225},
          {1200, 50}, 32, kCaption, false);
    float x = -540;
    for (const ShopManager::Pack& pack : ShopManager::kPacks) {
        if (pack.option == 0) continue;
        const std::string name = "Pack" + std::to_string(pack.option);
        GameObject& box =
            Picture(scene, card, name, "Images/UI/label_box", {x, 0}, {320, 300}).gameObject();
        Picture(scene, box, name + "Coins", "Images/UI/button_store", {0, 70}, {110, 110});
        Label(scene, box, name + "Credits", ShopManager::CreditsText(pack.credits), {0, -30},
              {300, 70}, 52, kGold);
        Label(scene, box, name + "Caption", "CREDITS", {0, -90}, {300, 40}, 28, kCaption);
        const std::int32_t option = pack.option;
        auto& buy =
            PictureButton(scene, card, name + "Buy", "Images/UI/button_buy", {x, -230}, {240, 110});
        buy.AddListener(click);
        buy.AddListener([shopRef, option] {
            if (shopRef) shopRef->BuyGold(option);
        });
        x += 360;
    }
    auto& close = PictureButton(scene, card, "StoreCloseButton", "Images/UI/button_close",
                                {720, 320}, {90, 90});
    close.AddListener(click);
    close.AddListener([menuRef] {
        if (menuRef) menuRef->SetShop(false);
    });
    panel.SetActive(false);
    return panel;
}

}  // namespace

Services BuildServices(Scene& scene, GameObject& root, MainMenuManager& menu, AudioManager& audio,
                       const ServiceSetup& setup) {
    GameObject& object = scene.CreateObject("Services", &root);
    object.AddComponent<platform::ServicePump>().queue = &setup.queue;

    auto& ads = object.AddComponent<AdManager>();
    ads.ads = &setup.ads;
    ads.appId = setup.adsAppId;
    ads.bannerUnitId = setup.bannerUnitId;
    ads.rewardedUnitId = setup.rewardedUnitId;
    ads.menu = &menu;
    menu.adManager = &ads;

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
        platform::Text& budget =
            CounterBox(scene, bar, "MenuBudget", "CREDITS", {-760, 470}, {300, 90});
        ads.budget = &budget;
        auto& counter = screen.AddComponent<BudgetCounter>();
        counter.budget = &budget;
        counter.UpdateTopBar();
        platform::Ref<MainMenuManager> menuRef(&menu);
        platform::Ref<ShopManager> shopRef(&shop);
        platform::Ref<ACVManager> boardRef(&board);
        MenuButton(scene, bar, "StoreButton", "Images/UI/button_store", "STORE", {-860, -410},
                   audio, [menuRef] {
                       if (menuRef) menuRef->SetShop(true);
                   });
        MenuButton(scene, bar, "VideoButton", "Images/UI/button_video", "+1000", {-720, -410},
                   audio, [shopRef] {
                       if (shopRef) shopRef->RequestAd();
                   });
        MenuButton(scene, bar, "LeaderboardButton", "Images/UI/button_leaderboard", "RANKS",
                   {-580, -410}, audio, [boardRef] {
                       if (boardRef) boardRef->ShowLeaderboard();
                   });
    }
    menu.shop = &BuildStorePanel(scene, root, shop, menu, audio);

    GameObject& overlay = Node(scene, root, "ServiceOverlay", {0, 0}, {1920, 1080});
    return {shop, ads, board, overlay};
}

}  // namespace services
