// The player record: the bag, best results, stored values, its JSON form, the
// digest check of the store, the save subscribers and the save on quit.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "SaveTestSupport.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "framework/util/Utils.h"

using engine::PlayerPrefs;
using rf::ItemID;
using rf::PlayerData;
using rf::PlayerDB;
using savetest::kDataKey;
using savetest::kDigestKey;
using savetest::SaveTest;

// ---- the digest form ------------------------------------------------------

struct Md5Case {
    const char* input;
    const char* expected;  // each byte in hex without its leading zero
};

TEST(ToMD5, WritesEachByteWithoutLeadingZero) {
    const Md5Case cases[] = {
        {"", "d41d8cd98f0b24e980998ecf8427e"},       // d41d8cd98f00b204e9800998ecf8427e
        {"abc", "90150983cd24fb0d6963f7d28e17f72"},  // 900150983cd24fb0d6963f7d28e17f72
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},  // no byte < 16
        {"金币", "742599bc635c95fb3ca545d95480"},            // 7402599bc6350c095fb3ca545d950480
        {"ringforge-36", "aacbd75b9fcc0c7197af5f48c4eb56"},  // 0aacbd75b9fcc0c7197af5f48c4e0b56
    };
    // In the digest of the empty string the bytes 00, 04 and 09 are written as 0, 4 and 9, which
    // gives 29 characters instead of 32. A zero byte still writes one digit. The result cannot be
    // turned back into bytes, so it is only good for comparing with another text made by ToMD5.
    for (auto& c : cases) EXPECT_EQ(rf::Utils::ToMD5(c.input), c.expected) << '"' << c.input << '"';
}

// The input above was found by a search; check that its digest really begins with 0x0a.
TEST(ToMD5, DigestStartingWithByte0AStartsWithLetterA) {
    const std::string input = "ringforge-36";
    const std::array<uint8_t, 16> digest = engine::crypto::Md5(input);
    // The checks below prove nothing unless the first byte is below 16, so this is asserted first.
    ASSERT_EQ(digest[0], 0x0a);
    const std::string md5 = rf::Utils::ToMD5(input);
    EXPECT_EQ(md5.front(), 'a');
    // rfind with position 0 tests for a prefix. The bytes 0a, ac, bd are written as a, ac, bd and
    // join to aacbd.
    EXPECT_EQ(md5.rfind("aacbd", 0), 0u);
    EXPECT_LT(md5.size(), 32u);
}

// ---- items ------------------------------------------------------------------

TEST(ItemIDTable, NamesAndValuesMatchTheSavedKeys) {
    // The bag is saved under the numbers, so changing a value would make existing records refer to
    // another item. The names are pinned exactly as spelled, since they are parsed back as well.
    struct Row {
        ItemID id;
        const char* name;
        int32_t value;
    };
    const Row rows[] = {{ItemID::Gold, "Gold", 1},
                        {ItemID::jieshou, "jieshou", 105},
                        {ItemID::OldPlayer, "OldPlayer", 666},
                        {ItemID::Update_MlMaxLv, "Update_MlMaxLv", 10000004},
                        {ItemID::UnKonw, "UnKonw", 9999999}};
    for (auto& r : rows) {
        EXPECT_EQ(static_cast<int32_t>(r.id), r.value);
        EXPECT_EQ(engine::EnumName(r.id), r.name);
        // Starting from another value shows that the parser really writes its result and does not
        // merely return true.
        ItemID parsed = ItemID::NO;
        ASSERT_TRUE(engine::EnumTryParse(r.name, parsed));
        EXPECT_EQ(parsed, r.id);
    }
}

