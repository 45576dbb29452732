/*
 * Pins down when component hooks run, when destruction takes effect and what the scene's look-ups
 * return. Probes write their hooks to the fixture's journal, the tests step the scene by whole
 * frames, and Take hands over what was written since the last call. Enabling, activation and
 * re-parenting run their hooks at once, while Start waits for a frame and destruction for the end
 * of one. A plain reference dangles once its object is destroyed, so the tests check for that
 * through Ref handles.
 */
#include <thread>

#include "engine/engine_fixture.h"
#include "engine/probe.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Ref;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {
protected:
    // Leaves the journal empty, so each comparison covers only the hooks since the previous Take.
    Journal Take() { return std::exchange(journal, {}); }
    Journal journal;
};

// Empty types; Special derives from Marker so that look-ups and handles by base type can be
// checked.
class Marker : public platform::Component {};
class Special : public Marker {};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartComesBeforeTheFirstUpdate) {
    GameObject& object = scene->CreateObject("thing");
    Probe& probe = object.AddComponent<Probe>(journal);
    EXPECT_EQ(Take(), (Journal{"probe:Awake", "probe:OnEnable"}));
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"probe:Start", "probe:Update", "probe:Update"}));
    // The frame run while disabled adds no Update, and switching back on gives OnEnable at once,
    // without waiting for a frame.
    probe.SetEnabled(false);
    Frames(1);
    probe.SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"probe:OnDisable", "probe:OnEnable"}));
    object.SetActive(false);
    Frames(1);
    // The object is already inactive, so OnDisable has been delivered and destruction adds only
    // OnDestroy.
    scene->Destroy(object);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectStartsWhenTheObjectIsActivated) {
    GameObject& parent = scene->CreateObject("parent");
    GameObject& child = scene->CreateObject("child", &parent);
    parent.SetActive(false);
    child.AddComponent<Probe>(journal);
    Frames(3);
    // Awake does not depend on the object being active, but OnEnable and Start do: three frames
    // pass without either.
    EXPECT_EQ(Take(), (Journal{"probe:Awake"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"probe:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"probe:Start", "probe:Update"}));
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisables) {
    GameObject& shelf = scene->CreateObject("shelf");
    shelf.SetActive(false);
    GameObject& object = scene->CreateObject("thing");
    object.AddComponent<Probe>(journal);
    Take();
    // The object's own active flag is untouched; only the inactive parent above it changes the
    // result. That is why moving it back to the root enables it again with no call to SetActive.
    object.SetParent(&shelf);
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"probe:OnDisable"}));
    object.SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"probe:OnEnable"}));
}

TEST_F(LifecycleTest, WhatIsCreatedDuringAFrameStartsOnTheNextFrame) {
    GameObject& spawner = scene->CreateObject("spawner");
    Probe& probe = spawner.AddComponent<Probe>(journal, "spawner");
    probe.onUpdate = [&] {
        // frameCount is already 1 during the first frame's updates, so the second object is made
        // just once.
        if (scene->time().frameCount == 1)
            scene->CreateObject("late").AddComponent<Probe>(journal, "late");
    };
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"spawner:Start", "spawner:Update", "late:Awake", "late:OnEnable"}));
    Frames(1);
    // Awake and OnEnable ran inside the first frame, while Start and Update waited for this one.
    // Pending starts run before any update, so late:Start comes ahead of spawner:Update.
    EXPECT_EQ(Take(), (Journal{"late:Start", "spawner:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DestroyDuringItsOwnUpdateTakesEffectAtTheEndOfTheFrame) {
    GameObject& object = scene->CreateObject("doomed");
    Probe& probe = object.AddComponent<Probe>(journal);
    Ref<GameObject> objectRef = &object;
    Ref<Probe> probeRef = &probe;
    probe.onUpdate = [&] {
        scene->Destroy(object);
        scene->Destroy(object);                     // twice is once
        EXPECT_EQ(scene->Find("doomed"), &object);  // still there until the frame ends
    };
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"probe:Awake", "probe:OnEnable", "probe:Start", "probe:Update",
                               "probe:OnDisable", "probe:OnDestroy"}));
    // The handles are tested here instead of object and probe, which refer to destroyed things by
    // now.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene->Find("doomed"), nullptr);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingEveryChildInALoopOverTheChildrenIsSafe) {
    GameObject& parent = scene->CreateObject("parent");
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 4; ++i) {
        GameObject& child = scene->CreateObject("child" + std::to_string(i), &parent);
        // The probes sit one level below the objects being destroyed, so the four OnDestroy
        // entries show that destruction reaches descendants.
        scene->CreateObject("grandchild", &child).AddComponent<Probe>(journal);
        children.emplace_back(child);
    }
    Take();
    parent.AddComponent<Probe>(journal, "parent").onUpdate = [&] {
        // Relies on Destroy leaving the child list alone until the frame ends. If children were
        // removed at once, i = 0 would take child0, i = 1 would take child2, and the loop would
        // stop with two of the four left.
        for (int i = 0; i < parent.childCount(); ++i)
            scene->Destroy(*parent.GetChild(i));
        EXPECT_EQ(parent.childCount(), 4);
    };
    Frames(1);
    EXPECT_EQ(parent.childCount(), 0);
    for (const auto& child : children)
        EXPECT_FALSE(child);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:OnDestroy"), 4);
}

