#include "app/settings.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace app {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The value part after '=': a quoted text (with \" and \\ escapes) or a bare word, either
// followed by an optional comment. Returns nothing and sets `problem` when malformed.
std::optional<std::string> ParseValue(std::string_view raw, std::string& problem) {
    raw = Trim(raw);
    if (raw.empty()) {
        problem = "a value is missing after '='";
        return std::nullopt;
    }
    if (raw.front() != '"') {
        const auto comment = raw.find('#');
        std::string_view bare = Trim(raw.substr(0, comment));
        if (bare.empty()) {
            problem = "a value is missing after '='";
            return std::nullopt;
        }
        return std::string(bare);
    }
    std::string value;
    std::size_t i = 1;
    for (; i < raw.size() && raw[i] != '"'; ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
        value += raw[i];
    }
    if (i >= raw.size()) {
        problem = "the quoted value has no closing '\"'";
        return std::nullopt;
    }
    const std::string_view rest = Trim(raw.substr(i + 1));
    if (!rest.empty() && rest.front() != '#') {
        problem = "unexpected text after the quoted value";
        return std::nullopt;
    }
    return value;
}

using Setter = std::function<std::string(Settings&, const std::string&)>;

Setter Text(std::optional<std::string> Settings::*field) {
    return [field](Settings& s, const std::string& value) -> std::string {
        if (value.empty()) return "the value is empty";
        s.*field = value;
        return {};
    };
}

const std::map<std::string_view, Setter>& Keys() {
    static const std::map<std::string_view, Setter> keys{
        {"time_service_host", Text(&Settings::timeServiceHost)},
        {"ads_app_id", Text(&Settings::adsAppId)},
        {"ads_banner_id", Text(&Settings::adsBannerId)},
        {"ads_rewarded_id", Text(&Settings::adsRewardedId)},
        {"leaderboard_id", Text(&Settings::leaderboardId)},
        {"log", Text(&Settings::log)},
        {"asset_dir", Text(&Settings::assetDir)},
        {"session_reminder",
         [](Settings& s, const std::string& value) -> std::string {
             if (value != "true" && value != "false")
                 return "session_reminder expects true or false, got '" + value + "'";
             s.sessionReminder = value == "true";
             return {};
         }},
        {"window",
         [](Settings& s, const std::string& value) -> std::string {
             s.window = ParseWindowSize(value);
             if (!s.window)
                 return "window expects WIDTHxHEIGHT such as \"1280x720\", got '" + value + "'";
             return {};
         }},
    };
    return keys;
}

std::string KnownKeys() {
    std::string names;
    for (const auto& [name, setter] : Keys())
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace

SettingsResult ParseSettings(std::string_view text, std::string_view source) {
    SettingsResult result;
    std::map<std::string, bool> seen;
    int number = 0;
    for (bool more = true; more;) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        more = end != std::string_view::npos;
        if (more) text = text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;

        const auto fail = [&](const std::string& message) {
            result.error = "casino: " + std::string(source) + " line " + std::to_string(number) +
                           ": " + message;
            return result;
        };
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("expected key = value");
        const std::string key(Trim(line.substr(0, eq)));
        if (key.empty()) return fail("expected key = value");
        for (char c : key) {
            if (!IsKeyCharacter(c)) return fail("'" + key + "' is not a key name");
        }
        const auto setter = Keys().find(key);
        if (setter == Keys().end()) {
            return fail("unknown key '" + key + "' (known: " + KnownKeys() + ")");
        }
        if (seen[key]) return fail("'" + key + "' is set twice");
        seen[key] = true;
        std::string problem;
        const auto value = ParseValue(line.substr(eq + 1), problem);
        if (!value) return fail(problem);
        problem = setter->second(result.settings, *value);
        if (!problem.empty()) return fail(problem);
    }
    return result;
}

SettingsResult ReadSettingsFile(const std::string& path, bool required) {
    namespace fs = std::filesystem;
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (!exists && !error && !required) return {};
    if (!exists || fs::is_directory(path, error)) {
        return {{},
                "casino: cannot read the settings file " + path + " (" +
                    (exists ? "it is a folder" : "no such file") + ")"};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file || file.bad()) {
        return {{}, "casino: cannot read the settings file " + path};
    }
    SettingsResult result = ParseSettings(text.str(), path);
    if (!result.ok()) return result;

    const fs::path folder = fs::path(path).parent_path();
    const auto anchor = [&folder](std::optional<std::string>& value) {
        if (value && fs::path(*value).is_relative())
            value = (folder / *value).lexically_normal().string();
    };
    if (result.settings.log && *result.settings.log != "stderr" && *result.settings.log != "off") {
        anchor(result.settings.log);
    }
    anchor(result.settings.assetDir);
    return result;
}

}  // namespace app
