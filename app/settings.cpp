/*
 * Turns settings text into a Settings value or one error line. ReadSettingsFile checks and reads
 * the file, passes the text to ParseSettings, then joins relative paths to the file's folder.
 * ParseSettings checks the characters before toml++ sees them, then looks up each key in the table
 * of Keys(), whose setters store the value and return "" or a reason. Setters made by ChoiceKey
 * add a warning instead and return "". An error empties the settings, so a caller never gets half
 * a file.
 */
#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "app/path_check.h"
#include "app/time_service.h"
#include "app/toml_guard.h"
#include "i18n/texts.h"
#include "platform/system_reason.h"

namespace app {
namespace {

// The words are chosen to follow "got" in a message. The default case takes in the date, time and
// date-time types of toml++.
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
    // When problem is empty, value holds at least one character, because TextOf refuses an empty
    // text; otherwise value is empty.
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

// The captured member pointer lets one body serve several fields. On a problem the field is left
// as it was.
Setter TextKey(std::optional<std::string> Settings::*field) {
    return [field](Settings& s, std::string_view key, const toml::node& node) {
        Text text = TextOf(key, node);
        if (text.problem.empty()) s.*field = std::move(text.value);
        return text.problem;
    };
}

// A file or folder: refused here when the system could not take it.
Setter PathKey(std::optional<std::string> Settings::*field) {
    return [field](Settings& s, std::string_view key, const toml::node& node) {
        Text text = TextOf(key, node);
        if (text.problem.empty()) {
            // This measures the path as written. ReadSettingsFile measures again after joining it
            // to the folder, which can make it longer.
            if (const std::string tooLong = PathTooLong(text.value); !tooLong.empty())
                return std::string(key) + " " + ShownPath(text.value) + ": " + tooLong;
            s.*field = std::move(text.value);
        }
        return text.problem;
    };
}

// A default of the player's choices: a bad value is a warning, and the default stays.
Setter ChoiceKey(std::function<std::string(Settings&, const toml::node&)> take,
                 std::string_view expects, std::string_view standing) {
    // The two views are copied into strings because the setter is kept long after this call
    // returns.
    return
        [take = std::move(take), expects = std::string(expects), standing = std::string(standing)](
            Settings& s, std::string_view key, const toml::node& node) -> std::string {
            // A non-empty answer from take only means "refused"; its text is never shown, and the
            // warning is built here from the node.
            if (take(s, node).empty()) return {};
            std::string got;
            if (const auto* text = node.as_string()) {
                got = "\"" + text->get() + "\"";
            } else if (const auto* number = node.as_integer()) {
                // A whole number is shown itself, since its type may be right and only its range
                // wrong: music_volume = 150 gives "music_volume expects a whole number from 0 to
                // 100, got 150; the full volume stands".
                got = std::to_string(number->get());
            } else {
                got = std::string(TypeName(node.type()));
            }
            s.warnings.push_back(std::string(key) + " expects " + expects + ", got " + got + "; " +
                                 standing + " stands");
            // Empty although the value was bad: a reason returned here would make ParseSettings
            // refuse the whole file.
            return {};
        };
}

Setter VolumeKey(std::optional<std::int32_t> Settings::*field) {
    return ChoiceKey(
        [field](Settings& s, const toml::node& node) -> std::string {
            const auto* number = node.as_integer();
            // The range is checked on the 64-bit value, before the cast: 4294967346 cast first
            // would typically pass as 50. A float such as 50.0 is no integer node and is refused
            // too.
            if (number == nullptr || number->get() < 0 || number->get() > 100) return "bad";
            s.*field = static_cast<std::int32_t>(number->get());
            return {};
        },
        "a whole number from 0 to 100", "the full volume");
}

Setter FlagKey(std::optional<bool> Settings::*field) {
    return ChoiceKey(
        [field](Settings& s, const toml::node& node) -> std::string {
            const auto* flag = node.as_boolean();
            if (flag == nullptr) return "bad";
            s.*field = flag->get();
            return {};
        },
        "true or false", "false");
}

// The map is built on the first call and shared afterwards, so iterators from separate calls can
// be compared, as ParseSettings does with find and end. Its keys are views of literals, which live
// as long as the program.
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
        {"log", PathKey(&Settings::log)},
        {"asset_dir", PathKey(&Settings::assetDir)},
        {"session_reminder",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             // Unlike the keys made by FlagKey, a wrong type here is an error that stops the file
             // from being used.
             const auto* flag = node.as_boolean();
             if (flag == nullptr) {
                 return std::string(key) + " expects true or false, got " +
                        std::string(TypeName(node.type()));
             }
             s.sessionReminder = flag->get();
             return {};
         }},
        {"music_volume", VolumeKey(&Settings::musicVolume)},
        {"sound_volume", VolumeKey(&Settings::soundVolume)},
        {"quick_spin", FlagKey(&Settings::quickSpin)},
        {"reduce_motion", FlagKey(&Settings::reduceMotion)},
        {"larger_text", FlagKey(&Settings::largerText)},
        {"session_reminder_minutes",
         ChoiceKey(
             [](Settings& s, const toml::node& node) -> std::string {
                 const auto* number = node.as_integer();
                 if (number == nullptr ||
                     (number->get() != 0 && number->get() != 30 && number->get() != 60))
                     return "bad";
                 s.sessionReminderMinutes = static_cast<std::int32_t>(number->get());
                 return {};
             },
             "0 (off), 30 or 60", "a reminder every 60 minutes")},
        {"language", ChoiceKey(
                         [](Settings& s, const toml::node& node) -> std::string {
                             const auto* text = node.as_string();
                             if (text == nullptr) return "bad";
                             const std::string& code = text->get();
                             if (code != "system" && !i18n::Speaks(code)) return "bad";
                             // "system" is stored as a present but empty text, which stays
                             // distinct from a file without the language key.
                             s.language = code == "system" ? std::string() : code;
                             return {};
                         },
                         "\"system\", \"en\" or \"de\"", "the system's language")},
        {"window",
         [](Settings& s, std::string_view key, const toml::node& node) -> std::string {
             const Text text = TextOf(key, node);
             // The reason from TextOf is replaced, so that a number or an empty text also gets an
             // example of the form.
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

// The prefix has the form "casino: settings.toml:3:1: ", taken from the start of the region.
std::string Where(std::string_view source, const toml::source_region& region) {
    return "casino: " + std::string(source) + ":" + std::to_string(region.begin.line) + ":" +
           std::to_string(region.begin.column) + ": ";
}

}  // namespace

namespace {

// "U+FCBF" for the UTF-8 character at `at`, or "the byte 0xB2" where the bytes are no character.
std::string CharacterAt(std::string_view text, std::size_t at) {
    // Plain char may be signed; without the cast a byte such as 0xEF could be negative and fail
    // the comparisons below.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte tells how many bytes the character takes. Zero stands for an ASCII or
    // continuation byte, which is then reported as a bare byte.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // The lead byte gives its low bits and each further byte adds six. For EF B2 BF: 0xF, then
    // 0x3F2, then 0xFCBF.
    char32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    // A character cut off by the end of the text counts as a bare byte, and the loop then never
    // reads past the end.
    bool whole = length > 0 && at + length <= text.size();
    for (std::size_t i = 1; whole && i < length; ++i) {
        whole = (byte(at + i) & 0xC0) == 0x80;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    // Digits come out lowest first, so each goes to the front. The size test pads with zeros to
    // four digits for a character (U+00E9) and two for a byte.
    for (char32_t rest = whole ? code : lead; rest != 0 || hex.size() < (whole ? 4u : 2u);
         rest >>= 4)
        hex.insert(hex.begin(), kHex[rest & 0xF]);
    return whole ? "the character U+" + hex : "the byte 0x" + hex;
}

}  // namespace

SettingsResult ParseSettings(std::string_view text, std::string_view source) {
    SettingsResult result;
    // Done before parsing, so the message names the character itself and its place, whatever the
    // parser would have made of it.
    if (const auto misread = FindMisreadCharacter(text)) {
        result.error = "casino: " + std::string(source) + ":" + std::to_string(misread->line) +
                       ":" + std::to_string(misread->column) + ": " +
                       CharacterAt(text, misread->offset) +
                       " cannot stand here: beyond ASCII, only text in quotes or a comment may "
                       "hold it";
        return result;
    }
    toml::table table;
    try {
        table = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        std::string message(error.description());
        // Matches the wording of toml++; should that wording change, only the added hint is lost.
        if (message.find("could not determine value type") != std::string::npos)
            message += " (text goes in quotes: log = \"off\")";
        result.error = Where(source, error.source()) + message;
        return result;
    }
    // The table is sorted by key: report the problem that comes first in the file.
    toml::source_position first{};
    // Kept for the check after the loop, which needs the scheme and the host together but reports
    // at the scheme's place.
    toml::source_region schemeAt{};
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
            // Setters do not know where their key stands. Only the warnings from this index on are
            // new and get the place in front; earlier ones already have it.
            const std::size_t warned = result.settings.warnings.size();
            problem = setter->second(result.settings, key.str(), node);
            for (std::size_t w = warned; w < result.settings.warnings.size(); ++w)
                result.settings.warnings[w] =
                    Where(source, key.source()) + result.settings.warnings[w];
        }
        const toml::source_position at = key.source().begin;
        if (key.str() == "time_service_scheme") schemeAt = key.source();
        if (!problem.empty() && (result.error.empty() || at < first)) {
            first = at;
            result.error = Where(source, key.source()) + problem;
        }
    }
    // Waits until both keys have been read, in whichever order they stand. A file that sets only
    // the host skips this check.
    if (result.ok() && result.settings.timeServiceScheme) {
        // Without a host of its own, the scheme goes with the default one.
        const std::string problem =
            TimeServiceProblem({*result.settings.timeServiceScheme,
                                result.settings.timeServiceHost.value_or(kDefaultTimeServiceHost)});
        if (!problem.empty())
            result.error = Where(source, schemeAt) + "time_service_scheme = \"http\": " + problem;
    }
    // This drops the warnings too, so a refused file yields its error alone.
    if (!result.ok()) result.settings = {};
    return result;
}

namespace {

// What a file that is not a regular one is, in the words of the message.
std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

}  // namespace

SettingsResult ReadSettingsFile(const std::string& path, bool required) {
    const auto refuse = [&path](const std::string& why) {
        return SettingsResult{{},
                              "casino: cannot read the settings file " + ShownPath(path) +
                                  (why.empty() ? "" : " (" + why + ")")};
    };
    if (const std::string tooLong = PathTooLong(path); !tooLong.empty()) return refuse(tooLong);
    // Only a regular file is read: a FIFO would hold the start until someone writes to it, and
    // a device need not end. The type is looked at before opening, and again on what was
    // opened (without waiting), in case the name was swapped in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        // ENOTDIR means that a part of the path is not a folder, so the file is as absent as with
        // ENOENT. Other failures, such as a lack of permission, are reported even for an optional
        // file. The empty result counts as ok().
        if (!required && (error == ENOENT || error == ENOTDIR)) return {};
        return refuse(MissingReason(error));
    }
    if (!S_ISREG(info.st_mode)) return refuse(std::string(KindOf(info.st_mode)));
    // O_NONBLOCK keeps the open from waiting on a FIFO, O_NOCTTY keeps a terminal from becoming
    // the controlling one, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(MissingReason(errno));
    // One byte more than allowed: if that byte gets filled the file is too large, and the rest
    // need not be read.
    std::string text(kMostSettingsBytes + 1, '\0');
    std::size_t got = 0;
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = std::string(KindOf(info.st_mode));
    } else {
        // A read may deliver less than asked for, so it is repeated until the buffer is full or
        // the file ends.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            // A signal interrupted the read before it delivered anything; that is no failure, so
            // it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = platform::SystemReason(errno);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    // Returns only after the close above, so a failed read does not leak the descriptor.
    if (!problem.empty()) return refuse(problem);
    text.resize(got);
    // Exactly 65536 bytes still pass; 65537 do not.
    if (text.size() > kMostSettingsBytes) {
        return {{},
                "casino: the settings file " + ShownPath(path) + " is larger than " +
                    std::to_string(kMostSettingsBytes / 1024) + " KiB; it cannot be settings"};
    }
    SettingsResult result = ParseSettings(text, path);
    if (!result.ok()) return result;

    namespace fs = std::filesystem;
    // For a bare "settings.toml" the folder is empty, and joining leaves a relative path relative
    // to the working directory.
    const fs::path folder = fs::path(path).parent_path();
    std::string anchored;  // the first path the file's folder made too long
    const auto anchor = [&folder, &anchored](std::optional<std::string>& value,
                                             std::string_view key) {
        if (!value || !fs::path(*value).is_relative()) return;
        // With /data/settings.toml, "../logs/a.txt" becomes /logs/a.txt. The dots are resolved in
        // the text alone, without looking at symbolic links.
        value = (folder / *value).lexically_normal().string();
        if (const std::string tooLong = PathTooLong(*value); !tooLong.empty() && anchored.empty())
            anchored = std::string(key) + ", taken from the file's folder as " + ShownPath(*value) +
                       ": " + tooLong;
    };
    // These two words are not files; joined to the folder, "off" would turn into a path such as
    // /data/off.
    if (result.settings.log && *result.settings.log != "stderr" && *result.settings.log != "off") {
        anchor(result.settings.log, "log");
    }
    anchor(result.settings.assetDir, "asset_dir");
    // When both paths grow too long, log is the one named, since it is joined first.
    if (!anchored.empty()) return {{}, "casino: " + ShownPath(path) + ": " + anchored};
    return result;
}

}  // namespace app
