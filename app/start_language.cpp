/*
 * Points the translation catalogues at their folders, then settles the language from the command
 * line, the player's choice and the system's locale, logs those inputs beside the result, and
 * makes it current.
 */
#include "app/start_language.h"

#include <vector>

#include "i18n/texts.h"
#include "platform/log.h"

namespace app {

std::string SpeakAtStart(std::string_view commandLine, std::string_view choice,
                         const platform::Resources& resources) {
    std::vector<std::string> folders;
    for (const std::string* root : {&resources.overrideRoot(), &resources.assetRoot()}) {
        // An empty root is skipped, since appending to it would give "/i18n" at the file system's
        // root.
        if (!root->empty()) folders.push_back(*root + "/i18n");
    }
    i18n::SetCatalogueFolders(std::move(folders));
    const std::string system = i18n::SystemLanguage();
    std::string chosen = i18n::ChooseLanguage(commandLine, choice, system);
    platform::Log("casino: language ", chosen, " (command line '", commandLine,
                  "', player's choice '", choice, "', system '", system, "')");
    i18n::SetLanguage(chosen);
    return chosen;
}

}  // namespace app
