// Creatures released from the capsule ball (the choice of creature, its
// growth and wobble out of the ball, its root motion, facing, reversal and
// scaled effects) and the item attack records: an item's attack identity
// from its source and its hits reported to the player statistics.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_it_279C {
namespace {

namespace at {
// Guest addresses used as call targets. The routines listed in kPorts have their bodies below, yet
// calls between them still go by address through call_from, with arguments and results in guest
// registers.
constexpr u32 plStale_IncrementAttackInstance = 0x80037208;
constexpr u32 plAttack_80037B08 = 0x80037B08;
constexpr u32 pl_80037DF4 = 0x80037DF4;
constexpr u32 pl_800384DC = 0x800384DC;
constexpr u32 pl_8003E70C = 0x8003E70C;
constexpr u32 pl_8003EB30 = 0x8003EB30;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 ftLib_CountFighters = 0x800860C4;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 ft_80089768 = 0x80089768;
constexpr u32 ft_80089884 = 0x80089884;
constexpr u32 ft_800898A8 = 0x800898A8;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 gm_80165084 = 0x80165084;
constexpr u32 gm_8016AEB8 = 0x8016AEB8;
constexpr u32 gm_80172BC4 = 0x80172BC4;
constexpr u32 gm_80172C04 = 0x80172C04;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801BEC54 = 0x801BEC54;
constexpr u32 db_GetCurrentlySelectedTobbit = 0x80225D1C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B3C0 = 0x8026B3C0;
constexpr u32 it_8026B6A8 = 0x8026B6A8;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026E4D0 = 0x8026E4D0;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272DE4 = 0x80272DE4;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_80279D38 = 0x80279D38;
constexpr u32 it_80279D5C = 0x80279D5C;
constexpr u32 it_80279E24 = 0x80279E24;
constexpr u32 it_80279FF8 = 0x80279FF8;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027A118 = 0x8027A118;
constexpr u32 it_8027A13C = 0x8027A13C;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027A364 = 0x8027A364;
constexpr u32 it_8027A4D4 = 0x8027A4D4;
constexpr u32 it_8027A780 = 0x8027A780;
constexpr u32 it_8027A9B8 = 0x8027A9B8;
constexpr u32 it_8027AAA0 = 0x8027AAA0;
constexpr u32 it_8027AB64 = 0x8027AB64;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_8027AE34 = 0x8027AE34;
constexpr u32 it_8027AF50 = 0x8027AF50;
constexpr u32 it_8027B070 = 0x8027B070;
constexpr u32 it_8027B0C4 = 0x8027B0C4;
constexpr u32 it_8027B1F4 = 0x8027B1F4;
constexpr u32 it_8027B288 = 0x8027B288;
constexpr u32 it_8027B330 = 0x8027B330;
constexpr u32 it_8027B378 = 0x8027B378;
constexpr u32 it_8027B408 = 0x8027B408;
constexpr u32 it_8027B4A4 = 0x8027B4A4;
constexpr u32 it_8027B508 = 0x8027B508;
constexpr u32 it_8027B564 = 0x8027B564;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace jo = tul_jobj;

// Guest data of the unit: its joint-assert texts, the release history and
// the creature list of mode 28, the two rotation constants.
constexpr u32 kPointerExpression = 0x803B8588;
constexpr JointHeaderTexts kTexts{0x804D51D0, 0x804D51D8, kPointerExpression};
constexpr u32 kReleaseHistory = 0x804A0E24;  // last kind, the one before, the special flag
constexpr u32 kModeCreatureList = 0x803F2ED0;
constexpr u32 kReverseRotation = 0x803B8588;
constexpr u32 kMirrorRotation = 0x803B8598;

// The code uses two numberings: a kind runs from 161 to 190, and an index is the kind less 161, so
// 0 to 29. The routines that choose a creature work towards an index, and it_8027AB64 turns it
// back into a kind before the spawn.
constexpr u32 kFirstCreature = 161;
constexpr u32 kLastCreature = 190;
constexpr u32 kListEnd = 191;
constexpr u32 kFallbackCreature = 170;
// Bounds the stack table of it_8027A780: thirty pairs of 8 bytes take 240 bytes from offset 16 and
// end at 256, inside its 280-byte frame. A larger limit needs a larger frame.
constexpr u32 kListMax = 30;
constexpr u32 kSpecialChance = 251;
// Indices of the two kinds on the next line: 184 - 161 = 23 and 183 - 161 = 22. The two lines have
// to change together.
constexpr u32 kSpecialA = 23, kSpecialB = 22;
constexpr u32 kSpecialKindA = 184, kSpecialKindB = 183;
// A kind, not an index: it is compared with the value handed to it_8027AAA0 after 161 has been
// added.
constexpr u32 kNoFallCreature = 177;
// An index, standing for kCrowdedKind: 19 + 161 = 180.
constexpr u32 kCrowdedCreature = 19;  // not released twice, nor with four fighters
constexpr u32 kCrowdedKind = 180;
constexpr u32 kAllKindsMode = 24;
constexpr u32 kReleaseAttack = 0x440060;
constexpr u32 kWobbleTargets = 6;
constexpr u32 kNoSlot = 6;
// Held as the bits of a single and widened by single(), so the comparison uses the rounded single
// value and not the double nearest to 0.001.
constexpr u32 kSmallMotion = 0x3A83126F;  // 0.001
constexpr f64 kHalfPi = 1.5707963267948966;

namespace creature = item_creature;

// The capsule ball's release attributes.
namespace ball {
// Byte offsets into the record that ball_attrs returns. The six wobble targets fill 0x1C to 0x33,
// right up to step_frames, and the weights hold one word per kind from 161, so kind 190 lies at
// 0x3C + 4 * 29 = 0xB0.
constexpr u32 speed_y = 0x08;
constexpr u32 fall_amount = 0x0C;
constexpr u32 fall_limit = 0x10;
constexpr u32 fall_timer = 0x14;
constexpr u32 growth_frames = 0x18;
constexpr u32 targets = 0x1C;
constexpr u32 step_frames = 0x34;
constexpr u32 step_count = 0x38;
constexpr u32 weights = 0x3C;
}  // namespace ball

// The attack record of an item and of a fighter.
constexpr u32 kFighterAttack = fighter::stale_attack_id;
// The low byte of the big-endian hit word, which serves as the attack kind in the reports: for
// 0x440060 it is 0x60.
constexpr u32 kAttackKindByte = it::hit_info_saved + 3;
constexpr u32 kCommonFullScale = 0x60;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 r3_item(Cpu& cpu) { return item_of(cpu, cpu.regs.gpr[3]); }
f64 full_scale(Cpu& cpu, u32 ip) { return f32_at(cpu, rt::read32(cpu, ip + it::attrs) + kCommonFullScale); }
// Two hops: the item's data record, then the pointer held in that record's second word.
u32 ball_attrs(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + 4); }
// The kind is not range checked: anything outside 161 to 190 reads beyond the weight words. The
// result is signed, as the running sums of the draws are.
i32 weight(Cpu& cpu, u32 attrs, u32 kind) {
  return i32(rt::read32(cpu, attrs + ball::weights + 4 * (kind - kFirstCreature)));
}
u32 history(Cpu& cpu, u32 k) { return rt::read32(cpu, kReleaseHistory + 4 * k); }
void set_history(Cpu& cpu, u32 k, u32 v) { rt::write32(cpu, kReleaseHistory + 4 * k, v); }
// The shift has to come first, or the older kind would be lost. With a history of 170, 165,
// remembering 180 leaves 180, 170.
void remember(Cpu& cpu, u32 kind) {
  set_history(cpu, 1, history(cpu, 0));
  set_history(cpu, 0, kind);
}
void copy_single(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }
// Facing is held as a sign on the x axis: -1 for left, 1 for right.
f64 face_by(bool left) { return left ? -1.0 : 1.0; }

// ---- Choice and release ----

// The two special creatures, each a 1 in 251 chance while none has come out
// yet and the saved data allows it; 0 when neither came out.
template <u32 Self>
u32 special_release(Cpu& cpu) {
  // The draw stands before the flag test, so a random number is used up even when a special
  // creature has already come out. Swapping the tests would shift the random numbers that later
  // draws receive.
  if (call_from<Self, at::TUL_Randi, 0>(cpu, {kSpecialChance}) == 0 && history(cpu, 2) == 0 &&
      call_from<Self, at::gm_80165084>(cpu) != 0) {
    // Both special creatures share this one flag, so while it is set neither can come out by this
    // path. The two-entry history is left as it was.
    set_history(cpu, 2, 1);
    call_from<Self, at::gm_80172C04>(cpu);
    // The index is returned plus one because 0 has to mean that nothing came out; the callers
    // subtract the one again, so 24 becomes index 23, kind 184.
    return kSpecialA + 1;
  }
  if (call_from<Self, at::TUL_Randi, 1>(cpu, {kSpecialChance}) == 0 && history(cpu, 2) == 0 &&
      call_from<Self, at::gm_80164ABC>(cpu) != 0) {
    set_history(cpu, 2, 1);
    call_from<Self, at::gm_80172BC4>(cpu);
    return kSpecialB + 1;
  }
  return 0;
}

// The total starts at 1 because all_kinds_pick takes a number from 0 up to and including the sum
// of the weights. With two eligible weights 3 and 5 the total is 9: draws 0 to 3 give the first
// creature and 4 to 8 the second.
u32 all_kinds_total(Cpu& cpu, u32 ip) {
  const u32 attrs = ball_attrs(cpu, ip);
  u32 t = 1;
  for (u32 k = kFirstCreature; k <= kLastCreature; ++k)
    if (k != history(cpu, 0) && k != history(cpu, 1)) t += u32(weight(cpu, attrs, k));
  return t;
}

// The weighted draw over every creature outside the history: the first
// whose running sum reaches u; index 0 and no history change when none does.
u32 all_kinds_pick(Cpu& cpu, u32 attrs, u32 u) {
  i32 sum = 0;
  for (u32 k = kFirstCreature; k <= kLastCreature; ++k) {
    if (k == history(cpu, 1) || k == history(cpu, 0)) continue;
    sum += weight(cpu, attrs, k);
    // The test is "reaches", not "exceeds", so a draw of 0 picks the first eligible creature even
    // if its weight is 0.
    if (sum >= i32(u)) {
      remember(cpu, k);
      return k - kFirstCreature;
    }
  }
  return 0;
}

void it_8027A364(Cpu& cpu) { cpu.regs.gpr[3] = all_kinds_total(cpu, cpu.regs.gpr[3]); }

// The ordinary draw: the two special chances come first, and the weighted draw over the thirty
// kinds follows when neither succeeds. The result in r3 is an index.
void it_8027A4D4(Cpu& cpu) {
  constexpr u32 self = kBody;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = cpu.regs.gpr[3];
  const u32 attrs = ball_attrs(cpu, ip);
  if (const u32 special = special_release<self>(cpu); special != 0) {
    // A special creature returns here without entering the history, so the two remembered kinds go
    // on blocking the weighted draws.
    cpu.regs.gpr[3] = special - 1;
    return;
  }
  const u32 u = call_from<self, at::TUL_Randi, 2>(cpu, {all_kinds_total(cpu, ip)});
  cpu.regs.gpr[3] = all_kinds_pick(cpu, attrs, u);
}

// Draws by weight from the list of kinds in r4, which ends at the value 191 or after thirty
// entries. The eligible kinds and their weights are first gathered as pairs on the guest stack,
// then walked until the running sum exceeds the draw. The result in r3 is an index.
void it_8027A780(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 280);
  const u32 ip = cpu.regs.gpr[3];
  const u32 list = cpu.regs.gpr[4];
  const u32 attrs = ball_attrs(cpu, ip);
  const u32 h0 = history(cpu, 0), h1 = history(cpu, 1);
  const u32 table = cpu.regs.gpr[1] + 16;
  u32 n = 0, total = 0;
  for (u32 i = 0; i < kListMax; ++i) {
    const u32 k = rt::read32(cpu, list + 4 * i);
    if (k == kListEnd) break;
    // The two latest kinds are left out of both the table and the total, so the remaining weights
    // share the whole range of the draw.
    if (k == h0 || k == h1) continue;
    const u32 pair = table + 8 * n;
    rt::write32(cpu, pair, k);
    rt::write32(cpu, pair + 4, u32(weight(cpu, attrs, rt::read32(cpu, list + 4 * i))));
    total += rt::read32(cpu, pair + 4);
    ++n;
  }
  const u32 u = call_from<kBody, at::TUL_Randi>(cpu, {total});
  // Stays in force when no running sum exceeds the draw, as with a list whose entries are all in
  // the history. It is a kind, so the result is then index 170 - 161 = 9.
  u32 chosen = kFallbackCreature;
  i32 sum = 0;
  for (u32 j = 0; j < n; ++j) {
    sum += i32(rt::read32(cpu, table + 8 * j + 4));
    // This total has no extra 1, so the test is strict: with weights 3 and 5 the draw runs from 0
    // to 7, where 0 to 2 give the first entry and 3 to 7 the second. The test of all_kinds_pick
    // must not be used here.
    if (i32(u) < sum) {
      chosen = rt::read32(cpu, table + 8 * j);
      break;
    }
  }
  // The fallback kind is remembered too, unlike in all_kinds_pick, which leaves the history alone
  // when it finds nothing.
  remember(cpu, chosen);
  cpu.regs.gpr[3] = chosen - kFirstCreature;
}

