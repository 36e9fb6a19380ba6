#pragma once
// A kind's clean-up for a cut-short move stored in both of the fighter's
// interruption words after each state change (which clears them): +0x21DC,
// which the common code calls when the action is cut short, then +0x21E4,
// called on a KO, one word each in that order.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game::interruption_hooks {

inline void install(rt::Cpu& cpu, u32 fp, u32 clean_up) {
  rt::write32(cpu, fp + fighter::x21DC, clean_up);
  rt::write32(cpu, fp + fighter::x21E4, clean_up);
}

}  // namespace korv::game::interruption_hooks
