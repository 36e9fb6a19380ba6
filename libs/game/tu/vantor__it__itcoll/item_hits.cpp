// Items against items: the pass that settles one item's clashes with and
// hits by the other items, and the resolution of the item's logged hits
// into its strongest hit, its hit effects and the damage statistics.
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

// Words indexed by a capsule's hit_param_b, read by it_80270E30 as effect ids: a hit_param_b of 11
// reads the word at +44.
constexpr u32 kElementTable = at::it_803F1384;
constexpr u32 kHitEventSize = 16;

}  // namespace

// it_802706D0's blocks. Across the walk: r26 self's GObj, r31 self, r30 the
// list GObj, r27 the other item, r29 self passed on the list, r28 the clash
// candidates, r20 the capsule index, r19 the other item's capsule, r24 and
// r25 the high words of the conversion and of the item sound.
namespace item_pass_blocks {
// The block names stand for guest addresses: the entry, branch targets and the points where calls
// return. The switch in it_802706D0 moves between them by setting pc, so a block that makes a
// guest call names its return block afterwards.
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

// Walks the item list and, for every other item that the owner and team rules admit, takes its
// four hitboxes against this item. An attacking capsule first meets this item's own hitboxes as a
// clash; only one that does not clash goes on to the hurtboxes. Clashes are tried only with items
// behind this one in the list, while hits count from either side. When both items of a pair run
// the pass, their clash is thus settled at most once, by the one nearer the head.
void it_802706D0(Cpu& cpu) {
  namespace b = item_pass_blocks;
  constexpr u32 self = at::it_802706D0;
  rt::Regs& r = cpu.regs;
  // The guest registers are the working storage. Under the PowerPC calling convention a callee
  // keeps r14 to r31 and f14 to f31, so values that cross guest calls sit there; r0 and r3 to r12
  // have to be loaded again after each call.
  auto& g = r.gpr;
  // lbz then rlwinm. of one bit into r0.
  const auto bit = [&](u32 addr, u8 mask) { return ppc::record(r, g[0] = rt::read8(cpu, addr) & mask) != 0; };
  // These two only bring the guest condition register up to date. The branch is decided by the
  // host comparison beside them, so register, constant and comparison have to be changed in step.
  const auto cmpwi = [&](u32 reg, u32 value) { ppc::cmpw(r, 0, g[reg], value); };
  const auto cmplwi = [&](u32 reg, u32 value) { ppc::cmplw(r, 0, g[reg], value); };
  // The reach test of a capsule against a target's situation word; the
  // block of the bit-0x10 test when the bit-0x20 one fails.
  const auto reach_air = [&](u32 capsule, u32 target, u32 ground_block, u32 reached_block) {
    // With both bits 0x30 and a coll_mode of 0, this test fails and hands over to the ground
    // block, which accepts. A coll_mode of 2 is turned down by both.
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
    // f1 and r3 belong to the other item, f2 and r4 to this one, so scale and capsule stay
    // matched. r19 must already point at the other item's capsule.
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
    // Sets bit 0x02 and leaves 1 in r3. The bit does not tell which item was met, so the callers
    // store detect_only_fighter right after it.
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
        // Upper half of the sound number: 0x60000 + 6791 is 393216 + 6791 = 400007, the number
        // it_802703E8 uses as kItemHitSound.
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
      // Two items without an owner leave each other alone unless bit 0x01 at +0xDCD of the other
      // or bit 0x20 at +0xDCE of this one allows the hit. The same two bits lift the same-player
      // rule in kSamePlayerTest.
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
      // Also reached when just one item has an owner, so r3 can be 0 for the fighter test. The
      // players are compared only if both owners are fighters; otherwise the pair goes straight to
      // the team rule.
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
      // The same rule as team_rule_applies, with a block after each call. Equal team bytes drop
      // the pair unless bit 0x02 at +0xDCD of the other or bit 0x40 at +0xDCE of this item is set.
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
      // Sorts out beforehand which of this item's hitboxes may clash with the other item: one flag
      // byte each, and their number in r28. The answer depends on the other item but not on which
      // of its capsules attacks, so it is worked out once per pair and read again for each
      // attacking capsule in kClash.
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
        // r4 carries the capsule into the call in kCandidateVictims. Of the general registers, the
        // reach tests in between write only r0.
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
        // The zero has to be written, as the byte may still hold a 1 from an earlier pair.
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
        // pc is set to the skip target first, so a break below drops this capsule. That happens to
        // an inactive capsule, one without bit 0x01 at +0x42, and one that cannot reach this
        // item's coll_mode.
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
        // A clash is tried only if the walk has passed this item, bit 0x40 at +0xDD0 is clear and
        // at least one hitbox is flagged. If one of these fails, the capsule goes directly to the
        // hurtboxes.
        pc = b::kHurt;
        cmpwi(29, 0);
        if (g[29] == 0) break;
        if (bit(g[31] + 0xDD0, 0x40)) break;
        // Only step D writes r28: with the flag changed since, the guest
        // reads what an earlier pair or the caller left.
        if (!candidates_counted) rt::check_unset_register(cpu);
        cmpwi(28, 0);
        if (g[28] == 0) break;
        // r17 tells kClashDone whether the capsule clashed and r18 counts the own hitboxes, while
        // r22 and r23 step through flag bytes and hitbox records together.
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
      // At least one side is marking here, so equal values mean that both are, and two marking
      // capsules pass through each other. Values 11 and 3 go on to the contact test.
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
      // The item that owns the marking capsule gets the mark and the GObj of the item it met: the
      // other item if its capsule is the marking one, otherwise this item.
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
        // Ends the search: the first clash uses up the attacking capsule for this item, so it
        // meets neither further hitboxes nor the hurtboxes.
        g[17] = 1;
        pc = b::kClashDone;
        break;
      // Both capsules must carry bit 0x80 at +0x40. If one lacks it the two ignore each other, and
      // the attack may still reach a hurtbox.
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
      // Without hurtboxes there is nothing to hit. The marking case is split off before hurt_mode
      // is read, so a marking capsule can still touch an item whose hurt_mode of 2 keeps ordinary
      // hits away.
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
        // Sets bit 0x02 from r16, which stays 1 through the loop: 0x41 becomes 0x43. The scan has
        // no early end, and further touches only write the same mark and GObj again.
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
        // r22 turns from the flag pointer into the hurtbox index, which kLogHit needs after the
        // hit. kAttackVictimsTest loads the pointer afresh before the next clash.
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
      // The first touching hurtbox ends the loop, so one capsule gives this item at most one hit
      // in a pass.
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
      // Puts the size of the other item's horizontal speed in f1 and leaves the signed value in
      // f2, which kFast needs for the direction: -3 gives f1 = 3 and f2 = -3.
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
      // Below the limit at +0xD4 the positions decide: A if the other item is at the greater x, B
      // if not, a tie included.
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
      // At or above the limit the motion decides: a negative speed gives A, as for an item coming
      // from the greater x, and zero or a positive speed gives B.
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
        // fctiwz leaves the integer in the low word of the stored double, hence the load at slot +
        // 4: a damage of 12.6 gives 12. r23 keeps it for the sum, the maximum and the statistics.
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
        // With 10 already summed, a maximum of 10 and a new 12, the sum becomes 22 and the maximum
        // 12. The sum must be updated before kLogHit's event is resolved, because the knockback
        // formula reads it.
        g[0] = word(cpu, g[31] + it::hit_damage_sum) + g[23];
        set_word(cpu, g[31] + it::hit_damage_sum, g[0]);
        g[0] = word(cpu, g[31] + it::hit_damage_max);
        ppc::cmpw(r, 0, g[23], g[0]);
        if (i32(g[23]) > i32(g[0])) set_word(cpu, g[31] + it::hit_damage_max, g[23]);
        pc = b::kLogHit;
        break;
      }
      case b::kLogHit:
        // Kind 2 marks an item as the attacker, which it_80270E30 tests for. The hurtbox address
        // is rebuilt from the index that the search left in r22.
        g[0] = g[22] * it::kHurtboxSize;
        set_args(cpu, {2, g[27], g[19], g[31], g[31] + g[0] + it::hurtboxes});
        call_guest_at_bl<self, at::it_8026F9AC>(cpu);
        pc = b::kStatistics;
        break;
      case b::kStatistics: {
        const u32 slot = g[1] + b::kSlot;
        // Signed word to single: for 12 the low word is 0x8000000C under 0x43300000, which reads
        // as 2^52 + 2^31 + 12, and taking off the bias in f31 leaves 12.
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
      // Kind 160 with 7 in xDD4 and a sound kind of 1 or 2 plays the fixed item sound; with 8 in
      // xDD4 the same sound kinds play nothing. The remaining cases pass on to the capsule's own
      // sound, among them 7 with sound kind 3.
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
        // The way out for an empty list as well, since kEntry goes to kWalk before the first pair;
        // the saved registers are put back either way.
        leave_float_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_802706D0", pc);
    }
  }
}