TEST(PlayerDataBag, AddItemFollowsTheBagRules) {
    struct Case {
        std::optional<int64_t> before;  // nullopt: not in the bag
        int64_t add;
        std::optional<int64_t> after;
    };
    const Case cases[] = {
        {std::nullopt, -5, std::nullopt},  // a missing item is not driven negative
        {3, -5, std::nullopt},             // below zero removes the entry
        {3, -3, std::nullopt},             // so does exactly zero
        {3, -1, 2},
        {std::nullopt, 5, 5},
        {3, 4, 7},
        {3, 0, 3},
        {std::nullopt, 0, std::nullopt},
    };
    for (auto& c : cases) {
        PlayerData d;
        if (c.before) d.bag[ItemID::Gold] = *c.before;
        // A second item makes sure that removing or changing Gold leaves its neighbours alone.
        d.bag[ItemID::jieshou] = 1;
        d.AddItem(ItemID::Gold, c.add);
        // The -1 only marks a missing entry in the failure message; the bag itself is never given
        // that amount.
        SCOPED_TRACE(testing::Message() << "before " << c.before.value_or(-1) << " add " << c.add);
        if (c.after) {
            ASSERT_EQ(d.bag.count(ItemID::Gold), 1u);
            EXPECT_EQ(d.bag.at(ItemID::Gold), *c.after);
        } else {
            EXPECT_EQ(d.bag.count(ItemID::Gold), 0u);
        }
        // GetItem answers 0 for a missing item, so only the count above can tell a removed entry
        // from one stored as 0.
        EXPECT_EQ(d.GetItem(ItemID::Gold), c.after.value_or(0));
        EXPECT_EQ(d.GetItem(ItemID::jieshou), 1);  // other items untouched
    }
}

// ---- best results -------------------------------------------------------

TEST(PlayerDataBest, TotalBestIsTheLargestOfAllHeroes) {
    PlayerData d;
    EXPECT_EQ(d.GetTotleBestML(), 0);
    // This 500 and the 900 below are both larger than the real best of 120, so counting either by
    // mistake would change the total.
    d.Set("heroStoryUnlock", 500);  // not a best result
    EXPECT_TRUE(d.Try2SetMaxML("1", 40));
    EXPECT_TRUE(d.Try2SetMaxML("2", 120));
    d.Set("BestML", 900);  // no hero id: not a best result either
    EXPECT_EQ(d.GetTotleBestML(), 120);
    EXPECT_EQ(d.GetBestMLByHero("1"), 40);
    EXPECT_EQ(d.GetBestMLByHero("3"), 0);
}

TEST(PlayerDataBest, OnlyABetterResultIsStored) {
    PlayerData d;
    ASSERT_TRUE(d.Try2SetMaxML("h", 50));
    // The result is stored as JSON text under BestML_ followed by the hero id.
    EXPECT_EQ(d.db.at("BestML_h"), "50");
    // The whole map is compared, so a refused result may neither change the old value nor add
    // another key.
    const auto before = d.db;
    EXPECT_FALSE(d.Try2SetMaxML("h", 50));
    EXPECT_FALSE(d.Try2SetMaxML("h", 49));
    EXPECT_EQ(d.db, before);
    EXPECT_TRUE(d.Try2SetMaxML("h", 51));
    EXPECT_EQ(d.GetBestMLByHero("h"), 51);
    EXPECT_FALSE(d.Try2SetMaxML("new", 0));  // nothing beats an absent best of 0
    EXPECT_EQ(d.db.count("BestML_new"), 0u);
}

// ---- stored values --------------------------------------------------------

TEST(PlayerDataValues, VectorsAreSavedAsArraysAndReadBack) {
    PlayerData d;
    const std::vector<glm::vec3> parts = {{1.0f, 2.5f, -3.0f}, {0.1f, -0.3f, 1e-7f}};
    d.Set("RongluDB_1", parts);
    // Whole numbers keep a .0, and 0.1f is written as 0.1 without the extra digits it would show
    // as a double. The text must still read back to exactly the same floats, which the next line
    // checks.
    EXPECT_EQ(d.db.at("RongluDB_1"), "[[1.0,2.5,-3.0],[0.1,-0.3,1e-07]]");
    EXPECT_EQ(d.TryGet("RongluDB_1", std::vector<glm::vec3>{}), parts);
}

TEST(PlayerDataValues, TryGetGivesTheDefaultOnlyForAMissingKey) {
    PlayerData d;
    EXPECT_EQ(d.TryGet<std::string>("none", "def"), "def");
    d.Set("name", std::string("smith"));
    d.Set("name", std::string("金匠"));  // replaces
    // Strings are stored as JSON too, so the quotes are part of the stored text.
    EXPECT_EQ(d.db.at("name"), "\"金匠\"");
    EXPECT_EQ(d.TryGet<std::string>("name", "def"), "金匠");
    // Writing to db directly gets past Set, which would not produce a vector of two numbers.
    d.db["pos"] = "[1,2]";
    try {
        d.TryGet("pos", glm::vec3());
        FAIL() << "a two-number vector was accepted";
    } catch (const engine::Exception& e) {
        // The error has to name the key, so that the bad entry can be found in a large record.
        EXPECT_NE(std::string(e.what()).find("pos"), std::string::npos);
    }
    d.db["count"] = "not json";
    // A value that is present but unreadable throws. Falling back to the default would hide the
    // damage, and a later save could overwrite it.
    EXPECT_THROW(d.TryGet("count", 0), engine::Exception);
}

