// Each game's help page states its theoretical return, and the double-ups theirs per call:
// the exact figures of the odds library, rounded as the page shows them.
#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "i18n/texts.h"
#include "odds/card_odds.h"
#include "odds/lotto_odds.h"
#include "odds/slot_odds.h"

namespace {

// The number the page prints right after `lead`, as text ("143.01"), or "" when it has none.
std::string NumberAfter(std::string_view body, std::string_view lead) {
    const std::size_t at = body.find(lead);
    if (at == std::string_view::npos) return "";
    const std::size_t start = at + lead.size();
    const std::size_t end = body.find(" %", start);
    return end == std::string_view::npos ? "" : std::string(body.substr(start, end - start));
}

// The exact figure in percent, rounded to as many decimals as `shown` has.
std::string Rounded(double share, const std::string& shown) {
    const std::size_t dot = shown.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, share * 100.0);
    return text;
}

TEST(HelpTexts, EachGamesPageStatesItsTheoreticalReturn) {
    const struct {
        int page;
        double rtp;
    } games[] = {
        {1, odds::SlotExact(1, 50).rtp}, {2, odds::PokerExact().rtp}, {3, odds::LottoExact().rtp}};
    for (const auto& game : games) {
        const std::string body = shell::HelpPageAt(game.page).body;
        const std::string shown = NumberAfter(body, "Theoretical return: ");
        ASSERT_FALSE(shown.empty()) << body;
        EXPECT_EQ(shown, Rounded(game.rtp, shown)) << shell::HelpPageAt(game.page).title;
        EXPECT_NE(body.find(shown + " % of the stake over many "), std::string_view::npos);
    }
    // In German the same figures, with a decimal comma.
    i18n::SetCatalogueFolders({CASINO_CATALOGUE_DIR});
    i18n::SetLanguage("de");
    for (const auto& game : games) {
        const std::string body = shell::HelpPageAt(game.page).body;
        EXPECT_NE(body.find("Theoretische Auszahlung: " + i18n::Decimal(game.rtp * 100.0, 2) +
                            " % des Einsatzes"),
                  std::string::npos)
            << body;
    }
    i18n::SetLanguage("en");
    EXPECT_EQ(NumberAfter(shell::HelpPageAt(0).body, "Theoretical return: "), "")
        << "the menu's page is no game's";
}

TEST(HelpTexts, TheDoubleUpsPagesStateTheirReturnPerCall) {
    const std::string pick = NumberAfter(shell::HelpPageAt(1).body, "A pick returns ");
    EXPECT_EQ(pick, Rounded(odds::CardDoubleUpPick().rtp, pick));
    EXPECT_EQ(pick, "92.31");
    const std::string call = NumberAfter(shell::HelpPageAt(2).body, "Each call returns ");
    EXPECT_EQ(call, Rounded(odds::RedBlackCall(true).rtp, call));
    EXPECT_EQ(call, Rounded(odds::RedBlackCall(false).rtp, call));
}

}  // namespace
