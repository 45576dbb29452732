/*
 * Turns resource paths into shared handles by looking for a file under the override root and then
 * under the asset root. Each loader normalises its path, answers from its cache when it can, and
 * otherwise locates the file and caches the result. Misses are cached too, so a missing resource
 * costs one search and one log line until the cache is cleared. Changing a root or the language
 * drops the caches that depend on it, while handles already given out share their old entry and
 * keep the old file.
 */
#include "platform/resources.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

#ifndef CASINO_ASSET_DIR
#define CASINO_ASSET_DIR "assets"
#endif
#ifndef CASINO_ASSET_OVERRIDE_DIR
#define CASINO_ASSET_OVERRIDE_DIR ""
#endif

namespace platform {

namespace {

// Only a regular file counts, so a folder of the same name is passed over.
bool IsFile(const std::string& file) {
    struct stat info {};
    return !file.empty() && stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Each byte is widened before the shift, because a byte of 128 or more shifted by 24 would
// overflow int. 44 AC 00 00 gives 68 + 172 * 256 = 44100 on a host of either byte order.
std::uint32_t ReadLittle32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Seconds of sound in a RIFF/WAVE file: the data chunk's size over the byte rate; 0 if unreadable.
float WavDuration(const std::string& file) {
    std::FILE* wav = std::fopen(file.c_str(), "rb");
    if (!wav) return 0;
    unsigned char header[12];
    float seconds = 0;
    std::uint32_t byteRate = 0;
    if (std::fread(header, 1, 12, wav) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
        std::memcmp(header + 8, "WAVE", 4) == 0) {
        unsigned char chunk[8];
        // Each chunk is a four-byte id and a four-byte size, then the body; unknown chunks are
        // skipped until the data chunk or the end of the file.
        while (std::fread(chunk, 1, 8, wav) == 8) {
            const std::uint32_t size = ReadLittle32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                unsigned char format[16];
                if (std::fread(format, 1, 16, wav) != 16) break;
                byteRate = ReadLittle32(format + 8);
                // Sixteen bytes of the body are already read, and an odd-sized chunk is followed
                // by a pad byte: size 18 skips 2, size 19 skips 3 + 1.
                if (std::fseek(wav, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0)
                    break;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                // The samples are not read: 176400 bytes at 88200 a second are 2 seconds. A data
                // chunk that comes before the format leaves 0.
                if (byteRate > 0) seconds = static_cast<float>(size) / static_cast<float>(byteRate);
                break;
            } else if (std::fseek(wav, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
                break;
            }
        }
    }
    std::fclose(wav);
    return seconds;
}

}  // namespace

const std::string& ResourceHandle::path() const {
    // A static string, so the reference returned for a handle without an entry stays valid.
    static const std::string none;
    return entry_ ? entry_->path : none;
}

const std::string& ResourceHandle::file() const {
    static const std::string none;
    return entry_ ? entry_->file : none;
}

Resources::Resources() : assetRoot_(CASINO_ASSET_DIR), overrideRoot_(CASINO_ASSET_OVERRIDE_DIR) {}

void Resources::SetAssetRoot(std::string dir) {
    assetRoot_ = std::move(dir);
    sprites_.clear();
    clips_.clear();
    animations_.clear();
}

void Resources::SetPictureLanguage(std::string code) {
    // English is held as the empty code, so "en" and "" compare equal below and switching between
    // them keeps the caches.
    if (code == "en") code.clear();
    if (code == pictureLanguage_) return;
    pictureLanguage_ = std::move(code);
    // Clips stay cached, since LoadClip does not look at the language.
    sprites_.clear();
    animations_.clear();
}

std::string Resources::LocateFile(std::string_view path) const {
    return Locate(NormalisePath(path), "");
}

void Resources::SetOverrideRoot(std::string dir) {
    overrideRoot_ = std::move(dir);
    sprites_.clear();
    clips_.clear();
    animations_.clear();
}

std::string Resources::NormalisePath(std::string_view path) {
    std::string normal;
    normal.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // Leading and repeated separators are dropped here, so at most one is left at the end for
        // the check after the loop.
        if (c == '/' && (normal.empty() || normal.back() == '/')) continue;
        normal.push_back(c);
    }
    if (!normal.empty() && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string Resources::Locate(const std::string& path, const char* extension) const {
    if (path.empty()) return {};
    for (const std::string* root : {&overrideRoot_, &assetRoot_}) {
        if (root->empty()) continue;
        std::string file = *root + "/" + path + extension;
        if (IsFile(file)) return file;
    }
    return {};
}

// A picture is a PNG, or a JPEG where it has no transparency and must be small (the page).
std::string Resources::LocatePicture(const std::string& path) const {
    // Both roots are tried for the PNG before either is tried for the JPEG.
    std::string file = Locate(path, ".png");
    return file.empty() ? Locate(path, ".jpg") : file;
}

std::string Resources::LocateWordedPicture(const std::string& path) const {
    if (!pictureLanguage_.empty()) {
        const std::size_t slash = path.rfind('/');
        // The code goes in as the last folder; a path without a slash, "logo", becomes "de/logo".
        const std::string localized =
            slash == std::string::npos
                ? pictureLanguage_ + "/" + path
                : path.substr(0, slash + 1) + pictureLanguage_ + path.substr(slash);
        std::string file = LocatePicture(localized);
        if (!file.empty()) return file;
    }
    return LocatePicture(path);
}

Sprite Resources::LoadSprite(std::string_view path) {
    std::string key = NormalisePath(path);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    auto entry = std::make_shared<ResourceEntry>();
    // The entry keeps the path asked for, not the localized one, so sprites compare equal whatever
    // language their file is in.
    entry->path = key;
    entry->file = LocateWordedPicture(key);
    if (entry->file.empty()) Log("Missing sprite: ", key);
    Sprite sprite(std::move(entry));
    sprites_.emplace(std::move(key), sprite);
    return sprite;
}

AudioClip Resources::LoadClip(std::string_view path) {
    std::string key = NormalisePath(path);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    auto entry = std::make_shared<ResourceEntry>();
    entry->path = key;
    entry->file = Locate(key, ".wav");
    if (entry->file.empty()) {
        Log("Missing sound: ", key);
    } else {
        entry->duration = WavDuration(entry->file);
    }
    AudioClip clip(std::move(entry));
    clips_.emplace(std::move(key), clip);
    return clip;
}

AnimationFrames Resources::LoadAnimation(std::string_view state) {
    std::string key = NormalisePath(state);
    auto it = animations_.find(key);
    if (it != animations_.end()) return it->second;
    auto frames = std::make_shared<std::vector<Sprite>>();
    for (int i = 0;; ++i) {
        const std::string frame = "Animations/" + key + "/" + std::to_string(i);
        // Numbering ends at the first gap: files 0, 1 and 3 give two frames. The file is looked
        // for before LoadSprite is called, which would log the frame after the last as missing.
        if (LocatePicture(frame).empty()) break;
        frames->push_back(LoadSprite(frame));
    }
    if (frames->empty()) Log("Missing animation: ", key);
    animations_.emplace(std::move(key), frames);
    return frames;
}

}  // namespace platform
