// The counters menu: a scrolling list of the game's global counters and of
// the fighters who hold the records, ten rows at a time, with its value
// look-ups, its row texts, its arrows and its input.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_free_proc.h"
#include "game/shared/guest_calls.h"
#include "game/shared/rank_entries.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game::tu::u_vantor_mn_mncount {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 gmMainLib_GetVsPlayContestants = 0x8015CD08;
constexpr u32 gmMainLib_GetVsPlayTime = 0x8015CD14;
constexpr u32 gmMainLib_GetCombinedVSPlayTime = 0x8015CD20;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetStockMatchTotal = 0x8015CD38;
constexpr u32 gmMainLib_GetCoinMatchTotal = 0x8015CD44;
constexpr u32 gmMainLib_GetBonusMatchTotal = 0x8015CD50;
constexpr u32 gmMainLib_GetMatchResetCounter = 0x8015CD68;
constexpr u32 gmMainLib_GetSingleplayerTime = 0x8015CD74;
constexpr u32 gmMainLib_GetPowerCount = 0x8015CD8C;
constexpr u32 gm_GetPowerTime = 0x8015CD98;
constexpr u32 gmMainLib_GetTotalDamage = 0x8015CDA4;
constexpr u32 gmMainLib_GetKOTotal = 0x8015CDB0;
constexpr u32 gmMainLib_GetSelfDestructTotal = 0x8015CDBC;
constexpr u32 gm_80160B40 = 0x80160B40;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 gm_GetPlayTime = 0x80162A00;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_GetFighterTotalKOs = 0x8023F068;
constexpr u32 mnDiagram_GetFighterTotalFalls = 0x8023F0DC;
constexpr u32 mnCount_GetMatchTime = 0x802502CC;
constexpr u32 mnCount_GetKOKingpin = 0x802502F0;
constexpr u32 mnCount_GetNoDefenseNelly = 0x80250314;
constexpr u32 mnCount_GetDisasterMaster = 0x80250338;
constexpr u32 mnCount_8025035C = 0x8025035C;
constexpr u32 mnCount_GetVorshChamp = 0x8025069C;
constexpr u32 mnCount_GetVorshSap = 0x802506C0;
constexpr u32 mnCount_GetSlugMeister = 0x802506E4;
constexpr u32 mnCount_GetPunchingBag = 0x80250708;
constexpr u32 mnCount_8025072C = 0x8025072C;
constexpr u32 mnCount_8025092C = 0x8025092C;
constexpr u32 mnCount_GetRowValue_Character = 0x80250C7C;
constexpr u32 mnCount_GetRowValue_Number = 0x80250DE4;
constexpr u32 mnCount_CreateRow = 0x80250FF8;
constexpr u32 mnCount_HandleUserInput = 0x80251278;
constexpr u32 mnCount_UpdateArrowIndicators = 0x802513F4;
constexpr u32 fn_802514B8 = 0x802514B8;
constexpr u32 fn_802514D8 = 0x802514D8;
constexpr u32 fn_80251640 = 0x80251640;
constexpr u32 mnCount_InitUserData = 0x802517E0;
constexpr u32 mnCount_Create = 0x8025186C;
constexpr u32 Toy_GetTrophyTotal = 0x80304870;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 mnCount_803EFAA0 = 0x803EFAA0;  // the arrows' animation range
// Halfword message numbers for the row titles, indexed by row type.
constexpr u32 mnCount_sis_idx = 0x803EFAAC;
constexpr u32 no_record_report = 0x803EFB60;
constexpr u32 source_file = 0x803EFB78;
constexpr u32 record_expression = 0x803EFB84;
constexpr u32 joint_symbol = 0x803EFB90;
constexpr u32 joint_anim_symbol = 0x803EFBA8;
constexpr u32 material_anim_symbol = 0x803EFBC4;
constexpr u32 shape_anim_symbol = 0x803EFBE4;
// Four words, filled by load_model with the joint and its joint, material and shape animations,
// and read when fn_80251640 builds the model.
constexpr u32 model_desc = 0x804A0948;
constexpr u32 mn_804D4B64 = 0x804D4B64;  // the value texts' colour
constexpr u32 text_color = 0x804D5058;   // text_color$596, the titles'
constexpr u32 time_format = 0x804D505C;
constexpr u32 no_holder_text = 0x804D5064;
constexpr u32 number_format = 0x804D5068;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
// Written by mnCount_Create. The input process belongs to another object and reaches the list's
// record through this word.
constexpr u32 menu_gobj = 0x804D6C70;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace rk = rt::return_kind;
namespace rank = rank_entries;

// The value of fighter k: the function at `value_fn` with r3 = k, through
// the caller's blrl number `site`.
u32 value_for(Cpu& cpu, u32 value_fn, u32 k, u32 site) {
  // The low two bits are cleared because a PowerPC branch through a register ignores them.
  cpu.regs.gpr[3] = k;
  call_through_pointer(cpu, value_fn & ~3u, 1, site);
  return cpu.regs.gpr[3];
}

using namespace main_menu_state;

