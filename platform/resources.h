// Sprites and sound clips by resource path. "Images/Cards/back" names <root>/Images/Cards/back.png
// (or .jpg, where there is no PNG) ("/" and "\" alike); a file under the override root (the
// repository's assets/) replaces the generated one. A missing resource is logged once and gives a
// handle that draws nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct ResourceEntry {
    std::string path;    // normalised resource path
    std::string file;    // the file found, empty when missing
    float duration = 0;  // seconds, for sound clips
};

// A cheap handle; the driver loads the pixels or samples from file().
class ResourceHandle {
public:
    const std::string& path() const;
    const std::string& file() const;
    bool valid() const { return entry_ && !entry_->file.empty(); }
    explicit operator bool() const { return valid(); }

protected:
    ResourceHandle() = default;
    explicit ResourceHandle(std::shared_ptr<const ResourceEntry> entry)
        : entry_(std::move(entry)) {}
    std::shared_ptr<const ResourceEntry> entry_;
};

class Sprite : public ResourceHandle {
public:
    Sprite() = default;
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.path() == b.path(); }

private:
    friend class Resources;
    using ResourceHandle::ResourceHandle;
};

class AudioClip : public ResourceHandle {
public:
    AudioClip() = default;
    float duration() const { return entry_ ? entry_->duration : 0; }  // 0 when unknown
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.path() == b.path(); }

private:
    friend class Resources;
    using ResourceHandle::ResourceHandle;
};

using AnimationFrames = std::shared_ptr<const std::vector<Sprite>>;

class Resources {
public:
    Resources();  // the roots the build compiled in

    // Where the generated assets are (build/<preset>/assets by default). Clears the caches.
    void SetAssetRoot(std::string dir);
    // Where hand-made files that replace generated ones are (<repository>/assets by default).
    void SetOverrideRoot(std::string dir);
    const std::string& assetRoot() const { return assetRoot_; }
    const std::string& overrideRoot() const { return overrideRoot_; }

    // Pictures with words on them in another language than English sit beside the English one
    // in a folder named by its code ("Images/UI/de/button_spin"); from now on LoadSprite gives
    // those of `code` where they exist ("" or "en": the English ones). Clears the caches.
    void SetPictureLanguage(std::string code);
    const std::string& pictureLanguage() const { return pictureLanguage_; }
    // The file of a resource that is neither picture nor sound ("i18n/de.po"), override first;
    // "" when there is none.
    std::string LocateFile(std::string_view path) const;

    Sprite LoadSprite(std::string_view path);
    AudioClip LoadClip(std::string_view path);
    // The frames Animations/<state>/0, /1, ... that exist; empty (logged once) when none do.
    AnimationFrames LoadAnimation(std::string_view state);

    // "\" becomes "/", repeated and outer separators go: "Images\\UI//x/" -> "Images/UI/x".
    static std::string NormalisePath(std::string_view path);

private:
    std::string Locate(const std::string& path, const char* extension) const;
    std::string LocatePicture(const std::string& path) const;
    std::string LocateWordedPicture(const std::string& path) const;

    std::string assetRoot_;
    std::string overrideRoot_;
    std::string pictureLanguage_;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_map<std::string, AudioClip> clips_;
    std::unordered_map<std::string, AnimationFrames> animations_;
};

}  // namespace platform
