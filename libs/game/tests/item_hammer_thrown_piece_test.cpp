// The hammer and the piece Puvel throws out, on the port fixture: both
// spawns' descriptors in their order of stores, the hammer's calls in order
// with the effect chosen by the airborne word read back after the pick-up,
// its Destroyed event with and without an owner, the piece's countdown start
// and set-up, the shared countdown (also the laid egg's) at its edges, the
// fall and the contact end, and the forwarders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_hammer_thrown_piece_test {
namespace item_hammer_thrown_piece_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Checks the same functions down to the order of their stores and the full list of calls. The
// descriptor is rebuilt from the write log at its known place in the spawn's frame, and the item's
// words are read back afterwards. A direct run starts with an empty call list, whereas a spawn
// made through the raw call needs it cleared first.
constexpr u32 kHammerDestroyed = 0x802ADC04, kHammerRemove = 0x802ADC34, kHammerSpawn = 0x802ADC54;
constexpr u32 kHammerPickedUp = 0x802ADD88, kHammerEvtUnk = 0x802ADDB0;
constexpr u32 kPieceSpawn = 0x802ADA1C, kPieceStart = 0x802ADAF0, kPieceAnim = 0x802ADB48;
constexpr u32 kPiecePhys = 0x802ADB80, kPieceColl = 0x802ADBB0, kPieceEvtUnk = 0x802ADBE4;
constexpr u32 kLaidEggAnim2 = 0x802F32F8;

constexpr u32 kEffect = 0x800676F0, kDropHammer = 0x800F539C, kOwnerBits = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC, kGive = 0x8026AB54, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundTouch = 0x8026DFB0, kFall = 0x80272860;
constexpr u32 kEffectJoint = 0x80272C90, kSetLife = 0x80275158;
constexpr u32 kJoint = 0x806B0000, kVelocity = 0x806B1000;
// Every ordered comparison with a NaN is false, so a countdown holding one never reports its end.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stubs the callees as a group, except the pick-up, which gets its own stub so that a test can
// change the item in the middle of a spawn.
struct HammerAndPiece : Projectile {
  HammerAndPiece()
      : Projectile({"vantor/it/kinds/itpuvelhammer", "vantor/it/kinds/it_2ADA", "vantor/it/kinds/itumvariegglay"}) {
    stub_all({kEffect, kDropHammer, kOwnerBits, kCreate, kEnterState, kDestroy, kUngrabbable, kForget, kBoxCentre,
              kGroundTouch, kFall, kEffectJoint, kSetLife});
    // Overwrites the airborne word during the pick-up when a test asks for it, which shows whether
    // the spawn reads the word again or keeps its argument.
    f.stub(kGive, [this](rt::Cpu&) {
      if (airborne_at_pick_up) f.set_u32(kItem + 0xDD4, *airborne_at_pick_up);
    });
    // The piece's life, handed to the life-setting call.
    f.set_f32(kAttrs, 12.5f);
  }
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Turns the write log into descriptor offsets in store order. The text before the colon is the
  // address in hex; stores outside the 0x48 bytes or off a word boundary are dropped.
  static std::vector<u32> stored(const mem::WriteLog& log, u32 desc) {
    std::vector<u32> order;
    for (const std::string& s : testing::store_texts(log)) {
      const u32 a = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
      if (a >= desc && a < desc + 0x48 && a % 4 == 0) order.push_back(a - desc);
    }
    return order;
  }
  std::optional<u32> airborne_at_pick_up;
};

