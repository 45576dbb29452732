// The SDL driver on SDL's dummy video and audio drivers: it opens, runs frames, turns SDL
// events into pointer events and keys, follows window resizes, plays sound through the mixer,
// and draws exactly what the headless driver draws. Skipped where SDL cannot start.
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>

#include "driver_fixture.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/render/picture_file.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_driver.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Scene;

namespace {

// A still scene: a picture, a filled panel, a turned card and text.
void BuildStill(Scene& scene) {
    // The panel is partly see-through and holds the three other objects as its children, so
    // blending, a sprite from a file, a turned quad and bold text all take part in the pixel
    // comparison below.
    GameObject& panel = scene.CreateObject("Panel");
    panel.size = {400, 200};
    panel.AddComponent<platform::Image>().color = {0.2f, 0.3f, 0.6f, 0.8f};
    GameObject& disc = scene.CreateObject("Disc", &panel);
    disc.size = {96, 96};
    disc.localPosition = {-100, 0, 0};
    disc.AddComponent<platform::Image>().sprite = scene.resources().LoadSprite("Images/disc");
    GameObject& card = scene.CreateObject("Card", &panel);
    card.size = {80, 120};
    card.localPosition = {100, 0, 0};
    card.localEulerAngles = {0, 45, 0};
    card.AddComponent<platform::Image>().color = {1, 1, 0.8f, 1};
    GameObject& label = scene.CreateObject("Label", &panel);
    label.size = {300, 50};
    label.localPosition = {0, 70, 0};
    auto& text = label.AddComponent<platform::Text>();
    text.text = "Same pixels";
    text.fontSize = 32;
    text.bold = true;
}

}  // namespace

// Runs a second driver, a real SDL window, beside the headless one the base fixture provides, so
// one test can hold both. Tests open the window themselves through the macro below, because the
// scene builder and idle tick differ from test to test.
class SdlDriverTest : public DriverTest {
protected:
    void SetUp() override {
        // SDL reads these when its subsystems start, so they are set before a test opens a window.
        // Setting them again for each test also undoes the unsetenv in the no-display test.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The files have to be there before a scene is built, since BuildStill loads the disc
        // while building.
        ASSERT_TRUE(platform::WriteDiscPng(Scratch("Images/disc.png"), 96, {0.9f, 0.4f, 0.1f, 1}));
        WriteSilentWav(Scratch("Sounds/beep.wav"), 2);
    }
    void TearDown() override {
        // The loop was given a reference to the window driver, so it has to go first.
        windowLoop.reset();
        window.reset();
    }
    // Opens a software-rendered window of 640 x 360; false when SDL cannot start here.
    bool OpenWindow(const platform::SceneBuilder& build = nullptr, float idleTick = 0.09f) {
        platform::WindowOptions options;
        options.idleTick = idleTick;
        options.width = 640;
        options.height = 360;
        options.software = true;
        options.vsync = false;
        window = std::make_unique<platform::SdlDriver>(options);
        // The loop takes the builder and a reference to the driver, so the driver is made first.
        // The result of open() is passed on for the caller to skip the test on.
        windowLoop = std::make_unique<platform::GameLoop>(*window, build);
        return windowLoop->open();
    }
    Scene& windowScene() { return windowLoop->scene(); }
    // A failed ASSERT leaves just this helper, not the test that called it: the failure is
    // recorded and the test carries on with its next line.
    void WindowFrames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(windowLoop->RunFrame());
    }
    // SDL copies the event into its queue, so a caller can change its own and push it again.
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on an error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Declared before the loop, so that it is also destroyed after it if TearDown has not reset
    // them.
    std::unique_ptr<platform::SdlDriver> window;
    std::unique_ptr<platform::GameLoop> windowLoop;
};

// A macro and not a function because GTEST_SKIP returns from the function it stands in, which has
// to be the test body. The variable arguments let OpenWindow's defaults apply and let a lambda
// containing commas through.
#define OPEN_WINDOW_OR_SKIP(...) \
    if (!OpenWindow(__VA_ARGS__)) GTEST_SKIP() << "SDL cannot start here"

