/*
 * Joins the hero tables with the player's progress: the last ring of a hero, the unlocked chapters
 * and the sale still open. LoadData must run first, with a player loaded; the getters read the
 * maps it fills, and changed rings and chapters are written back to the player record. A sale
 * takes two steps: OpenSale unlocks a chapter and records the gold as owed, and PaySale later
 * moves it into the bag. The static functions work out rates, unlocking and demands from their
 * arguments alone.
 */
#include "game/services/HeroService.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Random.h"
#include "game/services/GameCfgVo.h"
#include "game/services/CfgTable.h"
#include "game/services/HeroTalk.h"

namespace rf {

namespace {

// Keys in the player record; changing one would cut existing saves off from their progress.
constexpr const char* kRingKey = "hero2Ring";
constexpr const char* kStoryKey = "heroStoryUnlock";
constexpr const char* kSaleKey = "saleOpen";

std::unique_ptr<HeroService>& Owned() {
    static std::unique_ptr<HeroService> owned;
    return owned;
}

// Seal and slayer light count double against a quest.
int64_t QuestWeight(const HeroDataVoWithRecord& item) {
    // Widened to 64 bits before adding, so large table values cannot overflow. Amounts of 1000,
    // 100 and 50 weigh 1300.
    return int64_t{item.diffML} + 2 * (int64_t{item.diffFML} + item.diffLML);
}

}  // namespace

HeroService::HeroService() {
    Instance = this;
}

HeroService::~HeroService() {
    if (Instance == this) Instance = nullptr;
}

HeroService& HeroService::Create() {
    Owned() = std::make_unique<HeroService>();
    Instance = Owned().get();
    return *Owned();
}

void HeroService::LoadData(const std::string& heroCsv, const std::string& heroTalk,
                           const std::string& heroStory) {
    PlayerData& player = CfgTable::Player();
    auto rings = player.TryGet(kRingKey, std::map<std::string, std::string>{});
    auto unlocked = player.TryGet(kStoryKey, std::map<std::string, int32_t>{});

    auto rows = CfgTable::Parse<HeroDataCfgVo>("hero", heroCsv);
    std::map<std::string, HeroDataCfgVo> dict;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!dict.emplace(rows[i].id, rows[i]).second)
            CfgTable::ThrowRepeated("hero", heroCsv, i, "id", rows[i].id);

    std::map<std::string, std::vector<std::string>> lines;
    for (auto& t : CfgTable::Parse<HeroTalk>("heroTalk", heroTalk)) {
        // A line for an unknown hero only gets a warning and is kept, while a hero without any
        // chapter stops the load further down.
        if (!dict.contains(t.id)) engine::Debug::LogWarning("配置 heroTalk：没有勇者 " + t.id);
        lines[t.id].push_back(std::move(t.talk));
    }

    std::map<std::string, std::vector<HeroStory>> chapters;
    for (auto& s : CfgTable::Parse<HeroStory>("heroStory", heroStory)) {
        if (!dict.contains(s.heroId)) engine::Debug::LogWarning("配置 heroStory：没有勇者 " + s.heroId);
        chapters[s.heroId].push_back(std::move(s));
    }
    // Stable, so chapters with equal sort keep their file order. Saved unlock indexes count
    // positions in this order, so rearranging chapters changes what a player has unlocked.
    for (auto& [id, list] : chapters)
        std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.sort < b.sort; });
    // A hero is sold rings, and every sale opens a chapter.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!chapters.contains(rows[i].id))
            throw engine::Exception("配置 heroStory：勇者 " + rows[i].id + "（hero 第" +
                                    std::to_string(CfgTable::LineOfRow(heroCsv, i)) + "行）没有故事章节");

    // Parsing and checks are over by here, so a table error leaves the previous data whole.
    hero2RingDB = std::move(rings);
    heroStoryUnlockDB = std::move(unlocked);
    dataDict = std::move(dict);
    dataList = std::move(rows);
    talks = std::move(lines);
    story = std::move(chapters);
}

