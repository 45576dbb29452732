// Every text of the game's screens lies inside its panel (support/screen_checks.h says which
// panel that is and how far inside) at every shape of window, from a phone held sideways to a
// 21:9 monitor: the menu and its panels, each table idle and after a round with its pages and
// overlays, and the popups. On a phone every text is large enough to read and every button
// large enough for a finger.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "i18n/po_catalogue.h"
#include "i18n/texts.h"
#include "lotto/balls_engine.h"
#include "platform/seed_source.h"
#include "poker/hand_generator.h"
#include "poker/hand_words.h"
#include "poker/poker_game_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/session_reminder.h"
#include "shell/table_loading.h"
#include "slot/autoplay.h"
#include "slot/game_manager.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/table_parts.h"
#include "table/table_texts.h"

namespace {

class ScreenFitTest : public ScreenTest {
public:
    // A poker deal that wins (a straight), left until red/black has opened over the table.
    void WinAPokerHand() {
        PokerGameManager& poker = *game().pokerTable();
        for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
            weight = generate().second == HandGenerator::kStraight ? 1.0 : 0.0;
        Tap("DealButton");
        Seconds(3);
        ASSERT_NE(poker.redBlack(), nullptr);
    }
    // The profile carries over from one screen to the next: each starts with the same budget,
    // whatever the rounds before it staked.
    void OpenScreen(platform::Vec2 size, const app::PlayPlan& plan) {
        User::GetInstance().SetBudget(User::kFirstRunBudget);
        // Larger text is chosen by the screens that show it.
        User::GetInstance().Settings().SetLargerText(false);
        Open(size, plan);
    }
    // A poker deal of `pattern`, left until its outcome is told.
    void DealAPokerHand(std::int32_t pattern) {
        PokerGameManager& poker = *game().pokerTable();
        for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
            weight = generate().second == pattern ? 1.0 : 0.0;
        Tap("DealButton");
        Seconds(0.85f);
    }
};

using table_texts::WinTitle;

// The words of `text` in capitals, runs of two or more letters: "YOU WIN 150" -> YOU, WIN.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    };
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
        } else if ((static_cast<unsigned char>(c) & 0x80) != 0) {
            word.push_back(c);  // a letter beyond ASCII belongs to its word
        } else {
            flush();
        }
    }
    flush();
    return words;
}

// The words `english` in the language spoken when the check runs.
std::function<std::string()> Words(const char* english) {
    return [english] { return i18n::Tr(english); };
}

struct Screen {
    const char* name;
    app::PlayPlan plan;
    std::function<void(ScreenFitTest&)> show;  // from the plan's first frames to the screen
    // A text the screen must show, so it is reached, in the language spoken (none: nullptr).
    std::function<std::string()> shows;
};

// A table played for one round by the scripted player (a seed fixes what it draws).
app::PlayPlan OneSpin() {
    app::PlayPlan plan = ScreenTest::OpenSlot();
    plan.spins = 1;
    return plan;
}
app::PlayPlan OneDeal() {
    app::PlayPlan plan = ScreenTest::OpenPoker();
    plan.deals.deals = 1;
    return plan;
}
// The six picks are distinct, and the scripted player taps them before PLAY, so the draw begins
// some frames after the table opens.
app::PlayPlan OneDraw() {
    app::PlayPlan plan = ScreenTest::OpenLotto();
    plan.picks = {3, 7, 12, 25, 31, 44};
    plan.plays = 1;
    return plan;
}