TEST_F(LifecycleTest, AHookThatDestroysMoreGetsThemDestroyedInTheSameFrame) {
    GameObject& first = scene->CreateObject("first");
    GameObject& second = scene->CreateObject("second");
    Ref<GameObject> secondRef = &second;

    // Its OnDestroy runs while the frame's destructions are being carried out, so the request for
    // next arrives in the middle of that work and must still be honoured before the frame ends.
    // next is dereferenced unchecked and has to be set before the component is destroyed.
    struct Chain : platform::Component {
        GameObject* next = nullptr;
        void OnDestroy() override { scene().Destroy(*next); }
    };
    first.AddComponent<Chain>().next = &second;
    scene->Destroy(first);
    Frames(1);
    EXPECT_FALSE(secondRef);
}

TEST_F(LifecycleTest, WeakHandlesReadNoneOnceTheirTargetIsDestroyed) {
    GameObject& parent = scene->CreateObject("parent");
    GameObject& child = scene->CreateObject("child", &parent);
    Marker& onChild = child.AddComponent<Marker>();
    Special& special = parent.AddComponent<Special>();
    Ref<GameObject> childRef = &child;
    Ref<Marker> markerRef = &onChild;
    // A handle to the derived type converts to one of its base and follows the same component.
    Ref<Marker> asBase = Ref<Special>(&special);
    Ref<GameObject> empty;

    EXPECT_FALSE(empty);
    EXPECT_EQ(asBase.get(), &special);
    child.SetActive(false);
    EXPECT_EQ(markerRef.get(), &onChild);  // deactivation is not destruction

    // Destroying a component leaves its object in place: parent stays usable and its child is
    // unaffected.
    scene->Destroy(special);
    Frames(1);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(parent.GetComponent<Special>(), nullptr);
    EXPECT_TRUE(childRef);

    // Takes the whole subtree, so handles to the child and to the component on it go empty as
    // well.
    scene->Destroy(parent);
    Frames(1);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(markerRef.get(), nullptr);
}

TEST_F(LifecycleTest, LookUpsByNameTagAndType) {
    GameObject& root = scene->CreateObject("root");
    GameObject& a = scene->CreateObject("a", &root);
    GameObject& underA = scene->CreateObject("target", &a);
    GameObject& b = scene->CreateObject("b", &root);
    GameObject& underB = scene->CreateObject("target", &b);
    GameObject& hidden = scene->CreateObject("hidden", &root);
    hidden.SetActive(false);
    a.tag = b.tag = hidden.tag = "Ball";
    Marker& onA = a.AddComponent<Marker>();
    Special& special = b.AddComponent<Special>();
    special.SetEnabled(false);
    Marker& onHidden = hidden.AddComponent<Marker>();

    EXPECT_EQ(scene->Find("hidden"), &hidden);  // active or not
    EXPECT_EQ(scene->Find("nothing"), nullptr);
    // The search goes below direct children. Both targets lie at the same depth, and the one under
    // the earlier sibling wins.
    EXPECT_EQ(root.FindChild("target"), &underA);
    EXPECT_EQ(b.FindChild("target"), &underB);
    EXPECT_EQ(scene->FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(scene->FindGameObjectsWithTag("Ball", true).size(), 3u);
    EXPECT_EQ(scene->FindWithTag("Ball"), &a);
    // The scene-wide search skips disabled components as well as inactive objects unless it is
    // passed true.
    EXPECT_EQ(scene->FindObjectOfType<Special>(), nullptr);  // disabled
    EXPECT_EQ(scene->FindObjectOfType<Marker>(), &onA);
    EXPECT_EQ(scene->FindObjectsOfType<Marker>(true),
              (std::vector<Marker*>{&onA, &special, &onHidden}));
    // The search within a subtree differs from the scene-wide one: a disabled component still
    // counts. The default therefore gives 2, on a and b, and passing true adds the one on the
    // inactive object for 3.
    EXPECT_EQ(root.GetComponentInChildren<Special>(), &special);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 3u);
}

