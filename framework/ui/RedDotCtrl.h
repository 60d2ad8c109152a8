#pragma once
// A red marker whose visibility is asked from a callback.
#include <functional>

#include "engine/core/Component.h"

namespace rf {

class RedDotCtrl : public engine::Component {
public:
    std::function<bool()> isShowEvt;

    // Shows the marker exactly when the callback answers true; without a callback nothing changes.
    void Try2Show();
};

}  // namespace rf
