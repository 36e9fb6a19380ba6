// The classic single-player mode: its mode callbacks, the per-run draw of
// opponents and battlefields for every stage, and the hooks of the character
// select, the stages' intro scenes and matches.
#include <utility>

#include "game/port.h"
#include "game/records/single_player_mode.h"
#include "game/records/single_player_selection.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmclassic {
namespace {

namespace at {
// Each ported function passes its own address to call_from as the caller, and kPorts registers it
// under that same address. When a function calls one callee at several sites, a trailing number
// tells them apart, counting from 0, so a new or moved call must keep these numbers distinct.
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_80017700 = 0x80017700;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C2C = 0x80018C2C;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gmMainLib_8015CDC8 = 0x8015CDC8;
constexpr u32 gmMainLib_8015D438 = 0x8015D438;
constexpr u32 gmMainLib_8015D450 = 0x8015D450;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_801647F8 = 0x801647F8;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017BE84 = 0x8017BE84;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 gm_8017C984 = 0x8017C984;
constexpr u32 gm_8017C9A8 = 0x8017C9A8;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CD94 = 0x8017CD94;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 gm_8017DB58 = 0x8017DB58;
constexpr u32 gm_8017DB6C = 0x8017DB6C;
constexpr u32 gm_8017DB78 = 0x8017DB78;
constexpr u32 gm_8017DB88 = 0x8017DB88;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_8017EB3C = 0x8017EB3C;
constexpr u32 gm_8017EB64 = 0x8017EB64;
constexpr u32 gm_8017EB98 = 0x8017EB98;
constexpr u32 gm_8017EBCC = 0x8017EBCC;
constexpr u32 gm_8017EC00 = 0x8017EC00;
constexpr u32 gm_8017EC50 = 0x8017EC50;
constexpr u32 gm_8017ECA0 = 0x8017ECA0;
constexpr u32 gm_8017ECD4 = 0x8017ECD4;
constexpr u32 gm_8017ED08 = 0x8017ED08;
constexpr u32 gm_8017ED3C = 0x8017ED3C;
constexpr u32 gm_8017ED8C = 0x8017ED8C;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gmClassic_801B2BA4 = 0x801B2BA4;
constexpr u32 gmClassic_801B2D54 = 0x801B2D54;
constexpr u32 gm_Mode_Classic_OnLoad = 0x801B2F78;
constexpr u32 gm_Mode_Classic_OnInit = 0x801B34B8;
constexpr u32 gmClassic_801B3500 = 0x801B3500;
constexpr u32 gmClassic_801B3A34 = 0x801B3A34;
constexpr u32 gmClassic_801B3B40 = 0x801B3B40;
constexpr u32 gmClassic_801B3D44 = 0x801B3D44;
constexpr u32 gmClassic_801B3D84 = 0x801B3D84;
constexpr u32 gmClassic_801B3DD8 = 0x801B3DD8;
constexpr u32 gmClassic_801B3E44 = 0x801B3E44;
constexpr u32 gmClassic_801B3F18 = 0x801B3F18;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 Ground_801C5A28 = 0x801C5A28;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 gmClassic_803DDEC8 = 0x803DDEC8;  // the stage table, then the pools
constexpr u32 gm_804908A0 = 0x804908A0;  // the stage outcome bytes, then the order buffers
constexpr u32 gm_804D4318 = 0x804D4318;  // the fixed entries of the 0x80 stages, by variant
constexpr u32 gm_804D4320 = 0x804D4320;
constexpr u32 gm_804D4328 = 0x804D4328;
}  // namespace at

namespace spm = single_player_mode;

// The classic stage data past the stage table, and the pools' order buffers.
constexpr u32 kFixedEntry = at::gmClassic_803DDEC8 + 0x0C0;  // given to the first 0x20 stage
// The spacing limits the pools. Pool 2 spans 0xB4 bytes, which is thirty 6-byte entries with the
// end mark, and kOrder2 has 0x20 bytes before kOrder3 begins. An order buffer takes one byte per
// candidate, so a longer pool would make shuffle_pool write into the next buffer.
constexpr u32 kPool1 = at::gmClassic_803DDEC8 + 0x0CC;
constexpr u32 kPool2 = at::gmClassic_803DDEC8 + 0x1B8;
constexpr u32 kPool3 = at::gmClassic_803DDEC8 + 0x26C;
constexpr u32 kPool4 = at::gmClassic_803DDEC8 + 0x2B0;
constexpr u32 kOrder1 = at::gm_804908A0 + 0x0C;
constexpr u32 kOrder2 = at::gm_804908A0 + 0x34;
constexpr u32 kOrder3 = at::gm_804908A0 + 0x54;
constexpr u32 kOrder4 = at::gm_804908A0 + 0x60;
namespace sel = single_player_selection;

// A stage of the classic run (16 bytes); the table ends at number 13.
namespace stage {
constexpr u32 number = 0x00;  // u8
// Decides where the opponents come from: 0x08 pool 4, 0x02 pool 3, 0x10 pool 2, 0 or 4 pool 1,
// 0x20 the fixed entry, exactly 0x80 an entry picked by variant. Bit 0x04 also sets the intro's
// opponent flags, and a value of exactly 4 puts the match on battlefield 0xAF.
constexpr u32 flags = 0x01;  // u8
constexpr u32 variant = 0x02;  // u8, 1..3 under flags 0x80
constexpr u32 match_param = 0x04;  // u16
constexpr u32 match_param2_low = 0x07;  // u8
constexpr u32 byte8 = 0x08;  // u8
// Written at run time into the guest's own table. Zero means not drawn yet, and kind_taken and
// battlefield_taken rely on that to skip the stage, so gm_Mode_Classic_OnLoad clears it before a
// run.
constexpr u32 chosen = 0x0C;  // u32, the pool entry drawn for this run
constexpr u32 kSize = 0x10;
constexpr u32 kEnd = 13;
}  // namespace stage

// A candidate of a pool (6 bytes); a pool ends at battlefield 0x148.
namespace pool_entry {
constexpr u32 stage_id = 0x00;  // u16
constexpr u32 kinds = 0x02;  // u8[3], 33 = empty
constexpr u32 kSize = 0x06;
constexpr u32 kEnd = 0x148;
}  // namespace pool_entry

// The enter data of a stage's intro scene.
namespace intro {
constexpr u32 stage_kind = 0x00;  // u32
constexpr u32 stage_detail = 0x04;  // u32
constexpr u32 port = 0x08;
constexpr u32 name_index = 0x09;
constexpr u32 stage_number = 0x0A;
// Counts the player plus the allies shown, so it runs from 1 to 3. The kind and costume arrays
// below have three bytes each, and unused kind slots hold 33.
constexpr u32 side_count = 0x0B;
constexpr u32 opponent_count = 0x0C;
constexpr u32 side_kinds = 0x0D;
constexpr u32 opponent_kinds = 0x10;
constexpr u32 side_costumes = 0x13;
constexpr u32 opponent_costumes = 0x16;
constexpr u32 opponent_flags = 0x1C;
}  // namespace intro

// The scene preload record: the battlefield, then 8-byte fighter entries.
namespace preload {
constexpr u32 stage_id = 0x0C;
// Entry 0 is the player. The opponents and then the allies follow without gaps, so an entry's
// position does not tell which slot it came from.
constexpr u32 fighters = 0x10;
constexpr u32 kind = 0x00;  // u32 of an entry
constexpr u32 costume = 0x04;  // u8 of an entry
constexpr u32 kEntrySize = 0x08;
}  // namespace preload

constexpr u32 kNoKind = 33;
constexpr u32 kNoName = 120;
constexpr u32 kClassicModeIndex = 1;
constexpr u32 kFirstScene = 112;
// Byte 0 of an ally entry is its kind, 33 when empty, and byte 1 its costume, as the preload loop
// of gmClassic_801B3500 reads them.
constexpr u32 kAllyEntrySize = 12;
// Stage index 0 keeps its outcome in the byte before the outcome bytes.
constexpr u32 kOutcomeBase = at::gm_804908A0 - 1;

// Widens a signed guest byte to a 32-bit register value: 33 stays 33, while 0xFF becomes
// 0xFFFFFFFF. Fields the guest treats as signed go through this before they are passed on or
// stored as words.
inline u32 sext8(u32 v) { return u32(i32(i8(u8(v)))); }
inline u32 byte_at(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
inline u32 half_at(Cpu& cpu, u32 addr) { return rt::read16(cpu, addr); }

inline u32 stage_entry(u32 index) { return at::gmClassic_803DDEC8 + stage::kSize * index; }
inline u32 chosen_of(Cpu& cpu, u32 t) { return word(cpu, t + stage::chosen); }
// Compares the whole flag byte, not just bit 0x80, so a stage that combines 0x80 with another bit
// does not count as special here.
inline bool special_first_variant(Cpu& cpu, u32 t) {
  return byte_at(cpu, t + stage::flags) == 0x80 && byte_at(cpu, t + stage::variant) == 1;
}

// The number of candidates before a pool's end mark.
u32 pool_size(Cpu& cpu, u32 pool) {
  // Walks the guest's pool on every call and has no upper limit, so the end mark must be present.
  // A pool that starts with the mark has size 0.
  u32 n = 0;
  while (half_at(cpu, pool + pool_entry::kSize * n) != pool_entry::kEnd) ++n;
  return n;
}

// A pool's visiting order: 0..n-1, then every position swapped with a
// position drawn from the whole range.
template <u32 K>
void shuffle_pool(Cpu& cpu, u32 pool, u32 order) {
  const u32 n = pool_size(cpu, pool);
  // An empty pool leaves its order buffer untouched and consumes no random number.
  if (i32(n) < 1) return;
  for (u32 j = 0; j < n; ++j) rt::write8(cpu, order + j, u8(j));
  for (u32 k = 0; k < n; ++k) {
    // One random number is consumed per candidate, so the pool sizes and the order of the four
    // shuffles decide which numbers each pool receives.
    const u32 r = call_from<at::gm_Mode_Classic_OnLoad, at::TUL_Randi, K>(cpu, {n});
    const u8 t = rt::read8(cpu, order + k);
    rt::write8(cpu, order + k, rt::read8(cpu, order + r));
    rt::write8(cpu, order + r, t);
  }
}

// Whether kind `ch` is an opponent of a stage already drawn.
bool kind_taken(Cpu& cpu, u32 table, u32 ch) {
  for (u32 s = table; byte_at(cpu, s + stage::number) != stage::kEnd; s += stage::kSize) {
    // Stages without an entry are skipped. During the draw this means that a candidate competes
    // only with the stages served before it, which makes the order of the passes matter.
    const u32 c = chosen_of(cpu, s);
    if (c == 0) continue;
    for (u32 j = 0; j < 3; ++j)
      if (byte_at(cpu, c + pool_entry::kinds + j) == ch) return true;
  }
  return false;
}

// Whether the candidate's battlefield is that of a stage already drawn.
bool battlefield_taken(Cpu& cpu, u32 table, u32 cand) {
  constexpr u32 self = at::gmClassic_801B2BA4;
  for (u32 s = table; byte_at(cpu, s + stage::number) != stage::kEnd; s += stage::kSize) {
    if (chosen_of(cpu, s) == 0) continue;
    // The comparison is between the results of Stage_8022519C, not the raw stage ids, so two
    // different ids that map to the same result count as the same battlefield.
    const u32 a = call_from<self, at::Stage_8022519C, 0>(cpu, {half_at(cpu, cand + pool_entry::stage_id)});
    const u32 b =
        call_from<self, at::Stage_8022519C, 1>(cpu, {half_at(cpu, chosen_of(cpu, s) + pool_entry::stage_id)});
    if (a == b) return true;
  }
  return false;
}

// Takes the pool, its order buffer and the stage table in r3 to r5 and returns in r3 the first
// candidate, in shuffled order, that passes every test. Failing that it returns the fallback, or 0
// when there is none. It does not mark anything as used: the caller's write to the stage's chosen
// field does that for the next call.
void gmClassic_801B2BA4(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B2BA4;
  const u32 pool = cpu.regs.gpr[3], order = cpu.regs.gpr[4], table = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The player's kind comes from the selection record, so that record must be filled before the
  // draw starts. gmClassic_801B3E44 takes care of this order.
  const u32 own = byte_at(cpu, call_from<self, at::gmMainLib_8015CDC8>(cpu) + sel::fighter_kind);
  u32 fallback = 0;
  for (u32 c = 0;; ++c) {
    // The end of the pool is the only way to the fallback. An empty pool comes here at once and
    // returns 0.
    if (i32(pool_size(cpu, pool)) <= i32(c)) {
      cpu.regs.gpr[3] = fallback;
      return;
    }
    // The order buffer holds positions, not addresses: with 4 at place c, the candidate is the one
    // 24 bytes into the pool.
    const u32 cand = pool + pool_entry::kSize * byte_at(cpu, order + c);
    bool rejected = false;
    for (u32 j = 0; j < 3 && !rejected; ++j) {
      const u32 ch = byte_at(cpu, cand + pool_entry::kinds + j);
      // An empty slot is passed over without any test, so an entry with one opponent and two slots
      // of 33 is judged by that one kind.
      if (ch == kNoKind) continue;
      // The test concerns the entry's stage id, yet it sits inside the slot loop, so it runs again
      // for each occupied slot that is reached.
      if (call_from<self, at::gm_80164430>(cpu, {half_at(cpu, cand + pool_entry::stage_id)}) == 0) {
        rejected = true;
        continue;
      }
      // Called before the comparison with the player's own kind, so the guest function runs even
      // when that comparison alone would reject the candidate.
      const u32 unlocked = call_from<self, at::gm_IsCKindUnlocked>(cpu, {ch});
      if (ch == own || unlocked == 0 || kind_taken(cpu, table, ch)) {
        rejected = true;
      } else if (battlefield_taken(cpu, table, cand)) {
        // Kept in case nothing better turns up: only its battlefield repeats.
        fallback = cand;
        rejected = true;
      }
    }
    if (!rejected) {
      cpu.regs.gpr[3] = cand;
      return;
    }
  }
}

// One pass of the draw: every stage whose flags pass `serves` gets an entry
// of the pool.
template <u32 K, class Serves>
void draw_from_pool(Cpu& cpu, u32 table, u32 pool, u32 order, Serves serves) {
  constexpr u32 self = at::gmClassic_801B2D54;
  for (u32 t = table; byte_at(cpu, t + stage::number) != stage::kEnd; t += stage::kSize) {
    if (!serves(byte_at(cpu, t + stage::flags))) continue;
    // The table is passed along so that entries written by earlier turns of this loop, and by
    // earlier passes, count as taken.
    const u32 p = call_from<self, at::gmClassic_801B2BA4, K>(cpu, {pool, order, table});
    // The game spins here forever: no candidate of the pool can be used.
    if (p == 0) stop_in_endless_loop(self);
    rt::write32(cpu, t + stage::chosen, p);
  }
}

// Fills the chosen field of the stage table given in r3. The pool passes run first and compare
// candidates with each other's results; the fixed entries go in afterwards, so on a freshly
// cleared table they do not restrict the pools. It returns in r3 the address of the first 0x20
// stage, or of the end row if there is none.
void gmClassic_801B2D54(Cpu& cpu) {
  const u32 table = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  draw_from_pool<0>(cpu, table, kPool4, kOrder4, [](u32 f) { return (f & 0x08) != 0; });
  // Bit 0x20 has to be clear here, so a stage with flags 0x22 draws nothing from pool 3 and is
  // left to the fixed entry below, while 0x02 draws.
  draw_from_pool<1>(cpu, table, kPool3, kOrder3, [](u32 f) { return (f & 0x22) == 0x02; });
  draw_from_pool<2>(cpu, table, kPool2, kOrder2, [](u32 f) { return (f & 0x30) == 0x10; });
  // The mask 0xFB ignores bit 0x04, so flags 0 and 4 both draw from pool 1 and any other bit keeps
  // a stage out.
  draw_from_pool<3>(cpu, table, kPool1, kOrder1, [](u32 f) { return (f & 0xFB) == 0; });
  for (u32 t = table; byte_at(cpu, t + stage::number) != stage::kEnd; t += stage::kSize) {
    if (byte_at(cpu, t + stage::flags) != 0x80) continue;
    switch (byte_at(cpu, t + stage::variant)) {
      case 3: rt::write32(cpu, t + stage::chosen, at::gm_804D4328); break;
      case 2: rt::write32(cpu, t + stage::chosen, at::gm_804D4320); break;
      case 1: rt::write32(cpu, t + stage::chosen, at::gm_804D4318); break;
      // Another variant leaves the chosen field as it was, which is 0 after a fresh load.
      default: break;
    }
  }
  u32 t = table;
  for (; byte_at(cpu, t + stage::number) != stage::kEnd; t += stage::kSize) {
    if ((byte_at(cpu, t + stage::flags) & 0x20) != 0) {
      rt::write32(cpu, t + stage::chosen, kFixedEntry);
      // Stops at the first match, so t stays on that row for the return value and a second 0x20
      // stage would get no entry.
      break;
    }
  }
  cpu.regs.gpr[3] = t;
}

// Prepares a run before any opponent is drawn: the old draws are cleared, the four orders are
// shuffled, and the run record receives its callbacks. The draw itself waits for
// gmClassic_801B3E44, because it needs the player's chosen fighter.
void gm_Mode_Classic_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_Classic_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  for (u32 t = at::gmClassic_803DDEC8; byte_at(cpu, t + stage::number) != stage::kEnd; t += stage::kSize)
    rt::write32(cpu, t + stage::chosen, 0);
  shuffle_pool<0>(cpu, kPool4, kOrder4);
  shuffle_pool<1>(cpu, kPool3, kOrder3);
  shuffle_pool<2>(cpu, kPool2, kOrder2);
  shuffle_pool<3>(cpu, kPool1, kOrder1);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  call_from<self, at::gmMainLib_8015CDC8>(cpu);
  call_from<self, at::gm_8017C984>(cpu, {a});
  // These twelve bytes end exactly where kOrder1 starts. Through kOutcomeBase they belong to stage
  // indices 1 to 12, so the byte of index 0 is not cleared here.
  for (u32 k = 0; k < 12; ++k) rt::write8(cpu, at::gm_804908A0 + k, 0);
  call_from<self, at::gm_8017DB58>(cpu, {a + spm::allies});
  rt::write8(cpu, a + spm::port, u8(call_from<self, at::gm_801677F0>(cpu)));
  // The record stores guest addresses, not host pointers, since guest code is what calls them.
  // gmClassic_801B3500 later reads the five ally callbacks back and hands them to gm_8017DB88.
  set_word(cpu, a + spm::item_setting_fn, at::gm_8017EB3C);
  set_word(cpu, a + spm::cpu_level_fn, at::gm_8017EB64);
  set_word(cpu, a + spm::cpu_type_fn, at::gm_8017EBCC);
  set_word(cpu, a + spm::costume_fn, at::gm_8017EB98);
  set_word(cpu, a + spm::attack_ratio_fn, at::gm_8017ED3C);
  set_word(cpu, a + spm::defense_ratio_fn, at::gm_8017ED8C);
  set_word(cpu, a + spm::ally_fn, at::gm_8017ECA0);
  set_word(cpu, a + spm::ally_fn_c, at::gm_8017ED08);
  set_word(cpu, a + spm::ally_fn_a, at::gm_8017ECD4);
  set_word(cpu, a + spm::ally_fn_d, at::gm_8017EC00);
  set_word(cpu, a + spm::ally_fn_e, at::gm_8017EC50);
  call_from<self, at::gm_SetGameModeStateId>(cpu, {kFirstScene});
  call_from<self, at::gm_80172174>(cpu);
  call_from<self, at::Ground_801C5A28>(cpu);
}

// Resets the selection record, not the run record. The kind and name start at the marks for none
// (33 and 120), and the stock count starts at 3.
void gm_Mode_Classic_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = call_from<at::gm_Mode_Classic_OnInit, at::gmMainLib_8015CDC8>(cpu);
  rt::write8(cpu, s + sel::fighter_kind, kNoKind);
  rt::write8(cpu, s + sel::costume, 0);
  rt::write8(cpu, s + sel::stocks, 3);
  rt::write8(cpu, s + sel::difficulty, 0);
  rt::write8(cpu, s + sel::name_index, kNoName);
  rt::write8(cpu, s + sel::start_stage, 0);
}

