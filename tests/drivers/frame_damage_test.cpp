// What the comparison of two frames' command lists damages: nothing for the same list, the old
// and the new place of a moved picture, only the command added or taken out (the lists line
// up again after it), and every rectangle grown to hold a stretched picture it cuts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/frame_damage.h"

namespace {

using platform::DamageRegion;
using platform::DrawCommand;

// A picture copied 1:1 (or stretched, when `stretched`) at x, y, 20 x 20, in a 400 x 300 screen.
DrawCommand Picture(int x, int y, int id, bool stretched = false) {
    DrawCommand command;
    command.texture = reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(0x1000 + id));
    command.content = static_cast<std::uint64_t>(id);
    command.textureWidth = stretched ? 10 : 20;
    command.textureHeight = stretched ? 10 : 20;
    command.dest = {x, y, 20, 20};
    command.clip = {0, 0, 400, 300};
    command.FinishBounds();
    return command;
}

std::vector<DrawCommand> Row(int count) {
    std::vector<DrawCommand> row;
    for (int i = 0; i < count; ++i)
        row.push_back(Picture(i * 30, 0, i));
    return row;
}

bool Covers(const DamageRegion& damage, const SDL_Rect& rect) {
    for (const SDL_Rect& r : damage.rects()) {
        SDL_Rect both;
        if (SDL_IntersectRect(&r, &rect, &both) && SDL_RectEquals(&both, &rect)) return true;
    }
    return false;
}

TEST(FrameDamage, TheSameListDamagesNothing) {
    const platform::FrameDiff diff = platform::Diff(Row(10), Row(10));
    EXPECT_TRUE(diff.damage.empty());
    EXPECT_EQ(diff.firstChange, 10u);
}

TEST(FrameDamage, AMovedPictureDamagesWhereItWasAndWhereItIs) {
    std::vector<DrawCommand> after = Row(10);
    after[4] = Picture(300, 250, 4);  // far: two rectangles, not one around both
    const platform::FrameDiff diff = platform::Diff(Row(10), after);
    EXPECT_EQ(diff.firstChange, 4u);
    EXPECT_TRUE(Covers(diff.damage, {120, 0, 20, 20}));
    EXPECT_TRUE(Covers(diff.damage, {300, 250, 20, 20}));
    EXPECT_EQ(diff.damage.area(), 2 * 20 * 20);
}

TEST(FrameDamage, OnlyWhatWasAddedOrTakenOutIsDamaged) {
    std::vector<DrawCommand> added = Row(10);
    added.insert(added.begin() + 2, Picture(60, 200, 99));
    platform::FrameDiff diff = platform::Diff(Row(10), added);
    EXPECT_EQ(diff.damage.area(), 20 * 20);
    EXPECT_TRUE(Covers(diff.damage, {60, 200, 20, 20}));

    std::vector<DrawCommand> removed = Row(10);
    removed.erase(removed.begin() + 7);
    diff = platform::Diff(Row(10), removed);
    EXPECT_EQ(diff.damage.area(), 20 * 20);
    EXPECT_TRUE(Covers(diff.damage, {210, 0, 20, 20}));
}

TEST(FrameDamage, ARectangleThatCutsAStretchedPictureGrowsToHoldItWhole) {
    std::vector<DrawCommand> after = Row(3);
    after.push_back(Picture(100, 100, 50, true));
    DamageRegion damage;
    damage.Add({110, 110, 5, 5});  // inside the stretched picture
    damage.Add({300, 250, 10, 10});
    damage.HoldWhole(after, 0);
    EXPECT_TRUE(Covers(damage, {100, 100, 20, 20}));
    EXPECT_TRUE(Covers(damage, {300, 250, 10, 10}));
    for (const SDL_Rect& rect : damage.rects()) {
        SDL_Rect both;
        const SDL_Rect picture{100, 100, 20, 20};
        if (SDL_IntersectRect(&rect, &picture, &both)) {
            EXPECT_TRUE(SDL_RectEquals(&both, &picture)) << "a rectangle still cuts it";
        }
    }
}

}  // namespace
