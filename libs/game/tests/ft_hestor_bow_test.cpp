// Hestor's neutral special read from its states and its bow and arrow
// bookkeeping: the entries' stores and the fall choice of a failed bow
// (signed zero lag), the spawns' vectors in the callers' frames, the arrow
// request taken only when exactly 1, the charge request and its clamp, the
// button interrupts, the one-shot hand update, the landings that need
// exactly 1, the launch with the unit's constants from guest memory, and
// the accessors and releases with their empty and null branches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "stub_call_args.h"

namespace korv::game::ft_hestor_bow {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// Guest addresses for the data blocks the tests lay out. Joints lie 0x100 bytes apart, so the
// address kJoints + 0x100 * i carries its own index, and the position stub recovers i by
// subtracting and dividing.
constexpr u32 kAttrs = 0x80630000, kPartsTable = 0x80640000, kJoints = 0x80650000;
// Item references are compared as addresses only: the tests put them in the fighter's reference
// words and look for the same number later, so the values just have to be distinct and non-zero.
constexpr u32 kBow = 0x80700000, kArrow = 0x80710000, kHeld = 0x80720000;

// Entry points that the tests run as guest code. Those from here down to kAirEndColl are the
// subjects. kUnsetArrow has a second role, as a callee that the release on the end collision
// reaches.
constexpr u32 kGetIndex = 0x800ECBC4, kUnsetArrow = 0x800ECC0C, kUnsetBow = 0x800ECC6C, kIsActive = 0x800ECCCC;
constexpr u32 kDestroyArrow = 0x800ECD04, kDestroyBow = 0x800ECD58, kEnter = 0x800ECDAC, kAirEnter = 0x800ECF78;
constexpr u32 kStartAnim = 0x800ED15C, kLoopAnim = 0x800ED480, kEndAnim = 0x800ED5B4, kAirStartAnim = 0x800ED72C;
constexpr u32 kAirLoopAnim = 0x800EDA58, kAirEndAnim = 0x800EDB8C, kStartIasa = 0x800EDD88, kLoopIasa = 0x800EDE30;
constexpr u32 kAirStartIasa = 0x800EDEB0, kAirLoopIasa = 0x800EDF58;
constexpr u32 kStartColl = 0x800EE098, kLoopColl = 0x800EE120, kEndColl = 0x800EE1A8, kAirStartColl = 0x800EE2E0;
constexpr u32 kAirLoopColl = 0x800EE368, kAirEndColl = 0x800EE3F0;

// Functions the subjects call. The tests answer or record these, so the expectations are about
// arguments, order and return addresses and not about what the callees would do.
constexpr u32 kJointPos = 0x8000B1CC, kAtan2 = 0x80022C30, kSetRate = 0x8006F190, kAnimUpdate = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kPartState = 0x80074A4C, kPartApply = 0x80074B0C, kBone = 0x8007500C;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708;
constexpr u32 kWait = 0x8008A2BC, kPickUp = 0x80094818, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kBoomerangExists = 0x800EAD64, kCleanUp = 0x800EAF58;
constexpr u32 kPlaceArrow = 0x802A8398, kSpawnArrow = 0x802A83E0, kLaunch = 0x802A850C, kArrowGone = 0x802A8A7C;
constexpr u32 kSpawnBow = 0x802AF1A4, kBowGone = 0x802AF304;
// Three floats that the launch and the end-state switch read from guest memory, followed by the
// address of nine floats from which the aim's three vectors are first filled.
constexpr u32 kConst0 = 0x804D9340, kConst1 = 0x804D9344, kConst2 = 0x804D9348;
constexpr u32 kZero = 0x803B7520;

// The fixture is also used as a plain object: most tests build a new one inside their loops, so
// guest memory, the recorded calls and the store log of one case can't leak into the next. All
// preparation sits in the constructor for this reason, because gtest calls SetUp only on the
// instance that it runs itself.
struct HestorBowReader : ft_state_test::FighterStateFixture {
  // gtest declares TestBody pure virtual, so without this empty body the fixture could not be
  // created as a local object. Each TEST_F class overrides it again with its own body.
  void TestBody() override {}
  HestorBowReader() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecialn");
    // Every state change clears the interrupt and removal slots: the move
    // stores its clean-up there after each one.
    stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    // The fighter record reaches its attributes through this pointer. Tests that need another
    // landing lag change the block at kAttrs and leave the pointer alone.
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0x0, 20.0f);   // full charge
    f.set_f32(kAttrs + 0x4, 0.625f);  // draw rate
    f.set_f32(kAttrs + 0x8, 7.0f);    // landing lag
    // These two words come back as the last integer argument of the spawns: 0x8E for the arrow and
    // 0x8F for the bow. Different values make a mix-up of the two attributes visible.
    f.set_u32(kAttrs + 0xC, 0x8E);
    f.set_u32(kAttrs + 0x10, 0x8F);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // Part n has bone index n + 2; the entry of index i holds joint
    // kJoints + 0x100 i, at (i + 0.5, 3 i, 7) in the world.
    for (u32 i = 0; i < 60; ++i) f.set_u32(kPartsTable + 16 * i, kJoints + 0x100 * i);
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 2; });
    // Writes x, y and z to the vector that r5 points at. Each joint gets its own x and y, so a
    // wrong joint shows up in the measured result: index 51 gives (51.5, 153, 7) and index 33
    // gives (33.5, 99, 7).
    stand_in(kJointPos, [](rt::Cpu& c) {
      const f32 i = f32((c.regs.gpr[3] - kJoints) / 0x100);
      rt::write32(c, c.regs.gpr[5], bits(i + 0.5f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(3 * i));
      rt::write32(c, c.regs.gpr[5] + 8, bits(7.0f));
    });
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    // One frame left means the animation is still running, so the animation functions stay in
    // their state by default. A test for the end of an animation has to answer 0 instead.
    answer(kFramesLeft, 1);
    // The three values differ from each other and are exact in binary, so later checks can compare
    // with equality and tell which constant went into which argument.
    f.set_f32(kConst0, 0.375f);
    f.set_f32(kConst1, -2.75f);
    f.set_f32(kConst2, 1.25f);
    // The nine template floats are 100 to 108, far from the coordinates of the joints used here in
    // their first word, so a copy of the template is recognisable in the store log.
    for (u32 i = 0; i < 9; ++i) f.set_f32(kZero + 4 * i, 100.0f + f32(i));
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // The calls as texts; the part-state setter's three arguments in full.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      out.push_back(c.target == 0x80074A4C
                        ? fmt::format("{:08X}({:08X})", c.target, fmt::join(testing::int_args(c, 3), ", "))
                        : testing::call_text(c));
    return out;
  }
  // The state-change stub zeroes both slots, so finding the clean-up function here after a change
  // shows that it was stored after the call. A store made before the change would read as 0.
  void slots_hold_clean_up() {
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
  }
};

