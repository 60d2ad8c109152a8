#pragma once
// What the two one-shot fetchers share: attached to an object, a fetcher runs
// one GET across frames, hands the finished request to exactly one callback
// and then removes itself one frame later.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}  // namespace engine

namespace rf {

class HttpFetcher : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<engine::WebRequest>, const std::string&)>;

    Callback onErr;
    Callback onSuccess;

protected:
    // Keeps the callbacks and starts the fetch of the request; the callbacks
    // never run inside this call.
    void Begin(std::shared_ptr<engine::WebRequest> request, const std::string& url, Callback onSuccessCb,
               Callback onErrCb);
    // Attaches a fresh T to target; null (with a warning) when there is no target.
    template <class T>
    static T* Attach(engine::GameObject* target, const std::string& url);
    static void LogInEditor(const std::string& url);

private:
    engine::Routine Fetch(std::shared_ptr<engine::WebRequest> request, std::string url);
};

void WarnNoTarget(const std::string& url);

template <class T>
T* HttpFetcher::Attach(engine::GameObject* target, const std::string& url) {
    if (!target) {
        WarnNoTarget(url);
        return nullptr;
    }
    return target->AddComponent<T>();
}

}  // namespace rf
