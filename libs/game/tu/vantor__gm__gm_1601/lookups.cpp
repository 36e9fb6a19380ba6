// The sound balance levels, keyed look-ups, trophies of a mode and HUD
// colours.
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Turns a sound balance into two channel levels and answers small table look-ups for trophies,
// keyed values and colours. A balance from -100 to 100 becomes a position from 0 to 100, from
// which one helper lowers the level on one side of the centre and the other helper on the other
// side. The levels are either returned singly or handed to the two audio calls. The look-ups take
// keys in registers, scan or index guest tables, and return a value or an address in r3, each with
// its own answer for a miss.
constexpr f64 kBalanceSpan = 200.0;
constexpr f64 kPercent = 100.0;
constexpr f64 kHalf = 50.0;
constexpr f64 kFullLevel = 127.0;
constexpr u32 kFullLevelWord = 127;
constexpr u32 kBalanceOffset = 100;
constexpr u32 kTableEnd = 0x21;
// The balance's position in percent: 0 at -100, 50 at the centre.
template <u32 Self>
inline f64 balance_position(Cpu& cpu, u32 r3) {
  // The low byte is signed, and the offset moves -100..100 to 0..200 before scaling. A balance of
  // 50 gives 150 / 200 * 100 = 75.
  const f64 x = int_to_float<Self>(cpu, 0, sign_extend8(r3) + kBalanceOffset, true);
  return ppc::fmuls(ppc::fdivs(x, kBalanceSpan), kPercent);
}
// The level that falls as the balance goes towards 100.
template <u32 Self, u32 K>
inline u32 level_falling_right(Cpu& cpu, f64 p) {
  // From the centre downwards the level stays full. At position 75 it is 127 * 25 / 50 = 63.5
  // before the integer conversion, and at 100 it reaches 0.
  if (!(p > kHalf)) return kFullLevelWord;
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(ppc::fsubs(kPercent, p), kHalf))));
}
// The level that falls as the balance goes towards -100.
template <u32 Self, u32 K>
inline u32 level_falling_left(Cpu& cpu, f64 p) {
  // Mirror of the helper above. At exactly 50 neither comparison holds, so a centred balance gives
  // 127 on both sides.
  if (!(p < kHalf)) return kFullLevelWord;
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(p, kHalf))));
}
constexpr u32 kKeyedEntry = 8;
// The trophy table of a mode number: one per group of modes.
inline u32 trophy_id(Cpu& cpu, u32 ckind, u32 mode) {
  const u32 table = (mode == 3 || mode == 21)   ? at::lbl_803B7978
                    : (mode == 4 || mode == 22) ? at::lbl_803B79BC
                                                : at::lbl_803B7A00;
  // The table entry is a signed halfword, widened with its sign so that a negative id stays
  // negative in the 32-bit result. ckind is not range-checked.
  return u32(i32(i16(rt::read16(cpu, table + 2 * ckind))));
}
template <u32 Self, u32 Field>
inline void trophy_field(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = trophy_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  // Returns the address of the field inside the trophy's record, not its content, so the caller
  // does the read.
  cpu.regs.gpr[3] = call_from<Self, at::Toy_8030813C>(cpu, {id}) + Field;
}

