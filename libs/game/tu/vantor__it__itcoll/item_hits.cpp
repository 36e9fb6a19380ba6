// Items against items: the pass that settles one item's clashes with and
// hits by the other items, and the resolution of the item's logged hits
// into its strongest hit, its hit effects and the damage statistics.
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

constexpr u32 kElementTable = at::it_803F1384;
constexpr u32 kHitEventSize = 16;

// The direction value A or B of an attacker against a position x.
f64 attacker_direction(Cpu& cpu, u32 attacker, f64 target_x, u32 threshold_field, bool slow_a_when_ahead,
                       bool fast_b_when_negative) {
  rt::Regs& r = cpu.regs;
  const f64 zero = sda2_f32(cpu, data::kSignThreshold);
  const f64 v = f32_at(cpu, attacker + it::vel);
  const f64 speed = fcmp_less(r, v, zero) ? ppc::fneg(v) : v;
  const f64 slow = f32_at(cpu, common_data(cpu) + threshold_field);
  const f64 a = sda2_f32(cpu, data::kDirectionA);
  const f64 b = sda2_f32(cpu, data::kDirectionB);
  if (fcmp_less(r, speed, slow)) {
    const bool ahead = slow_a_when_ahead ? fcmp_greater(r, f32_at(cpu, attacker + it::pos), target_x)
                                         : fcmp_greater(r, target_x, f32_at(cpu, attacker + it::pos));
    return ahead ? a : b;
  }
  const bool negative = fcmp_less(r, v, zero);
  return fast_b_when_negative ? (negative ? b : a) : (negative ? a : b);
}

}  // namespace

// it_802706D0's blocks. Across the walk: r26 self's GObj, r31 self, r30 the
// list GObj, r27 the other item, r29 self passed on the list, r28 the clash
// candidates, r20 the capsule index, r19 the other item's capsule, r24 and
// r25 the high words of the conversion and of the item sound.
namespace item_pass_blocks {
constexpr u32 kEntry = 0x802706D0;
constexpr u32 kPair = 0x80270710;
constexpr u32 kOwners = 0x80270724;
constexpr u32 kSameOwner = 0x80270754;  // the other owner a fighter
constexpr u32 kSelfOwnerFighter = 0x8027075C;
constexpr u32 kSamePlayer = 0x8027076C;
constexpr u32 kSamePlayerTest = 0x80270780;
constexpr u32 kSameGroup = 0x802707A0;
constexpr u32 kTeamMatch = 0x802707A4;
constexpr u32 kGroupBytes = 0x802707B0;
constexpr u32 kCandidates = 0x802707E0;
constexpr u32 kCandidate = 0x80270808;
constexpr u32 kCandidateGround = 0x80270840;
constexpr u32 kCandidateVictims = 0x80270858;
constexpr u32 kCandidateVictimsTest = 0x80270860;
constexpr u32 kNotCandidate = 0x80270878;
constexpr u32 kNextCandidate = 0x80270880;
constexpr u32 kAttacks = 0x80270894;
constexpr u32 kAttack = 0x8027089C;
constexpr u32 kAttackGround = 0x802708D0;
constexpr u32 kAttackVictims = 0x802708E8;
constexpr u32 kAttackVictimsTest = 0x802708F4;
constexpr u32 kClash = 0x8027092C;
constexpr u32 kMarkingClash = 0x80270958;
constexpr u32 kMarkingMet = 0x80270978;
constexpr u32 kMarkSelf = 0x802709A4;
constexpr u32 kClashed = 0x802709BC;
constexpr u32 kPlainClash = 0x802709C4;
constexpr u32 kPlainMet = 0x802709F0;
constexpr u32 kResolved = 0x80270A0C;
constexpr u32 kNextClash = 0x80270A14;
constexpr u32 kClashDone = 0x80270A28;
constexpr u32 kHurt = 0x80270A30;
constexpr u32 kTouch = 0x80270A5C;
constexpr u32 kTouchTest = 0x80270A78;
constexpr u32 kNextTouch = 0x80270A90;
constexpr u32 kTouchLoop = 0x80270A98;
constexpr u32 kOrdinary = 0x80270AA8;
constexpr u32 kHurtOne = 0x80270AC4;
constexpr u32 kHurtOneTest = 0x80270AE4;
constexpr u32 kHurtLoop = 0x80270AF4;
constexpr u32 kHit = 0x80270B04;
constexpr u32 kHitPlain = 0x80270B18;
constexpr u32 kHitVictim = 0x80270B1C;
constexpr u32 kSpeedSign = 0x80270B30;  // after the victim record
constexpr u32 kSpeedKept = 0x80270B44;
constexpr u32 kSpeed = 0x80270B48;
constexpr u32 kSlowB = 0x80270B70;
constexpr u32 kFast = 0x80270B78;
constexpr u32 kFastB = 0x80270B88;
constexpr u32 kDirection = 0x80270B8C;
constexpr u32 kLogHit = 0x80270BE8;
constexpr u32 kStatistics = 0x80270C08;
constexpr u32 kSoundChoice = 0x80270C28;
constexpr u32 kItemSound = 0x80270C54;
constexpr u32 kItemSoundDone = 0x80270C64;
constexpr u32 kQuiet = 0x80270C68;
constexpr u32 kCapsuleSound = 0x80270C94;
constexpr u32 kNextAttack = 0x80270CA0;
constexpr u32 kNextItem = 0x80270CB0;
constexpr u32 kWalk = 0x80270CB4;
constexpr u32 kFrame = 120;
constexpr u32 kSlot = 32;  // the conversion doubleword
}  // namespace item_pass_blocks

