// The slot table drawn headless while its reels turn: the symbols show only through the reel
// window, at 16:9 and at 4:3 (where the canvas is letterboxed).
#include <SDL.h>

#include "drivers/driver_fixture.h"
#include "platform/leaderboard.h"
#include "platform/memory_preferences.h"
#include "platform/screen_rect.h"
#include "profile/user.h"
#include "slot/element.h"
#include "slot/game_manager.h"
#include "slot/slot_table.h"

namespace {

class ReelWindowRenderTest : public DriverTest {
protected:
    ReelWindowRenderTest() { User::Install(store, &leaderboard); }
    ~ReelWindowRenderTest() override {
        loop.reset();
        driver.reset();
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
        User::Uninstall();
    }

    // The table alone, with no pictures: only the symbol views are drawn, as magenta fills.
    void OpenTable(platform::Vec2 size) {
        platform::HeadlessOptions options;
        options.render.fillImagesWithoutSprite = false;
        options.render.fillMissingSprites = true;
        Open(
            size,
            [this](platform::Scene& built) {
                UseScratchAssets(built);
                BuildSlotTable(built, built.canvas().gameObject());
            },
            options);
        for (Element* view : scene().FindObjectsOfType<Element>(true))
            view->gameObject().GetComponent<platform::Image>()->color = kSymbol;
        Frames(2);
    }
    bool IsSymbol(int x, int y) const { return Near(Pixel(x, y), {255, 0, 255}, 0); }

    static constexpr platform::Color kSymbol{1, 0, 1, 1};
    platform::MemoryPreferences store;
    platform::LocalLeaderboard leaderboard;
};

TEST_F(ReelWindowRenderTest, TurningReelsShowSymbolsOnlyInsideTheReelWindow) {
    for (const platform::Vec2 size : {platform::Vec2{640, 360}, platform::Vec2{512, 384}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        OpenTable(size);
        // Every other picture of the table is switched off, the symbols stay.
        for (platform::Image* image : scene().FindObjectsOfType<platform::Image>(true)) {
            if (image->gameObject().GetComponent<Element>() == nullptr) image->SetEnabled(false);
        }
        scene().Find("GameManager")->GetComponent<GameManager>()->Spin();
        const platform::PixelBox window =
            platform::PixelBox::Around(platform::ScreenRectOf(*scene().Find("Reels")));
        bool poked = false;  // a view reaches out of the window: the clip has work to do
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1);
            for (Element* view : scene().FindObjectsOfType<Element>()) {
                const platform::PixelBox box =
                    platform::PixelBox::Around(platform::ScreenRectOf(view->gameObject()));
                poked = poked || box.top < window.top - 1 || box.bottom > window.bottom + 1;
            }
            int inside = 0;
            for (int y = 0; y < driver->frame()->h; ++y) {
                for (int x = 0; x < driver->frame()->w; ++x) {
                    if (!IsSymbol(x, y)) continue;
                    const platform::Vec2 centre{static_cast<float>(x) + 0.5f,
                                                static_cast<float>(y) + 0.5f};
                    ASSERT_TRUE(window.Contains(centre))
                        << "symbol pixel " << x << ", " << y << " on frame " << frame;
                    ++inside;
                }
            }
            ASSERT_GT(inside, 0);
        }
        EXPECT_TRUE(poked);
    }
}

}  // namespace
