/*
 * Takes one furnace from loading its saved board, through editing, to the end of a timed run.
 * Status changes drive it: Load clears the bought parts, rebuilds the saved ones and ends in Stop;
 * Running prepares a seeded run, which Tick advances in fixed steps until the time is up, when the
 * totals are broadcast and the atoms cleared. Ticking, saving, removing and dragging share
 * rongLuObjBases, a list InitAllObjs rebuilds from the object tree, so it must be rebuilt after
 * parts are added. Init comes before a run, since it finds the launcher and sets up the furnace's
 * physics.
 */
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/RongLuCtrl.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScope2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/ItemID.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/Tr.h"
#include "framework/units/UnitContaner.h"
#include "framework/util/Utils.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/services/GameCfgVo.h"
#include "game/furnace/FurnaceRun.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/JiaoHuaJieShouCtrl.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/services/ModelService.h"

namespace rf {

namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

int32_t BagCount(ItemID item) {
    return PlayerData::curr ? static_cast<int32_t>(PlayerData::curr->GetItem(item)) : 0;
}

std::string RemoveAll(std::string s, const std::string& what) {
    // An empty pattern is found at every position and erases nothing, so without this check the
    // loop below would never end.
    if (what.empty()) return s;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
    return s;
}

// The last-seconds banner text, in the current language.
std::string WarnText() {
    return Tr("UI_BigTipes_LastSeconds", "最后{0}秒", {std::to_string(GameCfgVo::WarnningTime)});
}

}  // namespace

// --- the bus ----------------------------------------------------------------

bool RongLuCtrl::Enable() {
    return isActiveAndEnabled();
}

engine::GameObject* RongLuCtrl::GetObj() {
    return gameObject();
}

void RongLuCtrl::OnEnable() {
    // Bus messages reach the furnace only between OnEnable and OnDisable, so a hidden one neither
    // starts a run nor takes a bought part from a message.
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
}

void RongLuCtrl::OnDisable() {
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
}

void RongLuCtrl::OnEvt(GameMsg* msg) {
    if (!msg) return;
    switch (msg->name) {
        case Evts::RongLuRun:
            SetStatus(RongLuStatus::Running);
            break;
        case Evts::PowGet: {
            // A catch of this furnace's own was counted when it happened.
            auto caught = ReadPowGet(*msg);
            if (!caught || caught->furnace == gameObject()) break;
            HasML[caught->kind] += caught->amount;
            break;
        }
        case Evts::CreateModelInRonglu: {
            const auto vo = ReadCreateModel(*msg);
            if (!vo) break;
            CreateModel(*vo);
            // CreateModel has just rebuilt the list, and the new part is taken to be its last
            // entry. It was made at the furnace's middle and is moved from there to the nearest
            // free place; if there is none, it stays.
            if (!rongLuObjBases.empty()) PlaceAtFreeSpot(rongLuObjBases.back().get());
            break;
        }
        case Evts::ClearRongLuModels:
            RemoveRLObjs(
                [](IRongLuObjBase* part) {
                    PlayerData* player = PlayerData::curr;
                    if (!player) return;
                    // Runs for each bought part before it is taken off the board: one piece of its
                    // item leaves the bag and the gold paid for it comes back. Fixed parts never
                    // get here, because RemoveBoughtParts skips them.
                    player->AddItem(part->itemID, -1);
                    player->AddItem(ItemID::Gold, part->price);
                },
                nullptr);
            break;
        case Evts::RingResultChange:
            // A message that carries no readable result leaves the ring result empty instead of
            // keeping the previous one.
            mRingResCfgVo = ReadRingResult(*msg).value_or(std::nullopt);
            break;
        default:
            break;
    }
}

// --- set-up -----------------------------------------------------------------

void RongLuCtrl::Init() {
    id = RemoveAll(gameObject()->name(), NamePrefix);
    // The furnace's bodies live in a world of their own, apart from every
    // other furnace.
    auto* scope = GetComponent<engine::PhysicsScope2D>();
    if (!scope) scope = gameObject()->AddComponent<engine::PhysicsScope2D>();
    // Renewed before the parts are collected, and again at the start of each run, so that a run
    // does not inherit the state of an earlier simulation.
    scope->Renew();
    InitAllObjs();
    faSheCtrl = gameObject()->GetComponentInChildren<FaSheCtrl>();
}

