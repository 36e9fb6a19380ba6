// The grapple beam's small registered entries on the port fixture, one by
// one: the spawn and pick-up callbacks, the departure event (also the chain
// item's), the state physics callbacks, the state requests and the two
// fighter-side callbacks. Each checks the arguments handed to every callee,
// the frame it opens, the stores it makes and the branches that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_kerrath_grapple_entries_test {
namespace item_kerrath_grapple_entries_test {
namespace {

// The guest addresses lie far enough apart that an argument or store address names its object at
// sight. Some fixture ranges still run on into each other: kFighter + 0x2344 is 0x80603344, inside
// the page that starts at kKindData, so a new field must be checked against both before it is
// planted.
constexpr u32 kFighterGObj = 0x80600000, kFighter = 0x80601000, kKindData = 0x80603000, kSpecial = 0x80604000;
constexpr u32 kGObj = 0x80610000, kItem = 0x80611000, kRoot = 0x80612000, kItemData = 0x80613000;
constexpr u32 kAttrs = 0x80614000, kTip = 0x80630000, kVelocity = 0x80631000;

constexpr u32 kEnterState = 0x80268E5C, kScale = 0x802A2428, kForget = 0x8026B894, kFighterColl = 0x8007AFF8;
constexpr u32 kTeardown = 0x802B7B84;

constexpr u32 kSpawned = 0x802B7150, kPickedUp = 0x802BA97C, kEvtUnk = 0x802BAEA0, kChainEvtUnk = 0x802BD10C;
constexpr u32 kRunState = 0x802BAC80, kRelease = 0x802BAC3C, kFire = 0x802BAAE4, kHang = 0x802BABB8;

// A value the callees leave in r3 and r4, so that an argument the port
// should reload shows when it is taken from a register instead.
constexpr u32 kClobber = 0x5A5A5A5A;

// r5 is spoiled along with r3 and r4, since the state change takes three arguments. A port that
// carries a GObj over a call in one of these registers then passes 0x5A5A5A5A on and fails the
// next argument check.
void clobbering(rt::Cpu& c) {
  c.regs.gpr[3] = kClobber;
  c.regs.gpr[4] = kClobber;
  c.regs.gpr[5] = kClobber;
}

// Base fixture with one fighter, one item and the pointers between them. Nothing resets between
// two runs in one test, so loops must clear the call list and set again whatever field the last
// run changed.
struct KerrathGrappleEntries : ::testing::Test {
  KerrathGrappleEntries() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kItemData, kAttrs);
    // A GObj reaches its data through the word at 0x2C. The teardown test breaks this link for the
    // fighter and for the item to see the routine stop.
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    // This word and the next form the path fighter, kind data, special attributes. The hang
    // request follows it to read its time at 0xD0, and the hand step to read its hold limits.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kSpecial);
    f.set_u32(kItem + 0x518, kFighterGObj);
    // This is the owner word, the one the departure event clears. The word at 0x518 holds the same
    // GObj, so a test that must tell the two sources apart has to change one of them first.
    f.set_u32(kItem + 0xDDC, kFighterGObj);
    f.set_u32(kItem + 0xDD4, kTip);
    f.register_unit("vantor/it/kinds/itkerrathgrapple");
    f.register_unit("vantor/it/kinds/itvimmelchain");
    for (const u32 callee : {kEnterState, kScale, kFighterColl}) f.stub(callee, clobbering);
    // The stub notes the owner word at the moment of the call. The final value alone could not
    // show whether the owner was cleared before or after this callee ran.
    f.stub(kForget, [this](rt::Cpu& c) {
      owner_seen_by_forget = rt::read32(c, kItem + 0xDDC);
      c.regs.gpr[3] = kClobber;
    });
  }
  // The teardown as a stand-in, for the callers of the real one.
  void stub_teardown() { f.stub(kTeardown, clobbering); }

  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  // Runs `function` with r3 = r3_value; the stores it made outside the stack.
  std::vector<std::string> run(u32 function, u32 r3_value) {
    // The stack pointer is kept before the call for two uses: a callee's sp taken from it gives
    // the size of the frame the port opened, and the same value afterwards shows that the frame
    // was closed. Set r4 and later registers before calling run, which writes r3 alone.
    sp_before = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = r3_value;
    const auto log = f.call(function);
    mem::WriteLog outside;
    // Stores from 0x1000 bytes below the stack pointer up to the top of the stack are dropped as
    // frame traffic. What remains is what the port did to fighter, item and segments, in order, so
    // a test can compare the list as a whole.
    for (const auto& e : log)
      if (e.addr < sp_before - 0x1000 || e.addr >= testing::kStackTop) outside.push_back(e);
    return testing::store_texts(outside);
  }

  u32 sp_before = 0, owner_seen_by_forget = 0;
  testing::PortFixture f;
};

// Builds the text that store_texts is compared with: the address, then the four bytes with the
// highest first. For example store(0x80603344, 0xC2B40000) gives 80603344: C2B40000. It describes
// word stores; a byte store would need a text of its own.
std::string store(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %02X%02X%02X%02X", addr, value >> 24, (value >> 16) & 0xFF,
                (value >> 8) & 0xFF, value & 0xFF);
  return text;
}

TEST_F(KerrathGrappleEntries, SpawnedClearsTheUpdateWordAndNothingElse) {
  // The word starts non-zero, otherwise a callback that did nothing would pass the check for zero.
  f.set_u32(kItem + 0xDE4, 0x802B8D38);
  const auto stores = run(kSpawned, kGObj);
  EXPECT_EQ(w(kItem + 0xDE4), 0u);
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(KerrathGrappleEntries, EachPhysicsCallbackStoresOnlyItsStatesUpdateAddress) {
  struct Case {
    u32 phys, update;
  };
  // Each pair is a callback and the address it must leave at item + 0xDE4. The callback only
  // selects the update; the run-state entry, called from the fighter's side, is what later jumps
  // through that word.
  for (const Case c : {Case{0x802B8048, 0x802B7E34}, Case{0x802B8370, 0x802B805C}, Case{0x802B8510, 0x802B8384},
                       Case{0x802B8670, 0x802B8524}, Case{0x802B8800, 0x802B8684}, Case{0x802B8948, 0x802B8814},
                       Case{0x802B8B40, 0x802B895C}, Case{0x802B8D24, 0x802B8B54}, Case{0x802B8FF8, 0x802B8D38}}) {
    SCOPED_TRACE(c.phys);
    // All ones matches none of the addresses, so the first pass proves the write. On the second
    // pass the word already holds the right value, and the count of one store shows that the
    // callback does not skip an equal value.
    f.set_u32(kItem + 0xDE4, 0xFFFFFFFF);
    // Twice in one frame: the same word twice, the update never run.
    for (int pass = 0; pass < 2; ++pass) {
      // The update itself is not stubbed. The count of a single store outside the stack and the
      // empty call list are what show that it was not entered.
      const auto stores = run(c.phys, kGObj);
      ASSERT_EQ(stores.size(), 1u);
      EXPECT_EQ(stores[0].substr(0, 8), "80611DE4");
      EXPECT_EQ(w(kItem + 0xDE4), c.update);
      EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
    }
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(KerrathGrappleEntries, PickedUpEntersStateZeroWithFlagsTwoThenFollowsTheScale) {
  run(kPickedUp, kGObj);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kScale}));
  const auto enter = f.calls()[0];
  EXPECT_EQ(enter.arg(3), kGObj);
  EXPECT_EQ(enter.arg(4), 0u);
  EXPECT_EQ(enter.arg(5), 2u);
  // At the callee's entry sp is still the port's own, so the difference of 40 is the size of the
  // frame that the port opened.
  EXPECT_EQ(enter.sp, sp_before - 40);
  // The GObj again, not what the state change left in r3.
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(KerrathGrappleEntries, DepartureForgetsFirstThenClearsTheOwnerOnlyWhenNamed) {
  struct Case {
    u32 departing;
    bool clears;
  };
  // Both items' events are held to the same contract: same callee, same arguments, same 32-byte
  // frame and the same owner offset.
  for (const u32 function : {kEvtUnk, kChainEvtUnk}) {
    // The near misses prove a compare of the whole word: one address four bytes on, one with the
    // top bit gone (0x00600000 against 0x80600000), null, and the item's own GObj. Only the exact
    // owner leads to a store.
    for (const Case c : {Case{kFighterGObj, true}, Case{kFighterGObj + 4, false},
                         Case{kFighterGObj & 0x7FFFFFFF, false}, Case{0, false}, Case{kGObj, false}}) {
      SCOPED_TRACE(std::to_string(function) + " " + std::to_string(c.departing));
      f.clear_calls();
      // The matching case leaves the owner at zero, so it has to be put back before each run.
      // Without this the later cases would start from the wrong value.
      f.set_u32(kItem + 0xDDC, kFighterGObj);
      owner_seen_by_forget = 0;
      // r4 carries the departing GObj. It is set here because run fills r3 and leaves the other
      // argument registers as they are.
      f.cpu().regs.gpr[4] = c.departing;
      const auto stores = run(function, kGObj);
      ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kForget}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), c.departing);
      EXPECT_EQ(f.calls()[0].sp, sp_before - 32);
      EXPECT_EQ(owner_seen_by_forget, kFighterGObj);  // not yet cleared
      EXPECT_EQ(w(kItem + 0xDDC), c.clears ? 0u : kFighterGObj);
      EXPECT_EQ(stores.size(), c.clears ? 1u : 0u);
      // The event sets no result of its own, so r3 comes back with the value the callee put there.
      EXPECT_EQ(f.cpu().regs.gpr[3], kClobber);  // as the callee left it
      EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
    }
  }
}

TEST_F(KerrathGrappleEntries, StateRequestsHandTheirCalleesTheGObjStateAndOwner) {
  struct Case {
    u32 function, state, frame;
    bool fighter_coll;
  };
  f.set_u32(kItem + 0xDDC, 0x80600ABC);  // an owner the fighter side does not use otherwise
  // The six entries differ in the state number and in whether the fighter-side callee runs. Those
  // that call it open 32 bytes and the others 40, so the frame has to be listed per entry.
  for (const Case c : {Case{0x802BA9B8, 3, 32, true}, Case{0x802BAA08, 2, 32, true}, Case{0x802BAA58, 4, 40, false},
                       Case{0x802BAA94, 5, 32, true}, Case{0x802BAB40, 6, 40, false}, Case{0x802BAB7C, 7, 40, false}}) {
    SCOPED_TRACE(c.state);
    f.clear_calls();
    const auto stores = run(c.function, kGObj);
    // The order is fixed: state change first, then the fighter-side call where there is one, and
    // the scale last. The scale must be handed the GObj reloaded, since the callees before it have
    // spoiled r3.
    std::vector<u32> expected{kEnterState};
    if (c.fighter_coll) expected.push_back(kFighterColl);
    expected.push_back(kScale);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), c.state);
    EXPECT_EQ(calls[0].arg(5), 2u);
    EXPECT_EQ(calls[0].sp, sp_before - c.frame);
    if (c.fighter_coll) {
      // The word differs from kFighterGObj, which item + 0x518 still holds. The argument therefore
      // proves that the owner is read from 0xDDC.
      EXPECT_EQ(calls[1].arg(3), 0x80600ABCu);
    }
    EXPECT_EQ(calls.back().arg(3), kGObj);
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleEntries, FireCopiesTheVelocityBeforeEnteringStateOne) {
  // Distinct source words; the velocity is copied before the state change.
  const u32 v[] = {0x3F800001, 0xBF800002, 0x7F7FFFFF};
  // The source vector lies away from the tip, so this test covers the plain copy and leaves the
  // overlapping one to the next test.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kVelocity + 4 * i, v[i]);
  std::vector<u32> seen;
  // This replaces the constructor's stub and samples the tip's velocity at tip + 8 while the state
  // change is running. A copy made after the call would be right at the end and still fail here.
  f.stub(kEnterState, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) seen.push_back(rt::read32(c, kTip + 8 + 4 * i));
    c.regs.gpr[3] = kClobber;
  });
  f.cpu().regs.gpr[4] = kVelocity;
  run(kFire, kGObj);
  EXPECT_EQ(seen, (std::vector<u32>{v[0], v[1], v[2]}));
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kScale}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[0].sp, sp_before - 40);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
}

