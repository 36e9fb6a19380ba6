// The egg on the port fixture: the laying descriptor (z of the position
// forced to 0.0, the velocity copied whole, the laying item as second
// owner), the small state entries and callbacks as a table, the contents
// draw against a stand-in random generator, the shared hit callback in its
// own frame and the written-out DmgDealt with the site of each of its two
// paths, opening and bursting, and the thrown collision that breaks on the
// floor.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <utility>
#include <vector>

#include "item_box_fixture.h"
#include "ppc/fp.h"

namespace korv::game::item_box_fixture {
namespace item_egg_states_test {
namespace {

using item_smoke::call_targets;
using item_smoke::plant;
using item_smoke::run;
using testing::kStackTop;

// Functions of the egg, called by address. Some also serve as call targets to plant, or as the
// callbacks that collision functions pass on.
constexpr u32 kLay = 0x80288C88;
constexpr u32 kSpawned = 0x80288D98;
constexpr u32 kDrawContents = 0x80288DC4;
constexpr u32 kEnterResting = 0x80288E6C;
constexpr u32 kEnterFalling = 0x80288EFC;
constexpr u32 kPickedUp = 0x80288F88;
constexpr u32 kDropped = 0x80288FBC;
constexpr u32 kThrown = 0x80288FDC;
constexpr u32 kThrownColl = 0x80289050;
constexpr u32 kBurstEgg = 0x80289094;
constexpr u32 kOpenEgg = 0x80289158;
constexpr u32 kDmgDealt = 0x80289218;
// These four share one shape: separate functions for the draw, the opening and the burst.
// kDmgDealt has all of that inside its own code and is tested apart.
constexpr u32 kHitCallbacks[] = {0x802893D4, 0x80289470, 0x8028950C, 0x802895A8};
constexpr u32 kEnteredAir = 0x80289644;
constexpr u32 kEvtUnk = 0x802896AC;

constexpr u32 kFlagsInit = 0x80279BBC;
constexpr u32 kAfterLaying = 0x802756E0;
// Listed in the order the burst makes them. expect_burst and the planted call sites both rely on
// that order.
constexpr u32 kBurstCalls[] = {0x8026BB44, 0x80272C08, 0x802756D0, 0x8026B3A8, 0x8026BD24, 0x8027518C};

constexpr u32 kLayer = 0x80670000;      // the laying item's GObj
constexpr u32 kLayerItem = 0x80680000;  // its Item
constexpr u32 kOwner = 0x80690000;

struct EggStates : ::testing::Test {
  // Everything the egg calls outside its own unit is stubbed here, so the recorded calls come from
  // the egg's code alone.
  EggStates() {
    f.register_unit("vantor/it/kinds/itegg");
    set_up(f, {kEnterState, kSetOnFloor, kClearOnFloor, kDropReferences, kGroundStep, kLandingStep, kSlidingStep,
               kGravity, kFlightSpin, kReleaseItems, kEffect, kSound, kSetFlagsAll, kFlagsInit, kAfterLaying});
    for (const u32 a : kBurstCalls) f.stub(a);
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    // The vector lies in the caller's frame, so it is copied during the call. The answer in r3
    // decides whether the ordinary release still follows.
    f.stub(kSpecialRelease, [this](rt::Cpu& c) {
      vec.clear();
      for (u32 i = 0; i < 3; ++i) vec.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[5] + 4 * i)));
      c.regs.gpr[3] = special;
    });
    f.set_u32(kAttrs + 0x00, 6);   // items an opening egg releases
    f.set_u32(kAttrs + 0x04, 17);  // chance of bursting, 1 in this
  }
  u32 draw = 0, special = 0;
  std::vector<f32> vec;  // the vector the special release was handed
  testing::PortFixture f;
};

