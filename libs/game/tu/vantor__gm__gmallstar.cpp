// The all-star mode: a run of thirteen stages against a shuffled opponent
// table with interludes between them; the character select, the stage
// matches, the interludes and the continue scene, and the preload of each
// stage's opponents one scene ahead.
#include "game/port.h"
#include "game/records/css_data.h"
#include "game/records/match_exit_info.h"
#include "game/records/match_start.h"
#include "game/records/single_player_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmallstar {
namespace {

namespace at {
// Guest addresses, ascending. The entries down to TUL_Randi are routines reached through
// call_from. The last four are data: the opponent table, the stage table, the mode record, and one
// result byte per opponent-table position.
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_80017700 = 0x80017700;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C2C = 0x80018C2C;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gmMainLib_8015CDE0 = 0x8015CDE0;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_8016A21C = 0x8016A21C;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 gm_8016A92C = 0x8016A92C;
constexpr u32 gm_8016A998 = 0x8016A998;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017BE84 = 0x8017BE84;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 gm_8017C984 = 0x8017C984;
constexpr u32 gm_8017C9A8 = 0x8017C9A8;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 gm_8017DB58 = 0x8017DB58;
constexpr u32 gm_8018A160 = 0x8018A160;
constexpr u32 gm_8018A188 = 0x8018A188;
constexpr u32 gm_8018A1D8 = 0x8018A1D8;
constexpr u32 gm_8018A228 = 0x8018A228;
constexpr u32 gm_8018A25C = 0x8018A25C;
constexpr u32 gm_8018A290 = 0x8018A290;
constexpr u32 gm_8018A2C4 = 0x8018A2C4;
constexpr u32 gm_8018A314 = 0x8018A314;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gm_801B5324 = 0x801B5324;
constexpr u32 gm_801B5624 = 0x801B5624;
constexpr u32 gm_801B59AC = 0x801B59AC;
constexpr u32 fn_801B5AA8 = 0x801B5AA8;
constexpr u32 gm_801B5ACC = 0x801B5ACC;
constexpr u32 gm_801B5E7C = 0x801B5E7C;
constexpr u32 gm_801B5EB4 = 0x801B5EB4;
constexpr u32 gm_801B5EE4 = 0x801B5EE4;
constexpr u32 gm_801B5F50 = 0x801B5F50;
constexpr u32 gm_801B5FB4 = 0x801B5FB4;
constexpr u32 gm_801B607C = 0x801B607C;
constexpr u32 gm_Mode_AllStar_OnLoad = 0x801B60A4;
constexpr u32 gm_Mode_AllStar_OnInit = 0x801B62D8;
constexpr u32 Ground_801C5A28 = 0x801C5A28;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 gm_803DEBE8 = 0x803DEBE8;
constexpr u32 gm_803DEC4C = 0x803DEC4C;
constexpr u32 gm_80473A18 = 0x80473A18;
constexpr u32 gm_80490940 = 0x80490940;
}  // namespace at

namespace sp = single_player_mode;
namespace ms = match_start;

// An opponent-table entry.
namespace opponent {
// Four bytes on purpose as far as the shuffle is concerned: it swaps entries as single words, so
// fighter, drawn stage and both choices move together.
constexpr u32 kSize = 4;
constexpr u32 choices = 0;  // u8[2], the two stage kinds it may fight on
constexpr u32 stage_kind = 2;
constexpr u32 fighter_kind = 3;
}  // namespace opponent
constexpr u32 kOpponents = 25;
constexpr u32 kShuffled = 24;  // the last entry keeps its place

// A stage-table entry.
namespace stage {
constexpr u32 kSize = 8;
// Also the index of the stage's result byte at gm_80490940, so a stage's result is filed under its
// first opponent's position.
constexpr u32 first = 0;  // u32, opponent-table position of its first opponent
constexpr u32 count = 4;  // u32, at most 3
}  // namespace stage

// The selection record the character select keeps between runs.
namespace selection {
constexpr u32 fighter_kind = 0;
constexpr u32 stocks = 1;
constexpr u32 costume = 2;
constexpr u32 difficulty = 3;
constexpr u32 name_index = 4;
// Stage number, not a scene id; the select's exit multiplies it by eight to get the scene.
constexpr u32 start_stage = 5;
}  // namespace selection

// The preload cache's scene record.
namespace preload {
constexpr u32 stage_kind = 12;
constexpr u32 fighters = 16;  // 8-byte entries: u32 kind, u8 costume at +4
constexpr u32 kEntrySize = 8;
constexpr u32 costume = 4;
}  // namespace preload

// Start record fields set here: the clock, and player 0's flags and value.
constexpr u32 kClockMinutes = 16;  // u32
constexpr u32 kClockSeconds = 20;  // u8
// Only the low halfword of player 0's field is exchanged with the mode record's carry value, hence
// the 16-bit writes below.
constexpr u32 kCarryIn = ms::players + ms::player::hud_damage;
constexpr u32 kPlayerFlagsA = ms::players + 0x0C;
constexpr u32 kPlayerFlagsB = ms::players + 0x0D;
constexpr u32 kSceneCallback = 80;
constexpr u64 kNoStageItems = 0x40300;  // item kinds a stage match leaves out

// Exit record fields read here.
constexpr u32 kExitCarry = 112;       // u16
constexpr u32 kContinueChosen = 12;   // u32, continue scene

// Doubles as the empty mark in the three-byte opponent lists and the interlude slots, and as the
// fighter of a selection not yet made.
constexpr u32 kNoKind = 33;
constexpr u32 kSlots = 26;
constexpr u32 kSelectScene = 112;
constexpr u32 kContinueScene = 105;
// Stage matches sit eight ids apart, so stage 12 is scene 12 * 8 = 96.
constexpr u32 kLastStageScene = 96;
constexpr u32 kLastStage = 12;
constexpr u32 kLeaveMode = 1;
constexpr u32 kCompletedRun = 23;
constexpr u32 kContinueMode = 2;
constexpr u32 kSelectVariant = 13;
constexpr u32 kBonusKind = 3;  // every opponent of the last stage
constexpr u8 kPreloadOwnCostume = 0xFF;
constexpr u32 kPreloadBanks = 199;
constexpr u32 kPreloadStep = 4;
constexpr u32 kStageBanks = 28;
constexpr u32 kBankSet = 12;
constexpr u32 kStageMatchRules = 4;
constexpr u32 kInterludeKind = 85;
constexpr u32 kInterludeFlag = 0x80;
constexpr u32 kInterludeSeconds = 120;
constexpr u32 kInterludeMode = 9;
constexpr u32 kFlashFrames = 120;
constexpr i32 kSecondsPerMinute = 60;

constexpr u32 mode(u32 field) { return at::gm_80473A18 + field; }
constexpr u32 opponent_at(u32 k, u32 field) { return at::gm_803DEBE8 + opponent::kSize * k + field; }
// For example, stage_at(2, stage::count) is the table base + 16 + 4.
constexpr u32 stage_at(u32 n, u32 field) { return at::gm_803DEC4C + stage::kSize * n + field; }

// Widens a byte as a signed guest load would: 33 stays 33, while 0xFF becomes 0xFFFFFFFF.
u32 signed_byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }

// The stage number belonging to a scene entry, asked of the guest from the scene id in the entry's
// first byte. K tells apart several calls to the same routine within Self, so each one gets its
// own return address.
template <u32 Self, u32 K = rt::kSoleSite>
u32 stage_number(Cpu& cpu, u32 entry) {
  return call_from<Self, at::gm_8017BE84, K>(cpu, {rt::read8(cpu, entry)}) & 0xFFFF;
}

template <u32 Self>
u32 saved_selection(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_8015CDE0>(cpu);
}

// The stage's opponent kinds into a three-byte list, the count read again
// each time round as the guest does; returns the first opponent's position.
u32 copy_stage_kinds(Cpu& cpu, u32 n, u32 kinds) {
  const u32 f = rt::read32(cpu, stage_at(n, stage::first));
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, kinds + i, kNoKind);
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, stage_at(n, stage::count))); ++i)
    rt::write8(cpu, kinds + i, rt::read8(cpu, opponent_at(f + i, opponent::fighter_kind)));
  return f;
}

// Joins a 64-bit result from r3 (high word) and r4 (low word). It has to be taken before the next
// guest call reuses those registers.
u64 pair_result(Cpu& cpu) { return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]; }

// The k-th of the calls through the costume word, or the last one when the
// guest code makes them in a loop.
template <u32 Self>
void costume_call(Cpu& cpu, u32 pointer, u32 k) {
  switch (k) {
    case 0: call_pointer_from<Self, 0>(cpu, pointer); break;
    case 1: call_pointer_from<Self, 1>(cpu, pointer); break;
    default: call_pointer_from<Self, 2>(cpu, pointer); break;
  }
}

