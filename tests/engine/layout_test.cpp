// The window as screens lay themselves out in it: anchors against its edges and its safe area,
// covering backgrounds, the phone layout class with its looks, and the grown touch areas of a
// phone's buttons.
#include <string>

#include "engine/engine_fixture.h"
#include "platform/layout.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

using platform::Anchor;
using platform::GameObject;
using platform::LayoutClass;
using platform::PointerEvent;
using platform::Vec2;
namespace window = platform::window;

namespace {

class LayoutTest : public EngineTest {
protected:
    // A window of `size` pixels at the canvas scale rule.
    void Window(Vec2 size, platform::Insets safeArea = {}) {
        scene->screenSize = size;
        scene->safeArea = safeArea;
        scene->canvas().scaleFactor = platform::Canvas::ScaleFactorFor(size);
    }
    GameObject& Add(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject& object =
            scene->CreateObject(std::move(name), parent ? parent : &scene->canvas().gameObject());
        object.localPosition = {position.x, position.y, 0};
        object.size = size;
        object.AddComponent<platform::Image>();
        return object;
    }
    GameObject& AddButton(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject& object = Add(std::move(name), parent, position, size);
        object.AddComponent<platform::Button>().AddListener(
            [this, &object] { clicked.push_back(object.name()); });
        return object;
    }
    // The upright box the object is drawn in, in pixels.
    static platform::PixelBox Box(const GameObject& object) {
        return platform::PixelBox::Around(platform::ScreenRectOf(object));
    }
    std::string HitName(Vec2 at) {
        GameObject* hit = platform::HitTest(*scene, at);
        return hit ? hit->name() : "none";
    }

    std::vector<std::string> clicked;
};

void ExpectBox(const platform::PixelBox& box, const platform::PixelBox& expected) {
    EXPECT_NEAR(box.left, expected.left, 0.01);
    EXPECT_NEAR(box.top, expected.top, 0.01);
    EXPECT_NEAR(box.right, expected.right, 0.01);
    EXPECT_NEAR(box.bottom, expected.bottom, 0.01);
}

}  // namespace

TEST(LayoutClassTest, APhoneIsAWindowWhoseShortSideIsUnder600Points) {
    struct Case {
        Vec2 pixels;
        float pixelsPerPoint;
        LayoutClass layout;
    };
    const Case cases[] = {
        {{844, 390}, 1, LayoutClass::Phone},
        {{390, 844}, 1, LayoutClass::Phone},   // held upright
        {{1688, 780}, 2, LayoutClass::Phone},  // the same phone's page at double density
        {{1068, 599}, 1, LayoutClass::Phone},
        {{1066, 600}, 1, LayoutClass::Regular},
        {{1024, 768}, 1, LayoutClass::Regular},  // a tablet
        {{2560, 1080}, 1, LayoutClass::Regular},
        {{2048, 1536}, 2, LayoutClass::Regular},  // the tablet at double density
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LayoutClassFor(c.pixels, c.pixelsPerPoint), c.layout)
            << c.pixels.x << " x " << c.pixels.y << " at " << c.pixelsPerPoint;
    }
}

