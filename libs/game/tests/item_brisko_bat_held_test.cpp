// The held bat on the port fixture: both creators' descriptors (the position
// in place before the facing is asked), their script words, lifetime and
// hand-over, and their empty branches; the removal; the first state by the
// script words; the forward attack's show, hide and release; and the common
// states' scale from the holder with its joint checks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "guest_branch.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_brisko_bat_held_test {
namespace item_brisko_bat_held_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;

// The suffix 0 marks the callbacks of the forward attack's state and 1 those of the common states.
// The last entry takes a second object and passes it on.
constexpr u32 kAttack = 0x802AD478, kCommon = 0x802AD590, kRelease = 0x802AD6B8, kPickedUp = 0x802AD6F0;
constexpr u32 kAnim0 = 0x802AD768, kPhys0 = 0x802AD8D0, kColl0 = 0x802AD8D4, kAnim1 = 0x802AD8DC;
constexpr u32 kPhys1 = 0x802AD9F0, kColl1 = 0x802AD9F4, kEvtUnk = 0x802AD9FC;

constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kStateHook = 0x802694CC, kRemove = 0x8026A8EC;
constexpr u32 kHang = 0x8026AB54, kSetLife = 0x80275158, kForget = 0x8026B894, kMarkDirty = 0x803732E8;
constexpr u32 kFacing = 0x800865C0, kPosOf = 0x80086644, kInCommonState = 0x800BF228;
constexpr u32 kCheckRemove = 0x80114CC0, kSetNull = 0x80114D34, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C;

constexpr u32 kFighter = 0x806D0000, kHolderRoot = 0x806A0000, kChild = 0x806B0000;
// The item keeps the GObj of the fighter holding it in this word. A null here means that nobody
// holds the bat, and several callbacks branch on it.
constexpr u32 kBatHolder = kItem + 0xDD4;

// Descriptor fields are read from guest memory as raw words, so the expected floats are turned
// into bits for the comparison.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The bat's root joint gets a child, which is the joint that is shown or hidden, and the holder
// gets a root joint of its own. Answers placed in words belong to a stub's address and stay there
// until a test clears or replaces them.
struct Bat : Projectile {
  Bat() : Projectile({"vantor/it/kinds/itbriskobat"}) {
    stub_all({kCreate, kEnterState, kStateHook, kRemove, kHang, kSetLife, kForget, kMarkDirty, kFacing, kPosOf,
              kInCommonState, kCheckRemove, kSetNull, kSetFlags, kClearFlags});
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kFighter + 0x28, kHolderRoot);
  }
  // The complete list of called addresses is compared in order, so an extra call or a swapped pair
  // fails the test, not just a missing call.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The words start with values the creators would not write, so a skipped store shows up. The
  // holder starts at null for the same reason.
  void preset() {
    for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) f.set_u32(kItem + w, 0x77);
    f.set_u32(kItem + 0xDCC, 0xFFFFFFFF);
    f.set_u32(kBatHolder, 0);
  }
  // The four script words are stored from the highest address down, which the write log shows and
  // final memory could not. The flag byte must lose bit 0x10 and keep the rest, from 0xFF to 0xEF.
  void expect_made(const mem::WriteLog& log, u32 script) {
    for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) EXPECT_EQ(word(kItem + w), script);
    EXPECT_EQ(store_addresses(log, kItem + 0xDAC, kItem + 0xDBC),
              (std::vector<u32>{kItem + 0xDB8, kItem + 0xDB4, kItem + 0xDB0, kItem + 0xDAC}));
    EXPECT_EQ(u32(rt::read8(f.cpu(), kItem + 0xDCC)), 0xEFu);
    EXPECT_EQ(word(kBatHolder), kFighter);
  }
};

