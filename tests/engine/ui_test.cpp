#include "engine/engine_fixture.h"
#include "engine/probe.h"

using Journal = std::vector<std::string>;
#include "platform/screen_rect.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::PointerEvent;
using platform::Vec2;

namespace {

// A 960 x 540 screen at scale factor 0.5; pixel (480, 270) is the design origin.
//   panel   Image 800x600 at (0,0), scale 0.5       -> pixels x 380..580, y 195..345
//     button  Button+Image 100x100 at (200,0)      -> centre (530,270), 25 px square
//       icon  Image 40x40                           -> 10 px square, presses reach the button
//       label Text 100x100 (not a raycast target)
//     card    Image 200x200 at (-200,0), turned 60 degrees about y -> 25 x 50 px at (430,270)
//   overlap Image 20x20 at (-100,0), drawn after the panel -> 10 px square at (430,270)
//   hidden  Image covering everything, inactive
class UiTest : public EngineTest {
protected:
    UiTest() {
        scene->screenSize = {960, 540};
        scene->canvas().scaleFactor = 0.5f;
        GameObject& canvas = scene->canvas().gameObject();
        panel = &Add("panel", &canvas, {0, 0}, {800, 600});
        panel->localScale = {0.5f, 0.5f, 1};
        button = &Add("button", panel, {200, 0}, {100, 100});
        clicker = &button->AddComponent<platform::Button>();
        clicker->AddListener([this] { ++clicks; });
        Add("icon", button, {0, 0}, {40, 40});
        GameObject& label = scene->CreateObject("label", button);
        label.size = {100, 100};
        label.AddComponent<platform::Text>().text = "SPIN";
        card = &Add("card", panel, {-200, 0}, {200, 200});
        card->localEulerAngles.y = 60;
        Add("overlap", &canvas, {-100, 0}, {20, 20});
        Add("hidden", &canvas, {0, 0}, {1920, 1080}).SetActive(false);
    }

    GameObject& Add(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject& object = scene->CreateObject(std::move(name), parent);
        object.localPosition = {position.x, position.y, 0};
        object.size = size;
        object.AddComponent<platform::Image>();
        return object;
    }
    void Press(Vec2 at, int pointer = 0) {
        scene->InjectPointer({PointerEvent::Type::Down, at, pointer});
    }
    void Release(Vec2 at, int pointer = 0) {
        scene->InjectPointer({PointerEvent::Type::Up, at, pointer});
    }
    std::string HitName(Vec2 at) {
        GameObject* hit = platform::HitTest(*scene, at);
        return hit ? hit->name() : "none";
    }

    GameObject* panel;
    GameObject* button;
    GameObject* card;
    platform::Button* clicker;
    int clicks = 0;
};

}  // namespace

TEST(CanvasTest, NarrowScreensFitByWidthAndWideOnesByHeight) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{1024, 768}, 1024.0f / 1920.0f},
        {{2160, 1080}, 1.0f},
        {{1920, 1080}, 1.0f},  // exactly 16:9 fits by height
        {{1280, 720}, 720.0f / 1080.0f},
        {{844, 390}, 390.0f / 1080.0f},
        {{390, 844}, 390.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(platform::Canvas::ScaleFactorFor(c.screen), c.scale)
            << c.screen.x << " x " << c.screen.y;
    }
}

TEST_F(UiTest, ScreenRectsFollowTheScaledNestedTurnedParentChain) {
    struct Case {
        const GameObject* object;
        Vec2 center, size;
        float squash;
    };
    const Case cases[] = {
        {panel, {480, 270}, {200, 150}, 1},
        {button, {530, 270}, {25, 25}, 1},
        {card, {430, 270}, {25, 50}, 0.5f},
    };
    for (const Case& c : cases) {
        const platform::ScreenRect rect = platform::ScreenRectOf(*c.object);
        EXPECT_NEAR(rect.center.x, c.center.x, 1e-3) << c.object->name();
        EXPECT_NEAR(rect.center.y, c.center.y, 1e-3) << c.object->name();
        EXPECT_NEAR(rect.size.x, c.size.x, 1e-3) << c.object->name();
        EXPECT_NEAR(rect.size.y, c.size.y, 1e-3) << c.object->name();
        EXPECT_NEAR(rect.squashX, c.squash, 1e-5) << c.object->name();
    }
    // A child of the turned card is squashed and moved towards the card's axis.
    GameObject& corner = scene->CreateObject("corner", card);
    corner.localPosition = {100, 100, 0};
    corner.size = {10, 10};
    const platform::ScreenRect rect = platform::ScreenRectOf(corner);
    EXPECT_NEAR(rect.center.x, 430 + 12.5f, 1e-3);
    EXPECT_NEAR(rect.center.y, 270 - 25, 1e-3);
    EXPECT_NEAR(rect.size.x, 1.25f, 1e-3);
    // A quarter turn in the screen plane carries the children round with it.
    GameObject& wheel = scene->CreateObject("wheel", &scene->canvas().gameObject());
    wheel.localEulerAngles.z = 90;
    GameObject& spoke = Add("spoke", &wheel, {100, 0}, {40, 10});
    const platform::ScreenRect turned = platform::ScreenRectOf(spoke);
    EXPECT_NEAR(turned.center.x, 480, 1e-3);
    EXPECT_NEAR(turned.center.y, 220, 1e-3);
    EXPECT_NEAR(turned.size.x, 20, 1e-3);
    EXPECT_NEAR(turned.size.y, 5, 1e-3);
    EXPECT_NEAR(turned.rotation, 90, 1e-3);
    EXPECT_EQ(HitName({480, 228}), "spoke");  // along its turned length
    EXPECT_EQ(HitName({488, 220}), "panel");  // across it
    // Y up in design units is up on the screen; a half turn about y mirrors.
    card->localEulerAngles.y = 180;
    EXPECT_NEAR(platform::ScreenRectOf(*card).squashX, -1, 1e-5);
    EXPECT_NEAR(platform::ScreenRectOf(*card).size.x, 50, 1e-3);
}

