// The browser driver: the SDL2 window on the page's canvas. The canvas fills the page (its
// size comes from the page's CSS, in device pixels), touches arrive as fingers, the browser
// paces the frames, fonts come with the preloaded assets, and the page's script starts the
// sound on the player's first tap.
#pragma once

#include "platform/sdl/sdl_driver.h"

namespace platform {

class WebDriver : public SdlDriver {
public:
    // Where the page preloads the build's assets (see web/CMakeLists.txt).
    static constexpr const char* kAssetRoot = "/assets";

    explicit WebDriver(WindowOptions options);
    bool Open(Scene& scene) override;

protected:
    // The page's safe area (CSS env(safe-area-inset-*), kept by page.js) in canvas pixels.
    Insets SafeArea() const override;
};

}  // namespace platform
