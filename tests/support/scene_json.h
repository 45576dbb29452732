// Reads what `casino --print-scene FILE` wrote back into a platform::ScreenDescription, so a
// test that runs the program checks its screen as an in-process test does (the objects are
// not there: `object` stays null). The shape is checked on the way, by a JSON parser of its
// own: exactly the keys "texts" and "buttons", every entry exactly its keys, each value of its
// type, colours "#rrggbbaa". Anything else fails the test that reads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/screen_description.h"

namespace scene_json {

inline bool HasKeys(const nlohmann::json& object, const std::set<std::string>& keys) {
    if (!object.is_object() || object.size() != keys.size()) return false;
    for (const std::string& key : keys) {
        if (!object.contains(key)) return false;
    }
    return true;
}

inline bool ReadRect(const nlohmann::json& value, platform::PixelRect& rect) {
    if (!value.is_array() || value.size() != 4) return false;
    for (const auto& number : value) {
        if (!number.is_number()) return false;
    }
    rect = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value[3].get<float>()};
    return true;
}

inline bool ReadColor(const nlohmann::json& value, platform::Color& color) {
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    if (text.size() != 9 || text[0] != '#') return false;
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        const std::string pair = text.substr(1 + 2 * static_cast<std::size_t>(i), 2);
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        channels[i] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The description in `json`; an empty one, and a test failure, when its shape is wrong.
inline platform::ScreenDescription Parse(const std::string& json) {
    platform::ScreenDescription description;
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !HasKeys(root, {"texts", "buttons"}) || !root["texts"].is_array() ||
        !root["buttons"].is_array()) {
        ADD_FAILURE() << "not a screen description: " << json.substr(0, 200);
        return {};
    }
    for (const auto& entry : root["texts"]) {
        platform::TextOnScreen text;
        if (!HasKeys(entry, {"name", "text", "font_px", "rect", "color"}) ||
            !entry["name"].is_string() || !entry["text"].is_string() ||
            !entry["font_px"].is_number() || !ReadRect(entry["rect"], text.rect) ||
            !ReadColor(entry["color"], text.color)) {
            ADD_FAILURE() << "a text of the wrong shape: " << entry.dump();
            return {};
        }
        text.name = entry["name"].get<std::string>();
        text.text = entry["text"].get<std::string>();
        text.fontPx = entry["font_px"].get<float>();
        description.texts.push_back(std::move(text));
    }
    for (const auto& entry : root["buttons"]) {
        platform::ButtonOnScreen button;
        if (!HasKeys(entry, {"name", "rect", "interactable"}) || !entry["name"].is_string() ||
            !ReadRect(entry["rect"], button.rect) || !entry["interactable"].is_boolean()) {
            ADD_FAILURE() << "a button of the wrong shape: " << entry.dump();
            return {};
        }
        button.name = entry["name"].get<std::string>();
        button.interactable = entry["interactable"].get<bool>();
        description.buttons.push_back(std::move(button));
    }
    return description;
}

inline platform::ScreenDescription Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no screen description at " << file;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace scene_json