TEST(PlayerDataTime, OnUpdateAddsTheScaledFrameTime) {
    engine::Time::Reset();
    engine::Time::SetTimeScale(2.0f);
    // A frame of 0.25 s at scale 2 adds 0.5 per update, so two updates take playTimeLen from 1.0
    // to 2.0.
    engine::Time::BeginFrame(0.25);
    PlayerData d;
    d.playTimeLen = 1.0;
    d.OnUpdate();
    d.OnUpdate();
    EXPECT_DOUBLE_EQ(d.playTimeLen, 2.0);
    // Time is shared by the whole process, so the scale must not leak into later tests.
    engine::Time::Reset();
}

TEST(PlayerDataTime, TicksCountFromYearOne) {
    using namespace std::chrono;
    // A tick is 100 ns. From the start of year 1 to 1970 there are 62,135,596,800 seconds, and
    // times 10,000,000 that gives the expected number.
    EXPECT_EQ(PlayerData::ToTicks(system_clock::time_point{}), 621355968000000000LL);
    // The 946,684,800 seconds from 1970 to 2000 bring the count to 63,082,281,600 seconds. Three
    // microseconds more are 30 ticks, as the last check shows.
    EXPECT_EQ(PlayerData::ToTicks(sys_days{year{2000} / January / 1}), 630822816000000000LL);
    EXPECT_EQ(PlayerData::ToTicks(sys_days{year{2000} / January / 1} + microseconds(3)),
              630822816000000030LL);
}

// ---- the record in the store ------------------------------------------------

TEST_F(SaveTest, RecordHasItsExactJsonForm) {
    PlayerData d;
    d.Set("RongluDB_1", std::vector<glm::vec3>{{1, 2, 0}});
    d.Try2SetMaxML("7", 40);
    // The items are added out of order on purpose: the expected text lists them by number as 1,
    // 105, 10000003. The db keys are sorted as well, with BestML_7 before RongluDB_1, although
    // they were set the other way round. A fixed order makes the same record always give the same
    // text.
    d.AddItem(ItemID::Update_TimeLv, 1);
    d.AddItem(ItemID::jieshou, 2);
    d.AddItem(ItemID::Gold, 250);
    d.firstRunDate = 638000000000000000LL;
    d.playTimeLen = 12.5;
    const std::string expected =
        R"({"db":{"BestML_7":"40","RongluDB_1":"[[1.0,2.0,0.0]]"},"bag":{"1":250,"105":2,"10000003":1},)"
        R"("evtCounter":{},"firstRunDate":638000000000000000,"playTimeLen":12.5})";
    EXPECT_EQ(d.ToJson(), expected);

    ASSERT_TRUE(d.Save());
    EXPECT_EQ(Stored(), expected);
    // Going through PlayerDB::Load and LoadOrCreateNew covers the digest check and the parser; d
    // is a separate local record, so the comparison is a real one.
    PlayerData& back = PlayerData::LoadOrCreateNew(PlayerDB::Load("PlayerData", "GameSave"));
    EXPECT_EQ(back.db, d.db);
    EXPECT_EQ(back.bag, d.bag);
    EXPECT_EQ(back.firstRunDate, d.firstRunDate);
    EXPECT_EQ(back.playTimeLen, d.playTimeLen);
    EXPECT_EQ(back.ToJson(), expected);
}

TEST_F(SaveTest, FirstLoadCreatesAndStoresARecordAtOnce) {
    // The clock is read before and after the load, so firstRunDate can be checked without knowing
    // the exact time.
    const int64_t before = PlayerData::UtcNowTicks();
    int told = 0;
    PlayerData& d = PlayerData::Load("Editor", [&](PlayerData& p) {
        ++told;
        // The new record is already the current one when the callback runs, so code called from
        // there may use PlayerData::curr.
        EXPECT_EQ(&p, PlayerData::curr);
    });
    const int64_t after = PlayerData::UtcNowTicks();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(&d, PlayerData::curr);
    EXPECT_GE(d.firstRunDate, before);
    EXPECT_LE(d.firstRunDate, after);
    EXPECT_EQ(CountLogs("PlayerData create new....."), 1);
    // The save comes from Load itself; the test never calls Save.
    EXPECT_EQ(CountLogs("PlayerData saving....."), 1);

    // Closing and reopening the store makes the checks read what reached the disk instead of
    // values held in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(Stored(), d.ToJson());
    EXPECT_TRUE(PlayerPrefs::HasKey(kDigestKey));
}

