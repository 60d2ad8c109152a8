/*
 * Puts the three hero screens on the test canvas and lets them talk to a small state machine in
 * place of the game's flow. SetUp builds that machine and publishes it through the global
 * pointers, and TearDown clears them again. An event that moves the machine ends up in sent, while
 * addresses broadcast on the bus end up in urls. The other helpers write hero tables, best results
 * and unlocked chapters straight into the shared services and player data, or look up cards and
 * objects.
 */
#include "HeroScreensFixture.h"

#include "framework/data/PlayerData.h"
#include "game/flow/FSM_Tessary_2D.h"
#include "game/scene/screens/Screens.h"
#include "game/services/HeroService.h"

namespace heroscreens {

namespace {

// Enters like any state and writes down the event that brought the flow in.
class RecordingState : public rf::GameFsmStatus {
public:
    // The log is only borrowed: it is the fixture's own list, and all the states write to the same
    // one, so it shows the events in order.
    RecordingState(rf::FsmEnumStatus s, std::vector<SentEvt>* log)
        : rf::GameFsmStatus(s, nullptr), log_(log) {}
    std::optional<rf::FsmMsg<rf::FsmEvt>> OnEnter(rf::FsmEnumStatus, rf::FsmEvt evt, rf::EvtParamPtr p,
                                                  Machine&) override {
        // Returning nothing asks for no further transition, so the machine rests in the status it
        // has just entered.
        log_->push_back({evt, p});
        return std::nullopt;
    }
    void OnQuit(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr, Machine&) override {}
    // Turns an exception inside the machine into a test failure.
    void OnErr(const std::exception& e) override { ADD_FAILURE() << e.what(); }

private:
    std::vector<SentEvt>* log_;
};

// Nine heroes for the rules: a modest one (98), one on the unlock edge (100),
// seal, slayer and both, two in development (one of them far out of reach),
// one asking for nothing and one with a single chapter.
constexpr const char* kHeroCsv =
    "id,lv,icon,name,desc,desc2,ml,diffML,diffFML,diffLML,RequestML,RequestFML,RequestLML,debuging\n"
    "easy,1,T/Hero/xiaomu,小易,d,d2,30,120,0,0,98,0,0,False\n"
    "edge,2,T/Hero/aqing,阿界,d,d2,60,800,0,0,100,0,0,False\n"
    "seal,3,T/Hero/sangsang,封封,d,d2,220,900,120,0,150,25,0,False\n"
    "slay,4,T/Hero/tiechui,屠屠,d,d2,400,1400,0,200,300,0,40,False\n"
    "both,5,T/Hero/baiye,双双,d,d2,1400,4200,600,300,400,60,50,False\n"
    "dev,6,T/Hero/lvren,开开,d,d2,10,100,0,0,40,0,0,True\n"
    "devlock,7,T/Hero/lvren,锁锁,d,d2,10,100,0,0,5000,0,0,True\n"
    "mute,8,T/Hero/laohei,默默,d,d2,10,100,0,0,0,0,0,False\n"
    "one,9,T/Hero/yueying,单单,d,d2,10,100,0,0,50,0,0,False\n";
// "mute" has no line here although it has a hero row and a chapter, which covers a hero without
// talk.
constexpr const char* kTalkCsv =
    "id,talk\n"
    "easy,易的台词\nedge,界的台词\nseal,封的台词\nslay,屠的台词\nboth,双的台词\n"
    "dev,开的台词\ndevlock,锁的台词\none,单的台词\n";
// easy's chapters are listed out of order on purpose.
constexpr const char* kStoryCsv =
    "heroId,title,talk,sort\n"
    "easy,第三章,  三\\n尾  ,3\n"
    "easy,第一章,一段\\n二段\\n三段,1\n"
    "easy,第二章,二,2\n"
    "edge,界一,e,1\nseal,封一,s,1\nslay,屠二,t2,5\nslay,屠一,t1,2\nboth,双一,b,1\n"
    "dev,开一,d,1\ndevlock,锁一,l,1\nmute,默一,m,1\none,独章,o,1\n";

}  // namespace

void HeroScreensTest::Build(engine::GameObject* canvas) {
    heros = rf::BuildUI_Heros(canvas)->GetComponent<rf::UICtrl_Heros>();
    mission = rf::BuildUI_MissionInfo(canvas)->GetComponent<rf::UICtrl_MissionInfo>();
    story = rf::BuildUI_HeroStory(canvas)->GetComponent<rf::UICtrl_HeroStoryList>();
}

void HeroScreensTest::SetUp() {
    ScreenFixture::SetUp();
    // An owner that never wakes (its object stays off), driving a machine
    // of recording states instead of the game's.
    flowObj_ = scene().CreateObject("FlowStandIn");
    // Switched off before the manager is added, so the component never sits on an active object.
    flowObj_->SetActive(false);
    auto* mgr = flowObj_->AddComponent<rf::T_FsmMgr>();
    mgr->fsm = std::make_unique<rf::FSM_Tessary_2D>(rf::FsmEnumStatus::Hero);
    using S = rf::FsmEnumStatus;
    for (S s : {S::Hero, S::MissionInfo, S::Editor})
        mgr->fsm->Bind(std::make_shared<RecordingState>(s, &sent));
    // These are the only moves the machine knows: forward from the roster to the mission and on to
    // the editor, and back from the mission to the roster.
    mgr->fsm->SetPath(S::Hero, S::MissionInfo, rf::FsmEvt::SelectHero);
    mgr->fsm->SetPath(S::MissionInfo, S::Editor, rf::FsmEvt::StartMssion);
    mgr->fsm->SetPath(S::MissionInfo, S::Hero, rf::FsmEvt::Cannel);
    // Both pointers are set by hand to the same manager, since it does not wake to do so itself.
    rf::T_FsmMgr::instance = mgr;
    rf::FlowPort::instance = mgr;
    rf::EventBus::instance->AddEvtListener(&urls, rf::EventBus::DefaultTopic);
}

void HeroScreensTest::TearDown() {
    // The listener is a member of the fixture, so it has to leave the bus before the fixture goes.
    // The bus may already be gone by then, hence the check.
    if (rf::EventBus::instance) rf::EventBus::instance->RemoveEvtListenerAtAllTopic(&urls, false);
    ScreenFixture::TearDown();
    // Cleared after the base teardown, so no later test finds this test's manager through them.
    rf::T_FsmMgr::instance = nullptr;
    rf::FlowPort::instance = nullptr;
}

void HeroScreensTest::LoadHeroes(const std::string& heroCsv, const std::string& talkCsv,
                                 const std::string& storyCsv) {
    rf::HeroService::Instance->LoadData(heroCsv, talkCsv, storyCsv);
}

void HeroScreensTest::LoadFixtureHeroes() {
    LoadHeroes(kHeroCsv, kTalkCsv, kStoryCsv);
}

void HeroScreensTest::FlowAt(rf::FsmEnumStatus s) {
    // Sets the status directly, without a transition, so no state is entered and nothing is added
    // to sent.
    rf::T_FsmMgr::instance->fsm->currStatus = s;
}

void HeroScreensTest::SetBest(const std::string& heroId, int32_t ml) {
    rf::PlayerData::curr->Set("BestML_" + heroId, ml);
}

void HeroScreensTest::SetStoryIdx(const std::string& heroId, int32_t idx) {
    // "None" is expressed by a missing entry and not by a stored -1, so a negative index erases
    // the hero's entry.
    if (idx < 0)
        rf::HeroService::Instance->heroStoryUnlockDB.erase(heroId);
    else
        rf::HeroService::Instance->heroStoryUnlockDB[heroId] = idx;
}

// Goes by the id in the card's model, not by its place in the roster. Empty entries and cards
// without a model are passed over.
rf::UIItem_Hero* HeroScreensTest::Card(const std::string& heroId) {
    for (auto& r : heros->listData)
        if (rf::UIItem_Hero* item = r.get(); item && item->model && item->model->id == heroId) return item;
    return nullptr;
}

// Looks at the direct children first and then searches each subtree in turn, so a direct child
// wins over a deeper object of the same name. The root's own name is not compared. A null root
// gives null, which lets calls be nested.
engine::GameObject* HeroScreensTest::Find(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    engine::Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject* c = t.GetChild(i)->gameObject();
        if (c->name() == name) return c;
    }
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::GameObject* hit = Find(t.GetChild(i)->gameObject(), name)) return hit;
    return nullptr;
}

}  // namespace heroscreens
