#include <iostream>
#include <string_view>
#include <vector>

#include "app/run.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A picture is decoded into a buffer of megabytes that lives for a moment. glibc raises its
    // mmap threshold to the size of the first such buffer freed and serves the next ones from
    // the heap, which then never shrinks back: a fixed threshold hands them back at once.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return app::RunCasino(arguments, std::cout, std::cerr);
}