// The intro's stage kind from the stage's flags, highest bit first.
u32 intro_stage_kind(u32 flags) {
  if (flags & 0x80) return 3;
  if (flags & 0x08) return 4;
  if (flags & 0x10) return 1;
  if (flags & 0x02) return 2;
  return 0;
}

// The battlefield of a stage's match: the one the first special stage gives
// the player's fighter, else the drawn entry's.
template <u32 Self, u32 K>
u32 stage_battlefield(Cpu& cpu, u32 t, u32 a) {
  if (special_first_variant(cpu, t))
    return call_from<Self, at::gm_801647F8, K>(cpu, {byte_at(cpu, a + spm::fighter_kind)}) & 0xFFFF;
  return half_at(cpu, chosen_of(cpu, t) + pool_entry::stage_id);
}

// The sound banks of one fighter kind, as the 64-bit result of the audio
// library (r3 the high word).
template <u32 K>
u64 fighter_banks(Cpu& cpu, u32 kind) {
  // The result lives in two registers that the next guest call may overwrite, so both are read
  // right after the call. A high word of 2 and a low word of 0x4000 give 0x200004000.
  call_from<at::gmClassic_801B3500, at::lbAudioAx_80026E84, K>(cpu, {kind});
  return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
}

// The intro's opponents: kinds, costumes and flags of the three slots; the
// costume pick and the colour table at each slot's own call sites.
template <u32... I>
void show_opponents(Cpu& cpu, u32 e, u32 t, u32 a, std::integer_sequence<u32, I...>) {
  constexpr u32 self = at::gmClassic_801B3500;
  u32 count = 0;
  const auto slot = [&]<u32 K>(std::integral_constant<u32, K>) {
    const u32 kinds = chosen_of(cpu, t) + pool_entry::kinds;
    rt::write8(cpu, e + intro::opponent_kinds + K, u8(byte_at(cpu, kinds + K)));
    // The pick and the colour table call below also run for a slot that holds 33. Such a slot is
    // merely left out of the count.
    const u32 costume = call_from<self, at::gm_8017CD94, K>(
        cpu, {a, sext8(byte_at(cpu, kinds + K)), byte_at(cpu, t + stage::number), K});
    rt::write8(cpu, e + intro::opponent_costumes + K, u8(costume));
    // Follows the write of this slot's costume, because the call receives the address of the
    // costume array and so needs the new byte in place.
    call_from<self, at::gmRegSetupEnemyColorTable, K>(
        cpu, {sext8(byte_at(cpu, a + spm::fighter_kind)), byte_at(cpu, a + spm::costume), chosen_of(cpu, t) + pool_entry::kinds,
              e + intro::opponent_costumes});
    rt::write8(cpu, e + intro::opponent_flags + K, (byte_at(cpu, t + stage::flags) & 0x04) != 0 ? 1 : 0);
    if (byte_at(cpu, e + intro::opponent_kinds + K) != kNoKind) ++count;
  };
  (slot(std::integral_constant<u32, I>{}), ...);
  rt::write8(cpu, e + intro::opponent_count, u8(count));
}

