// The bat's and the beam sword's spawn functions, state entries, logic and
// state callbacks on the port fixture: the spawn descriptor and its store
// order, each entry's callees with their arguments, the velocity and bounce
// counter each keeps or clears, the sword's blade tweens as each entry and
// the held animation leave them, and the sword's trail queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "base/fatal.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/mismatch.h"

namespace korv::game::item_bat_and_sword_states_test {
namespace item_bat_and_sword_states_test {
namespace {

// Guest addresses for the objects KindRig links together. Each block has room to itself, so the
// largest item offset used here, 0xE28, stays well clear of kKind, and joint 6 sits 0x1000 past
// the joint table.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000, kChild = 0x80641000, kVector = 0x80650000, kOwnerGObj = 0x80660000;
constexpr u32 kJoints = 0x80670000, kJ6 = 0x80671000;
// These are the routines outside the two item units that the functions under test branch to.
// KindRig stubs them all, so a test sees the call and its arguments and none of their effects.
constexpr u32 kCreate = 0x80268B5C, kEnterState = 0x80268E5C, kOnFloor = 0x8026B390;
constexpr u32 kClearFlags = 0x80371F9C, kGrounded = 0x8026D62C, kFlight = 0x8026E15C, kSettle = 0x8026E8C4;
constexpr u32 kDraw = 0x8026EECC, kSwordSwing = 0x80086FA8, kJointOf = 0x80272CC0, kAssert = 0x80388220;
constexpr u32 kFall = 0x80272860, kSpin = 0x80274658;

// Bat.
constexpr u32 kBatSpawn = 0x80284854, kBatSpawned = 0x80284910, kBatRest = 0x80284974, kBatFallIn = 0x802849F0;
constexpr u32 kBatRestColl = 0x802849C4, kBatFlyPhys = 0x80284A34, kBatFlyColl = 0x80284A80;
constexpr u32 kBatPickedUp = 0x80284AAC, kBatDropped = 0x80284B30, kBatThrown = 0x80284BA0;
constexpr u32 kBatSettleColl = 0x80284C44;

// Sword.
constexpr u32 kSwordSpawn = 0x80284D54, kSwordDraw = 0x80284E10, kBladeScale = 0x80284E30;
constexpr u32 kGrow = 0x80284FC4, kShrink = 0x80285024;
constexpr u32 kStepSwing = 0x80285084, kStepPickup = 0x80285140, kStepPulse = 0x802851FC;
constexpr u32 kTrailSizes = 0x802852B8, kTrailBlock = 0x80285300, kTrailJoint = 0x80285314;
constexpr u32 kSwordSpawned = 0x80285338, kSwordRest = 0x80285424, kSwordRestAnim = 0x80285580;
constexpr u32 kSwordRestColl = 0x802855CC, kSwordFallIn = 0x802855F8, kSwordFlyAnim = 0x80285744;
constexpr u32 kSwordFlyColl = 0x802857D8, kSwordPickedUp = 0x80285804, kSwordHeldAnim = 0x80285920;
constexpr u32 kSwordDropped = 0x80285B00, kSwordThrown = 0x80285C78, kSwordEnteredAir = 0x80285DF0;
constexpr u32 kSwordSettleAnim = 0x80285F2C, kSwordSettleColl = 0x80285F78;

// Offsets of the sword's three tweens inside the item. Each is six words (0x18 bytes), so they lie
// back to back and end at 0xE20, where the sword keeps the blade scale it reads at creation.
constexpr u32 kSwing = 0xDD8, kPickup = 0xDF0, kPulse = 0xE08;

// Comparing bit patterns rather than values makes a float check exact: a last-place rounding
// difference or a negative zero fails, and two infinities of the same sign match.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Mirrors the guest layout word by word, in this order. The counter moves to end by direction and
// the value moves by step alongside it; direction 0 means the tween has stopped. The step is
// (target - value) / frames, fixed when the tween starts.
struct Tween {
  i32 counter, end, direction;
  f32 value, target, step;
};

// Builds one item with everything the bat and sword functions read, and stubs their callees. The
// starting values are non-zero and differ from one another, so a cleared, kept or swapped field
// shows up in the checks. The stubs capture this, so a rig has to stay where it was constructed.
struct KindRig {
  // With blade false the sword's own blade routines run in place of stubs.
  explicit KindRig(const char* unit, bool blade = true) {
    f.register_unit(unit);
    // The object points to the item at +0x2C and to its root at +0x28. The root's +0x10 leads to
    // kChild, which is what the flag-clearing routine must receive instead of the object.
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kItem + 0x518, kOwnerGObj);
    f.set_u32(kItem + 0xBBC, kJoints);
    // Entry 6 of the joint table, at 6 * 4 = 24. The sword's creation reads the 1.37 at +0x30 of
    // this joint and keeps it in the item at 0xE20.
    f.set_u32(kJoints + 24, kJ6);
    f.set_f32(kJ6 + 0x30, 1.37f);
    f.set_f32(kAttrs + 0x0C, -3.75f);  // vertical velocity at creation
    f.set_f32(kAttrs + 0x10, 0.61f);   // pulse low
    f.set_f32(kAttrs + 0x14, 1.9f);    // pulse high
    f.set_u32(kAttrs + 0x18, 6);       // pulse frames
    // A velocity of (2.5, -1.25, 0.75) and a bounce counter of 5, so a state entry that keeps them
    // can be told from one that clears them.
    f.set_f32(kItem + 0x40, 2.5f);
    f.set_f32(kItem + 0x44, -1.25f);
    f.set_f32(kItem + 0x48, 0.75f);
    f.set_u32(kItem + 0xD50, 5);
    // The item's state number. The entry stub never changes it, so a test that depends on the
    // state sets this word itself.
    f.set_u32(kItem + 0x24, 2);
    for (const u32 callee : {kEnterState, kOnFloor, kClearFlags, kGrounded, kFlight, kSettle, kDraw, kFall, kSpin})
      f.stub(callee);
    // Sword entries end by stepping and applying the tweens. With these four stubbed, the tweens
    // stay exactly as the entry set them, which is what most of the tests compare.
    if (blade)
      for (const u32 callee : {kStepSwing, kStepPickup, kStepPulse, kBladeScale}) f.stub(callee);
    // The stub reads created when it is called, not when it is installed, so a test can still
    // change it after building the rig; swinging works the same way.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kSwordSwing, [this](rt::Cpu& c) { c.regs.gpr[3] = swinging; });
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80ABC000; });
    // Raises instead of returning, so the code after a failed assertion does not run on with the
    // bad pointer; the creation test catches it.
    f.stub(kAssert, [](rt::Cpu&) { vozaz("assertion failed"); });
    // All three tweens are caught partway through growing. Pickup, for example, is at frame 2 of 4
    // with a step of 0.25, so its value is 1.0 + 2 * 0.25 = 1.5.
    tween(kSwing, {3, 5, 1, 1.3f, 2.25f, 0.19f});
    tween(kPickup, {2, 4, 1, 1.5f, 2.0f, 0.25f});
    tween(kPulse, {1, 6, 1, 0.8f, 1.9f, 0.215f});
  }
  void tween(u32 at, Tween t) {
    f.set_u32(kItem + at, u32(t.counter));
    f.set_u32(kItem + at + 4, u32(t.end));
    f.set_u32(kItem + at + 8, u32(t.direction));
    f.set_f32(kItem + at + 12, t.value);
    f.set_f32(kItem + at + 16, t.target);
    f.set_f32(kItem + at + 20, t.step);
  }
  void expect_tween(u32 at, Tween t) {
    SCOPED_TRACE(fmt::format("tween {:#x}", at));
    EXPECT_EQ(i32(rt::read32(f.cpu(), kItem + at)), t.counter);
    EXPECT_EQ(i32(rt::read32(f.cpu(), kItem + at + 4)), t.end);
    EXPECT_EQ(i32(rt::read32(f.cpu(), kItem + at + 8)), t.direction);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + at + 12), bits(t.value));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + at + 16), bits(t.target));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + at + 20), bits(t.step));
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const testing::StubCall& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Forgets earlier calls first, so targets() lists only this run's. Only r3 and r4 are set here;
  // a test that needs r5 or a float argument writes the register before calling. The returned log
  // holds the run's stores.
  mem::WriteLog run(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
  // The order in which the log first stores to each of the addresses.
  static std::vector<u32> store_order(const mem::WriteLog& log, std::vector<u32> of) {
    std::vector<u32> order;
    // Only an entry that starts exactly at a listed address counts, and repeats are ignored. An
    // address that was never stored is absent from the result, so comparing against the full list
    // also proves that each one was written.
    for (const mem::WriteLogEntry& e : log)
      if (std::find(of.begin(), of.end(), e.addr) != of.end() &&
          std::find(order.begin(), order.end(), e.addr) == order.end())
        order.push_back(e.addr);
    return order;
  }
  testing::PortFixture f;
  // A created of zero stands for an item that could not be made. A swinging of 1 is the answer
  // that keeps the swing tween from being retracted.
  u32 created = kGObj, swinging = 0;
};

