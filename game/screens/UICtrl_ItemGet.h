#pragma once
// The list of gained items, opened by Evts.ItemGet. Nothing in the game sends
// it yet; the dialog is ready for any sender (WriteItemGet, ItemGetMsg.h).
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

    // The items worth a row: those with a count, in order.
    static std::vector<ItemGetVo> RowsOf(const std::vector<ItemGetVo>& items);
};

}  // namespace rf