// Fills the intro's enter data from the stage table and the run record, has gm_8017DB88 set up the
// allies, then lists the same fighters and battlefield for preloading and gathers their sound
// banks. The allies must be set up before any ally entry is read, and the opponents' costumes must
// be picked before they are copied into the preload record.
void gmClassic_801B3500(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3500;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Read after frame_enter, because the stack arguments stored below are addressed from this
  // function's own frame.
  const u32 sp = cpu.regs.gpr[1];
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {scene});
  const u32 t = stage_entry(call_from<self, at::gm_8017BE84, 0>(cpu, {byte_at(cpu, scene)}) & 0xFF);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  const auto flags = [&] { return byte_at(cpu, t + stage::flags); };
  const auto opponent = [&](u32 i) { return byte_at(cpu, chosen_of(cpu, t) + pool_entry::kinds + i); };
  rt::write8(cpu, a + spm::scene_id, u8(byte_at(cpu, scene)));
  // The table counts stages from 0 and the intro from 1, so number 0 is stored as 1.
  rt::write8(cpu, e + intro::stage_number, u8(byte_at(cpu, t + stage::number) + 1));
  rt::write8(cpu, e + intro::port, u8(byte_at(cpu, a + spm::port)));
  set_word(cpu, e + intro::stage_kind, intro_stage_kind(flags()));
  if (word(cpu, e + intro::stage_kind) == 3) {
    const u32 v = byte_at(cpu, t + stage::variant);
    // With a variant outside 1 to 3 the detail word keeps its previous content, unlike the other
    // branch, which writes 0.
    if (v >= 1 && v <= 3) set_word(cpu, e + intro::stage_detail, v);
  } else {
    set_word(cpu, e + intro::stage_detail, 0);
  }
  show_opponents(cpu, e, t, a, std::make_integer_sequence<u32, 3>{});

  const u32 own = byte_at(cpu, a + spm::fighter_kind);
  // Kind 18 has a second form, kind 19, selected by a non-zero alt_form. The preload entry of the
  // player is filled from this byte, so it follows the form as well.
  if (own == 18)
    rt::write8(cpu, e + intro::side_kinds, byte_at(cpu, a + spm::alt_form) != 0 ? 19 : 18);
  else
    rt::write8(cpu, e + intro::side_kinds, u8(own));
  rt::write8(cpu, e + intro::side_costumes, u8(byte_at(cpu, a + spm::costume)));

  const u32 stage_index = call_from<self, at::gm_8017BE84, 1>(cpu, {byte_at(cpu, scene)});
  // Eight arguments fill r3 to r10, so these three go on the stack, from offset 8 of the frame,
  // and must be stored before the call.
  set_word(cpu, sp + 8, word(cpu, a + spm::ally_fn_a));
  set_word(cpu, sp + 12, word(cpu, a + spm::ally_fn_d));
  set_word(cpu, sp + 16, word(cpu, a + spm::ally_fn_e));
  call_from<self, at::gm_8017DB88>(
      cpu, {a + spm::allies, flags(), byte_at(cpu, a + spm::difficulty), stage_index,
            chosen_of(cpu, t) + pool_entry::kinds, byte_at(cpu, e + intro::side_kinds), word(cpu, a + spm::ally_fn),
            word(cpu, a + spm::ally_fn_c)});
  // Starts at 1 for the player. The intro has room for two allies, so ally entry 2 is absent here
  // although the preload and sound steps below include it.
  u32 side = 1;
  rt::write8(cpu, e + intro::side_kinds + 1, u8(call_from<self, at::gm_8017DB6C, 0>(cpu, {a + spm::allies, 0})));
  rt::write8(cpu, e + intro::side_costumes + 1, u8(call_from<self, at::gm_8017DB78, 0>(cpu, {a + spm::allies, 0})));
  if (byte_at(cpu, e + intro::side_kinds + 1) != kNoKind) ++side;
  rt::write8(cpu, e + intro::side_kinds + 2, u8(call_from<self, at::gm_8017DB6C, 1>(cpu, {a + spm::allies, 1})));
  rt::write8(cpu, e + intro::side_costumes + 2, u8(call_from<self, at::gm_8017DB78, 1>(cpu, {a + spm::allies, 1})));
  if (byte_at(cpu, e + intro::side_kinds + 2) != kNoKind) ++side;
  rt::write8(cpu, e + intro::side_count, u8(side));
  rt::write8(cpu, e + intro::name_index, u8(byte_at(cpu, a + spm::name_index)));

  const u32 c = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<self, at::lbDvd_80018C6C>(cpu);
  set_word(cpu, c + preload::fighters + preload::kind, byte_at(cpu, e + intro::side_kinds));
  rt::write8(cpu, c + preload::fighters + preload::costume, u8(byte_at(cpu, a + spm::costume)));
  call_from<self, at::lbDvd_80018254, 0>(cpu);
  call_from<self, at::lbDvd_80018C2C>(cpu, {199});
  call_from<self, at::lbDvd_80017700>(cpu, {4});
  // Counts the next free entry. With one opponent and one ally they land in entries 1 and 2, the
  // latter at offset 0x20 of the record; three of each would reach entry 6.
  u32 k = 1;
  for (u32 i = 0; i < 3; ++i) {
    const u32 ch = opponent(i);
    if (ch == kNoKind) continue;
    const u32 entry = c + preload::fighters + preload::kEntrySize * k;
    set_word(cpu, entry + preload::kind, sext8(ch));
    // A pool-4 stage leaves the opponents' costumes to the loader.
    rt::write8(cpu, entry + preload::costume,
               (flags() & 0x08) == 0 ? u8(byte_at(cpu, e + intro::opponent_costumes + i)) : u8(0xFF));
    ++k;
  }
  for (u32 i = 0; i < 3; ++i) {
    const u32 ally = a + spm::allies + kAllyEntrySize * i;
    const u32 ch = byte_at(cpu, ally);
    if (ch == kNoKind) continue;
    const u32 entry = c + preload::fighters + preload::kEntrySize * k;
    set_word(cpu, entry + preload::kind, sext8(ch));
    rt::write8(cpu, entry + preload::costume, u8(byte_at(cpu, ally + 1)));
    ++k;
  }
  call_from<self, at::lbDvd_80018254, 1>(cpu);
  // Flags of exactly 4 replace the drawn battlefield by 0xAF while the drawn opponents stay.
  // gmClassic_801B3A34 makes the same choice for the match, so both places must change together.
  if (special_first_variant(cpu, t))
    set_word(cpu, c + preload::stage_id,
             call_from<self, at::gm_801647F8, 0>(cpu, {byte_at(cpu, a + spm::fighter_kind)}) & 0xFFFF);
  else if (flags() == 4)
    set_word(cpu, c + preload::stage_id, 0xAF);
  else
    set_word(cpu, c + preload::stage_id, half_at(cpu, chosen_of(cpu, t) + pool_entry::stage_id));
  call_from<self, at::lbDvd_80018254, 2>(cpu);

  // Collects the banks of every fighter as one bit set. Combining with OR means that a kind
  // present twice adds nothing the second time.
  u64 mask = fighter_banks<0>(cpu, sext8(byte_at(cpu, a + spm::fighter_kind)));
  const auto ally_banks = [&]<u32 K>(std::integral_constant<u32, K>) {
    const u32 ch = byte_at(cpu, a + spm::allies + kAllyEntrySize * K);
    // Site numbers go on from the player's 0: allies use 1 to 3 and opponents 4 to 6.
    if (ch != kNoKind) mask |= fighter_banks<1 + K>(cpu, sext8(ch));
  };
  ally_banks(std::integral_constant<u32, 0>{});
  ally_banks(std::integral_constant<u32, 1>{});
  ally_banks(std::integral_constant<u32, 2>{});
  const auto opponent_banks = [&]<u32 K>(std::integral_constant<u32, K>) {
    if (opponent(K) == kNoKind) return;
    const u64 r = fighter_banks<4 + K>(cpu, sext8(opponent(K)));
    const u32 ch = opponent(K);
    mask |= r;
    // An opponent of kind 4 adds bits 14 and 33 on top of its own banks. The player and the allies
    // do not get this addition.
    if (ch == 4) mask |= 0x0000000200004000ull;
  };
  opponent_banks(std::integral_constant<u32, 0>{});
  opponent_banks(std::integral_constant<u32, 1>{});
  opponent_banks(std::integral_constant<u32, 2>{});
  const u32 s = stage_battlefield<self, 1>(cpu, t, a);
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {s});
  // The battlefield's banks are merged before the next call, which may overwrite r3 and r4.
  mask |= (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {28});
  // The 64-bit argument takes the register pair r5:r6; r4 is not set.
  call_from<self, at::lbAudioAx_8002702C>(cpu, {12, cpu.regs.gpr[4], u32(mask >> 32), u32(mask)});
  call_from<self, at::lbAudioAx_80027168>(cpu);
}

