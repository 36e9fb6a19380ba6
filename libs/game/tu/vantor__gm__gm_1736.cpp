// The challenger approach record and the approach mode's entry; the prize
// awards that the ends of modes and matches test against the save block.
#include "game/port.h"
#include "game/records/challenger_data.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_1736 {
namespace {

namespace at {
// Guest addresses of the functions and data used here. The functions this unit provides are listed
// too, since they are registered under these addresses and some are called through them.
constexpr u32 lbTime_8000AEC8 = 0x8000AEC8;
constexpr u32 lbTime_8000AEE4 = 0x8000AEE4;
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 memzero = 0x8000C160;
constexpr u32 gmMainLib_8015D084 = 0x8015D084;
constexpr u32 gmMainLib_8015D450 = 0x8015D450;
constexpr u32 gmMainLib_8015D640 = 0x8015D640;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015DA68 = 0x8015DA68;
constexpr u32 gmMainLib_8015DADC = 0x8015DADC;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gmMainLib_8015EE90 = 0x8015EE90;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 fn_80162CCC = 0x80162CCC;
constexpr u32 gm_80162EC8 = 0x80162EC8;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 fn_80164B48 = 0x80164B48;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 fn_80172C78 = 0x80172C78;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_801737D8 = 0x801737D8;
constexpr u32 gm_Mode_ChallengerApproach_OnLoad = 0x801737E8;
constexpr u32 fn_80173834 = 0x80173834;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173AA4 = 0x80173AA4;
constexpr u32 gm_80173B30 = 0x80173B30;
constexpr u32 gm_80173BC4 = 0x80173BC4;
constexpr u32 gm_80173C70 = 0x80173C70;
constexpr u32 gm_80173D3C = 0x80173D3C;
constexpr u32 gm_80173DE4 = 0x80173DE4;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80174180 = 0x80174180;
constexpr u32 gm_801741FC = 0x801741FC;
constexpr u32 gm_80174238 = 0x80174238;
constexpr u32 fn_8017DEC8 = 0x8017DEC8;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_GetPreviousGameMode = 0x801A4320;
constexpr u32 gm_801BEBC0 = 0x801BEBC0;
constexpr u32 un_803045A0 = 0x803045A0;
constexpr u32 un_80304690 = 0x80304690;
constexpr u32 un_80304780 = 0x80304780;
constexpr u32 Toy_80305918 = 0x80305918;
constexpr u32 lbl_803D6450 = 0x803D6450;
constexpr u32 lbl_803D646C = 0x803D646C;
constexpr u32 challenger_data = 0x8046DBD8;
}  // namespace at

namespace challenger = challenger_data;

// The single-player mode record
namespace mode_record {
constexpr u32 kind = 0x00;       // u8 CKind
constexpr u32 level = 0x02;      // u8
constexpr u32 continued = 0x0D;  // u8
constexpr u32 time = 0x20;       // u32
constexpr u32 flag_76 = 0x76;    // u8, adventure only
constexpr u32 flag_77 = 0x77;    // u8, adventure only
}  // namespace mode_record

// The bonus-area record the award counters live in
namespace counters {
// Offsets into the record from gmMainLib_8015EDBC. With 25 kinds the u16 uses fill 0x18 to 0x49
// and the u32 words 0x114 to 0x177.
constexpr u32 matches = 0x00;
constexpr u32 count_04 = 0x04;
constexpr u32 count_0C = 0x0C;
constexpr u32 count_10 = 0x10;
constexpr u32 count_14 = 0x14;
constexpr u32 per_kind_uses = 0x18;    // u16 per SelKind
constexpr u32 per_kind_words = 0x114;  // u32 per SelKind
}  // namespace counters

// MatchResultData
constexpr u32 kPlayerResults = 0x58;
constexpr u32 kPlayerResultSize = 0xA8;
constexpr u32 kPlayerResultWord = 0x50;

constexpr u32 kSelKinds = 25;
constexpr u32 kPrizes = 300;
// Both prize tables have seven 4-byte entries, 28 bytes in all, so lbl_803D646C begins right where
// lbl_803D6450 ends.
constexpr u32 kTableEntries = 7;
constexpr u32 kAnyLanguage = 2;
constexpr u32 kPairedKindA = 18, kPairedKindB = 19;  // two kinds that share their prizes
constexpr u32 kPrizeModeNext = 20;

// Guest calls return through this register as well, so the functions below copy their arguments
// out before the first call.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 record(Cpu& cpu) { return call_args<kBody, at::gmMainLib_8015EDBC>(cpu); }
u32 record_from(Cpu& cpu, u32 site) { return call_at_site(cpu, at::gmMainLib_8015EDBC, site); }
// Wins prize p for the prize scene, from the K-th win site of the caller.
template <u32 K>
void win(Cpu& cpu, u32 p) {
  // The 0 or 1 that fn_80172C78 answers is ignored, so callers can ask for the same prize after
  // each match without tracking whether it was won.
  call_args<kBody, at::fn_80172C78, K>(cpu, p);
}
// Takes the site at run time, for callers that compute it from a loop step or a group number.
void win_at(Cpu& cpu, u32 site, u32 p) { call_at_site(cpu, at::fn_80172C78, site, {p}); }
u32 current_mode(Cpu& cpu, u32 site) { return u8(call_at_site(cpu, at::gm_GetCurrentGameMode, site)); }

void clear_challenger(Cpu& cpu) { call_args<kBody, at::memzero>(cpu, at::challenger_data, challenger::kSize); }

void gm_GetChallengerData(Cpu& cpu) { r3(cpu) = at::challenger_data; }

void gm_InitChallengerData(Cpu& cpu) {
  u8 bytes[6];
  // The six arguments are in r3 to r8 and must be saved before the clear, whose call passes its
  // own arguments in r3 and up. Only the low byte of each is kept.
  for (u32 k = 0; k < 6; ++k) bytes[k] = u8(cpu.regs.gpr[3 + k]);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Zeroes the whole record, so fields beyond the six bytes do not carry over from an earlier
  // challenger.
  clear_challenger(cpu);
  for (u32 k = 0; k < 6; ++k) rt::write8(cpu, at::challenger_data + k, bytes[k]);
}

// Leads to the approach mode as a notice when an event or prize is waiting. If gm_801721EC finds
// nothing, r3 is 0 and the record and pending mode stay untouched. Otherwise r3 is 1, and the mode
// to return to is stored in the record for later.
void gm_80173754(Cpu& cpu) {
  const u32 next = r3(cpu), value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_args<kBody, at::gm_801721EC>(cpu) == 0) {
    r3(cpu) = 0;
    return;
  }
  // The clear has to come before the three writes, which it would otherwise erase.
  clear_challenger(cpu);
  rt::write8(cpu, at::challenger_data + challenger::player_kind, challenger::kNotice);
  rt::write8(cpu, at::challenger_data + challenger::player_port, u8(value));
  rt::write8(cpu, at::challenger_data + challenger::return_mode, u8(next));
  call_args<kBody, at::gm_SetPendingGameMode>(cpu, kPrizeModeNext);
  call_args<kBody, at::gm_SetNewGameModePending>(cpu);
  r3(cpu) = 1;
}

