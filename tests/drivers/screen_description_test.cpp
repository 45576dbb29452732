// The screen description: what the renderer would draw, as texts and buttons with window
// rectangles. Small scenes on the design canvas, scaled to the window as the screens scale it.
#include "platform/render/screen_description.h"

#include <algorithm>
#include <functional>
#include <string>

#include "driver_fixture.h"
#include "platform/game_object.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui.h"
#include "support/scene_json.h"

using platform::GameObject;
using platform::Scene;
using platform::ScreenDescription;
using platform::Text;
using platform::Vec2;

namespace {

class ScreenDescriptionTest : public DriverTest {
protected:
    // A scene built by `build` under the canvas, scaled to the window of `size`.
    void OpenScene(Vec2 size, const std::function<void(Scene&, GameObject&)>& build) {
        Open(size, [&](Scene& scene) {
            UseScratchAssets(scene);
            scene.canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scene.screenSize);
            build(scene, scene.canvas().gameObject());
        });
        Frames(1);
    }
    ScreenDescription Describe() {
        return platform::DescribeScreen(scene(), *driver->sceneRenderer());
    }

    static GameObject& Place(Scene& scene, GameObject& parent, std::string name, Vec2 at,
                             Vec2 size) {
        GameObject& object = scene.CreateObject(std::move(name), &parent);
        object.localPosition = {at.x, at.y, 0};
        object.size = size;
        return object;
    }
    static Text& Label(Scene& scene, GameObject& parent, std::string name, std::string text,
                       Vec2 at, Vec2 size, int fontSize = 40) {
        Text& label = Place(scene, parent, std::move(name), at, size).AddComponent<Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        return label;
    }
    static platform::Button& Pressable(Scene& scene, GameObject& parent, std::string name, Vec2 at,
                                       Vec2 size) {
        GameObject& object = Place(scene, parent, std::move(name), at, size);
        object.AddComponent<platform::Image>().color = {0.2f, 0.4f, 0.8f, 1};
        auto& button = object.AddComponent<platform::Button>();
        button.AddListener([] {});
        return button;
    }
};

// A window's description of a label and a button: where they are, how large the text is drawn.
TEST_F(ScreenDescriptionTest, TextsAndButtonsAreInWindowPixelsAtEverySize) {
    struct Size {
        Vec2 window;
        float scale;    // the canvas scale at that size
        Vec2 canvasAt;  // where the design canvas's top-left corner lands
        float touch;    // the least height of a button's touch area: 44 on a phone
    };
    const Size sizes[] = {{{1920, 1080}, 1.0f, {0, 0}, 0},
                          {{844, 390}, 390.0f / 1080.0f, {422 - 960 * 390.0f / 1080.0f, 0}, 44},
                          {{1024, 768}, 1024.0f / 1920.0f, {0, 384 - 540 * 1024.0f / 1920.0f}, 0}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.window.x)));
        OpenScene(size.window, [](Scene& scene, GameObject& root) {
            Label(scene, root, "Greeting", "Hello, screen", {-400, 200}, {600, 100}, 60).color = {
                1, 0.5f, 0, 0.8f};
            Pressable(scene, root, "PlayButton", {300, -200}, {200, 100});
        });
        const ScreenDescription screen = Describe();
        ASSERT_EQ(screen.texts.size(), 1u);
        ASSERT_EQ(screen.buttons.size(), 1u);

        const platform::TextOnScreen& text = screen.texts[0];
        EXPECT_EQ(text.name, "Greeting");
        EXPECT_EQ(text.text, "Hello, screen");
        EXPECT_NEAR(text.fontPx, 60 * size.scale, 1e-3);
        EXPECT_EQ(platform::ColorHex(text.color), "#ff8000cc");
        // Centred on the label, as wide and as high as the lines the renderer made.
        const float centreX = size.canvasAt.x + (960 - 400) * size.scale;
        const float centreY = size.canvasAt.y + (540 - 200) * size.scale;
        EXPECT_NEAR(text.rect.x + text.rect.w / 2, centreX, 0.01);
        EXPECT_NEAR(text.rect.y + text.rect.h / 2, centreY, 0.01);
        const int pixels = static_cast<int>(std::lround(60 * size.scale));
        const platform::TextCache::Rendered lines = driver->sceneRenderer()->texts().Get(
            "Hello, screen", pixels, false, platform::LineAlign::Center, {255, 128, 0, 255});
        EXPECT_NEAR(text.rect.w, lines.width * (60 * size.scale / pixels), 0.01);
        EXPECT_NEAR(text.rect.h, lines.height * (60 * size.scale / pixels), 0.01);

        const platform::ButtonOnScreen& button = screen.buttons[0];
        EXPECT_EQ(button.name, "PlayButton");
        EXPECT_TRUE(button.interactable);
        // Where a press hits it: as drawn, or grown about its centre to a finger's size.
        const float high = std::max(100 * size.scale, size.touch);
        EXPECT_NEAR(button.rect.x, size.canvasAt.x + (960 + 300 - 100) * size.scale, 0.01);
        EXPECT_NEAR(button.rect.y + high / 2, size.canvasAt.y + (540 + 200) * size.scale, 0.01);
        EXPECT_NEAR(button.rect.w, 200 * size.scale, 0.01);
        EXPECT_NEAR(button.rect.h, high, 0.01);
    }
}

