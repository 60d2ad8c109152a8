#pragma once
// A small HTTP server on 127.0.0.1 for the web-request tests, on a port the
// system picks. Its routes cover the answers the tests need; /slow holds its
// answer until the server goes away (or ten seconds pass).
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"

namespace iotest {

// The picture /image serves: 2 x 3 pixels, pixel (x, y) = (10x, 20y, 7, 255 - x).
inline engine::Texture2D TestPicture() {
    engine::Texture2D t(2, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = &t.pixels()[static_cast<size_t>((y * 2 + x) * 4)];
            p[0] = static_cast<uint8_t>(10 * x);
            p[1] = static_cast<uint8_t>(20 * y);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return t;
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string TestPng() {
    auto file = std::filesystem::temp_directory_path() /
                ("rf-io-picture-" + std::to_string(static_cast<long>(::getpid())) + ".png");
    TestPicture().SavePng(file.string());
    std::string bytes = ReadAll(file);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return bytes;
}

// A loopback port nobody listens on: bound once, then released.
inline int RefusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Pumps the request as the main loop would, a bounded number of times.
inline bool PumpUntilDone(engine::WebRequest& r, int maxRounds = 2000) {
    for (int i = 0; i < maxRounds; ++i) {
        if (r.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return r.isDone();
}

class LoopbackServer {
public:
    LoopbackServer() : png_(TestPng()) {
        // Loopback requests must never wander off to a proxy from the environment.
        ::setenv("no_proxy", "*", 1);
        ::setenv("NO_PROXY", "*", 1);
        svr_.set_keep_alive_max_count(1);
        svr_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("X-Greeting", "hi there");
            res.set_content("hello", "text/plain");
        });
        svr_.Get("/echo-token", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token"), "text/plain");
        });
        svr_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status body", "text/plain");
        });
        svr_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Hop", "first");
            res.set_redirect("/hello");
        });
        svr_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        svr_.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + fileTarget);
        });
        // n bytes, with or without a length in front (a chunked answer only shows its size as it comes).
        svr_.Get(R"(/bytes/(\d+)/(sized|chunked))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t n = std::stoul(req.matches[1]);
            if (req.matches[2] == "sized") {
                res.set_content(std::string(n, 'b'), "application/octet-stream");
                return;
            }
            auto sent = std::make_shared<size_t>(0);
            res.set_chunked_content_provider("application/octet-stream",
                                             [n, sent](size_t, httplib::DataSink& sink) {
                                                 if (*sent >= n) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 size_t k = std::min<size_t>(4096, n - *sent);
                                                 std::string chunk(k, 'c');
                                                 *sent += k;
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        svr_.Get("/image", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "image/png");
        });
        svr_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 1000 && !release_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        port_ = svr_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        release_ = true;
        // Drop the engine's open transfers and cached connections first.
        engine::WebRequest::AbortAll();
        for (int i = 0; i < 500 && !svr_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        svr_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::atomic<int> hits{0};      // answers given by /hello
    std::string fileTarget = "/";  // where /to-file points (set before asking)

private:
    httplib::Server svr_;
    std::string png_;
    std::atomic<bool> release_{false};
    int port_ = -1;
    std::thread thread_;
};

}  // namespace iotest