// The descriptor a spawn function hands the item core, as the core sees it.
struct SpawnDesc {
  u32 at = 0;
  std::vector<u8> bytes;
  // Guest memory is big-endian, so the byte at the lowest offset becomes the top one. The offset
  // must be at most 0x44, as 0x48 bytes are captured.
  u32 word(u32 o) const { return u32(bytes[o]) << 24 | u32(bytes[o + 1]) << 16 | u32(bytes[o + 2]) << 8 | bytes[o + 3]; }
};

// Runs a spawn function whose creation yields no item and checks the descriptor it passed. The
// parameter z is what the caller's own vector should hold afterwards, the one point where bat and
// sword differ here.
void expect_descriptor(KindRig& t, u32 spawn, u32 kind, f32 z) {
  SpawnDesc seen;
  // The descriptor lives in the spawn function's stack frame, so it has to be copied while the
  // call is in progress. The stub refers to the local seen, so the rig must not spawn again once
  // this helper has returned.
  t.f.stub(kCreate, [&](rt::Cpu& c) {
    seen.at = c.regs.gpr[3];
    for (u32 i = 0; i < 0x48; ++i) seen.bytes.push_back(rt::read8(c, seen.at + i));
    c.regs.gpr[3] = t.created;
  });
  t.f.set_f32(kVector, 3.5f);
  t.f.set_f32(kVector + 4, -2.25f);
  t.f.set_f32(kVector + 8, 7.0f);
  // Starts the byte at 0x25 so the check for 0xA5 shows that only the top bit is set: 0x25 | 0x80
  // = 0xA5, with the other seven bits left as they were. The address is the 96-byte frame, plus 12
  // for the descriptor, plus 0x44.
  t.f.set_u8(testing::kStackTop - 96 + 12 + 0x44, 0x25);  // frame memory the flag byte keeps
  t.created = 0;
  t.run(spawn, kVector);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(t.targets(), std::vector<u32>{kCreate});  // nothing more without an item
  EXPECT_EQ(seen.at, testing::kStackTop - 96 + 12);
  EXPECT_EQ(seen.word(0x08), kind);
  // The position is written twice, at 0x14 and 0x20. In both copies z is 0 although the caller
  // passed 7.0.
  for (const u32 pos : {0x14u, 0x20u}) {
    EXPECT_EQ(seen.word(pos), bits(3.5f));
    EXPECT_EQ(seen.word(pos + 4), bits(-2.25f));
    EXPECT_EQ(seen.word(pos + 8), 0u);
  }
  EXPECT_EQ(seen.word(0x38), bits(-1.0f));
  // Only the upper halfword at 0x3C is checked; the shift drops the lower one, on which this test
  // takes no position.
  EXPECT_EQ(seen.word(0x3C) >> 16, 0u);
  for (const u32 o : {0x00u, 0x04u, 0x2Cu, 0x30u, 0x34u, 0x40u}) EXPECT_EQ(seen.word(o), 0u) << o;
  EXPECT_EQ(seen.bytes[0x44], 0xA5u);
  EXPECT_EQ(t.single(kVector + 8), z);
}

