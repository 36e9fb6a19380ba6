// The held bow on the port fixture: the creation's descriptor, cleared words
// and holder's scale, the removal, the holder told at its end by kind, the
// following of the holder's phase through the two tables (kept, continued
// at the old frame, restarted), the first state and scale when picked up,
// the scale with its order of stores, joint check and marking, and the
// animation's end by frame, by holder and by the holder's query.
#include <gtest/gtest.h>

#include <limits>

#include "projectile_test_fixture.h"

namespace korv::game::item_hestor_bow_phases_test {
namespace item_hestor_bow_phases_test {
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

constexpr u32 kCreateBow = 0x802AF1A4, kDestroyed = 0x802AF298, kRemoveBow = 0x802AF304, kFollow = 0x802AF32C;
constexpr u32 kPickedUp = 0x802AF434, kAnim5 = 0x802AF64C, kPhys5 = 0x802AF844, kColl5 = 0x802AF848;
constexpr u32 kAnim6 = 0x802AF90C, kPhys6 = 0x802AF914, kColl6 = 0x802AF918, kEvtUnk = 0x802AF920;

// These are all stubbed, so a test sees which were called, in what order and with what arguments.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kStateHook = 0x802694CC, kKeepFrame = 0x80268DD4;
constexpr u32 kRemove = 0x8026A8EC, kHang = 0x8026AB54, kForget = 0x8026B894, kMarkDirty = 0x803732E8;
// Kinds 76 and 77 ask these three about the holder; kinds 142 and 143 ask the kCopy ones below.
constexpr u32 kModelScale = 0x800869D4, kPhase = 0x800ECBC4, kUnset = 0x800ECC6C, kActive = 0x800ECCCC;
constexpr u32 kCopyPhase = 0x800FB394, kCopyUnset = 0x800FB444, kCopyActive = 0x800FB470;
constexpr u32 kAlready = 0x803F6F08, kContinues = 0x803F6F24;
// State 2 ends at the first limit, state 5 at or past the second.
constexpr u32 kLimitA = 0x804DCF40, kLimitB = 0x804DCF44;

// The expected holder. kOwner is a different address, which lets a test show an owner that is not
// the holder.
constexpr u32 kFighter = 0x806D0000;
constexpr u32 kHolderScale = kItem + 0xDD4, kHolder = kItem + 0xDD8, kFrame = kItem + 0x5CC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Sets up a bow of kind 76 in its holder's hands, with every callee stubbed. Tests change single
// words of this item and queue answers by callee address in words and floats.
struct Bow : Projectile {
  Bow() : Projectile({"vantor/it/kinds/ithestorbow"}) {
    stub_all({kCreate, kEnterState, kStateHook, kKeepFrame, kRemove, kHang, kForget, kMarkDirty, kModelScale, kPhase,
              kUnset, kActive, kCopyPhase, kCopyUnset, kCopyActive});
    // Phase tables: the state each phase already is, and the state each
    // phase continues from.
    const u32 already[] = {0, 1, 2, 3, 4, 5, 6};
    // 9 is a state no test puts the bow in, so phases 0, 3 and 6 never continue at the old frame.
    const u32 continues[] = {9, 0, 1, 9, 3, 4, 9};
    for (u32 i = 0; i < 7; ++i) {
      f.set_u32(kAlready + 4 * i, already[i]);
      f.set_u32(kContinues + 4 * i, continues[i]);
    }
    f.set_f32(kLimitA, 12.0f);
    f.set_f32(kLimitB, 30.0f);
    // The item's owner word and the holder the bow remembers are equal here, so the holder check
    // passes until a test changes one of them.
    f.set_u32(kItem + 0x518, kFighter);
    f.set_u32(kHolder, kFighter);
    f.set_u32(kItem + 0x10, 76);
    f.set_f32(kHolderScale, 1.25f);
  }
  // The targets in call order. Comparing the whole list also proves that nothing else was called.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_scaled() {
    EXPECT_EQ(get(kRoot + 0x2C), 1.25f);
    EXPECT_EQ(get(kRoot + 0x30), 1.25f);
    EXPECT_EQ(get(kRoot + 0x34), 1.25f);
  }
};

TEST_F(Bow, CreationHangsTheBowAtTheHoldersScale) {
  set_vec(kPos, 2.5f, -1.5f, 40.0f);
  // Filled with 5 so that the clearing shows.
  for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) f.set_u32(kItem + w, 5);
  // All ones, so that a single cleared bit shows: the byte becomes 0xFF without 0x10, which is
  // 0xEF.
  f.set_u32(kItem + 0xDCC, 0xFFFFFFFF);
  // Differs from the fighter passed in, to tell which of the two the creation uses. The model
  // scale is asked of this word, while the remembered holder and the hanging use the argument.
  f.set_u32(kItem + 0x518, kOwner);  // the core's owner word
  u32 desc = 0;
  // The descriptor is in the creation's frame, so its fields are checked from inside the call.
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, desc + 0x08), 143u);
    EXPECT_EQ(rt::read32(c, desc + 0x20), bits(2.5f));
    // The z of 40.0 passed in is dropped: the descriptor gets 0, and its second copy of the
    // position is made after that.
    EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x14), bits(2.5f));
    EXPECT_EQ(rt::read32(c, desc + 0x1C), 0u);  // the copy's z is the cleared one
    EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read32(c, desc + 0x00), kFighter);
    EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
    EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80u);
    EXPECT_EQ(rt::read32(c, desc + 0x40), 0u);
    c.regs.gpr[3] = kGObj;
  });
  floats[kModelScale] = {0.75f};
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x8B;
  f.cpu().regs.gpr[6] = 143;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.clear_calls();
  const mem::WriteLog log = f.call(kCreateBow);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The descriptor starts 0x24 into a frame of 136 bytes.
  EXPECT_EQ(desc, frame(136) + 0x24);
  EXPECT_EQ(order(), (std::vector<u32>{kCreate, kModelScale, kHang}));
  EXPECT_EQ(f.calls()[1].arg(3), kOwner);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), kFighter);
  EXPECT_EQ(f.calls()[2].arg(5), 0x8Bu);
  for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) EXPECT_EQ(word(kItem + w), 0u);
  // The four words are cleared from the highest address down.
  EXPECT_EQ(store_addresses(log, kItem + 0xDAC, kItem + 0xDBC),
            (std::vector<u32>{kItem + 0xDB8, kItem + 0xDB4, kItem + 0xDB0, kItem + 0xDAC}));
  EXPECT_EQ(u32(rt::read8(f.cpu(), kItem + 0xDCC)), 0xEFu);
  EXPECT_EQ(get(kHolderScale), 0.75f);
  EXPECT_EQ(word(kHolder), kFighter);

  // When nothing is created the null is returned, with no scale asked, nothing hung and no item
  // touched.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kCreateBow);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kCreate}));
}

