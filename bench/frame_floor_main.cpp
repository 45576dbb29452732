// Prints the floor of a software frame (frame_floor.h) at 1920 x 1080, or at the size given
// as WIDTHxHEIGHT.
#include <cstdio>

#include "frame_floor.h"

int main(int argc, char** argv) {
    int width = 1920, height = 1080;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: frame_floor [WIDTHxHEIGHT]\n");
        return 2;
    }
    const double ms = bench::FloorMilliseconds(width, height, 500, 5);
    if (ms <= 0) {
        std::fprintf(stderr, "frame_floor: cannot make the software renderer: %s\n",
                     SDL_GetError());
        return 1;
    }
    std::printf("floor at %dx%d (one clear, one full-screen opaque copy): %.3f ms of CPU\n", width,
                height, ms);
    return 0;
}
