// Putting translated texts in place of the keys inside configuration texts.
#include "LocalizationFixture.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/GameConfigBase.h"

namespace loctest {
namespace {

using rf::Lang;

// A configuration of one csv and one json file.
class TinyConfig : public rf::GameConfigBase {
public:
    // The file type given to each member decides how LoadAndSet puts a text in: a csv member gets
    // it wrapped in quotes, a json member gets it bare. The tests below rely on that difference.
    TinyConfig() {
        CfgFile(rf::CfgFileType::csv, "rows", &TinyConfig::rows);
        CfgFile(rf::CfgFileType::json, "pools", &TinyConfig::pools);
    }
    std::string rows;
    std::string pools;
};

struct Row {
    int32_t id = 0;
    std::string name;
    int32_t price = 0;
    static const rf::CsvSchema<Row>& Schema() {
        static const rf::CsvSchema<Row> s{rf::CsvField("id", &Row::id), rf::CsvField("name", &Row::name),
                                          rf::CsvField("price", &Row::price)};
        return s;
    }
};

class LoadAndSetTest : public LocalizationTest {
protected:
    // The base runs first because it makes the folder that Write fills. KEY_A must stay above
    // KEY_AB in this table, since the read order is what the prefix test checks.
    void SetUp() override {
        LocalizationTest::SetUp();
        Write("Language/Main.csv", Crlf({
                                       "key,note,Chinese,English",
                                       "KEY_Sword,,宝剑,\"Sword, sharp\"",
                                       "KEY_Story,,第一章\\n完,chapter one\\nend",
                                       "KEY_A,,短,short",
                                       "KEY_AB,,长,long",
                                       "key_low,,小写,lower",
                                       "UI_NotAKey,,界面,screen",
                                   }));
        WriteList({"Language/Main.csv"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test here runs on
        // half-loaded tables.
        ASSERT_TRUE(InitAndLoad());
    }
};

TEST_F(LoadAndSetTest, ATranslatedCellWithACommaStaysOneCell) {
    mgr->SetLanguage(Lang::English);
    TinyConfig cfg;
    cfg.rows = "id,name,price\r\n1,KEY_Sword,30\r\n2,KEY_Story,40\r\n";
    mgr->LoadAndSet(cfg);
    // KEY_Story has no comma and is quoted all the same, so the quotes do not depend on the text.
    // The price must still parse as 30 afterwards, which fails if the comma in "Sword, sharp"
    // splits the cell.
    EXPECT_EQ(cfg.rows, "id,name,price\r\n1,\"Sword, sharp\",30\r\n2,\"chapter one\\nend\",40\r\n");
    auto rows = rf::CsvHelper::DeserializeArray<Row>(cfg.rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Sword, sharp");
    EXPECT_EQ(rows[0].price, 30);
    EXPECT_EQ(rows[1].name, "chapter one\\nend") << "line breaks stay written as backslash-n";
}

TEST_F(LoadAndSetTest, JsonTextsGetTheTextInsideTheirOwnQuotes) {
    TinyConfig cfg;
    // The second key stands without quotes on purpose: 宝剑 keeps the quotes of the json text, while
    // 短 comes out with none, so none are added.
    cfg.pools = R"([{"name":"KEY_Sword","n":KEY_A}])";
    mgr->LoadAndSet(cfg);
    EXPECT_EQ(cfg.pools, R"([{"name":"宝剑","n":短}])");
}

TEST_F(LoadAndSetTest, KeysReplaceInReadOrderSoAShorterKeyEatsALongerOne) {
    TinyConfig cfg;
    cfg.pools = "KEY_AB KEY_A key_low UI_NotAKey";
    mgr->LoadAndSet(cfg);
    // KEY_A was read first and is a prefix of KEY_AB; lower-case keys count too.
    EXPECT_EQ(cfg.pools, "短B 短 小写 UI_NotAKey");
}

TEST_F(LoadAndSetTest, AQuotedTextIsNotQuotedTwice) {
    // Tables clean their quotes away, so a text that starts with one is put in by hand.
    rf::LangTable quoted;
    quoted.Add("KEY_Q", "\"already\"");
    // This replaces the whole Chinese table, so KEY_Q is its one entry. Chinese is current here
    // because the fixture sets it as the device language and the test never switches.
    mgr->dic[Lang::Chinese] = quoted;
    TinyConfig cfg;
    cfg.rows = "id,name\r\n1,KEY_Q\r\n";
    mgr->LoadAndSet(cfg);
    EXPECT_EQ(cfg.rows, "id,name\r\n1,\"already\"\r\n");
}

TEST_F(LoadAndSetTest, ALanguageWithoutATableOrSwitchedOffChangesNothing) {
    TinyConfig cfg;
    cfg.rows = "id,name\r\n1,KEY_Sword\r\n";
    mgr->isUse = false;
    mgr->LoadAndSet(cfg);
    EXPECT_EQ(cfg.rows, "id,name\r\n1,KEY_Sword\r\n");

    mgr->isUse = true;
    // Main.csv has no German column, so dic holds no German table until LoadAndSet asks for it.
    mgr->SystemLanguages.push_back(Lang::German);
    mgr->SetLanguage(Lang::German);
    mgr->LoadAndSet(cfg);
    EXPECT_EQ(cfg.rows, "id,name\r\n1,KEY_Sword\r\n");
    EXPECT_EQ(mgr->dic.count(Lang::German), 1u) << "an empty table is made for it";
}

}  // namespace
}  // namespace loctest
