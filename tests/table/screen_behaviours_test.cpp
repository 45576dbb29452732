// The roll-up, pulse and card-turn components every game screen uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/seed_source.h"
#include "platform/ui.h"
#include "table/ammount_frame_update.h"
#include "table/flip.h"
#include "table/shrink.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// From here to kMax is 4,294,967,295, more than 32 signed bits hold, so a roll between the two
// fails if its span is taken in that type.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The seed is fixed before the scene exists, so whatever the scene draws is the same in each run.
class BehaviourTest : public ::testing::Test {
protected:
    BehaviourTest() {
        platform::SeedSource::Fix(5);
        platform::LogSink::Off();
        scene = std::make_unique<platform::Scene>();
    }
    // The fixed seed is shared by the process and would otherwise carry over into the next test.
    ~BehaviourTest() override { platform::SeedSource::Unfix(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Step(kFrame);
    }

    std::unique_ptr<platform::Scene> scene;
};

struct RollCase {
    const char* name;
    std::int32_t from, to, frames;
    std::vector<std::int32_t> shown;  // every frame's label; empty: only check the bounds
};

// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// its raw bytes. It has to stay in the same namespace as the type.
void PrintTo(const RollCase& c, std::ostream* os) {
    *os << c.name;
}

class RollUpTest : public BehaviourTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollUpTest, ShowsEachStepAndEndsOnTheExactValue) {
    const RollCase& c = GetParam();
    platform::GameObject& object = scene->CreateObject("Counter", &scene->canvas().gameObject());
    auto& label = object.AddComponent<platform::Text>();
    auto& counter = object.AddComponent<AmmountFrameUpdate>();
    counter.animationTotalFrames = c.frames;
    Frames(1);
    EXPECT_EQ(label.text, "0");  // nothing rolls before a caller starts a roll-up

    counter.StartNewAnimation(c.from, c.to);
    std::vector<std::int32_t> shown;
    // A roll of zero frames still needs one frame to put its value on the label.
    for (int i = 0; i < std::max(c.frames, 1); ++i) {
        Frames(1);
        shown.push_back(ShownNumber(label));
    }
    if (!c.shown.empty()) {
        EXPECT_EQ(shown, c.shown);
    }
    // Ordering the two ends lets the same bounds serve rolls in both directions.
    const std::int64_t low = std::min(c.from, c.to), high = std::max(c.from, c.to);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], low);
        EXPECT_LE(shown[i], high);
        // The first value has none before it, and i - 1 would wrap around.
        if (i == 0) continue;
        if (c.to >= c.from) {
            EXPECT_GE(shown[i], shown[i - 1]);
        } else {
            EXPECT_LE(shown[i], shown[i - 1]);
        }
    }
    EXPECT_EQ(shown.back(), c.to);
    // Frames after the end must not carry the count past its target.
    Frames(3);
    EXPECT_EQ(label.text, i18n::Count(c.to));  // rests on the new value
}

