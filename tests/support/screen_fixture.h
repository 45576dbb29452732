// The whole game (menu, tables, shell, services) as the program builds it, run by the headless
// driver at a chosen window size over a fresh in-memory profile, and what its screen shows:
//
//     Open({844, 390}, OpenPoker());
//     game().menu()->ShowInfo();
//     Frames(2);
//     const platform::ScreenDescription screen = Describe();
//     EXPECT_GE(screen.FindText("Line1")->fontPx, 11);
//
// Frames are not drawn (the description measures texts with the renderer's own fonts without
// drawing), so a run is cheap; Open again for another size.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/casino_app.h"
#include "app/scripted_player.h"
#include "i18n/texts.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/screen_description.h"
#include "slot/game_manager.h"
#include "support/profile_fixture.h"

class ScreenTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ResetTableStatics();
    }
    void TearDown() override {
        Close();
        i18n::SetLanguage("en");
        ProfileTest::TearDown();
    }

public:  // also for the steps a test keeps in a table of screens
    // What --open slot (poker, lotto, store) asks for.
    static app::PlayPlan OpenSlot() { return Opening(&app::PlayPlan::openSlot); }
    static app::PlayPlan OpenPoker() { return Opening(&app::PlayPlan::openPoker); }
    static app::PlayPlan OpenLotto() { return Opening(&app::PlayPlan::openLotto); }
    static app::PlayPlan OpenStore() { return Opening(&app::PlayPlan::openStore); }

    // The language the games opened from now on speak, as --lang gives it (a plan that names
    // one keeps its own); English until a test says otherwise, whatever the machine's locale.
    void Speak(std::string code) { language_ = std::move(code); }

    // A fresh game in a window of `size` pixels, as `plan` opens it (the menu by default),
    // after `frames` frames, on a screen whose edges hide `safeArea`. The profile is the test's:
    // it carries over from an earlier Open.
    void Open(platform::Vec2 size, app::PlayPlan plan = {}, int frames = 2,
              platform::Insets safeArea = {}) {
        Close();
        if (plan.language.empty()) plan.language = language_;
        platform::HeadlessOptions options;
        options.size = size;
        options.safeArea = safeArea;
        options.drawEveryFrame = false;
        driver_ = std::make_unique<platform::HeadlessDriver>(options);
        game_ = std::make_unique<app::CasinoApp>(std::move(plan));
        app::CasinoApp* game = game_.get();
        loop_ = std::make_unique<platform::GameLoop>(
            *driver_, [game](platform::Scene& scene) { game->Build(scene); });
        ASSERT_TRUE(loop_->open());
        Frames(frames);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game_->BeforeFrame();
            ASSERT_TRUE(loop_->RunFrame());
            game_->AfterFrame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A tap where the player would touch the shown object of that name, in the next frame.
    void Tap(std::string_view name) {
        platform::GameObject* object = Shown(name);
        if (object == nullptr) {
            ADD_FAILURE() << "nothing shown is called " << name;
            return;
        }
        app::TapObject(scene(), *object);
    }
    // The first object of that name that is active up its whole chain.
    platform::GameObject* Shown(std::string_view name) {
        return ShownUnder(scene().canvas().gameObject(), name);
    }

    // What the screen shows now.
    platform::ScreenDescription Describe() {
        return platform::DescribeScreen(scene(), *driver_->sceneRenderer());
    }

    app::CasinoApp& game() { return *game_; }
    platform::Scene& scene() { return loop_->scene(); }
    platform::HeadlessDriver& driver() { return *driver_; }

private:
    static app::PlayPlan Opening(bool app::PlayPlan::*what) {
        app::PlayPlan plan;
        plan.*what = true;
        return plan;
    }
    static platform::GameObject* ShownUnder(platform::GameObject& object, std::string_view name) {
        if (!object.activeSelf()) return nullptr;
        if (object.name() == name) return &object;
        for (int i = 0; i < object.childCount(); ++i) {
            if (platform::GameObject* found = ShownUnder(*object.GetChild(i), name)) return found;
        }
        return nullptr;
    }
    static void ResetTableStatics() {
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
    }
    void Close() {
        loop_.reset();
        driver_.reset();
        game_.reset();
        ResetTableStatics();
    }

    std::string language_ = "en";
    std::unique_ptr<platform::HeadlessDriver> driver_;
    std::unique_ptr<app::CasinoApp> game_;
    std::unique_ptr<platform::GameLoop> loop_;
};