std::optional<HeroDataVoWithRecord> HeroService::GetHeroInfo(const std::string& heroId) const {
    auto it = dataDict.find(heroId);
    if (it == dataDict.end()) return std::nullopt;
    HeroDataVoWithRecord rec(it->second);
    if (auto r = hero2RingDB.find(heroId); r != hero2RingDB.end()) rec.ringId = r->second;
    // Drawn anew on each call, so two records of the same hero can carry different lines.
    rec.talk = GetRanTalk(heroId);
    rec.story = GetStoryData(heroId);
    if (auto s = heroStoryUnlockDB.find(heroId); s != heroStoryUnlockDB.end()) rec.unlockStoryIdx = s->second;
    return rec;
}

std::vector<HeroDataVoWithRecord> HeroService::GetData() const {
    std::vector<HeroDataVoWithRecord> out;
    out.reserve(dataList.size());
    for (auto& row : dataList) out.push_back(*GetHeroInfo(row.id));
    return out;
}

std::string HeroService::GetRanTalk(const std::string& heroId) const {
    auto it = talks.find(heroId);
    if (it == talks.end() || it->second.empty()) return "";
    const auto& list = it->second;
    // Range leaves out its upper bound, so size() reaches the last line at most.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

std::vector<HeroStory> HeroService::GetStoryData(const std::string& heroId) const {
    auto it = story.find(heroId);
    return it == story.end() ? std::vector<HeroStory>{} : it->second;
}

std::optional<HeroRingRequest> HeroService::GetHeroRequest(const HeroDataCfgVo& info) const {
    if (info.RequestML <= 0) return std::nullopt;
    HeroRingRequest req;
    req.ML = info.RequestML;
    req.FML = info.RequestFML;
    req.LML = info.RequestLML;
    req.talk = GetRanTalk(info.id);
    return req;
}

void HeroService::Ring2Hero(const std::string& heroId, const RingDataDBVo& newRing) {
    PlayerData& player = CfgTable::Player();
    hero2RingDB[heroId] = newRing.id;
    player.Set(kRingKey, hero2RingDB);
    player.Save();
}

std::string HeroService::UnlockHeroStory(const std::string& heroId) {
    std::string text = UnlockNext(heroId);
    CfgTable::Player().Save();
    return text;
}

// Leaves saving to the caller, so OpenSale can store the chapter and the sale with one Save.
std::string HeroService::UnlockNext(const std::string& heroId) {
    PlayerData& player = CfgTable::Player();
    auto chapters = story.find(heroId);
    if (chapters == story.end() || chapters->second.empty())
        throw engine::Exception("勇者 " + heroId + " 没有故事章节");
    // The first unlock inserts index 0, later ones add 1. With 3 chapters the fourth call reaches
    // index 3, past the list, and gives kBlankLetter.
    auto [it, added] = heroStoryUnlockDB.try_emplace(heroId, 0);
    if (!added && it->second < std::numeric_limits<int32_t>::max()) ++it->second;
    player.Set(kStoryKey, heroStoryUnlockDB);
    int32_t idx = it->second;
    const auto& list = chapters->second;
    if (idx >= 0 && idx < static_cast<int32_t>(list.size())) return list[static_cast<size_t>(idx)].talk;
    return kBlankLetter;
}

std::optional<HeroService::OpenSaleVo> HeroService::openSale() const {
    PlayerData& player = CfgTable::Player();
    auto it = player.db.find(kSaleKey);
    if (it == player.db.end()) return std::nullopt;
    // Parsing without exceptions turns broken text into a discarded value, which is no object and
    // so ends in the same error.
    auto j = nlohmann::json::parse(it->second, nullptr, false);
    if (!j.is_object())
        throw BadSaveError("PlayerData: the saved value " + std::string(kSaleKey) + " is not an object");
    OpenSaleVo sale;
    try {
        savejson::Member(j, "heroId", sale.heroId, kSaleKey);
        savejson::Member(j, "gold", sale.gold, kSaleKey);
    } catch (const std::exception& e) {
        throw BadSaveError(std::string("PlayerData: the saved value ") + kSaleKey +
                           " cannot be read: " + e.what());
    }
    return sale;
}

namespace {

int64_t PayInto(PlayerData& player, const std::optional<HeroService::OpenSaleVo>& sale) {
    if (!sale) return 0;
    // The entry goes together with the payment, so one sale is not paid twice. A negative amount
    // pays 0 and still clears the entry.
    player.db.erase(kSaleKey);
    int64_t gold = std::max<int64_t>(0, sale->gold);
    player.AddItem(ItemID::Gold, gold);
    return gold;
}

}  // namespace

std::string HeroService::OpenSale(const std::string& heroId, int32_t gold) {
    PlayerData& player = CfgTable::Player();
    // Read before anything changes, so an unreadable entry throws while the chapter is still
    // locked.
    auto before = openSale();
    std::string text = UnlockNext(heroId);
    int64_t paid = PayInto(player, before);
    if (paid > 0)
        engine::Debug::LogWarning("HeroService: an earlier sale was still open; its " + std::to_string(paid) +
                                  " gold is paid now");
    // There is room for one open sale, which is why the earlier one had to be paid out first.
    player.db[kSaleKey] = nlohmann::json{{"heroId", heroId}, {"gold", gold}}.dump();
    player.Save();
    return text;
}

int64_t HeroService::PaySale(bool save) {
    PlayerData& player = CfgTable::Player();
    int64_t paid = PayInto(player, openSale());
    // With save false the caller must save, or the payment stays in memory only.
    if (save && paid > 0) player.Save();
    return paid;
}

float HeroService::GetShenglv(const HeroDataVoWithRecord& item) {
    return static_cast<float>(item.ml) / static_cast<float>(QuestWeight(item));
}

float HeroService::GetShenglvUp(const RingDataDBVo& ring, const HeroDataVoWithRecord& item) {
    int64_t withRing = int64_t{ring.ML} + item.ml + 2 * (int64_t{ring.FML} + ring.LML);
    // Against a quest weight of 1300, a ring with ML 100 and FML 50 adds 200, a rise of about
    // 0.15.
    return static_cast<float>(withRing) / static_cast<float>(QuestWeight(item)) - GetShenglv(item);
}

float HeroService::GetFenchengUp(const RingDataDBVo& ring, const HeroDataVoWithRecord& item) {
    // Each point of diffML above the hero's own ml adds 0.0001: 1000 against 650 gives 0.035 more.
    // A stronger hero lowers the share.
    return GetShenglvUp(ring, item) + static_cast<float>(int64_t{item.diffML} - item.ml) * 0.0001f;
}

bool HeroService::IsUnlocked(const HeroDataCfgVo& info, int64_t totleBestML) {
    // A request of 1000 opens at a best of about 850; one below 99 is open from the start.
    return GameCfgVo::HeroUnlockK * static_cast<float>(info.RequestML) <= static_cast<float>(totleBestML) ||
           info.RequestML < 99;
}

int32_t HeroService::RaiseRequestML(int32_t requestML, int32_t bestML, float factor) {
    // A best of 1000 with factor 1.25 asks for 1250, unless the table already asks for more.
    float raised = static_cast<float>(bestML) * factor;
    // A record near the top of the range must not wrap around into a tiny demand.
    if (raised >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    // Converting a float outside the int32_t range is undefined, so such values return before the
    // cast.
    if (raised <= -2147483520.0f) return requestML;
    return std::max(requestML, static_cast<int32_t>(raised));
}

std::optional<HeroRingRequest> HeroService::GetVisitRequest(const HeroDataCfgVo& info) const {
    auto req = GetHeroRequest(info);
    if (!req) return req;
    int32_t best = CfgTable::Player().GetBestMLByHero(info.id);
    // A new factor for each visit, so the same best ring can lead to different demands; FML and
    // LML stay at the table's amounts.
    float factor = engine::Random::Range(GameCfgVo::MinMlPLus, GameCfgVo::MaxMlPLus);
    req->ML = RaiseRequestML(info.RequestML, best, factor);
    return req;
}

}  // namespace rf
