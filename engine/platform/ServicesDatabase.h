#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The cloud services' local SQLite database in the data directory (services.sqlite): the
// documents of the embedded store, a few values of the services (the signed-in user), and the
// outbox of requests for a remote service that could not be sent yet. Every statement binds its
// values, so no text that came from outside becomes SQL. Writes go to a write-ahead log synced at
// checkpoints: a write costs no disk flush in the frame, and a crash loses nothing but what a
// power cut in the last moments could. Main thread only. Errors throw std::runtime_error with
// SQLite's message.
class ServicesDatabase {
 public:
  struct QueuedRequest {
    std::int64_t id = 0;
    std::string method;  // "PUT", "POST"
    std::string path;    // below the service's address, percent-encoded
    std::string body;
    std::string key;  // sent along, so the service can tell a request sent twice
  };

  explicit ServicesDatabase(const std::filesystem::path& file);
  ~ServicesDatabase();
  ServicesDatabase(const ServicesDatabase&) = delete;
  ServicesDatabase& operator=(const ServicesDatabase&) = delete;

  // A document replaces the one at its path.
  void PutDocument(const std::string& path, const std::string& body);
  std::optional<std::string> Document(const std::string& path) const;
  // The paths of the documents right below `collection`, in order.
  std::vector<std::string> DocumentsIn(const std::string& collection) const;

  std::optional<std::string> Value(const std::string& key) const;
  void SetValue(const std::string& key, const std::string& value);
  void EraseValue(const std::string& key);

  // Returns the request's id; ids grow, so the oldest request has the lowest.
  std::int64_t Enqueue(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& key);
  std::optional<QueuedRequest> OldestQueued() const;
  void Dequeue(std::int64_t id);
  std::size_t QueuedCount() const;

 private:
  void Execute(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace engine
