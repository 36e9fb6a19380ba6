#include "disc/sha1.h"

#include <openssl/evp.h>

#include <new>

namespace korv::disc {

Sha1Digest sha1(std::span<const u8> bytes) {
  Sha1Digest digest{};
  unsigned size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1) {
    // The one way a digest over memory can fail.
    throw std::bad_alloc();
  }
  return digest;
}

}  // namespace korv::disc
