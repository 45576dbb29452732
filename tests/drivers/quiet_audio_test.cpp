// A missing sound card is one "playing silently" line in the game's log, not a page of
// alsa-lib complaints on the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/mixer.h"

namespace {

TEST(QuietAudio, ASoundDeviceThatCannotOpenPrintsNothingOnStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "casino_no_such_device", 1);  // also quiet where a sound card exists
    const std::string captured =
        ::testing::TempDir() + "quiet-audio-" + std::to_string(::getpid()) + ".txt";
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE* file = std::fopen(captured.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ::dup2(::fileno(file), 2);
    const bool opened = platform::Mixer::Open() != nullptr;
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(captured);
    std::ostringstream text;
    text << in.rdbuf();
    std::remove(captured.c_str());
    if (opened) GTEST_SKIP() << "the device opened after all";
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

}  // namespace
