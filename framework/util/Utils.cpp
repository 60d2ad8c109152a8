/*
 * Forwards digest, platform, pointer and template calls to the engine, keeping no state.
 */
#include "framework/util/Utils.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/crypto/Digest.h"
#include "engine/input/PointerQuery.h"

namespace rf {

// Dropping leading zeros makes the text ambiguous: bytes 0x01 0x23 and 0x12 0x03 both give "123",
// so it cannot be turned back into bytes.
std::string Utils::ToMD5(const std::string& s) {
    return engine::crypto::HexUnpadded(engine::crypto::Md5(s));
}

bool Utils::isEditor() { return engine::Application::isEditor(); }
bool Utils::IsAndroidPhone() { return engine::Application::platform() == engine::RuntimePlatform::Android; }
bool Utils::IsiPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

bool Utils::TouchOnUI() { return engine::PointerQuery::IsPointerOverUI(); }

engine::GameObject* Utils::LoadResAndInstantiate(const std::string& resPath, const std::string& name,
                                                 engine::GameObject* parent) {
    engine::GameObject* go = engine::Templates::Instantiate(resPath, parent);
    // A missing template throws with its path, so callers need no null check.
    if (!go) throw engine::Exception("no template at " + resPath);
    go->SetName(name);
    return go;
}

}  // namespace rf
