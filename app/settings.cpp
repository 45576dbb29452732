#include "app/settings.h"

#include <toml++/toml.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/time_service.h"

namespace app {
namespace {

std::string_view TypeName(toml::node_type type) {
    switch (type) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::string:
            return "a text";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "true or false";
        default:
            return "a date or time";
    }
}

// A key's value as text, or what is wrong with it.
struct Text {
    std::string value;
    std::string problem;
};

Text TextOf(std::string_view key, const toml::node& node) {
    const auto* text = node.as_string();
    if (text == nullptr) {
        return {{},
                std::string(key) + " expects a text in quotes, got " +
                    std::string(TypeName(node.type()))};
    }
    if (text->get().empty()) return {{}, std::string(key) + " is empty"};
    return {text->get(), {}};
}

using Setter = std::function<std::string(Settings&, std::string_view, const toml::node&)>;

Setter TextKey(std::optional<std::string> Settings::*field) {
    return [field](Settings& s, std::string_view key, const toml::node& node) {
        Text text = TextOf(key, node);
        if (text.problem.empty()) s.*field = std::move(text.value);
        return text.problem;
    };
}

const std::map<std::string_view, Setter>& Keys() {
    static const std::map<std::string_view, Setter> keys{
        {"time_service_host",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             Text text = TextOf(key, node);
             if (!text.problem.empty()) return text.problem;
             if (!IsTimeServiceHost(text.value))
                 return "time_service_host expects a host name with an optional :port, got \"" +
                        text.value + "\"";
             s.timeServiceHost = std::move(text.value);
             return {};
         }},
        {"time_service_scheme",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             Text text = TextOf(key, node);
             if (!text.problem.empty()) return text.problem;
             if (text.value != "https" && text.value != "http")
                 return "time_service_scheme expects \"https\" or \"http\", got \"" + text.value +
                        "\"";
             s.timeServiceScheme = std::move(text.value);
             return {};
         }},
        {"ads_app_id", TextKey(&Settings::adsAppId)},
        {"ads_banner_id", TextKey(&Settings::adsBannerId)},
        {"ads_rewarded_id", TextKey(&Settings::adsRewardedId)},
        {"leaderboard_id", TextKey(&Settings::leaderboardId)},
        {"log", TextKey(&Settings::log)},
        {"asset_dir", TextKey(&Settings::assetDir)},
        {"session_reminder",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             const auto* flag = node.as_boolean();
             if (flag == nullptr) {
                 return std::string(key) + " expects true or false, got " +
                        std::string(TypeName(node.type()));
             }
             s.sessionReminder = flag->get();
             return {};
         }},
        {"window",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             const Text text = TextOf(key, node);
             if (!text.problem.empty())
                 return "window expects \"WIDTHxHEIGHT\" such as \"1280x720\"";
             s.window = ParseWindowSize(text.value);
             if (!s.window)
                 return "window expects \"WIDTHxHEIGHT\" such as \"1280x720\", got \"" +
                        text.value + "\"";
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

std::string Where(std::string_view source, const toml::source_region& region) {
    return "casino: " + std::string(source) + ":" + std::to_string(region.begin.line) + ":" +
           std::to_string(region.begin.column) + ": ";
}

}  // namespace

SettingsResult ParseSettings(std::string_view text, std::string_view source) {
    SettingsResult result;
    toml::table table;
    try {
        table = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        std::string message(error.description());
        if (message.find("could not determine value type") != std::string::npos)
            message += " (text goes in quotes: log = \"off\")";
        result.error = Where(source, error.source()) + message;
        return result;
    }
    // The table is sorted by key: report the problem that comes first in the file.
    toml::source_position first{};
    for (auto&& [key, node] : table) {
        std::string problem;
        const auto setter = Keys().find(key.str());
        if (setter == Keys().end()) {
            problem =
                node.is_table()
                    ? "the settings are plain keys, not tables: [" + std::string(key.str()) +
                          "] is unknown (known keys: " + KnownKeys() + ")"
                    : "unknown key '" + std::string(key.str()) + "' (known: " + KnownKeys() + ")";
        } else {
            problem = setter->second(result.settings, key.str(), node);
        }
        const toml::source_position at = key.source().begin;
        if (!problem.empty() && (result.error.empty() || at < first)) {
            first = at;
            result.error = Where(source, key.source()) + problem;
        }
    }
    if (!result.ok()) result.settings = {};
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
    std::string text(kMostSettingsBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad() || (!file && !file.eof())) {
        return {{}, "casino: cannot read the settings file " + path};
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMostSettingsBytes) {
        return {{},
                "casino: the settings file " + path + " is larger than " +
                    std::to_string(kMostSettingsBytes / 1024) + " KiB; it cannot be settings"};
    }
    SettingsResult result = ParseSettings(text, path);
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