TEST_F(UiTest, HitTestsFindTheFrontMostObjectUnderThePoint) {
    struct Case {
        Vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{530, 270}, "button"},   // on the icon: presses reach its button
        {{540, 270}, "button"},   // on the button (and its label) outside the icon
        {{560, 270}, "panel"},    // beside the button
        {{380, 195}, "panel"},    // the panel's corner counts
        {{430, 270}, "overlap"},  // a later top-level sibling is in front
        {{440, 270}, "card"},     // inside the turned card
        {{450, 270}, "panel"},    // where the card would be without its turn
        {{100, 100}, "none"},     // the inactive cover takes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;
}

TEST_F(UiTest, APartClippedAwayTakesNoPress) {
    panel->clipChildren = true;  // pixels x 380..580: the button's right half pokes out
    button->localPosition.x = 380;
    EXPECT_EQ(HitName({570, 270}), "button");
    EXPECT_EQ(HitName({584, 270}), "none");  // on the button, beside the panel
    // Around the canvas (960 x 540 at this scale) the window takes presses; beyond it nothing
    // does, though the cover reaches 25 pixels past its edges.
    scene->screenSize = {960, 600};
    GameObject& cover = Add("cover", &scene->canvas().gameObject(), {0, 0}, {1920, 1300});
    EXPECT_EQ(HitName({100, 300}), "cover");
    EXPECT_EQ(HitName({100, 580}), "cover");
    EXPECT_EQ(HitName({100, 610}), "none");
    cover.SetActive(false);
}

TEST_F(UiTest, AClickNeedsAPressAndAReleaseOnTheSameInteractableButton) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool pressFirst;
        bool interactable;
        int clicks;
    };
    const Vec2 onButton{530, 270}, onIcon{532, 272}, onPanel{560, 300};
    const Case cases[] = {
        {"press and release on it", onButton, onButton, true, true, 1},
        {"on its icon child", onIcon, onIcon, true, true, 1},
        {"released beside it", onButton, onPanel, true, true, 0},
        {"pressed beside it", onPanel, onButton, true, true, 0},
        {"a release alone", onButton, onButton, false, true, 0},
        {"not interactable", onButton, onButton, true, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        clicker->interactable = c.interactable;
        if (c.pressFirst) Press(c.down);
        Frames(1);
        Release(c.up);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(UiTest, PressAndReleaseReachEveryEnabledComponentOfThePressedObject) {
    Journal journal;
    button->AddComponent<Probe>(journal, "first");
    button->AddComponent<Probe>(journal, "second");
    button->AddComponent<Probe>(journal, "off").SetEnabled(false);
    clicker->interactable = false;
    Frames(1);
    journal.clear();
    Press({530, 270});
    Release({700, 500});  // released elsewhere: the press still ends on the button
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first:Down", "second:Down", "first:Up", "second:Up",
                                "first:Update", "second:Update"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, EachPointerHasItsOwnPress) {
    Press({530, 270}, 1);
    Press({560, 300}, 2);
    Release({530, 270}, 2);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Release({530, 270}, 1);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AButtonDestroyedDuringItsPressNeitherClicksNorCrashes) {
    Press({530, 270});
    Frames(1);
    scene->Destroy(*button);
    Frames(1);
    Release({530, 270});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(HitName({530, 270}), "panel");
}

TEST_F(UiTest, AReleaseThatDestroysItsPanelStillClicks) {
    struct CloseOnRelease : platform::Component {
        void OnPointerUp(const PointerEvent&) override { scene().Destroy(*gameObject().parent()); }
    };
    button->AddComponent<CloseOnRelease>();
    Press({530, 270});
    Release({530, 270});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->Find("panel"), nullptr);
}

TEST_F(UiTest, TheDrawListIsBackToFrontWithoutHiddenOrDoomedObjects) {
    scene->Destroy(*card);
    std::vector<std::string> names;
    for (const auto& item : platform::DrawList(*scene))
        names.push_back(item.object->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Canvas", "panel", "button", "icon", "label", "overlap"}));
}

TEST_F(UiTest, AButtonRunsListenersAddedDuringAClickFromTheNextClickOn) {
    clicker->AddListener([this] { clicker->AddListener([this] { clicks += 10; }); });
    clicker->Click();
    EXPECT_EQ(clicks, 1);
    clicker->Click();
    EXPECT_EQ(clicks, 12);
}