// MnCountData
constexpr u32 kTopRow = 0x00;
// Frames left before fn_80251640 builds the rows and the model.
constexpr u32 kIntroDelay = 0x04;
// Ten text pointers of 4 bytes each, one per visible row, which end where the value texts begin:
// 0x08 + 40 = 0x30.
constexpr u32 kTitleTexts = 0x08;
constexpr u32 kValueTexts = 0x30;
constexpr u32 kHeaderText = 0x58;
// The header pointer at 0x58 is the last field, and 0x58 + 4 = 92.
constexpr u32 kDataSize = 92;
// PersistentFighterData
constexpr u32 kOwnCount = 0x34;
constexpr u32 kSlugCount = 0x40;
constexpr u32 kBagCount = 0x44;
// This count and the next are halfwords two bytes apart, so they must be read with read16; a
// 32-bit read would merge them.
constexpr u32 kChampCount = 0x50;
constexpr u32 kSapCount = 0x52;
constexpr u32 kPlayTime = 0x54;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;
// TUL_Text
constexpr u32 kTextX = 0x00, kTextY = 0x04, kTextZ = 0x08;
constexpr u32 kTextScaleX = 0x24, kTextScaleY = 0x28;
constexpr u32 kTextColour = 0x30;
constexpr u32 kTextLayout = 0x4A;

// Fighter ids run from 0 to 24, so 25 can stand for no holder.
constexpr u32 kNoFighter = 25;
constexpr u32 kFighters = 25;
constexpr u32 kHalfwordIds = 29;
constexpr u32 kMenuId = 0x20;
constexpr u32 kSlots = 10;
constexpr u32 kLastTopRow = 20;
constexpr u32 kNoNumberRow = 9999;
constexpr u32 kNumberCap = 999999999;
// The value does not fit a signed 32-bit integer, hence the unsigned suffix and the unsigned
// comparison where it is applied.
constexpr u32 kTimeCap = 3599999940u;  // 999,999 hours and 59 minutes, in seconds
// The input process counts this down, one per frame, before it polls the buttons.
constexpr u32 kLockFrames = 5;
constexpr u32 kHiddenFlag = 16;
constexpr u32 kUpArrow = 2;
constexpr u32 kDownArrow = 1;
constexpr u32 kBackMenu = 28;
constexpr u32 kBackCursor = 2;
constexpr u32 kHeaderMessage = 166;
constexpr u32 kAllocLine = 1298;

// Built-in singles of the screen's layout.
constexpr f64 s(f32 v) { return f64(v); }
constexpr f64 kRowPitch = s(1.4f), kRowBase = s(6.4f);
constexpr f64 kTitleX = s(-13.0f), kValueX = s(13.0f), kRowZ = s(17.0f);
constexpr f64 kTitleWidth = s(500.0f), kTextHeight = s(38.387718f), kRowScale = s(0.03f);
constexpr f64 kHeaderX = s(-9.5f), kHeaderY = s(9.1f), kHeaderWidth = s(364.68332f), kHeaderScale = s(0.0521f);

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }
u32 word_at(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }

// ---- Value functions: one field of a fighter's persistent record ----

template <u32 Self>
u32 fighter_record(Cpu& cpu, u32 id) {
  return call_from<Self, at::GetPersistentFighterData>(cpu, {id});
}

// This and the other value functions are handed to the ranking by guest address and called with
// the fighter id in r3. They must therefore stay in the port table with their result in r3.
u32 mnCount_GetMatchTime(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read32(cpu, fighter_record<at::mnCount_GetMatchTime>(cpu, id) + kPlayTime);
}

u32 mnCount_GetKOKingpin(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The id is cut to a byte before the call.
  return call_from<at::mnCount_GetKOKingpin, at::mnDiagram_GetFighterTotalKOs>(cpu, {id & 0xFF});
}

u32 mnCount_GetNoDefenseNelly(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return call_from<at::mnCount_GetNoDefenseNelly, at::mnDiagram_GetFighterTotalFalls>(cpu, {id & 0xFF});
}

// Unlike the play time, this count is a halfword of the record.
u32 mnCount_GetDisasterMaster(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read16(cpu, fighter_record<at::mnCount_GetDisasterMaster>(cpu, id) + kOwnCount);
}

// ---- Holders of a rank ----

// The unlocked test of a fighter id: its character kind, then whether that
// kind is available; each caller's sites numbered from `Site`.
template <u32 Self, u32 Site>
bool unlocked(Cpu& cpu, u32 id) {
  // Fighter ids and character kinds are separate numberings, so the id has to be converted before
  // the availability test.
  const u32 kind = call_from<Self, at::gm_SelKindToCKind, Site>(cpu, {id});
  return call_from<Self, at::gm_IsCKindUnlocked, Site>(cpu, {kind & 0xFF}) != 0;
}

// Whether any fighter has play time.
template <u32 Self>
bool any_play_time(Cpu& cpu) {
  for (u32 k = 0; k < kFighters; ++k)
    if (rt::read32(cpu, fighter_record<Self>(cpu, k) + kPlayTime) != 0) return true;
  return false;
}