TEST_F(SaveTest, SecondLoadReadsTheSavedRecord) {
    PlayerData& first = PlayerData::Load("Editor");
    first.AddItem(ItemID::Gold, 77);
    first.Set("OnceService", std::map<std::string, int>{{"intro", 1}});
    ASSERT_TRUE(first.Save());
    // The text and the date are copied now, because first refers to the record that ResetForTests
    // drops.
    const std::string saved = first.ToJson();
    const int64_t date = first.firstRunDate;

    PlayerData::ResetForTests();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // Without this, the create message of the first load would be counted against the second.
    logs.clear();
    PlayerData& second = PlayerData::Load("Editor");
    EXPECT_EQ(CountLogs("PlayerData loading....."), 1);
    EXPECT_EQ(CountLogs("PlayerData create new....."), 0);
    EXPECT_EQ(second.GetItem(ItemID::Gold), 77);
    EXPECT_EQ(second.firstRunDate, date);
    EXPECT_EQ((second.TryGet("OnceService", std::map<std::string, int>{})),
              (std::map<std::string, int>{{"intro", 1}}));
    EXPECT_EQ(second.ToJson(), saved);
}

TEST_F(SaveTest, StoreKeepsValueAndSaltedDigestUnderThePlayersKeys) {
    std::vector<std::string> told;
    PlayerDB::OnSave = [&](const std::string& key, const std::string& data, const std::string& md5) {
        told = {key, data, md5};
    };
    ASSERT_TRUE(PlayerDB::Save("PlayerData", "GameSave", "{\"x\":1}"));
    // If the subscriber was not called, told is empty and the index below would be out of range.
    ASSERT_EQ(told.size(), 3u);
    // The subscriber gets the short key, not the full one with the player prefix that is used in
    // the store.
    EXPECT_EQ(told[0], "GameSave");
    EXPECT_EQ(told[1], "{\"x\":1}");
    EXPECT_EQ(PlayerPrefs::GetString(kDataKey), "{\"x\":1}");
    EXPECT_EQ(PlayerPrefs::GetString(kDigestKey), told[2]);
    // The digest of the bare text must not match, so writing a plain ToMD5 beside an edited record
    // is not enough to make it load.
    EXPECT_NE(told[2], rf::Utils::ToMD5("{\"x\":1}"));  // salted
    // Sixteen bytes with one or two digits each give between 16 and 32 characters.
    EXPECT_GE(told[2].size(), 16u);
    EXPECT_LE(told[2].size(), 32u);

    // Both keys are on disk after the one save.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerDB::Load("PlayerData", "GameSave"), "{\"x\":1}");

    // Init changes the prefix of all keys that follow, so the record saved for the first player is
    // not found for p2.
    PlayerDB::Init("p2");
    EXPECT_EQ(PlayerDB::Load("PlayerData", "GameSave"), "");
    ASSERT_TRUE(PlayerDB::Save("Ring", "List", "[]"));
    // The full key is the player, an underscore and both names joined; the digest is kept under
    // the same key with _MD5 added.
    EXPECT_TRUE(PlayerPrefs::HasKey("p2_RingList"));
    EXPECT_TRUE(PlayerPrefs::HasKey("p2_RingList_MD5"));
}

TEST_F(SaveTest, TamperedRecordIsRefusedAndLeftAsStored) {
    PlayerData::Load("Editor").AddItem(ItemID::Gold, 10);
    ASSERT_TRUE(PlayerData::curr->Save());
    std::string text = Stored();
    // Gold has the number 1, so this finds its entry in the bag. Offset 5 from the match is the
    // second digit of the amount.
    const auto at = text.find("\"1\":10");
    ASSERT_NE(at, std::string::npos);
    text[at + 5] = '9';  // 10 gold becomes 19
    // Only the text is replaced, while the digest stays as it was. The edited text is still valid
    // JSON of the same length, so nothing but the digest can give it away.
    PlayerPrefs::SetString(kDataKey, text);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string digest = PlayerPrefs::GetString(kDigestKey);

    PlayerData::ResetForTests();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    try {
        PlayerData::Load("Editor");
        FAIL() << "a tampered record loaded";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "PlayerDB.MD5校验失败");
    }
    // A refused load must not leave a half-read or empty record as the current one.
    EXPECT_EQ(PlayerData::curr, nullptr);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // Had the load treated the refusal as a missing record, it would have created a new one and
    // overwritten the player's data.
    EXPECT_EQ(Stored(), text);
    EXPECT_EQ(PlayerPrefs::GetString(kDigestKey), digest);
}

