#include "app/run.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "app/app_services.h"
#include "app/asset_folder.h"
#include "app/casino_app.h"
#include "app/config.h"
#include "app/frame_stats.h"
#include "app/options.h"
#include "app/path_check.h"
#include "app/save_file.h"
#include "app/save_watch.h"
#include "app/timed_driver.h"
#include "app/verify_history.h"
#include "platform/data_dir.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/host.h"
#include "platform/key_event.h"
#include "platform/log.h"
#include "platform/pad.h"
#include "platform/render/screen_description.h"
#include "platform/sdl/sdl_driver.h"
#include "platform/seed_source.h"
#include "platform/sqlite_preferences.h"
#include "platform/system_reason.h"
#include "profile/constants.h"
#include "profile/stored_budget.h"
#include "profile/user.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr const char* kTitle = "Casino";

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Checked before anything is opened, so a bad log path changes nothing.
bool ApplyLog(const std::string& log, std::ostream& err) {
    if (log == "stderr") {
        platform::LogSink::ToStderr();
    } else if (log == "off") {
        platform::LogSink::Off();
    } else {
        if (!std::ofstream(log, std::ios::app)) {
            err << "casino: cannot write the log file " << ShownPath(log) << " ("
                << platform::SystemReason(errno) << ")\n";
            return false;
        }
        platform::LogSink::ToFile(log);
    }
    return true;
}

// The picture and the screen description are written after the last frame; a path that
// cannot take them is found before the save is opened, so a run is never played and then
// reported as failed. `what` names the file in the message ("the screenshot").
bool CheckOutputPath(const std::string& path, const std::string& what, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    const bool folderOk = folder.empty() || fs::is_directory(folder, error);
    if (!folderOk || fs::is_directory(path, error)) {
        err << "casino: cannot write " << what << " " << path
            << (folderOk ? " (it is a folder)" : " (its folder does not exist)") << '\n';
        return false;
    }
    const bool exists = fs::exists(path, error);
    const std::string writable = exists ? path : (folder.empty() ? "." : folder.string());
    if (::access(writable.c_str(), W_OK) != 0) {
        err << "casino: cannot write " << what << " " << path << " ("
            << (exists ? "the file" : "its folder") << ": " << platform::SystemReason(errno)
            << ")\n";
        return false;
    }
    return true;
}

// False when any of it could not be written (a full disk, say).
bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

struct Run {
    const Options& options;
    const Config& config;
    Clock::time_point started;
    std::ostream& err;
    bool liveOverrides = true;
};

// Where to look for the reason a window did not open.
std::string LogHint(const std::string& log) {
    if (log == "off") return "--log stderr says why";
    if (log == "stderr") return "the lines above say why";
    return log + " says why";
}

// A window run logs to a file in the state folder so the terminal stays quiet; headless runs
// (tests, scripts) keep stderr. Empty when the folder cannot be made.
std::string DefaultLog(bool headless) {
    if (headless) return "stderr";
    const std::string folder = platform::DefaultStateDir("casino");
    const std::string log = folder + "/casino.log";
    return PathTooLong(log).empty() && platform::EnsureDir(folder) ? log : std::string();
}

// The frames of one run. Step is the whole of one frame, so a browser can call it from its
// animation-frame callback; the desktop calls it until it returns false.
class Session {
public:
    Session(const Run& run, platform::GameLoop& loop, const TimedDriver& timed, CasinoApp& app,
            platform::SqlitePreferences& store, platform::HeadlessDriver* headless)
        : run_(run),
          loop_(loop),
          headless_(headless),
          timed_(timed),
          app_(app),
          save_(store, run.options.headless),
          frames_(run.options.headless ? *run.options.frames : -1) {}

    bool Step() {
        if (frames_ >= 0 && frame_ >= frames_) return false;
        app_.BeforeFrame();
        InjectScriptedInput();
        if (!loop_.RunFrame()) return false;
        stats_.Add(timed_.lastWorkMilliseconds(), app_.spinning());
        if (frame_ == 0) {
            platform::Log("casino: first frame after ",
                          Milliseconds(timed_.lastPresented() - run_.started), " ms");
        }
        app_.AfterFrame();
        ++frame_;
        return save_.AfterFrame();
    }

