// The headless driver running the engine demo: screenshots, taps through the drawn geometry,
// and the record of sounds.
#include <SDL_image.h>

#include <cmath>
#include <set>

#include "demo_scene.h"
#include "driver_fixture.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

using platform::ScreenRect;
using platform::ScreenRectOf;

namespace {

// The tests run the demo scene without a window and judge it from outside: by pixels of the drawn
// frame, a label's text, the log and the record of plays. Positions come from ScreenRectOf, in the
// same pixels that Tap and Pixel use, so no layout numbers are repeated here. A tap is handled by
// the next frame, which is why one frame is run between a tap and the check on it.
const Rgb kGold{255, 214, 51};       // the demo's title colour
const Rgb kButtonBlue{41, 97, 230};  // the demo's button without its picture

std::string LabelText(platform::Scene& scene) {
    return scene.Find(demo::kClickLabel)->GetComponent<platform::Text>()->text;
}

}  // namespace

TEST_F(DriverTest, TheDemoScreenshotIsAFullHdPictureWithShapesAndText) {
    Open({1920, 1080}, demo::BuildEngineDemo);
    Frames(30);
    const std::string png = Scratch("demo.png");
    ASSERT_TRUE(driver->SavePng(png));

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // PixelOf reads each pixel as a 32-bit word, and a loaded PNG may have another layout, so it
    // is converted first. The result is a separate surface, which lets the loaded one be freed at
    // once.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);

    std::set<int> colours;
    // Every third pixel both ways still gives 640 * 360 samples, plenty to tell a drawn scene from
    // a flat one.
    for (int y = 0; y < picture->h; y += 3) {
        for (int x = 0; x < picture->w; x += 3) {
            const Rgb c = PixelOf(picture, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    }
    EXPECT_GE(colours.size(), 50u) << "a blank or flat picture";

    // The title is drawn as letters: gold pixels with the bar's colour between them.
    const ScreenRect title = ScreenRectOf(*scene().Find("Title"));
    // The box around the title holds about 48000 pixels. A missing title fails the gold count and
    // a solid gold block fails the other, so passing both needs shapes with gaps.
    int gold = 0, other = 0;
    for (int y = static_cast<int>(title.center.y - 40); y < title.center.y + 40; ++y) {
        for (int x = static_cast<int>(title.center.x - 300); x < title.center.x + 300; ++x) {
            (Near(PixelOf(picture, x, y), kGold, 12) ? gold : other) += 1;
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(gold, 2000);
    EXPECT_GT(other, 2000);
}

TEST_F(DriverTest, DrawingLogsNothingFrameAfterFrame) {
    Open({1920, 1080}, demo::BuildEngineDemo);
    Frames(3);
    const auto afterStart = logged.size();  // the missing demo assets, once each
    Frames(30);
    EXPECT_EQ(logged.size(), afterStart);
}

TEST_F(DriverTest, ATapClicksTheButtonExactlyWhereItIsDrawnOnAScaledCanvas) {
    Open({1280, 720}, demo::BuildEngineDemo);
    Frames(2);
    ASSERT_FLOAT_EQ(scene().canvas().scaleFactor, 720.0f / 1080.0f);
    const ScreenRect rect = ScreenRectOf(*scene().Find(demo::kButton));
    // The 260 units of the design become about 173.3 pixels at a scale of 2/3.
    EXPECT_NEAR(rect.size.x, 260 * 720.0f / 1080.0f, 0.01f);

    const int y = static_cast<int>(rect.center.y);
    const float left = rect.center.x - rect.size.x / 2;
    // The edge can fall between two pixels, so both points keep clear of the blended one: with
    // left at 100.4 the inside point is 102 and the outside point 98.
    const int inside = static_cast<int>(std::ceil(left)) + 1;
    const int outside = static_cast<int>(std::floor(left)) - 2;
    EXPECT_TRUE(Near(Pixel(inside, y), kButtonBlue)) << Pixel(inside, y);
    EXPECT_FALSE(Near(Pixel(outside, y), kButtonBlue)) << Pixel(outside, y);

    // The miss goes first, while the label still has its opening text, so a wrongly accepted tap
    // would show.
    driver->Tap({static_cast<float>(outside), static_cast<float>(y)});
    Frames(1);
    EXPECT_EQ(LabelText(scene()), "Not clicked yet");
    driver->Tap({static_cast<float>(inside), static_cast<float>(y)});
    Frames(1);
    EXPECT_EQ(LabelText(scene()), "Clicked 1 time");
}

TEST_F(DriverTest, TheRecorderKeepsWhichClipPlayedOnWhichPlayerAndWhen) {
    WriteSilentWav(Scratch("Sounds/click.wav"), 0.25f);
    Open({1920, 1080}, [&](platform::Scene& built) {
        // The root has to be set before the demo is built, so that its sound is looked for in the
        // scratch folder.
        built.resources().SetAssetRoot(scratch.string());
        demo::BuildEngineDemo(built);
    });
    Frames(5);
    const ScreenRect rect = ScreenRectOf(*scene().Find(demo::kButton));
    driver->Tap(rect.center);
    Frames(1);

    const auto& plays = driver->recorder().plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].player, demo::kButton);
    EXPECT_EQ(plays[0].clip.path(), "Sounds/click");
    // Five frames ran before the tap, so the sixth handles it, at 6/60 = 0.1 s.
    EXPECT_EQ(plays[0].frame, 6);
    EXPECT_NEAR(plays[0].time, 6.0 / 60, 1e-6);
    // A path written with a backslash counts the same clip as one with a forward slash.
    EXPECT_EQ(driver->recorder().CountPlays("Sounds\\click"), 1);

    auto* player = scene().Find(demo::kButton)->GetComponent<platform::AudioPlayer>();
    EXPECT_TRUE(player->isPlaying());
    Frames(16);  // 0.27 s: the quarter-second clip is over
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(DriverTest, AFrameIsDrawnOnDemandWhenFramesAreNotDrawn) {
    platform::HeadlessOptions options;
    options.drawEveryFrame = false;
    Open({640, 360}, demo::BuildEngineDemo, options);
    Frames(3);
    EXPECT_EQ(Pixel(320, 180), (Rgb{0, 0, 0}));  // nothing drawn yet
    // Saving has to draw the frame first, since the three frames run so far left the surface
    // black.
    ASSERT_TRUE(driver->SavePng(Scratch("late.png")));
    EXPECT_NE(Pixel(320, 180), (Rgb{0, 0, 0}));
}