// Hands the drawn stage to the match setup: the stage's flags, variant and byte8 go into the run
// record first, since gm_8017CE34 receives that record and may read them.
void gmClassic_801B3A34(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3A34;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {scene});
  const u32 t = stage_entry(call_from<self, at::gm_8017BE84, 0>(cpu, {byte_at(cpu, scene)}) & 0xFF);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  u32 b = half_at(cpu, chosen_of(cpu, t) + pool_entry::stage_id);
  // The two overrides cannot both apply, since one needs flags 0x80 and the other flags 4.
  if (special_first_variant(cpu, t))
    b = call_from<self, at::gm_801647F8>(cpu, {byte_at(cpu, a + spm::fighter_kind)}) & 0xFFFF;
  if (byte_at(cpu, t + stage::flags) == 4) b = 0xAF;
  rt::write8(cpu, a + spm::stage_flags, u8(byte_at(cpu, t + stage::flags)));
  rt::write8(cpu, a + spm::stage_variant, u8(byte_at(cpu, t + stage::variant)));
  rt::write8(cpu, a + spm::stage_byte8, u8(byte_at(cpu, t + stage::byte8)));
  // Reads 0 for a stage index of 1 to 12 that has had no match since the mode loaded, and
  // otherwise the 1 or 2 that gmClassic_801B3B40 stored at its last match.
  const u32 outcome =
      byte_at(cpu, kOutcomeBase + (call_from<self, at::gm_8017BE84, 1>(cpu, {byte_at(cpu, scene)}) & 0xFFFF));
  const u32 q = call_from<self, at::gm_8017BE84, 2>(cpu, {byte_at(cpu, scene)}) & 0xFFFF;
  // The ninth and tenth arguments, passed on the stack because the list below already fills r3 to
  // r10.
  set_word(cpu, sp + 8, q);
  set_word(cpu, sp + 12, outcome);
  call_from<self, at::gm_8017CE34>(cpu, {e, a, chosen_of(cpu, t) + pool_entry::kinds,
                                         byte_at(cpu, t + stage::match_param2_low), 1, 0,
                                         half_at(cpu, t + stage::match_param), b});
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {e});
}