TEST_F(KerrathGrappleEntries, FireReadsTheWholeSourceBeforeWriting) {
  // The source overlaps the velocity from below: a forward word copy would
  // copy its own first word on.
  const u32 v[] = {0x11111111, 0x22222222, 0x33333333};
  // The source starts at tip + 4 and the target at tip + 8. Copied word by word, 0x11111111 would
  // land on the second source word before that was read, and all three targets would end as
  // 0x11111111. Loading the three words first keeps 0x22222222 and 0x33333333.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kTip + 4 + 4 * i, v[i]);
  f.cpu().regs.gpr[4] = kTip + 4;
  run(kFire, kGObj);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(kTip + 8 + 4 * i), v[i]) << i;
}

TEST_F(KerrathGrappleEntries, HangRequestStoresTheKindsHangTimeAsASingleAfterTheScale) {
  struct Case {
    u32 value;
    f32 expected;
  };
  // The time is a signed integer turned into a single, rounded to nearest with ties to even.
  // 16777217 lies halfway between 16777216 and 16777218 and goes down; -16777219 goes to
  // -16777220. 0x7FFFFFFF rounds up to 2147483648, and 0x80000000 must come out negative, which
  // rules out an unsigned conversion.
  for (const Case c :
       {Case{u32(-90), -90.0f}, Case{0, 0.0f}, Case{16777217, 16777216.0f}, Case{u32(-16777219), -16777220.0f},
        Case{0x7FFFFFFF, 2147483648.0f}, Case{0x80000000, -2147483648.0f}}) {
    SCOPED_TRACE(c.value);
    f.clear_calls();
    f.set_u32(kSpecial + 0xD0, c.value);
    // A marker that is none of the expected results, so the value seen during the scale call tells
    // whether the store had already happened.
    f.set_u32(kFighter + 0x2344, 0xDEADBEEF);
    u32 seen_at_scale = 0;
    // The stub holds a reference to a variable that lives for one pass of the loop, so it must be
    // planted again in each pass before the port runs.
    f.stub(kScale, [&](rt::Cpu& cpu) { seen_at_scale = rt::read32(cpu, kFighter + 0x2344); });
    const auto stores = run(kHang, kGObj);
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kScale}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 8u);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    EXPECT_EQ(f.calls()[0].sp, sp_before - 64);
    EXPECT_EQ(seen_at_scale, 0xDEADBEEFu);
    u32 bits;
    // The comparison is made on the bits, because the register-level result has to match exactly
    // and not just compare equal as a number.
    std::memcpy(&bits, &c.expected, 4);
    EXPECT_EQ(w(kFighter + 0x2344), bits);
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x2344, bits)}));
  }
}

TEST_F(KerrathGrappleEntries, RunStateCallsTheStoredUpdateWithTheBeamOrNothing) {
  // An address outside the item's real updates. A call to it can only come from the word the test
  // planted at item + 0xDE4.
  constexpr u32 kUpdate = 0x80700000;
  f.stub(kUpdate);
  // No beam, then a beam with no update: no call.
  f.set_u32(kFighter + 0x223C, 0);
  // The update is set while the beam is missing, so the empty call list comes from the beam check
  // alone. The next case turns it round: a beam, but no update.
  f.set_u32(kItem + 0xDE4, kUpdate);
  run(kRunState, kFighterGObj);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kItem + 0xDE4, 0);
  run(kRunState, kFighterGObj);
  EXPECT_TRUE(f.calls().empty());
  // The low two bits of the address do not count.
  f.set_u32(kItem + 0xDE4, kUpdate | 3);
  const auto stores = run(kRunState, kFighterGObj);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kUpdate}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, sp_before - 8);
  EXPECT_TRUE(stores.empty());
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

// With a beam the release hands over to the teardown and leaves the three slots to it; the real
// teardown clears them itself. Without a beam nothing else would empty them, so the release does
// it.
TEST_F(KerrathGrappleEntries, ReleaseTearsDownTheBeamOrEmptiesTheSlotsInOrder) {
  stub_teardown();
  constexpr u32 kSlots[] = {0x21B4, 0x21B8, 0x21E0};
  // Non-zero slots let both outcomes show: untouched in the first half, cleared in the second.
  for (const u32 s : kSlots) f.set_u32(kFighter + s, 0x80001234);
  f.set_u32(kFighter + 0x223C, kGObj);
  auto stores = run(kRelease, kFighterGObj);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kTeardown}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, sp_before - 8);
  EXPECT_TRUE(stores.empty());
  for (const u32 s : kSlots) EXPECT_EQ(w(kFighter + s), 0x80001234u);

  f.clear_calls();
  f.set_u32(kFighter + 0x223C, 0);
  stores = run(kRelease, kFighterGObj);
  EXPECT_TRUE(f.calls().empty());
  // The store order is 0x21B4, 0x21E0, 0x21B8, which is not the order of the offsets. The teardown
  // uses the same order, so a change to one should be held against the other.
  EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x21B4, 0), store(kFighter + 0x21E0, 0),
                                              store(kFighter + 0x21B8, 0)}));
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

// The loader is called with the segment's GObj, the item and a model number. It finds the
// descriptor by number at attributes + 0x64, loads and attaches the joint, registers its drawing,
// and then adds and starts the animation on the joint's child.
TEST_F(KerrathGrappleEntries, SegmentModelLoadsItsModelAttachesDrawsAndAnimatesIt) {
  constexpr u32 kSegGObj = 0x80640000, kJoint = 0x80641000, kChild = 0x80641800, kAnimWords = 0x80650000;
  constexpr u32 kLoadJoint = 0x80370E44, kAttach = 0x80390A70, kGxLink = 0x8039069C, kAddAnim = 0x8036FB5C,
                kReqAnim = 0x8036F8BC;
  // The loader is handed the item and not its attributes, so it goes through item + 0xC4 and the
  // word at 4 of the item data to reach them.
  f.set_u32(kItem + 0xC4, kItemData);
  f.set_u32(kItemData + 4, kAttrs);
  for (u32 m = 0; m < 4; ++m) f.set_u32(kAttrs + 0x64 + 4 * m, 0xD0D00000 + m);
  // Animation words sit behind a second pointer: the table at attributes + 0x74 holds addresses,
  // and the word at each address is the argument. Model m owns entries 3m to 3m + 2, so model 2
  // passes 0xA0000086 to 0xA0000088.
  for (u32 i = 0; i < 12; ++i) {
    f.set_u32(kAttrs + 0x74 + 4 * i, kAnimWords + 4 * i);
    f.set_u32(kAnimWords + 4 * i, 0xA0000080 + i);
  }
  // Offset 0x84 is table entry 4, that is 3 x 1 + 1. The null pointer must become a zero argument
  // and must not be read through.
  f.set_u32(kAttrs + 0x80 + 4, 0);  // model 1 has no second animation word
  // The byte has its top bit set, so a sign-extending load would hand over 0xFFFFFF83 where 0x83
  // is expected.
  f.set_u8(0x804D7849, 0x83);
  // The animation calls must be given this child. The attach call gets the joint itself, so the
  // two addresses must differ.
  f.set_u32(kJoint + 0x10, kChild);
  f.set_f32(0x804DD098, 7.0f);  // the tip model's frame, not this one's
  for (const u32 callee : {kAttach, kGxLink, kAddAnim}) f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = kClobber; });
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
  f.stub(kReqAnim);
  struct Case {
    u32 model, descriptor, anim_base;
  };
  // Models 0 and 1 are picked by number and the other values tried fall to model 2. 0x80 and
  // 0xFFFFFFFF show that a large or negative number does not index past the tables.
  for (const Case c : {Case{0, 0xD0D00000, 0}, Case{1, 0xD0D00001, 3}, Case{2, 0xD0D00002, 6},
                       Case{0x80, 0xD0D00002, 6}, Case{0xFFFFFFFF, 0xD0D00002, 6}}) {
    SCOPED_TRACE(c.model);
    f.clear_calls();
    f.cpu().regs.gpr[4] = kItem;
    f.cpu().regs.gpr[5] = c.model;
    const auto stores = run(0x802B743C, kSegGObj);
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kLoadJoint, kAttach, kGxLink, kAddAnim, kReqAnim}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), c.descriptor);
    EXPECT_EQ(calls[0].sp, sp_before - 40);
    EXPECT_EQ(calls[1].arg(3), kSegGObj);
    EXPECT_EQ(calls[1].arg(4), 0x83u);
    EXPECT_EQ(calls[1].arg(5), kJoint);
    EXPECT_EQ(calls[2].arg(3), kSegGObj);
    EXPECT_EQ(calls[2].arg(4), 0x802A24A0u);
    EXPECT_EQ(calls[2].arg(5), 6u);
    EXPECT_EQ(calls[2].arg(6), 0u);
    EXPECT_EQ(calls[3].arg(3), kChild);
    for (u32 i = 0; i < 3; ++i) {
      // For model 1 the base is 3, so the arguments are 0xA0000083, zero for the missing entry,
      // and 0xA0000085. The null must not shift the third argument into the second place.
      const u32 expected = (c.model == 1 && i == 1) ? 0u : 0xA0000080 + c.anim_base + i;
      EXPECT_EQ(calls[3].arg(4 + i), expected) << i;
    }
    EXPECT_EQ(calls[4].arg(3), kChild);
    EXPECT_EQ(calls[4].farg(1), 0.0);
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

