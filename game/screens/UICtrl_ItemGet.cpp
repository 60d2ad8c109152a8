#include "game/screens/UICtrl_ItemGet.h"

#include <any>

#include "framework/bus/GameMsg.h"

namespace rf {

std::vector<ItemGetVo> UICtrl_ItemGet::RowsOf(const GameMsg& msg) {
    std::vector<ItemGetVo> rows;
    for (const std::any& a : msg.dataObjs)
        if (const auto* vo = std::any_cast<ItemGetVo>(&a); vo && vo->num != 0) rows.push_back(*vo);
    return rows;
}

void UICtrl_ItemGet::SetData(const std::vector<ItemGetVo>& data, EvtOnClickItem evt) {
    UIList::SetData(data, std::move(evt));
}

void UICtrl_ItemGet::OnEvt(GameMsg* msg) {
    UIListBase::OnEvt(msg);
    if (msg->name != Evts::ItemGet) return;
    engine::Ref<UICtrl_ItemGet> self = this;
    SetData(RowsOf(*msg), [self](engine::GameObject*, const std::string&, const ItemGetVo&) {
        if (UICtrl_ItemGet* list = self.get()) list->Show(false);
    });
    Show(true);
}

}  // namespace rf
