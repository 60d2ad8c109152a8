/*
 * Numbers the flow's statuses and the events sent to it, and pairs each value with its text in a
 * table. A screen passes an event through SendFlowEvt, which wraps it in a message for the flow.
 * The enumerators and their table rows are written separately, so adding or renaming a value means
 * changing both.
 */
#pragma once
// The statuses and events of the game's flow.
#include "engine/core/EnumNames.h"

namespace rf {

enum class FsmEnumStatus : int32_t {
    Zero = 0,
    Load = 1,
    Login = 2,
    MissionInfo = 3,
    Sell = 4,
    Running = 5,
    Settlement = 6,
    Editor = 7,
    Hero = 8,
};

enum class FsmEvt : int32_t {
    ToLoad = 0,
    LoadCfgFinish = 1,
    LoginSuccess = 2,
    FinishRun = 3,
    StartMssion = 4,
    Run = 5,
    ConfirmSettlement = 6,
    Selled = 7,
    SelectHero = 8,
    Cannel = 9,
    GG = 10,
};

}  // namespace rf

// Stands outside the namespace, so the values need their full rf:: names. The strings spell the
// enumerators exactly.
RF_ENUM_TABLE(rf::FsmEnumStatus, "FsmEnumStatus", {rf::FsmEnumStatus::Zero, "Zero"},
              {rf::FsmEnumStatus::Load, "Load"}, {rf::FsmEnumStatus::Login, "Login"},
              {rf::FsmEnumStatus::MissionInfo, "MissionInfo"}, {rf::FsmEnumStatus::Sell, "Sell"},
              {rf::FsmEnumStatus::Running, "Running"}, {rf::FsmEnumStatus::Settlement, "Settlement"},
              {rf::FsmEnumStatus::Editor, "Editor"}, {rf::FsmEnumStatus::Hero, "Hero"});

RF_ENUM_TABLE(rf::FsmEvt, "FsmEvt", {rf::FsmEvt::ToLoad, "ToLoad"}, {rf::FsmEvt::LoadCfgFinish, "LoadCfgFinish"},
              {rf::FsmEvt::LoginSuccess, "LoginSuccess"}, {rf::FsmEvt::FinishRun, "FinishRun"},
              {rf::FsmEvt::StartMssion, "StartMssion"}, {rf::FsmEvt::Run, "Run"},
              {rf::FsmEvt::ConfirmSettlement, "ConfirmSettlement"}, {rf::FsmEvt::Selled, "Selled"},
              {rf::FsmEvt::SelectHero, "SelectHero"}, {rf::FsmEvt::Cannel, "Cannel"}, {rf::FsmEvt::GG, "GG"});
