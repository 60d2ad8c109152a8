// The main scene as built in code: every keyed caption has its text in the
// language tables (the interface's, or the content's for the credits), and
// every screen the flow addresses exists.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIIniter.h"
#include "game/scene/MainScene.h"
#include "support/Headless.h"

namespace {

// Builds the main scene headless and holds it against two lists: the keys of the language CSV
// files and the screen names written out in the second test. A key is the text before a line's
// first comma, or the whole line when it has none. A file that cannot be opened yields an empty
// set, not an error.
std::set<std::string> TableKeys(const std::string& file) {
    std::ifstream in(std::string(RINGFORGE_TEST_ASSETS) + "/StreamingAssets/Language/" + file);
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) keys.insert(line.substr(0, line.find(',')));
    return keys;
}

TEST(MainSceneTest, EveryKeyedCaptionIsInTheLanguageTables) {
    rftest::Headless h(rf::BuildMainScene);
    std::set<std::string> keys = TableKeys("UI.csv");
    // Stops here when the table was not read, instead of failing once for each caption below.
    ASSERT_GT(keys.size(), 50u);
    for (const std::string& k : TableKeys("Cfg.csv"))
        if (k.starts_with("KEY_Credits_")) keys.insert(k);
    int checked = 0;
    for (auto* t : h.scene().FindObjectsOfType<rf::LocalizationText>(true)) {
        if (t->key.empty()) continue;
        ++checked;
        EXPECT_TRUE(keys.count(t->key)) << t->key << " on " << t->gameObject()->name();
    }
    // Keeps the test from passing on nothing: a scene in which no keyed caption was found would
    // run no check in the loop.
    EXPECT_GT(checked, 20);
}

TEST(MainSceneTest, EveryAddressedScreenIsInTheScene) {
    rftest::Headless h(rf::BuildMainScene);
    std::set<std::string> names;
    for (auto* u : h.scene().FindObjectsOfType<rf::UIIniter>(true)) names.insert(u->GetUriName());
    for (const char* screen : {"UI_Loading", "UI_Welcome", "UI_Heros", "UI_Away", "UI_MissionInfo", "UI_Editor",
                               "UI_Shop", "UI_Runing", "UI_Settlement", "UI_Sell", "UI_HeroStory", "UI_Tipes"})
        EXPECT_TRUE(names.count(screen)) << screen;
}

}  // namespace