TEST(ItemBatStates, SpawnDescriptorAndTheCallerVector) {
  KindRig t("vantor/it/kinds/itbat");
  expect_descriptor(t, kBatSpawn, 11, 0.0f);  // the caller's vector loses its z
}

TEST(ItemSwordStates, SpawnDescriptorKeepsTheCallerVector) {
  KindRig t("vantor/it/kinds/itsword");
  expect_descriptor(t, kSwordSpawn, 12, 7.0f);
}

TEST(ItemBatStates, SpawnWithAnItemRestsIt) {
  KindRig t("vantor/it/kinds/itbat");
  // Puts branches at the function's own address, one word apart and in call order, so a call's
  // return address tells which branch made it. The rest entry runs for real and needs its own
  // branch to the stubbed state entry.
  item_smoke::plant(t.f, kBatSpawn, {kCreate, kBatRest});
  item_smoke::plant(t.f, kBatRest, {kEnterState});
  t.f.set_f32(kVector + 8, 7.0f);
  t.run(kBatSpawn, kVector);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
  ASSERT_EQ(t.targets(), (std::vector<u32>{kCreate, kEnterState}));
  // The return address one word past the start shows the creation went through the first planted
  // branch.
  EXPECT_EQ(t.f.calls()[0].lr, kBatSpawn + 4);
  EXPECT_EQ(t.f.calls()[1].arg(4), 0u);
  for (const u32 v : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(t.single(kItem + v), 0.0f);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xD50), 0u);
}

