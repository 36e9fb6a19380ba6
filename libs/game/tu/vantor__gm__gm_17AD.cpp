// The results screen's statistic getters: one number per player from the
// shown match result, distances converted by the saved language, every
// result clamped to what a statistic row can print.
#include "game/port.h"
#include "game/records/match_result.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_17AD {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_8017AD04 = 0x8017AD04;
constexpr u32 fn_8017AD28 = 0x8017AD28;
constexpr u32 fn_8017AD48 = 0x8017AD48;
constexpr u32 fn_8017AD78 = 0x8017AD78;
constexpr u32 fn_8017ADA8 = 0x8017ADA8;
constexpr u32 fn_8017AE0C = 0x8017AE0C;
constexpr u32 fn_8017AE70 = 0x8017AE70;
constexpr u32 fn_8017AED8 = 0x8017AED8;
constexpr u32 fn_8017AF40 = 0x8017AF40;
constexpr u32 fn_8017AFA8 = 0x8017AFA8;
constexpr u32 fn_8017B010 = 0x8017B010;
constexpr u32 fn_8017B07C = 0x8017B07C;
constexpr u32 fn_8017B0E4 = 0x8017B0E4;
constexpr u32 fn_8017B14C = 0x8017B14C;
constexpr u32 fn_8017B1B4 = 0x8017B1B4;
constexpr u32 fn_8017B21C = 0x8017B21C;
constexpr u32 fn_8017B280 = 0x8017B280;
constexpr u32 fn_8017B2E4 = 0x8017B2E4;
constexpr u32 fn_8017B348 = 0x8017B348;
constexpr u32 fn_8017B3AC = 0x8017B3AC;
constexpr u32 fn_8017B410 = 0x8017B410;
constexpr u32 fn_8017B4D0 = 0x8017B4D0;
constexpr u32 fn_8017B534 = 0x8017B534;
constexpr u32 fn_8017B598 = 0x8017B598;
constexpr u32 fn_8017B5FC = 0x8017B5FC;
constexpr u32 fn_8017B660 = 0x8017B660;
constexpr u32 fn_8017B6C4 = 0x8017B6C4;
constexpr u32 fn_8017B728 = 0x8017B728;
constexpr u32 fn_8017B78C = 0x8017B78C;
constexpr u32 fn_8017B7F0 = 0x8017B7F0;
constexpr u32 fn_8017B854 = 0x8017B854;
constexpr u32 fn_8017B8B8 = 0x8017B8B8;
constexpr u32 fn_8017B91C = 0x8017B91C;
constexpr u32 fn_8017B9F4 = 0x8017B9F4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace player = match_result::player_result;

// The largest six-digit number. The limit is applied to both signs, so a negative statistic stops
// at -999999.
constexpr i32 kPrintable = 999999;
constexpr f64 kCentimetresPerFoot = 30.4788;
constexpr f64 kCentimetresPerMetre = 100.0;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// Expects low <= high. Values equal to a limit pass through unchanged.
constexpr i32 clamp(i32 x, i32 low, i32 high) { return x < low ? low : (x > high ? high : x); }
constexpr i32 printable(i32 x) { return clamp(x, -kPrintable, kPrintable); }

// The shown match result, from the function's one call of the getter.
template <u32 Self>
u32 shown_result(Cpu& cpu) {
  return call_from<kBody, at::fn_80174274>(cpu);
}

// Limits r3 to the range from -r4 to r4, with the bound chosen by the caller: 1200000 with 999999
// gives 999999, and -5 stays -5. head_to_head calls it through its guest address.
void fn_8017AD04(Cpu& cpu) {
  const i32 x = i32(r3(cpu)), m = i32(cpu.regs.gpr[4]);
  r3(cpu) = u32(x > m ? m : (x > -m ? x : -m));
}

template <i32 Bound>
void clamp_to(Cpu& cpu) {
  // The same symmetric limit with the bound fixed at compile time. With 9999, an input of -20000
  // becomes -9999.
  r3(cpu) = u32(clamp(i32(r3(cpu)), -Bound, Bound));
}

enum class Read : u8 { word, word_less_self_destructs, half, byte };

// A statistic at `Offset` of the player's entry.
template <u32 Self, u32 Offset, Read How = Read::word>
void statistic(Cpu& cpu) {
  // The player index is saved first, because the getter's return value replaces r3.
  const u32 p = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = match_result::player(shown_result<Self>(cpu), p);
  switch (How) {
    // The word is taken as signed before the limit, so 0xFFFFFFFF becomes -1 and not 999999.
    case Read::word: r3(cpu) = u32(printable(i32(rt::read32(cpu, entry + Offset)))); break;
    case Read::word_less_self_destructs:
      // The subtraction wraps as unsigned and is then read as signed, so 2 falls with 5
      // self-destructs give -3.
      r3(cpu) = u32(printable(i32(rt::read32(cpu, entry + Offset) - rt::read16(cpu, entry + player::self_destructs))));
      break;
    // A half word reaches at most 65535 and a byte at most 255. Both are below the limit, so
    // neither needs a clamp.
    case Read::half: r3(cpu) = rt::read16(cpu, entry + Offset); break;
    case Read::byte: r3(cpu) = rt::read8(cpu, entry + Offset); break;
  }
}

// A distance in centimetres at `Offset`, in feet or metres by the saved
// language. `Rounded` is the form that divides in double precision for feet
// and converts metres through the float path too.
template <u32 Self, u32 Offset, bool Rounded>
void distance(Cpu& cpu) {
  const u32 p = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 result = shown_result<Self>(cpu);
  // The result's address is fetched before the language is asked for, and the distance is read
  // after both calls. The two calls should stay in this order.
  const u32 us = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu);
  const u32 v = rt::read32(cpu, match_result::player(result, p) + Offset);
  // Metres in the plain form use whole-number division, which drops the remainder: 12345 gives
  // 123. The comparison is unsigned, so a distance of 100000000 or more gives 999999.
  if (!Rounded && us == 0) {
    r3(cpu) = v / 100 > u32(kPrintable) ? u32(kPrintable) : v / 100;
    return;
  }
  // The distance is converted as unsigned and rounded to single, which loses exactness above
  // 16777216: 16777217 becomes 16777216.
  const f64 s = ppc::to_single(int_to_float<Self>(cpu, 0, v, false));
  f64 f1;
  // The two feet forms can differ in the last bit. One divides by the double constant and rounds
  // the quotient, while the other rounds the constant to single first.
  if (us == 0)
    f1 = ppc::fdivs(s, kCentimetresPerMetre);
  else if (Rounded)
    f1 = ppc::frsp(ppc::fdiv(s, kCentimetresPerFoot));
  else
    f1 = ppc::fdivs(s, ppc::to_single(kCentimetresPerFoot));
  // The conversion helper takes its argument in f1, so the quotient has to be put there before the
  // call.
  set_fpr(cpu.regs, 1, f1);
  // The helper drops the fraction, so 123.45 gives 123. Even the largest distance is only about
  // 141 million feet, so the change to signed cannot turn it negative before the limit is applied.
  r3(cpu) = u32(printable(i32(call_from<kBody, at::__cvt_fp2unsigned>(cpu))));
}

// Player B's count against player C of the head-to-head table, -1 for the
// player against himself or when player A is absent.
enum class Against : u8 { fixed_opponent, fixed_player };

template <u32 Self, u32 Other, Against Form>
void head_to_head(Cpu& cpu) {
  // The caller's player is p, and Other is fixed by the template. One form reads p's count against
  // Other, the other reads Other's count against p.
  const u32 p = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 result = shown_result<Self>(cpu);
  const u32 b = Form == Against::fixed_opponent ? p : Other;
  const u32 c = Form == Against::fixed_opponent ? Other : p;
  // Absence is tested only for the fixed player Other. The player passed in is not tested, so
  // callers should pass one who took part.
  if (b == c || rt::read8(cpu, match_result::player(result, Other) + player::slot_type) == player::kAbsent) {
    // This is -1 to a caller that reads the word as signed. A real count cannot be negative, so
    // the two are never confused.
    r3(cpu) = 0xFFFFFFFF;
    return;
  }
  // Each player's entry holds a row of u16 counts indexed by opponent, so opponent 3 is 6 bytes
  // into the row.
  const u32 v = rt::read16(cpu, match_result::player(result, b) + player::versus_counts + 2 * c);
  // The limit is applied by a call to the guest address rather than by printable. A u16 count
  // never reaches 999999, so the value comes back unchanged.
  r3(cpu) = call_from<kBody, at::fn_8017AD04>(cpu, {v, u32(kPrintable)});
}

constexpr rt::ReturnKind kWord = rt::return_kind::r3;

// Ordered by guest address and not by statistic, which is why offset 0x80 follows 0x8C. Each
// instance is given its own address as Self.
constexpr Port kPorts[] = {
    {at::fn_8017AD04, fn_8017AD04, kWord},
    {at::fn_8017AD28, clamp_to<9999>, kWord},
    {at::fn_8017AD48, clamp_to<9999999>, kWord},
    {at::fn_8017AD78, clamp_to<99999>, kWord},
    {at::fn_8017ADA8, statistic<at::fn_8017ADA8, player::coins>, kWord},
    {at::fn_8017AE0C, statistic<at::fn_8017AE0C, player::knock_outs>, kWord},
    {at::fn_8017AE70, head_to_head<at::fn_8017AE70, 0, Against::fixed_opponent>, kWord},
    {at::fn_8017AED8, head_to_head<at::fn_8017AED8, 1, Against::fixed_opponent>, kWord},
    {at::fn_8017AF40, head_to_head<at::fn_8017AF40, 2, Against::fixed_opponent>, kWord},
    {at::fn_8017AFA8, head_to_head<at::fn_8017AFA8, 3, Against::fixed_opponent>, kWord},
    {at::fn_8017B010, statistic<at::fn_8017B010, player::falls, Read::word_less_self_destructs>, kWord},
    {at::fn_8017B07C, head_to_head<at::fn_8017B07C, 0, Against::fixed_player>, kWord},
    {at::fn_8017B0E4, head_to_head<at::fn_8017B0E4, 1, Against::fixed_player>, kWord},
    {at::fn_8017B14C, head_to_head<at::fn_8017B14C, 2, Against::fixed_player>, kWord},
    {at::fn_8017B1B4, head_to_head<at::fn_8017B1B4, 3, Against::fixed_player>, kWord},
    {at::fn_8017B21C, statistic<at::fn_8017B21C, player::self_destructs, Read::half>, kWord},
    {at::fn_8017B280, statistic<at::fn_8017B280, 0x40>, kWord},
    {at::fn_8017B2E4, statistic<at::fn_8017B2E4, 0x44>, kWord},
    {at::fn_8017B348, statistic<at::fn_8017B348, 0x48>, kWord},
    {at::fn_8017B3AC, statistic<at::fn_8017B3AC, 0x4C>, kWord},
    {at::fn_8017B410, distance<at::fn_8017B410, 0x5C, false>, kWord},
    {at::fn_8017B4D0, statistic<at::fn_8017B4D0, 0x6C>, kWord},
    {at::fn_8017B534, statistic<at::fn_8017B534, 0x70>, kWord},
    {at::fn_8017B598, statistic<at::fn_8017B598, 0x34, Read::byte>, kWord},
    {at::fn_8017B5FC, statistic<at::fn_8017B5FC, 0x74>, kWord},
    {at::fn_8017B660, statistic<at::fn_8017B660, 0x78>, kWord},
    {at::fn_8017B6C4, statistic<at::fn_8017B6C4, 0x7C>, kWord},
    {at::fn_8017B728, statistic<at::fn_8017B728, 0x84>, kWord},
    {at::fn_8017B78C, statistic<at::fn_8017B78C, 0x88>, kWord},
    {at::fn_8017B7F0, statistic<at::fn_8017B7F0, 0x8C>, kWord},
    {at::fn_8017B854, statistic<at::fn_8017B854, 0x80>, kWord},
    {at::fn_8017B8B8, statistic<at::fn_8017B8B8, 0x90>, kWord},
    {at::fn_8017B91C, distance<at::fn_8017B91C, 0x94, true>, kWord},
    {at::fn_8017B9F4, distance<at::fn_8017B9F4, 0x98, true>, kWord},
};
// Checked at compile time, so a new getter has to be inserted at the place its address gives it.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the getters reachable by their guest addresses. head_to_head depends on this too, since it
// calls fn_8017AD04 by address.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17AD