TEST_F(SdlDriverTest, WithNoDisplayTheWindowIsRefusedRatherThanRunUnseen) {
    unsetenv("SDL_VIDEODRIVER");
    // Copied into strings, since the pointer getenv returns need not outlive the unsetenv calls
    // below.
    const std::string display = getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "";
    const std::string wayland =
        getenv("WAYLAND_DISPLAY") != nullptr ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const bool opened = OpenWindow();
    // Asked while the window is still open, and copied, because the driver is torn down on the
    // next lines.
    const std::string video = opened ? SDL_GetCurrentVideoDriver() : "";
    windowLoop.reset();
    window.reset();
    // The environment belongs to the whole process, so it is put back before the checks and the
    // skip, which could end the test early.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (opened) {
        // A machine with a console display (KMS) really shows the window.
        EXPECT_NE(video, "offscreen");
        EXPECT_NE(video, "dummy");
        GTEST_SKIP() << "this machine has a display: " << video;
    }
}

TEST_F(SdlDriverTest, OpensAWindowAndRunsFramesWithSoundOrOneLineSayingWhyNot) {
    OPEN_WINDOW_OR_SKIP();
    EXPECT_EQ(window->screenSize().x, 640);
    EXPECT_EQ(window->screenSize().y, 360);
    EXPECT_EQ(windowScene().screenSize.x, 640);
    WindowFrames(5);
    // The count is exactly 5, so opening the window must not count as a frame.
    EXPECT_EQ(windowScene().time().frameCount, 5);
    int noSound = 0;
    for (const auto& line : logged)
        noSound += line.rfind("No sound", 0) == 0;
    EXPECT_EQ(noSound, window->soundOn() ? 0 : 1);
}

TEST_F(SdlDriverTest, MouseAndTouchReachAButtonAndKeysReachTheApp) {
    OPEN_WINDOW_OR_SKIP();
    GameObject& object = windowScene().CreateObject("Button");
    object.size = {100, 100};
    object.AddComponent<platform::Image>();
    int clicks = 0;
    object.AddComponent<platform::Button>().AddListener([&] { ++clicks; });
    std::vector<platform::KeyEvent> keys;
    window->SetKeyHandler([&](const platform::KeyEvent& key) { keys.push_back(key); });

    // SDL_Event is a union whose type overlaps the first field of each member, so the position is
    // filled in once and just the type changes between press and release.
    SDL_Event mouse{};
    mouse.button.button = SDL_BUTTON_LEFT;
    // The middle of the 640 x 360 window. Press and release are both queued before one frame runs,
    // so that single frame has to deliver the whole click.
    mouse.button.x = 320;
    mouse.button.y = 180;
    mouse.type = SDL_MOUSEBUTTONDOWN;
    Push(mouse);
    mouse.type = SDL_MOUSEBUTTONUP;
    Push(mouse);
    WindowFrames(1);
    EXPECT_EQ(clicks, 1);

    mouse.button.x = 20;  // outside the button
    mouse.type = SDL_MOUSEBUTTONDOWN;
    Push(mouse);
    mouse.type = SDL_MOUSEBUTTONUP;
    Push(mouse);
    WindowFrames(1);
    EXPECT_EQ(clicks, 1);

    SDL_Event finger{};
    finger.tfinger.fingerId = 77;
    // SDL gives touch positions as fractions of the window, so 0.5 and 0.5 mean 320, 180, the same
    // spot as the first mouse click.
    finger.tfinger.x = 0.5f;  // the screen's centre
    finger.tfinger.y = 0.5f;
    finger.type = SDL_FINGERDOWN;
    Push(finger);
    finger.type = SDL_FINGERUP;
    Push(finger);
    WindowFrames(1);
    EXPECT_EQ(clicks, 2);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_F11;
    Push(key);
    WindowFrames(1);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "Space");
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].key, "F11");
    EXPECT_FALSE(keys[1].down);
}

