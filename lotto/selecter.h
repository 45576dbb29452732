// The component of every lotto ball. On the picking grid it takes the player's press and
// applies the picking rule; on the playground it flies a drawn ball in two phases of
// `animationTime` each: a turn on the spot while it grows to eight times its size, then the
// trip to its resting place along a cubic Bezier curve while it shrinks back and flips.
#pragma once

#include <array>
#include <string>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"

class BallsEngine;

class Selecter : public platform::Component {
public:
    static constexpr int CENTERED_ANIMATION = 0;
    static constexpr int TRANSLATED_ANIMATION = 1;
    // Pulse speed of a pressed ball; its negative shrinks a ball back.
    static constexpr float _speedConst = 0.78f;
    // The inner control points of both phases' curves.
    static constexpr platform::Vec3 kControlPoint1{250, 200, 0};
    static constexpr platform::Vec3 kControlPoint2{250, -200, 0};
    static constexpr float kGrownScale = 8;

    // Before its first frame: finds the lotto controller's object (tagged "Player").
    void Awake() override;
    // One flight step while a phase runs; a grid ball never moves on its own.
    void Update() override;

    // Starts the flight: phase 0 turns on the spot at `initialPosition`, phase 1 travels to
    // `finalTranslatePosition`; each phase lasts `animationTime` seconds.
    void AnimationSetup(platform::Vec3 initialPosition, platform::Vec3 finalTranslatePosition,
                        float animationTime);
    void StartAnimation(platform::Vec3 targetLocalPosition, platform::Vec3 initialPosition,
                        float animationTime, int type);
    // Ends the flight at once where it would have ended: at its resting place, at its size,
    // its hit marked if the middle of the flight was still to come (SKIP).
    void Land();
    static platform::Vec3 CalculateCubicBezierPoint(float t, platform::Vec3 p0, platform::Vec3 p1,
                                                    platform::Vec3 p2, platform::Vec3 p3);

    // The press on a grid ball: picks it, lets it go again, or replaces the oldest pick.
    void SelectBall();
    // The same rule without the click sound (a replayed pick).
    void TogglePick();
    // The number the ball's label shows ("" when the ball has no label).
    std::string LabelText() const;

    platform::Ref<platform::GameObject> ballsEngine;
    platform::Vec3 targetLocalPosition;
    platform::Vec3 initialPosition;
    platform::Vec3 finalTranslatePosition;
    bool isMoving = false;
    float elapsedTime = 0;
    float animationTime = 0;
    int currentAnimationType = CENTERED_ANIMATION;
    std::array<float, 2> rotateDegreeByTranslateMode{0.1f, 359.9f};

private:
    BallsEngine* Engine() const;
    // Position, turn and scale for the running phase at `elapsedTime`.
    void Pose();
    // The flight is over: a drawn pick pulses from now on.
    void Rest();
    // Tells the lotto controller this ball reached the middle of its flight.
    void MarkHit();
};
