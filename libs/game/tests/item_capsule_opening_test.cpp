// The capsule item on the port fixture: its callbacks as a table, the
// opening's three outcomes with the zero vector it hands on, the break
// sequence's calls, flags and break point, the inline openings of the hit
// callbacks, and which states let a hit open it.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "item_kind_port.h"

namespace korv::game::item_capsule_opening_test {
namespace item_capsule_opening_test {
namespace {

// Guest addresses for the object, its item record, two joints and the data blocks the record
// points to. kOtherJoint is the model that one test swaps in halfway through the break sequence.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kOtherJoint = 0x80622000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80631000, kCommonAttrs = 0x80632000, kCommonData = 0x80633000;
constexpr u32 kDeparting = 0x80650000;

// Entries of the capsule itself. Some are also passed on as callbacks or called by other entries,
// so a test stubs one of them when it wants to see that call and not the work behind it.
constexpr u32 kSpawned = 0x8027CF00, kOpen = 0x8027CF30, kBreak = 0x8027CFE8, kLanding = 0x8027D0B8,
              kAnim0 = 0x8027D110, kPhys0 = 0x8027D118, kColl0 = 0x8027D11C, kEnterFall = 0x8027D148,
              kAnim4 = 0x8027D170, kPhys4 = 0x8027D178, kColl4 = 0x8027D1A8, kPickedUp = 0x8027D1D4,
              kAnim2 = 0x8027D1FC, kPhys2 = 0x8027D204, kDropped = 0x8027D208, kThrown = 0x8027D230,
              kPhys3 = 0x8027D258, kColl3 = 0x8027D2A4, kBreakOnce = 0x8027D2DC, kAnim5 = 0x8027D30C,
              kPhys5 = 0x8027D32C, kColl5 = 0x8027D330, kDmgDealt = 0x8027D338, kDmgReceived = 0x8027D414,
              kEnteredAir = 0x8027D450, kAnim6 = 0x8027D478, kPhys6 = 0x8027D480, kColl6 = 0x8027D484,
              kClanked = 0x8027D4B8, kReflected = 0x8027D4F4, kHitShield = 0x8027D530,
              kShieldBounced = 0x8027D614, kEvtUnk = 0x8027D650;

constexpr u32 kEnterState = 0x80268E5C, kLanded = 0x8026B390, kUnlanded = 0x8026B3A8, kDropReferences = 0x8026B894,
              kRemoveMark = 0x8026BD24, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kContactStep = 0x8026E414,
              kSlideStep = 0x8026E8C4, kRelease = 0x8026F3D4, kExtraSpawn = 0x8026F8B4, kFall = 0x80272860,
              kBreakEffect = 0x80272C08, kBounceOffShield = 0x80273078, kStop = 0x80273454, kSpin = 0x80274658,
              kLoadTimer = 0x8027518C, kTimerDone = 0x802751D8, kHitboxesOff = 0x80275444,
              kHurtboxesOff = 0x802756D0, kPieces = 0x800119DC, kSetFlagsAll = 0x80371D9C, kRandi = 0x80380580;

// Offsets of two words in the item record: the result that the hit callbacks give back, and the
// mark that keeps a capsule from breaking twice.
constexpr u32 kResult = 0xDD4, kBroken = 0xDD8;


// Kept apart from the gtest fixture so that a loop can build a fresh item for each row, with no
// calls, stack contents or record words left from the row before.
struct CapsuleItem : item_kind_port::KindPort {
  CapsuleItem() {
    f.register_unit("vantor/it/kinds/itcapsule");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // The spin is reached through this global pointer: it leads to kCommonData, and the float at +
    // 0x68 goes to kSpin.
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kCommonAttrs + 0x10, 0.15625f);
    f.set_f32(kCommonAttrs + 0x14, -4.5f);
    f.set_f32(kCommonData + 0x68, 0.7f);
    // The first attribute names the contents handed to kRelease, and the second is the bound for
    // the random draw.
    f.set_u32(kAttrs + 0x0, 0x21);
    f.set_u32(kAttrs + 0x4, 6);
    f.set_u32(kItem + 0x24, 3);
    // 0x77 is neither 0 nor 1, the two values an opening stores, so finding it later shows that
    // the result was left alone.
    f.set_u32(kItem + kResult, 0x77);
    f.set_u32(kItem + kBroken, 0);
    f.set_f32(kItem + 0x5D0, 3.0f);
    for (u32 i = 0; i < 3; ++i) {
      // Every component differs, so a mixed-up axis shows. The vector at + 0x40 is the one landing
      // clears, and the one at + 0x4C is the position used by the opening and the break.
      f.set_f32(kItem + 0x40 + 4 * i, 2.5f + f32(i));
      f.set_f32(kItem + 0x4C + 4 * i, -30.25f + f32(i));
    }
    for (const u32 c : {kEnterState, kLanded, kUnlanded, kDropReferences, kRemoveMark, kGroundStep, kAirStep,
                        kContactStep, kSlideStep, kRelease, kExtraSpawn, kFall, kBreakEffect, kBounceOffShield,
                        kStop, kSpin, kLoadTimer, kTimerDone, kHitboxesOff, kHurtboxesOff, kPieces, kSetFlagsAll,
                        kRandi})
      f.stub(c);
    // Zero from both calls means no extra spawn and an empty capsule. A case that wants another
    // outcome overrides these answers.
    answer(kExtraSpawn, 0);
    answer(kRandi, 0);
  }
  // The departing object is passed as second argument on every run. The row for kEvtUnk checks
  // that it arrives.
  u32 run(u32 fn, std::initializer_list<u32> sites) { return call(fn, sites, kGObj, kDeparting); }
};

// Tests that need one item use the inherited one, while tests with a table build their own
// CapsuleItem for each row.
struct CapsuleOpening : ::testing::Test, CapsuleItem {};

TEST_F(CapsuleOpening, CallbacksCallTheirServiceWithTheirArgumentsAndGiveTheirResult) {
  struct Case {
    const char* name;
    u32 fn;
    u32 callee;  // 0: no call
    u32 r4, r5;  // 0: not checked
    bool has_result;
    u32 result;
  };
  // For the state entries, r4 is the new state and r5 the flags word: a thrown capsule gives 3 and
  // 6. For the collision steps, r4 and r5 are the capsule entries passed on as callbacks. The
  // thrown collision returns the stored 0x77, since its stubbed step never runs kOpen.
  const Case cases[] = {
      {"fall entry", kEnterFall, kEnterState, 1, 2, false, 0},
      {"picked up", kPickedUp, kEnterState, 2, 2, false, 0},
      {"dropped", kDropped, kEnterState, 4, 6, false, 0},
      {"thrown", kThrown, kEnterState, 3, 6, false, 0},
      {"entered air", kEnteredAir, kEnterState, 6, 2, false, 0},
      {"resting collision", kColl0, kGroundStep, kEnterFall, 0, true, 0},
      {"dropped collision", kColl4, kAirStep, kLanding, 0, true, 0},
      {"sliding collision", kColl6, kSlideStep, kLanding, kEnterFall, true, 0},
      {"thrown collision", kColl3, kContactStep, kOpen, 0, true, 0x77},
      {"broken animation", kAnim5, kTimerDone, 0, 0, true, 0x4321},
      {"departing object", kEvtUnk, kDropReferences, kDeparting, 0, false, 0},
      {"broken collision", kColl5, 0, 0, 0, true, 0},
      {"resting animation", kAnim0, 0, 0, 0, true, 0},
      {"dropped animation", kAnim4, 0, 0, 0, true, 0},
      {"held animation", kAnim2, 0, 0, 0, true, 0},
      {"sliding animation", kAnim6, 0, 0, 0, true, 0},
      {"resting physics", kPhys0, 0, 0, 0, false, 0},
      {"held physics", kPhys2, 0, 0, 0, false, 0},
      {"broken physics", kPhys5, 0, 0, 0, false, 0},
      {"sliding physics", kPhys6, 0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapsuleItem t;
    t.answer(kTimerDone, 0x4321);
    // A row without a callee still needs a call site to pass, so it names kRandi, while the check
    // below gets the 0.
    const u32 result = t.run(c.fn, {c.callee == 0 ? kRandi : c.callee});
    t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
    if (c.has_result) { EXPECT_EQ(result, c.result); }
    // The stack pointer must be back at the top, so a frame that was opened has also been closed.
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CapsuleOpening, SpawnClearsBothVariablesThenFalls) {
  // The fixture starts the result at 0x77 and this sets the mark to 5, so both zeros must come
  // from the spawn.
  f.set_u32(kItem + kBroken, 5);
  // The real fall entry would show up as its kEnterState call. The stub lets the list below name
  // kEnterFall itself.
  f.stub(kEnterFall);
  run(kSpawned, {kEnterFall});
  EXPECT_EQ(u32_at(kItem + kResult), 0u);
  EXPECT_EQ(u32_at(kItem + kBroken), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

// Dropped and thrown capsules share the fall step with the same two common attributes. The thrown
// one goes on to spin, and it must do so after the fall.
TEST_F(CapsuleOpening, GravityStepsHandOnTheCommonAttributesAndTheThrownSpin) {
  for (const u32 fn : {kPhys4, kPhys3}) {
    SCOPED_TRACE(fn);
    CapsuleItem t;
    t.run(fn, {kFall, kSpin});
    std::vector<u32> want = {kFall};
    if (fn == kPhys3) want.push_back(kSpin);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // 0.15625 and -4.5 are exact in single precision, so plain double literals match. The spin of
    // 0.7 is not, which is why it is compared as a widened f32.
    EXPECT_EQ(t.f.calls()[0].farg(1), 0.15625);
    EXPECT_EQ(t.f.calls()[0].farg(2), -4.5);
    if (fn == kPhys3) {
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[1].farg(1), f64(0.7f));
      // The stack pointer at the call shows that the spin is called from inside the 24-byte frame.
      EXPECT_EQ(t.f.calls()[1].sp, testing::kStackTop - 24);
    }
  }
}

TEST_F(CapsuleOpening, LandingClearsItsLocalAndStopsZYXBeforeResting) {
  run(kLanding, {kLanded, kEnterState});
  ASSERT_EQ(targets(), (std::vector<u32>{kLanded, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // The frame's own link word is dropped from the log, so that the first entry left is the first
  // store to the local.
  std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr == testing::kStackTop - 32; });  // back chain
  const std::vector<std::string> stores = testing::store_texts(log);
  const std::string local = fmt::format("{:08X}: ", testing::kStackTop - 32 + 8);
  ASSERT_GE(stores.size(), 4u);
  // The vector at item + 0x40 is cleared from its last component to its first, and these are the
  // final stores of the landing. Comparing the log fixes that order, which the final memory could
  // not show.
  EXPECT_EQ(stores[stores.size() - 3], "80610048: 00000000");
  EXPECT_EQ(stores[stores.size() - 2], "80610044: 00000000");
  EXPECT_EQ(stores[stores.size() - 1], "80610040: 00000000");
  EXPECT_EQ(stores[0], local + "00000000");
  // The local is cleared as a word and then its first byte once more, both at frame offset 8. The
  // second store changes no value but belongs to the expected sequence.
  EXPECT_EQ(stores[1], local + "00");
  EXPECT_EQ(u32_at(testing::kStackTop - 32 + 8), 0u);
}

// The answers of the extra spawn and of the random draw, with what must follow from them: the
// stored result and the exact list of calls. A table whose rows carry their own name leaves this
// one empty.
struct Outcome {
  const char* name;
  u32 extra, drawn;
  u32 result;
  std::vector<u32> calls;
};

TEST_F(CapsuleOpening, OpeningTriesTheExtraSpawnThenReleasesOrBreaks) {
  // The extra spawn answers 0x40 but the stored result is 1, so the result is a flag and not a
  // copy of the answer. With no extra spawn, any nonzero draw releases the contents and a draw of
  // 0 breaks the capsule with result 0.
  const Outcome outcomes[] = {
      {"extra spawn", 0x40, 0, 1, {kExtraSpawn}},
      {"contents", 0, 5, 1, {kExtraSpawn, kRandi, kRelease}},
      {"empty", 0, 0, 0, {kExtraSpawn, kRandi, kBreakOnce}},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.name);
    CapsuleItem t;
    // Stubbed so that the empty outcome ends at this call, without the break sequence adding its
    // own calls to the list.
    t.f.stub(kBreakOnce);
    t.answer(kExtraSpawn, o.extra);
    t.answer(kRandi, o.drawn);
    // The vector passed to the extra spawn is a local at + 0x18 in a 56-byte frame, which puts it
    // 32 bytes below the stack top.
    const u32 v = testing::kStackTop - 56 + 0x18;
    for (u32 i = 0; i < 12; i += 4) t.f.set_u32(v + i, 0xDEADBEEF);
    t.run(kOpen, {kExtraSpawn, kRandi, kRelease, kBreakOnce});
    ASSERT_EQ(t.targets(), o.calls);
    const testing::StubCall& spawn = t.f.calls()[0];
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), kItem + 0x4C);
    EXPECT_EQ(spawn.arg(5), v);
    EXPECT_EQ(spawn.arg(6), 0u);
    for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(u32_at(v + i), 0u);
    // The draw's bound is the 6 from the second attribute. When the extra spawn succeeds, no draw
    // is made and there is nothing to check.
    if (o.calls.size() > 1) { EXPECT_EQ(t.f.calls()[1].arg(3), 6u); }
    if (o.calls.size() > 2 && o.calls[2] == kRelease) {
      const testing::StubCall& release = t.f.calls()[2];
      EXPECT_EQ(release.arg(3), kGObj);
      EXPECT_EQ(release.arg(4), 0u);
      // The contents come from the first attribute, 0x21 in this fixture.
      EXPECT_EQ(release.arg(5), 0x21u);
      EXPECT_EQ(release.arg(6), 0u);
    }
    if (o.calls.back() == kBreakOnce) { EXPECT_EQ(t.f.calls()[2].arg(3), kGObj); }
    EXPECT_EQ(t.u32_at(kItem + kResult), o.result);
    // The zero vector is stored z, y, x.
    EXPECT_EQ(t.stores_within(v, 12), (std::vector<u32>{8, 4, 0}));
  }
}

TEST_F(CapsuleOpening, BreakSequenceHidesStopsMarksAndScattersPiecesAtThePosition) {
  // The first call hands the item another model: the flags go to the one read first.
  f.stub(kUnlanded, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x28, kOtherJoint); });
  std::vector<u8> point_at_call;
  const u32 p = testing::kStackTop - 56 + 0x14;
  // The break point is a local of the break sequence, so its twelve bytes are copied while the
  // call is in progress, as the callee would see them.
  f.stub(kPieces, [&point_at_call, p](rt::Cpu& c) {
    for (u32 i = 0; i < 12; ++i) point_at_call.push_back(rt::read8(c, p + i));
  });
  // If the mark were set before kStop ran, the 0x99 written here would survive and the check for 1
  // below would fail.
  f.stub(kStop, [](rt::Cpu& c) { rt::write32(c, kItem + 0xDD8, 0x99); });  // before the broken mark
  run(kBreak, {kUnlanded, kSetFlagsAll, kStop, kBreakEffect, kHitboxesOff, kHurtboxesOff, kRemoveMark, kLoadTimer,
               kPieces, kEnterState});
  ASSERT_EQ(targets(), (std::vector<u32>{kUnlanded, kSetFlagsAll, kStop, kBreakEffect, kHitboxesOff, kHurtboxesOff,
                                         kRemoveMark, kLoadTimer, kPieces, kEnterState}));
  // The two calls left out take something else first: the flags call a joint, and the pieces call
  // the address of the break point.
  for (const testing::StubCall& c : f.calls())
    if (c.target != kSetFlagsAll && c.target != kPieces) { EXPECT_EQ(c.arg(3), kGObj); }
  // The joint was read before the first call replaced it, so the flags still go to kJoint and not
  // to kOtherJoint.
  EXPECT_EQ(f.calls()[1].arg(3), kJoint);
  EXPECT_EQ(f.calls()[1].arg(4), 0x10u);
  EXPECT_EQ(std::bit_cast<f32>(u32_at(kItem + 0x5D0)), 1.0f);
  EXPECT_EQ(u32_at(kItem + kBroken), 1u);
  // Index 8 is safe to use because the order of the ten calls has been asserted above.
  const testing::StubCall& pieces = f.calls()[8];
  EXPECT_EQ(pieces.arg(3), p);
  EXPECT_EQ(pieces.arg(4), 120u);
  EXPECT_EQ(pieces.farg(1), 1.0);
  EXPECT_EQ(pieces.farg(2), f64(0.02f));
  // 60 degrees in radians, about 1.0472, rounded to single precision and widened again because the
  // register holds a double.
  EXPECT_EQ(pieces.farg(3), f64(f32(60.0 * 3.141592653589793 / 180.0)));
  EXPECT_EQ(pieces.sp, testing::kStackTop - 56);
  std::vector<u8> pos;
  for (u32 i = 0; i < 12; ++i) pos.push_back(rt::read8(f.cpu(), kItem + 0x4C + i));
  // Bytes are compared, not floats, so the position must have been copied bit for bit.
  EXPECT_EQ(point_at_call, pos);
  EXPECT_EQ(f.calls()[9].arg(4), 5u);
  EXPECT_EQ(f.calls()[9].arg(5), 2u);
}

TEST_F(CapsuleOpening, BreakOnceRunsTheSequenceOnlyWhileUnbroken) {
  f.stub(kBreak);
  // 0x80000000 counts as broken too: the whole word is tested against zero, not its lowest bit or
  // its sign.
  for (const u32 broken : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(broken);
    f.set_u32(kItem + kBroken, broken);
    run(kBreakOnce, {kBreak});
    EXPECT_EQ(f.calls_to(kBreak).size(), broken == 0 ? 1u : 0u);
  }
}

// These three callbacks share one rule: state 5 skips the opening, and the stored result is
// returned either way. The stub stores 1, so a return of 1 means the word was read after the
// opening, and 0x77 means the opening was skipped.
TEST_F(CapsuleOpening, HitsOpenUnlessBrokenAndGiveTheStoredResult) {
  for (const u32 fn : {kDmgReceived, kClanked, kReflected}) {
    for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(::testing::Message() << fn << " " << state);
      CapsuleItem t;
      t.f.set_u32(kItem + 0x24, state);
      t.f.stub(kOpen, [](rt::Cpu& c) { rt::write32(c, kItem + kResult, 1); });
      const u32 result = t.run(fn, {kOpen});
      EXPECT_EQ(t.f.calls_to(kOpen).size(), state == 5 ? 0u : 1u);
      if (state != 5) { EXPECT_EQ(t.f.calls()[0].arg(3), kGObj); }
      EXPECT_EQ(result, state == 5 ? 0x77u : 1u);
    }
  }
}

