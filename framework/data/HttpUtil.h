#pragma once
// A one-shot text fetch: attached to an object, it runs one GET across frames,
// hands the finished request to exactly one callback and then removes itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class WebRequest;
}  // namespace engine

namespace rf {

class HttpUtil : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<engine::WebRequest>, const std::string&)>;

    // Attaches a fresh fetcher to target and starts it; null when there is no target.
    static HttpUtil* HttpGet(engine::GameObject* target, const std::string& url, Callback onSuccess,
                             Callback onErr);
    // Keeps the callbacks and starts the fetch. The callbacks never run inside this call.
    void HttpGet(const std::string& url, Callback onSuccess, Callback onErr);

    Callback onErr;
    Callback onSuccess;

private:
    engine::Routine Get(std::string url);
};

}  // namespace rf