const std::vector<Screen>& Screens() {
    using Test = ScreenFitTest;
    static const std::vector<Screen> screens{
        {"menu", {}, [](Test&) {}, Words("CASINO")},
        {"monthly reward popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(
                 i18n::Tr(NotificationManager::kMonthlyRewardText));
         },
         [] { return i18n::Tr(NotificationManager::kMonthlyRewardText); }},
        {"daily bonus popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(
                 i18n::Tr(NotificationManager::kDailyBonusText), {}, table_texts::Collect());
         },
         [] { return i18n::Tr(NotificationManager::kDailyBonusText); }},
        {"store purchase popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(table_texts::CreditsAdded(120000),
                                                        table_texts::StoreTitle());
         },
         [] { return table_texts::CreditsAdded(120000); }},
        {"menu help",
         {},
         [](Test& t) { t.game().menu()->ShowInfo(); },
         Words("Welcome to the Casino")},
        {"menu history", {}, [](Test& t) { t.Tap("HistoryButton"); }, Words("THIS SESSION")},
        {"leaderboard", {}, [](Test& t) { t.Tap("LeaderboardButton"); }, Words("LEADERBOARD")},
        {"a table's files on their way",
         {},
         [](Test& t) {
             TableLoading& loading = *t.game().menu()->tableLoading;
             loading.arrived[1] = [] { return 0.4f; };
             loading.Wait(1);
         },
         [] { return i18n::Fill(i18n::Tr("Loading {0}..."), {i18n::Tr("Poker")}); }},
        {"store", Test::OpenStore(), [](Test&) {}, Words("STORE")},
        {"session reminder",
         {},
         [](Test& t) {
             const auto reminders = t.scene().FindObjectsOfType<SessionReminder>(true);
             ASSERT_EQ(reminders.size(), 1u);
             reminders.front()->Show();
         },
         nullptr},
        {"slot table", Test::OpenSlot(), [](Test&) {}, Words("BUDGET")},
        {"slot table after a spin", OneSpin(), [](Test& t) { t.Seconds(6); }, Words("BUDGET")},
        {"slot help", Test::OpenSlot(), [](Test& t) { t.game().menu()->ShowInfo(); },
         Words("Fruit Slot")},
        {"slot paytable", Test::OpenSlot(), [](Test& t) { t.Tap("PaytableButton"); },
         Words("PAYTABLE")},
        {"slot autoplay panel", Test::OpenSlot(), [](Test& t) { t.Tap("AutoButton"); }, nullptr},
        {"slot level-up popup", Test::OpenSlot(),
         [](Test& t) { table_ui::ShowPopup(*t.game().table()->topBar->level_up_popup); }, nullptr},
        {"slot big win", Test::OpenSlot(),
         [](Test& t) { t.game().table()->bigWin->Show(5000, 50); }, nullptr},
        {"card double-up", Test::OpenSlot(),
         [](Test& t) { t.game().table()->cardGame->StartGame(100); }, Words("DOUBLE UP")},
        // The outcomes, with the longest texts they can have.
        {"slot win with its line", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowWin(
                 125000, 1000, table_texts::SlotLine(19, 5, "watermelon", true, false, 12500));
             t.game().table()->bigWin->Skip();
         },
         [] { return table_texts::SlotLine(19, 5, "watermelon", true, false, 12500); }},
        {"slot free spins", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowBanner(table_texts::FreeSpinsTitle(),
                                                   table_texts::FreeSpins(5, "strawberry", 50));
         },
         [] { return table_texts::FreeSpins(5, "strawberry", 50); }},
        {"slot loss", Test::OpenSlot(),
         [](Test& t) { t.game().table()->outcome->ShowLine(table_texts::NoWin()); },
         Words("No win")},
        {"slot autoplay running", Test::OpenSlot(),
         [](Test& t) {
             t.game().autoplay()->Begin({100, 0, 0});
             ASSERT_TRUE(t.game().autoplay()->Running());
         },
         nullptr},
        {"slot autoplay stopped at a limit", Test::OpenSlot(),
         [](Test& t) {
             platform::Text& note = *t.game().autoplay()->note;
             note.text = table_texts::AutoplayStoppedAtLoss(100);
             note.gameObject().SetActive(true);
         },
         [] { return table_texts::AutoplayStoppedAtLoss(100); }},
        {"slot quick spin on", Test::OpenSlot(),
         [](Test& t) {
             User::GetInstance().SetQuickSpin(true);  // the profile carries over between sizes
             t.game().table()->ShowQuickSpin();
         },
         Words("QUICK ON")},
        {"card double-up won", Test::OpenSlot(),
         [](Test& t) {
             CardGame& gamble = *t.game().table()->cardGame;
             gamble.StartGame(100);
             gamble.outcome->ShowBanner(WinTitle(1600000), table_texts::DoubleRight(true));
         },
         [] { return table_texts::DoubleRight(true); }},
        {"card double-up lost", Test::OpenSlot(),
         [](Test& t) {
             CardGame& gamble = *t.game().table()->cardGame;
             gamble.StartGame(100);
             gamble.outcome->ShowLine(table_texts::DoubleWrong(true));
         },
         [] { return table_texts::DoubleWrong(true); }},
        {"slot gamble collected", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowBanner(WinTitle(1600000),
                                                   table_texts::DoubleCollected(14));
         },
         [] { return table_texts::DoubleCollected(14); }},
        {"poker table", Test::OpenPoker(), [](Test&) {}, Words("FULL HOUSE")},
        {"poker table after a deal", OneDeal(), [](Test& t) { t.Seconds(4); }, Words("FULL HOUSE")},
        {"poker help", Test::OpenPoker(), [](Test& t) { t.game().menu()->ShowInfo(); },
         Words("Poker")},
        {"poker win", Test::OpenPoker(),
         [](Test& t) { t.DealAPokerHand(HandGenerator::kStraight); },
         [] { return table_texts::HandWin(HandWords(HandGenerator::kStraight), 5, 50); }},
        {"poker loss", Test::OpenPoker(),
         [](Test& t) { t.DealAPokerHand(HandGenerator::kLoseHand); },
         [] { return table_texts::HandLoss(); }},
        {"red/black", Test::OpenPoker(), [](Test& t) { t.WinAPokerHand(); }, nullptr},
        {"red/black right call", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().pokerTable()->redBlack()->outcome->ShowBanner(
                 WinTitle(1600000), table_texts::DoubleRight(false));
         },
         [] { return table_texts::DoubleRight(false); }},
        {"red/black wrong call", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().pokerTable()->redBlack()->outcome->ShowLine(table_texts::DoubleWrong(false));
         },
         [] { return table_texts::DoubleWrong(false); }},
        {"leaving red/black", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().Press(app::Key::Escape);
         },
         nullptr},
        {"lotto table", Test::OpenLotto(), [](Test&) {}, Words("BUDGET")},
        {"lotto table after a draw", OneDraw(), [](Test& t) { t.Seconds(75); },
         [] { return table_texts::LottoPrizeMultiple(10000); }},
        {"lotto draw under way", OneDraw(), [](Test& t) { t.Seconds(20); }, Words("SKIP")},
        {"lotto draw skipped", OneDraw(),
         [](Test& t) {
             t.Seconds(1);
             t.Tap("LottoSkipButton");
             t.Frames(1);
             ASSERT_TRUE(t.game().lotto()->ShowingResult());
         },
         nullptr},
        {"lotto win", Test::OpenLotto(),
         [](Test& t) {
             BallsEngine& lotto = *t.game().lotto();
             lotto.playground->SetActive(true);
             lotto.outcome->ShowWin(500000, 50, table_texts::LottoWin(35));
             lotto.bigWin->Skip();
         },
         [] { return table_texts::LottoWin(35); }},
        {"lotto big win", Test::OpenLotto(),
         [](Test& t) { t.game().lotto()->bigWin->Show(500000, 50); }, Words("MEGA WIN!")},
        {"lotto loss", Test::OpenLotto(),
         [](Test& t) { t.game().lotto()->outcome->ShowLine(table_texts::LottoLoss(5, 6)); },
         [] { return table_texts::LottoLoss(5, 6); }},
        {"table history", OneSpin(),
         [](Test& t) {
             t.Seconds(6);
             t.Tap("HistoryButton");
         },
         Words("SLOT")},
        {"lotto help", Test::OpenLotto(), [](Test& t) { t.game().menu()->ShowInfo(); },
         Words("Lotto")},
        // The settings panel over each screen, and the screens with larger text.
        {"settings panel", {}, [](Test& t) { t.Tap("SettingsButton"); }, Words("REDUCE MOTION")},
        {"settings panel over the slot table", Test::OpenSlot(),
         [](Test& t) { t.Tap("SettingsButton"); }, Words("LARGER TEXT")},
        {"settings panel over red/black", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.Tap("SettingsButton");
         },
         Words("QUICK SPIN")},
        {"settings panel with larger text", Test::OpenLotto(),
         [](Test& t) {
             t.Tap("SettingsButton");
             t.Frames(2);
             t.Tap("LargerTextSwitch");
         },
         Words("LANGUAGE")},
        {"menu with larger text",
         {},
         [](Test&) { User::GetInstance().Settings().SetLargerText(true); },
         Words("CASINO")},
        {"slot table after a spin with larger text", OneSpin(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(6);
         },
         Words("BUDGET")},
        {"poker win with larger text", Test::OpenPoker(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.DealAPokerHand(HandGenerator::kStraight);
         },
         [] { return table_texts::HandWin(HandWords(HandGenerator::kStraight), 5, 50); }},
        {"red/black with larger text", Test::OpenPoker(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.WinAPokerHand();
         },
         nullptr},
        {"lotto draw under way with larger text", OneDraw(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(20);
         },
         Words("SKIP")},
        {"slot help with larger text", Test::OpenSlot(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.game().menu()->ShowInfo();
         },
         Words("Fruit Slot")},
        {"table history with larger text", OneSpin(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(6);
             t.Tap("HistoryButton");
         },
         Words("SLOT")},
    };
    return screens;
}