// The real teardown runs here against stubs for freeing a segment and removing the item. It clears
// the item's update and the fighter's links before the first free, so nothing still points at the
// beam while its parts go.
TEST_F(KerrathGrappleEntries, TeardownClearsTheFighterFreesTipFirstAndRemovesTheItem) {
  constexpr u32 kFree = 0x80390228, kRemove = 0x8026A8EC, kSegs = 0x80660000;
  // The freed segment's record goes back to its pool: the walk must have
  // read the next link before the free.
  f.stub(kFree, [&](rt::Cpu& c) {
    // The segment is found from its GObj, since 0x80670000 + k belongs to the record at kSegs +
    // 0x200 * k. Zeroing the link at 4 makes a late read visible: the walk would stop after the
    // tip with one free in place of three.
    rt::write32(c, kSegs + 0x200 * (c.regs.gpr[3] - 0x80670000) + 4, 0);
    c.regs.gpr[3] = kClobber;
  });
  f.stub(kRemove);
  // Three segments, tip (2) to the fighter's end (0).
  for (u32 k = 0; k < 3; ++k) {
    f.set_u32(kSegs + 0x200 * k + 0x1D0, 0x80670000 + k);
    f.set_u32(kSegs + 0x200 * k + 4, k == 0 ? 0 : kSegs + 0x200 * (k - 1));
  }
  f.set_u32(kItem + 0xDD4, kSegs + 0x400);
  f.set_u32(kItem + 0xDE4, 0x802B805C);
  f.set_u32(kFighter + 0x223C, kGObj);
  for (const u32 s : {0x21B4u, 0x21B8u, 0x21E0u}) f.set_u32(kFighter + s, 0x80001234);
  auto stores = run(kTeardown, kGObj);
  // The last three are the stand-in's own, one per free.
  ASSERT_EQ(stores.size(), 8u);
  stores.resize(5);
  EXPECT_EQ(stores,
            (std::vector<std::string>{store(kItem + 0xDE4, 0), store(kFighter + 0x223C, 0), store(kFighter + 0x21B4, 0),
                                      store(kFighter + 0x21E0, 0), store(kFighter + 0x21B8, 0)}));
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kFree, kFree, kFree, kRemove}));
  // The GObjs are freed as 0x80670002, 0x80670001, 0x80670000. The item goes last, since the tip
  // pointer that starts the walk lies in its data.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].arg(3), 0x80670002 - i) << i;
  EXPECT_EQ(f.calls()[3].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, sp_before - 32);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(KerrathGrappleEntries, TeardownWithAMissingLinkDoesNothing) {
  constexpr u32 kFree = 0x80390228, kRemove = 0x8026A8EC;
  f.stub(kFree);
  f.stub(kRemove);
  struct Case {
    const char* missing;
    u32 gobj, item_word, owner, fighter_word;
  };
  // Each case breaks one link of the path GObj, item, owner, fighter, in the order the path is
  // followed. The other three stay good, so an empty result must come from the check on the broken
  // one.
  for (const Case c : {Case{"gobj", 0, kItem, kFighterGObj, kFighter}, Case{"item", kGObj, 0, kFighterGObj, kFighter},
                       Case{"owner", kGObj, kItem, 0, kFighter}, Case{"fighter", kGObj, kItem, kFighterGObj, 0}}) {
    SCOPED_TRACE(c.missing);
    f.clear_calls();
    // All three stored links are written anew in each pass, because the pass before left one of
    // them null.
    f.set_u32(kGObj + 0x2C, c.item_word);
    f.set_u32(kItem + 0xDDC, c.owner);
    f.set_u32(kFighterGObj + 0x2C, c.fighter_word);
    f.set_u32(kItem + 0xDE4, 0x802B805C);
    f.set_u32(kItem + 0xDD4, 0);
    const auto stores = run(kTeardown, c.gobj);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(stores.empty());
    // The update word sits in the item, which three of the four cases can still reach. It must
    // stay set, so the teardown has to check the whole path before its first store.
    EXPECT_EQ(w(kItem + 0xDE4), 0x802B805Cu);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

// A chain of two for the hand-side updates: the tip and the fighter-end
// segment, each with a GObj and joint, both holding the hand joint.
struct KerrathGrappleHand : KerrathGrappleEntries {
  // The tip is segment 1 and the fighter's end is segment 0. Steps that work from the tip are
  // handed kSeg1, and those that work from the hand are handed kSeg0.
  static constexpr u32 kSeg0 = 0x80660000, kSeg1 = 0x80660200, kSegGObj0 = 0x80670000, kSegGObj1 = 0x80670100;
  static constexpr u32 kJoint0 = 0x80680000, kJoint1 = 0x80680100, kHand = 0x80690000, kItemRoot = kRoot;
  static constexpr u32 kIdentity = 0x803421A4, kCopy = 0x803421D0, kConcat = 0x80342204, kAnimAll = 0x80370928,
                       kSetupMtx = 0x80373078, kMarkDirty = 0x803732E8, kAssert = 0x80388220;
  static constexpr u32 kDirection = 0x802A3C98, kResetHistory = 0x802A43B8, kAdvanceHistory = 0x802A43EC,
                       kFollow = 0x802B900C, kLayOut = 0x802A7168;
  KerrathGrappleHand() {
    // The item holds both ends of the chain, the tip at 0xDD4 and the fighter's end at 0xDD8. In a
    // segment the word at 0 leads toward the tip and the word at 4 toward the fighter, with zero
    // at either end.
    f.set_u32(kItem + 0xDD4, kSeg1);
    f.set_u32(kItem + 0xDD8, kSeg0);
    f.set_u32(kSeg1 + 4, kSeg0);
    f.set_u32(kSeg0 + 0, kSeg1);
    f.set_u32(kSeg0 + 4, 0);
    f.set_u32(kSeg1 + 0, 0);
    // A segment reaches its joint in two hops, its GObj at 0x1D0 and then the joint at 0x28 of
    // that GObj. The placement and the animation steps both depend on the pair.
    f.set_u32(kSeg0 + 0x1D0, kSegGObj0);
    f.set_u32(kSeg1 + 0x1D0, kSegGObj1);
    f.set_u32(kSegGObj0 + 0x28, kJoint0);
    f.set_u32(kSegGObj1 + 0x28, kJoint1);
    f.set_u32(kSeg0 + 0x1D4, kHand);
    f.set_u32(kSeg1 + 0x1D4, kHand);
    f.set_u32(kHand + 0x14, 0);  // clean: no matrix set-up
    // One flag is already set, so a test can see that marking the joint adds its bits and keeps
    // the others.
    f.set_u32(kJoint1 + 0x14, 0x00000040);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    for (const u32 callee : {kIdentity, kCopy, kConcat, kAnimAll, kSetupMtx, kMarkDirty, kAssert, kResetHistory,
                             kAdvanceHistory, kFollow, kLayOut})
      f.stub(callee);
    // The distance comes back in f1, with both halves of the register filled. It is read from the
    // member at call time, so a test can change it without planting the stub again.
    f.stub(kDirection, [this](rt::Cpu& c) { c.regs.fpr[1] = {distance, distance}; });
    stub_teardown();
  }
  // The two animation calls of an update's last step, planted at its start:
  // the item's root from the first, every segment (a loop) from the second.
  void plant_anim_sites(u32 update) {
    // A planted call word lets return_offsets tell two calls to the same callee apart. The branch
    // is relative, so each word must be built for the address it is stored at. The sites at 0 and
    // 4 give return offsets 4 and 8.
    f.set_u32(update, bl_word(update, kAnimAll));
    f.set_u32(update + 4, bl_word(update + 4, kAnimAll));
  }
  // Where the update animated: the root from site 0, both segments from site 1.
  void expect_anim_sites(u32 update) {
    // The expected list is one return to 4 for the root and two to 8 for the segments. An update
    // that ends before it animates gives an empty list, which passes; the caller's own check of
    // the call targets has to settle whether animation was due.
    const std::vector<u32> got = testing::return_offsets(f, update, kAnimAll);
    if (!got.empty()) {
      EXPECT_EQ(got, (std::vector<u32>{4, 8, 8}));
    }
  }
  f64 distance = 1.0;
};

TEST_F(KerrathGrappleHand, HeldUpdateStepsTheInputSequenceByOneAtMost) {
  struct Case {
    u8 step;
    u32 buttons_65c, buttons_668;
    u8 after;
  };
  // The steps want 0x8, 0x4 and 0x8 in the word at 0x65C, then 0x100 in the word at 0x668. 0x10C
  // in the first word does not serve for the last step. At 4 the sequence rests, and 0x80 stays as
  // well, although both are given all bits set.
  for (const Case c : {Case{0, 0x8, 0, 1}, Case{0, 0x4, 0x100, 0}, Case{1, 0x4, 0, 2}, Case{1, 0x8, 0, 1},
                       Case{2, 0x8, 0, 3}, Case{2, 0x4, 0, 2}, Case{3, 0, 0x100, 4}, Case{3, 0x10C, 0, 3},
                       Case{4, 0xFFFFFFFF, 0xFFFFFFFF, 4}, Case{0x80, 0xFFFFFFFF, 0xFFFFFFFF, 0x80}}) {
    SCOPED_TRACE(int(c.step));
    // 357 is one of the states in which the update keeps the beam, so the teardown stays out of
    // this test.
    f.set_u32(kFighter + 0x10, 357);
    f.set_u8(kFighter + 0x2240, c.step);
    f.set_u32(kFighter + 0x65C, c.buttons_65c);
    f.set_u32(kFighter + 0x668, c.buttons_668);
    run(0x802B7E34, kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), c.after);
  }
}

TEST_F(KerrathGrappleHand, HeldUpdatePutsTheTipOnTheHandAnimatesAndEndsOutsideTheGrappleStates) {
  struct Case {
    u32 action;
    bool ends;
  };
  // The update's calls in the order of its steps: the joint placement, the
  // animation of the item's root and of the segments, the teardown.
  const std::vector<u32> planted = {kSetupMtx, kIdentity, kConcat, kAssert,  kAssert,
                                    kCopy,     kMarkDirty, kAnimAll, kAnimAll, kTeardown};
  // Each callee gets its own call word in the order of the steps, repeats included, so the n-th
  // site returns to offset 4n + 4. The list must follow the update if a step is added or moved.
  for (u32 n = 0; n < planted.size(); ++n) f.set_u32(0x802B7E34 + 4 * n, bl_word(0x802B7E34 + 4 * n, planted[n]));
  f.set_u32(0x802B7E34 + 4 * u32(planted.size()), 0x4E800020);
  // The beam lives on in states 212, 214, 357 and 358. 213 lies between two of them and must end
  // it, so the check is not a range. 0x80000165 is 357 with the top bit set, and shows that the
  // whole word counts.
  for (const Case c : {Case{357, false}, Case{358, false}, Case{212, false}, Case{214, false}, Case{0, true},
                       Case{213, true}, Case{0x80000165, true}}) {
    SCOPED_TRACE(c.action);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, c.action);
    // Step 4 is the end of the input sequence, so the buttons cannot alter anything in this test.
    f.set_u8(kFighter + 0x2240, 4);
    // The placement adds flags to this word, so it is set back before each pass; otherwise a later
    // pass would check bits left by an earlier one.
    f.set_u32(kJoint1 + 0x14, 0x00000040);
    run(0x802B7E34, kGObj);
    // The placement matrix lies in the update's own 128-byte frame. Its address must be passed as
    // both the second input and the output of the concatenation, and then as the source of the
    // copy into the tip joint.
    const u32 m = sp_before - 128 + 0x34;
    std::vector<u32> expected{kIdentity, kConcat, kCopy, kMarkDirty, kAnimAll, kAnimAll, kAnimAll};
    if (c.ends) expected.push_back(kTeardown);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), m);
    EXPECT_EQ(calls[1].arg(3), kHand + 0x44);
    EXPECT_EQ(calls[1].arg(4), m);
    EXPECT_EQ(calls[1].arg(5), m);
    EXPECT_EQ(calls[2].arg(3), m);
    EXPECT_EQ(calls[2].arg(4), kJoint1 + 0x44);
    EXPECT_EQ(calls[3].arg(3), kJoint1);
    // The starting flag 0x40 survives and 0x03800000 is added to it. Those bits are set next to
    // the call that marks the joint dirty.
    EXPECT_EQ(w(kJoint1 + 0x14), 0x03800040u);
    // The item's root, then the segments from the fighter's end to the tip.
    EXPECT_EQ(calls[4].arg(3), kItemRoot);
    EXPECT_EQ(calls[5].arg(3), kJoint0);
    EXPECT_EQ(calls[6].arg(3), kJoint1);
    // The root from the first animation site, every segment from the second.
    EXPECT_EQ(testing::return_offsets(f, 0x802B7E34, kAnimAll), (std::vector<u32>{32, 36, 36}));
    if (c.ends) {
      EXPECT_EQ(calls[7].arg(3), kGObj);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, HeldUpdateSetsUpADirtyHandMatrixFirst) {
  f.set_u32(kFighter + 0x10, 357);
  // Set-up is needed when 0x40 is on and 0x00800000 is off. Both bits together, or neither, mean
  // that the hand's matrix can be read as it stands.
  for (const u32 flags : {0x40u, 0x00800040u, 0u}) {
    SCOPED_TRACE(flags);
    f.clear_calls();
    f.set_u32(kHand + 0x14, flags);
    run(0x802B7E34, kGObj);
    const bool dirty = flags == 0x40;
    EXPECT_EQ(f.calls()[0].target, dirty ? kSetupMtx : kIdentity);
    if (dirty) {
      EXPECT_EQ(f.calls()[0].arg(3), kHand);
    }
  }
}

