/*
 * Watches the profile store's write error every frame and shows it in a banner until it is gone.
 * The builder splits this over two objects: an active holder with the component, and under it the
 * banner that is switched on and off.
 */
#include "table/save_warning.h"

#include "i18n/texts.h"
#include "profile/user.h"
#include "table/ui_parts.h"

namespace {
constexpr platform::Color kBanner{0.70f, 0.07f, 0.06f, 0.96f};
constexpr platform::Color kRim{1.0f, 0.84f, 0.25f, 1.0f};
constexpr platform::Color kNote{1.0f, 0.90f, 0.80f, 1.0f};
}  // namespace

void SaveWarning::Update() {
    const std::string reason = User::GetInstance().Store().WriteError();
    // An empty reason means that writes work. The remembered reason starts empty too, so nothing
    // is touched until the first failure, and after that only when the reason changes.
    if (reason == shown_) return;
    shown_ = reason;
    // The words keep their own copy of the reason; the prefix is translated each time they are
    // asked for, while the reason is added as it is.
    if (label) label->Say([reason] { return i18n::Tr(table_ui::kSaveWarningPrefix) + reason; });
    if (line) line->SetActive(!reason.empty());
}

namespace table_ui {

SaveWarning& BuildSaveWarning(platform::Scene& scene, platform::GameObject& screen) {
    // The holder stays active so that its component keeps watching; the banner comes and goes.
    // It spans the screen just under the top bar, over the table, and lets presses through.
    platform::GameObject& holder = Node(scene, screen, "SaveWarning", {0, -188});
    holder.anchor = platform::Anchor::At(platform::window::kTop);
    holder.anchor->safeArea = false;
    auto& warning = holder.AddComponent<SaveWarning>();
    platform::GameObject& banner =
        Picture(scene, holder, "SaveWarningLine", "", {0, 0}, {0, 136}, kRim).gameObject();
    banner.anchor = platform::Anchor::Wide();
    banner.GetComponent<platform::Image>()->raycastTarget = false;
    // 124 high on a rim of 136, which leaves 6 units of the rim's colour above and below.
    platform::Image& back =
        Picture(scene, banner, "SaveWarningBack", "", {0, 0}, {0, 124}, kBanner);
    back.raycastTarget = false;
    back.gameObject().anchor = platform::Anchor::Wide();
    platform::Text& reason = Label(scene, banner, "SaveWarningText", i18n::Live(kSaveWarningPrefix),
                                   {0, 22}, {1700, 56}, 44);
    reason.shrinkToFit = true;
    warning.label = &reason;
    Label(scene, banner, "SaveWarningNote",
          i18n::Live("No round starts until the game can save again"), {0, -30}, {1700, 40}, 30,
          kNote, false);
    // Hidden to agree with the empty reason the component starts from; Update would not hide it
    // before a reason had come and gone.
    banner.SetActive(false);
    warning.line = &banner;
    return warning;
}

}  // namespace table_ui