TEST_F(HammerAndPiece, HammerSpawnPicksTheEffectByTheAirborneWord) {
  struct Case {
    const char* what;
    u32 airborne;
    std::optional<u32> after_pick_up;
    u32 effect;
  };
  // 0x101 would pass for 1 if only the low byte were compared. In the last case 0 is passed in but
  // the pick-up writes 1, and 1177 is chosen.
  const Case cases[] = {
      {"in the air", 1, {}, 1177},    {"on the ground", 0, {}, 1176},     {"two is not one", 2, {}, 1176},
      {"high bits", 0x101, {}, 1176}, {"all bits", 0xFFFFFFFF, {}, 1176}, {"read back after the pick-up", 0, 1, 1177},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    airborne_at_pick_up = k.after_pick_up;
    set_vec(kPos, 2.5f, 3.5f, -4.5f);
    const u32 desc = kStackTop - 152 + 48;
    // Starting from 0x7F, the expected 0xFF shows that the top bit is set and the other seven are
    // kept.
    f.set_u8(desc + 0x44, 0x7F);
    words[kCreate] = {kGObj};
    words[kEffectJoint] = {kJoint};
    f.clear_calls();
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 44, r.gpr[6] = k.airborne;
    r.fpr[1] = {-1.0, -1.0};
    const mem::WriteLog log = f.call(kHammerSpawn);
    EXPECT_EQ(r.gpr[3], kGObj);
    // Offsets 0x14 to 0x1C are absent: the spawn passes their address to the box-centre call,
    // whose stub writes nothing.
    EXPECT_EQ(stored(log, desc),
              (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
    EXPECT_EQ(word(desc + 8), 51u);
    EXPECT_EQ(get(desc + 0x28), -4.5f);
    EXPECT_EQ(get(desc + 0x38), -1.0f);
    EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xFF);
    EXPECT_EQ(word(desc), kOwner);
    EXPECT_EQ(word(desc + 4), kOwner);
    // The pick-up has to come before the effect, since the effect's number depends on the word as
    // the pick-up leaves it.
    EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kOwnerBits, kGive, kEffectJoint, kEffect}));
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
    EXPECT_EQ(f.calls_to(kOwnerBits).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kOwnerBits).at(0).arg(4), kOwner);
    const auto give = f.calls_to(kGive).at(0);
    EXPECT_EQ(give.arg(3), kGObj);
    EXPECT_EQ(give.arg(4), kOwner);
    EXPECT_EQ(give.arg(5), 44u);
    EXPECT_EQ(f.calls_to(kEffectJoint).at(0).arg(3), kGObj);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), kGObj);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 0u);
    EXPECT_EQ(effect.arg(6), k.effect);
    EXPECT_EQ(effect.arg(7), kJoint);
    EXPECT_FALSE(effect.float_args());
  }
  // No item: nothing stored in it, nothing else called.
  airborne_at_pick_up.reset();
  // A marker that must survive, as the spawn has no item to store the airborne word in.
  f.set_u32(kItem + 0xDD4, 0x12345678);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner, f.cpu().regs.gpr[4] = kPos, f.cpu().regs.gpr[6] = 1;
  f.call(kHammerSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
  EXPECT_EQ(word(kItem + 0xDD4), 0x12345678u);
}

TEST_F(HammerAndPiece, HammerEventsAndRemoval) {
  f.set_u32(kItem + 0x518, kOwner);
  run(kHammerDestroyed);
  ASSERT_EQ(targets(), (std::vector<u32>{kDropHammer}));
  EXPECT_EQ(f.calls()[0].arg(3), kOwner);
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 8);
  // A null owner is tested before the call, so nothing is dropped.
  f.set_u32(kItem + 0x518, 0);
  run(kHammerDestroyed);
  EXPECT_TRUE(f.calls().empty());
  run(kHammerRemove);
  ASSERT_EQ(targets(), (std::vector<u32>{kDestroy}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  run(kHammerPickedUp);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  // Both events hand on the departing object from r4 unchanged.
  for (const u32 event : {kHammerEvtUnk, kPieceEvtUnk}) {
    run(event, kOwner);
    ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(4), kOwner);
  }
}

