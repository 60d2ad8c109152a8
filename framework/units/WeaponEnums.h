/*
 * Numbers the skills and the steps of the weapon machine, and gives each value a text name.
 * WeaponGroup picks weapons by SkillId, while WeaponBase::Init joins statuses and events into
 * paths.
 */
#pragma once
// Skill ids and the weapon's statuses and events.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

// The ids fall in two blocks, 10001 to 10007 and 20001 to 20003, with 0 as the default of an
// unfilled Skill2WeaponCfg.
enum class SkillId : int32_t {
    None = 0,
    QS = 10001,
    JJGJ = 10002,
    Daodan = 10003,
    CCY = 10004,
    ZhuPao = 10005,
    HeiDan = 10006,
    ZiSha = 10007,
    ShuiDi = 20001,
    YunShi = 20002,
    HeiDong = 20003,
};

enum class WeaponFsmEnumStatus : int32_t {
    Standby = 0,
    Charge = 1,
    Shooting = 2,
    CD = 3,
    Damage = 4,  // out of action until repaired
};

// Fire, Destroy and Repair come from outside the cycle; the three Complete events are sent by the
// states themselves.
enum class WeaponFsmEvt : int32_t {
    Ready = 0,
    Fire = 1,
    ChargeComplete = 2,
    ShootComplete = 3,
    CDComplete = 4,
    Destroy = 5,
    Repair = 6,
};

}  // namespace rf

// The table is written by hand, so a new enumerator needs its own entry here too.
RF_ENUM_TABLE(rf::SkillId, "SkillId", {rf::SkillId::None, "None"}, {rf::SkillId::QS, "QS"},
              {rf::SkillId::JJGJ, "JJGJ"}, {rf::SkillId::Daodan, "Daodan"}, {rf::SkillId::CCY, "CCY"},
              {rf::SkillId::ZhuPao, "ZhuPao"}, {rf::SkillId::HeiDan, "HeiDan"}, {rf::SkillId::ZiSha, "ZiSha"},
              {rf::SkillId::ShuiDi, "ShuiDi"}, {rf::SkillId::YunShi, "YunShi"},
              {rf::SkillId::HeiDong, "HeiDong"});

RF_ENUM_TABLE(rf::WeaponFsmEnumStatus, "WeaponFsmEnumStatus", {rf::WeaponFsmEnumStatus::Standby, "Standby"},
              {rf::WeaponFsmEnumStatus::Charge, "Charge"}, {rf::WeaponFsmEnumStatus::Shooting, "Shooting"},
              {rf::WeaponFsmEnumStatus::CD, "CD"}, {rf::WeaponFsmEnumStatus::Damage, "Damage"});

RF_ENUM_TABLE(rf::WeaponFsmEvt, "WeaponFsmEvt", {rf::WeaponFsmEvt::Ready, "Ready"},
              {rf::WeaponFsmEvt::Fire, "Fire"}, {rf::WeaponFsmEvt::ChargeComplete, "ChargeComplete"},
              {rf::WeaponFsmEvt::ShootComplete, "ShootComplete"},
              {rf::WeaponFsmEvt::CDComplete, "CDComplete"}, {rf::WeaponFsmEvt::Destroy, "Destroy"},
              {rf::WeaponFsmEvt::Repair, "Repair"});
