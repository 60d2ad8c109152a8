#include "game/screens/UICtrl_Shop.h"

#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/ModelService.h"

namespace rf {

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

void UICtrl_Shop::OnClickItem(engine::GameObject* item, const std::string& id, const UIVo_Model& row) {
    (void)item;
    (void)id;
    ModelService* models = ModelService::Instance;
    if (!models) return;
    const ModelDataVo& part = models->GetModelInfo(row.id);
    if (!models->TryBuy(row.id, row.price)) {
        UITipesUrl::ExecUrl(UITipesUrl::NoGoldUrl());
        return;
    }
    // Copied before the shop hides: the row belongs to an item of this list.
    ModelDataVo bought = part;
    Show(false);
    if (EventBus* bus = EventBus::instance) {
        GameMsg* msg = bus->GetNewMsg(Evts::CreateModelInRonglu);
        msg->dataObj_0 = std::move(bought);
        bus->broadcast(msg);
    }
}

void UICtrl_Shop::OnLanguageChanged() {
    // The rows again, on the items already there: the scroll stays where it is.
    for (auto& ref : listData)
        if (auto* item = ref.get()) item->SetData(item->model);
}

}  // namespace rf