void it_8027A9B8(Cpu& cpu) {
  constexpr u32 self = kBody;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = cpu.regs.gpr[3];
  const u32 list = call_from<self, at::gm_801BEC54>(cpu);
  if (list == 0) {
    cpu.regs.gpr[3] = kFallbackCreature;
    return;
  }
  if (const u32 special = special_release<self>(cpu); special != 0) {
    cpu.regs.gpr[3] = special - 1;
    return;
  }
  // The callee leaves its index in r3, and that is this routine's result as well.
  call_from<self, at::it_8027A780>(cpu, {ip, list});
}

// Prepares a fresh creature's growth, fall and wobble from the ball's attributes. r3 is the ball's
// object, r4 the creature's item record itself and not its object, and r5 its kind.
void it_8027AAA0(Cpu& cpu) {
  const u32 attrs = ball_attrs(cpu, r3_item(cpu));
  const u32 c = cpu.regs.gpr[4];
  // Kind 177 gets no fall amount and no fall limit, but its fall timer is still copied, so
  // it_8027A09C counts the same number of frames for it.
  if (cpu.regs.gpr[5] == kNoFallCreature) {
    rt::write32(cpu, c + creature::fall_amount, 0);
    rt::write32(cpu, c + creature::fall_limit, 0);
  } else {
    copy_single(cpu, c + creature::fall_amount, attrs + ball::fall_amount);
    copy_single(cpu, c + creature::fall_limit, attrs + ball::fall_limit);
  }
  copy_single(cpu, c + creature::fall_timer, attrs + ball::fall_timer);
  copy_single(cpu, c + creature::growth_frames, attrs + ball::growth_frames);
  // At this point per_frame has to hold the starting scale, as stored by it_80279D5C, and
  // growth_frames must already be copied. From a start of 0.1 to a full scale of 1.0 over 30
  // frames, growth becomes 0.03 a frame. The wobble later reuses per_frame for its own rate.
  store_f32(cpu, c + creature::growth,
            ppc::fdivs(ppc::fsubs(full_scale(cpu, c), f32_at(cpu, c + creature::per_frame)),
                       f32_at(cpu, c + creature::growth_frames)));
  copy_single(cpu, c + creature::step_frames, attrs + ball::step_frames);
  rt::write32(cpu, c + creature::step_count, rt::read32(cpu, attrs + ball::step_count));
  // State 0 is growing, 1 is wobbling and 2 is finished; it_80279FF8 acts on it.
  rt::write32(cpu, c + creature::appear_state, 0);
  rt::write32(cpu, c + creature::target_index, 0);
  // A timer of zero makes the first wobble call test its target at once instead of waiting out
  // step_frames. The targets stored below are multiplied by the full scale, so 1.2 for a creature
  // of full scale 0.5 becomes 0.6.
  rt::write32(cpu, c + creature::step_timer, 0);
  // The creature's area holds six targets: a longer count from the ball's
  // data would overwrite the wobble's own fields after them.
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, attrs + ball::step_count)) && i < kWobbleTargets; ++i)
    store_f32(cpu, c + creature::targets + 4 * i, ppc::fmuls(f32_at(cpu, attrs + ball::targets + 4 * i), full_scale(cpu, c)));
}

