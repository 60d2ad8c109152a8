// The framework sees its own headers and the engine's.
#include "engine/core/Time.h"
#include "framework/util/Utils.h"

std::string ProbeFramework() {
    return rf::Utils::ToMD5("probe");
}