void it_802706D0(Cpu& cpu) {
  namespace b = item_pass_blocks;
  constexpr u32 self = at::it_802706D0;
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  // lbz then rlwinm. of one bit into r0.
  const auto bit = [&](u32 addr, u8 mask) { return ppc::record(r, g[0] = rt::read8(cpu, addr) & mask) != 0; };
  const auto cmpwi = [&](u32 reg, u32 value) { ppc::cmpw(r, 0, g[reg], value); };
  const auto cmplwi = [&](u32 reg, u32 value) { ppc::cmplw(r, 0, g[reg], value); };
  // The reach test of a capsule against a target's situation word; the
  // block of the bit-0x10 test when the bit-0x20 one fails.
  const auto reach_air = [&](u32 capsule, u32 target, u32 ground_block, u32 reached_block) {
    if (!bit(capsule + 0x40, 0x20)) return ground_block;
    g[0] = word(cpu, target + it::coll_mode);
    cmpwi(0, 1);
    return g[0] == 1 ? reached_block : ground_block;
  };
  const auto reach_ground = [&](u32 capsule, u32 target, u32 missed_block, u32 reached_block) {
    if (!bit(capsule + 0x40, 0x10)) return missed_block;
    g[0] = word(cpu, target + it::coll_mode);
    cmpwi(0, 0);
    return g[0] == 0 ? reached_block : missed_block;
  };
  // The scales of the two items and the two capsules of a capsule test.
  const auto capsule_pair = [&](u32 self_capsule) {
    set_fpr(r, 1, f32_at(cpu, g[27] + it::scale));
    g[3] = g[19];
    set_fpr(r, 2, f32_at(cpu, g[31] + it::scale));
    g[4] = self_capsule;
  };
  const auto hurt_pair = [&](u32 cursor) {
    capsule_pair(cursor + it::hurtboxes);
    set_fpr(r, 3, sda2_f32(cpu, data::kSignThreshold));
    g[5] = 0;
  };
  const auto mark = [&](u32 item) {
    g[0] = rt::read8(cpu, item + 0xDCE);
    g[3] = 1;
    g[0] |= 0x02;
    rt::write8(cpu, item + 0xDCE, u8(g[0]));
  };
  bool candidates_counted = false;
  FloatSavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_float_saved_frame(cpu, b::kFrame, 30, 112, 16, 40);
        g[26] = g[3];
        g[29] = 0;
        g[24] = 0x43300000;
        g[25] = 0x00060000;
        g[4] = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
        g[31] = item_of(cpu, g[3]);
        g[30] = word(cpu, g[4] + kItemLink);
        set_fpr(r, 30, sda2_f32(cpu, data::kSignThreshold));
        r.fpr[31].ps0 = sda2_f64(cpu, data::kSignedBias);
        pc = b::kWalk;
        break;
      case b::kPair:
        ppc::cmplw(r, 0, g[26], g[30]);
        g[27] = item_of(cpu, g[30]);
        if (g[26] != g[30]) {
          pc = b::kOwners;
          break;
        }
        g[29] = 1;
        pc = b::kNextItem;
        break;
      case b::kOwners:
        pc = b::kSameOwner;
        g[0] = word(cpu, g[31] + it::owner);
        cmplwi(0, 0);
        if (g[0] != 0) break;
        g[0] = word(cpu, g[27] + it::owner);
        cmplwi(0, 0);
        if (g[0] != 0) break;
        if (bit(g[27] + 0xDCD, 0x01)) break;
        if (!bit(g[31] + 0xDCE, 0x20)) pc = b::kNextItem;
        break;
      case b::kSameOwner:
        g[3] = word(cpu, g[27] + it::owner);
        call_guest_at_bl<self, at::ftLib_IsFighter, 0>(cpu);
        pc = b::kSelfOwnerFighter;
        break;
      case b::kSelfOwnerFighter:
        cmpwi(3, 0);
        if (g[3] == 0) {
          pc = b::kSameGroup;
          break;
        }
        g[3] = word(cpu, g[31] + it::owner);
        call_guest_at_bl<self, at::ftLib_IsFighter, 1>(cpu);
        pc = b::kSamePlayer;
        break;
      case b::kSamePlayer:
        cmpwi(3, 0);
        if (g[3] == 0) {
          pc = b::kSameGroup;
          break;
        }
        g[3] = word(cpu, g[31] + it::owner);
        g[4] = word(cpu, g[27] + it::owner);
        call_guest_at_bl<self, at::ftLib_IsSamePlayer>(cpu);
        pc = b::kSamePlayerTest;
        break;
      case b::kSamePlayerTest:
        pc = b::kSameGroup;
        cmpwi(3, 0);
        if (g[3] == 0) break;
        if (bit(g[27] + 0xDCD, 0x01)) break;
        if (!bit(g[31] + 0xDCE, 0x20)) pc = b::kNextItem;
        break;
      case b::kSameGroup:
        call_guest_at_bl<self, at::gm_8016B168>(cpu);
        pc = b::kTeamMatch;
        break;
      case b::kTeamMatch:
        cmpwi(3, 0);
        if (g[3] == 0) {
          pc = b::kCandidates;
          break;
        }
        call_guest_at_bl<self, at::gm_8016B0D4>(cpu);
        pc = b::kGroupBytes;
        break;
      case b::kGroupBytes:
        pc = b::kCandidates;
        cmpwi(3, 0);
        if (g[3] != 0) break;
        if (bit(g[27] + 0xDCD, 0x02)) break;
        if (bit(g[31] + 0xDCE, 0x40)) break;
        g[3] = rt::read8(cpu, g[27] + it::team);
        g[0] = rt::read8(cpu, g[31] + it::team);
        ppc::cmplw(r, 0, g[3], g[0]);
        if (g[3] == g[0]) pc = b::kNextItem;
        break;
      case b::kCandidates:
        pc = b::kAttacks;
        cmpwi(29, 0);
        if (g[29] == 0) break;
        if (bit(g[31] + 0xDD0, 0x40)) break;
        g[23] = g[31];
        g[28] = 0;
        candidates_counted = true;
        g[20] = 0;
        g[3] = 0x804D0000;
        g[22] = at::it_804D6D1C;
        pc = b::kCandidate;
        break;
      case b::kCandidate:
        pc = b::kNotCandidate;
        g[3] = g[23] + it::hitboxes;
        g[4] = g[3];
        g[0] = word(cpu, g[3] + hc::state);
        cmplwi(0, 0);
        if (g[0] == 0) break;
        g[0] = word(cpu, g[3] + hc::hit_param_b);
        cmplwi(0, kElementNoClash);
        if (g[0] == kElementNoClash) break;
        pc = reach_air(g[3], g[27], b::kCandidateGround, b::kCandidateVictims);
        break;
      case b::kCandidateGround:
        pc = reach_ground(g[3], g[27], b::kNotCandidate, b::kCandidateVictims);
        break;
      case b::kCandidateVictims:
        g[3] = g[27];
        call_guest_at_bl<self, at::lbColl_8000ACFC, 0>(cpu);
        pc = b::kCandidateVictimsTest;
        break;
      case b::kCandidateVictimsTest:
        cmpwi(3, 0);
        if (g[3] != 0) {
          pc = b::kNotCandidate;
          break;
        }
        g[0] = 1;
        rt::write8(cpu, g[22], 1);
        g[28] += 1;
        pc = b::kNextCandidate;
        break;
      case b::kNotCandidate:
        g[0] = 0;
        rt::write8(cpu, g[22], 0);
        pc = b::kNextCandidate;
        break;
      case b::kNextCandidate:
        g[20] += 1;
        cmpwi(20, 4);
        g[22] += 1;
        g[23] += it::kHitboxSize;
        pc = i32(g[20]) < 4 ? b::kCandidate : b::kAttacks;
        break;
      case b::kAttacks:
        g[20] = 0;
        g[21] = g[27];
        pc = b::kAttack;
        break;
      case b::kAttack:
        pc = b::kNextAttack;
        g[19] = g[21] + it::hitboxes;
        g[0] = word(cpu, g[19] + hc::state);
        cmplwi(0, 0);
        if (g[0] == 0) break;
        if (!bit(g[19] + 0x42, 0x01)) break;
        pc = reach_air(g[19], g[31], b::kAttackGround, b::kAttackVictims);
        break;
      case b::kAttackGround:
        pc = reach_ground(g[19], g[31], b::kNextAttack, b::kAttackVictims);
        break;
      case b::kAttackVictims:
        g[3] = g[31];
        g[4] = g[19];
        call_guest_at_bl<self, at::lbColl_8000ACFC, 1>(cpu);
        pc = b::kAttackVictimsTest;
        break;
      case b::kAttackVictimsTest:
        cmpwi(3, 0);
        if (g[3] != 0) {
          pc = b::kNextAttack;
          break;
        }
        pc = b::kHurt;
        cmpwi(29, 0);
        if (g[29] == 0) break;
        if (bit(g[31] + 0xDD0, 0x40)) break;
        // Only step D writes r28: with the flag changed since, the guest
        // reads what an earlier pair or the caller left.
        if (!candidates_counted) rt::check_unset_register(cpu);
        cmpwi(28, 0);
        if (g[28] == 0) break;
        g[17] = 0;
        g[18] = 0;
        g[23] = g[31];
        g[3] = 0x804D0000;
        g[22] = at::it_804D6D1C;
        pc = b::kClash;
        break;
      case b::kClash:
        pc = b::kNextClash;
        g[0] = rt::read8(cpu, g[22]);
        cmplwi(0, 0);
        if (g[0] == 0) break;
        g[3] = word(cpu, g[19] + hc::hit_param_b);
        g[16] = g[23] + it::hitboxes;
        g[4] = g[16];
        cmplwi(3, kElementMarking);
        if (g[3] == kElementMarking) {
          pc = b::kMarkingClash;
          break;
        }
        g[0] = word(cpu, g[16] + hc::hit_param_b);
        cmplwi(0, kElementMarking);
        pc = g[0] == kElementMarking ? b::kMarkingClash : b::kPlainClash;
        break;
      case b::kMarkingClash:
        g[0] = word(cpu, g[16] + hc::hit_param_b);
        ppc::cmplw(r, 0, g[3], g[0]);
        if (g[3] == g[0]) {
          pc = b::kNextClash;
          break;
        }
        capsule_pair(g[16]);
        call_guest_at_bl<self, at::lbColl_80007AFC, 0>(cpu);
        pc = b::kMarkingMet;
        break;
      case b::kMarkingMet:
        cmpwi(3, 0);
        if (g[3] == 0) {
          pc = b::kNextClash;
          break;
        }
        g[0] = word(cpu, g[19] + hc::hit_param_b);
        cmplwi(0, kElementMarking);
        if (g[0] != kElementMarking) {
          pc = b::kMarkSelf;
          break;
        }
        mark(g[27]);
        set_word(cpu, g[27] + it::detect_only_fighter, g[26]);
        pc = b::kClashed;
        break;
      case b::kMarkSelf:
        mark(g[31]);
        g[0] = word(cpu, g[27] + it::gobj);
        set_word(cpu, g[31] + it::detect_only_fighter, g[0]);
        pc = b::kClashed;
        break;
      case b::kClashed:
        g[17] = 1;
        pc = b::kClashDone;
        break;
      case b::kPlainClash:
        pc = b::kNextClash;
        if (!bit(g[19] + 0x40, 0x80)) break;
        if (!bit(g[16] + 0x40, 0x80)) break;
        capsule_pair(g[16]);
        call_guest_at_bl<self, at::lbColl_80007AFC, 1>(cpu);
        pc = b::kPlainMet;
        break;
      case b::kPlainMet:
        cmpwi(3, 0);
        if (g[3] == 0) {
          pc = b::kNextClash;
          break;
        }
        set_args(cpu, {g[27], g[19], g[31], g[16]});
        call_guest_at_bl<self, at::it_8026FE68>(cpu);
        pc = b::kResolved;
        break;
      case b::kResolved:
        g[17] = 1;
        pc = b::kClashDone;
        break;
      case b::kNextClash:
        g[18] += 1;
        cmpwi(18, 4);
        g[22] += 1;
        g[23] += it::kHitboxSize;
        pc = i32(g[18]) < 4 ? b::kClash : b::kClashDone;
        break;
      case b::kClashDone:
        cmpwi(17, 0);
        pc = g[17] != 0 ? b::kNextAttack : b::kHurt;
        break;
      case b::kHurt:
        pc = b::kNextAttack;
        g[0] = rt::read8(cpu, g[31] + it::hurtbox_count);
        cmplwi(0, 0);
        if (g[0] == 0) break;
        g[0] = word(cpu, g[19] + hc::hit_param_b);
        cmplwi(0, kElementMarking);
        if (g[0] != kElementMarking) {
          pc = b::kOrdinary;
          break;
        }
        g[18] = 0;
        g[0] = 0;
        g[17] = g[31];
        g[16] = 1;
        pc = b::kTouchLoop;
        break;
      case b::kTouch:
        hurt_pair(g[17]);
        call_guest_at_bl<self, at::lbColl_80008248>(cpu);
        pc = b::kTouchTest;
        break;
      case b::kTouchTest:
        cmpwi(3, 0);
        pc = b::kNextTouch;
        if (g[3] == 0) break;
        g[0] = (rt::read8(cpu, g[27] + 0xDCE) & ~0x02u) | ((g[16] & 1) << 1);
        rt::write8(cpu, g[27] + 0xDCE, u8(g[0]));
        set_word(cpu, g[27] + it::detect_only_fighter, g[26]);
        break;
      case b::kNextTouch:
        g[17] += it::kHurtboxSize;
        g[18] += 1;
        pc = b::kTouchLoop;
        break;
      case b::kTouchLoop:
        g[0] = rt::read8(cpu, g[31] + it::hurtbox_count);
        ppc::cmplw(r, 0, g[18], g[0]);
        pc = g[18] < g[0] ? b::kTouch : b::kNextAttack;
        break;
      case b::kOrdinary:
        g[0] = word(cpu, g[31] + it::hurt_mode);
        cmpwi(0, 2);
        if (g[0] == 2) {
          pc = b::kNextAttack;
          break;
        }
        g[22] = 0;
        g[0] = 0;
        g[16] = g[31];
        pc = b::kHurtLoop;
        break;
      case b::kHurtOne:
        hurt_pair(g[16]);
        g[6] = 0;
        call_guest_at_bl<self, at::lbColl_8000805C>(cpu);
        pc = b::kHurtOneTest;
        break;
      case b::kHurtOneTest:
        cmpwi(3, 0);
        if (g[3] != 0) {
          pc = b::kHit;
          break;
        }
        g[16] += it::kHurtboxSize;
        g[22] += 1;
        pc = b::kHurtLoop;
        break;
      case b::kHurtLoop:
        g[0] = rt::read8(cpu, g[31] + it::hurtbox_count);
        ppc::cmplw(r, 0, g[22], g[0]);
        pc = g[22] < g[0] ? b::kHurtOne : b::kNextAttack;
        break;
      case b::kHit:
        pc = b::kHitPlain;
        if (!bit(g[19] + 0x41, 0x08)) break;
        g[5] = 8;
        pc = b::kHitVictim;
        break;
      case b::kHitPlain:
        g[5] = 0;
        pc = b::kHitVictim;
        break;
      case b::kHitVictim:
        g[3] = g[27];
        g[4] = g[19];
        g[6] = g[31];
        g[7] = 0;
        call_guest_at_bl<self, at::it_8026FAC4>(cpu);
        pc = b::kSpeedSign;
        break;
      case b::kSpeedSign:
        set_fpr(r, 2, f32_at(cpu, g[27] + it::vel));
        if (!fcmp_less(r, r.fpr[2].ps0, r.fpr[30].ps0)) {
          pc = b::kSpeedKept;
          break;
        }
        r.fpr[1].ps0 = ppc::fneg(r.fpr[2].ps0);
        pc = b::kSpeed;
        break;
      case b::kSpeedKept:
        r.fpr[1].ps0 = r.fpr[2].ps0;
        pc = b::kSpeed;
        break;
      case b::kSpeed:
        g[3] = word(cpu, sda_address(cpu, at::it_804D6D28));
        set_fpr(r, 0, f32_at(cpu, g[3] + 0xD4));
        if (!fcmp_less(r, r.fpr[1].ps0, r.fpr[0].ps0)) {
          pc = b::kFast;
          break;
        }
        set_fpr(r, 1, f32_at(cpu, g[27] + it::pos));
        set_fpr(r, 0, f32_at(cpu, g[31] + it::pos));
        if (!fcmp_greater(r, r.fpr[1].ps0, r.fpr[0].ps0)) {
          pc = b::kSlowB;
          break;
        }
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionA));
        pc = b::kDirection;
        break;
      case b::kSlowB:
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionB));
        pc = b::kDirection;
        break;
      case b::kFast:
        if (!fcmp_less(r, r.fpr[2].ps0, r.fpr[30].ps0)) {
          pc = b::kFastB;
          break;
        }
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionA));
        pc = b::kDirection;
        break;
      case b::kFastB:
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionB));
        pc = b::kDirection;
        break;
      case b::kDirection: {
        store_f32(cpu, g[27] + it::clank_dir, r.fpr[0].ps0);
        g[0] = 0;
        set_fpr(r, 0, f32_at(cpu, g[19] + hc::damage));
        r.fpr[0].ps0 = ppc::fctiwz(r.fpr[0].ps0);
        const u32 slot = g[1] + b::kSlot;
        store_f64(cpu, slot, r.fpr[0].ps0);
        g[23] = word(cpu, slot + 4);
        set_word(cpu, g[27] + it::dealt_damage, g[23]);
        set_word(cpu, g[27] + it::last_hit_fighter, g[0]);
        g[0] = word(cpu, g[31] + it::kind);
        set_word(cpu, g[27] + it::clank_kind, g[0]);
        g[3] = word(cpu, g[31] + it::pos);
        g[0] = word(cpu, g[31] + it::pos + 4);
        set_word(cpu, g[27] + it::clank_pos, g[3]);
        set_word(cpu, g[27] + it::clank_pos + 4, g[0]);
        g[0] = word(cpu, g[31] + it::pos + 8);
        set_word(cpu, g[27] + it::clank_pos + 8, g[0]);
        g[0] = word(cpu, g[31] + it::hit_damage_sum) + g[23];
        set_word(cpu, g[31] + it::hit_damage_sum, g[0]);
        g[0] = word(cpu, g[31] + it::hit_damage_max);
        ppc::cmpw(r, 0, g[23], g[0]);
        if (i32(g[23]) > i32(g[0])) set_word(cpu, g[31] + it::hit_damage_max, g[23]);
        pc = b::kLogHit;
        break;
      }
      case b::kLogHit:
        g[0] = g[22] * it::kHurtboxSize;
        set_args(cpu, {2, g[27], g[19], g[31], g[31] + g[0] + it::hurtboxes});
        call_guest_at_bl<self, at::it_8026F9AC>(cpu);
        pc = b::kStatistics;
        break;
      case b::kStatistics: {
        const u32 slot = g[1] + b::kSlot;
        g[0] = g[23] ^ 0x80000000u;
        g[3] = word(cpu, g[27] + it::gobj);
        set_word(cpu, slot + 4, g[0]);
        g[4] = word(cpu, g[31] + it::gobj);
        set_word(cpu, slot, g[24]);
        r.fpr[0].ps0 = f64_at(cpu, slot);
        set_fpr(r, 1, ppc::fsubs(r.fpr[0].ps0, r.fpr[31].ps0));
        call_guest_at_bl<self, at::it_8027B408>(cpu);
        pc = b::kSoundChoice;
        break;
      }
      case b::kSoundChoice:
        pc = b::kCapsuleSound;
        g[0] = word(cpu, g[31] + it::kind);
        cmpwi(0, 160);
        if (g[0] != 160) break;
        pc = b::kQuiet;
        g[0] = u32(i32(i16(rt::read16(cpu, g[31] + it::xDD4))));
        cmpwi(0, 7);
        if (g[0] != 7) break;
        g[0] = word(cpu, g[19] + hc::hit_sound_kind);
        cmplwi(0, 1);
        if (g[0] != 1) {
          cmplwi(0, 2);
          if (g[0] != 2) break;
        }
        pc = b::kItemSound;
        break;
      case b::kItemSound:
        set_args(cpu, {g[25] + 6791, 127, 64});
        call_guest_at_bl<self, at::lbAudioAx_800237A8>(cpu);
        pc = b::kItemSoundDone;
        break;
      case b::kItemSoundDone:
        pc = b::kNextAttack;
        break;
      case b::kQuiet:
        pc = b::kCapsuleSound;
        g[0] = word(cpu, g[31] + it::kind);
        cmpwi(0, 160);
        if (g[0] != 160) break;
        g[0] = u32(i32(i16(rt::read16(cpu, g[31] + it::xDD4))));
        cmpwi(0, 8);
        if (g[0] != 8) break;
        g[0] = word(cpu, g[19] + hc::hit_sound_kind);
        cmplwi(0, 1);
        if (g[0] == 1) {
          pc = b::kNextAttack;
          break;
        }
        cmplwi(0, 2);
        if (g[0] == 2) pc = b::kNextAttack;
        break;
      case b::kCapsuleSound:
        g[3] = g[19];
        g[4] = 0xFFFFFFFF;
        call_guest_at_bl<self, at::lbColl_80005BB0>(cpu);
        pc = b::kNextAttack;
        break;
      case b::kNextAttack:
        g[20] += 1;
        cmpwi(20, 4);
        g[21] += it::kHitboxSize;
        pc = i32(g[20]) < 4 ? b::kAttack : b::kNextItem;
        break;
      case b::kNextItem:
        g[30] = next_gobj(cpu, g[30]);
        pc = b::kWalk;
        break;
      case b::kWalk:
        cmplwi(30, 0);
        if (g[30] != 0) {
          pc = b::kPair;
          break;
        }
        leave_float_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_802706D0", pc);
    }
  }
}

