// The engine's own headers compile with the engine's flags.
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer2D.h"

int ProbeEngine() {
    return static_cast<int>(engine::crypto::Hex(std::array<uint8_t, 1>{0x0a}).size());
}