// it_80270E30's blocks. Across the loop: r25 the item's GObj, r28 the item,
// r29 the event, r27 its index, r26 the strongest's, r24 the effect ids,
// r30 the position copy at r1 + 44, r31 the conversions' high word; f27 the
// event's knockback, f28 the largest, f29 to f31 the constants.
namespace hit_resolution_blocks {
constexpr u32 kEntry = 0x80270E30;
constexpr u32 kEvent = 0x80270E9C;  // the set knockback
constexpr u32 kFromDamage = 0x80270F24;
constexpr u32 kClamp = 0x80270FB8;
constexpr u32 kEffect = 0x80270FD0;
constexpr u32 kElement = 0x80270FF0;
constexpr u32 kAbove1005 = 0x80271038;
constexpr u32 kEffect1000 = 0x80271050;
constexpr u32 kEffect1000Done = 0x80271064;
constexpr u32 kEffectId = 0x80271068;
constexpr u32 kEffectIdDone = 0x80271074;
constexpr u32 kEffect1005 = 0x80271078;
constexpr u32 kEffect1005Done = 0x80271088;
constexpr u32 kFallback = 0x8027108C;
constexpr u32 kLargest = 0x802710C0;
constexpr u32 kNextEvent = 0x802710D0;
constexpr u32 kLoopTest = 0x802710D8;  // and the strongest event's kind
constexpr u32 kFighterB = 0x80271144;
constexpr u32 kFighterDirection = 0x80271148;
constexpr u32 kFighterDone = 0x80271158;
constexpr u32 kItemAttacker = 0x8027115C;
constexpr u32 kOwnerFighter = 0x80271174;
constexpr u32 kNoOwner = 0x80271198;
constexpr u32 kAttackerKind = 0x802711AC;
constexpr u32 kItemSpeedKept = 0x802711E4;
constexpr u32 kItemSpeed = 0x802711E8;
constexpr u32 kItemSlowB = 0x80271210;
constexpr u32 kItemFast = 0x80271218;
constexpr u32 kItemFastA = 0x8027122C;
constexpr u32 kItemDirection = 0x80271230;
constexpr u32 kTail = 0x80271240;
constexpr u32 kExit = 0x80271274;
constexpr u32 kFrame = 168;
constexpr u32 kDamageCopy = 24;
constexpr u32 kPositionCopy = 44;
}  // namespace hit_resolution_blocks