// Entry: the stores in order, the state, the rate, and the bow spawn in the
// bow hand at sp+0x44 of the entry's frame.
TEST_F(HestorBowReader, EntriesClearTheMoveAndSpawnTheBowInTheBowHand) {
  for (const bool air : {false, true}) {
    HestorBowReader t;
    // The planted list gives the call sites of the function in order, and site(fn, n) is the
    // return address of entry n. The ground entry has one more call at the front, kToGround, so
    // its later sites are shifted by one.
    const u32 fn = air ? kAirEnter : kEnter;
    if (air)
      t.plant(fn, {kChangeMotionState, kSetRate, kAnimUpdate, kBone, kJointPos, kBone, kSpawnBow});
    else
      t.plant(fn, {kToGround, kChangeMotionState, kSetRate, kAnimUpdate, kBone, kJointPos, kBone, kSpawnBow});
    // A non-null bow lets the entry succeed. With a null result it would release its references
    // and leave the move, which the next test covers.
    t.answer(kSpawnBow, kBow);
    // The words are filled with ones first, so that a missing clear can't pass as a zero that was
    // there already.
    for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2358u}) t.f.set_u32(kFighter + off, 0xFFFFFFFF);
    t.set_field(0x2340, 5.0f);
    t.set_field(0x2344, 6.0f);
    t.set_field(0x84, -3.0f);
    t.set_field(0x2C, -1.0f);
    t.run(fn);
    // Only the first seven stores are compared, and their order counts: the charge at 0x2344 goes
    // first, then the running mark at 0x2340, the hand-update count at 0x2358 and the four request
    // words from 0x220C down to 0x2200.
    const std::vector<std::string> stores = t.fighter_stores();
    ASSERT_GE(stores.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 7),
              (std::vector<std::string>{"80612344: 00000000", "80612340: 00000000", "80612358: 00000000",
                                        "8061220C: 00000000", "80612208: 00000000", "80612204: 00000000",
                                        "80612200: 00000000"}))
        << air;
    // The ground entry zeroes the field at 0x84, while the air entry must leave the -3.0 it found.
    EXPECT_EQ(t.field(0x84), air ? -3.0f : 0.0f);
    if (!air) {
      EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
    }
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    // States 344, 345 and 346 are start, loop and end on the ground; 347, 348 and 349 are the same
    // three in the air. The twin of a state is therefore 3 away.
    EXPECT_EQ(changes[0].state, air ? 347u : 344u);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(t.f.calls_to(kSetRate).at(0).farg(1), 0.625);
    // The entry's frame is 0x68 bytes, so its vector at sp+0x44 lies at kStackTop - 0x24. The
    // position call and the spawn must both receive this same address.
    const u32 v = kStackTop - 0x68 + 0x44;
    const testing::StubCall pos = t.f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), kJoints + 0x100 * 51);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), v);
    // The bone index of part 49 is looked up twice, once to find the joint and once for the
    // spawn's own argument. Both give 49 + 2 = 51.
    const auto bones = t.f.calls_to(kBone);
    ASSERT_EQ(bones.size(), 2u);
    const u32 first = air ? 3 : 4;  // each from its own site
    EXPECT_EQ(bones[0].lr, site(fn, first));
    EXPECT_EQ(bones[1].lr, site(fn, first + 2));
    EXPECT_EQ(pos.lr, site(fn, first + 1));
    for (const testing::StubCall& b : bones) {
      EXPECT_EQ(b.arg(4), 49u);
    }
    const testing::StubCall spawn = t.f.calls_to(kSpawnBow).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), v);
    EXPECT_EQ(spawn.arg(5), 51u);
    EXPECT_EQ(spawn.arg(6), 0x8Fu);
    // The spawn gets the float from 0x2C of the fighter record, set to -1.0 above so that a
    // constant 1.0 would not pass.
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(0x2240), kBow);
    t.slots_hold_clean_up();
    EXPECT_TRUE(t.f.calls_to(kWait).empty());
  }
}

