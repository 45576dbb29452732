// The generator itself: the same program writes the same bytes however many threads it uses,
// --only limits the work, and a line-mode animation starts on the still picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "assets/file_headers.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Maps each file's path relative to root, with forward slashes, to its bytes, so that two output
// folders with different names can be compared directly.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).generic_string()] =
                asset_test::ReadAll(entry.path());
        }
    }
    return files;
}

// Runs the generator through the shell with its output discarded; 0 means success. Callers must
// quote paths inside `arguments` themselves.
int Generate(const std::string& arguments) {
    return std::system(
        (std::string("\"") + CASINO_ASSETGEN + "\" " + arguments + " > /dev/null 2>&1").c_str());
}

TEST(Generator, DeterministicAndLimitedToTheChosenJobs) {
    const TempDir scratch("assetgen");
    const fs::path& root = scratch.path();
    const std::string only = " --only Images/Symbols/9_seven --only Sounds/click";
    ASSERT_EQ(Generate("--out \"" + (root / "a").string() + "\" --jobs 1" + only), 0);
    // Same jobs, another folder and thread count: only the threading could make the bytes differ.
    ASSERT_EQ(Generate("--out \"" + (root / "b").string() + "\" --jobs 3" + only), 0);
    const auto a = Contents(root / "a"), b = Contents(root / "b");

    // Comparing inside EXPECT_TRUE keeps gtest from printing whole files when they differ.
    EXPECT_TRUE(a == b) << "two runs wrote different bytes";
    std::map<std::string, int> folders;
    // Counts files per folder, so an extra folder fails as surely as a missing frame. Choosing the
    // symbol's picture must bring both its animations.
    for (const auto& [path, bytes] : a)
        ++folders[fs::path(path).parent_path().generic_string()];
    const std::map<std::string, int> expected{{"Images/Symbols", 1},
                                              {"Animations/9_seven", 10},
                                              {"Animations/9_seven_blur", 4},
                                              {"Sounds", 1}};
    EXPECT_EQ(folders, expected);
    // map::at throws on a missing key, so the files compared next are required first.
    ASSERT_TRUE(a.count("Animations/9_seven/0.png") && a.count("Images/Symbols/9_seven.png"));
    EXPECT_EQ(a.at("Animations/9_seven/0.png"), a.at("Images/Symbols/9_seven.png"));
    // Frame 1 must differ, or the animation would stand still.
    EXPECT_NE(a.at("Animations/9_seven/1.png"), a.at("Images/Symbols/9_seven.png"));
}

TEST(Generator, RefusesAMissingOutputFolder) {
    EXPECT_NE(Generate("--only Sounds"), 0);
}

}  // namespace
