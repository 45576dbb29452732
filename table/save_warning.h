// The banner every table shows while the save takes no writes ("Your progress cannot be saved:
// disk full"); the tables start no round meanwhile and dim their main buttons.
#pragma once

#include <string>

#include "i18n/texts.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Shows the banner `line` (with `label` in it) while the profile's save fails, hides it
// otherwise.
class SaveWarning : public platform::Component {
public:
    platform::Ref<platform::GameObject> line;
    platform::Ref<platform::Text> label;

    void Update() override;

private:
    std::string shown_;
};

namespace table_ui {

inline constexpr std::string_view kSaveWarningPrefix =
    i18n::Mark("Your progress cannot be saved: ");

// The hidden warning banner just under the top bar of `screen`.
SaveWarning& BuildSaveWarning(platform::Scene& scene, platform::GameObject& screen);

}  // namespace table_ui
