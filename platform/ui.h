// UI components: the canvas root, text labels, images and buttons. The renderer draws them;
// the scene routes pointer events to them (see screen_rect.h for the shared geometry).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace platform {

class Scene;

// What a text says, worked out anew whenever the words must follow a change (the spoken
// language): a label's words rather than its letters.
using Words = std::function<std::string()>;

// The UI root: design coordinates (1920 x 1080, origin at the screen centre, y up) times
// scaleFactor give pixels.
class Canvas : public Component {
public:
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;

    float scaleFactor = 1;
    // Larger text: every label is drawn up to this much larger, as far as its rectangle holds
    // the grown text (never smaller than asked for).
    float textScale = 1;

    // Narrower than 16:9 fits by width, otherwise by height.
    static float ScaleFactorFor(Vec2 screenSize);
};

class Text : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    // When set, `text` is what these words say: Say sets both, Reword works them out again.
    Words words;
    int fontSize = 40;
    Color color;
    Align alignment = Align::Center;
    bool bold = false;
    bool raycastTarget = false;  // labels let presses through to what is under them
    // A text wider than the label's rectangle is drawn smaller, so that it fits the width.
    bool shrinkToFit = false;
    // Lines wider than the label's rectangle are broken at spaces (before any shrinking).
    bool wrap = false;

    // Shows `said` from now on (an empty function shows nothing).
    void Say(Words said) {
        words = std::move(said);
        text = words ? words() : std::string();
    }
    // Shows `letters` as they are, words or no words.
    void Show(std::string letters) {
        words = {};
        text = std::move(letters);
    }
    void Reword() {
        if (words) text = words();
    }
};

// Shown while enabled.
class Image : public Component {
public:
    Sprite sprite;
    Color color;
    bool raycastTarget = true;  // takes presses (and blocks what is under it)
};

// A press and a release over the same interactable button is a click. Presses on a child
// without a button of its own (a label, an icon) count as presses on the button.
class Button : public Component {
public:
    bool interactable = true;
    Color normalColor;
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // What a click does: every listener in order (listeners may change the list).
    void Click();
    // The colour the renderer multiplies into the button's image.
    Color tint() const { return interactable ? normalColor : disabledColor; }
};

// Works out again the words of every text of the scene, shown or not, and loads its pictures
// again under the resources' language: what follows a change of the spoken language.
void Reword(Scene& scene);

}  // namespace platform