// Prepares the preload of stage s for the run in mode record m: works out the opponents' kinds and
// costumes, fills the cache's scene record, then requests the sound banks. It reads the player's
// fighter, costume and difficulty from m, so these must be set before the call.
void gm_801B5324(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5324;
  // Taken before anything else, since the guest calls below overwrite the argument registers.
  const u32 m = cpu.regs.gpr[3], s = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 kinds = cpu.regs.gpr[1] + 40, costumes = cpu.regs.gpr[1] + 36;
  const u32 f = copy_stage_kinds(cpu, s, kinds);
  // A costume is requested for all three positions, including empty ones, so that costumes and
  // kinds share an index.
  for (u32 i = 0; i < 3; ++i) {
    const u32 pointer = rt::read32(cpu, m + sp::costume_fn);
    set_args(cpu, {s & 0xFF, rt::read8(cpu, m + sp::difficulty), i});
    costume_call<self>(cpu, pointer, i);
    rt::write8(cpu, costumes + i, u8(cpu.regs.gpr[3]));
  }
  // Both lists are passed by guest address and read back from guest memory later, so changes made
  // to them by this call reach the cache.
  call_from<self, at::gmRegSetupEnemyColorTable>(
      cpu, {signed_byte(cpu, m + sp::fighter_kind), rt::read8(cpu, m + sp::costume), kinds, costumes});
  // The last stage replaces whatever the table gave with three fighters of one kind. This comes
  // after the colour setup, so that call still sees the table's own opponents.
  const bool last = s == kLastStage;
  if (last) {
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(cpu, kinds + i, kBonusKind);
      rt::write8(cpu, costumes + i, 0);
    }
  }
  const u32 p = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<self, at::lbDvd_80018C6C>(cpu);
  // Entry 0 is the player; the opponents follow from entry 1.
  rt::write32(cpu, p + preload::fighters, signed_byte(cpu, m + sp::fighter_kind));
  rt::write8(cpu, p + preload::fighters + preload::costume, rt::read8(cpu, m + sp::costume));
  call_from<self, at::lbDvd_80018254, 0>(cpu);
  call_from<self, at::lbDvd_80018C2C>(cpu, {kPreloadBanks});
  call_from<self, at::lbDvd_80017700>(cpu, {kPreloadStep});
  // e counts filled entries separately from j, so an empty position is skipped without leaving a
  // hole in the record: kinds {7, 33, 9} would fill entries 1 and 2.
  u32 e = 1;
  for (u32 j = 0; j < 3; ++j) {
    if (rt::read8(cpu, kinds + j) == kNoKind) continue;
    const u32 fighter = p + preload::fighters + preload::kEntrySize * e;
    rt::write32(cpu, fighter, signed_byte(cpu, kinds + j));
    rt::write8(cpu, fighter + preload::costume, last ? kPreloadOwnCostume : rt::read8(cpu, costumes + j));
    ++e;
  }
  // The arena is the one drawn for the stage's first opponent; the draws of the others in the
  // group have no effect here.
  rt::write32(cpu, p + preload::stage_kind, rt::read8(cpu, opponent_at(f, opponent::stage_kind)));
  call_from<self, at::lbDvd_80018254, 1>(cpu);
  call_from<self, at::lbAudioAx_80026E84, 0>(cpu, {signed_byte(cpu, m + sp::fighter_kind)});
  // Gathers a 64-bit set of sound banks by OR: the player's, then the opponents', then the
  // stage's.
  u64 mask = pair_result(cpu);
  // Unlike the cache loop above, this one does not skip empty positions, so kNoKind is passed on
  // for them.
  for (u32 j = 0; j < 3; ++j) {
    set_args(cpu, {signed_byte(cpu, kinds + j)});
    // The guest has four separate calls to this routine. The player's was number 0, so opponent j
    // returns after number 1 + j.
    rt::call_guest(cpu, at::lbAudioAx_80026E84, return_after_bl_number<self, at::lbAudioAx_80026E84, 4>(cpu, 1 + j));
    mask |= pair_result(cpu);
  }
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {rt::read8(cpu, opponent_at(f, opponent::stage_kind))});
  const u64 t = pair_result(cpu);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kStageBanks});
  // Registers are loaded by hand because a 64-bit argument takes an odd-even pair on PowerPC:
  // after r3 it goes in r5 and r6, and r4 is left out.
  cpu.regs.gpr[3] = kBankSet;
  cpu.regs.gpr[5] = u32((mask | t) >> 32);
  cpu.regs.gpr[6] = u32(mask | t);
  call_from<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
}

