#include "table/save_warning.h"

#include "profile/user.h"
#include "table/ui_parts.h"

namespace {
constexpr platform::Color kBacking{0.10f, 0.0f, 0.0f, 0.80f};
}  // namespace

void SaveWarning::Update() {
    const std::string reason = User::GetInstance().Store().WriteError();
    if (reason == shown_) return;
    shown_ = reason;
    if (label) label->text = table_ui::kSaveWarningPrefix + reason;
    if (line) line->SetActive(!reason.empty());
}

namespace table_ui {

SaveWarning& BuildSaveWarning(platform::Scene& scene, platform::GameObject& screen) {
    // The holder stays active so that its component keeps watching; the line comes and goes.
    platform::GameObject& holder = Node(scene, screen, "SaveWarning", {0, 398});
    auto& warning = holder.AddComponent<SaveWarning>();
    platform::GameObject& line =
        Picture(scene, holder, "SaveWarningLine", "", {0, 0}, {1180, 56}, kBacking).gameObject();
    line.GetComponent<platform::Image>()->raycastTarget = false;
    warning.label = &Label(scene, line, "SaveWarningText", kSaveWarningPrefix, {0, 0}, {1160, 50},
                           32, kWarning);
    line.SetActive(false);
    warning.line = &line;
    return warning;
}

}  // namespace table_ui
