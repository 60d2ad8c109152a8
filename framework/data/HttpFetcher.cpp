/*
 * Runs one web request as a coroutine on a component: Begin stores the callbacks and starts Fetch,
 * which sends, waits for the end, calls one callback and destroys the component.
 */
#include "framework/data/HttpFetcher.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "framework/util/Utils.h"

namespace rf {

namespace {
constexpr int kTimeoutSeconds = 10;
}

void WarnNoTarget(const std::string& url) { engine::Debug::LogWarning("HttpGet without a target object: " + url); }

void HttpFetcher::LogInEditor(const std::string& url) {
    if (Utils::isEditor()) engine::Debug::Log("HttpGet:" + url);
}

void HttpFetcher::Begin(std::shared_ptr<engine::WebRequest> request, const std::string& url, Callback onSuccessCb,
                        Callback onErrCb) {
    // Fetch reads the callbacks from the members, so they are set before it starts.
    onSuccess = std::move(onSuccessCb);
    onErr = std::move(onErrCb);
    auto h = StartRoutine(Fetch(std::move(request), url));
    // An inactive object runs no routines: nothing would ever finish this fetcher.
    if (!h.running() && scene()) scene()->Destroy(this);
}

// Both parameters are taken by value: they live in the coroutine's frame, while a reference could
// dangle after the first suspension.
engine::Routine HttpFetcher::Fetch(std::shared_ptr<engine::WebRequest> request, std::string url) {
    request->SetTimeout(kTimeoutSeconds);
    request->SendWebRequest();
    co_await engine::NextFrame{};
    engine::WaitUntil done{[request] { return request->isDone(); }};
    co_await done;
    using R = engine::WebRequest::Result;
    bool failed = request->result() == R::ConnectionError || request->result() == R::ProtocolError;
    // A throwing callback is logged here, so the routine still reaches the removal below.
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