// The holder of rank r in the table E of fighters by fn: the unlocked
// fighter r steps down the ranking; `tie` answers when rank 0 meets an
// unlocked fighter with the same value.
template <u32 Self, class Tie>
u32 holder_of_rank(Cpu& cpu, u32 r, u32 fn, u32 table, u32 temporary, Tie tie) {
  // Until some fighter has play time no rank has a holder, whatever value fn measures.
  if (!any_play_time<Self>(cpu)) return kNoFighter;
  // Locked fighters are ranked as well, so the table covers every id; the walk below steps over
  // them.
  rank::build(cpu, table, [&](u32 k) { return value_for(cpu, fn, k, 0); });
  rank::sort(cpu, table, temporary);
  // Both values are fetched again through fn instead of being taken from the table. The two calls
  // use neighbouring site numbers, so a caller passing 1 takes up 1 and 2.
  const auto same_value = [&](u32 j, u32 e, u32 site) {
    const u32 x = value_for(cpu, fn, rank::id_of(cpu, table, j), site);
    const u32 y = value_for(cpu, fn, rank::id_of(cpu, table, e), site + 1);
    return x == y;
  };
  // Here e is a table position and r the number of ranks still to pass. Take four unlocked
  // fighters with sorted values 9, 7, 7, 3. Rank 0 gives the 9, rank 1 meets the tie and asks tie,
  // rank 2 falls inside the tie and gives no fighter, and rank 3 gives the 3.
  for (i32 e = 0; e <= 24;) {
    if (!unlocked<Self, 0>(cpu, rank::id_of(cpu, table, u32(e)))) {
      ++e;
      continue;
    }
    if (r != 0) {
      i32 j = e;
      bool scan_on = false;
      for (;;) {
        // One rank is spent for the fighter at e. Control gets here with r at least 1, since a
        // match that brings it to 0 returns below, so r cannot wrap.
        --r;
        bool matched = false;
        // The search goes on from the last j instead of starting again at e. The limit of 23 keeps
        // the increment within the last position, 24.
        while (j <= 23) {
          ++j;
          if (!unlocked<Self, 1>(cpu, rank::id_of(cpu, table, u32(j)))) continue;
          if (same_value(u32(j), u32(e), 1)) {
            matched = true;
            break;
          }
        }
        // No further fighter shares e's value, so the tied group is finished and the outer loop
        // takes up the next position with the ranks that remain.
        if (!matched) {
          ++e;
          scan_on = true;
          break;
        }
        // The wanted rank lies within a group of equal values but not at its head, so it has no
        // single holder.
        if (r == 0) return kNoFighter;
        ++e;
      }
      if (scan_on) continue;
    }
    // The wanted rank is reached. Fighter e holds it alone if no later unlocked fighter has the
    // same value; the first one that does hands the decision to tie.
    for (i32 j = e;;) {
      if (j > 23) return rank::id_of(cpu, table, u32(e));
      ++j;
      if (!unlocked<Self, 2>(cpu, rank::id_of(cpu, table, u32(j)))) continue;
      if (same_value(u32(j), u32(e), 3)) return tie(u32(e));
    }
  }
  return kNoFighter;
}

// A shared first place has no holder here; mnCount_8025092C is the variant that tries to break the
// tie. Both the table and the sort's temporary live in this function's guest frame.
u32 mnCount_8025035C(Cpu& cpu, u32 r, u32 fn) {
  rt::Frame frame = rt::frame_enter(cpu, 264);
  const u32 sp = cpu.regs.gpr[1];
  return holder_of_rank<at::mnCount_8025035C>(cpu, r, fn, sp + 0x18, sp + 0x10, [](u32) { return kNoFighter; });
}

u32 mnCount_GetVorshChamp(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read16(cpu, fighter_record<at::mnCount_GetVorshChamp>(cpu, id) + kChampCount);
}

u32 mnCount_GetVorshSap(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read16(cpu, fighter_record<at::mnCount_GetVorshSap>(cpu, id) + kSapCount);
}

// This count is a full word, unlike the halfword counts of the two functions above.
u32 mnCount_GetSlugMeister(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read32(cpu, fighter_record<at::mnCount_GetSlugMeister>(cpu, id) + kSlugCount);
}

u32 mnCount_GetPunchingBag(Cpu& cpu, u32 id) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  return rt::read32(cpu, fighter_record<at::mnCount_GetPunchingBag>(cpu, id) + kBagCount);
}

// Of the entries from s on that share s's value, the one with more KOs
// (flag 0) or fewer (flag set), then fewer falls or more; 25 when two stay
// equal in both.
u32 mnCount_8025072C(Cpu& cpu, u32 table, u32 s, u32 flag) {
  constexpr u32 self = at::mnCount_8025072C;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const auto id = [&](u32 i) { return rank::id_of(cpu, table, i); };
  // Equality is judged on the values stored in the table, so the value function is not called
  // again.
  const auto same_value = [&](u32 j) { return rank::value_of(cpu, table, s) == rank::value_of(cpu, table, j); };
  u32 best = s;
  bool by_falls = false;
  for (u32 j = s + 1; j <= 24; ++j) {
    if (!same_value(j)) continue;
    const u32 a = call_from<self, at::mnDiagram_GetFighterTotalKOs, 0>(cpu, {id(j)});
    const u32 b = call_from<self, at::mnDiagram_GetFighterTotalKOs, 1>(cpu, {id(best)});
    if (flag == 0 ? b < a : a < b) best = j;
    const u32 c = call_from<self, at::mnDiagram_GetFighterTotalKOs, 2>(cpu, {id(j)});
    const u32 d = call_from<self, at::mnDiagram_GetFighterTotalKOs, 3>(cpu, {id(best)});
    if (c == d) {
      by_falls = true;
      break;
    }
  }
  if (!by_falls) return id(best);
  for (u32 j = s + 1; j <= 24; ++j) {
    if (j == best || !same_value(j)) continue;
    const u32 c = call_from<self, at::mnDiagram_GetFighterTotalKOs, 4>(cpu, {id(j)});
    const u32 d = call_from<self, at::mnDiagram_GetFighterTotalKOs, 5>(cpu, {id(s)});
    if (c != d) continue;
    const u32 f = call_from<self, at::mnDiagram_GetFighterTotalFalls, 0>(cpu, {id(j)});
    const u32 g = call_from<self, at::mnDiagram_GetFighterTotalFalls, 1>(cpu, {id(best)});
    // Equal falls after equal KOs leave nothing to decide by, so the row shows no holder.
    if (f == g) return kNoFighter;
    const u32 a = call_from<self, at::mnDiagram_GetFighterTotalFalls, 2>(cpu, {id(j)});
    const u32 b = call_from<self, at::mnDiagram_GetFighterTotalFalls, 3>(cpu, {id(best)});
    if (flag == 0 ? a < b : b < a) best = j;
  }
  return id(best);
}

