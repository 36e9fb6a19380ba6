// The oldplonder on the port fixture, case by case: the set-up's freeze draw
// (never drawn with items off or the block kind refused, signed odds handed
// on), the walk's language limits and its four state-change sites, the turn
// timer and speed start by language, the lunge's start frame, the damage
// total's edges and the defeat draw, and the check's zone edges, push range,
// release distance and lunge factor.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_oldplonder_states_test {
namespace item_oldplonder_states_test {
namespace {

// Guest addresses for the records a test plants. The item's fields reach past offset 0xE00, so the
// records sit far enough apart that no write to one lands in another.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kStats = 0x80648000, kCommon = 0x80650000, kTuning = 0x80658000, kBlock = 0x80700000;

// Callees that are replaced by stubs. The names that are only digits keep the tail of the address,
// because these tests check their place in the call order and not what they do.
constexpr u32 kJp = 0x8000ADB4, kUs = 0x8000ADD4, kSqrt = 0x8000D5BC, kQuake = 0x80030E44, kFacingDir = 0x800436D8,
              kItemsOff = 0x8016AE80, kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80,
              kEnter = 0x80268E5C, kToward = 0x8026B684, kTurnBitOff = 0x8026BDB4, kKindAllowed = 0x8026D324,
              kAnim = 0x80272C6C, kContact = 0x802750E8, k542C = 0x8027542C, k5270 = 0x80275270, k5474 = 0x80275474,
              k56D0 = 0x802756D0, k56E0 = 0x802756E0, kBaseStart = 0x8027B730, kSpin = 0x8027C0A8,
              kUpright = 0x8027C56C, kBaseDestroyed = 0x8027C8B0, kAlongFloor = 0x8027C8D0, kCry = 0x8027C9D8,
              kHalt = 0x8027CAD8, kExtraDamage = 0x8027CBFC, kReleaseSlot = 0x8027CE44, kSpawn = 0x8028EB88,
              kPush = 0x8028EC98, kLetGo = 0x8028ECE0, kPosition = 0x8028ECF0, kRandf = 0x80380528, kRandi = 0x80380580;
// Entries of the kind itself. Some are run for real as the function under test, others appear only
// as call targets, and those in kOwn can be either, depending on the run.
constexpr u32 kSetUp = 0x802E2470, kDamage = 0x802E257C, kIdleEntry = 0x802E269C, kWalkStart = 0x802E27B4,
              kWalkAnim = 0x802E28E0, kWalkPhys = 0x802E2A58, kHurtEntry = 0x802E2C80, kLungeEntry = 0x802E2E30,
              kLungePhys = 0x802E2F08, kTurnEntry = 0x802E3098, kTumbleEntry = 0x802E3400, kFlightEntry = 0x802E3528,
              kCheck = 0x802E35CC, kUnpair = 0x802E37A4;

// The constructor installs stubs from this list alone, so a service address added above must be
// added here too, or a call to it will find no stub.
constexpr u32 kServices[] = {
    kJp,     kUs,          kSqrt,        kQuake,      kFacingDir,   kItemsOff, kRight,         kLeft,       kTop,
    kBottom, kEnter,       kToward,      kTurnBitOff, kKindAllowed, kAnim,     kContact,       k542C,       k5270,
    k5474,   k56D0,        k56E0,        kBaseStart,  kSpin,        kUpright,  kBaseDestroyed, kAlongFloor, kCry,
    kHalt,   kExtraDamage, kReleaseSlot, kSpawn,      kPush,        kLetGo,    kPosition,      kRandf,      kRandi};
// The kind's own entries that the functions under test call.
constexpr u32 kOwn[] = {kIdleEntry,   kWalkStart,   kHurtEntry, kLungeEntry, kTurnEntry,
                        kTumbleEntry, kFlightEntry, kCheck,     kUnpair};

// Floats are compared by bit pattern, which tells -0 from 0 and allows no rounding slack.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared bench of these tests. A test puts the results its callees should give into r3 and f1,
// keyed by callee address, plants item fields, and calls run. The stubs look the maps up when they
// are called, so a loop can change a result between runs without stubbing again. Afterwards the
// test reads the item back with word and the recorded calls with targets, states or calls_to.
struct OldplonderStates : ::testing::Test {
  OldplonderStates() {
    f.register_unit("vantor/it/kinds/itoldplonder");
    f.register_unit("vantor/it/kinds/itwhitebea");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        // A callee with no entry returns 0. The count check keeps the lookup from adding entries
        // to the map.
        c.regs.gpr[3] = r3.count(s) ? r3[s] : 0;
        // Without an entry f1 is left as the caller had it. With one, both halves of the paired
        // register get the value.
        if (f1.count(s)) c.regs.fpr[1] = {f1[s], f1[s]};
      });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    // The first word of the attributes points to a second record: the hit points at +0 and the
    // walking speed at +4. With 10 hit points, a damage total of 10 still hurts and 11 defeats.
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kAttrs + 0x08, 4.0f);   // lunge speed
    f.set_f32(kAttrs + 0x0C, 0.25f);  // lunge slow-down
    f.set_u8(kAttrs + 0x10, 3);       // stop odds
    f.set_f32(kAttrs + 0x14, 6.5f);   // push range
    f.set_f32(kAttrs + 0x18, 20.0f);  // release distance
    f.set_f32(kAttrs + 0x1C, 0.75f);  // push factor walking
    f.set_f32(kAttrs + 0x20, 1.25f);  // push factor lunging
    f.set_u8(kAttrs + 0x28, 2);       // freeze odds
    // This fixed address holds a pointer to the tuning record. The float at +8 is the chance the
    // defeat draw is compared with: a draw below 0.25 gives the flight, 0.25 or more the tumble.
    f.set_u32(0x804D6D40, kTuning);
    f.set_f32(kTuning + 8, 0.25f);
    // Facing is a float sign, 1.0 or -1.0, and speeds are multiplied by it.
    f.set_f32(kItem + 0x2C, 1.0f);
  }
  // Plants code (the callees in the order of the function's steps), stands
  // in for the kind's own entries but fn, and runs fn.
  u32 run(u32 fn, const std::vector<u32>& code, u32 r3_in = kGObj) {
    // Callee number k is planted at fn + 4k, so a call made from there carries the return address
    // fn + 4k + 4. Tests compare that with lr to tell apart two calls to the same callee, which
    // makes the order of the list part of what is tested.
    u32 at = fn;
    for (const u32 callee : code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    // The function under test must not be stubbed, or the stub would run in its place. Nothing
    // here takes such a stub off again, so a test should run no more than one entry of kOwn.
    for (const u32 own : kOwn)
      if (own != fn) f.stub(own, [this, own](rt::Cpu& c) { c.regs.gpr[3] = r3.count(own) ? r3[own] : 0; });
    // Clears what earlier runs recorded, so that index 0 in calls_to is the first call of this
    // run.
    f.clear_calls();
    const u32 out = item_smoke::run(f, fn, r3_in);
    // The function has to give back its whole stack frame on whichever path it took.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kItem + offset); }
  // The state changes made: state << 8 | flags, and the planted site each
  // returned to.
  std::vector<u32> states() {
    std::vector<u32> out;
    // State 1 entered with flags 0x12 packs to 0x0112. Changes made inside the kind's own entries
    // do not show up, since those are stubs during a run.
    for (const auto& c : f.calls_to(kEnter)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  std::map<u32, u32> r3;
  std::map<u32, f64> f1;
};

// Ready becomes 1 only if the draw takes place and gives 0. A draw of any other value, or no draw,
// must store 0.
TEST_F(OldplonderStates, SetUpDrawsTheBlockOnlyWhenItemsMayAppear) {
  const std::vector<u32> code = {kBaseStart, kToward,   kUpright,     kFacingDir, k542C,
                                 k5270,      kItemsOff, kKindAllowed, kRandi,     kIdleEntry};
  struct Case {
    const char* what;
    u32 items_off, allowed;
    u8 odds;
    u32 drawn;
    bool draws;
    u16 ready;
  };
  // Of the item switch's answers only 0xFFFFFFFF stops the draw: the case with 1 still draws. The
  // answer 0x100 for the kind shows that the whole word is tested and not its low byte.
  const Case cases[] = {
      {"items off", 0xFFFFFFFF, 1, 1, 0, false, 0},
      {"kind refused", 0, 0, 1, 0, false, 0},
      {"drawn 0", 0, 1, 1, 0, true, 1},
      {"drawn 1", 0, 0x100, 2, 1, true, 0},
      {"odds 0x80 handed on signed", 1, 1, 0x80, 0, true, 1},
      {"odds 0 handed on", 0, 1, 0, 0, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r3[kItemsOff] = k.items_off;
    r3[kKindAllowed] = k.allowed;
    r3[kRandi] = k.drawn;
    // The facing comes from this callee's f1. It is stored at 0x2C and handed on to the facing
    // call as the integer -1, or 0xFFFFFFFF.
    f1[kToward] = -1.0;
    f.set_u8(kAttrs + 0x28, k.odds);
    // Junk goes into the ready mark, the block and the flag words, so a field that set-up forgot
    // to write would fail the checks below.
    f.set_u16(kItem + 0xE00, 0xBEEF);
    f.set_u32(kItem + 0xDF4, kBlock);
    f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
    f.set_u32(kItem + 0xDCC, 0xFFFFFFFF);
    run(kSetUp, code);
    EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE00), k.ready);
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), k.draws ? 1u : 0u);
    if (k.draws) {
      // The odds are a signed byte: 0x80 reaches the draw as -128, or 0xFFFFFF80.
      EXPECT_EQ(draws[0].arg(3), u32(i32(i8(k.odds))));
    }
    if (k.items_off == 0) {
      ASSERT_EQ(f.calls_to(kKindAllowed).size(), 1u);
      EXPECT_EQ(f.calls_to(kKindAllowed)[0].arg(3), 17u);
    }
    EXPECT_EQ(word(0x2C), bits(-1.0f));
    EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(3), kItem + 0x378);
    // Bits are numbered from the top, as PowerPC does: bit 21 is 0x400 and bit 25 is 0x40.
    EXPECT_EQ(word(0xDC8), 0xFFFFFBFFu);  // bit 21 cleared, bit 25 set
    // The cleared bit, 0x10000000, is the one the zone check sets when the item leaves.
    EXPECT_EQ(word(0xDCC), 0xEFFFFFFFu);
    EXPECT_EQ(word(0xDFC), 1u);
    EXPECT_EQ(word(0xDF4), 0u);
    EXPECT_EQ(word(0xD5C), 0u);
    EXPECT_EQ(targets().back(), kIdleEntry);
  }
}

