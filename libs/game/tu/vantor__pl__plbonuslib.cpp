// The players' match statistics while a match runs: the recorders that the
// fighter, item and stage code call as things happen, the per-frame hook,
// the recorders that only raise a bonus, and the getters the saved records
// read after the match.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/bonus_words.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/player_common_data.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_plbonuslib {
namespace {

namespace at {
// Guest addresses. Those from here to pl_80040DB8 belong to the routines defined below: each
// serves as the key of its entry in kPorts and as the Self argument of the calls that routine
// makes.
constexpr u32 plBonusLib_8003D514 = 0x8003D514;
constexpr u32 pl_8003D60C = 0x8003D60C;
constexpr u32 pl_8003D644 = 0x8003D644;
constexpr u32 pl_8003DF44 = 0x8003DF44;
constexpr u32 pl_8003DFF4 = 0x8003DFF4;
constexpr u32 pl_8003E058 = 0x8003E058;
constexpr u32 pl_8003E0E8 = 0x8003E0E8;
constexpr u32 pl_8003E114 = 0x8003E114;
constexpr u32 pl_8003E150 = 0x8003E150;
constexpr u32 pl_8003E17C = 0x8003E17C;
constexpr u32 pl_8003E2CC = 0x8003E2CC;
constexpr u32 pl_8003E334 = 0x8003E334;
constexpr u32 pl_8003E39C = 0x8003E39C;
constexpr u32 pl_8003E420 = 0x8003E420;
constexpr u32 pl_8003E4A4 = 0x8003E4A4;
constexpr u32 pl_8003E70C = 0x8003E70C;
constexpr u32 pl_8003E7D4 = 0x8003E7D4;
constexpr u32 pl_8003E854 = 0x8003E854;
constexpr u32 pl_8003E978 = 0x8003E978;
constexpr u32 fn_8003E998 = 0x8003E998;
constexpr u32 pl_8003EA08 = 0x8003EA08;
constexpr u32 pl_8003EA40 = 0x8003EA40;
constexpr u32 pl_8003EA74 = 0x8003EA74;
constexpr u32 pl_8003EAAC = 0x8003EAAC;
constexpr u32 pl_8003EB30 = 0x8003EB30;
constexpr u32 pl_8003EC30 = 0x8003EC30;
constexpr u32 pl_8003EC9C = 0x8003EC9C;
constexpr u32 pl_8003ED0C = 0x8003ED0C;
constexpr u32 fn_8003EE2C = 0x8003EE2C;
constexpr u32 fn_8003F294 = 0x8003F294;
constexpr u32 fn_8003F53C = 0x8003F53C;
constexpr u32 fn_8003F654 = 0x8003F654;
constexpr u32 pl_8003FAA8 = 0x8003FAA8;
constexpr u32 pl_8003FBFC = 0x8003FBFC;
constexpr u32 pl_8003FC20 = 0x8003FC20;
constexpr u32 pl_8003FC44 = 0x8003FC44;
constexpr u32 pl_8003FC88 = 0x8003FC88;
constexpr u32 pl_8003FDA0 = 0x8003FDA0;
constexpr u32 pl_8003FDC8 = 0x8003FDC8;
constexpr u32 pl_8003FDF4 = 0x8003FDF4;
constexpr u32 pl_8003FE1C = 0x8003FE1C;
constexpr u32 pl_8003FE40 = 0x8003FE40;
constexpr u32 pl_8003FE64 = 0x8003FE64;
constexpr u32 pl_8003FED0 = 0x8003FED0;
constexpr u32 pl_8003FF44 = 0x8003FF44;
constexpr u32 pl_8003FFDC = 0x8003FFDC;
constexpr u32 pl_80040048 = 0x80040048;
constexpr u32 pl_80040120 = 0x80040120;
constexpr u32 pl_800401F0 = 0x800401F0;
constexpr u32 pl_80040270 = 0x80040270;
constexpr u32 pl_800402D0 = 0x800402D0;
constexpr u32 pl_80040330 = 0x80040330;
constexpr u32 pl_80040374 = 0x80040374;
constexpr u32 pl_800403C0 = 0x800403C0;
constexpr u32 pl_800403FC = 0x800403FC;
constexpr u32 pl_80040460 = 0x80040460;
constexpr u32 pl_8004049C = 0x8004049C;
constexpr u32 pl_80040614 = 0x80040614;
constexpr u32 pl_8004065C = 0x8004065C;
constexpr u32 pl_80040688 = 0x80040688;
constexpr u32 pl_800407C8 = 0x800407C8;
constexpr u32 pl_80040870 = 0x80040870;
constexpr u32 pl_80040894 = 0x80040894;
constexpr u32 pl_800408B8 = 0x800408B8;
constexpr u32 pl_800408DC = 0x800408DC;
constexpr u32 pl_80040900 = 0x80040900;
constexpr u32 pl_80040924 = 0x80040924;
constexpr u32 pl_80040948 = 0x80040948;
constexpr u32 pl_80040A04 = 0x80040A04;
constexpr u32 pl_80040A30 = 0x80040A30;
constexpr u32 pl_80040A54 = 0x80040A54;
constexpr u32 pl_80040A78 = 0x80040A78;
constexpr u32 pl_80040A9C = 0x80040A9C;
constexpr u32 pl_80040AF0 = 0x80040AF0;
constexpr u32 pl_80040B18 = 0x80040B18;
constexpr u32 pl_80040B3C = 0x80040B3C;
constexpr u32 pl_80040B64 = 0x80040B64;
constexpr u32 pl_80040B8C = 0x80040B8C;
constexpr u32 pl_80040BD8 = 0x80040BD8;
constexpr u32 pl_80040BFC = 0x80040BFC;
constexpr u32 pl_80040C24 = 0x80040C24;
constexpr u32 pl_80040C48 = 0x80040C48;
constexpr u32 pl_80040C6C = 0x80040C6C;
constexpr u32 pl_80040C90 = 0x80040C90;
constexpr u32 pl_80040CB4 = 0x80040CB4;
constexpr u32 pl_80040CD8 = 0x80040CD8;
constexpr u32 pl_80040CFC = 0x80040CFC;
constexpr u32 pl_80040D20 = 0x80040D20;
constexpr u32 pl_80040D44 = 0x80040D44;
constexpr u32 pl_80040D68 = 0x80040D68;
constexpr u32 pl_80040D8C = 0x80040D8C;
constexpr u32 pl_80040DB8 = 0x80040DB8;
// From here on the addresses are callees outside this set and, for the plbonuslib_ names, the
// file, condition and format strings handed to __assert and OSReport.
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 pl_800386D8 = 0x800386D8;
constexpr u32 pl_80038788 = 0x80038788;
constexpr u32 pl_80038824 = 0x80038824;
constexpr u32 pl_80039418 = 0x80039418;
constexpr u32 pl_80040ED4 = 0x80040ED4;
constexpr u32 ftLib_GetPercent = 0x80087120;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __assert = 0x80388220;
constexpr u32 plbonuslib_mean_file = 0x803BD1E4;
constexpr u32 plbonuslib_mean_condition = 0x803BD1F4;
constexpr u32 Player_8003221C = 0x8003221C;
constexpr u32 pl_80038898 = 0x80038898;
constexpr u32 ftLib_GetLastAttackerSlot = 0x80087300;
constexpr u32 ft_80087A8C = 0x80087A8C;
constexpr u32 ft_80087A98 = 0x80087A98;
constexpr u32 ft_80087AA4 = 0x80087AA4;
constexpr u32 ft_80087AB4 = 0x80087AB4;
constexpr u32 ft_800898B4 = 0x800898B4;
constexpr u32 it_8026C1D4 = 0x8026C1D4;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftLib_GetLastHitSourceType = 0x800876F4;
constexpr u32 ftLib_GetLastHitSourceKind = 0x80087700;
constexpr u32 ft_80089890 = 0x80089890;
constexpr u32 ft_8008989C = 0x8008989C;
constexpr u32 ftLib_IsLastAttackerSubFighter = 0x8008730C;
constexpr u32 ftLib_IsDeadUpFall = 0x800873A4;
constexpr u32 ftLib_IsDeadUpStar = 0x8008737C;
constexpr u32 ftLib_IsDeadUp = 0x80087354;
constexpr u32 ft_80087858 = 0x80087858;
constexpr u32 ft_80087878 = 0x80087878;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 gm_8016B204 = 0x8016B204;
constexpr u32 gm_8016B110 = 0x8016B110;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ft_80089884 = 0x80089884;
constexpr u32 ftLib_GetGroundAir = 0x800865CC;
constexpr u32 ftLib_GetGroundSlopeAngle = 0x8008777C;
constexpr u32 ftLib_IsBeingNudged = 0x800877D4;
constexpr u32 ft_800878BC = 0x800878BC;
constexpr u32 ft_80087900 = 0x80087900;
constexpr u32 ft_80087944 = 0x80087944;
constexpr u32 ftLib_GetItem = 0x80086794;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 ft_80087AEC = 0x80087AEC;
constexpr u32 ftLib_IsInputDisabled = 0x800867D8;
constexpr u32 ft_800877F8 = 0x800877F8;
constexpr u32 ft_80087818 = 0x80087818;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 ft_80087B34 = 0x80087B34;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 pl_8003906C = 0x8003906C;
constexpr u32 pl_80039238 = 0x80039238;
constexpr u32 pl_800386E8 = 0x800386E8;
constexpr u32 pl_80041720 = 0x80041720;
constexpr u32 pl_80041744 = 0x80041744;
constexpr u32 pl_800419AC = 0x800419AC;
constexpr u32 ifMagnify_802FB6E8 = 0x802FB6E8;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 itGetOwner = 0x8026BC78;
constexpr u32 it_8026B7E8 = 0x8026B7E8;
constexpr u32 it_8026B774 = 0x8026B774;
constexpr u32 it_8026B7BC = 0x8026B7BC;
constexpr u32 it_8026B960 = 0x8026B960;
constexpr u32 it_8026B7CC = 0x8026B7CC;
constexpr u32 ft_800898A8 = 0x800898A8;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 gm_8016F2F8 = 0x8016F2F8;
constexpr u32 gm_8016B6E8 = 0x8016B6E8;
constexpr u32 plbonuslib_item_file = 0x803BD12C;
constexpr u32 plbonuslib_class_condition = 0x803BD13C;
constexpr u32 plbonuslib_kind_range_condition = 0x803BD164;
constexpr u32 plbonuslib_kind_index_condition = 0x803BD1B0;
constexpr u32 plbonuslib_slot_condition = 0x803BD224;
constexpr u32 plbonuslib_slot_format = 0x803BD204;
}  // namespace at

namespace m = match_stats;
using player_stats::common_data;
using player_stats::single_of;
using player_stats::single_of_unsigned;
namespace ac = match_stats::action;
namespace t = match_stats::attack_tally;

// The line values are passed as the second argument of __assert, so class_count takes one as a
// parameter and each of its two users reports its own.
constexpr u32 kMeanLine = 16;
constexpr u32 kTakesLine = 555;
constexpr u32 kFirstTakesLine = 564;
constexpr u32 kKindRangeLine = 634;
constexpr u32 kKindIndexLine = 649;
constexpr u32 kSlotLine = 1559;
// Compared with the result of gm_GetFrameCount: the per-frame routines do nothing while the count
// is 0 or this value, so such frames enter no total and no mean.
constexpr u32 kFrameUnset = 0xFFFFFFFE;
constexpr u32 kNoBonus = 0xFFFFFFFF;  // a periodic check keeping the caller's flag word

// The last hit's source types.
constexpr u32 kFighterSource = 1;
constexpr u32 kItemSource = 2;
// With this type, the source kind only separates kind 1 from the rest: in pl_8003D644 the victim
// gets bonus 135 or 136 and the attacker 127 or 128.
constexpr u32 kOtherSource = 3;

// Item kinds 161 to 190 are counted one by one.
constexpr u32 kFirstCountedKind = 161;
// The last counted kind is 161 + 30 - 1 = 190, and kind k is stored at index k - 161.
constexpr u32 kCountedKinds = 30;
// Byte offset from the stack pointer. The 39 words end at 0x10 + 39 * 4 = 0xAC, inside that
// routine's frame of 216 (0xD8) bytes; a larger kItemClasses needs a larger frame.
constexpr u32 kClassMarks = 0x10;  // u32 x 39 in pl_8003E4A4's frame

// PlayerCommonData thresholds read here.
constexpr u32 kBonus45Limit = 0x4C;  // f32
constexpr u32 kBonus65Limit = 0x84;  // f32
constexpr u32 kDamageThreshold = 0x98;  // f32
constexpr u32 kSpeedLimit = 0x38;  // f32
constexpr u32 kLedgeThreshold = 0xA0;  // f32
constexpr u32 kTauntWindow = 0xA4;  // u32 frames
constexpr u32 kSelfTauntWindow = 0xB0;  // u32 frames
constexpr u32 kKoTauntWindow = 0xB4;  // u32 frames
constexpr u32 kQuickFinishFrames = 0xEC;  // u32
constexpr u32 kKoedByWindow = 0x124;  // u32 frames
constexpr u32 kSlopeThreshold = 0x58;  // f32
constexpr u32 kRunThreshold = 0x64;  // f32
constexpr u32 kKoQuickFrames = 0x118;  // u32
constexpr u32 kKoValueLimit = 0x11C;  // f32
constexpr u32 kKoDamageMark = 0x120;  // u32
constexpr u32 kKoPercentLimit = 0x128;  // s32
constexpr u32 kKoPowerLimit = 0x12C;  // s32
constexpr u32 kStreakLength = 0x138;  // u32
constexpr u32 kTakenItemLimit = 0x180;  // f32

// The statistics class of an item kind: kinds 0 to 34 are their own class,
// four more kinds have one each, the others none.
constexpr u32 kItemClasses = 39;
constexpr u32 kNoClass = 0xFFFFFFFF;
// Kind 12 gives class 12, kind 205 gives 35, kind 40 gives 38 and kind 36 gives kNoClass. Callers
// must test for kNoClass before they index: 4 * 0xFFFFFFFF wraps to -4 and would address the word
// in front of the array.
u32 item_stat_class(u32 kind) {
  if (kind <= 34) return kind;
  switch (kind) {
    case 205: return 35;
    case 225: return 36;
    case 226: return 37;
    case 40: return 38;
    default: return kNoClass;
  }
}

// Fetches the guest address of a player's statistics block, to which the m:: offsets are added. K
// tells apart several look-ups made by one routine, numbered from 0 in the order they stand in it.
template <u32 Self, u32 K = 0>
u32 stats_of(Cpu& cpu, u32 slot) {
  return call_from<Self, at::Player_GetStaleMoveTableIndexPtr2, K>(cpu, {slot});
}

// The sum wraps at 32 bits, so adding 0xFFFFFFFF subtracts one. The count-down windows rely on
// that, and their callers test for nonzero first so that a window stops at 0.
void add_word(Cpu& cpu, u32 addr, u32 amount) { rt::write32(cpu, addr, rt::read32(cpu, addr) + amount); }
// The sum is rounded to single precision on each call, so a long running total collects the
// rounding of a 32-bit float, not that of a double.
void add_single(Cpu& cpu, u32 addr, f64 amount) { store_f32(cpu, addr, ppc::fadds(f32_at(cpu, addr), amount)); }

// A running mean's division by its count, asserted nonzero first.
template <u32 Self, u32 K = 0>
f64 divide_mean(Cpu& cpu, f64 total, u32 count, f64 divisor) {
  if (count == 0)
    call_from<Self, at::__assert, K>(cpu, {at::plbonuslib_mean_file, kMeanLine, at::plbonuslib_mean_condition});
  return ppc::fdivs(total, divisor);
}

// A running mean over `count` frames with this frame's value.
template <u32 Self, u32 K = 0>
void update_mean(Cpu& cpu, u32 mean, u32 count, f64 value) {
  // Multiply and add go through one fused single-precision step; splitting it into fmuls and fadds
  // would round twice and could change the last bit of the stored mean.
  const f64 total = ppc::fmadds(f32_at(cpu, mean), single_of(i32(count - 1)), value);
  store_f32(cpu, mean, divide_mean<Self, K>(cpu, total, count, single_of(i32(count))));
}

// Anything not below zero passes through as it is, including negative zero and NaN, since both
// fail the comparison.
f64 abs_single(f64 d) { return d < 0.0 ? -d : d; }

// The getters' steps.

// One class's count, the class checked first.
template <u32 Self>
void class_count(Cpu& cpu, u32 array, u32 line) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  const u32 cls = cpu.regs.gpr[4];
  if (i32(cls) > i32(kItemClasses - 1))
    call_from<Self, at::__assert>(cpu, {at::plbonuslib_item_file, line, at::plbonuslib_class_condition});
  cpu.regs.gpr[3] = rt::read32(cpu, stats_of<Self>(cpu, slot) + array + 4 * cls);
}

