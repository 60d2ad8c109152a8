#pragma once
// Development aids that only the editor build shows.
#include "engine/core/Component.h"

namespace rf {

class ShowInDebug : public engine::Component {
public:
    void Start() override;
};

}  // namespace rf
