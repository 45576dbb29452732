/*
 * Checks how the sequences and invokes of a component are timed, started and stopped. Sequencer
 * supplies coroutines that append to its resumed list after a wait; a test starts them on owner,
 * steps the scene with Frames and compares the list with the expected frame numbers. Those numbers
 * put Frames at 60 fps, as 2.5 seconds end on frame 150. Other tests cut a run short by
 * deactivating, destroying, stopping or throwing, and the list or a local counter then shows what
 * still ran.
 */
#include <stdexcept>

#include "engine/engine_fixture.h"
#include "platform/sequence.h"

using platform::GameObject;
using platform::Sequence;
using platform::Wait;

namespace {

// Notes the frame at which each step of its sequences runs.
class Sequencer : public platform::Component {
public:
    // Holds frame counts in order of resumption; StopEverythingThenWait adds negative marks, which
    // no frame count can equal.
    std::vector<std::int64_t> resumed;

    Sequence WaitThenNote(float seconds) {
        co_await Wait(seconds);
        resumed.push_back(time().frameCount);
    }
    // The vector is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary would dangle after the first wait.
    Sequence NoteAfterEveryWait(std::vector<float> waits) {
        for (float seconds : waits) {
            co_await Wait(seconds);
            resumed.push_back(time().frameCount);
        }
    }
    Sequence StopEverythingThenWait() {
        co_await Wait(0);
        StopAllSequences();
        resumed.push_back(-1);  // runs on to its next wait
        co_await Wait(0);
        resumed.push_back(-2);  // never
    }
    Sequence Fail() {
        co_await Wait(0);
        throw std::runtime_error("broken");
    }
};

class SequenceTest : public EngineTest {
protected:
    // Members are initialised in declaration order, so object has to stand before owner, which is
    // made from it.
    GameObject& object = scene->CreateObject("owner");
    Sequencer& owner = object.AddComponent<Sequencer>();
};

}  // namespace

TEST_F(SequenceTest, AWaitResumesOnTheFirstFrameAtWhichItsTimeHasPassed) {
    struct Case {
        float wait;
        float frame;
        std::int64_t resumesOn;
    };
    const Case cases[] = {
        {1.0f / 7.0f, 1.0f / 60.0f, 9},  // a reel step at 60 fps
        {0.0f, 1.0f / 60.0f, 1},         // next frame
        {0.32f, 1.0f / 60.0f, 20},       // 19.2 frames
        {0.5f, 0.25f, 2},                // exactly reached counts
        {0.2f, 1.0f / 30.0f, 6},         // 6 float frames sum to exactly 0.2f
        {2.0f, 1.0f / 60.0f, 120},       // two seconds are two seconds
        {64.0f, 1.0f / 144.0f, 9216},    // a long wait does not drift at a high frame rate
    };
    for (const Case& c : cases) {
        platform::Scene local;
        auto& sequencer = local.CreateObject("owner").AddComponent<Sequencer>();
        sequencer.StartSequence(sequencer.WaitThenNote(c.wait));
        // One step count serves every case: 9300 is past the latest expected frame, 64 s * 144 =
        // 9216, and a second resumption would show in the list.
        for (int i = 0; i < 9300; ++i)
            local.Step(c.frame);
        EXPECT_EQ(sequencer.resumed, std::vector<std::int64_t>{c.resumesOn})
            << "wait " << c.wait << " at frames of " << c.frame;
    }
}

TEST_F(SequenceTest, EachWaitCountsFromTheFrameItBegan) {
    // At 60 fps 1/7 s is 8.57 frames, so the first wait ends on frame 9. The second runs from
    // frame 9 to 17.57 and ends on 18, and the zero wait takes one frame more.
    owner.StartSequence(owner.NoteAfterEveryWait({1.0f / 7.0f, 1.0f / 7.0f, 0.0f}));
    Frames(3);
    owner.StartSequence(owner.WaitThenNote(0));  // started between frames 3 and 4
    Frames(30);
    EXPECT_EQ(owner.resumed, (std::vector<std::int64_t>{4, 9, 18, 19}));
}

TEST_F(SequenceTest, ASequenceRunsEagerlyToItsFirstWait) {
    bool ranBeforeWait = false;
    auto story = [&]() -> Sequence {
        ranBeforeWait = true;
        co_await Wait(1);
    };
    owner.StartSequence(story());
    EXPECT_TRUE(ranBeforeWait);
}

TEST_F(SequenceTest, DeactivationAnywhereUpTheTreeStopsSequencesButNotInvokes) {
    GameObject& parent = scene->CreateObject("parent");
    object.SetParent(&parent);
    int invoked = 0;
    // Both are due after about six frames, and the parent is inactive for the second frame only.
    // Reactivating it does not bring the sequence back.
    owner.StartSequence(owner.WaitThenNote(0.1f));
    owner.Invoke([&] { ++invoked; }, 0.1f);
    Frames(1);
    parent.SetActive(false);
    Frames(1);
    parent.SetActive(true);
    Frames(10);
    EXPECT_TRUE(owner.resumed.empty());
    EXPECT_EQ(invoked, 1);
}