// One row per bat function: its callees (in order) with r4 and r5 where
// they carry something, whether the velocity and the bounce counter change.
TEST(ItemBatStates, CallbacksAndStateEntries) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    u32 r4, r5;     // of the last callee
    int velocity;   // 0 kept, 1 zeroed, 2 the creation's
    bool counter;   // bounce counter cleared
  };
  const Case cases[] = {
      {"spawned", kBatSpawned, {kOnFloor, kEnterState}, 1, 2, 2, true},
      {"rest", kBatRest, {kEnterState}, 0, 2, 1, true},
      {"fall", kBatFallIn, {kEnterState}, 1, 2, 0, true},
      {"picked up", kBatPickedUp, {kClearFlags, kEnterState}, 2, 2, 0, true},
      {"dropped", kBatDropped, {kOnFloor, kClearFlags, kEnterState}, 3, 6, 0, false},
      {"thrown", kBatThrown, {kOnFloor, kClearFlags, kEnterState}, 3, 6, 0, false},
      {"resting collision", kBatRestColl, {kGrounded}, kBatFallIn, 0, 0, false},
      {"flying collision", kBatFlyColl, {kFlight}, kBatRest, 0, 0, false},
      {"settling collision", kBatSettleColl, {kSettle}, kBatRest, kBatFallIn, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KindRig t("vantor/it/kinds/itbat");
    std::vector<u32> planted = k.callees;
    // The bat's creation calls its fall entry, which is real code and leaves no stub record. The
    // planted branch must therefore name kBatFallIn, while the recorded list shows the state entry
    // that kBatFallIn makes.
    if (k.fn == kBatSpawned) planted = {kOnFloor, kBatFallIn};
    plant_calls(t.f, k.fn, planted);
    item_smoke::plant(t.f, kBatFallIn, {kEnterState});
    const mem::WriteLog log = t.run(k.fn);
    ASSERT_EQ(t.targets(), k.callees);
    for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.arg(3), c.target == kClearFlags ? kChild : kGObj);
    const testing::StubCall& last = t.f.calls().back();
    EXPECT_EQ(last.arg(4), k.r4);
    // A zero r5 in the table means the row makes no claim about that register, not that it must be
    // zero.
    if (k.r5) {
      EXPECT_EQ(last.arg(5), k.r5);
    }
    if (k.fn == kBatRestColl || k.fn == kBatFlyColl || k.fn == kBatSettleColl) {
      EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    }
    // Picks the rows that clear flags: picked up, where it is the first call, and dropped and
    // thrown, which are the only rows with three callees.
    if (k.callees[0] == kClearFlags || k.callees.size() == 3) {
      EXPECT_EQ(t.f.calls_to(kClearFlags)[0].arg(4), 0x10u);
    }
    // Kept gives the rig's -1.25, zeroed gives 0, and creation takes -3.75 from the attributes at
    // +0x0C.
    const f32 want_y = k.velocity == 0 ? -1.25f : k.velocity == 1 ? 0.0f : -3.75f;
    EXPECT_EQ(t.single(kItem + 0x44), want_y);
    EXPECT_EQ(t.single(kItem + 0x40), k.velocity == 0 ? 2.5f : 0.0f);
    EXPECT_EQ(t.single(kItem + 0x48), k.velocity == 0 ? 0.75f : 0.0f);
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xD50), k.counter ? 0u : 5u);
    // Final values alone cannot show store order, so it is read from the log: resting clears z, y,
    // x, while creation writes x, y, z.
    if (k.velocity == 1) {
      EXPECT_EQ(KindRig::store_order(log, {kItem + 0x40, kItem + 0x44, kItem + 0x48}),
                (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40}));
    }
    if (k.velocity == 2) {
      EXPECT_EQ(KindRig::store_order(log, {kItem + 0x40, kItem + 0x44, kItem + 0x48}),
                (std::vector<u32>{kItem + 0x40, kItem + 0x44, kItem + 0x48}));
    }
  }
}



// What the blade operations leave in each tween, from the rig's tweens and
// attributes (pulse low 0.61, high 1.9, 6 frames).
constexpr Tween kSwingAsRigged{3, 5, 1, 1.3f, 2.25f, 0.19f};
// These three constants repeat what the KindRig constructor plants, so a change on either side has
// to be made on both.
constexpr Tween kPickupAsRigged{2, 4, 1, 1.5f, 2.0f, 0.25f};
constexpr Tween kPulseAsRigged{1, 6, 1, 0.8f, 1.9f, 0.215f};
// A retraction starts from the current value, whatever it is, and counts 4 down to 0 on its way to
// 1.0. For the rigged swing at 1.3 the step is (1.0 - 1.3) / 4 = -0.075.
Tween retracted(Tween t) { return {4, 0, -1, t.value, 1.0f, (1.0f - t.value) / 4.0f}; }
// The pulse retracts to its low value from the attributes, not to 1.0, over the 6 frames given
// there. From 0.8 the step is (0.61 - 0.8) / 6, about -0.032.
Tween pulse_retracted(Tween t) { return {6, 0, -1, t.value, 0.61f, (0.61f - t.value) / 6.0f}; }
// Pickup growth starts over from 1.0 rather than from the current value: (2.0 - 1.0) / 4 = 0.25 a
// frame.
constexpr Tween kExtended{0, 4, 1, 1.0f, 2.0f, 0.25f};

// The order matters: the blade is scaled last so that it uses the values the three steps have just
// moved.
const std::vector<u32> kRefresh{kStepSwing, kStepPickup, kStepPulse, kBladeScale};
std::vector<u32> then_refresh(std::vector<u32> first) {
  first.insert(first.end(), kRefresh.begin(), kRefresh.end());
  return first;
}

