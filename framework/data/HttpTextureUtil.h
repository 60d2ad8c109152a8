#pragma once
// A one-shot picture fetch: attached to an object, it runs one GET across frames,
// hands the finished request (its texture() holds the decoded picture) to
// exactly one callback and then removes itself. Network failures, time-outs
// and HTTP error statuses go to onErr; an answer that is no picture still
// counts as delivered (onSuccess, with a null texture and DataProcessingError).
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

class HttpTextureUtil : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<engine::WebRequest>, const std::string&)>;

    // Attaches a fresh fetcher to target and starts it; null when there is no target.
    static HttpTextureUtil* HttpGetTexture(engine::GameObject* target, const std::string& url,
                                           Callback onSuccess, Callback onErr);
    // Keeps the callbacks and starts the fetch. The callbacks never run inside this call.
    void HttpGetTexture(const std::string& url, Callback onSuccess, Callback onErr);

    Callback onErr;
    Callback onSuccess;

private:
    engine::Routine GetTexture(std::string url);
};

}  // namespace rf
