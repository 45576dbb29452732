// The program's whole scene (menu, the three tables, shell and services over local services),
// built by CasinoApp over a fresh in-memory profile and stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/casino_app.h"
#include "platform/scene.h"
#include "slot/game_manager.h"
#include "support/profile_fixture.h"

class CasinoAppTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        GameManager::isSpinning = false;  // class-wide: a scene of an earlier test may have left it
    }
    // A plan that opens the slot table, as --open slot does.
    static app::PlayPlan OpenSlot(int spins = 0, std::vector<app::ScriptedTap> taps = {}) {
        app::PlayPlan plan;
        plan.openSlot = true;
        plan.spins = spins;
        plan.taps = std::move(taps);
        return plan;
    }
    void Build(app::PlayPlan plan) {
        game = std::make_unique<app::CasinoApp>(std::move(plan));
        game->Build(scene);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->BeforeFrame();
            scene.Step(1.0f / 60.0f);
            game->AfterFrame();
        }
    }
    // A player's tap on the shown object called `name` (each table has its own BET buttons,
    // only the open one's are shown), then one frame.
    void Tap(std::string_view name) {
        const platform::GameObject* object = FindShown(scene.canvas().gameObject(), name);
        ASSERT_NE(object, nullptr) << name << " is not shown";
        app::TapObject(scene, *object);
        Frames(1);
    }
    static const platform::GameObject* FindShown(const platform::GameObject& root,
                                                 std::string_view name) {
        if (!root.activeSelf()) return nullptr;
        if (root.name() == name) return &root;
        for (int i = 0; i < root.childCount(); ++i) {
            if (const platform::GameObject* found = FindShown(*root.GetChild(i), name))
                return found;
        }
        return nullptr;
    }

    platform::Scene scene;
    std::unique_ptr<app::CasinoApp> game;
};
