#pragma once
// Marks an object that exists only to help while developing.
#include "engine/core/Component.h"

namespace rf {

class DebugObj : public engine::Component {};

}  // namespace rf
