/*
 * Reads the main executable, hashes it and parses it only if the digest matches, so parse_dol sees
 * no other executable's bytes.
 */
#include "disc/open_disc.h"

#include <fmt/format.h>

#include "disc/sha1.h"

namespace korv::disc {

std::string sha1_hex(std::span<const u8> bytes) {
  std::string text;
  text.reserve(40);
  for (u8 byte : sha1(bytes)) fmt::format_to(std::back_inserter(text), "{:02x}", byte);
  return text;
}

Result<Dol> open_disc(DiscImage& disc) { return open_disc_expecting(disc, kExpectedMainDolSha1); }

Result<Dol> open_disc_expecting(DiscImage& disc, std::string_view expected_sha1) {
  Result<std::vector<u8>> bytes = read_main_executable(disc);
  if (!bytes) return bytes.error();
  std::string found = sha1_hex(bytes.value());
  // Compared as text, so an expected digest written with upper-case letters does not match.
  if (found != expected_sha1) return DiscError{DiscError::WrongExecutable{std::move(found)}};
  return parse_dol(std::move(bytes).value());
}

}  // namespace korv::disc