// Reads the logged hits, 16 bytes each with the attacker's kind at +0, the attacker at +4 and its
// capsule at +8. For every event it computes a knockback, caps it and may spawn an effect, while
// keeping the index of the largest. The strongest event alone then fills the item's attacker,
// direction and hit fields. With no events logged it returns without touching the item. It does
// not reset the event count itself.
void it_80270E30(Cpu& cpu) {
  namespace b = hit_resolution_blocks;
  constexpr u32 self = at::it_80270E30;
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  auto& f = r.fpr;
  const auto at_sp = [&](u32 offset) { return g[1] + offset; };
  // lis r3, 0x804D; lwz r0 of the event count.
  const auto event_count = [&] {
    g[3] = 0x804D0000;
    g[0] = word(cpu, at::it_804D6D18);
  };
  bool strongest_set = false;
  FloatSavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_float_saved_frame(cpu, b::kFrame, 27, 160, 24, 96);
        g[25] = g[3];
        event_count();
        ppc::cmplw(r, 0, g[0], 0);
        if (g[0] == 0) {
          pc = b::kExit;
          break;
        }
        g[3] = 0x804A0000;
        g[28] = item_of(cpu, g[25]);
        g[29] = at::it_804A0E70;
        // f28 starts from kDirectionA's value, so a knockback has to be greater than that number
        // to be taken as the strongest.
        set_fpr(r, 28, sda2_f32(cpu, data::kDirectionA));
        g[3] = 0x803F0000;
        set_fpr(r, 29, sda2_f32(cpu, data::kGrowthScale));
        f[30].ps0 = sda2_f64(cpu, data::kUnsignedBias);
        g[30] = at_sp(b::kPositionCopy);
        f[31].ps0 = sda2_f64(cpu, data::kSignedBias);
        g[24] = kElementTable;
        g[27] = 0;
        g[31] = 0x43300000;
        pc = b::kLoopTest;
        break;
      case b::kEvent:
        g[6] = word(cpu, g[29] + 8);
        g[4] = word(cpu, g[28] + it::attrs);
        // A nonzero fixed_strength selects the formula that leaves out the damage the item has
        // taken.
        g[0] = word(cpu, g[6] + hc::fixed_strength);
        ppc::cmplw(r, 0, g[0], 0);
        if (g[0] == 0) {
          pc = b::kFromDamage;
          break;
        }
        // The stack doublewords get their high halves from r31 and these words unflipped as low
        // halves, so f30 is the bias to take off: a word of 5 reads as 2^52 + 5.
        set_word(cpu, at_sp(84), g[0]);
        g[3] = common_data(cpu);
        set_word(cpu, at_sp(80), g[31]);
        g[0] = word(cpu, g[6] + hc::growth_percent);
        f[0].ps0 = f64_at(cpu, at_sp(80));
        set_word(cpu, at_sp(92), g[0]);
        set_fpr(r, 0, ppc::fsubs(f[0].ps0, f[30].ps0));
        set_fpr(r, 2, f32_at(cpu, g[3] + 0xA8));
        g[0] = word(cpu, g[6] + hc::base_strength);
        set_word(cpu, at_sp(88), g[31]);
        set_fpr(r, 0, ppc::fmuls(f[2].ps0, f[0].ps0));
        set_fpr(r, 1, f32_at(cpu, g[3] + 0xA4));
        set_word(cpu, at_sp(76), g[0]);
        // With c for the common data, the inner sum is c[0xA8] * c[0xA0] + c[0xA4] * c[0xA8] *
        // fixed_strength. It is kFromDamage's sum with c[0xA8] in place of the item's damage and
        // fixed_strength in place of the capsule's.
        set_fpr(r, 0, ppc::fmuls(f[1].ps0, f[0].ps0));
        set_fpr(r, 1, f32_at(cpu, g[3] + 0xA0));
        f[3].ps0 = f64_at(cpu, at_sp(88));
        set_word(cpu, at_sp(72), g[31]);
        set_fpr(r, 1, ppc::fmadds(f[2].ps0, f[1].ps0, f[0].ps0));
        set_fpr(r, 2, f32_at(cpu, g[4] + 0x1C));
        set_fpr(r, 4, ppc::fsubs(f[3].ps0, f[30].ps0));
        f[0].ps0 = f64_at(cpu, at_sp(72));
        set_fpr(r, 2, ppc::fmuls(f[2].ps0, f[1].ps0));
        set_fpr(r, 3, f32_at(cpu, g[3] + 0xAC));
        set_fpr(r, 4, ppc::fmuls(f[29].ps0, f[4].ps0));
        set_fpr(r, 1, f32_at(cpu, g[3] + 0xB0));
        set_fpr(r, 0, ppc::fsubs(f[0].ps0, f[30].ps0));
        set_fpr(r, 1, ppc::fmadds(f[3].ps0, f[2].ps0, f[1].ps0));
        // growth_percent, scaled by f29, multiplies the whole damage term, and base_strength is
        // added last. A growth of 0 and a base of 30 therefore give 30, whatever the damage term.
        set_fpr(r, 27, ppc::fmadds(f[4].ps0, f[1].ps0, f[0].ps0));
        pc = b::kClamp;
        break;
      // The damage taken is damage_total plus hit_damage_sum. The passes add to that sum before
      // they log the hit, so the current hit is already in it: 20 from before and 12 now give 32.
      case b::kFromDamage:
        g[3] = word(cpu, g[28] + it::damage_total);
        g[0] = word(cpu, g[28] + it::hit_damage_sum);
        // Flips the sign bit for the signed conversion with f31; growth and base below stay
        // unflipped and use f30. Mixing the two would shift the result by 2^31.
        g[3] ^= 0x80000000u;
        g[5] = common_data(cpu);
        g[0] ^= 0x80000000u;
        set_word(cpu, at_sp(84), g[3]);
        g[3] = word(cpu, g[6] + hc::growth_percent);
        set_word(cpu, at_sp(92), g[0]);
        g[0] = word(cpu, g[6] + hc::base_strength);
        set_word(cpu, at_sp(80), g[31]);
        set_fpr(r, 0, f32_at(cpu, g[6] + hc::damage));
        set_word(cpu, at_sp(88), g[31]);
        f[2].ps0 = f64_at(cpu, at_sp(80));
        f[1].ps0 = f64_at(cpu, at_sp(88));
        set_fpr(r, 3, ppc::fsubs(f[2].ps0, f[31].ps0));
        set_word(cpu, at_sp(76), g[3]);
        set_fpr(r, 1, ppc::fsubs(f[1].ps0, f[31].ps0));
        set_fpr(r, 2, f32_at(cpu, g[5] + 0xA4));
        set_word(cpu, at_sp(72), g[31]);
        set_fpr(r, 7, ppc::fadds(f[3].ps0, f[1].ps0));
        set_word(cpu, at_sp(68), g[0]);
        f[4].ps0 = f64_at(cpu, at_sp(72));
        set_word(cpu, at_sp(64), g[31]);
        set_fpr(r, 1, ppc::fmuls(f[0].ps0, f[7].ps0));
        set_fpr(r, 3, f32_at(cpu, g[5] + 0xA0));
        set_fpr(r, 5, ppc::fsubs(f[4].ps0, f[30].ps0));
        f[0].ps0 = f64_at(cpu, at_sp(64));
        set_fpr(r, 1, ppc::fmuls(f[2].ps0, f[1].ps0));
        set_fpr(r, 4, f32_at(cpu, g[4] + 0x1C));
        set_fpr(r, 6, ppc::fmuls(f[29].ps0, f[5].ps0));
        set_fpr(r, 5, f32_at(cpu, g[5] + 0xAC));
        set_fpr(r, 0, ppc::fsubs(f[0].ps0, f[30].ps0));
        // The sum is c[0xA0] * S + c[0xA4] * D * S, with S the damage taken and D the capsule's
        // damage as a float, not cut to a whole number. The item's attribute at +0x1C scales it
        // next.
        set_fpr(r, 2, ppc::fmadds(f[3].ps0, f[7].ps0, f[1].ps0));
        set_fpr(r, 1, f32_at(cpu, g[5] + 0xB0));
        set_fpr(r, 2, ppc::fmuls(f[4].ps0, f[2].ps0));
        set_fpr(r, 1, ppc::fmadds(f[5].ps0, f[2].ps0, f[1].ps0));
        set_fpr(r, 27, ppc::fmadds(f[6].ps0, f[1].ps0, f[0].ps0));
        pc = b::kClamp;
        break;
      // The cap at +0x9C comes before the comparison in kLargest, so of several capped hits the
      // later ones only tie and the earliest is kept.
      case b::kClamp:
        g[3] = common_data(cpu);
        set_fpr(r, 0, f32_at(cpu, g[3] + 0x9C));
        if (fcmp_greater_or_equal(r, f[27].ps0, f[0].ps0)) f[27].ps0 = f[0].ps0;
        pc = b::kEffect;
        break;
      case b::kEffect: {
        // pc defaults to kLargest, so the flag at xDCF_40 suppresses the effect but not the
        // knockback. Item classes 4 and 6 choose the effect by hit_param_b; the other classes take
        // effect 1000 in kFallback.
        pc = b::kLargest;
        g[0] = rt::read8(cpu, g[28] + it::xDCF_40.offset) & it::xDCF_40.mask;
        if (ppc::record(r, g[0]) != 0) break;
        g[0] = word(cpu, g[28] + it::item_class);
        ppc::cmpw(r, 0, g[0], 4);
        if (g[0] == 4) {
          pc = b::kElement;
          break;
        }
        ppc::cmpw(r, 0, g[0], 6);
        pc = g[0] == 6 ? b::kElement : b::kFallback;
        break;
      }
      case b::kElement: {
        set_fpr(r, 0, f32_at(cpu, g[6] + hc::damage));
        store_f32(cpu, at_sp(b::kDamageCopy), f[0].ps0);
        g[3] = word(cpu, g[29] + 8);
        // r6 changes from the capsule to the item's record here; kEffect1005 relies on that when
        // it adds the facing offset.
        g[6] = item_of(cpu, g[25]);
        g[0] = word(cpu, g[3] + hc::hit_param_b) << 2;
        g[5] = g[3] + hc::hit_pos;
        g[3] = word(cpu, g[24] + g[0]);
        const i32 id = i32(g[3]);
        // Ids 1001, 1002, 1004, 1046 and 1145 are spawned as they are, 1000 and 1005 each with
        // their own extra argument. 1003 and ids not named here get no effect.
        ppc::cmpw(r, 0, g[3], 1005);
        if (id == 1005) {
          pc = b::kEffect1005;
          break;
        }
        if (id > 1005) {
          pc = b::kAbove1005;
          break;
        }
        pc = b::kLargest;
        ppc::cmpw(r, 0, g[3], 1003);
        if (id == 1003) break;
        if (id > 1003) {
          pc = b::kEffectId;
          break;
        }
        ppc::cmpw(r, 0, g[3], 1000);
        if (id == 1000) pc = b::kEffect1000;
        else if (id > 1000) pc = b::kEffectId;
        break;
      }
      case b::kAbove1005: {
        const i32 id = i32(g[3]);
        pc = b::kEffectId;
        ppc::cmpw(r, 0, g[3], 1145);
        if (id == 1145) break;
        if (id > 1145) {
          pc = b::kLargest;
          break;
        }
        ppc::cmpw(r, 0, g[3], 1046);
        if (id != 1046) pc = b::kLargest;
        break;
      }
      case b::kEffect1000:
        // The cleared flag tells a callee with variable arguments that no float registers are in
        // use; damage or facing is handed over by address in r6 instead.
        clear_float_args_flag(cpu);
        g[4] = g[25];
        g[6] = at_sp(b::kDamageCopy);
        g[3] = 1000;
        call_guest_at_bl<self, at::efSync_Spawn, 0>(cpu);
        pc = b::kEffect1000Done;
        break;
      case b::kEffectId:
        clear_float_args_flag(cpu);
        g[4] = g[25];
        call_guest_at_bl<self, at::efSync_Spawn, 1>(cpu);
        pc = b::kEffectIdDone;
        break;
      case b::kEffect1005:
        clear_float_args_flag(cpu);
        g[4] = g[25];
        g[6] += it::facing;
        call_guest_at_bl<self, at::efSync_Spawn, 2>(cpu);
        pc = b::kEffect1005Done;
        break;
      case b::kEffect1000Done:
      case b::kEffectIdDone:
      case b::kEffect1005Done:
        pc = b::kLargest;
        break;
      // Passes a stack copy of the hit position. r3 carries the first word of it, so that word has
      // to be stored before r3 takes the effect id.
      case b::kFallback:
        g[3] = word(cpu, g[6] + hc::hit_pos);
        g[4] = g[25];
        g[0] = word(cpu, g[6] + hc::hit_pos + 4);
        g[5] = g[30];
        clear_float_args_flag(cpu);
        set_word(cpu, at_sp(b::kPositionCopy), g[3]);
        g[3] = 1000;
        set_word(cpu, at_sp(b::kPositionCopy + 4), g[0]);
        g[0] = word(cpu, g[6] + hc::hit_pos + 8);
        set_word(cpu, at_sp(b::kPositionCopy + 8), g[0]);
        g[6] = word(cpu, g[29] + 8) + hc::damage;
        call_guest_at_bl<self, at::efSync_Spawn, 3>(cpu);
        pc = b::kLargest;
        break;
      case b::kLargest:
        pc = b::kNextEvent;
        // Strictly greater, so equal knockbacks keep the earlier event: 40, 55 and 55 leave index
        // 1 if the starting value is below 55.
        if (!fcmp_greater(r, f[27].ps0, f[28].ps0)) break;
        f[28].ps0 = f[27].ps0;
        g[26] = g[27];
        strongest_set = true;
        break;
      case b::kNextEvent:
        g[29] += kHitEventSize;
        g[27] += 1;
        pc = b::kLoopTest;
        break;
      // The entry comes here first, with at least one event. Once the index reaches the count, r29
      // is turned to the strongest event and stays there for the rest of the function; index 3
      // lands at +48.
      case b::kLoopTest: {
        event_count();
        ppc::cmplw(r, 0, g[27], g[0]);
        if (g[27] < g[0]) {
          pc = b::kEvent;
          break;
        }
        // No event beat the starting value: the guest indexes with the
        // caller's r26.
        if (!strongest_set) rt::check_unset_register(cpu);
        g[3] = 0x804A0000;
        g[4] = g[26] << 4;
        g[0] = at::it_804A0E70;
        g[29] = g[0] + g[4];
        g[0] = word(cpu, g[29]);
        const i32 kind = i32(g[0]);
        ppc::cmpw(r, 0, g[0], 2);
        if (kind == 2) {
          pc = b::kItemAttacker;
          break;
        }
        pc = b::kTail;
        // Kinds other than 1 and 2 skip the attacker fields and the direction but still reach
        // kTail, which needs only the event's capsule.
        if (kind > 2) break;
        ppc::cmpw(r, 0, g[0], 1);
        if (kind < 1) break;
        g[5] = word(cpu, g[29] + 4);
        g[0] = 0;
        g[3] = rt::read8(cpu, g[5] + ft::player_slot);
        set_word(cpu, g[28] + it::fighter_slot, g[3]);
        g[3] = word(cpu, g[5] + ft::gobj);
        // A fighter attacker is stored in owner_candidate, while an item attacker's fighter owner
        // goes into second_owner_candidate. The one not used is set to 0, so nothing from an older
        // hit shows through.
        set_word(cpu, g[28] + it::owner_candidate, g[3]);
        set_word(cpu, g[28] + it::second_owner_candidate, g[0]);
        set_fpr(r, 1, f32_at(cpu, g[28] + it::pos));
        set_fpr(r, 0, f32_at(cpu, g[5] + ft::cur_pos));
        // The direction is seen from the item hit: A if it stands at the greater x, B otherwise, a
        // tie included.
        if (!fcmp_greater(r, f[1].ps0, f[0].ps0)) {
          pc = b::kFighterB;
          break;
        }
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionA));
        pc = b::kFighterDirection;
        break;
      }
      case b::kFighterB:
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionB));
        pc = b::kFighterDirection;
        break;
      case b::kFighterDirection:
        store_f32(cpu, g[28] + it::xCCC, f[0].ps0);
        g[4] = g[25];
        g[3] = word(cpu, g[5] + ft::gobj);
        call_guest_at_bl<self, at::it_8027B4A4>(cpu);
        pc = b::kFighterDone;
        break;
      case b::kFighterDone:
        pc = b::kTail;
        break;
      case b::kItemAttacker:
        // r24 and r26 are free for new use here: the effect table was last needed in the loop, and
        // the strongest index has already been turned into r29.
        g[24] = word(cpu, g[29] + 4);
        g[26] = word(cpu, g[24] + it::owner);
        ppc::cmplw(r, 0, g[26], 0);
        if (g[26] == 0) {
          pc = b::kNoOwner;
          break;
        }
        g[3] = g[26];
        call_guest_at_bl<self, at::ftLib_IsFighter>(cpu);
        pc = b::kOwnerFighter;
        break;
      case b::kOwnerFighter:
        ppc::cmpw(r, 0, g[3], 0);
        if (g[3] == 0) {
          pc = b::kNoOwner;
          break;
        }
        g[3] = gobj_user_data(cpu, g[26]);
        g[0] = 0;
        g[3] = rt::read8(cpu, g[3] + ft::player_slot);
        set_word(cpu, g[28] + it::fighter_slot, g[3]);
        set_word(cpu, g[28] + it::owner_candidate, g[0]);
        set_word(cpu, g[28] + it::second_owner_candidate, g[26]);
        pc = b::kAttackerKind;
        break;
      case b::kNoOwner:
        // Slot 6 with both candidates at 0 is stored for an attacking item that has no owner or
        // whose owner is not a fighter.
        g[3] = 6;
        g[0] = 0;
        set_word(cpu, g[28] + it::fighter_slot, g[3]);
        set_word(cpu, g[28] + it::owner_candidate, g[0]);
        set_word(cpu, g[28] + it::second_owner_candidate, g[0]);
        pc = b::kAttackerKind;
        break;
      case b::kAttackerKind:
        g[0] = word(cpu, g[24] + it::kind);
        set_word(cpu, g[28] + it::xCB4, g[0]);
        g[3] = word(cpu, g[24] + it::pos);
        g[0] = word(cpu, g[24] + it::pos + 4);
        set_word(cpu, g[28] + it::xCE0, g[3]);
        set_word(cpu, g[28] + it::xCE0 + 4, g[0]);
        g[0] = word(cpu, g[24] + it::pos + 8);
        set_word(cpu, g[28] + it::xCE0 + 8, g[0]);
        set_fpr(r, 2, f32_at(cpu, g[24] + it::vel));
        set_fpr(r, 0, sda2_f32(cpu, data::kSignThreshold));
        if (!fcmp_less(r, f[2].ps0, f[0].ps0)) {
          pc = b::kItemSpeedKept;
          break;
        }
        f[1].ps0 = ppc::fneg(f[2].ps0);
        pc = b::kItemSpeed;
        break;
      case b::kItemSpeedKept:
        f[1].ps0 = f[2].ps0;
        pc = b::kItemSpeed;
        break;
      case b::kItemSpeed:
        g[3] = common_data(cpu);
        // The speed limit here is the common data's +0x78, not the +0xD4 of it_802706D0, so for a
        // speed between the two limits one function goes by position and the other by motion.
        set_fpr(r, 0, f32_at(cpu, g[3] + 0x78));
        if (!fcmp_less(r, f[1].ps0, f[0].ps0)) {
          pc = b::kItemFast;
          break;
        }
        set_fpr(r, 1, f32_at(cpu, g[28] + it::pos));
        set_fpr(r, 0, f32_at(cpu, g[24] + it::pos));
        if (!fcmp_greater(r, f[1].ps0, f[0].ps0)) {
          pc = b::kItemSlowB;
          break;
        }
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionA));
        pc = b::kItemDirection;
        break;
      case b::kItemSlowB:
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionB));
        pc = b::kItemDirection;
        break;
      // The signs are the reverse of it_802706D0's, which stores the attacker's side where this
      // stores the target's. An attacker with speed -3 comes from the greater x, so the item hit
      // gets B.
      case b::kItemFast:
        set_fpr(r, 0, sda2_f32(cpu, data::kSignThreshold));
        if (!fcmp_less(r, f[2].ps0, f[0].ps0)) {
          pc = b::kItemFastA;
          break;
        }
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionB));
        pc = b::kItemDirection;
        break;
      case b::kItemFastA:
        set_fpr(r, 0, sda2_f32(cpu, data::kDirectionA));
        pc = b::kItemDirection;
        break;
      case b::kItemDirection:
        store_f32(cpu, g[28] + it::xCCC, f[0].ps0);
        g[4] = g[25];
        g[3] = word(cpu, g[24] + it::gobj);
        call_guest_at_bl<self, at::it_8027B508>(cpu);
        pc = b::kTail;
        break;
      // Common end for all attacker kinds. The strongest event's capsule gives the hit parameters,
      // and f28 still holds the capped knockback found in the loop.
      case b::kTail:
        g[3] = word(cpu, g[29] + 8);
        g[0] = word(cpu, g[3] + hc::hit_param_a);
        set_word(cpu, g[28] + it::xCAC, g[0]);
        store_f32(cpu, g[28] + it::hit_strength, f[28].ps0);
        g[3] = word(cpu, g[29] + 8);
        g[0] = word(cpu, g[3] + hc::hit_param_b);
        set_word(cpu, g[28] + it::xCC4, g[0]);
        g[3] = word(cpu, g[29] + 8);
        g[0] = rt::read8(cpu, g[28] + 0xDCF);
        // Moves the top bit of the capsule's byte at +0x43 to bit 0x02 of the item's: 0x80 there
        // turns 0x41 into 0x43, and a clear top bit turns 0x43 into 0x41.
        g[3] = (rt::read8(cpu, g[3] + 0x43) >> 7) & 1;
        g[0] = (g[0] & ~0x02u) | (g[3] << 1);
        rt::write8(cpu, g[28] + 0xDCF, u8(g[0]));
        pc = b::kExit;
        break;
      case b::kExit:
        leave_float_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_80270E30", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