TEST_F(CapsuleOpening, InlineOpeningsOfDamageDealtAndHitShield) {
  struct Case {
    const char* name;
    u32 fn, state, broken;
    Outcome o;
  };
  // Damage dealt opens in the tested states other than 5, and in state 5 it returns the stored
  // 0x77. A hit on a shield opens in state 3; in states 2 and 4 it returns 0 and leaves the stored
  // word alone. An empty capsule already marked broken draws as usual but calls no break.
  const Case cases[] = {
      {"dealt, extra", kDmgDealt, 0, 0, {"", 1, 0, 1, {kExtraSpawn}}},
      {"dealt, contents", kDmgDealt, 4, 0, {"", 0, 2, 1, {kExtraSpawn, kRandi, kRelease}}},
      {"dealt, empty", kDmgDealt, 3, 0, {"", 0, 0, 0, {kExtraSpawn, kRandi, kBreak}}},
      {"dealt, empty and broken", kDmgDealt, 2, 1, {"", 0, 0, 0, {kExtraSpawn, kRandi}}},
      {"dealt, broken state", kDmgDealt, 5, 1, {"", 0, 0, 0x77, {}}},
      {"shield, thrown", kHitShield, 3, 0, {"", 0, 0, 0, {kExtraSpawn, kRandi, kBreak}}},
      {"shield, thrown, contents", kHitShield, 3, 0, {"", 0, 9, 1, {kExtraSpawn, kRandi, kRelease}}},
      {"shield, dropped", kHitShield, 4, 0, {"", 0, 9, 0, {}}},
      {"shield, held", kHitShield, 2, 0, {"", 0, 9, 0, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapsuleItem t;
    t.f.stub(kBreak);
    t.f.set_u32(kItem + 0x24, c.state);
    t.f.set_u32(kItem + kBroken, c.broken);
    t.answer(kExtraSpawn, c.o.extra);
    t.answer(kRandi, c.o.drawn);
    // These callbacks build the zero vector in their own 64-byte frame at + 0x20, not in the frame
    // kOpen uses.
    const u32 v = testing::kStackTop - 64 + 0x20;
    const u32 result = t.run(c.fn, {kExtraSpawn, kRandi, kRelease, kBreak});
    ASSERT_EQ(t.targets(), c.o.calls);
    EXPECT_EQ(result, c.o.result);
    // With no opening, the stored result must be untouched even where the callback returns 0.
    // There is then no spawn call to look at.
    if (c.o.calls.empty()) {
      EXPECT_EQ(t.u32_at(kItem + kResult), 0x77u);
      continue;
    }
    EXPECT_EQ(t.u32_at(kItem + kResult), c.o.result);
    const testing::StubCall& spawn = t.f.calls()[0];
    EXPECT_EQ(spawn.arg(4), kItem + 0x4C);
    EXPECT_EQ(spawn.arg(5), v);
    EXPECT_EQ(spawn.arg(6), 0u);
    EXPECT_EQ(t.stores_within(v, 12), (std::vector<u32>{8, 4, 0}));
    if (c.o.calls.size() > 2 && c.o.calls[2] == kRelease) { EXPECT_EQ(t.f.calls()[2].arg(5), 0x21u); }
    if (c.o.calls.size() > 2 && c.o.calls[2] == kBreak) { EXPECT_EQ(t.f.calls()[2].arg(3), kGObj); }
  }
}

// States 3 and 4 are the ones that bounce. The service answers 0x55, yet the callback gives 0 in
// every state, so that answer must not leak through.
TEST_F(CapsuleOpening, ShieldBounceOnlyInFlight) {
  for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(state);
    CapsuleItem t;
    t.answer(kBounceOffShield, 0x55);
    t.f.set_u32(kItem + 0x24, state);
    EXPECT_EQ(t.run(kShieldBounced, {kBounceOffShield}), 0u);
    EXPECT_EQ(t.f.calls_to(kBounceOffShield).size(), state == 3 || state == 4 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace item_capsule_opening_test
}  // namespace korv::game::item_capsule_opening_test
