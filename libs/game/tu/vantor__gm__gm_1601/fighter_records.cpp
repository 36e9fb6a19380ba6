// Per-fighter records: each family walks the 25 fighter records through
// one save-block accessor, which takes the SelKind.
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/save_totals.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Reads, raises, totals and tests per-fighter save records for guest callers, which pass arguments
// from r3 upwards and take results back in r3. The templates hold the logic, and the functions
// below them bind one accessor, or a flag accessor with a record accessor, to a template. An
// accessor call yields either the guest address of a record, which is then read at the record's
// own width, or a flag value used directly. Readers take a SelKind, while the functions that raise
// a score take a CKind and convert it first. The records themselves are the shared state, so a
// raised score shows up in the next read or total.
constexpr u32 kFighterRecords = 25;
// Starting value for the lowest-level walk, and so also the highest answer it can give.
constexpr u32 kLevelCap = 4;
// K tells apart several calls to one accessor within the same function. Templates that call it
// twice pass 0 and 1, and the others keep the default for a single site.
template <u32 Self, u32 Accessor, u32 K = rt::kSoleSite>
inline u32 field_of(Cpu& cpu, u32 s) {
  return call_from<Self, Accessor, K>(cpu, {s});
}
// The argument is already a SelKind, cut to its low byte and not range-checked, so callers must
// keep it below 25.
template <u32 Self, u32 Accessor>
inline void record_word(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}
// For 16-bit records. Reading one with the word version would pull in the two bytes that follow
// it.
template <u32 Self, u32 Accessor>
inline void record_half(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read16(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}
// Stores a score only when it beats the stored one.
template <u32 Self, u32 Accessor>
inline void raise_score(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Taken out of r4 before the first call, because guest calls work on the same registers and may
  // overwrite it.
  const u32 score = cpu.regs.gpr[4];
  // The caller passes a CKind here, unlike the readers, so it has to be converted before it can
  // select a record.
  const u32 s = call_from<Self, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF}) & 0xFF;
  const u32 p = field_of<Self, Accessor>(cpu, s);
  // The comparison is unsigned and strict. With 500 stored, 501 is written and returns 1, while
  // 500 or 499 leaves the record alone and returns 0.
  const bool raised = rt::read32(cpu, p) < score;
  if (raised) rt::write32(cpu, p, score);
  cpu.regs.gpr[3] = raised ? 1 : 0;
}
// The guest reads each word twice, through two calls.
template <u32 Self, u32 Accessor>
inline void sum_fetched_twice(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    // The value of this first read is dropped. Only the second read feeds the sum, so the double
    // fetch does not double the total.
    rt::read32(cpu, field_of<Self, Accessor, 0>(cpu, s));
    sum += rt::read32(cpu, field_of<Self, Accessor, 1>(cpu, s));
  }
  cpu.regs.gpr[3] = sum;
}
// Half selects the record width. Twenty-five 16-bit records add up to at most 1638375, so that sum
// fits in r3, while a sum of words wraps modulo 2^32.
template <u32 Self, u32 Accessor, bool Half>
inline void sum_fetched_once(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const u32 p = field_of<Self, Accessor>(cpu, s);
    sum += Half ? rt::read16(cpu, p) : rt::read32(cpu, p);
  }
  cpu.regs.gpr[3] = sum;
}
// Whether the flag accessor answers nonzero for every record (All) or for
// some record (not All); the walk stops at the first record that decides.
template <u32 Self, u32 Flag, bool All>
inline void fold_flags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const bool set = field_of<Self, Flag>(cpu, s) != 0;
    // One test serves both folds. For "some", a first set flag at record 3 returns 1 after four
    // calls; for "all", a clear flag at record 0 returns 0 after one. Reaching the end means no
    // record decided.
    if (set != All) {
      cpu.regs.gpr[3] = All ? 0 : 1;
      return;
    }
  }
  cpu.regs.gpr[3] = All ? 1 : 0;
}
template <u32 Self, u32 Accessor>
inline void lowest_level(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Starting at the cap means larger bytes never count: levels 5, 2 and 3 followed by higher ones
  // give 2, and a walk where all bytes are 4 or more gives 4. A lower byte is fetched again
  // through the second call site before it is kept.
  u32 m = kLevelCap;
  for (u32 s = 0; s < kFighterRecords; ++s)
    if (rt::read8(cpu, field_of<Self, Accessor, 0>(cpu, s)) < m) m = rt::read8(cpu, field_of<Self, Accessor, 1>(cpu, s));
  cpu.regs.gpr[3] = m;
}
// Turns the flag round and normalises it: 1 when the accessor gives 0, and 0 for whatever nonzero
// value it gives.
template <u32 Self, u32 Flag>
inline void flag_clear(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = field_of<Self, Flag>(cpu, cpu.regs.gpr[3] & 0xFF) == 0 ? 1 : 0;
}
// A count-or-time record: a count while its flag is clear.
template <u32 Self, u32 Flag, u32 Record>
inline void record_count(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // 0xFFFFFFFF tells the caller that the record holds a time now, and the record is then not
  // fetched at all. record_time covers that case.
  cpu.regs.gpr[3] =
      field_of<Self, Flag>(cpu, s) != 0 ? 0xFFFFFFFF : rt::read32(cpu, field_of<Self, Record>(cpu, s));
}
// A zero pointer means the caller does not want this part. The value is cut to its low 8 bits.
inline void store_part(Cpu& cpu, u32 pointer, u32 value) {
  if (pointer != 0) rt::write8(cpu, pointer, u8(value));
}
// Hours, minutes, seconds and hundredths of a frame count, each stored
// through its pointer when the pointer is set.
template <u32 Self>
inline void store_time_split(Cpu& cpu, u32 t, const u32 (&pointers)[4]) {
  // Scales the leftover frames 0 to 59 onto 0 to 99, so that the last frame of a second shows as
  // 99 hundredths and never as 100.
  constexpr f64 kHundredthsScale = 99.0;
  constexpr f64 kLastFrame = 59.0;
  const f64 frames = int_to_float<Self>(cpu, 0, t % 60, false);
  const i32 hundredths = float_to_int<Self>(cpu, 0, ppc::fdivs(ppc::fmuls(frames, kHundredthsScale), kLastFrame));
  // At 60 frames a second, an hour is 216000 frames and a minute 3600. For t = 223319 this gives 1
  // hour, 62 % 60 = 2 minutes, 3721 % 60 = 1 second and 59 frames, which become 99 hundredths.
  store_part(cpu, pointers[0], t / 216000);
  store_part(cpu, pointers[1], (t / 3600) % 60);
  store_part(cpu, pointers[2], (t / 60) % 60);
  store_part(cpu, pointers[3], u32(hundredths));
}
template <u32 Self, u32 Flag, u32 Record>
inline void record_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // Copied before the accessor calls, since r4 to r7 need not survive them.
  const u32 pointers[4] = {cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6], cpu.regs.gpr[7]};
  // While the flag is clear the record is a count, so none of the four output bytes is written and
  // they keep the caller's values.
  if (field_of<Self, Flag>(cpu, s) == 0) return;
  store_time_split<Self>(cpu, rt::read32(cpu, field_of<Self, Record>(cpu, s)), pointers);
}
template <u32 Self, u32 Flag, u32 Record>
inline void total_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // There is no fighter argument here, so the pointers start at r3, one register earlier than in
  // record_time.
  const u32 pointers[4] = {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]};
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    // A total exists only when all 25 records hold times. One clear flag ends the walk with 0, and
    // the output bytes stay untouched because they are stored only after the loop.
    if (field_of<Self, Flag>(cpu, s) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    sum += rt::read32(cpu, field_of<Self, Record>(cpu, s));
  }
  store_time_split<Self>(cpu, sum, pointers);
  cpu.regs.gpr[3] = 1;
}

// Score groups 1 to 3: score, flag and level byte.
void gm_80162BD8(Cpu& cpu) { record_word<at::gm_80162BD8, at::gmMainLib_8015D0C0>(cpu); }
// Raises the same word that the reader above returns. Self must be the wrapper's own address, as
// it identifies the caller to call_from.
void fn_80162BFC(Cpu& cpu) { raise_score<at::fn_80162BFC, at::gmMainLib_8015D0C0>(cpu); }
void gm_80162C48(Cpu& cpu) { sum_fetched_twice<at::gm_80162C48, at::gmMainLib_8015D0C0>(cpu); }
// Flags come from a separate accessor whose result is tested directly, not read through as an
// address.
void fn_80162CCC(Cpu& cpu) { fold_flags<at::fn_80162CCC, at::gmMainLib_8015D0D8, false>(cpu); }
void gm_80162D1C(Cpu& cpu) { fold_flags<at::gm_80162D1C, at::gmMainLib_8015D0D8, true>(cpu); }
void gm_80162D6C(Cpu& cpu) { lowest_level<at::gm_80162D6C, at::gmMainLib_8015D194>(cpu); }
// The second group repeats the first with its own three accessors. A change to one group's trio
// must not mix in an accessor of another.
void gm_80162DD4(Cpu& cpu) { record_word<at::gm_80162DD4, at::gmMainLib_8015D1E8>(cpu); }
void fn_80162DF8(Cpu& cpu) { raise_score<at::fn_80162DF8, at::gmMainLib_8015D1E8>(cpu); }
void gm_80162E44(Cpu& cpu) { sum_fetched_twice<at::gm_80162E44, at::gmMainLib_8015D1E8>(cpu); }
void gm_80162EC8(Cpu& cpu) { fold_flags<at::gm_80162EC8, at::gmMainLib_8015D200, false>(cpu); }
void gm_80162F18(Cpu& cpu) { fold_flags<at::gm_80162F18, at::gmMainLib_8015D200, true>(cpu); }
void gm_80162F68(Cpu& cpu) { lowest_level<at::gm_80162F68, at::gmMainLib_8015D2BC>(cpu); }
void gm_80162FD0(Cpu& cpu) { record_word<at::gm_80162FD0, at::gmMainLib_8015D310>(cpu); }
void fn_80162FF4(Cpu& cpu) { raise_score<at::fn_80162FF4, at::gmMainLib_8015D310>(cpu); }
void gm_80163040(Cpu& cpu) { sum_fetched_twice<at::gm_80163040, at::gmMainLib_8015D310>(cpu); }
void fn_801630C4(Cpu& cpu) { fold_flags<at::fn_801630C4, at::gmMainLib_8015D328, false>(cpu); }
void gm_80163114(Cpu& cpu) { fold_flags<at::gm_80163114, at::gmMainLib_8015D328, true>(cpu); }
void gm_80163164(Cpu& cpu) { lowest_level<at::gm_80163164, at::gmMainLib_8015D3E4>(cpu); }
// This word record has only a reader and a total here.
void gm_801631CC(Cpu& cpu) { record_word<at::gm_801631CC, at::gmMainLib_8015D06C>(cpu); }
void gm_801631F0(Cpu& cpu) { sum_fetched_twice<at::gm_801631F0, at::gmMainLib_8015D06C>(cpu); }
// Reads the halfword that gm_80163298 raises.
void gm_80163274(Cpu& cpu) { record_half<at::gm_80163274, at::gmMainLib_8015D7EC>(cpu); }
// The training record, with its copy in the totals record.
void gm_80163298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80163298;
  const u32 v = cpu.regs.gpr[4] & 0xFFFF;
  const u32 s = call_from<self, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF}) & 0xFF;
  const u32 p = field_of<self, at::gmMainLib_8015D7EC>(cpu, s);
  // The copy is a u32 per SelKind, so fighter 3 lies 12 bytes past the start of the array, while
  // the main record is a u16.
  const u32 copy = kTotalsTraining + 4 * s;
  if (rt::read32(cpu, call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + copy) < v)
    rt::write32(cpu, call_from<self, at::gmMainLib_8015EDBC, 1>(cpu) + copy, v);
  // The two records are compared separately and may differ. The result reports only the main one:
  // 1 means the halfword rose, whatever happened to the copy.
  const bool raised = rt::read16(cpu, p) < v;
  if (raised) rt::write16(cpu, p, u16(v));
  cpu.regs.gpr[3] = raised ? 1 : 0;
}
// Count-or-time records 1 to 3.
void gm_8016332C(Cpu& cpu) { record_count<at::gm_8016332C, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
// Must use the same flag and record pair as the count reader above, since the flag decides how the
// one word is to be understood.
void gm_80163374(Cpu& cpu) { record_time<at::gm_80163374, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
void gm_801634D4(Cpu& cpu) { total_time<at::gm_801634D4, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
void gm_8016365C(Cpu& cpu) { flag_clear<at::gm_8016365C, at::gmMainLib_8015D6BC>(cpu); }
void gm_80163690(Cpu& cpu) { record_count<at::gm_80163690, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
void gm_801636D8(Cpu& cpu) { record_time<at::gm_801636D8, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
void gm_80163838(Cpu& cpu) { total_time<at::gm_80163838, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
void gm_801639C0(Cpu& cpu) { flag_clear<at::gm_801639C0, at::gmMainLib_8015D710>(cpu); }
void gm_801639F4(Cpu& cpu) { record_count<at::gm_801639F4, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
void gm_80163A3C(Cpu& cpu) { record_time<at::gm_80163A3C, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
void gm_80163B9C(Cpu& cpu) { total_time<at::gm_80163B9C, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
// Answers whether some record of the third pair already holds a time, whereas the total needs all
// of them to.
void fn_80163D24(Cpu& cpu) { fold_flags<at::fn_80163D24, at::gmMainLib_8015D710, false>(cpu); }
void fn_80163D74(Cpu& cpu) { fold_flags<at::fn_80163D74, at::gmMainLib_8015D764, false>(cpu); }
// Multi-man high scores.
void gm_Get3MinMultimanHighscore(Cpu& cpu) { record_half<at::gm_Get3MinMultimanHighscore, at::gmMainLib_8015D74C>(cpu); }
// The width flag has to match the reader: true goes with record_half, and false with record_word
// as in the endless and cruel totals.
void gm_Get3MinMultimanTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_Get3MinMultimanTotalHighscore, at::gmMainLib_8015D74C, true>(cpu);
}
void gm_Get15MinMultimanHighscore(Cpu& cpu) { record_half<at::gm_Get15MinMultimanHighscore, at::gmMainLib_8015D7A4>(cpu); }
void gm_Get15MinMultimanTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_Get15MinMultimanTotalHighscore, at::gmMainLib_8015D7A4, true>(cpu);
}
void gm_GetEndlessHighscore(Cpu& cpu) { record_word<at::gm_GetEndlessHighscore, at::gmMainLib_8015D7BC>(cpu); }
void gm_GetEndlessTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_GetEndlessTotalHighscore, at::gmMainLib_8015D7BC, false>(cpu);
}
void gm_GetCruelHighscore(Cpu& cpu) { record_word<at::gm_GetCruelHighscore, at::gmMainLib_8015D7D4>(cpu); }
void gm_GetCruelTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_GetCruelTotalHighscore, at::gmMainLib_8015D7D4, false>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
