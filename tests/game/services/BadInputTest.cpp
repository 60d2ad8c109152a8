// Broken content tables: each fails its service's load with a message that
// names the file and the row, and leaves the service as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/ModelService.h"
#include "game/services/RingService.h"

namespace {

using svctest::Cfg;

const std::string kHeroHeader =
    "id,lv,icon,name,desc,desc2,ml,diffML,diffFML,diffLML,RequestML,RequestFML,RequestLML,debuging\n";
const std::string kTalks = "id,talk\na,你好\n";
// Both hero a and hero b have a chapter here, so a hero case fails for lack of chapters only when
// it passes a story text of its own.
const std::string kStories = "heroId,title,talk,sort\na,一,正文,1\nb,一,正文,1\n";
const std::string kLevels = "lv,ml,code,desc\n1,0,F,粗糙的\n2,100,E,朴素的\n";
const std::string kLooks = "id,type,res,name\np,1,T/Ring/p,指环\ns,2,T/Ring/s,封戒\nl,3,T/Ring/l,龙戒\n";
// One text serves as both the seal and the slayer table. The cases tell the two apart by the file
// name expected in the message.
const std::string kSkills = "id,desc\nk1,甲\nk2,乙\n";

// One broken input. Every entry of messageParts must occur somewhere in the exception text; their
// order and the words between them are left open.
struct BadTable {
    const char* what;
    std::function<void()> load;
    std::vector<std::string> messageParts;
};

class BadInputTest : public svctest::ServiceTest {};

// The services are shared by all the cases, and the lambdas hold them by reference. Each case
// spoils one table and passes usable text for the others, so the message can be pinned to a single
// file.
TEST_F(BadInputTest, EachBrokenTableFailsItsLoadNamingFileAndRow) {
    rf::HeroService heroes;
    rf::RingService rings;
    rf::ModelService models;
    rf::FuBenService stages;
    rf::BCommitService comments;
    // The talks stay fixed here; the case that needs a broken talk table calls heroes.LoadData
    // itself.
    auto loadHeroes = [&](const std::string& hero, const std::string& story) {
        heroes.LoadData(kHeroHeader + hero, kTalks, story);
    };
    const std::string heroA = "a,1,i,甲,d,d,1,1,0,0,10,0,0,False\n";
    const std::string heroB = "b,1,i,乙,d,d,1,1,0,0,10,0,0,False\n";

    const BadTable cases[] = {
        {"repeated hero id",
         [&] { loadHeroes(heroA + heroB + heroA, kStories); },
         {"hero", "第4行", "a", "重复"}},
        {"hero without chapters",
         [&] { loadHeroes(heroA + heroB, "heroId,title,talk,sort\na,一,正文,1\n"); },
         {"heroStory", "b", "hero 第3行", "没有故事章节"}},
        {"hero cell not a number",
         [&] { loadHeroes("a,one,i,甲,d,d,1,1,0,0,10,0,0,False\n", kStories); },
         {"hero", "line 2", "one"}},
        {"hero flag not a bool",
         [&] { loadHeroes("a,1,i,甲,d,d,1,1,0,0,10,0,0,maybe\n", kStories); },
         {"hero", "line 2", "maybe"}},
        {"short story line",
         [&] { loadHeroes(heroA, "heroId,title,talk,sort\na,一\n"); },
         {"heroStory", "line 2"}},
        {"talks without rows",
         [&] { heroes.LoadData(kHeroHeader + heroA, "id,talk\n", kStories); },
         {"heroTalk", "at least a header"}},
        {"repeated ring level",
         [&] { rings.LoadData(kLevels + "1,0,X,重复的\n", kLooks, kSkills, kSkills); },
         {"ring", "第4行", "lv 1", "重复"}},
        {"repeated look id",
         [&] { rings.LoadData(kLevels, kLooks + "p,1,T/Ring/q,又一个\n", kSkills, kSkills); },
         {"ringIcon", "第5行", "p", "重复"}},
        {"seal group without looks",
         [&] {
             // Only types 1 and 3 remain, so group 2 has no look at all.
             rings.LoadData(kLevels, "id,type,res,name\np,1,T/Ring/p,指环\nl,3,T/Ring/l,龙戒\n", kSkills,
                            kSkills);
         },
         {"ringIcon", "第2组", "没有外观"}},
        {"slayer group without looks",
         [&] {
             // Here type 3 is the missing one; group 2 keeps its look, so the message has to name
             // group 3.
             rings.LoadData(kLevels, "id,type,res,name\np,1,T/Ring/p,指环\ns,2,T/Ring/s,封戒\n", kSkills,
                            kSkills);
         },
         {"ringIcon", "第3组"}},
        {"repeated seal ability",
         [&] { rings.LoadData(kLevels, kLooks, kSkills + "k2,丙\n", kSkills); },
         {"ringFengmoSkill", "第4行", "k2"}},
        {"repeated slayer ability",
         [&] { rings.LoadData(kLevels, kLooks, kSkills, kSkills + "k1,丁\n"); },
         {"ringTolongSkill", "第4行", "k1"}},
        {"look group not a number",
         [&] { rings.LoadData(kLevels, kLooks + "x,two,r,n\n", kSkills, kSkills); },
         {"ringIcon", "line 5", "two"}},
        {"repeated part id",
         [&] {
             models.LoadData(
                 "id,name,desc,itemID,iconResPath,sort,perfab,price\nj,甲,d,100,i,1,p,1\nj,乙,d,101,i,2,p,"
                 "1\n");
         },
         {"model", "第3行", "j", "重复"}},
        {"repeated stage",
         [&] { stages.LoadData("lv,name\n0,甲\n1,乙\n1,丙\n"); },
         {"fuben", "第4行", "lv 1"}},
        {"comment line too short", [&] { comments.LoadData("lv,bc\n1,好\n2\n"); }, {"BC", "line 3"}},
    };
    for (auto& c : cases) {
        // EXPECT_THROW would check only the type. Catching by hand gives access to the text of the
        // exception.
        try {
            c.load();
            // This failure is not fatal, so the remaining cases still run when one table loads by
            // mistake.
            ADD_FAILURE() << c.what << ": loaded without complaint";
        } catch (const engine::Exception& e) {
            std::string msg = e.what();
            for (auto& part : c.messageParts)
                EXPECT_NE(msg.find(part), std::string::npos)
                    << c.what << ": \"" << part << "\" not in: " << msg;
        }
    }
}

TEST_F(BadInputTest, RowLinesCountBlankLinesAndCrLfEndings) {
    rf::ModelService models;
    const std::string text =
        "id,name,desc,itemID,iconResPath,sort,perfab,price\r\n"
        "j,甲,d,100,i,1,p,1\r\n"
        "\r\n"
        "k,乙,d,101,i,2,p,1\r\n"
        "j,丙,d,102,i,3,p,1\r\n";
    try {
        models.LoadData(text);
        FAIL() << "a repeated id loaded";
    } catch (const engine::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("model 第5行"), std::string::npos) << e.what();
    }
}

