// The libcurl client against servers the test starts on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/curl_http.h"
#include "support/loopback_server.h"
#include "support/tls_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls as the frame loop does, a millisecond apart, until the request ends.
bool Finish(platform::HttpRequest& request, double seconds = 5) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    // The deadline is tested before each poll, so a request that never ends makes this return
    // false after `seconds` instead of hanging the run.
    while (Clock::now() < until) {
        if (request.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(CurlHttp, AGoodAnswerIsTheBodyAndAsksThePathGiven) {
    LoopbackServer server(LoopbackServer::Answer("datetime: now\n"));
    platform::CurlHttpClient client;
    auto request = client.Get(server.url() + "/api/timezone/Europe/Bucharest.txt");
    EXPECT_FALSE(request->isDone()) << "the first poll does not wait for the answer";
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "datetime: now\n");
    // A search limited to position 0 can match only at the very start, so this demands that the
    // request line opens the request with the path unchanged.
    EXPECT_EQ(server.lastRequest().rfind("GET /api/timezone/Europe/Bucharest.txt HTTP/1.1\r\n", 0),
              0u)
        << server.lastRequest();
}

TEST(CurlHttp, EveryFailureEndsTheRequestWithAClearMessageAndNoText) {
    LoopbackServer server;
    // The inner server is destroyed as the lambda returns. The "down" row counts on nothing
    // listening on that port afterwards.
    const int closedPort = [] {
        LoopbackServer gone;
        return gone.port();
    }();
    // Each row gives the answer to serve, its delay, the URL to ask and a part of the expected
    // message. The last two rows have URLs that do not lead to the server, so their answers stay
    // empty.
    const struct {
        const char* name;
        std::string answer;
        double delay;
        std::string url;
        const char* message;
    } cases[] = {
        {"error status", LoopbackServer::Answer("datetime: 2019", 404), 0, server.url(),
         "status 404"},
        {"too large", LoopbackServer::Answer(std::string(40'000, 'x')), 0, server.url(),
         "larger than 16384 bytes"},
        {"garbage", "\x01\x02 not http at all", 0, server.url(), "HTTP/0.9"},
        {"slow", LoopbackServer::Answer("datetime: late"), 3.0, server.url(), "timed out"},
        {"down", "", 0, "http://127.0.0.1:" + std::to_string(closedPort), "connect"},
        {"not a web address", "", 0, "file:///etc/passwd", "not an http or https URL"},
    };
    platform::HttpLimits limits;
    // The delay of 3.0 in the "slow" row must outlast this limit, while Finish waits longer than
    // both. A limit that was ignored would therefore show up as a wrong message, not as a wait
    // that runs out.
    limits.timeoutMs = 500;
    platform::CurlHttpClient client(limits);
    for (const auto& c : cases) {
        server.SetAnswer(c.answer, c.delay);
        auto request = client.Get(c.url + "/x");
        ASSERT_TRUE(Finish(*request)) << c.name;
        EXPECT_NE(request->error().find(c.message), std::string::npos)
            << c.name << ": " << request->error();
        // Whatever the server sent, the message has to stay on one line.
        EXPECT_EQ(request->error().find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(request->text(), "") << c.name;
    }
}

TEST(CurlHttp, HttpsRefusesAServerWhoseCertificateIsNotTrusted) {
    TlsServer server(LoopbackServer::TimeAnswer("2019-08-30T22:41:27.790480+01:00"));
    if (!server.running()) GTEST_SKIP() << "needs openssl and python3";
    platform::CurlHttpClient client;
    auto request = client.Get(server.url() + "/api/timezone/Europe/Bucharest.txt");
    ASSERT_TRUE(Finish(*request));
    // Looking for the word tells a refused certificate from a plain failure to connect, which
    // would also leave an error and no text.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
}

TEST(CurlHttp, DroppingARequestInFlightIsSafe) {
    LoopbackServer server;
    server.SetAnswer(LoopbackServer::Answer("late"), 1.0);
    platform::CurlHttpClient client;
    for (int i = 0; i < 3; ++i) {
        // Each pass destroys its request at the closing brace, after a single poll and while the
        // server still holds back its answer.
        auto request = client.Get(server.url() + "/x");
        request->isDone();
    }
    // This request shares its client with the three dropped ones and must still end. Either answer
    // will do, since the body is not compared.
    auto last = client.Get(server.url() + "/x");
    server.SetAnswer(LoopbackServer::Answer("now"));
    EXPECT_TRUE(Finish(*last));
}

}  // namespace
