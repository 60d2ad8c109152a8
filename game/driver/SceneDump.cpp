/*
 * Collects a snapshot of the running game into one JSON object. Build calls a function for each
 * section: State, Bag and Db read the global flow and player instances and give null when these
 * are absent, while Screens, Labels and Furnace search the scene passed in. Furnace first asks
 * CurrentFurnace which furnace is meant. The JSON type keeps insertion order, so the sections come
 * out in the order Build assigns them.
 */
#include "game/driver/SceneDump.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIIniter.h"
#include "game/driver/ObjectPath.h"
#include "game/flow/T_FsmMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/furnace/RongLuGroup.h"

namespace rf {

namespace {

// Starting from an explicit object makes an empty map come out as {} rather than null.
SceneDump::Json LightMap(const RongLuCtrl::MLMap& m) {
    SceneDump::Json j = SceneDump::Json::object();
    for (auto& [type, amount] : m) j[engine::EnumName(type)] = amount;
    return j;
}

// A text shorter than the prefix compares unequal, so it needs no length check.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SceneDump::Json SceneDump::Build(const engine::Scene& scene, const std::vector<std::string>& log) {
    Json j = Json::object();
    j["state"] = State();
    j["frame"] = engine::Time::frameCount();
    j["time"] = engine::Time::realtimeSinceStartupAsDouble();
    j["screens"] = Screens(scene);
    j["labels"] = Labels(scene);
    j["bag"] = Bag();
    j["db"] = Db();
    j["furnace"] = Furnace(scene);
    j["log"] = log;
    return j;
}

SceneDump::Json SceneDump::State() {
    if (!T_FsmMgr::instance) return nullptr;
    return engine::EnumName(T_FsmMgr::instance->GetCurrStatus());
}

SceneDump::Json SceneDump::Screens(const engine::Scene& scene) {
    Json j = Json::object();
    // Hidden screens are searched too, so they are listed as false instead of being left out.
    // Names are the keys: if two controllers share one, the later one found overwrites the
    // earlier.
    for (UIIniter* ui : scene.FindObjectsOfType<UIIniter>(true)) {
        const std::string& name = ui->gameObject()->name();
        // Screens by their address names, and the controllers named after their class.
        if (StartsWith(name, "UI_") || name == ui->TypeName())
            j[name] = ui->gameObject()->activeInHierarchy();
    }
    return j;
}

SceneDump::Json SceneDump::Labels(const engine::Scene& scene) {
    Json j = Json::object();
    // Using the full path as the key keeps labels with the same object name apart, and a script
    // can use that key to address the object. Disabled text is skipped even when its object is
    // active.
    for (engine::TextGraphic* t : scene.FindObjectsOfType<engine::TextGraphic>(false))
        if (t->enabled()) j[ObjectPath::Of(*t->gameObject())] = t->text();
    return j;
}

SceneDump::Json SceneDump::Bag() {
    if (!PlayerData::curr) return nullptr;
    Json j = Json::object();
    for (auto& [item, amount] : PlayerData::curr->bag) j[engine::EnumName(item)] = amount;
    return j;
}

SceneDump::Json SceneDump::Db() {
    if (!PlayerData::curr) return nullptr;
    Json j = Json::object();
    for (auto& [key, text] : PlayerData::curr->db) {
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing, and is then stored as a plain string: 12 becomes a number, while abc stays
        // "abc". One unparsable entry therefore does not lose the dump.
        Json v = Json::parse(text, nullptr, false);
        j[key] = v.is_discarded() ? Json(text) : v;
    }
    return j;
}

// The flow's hero decides first. Without a flow, a hero parameter or a group, or when GetRongLu
// throws, control falls through to the furnaces on view.
RongLuCtrl* SceneDump::CurrentFurnace(const engine::Scene& scene) {
    if (T_FsmMgr::instance) {
        if (auto hero = GetParam<std::string>(T_FsmMgr::instance->GetCurrStatusParam(), "HeroId")) {
            if (auto* group = scene.FindObjectOfType<RongLuGroup>(true)) {
                try {
                    return group->GetRongLu(*hero);
                } catch (const std::exception&) {
                    // A group not yet initialised, or a hero without a furnace: fall back.
                }
            }
        }
    }
    std::vector<RongLuCtrl*> shown = scene.FindObjectsOfType<RongLuCtrl>(false);
    // With none or several on view the answer is null, since picking one could report the wrong
    // furnace.
    return shown.size() == 1 ? shown.front() : nullptr;
}

SceneDump::Json SceneDump::Furnace(const engine::Scene& scene) {
    RongLuCtrl* f = CurrentFurnace(scene);
    if (!f) return nullptr;
    Json parts = Json::array();
    for (auto& ref : f->rongLuObjBases) {
        // Empty references and parts without a prefab path are left out, so the array can be
        // shorter than the furnace's own list; the remaining parts keep their order.
        IRongLuObjBase* p = ref.get();
        // The bought parts, as the layout saves them.
        if (!p || p->perfabPath.empty()) continue;
        Json part = Json::object();
        part["id"] = p->RObjid;
        part["uuid"] = p->uuid;
        part["pos"] = p->transform().localPosition();
        parts.push_back(std::move(part));
    }
    Json j = Json::object();
    // A copy, so filling it in from the object's name leaves the furnace itself unchanged.
    std::string id = f->id;
    // Init names the furnace; before it the name says the same.
    if (id.empty() && StartsWith(f->gameObject()->name(), RongLuCtrl::NamePrefix))
        id = f->gameObject()->name().substr(RongLuCtrl::NamePrefix.size());
    j["id"] = id;
    j["status"] = engine::EnumName(f->status);
    j["NeedML"] = LightMap(f->NeedML);
    j["HasML"] = LightMap(f->HasML);
    j["parts"] = std::move(parts);
    // The current or last run, in the forms --simulate reads.
    j["seed"] = f->runSeed;
    // Parsing the layout's text nests it as JSON; assigned directly, it would appear as one
    // escaped string.
    j["layout"] = Json::parse(LayoutToJson(f->runLayout));
    j["upgrades"] = f->runUpgrades;
    j["atoms"] = f->LiveAtoms();
    return j;
}

}  // namespace rf
