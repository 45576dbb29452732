#include "i18n/texts.h"

namespace i18n {

namespace {

// The one spoken language of the process, as the C library's locale is one.
std::string& Spoken() {
    static std::string spoken = "en";
    return spoken;
}

}  // namespace

const std::string& Language() {
    return Spoken();
}

void SetLanguage(std::string_view code) {
    Spoken() = code == "de" ? "de" : "en";
}

std::string SystemLanguage() {
    return "en";
}

std::string Tr(std::string_view english) {
    return std::string(english);
}

std::string Tr(std::string_view /*context*/, std::string_view english) {
    return std::string(english);
}

std::string Count(std::int64_t value) {
    // Unsigned, so that the lowest value has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace i18n
