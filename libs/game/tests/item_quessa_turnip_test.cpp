// The turnip's paths as tables: the face draw with signed running totals and
// an empty face table, the spawn of every kind it singles out with the
// descriptor it fills, the pick-ups' order, the landing masks, the life
// countdown at its edges, and the routines it shares with other kinds.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_quessa_turnip_test {
namespace item_quessa_turnip_test {
namespace {

// Each test fills the guest memory, runs one routine and compares the exact list of callees, so an
// added, dropped or reordered call fails even when the stored words agree. Expected values sit in
// tables beside the inputs that cause them. The fixture members made, drawn and contact steer the
// stubs' results, and the item's face, damage, flag and scale words link the spawn to the later
// pick-up, throw and drop.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000, kCommon = 0x80670000;
constexpr u32 kItemData = 0x80680000;

constexpr u32 kUnsetVeg = 0x8011CF84, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kAnimNow = 0x802694CC;
constexpr u32 kRemove = 0x8026A8EC, kHold = 0x8026AB54, kSoundsOn = 0x8026BCF4, kMute = 0x8026BD0C;
// The smoke tests call the same address 0x80272DB0 kBounce.
constexpr u32 kForget = 0x8026B894, kStageStep = 0x8026DAA8, kHitDamage = 0x80272460, kVictim = 0x80272DB0;
constexpr u32 kPose = 0x80273670, kScaleTo = 0x80274484, kOwnerScale = 0x80274594, kLife = 0x80275158;
constexpr u32 kBounceOff = 0x80276FC4, kRandi = 0x80380580, kFall = 0x80272860, kSpin = 0x80274658;
constexpr u32 kReflect = 0x80273030, kShield = 0x80273078;

constexpr u32 kFace = 0x802BD32C, kSpawnVeg = 0x802BD4AC, kPickedUp = 0x802BD628, kAnim4 = 0x802BD6D4;
constexpr u32 kPhys4 = 0x802BD6DC, kAnim1 = 0x802BD6E0, kPhys1 = 0x802BD718, kThrown = 0x802BD748;
constexpr u32 kAnim3 = 0x802BD7E0, kPhys3 = 0x802BD818, kColl3 = 0x802BD864, kDropped = 0x802BD8CC;
constexpr u32 kDmgDealt = 0x802BD938, kClanked = 0x802BD978, kReflected = 0x802BD99C, kHitShield = 0x802BD9C0;
constexpr u32 kShieldBounced = 0x802BD9E4;

// Keeps the bits as they are, so a stored word is compared as the single it holds, with no
// widening.
f32 single(u32 bits) { return std::bit_cast<f32>(bits); }

struct TurnipPaths : ::testing::Test {
  TurnipPaths() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The fall numbers are reached through the item's own pointer at +0xCC, while the spin number
    // is reached through a pointer at a fixed global address. All are exact binary fractions, so
    // they can be compared for equality after widening to double.
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, -7.5f);
    f.set_u32(0x804D6D28, kItemData);
    f.set_f32(kItemData + 0x68, 0.0625f);
    f.set_f32(kAttrs, 321.0f);
    f.set_u32(kItem + 0x518, kOwner);
    for (const u32 callee : {kUnsetVeg, kEnterState, kAnimNow, kRemove, kHold, kSoundsOn, kMute, kForget, kHitDamage,
                             kVictim, kPose, kScaleTo, kOwnerScale, kLife, kBounceOff, kFall, kSpin, kReflect})
      f.stub(callee);
    // A nonzero result on purpose: the shield bounce event must return 0, so a routine that passed
    // its callee's result through would return 0x55 and fail.
    f.stub(kShield, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kStageStep, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.register_unit("vantor/it/kinds/itquessaturnip");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Writes the face count and the interleaved pairs of weight and damage. The damage list must be
  // at least as long as the weights, since both are read with the same index. Words past the new
  // count keep what an earlier case left there.
  void faces(std::vector<u32> weights, std::vector<u32> damage) {
    f.set_u32(kAttrs + 4, u32(weights.size()));
    for (u32 i = 0; i < weights.size(); ++i) {
      f.set_u32(kAttrs + 8 + 8 * i, weights[i]);
      f.set_u32(kAttrs + 12 + 8 * i, damage[i]);
    }
  }
  u32 spawn(u32 kind) {
    // Gives the position 2.5, 1.5, 0.5, three different values, so swapped components would show
    // in the descriptor.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, 2.5f - f32(i));
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 0x85;
    f.cpu().regs.gpr[6] = kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return item_smoke::run(f, kSpawnVeg, kOwner);
  }

  u32 made = kGObj, drawn = 0, contact = 0;
  testing::PortFixture f;
};

TEST_F(TurnipPaths, FaceDrawComparesSignedAndReadsOnePastTheTable) {
  // The compare is signed. The draw 0x80000000 is negative, so it is below 5 and takes face 0;
  // compared unsigned it would pass every total and give -1. With a first weight of -2 the totals
  // are -2, 1 and 3, so a draw of 0 skips face 0 and takes face 1.
  const struct {
    const char* what;
    std::vector<u32> weights;
    u32 after;  // the word after the last entry's weight
    u32 drawn, sum, face;
  } cases[] = {
      {"below the first", {5, 3, 2}, 0, 4, 10, 0},
      {"on the first total", {5, 3, 2}, 0, 5, 10, 1},
      {"the last", {5, 3, 2}, 0, 9, 10, 2},
      {"past every total", {5, 3, 2}, 0, 10, 10, u32(-1)},
      {"negative draw", {5, 3, 2}, 0, 0x80000000, 10, 0},
      {"a negative weight", {0xFFFFFFFE, 3, 2}, 0, 0, 3, 1},
      {"past the end reads the next word", {1}, 0x7FFFFFFF, 4, 1, u32(-1)},
      {"empty table", {}, 0, 0, 0, u32(-1)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    faces(k.weights, std::vector<u32>(k.weights.size(), 0));
    // Set for every case, because the faces helper leaves old words behind the table. With one
    // face it lands at kAttrs + 16, where a second weight would be, and the expected bound of 1
    // shows that it is not added to the sum.
    f.set_u32(kAttrs + 8 + 8 * u32(k.weights.size()), k.after);
    drawn = k.drawn;
    EXPECT_EQ(item_smoke::run(f, kFace, kGObj), k.face);
    // The draw is made even for an empty table, with a bound of 0.
    ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
    EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), k.sum);
  }
}

TEST_F(TurnipPaths, SpawnFillsTheDescriptorAndSetsUpEachKind) {
  // The requested kind decides which setup runs, and the kind read from the item decides where the
  // scale goes: 99 and 7 use +0xDE0, 6 uses +0xDE8, and 5 fetches the scale but stores it in
  // neither slot.
  const struct {
    u32 kind, item_kind;
    std::vector<u32> calls;
    bool dde0, dde8;
  } cases[] = {
      {99, 99, {kSpawn, kLife, kRandi, kMute, kHold, kOwnerScale}, true, false},
      {7, 7, {kSpawn, kHold, kOwnerScale}, true, false},
      {6, 6, {kSpawn, kHold, kOwnerScale}, false, true},
      {12, 12, {kSpawn, kHold}, false, false},
      {5, 5, {kSpawn, kHold, kOwnerScale}, false, false},
      // The scale's slot follows the kind read back from the item.
      {5, 99, {kSpawn, kHold, kOwnerScale}, true, false},
  };
  faces({5, 3, 2}, {0x81, 0x82, 0x83});
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kind << " " << k.item_kind);
    f.clear_calls();
    f.set_u32(kItem + 0x10, k.item_kind);
    f.set_f32(kItem + 0x38, 1.75f);
    // Marker values. A slot that still holds 0xEEEE afterwards was not written, which a zero could
    // not prove.
    f.set_u32(kItem + 0xDE0, 0xEEEE);
    f.set_u32(kItem + 0xDE8, 0xEEEE);
    f.set_u32(kItem + 0xDE4, 0xEEEE);
    f.set_u8(kItem + 0xDD4, 0xFF);
    // The totals are 5, 8 and 10, so a draw of 8 falls to the third face, index 2, with damage
    // 0x83.
    drawn = 8;
    EXPECT_EQ(spawn(k.kind), kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    const auto sp = f.calls_to(kSpawn).at(0);
    const u32 d = sp.arg(3);
    // The descriptor lies in the routine's own stack frame, 0x24 above the stack pointer at the
    // call. Its fields are read after the return, so they must not be overwritten by anything that
    // runs after the spawn.
    EXPECT_EQ(d, sp.sp + 0x24);
    EXPECT_EQ(w(d), kOwner);
    EXPECT_EQ(w(d + 4), kOwner);
    EXPECT_EQ(w(d + 8), k.kind);
    // The position is written twice, at +0x14 and +0x20, and the three words from +0x2C are
    // zeroed.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(single(w(d + 0x14 + 4 * i)), 2.5f - f32(i));
      EXPECT_EQ(single(w(d + 0x20 + 4 * i)), 2.5f - f32(i));
      EXPECT_EQ(w(d + 0x2C + 4 * i), 0u);
    }
    EXPECT_EQ(single(w(d + 0x38)), -1.0f);
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(w(d + 0x40), 0u);
    // Only the top bit is checked; the other bits of this byte are left open.
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0x80);
    const auto hold = f.calls_to(kHold).at(0);
    EXPECT_EQ(hold.arg(3), kGObj);
    EXPECT_EQ(hold.arg(4), kOwner);
    EXPECT_EQ(hold.arg(5), 0x85u);
    EXPECT_EQ(w(kItem + 0xDE0), k.dde0 ? std::bit_cast<u32>(1.75f) : 0xEEEEu);
    EXPECT_EQ(w(kItem + 0xDE8), k.dde8 ? std::bit_cast<u32>(1.75f) : 0xEEEEu);
    if (k.kind == 99) {
      EXPECT_EQ(f.calls_to(kLife).at(0).farg(1), 321.0);
      EXPECT_EQ(w(kItem + 0xDD8), 2u);
      EXPECT_EQ(w(kItem + 0xDDC), 0x83u);
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD4), 0x7F);
      EXPECT_EQ(w(kItem + 0xDE4), kOwner);
    } else {
      EXPECT_EQ(w(kItem + 0xDE4), 0xEEEEu);
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD4), 0xFF);
    }
  }
}

