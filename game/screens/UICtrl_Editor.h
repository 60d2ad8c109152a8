#pragma once
// The furnace editor, shown over the hero's furnace board while the player
// arranges it: the length of the next run, the shop, the upgrade buttons, a
// button that clears the furnace and refunds the upgrades, and the buttons
// that start the run or go back. It reaches the furnace only by bus messages.
#include <string>

#include "framework/data/ItemID.h"
#include "framework/fsm/EvtParam.h"
#include "framework/ui/UIIniter.h"
#include "game/screens/FsmEnums.h"

namespace engine {
class TextGraphic;
}

namespace rf {

class UICtrl_Editor : public UIIniter {
public:
    EvtParamPtr evtParams;
    std::string heroId;
    engine::TextGraphic* txtTimeLen = nullptr;

    // Keeps the editor state's parameters; the hero is their "HeroId".
    void SetEvtParam(EvtParamPtr evtParams);
    // The deferred actions, then the run length from the bag.
    void Update() override;
    // Shown: the first openings play the scrolling comments and the hero's
    // tip. Hidden: the comments stop.
    void Show(bool isShow) override;
    // Opens the tip dialog with the hero's description, if the hero has one.
    void Tipes();
    void OnClickShop();
    void OnClickStart();
    void OnClickCannel();
    // Empties the furnace of bought parts and refunds every upgrade level.
    void OnClickClearModels();
    // Takes every level of the upgrade back for one gold each, and saves.
    void ResetItem(ItemID id);
    void OnEvt(GameMsg*) override {}

    // Seconds of the next run for that many time levels.
    static int32_t RunSeconds(int64_t timeLv);
    // A duration as "mm:ss" (minutes of the hour).
    static std::string FormatDuration(int32_t seconds);

private:
    void SendFsm(FsmEvt evt);
};

}  // namespace rf
