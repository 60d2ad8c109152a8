/*
 * Checks pooling from the bottom up: configuration text becomes records, template paths are
 * trimmed, one pool lends and takes back clones, and the registry fills its pools from such
 * records. A pool tells idle clones from rented ones, and a return counts only for a clone that is
 * out. Filling runs as a routine over several frames, so those tests step frames until its
 * callback fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/PoolCfg.h"
#include "support/LogCapture.h"

namespace {

using rf::ObjectPool;
using rf::PoolCfg;
using rf::UnitContaner;
using unitstest::UnitsTest;

TEST(PoolCfgTest, ReadsTheRecordsOfTheConfigurationText) {
    auto cfgs = PoolCfg::ParseArray(
        R"([{"name":"Atom","size":40,"path":"assets/Units/Atom.tpl"},{"name":"Spark","path":"Fx/Spark"},{}])");
    ASSERT_EQ(cfgs.size(), 3u);
    EXPECT_EQ(cfgs[0].name, "Atom");
    EXPECT_EQ(cfgs[0].size, 40);
    EXPECT_EQ(cfgs[0].path, "assets/Units/Atom.tpl");
    EXPECT_EQ(cfgs[1].size, 0) << "a missing size makes no clones up front";
    EXPECT_EQ(cfgs[2].name, "");
}

// A missing field falls back to a default, as the empty record above shows, but a field of the
// wrong type is an error: a numeric name throws.
TEST(PoolCfgTest, RefusesTextThatIsNoArrayOfRecords) {
    for (const char* text : {"", "{\"name\":\"Atom\"}", "[1,2]", "[{\"name\":3}]", "not json"})
        EXPECT_THROW(PoolCfg::ParseArray(text), engine::Exception) << text;
}

TEST(PoolCfgTest, TheAssetProjectsPrefixAndSuffixAreStrippedWhereverTheyStand) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Units/Atom", "Units/Atom"},
        {"assets/Units/Atom.tpl", "Units/Atom"},
        {"Units/assets/Atom.tpl.tpl", "Units/Atom"},
        {".tplassets/Fx/Spark", "Fx/Spark"},
    };
    // Every occurrence goes, not just one at either end: ".tplassets/Fx/Spark" loses ".tpl", then
    // "assets/", and leaves "Fx/Spark".
    for (auto& c : cases) EXPECT_EQ(UnitContaner::TrimTemplatePath(c.in), c.out) << c.in;
}

class ObjectPoolTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        Template("Test/Thing", [](engine::GameObject*) {});
    }
};

TEST_F(ObjectPoolTest, ClonesAreMadeUpFrontDeactivatedUnderTheParent) {
    ObjectPool pool("Test/Thing", root);
    pool.InitPool(3);
    EXPECT_EQ(pool.idleCount(), 3u);
    ASSERT_EQ(root->children().size(), 3u);
    for (auto& c : root->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->recipePath(), "Test/Thing");
    }
}

TEST_F(ObjectPoolTest, TheLastReturnedCloneIsTheFirstReusedAndNotActivated) {
    ObjectPool pool("Test/Thing", root);
    pool.InitPool(2);
    auto* a = pool.GetObject();
    auto* b = pool.GetObject();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->activeSelf()) << "the caller activates it";
    EXPECT_TRUE(pool.IsRented(a));
    // a goes back first and b second, so b lies on top and comes out first. RegistryTest leans on
    // this order when it returns a unit and expects the same one from the next request.
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    EXPECT_FALSE(pool.IsRented(a));
    EXPECT_EQ(pool.GetObject(), b);
    EXPECT_EQ(pool.GetObject(), a);
}

TEST_F(ObjectPoolTest, AnEmptyPoolMakesAFreshActiveCloneForEveryRequest) {
    ObjectPool pool("Test/Thing", root);
    pool.InitPool(0);
    auto* a = pool.GetObject();
    auto* b = pool.GetObject();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf()) << "an extra clone is not deactivated";
    EXPECT_EQ(root->children().size(), 2u);
    EXPECT_EQ(pool.rentedCount(), 2u);
}

TEST_F(ObjectPoolTest, ACloneThatIsNotOutIsIgnoredOnReturn) {
    ObjectPool pool("Test/Thing", root);
    pool.InitPool(1);
    auto* a = pool.GetObject();
    pool.ReturnObject(a);
    // By now a is idle, not rented, so this return does nothing. Pooling it twice would let two
    // callers hold the same clone.
    pool.ReturnObject(a);
    EXPECT_EQ(pool.idleCount(), 1u) << "returned twice, pooled once";
    auto* stranger = h.scene().CreateObject("Stranger");
    pool.ReturnObject(stranger);
    pool.ReturnObject(nullptr);
    EXPECT_EQ(pool.idleCount(), 1u);
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(pool.idleCount(), 0u);
}

// Filling the pools from the configuration text, one template load a frame.
class PoolFillTest : public UnitsTest {
protected:
    bool ok = false;
    int framesToOk = 0;
    void Fill(const std::string& text) {
        reg->StartRoutine(reg->Init(PoolCfg::ParseArray(text), [this] { ok = true; }));
        // The limit of 100 frames ends the test if the callback never comes. With nothing to load,
        // ok is already set here and no frame is stepped.
        for (; !ok && framesToOk < 100; ++framesToOk) h.Frame();
    }
};

TEST_F(PoolFillTest, PoolsFillOverFramesAndAMissingTemplateIsOnlyLogged) {
    UnitTemplate("Atom");
    FxTemplate("Spark", 1);
    rftest::LogCapture log;
    Fill(R"([{"name":"Atom","size":3,"path":"assets/Test/Atom.tpl"},
             {"name":"Gone","size":2,"path":"assets/Test/Gone.tpl"},
             {"name":"Spark","size":2,"path":"Test/Spark"}])");
    ASSERT_TRUE(ok) << "OnOK runs after the missing entry too";
    EXPECT_EQ(framesToOk, 3) << "one load a frame";
    // The failed entry keeps its record but gets no key in pools, so asking for it ends in the
    // same error as an unknown name.
    EXPECT_EQ(reg->cfgs.size(), 3u);
    EXPECT_EQ(reg->pools.at("Atom").idleCount(), 3u);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 2u);
    EXPECT_EQ(reg->pools.count("Gone"), 0u);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Test/Gone")) << "the error names the trimmed path";
    EXPECT_FALSE(log.Contains("Gone.tpl"));
    try {
        Take("Gone");
        ADD_FAILURE() << "a pool that failed to load is missing";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "no pool for Gone");
    }
}

TEST_F(PoolFillTest, AnEntryWithAnExistingNameReplacesThePool) {
    UnitTemplate("Atom");
    UnitTemplate("BigAtom");
    // Both entries share the key "Atom", and entries load in order, so the second pool takes the
    // place of the first.
    Fill(R"([{"name":"Atom","size":1,"path":"Test/Atom"},{"name":"Atom","size":2,"path":"Test/BigAtom"}])");
    ASSERT_TRUE(ok);
    EXPECT_EQ(reg->pools.at("Atom").templatePath(), "Test/BigAtom");
    EXPECT_EQ(Take("Atom")->gameObject()->recipePath(), "Test/BigAtom");
}

TEST_F(PoolFillTest, NoEntriesStillCallsOnOk) {
    Fill("[]");
    EXPECT_TRUE(ok);
    EXPECT_EQ(framesToOk, 0) << "nothing to load, done in the starting call";
}

}  // namespace
