// The four switches: defaults, the saved "settingsdata", and what each toggle applies.
#include <nlohmann/json.hpp>

#include "ui/settings/SettingsFixture.h"

namespace ok::test {
namespace {

// Runs the settings manager against a real data folder and checks a switch in the places it
// reaches: the saved JSON document, the mixer levels recorded by the audio backend and the rate
// handed to the frame-rate sink. Cases that check levels go through BattleSetup, which loads the
// settings before the audio manager starts. Cases with a prepared document write it before Setup,
// because Setup is the call that reads it. The parameterised table covers one toggle and its
// reversal per switch; the remaining cases cover bad documents, an unknown switch, and running
// without storage or audio.
TEST_F(SettingsTest, FirstStartPlaysEverythingAtSixtyFramesPerSecond) {
    BattleSetup();
    EXPECT_TRUE(Settings().initialized);
    for (SettingType t : {SettingType::MusicSetting, SettingType::SoundSetting, SettingType::GraphicsSetting,
                          SettingType::SixtyFPSSetting}) {
        EXPECT_TRUE(Settings().GetSetting(t));
    }
    EXPECT_EQ(frameRate, 60);
    EXPECT_FLOAT_EQ(backend.Level("SFXVolume"), 0.0f);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), -11.0f);
    EXPECT_FALSE(folder.Exists("settingsdata")) << "loading writes nothing";
}

// One row holds the state expected after a single toggle from the all-on defaults. savedKey names
// the one JSON key that must then be false.
struct ToggleCase {
    const char* name;
    SettingType type;
    const char* savedKey;
    float sfx;
    float music;
    int fps;
};

class ToggleTable : public SettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTable, InvertsSavesAndAppliesAtOnce) {
    const ToggleCase& c = GetParam();
    BattleSetup();
    Settings().ToggleSetting(c.type);
    EXPECT_FALSE(Settings().GetSetting(c.type));
    EXPECT_FLOAT_EQ(backend.Level("SFXVolume"), c.sfx);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), c.music);
    EXPECT_EQ(frameRate, c.fps);
    const auto saved = nlohmann::json::parse(folder.Read("settingsdata"));
    EXPECT_EQ(saved.at("version"), 1);
    // The expected value is true for each key except savedKey, so the Music row wants musicMode
    // false and the other three true. A toggle that saved the wrong field fails here. The
    // std::string is needed because comparing two char pointers would compare addresses.
    for (const char* key : {"musicMode", "soundMode", "graphicsMode", "sixtyFPSMode"}) {
        EXPECT_EQ(saved.at(key).get<bool>(), std::string(key) != c.savedKey) << key;
    }
    // Toggling back restores everything.
    Settings().ToggleSetting(c.type);
    EXPECT_FLOAT_EQ(backend.Level("SFXVolume"), 0.0f);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), -11.0f);
    EXPECT_EQ(frameRate, 60);
}

// The Graphics row repeats the default levels and rate, so only its getter and saved key show the
// change.
INSTANTIATE_TEST_SUITE_P(
    Settings, ToggleTable,
    ::testing::Values(ToggleCase{"Music", SettingType::MusicSetting, "musicMode", 0.0f, -80.0f, 60},
                      ToggleCase{"Sound", SettingType::SoundSetting, "soundMode", -80.0f, -11.0f, 60},
                      ToggleCase{"Graphics", SettingType::GraphicsSetting, "graphicsMode", 0.0f, -11.0f, 60},
                      ToggleCase{"SixtyFps", SettingType::SixtyFPSSetting, "sixtyFPSMode", 0.0f, -11.0f, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SavedSwitchesApplyFromTheNextSetup) {
    folder.Write("settingsdata",
                 R"({"version": 1, "musicMode": false, "soundMode": true, "graphicsMode": false, "sixtyFPSMode": false})");
    BattleSetup();
    EXPECT_EQ(frameRate, 30);
    EXPECT_FALSE(Settings().musicMode);
    EXPECT_FALSE(Settings().graphicsMode);
    EXPECT_TRUE(Settings().soundMode);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(backend.Level("SFXVolume"), 0.0f);
}

TEST_F(SettingsTest, UnreadableDocumentLeavesEverythingOn) {
    for (const char* text : {"{not json", R"({"version": 1, "musicMode": "no"})", "[]"}) {
        // A new manager for each text, so switches left by one pass can't hide a failure in the
        // next.
        SettingsManager::Reset();
        folder.Write("settingsdata", text);
        Settings().Setup(&storage);
        EXPECT_TRUE(Settings().musicMode && Settings().soundMode && Settings().graphicsMode && Settings().sixtyFPSMode)
            << text;
    }
}

TEST_F(SettingsTest, UnknownSettingIsLoggedAndInvertsNothing) {
    BattleSetup();
    Settings().ToggleSetting(static_cast<SettingType>(7));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Toggling a setting that doesn't exist"));
    EXPECT_TRUE(Settings().musicMode && Settings().soundMode && Settings().graphicsMode && Settings().sixtyFPSMode);
}

TEST_F(SettingsTest, WithoutStorageNothingIsReadOrWritten) {
    // The document turns music off, so musicMode staying true below shows that it wasn't read.
    folder.Write("settingsdata", R"({"version": 1, "musicMode": false})");
    Settings().Setup(nullptr);
    EXPECT_TRUE(Settings().musicMode);
    Settings().ToggleSetting(SettingType::SoundSetting);
    EXPECT_FALSE(Settings().soundMode);
    EXPECT_EQ(nlohmann::json::parse(folder.Read("settingsdata")).at("musicMode"), false) << "untouched";
}

TEST_F(SettingsTest, ToggleWithoutAudioManagerStillSavesAndSetsFrameRate) {
    Settings().Setup(&storage);
    // The audio manager goes away after Setup and before the toggle, so saving and the frame rate
    // must not depend on it.
    AudioManager::Reset();
    Settings().ToggleSetting(SettingType::SixtyFPSSetting);
    EXPECT_EQ(frameRate, 30);
    EXPECT_TRUE(folder.Exists("settingsdata"));
    audio = nullptr;
}

}  // namespace
}  // namespace ok::test