// Chooses a creature, fills a spawn description on the guest stack, spawns it and starts its
// growth and attack record. r3 is the ball's object on entry and 1 or 0 on return, for spawned or
// not.
void it_8027AB64(Cpu& cpu) {
  constexpr u32 self = kBody;
  namespace d = item_spawn_desc;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[1] + 28;
  const u32 kind_slot = desc + d::kind;
  const u32 b = item_of(cpu, gobj);
  // 0 means nothing is forced, 1 asks for a draw from the list of it_8027A9B8, and any other value
  // is taken as the kind itself, so 165 gives index 4.
  const u32 forced = call_from<self, at::gm_8016AEB8>(cpu);
  u32 s;
  if (forced == 1) {
    s = call_from<self, at::it_8027A9B8>(cpu, {b});
  } else if (forced != 0) {
    s = forced - kFirstCreature;
  } else if (call_from<self, at::gm_8018841C>(cpu) != 0) {
    s = call_from<self, at::it_8027A780>(cpu, {b, kModeCreatureList});
  } else if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kAllKindsMode) {
    // This mode draws over the thirty kinds without the special chances that it_8027A4D4 would try
    // first.
    const u32 attrs = ball_attrs(cpu, b);
    const u32 total = call_from<self, at::it_8027A364>(cpu, {b});
    s = all_kinds_pick(cpu, attrs, call_from<self, at::TUL_Randi>(cpu, {total}));
  } else {
    // The selection is one more than an index, which leaves 0 to mean no selection and so an
    // ordinary draw.
    s = call_from<self, at::db_GetCurrentlySelectedTobbit>(cpu);
    if (s != 0)
      s -= 1;
    else
      s = call_from<self, at::it_8027A4D4>(cpu, {b});
    // Index 19 is swapped for index 0, kind 161, when the check on kind 180 answers nonzero or
    // exactly four fighters are counted. This holds in this branch alone: a forced kind or a list
    // can still give 180. A history entry made by the draw stays at 180.
    if (s == kCrowdedCreature) {
      if (call_from<self, at::it_8026B3C0>(cpu, {kCrowdedKind}) != 0)
        s = 0;
      else if (call_from<self, at::ftLib_CountFighters>(cpu) == 4)
        s = 0;
    }
  }
  rt::write32(cpu, kind_slot, s);
  const u32 b2 = item_of(cpu, gobj);
  const u32 attrs = ball_attrs(cpu, b2);
  rt::write32(cpu, desc + d::vel + 8, 0);
  rt::write32(cpu, desc + d::vel, 0);
  copy_single(cpu, desc + d::vel + 4, attrs + ball::speed_y);
  copy_words(cpu, desc + d::pos, b2 + it::pos, 12);
  // Clears the z that the copy above has just brought over, so the creature starts at depth 0
  // wherever the ball was.
  rt::write32(cpu, desc + d::pos + 8, 0);
  call_from<self, at::it_8026BB88>(cpu, {gobj, desc + d::x14});
  rt::write16(cpu, desc + d::spawn_arg, 0);
  call_from<self, at::it_8026B6A8>(cpu, {desc + d::pos, rt::read32(cpu, b2 + it::owner)});
  // The call above leaves the facing in f1, which has to be read before a further call can replace
  // it.
  store_f32(cpu, desc + d::facing, ppc::frsp(cpu.regs.fpr[1].ps0));
  // From here on the slot holds a kind and no longer an index; the two comparisons below, the
  // spawn and it_8027AAA0 rely on that.
  rt::write32(cpu, kind_slot, rt::read32(cpu, kind_slot) + kFirstCreature);
  rt::write32(cpu, desc + d::owner, rt::read32(cpu, b2 + it::owner));
  rt::write32(cpu, desc + d::x04, gobj);
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, true);
  rt::write32(cpu, desc + d::hit_group, 0);
  // Catches a special kind that was forced, selected or drawn by weight. One that came from
  // special_release has had this call already and gets it a second time here.
  if (rt::read32(cpu, kind_slot) == kSpecialKindA) call_from<self, at::gm_80172C04>(cpu);
  if (rt::read32(cpu, kind_slot) == kSpecialKindB) call_from<self, at::gm_80172BC4>(cpu);
  const u32 spawned = call_from<self, at::Item_80268B18>(cpu, {desc});
  // On a failed spawn the history and the special flag keep what the choice wrote; nothing is
  // rolled back.
  if (spawned == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::it_8027AAA0>(cpu, {gobj, item_of(cpu, spawned), rt::read32(cpu, kind_slot)});
  call_from<self, at::pl_8003E70C>(cpu, {spawned});
  call_from<self, at::db_80225DD8>(cpu, {spawned, rt::read32(cpu, b + it::owner)});
  // Has to come before the next call: it_8027B564 passes on the hit word that this one stores.
  call_from<self, at::it_8027B288>(cpu, {spawned, kReleaseAttack});
  call_from<self, at::it_8027B564>(cpu, {spawned});
  cpu.regs.gpr[3] = 1;
}

