// 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Samples in [-1, 1] (clipped beyond) as one channel of 16-bit PCM.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& monoSamples, int sampleRate);
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& monoSamples,
              int sampleRate);

}  // namespace assetgen