// The clock of a match from the run's time, in minutes and seconds.
void set_clock(Cpu& cpu, u32 d, i32 extra_second) {
  const i32 t = i32(rt::read32(cpu, mode(sp::all_star::time_total)));
  rt::write32(cpu, d + kClockMinutes, u32(t / kSecondsPerMinute));
  const i32 again = i32(rt::read32(cpu, mode(sp::all_star::time_total)));
  rt::write8(cpu, d + kClockSeconds, u8(again % kSecondsPerMinute + extra_second));
}

// Sets up the start record of a stage match. gm_8017CE34 fills it from the mode record and the
// opponent list, and the adjustments after that call must stay after it so the fill cannot undo
// them.
void gm_801B5624(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5624;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 kinds = cpu.regs.gpr[1] + 80;
  const u32 d = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  const u32 n = stage_number<self, 0>(cpu, entry);
  const u32 f = copy_stage_kinds(cpu, n, kinds);
  rt::write8(cpu, mode(sp::stage_byte8), kStageMatchRules);
  rt::write8(cpu, mode(sp::stage_flags), 0);
  const u32 g = stage_number<self, 1>(cpu, entry);
  // The stage's earlier result: 0 after a fresh load, otherwise the 1 or 2 stored by gm_801B59AC.
  const u32 res = rt::read8(cpu, at::gm_80490940 + rt::read32(cpu, stage_at(g, stage::first)));
  const u32 h = stage_number<self, 2>(cpu, entry);
  const u32 k = rt::read8(cpu, opponent_at(f, opponent::stage_kind));
  // Arguments nine and ten. The first eight integers travel in registers on PowerPC, and the rest
  // go on the stack from r1 + 8.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, h);
  rt::write32(cpu, cpu.regs.gpr[1] + 12, res);
  call_from<self, at::gm_8017CE34>(cpu, {d, at::gm_80473A18, kinds, 0, 0, 0, 0, k});
  set_byte_bits(cpu, d + 0, 0x02);
  set_byte_bits(cpu, d + 0, 0x01);
  set_byte_bits(cpu, d + 1, 0x80);
  set_clock(cpu, d, 1);
  // The mask is 64 bits wide; this drops bits 8, 9 and 18 and leaves the others as the fill set
  // them.
  rt::write64(cpu, d + ms::rules::item_kind_mask, rt::read64(cpu, d + ms::rules::item_kind_mask) & ~kNoStageItems);
  // The flag is set for scene 0, the first stage's match, and explicitly cleared for later ones.
  write_byte_bits(cpu, d + kPlayerFlagsA, 0x40, rt::read8(cpu, entry) == 0 ? 1 : 0);
  // The last stage needs a second setup call, with values looked up by stage and difficulty.
  if (rt::read8(cpu, entry) == kLastStageScene) {
    call_from<self, at::gm_8018A1D8>(cpu, {kLastStage, rt::read8(cpu, mode(sp::difficulty))});
    // Floating results come back in f1, so this one is saved before the next lookup overwrites it.
    const rt::Fpr a = cpu.regs.fpr[1];
    call_from<self, at::gm_8018A188>(cpu, {kLastStage, rt::read8(cpu, mode(sp::difficulty))});
    const rt::Fpr b = cpu.regs.fpr[1];
    const u32 c = call_from<self, at::gm_8018A228>(cpu, {kLastStage, rt::read8(cpu, mode(sp::difficulty)), 0}) & 0xFF;
    const u32 kind = rt::read8(cpu, d + ms::players + ms::player::character_kind);
    const u32 costume = rt::read8(cpu, d + ms::players + ms::player::costume);
    // Nine stack arguments, filling r1 + 8 to r1 + 43, below the opponent list at r1 + 80. The
    // player's kind and costume are read back from the start record just filled.
    const u32 stack[] = {0, kind, costume, c, 25, 5, 1, 0, 1};
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu, cpu.regs.gpr[1] + 8 + 4 * i, stack[i]);
    // The order is swapped here: the second lookup's result goes in f1 and the first one's in f2.
    cpu.regs.fpr[1] = b;
    cpu.regs.fpr[2] = a;
    call_from<self, at::gm_8016A22C>(cpu, {3, kNoKind, kNoKind, 0, 0, 0, 1, 0});
    set_byte_bits(cpu, d + 4, 0x04);
    write_byte_bits(cpu, d + ms::rules::mode_byte, ms::rules::kMask3to5, 6);
    call_from<self, at::gm_8016A21C>(cpu, {d});
  }
  // Brings in the value saved when the previous match or interlude ended; it is 0 on a fresh run
  // or after a continue.
  rt::write16(cpu, d + kCarryIn, rt::read16(cpu, mode(sp::all_star::carry_value)));
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {d});
  rt::write8(cpu, mode(sp::scene_id), rt::read8(cpu, entry));
}