// Three choices meet here: the frame limit by language (42 Japanese, 80 otherwise), the draw
// between stopping and lunging, and the state by block. English goes its own way: once stopped, it
// changes state only when the animation has ended, while the others change at once.
TEST_F(OldplonderStates, WalkAnimationLimitsAndStateChangeSitesFollowTheLanguage) {
  // The calls in the order of the steps: the two language checks of the
  // English and the other path, the four state changes.
  const std::vector<u32> code = {kUs, kJp, kJp, kRandi, kLungeEntry, kAnim, kEnter, kEnter, kEnter, kEnter};
  // Turns an index in the list above into the return address of that call. The four state changes
  // are entries 6 to 9, so entry 9 returns to kWalkAnim + 40.
  auto site = [](u32 k) { return kWalkAnim + 4 * k + 4; };
  struct Case {
    const char* what;
    u32 jp, us, frame, anim, block;
    bool stops;
    u32 lang_site;
    std::vector<u32> want_states;
    u32 state_site;  // the planted index of the state change made, 0: none
  };
  // The two language sites are entry 1 on the English path and entry 2 on the other. States 0x0202
  // and 0x0102 or 0x0112 separate walking with a block from walking alone. The frame 0x80000000
  // counts as negative, so the limit is a signed comparison.
  const Case cases[] = {
      {"Japanese before 42", 1, 0, 41, 0, 0, false, 2, {}, 0},
      {"Japanese at 42", 1, 0, 42, 0, 0, true, 2, {0x0112}, 9},
      {"other before 80", 0, 0, 79, 0, 0, false, 2, {}, 0},
      {"other at 80, alone", 0, 0, 80, 1, 0, true, 2, {0x0112}, 9},
      {"other at 80, with a block", 0, 0, 80, 1, kBlock, true, 2, {0x0202}, 8},
      {"English at 80, still moving", 0, 1, 80, 1, 0, true, 1, {}, 0},
      {"English at 80, ended, alone", 0, 1, 80, 0, 0, true, 1, {0x0102}, 7},
      {"English at 80, ended, with a block", 0, 1, 80, 0, kBlock, true, 1, {0x0202}, 6},
      {"negative frame", 0, 0, 0x80000000, 0, 0, false, 2, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r3[kJp] = k.jp;
    r3[kUs] = k.us;
    // Any draw but 0 means stop, so 2 keeps the loop away from the lunge, which is tried after it.
    r3[kRandi] = 2;
    r3[kAnim] = k.anim;
    f.set_u32(kItem + 0xDF8, k.frame);
    // Planted nonzero, as is the speed below, so the clearing on a stop can be seen.
    f.set_u32(kItem + 0xDFC, 9);
    f.set_f32(kItem + 0x40, 1.5f);
    f.set_u32(kItem + 0xDF4, k.block);
    EXPECT_EQ(run(kWalkAnim, code), 0u);
    ASSERT_EQ(f.calls_to(kJp).size(), 1u);
    EXPECT_EQ(f.calls_to(kJp)[0].lr, site(k.lang_site));
    EXPECT_EQ(f.calls_to(kRandi).size(), k.stops ? 1u : 0u);
    EXPECT_EQ(states(), k.want_states);
    if (k.state_site != 0) {
      EXPECT_EQ(f.calls_to(kEnter)[0].lr, site(k.state_site));
    }
    if (k.stops) {
      EXPECT_EQ(word(0x40), 0u);
      EXPECT_EQ(word(0xDFC), 0u);
      EXPECT_EQ(word(0xDF8), 0u);
    } else {
      // Below the limit the frame stays as planted. Counting it up is the work of the physics
      // function, which the next test checks.
      EXPECT_EQ(word(0xDF8), k.frame);
    }
  }
  // A draw of 0 lunges; the stop odds go to the draw sign-extended.
  r3[kJp] = 0;
  r3[kUs] = 0;
  r3[kRandi] = 0;
  // As a signed byte 0xFF is -1, which the draw must receive as 0xFFFFFFFF.
  f.set_u8(kAttrs + 0x10, 0xFF);
  f.set_u32(kItem + 0xDF8, 80);
  run(kWalkAnim, code);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(targets().back(), kLungeEntry);
  // The lunge is chosen before anything is reset, and its entry is a stub here, so the frame stays
  // at 80.
  EXPECT_EQ(word(0xDF8), 80u);
}

// The speed is set on one exact frame: for the walk 10 in Japanese and 0 otherwise, for the lunge
// 25 in both.
TEST_F(OldplonderStates, WalkAndLungeStartFrames) {
  struct Case {
    u32 fn, jp, frame;
    bool sets;  // the speed set at this frame
  };
  const Case cases[] = {{kWalkPhys, 1, 10, true},   {kWalkPhys, 1, 0, false},  {kWalkPhys, 0, 0, true},
                        {kWalkPhys, 0, 10, false},  {kLungePhys, 1, 25, true}, {kLungePhys, 0, 25, true},
                        {kLungePhys, 0, 24, false}, {kLungePhys, 1, 10, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << " jp " << k.jp << " frame " << k.frame);
    r3[kJp] = k.jp;
    f.set_u32(kItem + 0xDF8, k.frame);
    // Starting from zero, a nonzero speed afterwards can only come from this frame's set.
    f.set_f32(kItem + 0x40, 0.0f);
    f.set_f32(kItem + 0x2C, -1.0f);
    run(k.fn, {kJp, kJp, kContact, kTurnEntry, kAlongFloor, kSpin});
    // With facing -1 the walk gives 1.5 * -1 and the lunge 4 * -1. Off the start frame the speed
    // remains exactly 0.
    EXPECT_EQ(word(0x40), k.sets ? bits(k.fn == kWalkPhys ? -1.5f : -4.0f) : 0u);
    // The frame goes up on every run, whether or not the speed was set.
    EXPECT_EQ(word(0xDF8), k.frame + 1);
    const auto spin = f.calls_to(kSpin);
    ASSERT_EQ(spin.size(), 1u);
    EXPECT_EQ(spin[0].farg(1), -1.0);
    EXPECT_EQ(spin[0].farg(2), 5.0);
    EXPECT_EQ(f.calls_to(kAlongFloor)[0].arg(3), kItem + 0x40);
    EXPECT_EQ(f.calls_to(kAlongFloor)[0].arg(4), kItem + 0x4CC);
    // Standing still, the turn flag is not asked.
    EXPECT_EQ(f.calls_to(kContact).size(), k.sets ? 1u : 0u);
  }
  // The lunge slows past its start frame with no stop at zero.
  f.set_u32(kItem + 0xDF8, 26);
  // Facing right at 0.125 with a slow-down of 0.25, the speed becomes 0.125 - 0.25 = -0.125. It
  // passes through zero and changes sign.
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kItem + 0x40, 0.125f);
  // A nonzero answer to the flag question leads to the turn entry.
  r3[kContact] = 2;
  run(kLungePhys, {kJp, kJp, kContact, kTurnEntry, kAlongFloor, kSpin});
  EXPECT_EQ(word(0x40), bits(-0.125f));
  EXPECT_EQ(f.calls_to(kJp).size(), 2u);
  EXPECT_EQ(f.calls_to(kTurnEntry).size(), 1u);
  EXPECT_EQ(f.calls_to(kContact)[0].arg(4), 2u);
  // With a block the turn flag is never asked.
  f.set_u32(kItem + 0xDF4, kBlock);
  // The speed is still nonzero after the run above, so it is the block, not standing still, that
  // keeps the flag from being asked.
  run(kLungePhys, {kJp, kJp, kContact, kTurnEntry, kAlongFloor, kSpin});
  EXPECT_TRUE(f.calls_to(kContact).empty());
}

