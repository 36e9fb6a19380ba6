/*
 * Looks an address up in a manifest loaded on the first call and kept, with no_frame taking
 * precedence over a size.
 */
#include "game/testing/tables_frame.h"

#include "game/testing/manifest.h"

namespace korv::game::testing {

std::optional<u32> tables_frame(u32 addr) {
  static const Manifest manifest = read_manifest(KORV_DATA_DIR);
  const auto it = manifest.functions.find(addr);
  if (it == manifest.functions.end()) return std::nullopt;
  if (it->second.no_frame) return 0;
  return it->second.frame;
}

}  // namespace korv::game::testing