// ---- Appearing ----

void it_80279CDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Kept in a local because the call to it_8027A13C stands between the argument's arrival in f1
  // and its use; f1 is loaded again before it_80279D5C.
  const f64 start = ppc::frsp(cpu.regs.fpr[1].ps0);
  call_from<kBody, at::it_8027A13C>(cpu, {gobj});
  set_fpr(cpu.regs, 1, start);
  call_from<kBody, at::it_80279D5C>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
}

// Gives the model the even scale in f1 and returns the appearance to its growing state.
void it_80279D5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 ip = item_of(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const f64 x = ppc::frsp(cpu.regs.fpr[1].ps0);
  // Builds a vector with the same value on its three axes, the form in which the joint takes its
  // scale.
  for (const u32 o : {32u, 28u, 24u}) store_f32(cpu, sp + o, x);
  // Keeps the starting scale for it_8027AAA0, which subtracts it from the full scale to find the
  // growth per frame.
  store_f32(cpu, ip + creature::per_frame, x);
  rt::write32(cpu, ip + creature::appear_state, 0);
  set_joint_vector3<kBody, rt::kSoleSite, 0>(cpu, kTexts, joint, jo::scale, sp + 24, 760, 761, kPointerExpression);
}

// x is read for the whole scale, since the appearance code sets the three axes alike.
template <u32 K>
f64 scale_x(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, K>(cpu, kTexts, joint, jo::scale, 875);
}

void set_uniform_scale(Cpu& cpu, u32 joint, f64 value) {
  set_fpr(cpu.regs, 1, ppc::frsp(value));
  call_from<kBody, at::it_80272F7C>(cpu, {joint});
}

