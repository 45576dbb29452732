// What the shared renderer draws: the sprite-less and missing-sprite rules, tint and alpha,
// turns about y, text alignment and size. Small screens with the canvas scale left at 1, so
// design units are pixels around the centre.
#include <SDL_image.h>

#include <algorithm>
#include <functional>

#include "driver_fixture.h"
#include "platform/game_object.h"
#include "platform/render/picture_file.h"
#include "platform/resources.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Scene;
using platform::Text;

namespace {

// Creates an object with no parent, so position counts from the screen's centre with y upwards: at
// scale 1 on the 320 x 180 screen, {0, -60} is centred on pixel row 150. The name is the same for
// each box, so tests keep the returned reference instead of looking it up.
GameObject& Box(Scene& scene, platform::Vec2 size, platform::Vec2 position = {0, 0}) {
    GameObject& object = scene.CreateObject("Box");
    object.size = size;
    object.localPosition = {position.x, position.y, 0};
    return object;
}

// A picture whose left half is red and right half blue.
void WriteHalvesPng(const std::string& path, int width, int height) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The right half takes what the integer division leaves, so an odd width has no unpainted
    // column: 101 splits into 50 and 51.
    SDL_Rect left{0, 0, width / 2, height}, right{width / 2, 0, width - width / 2, height};
    SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

}  // namespace

