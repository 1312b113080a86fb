#include "http_client_harness.h"

#include <corvalta/platform/network_error.h>
#include <corvalta/testing/temporary_folder.h>

#include <gtest/gtest.h>

namespace corvalta::net {
namespace {

using platform::code;
using platform::NetworkError;
using Lines = std::vector<std::string>;
using std::chrono::milliseconds;

const std::string kOk = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
const std::string kOkHeaders = "[HTTP/1.0 200 OK\\r\\nContent-Length: 5]";

// An asynchronous request fires its events in order with their arguments, and ends in exactly
// one page, whatever the server sends (the loopback tests run the odder servers).
TEST(HTTPSocketEventsTest, EventsInOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    bool close;
    Lines expected;
    bool head = false;
  };
  const std::vector<Case> cases = {
      {"one piece", {kOk}, true,
       {"Connected", "HeadersReceived 200 " + kOkHeaders, "ReceiveProgress 5/5 'hello'",
        "PageReceived http://h/p 200 " + kOkHeaders + " 'hello'"}},
      {"header block in pieces: nothing taken until its end",
       {"HTTP/1.0 200 OK\r\nConte", "nt-Length: 5\r\n\r", "\nhel", "lo"}, true,
       {"Connected", "HeadersReceived 200 " + kOkHeaders, "ReceiveProgress 3/5 'hel'",
        "ReceiveProgress 5/5 'lo'", "PageReceived http://h/p 200 " + kOkHeaders + " 'hello'"}},
      {"empty body", {"HTTP/1.0 204 No Content\r\n\r\n"}, true,
       {"Connected", "HeadersReceived 204 [HTTP/1.0 204 No Content]", "ReceiveProgress 0/0 ''",
        "PageReceived http://h/p 204 [HTTP/1.0 204 No Content] ''"}},
      {"404 with a body", {"HTTP/1.0 404 Not Found\r\n\r\nmissing"}, true,
       {"Connected", "HeadersReceived 404 [HTTP/1.0 404 Not Found]",
        "ReceiveProgress 7/0 'missing'",
        "PageReceived http://h/p 404 [HTTP/1.0 404 Not Found] 'missing'"}},
      {"301 is a page", {"HTTP/1.0 301 Moved\r\nLocation: http://elsewhere/\r\n\r\n"}, true,
       {"Connected", "HeadersReceived 301 [HTTP/1.0 301 Moved\\r\\nLocation: http://elsewhere/]",
        "ReceiveProgress 0/0 ''",
        "PageReceived http://h/p 301 [HTTP/1.0 301 Moved\\r\\nLocation: http://elsewhere/] ''"}},
      {"connection held open behind the body", {kOk}, false,
       {"Connected", "HeadersReceived 200 " + kOkHeaders, "ReceiveProgress 5/5 'hello'"}},
      {"header block cut off by the close", {"HTTP/1.0 200 OK\r\nContent-Le"}, true,
       {"Connected", "HeadersReceived 200 [HTTP/1.0 200 OK\\r\\nContent-Le]",
        "ReceiveProgress 0/0 ''", "PageReceived http://h/p 200 [HTTP/1.0 200 OK\\r\\nContent-Le] ''"}},
      {"no number for a status", {"HTTP/1.0 abc\r\n\r\nx"}, true,
       {"Connected", "HeadersReceived 0 [HTTP/1.0 abc]", "ReceiveProgress 1/0 'x'",
        "PageReceived http://h/p 0 [HTTP/1.0 abc] 'x'"}},
      {"HEAD with a body", {kOk}, true, {"Connected", "HeadersReceived 200 " + kOkHeaders}, true},
  };
  for (const Case& c : cases) {
    FakeClient client;
    if (c.head) {
      client.http->GetHeaders("http://h/p");
    } else {
      client.http->Get("http://h/p");
    }
    client.answer(c.pieces, c.close);
    EXPECT_EQ(client.log.lines, c.expected) << c.what;
    EXPECT_EQ(client.http->ErrorCode(), 0) << c.what;
    EXPECT_EQ(client.connections->size(), 1U) << c.what;
  }
}

// A connection that never comes up fires Error with the socket's code and nothing else.
TEST(HTTPSocketEventsTest, FailedConnection) {
  FakeClient client;
  client.http->Get("http://h/p");
  client.socket->refuse(code(NetworkError::ConnectionRefused));
  EXPECT_EQ(client.log.lines, Lines{"Error 101"});
  EXPECT_EQ(client.http->ErrorCode(), 101);
}

// The response side's result doesn't depend on how the bytes were cut: every response, split
// at every pair of offsets, gives the same headers, page and number of endings.
TEST(HTTPSocketEventsTest, SameResultWhereverTheBytesAreCut) {
  const std::vector<std::string> responses = {
      kOk,
      "HTTP/1.0 200 OK\r\nA: 1\r\n folded\r\nB:\r\n\r\nbody\r\n\r\nx",
      "HTTP/1.0 200 OK\nA: 1\n\tfolded\n\nbody\n\nx\r\n\r\n",
      "HTTP/1.0 200 OK\rA: 1\r\rbody\n\nx\r\n\r\n",
      "HTTP/1.0 302 Found\r\nLocation: /a\r\n\r\n",
      "HTTP/1.0 200 OK\r\nA: 1\r\n",
      "no status line at all",
  };
  const auto summary = [](const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
      if (!line.starts_with("ReceiveProgress")) {
        text += line + "\n";
      }
    }
    return text;
  };
  for (const std::string& response : responses) {
    FakeClient whole;
    whole.http->Get("http://h/p");
    whole.answer({response});
    const std::string expected = summary(whole.log.lines);
    for (std::size_t i = 0; i <= response.size(); ++i) {
      for (std::size_t j = i; j <= response.size(); ++j) {
        FakeClient split;
        split.http->Get("http://h/p");
        split.answer({response.substr(0, i), response.substr(i, j - i), response.substr(j)});
        ASSERT_EQ(summary(split.log.lines), expected) << visible(response) << " cut at " << i
                                                      << ", " << j;
      }
    }
  }
}