TEST_F(BadInputTest, AFailedLoadKeepsWhatWasLoadedBefore) {
    rf::HeroService heroes;
    heroes.LoadData(Cfg().hero, Cfg().heroTalk, Cfg().heroStory);
    const size_t heroCount = heroes.dataList.size();
    // Cutting after the first newline drops the header, so the real rows follow themselves a
    // second time and their ids repeat. The failure comes after a good load, which is what makes
    // leftovers or lost rows visible.
    EXPECT_THROW(heroes.LoadData(Cfg().hero + Cfg().hero.substr(Cfg().hero.find('\n') + 1), Cfg().heroTalk,
                                 Cfg().heroStory),
                 engine::Exception);
    // The list and the dictionary are separate containers, so both are compared with the earlier
    // count.
    EXPECT_EQ(heroes.dataList.size(), heroCount);
    EXPECT_EQ(heroes.dataDict.size(), heroCount);

    rf::RingService rings;
    rings.LoadData(Cfg().ring, Cfg().ringIcon, Cfg().ringFengmoSkill, Cfg().ringTolongSkill);
    const size_t looks = rings.ringResCfg.at(2).size();
    // This look table has group 1 only, so the load fails over group 2. That group is the one
    // checked afterwards: it must still hold the looks of the first load.
    EXPECT_THROW(rings.LoadData(Cfg().ring, "id,type,res,name\np,1,r,n\n", Cfg().ringFengmoSkill,
                                Cfg().ringTolongSkill),
                 engine::Exception);
    EXPECT_EQ(rings.ringResCfg.at(2).size(), looks);

    rf::FuBenService stages;
    stages.LoadData(Cfg().fuben);
    const int maxLv = stages.GetMaxLv();
    // A header without rows is an error, not an empty set of stages, and the earlier top level has
    // to survive it.
    EXPECT_THROW(stages.LoadData("lv,name\n"), engine::Exception);
    EXPECT_EQ(stages.GetMaxLv(), maxLv);
}

TEST_F(BadInputTest, ABrokenSavedValueFailsTheLoad) {
    // The saved value is valid JSON, but it holds text where a count belongs. It must be in the
    // player record before LoadData runs, because the failure is expected from the load itself and
    // not from a later read.
    Player().db["heroStoryUnlock"] = R"({"a":"not a number"})";
    rf::HeroService heroes;
    EXPECT_THROW(heroes.LoadData(kHeroHeader + "a,1,i,甲,d,d,1,1,0,0,10,0,0,False\n", kTalks, kStories),
                 engine::Exception);
}

TEST_F(BadInputTest, ServicesNeedTheLoadedPlayerRecord) {
    // The same four tables load without error in the test above, so the exception here comes from
    // the dropped player record and not from the content.
    rf::PlayerData::ResetForTests();
    rf::RingService rings;
    EXPECT_THROW(rings.LoadData(Cfg().ring, Cfg().ringIcon, Cfg().ringFengmoSkill, Cfg().ringTolongSkill),
                 engine::Exception);
}

}  // namespace
