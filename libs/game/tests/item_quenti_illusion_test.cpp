// The side special's after-images on the port fixture: the report and halt
// of a second image made while one exists, the image's creation with its
// rotation copy in the frame and its assertions, the spawn's descriptor,
// the set-up with the fighter library's own ground-or-air answer, the end
// tests and lifetimes of the three states, the following of the ghost
// positions (the owner read before each call, the image once), the
// fade-out, the display and the destruction.
#include <gtest/gtest.h>

#include <limits>

#include "projectile_test_fixture.h"

namespace korv::game::item_quenti_illusion_test {
namespace item_quenti_illusion_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kKind;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::stop_text;
using projectile_test::store_addresses;
using projectile_test::stores_to;

// The same guest routines as in the smoke test, some under other names. The collision and event
// callbacks have no address here, as these tests do not run them.
constexpr u32 kDisplay = 0x8029CD18, kMakeImage = 0x8029CD78, kSpawn = 0x8029CEB4, kDmgDealt = 0x8029CF8C;
constexpr u32 kDestroyed = 0x8029CFA0, kSetUp = 0x8029CFF0, kAnim0 = 0x8029D094, kPhys0 = 0x8029D24C;
constexpr u32 kAnim1 = 0x8029D490, kPhys1 = 0x8029D554, kFadeOut = 0x8029D798, kAnim2 = 0x8029D7EC;
constexpr u32 kPhys2 = 0x8029D870;

constexpr u32 kGroundAir = 0x800865CC, kLeftSpecial = 0x800E9E78, kCommand = 0x800E9EA0, kGhostPos = 0x800E9EAC;
constexpr u32 kGhostAngle = 0x800E9ED4, kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kUngrabbable = 0x8026B3A8, kDrawItem = 0x8026EECC, kHideTree = 0x80272A3C, kScale = 0x80272F7C;
constexpr u32 kScaleItem = 0x80274594, kStepNow = 0x802750F8, kReport = 0x803456A8, kDispAll = 0x803709DC;
constexpr u32 kLoadJoint = 0x80370E44, kRemoveAll = 0x80371590, kDirty = 0x803732E8, kDrawMode = 0x80390EB8;
// Kept out of stub_others: a call to it is logged and surfaces as AssertStop, which the assertion
// tests catch.
constexpr u32 kAssert = 0x80388220;

// Here kImage and kNewImage are joints, while kGhostJoint is the item field that points to one.
// kImage stands for an image that already exists, kNewImage for one that kLoadJoint hands out.
constexpr u32 kImage = 0x806A0000, kNewImage = 0x806A1000, kModelDesc = 0x806A2000, kFighter = 0x806A3000;
constexpr u32 kOtherOwner = 0x806A4000;
constexpr u32 kModel = kItem + 0xDD4, kGhostJoint = kItem + 0xDDC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Common ground for both fixtures. It plants the data but stubs only the ghost positions, so that
// a derived fixture can choose which other callees run for real. Owner, model and rotation all
// hold distinct values, so a copy from the wrong place shows up.
struct Illusion : Projectile {
  explicit Illusion(std::initializer_list<std::string_view> units = {"vantor/it/kinds/itquentiillusion"})
      : Projectile(units) {
    f.set_u32(kKind + 0x10, 0x806A5000);
    f.set_u32(0x806A5000, kModelDesc);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kModel, kModelDesc);
    set_vec(kRoot + 0x1C, 0.25f, -0.5f, 0.75f);
    // The fourth word of the rotation. Creation copies all four words, so this one has to be
    // nonzero for the copy to be visible.
    f.set_f32(kRoot + 0x28, 1.0f);
    f.set_f32(kItem + 0x38, 1.75f);
    // Ghost position i is (i, -i, 10 i).
    f.stub(kGhostPos, [this](rt::Cpu& c) {
      const f32 i = f32(c.regs.gpr[4]);
      set_vec(c.regs.gpr[5], i, -i, 10.0f * i);
    });
  }
  // Separate from the constructor because IllusionWithFighterLibrary needs the real kGroundAir. A
  // callee that the unit gains must be added here too.
  void stub_others() {
    stub_all({kGroundAir, kLeftSpecial, kCommand, kGhostAngle, kDebugMark, kCreate, kEnterState, kUngrabbable,
              kDrawItem, kHideTree, kScale, kScaleItem, kStepNow, kReport, kDispAll, kLoadJoint, kRemoveAll, kDirty,
              kDrawMode});
  }
  // Targets of the logged calls, oldest first. Only stubbed routines appear: the real kGroundAir
  // in the fighter library test leaves no entry.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

struct QuentiIllusion : Illusion {
  QuentiIllusion() { stub_others(); }
};

TEST_F(QuentiIllusion, ASecondImageWhileOneExistsIsReportedAndTheGuestHalts) {
  f.set_u32(kGhostJoint, kImage);
  // On PowerPC a caller of a variadic function uses a condition register bit to say whether floats
  // are passed in registers. With every bit set beforehand, the float_args check passes only if
  // the guest clears that bit itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_EQ(stop_text([&] { run(kMakeImage); }), "the guest loops forever in 0x8029cd78");
  EXPECT_EQ(order(), std::vector<u32>{kReport});
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803F6848u);
  EXPECT_FALSE(f.calls_to(kReport).at(0).float_args());
  // The halt must leave the existing image in place.
  EXPECT_EQ(word(kGhostJoint), kImage);
}

