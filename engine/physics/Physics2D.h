#pragma once
// Settings of the 2D physics queries.
namespace engine {

class Physics2D {
public:
    // Whether ray casts and point queries that start inside a collider report it.
    static bool queriesStartInColliders() { return queriesStartInColliders_; }
    static void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

private:
    static inline bool queriesStartInColliders_ = true;
};

}  // namespace engine
