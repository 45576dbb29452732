// The renderer's caches: copies of pictures drawn at a steady size or tint, and the bounded
// text cache.
#include <SDL_image.h>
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

// Opens a driver on a scene with one picture and gives access to the renderer's texture cache.
// Each Open replaces the driver, and with it the cache, so copy counts start again from zero and a
// reference from textures() must not be kept across it.
class CacheTest : public DriverTest {
protected:
    // A 128 px picture drawn on a box of `size` design units (pixels: the canvas scale stays 1).
    platform::GameObject& OpenWithDisc(float size) {
        // The file has to exist before LoadSprite below looks for it in the scratch folder.
        EXPECT_TRUE(platform::WriteDiscPng(Scratch("Images/disc.png"), 128, {1, 0.5f, 0, 1}));
        Open({320, 180}, [&](platform::Scene& built) { UseScratchAssets(built); });
        platform::GameObject& box = scene().CreateObject("Disc");
        box.size = {size, size};
        box.AddComponent<platform::Image>().sprite = scene().resources().LoadSprite("Images/disc");
        return box;
    }
    TextureCache& textures() { return driver->sceneRenderer()->textures(); }
};

TEST_F(CacheTest, ASteadySizeOrTintGetsACopyMadeOnceThatLooksLikeTheStretchedTintedDraw) {
    struct Case {
        const char* name;
        float size;  // the picture is 128 px
        platform::Color color;
        bool fading;         // alpha changes every frame: only the size can be copied
        std::size_t copies;  // a picture drawn smaller is decoded at that size: no copy
    };
    const Case cases[] = {
        {"smaller", 64, {1, 1, 1, 1}, false, 0},
        {"tinted at its own size", 128, {0.5f, 1, 0.2f, 0.6f}, false, 1},
        {"smaller and tinted", 64, {0.3f, 0.3f, 1, 1}, false, 1},
        {"smaller and fading", 64, {1, 1, 1, 0.5f}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& image = *OpenWithDisc(c.size).GetComponent<platform::Image>();
        image.color = c.color;
        Frames(1);
        // The box sits at the centre of the 320 by 180 frame, (160, 90), so a point 20 pixels to
        // the right lies inside the disc even at size 64. This first frame is drawn before any
        // copy exists and serves as the reference.
        const Rgb perDraw = Pixel(160 + 20, 90);
        // Starts at 1 because one frame is already drawn. The count is checked before each further
        // frame, so a copy may appear with frame number kFramesBeforeCopy and not sooner.
        for (int frame = 1; frame < TextureCache::kFramesBeforeCopy; ++frame) {
            EXPECT_EQ(textures().copyCount(), 0u);
            if (c.fading) image.color.a += 0.01f;
            Frames(1);
        }
        EXPECT_EQ(textures().copyCount(), c.copies);
        for (int frame = 0; frame < 5; ++frame) {
            if (c.fading) image.color.a += 0.01f;
            Frames(1);
        }
        // A count that had grown during the five extra frames would mean the copy is made again
        // instead of reused.
        EXPECT_EQ(textures().copyCount(), c.copies);  // made once, then reused
        // 8 frames of fading brighten the disc by up to 8 %.
        EXPECT_TRUE(Near(Pixel(160 + 20, 90), perDraw, c.fading ? 24 : 8))
            << Pixel(160 + 20, 90) << perDraw;
    }
}

TEST_F(CacheTest, APictureShownUpsideDownOrMirroredGetsACopyTurnedOverThatDrawsTheSame) {
    // Four colours, one per quarter, so that any turn shows.
    SDL_Surface* quarters = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(quarters, nullptr);
    const Uint32 colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives x = 0, y = 32, the
        // lower left. The order is red, green, then blue, yellow below.
        const SDL_Rect quarter{(i % 2) * 32, (i / 2) * 32, 32, 32};
        SDL_FillRect(quarters, &quarter, colours[i]);
    }
    ASSERT_EQ(IMG_SavePNG(quarters, Scratch("Images/quarters.png").c_str()), 0);
    SDL_FreeSurface(quarters);
    struct Case {
        const char* name;
        platform::Vec3 scale;
    };
    // The size stays 64 in every case and only the signs of the scale differ, so a copy can be due
    // to the turning alone.
    for (const Case& c : {Case{"upside down", {1, -1, 1}}, Case{"mirrored", {-1, 1, 1}},
                          Case{"half turned", {-1, -1, 1}}}) {
        SCOPED_TRACE(c.name);
        Open({320, 180}, [&](platform::Scene& built) { UseScratchAssets(built); });
        platform::GameObject& box = scene().CreateObject("Quarters");
        box.size = {64, 64};
        box.localScale = c.scale;
        box.AddComponent<platform::Image>().sprite =
            scene().resources().LoadSprite("Images/quarters");
        Frames(1);
        // Two opposite corners tell the turns apart. Upper left and lower right are blue and green
        // when upside down, green and blue when mirrored, yellow and red when half turned.
        const Rgb corners[2] = {Pixel(160 - 20, 90 - 20), Pixel(160 + 20, 90 + 20)};
        // With the frame above this is one more than the threshold, so the last frame is drawn
        // with the copy already made.
        Frames(TextureCache::kFramesBeforeCopy);
        EXPECT_EQ(textures().copyCount(), 1u);
        // Compared exactly, with no tolerance: at its own size the picture is not resampled, so
        // the copy has to match to the last level.
        EXPECT_EQ(Pixel(160 - 20, 90 - 20), corners[0]);
        EXPECT_EQ(Pixel(160 + 20, 90 + 20), corners[1]);
    }
}