    // After the last frame: the run's figures, the screenshot, the screen description (by
    // `printScene`, false when it could not be written) and whether the scripted spins all
    // happened.
    int Finish(platform::HeadlessDriver* headless, const std::function<bool()>& printScene) {
        const Options& options = run_.options;
        platform::Log("casino: ", frame_, " frames; frame time ", stats_.AllSummary(),
                      "; while spinning ", stats_.SpinningSummary());
        if (app_.spinning()) {
            platform::Log(
                "casino: stopped while the reels turn; the drawn win is paid at the next start");
        }
        if (app_.drawing()) {
            platform::Log(
                "casino: stopped during a lotto draw; its decided win is paid at the next start");
        }
        if (User::GetInstance().PokerPendingWin() > 0) {
            platform::Log("casino: stopped with a poker win in play; it is paid at the next start");
        }
        if (headless != nullptr && options.screenshot && !headless->SavePng(*options.screenshot)) {
            run_.err << "casino: cannot write the screenshot " << *options.screenshot << '\n';
            return kFailed;
        }
        if (options.printScene && !printScene()) return kFailed;
        if (const std::string problem = save_.Problem(); !problem.empty()) {
            run_.err << problem << '\n';
            return kFailed;
        }
        const ScriptedPlayer& player = app_.player();
        if (options.spins && !AllPlayed("spins", *options.spins, player)) return kFailed;
        if (options.plays && !AllPlayed("lotto draws", *options.plays, player)) return kFailed;
        if (options.autoplay) {
            const Autoplay* autoplay = app_.autoplay();
            if (!app_.autoplayBegun() || autoplay == nullptr) {
                run_.err << "casino: autoplay never began in " << frame_ << " frames\n";
                return kFailed;
            }
            if (autoplay->Running()) {
                run_.err << "casino: autoplay was still running after " << frame_ << " frames ("
                         << autoplay->SpinsPlayed() << " of " << *options.autoplay
                         << " spins played)\n";
                return kFailed;
            }
        }
        if (options.deals && !AllPlayed("deals", *options.deals, player)) return kFailed;
        return 0;
    }

private:
    // --keys and --pad: this frame's presses, through the headless driver as a window's
    // keys and controller come through the window's.
    void InjectScriptedInput() {
        if (headless_ == nullptr) return;
        for (const ScriptedTap& key : run_.options.keys) {
            if (key.frame != frame_) continue;
            platform::KeyEvent press;
            press.shift = key.object == "Shift+Tab";
            press.key = press.shift ? "Tab" : key.object;
            headless_->InjectKey(press);
            press.down = false;
            headless_->InjectKey(press);
        }
        for (const ScriptedTap& pad : run_.options.pads) {
            if (pad.frame != frame_) continue;
            platform::PadEvent event;
            if (const auto button = platform::PadButtonNamed(pad.object)) {
                event.button = *button;
                headless_->InjectPad(event);
                event.type = platform::PadEvent::Type::ButtonUp;
                headless_->InjectPad(event);
            } else if (const auto push = platform::PadStickNamed(
                           std::string_view(pad.object)
                               .substr(std::string_view("stick-").size()))) {
                event.type = platform::PadEvent::Type::Axis;
                event.axis = push->axis;
                event.value = push->value;
                headless_->InjectPad(event);
                event.value = 0;
                headless_->InjectPad(event);
            }
        }
    }

    // Whether every scripted round was played; says in one line why not.
    bool AllPlayed(const char* rounds, int asked, const ScriptedPlayer& player) const {
        const int left = player.roundsLeft();
        if (left <= 0) return true;
        run_.err << "casino: only " << asked - left << " of " << asked << " " << rounds
                 << " were played"
                 << (player.outOfCredits() ? " (the budget is below the bet)"
                                           : " in " + std::to_string(frame_) + " frames")
                 << '\n';
        return false;
    }

    const Run& run_;
    platform::GameLoop& loop_;
    platform::HeadlessDriver* headless_;  // null in a window
    const TimedDriver& timed_;
    CasinoApp& app_;
    SaveWatch save_;
    const int frames_;  // -1: until the player quits
    int frame_ = 0;
    FrameStats stats_;
};

// The save is opened once the window (or the offscreen picture) is open, inside the scene
// builder, so a start that fails for want of a display leaves no new save behind.
struct Save {
    std::unique_ptr<platform::SqlitePreferences> store;
    std::unique_ptr<AppServices> services;  // after the store: the services keep data in it
    std::string problem;                    // why the save could not be opened
    std::string notice;                     // what the player is told of it on screen
};