namespace {

// The knockback of an attacking capsule against the item, in the guest's
// operand order; `item` gives the damage terms and the attribute factor.
f64 event_knockback(Cpu& cpu, u32 item, u32 capsule) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = common_data(cpu);
  const u32 attrs = word(cpu, item + it::attrs);
  const f64 f29 = sda2_f32(cpu, data::kGrowthScale);
  const f64 f30 = sda2_f64(cpu, data::kUnsignedBias);
  const f64 f31 = sda2_f64(cpu, data::kSignedBias);
  const auto as_single = [&](u32 slot, u32 low, f64 bias) {
    return ppc::fsubs(magic_double(cpu, sp + slot, low, WordOrder::low_first), bias);
  };
  const u32 set = word(cpu, capsule + hc::fixed_strength);
  if (set != 0) {
    const f64 s = as_single(80, set, f30);
    const f64 g = as_single(88, word(cpu, capsule + hc::growth_percent), f30);
    const f64 b = as_single(72, word(cpu, capsule + hc::base_strength), f30);
    const f64 inner = ppc::fmuls(f32_at(cpu, c + 0xA4), ppc::fmuls(f32_at(cpu, c + 0xA8), s));
    const f64 sum = ppc::fmadds(f32_at(cpu, c + 0xA8), f32_at(cpu, c + 0xA0), inner);
    const f64 scaled = ppc::fmuls(f32_at(cpu, attrs + 0x1C), sum);
    const f64 k = ppc::fmadds(f32_at(cpu, c + 0xAC), scaled, f32_at(cpu, c + 0xB0));
    return ppc::fmadds(ppc::fmuls(f29, g), k, b);
  }
  const f64 p0 = as_single(80, word(cpu, item + it::damage_total) ^ 0x80000000u, f31);
  const f64 p1 = as_single(88, word(cpu, item + it::hit_damage_sum) ^ 0x80000000u, f31);
  const f64 d = f32_at(cpu, capsule + hc::damage);
  const f64 p = ppc::fadds(p0, p1);
  const f64 g = as_single(72, word(cpu, capsule + hc::growth_percent), f30);
  const f64 b = as_single(64, word(cpu, capsule + hc::base_strength), f30);
  const f64 inner = ppc::fmuls(f32_at(cpu, c + 0xA4), ppc::fmuls(d, p));
  const f64 sum = ppc::fmadds(f32_at(cpu, c + 0xA0), p, inner);
  const f64 scaled = ppc::fmuls(f32_at(cpu, attrs + 0x1C), sum);
  const f64 k = ppc::fmadds(f32_at(cpu, c + 0xAC), scaled, f32_at(cpu, c + 0xB0));
  return ppc::fmadds(ppc::fmuls(f29, g), k, b);
}

