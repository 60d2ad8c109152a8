#pragma once
// A one-shot text fetch (see HttpFetcher).
#include "framework/data/HttpFetcher.h"

namespace rf {

class HttpUtil : public HttpFetcher {
public:
    // Attaches a fresh fetcher to target and starts it; null when there is no target.
    static HttpUtil* HttpGet(engine::GameObject* target, const std::string& url, Callback onSuccess,
                             Callback onErr);
    void HttpGet(const std::string& url, Callback onSuccess, Callback onErr);
};

}  // namespace rf
