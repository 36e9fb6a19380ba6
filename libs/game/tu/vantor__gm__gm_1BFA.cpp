// The challenger-approach mode's minor-scene callbacks: the announcement's
// and the challenge match's Prep, the Decide after the match, and the prize
// screen's list of everything newly earned with its Decide.
#include "game/port.h"
#include "game/records/challenger_data.h"
#include "game/records/match_start.h"
#include "game/records/prize_list.h"
#include "game/shared/card_save_steps.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_gm_gm_1BFA {
namespace {

namespace at {
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 gmMainLib_8015D804 = 0x8015D804;
constexpr u32 gmMainLib_8015D970 = 0x8015D970;
constexpr u32 gmMainLib_8015DA1C = 0x8015DA1C;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015DA90 = 0x8015DA90;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_GetChallengerStKind = 0x8016075C;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017219C = 0x8017219C;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_DecideChallengerCpuLevel = 0x80172CC0;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80174180 = 0x80174180;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 gm_ModeState_Approach_OnEnter = 0x801BFA6C;
constexpr u32 gm_ModeState_ApproachVs_OnEnter = 0x801BFABC;
constexpr u32 onExitVs = 0x801BFBA8;
constexpr u32 gm_801BFC60 = 0x801BFC60;
constexpr u32 gm_ModeState_Prize_OnEnter = 0x801BFCFC;
constexpr u32 onExitPrize = 0x801BFF7C;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 gm_8049E558 = 0x8049E558;
}  // namespace at

namespace cd = challenger_data;

// The approach announcement's enter data.
namespace announcement {
constexpr u32 challenger_kind = 0;  // u8
constexpr u32 port = 1;             // u8
}  // namespace announcement

// The match's exit record, as far as it is read here.
namespace match_exit {
constexpr u32 end_kind = 16;     // u8
constexpr u32 frames = 20;       // u32
constexpr u32 winner_flag = 108;  // u8
constexpr u32 halfword_114 = 114;  // u16
}  // namespace match_exit

// The prize state's scratch: one byte per prize kind once it is listed, then
// one byte per trophy with its count before the unlock decisions.
constexpr u32 kPrizeKinds = 66;
constexpr u32 kTrophies = 293;
constexpr u32 kListedKinds = at::gm_8049E558;
// The 66 kind bytes are followed by two spare bytes, so the trophy counts start at offset 68 and
// run to offset 360.
constexpr u32 kTrophyCounts = at::gm_8049E558 + 68;

constexpr u32 kFramesPerSecond = 60;
// Ends 7 and 8 never count as a win in onExitVs, even with the winner flag set.
constexpr u8 kTimedOut = 7;
constexpr u8 kNoContest = 8;
constexpr u32 kVsDecisions = 256;
constexpr u32 kPrizeDecisions = 0xFFFF;

// Hands the announcement the two bytes it shows from the challenger record, then saves the card
// changes made up to this point.
void gm_ModeState_Approach_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_ModeState_Approach_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  const u32 d = call_from<self, at::gm_GetChallengerData>(cpu);
  rt::write8(cpu, enter + announcement::challenger_kind, rt::read8(cpu, d + cd::challenger_kind));
  rt::write8(cpu, enter + announcement::port, rt::read8(cpu, d + cd::player_port));
  card_save::save_changes<self>(cpu);
}

// One read-modify-write of a bit field of a rules byte.
void set_bits(Cpu& cpu, u32 addr, u8 mask, u8 value) {
  // The value must already be shifted into place; bits outside the mask are dropped. With mask
  // 0xE0 and value 0x20, a byte of 0xFF becomes 0x3F.
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & ~mask) | (value & mask)));
}

