#pragma once
// The start-up check and parse of the main executable: only the executable
// the translated program was made from is parsed.
#include <span>
#include <string>
#include <string_view>

#include "disc/dol.h"
#include "disc/error.h"
#include "disc/image.h"

namespace korv::disc {

// SHA-1 of the supported release's main executable, 40 lower-case
// hexadecimal characters: the build's KORV_MAIN_DOL_SHA1 (generated into a
// library of its own), by default a value that matches no executable.
extern const std::string_view kExpectedMainDolSha1;

// Reads the main executable, compares its SHA-1 with `kExpectedMainDolSha1`
// and parses it. Fails with `Disc` (unreadable), `WrongExecutable` (another
// executable) or `InvalidDol`.
Result<Dol> open_disc(DiscImage& disc);

// `open_disc` against another expected digest (for executables built in
// tests). The text of `WrongExecutable` still names the built-in digest.
Result<Dol> open_disc_expecting(DiscImage& disc, std::string_view expected_sha1);

// The SHA-1 of `bytes` as 40 lower-case hexadecimal characters.
std::string sha1_hex(std::span<const u8> bytes);

}  // namespace korv::disc
