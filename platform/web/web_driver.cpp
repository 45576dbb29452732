#include "platform/web/web_driver.h"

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

}  // namespace

WebDriver::WebDriver(WindowOptions options) : SdlDriver(ForThePage(std::move(options))) {}

bool WebDriver::Open(Scene& scene) {
    if (!SdlDriver::Open(scene)) return false;
    Log("page: the canvas is ", screenSize().x, "x", screenSize().y,
        " device pixels; sound starts on the first tap");
    return true;
}

}  // namespace platform