constexpr const char* kBudgetNoticeTitle = "YOUR CREDITS";
constexpr const char* kBudgetNotice =
    "Your saved credits could not\nbe read: you start again\nwith 2000. The old save is kept.";

// A budget in a form play never stores. A real number keeps its whole part; anything else is
// replaced by the first-run budget once the save is copied aside as it is, and the player is
// told. False, with nothing changed, when the copy cannot be made.
bool RepairBudget(const Run& run, Save& save) {
    User& user = User::GetInstance();
    const StoredBudget stored = ReadStoredBudget(*save.store);
    if (stored.kind == StoredBudget::Kind::Credits) return true;
    if (stored.kind == StoredBudget::Kind::RealNumber) {
        platform::Log("profile: Budget holds the real number ", stored.found,
                      "; read as its whole part, ", stored.credits);
        user.SetBudget(stored.credits);
        return true;
    }
    std::string why;
    const std::string copy = save.store->KeepCopy(why);
    if (copy.empty()) {
        save.problem = "casino: the save's Budget holds " + stored.found +
                       ", which is no budget, and the save cannot be copied aside before the "
                       "budget starts again (" +
                       why + "); nothing was changed";
        return false;
    }
    user.SetBudget(User::kFirstRunBudget);
    const std::string line = "casino: the save's Budget held " + stored.found +
                             ", which is no budget; the save as it was is kept as " + copy +
                             " and the budget starts again at " +
                             std::to_string(User::kFirstRunBudget);
    platform::Log(line);
    if (run.config.log != "stderr") run.err << line << '\n';
    save.notice = kBudgetNotice;
    return true;
}

bool OpenSave(const Run& run, Save& save) {
    const Config& config = run.config;
    if (!platform::EnsureDir(config.dataDir)) {
        save.problem = "casino: cannot create the data folder " + config.dataDir;
        return false;
    }
    const std::string savePath = SaveFilePath(config.dataDir);
    std::string problem;
    save.store = platform::SqlitePreferences::Open(savePath, &problem);
    if (!save.store) {
        // Said on stderr for the player, who may not read the log, and logged.
        save.problem = "casino: " + problem;
        if (config.log != "stderr") platform::Log(save.problem);
        return false;
    }
    if (!save.store->SetAsidePath().empty() && config.log != "stderr") {
        // The store logged it, but the player may not be reading the log.
        run.err << (save.store->SetAsideReason() == "damaged"
                        ? std::string("casino: the save was damaged")
                        : "casino: the save is not a casino save but " +
                              save.store->SetAsideReason())
                << "; it is kept as " << save.store->SetAsidePath()
                << " and a fresh profile starts\n";
    }
    save.services = std::make_unique<AppServices>(*save.store, platform::MakeHttpClient());
    User::Install(*save.store, &save.services->leaderboard);
    if (!RepairBudget(run, save)) return false;
    User::GetInstance().RecoverPendingWin();
    return true;
}

// What the game is asked to do: open a table, scripted presses, the services' settings.
PlayPlan PlanFor(const Run& run) {
    const Options& options = run.options;
    const Config& config = run.config;
    PlayPlan plan;
    plan.assetDir = config.assetDir;
    plan.openSlot = options.open == "slot";
    plan.spins = options.spins.value_or(0);
    plan.liveOverrides = run.liveOverrides;
    plan.taps = options.taps;
    plan.openStore = options.open == "store";
    plan.openLotto = options.open == "lotto";
    plan.picks = options.picks.value_or(std::vector<int>{});
    plan.plays = options.plays.value_or(0);
    plan.timeService = TimeServiceUrl(config);
    plan.adsAppId = config.adsAppId;
    plan.adsBannerId = config.adsBannerId;
    plan.adsRewardedId = config.adsRewardedId;
    plan.autoplay = {options.autoplay.value_or(0), options.stopWin.value_or(0),
                     options.stopLoss.value_or(0)};
    plan.playerDefaults = config.playerDefaults;
    plan.filesArrived = platform::FilesArrived;
    platform::Log("casino: time service ", plan.timeService);
    plan.openPoker = options.open == "poker";
    plan.language = options.language.value_or("");
    plan.deals.deals = options.deals.value_or(0);
    if (options.doubleCall) {
        plan.deals.call = *options.doubleCall == "red"     ? DoubleCall::Red
                          : *options.doubleCall == "black" ? DoubleCall::Black
                                                           : DoubleCall::Alternate;
        plan.deals.doubles = options.doubles.value_or(0);
    }
    return plan;
}