TEST_F(KerrathGrappleHand, HandStepKeepsTheTipWhileTheHoldTimeRuns) {
  constexpr u32 kPos = 0x806A0000;
  // The limit depends on the action: 212 reads 0xA0, 214 reads 0xB0 and 357 reads 0xC0. They are
  // signed integers, hence the negative one, and are compared with the single counter at fighter +
  // 0x2340.
  f.set_u32(kSpecial + 0xA0, 30);
  f.set_u32(kSpecial + 0xB0, u32(-5));
  f.set_u32(kSpecial + 0xC0, 16777217);
  f.set_f32(kAttrs + 0x38, 4.0f);
  // 0x7F sets every bit but the top one, so the paid-out test has to look at 0x80 alone.
  f.set_u8(kSeg0 + 0x2C, 0x7F);  // not paid out: the step stops at the hand
  distance = 4.0;                // not beyond the spacing
  struct Case {
    u32 action;
    f32 counter;
    u32 result;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The hold lasts while the counter is below the limit. 16777217 becomes 16777216 as a single, so
  // a counter of 16777216 has already reached it; a compare in double would still hold. Action 358
  // does not hold even at -1e30, and NaN ends the hold because it is not below anything.
  for (const Case c : {Case{212, 29.0f, 1}, Case{212, 30.0f, 0}, Case{214, -6.0f, 1}, Case{214, -5.0f, 0},
                       Case{357, 16777215.0f, 1}, Case{357, 16777216.0f, 0}, Case{358, -1e30f, 0}, Case{212, nan, 0}}) {
    SCOPED_TRACE(c.action);
    SCOPED_TRACE(c.counter);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, c.action);
    f.set_f32(kFighter + 0x2340, c.counter);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kAttrs;
    f.cpu().regs.gpr[6] = kFighter;
    // Neither outcome stores outside the stack. Result 1 tells the caller to keep the tip on the
    // hand, and 0 that the chain now moves by itself.
    EXPECT_EQ(run(0x802BA760, kSeg1).size(), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    if (c.result == 1) {
      EXPECT_TRUE(f.calls().empty());
    } else {
      // Unpaid and the hand within the spacing: one distance, nothing more.
      ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kDirection}));
      EXPECT_EQ(f.calls()[0].arg(3), kPos);
      EXPECT_EQ(f.calls()[0].arg(4), kSeg1 + 0x14);
      // The direction's output vector is at 0x1C in the step's 80-byte frame.
      EXPECT_EQ(f.calls()[0].arg(5), sp_before - 80 + 0x1C);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, HandStepWithTheChainPaidOutShiftsHistoriesAndFollows) {
  constexpr u32 kPos = 0x806A0000;
  // State 358 has no hold time, so the step goes straight to the chain whatever the counter says.
  f.set_u32(kFighter + 0x10, 358);
  f.set_f32(kAttrs + 0x38, 4.0f);
  f.set_u8(kSeg0 + 0x2C, 0x80);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kSeg0 + 0x14 + 4 * i, 1.5f + f32(i));
  // Only a distance greater than the spacing pulls the segment. At 4.0 against 4.0 it stays where
  // it is, and the history and follow calls still run.
  distance = 4.0;  // exactly the spacing: not pulled
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kAttrs;
  f.cpu().regs.gpr[6] = kFighter;
  run(0x802BA760, kSeg1);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kDirection, kAdvanceHistory, kFollow}));
  const auto& calls = f.calls();
  // For a paid-out neighbour the distance is taken from its own position to the tip. An unpaid one
  // is measured from the hand.
  EXPECT_EQ(calls[0].arg(3), kSeg0 + 0x14);
  EXPECT_EQ(calls[0].arg(4), kSeg1 + 0x14);
  EXPECT_EQ(calls[1].arg(3), kSeg0);
  EXPECT_EQ(calls[2].arg(3), kSeg0);
  EXPECT_EQ(calls[2].arg(4), kPos);
  EXPECT_EQ(calls[2].arg(5), kAttrs);
  EXPECT_EQ(calls[2].farg(1), 4.0);
  // The segment began at 1.5, 2.5, 3.5 and must hold the same bits at the end, because the
  // distance did not exceed the spacing.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kSeg0 + 0x14 + 4 * i), std::bit_cast<u32>(1.5f + f32(i)));
}

TEST_F(KerrathGrappleHand, HandFollowWithNoBeamDoesNothing) {
  f.set_u32(kFighter + 0x223C, 0);
  EXPECT_TRUE(run(0x802BACC4, kFighterGObj).empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(KerrathGrappleHand, HandFollowMeasuresTheHandThenPlacesTheTipOrLaysTheChainOut) {
  constexpr u32 kHandStep = 0x802BA760;
  u32 result = 1;
  f.stub(kHandStep, [&](rt::Cpu& c) { c.regs.gpr[3] = result; });
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_f32(kFighter + 0x38, 1.25f);
  // The matrix starts at joint + 0x44 with rows of 0x10 bytes, so the translation is the last word
  // of each row: 0x50, 0x60 and 0x70. The hand is thus at 3, 4, 5.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 3.0f + f32(i));
  // Any non-zero result puts the tip on the hand. 0x80000000 would fail a test for greater than
  // zero in signed arithmetic, or one that looks at the low byte.
  for (const u32 r : {1u, 0u, 0x80000000u}) {
    SCOPED_TRACE(r);
    result = r;
    f.clear_calls();
    run(0x802BACC4, kFighterGObj);
    // The measured position sits at 0x8C in the 176-byte frame. The hand step and the lay-out must
    // both be given this address.
    const u32 frame = sp_before - 176, pos = frame + 0x8C;
    std::vector<u32> expected{kIdentity, kHandStep};
    if (r != 0) {
      for (const u32 t : {kIdentity, kConcat, kCopy, kMarkDirty}) expected.push_back(t);
    } else {
      expected.push_back(kLayOut);
    }
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), frame + 0x54);
    EXPECT_EQ(calls[1].arg(3), kSeg1);
    EXPECT_EQ(calls[1].arg(4), pos);
    EXPECT_EQ(calls[1].arg(5), kAttrs);
    EXPECT_EQ(calls[1].arg(6), kFighter);
    if (r != 0) {
      EXPECT_EQ(calls[2].arg(3), frame + 0x24);
      EXPECT_EQ(calls[3].arg(3), kHand + 0x44);
      EXPECT_EQ(calls[4].arg(4), kJoint1 + 0x44);
      EXPECT_EQ(calls[5].arg(3), kJoint1);
    } else {
      EXPECT_EQ(calls[2].arg(3), kItem);
      EXPECT_EQ(calls[2].arg(4), pos);
      EXPECT_EQ(calls[2].farg(1), 1.25);
    }
    // The frame is already closed, but its bytes stay in memory after the return, so the measured
    // position can still be read here.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), pos + 4 * i), std::bit_cast<u32>(3.0f + f32(i)));
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, HandFollowCallsFromTheSitesOfItsSteps) {
  // Planted in the order of the steps: the hand measure (identity, matrix
  // set-up), the hand step, the joint placement, then the lay-out.
  constexpr u32 kHandStep = 0x802BA760, kHandFollow = 0x802BACC4;
  // Two callees occur twice, the identity at sites 0 and 4 and the matrix set-up at sites 1 and 3.
  // The first of each pair belongs to measuring the hand, the second to placing the tip.
  const std::vector<u32> planted = {kIdentity, kSetupMtx, kHandStep, kSetupMtx, kIdentity, kConcat,
                                    kAssert,   kAssert,   kCopy,     kMarkDirty, kLayOut};
  for (u32 n = 0; n < planted.size(); ++n) f.set_u32(kHandFollow + 4 * n, bl_word(kHandFollow + 4 * n, planted[n]));
  f.set_u32(kHandFollow + 4 * u32(planted.size()), 0x4E800020);
  u32 result = 1;
  f.stub(kHandStep, [&](rt::Cpu& c) { c.regs.gpr[3] = result; });
  f.set_u32(kFighter + 0x223C, kGObj);
  // The stubbed set-up does not clear the flag, so the placement finds the hand as dirty as the
  // measure did and calls it again.
  f.set_u32(kHand + 0x14, 0x40);  // dirty: both steps set its matrix up
  for (const u32 r : {1u, 0u}) {
    SCOPED_TRACE(r);
    result = r;
    f.clear_calls();
    run(kHandFollow, kFighterGObj);
    // Site 0 returns to 4 and site 4 to 20. When the hold is over the placement is skipped, and
    // the first offset alone remains.
    const std::vector<u32> twice = {4, 20}, once = {4};
    EXPECT_EQ(testing::return_offsets(f, kHandFollow, kIdentity), r ? twice : once);
    // In the same way sites 1 and 3 return to 8 and 16, and the second goes away with the
    // placement.
    const std::vector<u32> setups = r ? std::vector<u32>{8, 16} : std::vector<u32>{8};
    EXPECT_EQ(testing::return_offsets(f, kHandFollow, kSetupMtx), setups);
    for (const auto& c : f.calls_to(kSetupMtx)) EXPECT_EQ(c.arg(3), kHand);
  }
}

// A tip segment without a joint stops the joint placement at the matrix
// copy's joint check, the first of its two sites (the matrix is a stack
// address), before the copy: in the held update and in the hand follow while
// the hold time runs.
TEST_F(KerrathGrappleHand, ATipWithoutAJointStopsThePlacementAtItsFirstCheck) {
  constexpr u32 kHandStep = 0x802BA760, kHeld = 0x802B7E34, kHandFollow = 0x802BACC4;
  // The hand is clean here, so the set-up sites are not called, but they stay in the list to keep
  // the later sites at their offsets.
  plant_calls(f, kHeld,
              {kSetupMtx, kIdentity, kConcat, kAssert, kAssert, kCopy, kMarkDirty, kAnimAll, kAnimAll, kTeardown});
  plant_calls(
      f, kHandFollow,
      {kIdentity, kSetupMtx, kHandStep, kSetupMtx, kIdentity, kConcat, kAssert, kAssert, kCopy, kMarkDirty, kLayOut});
  f.stub(kHandStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // Throwing ends the run inside the assertion. If the stub returned, the port would go on to the
  // copy with no joint, and the two empty-list checks below could not hold.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kFighter + 0x10, 358);
  f.set_u32(kSegGObj1 + 0x28, 0);
  struct Case {
    u32 fn, r3, return_offset;
  };
  // The first assert is site 3 in the held update, returning to 16, and site 6 in the hand follow,
  // returning to 28. A return to 20 or 32 would mean that the second check had fired, the one for
  // the matrix.
  for (const Case c : {Case{kHeld, kGObj, 16}, Case{kHandFollow, kFighterGObj, 28}}) {
    SCOPED_TRACE(c.fn);
    f.clear_calls();
    // The call is made directly rather than through run, because the exception leaves no store
    // list to filter.
    f.cpu().regs.gpr[3] = c.r3;
    EXPECT_THROW(f.call(c.fn), std::runtime_error);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D54F8u);
    EXPECT_EQ(stops[0].arg(4), 1170u);
    EXPECT_EQ(stops[0].arg(5), 0x804D5500u);
    EXPECT_EQ(stops[0].lr, c.fn + c.return_offset);
    EXPECT_TRUE(f.calls_to(kCopy).empty());
    EXPECT_TRUE(f.calls_to(kAnimAll).empty());
  }
}

struct KerrathGrappleLaunch : KerrathGrappleEntries {
  // The kTip declared here hides the file-level one inside this fixture and its tests. The base
  // constructor has already put the outer address at item + 0xDD4, so finding this tip's joint
  // proves that the launch read the word after the build.
  static constexpr u32 kParts = 0x80602000, kPos = 0x806B0000, kHandJoint = 0x806B1000, kTip = 0x806B2000,
                       kTipGObj = 0x806B3000, kTipJoint = 0x806B4000, kChild = 0x806B5000, kAnimWords = 0x806B6000;
  static constexpr u32 kSpawn = 0x80268B18, kPartJoint = 0x80086630, kBuild = 0x802B75FC, kRemove = 0x8026A8EC,
                       kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kHold = 0x8026AB54, kLaunch = 0x802B7C18;
  KerrathGrappleLaunch() {
    // The hand-over writes the tip joint into the parts block reached from here, at offset 0x8B0.
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kTip + 0x1D0, kTipGObj);
    f.set_u32(kTipGObj + 0x28, kTipJoint);
    // The three animation entries are pointers to words, as in the segment loader, but start at
    // attributes + 0xA4. The same loop gives the position three distinct values, so swapped
    // components would show.
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kAttrs + 0xA4 + 4 * i, kAnimWords + 4 * i);
      f.set_u32(kAnimWords + 4 * i, 0xA0000080 + i);
      f.set_u32(kPos + 4 * i, 0x3F800000 + 0x00100000 * i);
    }
    // One constant serves two ends: it fills three descriptor words and is the starting frame of
    // the tip's animation. A value of 0.5 shows that it is loaded and not assumed to be zero.
    f.set_f32(0x804DD098, 0.5f);
    f.set_f32(kFighter + 0x38, 1.75f);
    // The descriptor lies in the launch's own stack frame, so its bytes are copied out while the
    // call is on. Later calls may write over that part of the stack.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      descriptor.clear();
      for (u32 i = 0; i < 0x4C; ++i) descriptor.push_back(rt::read8(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = spawned;
    });
    f.stub(kPartJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kHandJoint; });
    f.stub(kBuild, [this](rt::Cpu& c) {
      // The real build leaves the tip in this word, and the launch reads it back to find the
      // joint. A stub that only returned a value would leave the older address in place.
      rt::write32(c, kItem + 0xDD4, kTip);
      c.regs.gpr[3] = built;
    });
    for (const u32 callee : {kRemove, kAddAnim, kReqAnim, kHold}) f.stub(callee);
    item_smoke::plant(f, kLaunch, {kSpawn, kPartJoint, kBuild, kRemove, kAddAnim, kReqAnim, kHold, kScale});
  }
  u32 launch(u32 action, u8 step, u32 airborne) {
    f.clear_calls();
    // The step byte is input and output alike: a launch with an unfinished sequence resets it, so
    // it is set again for each call.
    f.set_u32(kFighter + 0x10, action);
    f.set_u8(kFighter + 0x2240, step);
    f.set_u32(kFighter + 0xE0, airborne);
    // Stack bytes the descriptor leaves alone keep this pattern.
    for (u32 a = f.cpu().regs.gpr[1] - 0x200; a < f.cpu().regs.gpr[1]; a += 4) f.set_u32(a, 0xA5A5A5A5);
    f.cpu().regs.gpr[4] = kPos;
    // The direction comes in f1 and must end at 0x38 of the descriptor as a single, 0xBF800000 for
    // -1.0.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    run(kLaunch, kFighterGObj);
    return f.cpu().regs.gpr[3];
  }
  u32 desc_word(u32 off) const {
    return u32(descriptor[off]) << 24 | u32(descriptor[off + 1]) << 16 | u32(descriptor[off + 2]) << 8 |
           descriptor[off + 3];
  }
  std::vector<u8> descriptor;
  // Both are non-zero, so a launch succeeds by default. A test sets one of them to zero to take
  // the road without an item or without a chain.
  u32 spawned = kGObj, built = 0x806B9990;
};

