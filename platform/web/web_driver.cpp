#include "platform/web/web_driver.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

WindowOptions ForThePage(WindowOptions options) {
    const std::string fonts = std::string(WebDriver::kAssetRoot) + "/Fonts/";
    options.render.fonts.regular = fonts + "DejaVuSans.ttf";
    options.render.fonts.bold = fonts + "DejaVuSans-Bold.ttf";
    // The canvas follows the page's size; a fixed window size would be ignored anyway.
    options.resizable = true;
    options.fullscreen = false;
    options.paceFrames = false;
    options.needsDisplay = false;
    // The page's sounds are cut down to this rate (slim_assets.py): mixing at it spares
    // converting the music when it starts, which takes a phone a noticeable moment.
    options.soundRate = 22050;
    return options;
}

// One inset in CSS pixels: 0 left, 1 top, 2 right, 3 bottom; 0 before page.js has measured.
double PageInset(int side) {
    return EM_ASM_DOUBLE(
        {
            var insets = Module.safeAreaInsets;
            return insets ? +insets[$0] || 0 : 0;
        },
        side);
}

}  // namespace

WebDriver::WebDriver(WindowOptions options) : SdlDriver(ForThePage(std::move(options))) {}

bool WebDriver::Open(Scene& scene) {
    if (!SdlDriver::Open(scene)) return false;
    Log("page: the canvas is ", screenSize().x, "x", screenSize().y,
        " device pixels; sound starts on the first tap");
    return true;
}

Insets WebDriver::SafeArea() const {
    int pointsWide = 0, pointsHigh = 0;
    if (window() != nullptr) SDL_GetWindowSize(window(), &pointsWide, &pointsHigh);
    const float perPoint = pointsWide > 0 ? screenSize().x / static_cast<float>(pointsWide) : 1.0f;
    const auto inset = [perPoint](int side) {
        return static_cast<float>(PageInset(side)) * perPoint;
    };
    return {inset(0), inset(1), inset(2), inset(3)};
}

}  // namespace platform