// Ranks like mnCount_8025035C, but a tie at the wanted rank goes to mnCount_8025072C together with
// the table, the tied position and the flag. The table has to stay in this frame until that call
// returns.
u32 mnCount_8025092C(Cpu& cpu, u32 r, u32 fn, u32 flag) {
  constexpr u32 self = at::mnCount_8025092C;
  rt::Frame frame = rt::frame_enter(cpu, 280);
  const u32 table = cpu.regs.gpr[1] + 0x1C;
  const auto tie = [&](u32 e) { return call_from<self, at::mnCount_8025072C>(cpu, {table, e, flag}); };
  return holder_of_rank<self>(cpu, r, fn, table, cpu.regs.gpr[1] + 0x14, tie);
}

// The number of unlocked fighters, the count of row 16.
template <u32 Self, u32 Site>
u32 unlocked_fighters(Cpu& cpu) {
  // The same count fills row 16 and gives row 22 its last rank.
  u32 count = 0;
  for (u32 k = 0; k < kFighters; ++k) count += unlocked<Self, Site>(cpu, k) ? 1 : 0;
  return count;
}

template <u32 K>
u32 holder_by_rank(Cpu& cpu, u32 r, u32 fn) {
  return call_from<at::mnCount_GetRowValue_Character, at::mnCount_8025035C, K>(cpu, {r, fn});
}
template <u32 K>
u32 holder_with_tie_break(Cpu& cpu, u32 fn, u32 flag) {
  // The leading 0 is the rank: the rows with a tie-break ask for first place.
  return call_from<at::mnCount_GetRowValue_Character, at::mnCount_8025092C, K>(cpu, {0, fn, flag});
}

// Gives the fighter id for the record rows 20 to 29, and kNoFighter for any other row or when a
// record has no holder.
u32 mnCount_GetRowValue_Character(Cpu& cpu, u32 type) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  switch (type) {
    case 20: return holder_by_rank<0>(cpu, 0, at::mnCount_GetMatchTime);
    case 21: return holder_by_rank<1>(cpu, 1, at::mnCount_GetMatchTime);
    case 22: {
      const u32 c = unlocked_fighters<at::mnCount_GetRowValue_Character, 0>(cpu);
      // The last rank is one less than the number of unlocked fighters: 14 of them make it rank
      // 13. With two or fewer, that rank would already be shown by row 20 or 21, so the row stays
      // empty.
      return c > 2 ? holder_by_rank<2>(cpu, c - 1, at::mnCount_GetMatchTime) : kNoFighter;
    }
    // The flag turns the tie-break round: rows 23 and 25 favour the fighter with more KOs, rows 24
    // and 26 the one with fewer.
    case 23: return holder_with_tie_break<0>(cpu, at::mnCount_GetVorshChamp, 0);
    case 24: return holder_with_tie_break<1>(cpu, at::mnCount_GetVorshSap, 1);
    case 25: return holder_with_tie_break<2>(cpu, at::mnCount_GetSlugMeister, 0);
    case 26: return holder_with_tie_break<3>(cpu, at::mnCount_GetPunchingBag, 1);
    case 27: return holder_by_rank<3>(cpu, 0, at::mnCount_GetKOKingpin);
    case 28: return holder_by_rank<4>(cpu, 0, at::mnCount_GetNoDefenseNelly);
    case 29: return holder_by_rank<5>(cpu, 0, at::mnCount_GetDisasterMaster);
    default: return kNoFighter;
  }
}

// The counter word at the address an accessor returns.
template <u32 Accessor>
u32 counter(Cpu& cpu) {
  // These accessors return the address of a counter, not its value, hence the extra read.
  // Functions that return the number itself must be called directly, as rows 2, 6, 18 and 19 do.
  return rt::read32(cpu, call_from<at::mnCount_GetRowValue_Number, Accessor>(cpu));
}