// The counts of all classes, each through its own look-up.
template <u32 Self>
void class_sum(Cpu& cpu, u32 array) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  u32 sum = 0;
  for (u32 c = 0; c < kItemClasses; ++c) sum += rt::read32(cpu, stats_of<Self>(cpu, slot) + array + 4 * c);
  cpu.regs.gpr[3] = sum;
}

// The action statistics are a block of their own, separate from the one stats_of returns, so the
// ac:: offsets must be added to this address and the m:: offsets to the other.
template <u32 Self>
u32 action_of(Cpu& cpu, u32 slot) {
  return call_from<Self, at::Player_GetActionStats>(cpu, {slot});
}

template <u32 Self>
void stats_word(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset);
}
template <u32 Self>
void action_word(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, action_of<Self>(cpu, cpu.regs.gpr[3]) + offset);
}
template <u32 Self>
void stats_single(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, f32_at(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset));
}
// A sum or maximum handed on as an unsigned count, by the run-time conversion.
template <u32 Self>
void stats_unsigned(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, f32_at(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset));
  call_from<Self, at::__cvt_fp2unsigned>(cpu);
}
// numerator / denominator as singles, 0.0 for a denominator of 0.
void set_ratio(Cpu& cpu, u32 numerator, u32 denominator) {
  set_fpr(cpu.regs, 1,
          denominator == 0 ? 0.0 : ppc::fdivs(single_of_unsigned(numerator), single_of_unsigned(denominator)));
}

// Bonus events.

template <u32 Self, u32 K = 0>
void count_bonus(Cpu& cpu, u32 slot, u32 id) {
  call_from<Self, at::pl_80038824, K>(cpu, {slot, id});
}
template <u32 Self, u32 K = 0>
void set_bonus(Cpu& cpu, u32 slot, u32 id) {
  call_from<Self, at::pl_80038788, K>(cpu, {slot, id, 1});
}

// Teams are compared only in team mode; `first` is looked up first.
template <u32 Self>
bool team_mates(Cpu& cpu, u32 first, u32 second) {
  if (call_from<Self, at::gm_8016B168>(cpu) == 0) return false;
  const u32 team = call_from<Self, at::Player_GetTeam, 0>(cpu, {first});
  return team == call_from<Self, at::Player_GetTeam, 1>(cpu, {second});
}

// The other living players present at a KO outside the launch states, and
// whether each faced the KO'd fighter.
void plBonusLib_8003D514(Cpu& cpu) {
  constexpr u32 self = at::plBonusLib_8003D514;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[3];
  const u32 fighter = call_from<self, at::Player_GetEntity, 0>(cpu, {slot});
  if (call_from<self, at::ftLib_IsDeadUp>(cpu, {fighter}) != 0) return;
  // Two three-float position buffers in this routine's own frame, at 0x18 and 0x0C; 12 bytes each,
  // so they lie next to each other without overlapping.
  const u32 own = cpu.regs.gpr[1] + 0x18;
  const u32 other = cpu.regs.gpr[1] + 0x0C;
  call_from<self, at::ftLib_GetPos, 0>(cpu, {fighter, own});
  for (u32 i = 0; i <= 5; ++i) {
    // Skips the KO'd player, whose own position would otherwise be compared with itself.
    if (i == slot) continue;
    const u32 entity = call_from<self, at::Player_GetEntity, 1>(cpu, {i});
    // Slots without a player and fighters that are dead are passed over before their statistics
    // are touched, so bit 6 marks only players who were there.
    if (call_from<self, at::Player_8003221C>(cpu, {i}) == 0) continue;
    if (call_from<self, at::ftLib_IsDead>(cpu, {entity}) != 0) continue;
    const u32 s = stats_of<self>(cpu, i);
    call_from<self, at::ftLib_GetPos, 1>(cpu, {entity, other});
    call_from<self, at::ftLib_GetFacingDir>(cpu, {entity});
    // The facing value comes back in f1 and is saved at once, before later calls can overwrite the
    // register.
    const f64 facing = cpu.regs.fpr[1].ps0;
    rt::write_bits(cpu, s, m::stats_flags_dd1, 6, 1, 1);
    // Multiplying both x positions by the facing turns the test round for a fighter facing the
    // other way. With the KO'd fighter at x 30 and a player at x 10, facing 1 gives 30 > 10 and
    // sets the bit, while facing -1 gives -30 > -10 and does not.
    if (ppc::fmuls(facing, f32_at(cpu, own)) > ppc::fmuls(facing, f32_at(cpu, other)))
      rt::write_bits(cpu, s, m::stats_flags_dd1, 7, 1, 1);
  }
}

// Answers 1 for kinds 160, 225 and 234 to 237. The subtraction is unsigned, so kind 233 becomes
// 0xFFFFFFFF and fails the last comparison. pl_8003D644 holds the same test inline as
// guarded_item, and the two should be changed together.
void pl_8003D60C(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = kind == 160 || kind == 225 || kind - 234 <= 3 ? 1 : 0;
}