void RongLuCtrl::InitAllObjs() {
    std::vector<IRongLuObjBase*> found;
    gameObject()->GetComponentsInChildren<IRongLuObjBase>(found);
    // The list is replaced as a whole, never patched. Each part found also gets its link back to
    // this furnace, which receivers need to credit their catches and which tells parts where new
    // atoms go.
    rongLuObjBases.clear();
    rongLuObjBases.reserve(found.size());
    for (IRongLuObjBase* part : found) {
        part->mRongLuCtrl = static_cast<engine::Component*>(this);
        rongLuObjBases.emplace_back(part);
    }
}

void RongLuCtrl::InitUnits() {
    for (IUnit* unit : gameObject()->GetComponentsInChildren<IUnit>(true)) unit->Init();
}

void RongLuCtrl::InitML(MLMap& d) {
    for (AtomPowerType t : {AtomPowerType::Normal, AtomPowerType::FengMo, AtomPowerType::TuLong}) {
        // The map must hold none of the three types on entry; Run clears HasML just before calling
        // this. A type already present is an error, as its old amount would otherwise slip into
        // the new tally.
        if (!d.emplace(t, 0).second) throw engine::Exception("InitML: the tally already holds a power type");
    }
}

void RongLuCtrl::SetNeed(AtomPowerType type, int need) {
    // May be called before a run: Run fills in only the types that are absent, so a need set here
    // survives the start.
    NeedML[type] = need;
}

// --- statuses ---------------------------------------------------------------

void RongLuCtrl::SetStatus(RongLuStatus s) {
    status = s;
    switch (s) {
        case RongLuStatus::Load: {
            InitUnits();
            // Shown before the removal, because RemoveRLObjs starts a routine only on an object
            // that is active in the hierarchy and otherwise does the work directly.
            gameObject()->SetActive(true);
            // A saved part that can no longer be built stops the rebuild at
            // that record (the ones before it stand); the furnace still goes
            // on to Stop, so the editor opens as usual.
            RemoveRLObjs(nullptr, [this] {
                try {
                    LoadObjs();
                } catch (const std::exception& e) {
                    engine::Debug::LogError("the saved layout of " + id + " could not be rebuilt: " + e.what());
                }
                // Reached whether or not the layout could be rebuilt, since the error has been
                // caught and logged above. The nested call changes status from Load to Stop and
                // clears leftover atoms.
                SetStatus(RongLuStatus::Stop);
            });
            break;
        }
        case RongLuStatus::Running:
            Run();
            break;
        case RongLuStatus::Timeout: {
            if (EventBus* bus = EventBus::instance) {
                GameMsg* msg = bus->GetNewMsg(Evts::RongLuTimeOut);
                // The totals go out with the needs and the ring result, so a listener can judge
                // the run from the message alone.
                WriteTimeOut(*msg, {NeedML, HasML, mRingResCfgVo});
                bus->broadcast(msg, EventBus::DefaultTopic);
            }
            // Timeout is only a passing status: once the result has been announced, the furnace
            // rests in Stop, and later calls to Tick return at once.
            status = RongLuStatus::Stop;
            StopAndClear();
            break;
        }
        case RongLuStatus::Stop:
            StopAndClear();
            break;
        case RongLuStatus::Close:
            Close();
            break;
    }
}

void RongLuCtrl::LoadGiven(const std::vector<RongLuObjDBVo>& layout) {
    status = RongLuStatus::Load;
    InitUnits();
    gameObject()->SetActive(true);
    // The routine swallows what its steps throw; a layout that cannot be
    // built must reach the caller, so it is carried out and thrown here.
    std::exception_ptr failure;
    // The lambda holds references to this call's own locals, so it must have run before LoadGiven
    // returns. It does, because the removal and onFinish come before the first co_await of the
    // routine. Moving a wait ahead of them would leave dangling references and make the check of
    // failure below come too early.
    RemoveRLObjs(nullptr, [this, &layout, &failure] {
        try {
            LoadLayout(layout);
        } catch (...) {
            failure = std::current_exception();
        }
        SetStatus(RongLuStatus::Stop);
    });
    if (failure) std::rethrow_exception(failure);
}

