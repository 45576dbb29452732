/*
 * Puts one form of value after another under `Budget` and checks how ReadStoredBudget classifies
 * it, which credits it yields and how it words what it found. Integers and whole-number text give
 * Credits, reals keep their whole part as RealNumber, and negative, missing or other content is
 * Unreadable with 0 credits.
 */
#include "profile/stored_budget.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/memory_preferences.h"

namespace {

using Kind = StoredBudget::Kind;

// Every form a save may hold under "Budget"; the store reads a real or a blob as its text.
TEST(StoredBudget, OnlyWholeCreditsFromZeroUpAreABudgetAndARealKeepsItsWholePart) {
    const struct {
        const char* name;
        std::function<void(platform::MemoryPreferences&)> store;
        Kind kind;
        // A real loses its fraction, 5000.5 giving 5000, and 1.0e+30 stops at the 32-bit maximum.
        // Unreadable rows hold 0, so only `kind` tells them from a budget that is truly 0.
        std::int32_t credits;
        // Numbers appear bare and other text in quotes with unprintable bytes escaped, so an empty
        // text differs from a missing key, which reads as nothing.
        const char* found;
    } cases[] = {
        {"an integer", [](auto& s) { s.SetInt("Budget", 5000); }, Kind::Credits, 5000, "5000"},
        {"nothing left", [](auto& s) { s.SetInt("Budget", 0); }, Kind::Credits, 0, "0"},
        {"a whole number as text", [](auto& s) { s.SetString("Budget", "5000"); }, Kind::Credits,
         5000, "5000"},
        {"a real", [](auto& s) { s.SetString("Budget", "5000.5"); }, Kind::RealNumber, 5000,
         "5000.5"},
        {"a real past 32 bits", [](auto& s) { s.SetString("Budget", "1.0e+30"); }, Kind::RealNumber,
         std::numeric_limits<std::int32_t>::max(), "1.0e+30"},
        {"a text", [](auto& s) { s.SetString("Budget", "lots"); }, Kind::Unreadable, 0, "\"lots\""},
        {"an empty text", [](auto& s) { s.SetString("Budget", ""); }, Kind::Unreadable, 0, "\"\""},
        {"a blob", [](auto& s) { s.SetString("Budget", std::string("\0\xff", 2)); },
         Kind::Unreadable, 0, "\"\\x00\\xff\""},
        {"hexadecimal", [](auto& s) { s.SetString("Budget", "0x10"); }, Kind::Unreadable, 0,
         "\"0x10\""},
        {"infinity", [](auto& s) { s.SetString("Budget", "inf"); }, Kind::Unreadable, 0, "\"inf\""},
        {"a negative integer", [](auto& s) { s.SetInt("Budget", -50); }, Kind::Unreadable, 0,
         "-50"},
        {"a negative text", [](auto& s) { s.SetString("Budget", "-70"); }, Kind::Unreadable, 0,
         "-70"},
        {"a negative real", [](auto& s) { s.SetString("Budget", "-3.5"); }, Kind::Unreadable, 0,
         "-3.5"},
        {"missing", [](auto&) {}, Kind::Unreadable, 0, "nothing"},
    };
    for (const auto& c : cases) {
        // A new store for each row keeps the key really missing in the last one.
        platform::MemoryPreferences store;
        c.store(store);
        const StoredBudget read = ReadStoredBudget(store);
        EXPECT_EQ(read.kind, c.kind) << c.name;
        EXPECT_EQ(read.credits, c.credits) << c.name;
        EXPECT_EQ(read.found, c.found) << c.name;
    }
}

}  // namespace
