// The one-shot fetchers, run through a headless engine stepping real frames
// against a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/LoopbackServer.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "framework/data/HttpTextureUtil.h"
#include "framework/data/HttpUtil.h"

namespace {

using engine::WebRequest;
using rf::HttpTextureUtil;
using rf::HttpUtil;

// One entry for each callback that ran. The shared pointer keeps the request alive, so a test can
// still read its text, result or texture after the fetcher has been removed.
struct Call {
    std::string which;  // "ok" or "err"
    std::string url;
    std::shared_ptr<WebRequest> request;
};

// A test starts a fetch on target, and StepUntil drives engine frames until something has
// happened. The callbacks made by Record append to calls, while Count tells whether the fetcher
// component is still attached. Comparing the two shows both the outcome and the fetcher's
// lifetime.
class HttpFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.LoadScene([] { return std::make_unique<engine::Scene>("fetch"); });
        // The Ref turns false once the object is destroyed, which lets Count and the tests ask
        // about target after its removal.
        target = engine::Ref<engine::GameObject>(eng.scene()->CreateObject("Target"));
        engine::Debug::SetLogListener("io-fetch", [this](const std::string& m, const std::string&,
                                                         engine::LogType) { logs.push_back(m); });
    }
    void TearDown() override {
        engine::Debug::RemoveLogListener("io-fetch");
        // The platform is a process-wide setting that one test changes, so it is put back after
        // each test.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    HttpUtil::Callback Record(const std::string& which) {
        // which is captured by value because the callback runs frames after Record has returned.
        return [this, which](std::shared_ptr<WebRequest> r, const std::string& url) {
            calls.push_back({which, url, std::move(r)});
        };
    }
    // Frames go by (with a little real time for the server) until the condition holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is checked before each step, so no extra frame runs once it holds. Tests
        // that count frames after a callback depend on this. With 2000 frames of at least 2 ms
        // each, a condition that never holds fails after 4 seconds or more.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            eng.Step();
        }
        return done();
    }
    template <class T>
    size_t Count() const {
        return target ? target->GetComponents<T>().size() : 0;
    }

    // Members are destroyed in reverse order, so the engine goes before the server its requests
    // talk to. Keep the server declared first.
    iotest::LoopbackServer server;
    engine::Engine eng{engine::EngineOptions{.headless = true}};
    engine::Ref<engine::GameObject> target;
    std::vector<Call> calls;
    std::vector<std::string> logs;
};

TEST_F(HttpFetchTest, SuccessCallsOnlyOnSuccessThenTheFetcherGoesAFrameLater) {
    const std::string url = server.Url("/hello");
    HttpUtil* util = HttpUtil::HttpGet(target.get(), url, Record("ok"), Record("err"));
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(Count<HttpUtil>(), 1u);
    // StepUntil stops right after the frame in which the callback ran, so the single Step further
    // down is exactly the next frame.
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, "ok");
    EXPECT_EQ(calls[0].url, url);
    EXPECT_EQ(calls[0].request->text(), "hello");
    // The test sets no timeout itself; the value 10 comes from the fetcher.
    EXPECT_EQ(calls[0].request->timeout(), 10);
    // Still there at the end of the callback's frame, gone at the end of the next.
    EXPECT_EQ(Count<HttpUtil>(), 1u);
    eng.Step();
    EXPECT_EQ(Count<HttpUtil>(), 0u);
    // Only the component is removed; the object that carried it stays in the scene.
    ASSERT_TRUE(target);
    EXPECT_EQ(eng.scene()->Find("Target"), target.get());
    // Some more frames give a second callback the chance to show itself.
    for (int i = 0; i < 5; ++i) eng.Step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HttpFetchTest, FailuresCallOnlyOnErr) {
    // Two error statuses sent by the server, a port that refuses the connection, and a file that
    // cannot be read: the caller sees the same single onErr for all four.
    const std::vector<std::string> urls = {
        server.Url("/status/404"),
        server.Url("/status/500"),
        "http://127.0.0.1:" + std::to_string(iotest::RefusedPort()) + "/x",
        "file:///definitely/not/here.txt",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        calls.clear();
        HttpUtil::HttpGet(target.get(), url, Record("ok"), Record("err"));
        // Waiting for the fetcher to vanish, not for the first call, means that a second callback
        // would be counted too and that the next address starts with no fetcher left.
        ASSERT_TRUE(StepUntil([&] { return Count<HttpUtil>() == 0; }));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].which, "err");
        EXPECT_EQ(calls[0].url, url);
    }
}

