/*
 * Turns three light amounts into a named, described ring and keeps the rings in the player record.
 * LoadData supplies the looks, level names and ability texts; SaveNewRing draws from them and
 * hands the finished ring to Save. A save keeps only the rings that hero links point to, plus the
 * one being saved, so a ring's survival depends on the links stored under "hero2Ring". Level and
 * colour both follow from the sum of the three amounts, one step per hundred.
 */
#include "game/services/RingService.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

#include "engine/core/Random.h"
#include "framework/platform/RequestId.h"
#include "game/services/CfgTable.h"

namespace rf {

namespace {

constexpr const char* kDbKey = "RingService";
constexpr const char* kHeroRingKey = "hero2Ring";  // HeroService's links: hero -> ring id

struct GroupName {
    int32_t type;
    const char* name;
};
// Every kind of ring needs a look, or a finished run would have nothing to show.
constexpr GroupName kGroups[] = {
    {RingResCfgVo::kPlain, "普通戒指"},
    {RingResCfgVo::kSeal, "封魔戒指"},
    {RingResCfgVo::kSlayer, "屠龙戒指"},
};

// count different abilities in draw order, their texts joined with nothing between.
template <class Row>
std::string DrawAbilities(const std::vector<Row>& rows, int32_t count) {
    // Holds the indices not drawn yet. Removing each pick keeps an ability from appearing twice,
    // and the loop ends early when the pool runs dry: a count of 5 over 3 rows gives 3 texts.
    std::vector<size_t> left(rows.size());
    std::iota(left.begin(), left.end(), size_t{0});
    std::string out;
    for (int32_t i = 0; i < count && !left.empty(); ++i) {
        size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        out += rows[left[pick]].desc;
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return out;
}

template <class Row>
void CheckUniqueIds(const char* file, const std::string& csv, const std::vector<Row>& rows) {
    std::set<std::string> seen;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!seen.insert(rows[i].id).second) CfgTable::ThrowRepeated(file, csv, i, "id", rows[i].id);
}

std::unique_ptr<RingService>& Owned() {
    static std::unique_ptr<RingService> owned;
    return owned;
}

}  // namespace

RingService::RingService() {
    Instance = this;
}

RingService::~RingService() {
    // During Create the successor is already registered here, and it must stay so when the old
    // service goes.
    if (Instance == this) Instance = nullptr;
}

RingService& RingService::Create() {
    Owned() = std::make_unique<RingService>();
    Instance = Owned().get();
    return *Owned();
}

// Erases from rings whatever no hero link names and returns how many went. With no links saved and
// an empty keepId, that is all of them.
size_t RingService::DropUnreferenced(std::map<std::string, RingDataDBVo>& rings, const std::string& keepId) {
    // The links are read from the player record, not from HeroService, so a link protects its ring
    // only once it has been set there.
    auto links = CfgTable::Player().TryGet(kHeroRingKey, std::map<std::string, std::string>{});
    std::set<std::string> shown;
    for (auto& [hero, ring] : links) shown.insert(ring);
    // A ring just made has no link yet; without this exception its own first save would erase it.
    if (!keepId.empty()) shown.insert(keepId);
    return std::erase_if(rings, [&](const auto& entry) { return !shown.contains(entry.first); });
}

void RingService::LoadData(const std::string& ringLvCsv, const std::string& ringResCsv,
                           const std::string& fengmoSkillCsv, const std::string& tulongSkillCSv) {
    // Everything is read and checked in locals first, so a bad table throws while the members
    // still hold their former contents.
    auto saved = CfgTable::Player().TryGet(kDbKey, std::map<std::string, RingDataDBVo>{});
    // No ring is exempt here: one that was made but never linked to a hero is gone after the next
    // load.
    size_t dropped = DropUnreferenced(saved, "");

    auto levels = CfgTable::Parse<RingLvCfgVo>("ring", ringLvCsv);
    std::set<int32_t> seenLv;
    for (size_t i = 0; i < levels.size(); ++i)
        if (!seenLv.insert(levels[i].lv).second)
            CfgTable::ThrowRepeated("ring", ringLvCsv, i, "lv", std::to_string(levels[i].lv));

    auto looks = CfgTable::Parse<RingResCfgVo>("ringIcon", ringResCsv);
    CheckUniqueIds("ringIcon", ringResCsv, looks);
    // Rows of a type outside the three named groups are kept too, but GetRandomResVo does not pick
    // from them.
    std::map<int32_t, std::vector<RingResCfgVo>> groups;
    for (auto& look : looks) groups[look.type].push_back(look);
    for (auto& g : kGroups)
        if (groups[g.type].empty())
            throw engine::Exception("配置 ringIcon：第" + std::to_string(g.type) + "组（" + g.name +
                                    "）没有外观");

    auto tulong = CfgTable::Parse<RingTuLongSkillCfgVo>("ringTolongSkill", tulongSkillCSv);
    CheckUniqueIds("ringTolongSkill", tulongSkillCSv, tulong);
    auto fengmo = CfgTable::Parse<RingFengMoSkillCfgVo>("ringFengmoSkill", fengmoSkillCsv);
    CheckUniqueIds("ringFengmoSkill", fengmoSkillCsv, fengmo);

    ringDb = std::move(saved);
    // The record sheds them at its next save.
    if (dropped > 0) CfgTable::Player().Set(kDbKey, ringDb);
    ringLvCfg = std::move(levels);
    ringResCfg = std::move(groups);
    ringTuLongSkillCfgVos = std::move(tulong);
    ringFengMoSkillCfgVos = std::move(fengmo);
}

RingResCfgVo RingService::GetRandomResVo(int32_t /*mL*/, int32_t fML, int32_t lML) const {
    // The rarer light decides, whatever the amounts: 500 plain, 20 seal and 1 slayer still give a
    // slayer look. Plain light has no say, hence the unnamed parameter.
    int32_t type = lML > 0 ? RingResCfgVo::kSlayer : fML > 0 ? RingResCfgVo::kSeal : RingResCfgVo::kPlain;
    auto it = ringResCfg.find(type);
    if (it == ringResCfg.end() || it->second.empty())
        throw engine::Exception("ringIcon 里没有第" + std::to_string(type) + "组的戒指外观");
    const auto& list = it->second;
    // The index stays in the list because Range leaves out its upper bound.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

RingDataDBVo RingService::SaveNewRing(int32_t ML, int32_t FML, int32_t LML) {
    return SaveNewRing(ML, FML, LML, GetRandomResVo(ML, FML, LML));
}

RingDataDBVo RingService::SaveNewRing(int32_t ML, int32_t FML, int32_t LML,
                                      const RingResCfgVo& ringResCfgVo) {
    RingDataDBVo r;
    r.id = RequestId::New();
    r.ResIconPath = ringResCfgVo.res;
    r.ML = ML;
    r.FML = FML;
    r.LML = LML;
    // The level comes first because description, name and code are all derived from it. Amounts of
    // 150, 60 and 0 sum to 210, which is level 3.
    r.lv = GetLvType(ML, FML, LML);
    // The random texts are drawn once and stored with the ring, so it reads the same each time it
    // is shown.
    r.ringDesc = GetRingDesc(r.lv, ML, FML, LML);
    r.name = GetLvName(r.lv) + ringResCfgVo.name;
    r.lvCode = GetLvCode(r.lv);
    Save(r);
    return r;
}

void RingService::Save(const RingDataDBVo& record) {
    PlayerData& player = CfgTable::Player();
    // Inserted before the clean-up, which then spares it by id; a record with a known id replaces
    // the earlier one.
    ringDb[record.id] = record;
    DropUnreferenced(ringDb, record.id);
    player.Set(kDbKey, ringDb);
    player.Save();
}

std::optional<RingDataDBVo> RingService::TryGetRingInfo(const std::string& ringId) const {
    if (ringId.empty()) return std::nullopt;
    auto it = ringDb.find(ringId);
    if (it == ringDb.end()) return std::nullopt;
    // A copy, so the caller's ring outlives a later Save that drops the entry.
    return it->second;
}

// The pointer refers into ringLvCfg and is good only until the next LoadData. Null means the table
// has no such level, which the callers turn into "Max".
const RingLvCfgVo* RingService::FindLv(int32_t lv) const {
    for (auto& row : ringLvCfg)
        if (row.lv == lv) return &row;
    return nullptr;
}

std::string RingService::GetLvName(int32_t lv) const {
    const RingLvCfgVo* row = FindLv(lv);
    return row ? row->desc : "Max";
}

std::string RingService::GetLvCode(int32_t lv) const {
    const RingLvCfgVo* row = FindLv(lv);
    return row ? row->code : "Max";
}

int32_t RingService::GetLvType(int32_t ml, int32_t fml, int32_t lml) {
    // Summed wide: three large amounts must not overflow.
    int64_t total = int64_t{ml} + fml + lml;
    // Level 1 covers totals of 0 to 99, 100 starts level 2, and 250 gives 3. Even three amounts at
    // the int32 limit yield a level of about 64 million, so the narrowing loses nothing.
    return static_cast<int32_t>(total / 100 + 1);
}

std::string RingService::GetLvCode(int32_t ml, int32_t fml, int32_t lml) const {
    return GetLvCode(GetLvType(ml, fml, lml));
}

std::string RingService::GetRingDesc(int32_t lv, int32_t mL, int32_t fML, int32_t lML) const {
    // Separate statements fix the order of the random draws: seal abilities, then slayer
    // abilities, then the attribute points.
    std::string seal = GetFStr(lv, fML);
    std::string slayer = GetLStr(lv, lML);
    std::string desc = GetPStr(mL) + "特殊能力\n";
    if (seal.empty() && slayer.empty()) return desc + "无";
    return desc + "<color=yellow>" + seal + "</color>\n" + "<color=yellow>" + slayer + "</color>";
}

std::string RingService::GetPStr(int32_t remaining) {
    static const char* const kLines[4] = {
        "- 力量 <color=green>+",  // strength
        "- 敏捷 <color=green>+",  // agility
        "- 智力 <color=green>+",  // intelligence
        "- 运势 <color=green>+",  // luck
    };
    int32_t counts[4] = {0, 0, 0, 0};
    // Each point of plain light lands on one of the four attributes, so the counts add up to
    // remaining and the work grows with it. Ten points may fall as 4, 3, 0 and 3; the attribute
    // left at 0 gets no line. Zero or less gives an empty text.
    for (int32_t i = 0; i < remaining; ++i) ++counts[engine::Random::Range(0, 4)];
    std::string out;
    for (int a = 0; a < 4; ++a)
        if (counts[a] > 0) out += kLines[a] + std::to_string(counts[a]) + "</color>\n";
    return out;
}

std::string RingService::GetFStr(int32_t lv, int32_t fml) const {
    if (fml <= 0) return "";
    // One ability up to level 5, two from level 6, three from level 9; the floor of 1 serves
    // levels 1 and 2, where the division gives 0.
    return DrawAbilities(ringFengMoSkillCfgVos, std::max(1, lv / 3));
}

std::string RingService::GetLStr(int32_t lv, int32_t lml) const {
    if (lml <= 0) return "";
    // Same count as for seal abilities, drawn from the slayer table, so a ring with both lights
    // gets both sets.
    return DrawAbilities(ringTuLongSkillCfgVos, std::max(1, lv / 3));
}

namespace {

// The index is the level less one. Anything outside 0 to 4, negative values included, falls to
// red.
glm::vec4 ColorOfIndex(int64_t index) {
    switch (index) {
        case 0:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case 1:
            return {0.0f, 1.0f, 0.0f, 1.0f};
        case 2:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        case 3:
            return {1.0f, 0.0f, 1.0f, 1.0f};
        case 4:
            return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        default:
            return {1.0f, 0.0f, 0.0f, 1.0f};
    }
}

}  // namespace

glm::vec4 RingService::GetColor(int32_t ml, int32_t fml, int32_t lml) {
    // Must divide the same way as GetLvType so that both overloads agree: a total of 250 gives
    // index 2, as does level 3. The sum is widened against overflow.
    return ColorOfIndex((int64_t{ml} + fml + lml) / 100);
}

glm::vec4 RingService::GetColor(int32_t lv) {
    // Widened before the subtraction, which would overflow at the lowest int32.
    return ColorOfIndex(int64_t{lv} - 1);
}

}  // namespace rf
