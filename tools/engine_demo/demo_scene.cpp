/*
 * Builds the demo's object tree under the canvas and sets it in motion. BuildEngineDemo creates
 * the objects through small helpers that place them and give them pictures, texts or card faces,
 * then hands the moving and clickable ones to a DemoController. From its Start the controller runs
 * two endless sequences, one for the ball and one for the card, while button clicks reach it
 * through a listener.
 */
#include "demo_scene.h"

#include <algorithm>
#include <string>

#include "card_turn.h"
#include "fit_canvas.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace demo {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Scene;
using platform::Sequence;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The position is local to the parent: a line at y 260 inside the panel at y 60 sits at 320 on the
// canvas.
GameObject& Place(Scene& scene, std::string name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.localPosition = {position.x, position.y, 0};
    object.size = size;
    return object;
}

// The picture at `path` when the assets have it, else a plain `fallback` rectangle.
Image& Picture(GameObject& object, std::string_view path, Color fallback) {
    Image& image = object.AddComponent<Image>();
    platform::Sprite sprite = object.scene().resources().LoadSprite(path);
    if (sprite) {
        // The image keeps its own default colour here, so the fallback does not tint a picture
        // that was found.
        image.sprite = sprite;
    } else {
        image.color = fallback;
    }
    return image;
}

Text& Label(GameObject& object, std::string text, int fontSize, Color color = kWhite,
            Text::Align align = Text::Align::Center, bool bold = false) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    label.bold = bold;
    return label;
}

// Sets the colour in both cases, because CardTurn::Show copies it onto an image that still carries
// the previous face's colour. The label is kept only when there is no picture; otherwise it stays
// empty, which wipes the previous face's text when shown.
CardFace Face(Scene& scene, std::string_view path, Color fallback, std::string label) {
    CardFace face;
    face.sprite = scene.resources().LoadSprite(path);
    if (face.sprite) {
        face.color = kWhite;
    } else {
        face.sprite = {};
        face.color = fallback;
        face.label = std::move(label);
    }
    return face;
}

// Runs the demo: counts clicks, moves the ball, turns the card.
class DemoController : public platform::Component {
public:
    // Filled in by BuildEngineDemo after the component is added. Each is tested before use, so one
    // left unset switches off only its own effect.
    platform::Ref<Text> clickLabel;
    platform::Ref<GameObject> ball;
    platform::Ref<CardTurn> card;
    platform::Ref<platform::AudioPlayer> clickSound;
    CardFace back, front;

    // Neither sequence has an end of its own; each stops only when it finds its Ref empty.
    void Start() override {
        StartSequence(MoveBall());
        StartSequence(TurnCard());
    }

    void Clicked() {
        ++clicks_;
        if (clickLabel) {
            clickLabel->text =
                "Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
        }
        if (clickSound) clickSound->Play();
    }

private:
    Sequence MoveBall() {
        // The ball is created at the last of these stops, so the first leg already follows the
        // same closed loop as later rounds.
        const Vec2 stops[] = {{-160, -250}, {360, -380}, {-160, -440}, {-760, -380}};
        for (int leg = 0;; leg = (leg + 1) % 4) {
            if (!ball) co_return;
            // Starting from the ball's present place, not from the previous stop, avoids a jump if
            // something else has moved it.
            const Vec3 from = ball->localPosition;
            const Vec2 to = stops[leg];
            for (float done = 0; done < 1;) {
                co_await platform::Wait(0);
                // The ball can go away while the sequence is suspended, so it is tested again
                // after the wait.
                if (!ball) co_return;
                // Progress is a share of the leg, so each leg takes about 0.8 s whatever its
                // length: at 60 frames a second a step is about 0.021, or some 48 steps. The cap
                // at 1 makes a late frame stop at the target instead of passing it.
                done = std::min(1.0f, done + time().deltaTime / 0.8f);
                ball->localPosition = {from.x + (to.x - from.x) * done,
                                       from.y + (to.y - from.y) * done, 0};
            }
            co_await platform::Wait(0.25f);
        }
    }

    Sequence TurnCard() {
        // Begins with the front because the card is built showing its back.
        for (bool showFront = true;; showFront = !showFront) {
            co_await platform::Wait(0.5f);
            if (!card) co_return;
            card->TurnTo(showFront ? front : back);
            // Waits out the turn and then a rest, since calling TurnTo during a turn would restart
            // it from flat. With a duration of 0.75 a full round is 0.5 + 0.75 + 0.75 = 2 s.
            co_await platform::Wait(card->duration + 0.75f);
        }
    }

    int clicks_ = 0;
};

}  // namespace

