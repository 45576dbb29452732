// The keyboard's focus: which buttons it visits and in what order, how a panel in front
// holds it and gives it back, what a press does, and a game controller as keys.
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "platform/focus.h"
#include "platform/pad.h"
#include "platform/ui.h"

using platform::FocusStep;
using platform::GameObject;

namespace {

// At scale 1 on 1920 x 1080 design units are pixels from the middle, y up.
//   a (-600, 300)   b (0, 310)     c (600, 290)       one row: their middles lie side by side
//   d (-600, 0)     greyed (0, 0)  e (600, 0)
//   f (0, -300)     mute (no listener) (600, -300)    hidden (-600, -300, inactive)
class FocusTest : public EngineTest {
protected:
    // Objects sit in the canvas by their middles, so a button at y 300 with height 80 spans 260 to
    // 340.
    FocusTest() {
        // Only the first entry spells out std::tuple: the list's element type is deduced from it,
        // and the braced entries after it convert to that type.
        for (const auto& [name, x, y] : {std::tuple{"a", -600, 300},
                                         {"b", 0, 310},
                                         {"c", 600, 290},
                                         {"d", -600, 0},
                                         {"greyed", 0, 0},
                                         {"e", 600, 0},
                                         {"f", 0, -300}})
            AddButton(name, canvas(), {static_cast<float>(x), static_cast<float>(y)});
        // It was added with a listener like the others, so being greyed is the one thing that
        // keeps it out of the order.
        scene->Find("greyed")->GetComponent<platform::Button>()->interactable = false;
        // Built with Add rather than AddButton because AddButton would attach a listener, and this
        // button must have none.
        GameObject& mute = Add("mute", canvas(), {600, -300}, {120, 80});
        mute.AddComponent<platform::Button>();
        AddButton("hidden", canvas(), {-600, -300}).SetActive(false);
    }

    GameObject& canvas() { return scene->canvas().gameObject(); }
    GameObject& Add(std::string name, GameObject& parent, platform::Vec2 at, platform::Vec2 size) {
        GameObject& object = scene->CreateObject(std::move(name), &parent);
        object.localPosition = {at.x, at.y, 0};
        object.size = size;
        object.AddComponent<platform::Image>();
        return object;
    }
    // The listener captures the name by value, since the reference may be to a temporary string
    // that is gone by the time a click runs it.
    GameObject& AddButton(const std::string& name, GameObject& parent, platform::Vec2 at) {
        GameObject& object = Add(name, parent, at, {120, 80});
        object.AddComponent<platform::Button>().AddListener(
            [this, name] { clicked.push_back(name); });
        return object;
    }
    // Asks for the order afresh on each call, so it shows the scene as it stands now, wherever the
    // ring is.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const platform::Focusable& f : platform::FocusOrder(*scene))
            names.push_back(f.button->name());
        return names;
    }
    std::string Focused() const {
        const GameObject* focused = scene->focus().focused();
        return focused != nullptr ? focused->name() : "none";
    }
    // Runs a frame after the move, so the checks that follow see the focus as it is once the scene
    // has also updated.
    void Step(FocusStep step) {
        scene->focus().Step(*scene, step);
        Frames(1);
    }

    std::vector<std::string> clicked;
};

TEST_F(FocusTest, VisitsTheButtonsATapReachesInReadingOrder) {
    Frames(1);
    // Strict sorting by height would put b (310) before a (300); the small differences must count
    // as one row, read from the left.
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}))
        << "rows from the top, each from the left; greyed, listener-less and hidden ones skipped";
    EXPECT_EQ(Focused(), "none") << "no ring until the keyboard is used";
    Step(FocusStep::Next);
    EXPECT_EQ(Focused(), "a") << "the first move shows the ring on the first button";
    // Six moves from a: five reach the remaining buttons and the sixth wraps from f to a, which
    // leaves the ring there for the step backwards.
    for (const char* next : {"b", "c", "d", "e", "f", "a"}) {
        Step(FocusStep::Next);
        EXPECT_EQ(Focused(), next);
    }
    Step(FocusStep::Previous);
    EXPECT_EQ(Focused(), "f") << "Shift+Tab wraps backwards";
}