TEST_F(KerrathGrappleLaunch, ModeAndVariantFollowTheSequenceTheGroundAndTheState) {
  struct Case {
    u32 action;
    u8 step;
    u32 airborne;
    u8 mode, step_after;
    u32 variant;
  };
  // A sequence at 4 or beyond gives mode 1 with the word at 0xE0 zero and mode 2 with it non-zero.
  // Below 4 the mode is 0 and the step goes back to 0. The variant is 1 for action 357 and 0 for
  // the other three states.
  for (const Case c :
       {Case{358, 4, 1, 2, 4, 0}, Case{357, 4, 1, 2, 4, 1}, Case{357, 4, 0, 1, 4, 1}, Case{212, 3, 0, 0, 0, 0},
        Case{214, 1, 1, 0, 0, 0}, Case{212, 5, 0x80000000, 2, 5, 0}, Case{214, 4, 0, 1, 4, 0}}) {
    SCOPED_TRACE(c.action);
    SCOPED_TRACE(int(c.step));
    // Both bytes start at 0xEE, so the zeros expected in some cases must have been written by the
    // launch.
    f.set_u8(kItem + 0xDEA, 0xEE);
    f.set_u8(kItem + 0xDE8, 0xEE);
    EXPECT_EQ(launch(c.action, c.step, c.airborne), kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEA), c.mode);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), c.step_after);
    const auto build = f.calls_to(kBuild).at(0);
    EXPECT_EQ(build.arg(3), kItem);
    EXPECT_EQ(build.arg(4), kHandJoint);
    EXPECT_EQ(build.arg(5), c.variant);
    EXPECT_EQ(build.farg(1), 1.75);
    EXPECT_EQ(f.calls_to(kPartJoint).at(0).arg(3), kFighterGObj);
    EXPECT_EQ(f.calls_to(kPartJoint).at(0).arg(4), 51u);
  }
}

TEST_F(KerrathGrappleLaunch, DescriptorFillsItsFieldsAndLeavesTheRestOfTheStack) {
  // Step 0 on the ground is the plainest launch. The build has not run when the descriptor is
  // captured, so the bytes depend on the fighter, the position, f1 and the constant.
  launch(357, 0, 0);
  ASSERT_EQ(descriptor.size(), 0x4Cu);
  // The descriptor starts 44 bytes into the 152-byte frame.
  EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), sp_before - 152 + 44);
  EXPECT_EQ(desc_word(0x0), kFighterGObj);
  EXPECT_EQ(desc_word(0x4), kFighterGObj);
  EXPECT_EQ(desc_word(0x8), 96u);
  for (u32 i = 0; i < 3; ++i) {
    // The position is stored twice, at 0x14 and at 0x20. The three words at 0x2C take the constant
    // from 0x804DD098.
    EXPECT_EQ(desc_word(0x14 + 4 * i), 0x3F800000 + 0x00100000 * i);
    EXPECT_EQ(desc_word(0x20 + 4 * i), 0x3F800000 + 0x00100000 * i);
    EXPECT_EQ(desc_word(0x2C + 4 * i), std::bit_cast<u32>(0.5f));
  }
  EXPECT_EQ(desc_word(0x38), 0xBF800000u);
  EXPECT_EQ(descriptor[0x3C], 0u);
  EXPECT_EQ(descriptor[0x3D], 0u);
  // The launch does not clear the descriptor first. These bytes keep what the stack held, and a
  // port that zeroes the whole structure would fail here.
  for (const u32 untouched : {0xCu, 0xDu, 0xEu, 0xFu, 0x3Eu, 0x3Fu, 0x40u, 0x41u, 0x42u, 0x43u, 0x45u, 0x46u, 0x47u})
    EXPECT_EQ(descriptor[untouched], 0xA5u) << untouched;
  EXPECT_EQ(descriptor[0x44], 0xA5u | 0x80u);
}

TEST_F(KerrathGrappleLaunch, LaunchAnimatesTiesAndHandsTheItemOver) {
  // This is the second of the three pointers at 0xA4. It must give a zero argument and leave the
  // third one, 0xA0000082, in its own place.
  f.set_u32(kAttrs + 0xA8, 0);  // no second animation word
  EXPECT_EQ(launch(212, 4, 0), kGObj);
  ASSERT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kSpawn, kPartJoint, kBuild, kAddAnim, kReqAnim, kHold, kScale}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[3].arg(3), kChild);
  EXPECT_EQ(calls[3].arg(4), 0xA0000080u);
  EXPECT_EQ(calls[3].arg(5), 0u);
  EXPECT_EQ(calls[3].arg(6), 0xA0000082u);
  EXPECT_EQ(calls[4].arg(3), kChild);
  EXPECT_EQ(calls[4].farg(1), 0.5);
  EXPECT_EQ(calls[5].arg(3), kGObj);
  EXPECT_EQ(calls[5].arg(4), kFighterGObj);
  EXPECT_EQ(calls[5].arg(5), 51u);
  EXPECT_EQ(calls[6].arg(3), kGObj);
  EXPECT_EQ(w(kItem + 0xDDC), kFighterGObj);
  // The tip joint is recorded in the item and in the fighter's parts. Both must come from the tip
  // the build left, by way of its GObj.
  EXPECT_EQ(w(kItem + 0xDE0), kTipJoint);
  EXPECT_EQ(w(kParts + 0x8B0), kTipJoint);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(KerrathGrappleLaunch, EmptyRoadsGiveZero) {
  // Outside the grapple states: nothing at all.
  for (const u32 action : {0u, 211u, 213u, 356u, 359u, 0x80000165u}) {
    EXPECT_EQ(launch(action, 4, 0), 0u) << action;
    EXPECT_TRUE(f.calls().empty()) << action;
  }
  // No item: only the spawn.
  spawned = 0;
  EXPECT_EQ(launch(357, 4, 0), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
  // No chain: the half-made item is removed.
  spawned = kGObj;
  // By now the item exists, so returning zero is not enough: the launch must remove it, and must
  // skip the animation, the hold and the scale.
  built = 0;
  EXPECT_EQ(launch(357, 4, 0), 0u);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn, kPartJoint, kBuild, kRemove}));
  EXPECT_EQ(f.calls()[3].arg(3), kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
}