// One row per sword entry or callback: its callees in order, the state and
// option bits it enters (if any), what it leaves in the three tweens, the
// velocity and the bounce counter.
TEST(ItemSwordStates, EntriesCallbacksAndTheirTweens) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    i32 state, bits;  // -1: enters none
    Tween swing, pickup, pulse;
    bool zero_velocity, counter;
  };
  const Tween s = kSwingAsRigged, p = kPickupAsRigged, q = kPulseAsRigged;
  // Being picked up is the one entry that starts the pickup growth and leaves the pulse alone; the
  // other five entries retract all three tweens. The animation callbacks only run the refresh, and
  // since that is stubbed their rows expect the tweens unchanged.
  const Case cases[] = {
      {"rest", kSwordRest, then_refresh({kEnterState}), 0, 2, retracted(s), retracted(p), pulse_retracted(q), true,
       true},
      {"fall", kSwordFallIn, then_refresh({kEnterState}), 1, 2, retracted(s), retracted(p), pulse_retracted(q), false,
       true},
      {"picked up", kSwordPickedUp, then_refresh({kClearFlags, kEnterState}), 2, 2, retracted(s), kExtended, q, false,
       true},
      {"dropped", kSwordDropped, then_refresh({kOnFloor, kClearFlags, kEnterState}), 3, 6, retracted(s), retracted(p),
       pulse_retracted(q), false, false},
      {"thrown", kSwordThrown, then_refresh({kOnFloor, kClearFlags, kEnterState}), 3, 6, retracted(s), retracted(p),
       pulse_retracted(q), false, false},
      {"entered air", kSwordEnteredAir, then_refresh({kEnterState}), 4, 2, retracted(s), retracted(p),
       pulse_retracted(q), false, false},
      {"resting animation", kSwordRestAnim, kRefresh, -1, 0, s, p, q, false, false},
      {"flying animation", kSwordFlyAnim, kRefresh, -1, 0, s, p, q, false, false},
      {"settling animation", kSwordSettleAnim, kRefresh, -1, 0, s, p, q, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KindRig t("vantor/it/kinds/itsword");
    plant_calls(t.f, k.fn, k.callees);
    const mem::WriteLog log = t.run(k.fn);
    ASSERT_EQ(t.targets(), k.callees);
    for (const testing::StubCall& c : t.f.calls()) {
      EXPECT_EQ(c.arg(3), c.target == kClearFlags ? kChild : kGObj);
      if (c.target == kClearFlags) {
        EXPECT_EQ(c.arg(4), 0x10u);
      }
      if (c.target == kEnterState) {
        EXPECT_EQ(i32(c.arg(4)), k.state);
        EXPECT_EQ(i32(c.arg(5)), k.bits);
      }
    }
    if (k.state < 0) {
      EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    }
    t.expect_tween(kSwing, k.swing);
    t.expect_tween(kPickup, k.pickup);
    t.expect_tween(kPulse, k.pulse);
    EXPECT_EQ(t.single(kItem + 0x40), k.zero_velocity ? 0.0f : 2.5f);
    EXPECT_EQ(t.single(kItem + 0x44), k.zero_velocity ? 0.0f : -1.25f);
    EXPECT_EQ(t.single(kItem + 0x48), k.zero_velocity ? 0.0f : 0.75f);
    if (k.zero_velocity) {
      EXPECT_EQ(KindRig::store_order(log, {kItem + 0x40, kItem + 0x44, kItem + 0x48}),
                (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40}));
    }
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xD50), k.counter ? 0u : 5u);
  }
}

TEST(ItemSwordStates, CollisionsAndDrawingHandOnTheirEntries) {
  struct Case {
    u32 fn, callee, r4, r5;
  };
  // Each collision callback hands its service the entries to switch to: the fall entry when ground
  // is lost, the rest entry on landing, and both when settling. Drawing passes on the r4 it was
  // given.
  for (const Case& k : {Case{kSwordRestColl, kGrounded, kSwordFallIn, 0}, Case{kSwordFlyColl, kFlight, kSwordRest, 0},
                        Case{kSwordSettleColl, kSettle, kSwordRest, kSwordFallIn}, Case{kSwordDraw, kDraw, 7, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    KindRig t("vantor/it/kinds/itsword");
    plant_calls(t.f, k.fn, {k.callee});
    t.f.cpu().regs.gpr[5] = 0;
    // The junk 0x1234 in r4 makes a collision callback fail if it passes the register through
    // instead of loading its entry; the zeroed r5 does the same for the settling callback's second
    // entry.
    t.run(k.fn, kGObj, k.fn == kSwordDraw ? 7u : 0x1234u);
    ASSERT_EQ(t.targets(), std::vector<u32>{k.callee});
    const testing::StubCall& c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), k.r4);
    EXPECT_EQ(c.lr, k.fn + 4);
    if (k.r5) {
      EXPECT_EQ(c.arg(5), k.r5);
    }
    if (k.fn != kSwordDraw) {
      EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    }
  }
}

