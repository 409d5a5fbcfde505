/*
 * Checks web requests that are answered from a local streamed-assets folder. Sending a request
 * only queues it; the manager's Pump completes it and runs its handlers, so the tests drive time
 * by calling Pump themselves. Most tests go through Fetch, which asserts that order and returns
 * the finished request for checks on result, response code, error and text. The manager is reached
 * through a process-wide current pointer, which the fixture sets before each test and clears after
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first two files lie inside the folder given to the manager; secret.txt lies one
        // level above it and serves the refusal test.
        folder.Write("content/StreamingAssets/LevelShapes/1.json", R"({"dimension":[]})");
        folder.Write("content/StreamingAssets/Audio/My Song", "RIFF....");
        folder.Write("content/secret.txt", "secret");
        WebRequestManager::SetCurrent(&web);
    }
    // Cleared before the web member is destroyed, so the current pointer does not outlive it; the
    // test without a manager also relies on finding null.
    void TearDown() override { WebRequestManager::SetCurrent(nullptr); }

    std::filesystem::path Streaming() const { return folder.Path() / "content" / "StreamingAssets"; }

    // Sends, checks nothing completes inside the call, pumps once and returns the request.
    WebRequest Fetch(const std::string& url, int* calls = nullptr) {
        WebRequest request = WebRequest::Get(url);
        WebRequestOperation op = request.Send();
        // The pointer is captured by value, and the handler runs in the Pump below, while the
        // caller's counter is still alive.
        op.AddCompleted([calls](const WebRequestOperation& done) {
            EXPECT_TRUE(done.IsDone());
            if (calls) ++*calls;
        });
        // Holds for failing URLs too: even a malformed one reports its error at the pump, not
        // inside Send.
        EXPECT_FALSE(op.IsDone());
        EXPECT_EQ(request.Result(), WebRequestResult::InProgress);
        EXPECT_TRUE(request.DownloadText().empty());
        web.Pump();
        EXPECT_TRUE(op.IsDone());
        return request;
    }

    // Must be declared before web, whose initializer reads this folder's path; members are built
    // in declaration order.
    TempDir folder{"web-test"};
    WebRequestManager web{folder.Path() / "content" / "StreamingAssets"};
};

}  // namespace

// One file can be named by absolute path, by a path relative to the streamed assets, or by a file
// URL. The scheme is matched without regard to case, localhost is accepted as host, and %20 in a
// file URL is decoded to a space.
TEST_F(WebRequestTest, LocalFilesInsideTheStreamedAssetsArriveOnTheNextPump) {
    const std::string shape = (Streaming() / "LevelShapes" / "1.json").string();
    const std::string song = (Streaming() / "Audio" / "My Song").string();
    const std::pair<std::string, std::string> cases[] = {
        {shape, R"({"dimension":[]})"},
        {"LevelShapes/1.json", R"({"dimension":[]})"},
        {"file://" + shape, R"({"dimension":[]})"},
        {"FILE://localhost" + shape, R"({"dimension":[]})"},
        {"file://" + (Streaming() / "Audio" / "My%20Song").string(), "RIFF...."},
        {song, "RIFF...."},
    };
    for (const auto& [url, body] : cases) {
        SCOPED_TRACE(url);
        int calls = 0;
        WebRequest request = Fetch(url, &calls);
        // Exactly one completion per request.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request.Result(), WebRequestResult::Success);
        EXPECT_EQ(request.ResponseCode(), 200);
        EXPECT_EQ(request.Error(), "");
        EXPECT_EQ(request.DownloadText(), body);
    }
}

// The second URL names a folder that does exist: a directory is not a readable file and also gives
// 404.
TEST_F(WebRequestTest, MissingFileIsA404ProtocolError) {
    for (const std::string& url :
         {std::string("LevelShapes/99.json"), "file://" + Streaming().string() + "/LevelShapes",
          (Streaming() / "LevelShapes" / "99.json").string()}) {
        SCOPED_TRACE(url);
        WebRequest request = Fetch(url);
        EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request.ResponseCode(), 404);
        EXPECT_NE(request.Error().find("404 Not Found"), std::string::npos);
        EXPECT_EQ(request.DownloadText(), "");
    }
}

TEST_F(WebRequestTest, PathsEscapingTheStreamedAssetsAreRefused) {
    // The link itself lies inside the folder but its target does not, so the resolved path has to
    // decide.
    std::filesystem::create_symlink(folder.Path() / "content" / "secret.txt", Streaming() / "link.txt");
    const std::string secret = (folder.Path() / "content" / "secret.txt").string();
    // Parent steps count after normalizing and after decoding, since %2e%2e is "..". An absolute
    // path is accepted only if it leads into the folder.
    const std::string urls[] = {
        "../secret.txt",
        "LevelShapes/../../secret.txt",
        secret,
        "file://" + secret,
        "file://" + Streaming().string() + "/%2e%2e/secret.txt",
        (Streaming() / "link.txt").string(),
        "/etc/passwd",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        WebRequest request = Fetch(url);
        EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
        // 403 rather than 404, although secret.txt exists: the location decides, and no content is
        // handed out.
        EXPECT_EQ(request.ResponseCode(), 403);
        EXPECT_NE(request.Error().find("403 Forbidden"), std::string::npos);
        EXPECT_EQ(request.DownloadText(), "");
    }
}

TEST_F(WebRequestTest, NetworkAndUnknownUrlsAreConnectionErrors) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.com/shapes/1.json", "no network requests"},
        {"http://localhost:8080/x", "no network requests"},
        {"ftp://host/file", "Unsupported URL scheme"},
        {"file://relative/path", "Malformed URL"},
        {"file://" + Streaming().string() + "/bad%zzescape", "Malformed URL"},
        {"", "Malformed URL"},
    };
    for (const auto& [url, text] : cases) {
        SCOPED_TRACE(url);
        WebRequest request = Fetch(url);
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request.ResponseCode(), 0);
        EXPECT_NE(request.Error().find(text), std::string::npos) << request.Error();
    }
}

TEST_F(WebRequestTest, ReleaseSilencesAPendingRequestAndSendTwiceIsOneOperation) {
    int calls = 0;
    WebRequest released = WebRequest::Get("LevelShapes/1.json");
    released.Send().AddCompleted([&](const WebRequestOperation&) { ++calls; });
    // Released after Send but before the pump: the handler added above must then never run, and
    // the handle becomes invalid at once.
    released.Release();
    EXPECT_FALSE(released.IsValid());

    WebRequest twice = WebRequest::Get("LevelShapes/1.json");
    twice.Send().AddCompleted([&](const WebRequestOperation&) { ++calls; });
    // The second Send joins the request already under way, so both handlers hang on one
    // completion.
    twice.Send().AddCompleted([&](const WebRequestOperation&) { calls += 10; });
    EXPECT_EQ(web.PendingCount(), 2u);
    web.Pump();
    // 1 + 10 from the two handlers; had the released request called back as well, this would be
    // 12.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(twice.DownloadText(), R"({"dimension":[]})");

    // Done already: a late subscriber runs at once.
    twice.Send().AddCompleted([&](const WebRequestOperation& op) {
        EXPECT_EQ(op.Request().Result(), WebRequestResult::Success);
        calls += 100;
    });
    EXPECT_EQ(calls, 111);
    twice.Release();
    // Releasing a finished request drops its downloaded text, so the text has to be read or copied
    // before Release.
    EXPECT_EQ(twice.DownloadText(), "");
}

TEST_F(WebRequestTest, RequestSentFromACompletionHandlerCompletesOnTheFollowingPump) {
    // Declared outside the handler so that the request sent there can still be checked after the
    // pump.
    WebRequest second;
    WebRequest first = WebRequest::Get("LevelShapes/1.json");
    first.Send().AddCompleted([&](const WebRequestOperation&) {
        second = WebRequest::Get("LevelShapes/1.json");
        second.Send();
    });
    // A pump completes what was queued before it and leaves the new request waiting, so a handler
    // that keeps sending requests cannot keep one pump running forever.
    web.Pump();
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    web.Pump();
    EXPECT_EQ(second.Result(), WebRequestResult::Success);
}

TEST(WebRequestResultNames, ArePrintable) {
    EXPECT_STREQ(ToString(WebRequestResult::Success), "Success");
    EXPECT_STREQ(ToString(WebRequestResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(ToString(WebRequestResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(ToString(WebRequestResult::DataProcessingError), "DataProcessingError");
    EXPECT_STREQ(ToString(WebRequestResult::InProgress), "InProgress");
}

// Uses no fixture, so no manager is current. Nothing would ever pump the request, so Send itself
// must finish it with an error instead of leaving it in progress.
TEST(WebRequestWithoutManager, FailsAtOnceWithAnError) {
    ASSERT_EQ(WebRequestManager::Current(), nullptr);
    // Has to exist before Send, which logs the error during the call.
    ScopedLogCapture capture;
    WebRequest request = WebRequest::Get("LevelShapes/1.json");
    EXPECT_TRUE(request.Send().IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no web request manager"));
}
