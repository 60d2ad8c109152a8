// Web requests in the browser. A file address reads the packaged files of the
// page's file system at once (inside the asset folders only, as on the
// desktop); http and https go through the browser's fetch, which answers
// between frames and is taken up by the next pump.
#include "engine/net/WebRequest.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/net/WebRequestParts.h"

namespace engine {

using namespace webrequest;

namespace {

// Finish treats kOk and kTooLarge apart; the other codes all end as ConnectionError and differ
// only in the error text.
enum Failure : int { kOk = 0, kRefused, kCannotRead, kTooLarge, kFetchFailed, kAborted };

// Requests with a transfer under way, not owned by the list: SendWebRequest adds one, and Finish
// or the destructor takes it out.
std::vector<WebRequest*>& Open() {
    static std::vector<WebRequest*> open;
    return open;
}

bool IsHttpUrl(const std::string& url) {
    std::string l = Lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

}  // namespace

struct WebRequest::Impl {
    WebRequest* owner;
    emscripten_fetch_t* fetch = nullptr;
    bool answered = false;  // the browser has called back; the next pump finishes
    bool failed = false;
    std::vector<std::string> headerText;  // name, value, ... for the fetch's header list
    std::vector<const char*> headerPtrs;

    explicit Impl(WebRequest* o) : owner(o) {}
    ~Impl() { Close(); }

    // Clearing userData first makes OnDone return at once if closing an unfinished transfer calls
    // it back; nulling fetch makes a second Close do nothing.
    void Close() {
        if (fetch) {
            fetch->userData = nullptr;
            emscripten_fetch_close(fetch);  // cancels one still under way
            fetch = nullptr;
        }
    }

    // Serves both onsuccess and onerror and only sets flags; PollAll does the rest. A 404 arrives
    // through onerror with a nonzero status, so it counts as an answer and not as a failure.
    static void OnDone(emscripten_fetch_t* f) {
        auto* self = static_cast<Impl*>(f->userData);
        if (!self) return;
        self->answered = true;
        self->failed = f->status == 0;  // no answer at all (network, refused by the browser)
    }
};

// Here, where the transfer's parts are known.
WebRequest::WebRequest(std::string url, Kind k) : url_(std::move(url)), kind_(k) {}

// Leaving the list keeps later PollAll and AbortAll calls from reaching a destroyed request.
WebRequest::~WebRequest() {
    std::erase(Open(), this);
}

// A request is sent once; further calls return at once. File addresses and refusals finish inside
// this call, while http and https only start a transfer.
void WebRequest::SendWebRequest() {
    if (sent_) return;
    sent_ = true;
    impl_ = std::make_unique<Impl>(this);
    if (IsFileUrl(url_)) {
        std::string path;
        if (!FileUrlAllowed(url_) || !FilePath(url_, path)) {
            Finish(kRefused, "a file address outside the game's asset folders is not read");
            return;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Finish(kCannotRead, ("cannot read " + path).c_str());
            return;
        }
        in.seekg(0, std::ios::end);
        // tellg gives -1 on failure, which max turns into 0. The size is checked before the read,
        // so an oversized file is not loaded; one of exactly maxBodyBytes_ passes.
        auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
        if (size > maxBodyBytes_) {
            Finish(kTooLarge, "");
            return;
        }
        in.seekg(0);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Finish(kOk, "");
        return;
    }
    if (!IsHttpUrl(url_)) {
        Finish(kRefused, "only http, https and file addresses are fetched");
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds to milliseconds: 30 becomes 30000. Zero or less passes 0, which sets no limit.
    attr.timeoutMSecs = timeoutSeconds_ > 0 ? static_cast<unsigned long>(timeoutSeconds_) * 1000u : 0u;
    attr.onsuccess = &Impl::OnDone;
    attr.onerror = &Impl::OnDone;
    attr.userData = impl_.get();
    for (const auto& [name, value] : requestHeaders_) {
        impl_->headerText.push_back(name);
        impl_->headerText.push_back(value);
    }
    // Pointers are taken only once headerText is complete, since a growing vector moves its
    // strings and would leave them dangling. One header yields name, value, nullptr; the null ends
    // the list.
    for (const std::string& t : impl_->headerText) impl_->headerPtrs.push_back(t.c_str());
    if (!impl_->headerPtrs.empty()) {
        impl_->headerPtrs.push_back(nullptr);
        attr.requestHeaders = impl_->headerPtrs.data();
    }
    impl_->fetch = emscripten_fetch(&attr, url_.c_str());
    if (!impl_->fetch) {
        Finish(kFetchFailed, "the browser would not start the transfer");
        return;
    }
    Open().push_back(this);
}

// Polls for every open request, so asking about one also finishes others that have been answered.
bool WebRequest::isDone() {
    if (!sent_) return false;
    if (!done_) PollAll();
    return done_;
}

// The first outcome stands and later calls are ignored. It does not close the transfer, so PollAll
// and AbortAll do that first.
void WebRequest::Finish(int code, const char* error) {
    if (done_) return;
    done_ = true;
    std::erase(Open(), this);
    if (code == kTooLarge) {
        FinishCutOff();
        return;
    }
    if (code != kOk) {
        result_ = Result::ConnectionError;
        error_ = error;
        bytes_.clear();
        return;
    }
    body_.assign(bytes_.begin(), bytes_.end());
    FinishAnswer("");
}

void WebRequest::PollAll() {
    // A copy, because Finish erases from the list during the loop.
    auto open = Open();
    for (WebRequest* r : open) {
        Impl& impl = *r->impl_;
        if (!impl.answered) continue;
        emscripten_fetch_t* f = impl.fetch;
        r->responseCode_ = f->status;
        if (impl.failed) {
            // The text is copied out before Close, which frees f.
            std::string why = f->statusText[0] ? f->statusText : "no answer";
            impl.Close();
            r->Finish(kFetchFailed, why.c_str());
            continue;
        }
        if (static_cast<size_t>(f->numBytes) > r->maxBodyBytes_) {
            impl.Close();
            r->Finish(kTooLarge, "");
            continue;
        }
        r->bytes_.assign(reinterpret_cast<const uint8_t*>(f->data),
                         reinterpret_cast<const uint8_t*>(f->data) + f->numBytes);
        if (size_t n = emscripten_fetch_get_response_headers_length(f); n > 0) {
            std::string raw(n + 1, '\0');
            emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
            char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
            // Names and values alternate up to a null; a name that repeats keeps its last value.
            for (char** p = pairs; p && p[0] && p[1]; p += 2) r->headers_[Trim(p[0])] = Trim(p[1]);
            emscripten_fetch_free_unpacked_response_headers(pairs);
        }
        impl.Close();
        r->Finish(kOk, "");
    }
}

void WebRequest::AbortAll() {
    auto open = Open();
    for (WebRequest* r : open) {
        r->impl_->Close();
        r->Finish(kAborted, "the request was aborted");
    }
    Open().clear();
}

// Includes answered transfers that no poll has taken up yet; file requests never enter the list.
size_t WebRequest::openRequests() {
    return Open().size();
}

}  // namespace engine