TEST_F(TurnipPaths, SpawnThatMakesNothingReturnsZeroAndDoesNothingMore) {
  // A null result must stop the routine at once: no life, no draw and no hold, although the kind
  // is 99.
  made = 0;
  EXPECT_EQ(spawn(99), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
}

TEST_F(TurnipPaths, NoFaceStoresMinusOneAndTheWordBeforeTheTable) {
  faces({}, {});
  f.set_u32(kItem + 0x10, 99);
  spawn(99);
  EXPECT_EQ(w(kItem + 0xDD8), u32(-1));
  // The damage of face i is read from kAttrs + 12 + 8 * i. For i = -1 that is kAttrs + 4, the
  // count word.
  EXPECT_EQ(w(kItem + 0xDDC), 0u);  // the face count, 0
  f.clear_calls();
  f.set_u8(kItem + 0xDD4, 0);
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), -1.0);
}

TEST_F(TurnipPaths, PickUpsEnterTheirStateInOrder) {
  // The later pick-up's state from the first site, the first pick-up's from the second.
  plant_calls(f, kPickedUp, {kPose, kEnterState, kEnterState, kSoundsOn, kAnimNow});
  // Just the top bit marks a later pick-up: 0x7F still counts as the first, and 0x80 as a repeat.
  for (const u8 flag : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(int(flag));
    f.clear_calls();
    // This is -8388607 in two's complement. An unsigned conversion would pose the item with a
    // number above four billion instead.
    f.set_u32(kItem + 0xDD8, 0xFF800001);  // signed, exact as a single
    f.set_u8(kItem + 0xDD4, flag);
    item_smoke::run(f, kPickedUp, kGObj);
    const bool again = flag & 0x80;
    EXPECT_EQ(item_smoke::call_targets(f), again ? (std::vector<u32>{kPose, kEnterState, kAnimNow})
                                                 : (std::vector<u32>{kPose, kEnterState, kSoundsOn, kAnimNow}));
    const auto pose = f.calls_to(kPose).at(0);
    EXPECT_EQ(pose.arg(4), 0u);
    EXPECT_EQ(pose.farg(1), -8388607.0);
    const auto st = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(st.arg(4), again ? 4u : 0u);
    EXPECT_EQ(st.arg(5), 2u);
    // The link register tells which of the two planted state calls ran. The pose call comes first,
    // so the calls at +4 and +8 return to +8 and +12.
    EXPECT_EQ(st.lr, kPickedUp + (again ? 8 : 12));
    // The routine sets the top bit and keeps the other seven, so 0x7F becomes 0xFF.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD4), flag | 0x80);
  }
}

