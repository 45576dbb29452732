/*
 * Turns strings into SDL textures and reuses them while the same text, style and wrap width are
 * asked for. Get builds a key from its arguments and returns the stored result, or has Render make
 * one with a font from Font. The list holds entries in order of use and the index points into it,
 * so both must change together. Textures pushed out by newer text wait in retired_ until EndFrame,
 * which also advances the frame counter that ages entries.
 */
#include "platform/render/text_cache.h"

#include <algorithm>

#include "platform/log.h"

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t capacity)
    : renderer_(renderer),
      files_(std::move(fonts)),
      capacity_(std::max<std::size_t>(capacity, 1)) {}

// Must run before the renderer is destroyed and before TTF_Quit, since it still frees textures and
// fonts.
TextCache::~TextCache() {
    Clear();
    CloseFonts();
}

void TextCache::CloseFonts() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

// Destroys textures at once, so results returned by Get earlier in the frame must not be drawn
// afterwards.
void TextCache::Clear() {
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
    for (Entry& entry : entries_) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    }
    entries_.clear();
    index_.clear();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // Finished textures do not need their font, but font pointers obtained before this call are
    // now dangling.
    if (fonts_.size() >= kMaxFonts) CloseFonts();
    const std::string& file = bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !fontFailureLogged_) {
        fontFailureLogged_ = true;
        Log("Cannot open font ", file, ": ", TTF_GetError(), "; text is not drawn");
    }
    fonts_[key] = font;  // a failure is remembered too, so it is tried only once
    return font;
}

TextCache::Rendered TextCache::Get(std::string_view text, int pixelSize, bool bold, LineAlign align,
                                   SDL_Color ink, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return {};
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    // Bold, left-aligned white "Hi" at 24 pixels, wrapped at 300, gives "24b016777215w300|Hi".
    // Alpha is left out because Render draws opaque.
    std::string key;
    key.reserve(text.size() + 16);
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    key += std::to_string(ink.r << 16 | ink.g << 8 | ink.b);
    wrapWidth = std::max(wrapWidth, 0);
    if (wrapWidth > 0) {
        key += 'w';
        key += std::to_string(wrapWidth);
    }
    key += '|';
    key += text;
    auto found = index_.find(key);
    if (found != index_.end()) {
        // Splicing moves the node without invalidating the iterator held in index_.
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->lastFrame = frame_;
        return found->second->rendered;
    }
    // An empty result is stored too, so failing text is not rendered again while its entry
    // remains.
    Rendered rendered = Render(text, pixelSize, bold, align, ink, wrapWidth);
    if (entries_.size() >= capacity_) {
        Entry& oldest = entries_.back();
        if (oldest.rendered.texture) retired_.push_back(oldest.rendered.texture);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
    entries_.push_front({key, rendered, frame_});
    index_[std::move(key)] = entries_.begin();
    return rendered;
}

void TextCache::EndFrame() {
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
    ++frame_;
    // With sweeps every 120 frames, text last drawn in frame 119 goes at 240, but text from frame
    // 120 stays until 360.
    if (frame_ % kIdleFrames != 0) return;
    // Most recently drawn first: what has not been drawn for a while is at the back.
    while (!entries_.empty() && entries_.back().lastFrame + kIdleFrames < frame_) {
        Entry& oldest = entries_.back();
        if (oldest.rendered.texture) SDL_DestroyTexture(oldest.rendered.texture);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

TextCache::Rendered TextCache::Render(std::string_view text, int pixelSize, bool bold,
                                      LineAlign align, SDL_Color ink, int wrapWidth) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    // A string_view need not end in a null, which SDL_ttf requires.
    std::string line(text);
    int ttfAlign = align == LineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                   : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(font, ttfAlign);
    // A wrap length of 0 breaks lines only at "\n".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, line.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return {};  // e.g. text of only line breaks
    Rendered rendered{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (rendered.texture) {
        SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
    }
    return rendered;
}

}  // namespace platform
