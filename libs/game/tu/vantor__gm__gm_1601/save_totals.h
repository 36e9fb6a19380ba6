#pragma once
// Counters and running totals of the save block: the additions, the held and
// raised updates and the accessor calls around them.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

constexpr u32 kBalanceLimit = 9999;
constexpr u32 kResetEndCodes[] = {7, 8};
constexpr u32 kStaminaMode = 31;
constexpr u32 kCoinRule = 2;
// Fields of the totals record.
constexpr u32 kTotalsCoinMatches = 0x4;
constexpr u32 kTotalsKnockOuts = 0xC;
constexpr u32 kTotalsBalance = 0x14;
constexpr u32 kTotalsFighterMatches = 0x18;  // u16 per SelKind
constexpr u32 kTotalsTraining = 0x114;       // u32 per SelKind
constexpr u32 kPlayerSeconds = 0x4;          // beside the versus results counter
inline bool is_reset_end(u32 end) {
  end &= 0xFF;
  return end == kResetEndCodes[0] || end == kResetEndCodes[1];
}
inline void add32(Cpu& cpu, u32 addr, u32 amount) { rt::write32(cpu, addr, rt::read32(cpu, addr) + amount); }
inline void add8(Cpu& cpu, u32 addr, u32 amount) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) + amount)); }
inline void increment16_saturating(Cpu& cpu, u32 addr) {
  const u32 v = rt::read16(cpu, addr);
  rt::write16(cpu, addr, v == 0xFFFF ? u16(0xFFFF) : u16(v + 1));
}
inline void raise32(Cpu& cpu, u32 addr, u32 v) {
  if (rt::read32(cpu, addr) < v) rt::write32(cpu, addr, v);
}
template <u32 Accessor>
inline u32 counter_of(Cpu& cpu) {
  return call_from<at::gm_SetupHumanResultsScreen, Accessor>(cpu);
}
// Adds r3 to one save-block word; r3 is left holding the word's address.
template <u32 Self, u32 Accessor>
inline void add_to_total(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 amount = cpu.regs.gpr[3];
  add32(cpu, call_from<Self, Accessor>(cpu), amount);
}
// The copy's accessor is called before each of the guest's two reads and
// before its store.
template <u32 Self, u32 Accessor>
inline void add_through_three_fetches(Cpu& cpu, u32 field, u32 amount) {
  rt::read32(cpu, call_from<Self, Accessor, 0>(cpu) + field);
  const u32 v = rt::read32(cpu, call_from<Self, Accessor, 1>(cpu) + field);
  rt::write32(cpu, call_from<Self, Accessor, 2>(cpu) + field, v + amount);
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
