// Web requests against a loopback server and local files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "support/LoopbackServer.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::WebRequest;
using R = WebRequest::Result;
using iotest::PumpUntilDone;

// Sends WebRequest objects to a loopback server or a file address, pumps them until they are done
// and checks the result, status code, text and error they end with. Fetch covers the usual path;
// tests that change a limit, a timeout or a header spell the steps out, because the change goes
// between Get and SendWebRequest. The open requests and the file roots are static state of
// WebRequest, shared by the tests in one process. TearDown therefore aborts whatever is still
// open, and a test that sets file roots puts the empty list back at its end.
class WebRequestTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so open requests end while the server still
    // exists.
    void TearDown() override { WebRequest::AbortAll(); }

    // Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void.
    // After a failed pump the caller still gets the request, and its own checks run too.
    std::shared_ptr<WebRequest> Fetch(const std::string& url,
                                      WebRequest::Kind kind = WebRequest::Kind::Text) {
        auto r = kind == WebRequest::Kind::Text ? WebRequest::Get(url) : WebRequest::GetTexture(url);
        r->SendWebRequest();
        EXPECT_TRUE(PumpUntilDone(*r)) << url;
        return r;
    }

    // The framework builds a fresh fixture for each test, so the hit count and fileTarget do not
    // carry over.
    iotest::LoopbackServer server;
};