void gm_801737D8(Cpu& cpu) { r3(cpu) = rt::read8(cpu, at::challenger_data + challenger::previous_mode); }

void gm_Mode_ChallengerApproach_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Stored on load because gm_InitChallengerData and gm_80173754 both clear the record beforehand;
  // gm_801737D8 reads it from here.
  rt::write8(cpu, at::challenger_data + challenger::previous_mode,
             u8(call_args<kBody, at::gm_GetPreviousGameMode>(cpu)));
  // The notice marker that gm_80173754 put in the kind field selects state 2, and an ordinary
  // challenger kind starts at state 0.
  if (rt::read8(cpu, at::challenger_data + challenger::player_kind) == challenger::kNotice)
    call_args<kBody, at::gm_SetGameModeStateId, 0>(cpu, 2);
  else
    call_args<kBody, at::gm_SetGameModeStateId, 1>(cpu, 0);
}

// The prize of kind k for mode m, won from the caller's K-th sites, then
// the paired kind's.
void kind_prize(Cpu& cpu, u32 site, u32 k, u32 m, bool force) {
  // Kind and mode together give the prize id. With force, gmMainLib_8015DA68 is called for that id
  // before the ordinary win, which may call it again.
  const u32 p = call_at_site(cpu, at::gm_80160474, site, {k, m});
  if (force) call_at_site(cpu, at::gmMainLib_8015DA68, site, {p});
  win_at(cpu, site, p);
}
// Returns 0 for a kind without a partner, which is unambiguous because neither paired kind is 0.
u32 paired_kind(u32 k) { return k == kPairedKindB ? kPairedKindA : k == kPairedKindA ? kPairedKindB : 0; }