void RongLuCtrl::Run() {
    // A run is fixed by its board, its bought parts, its upgrade levels and
    // its seed; the seed comes from the game's random source unless the run
    // was prepared (a replay, the simulation).
    RunSetup setup;
    // A prepared setup serves one run only. It is dropped here, so the next start draws a fresh
    // seed and reads the upgrade levels from the player's bag again.
    if (nextRun_) {
        setup = *nextRun_;
        nextRun_.reset();
    } else {
        setup.seed = engine::Random::NextU32();
        setup.upgrades = {BagCount(ItemID::Update_MlMaxLv), BagCount(ItemID::Update_RayLv),
                          BagCount(ItemID::Update_TimeLv)};
    }
    runSeed = setup.seed;
    runUpgrades = setup.upgrades;
    // The third upgrade level lengthens the run, and the cast drops any fraction: a sum of 32.5
    // gives 32 whole seconds.
    ttl = static_cast<int32_t>(GameCfgVo::RongluTimeLen + GameCfgVo::RongluTimeLenUpdateK * runUpgrades[2]);
    HasML.clear();
    InitML(HasML);
    for (AtomPowerType t : {AtomPowerType::Normal, AtomPowerType::FengMo, AtomPowerType::TuLong})
        NeedML.emplace(t, 0);
    startTime = Now();
    leftTime = static_cast<float>(ttl);
    runSteps = 0;
    InitAllObjs();  // exactly the parts on the board now
    // Recorded before the parts are reset, so that runLayout, runSeed and runUpgrades together
    // describe the run as it was started.
    runLayout = CurrentLayout();
    // Must come before the ResetForRun calls below: a moving receiver already draws its first
    // target there, and with a generator not yet seeded the same seed would give different runs.
    runRng_.Seed(runSeed);
    // No atom of an earlier run is left, and the physics starts afresh with
    // what is on the board now, in the board's order.
    for (AtomCtrl* atom : gameObject()->GetComponentsInChildren<AtomCtrl>()) atom->Dead(0);
    // Follows the removal of the old atoms, so they are off the board when the physics world is
    // renewed.
    if (auto* scope = GetComponent<engine::PhysicsScope2D>()) scope->Renew();
    bool movers = false;
    {
        // Makes the run's generator the one behind FurnaceRun::Rng() while the parts reset, at
        // clock time 0. The braces end that scope before the launcher is switched on.
        FurnaceRun::Stepping stepping(0.0, runRng_);
        for (auto& ref : rongLuObjBases)
            if (IRongLuObjBase* part = ref.get()) {
                part->ResetForRun();
                if (dynamic_cast<JiaoHuaJieShouCtrl*>(part)) movers = true;
            }
    }
    if (FaSheCtrl* f = faSheCtrl.get()) {
        // The launcher learns whether any receiver moves before it is set running, so its first
        // shot can already take that into account.
        f->SetFurnaceHasMovers(movers);
        f->runing = true;
    }
}

void RongLuCtrl::StopAndClear() {
    // The launcher is switched off first, then the atoms in flight are removed. Calling this with
    // nothing running or flying does no harm, which Stop relies on after a load.
    if (FaSheCtrl* f = faSheCtrl.get()) f->runing = false;
    for (AtomCtrl* atom : gameObject()->GetComponentsInChildren<AtomCtrl>()) atom->Dead(0);
}

void RongLuCtrl::CollectAtoms(std::vector<AtomCtrl*>& out) const {
    // Atoms fly as the furnace's own children (the launcher and splitters
    // put them there), in scene order.
    out.clear();
    // Only direct children count. An atom placed deeper in the tree would be missed both by the
    // movement in Tick and by LiveAtoms.
    for (const auto& child : gameObject()->children())
        if (child->activeSelf())
            if (AtomCtrl* atom = AtomCtrl::On(child.get()); atom && atom->enabled()) out.push_back(atom);
}

int RongLuCtrl::LiveAtoms() const {
    std::vector<AtomCtrl*> atoms;
    CollectAtoms(atoms);
    return static_cast<int>(atoms.size());
}

void RongLuCtrl::FixedUpdate() {
    if (status == RongLuStatus::Running) Tick();
}