// Takes the results of a stage match into the mode record: the stage's outcome, the carry value
// and the time. These are stored before gm_8017D7AC is handed the record.
void gm_801B59AC(Cpu& cpu) {
  constexpr u32 self = at::gm_801B59AC;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  const u32 w = rt::read32(cpu, x + match_exit_info::exit_stage_value);
  const u32 n = stage_number<self>(cpu, entry);
  // Stores 2 for a nonzero exit value and 1 for zero, so 0 is left to mean no result yet.
  rt::write8(cpu, at::gm_80490940 + rt::read32(cpu, stage_at(n, stage::first)), w != 0 ? 2 : 1);
  rt::write16(cpu, mode(sp::all_star::carry_value), rt::read16(cpu, x + kExitCarry));
  // Added, not replaced, so the clock of the next match continues from the run so far.
  rt::write32(cpu, mode(sp::all_star::time_total),
              rt::read32(cpu, mode(sp::all_star::time_total)) + rt::read32(cpu, x + match_exit_info::match_frames));
  const u32 r = call_from<self, at::gm_8017D7AC>(cpu, {x, at::gm_80473A18, kContinueScene});
  // The run is recorded as completed only when the helper returns nonzero and the scene was the
  // last stage.
  if (r != 0 && rt::read8(cpu, entry) == kLastStageScene) {
    const u32 q = saved_selection<self>(cpu);
    call_from<self, at::gm_8017CBAC>(cpu, {at::gm_80473A18, q, kCompletedRun});
  }
}

// Installed by guest address as the interlude's scene callback.
void fn_801B5AA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801B5AA8, at::lbBgFlash_8002063C>(cpu, {kFlashFrames});
}

