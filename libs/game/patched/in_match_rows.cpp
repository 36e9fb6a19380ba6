#include "game/patched/rows.h"

namespace korv::game::patched {

// The variants of fighter and stage functions, in name order.
std::span<const PatchedFunction* const> in_match_rows() { return {}; }

}  // namespace korv::game::patched
