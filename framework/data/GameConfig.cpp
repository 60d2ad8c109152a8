/*
 * Ties each configuration text to the name and kind its file is loaded under; the base class keeps
 * these pairs, and loading and lookup by name both run through them, so a member not registered
 * here is never filled.
 */
#include "framework/data/GameConfig.h"

namespace rf {

GameConfig::GameConfig() {
    CfgFile(CfgFileType::csv, "BC", &GameConfig::BC);
    CfgFile(CfgFileType::csv, "fuben", &GameConfig::fuben);
    CfgFile(CfgFileType::csv, "hero", &GameConfig::hero);
    CfgFile(CfgFileType::csv, "heroStory", &GameConfig::heroStory);
    CfgFile(CfgFileType::csv, "heroTalk", &GameConfig::heroTalk);
    CfgFile(CfgFileType::csv, "model", &GameConfig::model);
    CfgFile(CfgFileType::json, "poolObjs", &GameConfig::poolObjs);
    CfgFile(CfgFileType::csv, "ring", &GameConfig::ring);
    CfgFile(CfgFileType::csv, "ringFengmoSkill", &GameConfig::ringFengmoSkill);
    CfgFile(CfgFileType::csv, "ringIcon", &GameConfig::ringIcon);
    CfgFile(CfgFileType::csv, "ringTolongSkill", &GameConfig::ringTolongSkill);
}

}  // namespace rf