TEST_F(FocusTest, ArrowsGoToTheNearestButtonOnThatSide) {
    Frames(1);
    Step(FocusStep::Next);  // a
    struct Case {
        FocusStep step;
        const char* to;
    };
    // One continuous walk: each case starts where the one before it ended, so the cases can't be
    // reordered. From f, d and e are only 300 higher but 600 to the side, while b is 610 straight
    // up and wins.
    const Case cases[] = {
        {FocusStep::Right, "b"}, {FocusStep::Right, "c"}, {FocusStep::Right, "c"},  // an edge
        {FocusStep::Down, "e"},  {FocusStep::Left, "d"},  {FocusStep::Down, "f"},
        {FocusStep::Up, "b"},  // straight up, past the greyed one
        {FocusStep::Left, "a"},  {FocusStep::Left, "a"},
    };
    for (const Case& c : cases) {
        Step(c.step);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(FocusTest, AButtonGreyedOutUnderTheRingKeepsItsPlaceInTheOrder) {
    Frames(1);
    Step(FocusStep::Next);
    Step(FocusStep::Down);  // d
    Step(FocusStep::Right);
    ASSERT_EQ(Focused(), "e") << "past the greyed one";
    platform::Button& e = *scene->Find("e")->GetComponent<platform::Button>();
    // Greyed, e is no longer a button the focus would visit, yet the moves below still have to
    // count from its place between d and f.
    e.interactable = false;  // greyed while a round runs
    Frames(1);
    EXPECT_EQ(Focused(), "e") << "the ring waits on it";
    EXPECT_FALSE(scene->focus().Press(*scene)) << "but a press does nothing";
    Step(FocusStep::Next);
    EXPECT_EQ(Focused(), "f") << "the next after it";
    e.interactable = true;
    Step(FocusStep::Previous);
    EXPECT_EQ(Focused(), "e");
    e.interactable = false;
    Step(FocusStep::Previous);
    EXPECT_EQ(Focused(), "d") << "the one before it";
    e.interactable = true;
    // Brings the ring from d back to e while e can still be reached, so that it can be greyed
    // under the ring a second time.
    Step(FocusStep::Right);
    e.interactable = false;
    Step(FocusStep::Left);
    EXPECT_EQ(Focused(), "d") << "the arrows start from where it is";
}

TEST_F(FocusTest, APanelInFrontHoldsTheFocusUntilItClosesAndGivesItBack) {
    Frames(1);
    Step(FocusStep::Next);
    Step(FocusStep::Next);
    ASSERT_EQ(Focused(), "b");
    // A popup: a blocker over the whole screen with two buttons of its own.
    GameObject& popup = Add("popup", canvas(), {0, 0}, {1920, 1080});
    AddButton("ok", popup, {-150, 0});
    AddButton("close", popup, {150, 0});
    Frames(2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"ok", "close"}));
    EXPECT_EQ(Focused(), "ok") << "the ring moved into the popup";
    // With two buttons in the popup, two moves go to close and wrap to ok; b and the rest behind
    // are never visited.
    Step(FocusStep::Next);
    Step(FocusStep::Next);
    EXPECT_EQ(Focused(), "ok") << "and stays in it";
    popup.SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "b") << "closed: back where it was";
}