u32 mnCount_GetRowValue_Number(Cpu& cpu, u32 type) {
  constexpr u32 self = at::mnCount_GetRowValue_Number;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Returned before the switch, so the default case below can only be row 19.
  if (type > 19) return kNoNumberRow;
  u32 value = 0;
  switch (type) {
    case 0: value = counter<at::gmMainLib_GetPowerCount>(cpu); break;
    case 1: value = counter<at::gm_GetPowerTime>(cpu); break;
    case 2: value = call_from<self, at::gm_GetPlayTime>(cpu); break;
    case 3: value = counter<at::gmMainLib_GetSingleplayerTime>(cpu); break;
    case 4: value = counter<at::gmMainLib_GetVsPlayTime>(cpu); break;
    case 5: value = counter<at::gmMainLib_GetCombinedVSPlayTime>(cpu); break;
    case 6: value = call_from<self, at::gm_GetVsPlayMatchTotal>(cpu); break;
    case 7: value = counter<at::gmMainLib_GetTimeMatchTotal>(cpu); break;
    case 8: value = counter<at::gmMainLib_GetStockMatchTotal>(cpu); break;
    case 9: value = counter<at::gmMainLib_GetCoinMatchTotal>(cpu); break;
    case 10: value = counter<at::gmMainLib_GetBonusMatchTotal>(cpu); break;
    case 11: value = counter<at::gmMainLib_GetVsPlayContestants>(cpu); break;
    case 12: value = counter<at::gmMainLib_GetMatchResetCounter>(cpu); break;
    case 13: value = counter<at::gmMainLib_GetTotalDamage>(cpu); break;
    case 14: value = counter<at::gmMainLib_GetKOTotal>(cpu); break;
    case 15: value = counter<at::gmMainLib_GetSelfDestructTotal>(cpu); break;
    case 16: value = unlocked_fighters<self, 0>(cpu); break;
    case 17:
      // Counts the indices whose converted id passes the test; the id is cut to 16 bits for the
      // call.
      for (u32 k = 0; k < kHalfwordIds; ++k) {
        const u32 id = call_from<self, at::gm_801641CC>(cpu, {k});
        if (call_from<self, at::gm_80164430>(cpu, {id & 0xFFFF}) != 0) ++value;
      }
      break;
    case 18: value = call_from<self, at::Toy_GetTrophyTotal>(cpu); break;
    default: value = call_from<self, at::GetNameCount>(cpu); break;
  }
  // The unsigned subtraction selects rows 1 to 5, the times in seconds: row 0 wraps to a huge
  // number and so falls outside. The other rows are held to nine digits.
  const u32 cap = type - 1 < 5 ? kTimeCap : kNumberCap;
  return value < cap ? value : cap;
}

// ---- The screen ----

// Destroys the text in `slot` when there is one and clears the slot.
template <u32 Self, u32 K>
void drop_text(Cpu& cpu, u32 slot) {
  // Clearing the slot after the destroy keeps a later call from destroying the same text twice,
  // and an empty slot makes the call do nothing.
  const u32 text = rt::read32(cpu, slot);
  if (text == 0) return;
  call_from<Self, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
  rt::write32(cpu, slot, 0);
}

// TUL_SisLib_803A6B98 (text, format, f1 = f2 = 0.0, args...), CR bit 6 clear.
template <u32 Self, u32 K>
void print_text(Cpu& cpu, std::initializer_list<u32> args) {
  // The two zeros travel in f1 and f2, so they must be set right before the call and after any
  // other call that uses those registers.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  clear_float_args_flag(cpu);
  call_from<Self, at::TUL_SisLib_803A6B98, K>(cpu, args);
}

// Here i is the place on the screen, 0 to 9, and type the row of the full list, 0 to 29. The old
// texts of the place are destroyed first, so scrolling can simply call this again with a new type.
void mnCount_CreateRow(Cpu& cpu, u32 gobj, u32 i, u32 type) {
  constexpr u32 self = at::mnCount_CreateRow;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 data = user_data(cpu, gobj);
  drop_text<self, 0>(cpu, data + kTitleTexts + 4 * i);
  // Computes 1.4 * i - 6.4, so the ten rows run from -6.4 for i = 0 to 6.2 for i = 9.
  const f64 y = ppc::fmsubs(kRowPitch, f64(i32(i)), kRowBase);

  set_fpr(cpu.regs, 1, kTitleX);
  set_fpr(cpu.regs, 2, y);
  set_fpr(cpu.regs, 3, kRowZ);
  set_fpr(cpu.regs, 4, kTitleWidth);
  set_fpr(cpu.regs, 5, kTextHeight);
  const u32 title = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 1});
  rt::write32(cpu, data + kTitleTexts + 4 * i, title);
  store_f32(cpu, title + kTextScaleX, kRowScale);
  store_f32(cpu, title + kTextScaleY, kRowScale);
  rt::write32(cpu, title + kTextColour, rt::read32(cpu, at::text_color));
  // The title's message number is a halfword picked by type, not by screen place: type 3 reads
  // offset 6.
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {title, rt::read16(cpu, at::mnCount_sis_idx + 2 * type)});

  drop_text<self, 1>(cpu, data + kValueTexts + 4 * i);
  // This text is created without a position, so its coordinates are stored into its fields below,
  // while the title got them in f1 to f3.
  const u32 value = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, data + kValueTexts + 4 * i, value);
  store_f32(cpu, value + kTextX, kValueX);
  store_f32(cpu, value + kTextY, y);
  store_f32(cpu, value + kTextZ, kRowZ);
  rt::write32(cpu, value + kTextColour, rt::read32(cpu, at::mn_804D4B64));
  rt::write8(cpu, value + kTextLayout, 2);
  store_f32(cpu, value + kTextScaleX, kRowScale);
  store_f32(cpu, value + kTextScaleY, kRowScale);

  // As in mnCount_GetRowValue_Number, the unsigned test takes in rows 1 to 5 and leaves out row 0.
  // Both places must agree, or a time would be capped or printed as a plain count.
  if (type - 1 < 5) {
    // Whole hours, then the minutes as two digits.
    const u32 seconds = call_from<self, at::mnCount_GetRowValue_Number, 0>(cpu, {type});
    call_from<self, at::mn_8022EA78, 0>(cpu, {sp + 0x18, 2, seconds / 3600});
    // For 7325 seconds the hours are 2 and the minutes 122 % 60 = 2. The minutes are turned into
    // two digits in the frame buffer at sp + 0x14, which the format then takes by address.
    call_from<self, at::mn_8022EA78, 1>(cpu, {sp + 0x14, 2, (seconds / 60) % 60});
    print_text<self, 0>(cpu, {value, at::time_format, seconds / 3600, sp + 0x14});
  } else if (type - 20 < 10) {
    // Rows 20 to 29 name a fighter instead of a number.
    const u32 holder = call_from<self, at::mnCount_GetRowValue_Character>(cpu, {type});
    if (holder != kNoFighter) {
      // The holder is a fighter id, while the call that fills the text wants a character kind.
      const u32 kind = call_from<self, at::gm_SelKindToCKind>(cpu, {holder & 0xFF});
      call_from<self, at::gm_80160B40>(cpu, {value, kind & 0xFF, 0});
      return;
    }
    print_text<self, 1>(cpu, {value, at::no_holder_text});
  } else {
    // What is left are the plain counts, row 0 and rows 6 to 19.
    const u32 n = call_from<self, at::mnCount_GetRowValue_Number, 1>(cpu, {type});
    print_text<self, 2>(cpu, {value, at::number_format, n});
  }
}

