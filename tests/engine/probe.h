// A component that writes every hook it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

class Probe : public platform::Component {
public:
    Probe(std::vector<std::string>& journal, std::string label = "probe")
        : journal_(journal), label_(std::move(label)) {}

    // Empty by default, and then skipped. It runs after Update has been noted, so whatever it
    // writes to the journal or triggers at once follows that entry.
    std::function<void()> onUpdate;  // extra work done in Update

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPointerDown(const platform::PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const platform::PointerEvent&) override { Note("Up"); }

private:
    // Entries read label:hook, as in "late:Start", which tells apart several probes sharing a
    // journal.
    void Note(const char* hook) { journal_.push_back(label_ + ":" + hook); }
    // A reference, so probes given the same vector record their hooks in the order they really
    // ran.
    std::vector<std::string>& journal_;
    std::string label_;
};
