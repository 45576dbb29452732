/*
 * Encodes float samples as a complete mono 16-bit WAV file in memory, then writes it to disk in
 * one call. EncodeWav sizes the buffer for header and data first; ByteWriter then fills it front
 * to back, so the order of the Tag and Value calls is the file layout.
 */
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace assetgen {
namespace {
// Writes little-endian values into a buffer sized up front.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Tag(const char (&tag)[5]) {
        std::memcpy(out_.data() + at_, tag, 4);
        at_ += 4;
    }
    // Neither this nor Tag checks bounds: the bytes written must add up to the size the buffer was
    // given.
    void Value(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_ = 0;
};
}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& monoSamples, int sampleRate) {
    constexpr int kChannels = 1, kBits = 16, kHeader = 44;
    const auto dataBytes = static_cast<std::uint32_t>(monoSamples.size() * 2);
    std::vector<std::uint8_t> out(kHeader + dataBytes);
    ByteWriter w(out);
    w.Tag("RIFF");
    // The size field leaves out the tag and itself, 8 bytes in all: 44 - 8 = 36, plus the data.
    w.Value(36 + dataBytes, 4);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Value(16, 4);
    w.Value(1, 2);  // PCM
    w.Value(kChannels, 2);
    w.Value(static_cast<std::uint32_t>(sampleRate), 4);
    w.Value(static_cast<std::uint32_t>(sampleRate * kChannels * kBits / 8), 4);
    w.Value(kChannels * kBits / 8, 2);
    w.Value(kBits, 2);
    w.Tag("data");
    w.Value(dataBytes, 4);
    for (float s : monoSamples) {
        // 1.0 gives 32767 and -1.0 gives -32767, so both ends fit 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        w.Value(
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))),
            2);
    }
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& monoSamples,
              int sampleRate) {
    const std::vector<std::uint8_t> bytes = EncodeWav(monoSamples, sampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also returns false, because it leaves the stream in a failed state.
    return static_cast<bool>(out);
}

}  // namespace assetgen