TEST_F(TurnipPaths, ThrowAndDropPoseTheFaceAfterTheirState) {
  f.set_u32(kItem + 0xDD8, 3);
  // Bit 15 is set so that a 16-bit signed load would show, as 0xFFFF8000.
  f.set_u32(kItem + 0xDDC, 0x8000);
  f.set_f32(kItem + 0xDE0, 0.8125f);
  item_smoke::run(f, kThrown, kGObj);
  // Here the state is entered before the pose, the reverse of a pick-up, and the damage and scale
  // follow.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kPose, kHitDamage, kScaleTo}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 6u);
  EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 3.0);
  const auto hit = f.calls_to(kHitDamage)[0];
  EXPECT_EQ(hit.arg(3), kItem + 0x5D4);
  EXPECT_EQ(hit.arg(4), 0x8000u);
  EXPECT_EQ(hit.arg(5), kGObj);
  const auto sc = f.calls_to(kScaleTo)[0];
  EXPECT_EQ(sc.arg(3), kGObj);
  EXPECT_EQ(sc.arg(4), kRoot);
  EXPECT_EQ(sc.farg(1), 0.8125);
  f.clear_calls();
  item_smoke::run(f, kDropped, kGObj);
  // A drop sets neither damage nor scale, unlike the throw.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kPose}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 6u);
  EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 3.0);
}

