#include "platform/render/screenshot.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "platform/system_reason.h"

namespace platform {
namespace {

// An SDL stream into a growing byte buffer: the picture is encoded in memory first, so that
// writing the file is one checked step of our own (the encoder does not check its writes).
std::vector<unsigned char>& BufferOf(SDL_RWops* stream) {
    return *static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
}

SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(BufferOf(s).size()); };
    // Appends only: a seek answers where the end is, which is all the encoder asks.
    stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(BufferOf(s).size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        const auto* first = static_cast<const unsigned char*>(data);
        BufferOf(s).insert(BufferOf(s).end(), first, first + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

// Every write, the flush to the disk and the close are checked; a file left half written is
// removed. Returns "" or the reason.
std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SystemReason(errno);
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote == 0) {
            error = EIO;
        }
    }
    if (error == 0 && regular && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    if (regular) ::unlink(path.c_str());
    return SystemReason(error);
}

}  // namespace

SDL_Surface* ReadFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        return nullptr;
    }
    // A window's back buffer may carry no alpha; a screenshot is always opaque.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     y * frame->pitch);
        for (int x = 0; x < width; ++x)
            row[x] |= 0xFF000000u;
    }
    return frame;
}

bool SaveFramePng(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* frame = ReadFrame(renderer);
    if (!frame) {
        Log("Cannot read the frame for ", path, ": ", SDL_GetError());
        return false;
    }
    std::vector<unsigned char> png;
    SDL_RWops* stream = MemoryWriter(png);
    const bool encoded = stream != nullptr && IMG_SavePNG_RW(frame, stream, 1) == 0;
    SDL_FreeSurface(frame);
    if (!encoded) {
        Log("Cannot encode ", path, ": ", IMG_GetError());
        return false;
    }
    const std::string failed = WriteFile(path, png);
    if (!failed.empty()) Log("Cannot write ", path, ": ", failed);
    return failed.empty();
}

}  // namespace platform