TEST_F(EggStates, LayingFillsTheDescriptorFromTheLayingItem) {
  plant(f, kLay, {kCreateItem, kFlagsInit, kAfterLaying});
  f.set_u32(kLayerItem + 0x518, kOwner);
  f.set_u32(kLayer + 0x2C, kLayerItem);
  constexpr u32 kPos = 0x806A0000, kVel = 0x806A0010;
  put_f32(f, kPos, 1.5f);
  put_f32(f, kPos + 4, -2.5f);
  put_f32(f, kPos + 8, 9.0f);
  put_f32(f, kVel, 0.25f);
  put_f32(f, kVel + 4, 3.0f);
  put_f32(f, kVel + 8, -4.0f);
  std::vector<u32> desc;
  u32 created = kGObj;
  // Copies the descriptor while the laying function's frame is still open; by the time the call
  // returns that memory is no longer its own.
  f.stub(kCreateItem, [&](rt::Cpu& c) {
    desc.clear();
    for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + i));
    c.regs.gpr[3] = created;
  });
  // The laying function opens a frame of 128 bytes, with the descriptor at + 0x20.
  constexpr u32 kFrame = kStackTop - 128;
  // dd0 is the item's word at + 0xDD0 before and after laying, and after_laying says whether the
  // last call is due.
  struct Case {
    const char* name;
    u32 layer, created, dd0_before, dd0_after;
    bool after_laying;
  };
  // Laying clears 0x02000000 and then looks at 0x01000000. From 0xFFFFFFFF that leaves 0xFDFFFFFF,
  // with the second bit set and no further call; from 0x02000000 it leaves 0 and the call is made.
  // In the two failing rows the word must stay 5.
  const Case cases[] = {
      {"laid, member 7 set", kLayer, kGObj, 0xFFFFFFFF, 0xFDFFFFFF, false},
      {"laid, member 7 clear", kLayer, kGObj, 0x02000000, 0, true},
      {"no laying item", 0, kGObj, 5, 5, false},
      {"item refused", kLayer, 0, 5, 5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    created = k.created;
    f.set_u32(kItem + 0xDD0, k.dd0_before);
    put_f32(f, kItem + 0xD40, 8.0f);
    // A filler in every descriptor word tells a field the function stored from one it left alone.
    for (u32 i = 0; i < 0x48; i += 4) f.set_u32(kFrame + 0x20 + i, 0xA5A5A5A5);
    f.cpu().regs.gpr[3] = k.layer;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kVel;
    f.cpu().regs.fpr[1].ps0 = 0.1;  // rounded to single in the descriptor
    const mem::WriteLog log = f.call(kLay);
    const bool laid = k.layer && k.created;
    EXPECT_EQ(f.cpu().regs.gpr[3], laid ? kGObj : 0u);
    EXPECT_EQ(get_u32(f, kItem + 0xDD0), k.dd0_after);
    // A null layer must return before anything is called, so there is no descriptor to look at.
    if (!k.layer) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    std::vector<u32> want{kCreateItem};
    if (laid) want.push_back(kFlagsInit);
    if (k.after_laying) want.push_back(kAfterLaying);
    ASSERT_EQ(call_targets(f), want);
    EXPECT_EQ(f.calls()[0].arg(3), kFrame + 0x20);
    // A refused item has had its create call but must get none of the set-up that follows.
    if (!laid) continue;
    EXPECT_EQ(get_f32(f, kItem + 0xD40), 0.0f);
    EXPECT_EQ(f.calls()[1].arg(3), kItem);
    if (k.after_laying) {
      EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    }
    auto d = [&](u32 off) { return desc[off / 4]; };
    EXPECT_EQ(d(0x00), kOwner);
    EXPECT_EQ(d(0x04), kLayer);
    EXPECT_EQ(d(0x08), 3u);
    // The position goes in twice, and its z of 9.0 must be 0 in both copies. The velocity keeps
    // its z of -4.0.
    for (const u32 base : {0x14u, 0x20u}) {
      EXPECT_EQ(d(base), std::bit_cast<u32>(1.5f));
      EXPECT_EQ(d(base + 4), std::bit_cast<u32>(-2.5f));
      EXPECT_EQ(d(base + 8), 0u);
    }
    EXPECT_EQ(d(0x2C), std::bit_cast<u32>(0.25f));
    EXPECT_EQ(d(0x30), std::bit_cast<u32>(3.0f));
    EXPECT_EQ(d(0x34), std::bit_cast<u32>(-4.0f));
    // The argument is the double 0.1, so the stored word has to be the nearest single.
    EXPECT_EQ(d(0x38), std::bit_cast<u32>(0.1f));
    EXPECT_EQ(d(0x3C) >> 16, 0u);
    EXPECT_EQ(d(0x40), 0u);
    // The filler 0xA5 already has its top bit set, so the byte stays 0xA5. This proves that the
    // lower bits survive; the smoke test starts from 0 and proves that the top bit gets set.
    EXPECT_EQ(d(0x44) >> 24, 0xA5u | 0x80u);
    // Checks the order of the stores as well as their values, from the log of the call.
    EXPECT_EQ(descriptor_store_order(log, kFrame + 0x20, {0x14, 0x20, 0x2C}), (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x3C, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  }
}

// One row per small function: the calls it makes, with the state and option
// bits of its state change, and what it stores.
TEST_F(EggStates, SmallFunctionsCallTheirServices) {
  struct Call {
    u32 target, r4, r5;
  };
  struct Case {
    const char* name;
    u32 function;
    std::vector<u32> plant;  // its guest code's calls
    std::vector<Call> calls;
    // Frames add up along a chain of calls: spawned reaches the state change through
    // kEnterFalling, so its depth is 8 + 8 = 16.
    u32 depth;  // the frames open at the last call
  };
  const Case cases[] = {
      {"spawned", kSpawned, {kEnterFalling}, {{kEnterState, 1, 2}}, 16},
      {"enter falling", kEnterFalling, {kEnterState}, {{kEnterState, 1, 2}}, 8},
      {"enter resting", kEnterResting, {kSetOnFloor, kEnterState}, {{kSetOnFloor, 0, 0}, {kEnterState, 0, 2}}, 32},
      {"picked up", kPickedUp, {kEnterState}, {{kEnterState, 2, 2}}, 8},
      {"thrown", kThrown, {kEnterState}, {{kEnterState, 3, 6}}, 8},
      {"dropped", kDropped, {kThrown}, {{kEnterState, 3, 6}}, 16},
      {"entered air", kEnteredAir, {kEnterState}, {{kEnterState, 4, 2}}, 8},
      {"object going away", kEvtUnk, {kDropReferences}, {{kDropReferences, 0x80ABCDE0, 0}}, 8},
      {"resting collision", 0x80288ED0, {kGroundStep}, {{kGroundStep, kEnterFalling, 0}}, 8},
      {"falling collision", 0x80288F5C, {kLandingStep}, {{kLandingStep, kEnterResting, 0}}, 8},
      {"settling collision", 0x80289678, {kSlidingStep}, {{kSlidingStep, kEnterResting, kEnterFalling}}, 8},
  };
  // Two rows go through another function of the egg, spawned through this one and dropped through
  // kThrown. Those need call sites of their own before the loop starts.
  plant(f, kEnterFalling, {kEnterState});
  plant(f, kThrown, {kEnterState});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    u32 at = k.function;
    for (const u32 t : k.plant) f.set_u32(std::exchange(at, at + 4), bl_word(at, t));
    // Markers for fields a function must not touch. Only spawning clears this word, and only
    // entering the resting state clears the velocity.
    f.set_u32(kItem + 0xDD4, 0x99);
    for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, 6.5f);
    // The row for the object going away expects this second argument to reach the reference drop
    // unchanged.
    f.cpu().regs.gpr[4] = 0x80ABCDE0;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(k.function);
    ASSERT_EQ(f.calls().size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      EXPECT_EQ(c.target, k.calls[i].target) << i;
      EXPECT_EQ(c.arg(3), kGObj) << i;
      // A zero in the table means the register is not checked. State changes are the exception,
      // because 0 is a real state there, the resting one.
      if (k.calls[i].r4 || k.calls[i].target == kEnterState) {
        EXPECT_EQ(c.arg(4), k.calls[i].r4) << i;
      }
      if (k.calls[i].r5 || k.calls[i].target == kEnterState) {
        EXPECT_EQ(c.arg(5), k.calls[i].r5) << i;
      }
    }
    // The stack pointer at the last call gives the depth of the open frames, which ties each
    // function to its own frame size.
    EXPECT_EQ(f.calls().back().sp, kStackTop - k.depth);
    EXPECT_EQ(get_u32(f, kItem + 0xDD4), k.function == kSpawned ? 0u : 0x99u);
    EXPECT_EQ(get_f32(f, kItem + 0x44), k.function == kEnterResting ? 0.0f : 6.5f);
    EXPECT_EQ(get_f32(f, kItem + 0x48), k.function == kEnterResting ? 0.0f : 6.5f);
  }
}

