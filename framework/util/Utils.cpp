#include "framework/util/Utils.h"

#include <openssl/evp.h>

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/input/PointerQuery.h"

namespace rf {

std::string Utils::ToMD5(const std::string& s) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) throw engine::Exception("MD5: no digest context");
    bool ok = EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1 && EVP_DigestUpdate(ctx, s.data(), s.size()) == 1 &&
              EVP_DigestFinal_ex(ctx, digest, &len) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) throw engine::Exception("MD5: digest failed");
    std::string out;
    out.reserve(32);
    char buf[4];
    for (unsigned int i = 0; i < len; ++i) {
        std::snprintf(buf, sizeof buf, "%x", digest[i]);
        out += buf;
    }
    return out;
}

bool Utils::isEditor() { return engine::Application::isEditor(); }
bool Utils::IsAndroidPhone() { return engine::Application::platform() == engine::RuntimePlatform::Android; }
bool Utils::IsiPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

bool Utils::TouchOnUI() { return engine::PointerQuery::IsPointerOverUI(); }

engine::GameObject* Utils::LoadResAndInstantiate(const std::string& resPath, const std::string& name,
                                                 engine::GameObject* parent) {
    engine::GameObject* go = engine::Templates::Instantiate(resPath, parent);
    if (!go) throw engine::Exception("no template at " + resPath);
    go->SetName(name);
    return go;
}

}  // namespace rf