// A KO: the victim's copy of its last hit, its bonus events, the KO credit,
// the payback window, and the attacker's bonus events.
void pl_8003D644(Cpu& cpu) {
  constexpr u32 self = at::pl_8003D644;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  // r refers to the live registers and is no copy, so the four arguments have to be read out
  // before the first call replaces them.
  const rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const u32 sub = r.gpr[4];
  const u32 w5 = r.gpr[5];
  const u32 w6 = r.gpr[6];
  // The site number tells the calls to one callee apart, here 0 to 36 under the limit of 37. An
  // added call needs a number of its own and a higher limit; set and stats follow the same scheme
  // with 7 and 4.
  const auto count = [&](u32 site, u32 who, u32 id) { bonus::call_at<self, at::pl_80038824, 37>(cpu, site, {who, id}); };
  const auto set = [&](u32 site, u32 who, u32 id) { bonus::call_at<self, at::pl_80038788, 7>(cpu, site, {who, id, 1}); };
  const auto stats = [&](u32 site, u32 who) { return bonus::call_at<self, at::Player_GetStaleMoveTableIndexPtr2, 4>(cpu, site, {who}); };
  const u32 v = stats(0, slot);
  // Everything about the last hit is gathered from the fighter entity before anything is written.
  // info and block are guest addresses, not copies, and are read again further down for the
  // attacker's bonuses.
  const u32 g = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  const u32 state = call_from<self, at::ftLib_GetMotionId>(cpu, {g});
  const u32 type = call_from<self, at::ftLib_GetLastHitSourceType>(cpu, {g});
  const u32 kind = call_from<self, at::ftLib_GetLastHitSourceKind>(cpu, {g});
  const u32 info = call_from<self, at::ft_80089890>(cpu, {g});
  const u32 hit_id = call_from<self, at::ft_8008989C>(cpu, {g}) & 0xFFFF;
  const u32 block = call_from<self, at::ft_800898B4>(cpu, {g});
  const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {g});
  const u32 attacker_sub = call_from<self, at::ftLib_IsLastAttackerSubFighter>(cpu, {g});
  // A KO of sub 1 ends here, after the look-ups but before any write, so it leaves no statistics
  // and no bonus.
  if (sub == 1) return;
  const u32 common = common_data(cpu);
  // Kept for pl_80040688, which asks later who scored this player's last KO and with what attack.
  // Each new KO overwrites the previous one.
  rt::write32(cpu, v + m::ko_attacker, attacker);
  rt::guest_memmove(cpu, v + m::ko_attack_info, info, 4);
  rt::guest_memmove(cpu, v + m::ko_hit_stats, block, m::hit_record::kSize);
  rt::write16(cpu, v + m::ko_hit_id, u16(hit_id));
  // Sets bonus 130 for this player when sub is 0 and none of the six players holds it yet.
  call_from<self, at::pl_8003FED0>(cpu, {slot, sub});
  if (call_from<self, at::ftLib_IsDeadUpFall>(cpu, {g}) != 0) count(0, slot, 129);
  if (call_from<self, at::ftLib_IsDeadUpStar, 0>(cpu, {g}) != 0) add_word(cpu, v + m::dead_up_star_count, 1);
  if (call_from<self, at::ftLib_IsDeadUp>(cpu, {g}) != 0) rt::write_bits(cpu, v, m::stats_flags_dd1, 2, 1, 1);
  // Three of the four states handled here set a victim flag: 2 sets bit 0, 1 sets bit 1 and 0 sets
  // bit 3, while bit 2 is set just above by the ftLib_IsDeadUp test. State 3 has no flag and is
  // counted for the attacker further down.
  if (state == 2) rt::write_bits(cpu, v, m::stats_flags_dd1, 0, 1, 1);
  else if (state == 1) rt::write_bits(cpu, v, m::stats_flags_dd1, 1, 1, 1);
  else if (state == 0) rt::write_bits(cpu, v, m::stats_flags_dd1, 3, 1, 1);
  if (call_from<self, at::ft_80087858>(cpu, {g}) != 0) set(0, slot, 131);
  if (call_from<self, at::ft_80087878>(cpu, {g, w5}) != 0) count(1, slot, 132);
  // Looks at the bystanders. It returns without marking anyone when ftLib_IsDeadUp holds for this
  // fighter.
  call_from<self, at::plBonusLib_8003D514>(cpu, {slot});
  // The fourth argument only serves this test against 95. Bonus 156 can also come from the item
  // branch below, when the player's own item hit scored the KO.
  if (w6 == 95) set(1, slot, 156);
  const bool item_hit = type == kItemSource;
  // The source kind is an item kind only when the source type is an item, so this value and the
  // kind tests below are used only under item_hit.
  const bool guarded_item = kind == 160 || kind == 225 || kind - 234 <= 3;
  if (type == kFighterSource || item_hit) {
    // Both comparisons are signed: the second word of the hit record may not exceed the percent
    // limit, and the first must reach the power limit.
    if (i32(rt::read32(cpu, block + 4)) <= i32(rt::read32(cpu, common + kKoPercentLimit)) &&
        i32(rt::read32(cpu, block + 0)) >= i32(rt::read32(cpu, common + kKoPowerLimit)))
      count(2, slot, 133);
    if (item_hit) {
      if (guarded_item) {
        set(4, slot, 136);
        if (kind == 234) add_word(cpu, v + m::item234_kos_taken, 1);
      } else {
        // An item hit credited to the victim itself gives 156; kind 6 with no attacker at all
        // gives 199. The two cannot both hold, since slot is not kNoSlot in the second.
        if (attacker == slot) set(5, slot, 156);
        if (attacker == m::kNoSlot && kind == 6) set(6, slot, 199);
      }
    }
  } else if (type == kOtherSource) {
    if (kind == 1) set(2, slot, 135);
    else set(3, slot, 136);
  }
  // The same-side test, made three times as the guest makes it.
  u32 side_test = 0;
  // True means that no opponent gets credit: there was no attacker, the player did it to itself,
  // or both are on one team. Each run uses up one number k, which selects call site k for the mode
  // and 2k and 2k + 1 for the teams; the third run has k = 2 and so uses team sites 4 and 5.
  const auto same_side = [&] {
    const u32 k = side_test++;
    // Tested before the team look-ups, which keeps kNoSlot from being passed on as a player index.
    // The counter has already moved on by then, so leaving early does not shift the later sites.
    if (attacker == m::kNoSlot || attacker == slot) return true;
    if (bonus::call_at<self, at::gm_8016B168, 3>(cpu, k, {}) == 0) return false;
    const u32 team = bonus::call_at<self, at::Player_GetTeam, 6>(cpu, 2 * k, {slot});
    return team == bonus::call_at<self, at::Player_GetTeam, 6>(cpu, 2 * k + 1, {attacker});
  };
  // Holds for kinds 161 to 207, as 161 + 46 = 207; smaller kinds wrap to large unsigned values and
  // fail. It says nothing about the source type, so each use pairs it with an item test.
  const bool ranged = kind - 161 < 47;
  if (!(ranged && item_hit)) {
    // An opponent's hit goes to pl_80041720 under the attacker's slot and a self-inflicted one to
    // pl_80041744 under the victim's. A team mate's hit and one without an attacker go to neither.
    if (!same_side()) call_from<self, at::pl_80041720>(cpu, {attacker, attacker_sub, hit_id});
    else if (attacker == slot) call_from<self, at::pl_80041744>(cpu, {slot, attacker_sub, hit_id});
  } else {
    // No test is made on this path, but its number is still used up, so that the next two tests
    // keep sites 1 and 2.
    ++side_test;
  }
  // A KO without an opposing attacker also wipes the payback state, so nothing from an earlier KO
  // of this player can be paid back afterwards.
  if (same_side()) {
    rt::write32(cpu, v + m::koed_by_window, 0);
    rt::write32(cpu, v + m::koed_by_slot, m::kNoSlot);
    return;
  }
  const u32 a = stats(1, attacker);
  // Payback. If player 2 once KO'd player 1, player 1's koed_by_slot is 2; when player 1 then KOs
  // player 2 while the window is still running, player 1 gets bonus 121. The window and slot are
  // cleared so that one KO is paid back once.
  if (rt::read32(cpu, a + m::koed_by_window) != 0 && rt::read32(cpu, a + m::koed_by_slot) == slot) {
    count(3, attacker, 121);
    rt::write32(cpu, a + m::koed_by_window, 0);
    rt::write32(cpu, a + m::koed_by_slot, m::kNoSlot);
  }
  // The victim now remembers its attacker, but the window stays at 0 until pl_80040374 opens it.
  // This must come after the payback test only for the attacker's record; the two blocks belong to
  // different players here.
  rt::write32(cpu, v + m::koed_by_window, 0);
  rt::write32(cpu, v + m::koed_by_slot, attacker);
  // The answer is dropped. Only the calls are repeated, with the third set of site numbers.
  same_side();
  if (call_from<self, at::ftLib_IsDeadUpStar, 1>(cpu, {g}) != 0) count(4, attacker, 109);
  // The attacker's side of state 3; pl_800408DC reads this count.
  if (state == 3) add_word(cpu, stats(2, attacker) + m::state3_kos_dealt, 1);
  if (const u32 damage = call_from<self, at::Player_GetDamage>(cpu, {slot});
      damage == rt::read32(cpu, common + kKoDamageMark))
    count(5, attacker, 118);
  if (type == kOtherSource) {
    if (kind == 1) count(6, attacker, 127);
    else count(7, attacker, 128);
    return;
  }
  // From here info and block are used as a description of the attack, so hits that came neither
  // from a fighter nor from an item stop here.
  if (type != kFighterSource && !item_hit) return;
  const auto id = [&] { return u32(rt::read8(cpu, info + m::attack_info::attack_id)); };
  // The chain gives at most one of these bonuses. The range tests rely on unsigned wrap: id 0
  // becomes 0xFFFFFFFF and fails the first, which accepts 1 to 3, and the second accepts 64 to 67.
  if (id() - 1 <= 2) count(8, attacker, 110);
  else if (id() - 64 <= 3) count(9, attacker, 192);
  else if (id() == 70) count(10, attacker, 193);
  else if (id() == 95) count(11, attacker, 173);
  else if (id() == 99) count(12, attacker, 112);
  else if (id() == 97) count(13, attacker, 198);
  // Reads single bits counted from the start of the attack information; block_bit does the same
  // for the hit record, where the bits from 128 on begin at byte 16.
  const auto info_bit = [&](u32 bit) { return rt::read_bits(cpu, info, 0, bit, 1, false) != 0; };
  const auto block_bit = [&](u32 bit) { return rt::read_bits(cpu, block, 0, bit, 1, false) != 0; };
  // From here to the table the tests are independent of one another, so one KO can earn several of
  // these bonuses.
  if (info_bit(23)) count(14, attacker, 111);
  if (item_hit && info_bit(19)) count(15, attacker, 114);
  if (block_bit(136)) count(16, attacker, 113);
  if (block_bit(128)) count(17, attacker, 6);
  if (f32_at(cpu, block + m::hit_record::value8) >= f32_at(cpu, common + kKoValueLimit)) count(18, attacker, 116);
  // Pairs of hit-record bit and bonus id. The order matters, because the loop gives the ten
  // entries the sites 19 to 28. An eleventh entry would run into site 29, used just below, and
  // would need the later numbers and the limit of 37 moved up.
  constexpr u32 kBlockEvents[][2] = {{138, 117}, {137, 119}, {129, 176}, {130, 187}, {131, 191}, {132, 186},
                                     {133, 183}, {134, 184}, {139, 11},  {140, 126}};
  u32 site = 19;
  for (const auto& [bit, bonus_id] : kBlockEvents) {
    if (block_bit(bit)) count(site, attacker, bonus_id);
    // Moves on whether or not the bit was set, so an entry's site depends only on its place in the
    // table.
    ++site;
  }
  const auto quick = [&] {
    // The value is compared one higher than the call returns it: a result of 4 passes a limit of
    // 5, a result of 5 does not.
    const u32 seconds = call_from<self, at::gm_8016AEEC>(cpu);
    return seconds + 1 <= rt::read32(cpu, common + kKoQuickFrames);
  };
  // quick stands last so that its call is made only when both earlier calls have answered 0.
  if (call_from<self, at::gm_8016B204>(cpu) == 0 && call_from<self, at::gm_8016B110>(cpu) == 0 && quick())
    count(29, attacker, 115);
  if (!item_hit) return;
  // Attack id 98 is split by item kind: 0 and 3 give 151; 1, 2 and 4 give 152; 17 gives 177; 20
  // gives 178; 30 gives 172. Other kinds earn nothing here, and a KO still goes on to the two
  // tests below.
  if (id() == 98) {
    if (kind == 0 || kind == 3) count(30, attacker, 151);
    else if (kind == 1 || kind == 2 || kind == 4) count(31, attacker, 152);
    else if (kind == 17) count(32, attacker, 177);
    else if (kind == 20) count(33, attacker, 178);
    else if (kind == 30) count(34, attacker, 172);
  }
  if (ranged) count(35, attacker, 203);
  if (guarded_item) {
    count(36, attacker, 128);
    // The counterpart of item234_kos_taken, which was counted for the victim above. pl_8003FBFC
    // reads this one and pl_8003FC20 the other.
    if (kind == 234) add_word(cpu, stats(3, attacker) + m::item234_kos_dealt, 1);
  }
}

// A KO opens the KO-taunt window of the player credited with it.
void pl_8003DF44(Cpu& cpu) {
  constexpr u32 self = at::pl_8003DF44;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, cpu.regs.gpr[4]});
  const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {entity});
  // The order matters: kNoSlot and the player itself are ruled out before the team look-up,
  // because outside team mode team_mates would not catch a self-inflicted KO.
  if (attacker == m::kNoSlot || attacker == slot || team_mates<self>(cpu, slot, attacker)) return;
  const u32 s = stats_of<self>(cpu, attacker);
  rt::write32(cpu, s + m::ko_taunt_window, rt::read32(cpu, common_data(cpu) + kKoTauntWindow));
}

// Passes one attack on to the three recorders that follow attack ids: the chain, the speed flag
// and the count of attack 89. The arguments are copied first, since each call reloads r3 to r5.
void pl_8003DFF4(Cpu& cpu) {
  constexpr u32 self = at::pl_8003DFF4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  call_from<self, at::pl_8003FC88>(cpu, {slot, sub, attack});
  call_from<self, at::pl_8003FF44>(cpu, {slot, sub, attack});
  call_from<self, at::pl_8003EAAC>(cpu, {slot, sub, attack});
}

// One event with two sides: the player in r5 gets bonus 63 without conditions, and the player in
// r3 gets 62 unless there is none or both are on one team.
void pl_8003E058(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E058;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 other = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[5];
  count_bonus<self, 0>(cpu, slot, 63);
  if (other == m::kNoSlot || team_mates<self>(cpu, slot, other)) return;
  count_bonus<self, 1>(cpu, other, 62);
}

// Only sub 0 earns bonus 64; other values of r4 leave everything as it was.
void pl_8003E0E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0) count_bonus<at::pl_8003E0E8>(cpu, cpu.regs.gpr[3], 64);
}

