/*
 * Hashes bytes already in memory in one call; failure throws std::bad_alloc.
 */
#pragma once
// SHA-1 (FIPS 180-4).
#include <array>
#include <span>

#include "disc/error.h"

namespace korv::disc {

using Sha1Digest = std::array<u8, 20>;

Sha1Digest sha1(std::span<const u8> bytes);

}  // namespace korv::disc