TEST_F(HttpFetchTest, CallbacksNeverRunInsideTheCall) {
    // The roots are a static setting shared by all requests. The folder of the test file is
    // entered here and the list is emptied again at the end.
    engine::WebRequest::SetFileRoots({std::filesystem::temp_directory_path().string()});
    auto file = std::filesystem::temp_directory_path() / "rf-fetch-local.txt";
    std::ofstream(file) << "local";
    HttpUtil::HttpGet(target.get(), "file://" + file.string(), Record("ok"), Record("err"));
    // Even a local file, which needs no network, is reported in a later frame. Callers may
    // therefore finish their own setup after HttpGet returns.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls[0].which, "ok");
    EXPECT_EQ(calls[0].request->text(), "local");
    std::filesystem::remove(file);
    engine::WebRequest::SetFileRoots({});
}

// An answer that is too large goes to onErr, never to onSuccess.
TEST_F(HttpFetchTest, AnAnswerOverTheBodyLimitCallsOnErr) {
    engine::WebRequest::SetFileRoots({std::filesystem::temp_directory_path().string()});
    auto big = std::filesystem::temp_directory_path() / "rf-fetch-big.bin";
    {
        // The inner block closes the stream, so the whole file is on disk before the fetch begins.
        std::ofstream out(big, std::ios::binary);
        std::string block(1 << 20, 'x');
        // 17 blocks of 1,048,576 bytes make 17,825,792 bytes, a little over 17 MiB.
        for (int i = 0; i < 17; ++i) out << block;
    }
    const std::string url = "file://" + big.string();
    HttpUtil::HttpGet(target.get(), url, Record("ok"), Record("err"));
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    // The file and the roots are cleaned up before the remaining checks, because a failed ASSERT
    // leaves the test at once.
    std::filesystem::remove(big);
    engine::WebRequest::SetFileRoots({});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, "err");
    // The part that was read before the limit was hit must not be handed to the caller.
    EXPECT_TRUE(calls[0].request->text().empty());
}

TEST_F(HttpFetchTest, SeveralFetchersRunSideBySideOnOneObject) {
    HttpUtil::HttpGet(target.get(), server.Url("/hello"), Record("ok"), Record("err"));
    HttpUtil::HttpGet(target.get(), server.Url("/status/404"), Record("ok"), Record("err"));
    HttpTextureUtil::HttpGetTexture(target.get(), server.Url("/image"), Record("ok"), Record("err"));
    // Each call adds a component of its own; a second fetch neither reuses nor replaces the first.
    EXPECT_EQ(Count<HttpUtil>(), 2u);
    EXPECT_EQ(Count<HttpTextureUtil>(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Count<HttpUtil>() + Count<HttpTextureUtil>() == 0; }));
    ASSERT_EQ(calls.size(), 3u);
    int ok = 0, err = 0;
    // The answers may arrive in any order, so they are counted by kind. The conditional yields the
    // variable itself, and the increment applies to whichever was chosen.
    for (auto& c : calls) (c.which == "ok" ? ok : err)++;
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(err, 1);
}

TEST_F(HttpFetchTest, TextureFetchHandsOverTheDecodedPicture) {
    HttpTextureUtil::HttpGetTexture(target.get(), server.Url("/image"), Record("ok"), Record("err"));
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    ASSERT_EQ(calls[0].which, "ok");
    auto tex = calls[0].request->texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->pixels(), iotest::TestPicture().pixels());
    EXPECT_EQ(Count<HttpTextureUtil>(), 1u);
    eng.Step();
    EXPECT_EQ(Count<HttpTextureUtil>(), 0u);
    EXPECT_TRUE(target);
}