// The value arrives in f1, and one equal to the limit still earns the bonus.
void pl_8003E114(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.fpr[1].ps0 <= f32_at(cpu, common_data(cpu) + kBonus65Limit))
    set_bonus<at::pl_8003E114>(cpu, cpu.regs.gpr[3], 65);
}

// Raises no bonus by itself. fn_8003F294 compares this count with its threshold in the periodic
// check for bonus 61.
void pl_8003E150(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_8003E150>(cpu, cpu.regs.gpr[3]) + m::collision_event_count, 1);
}

// An item taken or handled: counted for its class once per player, and once
// as the first player it marks.
void pl_8003E17C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E17C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  const u32 kind = call_from<self, at::itGetKind>(cpu, {item});
  const u32 cls = item_stat_class(kind);
  if (cls == kNoClass) return;
  // These three kinds skip the it_8026B7E8 test; items of other kinds must answer exactly 1 to be
  // counted.
  const bool always = kind == 3 || kind == 40 || kind == 205;
  if (!always && call_from<self, at::it_8026B7E8>(cpu, {item}) != 1) return;
  if (call_from<self, at::it_8026B774, 0>(cpu, {item, slot & 0xFF}) == 0)
    add_word(cpu, s + m::item_class_takes + 4 * cls, 1);
  // A single marked player, this one included, ends the routine, so the count below is reached
  // only after all six have answered 0.
  for (u32 i = 0; i < 6; ++i)
    if (call_from<self, at::it_8026B774, 1>(cpu, {item, i}) != 0) return;
  add_word(cpu, s + m::item_class_first_takes + 4 * cls, 1);
}

// Takes the slot in r3 and the class in r4, not the item kind; a kind must go through
// item_stat_class first. The next getter works the same way on the first takes.
void pl_8003E2CC(Cpu& cpu) { class_count<at::pl_8003E2CC>(cpu, m::item_class_takes, kTakesLine); }

void pl_8003E334(Cpu& cpu) { class_count<at::pl_8003E334>(cpu, m::item_class_first_takes, kFirstTakesLine); }

void pl_8003E39C(Cpu& cpu) { class_sum<at::pl_8003E39C>(cpu, m::item_class_takes); }

void pl_8003E420(Cpu& cpu) { class_sum<at::pl_8003E420>(cpu, m::item_class_first_takes); }

// The classes among the items listed this frame: a class's streak grows while
// it stays listed, and earns bonus 157 at the common data's length.
void pl_8003E4A4(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E4A4;
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 slot = cpu.regs.gpr[3];
  const u32 list = cpu.regs.gpr[5];
  const i32 count = i32(cpu.regs.gpr[6]);
  const u32 s = stats_of<self>(cpu, slot);
  const u32 marks = cpu.regs.gpr[1] + kClassMarks;
  // The marks live in guest stack memory, which holds whatever was there before, so they have to
  // be cleared before the list is read.
  for (u32 c = 0; c < kItemClasses; ++c) rt::write32(cpu, marks + 4 * c, 0);
  // With a count of zero or less nothing is marked, and the loop below then puts all streaks back
  // to 0.
  for (i32 i = 0; i < count; ++i) {
    const u32 cls = item_stat_class(rt::read32(cpu, list + 4 * u32(i)));
    if (cls != kNoClass) rt::write32(cpu, marks + 4 * cls, 1);
  }
  for (u32 c = 0; c < kItemClasses; ++c) {
    const u32 streak = s + m::item_class_streaks + 4 * c;
    if (rt::read32(cpu, marks + 4 * c) != 1) {
      rt::write32(cpu, streak, 0);
      continue;
    }
    add_word(cpu, streak, 1);
    // Tested for equality right after adding one, and the streak starts again from 0 once it is
    // reached. With a length of 3, the bonus comes on the third listed call in a row and next on
    // the sixth.
    if (rt::read32(cpu, streak) == rt::read32(cpu, common_data(cpu) + kStreakLength)) {
      set_bonus<self>(cpu, slot, 157);
      rt::write32(cpu, streak, 0);
    }
  }
}

// Adds one to the owner's count for this item's kind. The kind must lie in 161 to 190, which is
// asserted, and an owner that is no fighter gets no count.
void pl_8003E70C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E70C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 item = cpu.regs.gpr[3];
  const u32 owner = call_from<self, at::itGetOwner>(cpu, {item});
  // The kind is fetched anew for each bound and once more for the index, which gives the three
  // call sites 0, 1 and 2.
  if (i32(call_from<self, at::itGetKind, 0>(cpu, {item})) < i32(kFirstCountedKind) ||
      i32(call_from<self, at::itGetKind, 1>(cpu, {item})) > i32(kFirstCountedKind + kCountedKinds - 1))
    call_from<self, at::__assert>(cpu, {at::plbonuslib_item_file, kKindRangeLine, at::plbonuslib_kind_range_condition});
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) == 0) return;
  // Only the low byte of the result is used as the player number.
  const u32 player = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {owner}) & 0xFF;
  const u32 s = stats_of<self>(cpu, player);
  add_word(cpu, s + m::item_kind_counts + 4 * (call_from<self, at::itGetKind, 2>(cpu, {item}) - kFirstCountedKind), 1);
}

// The getter for the counts made in pl_8003E70C, with the item kind itself in r4: kind 165 reads
// index 4.
void pl_8003E7D4(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E7D4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  const u32 index = cpu.regs.gpr[4] - kFirstCountedKind;
  // One unsigned comparison covers both ends. Kind 160 becomes 0xFFFFFFFF and kind 191 becomes 30,
  // and both are above 29.
  if (index > kCountedKinds - 1)
    call_from<self, at::__assert>(cpu, {at::plbonuslib_item_file, kKindIndexLine, at::plbonuslib_kind_index_condition});
  cpu.regs.gpr[3] = rt::read32(cpu, stats_of<self>(cpu, slot) + m::item_kind_counts + 4 * index);
}

// An item taken from another fighter: bonuses, its owner remembered, and the
// taken-item ring for kind 6.
void pl_8003E854(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E854;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 item = cpu.regs.gpr[5];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  const u32 owner = call_from<self, at::itGetOwner>(cpu, {item});
  if (entity != owner && call_from<self, at::it_8026B7BC>(cpu, {item}) != 0) {
    count_bonus<self>(cpu, slot, 154);
    // Kind 7 earns 182 on top of the 154 counted just before.
    if (call_from<self, at::itGetKind, 0>(cpu, {item}) == 7) set_bonus<self>(cpu, slot, 182);
    // The owner is remembered only when sub 0 took the item and the owner is a fighter but not a
    // sub-fighter. In other cases the earlier owner stays remembered until pl_8003EA08 clears it.
    if (sub == 0 && call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0 &&
        call_from<self, at::ftLib_IsSubFighter>(cpu, {owner}) == 0) {
      const u32 player = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {owner}) & 0xFF;
      rt::write32(cpu, stats_of<self, 0>(cpu, slot) + m::taken_item_owner, player);
    }
  }
  if (call_from<self, at::itGetKind, 1>(cpu, {item}) == 6) {
    call_from<self, at::it_8026B960>(cpu, {item});
    // The value from it_8026B960 comes back in f1. An item at or under the limit has its id, cut
    // to 16 bits, handed to pl_800419AC.
    if (cpu.regs.fpr[1].ps0 <= f32_at(cpu, common_data(cpu) + kTakenItemLimit)) {
      const u32 id = call_from<self, at::it_8026B7CC>(cpu, {item}) & 0xFFFF;
      call_from<self, at::pl_800419AC>(cpu, {slot, sub, id});
    }
  }
  // The count of attack 89 starts over with each item that sub 0 takes, so pl_8003EAAC counts uses
  // since the latest one.
  if (sub == 0) rt::write32(cpu, stats_of<self, 1>(cpu, slot) + m::attack89_count, 0);
}

void pl_8003E978(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::pl_8003E978, at::fn_8003E998>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// The owner of the item taken last goes into the slot word of the fighter's
// current attack record.
void fn_8003E998(Cpu& cpu) {
  constexpr u32 self = at::fn_8003E998;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 flag = cpu.regs.gpr[4];
  const u32 s = stats_of<self>(cpu, slot);
  if (flag != 0 || rt::read32(cpu, s + m::taken_item_owner) == m::kNoSlot) return;
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, 0});
  // Read again after the entity look-up and not carried over from the test above.
  const u32 owner = rt::read32(cpu, s + m::taken_item_owner);
  const u32 record = call_from<self, at::ft_800898A8>(cpu, {entity});
  // This changes the fighter's own record rather than the statistics block.
  rt::write32(cpu, record + m::hit_record::slot, owner);
}

// Forgets the remembered owner, after which fn_8003E998 leaves the attack record alone. Only sub 0
// does so.
void pl_8003EA08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[4] != 0) return;
  rt::write32(cpu, stats_of<at::pl_8003EA08>(cpu, cpu.regs.gpr[3]) + m::taken_item_owner, m::kNoSlot);
}

// Counts bonus 155 when r6 is 0 and the values in r5 and r7 agree; r4 is not looked at.
void pl_8003EA40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  if (r.gpr[6] == 0 && r.gpr[5] == r.gpr[7]) count_bonus<at::pl_8003EA40>(cpu, r.gpr[3], 155);
}

// Ends the current hold without recording it: with the run at 0, fn_8003EE2C no longer sees a
// finished hold to compare with the shortest one.
void pl_8003EA74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[4] != 0) return;
  rt::write32(cpu, stats_of<at::pl_8003EA74>(cpu, cpu.regs.gpr[3]) + m::item_hold_run, 0);
}

// Reached through pl_8003DFF4 for each attack, but counts only attack 89 by sub 0.
void pl_8003EAAC(Cpu& cpu) {
  constexpr u32 self = at::pl_8003EAAC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  if (sub != 0 || attack != 89) return;
  add_word(cpu, s + m::attack89_count, 1);
  // The wanted number is asked for on each use and compared for equality, so the bonus is set on
  // exactly that use and not on the later ones. pl_8003E854 resets the count.
  if (const u32 wanted = call_from<self, at::it_8026C1D4>(cpu); wanted == rt::read32(cpu, s + m::attack89_count))
    set_bonus<self>(cpu, slot, 194);
}

// Books one hit's damage on both sides and restarts the attacker's time without a hit. The damage
// arrives in f1, the two players and the attack id in r3 to r7.
void pl_8003EB30(Cpu& cpu) {
  constexpr u32 self = at::pl_8003EB30;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const rt::Regs& r = cpu.regs;
  const u32 attacker = r.gpr[3];
  const u32 attacker_sub = r.gpr[4];
  const u32 victim = r.gpr[5];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  const f64 damage = r.fpr[1].ps0;
  // Damage without an attacker or to oneself is dropped entirely. Team mates are not filtered out
  // here.
  if (attacker == m::kNoSlot || attacker == victim) return;
  const u32 a = stats_of<self, 0>(cpu, attacker);
  // With no victim, v is 0, which is no usable address; it is used only inside the victim test
  // below.
  const u32 v = victim != m::kNoSlot ? stats_of<self, 1>(cpu, victim) : 0;
  add_single(cpu, a + m::damage_dealt, damage);
  // Attack 52 has a total of its own, and attacks 92 and 93 share one. Both are parts of
  // damage_dealt, which was already raised.
  if (attack == 52) add_single(cpu, a + m::damage_dealt_attack52, damage);
  else if (attack == 92 || attack == 93) add_single(cpu, a + m::damage_dealt_attack92, damage);
  if (victim != m::kNoSlot) {
    // One float per attacker, indexed by the attacker's slot, so this array shows how much the
    // victim took from each player. Only sub 0 of the victim adds to it.
    if (victim_sub == 0) add_single(cpu, v + m::damage_received_from + 4 * attacker, damage);
    // f1 is loaded again because the calls made since entry may have changed it, and pl_80040ED4
    // takes the damage there.
    cpu.regs.fpr[1].ps0 = ppc::to_single(damage);
    call_from<self, at::pl_80040ED4>(cpu, {attacker, attacker_sub, victim, victim_sub, attack});
  }
  // fn_8003EE2C counts this up each frame and keeps the longest stretch.
  rt::write32(cpu, stats_of<self, 2>(cpu, attacker) + m::frames_since_hit, 0);
}