// Fixture for tests that open a small headless screen, build a few objects, run a frame and read
// the pixels back. The two span helpers turn a frame into edges, so a test can compare widths and
// positions rather than whole pictures.
class RenderTest : public DriverTest {
protected:
    // The builder points the scene at the scratch folder, which is how "Images/white" finds the
    // file a test wrote at Scratch("Images/white.png"). The centre of this screen is pixel (160,
    // 90), the point most checks are measured from.
    void OpenSmall(platform::RenderOptions render = {}) {
        platform::HeadlessOptions options;
        options.render = std::move(render);
        Open(
            {320, 180}, [&](Scene& built) { UseScratchAssets(built); }, options);
    }
    // The first and last columns of row y that differ from the black background.
    std::pair<int, int> LitSpan(int y) const {
        // Stays {-1, -1} for a row with nothing lit. Both ends are inclusive and gaps between them
        // are ignored, so a width is last - first + 1: {110, 209} is 100 pixels.
        int first = -1, last = -1;
        for (int x = 0; x < driver->frame()->w; ++x) {
            if (Pixel(x, y) == Rgb{}) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    // The first and last rows that have anything drawn.
    std::pair<int, int> LitRows() const {
        int first = -1, last = -1;
        for (int y = 0; y < driver->frame()->h; ++y) {
            // Relies on LitSpan giving -1 for a black row. A frame with nothing drawn therefore
            // returns {-1, -1}, which callers must rule out before using the rows as coordinates.
            if (LitSpan(y).first < 0) continue;
            if (first < 0) first = y;
            last = y;
        }
        return {first, last};
    }
};

TEST_F(RenderTest, ImagesWithoutAPictureFillOrStayEmptyByTheirRule) {
    const Rgb green{0, 255, 0}, black{0, 0, 0};
    struct Case {
        const char* name;
        bool fillWithoutSprite, fillMissing;
        std::function<void(Image&)> setUp;
        Rgb expected;
    };
    // The two missing-picture cases differ only in fillMissing, so that option alone decides
    // between nothing and the placeholder. The last two turn both fills on, to show that a clear
    // colour or a disabled image still wins over them.
    const Case cases[] = {
        {"no sprite fills", true, false, [](Image&) {}, green},
        {"no sprite, fills off", false, false, [](Image&) {}, black},
        {"missing picture draws nothing", true, false,
         [](Image& image) { image.sprite = image.scene().resources().LoadSprite("Images/none"); },
         black},
        {"missing picture as placeholder", true, true,
         [](Image& image) { image.sprite = image.scene().resources().LoadSprite("Images/none"); },
         green},
        {"transparent colour", true, true, [](Image& image) { image.color.a = 0; }, black},
        {"disabled image", true, true, [](Image& image) { image.SetEnabled(false); }, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RenderOptions render;
        render.fillImagesWithoutSprite = c.fillWithoutSprite;
        render.fillMissingSprites = c.fillMissing;
        OpenSmall(render);
        Image& image = Box(scene(), {40, 40}).AddComponent<Image>();
        image.color = {0, 1, 0, 1};
        // Runs after the green is set, so a case can change one part of it: the transparent case
        // clears only the alpha and leaves the green channel at 1.
        c.setUp(image);
        Frames(1);
        EXPECT_EQ(Pixel(160, 90), c.expected);
        // The 40-pixel box covers columns 140 to 179, so column 100 has to stay background even
        // when the box is filled.
        EXPECT_EQ(Pixel(100, 90), black);  // outside the rectangle
    }
}

TEST_F(RenderTest, ColourAndButtonTintMultiplyIntoThePicture) {
    // On a white picture the drawn pixel is the tint itself, so the expected values can be worked
    // out from the colours alone.
    ASSERT_TRUE(platform::WriteDiscPng(Scratch("Images/white.png"), 64, {1, 1, 1, 1}));
    struct Case {
        const char* name;
        Color color;
        int button;  // 0 none, 1 interactable, 2 not interactable
        Rgb expected;
    };
    // The background is black, so half alpha simply halves the colour: 255 x 0.5 is 127.5,
    // expected as 128. The button's 0.5 green gives the same 128.
    const Case cases[] = {
        {"as it is", {1, 1, 1, 1}, 0, {255, 255, 255}},
        {"red at half alpha", {1, 0, 0, 0.5f}, 0, {128, 0, 0}},
        {"interactable button's colour", {1, 1, 1, 1}, 1, {255, 128, 0}},
        {"disabled button greys", {1, 1, 1, 1}, 2, {99, 99, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSmall();
        GameObject& box = Box(scene(), {64, 64});
        Image& image = box.AddComponent<Image>();
        image.sprite = scene().resources().LoadSprite("Images/white");
        image.color = c.color;
        if (c.button) {
            auto& button = box.AddComponent<platform::Button>();
            // Set for the disabled button too. Its expected colour is an even grey, so the orange
            // must not show once interactable is false.
            button.normalColor = {1, 0.5f, 0, 1};
            button.interactable = c.button == 1;
        }
        Frames(1);
        EXPECT_TRUE(Near(Pixel(160, 90), c.expected, 3)) << Pixel(160, 90);
    }
}

// The drawn width is 100 x |cos(angle)|, and a negative cosine mirrors the picture: 60 degrees
// gives 50 with red on the left, 120 gives 50 with blue on the left.
TEST_F(RenderTest, ATurnAboutYSquashesThePictureAndMirrorsItPast90DegreesAsANegativeScaleDoes) {
    WriteHalvesPng(Scratch("Images/halves.png"), 100, 50);
    struct Case {
        float degrees;
        platform::Vec2 scale;
        int width;
        Rgb leftColour;
    };
    // At 180 degrees with a scale of -1 the two mirrorings cancel out, so red is back on the left
    // at the full width of 100.
    const Case cases[] = {
        {0, {1, 1}, 100, {255, 0, 0}},  {60, {1, 1}, 50, {255, 0, 0}},
        {120, {1, 1}, 50, {0, 0, 255}}, {180, {1, 1}, 100, {0, 0, 255}},
        {0, {-1, 1}, 100, {0, 0, 255}}, {180, {-1, 1}, 100, {255, 0, 0}},
        {0, {1, -1}, 100, {255, 0, 0}},  // upside down keeps its left side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        OpenSmall();
        GameObject& card = Box(scene(), {100, 50});
        card.localEulerAngles = {0, c.degrees, 0};
        card.localScale = {c.scale.x, c.scale.y, 1};
        card.AddComponent<Image>().sprite = scene().resources().LoadSprite("Images/halves");
        Frames(1);
        const auto [first, last] = LitSpan(90);
        EXPECT_NEAR(last - first + 1, c.width, 1);
        // Sampled two pixels inside the left edge, with a wide tolerance, so that softening at the
        // border or in the scaling does not decide the result. The colour tells which half of the
        // picture ended up on the left.
        EXPECT_TRUE(Near(Pixel(first + 2, 90), c.leftColour, 40)) << Pixel(first + 2, 90);
    }
}

TEST_F(RenderTest, ATurnAboutZTurnsThePictureAsItTurnsHitTests) {
    WriteHalvesPng(Scratch("Images/halves.png"), 100, 40);
    struct Case {
        const char* name;
        bool sprite;
        float scaleX;
        Rgb below, above;  // 30 px under and over the centre
    };
    // The mirroring applies before the turn: with scaleX at -1 the blue half is on the left first,
    // and the quarter turn then carries it to the bottom. The plain colour has no halves, so it
    // checks only the turned shape.
    const Case cases[] = {
        {"picture", true, 1, {255, 0, 0}, {0, 0, 255}},
        {"picture mirrored", true, -1, {0, 0, 255}, {255, 0, 0}},
        {"plain colour", false, 1, {0, 255, 0}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSmall();
        GameObject& bar = Box(scene(), {100, 40});
        bar.localEulerAngles = {0, 0, 90};  // counter-clockwise: its left end points down
        bar.localScale = {c.scaleX, 1, 1};
        Image& image = bar.AddComponent<Image>();
        if (c.sprite) {
            image.sprite = scene().resources().LoadSprite("Images/halves");
        } else {
            image.color = {0, 1, 0, 1};
        }
        Frames(1);
        EXPECT_TRUE(Near(Pixel(160, 90 + 30), c.below, 40)) << Pixel(160, 120);
        EXPECT_TRUE(Near(Pixel(160, 90 - 30), c.above, 40)) << Pixel(160, 60);
        // Turned, the bar covers columns 140 to 179 and rows 40 to 139. Unturned it would cover
        // columns 110 to 209, so a lit pixel at column 190 would mean the turn was not drawn.
        EXPECT_EQ(Pixel(160 + 30, 90), Rgb{});  // where the upright bar would be
        // Both points are 45 pixels from the centre: past the bar's half thickness of 20 but
        // within its half length of 50. Only a hit test that turns with the picture accepts the
        // one above and rejects the one beside.
        EXPECT_EQ(platform::HitTest(scene(), {160, 90 - 45}), &bar);
        EXPECT_EQ(platform::HitTest(scene(), {160 + 45, 90}), nullptr);
    }
}

TEST_F(RenderTest, TextAlignsInsideItsRectangle) {
    struct Case {
        Text::Align align;
        int expectedFirst, expectedLast;  // -1: not checked
    };
    // The 300-pixel box is centred on column 160, so it spans columns 10 to 309. Each case checks
    // just the edge its text is aligned to.
    const Case cases[] = {
        {Text::Align::Left, 10, -1},
        {Text::Align::Right, -1, 309},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        OpenSmall();
        Text& text = Box(scene(), {300, 60}).AddComponent<Text>();
        text.text = "Hi";
        text.fontSize = 40;
        text.alignment = c.align;
        Frames(1);
        const auto [firstRow, lastRow] = LitRows();
        // Must come before the loop: with nothing drawn firstRow is -1, and LitSpan would be asked
        // for a row outside the frame.
        ASSERT_GE(firstRow, 0);
        int first = 320, last = -1;
        for (int y = firstRow; y <= lastRow; ++y) {
            const auto span = LitSpan(y);
            // A blank row between lit ones would otherwise pull the minimum down to -1.
            if (span.first < 0) continue;
            first = std::min(first, span.first);
            last = std::max(last, span.second);
        }
        // The glyphs' own side bearings leave a few pixels at the edge.
        if (c.expectedFirst >= 0) {
            EXPECT_NEAR(first, c.expectedFirst, 5);
        }
        if (c.expectedLast >= 0) {
            EXPECT_NEAR(last, c.expectedLast, 5);
        }
    }
}

TEST_F(RenderTest, TextGrowsWithTheCanvasScaleAndBreaksAtNewlines) {
    auto inkHeight = [&](const char* line, float scaleFactor) {
        OpenSmall();
        scene().canvas().scaleFactor = scaleFactor;
        // The rectangle has no size, so the measured height comes from the font and the scale, not
        // from the box.
        Text& text = Box(scene(), {0, 0}).AddComponent<Text>();
        text.text = line;
        text.fontSize = 30;
        Frames(1);
        const auto [first, last] = LitRows();
        return last - first + 1;
    };
    const int single = inkHeight("Hg", 1);
    // An empty frame measures -1 - (-1) + 1 = 1, so this stops the test before the comparisons
    // below are made against a text that was not drawn.
    ASSERT_GT(single, 10);
    EXPECT_NEAR(inkHeight("Hg", 2), 2 * single, 3);
    // Two lines: the ink of the first line's top to the second line's bottom.
    EXPECT_GT(inkHeight("Hg\nHg", 1), single * 3 / 2 + 10);
}

TEST_F(RenderTest, ChildrenDrawOverTheirParentsAndLaterSiblingsOverEarlierOnes) {
    OpenSmall();
    GameObject& parent = Box(scene(), {100, 100});
    parent.AddComponent<Image>().color = {1, 0, 0, 1};
    GameObject& first = scene().CreateObject("First", &parent);
    first.size = {60, 60};
    first.AddComponent<Image>().color = {0, 1, 0, 1};
    GameObject& second = scene().CreateObject("Second", &parent);
    second.size = {20, 20};
    second.AddComponent<Image>().color = {0, 0, 1, 1};
    Frames(1);
    // The nested boxes cover columns 110 to 209, 130 to 189 and 150 to 169. Column 160 lies in all
    // three, 140 in the outer two and 115 in the parent alone, so each sample shows which one is
    // on top.
    EXPECT_EQ(Pixel(160, 90), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(140, 90), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(115, 90), (Rgb{255, 0, 0}));
    // Moves the blue box before the green one among the parent's children. The larger green box is
    // then drawn later and hides it completely.
    second.SetSiblingIndex(0);
    Frames(1);
    EXPECT_EQ(Pixel(160, 90), (Rgb{0, 255, 0}));
}

TEST_F(RenderTest, AClippingParentShowsItsChildrenOnlyInsideItsRectangle) {
    OpenSmall();
    GameObject& window = Box(scene(), {100, 60});  // pixels 110..210 x 60..120
    window.clipChildren = true;
    GameObject& strip = scene().CreateObject("Strip", &window);
    strip.size = {300, 20};
    strip.localPosition = {0, 20, 0};  // pokes out on both sides
    strip.AddComponent<Image>().color = {0, 1, 0, 1};
    GameObject& above = scene().CreateObject("Above", &window);
    above.size = {40, 40};
    above.localPosition = {0, 30, 0};  // half of it above the window
    above.AddComponent<Image>().color = {0, 0, 1, 1};
    Frames(1);
    // Unclipped, the strip would reach from column 10 to 309.
    EXPECT_EQ(LitSpan(70), std::make_pair(110, 209));
    // The blue box is centred on row 60 and would fill rows 40 to 79, the strip rows 60 to 79. The
    // cut at the window's top leaves 60 to 79 for both.
    EXPECT_EQ(LitRows(), std::make_pair(60, 79));
    EXPECT_EQ(Pixel(160, 60), (Rgb{0, 0, 255}));
    // Siblings of the window are not clipped by it.
    GameObject& beside = Box(scene(), {300, 4}, {0, -60});
    beside.AddComponent<Image>().color = {1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(LitSpan(150), std::make_pair(10, 309));
}

// The whole window is drawn, not only the design canvas inside it: a picture of the design's
// size that covers the window fills every shape of it, and one that does not keeps its place,
// with the window's edges as the only clip.
TEST_F(RenderTest, ACoveringPictureFillsWindowsOfEveryShape) {
    struct Case {
        platform::Vec2 window;
        std::pair<int, int> plainRows;  // a 1920 x 1080 box, not anchored
    };
    const Case cases[] = {
        {{320, 240}, {30, 209}},  // 4:3: the canvas is 320 x 180, centred
        {{420, 180}, {0, 179}},   // 21:9: 315 x 180
        {{320, 180}, {0, 179}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        Open(c.window, [&](Scene& built) { UseScratchAssets(built); }, {});
        // Set before the frame, so the 1920 x 1080 box shrinks to the window: at 320 x 240 the
        // factor is 1/6, giving 320 x 180 with 30 empty rows above and below.
        scene().canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scene().screenSize);
        GameObject& plain = Box(scene(), {1920, 1080});
        plain.AddComponent<Image>().color = {0, 1, 0, 1};
        Frames(1);
        EXPECT_EQ(LitRows(), c.plainRows);
        const int wide = static_cast<int>(c.window.x), high = static_cast<int>(c.window.y);
        // The width of a 16:9 canvas that fits the window. At 420 x 180 it is min(420, 320) = 320,
        // so the box should span columns 50 to 369.
        const int canvasWide = std::min(wide, high * 16 / 9);
        EXPECT_EQ(LitSpan(high / 2),
                  std::make_pair((wide - canvasWide) / 2, (wide + canvasWide) / 2 - 1));

        plain.anchor = platform::Anchor::Cover();
        Frames(1);
        EXPECT_EQ(LitRows(), std::make_pair(0, high - 1));
        // The full first and last rows together show that all four corners are covered, which the
        // range of lit rows alone would not.
        EXPECT_EQ(LitSpan(0), std::make_pair(0, wide - 1));
        EXPECT_EQ(LitSpan(high - 1), std::make_pair(0, wide - 1));
    }
}

TEST_F(RenderTest, AShrinkToFitTextIsDrawnSmallerToFitItsWidthAndOnlyThen) {
    auto inkWidth = [&](const char* line, bool shrink) {
        OpenSmall();
        Text& text = Box(scene(), {200, 60}).AddComponent<Text>();
        text.text = line;
        text.fontSize = 40;
        text.shrinkToFit = shrink;
        Frames(1);
        const auto [firstRow, lastRow] = LitRows();
        int first = 320, last = -1;
        // The test on y ends the loop at once when nothing was drawn and firstRow is -1. The
        // result is then negative, since the starting values are never replaced.
        for (int y = firstRow; y <= lastRow && y >= 0; ++y) {
            const auto span = LitSpan(y);
            if (span.first < 0) continue;
            first = std::min(first, span.first);
            last = std::max(last, span.second);
        }
        return last - first + 1;
    };
    // Shows first that this number really overflows its 200-pixel box at size 40; without that,
    // the shrinking checks below could pass on a text that already fitted.
    EXPECT_GT(inkWidth("2147483647", false), 200);
    const int shrunk = inkWidth("2147483647", true);
    EXPECT_LE(shrunk, 200);
    EXPECT_GT(shrunk, 180);  // as large as fits, not smaller
    EXPECT_EQ(inkWidth("2750", true), inkWidth("2750", false));
}
