#include "http_client_harness.h"

#include <corvalta/testing/temporary_folder.h>

#include <gtest/gtest.h>


namespace corvalta::net {
namespace {

using Lines = std::vector<std::string>;
using std::chrono::milliseconds;

const std::string kOk = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
const std::string kOkHeaders = "[HTTP/1.0 200 OK\r\nContent-Length: 5]";

// A request as it goes out with the default headers, up to its body.
std::string wire(const std::string& line, const std::string& host, const std::string& more = "") {
  return line + " HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: " + host + "\r\n" +
         more + "\r\n";
}

// The address, the port and the bytes that go out for each way of starting a request. The
// requests run one after another on one object, each answered by an empty page, so that what
// one sets up is seen to last or to go.
TEST(HTTPSocketTest, RequestsOnTheWire) {
  FakeClient client;
  HTTPSocket& http = *client.http;
  const auto sent = [&client] {
    client.answer({});
    const auto& connection = client.connections->back();
    return connection.address + ":" + std::to_string(connection.port) + " " + connection.written;
  };
  http.Get("http://example.test:8080/a/b?x=1#f");
  EXPECT_EQ(sent(), "example.test:8080 " + wire("GET /a/b?x=1#f", "example.test:8080"));

  // POST content goes with a POST, and a GET drops it.
  http.SetPostContent("x=1", "text/plain");
  http.Post("http://h/f");
  EXPECT_EQ(
      sent(),
      "h:80 " + wire("POST /f", "h", "Content-type: text/plain\r\nContent-length: 3\r\n") + "x=1");
  http.Get("http://h/f");
  EXPECT_EQ(sent(), "h:80 " + wire("GET /f", "h"));
  const std::string emptyPost =
      "h:80 " + wire("POST /f", "h", "Content-type: \r\nContent-length: 0\r\n");
  http.Post("http://h/f");
  EXPECT_EQ(sent(), emptyPost);

  // A form escapes exactly its list of characters, each once, and turns blanks into "+" last;
  // null clears it.
  const FormData form = {
      {"a b", "%&=,/\\][{}`~-_()*^$#!+\r\n"}, {"kept", ".:;?\"'<>@|\t\xc3\xa9"}, {"", ""}};
  http.SetFormData(&form);
  http.Post("http://h/f");
  EXPECT_EQ(sent(),
            "h:80 " +
                wire("POST /f", "h",
                     "Content-type: application/x-www-form-urlencoded\r\nContent-length: 97\r\n") +
                "a+b=%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%0D%0A"
                "&kept=.:;?\"'<>@|\t\xc3\xa9&=");
  http.SetFormData(nullptr);
  http.Post("http://h/f");
  EXPECT_EQ(sent(), emptyPost);

  // No path, another scheme and port 0 take the default port; credentials are taken for the
  // host.
  http.setDefaultPort(8081);
  http.Get("ftp://example.test");
  EXPECT_EQ(sent(), "example.test:8081 " + wire("GET /", "example.test"));
  http.Get("http://example.test:0/a");
  EXPECT_EQ(sent(), "example.test:8081 " + wire("GET /a", "example.test:0"));
  http.Get("http://user:pw@example.test/");
  EXPECT_EQ(sent(), "user:8081 " + wire("GET /", "user:pw@example.test"));

  // A proxy at the default port, then at its own.
  http.setHttpProxyAddress("proxy.test");
  http.Get("http://example.test:81/p?q");
  EXPECT_EQ(sent(), "proxy.test:8081 " + wire("GET http://example.test:81/p?q", "example.test:81"));
  http.setHttpProxyPort(3128);
  http.GetHeaders("example.test");
  EXPECT_EQ(sent(), "proxy.test:3128 " + wire("HEAD example.test", "example.test"));

  // Request headers set, removed and cleared.
  http.SetRequestHeader("X-Missing", "");
  http.SetRequestHeader("User-Agent", "t/1");
  http.SetRequestHeader("accept", "text/html");
  http.GetHeaders("example.test");
  EXPECT_EQ(sent(),
            "proxy.test:3128 HEAD example.test HTTP/1.0\r\nAccept: text/html\r\n"
            "Accept-Language: en\r\nHost: example.test\r\nUser-Agent: t/1\r\n\r\n");
  http.SetRequestHeader("user-agent", "");
  http.ClearRequestHeaders();
  http.GetHeaders("example.test");
  EXPECT_EQ(sent(), "proxy.test:3128 HEAD example.test HTTP/1.0\r\nHost: example.test\r\n\r\n");
}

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
      {"header block in pieces: nothing taken until its end, then a report of nothing",
       {"HTTP/1.0 200 OK\r\nConte", "nt-Length: 5\r\n\r", "\n", "hel", "lo"}, true,
       {"Connected", "HeadersReceived 200 " + kOkHeaders, "ReceiveProgress 0/5 ''",
        "ReceiveProgress 3/5 'hel'", "ReceiveProgress 5/5 'lo'",
        "PageReceived http://h/p 200 " + kOkHeaders + " 'hello'"}},
      {"connection held open behind the body", {kOk}, false,
       {"Connected", "HeadersReceived 200 " + kOkHeaders, "ReceiveProgress 5/5 'hello'"}},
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
  }
}

