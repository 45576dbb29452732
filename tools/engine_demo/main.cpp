// engine-demo: the engine demo scene in an SDL window, or headless with a PNG of the last frame.
//   engine-demo [--frames N] [--screenshot out.png] [--size WxH] [--fps N] [--no-vsync]
//               [--software] [--fullscreen] [--stress] [--stats] [--asset-dir DIR]
//   engine-demo --headless [--frames N] [--screenshot out.png] [--realtime] ...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/render/picture_file.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_driver.h"
#include "platform/ui.h"
#include "sprite_field.h"

namespace {

// The defaults are what a run without arguments gets. Parse overwrites them, and main settles the
// "not given" values, -1 and 0, once it knows whether it makes a window or a headless driver.
struct Options {
    bool headless = false;
    bool realtime = false;
    bool stress = false;
    bool stats = false;
    bool vsync = true;
    bool software = false;
    bool fullscreen = false;
    int frames = -1;  // -1: until the window closes (headless: 90)
    int fps = 60;
    int width = 0, height = 0;  // 0: 1920x1080 headless, 1280x720 in a window
    std::string screenshot;
    std::string assetDir;
};

void Usage() {
    std::puts(
        "usage: engine-demo [--headless] [--frames N] [--screenshot out.png] [--size WxH]\n"
        "                   [--fps N (0: unpaced)] [--no-vsync] [--software] [--fullscreen]\n"
        "                   [--realtime] [--stress] [--stats] [--asset-dir DIR]");
}

// Fails on an unknown option, a missing value or a bad size; main then prints the usage and exits
// with 2. When an option is repeated, the last value wins.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. Null means the command line ended first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--stress") {
            options.stress = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v) return false;
            // Any negative count acts like the default -1, and 0 runs no frames.
            options.frames = std::atoi(v);
        } else if (arg == "--fps") {
            const char* v = value();
            if (!v) return false;
            // Negative rates become 0, the unpaced setting.
            options.fps = std::max(0, std::atoi(v));
        } else if (arg == "--size") {
            const char* v = value();
            // Both numbers must be read: "800x600" yields 2, while "800" yields 1 and is refused.
            if (!v || std::sscanf(v, "%dx%d", &options.width, &options.height) != 2 ||
                options.width <= 0 || options.height <= 0)
                return false;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            options.screenshot = v;
        } else if (arg == "--asset-dir") {
            const char* v = value();
            if (!v) return false;
            options.assetDir = v;
        } else {
            return false;
        }
    }
    return true;
}

// The stress field's one picture, written to a scratch folder that becomes the asset root.
std::string WriteStressPicture() {
    // The folder name is fixed, so later runs write to the same file. Below it, "Images/disc.png"
    // has to match the "Images/disc" that the stress scene asks for.
    const auto dir = std::filesystem::temp_directory_path() / "engine-demo-assets";
    std::error_code error;
    std::filesystem::create_directories(dir / "Images", error);
    platform::WriteDiscPng((dir / "Images" / "disc.png").string(), 128, {0.9f, 0.5f, 0.2f, 1});
    return dir.string();
}

struct FrameStats {
    std::vector<double> milliseconds;
    void Print() const {
        if (milliseconds.empty()) return;
        // Sorting a copy leaves the recorded times in frame order and lets Print stay const.
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double ms : sorted)
            sum += ms;
        // The early return on an empty list protects the division and back() here. For an even
        // count the median is the upper of the two middle values: with 4 frames, index 2, the
        // third smallest.
        std::printf("frames %zu, mean %.2f ms, median %.2f ms, slowest %.2f ms\n", sorted.size(),
                    sum / static_cast<double>(sorted.size()), sorted[sorted.size() / 2],
                    sorted.back());
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Declared before the loop because build captures it and the options by reference; both must
    // outlive every call the loop makes to build.
    const std::string stressRoot = options.stress ? WriteStressPicture() : std::string();
    auto build = [&](platform::Scene& scene) {
        scene.targetFrameRate = options.fps;
        // The asset root is set before the scene is built, since building loads pictures straight
        // away.
        if (!options.assetDir.empty()) scene.resources().SetAssetRoot(options.assetDir);
        if (options.stress) {
            // Coming after --asset-dir, this replaces that folder when both options are given.
            scene.resources().SetAssetRoot(stressRoot);
            demo::BuildSpriteField(scene, {"Images/disc"});
        } else {
            demo::BuildEngineDemo(scene);
        }
    };

    std::unique_ptr<platform::Driver> driver;
    // The driver pointer owns the object; these two only reach calls specific to one kind of
    // driver. Exactly one of them is set below, and later code tests them to tell the modes apart.
    platform::HeadlessDriver* headless = nullptr;
    platform::SdlDriver* window = nullptr;
    if (options.headless) {
        platform::HeadlessOptions settings;
        settings.size = {static_cast<float>(options.width > 0 ? options.width : 1920),
                         static_cast<float>(options.height > 0 ? options.height : 1080)};
        settings.realtime = options.realtime;
        auto made = std::make_unique<platform::HeadlessDriver>(settings);
        headless = made.get();
        driver = std::move(made);
        // There is no window to close in this mode, so an open-ended run gets a fixed length.
        if (options.frames < 0) options.frames = 90;
    } else {
        platform::WindowOptions settings;
        settings.title = "Casino engine demo";
        // A size that was not given leaves the defaults of WindowOptions alone.
        if (options.width > 0) settings.width = options.width;
        if (options.height > 0) settings.height = options.height;
        settings.vsync = options.vsync;
        settings.software = options.software;
        settings.fullscreen = options.fullscreen;
        auto made = std::make_unique<platform::SdlDriver>(settings);
        window = made.get();
        driver = std::move(made);
    }

    platform::GameLoop loop(*driver, build);
    if (!loop.open()) return 1;
    if (window) {
        window->SetKeyHandler([&](const platform::KeyEvent& key) {
            // Releases and auto-repeats are dropped, so holding Space counts as one click and
            // holding F11 toggles once.
            if (!key.down || key.repeat) return;
            if (key.key == "Escape") window->RequestQuit();
            if (key.key == "F11") window->ToggleFullscreen();
            if (key.key == "Space") {
                // The button is looked up at each press and not kept, so a scene without one
                // simply ignores the key.
                if (auto* button = loop.scene().Find(demo::kButton)) {
                    if (auto* component = button->GetComponent<platform::Button>())
                        component->Click();
                }
            }
        });
    }

    FrameStats stats;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Stays false for a negative count, as frame + 1 is at least 1; an open-ended window run
        // therefore never asks for a screenshot. The request has to precede the last RunFrame,
        // whose picture it is meant to catch.
        const bool last = frame + 1 == options.frames;
        if (last && window && !options.screenshot.empty())
            window->RequestScreenshot(options.screenshot);
        const auto start = std::chrono::steady_clock::now();
        // A false result ends the run at once, and that frame's time is not recorded.
        if (!loop.RunFrame()) break;
        const auto took = std::chrono::steady_clock::now() - start;
        // The first frames load pictures and fonts; they say nothing about a running game.
        if (frame >= 10)
            stats.milliseconds.push_back(std::chrono::duration<double, std::milli>(took).count());
    }
    bool saved = true;
    // Headless pictures are saved after the loop, from the last frame run. Only this save can turn
    // the exit status to 1 here; a window screenshot does not affect it.
    if (headless && !options.screenshot.empty()) saved = headless->SavePng(options.screenshot);
    // A run of 10 frames or fewer has recorded no times, so this prints nothing.
    if (options.stats) stats.Print();
    return saved ? 0 : 1;
}