// Sets up the interlude after stage s: an empty opponent list, the stage's opponents added to the
// slots, the next stage's opponents listed, and that next stage preloaded. It reads stage s + 1
// throughout, so s must be below kLastStage.
void gm_801B5ACC(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5ACC;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 kinds = cpu.regs.gpr[1] + 56;
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, kinds + i, kNoKind);
  const u32 d = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  // Set before the fill, which is given the mode record. The stage match setup resets the whole
  // byte to 0.
  set_byte_bits(cpu, mode(sp::stage_flags), kInterludeFlag);
  const u32 n = stage_number<self, 0>(cpu, entry);
  const u32 res = rt::read8(cpu, at::gm_80490940 + rt::read32(cpu, stage_at(n, stage::first)));
  rt::write32(cpu, cpu.regs.gpr[1] + 8, 0);
  rt::write32(cpu, cpu.regs.gpr[1] + 12, res);
  call_from<self, at::gm_8017CE34>(cpu, {d, at::gm_80473A18, kinds, 0, 0, 0, 0, kInterludeKind});
  clear_byte_bits(cpu, d + 0, 0x02);
  set_byte_bits(cpu, d + 0, 0x01);
  set_byte_bits(cpu, d + 1, 0x80);
  set_clock(cpu, d, 0);
  rt::write8(cpu, d + ms::rules::controller_0d, kInterludeSeconds);
  rt::write16(cpu, d + kCarryIn, rt::read16(cpu, mode(sp::all_star::carry_value)));
  set_byte_bits(cpu, d + kPlayerFlagsB, 0x20);
  rt::write8(cpu, d + 7, kInterludeMode);
  const u32 s = stage_number<self, 1>(cpu, entry);
  // Puts each opponent of the stage in a random free slot. Slots already taken are drawn again, so
  // the inner loop ends only while at least one of the 26 still holds kNoKind. Earlier interludes'
  // entries stay, and the set grows through the run.
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, stage_at(s, stage::count))); ++i) {
    u32 slot;
    do {
      slot = mode(sp::all_star::opponent_slots) + call_from<self, at::TUL_Randi>(cpu, {kSlots});
    } while (rt::read8(cpu, slot) != kNoKind);
    const u32 k = rt::read32(cpu, stage_at(s, stage::first)) + i;
    rt::write8(cpu, slot, rt::read8(cpu, opponent_at(k, opponent::fighter_kind)));
  }
  // Declared outside the loop because its final value is stored as the number of upcoming
  // opponents.
  u32 i = 0;
  for (; i32(i) < i32(rt::read32(cpu, stage_at(s + 1, stage::count))); ++i) {
    const u32 k = rt::read32(cpu, stage_at(s + 1, stage::first)) + i;
    rt::write8(cpu, mode(sp::all_star::next_kinds) + i, rt::read8(cpu, opponent_at(k, opponent::fighter_kind)));
  }
  rt::write8(cpu, mode(sp::all_star::next_count), u8(i));
  rt::write8(cpu, mode(sp::all_star::next_stage), u8(s + 1));
  clear_byte_bits(cpu, d + kPlayerFlagsA, 0x40);
  set_byte_bits(cpu, d + 1, 0x20);
  set_byte_bits(cpu, d + 1, 0x10);
  clear_byte_bits(cpu, d + 4, 0x08);
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {d});
  call_from<self, at::gm_8016A92C>(cpu, {d});
  // Covers every opponent still to come. The bound is inclusive because kShuffled is also the
  // index of the fixed last entry: a next stage starting at position 5 gives positions 5 to 24,
  // twenty calls.
  for (i32 j = i32(rt::read32(cpu, stage_at(s + 1, stage::first))); j <= i32(kShuffled); ++j)
    call_from<self, at::gm_8016A998>(cpu, {signed_byte(cpu, opponent_at(u32(j), opponent::fighter_kind)), 0});
  // Loading starts here, so the next stage's data can come in while the interlude is played.
  call_from<self, at::gm_801B5324>(cpu, {at::gm_80473A18, s + 1});
  // A guest address, not a C++ pointer; it leads to the function above through its entry in
  // kPorts.
  rt::write32(cpu, d + kSceneCallback, at::fn_801B5AA8);
}

// Leaving an interlude keeps the carry value for the next match. The run's time is not added to
// here, unlike after a stage match.
void gm_801B5E7C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5E7C;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  rt::write16(cpu, mode(sp::all_star::carry_value), rt::read16(cpu, x + kExitCarry));
  call_from<self, at::gm_8017D7AC>(cpu, {x, at::gm_80473A18, kContinueScene});
}

void gm_801B5EB4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5EB4;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  call_from<self, at::gm_8017C9A8>(cpu, {e, at::gm_80473A18, kContinueMode});
}

// The helper handles the continue scene's exit first; the carry value is dropped afterwards, and
// only if the player chose to go on.
void gm_801B5EE4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5EE4;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  const u32 q = saved_selection<self>(cpu);
  call_from<self, at::gm_8017CA38>(cpu, {x, at::gm_80473A18, q, kContinueMode});
  // A continued run plays the lost match again from nothing carried.
  if (rt::read32(cpu, x + kContinueChosen) != 0) rt::write16(cpu, mode(sp::all_star::carry_value), 0);
}

// Opens the character select with the choices of the previous run, or with OnInit's defaults.
// Kind, stocks and costume are read as signed bytes, name and difficulty as unsigned.
void gm_801B5F50(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5F50;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  const u32 p = saved_selection<self>(cpu);
  const u32 kind = signed_byte(cpu, p + selection::fighter_kind);
  const u32 stocks = signed_byte(cpu, p + selection::stocks);
  const u32 costume = signed_byte(cpu, p + selection::costume);
  const u32 name = rt::read8(cpu, p + selection::name_index);
  const u32 difficulty = rt::read8(cpu, p + selection::difficulty);
  const u32 port = rt::read8(cpu, mode(sp::port));
  call_from<self, at::gm_801B06B0>(cpu, {e, kSelectVariant, kind, stocks, costume, name, difficulty, port});
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
}

void gm_801B5FB4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5FB4;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  const u32 p = saved_selection<self>(cpu);
  // Backing out returns before anything is written, so the saved selection stays as it was.
  if (rt::read8(cpu, x + css_data::exit_kind) == css_data::kBackedOut) {
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kLeaveMode});
    return;
  }
  // The selection fields are passed by address for the helper to fill, and are copied to the mode
  // record only afterwards.
  call_from<self, at::gm_801B0730>(cpu, {x, p + selection::fighter_kind, p + selection::stocks,
                                         p + selection::costume, p + selection::name_index, p + selection::difficulty});
  rt::write8(cpu, mode(sp::fighter_kind), rt::read8(cpu, p + selection::fighter_kind));
  rt::write8(cpu, mode(sp::costume), rt::read8(cpu, p + selection::costume));
  rt::write8(cpu, mode(sp::difficulty), rt::read8(cpu, p + selection::difficulty));
  rt::write8(cpu, mode(sp::stocks), rt::read8(cpu, p + selection::stocks));
  rt::write8(cpu, mode(sp::name_index), rt::read8(cpu, p + selection::name_index));
  const u32 s = rt::read8(cpu, p + selection::start_stage);
  // Stage to scene id: start stage 3 gives 24, and stage 12 gives 96, the last stage's scene.
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {(s << 3) & 0xFF});
  call_from<self, at::gm_80168F88>(cpu);
  // Has to follow the copies above, because the preload reads fighter, costume and difficulty from
  // the mode record.
  call_from<self, at::gm_801B5324>(cpu, {at::gm_80473A18, rt::read8(cpu, p + selection::start_stage)});
}

