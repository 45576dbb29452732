/*
 * Checks how resource names turn into files and how animation and audio players use what was
 * loaded. The fixture points the scene's resources at two trees in a temporary folder, and tests
 * create the files they need there or leave them out to see how a missing one is handled. A name
 * is reduced to one normal form, which then identifies the resource in paths, log lines and play
 * counts. Time advances in frames of 1/60 s, so picture changes and clip ends can be worked out as
 * frame counts.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/engine_fixture.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using platform::GameObject;

namespace {

// Asset and override roots in a fresh temporary folder.
class ResourcesTest : public EngineTest {
protected:
    ResourcesTest() {
        scene->resources().SetAssetRoot((root / "generated").string());
        scene->resources().SetOverrideRoot((root / "override").string());
    }

    // The content is no real picture, yet such sprites load as valid: these tests depend on which
    // files exist, not on what is in them.
    fs::path Touch(const std::string& tree, const std::string& relative) {
        const fs::path file = root / tree / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        return file;
    }
    // A mono 16-bit 44.1 kHz PCM file of the given length.
    void WriteWav(const std::string& relative, float seconds) {
        const fs::path file = root / "generated" / relative;
        fs::create_directories(file.parent_path());
        // 44100 samples of 2 bytes make 88200 bytes a second, so 0.1 s gives 8820 bytes.
        const auto bytes = static_cast<std::uint32_t>(seconds * 88200);
        std::ofstream out(file, std::ios::binary);
        // Writes the value's bytes as they lie in memory, which is the order RIFF expects on a
        // little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format
        // chunk and 8 for the data header make 36, so 8820 bytes of samples give 8856.
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);
        // Format fields in their fixed order: PCM, one channel, sample rate, bytes per second,
        // bytes per sample frame, bits per sample.
        u16(1);
        u16(1);
        u32(44100);
        u32(88200);
        u16(2);
        u16(16);
        out << "data";
        u32(bytes);
        out << std::string(bytes, '\0');
    }

    TempDir scratch{"engine-assets"};
    // Declared after scratch because it is initialised from it; both are ready before the
    // constructor body uses root.
    fs::path root = scratch.path();
};

}  // namespace

TEST_F(ResourcesTest, BothSeparatorsNameTheSameSprite) {
    const fs::path file = Touch("generated", "Images/interface/bar/bar_0009.png");
    const char* spellings[] = {
        "Images/interface/bar/bar_0009",
        "Images\\interface\\bar\\bar_0009",
        "Images\\interface/bar//bar_0009",
        "/Images/interface/bar/bar_0009/",
    };
    for (const char* spelling : spellings) {
        const platform::Sprite sprite = scene->resources().LoadSprite(spelling);
        EXPECT_TRUE(sprite.valid()) << spelling;
        // The path keeps the normal form: forward slashes, no doubled, leading or trailing ones,
        // and no extension.
        EXPECT_EQ(sprite.path(), "Images/interface/bar/bar_0009") << spelling;
        EXPECT_EQ(sprite.file(), file.string()) << spelling;
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(ResourcesTest, AFileUnderTheOverrideRootReplacesTheGeneratedOne) {
    Touch("generated", "Images/UI/panel.png");
    const fs::path mine = Touch("override", "Images/UI/panel.png");
    EXPECT_EQ(scene->resources().LoadSprite("Images/UI/panel").file(), mine.string());
}

// The page ships its opaque pictures as JPEG under the same names.
TEST_F(ResourcesTest, APictureMayBeAJpegAndAPngOfTheSameNameWins) {
    const fs::path jpeg = Touch("generated", "Images/Backgrounds/slot.jpg");
    Touch("generated", "Images/UI/panel.jpg");
    const fs::path png = Touch("generated", "Images/UI/panel.png");
    Touch("generated", "Animations/glow/0.jpg");
    Touch("generated", "Animations/glow/1.jpg");
    EXPECT_EQ(scene->resources().LoadSprite("Images/Backgrounds/slot").file(), jpeg.string());
    EXPECT_EQ(scene->resources().LoadSprite("Images/UI/panel").file(), png.string());
    EXPECT_EQ(scene->resources().LoadAnimation("glow")->size(), 2u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedOnceAndDrawsNothing) {
    platform::Sprite sprite;
    for (const char* spelling :
         {"Images\\Cards\\joker", "Images/Cards/joker", "Images/Cards/joker"}) {
        sprite = scene->resources().LoadSprite(spelling);
    }
    // A failed load still returns a sprite that knows its path, but it has no file.
    EXPECT_FALSE(sprite.valid());
    EXPECT_EQ(sprite.path(), "Images/Cards/joker");
    EXPECT_EQ(sprite.file(), "");
    scene->resources().LoadClip("Sounds/none");
    scene->resources().LoadClip("Sounds\\none");
    // One line for each missing resource, however often it is asked for and with whichever
    // separator, because the normal form is what gets remembered.
    EXPECT_EQ(logged, (std::vector<std::string>{"Missing sprite: Images/Cards/joker",
                                                "Missing sound: Sounds/none"}));

    GameObject& card = scene->CreateObject("card", &scene->canvas().gameObject());
    card.size = {200, 290};
    card.AddComponent<platform::Image>().sprite = sprite;
    Frames(2);
    EXPECT_EQ(platform::DrawList(*scene).size(), 2u);
}

TEST_F(ResourcesTest, AnAnimationStateShowsItsFramesAtTwelvePerSecondLooping) {
    for (int i = 0; i < 4; ++i)
        Touch("generated", "Animations/9_seven/" + std::to_string(i) + ".png");
    GameObject& symbol = scene->CreateObject("symbol");
    platform::Image& image = symbol.AddComponent<platform::Image>();
    auto& player = symbol.AddComponent<platform::AnimationPlayer>();
    player.Play("9_seven");
    EXPECT_EQ(player.frameCount(), 4);
    EXPECT_EQ(image.sprite.path(), "Animations/9_seven/0");  // shown at once, before any frame

    struct Case {
        int frames;  // of 1/60 s since the previous case
        int shown;
    };
    // A sprite frame lasts 5 frames of 1/60 s.
    const Case cases[] = {{4, 0}, {2, 1}, {6, 2}, {10, 0}, {7, 1}};
    // The running totals are 4, 6, 12, 22 and 29 frames. Divided by 5 and wrapped at 4 pictures
    // they give 0, 1, 2, 0 and 1. None is a multiple of 5, so rounding in the summed frame times
    // cannot tip a result.
    for (const Case& c : cases) {
        Frames(c.frames);
        EXPECT_EQ(player.currentFrame(), c.shown) << "at frame " << scene->time().frameCount;
        EXPECT_EQ(image.sprite.path(), "Animations/9_seven/" + std::to_string(c.shown));
    }

    // The last argument is a fraction of the whole animation: half of 4 pictures starts at picture
    // 2.
    player.Play("9_seven", 0, 0.5f);
    EXPECT_EQ(player.currentFrame(), 2);
    player.speed = 0;
    // Half a second is 6 pictures at normal speed, which would have moved it on to picture 0.
    Frames(30);
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_EQ(player.currentState(), "9_seven");
}

TEST_F(ResourcesTest, AMissingAnimationStateIsLoggedOnceAndLeavesThePictureAlone) {
    GameObject& symbol = scene->CreateObject("symbol");
    platform::Image& image = symbol.AddComponent<platform::Image>();
    image.sprite = scene->resources().LoadSprite("Images/Symbols/9_seven");
    // The picture's own file does not exist either, so its log line is dropped to leave only those
    // about the animation.
    logged.clear();
    auto& player = symbol.AddComponent<platform::AnimationPlayer>();
    player.Play("12_unknown");
    Frames(3);
    player.Play("12_unknown");
    EXPECT_EQ(player.frameCount(), 0);
    EXPECT_EQ(image.sprite.path(), "Images/Symbols/9_seven");
    EXPECT_EQ(logged, std::vector<std::string>{"Missing animation: 12_unknown"});
}

TEST_F(ResourcesTest, TheRecorderKnowsWhichClipPlayedOnWhichPlayerAndWhen) {
    WriteWav("Sounds/win.wav", 0.1f);
    WriteWav("Music/menu.wav", 0.1f);
    EXPECT_NEAR(scene->resources().LoadClip("Sounds/win").duration(), 0.1f, 1e-4);

    auto& win = scene->CreateObject("winSound").AddComponent<platform::AudioPlayer>();
    auto& music = scene->CreateObject("music").AddComponent<platform::AudioPlayer>();
    win.clip = scene->resources().LoadClip("Sounds\\win");
    music.clip = scene->resources().LoadClip("Music/menu");
    music.loop = true;
    const platform::RecordingAudioBackend& recorder = scene->audio().recorder();

    Frames(3);
    win.Play();
    music.Play();
    ASSERT_EQ(recorder.plays().size(), 2u);
    EXPECT_EQ(recorder.plays()[0].player, "winSound");
    EXPECT_EQ(recorder.plays()[0].clip.path(), "Sounds/win");
    // The play is stamped with the scene's frame count, 3 after the three frames above.
    EXPECT_EQ(recorder.plays()[0].frame, 3);
    EXPECT_EQ(recorder.CountPlays("Sounds\\win"), 1);
    EXPECT_NE(recorder.plays()[0].channel, recorder.plays()[1].channel);

    // The clip lasts 6 frames, so it is still playing after 2 and over after 8. The music is just
    // as long but loops.
    Frames(2);
    EXPECT_TRUE(win.isPlaying());
    Frames(6);  // past the clip's tenth of a second
    EXPECT_FALSE(win.isPlaying());
    EXPECT_TRUE(music.isPlaying());

    music.volume = 0.2f;
    // The new volume is read from the backend only after a frame has run.
    Frames(1);
    EXPECT_FLOAT_EQ(recorder.VolumeOf(music.channel()), 0.2f);
    music.gameObject().SetActive(false);  // a deactivated player falls silent
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    // Play on an inactive object is not even recorded, so the count stays at 2.
    EXPECT_EQ(recorder.plays().size(), 2u);
    EXPECT_EQ(scene->FindObjectsOfType<platform::AudioPlayer>(true).size(), 2u);
    EXPECT_EQ(scene->FindObjectsOfType<platform::AudioPlayer>().size(), 1u);
}

TEST_F(ResourcesTest, AClipThatIsMissingIsRecordedButNeverPlays) {
    auto& player = scene->CreateObject("click").AddComponent<platform::AudioPlayer>();
    player.clip = scene->resources().LoadClip("Sounds/click");
    player.Play();
    // The request is recorded although there is nothing to play, so counting plays works without
    // sound files; isPlaying tells the two cases apart.
    EXPECT_EQ(scene->audio().recorder().CountPlays("Sounds/click"), 1);
    EXPECT_FALSE(player.isPlaying());
}