std::string Named(const Screen& screen, platform::Vec2 size) {
    return std::string(screen.name) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

// Each check runs in every language the game speaks: German words are longer.
const char* const kLanguages[] = {"en", "de"};

TEST_F(ScreenFitTest, EveryTextLiesInsideItsPanelAtEveryShapeOfWindow) {
    // Phones at 19.5:9 and 16:9, a 4:3 tablet, full HD, a 21:9 monitor.
    const platform::Vec2 sizes[] = {
        {844, 390}, {854, 480}, {1024, 768}, {1920, 1080}, {2560, 1080}};
    for (const char* language : kLanguages) {
        Speak(language);
        for (const platform::Vec2 size : sizes) {
            for (const Screen& screen : Screens()) {
                SCOPED_TRACE(Named(screen, size) + " in " + language);
                OpenScreen(size, screen.plan);
                screen.show(*this);
                Seconds(2);  // popups and panels grow into place
                const platform::ScreenDescription shown = Describe();
                if (screen.shows != nullptr) {
                    EXPECT_NE(shown.FindTextShowing(screen.shows()), nullptr)
                        << "'" << screen.shows() << "' is not on the screen";
                }
                for (const std::string& fault : screen_checks::TextsOutsidePanels(shown))
                    ADD_FAILURE() << fault;
            }
        }
    }
}

// A phone held sideways: no text under 11 pixels, no button a finger cannot hit (44 pixels),
// on any screen, the table beneath an open panel included.
TEST_F(ScreenFitTest, OnAPhoneEveryTextCanBeReadAndEveryButtonHitByAFinger) {
    const platform::Vec2 phone{844, 390};
    for (const char* language : kLanguages) {
        Speak(language);
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(Named(screen, phone) + " in " + language);
            OpenScreen(phone, screen.plan);
            screen.show(*this);
            Seconds(2);
            const platform::ScreenDescription shown = Describe();
            EXPECT_FALSE(shown.texts.empty());
            for (const std::string& fault : screen_checks::TooSmall(shown, 11, 44))
                ADD_FAILURE() << fault;
        }
    }
}

