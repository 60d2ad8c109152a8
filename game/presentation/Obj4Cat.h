#pragma once
// Marks an object that CatpByCamera photographs.
#include "engine/core/Component.h"

namespace rf {

class Obj4Cat : public engine::Component {};

}  // namespace rf
