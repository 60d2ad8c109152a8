/*
 * Checks that the furnace's data tables, templates, layers and messages agree with one another,
 * and that number labels and message positions keep their contracts. The fixture tests build
 * templates under the furnace, inspect the components and usually destroy the object again before
 * the next one. The label tests need only an empty headless scene, and the position test needs
 * none, since it watches a global count of live slots. Several checks compare two independent
 * sources, such as the catalogue's item and the one the part carries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "framework/audio/FeedbackCfg.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "FurnaceFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "framework/units/Fx.h"
#include "game/furnace/DigitLabel.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/furnace/JieShouCtrl.h"
#include "game/services/ModelService.h"

namespace {

using furnacetest::FurnaceTest;
using P = rf::FurnaceTemplatePaths;
using rf::AtomCtrl;

// Reads a whole file below the data path. A file that cannot be opened gives an empty string,
// which the callers notice: parsing it as JSON throws, and the catalogue count comes out wrong.
std::string ReadAsset(const std::string& rel) {
    std::ifstream in(engine::Application::dataPath() + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class FurnaceTemplatesTest : public FurnaceTest {};

TEST_F(FurnaceTemplatesTest, EveryPoolOfThePoolTableHasItsTemplate) {
    auto cfg = nlohmann::json::parse(ReadAsset("Cfg/poolObjs.json"));
    ASSERT_FALSE(cfg.empty());
    for (auto& entry : cfg) {
        // The table's paths are brought into the form under which templates are registered before
        // they are looked up.
        std::string name = entry.at("name"), path = rf::UnitContaner::TrimTemplatePath(entry.at("path"));
        ASSERT_TRUE(engine::Templates::Has(path)) << name << " " << path;
        engine::GameObject* go = engine::Templates::Instantiate(path, furnace);
        ASSERT_NE(go, nullptr) << path;
        // The pool's name decides which component the root must carry: the atom pool an AtomCtrl,
        // a name starting with Fx_ an Fx, and the rest a furnace part.
        if (name == rf::AtomCtrl::PoolName)
            EXPECT_NE(go->GetComponent<rf::AtomCtrl>(), nullptr);
        else if (name.rfind("Fx_", 0) == 0)
            EXPECT_NE(go->GetComponent<rf::Fx>(), nullptr) << name;
        else
            EXPECT_NE(go->GetComponent<rf::IRongLuObjBase>(), nullptr) << name;
        h.scene().Destroy(go);
    }
    // Covers the opposite source: templates that are listed in code but may have no row in the
    // pool table.
    for (auto& path : rf::FurnaceTemplateList()) EXPECT_TRUE(engine::Templates::Has(path)) << path;
}

TEST_F(FurnaceTemplatesTest, CataloguePartsCountUnderTheirCatalogueItem) {
    rf::ModelService svc;
    svc.LoadData(ReadAsset("Cfg/model.csv"));
    // The size is fixed on purpose, so adding or dropping a catalogue row means changing this
    // number too.
    ASSERT_EQ(svc.dataDict.size(), 6u);
    for (auto& [id, vo] : svc.dataDict) {
        ASSERT_TRUE(engine::Templates::Has(vo.perfab)) << id;
        // The path follows from the id: jiasu has to be the model prefix followed by jiasu.
        EXPECT_EQ(vo.perfab, P::ModelPrefix + id);
        auto* part = Part<rf::IRongLuObjBase>(vo.perfab, {0, 0});
        // The item is stated twice, in the catalogue row and on the template's part. If they
        // differed, a part would be counted under another item than the one its row names.
        EXPECT_EQ(static_cast<int32_t>(part->itemID), vo.itemID) << id;
        h.scene().Destroy(part->gameObject());
    }
}

TEST_F(FurnaceTemplatesTest, EveryUnitTemplateBuildsInADevelopmentRun) {
    // Development runs check that no unit holds another; the launcher's
    // reference atom is inactive and so does not count.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    for (auto& path : rf::FurnaceTemplateList()) {
        // Effects and walls carry no unit, so the component check below would fail for them.
        if (path.rfind(P::FxPrefix, 0) == 0 || path == P::Wall) continue;
        engine::GameObject* go = engine::Templates::Instantiate(path, furnace);
        auto* unit = go->GetComponent<rf::IUnit>();
        ASSERT_NE(unit, nullptr) << path;
        EXPECT_NO_THROW(unit->Init()) << path;
        // Init has to leave a state machine behind, not merely return without throwing.
        EXPECT_NE(unit->fsm, nullptr) << path;
        h.scene().Destroy(go);
    }
}

TEST_F(FurnaceTemplatesTest, AReceiverAnswersBothTagTestsAndCanBePressed) {
    auto* rec = Part<rf::JieShouCtrl>(P::ModelPrefix + "jieshou", {1, 1});
    Frames(1);
    engine::GameObject* go = rec->gameObject();
    // The two spellings are two different tags: Recriver on the part's body, Receiver on its inner
    // probe. Correcting one to match the other would change which test the collider answers to.
    EXPECT_EQ(go->tag(), "Recriver");
    EXPECT_FALSE(rf::AtomCtrl::IsChangeDirect(go->tag()));
    auto* own = go->GetComponent<engine::Collider2D>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isTrigger());
    engine::GameObject* probe = go->FindDescendant(rf::kReceiverAimStop);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->tag(), "Receiver");
    // The probe is a trigger on the obstacles layer, while the part's own collider is solid. Both
    // belong to the same part, so the press checks below must return the solid one.
    EXPECT_TRUE(probe->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(probe->layer(), rf::ObstaclesLayer());
    // A press on the part finds the part's own collider.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1, 1}), own);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1.2f, 1.1f}), own);
}

TEST_F(FurnaceTemplatesTest, TheLayersKeepTheirNumbersAndWhoMeetsWhom) {
    int obstacles = rf::ObstaclesLayer(), atom = rf::AtomLayer(), parts = rf::PartsLayer();
    EXPECT_NE(obstacles, atom);
    EXPECT_NE(atom, parts);
    // Calling it a second time must not hand out new numbers; the values read above have to stay
    // valid.
    rf::EnsureFurnaceLayers();
    EXPECT_EQ(rf::ObstaclesLayer(), obstacles);
    EXPECT_EQ(rf::AtomLayer(), atom);
    using engine::Physics2D;
    // The getter tells whether a pair is ignored, so false means the two layers meet. Atoms meet
    // each other, obstacles and parts, while obstacles and parts pass through one another.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(atom, atom));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(atom, obstacles));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(atom, parts));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(obstacles, parts));
    // The mask must carry the bit of the layer registered under this name, or queries made with it
    // would miss the obstacles.
    EXPECT_EQ(rf::ObstaclesMask(), engine::LayerMask::GetMask({"Obstacles"}));

    // Builds the template just to read its root's layer, and reads it before destroying the
    // object.
    auto layerOf = [&](const std::string& path) {
        engine::GameObject* go = engine::Templates::Instantiate(path, furnace);
        int l = go->layer();
        h.scene().Destroy(go);
        return l;
    };
    EXPECT_EQ(layerOf(P::Atom), atom);
    EXPECT_EQ(layerOf(P::Wall), obstacles);
    // Catalogue parts fall into two groups: these three stand on the obstacles layer, and the tj_
    // ones below on the parts layer.
    for (const char* id : {"jiasu", "fenlie", "jieshou"})
        EXPECT_EQ(layerOf(P::ModelPrefix + id), obstacles) << id;
    EXPECT_EQ(layerOf(P::EatPower), obstacles);
    for (const char* id : {"tj_jq", "tj_fenmo", "tj_tulong"})
        EXPECT_EQ(layerOf(P::ModelPrefix + id), parts) << id;
    EXPECT_EQ(layerOf(P::YongGan), parts);
}

TEST_F(FurnaceTemplatesTest, EffectsShowForTheirTimeAndGoBack) {
    Pool("Fx_Merge", P::FxPrefix + "Fx_Merge", 1);
    reg->GetNewFx("Fx_Merge", {1, 2, 0}, nullptr);
    ASSERT_EQ(reg->allFx.size(), 1u);
    // Still readable after the effect has ended, because the object goes back to its pool instead
    // of being destroyed.
    rf::Fx* fx = reg->allFx[0].get();
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_FALSE(fx->particleSystems.empty());
    // The first check falls inside the effect's life and the second after it, so both ending too
    // early and never ending are caught.
    Frames(30);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    Frames(40);  // past its 0.6 s
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    // One object was prepared and one is idle again, so it was given back, and just once.
    EXPECT_EQ(reg->pools.at("Fx_Merge").idleCount(), 1u);
}

TEST(DigitLabelTest, WritesTheDecimalForm) {
    rftest::Headless h;
    auto* label = h.scene().CreateObject("L")->AddComponent<rf::DigitLabel>();
    // The last case is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int. Its negation does not fit either, so a conversion that simply flips the sign would
    // fail here.
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"},   {7, "7"},         {10, "10"},
                 {-3, "-3"}, {12345, "12345"}, {-2147483647 - 1, "-2147483648"}};
    for (auto& c : cases) {
        label->SetNumber(c.n);
        EXPECT_EQ(label->text(), c.text);
    }
    engine::Rect r;
    EXPECT_TRUE(label->GetWorldBounds(r));
    label->SetText("");
    // Without text there is no box, and the result says so instead of reporting an empty rectangle
    // as success.
    EXPECT_FALSE(label->GetWorldBounds(r));
}

// The bounds are remembered between readings; each change they depend on
// shows at the next one. A label made after the change is the reference.
TEST(DigitLabelTest, TheBoundsFollowTheTextTheHeightAndThePlacement) {
    rftest::Headless h;
    // Each change touches either the label or its parent. Going from 42 to 99 keeps the number of
    // digits, so the bounds must also be right when the text changes but its length does not.
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& parent, rf::DigitLabel& l)> change;
    } cases[] = {
        {"nothing", [](auto&, auto&) {}},
        {"more digits", [](auto&, rf::DigitLabel& l) { l.SetNumber(12345); }},
        {"fewer digits", [](auto&, rf::DigitLabel& l) { l.SetNumber(3); }},
        {"as many other digits", [](auto&, rf::DigitLabel& l) { l.SetNumber(99); }},
        {"taller", [](auto&, rf::DigitLabel& l) { l.height = 0.7f; }},
        {"the parent moved", [](engine::GameObject& p, auto&) { p.transform().SetPosition({3, -1, 0}); }},
        {"the parent turned and grew",
         [](engine::GameObject& p, auto&) {
             p.transform().SetLocalEulerAngles({0, 0, 60});
             p.transform().SetLocalScale({2, 2, 1});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* parent = h.scene().CreateObject("P");
        engine::GameObject* go = engine::GameObject::Create("L", parent);
        // The offset from the parent makes the label's place, and not only its size and angle,
        // depend on the parent's turn and scale.
        go->transform().SetLocalPosition({0.2f, 0.1f, 0});
        auto* label = go->AddComponent<rf::DigitLabel>();
        label->SetNumber(42);
        engine::Rect before, after, fresh;
        // This first reading fills the remembered bounds; without it nothing stale could show up
        // after the change.
        ASSERT_TRUE(label->GetWorldBounds(before));
        c.change(*parent, *label);
        // The twin sits on the same object, so it shares the placement, and takes over the height
        // and text. Having never been read, it must work its bounds out anew.
        auto* twin = go->AddComponent<rf::DigitLabel>();
        twin->height = label->height;
        twin->SetText(label->text());
        ASSERT_TRUE(label->GetWorldBounds(after));
        ASSERT_TRUE(twin->GetWorldBounds(fresh));
        // Compared byte by byte, without tolerance: the remembered bounds must equal freshly
        // computed ones to the last bit.
        EXPECT_EQ(0, std::memcmp(&after, &fresh, sizeof after))
            << after.x << "," << after.y << " " << after.width << "x" << after.height << " against " << fresh.x
            << "," << fresh.y << " " << fresh.width << "x" << fresh.height;
        h.scene().DestroyImmediate(parent);
    }
}

TEST(FeedbackPosTest, APositionFitsAMessageFieldAndIsReadBackInAnyForm) {
    // Counts are taken relative to this value, since other positions may already be live when the
    // test starts.
    size_t base = rf::FeedbackPos::LiveCount();
    {
        std::any a = rf::AnyPos({1, 2, 3});
        std::any copy = a;
        EXPECT_EQ(rf::FeedbackPos::LiveCount(), base + 1);  // copies share one slot
        glm::vec3 p;
        ASSERT_TRUE(rf::PosFromAny(copy, p));
        EXPECT_EQ(p, glm::vec3(1, 2, 3));
        // Dropping the original must not free the slot while a copy still refers to it; the slot
        // goes with the last holder, at the end of this block.
        a.reset();
        ASSERT_TRUE(rf::PosFromAny(copy, p));
        EXPECT_EQ(p, glm::vec3(1, 2, 3));
    }
    EXPECT_EQ(rf::FeedbackPos::LiveCount(), base);
    glm::vec3 p;
    EXPECT_TRUE(rf::PosFromAny(std::any(glm::vec3(4, 5, 6)), p));
    EXPECT_EQ(p, glm::vec3(4, 5, 6));
    // A two-dimensional position is accepted and gets z = 0; the other types tried below, an int
    // and an empty value, are refused.
    EXPECT_TRUE(rf::PosFromAny(std::any(glm::vec2(7, 8)), p));
    EXPECT_EQ(p, glm::vec3(7, 8, 0));
    EXPECT_FALSE(rf::PosFromAny(std::any(3), p));
    EXPECT_FALSE(rf::PosFromAny(std::any(), p));
    // Many at once: slots are reused once given back.
    std::vector<std::any> many;
    for (int i = 0; i < 1000; ++i) many.push_back(rf::AnyPos({float(i), 0, 0}));
    // A thousand positions held at once need a thousand slots, and the last one must read back its
    // own 999 rather than a neighbour's value.
    EXPECT_EQ(rf::FeedbackPos::LiveCount(), base + 1000);
    ASSERT_TRUE(rf::PosFromAny(many[999], p));
    EXPECT_EQ(p.x, 999.0f);
    many.clear();
    EXPECT_EQ(rf::FeedbackPos::LiveCount(), base);
}

TEST_F(FurnaceTemplatesTest, FurnaceMessagesReleaseTheirPositionsWhenTheBusTakesThemBack) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    Frames(2);
    size_t base = rf::FeedbackPos::LiveCount();
    // Each call queues its own message with its own position, even for the same atom, so 50 slots
    // are in use until the bus delivers.
    for (int i = 0; i < 50; ++i) a->Dead(0);
    EXPECT_EQ(rf::FeedbackPos::LiveCount(), base + 50);
    Frames(2);
    EXPECT_EQ(log->Count(rf::Evts::AtomDead), 50);
    // Back to the start value: a position left in a returned message would keep its slot occupied.
    EXPECT_EQ(rf::FeedbackPos::LiveCount(), base);
}

TEST_F(FurnaceTemplatesTest, PartsSoundAndShowTheirOwnMessages) {
    // States what a part's feedback table must hold: one message code shared by its rows, a sound,
    // and an effect if one is named.
    struct Case {
        std::string path;
        rf::Evts evt;
        std::string sound, fx;  // fx empty: no effect
    };
    const Case cases[] = {
        {P::FaShe, rf::Evts::AtomFaShe, "S/Launch", ""},
        {P::ModelPrefix + "jiasu", rf::Evts::AtomJiaSu, "S/SpeedUp", P::FxPrefix + "Fx_JiaSu"},
        {P::ModelPrefix + "fenlie", rf::Evts::AtomFenglie, "S/Split", P::FxPrefix + "Fx_Split"},
        {P::ModelPrefix + "jieshou", rf::Evts::PowGet, "S/Catch", P::FxPrefix + "Fx_Catch"},
        {P::JiaoHuaJieShou, rf::Evts::PowGet, "S/Catch", P::FxPrefix + "Fx_Catch"},
        {P::ModelPrefix + "tj_jq", rf::Evts::TouJing_ZQ, "S/Lens", P::FxPrefix + "Fx_Lens"},
        {P::ModelPrefix + "tj_fenmo", rf::Evts::TouJing_FM, "S/Lens", P::FxPrefix + "Fx_Lens"},
        {P::ModelPrefix + "tj_tulong", rf::Evts::TouJing_TJ, "S/Lens", P::FxPrefix + "Fx_Lens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* go = engine::Templates::Instantiate(c.path, furnace);
        ASSERT_NE(go, nullptr);
        auto* table = go->GetComponent<rf::FeedbackCfg>();
        ASSERT_NE(table, nullptr);
        // The flags catch a missing row, which the loop alone would pass over; an empty table
        // would otherwise succeed.
        bool sound = false, fx = false;
        for (const rf::FeedbackCfgItem& row : table->cfg) {
            EXPECT_EQ(row.evt, c.evt);
            if (row.action == rf::FeedbackAction::Sound) {
                sound = true;
                ASSERT_NE(row.mAudioClip, nullptr) << "the sound file is there";
                EXPECT_EQ(row.mAudioClip->name, c.sound);
            }
            if (row.action == rf::FeedbackAction::Fx) {
                fx = true;
                EXPECT_EQ(row.FeedbackRes, c.fx);
                EXPECT_TRUE(engine::Templates::Has(row.FeedbackRes));
            }
        }
        EXPECT_TRUE(sound);
        // Checked in both directions: a named effect must have a row, and the launcher, which
        // names none, must not have one.
        EXPECT_EQ(fx, !c.fx.empty());
    }
    // Atoms carry no table: each would listen to every message of the furnace.
    engine::GameObject* atom = engine::Templates::Instantiate(P::Atom, furnace);
    EXPECT_EQ(atom->GetComponent<rf::FeedbackCfg>(), nullptr);
}

}  // namespace