// The two texts that ran out: the monthly reward's message now wraps inside its window, and
// the poker help's long line keeps clear of the panel's frame.
TEST_F(ScreenFitTest, TheMonthlyRewardWrapsAndTheLongHelpLineShrinksInsideTheirPanels) {
    // At the design's own size the scale is 1, so the font sizes below are the design's numbers.
    Open({1920, 1080});
    game().notifications()->ShowNotification(NotificationManager::kMonthlyRewardText);
    Seconds(2);
    const platform::ScreenDescription popup = Describe();
    // Points into `popup`, which therefore has to stay alive while it is used; the same holds for
    // `line` and `help`.
    const platform::TextOnScreen* message =
        popup.FindTextShowing(NotificationManager::kMonthlyRewardText);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->fontPx, 40) << "wrapped, not shrunk";
    // 1.8 x 40 = 72 pixels: more than one line of this font takes, and less than two full lines.
    EXPECT_GT(message->rect.h, 1.8f * 40) << "two lines";
    EXPECT_EQ(screen_checks::PanelOf(*message).name, "Window");

    Open({1920, 1080}, OpenPoker());
    game().menu()->ShowInfo();
    Frames(2);
    const platform::ScreenDescription help = Describe();
    const platform::TextOnScreen* line = help.FindText("Line1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(screen_checks::PanelOf(*line).name, "Panel");
    // With the next check this allows only sizes between 32 and 34: the line did shrink, but by
    // less than 2 pixels. Line0 is the measure of an unshrunk line.
    EXPECT_LT(line->fontPx, 34) << "drawn a little smaller than the other lines";
    EXPECT_GT(line->fontPx, 32);
    EXPECT_EQ(help.FindText("Line0")->fontPx, 34);
}

