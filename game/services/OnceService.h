#pragma once
// Named one-shot flags: a piece of code that should run only the first few
// times over the player's whole history, counted in the save.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace rf {

class OnceService {
public:
    // The live service: the last one constructed, until it is destroyed.
    static inline OnceService* Instance = nullptr;

    OnceService();
    ~OnceService();
    OnceService(const OnceService&) = delete;
    OnceService& operator=(const OnceService&) = delete;

    // A new service kept for the rest of the program, replacing the one an
    // earlier call made; it becomes Instance.
    static OnceService& Create();

    std::map<std::string, int32_t> onceDb;  // flag -> how often it has run

    // The counts saved under "OnceService"; none saved leaves the map empty.
    void LoadData();
    // Runs act unless key has already run maxCount times, counting the run
    // first and saving after it. A flag never seen runs whatever maxCount is.
    void TryRun(const std::string& key, const std::function<void()>& act, int32_t maxCount);
    // Stores the counts under "OnceService" and saves the player record.
    void Save(const std::map<std::string, int32_t>& db);
};

}  // namespace rf
