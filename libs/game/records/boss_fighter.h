#pragma once
// The boss kinds' fields: the boss words of the Fighter record (kind
// variables from +0x222C and the state variables from +0x2340), and the two
// bosses' special-attribute blocks. Offsets one field per line, ascending
// within each namespace.
#include "base/ints.h"

namespace korv::game::boss_fighter {

}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

}  // namespace korv::game::skarrum_attributes
