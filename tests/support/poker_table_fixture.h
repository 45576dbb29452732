// A poker table built into a plain scene over a fresh in-memory profile, stepped at 60 frames
// per second, with presses injected where the player would touch and hands and cards rigged.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "poker/poker_table.h"
#include "support/profile_fixture.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"

class PokerTableTest : public ProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProfileTest::SetUp();
        BeforeBuild();
        Build();
    }
    void TearDown() override {
        scene.reset();
        ProfileTest::TearDown();
    }
    // Profile changes that must be in place before the table exists.
    virtual void BeforeBuild() {}

    // A fresh scene over the installed profile, as a restart would make it.
    void Build() {
        scene.reset();
        scene = std::make_unique<platform::Scene>();
        screen = &BuildPokerTable(*scene, scene->canvas().gameObject());
        manager = scene->Find(kPokerGameManagerName)->GetComponent<PokerGameManager>();
        Frames(1);
    }

    User& user() { return User::GetInstance(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    platform::GameObject& Object(std::string_view name) {
        platform::GameObject* object = scene->Find(name);
        if (object == nullptr) ADD_FAILURE() << "no object named " << name;
        return *object;
    }
    // A tap (press and release) on the named object, delivered in the next frame.
    void Press(std::string_view name) {
        const platform::Vec2 at = platform::ScreenRectOf(Object(name)).center;
        scene->InjectPointer({platform::PointerEvent::Type::Down, at, 0});
        scene->InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }

    // The pay strip's rows that are lit.
    std::vector<std::int32_t> LitPayRows() const {
        std::vector<std::int32_t> lit;
        for (const auto& [pattern, box] : manager->payBoxes) {
            if (box->sprite == manager->payBoxLitSprite) lit.push_back(pattern);
        }
        return lit;
    }
    // The next deal draws a hand of this kind (the weights of all others set to 0).
    void RigHand(std::int32_t pattern) {
        for (auto& [generate, weight] : manager->handGenerator->handGeneratorFuncs)
            weight = generate().second == pattern ? 1.0 : 0.0;
    }
    // Deals a hand of `pattern` and waits out its pause; a win leaves red/black open.
    void DealAndWait(std::int32_t pattern) {
        RigHand(pattern);
        Press(kDealButtonName);
        const float wait = HandGenerator::GetMoneyWon(pattern) > 0 ? 2.6f : 0.9f;
        for (int frame = 0; frame < static_cast<int>(wait * 60.0f + 0.5f); ++frame) {
            // A big win is closed as soon as it shows, as a player's tap would.
            if (manager->bigWin && manager->bigWin->Showing()) manager->bigWin->Skip();
            Frames(1);
        }
    }
    RedBlackManager* RedBlack() { return manager->redBlack(); }
    // Opens red/black on a stake, as a winning hand would.
    RedBlackManager& OpenRedBlack(std::int32_t bet, std::int32_t stake) {
        while (user().CurrentBet() < bet)
            user().IncreaseBet();
        DealAndWait(HandGenerator::kThreeOfaKind);
        RedBlackManager* game = RedBlack();
        EXPECT_NE(game, nullptr);
        game->Bet = stake;
        user().SetPokerPendingWin(stake);
        return *game;
    }
    // The next card the engine's generator deals will be of this suit.
    void RigNextSuit(std::int32_t typeID) {
        for (std::uint64_t seed = 1;; ++seed) {
            platform::Random probe(seed);
            if (CardGame::GenerateCard(probe).typeID == typeID) {
                scene->random().Seed(seed);
                return;
            }
        }
    }
    // A call on the open overlay that comes out right or wrong.
    void Call(bool red, bool right) {
        // clubs 0 and spades 2 are black, diamonds 1 and hearts 3 red
        RigNextSuit(red == right ? 1 : 0);
        Press(red ? "RedButton" : "BlackButton");
    }

    int Plays(std::string_view clip) const { return scene->audio().recorder().CountPlays(clip); }
    std::int32_t Displayed(std::string_view label) {
        return ShownNumber(*Object(label).GetComponent<platform::Text>());
    }
    int ObjectCount() const {
        int count = 0;
        std::function<void(const platform::GameObject&)> walk = [&](const platform::GameObject& o) {
            ++count;
            for (int i = 0; i < o.childCount(); ++i)
                walk(*o.GetChild(i));
        };
        for (int r = 0; r < scene->rootCount(); ++r)
            walk(*scene->GetRoot(r));
        return count;
    }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
    PokerGameManager* manager = nullptr;
};