void BuildEngineDemo(Scene& scene) {
    GameObject& root = scene.canvas().gameObject();
    root.AddComponent<FitCanvas>();

    GameObject& background = Place(scene, "Background", &root, {0, 0}, {1920, 1080});
    Picture(background, "Images/Backgrounds/menu", {0.04f, 0.22f, 0.14f, 1});

    GameObject& topBar = Place(scene, "TopBar", &root, {0, 485}, {1920, 110});
    Picture(topBar, "Images/UI/top_bar", {0.08f, 0.06f, 0.16f, 1});
    GameObject& title = Place(scene, "Title", &topBar, {0, 0}, {1200, 110});
    Label(title, "Engine demo", 64, kGold, Text::Align::Center, true);

    // Texts in several sizes, alignments and weights on a panel.
    GameObject& panel = Place(scene, "Panel", &root, {-480, 60}, {900, 700});
    Picture(panel, "Images/UI/panel", {0.09f, 0.09f, 0.2f, 0.85f});
    const int sizes[] = {24, 40, 64, 96};
    float y = 260;
    for (int size : sizes) {
        GameObject& line = Place(scene, "Size" + std::to_string(size), &panel, {0, y}, {820, 1});
        Label(line, "Text " + std::to_string(size) + " px", size, kWhite, Text::Align::Left);
        // The gap grows with the font size: 24, 40 and 64 move down by 68, 80 and 98, which puts
        // the four lines at y 260, 192, 112 and 14.
        y -= static_cast<float>(size) * 0.75f + 50;
    }
    // This and RightLines share one rectangle; only their opposite alignments keep the texts
    // apart.
    GameObject& left = Place(scene, "LeftLines", &panel, {0, -200}, {820, 160});
    Label(left, "Left aligned,\nover two lines", 36, {0.7f, 0.9f, 1, 1}, Text::Align::Left);
    GameObject& right = Place(scene, "RightLines", &panel, {0, -200}, {820, 160});
    Label(right, "Right aligned\nand bold \u2660\u2665", 36, {1, 0.6f, 0.6f, 1}, Text::Align::Right,
          true);

    // A button whose clicks show on a label.
    GameObject& button = Place(scene, std::string(kButton), &root, {420, 230}, {300, 90});
    Picture(button, "Images/UI/label_box", {0.16f, 0.38f, 0.9f, 1});
    auto& buttonComponent = button.AddComponent<platform::Button>();
    GameObject& caption = Place(scene, "Caption", &button, {0, 0}, {300, 90});
    Label(caption, "CLICK", 44, kWhite, Text::Align::Center, true);
    GameObject& clickLabel = Place(scene, std::string(kClickLabel), &root, {420, 100}, {600, 60});
    Text& clickText = Label(clickLabel, "Not clicked yet", 40, kGold);
    auto& clickSound = button.AddComponent<platform::AudioPlayer>();
    clickSound.clip = scene.resources().LoadClip("Sounds/click");

    // A card that keeps turning, its face swapped half way.
    GameObject& card = Place(scene, std::string(kCard), &root, {760, -150}, {200, 290});
    CardTurn& turn = card.AddComponent<CardTurn>();
    // CardTurn::Show looks for a Text among the card and its children, so this child is what
    // displays a face's label.
    GameObject& cardLabel = Place(scene, "CardLabel", &card, {0, 0}, {200, 290});
    Label(cardLabel, "", 72, {0.1f, 0.1f, 0.1f, 1}, Text::Align::Center, true);
    CardFace back = Face(scene, "Images/Cards/back", {0.7f, 0.1f, 0.15f, 1}, "?");
    back.labelColor = kGold;
    CardFace front = Face(scene, "Images/Cards/ace_of_spades", {0.96f, 0.96f, 0.92f, 1}, "A\u2660");
    // The first face is set by hand, as TurnTo would play a turn to reach it. These lines must
    // cover the same four values that Show copies: sprite, colour, label and label colour.
    Image& cardImage = card.AddComponent<Image>();
    cardImage.sprite = back.sprite;
    cardImage.color = back.color;
    cardLabel.GetComponent<Text>()->text = back.label;
    cardLabel.GetComponent<Text>()->color = back.labelColor;

    // A symbol animation, when the assets have one.
    if (auto frames = scene.resources().LoadAnimation("9_seven"); frames && !frames->empty()) {
        // A missing or empty animation leaves no Symbol object at all, instead of a blank image.
        GameObject& symbol = Place(scene, "Symbol", &root, {420, -150}, {220, 220});
        symbol.AddComponent<Image>();
        symbol.AddComponent<platform::AnimationPlayer>().Play("9_seven");
    }

    GameObject& ball = Place(scene, std::string(kBall), &root, {-760, -380}, {100, 100});
    Picture(ball, "Images/Lotto/ball_7", {1, 0.55f, 0.1f, 1});

    GameObject& footer = Place(scene, "Footer", &root, {0, -510}, {1900, 40});
    Label(footer, "Space: click    F11: full screen    Esc: quit", 24, {0.8f, 0.8f, 0.8f, 1});

    // The references have to be in place before the sequences first look at them: MoveBall and
    // TurnCard end for good on an empty Ref, and setting it later would not restart them.
    auto& controller = root.AddComponent<DemoController>();
    controller.clickLabel = &clickText;
    controller.ball = &ball;
    controller.card = &turn;
    controller.clickSound = &clickSound;
    controller.back = back;
    controller.front = front;
    // The listener captures a Ref and tests it, so a click that arrives without a live controller
    // does nothing.
    buttonComponent.AddListener([controller = platform::Ref<DemoController>(&controller)] {
        if (controller) controller->Clicked();
    });
}

}  // namespace demo