// The text of a PO file at `path`.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of every English text of the template (translated or not) that the German texts
// do not use (so not "OK", "POKER" or "CREDITS"): a German screen that shows one of them shows
// a text left in English.
std::set<std::string> EnglishOnlyWords() {
    std::set<std::string> english, both;
    // The template's msgid lines and the quoted lines that continue them (escapes do not
    // matter to the words).
    std::istringstream lines(FileText(std::string(CASINO_CATALOGUE_DIR) + "/casino.pot"));
    bool inMsgid = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("msgid ", 0) == 0) {
            inMsgid = true;
        } else if (line.empty() || line[0] != '"') {
            inMsgid = false;
        }
        if (!inMsgid) continue;
        for (const std::string& word : WordsOf(line.substr(line.find('"'))))
            english.insert(word);
    }
    const i18n::PoCatalogue german =
        i18n::PoCatalogue::Parse(FileText(std::string(CASINO_CATALOGUE_DIR) + "/de.po"));
    for (const auto& message : german.Messages()) {
        for (const std::string& word : WordsOf(message.translation))
            both.insert(word);
    }
    for (const std::string& word : both)
        english.erase(word);
    // Escapes read as words of their own.
    english.erase("N");
    return english;
}

TEST_F(ScreenFitTest, EveryScreenInGermanShowsNoEnglishWords) {
    const std::set<std::string> english = EnglishOnlyWords();
    ASSERT_GT(english.size(), 100u);
    ASSERT_TRUE(english.count("WIN")) << "the catalogue was read";
    Speak("de");
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        OpenScreen({844, 390}, screen.plan);
        screen.show(*this);
        Seconds(2);
        for (const platform::TextOnScreen& shown : Describe().texts) {
            for (const std::string& word : WordsOf(shown.text)) {
                if (english.count(word))
                    ADD_FAILURE() << shown.name << " \"" << shown.text << "\" says " << word;
            }
        }
    }
}

// Whatever the game shows when the language changes says it in the new language at once, as
// a game opened in that language would: the menu, each table after a round, a popup.
TEST_F(ScreenFitTest, ANewLanguageRewritesTheTextsOnScreenAtOnce) {
    const struct {
        const char* name;
        app::PlayPlan plan;
        float seconds;
    } screens[] = {
        {"menu", {}, 1}, {"slot", OneSpin(), 6}, {"poker", OneDeal(), 4}, {"lotto", OneDraw(), 75}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        const auto texts = [this] {
            std::multiset<std::pair<std::string, std::string>> shown;
            for (const platform::TextOnScreen& text : Describe().texts)
                shown.emplace(text.name, text.text);
            return shown;
        };
        // The same draws in both runs.
        Speak("de");
        platform::SeedSource::Fix(12345);
        OpenScreen({1920, 1080}, screen.plan);
        Seconds(screen.seconds);
        const auto german = texts();
        Speak("en");
        platform::SeedSource::Fix(12345);
        OpenScreen({1920, 1080}, screen.plan);
        Seconds(screen.seconds);
        const auto english = texts();
        i18n::SetLanguage("de");
        EXPECT_EQ(texts(), german);
        EXPECT_NE(english, german);
        i18n::SetLanguage("en");
        EXPECT_EQ(texts(), english);
    }
}

}  // namespace