TEST_F(EggStates, PhysicsHandsOnTheCommonAttributes) {
  plant(f, 0x80288F2C, {kGravity});
  plant(f, 0x80289004, {kGravity, kFlightSpin});
  // Negative zero shows that the value is handed on without arithmetic that could lose its sign.
  // It equals 0.0 in a plain comparison, so the check below compares bits.
  f.set_u32(kCommonAttrs + 0x10, 0x80000000u);  // -0.0
  put_f32(f, kCommonAttrs + 0x14, 2.75f);
  put_f32(f, kCommonData + 0x68, 0.3f);
  for (const u32 fn : {0x80288F2Cu, 0x80289004u}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    run(f, fn, kGObj);
    // The falling function only applies gravity, while the thrown one adds the flight spin and
    // opens a larger frame.
    ASSERT_EQ(f.calls().size(), fn == 0x80289004u ? 2u : 1u);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(std::bit_cast<u64>(f.calls()[0].farg(1)), std::bit_cast<u64>(-0.0));
    EXPECT_EQ(f.calls()[0].farg(2), 2.75);
    EXPECT_EQ(f.calls()[0].sp, kStackTop - (fn == 0x80289004u ? 24u : 8u));
    if (fn == 0x80289004u) {
      // The single 0.3f widened to a double is not the double 0.3, so the expected value has to
      // start from the single.
      EXPECT_EQ(f.calls()[1].farg(1), f64(0.3f));
    }
  }
}

