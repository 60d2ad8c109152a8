#pragma once
// The pointer-over-interface test. The UI module answers it from its hit
// test; until a UI canvas is in the scene nothing is under the pointer.
#include <functional>

namespace engine {

class PointerQuery {
public:
    static bool IsPointerOverUI() { return answer_ ? answer_() : false; }
    static void SetAnswer(std::function<bool()> fn) { answer_ = std::move(fn); }

private:
    static inline std::function<bool()> answer_;
};

}  // namespace engine