// Anchored objects keep their offsets from the window's corners and edges at every shape of
// window, while an unanchored one stays with the design canvas in the middle.
TEST_F(LayoutTest, AnchoredObjectsKeepToTheWindowsEdgesAtEveryShape) {
    GameObject& corner = Add("corner", nullptr, {100, -55}, {110, 110});
    corner.anchor = Anchor::At(window::kTopLeft);
    GameObject& bottom = Add("bottom", nullptr, {-100, 62}, {100, 100});
    bottom.anchor = Anchor::At(window::kBottomRight);
    GameObject& bar = Add("bar", nullptr, {0, -55}, {0, 110});
    bar.anchor = Anchor::Across(1);
    GameObject& middle = Add("middle", nullptr, {0, 0}, {1920, 1080});

    struct Case {
        Vec2 window;
        float scale;
    };
    const Case cases[] = {{{1920, 1080}, 1},
                          {{2560, 1080}, 1},
                          {{1024, 768}, 1024.0f / 1920},
                          {{844, 390}, 390.0f / 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        Window(c.window);
        const float s = c.scale, w = c.window.x, h = c.window.y;
        ExpectBox(Box(corner), {45 * s, 0, 155 * s, 110 * s});
        ExpectBox(Box(bottom), {w - 150 * s, h - 112 * s, w - 50 * s, h - 12 * s});
        ExpectBox(Box(bar), {0, 0, w, 110 * s});
        ExpectBox(Box(middle),
                  {w / 2 - 960 * s, h / 2 - 540 * s, w / 2 + 960 * s, h / 2 + 540 * s});
    }
}

// A cover grows a picture, keeping its shape, until no part of the window is left bare; a
// fill spans it; the safe area moves what belongs inside it.
TEST_F(LayoutTest, BackgroundsCoverTheWindowAndButtonsKeepInsideTheSafeArea) {
    GameObject& background = Add("background", nullptr, {0, 0}, {1920, 1080});
    background.anchor = Anchor::Cover();
    GameObject& shade = Add("shade", nullptr, {0, -73}, {0, -146});
    shade.anchor = Anchor::Fill();
    GameObject& home = Add("home", nullptr, {100, -55}, {110, 110});
    home.anchor = Anchor::At(window::kTopLeft);

    Window({1024, 768});  // 4:3: the design's height is too short, its width just right
    ExpectBox(Box(background), {-(1365.333f - 1024) / 2, 0, 1024 + (1365.333f - 1024) / 2, 768});
    const float s = 1024.0f / 1920;
    ExpectBox(Box(shade), {0, 146 * s, 1024, 768});

    // A phone with a notch on its left and rounded corners at the bottom.
    Window({844, 390}, {47, 0, 47, 21});
    const float p = 390.0f / 1080;
    const float tall = 1080.0f * 844 / 1920;  // wider than 16:9: the width decides
    ExpectBox(Box(background), {0, -(tall - 390) / 2, 844, 390 + (tall - 390) / 2});
    ExpectBox(Box(home), {47 + 45 * p, 0, 47 + 155 * p, 110 * p});
    ExpectBox(Box(shade), {0, 146 * p, 844, 390});
}

// The anchor is counted in the parent's units: a child of a scaled, moved parent still lands
// on the window's edge, and its span is in its own units.
TEST_F(LayoutTest, AnAnchoredChildOfAScaledParentLandsOnTheWindowsEdge) {
    Window({1920, 1080});
    GameObject& parent = Add("parent", nullptr, {0, 88}, {100, 100});
    parent.localScale = {0.83f, 0.83f, 1};
    GameObject& console = Add("console", &parent, {0, 100}, {0, 200});
    console.anchor = Anchor::Across(0);
    console.localScale = {1, -1, 1};  // drawn upside down
    ExpectBox(Box(console), {0, 1080 - 200 * 0.83f, 1920, 1080});
}

// A phone look replaces the object's own while the window is a phone's and gives it back
// when the window grows; the scene applies it at the start of the frame after the change.
TEST_F(LayoutTest, APhoneLookComesAndGoesWithTheLayoutClass) {
    Window({1920, 1080});
    GameObject& caption = scene->CreateObject("caption", &scene->canvas().gameObject());
    caption.localPosition = {0, 24, 0};
    caption.size = {300, 30};
    auto& text = caption.AddComponent<platform::Text>();
    text.text = "THREE OF A KIND";
    text.fontSize = 22;
    platform::OnPhone(caption, {.position = Vec2{0, 20}, .fontSize = 32, .text = "3 OF A KIND"});
    EXPECT_EQ(text.fontSize, 22) << "the regular look at once";

    for (const bool phone : {true, false, true}) {
        Window(phone ? Vec2{844, 390} : Vec2{1280, 720});
        scene->Step(kFrame);
        EXPECT_EQ(text.fontSize, phone ? 32 : 22);
        EXPECT_EQ(text.text, phone ? "3 OF A KIND" : "THREE OF A KIND");
        EXPECT_EQ(caption.localPosition.y, phone ? 20 : 24);
        EXPECT_EQ(caption.size.x, 300) << "what the look leaves alone stays";
    }
    // Made while the window is a phone's: the phone look from the start.
    GameObject& later = scene->CreateObject("later", &scene->canvas().gameObject());
    later.AddComponent<platform::Text>().fontSize = 22;
    platform::OnPhone(later, {.fontSize = 32});
    EXPECT_EQ(later.GetComponent<platform::Text>()->fontSize, 32);
}

// On a phone a small button takes presses over 44 x 44 points around its centre, but never
// where another button is drawn, nor through a panel drawn over it; the nearest takes a press
// between two. Elsewhere the button takes presses only where it is drawn.
TEST_F(LayoutTest, APhonesSmallButtonsTakePressesOverAFingersWidth) {
    Window({844, 390});  // 0.361 pixels a unit: a 60-unit button is 21.7 pixels wide
    Add("background", nullptr, {0, 0}, {1920, 1080});
    AddButton("left", nullptr, {-45, 0}, {60, 60});  // pixels 395..417
    AddButton("right", nullptr, {45, 0}, {60, 60});  // pixels 427..449
    GameObject& panel = Add("panel", nullptr, {300, 0}, {200, 200});
    panel.AddComponent<platform::Button>();  // keeps presses off what is beneath, does nothing
    AddButton("onPanel", &panel, {0, 0}, {60, 60});  // pixels 519..541 by 184..206
    Add("cover", nullptr, {-45, 55}, {200, 28});     // pixels 170..180: over the left's area

    struct Case {
        Vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{406, 195}, "left"},        // drawn there
        {{420, 195}, "left"},        // beside it, nearer to it than to the right one
        {{424, 195}, "right"},       // nearer to the right one
        {{385, 195}, "left"},        // 21 pixels left of its centre: inside 44
        {{383, 195}, "background"},  // 23 pixels: outside
        {{530, 212}, "onPanel"},     // on the panel, beside the button on it
        {{530, 230}, "panel"},       // too far from it
        {{406, 216}, "left"},        // 21 pixels under the centre
        {{406, 218}, "background"}, {{406, 176}, "cover"},  // drawn over the left one's grown area
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;

    // A tap beside the button clicks it.
    scene->InjectPointer({PointerEvent::Type::Down, {385, 195}, 0});
    scene->InjectPointer({PointerEvent::Type::Up, {385, 195}, 0});
    Frames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"left"});

    // Not a phone: the same buttons take presses only where they are drawn.
    Window({1920, 1080});
    EXPECT_EQ(HitName({960 - 45, 540}), "left");
    EXPECT_EQ(HitName({960 - 45 - 33, 540}), "background");
}
