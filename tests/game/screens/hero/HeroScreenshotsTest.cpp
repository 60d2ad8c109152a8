// Pictures of the roster, the mission screen and the story list with the
// packaged heroes, on a fresh save and with some progress, for looking at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HeroScreensFixture.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"
#include "engine/ui/ScrollRect.h"
#include "framework/data/GameConfig.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace heroscreens {
namespace {

// Each picture in Chinese and in English (named with "_en").
class HeroScreenshotsTest : public HeroScreensTest, public ::testing::WithParamInterface<rf::Lang> {
protected:
    void SetUp() override {
        language = GetParam();
        HeroScreensTest::SetUp();
        // The hero table names one hero by a language key, as the game's
        // loading translates it.
        const rf::GameConfig& c = *rf::GameConfig::curr();
        LoadHeroes(Translated(c.hero), c.heroTalk, c.heroStory);
        engine::Random::InitState(7);
    }
    static std::string Translated(std::string text) {
        std::ifstream in(std::string(RINGFORGE_TEST_ASSETS) + "/StreamingAssets/Language/Cfg.csv");
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream row(line);
            std::string key, note, chinese;
            if (!std::getline(row, key, ',') || !std::getline(row, note, ',') ||
                !std::getline(row, chinese, ','))
                continue;
            for (size_t at; key.rfind("KEY_", 0) == 0 && (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), chinese);
        }
        return text;
    }
    // Scrolls the roster so that card i sits in the middle.
    void ScrollTo(size_t i) {
        auto* sr = heros->scrollRect.get();
        const float span = heros->rectContent->rect().width - 1080;
        const float step = heros->Offset + 720;
        sr->SetNormalizedPosition({std::min(1.0f, step * static_cast<float>(i) / span), 0});
        Frames(2);
    }
    void Shot(const std::string& name) {
        Frames(2);
        std::string file = name + (language == rf::Lang::English ? "_en" : "");
        EXPECT_FALSE(Screenshot(file).empty()) << file;
    }
    static void Progress() {
        // A few visits went well: a best of 200, rings for two heroes, chapters read.
        SetBest("xiaomu", 120);
        SetBest("aqing", 200);
        rf::RingService& rings = *rf::RingService::Instance;
        rf::HeroService& heroes = *rf::HeroService::Instance;
        // Looks of the packaged table, named in the language of the pictures.
        auto look = [&rings](int32_t group, size_t i) { return rings.ringResCfg.at(group).at(i); };
        heroes.Ring2Hero("xiaomu", rings.SaveNewRing(120, 0, 0, look(1, 0)));
        heroes.Ring2Hero("aqing", rings.SaveNewRing(210, 0, 0, look(1, 1)));
        heroes.Ring2Hero("sangsang", rings.SaveNewRing(150, 30, 0, look(2, 0)));
        SetStoryIdx("xiaomu", 1);
        SetStoryIdx("aqing", 2);
        SetStoryIdx("sangsang", 0);
    }
};

TEST_P(HeroScreenshotsTest, RosterOnAFreshSave) {
    OpenRoster();
    ASSERT_EQ(heros->listData.size(), 10u);
    Shot("heroes_roster_fresh");
    ScrollTo(3);
    Shot("heroes_roster_fresh_locked");
    ScrollTo(9);
    Shot("heroes_roster_fresh_last");
}

TEST_P(HeroScreenshotsTest, RosterWithProgress) {
    Progress();
    OpenRoster();
    Shot("heroes_roster_progress");
    ScrollTo(1);
    Shot("heroes_roster_progress_finished");
    ScrollTo(3);
    Shot("heroes_roster_progress_seal");
}

TEST_P(HeroScreenshotsTest, MissionScreens) {
    Progress();
    Exec("UI://UI_MissionInfo/Open?heroId=xiaomu");
    Shot("heroes_mission_plain");
    Exec("UI://UI_MissionInfo/Open?heroId=baiye");
    Shot("heroes_mission_seal_slayer");
}

TEST_P(HeroScreenshotsTest, StoryList) {
    Progress();
    OpenRoster();
    Exec("UI://UI_HeroStory/Open?heroId=xiaomu");
    Shot("heroes_story");
    story->scrollRect->SetNormalizedPosition({1, 0});
    Shot("heroes_story_locked");
}

INSTANTIATE_TEST_SUITE_P(Languages, HeroScreenshotsTest, ::testing::Values(rf::Lang::Chinese, rf::Lang::English),
                         [](const auto& info) { return std::string(engine::EnumName(info.param)); });

}  // namespace
}  // namespace heroscreens
