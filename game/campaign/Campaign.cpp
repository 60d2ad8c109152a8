#include "game/campaign/Campaign.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/data/CsvHelper.h"
#include "game/scene/FurnaceSimulation.h"
#include "game/services/GameCfgVo.h"
#include "game/services/Economy.h"
#include "game/services/HeroDataCfgVo.h"
#include "game/services/HeroService.h"
#include "game/services/ModelDataVo.h"

namespace rf {

namespace {

using Json = nlohmann::ordered_json;

std::string LoadData(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("the campaign needs " + path + ", which is missing");
    return text->text;
}

Json Triple(const std::array<int32_t, 3>& v) {
    return Json{{"ML", v[0]}, {"FML", v[1]}, {"LML", v[2]}};
}

std::string_view GradeName(ResultType r) {
    switch (r) {
        case ResultType::OK:
            return "OK";
        case ResultType::More:
            return "More";
        case ResultType::Perfect:
            return "Perfect";
        case ResultType::Fail:
            return "Fail";
    }
    return "Fail";
}

// The player's belongings: gold, the parts bought (on any board; the editor's
// Install moves an owned part between boards for nothing) and upgrade levels.
struct Purse {
    int64_t gold = 0;
    std::map<std::string, int32_t> parts;
    std::array<int32_t, 3> upgrades{0, 0, 0};
};

std::map<std::string, int32_t> PartCounts(const CampaignLayout& l) {
    std::map<std::string, int32_t> n;
    for (const auto& p : l.parts) ++n[p.id];
    return n;
}

// Everything the purse could turn into gold: clearing a board refunds its
// parts at their price and every upgrade level at its price.
int64_t Worth(const Purse& p, const std::map<std::string, int32_t>& prices) {
    int64_t w = p.gold;
    for (const auto& [id, n] : p.parts) w += int64_t{prices.at(id)} * n;
    for (int32_t u : p.upgrades) w += int64_t{economy::kUpgradeLevelPrice} * u;
    return w;
}

// Makes the purse hold the layout's parts and exactly its levels. Levels
// above the layout's are given back first (a clear refunds every level and
// the layout's parts go back for what they were refunded): a longer run
// than the known solution's would only over-deliver, and the next request
// grows with the best ring. What is missing is bought; when the gold is
// short, parts the layout does not use are cleared for their refund.
void Equip(Purse& p, const CampaignLayout& l, const std::map<std::string, int32_t>& prices, int64_t& spent,
           int64_t& refunded) {
    spent = refunded = 0;
    const auto need = PartCounts(l);
    auto buyCost = [&] {
        int64_t c = 0;
        for (const auto& [id, n] : need) {
            auto it = p.parts.find(id);
            int32_t have = it == p.parts.end() ? 0 : it->second;
            if (have < n) c += int64_t{prices.at(id)} * (n - have);
        }
        for (size_t i = 0; i < 3; ++i)
            if (p.upgrades[i] < l.upgrades[i])
                c += int64_t{economy::kUpgradeLevelPrice} * (l.upgrades[i] - p.upgrades[i]);
        return c;
    };
    for (size_t i = 0; i < 3; ++i) {
        const int32_t extra = std::max(0, p.upgrades[i] - l.upgrades[i]);
        p.upgrades[i] -= extra;
        p.gold += int64_t{economy::kUpgradeLevelPrice} * extra;
        refunded += int64_t{economy::kUpgradeLevelPrice} * extra;
    }
    for (auto& [id, have] : p.parts) {
        if (p.gold >= buyCost()) break;
        auto it = need.find(id);
        int32_t keep = it == need.end() ? 0 : it->second;
        while (have > keep && p.gold < buyCost()) {
            --have;
            p.gold += prices.at(id);
            refunded += prices.at(id);
        }
    }
    const int64_t cost = buyCost();
    if (cost > p.gold) throw std::logic_error("the campaign chose a layout it cannot pay for");
    for (const auto& [id, n] : need) {
        int32_t& have = p.parts[id];
        if (have < n) have = n;
    }
    p.upgrades = l.upgrades;
    p.gold -= cost;
    spent = cost;
}

struct Hero {
    HeroDataCfgVo row;
    std::vector<CampaignLayout> layouts;
    int32_t best = 0;  // best plain light delivered to this hero
    int sales = 0;
};

}  // namespace

std::vector<CampaignLayout> CampaignLayoutsFromJson(const std::string& text) {
    Json j = Json::parse(text);
    std::vector<CampaignLayout> out;
    for (const auto& e : j.at("layouts")) {
        CampaignLayout l;
        l.name = e.at("name").get<std::string>();
        if (e.contains("upgrades")) l.upgrades = e.at("upgrades").get<std::array<int32_t, 3>>();
        if (e.contains("expect")) l.expect = e.at("expect").get<std::array<int32_t, 3>>();
        l.parts = e.at("parts").get<std::vector<RongLuObjDBVo>>();
        for (int32_t u : l.upgrades)
            if (u < 0 || u > 1000)
                throw std::runtime_error("layout " + l.name + ": an upgrade level outside 0 to 1000");
        out.push_back(std::move(l));
    }
    return out;
}

int64_t LayoutCost(const CampaignLayout& layout, const std::map<std::string, int32_t>& prices) {
    int64_t c = 0;
    for (const auto& p : layout.parts) {
        auto it = prices.find(p.id);
        if (it == prices.end())
            throw std::runtime_error("layout " + layout.name + " names an unknown part " + p.id);
        c += it->second;
    }
    for (int32_t u : layout.upgrades) c += int64_t{economy::kUpgradeLevelPrice} * u;
    return c;
}

std::string CampaignRing::ToJson() const {
    Json j{{"ring", ring},
           {"hero", hero},
           {"layout", layout},
           {"request", Triple(request)},
           {"caught", Triple(caught)},
           {"result", result},
           {"sure", sure},
           {"upgrades", upgrades},
           {"run_seed", runSeed},
           {"spent", spent},
           {"refunded", refunded},
           {"paid", paid},
           {"gold", gold},
           {"worth", worth},
           {"best_ML", bestML},
           {"unlocked", unlocked}};
    return j.dump();
}

std::string CampaignResult::SummaryJson() const {
    Json j{{"summary", true},
           {"seed", seed},
           {"rings", rings.size()},
           {"failed", failed},
           {"finished", finished},
           {"reached", reached},
           {"unreached", unreached},
           {"in_development", inDevelopment},
           {"max_unlocks_per_ring", maxUnlocksPerRing},
           {"gold", gold},
           {"wall_ms", static_cast<int64_t>(wallMs)}};
    return j.dump();
}

CampaignResult RunCampaign(const CampaignOptions& opts,
                           const std::function<void(const CampaignRing&)>& onRing) {
    const auto t0 = std::chrono::steady_clock::now();
    std::map<std::string, int32_t> prices;
    for (const auto& m : CsvHelper::DeserializeArray<ModelDataVo>(LoadData("Cfg/model")))
        prices[m.id] = m.price;

    CampaignResult res;
    res.seed = opts.seed;
    std::vector<Hero> heroes;
    for (auto& row : CsvHelper::DeserializeArray<HeroDataCfgVo>(LoadData("Cfg/hero"))) {
        if (row.debuging || row.RequestML <= 0) {
            res.inDevelopment.push_back(row.id);
            continue;
        }
        Hero h;
        h.row = row;
        h.layouts = CampaignLayoutsFromJson(LoadData("Campaign/" + row.id));
        for (const auto& l : h.layouts) LayoutCost(l, prices);  // every part is in the catalogue
        heroes.push_back(std::move(h));
    }

    engine::RandomStream rng(opts.seed);
    Purse purse;
    purse.gold = GameCfgVo::InitGold;
    int64_t totalBest = 0;
    std::set<std::string> open;
    for (const auto& h : heroes)
        if (HeroService::IsUnlocked(h.row, totalBest)) open.insert(h.row.id);

    auto allServed = [&] {
        return std::all_of(heroes.begin(), heroes.end(), [](const Hero& h) { return h.sales > 0; });
    };

    int failsInARow = 0;
    for (int ringNo = 1; ringNo <= opts.maxRings && !allServed(); ++ringNo) {
        const int64_t worth = Worth(purse, prices);
        // The choice: for every open hero the best solution the purse allows,
        // and whether it meets the hero's request at its highest (the raise
        // is only drawn when the mission opens).
        struct Pick {
            Hero* hero = nullptr;
            const CampaignLayout* layout = nullptr;
            bool meets = false;
            double margin = -1;
        };
        std::optional<Pick> chosen;
        auto better = [](const Pick& a, const Pick& b) {
            if (a.meets != b.meets) return a.meets;
            if (!a.meets) return a.margin > b.margin;
            bool aNew = a.hero->sales == 0, bNew = b.hero->sales == 0;
            if (aNew != bNew) return aNew;           // a new hero first: a new story and a new unlock
            return a.hero->row.lv > b.hero->row.lv;  // then the best-paying one
        };
        for (auto& h : heroes) {
            if (!open.count(h.row.id)) continue;
            const int32_t worstML =
                HeroService::RaiseRequestML(h.row.RequestML, h.best, GameCfgVo::MaxMlPLus);
            const std::array<int32_t, 3> ask{worstML, h.row.RequestFML, h.row.RequestLML};
            auto margin = [&](const CampaignLayout& l) {
                double m = std::numeric_limits<double>::infinity();
                for (size_t i = 0; i < 3; ++i)
                    if (ask[i] > 0) m = std::min(m, static_cast<double>(l.expect[i]) / ask[i]);
                return m;
            };
            // The cheapest solution sure to meet the request at its highest;
            // without one, the strongest the purse allows.
            const CampaignLayout* sure = nullptr;
            const CampaignLayout* strongest = nullptr;
            int64_t sureCost = 0, strongCost = -1;
            for (const auto& l : h.layouts) {
                const int64_t c = LayoutCost(l, prices);
                if (c > worth) continue;
                if (margin(l) >= 1 && (!sure || c < sureCost)) sure = &l, sureCost = c;
                if (c > strongCost) strongest = &l, strongCost = c;
            }
            if (!strongest) continue;
            const CampaignLayout* use = sure ? sure : strongest;
            Pick p{&h, use, sure != nullptr, margin(*use)};
            if (!chosen || better(p, *chosen)) chosen = p;
        }
        // Nothing open can be paid for, or nothing the purse allows meets a
        // request and tries keep failing: the game is stuck.
        if (!chosen || (!chosen->meets && failsInARow >= opts.maxFailsInARow)) break;
        Hero& hero = *chosen->hero;
        const CampaignLayout& layout = *chosen->layout;

        CampaignRing ring;
        ring.ring = ringNo;
        ring.hero = hero.row.id;
        ring.layout = layout.name;
        ring.worth = worth;
        ring.sure = chosen->meets;
        const float factor = rng.Range(GameCfgVo::MinMlPLus, GameCfgVo::MaxMlPLus);
        ring.request = {HeroService::RaiseRequestML(hero.row.RequestML, hero.best, factor),
                        hero.row.RequestFML, hero.row.RequestLML};
        Equip(purse, layout, prices, ring.spent, ring.refunded);
        ring.upgrades = purse.upgrades;

        FurnaceSimulationOptions sim;
        sim.heroId = hero.row.id;
        sim.layout = layout.parts;
        sim.upgrades = purse.upgrades;
        sim.seed = ring.runSeed = rng.NextU32();
        FurnaceSimulationResult run = RunFurnaceSimulation(sim);
        ring.caught = {run.caughtNormal, run.caughtFengMo, run.caughtTuLong};
        ResultType grade = economy::GradeRun(ring.caught[0], ring.request[0], ring.caught[1], ring.request[1],
                                             ring.caught[2], ring.request[2]);
        ring.result = GradeName(grade);
        if (grade == ResultType::Fail) {
            ++res.failed;
            ++failsInARow;
        } else {
            failsInARow = 0;
            // The settlement keeps the best plain light of a passing ring;
            // the sale pays and opens a chapter.
            hero.best = std::max(hero.best, ring.caught[0]);
            totalBest = std::max<int64_t>(totalBest, hero.best);
            ring.paid = economy::DrawSaleReward(hero.row.lv, rng);
            purse.gold += ring.paid;
            if (hero.sales++ == 0) res.reached.push_back(hero.row.id);
            for (const auto& h : heroes)
                if (!open.count(h.row.id) && HeroService::IsUnlocked(h.row, totalBest)) {
                    open.insert(h.row.id);
                    ring.unlocked.push_back(h.row.id);
                }
        }
        if (purse.gold < 0) throw std::logic_error("the campaign's gold went below nothing");
        ring.gold = purse.gold;
        ring.bestML = totalBest;
        res.maxUnlocksPerRing = std::max(res.maxUnlocksPerRing, static_cast<int>(ring.unlocked.size()));
        if (onRing) onRing(ring);
        res.rings.push_back(std::move(ring));
    }
    res.finished = allServed();
    for (const auto& h : heroes)
        if (h.sales == 0) res.unreached.push_back(h.row.id);
    res.gold = purse.gold;
    res.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return res;
}

}  // namespace rf