TEST_F(SdlDriverTest, AGameControllersButtonsAndStickArriveAsTheKeysTheyStandFor) {
    OPEN_WINDOW_OR_SKIP();
    std::vector<platform::KeyEvent> keys;
    window->SetKeyHandler([&](const platform::KeyEvent& key) { keys.push_back(key); });
    SDL_Event button{};
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    button.type = SDL_CONTROLLERBUTTONDOWN;
    Push(button);
    button.type = SDL_CONTROLLERBUTTONUP;
    Push(button);
    // Pressed and not released, which is why the expected list has a Tab press without a matching
    // release.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    button.type = SDL_CONTROLLERBUTTONDOWN;
    Push(button);
    button.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // stands for no key
    Push(button);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Down is positive on this axis. The five values must give one press and one release: moving
    // on from 30000 to 32767 may not repeat the key.
    for (const Sint16 value : {8000, 30000, 32767, 12000, 0}) {
        stick.caxis.value = value;
        Push(stick);
    }
    stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;  // the right stick moves nothing
    stick.caxis.value = -32768;
    Push(stick);
    WindowFrames(1);
    std::vector<std::string> seen;
    for (const platform::KeyEvent& key : keys) {
        EXPECT_TRUE(key.fromPad);
        // Written as key, shift, direction, so the left shoulder button reads "Tab+shift down" and
        // one comparison checks order, names and modifiers together.
        seen.push_back(key.key + (key.shift ? "+shift" : "") + (key.down ? " down" : " up"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Return down", "Return up", "Tab+shift down",
                                              "Down down", "Down up"}));
}

TEST_F(SdlDriverTest, AResizedWindowSetsTheScreenSize) {
    OPEN_WINDOW_OR_SKIP();
    WindowFrames(1);
    // Resized through SDL itself, not through the driver, so the new size can reach the scene only
    // while frames run.
    SDL_SetWindowSize(window->window(), 800, 600);
    WindowFrames(2);
    EXPECT_EQ(windowScene().screenSize.x, 800);
    EXPECT_EQ(windowScene().screenSize.y, 600);
}

TEST_F(SdlDriverTest, AQuitEventEndsTheLoop) {
    OPEN_WINDOW_OR_SKIP();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(windowLoop->RunFrame());
}

TEST_F(SdlDriverTest, ClipsPlayThroughTheMixerWhenThereIsSound) {
    OPEN_WINDOW_OR_SKIP([&](Scene& built) { UseScratchAssets(built); });
    // Music started while the scene is built, before the device opens after the first frame.
    GameObject& music = windowScene().CreateObject("Music");
    auto& loop = music.AddComponent<platform::AudioPlayer>();
    loop.clip = windowScene().resources().LoadClip("Sounds/beep");
    loop.loop = true;
    loop.Play();
    // No frame has run yet, so the device is still closed although the music was already told to
    // play.
    EXPECT_FALSE(window->soundOn());
    WindowFrames(2);
    if (!window->soundOn()) GTEST_SKIP() << "no sound device, not even the dummy one";
    EXPECT_TRUE(loop.isPlaying()) << "the loop carries on through the mixer";
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());

    GameObject& speaker = windowScene().CreateObject("Speaker");
    auto& player = speaker.AddComponent<platform::AudioPlayer>();
    player.clip = windowScene().resources().LoadClip("Sounds/beep");
    ASSERT_TRUE(player.clip.valid());
    // Counted just before the second player starts, so whatever the music did before the device
    // opened does not matter. An unchanged count afterwards shows the play did not go to the
    // recorder.
    const std::size_t recorded = windowScene().audio().recorder().plays().size();
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(windowScene().audio().recorder().plays().size(), recorded);  // the mixer took it
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // Looped, so that still playing after two frames does not depend on the clip's length.
    player.loop = true;
    player.Play();
    WindowFrames(2);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SdlDriverTest, TheWindowDrawsTheSamePixelsAsTheHeadlessDriver) {
    OPEN_WINDOW_OR_SKIP([&](Scene& built) {
        UseScratchAssets(built);
        BuildStill(built);
    });
    const std::string windowPng = Scratch("window.png");
    // Requested before the frame runs, as that frame is the one to be saved.
    window->RequestScreenshot(windowPng);
    WindowFrames(1);
    // The headless driver gets the same size, assets and builder, so any difference comes from the
    // drawing.
    Open({640, 360}, [&](Scene& built) {
        UseScratchAssets(built);
        BuildStill(built);
    });
    Frames(1);

    SDL_Surface* loaded = IMG_Load(windowPng.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded file's pixel layout is up to SDL_image, so it is converted to a known 32-bit one
    // before pixels are read.
    SDL_Surface* windowFrame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(windowFrame->w, 640);
    ASSERT_EQ(windowFrame->h, 360);
    int different = 0, lit = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgb headless = Pixel(x, y);
            different += !Near(PixelOf(windowFrame, x, y), headless, 2);
            lit += headless != Rgb{};
        }
    }
    SDL_FreeSurface(windowFrame);
    // Guards against two black frames passing as equal: the panel covers 400 x 200 = 80000 pixels,
    // and more than 40000 must be lit.
    EXPECT_GT(lit, 400 * 200 / 2);
    EXPECT_EQ(different, 0);
}

