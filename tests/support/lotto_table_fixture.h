// A lotto table built into a plain scene over a fresh in-memory profile and shown, stepped at
// 60 frames per second (or any step a test asks for), with taps injected where a player would
// touch. The next draw can be read ahead from a copy of the table's model, so a test picks
// numbers that win at a chosen draw or lose.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lotto/balls_engine.h"
#include "lotto/lotto_game.h"
#include "lotto/lotto_table.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "support/profile_fixture.h"

class LottoTableTest : public ProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProfileTest::SetUp();
        BeforeBuild();
        scene = std::make_unique<platform::Scene>();
        screen = &BuildLottoTable(*scene, scene->canvas().gameObject());
        engine = scene->Find(BallsEngine::kName)->GetComponent<BallsEngine>();
        screen->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        scene.reset();
        ProfileTest::TearDown();
    }
    // Profile changes that must be in place before the table exists.
    virtual void BeforeBuild() {}

    User& user() { return User::GetInstance(); }

    void Frames(int count, float step = kFrame) {
        for (int i = 0; i < count; ++i)
            scene->Step(step);
    }
    void Seconds(float seconds, float step = kFrame) {
        Frames(static_cast<int>(seconds / step + 0.5f), step);
    }

    void Tap(const platform::GameObject& object) {
        const platform::Vec2 at = platform::ScreenRectOf(object).center;
        scene->InjectPointer({platform::PointerEvent::Type::Down, at, 0});
        scene->InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    void Press(std::string_view name) {
        platform::GameObject* object = scene->Find(name);
        ASSERT_NE(object, nullptr) << name;
        Tap(*object);
    }
    // A tap on the grid ball with this number.
    void TapBall(std::int32_t number) {
        platform::GameObject* ball = engine->GridBall(number);
        ASSERT_NE(ball, nullptr) << "no grid ball " << number;
        Tap(*ball->GetChild(0));
    }
    void Pick(const std::vector<std::int32_t>& numbers) {
        for (const std::int32_t n : numbers)
            TapBall(n);
    }

    // The 35 numbers the table's model will draw at the next play.
    std::vector<std::int32_t> NextDraw() const {
        LottoGame copy = *engine->lottoGame;
        copy.GenerateRandomBalls();
        return copy.RandomBalls;
    }
    // Six picks whose last is drawn at draw d (6 to 35), or, with d = 0, six that lose.
    std::vector<std::int32_t> PicksWinningAt(int d) const {
        const std::vector<std::int32_t> drawn = NextDraw();
        std::vector<std::int32_t> picks(drawn.begin(), drawn.begin() + 5);
        if (d > 0) {
            picks.push_back(drawn[static_cast<std::size_t>(d - 1)]);
            return picks;
        }
        for (std::int32_t n = 1; n <= BallsEngine::kBalls; ++n) {
            if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) {
                picks.push_back(n);
                break;
            }
        }
        return picks;
    }
    // Picks for a win at draw d (or a loss) and presses PLAY.
    void PlayWinningAt(int d) {
        Pick(PicksWinningAt(d));
        Press(kPlayButtonName);
        ASSERT_TRUE(engine->Drawing());
    }
    // Steps until the draw is paid (about 70 s).
    void RunUntilPaid(float step = kFrame) {
        for (int i = 0; i < 20000 && engine->Drawing(); ++i)
            Frames(1, step);
        ASSERT_FALSE(engine->Drawing());
    }

    std::vector<std::string> SlotTexts() const {
        std::vector<std::string> texts;
        for (const auto& text : engine->pickSlotTexts)
            texts.push_back(text ? text->text : "?");
        return texts;
    }
    std::vector<std::int32_t> Picks() const { return engine->lottoGame->PickedBalls; }
    int Plays(std::string_view clip) const { return scene->audio().recorder().CountPlays(clip); }
    bool Shown(std::string_view name) const {
        const platform::GameObject* object = scene->Find(name);
        return object != nullptr && object->activeInHierarchy();
    }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
    BallsEngine* engine = nullptr;
};
