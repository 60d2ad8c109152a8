#pragma once
// A careful player through the whole game without a window, on the real
// economy: the first gold, the catalogue's prices, full refunds of cleared
// boards, upgrade levels, the sale's gold, requests that grow with a hero's
// best ring, and the unlock rule. For each mission it takes the best of the
// hero's known solutions (assets/Campaign/<hero>.json) that its gold allows
// and runs the furnace as `ringforge --simulate` does.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/furnace/RongLuObjDBVo.h"

namespace rf {

// One known solution of a hero's board.
struct CampaignLayout {
    std::string name;
    std::array<int32_t, 3> upgrades{0, 0, 0};  // power limit, aim reflection, run time
    // What the layout catches on nine seeds in ten (plain, seal, slayer).
    std::array<int32_t, 3> expect{0, 0, 0};
    std::vector<RongLuObjDBVo> parts;
};

// A hero's solutions, from the text of assets/Campaign/<hero>.json:
// {"layouts":[{"name":..,"upgrades":[..],"expect":[..],"parts":[..saved layout..]}]}.
// Throws on a malformed text.
std::vector<CampaignLayout> CampaignLayoutsFromJson(const std::string& text);

// What the layout costs from nothing: its parts at their prices and its upgrade levels.
int64_t LayoutCost(const CampaignLayout& layout, const std::map<std::string, int32_t>& prices);

struct CampaignRing {
    int ring = 0;
    std::string hero;
    std::string layout;
    std::array<int32_t, 3> request{0, 0, 0};  // plain, seal, slayer
    std::array<int32_t, 3> caught{0, 0, 0};
    std::array<int32_t, 3> upgrades{0, 0, 0};  // the levels the run had
    std::string result;                        // OK, More, Perfect or Fail
    bool sure = false;  // the layout's nine-in-ten catch covered the request at its highest
    uint64_t runSeed = 0;
    int64_t spent = 0;                  // gold paid for parts and levels before the run
    int64_t refunded = 0;               // gold back from cleared parts and levels before the run
    int64_t paid = 0;                   // the sale's gold
    int64_t gold = 0;                   // gold after the ring
    int64_t worth = 0;                  // gold before the ring with every owned part and level refunded
    int64_t bestML = 0;                 // the best plain light over all heroes after the ring
    std::vector<std::string> unlocked;  // heroes this ring unlocked

    std::string ToJson() const;
};

struct CampaignResult {
    uint64_t seed = 0;
    std::vector<CampaignRing> rings;
    bool finished = false;             // every playable hero served
    std::vector<std::string> reached;  // heroes served at least once, in order
    std::vector<std::string> unreached;
    std::vector<std::string> inDevelopment;
    int failed = 0;
    int maxUnlocksPerRing = 0;
    int64_t gold = 0;
    double wallMs = 0;

    std::string SummaryJson() const;
};

struct CampaignOptions {
    uint64_t seed = 1;
    int maxRings = 200;  // a game that does not end by then is reported unfinished
    // When no known solution meets any open request, the player still tries
    // the closest one; this many failures in a row end the game as stuck.
    int maxFailsInARow = 5;
};

// Needs the data path to hold Cfg/hero, Cfg/model and Campaign/<hero> for every
// playable hero. `onRing` sees each ring as it is made. Throws on missing data.
CampaignResult RunCampaign(const CampaignOptions& opts,
                           const std::function<void(const CampaignRing&)>& onRing);

}  // namespace rf