// Besides the copies, this pins down when the new joint is marked dirty, which depends on the flag
// word at +0x14.
TEST_F(QuentiIllusion, TheSecondImageTakesTheRotationAndTheScale) {
  struct Case {
    const char* what;
    u32 flags;
    bool marked;
  };
  // Bit 0x40 alone suppresses the mark, and so does 0x02000000. The last case is 0x40 with
  // 0x00800000 added, and the added bit brings the mark back.
  const Case cases[] = {{"clean", 0, true},
                        {"already dirty", 0x40, false},
                        {"no marking", 0x02000000, false},
                        {"the forced test", 0x00800040, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kGhostJoint, 0);
    f.set_u32(kNewImage + 0x14, k.flags);
    words[kLoadJoint] = {kNewImage};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // Called through f.call and not run because the write log is needed; the log of calls then has
    // to be cleared by hand.
    const mem::WriteLog log = f.call(kMakeImage);
    EXPECT_EQ(f.cpu().regs.gpr[3], kNewImage);
    EXPECT_EQ(word(kGhostJoint), 0u);  // the caller keeps it
    EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), kModelDesc);
    // Compared as raw words, so the copy must match bit for bit and not just in float value.
    for (u32 w = 0; w < 4; ++w) EXPECT_EQ(word(kNewImage + 0x1C + 4 * w), word(kRoot + 0x1C + 4 * w));
    EXPECT_EQ(word(frame(56) + 0x14 + 12), word(kRoot + 0x28));  // the copy lies in the frame
    // The value check alone could be met by bytes left on the stack. The write log proves that
    // this call stored the copy in its frame.
    EXPECT_EQ(store_addresses(log, frame(56) + 0x14, frame(56) + 0x24).size() > 0, true);
    const auto scale = f.calls_to(kScale).at(0);
    EXPECT_EQ(scale.arg(3), kNewImage);
    EXPECT_EQ(scale.farg(1), 1.75);
    EXPECT_EQ(order(),
              k.marked ? (std::vector<u32>{kLoadJoint, kDirty, kScale}) : (std::vector<u32>{kLoadJoint, kScale}));
  }
}

TEST_F(QuentiIllusion, TheImagesAssertionsComeInTheOrderOfTheSteps) {
  struct Case {
    const char* what;
    u32 root, made, line, expr;
  };
  // Each case takes away one joint. Both stop straight after the load, so the root is not checked
  // until the image has been loaded; the two share the expression address and differ by line
  // number.
  const Case cases[] = {{"no root joint", 0, kNewImage, 699, 0x804D5378},
                        {"no image loaded", kRoot, 0, 618, 0x804D5378}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kGhostJoint, 0);
    f.set_u32(kGObj + 0x28, k.root);
    words[kLoadJoint] = {k.made};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    try {
      f.call(kMakeImage);
      ADD_FAILURE() << "no assertion";
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, k.line);
    }
    EXPECT_EQ(order(), (std::vector<u32>{kLoadJoint, kAssert}));
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D5370u);
    EXPECT_EQ(a.arg(5), k.expr);
  }
}

