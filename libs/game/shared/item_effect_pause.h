#pragma once
// The freeze callbacks that an item state change clears and that the
// capsule ball's creatures store again at once: the effect pause when the
// item is frozen (+0xD28), then the effect resume when it is released
// (+0xD2C), one word each in that order.
#include "game/records/item.h"
#include "rt/access.h"

namespace korv::game::item_effect_pause {

namespace at {
constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
}  // namespace at

inline void install(rt::Cpu& cpu, u32 ip) {
  rt::write32(cpu, ip + item::hit_pause_enter_cb, at::efLib_PauseAll);
  rt::write32(cpu, ip + item::hit_pause_exit_cb, at::efLib_ResumeAll);
}

}  // namespace korv::game::item_effect_pause
