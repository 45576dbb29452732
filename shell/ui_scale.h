// How big the 1920 x 1080 design canvas is drawn on a screen: narrower than 16:9 is fitted
// by width, 16:9 and wider by height, so nothing of the layout is ever cut off.
#pragma once

namespace shell {

float UiScaleFactor(float screenWidth, float screenHeight);

}  // namespace shell
