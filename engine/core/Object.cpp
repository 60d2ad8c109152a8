/*
 * Numbers objects as they are constructed, counting up from 1.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++) {}

}  // namespace engine