TEST_F(LifecycleTest, FindChildPrefersShallowerMatches) {
    GameObject& root = scene->CreateObject("root");
    GameObject& a = scene->CreateObject("a", &root);
    // Made first and under the earlier sibling, so a depth-first search would return this one.
    scene->CreateObject("x", &a);
    GameObject& shallow = scene->CreateObject("x", &root);
    EXPECT_EQ(root.FindChild("x"), &shallow);
}

TEST_F(LifecycleTest, SiblingOrderCanBeChanged) {
    GameObject& parent = scene->CreateObject("parent");
    GameObject& a = scene->CreateObject("a", &parent);
    GameObject& b = scene->CreateObject("b", &parent);
    GameObject& c = scene->CreateObject("c", &parent);
    c.SetSiblingIndex(0);
    // An index past the end is clamped to the last place. The order goes from a b c to c a b with
    // the first call, then to c b a with this one.
    a.SetSiblingIndex(99);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.GetChild(3), nullptr);
}

TEST_F(LifecycleTest, ParentingIntoItsOwnSubtreeIsRefused) {
    GameObject& parent = scene->CreateObject("parent");
    GameObject& child = scene->CreateObject("child", &parent);
    // Accepting this would make a cycle with no root, so the call changes nothing and both parents
    // stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(LifecycleTest, PrefabsBuildAFreshTreeUnderTheGivenParent) {
    scene->RegisterPrefab("row", [](platform::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& row = s.CreateObject("row", parent);
        s.CreateObject("Text", &row);
        return row;
    });
    GameObject& holder = scene->CreateObject("holder");
    GameObject& first = scene->Instantiate("row", &holder);
    GameObject& second = scene->Instantiate("row", &holder);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(holder.childCount(), 2);
    EXPECT_NE(first.FindChild("Text"), nullptr);

    // An unknown name still yields an object under the given parent, so the returned reference can
    // be used; the log line is the only sign of the failure.
    GameObject& missing = scene->Instantiate("nope", &holder);
    EXPECT_EQ(missing.parent(), &holder);
    EXPECT_EQ(CountLogged("Prefab not found: nope"), 1);
}

TEST_F(LifecycleTest, TheCanvasRootCannotBeDestroyed) {
    scene->Destroy(scene->canvas().gameObject());
    Frames(1);
    EXPECT_EQ(scene->Find("Canvas"), &scene->canvas().gameObject());
}

TEST_F(LifecycleTest, AFrameRunsInputStartsUpdatesTimersThenPostedWork) {
    GameObject& object = scene->CreateObject("button", &scene->canvas().gameObject());
    object.size = {100, 100};
    object.AddComponent<platform::Image>();
    Probe& probe = object.AddComponent<Probe>(journal);
    // A delay of 0 does not run the call on the spot: it waits for the timer step, which follows
    // the updates.
    probe.Invoke([&] { journal.push_back("invoke"); }, 0);
    // Posted in the middle of the frame and still run at the end of the same one.
    probe.onUpdate = [&] { scene->PostToMainThread([&] { journal.push_back("posted"); }); };
    // Joining before the frame starts puts this work in the queue ahead of what Update posts,
    // which fixes the order of the last two entries.
    std::thread([&] { scene->PostToMainThread([&] { journal.push_back("from thread"); }); }).join();
    scene->InjectPointer({platform::PointerEvent::Type::Down, {960, 540}, 0});
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"probe:Down", "probe:Start", "probe:Update", "invoke", "from thread",
                               "posted"}));
}

TEST_F(LifecycleTest, TheEngineGeneratorReplaysUnderAFixedSeed) {
    std::vector<int> first, second;
    for (int i = 0; i < 8; ++i)
        first.push_back(scene->random().Range(0, 1000));
    // Fixed again before the second scene is made, so that it starts from the same seed as the
    // fixture's scene.
    platform::SeedSource::Fix(777);
    platform::Scene replay;
    for (int i = 0; i < 8; ++i)
        second.push_back(replay.random().Range(0, 1000));
    EXPECT_EQ(first, second);
}
