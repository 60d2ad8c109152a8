#pragma once
// Rings: what a finished furnace run turns into. From the three amounts of
// light the service derives the level, its name and code, a look of the ring's
// kind and a description with attribute points and special abilities. The
// rings a screen can still show are kept in the player's save under
// "RingService": each hero's last ring and the one made last (the
// settlement's); the others are dropped when the rings load and save, so the
// save does not grow with every run.
#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/RingDataDBVo.h"
#include "game/services/RingFengMoSkillCfgVo.h"
#include "game/services/RingLvCfgVo.h"
#include "game/services/RingResCfgVo.h"
#include "game/services/RingTuLongSkillCfgVo.h"

namespace rf {

class RingService {
public:
    // The live service: the last one constructed, until it is destroyed.
    static inline RingService* Instance = nullptr;

    RingService();
    ~RingService();
    RingService(const RingService&) = delete;
    RingService& operator=(const RingService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static RingService& Create();

    std::map<std::string, RingDataDBVo> ringDb;  // the rings kept, by id
    std::vector<RingLvCfgVo> ringLvCfg;
    std::map<int32_t, std::vector<RingResCfgVo>> ringResCfg;  // look group -> looks in file order
    std::vector<RingTuLongSkillCfgVo> ringTuLongSkillCfgVos;
    std::vector<RingFengMoSkillCfgVo> ringFengMoSkillCfgVos;

    // Reads the saved rings and parses the four tables. A bad table, a
    // repeated level or id, or a look group 1, 2 or 3 without looks throws and
    // leaves the service as it was.
    void LoadData(const std::string& ringLvCsv, const std::string& ringResCsv,
                  const std::string& fengmoSkillCsv, const std::string& tulongSkillCSv);

    // A random look of the ring's kind: slayer if there is slayer light, else
    // seal if there is seal light, else plain.
    RingResCfgVo GetRandomResVo(int32_t mL, int32_t fML, int32_t lML) const;
    RingDataDBVo SaveNewRing(int32_t ML, int32_t FML, int32_t LML);
    // Makes the ring with this look, saves it (and the player record) and returns it.
    RingDataDBVo SaveNewRing(int32_t ML, int32_t FML, int32_t LML, const RingResCfgVo& ringResCfgVo);
    // Keeps the ring under its id (dropping the rings nothing shows any more)
    // and saves the player record.
    void Save(const RingDataDBVo& record);
    std::optional<RingDataDBVo> TryGetRingInfo(const std::string& ringId) const;

    // Level name and code; "Max" past the last level of the table.
    std::string GetLvName(int32_t lv) const;
    std::string GetLvCode(int32_t lv) const;
    // One level per 100 light: 0-99 is level 1.
    static int32_t GetLvType(int32_t ml, int32_t fml, int32_t lml);
    std::string GetLvCode(int32_t ml, int32_t fml, int32_t lml) const;

    std::string GetRingDesc(int32_t lv, int32_t mL, int32_t fML, int32_t lML) const;
    // One attribute point per unit of plain light, dealt at random.
    static std::string GetPStr(int32_t remaining);
    // max(1, lv / 3) different abilities when there is such light, else "".
    std::string GetFStr(int32_t lv, int32_t fml) const;
    std::string GetLStr(int32_t lv, int32_t lml) const;

    // Badge colours: white, green, cyan, magenta, yellow, then red.
    static glm::vec4 GetColor(int32_t ml, int32_t fml, int32_t lml);
    static glm::vec4 GetColor(int32_t lv);

    // Removes from rings every ring that no hero holds, except keepId;
    // returns how many went.
    static size_t DropUnreferenced(std::map<std::string, RingDataDBVo>& rings, const std::string& keepId);

private:
    const RingLvCfgVo* FindLv(int32_t lv) const;
};

}  // namespace rf
