// The engine demo: a background, a panel of texts in several sizes, a button that counts its
// clicks on a label, a ball moved by a timed sequence, and a card that keeps turning. Every
// picture falls back to a plain colour when the assets are not there.
#pragma once

#include <string_view>

namespace platform {
class Scene;
}

namespace demo {

// Names of objects tests and tools look for.
inline constexpr std::string_view kButton = "ClickButton";
inline constexpr std::string_view kClickLabel = "ClickLabel";
inline constexpr std::string_view kCard = "Card";
inline constexpr std::string_view kBall = "MovingBall";

void BuildEngineDemo(platform::Scene& scene);

}  // namespace demo
