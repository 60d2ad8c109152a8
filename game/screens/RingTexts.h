#pragma once
// A ring's name and description as the screens show them: in the current
// language, whatever language the ring was made in. Both are made again from
// what the save keeps (the level, the look, and the description written when
// the ring was made, whose attribute points and abilities are read back), so
// rings of earlier builds show the same way.
#include <string>

#include "game/services/RingDataDBVo.h"

namespace rf::RingTexts {

// "<level name><look name>" in Chinese, "<level name> <look name>" in English;
// the saved name when the level or the look is no longer in the tables.
std::string Name(const RingDataDBVo& ring);
// The description in the current language; a description that does not read
// as one the game writes is shown as saved.
std::string Desc(const std::string& savedDesc);
inline std::string Desc(const RingDataDBVo& ring) {
    return Desc(ring.ringDesc);
}

}  // namespace rf::RingTexts