TEST_F(CacheTest, APictureWhoseSizeChangesEveryFrameIsNeverCopied) {
    platform::GameObject& box = OpenWithDisc(40);
    for (int frame = 0; frame < 20; ++frame) {
        // The box grows by 2 pixels a frame, from 40 to 78, so no size is ever repeated and a copy
        // would be wasted on the next frame.
        box.localScale = {1 + 0.05f * static_cast<float>(frame),
                          1 + 0.05f * static_cast<float>(frame), 1};
        Frames(1);
    }
    EXPECT_EQ(textures().copyCount(), 0u);
}

TEST_F(CacheTest, TheTextCacheKeepsOnlyItsCapacityAndReusesWhatItHolds) {
    Open({320, 180});
    ASSERT_GE(TTF_WasInit(), 1);
    // A cache of its own with room for 3 entries, separate from the renderer's, so that nothing
    // the scene draws disturbs the counts.
    platform::TextCache cache(driver->sceneRenderer()->renderer(), platform::FontFiles{}, 3);
    const auto first = cache.Get("one", 20, false, platform::LineAlign::Center);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(cache.Get("one", 20, false, platform::LineAlign::Center).texture, first.texture);
    // Same text and size, but the differing third argument makes it a separate entry.
    EXPECT_NE(cache.Get("one", 20, true, platform::LineAlign::Center).texture, first.texture);
    // With the two entries above, these four make six different ones, so three have to be let go,
    // the first among them.
    for (const char* text : {"two", "three", "four", "five"})
        cache.Get(text, 20, false, platform::LineAlign::Center);
    EXPECT_EQ(cache.size(), 3u);
    // A frame is drawn after all of it is planned: what was let go lives to the frame's end.
    int width = 0;
    // The query succeeds only on a texture that still exists. After EndFrame below, first.texture
    // must not be used any more.
    EXPECT_EQ(SDL_QueryTexture(first.texture, nullptr, nullptr, &width, nullptr), 0);
    EXPECT_EQ(width, first.width);
    cache.EndFrame();
    // An empty text gives no texture, so a caller has to be ready for null.
    EXPECT_EQ(cache.Get("", 20, false, platform::LineAlign::Center).texture, nullptr);
}

TEST_F(CacheTest, AMissingFontIsLoggedOnceAndDrawsNoText) {
    platform::HeadlessOptions options;
    options.render.fonts.regular = Scratch("no-such-font.ttf");
    Open({320, 180}, nullptr, options);
    auto& label = scene().CreateObject("Label").AddComponent<platform::Text>();
    label.text = "Hello";
    Frames(3);
    // A new text needs a new lookup, which must not log the missing font a second time.
    label.text = "Again";
    Frames(2);
    int fontLines = 0;
    for (const auto& line : logged)
        fontLines += line.find("Cannot open font") != std::string::npos;
    EXPECT_EQ(fontLines, 1);
    // Counts the texts drawn in the last frame: the label is there, but without a font it is left
    // out.
    EXPECT_EQ(driver->sceneRenderer()->lastFrame().texts, 0);
}

TEST_F(CacheTest, ATextGrowingIntoPlaceKeepsFewFontsOpenAndStaysDrawn) {
    Open({320, 180});
    auto& object = scene().CreateObject("Popup");
    auto& label = object.AddComponent<platform::Text>();
    label.text = "Level up";
    label.fontSize = 20;
    // This is the renderer's own cache, the one that draws the label, so its open fonts are those
    // the growing text asks for.
    platform::TextCache& texts = driver->sceneRenderer()->texts();
    for (int frame = 0; frame < 80; ++frame) {
        // Runs from 0.1 to 4.05, which takes the 20-unit font from 2 to 81 units.
        const float scale = 0.1f + 0.05f * static_cast<float>(frame);  // a new size every frame
        object.localScale = {scale, scale, 1};
        Frames(1);
        // Checked in every frame and not just at the end, since the limit must hold while the
        // sizes change; the text must also be drawn each time, even when an older font has to be
        // closed for it.
        ASSERT_LE(texts.openFonts(), platform::TextCache::kMaxFonts);
        ASSERT_EQ(driver->sceneRenderer()->lastFrame().texts, 1) << "frame " << frame;
    }
}