TEST_F(EggStates, FunctionsThatOnlyReturnZeroOrDoNothing) {
  for (const u32 a : {0x80288EC4u, 0x80288F24u, 0x80288FB0u, 0x80289150u, 0x80289210u, 0x8028966Cu}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(run(f, a, kGObj), 0u);
  }
  for (const u32 a : {0x80288ECCu, 0x80288FB8u, 0x8028914Cu, 0x8028920Cu, 0x80289674u}) {
    SCOPED_TRACE(a);
    // The comma expression sets r3 first and then yields the address to call. Unlike run, this
    // form also gives access to the log of stores.
    const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, a));
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
  // Has to stand before the lifetime calls below, which would put entries in the list.
  EXPECT_TRUE(f.calls().empty());
  plant(f, 0x8028912C, {kLifetime});
  // The answer of the lifetime function must come back unchanged, both when the item goes on and
  // when it ends.
  for (const u32 ends : {0u, 1u}) {
    answer(f, kLifetime, ends);
    EXPECT_EQ(run(f, 0x8028912C, kGObj), ends);
  }
  // The countdown is lowered first and then tested as a signed number: 40 becomes 39 and returns
  // 0, 1 becomes 0 and returns 1, and 0 becomes -1 and still returns 1.
  for (const i32 t : {40, 1, 0}) {
    f.set_u32(kItem + 0xDD8, u32(t));
    EXPECT_EQ(run(f, 0x802891E0, kGObj), t - 1 < 1 ? 1u : 0u);
    EXPECT_EQ(get_u32(f, kItem + 0xDD8), u32(t - 1));
  }
}

