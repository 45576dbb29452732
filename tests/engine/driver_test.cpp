/*
 * Runs a game loop against a fake driver and checks the exact order in which driver, scene builder
 * and component hooks are called. All three write to one journal, which they hold by reference, so
 * a single comparison covers how their calls interleave. The driver sets the screen size and audio
 * backend in Open, before the builder runs, and it ends the run through PollInput.
 */
#include "platform/driver.h"
#include "engine/engine_fixture.h"
#include "engine/probe.h"
#include "platform/audio.h"
#include "platform/screen_rect.h"

using Journal = std::vector<std::string>;

namespace {

// Plays a driver for two frames, noting each call, then asks to quit.
class ScriptedDriver : public platform::Driver {
public:
    explicit ScriptedDriver(Journal& journal) : journal_(journal), audio_(time_) {}

    bool Open(platform::Scene& scene) override {
        journal_.push_back("open");
        scene.screenSize = screenSize();
        scene.audio().SetBackend(&audio_);
        return true;
    }
    bool PollInput(platform::Scene&) override {
        journal_.push_back("poll");
        // Counts before comparing: calls 1 and 2 return true and call 3 returns false, so two
        // frames run and the third poll ends the loop.
        return ++polls_ <= 2;
    }
    float FrameTime(const platform::Scene&) override { return 0.5f; }
    void Present(const platform::Scene& scene) override {
        // The object destroyed in this frame is still there but no longer drawn.
        journal_.push_back("present " + std::to_string(scene.Find("doomed") != nullptr) + " " +
                           std::to_string(platform::DrawList(scene).size()));
    }
    platform::AudioBackend& audio() override { return audio_; }
    platform::Vec2 screenSize() const override { return {1280, 720}; }
    void Close() override { journal_.push_back("close"); }

private:
    Journal& journal_;
    // Declared before audio_, which is constructed from it, because members are initialised in
    // declaration order.
    platform::Time time_;
    platform::RecordingAudioBackend audio_;
    int polls_ = 0;
};

}  // namespace

TEST_F(EngineTest, AGameLoopRunsFramesUntilTheDriverQuits) {
    Journal journal;
    ScriptedDriver driver(journal);
    platform::GameLoop loop(driver, [&](platform::Scene& built) {
        journal.push_back("build " + std::to_string(static_cast<int>(built.screenSize.x)));
        platform::GameObject& doomed = built.CreateObject("doomed");
        doomed.AddComponent<Probe>(journal).onUpdate = [&] { built.Destroy(doomed); };
    });
    ASSERT_TRUE(loop.open());
    EXPECT_EQ(&loop.scene().audio().backend(), &driver.audio());
    int frames = 0;
    while (loop.RunFrame())
        ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(loop.RunFrame());
    // Destruction waits until after Present, so the first frame still finds the object (1) and the
    // second does not (0). The extra RunFrame after quitting adds neither a poll nor a second
    // close.
    EXPECT_EQ(journal, (Journal{"open", "build 1280", "probe:Awake", "probe:OnEnable", "poll",
                                "probe:Start", "probe:Update", "present 1 1", "probe:OnDisable",
                                "probe:OnDestroy", "poll", "present 0 1", "poll", "close"}));
    // Two frames of 0.5 s; the refused ones add no time.
    EXPECT_DOUBLE_EQ(loop.scene().time().time, 1.0);
}