TEST_F(WebRequestTest, SuccessCarriesBodyCodeAndHeaders) {
    auto r = Fetch(server.Url("/hello"));
    EXPECT_EQ(r->result(), R::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(r->data(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_TRUE(r->error().empty());
    // Header names match whatever their case.
    EXPECT_EQ(r->GetResponseHeader("X-Greeting"), "hi there");
    EXPECT_EQ(r->GetResponseHeader("x-greeting"), "hi there");
    EXPECT_EQ(r->GetResponseHeader("X-Absent"), "");
    // A finished request no longer counts as open, although r still holds it.
    EXPECT_EQ(WebRequest::openRequests(), 0u);
}

TEST_F(WebRequestTest, StatusCodesDecideTheResult) {
    struct Case {
        int status;
        R result;
    };
    // The values 399 and 400 sit on either side of the border: below 400 is a success, from 400 on
    // a protocol error that still has its status code and body.
    for (Case c : {Case{200, R::Success}, Case{204, R::Success}, Case{399, R::Success},
                   Case{400, R::ProtocolError}, Case{404, R::ProtocolError}, Case{500, R::ProtocolError}}) {
        SCOPED_TRACE(c.status);
        auto r = Fetch(server.Url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->responseCode(), c.status);
        if (c.result == R::ProtocolError) {
            EXPECT_NE(r->error().find(std::to_string(c.status)), std::string::npos) << r->error();
            // The error page is still there to read.
            EXPECT_EQ(r->text(), "status body");
        }
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndOnlyTheLastHeadersKept) {
    auto r = Fetch(server.Url("/redirect"));
    EXPECT_EQ(r->result(), R::Success);
    // The code is that of the final answer, not of the redirect that led to it.
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello");
    EXPECT_EQ(r->GetResponseHeader("X-Hop"), "");
    EXPECT_EQ(r->GetResponseHeader("X-Greeting"), "hi there");
}

TEST_F(WebRequestTest, EndlessRedirectsStop) {
    auto r = Fetch(server.Url("/loop"));
    // Giving up on redirects is reported like a failed connection, although a server was reached.
    EXPECT_EQ(r->result(), R::ConnectionError);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, AServerCannotRedirectIntoLocalFiles) {
    auto secret = std::filesystem::temp_directory_path() / "rf-io-secret.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the request could read it.
    std::ofstream(secret) << "secret";
    server.fileTarget = secret.string();
    auto r = Fetch(server.Url("/to-file"));
    EXPECT_EQ(r->result(), R::ConnectionError);
    // The result alone would not show that the file's content was withheld, so the body is
    // searched too.
    EXPECT_EQ(r->text().find("secret"), std::string::npos);
    std::filesystem::remove(secret);
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    auto r = Fetch("http://127.0.0.1:" + std::to_string(iotest::RefusedPort()) + "/hello");
    EXPECT_EQ(r->result(), R::ConnectionError);
    // Zero means that no HTTP answer arrived at all.
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, OtherSchemesAreRefused) {
    auto r = Fetch("ftp://127.0.0.1:" + std::to_string(iotest::RefusedPort()) + "/x");
    EXPECT_EQ(r->result(), R::ConnectionError);
}

TEST_F(WebRequestTest, LocalFilesAreRead) {
    // Files are read only inside the allowed folders: here the temporary one.
    WebRequest::SetFileRoots({std::filesystem::temp_directory_path().string()});
    auto file = std::filesystem::temp_directory_path() / "rf-io-local.txt";
    std::ofstream(file) << "line one\nline two";
    auto r = Fetch("file://" + file.string());
    EXPECT_EQ(r->result(), R::Success);
    EXPECT_EQ(r->text(), "line one\nline two");
    std::filesystem::remove(file);

    // The same address as before, still inside the allowed folder, so only the missing file can
    // cause this error.
    auto missing = Fetch("file://" + file.string());
    EXPECT_EQ(missing->result(), R::ConnectionError);
    EXPECT_FALSE(missing->error().empty());
    // The roots are static and would otherwise still apply to tests that run later in this
    // process.
    WebRequest::SetFileRoots({});
}

// By default a file address reads only inside the game's asset folder,
// however the address is written.
TEST_F(WebRequestTest, FileAddressesOutsideTheAssetFoldersAreRefused) {
    const std::string assets = engine::Application::dataPath();
    const std::string inside = "file://" + assets + "/StreamingAssets/Language/CsvPaths.txt";
    auto ok = Fetch(inside);
    EXPECT_EQ(ok->result(), R::Success) << ok->error();
    EXPECT_FALSE(ok->text().empty());
    // Different ways out of the asset folder: absolute paths, dot segments, %2e for an encoded
    // dot, an upper-case scheme, a single slash and %00 for a zero byte. The otherhost entry names
    // the very file that was just read, so only its host can be the reason for the refusal.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "file:///dev/zero",
        "file://" + assets + "/../../../../etc/passwd",
        "file://" + assets + "/StreamingAssets/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
        "file://otherhost" + assets + "/StreamingAssets/Language/CsvPaths.txt",
        "FILE:///etc/passwd",
        "file:/etc/passwd",
        "file://" + assets + "%00/x",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // The check and the real fetch are tested side by side, so that the two cannot disagree
        // unnoticed.
        EXPECT_FALSE(WebRequest::FileUrlAllowed(url));
        auto r = Fetch(url);
        EXPECT_EQ(r->result(), R::ConnectionError);
        EXPECT_TRUE(r->text().empty());
    }
    // A link inside an allowed folder that points out of it is outside too.
    auto root = std::filesystem::temp_directory_path() / "rf-io-roots";
    std::filesystem::create_directories(root);
    WebRequest::SetFileRoots({root.string()});
    std::ofstream(root / "in.txt") << "in";
    std::error_code ec;
    std::filesystem::create_symlink("/etc/passwd", root / "out", ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(WebRequest::FileUrlAllowed("file://" + (root / "in.txt").string()));
    // The path as written lies under root; only resolving the link shows that it leads out.
    EXPECT_FALSE(WebRequest::FileUrlAllowed("file://" + (root / "out").string()));
    EXPECT_FALSE(WebRequest::FileUrlAllowed(inside)) << "only the folders given";
    WebRequest::SetFileRoots({});
    std::filesystem::remove_all(root);
}

// An answer over the limit is cut off and kept from the caller, whether its
// size is announced or only shows as it arrives.
TEST_F(WebRequestTest, AnAnswerOverTheBodyLimitIsAnError) {
    EXPECT_EQ(WebRequest::kMaxBodyBytes, size_t{16} * 1024 * 1024);
    // With a limit of 1000, a body of exactly 1000 bytes fits and 1001 does not, both with the
    // size announced and in chunks.
    struct Case {
        const char* path;
        bool fits;
    } cases[] = {{"/bytes/1000/sized", true},
                 {"/bytes/1000/chunked", true},
                 {"/bytes/1001/sized", false},
                 {"/bytes/9000/chunked", false},
                 {"/bytes/1001/chunked", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = WebRequest::Get(server.Url(c.path));
        r->SetMaxBodyBytes(1000);
        r->SendWebRequest();
        ASSERT_TRUE(PumpUntilDone(*r));
        if (c.fits) {
            EXPECT_EQ(r->result(), R::Success) << r->error();
            EXPECT_EQ(r->text().size(), 1000u);
        } else {
            EXPECT_EQ(r->result(), R::ConnectionError);
            EXPECT_NE(r->error().find("larger than"), std::string::npos) << r->error();
            EXPECT_TRUE(r->text().empty());
        }
    }
}

TEST_F(WebRequestTest, ASlowAnswerRunsIntoTheTimeOut) {
    auto r = WebRequest::Get(server.Url("/slow"));
    EXPECT_EQ(r->timeout(), 10);
    r->SetTimeout(1);
    r->SendWebRequest();
    // Running out of time must itself finish the request, or the pump would give up and return
    // false.
    ASSERT_TRUE(PumpUntilDone(*r));
    EXPECT_EQ(r->result(), R::ConnectionError);
    EXPECT_NE(r->text(), "late");
}

TEST_F(WebRequestTest, RequestHeadersAreSent) {
    auto r = WebRequest::Get(server.Url("/echo-token"));
    r->SetRequestHeader("X-Token", "abc123");
    r->SendWebRequest();
    ASSERT_TRUE(PumpUntilDone(*r));
    EXPECT_EQ(r->text(), "abc123");
}

TEST_F(WebRequestTest, TextureRequestsDecodeTheBody) {
    auto r = Fetch(server.Url("/image"), WebRequest::Kind::Texture);
    EXPECT_EQ(r->result(), R::Success);
    ASSERT_NE(r->texture(), nullptr);
    EXPECT_EQ(r->texture()->width(), 2);
    EXPECT_EQ(r->texture()->height(), 3);
    // The picture is 2 by 3, so swapped sides would show, and comparing the pixels also catches a
    // wrong row or channel order.
    EXPECT_EQ(r->texture()->pixels(), iotest::TestPicture().pixels());

    auto notImage = Fetch(server.Url("/hello"), WebRequest::Kind::Texture);
    // The download itself worked and only the decoding failed, so the raw body stays readable.
    EXPECT_EQ(notImage->result(), R::DataProcessingError);
    EXPECT_EQ(notImage->texture(), nullptr);
    EXPECT_EQ(notImage->text(), "hello");

    auto missing = Fetch(server.Url("/status/404"), WebRequest::Kind::Texture);
    // The 404 body is no image either, yet the status decides: a protocol error goes before a
    // decoding error.
    EXPECT_EQ(missing->result(), R::ProtocolError);
    EXPECT_EQ(missing->texture(), nullptr);
}

TEST_F(WebRequestTest, NothingHappensBeforeSendAndASecondSendIsIgnored) {
    auto r = WebRequest::Get(server.Url("/hello"));
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->result(), R::InProgress);
    EXPECT_EQ(WebRequest::openRequests(), 0u);
    r->SendWebRequest();
    r->SendWebRequest();
    EXPECT_EQ(WebRequest::openRequests(), 1u);
    ASSERT_TRUE(PumpUntilDone(*r));
    r->SendWebRequest();
    // Ten more polls give a wrongly restarted request the chance to reach the server before the
    // hits are counted.
    for (int i = 0; i < 10; ++i) WebRequest::PollAll();
    EXPECT_EQ(server.hits.load(), 1);
    EXPECT_TRUE(r->isDone());
}

TEST_F(WebRequestTest, SeveralRequestsRunSideBySideOnTheFramePump) {
    std::vector<std::shared_ptr<WebRequest>> rs;
    for (int i = 0; i < 4; ++i) {
        rs.push_back(WebRequest::Get(server.Url("/hello")));
        rs.back()->SendWebRequest();
    }
    // Bounded to 2000 rounds of 5 ms, about 10 seconds, so a stuck request fails the checks below
    // instead of hanging the run.
    for (int i = 0; i < 2000 && WebRequest::openRequests() > 0; ++i) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (auto& r : rs) {
        EXPECT_EQ(r->result(), R::Success);
        EXPECT_EQ(r->text(), "hello");
    }
}

TEST_F(WebRequestTest, DroppingARequestMidFlightCancelsIt) {
    auto r = WebRequest::Get(server.Url("/slow"));
    r->SendWebRequest();
    auto other = WebRequest::Get(server.Url("/hello"));
    other->SendWebRequest();
    EXPECT_EQ(WebRequest::openRequests(), 2u);
    // This is the test's only reference, so the request has to be destroyed here. The count drops
    // without a poll, which means the list of open requests must not keep its entries alive.
    r.reset();
    EXPECT_EQ(WebRequest::openRequests(), 1u);
    // The remaining one still completes.
    ASSERT_TRUE(PumpUntilDone(*other));
    EXPECT_EQ(other->result(), R::Success);
    EXPECT_EQ(WebRequest::openRequests(), 0u);
}

TEST_F(WebRequestTest, AbortAllEndsEveryOpenRequest) {
    auto r = WebRequest::Get(server.Url("/slow"));
    r->SendWebRequest();
    WebRequest::AbortAll();
    // No poll comes between the abort and this check: AbortAll itself has to finish the request.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), R::ConnectionError);
    EXPECT_EQ(WebRequest::openRequests(), 0u);
    // The pump comes back for the next request.
    auto next = Fetch(server.Url("/hello"));
    EXPECT_EQ(next->result(), R::Success);
}

}  // namespace
