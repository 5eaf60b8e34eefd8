/*
 * Runs an HTTP server on a thread of its own and answers GET, PUT and POST requests through a
 * replaceable handler. Each request is first recorded, then passed to the handler, perhaps held
 * back, and at last delivered in the current manner. One mutex guards the handler, the manner, the
 * recorded requests and the stop flag, which the test thread and the server's threads share.
 * Stopping wakes the held requests before it joins the server thread. StepUntil lets a test
 * advance its world while the answers arrive.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

#include "support/TestWorld.h"

namespace testing_support {
namespace {

// Writes `body` into the response in the given manner (Slow is the caller's: it only waits).
void Deliver(LoopbackServer::Manner manner, const std::string& body, httplib::Response& response) {
  using Manner = LoopbackServer::Manner;
  switch (manner) {
    case Manner::Plain:
    case Manner::Slow:
      response.set_content(body, "application/json");
      return;
    case Manner::Garbage: {
      // The fixed seed makes the garbage the same on every run.
      std::mt19937 random(7);
      std::string garbage(std::max<std::size_t>(body.size(), 64), '\0');
      for (char& c : garbage) c = static_cast<char>(random());
      response.set_content(garbage, "application/json");
      return;
    }
    // The declared length is never reached: a body of 100 bytes is announced as 164, and 50 are
    // sent.
    case Manner::Drops:
      // Returning false from the provider breaks the connection with the body unfinished.
      response.set_content_provider(body.size() + 64, "application/json",
                                    [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                    });
      return;
    case Manner::Huge:
      response.set_content_provider(body.size() + LoopbackServer::kHugeReplyBytes, "application/json",
                                    [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      static const std::string filler = std::string(4096, '[');
                                      // The provider is called again with a growing offset: first
                                      // the rest of the body goes out, then filler in pieces of at
                                      // most 4096 bytes.
                                      if (offset < body.size())
                                        return sink.write(body.data() + offset, std::min(length, body.size() - offset));
                                      return sink.write(filler.data(), std::min(length, filler.size()));
                                    });
      return;
  }
}

}  // namespace

struct LoopbackServer::Running {
  httplib::Server server;
  std::thread thread;
};

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) { Start(0); }

// The request handlers use this object's members, so the thread must be joined before those are
// destroyed.
LoopbackServer::~LoopbackServer() { Stop(); }

LoopbackServer::Handler LoopbackServer::Always(int status, std::string body) {
  return [status, body = std::move(body)](const Request&) { return Reply{status, body, false}; };
}

// Port 0 lets the system choose; any other port is bound as given, which is how a restart keeps
// its address.
void LoopbackServer::Start(int port) {
  {
    const std::scoped_lock hold(mutex_);
    stopping_ = false;
  }
  auto running = std::make_unique<Running>();
  httplib::Server& server = running->server;
  server.set_keep_alive_max_count(1);
  const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
    Request seen{request.method, request.path, request.body, {}};
    // A header name that comes twice keeps the value met last.
    for (const auto& [name, value] : request.headers) seen.headers[name] = value;
    Handler handler;
    Manner manner = Manner::Plain;
    {
      // The handler is copied out and called without the lock, so it may itself call SetHandler or
      // Requests without a deadlock.
      const std::scoped_lock hold(mutex_);
      requests_.push_back(seen);
      handler = handler_;
      manner = manner_;
    }
    const Reply reply = handler(seen);
    if (reply.hang || manner == Manner::Slow) {
      std::unique_lock hold(mutex_);
      const auto stopped = [this] { return stopping_; };
      if (reply.hang) released_.wait(hold, stopped);
      // A hanging reply gets here only once the server stops. A slow one goes on to its normal
      // reply when the time runs out, but ends with 503 if the stop comes first.
      if (reply.hang || released_.wait_for(hold, std::chrono::duration<double>(kSlowSeconds), stopped)) {
        response.status = 503;
        return;
      }
    }
    response.status = reply.status;
    Deliver(manner, reply.body, response);
  };
  server.Get(".*", serve);
  server.Put(".*", serve);
  server.Post(".*", serve);
  port_ = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ < 0) throw std::runtime_error("the loopback server cannot listen on port " + std::to_string(port));
  // The server lives on the heap, so this reference stays valid when `running` is moved into the
  // member.
  running->thread = std::thread([&server] { server.listen_after_bind(); });
  // A stop before the loop runs would be lost, and the loop would then run for ever.
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  running_ = std::move(running);
}

void LoopbackServer::Stop() {
  if (running_ == nullptr) return;
  {
    // Setting the flag under the mutex keeps a waiting request from missing the wake-up between
    // its check and its sleep.
    const std::scoped_lock hold(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  running_->server.stop();
  running_->thread.join();
  running_.reset();
}

// The recorded requests, the handler and the manner carry over, as only the running server is
// replaced.
void LoopbackServer::Restart() {
  Stop();
  Start(port_);
}

void LoopbackServer::SetManner(Manner manner) {
  const std::scoped_lock hold(mutex_);
  manner_ = manner;
}

void LoopbackServer::SetHandler(Handler handler) {
  const std::scoped_lock hold(mutex_);
  handler_ = std::move(handler);
}

std::string LoopbackServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::Url(const std::string& path) const { return "http://" + Host() + path; }

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  const std::scoped_lock hold(mutex_);
  return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
  const std::scoped_lock hold(mutex_);
  return requests_.size();
}

bool StepUntil(TestWorld& world, const std::function<bool()>& condition, double wallSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!condition()) {
    // The condition is tested before the deadline, so it is checked at least once even with a
    // limit of zero.
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace testing_support
