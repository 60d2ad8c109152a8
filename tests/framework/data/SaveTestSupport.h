/*
 * Gives each save test its own preferences database and an empty player record, then takes both
 * away again. SetUp opens the preferences before it touches the record, and TearDown resets the
 * record before it closes them. While a test runs, a listener copies log messages into a list that
 * the counting helpers search, and the static readers look at the stored text directly.
 */
#pragma once
// A fresh preferences file and an empty player record for every save test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"

namespace savetest {

inline const std::string kDataKey = "Editor_PlayerDataGameSave";
inline const std::string kDigestKey = kDataKey + "_MD5";

struct LogLine {
    engine::LogType type;
    std::string text;
};

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(engine::Application::persistentDataPath()) /
              ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short can leave the folder behind, and its old saves would then be
        // read as this test's data.
        std::filesystem::remove_all(dir);
        file = (dir / "prefs.sqlite").string();
        ASSERT_TRUE(engine::PlayerPrefs::Open(file)) << engine::PlayerPrefs::lastError();
        rf::PlayerData::ResetForTests();
        rf::PlayerDB::Init("Editor");
        rf::PlayerDB::OnSave = nullptr;
        engine::Debug::SetLogListener("save-test",
                                      [this](const std::string& msg, const std::string&, engine::LogType t) {
                                          logs.push_back({t, msg});
                                      });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        engine::Debug::RemoveLogListener("save-test");
        rf::PlayerData::ResetForTests();
        rf::PlayerDB::OnSave = nullptr;
        rf::PlayerDB::Init("Editor");
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }

    int CountLogs(const std::string& text) const {
        int n = 0;
        for (auto& l : logs) n += l.text == text;
        return n;
    }
    bool LoggedError(const std::string& part) const {
        for (auto& l : logs)
            if ((l.type == engine::LogType::Error || l.type == engine::LogType::Exception) &&
                l.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(kDataKey); }
    // The gold of the record as it is on disk, read without the digest check.
    static int64_t StoredGold() {
        // Text that is not JSON makes parse throw. A bag without "1" reads as 0, but a record with
        // no bag throws, because value() needs an object.
        auto j = nlohmann::json::parse(Stored());
        return j["bag"].value("1", int64_t{0});
    }

    std::filesystem::path dir;
    std::string file;
    std::vector<LogLine> logs;
};

}  // namespace savetest
