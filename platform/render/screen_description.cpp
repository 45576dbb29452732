/*
 * Walks the scene's draw list and reports the texts and clickable buttons that would leave pixels
 * on the screen, then turns that report into JSON. DescribeScreen first runs Look over the items,
 * collecting texts and one drawn flag per item, and only then judges buttons, because ButtonShows
 * reads the flags of items that come later in the list. Measuring is left to the renderer, so
 * texts get the font size and box it would use. ToJson builds its output by hand from the Append
 * helpers and ColorHex and needs no scene.
 */
#include "platform/render/screen_description.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/game_object.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {
namespace {

// Judges alpha as the 0 to 255 step it rounds to: 0.001 gives 0.255, so 0 and transparent, while
// 0.002 gives 0.51, so 1 and visible.
bool Transparent(float alpha) {
    return std::lround(alpha * 255.0f) <= 0;
}

// Whole pixels of the clip, as the renderer sets it: an empty one draws nothing.
bool ClipShows(const PixelBox& clip) {
    // Both edges are rounded before comparing, so a thin clip can vanish: from 10.6 to 11.4 both
    // edges become 11 and nothing shows, though the float width is 0.8.
    return std::lround(clip.right) > std::lround(clip.left) &&
           std::lround(clip.bottom) > std::lround(clip.top);
}

bool Overlaps(const PixelBox& box, const PixelBox& clip) {
    return !box.Empty() && !box.Intersect(clip).Empty();
}

// An object counts as being under itself, which lets ButtonShows start its walk at the button's
// own item.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

// What one object on the draw list shows: its texts, and whether anything of it is drawn.
struct Shown {
    std::vector<TextOnScreen> texts;
    bool drawn = false;
};

// Looks at one item's enabled images and texts. A text is listed only if it also sets `drawn`, but
// `drawn` can be true with no texts, when just an image shows.
Shown Look(const DrawItem& item, SceneRenderer& renderer, float scaleFactor) {
    Shown shown;
    if (!ClipShows(item.clip)) return shown;
    for (Component* component : item.object->components()) {
        if (!component->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(component)) {
            // Once something is known to be drawn, the short circuit spares further images the
            // renderer's test.
            shown.drawn = shown.drawn || (renderer.ImageShows(*image, item.rect) &&
                                          Overlaps(PixelBox::Around(item.rect), item.clip));
            continue;
        }
        auto* text = dynamic_cast<const Text*>(component);
        if (text == nullptr || Transparent(text->color.a)) continue;
        const SceneRenderer::PlacedText placed = renderer.PlaceText(*text, item.rect, scaleFactor);
        // Without a texture there are no rendered lines to measure, so the text is neither listed
        // nor counted as drawn.
        if (!placed.rendered.texture) continue;
        const PixelBox box = PixelBox::Around(placed.box);
        if (!Overlaps(box, item.clip)) continue;
        shown.texts.push_back({item.object->name(), text->text, placed.fontPx, PixelRect::Of(box),
                               text->color, item.object});
        shown.drawn = true;
    }
    return shown;
}

// A button that a player sees: it does something when clicked (a button with no listeners
// only keeps presses off what lies beneath a panel), it is not clipped away, and something of
// it or of what it holds (its picture, a label, an icon) is drawn.
bool ButtonShows(const Button& button, std::size_t at, const std::vector<DrawItem>& items,
                 const std::vector<bool>& drawn) {
    if (!button.enabled() || button.onClick.empty()) return false;
    const DrawItem& item = items[at];
    if (!ClipShows(item.clip) || !Overlaps(PixelBox::Around(item.rect), item.clip)) return false;
    // The draw list holds an object's subtree right after it.
    for (std::size_t i = at; i < items.size() && IsUnder(items[i].object, *item.object); ++i) {
        if (drawn[i]) return true;
    }
    return false;
}

void AppendNumber(std::string& out, float value) {
    // Hundredths as whole numbers: no locale, no exponent.
    const long long hundredths = std::llround(static_cast<double>(value) * 100.0);
    // The sign is written apart from the digits because the whole part may be 0: -0.5 becomes -50,
    // whose quotient by 100 is 0, and still prints "-0.5". A value such as -0.004 rounds to 0
    // first and prints "0".
    if (hundredths < 0) out += '-';
    const long long magnitude = std::llabs(hundredths);
    out += std::to_string(magnitude / 100);
    const long long fraction = magnitude % 100;
    if (fraction != 0) {
        out += '.';
        // The tens digit is written even when it is 0, and a trailing 0 is dropped: 1205 gives
        // "12.05" and 1250 gives "12.5".
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
}

// Bytes of one UTF-8 sequence starting at `at`, or 0 when it is not one (a stray continuation
// byte, a cut or overlong sequence, a surrogate, past U+10FFFF).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Plain char may be signed, so bytes from 0x80 up would compare as negative without this cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to `length` - 1 bytes past the lead.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
        point = point << 6 | (byte(at + i) & 0x3Fu);
    }
    // The smallest code point that needs this length; E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong.
    const std::uint32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = Utf8Length(text, at);
        if (length == 0) {
            out += "\\ufffd";
            // Steps over one byte only, so valid text after a broken sequence survives: E2 82 41
            // gives two replacement escapes and then "A".
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(at, length));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
        at += length;
    }
    out += '"';
}

