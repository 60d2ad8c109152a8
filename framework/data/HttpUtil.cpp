#include "framework/data/HttpUtil.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "framework/util/Utils.h"

namespace rf {

namespace {
constexpr int kTimeoutSeconds = 10;
}

HttpUtil* HttpUtil::HttpGet(engine::GameObject* target, const std::string& url, Callback onSuccess,
                            Callback onErr) {
    if (!target) {
        engine::Debug::LogWarning("HttpGet without a target object: " + url);
        return nullptr;
    }
    auto* util = target->AddComponent<HttpUtil>();
    util->HttpGet(url, std::move(onSuccess), std::move(onErr));
    if (Utils::isEditor()) engine::Debug::Log("HttpGet:" + url);
    return util;
}

void HttpUtil::HttpGet(const std::string& url, Callback onSuccessCb, Callback onErrCb) {
    onSuccess = std::move(onSuccessCb);
    onErr = std::move(onErrCb);
    auto h = StartRoutine(Get(url));
    // An inactive object runs no routines: nothing would ever finish this fetcher.
    if (!h.running() && scene()) scene()->Destroy(this);
}

engine::Routine HttpUtil::Get(std::string url) {
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(kTimeoutSeconds);
    request->SendWebRequest();
    co_await engine::NextFrame{};
    // A named awaiter: GCC 12 destroys the parts of a braced temporary inside
    // co_await twice, which frees the request under our feet.
    engine::WaitUntil untilDone{[request] { return request->isDone(); }};
    co_await untilDone;
    using R = engine::WebRequest::Result;
    bool failed = request->result() == R::ConnectionError || request->result() == R::ProtocolError;
    try {
        if (failed) {
            if (onErr) onErr(request, url);
        } else {
            if (onSuccess) onSuccess(request, url);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    co_await engine::NextFrame{};
    if (scene()) scene()->Destroy(this);
}

}  // namespace rf