// The descriptor is checked inside the creation stub, where its content is what the real service
// would receive. Both positions in it take z as 0 although the caller passed 99. The calls after
// the creation set a lifetime of 1200 and then hang the bat on the fighter with the joint number
// from r5.
TEST_F(Bat, TheForwardAttacksCreator) {
  preset();
  set_vec(kPos, 3.5f, 7.25f, 99.0f);
  u32 desc = 0;
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, desc + 0x08), 101u);
    EXPECT_EQ(rt::read32(c, desc + 0x20), bits(3.5f));
    EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x18), bits(7.25f));
    EXPECT_EQ(rt::read32(c, desc + 0x1C), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read32(c, desc + 0x00), kFighter);
    EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
    EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0u);  // not set: the bat is held
    EXPECT_EQ(rt::read32(c, desc + 0x40), 0u);
    c.regs.gpr[3] = kGObj;
  });
  // A stack byte with its top bit set shows the flag written as 0.
  f.set_u8(frame(0x80) + 0x20 + 0x44, 0xFF);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0xAA;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.clear_calls();
  const mem::WriteLog log = f.call(kAttack);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(desc, frame(0x80) + 0x20);
  // The byte was 0xFF before the call and is 0x7F after it. The creator clears the top bit
  // explicitly and leaves the other seven as the stack had them.
  EXPECT_EQ(u32(rt::read8(f.cpu(), desc + 0x44)), 0x7Fu);
  EXPECT_EQ(order(), (std::vector<u32>{kCreate, kSetLife, kHang}));
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].farg(1), 1200.0);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), kFighter);
  EXPECT_EQ(f.calls()[2].arg(5), 0xAAu);
  expect_made(log, 0);
}

// The facing stub checks the descriptor at the moment it is called, so asking for the facing
// before the position is stored fails the test. The holder's z of 12 is dropped for 0. The
// lifetime call does not appear in this creator's order, and its script words are 1 where the
// forward attack has 0.
TEST_F(Bat, TheCommonStatesCreatorPlacesThePositionBeforeAskingTheFacing) {
  preset();
  f.stub(kPosOf, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], kFighter);
    EXPECT_EQ(c.regs.gpr[4], frame(0x80) + 0x18);
    rt::write32(c, c.regs.gpr[4], bits(-4.5f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(6.0f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(12.0f));
  });
  f.stub(kFacing, [](rt::Cpu& c) {
    const u32 desc = frame(0x80) + 0x24;
    EXPECT_EQ(rt::read32(c, desc + 0x20), bits(-4.5f));
    EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x14), bits(-4.5f));
    EXPECT_EQ(rt::read32(c, desc + 0x1C), 0u);
    c.regs.fpr[1] = {-1.0, -1.0};
  });
  u32 desc = 0;
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, desc + 0x08), 101u);
    EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
    EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0u);
    c.regs.gpr[3] = kGObj;
  });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0x31;
  f.clear_calls();
  const mem::WriteLog log = f.call(kCommon);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(desc, frame(0x80) + 0x24);
  EXPECT_EQ(order(), (std::vector<u32>{kPosOf, kFacing, kCreate, kHang}));
  EXPECT_EQ(f.calls()[1].arg(3), kFighter);
  EXPECT_EQ(f.calls()[3].arg(4), kFighter);
  EXPECT_EQ(f.calls()[3].arg(5), 0x31u);
  expect_made(log, 1);
}

// With no fighter, a creator may touch its own stack frame but no object, hence the lower bound on
// every logged address. When the creation answers 0, it is the last call made, and the script
// words keep their 0x77 because there is no item to write to.
TEST_F(Bat, CreatorsWithNoFighterOrNoItem) {
  for (const u32 fn : {kAttack, kCommon}) {
    preset();
    f.cpu().regs.gpr[3] = 0;
    f.cpu().regs.gpr[4] = kPos;
    f.clear_calls();
    const mem::WriteLog log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
    for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, frame(0x80)) << std::hex << e.addr;

    words[kCreate] = {0};
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.clear_calls();
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(order().back(), kCreate);
    EXPECT_EQ(word(kItem + 0xDAC), 0x77u);
  }
}

// A null object is ignored. Otherwise the holder word and the word at 0x518 are cleared, so the
// item keeps no link to the fighter after the removal.
TEST_F(Bat, RemovalAndTheFirstState) {
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kRelease);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kBatHolder, kFighter);
  f.set_u32(kItem + 0x518, kFighter);
  run(kRelease);
  EXPECT_EQ(order(), (std::vector<u32>{kRemove}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(word(kBatHolder), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);

  struct Case {
    u32 var0, var1, var2, var3, state;
  };
  // State 1 follows from any one of the four script words being nonzero. 0x80000000 is among the
  // cases to show that this is a test against zero and not for a positive number.
  const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 0, 0, 0x80000000, 1}, {0, 2, 0, 0, 1}, {0, 0, 3, 0, 1}};
  for (const Case& k : cases) {
    f.set_u32(kItem + 0xDAC, k.var0);
    f.set_u32(kItem + 0xDB0, k.var1);
    f.set_u32(kItem + 0xDB4, k.var2);
    f.set_u32(kItem + 0xDB8, k.var3);
    run(kPickedUp);
    EXPECT_EQ(order(), (std::vector<u32>{kEnterState, kStateHook}));
    EXPECT_EQ(f.calls()[0].arg(4), k.state);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
  }
}