// Each save keeps the record it replaces beside it (when that one was
// good); a refused record can be swapped for it, and is kept itself.
TEST_F(SaveTest, TheLastGoodRecordIsKeptAndCanBePutBack) {
    PlayerData& d = PlayerData::Load("Editor");
    d.AddItem(ItemID::Gold, 10);
    ASSERT_TRUE(d.Save());
    // This text, with 10 gold, is what the next save replaces and therefore keeps as the last good
    // record. The current record then holds 15.
    const std::string ten = Stored();
    d.AddItem(ItemID::Gold, 5);
    ASSERT_TRUE(d.Save());
    EXPECT_TRUE(PlayerDB::HasLastGood("PlayerData", "GameSave"));
    EXPECT_EQ(PlayerDB::LoadLastGood("PlayerData", "GameSave"), ten);

    // The current record is damaged: its digest no longer matches.
    PlayerPrefs::SetString(kDigestKey, "0000");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The text itself is still the intact record with 15 gold; only its digest is wrong, and that
    // alone is enough for a refusal.
    const std::string damaged = Stored();
    PlayerData::ResetForTests();
    // DigestError is a type of its own, so a caller can tell a failed check from other errors and
    // offer the restore.
    EXPECT_THROW(PlayerData::Load("Editor"), rf::DigestError);
    ASSERT_TRUE(PlayerDB::RestoreLastGood("PlayerData", "GameSave"));
    EXPECT_EQ(PlayerData::Load("Editor").GetItem(ItemID::Gold), 10);
    // The restore sets the refused text aside under its own key, so nothing is lost by going back.
    EXPECT_EQ(PlayerPrefs::GetString(PlayerDB::RefusedKey("PlayerData", "GameSave")), damaged);

    // A damaged record is never kept as the last good one.
    PlayerPrefs::SetString(kDataKey, "{\"bag\":{\"1\":99}}");
    ASSERT_TRUE(PlayerPrefs::Save());
    // This save replaces a text whose digest does not match, so the replaced text is not kept and
    // the older record with 10 gold remains the last good one.
    ASSERT_TRUE(PlayerData::curr->Save());
    EXPECT_EQ(PlayerDB::LoadLastGood("PlayerData", "GameSave"), ten);
}

TEST_F(SaveTest, NoLastGoodRecordMeansNothingToRestore) {
    // The first load saves once, but there was no earlier record for that save to keep.
    PlayerData::Load("Editor");
    EXPECT_FALSE(PlayerDB::HasLastGood("PlayerData", "GameSave")) << "one save, nothing before it";
    EXPECT_FALSE(PlayerDB::RestoreLastGood("PlayerData", "GameSave"));
    PlayerPrefs::SetString(PlayerDB::LastGoodKey("PlayerData", "GameSave"), "{}");
    EXPECT_FALSE(PlayerDB::HasLastGood("PlayerData", "GameSave")) << "without its digest it is not good";
}

TEST_F(SaveTest, EmptyStoredTextCountsAsNoRecord) {
    PlayerPrefs::SetString(kDataKey, "");
    // The digest does not fit, yet nothing throws: an empty text is taken as no record before the
    // digest could matter.
    PlayerPrefs::SetString(kDigestKey, "whatever");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerDB::Load("PlayerData", "GameSave"), "");
    PlayerData& d = PlayerData::Load("Editor");
    EXPECT_EQ(CountLogs("PlayerData create new....."), 1);
    EXPECT_TRUE(d.bag.empty());
    EXPECT_EQ(PlayerDB::Load("PlayerData", "GameSave"), d.ToJson());
}