// The player against the CPU-controlled challenger on the challenger's stage.
void gm_ModeState_ApproachVs_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_ModeState_ApproachVs_OnEnter;
  namespace player = match_start::player;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  const u32 d = call_from<self, at::gm_GetChallengerData>(cpu);
  // Both defaults calls come before the specific writes, which would otherwise be lost under them.
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {m});
  // The human takes entry 0 and the challenger the entry right after it.
  const u32 human = m + match_start::players;
  const u32 challenger = human + player::kSize;
  call_from<self, at::gm_SetupAllPlayerDefaults>(cpu, {human});
  const u32 rules_byte = m + match_start::rules::mode_byte;
  // The three masks together cover 0xFE, so only bit 0 survives from the defaults and the byte
  // ends as 0x28 or 0x29.
  set_bits(cpu, rules_byte, 0x02, 0);
  set_bits(cpu, rules_byte, 0xE0, 1 << 5);
  set_bits(cpu, rules_byte, 0x1C, 2 << 2);
  // The stage look-up takes a select-screen kind, not the character kind in the challenger record,
  // so the kind is converted first.
  const u32 sel_kind = u8(call_from<self, at::gm_CKindToSelKind>(cpu, {rt::read8(cpu, d + cd::challenger_kind)}));
  const u32 stage = call_from<self, at::gm_GetChallengerStKind>(cpu, {sel_kind});
  rt::write16(cpu, m + match_start::rules::stage_kind, u16(stage));
  // Arguments follow setup_player's order: entry, character, costume, one stock, port.
  call_from<self, at::gm_SetupHumanPlayer>(cpu, {human, rt::read8(cpu, d + cd::player_kind),
                                                 rt::read8(cpu, d + cd::player_costume), 1,
                                                 rt::read8(cpu, d + cd::player_port)});
  // Costume 0, one stock and port 1, which gives pad_port 2. The CPU set-up then puts the
  // challenger on team 4 instead of the port's team.
  call_from<self, at::gm_SetupCpuPlayer>(cpu, {challenger, rt::read8(cpu, d + cd::challenger_kind), 0, 1, 1});
  // Name indices are written after the player set-up calls, which don't touch them. The same
  // challenge byte also feeds the CPU level decision below.
  rt::write8(cpu, human + player::name_index, rt::read8(cpu, d + cd::challenge_byte));
  // 120 is the value the adventure mode uses for no name.
  rt::write8(cpu, challenger + player::name_index, 120);
  rt::write8(cpu, challenger + player::cpu_type, 4);
  const u32 level = call_from<self, at::gm_DecideChallengerCpuLevel>(
      cpu, {rt::read8(cpu, d + cd::challenger_kind), rt::read8(cpu, d + cd::challenge_byte)});
  rt::write8(cpu, challenger + player::cpu_level, u8(level));
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {m});
}

// After the challenge match: the challenger unlocked on a win, else one more
// failed attempt counted; back to the recorded mode unless something new
// waits to be shown.
void onExitVs(Cpu& cpu) {
  constexpr u32 self = at::onExitVs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu);
  const u32 d = call_from<self, at::gm_GetChallengerData>(cpu);
  // Whole seconds are passed on and the remainder is dropped: 3659 frames count as 60.
  call_from<self, at::gm_80162968>(cpu, {rt::read32(cpu, x + match_exit::frames) / kFramesPerSecond});
  call_from<self, at::gm_8016247C>(cpu, {rt::read16(cpu, x + match_exit::halfword_114)});
  const u8 end = rt::read8(cpu, x + match_exit::end_kind);
  // A win needs the winner flag and an end other than 7 or 8; everything else takes the
  // failed-attempt branch.
  if (end != kTimedOut && end != kNoContest && rt::read8(cpu, x + match_exit::winner_flag) != 0) {
    call_from<self, at::gm_UnlockCKind>(cpu, {rt::read8(cpu, d + cd::challenger_kind)});
  } else {
    // Failed attempts are kept per unlock index, so the character kind is translated before it is
    // counted.
    const u32 index = u8(call_from<self, at::gm_CKindToUnlockIndex>(cpu, {rt::read8(cpu, d + cd::challenger_kind)}));
    call_from<self, at::gmMainLib_8015DB2C>(cpu, {index});
  }
  // These decisions run after the outcome is recorded, so whatever they look at already includes
  // the new character or the failed attempt.
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {kVsDecisions});
  // Returns without asking for another mode, so this mode goes on to the prize screen. onExitPrize
  // then makes the two calls skipped here.
  if (call_from<self, at::gm_801721EC>(cpu) != 0) return;
  call_from<self, at::gm_SetPendingGameMode>(cpu, {rt::read8(cpu, d + cd::return_mode)});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

