// Brisko's neutral and side specials on the port fixture, as tables of
// cases: the hold question and the item's two clean-ups (null GObj and
// record), the entries' stores in their order, the ground end, the ground
// start's float countdown, the six collisions' twin states, the empty
// input callbacks, and the side special's entries, throw and forwarding
// callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_specials_test {
namespace {

using brisko_test::kAttrs;
using brisko_test::kOnDamage;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kHoldQuestion = 0x80116EBC, kForget = 0x80116F00, kDetach = 0x80116F38;
constexpr u32 kStartEnter = 0x80116F94, kAirStartEnter = 0x80117034, kEndAnim = 0x801172F0;
constexpr u32 kStartPhys = 0x80117750, kReleasePhys = 0x80117788, kEndPhys = 0x801177A8;
constexpr u32 kStartColl = 0x801178E8, kReleaseColl = 0x80117954, kEndColl = 0x801179C0;
constexpr u32 kAirStartColl = 0x80117A2C, kAirReleaseColl = 0x80117A98, kAirEndColl = 0x80117B04;
constexpr u32 kFireSpawn = 0x80116B70, kSideEnter = 0x80116C94, kSideAirEnter = 0x80116D04;
constexpr u32 kSideAnim = 0x80116D74, kSideAirAnim = 0x80116DB0, kSidePhys = 0x80116DEC;
constexpr u32 kSideAirPhys = 0x80116E0C, kSideColl = 0x80116E2C;

// kOnGround and kLanded answer in the same sense, nonzero for ground contact, but their callers
// want opposite things: a ground state swaps when kOnGround says 0, an air state when kLanded says
// nonzero.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kRotX = 0x8007592C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708, kGroundPhys = 0x80084F3C;
constexpr u32 kAirPhys = 0x80084EEC, kStillGround = 0x800827A0, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kLetGo = 0x802AAA50, kJointPos = 0x8000B1CC, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kThrow = 0x802AA054;

// A made-up item handle. The tests only need it to be nonzero and recognisable when it turns up
// again as an argument.
constexpr u32 kFlash = 0x80700000;

// Builds the text of one expected store, absolute address first and then the value, so that it
// compares equal to an entry of fighter_stores(). Offsets are relative to the fighter record.
std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

struct Neutral : brisko_test::BriskoFixture {
  Neutral() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskospecialn") {
    // Four different words, 0x80000010 to 0x80000013, so a copy that takes the wrong attribute or
    // lands in the wrong field shows up as a wrong last digit.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kAttrs + 4 * i, 0x80000010 + i);
  }
};

// The answer comes back in r3 and is 1 only when the GObj, its record and the item are nonzero and
// the state is 349 or 353.
TEST(BriskoNeutralSpecial, HoldQuestion) {
  struct Case {
    u32 gobj, record, item, state, answer;
  };
  // States 350 and 352 sit right beside the two accepted ones. The last row is 349 with the top
  // bit added (0x15D + 0x80000000), so a comparison of only the low half of the word would wrongly
  // answer 1.
  const Case cases[] = {
      {kGObj, kFighter, kFlash, 349, 1}, {kGObj, kFighter, kFlash, 353, 1},
      {kGObj, kFighter, kFlash, 350, 0}, {kGObj, kFighter, kFlash, 352, 0},
      {kGObj, kFighter, 0, 349, 0},      {0, kFighter, kFlash, 349, 0},
      {kGObj, 0, kFlash, 349, 0},        {kGObj, kFighter, kFlash, 0x8000015D, 0},
  };
  for (const Case& k : cases) {
    Neutral t;
    // The record is reached through the word at 0x2C of the GObj, so writing 0 there makes a live
    // GObj without a record.
    t.f.set_u32(kGObj + 0x2C, k.record);
    t.f.set_u32(kFighter + 0x2240, k.item);
    t.f.set_u32(kFighter + 0x10, k.state);
    t.run(kHoldQuestion, k.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.answer) << k.gobj << " " << k.record << " " << k.item << " " << k.state;
  }
}