TEST_F(QuentiIllusion, SpawnCopiesThePositionTwiceAndStepsTheNewIllusionAtOnce) {
  // Stubbed so that only the spawn's own work is seen, and so that kSetUp shows up in the call
  // order.
  f.stub(kSetUp);
  set_vec(kPos, 6.5f, -1.25f, 42.0f);
  // Fills the descriptor's flag byte in stack space the spawn has yet to claim. The result 0x91 is
  // 0x11 with 0x80 added, which shows that the spawn sets one bit and leaves the other seven as
  // they were.
  f.set_u8(frame(112) + 0x18 + 0x44, 0x11);
  words[kCreate] = {kGObj};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 57;
  // The facing goes in as a float argument and must come out at desc + 0x38 unchanged, sign
  // included.
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const u32 desc = frame(112) + 0x18;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(word(desc + 0x08), 57u);
  for (const u32 at : {desc + 0x14, desc + 0x20}) {
    EXPECT_EQ(get(at), 6.5f);
    EXPECT_EQ(get(at + 4), -1.25f);
    EXPECT_EQ(get(at + 8), 42.0f);  // z as given: this spawn does not clear it
  }
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc + 0x00), kOwner);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x91u);
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // Keeps just the entries at word starts, so that the list below compares the order of the
  // stores.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  // Sixteen of the eighteen words are stored. Offsets 0x0C and 0x10 are absent, so the spawn
  // leaves whatever the stack held there. The position at +0x20 is written before the one at
  // +0x14.
  EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x14, desc + 0x18,
                                   desc + 0x1C, desc + 0x38, desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C,
                                   desc + 0x00, desc + 0x04, desc + 0x44, desc + 0x40}));
  EXPECT_EQ(order(), (std::vector<u32>{kCreate, kSetUp, kDebugMark, kStepNow}));
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kStepNow).at(0).arg(3), kGObj);
  // When creation fails, the spawn returns 0 and must not set up, mark or step anything. r3 is
  // loaded again because the first call overwrote it with its result.
  words[kCreate] = {0};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), std::vector<u32>{kCreate});
}

// The set-up with the fighter library's own ground-or-air answer.
struct IllusionWithFighterLibrary : Illusion {
  // kGroundAir stays real: it follows the owner's +0x2C to kFighter and reads the air word at
  // +0xE0. Just the set-up's other three callees are stubbed.
  IllusionWithFighterLibrary() : Illusion({"vantor/it/kinds/itquentiillusion", "vantor/ft/ftlib"}) {
    stub_all({kEnterState, kUngrabbable, kScaleItem});
    f.set_u32(kOwner + 0x2C, kFighter);
  }
};

TEST_F(IllusionWithFighterLibrary, SetUpEntersTheAirStateOnlyForAnAirWordOfOne) {
  struct Case {
    u32 air, state;
  };
  // The whole word must equal 1. A test of the low bit would pass 0x80000001 and 0xFFFFFFFF, and a
  // test for nonzero would pass 2 as well; all three have to give state 0.
  for (const Case k : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{0xFFFFFFFF, 0}, Case{0x80000001, 0}}) {
    SCOPED_TRACE(k.air);
    f.set_u32(kFighter + 0xE0, k.air);
    f.set_f32(kAttrs, 31.0f);
    // The fields start with the opposite of what is expected: ones where the set-up must write 0,
    // and 0 where it must write the descriptor.
    f.set_u32(kItem + 0xD5C, 0xFFFFFFFF);
    f.set_u32(kModel, 0);
    f.set_u32(kGhostJoint, 0xFFFFFFFF);
    run(kSetUp);
    EXPECT_EQ(get(kItem + 0xD44), 31.0f);
    EXPECT_EQ(word(kItem + 0xD5C), 0u);
    EXPECT_EQ(word(kModel), kModelDesc);
    EXPECT_EQ(word(kGhostJoint), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kEnterState, kScaleItem}));
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(3), kGObj);
    EXPECT_EQ(state.arg(4), k.state);
    EXPECT_EQ(state.arg(5), 2u);
  }
}