// Everything one run plays with. It lives on the heap, owned by the frame callbacks: a page
// keeps calling the frames after Play has returned.
struct Game {
    Game(const Options& options, const Config& config, Clock::time_point started, std::ostream& err,
         bool liveOverrides)
        : options(options),
          config(config),
          run{this->options, this->config, started, err, liveOverrides} {}
    ~Game() {
        if (loop) loop->SetBeforeClose(nullptr);
        session.reset();
        loop.reset();  // closes the driver
        if (save.store) User::Uninstall();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const Options options;
    const Config config;
    const Run run;
    Save save;
    std::unique_ptr<CasinoApp> app;
    // What the last frame showed, for --print-scene: taken while its renderer is still open,
    // when a window closes or, headless, once the frames are over.
    void DescribeScreen(const platform::Scene& scene) {
        platform::SceneRenderer* renderer = headless ? headless->sceneRenderer()
                                            : window ? window->sceneRenderer()
                                                     : nullptr;
        if (renderer) lastScreen = platform::DescribeScreen(scene, *renderer);
    }
    bool PrintScene() {
        if (loop->open()) DescribeScreen(loop->scene());
        const std::string& path = *options.printScene;
        if (!lastScreen || !WriteTextFile(path, platform::ToJson(*lastScreen))) {
            run.err << "casino: cannot write the screen description " << path << '\n';
            return false;
        }
        return true;
    }

    std::unique_ptr<platform::Driver> driver;
    platform::HeadlessDriver* headless = nullptr;
    platform::SdlDriver* window = nullptr;
    std::optional<platform::ScreenDescription> lastScreen;
    std::unique_ptr<TimedDriver> timed;
    std::unique_ptr<platform::GameLoop> loop;
    std::unique_ptr<Session> session;
};

std::unique_ptr<platform::Driver> MakeDriver(Game& game) {
    const Options& options = game.options;
    const Config& config = game.config;
    if (options.headless) {
        platform::HeadlessOptions offscreenOptions;
        offscreenOptions.size = {static_cast<float>(config.window.width),
                                 static_cast<float>(config.window.height)};
        offscreenOptions.realtime = options.realtime;
        // Only the saved picture needs drawing; the software renderer is most of a frame.
        offscreenOptions.drawEveryFrame = options.drawEveryFrame;
        auto offscreen = std::make_unique<platform::HeadlessDriver>(offscreenOptions);
        game.headless = offscreen.get();
        CasinoApp* app = game.app.get();
        offscreen->SetKeyHandler([app](const platform::KeyEvent& key) { app->OnKey(key); });
        return offscreen;
    }
    platform::WindowOptions window;
    window.title = kTitle;
    window.width = config.window.width;
    window.height = config.window.height;
    std::unique_ptr<platform::SdlDriver> sdl = platform::MakeWindowDriver(window);
    platform::SdlDriver* shown = sdl.get();
    game.window = shown;
    CasinoApp* app = game.app.get();
    sdl->SetKeyHandler([app, shown](const platform::KeyEvent& key) {
        if (key.key == "F11" && key.down && !key.repeat) {
            shown->ToggleFullscreen();
            platform::Log("window: full screen ", shown->fullscreen() ? "on" : "off");
            return;
        }
        app->OnKey(key);
    });
    return sdl;
}

int Play(const Run& request) {
    const Options& options = request.options;
    const Config& config = request.config;
    auto game = std::make_shared<Game>(options, config, request.started, request.err,
                                       request.liveOverrides);
    if (options.seed) platform::SeedSource::Fix(*options.seed);
    Constants::LEADERBOARDID = config.leaderboardId;

    game->app = std::make_unique<CasinoApp>(PlanFor(game->run));
    game->app->SetReader(platform::TellReader);
    game->driver = MakeDriver(*game);
    game->timed = std::make_unique<TimedDriver>(*game->driver);
    Game* playing = game.get();
    game->loop =
        std::make_unique<platform::GameLoop>(*game->timed, [playing](platform::Scene& scene) {
            Save& save = playing->save;
            if (!OpenSave(playing->run, save)) return;
            save.store->SetAfterWrite(platform::KeepDataFiles);
            playing->app->SetServices(*save.services);
            playing->app->Build(scene);
            if (!save.notice.empty()) playing->app->ShowNotice(kBudgetNoticeTitle, save.notice);
        });
    std::ostream& err = request.err;
    if (!game->loop->open()) {
        err << "casino: cannot open "
            << (options.headless
                    ? "the offscreen picture"
                    : "the window (" + LogHint(config.log) + "; without a display, use --headless)")
            << '\n';
        return kFailed;
    }
    if (!game->save.problem.empty()) {
        err << game->save.problem << '\n';
        return kFailed;
    }
    game->session = std::make_unique<Session>(game->run, *game->loop, *game->timed, *game->app,
                                              *game->save.store, game->headless);
    if (options.printScene) {
        game->loop->SetBeforeClose(
            [playing](const platform::Scene& scene) { playing->DescribeScreen(scene); });
    }
    return platform::RunFrames([game] { return game->session->Step(); },
                               [game] {
                                   Game* ending = game.get();
                                   return game->session->Finish(
                                       game->headless, [ending] { return ending->PrintScene(); });
                               });
}

}  // namespace