void AppendRect(std::string& out, const PixelRect& rect) {
    const char* separator = "[";
    for (const float value : {rect.x, rect.y, rect.w, rect.h}) {
        out += separator;
        AppendNumber(out, value);
        separator = ", ";
    }
    out += ']';
}

}  // namespace

ScreenDescription DescribeScreen(const Scene& scene, SceneRenderer& renderer) {
    ScreenDescription description;
    const std::vector<DrawItem> items = DrawList(scene);
    const float scaleFactor = scene.canvas().scaleFactor;
    std::vector<bool> drawn(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Shown shown = Look(items[i], renderer, scaleFactor);
        drawn[i] = shown.drawn;
        for (TextOnScreen& text : shown.texts)
            description.texts.push_back(std::move(text));
    }
    // A second pass, since a button's label or icon follows it in the list and its flag must
    // already be set.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Button* button = items[i].object->GetComponent<Button>();
        if (button == nullptr || !ButtonShows(*button, i, items, drawn)) continue;
        // The reported area is the touch rectangle, while ButtonShows tested the item's own
        // rectangle against the clip.
        const ScreenRect touch = TouchRect(*items[i].object, items[i].rect);
        description.buttons.push_back({items[i].object->name(),
                                       PixelRect::Of(PixelBox::Around(touch)), button->interactable,
                                       items[i].object});
    }
    return description;
}

std::string ColorHex(Color color) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // Clamping keeps both hex digits inside the table, and fmax turns a NaN into 0. A channel
        // of 0.5 gives 127.5, rounded to 128, written "80".
        const long value = std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f);
        out += kHex[value >> 4];
        out += kHex[value & 0xF];
    }
    return out;
}

std::string ToJson(const ScreenDescription& description) {
    std::string out = "{\"texts\": [";
    bool first = true;
    for (const TextOnScreen& text : description.texts) {
        out += first ? "\n  {\"name\": " : ",\n  {\"name\": ";
        first = false;
        AppendString(out, text.name);
        out += ", \"text\": ";
        AppendString(out, text.text);
        out += ", \"font_px\": ";
        AppendNumber(out, text.fontPx);
        out += ", \"rect\": ";
        AppendRect(out, text.rect);
        out += ", \"color\": \"" + ColorHex(text.color) + "\"}";
    }
    // `first` is still true when no text was written, so an empty list closes on the same line as
    // "[]"; it is then reset for the buttons.
    out += first ? "],\n \"buttons\": [" : "\n ],\n \"buttons\": [";
    first = true;
    for (const ButtonOnScreen& button : description.buttons) {
        out += first ? "\n  {\"name\": " : ",\n  {\"name\": ";
        first = false;
        AppendString(out, button.name);
        out += ", \"rect\": ";
        AppendRect(out, button.rect);
        out += button.interactable ? ", \"interactable\": true}" : ", \"interactable\": false}";
    }
    out += first ? "]}\n" : "\n ]}\n";
    return out;
}

}  // namespace platform