TEST_F(QuentiIllusion, StatesZeroAndOneMakeTheImageOnceThenCountDown) {
  // Keeps the fade-out from changing the item, so the lifetime seen is the one the countdown
  // leaves.
  f.stub(kFadeOut);
  for (const u32 anim : {kAnim0, kAnim1}) {
    SCOPED_TRACE(anim);
    f.set_u32(kGhostJoint, 0);
    f.set_f32(kItem + 0xD44, 5.0f);
    words[kLoadJoint] = {kNewImage};
    words[kCommand] = {2};
    EXPECT_EQ(run(anim), 0u);
    EXPECT_EQ(word(kGhostJoint), kNewImage);
    EXPECT_EQ(f.calls_to(kCommand).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kLeftSpecial).at(0).arg(3), kOwner);
    EXPECT_EQ(get(kItem + 0xD44), 4.0f);
    // The request is repeated while the image exists. It must be ignored, since making a second
    // image would halt the guest.
    words[kCommand] = {2};
    EXPECT_EQ(run(anim), 0u);
    EXPECT_TRUE(f.calls_to(kLoadJoint).empty());
    if (anim == kAnim0) {
      // Made in place, its rotation copied through the frame's r1+0x08.
      f.set_u32(kGhostJoint, 0);
      words[kLoadJoint] = {kNewImage};
      words[kCommand] = {2};
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      // A direct call for the write log. kAnim0 uses an 80-byte frame, unlike the 56 bytes of
      // kMakeImage, so the address of the rotation copy differs too.
      const mem::WriteLog log = f.call(kAnim0);
      EXPECT_EQ(word(frame(80) + 0x08 + 12), word(kRoot + 0x28));
      EXPECT_FALSE(store_addresses(log, frame(80) + 0x08, frame(80) + 0x18).empty());
      EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 1.75);
    } else {
      EXPECT_TRUE(f.calls_to(kMakeImage).empty());
    }
  }
}

TEST_F(QuentiIllusion, EndTestsAndTheLifetimeOfEveryState) {
  f.stub(kFadeOut);
  // result and fades describe states 0 and 1. State 2 uses the same rows, but there a fade counts
  // as the end.
  struct Case {
    const char* what;
    u32 owner, left;
    f32 life;
    u32 result;
    bool fades;
  };
  // The order of the tests is owner, then the answer of kLeftSpecial, then the lifetime.
  // 0x80000000 shows that any nonzero answer ends the item. With NaN the comparison against zero
  // is false, so the item neither ends nor fades.
  const Case cases[] = {
      {"owner gone", 0, 0, 5.0f, 1, false},
      {"left the special", kOwner, 1, 5.0f, 1, false},
      {"any answer leaves", kOwner, 0x80000000, 5.0f, 1, false},
      {"lives on", kOwner, 0, 5.0f, 0, false},
      {"reaches zero", kOwner, 0, 1.0f, 0, true},
      {"falls below zero", kOwner, 0, 0.5f, 0, true},
      {"not a number never ends", kOwner, 0, kNaN, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 anim : {kAnim0, kAnim1, kAnim2}) {
      SCOPED_TRACE(anim);
      f.set_u32(kItem + 0x518, k.owner);
      // With an image in place, states 0 and 1 skip its creation and the rows test the end
      // conditions alone.
      f.set_u32(kGhostJoint, kImage);
      f.set_f32(kItem + 0xD44, k.life);
      words[kLeftSpecial] = {k.left};
      const u32 result = run(anim);
      const bool ends = k.result == 1;
      if (anim == kAnim2) {
        // State 2 returns 1 at the point where the other two states would call kFadeOut.
        EXPECT_EQ(result, ends || k.fades ? 1u : 0u);
        EXPECT_TRUE(f.calls_to(kFadeOut).empty());
      } else {
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(f.calls_to(kFadeOut).size(), k.fades ? 1u : 0u);
      }
      if (k.fades) {
        // The stored lifetime is exactly +0.0, even when 0.5 less 1.0 gives -0.5, so the routine
        // clamps it. In states 0 and 1 the stubbed fade-out leaves that value in view.
        EXPECT_EQ(word(kItem + 0xD44), 0u);
      }
      if (ends) {
        // An early end comes before the countdown, so the lifetime is left as it was.
        EXPECT_EQ(get(kItem + 0xD44), k.life);
      }
      if (k.owner == 0) {
        // Without an owner nothing may be called, as the callees take the owner as their argument.
        EXPECT_TRUE(f.calls().empty());
      }
    }
  }
}

TEST_F(QuentiIllusion, FadeOutHidesTheTreeAndEntersStateTwo) {
  f.set_f32(kAttrs + 4, 12.5f);
  run(kFadeOut);
  EXPECT_EQ(get(kItem + 0xD44), 12.5f);
  // The tree is hidden before the state changes, and both calls work on the item being faded.
  EXPECT_EQ(order(), (std::vector<u32>{kHideTree, kEnterState}));
  EXPECT_EQ(f.calls_to(kHideTree).at(0).arg(3), kRoot);
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(3), kGObj);
  EXPECT_EQ(state.arg(4), 2u);
  EXPECT_EQ(state.arg(5), 2u);
}