int RunCasino(const std::vector<std::string_view>& arguments, std::ostream& out,
              std::ostream& err) {
    const auto started = Clock::now();
    const OptionsResult parsed = ParseOptions(arguments);
    if (!parsed.ok()) {
        err << parsed.error << '\n';
        return kBadUsage;
    }
    const Options& options = parsed.options;
    // A text that cannot reach its reader (a full disk, a closed pipe) is a failure.
    const auto print = [&out, &err](const std::string& text) {
        out << text << std::flush;
        if (out) return 0;
        err << "casino: cannot write to the standard output\n";
        return kFailed;
    };
    if (options.help) return print(UsageText());
    if (options.version) return print(VersionText());
    const ConfigResult loaded = LoadConfig(options, platform::DefaultDataDir("casino"));
    if (!loaded.ok()) {
        err << loaded.error << '\n';
        return kBadUsage;
    }
    Config config = loaded.config;
    if (options.printProfile || options.printHistory) {
        const std::string path = SaveFilePath(config.dataDir);
        const std::string problem =
            options.printProfile ? PrintSave(path, out) : PrintHistory(path, out);
        if (!problem.empty()) {
            err << problem << '\n';
            return kFailed;
        }
        return 0;
    }
    if (options.verifyHistory) {
        // The rules it replays write debug lines: only to a log asked for.
        if (config.log.empty()) {
            platform::LogSink::Off();
        } else if (!ApplyLog(config.log, err)) {
            return kBadUsage;
        }
        return VerifyHistory(SaveFilePath(config.dataDir), out, err);
    }
    bool liveOverrides = true;
    if (config.assetDir.empty()) {
        const AssetFolder assets = FindAssetFolder(ProgramDir());
        if (assets.dir.empty()) {
            err << assets.error << '\n';
            return kFailed;
        }
        config.assetDir = assets.dir;
        liveOverrides = assets.built;
    } else if (const GivenAssetFolder given = CheckAssetFolder(config.assetDir);
               !given.error.empty()) {
        err << given.error << '\n';
        return given.badUsage ? kBadUsage : kFailed;
    }
    if (options.screenshot && !CheckOutputPath(*options.screenshot, "the screenshot", err))
        return kBadUsage;
    if (options.printScene && !CheckOutputPath(*options.printScene, "the screen description", err))
        return kBadUsage;
    if (config.log.empty()) {
        config.log = DefaultLog(options.headless);
        if (config.log.empty()) {
            const std::string folder = platform::DefaultStateDir("casino");
            const std::string tooLong = PathTooLong(folder + "/casino.log");
            err << "casino: cannot create the log folder " << ShownPath(folder)
                << (tooLong.empty() ? " (" : ": " + tooLong + " (")
                << "give --log FILE|stderr|off)\n";
            return kFailed;
        }
    }
    if (!ApplyLog(config.log, err)) return kBadUsage;
    for (const std::string& warning : config.warnings)
        platform::Log(warning);
    return Play({options, config, started, err, liveOverrides});
}

}  // namespace app