void fn_80173834(Cpu& cpu) {
  const u32 k = u8(r3(cpu)), m = u8(cpu.regs.gpr[4]);
  const bool force = cpu.regs.gpr[5] != 0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  kind_prize(cpu, 0, k, m, force);
  // Kind 19 also wins the prize of kind 18 and the other way round. The branches have separate
  // site numbers, so they cannot be folded into one call without changing those.
  if (k == kPairedKindB)
    kind_prize(cpu, 1, kPairedKindA, m, force);
  else if (k == kPairedKindA)
    kind_prize(cpu, 2, kPairedKindB, m, force);
}

// Passes 1 as the third argument, so prizes won for finishing a mode go the forced way in
// fn_80173834.
void mode_prizes(Cpu& cpu, u32 site, u32 kind, u32 mode) { call_at_site(cpu, at::fn_80173834, site, {kind, mode, 1}); }

// The type in r3 selects the record and the prize mode: type 2 uses mode 5, type 1 mode 3 and type
// 0 mode 4. Types 1 and 2 do nothing when the flag in r4 is 0.
void gm_8017390C(Cpu& cpu) {
  const u32 type = r3(cpu), flag = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace mr = mode_record;
  if (type == 2 && flag != 0) {
    const u32 rec = call_args<kBody, at::fn_8017DEC8, 0>(cpu, 2);
    mode_prizes(cpu, 0, rt::read8(cpu, rec + mr::kind), 5);
    win<0>(cpu, 190);
    if (rt::read8(cpu, rec + mr::continued) == 0) win<1>(cpu, 204);
    // The level must be 3 or more. Prize 134 does not depend on `continued`, unlike 82 and 83
    // below.
    if (rt::read8(cpu, rec + mr::level) > 2) win<2>(cpu, 134);
  } else if (type == 1 && flag != 0) {
    const u32 rec = call_args<kBody, at::fn_8017DEC8, 1>(cpu, 1);
    mode_prizes(cpu, 1, rt::read8(cpu, rec + mr::kind), 3);
    if (rt::read8(cpu, rec + mr::continued) == 0 && rt::read8(cpu, rec + mr::level) > 2) win<3>(cpu, 82);
    // The limit is inclusive: a time of 17999 wins and 18000 does not.
    if (rt::read32(cpu, rec + mr::time) <= 17999) win<4>(cpu, 282);
  } else if (type == 0) {
    const u32 rec = call_args<kBody, at::gm_GetAdventureData>(cpu);
    // Tested before the flag, so prize 231 can be won even when the mode ended with flag 0; the
    // other adventure prizes need the flag.
    if (rt::read8(cpu, rec + mr::flag_76) != 0) win<5>(cpu, 231);
    if (flag == 0) return;
    mode_prizes(cpu, 2, rt::read8(cpu, rec + mr::kind), 4);
    if (rt::read8(cpu, rec + mr::continued) == 0 && rt::read8(cpu, rec + mr::flag_77) != 0) win<6>(cpu, 81);
    if (rt::read8(cpu, rec + mr::continued) == 0 && rt::read8(cpu, rec + mr::level) > 2) win<7>(cpu, 83);
    if (rt::read32(cpu, rec + mr::time) <= 65999) win<8>(cpu, 227);
  }
}