// Handles the end of a match: it stores the outcome byte for the stage, lets gm_8017D7AC process
// the exit data, does an extra step after the last stage, and updates the per-fighter records of
// the first special stage. Matches on other stages end at the early return.
void gmClassic_801B3B40(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3B40;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 la = cpu.regs.gpr[1] + 0x18, lb = cpu.regs.gpr[1] + 0x14;
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {scene});
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  const u32 index = call_from<self, at::gm_8017BE84, 0>(cpu, {byte_at(cpu, scene)}) & 0xFF;
  const u32 t = stage_entry(index);
  const u32 w = word(cpu, x + 8);
  const u32 outcome_at = kOutcomeBase + (call_from<self, at::gm_8017BE84, 1>(cpu, {byte_at(cpu, scene)}) & 0xFFFF);
  rt::write8(cpu, outcome_at, w == 0 ? 1 : 2);
  const u32 r = call_from<self, at::gm_8017D7AC>(cpu, {x, a, 105});
  // Looks one row ahead: if the next row is the end mark, this was the last stage of the table.
  if (r != 0 && byte_at(cpu, t + stage::kSize + stage::number) == stage::kEnd) {
    const u32 s = call_from<self, at::gmMainLib_8015CDC8>(cpu);
    call_from<self, at::gm_8017CBAC>(cpu, {a, s, 21});
  }
  if (!special_first_variant(cpu, t)) return;

  // Records the first special stage keeps per fighter.
  const u32 k = call_from<self, at::gm_CKindToSelKind>(cpu, {byte_at(cpu, a + spm::fighter_kind)}) & 0xFF;
  const u32 p_r = call_from<self, at::gmMainLib_8015D438>(cpu, {k});
  const u32 p_q = call_from<self, at::gmMainLib_8015D450>(cpu, {k});
  // Writes its two results into slots of this function's frame. Below, a zero at la selects the
  // records based on the word at x + 20, and any other value those based on the difference lb -
  // la.
  call_from<self, at::Ground_801C1DE4>(cpu, {la, lb});
  if (word(cpu, la) == 0) {
    // A shift count with bit 0x20 set yields 0 on the guest's PowerPC, while shifting a 32-bit
    // value by 32 or more is undefined in C++. So k = 5 gives 0x20 and k = 33 gives 0, which makes
    // the OR steps below harmless no-ops.
    const u32 mask = (k & 0x20) != 0 ? 0 : 1u << (k & 31);
    // The guest reads the kind once more here and drops it.
    if (byte_at(cpu, a + spm::fighter_kind) != 0) byte_at(cpu, a + spm::fighter_kind);
    const u32 seen = call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + 8;
    // The bit tells whether p_q already holds a value for this kind. The first value is stored
    // whatever it is; later ones must be smaller, so 850 replaces 900 but 900 does not replace
    // 850.
    if ((word(cpu, seen) & mask) == 0) {
      set_word(cpu, p_q, word(cpu, x + 20));
      const u32 g = call_from<self, at::gmMainLib_8015EDBC, 1>(cpu) + 8;
      set_word(cpu, g, word(cpu, g) | mask);
    } else if (word(cpu, x + 20) < word(cpu, p_q)) {
      set_word(cpu, p_q, word(cpu, x + 20));
    }
    const u32 m2 = call_from<self, at::gmMainLib_8015ED98>(cpu) + 0x1C;
    set_word(cpu, m2, word(cpu, m2) | mask);
    const u32 m3 = call_from<self, at::gmMainLib_8015EDB0>(cpu) + 4;
    set_word(cpu, m3, word(cpu, m3) | mask);
  }
  // p_r holds one of two measures, and this call tells which. While it returns 0, p_r keeps the
  // largest lb - la; with la = 3 and lb = 10 the candidate is 7. Afterwards it keeps the smallest
  // word from x + 20.
  if (call_from<self, at::gmMainLib_8015D48C>(cpu, {k}) == 0) {
    if (word(cpu, la) == 0) {
      call_from<self, at::gmMainLib_8015D4E8>(cpu, {k, 1});
      // Overwrites p_r without comparing, because the old value is of the other measure and the
      // two cannot be ranked against each other.
      set_word(cpu, p_r, word(cpu, x + 20));
      return;
    }
    const u32 d = word(cpu, lb) - word(cpu, la);
    if (word(cpu, p_r) >= d) return;
    set_word(cpu, p_r, word(cpu, lb) - word(cpu, la));
    return;
  }
  if (word(cpu, la) != 0) return;
  // An equal value is not rewritten, so p_r changes only on a strictly smaller one.
  if (word(cpu, p_r) <= word(cpu, x + 20)) return;
  set_word(cpu, p_r, word(cpu, x + 20));
}

