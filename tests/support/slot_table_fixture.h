// A slot table built into a plain scene over a fresh in-memory profile, stepped at 60 frames
// per second, with presses injected where the player would touch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "doubleup/card_game.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "slot/column.h"
#include "slot/game_manager.h"
#include "slot/slot_table.h"
#include "support/profile_fixture.h"
#include "table/ammount_frame_update.h"
#include "table/outcome_display.h"

class SlotTableTest : public ProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProfileTest::SetUp();
        ResetTableStatics();
        BeforeBuild();
        scene = std::make_unique<platform::Scene>();
        screen = &BuildSlotTable(*scene, scene->canvas().gameObject());
        manager = scene->Find("GameManager")->GetComponent<GameManager>();
        cardGame = manager->cardGame.get();
        Frames(1);
    }
    void TearDown() override {
        scene.reset();
        ResetTableStatics();
        ProfileTest::TearDown();
    }
    // Profile changes that must be in place before the table exists.
    virtual void BeforeBuild() {}

    static void ResetTableStatics() {
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
    }

    User& user() { return User::GetInstance(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Step(kFrame);
    }

    platform::GameObject& Object(std::string_view name) {
        platform::GameObject* object = scene->Find(name);
        if (object == nullptr) ADD_FAILURE() << "no object named " << name;
        return *object;
    }

    void Inject(std::string_view name, platform::PointerEvent::Type type) {
        platform::PointerEvent event;
        event.type = type;
        event.position = platform::ScreenRectOf(Object(name)).center;
        scene->InjectPointer(event);
    }
    void Down(std::string_view name) { Inject(name, platform::PointerEvent::Type::Down); }
    void Up(std::string_view name) { Inject(name, platform::PointerEvent::Type::Up); }
    // A tap: press and release delivered in one frame.
    void Press(std::string_view name) {
        Down(name);
        Up(name);
        Frames(1);
    }

    bool Idle() const { return !GameManager::isSpinning && manager->waitLinesToShow == 0; }
    // Steps until the table stands still with every highlight fired.
    void RunUntilIdle(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !Idle(); ++i)
            Frames(1);
        ASSERT_TRUE(Idle());
    }
    // Spins until one has at least `minLines` winning lines, stopping each early when asked;
    // returns on the frame that spin ended (landing or early stop).
    void SpinUntilWin(std::size_t minLines, bool earlyStop, int maxSpins = 200) {
        for (int spin = 0; spin < maxSpins; ++spin) {
            RunUntilIdle();
            manager->ClosePopUp();
            Press(kSpinButtonName);
            ASSERT_TRUE(GameManager::isSpinning);
            if (earlyStop) {
                Press(kSpinButtonName);
            } else {
                for (int i = 0; i < 600 && GameManager::isSpinning; ++i)
                    Frames(1);
            }
            ASSERT_FALSE(GameManager::isSpinning);
            if (manager->lastSlotResult.WinLines.size() >= minLines) return;
        }
        FAIL() << "no spin with " << minLines << " winning lines";
    }

    // The next card the engine's generator deals will have this value.
    void RigNextCard(std::int32_t valueID) {
        for (std::uint64_t seed = 1;; ++seed) {
            platform::Random probe(seed);
            if (CardGame::GenerateCard(probe).valueID == valueID) {
                scene->random().Seed(seed);
                return;
            }
        }
    }
    // Offers `stake` as the last win and presses the gamble button.
    void OpenGamble(std::int32_t stake) {
        manager->lastWonCredits = stake;
        manager->SetGambleButton(true);
        Press("GambleButton");
    }
    // A pick that wins (an ace over a two) or loses (the dealer's value again: a tie).
    void Pick(int slot, bool win) {
        if (win) {
            cardGame->leftCard.valueID = 0;
            RigNextCard(12);
        } else {
            RigNextCard(cardGame->leftCard.valueID);
        }
        Press("Card" + std::to_string(slot));
    }

    bool OutcomeTold() const {
        return cardGame->outcome->showing() != OutcomeDisplay::Showing::Nothing;
    }
    // Steps until the picked card shows its face and the outcome is told; returns the frames.
    int RevealPick(int maxFrames = 60) {
        int frames = 0;
        for (; frames < maxFrames && !OutcomeTold(); ++frames)
            Frames(1);
        EXPECT_TRUE(OutcomeTold());
        return frames;
    }

    int Plays(std::string_view clip) const { return scene->audio().recorder().CountPlays(clip); }
    std::int32_t Displayed(std::string_view label) {
        return ShownNumber(*Object(label).GetComponent<platform::Text>());
    }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
    GameManager* manager = nullptr;
    CardGame* cardGame = nullptr;
};
