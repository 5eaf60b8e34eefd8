/*
 * Runs AES-256-CBC through OpenSSL's EVP interface and converts between bytes and Base64 text. The
 * text overloads sit on the byte overloads: encryption ends in ToBase64, decryption starts with
 * FromBase64, and both directions meet in Transform. An object keeps one cipher context per
 * direction, and even the const methods change them, so calls on the same object must not overlap.
 */
#include "game/progress/AesCbc.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace Brenvik {

struct AesCbc::Transforms {
  EVP_CIPHER_CTX* encryptor = EVP_CIPHER_CTX_new();
  EVP_CIPHER_CTX* decryptor = EVP_CIPHER_CTX_new();
  ~Transforms() {
    EVP_CIPHER_CTX_free(encryptor);
    EVP_CIPHER_CTX_free(decryptor);
  }
};

AesCbc::AesCbc(const EncryptionSecrets& secrets)
    : key_(secrets.key), vector_(secrets.vector), transforms_(std::make_unique<Transforms>()) {
  if (transforms_->encryptor == nullptr || transforms_->decryptor == nullptr) {
    // The members are already built here, so the throw still frees whichever context was created;
    // freeing a null one does nothing.
    throw std::runtime_error("the AES transforms cannot be created");
  }
}

// Defined here because unique_ptr needs the complete Transforms type to delete it.
AesCbc::~AesCbc() = default;

Bytes AesCbc::Transform(const Bytes& input, bool encrypt) const {
  EVP_CIPHER_CTX* context = encrypt ? transforms_->encryptor : transforms_->decryptor;
  // Every call starts from the key and the vector again, like a fresh transform of the same kind.
  if (EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key_.bytes.data(), vector_.bytes.data(), encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("the AES transform cannot start");
  }
  // Padding adds up to a whole block when encrypting: 16 plain bytes become 32. The buffer leaves
  // room for that and is cut to the real length below.
  Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  int finished = 0;
  if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context, output.data() + written, &finished) != 1) {
    throw std::runtime_error(encrypt ? "encryption failed" : "decryption failed: wrong key or damaged data");
  }
  output.resize(static_cast<std::size_t>(written + finished));
  return output;
}

Bytes AesCbc::Encrypt(const Bytes& plain) const { return Transform(plain, true); }

Bytes AesCbc::Decrypt(const Bytes& cipher) const { return Transform(cipher, false); }

std::string AesCbc::Encrypt(std::string_view text) const {
  return ToBase64(Encrypt(Bytes(text.begin(), text.end())));
}

std::string AesCbc::Decrypt(std::string_view base64) const {
  const Bytes plain = Decrypt(FromBase64(base64));
  return std::string(plain.begin(), plain.end());
}

std::string AesCbc::ToBase64(const Bytes& bytes) {
  // Each started group of 3 bytes gives 4 characters: 5 bytes give 4 * ((5 + 2) / 3) = 8. The
  // encoder's closing zero lands on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

Bytes AesCbc::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("not Base64 text");
  Bytes bytes(text.size() / 4 * 3);
  const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) throw std::invalid_argument("not Base64 text");
  // The decoder counts the padding as zero bytes.
  std::size_t padding = 0;
  for (auto it = text.rbegin(); it != text.rend() && *it == '=' && padding < 2; ++it) ++padding;
  // Eight characters with one "=" decode to 6 bytes, of which 5 are kept.
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

}  // namespace Brenvik
