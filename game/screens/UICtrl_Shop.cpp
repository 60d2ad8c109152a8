/*
 * Lists the catalogue parts as cards and puts them on a furnace board in two ways. Opening the
 * screen builds rows from ModelService and hands them to the base list with a click handler. A
 * click buys the part and, if that succeeds, broadcasts a create message. An install instead finds
 * the edited hero's furnace in the scene, makes the part there directly and takes one of the same
 * kind out of another hero's layout. Those layouts are JSON texts in PlayerData's db, keyed by a
 * common prefix plus the hero id.
 */
#include "game/screens/UICtrl_Shop.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/LangText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/URIHelper.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/screens/UICtrl_Editor.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/ModelService.h"

namespace rf {

// Hiding stops after the base call; rows are read again on each opening, so the counts held follow
// what was bought or installed since.
void UICtrl_Shop::Show(bool isShow) {
    UIListBase::Show(isShow);
    if (!isShow) return;
    SetData(BuildRows(), [this](engine::GameObject* item, const std::string& id, const UIVo_Model& row) {
        OnClickItem(item, id, row);
    });
}

int32_t UICtrl_Shop::GetPrice(const std::string& id) const {
    return ModelService::Instance->GetModelInfo(id).price;
}

// Rows keep the order of GetList; sort is only copied along, not applied here. Without the service
// the list is empty.
std::vector<UIVo_Model> UICtrl_Shop::BuildRows() const {
    std::vector<UIVo_Model> rows;
    ModelService* models = ModelService::Instance;
    if (!models) return rows;
    for (const ModelDataVo& m : models->GetList()) {
        UIVo_Model vo;
        vo.id = m.id;
        vo.name = m.name;
        vo.desc = m.desc;
        vo.iconResPath = m.iconResPath;
        vo.sort = m.sort;
        vo.price = GetPrice(m.id);
        vo.hasCount = models->GetHasCount(m.id);
        rows.push_back(std::move(vo));
    }
    return rows;
}

namespace {

std::string Text(const char* key, const char* chinese) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetValue(key, chinese) : std::string(chinese);
}

// Without a bus nothing is made, and the caller is not told.
void CreateOnBoard(const ModelDataVo& part) {
    if (EventBus* bus = EventBus::instance) {
        GameMsg* msg = bus->GetNewMsg(Evts::CreateModelInRonglu);
        WriteCreateModel(*msg, part);
        bus->broadcast(msg);
    }
}

}  // namespace

// A furnace is recognised by its object's name, which must be exactly NamePrefix followed by the
// hero id.
RongLuCtrl* UICtrl_Shop::FurnaceOf(const std::string& heroId) {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    for (RongLuCtrl* furnace : scene->FindObjectsOfType<RongLuCtrl>(true))
        if (furnace->gameObject()->name() == RongLuCtrl::NamePrefix + heroId) return furnace;
    return nullptr;
}

int32_t UICtrl_Shop::CountOnBoard(const std::string& heroId, const std::string& partId) {
    RongLuCtrl* furnace = FurnaceOf(heroId);
    if (!furnace) return -1;
    int32_t n = 0;
    for (auto& ref : furnace->rongLuObjBases) {
        IRongLuObjBase* part = ref.get();
        // Parts flagged ByInit and inactive objects do not count, so the result can be compared
        // with the number owned.
        if (part && !part->ByInit && part->gameObject()->activeSelf() && part->RObjid == partId) ++n;
    }
    return n;
}

// Edits the text inside the player's db through the loop's reference, so the caller must save
// afterwards. The first layout holding the part gives up one record, and the search ends there.
std::string UICtrl_Shop::TakeFromOtherLayout(const std::string& heroId, const std::string& partId) {
    PlayerData* player = PlayerData::curr;
    if (!player) return {};
    const std::string own = RongLuCtrl::SaveKeyPrefix + heroId;
    for (auto& [key, text] : player->db) {
        // rfind with position 0 matches only at the start of the key, so this skips the hero's own
        // layout and entries that are not layouts.
        if (key == own || key.rfind(RongLuCtrl::SaveKeyPrefix, 0) != 0) continue;
        std::vector<RongLuObjDBVo> layout;
        try {
            layout = LayoutFromJson(text);
        } catch (const std::exception& e) {
            // An unreadable layout keeps its text and is passed over, so the other heroes' layouts
            // are still searched.
            engine::Debug::LogWarning("UICtrl_Shop: the layout " + key + " cannot be read: " + e.what());
            continue;
        }
        auto it = std::find_if(layout.begin(), layout.end(),
                               [&](const RongLuObjDBVo& r) { return r.id == partId; });
        if (it == layout.end()) continue;
        layout.erase(it);
        text = LayoutToJson(layout);
        return key.substr(RongLuCtrl::SaveKeyPrefix.size());
    }
    return {};
}

void UICtrl_Shop::OnClickInstall(const UIVo_Model& row) {
    ModelService* models = ModelService::Instance;
    if (!models) return;
    engine::Scene* scene = gameObject()->scene();
    UICtrl_Editor* editor = scene ? scene->FindObjectOfType<UICtrl_Editor>(true) : nullptr;
    if (!editor || editor->heroId.empty()) return;
    const std::string heroId = editor->heroId;
    RongLuCtrl* furnace = FurnaceOf(heroId);
    if (!furnace) return;
    const int32_t owned = models->GetHasCount(row.id);
    // With 3 owned and 3 on this board there is none left to bring, so the tip shows; with 2 on
    // the board the install goes on. The furnace was found above, so the count is not -1 here.
    if (owned <= CountOnBoard(heroId, row.id)) {
        std::string msg =
            LangText::Format(Text("UI_Shop_AllInstalledMsg", "你拥有的{0}都已经装在这座熔炉里了。"), {row.name});
        UITipesUrl::ExecUrl(UITipesUrl::TipesUrl(Text("UI_Shop_AllInstalled", "都装上了"), msg));
        return;
    }
    Show(false);
    // Made first (a failure leaves every layout as it was), then taken from the
    // other layout and saved with this board in one save: the part is never on
    // two boards, nor on none. One owned but on no board is placed all the same.
    furnace->CreateModel(models->GetModelInfo(row.id));
    // The last entry is taken as the part just made, which relies on CreateModel appending to this
    // list.
    if (!furnace->rongLuObjBases.empty()) furnace->PlaceAtFreeSpot(furnace->rongLuObjBases.back().get());
    const std::string from = TakeFromOtherLayout(heroId, row.id);
    furnace->SaveObjsData();
    engine::Debug::Log("UICtrl_Shop install " + row.id + " on " + heroId +
                       (from.empty() ? std::string(" (from no other furnace)") : " from " + from));
}

void UICtrl_Shop::OnClickItem(engine::GameObject* item, const std::string& id, const UIVo_Model& row) {
    (void)item;
    (void)id;
    ModelService* models = ModelService::Instance;
    if (!models) return;
    const ModelDataVo& part = models->GetModelInfo(row.id);
    // Charges the price stored in the row, the one the card was given. When the purchase fails,
    // the shop stays open under the tip and no part is made.
    if (!models->TryBuy(row.id, row.price)) {
        UITipesUrl::ExecUrl(UITipesUrl::NoGoldUrl());
        return;
    }
    // Copied before the shop hides: the row belongs to an item of this list.
    ModelDataVo bought = part;
    Show(false);
    CreateOnBoard(bought);
}

void UICtrl_Shop::OnLanguageChanged() {
    // The rows again, on the items already there: the scroll stays where it is.
    for (auto& ref : listData)
        if (auto* item = ref.get()) item->SetData(item->model);
}

}  // namespace rf
