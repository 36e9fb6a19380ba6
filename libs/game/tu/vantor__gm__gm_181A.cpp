// The multi-man modes in the match: the enemy stream that enters player slots
// 1-5 one at a time, the end conditions of each mode, the KO count and the
// per-kind records; and the opening demo match's camera script.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/records/multi_man.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/variadic_word_list.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gm_gm_181A {
namespace {

namespace at {
// Runs the multi-man match modes by feeding enemies from a sequence into player slots 1 to 5, and
// scripts the camera of the opening demo. gm_80182554 clears the result record, and gm_80182174
// copies the mode's sequence and installs fn_80181E18, which counts KOs, tests the mode's end and
// lets enemies in on each run. The sequence, counters and result live at fixed guest addresses, so
// nothing is kept on the host between calls. Afterwards fn_80182B5C and gm_80182578 compare the
// result with the stored records. The demo half is separate: gm_80183218 resets the script stage
// and installs fn_80182F40.
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80024C84 = 0x80024C84;
constexpr u32 Camera_8002E6FC = 0x8002E6FC;
constexpr u32 Camera_8002EB5C = 0x8002EB5C;
constexpr u32 Camera_8002EC7C = 0x8002EC7C;
constexpr u32 Camera_8002ED9C = 0x8002ED9C;
constexpr u32 Camera_8002EEC8 = 0x8002EEC8;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_SetPlayerAndEntityCpuLevel = 0x800335B8;
constexpr u32 Player_SetMoreFlagsBit4 = 0x80034824;
constexpr u32 Player_GetFalls = 0x80034CA4;
constexpr u32 Player_SetFalls = 0x80034E04;
constexpr u32 Player_SetSelfDestructs = 0x8003528C;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_SetNametagSlotID = 0x800355E0;
constexpr u32 Player_800368F8 = 0x800368F8;
constexpr u32 gmMainLib_8015D6BC = 0x8015D6BC;
constexpr u32 gmMainLib_8015D710 = 0x8015D710;
constexpr u32 gmMainLib_8015DB00 = 0x8015DB00;
constexpr u32 gmMainLib_8015DB18 = 0x8015DB18;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AEFC = 0x8016AEFC;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_8016B350 = 0x8016B350;
constexpr u32 gm_8016B364 = 0x8016B364;
constexpr u32 gm_8016B378 = 0x8016B378;
constexpr u32 gm_8016EDDC = 0x8016EDDC;
constexpr u32 fn_8016EF98 = 0x8016EF98;
constexpr u32 gm_80181A14 = 0x80181A14;
constexpr u32 gm_80181A24 = 0x80181A24;
constexpr u32 gm_80181A34 = 0x80181A34;
constexpr u32 gm_80181A44 = 0x80181A44;
constexpr u32 gm_80181AC8 = 0x80181AC8;
constexpr u32 gm_80181B64 = 0x80181B64;
constexpr u32 fn_80181BFC = 0x80181BFC;
constexpr u32 fn_80181C80 = 0x80181C80;
constexpr u32 fn_80181E18 = 0x80181E18;
constexpr u32 gm_80182174 = 0x80182174;
constexpr u32 gm_IsMultimanVorshMode = 0x80182510;
constexpr u32 gm_80182554 = 0x80182554;
constexpr u32 gm_80182578 = 0x80182578;
constexpr u32 fn_80182B5C = 0x80182B5C;
constexpr u32 gm_80182DF0 = 0x80182DF0;
constexpr u32 fn_80182F40 = 0x80182F40;
constexpr u32 gm_80183218 = 0x80183218;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4BA8 = 0x801A4BA8;
constexpr u32 gm_801BF6D8 = 0x801BF6D8;
constexpr u32 gm_801BF6F8 = 0x801BF6F8;
constexpr u32 ifStock_802FA2D0 = 0x802FA2D0;
constexpr u32 un_802FD28C = 0x802FD28C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 lbl_803D8D08 = 0x803D8D08;
constexpr u32 lbl_803D9188 = 0x803D9188;  // the mode data file's name
constexpr u32 lbl_803D9198 = 0x803D9198;  // its six symbol names, 28 bytes apart
constexpr u32 lbl_80472ED8 = 0x80472ED8;
constexpr u32 lbl_80473594 = 0x80473594;
constexpr u32 lbl_804D65E0 = 0x804D65E0;
constexpr u32 lbl_804D65E8 = 0x804D65E8;  // the opening demo's script stage
}  // namespace at

namespace mm = multi_man;
namespace ps = match_start::player;

static_assert(at::lbl_80472ED8 == mm::state::kAddress);
static_assert(at::lbl_80473594 == mm::result::kAddress);
static_assert(at::lbl_803D8D08 == mm::records::kAddress);
static_assert(at::lbl_804D65E0 == mm::view::kAddress);

// These give guest addresses, not values. An entry's address is the state base, plus the start of
// the list, plus kSize times its index, plus the field; the index is not checked, so callers keep
// it below kEntries.
constexpr u32 state(u32 field) { return mm::state::kAddress + field; }
constexpr u32 result(u32 field) { return mm::result::kAddress + field; }
constexpr u32 entry(u32 i, u32 field) { return state(mm::state::entries) + mm::entry::kSize * i + field; }
constexpr u32 kTemplate = state(mm::state::enemy_template);

constexpr u32 kEnemySlots = 5;  // slots 1-5
constexpr u32 kEmptySlot = 3;
constexpr u32 kNoName = 120;
// Compared with the start delay, which fn_80181E18 raises by one per run and stops at
// kLastDelayFrame + 1. A value above that stop would never be reached and no enemy would enter.
constexpr i32 kFirstEntryFrame = 91;
constexpr u32 kTimedKoMode = 33;  // shows 10 less the KOs
constexpr u32 kLongKoMode = 34;   // shows 100 less the KOs
constexpr u32 kClockModeA = 35, kClockModeB = 36;
constexpr u32 kOneFallModeA = 37, kOneFallModeB = 38;
constexpr u32 kClockSeconds = 59;
constexpr u32 kEndWon = 7, kEndLost = 5;
constexpr u32 kProcPriority = 21;
constexpr u32 kProcClass = 15, kProcGroup = 17;

// Counts the enemies still in the match; each inactive slot is written to
// `out` when it is not 0, so that it ends up holding the highest one.
template <u32 Self, u32 FallsSite, u32 TypeSite>
u32 count_active(Cpu& cpu, u32 out) {
  // A slot is in the match when it has no falls and its type is not 3; the type is asked only when
  // the falls are 0. Slots are visited upwards, so with slots 2 and 4 out the count is 3 and `out`
  // ends at 4. With all five in, `out` keeps whatever it held before.
  u32 count = 0;
  for (u32 k = 1; k <= kEnemySlots; ++k) {
    bool active = call_from<Self, at::Player_GetFalls, FallsSite>(cpu, {k}) == 0;
    if (active) active = call_from<Self, at::Player_GetPlayerSlotType, TypeSite>(cpu, {k}) != kEmptySlot;
    if (active) {
      ++count;
    } else if (out != 0) {
      rt::write32(cpu, out, k);
    }
  }
  return count;
}

// The KO count while entry i is the first one not used: every used entry an
// enemy that entered, less those still in, plus the ones re-armed by loops.
u32 ko_count(Cpu& cpu, u32 i, u32 active) {
  // Entries are used in order, so i of them have sent an enemy. With i = 7, three still in and a
  // carry of 5, the count is 4 + 5 = 9. The clamp keeps the difference at 0 when more enemies are
  // in than i, which can follow a loop back.
  const i32 gone = i32(i) - i32(active);
  return u32((gone < 0 ? 0 : gone) + i32(rt::read32(cpu, state(mm::state::ko_carry))));
}

void gm_80181A14(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, result(mm::result::cleared)); }

