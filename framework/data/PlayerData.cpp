/*
 * Holds the player's record in memory and turns it into one JSON text and back. Read fetches the
 * text through PlayerDB, Parse builds a complete record from it, and only then does that record
 * replace the one curr points at. Changes to the bag and the saved values stay in memory until
 * Save writes the whole record and tells the subscribers. A quit listener, installed by the first
 * Read, saves once more on exit if the game allows it. Services keep their state in db as JSON
 * texts nested inside the record's own JSON.
 */
#include "framework/data/PlayerData.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/data/PlayerDB.h"

// Widening 0.1f directly would save 0.10000000149011612. Printing the float in its shortest form,
// "0.1", and reading that as a double gives 0.1 instead.
double nlohmann::adl_serializer<glm::vec3>::Number(float f) {
    char buf[64];
    // One byte is held back for the terminating zero that strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

namespace rf {

namespace {

constexpr const char* kScene = "PlayerData";
constexpr const char* kKey = "GameSave";
constexpr std::string_view kBestPrefix = "BestML_";
// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

// The record curr points at.
std::unique_ptr<PlayerData>& Owned() {
    static std::unique_ptr<PlayerData> owned;
    return owned;
}

// 0 means no quit listener is installed, which keeps repeated reads from adding a second one.
int quitToken = 0;

void SaveOnQuit() {
    PlayerData* d = PlayerData::curr;
    if (!d) return;
    try {
        // With no function set, the save goes ahead.
        if (PlayerData::saveOnExitAllowed && !PlayerData::saveOnExitAllowed()) return;
        d->Save();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

using OJson = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& what) {
    throw BadSaveError("PlayerData: the saved record is not valid: " + what);
}

// The number must use up the whole key: "12a" stops at the "a" and is refused, as are an empty key
// and a value outside Int's range.
template <class Int>
Int KeyNumber(const std::string& member, const std::string& key) {
    Int n = 0;
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (key.empty() || ec != std::errc() || p != key.data() + key.size())
        Bad(member + " has the key \"" + key + "\", not a decimal number");
    return n;
}

// JSON integers can exceed int64_t: 9223372036854775808 is a valid unsigned value, but converting
// it would turn it negative, so it is refused first.
int64_t Int64(const std::string& where, const OJson& v) {
    if (!v.is_number_integer()) Bad(where + " is " + v.dump() + ", not an integer");
    if (v.is_number_unsigned() &&
        v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        Bad(where + " is too large");
    return v.get<int64_t>();
}

// Null means the member is absent, which is allowed. The pointer leads into j and is good only as
// long as j is.
const OJson* Member(const OJson& j, const char* name, bool (OJson::*isType)() const noexcept,
                    const char* kind) {
    auto it = j.find(name);
    if (it == j.end()) return nullptr;
    if (!((*it).*isType)()) Bad(std::string(name) + " is not " + kind);
    return &*it;
}

std::unique_ptr<PlayerData> Parse(const std::string& text) {
    OJson j;
    try {
        j = OJson::parse(text);
    } catch (const std::exception& e) {
        throw BadSaveError(std::string("PlayerData: the saved record is not JSON: ") + e.what());
    }
    if (!j.is_object()) Bad("it is not a JSON object");
    auto rec = std::make_unique<PlayerData>();
    // A member the record lacks keeps its empty value; one of the wrong type is an error.
    if (auto* db = Member(j, "db", &OJson::is_object, "an object")) {
        for (auto& [k, v] : db->items()) {
            // The text is kept unparsed; TryGet parses it when the value is asked for.
            if (!v.is_string()) Bad("db." + k + " is not a text");
            rec->db[k] = v.get<std::string>();
        }
    }
    if (auto* bag = Member(j, "bag", &OJson::is_object, "an object")) {
        for (auto& [k, v] : bag->items()) {
            auto id = static_cast<ItemID>(KeyNumber<int32_t>("bag", k));
            int64_t amount = Int64("bag." + k, v);
            // Zero and negative amounts are dropped, which keeps the bag's rule that a held item
            // has an amount above 0.
            if (amount > 0) rec->bag[id] = amount;
        }
    }
    if (auto* ev = Member(j, "evtCounter", &OJson::is_object, "an object")) {
        for (auto& [k, v] : ev->items())
            rec->evtCounter[KeyNumber<int32_t>("evtCounter", k)] = Int64("evtCounter." + k, v);
    }
    if (auto it = j.find("firstRunDate"); it != j.end()) rec->firstRunDate = Int64("firstRunDate", *it);
    if (auto* t = Member(j, "playTimeLen", &OJson::is_number, "a number"))
        rec->playTimeLen = t->get<double>();
    return rec;
}

}  // namespace

PlayerData& PlayerData::Read(const std::string& userId) {
    // The player is set first because the load builds its keys from that id.
    PlayerDB::Init(userId);
    if (quitToken == 0) quitToken = engine::Application::AddQuitListener(SaveOnQuit);
    std::string text = PlayerDB::Load(kScene, kKey);
    return LoadOrCreateNew(text);
}

PlayerData& PlayerData::Load(const std::string& userId, const SavedListener& onLoaded) {
    PlayerData& d = Read(userId);
    // The save comes before onLoaded, so changes made by the callback are not in it.
    d.Save();
    if (onLoaded) onLoaded(d);
    return d;
}

PlayerData& PlayerData::LoadOrCreateNew(const std::string& json) {
    std::unique_ptr<PlayerData> rec;
    if (json.empty()) {
        engine::Debug::Log("PlayerData create new.....");
        rec = std::make_unique<PlayerData>();
        rec->firstRunDate = UtcNowTicks();
    } else {
        engine::Debug::Log("PlayerData loading.....");
        rec = Parse(json);
    }
    // Parse has succeeded by now, so bad text never costs the old record. The move destroys that
    // record, and references to it must not be used afterwards.
    Owned() = std::move(rec);
    curr = Owned().get();
    return *curr;
}

void PlayerData::Forget() {
    curr = nullptr;
    Owned().reset();
}

void PlayerData::ResetForTests() {
    curr = nullptr;
    Owned().reset();
    onSavedEvt.clear();
    saveOnExitAllowed = [] { return true; };
    if (quitToken != 0) engine::Application::RemoveQuitListener(quitToken);
    quitToken = 0;
}

// The ordered JSON type writes the members in the order they are added here, and the maps are
// sorted by key, so equal records give equal text.
std::string PlayerData::ToJson() const {
    OJson j = OJson::object();
    // Each of these references is done with before the next member is added, because adding to an
    // ordered object can move the members it already has.
    OJson& dbJ = j["db"] = OJson::object();
    for (auto& [k, v] : db) dbJ[k] = v;
    OJson& bagJ = j["bag"] = OJson::object();
    for (auto& [id, n] : bag) bagJ[std::to_string(static_cast<int32_t>(id))] = n;
    OJson& evJ = j["evtCounter"] = OJson::object();
    for (auto& [id, n] : evtCounter) evJ[std::to_string(id)] = n;
    j["firstRunDate"] = firstRunDate;
    j["playTimeLen"] = playTimeLen;
    // dump throws on a string that is not valid UTF-8.
    try {
        return j.dump();
    } catch (const std::exception& e) {
        throw engine::Exception(std::string("PlayerData: the record cannot be written: ") + e.what());
    }
}

bool PlayerData::Save() {
    engine::Debug::Log("PlayerData saving.....");
    // The text is built before the store is touched: if ToJson throws, nothing is written and no
    // subscriber is told.
    bool ok = PlayerDB::Save(kScene, kKey, ToJson());
    // A subscriber may subscribe or unsubscribe others while it is told.
    auto listeners = onSavedEvt;
    for (auto& fn : listeners) {
        if (!fn) continue;
        try {
            fn(*this);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        } catch (...) {
            engine::Debug::LogError("PlayerData: a save subscriber threw");
        }
    }
    return ok;
}

void PlayerData::OnUpdate() {
    playTimeLen += engine::Time::deltaTime();
}

void PlayerData::AddItem(ItemID item, int64_t c) {
    if (c > 0) {
        int64_t& n = bag[item];
        // Comparing with the maximum less c avoids an overflowing sum. An amount 5 below the
        // maximum plus 10 stays at the maximum.
        n = n > std::numeric_limits<int64_t>::max() - c ? std::numeric_limits<int64_t>::max() : n + c;
    } else if (c < 0) {
        auto it = bag.find(item);
        if (it == bag.end()) return;
        it->second += c;  // the amount is above 0, so this cannot overflow
        // Taking 5 from 3 leaves -2, so the entry goes and GetItem returns 0.
        if (it->second <= 0) bag.erase(it);
    }
}

int64_t PlayerData::GetItem(ItemID id) const {
    auto it = bag.find(id);
    return it == bag.end() ? 0 : it->second;
}

void PlayerData::SetJson(const std::string& key, const nlohmann::json& j) {
    try {
        // The right side is evaluated first, so a dump that throws leaves no empty entry under
        // key.
        db[key] = j.dump();
    } catch (const std::exception& e) {
        throw engine::Exception("PlayerData: the value " + key + " cannot be saved: " + e.what());
    }
}

int32_t PlayerData::GetBestMLByHero(const std::string& heroId) const {
    // A hero with no entry counts as 0; an entry that is not an int32_t throws.
    return TryGet<int32_t>(std::string(kBestPrefix) + heroId, 0);
}

bool PlayerData::Try2SetMaxML(const std::string& heroId, int32_t ml) {
    // An equal score is no new best, and with nothing stored a score of 0 or less is not recorded.
    if (GetBestMLByHero(heroId) >= ml) return false;
    Set(std::string(kBestPrefix) + heroId, ml);
    return true;
}

int64_t PlayerData::GetTotleBestML() const {
    int64_t best = 0;
    // The map is sorted, so the keys with this prefix lie together: lower_bound finds the first
    // and the loop ends at the first key without it.
    for (auto it = db.lower_bound(std::string(kBestPrefix)); it != db.end(); ++it) {
        if (it->first.compare(0, kBestPrefix.size(), kBestPrefix) != 0) break;
        const std::string& v = it->second;
        int64_t n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // An entry must be a whole integer text: "120" counts, while "12.5" stops at the point and
        // is skipped with a warning, so one bad entry does not spoil the total view.
        if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
            engine::Debug::LogWarning("PlayerData: " + it->first + " holds " + v + ", not a number");
            continue;
        }
        if (n > best) best = n;
    }
    return best;
}

int64_t PlayerData::ToTicks(std::chrono::system_clock::time_point t) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // There are 10,000,000 ticks in a second, so one second after the start of 1970 gives
    // 621355968010000000.
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
}

int64_t PlayerData::UtcNowTicks() {
    return ToTicks(std::chrono::system_clock::now());
}

}  // namespace rf
