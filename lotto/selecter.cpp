/*
 * Changes the controller's PickedBalls when a grid ball is pressed, and flies a drawn ball through
 * two timed phases. A flight starts in AnimationSetup, Update moves it on and swaps phase 0 for
 * phase 1 through StartAnimation, and Rest ends it; Land jumps to the end. Pose works out the
 * transform from the elapsed time rather than from the last frame, so no error builds up. Picking
 * and hit marking both take the ball's number from its label.
 */
#include "lotto/selecter.h"

#include <algorithm>
#include <charconv>

#include "lotto/balls_engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "table/shrink.h"

namespace {

platform::Vec3 Lerp(platform::Vec3 a, platform::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void Selecter::Awake() {
    ballsEngine = scene().FindWithTag(BallsEngine::kTag);
}

BallsEngine* Selecter::Engine() const {
    return ballsEngine ? ballsEngine->GetComponent<BallsEngine>() : nullptr;
}

// Finds the label by position, first child of the first child, as BuildBall nests them. A child
// created ahead of either would hide the number.
std::string Selecter::LabelText() const {
    const platform::GameObject* face = gameObject().GetChild(0);
    const platform::GameObject* label = face != nullptr ? face->GetChild(0) : nullptr;
    const auto* text = label != nullptr ? label->GetComponent<platform::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

platform::Vec3 Selecter::CalculateCubicBezierPoint(float t, platform::Vec3 p0, platform::Vec3 p1,
                                                   platform::Vec3 p2, platform::Vec3 p3) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
            a * p0.z + b * p1.z + c * p2.z + d * p3.z};
}

void Selecter::AnimationSetup(platform::Vec3 initial, platform::Vec3 finalPosition,
                              float duration) {
    initialPosition = initial;
    finalTranslatePosition = finalPosition;
    animationTime = duration;
    // Start and target are equal here, so phase 0 follows a closed curve pulled out by the control
    // points: from (0, 0) it reaches (187.5, 0) at half time and then returns.
    StartAnimation(initial, initial, duration, CENTERED_ANIMATION);
}

void Selecter::StartAnimation(platform::Vec3 target, platform::Vec3 initial, float duration,
                              int type) {
    elapsedTime = 0;
    isMoving = true;
    gameObject().localEulerAngles = {};
    targetLocalPosition = target;
    initialPosition = initial;
    currentAnimationType = type;
    animationTime = duration;
    gameObject().localPosition = initial;
}

void Selecter::Pose() {
    // A zero duration counts as finished, which also avoids the division; the cap keeps a late
    // frame from running past the target.
    const float t = animationTime > 0 ? std::min(elapsedTime / animationTime, 1.0f) : 1.0f;
    platform::GameObject& ball = gameObject();
    ball.localPosition = CalculateCubicBezierPoint(t, initialPosition, kControlPoint1,
                                                   kControlPoint2, targetLocalPosition);
    const float turn =
        rotateDegreeByTranslateMode[currentAnimationType == TRANSLATED_ANIMATION ? 1 : 0];
    ball.localEulerAngles = {0, turn * t, 359.9f * t};
    if (currentAnimationType == CENTERED_ANIMATION) {
        const float grown = kGrownScale * t;
        ball.localScale = {grown, grown, grown};
    } else {
        ball.localScale = Lerp({kGrownScale, kGrownScale, kGrownScale}, {1, 1, 1}, t);
    }
}

void Selecter::Land() {
    if (!isMoving) return;
    if (currentAnimationType == CENTERED_ANIMATION) {
        // Phase 1 has to be set up first, since Pose reads its target and type. For a ball already
        // in phase 1, Update has marked the hit, so it is not marked again.
        StartAnimation(finalTranslatePosition, initialPosition, animationTime,
                       TRANSLATED_ANIMATION);
        MarkHit();
    }
    elapsedTime = animationTime;
    Pose();
    gameObject().localEulerAngles = {};
    Rest();
}

void Selecter::Rest() {
    isMoving = false;
    if (auto* pulse = gameObject().GetComponent<Shrink>()) pulse->SetEnabled(true);
}

void Selecter::MarkHit() {
    const platform::GameObject* engineObject = scene().Find(BallsEngine::kName);
    if (auto* engine =
            engineObject != nullptr ? engineObject->GetComponent<BallsEngine>() : nullptr) {
        engine->PlayGoodBallSound(LabelText());
    }
}

void Selecter::Update() {
    if (!isMoving) return;
    elapsedTime += time().deltaTime;
    Pose();
    if (elapsedTime <= animationTime) return;
    if (currentAnimationType == TRANSLATED_ANIMATION) {
        Rest();
        return;
    }
    // The time past the end of phase 0 counts towards phase 1, so a flight lasts exactly two
    // phases at any frame rate; a frame longer than a phase still ends only this one.
    const float carried = std::min(elapsedTime - animationTime, animationTime);
    // This call zeroes elapsedTime, so the carried time is stored after it: with phases of 1 s and
    // 1.25 s elapsed, phase 1 begins at 0.25 s.
    StartAnimation(finalTranslatePosition, initialPosition, animationTime, TRANSLATED_ANIMATION);
    elapsedTime = carried;
    // The middle of the flight: a drawn pick is marked now.
    MarkHit();
}

void Selecter::SelectBall() {
    BallsEngine* engine = Engine();
    if (engine == nullptr) return;
    engine->ClickAction();
    TogglePick();
}

void Selecter::TogglePick() {
    BallsEngine* engine = Engine();
    if (engine == nullptr || !engine->lottoGame || engine->Drawing()) return;
    const std::string label = LabelText();
    std::int32_t number = 0;
    // An empty or non-numeric label yields no number and leaves the picks alone.
    if (std::from_chars(label.data(), label.data() + label.size(), number).ec != std::errc{}) {
        return;
    }
    if (auto* pulse = gameObject().GetComponent<Shrink>()) pulse->speed = _speedConst;
    std::vector<std::int32_t>& picks = engine->lottoGame->PickedBalls;
    const auto found = std::find(picks.begin(), picks.end(), number);
    if (found != picks.end()) {
        engine->ShowUnpicked(number);
        picks.erase(found);
        return;
    }
    engine->ShowPicked(gameObject());
    picks.push_back(number);
    // The new pick is appended before the oldest leaves, which keeps picking order: with a limit
    // of 6, pressing 5 after 3, 9, 12, 20, 31, 40 leaves 9, 12, 20, 31, 40, 5.
    if (picks.size() > static_cast<std::size_t>(engine->lottoGame->MaxNumberOfChoosenBalls)) {
        engine->ShowUnpicked(picks.front());
        picks.erase(picks.begin());
    }
    platform::Log("selected ", label);
}