TEST(ItemSwordStates, HeldAnimationRetractsTheSwingAndTurnsThePulse) {
  struct Case {
    const char* what;
    u32 owner, swinging;
    Tween pulse;
    bool swing_retracted;
    int pulse_change;  // 0 none, 1 retract, 2 start
  };
  // With a holder, any answer but 1 from the swing query retracts the swing; without one the swing
  // is left alone. The pulse turns only when its direction is 0 and it stands at one end: 1.9
  // retracts and 0.61 starts again. A running pulse at 1.9 or a stopped one at 1.2 stays as it is.
  const Case cases[] = {
      {"swinging, pulse at its top", kOwnerGObj, 1, {6, 6, 0, 1.9f, 1.9f, 0.0f}, false, 1},
      {"not swinging, pulse at its bottom", kOwnerGObj, 0, {0, 0, 0, 0.61f, 0.61f, 0.0f}, true, 2},
      {"another state, pulse stopped elsewhere", kOwnerGObj, 2, {3, 3, 0, 1.2f, 1.9f, 0.0f}, true, 0},
      {"no holder, pulse still running", 0, 0, {6, 6, 1, 1.9f, 1.9f, 0.0f}, false, 0},
      {"pulse stopped short of its end", kOwnerGObj, 1, {2, 6, 0, 1.2f, 1.9f, 0.0f}, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KindRig t("vantor/it/kinds/itsword");
    t.f.set_u32(kItem + 0x518, k.owner);
    t.swinging = k.swinging;
    t.tween(kPulse, k.pulse);
    // Without a holder there is nobody to ask, so the swing query must not appear among the calls
    // at all.
    const std::vector<u32> callees = k.owner ? then_refresh({kSwordSwing}) : kRefresh;
    plant_calls(t.f, kSwordHeldAnim, callees);
    t.run(kSwordHeldAnim);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(t.targets(), callees);
    if (k.owner) {
      EXPECT_EQ(t.f.calls()[0].arg(3), k.owner);
    }
    t.expect_tween(kSwing, k.swing_retracted ? retracted(kSwingAsRigged) : kSwingAsRigged);
    // A new pulse climbs from the low to the high value in the attributes' 6 frames: (1.9 - 0.61)
    // / 6 = 0.215 a frame.
    const Tween started{0, 6, 1, 0.61f, 1.9f, (1.9f - 0.61f) / 6.0f};
    t.expect_tween(kPulse, k.pulse_change == 1 ? pulse_retracted(k.pulse) : k.pulse_change == 2 ? started : k.pulse);
    t.expect_tween(kPickup, kPickupAsRigged);
  }
}

TEST(ItemSwordStates, SpawnedSetsTheTweensAndFalls) {
  KindRig t("vantor/it/kinds/itsword");
  // Filled with a pattern so that the zero checks below prove creation clears these words.
  for (const u32 o : {0xDD4u, 0xE24u, 0xE28u}) t.f.set_u32(kItem + o, 0xDEADBEEF);
  // The assertion's branch is planted although this run must not take it. It holds the second
  // slot, which keeps the fall entry's branch in the third.
  plant_calls(t.f, kSwordSpawned, {kOnFloor, kAssert, kSwordFallIn});
  plant_calls(t.f, kSwordFallIn, then_refresh({kEnterState}));
  t.run(kSwordSpawned);
  ASSERT_EQ(t.targets(), then_refresh({kOnFloor, kEnterState}));
  EXPECT_EQ(t.f.calls()[1].arg(4), 1u);
  EXPECT_EQ(t.single(kItem + 0x40), 0.0f);
  EXPECT_EQ(t.single(kItem + 0x44), -3.75f);
  EXPECT_EQ(t.single(kItem + 0x48), 0.0f);
  // Creation sets each tween stopped at 1.0, and the fall entry it ends in then retracts them.
  // Swing and pickup get a step of 0, as they are already at 1.0, while the pulse heads down by
  // (0.61 - 1.0) / 6 = -0.065 a frame.
  const Tween rest{0, 0, 0, 1.0f, 1.0f, 0.0f};
  t.expect_tween(kSwing, retracted(rest));
  t.expect_tween(kPickup, retracted(rest));
  t.expect_tween(kPulse, pulse_retracted(rest));
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDD4), 0u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xE24), 0u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xE28), 0u);
  EXPECT_EQ(t.single(kItem + 0xE20), 1.37f);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xD50), 0u);

  // Without joint 6 the creation stops in the assertion.
  KindRig u("vantor/it/kinds/itsword");
  u.f.set_u32(kJoints + 24, 0);
  plant_calls(u.f, kSwordSpawned, {kOnFloor, kAssert, kSwordFallIn});
  std::string stop;
  try {
    u.run(kSwordSpawned);
  } catch (...) {
    stop = rt::describe_vozaz(std::current_exception());
  }
  EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
  const std::vector<testing::StubCall> asserts = u.f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D5220u);
  EXPECT_EQ(asserts[0].arg(4), 888u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5228u);
  // Two words past the start is the return address of the second planted branch, the one to the
  // assertion.
  EXPECT_EQ(asserts[0].lr, kSwordSpawned + 8);
}

TEST(ItemSwordStates, SwingGrowAndShrink) {
  KindRig t("vantor/it/kinds/itsword");
  t.f.cpu().regs.fpr[1].ps0 = 2.2000000000000001;  // rounded to single on the way in
  t.run(kGrow, kGObj, 3);
  // Growing ignores the rigged 1.3 and starts from 1.0, with the target from f1 and the frame
  // count from r4: (2.2 - 1.0) / 3 = 0.4 a frame.
  t.expect_tween(kSwing, {0, 3, 1, 1.0f, 2.2f, (2.2f - 1.0f) / 3.0f});
  t.tween(kSwing, kSwingAsRigged);
  t.run(kShrink, kGObj, 5);
  // Shrinking does start from the current value: (1.0 - 1.3) / 5 = -0.06 a frame.
  t.expect_tween(kSwing, {5, 0, -1, 1.3f, 1.0f, (1.0f - 1.3f) / 5.0f});
  // A frame count of 0 is not caught: the step is infinite.
  t.run(kShrink, kGObj, 0);
  t.expect_tween(kSwing, {0, 0, -1, 1.3f, 1.0f, -std::numeric_limits<f32>::infinity()});
  t.run(kGrow, kGObj, 0);
  t.expect_tween(kSwing, {0, 0, 1, 1.0f, 2.2f, std::numeric_limits<f32>::infinity()});
}