TEST_F(EggStates, ContentsDrawBurstsOnAZeroDrawElseReleasesTheItemCount) {
  plant(f, kDrawContents, {kRandi, kSpecialRelease, kReleaseItems});
  // The draw opens 48 bytes of stack and keeps the vector for the special release at + 0x10.
  constexpr u32 kFrame = kStackTop - 48;
  struct Case {
    const char* name;
    u32 draw, special;
    u32 result;
    std::vector<u32> calls;
  };
  // With a chance of 17 the draws run from 0 to 16, so 16 is the largest one that can occur. Any
  // nonzero draw releases.
  const Case cases[] = {
      {"burst", 0, 0, 1, {kRandi}},
      {"release", 16, 0, 0, {kRandi, kSpecialRelease, kReleaseItems}},
      {"special release", 3, 1, 0, {kRandi, kSpecialRelease}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    draw = k.draw;
    special = k.special;
    // The filler makes sure that the zeros seen by the special release were written by the
    // function.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kFrame + 0x10 + 4 * i, 0x7F7F7F7F);
    EXPECT_EQ(run(f, kDrawContents, kGObj), k.result);
    ASSERT_EQ(call_targets(f), k.calls);
    EXPECT_EQ(f.calls()[0].arg(3), 17u);
    // A burst ends with the draw and reports 1, leaving the caller to do the bursting.
    if (k.calls.size() < 2) continue;
    EXPECT_EQ(vec, (std::vector<f32>{0.0f, 0.0f, 0.0f}));
    const testing::StubCall& s = f.calls()[1];
    EXPECT_EQ((std::vector<u32>{s.arg(3), s.arg(4), s.arg(5), s.arg(6)}),
              (std::vector<u32>{kGObj, kItem + 0x4C, kFrame + 0x10, 0}));
    // A special release that answers nonzero takes the place of the ordinary one, so no item count
    // is passed.
    if (k.calls.size() < 3) continue;
    const testing::StubCall& r = f.calls()[2];
    EXPECT_EQ((std::vector<u32>{r.arg(3), r.arg(4), r.arg(5), r.arg(6)}), (std::vector<u32>{kGObj, 0, 6, 0}));
  }
}

// What an opening or a burst must leave behind, and its calls after the
// release.
void expect_opened(testing::PortFixture& f, size_t from) {
  // from is the index of the first call after the release. It is 3 when the draw, the special
  // release and the ordinary release came before.
  const auto& c = f.calls();
  const std::vector<u32> got = item_smoke::call_targets(f);
  ASSERT_EQ(std::vector<u32>(got.begin() + long(from), got.end()),
            (std::vector<u32>{kEffect, kSound, kSetFlagsAll, kHitboxesOff, kClearOnFloor, kEnterState}));
  EXPECT_EQ(c[from].arg(3), 1232u);
  EXPECT_EQ(c[from].arg(4), kGObj);
  EXPECT_EQ(c[from].arg(5), kItem + 0x4C);
  // The effect function takes variable arguments, so the caller also has to signal that no floats
  // are passed.
  EXPECT_FALSE(c[from].float_args());
  EXPECT_EQ((std::vector<u32>{c[from + 1].arg(3), c[from + 1].arg(4), c[from + 1].arg(5), c[from + 1].arg(6)}),
            (std::vector<u32>{kItem, 244, 127, 64}));
  EXPECT_EQ(c[from + 2].arg(3), kJoint);
  EXPECT_EQ(c[from + 2].arg(4), 0x10u);
  EXPECT_EQ(c[from + 3].arg(3), kGObj);
  EXPECT_EQ(c[from + 4].arg(3), kGObj);
  EXPECT_EQ(c[from + 5].arg(4), 6u);
  EXPECT_EQ(c[from + 5].arg(5), 2u);
  // The countdown an opened egg starts with, twice that of a burst one.
  EXPECT_EQ(get_u32(f, kItem + 0xDD8), 40u);
}

// The burst follows directly on the draw, so callers pass 1 for from. Each of its calls takes the
// egg's GObj first, and the state change closes the list.
void expect_burst(testing::PortFixture& f, size_t from) {
  std::vector<u32> want(std::begin(kBurstCalls), std::end(kBurstCalls));
  want.push_back(kEnterState);
  const std::vector<u32> got = item_smoke::call_targets(f);
  ASSERT_EQ(std::vector<u32>(got.begin() + long(from), got.end()), want);
  for (size_t i = from; i < got.size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj) << i;
  EXPECT_EQ(f.calls().back().arg(4), 5u);
  EXPECT_EQ(f.calls().back().arg(5), 2u);
  EXPECT_EQ(get_u32(f, kItem + 0xDD8), 20u);
}

void expect_broken(testing::PortFixture& f) {
  EXPECT_EQ(get_f32(f, kItem + 0x40), 0.0f);
  EXPECT_EQ(get_f32(f, kItem + 0x44), 0.0f);
  EXPECT_EQ(get_f32(f, kItem + 0x48), 5.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x23u);
  EXPECT_EQ(get_u32(f, kItem + 0xDD4), 1u);
}

TEST_F(EggStates, HitCallbacksOpenOrBurstAnIntactEggInTheirOwnFrame) {
  plant(f, kDrawContents, {kRandi, kSpecialRelease, kReleaseItems});
  plant(f, kOpenEgg, {kSetFlagsAll, kHitboxesOff, kClearOnFloor, kEnterState});
  std::vector<u32> burst(std::begin(kBurstCalls), std::end(kBurstCalls));
  burst.push_back(kEnterState);
  // A branch word holds the distance from its own address to the target, so each one is built for
  // the slot it is stored in.
  for (size_t i = 0; i < burst.size(); ++i) f.set_u32(kBurstEgg + 4 * u32(i), bl_word(kBurstEgg + 4 * u32(i), burst[i]));
  for (const u32 cb : kHitCallbacks) {
    plant(f, cb, {kDrawContents, kEffect, kSound, kOpenEgg, kBurstEgg});
    for (const u32 broken : {0u, 1u})
      for (const u32 d : {0u, 9u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << cb << " broken " << broken << " draw " << d);
        f.clear_calls();
        draw = d;
        special = 0;
        f.set_u32(kItem + 0xDD4, broken);
        f.set_u32(kItem + 0xDD8, 0);
        f.set_u8(kItem + 0xDCF, 0x03);
        for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, 5.0f);
        // Starts with the float-argument bit of the condition register set, so the check in
        // expect_opened passes only if the callback clears it.
        f.cpu().regs.cr = 0x02000000;
        EXPECT_EQ(run(f, cb, kGObj), 0u);
        EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
        // An egg that is already broken returns 0 without even drawing.
        if (broken) {
          EXPECT_TRUE(f.calls().empty());
          continue;
        }
        // 32 bytes belong to the callback and 48 to the draw it calls, so the random call is made
        // 80 bytes below the top of the stack.
        EXPECT_EQ(f.calls()[0].sp, kStackTop - 32 - 48);  // the draw inside the callback's frame
        if (d) {
          expect_opened(f, 3);
        } else {
          expect_burst(f, 1);
        }
        expect_broken(f);
      }
  }
}

