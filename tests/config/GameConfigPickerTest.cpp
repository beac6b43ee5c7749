/*
 * Drives a GameConfigPicker against a local test server and checks what it lists, downloads,
 * stores and loads. Start, Refresh and Use begin a request whose answer arrives during
 * test::PumpHttp, so checks before a pump see the busy flags and checks after it see the result.
 * The document in force belongs to the static GameConfigManager and the stored replacement to the
 * sandbox, so the tests look at both besides the picker itself.
 */
#include "config/GameConfigPicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDocuments.h"
#include "config/ConfigSandbox.h"
#include "config/GameConfigManager.h"
#include "config/HttpTestSupport.h"
#include "platform/AppSettings.h"
#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

// Each test starts with alpha and beta on the server and no document loaded. A test that needs the
// shipped document in force calls GameConfigManager::LoadConfig itself.
class GameConfigPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so it is emptied before and after a test; work
        // left in it could otherwise run in the next one.
        MainThreadQueue::Get().Clear();
        sandbox.SetDeveloperMode(true);  // the picker is a developer tool
        server.UseAsGameServer();
        server.WriteFile("configs/alpha.json", test::Text(test::ValidDocument("Alpha", 1'600'000'000)));
        server.WriteFile("configs/beta.json", test::Text(test::ValidDocument("Beta", 1'614'953'229)));
    }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    // The callback holds a pointer to the fixture, so a picker must not outlive it. Pickers are
    // locals of the test bodies, which end before the fixture does.
    std::unique_ptr<GameConfigPicker> MakePicker() {
        return std::make_unique<GameConfigPicker>([this](const std::string& scene) { scenes.push_back(scene); });
    }
    // Gives "(none)" instead of following a null pointer, so a failed check prints a readable
    // name.
    const std::string LoadedName() const {
        return GameConfigManager::GameConfig() ? GameConfigManager::GameConfig()->name : "(none)";
    }

    test::ConfigSandbox sandbox;
    test::LiveopsFixture server;
    std::vector<std::string> scenes;
};

TEST_F(GameConfigPickerTest, StartShowsTheDocumentInForceAndListsTheServersOnes) {
    auto picker = MakePicker();
    picker->Start();
    // LoadConfig has not run yet, so there is no document to describe: the name reads "None" and
    // the time stays empty.
    EXPECT_EQ(picker->CurrentName(), "None");
    EXPECT_EQ(picker->CurrentTime(), "");
    EXPECT_TRUE(picker->IsRefreshing());
    test::PumpHttp();
    EXPECT_FALSE(picker->IsRefreshing());
    ASSERT_EQ(picker->Items().size(), 2u);
    EXPECT_EQ(picker->Items()[0].id, "alpha");
    EXPECT_EQ(picker->Items()[0].name, "Alpha");
    // 1'600'000'000 seconds is 12:26:40 UTC on 13 September 2020. The clock has 12 hours, so noon
    // stays 12 PM while 14:07:09 becomes 02:07:09 PM.
    EXPECT_EQ(picker->Items()[0].time, "13 Sep 2020 12:26:40 PM");
    EXPECT_EQ(picker->Items()[1].time, "05 Mar 2021 02:07:09 PM");

    GameConfigManager::LoadConfig();
    auto second = MakePicker();
    second->Start();
    EXPECT_EQ(second->CurrentName(), "Shipped");
    EXPECT_EQ(second->CurrentTime(), "05 Mar 2026 02:07:09 PM");
    test::PumpHttp();
}

TEST_F(GameConfigPickerTest, NoListIsLoggedAndEndsTheRefresh) {
    // Nothing listens on this port, so the list request fails to connect instead of getting an
    // empty list.
    AppSettings::Get().server = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort());
    auto picker = MakePicker();
    picker->Start();
    test::PumpHttp();
    EXPECT_FALSE(picker->IsRefreshing());
    EXPECT_TRUE(picker->Items().empty());
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Error on getting the list of balance files from the cloud."));
}

TEST_F(GameConfigPickerTest, UsingADocumentStoresItLoadsItAndRestartsTheBattle) {
    GameConfigManager::LoadConfig();
    auto picker = MakePicker();
    picker->Start();
    test::PumpHttp();
    sandbox.Logs().Clear();
    picker->Use("beta");
    EXPECT_TRUE(picker->IsDownloading());
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Info, "Downloading cloud config beta"));
    test::PumpHttp();
    EXPECT_FALSE(picker->IsDownloading());
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Info, "Successfully downloaded the game config file."));
    EXPECT_EQ(LoadedName(), "Beta");
    // The stored text must equal the served text byte for byte.
    EXPECT_EQ(sandbox.ReadReplacement(), test::Text(test::ValidDocument("Beta", 1'614'953'229)));
    EXPECT_EQ(picker->CurrentName(), "Beta");
    EXPECT_EQ(picker->CurrentTime(), "05 Mar 2021 02:07:09 PM");
    // Comparing the whole list also proves that the scene was requested just once.
    EXPECT_EQ(scenes, std::vector<std::string>{"Main"});

    // The next battle start keeps it while the developer mode is on.
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Beta");
}

TEST_F(GameConfigPickerTest, AFailedDownloadChangesNothing) {
    server.WriteFile("configs/empty.json", "");
    GameConfigManager::LoadConfig();
    auto picker = MakePicker();
    // "missing" has no file on the server, while "empty" exists with no content; both count as
    // failed downloads. Clearing the log per round ties the error to the current id.
    for (const char* id : {"missing", "empty"}) {
        sandbox.Logs().Clear();
        picker->Use(id);
        test::PumpHttp();
        EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Error on downloading the game config file.")) << id;
        EXPECT_EQ(LoadedName(), "Shipped") << id;
        EXPECT_FALSE(sandbox.HasReplacement()) << id;
    }
    EXPECT_TRUE(scenes.empty());
}

TEST_F(GameConfigPickerTest, ADownloadedDocumentThatDoesNotLoadFallsBackToTheShippedOne) {
    // The download itself succeeds, but towers is a text where a list belongs, so loading fails
    // and the stored replacement is removed again.
    server.WriteFile("configs/broken.json", R"({"name": "Broken", "balance": {"towers": "many"}})");
    auto picker = MakePicker();
    picker->Use("broken");
    test::PumpHttp();
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Error loading custom game config."));
    EXPECT_EQ(LoadedName(), "Shipped");
    EXPECT_FALSE(sandbox.HasReplacement());
    EXPECT_EQ(picker->CurrentName(), "Shipped");
}

TEST_F(GameConfigPickerTest, LoadDefaultAndCloseGoBackToTheBattle) {
    sandbox.WriteReplacement(test::Text(test::ValidDocument("Custom")));
    GameConfigManager::LoadConfig();
    ASSERT_EQ(LoadedName(), "Custom");
    auto picker = MakePicker();
    picker->Start();
    EXPECT_EQ(picker->CurrentName(), "Custom");
    picker->LoadDefault();
    EXPECT_EQ(LoadedName(), "Shipped");
    EXPECT_EQ(picker->CurrentName(), "Shipped");
    EXPECT_FALSE(sandbox.HasReplacement());
    picker->Close();
    // One request for "Main" comes from using the default and one from closing, two in total.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Main", "Main"}));
    test::PumpHttp();
}

TEST_F(GameConfigPickerTest, RefreshAsksAgainAndAnswersForAClosedScreenAreDropped) {
    auto picker = MakePicker();
    picker->Start();
    test::PumpHttp();
    ASSERT_EQ(picker->Items().size(), 2u);
    server.WriteFile("configs/gamma.json", test::Text(test::ValidDocument("Gamma")));
    picker->Refresh();
    // Refresh empties the list at once, before the new answer arrives.
    EXPECT_TRUE(picker->Items().empty());
    EXPECT_TRUE(picker->IsRefreshing());
    test::PumpHttp();
    EXPECT_EQ(picker->Items().size(), 3u);

    // Leaves a list request and a download open, then destroys the picker. The late answers must
    // neither touch it, store a replacement nor request a scene.
    picker->Refresh();
    picker->Use("alpha");
    picker.reset();
    test::PumpHttp();
    EXPECT_TRUE(scenes.empty());
    EXPECT_FALSE(sandbox.HasReplacement());
}

}  // namespace
}  // namespace ok