TEST_F(Bow, RemovalAndTheHolderToldAtTheEnd) {
  // Calls the port directly, because run passes kGObj in r3.
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kRemoveBow);
  EXPECT_TRUE(f.calls().empty());
  run(kRemoveBow);
  ASSERT_EQ(order(), (std::vector<u32>{kRemove}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);

  struct Case {
    u32 kind, owner, told;
  };
  // 75, 78, 141 and 144 lie just outside the two pairs of kinds. 0x8000004C is 76 with the top bit
  // set, so the whole word has to match. In the last case there is no owner to tell.
  const Case cases[] = {
      {76, kFighter, kUnset},      {77, kFighter, kUnset},
      {142, kFighter, kCopyUnset}, {143, kFighter, kCopyUnset},
      {75, kFighter, 0},           {78, kFighter, 0},
      {141, kFighter, 0},          {144, kFighter, 0},
      {0x8000004C, kFighter, 0},   {76, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0x518, k.owner);
    run(kDestroyed);
    if (k.told == 0) {
      EXPECT_TRUE(f.calls().empty());
    } else {
      ASSERT_EQ(order(), (std::vector<u32>{k.told}));
      EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    }
  }
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kDestroyed);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Bow, FollowsTheHoldersPhase) {
  struct Case {
    const char* what;
    u32 kind, phase, state;
    bool changes, keeps_frame;
  };
  // Phase 2 in state 1 is not the state the first table gives, 2, but is the one the second gives,
  // so the bow changes and keeps its frame. Phase 2 in state 4 matches neither and restarts, as
  // does phase 0 in state 5, whose second entry is 9.
  const Case cases[] = {
      {"already in that phase", 76, 2, 2, false, false},
      {"continues from the old state", 77, 2, 1, true, true},
      {"restarts", 76, 2, 4, true, false},
      {"the copy's phase", 142, 4, 3, true, true},
      {"the copy restarts", 143, 0, 5, true, false},
      {"phase 6 ends", 76, 6, 2, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0x24, k.state);
    f.set_f32(kFrame, 17.5f);
    // Enough to tell the pairs apart here, as the cases use no kinds but 76, 77, 142 and 143.
    const bool copy = k.kind >= 142;
    words[copy ? kCopyPhase : kPhase] = {k.phase};
    run(kFollow);
    const u32 asked = copy ? kCopyPhase : kPhase;
    ASSERT_EQ(f.calls_to(asked).size(), 1u);
    EXPECT_EQ(f.calls_to(asked)[0].arg(3), kFighter);
    EXPECT_TRUE(f.calls_to(copy ? kPhase : kCopyPhase).empty());
    if (!k.changes) {
      EXPECT_EQ(order(), (std::vector<u32>{asked}));
      continue;
    }
    // The frame is put back after the state is entered, and it has to be the 17.5 the item had
    // before the change.
    std::vector<u32> expected{asked, kEnterState, kStateHook};
    if (k.keeps_frame) expected.push_back(kKeepFrame);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(f.calls()[1].arg(4), k.phase);
    EXPECT_EQ(f.calls()[1].arg(5), 2u);
    if (k.keeps_frame) {
      EXPECT_EQ(f.calls()[3].arg(3), kGObj);
      EXPECT_EQ(f.calls()[3].farg(1), 17.5);
    }
  }
  // The holder check: no holder, or an owner that is not it.
  for (const auto& [holder, owner] : {std::pair{0u, 0u}, std::pair{kFighter, kOwner}}) {
    // The first pair has holder and owner equal but both null, so being equal is not enough: there
    // must be a holder as well.
    f.set_u32(kHolder, holder);
    f.set_u32(kItem + 0x518, owner);
    run(kFollow);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(Bow, AKindWithoutAPhaseCountsAsTheLastOne) {
  // The guest leaves the phase of another kind undefined; it is taken as
  // phase 6, the holder having left the special.
  f.set_u32(kItem + 0x10, 100);
  // Phase 6 in state 6 is already shown, so nothing happens. From state 2 it enters 6 without
  // keeping the frame, and in neither case is a phase asked for.
  f.set_u32(kItem + 0x24, 6);
  run(kFollow);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0x24, 2);
  run(kFollow);
  EXPECT_EQ(order(), (std::vector<u32>{kEnterState, kStateHook}));
  EXPECT_EQ(f.calls()[0].arg(4), 6u);
}

TEST_F(Bow, PickedUpEntersTheFirstStateAndScales) {
  struct Case {
    u32 phase, state;  // 0: no change
  };
  // Phase 0 enters state 0, and phases 3 and 6 both enter state 3. 99 marks the phases for which
  // the bow is neither changed nor scaled.
  const Case cases[] = {{0, 0}, {3, 3}, {6, 3}, {1, 99}, {2, 99}, {4, 99}, {5, 99}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.phase);
    // Zeroed so that a scale left by the previous case cannot pass for a new one. The flags are
    // zeroed too, which makes the scaling mark the joint.
    f.set_u32(kRoot + 0x2C, 0);
    f.set_u32(kRoot + 0x14, 0);
    words[kPhase] = {k.phase};
    run(kPickedUp);
    if (k.state == 99) {
      EXPECT_EQ(order(), (std::vector<u32>{kPhase}));
      EXPECT_EQ(word(kRoot + 0x2C), 0u);
      continue;
    }
    EXPECT_EQ(order(), (std::vector<u32>{kPhase, kEnterState, kStateHook, kMarkDirty}));
    EXPECT_EQ(f.calls()[1].arg(4), k.state);
    EXPECT_EQ(f.calls()[1].arg(5), 2u);
    expect_scaled();
  }
  // The owner is no longer the remembered holder, so not even the phase is asked.
  f.set_u32(kItem + 0x518, kOwner);
  run(kPickedUp);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Bow, ScaleStoresItsVectorAndMarksTheJoint) {
  struct Case {
    const char* what;
    u32 flags;
    bool marks;
  };
  // Bit 0x40 alone keeps the joint from being marked, 0x800000 beside it brings the marking back,
  // and 0x2000000 prevents it. The scale is stored in all four cases.
  const Case cases[] = {
      {"clean", 0x40, false}, {"dirty", 0, true}, {"dirty by 0x800000", 0x800040, true}, {"kept", 0x2000000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x14, k.flags);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kColl5);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The scale is first built as a vector in the 40-byte frame, z before y before x, and then
    // copied to the joint.
    EXPECT_EQ(store_addresses(log, frame(40) + 0x10, frame(40) + 0x1C),
              (std::vector<u32>{frame(40) + 0x18, frame(40) + 0x14, frame(40) + 0x10}));
    expect_scaled();
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks ? 1u : 0u);
  }
  f.set_u32(kGObj + 0x28, 0);
  u32 line = 0;
  // Records the line and throws, so the port does not go on to store through the null joint.
  f.stub(0x80388220, [&](rt::Cpu& c) {
    line = c.regs.gpr[4];
    EXPECT_EQ(c.regs.gpr[3], 0x804D5438u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5440u);
    throw AssertStop{line};
  });
  try {
    run(kColl5);
  } catch (const AssertStop&) {
  }
  // line starts at 0, so the test also fails if the assertion never comes.
  EXPECT_EQ(line, 760u);
}

TEST_F(Bow, AnimationEndsByFrameHolderOrQuery) {
  struct Case {
    const char* what;
    u32 kind, state;
    f32 frame;
    u32 owner, active;
    u32 result;
    std::vector<u32> calls;
  };
  // State 2 ends at exactly 12.0 but not at 20.0, and state 5 ends at 30.0 and at 31.0. State 3 at
  // 12.0 does not end, so the limit belongs to the state. When no frame ends it, the phase is
  // followed and then the holder is asked, and any nonzero answer ends the bow.
  const Case cases[] = {
      {"state 2 at A", 76, 2, 12.0f, kFighter, 0, 1, {kMarkDirty, kUnset}},
      {"state 5 at B", 142, 5, 30.0f, kFighter, 0, 1, {kMarkDirty, kCopyUnset}},
      {"state 5 past B", 77, 5, 31.0f, kFighter, 0, 1, {kMarkDirty, kUnset}},
      {"state 2 between", 76, 2, 20.0f, kFighter, 0, 0, {kMarkDirty, kPhase, kActive}},
      {"a frame not a number", 76, 2, kNaN, kFighter, 0, 0, {kMarkDirty, kPhase, kActive}},
      {"state 3 at A follows the phase", 76, 3, 12.0f, kFighter, 0, 0, {kMarkDirty, kPhase, kActive}},
      {"the holder's query ends it", 76, 3, 0.0f, kFighter, 1, 1, {kMarkDirty, kPhase, kActive}},
      {"any nonzero answer", 143, 3, 0.0f, kFighter, 0x80000000, 1, {kMarkDirty, kCopyPhase, kCopyActive}},
      {"a changed holder", 76, 3, 0.0f, kOwner, 0, 1, {kMarkDirty}},
      {"no owner at the frame end", 76, 2, 12.0f, 0, 0, 1, {kMarkDirty}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0x24, k.state);
    f.set_f32(kFrame, k.frame);
    f.set_u32(kItem + 0x518, k.owner);
    f.set_u32(kRoot + 0x14, 0);
    // The phase answered equals the state, which the first table counts as already shown.
    // Following it therefore changes nothing, and the expected calls hold no state entry.
    words[kPhase] = {k.state};
    words[kCopyPhase] = {k.state};
    words[kActive] = {k.active};
    words[kCopyActive] = {k.active};
    EXPECT_EQ(run(kAnim5), k.result);
    EXPECT_EQ(order(), k.calls);
    // The joint marking is the one call about the bow itself; the others have to name the fighter.
    for (const testing::StubCall& c : f.calls())
      if (c.target != kMarkDirty) {
        EXPECT_EQ(c.arg(3), kFighter);
      }
    // The scale is applied even on the frame the bow ends.
    expect_scaled();
    words[kPhase].clear();
    words[kCopyPhase].clear();
  }
}

// State 6 ends at once: its animation and collision both answer 1. The two physics callbacks do
// nothing, and the event passes its second argument on to be forgotten.
TEST_F(Bow, TheLastStatesCallbacks) {
  f.cpu().regs.gpr[3] = 0;
  EXPECT_EQ(run(kAnim6), 1u);
  f.cpu().regs.gpr[3] = 0;
  EXPECT_EQ(run(kColl6), 1u);
  run(kPhys5);
  run(kPhys6);
  EXPECT_TRUE(f.calls().empty());
  run(kEvtUnk, kOwner);
  ASSERT_EQ(order(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kOwner);
}

TEST_F(Bow, TheCollisionAnswersZeroWhateverItsCallsLeft) {
  // No flags set, so the collision does make a call that leaves a value in r3.
  f.set_u32(kRoot + 0x14, 0);
  // An arbitrary nonzero answer. The collision has to set r3 to 0 itself and not return what the
  // marking left there.
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kColl5), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kMarkDirty}));
}

}  // namespace
}  // namespace item_hestor_bow_phases_test
}  // namespace korv::game::item_hestor_bow_phases_test
