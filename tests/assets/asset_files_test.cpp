// Every resource the screens load must be in the asset folder, at the size they lay it out by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/file_headers.h"
#include "cards/card_vocabulary.h"
#include "model/cell.h"

namespace {

// Reads the game's art and sound files straight from the asset folder and checks them against
// lists written out by hand or built from the game's own symbol and card tables. Pictures go
// through one path: a list of expected sizes is built, each entry is compared with its PNG header,
// and the problems are gathered so that one failure names them all. Animation frames pass through
// the same comparison. Sounds are checked twice, first by their WAV headers, then by the samples
// of those that announce an outcome. The tests share only this folder's path, so they can run in
// any order.
const std::filesystem::path kAssets = CASINO_ASSET_DIR;

// The path is relative to the asset folder and has no extension, since Check appends ".png". A
// false transparent means alpha is not checked, not that it is forbidden.
struct Picture {
    std::string path;
    std::uint32_t width, height;
    bool transparent;  // must keep an alpha channel
};

// Names both the still picture and the animation folder of a symbol: CellId 3 with CollectionID
// "A" gives "3_A". A change here moves both lookups at once.
std::string SymbolId(const DataModel::Cell& cell) {
    return std::to_string(cell.CellId) + "_" + cell.CollectionID;
}

// The experience-bar frame names exactly as the level display builds them from the
// progress percentage a (0..99).
std::set<std::string> ExperienceBarFrames() {
    std::set<std::string> names;
    for (int a = 0; a < 100; ++a) {
        // Two percentages share a frame, and the set folds them into one name, so 100 steps leave
        // 50 names. The extra "0" keeps the number five digits long: a = 19 gives 9 and ends in
        // "00009", a = 20 gives 10 and ends in "00010".
        names.insert("Images/interface/experience_bar/experience_bar_anim/experience_bar_anim_000" +
                     std::string(a < 20 ? "0" : "") + std::to_string(a / 2));
    }
    return names;
}

std::vector<Picture> ExpectedPictures() {
    std::vector<Picture> pictures;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        pictures.push_back({"Images/Symbols/" + SymbolId(cell), 220, 220, true});
    }
    // Card paths come from the game's own naming functions, so a renamed card is looked for under
    // its new name. The back, added after the loops, has the same size as the faces.
    for (std::size_t s = 0; s < cards::kSuits.size(); ++s) {
        for (std::size_t v = 0; v < cards::kValues.size(); ++v) {
            pictures.push_back(
                {cards::PicturePath(cards::CardName(static_cast<int>(v), static_cast<int>(s))), 200,
                 290, false});
        }
    }
    pictures.push_back({std::string(cards::kBackPicture), 200, 290, false});
    // Lines are numbered from 0, so the last pair is line_19 and badge_19. Both need alpha.
    for (int line = 0; line < 20; ++line) {
        pictures.push_back({"Images/Lines/line_" + std::to_string(line), 1400, 800, true});
        pictures.push_back({"Images/Lines/badge_" + std::to_string(line), 64, 64, true});
    }
    for (const std::string& frame : ExperienceBarFrames())
        pictures.push_back({frame, 400, 40, false});
    // Paths here are bare names; the loop below puts "Images/UI/" before them. A new entry also
    // raises the total that the picture test expects.
    const Picture ui[] = {
        {"button_spin", 260, 260, false},        {"button_bet_up", 120, 120, false},
        {"button_bet_down", 120, 120, false},    {"gamble_on", 240, 110, false},
        {"gamble_off", 240, 110, false},         {"button_collect", 240, 110, false},
        {"button_double", 240, 110, false},      {"button_close", 90, 90, false},
        {"button_menu", 120, 120, false},        {"button_info", 100, 100, false},
        {"sound_on", 100, 100, false},           {"sound_off", 100, 100, false},
        {"arrow_left", 120, 160, false},         {"arrow_right", 120, 160, false},
        {"game_slot", 560, 420, false},          {"game_poker", 560, 420, false},
        {"game_lotto", 560, 420, false},         {"panel", 900, 700, false},
        {"top_bar", 1920, 110, false},           {"popup", 800, 500, false},
        {"reel_frame", 1460, 820, true},         {"label_box", 300, 90, false},
        {"button_deal", 260, 120, false},        {"button_draw", 260, 120, false},
        {"button_red", 240, 110, false},         {"button_black", 240, 110, false},
        {"button_store", 100, 100, false},       {"card_glow", 260, 350, true},
        {"turn_device", 120, 192, true},         {"button_video", 100, 100, false},
        {"button_leaderboard", 100, 100, false}, {"button_buy", 240, 110, false},
        {"button_cancel", 240, 110, false},      {"button_auto", 150, 110, false},
        {"button_choice", 200, 90, false},       {"button_choice_on", 200, 90, false},
        {"button_wide_green", 300, 110, false},  {"button_wide_blue", 300, 110, false},
        {"button_history", 100, 100, false},     {"coin", 96, 96, false},
        {"button_pays", 100, 100, false},        {"button_quick_on", 100, 100, false},
        {"button_quick_off", 100, 100, false},   {"label_box_lit", 300, 90, false},
        {"outcome_banner", 900, 130, true},      {"symbol_frame", 240, 240, true},
        {"button_settings", 100, 100, false},
    };
    for (const Picture& p : ui)
        pictures.push_back({"Images/UI/" + p.path, p.width, p.height, p.transparent});
    // Numbered balls start at 1, like the numbers they show, while the plain ones below start at
    // 0.
    for (int n = 1; n <= 48; ++n)
        pictures.push_back({"Images/Lotto/ball_" + std::to_string(n), 100, 100, false});
    // The lotto table letters its balls itself: eight plain ones, large for the flights.
    for (int k = 0; k < 8; ++k)
        pictures.push_back({"Images/Lotto/plain_ball_" + std::to_string(k), 384, 384, true});
    const Picture lotto[] = {
        {"transparent", 4, 4, true},          {"socket", 100, 100, true},
        {"hit_marker", 120, 120, true},       {"button_play", 300, 110, false},
        {"button_new_game", 280, 104, false}, {"button_replay", 280, 104, false},
    };
    for (const Picture& p : lotto)
        pictures.push_back({"Images/Lotto/" + p.path, p.width, p.height, p.transparent});
    for (const char* bg : {"menu", "slot", "poker", "lotto"}) {
        pictures.push_back({std::string("Images/Backgrounds/") + bg, 1920, 1080, false});
    }
    return pictures;
}