TEST(ItemSwordStates, TrailQueries) {
  constexpr u32 kA = 0x806A0000, kB = 0x806A0010;
  // The blade's size is a constant times pickup 1.5, joint scale 1.37 and swing 1.3; the pulse
  // plays no part. The brackets follow the order of the multiplications, because each product is
  // rounded to single and another grouping could change the last bit.
  const f32 r = std::bit_cast<f32>(0x3E99999Au) * (1.5f * (1.37f * 1.3f));
  // Either output pointer may be null, and the other must still be filled. The 9.0 planted at both
  // places shows that a skipped output was not touched.
  for (const auto& [a, b] : {std::pair{kA, kB}, {0u, kB}, {kA, 0u}, {0u, 0u}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", a, b));
    KindRig t("vantor/it/kinds/itsword");
    t.f.set_f32(kItem + 0xE20, 1.37f);
    t.f.set_f32(kA, 9.0f);
    t.f.set_f32(kB, 9.0f);
    t.f.cpu().regs.gpr[5] = b;
    t.run(kTrailSizes, kGObj, a);
    EXPECT_EQ(t.single(kA), a ? 0.0f : 9.0f);
    EXPECT_EQ(t.single(kB), b ? std::bit_cast<f32>(0x41207AE1u) * r : 9.0f);
  }
  KindRig t("vantor/it/kinds/itsword");
  t.run(kTrailBlock);
  // The trail block is not copied: the result is an address inside the attributes, just past the
  // pulse frames at +0x18.
  EXPECT_EQ(t.f.cpu().regs.gpr[3], kAttrs + 0x1C);
  plant_calls(t.f, kTrailJoint, {kJointOf});
  t.run(kTrailJoint);
  ASSERT_EQ(t.targets(), std::vector<u32>{kJointOf});
  EXPECT_EQ(t.f.calls()[0].arg(4), 5u);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80ABC000u);
}