TEST_F(SaveTest, TextThatIsNoRecordThrowsAndChangesNothing) {
    PlayerData& d = PlayerData::Load("Editor");
    d.AddItem(ItemID::Gold, 5);
    ASSERT_TRUE(d.Save());
    const std::string stored = Stored();
    // The list covers broken syntax, a wrong outer type, members of the wrong type, a bag key that
    // is no number, a fractional amount, and 2^64 - 1, which does not fit into a signed 64-bit
    // amount.
    const char* bad[] = {
        "not json",
        R"({"bag":)",
        "[1,2,3]",
        R"({"bag":{"1":"lots"}})",
        R"({"bag":{"gold":1}})",
        R"({"bag":{"1":1.5}})",
        R"({"db":{"RingService":{"a":1}}})",
        R"({"db":[]})",
        R"({"firstRunDate":"today"})",
        R"({"playTimeLen":"long"})",
        R"({"bag":{"1":18446744073709551615}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(PlayerData::LoadOrCreateNew(text), engine::Exception);
        // The address and the amount both stay, so the text must be read completely before the
        // current record is replaced.
        EXPECT_EQ(PlayerData::curr, &d);
        EXPECT_EQ(d.GetItem(ItemID::Gold), 5);
    }
    EXPECT_EQ(Stored(), stored);

    // Stored with a valid digest, such a text still stops the load.
    PlayerData::ResetForTests();
    // PlayerDB::Save stores any text with a matching digest and does not look inside. The load
    // therefore passes the digest check and fails in the parser.
    ASSERT_TRUE(PlayerDB::Save("PlayerData", "GameSave", R"({"bag":{"1":"lots"}})"));
    EXPECT_THROW(PlayerData::Load("Editor"), engine::Exception);
    EXPECT_EQ(PlayerData::curr, nullptr);
    EXPECT_EQ(Stored(), R"({"bag":{"1":"lots"}})");
}

TEST_F(SaveTest, MissingMembersKeepTheirEmptyValues) {
    // The unknown member is ignored, and 102 is the number of fenlie, whose amount of 0 is dropped
    // while reading.
    PlayerData& d = PlayerData::LoadOrCreateNew(R"({"bag":{"1":3,"102":0},"extra":true})");
    EXPECT_EQ(d.GetItem(ItemID::Gold), 3);
    EXPECT_EQ(d.bag.count(ItemID::fenlie), 0u);  // only amounts above 0 stay
    EXPECT_TRUE(d.db.empty());
    EXPECT_EQ(d.firstRunDate, 0);
}

TEST_F(SaveTest, ThrowingSubscriberIsLoggedAndTheSaveStands) {
    PlayerData& d = PlayerData::Load("Editor");
    std::vector<PlayerData*> told;
    // The throwing subscriber comes first, so the second one is only told if the loop goes on
    // after the exception.
    PlayerData::onSavedEvt.push_back([](PlayerData&) { throw std::runtime_error("subscriber boom"); });
    PlayerData::onSavedEvt.push_back([&](PlayerData& p) { told.push_back(&p); });
    d.AddItem(ItemID::Gold, 42);
    // The return value speaks for the store alone; a failing subscriber does not turn it into
    // false.
    EXPECT_TRUE(d.Save());
    EXPECT_EQ(told, std::vector<PlayerData*>{&d});
    EXPECT_TRUE(LoggedError("subscriber boom"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerData::LoadOrCreateNew(PlayerDB::Load("PlayerData", "GameSave")).GetItem(ItemID::Gold),
              42);
}

TEST_F(SaveTest, QuitSavesOnlyWhenTheFlowAllows) {
    bool allowed = false;
    // The condition is asked at each quit, not once at installation, so changing allowed later
    // takes effect.
    PlayerData::saveOnExitAllowed = [&] { return allowed; };
    PlayerData::Load("Editor");
    PlayerData::Load("Editor");  // the quit save is installed once
    PlayerData::curr->AddItem(ItemID::Gold, 30);

    // The first load already logged a save, which must not be counted here.
    logs.clear();
    engine::Application::RunQuitListeners();
    EXPECT_EQ(CountLogs("PlayerData saving....."), 0);
    // The store still holds the record as it was created, without the 30 gold that exist only in
    // memory.
    EXPECT_EQ(StoredGold(), 0);

    allowed = true;
    engine::Application::RunQuitListeners();
    // Exactly one save after two loads; a second installed listener would make it two.
    EXPECT_EQ(CountLogs("PlayerData saving....."), 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(StoredGold(), 30);

    // Once reset, quitting saves nothing.
    PlayerData::ResetForTests();
    logs.clear();
    engine::Application::RunQuitListeners();
    EXPECT_EQ(CountLogs("PlayerData saving....."), 0);
}
