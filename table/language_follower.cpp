#include "table/language_follower.h"

#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace table_ui {

void LanguageFollower::Awake() {
    scene().resources().SetPictureLanguage(i18n::Language());
    listener_ = i18n::ListenForLanguage([this] { Follow(); });
}

void LanguageFollower::OnDestroy() {
    i18n::StopListening(listener_);
    listener_ = 0;
}

LanguageFollower::~LanguageFollower() {
    if (listener_ != 0) i18n::StopListening(listener_);
}

void LanguageFollower::Follow() {
    scene().resources().SetPictureLanguage(i18n::Language());
    platform::Reword(scene());
    // A label given its words once (i18n::Tr, not Live) is looked up by what it shows.
    for (platform::Text* text : scene().FindObjectsOfType<platform::Text>(true)) {
        if (!text->words) text->text = i18n::Retranslate(text->text);
    }
    platform::Log("i18n: the screen now speaks ", i18n::Language());
}

}  // namespace table_ui
