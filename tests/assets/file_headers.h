// Reads what the tests need from PNG and WAV headers, without decoding the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace asset_test {

struct PngInfo {
    std::uint32_t width = 0, height = 0;
    int colorType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool HasAlpha() const { return colorType == 4 || colorType == 6 || colorType == 3; }
};
// Empty when the file is missing or is not a PNG with an IHDR chunk first.
std::optional<PngInfo> ReadPng(const std::filesystem::path& file);

struct WavInfo {
    int format = 0;  // 1 = PCM
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::size_t dataOffset = 0;  // where the samples start in the file
    double Seconds() const;
};
// Walks the RIFF chunks; empty when the file is not a WAVE with "fmt " and "data" chunks that
// fit inside it. `error` (if given) says what was wrong.
std::optional<WavInfo> ReadWav(const std::filesystem::path& file, std::string* error = nullptr);

// The samples of a 16-bit PCM WAVE in [-1, 1), its channels mixed to one; empty when ReadWav
// refuses the file or it is not 16-bit PCM.
std::optional<std::vector<float>> ReadWavSamples(const std::filesystem::path& file,
                                                 std::string* error = nullptr);

std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::string& bytes);

}  // namespace asset_test
