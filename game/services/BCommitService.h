#pragma once
// The scrolling comments, grouped by level.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/services/BCommitCfgVo.h"

namespace rf {

class BCommitService {
public:
    // The live service: the last one constructed, until it is destroyed.
    static inline BCommitService* Instance = nullptr;

    BCommitService();
    ~BCommitService();
    BCommitService(const BCommitService&) = delete;
    BCommitService& operator=(const BCommitService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static BCommitService& Create();

    std::map<int32_t, std::vector<BCommitCfgVo>> lvData;  // file order within a level

    // Parses the comments; a bad table throws and leaves them as they were.
    void LoadData(const std::string& bcCfg);
    // The texts of that level in file order; empty when it has none.
    std::vector<std::string> GetListByLv(int32_t lv) const;
};

}  // namespace rf