// A 401 asks for credentials; given, the same request goes out again on a new connection with
// them, once; refused or unanswered, the 401 is the page.
TEST(HTTPSocketEventsTest, AuthenticationChallenges) {
  const std::string challenge =
      "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\ndenied";
  const std::string challengeHeaders =
      "[HTTP/1.0 401 Unauthorized\\r\\nWWW-Authenticate: Basic realm=\"r\"]";
  const std::string request = "GET /s HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: h\r\n";

  FakeClient client;
  client.log.answers = {{"Aladdin", "open sesame"}, {"user", ""}};
  client.http->Get("http://h/s");
  client.answer({challenge}, false);
  client.answer({challenge}, false);
  client.answer({kOk});
  client.http->Get("http://h/s");
  client.answer({challenge});
  const Lines expected = {
      "Connected",
      "AuthenticationRequired " + challengeHeaders,
      "Connected",
      "AuthenticationRequired " + challengeHeaders,
      "Connected",
      "HeadersReceived 200 " + kOkHeaders,
      "ReceiveProgress 5/5 'hello'",
      "PageReceived http://h/s 200 " + kOkHeaders + " 'hello'",
      "Connected",
      "AuthenticationRequired " + challengeHeaders,
      "HeadersReceived 401 " + challengeHeaders,
      "ReceiveProgress 6/0 'denied'",
      "PageReceived http://h/s 401 " + challengeHeaders + " 'denied'",
  };
  EXPECT_EQ(client.log.lines, expected);
  const auto& sent = *client.connections;
  ASSERT_EQ(sent.size(), 4U);
  EXPECT_EQ(visible(sent[0].written), visible(request + "\r\n"));
  EXPECT_TRUE(sent[0].closedByClient);
  EXPECT_EQ(visible(sent[1].written),
            visible(request + "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n"));
  EXPECT_EQ(visible(sent[2].written), visible(request + "Authorization: Basic dXNlcjo=\r\n\r\n"));
  EXPECT_EQ(visible(sent[3].written), visible(request + "\r\n"));

  FakeClient unanswered;
  unanswered.http->events.AuthenticationRequired = nullptr;
  unanswered.http->Get("http://h/s");
  unanswered.answer({challenge});
  EXPECT_EQ(unanswered.log.lines.back(), "PageReceived http://h/s 401 " + challengeHeaders + " 'denied'");
}

// A download empties the file it is given and fills it; a file that can't be used fails before
// anything is sent, and a write that fails ends the request with its own code.
TEST(HTTPSocketEventsTest, Downloads) {
  const testing::TemporaryFolder dir;
  const auto file = dir.path() / "page.bin";
  testing::writeBytes(file, "old content, longer than the new");

  FakeClient client;
  client.http->Get("http://h/f", file);
  client.answer({"HTTP/1.0 200 OK\r\n\r\nnew", "er"});
  EXPECT_EQ(testing::fileBytes(file), "newer");
  EXPECT_EQ(client.log.lines.back(), "DownloadComplete http://h/f 200 [HTTP/1.0 200 OK] page.bin");

  struct Case {
    const char* what;
    std::filesystem::path file;
    Lines expected;
    std::size_t connections;
  };
  const std::vector<Case> cases = {
      {"a folder", dir.path(), {"Error 1"}, 0},
      {"in a folder that isn't there", dir.path() / "missing" / "f", {"Error 1"}, 0},
      {"a full disk", "/dev/full", {"Connected", "HeadersReceived 200 [HTTP/1.0 200 OK]", "Error 3"}, 1},
  };
  for (const Case& c : cases) {
    FakeClient failing;
    failing.http->Get("http://h/f", c.file);
    EXPECT_EQ(failing.log.lines.size(), c.connections == 0 ? 1U : 0U) << c.what;
    if (c.connections > 0) {
      failing.answer({"HTTP/1.0 200 OK\r\n\r\nbytes"}, false);
      EXPECT_TRUE(failing.connections->back().closedByClient) << c.what;
    }
    EXPECT_EQ(failing.log.lines, c.expected) << c.what;
    EXPECT_EQ(failing.connections->size(), c.connections) << c.what;
  }
}

// Handlers may run the loop (events come back in while one is handled), start the next request
// or destroy the object; each request still ends once, and nothing touches a dead object.
TEST(HTTPSocketEventsTest, HandlersThatReenter) {
  FakeClient nested;
  nested.http->events.HeadersReceived = [&](auto&&...) {
    nested.log.lines.push_back("HeadersReceived");
    nested.socket->send("lo");
    nested.socket->closeByPeer();
  };
  nested.http->Get("http://h/p");
  nested.answer({"HTTP/1.0 200 OK\r\n\r\nhel"}, false);
  EXPECT_EQ(nested.log.lines, (Lines{"Connected", "HeadersReceived", "ReceiveProgress 3/0 'hel'",
                                     "ReceiveProgress 5/0 'lo'",
                                     "PageReceived http://h/p 200 [HTTP/1.0 200 OK] 'hello'"}));

  FakeClient chained;
  chained.http->events.PageReceived = [&](const std::string& url, auto&&...) {
    chained.log.lines.push_back("PageReceived " + url);
    if (url == "http://h/1") {
      chained.http->Get("http://h/2");
    }
  };
  chained.http->Get("http://h/1");
  chained.answer({kOk});
  chained.answer({kOk});
  EXPECT_EQ(chained.log.lines.back(), "PageReceived http://h/2");
  EXPECT_EQ(chained.connections->size(), 2U);

  for (const char* event : {"Connected", "HeadersReceived", "ReceiveProgress", "PageReceived"}) {
    FakeClient doomed;
    const std::string name = event;
    const auto destroy = [&doomed] { doomed.http.reset(); };
    doomed.http->events.Connected = [&] { if (name == "Connected") destroy(); };
    doomed.http->events.HeadersReceived = [&](auto&&...) { if (name == "HeadersReceived") destroy(); };
    doomed.http->events.ReceiveProgress = [&](auto&&...) { if (name == "ReceiveProgress") destroy(); };
    doomed.http->events.PageReceived = [&](auto&&...) { if (name == "PageReceived") destroy(); };
    doomed.http->Get("http://h/p");
    auto* socket = doomed.socket;
    socket->accept();
    if (doomed.http) {
      socket->send(kOk);
    }
    if (doomed.http) {
      socket->closeByPeer();
    }
    EXPECT_EQ(doomed.http, nullptr) << event;
    EXPECT_EQ(doomed.connections->back().closedByClient, name != "PageReceived") << event;
  }
}

// A waiting call fires no event but AuthenticationRequired and returns the page; its time
// limit counts silence, restarted by the connection coming and going and by the page growing.
TEST(HTTPSocketEventsTest, WaitingCalls) {
  struct Case {
    const char* what;
    milliseconds gap;          // between bytes of the body
    std::int32_t limitSeconds;
    bool close;
    std::int32_t errorCode;
    milliseconds ended;        // virtual time when the call returned
  };
  const std::vector<Case> cases = {
      {"a page", milliseconds(0), 5, true, 0, milliseconds(0)},
      {"no limit", milliseconds(0), 0, true, 0, milliseconds(0)},
      {"a byte every half second under a 1 s limit", milliseconds(500), 1, true, 0,
       milliseconds(3000)},
      {"held open behind the body", milliseconds(0), 2, false, -1, milliseconds(2000)},
      {"a byte every 1.5 s under a 1 s limit", milliseconds(1500), 1, true, -1,
       milliseconds(1000)},
  };
  for (const Case& c : cases) {
    FakeClient client;
    auto* socket = client.socket;
    client.loop.at(milliseconds(0), [socket] { socket->accept(); });
    client.loop.at(milliseconds(0), [socket] { socket->send("HTTP/1.0 200 OK\r\n\r\n"); });
    const std::string body = "abcdef";
    for (std::size_t i = 0; i < body.size(); ++i) {
      client.loop.at(c.gap * static_cast<int>(i + 1),
                     [socket, byte = body.substr(i, 1)] { socket->send(byte); });
    }
    if (c.close) {
      client.loop.at(c.gap * static_cast<int>(body.size()), [socket] { socket->closeByPeer(); });
    }
    const auto start = client.loop.now();
    const std::string page = client.http->Get("http://h/p", c.limitSeconds);
    EXPECT_TRUE(client.log.lines.empty()) << c.what;
    EXPECT_EQ(client.http->ErrorCode(), c.errorCode) << c.what;
    EXPECT_EQ(client.loop.now() - start, c.ended) << c.what;
    EXPECT_EQ(page, c.errorCode == 0 ? body : body.substr(0, page.size())) << c.what;
    EXPECT_EQ(client.connections->back().closedByClient, c.errorCode != 0) << c.what;
  }
}

// The other waiting forms: headers only, a file, a file that can't be used, input delivery.
TEST(HTTPSocketEventsTest, OtherWaitingForms) {
  FakeClient head;
  head.answerWhenWaited(kOk);
  head.http->setYield(true);
  const auto headers = head.http->GetHeaders("http://h/p", 5);
  ASSERT_NE(headers, nullptr);
  EXPECT_EQ(headers->Value("content-length"), "5");
  EXPECT_TRUE(head.log.lines.empty());
  EXPECT_TRUE(head.loop.lastWaitDeliveredInput());

  const testing::TemporaryFolder dir;
  FakeClient download;
  download.answerWhenWaited(kOk);
  EXPECT_TRUE(download.http->Get("http://h/p", dir.path() / "f", 5));
  EXPECT_EQ(testing::fileBytes(dir.path() / "f"), "hello");
  EXPECT_FALSE(download.loop.lastWaitDeliveredInput());

  FakeClient folder;
  EXPECT_FALSE(folder.http->Get("http://h/p", dir.path(), 5));
  EXPECT_EQ(folder.http->ErrorCode(), 1);
  EXPECT_EQ(folder.loop.waits(), 0);
  EXPECT_TRUE(folder.log.lines.empty());

  FakeClient statusOnly;
  statusOnly.answerWhenWaited("HTTP/1.0 500 Oops\r\n\r\n");
  statusOnly.http->Get("http://h/p", 5);
  EXPECT_EQ(statusOnly.http->HTTPStatusCode(), 500);
  EXPECT_EQ(statusOnly.http->PageHeaders(), nullptr);
}

}  // namespace
}  // namespace corvalta::net