void RongLuCtrl::Tick() {
    if (status != RongLuStatus::Running) return;
    // The run's clock: the first step comes one frame after the start.
    const int64_t step = runSteps + 1;
    // The time is computed from the step count rather than summed up, so rounding errors do not
    // build up over a long run.
    const double now = static_cast<double>(step) * FurnaceRun::kStep;
    // This object must live until the end of the step: parts that draw random numbers, such as the
    // moving receivers, reach runRng_ through it. Ending it early would break the link between
    // seed and outcome.
    FurnaceRun::Stepping stepping(now, runRng_);
    // More than ttl seconds on the run's clock: the time is up.
    if (step > static_cast<int64_t>(ttl) * FurnaceRun::kStepsPerSecond) {
        SetStatus(RongLuStatus::Timeout);
        return;
    }
    leftTime = static_cast<float>(static_cast<double>(ttl) - now);
    if (EventBus* bus = EventBus::instance) {
        GameMsg* counter = bus->GetNewMsg(Evts::RongLuTimeCounter);
        WriteTimeCounter(*counter, leftTime);
        bus->broadcast(counter, EventBus::DefaultTopic);
        // The fraction is cut off, so with a warning time of 5 the test holds while leftTime is
        // from 5 up to, but not including, 6.
        if (static_cast<int32_t>(std::trunc(leftTime)) == GameCfgVo::WarnningTime) {
            GameMsg* tip = bus->GetNewMsg(Evts::BigTipes);
            WriteBigTipes(*tip, WarnText());
            bus->broadcast(tip, EventBus::DefaultTopic);
        }
    }
    // GameMgr clears the keys once per frame, but one frame may hold several fixed steps. Clearing
    // here as well keeps a merge handled in one step from blocking the same pair in the next.
    if (GameMgr* mgr = GameMgr::instance) mgr->MergedAtomComputing.Clear();
    const auto dt = static_cast<float>(FurnaceRun::kStep);
    // Parts first (the launcher fires, receivers glide), in the board's
    // order; then every atom heads on; then the physics of this furnace alone.
    for (size_t i = 0; i < rongLuObjBases.size(); ++i)
        if (IRongLuObjBase* part = rongLuObjBases[i].get(); part && part->isActiveAndEnabled())
            part->RunTick(dt);
    // Gathered after the parts have ticked, so an atom fired in this step also moves in it. The
    // pointers are collected first and moved afterwards, so a change to the children during a move
    // does not disturb the loop.
    CollectAtoms(atomScratch_);
    for (AtomCtrl* atom : atomScratch_) atom->Move(dt);
    if (auto* scope = GetComponent<engine::PhysicsScope2D>())
        scope->Step(dt);
    ++runSteps;
}

void RongLuCtrl::Close() {
    // Hiding the furnace is left to onFinish, so the bought parts are removed before the object
    // goes inactive.
    RemoveRLObjs(nullptr, [this] { gameObject()->SetActive(false); });
}

// --- bought parts -----------------------------------------------------------

void RongLuCtrl::RemoveBoughtParts(const PartAction& onEachDel, const std::function<void()>& onFinish) {
    // Works in two passes: the callback sees each part while it is still on the board, and only
    // then are the parts taken off. onFinish comes last, so a layout rebuilt there meets a board
    // without the old parts.
    std::vector<IRongLuObjBase*> doomed;
    for (auto& ref : rongLuObjBases) {
        IRongLuObjBase* part = ref.get();
        if (!part || part->ByInit) continue;
        doomed.push_back(part);
        if (onEachDel) onEachDel(part);
    }
    for (IRongLuObjBase* part : doomed) part->Dead(0);
    if (onFinish) onFinish();
}

engine::Routine RongLuCtrl::RemoveRLObjsRoutine(PartAction onEachDel, std::function<void()> onFinish) {
    RemoveBoughtParts(onEachDel, onFinish);
    // The list is rebuilt one frame after the removal, when the parts taken off have had time to
    // leave the tree. Whatever onFinish created is still on the board and is found again.
    co_await engine::NextFrame{};
    InitAllObjs();
    co_await engine::NextFrame{};
}

void RongLuCtrl::RemoveRLObjs(PartAction onEachDel, std::function<void()> onFinish) {
    if (!gameObject()->activeInHierarchy()) {
        // A hidden furnace runs no routines: do the removal now; the list is
        // rebuilt when the furnace is next loaded.
        RemoveBoughtParts(onEachDel, onFinish);
        return;
    }
    StartRoutine(RemoveRLObjsRoutine(std::move(onEachDel), std::move(onFinish)));
}

