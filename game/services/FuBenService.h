#pragma once
// Stage names, which label how hard a hero's quest is.
#include <cstdint>
#include <map>
#include <string>

#include "game/services/FuBenDataVo.h"

namespace rf {

class FuBenService {
public:
    // Plain light of quest difficulty per stage.
    static constexpr int32_t kMlPerStage = 750;

    // The live service: the last one constructed, until it is destroyed.
    static inline FuBenService* Instance = nullptr;

    FuBenService();
    ~FuBenService();
    FuBenService(const FuBenService&) = delete;
    FuBenService& operator=(const FuBenService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static FuBenService& Create();

    std::map<int32_t, FuBenDataVo> lvData;

    // Parses the stages. A bad table or a repeated lv throws and leaves the
    // stages as they were.
    void LoadData(const std::string& fuben);
    // The highest stage number; 0 for an empty table.
    int32_t GetMaxLv() const;
    // The name of stage lv, levels past the table shown as the highest stage.
    // A stage the table lacks below that throws.
    std::string GetFuBenLvStr(int32_t lv) const;
    // The stage of a quest difficulty: 750 plain light a stage.
    std::string GetFuBenByDiffMl(int32_t diffMl) const;
};

}  // namespace rf
