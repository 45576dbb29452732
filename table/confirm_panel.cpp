/*
 * Holds a leave action back while a question is on screen and runs it once the player confirms.
 * ConfirmLeave decides whether a question is needed; Ask stores the action and activates the
 * panel's object, and the two buttons end in Leave or Stay, which both drop the stored action and
 * deactivate it. The object's active flag is the sole record of whether the panel is open.
 */
#include "table/confirm_panel.h"

#include <utility>

#include "i18n/texts.h"
#include "platform/log.h"
#include "table/ui_parts.h"

void ConfirmPanel::Ask(platform::Words text, std::function<void()> onLeave) {
    onLeave_ = std::move(onLeave);
    if (question) question->Say(std::move(text));
    gameObject().SetActive(true);
}

void ConfirmPanel::Leave() {
    if (!IsOpen()) return;
    // Moved to a local and run after the panel has closed, so an action that calls Ask again does
    // not have its new question closed or its new action cleared.
    std::function<void()> leave = std::move(onLeave_);
    onLeave_ = nullptr;
    gameObject().SetActive(false);
    platform::Log("confirm: left the table");
    if (leave) leave();
}

void ConfirmPanel::Stay() {
    onLeave_ = nullptr;
    gameObject().SetActive(false);
}

std::string LeaveQuestion(std::int32_t stake) {
    return i18n::Fill(i18n::Tr("Leave the table?\nThe {0} in play will be lost."),
                      {i18n::Count(stake)});
}

ConfirmPanel& BuildConfirmPanel(platform::Scene& scene, platform::GameObject& screen) {
    using table_ui::Label;
    using table_ui::Picture;
    using table_ui::PictureButton;
    platform::GameObject& root =
        table_ui::Node(scene, screen, "ConfirmPanel", {0, 0}, {1920, 1080});
    // The shade takes every press beside the window: the table beneath stays untouched.
    table_ui::Shade(scene, root).gameObject().AddComponent<platform::Button>();
    platform::GameObject& window =
        Picture(scene, root, "Window", "Images/UI/popup", {0, 0}, {880, 480}).gameObject();
    // Has no listener: a press on the window outside the two buttons does nothing.
    window.AddComponent<platform::Button>();
    auto& panel = root.AddComponent<ConfirmPanel>();
    // The title sits above the divider drawn into the popup picture.
    Label(scene, window, "Title", i18n::Live("STAKE IN PLAY"), {0, 180}, {700, 70}, 48,
          table_ui::kGold);
    // The stake of 0 merely fills the label; Ask replaces these words before it activates the
    // panel.
    panel.question = &Label(
        scene, window, "Question", [] { return LeaveQuestion(0); }, {0, 30}, {780, 160}, 40);
    platform::Ref<ConfirmPanel> owner(&panel);
    // The captions are kept as bare pointers, so they have to be null-terminated, as literals are.
    const struct {
        const char* name;
        const char* caption;
        float x;
        bool leave;
    } buttons[] = {{"ConfirmLeaveButton", i18n::Mark("LEAVE").data(), -180, true},
                   {"ConfirmStayButton", i18n::Mark("STAY").data(), 180, false}};
    for (const auto& b : buttons) {
        // Copied out of the table because the listener runs long after this local array is gone.
        const bool leave = b.leave;
        platform::Button& button = PictureButton(scene, window, b.name, "Images/UI/label_box",
                                                 {b.x, -130}, {300, 110}, [owner, leave] {
                                                     if (!owner) return;
                                                     if (leave) {
                                                         owner->Leave();
                                                     } else {
                                                         owner->Stay();
                                                     }
                                                 });
        Label(scene, button.gameObject(), "Caption", i18n::Live(b.caption), {0, 0}, {300, 110}, 44,
              leave ? table_ui::kWhite : table_ui::kGold);
    }
    root.SetActive(false);
    return panel;
}

bool ConfirmLeave(ConfirmPanel* panel, std::int32_t stake, std::function<void()> leave) {
    // True means the caller leaves by itself: `leave` is not run here, so nothing happens twice.
    if (stake <= 0 || panel == nullptr) return true;
    if (panel->IsOpen()) {
        // Asked again while open, this drops the new `leave` together with the stored one.
        panel->Stay();
        return false;
    }
    panel->Ask([stake] { return LeaveQuestion(stake); }, std::move(leave));
    return false;
}