// A fresh run: records cleared, each opponent's stage kind drawn, the table
// shuffled, and the character select first.
void gm_Mode_AllStar_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_AllStar_OnLoad;
  // Pairs of byte offset in the mode record and guest routine to store there. Offset 0x58 gets 0,
  // a null pointer.
  constexpr u32 kAccessors[][2] = {
      {0x48, at::gm_8018A160}, {0x4C, at::gm_8018A228}, {0x50, at::gm_8018A290}, {0x54, at::gm_8018A25C},
      {0x58, 0},               {0x64, at::gm_8018A2C4}, {0x68, at::gm_8018A314},
  };
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 temp = cpu.regs.gpr[1] + 24;
  saved_selection<self>(cpu);
  // The mode record is handed to this routine first, and the fields set below are written after
  // it.
  call_from<self, at::gm_8017C984>(cpu, {at::gm_80473A18});
  for (u32 i = 0; i < kOpponents; ++i) rt::write8(cpu, at::gm_80490940 + i, 0);
  call_from<self, at::gm_8017DB58>(cpu, {mode(sp::allies)});
  rt::write8(cpu, mode(sp::port), u8(call_from<self, at::gm_801677F0>(cpu)));
  for (const auto& [slot, accessor] : kAccessors) rt::write32(cpu, mode(slot), accessor);
  for (u32 i = 0; i < kOpponents; ++i) {
    // Draws 0 or 1 to pick one of the entry's two choices. All 25 entries get a draw, the
    // unshuffled last one included.
    const u32 r = call_from<self, at::TUL_Randi, 0>(cpu, {2});
    rt::write8(cpu, opponent_at(i, opponent::stage_kind), rt::read8(cpu, opponent_at(i, opponent::choices + r)));
  }
  // A Fisher-Yates shuffle over positions 0 to 23. Step j swaps with a position from j to 23; the
  // final step, j = 22, draws from two. Drawing 0 swaps an entry with itself, which changes
  // nothing.
  for (u32 j = 0; j + 1 < kShuffled; ++j) {
    const u32 r = call_from<self, at::TUL_Randi, 1>(cpu, {kShuffled - j});
    rt::write32(cpu, temp, rt::read32(cpu, opponent_at(j, 0)));
    rt::write32(cpu, opponent_at(j, 0), rt::read32(cpu, opponent_at(j + r, 0)));
    rt::write32(cpu, opponent_at(j + r, 0), rt::read32(cpu, temp));
  }
  rt::write16(cpu, mode(sp::all_star::carry_value), 0);
  rt::write32(cpu, mode(sp::all_star::time_total), 0);
  // The interlude's search for a free slot relies on this: kNoKind is what marks a slot as open.
  for (u32 i = 0; i < kSlots; ++i) rt::write8(cpu, mode(sp::all_star::opponent_slots) + i, kNoKind);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, mode(sp::all_star::load_marks) + i, 1);
  call_from<self, at::gm_SetGameModeStateId>(cpu, {kSelectScene});
  call_from<self, at::gm_80172174>(cpu);
  call_from<self, at::Ground_801C5A28>(cpu);
}

// Sets the saved selection's defaults and touches nothing of the run itself. OnLoad does not reset
// this record, so a player's last choices carry over to the next run.
void gm_Mode_AllStar_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = saved_selection<at::gm_Mode_AllStar_OnInit>(cpu);
  rt::write8(cpu, p + selection::fighter_kind, kNoKind);
  rt::write8(cpu, p + selection::costume, 0);
  rt::write8(cpu, p + selection::stocks, 1);
  rt::write8(cpu, p + selection::difficulty, 0);
  rt::write8(cpu, p + selection::name_index, 120);
  rt::write8(cpu, p + selection::start_stage, 0);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Ties each guest address to the C++ function that stands for it. Calls between these functions,
// such as the interlude's to gm_801B5324, also go by guest address.
constexpr Port kPorts[] = {
    {at::gm_801B5324, gm_801B5324, kNone},
    {at::gm_801B5624, gm_801B5624, kNone},
    {at::gm_801B59AC, gm_801B59AC, kNone},
    {at::fn_801B5AA8, fn_801B5AA8, kNone},
    {at::gm_801B5ACC, gm_801B5ACC, kNone},
    {at::gm_801B5E7C, gm_801B5E7C, kNone},
    {at::gm_801B5EB4, gm_801B5EB4, kNone},
    {at::gm_801B5EE4, gm_801B5EE4, kNone},
    {at::gm_801B5F50, gm_801B5F50, kNone},
    {at::gm_801B5FB4, gm_801B5FB4, kNone},
    {at::gm_801B607C, return_to_main_menu, kNone},
    {at::gm_Mode_AllStar_OnLoad, gm_Mode_AllStar_OnLoad, kNone},
    {at::gm_Mode_AllStar_OnInit, gm_Mode_AllStar_OnInit, kNone},
};
// The build fails if an entry is out of address order, so a new port must be inserted at its
// place, not appended.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmallstar
