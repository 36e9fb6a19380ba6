// The thrown egg on the port fixture: the descriptor of the spawn in its
// order of stores, the throw's calls, flag clear, offset and joint, the
// flight countdown against its NaN and zero edges, the break's ten steps
// with their arguments and the splash size on the stack, the hit events
// that break only outside the broken state, the removal and the forwarders.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_egg_throw_test {
namespace item_egg_throw_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Guest addresses of the egg's own entries, here with the small forwarders as well.
constexpr u32 kRemove = 0x802B2890, kThrow = 0x802B28C8, kSpawn = 0x802B2A10, kPickedUp = 0x802B2AE0;
constexpr u32 kFly = 0x802B2B08, kAnim1 = 0x802B2B5C, kPhys1 = 0x802B2BA8, kColl1 = 0x802B2BD8;
constexpr u32 kHitEvent = 0x802B2C04, kBreak = 0x802B2C38, kAnim2 = 0x802B2D30, kClanked = 0x802B2D50;
constexpr u32 kReflected = 0x802B2E5C, kSecondClanked = 0x802B2E7C, kShieldBounce = 0x802B2F88;
constexpr u32 kEvtUnk = 0x802B2FA8;

constexpr u32 kEffect = 0x800676F0, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC;
constexpr u32 kGive = 0x8026AB54, kSound = 0x8026AE84, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kHide = 0x8026BB44, kBoxCentre = 0x8026BB68, kBD24 = 0x8026BD24, kAirTouch = 0x8026E5A0;
constexpr u32 kFall = 0x80272860, kReflect = 0x80273030, kBounceOff = 0x80273078, kStop = 0x80273454;
constexpr u32 kRumble = 0x80273598, kRelease = 0x8027429C, kTurn = 0x80274658, kSetLife = 0x80275158;
constexpr u32 kCommonLife = 0x8027518C, kMarkDirty = 0x803732E8;
constexpr u32 kVelocity = 0x806B0000, kOffset = 0x806B0100, kCommonAttrs = projectile_smoke::kCommonAttrs;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The fixture loads a second unit so that the broken egg's countdown runs as real code. That
// function is therefore absent from the stub list, and BrokenEggLastsItsBreakTime depends on this.
struct EggThrow : Projectile {
  EggThrow() : Projectile({"vantor/it/kinds/itumvarieggthrow", "vantor/it/it_2725"}) {
    stub_all({kEffect,    kCreate, kEnterState, kDestroy, kGive,     kSound,    kUngrabbable,
              kForget,    kHide,   kBoxCentre,  kBD24,    kAirTouch, kFall,     kReflect,
              kBounceOff, kStop,   kRumble,     kTurn,    kSetLife,  kMarkDirty});
    // The release leaves the item where the item core put it.
    f.stub(kRelease, [this](rt::Cpu&) { set_vec(kItem + 0x4C, 100000.0f, -3.25f, 0.1f); });
    // The common life call leaves a wrong time of 999 behind. The break must store its own 25.5
    // after this call; with the order swapped, 999 would remain and expect_break would fail.
    f.stub(kCommonLife, [this](rt::Cpu&) { f.set_f32(kItem + 0xD44, 999.0f); });
    // Three frames of flight, a break time of 25.5 and state 1 are the starting point of every
    // test. The break time is not a whole number, so a conversion to integer would show.
    f.set_f32(kAttrs, 3.0f);
    f.set_f32(kAttrs + 4, 25.5f);
    f.set_u32(kItem + 0x24, 1);
  }
  // Lists the called addresses in order, so one comparison covers the sequence as well as missing
  // and extra calls.
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // The ten steps of the break, checked on the calls just made, opened in a
  // frame of `frame` bytes.
  void expect_break(u32 frame) {
    // The order is fixed: the state changes first and the sound comes last. The list holds nine
    // calls; the store of the break time is not a call and is checked through the item's countdown
    // below.
    EXPECT_EQ(targets(),
              (std::vector<u32>{kEnterState, kHide, kRumble, kBD24, kCommonLife, kStop, kEffect, kEffect, kSound}));
    const auto& c = f.calls();
    for (const auto& call : c) {
      // A frame of 0 means the size is not known, and the stack pointer check is skipped.
      // Otherwise each call must come straight from a frame of that size, with no further frame in
      // between.
      if (frame != 0) {
        EXPECT_EQ(call.sp, kStackTop - frame) << std::hex << call.target;
      }
    }
    EXPECT_EQ(c[0].arg(3), kGObj);
    EXPECT_EQ(c[0].arg(4), 2u);
    EXPECT_EQ(c[0].arg(5), 0x12u);
    // Call 2 is left out of this loop; only its two number arguments are checked below.
    for (const u32 i : {1, 3, 4, 5}) EXPECT_EQ(c[i].arg(3), kGObj);
    EXPECT_EQ(c[2].arg(4), 12u);
    EXPECT_EQ(c[2].arg(5), 10u);
    // This holds only if the break's store came after the common life call, whose stub wrote 999.
    EXPECT_EQ(get(kItem + 0xD44), 25.5f);
    for (const u32 i : {6, 7}) {
      EXPECT_EQ(c[i].arg(3), kGObj);
      EXPECT_EQ(c[i].arg(4), kItem + 0xBC0);
      EXPECT_EQ(c[i].arg(7), kRoot);
      // The effect function is variadic, so CR bit 6 must say that no float registers are in use.
      EXPECT_FALSE(c[i].float_args());
    }
    EXPECT_EQ(c[6].arg(5), 1u);
    EXPECT_EQ(c[6].arg(6), 1230u);
    EXPECT_EQ(c[7].arg(5), 4u);
    EXPECT_EQ(c[7].arg(6), 1231u);
    // The splash size lies in the break's own frame.
    EXPECT_GE(c[7].arg(8), c[7].sp + 8);
    // The first 8 bytes of a PowerPC frame hold the back chain and the saved link register, so a
    // local starts at sp + 8 or later. With no known frame size, the plain break's 48 bytes serve
    // as the upper bound.
    EXPECT_LT(c[7].arg(8), c[7].sp + (frame != 0 ? frame : 48));
    // 0x3F800000 is the bit pattern of 1.0f. Comparing the word rather than the float also rules
    // out a double stored there.
    EXPECT_EQ(word(c[7].arg(8)), 0x3F800000u);
    EXPECT_EQ(c[8].arg(3), kItem);
    EXPECT_EQ(c[8].arg(4), 280088u);
    EXPECT_EQ(c[8].arg(5), 127u);
    EXPECT_EQ(c[8].arg(6), 64u);
  }
};

TEST_F(EggThrow, SpawnFillsTheDescriptorInOrder) {
  set_vec(kPos, 1.5f, -2.25f, 3.125f);
  const u32 desc = kStackTop - 136 + 32;
  // The byte at 0x44 is filled beforehand because the spawn sets one bit and keeps the rest: 0x15
  // with 0x80 added gives 0x95. A plain store of 0x80 would fail the check further down.
  f.set_u8(desc + 0x44, 0x15);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  // 0x80001F needs more than 16 bits, so the give call shows whether the value arrives whole.
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 0x80001F;
  r.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  std::vector<u32> order;
  for (const std::string& s : testing::store_texts(log)) {
    // The log gives each store as text with the hex address before the colon. Only word-aligned
    // addresses inside the 0x48-byte descriptor are kept, as offsets from its start. The halfword
    // at 0x3C and the byte at 0x44 also pass this filter, since their addresses are multiples of
    // 4.
    const u32 a = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    if (a >= desc && a < desc + 0x48 && a % 4 == 0) order.push_back(a - desc);
  }
  // Offsets 0x14 to 0x1C are not in the list: they are the output of the box centre call, and its
  // stub writes nothing. The position goes in from 0x20 in x, y, z order, while the zeros go from
  // 0x34 down to 0x2C.
  EXPECT_EQ(order, (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 8), 86u);
  EXPECT_EQ(get(desc + 0x20), 1.5f);
  EXPECT_EQ(get(desc + 0x28), 3.125f);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  // This field is a halfword, so it is read with 16 bits and not as a word like its neighbours.
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0);
  for (const u32 o : {0x2C, 0x30, 0x34, 0x40}) EXPECT_EQ(word(desc + o), 0u) << o;
  EXPECT_EQ(word(desc), kOwner);
  EXPECT_EQ(word(desc + 4), kOwner);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x95);
  const auto box = f.calls_to(kBoxCentre).at(0);
  EXPECT_EQ(box.arg(3), kOwner);
  EXPECT_EQ(box.arg(4), desc + 0x14);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  const auto give = f.calls_to(kGive).at(0);
  EXPECT_EQ(give.arg(3), kGObj);
  EXPECT_EQ(give.arg(4), kOwner);
  EXPECT_EQ(give.arg(5), 0x80001Fu);
  // No item: nothing given, 0 back.
  f.clear_calls();
  // The single create result was used up by the first spawn, so this one gets 0. The argument
  // registers are loaded again because the call may change them.
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kGive).empty());
}

TEST_F(EggThrow, ThrowReleasesMovesByTheOffsetAndTurns) {
  struct Case {
    const char* what;
    u32 joint_flags;
    bool marks;
  };
  // The joint is marked unless 0x02000000 forbids it, or 0x40 says it is already dirty. The second
  // reason is lifted by 0x00800000: 0x00800040 is marked, 0x40 alone is not.
  const Case cases[] = {
      {"clean joint", 0x0, true},
      {"matrix already dirty", 0x40, false},
      {"dirty bit overruled", 0x00800040, true},
      {"no dirty marks on this joint", 0x02000000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x14, k.joint_flags);
    f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
    set_vec(kOffset, 3.3f, 0.75f, -0.1f);
    f.clear_calls();
    auto& r = f.cpu().regs;
    // The test loads the registers itself because it needs r5 and f1 too. It also clears the
    // recorded calls for each case, since a plain call does not do so.
    r.gpr[3] = kGObj, r.gpr[4] = kVelocity, r.gpr[5] = kOffset;
    r.fpr[1] = {0.7000000000000001, 0.7000000000000001};
    f.call(kThrow);
    std::vector<u32> expected{kEnterState, kSetLife, kRelease, kUngrabbable};
    // The mark, when it happens, falls between the ungrabbable call and the turn. The joint's
    // translation is written in all four cases, marked or not.
    if (k.marks) expected.push_back(kMarkDirty);
    expected.push_back(kTurn);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 3.0);
    EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kVelocity);
    EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFF7FFu);
    // The sum starts from the position left by the release, so adding the offset before that call
    // would lose it. Singles near 100000 are 1/128 apart, so 100003.3 is stored as 100003.296875.
    EXPECT_EQ(get(kItem + 0x4C), 100000.0f + 3.3f);
    EXPECT_EQ(get(kItem + 0x50), -3.25f + 0.75f);
    EXPECT_EQ(get(kItem + 0x54), 0.1f + -0.1f);
    // The words are compared as bits, so the joint must hold an exact copy of the rounded item
    // position, not a sum worked out a second time.
    for (const u32 o : {0, 4, 8}) EXPECT_EQ(word(kRoot + 0x38 + o), word(kItem + 0x4C + o));
    if (k.marks) {
      EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kRoot);
    }
    const auto turn = f.calls_to(kTurn).at(0);
    EXPECT_EQ(turn.arg(3), kGObj);
    // The argument is a double in f1, but it must already have lost the digits that a single
    // cannot hold.
    EXPECT_EQ(turn.farg(1), f64(f32(0.7000000000000001)));
  }
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kVelocity;
  f.cpu().regs.gpr[5] = kOffset;
  try {
    f.call(kThrow);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 916u);
  }
}

TEST_F(EggThrow, FlightCountsDownAndBreaksAfterZero) {
  struct Case {
    const char* what;
    f32 left, after;
    bool breaks;
  };
  // The test for zero comes before the decrement. At 1.0 the egg goes to 0.0 and flies on, and at
  // 0.0 or below it breaks and takes the 25.5 of the break. 1e-45f is above zero, so it is
  // lowered, and 1e-45 - 1 rounds to -1.0 with no break until the next frame.
  const Case cases[] = {
      {"three frames left", 3.0f, 2.0f, false}, {"the last decrement", 1.0f, 0.0f, false},
      {"at zero: breaks", 0.0f, 25.5f, true},   {"below zero", -4.0f, 25.5f, true},
      {"negative zero", -0.0f, 25.5f, true},    {"tiny above zero", 1e-45f, -1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0xD44, k.left);
    EXPECT_EQ(run(kAnim1), 0u);
    EXPECT_EQ(get(kItem + 0xD44), k.after);
    EXPECT_EQ(f.calls_to(kEnterState).size(), k.breaks ? 1u : 0u);
  }
  // NaN is neither equal to nor below zero, so the egg does not break, and subtracting 1 leaves
  // NaN. Such an egg would never break through its countdown.
  f.set_f32(kItem + 0xD44, kNaN);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_TRUE(std::isnan(get(kItem + 0xD44)));
  EXPECT_TRUE(f.calls().empty());
  // Three frames of flight: the fourth breaks.
  f.set_f32(kItem + 0xD44, 3.0f);
  // The countdown runs 3, 2, 1, 0 over the first three frames, and the fourth finds the zero. An
  // attribute of n whole frames therefore breaks on frame n + 1.
  for (u32 frame = 1; frame <= 4; ++frame) {
    run(kAnim1);
    EXPECT_EQ(f.calls_to(kEnterState).size(), frame == 4 ? 1u : 0u) << frame;
  }
}