TEST_F(QuentiIllusion, FollowingPutsBothImagesAtTheirGhostPositions) {
  struct Case {
    u32 function, size, buffer;
  };
  // The two routines do the same work in different frames, so each case gives the frame size and
  // the offset of the image's position buffer: 56 bytes with 0x14, or 64 with 0x1C.
  for (const Case k : {Case{kPhys0, 56, 0x14}, Case{kPhys1, 64, 0x1C}}) {
    SCOPED_TRACE(k.function);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kGhostJoint, kImage);
    // Both flag words are cleared because a joint with 0x40 set would get no dirty mark and the
    // expected order would be shorter.
    f.set_u32(kRoot + 0x14, 0);
    f.set_u32(kImage + 0x14, 0);
    floats[kGhostAngle] = {0.5f, -1.5f};
    // The first call changes the owner word and the image word: the owner
    // is read again, the image is not.
    bool first = true;
    f.stub(kGhostPos, [&](rt::Cpu& c) {
      const f32 i = f32(c.regs.gpr[4]);
      set_vec(c.regs.gpr[5], i, -i, 10.0f * i);
      if (first) {
        f.set_u32(kItem + 0x518, kOtherOwner);
        f.set_u32(kGhostJoint, 0);
      }
      first = false;
    });
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(k.function);
    // The item's part comes first: position 1, angle 1, one mark on the root. Then the image's:
    // position 3, a mark, angle 3, another mark. Setting the position and the rotation each marks
    // the joint.
    EXPECT_EQ(order(), (std::vector<u32>{kGhostPos, kGhostAngle, kDirty, kGhostPos, kDirty, kGhostAngle, kDirty}));
    const auto pos = f.calls_to(kGhostPos);
    EXPECT_EQ(pos[0].arg(3), kOwner);
    EXPECT_EQ(pos[0].arg(4), 1u);
    EXPECT_EQ(pos[0].arg(5), kItem + 0x4C);
    EXPECT_EQ(pos[1].arg(3), kOtherOwner);
    EXPECT_EQ(pos[1].arg(4), 3u);
    EXPECT_EQ(pos[1].arg(5), frame(k.size) + k.buffer);
    const auto angle = f.calls_to(kGhostAngle);
    EXPECT_EQ(angle[0].arg(4), 1u);
    EXPECT_EQ(angle[1].arg(3), kOtherOwner);
    EXPECT_EQ(angle[1].arg(4), 3u);
    EXPECT_EQ(get(kItem + 0x4C), 1.0f);
    EXPECT_EQ(get(kRoot + 0x1C), 0.5f);
    // Ghost 3 is (3, -3, 30). It reaches kImage although the item's field was zeroed during the
    // first call, because the pointer had been read before.
    EXPECT_EQ(get(kImage + 0x38), 3.0f);
    EXPECT_EQ(get(kImage + 0x40), 30.0f);
    EXPECT_EQ(get(kImage + 0x1C), -1.5f);
    const auto dirty = f.calls_to(kDirty);
    EXPECT_EQ(dirty[0].arg(3), kRoot);
    EXPECT_EQ(dirty[1].arg(3), kImage);
    EXPECT_EQ(dirty[2].arg(3), kImage);
    if (k.function == kPhys1) {
      // Eight bytes cleared one by one, then the first again.
      std::vector<u32> cleared;
      for (const mem::WriteLogEntry& e : log)
        if (e.addr >= frame(64) + 8 && e.addr < frame(64) + 16) cleared.push_back(e.addr - frame(64));
      EXPECT_EQ(cleared, (std::vector<u32>{8, 9, 10, 11, 12, 13, 14, 15, 8}));
    }
  }
}

TEST_F(QuentiIllusion, FollowingWithoutAnOwnerOrImage) {
  for (const u32 phys : {kPhys0, kPhys1, kPhys2}) {
    f.set_u32(kItem + 0x518, 0);
    // The image is present, so it is the missing owner that stops all three routines.
    f.set_u32(kGhostJoint, kImage);
    run(phys);
    EXPECT_TRUE(f.calls().empty());
  }
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kGhostJoint, 0);
  run(kPhys2);
  EXPECT_TRUE(f.calls().empty());
  run(kPhys0);
  // Without an image, state 0 still moves the item itself and stops after the first half of the
  // sequence.
  EXPECT_EQ(order(), (std::vector<u32>{kGhostPos, kGhostAngle, kDirty}));
}