// All ten slots again from the current top row.
template <u32 K>
void refresh_rows(Cpu& cpu) {
  // With the top row kept between 0 and 20, top + i stays within 0 to 29, the rows that have a
  // value.
  for (u32 i = 0; i < kSlots; ++i) {
    const u32 gobj = rt::read32(cpu, at::menu_gobj);
    const u32 top = rt::read8(cpu, user_data(cpu, gobj) + kTopRow);
    call_from<at::mnCount_HandleUserInput, at::mnCount_CreateRow, K>(cpu, {gobj, i, top + i});
  }
}

// Runs once per frame on its own object. It changes the top row and rebuilds the row texts; the
// arrows are left to fn_802514D8, which reads the same top row.
void mnCount_HandleUserInput(Cpu& cpu) {
  constexpr u32 self = at::mnCount_HandleUserInput;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 data = user_data(cpu, rt::read32(cpu, at::menu_gobj));
  const u32 lock = rt::read16(cpu, kInputLock);
  // While locked, the buttons are not even polled and the fields behind the counter are cleared,
  // so a press made on the previous screen does not act here.
  if (lock != 0) {
    rt::write16(cpu, kInputLock, u16(lock - 1));
    rt::write16(cpu, kInputLock + 2, 0);
    rt::write32(cpu, kInputLock + 4, 0);
    return;
  }
  const u32 m = call_from<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  // The button mask goes into the low word of a 64-bit event value, and the high word is cleared.
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, m);
  // The tests exclude one another: back wins over up, and up over down, when several are pressed
  // together.
  if (m & menu_input::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {0});
    rt::write8(cpu, kConfirmed, 0);
    // Asks for the menu to return to. The list itself is not torn down here; its own process does
    // that once kPage no longer holds kMenuId.
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if (m & menu_input::kUp) {
    const u32 top = rt::read8(cpu, data + kTopRow);
    // At the first row the press is ignored without a sound.
    if (top == 0) return;
    rt::write8(cpu, data + kTopRow, u8(top - 1));
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {2});
    refresh_rows<0>(cpu);
  } else if (m & menu_input::kDown) {
    const u32 top = rt::read8(cpu, data + kTopRow);
    // A top row of 19 may still move to 20, which shows rows 20 to 29, the end of the list.
    if (top > 19) return;
    call_from<self, at::lbAudioAx_80024030, 2>(cpu, {2});
    rt::write8(cpu, data + kTopRow, u8(top + 1));
    refresh_rows<1>(cpu);
  }
}

// The up arrow shown when rows lie above, the down arrow hidden at the last
// top row; the descendant joints fetched into the frame slot.
template <u32 Self>
void set_arrows(Cpu& cpu, u32 gobj, u32 slot) {
  // The same frame slot receives both arrow joints in turn, so the up arrow's flag has to be
  // changed before the down arrow is fetched.
  const u32 joint = rt::read32(cpu, gobj + kObject);
  const u32 top = rt::read8(cpu, user_data(cpu, gobj) + kTopRow);
  clear_float_args_flag(cpu);
  // The argument ~0u ends the variable list of joint numbers.
  call_from<Self, at::lb_80011E24, 0>(cpu, {joint, slot, kUpArrow, ~0u});
  if (top != 0)
    call_from<Self, at::TUL_JObjClearFlagsAll, 0>(cpu, {rt::read32(cpu, slot), kHiddenFlag});
  else
    call_from<Self, at::TUL_JObjSetFlagsAll, 0>(cpu, {rt::read32(cpu, slot), kHiddenFlag});
  clear_float_args_flag(cpu);
  call_from<Self, at::lb_80011E24, 1>(cpu, {joint, slot, kDownArrow, ~0u});
  if (rt::read8(cpu, user_data(cpu, gobj) + kTopRow) > 19)
    call_from<Self, at::TUL_JObjSetFlagsAll, 1>(cpu, {rt::read32(cpu, slot), kHiddenFlag});
  else
    call_from<Self, at::TUL_JObjClearFlagsAll, 1>(cpu, {rt::read32(cpu, slot), kHiddenFlag});
}

template <u32 Self>
void play_arrows(Cpu& cpu, u32 gobj) {
  call_from<Self, at::mn_8022ED6C>(cpu, {rt::read32(cpu, gobj + kObject), at::mnCount_803EFAA0});
}

// Sets up the arrows once while fn_80251640 builds the screen; afterwards fn_802514D8 repeats the
// same two steps every frame.
void mnCount_UpdateArrowIndicators(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnCount_UpdateArrowIndicators;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_arrows<self>(cpu, gobj, cpu.regs.gpr[1] + 0x10);
  play_arrows<self>(cpu, gobj);
}

// TUL_GObj_SetupProc (gobj, proc, 0) with the run phase stamped.
template <u32 Self, u32 K>
void install(Cpu& cpu, u32 gobj, u32 proc) {
  // The new process returned by the setup call goes straight to the stamp.
  stamp_run_phase(cpu, call_from<Self, at::TUL_GObj_SetupProc, K>(cpu, {gobj, proc, 0}));
}

// Another menu took over: the free step installed for the next frame and
// every text destroyed.
template <u32 Self, u32 K>
void leave_screen(Cpu& cpu, u32 gobj) {
  // The running process is replaced by the one that frees the object. The record therefore still
  // exists below, where its texts are destroyed.
  call_from<Self, at::TUL_GObjProc_RemoveProc, K>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  install<Self, K>(cpu, gobj, at::fn_802514B8);
  const u32 data = user_data(cpu, gobj);
  for (u32 i = 0; i < kSlots; ++i) {
    // When the screen is left during the opening delay these slots are still 0 and nothing happens
    // for them.
    drop_text<Self, 0>(cpu, data + kTitleTexts + 4 * i);
    drop_text<Self, 1>(cpu, data + kValueTexts + 4 * i);
  }
  // The header needs no test, as mnCount_Create makes it before any process runs. Its slot is not
  // cleared because the record is about to go with the object.
  call_from<Self, at::TUL_SisLib_803A5CC4, 2>(cpu, {rt::read32(cpu, data + kHeaderText)});
}

// The lasting process of the list: it watches for a change of page and otherwise keeps the arrows
// in step with the top row.
void fn_802514D8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_802514D8;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (rt::read8(cpu, kPage) != kMenuId) {
    leave_screen<self, 0>(cpu, gobj);
    return;
  }
  set_arrows<self>(cpu, gobj, cpu.regs.gpr[1] + 0x1C);
  play_arrows<self>(cpu, gobj);
}

// The opening process: it waits out the delay, builds rows and model in one frame, then hands over
// to fn_802514D8. A change of page during the wait goes through leave_screen, so nothing is built
// for a menu already left.
void fn_80251640(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80251640;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 data = user_data(cpu, gobj);
  if (rt::read8(cpu, kPage) != kMenuId) {
    leave_screen<self, 1>(cpu, gobj);
    return;
  }
  const u32 delay = rt::read32(cpu, data + kIntroDelay);
  // A delay of 10 uses up ten runs, and the screen is built on the eleventh.
  if (delay != 0) {
    rt::write32(cpu, data + kIntroDelay, delay - 1);
    return;
  }
  for (u32 i = 0; i < kSlots; ++i)
    call_from<self, at::mnCount_CreateRow>(cpu, {gobj, i, rt::read8(cpu, data + kTopRow) + i});
  // The model words must have been filled by load_model before this; mnCount_Create does so before
  // it installs this process.
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {word_at(cpu, at::model_desc)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {joint, word_at(cpu, at::model_desc + 4),
                                                word_at(cpu, at::model_desc + 8), word_at(cpu, at::model_desc + 12)});
  // The start frame 0.0 is passed in f1 and has to be set after the calls above, which may change
  // that register.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  // Needs the joint already attached to the object, because the arrows are looked up under it.
  // Doing it now gives them the right visibility before the next process run.
  call_from<self, at::mnCount_UpdateArrowIndicators>(cpu, {gobj});
  // Removing this process makes the build happen once; without it the model would be loaded again
  // on the next frame.
  call_from<self, at::TUL_GObjProc_RemoveProc, 0>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  install<self, 0>(cpu, gobj, at::fn_802514D8);
}

// Sets the top row, the delay and the twenty row slots. The slots must be 0 before the first
// mnCount_CreateRow, which destroys whatever text a nonzero slot points to.
void mnCount_InitUserData(Cpu& cpu, u32 data) {
  rt::write8(cpu, data + kTopRow, 0);
  rt::write32(cpu, data + kIntroDelay, 10);
  for (u32 i = 0; i < 9; ++i) {
    rt::write32(cpu, data + kTitleTexts + 4 * i, 0);
    rt::write32(cpu, data + kValueTexts + 4 * i, 0);
  }
  // The loop covers places 0 to 8; the tenth pair of slots is cleared here.
  rt::write32(cpu, data + kTitleTexts + 4 * 9, 0);
  rt::write32(cpu, data + kValueTexts + 4 * 9, 0);
}

// The four model words from the menu archive: r4..r10 and two outgoing
// argument words, the list ending with 0.
void load_model(Cpu& cpu) {
  // Builds a variable argument list by hand as pairs of a word to fill and the symbol to look up.
  // It enters no frame of its own, so it writes into the frame of mnCount_Create and must be
  // called after that frame is set up.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, at::mn_804D6BB8);
  r.gpr[4] = at::model_desc;
  r.gpr[5] = at::joint_symbol;
  r.gpr[6] = at::model_desc + 4;
  r.gpr[7] = at::joint_anim_symbol;
  r.gpr[8] = at::model_desc + 8;
  r.gpr[9] = at::material_anim_symbol;
  r.gpr[10] = at::model_desc + 12;
  // r3 to r10 carry the first eight arguments under the PowerPC convention; the rest go on the
  // stack from r1 + 8.
  rt::write32(cpu, r.gpr[1] + 8, at::shape_anim_symbol);
  rt::write32(cpu, r.gpr[1] + 12, 0);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::mnCount_Create, at::lbArchive_LoadSections>(cpu);
}

