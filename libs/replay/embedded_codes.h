#pragma once
// The two code texts built into the program (codes/bootloader.ini and
// codes/playback.ini beside this file, embedded when the program is built):
// the bootloader set, which the host writes before the guest starts, and
// the playback set, which the replay device serves to the guest.
#include <string_view>
#include <vector>

#include "replay/patch_codes.h"

namespace korv::replay {

std::string_view bootloader_text();
std::string_view playback_text();

// Their codes; a text that does not parse is fatal "built-in {} codes: {}"
// (the set's name, the error).
const std::vector<PatchCode>& bootloader_codes();
const std::vector<PatchCode>& playback_codes();

}  // namespace korv::replay
