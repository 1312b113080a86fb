#include "qt_client.h"

#include <corvalta/testing/local_ports.h>
#include <corvalta/testing/nginx_server.h>
#include <corvalta/testing/scripted_server.h>
#include <corvalta/testing/temporary_folder.h>

#include <gtest/gtest.h>

#include <random>

namespace corvalta::net {
namespace {

using testing::NginxServer;
using testing::ScriptedServer;
using Lines = std::vector<std::string>;
using std::chrono::milliseconds;

// A large file goes to disk byte for byte, its progress counting up to the announced length,
// by events and by the waiting call.
TEST(NginxTest, LargeDownload) {
  const testing::TemporaryFolder root;
  std::string large(8 << 20, '\0');
  std::mt19937 random(7);
  for (char& c : large) c = static_cast<char>(random());
  testing::writeBytes(root.path() / "large.bin", large);
  const NginxServer nginx(root.path());

  const testing::TemporaryFolder out;
  QtClient client;
  std::int64_t lastCount = 0;
  bool expectedAlways = true;
  client.http->events.ReceiveProgress = [&](std::int64_t soFar, std::int64_t expected,
                                            const std::string& data) {
    expectedAlways = expectedAlways && expected == static_cast<std::int64_t>(large.size()) &&
                     soFar == lastCount + static_cast<std::int64_t>(data.size());
    lastCount = soFar;
  };
  client.http->Get(nginx.url("/large.bin"), out.path() / "a.bin");
  ASSERT_TRUE(client.runUntilEnded());
  EXPECT_EQ(client.log.lines.back().substr(0, 20), "DownloadComplete htt");
  EXPECT_TRUE(expectedAlways);
  EXPECT_EQ(lastCount, static_cast<std::int64_t>(large.size()));
  EXPECT_TRUE(testing::fileBytes(out.path() / "a.bin") == large);

  EXPECT_TRUE(client.http->Get(nginx.url("/large.bin"), out.path() / "b.bin", 10));
  EXPECT_TRUE(testing::fileBytes(out.path() / "b.bin") == large);
}

// A port where nothing listens fails the request with its code, and nothing else fires.
TEST(ServerFailureTest, RefusedConnection) {
  QtClient client;
  client.http->Get("http://127.0.0.1:" + std::to_string(testing::freeLocalPort()) + "/");
  ASSERT_TRUE(client.runUntilEnded());
  EXPECT_EQ(client.log.lines, Lines{"Error 101"});

  QtClient badPort;
  badPort.http->Get("http://127.0.0.1:70000/");
  ASSERT_TRUE(badPort.runUntilEnded());
  EXPECT_EQ(badPort.log.lines, Lines{"Error 104"});
}

const std::string kPage = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
const std::string kPageLog = "PageReceived URL 200 [HTTP/1.0 200 OK\\r\\nContent-Length: 5] 'hello'";

struct ScriptCase {
  const char* what;
  std::vector<ScriptedServer::Script> scripts;
  std::string lastLine;  // URL stands for the request's URL
  std::size_t connections = 1;
};

std::string withUrl(std::string line, const std::string& url) {
  if (const std::size_t at = line.find("URL"); at != std::string::npos) {
    line.replace(at, 3, url);
  }
  return line;
}

// What a real server won't do, over a real socket: every request still ends in one page or
// one error, and what went out is byte for byte the request.
TEST(ScriptedServerTest, HostileAndOddServers) {
  using S = ScriptedServer;
  const std::string challenge = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic\r\n\r\nno";
  const std::vector<ScriptCase> cases = {
      {"header block in pieces",
       {{S::readRequest(), S::send("HTTP/1.0 200 OK\r\nContent-"), S::pause(milliseconds(50)),
         S::send("Length: 5\r\n\r"), S::pause(milliseconds(50)), S::send("\nhello")}},
       kPageLog},
      {"LF line ends", {{S::readRequest(), S::send("HTTP/1.0 200 OK\nA: 1\n\nbody")}},
       "PageReceived URL 200 [HTTP/1.0 200 OK\\nA: 1] 'body'"},
      {"CR line ends", {{S::readRequest(), S::send("HTTP/1.0 200 OK\rA: 1\r\rbody")}},
       "PageReceived URL 200 [HTTP/1.0 200 OK\\rA: 1] 'body'"},
      {"close with no bytes", {{S::readRequest()}}, "PageReceived URL 0 nil ''"},
      {"close in mid-body",
       {{S::readRequest(), S::send("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nhalf")}},
       "PageReceived URL 200 [HTTP/1.0 200 OK\\r\\nContent-Length: 100] 'half'"},
      {"Content-length shorter than the body",
       {{S::readRequest(), S::send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhello")}},
       "PageReceived URL 200 [HTTP/1.0 200 OK\\r\\nContent-Length: 2] 'hello'"},
      {"endless header lines",
       {{S::readRequest(), S::send("HTTP/1.0 200 OK\r\n"),
         S::sendForever("X-Forever: " + std::string(200, 'x') + "\r\n")}},
       "Error 2"},
      {"401 refused", {{S::readRequest(), S::send(challenge)}},
       "PageReceived URL 401 [HTTP/1.0 401 Unauthorized\\r\\nWWW-Authenticate: Basic] 'no'"},
  };
  for (const ScriptCase& c : cases) {
    ScriptedServer server(c.scripts);
    QtClient client;
    const std::string url = server.url("/p");
    client.http->Get(url);
    ASSERT_TRUE(client.runUntilEnded()) << c.what;
    EXPECT_EQ(client.log.lines.back(), withUrl(c.lastLine, url)) << c.what;
    EXPECT_EQ(std::count_if(client.log.lines.begin(), client.log.lines.end(),
                            [](const std::string& line) {
                              return line.starts_with("PageReceived") || line.starts_with("Error");
                            }),
              1)
        << c.what;
    EXPECT_EQ(server.connections(), static_cast<int>(c.connections)) << c.what;
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(server.requests().at(0),
              "GET /p HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: " + host + "\r\n\r\n")
        << c.what;
  }
}

// A POST through a proxy, answered after a 401 with credentials: the bytes of both requests.
TEST(ScriptedServerTest, PostThroughProxyWithAuthentication) {
  using S = ScriptedServer;
  ScriptedServer proxy({{S::readRequest(), S::send("HTTP/1.0 401 Unauthorized\r\n\r\n"), S::holdOpen()},
                        {S::readRequest(), S::send(kPage)}});
  QtClient client;
  client.log.answers = {{"name", "pass word"}};
  client.http->setHttpProxyAddress("127.0.0.1");
  client.http->setHttpProxyPort(proxy.port());
  const FormData form = {{"q", "a&b"}};
  client.http->SetFormData(&form);
  client.http->Post("http://origin.test:8080/form");
  ASSERT_TRUE(client.runUntilEnded());
  EXPECT_EQ(client.log.lines.back(), withUrl(kPageLog, "http://origin.test:8080/form"));
  const std::string head =
      "POST http://origin.test:8080/form HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\n"
      "Host: origin.test:8080\r\nContent-type: application/x-www-form-urlencoded\r\n"
      "Content-length: 7\r\n";
  EXPECT_EQ(proxy.requests(),
            (Lines{head + "\r\nq=a%26b",
                   head + "Authorization: Basic bmFtZTpwYXNzIHdvcmQ=\r\n\r\nq=a%26b"}));
}

// The waiting call's limit counts silence: a connection held open behind the body ends by the
// limit with what came, while a byte every half second keeps a request alive past it.
TEST(ScriptedServerTest, WaitingCallLimits) {
  using S = ScriptedServer;
  ScriptedServer held({{S::readRequest(), S::send(kPage), S::holdOpen()}});
  QtClient client;
  EXPECT_EQ(client.http->Get(held.url("/"), 1), "hello");
  EXPECT_EQ(client.http->ErrorCode(), -1);

  ScriptedServer::Script slow = {S::readRequest(), S::send("HTTP/1.0 200 OK\r\n\r\n")};
  for (const char byte : std::string("slow!")) {
    slow.push_back(S::pause(milliseconds(500)));
    slow.push_back(S::send(std::string(1, byte)));
  }
  ScriptedServer trickle({slow});
  EXPECT_EQ(client.http->Get(trickle.url("/"), 2), "slow!");
  EXPECT_EQ(client.http->ErrorCode(), 0);
  EXPECT_TRUE(client.log.lines.empty());
}

}  // namespace
}  // namespace corvalta::net