// "" when the picture is right, else what is wrong with it.
std::string Check(const Picture& expected) {
    // Stops at the first thing wrong, so a picture of the wrong size is not also reported for its
    // alpha channel. The size must match exactly; a larger picture of the same proportions is
    // refused too.
    const auto info = asset_test::ReadPng(kAssets / (expected.path + ".png"));
    if (!info) return expected.path + ": missing or not a PNG";
    if (info->width != expected.width || info->height != expected.height) {
        return expected.path + ": " + std::to_string(info->width) + "x" +
               std::to_string(info->height) + ", expected " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    }
    if (expected.transparent && !info->HasAlpha()) return expected.path + ": has no alpha channel";
    return "";
}

// Each problem starts on a line of its own beneath the test's message; an empty list gives an
// empty text.
std::string Report(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems)
        text += "\n  " + p;
    return text;
}

TEST(AssetFiles, EveryPictureIsThereAtItsSize) {
    const std::vector<Picture> expected = ExpectedPictures();
    // Only the total is compared, 267 pictures. Without it, a table that came back empty would
    // shorten the list and the test would pass having checked less. EXPECT rather than ASSERT lets
    // the pictures still be checked when the total is off.
    EXPECT_EQ(expected.size(),
              11u + 54u + 20u + 20u + 50u + 46u + 48u + 8u + 6u + 4u);  // the lists are whole
    std::vector<std::string> problems;
    for (const Picture& p : expected) {
        if (std::string problem = Check(p); !problem.empty()) problems.push_back(problem);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// An animation state S is the frames Animations/S/0, 1, ...: numbered from 0 without gaps.
TEST(AssetFiles, EverySymbolHasLineAndBlurAnimations) {
    std::vector<std::string> problems;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        for (const std::string& state : {SymbolId(cell), SymbolId(cell) + "_blur"}) {
            const std::filesystem::path folder = kAssets / "Animations" / state;
            std::size_t frames = 0;
            // Counts upwards until a number is missing, so frames ends as the length of the
            // unbroken run from 0. A bad frame is reported but still counted, which keeps it from
            // looking like a gap.
            while (std::filesystem::exists(folder / (std::to_string(frames) + ".png"))) {
                const std::string problem =
                    Check({"Animations/" + state + "/" + std::to_string(frames), 220, 220, true});
                if (!problem.empty()) problems.push_back(problem);
                ++frames;
            }
            std::size_t files = 0;
            // Iterating over a folder that does not exist would throw, so a missing one is left at
            // zero files and is reported below as having 0 frames.
            if (std::filesystem::is_directory(folder)) {
                for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                    files += entry.path().extension() == ".png" ? 1 : 0;
                }
            }
            if (frames < 2)
                problems.push_back(state + ": " + std::to_string(frames) + " frames from 0");
            // Files 0, 1 and 3 give frames = 2 but files = 3, which reveals the gap. A PNG in the
            // folder with any other name upsets the count in the same way.
            if (files != frames) problems.push_back(state + ": frame numbers have a gap");
        }
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(AssetFiles, EverySoundIsPcmWavAt44100Hz) {
    struct Sound {
        const char* path;
        double minSeconds, maxSeconds;
    };
    // The lengths are inclusive bounds in seconds, wide enough for a sound to be remade without
    // touching this table.
    const Sound sounds[] = {
        {"Sounds/spin", 0.2, 5},       {"Sounds/reel_stop", 0.05, 2}, {"Sounds/win", 0.2, 5},
        {"Sounds/lose", 0.2, 5},       {"Sounds/collect", 0.2, 5},    {"Sounds/click", 0.01, 1},
        {"Sounds/card_turn", 0.05, 2}, {"Sounds/ball", 0.1, 3},       {"Sounds/level_up", 0.5, 6},
        {"Sounds/big_win", 1, 6},      {"Sounds/mega_win", 1, 6},     {"Music/menu", 8, 16.5},
        {"Music/game", 8, 16.5},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.path);
        std::string error;
        const auto info = asset_test::ReadWav(kAssets / (std::string(sound.path) + ".wav"), &error);
        // An unreadable file ends the whole test here, because the checks below dereference info;
        // the sounds after it are then not looked at.
        ASSERT_TRUE(info.has_value()) << error;
        // In a WAV header, format 1 means uncompressed PCM.
        EXPECT_EQ(info->format, 1);
        EXPECT_TRUE(info->channels == 1 || info->channels == 2);
        EXPECT_EQ(info->sampleRate, 44100u);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_GE(info->Seconds(), sound.minSeconds);
        EXPECT_LE(info->Seconds(), sound.maxSeconds);
    }
}

// The sounds that tell an outcome are heard equally loud, measured as a meter's short-term
// loudness (the RMS of the loudest 0.4 s): a loss as loud as a win within 2 dB, a big and a
// mega win no quieter than a win and at most 4 dB louder. Their peaks leave headroom.
TEST(AssetFiles, TheOutcomeSoundsAreHeardEquallyLoud) {
    // Gives the RMS of the loudest window and the highest absolute sample. It returns a value, so
    // it can only use EXPECT: gtest's ASSERT needs a function returning void.
    const auto loudness = [](const char* path) {
        std::string error;
        const auto samples =
            asset_test::ReadWavSamples(kAssets / (std::string(path) + ".wav"), &error);
        EXPECT_TRUE(samples.has_value()) << path << ": " << error;
        // Zero loudness makes the callers' own checks fail: a silent win stops at the ASSERT, and
        // any other sound yields minus infinity decibels, outside every range below.
        if (!samples || samples->empty()) return std::pair{0.0, 0.0};
        // 44100 * 4 / 10 is 17640 samples. A shorter sound is measured over its whole length, so
        // the silence that would follow it does not count against it.
        const std::size_t window = std::min<std::size_t>(samples->size(), 44100 * 4 / 10);
        double sum = 0, loudest = 0, peak = 0;
        for (std::size_t i = 0; i < samples->size(); ++i) {
            const double s = (*samples)[i];
            sum += s * s;
            // The sum slides along: each new square enters and the one that left the window goes
            // out, so the sound is read once instead of once per window. With window = 3, at i = 3
            // sample 0 is dropped and samples 1 to 3 remain.
            if (i >= window) sum -= (*samples)[i - window] * (*samples)[i - window];
            // Sums count only once the window is full, first at i = window - 1.
            if (i + 1 >= window) loudest = std::max(loudest, sum);
            peak = std::max(peak, std::abs(s));
        }
        return std::pair{std::sqrt(loudest / static_cast<double>(window)), peak};
    };
    const auto [win, winPeak] = loudness("Sounds/win");
    const auto [lose, losePeak] = loudness("Sounds/lose");
    // Must come before the ratios below, which divide by win.
    ASSERT_GT(win, 0.05) << "the win is heard";
    // Amplitude ratios become decibels as 20 * log10, so 2 dB lets the loss be from about 0.79 to
    // 1.26 times the win's RMS.
    EXPECT_NEAR(20 * std::log10(lose / win), 0, 2.0) << "lose " << lose << ", win " << win;
    for (const char* big : {"Sounds/big_win", "Sounds/mega_win"}) {
        const auto [level, peak] = loudness(big);
        const double decibels = 20 * std::log10(level / win);
        // Half a decibel of tolerance below the win, about 0.94 of its RMS; the upper bound of 4
        // dB is about 1.58 times.
        EXPECT_GE(decibels, -0.5) << big;
        EXPECT_LE(decibels, 4.0) << big;
        EXPECT_LT(peak, 0.95) << big;
    }
    EXPECT_LT(winPeak, 0.95);
    EXPECT_LT(losePeak, 0.95);
}

}  // namespace