// Planted speeds of 3.0 show that all three components are cleared, and the exact call list fixes
// the order: language, state change, then the turn bit.
TEST_F(OldplonderStates, TurnTimerFollowsTheLanguage) {
  for (const u32 jp : {1u, 0u}) {
    r3[kJp] = jp;
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, 3.0f);
    f.set_f32(kItem + 0x48, 3.0f);
    run(kTurnEntry, {kJp, kEnter, kTurnBitOff});
    EXPECT_EQ(word(0xDFC), jp == 1 ? 55u : 40u);
    EXPECT_EQ(states(), (std::vector<u32>{0x0302}));
    EXPECT_EQ(targets(), (std::vector<u32>{kJp, kEnter, kTurnBitOff}));
    for (const u32 v : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(word(v), 0u);
  }
}

// The ready mark buys one spawn and is used up by it. Which state follows depends on the block
// field after that step, so a block kept from before counts as much as a new one.
TEST_F(OldplonderStates, WalkStartSpawnsOnlyWhenReadyAndPicksItsStateBySite) {
  const std::vector<u32> code = {kFacingDir, k56E0, kSpawn, kPush, kEnter, kEnter};
  // An unusual value for a constant the function loads from memory. Finding 0.375 in all three
  // speed words shows that it was read from this address.
  f.set_u32(0x804DD73C, bits(0.375f));
  f.set_u32(0x804DD728, bits(-1.0f));
  f.set_f32(kAttrs + 0x24, 0.0625f);
  f.set_f32(kItem + 0x4C, 10.0f);
  f.set_f32(kItem + 0x50, 2.0f);
  f.set_f32(kItem + 0x54, -1.0f);
  struct Case {
    const char* what;
    u16 ready;
    u32 spawned, paired;
    f32 facing;
    u32 site;
  };
  // Sites 4 and 5 are the two state changes in the planted list, paired and alone. A mark of
  // 0x8000 still counts as ready, and a spawn that returns 0 ends up alone although the mark was
  // set.
  const Case cases[] = {
      {"not ready, alone", 0, 0, 0, -1.0f, 5},    {"not ready, still paired", 0, 0, kBlock, 1.0f, 4},
      {"ready, spawned", 1, kBlock, 0, -1.0f, 4}, {"ready 0x8000, spawned", 0x8000, kBlock, 0, 1.0f, 4},
      {"ready, none made", 1, 0, 0, 1.0f, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r3[kSpawn] = k.spawned;
    f.set_u16(kItem + 0xE00, k.ready);
    f.set_u32(kItem + 0xDF4, k.paired);
    f.set_f32(kItem + 0x2C, k.facing);
    run(kWalkStart, code);
    EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(4), k.facing == -1.0f ? 0xFFFFFFFFu : 1u);
    for (const u32 v : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(word(v), bits(0.375f));
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), k.ready != 0 ? 1u : 0u);
    if (k.ready != 0) {
      EXPECT_EQ(spawns[0].arg(3), kGObj);
      const u32 at = spawns[0].arg(4);
      // The spawn position is built in the function's own 48-byte stack frame, at offset 16.
      EXPECT_EQ(at, testing::kStackTop - 48 + 16);
      // The block appears one push range ahead: x = 10 + 6.5 = 16.5 facing right and 10 - 6.5 =
      // 3.5 facing left.
      EXPECT_EQ(rt::read32(f.cpu(), at), bits(6.5f * k.facing + 10.0f));
      EXPECT_EQ(rt::read32(f.cpu(), at + 4), bits(2.0f));
      EXPECT_EQ(rt::read32(f.cpu(), at + 8), bits(-1.0f));
      EXPECT_EQ(spawns[0].farg(1), k.facing);
      EXPECT_EQ(spawns[0].farg(2), 0.0625);
      EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE00), 0u);
      EXPECT_EQ(word(0xDF4), k.spawned);
    }
    const auto pushes = f.calls_to(kPush);
    ASSERT_EQ(pushes.size(), k.ready != 0 && k.spawned != 0 ? 1u : 0u);
    if (!pushes.empty()) {
      EXPECT_EQ(pushes[0].arg(3), kBlock);
      // The first push is the freshly reset speed times the walking factor, 0.375 * 0.75 =
      // 0.28125.
      EXPECT_EQ(pushes[0].farg(1), f64(0.375f * 0.75f));
    }
    EXPECT_EQ(f.calls_to(kEnter).at(0).lr, kWalkStart + 4 * k.site + 4);
    EXPECT_EQ(states(), (std::vector<u32>{k.site == 4 ? 0x0202u : 0x0102u}));
  }
}