// The rectangle is where the glyphs land: every lit pixel of a drawn frame is inside it, and
// the ink reaches nearly across it, for each alignment.
TEST_F(ScreenDescriptionTest, ATextsRectangleHoldsTheInkOfTheDrawnFrame) {
    for (const Text::Align align : {Text::Align::Left, Text::Align::Center, Text::Align::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        OpenScene({960, 540}, [align](Scene& scene, GameObject& root) {
            Label(scene, root, "Line", "Wide ink, narrow box", {100, -50}, {1400, 120}, 64)
                .alignment = align;
        });
        const ScreenDescription screen = Describe();
        ASSERT_EQ(screen.texts.size(), 1u);
        const platform::PixelRect rect = screen.texts[0].rect;
        ASSERT_TRUE(driver->SavePng(Scratch("frame.png")));
        int left = 10000, right = -1, top = 10000, bottom = -1;
        for (int y = 0; y < driver->frame()->h; ++y) {
            for (int x = 0; x < driver->frame()->w; ++x) {
                if (Pixel(x, y).r < 40) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GE(left, rect.x - 1);
        EXPECT_LE(right + 1, rect.right() + 1);
        EXPECT_GE(top, rect.y - 1);
        EXPECT_LE(bottom + 1, rect.bottom() + 1);
        EXPECT_LT(left - rect.x, 6) << "the ink starts near the rectangle's left edge";
        EXPECT_LT(rect.right() - (right + 1), 6);
    }
}

// Shrunk to its label, a text reports the size it is drawn at; wrapped, its lines stay within
// the label's width.
TEST_F(ScreenDescriptionTest, ShrunkAndWrappedTextsReportTheirDrawnSizeAndLines) {
    OpenScene({844, 390}, [](Scene& scene, GameObject& root) {
        const std::string longText = "This text is far too long for its little label";
        Label(scene, root, "Plain", "Short", {0, 300}, {600, 80}, 40);
        Label(scene, root, "Shrunk", longText, {0, 100}, {400, 80}, 40).shrinkToFit = true;
        Text& wrapped = Label(scene, root, "Wrapped", longText, {0, -200}, {600, 300}, 40);
        wrapped.wrap = true;
    });
    const float scale = 390.0f / 1080.0f;
    const ScreenDescription screen = Describe();
    const platform::TextOnScreen* plain = screen.FindText("Plain");
    const platform::TextOnScreen* shrunk = screen.FindText("Shrunk");
    const platform::TextOnScreen* wrapped = screen.FindText("Wrapped");
    ASSERT_TRUE(plain && shrunk && wrapped);
    EXPECT_NEAR(plain->fontPx, 40 * scale, 1e-3);
    EXPECT_LT(shrunk->fontPx, 40 * scale * 0.6f) << "drawn smaller to fit";
    EXPECT_LE(shrunk->rect.w, 400 * scale + 0.5f);
    EXPECT_GT(shrunk->rect.w, 400 * scale * 0.9f);
    EXPECT_NEAR(wrapped->fontPx, 40 * scale, 1e-3) << "wrapping keeps the size";
    EXPECT_LE(wrapped->rect.w, 600 * scale + 0.5f);
    EXPECT_GT(wrapped->rect.h, 1.9f * plain->rect.h) << "in more than one line";
}

// Only what a player can see: nothing inactive (itself or above), disabled, empty, clear,
// being destroyed, clipped away or off the canvas; no button that does nothing or shows
// nothing. A dimmed button is there, not interactable.
TEST_F(ScreenDescriptionTest, WhatIsNotSeenIsNotDescribed) {
    OpenScene({960, 540}, [](Scene& scene, GameObject& root) {
        Label(scene, root, "Shown", "shown", {0, 0}, {300, 60});
        Label(scene, root, "Inactive", "inactive", {0, 0}, {300, 60}).gameObject().SetActive(false);
        GameObject& hiddenParent = Place(scene, root, "HiddenPanel", {0, 0}, {400, 400});
        hiddenParent.SetActive(false);
        Label(scene, hiddenParent, "UnderHidden", "under a hidden panel", {0, 0}, {300, 60});
        Label(scene, root, "Disabled", "disabled", {0, 0}, {300, 60}).SetEnabled(false);
        Label(scene, root, "Empty", "", {0, 0}, {300, 60});
        Label(scene, root, "Clear", "clear", {0, 0}, {300, 60}).color.a = 0;
        Label(scene, root, "Doomed", "doomed", {0, 0}, {300, 60});
        GameObject& window = Place(scene, root, "Window", {-600, 0}, {200, 100});
        window.clipChildren = true;
        Label(scene, window, "ClippedAway", "clipped", {0, 300}, {200, 60});
        Label(scene, window, "HalfClipped", "half clipped", {0, 60}, {200, 60});
        Label(scene, root, "OffCanvas", "off the canvas", {0, 700}, {300, 60});

        Pressable(scene, root, "Dimmed", {300, -300}, {100, 100}).interactable = false;
        Pressable(scene, root, "NoListener", {-300, -300}, {100, 100}).RemoveAllListeners();
        platform::Button& bare = Pressable(scene, root, "Invisible", {0, -300}, {100, 100});
        bare.gameObject().GetComponent<platform::Image>()->color.a = 0;
        platform::Button& labelled = Pressable(scene, root, "Labelled", {0, 300}, {100, 100});
        labelled.gameObject().GetComponent<platform::Image>()->color.a = 0;
        Label(scene, labelled.gameObject(), "Caption", "go", {0, 0}, {100, 40});
    });
    scene().Destroy(*scene().Find("Doomed"));  // gone at the end of this frame, unseen already
    const ScreenDescription screen = Describe();
    std::vector<std::string> texts, buttons;
    for (const auto& text : screen.texts)
        texts.push_back(text.name);
    for (const auto& button : screen.buttons)
        buttons.push_back(button.name);
    EXPECT_EQ(texts, (std::vector<std::string>{"Shown", "HalfClipped", "Caption"}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Dimmed", "Labelled"}));
    ASSERT_NE(screen.FindButton("Dimmed"), nullptr);
    EXPECT_FALSE(screen.FindButton("Dimmed")->interactable);
    // A text running out of its clip keeps its whole rectangle: a check sees by how much.
    const platform::TextOnScreen& half = *screen.FindText("HalfClipped");
    EXPECT_LT(half.rect.y, 270 - 50 * 0.5f) << "reaches above the clipping window";
}

// The JSON has exactly the agreed keys, and any text survives it: quotes, backslashes,
// control characters and UTF-8 come back as they were, a stray byte as U+FFFD.
TEST_F(ScreenDescriptionTest, TheJsonKeepsItsShapeAndEveryText) {
    ScreenDescription screen;
    const std::string awkward = "say \"hi\"\\ \n\ttab \x01 Zürich € 🎰";
    screen.texts.push_back({awkward, awkward, 12.345f, {1.5f, 2, 300.25f, 40}, {1, 0, 0.5f, 1}});
    const std::string stray = std::string("a\xff") + "b\xe2\x82";  // a lone byte, a cut euro
    screen.texts.push_back({"Bad", stray, 40, {0, 0, 1, 1}, {}});
    screen.buttons.push_back({"Go", {-3, 4.75f, 100, 50}, false});
    const std::string json = platform::ToJson(screen);
    const ScreenDescription back = scene_json::Parse(json);
    ASSERT_EQ(back.texts.size(), 2u) << json;
    EXPECT_EQ(back.texts[0].name, awkward);
    EXPECT_EQ(back.texts[0].text, awkward);
    EXPECT_NEAR(back.texts[0].fontPx, 12.35, 1e-4) << "two decimals";
    EXPECT_NEAR(back.texts[0].rect.w, 300.25, 1e-4);
    EXPECT_EQ(platform::ColorHex(back.texts[0].color), "#ff0080ff");
    const std::string replaced = "\xef\xbf\xbd";  // U+FFFD
    EXPECT_EQ(back.texts[1].text, "a" + replaced + "b" + replaced + replaced) << "byte by byte";
    ASSERT_EQ(back.buttons.size(), 1u);
    EXPECT_EQ(back.buttons[0].name, "Go");
    EXPECT_NEAR(back.buttons[0].rect.x, -3, 1e-4);
    EXPECT_FALSE(back.buttons[0].interactable);

    EXPECT_EQ(platform::ToJson({}), "{\"texts\": [],\n \"buttons\": []}\n");
}

}  // namespace