void gm_80173AA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Lower sums win more here, so this test has to come first: if the words were still zero, the
  // sum of 0 would win both prizes below.
  if (call_args<kBody, at::gmMainLib_8015D640>(cpu) == 0) return;
  win<0>(cpu, 188);
  u32 sum = 0;
  for (u32 i = 0; i < kSelKinds; ++i) sum += rt::read32(cpu, call_args<kBody, at::gmMainLib_8015D450>(cpu, i));
  // The limits are nested: a sum of 50000 wins 155 alone, and 40000 wins 155 and 290.
  if (sum < 90000) {
    win<1>(cpu, 155);
    if (sum <= 44999) win<2>(cpu, 290);
  }
}

void gm_80173B30(Cpu& cpu) {
  const u32 v = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // A value of 30000 wins 189, and from 45000 on 203 is won as well.
  if (v > 29999) {
    win<0>(cpu, 189);
    if (v > 44999) win<1>(cpu, 203);
  }
  u32 total = 0;
  for (u32 i = 0; i < kSelKinds; ++i) {
    const u32 word = rt::read32(cpu, call_args<kBody, at::gmMainLib_8015D084>(cpu, i));
    // The running total goes through lbTime_8000AEE4 with each word instead of a plain addition,
    // and its result is the next total.
    total = call_args<kBody, at::lbTime_8000AEE4>(cpu, total, word);
  }
  if (total > 499999) win<2>(cpu, 141);
}

void gm_80173BC4(Cpu& cpu) {
  const u32 k = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = record_from(cpu, 0);
  // The words are indexed by SelKind, so the CKind argument has to be converted before it can be
  // used as an offset.
  const u32 sel = u8(call_args<kBody, at::gm_CKindToSelKind>(cpu, k));
  const i32 count = i32(rt::read32(cpu, rec + counters::per_kind_words + 4 * sel));
  u32 sum = 0;
  for (u32 i = 0; i < kSelKinds; ++i) sum += rt::read32(cpu, record_from(cpu, 1) + counters::per_kind_words + 4 * i);
  // A count of 12 wins 109, and 20 adds 91. Prize 110 looks at the sum over the 25 kinds instead
  // and needs 125.
  if (count > 9) {
    win<0>(cpu, 109);
    if (count >= 20) win<1>(cpu, 91);
  }
  if (i32(sum) > 124) win<2>(cpu, 110);
}

void gm_80173C70(Cpu& cpu) {
  // r3 is not read. The flag guards the first group of prizes, while the last two depend on r4 and
  // the current mode alone.
  const u32 a = cpu.regs.gpr[4], b = cpu.regs.gpr[5], flag = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (flag != 0) {
    if (current_mode(cpu, 0) == 36) win<0>(cpu, 80);
    // The comparison with 14400 comes first, so the mode is not asked for when b is too large.
    if (b <= 14400 && current_mode(cpu, 1) == 34) win<1>(cpu, 78);
    if (current_mode(cpu, 2) == 36) win<2>(cpu, 80);
  }
  if (a >= 100 && current_mode(cpu, 3) == 37) win<3>(cpu, 79);
  if (a >= 5 && current_mode(cpu, 4) == 38) win<4>(cpu, 270);
}