TEST(BriskoNeutralSpecial, ForgettingAndDetachingTheItem) {
  // Both functions clear the same three words; they differ only in that kDetach also passes the
  // item to kLetGo, and only if there is one.
  for (const u32 fn : {kForget, kDetach}) {
    for (const u32 item : {0u, kFlash}) {
      SCOPED_TRACE(fmt::format("{:08X} item {:X}", fn, item));
      Neutral t;
      t.plant(kDetach, {kLetGo});
      t.f.set_u32(kFighter + 0x2240, item);
      // The two callback words start out nonzero, as otherwise the zeros checked after the run
      // would prove nothing.
      t.f.set_u32(kFighter + 0x21DC, kOnDamage);
      t.f.set_u32(kFighter + 0x21E4, kOnDamage);
      t.run(fn);
      EXPECT_EQ(t.word(0x2240), 0u);
      EXPECT_EQ(t.word(0x21DC), 0u);
      EXPECT_EQ(t.word(0x21E4), 0u);
      const auto let_go = t.f.calls_to(kLetGo);
      ASSERT_EQ(let_go.size(), fn == kDetach && item ? 1u : 0u);
      if (!let_go.empty()) {
        // The argument must still be the old item, so the function has to take it before the field
        // is cleared.
        EXPECT_EQ(let_go[0].arg(3), kFlash);
      }
      const std::vector<std::string> stores = t.fighter_stores();
      // This must be an assertion that stops the test: the next check steps back two from the end
      // of the list, which is undefined for a shorter one.
      ASSERT_GE(stores.size(), 2u);
      EXPECT_EQ(std::vector<std::string>(stores.end() - 2, stores.end()),
                (std::vector<std::string>{store(0x21E4, 0), store(0x21DC, 0)}));
      // With an item, the clearing of 0x2240 is the third store. With none the field is left
      // alone, so only the two callback stores remain.
      EXPECT_EQ(stores.size(), item ? 3u : 2u);
    }
    // One round passes a null GObj, the other a real GObj whose record word is 0. The item is set
    // in both, yet kLetGo must not be called.
    for (const bool null_gobj : {true, false}) {
      Neutral t;
      t.plant(kDetach, {kLetGo});
      t.f.set_u32(kGObj + 0x2C, 0);
      t.f.set_u32(kFighter + 0x2240, kFlash);
      t.run(fn, null_gobj ? 0 : kGObj);
      // rfind with start 0 yields 0 only for text that begins with 816, so this is a prefix test:
      // stores to that address range are allowed, others fail.
      for (const std::string& s : testing::store_texts(t.log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

TEST(BriskoNeutralSpecial, EntriesResetTheStateInOrder) {
  for (const auto& [fn, state] : {std::pair{kStartEnter, 348u}, std::pair{kAirStartEnter, 352u}}) {
    SCOPED_TRACE(state);
    Neutral t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // The item and the value at 0x84 are seeded so that their resets are visible. Only the air
    // entry is expected to write 0x84.
    t.f.set_u32(kFighter + 0x2240, kFlash);
    t.f.set_f32(kFighter + 0x84, -3.5f);
    t.run(fn);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    // The whole store list is compared, so order counts: 0x220C down to 0x2200 first, then 0x84
    // for state 352 alone, then the attribute copies. The item is cleared between the third and
    // the fourth copy.
    std::vector<std::string> expected = {store(0x220C, 0), store(0x2208, 0), store(0x2204, 0), store(0x2200, 0)};
    if (state == 352) expected.push_back(store(0x84, 0));
    for (const std::string& s : {store(0x2340, 0x80000010), store(0x2344, 0x80000011), store(0x2348, 0x80000012),
                                 store(0x2240, 0), store(0x234C, 0x80000013), store(0x21E4, 0), store(0x21DC, 0)})
      expected.push_back(s);
    EXPECT_EQ(t.fighter_stores(), expected);
  }
}

TEST(BriskoNeutralSpecial, GroundEndResetsAndEndsTheMove) {
  // The rotation reset, the item clear and the attribute copies happen in both rounds. Only the
  // call to kWait depends on the frames left: 0 ends the move, 1 keeps it going.
  for (const u32 remaining : {0u, 1u}) {
    Neutral t;
    t.plant(kEndAnim, {kRotX, kFramesLeft, kWait});
    t.answer(kFramesLeft, remaining);
    t.f.set_u32(kFighter + 0x2240, kFlash);
    t.run(kEndAnim);
    const auto rot = t.f.calls_to(kRotX);
    ASSERT_EQ(rot.size(), 1u);
    EXPECT_EQ(rot[0].arg(3), kFighter);
    EXPECT_EQ(rot[0].arg(4), 0u);
    EXPECT_EQ(rot[0].farg(1), 0.0);
    EXPECT_EQ(t.f.calls_to(kWait).size(), remaining ? 0u : 1u);
    EXPECT_EQ(t.word(0x2240), 0u);
    EXPECT_EQ(t.word(0x2340), 0x80000010u);
    EXPECT_EQ(t.word(0x234C), 0x80000013u);
  }
}

TEST(BriskoNeutralSpecial, GroundStartCountsTheFloatDown) {
  // Zero must stay zero instead of wrapping, and 0xFFFFFFFF must become 0xFFFFFFFE, so the
  // countdown tests for nonzero and not for a positive signed number.
  for (const u32 timer : {0u, 1u, 5u, 0xFFFFFFFFu}) {
    Neutral t;
    t.plant(kStartPhys, {kGroundPhys});
    t.f.set_u32(kFighter + 0x2348, timer);
    t.run(kStartPhys);
    EXPECT_EQ(t.word(0x2348), timer ? timer - 1 : 0u);
    EXPECT_EQ(t.f.calls_to(kGroundPhys).size(), 1u);
  }
  // The release and end physics go straight to the ground step; the 3 in the float timer must
  // survive them.
  for (const u32 fn : {kReleasePhys, kEndPhys}) {
    Neutral t;
    t.plant(fn, {kGroundPhys});
    t.f.set_u32(kFighter + 0x2348, 3);
    t.run(fn);
    EXPECT_EQ(t.word(0x2348), 3u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys}));
  }
}

TEST(BriskoNeutralSpecial, CollisionsSwapToTheTwinStates) {
  struct Case {
    u32 fn, test, to_situation, target, swap_when;
  };
  // The twins lie four apart: 348 and 352, 349 and 353, 351 and 355. swap_when is the truth value
  // of the test's answer that triggers the change, 0 for leaving the ground and 1 for landing.
  const Case cases[] = {
      {kStartColl, kOnGround, kToAir, 352, 0},       {kReleaseColl, kOnGround, kToAir, 353, 0},
      {kEndColl, kOnGround, kToAir, 355, 0},         {kAirStartColl, kLanded, kToGround, 348, 1},
      {kAirReleaseColl, kLanded, kToGround, 349, 1}, {kAirEndColl, kLanded, kToGround, 351, 1},
  };
  for (const Case& k : cases) {
    // 0x80000000 is negative as a signed word and has a zero low byte, yet it must count as yes
    // just like 1.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:08X} answer {:X}", k.fn, answer));
      Neutral t;
      t.plant(k.fn, {k.test, k.to_situation, kChangeMotionState});
      t.answer(k.test, answer);
      t.f.set_f32(kFighter + 0x894, 12.75f);
      t.run(k.fn);
      // For kStartColl an answer of 0 gives false == false, a swap. For kAirStartColl 0x80000000
      // gives true == true, also a swap, while 0 gives none and the order ends after the test
      // call.
      const bool swaps = (answer != 0) == (k.swap_when != 0);
      EXPECT_EQ(t.order(),
                (swaps ? std::vector<u32>{k.test, k.to_situation, kChangeMotionState} : std::vector<u32>{k.test}));
      EXPECT_EQ(t.f.calls_to(k.test).at(0).arg(3), kGObj);
      if (swaps) {
        EXPECT_EQ(t.f.calls_to(k.to_situation).at(0).arg(3), kFighter);
        const auto changes = t.state_changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].state, k.target);
        EXPECT_EQ(changes[0].flags, 0x0C4C5080u);
        // The new state must continue at the frame held in 0x894 and not start over; 12.75 is
        // exact in binary, so plain equality works.
        EXPECT_EQ(changes[0].frame, 12.75);
        EXPECT_EQ(changes[0].rate, 1.0);
        EXPECT_EQ(changes[0].blend, 0.0);
        EXPECT_EQ(changes[0].partner, 0u);
      }
    }
  }
}

