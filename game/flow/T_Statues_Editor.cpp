/*
 * Entering loads the chosen hero's furnace and opens the editor screen over it; leaving saves the
 * board and closes both. The heroId read on entry decides which furnace is saved and closed later.
 */
#include "game/flow/T_Statues_Editor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameFlowUtil.h"
#include "game/furnace/RongLuGroup.h"
#include "game/screens/UICtrl_Editor.h"

namespace rf {

std::optional<FsmMsg<FsmEvt>> T_Statues_Editor::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr p, Machine&) {
    heroId = ParamText(p, "HeroId");
    engine::Scene* scene = rootObj ? rootObj->scene() : engine::Scene::Active();
    RongLuGroup* group = scene->FindObjectOfType<RongLuGroup>(true);
    if (!group) throw engine::Exception("the scene has no furnaces (RongLuGroup)");
    mRongLuGroup = group;
    group->SetStatus(heroId, RongLuStatus::Load);
    UICtrl_Editor* editor = scene->FindObjectOfType<UICtrl_Editor>(true);
    if (!editor) throw engine::Exception("the scene has no furnace editor (UICtrl_Editor)");
    mUICtrl_Editor = editor;
    // The screen gets the parameter before it is opened, so it already knows its hero when it
    // shows.
    editor->SetEvtParam(p);
    ExecUrl("UI://UI_Editor/Open");
    PlayMusic("S/Bg_Editor");
    return std::nullopt;
}

void T_Statues_Editor::SaveLayout() {
    if (RongLuGroup* group = mRongLuGroup.get()) group->SaveObjsData(heroId);
}

void T_Statues_Editor::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    // Saving comes before Close, so the layout written is the board as the player left it,
    // whatever closing does to the furnace.
    SaveLayout();
    if (RongLuGroup* group = mRongLuGroup.get()) group->SetStatus(heroId, RongLuStatus::Close);
    ExecUrl("UI://UI_Editor/Close");
}

void T_Statues_Editor::OnErr(const std::exception& e) { engine::Debug::LogError(e.what()); }

}  // namespace rf