TEST_F(FocusTest, APressTapsTheFocusedButtonAndAPlayersTouchPutsTheRingAway) {
    Frames(1);
    EXPECT_FALSE(scene->focus().Press(*scene)) << "nothing is focused yet";
    Step(FocusStep::Next);
    Step(FocusStep::Down);  // d
    ASSERT_TRUE(scene->focus().Press(*scene));
    Frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"d"}));
    EXPECT_TRUE(scene->focus().shown()) << "its own tap keeps the ring";
    // Stops the test here if there is no ring, because the next line dereferences the optional.
    ASSERT_TRUE(scene->focus().Ring(*scene).has_value());
    const platform::PixelBox ring = *scene->focus().Ring(*scene);
    // Pixels count from the top left with y down: d's middle is at (360, 540), and half of its 120
    // x 80 size taken off gives left 300 and top 500.
    EXPECT_FLOAT_EQ(ring.left, 960 - 600 - 60);
    EXPECT_FLOAT_EQ(ring.top, 540 - 40);

    // Pixel (960, 240) is (0, 300) in design units, inside b, whose middle is at 310 and which
    // reaches 40 either way.
    scene->InjectPointer({platform::PointerEvent::Type::Down, {960, 240}, 0});
    scene->InjectPointer({platform::PointerEvent::Type::Up, {960, 240}, 0});
    Frames(1);
    EXPECT_EQ(clicked.back(), "b") << "the touch itself works";
    EXPECT_FALSE(scene->focus().shown());
    EXPECT_FALSE(scene->focus().Ring(*scene).has_value());
}

TEST(PadKeys, ButtonsAndTheStickStandForKeys) {
    using platform::PadAxis;
    using platform::PadButton;
    using platform::PadEvent;
    // One translator serves all the cases, because what a stick event yields depends on the
    // direction already held.
    platform::PadKeys pad;
    // Writes the key events as one string, "v" for down and "^" for up, so a case checks their
    // number and order too: "Right^ Leftv " means the old key is released before the new one is
    // pressed.
    const auto keys = [&](PadEvent event) {
        std::string out;
        for (const platform::KeyEvent& key : pad.Translate(event))
            out += key.key + (key.shift ? "+shift" : "") + (key.down ? "v " : "^ ");
        return out;
    };
    const auto down = [](PadButton button) { return PadEvent{PadEvent::Type::ButtonDown, button}; };
    // The button in an axis event is a filler, there only to reach the fields after it.
    const auto axis = [](PadAxis along, float value) {
        return PadEvent{PadEvent::Type::Axis, PadButton::A, along, value};
    };
    struct Case {
        PadEvent event;
        const char* keys;
    };
    // The stick cases run in sequence. From rest 0.45 presses nothing and 0.6 presses Right; 0.4
    // then still holds it, though it is below the 0.45 that failed to press. The gap keeps a stick
    // wavering near the edge from repeating the key. Each axis holds its own key, so Up stays down
    // while Left is released.
    const Case cases[] = {
        {down(PadButton::A), "Returnv "},
        {{PadEvent::Type::ButtonUp, PadButton::A}, "Return^ "},
        {down(PadButton::B), "Escapev "},
        {down(PadButton::Left), "Leftv "},
        {down(PadButton::LeftShoulder), "Tab+shiftv "},
        {down(PadButton::RightShoulder), "Tabv "},
        {down(PadButton::Y), ""},
        {axis(PadAxis::LeftX, 0.45f), ""},  // not yet
        {axis(PadAxis::LeftX, 0.6f), "Rightv "},
        {axis(PadAxis::LeftX, 0.4f), ""},  // resting near the edge holds it
        {axis(PadAxis::LeftX, -0.9f), "Right^ Leftv "},
        {axis(PadAxis::LeftY, -0.7f), "Upv "},  // the other axis on its own
        {axis(PadAxis::LeftX, 0.1f), "Left^ "},
        {axis(PadAxis::LeftY, 0.0f), "Up^ "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys(c.event), c.keys);
    EXPECT_EQ(platform::PadButtonNamed("rb"), PadButton::RightShoulder);
    // An unknown name gives an empty optional rather than some default button.
    EXPECT_FALSE(platform::PadButtonNamed("z").has_value());
}

}  // namespace
