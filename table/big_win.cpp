#include "table/big_win.h"

#include <algorithm>
#include <cmath>

#include "i18n/texts.h"
#include "platform/log.h"
#include "profile/user.h"
#include "table/table_parts.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

namespace {

constexpr int kCoins = 28;
constexpr float kCoinSize = 84;
constexpr float kFallFrom = 620;   // above the top edge
constexpr float kFallSpan = 1300;  // down to below the bottom edge

// Each coin's lane, speed and start: fixed patterns, so a celebration draws nothing from the
// game's random generators (a replay of the rounds after it stays the same).
float Lane(int i) {
    const float golden = 0.618034f;
    const float f = static_cast<float>(i) * golden;
    return (f - std::floor(f)) * 1800.0f - 900.0f;
}
float Speed(int i) {
    return 380.0f + static_cast<float>((i * 97) % 420);
}
float StartHeight(int i) {
    return static_cast<float>((i * 211) % 1300);
}

}  // namespace

std::string BigWin::TitleFor(std::int64_t win, std::int64_t stake) {
    if (stake <= 0 || win <= 0) return {};
    if (win >= kMegaMultiple * stake) return "MEGA WIN";
    if (win >= kBigMultiple * stake) return "BIG WIN";
    return {};
}

bool BigWin::Show(std::int64_t win, std::int64_t stake) {
    const std::string heading = TitleFor(win, stake);
    if (heading.empty()) return false;
    win_ = win;
    shown_ = 0;
    showing_ = true;
    if (title) {
        title->Say([mega = win >= kMegaMultiple * stake] {
            return mega ? i18n::Tr("MEGA WIN!") : i18n::Tr("BIG WIN!");
        });
    }
    if (multiple) {
        multiple->Say([times = win / stake] {
            return i18n::Fill(i18n::Tr("{0} x THE BET"), {i18n::Count(times)});
        });
    }
    if (amount) amount->Say([] { return i18n::Count(0); });
    if (overlay) overlay->SetActive(true);
    if (sound) {
        sound->clip = win >= kMegaMultiple * stake ? megaSound : bigSound;
        sound->Play();
    }
    ShowCoins();
    PlaceCoins(0);
    platform::Log("big win: ", heading, " of ", win, " on a stake of ", stake);
    return true;
}

void BigWin::Skip() {
    if (!showing_) return;
    showing_ = false;
    if (overlay) overlay->SetActive(false);
}

void BigWin::OnDisable() {
    Skip();
}

void BigWin::Update() {
    if (!showing_) return;
    shown_ += time().deltaTime;
    const float part = std::min(shown_ / kRollSeconds, 1.0f);
    // Eases out: fast at first, settling on the exact amount.
    const float eased = 1.0f - (1.0f - part) * (1.0f - part);
    const auto shownAmount =
        part >= 1.0f ? win_ : static_cast<std::int64_t>(static_cast<double>(win_) * eased);
    if (amount) amount->Say([shownAmount] { return table_texts::Grouped(shownAmount); });
    ShowCoins();
    PlaceCoins(shown_);
    if (shown_ >= kRollSeconds + kHoldSeconds) Skip();
}

void BigWin::ShowCoins() {
    const bool shower = !User::GetInstance().Settings().Current().reduceMotion;
    if (coinShower && coinShower->activeSelf() != shower) coinShower->SetActive(shower);
}

void BigWin::PlaceCoins(float t) {
    for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
        auto& coin = coins[static_cast<std::size_t>(i)];
        if (!coin) continue;
        const float fallen = std::fmod(StartHeight(i) + Speed(i) * t, kFallSpan);
        coin->localPosition = {Lane(i), kFallFrom - fallen, 0};
        // A coin spins about its vertical axis as it falls.
        coin->localEulerAngles = {0, std::fmod(t * 360.0f + static_cast<float>(i) * 40.0f, 360.0f),
                                  0};
    }
}

namespace table_ui {

BigWin& BuildBigWin(platform::Scene& scene, platform::GameObject& screen) {
    platform::GameObject& holder = Node(scene, screen, "BigWin", {0, 0});
    auto& celebration = holder.AddComponent<BigWin>();
    platform::Ref<BigWin> ref(&celebration);

    // The shade is a button: a tap anywhere closes the overlay and reaches nothing beneath.
    platform::Button& shade =
        PictureButton(scene, holder, "BigWinOverlay", "", {0, 0}, {1920, 1080}, [ref] {
            if (ref) ref->Skip();
        });
    shade.gameObject().GetComponent<platform::Image>()->color = {0.02f, 0.0f, 0.08f, 0.72f};
    platform::GameObject& overlay = shade.gameObject();
    overlay.anchor = platform::Anchor::Cover();
    celebration.overlay = &overlay;

    // Hung from the window's top edge, so the coins start above it on a taller screen too.
    platform::GameObject& shower = Node(scene, overlay, "CoinShower", {0, -540});
    shower.anchor = platform::Anchor::At(platform::window::kTop);
    shower.anchor->safeArea = false;
    celebration.coinShower = &shower;
    for (int i = 0; i < kCoins; ++i) {
        celebration.coins.emplace_back(&Picture(scene, shower, "Coin" + std::to_string(i),
                                                "Images/UI/coin", {Lane(i), kFallFrom},
                                                {kCoinSize, kCoinSize})
                                            .gameObject());
    }
    Picture(scene, overlay, "Glow", "Images/UI/popup", {0, 10}, {1100, 620});
    // The title sits above the divider drawn into the popup picture.
    celebration.title =
        &Label(scene, overlay, "Title", i18n::Live("BIG WIN!"), {0, 250}, {1000, 100}, 84, kGold);
    celebration.amount = &Label(scene, overlay, "Amount", "0", {0, 50}, {1000, 150}, 130, kWhite);
    celebration.multiple =
        &Label(scene, overlay, "Multiple", "", {0, -85}, {800, 60}, 44, kCaption);
    celebration.sound = &Sound(scene, holder, "BigWinSound", "");
    celebration.bigSound = scene.resources().LoadClip("Sounds/big_win");
    celebration.megaSound = scene.resources().LoadClip("Sounds/mega_win");
    Label(scene, overlay, "Hint", i18n::Live("TAP TO CONTINUE"), {0, -205}, {800, 50}, 32, kCaption,
          false);
    overlay.SetActive(false);
    return celebration;
}

}  // namespace table_ui
