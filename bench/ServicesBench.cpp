// The frame's cost of the web request pump: with nothing in flight, and with eight requests
// waiting for their answers (a probe, a country lookup and queued cloud writes at once, and more).

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestModule.h"

namespace {

// A socket on 127.0.0.1 that listens and never accepts: the system completes the connections,
// the requests go out, and no answer ever comes.
class SilentListener {
 public:
  SilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 64) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no loopback socket to listen on");
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(socket_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_;
  int port_ = 0;
};

void PumpWithNothingInFlight(benchmark::State& state) {
  engine::WebRequestModule pump;
  for (auto _ : state) pump.Pump();
}
BENCHMARK(PumpWithNothingInFlight);

void PumpWithEightRequestsInFlight(benchmark::State& state) {
  engine::WebRequestModule pump;
  const SilentListener listener;
  engine::WebRequestOptions options;
  options.timeoutSeconds = 600.0f;
  std::vector<std::unique_ptr<engine::WebRequest>> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(engine::WebRequest::Get(listener.Url(), options));
  // Connected and sent before the measurement: what is left is the waiting.
  for (int i = 0; i < 100; ++i) pump.Pump();
  for (auto _ : state) pump.Pump();
  if (pump.InFlight() != 8) state.SkipWithError("a request ended early");
}
BENCHMARK(PumpWithEightRequestsInFlight);

}  // namespace
