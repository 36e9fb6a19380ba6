#pragma once
// The check every disc image passes before anything else uses it: it must
// open with the image reader and carry the one supported release.
#include <filesystem>

#include "disc/error.h"
#include "disc/image.h"

namespace korv::disc {

inline constexpr char kExpectedGameId[] = "VNTR77";
inline constexpr u8 kExpectedRevision = 2;

// Opens the image and checks its header's game id (bytes 0-5) and revision
// (byte 7). Fails with `DiscError::Disc` when the image does not open and
// with `DiscError::WrongGame` when it is another game or release.
Result<DiscImage> probe_disc_image(const std::filesystem::path& path);

}  // namespace korv::disc