// A bow that cannot be had: the references go and the move ends, in the
// air by the plain fall for a lag of 0.0 or -0.0, else the special fall.
TEST_F(HestorBowReader, AFailedBowEndsTheMoveAndTheAirFallFollowsTheLag) {
  struct Case {
    const char* what;
    bool air;
    // A bow reference that is already set makes the entry fail without trying to spawn. The count
    // of position calls tells the two ways apart: 0 with an old bow, 1 when the spawn was tried
    // and gave null.
    u32 bow_before;
    f32 lag;
    std::vector<u32> end;
  };
  const Case cases[] = {
      {"ground, bow still referenced", false, kBow, 7.0f, {kWait}},
      {"ground, no bow made", false, 0, 7.0f, {kWait}},
      {"air, lag 0", true, 0, 0.0f, {kFall}},
      {"air, lag -0", true, kBow, -0.0f, {kFall}},
      {"air, lag 7", true, 0, 7.0f, {kSpecialFall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBowReader t;
    const u32 fn = c.air ? kAirEnter : kEnter;
    // Both release sites are listed because the entry releases the arrow and the bow on its way
    // out, although just one of them goes on to the boomerang test. In the air both falls are
    // listed too, and the lag picks one.
    std::vector<u32> sites{kToGround, kChangeMotionState, kSetRate,         kAnimUpdate,      kBone, kJointPos,
                           kBone,     kSpawnBow,          kBoomerangExists, kBoomerangExists, kWait};
    if (c.air)
      sites = {kChangeMotionState, kSetRate,         kAnimUpdate,      kBone, kJointPos,   kBone,
               kSpawnBow,          kBoomerangExists, kBoomerangExists, kFall, kSpecialFall};
    t.plant(fn, sites);
    t.f.set_u32(kFighter + 0x2240, c.bow_before);
    t.f.set_u32(kFighter + 0x223C, kArrow);
    t.f.set_f32(kAttrs + 0x8, c.lag);
    t.run(fn);
    EXPECT_EQ(t.word(0x2240), 0u);
    EXPECT_EQ(t.word(0x223C), 0u);
    EXPECT_EQ(t.f.calls_to(kJointPos).size(), c.bow_before ? 0u : 1u);
    // Of the two releases only the one that finds the other reference gone
    // tests the boomerang; a bow never made is not released.
    EXPECT_EQ(t.f.calls_to(kBoomerangExists).size(), 1u);
    // Only the last call is compared, since it is the one that leaves the move; the calls before
    // it depend on whether a spawn was tried.
    const std::vector<u32> all = t.order();
    EXPECT_EQ(std::vector<u32>(all.end() - 1, all.end()), c.end);
    if (c.end[0] == kSpecialFall) {
      const testing::StubCall fall = t.f.calls_to(kSpecialFall).at(0);
      // The final 7 in the text is the landing lag from the attributes, handed to the special fall
      // as its second float.
      EXPECT_EQ(t.calls().back(), "80096900(80600000, 00000001, 00000000, 00000001, 1, 7)");
      EXPECT_EQ(fall.arg(3), kGObj);
    }
  }
}

// The charge request at 0x2208 is taken when it is non-zero in any bit and the running mark at
// 0x2340 equals zero. Taking it clears the word and sets the mark to 1.0. While the charge runs, a
// new request stays in place.
TEST_F(HestorBowReader, StartAnimTakesTheChargeRequestOnlyBeforeTheCharge) {
  struct Case {
    const char* what;
    u32 request;
    f32 running;
    u32 request_after;
    f32 running_after;
  };
  const Case cases[] = {
      {"request high bit", 0x80000000, 0.0f, 0, 1.0f},
      {"request with -0.0", 2, -0.0f, 0, 1.0f},
      {"already running", 1, 1.0f, 1, 1.0f},
      {"no request", 0, 0.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    for (const bool air : {false, true}) {
      SCOPED_TRACE(c.what);
      HestorBowReader t;
      const u32 fn = air ? kAirStartAnim : kStartAnim;
      t.plant(fn, {kSetRate, kBone, kJointPos, kBone, kSpawnArrow, kBone, kJointPos, kBone, kJointPos, kJointPos,
                   kAtan2, kPlaceArrow, kFramesLeft});
      t.f.set_u32(kFighter + 0x2208, c.request);
      t.set_field(0x2340, c.running);
      t.run(fn);
      EXPECT_EQ(t.word(0x2208), c.request_after);
      // The bits are compared so that a mark left at -0.0 can't pass for the 0.0 or 1.0 expected.
      EXPECT_EQ(bits(t.field(0x2340)), bits(c.running_after));
      // The ground draw sets its rate every frame, the air one never.
      EXPECT_EQ(t.f.calls_to(kSetRate).size(), air ? 0u : 1u);
      if (!air) {
        EXPECT_EQ(t.f.calls_to(kSetRate).at(0).farg(1), 0.625);
      }
    }
  }
}

TEST_F(HestorBowReader, ArrowRequestSpawnsOnlyWhenExactlyOneAndNoArrowIsNocked) {
  struct Case {
    const char* what;
    // The request at 0x2200 is compared as a whole word with 1. The value 0x101 would pass a check
    // of the low byte, and 2 would pass a check for non-zero, so each of those cases catches one
    // wrong form of the test.
    u32 request, arrow_before, made;
    u32 request_after;
    bool spawned, failed;
  };
  const Case cases[] = {
      {"request 2", 2, 0, kArrow, 2, false, false},
      {"request 0x101", 0x101, 0, kArrow, 0x101, false, false},
      {"arrow still nocked", 1, 0x80000000, kArrow, 1, false, false},
      {"spawned", 1, 0, kArrow, 0, true, false},
      {"none made", 1, 0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    for (const bool air : {false, true}) {
      SCOPED_TRACE(c.what);
      HestorBowReader t;
      const u32 fn = air ? kAirStartAnim : kStartAnim;
      // The site list covers every branch in the order of the calls: the spawn, the failure exit
      // with its two releases and its ways out, the aim, and the change to the loop. A given case
      // uses only part of it, but the positions have to hold for the site checks below.
      std::vector<u32> sites;
      if (!air) sites.push_back(kSetRate);
      for (const u32 s : {kBone,
                          kJointPos,
                          kBone,
                          kSpawnArrow,
                          kBoomerangExists,
                          kBoomerangExists,
                          kWait,
                          kFall,
                          kSpecialFall,
                          kBone,
                          kJointPos,
                          kBone,
                          kJointPos,
                          kBone,
                          kJointPos,
                          kAtan2,
                          kPlaceArrow,
                          kFramesLeft,
                          kChangeMotionState,
                          kAnimUpdate})
        sites.push_back(s);
      t.plant(fn, sites);
      t.answer(kSpawnArrow, c.made);
      t.f.set_u32(kFighter + 0x2200, c.request);
      t.f.set_u32(kFighter + 0x223C, c.arrow_before);
      t.f.set_u32(kFighter + 0x2240, kBow);
      t.set_field(0x2C, -1.0f);
      t.run(fn);
      EXPECT_EQ(t.word(0x2200), c.request_after);
      ASSERT_EQ(t.f.calls_to(kSpawnArrow).size(), c.spawned ? 1u : 0u);
      if (c.spawned) {
        // The two draws have different frame sizes, yet both keep the spawn vector at sp+0x8.
        const u32 frame = air ? 0x90 : 0x88;
        const testing::StubCall spawn = t.f.calls_to(kSpawnArrow).at(0);
        EXPECT_EQ(spawn.arg(3), kGObj);
        EXPECT_EQ(spawn.arg(4), kStackTop - frame + 0x8);
        // Part 31 has bone index 33, the drawing hand, which is the joint the arrow is spawned at.
        EXPECT_EQ(spawn.arg(5), 33u);
        EXPECT_EQ(spawn.arg(6), 0x8Eu);
        EXPECT_EQ(spawn.farg(1), -1.0);
        EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), kJoints + 0x100 * 33);
        EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(5), kStackTop - frame + 0x8);
        EXPECT_EQ(t.word(0x223C), c.made);
        // The ground list starts with kSetRate, so its indices are one higher. The first kBone
        // call is entry 1 on the ground and entry 0 in the air.
        const u32 off = air ? 0 : 1;
        const auto bones = t.f.calls_to(kBone);
        EXPECT_EQ(bones.at(0).lr, site(fn, off));
        EXPECT_EQ(bones.at(1).lr, site(fn, off + 2));
        EXPECT_EQ(t.f.calls_to(kJointPos).at(0).lr, site(fn, off + 1));
        if (!c.failed) {
          // Position call 0 belongs to the spawn; calls 1 to 3 are the aim's. They come from
          // entries 10, 12 and 14 of the air list, after the failure exit has taken up entries 4
          // to 8.
          const auto pos = t.f.calls_to(kJointPos);
          EXPECT_EQ(pos.at(1).lr, site(fn, off + 10));
          EXPECT_EQ(pos.at(2).lr, site(fn, off + 12));
          EXPECT_EQ(pos.at(3).lr, site(fn, off + 14));
          EXPECT_EQ(bones.at(2).lr, site(fn, off + 9));
          EXPECT_EQ(bones.at(3).lr, site(fn, off + 11));
        }
      }
      if (c.failed) {
        EXPECT_EQ(t.word(0x2240), 0u);  // both references released
        EXPECT_TRUE(t.f.calls_to(kPlaceArrow).empty());
        // The lag is still the default 7.0 here, so the air version ends in the special fall and
        // not in the plain one.
        EXPECT_EQ(t.order().back(), air ? kSpecialFall : kWait);
        // After a failed spawn the move is over, and its clean-up function must not be left in the
        // slot.
        EXPECT_EQ(t.word(0x21DC), 0u);
      } else {
        EXPECT_EQ(t.word(0x2240), kBow);
        // Three positions are measured for the aim in any case, and a spawn adds one for its own
        // vector, which makes 4.
        EXPECT_EQ(t.f.calls_to(kJointPos).size(), c.spawned ? 4u : 3u);  // then the aim
        // A successful spawn stores the clean-up function although no state change took place, so
        // the slots are filled from this path as well.
        if (c.spawned) t.slots_hold_clean_up();
      }
      EXPECT_TRUE(t.state_changes().empty());
    }
  }
}

// The aim: the three vectors start from the guest's templates and are
// measured at sp+0x18 (Start) or sp+0x8 (Loop); the nocked arrow gets the
// bow hand then the drawing hand.
TEST_F(HestorBowReader, AimMeasuresTheHandsAndPlacesTheNockedArrow) {
  struct Case {
    // The frame size and the offset of the first vector within it. Each function keeps three
    // vectors of 12 bytes in a row from there, at a, a + 12 and a + 24.
    u32 fn, frame, offset;
    bool nocked;
  };
  const Case cases[] = {{kLoopAnim, 0x40, 0x8, true},
                        {kAirLoopAnim, 0x40, 0x8, false},
                        {kStartAnim, 0x88, 0x18, true},
                        {kAirStartAnim, 0x90, 0x18, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    HestorBowReader t;
    std::vector<u32> sites;
    if (c.fn == kStartAnim) sites.push_back(kSetRate);
    for (const u32 s : {kBone, kJointPos, kBone, kJointPos, kBone, kJointPos, kAtan2, kPlaceArrow, kFramesLeft})
      sites.push_back(s);
    t.plant(c.fn, sites);
    t.f.set_u32(kFighter + 0x223C, c.nocked ? kArrow : 0);
    // Part 0's joint is the parts table's first word, not a bone look-up.
    t.f.set_u32(kPartsTable, kJoints + 0x100 * 5);
    t.run(c.fn);
    const u32 a = kStackTop - c.frame + c.offset;
    const auto pos = t.f.calls_to(kJointPos);
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(pos[0].arg(3), kJoints + 0x100 * 33);
    EXPECT_EQ(pos[0].arg(5), a);
    EXPECT_EQ(pos[1].arg(3), kJoints + 0x100 * 51);
    EXPECT_EQ(pos[1].arg(5), a + 12);
    EXPECT_EQ(pos[2].arg(3), kJoints + 0x100 * 5);
    EXPECT_EQ(pos[2].arg(5), a + 24);
    // B = (51.5, 153), A = (33.5, 99), C = (5.5, 15).
    EXPECT_EQ(t.field(0x234C), 46.0f);
    EXPECT_EQ(t.field(0x2350), 138.0f);
    EXPECT_EQ(bits(t.field(0x2354)), 0u);
    const testing::StubCall atan = t.f.calls_to(kAtan2).at(0);
    // The angle is taken from A to B, with y first: 153 - 99 = 54 and 51.5 - 33.5 = 18, so about
    // 1.249 radians. It is stored as a single at 0x2348 whether or not an arrow is nocked.
    EXPECT_EQ(atan.farg(1), 54.0);
    EXPECT_EQ(atan.farg(2), 18.0);
    EXPECT_EQ(t.field(0x2348), f32(std::atan2(54.0, 18.0)));
    // Without a nocked arrow the aim is still measured and stored; only the call that places the
    // arrow is left out.
    ASSERT_EQ(t.f.calls_to(kPlaceArrow).size(), c.nocked ? 1u : 0u);
    if (c.nocked) {
      const testing::StubCall place = t.f.calls_to(kPlaceArrow).at(0);
      EXPECT_EQ(place.arg(3), kArrow);
      EXPECT_EQ(place.arg(4), a + 12);
      EXPECT_EQ(place.arg(5), a);
    }
    // The templates were copied in before the measures.
    bool copied = false;
    // 42C80000 is 100.0f, the first template float. The position stub later writes 33.5 over the
    // same address, so the copy can be seen only in the store log and not in memory. The prefix
    // match also accepts a log text that goes on after this first word.
    for (const std::string& s : testing::store_texts(t.log))
      if (s == fmt::format("{:08X}: 42C80000", a) || s.rfind(fmt::format("{:08X}: 42C80000", a), 0) == 0) copied = true;
    EXPECT_TRUE(copied);
  }
}

TEST_F(HestorBowReader, DrawCompleteEntersTheLoopKeepingTheSlots) {
  for (const bool air : {false, true}) {
    HestorBowReader t;
    const u32 fn = air ? kAirStartAnim : kStartAnim;
    std::vector<u32> sites;
    if (!air) sites.push_back(kSetRate);
    for (const u32 s : {kBone, kJointPos, kBone, kJointPos, kBone, kJointPos, kAtan2, kPlaceArrow, kFramesLeft,
                        kChangeMotionState, kAnimUpdate})
      sites.push_back(s);
    t.plant(fn, sites);
    // With no frames left the draw is finished, and the function goes on to the loop state in the
    // same call, after the aim.
    t.answer(kFramesLeft, 0);
    t.run(fn);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, air ? 348u : 345u);
    EXPECT_EQ(changes[0].flags, 0x40010u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    t.slots_hold_clean_up();
    // The animation is advanced once after the change, so this call has to follow the state
    // change.
    EXPECT_EQ(t.order().back(), kAnimUpdate);
  }
}

TEST_F(HestorBowReader, StartInterruptCountsTheChargeClampsItAndEndsOnRelease) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    // While the mark is non-zero, each call adds 1.0 to the charge, limits it to the full charge
    // and then looks at button bit 0x200. With the mark at zero nothing is counted and a released
    // button does not end the draw, as the first two cases show.
    const char* what;
    f32 running, charge;
    u32 buttons;
    f32 charge_after;
    bool ends;
  };
  const Case cases[] = {
      {"not running", 0.0f, 3.0f, 0, 3.0f, false},        {"not running, -0.0", -0.0f, 3.0f, 0, 3.0f, false},
      {"held", 1.0f, 3.0f, 0x200, 4.0f, false},           {"released", 1.0f, 3.0f, 0xFFFFFDFF, 4.0f, true},
      {"reaches full", 1.0f, 19.5f, 0x200, 20.0f, false}, {"passes full", 1.0f, 19.75f, 0x200, 20.0f, false},
      {"NaN stays", 1.0f, nan, 0x200, nan, false},
  };
  for (const Case& c : cases) {
    for (const bool air : {false, true}) {
      SCOPED_TRACE(c.what);
      HestorBowReader t;
      const u32 fn = air ? kAirStartIasa : kStartIasa;
      t.plant(fn, {kChangeMotionState});
      t.set_field(0x2340, c.running);
      t.set_field(0x2344, c.charge);
      t.f.set_u32(kFighter + 0x65C, c.buttons);
      t.run(fn);
      // NaN is not equal to itself, so the NaN case needs the comparison by bits. It stays NaN
      // because a test for greater than full is false for it.
      EXPECT_EQ(bits(t.field(0x2344)), bits(c.charge_after));
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), c.ends ? 1u : 0u);
      if (c.ends) {
        EXPECT_EQ(changes[0].state, air ? 349u : 346u);
        EXPECT_EQ(changes[0].flags, 0x40010u);
        EXPECT_EQ(changes[0].frame, 0.0);
        t.slots_hold_clean_up();
      }
      // The change to the end state is not followed by an animation update, unlike the change from
      // the draw to the loop.
      EXPECT_TRUE(t.f.calls_to(kAnimUpdate).empty());
    }
  }
}

TEST_F(HestorBowReader, LoopInterruptHoldsTheFullChargeAndEndsOnRelease) {
  for (const u32 buttons : {0x200u, 0x0u, 0xFFFFFDFFu}) {
    for (const bool air : {false, true}) {
      HestorBowReader t;
      const u32 fn = air ? kAirLoopIasa : kLoopIasa;
      t.plant(fn, {kChangeMotionState});
      t.set_field(0x2344, 3.0f);
      t.f.set_u32(kFighter + 0x65C, buttons);
      t.run(fn);
      // The loop sets the charge to the full value from the attributes on each call, so the 3.0
      // put in above becomes 20.0 whether the button is held or not.
      EXPECT_EQ(t.field(0x2344), 20.0f);
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), buttons & 0x200 ? 0u : 1u) << buttons;
      if (!changes.empty()) {
        EXPECT_EQ(changes[0].state, air ? 349u : 346u);
        EXPECT_EQ(changes[0].flags, 0x40010u);
        EXPECT_EQ(changes[0].lr, site(fn, 0));
        EXPECT_EQ(t.f.calls_to(kChangeMotionState).at(0).sp, kStackTop - 0x28);
        t.slots_hold_clean_up();
      }
    }
  }
}

// The hand update: once per move, only while the held item is hidden, the
// group value by whether an item is held.
TEST_F(HestorBowReader, EndAnimUpdatesTheHiddenItemHandOnce) {
  struct Case {
    const char* what;
    // Bit 0x10 of the byte at 0x221E marks the held item as hidden. 0xEF has every other bit set
    // and must do nothing, while 0x90 shows that a further bit does not matter.
    u8 flags;
    // The count at 0x2358 blocks the update when it is non-zero. 0x80000000 is included because a
    // signed test for greater than zero would take it for an unused count.
    u32 count, held;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"shown", 0xEF, 0, kHeld, {}},
      {"hidden, held",
       0x10,
       0,
       kHeld,
       {"80074A4C(80600000, 00000002, 00000001)", "80074B0C(80600000, 00000002, 00000001)"}},
      {"hidden, none held",
       0x90,
       0,
       0,
       {"80074A4C(80600000, 00000002, 00000000)", "80074B0C(80600000, 00000002, 00000000)"}},
      {"already done", 0xFF, 1, kHeld, {}},
      {"already done, high count", 0x10, 0x80000000, kHeld, {}},
  };
  for (const Case& c : cases) {
    for (const u32 fn : {kEndAnim, kAirEndAnim}) {
      SCOPED_TRACE(c.what);
      HestorBowReader t;
      t.plant(fn, {kFramesLeft, kPartState, kPartApply});
      t.f.set_u8(kFighter + 0x221E, c.flags);
      t.f.set_u32(kFighter + 0x2358, c.count);
      t.f.set_u32(kFighter + 0x1974, c.held);
      t.run(fn);
      // The frames-left query is expected in every case, and since it answers 1 the state is not
      // left. The hand calls, if any, follow it with part group 2 and the value 1 or 0.
      std::vector<std::string> expected{"8006F238(80600000)"};
      expected.insert(expected.end(), c.parts.begin(), c.parts.end());
      EXPECT_EQ(t.calls(), expected);
      EXPECT_EQ(t.word(0x2358), c.parts.empty() ? c.count : 1u);
    }
  }
}

TEST_F(HestorBowReader, EndAnimAtTheEndForgetsTheItemsAndLeavesTheState) {
  struct Case {
    const char* what;
    u32 fn;
    f32 lag;
    // On the ground the end of the animation releases the bow only, so an arrow reference
    // survives; in the air both references are cleared.
    u32 arrow_after;
    u32 last;
  };
  const Case cases[] = {
      {"ground keeps the arrow", kEndAnim, 7.0f, kArrow, kWait},
      {"air, lag", kAirEndAnim, 7.0f, 0, kSpecialFall},
      {"air, no lag", kAirEndAnim, 0.0f, 0, kFall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBowReader t;
    // One release on the ground and two in the air, so the lists carry one and two sites for the
    // boomerang test that lies within a release.
    if (c.fn == kEndAnim)
      t.plant(c.fn, {kFramesLeft, kBoomerangExists, kPartState, kPartApply, kWait});
    else
      t.plant(c.fn, {kFramesLeft, kBoomerangExists, kBoomerangExists, kPartState, kPartApply, kFall, kSpecialFall});
    t.answer(kFramesLeft, 0);
    t.f.set_u32(kFighter + 0x223C, kArrow);
    t.f.set_u32(kFighter + 0x2240, kBow);
    // A non-null word at 0x2234 stops the releases from asking for the boomerang, which keeps that
    // call out of the order checked below.
    t.f.set_u32(kFighter + 0x2234, 0x80740000);  // a boomerang out: no tests
    t.f.set_u8(kFighter + 0x221E, 0x10);
    t.f.set_f32(kAttrs + 0x8, c.lag);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x2240), 0u);
    EXPECT_EQ(t.word(0x223C), c.arrow_after);
    EXPECT_TRUE(t.f.calls_to(kBoomerangExists).empty());
    const std::vector<u32> all = t.order();
    ASSERT_GE(all.size(), 3u);
    // The hand update still happens on the last frame, before the call that leaves the state. The
    // order matters in the comparison, so the last three calls are taken together.
    EXPECT_EQ(std::vector<u32>(all.end() - 3, all.end()), (std::vector<u32>{kPartState, kPartApply, c.last}));
    if (c.last == kSpecialFall) {
      EXPECT_EQ(t.calls().back(), "80096900(80600000, 00000001, 00000000, 00000001, 1, 7)");
    }
  }
}

TEST_F(HestorBowReader, StartAndLoopSwitchesEnterTheTwinAtTheSameFrame) {
  struct Case {
    // The two tests are read differently. Leaving the ground needs an answer of exactly 0, and any
    // other value, 0x80000000 included, keeps the ground state. Landing needs exactly 1, so 2 or
    // 0x80000001 does not count.
    u32 fn, test, answer, target;
    bool switches;
  };
  const Case cases[] = {
      {kStartColl, kOnGround, 1, 347, false},
      {kStartColl, kOnGround, 2, 347, false},
      {kStartColl, kOnGround, 0x80000000, 347, false},
      {kStartColl, kOnGround, 0, 347, true},
      {kLoopColl, kOnGround, 1, 348, false},
      {kLoopColl, kOnGround, 2, 348, false},
      {kLoopColl, kOnGround, 0x80000000, 348, false},
      {kLoopColl, kOnGround, 0, 348, true},
      {kAirStartColl, kLanded, 1, 344, true},
      {kAirStartColl, kLanded, 2, 344, false},
      {kAirStartColl, kLanded, 0x80000000, 344, false},
      {kAirLoopColl, kLanded, 1, 345, true},
      {kAirLoopColl, kLanded, 2, 345, false},
      {kAirLoopColl, kLanded, 0x80000001, 345, false},
      {kAirLoopColl, kLanded, 0, 345, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} answers {:X}", c.fn, c.answer));
    HestorBowReader t;
    const bool air = c.test == kLanded;
    t.plant(c.fn, {c.test, air ? kToGround : kToAir, kChangeMotionState, kAnimUpdate});
    t.answer(c.test, c.answer);
    // The current animation frame at 0x894 must come back as the start frame of the twin state, so
    // the move goes on from 13.5 and does not start again.
    t.set_field(0x894, 13.5f);
    t.set_field(0x2344, 4.0f);
    t.run(c.fn);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.switches ? 1u : 0u);
    if (!c.switches) {
      // When nothing switches, the ground test is the only call made.
      EXPECT_EQ(t.order(), std::vector<u32>{c.test});
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{c.test, air ? kToGround : kToAir, kChangeMotionState, kAnimUpdate}));
    // Call 1 is the change between ground and air, and it takes the fighter record where most
    // other calls here take the GObj.
    EXPECT_EQ(t.f.calls().at(1).arg(3), kFighter);
    EXPECT_EQ(changes[0].state, c.target);
    EXPECT_EQ(changes[0].flags, 0x0C4C5090u);
    EXPECT_EQ(changes[0].frame, 13.5);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].lr, site(c.fn, 2));
    EXPECT_EQ(t.f.calls_to(kChangeMotionState).at(0).sp, kStackTop - 0x20);
    t.slots_hold_clean_up();
    // The switch between ground and air must not lose the charge gathered so far.
    EXPECT_EQ(t.field(0x2344), 4.0f);
  }
}

// The release: bow hand at sp+0x24, drawing hand at sp+0x30, the unit's
// constants read from guest memory, the held item put back; then the switch
// with the constants as speed and blend.
TEST_F(HestorBowReader, EndCollLaunchesTheArrowThenSwitches) {
  struct Case {
    const char* what;
    u32 fn;
    // The ground column is the answer of the ground or landing test, so 0 makes the ground version
    // switch and 1 makes the air version switch. The launch depends on the request and the arrow
    // alone.
    u32 request, arrow, ground;
    bool launches, switches;
  };
  const Case cases[] = {
      {"ground launch and switch", kEndColl, 1, kArrow, 0, true, true},
      {"ground launch only", kEndColl, 1, kArrow, 1, true, false},
      {"ground launch, on the ground answering 2", kEndColl, 1, kArrow, 2, true, false},
      {"ground launch, on the ground answering the sign bit", kEndColl, 1, kArrow, 0x80000000, true, false},
      {"ground request 2", kEndColl, 2, kArrow, 1, false, false},
      {"ground no arrow", kEndColl, 1, 0, 1, false, false},
      {"air launch and landing", kAirEndColl, 1, kArrow, 1, true, true},
      {"air landing answer 2", kAirEndColl, 1, kArrow, 2, true, false},
      {"air landing answer of the sign bit", kAirEndColl, 1, kArrow, 0x80000000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBowReader t;
    const bool air = c.fn == kAirEndColl;
    const u32 test = air ? kLanded : kOnGround;
    // The last list names kUnsetArrow as a callee whose guest code runs for real. Its call of the
    // boomerang test therefore needs a site of its own, planted just below.
    t.plant(c.fn,
            {kBone, kJointPos, kBone, kJointPos, kLaunch, kUnsetArrow, kPickUp, test, air ? kToGround : kToAir,
             kChangeMotionState, kAnimUpdate},
            {kUnsetArrow});
    t.plant_sites(kUnsetArrow, {kBoomerangExists});
    t.stand_in(kBoomerangExists);
    t.answer(test, c.ground);
    t.f.set_u32(kFighter + 0x2204, c.request);
    t.f.set_u32(kFighter + 0x223C, c.arrow);
    // The bow is still referenced while the arrow is released, so the guest release skips the
    // boomerang test and clears the arrow reference only.
    t.f.set_u32(kFighter + 0x2240, kBow);
    t.f.set_u32(kFighter + 0x1974, kHeld);
    // The launch drops the held item as an item leaving the hand would.
    t.stand_in(kLaunch, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1974, 0); });
    t.set_field(0x2344, 9.5f);
    t.set_field(0x894, 21.0f);
    t.run(c.fn);
    const u32 sp = kStackTop - 0x58;
    ASSERT_EQ(t.f.calls_to(kLaunch).size(), c.launches ? 1u : 0u);
    if (c.launches) {
      EXPECT_EQ(t.word(0x2204), 0u);
      const auto pos = t.f.calls_to(kJointPos);
      EXPECT_EQ(pos.at(0).arg(3), kJoints + 0x100 * 51);
      EXPECT_EQ(pos.at(0).arg(5), sp + 0x24);
      EXPECT_EQ(pos.at(1).arg(3), kJoints + 0x100 * 33);
      EXPECT_EQ(pos.at(1).arg(5), sp + 0x30);
      // The third component of both vectors, at +8 of each, is overwritten with the first
      // constant. The position stub had written 7.0 there, so 0.375 shows that the overwrite comes
      // after the measures.
      EXPECT_EQ(t.single(sp + 0x38), 0.375f);
      EXPECT_EQ(t.single(sp + 0x2C), 0.375f);
      const testing::StubCall launch = t.f.calls_to(kLaunch).at(0);
      EXPECT_EQ(launch.arg(3), kArrow);
      EXPECT_EQ(launch.arg(4), sp + 0x24);
      EXPECT_EQ(launch.arg(5), sp + 0x30);
      // The floats of the launch are the second constant, the charge, and the full charge from the
      // attributes, in this order.
      EXPECT_EQ(launch.farg(1), -2.75);
      EXPECT_EQ(launch.farg(2), 9.5);
      EXPECT_EQ(launch.farg(3), 20.0);
      EXPECT_EQ(t.word(0x223C), 0u);  // forgotten through the guest function
      // The launch stub has zeroed the held item, so finding kHeld again shows that the code saved
      // it before the launch and wrote it back before picking it up.
      EXPECT_EQ(t.word(0x1974), kHeld);
      const testing::StubCall pick = t.f.calls_to(kPickUp).at(0);
      EXPECT_EQ(pick.arg(3), kGObj);
      EXPECT_EQ(pick.arg(4), 0u);
    } else {
      // When the request is not 1 or there is no arrow, the request word stays as it was; it is
      // cleared only together with a launch.
      EXPECT_EQ(t.word(0x2204), c.request);
      EXPECT_EQ(t.word(0x223C), c.arrow);
    }
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.switches ? 1u : 0u);
    if (c.switches) {
      EXPECT_EQ(changes[0].state, air ? 346u : 349u);
      EXPECT_EQ(changes[0].flags, 0x0C4C5090u);
      EXPECT_EQ(changes[0].frame, 21.0);
      // The end states change at rate 1.25 and blend 0.375, the third and first constants, where
      // the start and loop switches use 1.0 and 0.0.
      EXPECT_EQ(changes[0].rate, 1.25);
      EXPECT_EQ(changes[0].blend, 0.375);
      t.slots_hold_clean_up();
      EXPECT_EQ(t.order().back(), kAnimUpdate);
    }
  }
}

TEST_F(HestorBowReader, AccessorsOfTheItems) {
  // The index is the state minus 344, so 344 gives 0 and 349 gives 5. The answer is 6 for a state
  // outside that range and for a null GObj, a null record or no bow. 0x80000158 is 344 with the
  // sign bit set and must count as outside.
  struct Index {
    u32 gobj, record, bow, state, expected;
  };
  const Index indexes[] = {
      {0, kFighter, kBow, 344, 6},     {kGObj, 0, kBow, 344, 6},
      {kGObj, kFighter, 0, 344, 6},    {kGObj, kFighter, kBow, 344, 0},
      {kGObj, kFighter, kBow, 349, 5}, {kGObj, kFighter, kBow, 343, 6},
      {kGObj, kFighter, kBow, 350, 6}, {kGObj, kFighter, kBow, 0x80000158, 6},
  };
  for (const Index& c : indexes) {
    HestorBowReader t;
    t.f.set_u32(kGObj + 0x2C, c.record);
    t.f.set_u32(kFighter + 0x2240, c.bow);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.run(kGetIndex, c.gobj);
    EXPECT_EQ(t.r3(), c.expected) << c.state;
    EXPECT_TRUE(testing::store_texts(t.log).empty());
  }
  // The answer is 1 for a state outside 344 to 349 and, within that range, when bit 0x02 of the
  // byte at 0x2071 is set. 0xFD has all the other bits set and still gives 0.
  struct Active {
    u32 state;
    u8 flags;
    u32 expected;
  };
  const Active actives[] = {{343, 0x00, 1}, {350, 0x00, 1}, {344, 0x00, 0},    {344, 0xFD, 0},
                            {349, 0x02, 1}, {346, 0x80, 0}, {0xFFFFFFFF, 0, 1}};
  for (const Active& c : actives) {
    HestorBowReader t;
    t.f.set_u32(kFighter + 0x10, c.state);
    t.f.set_u8(kFighter + 0x2071, c.flags);
    t.run(kIsActive);
    EXPECT_EQ(t.r3(), c.expected) << c.state << " " << int(c.flags);
  }
}

