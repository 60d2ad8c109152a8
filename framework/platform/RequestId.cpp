/*
 * Hands out request ids by calling the engine's UUID generator, keeping no state.
 */
#include "framework/platform/RequestId.h"

#include "engine/crypto/Uuid.h"

namespace rf {

std::string RequestId::New() {
    return engine::crypto::NewUuid();
}

}  // namespace rf