// Adds the amount in f1 for kinds 1 and 3 and ignores the others; nothing is recorded unless r4 is
// 0.
void pl_8003EC30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kind = cpu.regs.gpr[5];
  const f64 amount = cpu.regs.fpr[1].ps0;
  if (cpu.regs.gpr[4] != 0) return;
  const u32 s = stats_of<at::pl_8003EC30>(cpu, cpu.regs.gpr[3]);
  if (kind == 1 || kind == 3) add_single(cpu, s + m::bury_sum, amount);
}

// f1 holds the percent and f2 the damage; both are saved before the look-up. The damage is added
// up, while of the percent only the highest is kept.
void pl_8003EC9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sub = cpu.regs.gpr[4];
  const f64 percent = cpu.regs.fpr[1].ps0;
  const f64 damage = cpu.regs.fpr[2].ps0;
  const u32 s = stats_of<at::pl_8003EC9C>(cpu, cpu.regs.gpr[3]);
  if (sub != 0) return;
  add_single(cpu, s + m::damage_received, damage);
  if (percent > f32_at(cpu, s + m::peak_percent)) store_f32(cpu, s + m::peak_percent, percent);
  // Starts the undamaged stretch over, as pl_8003EB30 does for the stretch without a hit.
  rt::write32(cpu, s + m::frames_since_damaged, 0);
}

// Adds one sample to the attacker's running mean, leaving out hits on oneself and on team mates.
void pl_8003ED0C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003ED0C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 attacker = cpu.regs.gpr[3];
  const u32 victim = cpu.regs.gpr[5];
  const f64 sample = cpu.regs.fpr[1].ps0;
  if (attacker == victim || team_mates<self>(cpu, victim, attacker)) return;
  const u32 s = stats_of<self>(cpu, attacker);
  // The count is raised and stored first, because update_mean expects it to include the sample:
  // the first sample arrives with a count of 1 and becomes the mean.
  const u32 n = rt::read32(cpu, s + m::mean_sample_count) + 1;
  rt::write32(cpu, s + m::mean_sample_count, n);
  update_mean<self>(cpu, s + m::mean_sample, n, sample);
}

// Each frame of play: runs and maxima of frames, the frame counts of what the
// fighter is doing, held-item runs and the count-down windows.
void fn_8003EE2C(Cpu& cpu) {
  constexpr u32 self = at::fn_8003EE2C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<self>(cpu, slot);
  const u32 g = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  if (sub == 1) return;
  // The count is asked for a second time only if the first answer was not 0, hence the two call
  // sites.
  if (call_from<self, at::gm_GetFrameCount, 0>(cpu) == 0 || call_from<self, at::gm_GetFrameCount, 1>(cpu) == kFrameUnset)
    return;
  // Raises a counter and pulls the longest value up with it: a run going from 119 to 120 over a
  // longest of 119 stores 120. A reset of the counter leaves the longest in place.
  const auto run = [&](u32 counter, u32 longest) {
    add_word(cpu, s + counter, 1);
    if (rt::read32(cpu, s + longest) < rt::read32(cpu, s + counter))
      rt::write32(cpu, s + longest, rt::read32(cpu, s + counter));
  };
  run(m::frames_since_hit, m::longest_no_hit);
  run(m::frames_since_damaged, m::longest_undamaged);
  // Exactly one of the two counters grows per frame: a result of 1 means air, anything else counts
  // as ground.
  add_word(cpu, s + (call_from<self, at::ftLib_GetGroundAir, 0>(cpu, {g}) == 1 ? m::air_frames : m::ground_frames), 1);
  const u32 attack = rt::read8(cpu, call_from<self, at::ft_80089884, 0>(cpu, {g}) + m::attack_info::attack_id);
  const u32 info = call_from<self, at::ft_80089884, 1>(cpu, {g});
  // 0x40 in byte 2 is bit 17 of the attack information, counting from the highest bit of the first
  // byte.
  if ((rt::read8(cpu, info + 2) & 0x40) != 0) {
    add_word(cpu, s + m::mark17_run, 1);
    // Counts the frames from the threshold on, not the whole run. With a threshold of 10, a run of
    // 15 frames adds 6, for frames 10 to 15.
    if (single_of_unsigned(rt::read32(cpu, s + m::mark17_run)) >= f32_at(cpu, common_data(cpu) + kRunThreshold))
      add_word(cpu, s + m::mark17_long_frames, 1);
  } else {
    rt::write32(cpu, s + m::mark17_run, 0);
  }
  if (attack == 104) add_word(cpu, s + m::attack104_frames, 1);
  // The slope is looked at only on the ground. Its absolute value is taken, so it counts the same
  // in both directions; the angle is fetched again in whichever branch is taken, which gives three
  // call sites.
  if (call_from<self, at::ftLib_GetGroundAir, 1>(cpu, {g}) == 0) {
    call_from<self, at::ftLib_GetGroundSlopeAngle, 0>(cpu, {g});
    f64 slope;
    if (cpu.regs.fpr[1].ps0 < 0.0) {
      call_from<self, at::ftLib_GetGroundSlopeAngle, 1>(cpu, {g});
      slope = -cpu.regs.fpr[1].ps0;
    } else {
      call_from<self, at::ftLib_GetGroundSlopeAngle, 2>(cpu, {g});
      slope = cpu.regs.fpr[1].ps0;
    }
    if (slope >= f32_at(cpu, common_data(cpu) + kSlopeThreshold)) add_word(cpu, s + m::steep_ground_frames, 1);
  }
  if (call_from<self, at::ftLib_IsBeingNudged>(cpu, {g}) != 0) add_word(cpu, s + m::nudged_frames, 1);
  const u32 code = call_from<self, at::ifMagnify_802FB6E8>(cpu, {slot});
  // Bit 7 shows the state of this frame and is cleared again below when the code is 0. The other
  // bits stay set once their code has occurred.
  if (code != 0) {
    add_word(cpu, s + m::magnified_frames, 1);
    rt::write_bits(cpu, s, m::stats_flags_dd0, 7, 1, 1);
    // Index 0 is never used, since code is not 0 here. Codes 1, 2, 3 and 4 set bits 5, 4, 6 and 3;
    // a higher code sets only bit 7 and must not be used as an index.
    constexpr u32 kCodeBit[5] = {0, 5, 4, 6, 3};
    if (code <= 4) rt::write_bits(cpu, s, m::stats_flags_dd0, kCodeBit[code], 1, 1);
  } else {
    rt::write_bits(cpu, s, m::stats_flags_dd0, 7, 1, 0);
  }
  if (call_from<self, at::ft_800878BC>(cpu, {g}) != 0) add_word(cpu, s + m::heavy_item_frames, 1);
  if (call_from<self, at::ft_80087900>(cpu, {g}) != 0) add_word(cpu, s + m::item30_frames, 1);
  if (call_from<self, at::ft_80087944>(cpu, {g}) != 0) add_word(cpu, s + m::item7_frames, 1);
  const u32 item = call_from<self, at::ftLib_GetItem>(cpu, {g});
  if (item != 0) {
    const u32 kind = call_from<self, at::itGetKind>(cpu, {item});
    // An item without a class, or one for which it_8026B30C answers 5, does not lengthen the hold.
    // It does not end it either, as that needs an empty hand.
    if (item_stat_class(kind) != kNoClass && call_from<self, at::it_8026B30C>(cpu, {item}) != 5)
      run(m::item_hold_run, m::longest_item_hold);
  } else if (rt::read32(cpu, s + m::item_hold_run) != 0) {
    // The hand is empty and a hold was running, so it is over. A stored shortest of 0 means that
    // none has been recorded yet, so the first hold is taken whatever its length; after holds of
    // 90 and 40 frames it is 40.
    const u32 hold = rt::read32(cpu, s + m::item_hold_run);
    if (hold < rt::read32(cpu, s + m::shortest_item_hold) || rt::read32(cpu, s + m::shortest_item_hold) == 0)
      rt::write32(cpu, s + m::shortest_item_hold, hold);
    rt::write32(cpu, s + m::item_hold_run, 0);
  }
  // The three taunt windows count down by one a frame, 0xFFFFFFFF acting as -1, and stop at 0.
  // Without the nonzero test a closed window would wrap round to a huge length.
  for (const u32 window : {m::taunt_window, m::self_taunt_window, m::ko_taunt_window})
    if (rt::read32(cpu, s + window) != 0) add_word(cpu, s + window, 0xFFFFFFFF);
  // Raised before fn_8003F53C runs in the same frame, so presses on two successive frames are
  // measured as an interval of 1.
  add_word(cpu, s + m::frames_since_press, 1);
  // The payback window opened by pl_80040374; pl_8003D644 accepts a payback only while it is not
  // 0.
  if (rt::read32(cpu, s + m::koed_by_window) != 0) add_word(cpu, s + m::koed_by_window, 0xFFFFFFFF);
  if (call_from<self, at::ft_80087AEC>(cpu, {g}) != 0) add_word(cpu, s + m::changed_state_frames, 1);
}

// The periodic rate checks of eleven statistics, and the press-interval flag
// at the boundaries of the press check.
void fn_8003F294(Cpu& cpu) {
  constexpr u32 self = at::fn_8003F294;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<self, 0>(cpu, slot);
  // The entity is not used; the look-up is made for the call alone.
  call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  const u32 a = call_from<self, at::Player_GetActionStats>(cpu, {slot});
  if (sub == 1) return;
  u32 check_site = 0;
  // One integer check: period and threshold at C + `period`, C + `period` + 4.
  const auto check = [&](u32 id, u32 flag_word, u32 period, u32 value, u32 mark) {
    const u32 c = common_data(cpu);
    return bonus::call_at<self, at::pl_8003906C, 10>(
        cpu, check_site++,
        {slot, id, flag_word, rt::read32(cpu, c + period), rt::read32(cpu, c + period + 4), value, s + mark});
  };
  // Asks pl_800386D8 for a counter of the action statistics by number, each of the three calls
  // under its own site.
  const auto counter = [&](u32 site, u32 n) { return bonus::call_at<self, at::pl_800386D8, 3>(cpu, site, {a, n}); };
  const auto mark = [](u32 k) { return m::period_marks + 4 * k; };
  check(59, 0, 0x70, counter(0, 107), mark(0));
  check(69, 0, 0x90, counter(1, 112), mark(1));
  check(73, 0, 0xA8, call_from<self, at::pl_800386E8>(cpu, {a}), mark(2));
  check(84, 0, 0xC4, counter(2, 111), mark(3));
  // No bonus id here: the check gets the address of the hits_rate_flag word instead of the 0 that
  // the bonus checks pass.
  check(kNoBonus, s + m::hits_rate_flag, 0x18, rt::read32(cpu, a + ac::hits + t::total), mark(4));
  check(19, 0, 0x2C, rt::read32(cpu, a + ac::started + t::total), mark(5));
  check(92, 0, 0xE0, rt::read32(cpu, s + m::crowd_event_count), mark(6));
  check(153, 0, 0x130, rt::read32(cpu, s + m::heavy_item_frames), mark(7));
  check(61, 0, 0x7C, rt::read32(cpu, s + m::collision_event_count), mark(8));
  const u32 s2 = stats_of<self, 1>(cpu, slot);
  // The length of the two summed shifts: sums of 3 and 4 give 5. pl_800401F0 adds absolute values,
  // so these sums do not shrink when the direction changes.
  const f64 x = f32_at(cpu, s2 + m::hitlag_shift_x);
  const f64 y = f32_at(cpu, s2 + m::hitlag_shift_y);
  cpu.regs.fpr[1].ps0 = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  call_from<self, at::sqrtf__Ff>(cpu);
  const f64 length = cpu.regs.fpr[1].ps0;
  const u32 c = common_data(cpu);
  // The float check takes its integer arguments in r3 to r7, with the period from 0x88, and the
  // threshold and value in f1 and f2. The registers are filled by hand because both kinds of
  // argument are needed.
  set_args(cpu, {slot, 68, 0, rt::read32(cpu, c + 0x88), s + mark(9)});
  cpu.regs.fpr[1].ps0 = f32_at(cpu, c + 0x8C);
  cpu.regs.fpr[2].ps0 = length;
  call_guest_at_bl_or_last<self, at::pl_80039238>(cpu);
  // An answer of 0 ends the routine, so the interval flag below changes only at the end of a press
  // period.
  if (check(kNoBonus, s + m::press_rate_flag, 0xB8, rt::read32(cpu, s + m::press_count), mark(10)) == 0) return;
  const u32 now = call_from<self, at::gm_GetFrameCount>(cpu);
  const u32 period = rt::read32(cpu, common_data(cpu) + 0xB8);
  // The flag can be set only at the first boundary, where the frame count equals the period, and
  // later boundaries can only clear it. With a period of 600, a shortest interval of 40 at frame
  // 600 sets it; if the next period has no press, its shortest is still 0xFFFFFFFF, which is above
  // 600, and the flag is cleared for good.
  if (period == now) {
    if (rt::read32(cpu, s + m::shortest_press_interval) <= now) rt::write_bits(cpu, s, m::stats_flags_dd1, 5, 1, 1);
  } else if (rt::read_bits(cpu, s, m::stats_flags_dd1, 5, 1, false) != 0 &&
             rt::read32(cpu, s + m::shortest_press_interval) > period) {
    rt::write_bits(cpu, s, m::stats_flags_dd1, 5, 1, 0);
  }
  // The largest value stands for no interval measured yet, so any interval in the coming period is
  // smaller and replaces it.
  rt::write32(cpu, s + m::shortest_press_interval, 0xFFFFFFFF);
}