void RongLuCtrl::CreateModel(const ModelDataVo& vo) {
    UnitContaner* registry = UnitContaner::instance;
    if (!registry) throw engine::Exception("no pool for " + vo.id);
    IUnit* unit =
        registry->GetNewUnit(vo.id, UnitForce::G1, gameObject(), glm::vec3(0.0f), glm::vec3(0.0f), false);
    // The unit handed out may itself be the furnace part, or the part may be another component on
    // the same object; both kinds of template work.
    auto* part = dynamic_cast<IRongLuObjBase*>(unit);
    if (!part) part = unit->GetComponent<IRongLuObjBase>();
    if (!part) throw engine::Exception("no furnace part on the template of the pool " + vo.id);
    part->mRongLuCtrl = static_cast<engine::Component*>(this);
    part->perfabPath = vo.perfab;
    // A new identity for a new purchase. LoadLayout writes the saved uuid over it, so a part keeps
    // its identity from one load to the next.
    NewGuid(part->uuid);
    part->RObjid = vo.id;
    part->price = vo.price;
    // The catalogue says which bag item the part is, so clearing the board
    // refunds the right one even in the visit it was bought.
    part->itemID = static_cast<ItemID>(vo.itemID);
    part->gameObject()->SetName(vo.id);
    part->transform().SetLocalScale(glm::vec3(1.0f));
    part->CanDrag = true;
    // This is what marks the part as bought: RemoveBoughtParts takes only parts with ByInit false,
    // and the constructor sets it to true.
    part->ByInit = false;
    InitAllObjs();
}

std::vector<RongLuObjDBVo> RongLuCtrl::CurrentLayout() const {
    std::vector<RongLuObjDBVo> list;
    for (auto& ref : rongLuObjBases) {
        IRongLuObjBase* part = ref.get();
        // Fixed parts have no template path and are left out, since the furnace's own template
        // brings them back. Positions are local, so a saved layout does not depend on where the
        // furnace stands.
        if (!part || part->perfabPath.empty()) continue;
        list.push_back(
            RongLuObjDBVo{part->RObjid, part->transform().localPosition(), part->perfabPath, part->uuid});
    }
    return list;
}

bool RongLuCtrl::PlaceAtFreeSpot(IRongLuObjBase* part) {
    if (!part) return false;
    engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::For(*gameObject());
    engine::Transform& node = transform();
    auto freeAt = [&](glm::vec2 local) {
        glm::vec3 w = node.TransformPoint(glm::vec3(local, 0.0f));
        world.OverlapCircleAll(glm::vec2(w.x, w.y), kFreeSpotRadius, engine::Physics2D::AllLayers, spotScratch_);
        for (engine::Collider2D* c : spotScratch_) {
            bool own = false;  // the new part's own colliders, on it or under it
            // Walks up from the collider's object to the root. A collider on a child of the new
            // part counts as its own; without this the part would block each place it already
            // covers.
            for (const engine::GameObject* g = c->gameObject(); g && !own; g = g->parent())
                own = g == part->gameObject();
            if (!own) return false;
        }
        return true;
    };
    // The board's middle first, then outwards ring by ring.
    std::vector<glm::vec2> spots;
    // Candidates lie 0.5 apart and keep kFreeSpotRadius from the edges. The small 1e-4 keeps
    // rounding from dropping the last row or column.
    for (float y = -kBoardHalfHeight + kFreeSpotRadius; y <= kBoardHalfHeight - kFreeSpotRadius + 1e-4f; y += 0.5f)
        for (float x = -kBoardHalfWidth + kFreeSpotRadius; x <= kBoardHalfWidth - kFreeSpotRadius + 1e-4f; x += 0.5f)
            spots.emplace_back(x, y);
    // Sorted by squared distance from the middle: (0.5, 0) with 0.25 comes before (0.5, 0.5) with
    // 0.5. The stable sort keeps equal distances in grid order, so the same board always gives the
    // same place.
    std::stable_sort(spots.begin(), spots.end(),
                     [](glm::vec2 a, glm::vec2 b) { return glm::dot(a, a) < glm::dot(b, b); });
    for (glm::vec2 p : spots)
        if (freeAt(p)) {
            part->transform().SetLocalPosition(glm::vec3(p, part->transform().localPosition().z));
            return true;
        }
    return false;  // a full board: it stays in the middle, where the player can drag it
}

void RongLuCtrl::SaveObjsData() {
    std::vector<RongLuObjDBVo> list = CurrentLayout();
    PlayerData* player = PlayerData::curr;
    if (!player) return;
    // Written as text directly: the members keep their saved order.
    player->db[SaveKey()] = LayoutToJson(list);
    player->Save();
}