// With LF headers and CR LF CR LF in the body, the header block ends at the first empty line
// unless the piece that completes it also holds the body's CR LF CR LF: the bytes then count as
// CR LF ones, and their own line end written twice is searched first.
TEST(HTTPSocketEventsTest, MixedLineEndsInPiecesOfEverySize) {
  const std::string response = "HTTP/1.0 200 OK\nA: b\n\nx\r\n\r\ny";
  const std::size_t headersEnd = response.find("\n\n") + 2;
  const std::size_t bodyEnd = response.find("\r\n\r\n") + 4;
  for (std::size_t size = 1; size <= response.size(); ++size) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < response.size(); at += size) {
      pieces.push_back(response.substr(at, size));
    }
    const std::size_t firstSeen = std::min(response.size(), (headersEnd + size - 1) / size * size);
    const bool bodyEndWins = firstSeen >= bodyEnd;
    FakeClient client;
    client.http->Get("http://h/p");
    client.answer(pieces);
    const std::string headers =
        bodyEndWins ? "[HTTP/1.0 200 OK\nA: b\n\nx]" : "[HTTP/1.0 200 OK\nA: b]";
    const std::string page = bodyEndWins ? "'y'" : "'x\r\n\r\ny'";
    EXPECT_EQ(client.log.lines.back(), "PageReceived http://h/p 200 " + headers + " " + page)
        << size;
  }
}

// A 401 asks for credentials; given, the same request goes out again on a new connection with
// them, once; refused, the 401 is the page.
TEST(HTTPSocketEventsTest, AuthenticationChallenges) {
  const std::string challenge =
      "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\ndenied";
  const std::string challengeHeaders =
      "[HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"]";

  FakeClient client;
  client.log.answers = {{"Aladdin", "open sesame"}, {"user", ""}};
  client.http->Get("http://h/s");
  client.answer({challenge}, false);
  client.answer({challenge}, false);
  client.answer({kOk});
  client.http->Get("http://h/s");
  client.answer({challenge});
  const std::string asked = "AuthenticationRequired " + challengeHeaders;
  const Lines expected = {
      "Connected", asked, "Connected", asked, "Connected", "HeadersReceived 200 " + kOkHeaders,
      "ReceiveProgress 5/5 'hello'", "PageReceived http://h/s 200 " + kOkHeaders + " 'hello'",
      "Connected", asked, "HeadersReceived 401 " + challengeHeaders, "ReceiveProgress 6/0 'denied'",
      "PageReceived http://h/s 401 " + challengeHeaders + " 'denied'"};
  EXPECT_EQ(client.log.lines, expected);
  const auto& sent = *client.connections;
  ASSERT_EQ(sent.size(), 4U);
  EXPECT_EQ(sent[0].written, wire("GET /s", "h"));
  EXPECT_TRUE(sent[0].closedByClient);
  EXPECT_EQ(sent[1].written,
            wire("GET /s", "h", "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"));
  EXPECT_EQ(sent[2].written, wire("GET /s", "h", "Authorization: Basic dXNlcjo=\r\n"));
  EXPECT_EQ(sent[3].written, wire("GET /s", "h"));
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

  FakeClient folder;
  folder.http->Get("http://h/f", dir.path());
  EXPECT_EQ(folder.log.lines, Lines{"Error 1"});
  EXPECT_TRUE(folder.connections->empty());

  FakeClient fullDisk;
  fullDisk.http->Get("http://h/f", "/dev/full");
  fullDisk.answer({"HTTP/1.0 200 OK\r\n\r\nbytes"}, false);
  EXPECT_EQ(fullDisk.log.lines,
            (Lines{"Connected", "HeadersReceived 200 [HTTP/1.0 200 OK]", "Error 3"}));
}

// A handler may destroy the object; nothing touches it afterwards and the connection is let go.
TEST(HTTPSocketEventsTest, HandlerDestroysTheSocket) {
  for (const char* event : {"Connected", "HeadersReceived", "ReceiveProgress", "PageReceived"}) {
    FakeClient doomed;
    doomed.log.onEvent = [&doomed, event] {
      if (doomed.log.lines.back().starts_with(event)) {
        doomed.http.reset();
      }
    };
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
    EXPECT_EQ(doomed.connections->back().closedByClient, event != std::string("PageReceived"))
        << event;
  }
}

// A handler that starts another request drops the old one: nothing more of it is reported.
TEST(HTTPSocketEventsTest, HandlerStartsAnotherRequest) {
  const std::string headers = "HeadersReceived 200 " + kOkHeaders;
  FakeClient client;
  client.log.onEvent = [&] {
    if (client.log.lines == Lines{"Connected", headers}) {
      client.http->Get("http://h/q");
    }
  };
  client.http->Get("http://h/p");
  client.answer({kOk}, false);
  client.answer({kOk});
  EXPECT_EQ(client.log.lines,
            (Lines{"Connected", headers, "Connected", headers, "ReceiveProgress 5/5 'hello'",
                   "PageReceived http://h/q 200 " + kOkHeaders + " 'hello'"}));
  EXPECT_TRUE(client.connections->front().closedByClient);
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

// The other waiting forms, headers only and a file, deliver input to the loop only if asked.
TEST(HTTPSocketEventsTest, OtherWaitingForms) {
  FakeClient head;
  head.loop.at({}, [&head] { head.answer({kOk}); });
  head.http->setYield(true);
  const auto headers = head.http->GetHeaders("http://h/p", 5);
  ASSERT_NE(headers, nullptr);
  EXPECT_EQ(headers->Value("content-length"), "5");
  EXPECT_TRUE(head.loop.lastWaitDeliveredInput());

  const testing::TemporaryFolder dir;
  FakeClient download;
  download.loop.at({}, [&download] { download.answer({kOk}); });
  EXPECT_TRUE(download.http->Get("http://h/p", dir.path() / "f", 5));
  EXPECT_EQ(testing::fileBytes(dir.path() / "f"), "hello");
  EXPECT_FALSE(download.loop.lastWaitDeliveredInput());

}

}  // namespace
}  // namespace corvalta::net