void gmClassic_801B3D44(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3D44;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {scene});
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  // Passes the same mode index as gmClassic_801B3D84 does on the way out, so the two calls must
  // agree if it changes.
  call_from<self, at::gm_8017C9A8>(cpu, {e, a, kClassicModeIndex});
}

void gmClassic_801B3D84(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3D84;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {scene});
  const u32 s = call_from<self, at::gmMainLib_8015CDC8>(cpu);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  call_from<self, at::gm_8017CA38>(cpu, {x, a, s, kClassicModeIndex});
}

// Fills the character select's enter data from the selection record, so the screen opens with the
// values of the previous visit or with those gm_Mode_Classic_OnInit set. Kind, stocks and costume
// are passed as signed bytes, name index, difficulty and port as unsigned ones.
void gmClassic_801B3DD8(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3DD8;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {scene});
  const u32 s = call_from<self, at::gmMainLib_8015CDC8>(cpu);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  call_from<self, at::gm_801B06B0>(
      cpu, {e, 11, sext8(byte_at(cpu, s + sel::fighter_kind)), sext8(byte_at(cpu, s + sel::stocks)),
            sext8(byte_at(cpu, s + sel::costume)), byte_at(cpu, s + sel::name_index),
            byte_at(cpu, s + sel::difficulty), byte_at(cpu, a + spm::port)});
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
}

