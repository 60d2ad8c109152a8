/*
 * Starts a text GET on a target object, attaching a new fetcher per call.
 */
#include "framework/data/HttpUtil.h"

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"

namespace rf {

HttpUtil* HttpUtil::HttpGet(engine::GameObject* target, const std::string& url, Callback onSuccess,
                            Callback onErr) {
    auto* util = Attach<HttpUtil>(target, url);
    if (!util) return nullptr;
    util->HttpGet(url, std::move(onSuccess), std::move(onErr));
    LogInEditor(url);
    // The fetcher destroys itself after its callback, so the caller must not keep this pointer
    // beyond that.
    return util;
}

void HttpUtil::HttpGet(const std::string& url, Callback onSuccess, Callback onErr) {
    Begin(engine::WebRequest::Get(url), url, std::move(onSuccess), std::move(onErr));
}

}  // namespace rf