TEST_F(HammerAndPiece, PieceSpawnHasNoOwnerAndAFlatStart) {
  set_vec(kPos, 6.25f, -0.5f, 77.0f);
  set_vec(kVelocity, 1.5f, 2.75f, -0.125f);
  const u32 desc = kStackTop - 112 + 28;
  // The counterpart of the hammer's 0x7F: from 0x00 only the top bit appears, giving 0x80.
  f.set_u8(desc + 0x44, 0x00);
  f.set_u8(kItem + 0xDCE, 0xFF);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kPos, r.gpr[4] = kVelocity;
  r.fpr[1] = {1.0, 1.0};
  const mem::WriteLog log = f.call(kPieceSpawn);
  // 0x28 appears twice: the position is copied whole and its z is then overwritten with zero. The
  // second copy at 0x14 is made after that, so it is flat as well; made earlier, it would still
  // carry 77.
  EXPECT_EQ(stored(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x2C, 0x30,
                                                 0x34, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 8), 52u);
  EXPECT_EQ(get(desc + 0x20), 6.25f);
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(desc + 0x14), 6.25f);
  EXPECT_EQ(get(desc + 0x18), -0.5f);
  EXPECT_EQ(get(desc + 0x1C), 0.0f);
  EXPECT_EQ(get(desc + 0x2C), 1.5f);
  // Only the position is flattened; the velocity's z goes through as given.
  EXPECT_EQ(get(desc + 0x34), -0.125f);
  EXPECT_EQ(get(desc + 0x38), 1.0f);
  EXPECT_EQ(word(desc), 0u);
  EXPECT_EQ(word(desc + 4), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x80);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kSetLife, kUngrabbable, kEnterState}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 12.5);
  // The start function runs inside the spawn, so its 32-byte frame lies below the spawn's 112
  // bytes.
  EXPECT_EQ(f.calls_to(kUngrabbable).at(0).sp, kStackTop - 112 - 32);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFE);
  // No item: nothing more.
  f.clear_calls();
  r.gpr[3] = kPos, r.gpr[4] = kVelocity;
  f.call(kPieceSpawn);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate}));
}

// The step subtracts 1 before it tests for zero or below, so a life of 1 ends on its first step
// and a life already at 0 or -3 ends at once too.
TEST_F(HammerAndPiece, CountdownEndsAtZeroOrBelow) {
  struct Case {
    f32 life;
    std::vector<u32> ends;  // per step
  };
  const Case cases[] = {{1.0f, {1}}, {2.5f, {0, 0, 1}}, {0.0f, {1}}, {-3.0f, {1}}, {kNaN, {0, 0, 0}}};
  for (const u32 anim : {kPieceAnim, kLaidEggAnim2}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.life);
      f.set_f32(kItem + 0xD44, k.life);
      f32 left = k.life;
      for (const u32 end : k.ends) {
        EXPECT_EQ(run(anim), end);
        left -= 1.0f;
        // A NaN is not equal to itself, so the stored value can be compared only for ordinary
        // lives.
        if (!std::isnan(left)) {
          EXPECT_EQ(get(kItem + 0xD44), left);
        }
      }
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(HammerAndPiece, PieceFallsAndEndsOnContact) {
  f.set_f32(kCommonAttrs + 0x10, 0.11f);
  f.set_f32(kCommonAttrs + 0x14, -2.5f);
  run(kPiecePhys);
  ASSERT_EQ(targets(), (std::vector<u32>{kFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  // The guest loads a single and holds it as a double. 0.11f widened is not the double 0.11, so
  // the expected value has to be widened the same way.
  EXPECT_EQ(f.calls()[0].farg(1), f64(0.11f));
  EXPECT_EQ(f.calls()[0].farg(2), -2.5);
  // Any nonzero contact ends the piece with exactly 1. 0x100 has an empty low byte and 0x80000000
  // is negative as a signed word, so narrower or signed tests would miss them.
  for (const u32 contact : {0u, 1u, 0x100u, 0x80000000u}) {
    words[kGroundTouch] = {contact};
    EXPECT_EQ(run(kPieceColl), contact != 0 ? 1u : 0u) << contact;
    EXPECT_EQ(f.calls_to(kGroundTouch).at(0).arg(3), kGObj);
  }
}

}  // namespace
}  // namespace item_hammer_thrown_piece_test
}  // namespace korv::game::item_hammer_thrown_piece_test