void gmClassic_801B3E44(Cpu& cpu) {
  constexpr u32 self = at::gmClassic_801B3E44;
  const u32 scene = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {scene});
  const u32 s = call_from<self, at::gmMainLib_8015CDC8>(cpu);
  const u32 a = call_from<self, at::gm_GetAllStarData>(cpu);
  // A 2 in this byte leaves the mode. Neither record is changed and no opponents are drawn.
  if (byte_at(cpu, x + 3) == 2) {
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {1});
    return;
  }
  // Receives the addresses of the selection's fields and can write the new choice there, so the
  // copies into the run record and the draw have to come after it.
  call_from<self, at::gm_801B0730>(
      cpu, {x, s, s + sel::stocks, s + sel::costume, s + sel::name_index, s + sel::difficulty});
  rt::write8(cpu, a + spm::fighter_kind, u8(byte_at(cpu, s + sel::fighter_kind)));
  rt::write8(cpu, a + spm::costume, u8(byte_at(cpu, s + sel::costume)));
  rt::write8(cpu, a + spm::difficulty, u8(byte_at(cpu, s + sel::difficulty)));
  rt::write8(cpu, a + spm::stocks, u8(byte_at(cpu, s + sel::stocks)));
  rt::write8(cpu, a + spm::name_index, u8(byte_at(cpu, s + sel::name_index)));
  call_from<self, at::gmClassic_801B2D54>(cpu, {at::gmClassic_803DDEC8});
  // Scene ids advance by eight per stage: start stage 0 leads to scene 0, and 2 to scene 16. The
  // mask keeps the result to a byte, so 32 would wrap around to 0.
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {(byte_at(cpu, s + sel::start_stage) << 3) & 0xFF});
  call_from<self, at::gm_80168F88>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

