// The conditions of the unlock events: play and trophy totals, per-fighter
// records, counted bits and the sticky flags that stay set once they held.
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

constexpr u32 kFighters = 25;
// Compared for equality, so a byte above 4 does not count as reached.
constexpr u32 kRecordValue = 4;
// The sticky condition record
constexpr u32 kCounter = 0x00;  // u32
constexpr u32 kFlag04 = 0x04, kFlag05 = 0x05, kFlag06 = 0x06;  // u8
constexpr u32 kCounterNeeded = 5000;
// The loop below runs to 11 but skips indexes from 6 on, so bits 6 to 10 have no effect on the
// result.
constexpr u32 kStageBitsNeeded = 6;  // stage unlock bits 0 to 5
constexpr u32 kStageBitLoop = 11;

void holds(Cpu& cpu, bool condition) { r3(cpu) = condition ? 1 : 0; }

template <u32 Threshold>
void play_total_at_least(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  holds(cpu, call_args<kBody, at::gm_GetVsPlayMatchTotal>(cpu) >= Threshold);
}

// The play total is fetched after the language has matched; in another language the answer is 0
// whatever the total.
template <u32 Language, u32 Threshold>
void play_total_in_language(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  holds(cpu, call_args<kBody, at::lbLang_GetLanguageSetting>(cpu) == Language &&
                 call_args<kBody, at::gm_GetVsPlayMatchTotal>(cpu) >= Threshold);
}

// The total is compared as signed, unlike the play totals, so a negative value fails the test.
template <i32 Threshold>
void trophy_total_at_least(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  holds(cpu, i32(call_args<kBody, at::Toy_GetTrophyTotal>(cpu)) >= Threshold);
}

// Some fighter's record byte at the accessor's address is 4.
template <u32 Accessor>
void fighter_byte_reached(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The accessor returns a guest address, which is read here, and the first match ends the search.
  for (u32 i = 0; i < kFighters; ++i)
    if (rt::read8(cpu, call_args<kBody, Accessor>(cpu, i)) == kRecordValue) return holds(cpu, true);
  holds(cpu, false);
}

// Some fighter's record field that the accessor returns is 1.
template <u32 Accessor>
void fighter_field_is_one(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Here the accessor's return value is itself the field, so no guest read follows.
  for (u32 i = 0; i < kFighters; ++i)
    if (call_args<kBody, Accessor>(cpu, i) == 1) return holds(cpu, true);
  holds(cpu, false);
}

// N goes in as the argument and must come back unchanged as the count; a smaller count answers 0.
template <u32 N>
void all_bits_counted(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  holds(cpu, call_args<kBody, at::fn_80163FA4>(cpu, N) == N);
}

// K keeps the record fetches in sticky_flag apart as separate call sites.
template <u32 K>
u32 sticky_record(Cpu& cpu) {
  return call_args<kBody, at::gmMainLib_8015EDC8, K>(cpu);
}

// Sets a sticky flag the first time `condition` holds; r3 is the flag after.
template <class F>
void sticky_flag(Cpu& cpu, u32 flag, F condition) {
  // The condition is evaluated only while the flag is 0, so a flag once set survives a condition
  // that later fails. The record address is fetched anew for the write, since the condition makes
  // guest calls of its own in between.
  if (rt::read8(cpu, sticky_record<0>(cpu) + flag) == 0 && condition()) rt::write8(cpu, sticky_record<1>(cpu) + flag, 1);
  r3(cpu) = rt::read8(cpu, sticky_record<2>(cpu) + flag);
}

bool all_stage_bits(Cpu& cpu) {
  for (u32 k = 0; k < kStageBitLoop; ++k) {
    if (k >= kStageBitsNeeded) continue;
    const u32 mask = rt::read16(cpu, call_args<kBody, at::gmMainLib_8015EDA4>(cpu));
    // Shifts the 64-bit value 1 left by k and leaves the low word in r4. For k = 3 that is 8, so a
    // mask of 0x37 fails here while 0x3F passes all six tests. The mask is fetched first so that
    // no guest call comes between the shift and the read of r4.
    call_args<kBody, at::__shl2i>(cpu, 0, 1, k);
    if ((cpu.regs.gpr[4] & mask) == 0) return false;
  }
  return true;
}

}  // namespace

void fn_801722BC(Cpu& cpu) { all_bits_counted<30>(cpu); }
void fn_801722F4(Cpu& cpu) { all_bits_counted<51>(cpu); }
void fn_8017232C(Cpu& cpu) { fighter_byte_reached<at::gmMainLib_8015D194>(cpu); }
void fn_80172380(Cpu& cpu) { fighter_byte_reached<at::gmMainLib_8015D2BC>(cpu); }
void fn_801723D4(Cpu& cpu) { fighter_byte_reached<at::gmMainLib_8015D3E4>(cpu); }
void fn_80172428(Cpu& cpu) { fighter_field_is_one<at::gmMainLib_8015D1AC>(cpu); }
void fn_80172478(Cpu& cpu) { fighter_field_is_one<at::gmMainLib_8015D2D4>(cpu); }
void fn_801724D0(Cpu& cpu) { play_total_at_least<100>(cpu); }
void fn_80172504(Cpu& cpu) { play_total_at_least<1000>(cpu); }
void fn_80172538(Cpu& cpu) { play_total_at_least<10000>(cpu); }
void fn_8017256C(Cpu& cpu) { play_total_at_least<100000>(cpu); }
void fn_801725A8(Cpu& cpu) { play_total_at_least<1000000>(cpu); }
void fn_801725E4(Cpu& cpu) { play_total_in_language<0, 6800>(cpu); }
void fn_80172624(Cpu& cpu) { play_total_in_language<1, 4995>(cpu); }
void fn_80172664(Cpu& cpu) { play_total_at_least<50000>(cpu); }
void fn_80172698(Cpu& cpu) { trophy_total_at_least<50>(cpu); }
void fn_801726CC(Cpu& cpu) { trophy_total_at_least<100>(cpu); }
void fn_80172700(Cpu& cpu) { trophy_total_at_least<150>(cpu); }
void fn_80172734(Cpu& cpu) { trophy_total_at_least<200>(cpu); }
void fn_80172768(Cpu& cpu) { trophy_total_at_least<250>(cpu); }

void fn_80173510(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  sticky_flag(cpu, kFlag05, [&] { return all_stage_bits(cpu); });
}

void fn_801735F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  sticky_flag(cpu, kFlag04, [&] { return call_args<kBody, at::gm_80164ABC>(cpu) != 0; });
}

void fn_80173644(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Tests the live counter without a sticky flag, so the answer drops back to 0 if the counter
  // falls below 5000.
  holds(cpu, rt::read32(cpu, call_args<kBody, at::gmMainLib_8015EDC8>(cpu) + kCounter) >= kCounterNeeded);
}

void fn_8017367C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Both calls must answer nonzero in the same check, and the second is made only if the first
  // did.
  sticky_flag(cpu, kFlag06, [&] {
    return call_args<kBody, at::gm_80164ABC>(cpu) != 0 && call_args<kBody, at::gm_80164600>(cpu) != 0;
  });
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