TEST_F(HttpFetchTest, TextureFetchErrorStatusCallsOnlyOnErr) {
    HttpTextureUtil::HttpGetTexture(target.get(), server.Url("/status/404"), Record("ok"), Record("err"));
    ASSERT_TRUE(StepUntil([&] { return Count<HttpTextureUtil>() == 0; }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, "err");
    // ProtocolError means that the server did answer, but with an error status.
    EXPECT_EQ(calls[0].request->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(calls[0].request->texture(), nullptr);
}

TEST_F(HttpFetchTest, AnAnswerThatIsNoPictureStillCountsAsDelivered) {
    HttpTextureUtil::HttpGetTexture(target.get(), server.Url("/hello"), Record("ok"), Record("err"));
    ASSERT_TRUE(StepUntil([&] { return Count<HttpTextureUtil>() == 0; }));
    ASSERT_EQ(calls.size(), 1u);
    // onSuccess reports that the answer arrived, not that it could be decoded. A caller of
    // HttpGetTexture has to check texture() for null, even in its success callback.
    EXPECT_EQ(calls[0].which, "ok");
    EXPECT_EQ(calls[0].request->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(calls[0].request->texture(), nullptr);
}

TEST_F(HttpFetchTest, DestroyingTheTargetMidFlightCallsNothing) {
    HttpUtil::HttpGet(target.get(), server.Url("/slow"), Record("ok"), Record("err"));
    // One frame gets the request under way; the check that follows makes sure there really is one
    // to abandon.
    eng.Step();
    EXPECT_EQ(WebRequest::openRequests(), 1u);
    eng.scene()->Destroy(target.get());
    // The Ref is checked after a further frame, in which the destruction has taken effect.
    eng.Step();
    EXPECT_FALSE(target);
    for (int i = 0; i < 5; ++i) eng.Step();
    EXPECT_TRUE(calls.empty());
    // Destroying the target must also close the request, or it would go on without an owner.
    EXPECT_EQ(WebRequest::openRequests(), 0u);
}

TEST_F(HttpFetchTest, ACallbackThatThrowsStillRemovesTheFetcher) {
    HttpUtil::HttpGet(
        target.get(), server.Url("/hello"),
        [](std::shared_ptr<WebRequest>, const std::string&) { throw std::runtime_error("callback broke"); },
        Record("err"));
    ASSERT_TRUE(StepUntil([&] { return Count<HttpUtil>() == 0; }, 2000));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(target);
}

TEST_F(HttpFetchTest, TheAddressIsLoggedOnlyInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        bool logged;
    };
    for (Case c :
         {Case{engine::RuntimePlatform::LinuxEditor, true}, Case{engine::RuntimePlatform::LinuxPlayer, false},
          Case{engine::RuntimePlatform::Android, false}}) {
        engine::Application::SetPlatform(c.platform);
        // Three platforms with a text and a texture fetch each start six fetchers on the same
        // object; they are only waited for after the loops.
        for (bool texture : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + (texture ? " texture" : " text"));
            logs.clear();
            const std::string url = server.Url(texture ? "/image" : "/hello");
            if (texture)
                HttpTextureUtil::HttpGetTexture(target.get(), url, nullptr, nullptr);
            else
                HttpUtil::HttpGet(target.get(), url, nullptr, nullptr);
            // No frame is stepped before this check, so the line must be written during the call
            // itself. Comparing whole messages and counting them also catches a line logged twice.
            EXPECT_EQ(std::count(logs.begin(), logs.end(), "HttpGet:" + url), c.logged ? 1 : 0);
        }
    }
    // Fetchers without callbacks finish quietly too.
    EXPECT_TRUE(StepUntil([&] { return Count<HttpUtil>() + Count<HttpTextureUtil>() == 0; }));
}

TEST_F(HttpFetchTest, NoTargetNoFetcher) {
    // A null target is answered with a null fetcher, and the request count below shows that
    // nothing was sent.
    EXPECT_EQ(HttpUtil::HttpGet(nullptr, server.Url("/hello"), Record("ok"), Record("err")), nullptr);
    EXPECT_EQ(HttpTextureUtil::HttpGetTexture(nullptr, server.Url("/image"), Record("ok"), Record("err")),
              nullptr);
    EXPECT_EQ(WebRequest::openRequests(), 0u);
}

TEST_F(HttpFetchTest, AnInactiveTargetGetsNoLingeringFetcher) {
    target->SetActive(false);
    HttpUtil::HttpGet(target.get(), server.Url("/hello"), Record("ok"), Record("err"));
    // One frame is enough for the fetcher to be gone, and no request may stay open behind it.
    eng.Step();
    EXPECT_EQ(target->GetComponents<HttpUtil>().size(), 0u);
    EXPECT_EQ(WebRequest::openRequests(), 0u);
}

}  // namespace
