/*
 * Keeps the table that pairs file names with string members and resolves access by name through
 * it. The subclass fills the table with Register; Find then turns a name into a member pointer,
 * which the getter and setter apply to this object.
 */
#include "framework/data/GameConfigBase.h"

#include "engine/core/Debug.h"

namespace rf {

std::vector<CfgFileInfo> GameConfigBase::getCfgFileInfo() const {
    std::vector<CfgFileInfo> infos;
    infos.reserve(files_.size());
    for (auto& f : files_) infos.push_back(f.info);
    return infos;
}

void GameConfigBase::SetCfgByName(std::string_view name, std::string json) {
    this->*(Find(name).text) = std::move(json);
}

const std::string& GameConfigBase::GetCfgByName(std::string_view name) const {
    return this->*(Find(name).text);
}

// Refusing duplicates keeps Find unambiguous: its first match is the only one.
void GameConfigBase::Register(CfgFileInfo info, std::string GameConfigBase::*text) {
    for (auto& f : files_)
        if (f.info.name == info.name)
            throw engine::Exception("Configuration file registered twice: " + info.name);
    files_.push_back({std::move(info), text});
}

const GameConfigBase::FileField& GameConfigBase::Find(std::string_view name) const {
    for (auto& f : files_)
        if (f.info.name == name) return f;
    throw engine::Exception("No configuration file named " + std::string(name));
}

}  // namespace rf
