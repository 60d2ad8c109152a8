#pragma once
// Base of configuration classes: every file is a string member of the subclass
// holding the file's whole text once loaded. The subclass registers each file
// member with its kind in its constructor, in declaration order:
//
//     GameConfig::GameConfig() {
//         CfgFile(CfgFileType::csv, "BC", &GameConfig::BC);
//         ...
//     }
//
// Members are kept as member pointers, so a copied configuration writes into
// its own texts.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/data/CfgFileInfo.h"

namespace rf {

class GameConfigBase {
public:
    virtual ~GameConfigBase() = default;

    // One entry per file member, in declaration order.
    std::vector<CfgFileInfo> getCfgFileInfo() const;
    // Stores the text in the file member of that name; an unknown name throws.
    void SetCfgByName(std::string_view name, std::string json);
    // The text of the file member of that name; an unknown name throws.
    const std::string& GetCfgByName(std::string_view name) const;

protected:
    GameConfigBase() = default;
    GameConfigBase(const GameConfigBase&) = default;
    GameConfigBase& operator=(const GameConfigBase&) = default;

    template <class Derived>
    void CfgFile(CfgFileType type, std::string name, std::string Derived::*field) {
        static_assert(std::is_base_of_v<GameConfigBase, Derived>, "a file member belongs to the subclass");
        Register(CfgFileInfo(std::move(name), type), static_cast<std::string GameConfigBase::*>(field));
    }

private:
    struct FileField {
        CfgFileInfo info;
        std::string GameConfigBase::*text;
    };

    void Register(CfgFileInfo info, std::string GameConfigBase::*text);
    const FileField& Find(std::string_view name) const;

    std::vector<FileField> files_;
};

}  // namespace rf
