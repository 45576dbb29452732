// Textures of picture files. A picture is decoded at the size it is first drawn (a large file
// drawn small keeps only the small pixels) and again at its own size only once it is drawn
// larger. A picture that keeps being drawn at another size, or with the same tint, gets a copy
// made for exactly that: the software renderer copies an untinted picture 1:1 several times
// faster than it stretches it, and about seven times faster than it tints it per pixel.
// Memory is bounded two ways: copies share a byte budget (least recently drawn dropped first,
// never one drawn in the current frame), and a picture not drawn for a while (a screen left)
// is let go with its copies, to be decoded again when it shows. A large picture that is mostly
// transparent (a payline, a frame around a window) keeps only the pieces that show something.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// A colour and alpha multiplied into a picture; 255 everywhere leaves it as it is.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool none() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// A picture turned over: mirrored left to right, upside down, or both (a half turn).
struct Mirror {
    bool horizontal = false, vertical = false;
    bool none() const { return !horizontal && !vertical; }
};

struct TextureLimits {
    // Bytes of resized and tinted copies kept (one 1080p copy is 8 MB).
    std::size_t copyBytes = std::size_t{24} << 20;
    // Frames without a draw after which a picture and its copies are let go: ten seconds at
    // 60 frames per second.
    std::uint64_t idleFrames = 600;
};

class TextureCache {
public:
    // One part of a picture kept in pieces: `at` is where it lies in the whole, in pixels.
    struct Piece {
        SDL_Texture* texture = nullptr;
        SDL_Rect at{0, 0, 0, 0};
    };
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: the file could not be loaded
        int width = 0, height = 0;       // texture size in pixels (of the whole, when in pieces)
        bool tinted = false;             // the asked-for tint is already in the pixels
        bool mirrored = false;           // the asked-for mirroring is already in the pixels
        // Set when the picture is kept in pieces, which the caller draws each at its place
        // (texture is then the first piece's). Valid until the next call of the cache.
        const std::vector<Piece>* pieces = nullptr;
        bool opaque = false;  // every pixel's alpha is 255: copied without blending
    };

    using Limits = TextureLimits;

    // Draws asking for the same copy on this many consecutive frames have it made.
    static constexpr int kFramesBeforeCopy = 3;
    // How often (in frames) pictures are checked for having gone unused.
    static constexpr std::uint64_t kSweepFrames = 60;
    // Pictures of at least this many bytes are kept in pieces of kPieceTile-pixel tiles when
    // the tiles that show something hold at most four fifths of it; smaller ones down to
    // kCropFromBytes keep the box around what shows, when that is at most four fifths.
    static constexpr std::size_t kPiecesFromBytes = std::size_t{512} << 10;
    static constexpr int kPieceTile = 32;
    static constexpr std::size_t kCropFromBytes = std::size_t{16} << 10;

    explicit TextureCache(SDL_Renderer* renderer, Limits limits = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture of `file` at its own size. A file that fails to load is logged once.
    Picture Original(const std::string& file);
    // The best texture to draw `file` at drawWidth x drawHeight pixels with `tint`: the picture
    // or a copy made for that size and tint, else one made for that size, else the picture at
    // the size it was decoded. The caller stretches what is not of the drawn size and applies
    // the tint unless `tinted`.
    // A steady `mirror` (a picture shown upside down) gets a copy turned over, which draws as a
    // plain copy: the software renderer turns a picture through a new scratch picture on every
    // draw.
    Picture Get(const std::string& file, int drawWidth, int drawHeight, Tint tint = {},
                Mirror mirror = {});
    // Marks the end of a frame; copies not asked for in it stop counting towards being made,
    // and now and then pictures left undrawn for Limits::idleFrames are let go. Textures let go
    // during the frame are destroyed now: the frame is drawn once all of it is planned, and
    // may still use them.
    void EndFrame();

    std::size_t copyCount() const { return copies_.size(); }
    std::size_t copyBytes() const { return copyBytes_; }
    std::size_t pictureCount() const;                                 // files held decoded
    std::size_t bytes() const { return pictureBytes_ + copyBytes_; }  // every texture's pixels
    std::size_t peakBytes() const { return peakBytes_; }
    const Limits& limits() const { return limits_; }
    void Clear();

private:
    struct Held {  // the texture, or the pieces, of a picture or a copy
        Picture picture;
        std::vector<Piece> pieces;
        std::size_t bytes = 0;
    };
    struct Entry {
        Held held;          // at the size decoded; no texture when failed or let go
        int fileWidth = 0;  // the file's own size, once read
        int fileHeight = 0;
        bool failed = false;  // logged once, never retried
        std::uint64_t lastFrame = 0;
        std::uint64_t lastExactFrame = 0;  // the last frame it was drawn at the decoded size
    };
    struct Copy {
        Held held;
        std::uint64_t lastFrame = 0;
    };
    struct Candidate {   // a copy asked for but not made yet
        int frames = 0;  // consecutive frames it was asked for
        std::uint64_t lastFrame = 0;
    };

    // The entry of `file` with a picture decoded at least drawWidth x drawHeight (up to the
    // file's own size); 0 x 0 asks for the file's own size.
    Entry& Load(const std::string& file, int drawWidth, int drawHeight);
    // The copy of `file` at width x height with `tint`, made once it has been asked for on
    // enough frames in a row; a null texture until then or when the budget has no room.
    Picture Steady(Entry& entry, const std::string& file, int width, int height, Tint tint,
                   Mirror mirror = {});
    // Decodes `file` into `entry`: at drawWidth x drawHeight when smaller than the file, else
    // (or for 0 x 0) at its own size.
    void Decode(Entry& entry, const std::string& file, int drawWidth, int drawHeight);
    // Drops copies, least recently drawn first, until `needed` more bytes fit the budget;
    // false when only copies drawn this frame are left and it still does not fit.
    bool MakeRoom(std::size_t needed);
    void DropIdle();
    // Textures for `surface` (ARGB8888), whole or in pieces, into `held`.
    void Make(Held& held, SDL_Surface* surface, bool tinted);
    // Textures for `parts` of `surface`, whose first row is row `top` of the whole.
    bool AddPieces(Held& held, SDL_Surface* surface, const std::vector<SDL_Rect>& parts, int top);
    // `source` scaled to width x height straight into pieces, a band of tiles at a time.
    bool MakeScaledPieces(Held& held, SDL_Surface* source, int width, int height);
    // Lets go of what `held` keeps; its textures are destroyed at the end of the frame.
    void Release(Held& held);
    void Counted();  // after bytes were added: keeps the peak

    SDL_Renderer* renderer_;
    Limits limits_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Copy> copies_;
    std::unordered_map<std::string, Candidate> candidates_;
    std::vector<SDL_Texture*> retired_;  // let go this frame
    std::uint64_t frame_ = 1;
    std::size_t pictureBytes_ = 0;
    std::size_t copyBytes_ = 0;
    std::size_t peakBytes_ = 0;
};