void gm_80181A24(Cpu& cpu) { cpu.regs.gpr[3] = rt::read16(cpu, result(mm::result::ko_count)); }

void gm_80181A34(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, result(mm::result::frames)); }

// Element r3 of mode r4's records set to r5; other modes are ignored.
void gm_80181A44(Cpu& cpu) {
  // The subtraction is unsigned, so a mode below kFirstMode wraps to a huge number and the one
  // comparison rejects modes on both sides of the range. The element in r3 is not checked and must
  // lie inside the mode's array.
  const u32 m = cpu.regs.gpr[4] - mm::kFirstMode;
  if (m >= mm::kModes) return;
  rt::write8(cpu, mm::records::kAddress + mm::records::kModeSize * m + mm::records::cleared + cpu.regs.gpr[3],
             u8(cpu.regs.gpr[5]));
}

void gm_80181AC8(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[4] - mm::kFirstMode;
  if (m >= mm::kModes) return;
  rt::write16(cpu, mm::records::kAddress + mm::records::kModeSize * m + mm::records::best_kos + 2 * cpu.regs.gpr[3],
              u16(cpu.regs.gpr[5]));
}

void gm_80181B64(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[4] - mm::kFirstMode;
  if (m >= mm::kModes) return;
  rt::write32(cpu, mm::records::kAddress + mm::records::kModeSize * m + mm::records::best_frames + 4 * cpu.regs.gpr[3],
              cpu.regs.gpr[5]);
}

void fn_80181BFC(Cpu& cpu) {
  // r3 is saved first because the player calls inside count_active overwrite it. It may be 0 when
  // the caller wants only the count.
  const u32 out = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = count_active<at::fn_80181BFC, 0, 0>(cpu, out);
}

// Lets one enemy in from entry a, into the highest free slot, when fewer
// than the entry allows are in and the start delay is over.
void fn_80181C80(Cpu& cpu) {
  constexpr u32 self = at::fn_80181C80;
  // Each early return leaves the entry ready and changes no slot, so the proc can call again with
  // the same entry on a later run. Only a full pass marks it used, which keeps the stream at one
  // enemy per call.
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 start = cpu.regs.gpr[1] + 0x10;
  const u32 slot_word = cpu.regs.gpr[1] + 0x38;
  call_from<self, at::gm_GetCurrentGameMode>(cpu);
  // The template is copied to the frame so that the entry's own values below change this enemy
  // only and the shared template stays as the set-up left it.
  copy_words(cpu, start, kTemplate, ps::kSize);
  const u32 count = count_active<self, 0, 0>(cpu, slot_word);
  if (count >= rt::read8(cpu, entry(a, mm::entry::max_active))) return;
  // With all five slots taken the slot word was not written by this call:
  // an entry that allows more than five waits rather than use a stale slot.
  if (count == kEnemySlots) return;
  if (i32(rt::read32(cpu, state(mm::state::start_delay))) < kFirstEntryFrame) return;
  // The chosen slot is inactive, so a type other than 3 means its last enemy has fallen. Its falls
  // must go back to 0 before the slot is filled again, or count_active would treat the new enemy
  // as out.
  if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {rt::read32(cpu, slot_word)}) != kEmptySlot) {
    call_from<self, at::Player_SetFalls>(cpu, {rt::read32(cpu, slot_word), 0});
    call_from<self, at::Player_SetSelfDestructs>(cpu, {rt::read32(cpu, slot_word), 0});
    call_from<self, at::fn_8016EF98>(cpu, {rt::read32(cpu, slot_word)});
  }
  rt::write32(cpu, entry(a, mm::entry::state), u32(mm::entry::kUsed));
  // Enemies go on the side opposite to slot 0: team 1 when slot 0 is on team 0, and team 0 for any
  // other team value.
  const u32 team = call_from<self, at::Player_GetTeam>(cpu, {0});
  rt::write8(cpu, start + ps::team, team == 0 ? 1 : 0);
  rt::write8(cpu, start + ps::character_kind, rt::read8(cpu, entry(a, mm::entry::kind)));
  rt::write8(cpu, start + ps::cpu_level, rt::read8(cpu, entry(a, mm::entry::cpu_level)));
  rt::write8(cpu, start + ps::cpu_type, rt::read8(cpu, entry(a, mm::entry::cpu_type)));
  store_f32(cpu, start + ps::attack_ratio, f32_at(cpu, entry(a, mm::entry::attack_ratio)));
  store_f32(cpu, start + ps::defense_ratio, f32_at(cpu, entry(a, mm::entry::defense_ratio)));
  call_from<self, at::gm_8016EDDC>(cpu, {rt::read32(cpu, slot_word), start});
  call_from<self, at::Player_SetNametagSlotID>(cpu, {rt::read32(cpu, slot_word), kNoName});
  call_from<self, at::un_802FD28C>(cpu, {rt::read32(cpu, slot_word)});
  rt::write32(cpu, state(mm::state::spawn_count), rt::read32(cpu, state(mm::state::spawn_count)) + 1);
}

// Ends the match through the match controller.
template <u32 Self, u32 K>
void end_match(Cpu& cpu, u32 cause) {
  call_from<Self, at::gm_8016B33C, K>(cpu, {cause});
  call_from<Self, at::gm_8016B328, K>(cpu);
}

// The per-frame proc of a multi-man match.
void fn_80181E18(Cpu& cpu) {
  constexpr u32 self = at::fn_80181E18;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 m = u8(call_from<self, at::gm_GetCurrentGameMode>(cpu));
  const i32 delay = i32(rt::read32(cpu, state(mm::state::start_delay)));
  if (delay <= mm::state::kLastDelayFrame) rt::write32(cpu, state(mm::state::start_delay), u32(delay + 1));
  if (m == kTimedKoMode || m == kLongKoMode) {
    call_from<self, at::Player_GetFalls, 0>(cpu, {0});
  } else if (m == kClockModeA || m == kClockModeB) {
    // The clock modes are won by lasting this long: both values must match in the same run. The
    // cleared byte is set before the match is ended. The code then runs on, so the KO count of
    // this last frame can still be stored below.
    if (call_from<self, at::gm_8016AEEC>(cpu) == 0 && u16(call_from<self, at::gm_8016AEFC>(cpu)) == kClockSeconds) {
      rt::write8(cpu, result(mm::result::cleared), 1);
      end_match<self, 0>(cpu, kEndWon);
    }
  } else if (m == kOneFallModeA || m == kOneFallModeB) {
    // One fall of slot 0 ends these modes. The cleared byte is left alone; gm_80182578 does not
    // look at it for them.
    if (call_from<self, at::Player_GetFalls, 1>(cpu, {0}) != 0) end_match<self, 1>(cpu, kEndLost);
  }
  // The first entry not marked used says what to do next: let an enemy in, end the match, or loop
  // back. If all kEntries are used the proc stops here, so a sequence needs an end or loop entry
  // to keep the KO count running.
  u32 i = 0;
  while (i < mm::state::kEntries && i32(rt::read32(cpu, entry(i, mm::entry::state))) == mm::entry::kUsed) ++i;
  if (i == mm::state::kEntries) return;
  const u32 mode = rt::read32(cpu, result(mm::result::mode));
  if (mode == kTimedKoMode || mode == kLongKoMode)
    rt::write32(cpu, result(mm::result::frames), call_from<self, at::gm_GetFrameCount>(cpu));
  u32 active = call_from<self, at::fn_80181BFC, 0>(cpu, {0});
  rt::write16(cpu, result(mm::result::ko_count), u16(ko_count(cpu, i, active)));
  active = call_from<self, at::fn_80181BFC, 1>(cpu, {0});
  const u32 kos = ko_count(cpu, i, active);
  // With 4 KOs mode 33 shows 10 - 4 = 6 and mode 34 shows 96; the other modes show 4. The count
  // stored above is the plain number in each mode.
  const u32 shown = m == kTimedKoMode ? 10 - kos : m == kLongKoMode ? 100 - kos : kos;
  call_from<self, at::ifStock_802FA2D0, 0>(cpu, {shown});
  const i32 s = i32(rt::read32(cpu, entry(i, mm::entry::state)));
  if (s == mm::entry::kReady) {
    call_from<self, at::fn_80181C80, 0>(cpu, {i});
  } else if (s == mm::entry::kEnd) {
    if (count_active<self, 2, 0>(cpu, 0) == 0) {
      rt::write8(cpu, result(mm::result::cleared), 1);
      end_match<self, 2>(cpu, kEndWon);
    }
  } else {
    // A loop back: the entries from s on are ready again and their enemies
    // count as KOs.
    for (i32 j = s; j < i32(i); ++j) {
      // The state holds the index to go back to. With i = 8 and s = 3, entries 3 to 7 become ready
      // and the carry grows by 5; a scan that stops at 3 then gives 3 + 5, the same total as 8
      // before, as long as no more than 3 enemies are in.
      rt::write32(cpu, entry(u32(j), mm::entry::state), u32(mm::entry::kReady));
      rt::write32(cpu, state(mm::state::ko_carry), rt::read32(cpu, state(mm::state::ko_carry)) + 1);
    }
    call_from<self, at::fn_80181C80, 1>(cpu, {rt::read32(cpu, entry(i, mm::entry::state))});
    active = call_from<self, at::fn_80181BFC, 2>(cpu, {0});
    call_from<self, at::ifStock_802FA2D0, 1>(cpu, {ko_count(cpu, i, active)});
  }
}

// The match set-up: the mode data file's sequences, the enemy template and
// the mode's sequence copied in, the per-frame proc installed.
void gm_80182174(Cpu& cpu) {
  constexpr u32 self = at::gm_80182174;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 m = u8(call_from<self, at::gm_GetCurrentGameMode>(cpu));
  // Pairs of (where the symbol goes, its name), closed by 0; from the
  // seventh word on they go on the stack.
  const u32 tables = state(mm::state::mode_tables);
  constexpr u32 kNameStride = 28;
  u32 words[2 * mm::kModes + 1];
  for (u32 k = 0; k < mm::kModes; ++k) {
    words[2 * k] = tables + 4 * k;
    words[2 * k + 1] = at::lbl_803D9198 + kNameStride * k;
  }
  words[2 * mm::kModes] = 0;
  cpu.regs.gpr[3] = at::lbl_803D9188;
  place_word_list(cpu, words);
  clear_float_args_flag(cpu);
  // The mode tables hold their pointers only after this call, and the sequence copy below reads
  // one of them.
  call_guest_at_bl_or_last<self, at::lbArchive_80016DBC>(cpu);
  // These must be cleared before the proc starts, as it reads them on its first run; a carry left
  // from an earlier match would add to the KO count.
  rt::write32(cpu, state(mm::state::spawn_count), 0);
  rt::write32(cpu, state(mm::state::ko_carry), 0);
  rt::write32(cpu, state(mm::state::start_delay), 0);
  call_from<self, at::gm_SetupPlayerDefaults>(cpu, {kTemplate});
  // The kind set here is replaced for each enemy, as fn_80181C80 writes the entry's own kind over
  // it. One stock matches count_active, which treats a single fall as out.
  rt::write8(cpu, kTemplate + ps::character_kind, 27);
  rt::write8(cpu, kTemplate + ps::slot_type, 1);
  rt::write8(cpu, kTemplate + ps::stocks, 1);
  set_flag(cpu, kTemplate, ps::flags_bit108, true);
  if (mm::is_mode(m)) {
    const u32 src = rt::read32(cpu, tables + 4 * (m - mm::kFirstMode));
    for (u32 n = 0; n < mm::state::kEntries; ++n) {
      const u32 from = src + mm::entry::kSize * n;
      namespace e = mm::entry;
      // Play overwrites the states, so the proc works on a copy and the file data stays as loaded.
      // The end entry is copied before the loop breaks; without it the proc would run on into
      // entries left from an earlier match.
      rt::write32(cpu, entry(n, e::state), rt::read32(cpu, from + e::state));
      rt::write8(cpu, entry(n, e::max_active), rt::read8(cpu, from + e::max_active));
      rt::write8(cpu, entry(n, e::kind), rt::read8(cpu, from + e::kind));
      store_f32(cpu, entry(n, e::attack_ratio), f32_at(cpu, from + e::attack_ratio));
      store_f32(cpu, entry(n, e::defense_ratio), f32_at(cpu, from + e::defense_ratio));
      rt::write8(cpu, entry(n, e::cpu_level), rt::read8(cpu, from + e::cpu_level));
      rt::write8(cpu, entry(n, e::cpu_type), rt::read8(cpu, from + e::cpu_type));
      if (i32(rt::read32(cpu, from + e::state)) == e::kEnd) break;
    }
  }
  rt::write8(cpu, result(mm::result::pad_port), u8(call_from<self, at::Player_GetPadPort>(cpu, {0})));
  rt::write8(cpu, result(mm::result::nametag), u8(call_from<self, at::Player_GetNametagSlotID>(cpu, {0})));
  const u32 g = call_from<self, at::GObj_Create>(cpu, {kProcClass, kProcGroup, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80181E18, kProcPriority});
  call_from<self, at::gm_80168F88>(cpu);
}

void gm_IsMultimanVorshMode(Cpu& cpu) {
  constexpr u32 self = at::gm_IsMultimanVorshMode;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = mm::is_mode(u8(call_from<self, at::gm_GetCurrentGameMode>(cpu))) ? 1 : 0;
}

void gm_80182554(Cpu& cpu) {
  // Starts a fresh result for character kind r3 and mode r4. It has to come before the match,
  // since it wipes the cleared byte, the frames and the KO count that the match writes and
  // gm_80182578 reads.
  rt::write32(cpu, result(mm::result::kind), cpu.regs.gpr[3]);
  rt::write32(cpu, result(mm::result::mode), cpu.regs.gpr[4]);
  rt::write8(cpu, result(mm::result::cleared), 0);
  rt::write32(cpu, result(mm::result::frames), 0);
  rt::write16(cpu, result(mm::result::ko_count), 0);
}

u32 best_frames_at(u32 mode, u32 kind) { return mm::records::mode_block(mode) + mm::records::best_frames + 4 * kind; }
u32 cleared_at(u32 mode, u32 kind) { return mm::records::mode_block(mode) + mm::records::cleared + kind; }
u32 best_kos_at(u32 mode, u32 kind) { return mm::records::mode_block(mode) + mm::records::best_kos + 2 * kind; }

// The character's save-data flag of mode 33 or 34 (read, as the guest does,
// whether or not it is used).
template <u32 Self>
u32 save_data_flag(Cpu& cpu, u32 mode, u32 kind) {
  // Mode 33 asks one save-data function and any other mode asks the second, so callers come here
  // only for 33 and 34. The kind is converted by gm_CKindToSelKind before it is used.
  if (mode == kTimedKoMode) {
    const u32 sel = u8(call_from<Self, at::gm_CKindToSelKind, 0>(cpu, {kind & 0xFF}));
    return call_from<Self, at::gmMainLib_8015D6BC>(cpu, {sel});
  }
  const u32 sel = u8(call_from<Self, at::gm_CKindToSelKind, 1>(cpu, {kind & 0xFF}));
  return call_from<Self, at::gmMainLib_8015D710>(cpu, {sel});
}

// Writes the match's outcome into the records where it beats them.
void gm_80182578(Cpu& cpu) {
  constexpr u32 self = at::gm_80182578;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 m = rt::read32(cpu, result(mm::result::mode));
  if (!mm::is_mode(m)) return;
  const u32 k = rt::read32(cpu, result(mm::result::kind));
  if (m == kTimedKoMode || m == kLongKoMode) {
    const u32 best_kos = rt::read16(cpu, best_kos_at(m, k));
    const u32 best_frames = rt::read32(cpu, best_frames_at(m, k));
    const u32 flag = save_data_flag<self>(cpu, m, k);
    if (rt::read8(cpu, result(mm::result::cleared)) != 0) {
      const u32 t = rt::read32(cpu, result(mm::result::frames));
      // Only a strictly shorter time counts: 3000 against a record of 3000 changes nothing, and a
      // record of 0 could not be beaten. A new best replaces the cleared byte, the time and the KO
      // count together, so the three describe the same match.
      if (t >= best_frames) return;
      const u32 k2 = rt::read32(cpu, result(mm::result::kind));
      const u32 m2 = rt::read32(cpu, result(mm::result::mode));
      if (!mm::is_mode(m2)) return;
      rt::write8(cpu, cleared_at(m2, k2), rt::read8(cpu, result(mm::result::cleared)));
      rt::write32(cpu, best_frames_at(m2, k2), t);
      rt::write16(cpu, best_kos_at(m2, k2), rt::read16(cpu, result(mm::result::ko_count)));
      return;
    }
    // A match not won counts only until the character has the mode's flag.
    if (flag != 0) return;
    // A tie keeps the old record. The time and the cleared byte are not touched on this path.
    if (best_kos >= rt::read16(cpu, result(mm::result::ko_count))) return;
    const u32 k2 = rt::read32(cpu, result(mm::result::kind));
    const u32 m2 = rt::read32(cpu, result(mm::result::mode));
    if (mm::is_mode(m2)) rt::write16(cpu, best_kos_at(m2, k2), rt::read16(cpu, result(mm::result::ko_count)));
    return;
  }
  const u32 best_kos = rt::read16(cpu, best_kos_at(m, k));
  rt::read32(cpu, best_frames_at(m, k));
  if (m == kClockModeA || m == kClockModeB) {
    if (rt::read8(cpu, result(mm::result::cleared)) == 0) return;
    const u32 v = rt::read16(cpu, result(mm::result::ko_count));
    if (best_kos >= v) return;
    rt::write8(cpu, cleared_at(m, k), rt::read8(cpu, result(mm::result::cleared)));
    rt::write16(cpu, best_kos_at(m, k), u16(v));
    return;
  }
  const u32 v = rt::read16(cpu, result(mm::result::ko_count));
  if (best_kos >= v) return;
  rt::write16(cpu, best_kos_at(m, k), u16(v));
}

// The record cue at the end of a match, or the other pair of values when a
// KO-count match was not won.
void fn_80182B5C(Cpu& cpu) {
  constexpr u32 self = at::fn_80182B5C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // This makes the comparisons of gm_80182578 without writing, so it must run before that method
  // stores the new values: afterwards a fresh best would equal the record and no cue would be
  // given.
  const u32 m = rt::read32(cpu, result(mm::result::mode));
  if (!mm::is_mode(m)) return;
  const u32 k = rt::read32(cpu, result(mm::result::kind));
  const u32 best_kos = rt::read16(cpu, best_kos_at(m, k));
  const u32 best_frames = rt::read32(cpu, best_frames_at(m, k));
  bool cue = false;
  if (m == kTimedKoMode || m == kLongKoMode) {
    save_data_flag<self>(cpu, m, k);
    if (rt::read8(cpu, result(mm::result::cleared)) != 0) {
      cue = rt::read32(cpu, result(mm::result::frames)) < best_frames;
    } else {
      call_from<self, at::gm_8016B364, 0>(cpu, {328});
      call_from<self, at::gm_8016B378>(cpu, {40});
    }
  } else if (m == kClockModeA || m == kClockModeB) {
    cue = rt::read8(cpu, result(mm::result::cleared)) != 0 && best_kos < rt::read16(cpu, result(mm::result::ko_count));
  } else {
    cue = best_kos < rt::read16(cpu, result(mm::result::ko_count));
  }
  if (!cue) return;
  call_from<self, at::gm_8016B350>(cpu, {40000});
  call_from<self, at::gm_8016B364, 1>(cpu, {324});
  // The port byte is sign-extended, so 0xFF is passed as -1, while the name byte is passed
  // unsigned.
  const u32 port = u32(i32(i8(rt::read8(cpu, result(mm::result::pad_port)))));
  const u32 tag = rt::read8(cpu, result(mm::result::nametag));
  call_from<self, at::gm_80167858>(cpu, {port, tag, 13, 90});
}

// One character kind's records of one mode, in the view record.
void gm_80182DF0(Cpu& cpu) {
  // Fills one shared view record and returns its address, so a caller must use the values before
  // the next call. A mode outside the range still returns the address, with the earlier contents
  // in place.
  const u32 k = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  if (mm::is_mode(m)) {
    write_byte_bits(cpu, mm::view::kAddress + mm::view::cleared_byte, mm::view::kClearedMask,
                    rt::read8(cpu, cleared_at(m, k)) & 1);
    rt::write16(cpu, mm::view::kAddress + mm::view::kos, rt::read16(cpu, best_kos_at(m, k)));
    // Modes 35 to 38 leave the frames field as it was, so it is meaningful only for 33 and 34.
    if (m == kTimedKoMode || m == kLongKoMode)
      rt::write32(cpu, mm::view::kAddress + mm::view::frames, rt::read32(cpu, best_frames_at(m, k)));
  }
  cpu.regs.gpr[3] = mm::view::kAddress;
}

// The opening demo's camera turned to player p at random angles; the demo
// runs it at two places of its script.
constexpr u32 kDegreeBits = 0x3C8EFA35;  // pi / 180 in single precision

template <u32 K>
void point_camera_at(Cpu& cpu, u32 p) {
  constexpr u32 self = at::fn_80182F40;
  set_fpr(cpu.regs, 1, 60.0);
  call_from<self, at::Camera_8002EEC8, K>(cpu);
  call_from<self, at::Camera_8002E6FC, K>(cpu, {p});
  set_fpr(cpu.regs, 1, 30.0);
  call_from<self, at::Camera_8002ED9C, K>(cpu);
  // With draws of 0 to 70 the tilt runs from -35 to 35 degrees; a draw of 50 gives 15 degrees,
  // about 0.262 once turned into radians. The turn below is not shifted, so draws of 0 to 15 are
  // used as degrees directly.
  const i32 tilt = i32(call_from<self, at::TUL_Randi, 2 * K>(cpu, {71})) - 35;
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::single_to_double(kDegreeBits), ppc::frsp(f64(tilt))));
  call_from<self, at::Camera_8002EC7C, K>(cpu);
  const i32 turn = i32(call_from<self, at::TUL_Randi, 2 * K + 1>(cpu, {16}));
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::single_to_double(kDegreeBits), ppc::frsp(f64(turn))));
  call_from<self, at::Camera_8002EB5C, K>(cpu);
}

constexpr u32 kDemoPlayers = 4;
constexpr u32 kQuitButtons = 0x1100;
// The comparison is greater than, so the demo runs through count 1199 and ends at 1200.
constexpr u32 kLastDemoFrame = 1199;
constexpr u32 kFirstTurnFrame = 400, kSecondTurnFrame = 640, kStandardCameraFrame = 880;
constexpr u32 kDemoLevel = 2, kFeaturedLevel = 9;
constexpr u32 kTitleScene = 3;

// The opening demo's per-frame proc.
void fn_80182F40(Cpu& cpu) {
  constexpr u32 self = at::fn_80182F40;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if ((call_from<self, at::gm_GetButtonsTriggered>(cpu, {4}) & kQuitButtons) != 0) {
    call_from<self, at::lbAudioAx_80024C84, 0>(cpu);
    call_from<self, at::lbAudioAx_80023694, 0>(cpu);
    call_from<self, at::lbAudioAx_80024030>(cpu, {1});
    call_from<self, at::gm_801A4B60, 0>(cpu);
    call_from<self, at::gm_SetPendingGameMode>(cpu, {0});
    call_from<self, at::gm_SetNewGameModePending>(cpu);
    return;
  }
  if (call_from<self, at::gm_801A4BA8, 0>(cpu) > kLastDemoFrame) {
    call_from<self, at::lbAudioAx_80024C84, 1>(cpu);
    call_from<self, at::lbAudioAx_80023694, 1>(cpu);
    if (u8(call_from<self, at::gm_GetCurrentSceneIndex>(cpu)) == kTitleScene &&
        (call_from<self, at::gmMainLib_8015DB00>(cpu) & 1) == 0) {
      call_from<self, at::gmMainLib_8015DB18>(cpu);
      call_from<self, at::gm_SetNextGameModeStateId>(cpu, {0});
    }
    call_from<self, at::gm_801A4B60, 1>(cpu);
    return;
  }
  // The stage byte moves from 0 to 1 to 2 and is not moved back here; gm_80183218 sets it to 0.
  // Stage 0 waits for exactly count 400. Stages 1 and 2 go on at a fixed count, or earlier if
  // Player_800368F8 gives 0 for the player on show.
  switch (rt::read8(cpu, at::lbl_804D65E8)) {
    case 0:
      if (call_from<self, at::gm_801A4BA8, 1>(cpu) != kFirstTurnFrame) return;
      rt::write8(cpu, at::lbl_804D65E8, 1);
      point_camera_at<0>(cpu, call_from<self, at::gm_801BF6D8, 0>(cpu));
      for (u32 i = 0; i < kDemoPlayers; ++i) {
        if (call_from<self, at::gm_801BF6D8, 1>(cpu) != i)
          call_from<self, at::Player_SetPlayerAndEntityCpuLevel, 0>(cpu, {i, kDemoLevel});
        call_from<self, at::Player_SetMoreFlagsBit4, 0>(cpu, {i, 1});
      }
      return;
    case 1:
      if (call_from<self, at::gm_801A4BA8, 2>(cpu) != kSecondTurnFrame &&
          call_from<self, at::Player_800368F8, 0>(cpu, {call_from<self, at::gm_801BF6D8, 2>(cpu)}) != 0)
        return;
      rt::write8(cpu, at::lbl_804D65E8, 2);
      point_camera_at<1>(cpu, call_from<self, at::gm_801BF6F8, 0>(cpu));
      // The new player on show was lowered to level 2 in the first turn, unless it is the same
      // one, so it is raised to 9 here before the others are lowered.
      call_from<self, at::Player_SetPlayerAndEntityCpuLevel, 1>(
          cpu, {call_from<self, at::gm_801BF6F8, 1>(cpu), kFeaturedLevel});
      for (u32 i = 0; i < kDemoPlayers; ++i) {
        if (call_from<self, at::gm_801BF6F8, 2>(cpu) != i)
          call_from<self, at::Player_SetPlayerAndEntityCpuLevel, 2>(cpu, {i, kDemoLevel});
      }
      return;
    case 2:
      if (call_from<self, at::gm_801A4BA8, 3>(cpu) != kStandardCameraFrame &&
          call_from<self, at::Player_800368F8, 1>(cpu, {call_from<self, at::gm_801BF6F8, 3>(cpu)}) != 0)
        return;
      // The stage stays 2, so this block can run again on later frames; it sets the same values
      // each time. It undoes the levels and the flag set in the earlier turns.
      call_from<self, at::Camera_SetModeToStandard>(cpu);
      for (u32 i = 0; i < kDemoPlayers; ++i) {
        call_from<self, at::Player_SetPlayerAndEntityCpuLevel, 3>(cpu, {i, kFeaturedLevel});
        call_from<self, at::Player_SetMoreFlagsBit4, 1>(cpu, {i, 0});
      }
      return;
    default: return;
  }
}

void gm_80183218(Cpu& cpu) {
  constexpr u32 self = at::gm_80183218;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The stage is cleared before the proc is installed, so each demo starts from the first turn.
  rt::write8(cpu, at::lbl_804D65E8, 0);
  const u32 g = call_from<self, at::GObj_Create>(cpu, {kProcClass, kProcGroup, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80182F40, kProcPriority});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

// Each row ties a guest address to its method and tells which register carries the result, if
// there is one. Rows must stay in rising address order, which the assertion below checks at build
// time.
constexpr Port kPorts[] = {
    {at::gm_80181A14, gm_80181A14, kR3},
    {at::gm_80181A24, gm_80181A24, kR3},
    {at::gm_80181A34, gm_80181A34, kR3},
    {at::gm_80181A44, gm_80181A44, kNone},
    {at::gm_80181AC8, gm_80181AC8, kNone},
    {at::gm_80181B64, gm_80181B64, kNone},
    {at::fn_80181BFC, fn_80181BFC, kR3},
    {at::fn_80181C80, fn_80181C80, kNone},
    {at::fn_80181E18, fn_80181E18, kNone},
    {at::gm_80182174, gm_80182174, kNone},
    {at::gm_IsMultimanVorshMode, gm_IsMultimanVorshMode, kR3},
    {at::gm_80182554, gm_80182554, kNone},
    {at::gm_80182578, gm_80182578, kNone},
    {at::fn_80182B5C, fn_80182B5C, kNone},
    {at::gm_80182DF0, gm_80182DF0, kR3},
    {at::fn_80182F40, fn_80182F40, kNone},
    {at::gm_80183218, gm_80183218, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_181A