TEST_F(TurnipPaths, LandingMaskDecidesBounceOrEnd) {
  // Bit 1 or bit 3 makes it bounce, whatever the other bits are. Without them bit 0 alone gives
  // the result, so 0x11 returns 1 and 0x10 returns 0.
  const struct {
    u32 mask, result;
    bool bounces;
  } cases[] = {{0, 0, false},  {1, 1, false},    {2, 0, true},     {3, 0, true},          {8, 0, true},
               {0xF, 0, true}, {0x10, 0, false}, {0x11, 1, false}, {0xFFFFFFF3, 0, true}, {0xFFFFFFF1, 1, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mask);
    f.clear_calls();
    contact = k.mask;
    EXPECT_EQ(item_smoke::run(f, kColl3, kGObj), k.result);
    if (k.bounces) {
      EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kStageStep, kBounceOff, kEnterState}));
      // The whole mask is handed on, not just the bits that chose the bounce.
      EXPECT_EQ(f.calls_to(kBounceOff)[0].arg(4), k.mask);
      EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
      EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
    } else {
      EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kStageStep}));
    }
  }
}

TEST_F(TurnipPaths, LifeCountdownEndsAtZero) {
  // One is taken off before the test, and the item ends when the rest is zero or less: 1.0 ends at
  // 0.0, while 1.5 lives on with 0.5. Infinity minus one is still infinity, so it never runs out.
  const struct {
    f32 life, after;
    u32 result;
  } cases[] = {{2.0f, 1.0f, 0},
               {1.0f, 0.0f, 1},
               {1.5f, 0.5f, 0},
               {0.5f, -0.5f, 1},
               {std::numeric_limits<f32>::infinity(), std::numeric_limits<f32>::infinity(), 0}};
  for (const u32 fn : {kAnim1, kAnim3}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(k.life);
      f.set_f32(kItem + 0xD44, k.life);
      EXPECT_EQ(item_smoke::run(f, fn, kGObj), k.result);
      EXPECT_EQ(single(w(kItem + 0xD44)), k.after);
    }
    // A quiet NaN stays NaN after the subtraction and compares false with zero, so the item lives
    // on.
    f.set_u32(kItem + 0xD44, 0x7FC00000);
    EXPECT_EQ(item_smoke::run(f, fn, kGObj), 0u);
  }
  // A life of 1.0 would end the item in the two routines above; this one must leave the word alone
  // and return 0.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(item_smoke::run(f, kAnim4, kGObj), 0u);
  EXPECT_EQ(single(w(kItem + 0xD44)), 1.0f);
  f.clear_calls();
  item_smoke::run(f, kPhys4, kGObj);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TurnipPaths, FallsAndSpinsWithTheCommonAttributes) {
  item_smoke::run(f, kPhys1, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kFall}));
  EXPECT_EQ(f.calls_to(kFall)[0].farg(1), 0.375);
  EXPECT_EQ(f.calls_to(kFall)[0].farg(2), -7.5);
  f.clear_calls();
  item_smoke::run(f, kPhys3, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kFall, kSpin}));
  EXPECT_EQ(f.calls_to(kSpin)[0].arg(3), kGObj);
  // The spin speed comes from the global item data, not from the common attributes that feed the
  // fall.
  EXPECT_EQ(f.calls_to(kSpin)[0].farg(1), 0.0625);
}

TEST_F(TurnipPaths, HitEventsBounceAndLiveOn) {
  const struct {
    u32 fn;
    std::vector<u32> calls;
  } cases[] = {{kDmgDealt, {kVictim, kEnterState}},
               {kClanked, {kVictim}},
               {kHitShield, {kVictim}},
               {kShieldBounced, {kShield}},
               {kReflected, {kReflect}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fn);
    f.clear_calls();
    // Zero keeps the item alive in all five events, even where the stub returned 0x55.
    EXPECT_EQ(item_smoke::run(f, k.fn, kGObj), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  }
  f.clear_calls();
  // Run again because the log is cleared for every case and last held only the reflect call.
  item_smoke::run(f, kDmgDealt, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
}

}  // namespace
}  // namespace item_quessa_turnip_test
}  // namespace korv::game::item_quessa_turnip_test