// The extra damage is added as a float and the sum is stored as an integer, truncated and clamped
// to the signed range. Defeat needs a total above the hit points or the thrown state 9. State 8 is
// treated like any other.
TEST_F(OldplonderStates, DamageHurtsUpToTheHitPointsAndDefeatsPastThemOrWhenThrown) {
  const std::vector<u32> code = {kExtraDamage, kHurtEntry,   kLetGo, kUnpair, kCry,         k56D0,
                                 k5474,        kReleaseSlot, kQuake, kRandf,  kTumbleEntry, kFlightEntry};
  struct Case {
    const char* what;
    u32 total;
    f64 extra;
    u32 state;
    f64 drawn;
    u32 want_total, outcome;  // outcome: the entry called last
  };
  // Truncation traced: 0xFFFFFFFE is -2, and -2 + 0.75 = -1.25 is stored as -1, or 0xFFFFFFFF. A
  // total clamped to 0x80000000 is very negative and only hurts, so the comparison is signed.
  const Case cases[] = {
      {"to exactly the hit points", 7, 3.0, 0, 0.0, 10, kHurtEntry},
      {"one past", 8, 3.0, 0, 0.9, 11, kTumbleEntry},
      {"drawn at the chance", 8, 3.0, 0, 0.25, 11, kTumbleEntry},
      {"drawn below the chance", 8, 3.0, 0, 0.24, 11, kFlightEntry},
      {"thrown, no damage", 0, 0.0, 9, 0.9, 0, kTumbleEntry},
      {"held, below", 0, 1.0, 8, 0.0, 1, kHurtEntry},
      {"saturates", 0x7FFFFFFF, 1e10, 0, 0.9, 0x7FFFFFFF, kTumbleEntry},
      {"saturates low", 0x80000000, -1e10, 0, 0.0, 0x80000000, kHurtEntry},
      {"truncates toward zero", 0xFFFFFFFE, 0.75, 0, 0.0, 0xFFFFFFFF, kHurtEntry},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case runs without and with a block, since only a defeat breaks up the pair.
    for (const u32 block : {0u, kBlock}) {
      f1[kExtraDamage] = k.extra;
      f1[kRandf] = k.drawn;
      f.set_u32(kItem + 0xC9C, k.total);
      f.set_u32(kItem + 0x24, k.state);
      f.set_u32(kItem + 0xDF4, block);
      f.set_f32(kItem + 0x2C, -1.0f);
      EXPECT_EQ(run(kDamage, code), 0u);
      EXPECT_EQ(word(0xC9C), k.want_total);
      EXPECT_EQ(word(0x30), bits(-1.0f));
      EXPECT_EQ(targets().back(), k.outcome);
      if (k.outcome == kHurtEntry) {
        // Being hurt leaves the block alone: no letting go and no unpairing, even when there is
        // one.
        EXPECT_EQ(targets(), (std::vector<u32>{kExtraDamage, kHurtEntry}));
        continue;
      }
      std::vector<u32> want = {kExtraDamage, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, k.outcome};
      // The block is let go and unpaired straight after the damage is added, ahead of the cry and
      // the rest of the defeat.
      if (block != 0) want.insert(want.begin() + 1, {kLetGo, kUnpair});
      EXPECT_EQ(targets(), want);
      if (block != 0) {
        EXPECT_EQ(f.calls_to(kLetGo)[0].arg(3), kBlock);
        EXPECT_EQ(f.calls_to(kUnpair)[0].arg(3), kGObj);
      }
      EXPECT_EQ(f.calls_to(kCry)[0].arg(3), kItem);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 2u);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), kItem + 0x4C);
    }
  }
}