// Press frames and the two latched input flags.
void fn_8003F53C(Cpu& cpu) {
  constexpr u32 self = at::fn_8003F53C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<self>(cpu, slot);
  const u32 g = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  if (sub == 1 || call_from<self, at::ftLib_IsInputDisabled>(cpu, {g}) != 0) return;
  // Sites 0 to 2 belong to held and 0 to 1 to pressed. The numbers are fixed at each use, so a
  // test skipped by short-circuiting does not shift the others.
  const auto held = [&](u32 site, u32 mask) { return bonus::call_at<self, at::ft_800877F8, 3>(cpu, site, {g, mask}) != 0; };
  const auto pressed = [&](u32 site, u32 mask) { return bonus::call_at<self, at::ft_80087818, 2>(cpu, site, {g, mask}) != 0; };
  // Both flags are set once and not cleared here: bit 1 after a frame with neither of the two
  // masks held, bit 2 after a frame with 0x80000000 held.
  if (!held(0, 0x100) && !held(1, 0x200)) rt::write_bits(cpu, s, m::stats_flags_dd0, 1, 1, 1);
  if (held(2, 0x80000000)) rt::write_bits(cpu, s, m::stats_flags_dd0, 2, 1, 1);
  // Either mask is enough, and a frame with both pressed still counts as one press.
  if (!pressed(0, 0x100) && !pressed(1, 0x200)) return;
  add_word(cpu, s + m::press_count, 1);
  // Compared before the counter goes back to 0, since it still holds the frames since the previous
  // press.
  if (rt::read32(cpu, s + m::frames_since_press) < rt::read32(cpu, s + m::shortest_press_interval))
    rt::write32(cpu, s + m::shortest_press_interval, rt::read32(cpu, s + m::frames_since_press));
  rt::write32(cpu, s + m::frames_since_press, 0);
}

// Distances moved this frame by how the fighter moved, the peak launched
// step, and the running means of the distances to opponents and the stage.
void fn_8003F654(Cpu& cpu) {
  constexpr u32 self = at::fn_8003F654;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const u32 sub = r.gpr[4];
  const u32 pos = r.gpr[5];
  const u32 prev = r.gpr[6];
  // Two position buffers in this routine's frame, 12 bytes apart, filled by the stage and player
  // look-ups further down.
  const u32 stage_point = r.gpr[1] + 0x38;
  const u32 opponent = r.gpr[1] + 0x44;
  const u32 s = stats_of<self, 0>(cpu, slot);
  const u32 g = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  // Frames before the count starts are left out, as are sub 1 and dead fighters, so they add
  // neither distance nor a sample to the means.
  if (call_from<self, at::gm_GetFrameCount, 0>(cpu) == 0) return;
  const u32 frames = call_from<self, at::gm_GetFrameCount, 1>(cpu);
  if (sub == 1 || frames == kFrameUnset) return;
  if (call_from<self, at::ftLib_IsDead, 0>(cpu, {g}) != 0) return;
  const u32 kind = call_from<self, at::ft_80087B34>(cpu, {g});
  const auto x_of = [&](u32 v) { return f32_at(cpu, v); };
  const auto y_of = [&](u32 v) { return f32_at(cpu, v + 4); };
  // Kind 0 books by ground and air, kind 1 is a launch, and any other kind adds no travel at all.
  if (kind == 0) {
    if (call_from<self, at::ftLib_GetGroundAir>(cpu, {g}) != 0) {
      const f64 d = ppc::fsubs(y_of(pos), y_of(prev));
      // In the air only the height counts, split into rise and drop; a move from y 10 to y 4 adds
      // 6 to the drop. An unchanged height also takes the second branch and adds 0.
      if (d > 0.0) add_single(cpu, s + m::air_rise, d);
      else add_single(cpu, s + m::air_drop, abs_single(d));
    } else {
      // On the ground only the horizontal part is counted, so going up a slope adds no more than
      // its width.
      add_single(cpu, s + m::ground_travel, abs_single(ppc::fsubs(x_of(pos), x_of(prev))));
    }
  } else if (kind == 1) {
    const f64 dx = ppc::fmuls(ppc::fsubs(x_of(prev), x_of(pos)), ppc::fsubs(x_of(prev), x_of(pos)));
    const f64 dy = ppc::fmuls(ppc::fsubs(y_of(prev), y_of(pos)), ppc::fsubs(y_of(prev), y_of(pos)));
    const f64 t2 = ppc::fadds(dx, dy);
    // A step of 3 across and 4 up gives 25 and so 5. The root is skipped for 0, where the square
    // itself is already the answer.
    const f64 step = t2 > 0.0 ? guest_sqrtf(t2) : t2;
    const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {g});
    add_single(cpu, s + m::launch_travel, step);
    // The same step can raise two peaks: the one this player went through and, below, the one
    // dealt by the player who hit it last.
    if (step > f32_at(cpu, s + m::launch_peak_step)) store_f32(cpu, s + m::launch_peak_step, step);
    if (attacker != m::kNoSlot) {
      const u32 other = stats_of<self, 1>(cpu, attacker);
      if (step > f32_at(cpu, other + m::launch_peak_step_dealt)) store_f32(cpu, other + m::launch_peak_step_dealt, step);
    }
  }
  // The distances to the opponents present are averaged for this frame first, and that average is
  // one sample of the running mean. Opponents 10 and 20 away give the sample 15.
  u32 n = 0;
  f64 sum = 0.0;
  for (u32 j = 0; j < 6; ++j) {
    if (j == slot) continue;
    if (call_from<self, at::gm_8016B168>(cpu) != 0) {
      const u32 team = call_from<self, at::Player_GetTeam, 0>(cpu, {slot});
      if (team == call_from<self, at::Player_GetTeam, 1>(cpu, {j})) continue;
    }
    if (call_from<self, at::Player_8003221C>(cpu, {j}) == 0) continue;
    // The player's presence is tested before its entity is fetched, and the dead are left out of
    // both the sum and n.
    if (call_from<self, at::ftLib_IsDead, 1>(cpu, {call_from<self, at::Player_GetEntity>(cpu, {j})}) != 0) continue;
    call_from<self, at::Player_LoadPlayerCoords>(cpu, {j, opponent});
    sum = ppc::fadds(sum, abs_single(ppc::fsubs(x_of(pos), x_of(opponent))));
    ++n;
  }
  // A frame with no opponent left adds no sample and would divide by 0. For that reason the mean
  // has its own frame counter, which can fall behind the one for the stage.
  if (n > 0) {
    add_word(cpu, s + m::opponent_dx_frames, 1);
    const f64 mean = ppc::fdivs(sum, single_of(i32(n)));
    update_mean<self, 0>(cpu, s + m::mean_opponent_dx, rt::read32(cpu, s + m::opponent_dx_frames), mean);
  }
  // Raised before the mean is updated, because update_mean needs the count to include this frame.
  add_word(cpu, s + m::stage_dx_frames, 1);
  call_from<self, at::Stage_UnkSetVec3TCam_Offset>(cpu, {stage_point});
  const f64 d = abs_single(ppc::fsubs(x_of(pos), x_of(stage_point)));
  update_mean<self, 1>(cpu, s + m::mean_stage_dx, rt::read32(cpu, s + m::stage_dx_frames), d);
}

// The per-frame hook. It runs the counters, the periodic checks, the input routine and the
// movement routine in this order, and then updates the mean percent itself. r5 and r6 are the two
// position addresses for fn_8003F654.
void pl_8003FAA8(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FAA8;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const u32 sub = r.gpr[4];
  const u32 w5 = r.gpr[5];
  const u32 w6 = r.gpr[6];
  const u32 s = stats_of<self>(cpu, slot);
  call_from<self, at::fn_8003EE2C>(cpu, {slot, sub});
  call_from<self, at::fn_8003F294>(cpu, {slot, sub});
  call_from<self, at::fn_8003F53C>(cpu, {slot, sub});
  call_from<self, at::fn_8003F654>(cpu, {slot, sub, w5, w6});
  if (call_from<self, at::gm_GetFrameCount, 0>(cpu) == 0) return;
  if (sub != 0 || call_from<self, at::gm_GetFrameCount, 1>(cpu) == kFrameUnset) return;
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, 0});
  const i32 percent = i32(call_from<self, at::ftLib_GetPercent>(cpu, {entity}));
  // This mean is weighted by the match's frame count and not by a counter of its own. With a mean
  // of 20 at frame 5 and a percent of 45, the result is (20 * 4 + 45) / 5 = 25.
  const u32 before = call_from<self, at::gm_GetFrameCount, 2>(cpu) - 1;
  const f64 total = ppc::fmadds(f32_at(cpu, s + m::mean_percent), single_of_unsigned(before), single_of(percent));
  const u32 frames = call_from<self, at::gm_GetFrameCount, 3>(cpu);
  store_f32(cpu, s + m::mean_percent, divide_mean<self>(cpu, total, frames, single_of_unsigned(frames)));
}

void pl_8003FBFC(Cpu& cpu) { stats_word<at::pl_8003FBFC>(cpu, m::item234_kos_dealt); }

void pl_8003FC20(Cpu& cpu) { stats_word<at::pl_8003FC20>(cpu, m::item234_kos_taken); }

// Sets bit 0 of stats_flags_dd0 for sub 0. Nothing here clears it, so calling it again changes
// nothing.
void pl_8003FC44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_8003FC44>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) rt::write_bits(cpu, s, m::stats_flags_dd0, 0, 1, 1);
}

// The four-step attack chain: ids 1-3, 6-8, 9-11, then 17-48 earn bonus 86;
// any other id starts it over.
void pl_8003FC88(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FC88;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  if (sub == 1) return;
  // One unsigned comparison for both ends: with low 1, attack 0 wraps to 0xFFFFFFFF and lies
  // outside.
  const auto within = [&](u32 low, u32 high) { return attack - low <= high - low; };
  u32 next = 0;
  switch (rt::read32(cpu, s + m::chain_step)) {
    case 0: next = within(1, 3) ? 1 : 0; break;
    case 1: next = within(6, 8) ? 2 : 0; break;
    case 2: next = within(9, 11) ? 3 : 0; break;
    case 3:
      if (within(17, 48)) {
        rt::write32(cpu, s + m::chain_step, 0);
        count_bonus<self>(cpu, slot, 86);
        // Returns from inside the switch because the step has already been stored; the line at the
        // end is for the other outcomes.
        return;
      }
      break;
    default: break;
  }
  rt::write32(cpu, s + m::chain_step, next);
}

void pl_8003FDA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_bonus<at::pl_8003FDA0>(cpu, cpu.regs.gpr[3], 91);
}
// Only counts; the periodic check for bonus 92 in fn_8003F294 reads this number.
void pl_8003FDC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_8003FDC8>(cpu, cpu.regs.gpr[3]) + m::crowd_event_count, 1);
}

void pl_8003FDF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_bonus<at::pl_8003FDF4>(cpu, cpu.regs.gpr[3], 196);
}
void pl_8003FE1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  count_bonus<at::pl_8003FE1C>(cpu, cpu.regs.gpr[3], 10);
}
void pl_8003FE40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  count_bonus<at::pl_8003FE40>(cpu, cpu.regs.gpr[3], 75);
}