// One frame of the wobble. For step_frames frames the scale moves by per_frame; then the current
// target is tested and, if passed, the scale snaps to it and a new rate is worked out.
void it_80279E24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 ip = item_of(cpu, gobj);
  rt::Regs& r = cpu.regs;
  const f64 sx = scale_x<0>(cpu, joint);
  if (fcmp_less_or_equal(r, f32_at(cpu, ip + creature::step_timer), 0.0)) {
    store_f32(cpu, ip + creature::step_timer, ppc::frsp(f32_at(cpu, ip + creature::step_frames)));
    const u32 c = rt::read32(cpu, ip + creature::target_index);
    const f64 target = f32_at(cpu, ip + creature::targets + 4 * rt::read32(cpu, ip + creature::target_index));
    // The direction alternates: targets 0, 2 and 4 count as passed once the scale is at or below
    // them, targets 1, 3 and 5 once it is at or above. If the test fails, the same target and rate
    // stay for another step_frames frames.
    const bool passed = (c & 1) != 0 ? fcmp_greater_or_equal(r, sx, target) : fcmp_less_or_equal(r, sx, target);
    if (passed) {
      // The step: snap to the target, then aim at the next one from the
      // scale before the snap.
      const u32 j = gobj_object(cpu, gobj);
      const u32 i2 = item_of(cpu, gobj);
      const f64 before = scale_x<1>(cpu, j);
      set_uniform_scale(cpu, j, f32_at(cpu, i2 + creature::targets + 4 * rt::read32(cpu, i2 + creature::target_index)));
      rt::write32(cpu, i2 + creature::target_index, rt::read32(cpu, i2 + creature::target_index) + 1);
      const u32 next = rt::read32(cpu, i2 + creature::target_index);
      // With targets 1.2 and 0.9, a scale of 1.0 and 4 step frames, the first test passes as 1.0
      // <= 1.2: the scale snaps to 1.2 and the rate becomes (0.9 - 1.0) / 4 = -0.025. Four frames
      // later the scale is 1.1, which passes 0.9, so it snaps there.
      store_f32(cpu, i2 + creature::per_frame,
                ppc::fdivs(ppc::fsubs(f32_at(cpu, i2 + creature::targets + 4 * next), before),
                           f32_at(cpu, i2 + creature::step_frames)));
    }
    if (i32(rt::read32(cpu, ip + creature::target_index)) >= i32(rt::read32(cpu, ip + creature::step_count))) {
      // Returning before the rate is applied leaves the scale exactly on the last target when that
      // target was passed in this call.
      rt::write32(cpu, ip + creature::appear_state, 2);
      return;
    }
  }
  // Runs in the same call that reloads the timer, so a timer of 4 gives four moves and the next
  // test falls on the fifth call.
  store_f32(cpu, ip + creature::step_timer, ppc::fsubs(f32_at(cpu, ip + creature::step_timer), 1.0));
  set_fpr(r, 1, ppc::frsp(f32_at(cpu, ip + creature::per_frame)));
  call_from<kBody, at::it_80272DE4>(cpu, {joint});
}

// Advances the appearance by one frame: growth in state 0, the wobble in state 1, and nothing once
// state 2 is reached.
void it_80279FF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (rt::read32(cpu, ip + creature::appear_state) != 0) {
    if (rt::read32(cpu, ip + creature::appear_state) != 2) call_from<kBody, at::it_80279E24>(cpu, {gobj});
    return;
  }
  const u32 joint = gobj_object(cpu, gobj);
  const f64 sx = get_joint_single<kBody>(cpu, kTexts, joint, jo::scale, 875);
  const f64 x = ppc::fadds(f32_at(cpu, ip + creature::growth), sx);
  // Looks one step ahead so the growth cannot overshoot: at scale 0.98 with growth 0.03 the sum
  // 1.01 is not below a full scale of 1.0, so the scale is set to exactly 1.0. The wobble begins
  // on the next call.
  if (fcmp_less(cpu.regs, x, full_scale(cpu, ip))) {
    set_fpr(cpu.regs, 1, ppc::frsp(f32_at(cpu, ip + creature::growth)));
    call_from<kBody, at::it_80272DE4>(cpu, {joint});
  } else {
    set_uniform_scale(cpu, joint, full_scale(cpu, ip));
    rt::write32(cpu, ip + creature::appear_state, 1);
  }
}

// Runs one frame of the fall and answers in r3 whether its time is up. The fall is applied before
// the timer is tested, so also on the call that returns 1. A timer of 3 gives 0 three times and 1
// on the fourth call.
void it_8027A09C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  set_fpr(cpu.regs, 1, ppc::frsp(f32_at(cpu, ip + creature::fall_amount)));
  set_fpr(cpu.regs, 2, ppc::frsp(f32_at(cpu, ip + creature::fall_limit)));
  call_from<kBody, at::it_80272860>(cpu, {gobj});
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + creature::fall_timer), 0.0)) {
    // Forces the full scale when the time is up, even if growth or wobble is unfinished;
    // appear_state is left as it is.
    set_uniform_scale(cpu, gobj_object(cpu, gobj), full_scale(cpu, ip));
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + creature::fall_timer, ppc::fsubs(f32_at(cpu, ip + creature::fall_timer), 1.0));
  cpu.regs.gpr[3] = 0;
}

// ---- Motion, facing, reversal and effects ----

void it_80279C48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = r3_item(cpu);
  const u32 sp = cpu.regs.gpr[1];
  const u32 nearest = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, rt::read32(cpu, ip + it::owner)});
  f64 facing;
  if (nearest != 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {nearest, sp + 16});
    // A creature at x 30 and an opponent at x 10 give 20, so it faces left with -1. At equal x the
    // difference is not above 0 and it faces right.
    facing = face_by(fcmp_greater(cpu.regs, ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, sp + 16)), 0.0));
  } else {
    // With no opponent found, a two-way draw decides the side.
    facing = face_by(call_from<kBody, at::TUL_Randi>(cpu, {2}) == 0);
  }
  store_f32(cpu, ip + it::facing, facing);
}

void it_80279D38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8027B964>(cpu, {cpu.regs.gpr[3], 0});
}

// The creature's landing callback comes in r4 and goes on to the step as it
// came (the guest code sets no r4: the creatures' landings run through it).
void it_8027A118(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8026E4D0>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
  cpu.regs.gpr[3] = 0;
}

void it_8027A13C(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  for (const u32 o : {0xDECu, 0xDE8u, 0xDE4u, 0xDE0u, 0xDDCu, 0xDD8u}) rt::write32(cpu, ip + o, 0);
}

