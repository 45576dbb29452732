#include "app/start_language.h"

#include <vector>

#include "i18n/texts.h"
#include "platform/log.h"

namespace app {

std::string SpeakAtStart(std::string_view commandLine, const platform::Preferences& save,
                         const platform::Resources& resources) {
    std::vector<std::string> folders;
    for (const std::string* root : {&resources.overrideRoot(), &resources.assetRoot()}) {
        if (!root->empty()) folders.push_back(*root + "/i18n");
    }
    i18n::SetCatalogueFolders(std::move(folders));
    const std::string saved = save.GetString(kLanguageKey);
    const std::string system = i18n::SystemLanguage();
    std::string chosen = i18n::ChooseLanguage(commandLine, saved, system);
    platform::Log("casino: language ", chosen, " (command line '", commandLine, "', save '", saved,
                  "', system '", system, "')");
    i18n::SetLanguage(chosen);
    return chosen;
}

}  // namespace app