TEST_F(SequenceTest, DisablingTheComponentLeavesItsSequencesRunning) {
    owner.StartSequence(owner.WaitThenNote(0));
    owner.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(owner.resumed, std::vector<std::int64_t>{1});
}

TEST_F(SequenceTest, DestroyStopsSequencesAndInvokesAtOnce) {
    // Destroyed in the frame in which both were due: neither may run on the doomed owner.
    GameObject& killer = scene->CreateObject("killer");
    int invoked = 0;
    owner.StartSequence(owner.WaitThenNote(0));
    owner.Invoke([&] { ++invoked; }, 0);
    struct Killer : platform::Component {
        platform::Ref<GameObject> victim;
        // Runs again on frames 2 and 3, when the victim is already destroyed, so the Ref is tested
        // before it is followed.
        void Update() override {
            if (victim) scene().Destroy(*victim);
        }
    };
    killer.AddComponent<Killer>().victim = &object;
    Frames(3);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(scene->Find("owner"), nullptr);
}

TEST_F(SequenceTest, DestroyingTheComponentAloneStopsItsTimers) {
    int invoked = 0;
    owner.Invoke([&] { ++invoked; }, 0.5f);
    owner.StartSequence(owner.WaitThenNote(0.5f));
    // Only the component goes; its object can still be found. Sixty frames run well past the 30
    // after which both timers were due.
    scene->Destroy(owner);
    Frames(60);
    EXPECT_EQ(invoked, 0);
    EXPECT_NE(scene->Find("owner"), nullptr);
}

TEST_F(SequenceTest, StoppingTakesEffectBeforeTheNextResumption) {
    // The first sequence stops every sequence of its owner, itself included, in a frame in which
    // the second one is due too.
    owner.StartSequence(owner.StopEverythingThenWait());
    // Started second so that it resumes second: the other way round it would note frame 1 before
    // the stop.
    owner.StartSequence(owner.WaitThenNote(0));
    Frames(5);
    EXPECT_EQ(owner.resumed, std::vector<std::int64_t>{-1});
}

TEST_F(SequenceTest, ASequenceStartedWhileSequencesResumeWaitsForTheNextFrame) {
    // A named local, because a coroutine lambda reaches its captures through the closure object,
    // which must still exist when the sequence resumes. It resumes on frame 1, and the zero wait
    // it starts there ends on frame 2.
    auto chain = [&]() -> Sequence {
        co_await Wait(0);
        owner.StartSequence(owner.WaitThenNote(0));
    };
    owner.StartSequence(chain());
    Frames(3);
    EXPECT_EQ(owner.resumed, std::vector<std::int64_t>{2});
}

TEST_F(SequenceTest, ACancelledInvokeNeverRuns) {
    std::vector<int> calls;
    const auto first = owner.Invoke([&] { calls.push_back(1); }, 0.1f);
    owner.Invoke([&] { calls.push_back(2); }, 0.1f);
    owner.CancelInvoke(first);
    Frames(10);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SequenceTest, AnInvokeFiresOnceWithTheSameTimingAsAWait) {
    std::vector<std::int64_t> frames;
    owner.Invoke([&] { frames.push_back(scene->time().frameCount); }, 2.5f);
    Frames(200);
    EXPECT_EQ(frames, std::vector<std::int64_t>{150});
}

TEST_F(SequenceTest, ASequenceOnAnInactiveObjectDoesNotStart) {
    object.SetActive(false);
    bool ran = false;
    // No wait stands before the flag, so a start would set it at once. The co_return makes this
    // lambda a coroutine.
    auto story = [&]() -> Sequence {
        ran = true;
        co_return;
    };
    owner.StartSequence(story());
    EXPECT_FALSE(ran);
    EXPECT_EQ(CountLogged("Sequence not started: owner is inactive or being destroyed"), 1);
}

TEST_F(SequenceTest, AnExceptionEndsOnlyItsOwnSequence) {
    owner.StartSequence(owner.Fail());
    // Due on frame 3 (0.05 s * 60), two frames after Fail has thrown.
    owner.StartSequence(owner.WaitThenNote(0.05f));
    Frames(5);
    EXPECT_EQ(CountLogged("Timed sequence ended by an exception: broken"), 1);
    EXPECT_EQ(owner.resumed, std::vector<std::int64_t>{3});
}

TEST_F(SequenceTest, ASceneTornDownMidSequenceFreesItsCoroutines) {
    // Run under the sanitize preset: a leak or a use after free fails here.
    owner.StartSequence(owner.NoteAfterEveryWait({1, 1, 1}));
    // Two frames leave the first one-second wait pending, so the coroutine is still suspended when
    // the scene goes.
    Frames(2);
    scene.reset();
}
