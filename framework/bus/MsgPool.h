#pragma once
#include <memory>
#include <vector>

#include "framework/bus/Evts.h"

namespace rf {

class GameMsg;

// A stock of blank messages, so the first messages of a run cost no allocation.
class MsgPool {
public:
    explicit MsgPool(int size);
    ~MsgPool();
    // The top blank message with its code set; a new one when the stock is empty.
    GameMsg* GetMsg(Evts code);
    // Takes a record back (cleared) once nothing holds it.
    void Return(GameMsg* m);
    size_t available() const { return pool.size(); }
    size_t created() const { return owned_.size(); }

    std::vector<GameMsg*> pool;

private:
    std::vector<std::unique_ptr<GameMsg>> owned_;
};

}  // namespace rf