void gm_80173D3C(Cpu& cpu) {
  const u32 v = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // An entry is a kind byte, a language byte and a u16 prize id. The first entry that fits the
  // language and the kind wins its prize and ends the search, so the order of the table matters.
  for (u32 e = 0; e < kTableEntries; ++e) {
    const u32 entry = at::lbl_803D6450 + 4 * e;
    const u32 language = rt::read8(cpu, entry + 1);
    if (language != kAnyLanguage && language != call_args<kBody, at::lbLang_GetLanguageSetting>(cpu)) continue;
    // Both kinds pass through gm_801BEBC0 and the results are compared, so two kinds that map to
    // the same value count as equal.
    const u32 mine = u8(call_args<kBody, at::gm_801BEBC0, 0>(cpu, v));
    if (mine == u8(call_args<kBody, at::gm_801BEBC0, 1>(cpu, rt::read8(cpu, entry)))) {
      win<0>(cpu, rt::read16(cpu, entry + 2));
      return;
    }
  }
}

void gm_80173DE4(Cpu& cpu) {
  const u32 res = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = record(cpu);
  const u32 matches = rt::read32(cpu, rec + counters::matches);
  // Entries are a u16 match count and a u16 prize id. There is no early exit, so a total that has
  // passed several thresholds wins the prize of each one reached.
  for (u32 e = 0; e < kTableEntries; ++e) {
    const u32 entry = at::lbl_803D646C + 4 * e;
    if (matches >= rt::read16(cpu, entry)) win<0>(cpu, rt::read16(cpu, entry + 2));
  }
  if (rt::read32(cpu, rec + counters::count_04) > 99) win<1>(cpu, 118);
  if (rt::read32(cpu, rec + counters::count_0C) > 999) win<2>(cpu, 226);
  u32 total = 0;
  for (u32 j = 0; j < 6; ++j) {
    // Player 2's result starts at 0x58 + 2 * 0xA8 = 0x1A8, and its word is at 0x1F8.
    const u32 player = res + kPlayerResults + kPlayerResultSize * j;
    // Results whose first byte is not 0 are left out of the total.
    if (rt::read8(cpu, player) != 0) continue;
    total = call_args<kBody, at::lbTime_8000AEC8, 0>(cpu, total, rt::read32(cpu, player + kPlayerResultWord));
  }
  // The stored counter is added to this match's words, and prize 176 needs 1000000 from both
  // together.
  total = call_args<kBody, at::lbTime_8000AEC8, 1>(cpu, total, rt::read32(cpu, rec + counters::count_10));
  if (total > 999999) win<3>(cpu, 176);
}

// Play-count prizes of kind k for mode m (and of the paired kind), from the
// caller's site-th group of sites.
void award(Cpu& cpu, u32 site, u32 i, u32 m) {
  const u32 k = u8(call_at_site(cpu, at::gm_SelKindToCKind, site, {i}));
  // Each group takes three win sites: one for the kind itself and one for either direction of the
  // pair. Group 1 therefore uses 3, 4 or 5, and the three groups together fill 0 to 8.
  win_at(cpu, 3 * site, call_at_site(cpu, at::gm_80160474, 3 * site, {k, m}));
  if (const u32 pair = paired_kind(k); pair != 0) {
    const u32 second = k == kPairedKindB ? 1 : 2;
    win_at(cpu, 3 * site + second, call_at_site(cpu, at::gm_80160474, 3 * site + second, {pair, m}));
  }
}

// Ids that the final check of gm_80173EEC does not require, so a missing bit among them cannot
// hold back prize 291.
bool skipped_prize_bit(u32 i) {
  for (const u32 s : {9u, 41u, 66u, 67u, 185u, 201u, 202u})
    if (i == s) return true;
  return false;
}