TEST_F(SdlDriverTest, AStillWindowPresentsNothingAndSleepsUntilInputOrItsNextTimer) {
    // A long idle tick, so that only input or the timer can end a wait early.
    OPEN_WINDOW_OR_SKIP(
        [&](Scene& built) {
            UseScratchAssets(built);
            BuildStill(built);
        },
        30.0f);
    WindowFrames(1);
    EXPECT_TRUE(window->lastFramePresented());
    // Enough unchanged frames for the loop to be ready to sleep, so the next RunFrame can wait.
    WindowFrames(platform::SdlDriver::kQuietFramesBeforeSleep);
    EXPECT_FALSE(window->lastFramePresented()) << "nothing changed, yet the frame was shown";

    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    // A delayed call 0.3 s ahead: the loop sleeps until it is due, not for the idle tick.
    GameObject* panel = windowScene().Find("Panel");
    auto* image = panel->GetComponent<platform::Image>();
    image->Invoke([image] { image->color = {0.9f, 0.3f, 0.2f, 1}; }, 0.3f);
    auto start = Clock::now();
    int frames = 0;
    // Stops at the first frame that shows something. The limit of 50 keeps a change that never
    // appears from looping forever.
    for (; frames < 50 && !window->lastFramePresented(); ++frames)
        ASSERT_TRUE(windowLoop->RunFrame());
    EXPECT_TRUE(window->lastFramePresented()) << "the timer's change was never shown";
    // The lower bound leaves 0.05 s of slack under the 0.3 s delay. The upper one is far below the
    // 30 s idle tick, so passing it means the timer ended the wait.
    EXPECT_GE(seconds(start), 0.25);
    EXPECT_LT(seconds(start), 10.0);
    // One sleep to the timer (and perhaps a frame for the rounding of its wait): the frame time
    // covered the sleep, which a stall's cut would have shortened to maxFrameTime.
    EXPECT_LE(frames, 3);

    // Quiet again; a key press ends the sleep at once.
    WindowFrames(platform::SdlDriver::kQuietFramesBeforeSleep);
    EXPECT_FALSE(window->lastFramePresented());
    int keys = 0;
    window->SetKeyHandler([&keys](const platform::KeyEvent&) { ++keys; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // Queued before the frame starts, so the wait finds input at once; sleeping out the idle tick
    // would take 30 s and break the 10 s limit below.
    Push(key);
    start = Clock::now();
    ASSERT_TRUE(windowLoop->RunFrame());
    EXPECT_EQ(keys, 1);
    EXPECT_LT(seconds(start), 10.0);
}
