// The AUTO button beside SPIN and the small panel it opens: how many spins, and the two
// limits (a single win, a fall of the budget), each a row of choices; START begins autoplay.
// While autoplay runs the button shows the spins left, and a tap on it stops autoplay.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "slot/autoplay.h"

class GameManager;

inline constexpr std::string_view kAutoButtonName = "AutoButton";
inline constexpr std::string_view kAutoplayPanelName = "AutoplayPanel";

class AutoplayPanel : public platform::Component {
public:
    enum Row { kSpins = 0, kStopWin = 1, kStopLoss = 2 };

    void Open();
    void Close();
    void Choose(int row, int index);
    void StartAutoplay();  // START: closes the panel and begins
    AutoplayLimits Limits() const;
    // The AUTO button: stops a running autoplay, else opens the panel.
    void AutoPressed();

    // scene data
    platform::Ref<Autoplay> autoplay;
    platform::Ref<platform::GameObject> panel;
    std::array<std::array<platform::Ref<platform::Image>, 4>, 3> choices;
    platform::Sprite chosenSprite;
    platform::Sprite otherSprite;

    std::array<int, 3> chosen{0, 0, 0};  // index into each row's choices

private:
    void ShowChoices();
};

// The AUTO button at `position` under `row`, the panel over `screen`, and the Autoplay that
// drives `table`; returns the panel.
AutoplayPanel& BuildAutoplay(platform::Scene& scene, platform::GameObject& screen,
                             platform::GameObject& row, platform::Vec2 position,
                             GameManager& table);