// Loads a picture file as a 32-bit ARGB surface (null on failure; SDL_GetError says why).
SDL_Surface* LoadArgbSurface(const std::string& file);
// A copy of `source` (ARGB8888) scaled to width x height with bilinear filtering, halving
// first while it is more than twice too big so small copies do not alias.
SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height);
// The parts of an ARGB8888 surface worth keeping: runs of tiles that show something (a large
// picture) or the box around what shows (a smaller one), or the whole surface when that
// leaves out too little or the picture is tiny.
std::vector<SDL_Rect> VisibleParts(SDL_Surface* surface);
// Appends the runs of kPieceTile tiles of `surface` that show something, placed `top` rows
// down; returns their bytes.
std::size_t AddTileRuns(SDL_Surface* surface, int top, std::vector<SDL_Rect>& parts);
// Rows top .. top + band->h of `source` scaled (bilinear) to width x height, into `band`.
void ScaleRows(SDL_Surface* source, int width, int height, int top, SDL_Surface* band);
// Multiplies `tint` into every pixel of an ARGB8888 surface, as the renderer's colour and
// alpha modulation would when drawing it.
void TintSurface(SDL_Surface* surface, Tint tint);
// Turns an ARGB8888 surface over in place.
void MirrorSurface(SDL_Surface* surface, Mirror mirror);
// Whether every pixel of an ARGB8888 surface has alpha 255.
bool SurfaceOpaque(SDL_Surface* surface);

}  // namespace platform