// Letting go needs an answer of exactly 1; an answer of 2 keeps the bat in hand. The fighter's own
// reference is cleared through kSetNull if the item's word at 0x518 also names that fighter.
// Without a holder the question is not asked, and the result is 1 at once.
TEST_F(Bat, TheForwardAttackShowsHidesAndLetsGo) {
  struct Case {
    const char* what;
    u32 var0, root, holder, owner, check;
    u32 result;
    bool set_null;
  };
  const Case cases[] = {
      {"shown, still held", 0, kRoot, kFighter, kFighter, 0, 0, false},
      {"hidden, still held", 5, kRoot, kFighter, kFighter, 0, 0, false},
      {"an answer of 2 keeps it", 0, kRoot, kFighter, kFighter, 2, 0, false},
      {"let go", 0, kRoot, kFighter, kFighter, 1, 1, true},
      {"let go by another owner", 0, kRoot, kFighter, kOwner, 1, 1, false},
      {"no holder", 0, kRoot, 0, kFighter, 0, 1, false},
      {"no root joint", 0x80000000, 0, kFighter, kFighter, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDAC, k.var0);
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kBatHolder, k.holder);
    f.set_u32(kItem + 0x518, k.owner);
    words[kCheckRemove] = {k.check};
    EXPECT_EQ(run(kAnim0), k.result);
    // A nonzero first script word sets flag 0x10 on the child joint to hide it, and zero clears
    // the flag again. This call comes first, before the holder is looked at. With no root joint it
    // is still made, with a null child.
    const u32 flags_fn = k.var0 != 0 ? kSetFlags : kClearFlags;
    ASSERT_EQ(f.calls().at(0).target, flags_fn);
    EXPECT_EQ(f.calls()[0].arg(3), k.root == 0 ? 0u : kChild);
    EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kCheckRemove).size(), k.holder != 0 ? 1u : 0u);
    if (k.holder != 0) {
      EXPECT_EQ(f.calls_to(kCheckRemove)[0].arg(3), k.holder);
    }
    ASSERT_EQ(f.calls_to(kSetNull).size(), k.set_null ? 1u : 0u);
    if (k.set_null) {
      EXPECT_EQ(f.calls_to(kSetNull)[0].arg(3), kFighter);
    }
    if (k.result == 1) {
      EXPECT_EQ(word(kBatHolder), 0u);
      EXPECT_EQ(word(kItem + 0x518), 0u);
    } else {
      EXPECT_EQ(word(kBatHolder), k.holder);
    }
    // The queued answer is dropped so that it cannot carry over to the next case.
    words[kCheckRemove].clear();
  }
}