TEST_F(OldplonderStates, CheckOverZoneEdgesDistancesAndStates) {
  // Letting go is planted twice: entry 4 for leaving the zone and entry 8 for a block too far
  // away. The return address tells which one ran.
  const std::vector<u32> code = {kRight,    kLeft, kTop,   kBottom, kLetGo, kBaseDestroyed,
                                 kPosition, kSqrt, kLetGo, kUnpair, kPush};
  f1[kRight] = 100.0;
  f1[kLeft] = -100.0;
  f1[kTop] = 80.0;
  f1[kBottom] = -60.0;
  struct Zone {
    const char* what;
    f32 x, y;
    bool leaves;
  };
  // The edges belong to the zone: x = 100 stays and x = 100.5 leaves.
  const Zone zones[] = {{"on the right edge", 100.0f, 0.0f, false},  {"past it", 100.5f, 0.0f, true},
                        {"on the left edge", -100.0f, 0.0f, false},  {"past it", -100.5f, 0.0f, true},
                        {"on the top edge", 0.0f, 80.0f, false},     {"past it", 0.0f, 80.5f, true},
                        {"on the bottom edge", 0.0f, -60.0f, false}, {"past it", 0.0f, -60.5f, true}};
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.what);
    f.set_f32(kItem + 0x4C, z.x);
    f.set_f32(kItem + 0x50, z.y);
    f.set_u32(kItem + 0xDCC, 0);
    f.set_u32(kItem + 0xDF4, kBlock);
    // A distance of 10 lies between the push range of 6.5 and the release distance of 20, so the
    // staying cases neither push nor let go.
    f1[kSqrt] = 10.0;
    EXPECT_EQ(run(kCheck, code), z.leaves ? 1u : 0u);
    EXPECT_EQ(word(0xDCC), z.leaves ? 0x10000000u : 0u);
    if (z.leaves) {
      // All four edges are asked for even when the first is already passed, and leaving ends the
      // check before any distance is measured.
      EXPECT_EQ(targets(), (std::vector<u32>{kRight, kLeft, kTop, kBottom, kLetGo, kBaseDestroyed}));
      EXPECT_EQ(f.calls_to(kLetGo)[0].lr, kCheck + 4 * 4 + 4);
      EXPECT_EQ(word(0xDF4), kBlock);
    }
  }
  f.set_f32(kItem + 0x4C, 0.0f);
  f.set_f32(kItem + 0x50, 0.0f);
  f.set_f32(kItem + 0x40, -2.0f);
  struct Distance {
    const char* what;
    f64 root;
    u32 state;
    std::vector<u32> tail;
    f64 push;
  };
  // The push range includes its edge, while release needs more than 20. The push is the speed
  // times a factor: state 7 gives -2 * 1.25 = -2.5, states 2 and 3 give -2 * 0.75 = -1.5.
  const Distance distances[] = {
      {"at the push range, walking", 6.5, 2, {kPush}, -2.0 * 0.75},
      {"near, lunging", 1.0, 7, {kPush}, -2.0 * 1.25},
      {"near, turning", 1.0, 3, {kPush}, -2.0 * 0.75},
      {"between", 10.0, 7, {}, 0},
      {"at the release distance", 20.0, 2, {}, 0},
      {"past it", 20.5, 2, {kLetGo, kUnpair}, 0},
  };
  for (const Distance& d : distances) {
    SCOPED_TRACE(d.what);
    f.set_u32(kItem + 0xDCC, 0);
    f.set_u32(kItem + 0xDF4, kBlock);
    f.set_u32(kItem + 0x24, d.state);
    // The root's stub decides the distance directly, so the block's position never matters here.
    f1[kSqrt] = d.root;
    EXPECT_EQ(run(kCheck, code), 0u);
    std::vector<u32> want = {kRight, kLeft, kTop, kBottom, kPosition, kSqrt};
    want.insert(want.end(), d.tail.begin(), d.tail.end());
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(f.calls_to(kPosition)[0].arg(3), kBlock);
    // The block's position is written to a buffer at 0x30 in the function's 80-byte stack frame.
    EXPECT_EQ(f.calls_to(kPosition)[0].arg(4), testing::kStackTop - 80 + 0x30);
    if (!f.calls_to(kPush).empty()) {
      EXPECT_EQ(f.calls_to(kPush)[0].farg(1), d.push);
      EXPECT_EQ(f.calls_to(kPush)[0].arg(3), kBlock);
    }
    if (!f.calls_to(kLetGo).empty()) {
      EXPECT_EQ(f.calls_to(kLetGo)[0].lr, kCheck + 4 * 8 + 4);
    }
  }
  // With no block the check ends after the zone, without asking for a position.
  f.set_u32(kItem + 0xDF4, 0);
  EXPECT_EQ(run(kCheck, code), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kRight, kLeft, kTop, kBottom}));
}

}  // namespace
}  // namespace item_oldplonder_states_test
}  // namespace korv::game::item_oldplonder_states_test