// The hit effect of one event.
void hit_effect(Cpu& cpu, u32 gobj, u32 item, u32 capsule) {
  constexpr u32 self = at::it_80270E30;
  const u32 sp = cpu.regs.gpr[1];
  const i32 c = i32(word(cpu, item + it::item_class));
  clear_float_args_flag(cpu);
  if (c == 4 || c == 6) {
    store_f32(cpu, sp + 24, f32_at(cpu, capsule + hc::damage));
    const i32 id = i32(word(cpu, kElementTable + 4 * word(cpu, capsule + hc::hit_param_b)));
    const u32 pos = capsule + hc::hit_pos;
    if (id == 1000)
      call_from<self, at::efSync_Spawn, 0>(cpu, {1000, gobj, pos, sp + 24});
    else if (id == 1001 || id == 1002 || id == 1004 || id == 1046 || id == 1145)
      call_from<self, at::efSync_Spawn, 1>(cpu, {u32(id), gobj, pos, item});
    else if (id == 1005)
      call_from<self, at::efSync_Spawn, 2>(cpu, {1005, gobj, pos, item + it::facing});
    return;
  }
  copy_words(cpu, sp + 44, capsule + hc::hit_pos, 12);
  call_from<self, at::efSync_Spawn, 3>(cpu, {1000, gobj, sp + 44, capsule + hc::damage});
}

}  // namespace

