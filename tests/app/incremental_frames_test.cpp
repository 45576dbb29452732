// Every frame the headless driver draws where it differs from the last (with the kept layer
// beneath what moves) must be, pixel for pixel, the frame a whole redraw of the same scene
// makes: a reference renderer draws each frame whole beside the game and the two pictures are
// compared after every frame of a slot spin, a poker deal with its red/black, a lotto draw and
// a popup over the menu, the settings panel with its larger text, and the keyboard's focus
// ring moving over a table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/casino_app.h"
#include "app/scripted_player.h"
#include "platform/driver.h"
#include "platform/focus.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/scene_renderer.h"
#include "platform/seed_source.h"
#include "poker/poker_game_manager.h"
#include "shell/notification_manager.h"
#include "shell/settings_panel.h"
#include "slot/game_manager.h"
#include "support/profile_fixture.h"

namespace {

// The scene drawn whole, every frame, into a picture of its own.
class WholeFrames {
public:
    // Each step runs only if the one before it succeeded, so a failure in SDL leaves scene_ null
    // and ok() reports it.
    explicit WholeFrames(platform::Vec2 size) {
        // Four bytes a pixel: Difference steps through the rows by that width.
        surface_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        platform::RenderOptions options;
        options.wholeFrames = true;
        if (renderer_) scene_ = std::make_unique<platform::SceneRenderer>(renderer_, options);
    }
    // Torn down in reverse order of creation: the scene renderer uses the SDL renderer, which
    // draws into the surface. The reset has to be explicit, because members are destroyed only
    // after this body has run.
    ~WholeFrames() {
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // A copy would destroy the same SDL renderer and surface a second time.
    WholeFrames(const WholeFrames&) = delete;
    WholeFrames& operator=(const WholeFrames&) = delete;

    bool ok() const { return scene_ != nullptr; }
    // Call only when ok() is true, as scene_ is not checked here. The surface still belongs to
    // this object, and the next Draw paints over it.
    SDL_Surface* Draw(const platform::Scene& scene) {
        scene_->Draw(scene);
        // SDL may queue drawing commands; presenting flushes them into the surface before its
        // pixels are read.
        SDL_RenderPresent(renderer_);
        return surface_;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::SceneRenderer> scene_;
};

// Where two pictures of one size differ: "" when they do not.
std::string Difference(const SDL_Surface& drawn, const SDL_Surface& whole) {
    // The box starts inside out, so the first differing pixel sets all four edges. Both pictures
    // must have the size of `drawn` and four bytes a pixel, since only its width and height are
    // used.
    int count = 0, left = drawn.w, top = drawn.h, right = -1, bottom = -1;
    for (int y = 0; y < drawn.h; ++y) {
        // The pitch is in bytes and may be larger than w * 4, so rows are found by pitch and any
        // padding at their end is left out of the comparison.
        const auto* a = static_cast<const std::uint8_t*>(drawn.pixels) + y * drawn.pitch;
        const auto* b = static_cast<const std::uint8_t*>(whole.pixels) + y * whole.pitch;
        // Equal rows are passed over in one comparison; only a row that differs is searched pixel
        // by pixel.
        if (std::memcmp(a, b, static_cast<std::size_t>(drawn.w) * 4) == 0) continue;
        for (int x = 0; x < drawn.w; ++x) {
            if (std::memcmp(a + x * 4, b + x * 4, 4) == 0) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return {};
    // Differences at (3, 5) and (10, 5) alone read "2 pixels differ within x 3..10, y 5..5".
    return std::to_string(count) + " pixels differ within x " + std::to_string(left) + ".." +
           std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

// The first object of that name shown under `root`.
const platform::GameObject* ShownNamed(const platform::GameObject& root, std::string_view name) {
    // An inactive object hides everything below it, so its children are not searched. Otherwise
    // the search goes depth first, with a parent tried before its children.
    if (!root.activeSelf()) return nullptr;
    if (root.name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i) {
        if (const platform::GameObject* found = ShownNamed(*root.GetChild(i), name)) return found;
    }
    return nullptr;
}

// A tap on the shown object of that name (none: the test fails).
void TapShown(platform::Scene& scene, std::string_view name) {
    const platform::GameObject* object = ShownNamed(scene.canvas().gameObject(), name);
    if (object == nullptr) {
        // This marks the test as failed without ending it, so the return is what keeps the null
        // object from being used below.
        ADD_FAILURE() << "nothing shown is called " << name;
        return;
    }
    app::TapObject(scene, *object);
}

struct Round {
    const char* name;
    platform::Vec2 size;
    std::uint64_t seed;
    // A function rather than a plan, so the plan is made when the test runs and not when the
    // rounds are registered.
    std::function<app::PlayPlan()> plan;
    int frames;
    // Called before each frame (with its number), to press what a player would.
    std::function<void(app::CasinoApp&, platform::Scene&, int)> during;
    // What must have been on the screen at some frame, so the round showed what it is about.
    std::function<bool(const app::CasinoApp&, const platform::Scene&)> seen;
};

// GoogleTest finds this by its name and uses it to print the parameter in its messages.
void PrintTo(const Round& round, std::ostream* out) {
    *out << round.name;
}

class IncrementalFramesTest : public ProfileTest, public ::testing::WithParamInterface<Round> {
protected:
    // These two are static and outlive the test, so they are cleared here for whatever runs next
    // in the same process.
    void TearDown() override {
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
        ProfileTest::TearDown();
    }
};

TEST_P(IncrementalFramesTest, EveryFrameIsTheWholeRedrawPixelForPixel) {
    const Round& round = GetParam();
    // Fixed before the game is built, so that the round plays out the same on each run.
    platform::SeedSource::Fix(round.seed);
    GameManager::slotGameState.reset();
    GameManager::isSpinning = false;
    platform::HeadlessOptions options;
    // The same size as the reference picture below, which Difference relies on.
    options.size = round.size;
    platform::HeadlessDriver driver(options);
    app::CasinoApp game(round.plan());
    // The lambda keeps a reference to the game, and the loop uses the driver, so both are declared
    // before the loop and outlive it.
    platform::GameLoop loop(driver, [&game](platform::Scene& scene) { game.Build(scene); });
    ASSERT_TRUE(loop.open());
    WholeFrames whole(round.size);
    ASSERT_TRUE(whole.ok());

    bool seen = false;
    int partial = 0, layered = 0;
    for (int frame = 0; frame < round.frames; ++frame) {
        if (round.during) round.during(game, loop.scene(), frame);
        game.BeforeFrame();
        ASSERT_TRUE(loop.RunFrame());
        game.AfterFrame();
        // The reference draws the scene as it stands after AfterFrame, so a visible change made
        // there would show up as a difference.
        const std::string difference = Difference(*driver.frame(), *whole.Draw(loop.scene()));
        // Stops at the first frame that differs, which is the one to look into.
        ASSERT_EQ(difference, "") << round.name << ", frame " << frame;
        const platform::FramePainter::Stats& paint = driver.sceneRenderer()->lastPaint();
        // A frame with nothing painted counts for neither total, while one drawn in part over the
        // layer counts for both.
        if (paint.painted && !paint.whole) ++partial;
        if (paint.painted && paint.fromLayer) ++layered;
        // Once true, the check is not called again. Unlike `during`, `seen` must be set for every
        // round: calling an empty std::function throws.
        seen = seen || round.seen(game, loop.scene());
    }
    EXPECT_TRUE(seen) << round.name << " never showed what it is about";
    // The comparison is worth something only if frames were drawn in part, over the layer.
    EXPECT_GT(partial, 0) << round.name;
    EXPECT_GT(layered, 0) << round.name;
}

// With 0 spins the table is opened and left idle, as the focus ring round needs.
app::PlayPlan Slot(int spins) {
    app::PlayPlan plan;
    plan.openSlot = true;
    plan.spins = spins;
    return plan;
}

app::PlayPlan PokerWithRedBlack() {
    app::PlayPlan plan;
    plan.openPoker = true;
    plan.deals.deals = 7;
    plan.deals.call = app::DoubleCall::Red;
    plan.deals.doubles = 3;
    return plan;
}

app::PlayPlan LottoDraw() {
    app::PlayPlan plan;
    plan.openLotto = true;
    plan.picks = {3, 7, 12, 25, 31, 44};
    plan.plays = 1;
    return plan;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, IncrementalFramesTest,
    ::testing::Values(
        Round{"a slot spin at 1920x1080",
              {1920, 1080},
              41,
              [] { return Slot(2); },
              420,
              nullptr,
              [](const app::CasinoApp& game, const platform::Scene&) { return game.spinning(); }},
        Round{"slot spins on a phone",
              {844, 390},
              7,
              [] { return Slot(3); },
              600,
              nullptr,
              [](const app::CasinoApp& game, const platform::Scene&) { return game.spinning(); }},
        Round{"a poker deal and its red/black",
              {1280, 720},
              109,
              PokerWithRedBlack,
              1100,
              nullptr,
              [](const app::CasinoApp& game, const platform::Scene&) {
                  // The table is tested first because it can be null, for instance on frames
                  // before it is opened.
                  return game.pokerTable() != nullptr && game.pokerTable()->redBlack() != nullptr;
              }},
        Round{"a lotto draw",
              {1280, 720},
              3,
              LottoDraw,
              900,
              nullptr,
              [](const app::CasinoApp& game, const platform::Scene&) { return game.drawing(); }},
        Round{"the focus ring stepping over the slot table",
              {1280, 720},
              11,
              [] { return Slot(0); },
              200,
              [](app::CasinoApp& game, platform::Scene&, int frame) {
                  // Presses fall on frames 45, 60, 75 and so on to 195. Multiples of 45 send Right
                  // and the others Tab, so 45 is Right, 60 and 75 are Tab, and 90 is Right again.
                  if (frame < 40 || frame % 15 != 0) return;
                  platform::KeyEvent key;
                  key.key = frame % 45 == 0 ? "Right" : "Tab";
                  game.OnKey(key);
                  // The release follows within the same frame, so no key is held over into the
                  // next one.
                  key.down = false;
                  game.OnKey(key);
              },
              [](const app::CasinoApp&, const platform::Scene& scene) {
                  return scene.focus().Ring(scene).has_value();
              }},
        Round{"the settings panel on a phone, its larger text switched on",
              {844, 390},
              13,
              [] { return app::PlayPlan{}; },
              240,
              [](app::CasinoApp&, platform::Scene& scene, int frame) {
                  // The gaps between the taps let the frames after each change be compared too;
                  // the last 70 or so cover the screen after the panel is closed.
                  if (frame == 30) TapShown(scene, kSettingsButtonName);
                  if (frame == 90) TapShown(scene, "LargerTextSwitch");
                  if (frame == 170) TapShown(scene, "SettingsClose");
              },
              [](const app::CasinoApp&, const platform::Scene& scene) {
                  const platform::GameObject* panel = scene.Find(kSettingsPanelName);
                  return panel != nullptr && panel->activeInHierarchy();
              }},
        Round{"a popup over the menu",
              {1024, 768},
              5,
              [] { return app::PlayPlan{}; },
              240,
              [](app::CasinoApp& game, platform::Scene&, int frame) {
                  // The notice has 100 frames before Escape is pressed, and 80 remain afterwards
                  // to compare the menu as it is uncovered.
                  if (frame == 60) game.ShowNotice("YOUR CREDITS", "A notice\nover the menu");
                  if (frame == 160) game.Press(app::Key::Escape);
              },
              [](const app::CasinoApp& game, const platform::Scene&) {
                  const NotificationManager* popups = game.notifications();
                  return popups != nullptr && popups->notificationObject &&
                         popups->notificationObject->activeInHierarchy();
              }}),
    [](const ::testing::TestParamInfo<Round>& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // GoogleTest allows no spaces or punctuation in these names, so "a lotto draw" becomes
            // "alottodraw". Round names must still differ once stripped, as duplicates are
            // rejected. The cast is needed because isalnum is undefined for negative char values.
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

}  // namespace
