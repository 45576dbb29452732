/*
 * Gives a planned drawing step its bounding box, its equality test and its translation into SDL
 * calls. The box is stored, so it has to be worked out after the kind, placement and clip are set,
 * and again if they change. Equality lets two plans be matched step by step, and HashMix boils
 * what a texture shows down to one number for that test. RunCommand leaves its clip and texture
 * settings behind, so code that draws afterwards has to set its own.
 */
#include "platform/render/draw_command.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979 / 180.0;
// As the screen rectangles work out their turns, so that a turned fill lands where it did.
constexpr float kDegreesToRadiansF = 3.14159265358979f / 180.0f;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameArea(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// The added constant keeps a zero seed with a zero value from hashing to zero. The two are summed,
// so swapping them in one call changes nothing.
std::uint64_t HashMix(std::uint64_t seed, std::uint64_t value) {
    // splitmix64's finaliser over the sum: cheap, and every input bit reaches every output bit.
    std::uint64_t x = seed + 0x9E3779B97F4A7C15ull + value;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A Copy is bounded by `dest` as it stands; the other kinds go by `area`. For a turn, the half
// sizes become those of the upright box around the turned rectangle: 10 x 4 turned by 90 degrees
// has halves 5 and 2, which become 2 and 5.
void DrawCommand::FinishBounds() {
    SDL_Rect box = dest;
    if (kind != Kind::Copy) {
        double halfX = area.w / 2.0, halfY = area.h / 2.0;
        if (angle != 0) {
            const double turn = angle * kDegreesToRadians;
            const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
            const double x = halfX * c + halfY * s, y = halfX * s + halfY * c;
            halfX = x;
            halfY = y;
        }
        const bool centred = kind == Kind::FillTurned;
        const double cx = centred ? area.x : area.x + area.w / 2.0;
        const double cy = centred ? area.y : area.y + area.h / 2.0;
        // Rounded outwards before the margin is added: a Fill from x 10.5 to 14.5 gets left 9 and
        // right 16, a width of 7.
        const int left = static_cast<int>(std::floor(cx - halfX)) - 1;
        const int top = static_cast<int>(std::floor(cy - halfY)) - 1;
        const int right = static_cast<int>(std::ceil(cx + halfX)) + 1;
        const int bottom = static_cast<int>(std::ceil(cy + halfY)) + 1;
        box = {left, top, right - left, bottom - top};
    }
    // Nothing left inside the clip is stored as a zero box, which the painter's tests for an empty
    // width rely on.
    if (!SDL_IntersectRect(&box, &clip, &bounds)) bounds = {0, 0, 0, 0};
}

bool operator==(const DrawCommand& a, const DrawCommand& b) {
    // `bounds` is left out because it follows from the fields compared here. Floats are compared
    // exactly, so the smallest shift makes a command count as changed.
    return a.kind == b.kind && a.texture == b.texture && a.content == b.content &&
           a.textureWidth == b.textureWidth && a.textureHeight == b.textureHeight &&
           SameRect(a.dest, b.dest) && SameArea(a.area, b.area) && a.angle == b.angle &&
           a.flip == b.flip && SameColor(a.color, b.color) && a.blend == b.blend &&
           SameRect(a.clip, b.clip);
}

void RunCommand(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer, &clip);
    const SDL_Color& c = command.color;
    switch (command.kind) {
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::CopyTurned:
            // These settings live on the texture, which several commands may share with different
            // tints, so they are set again before the copy.
            SDL_SetTextureBlendMode(command.texture, command.blend);
            SDL_SetTextureColorMod(command.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(command.texture, c.a);
            if (command.kind == DrawCommand::Kind::Copy) {
                SDL_RenderCopy(renderer, command.texture, nullptr, &command.dest);
            } else {
                SDL_RenderCopyExF(renderer, command.texture, nullptr, &command.area, command.angle,
                                  nullptr, command.flip);
            }
            break;
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &command.area);
            break;
        case DrawCommand::Kind::FillTurned: {
            // Two triangles, turned counter-clockwise as seen by -angle (worked out in floats,
            // as the turn of a screen rectangle is).
            const float rotation = static_cast<float>(-command.angle);
            // `angle` runs clockwise, so its negation is the counter-clockwise turn. With y down,
            // a turn of 90 takes the offset (1, 0) to (0, -1), which is upwards.
            const float turn = rotation * kDegreesToRadiansF;
            const float cosA = std::cos(turn), sinA = std::sin(turn);
            const float hx = command.area.w / 2, hy = command.area.h / 2;
            const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            SDL_Vertex vertices[4];
            for (int i = 0; i < 4; ++i) {
                const float x = corners[i][0], y = corners[i][1];
                vertices[i] = {{command.area.x + (x * cosA + y * sinA),
                                command.area.y + (-x * sinA + y * cosA)},
                               c,
                               {0, 0}};
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
            break;
        }
    }
}

}  // namespace platform
