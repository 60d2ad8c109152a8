#pragma once
// The catalogue of furnace parts: what the shop sells and the furnace builds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/services/ModelDataVo.h"

namespace rf {

class ModelService {
public:
    // The live service: the last one constructed, until it is destroyed.
    static inline ModelService* Instance = nullptr;

    ModelService();
    ~ModelService();
    ModelService(const ModelService&) = delete;
    ModelService& operator=(const ModelService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static ModelService& Create();

    std::map<std::string, ModelDataVo> dataDict;

    // Parses the catalogue. A bad table or a repeated id throws and leaves the
    // catalogue as it was.
    void LoadData(const std::string& model);
    // Every part by ascending sort.
    std::vector<ModelDataVo> GetList() const;
    // The part with that id; an id outside the catalogue throws.
    const ModelDataVo& GetModelInfo(const std::string& id) const;
    // How many of the part the player holds.
    int32_t GetHasCount(const std::string& id) const;
    // Takes price gold for one more of the part and saves; false, with nothing
    // changed, when the player's gold is below price.
    bool TryBuy(const std::string& id, int32_t price);
};

}  // namespace rf
