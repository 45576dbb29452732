/*
 * Compares what each watched display has told, and which object has the focus, with the values
 * kept from before, and speaks only on a difference. Watch builds the list that AfterFrame goes
 * through, so a display made later stays silent until Watch runs again.
 */
#include "app/screen_reader.h"

#include <utility>

#include "profile/user.h"
#include "table/reader_texts.h"

namespace app {

void ScreenReader::Watch(const platform::Scene& scene) {
    std::vector<Watched> kept;
    for (OutcomeDisplay* display : scene.FindObjectsOfType<OutcomeDisplay>(true)) {
        int told = display->told();
        for (const Watched& watched : displays_) {
            if (watched.display.get() == display) told = watched.told;  // what is new stays new
        }
        // A display not watched before starts at its present number, so what it told earlier is
        // not read out.
        kept.push_back({display, told});
    }
    displays_ = std::move(kept);
}

void ScreenReader::Say(platform::ReaderNews news, const std::string& text) const {
    if (tell_) {
        tell_(news, text);
    } else {
        platform::LogReaderNews(news, text);
    }
}

void ScreenReader::AfterFrame(const platform::Scene& scene) {
    for (Watched& watched : displays_) {
        const OutcomeDisplay* display = watched.display.get();
        if (display == nullptr || display->told() == watched.told) continue;
        // Stored before the visibility check: an outcome told while the display is hidden is
        // dropped, not spoken late when it appears.
        watched.told = display->told();
        if (!display->gameObject().activeInHierarchy()) continue;
        const std::string sentence =
            reader_texts::OutcomeSentence(*display, User::GetInstance().Budget());
        if (!sentence.empty()) Say(platform::ReaderNews::Outcome, sentence);
    }
    platform::GameObject* focused = scene.focus().focused();
    if (focused != focused_.get()) {
        focused_ = focused;
        if (focused != nullptr)
            Say(platform::ReaderNews::Focus, reader_texts::ButtonName(*focused));
    }
}

}  // namespace app