// The shared routines under the bat's and the sword's own addresses, and the
// one-line callbacks of both kinds and of the barrel: the service each calls
// (0 for none), the r4 it hands on, its result (0 where it gives none of
// its own; -1 where it leaves r3 as it was).
TEST(ItemBatStates, SharedAndOneLineCallbacks) {
  constexpr u32 kBounceOffVictim = 0x80272DB0, kReverseFlight = 0x80273030, kBounceOffShield = 0x80273078;
  constexpr u32 kDropRefs = 0x8026B894, kDeparting = 0x806B0000;
  struct Case {
    const char* what;
    u32 fn, service, r4;
    // Wider than a register, so -1 cannot be mistaken for a real r3 result.
    i64 result;
  };
  const Case cases[] = {
      {"bat entered air", 0x80284C10, kEnterState, 4, -1},
      {"bat dealt in flight", 0x80284C78, kBounceOffVictim, 0, 0},
      {"bat reflected", 0x80284CAC, kReverseFlight, 0, 7},
      {"bat clanked", 0x80284CCC, kBounceOffVictim, 0, 0},
      {"bat hit a shield", 0x80284CF0, kBounceOffVictim, 0, 0},
      {"bat shield bounce", 0x80284D14, kBounceOffShield, 0, 9},
      {"bat departing object", 0x80284D34, kDropRefs, kDeparting, -1},
      {"sword dealt in flight", 0x80285FAC, kBounceOffVictim, 0, 0},
      {"sword reflected", 0x80285FE0, kReverseFlight, 0, 7},
      {"sword clanked", 0x80286000, kBounceOffVictim, 0, 0},
      {"sword hit a shield", 0x80286024, kBounceOffVictim, 0, 0},
      {"sword shield bounce", 0x80286048, kBounceOffShield, 0, 9},
      {"sword departing object", 0x80286068, kDropRefs, kDeparting, -1},
      {"bat resting animation", 0x802849B8, 0, 0, 0},
      {"bat flying animation", 0x80284A2C, 0, 0, 0},
      {"bat held animation", 0x80284B1C, 0, 0, 0},
      {"bat held collision", 0x80284B28, 0, 0, 0},
      {"bat settling animation", 0x80284C38, 0, 0, 0},
      {"bat resting physics", 0x802849C0, 0, 0, -1},
      {"bat held physics", 0x80284B24, 0, 0, -1},
      {"bat settling physics", 0x80284C40, 0, 0, -1},
      {"sword held collision", 0x80285AF8, 0, 0, 0},
      {"sword resting physics", 0x802855C8, 0, 0, -1},
      {"sword held physics", 0x80285AF4, 0, 0, -1},
      {"sword settling physics", 0x80285F74, 0, 0, -1},
      {"barrel falling animation", 0x80287D48, 0, 0, 0},
      {"barrel held animation", 0x80287E9C, 0, 0, 0},
      {"barrel bursting collision", 0x802886BC, 0, 0, 0},
      {"barrel broken collision", 0x80288810, 0, 0, 0},
      {"barrel resting physics", 0x80287B68, 0, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KindRig t("vantor/it/kinds/itbat");
    t.f.register_unit("vantor/it/kinds/itsword");
    t.f.register_unit("vantor/it/kinds/ittaru");
    t.f.set_u32(kItem + 0x24, 3);  // flying: the thrown-hit routine bounces
    // A recognisable leftover in r3. A callback that gives a result of its own must replace it
    // with 0, and one that leaves r3 alone returns 0x5A5A.
    for (const u32 service : {kBounceOffVictim, kDropRefs}) t.f.stub(service, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    t.f.stub(kEnterState, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    t.f.stub(kReverseFlight, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    t.f.stub(kBounceOffShield, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
    if (k.service) plant_calls(t.f, k.fn, {k.service});
    t.run(k.fn, kGObj, k.service == kDropRefs ? kDeparting : 0x1234);
    const u32 r3 = t.f.cpu().regs.gpr[3];
    // With no service to change it, an untouched r3 is still the object passed in.
    if (k.result < 0) {
      EXPECT_EQ(r3, k.service ? 0x5A5Au : kGObj);
    } else {
      EXPECT_EQ(r3, u32(k.result));
    }
    if (!k.service) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    ASSERT_EQ(t.targets(), std::vector<u32>{k.service});
    const testing::StubCall& c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.lr, k.fn + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
    if (k.r4) {
      EXPECT_EQ(c.arg(4), k.r4);
    }
    if (k.service == kEnterState) {
      EXPECT_EQ(c.arg(5), 2u);
    }
  }
}

// The flight physics of both kinds: gravity and limit, then the spin factor,
// each in its own frame (the bat's a port of its own, the sword's the shared
// routine).
TEST(ItemBatStates, FlightPhysicsOfBothKinds) {
  for (const auto& [unit, fn, frame] : {std::tuple{"vantor/it/kinds/itbat", kBatFlyPhys, 32u},
                                        {"vantor/it/kinds/itsword", 0x8028578Cu, 24u}}) {
    SCOPED_TRACE(unit);
    KindRig t(unit);
    // The spin factor is reached through a pointer at a fixed global address, so both the pointer
    // and the block behind it have to be planted. Gravity and the fall limit come from the block
    // at the item's +0xCC.
    t.f.set_u32(0x804D6D28, 0x80680000);
    t.f.set_f32(0x80680000 + 0x68, 0.0625f);
    t.f.set_u32(kItem + 0xCC, 0x80690000);
    t.f.set_f32(0x80690000 + 0x10, -0.17f);
    t.f.set_f32(0x80690000 + 0x14, 2.75f);
    plant_calls(t.f, fn, {kFall, kSpin});
    t.run(fn);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kFall, kSpin}));
    const auto& c = t.f.calls();
    EXPECT_EQ(c[0].arg(3), kGObj);
    // A single loaded into a float register is widened to double, so the expected value is the
    // double nearest to nothing but -0.17f itself, not the literal -0.17.
    EXPECT_EQ(c[0].farg(1), f64(-0.17f));
    EXPECT_EQ(c[0].farg(2), 2.75);
    EXPECT_EQ(c[0].sp, testing::kStackTop - frame);
    EXPECT_EQ(c[1].arg(3), kGObj);
    EXPECT_EQ(c[1].farg(1), 0.0625);
  }
}

TEST(ItemSwordStates, PickUpAdvancesTheGrowthOnceAndScalesTheBlade) {
  constexpr u32 kDirty = 0x803732E8, kJ3 = 0x80672000;
  // Passing false leaves the step and scale routines real, so this test follows a pickup all the
  // way to the joints.
  KindRig t("vantor/it/kinds/itsword", false);
  t.f.stub(kDirty);
  t.f.set_u32(kJoints + 12, kJ3);
  // Creation normally stores this scale, but it is not run here, so it is planted by hand.
  t.f.set_f32(kItem + 0xE20, 1.37f);
  t.f.set_u32(kItem + 0x24, 0);  // the entry stub leaves the state as it was
  plant_calls(t.f, kSwordPickedUp, then_refresh({kClearFlags, kEnterState}));
  plant_calls(t.f, kBladeScale, {kDirty, kDirty});
  t.run(kSwordPickedUp);
  // The entry restarts the growth at 1.0 and the refresh in the same call steps it once, giving
  // counter 1 and 1.0 + 0.25 = 1.25.
  t.expect_tween(kPickup, {1, 4, 1, 1.25f, 2.0f, 0.25f});
  // The swing retract from 1.3 took one step: 1.3 + (1 - 1.3) / 4.
  const f32 swing = 1.3f + (1.0f - 1.3f) / 4.0f;
  EXPECT_EQ(t.single(kItem + 0xDE4), swing);
  const f32 r = std::bit_cast<f32>(0x3E99999Au) * (1.25f * (1.37f * swing));
  // Scaling overwrites the joint's own 1.37, which is why the blade is computed from the copy at
  // 0xE20; reading the joint back would compound the scale on each refresh.
  EXPECT_EQ(t.single(kJ6 + 0x30), r);
  EXPECT_EQ(t.single(kJ3 + 0x2C), 1.0f);
  EXPECT_EQ(t.single(kJ3 + 0x30), r);
  EXPECT_EQ(t.f.calls_to(kDirty).size(), 2u);
}

}  // namespace
}  // namespace item_bat_and_sword_states_test
}  // namespace korv::game::item_bat_and_sword_states_test