// Opens the screen: it claims the page, loads the model words, creates the list object with its
// record and header, and adds a second object for input. Rows and model are left to fn_80251640,
// which runs after the delay.
void mnCount_Create(Cpu& cpu) {
  constexpr u32 self = at::mnCount_Create;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write16(cpu, kInputLock, kLockFrames);
  // The old page has to be saved before the next line overwrites it.
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  // Both list processes compare this byte with kMenuId and tear the screen down when it differs,
  // so it must be set before they run.
  rt::write8(cpu, kPage, kMenuId);
  rt::write16(cpu, kCursor, 0);
  load_model(cpu);
  const u32 gobj = call_from<self, at::GObj_Create, 0>(cpu, {6, 7, 128});
  // Stored before the input process is installed, since that process starts by reading it.
  rt::write32(cpu, at::menu_gobj, gobj);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  // A failed allocation is reported and asserted before the record is first written.
  if (data == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  call_from<self, at::mnCount_InitUserData>(cpu, {data});
  // The record is attached together with TUL_Free as its release function, so freeing the object
  // can free the record too. It is initialised first so that the object gets a filled record.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  install<self, 0>(cpu, gobj, at::fn_80251640);
  const u32 record = user_data(cpu, gobj);
  const u32 old_header = rt::read32(cpu, record + kHeaderText);
  if (old_header != 0) call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old_header});
  set_fpr(cpu.regs, 1, kHeaderX);
  set_fpr(cpu.regs, 2, kHeaderY);
  set_fpr(cpu.regs, 3, kRowZ);
  set_fpr(cpu.regs, 4, kHeaderWidth);
  set_fpr(cpu.regs, 5, kTextHeight);
  const u32 header = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 1});
  rt::write32(cpu, record + kHeaderText, header);
  store_f32(cpu, header + kTextScaleX, kHeaderScale);
  store_f32(cpu, header + kTextScaleY, kHeaderScale);
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {header, kHeaderMessage});
  // Input has its own object without a record and works on the list's record through menu_gobj.
  const u32 input = call_from<self, at::GObj_Create, 1>(cpu, {0, 1, 128});
  install<self, 1>(cpu, input, at::mnCount_HandleUserInput);
}

// The entries of the functions whose bodies take three argument registers.
template <u32 (*Body)(Cpu&, u32, u32, u32)>
void r3_r4_r5_to_r3(Cpu& cpu) {
  // Passes the guest's r3 to r5 as host arguments and puts the result back in r3, where a guest
  // caller looks for it.
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}
template <void (*Body)(Cpu&, u32, u32, u32)>
void r3_r4_r5(Cpu& cpu) {
  // The same for a body without a result: r3 is not written back, which matches rk::none in the
  // table.
  Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

namespace be = body_entry;
// Maps each guest address to its host body and to the kind of result it returns. Functions reached
// just by address, such as the value functions and the processes, need their entry here too.
// fn_802514B8 has no body in this file and uses the shared free_proc_gobj.
constexpr Port kPorts[] = {
    {at::mnCount_GetMatchTime, be::r3_to_r3<mnCount_GetMatchTime>, rk::r3},
    {at::mnCount_GetKOKingpin, be::r3_to_r3<mnCount_GetKOKingpin>, rk::r3},
    {at::mnCount_GetNoDefenseNelly, be::r3_to_r3<mnCount_GetNoDefenseNelly>, rk::r3},
    {at::mnCount_GetDisasterMaster, be::r3_to_r3<mnCount_GetDisasterMaster>, rk::r3},
    {at::mnCount_8025035C, be::r3_r4_to_r3<mnCount_8025035C>, rk::r3},
    {at::mnCount_GetVorshChamp, be::r3_to_r3<mnCount_GetVorshChamp>, rk::r3},
    {at::mnCount_GetVorshSap, be::r3_to_r3<mnCount_GetVorshSap>, rk::r3},
    {at::mnCount_GetSlugMeister, be::r3_to_r3<mnCount_GetSlugMeister>, rk::r3},
    {at::mnCount_GetPunchingBag, be::r3_to_r3<mnCount_GetPunchingBag>, rk::r3},
    {at::mnCount_8025072C, r3_r4_r5_to_r3<mnCount_8025072C>, rk::r3},
    {at::mnCount_8025092C, r3_r4_r5_to_r3<mnCount_8025092C>, rk::r3},
    {at::mnCount_GetRowValue_Character, be::r3_to_r3<mnCount_GetRowValue_Character>, rk::r3},
    {at::mnCount_GetRowValue_Number, be::r3_to_r3<mnCount_GetRowValue_Number>, rk::r3},
    {at::mnCount_CreateRow, r3_r4_r5<mnCount_CreateRow>, rk::none},
    {at::mnCount_HandleUserInput, mnCount_HandleUserInput, rk::none},
    {at::mnCount_UpdateArrowIndicators, be::r3<mnCount_UpdateArrowIndicators>, rk::none},
    {at::fn_802514B8, free_proc_gobj, rk::none},
    {at::fn_802514D8, be::r3<fn_802514D8>, rk::none},
    {at::fn_80251640, be::r3<fn_80251640>, rk::none},
    {at::mnCount_InitUserData, be::r3<mnCount_InitUserData>, rk::none},
    {at::mnCount_Create, mnCount_Create, rk::none},
};
// The entries must stay in ascending address order. A new one goes between its neighbours by
// address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mncount