// Takes the movement out of the animation: the root joint's translation is read, its change since
// the last call is kept in creature::step, and the joint is set back to the origin so that the
// model does not also move by itself. r3 is the joint and r4 the item record; a null joint leaves
// the record untouched.
void it_8027A160(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 joint = r.gpr[3];
  const u32 ip = r.gpr[4];
  if (joint == 0) return;
  const u32 sp = r.gpr[1];
  const u32 zero = sp + 28, t = sp + 16;
  for (const u32 o : {36u, 32u, 28u}) rt::write32(cpu, sp + o, 0);
  // The joint is known to be there: only the stack addresses are checked.
  if (t == 0) call_from<kBody, joint_step_calls::__assert, 0>(cpu, {kTexts.file, 980, kPointerExpression});
  copy_words(cpu, t, joint + jo::translate, 12);
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, t + 4 * k, ppc::fmuls(f32_at(cpu, t + 4 * k), full_scale(cpu, ip)));
  for (u32 k = 0; k < 3; ++k) {
    const f64 v = f32_at(cpu, t + 4 * k);
    const f64 magnitude = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
    // Values smaller than 0.001 either way become 0, so small noise in the animation does not turn
    // into drift. This precedes the difference, so last_motion holds cleaned values too.
    if (fcmp_less(r, magnitude, single(kSmallMotion))) rt::write32(cpu, t + 4 * k, 0);
  }
  for (u32 k = 0; k < 3; ++k)
    store_f32(cpu, ip + creature::step + 4 * k,
              ppc::fsubs(f32_at(cpu, t + 4 * k), f32_at(cpu, ip + creature::last_motion + 4 * k)));
  // Has to follow the subtraction: stored earlier, it would make the step zero on each call. A
  // motion of 1.5 followed by 2.0 gives a step of 0.5.
  copy_words(cpu, ip + creature::last_motion, t, 12);
  if (zero == 0) call_from<kBody, joint_step_calls::__assert, 1>(cpu, {kTexts.file, 917, kPointerExpression});
  copy_words(cpu, joint + jo::translate, zero, 12);
  // The translation was written directly, so the joint's matrix has to be marked for rebuilding or
  // it would keep the old position.
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

// Turns the step from it_8027A160 into velocity, so that routine has to run first or an old step
// is used again. The model's z is its forward direction: a step of 0.4 with facing -1 gives an x
// velocity of -0.4. The velocity's z is not touched.
void it_8027A344(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + creature::step + 8), f32_at(cpu, ip + it::facing)));
  copy_single(cpu, ip + it::vel + 4, ip + creature::step + 4);
}

// Spawns an effect sized to the creature: f1 holds the scale the effect was made for, so a full
// scale of 1.5 with f1 at 3 gives 0.5.
void it_8027ADEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 id = cpu.regs.gpr[3], gobj = cpu.regs.gpr[4], third = cpu.regs.gpr[5];
  const u32 ip = item_of(cpu, gobj);
  store_f32(cpu, sp + 28, 1.0);
  // Multiplies by a rounded reciprocal instead of dividing once, which can differ in the last bit;
  // keep the two steps.
  store_f32(cpu, sp + 28, ppc::fmuls(full_scale(cpu, ip), ppc::fdivs(1.0, cpu.regs.fpr[1].ps0)));
  // The scale goes by address, so no argument of this call travels in a float register.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {id, gobj, third, sp + 28});
}

// The model turned about y to the facing, from one of the unit's rotations.
void turn_model(Cpu& cpu, u32 gobj, u32 ip, u32 rotation) {
  // Word 1 of the rotation is the turn about y: facing 1 gives a quarter turn and -1 the opposite
  // one. The other words come from the constant that the caller copied.
  store_f32(cpu, rotation + 4, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, ip + it::facing))));
  set_joint_words<kBody, rt::kSoleSite, 0>(cpu, kTexts, gobj_object(cpu, gobj), jo::rotate, rotation, 16, 618, 619,
                                           kPointerExpression);
  // Both callers return this 0 in r3 as their own result.
  cpu.regs.gpr[3] = 0;
}

// Reverses a creature: its x velocity is negated and scaled by the xC70 field, its facing is
// flipped and its life timer is loaded again from xD48.
void it_8027AE34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 rotation = cpu.regs.gpr[1] + 20;
  copy_words(cpu, rotation, kReverseRotation, 16);
  store_f32(cpu, ip + it::vel, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::vel)), f32_at(cpu, ip + it::xC70)));
  // The flip has to precede turn_model, which reads the facing to find the new rotation.
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  copy_single(cpu, ip + it::life_timer, ip + it::xD48);
  turn_model(cpu, gobj, ip, rotation);
}

void it_8027AF50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 rotation = cpu.regs.gpr[1] + 20;
  copy_words(cpu, rotation, kMirrorRotation, 16);
  // The velocity is mirrored in place about the bounce direction. The facing is read in turn_model
  // after this call and the next, so the model follows whatever they leave there.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  turn_model(cpu, gobj, ip, rotation);
}

// ---- Attack records and statistics ----

void it_8027B070(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  const u32 fp = item_of(cpu, cpu.regs.gpr[4]);
  const u32 from = fp + kFighterAttack;
  rt::write32(cpu, ip + it::attack_id, rt::read32(cpu, from));
  rt::write16(cpu, ip + it::attack_instance, rt::read16(cpu, from + 4));
  copy_words(cpu, ip + it::hit_info_saved, from + 8, 4);
  copy_words(cpu, ip + it::attack_source, from + 0x0C, 8);
  copy_words(cpu, ip + it::attack_source + 8, from + 0x14, 8);
  rt::write32(cpu, ip + it::attack_source + 16, rt::read32(cpu, from + 0x1C));
  rt::write16(cpu, ip + it::second_attack_instance, rt::read16(cpu, from + 0x20));
}

// it_8027B0C4's blocks.
namespace attack_record_blocks {
// These guest addresses serve as the states of the loop in it_8027B0C4: the code after each call
// is a block of its own.
constexpr u32 kEntry = 0x8027B0C4;  // prologue, the first classification
constexpr u32 kFirstTest = 0x8027B0E8;
constexpr u32 kSecondCall = 0x8027B0F0;
constexpr u32 kSecondTest = 0x8027B0F8;
constexpr u32 kFromFighter = 0x8027B100;
constexpr u32 kFromItem = 0x8027B158;
constexpr u32 kReset = 0x8027B1B0;
constexpr u32 kResetLast = 0x8027B1D8;
constexpr u32 kExit = 0x8027B1DC;
constexpr u32 kFrame = 56;
constexpr u32 kZeroSlot = 36;
}  // namespace attack_record_blocks