TEST_F(HestorBowReader, ReleasesTestTheOtherReferencesAndSkipNullOwners) {
  struct Case {
    const char* what;
    // The boomerang test runs only if this release had something to clear and both the other item
    // and the word at 0x2234 are null. With a null GObj or record the release returns before it
    // touches the reference.
    u32 fn, gobj, record, own, other, boomerang;
    u32 own_after;
    bool tests;
  };
  const Case cases[] = {
      {"arrow, none else", kUnsetArrow, kGObj, kFighter, kArrow, 0, 0, 0, true},
      {"arrow, bow held", kUnsetArrow, kGObj, kFighter, kArrow, kBow, 0, 0, false},
      {"arrow, boomerang out", kUnsetArrow, kGObj, kFighter, kArrow, 0, 0x80740000, 0, false},
      {"arrow, none referenced", kUnsetArrow, kGObj, kFighter, 0, 0, 0, 0, false},
      {"arrow, null GObj", kUnsetArrow, 0, kFighter, kArrow, 0, 0, kArrow, false},
      {"arrow, null record", kUnsetArrow, kGObj, 0, kArrow, 0, 0, kArrow, false},
      {"bow, none else", kUnsetBow, kGObj, kFighter, kBow, 0, 0, 0, true},
      {"bow, arrow nocked", kUnsetBow, kGObj, kFighter, kBow, kArrow, 0, 0, false},
      {"bow, null GObj", kUnsetBow, 0, kFighter, kBow, 0, 0, kBow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBowReader t;
    t.plant(c.fn, {kBoomerangExists});
    const bool arrow = c.fn == kUnsetArrow;
    t.f.set_u32(kGObj + 0x2C, c.record);
    t.f.set_u32(kFighter + (arrow ? 0x223C : 0x2240), c.own);
    // The other item's reference sits in the neighbouring word, so the two offsets swap roles with
    // the function under test.
    t.f.set_u32(kFighter + (arrow ? 0x2240 : 0x223C), c.other);
    t.f.set_u32(kFighter + 0x2234, c.boomerang);
    t.run(c.fn, c.gobj);
    EXPECT_EQ(t.word(arrow ? 0x223C : 0x2240), c.own_after);
    ASSERT_EQ(t.f.calls_to(kBoomerangExists).size(), c.tests ? 1u : 0u);
    if (c.tests) {
      EXPECT_EQ(t.f.calls().at(0).arg(3), kGObj);
      EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - 0x8);
    }
  }
}

TEST_F(HestorBowReader, DestroysRemoveTheItemAndTestTheBoomerangWhatever) {
  for (const auto& [fn, off, gone, item] : std::vector<std::tuple<u32, u32, u32, u32>>{
           {kDestroyArrow, 0x223C, kArrowGone, kArrow}, {kDestroyBow, 0x2240, kBowGone, kBow}}) {
    for (const u32 ref : {0u, item}) {
      HestorBowReader t;
      t.plant(fn, {gone, kBoomerangExists});
      t.f.set_u32(kFighter + off, ref);
      t.f.set_u32(kFighter + 0x2234, 0x80740000);  // tested all the same
      // The sum of both offsets minus the one under test is the offset of the other item: for
      // 0x223C it gives 0x2240. That reference is set too, a state in which the plain releases
      // would skip the boomerang test.
      t.f.set_u32(kFighter + 0x223C + 0x2240 - off, 0x80760000);
      t.run(fn);
      EXPECT_EQ(t.word(off), 0u);
      // With no item referenced the destroy functions do nothing at all, not even the boomerang
      // test.
      if (!ref) {
        EXPECT_TRUE(t.f.calls().empty());
        continue;
      }
      EXPECT_EQ(t.calls(), (std::vector<std::string>{fmt::format("{:08X}({:08X})", gone, item), "800EAD64(80600000)"}));
      EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - 0x20);
    }
  }
}

// A frame on which the draw's animation takes the charge request with the
// button already up: the interrupt that follows counts 1.0 and ends.
TEST_F(HestorBowReader, ReleaseOnTheRequestFrameEndsWithACharge) {
  // Both functions are planted in one fixture on purpose, because the running mark that the
  // animation writes at 0x2340 is what the interrupt reads next.
  plant(kStartAnim, {kSetRate, kBone, kJointPos, kBone, kSpawnArrow, kBone, kJointPos, kBone, kJointPos, kJointPos,
                     kAtan2, kPlaceArrow, kFramesLeft});
  plant(kStartIasa, {kChangeMotionState});
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x65C, 0);
  run(kStartAnim);
  // The animation function does not look at the button, so the move can't end until the interrupt
  // has run.
  EXPECT_TRUE(state_changes().empty());
  run(kStartIasa);
  EXPECT_EQ(field(0x2344), 1.0f);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 346u);
}

TEST_F(HestorBowReader, PhysicsAreTheCommonStepsAndTheEndInterruptsDoNothing) {
  constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC;
  // The first three addresses are the ground physics and the last three the air physics, in the
  // order start, loop, end. Each is expected to make a single call to the common step, with the
  // GObj passed on.
  const u32 phys[] = {0x800EDFD8, 0x800EDFF8, 0x800EE018, 0x800EE038, 0x800EE058, 0x800EE078};
  for (u32 n = 0; n < 6; ++n) {
    HestorBowReader t;
    const u32 callee = n < 3 ? kGroundPhys : kAirPhys;
    t.plant(phys[n], {callee});
    t.run(phys[n]);
    EXPECT_EQ(t.order(), std::vector<u32>{callee}) << phys[n];
    EXPECT_EQ(t.f.calls().at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - 0x8);
  }
  for (const u32 fn : {0x800EDEACu, 0x800EDFD4u}) {
    HestorBowReader t;
    // A running charge with the button up would make the start interrupts count and end. The
    // interrupts of the two end states must make no call and no store even so.
    t.f.set_u32(kFighter + 0x65C, 0);
    t.set_field(0x2340, 1.0f);
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(testing::store_texts(t.log).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_hestor_bow