// The names become part of the test names, so they keep to letters and digits and differ from each
// other.
INSTANTIATE_TEST_SUITE_P(
    Cases, RollUpTest,
    ::testing::Values(
        RollCase{"CountsUp", 0, 1000, 10, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        RollCase{"CountsDown", 1000, 0, 4, {750, 500, 250, 0}},
        RollCase{"NoFramesShowsTheNewValueAtOnce", 5, 42, 0, {42}},
        // Above 2^24 single floats skip integers; the last frame still shows the exact value.
        RollCase{"AboveFloatPrecision", 16777217, 16777300, 7, {}},
        RollCase{"AcrossTheWholeRange", kMin, kMax, 9, {}},
        RollCase{"DownFromTheTop", kMax, kMax - 3, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PulseCase {
    const char* name;
    bool repeatOFF;
    // The sign gives the direction: positive grows, negative shrinks.
    float speed;
    bool bounces;    // keeps moving between the bounds
    float restingX;  // with repeatOFF: where it stops
};

void PrintTo(const PulseCase& c, std::ostream* os) {
    *os << c.name;
}

class PulseTest : public BehaviourTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseTest, StaysWithinItsBounds) {
    const PulseCase& c = GetParam();
    platform::GameObject& object = scene->CreateObject("Pulse");
    // Halfway between the bounds, so a pulse has the same 0.25 to go whichever way it starts. Both
    // bounds have the same z, which therefore must not move.
    object.localScale = {0.75f, 0.75f, 0.3f};
    auto& pulse = object.AddComponent<Shrink>();
    pulse.minScale = {0.5f, 0.5f, 0.3f};
    pulse.maxScale = {1.0f, 1.0f, 0.3f};
    pulse.speed = c.speed;
    pulse.repeatOFF = c.repeatOFF;

    int turns = 0;
    float lastSpeed = pulse.speed;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        EXPECT_GE(object.localScale.x, 0.5f);
        EXPECT_LE(object.localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(object.localScale.y, object.localScale.x);
        EXPECT_FLOAT_EQ(object.localScale.z, 0.3f);
        // Counts changes of speed: a reversal at a bound when the pulse bounces, or the drop to 0
        // when it stops.
        if (pulse.speed != lastSpeed) ++turns;
        lastSpeed = pulse.speed;
    }
    if (c.bounces) {
        EXPECT_GE(turns, 3);
        // Turning round flips the sign only; a changed size would make the pulse drift faster or
        // slower.
        EXPECT_FLOAT_EQ(std::fabs(pulse.speed), std::fabs(c.speed));
    } else {
        // The single change is the stop itself, so the pulse never turned back.
        EXPECT_EQ(turns, 1);
        EXPECT_EQ(pulse.speed, 0.0f);
        EXPECT_FLOAT_EQ(object.localScale.x, c.restingX);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PulseTest,
                         ::testing::Values(PulseCase{"BouncesForEver", false, 1.5f, true, 0},
                                           PulseCase{"GrowsAndStays", true, 1.5f, false, 1.0f},
                                           PulseCase{"ShrinksAndStays", true, -1.5f, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A card with its back showing and a Flip on it. The caption is made before the face and has no
// picture, so the flip has to find the child with the image and can't take the first one.
class FlipTest : public BehaviourTest {
protected:
    FlipTest() {
        card = &scene->CreateObject("Card");
        scene->CreateObject("Caption", card);
        face = &scene->CreateObject("Face", card).AddComponent<platform::Image>();
        face->sprite = scene->resources().LoadSprite("Images/Cards/back");
        flip = &card->AddComponent<Flip>();
    }
    float Angle() const { return card->localEulerAngles.y; }

    platform::GameObject* card = nullptr;
    platform::Image* face = nullptr;
    Flip* flip = nullptr;
};

TEST_F(FlipTest, TurnsEdgeOnAtHalfTimeAndShowsTheNewPictureFromThen) {
    flip->FlipVertical("Images/Cards/ace_of_spades");
    float last = 0;
    int frame = 0;
    // A full turn is 180 degrees in 0.75 s, or 4 degrees a frame, so these frames end at 88, just
    // short of edge-on.
    for (; frame < 22; ++frame) {  // 0.367 s: still the first half
        Frames(1);
        EXPECT_GT(Angle(), last);
        last = Angle();
        EXPECT_EQ(face->sprite.path(), "Images/Cards/back");
    }
    Frames(2);  // past 0.375 s
    EXPECT_EQ(face->sprite.path(), "Images/Cards/ace_of_spades");
    // After 24 frames the turn is at 96 degrees, shown as 180 - 96 = 84: past the edge the angle
    // runs back, so the new picture isn't mirrored.
    EXPECT_LT(Angle(), 90.0f);
    EXPECT_GT(Angle(), 80.0f);
    Frames(22);  // 0.767 s: done
    EXPECT_FALSE(flip->spinning);
    // Compared exactly, so the last frame has to set the card flat and not leave a remainder.
    EXPECT_EQ(card->localEulerAngles, (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(face->sprite.path(), "Images/Cards/ace_of_spades");
}

TEST_F(FlipTest, ARestartWhileTurningBeginsAgainFromFlat) {
    flip->FlipVertical("Images/Cards/ace_of_spades");
    Frames(30);  // 0.5 s: past half, turning back
    flip->FlipVertical("Images/Cards/2_of_hearts");
    Frames(1);
    EXPECT_TRUE(flip->spinning);
    // One frame from flat is 4 degrees; a turn carried on from the old one would be far from that.
    EXPECT_NEAR(Angle(), kFrame / 0.75f * 180.0f, 0.01f);
    // 47 frames since the restart, about 0.78 s, so the second turn has had its full time.
    Frames(46);
    EXPECT_FALSE(flip->spinning);
    EXPECT_EQ(face->sprite.path(), "Images/Cards/2_of_hearts");
    EXPECT_EQ(Angle(), 0.0f);
}

}  // namespace