TEST_F(KerrathGrappleHand, DanglingUpdateStepsTheChainLaysItOutAndRetractsOutsideTheStates) {
  plant_anim_sites(0x802B8524);
  constexpr u32 kDangleStep = 0x802B9CE8, kRetractRequest = 0x802BAA58;
  f.stub(kDangleStep);
  f.stub(kRetractRequest);
  f.set_f32(kFighter + 0x38, 0.8125f);
  struct Case {
    u32 action;
    bool retracts;
  };
  // 356 and 359 lie just outside the pair 357 and 358, and 213 lies between 212 and 214. The beam
  // is asked to retract for each of these and for no accepted state.
  for (const Case c : {Case{212, false}, Case{214, false}, Case{357, false}, Case{358, false}, Case{356, true},
                       Case{359, true}, Case{213, true}, Case{0x80000165, true}}) {
    SCOPED_TRACE(c.action);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, c.action);
    run(0x802B8524, kGObj);
    expect_anim_sites(0x802B8524);
    // The hand position is measured once into 0x64 of the 136-byte frame. The same address goes to
    // the dangle step and then to the lay-out.
    const u32 frame = sp_before - 136, pos = frame + 0x64;
    std::vector<u32> expected{kIdentity, kDangleStep, kLayOut, kAnimAll, kAnimAll, kAnimAll};
    // The request comes after the animation, so the frame in which the fighter leaves the states
    // is still laid out in full.
    if (c.retracts) expected.push_back(kRetractRequest);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), frame + 0x30);
    EXPECT_EQ(calls[1].arg(3), kSeg0);
    EXPECT_EQ(calls[1].arg(4), pos);
    EXPECT_EQ(calls[1].arg(5), kAttrs);
    EXPECT_EQ(calls[1].arg(6), kFighter);
    EXPECT_EQ(calls[2].arg(3), kItem);
    EXPECT_EQ(calls[2].arg(4), pos);
    EXPECT_EQ(calls[2].farg(1), 0.8125);
    EXPECT_EQ(calls[3].arg(3), kItemRoot);
    EXPECT_EQ(calls[4].arg(3), kJoint0);
    EXPECT_EQ(calls[5].arg(3), kJoint1);
    if (c.retracts) {
      EXPECT_EQ(calls[6].arg(3), kGObj);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, RetractUpdatePullsTwiceAsFastInTheAirAndActsOnTheBeamBeingIn) {
  plant_anim_sites(0x802B8684);
  // The pick-up entry is used again here: a beam that is back in a grapple state returns to state
  // 0 by the same road as a fresh one.
  constexpr u32 kRetractStep = 0x802BA194, kPickedUpAgain = 0x802BA97C;
  u32 in = 0;
  f.stub(kRetractStep, [&](rt::Cpu& c) { c.regs.gpr[3] = in; });
  f.stub(kPickedUpAgain);
  f.set_f32(kFighter + 0x38, 0.8125f);
  const f32 big = std::numeric_limits<f32>::max();
  struct Case {
    u32 airborne;
    f32 speed;
    f64 pull;
    u32 in, action;
    int ends;  // 0 lays out, 1 holds again and lays out, 2 tears down
  };
  // The pull is the attribute at 0x4C, doubled for a non-zero word at 0xE0: 1.375 becomes 2.75.
  // Doubling the largest single must give infinity, so the product is made in single precision. A
  // result of 0x100 counts as in, which rules out a test of the low byte.
  for (const Case c :
       {Case{0, 1.375f, 1.375, 0, 0, 0}, Case{1, 1.375f, 2.75, 0, 0, 0},
        Case{0x80000000, big, std::numeric_limits<f64>::infinity(), 0, 0, 0}, Case{0, 1.0f, 1.0, 1, 357, 1},
        Case{0, 1.0f, 1.0, 0x100, 214, 1}, Case{0, 1.0f, 1.0, 1, 213, 2}, Case{0, 1.0f, 1.0, 1, 0, 2}}) {
    SCOPED_TRACE(c.action);
    SCOPED_TRACE(c.airborne);
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_f32(kAttrs + 0x4C, c.speed);
    f.set_u32(kFighter + 0x10, c.action);
    in = c.in;
    run(0x802B8684, kGObj);
    expect_anim_sites(0x802B8684);
    const u32 frame = sp_before - 128, pos = frame + 92;
    std::vector<u32> expected{kIdentity, kRetractStep};
    if (c.ends == 1) expected.push_back(kPickedUpAgain);
    // Once the beam is in, the action decides. In a grapple state it is held again and still laid
    // out this frame; otherwise the teardown is the last call, because the segments the lay-out
    // needs are gone after it.
    if (c.ends == 2) {
      expected.push_back(kTeardown);
    } else {
      for (const u32 t : {kLayOut, kAnimAll, kAnimAll, kAnimAll}) expected.push_back(t);
    }
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), frame + 40);
    EXPECT_EQ(calls[1].arg(3), kSeg0);
    EXPECT_EQ(calls[1].arg(4), pos);
    EXPECT_EQ(calls[1].arg(5), kAttrs);
    EXPECT_EQ(calls[1].farg(1), c.pull);
    if (c.ends != 0) {
      EXPECT_EQ(calls[2].arg(3), kGObj);
    }
    if (c.ends != 2) {
      // The request to hold again shifts the lay-out call by one place.
      const auto& lay = calls[c.ends == 1 ? 3 : 2];
      EXPECT_EQ(lay.arg(3), kItem);
      EXPECT_EQ(lay.arg(4), pos);
      EXPECT_EQ(lay.farg(1), 0.8125);
      EXPECT_EQ(calls.back().arg(3), kJoint1);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, ReelInUpdateEndsTheBeamOnceItIsIn) {
  plant_anim_sites(0x802B8814);
  constexpr u32 kReelStep = 0x802BA2D8;
  u32 in = 0;
  f.stub(kReelStep, [&](rt::Cpu& c) { c.regs.gpr[3] = in; });
  // The reel speed is its own attribute at 0x54, separate from the retract speed at 0x4C, and is
  // passed on without doubling.
  f.set_f32(kAttrs + 0x54, 2.625f);
  f.set_f32(kFighter + 0x38, 0.8125f);
  // Not in yet: the step, the layout and the animation.
  f.set_u8(kItem + 0xDE8, 0);
  run(0x802B8814, kGObj);
  expect_anim_sites(0x802B8814);
  const u32 frame = sp_before - 136, pos = frame + 96;
  ASSERT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kIdentity, kReelStep, kLayOut, kAnimAll, kAnimAll, kAnimAll}));
  EXPECT_EQ(f.calls()[0].arg(3), frame + 44);
  EXPECT_EQ(f.calls()[1].arg(3), kSeg0);
  EXPECT_EQ(f.calls()[1].arg(4), pos);
  EXPECT_EQ(f.calls()[1].arg(5), kAttrs);
  EXPECT_EQ(f.calls()[1].farg(1), 2.625);
  EXPECT_EQ(f.calls()[2].arg(3), kItem);
  EXPECT_EQ(f.calls()[2].arg(4), pos);
  EXPECT_EQ(f.calls()[2].farg(1), 0.8125);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 0u);
  // In: marked, nothing laid out.
  for (const u32 r : {1u, 0x80000000u}) {
    f.clear_calls();
    // The mark must be cleared before each pass. Left at 1, it would send the run down the
    // teardown road without calling the step.
    f.set_u8(kItem + 0xDE8, 0);
    in = r;
    run(0x802B8814, kGObj);
    expect_anim_sites(0x802B8814);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kIdentity, kReelStep})) << r;
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 1u) << r;
  }
  // Marked the frame before: torn down at once.
  for (const u8 mark : {u8(1), u8(0x80)}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDE8, mark);
    run(0x802B8814, kGObj);
    expect_anim_sites(0x802B8814);
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kTeardown})) << int(mark);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, ReboundUpdateActsOnTheStepsResult) {
  plant_anim_sites(0x802B8384);
  constexpr u32 kReboundStep = 0x802B99A0, kDangleRequest = 0x802BA9B8, kNormalize = 0x8000D2EC, kMirror = 0x8000DC6C;
  u32 result = 0;
  f.stub(kReboundStep, [&](rt::Cpu& c) { c.regs.gpr[3] = result; });
  for (const u32 t : {kDangleRequest, kNormalize, kMirror}) f.stub(t);
  // The bounce factor is negative here, so the sign handling in the two velocity cases shows as
  // well as the size.
  f.set_f32(kAttrs + 0x0, -0.5f);
  f.set_f32(kFighter + 0x38, 0.8125f);
  // These words are the line's normal kept in the tip. Distinct bits show that they reach the
  // stack copy unchanged and in order.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kSeg1 + 0x184 + 4 * i, 0x80C00001 + i);
  struct Case {
    u32 result;
    std::vector<u32> acts;
    f32 vx, vy;
  };
  // Result 3 asks for the dangle. Result 2 mirrors the velocity and scales y, 3.0 x -0.5 = -1.5; x
  // stays 2.0 because the mirror is stubbed. Result 1 turns x alone, -2.0 x -0.5 = 1.0. Other
  // values, 0x80000001 among them, leave the velocity as it was.
  const std::vector<Case> cases{{0, {}, 2.0f, 3.0f},
                                {4, {}, 2.0f, 3.0f},
                                {0x80000001, {}, 2.0f, 3.0f},
                                {3, {kDangleRequest}, 2.0f, 3.0f},
                                {2, {kNormalize, kMirror}, 2.0f, -1.5f},
                                {1, {}, 1.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    f.clear_calls();
    // Two of the results change the velocity, so it is restored for each case.
    f.set_f32(kSeg1 + 0x8, 2.0f);
    f.set_f32(kSeg1 + 0xC, 3.0f);
    result = c.result;
    run(0x802B8384, kGObj);
    expect_anim_sites(0x802B8384);
    const u32 frame = sp_before - 144, pos = frame + 104;
    std::vector<u32> expected{kIdentity, kReboundStep};
    for (const u32 t : c.acts) expected.push_back(t);
    for (const u32 t : {kLayOut, kAnimAll, kAnimAll, kAnimAll}) expected.push_back(t);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), frame + 40);
    EXPECT_EQ(calls[1].arg(3), kSeg1);
    EXPECT_EQ(calls[1].arg(4), pos);
    EXPECT_EQ(calls[1].arg(5), kAttrs);
    EXPECT_EQ(calls[1].arg(6), kFighter);
    if (c.result == 3) {
      EXPECT_EQ(calls[2].arg(3), kGObj);
    }
    if (c.result == 2) {
      // The mirror is handed a normalized copy at 92 in the frame, so the normal stored in the
      // segment is not altered by the normalizing call.
      EXPECT_EQ(calls[2].arg(3), frame + 92);
      EXPECT_EQ(calls[3].arg(3), kSeg1 + 0x8);
      EXPECT_EQ(calls[3].arg(4), frame + 92);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(frame + 92 + 4 * i), 0x80C00001 + i);
    }
    // The lay-out follows the identity, the step and whatever that result added, so its index
    // moves with the number of acts.
    const auto& lay = calls[2 + c.acts.size()];
    EXPECT_EQ(lay.arg(3), kItem);
    EXPECT_EQ(lay.arg(4), pos);
    EXPECT_EQ(lay.farg(1), 0.8125);
    EXPECT_EQ(w(kSeg1 + 0x8), std::bit_cast<u32>(c.vx));
    EXPECT_EQ(w(kSeg1 + 0xC), std::bit_cast<u32>(c.vy));
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, PayOutUpdateChecksTheLinesPaysOutAndRequestsByTheGround) {
  plant_anim_sites(0x802B895C);
  constexpr u32 kLineCheck = 0x800524DC, kCut = 0x80090780, kPayStep = 0x802B9FD4, kHangRequest = 0x802BABB8,
                kRetractRequest = 0x802BAA58, kReelRequest = 0x802BAB7C;
  std::vector<u32> blocked;
  u32 paid = 0;
  f.stub(kLineCheck, [&](rt::Cpu& c) {
    // The count includes the call now being served, so n is 1 for the first check and blocked[0]
    // answers it. Checks beyond the list count as free.
    const std::size_t n = f.calls_to(kLineCheck).size();
    c.regs.gpr[3] = n <= blocked.size() ? blocked[n - 1] : 0;
  });
  f.stub(kPayStep, [&](rt::Cpu& c) { c.regs.gpr[3] = paid; });
  for (const u32 t : {kCut, kHangRequest, kRetractRequest, kReelRequest}) f.stub(t);
  // The two line checks must start from different points, the hand at 3, 4 and the fighter at -11,
  // -12. Both run to the tip at 7, 8.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 3.0f + f32(i));
  f.set_f32(kSeg1 + 0x14, 7.0f);
  f.set_f32(kSeg1 + 0x18, 8.0f);
  f.set_f32(kFighter + 0xB0, -11.0f);
  f.set_f32(kFighter + 0xB4, -12.0f);
  f.set_f32(kFighter + 0x38, 0.8125f);
  struct Case {
    std::vector<u32> blocked;
    u32 paid, ground, buttons;
    std::vector<u32> tail;
  };
  const u32 kLaid[] = {kLayOut, kAnimAll, kAnimAll, kAnimAll};
  // A blocked line cuts the beam before anything is paid out. A finished pay-out asks for the hang
  // and skips the lay-out. Otherwise 0x100 in the word at 0x668 asks for the reel when the word at
  // 0xE0 is exactly 1, and for the retract when it is 0 or 2. 0xFEFF has every low bit but that
  // one.
  const std::vector<Case> cases{
      {{1}, 0, 1, 0, {kCut, kTeardown}},
      {{0, 0x80000000}, 0, 1, 0, {kCut, kTeardown}},
      {{0, 0}, 1, 1, 0, {kPayStep, kHangRequest}},
      {{0, 0}, 0, 0, 0x100, {kPayStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
      {{0, 0}, 0, 2, 0x100, {kPayStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
      {{0, 0}, 0, 1, 0x100, {kPayStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kReelRequest}},
      {{0, 0}, 0, 1, 0xFEFF, {kPayStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3]}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(k);
    f.clear_calls();
    blocked = c.blocked;
    paid = c.paid;
    f.set_u32(kFighter + 0xE0, c.ground);
    f.set_u32(kFighter + 0x668, c.buttons);
    run(0x802B895C, kGObj);
    expect_anim_sites(0x802B895C);
    const u32 frame = sp_before - 128, pos = frame + 92;
    std::vector<u32> expected{kIdentity};
    // A first line that is blocked settles the matter, so the second check is not made.
    for (std::size_t i = 0; i < (c.blocked[0] != 0 ? 1u : 2u); ++i) expected.push_back(kLineCheck);
    for (const u32 t : c.tail) expected.push_back(t);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto checks = f.calls_to(kLineCheck);
    for (std::size_t i = 0; i < checks.size(); ++i) {
      for (u32 r = 3; r <= 6; ++r) EXPECT_EQ(checks[i].arg(r), 0u);
      EXPECT_EQ(checks[i].arg(7), 0xFFFFFFFFu);
      EXPECT_EQ(checks[i].arg(8), 0xFFFFFFFFu);
      EXPECT_EQ(checks[i].farg(1), i == 0 ? 3.0 : -11.0);
      EXPECT_EQ(checks[i].farg(2), i == 0 ? 4.0 : -12.0);
      EXPECT_EQ(checks[i].farg(3), 7.0);
      EXPECT_EQ(checks[i].farg(4), 8.0);
    }
    for (const auto& call : f.calls()) {
      if (call.target == kCut) {
        EXPECT_EQ(call.arg(3), kFighterGObj);
      }
      if (call.target == kTeardown || call.target == kHangRequest || call.target == kRetractRequest ||
          call.target == kReelRequest) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
      if (call.target == kPayStep) {
        EXPECT_EQ(call.arg(3), kSeg1);
        EXPECT_EQ(call.arg(4), pos);
        EXPECT_EQ(call.arg(5), kAttrs);
      }
      if (call.target == kLayOut) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.arg(4), pos);
        EXPECT_EQ(call.farg(1), 0.8125);
      }
    }
    EXPECT_EQ(f.calls()[0].arg(3), frame + 40);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, ReelToTheTipMovesTheFighterWithTheAnchorAndEndsAtALedgeOrAJump) {
  plant_anim_sites(0x802B8B54);
  constexpr u32 kReelToStep = 0x802BA3BC, kLedgeNear = 0x800C3A14, kLedgeHeld = 0x80082E3C, kCatchLedge = 0x80081370,
                kLedgeJump = 0x8009B390, kRetractRequest = 0x802BAA58, kKind = 0x806C0000;
  u32 result = 0, near = 0, held = 0;
  // The stub plays the step's part of moving the anchor by writing x and y through r5. The update
  // must read the position back afterwards to move the fighter.
  f.stub(kReelToStep, [&](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(100.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(200.0f));
    c.regs.gpr[3] = result;
  });
  f.stub(kLedgeNear, [&](rt::Cpu& c) { c.regs.gpr[3] = near; });
  f.stub(kLedgeHeld, [&](rt::Cpu& c) { c.regs.gpr[3] = held; });
  for (const u32 t : {kCatchLedge, kLedgeJump, kRetractRequest}) f.stub(t);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 3.0f + f32(i));
  f.set_u32(kFighter + 0x2D4, kKind);
  f.set_f32(kKind + 0xCC, 6.5f);
  f.set_f32(kAttrs + 0x4C, 1.125f);
  f.set_f32(kFighter + 0x38, 0.8125f);
  const u32 kLaid[] = {kLayOut, kAnimAll, kAnimAll, kAnimAll};
  struct Case {
    u32 result, near, held, ground;
    std::vector<u32> tail;
  };
  // Once the reel is done, a ledge that is near and not held is caught, and in the other cases the
  // fighter jumps off. The held check is skipped when no ledge is near. While the reel goes on, a
  // word at 0xE0 other than 1 asks for the retract after the lay-out.
  const std::vector<Case> cases{
      {1, 1, 0, 1, {kLedgeNear, kLedgeHeld, kCatchLedge, kTeardown}},
      {0x100, 0x80000000, 1, 1, {kLedgeNear, kLedgeHeld, kLedgeJump, kTeardown}},
      {1, 0, 0, 0, {kLedgeNear, kLedgeJump, kTeardown}},
      {0, 0, 0, 1, {kLaid[0], kLaid[1], kLaid[2], kLaid[3]}},
      {0, 0, 0, 0, {kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
      {0, 0, 0, 2, {kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(k);
    f.clear_calls();
    result = c.result;
    near = c.near;
    held = c.held;
    f.set_u32(kFighter + 0xE0, c.ground);
    // The fighter's place is changed by the update, so it is reset each time. The expected sums
    // below start from 10 and 20.
    f.set_f32(kFighter + 0xB0, 10.0f);
    f.set_f32(kFighter + 0xB4, 20.0f);
    f.set_f32(kFighter + 0x80, 9.0f);
    run(0x802B8B54, kGObj);
    expect_anim_sites(0x802B8B54);
    const u32 frame = sp_before - 184, pos = frame + 124;
    std::vector<u32> expected{kIdentity, kReelToStep};
    for (const u32 t : c.tail) expected.push_back(t);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), frame + 48);
    EXPECT_EQ(calls[1].arg(3), kSeg0);
    EXPECT_EQ(calls[1].arg(4), kSeg1);
    EXPECT_EQ(calls[1].arg(5), pos);
    EXPECT_EQ(calls[1].arg(6), kAttrs);
    EXPECT_EQ(calls[1].farg(1), 1.125);
    // The fighter keeps its offset from the anchor the step moved.
    EXPECT_EQ(w(kFighter + 0xB0), std::bit_cast<u32>(107.0f));
    EXPECT_EQ(w(kFighter + 0xB4), std::bit_cast<u32>(216.0f));
    const bool jumps = std::find(c.tail.begin(), c.tail.end(), kLedgeJump) != c.tail.end();
    // The jump is the one road that zeroes the word at 0x80. Catching the ledge leaves it at 9.
    EXPECT_EQ(w(kFighter + 0x80), jumps ? 0u : std::bit_cast<u32>(9.0f));
    for (const auto& call : calls) {
      if (call.target == kLedgeNear || call.target == kLedgeHeld || call.target == kCatchLedge ||
          call.target == kLedgeJump) {
        EXPECT_EQ(call.arg(3), kFighterGObj);
      }
      if (call.target == kLedgeJump) {
        EXPECT_EQ(call.farg(1), 6.5);
      }
      if (call.target == kTeardown || call.target == kRetractRequest) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
      if (call.target == kLayOut) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.arg(4), pos);
        EXPECT_EQ(call.farg(1), 0.8125);
      }
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, HangingMovesTheFighterWithTheChainAndLetsGoWhenTheTimeRunsOut) {
  plant_anim_sites(0x802B8D38);
  constexpr u32 kLineCheck = 0x800524DC, kCut = 0x80090780, kHangStep = 0x802BA5DC, kRetractRequest = 0x802BAA58,
                kReelRequest = 0x802BAB7C;
  std::vector<u32> blocked;
  f.stub(kLineCheck, [&](rt::Cpu& c) {
    const std::size_t n = f.calls_to(kLineCheck).size();
    c.regs.gpr[3] = n <= blocked.size() ? blocked[n - 1] : 0;
  });
  // Unlike the reel step, this one has no result the update uses. The time at 0x2344 and the
  // buttons decide what follows.
  f.stub(kHangStep, [&](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(100.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(200.0f));
  });
  for (const u32 t : {kCut, kRetractRequest, kReelRequest}) f.stub(t);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 3.0f + f32(i));
  f.set_f32(kSeg1 + 0x14, 7.0f);
  f.set_f32(kSeg1 + 0x18, 8.0f);
  f.set_f32(kFighter + 0x38, 0.8125f);
  const u32 kLaid[] = {kLayOut, kAnimAll, kAnimAll, kAnimAll};
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::vector<u32> blocked;
    u8 mode;
    u32 buttons_65c, ground, buttons_668;
    f32 time, time_after;
    std::vector<u32> tail;
  };
  // With a non-zero mode and 0x40 held, the time first gains 1. Next 0xE0 other than 1 asks for
  // the retract, or 0x100 for the reel, with no time spent. Otherwise the time is tested and 1 is
  // taken off: 0.5 runs on to -0.5, 0.0 ends at -1.0, and -1.0 with the button ends at -1.0 again.
  // NaN does not end it.
  const std::vector<Case> cases{
      {{1}, 0, 0, 1, 0, 5.0f, 5.0f, {kCut, kTeardown}},
      {{0, 2}, 0, 0, 1, 0, 5.0f, 5.0f, {kCut, kTeardown}},
      {{0, 0}, 0, 0, 0, 0, 5.0f, 5.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
      {{0, 0}, 1, 0x40, 0, 0, 5.0f, 6.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kRetractRequest}},
      {{0, 0}, 0, 0x40, 1, 0x100, 5.0f, 5.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kReelRequest}},
      {{0, 0}, 0x80, 0xBF, 1, 0, 5.0f, 4.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3]}},
      {{0, 0}, 0, 0, 1, 0, 0.5f, -0.5f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3]}},
      {{0, 0}, 0, 0, 1, 0, 0.0f, -1.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kCut, kTeardown}},
      {{0, 0}, 2, 0x40, 1, 0, -1.0f, -1.0f, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3], kCut, kTeardown}},
      {{0, 0}, 0, 0, 1, 0, nan, nan, {kHangStep, kLaid[0], kLaid[1], kLaid[2], kLaid[3]}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(k);
    f.clear_calls();
    blocked = c.blocked;
    f.set_u8(kItem + 0xDEA, c.mode);
    f.set_u32(kFighter + 0x65C, c.buttons_65c);
    f.set_u32(kFighter + 0xE0, c.ground);
    f.set_u32(kFighter + 0x668, c.buttons_668);
    f.set_f32(kFighter + 0x2344, c.time);
    // Position and velocity are both changed by a step, so each case starts again from 10, 20, 30
    // and 1, 2.
    f.set_f32(kFighter + 0xB0, 10.0f);
    f.set_f32(kFighter + 0xB4, 20.0f);
    f.set_f32(kFighter + 0xB8, 30.0f);
    f.set_f32(kFighter + 0x80, 1.0f);
    f.set_f32(kFighter + 0x84, 2.0f);
    run(0x802B8D38, kGObj);
    expect_anim_sites(0x802B8D38);
    const u32 frame = sp_before - 168, pos = frame + 0x74;
    std::vector<u32> expected{kIdentity};
    for (std::size_t i = 0; i < (c.blocked[0] != 0 ? 1u : 2u); ++i) expected.push_back(kLineCheck);
    for (const u32 t : c.tail) expected.push_back(t);
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    const auto checks = f.calls_to(kLineCheck);
    EXPECT_EQ(checks[0].farg(1), 3.0);
    EXPECT_EQ(checks[0].farg(2), 4.0);
    EXPECT_EQ(checks[0].farg(3), 7.0);
    EXPECT_EQ(checks[0].farg(4), 8.0);
    if (checks.size() > 1) {
      EXPECT_EQ(checks[1].farg(1), 10.0);
      EXPECT_EQ(checks[1].farg(2), 20.0);
      EXPECT_EQ(checks[1].farg(4), 8.0);
    }
    // The step runs only when the second line was checked and found free. A case whose first line
    // is blocked lists a single entry.
    const bool stepped = c.blocked.size() > 1 && c.blocked[1] == 0;
    if (stepped) {
      const auto step = f.calls_to(kHangStep).at(0);
      EXPECT_EQ(step.arg(3), kSeg0);
      EXPECT_EQ(step.arg(4), kSeg1);
      EXPECT_EQ(step.arg(5), pos);
      EXPECT_EQ(step.arg(6), kAttrs);
      // Moved with the anchor: (10 - 3) + 100, (20 - 4) + 200; the move
      // added to the velocity and mirrored into the second pair.
      EXPECT_EQ(w(kFighter + 0xB0), std::bit_cast<u32>(107.0f));
      EXPECT_EQ(w(kFighter + 0xB4), std::bit_cast<u32>(216.0f));
      EXPECT_EQ(w(kFighter + 0xB8), std::bit_cast<u32>(30.0f));
      // The move in x is 107 - 10 = 97, and 97 + 1 = 98. In y it is 216 - 20 = 196, and 196 + 2 =
      // 198. z takes no part and keeps 30.
      EXPECT_EQ(w(kFighter + 0x80), std::bit_cast<u32>(98.0f));
      EXPECT_EQ(w(kFighter + 0xC8), std::bit_cast<u32>(98.0f));
      EXPECT_EQ(w(kFighter + 0x84), std::bit_cast<u32>(198.0f));
      EXPECT_EQ(w(kFighter + 0xCC), std::bit_cast<u32>(198.0f));
      // The old position is saved whole in the frame before the move. The velocity change is the
      // difference from this copy, so the copy must be made first.
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(frame + 0x5C + 4 * i), std::bit_cast<u32>(10.0f * f32(i + 1)));
    } else {
      EXPECT_EQ(w(kFighter + 0xB0), std::bit_cast<u32>(10.0f));
    }
    EXPECT_EQ(w(kFighter + 0x2344), std::bit_cast<u32>(c.time_after));
    for (const auto& call : f.calls()) {
      if (call.target == kCut) {
        EXPECT_EQ(call.arg(3), kFighterGObj);
      }
      if (call.target == kTeardown || call.target == kRetractRequest || call.target == kReelRequest) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
      if (call.target == kLayOut) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.arg(4), pos);
        EXPECT_EQ(call.farg(1), 0.8125);
      }
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

