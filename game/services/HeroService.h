#pragma once
// Heroes: their rows, their lines, their story chapters, the last ring each
// one received and how far the player has read each story. It also holds the
// rules of who may visit and how much light a visit asks for.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/HeroDataCfgVo.h"
#include "game/services/HeroDataVoWithRecord.h"
#include "game/services/HeroRingRequest.h"
#include "game/services/HeroStory.h"
#include "game/services/RingDataDBVo.h"

namespace rf {

class HeroService {
public:
    // What a sale past the last chapter yields.
    static constexpr const char* kBlankLetter = "…………信件似乎一片空白";

    // The live service: the last one constructed, until it is destroyed.
    static inline HeroService* Instance = nullptr;

    HeroService();
    ~HeroService();
    HeroService(const HeroService&) = delete;
    HeroService& operator=(const HeroService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static HeroService& Create();

    std::map<std::string, HeroDataCfgVo> dataDict;
    std::vector<HeroDataCfgVo> dataList;  // file order
    std::map<std::string, std::vector<std::string>> talks;
    std::map<std::string, std::vector<HeroStory>> story;  // kept in reading order
    std::map<std::string, std::string> hero2RingDB;       // saved as "hero2Ring"
    std::map<std::string, int32_t> heroStoryUnlockDB;     // saved as "heroStoryUnlock"

    // Reads the saved links and story progress and parses the three tables.
    // A bad table, a repeated hero id or a hero without any chapter throws
    // and leaves the service as it was.
    void LoadData(const std::string& heroCsv, const std::string& heroTalk, const std::string& heroStory);

    // The hero with the player's progress and a fresh random line; none for an unknown id.
    std::optional<HeroDataVoWithRecord> GetHeroInfo(const std::string& heroId) const;
    // Every hero, in file order.
    std::vector<HeroDataVoWithRecord> GetData() const;
    // A random line of the hero; "" when the hero has none.
    std::string GetRanTalk(const std::string& heroId) const;
    // The hero's chapters by ascending sort; empty when there are none.
    std::vector<HeroStory> GetStoryData(const std::string& heroId) const;
    // The row's request with a random line; none when the hero asks for nothing.
    std::optional<HeroRingRequest> GetHeroRequest(const HeroDataCfgVo& info) const;

    // A sale whose reward is fixed but not yet in the bag; saved as "saleOpen".
    struct OpenSaleVo {
        std::string heroId;
        int32_t gold = 0;
    };

    // Opens the sale of a ring to heroId: unlocks the hero's next chapter and
    // records the reward, both in one save, and returns the chapter's text
    // (the blank letter past the last one). A sale still open from before is
    // paid first, in the same save. Throws for a hero without chapters,
    // changing nothing.
    std::string OpenSale(const std::string& heroId, int32_t gold);
    // Pays the open sale's reward into the bag and closes the sale, in one
    // save when save is true; returns the gold paid, 0 when no sale is open.
    // The button pays it, or the next start when the game ended in between.
    int64_t PaySale(bool save = true);
    std::optional<OpenSaleVo> openSale() const;

    // Links the ring to the hero (replacing an earlier one) and saves.
    void Ring2Hero(const std::string& heroId, const RingDataDBVo& newRing);
    // Unlocks the hero's next chapter, saves, and returns its text, or the
    // blank letter once every chapter has been read. Throws for a hero
    // without chapters, changing nothing.
    std::string UnlockHeroStory(const std::string& heroId);

    // The hero's chance against the quest, without a ring.
    static float GetShenglv(const HeroDataVoWithRecord& item);
    // How much the ring raises that chance; seal and slayer light count double.
    static float GetShenglvUp(const RingDataDBVo& ring, const HeroDataVoWithRecord& item);
    static float GetFenchengUp(const RingDataDBVo& ring, const HeroDataVoWithRecord& item);

    // A hero may visit once the best result over all heroes reaches
    // HeroUnlockK of what the hero asks for; modest heroes (under 99) always may.
    static bool IsUnlocked(const HeroDataCfgVo& info, int64_t totleBestML);
    // The plain light a visit asks for: the row's demand, or the best ring
    // already given to the hero times factor when that is more.
    static int32_t RaiseRequestML(int32_t requestML, int32_t bestML, float factor);
    // This visit's request: GetHeroRequest with ML raised above the player's
    // best for the hero by a random factor in [MinMlPLus, MaxMlPLus].
    std::optional<HeroRingRequest> GetVisitRequest(const HeroDataCfgVo& info) const;

private:
    // UnlockHeroStory without the save.
    std::string UnlockNext(const std::string& heroId);
};

}  // namespace rf
