#pragma once
#include <string>

namespace rf {

// Identifiers of requests to the host (a login, an advert): 128 random bits
// in the 8-4-4-4-12 lower-case hexadecimal form. They come from the system's
// secure source, never from the game's seeded one, so that a reward cannot be
// claimed by guessing and the game's random sequence stays untouched.
class RequestId {
public:
    static std::string New();
};

}  // namespace rf