struct KerrathGrappleBuild : KerrathGrappleEntries {
  static constexpr u32 kCreate = 0x803901F0, kFree = 0x80390228, kObjAlloc = 0x8037ABC8, kInitUserData = 0x80390B68,
                       kCollInit = 0x80041EE4, kFixedEcb = 0x8004220C, kModel = 0x802B743C, kLoadJoint = 0x80370E44,
                       kAttach = 0x80390A70, kGxLink = 0x8039069C, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC,
                       kBuild = 0x802B75FC;
  static constexpr u32 kSegGObjs = 0x806D0000, kSegs = 0x806E0000, kHandJoint = 0x806F0000;
  KerrathGrappleBuild() {
    // The count at 0x0C and the nine lengths from 0x10 are the inputs. The build writes the final
    // count at 0x34 and the scaled lengths from 0x38, leaving the inputs as they were.
    f.set_u32(kAttrs + 0x0C, 2);
    f.set_f32(kAttrs + 0x08, 0.5f);
    for (u32 i = 0; i < 9; ++i) f.set_f32(kAttrs + 0x10 + 4 * i, 10.0f);
    // The factor comes from 0x5C for variant 0 and from 0x60 for the other values.
    f.set_f32(kAttrs + 0x5C, 1.5f);
    f.set_f32(kAttrs + 0x60, 2.0f);
    f.set_f64(0x804DD0A0, 1.0);
    f.set_u32(0x804DD090, 0x43300000);
    f.set_u32(0x804DD094, 0x80000000);
    f.set_f32(0x804DD098, 0.0f);
    f.set_f32(0x804DD0A8, 1.0f);
    f.set_f32(0x804DD0AC, 0.75f);
    // Recognizable words in the two chain ends let the failure test see that an unfinished build
    // has not written them.
    f.set_u32(kItem + 0xDD4, 0x11111111);
    f.set_u32(kItem + 0xDD8, 0x22222222);
    // The call numbered fail_at returns no GObj, and the counter then stands still. Otherwise
    // segment k gets kSegGObjs + 0x100 * k, which lets a test work out from an address which
    // segment was meant.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = made == fail_at ? 0 : kSegGObjs + 0x100 * made++; });
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kSegs + 0x200 * allocated++; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806F8000; });
    // The attached joint has to be written to the GObj, as the word at 0x28 is where the other
    // routines look for a segment's joint.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    for (const u32 t : {kFree, kInitUserData, kCollInit, kFixedEcb, kModel, kGxLink, kAddAnim, kReqAnim}) f.stub(t);
    item_smoke::plant(f, kBuild,
                      {kCreate, kFree, kObjAlloc, kInitUserData, kCollInit, kFixedEcb, kModel, kCollInit, kFixedEcb,
                       kLoadJoint, kAttach, kGxLink, kAddAnim, kReqAnim, kCollInit, kFixedEcb, kModel});
  }
  u32 build(u32 variant, f64 scale, u8 mode) {
    f.clear_calls();
    // Both counters start over, so the addresses of each build begin at segment 0 again. fail_at
    // is kept, and holds until a test changes it.
    made = allocated = 0;
    f.set_u8(kItem + 0xDEA, mode);
    f.cpu().regs.gpr[4] = kHandJoint;
    f.cpu().regs.gpr[5] = variant;
    f.cpu().regs.fpr[1] = {scale, scale};
    run(kBuild, kItem);
    return f.cpu().regs.gpr[3];
  }
  // 99 is beyond any chain built here, so no creation fails unless a test asks for it.
  u32 made = 0, allocated = 0, fail_at = 99;
};