TEST(BriskoNeutralSpecial, EmptyInputCallbacksChangeNothing) {
  for (const u32 fn : {0x80117648u, 0x801176C8u, 0x801176CCu, 0x8011774Cu}) {
    Neutral t;
    // A leftover countdown value gives a callback that does look at this word something to change.
    t.f.set_u32(kFighter + 0x234C, 1);
    t.run(fn);
    EXPECT_TRUE(testing::store_texts(t.log).empty()) << fn;
    EXPECT_TRUE(t.f.calls().empty()) << fn;
  }
}

struct Side : brisko_test::BriskoFixture {
  Side() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskospecials") {}
};

TEST(BriskoSideSpecial, EntriesClearTheWordsThenInstallTheThrow) {
  for (const auto& [fn, state] : {std::pair{kSideEnter, 356u}, std::pair{kSideAirEnter, 357u}}) {
    Side t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    t.f.set_u32(kFighter + 0x2200, 0x80000001);
    t.run(fn);
    // Both words are cleared before 0x21BC receives the address of kFireSpawn, the function that
    // the throw test below runs directly.
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{store(0x2210, 0), store(0x2200, 0), store(0x21BC, kFireSpawn)}));
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  }
}

TEST(BriskoSideSpecial, ThrowClearsOnlyTheTopBitAndHandsBothVectors) {
  for (const u32 flags : {0x80000000u, 0xFFFFFFFFu, 0x80000055u}) {
    // Only the exact value 1 selects the air speed and angle. The value 2 must use the ground
    // pair, so a plain nonzero test would fail here.
    for (const u32 airborne : {0u, 1u, 2u}) {
      SCOPED_TRACE(fmt::format("flags {:X} airborne {}", flags, airborne));
      Side t;
      t.plant(kFireSpawn, {kJointPos, kCos, kSin, kThrow});
      // The joint position is written through the pointer in r5. Its z of 99 must not reach the
      // throw, whose position is expected to have z 0.
      t.stand_in(kJointPos, [&t](rt::Cpu& c) {
        t.f.set_f32(c.regs.gpr[5], 4.0f);
        t.f.set_f32(c.regs.gpr[5] + 4, 5.0f);
        t.f.set_f32(c.regs.gpr[5] + 8, 99.0f);
      });
      t.float_stand_in(kCos, [](f64) { return 0.5; });
      t.float_stand_in(kSin, [](f64) { return 0.25; });
      std::vector<f32> position, velocity;
      t.stand_in(kThrow, [&](rt::Cpu& c) {
        // The vectors are copied while the call is running, because r4 and r5 only point at guest
        // memory that the caller may reuse afterwards.
        for (u32 i = 0; i < 3; ++i) position.push_back(t.single(c.regs.gpr[4] + 4 * i));
        for (u32 i = 0; i < 3; ++i) velocity.push_back(t.single(c.regs.gpr[5] + 4 * i));
      });
      t.f.set_u32(kFighter + 0x2210, flags);
      t.f.set_u32(kFighter + 0xE0, airborne);
      t.f.set_f32(kFighter + 0x2C, -1.0f);
      t.attr(0x20, 0.5f);
      t.attr(0x24, 8.0f);
      t.attr(0x28, 0.25f);
      t.attr(0x2C, 4.0f);
      t.attr(0x30, 2.0f);
      t.attr(0x34, 1.5f);
      t.run(kFireSpawn);
      EXPECT_EQ(t.word(0x2210), flags & 0x7FFFFFFF);
      EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), brisko_test::joint(42));
      const f32 speed = airborne == 1 ? 8.0f : 4.0f;
      const f64 angle = airborne == 1 ? 0.5 : 0.25;
      EXPECT_EQ(t.f.calls_to(kCos).at(0).farg(1), angle);
      EXPECT_EQ(t.f.calls_to(kSin).at(0).farg(1), angle);
      // With facing -1 the x offset is mirrored: 4 + (-1 * 2) = 2. The y offset is simply added: 5
      // + 1.5 = 6.5.
      EXPECT_EQ(position, (std::vector<f32>{2.0f, 6.5f, 0.0f}));
      // In the air that is (-4, 2) from speed 8, on the ground (-2, 1) from speed 4, with the
      // fixed cosine 0.5 and sine 0.25.
      EXPECT_EQ(velocity, (std::vector<f32>{-speed * 0.5f, speed * 0.25f, 0.0f}));
      const auto thrown = t.f.calls_to(kThrow);
      ASSERT_EQ(thrown.size(), 1u);
      EXPECT_EQ(thrown[0].arg(3), kGObj);
      EXPECT_EQ(thrown[0].farg(1), -1.0);
      EXPECT_EQ(thrown[0].farg(2), -angle);
    }
  }
  // Without the top bit nothing may happen, even when the other 31 bits are set.
  for (const u32 flags : {0u, 0x7FFFFFFFu}) {
    Side t;
    t.plant(kFireSpawn, {kJointPos, kCos, kSin, kThrow});
    t.f.set_u32(kFighter + 0x2210, flags);
    t.run(kFireSpawn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(BriskoSideSpecial, ForwardingCallbacks) {
  // One answer serves both animations: 0 sends the ground state to kWait and the air state to
  // kFall, 1 sends neither on.
  for (const u32 remaining : {0u, 1u}) {
    Side t;
    t.plant(kSideAnim, {kFramesLeft, kWait});
    t.plant(kSideAirAnim, {kFramesLeft, kFall});
    t.answer(kFramesLeft, remaining);
    t.run(kSideAnim);
    t.run(kSideAirAnim);
    EXPECT_EQ(t.f.calls_to(kWait).size(), remaining ? 0u : 1u);
    EXPECT_EQ(t.f.calls_to(kFall).size(), remaining ? 0u : 1u);
  }
  Side t;
  t.plant(kSidePhys, {kGroundPhys});
  t.plant(kSideAirPhys, {kAirPhys});
  t.plant(kSideColl, {kStillGround, kFall});
  t.run(kSidePhys);
  t.run(kSideAirPhys);
  for (const u32 ground : {1u, 0u}) {
    t.answer(kStillGround, ground);
    t.run(kSideColl);
  }
  // The fixture is shared by four runs, so the calls pile up in one list. The first collision run
  // is still on ground and adds only its question; the second gets 0 and adds the fall.
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kAirPhys, kStillGround, kStillGround, kFall}));
  for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_brisko_specials_test