void gm_80173EEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = record(cpu);
  for (u32 i = 0; i < kSelKinds; ++i) {
    const u32 uses = rec + counters::per_kind_uses + 2 * i;
    for (u32 step = 0; step < 3; ++step) {
      // The steps need 100, 200 and 300 uses and stand for modes 3, 4 and 5, so 250 uses win the
      // prizes of modes 3 and 4.
      if (rt::read16(cpu, uses) >= 100 * (step + 1)) award(cpu, step, i, 3 + step);
    }
  }
  // Win sites go on from 9 because award has used 0 to 8 in this function.
  if (call_args<kBody, at::fn_80164B48>(cpu) != 0) win<9>(cpu, 160);
  if (call_args<kBody, at::gm_80164ABC>(cpu) != 0) win<10>(cpu, 159);
  if (call_args<kBody, at::gmMainLib_8015EE90>(cpu) != 0) win<11>(cpu, 220);
  if (rt::read32(cpu, rec + counters::count_14) > 9999) win<12>(cpu, 268);
  // Done event 26 wins prize 150, the same number whose trophy count gm_801729EC checks before it
  // withdraws that event.
  if (call_args<kBody, at::gmMainLib_8015D94C>(cpu, 26) != 0) win<13>(cpu, 150);
  if (call_args<kBody, at::un_803045A0>(cpu) != 0) win<14>(cpu, 278);
  if (call_args<kBody, at::un_80304690>(cpu) != 0) win<15>(cpu, 175);
  if (call_args<kBody, at::un_80304780>(cpu) != 0) win<16>(cpu, 256);
  for (u32 i = 0; i < 256; ++i) {
    if (skipped_prize_bit(i)) continue;
    // The first missing bit leaves the whole function, so prize 291 needs every id below 256 that
    // is not skipped. A new award must go above this loop, or it would depend on that too.
    if (call_args<kBody, at::gmMainLib_8015DADC>(cpu, i) == 0) return;
  }
  win<17>(cpu, 291);
}

void gm_80174180(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The second call is made only if the first answers nonzero. The three tests are independent, so
  // one pass can make several of the Toy_80305918 calls.
  if (call_args<kBody, at::fn_80162CCC>(cpu) != 0 && call_args<kBody, at::gm_80162EC8>(cpu) != 0)
    call_args<kBody, at::Toy_80305918, 0>(cpu, 4, 0, 0);
  if (call_args<kBody, at::gm_GetVsPlayMatchTotal>(cpu) >= 200) call_args<kBody, at::Toy_80305918, 1>(cpu, 5, 0, 0);
  if (call_args<kBody, at::gm_80164ABC>(cpu) != 0) call_args<kBody, at::Toy_80305918, 2>(cpu, 6, 0, 0);
}

template <u32 Target>
void each_prize(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Calls Target with ids 0 to 299 and ignores what it returns.
  for (u32 i = 0; i < kPrizes; ++i) call_args<kBody, Target>(cpu, i);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Pairs each guest address with its host function and says what r3 holds afterwards; gm_801737D8
// is marked as a byte because it returns a single byte of the record.
constexpr Port kPorts[] = {
    {at::gm_GetChallengerData, gm_GetChallengerData, rt::return_kind::r3},
    {at::gm_InitChallengerData, gm_InitChallengerData, kNone},
    {at::gm_80173754, gm_80173754, rt::return_kind::r3},
    {at::gm_801737D8, gm_801737D8, rt::return_kind::r3_byte},
    {at::gm_Mode_ChallengerApproach_OnLoad, gm_Mode_ChallengerApproach_OnLoad, kNone},
    {at::fn_80173834, fn_80173834, kNone},
    {at::gm_8017390C, gm_8017390C, kNone},
    {at::gm_80173AA4, gm_80173AA4, kNone},
    {at::gm_80173B30, gm_80173B30, kNone},
    {at::gm_80173BC4, gm_80173BC4, kNone},
    {at::gm_80173C70, gm_80173C70, kNone},
    {at::gm_80173D3C, gm_80173D3C, kNone},
    {at::gm_80173DE4, gm_80173DE4, kNone},
    {at::gm_80173EEC, gm_80173EEC, kNone},
    {at::gm_80174180, gm_80174180, kNone},
    {at::gm_801741FC, each_prize<at::gmMainLib_8015DA40>, kNone},
    {at::gm_80174238, each_prize<at::gmMainLib_8015DA68>, kNone},
};
// Entries must stay sorted by guest address, so a port added out of order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1736