// Appends (kind, trophy, value) to the prize list: the first entry is the
// static one, later ones come from the heap; returns the new entry's `next`
// slot, or the old slot when the heap gave nothing.
void gm_801BFC60(Cpu& cpu) {
  constexpr u32 self = at::gm_801BFC60;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Read before the allocation, which reuses the argument registers.
  const u32 kind = cpu.regs.gpr[3], allocate = cpu.regs.gpr[4], trophy = cpu.regs.gpr[5];
  const u32 value = cpu.regs.gpr[6], previous_next = cpu.regs.gpr[7];
  u32 entry = prize_list::kFirstEntry;
  // `allocate` is the number of entries appended so far, so zero selects the static first entry
  // and anything else the heap.
  if (allocate != 0) {
    entry = call_from<self, at::TUL_MemAlloc>(cpu, {prize_list::kSize});
    // Handing back the old slot keeps the list linked: this prize is left out and the next append
    // tries again at the same place.
    if (entry == 0) {
      cpu.regs.gpr[3] = previous_next;
      return;
    }
  }
  rt::write16(cpu, entry + prize_list::kind, u16(kind));
  rt::write32(cpu, entry + prize_list::value, value);
  rt::write16(cpu, entry + prize_list::trophy, u16(trophy));
  // The static entry has no predecessor to link from. The new entry's own `next` is not written
  // here; the next append fills it, or the end of gm_ModeState_Prize_OnEnter does.
  if (allocate != 0) rt::write32(cpu, previous_next, entry);
  cpu.regs.gpr[3] = entry + prize_list::next;
}

// Helpers below run in the prize callback's frame, so their guest calls name that callback as the
// caller.
constexpr u32 kPrize = at::gm_ModeState_Prize_OnEnter;

// Carries the list's state between appends. `entries` also tells gm_801BFC60 whether to allocate,
// and `last_next` stays 0 until something is listed.
struct PrizeList {
  u32 entries = 0;
  u32 last_next = 0;
};

template <u32 K>
void append(Cpu& cpu, PrizeList& list, u32 kind, u32 trophy, u32 value) {
  list.last_next = call_from<kPrize, at::gm_801BFC60, K>(cpu, {kind, list.entries, trophy, value, list.last_next});
  // Counts failed allocations too. That does no harm, because gm_801BFC60 only tests the count
  // against zero.
  ++list.entries;
}

// The prize kinds waiting to be shown; the second pass lists only kinds the
// first one did not.
template <u32 K>
void list_prizes(Cpu& cpu, PrizeList& list) {
  constexpr bool second_pass = K == 1;
  for (u32 i = 0; i < kPrizeKinds; ++i) {
    // Marks come from the first pass, so a kind already on the list isn't shown twice.
    if (second_pass && rt::read8(cpu, kListedKinds + i) != 0) continue;
    if (call_from<kPrize, at::gm_8017219C, K>(cpu, {i}) == 0) continue;
    // The call returns the address of the kind's value, which is then read.
    const u32 value = rt::read32(cpu, call_from<kPrize, at::gmMainLib_8015D804, K>(cpu, {i}));
    append<second_pass ? 2 : 0>(cpu, list, i, 0, value);
    // The second pass sets no marks, since nothing reads them after it.
    if constexpr (!second_pass) rt::write8(cpu, kListedKinds + i, 1);
  }
}

// A waiting trophy not yet registered gets its time stamp, its registration
// and its unlock state.
template <u32 K>
void register_trophy(Cpu& cpu, u32 i) {
  if (call_from<kPrize, at::gmMainLib_8015DA90, K>(cpu, {i}) != 0) return;
  // This accessor is called twice per pass, here and in list_trophy, so the site numbers
  // interleave: 0 and 1 for the first pass, 2 and 3 for the second.
  const u32 stamp = call_from<kPrize, at::gmMainLib_8015D970, 2 * K>(cpu, {i});
  rt::write32(cpu, stamp, call_from<kPrize, at::lbTime_GetTimeInSeconds, K>(cpu));
  call_from<kPrize, at::gmMainLib_8015DA40, K>(cpu, {i});
  call_from<kPrize, at::Toy_SetUnlockState, K>(cpu, {u32(i32(i16(i))), 1});
}

template <u32 K>
void list_trophy(Cpu& cpu, PrizeList& list, u32 i) {
  // Read back from the record instead of being handed over, so a trophy registered earlier is
  // listed with its original time.
  const u32 stamp = call_from<kPrize, at::gmMainLib_8015D970, 2 * K + 1>(cpu, {i});
  append<K == 0 ? 1 : 3>(cpu, list, prize_list::kTrophyKind, i, rt::read32(cpu, stamp));
}

void gm_ModeState_Prize_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  KeptGprs kept(cpu, 25, 28);
  call_from<kPrize, at::gm_GetGameModeStateEnterData>(cpu);
  call_from<kPrize, at::gm_GetChallengerData>(cpu);
  // Both ranges must be zero first: a leftover kind mark would hide a prize from the second pass,
  // and a leftover count would spoil the comparison with the new one.
  call_from<kPrize, at::memzero, 0>(cpu, {kListedKinds, kPrizeKinds});
  call_from<kPrize, at::memzero, 1>(cpu, {kTrophyCounts, kTrophies});
  call_from<kPrize, at::Toy_803124BC>(cpu);
  PrizeList list;
  list_prizes<0>(cpu, list);
  for (u32 i = 0; i < kTrophies; ++i) {
    if (call_from<kPrize, at::gmMainLib_8015DA1C, 0>(cpu, {i}) == 0) continue;
    register_trophy<0>(cpu, i);
    // Saved before the decisions so the second pass can see a rise. Trophies not waiting now keep
    // 0.
    rt::write8(cpu, kTrophyCounts + i, u8(call_from<kPrize, at::Toy_803048C0, 0>(cpu, {i})));
    list_trophy<0>(cpu, list, i);
  }
  // The decisions sit between the two passes, so what they award is picked up by the second one.
  call_from<kPrize, at::gm_80173EEC>(cpu);
  call_from<kPrize, at::gm_80172898>(cpu, {kPrizeDecisions});
  list_prizes<1>(cpu, list);
  for (u32 i = 0; i < kTrophies; ++i) {
    // Taken when its count rose in the decisions, or when it has none.
    const bool taken = i32(rt::read8(cpu, kTrophyCounts + i)) < i32(call_from<kPrize, at::Toy_803048C0, 1>(cpu, {i})) ||
                       call_from<kPrize, at::Toy_803048C0, 2>(cpu, {i}) == 0;
    // A trophy listed with count 1 is skipped if it still has 1, since 1 < 1 fails, and listed
    // again if the decisions raised it to 2. Whether it is waiting is asked only for trophies that
    // pass this test.
    if (!taken || call_from<kPrize, at::gmMainLib_8015DA1C, 1>(cpu, {i}) == 0) continue;
    register_trophy<1>(cpu, i);
    list_trophy<1>(cpu, list, i);
  }
  call_from<kPrize, at::gm_80172174>(cpu);
  call_from<kPrize, at::gm_80174180>(cpu);
  // Ends the chain, because gm_801BFC60 leaves the last `next` unset. With nothing listed there is
  // no slot to write.
  if (list.last_next != 0) rt::write32(cpu, list.last_next, 0);
  // Saved last, so the new time stamps, registrations and decisions are included.
  card_save::save_changes<kPrize>(cpu);
}

// Returns to the mode recorded in the challenger record, which onExitVs leaves undone when there
// is something to show.
void onExitPrize(Cpu& cpu) {
  constexpr u32 self = at::onExitPrize;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 d = call_from<self, at::gm_GetChallengerData>(cpu);
  call_from<self, at::gm_SetPendingGameMode>(cpu, {rt::read8(cpu, d + cd::return_mode)});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

constexpr Port kPorts[] = {
    {at::gm_ModeState_Approach_OnEnter, gm_ModeState_Approach_OnEnter, rt::return_kind::none},
    {at::gm_ModeState_ApproachVs_OnEnter, gm_ModeState_ApproachVs_OnEnter, rt::return_kind::none},
    {at::onExitVs, onExitVs, rt::return_kind::none},
    {at::gm_801BFC60, gm_801BFC60, rt::return_kind::r3},
    {at::gm_ModeState_Prize_OnEnter, gm_ModeState_Prize_OnEnter, rt::return_kind::none},
    {at::onExitPrize, onExitPrize, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1BFA
