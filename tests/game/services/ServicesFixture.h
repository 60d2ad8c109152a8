#pragma once
// The content services' tests: a fresh preferences file and player record for
// every test, the packaged configuration texts, and a restart that reads the
// player record back from the store as the next start of the game would.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"

namespace svctest {

// The eleven texts as the game packages them, loaded once.
inline const rf::GameConfig& Cfg() {
    static const rf::GameConfig cfg = [] {
        rf::GameConfig c;
        rf::GameConfigDB(c).LoadByRes("Cfg/{0}", nullptr);
        return c;
    }();
    return cfg;
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(engine::Application::persistentDataPath()) /
              ("services-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()))
            << engine::PlayerPrefs::lastError();
        rf::PlayerData::ResetForTests();
        rf::PlayerData::Load("Editor");
    }
    void TearDown() override {
        rf::PlayerData::ResetForTests();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }

    static rf::PlayerData& Player() { return *rf::PlayerData::curr; }

    // Forgets the record in memory and loads what the store holds, like the
    // next start of the game. Unsaved changes are lost on purpose.
    static void Restart() {
        rf::PlayerData::ResetForTests();
        rf::PlayerData::Load("Editor");
    }

    // The value a service stored in the record that is on disk, parsed; null when absent.
    static nlohmann::json StoredDb(const std::string& key) {
        std::string text = engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave"));
        auto record = nlohmann::json::parse(text);
        if (!record["db"].contains(key)) return nullptr;
        return nlohmann::json::parse(record["db"][key].get<std::string>());
    }

    std::filesystem::path dir;
};

}  // namespace svctest
