// What the texture cache keeps: copies within their byte budget (least recently drawn go
// first, never one drawn in the current frame), pictures decoded at the size they are drawn,
// pictures left undrawn let go, and large mostly transparent pictures kept in pieces.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/picture_file.h"
#include "platform/render/texture_cache.h"
#include "support/temp_dir.h"

using platform::TextureCache;
using platform::Tint;

namespace {

constexpr Tint kRed{255, 0, 0, 255};

// A software renderer on a small picture, and 32 px disc files to draw.
class TextureBudgetTest : public ::testing::Test {
protected:
    TextureBudgetTest() {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
    }
    ~TextureBudgetTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    std::string Disc(const std::string& name, int size = 32) {
        const std::string file = dir_.File(name + ".png");
        EXPECT_TRUE(platform::WriteDiscPng(file, size, {1, 1, 1, 1}));
        return file;
    }
    // The cache asked for `file` tinted red at 32 px, on `frames` frames in a row.
    static TextureCache::Picture DrawRed(TextureCache& cache, const std::string& file,
                                         int frames = TextureCache::kFramesBeforeCopy) {
        TextureCache::Picture picture;
        for (int frame = 0; frame < frames; ++frame) {
            picture = cache.Get(file, 32, 32, kRed);
            cache.EndFrame();
        }
        return picture;
    }

    TempDir dir_{"texture-budget"};
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

constexpr std::size_t kCopyBytes = 32 * 32 * 4;

TEST_F(TextureBudgetTest, CopiesStayWithinTheirBudgetAndTheLeastRecentlyDrawnGoFirst) {
    TextureCache cache(renderer_, {3 * kCopyBytes, 100000});
    const std::string a = Disc("a"), b = Disc("b"), c = Disc("c"), d = Disc("d");
    for (const std::string& file : {a, b, c})
        EXPECT_TRUE(DrawRed(cache, file).tinted);
    EXPECT_EQ(cache.copyCount(), 3u);
    DrawRed(cache, b, 1);  // drawn again: a is now the least recently drawn
    EXPECT_TRUE(DrawRed(cache, d).tinted);
    EXPECT_EQ(cache.copyCount(), 3u);
    EXPECT_LE(cache.copyBytes(), cache.limits().copyBytes);
    // a lost its copy (it is tinted per draw until one is made again); b, c, d kept theirs.
    EXPECT_FALSE(cache.Get(a, 32, 32, kRed).tinted);
    for (const std::string& file : {b, c, d})
        EXPECT_TRUE(cache.Get(file, 32, 32, kRed).tinted) << file;
}

TEST_F(TextureBudgetTest, ACopyDrawnInTheCurrentFrameIsNeverDropped) {
    TextureCache cache(renderer_, {kCopyBytes, 100000});
    const std::string a = Disc("a"), b = Disc("b");
    EXPECT_TRUE(DrawRed(cache, a).tinted);
    // Both drawn on every frame: b would need a's room, which this frame still draws.
    for (int frame = 0; frame < 2 * TextureCache::kFramesBeforeCopy; ++frame) {
        EXPECT_TRUE(cache.Get(a, 32, 32, kRed).tinted);
        const TextureCache::Picture other = cache.Get(b, 32, 32, kRed);
        EXPECT_NE(other.texture, nullptr);
        EXPECT_FALSE(other.tinted);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.copyCount(), 1u);
    // Once a is no longer drawn, b takes its place.
    EXPECT_TRUE(DrawRed(cache, b).tinted);
    EXPECT_EQ(cache.copyCount(), 1u);
    EXPECT_LE(cache.copyBytes(), cache.limits().copyBytes);
}

TEST_F(TextureBudgetTest, APictureLeftUndrawnIsLetGoAndComesBackWhenDrawnAgain) {
    TextureCache cache(renderer_, {kCopyBytes, 120});
    const std::string left = Disc("left"), shown = Disc("shown");
    DrawRed(cache, left);
    EXPECT_EQ(cache.copyCount(), 1u);
    for (int frame = 0; frame < 120 + 2 * static_cast<int>(TextureCache::kSweepFrames); ++frame) {
        cache.Get(shown, 32, 32);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.pictureCount(), 1u);  // only the one still drawn
    EXPECT_EQ(cache.copyCount(), 0u);
    EXPECT_EQ(cache.bytes(), kCopyBytes);
    EXPECT_NE(cache.Get(left, 32, 32).texture, nullptr);
    EXPECT_EQ(cache.pictureCount(), 2u);
}

TEST_F(TextureBudgetTest, APictureIsDecodedAtTheSizeItIsDrawnAndAtItsOwnOnceDrawnLarger) {
    TextureCache cache(renderer_);
    const std::string file = Disc("large", 128);
    TextureCache::Picture small = cache.Get(file, 64, 48);
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(small.height, 48);
    EXPECT_EQ(cache.bytes(), 64u * 48 * 4);
    EXPECT_EQ(cache.copyCount(), 0u);
    EXPECT_EQ(cache.Get(file, 32, 32).width, 64);  // smaller still: stretched from what is held
    TextureCache::Picture grown = cache.Get(file, 100, 100);
    EXPECT_EQ(grown.width, 128);  // the file's own size, not one decode per size on the way
    EXPECT_EQ(cache.bytes(), 128u * 128 * 4);
}

TEST_F(TextureBudgetTest, ALargeMostlyTransparentPictureIsKeptInThePiecesThatShow) {
    TextureCache cache(renderer_);
    // 512 px of transparency with a small white spot in it.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, 0);
    const SDL_Rect spot{150, 200, 60, 50};  // across two tiles of one row
    SDL_FillRect(picture, &spot, 0xFFFFFFFFu);
    const std::string file = dir_.File("sparse.png");
    ASSERT_EQ(SDL_SaveBMP(picture, (file + ".bmp").c_str()), 0);
    SDL_FreeSurface(picture);
    const std::vector<SDL_Rect> parts = [&] {
        SDL_Surface* loaded = platform::LoadArgbSurface(file + ".bmp");
        std::vector<SDL_Rect> found = platform::VisibleParts(loaded);
        SDL_FreeSurface(loaded);
        return found;
    }();
    // Tiles of 32: columns 128 to 223 in the rows of tiles from 192 and from 224.
    ASSERT_EQ(parts.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        const SDL_Rect& part = parts[static_cast<std::size_t>(row)];
        EXPECT_EQ(part.x, 128);
        EXPECT_EQ(part.y, 192 + 32 * row);
        EXPECT_EQ(part.w, 96);
        EXPECT_EQ(part.h, 32);
    }
    const TextureCache::Picture kept = cache.Get(file + ".bmp", 512, 512);
    ASSERT_NE(kept.pieces, nullptr);
    EXPECT_EQ(kept.width, 512);
    EXPECT_EQ(cache.bytes(), 2u * 96 * 32 * 4);
}

}  // namespace
