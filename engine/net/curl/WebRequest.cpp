/*
 * Runs web requests through one shared curl multi handle, without threads of its own.
 * SendWebRequest sets up an easy handle, adds it to the multi handle and lists the request as
 * open. PollAll moves the open transfers along; meanwhile the callbacks in Impl gather headers and
 * body straight into the owning request. A finished transfer is first detached and then handed to
 * Finish, which settles the result once.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequestParts.h"

namespace engine {

using namespace webrequest;

namespace {

constexpr long kMaxRedirects = 5;

// One multi handle for the whole program; transfers move only when it is pumped.
struct Transfers {
    // Null until the first transfer and again after AbortAll; Multi() creates it when needed.
    CURLM* multi = nullptr;
    // Plain pointers that own nothing: a request has to leave the list before it is destroyed,
    // which its destructor sees to through Detach.
    std::vector<WebRequest*> open;
};

Transfers& TheTransfers() {
    static Transfers t;
    return t;
}

CURLM* Multi() {
    Transfers& t = TheTransfers();
    if (!t.multi) {
        // Kept apart from the multi handle, so a new handle after AbortAll does not repeat curl's
        // global setup.
        static bool globalDone = false;
        if (!globalDone) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            globalDone = true;
        }
        t.multi = curl_multi_init();
    }
    return t.multi;
}

}  // namespace

// The curl side of one request. Curl holds this object's address as callback data, so it must stay
// in place while the transfer runs.
struct WebRequest::Impl {
    WebRequest* owner;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    bool inMulti = false;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    explicit Impl(WebRequest* o) : owner(o) {}
    ~Impl() {
        // The easy handle goes before the header list, because it refers to the list without
        // owning it.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Set by OnBody so that Finish can tell a cut at the limit from other write errors.
    bool tooLarge = false;

    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto* self = static_cast<Impl*>(user);
        size_t len = size * n;
        auto& bytes = self->owner->bytes_;
        // Compares with the room left rather than adding sizes, which could overflow. With a limit
        // of 100 and 90 bytes held, a chunk of 10 is taken and one of 11 refused; std::min keeps
        // the subtraction from wrapping below zero.
        if (len > self->owner->maxBodyBytes_ - std::min(bytes.size(), self->owner->maxBodyBytes_)) {
            self->tooLarge = true;
            return 0;  // ends the transfer
        }
        bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + len);
        return len;
    }

    static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
        auto* self = static_cast<Impl*>(user);
        size_t len = size * n;
        std::string line(data, len);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response begins (after a redirect): only the last one's headers count.
            self->owner->headers_.clear();
            self->statusLine = Trim(line);
            return len;
        }
        // Splits at the first colon only, so "Host: a:80" keeps "a:80" as its value. Lines without
        // a name, like the blank one at the end, are skipped, and a repeated name keeps its last
        // value.
        auto colon = line.find(':');
        if (colon != std::string::npos && colon > 0)
            self->owner->headers_[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        return len;
    }

    // Detaches the transfer from the multi handle and the list of open requests.
    void Detach() {
        Transfers& t = TheTransfers();
        // Guarded by inMulti, so calling Detach again, as the destructor does after a finished
        // transfer, does no harm.
        if (inMulti && t.multi) curl_multi_remove_handle(t.multi, easy);
        inMulti = false;
        std::erase(t.open, owner);
    }
};

// Here, where the transfer's parts are known.
WebRequest::WebRequest(std::string url, Kind k) : url_(std::move(url)), kind_(k) {}

WebRequest::~WebRequest() {
    // Has to happen before impl_ is destroyed: curl wants an easy handle out of the multi handle
    // before it is cleaned up.
    if (impl_) impl_->Detach();
}

void WebRequest::SendWebRequest() {
    if (sent_) return;
    sent_ = true;
    impl_ = std::make_unique<Impl>(this);
    // A refused address finishes at once as a ConnectionError and is never listed as open.
    if (IsFileUrl(url_) && !FileUrlAllowed(url_)) {
        Finish(CURLE_REMOTE_ACCESS_DENIED, "a file address outside the game's asset folders is not read");
        return;
    }
    CURLM* multi = Multi();
    CURL* e = curl_easy_init();
    if (!multi || !e) {
        // impl_ does not own the handle yet, so it is freed here.
        if (e) curl_easy_cleanup(e);
        Finish(CURLE_FAILED_INIT, "cannot start a transfer");
        return;
    }
    impl_->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // Leads PollAll from a finished easy handle back to its Impl.
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(impl_.get()));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl_->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(impl_.get()));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, static_cast<void*>(impl_.get()));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Curl reads 0 as no limit, so negative values are mapped to it.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_ > 0 ? timeoutSeconds_ : 0));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Ringforge");
    // An answer that says it is too large stops before its body.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    // Local files only when asked for directly: a web server cannot redirect into them.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    // Curl copies each string but not the list itself, so the list lives in impl_ until the
    // transfer is over.
    for (const auto& [name, value] : requestHeaders_)
        impl_->headerList = curl_slist_append(impl_->headerList, (name + ": " + value).c_str());
    if (impl_->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl_->headerList);

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT, "cannot queue the transfer");
        return;
    }
    impl_->inMulti = true;
    // Must come before the pump, since PollAll returns early when no request is listed.
    TheTransfers().open.push_back(this);
    // The first pump starts connecting, so short transfers are done a frame sooner.
    PollAll();
}

bool WebRequest::isDone() {
    if (!sent_) return false;
    // Pumps all open transfers, so asking one request may finish others as well.
    if (!done_) PollAll();
    return done_;
}

void WebRequest::Finish(int curlCode, const char* curlError) {
    // The first ending stands; a later call changes nothing.
    if (done_) return;
    done_ = true;
    body_.assign(bytes_.begin(), bytes_.end());
    if (impl_ && impl_->easy) curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    // There are two ways over the limit: OnBody counted too many bytes, or curl stopped because of
    // the announced size.
    if ((impl_ && impl_->tooLarge) || curlCode == CURLE_FILESIZE_EXCEEDED) {
        FinishCutOff();  // the transfer was cut off
        return;
    }
    if (curlCode != CURLE_OK) {
        result_ = Result::ConnectionError;
        // Curl may leave the error buffer empty; its general text for the code is used then.
        error_ = (curlError && *curlError) ? curlError : curl_easy_strerror(static_cast<CURLcode>(curlCode));
        return;
    }
    FinishAnswer(impl_ ? impl_->statusLine : std::string());
}

void WebRequest::PollAll() {
    Transfers& t = TheTransfers();
    if (!t.multi || t.open.empty()) return;
    int running = 0;
    curl_multi_perform(t.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(t.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;  // read before the handle goes
        char* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* impl = reinterpret_cast<Impl*>(priv);
        if (!impl) {
            curl_multi_remove_handle(t.multi, easy);
            continue;
        }
        // Removing the handle invalidates msg, which is why the code was copied out. The error
        // buffer belongs to impl and is still there for Finish.
        impl->Detach();
        impl->owner->Finish(code, impl->errorBuffer);
    }
}

void WebRequest::AbortAll() {
    Transfers& t = TheTransfers();
    // Works on a copy because Detach erases from t.open during the loop.
    auto open = t.open;
    for (WebRequest* r : open) {
        r->impl_->Detach();
        r->Finish(CURLE_ABORTED_BY_CALLBACK, "the request was aborted");
    }
    t.open.clear();
    // Cleaned up only after the loop has taken the transfers out of it; a later request gets a new
    // handle from Multi().
    if (t.multi) {
        curl_multi_cleanup(t.multi);
        t.multi = nullptr;
    }
}

size_t WebRequest::openRequests() {
    return TheTransfers().open.size();
}

}  // namespace engine