// DmgDealt has the draw, the opening and the burst written out in its own
// frame: the opening's calls come first in its code, the burst's second.
TEST_F(EggStates, DmgDealtOpensOrBurstsWithItsOwnCallSites) {
  // Sites 0 to 8 are the draw and the opening, and sites 9 to 15 the burst. The hitbox, floor and
  // state calls appear in both parts, so only the return address tells which path made them.
  std::vector<u32> code{kRandi,        kSpecialRelease, kReleaseItems, kEffect,     kSound,
                        kSetFlagsAll,  kHitboxesOff,    kClearOnFloor, kEnterState};
  code.insert(code.end(), std::begin(kBurstCalls), std::end(kBurstCalls));
  code.push_back(kEnterState);
  for (size_t i = 0; i < code.size(); ++i) f.set_u32(kDmgDealt + 4 * u32(i), bl_word(kDmgDealt + 4 * u32(i), code[i]));
  constexpr u32 kFrame = kStackTop - 64;
  for (const u32 broken : {0u, 1u})
    for (const u32 d : {0u, 9u}) {
      SCOPED_TRACE(::testing::Message() << "broken " << broken << " draw " << d);
      f.clear_calls();
      draw = d;
      special = 0;
      f.set_u32(kItem + 0xDD4, broken);
      f.set_u32(kItem + 0xDD8, 0);
      f.set_u8(kItem + 0xDCF, 0x03);
      for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, 5.0f);
      // Filler again, so that the zero vector must come from the function's own stores.
      for (u32 i = 0; i < 3; ++i) f.set_u32(kFrame + 0x20 + 4 * i, 0x7F7F7F7F);
      const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, kDmgDealt));
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      if (broken) {
        EXPECT_TRUE(f.calls().empty());
        continue;
      }
      EXPECT_EQ(f.calls()[0].arg(3), 17u);
      if (d) {
        EXPECT_EQ(f.calls()[1].arg(5), kFrame + 0x20);
        EXPECT_EQ(vec, (std::vector<f32>{0.0f, 0.0f, 0.0f}));
        const testing::StubCall& r = f.calls()[2];
        EXPECT_EQ((std::vector<u32>{r.arg(3), r.arg(4), r.arg(5), r.arg(6)}), (std::vector<u32>{kGObj, 0, 6, 0}));
        expect_opened(f, 3);
        // A return address points just past its call: the state change of the opening is site 8,
        // so it returns to + 9 * 4.
        EXPECT_EQ(f.calls().back().lr, kDmgDealt + 9 * 4);
        EXPECT_EQ(f.calls()[6].lr, kDmgDealt + 7 * 4);  // the hitboxes of the opening path
        EXPECT_EQ(stores_into(log, kFrame + 0x20, 12), (std::vector<u32>{8, 4, 0}));  // z, y, x
      } else {
        expect_burst(f, 1);
        // Call 0 is the draw, so call 3 is the third of the burst. That is site 9 + 2 = 11, which
        // returns to + 12 * 4.
        EXPECT_EQ(f.calls()[3].lr, kDmgDealt + 12 * 4);  // the hitboxes of the burst path
        EXPECT_EQ(f.calls()[4].lr, kDmgDealt + 13 * 4);
        // The last site is number 15, the state change of the burst, which returns to + 16 * 4.
        EXPECT_EQ(f.calls().back().lr, kDmgDealt + 16 * 4);
      }
      expect_broken(f);
    }
}

TEST_F(EggStates, ThrownEggBreaksWhenItTouchesTheFloor) {
  plant(f, kThrownColl, {kAirStepTouch, kDmgDealt});
  u32 touched = 0;
  f.stub(kAirStepTouch, [&](rt::Cpu& c) { c.regs.gpr[3] = touched; });
  // With the callback itself stubbed, only the decision to break the egg is tested here, not the
  // breaking.
  answer(f, kDmgDealt, 0);  // what the damage-dealt callback always gives
  // 0x100 has an empty low byte, so it shows that the whole word is tested and any nonzero answer
  // counts as touching the floor.
  for (const u32 t : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(t);
    f.clear_calls();
    touched = t;
    EXPECT_EQ(run(f, kThrownColl, kGObj), 0u);
    const auto hits = f.calls_to(kDmgDealt);
    ASSERT_EQ(hits.size(), t ? 1u : 0u);
    if (t) {
      EXPECT_EQ(hits[0].arg(3), kGObj);
      // The break is called from inside the collision function's own frame of 24 bytes.
      EXPECT_EQ(hits[0].sp, kStackTop - 24);
    }
  }
}

}  // namespace
}  // namespace item_egg_states_test
}  // namespace korv::game::item_box_fixture
