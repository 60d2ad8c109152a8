/*
 * Turns an item-get message into a list of rows and opens it. OnEvt reads the message, RowsOf
 * drops the empty entries, and a tap on a row closes the list.
 */
#include "game/screens/UICtrl_ItemGet.h"

#include "game/screens/ItemGetMsg.h"

namespace rf {

std::vector<ItemGetVo> UICtrl_ItemGet::RowsOf(const std::vector<ItemGetVo>& items) {
    std::vector<ItemGetVo> rows;
    for (const ItemGetVo& vo : items)
        if (vo.num != 0) rows.push_back(vo);
    return rows;
}

void UICtrl_ItemGet::SetData(const std::vector<ItemGetVo>& data, EvtOnClickItem evt) {
    UIList::SetData(data, std::move(evt));
}

void UICtrl_ItemGet::OnEvt(GameMsg* msg) {
    UIListBase::OnEvt(msg);
    auto items = ReadItemGet(*msg);
    // Messages that ReadItemGet finds no items in end here, leaving the list as it was.
    if (!items) return;
    engine::Ref<UICtrl_ItemGet> self = this;
    SetData(RowsOf(*items), [self](engine::GameObject*, const std::string&, const ItemGetVo&) {
        if (UICtrl_ItemGet* list = self.get()) list->Show(false);
    });
    Show(true);
}

}  // namespace rf