TEST_F(Bat, TheCommonStatesFollowTheHoldersScale) {
  struct Case {
    const char* what;
    u32 holder, in_state, flags;
    bool scaled, marks;
  };
  const Case cases[] = {
      {"in the state", kFighter, 1, 0, true, true},         {"clean joint", kFighter, 1, 0x40, true, false},
      {"kept matrix", kFighter, 1, 0x2000000, true, false}, {"left the state", kFighter, 0, 0, false, false},
      {"an answer of 2", kFighter, 2, 0, false, false},     {"no holder", 0, 1, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kBatHolder, k.holder);
    f.set_f32(kHolderRoot + 0x30, 1.75f);
    f.set_f32(kHolderRoot + 0x2C, 9.0f);
    f.set_u32(kRoot + 0x14, k.flags);
    set_vec(kRoot + 0x2C, 0.5f, 0.5f, 0.5f);
    words[kInCommonState] = {k.in_state};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kAnim1);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.calls_to(kInCommonState).size(), k.holder != 0 ? 1u : 0u);
    if (!k.scaled) {
      EXPECT_EQ(get(kRoot + 0x30), 0.5f);
      continue;
    }
    EXPECT_EQ(f.calls_to(kInCommonState)[0].arg(3), kFighter);
    // The three components are first built on the stack, from the last to the first, and then
    // copied to the joint.
    EXPECT_EQ(store_addresses(log, frame(56) + 0x24, frame(56) + 0x30),
              (std::vector<u32>{frame(56) + 0x2C, frame(56) + 0x28, frame(56) + 0x24}));
    EXPECT_EQ(get(kRoot + 0x2C), 1.75f);
    EXPECT_EQ(get(kRoot + 0x30), 1.75f);
    EXPECT_EQ(get(kRoot + 0x34), 1.75f);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks ? 1u : 0u);
    words[kInCommonState].clear();
  }
  // The joint checks stop the call, each from its own site: the holder's
  // scale read (888) is the first, the bat's scale write (760) the second;
  // the write's vector check (the third) cannot fire.
  plant_calls(f, kAnim1, {kInCommonState, 0x80388220, 0x80388220, 0x80388220, kMarkDirty});
  // A missing holder joint stops at 888 and a missing bat joint at 760. The holder's joint is
  // valid in the second case, since otherwise the first check would stop the call before the
  // second is reached.
  for (const auto& [holder_root, bat_root, line] : {std::tuple{0u, kRoot, 888u}, std::tuple{kHolderRoot, 0u, 760u}}) {
    f.set_u32(kBatHolder, kFighter);
    f.set_u32(kFighter + 0x28, holder_root);
    f.set_u32(kGObj + 0x28, bat_root);
    words[kInCommonState] = {1};
    u32 seen = 0;
    f.stub(0x80388220, [&](rt::Cpu& c) {
      seen = c.regs.gpr[4];
      EXPECT_EQ(c.regs.gpr[3], 0x804D5418u);
      EXPECT_EQ(c.regs.gpr[5], 0x804D5420u);
      // The stub throws to leave the function in the middle. Returning from it would let the code
      // go on with a null joint.
      throw AssertStop{seen};
    });
    try {
      run(kAnim1);
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(seen, line);
    const std::vector<testing::StubCall> stops = f.calls_to(0x80388220);
    ASSERT_EQ(stops.size(), 1u);
    // The return address tells the two asserts apart. They stand second and third in the planted
    // list, and with four bytes for each call they return to 8 and 12 past the function's start.
    EXPECT_EQ(stops[0].lr, kAnim1 + (line == 888 ? 8u : 12u));
    EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
  }
}

// Both collision callbacks answer 0, and the physics callbacks make no calls. The last callback
// hands its second argument on to the forget service.
TEST_F(Bat, TheStatesOtherCallbacks) {
  for (const u32 fn : {kColl0, kColl1}) {
    f.cpu().regs.gpr[3] = 9;
    EXPECT_EQ(run(fn), 0u);
  }
  run(kPhys0);
  run(kPhys1);
  EXPECT_TRUE(f.calls().empty());
  run(kEvtUnk, kOwner);
  ASSERT_EQ(order(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kOwner);
}

// The called services leave 0x5A5A5A5A in r3, once on the path that stops after the state question
// and once on the path that ends with marking the joint. The function has to set its own 0 on
// both.
TEST_F(Bat, TheCommonStatesAnimationAnswersZeroWhateverItsCallsLeft) {
  f.set_u32(kBatHolder, kFighter);
  f.set_u32(kRoot + 0x14, 0);
  words[kInCommonState] = {0x5A5A5A5A};
  EXPECT_EQ(run(kAnim1), 0u);
  words[kInCommonState] = {1};
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kInCommonState, kMarkDirty}));
}

// Each of the two words is stored as zero twice during one call. Final memory looks the same after
// one store as after two, so the write log is compared, and merging the two clears into one would
// fail here.
TEST_F(Bat, LettingGoClearsBothWordsTwice) {
  f.set_u32(kItem + 0xDAC, 0);
  f.set_u32(kBatHolder, kFighter);
  f.set_u32(kItem + 0x518, kFighter);
  words[kCheckRemove] = {1};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kAnim0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(projectile_test::stores_to(log, kBatHolder), (std::vector<u32>{0, 0}));
  EXPECT_EQ(projectile_test::stores_to(log, kItem + 0x518), (std::vector<u32>{0, 0}));
}

}  // namespace
}  // namespace item_brisko_bat_held_test
}  // namespace korv::game::item_brisko_bat_held_test