// The attack record copied from the record at `from` in r3 into the item of
// r31 through r4: each field loaded and stored in the guest's order, the two
// pairs of source words loaded before they are stored.
void copy_attack_record(Cpu& cpu, u32 from_offset) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, r.gpr[30] + 4);
  r.gpr[4] = rt::read32(cpu, r.gpr[31] + tul_gobj::user_data);
  r.gpr[3] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  const u32 from = r.gpr[3] + from_offset, to = r.gpr[4] + it::attack_id;
  r.gpr[0] = rt::read32(cpu, from);
  rt::write32(cpu, to, r.gpr[0]);
  r.gpr[0] = rt::read16(cpu, from + 4);
  rt::write16(cpu, to + 4, u16(r.gpr[0]));
  r.gpr[0] = rt::read32(cpu, from + 8);
  rt::write32(cpu, to + 8, r.gpr[0]);
  for (const u32 o : {0x0Cu, 0x14u}) {
    r.gpr[5] = rt::read32(cpu, from + o);
    r.gpr[0] = rt::read32(cpu, from + o + 4);
    rt::write32(cpu, to + o, r.gpr[5]);
    rt::write32(cpu, to + o + 4, r.gpr[0]);
  }
  r.gpr[0] = rt::read32(cpu, from + 0x1C);
  rt::write32(cpu, to + 0x1C, r.gpr[0]);
  r.gpr[0] = rt::read16(cpu, from + 0x20);
  rt::write16(cpu, to + 0x20, u16(r.gpr[0]));
}

// Sets an item's attack record from the pair of objects that r4 points to. If the first is not a
// fighter the record is reset; otherwise it is copied from the second, out of its fighter record
// or its item record.
void it_8027B0C4(Cpu& cpu) {
  namespace b = attack_record_blocks;
  constexpr u32 self = at::it_8027B0C4;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 30, 48);
        // Both arguments move to r31 and r30 because r3 and r4 are reused by the calls, while
        // later blocks still need them.
        r.gpr[31] = r.gpr[3];
        r.gpr[30] = r.gpr[4];
        r.gpr[3] = rt::read32(cpu, r.gpr[30]);
        call_guest_at_bl<self, at::ftLib_IsFighter, 0>(cpu);
        pc = b::kFirstTest;
        break;
      case b::kFirstTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kReset : b::kSecondCall;
        break;
      case b::kSecondCall:
        r.gpr[3] = rt::read32(cpu, r.gpr[30] + 4);
        call_guest_at_bl<self, at::ftLib_IsFighter, 1>(cpu);
        pc = b::kSecondTest;
        break;
      case b::kSecondTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A second object that is not a fighter is taken to be an item without a further test.
        pc = r.gpr[3] == 0 ? b::kFromItem : b::kFromFighter;
        break;
      case b::kFromFighter:
        copy_attack_record(cpu, kFighterAttack);
        pc = b::kExit;
        break;
      case b::kFromItem:
        copy_attack_record(cpu, it::attack_id);
        pc = b::kExit;
        break;
      // The reset record has attack id 1, zero instances and zero hit information, with the source
      // block filled in by ft_80089768. Unlike it_8027B1F4, it does not look at the item's owner.
      case b::kReset:
        r.gpr[30] = 0;
        rt::write32(cpu, r.gpr[1] + b::kZeroSlot, r.gpr[30]);
        r.gpr[31] = rt::read32(cpu, r.gpr[31] + tul_gobj::user_data);
        r.gpr[3] = 1;
        rt::write32(cpu, r.gpr[31] + it::attack_id, r.gpr[3]);
        rt::write16(cpu, r.gpr[31] + it::attack_instance, u16(r.gpr[30]));
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + b::kZeroSlot);
        rt::write32(cpu, r.gpr[31] + it::hit_info_saved, r.gpr[0]);
        r.gpr[3] = r.gpr[31] + it::attack_source;
        call_guest_at_bl<self, at::ft_80089768>(cpu);
        pc = b::kResetLast;
        break;
      case b::kResetLast:
        // r30 still holds the zero set before the call, so this last field depends on the call
        // preserving it.
        rt::write16(cpu, r.gpr[31] + it::second_attack_instance, u16(r.gpr[30]));
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8027B0C4", pc);
    }
  }
}

// Fills the 20-byte source block: a copy of the owner's own block when the owner is a fighter,
// otherwise whatever ft_80089768 writes there.
void owner_source_block(Cpu& cpu, u32 ip) {
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {owner}) != 0) {
    const u32 p = call_from<kBody, at::ft_800898A8>(cpu, {rt::read32(cpu, ip + it::owner)});
    copy_words(cpu, ip + it::attack_source, p, 8);
    copy_words(cpu, ip + it::attack_source + 8, p + 8, 8);
    rt::write32(cpu, ip + it::attack_source + 16, rt::read32(cpu, p + 16));
  } else {
    call_from<kBody, at::ft_80089768>(cpu, {ip + it::attack_source});
  }
}

// Resets the item's attack to id 1 with zero instances and hit information, but takes the source
// from the owner if that is a fighter.
void it_8027B1F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  const u32 local = cpu.regs.gpr[1] + 16;
  rt::write32(cpu, local, 0);
  rt::write32(cpu, ip + it::attack_id, 1);
  rt::write16(cpu, ip + it::attack_instance, 0);
  copy_words(cpu, ip + it::hit_info_saved, local, 4);
  rt::write16(cpu, ip + it::second_attack_instance, 0);
  owner_source_block(cpu, ip);
}

// Stores the hit word in r4 as the item's current attack and refreshes the source from the owner.
void it_8027B288(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  const u32 local = cpu.regs.gpr[1] + 20;
  rt::write32(cpu, local, cpu.regs.gpr[4]);
  const u8 kind = rt::read8(cpu, local + 3);
  // Has to run before the saved word is overwritten below. A new second instance number is taken
  // when the kind changes or is 0; repeating a nonzero kind, such as 0x60 after 0x60, keeps the
  // old number.
  if (kind == 0 || kind != rt::read8(cpu, ip + kAttackKindByte))
    rt::write16(cpu, ip + it::second_attack_instance, u16(call_from<kBody, at::plAttack_80037B08>(cpu)));
  copy_words(cpu, ip + it::hit_info_saved, local, 4);
  owner_source_block(cpu, ip);
}

// Sets the attack id from r4. The same id again keeps its instance number, except id 1, which gets
// a new one on each call.
void it_8027B330(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  const u32 id = cpu.regs.gpr[4];
  if (id != 1 && rt::read32(cpu, ip + it::attack_id) == id) return;
  rt::write32(cpu, ip + it::attack_id, id);
  rt::write16(cpu, ip + it::attack_instance, u16(call_from<kBody, at::plStale_IncrementAttackInstance>(cpu)));
}

