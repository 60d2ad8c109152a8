#pragma once
// The player's record: the bag, the saved states of the services, the date of
// the first run and the play time. It is stored as one JSON text through
// PlayerDB, so a hand-edited save is refused.
#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/data/ItemID.h"
#include "framework/data/SaveJson.h"

// Vectors in saved values (furnace part positions) are written [x, y, z].
template <>
struct nlohmann::adl_serializer<glm::vec3> {
    template <class Json>
    static void to_json(Json& j, const glm::vec3& v) {
        j = Json::array({Number(v.x), Number(v.y), Number(v.z)});
    }
    template <class Json>
    static void from_json(const Json& j, glm::vec3& v) {
        auto isFloat = [](const Json& n) {
            if (!n.is_number()) return false;
            double d = n.template get<double>();
            return d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max();
        };
        if (!j.is_array() || j.size() != 3 || !isFloat(j[0]) || !isFloat(j[1]) || !isFloat(j[2]))
            throw engine::Exception("a saved vector is written [x, y, z] of floats, not " + j.dump());
        v = glm::vec3(j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>());
    }
    // The double that prints as the float's shortest form: 0.1f is saved as 0.1
    // and reads back as the same float.
    static double Number(float f);
};

namespace rf {

// A stored record, or a value inside it, that is not one this game wrote.
class BadSaveError : public engine::Exception {
public:
    using engine::Exception::Exception;
};

class PlayerData {
public:
    using SavedListener = std::function<void(PlayerData&)>;

    // The loaded record, or null before the first load. PlayerData owns it (a
    // static std::unique_ptr in PlayerData.cpp): never delete it or point it
    // elsewhere; a new load replaces it, ResetForTests drops it.
    static inline PlayerData* curr = nullptr;
    // Told after every save, in order. A subscriber that throws is logged and
    // the others still run; the save stands.
    static inline std::vector<SavedListener> onSavedEvt;
    // Asked when the application quits: true lets the quit save curr. The game
    // flow points it at its own switch (turned off when the account is erased).
    static inline std::function<bool()> saveOnExitAllowed = [] { return true; };

    std::map<std::string, std::string> db;  // key -> JSON text
    std::map<ItemID, int64_t> bag;          // only amounts above 0
    std::map<int32_t, int64_t> evtCounter;
    int64_t firstRunDate = 0;  // UTC, 100 ns ticks since 0001-01-01
    double playTimeLen = 0;    // seconds

    // Reads the record of userId (or makes a new one), makes it curr, saves it
    // and hands it to onLoaded. A record failing its digest throws
    // "PlayerDB.MD5校验失败" and curr stays as it was. The first call also
    // installs the save on quit.
    static PlayerData& Load(const std::string& userId, const SavedListener& onLoaded = nullptr);
    // Load without the save: the record of userId (or a new one) becomes curr
    // and the store is not written. The start of the game reads this way and
    // saves once, when everything has loaded.
    static PlayerData& Read(const std::string& userId);
    // A new record for "", else the record parsed from json; it becomes curr.
    // Text that is not a record throws BadSaveError and changes nothing.
    static PlayerData& LoadOrCreateNew(const std::string& json);
    // Drops curr, the subscribers, the quit hook and the save on quit.
    static void ResetForTests();
    // Drops curr only: a record refused part way through loading is not
    // saved on quit.
    static void Forget();

    // Writes the record to the store, then tells onSavedEvt. False when the
    // store could not be written (already logged); the subscribers are told anyway.
    bool Save();
    // The record's JSON text as it is stored.
    std::string ToJson() const;
    // Adds this frame's (scaled) time to the play time.
    void OnUpdate();

    // c > 0 adds; c < 0 takes from an item the bag holds, removing it at 0 or
    // below (a missing item never goes negative); 0 does nothing. Does not save.
    void AddItem(ItemID item, int64_t c);
    int64_t GetItem(ItemID id) const;

    // Stores data as JSON text under key. Does not save.
    template <class T>
    void Set(const std::string& key, const T& data) {
        SetJson(key, nlohmann::json(data));
    }
    // def when there is no such key, else the stored value. A stored value of
    // another form (an integer member holding a fraction or a number out of
    // its range too) throws engine::Exception naming the key.
    template <class T>
    T TryGet(const std::string& key, T def) const {
        auto it = db.find(key);
        if (it == db.end()) return def;
        try {
            return savejson::Read<T>(nlohmann::json::parse(it->second), key);
        } catch (const std::exception& e) {
            throw BadSaveError("PlayerData: the saved value " + key + " cannot be read: " + e.what());
        }
    }

    int32_t GetBestMLByHero(const std::string& heroId) const;
    // Stores ml as the hero's best if it beats the stored one. Does not save.
    bool Try2SetMaxML(const std::string& heroId, int32_t ml);
    // The best of all heroes' bests, 0 when there are none.
    int64_t GetTotleBestML() const;

    static int64_t ToTicks(std::chrono::system_clock::time_point t);
    static int64_t UtcNowTicks();

private:
    void SetJson(const std::string& key, const nlohmann::json& j);
};

}  // namespace rf
