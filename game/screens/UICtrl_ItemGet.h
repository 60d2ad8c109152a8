#pragma once
// The list of gained items, opened by Evts.ItemGet. Nothing in the game sends
// it yet; the dialog is ready for any sender (dataObjs = ItemGetVo records).
#include <vector>

#include "framework/ui/UIList.h"
#include "game/screens/ItemGetVo.h"
#include "game/screens/UICtrl_ItemCtrl.h"

namespace rf {

class UICtrl_ItemGet : public UIList<ItemGetVo, UICtrl_ItemCtrl> {
public:
    void OnEvt(GameMsg* msg) override;
    void SetData(const std::vector<ItemGetVo>& data, EvtOnClickItem evt) override;
    void OnClickClose() { Show(false); }

    // The records of a message worth a row: ItemGetVo values with a count, in order.
    static std::vector<ItemGetVo> RowsOf(const GameMsg& msg);
};

}  // namespace rf
