#pragma once
// Web requests (http, https and file addresses; libcurl on the desktop, the
// browser's fetch in the browser), run without blocking the frame: the main
// loop pumps every open request once per frame, and routines poll isDone(). A file address reads only inside the game's
// asset folders, and an answer larger than the body limit (16 MB) is cut off
// as a ConnectionError with nothing of it kept.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    enum class Kind { Text, Texture };

    static constexpr size_t kMaxBodyBytes = size_t{16} << 20;

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // The body is decoded as an image when the request finishes.
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // The whole transfer's limit, set before sending; 0 or less means none.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }
    // The largest answer taken, set before sending (kMaxBodyBytes unless changed).
    void SetMaxBodyBytes(size_t n) { maxBodyBytes_ = n; }
    // The folders file addresses may read from (and below); empty, the
    // default, means the game's asset folder (Application::dataPath()).
    static void SetFileRoots(std::vector<std::string> roots);
    // Whether a file address names a file inside those folders (after "."
    // and "..", escapes and links are resolved).
    static bool FileUrlAllowed(const std::string& url);
    int timeout() const { return timeoutSeconds_; }
    void SetRequestHeader(const std::string& name, const std::string& value) { requestHeaders_[name] = value; }
    // Starts the transfer; a second call does nothing.
    void SendWebRequest();
    // Pumps the transfers once (also done by the main loop every frame).
    bool isDone();

    const std::string& url() const { return url_; }
    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    const std::vector<uint8_t>& data() const { return bytes_; }
    const std::map<std::string, std::string>& responseHeaders() const { return headers_; }
    std::string GetResponseHeader(const std::string& name) const;
    // For texture requests: the decoded image (null if decoding failed).
    std::shared_ptr<Texture2D> texture() const { return texture_; }
    Kind kind() const { return kind_; }

    static void PollAll();
    // Ends every open transfer as a ConnectionError (at shutdown).
    static void AbortAll();
    static size_t openRequests();

    struct Impl;

private:
    WebRequest(std::string url, Kind k);
    // The backend's end of a transfer (its own codes and error text).
    void Finish(int code, const char* error);
    // What every backend does at the end: an answer cut off at the body limit
    // keeps nothing; a whole one is a protocol error from 400 up (the status
    // line when there is one), else decoded when a picture was asked for.
    void FinishCutOff();
    void FinishAnswer(const std::string& statusLine);

    std::string url_;
    Kind kind_;
    int timeoutSeconds_ = 10;
    size_t maxBodyBytes_ = kMaxBodyBytes;
    bool sent_ = false;
    bool done_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::vector<uint8_t> bytes_;
    std::map<std::string, std::string> headers_;
    std::map<std::string, std::string> requestHeaders_;
    std::shared_ptr<Texture2D> texture_;
    std::unique_ptr<Impl> impl_;
    friend struct Impl;
};

}  // namespace engine
