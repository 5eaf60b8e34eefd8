/*
 * Answers the cloud interface from the local services database, without any request leaving the
 * process. SetDocument and AddDocument both end in Store, and each sign-in or write passes its
 * outcome, good or bad, to Answer. The signed-in user is kept both in the database and in the base
 * class, and the constructor brings the first back into the second.
 */
#include "engine/platform/EmbeddedCloudBackend.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/core/LogSink.h"
#include "engine/platform/CloudFiles.h"
#include "engine/platform/InstallId.h"
#include "engine/platform/RandomId.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The first 16 bytes of SHA-256 over a fixed label and the install id, as 32 hexadecimal digits.
std::string UserIdFor(const std::string& installId) {
  // The same install id always gives the same user id, so signing out and in again returns to the
  // same user. Changing the label would change that id.
  const std::string input = "ironcourse-embedded-user:" + installId;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Uses half of the 32-byte digest, two digits a byte: 0x3A becomes "3a".
  for (unsigned int i = 0; i < 16; ++i) {
    id += kHex[digest[i] >> 4];
    id += kHex[digest[i] & 0x0F];
  }
  return id;
}

// Ids the store chooses for added documents: 20 of A-Z, a-z, 0-9 (about 119 bits).
constexpr std::size_t kDocumentIdLength = 20;

}  // namespace

EmbeddedCloudBackend::EmbeddedCloudBackend(const fs::path& folder, AnalyticsWriter analytics)
    : database_(folder / kServicesDatabaseFile),
      userId_(UserIdFor(LoadOrCreateInstallId(folder / kInstallIdFile))),
      analytics_(std::move(analytics)) {
  RestoreUser(LoadSignedInUser(database_));
}

void EmbeddedCloudBackend::SignInAnonymously(CloudCallback done) {
  // A user who is already signed in is kept, and the callback still gets a success.
  if (!CurrentUser()) {
    CloudUser user{userId_, ""};
    try {
      // Saved before ChangeUser, so a failed write leaves nobody signed in.
      SaveSignedInUser(database_, user);
    } catch (const std::exception& error) {
      Answer(std::move(done), {CloudOutcome::Failed, error.what()});
      return;
    }
    ChangeUser(std::move(user));
  }
  Answer(std::move(done), {});
}

void EmbeddedCloudBackend::SignOut() {
  try {
    // Unlike a sign-in, a sign-out goes ahead when it cannot be saved: the user is gone for this
    // run, but may be restored in the next.
    SaveSignedInUser(database_, std::nullopt);
  } catch (const std::exception& error) {
    LogSink::Warning(std::string("The sign-out cannot be kept for the next run: ") + error.what());
  }
  ChangeUser(std::nullopt);
}

void EmbeddedCloudBackend::SetDocument(const CloudPath& path, const Json& document, CloudCallback done) {
  Store(path, document, std::move(done));
}

void EmbeddedCloudBackend::AddDocument(const CloudPath& collection, const Json& document, CloudCallback done) {
  // The random id becomes the last name of the path, so "users/abc/logs" gets a document
  // "users/abc/logs/" plus 20 characters.
  Store(collection.Child(RandomAlphanumeric(kDocumentIdLength)), document, std::move(done));
}

void EmbeddedCloudBackend::Store(const CloudPath& path, const Json& document, CloudCallback done) {
  try {
    // Serialising happens inside the try as well, so an exception from either step reaches the
    // caller as a Failed answer.
    database_.PutDocument(path.Text(), document.dump());
  } catch (const std::exception& error) {
    Answer(std::move(done), {CloudOutcome::Failed, error.what()});
    return;
  }
  Answer(std::move(done), {});
}

void EmbeddedCloudBackend::LogEvent(const std::string& name, const Json& parameters) {
  // Calling an empty std::function would throw, so a backend made without a writer drops its
  // events.
  if (AnalyticsCollectionEnabled() && analytics_) analytics_(name, parameters);
}

}  // namespace engine