// Each row ties a guest address to its host function and states whether a result is left in r3.
// The two draw functions are the ones that return something.
constexpr Port kPorts[] = {
    {at::gmClassic_801B2BA4, gmClassic_801B2BA4, kR3},
    {at::gmClassic_801B2D54, gmClassic_801B2D54, kR3},
    {at::gm_Mode_Classic_OnLoad, gm_Mode_Classic_OnLoad, kNone},
    {at::gm_Mode_Classic_OnInit, gm_Mode_Classic_OnInit, kNone},
    {at::gmClassic_801B3500, gmClassic_801B3500, kNone},
    {at::gmClassic_801B3A34, gmClassic_801B3A34, kNone},
    {at::gmClassic_801B3B40, gmClassic_801B3B40, kNone},
    {at::gmClassic_801B3D44, gmClassic_801B3D44, kNone},
    {at::gmClassic_801B3D84, gmClassic_801B3D84, kNone},
    {at::gmClassic_801B3DD8, gmClassic_801B3DD8, kNone},
    {at::gmClassic_801B3E44, gmClassic_801B3E44, kNone},
    {at::gmClassic_801B3F18, return_to_main_menu, kNone},
};
// Rows must stay sorted by guest address. A port added out of place fails to compile instead of
// reaching register_ports.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmclassic
