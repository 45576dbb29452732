#include "profile/stored_budget.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kKey = "Budget";
constexpr std::size_t kMostShown = 40;

bool IsWholeNumber(const std::string& text) {
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == sign) return false;
    for (std::size_t i = sign; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// A real number in decimal (SQLite's text form of one, such as 5000.5 or 1.0e+20); not the
// hexadecimal, "inf" or "nan" forms strtod also reads.
bool ReadReal(const std::string& text, double& value) {
    if (text.empty() || text.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// The stored bytes as a line of the log: quoted, control bytes escaped, a long one cut.
std::string Shown(const std::string& text) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMostShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xf];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown + (text.size() > kMostShown ? "...\"" : "\"");
}

}  // namespace

StoredBudget ReadStoredBudget(const platform::Preferences& store) {
    using Kind = StoredBudget::Kind;
    if (!store.HasKey(kKey)) return {Kind::Unreadable, 0, "nothing"};
    // A text reads back whatever the fallback; an integer reads as the fallback.
    const std::string text = store.GetString(kKey);
    const bool isText = store.GetString(kKey, "-") == text;
    if (isText && !IsWholeNumber(text)) {
        double real = 0;
        if (!ReadReal(text, real)) return {Kind::Unreadable, 0, Shown(text)};
        if (real < 0) return {Kind::Unreadable, 0, text};
        constexpr double kMost = std::numeric_limits<std::int32_t>::max();
        return {Kind::RealNumber, static_cast<std::int32_t>(std::trunc(std::fmin(real, kMost))),
                text};
    }
    // An integer, or a whole number written as text: the store reads it, and says so when it
    // does not fit in 32 bits.
    const std::int32_t credits = store.GetInt(kKey);
    if (credits < 0) return {Kind::Unreadable, 0, std::to_string(credits)};
    return {Kind::Credits, credits, std::to_string(credits)};
}
