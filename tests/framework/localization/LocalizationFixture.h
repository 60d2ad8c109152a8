/*
 * Runs a language manager in a headless scene against real table files in a temporary folder made
 * for each test. SetUp points the engine's global settings at that folder and at a fixed device
 * language before it builds the scene, and TearDown takes the scene down before it puts those
 * settings back. A test writes its tables and their list first and then calls InitAndLoad, which
 * makes a manager if there is none and steps frames until the load callback raises loadedCalls.
 */
#pragma once
// A headless scene with the bus and a language manager, reading its tables
// from a packaged-files folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/LocalizationManager.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace loctest {

namespace fs = std::filesystem;

// Keeps the languages announced on "GlobalTopic".
class LanguageListener : public rf::IEvtHandle {
public:
    std::vector<rf::Lang> heard;
    void OnEvt(rf::GameMsg* m) override {
        // The name is checked before the cast because any_cast throws when the message carries
        // something other than a Lang.
        if (m->name == rf::Evts::MsgStr_ChangleLanguage) heard.push_back(std::any_cast<rf::Lang>(m->dataObj));
    }
    bool Enable() override { return true; }
};

// Table lines joined the way the tables are saved: CR LF.
inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\r\n";
    return s;
}

class LocalizationTest : public ::testing::Test {
protected:
    fs::path root;
    std::string oldDataPath;
    std::shared_ptr<engine::RecordingHost> host = std::make_shared<engine::RecordingHost>();
    std::unique_ptr<rftest::Headless> h;
    // The bus and the manager live in the scene behind h, so both pointers are dead once h is
    // reset.
    rf::EventBus* bus = nullptr;
    rf::LocalizationManager* mgr = nullptr;
    LanguageListener listener;
    int loadedCalls = 0;

    void SetUp() override {
        // The process id keeps test programs running side by side apart, the counter keeps apart
        // the tests within one process.
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("rf-lang-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(counter++));
        fs::create_directories(root / "StreamingAssets" / "Language");
        // Must be read before SetDataPath replaces it, since TearDown restores from this copy.
        oldDataPath = engine::Application::dataPath();
        engine::Application::SetDataPath(root.string());
        host->answers = {{"getRegion", "IO"}};
        engine::Host::SetCurrent(host);
        rf::DeviceLanguage::SetOverride(rf::Lang::Chinese);
        h = std::make_unique<rftest::Headless>();
        bus = h->scene().CreateObject("EventBus")->AddComponent<rf::EventBus>();
        bus->AddEvtListener(&listener, rf::EventBus::GlobalTopic);
    }

    void TearDown() override {
        // The scene goes first, while the files and settings it runs on are still there. The bus
        // was also given the address of listener, a member that would be destroyed before h if h
        // were left to the destructor.
        h.reset();
        rf::DeviceLanguage::SetOverride(std::nullopt);
        engine::Host::SetCurrent(nullptr);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetDataPath(oldDataPath);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A file under the packaged-files folder, written byte for byte.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root / "StreamingAssets" / rel;
        fs::create_directories(p.parent_path());
        // Binary mode keeps CR LF and lone CR as given on every platform. The stream is a
        // temporary, so the file is closed, and its text written out, when this statement ends.
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteList(const std::vector<std::string>& tables) {
        std::string s;
        for (auto& t : tables) s += t + "\r\n";
        Write("Language/CsvPaths.txt", s);
    }

    rf::LocalizationManager* MakeManager() {
        mgr = h->scene().CreateObject("LocalizationManager")->AddComponent<rf::LocalizationManager>();
        return mgr;
    }

    // Frames until the load callback has run (bounded, so a hang fails).
    bool RunUntilLoaded(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && loadedCalls == 0; ++i) h->Frame();
        // Exactly one call counts as loaded: zero means the frames ran out, and two in the same
        // frame would be a failure too.
        return loadedCalls == 1;
    }
    bool InitAndLoad() {
        // An existing manager is kept, so a test can make and set up its own before the load.
        if (!mgr) MakeManager();
        mgr->Init([this] { ++loadedCalls; });
        return RunUntilLoaded();
    }
};

}  // namespace loctest