// The bonus goes to the first player to earn it.
template <u32 Self>
void award_first_holder(Cpu& cpu, u32 slot, u32 id) {
  for (u32 i = 0; i < 6; ++i)
    if (call_from<Self, at::pl_80039418>(cpu, {i, id}) != 0) return;
  set_bonus<Self>(cpu, slot, id);
}

void pl_8003FE64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  award_first_holder<at::pl_8003FE64>(cpu, cpu.regs.gpr[3], 26);
}

// Called by pl_8003D644 on each KO, so bonus 130 goes to the first player KO'd with sub 0.
void pl_8003FED0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[4] == 0) award_first_holder<at::pl_8003FED0>(cpu, cpu.regs.gpr[3], 130);
}

// Reached through pl_8003DFF4. For attacks 1 to 16 by sub 0, a value from ft_80087A8C above the
// limit sets bit 4 of stats_flags_dd1; attack 0 wraps and is left out.
void pl_8003FF44(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FF44;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  if (sub != 0 || attack - 1 > 15) return;
  call_from<self, at::ft_80087A8C>(cpu, {entity});
  if (cpu.regs.fpr[1].ps0 > f32_at(cpu, common_data(cpu) + kSpeedLimit)) rt::write_bits(cpu, s, m::stats_flags_dd1, 4, 1, 1);
}

// Counts bonus 70 for the player in r3 when ft_80087A98 gives, for the other player's fighter,
// something other than the value in r7. Events with the same player on both sides are dropped
// before that call.
void pl_8003FFDC(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FFDC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 b = r.gpr[5];
  const u32 value = r.gpr[7];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {b, r.gpr[6]});
  if (a != b && call_from<self, at::ft_80087A98>(cpu, {entity}) != value) count_bonus<self>(cpu, a, 70);
}

// A ledge action after a hit strong enough to count, and for bonus 72 a
// stronger one.
void pl_80040048(Cpu& cpu) {
  constexpr u32 self = at::pl_80040048;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {entity});
  if (sub != 0 || attacker == m::kNoSlot) return;
  const u32 block = call_from<self, at::ft_800898B4>(cpu, {entity});
  const f64 value = f32_at(cpu, block + m::hit_record::value8);
  const u32 s = stats_of<self>(cpu, slot);
  if (value >= f32_at(cpu, common_data(cpu) + kDamageThreshold)) add_word(cpu, s + m::ledge_threshold_count, 1);
  // Written as a negated comparison, so a NaN also returns here and does not slip through to the
  // bonus.
  if (!(value >= f32_at(cpu, common_data(cpu) + kLedgeThreshold))) return;
  // Only the low byte of the second answer is compared, and the values 0 and 1 pass.
  if (call_from<self, at::ft_80087AA4>(cpu, {entity}) == 0 && (call_from<self, at::ft_80087AB4>(cpu, {entity}) & 0xFF) <= 1)
    count_bonus<self>(cpu, slot, 72);
}

// A taunt: answers the open windows of the taunting player, then opens the
// taunt windows of every player present.
void pl_80040120(Cpu& cpu) {
  constexpr u32 self = at::pl_80040120;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<self, 0>(cpu, slot);
  if (sub == 1) return;
  if (rt::read32(cpu, s + m::taunt_window) != 0) count_bonus<self, 0>(cpu, slot, 74);
  if (rt::read32(cpu, s + m::ko_taunt_window) != 0) count_bonus<self, 1>(cpu, slot, 77);
  for (u32 i = 0; i < 6; ++i) {
    if (call_from<self, at::Player_8003221C>(cpu, {i}) == 0) continue;
    // The taunting player gets the self window with its own length, not the one the other players
    // get, so its own taunt never opens a window for bonus 74.
    if (i == slot) {
      rt::write32(cpu, s + m::self_taunt_window, rt::read32(cpu, common_data(cpu) + kSelfTauntWindow));
      continue;
    }
    const u32 length = rt::read32(cpu, common_data(cpu) + kTauntWindow);
    rt::write32(cpu, stats_of<self, 1>(cpu, i) + m::taunt_window, length);
  }
}

// Adds up the size of the shifts and not their direction: 2 to the right and then 2 to the left
// make 4. fn_8003F294 takes the length of the two sums for bonus 68.
void pl_800401F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const f64 x = cpu.regs.fpr[1].ps0;
  const f64 y = cpu.regs.fpr[2].ps0;
  const u32 s = stats_of<at::pl_800401F0>(cpu, cpu.regs.gpr[3]);
  add_single(cpu, s + m::hitlag_shift_x, abs_single(x));
  add_single(cpu, s + m::hitlag_shift_y, abs_single(y));
}

// Uses the same limit as the first count in pl_80040048, so the two counts can be set side by
// side.
void pl_80040270(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sub = cpu.regs.gpr[4];
  const f64 value = cpu.regs.fpr[1].ps0;
  const u32 s = stats_of<at::pl_80040270>(cpu, cpu.regs.gpr[3]);
  if (sub == 0 && value >= f32_at(cpu, common_data(cpu) + kDamageThreshold))
    add_word(cpu, s + m::damage_threshold_count, 1);
}

// The second count grows only together with the first, so it never gets ahead of it and
// pl_800407C8 returns a share between 0 and 1.
void pl_800402D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sub = cpu.regs.gpr[4];
  const u32 second = cpu.regs.gpr[5];
  const u32 s = stats_of<at::pl_800402D0>(cpu, cpu.regs.gpr[3]);
  if (sub != 0) return;
  add_word(cpu, s + m::mash_count, 1);
  if (second != 0) add_word(cpu, s + m::mash_second_count, 1);
}

// Keeps the lowest value seen. The field must start out high for this to work, since a value is
// stored only when it is below what is already there.
void pl_80040330(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 value = cpu.regs.fpr[1].ps0;
  if (cpu.regs.gpr[4] != 0) return;
  const u32 s = stats_of<at::pl_80040330>(cpu, cpu.regs.gpr[3]);
  if (value < f32_at(cpu, s + m::lowest_value)) store_f32(cpu, s + m::lowest_value, value);
}

// Opens the payback window for a player whose last KO was credited to an opponent. pl_8003D644
// stores that slot with the window at 0, so until this call the KO cannot be paid back.
void pl_80040374(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_80040374>(cpu, cpu.regs.gpr[3]);
  if (sub == 0 && rt::read32(cpu, s + m::koed_by_slot) != m::kNoSlot)
    rt::write32(cpu, s + m::koed_by_window, rt::read32(cpu, common_data(cpu) + kKoedByWindow));
}

void pl_800403C0(Cpu& cpu) {
  constexpr u32 self = at::pl_800403C0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  // The address is not used; only the call is made.
  stats_of<self>(cpu, slot);
  set_bonus<self>(cpu, slot, 197);
}

// For attacks 84 to 87 against sub 0, the victim's statistics remember who did it. pl_80040460
// clears the slot again.
void pl_800403FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 attacker = r.gpr[3];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  const u32 v = stats_of<at::pl_800403FC>(cpu, r.gpr[5]);
  if (victim_sub == 0 && attack - 84 <= 3) rt::write32(cpu, v + m::marked_slot, attacker);
}

void pl_80040460(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_80040460>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) rt::write32(cpu, s + m::marked_slot, m::kNoSlot);
}

// Items of certain kinds report the player they credit.
void pl_8004049C(Cpu& cpu) {
  constexpr u32 self = at::pl_8004049C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  // An item without a player is an ordinary case and leaves quietly, before the range check could
  // print a message and assert.
  if (slot == m::kNoSlot) return;
  if (slot > 5) {
    set_args(cpu, {at::plbonuslib_slot_format, slot});
    // OSReport takes variable arguments, and under the PowerPC calling convention a condition bit
    // tells such a function whether floats were passed in registers; none are here, so it is
    // cleared.
    clear_float_args_flag(cpu);
    call_guest_at_bl_or_last<self, at::OSReport>(cpu);
    call_from<self, at::__assert>(cpu, {at::plbonuslib_item_file, kSlotLine, at::plbonuslib_slot_condition});
  }
  u32 id = 0;
  switch (kind) {
    case 43: case 208: id = 206; break;
    case 44: case 214: id = 209; break;
    case 45: case 215: id = 211; break;
    case 46: case 216: id = 212; break;
    case 210: id = 214; break;
    case 211: id = 207; break;
    case 212: id = 208; break;
    case 213: id = 210; break;
    case 217: id = 213; break;
    default: return;
  }
  // This local hides the namespace alias t used for the tally offsets elsewhere, so those cannot
  // be named within this function after this point.
  const u32 t = call_from<self, at::gm_8016F2F8>(cpu, {id, slot & 0xFF});
  call_from<self, at::gm_8016B6E8>(cpu, {slot, t});
  count_bonus<self>(cpu, slot, id);
}

// A value of exactly 0.0 earns nothing, although it is below the limit.
void pl_80040614(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 value = cpu.regs.fpr[1].ps0;
  if (value != 0.0 && value <= f32_at(cpu, common_data(cpu) + kBonus45Limit))
    set_bonus<at::pl_80040614>(cpu, cpu.regs.gpr[3], 45);
}

void pl_8004065C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0) count_bonus<at::pl_8004065C>(cpu, cpu.regs.gpr[3], 120);
}

// A quick finish, and the bonuses of the attack that scored the other
// player's last KO, credited to its attacker.
void pl_80040688(Cpu& cpu) {
  constexpr u32 self = at::pl_80040688;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 other = cpu.regs.gpr[4];
  const u32 flag = cpu.regs.gpr[5];
  if (const u32 frames = call_from<self, at::gm_GetFrameCount>(cpu);
      frames <= rt::read32(cpu, common_data(cpu) + kQuickFinishFrames))
    set_bonus<self, 0>(cpu, slot, 95);
  // The frame test above does not depend on these two arguments, so bonus 95 can be set even when
  // the routine ends here.
  if (other == m::kNoSlot || flag == 0) return;
  const u32 o = stats_of<self>(cpu, other);
  const u32 attacker = rt::read32(cpu, o + m::ko_attacker);
  // The same rule as for KO credit: no attacker, a self-inflicted KO or a team mate's hit earns
  // nothing.
  if (attacker == m::kNoSlot || attacker == other || team_mates<self>(cpu, other, attacker)) return;
  // Accepts ids 51 to 61. The unsigned 51u is needed: the byte alone would be promoted to a signed
  // int, and ids below 51 would give negative numbers that pass the test.
  if (rt::read8(cpu, o + m::ko_attack_info + m::attack_info::attack_id) - 51u <= 10) set_bonus<self, 1>(cpu, attacker, 42);
  // Reads the stored copy of the hit record and not the fighter's, which may have taken other hits
  // since.
  if (rt::read_bits(cpu, o + m::ko_hit_stats, 0, m::hit_record::kMarkedBit, 1, false) != 0) {
    set_bonus<self, 2>(cpu, attacker, 7);
    call_from<self, at::pl_80038898>(cpu, {attacker, 6});
  }
}

// The share of mashes that had the second argument set: 12 of 16 gives 0.75. The numerator is not
// read when there were none, and the result is then 0.0.
void pl_800407C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 s = stats_of<at::pl_800407C8>(cpu, cpu.regs.gpr[3]);
  const u32 count = rt::read32(cpu, s + m::mash_count);
  set_ratio(cpu, count == 0 ? 0 : rt::read32(cpu, s + m::mash_second_count), count);
}
// From here on come the plain getters, which differ only in the offset they pass. The choice of
// helper settles the return register, r3 for stats_word and action_word and f1 for stats_single,
// and the entry in kPorts has to agree with it.
void pl_80040870(Cpu& cpu) { stats_single<at::pl_80040870>(cpu, m::lowest_value); }
void pl_80040894(Cpu& cpu) { stats_word<at::pl_80040894>(cpu, m::longest_item_hold); }
// A result of 0 means that no finished hold has been recorded, not a hold of no length.
void pl_800408B8(Cpu& cpu) { stats_word<at::pl_800408B8>(cpu, m::shortest_item_hold); }
void pl_800408DC(Cpu& cpu) { stats_word<at::pl_800408DC>(cpu, m::state3_kos_dealt); }
void pl_80040900(Cpu& cpu) { action_word<at::pl_80040900>(cpu, ac::connected + t::total); }
void pl_80040924(Cpu& cpu) { action_word<at::pl_80040924>(cpu, ac::started + t::total); }

