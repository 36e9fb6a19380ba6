#pragma once
// The hook words that special moves store into the fighter record after a
// state change (which clears them): the effect pause and resume of hitlag
// (+0x21D4, +0x21D8), and the two clean-up functions of the copying kind,
// its KO hook and its interruption hook (state-bound at +0x21E4 and +0x21DC,
// persistent at +0x21E8 and +0x21E0). Each store is one word, in the order
// the function names.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game::state_hooks {

namespace at {
constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
constexpr u32 ftPv_Init_800EE74C = 0x800EE74C;  // the copying kind's KO clean-up
constexpr u32 ftPv_Init_800EE7B8 = 0x800EE7B8;  // its interruption clean-up
}  // namespace at

// efLib_PauseAll at +0x21D4, then efLib_ResumeAll at +0x21D8.
inline void install_effect_pause(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, at::efLib_PauseAll);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, at::efLib_ResumeAll);
}

// The KO hook (+0x21E4), then the interruption hook (+0x21DC).
inline void install_copy_clean_up_ko_first(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21E4, at::ftPv_Init_800EE74C);
  rt::write32(cpu, fp + fighter::x21DC, at::ftPv_Init_800EE7B8);
}

// The interruption hook (+0x21DC), then the KO hook (+0x21E4).
inline void install_copy_clean_up_interrupt_first(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21DC, at::ftPv_Init_800EE7B8);
  rt::write32(cpu, fp + fighter::x21E4, at::ftPv_Init_800EE74C);
}

// The persistent pair, which state changes leave alone: KO (+0x21E8), then
// interruption (+0x21E0).
inline void install_copy_clean_up_persistent(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21E8, at::ftPv_Init_800EE74C);
  rt::write32(cpu, fp + fighter::x21E0, at::ftPv_Init_800EE7B8);
}

}  // namespace korv::game::state_hooks