TEST_F(QuentiIllusion, FollowingAssertsTheJointsRotation) {
  struct Case {
    const char* what;
    u32 root, flags, line, expr;
  };
  // The null test at 639 comes before the flag test at 640. Flag 0x00020000 marks a joint whose
  // rotation is a quaternion, for which setting a single angle is refused.
  const Case cases[] = {{"no root joint", 0, 0, 639, 0x804D5378}, {"a quaternion", kRoot, 0x00020000, 640, 0x803F6860}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_u32(kRoot + 0x1C, 0x12345678);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(kPhys0), AssertStop);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D5370u);
    EXPECT_EQ(a.arg(4), k.line);
    EXPECT_EQ(a.arg(5), k.expr);
    // The old rotation word survives, so the assertion comes before the store.
    EXPECT_EQ(word(kRoot + 0x1C), 0x12345678u);
  }
}

TEST_F(QuentiIllusion, StateTwoMovesOnlyTheImage) {
  f.set_u32(kGhostJoint, kImage);
  // Already dirty, so the move must write the position without a mark. Below, 0x00800000 is added
  // and the mark comes back.
  f.set_u32(kImage + 0x14, 0x40);
  // A position that no ghost index gives, to show that state 2 leaves the item where it was.
  set_vec(kItem + 0x4C, 7.0f, 7.0f, 7.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kPhys2);
  EXPECT_EQ(order(), std::vector<u32>{kGhostPos});
  EXPECT_EQ(f.calls_to(kGhostPos).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kGhostPos).at(0).arg(5), frame(40) + 0x10);
  EXPECT_EQ(get(kImage + 0x3C), -3.0f);
  EXPECT_EQ(get(kItem + 0x4C), 7.0f);
  f.set_u32(kImage + 0x14, 0x00800040);
  run(kPhys2);
  EXPECT_EQ(order(), (std::vector<u32>{kGhostPos, kDirty}));
}

TEST_F(QuentiIllusion, DisplayDrawsTheSecondImageInThePassesMode) {
  f.set_u32(kGhostJoint, kImage);
  // The high bit shows that the mode is passed on as a whole word, neither masked nor narrowed.
  words[kDrawMode] = {0x80000006};
  run(kDisplay, 0x81);
  // The item is drawn first, and the pass number goes to both kDrawItem and kDrawMode. The mode is
  // asked for only when there is an image.
  EXPECT_EQ(order(), (std::vector<u32>{kDrawItem, kDrawMode, kDispAll}));
  EXPECT_EQ(f.calls_to(kDrawItem).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDrawItem).at(0).arg(4), 0x81u);
  EXPECT_EQ(f.calls_to(kDrawMode).at(0).arg(3), 0x81u);
  const auto disp = f.calls_to(kDispAll).at(0);
  EXPECT_EQ(disp.arg(3), kImage);
  EXPECT_EQ(disp.arg(4), 0u);
  EXPECT_EQ(disp.arg(5), 0x80000006u);
  EXPECT_EQ(disp.arg(6), 0u);
  f.set_u32(kGhostJoint, 0);
  run(kDisplay, 2);
  EXPECT_EQ(order(), std::vector<u32>{kDrawItem});
}

TEST_F(QuentiIllusion, DestroyedRemovesTheImageAndForgetsTheOwner) {
  // Both paths end with the field at 0, but the removal may be called only for a real joint.
  for (const u32 image : {kImage, 0u}) {
    f.set_u32(kGhostJoint, image);
    f.set_u8(kItem + 0xDCA, 0xFF);
    // The neighbouring byte is filled as well, to catch a clear that is wider than the one bit in
    // 0xDCA.
    f.set_u8(kItem + 0xDCB, 0xFF);
    run(kDestroyed);
    EXPECT_EQ(f.calls_to(kRemoveAll).size(), image ? 1u : 0u);
    if (image) {
      EXPECT_EQ(f.calls_to(kRemoveAll).at(0).arg(3), kImage);
    }
    EXPECT_EQ(word(kGhostJoint), 0u);
    EXPECT_EQ(word(kItem + 0x518), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEFu);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xFFu);
  }
  f.set_u32(kItem + 0xCA8, 0x80000001);
  EXPECT_EQ(run(kDmgDealt), 0u);
  EXPECT_EQ(word(kItem + 0xCA8), 0u);
}

}  // namespace
}  // namespace item_quenti_illusion_test
}  // namespace korv::game::item_quenti_illusion_test