// The damage travels in f1 and has to be placed there last, after the calls that find the player.
void report_damage(Cpu& cpu, u32 slot, u32 sub, u32 kind, f64 damage) {
  set_fpr(cpu.regs, 1, ppc::frsp(damage));
  call_from<kBody, at::pl_8003EB30>(cpu, {slot, sub, kNoSlot, 0, kind});
}

// Reports damage that the fighter in r3 dealt to the item in r4, provided it_8026B6C8 accepts that
// item.
void it_8027B378(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fighter = cpu.regs.gpr[3];
  // Read before the first call, since f1 may not survive it.
  const f64 damage = cpu.regs.fpr[1].ps0;
  if (call_from<kBody, at::it_8026B6C8>(cpu, {cpu.regs.gpr[4]}) == 0) return;
  const u32 kind = rt::read8(cpu, call_from<kBody, at::ft_80089884>(cpu, {fighter}) + 3);
  const u32 sub = call_from<kBody, at::ftLib_IsSubFighter>(cpu, {fighter});
  // Only the low byte of the result counts as the player index.
  const u32 slot = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {fighter}) & 0xFF;
  report_damage(cpu, slot, sub, kind, damage);
}

// The owner of the attacking item in r3, when it is a fighter and the item
// hit (r4) is of a reported kind; 0 otherwise.
u32 reported_owner(Cpu& cpu, u32 ip, u32 victim) {
  if (call_from<kBody, at::it_8026B6C8>(cpu, {victim}) == 0) return 0;
  const u32 owner = rt::read32(cpu, ip + it::owner);
  return call_from<kBody, at::ftLib_IsFighter>(cpu, {owner}) != 0 ? owner : 0;
}

// The same report for an attacking item in r3: the damage is credited to its owner, and the kind
// comes from the item's own saved hit word. Nothing is reported when the owner is not a fighter.
void it_8027B408(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = r3_item(cpu);
  const f64 damage = cpu.regs.fpr[1].ps0;
  const u32 owner = reported_owner(cpu, ip, cpu.regs.gpr[4]);
  if (owner == 0) return;
  const u32 sub = call_from<kBody, at::ftLib_IsSubFighter>(cpu, {owner});
  const u32 slot = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {rt::read32(cpu, ip + it::owner)}) & 0xFF;
  report_damage(cpu, slot, sub, rt::read8(cpu, ip + kAttackKindByte), damage);
}

// Reports a hit without damage: the fighter, its attack kind and the address of its source block
// go to pl_800384DC, again only for an item that it_8026B6C8 accepts.
void it_8027B4A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fighter = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8026B6C8>(cpu, {cpu.regs.gpr[4]}) == 0) return;
  const u32 source = call_from<kBody, at::ft_800898A8>(cpu, {fighter});
  const u32 kind = rt::read8(cpu, call_from<kBody, at::ft_80089884>(cpu, {fighter}) + 3);
  call_from<kBody, at::pl_800384DC>(cpu, {fighter, kind, source});
}

// The item's version of the report above: the owner stands as the attacker, with the kind and the
// source block taken from the item.
void it_8027B508(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  const u32 owner = reported_owner(cpu, ip, cpu.regs.gpr[4]);
  if (owner == 0) return;
  call_from<kBody, at::pl_800384DC>(cpu, {owner, rt::read8(cpu, ip + kAttackKindByte), ip + it::attack_source});
}

// Passes the item's saved hit word to pl_80037DF4 for a fighter owner, so it_8027B288 has to have
// stored the word before. The call gets the address of a stack copy, not of the item's field.
void it_8027B564(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {owner}) == 0) return;
  const u32 local = cpu.regs.gpr[1] + 16;
  copy_words(cpu, local, ip + it::hit_info_saved, 4);
  call_from<kBody, at::pl_80037DF4>(cpu, {rt::read32(cpu, ip + it::owner), local});
}

namespace rk = rt::return_kind;

// Ties each guest address to its body here and says whether r3 holds a result. A new routine goes
// in at its place by address, since the assertion below rejects a table out of order.
constexpr Port kPorts[] = {
    {at::it_80279C48, it_80279C48, rk::none},
    {at::it_80279CDC, it_80279CDC, rk::none},
    {at::it_80279D38, it_80279D38, rk::none},
    {at::it_80279D5C, it_80279D5C, rk::none},
    {at::it_80279E24, it_80279E24, rk::none},
    {at::it_80279FF8, it_80279FF8, rk::none},
    {at::it_8027A09C, it_8027A09C, rk::r3},
    {at::it_8027A118, it_8027A118, rk::r3},
    {at::it_8027A13C, it_8027A13C, rk::none},
    {at::it_8027A160, it_8027A160, rk::none},
    {at::it_8027A344, it_8027A344, rk::none},
    {at::it_8027A364, it_8027A364, rk::r3},
    {at::it_8027A4D4, it_8027A4D4, rk::r3},
    {at::it_8027A780, it_8027A780, rk::r3},
    {at::it_8027A9B8, it_8027A9B8, rk::r3},
    {at::it_8027AAA0, it_8027AAA0, rk::none},
    {at::it_8027AB64, it_8027AB64, rk::r3},
    {at::it_8027ADEC, it_8027ADEC, rk::none},
    {at::it_8027AE34, it_8027AE34, rk::r3},
    {at::it_8027AF50, it_8027AF50, rk::r3},
    {at::it_8027B070, it_8027B070, rk::none},
    {at::it_8027B0C4, it_8027B0C4, rk::none},
    {at::it_8027B1F4, it_8027B1F4, rk::none},
    {at::it_8027B288, it_8027B288, rk::none},
    {at::it_8027B330, it_8027B330, rk::none},
    {at::it_8027B378, it_8027B378, rk::none},
    {at::it_8027B408, it_8027B408, rk::none},
    {at::it_8027B4A4, it_8027B4A4, rk::none},
    {at::it_8027B508, it_8027B508, rk::none},
    {at::it_8027B564, it_8027B564, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_it_279C
