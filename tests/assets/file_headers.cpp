/*
 * Turns raw PNG and WAV bytes into the few numbers the asset tests compare, and loads or stores
 * whole files for them. A PNG is judged from its first 26 bytes, while a WAV is read whole and
 * walked chunk by chunk. ReadWavSamples builds on that walk: it relies on the data offset and size
 * already being checked against the file's length, then reads the file again to convert the
 * samples. Failures come back as an empty optional, not as an exception.
 */
#include "assets/file_headers.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace asset_test {
namespace {

// PNG stores the high byte first: 00 00 00 DC is 220. Widening each byte before the shift keeps a
// first byte of 0x80 or more from overflowing a signed int.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}
// Starts from the last byte, the highest one: 44 AC 00 00 becomes 0xAC44, or 44100. `bytes` may be
// at most 4.
std::uint32_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

}  // namespace

// A file that cannot be opened gives an empty string, which ReadWav then refuses as too short.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::optional<PngInfo> ReadPng(const std::filesystem::path& file) {
    // Signature 8, chunk length 4, chunk type 4, width 4, height 4, bit depth 1 and colour type 1
    // make 26, so the colour type is the last byte.
    unsigned char head[26];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || BigEndian(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return PngInfo{BigEndian(head + 16), BigEndian(head + 20), head[25]};
}

double WavInfo::Seconds() const {
    const double bytesPerSecond = sampleRate * channels * (bitsPerSample / 8.0);
    // The test for zero covers a default WavInfo or a header with no rate, channels or bits.
    return bytesPerSecond > 0 ? dataBytes / bytesPerSecond : 0;
}

std::optional<WavInfo> ReadWav(const std::filesystem::path& file, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<WavInfo> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    const std::string bytes = ReadAll(file);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return fail("not a RIFF WAVE file");
    }
    // The RIFF size leaves out the 8 bytes of its own tag and length.
    if (LittleEndian(p + 4, 4) + 8 != bytes.size())
        return fail("RIFF size does not match the file");
    WavInfo info;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = LittleEndian(p + at + 4, 4);
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (at + 8 + size > bytes.size()) return fail("a chunk runs past the end of the file");
        const unsigned char* body = p + at + 8;
        // The fields used end at byte 16 of the body. A shorter chunk is passed over and ends as
        // "no fmt chunk".
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            info.format = static_cast<int>(LittleEndian(body, 2));
            info.channels = static_cast<int>(LittleEndian(body + 2, 2));
            info.sampleRate = LittleEndian(body + 4, 4);
            info.bitsPerSample = static_cast<int>(LittleEndian(body + 14, 2));
            haveFormat = true;
        } else if (bytes.compare(at, 4, "data") == 0) {
            info.dataBytes = size;
            info.dataOffset = at + 8;
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("no fmt chunk");
    if (!haveData) return fail("no data chunk");
    return info;
}

std::optional<std::vector<float>> ReadWavSamples(const std::filesystem::path& file,
                                                 std::string* error) {
    const auto info = ReadWav(file, error);
    if (!info) return std::nullopt;
    if (info->format != 1 || info->bitsPerSample != 16 || info->channels < 1) {
        if (error != nullptr) *error = "not 16-bit PCM";
        return std::nullopt;
    }
    const std::string bytes = ReadAll(file);
    const std::size_t end = info->dataOffset + info->dataBytes;
    const auto channels = static_cast<std::size_t>(info->channels);
    std::vector<float> samples;
    samples.reserve(info->dataBytes / 2 / channels);
    // One step per frame, a sample for each channel; an incomplete frame at the end is dropped.
    for (std::size_t at = info->dataOffset; at + 2 * channels <= end; at += 2 * channels) {
        float mixed = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            // Going through unsigned char stops a low byte of 0x80 or more from spreading its sign
            // over the high byte. Bytes 00 80 give 0x8000, then -32768, then -1.0.
            const auto lo = static_cast<unsigned char>(bytes[at + 2 * c]);
            const auto hi = static_cast<unsigned char>(bytes[at + 2 * c + 1]);
            const auto value =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
            mixed += static_cast<float>(value) / 32768.0f;
        }
        samples.push_back(mixed / static_cast<float>(channels));
    }
    return samples;
}

}  // namespace asset_test