TEST_F(KerrathGrappleBuild, SegmentCountFollowsTheFactorTheThresholdAndTheMode) {
  struct Case {
    u32 variant;
    f64 scale;
    u8 mode;
    u32 count;
  };
  // n = 2 at spacing 10 x scale: 2 x factor at or below the threshold; above
  // it the blend 0.5 x (2 x 20) + 0.5 x (2 x 10) = 30, x 1.5, / 20 = 2.25.
  for (const Case c : {Case{0, 1.0, 0, 3}, Case{1, 1.0, 0, 4}, Case{0x80000000, 1.0, 0, 4}, Case{0, 1.0, 1, 6},
                       Case{0, 1.0, 2, 3}, Case{0, 2.0, 0, 2}, Case{0, 0.5, 0, 3}}) {
    SCOPED_TRACE(c.variant);
    SCOPED_TRACE(c.scale);
    SCOPED_TRACE(int(c.mode));
    const u32 tip_root = build(c.variant, c.scale, c.mode);
    EXPECT_EQ(w(kAttrs + 0x34), c.count);
    // The count is stored again as a byte in the item, so a chain longer than 255 would not fit
    // there.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE9), c.count);
    EXPECT_EQ(f.calls_to(kCreate).size(), c.count);
    EXPECT_EQ(w(kAttrs + 0x38), std::bit_cast<u32>(f32(10.0 * c.scale)));
    EXPECT_EQ(w(kItem + 0xDD8), kSegs);
    // Segments are made from the fighter's end outward, so the last one made is the tip.
    EXPECT_EQ(w(kItem + 0xDD4), kSegs + 0x200 * (c.count - 1));
    EXPECT_EQ(tip_root, 0x806F8000u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleBuild, SegmentsTakeTheirModelsAndTheTipItsOwnSize) {
  // Five segments at factor 1.0 keep the count at 5, enough for the models to wrap round once
  // before the tip.
  f.set_u32(kAttrs + 0x0C, 5);
  f.set_f32(kAttrs + 0x5C, 1.0f);
  build(0, 1.0, 0);
  ASSERT_EQ(w(kAttrs + 0x34), 5u);
  const auto models = f.calls_to(kModel);
  ASSERT_EQ(models.size(), 4u);
  // Models run 0, 1, 2 and start again at 0. The tip is not among them, because it loads its own
  // joint instead of going through the segment loader.
  const u32 expected_model[] = {0, 1, 2, 0};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(models[k].arg(3), kSegGObjs + 0x100 * k) << k;
    EXPECT_EQ(models[k].arg(4), kItem) << k;
    EXPECT_EQ(models[k].arg(5), expected_model[k]) << k;
  }
  const auto ecbs = f.calls_to(kFixedEcb);
  ASSERT_EQ(ecbs.size(), 5u);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(ecbs[k].arg(3), kSegs + 0x200 * k + 0x30) << k;
    EXPECT_EQ(ecbs[k].arg(4), 0u) << k;
    // The four sides of the collision box are equal: 1.0 from 0x804DD0A8 for the chain and 0.75
    // from 0x804DD0AC for the tip. The box belongs to the collision data at segment + 0x30.
    for (u32 r = 1; r <= 4; ++r) EXPECT_EQ(ecbs[k].farg(r), k == 4 ? 0.75 : 1.0) << k;
  }
  const auto creates = f.calls_to(kCreate);
  EXPECT_EQ(creates[0].arg(3), 7u);
  EXPECT_EQ(creates[0].arg(4), 10u);
  EXPECT_EQ(creates[0].arg(5), 0u);
  const auto users = f.calls_to(kInitUserData);
  EXPECT_EQ(users[2].arg(3), kSegGObjs + 0x200);
  EXPECT_EQ(users[2].arg(4), 6u);
  EXPECT_EQ(users[2].arg(5), 0x802A2474u);
  EXPECT_EQ(users[2].arg(6), kSegs + 0x400);
  EXPECT_EQ(f.calls_to(kObjAlloc).at(0).arg(3), 0x804A0C38u);
  // Linked both ways, the hand joint in each, no line yet.
  for (u32 k = 0; k < 5; ++k) {
    // The word at 0 points to the next segment toward the tip and the word at 4 back toward the
    // fighter, with zero at both ends. The teardown and the updates walk these links.
    const u32 seg = kSegs + 0x200 * k;
    EXPECT_EQ(w(seg + 0), k == 4 ? 0u : seg + 0x200) << k;
    EXPECT_EQ(w(seg + 4), k == 0 ? 0u : seg - 0x200) << k;
    EXPECT_EQ(w(seg + 0x1D4), kHandJoint) << k;
    EXPECT_EQ(w(seg + 0x1D0), kSegGObjs + 0x100 * k) << k;
    EXPECT_EQ(w(seg + 0x1CC), 0xFFFFFFFFu) << k;
  }
}

TEST_F(KerrathGrappleBuild, AFailedSegmentFreesTheOnesMadeNewestFirst) {
  // With the base settings the chain has three segments, so these values make the first, a middle
  // and the last creation fail.
  for (const u32 at : {0u, 1u, 2u}) {
    SCOPED_TRACE(at);
    fail_at = at;
    f.set_u32(kItem + 0xDD4, 0x11111111);
    f.set_u32(kItem + 0xDD8, 0x22222222);
    EXPECT_EQ(build(0, 1.0, 0), 0u);
    const auto frees = f.calls_to(kFree);
    ASSERT_EQ(frees.size(), at);
    // For a failure at 2, segment 1 is freed and then segment 0. A failure at 0 has nothing to
    // free.
    for (u32 i = 0; i < at; ++i) EXPECT_EQ(frees[i].arg(3), kSegGObjs + 0x100 * (at - 1 - i)) << i;
    EXPECT_EQ(w(kItem + 0xDD4), 0x11111111u);
    EXPECT_EQ(w(kItem + 0xDD8), 0x22222222u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp_before);
  }
}

TEST_F(KerrathGrappleHand, HandStepPullsAPaidSegmentBackOrPaysTheNextOneOutTowardTheHand) {
  constexpr u32 kPos = 0x806A0000;
  // The stub gives a unit direction in x and y and a distance of 6 against a spacing of 4, so the
  // segment has to be set again at the spacing.
  f.stub(kDirection, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(0.6f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-0.8f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(0.0f));
    c.regs.fpr[1] = {6.0, 6.0};  // beyond the spacing
  });
  f.set_u32(kFighter + 0x10, 358);
  f.set_f32(kAttrs + 0x38, 4.0f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kSeg1 + 0x14 + 4 * i, 1.0f + f32(i));
  // The new place is the tip plus the direction times the spacing, rounded to single once at the
  // end: about 1 + 0.6 x 4 = 3.4 and 2 - 0.8 x 4 = -1.2. Rounding the product first could differ
  // in the last bit.
  const f32 expected[] = {f32(std::fma(f64(0.6f), 4.0, 1.0)), f32(std::fma(f64(-0.8f), 4.0, 2.0)), 3.0f};
  // Both roads are tried with and without other bits in the flag byte, so the store must set 0x80
  // and keep the rest: 0x45 becomes 0xC5.
  for (const u8 flags : {u8(0x80), u8(0x80 | 0x45), u8(0), u8(0x45)}) {
    SCOPED_TRACE(int(flags));
    f.clear_calls();
    f.set_u8(kSeg0 + 0x2C, flags);
    // The old place is far from the expected one, so a step that forgot to move the segment would
    // show.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kSeg0 + 0x14 + 4 * i, 50.0f);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kAttrs;
    f.cpu().regs.gpr[6] = kFighter;
    run(0x802BA760, kSeg1);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    const bool paid = (flags & 0x80) != 0;
    // A segment already out has a path behind it, so its history is advanced. One just paid out
    // begins at a new place and has its history reset.
    ASSERT_EQ(item_smoke::call_targets(f),
              (std::vector<u32>{kDirection, paid ? kAdvanceHistory : kResetHistory, kFollow}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), paid ? kSeg0 + 0x14 : kPos);
    EXPECT_EQ(calls[0].arg(4), kSeg1 + 0x14);
    EXPECT_EQ(calls[0].arg(5), sp_before - 80 + 0x1C);
    EXPECT_EQ(calls[1].arg(3), kSeg0);
    EXPECT_EQ(calls[2].arg(3), kSeg0);
    EXPECT_EQ(calls[2].arg(4), kPos);
    EXPECT_EQ(calls[2].arg(5), kAttrs);
    EXPECT_EQ(calls[2].farg(1), 4.0);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(kSeg0 + 0x14 + 4 * i), std::bit_cast<u32>(expected[i])) << i;
    EXPECT_EQ(rt::read8(f.cpu(), kSeg0 + 0x2C), flags | 0x80);
    // The tip itself stays.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(kSeg1 + 0x14 + 4 * i), std::bit_cast<u32>(1.0f + f32(i))) << i;
  }
}

TEST_F(KerrathGrappleBuild, LengthsAreScaledAndTheMarkedOnesTimesTheFactor) {
  // Nine different lengths make a value written to the wrong slot visible.
  for (u32 i = 0; i < 9; ++i) f.set_f32(kAttrs + 0x10 + 4 * i, 10.0f + 0.1f * f32(i));
  // Entries 2, 4, 5, 6 and 7 take the factor as well as the scale. Entries 5 and 7 become 0x4C and
  // 0x54, the speeds used for retracting and reeling in.
  const bool times_factor[] = {false, false, true, false, true, true, true, true, false};
  for (const u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    const f32 factor = variant != 0 ? 2.0f : 1.5f;
    build(variant, f64(0.7f), 0);  // a scale as the fighter's single holds it
    for (u32 i = 0; i < 9; ++i) {
      // Rounding happens after each product, so the order matters: scale first and round to
      // single, then the factor and round again. Entry 2 in variant 1 goes from 10.2 to about 7.14
      // and then to about 14.28.
      f32 v = f32(f64(10.0f + 0.1f * f32(i)) * f64(f32(0.7)));
      if (times_factor[i]) v = f32(f64(factor) * f64(v));
      EXPECT_EQ(w(kAttrs + 0x38 + 4 * i), std::bit_cast<u32>(v)) << i;
      // The inputs must stay as they were, since a later build with another scale starts from them
      // again and would otherwise scale twice.
      EXPECT_EQ(w(kAttrs + 0x10 + 4 * i), std::bit_cast<u32>(10.0f + 0.1f * f32(i))) << i;
    }
  }
}

}  // namespace
}  // namespace item_kerrath_grapple_entries_test
}  // namespace korv::game::item_kerrath_grapple_entries_test
