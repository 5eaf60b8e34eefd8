#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class TestWorld;

// An HTTP server on 127.0.0.1 at a port the system picks, for tests of the web requests and the
// services: it answers every request through a handler, records what it received, and stops when
// it goes. Nothing it does reaches beyond this machine. Each request gets a connection of its
// own, so a stopped server leaves no open connection behind.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers;
  };
  struct Reply {
    int status = 200;
    std::string body;
    // Never answers: the request waits until the client gives up or the server stops.
    bool hang = false;
  };
  using Handler = std::function<Reply(const Request&)>;

  // How the server delivers the handler's replies: as they are, or as a hostile network or server
  // would. The handler still sees (and the server records) every request.
  enum class Manner {
    Plain,
    // Each reply waits `SlowSeconds` of real time before it goes.
    Slow,
    // The status and headers go, then half of the body, then the connection drops.
    Drops,
    // The body is replaced by the same length of random bytes (at least 64).
    Garbage,
    // The body is followed by `kHugeReplyBytes` of JSON-looking filler, streamed.
    Huge,
  };
  static constexpr double kSlowSeconds = 0.5;
  static constexpr std::size_t kHugeReplyBytes = std::size_t{8} << 20;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Every reply the same.
  static Handler Always(int status, std::string body = {});

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path = "") const;
  // "127.0.0.1:<port>".
  std::string Host() const;

  // Down (connections are refused) and up again on the same port.
  void Stop();
  void Restart();
  void SetHandler(Handler handler);
  void SetManner(Manner manner);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;

 private:
  struct Running;
  void Start(int port);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  Handler handler_;
  Manner manner_ = Manner::Plain;
  std::vector<Request> requests_;
  std::unique_ptr<Running> running_;
  int port_ = 0;
};

// Steps frames of `world` until `condition` holds, for at most `wallSeconds` of real time (the
// loopback answers come on other threads of the process, at their own pace). False when it
// never held.
bool StepUntil(TestWorld& world, const std::function<bool()>& condition, double wallSeconds = 5.0);

}  // namespace testing_support
