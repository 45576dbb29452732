/*
 * Turns what the screen shows into phrases for a screen reader. OutcomeSentence reads the
 * display's state and joins the round's name, the result and the budget. ButtonName tries one
 * source after another until it has a name: the text on show, the table of picture buttons, then
 * the object's own name; switches get their label put before the shown state. Both tables are
 * keyed by the exact object names of the scene, so renaming an object there changes what is
 * spoken.
 */
#include "table/reader_texts.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "i18n/texts.h"
#include "platform/ui.h"
#include "table/outcome_display.h"

namespace reader_texts {
namespace {

// Each table names its rounds in English (OutcomeDisplay::round); here they are spoken.
std::string RoundName(std::string_view round) {
    if (round == "Spin") return i18n::Tr("Spin");
    if (round == "Deal") return i18n::Tr("Deal");
    if (round == "Draw") return i18n::Tr("Draw");
    if (round == "Double-up") return i18n::Tr("Double-up");
    if (round == "Red or black") return i18n::Tr("Red or black");
    // A name not listed above is looked up just as the table gave it.
    return i18n::Tr(round);
}

// The first text shown on `object` or under it.
std::string ShownText(const platform::GameObject& object) {
    // An inactive object ends the search for its whole branch. A text that is disabled, empty or
    // fully transparent is only passed over, and the children are still searched in order, depth
    // first.
    if (!object.activeInHierarchy()) return {};
    if (const auto* text = object.GetComponent<platform::Text>();
        text != nullptr && text->enabled() && !text->text.empty() && text->color.a > 0) {
        return text->text;
    }
    for (int i = 0; i < object.childCount(); ++i) {
        std::string found = ShownText(*object.GetChild(i));
        if (!found.empty()) return found;
    }
    return {};
}

// A text over several lines is read as one.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

// Holds the English words, not the translation: they are looked up when a name is asked for, so a
// change of language needs no rebuilding.
struct NamedButton {
    std::string_view object;
    std::string_view english;
};

// The buttons that show a picture alone.
constexpr NamedButton kNames[] = {
    {"BetDownButton", i18n::Mark("Lower the bet")},
    {"BetUpButton", i18n::Mark("Raise the bet")},
    {"ArrowLeft", i18n::Mark("Previous game")},
    {"ArrowRight", i18n::Mark("Next game")},
    {"HistoryButton", i18n::Mark("History")},
    {"StoreButton", i18n::Mark("Store")},
    {"VideoButton", i18n::Mark("Watch a video for credits")},
    {"LeaderboardButton", i18n::Mark("Leaderboard")},
    {"InfoButton", i18n::Mark("Help")},
    {"SoundButton", i18n::Mark("Sound on or off")},
    {"QuitButton", i18n::Mark("Back to the menu")},
    {"PaytableButton", i18n::Mark("Paytable")},
    {"QuickSpinButton", i18n::Mark("Quick spin")},
    {"AutoButton", i18n::Mark("Autoplay")},
    {"GambleButton", i18n::Mark("Gamble the win")},
    {"SettingsButton", i18n::Mark("Settings")},
    {"RedButton", i18n::Mark("Red")},
    {"BlackButton", i18n::Mark("Black")},
};

// The switches of the settings panel show only their state: the reader says what it is of.
constexpr NamedButton kSwitches[] = {
    {"QuickSpinSwitch", i18n::Mark("Quick spin")},
    {"ReduceMotionSwitch", i18n::Mark("Reduce motion")},
    {"LargerTextSwitch", i18n::Mark("Larger text")},
};

bool EndsWith(std::string_view text, std::string_view end) {
    // The size is checked first because the subtraction is unsigned and would wrap round for a
    // text shorter than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "ShowOddsButton": "Show odds", "Card2": "Card 2", for a button no one has named yet.
std::string FromObjectName(std::string_view name) {
    if (EndsWith(name, "Button")) name.remove_suffix(6);
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // Only the first digit of a number gets a space before it: "Card12" becomes "Card 12". A
        // capital always starts a word, so "ShowOdds" becomes "Show odds", and a run of capitals
        // is split into single letters.
        const bool digitAfterLetter = i > 0 && std::isdigit(static_cast<unsigned char>(c)) != 0 &&
                                      std::isdigit(static_cast<unsigned char>(name[i - 1])) == 0;
        if ((upper || digitAfterLetter) && i > 0) words += ' ';
        words +=
            i > 0 && upper ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return words;
}

}  // namespace

std::string OutcomeSentence(const OutcomeDisplay& display, std::int64_t budget) {
    std::string what;
    switch (display.showing()) {
        case OutcomeDisplay::Showing::Nothing:
            return {};
        case OutcomeDisplay::Showing::Win: {
            const std::string detail = OneLine(display.Detail());
            // The amount is 0 for a banner that was not shown through ShowWin; its title then
            // takes the place of "won". A win of 150 with the detail "3 lines" gives "Spin: won
            // 150, 3 lines, budget 2,100".
            what = display.amount() > 0
                       ? i18n::Fill(i18n::Tr("won {0}"), {i18n::Count(display.amount())})
                       : OneLine(display.Title());
            if (!detail.empty()) what += ", " + detail;
            break;
        }
        case OutcomeDisplay::Showing::Line:
            what = OneLine(display.Line());
            break;
    }
    return RoundName(display.round) + ": " + what + ", " +
           i18n::Fill(i18n::Tr("budget {0}"), {i18n::Count(budget)});
}

std::string ButtonName(const platform::GameObject& button) {
    std::string name = OneLine(ShownText(button));
    for (const NamedButton& known : kSwitches) {
        // The label goes before the state, and the result is never empty, so a switch skips both
        // fallbacks below.
        if (known.object != button.name()) continue;
        std::string named = i18n::Tr(known.english);
        named += ": ";
        named += name;
        name = std::move(named);
    }
    if (name.empty()) {
        for (const NamedButton& known : kNames) {
            if (known.object == button.name()) name = i18n::Tr(known.english);
        }
    }
    if (name.empty()) {
        // "Close" anywhere in the name is enough, so "StoreCloseButton" is read as "Close" and not
        // as "Store close".
        name = button.name().find("Close") != std::string::npos
                   ? i18n::Tr("Close")
                   : i18n::Tr(FromObjectName(button.name()));
    }
    const auto* pressable = button.GetComponent<platform::Button>();
    // Added last, so it follows the name whichever source that came from. An object without a
    // Button component gets no such ending.
    if (pressable != nullptr && !pressable->interactable) name += ", " + i18n::Tr("not available");
    return name;
}

}  // namespace reader_texts