void it_80270E30(Cpu& cpu) {
  constexpr u32 self = at::it_80270E30;
  rt::Regs& r = cpu.regs;
  const u32 entry_r26 = r.gpr[26];
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 168, 27, 160, 24, 96);
  const u32 gobj = r.gpr[3];
  if (word(cpu, at::it_804D6D18) == 0) {
    leave_float_saved_frame(cpu, frame);
    return;
  }
  const u32 item = item_of(cpu, gobj);
  f64 largest = sda2_f32(cpu, data::kDirectionA);
  bool strongest_set = false;
  u32 strongest = 0;
  for (u32 n = 0; n < word(cpu, at::it_804D6D18); ++n) {
    const u32 event = at::it_804A0E70 + kHitEventSize * n;
    const u32 capsule = word(cpu, event + 8);
    f64 kb = event_knockback(cpu, item, capsule);
    const f64 cap = f32_at(cpu, common_data(cpu) + 0x9C);
    if (fcmp_greater_or_equal(r, kb, cap)) kb = cap;
    if (!flag(cpu, item, it::xDCF_40)) hit_effect(cpu, gobj, item, word(cpu, event + 8));
    if (fcmp_greater(r, kb, largest)) {
      largest = kb;
      strongest = n;
      strongest_set = true;
    }
  }
  if (!strongest_set) {
    // No event beat the starting value: the guest indexes with the
    // caller's r26.
    rt::check_unset_register(cpu);
    strongest = entry_r26;
  }
  const u32 event = at::it_804A0E70 + kHitEventSize * strongest;
  const i32 kind = i32(word(cpu, event));
  if (kind == 1) {
    const u32 f = word(cpu, event + 4);
    set_word(cpu, item + it::fighter_slot, rt::read8(cpu, f + ft::player_slot));
    set_word(cpu, item + it::owner_candidate, word(cpu, f + ft::gobj));
    set_word(cpu, item + it::second_owner_candidate, 0);
    const bool ahead = fcmp_greater(r, f32_at(cpu, item + it::pos), f32_at(cpu, f + ft::cur_pos));
    store_f32(cpu, item + it::xCCC, sda2_f32(cpu, ahead ? data::kDirectionA : data::kDirectionB));
    call_from<self, at::it_8027B4A4>(cpu, {word(cpu, f + ft::gobj), gobj});
  } else if (kind == 2) {
    const u32 attacker = word(cpu, event + 4);
    const u32 owner = word(cpu, attacker + it::owner);
    if (owner != 0 && call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0) {
      set_word(cpu, item + it::fighter_slot, rt::read8(cpu, gobj_user_data(cpu, owner) + ft::player_slot));
      set_word(cpu, item + it::owner_candidate, 0);
      set_word(cpu, item + it::second_owner_candidate, owner);
    } else {
      set_word(cpu, item + it::fighter_slot, 6);
      set_word(cpu, item + it::owner_candidate, 0);
      set_word(cpu, item + it::second_owner_candidate, 0);
    }
    set_word(cpu, item + it::xCB4, word(cpu, attacker + it::kind));
    copy_words(cpu, item + it::xCE0, attacker + it::pos, 12);
    store_f32(cpu, item + it::xCCC,
              attacker_direction(cpu, attacker, f32_at(cpu, item + it::pos), 0x78, false, true));
    call_from<self, at::it_8027B508>(cpu, {word(cpu, attacker + it::gobj), gobj});
  }
  const u32 capsule = word(cpu, event + 8);
  set_word(cpu, item + it::xCAC, word(cpu, capsule + hc::hit_param_a));
  store_f32(cpu, item + it::hit_strength, largest);
  set_word(cpu, item + it::xCC4, word(cpu, word(cpu, event + 8) + hc::hit_param_b));
  const u8 mark = u8(((rt::read8(cpu, word(cpu, event + 8) + 0x43) >> 7) & 1) << 1);
  rt::write8(cpu, item + 0xDCF, u8((rt::read8(cpu, item + 0xDCF) & 0xFD) | mark));
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