// Connected over started: 5 of 20 gives 0.25, and a player who started none gets 0.0. Each number
// has its own look-up of the action statistics.
void pl_80040948(Cpu& cpu) {
  constexpr u32 self = at::pl_80040948;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[3];
  const u32 started = rt::read32(cpu, call_from<self, at::Player_GetActionStats, 0>(cpu, {slot}) + ac::started);
  const u32 connected = rt::read32(cpu, call_from<self, at::Player_GetActionStats, 1>(cpu, {slot}) + ac::connected);
  set_ratio(cpu, connected, started);
}

// The total less the second flag count, which the next getter returns on its own, so the two
// results add up to the total.
void pl_80040A04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<at::pl_80040A04>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, a + ac::started + t::total) - rt::read32(cpu, a + ac::started + t::flag_counts + 4);
}
void pl_80040A30(Cpu& cpu) { action_word<at::pl_80040A30>(cpu, ac::started + t::flag_counts + 4); }
void pl_80040A54(Cpu& cpu) { action_word<at::pl_80040A54>(cpu, ac::started + t::flag_counts); }
// Picks the started count of attack 51 alone; the per-attack counts are words, hence the factor 4.
void pl_80040A78(Cpu& cpu) { action_word<at::pl_80040A78>(cpu, ac::started + t::by_attack + 4 * 51); }

// Adds up the started counts of the nine attacks 53 to 61.
void pl_80040A9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<at::pl_80040A9C>(cpu, cpu.regs.gpr[3]);
  u32 sum = 0;
  for (u32 k = 53; k <= 61; ++k) sum += rt::read32(cpu, a + ac::started + t::by_attack + 4 * k);
  cpu.regs.gpr[3] = sum;
}

// Counter 112 is the one that fn_8003F294 checks for bonus 69. The result of the call is left in
// r3 and so becomes this getter's own.
void pl_80040AF0(Cpu& cpu) {
  constexpr u32 self = at::pl_80040AF0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<self>(cpu, cpu.regs.gpr[3]);
  call_from<self, at::pl_800386D8>(cpu, {a, 112});
}

void pl_80040B18(Cpu& cpu) { action_word<at::pl_80040B18>(cpu, ac::started + t::flag_counts + 8); }
// The damage totals are kept as floats, so this getter and the next go through the conversion and
// return whole numbers.
void pl_80040B3C(Cpu& cpu) { stats_unsigned<at::pl_80040B3C>(cpu, m::damage_dealt); }
void pl_80040B64(Cpu& cpu) { stats_unsigned<at::pl_80040B64>(cpu, m::damage_received); }

// Adds the amount in r5, which need not be 1, so pl_80040BD8 returns a total and not a number of
// calls.
void pl_80040B8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sub = cpu.regs.gpr[4];
  const u32 amount = cpu.regs.gpr[5];
  const u32 s = stats_of<at::pl_80040B8C>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) add_word(cpu, s + m::anim_event_total, amount);
}

void pl_80040BD8(Cpu& cpu) { stats_word<at::pl_80040BD8>(cpu, m::anim_event_total); }
void pl_80040BFC(Cpu& cpu) { stats_unsigned<at::pl_80040BFC>(cpu, m::peak_percent); }
void pl_80040C24(Cpu& cpu) { stats_single<at::pl_80040C24>(cpu, m::ground_travel); }
void pl_80040C48(Cpu& cpu) { stats_single<at::pl_80040C48>(cpu, m::air_rise); }
void pl_80040C6C(Cpu& cpu) { stats_single<at::pl_80040C6C>(cpu, m::air_drop); }
void pl_80040C90(Cpu& cpu) { stats_single<at::pl_80040C90>(cpu, m::launch_travel); }
void pl_80040CB4(Cpu& cpu) { stats_word<at::pl_80040CB4>(cpu, m::ground_frames); }
void pl_80040CD8(Cpu& cpu) { stats_word<at::pl_80040CD8>(cpu, m::air_frames); }
void pl_80040CFC(Cpu& cpu) { stats_word<at::pl_80040CFC>(cpu, m::longest_no_hit); }
void pl_80040D20(Cpu& cpu) { stats_word<at::pl_80040D20>(cpu, m::changed_state_frames); }
void pl_80040D44(Cpu& cpu) { stats_single<at::pl_80040D44>(cpu, m::launch_peak_step); }
void pl_80040D68(Cpu& cpu) { stats_single<at::pl_80040D68>(cpu, m::launch_peak_step_dealt); }

// Kept apart from the damage totals: it counts calls, one for each, whatever the damage.
void pl_80040D8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_80040D8C>(cpu, cpu.regs.gpr[3]) + m::team_hit_count, 1);
}

void pl_80040DB8(Cpu& cpu) { stats_word<at::pl_80040DB8>(cpu, m::team_hit_count); }

// Ties each guest address to its routine and to the register that holds its result. A routine that
// returns nothing is marked none; a wrong kind here would describe the wrong register as the
// result.
constexpr Port kPorts[] = {
    {at::plBonusLib_8003D514, plBonusLib_8003D514, rt::return_kind::none},
    {at::pl_8003D60C, pl_8003D60C, rt::return_kind::r3},
    {at::pl_8003D644, pl_8003D644, rt::return_kind::none},
    {at::pl_8003DF44, pl_8003DF44, rt::return_kind::none},
    {at::pl_8003DFF4, pl_8003DFF4, rt::return_kind::none},
    {at::pl_8003E058, pl_8003E058, rt::return_kind::none},
    {at::pl_8003E0E8, pl_8003E0E8, rt::return_kind::none},
    {at::pl_8003E114, pl_8003E114, rt::return_kind::none},
    {at::pl_8003E150, pl_8003E150, rt::return_kind::none},
    {at::pl_8003E17C, pl_8003E17C, rt::return_kind::none},
    {at::pl_8003E2CC, pl_8003E2CC, rt::return_kind::r3},
    {at::pl_8003E334, pl_8003E334, rt::return_kind::r3},
    {at::pl_8003E39C, pl_8003E39C, rt::return_kind::r3},
    {at::pl_8003E420, pl_8003E420, rt::return_kind::r3},
    {at::pl_8003E4A4, pl_8003E4A4, rt::return_kind::none},
    {at::pl_8003E70C, pl_8003E70C, rt::return_kind::none},
    {at::pl_8003E7D4, pl_8003E7D4, rt::return_kind::r3},
    {at::pl_8003E854, pl_8003E854, rt::return_kind::none},
    {at::pl_8003E978, pl_8003E978, rt::return_kind::none},
    {at::fn_8003E998, fn_8003E998, rt::return_kind::none},
    {at::pl_8003EA08, pl_8003EA08, rt::return_kind::none},
    {at::pl_8003EA40, pl_8003EA40, rt::return_kind::none},
    {at::pl_8003EA74, pl_8003EA74, rt::return_kind::none},
    {at::pl_8003EAAC, pl_8003EAAC, rt::return_kind::none},
    {at::pl_8003EB30, pl_8003EB30, rt::return_kind::none},
    {at::pl_8003EC30, pl_8003EC30, rt::return_kind::none},
    {at::pl_8003EC9C, pl_8003EC9C, rt::return_kind::none},
    {at::pl_8003ED0C, pl_8003ED0C, rt::return_kind::none},
    {at::fn_8003EE2C, fn_8003EE2C, rt::return_kind::none},
    {at::fn_8003F294, fn_8003F294, rt::return_kind::none},
    {at::fn_8003F53C, fn_8003F53C, rt::return_kind::none},
    {at::fn_8003F654, fn_8003F654, rt::return_kind::none},
    {at::pl_8003FAA8, pl_8003FAA8, rt::return_kind::none},
    {at::pl_8003FBFC, pl_8003FBFC, rt::return_kind::r3},
    {at::pl_8003FC20, pl_8003FC20, rt::return_kind::r3},
    {at::pl_8003FC44, pl_8003FC44, rt::return_kind::none},
    {at::pl_8003FC88, pl_8003FC88, rt::return_kind::none},
    {at::pl_8003FDA0, pl_8003FDA0, rt::return_kind::none},
    {at::pl_8003FDC8, pl_8003FDC8, rt::return_kind::none},
    {at::pl_8003FDF4, pl_8003FDF4, rt::return_kind::none},
    {at::pl_8003FE1C, pl_8003FE1C, rt::return_kind::none},
    {at::pl_8003FE40, pl_8003FE40, rt::return_kind::none},
    {at::pl_8003FE64, pl_8003FE64, rt::return_kind::none},
    {at::pl_8003FED0, pl_8003FED0, rt::return_kind::none},
    {at::pl_8003FF44, pl_8003FF44, rt::return_kind::none},
    {at::pl_8003FFDC, pl_8003FFDC, rt::return_kind::none},
    {at::pl_80040048, pl_80040048, rt::return_kind::none},
    {at::pl_80040120, pl_80040120, rt::return_kind::none},
    {at::pl_800401F0, pl_800401F0, rt::return_kind::none},
    {at::pl_80040270, pl_80040270, rt::return_kind::none},
    {at::pl_800402D0, pl_800402D0, rt::return_kind::none},
    {at::pl_80040330, pl_80040330, rt::return_kind::none},
    {at::pl_80040374, pl_80040374, rt::return_kind::none},
    {at::pl_800403C0, pl_800403C0, rt::return_kind::none},
    {at::pl_800403FC, pl_800403FC, rt::return_kind::none},
    {at::pl_80040460, pl_80040460, rt::return_kind::none},
    {at::pl_8004049C, pl_8004049C, rt::return_kind::none},
    {at::pl_80040614, pl_80040614, rt::return_kind::none},
    {at::pl_8004065C, pl_8004065C, rt::return_kind::none},
    {at::pl_80040688, pl_80040688, rt::return_kind::none},
    {at::pl_800407C8, pl_800407C8, rt::return_kind::f1},
    {at::pl_80040870, pl_80040870, rt::return_kind::f1},
    {at::pl_80040894, pl_80040894, rt::return_kind::r3},
    {at::pl_800408B8, pl_800408B8, rt::return_kind::r3},
    {at::pl_800408DC, pl_800408DC, rt::return_kind::r3},
    {at::pl_80040900, pl_80040900, rt::return_kind::r3},
    {at::pl_80040924, pl_80040924, rt::return_kind::r3},
    {at::pl_80040948, pl_80040948, rt::return_kind::f1},
    {at::pl_80040A04, pl_80040A04, rt::return_kind::r3},
    {at::pl_80040A30, pl_80040A30, rt::return_kind::r3},
    {at::pl_80040A54, pl_80040A54, rt::return_kind::r3},
    {at::pl_80040A78, pl_80040A78, rt::return_kind::r3},
    {at::pl_80040A9C, pl_80040A9C, rt::return_kind::r3},
    {at::pl_80040AF0, pl_80040AF0, rt::return_kind::r3},
    {at::pl_80040B18, pl_80040B18, rt::return_kind::r3},
    {at::pl_80040B3C, pl_80040B3C, rt::return_kind::r3},
    {at::pl_80040B64, pl_80040B64, rt::return_kind::r3},
    {at::pl_80040B8C, pl_80040B8C, rt::return_kind::none},
    {at::pl_80040BD8, pl_80040BD8, rt::return_kind::r3},
    {at::pl_80040BFC, pl_80040BFC, rt::return_kind::r3},
    {at::pl_80040C24, pl_80040C24, rt::return_kind::f1},
    {at::pl_80040C48, pl_80040C48, rt::return_kind::f1},
    {at::pl_80040C6C, pl_80040C6C, rt::return_kind::f1},
    {at::pl_80040C90, pl_80040C90, rt::return_kind::f1},
    {at::pl_80040CB4, pl_80040CB4, rt::return_kind::r3},
    {at::pl_80040CD8, pl_80040CD8, rt::return_kind::r3},
    {at::pl_80040CFC, pl_80040CFC, rt::return_kind::r3},
    {at::pl_80040D20, pl_80040D20, rt::return_kind::r3},
    {at::pl_80040D44, pl_80040D44, rt::return_kind::f1},
    {at::pl_80040D68, pl_80040D68, rt::return_kind::f1},
    {at::pl_80040D8C, pl_80040D8C, rt::return_kind::none},
    {at::pl_80040DB8, pl_80040DB8, rt::return_kind::r3},
};
// An entry out of address order stops the build, so a new port has to be inserted at its place and
// not added at the end.
static_assert(ascending(kPorts));

}  // namespace

// The only function visible outside: the rest sits in an unnamed namespace and is reached by way
// of the table handed over here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plbonuslib