TEST_F(EggThrow, BreakRunsItsTenSteps) {
  run(kBreak);
  // Called directly, the break has a 48-byte frame of its own.
  expect_break(48);
}

TEST_F(EggThrow, HitEventsBreakOnlyOutsideTheBrokenState) {
  struct Case {
    const char* what;
    u32 event, frame;
  };
  // The clank entries make the break's calls from their own 56-byte frames, so they do not go
  // through the 48-byte frame of the break.
  const Case cases[] = {{"hit event (its own frame unknown)", kHitEvent, 0},
                        {"clanked", kClanked, 56},
                        {"second clanked event", kSecondClanked, 56}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // 0x102 ends in the same byte as state 2 but must still break, so the whole state word has to
    // be compared.
    for (const u32 state : {0u, 1u, 0x102u}) {
      f.set_u32(kItem + 0x24, state);
      f.set_f32(kItem + 0xD44, 7.0f);
      EXPECT_EQ(run(k.event), 0u);
      expect_break(k.frame);
    }
    f.set_u32(kItem + 0x24, 2);
    // 7.0 differs from both 25.5 and 999, so finding it unchanged proves that nothing touched the
    // countdown.
    f.set_f32(kItem + 0xD44, 7.0f);
    EXPECT_EQ(run(k.event), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(get(kItem + 0xD44), 7.0f);
  }
}

TEST_F(EggThrow, BrokenEggLastsItsBreakTime) {
  struct Case {
    f32 left, after;
    u32 ends;
  };
  // Here the decrement comes first and the test second, the reverse of the flight: 1.0 drops to
  // 0.0 and ends at once, 2.0 drops to 1.0 and stays. 0.5 ends at -0.5, since passing below zero
  // counts too. NaN never ends.
  for (const Case k : {Case{1.0f, 0.0f, 1}, Case{2.0f, 1.0f, 0}, Case{0.5f, -0.5f, 1}, Case{kNaN, kNaN, 0}}) {
    f.set_f32(kItem + 0xD44, k.left);
    EXPECT_EQ(run(kAnim2), k.ends) << k.left;
    // NaN is not equal to itself, so an equality check could not pass for that case.
    if (!std::isnan(k.after)) {
      EXPECT_EQ(get(kItem + 0xD44), k.after);
    }
  }
}

TEST_F(EggThrow, RemovalForgetsTheOwnerAndDestroys) {
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
  run(kRemove);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFEFFFu);
  // Destroying is the only call. Dropping the owner and clearing bit 0x1000 are plain stores into
  // the item.
  EXPECT_EQ(targets(), (std::vector<u32>{kDestroy}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

TEST_F(EggThrow, SmallEntriesForward) {
  run(kPickedUp);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  run(kFly);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kSetLife}));
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 32);
  // The callee reports 1, yet the collision step must return 0: its result is dropped, not
  // forwarded.
  words[kAirTouch] = {1};
  EXPECT_EQ(run(kColl1), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirTouch}));
  EXPECT_EQ(f.calls()[0].arg(4), kBreak);
  // The fall's two values come from the common attributes, not the egg's own. 0.37 has no exact
  // single form, so the expected argument is the widened single.
  f.set_f32(kCommonAttrs + 0x10, 0.37f);
  f.set_f32(kCommonAttrs + 0x14, -9.5f);
  run(kPhys1);
  ASSERT_EQ(targets(), (std::vector<u32>{kFall}));
  EXPECT_EQ(f.calls()[0].farg(1), f64(0.37f));
  EXPECT_EQ(f.calls()[0].farg(2), -9.5);
  // The reflect and shield bounce entries hand back the callee's full word. 0x80 and 0xFFFFFFFF
  // would expose a result cut down to a byte or turned into 0 or 1.
  words[kReflect] = {0x80};
  EXPECT_EQ(run(kReflected), 0x80u);
  words[kBounceOff] = {0xFFFFFFFF};
  EXPECT_EQ(run(kShieldBounce), 0xFFFFFFFFu);
  run(kEvtUnk, kOwner);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kOwner);
}

}  // namespace
}  // namespace item_egg_throw_test
}  // namespace korv::game::item_egg_throw_test
