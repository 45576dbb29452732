// The renderer's caches: pre-scaled copies of pictures drawn at a steady size, and the bounded
// text cache.
#include <SDL_ttf.h>

#include "driver_fixture.h"
#include "platform/game_object.h"
#include "platform/render/picture_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/resources.h"
#include "platform/ui.h"

using platform::TextureCache;

// The picture tests draw one disc in a small headless scene and watch how many pre-scaled copies
// the renderer's texture cache holds as frames pass. The number of frames run is therefore the
// real input, and every Frames call counts towards the threshold. The text tests use a small cache
// of their own for capacity and reuse, and the scene's renderer for a font that cannot be opened.
class CacheTest : public DriverTest {
protected:
    // A 128 px picture drawn on a box of `size` design units (pixels: the canvas scale stays 1).
    platform::GameObject& OpenWithDisc(float size) {
        EXPECT_TRUE(platform::WriteDiscPng(Scratch("Images/disc.png"), 128, {1, 0.5f, 0, 1}));
        // The asset root is set while the scene is built, ahead of the LoadSprite below, which
        // looks the disc up under the scratch folder.
        Open({320, 180},
             [&](platform::Scene& built) { built.resources().SetAssetRoot(scratch.string()); });
        platform::GameObject& box = scene().CreateObject("Disc");
        box.size = {size, size};
        box.AddComponent<platform::Image>().sprite = scene().resources().LoadSprite("Images/disc");
        return box;
    }
    TextureCache& textures() { return driver->sceneRenderer()->textures(); }
};

TEST_F(CacheTest, APictureDrawnAtASteadySizeGetsAPrescaledCopyThatLooksTheSame) {
    OpenWithDisc(64);
    Frames(1);
    // The box is centred at (160, 90) with a radius of 32, so a point 20 pixels to the right lies
    // inside the disc.
    const Rgb stretched = Pixel(160 + 20, 90);
    // Together with the first frame this makes one less than the threshold, so no copy may exist
    // yet; the single frame after it reaches the threshold.
    Frames(TextureCache::kFramesBeforePrescale - 2);
    EXPECT_EQ(textures().prescaledCount(), 0u);
    Frames(1);
    EXPECT_EQ(textures().prescaledCount(), 1u);
    Frames(5);
    EXPECT_EQ(textures().prescaledCount(), 1u);  // made once, then reused
    EXPECT_TRUE(Near(Pixel(160 + 20, 90), stretched, 16)) << Pixel(180, 90) << stretched;
}

TEST_F(CacheTest, APictureWhoseSizeChangesEveryFrameIsNeverCopied) {
    platform::GameObject& box = OpenWithDisc(40);
    for (int frame = 0; frame < 20; ++frame) {
        // The scale goes from 1.00 to 1.95, so no two frames draw the same size and the steady
        // count never builds up.
        box.localScale = {1 + 0.05f * static_cast<float>(frame),
                          1 + 0.05f * static_cast<float>(frame), 1};
        Frames(1);
    }
    EXPECT_EQ(textures().prescaledCount(), 0u);
}

TEST_F(CacheTest, TheTextCacheKeepsOnlyItsCapacityAndReusesWhatItHolds) {
    Open({320, 180});
    ASSERT_GE(TTF_WasInit(), 1);
    platform::TextCache cache(driver->sceneRenderer()->renderer(), platform::FontFiles{}, 3);
    const auto first = cache.Get("one", 20, false, platform::LineAlign::Center);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(cache.Get("one", 20, false, platform::LineAlign::Center).texture, first.texture);
    // The same words with a different third argument are a separate entry, not a hit on the first.
    EXPECT_NE(cache.Get("one", 20, true, platform::LineAlign::Center).texture, first.texture);
    for (const char* text : {"two", "three", "four", "five"})
        cache.Get(text, 20, false, platform::LineAlign::Center);
    // Six different entries have been asked for by now, against room for three.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Get("", 20, false, platform::LineAlign::Center).texture, nullptr);
}

TEST_F(CacheTest, AMissingFontIsLoggedOnceAndDrawsNoText) {
    platform::HeadlessOptions options;
    options.render.fonts.regular = Scratch("no-such-font.ttf");
    Open({320, 180}, nullptr, options);
    auto& label = scene().CreateObject("Label").AddComponent<platform::Text>();
    label.text = "Hello";
    Frames(3);
    // New words force another text to be made, which would log the font again if the failure were
    // not remembered.
    label.text = "Again";
    Frames(2);
    int fontLines = 0;
    for (const auto& line : logged)
        fontLines += line.find("Cannot open font") != std::string::npos;
    EXPECT_EQ(fontLines, 1);
    EXPECT_EQ(driver->sceneRenderer()->lastFrame().texts, 0);
}
