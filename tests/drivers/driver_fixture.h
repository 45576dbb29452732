// A headless driver running a fresh scene, with the seed source fixed, the log captured and a
// scratch folder for pictures, sounds and screenshots.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/seed_source.h"
#include "support/temp_dir.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within `tolerance` on every channel.
inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[x], surface->format, &r, &g, &b);
    return {r, g, b};
}

// A WAV of silence, 44.1 kHz 16-bit mono.
inline void WriteSilentWav(const std::string& path, float seconds) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 44100);
    const std::uint32_t dataBytes = samples * 2;
    auto put32 = [](std::vector<unsigned char>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [](std::vector<unsigned char>& out, std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F'};
    put32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);          // PCM
    put16(wav, 1);          // mono
    put32(wav, 44100);      // sample rate
    put32(wav, 44100 * 2);  // byte rate
    put16(wav, 2);          // block align
    put16(wav, 16);         // bits
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, dataBytes);
    wav.resize(wav.size() + dataBytes, 0);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
}

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        platform::SeedSource::Fix(4242);
        platform::LogSink::ToFunction([this](std::string_view line) { logged.emplace_back(line); });
        std::filesystem::create_directories(scratch / "Images");
        std::filesystem::create_directories(scratch / "Sounds");
    }
    ~DriverTest() override {
        loop.reset();
        driver.reset();
        platform::LogSink::Off();
        platform::SeedSource::Unfix();
    }

    // Opens a headless driver of `size` pixels and builds the scene with `build`.
    void Open(platform::Vec2 size = {1920, 1080}, const platform::SceneBuilder& build = nullptr,
              platform::HeadlessOptions options = {}) {
        options.size = size;
        loop.reset();  // the loop closes the old driver before it goes
        driver = std::make_unique<platform::HeadlessDriver>(options);
        loop = std::make_unique<platform::GameLoop>(*driver, build);
        ASSERT_TRUE(loop->open());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(loop->RunFrame());
    }
    platform::Scene& scene() { return loop->scene(); }
    // Resources come from the scratch folder only, never from the build's generated assets.
    void UseScratchAssets(platform::Scene& built) const {
        built.resources().SetAssetRoot(scratch.string());
        built.resources().SetOverrideRoot(scratch.string());
    }
    Rgb Pixel(int x, int y) const { return PixelOf(driver->frame(), x, y); }
    std::string Scratch(const std::string& name) const { return (scratch / name).string(); }

    std::vector<std::string> logged;
    TempDir scratchDir{"drivers"};
    std::filesystem::path scratch = scratchDir.path();
    std::unique_ptr<platform::HeadlessDriver> driver;
    std::unique_ptr<platform::GameLoop> loop;
};
