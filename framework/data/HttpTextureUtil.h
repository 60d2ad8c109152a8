#pragma once
// A one-shot picture fetch (see HttpFetcher): the request's texture() holds the
// decoded picture. Network failures, time-outs and HTTP error statuses go to
// onErr; an answer that is no picture still counts as delivered (onSuccess,
// with a null texture and DataProcessingError).
#include "framework/data/HttpFetcher.h"

namespace rf {

class HttpTextureUtil : public HttpFetcher {
public:
    static HttpTextureUtil* HttpGetTexture(engine::GameObject* target, const std::string& url,
                                           Callback onSuccess, Callback onErr);
    void HttpGetTexture(const std::string& url, Callback onSuccess, Callback onErr);
};

}  // namespace rf