void gm_801601C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 p = balance_position<at::gm_801601C4>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = level_falling_right<at::gm_801601C4, 0>(cpu, p);
}
void gm_80160244(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 p = balance_position<at::gm_80160244>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = level_falling_left<at::gm_80160244, 0>(cpu, p);
}
void gm_801602C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_801602C0;
  const f64 p = balance_position<self>(cpu, cpu.regs.gpr[3]);
  const u32 right = level_falling_right<self, 0>(cpu, p);
  // The second conversion in this function, hence site 1 where the other level uses 0.
  const u32 left = level_falling_left<self, 1>(cpu, p);
  call_from<self, at::lbAudioAx_80024614>(cpu, {right});
  call_from<self, at::lbAudioAx_800245F4>(cpu, {left});
}
void gm_801603B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 self = at::gm_801603B0;
  // Applies the balance kept in the save data, whereas gm_801602C0 takes it from the caller. Both
  // end in the same two audio calls.
  const u32 b = sign_extend8(call_from<self, at::gmMainLib_8015ED74>(cpu));
  const u32 left = call_from<self, at::gm_80160244>(cpu, {b});
  const u32 right = call_from<self, at::gm_801601C4>(cpu, {b});
  call_from<self, at::lbAudioAx_80024614>(cpu, {right});
  call_from<self, at::lbAudioAx_800245F4>(cpu, {left});
}
void fn_80160400(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  for (u32 e = at::ckind_victory_themes;; e += kKeyedEntry) {
    // Keys are signed bytes compared with all of r3, so a negative key has to arrive
    // sign-extended.
    if (sign_extend8(rt::read8(cpu, e)) == key) {
      cpu.regs.gpr[3] = rt::read32(cpu, e + 4);
      return;
    }
    // The end is tested one entry ahead, after the current one failed to match. The table
    // therefore needs at least one real entry, and a miss gives 0xFFFFFFFF, not 0.
    if (rt::read8(cpu, e + kKeyedEntry) == kTableEnd) {
      cpu.regs.gpr[3] = 0xFFFFFFFF;
      return;
    }
  }
}
void gm_80160438(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  u32 e = at::lbl_803D53A8;
  const u32 first = rt::read32(cpu, e);
  // Here keys are whole words. The first entry skips the loop when it matches or is the end mark,
  // and its value word is then returned as it stands.
  if (first != key && first != kTableEnd) {
    for (;;) {
      e += kKeyedEntry;
      const u32 k = rt::read32(cpu, e);
      // Tested before the key, so searching for 0x21 itself past the first entry gives 0, the same
      // answer as a miss.
      if (k == kTableEnd) {
        cpu.regs.gpr[3] = 0;
        return;
      }
      if (k == key) break;
    }
  }
  cpu.regs.gpr[3] = rt::read32(cpu, e + 4);
}
void gm_80160474(Cpu& cpu) { cpu.regs.gpr[3] = trophy_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }
void gm_801604DC(Cpu& cpu) { trophy_field<at::gm_801604DC, 0x4>(cpu); }
void gm_80160564(Cpu& cpu) { trophy_field<at::gm_80160564, 0x24>(cpu); }
void fn_80160840(Cpu& cpu) {
  // Only the low byte counts, and values of 4 and above all become 4.
  const u32 v = cpu.regs.gpr[3] & 0xFF;
  cpu.regs.gpr[3] = v < 4 ? v : 4;
}
// The HUD colour of a player: by team in a team battle, else by pad port.
void gm_80160854(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  const u32 team = cpu.regs.gpr[4] & 0xFF;
  const bool teams = (cpu.regs.gpr[5] & 0xFF) != 0;
  const bool not_human = (cpu.regs.gpr[6] & 0xFF) != 0;
  // Teams 2 and 3 swap places in the colour order. A human on team 2 gets 3, and a non-human on
  // that team gets 3 + 5 = 8.
  constexpr u32 kTeamColours[] = {0, 1, 3, 2};
  constexpr u32 kOtherColours = 5;
  constexpr u32 kNeutral = 4;
  // Also the answer for port 0, ports above 3 and team numbers above 4.
  u32 index = 0;
  if (teams) {
    if (team < 4)
      index = kTeamColours[team] + (not_human ? kOtherColours : 0);
    else if (team == 4)
      index = kNeutral;
  } else if (not_human) {
    index = kNeutral;
  } else if (port >= 1 && port <= 3) {
    index = port;
  }
  cpu.regs.gpr[3] = index;
}
// The colour goes out as a 4-byte record in r3, through the stack.
void gm_80160968(Cpu& cpu) {
  rt::Frame frame = rt::frame_alloca(cpu, 8);
  const u32 slot = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, slot, rt::read32(cpu, at::lbl_803B7864 + 4 * (cpu.regs.gpr[3] & 0xFF)));
  cpu.regs.gpr[3] = rt::read32(cpu, slot);
}
// The walk has no end of its own; the table's 28 entries bound it here, and
// a key that none holds gives 0.
void gm_801647F8(Cpu& cpu) {
  constexpr u32 kEntries = 28;
  constexpr u32 kAliasKey = 0x20;
  constexpr u32 kAliasedTo = 0x0E;
  const u32 low = cpu.regs.gpr[3] & 0xFF;
  // Key 0x20 shares the entry of 0x0E, so it is replaced before the search.
  const u32 key = low == kAliasKey ? kAliasedTo : low;
  cpu.regs.gpr[3] = 0;
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 e = at::lbl_803D5168 + 2 * i;
    // Entries are two bytes, value first and key second. The first match wins, and a stored value
    // of 0 looks the same as a miss.
    if (rt::read8(cpu, e + 1) == key) {
      cpu.regs.gpr[3] = rt::read8(cpu, e);
      return;
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
