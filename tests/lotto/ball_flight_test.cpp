// The flight of a drawn ball, measured on one ball: its path, size and timing depend on the
// time that passed, not on how many frames showed it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lotto/lotto_table.h"
#include "lotto/selecter.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/profile_fixture.h"
#include "table/shrink.h"

namespace {

using platform::Vec3;

constexpr Vec3 kStart{280, 0, 0};
constexpr Vec3 kRest{-820, 420, 0};

// The parameter is the frame rate in frames per second, so each TEST_P runs once per rate.
class BallFlightTest : public ProfileTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        BuildLottoTable(scene, scene.canvas().gameObject());
        ball = &scene.Instantiate(kLottoBallPrefab, &scene.canvas().gameObject());
        flight = ball->GetComponent<Selecter>();
        // Shrink is off during the flight, so the scales checked on the way are the flight's own;
        // the flight switches it on when the ball comes to rest.
        ball->GetComponent<Shrink>()->SetEnabled(false);
    }
    // Steps frames of 1/fps until `seconds` have passed.
    void Run(double seconds) {
        const float step = 1.0f / GetParam();
        // Rounds to whole frames: at 30 fps 0.02 s is 0.6 frames and runs one, where truncating
        // would run none.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * GetParam())); ++i)
            scene.Step(step);
    }

    platform::Scene scene;
    platform::GameObject* ball = nullptr;
    Selecter* flight = nullptr;
};

TEST_P(BallFlightTest, TurnsGrowsTravelsAndRestsInFourSeconds) {
    scene.Step(1.0f / GetParam());  // the ball's first frame: it starts
    flight->AnimationSetup(kStart, kRest, 2);
    EXPECT_EQ(ball->localPosition, kStart);
    Run(1);
    // Midway through the first phase the ball is 22.5 left of kStart, half turned and at scale 4.
    // Just after two seconds it is back at kStart.x with scale 8, and the second phase has begun.
    EXPECT_NEAR(ball->localPosition.x, 257.5f, 0.3f);
    EXPECT_NEAR(ball->localPosition.y, 0.0f, 0.3f);
    EXPECT_NEAR(ball->localScale.x, 4.0f, 0.02f);
    EXPECT_NEAR(ball->localEulerAngles.z, 179.95f, 0.5f);
    Run(0.99);
    EXPECT_EQ(flight->currentAnimationType, Selecter::CENTERED_ANIMATION);
    Run(0.02);
    EXPECT_EQ(flight->currentAnimationType, Selecter::TRANSLATED_ANIMATION);
    EXPECT_NEAR(ball->localScale.x, 8.0f, 0.05f);
    EXPECT_NEAR(ball->localPosition.x, kStart.x, 1.0f);
    Run(1.97);
    EXPECT_TRUE(flight->isMoving);
    Run(0.03);
    EXPECT_FALSE(flight->isMoving);
    EXPECT_EQ(ball->localPosition, kRest);
    EXPECT_EQ(ball->localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(ball->GetComponent<Shrink>()->enabled()) << "handed to its pulse";
    Run(1);
    EXPECT_EQ(ball->localPosition, kRest) << "and stays";
}

TEST_P(BallFlightTest, AFrameLongerThanAPhaseEndsItAtOnce) {
    scene.Step(1.0f / GetParam());
    flight->AnimationSetup(kStart, kRest, 2);
    // Five seconds outlast both phases, yet one frame ends only the first. The surplus still
    // counts: the next frame, short as it is, ends the second.
    scene.Step(5);
    EXPECT_EQ(flight->currentAnimationType, Selecter::TRANSLATED_ANIMATION);
    EXPECT_TRUE(flight->isMoving);
    scene.Step(1.0f / GetParam());
    EXPECT_FALSE(flight->isMoving);
    EXPECT_EQ(ball->localPosition, kRest);
}

TEST_P(BallFlightTest, AGridBallNeverMovesOnItsOwn) {
    // No AnimationSetup is called here, and five seconds are longer than a whole flight.
    ball->localPosition = {-480, -420, 0};
    Run(5);
    EXPECT_EQ(ball->localPosition, (Vec3{-480, -420, 0}));
    EXPECT_FALSE(flight->isMoving);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BallFlightTest, ::testing::Values(30.0f, 144.0f),
                         [](const auto& info) {
                             // The cast drops the decimals, since a test name may not contain a
                             // point: 30.0f becomes "30fps".
                             return std::to_string(static_cast<int>(info.param)) + "fps";
                         });

TEST(BallFlight, TheCurvePassesItsEndsAndPullsTowardsItsControls) {
    const Vec3 a{1, 2, 3}, b{4, 5, 6}, c{7, 8, 9}, d{10, 20, 30};
    EXPECT_EQ(Selecter::CalculateCubicBezierPoint(0, a, b, c, d), a);
    EXPECT_EQ(Selecter::CalculateCubicBezierPoint(1, a, b, c, d), d);
    const Vec3 mid = Selecter::CalculateCubicBezierPoint(0.5f, a, b, c, d);
    // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths, so x is 44 / 8 = 5.5.
    EXPECT_FLOAT_EQ(mid.x, (1 + 3 * 4 + 3 * 7 + 10) / 8.0f);
    EXPECT_FLOAT_EQ(mid.z, (3 + 3 * 6 + 3 * 9 + 30) / 8.0f);
}

}  // namespace
