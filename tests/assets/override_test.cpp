// The override copy: a designer's PNG or WAV under assets/ replaces the generated file of the
// same relative path. Runs the build's own copy script on temporary folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/file_headers.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using asset_test::ReadAll;
using asset_test::WriteAll;

// Each test starts from a generated folder holding one picture and one sound, lays an override
// folder over it with the CMake script in a child process, then reads the generated folder back.
// The file texts are plain words, so a check shows directly which copy survived. Apply hands back
// the script's exit status, and the tests assert it is zero before they look at the contents.
class OverrideCopy : public ::testing::Test {
protected:
    void SetUp() override {
        generated = root_.path() / "generated";
        overrides = root_.path() / "overrides";
        WriteAll(generated / "Images/UI/panel.png", "generated panel");
        WriteAll(generated / "Sounds/click.wav", "generated click");
    }

    int Apply(const fs::path& from) const {
        // The definitions come before -P because CMake reads its arguments in order and a script
        // sees only those set ahead of it. The quotes keep paths with spaces whole.
        const std::string command = std::string("\"") + CASINO_CMAKE + "\" -DOVERRIDES=\"" +
                                    from.string() + "\" -DASSETS=\"" + generated.string() +
                                    "\" -P \"" + CASINO_OVERRIDE_SCRIPT + "\" > /dev/null";
        return std::system(command.c_str());
    }

    fs::path generated, overrides;

private:
    TempDir root_{"override"};
};

TEST_F(OverrideCopy, OverrideWinsAndTheRestStays) {
    WriteAll(overrides / "Images/UI/panel.png", "designer panel");
    // Nothing generated has this path, so the script has to create the folders as well.
    WriteAll(overrides / "Images/Extra/new/badge.png", "new badge");
    WriteAll(overrides / "Music/menu.wav", "designer music");
    WriteAll(overrides / "README.md", "how overrides work");
    WriteAll(overrides / "Images/UI/notes.txt", "not an asset");

    ASSERT_EQ(Apply(overrides), 0);
    EXPECT_EQ(ReadAll(generated / "Images/UI/panel.png"), "designer panel");
    EXPECT_EQ(ReadAll(generated / "Sounds/click.wav"), "generated click");
    EXPECT_EQ(ReadAll(generated / "Images/Extra/new/badge.png"), "new badge");
    EXPECT_EQ(ReadAll(generated / "Music/menu.wav"), "designer music");
    EXPECT_FALSE(fs::exists(generated / "README.md"));
    EXPECT_FALSE(fs::exists(generated / "Images/UI/notes.txt"));
}

TEST_F(OverrideCopy, NoOverrideFolderLeavesTheGeneratedFiles) {
    // SetUp writes only the generated side, so this source folder does not exist and the script
    // must still succeed.
    ASSERT_EQ(Apply(overrides / "absent"), 0);
    EXPECT_EQ(ReadAll(generated / "Images/UI/panel.png"), "generated panel");
}

}  // namespace