void RongLuCtrl::LoadObjs() {
    PlayerData* player = PlayerData::curr;
    if (!player) return;
    auto it = player->db.find(SaveKey());
    // No saved entry is a normal case, such as a furnace that was never saved: the board simply
    // keeps its fixed parts.
    if (it == player->db.end()) return;
    std::vector<RongLuObjDBVo> list;
    try {
        list = LayoutFromJson(it->second);
    } catch (const std::exception& e) {
        // Rethrown with the key in the text, so the log written during Load shows which saved
        // value is damaged.
        throw engine::Exception("PlayerData: the saved value " + SaveKey() + " cannot be read: " + e.what());
    }
    LoadLayout(list);
}

void RongLuCtrl::LoadLayout(const std::vector<RongLuObjDBVo>& list) {
    for (const RongLuObjDBVo& rec : list) {
        // A record without an id names no part and is skipped; the records after it are still
        // built.
        if (rec.id.empty()) continue;
        if (!ModelService::Instance) throw engine::Exception("零件目录里没有 " + rec.id);
        const ModelDataVo& vo = ModelService::Instance->GetModelInfo(rec.id);
        CreateModel(vo);
        IRongLuObjBase* part = rongLuObjBases.empty() ? nullptr : rongLuObjBases.back().get();
        if (!part) continue;
        // Replaces the middle position given by CreateModel. Position, uuid and template path come
        // from the record, while price and bag item come from the catalogue, so a later refund
        // follows the catalogue's present price.
        part->transform().SetLocalPosition(rec.pos);
        part->RObjid = rec.id;
        part->uuid = rec.uuid;
        part->perfabPath = rec.perfab;
        part->price = vo.price;
        part->itemID = static_cast<ItemID>(vo.itemID);
    }
}

// --- each frame -------------------------------------------------------------

void RongLuCtrl::Update() {
    // The run itself goes in fixed steps (FixedUpdate); frames only edit.
    if (status == RongLuStatus::Running) return;
    // Dragging is possible in every status except Running, so the player cannot move parts while
    // the steps are being played.
    UpdateDrag();
}

void RongLuCtrl::UpdateDrag() {
    if (Utils::TouchOnUI()) return;
    using engine::Input;
    bool hasTouch = Input::touchCount() > 0;
    engine::Camera* cam = engine::Camera::main();
    auto pointer = [&](bool mouse) {
        glm::vec3 s = mouse ? Input::mousePosition() : glm::vec3(Input::touches()[0].position, 0.0f);
        return cam->ScreenToWorldPoint(s);
    };
    bool pressed =
        Input::GetMouseButtonDown(0) || (hasTouch && Input::touches()[0].phase == engine::TouchPhase::Began);
    if (pressed && cam) {
        // The mouse wins over a touch when both went down in this frame. The world asked is the
        // furnace's own, so parts of another furnace cannot be picked up.
        glm::vec3 w = pointer(Input::GetMouseButtonDown(0));
        engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::For(*gameObject());
        if (engine::Collider2D* hit = world.OverlapPoint(glm::vec2(w.x, w.y), engine::Physics2D::DefaultRaycastLayers)) {
            for (auto& ref : rongLuObjBases) {
                IRongLuObjBase* part = ref.get();
                // The collider hit must sit on the part's own object; one on a child does not
                // start a drag. Fixed parts stay put unless their CanDrag is set.
                if (part && part->gameObject() == hit->gameObject() && part->CanDrag) {
                    selectedObj = part;
                    break;
                }
            }
        }
    }
    bool held = Input::GetMouseButton(0);
    if ((held || hasTouch) && cam) {
        if (IRongLuObjBase* sel = selectedObj.get()) {
            glm::vec3 w = pointer(held);
            glm::vec3 p = sel->transform().position();
            // The part's centre goes straight to the pointer, with no offset from where it was
            // grabbed. Its depth is kept, as the pointer's z belongs to the camera.
            sel->transform().SetPosition(glm::vec3(w.x, w.y, p.z));
        }
    }
    if (Input::GetMouseButtonUp(0) || (hasTouch && Input::touches()[0].phase == engine::TouchPhase::Ended))
        selectedObj = nullptr;
}

}  // namespace rf
