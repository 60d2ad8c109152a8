/*
 * Starts a picture GET on a target object: the static call attaches a new fetcher, passes the
 * request on through the member overload and returns the fetcher, or null without a target.
 */
#include "framework/data/HttpTextureUtil.h"

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"

namespace rf {

HttpTextureUtil* HttpTextureUtil::HttpGetTexture(engine::GameObject* target, const std::string& url,
                                                 Callback onSuccess, Callback onErr) {
    auto* util = Attach<HttpTextureUtil>(target, url);
    if (!util) return nullptr;
    util->HttpGetTexture(url, std::move(onSuccess), std::move(onErr));
    LogInEditor(url);
    return util;
}

void HttpTextureUtil::HttpGetTexture(const std::string& url, Callback onSuccess, Callback onErr) {
    Begin(engine::WebRequest::GetTexture(url), url, std::move(onSuccess), std::move(onErr));
}

}  // namespace rf
