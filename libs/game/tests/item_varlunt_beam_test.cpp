// The varlunt scope's shot on the port fixture: the spawn's descriptor and
// order of calls; the set-up's owner, state (the variant read again),
// speed, scale record in the frame with its assertion and dirty marking,
// and life; the first frame's hitbox sizing and the life count; the
// collision's saved registers, saved position and collision record, its
// answers for every kind of contact, level ground restored, the bounce's
// rotation and its floor; and the forwarding and answering callbacks.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_varlunt_beam_test {
namespace item_varlunt_beam_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;

// Tests pass these addresses to f.call or run, which enter the unit's function there. The
// constants are thus the handle on the code under test.
constexpr u32 kSpawn = 0x80298DEC, kSetUp = 0x80298ED0, kAnim = 0x802990CC, kPhys = 0x80299148;
constexpr u32 kColl = 0x8029914C, kDmgDealt = 0x80299360, kClanked = 0x80299368, kHitShield = 0x80299370;
constexpr u32 kAbsorbed = 0x80299378, kShieldBounced = 0x80299380, kReflected = 0x802993A0, kEvtUnk = 0x802993C0;

// Services outside the unit. All of them but kAssert are stubbed below, so a call lands in
// f.calls() with its arguments and the test decides the answer.
constexpr u32 kRotate = 0x8000D8F4, kAtan2 = 0x80022C30, kDebugMark = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68;
constexpr u32 kOtherStep = 0x8026D9A0, kStep = 0x8026DAA8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kSetLife = 0x80275158, kDirty = 0x803732E8, kRandf = 0x80380528, kAssert = 0x80388220;
constexpr u32 kK0 = 0x804DCC10, kK1 = 0x804DCC14, kK2 = 0x804DCC18, kK3 = 0x804DCC1C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Holds one attribute table and one set of constants for the tests that follow. Numbers expected
// further down, such as a life of 13.0 for variant 3, are worked out from the values stored here,
// so a change here must be carried into them.
struct VarluntBeam : Projectile {
  VarluntBeam() : Projectile({"vantor/it/kinds/itvarluntbeam"}) {
    stub_all({kRotate, kAtan2, kDebugMark, kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kOtherStep, kStep,
              kReflect, kBounce, kSetLife, kDirty, kRandf});
    // The unit's constants, none of them the value a port might build in.
    f.set_f32(kK0, 0.0625f);
    // kK0 above is the rise a bounce must exceed and also fills the idle axes of the rotation's
    // inputs. kK1 is the rotation axis' z, kK2 the steepest slope still taken as level, and kK3
    // the factor on the slope in the bounce angle.
    f.set_f32(kK1, 1.0f);
    f.set_f32(kK2, 0.1f);
    f.set_f32(kK3, -0.75f);
    // The ten rows of 12 bytes stored below end at 120, which is 0x78, so these two singles follow
    // the table directly. The first is both the steepest slope that bounces and the factor on the
    // random spread; the second is the share of horizontal speed a bounce keeps.
    f.set_f32(kAttrs + 0x78, 0.6f);
    f.set_f32(kAttrs + 0x7C, 0.8f);
    for (u32 v = 0; v < 10; ++v) {
      // A row holds speed, scale and life. The values are exact in binary, so tests may compare
      // with ==, and no value repeats within the table: variant 3 gives 3.5, 1.125 and 13.0. A
      // read from a wrong row or column therefore shows.
      f.set_f32(kAttrs + 12 * v, 2.0f + 0.5f * f32(v));
      f.set_f32(kAttrs + 12 * v + 4, 0.75f + 0.125f * f32(v));
      f.set_f32(kAttrs + 12 * v + 8, 10.0f + f32(v));
    }
  }
  // Reduces the call log to its targets, oldest first, so that one comparison checks both which
  // services ran and in what order.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(VarluntBeam, SpawnFillsItsDescriptorThenStoresTheVariant) {
  f.stub(kSetUp);
  set_vec(kPos, -3.0f, 5.5f, 8.0f);
  words[kCreate] = {kGObj};
  // The byte is filled before the call to show that just its top bit is set: 0x7F becomes 0xFF
  // below, while a plain store of 0x80 would lose the other bits.
  f.set_u8(frame(136) + 0x18 + 0x44, 0x7F);
  u32 variant_at_setup = 0;
  // Replaces the plain stub with one that reads the item while set-up is being called. Set-up
  // picks its row by this word, so the variant has to be stored by then.
  f.stub(kSetUp, [&](rt::Cpu&) { variant_at_setup = word(kItem + 0xDD4); });
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x80000006;
  // 0.1 has no exact single, so the expected word comes from stfs_bits, which gives the bits a
  // guest single store leaves.
  f.cpu().regs.fpr[1] = {0.1, 0.1};
  const mem::WriteLog log = f.call(kSpawn);
  // The descriptor lies in the guest stack frame of the spawn. That frame is already released, but
  // its bytes remain readable because the stubs do not write there.
  const u32 desc = frame(136) + 0x18;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
  EXPECT_EQ(word(desc + 0x08), 38u);
  EXPECT_EQ(word(desc + 0x28), 0u);
  EXPECT_EQ(word(desc + 0x38), ppc::stfs_bits(0.1));
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xFFu);
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // Drops stores that begin inside a word of the descriptor, so the list below holds word starts
  // alone.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  // The order is the guest's own and not ascending; offset 0x28 appears twice because it is
  // written twice.
  EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28, desc + 0x38,
                                   desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00, desc + 0x04,
                                   desc + 0x44, desc + 0x40}));
  // The variant is kept whole, top bit included; the spawn does not mask or check it.
  EXPECT_EQ(variant_at_setup, 0x80000006u);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kSetUp, kDebugMark}));
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  // With a null object from the create call the spawn stops there. The 7 put into the variant word
  // beforehand proves that nothing is written through the missing object.
  words[kCreate] = {0};
  f.set_u32(kItem + 0xDD4, 7);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
  EXPECT_EQ(word(kItem + 0xDD4), 7u);
}

TEST_F(VarluntBeam, SetUpTakesItsRowAndScalesTheModel) {
  struct Case {
    const char* what;
    u32 flags;
    bool marked;
  };
  // Bit 0x40 or 0x02000000 by itself suppresses the dirty marking. With 0x00800000 set as well,
  // 0x40 no longer does, so the last case marks again.
  const Case cases[] = {{"clean", 0, true},
                        {"dirty", 0x40, false},
                        {"no marking", 0x02000000, false},
                        {"the forced test", 0x00800040, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDD4, 3);
    f.set_u32(kRoot + 0x14, k.flags);
    // Facing left: the row's speed is multiplied by this, so variant 3's 3.5 must arrive as -3.5.
    f.set_f32(kItem + 0x2C, -1.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOwner;
    const mem::WriteLog log = f.call(kSetUp);
    EXPECT_EQ(word(kItem + 0x518), kOwner);
    EXPECT_EQ(order(), k.marked ? (std::vector<u32>{kUngrabbable, kEnterState, kDirty, kSetLife})
                                : (std::vector<u32>{kUngrabbable, kEnterState, kSetLife}));
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(3), kGObj);
    EXPECT_EQ(state.arg(4), 3u);
    EXPECT_EQ(state.arg(5), 2u);
    EXPECT_EQ(get(kItem + 0x40), -3.5f);
    // Row 3's scale, 0.75 + 3 * 0.125 = 1.125, which is exact.
    const f32 s = 0.75f + 0.375f;
    // The scale record is first built in the frame, from z down to x, and then copied to the
    // joint. The log keeps the order of the stores, so a port that fills it upwards fails here.
    EXPECT_EQ(store_addresses(log, frame(56) + 16, frame(56) + 28),
              (std::vector<u32>{frame(56) + 24, frame(56) + 20, frame(56) + 16}));
    for (u32 w = 0; w < 3; ++w) EXPECT_EQ(get(kRoot + 0x2C + 4 * w), s);
    if (k.marked) {
      EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
    }
    EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 13.0);
  }
}

TEST_F(VarluntBeam, SetUpEntersTheStateOfTheVariantReadAgain) {
  // The variant changes under the first call: the state is the one read
  // again, the row the one read first.
  f.set_u32(kItem + 0xDD4, 2);
  // The stub stands for a callee that changes the item, which forces the second read to differ
  // from the first. Row 2 still supplies speed 3.0 and life 12.0, while state 9 is entered.
  f.stub(kUngrabbable, [&](rt::Cpu&) { f.set_u32(kItem + 0xDD4, 9); });
  run(kSetUp, kOwner);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 9u);
  EXPECT_EQ(get(kItem + 0x40), 3.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 12.0);
  // Outside 0 to 9 no state is entered.
  for (const u32 variant : {10u, 0xFFFFFFFFu}) {
    // 10 is the first value past the table and 0xFFFFFFFF would be -1 if read as signed, so both
    // ends of the range check are covered. The first read still sees 0, which keeps the row valid.
    f.stub(kUngrabbable, [&, variant](rt::Cpu&) { f.set_u32(kItem + 0xDD4, variant); });
    f.set_u32(kItem + 0xDD4, 0);
    run(kSetUp, kOwner);
    EXPECT_TRUE(f.calls_to(kEnterState).empty()) << variant;
  }
}

TEST_F(VarluntBeam, SetUpAssertsTheJointBeforeScalingIt) {
  // Clears the object's joint pointer. The assertion throws AssertStop, so set-up ends before the
  // life is set.
  f.set_u32(kGObj + 0x28, 0);
  f.set_u32(kItem + 0xDD4, 1);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kOwner;
  EXPECT_THROW(f.call(kSetUp), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5320u);
  EXPECT_EQ(a.arg(4), 760u);
  EXPECT_EQ(a.arg(5), 0x804D5328u);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
}

TEST_F(VarluntBeam, TheFirstFrameSizesTheHitboxThenTheLifeCounts) {
  struct Case {
    const char* what;
    f32 life;
    // The state word is judged as signed: 1 resizes the hitbox, while 0 and 0x80000000 leave it as
    // it was. The life counts down in each case.
    u32 state, result;
    f32 size, life_after;
  };
  // Row 4: scale 1.25, life 14.0.
  const Case cases[] = {
      {"first frame", 14.0f, 1, 0, 3.3f * 1.25f, 13.0f}, {"a later frame", 13.0f, 1, 0, 3.3f, 12.0f},
      {"an idle hitbox", 14.0f, 0, 0, 3.3f, 13.0f},      {"a negative state word", 14.0f, 0x80000000, 0, 3.3f, 13.0f},
      {"one frame left", 1.0f, 1, 1, 3.3f, 0.0f},        {"below zero stores 0.0", 0.5f, 1, 1, 3.3f, 0.0f},
  };
  // The first frame is recognised by the life still being equal to the row's life, here 14.0. At
  // 13.0 the size stays 3.3, so the scale is not applied a second time.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDD4, 4);
    f.set_f32(kItem + 0xD44, k.life);
    f.set_u32(kItem + 0x5D4, k.state);
    f.set_f32(kItem + 0x5F0, 3.3f);
    EXPECT_EQ(run(kAnim), k.result);
    // k.size serves as a switch between the factors 1.0 and 1.25. The product is rounded by fmuls,
    // as the guest does it, and not by the host's own expression.
    EXPECT_EQ(get(kItem + 0x5F0), f32(ppc::fmuls(3.3f, k.size == 3.3f ? 1.0 : 1.25)));
    EXPECT_EQ(get(kItem + 0xD44), k.life_after);
    EXPECT_TRUE(f.calls().empty());
  }
  // NaN minus one is still NaN and fails the comparison with zero, so the shot is not ended.
  f.set_f32(kItem + 0xD44, kNaN);
  EXPECT_EQ(run(kAnim), 0u);
  // A row life of 1.0: the first frame sizes the hitbox and already ends.
  f.set_u32(kItem + 0xDD4, 6);
  // Both rules meet in one frame: the life equals the row's, so 2.0 grows by row 6's scale of 1.5
  // to 3.0, and then 1.0 - 1.0 ends the shot.
  f.set_f32(kAttrs + 12 * 6 + 8, 1.0f);
  f.set_f32(kItem + 0xD44, 1.0f);
  f.set_u32(kItem + 0x5D4, 1);
  f.set_f32(kItem + 0x5F0, 2.0f);
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(get(kItem + 0x5F0), f32(ppc::fmuls(2.0, 1.5f)));
  // Compared as bits, since -0.0 would pass a float comparison.
  EXPECT_EQ(word(kItem + 0xD44), 0u);
}

// Starts each test from a position, a velocity and two marked words of the collision record, then
// lets the step stub overwrite them. Whatever is back in place afterwards was restored by the
// collision function.
struct VarluntBeamCollision : VarluntBeam {
  VarluntBeamCollision() {
    set_vec(kItem + 0x4C, 100.0f, 200.0f, 300.0f);
    set_vec(kItem + 0x40, 4.5f, -1.5f, 0.25f);
    set_vec(kItem + 0x4CC, 0.5f, 0.75f, 0.0f);
    f.set_u32(kItem + 0x378 + 0x40, 0x11223344);
    f.set_u32(kItem + 0x378 + 0x198, 0x55667788);
    // This word and the floor normal at 0x4CC lie inside the record that starts at 0x378, so a
    // restored record brings them back too.
    f.set_u32(kItem + 0x4AC, 0x8000);
    // The step moves the shot and changes its collision record.
    f.stub(kStep, [this](rt::Cpu& c) {
      // Read while the collision function is still active, this shows the copies it made in its
      // frame: position x and z at 16 and 24, the record from 52 on. They must exist before the
      // step moves the shot.
      at_step_frame = {word(frame(496) + 16), word(frame(496) + 24), word(frame(496) + 52 + 0x40),
                       word(frame(496) + 52 + 0x198)};
      set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
      f.set_u32(kItem + 0x378 + 0x40, 0);
      f.set_u32(kItem + 0x378 + 0x198, 0);
      c.regs.gpr[3] = step_result;
    });
  }
  // The stubbed arctangent answers the negative of the slope, so the argument here has the sign in
  // which the bounce angle uses it.
  u32 collide(f32 slope) {
    floats[kAtan2] = {-slope};
    return run(kColl);
  }
  u32 step_result = 1;
  std::vector<u32> at_step_frame;
};

TEST_F(VarluntBeamCollision, TheSavedRegistersLieWhereTheGuestsPrologueStoresThem) {
  rt::Cpu& c = f.cpu();
  for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x80E00000 + r;
  c.regs.fpr[31] = {-123.5, 7.0};
  c.regs.fpr[30] = {0.1, 8.0};
  std::vector<u32> saved;
  u64 saved_f31 = 0, saved_f30 = 0;
  // Replaces the fixture's step so that the saved registers can be read mid-call. Its answer 0
  // means no contact and takes the shortest way out.
  f.stub(kStep, [&](rt::Cpu& cc) {
    for (const u32 at : {476u, 472u, 468u, 464u}) saved.push_back(rt::read32(cc, frame(496) + at));
    saved_f31 = rt::read64(cc, frame(496) + 488);
    saved_f30 = rt::read64(cc, frame(496) + 480);
    cc.regs.gpr[3] = 0;
  });
  c.regs.gpr[3] = kGObj;
  f.call(kColl);
  EXPECT_EQ(saved, (std::vector<u32>{0x80E0001F, 0x80E0001E, 0x80E0001D, 0x80E0001C}));
  // The full 64 bits are compared: 0.1 as a double would lose its low bits if the register were
  // saved as a single.
  EXPECT_EQ(saved_f31, std::bit_cast<u64>(-123.5));
  EXPECT_EQ(saved_f30, std::bit_cast<u64>(0.1));
  for (u32 r = 28; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x80E00000 + r);
  EXPECT_EQ(c.regs.fpr[31].ps0, -123.5);
  EXPECT_EQ(c.regs.fpr[30].ps0, 0.1);
}

TEST_F(VarluntBeamCollision, TheAnswerForEachKindOfContact) {
  struct Case {
    const char* what;
    u32 result, flags, answer;
    std::vector<u32> calls;
  };
  // The step answers in bits: 1 floor, 4 wall, 8 ceiling. Wall or ceiling ends the shot even with
  // the floor bit set, as 5 shows. A floor counts once the flags hold 0x8000 or 0x10000; 0x7FFF
  // has neither, so the slope is not even computed.
  const Case cases[] = {
      {"no contact", 0, 0x18000, 0, {kStep}},
      {"a wall", 4, 0x18000, 1, {kStep}},
      {"floor and a wall: the wall decides", 5, 0x18000, 1, {kStep}},
      {"a ceiling", 8, 0, 1, {kStep}},
      {"a floor without floor flags", 1, 0x7FFF, 0, {kStep}},
      {"a floor of the other flag", 1, 0x10000, 0, {kStep, kAtan2, kOtherStep}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    step_result = k.result;
    f.set_u32(kItem + 0x4AC, k.flags);
    EXPECT_EQ(collide(0.05f), k.answer);
    EXPECT_EQ(order(), k.calls);
  }
}

TEST_F(VarluntBeamCollision, LevelGroundPutsThePositionAndRecordBack) {
  // The limit 0.1 belongs to level ground, in both directions.
  for (const f32 slope : {0.05f, -0.05f, 0.1f, -0.1f}) {
    SCOPED_TRACE(slope);
    set_vec(kItem + 0x4C, 100.0f, 200.0f, 300.0f);
    f.set_u32(kItem + 0x378 + 0x40, 0x11223344);
    f.set_u32(kItem + 0x378 + 0x198, 0x55667788);
    std::vector<f32> at_other;
    f.stub(kOtherStep, [&](rt::Cpu& c) {
      at_other = {get(kItem + 0x4C), get(kItem + 0x50), get(kItem + 0x54)};
      // The second step's answer of 1 must not leak out; the collision function still answers 0.
      c.regs.gpr[3] = 1;
    });
    EXPECT_EQ(collide(slope), 0u);
    EXPECT_EQ(at_step_frame,
              (std::vector<u32>{std::bit_cast<u32>(100.0f), std::bit_cast<u32>(300.0f), 0x11223344, 0x55667788}));
    // Taken inside the second step, so this proves that the position was restored before that call
    // and not after it.
    EXPECT_EQ(at_other, (std::vector<f32>{100.0f, 200.0f, 300.0f}));
    EXPECT_EQ(word(kItem + 0x378 + 0x40), 0x11223344u);
    EXPECT_EQ(word(kItem + 0x378 + 0x198), 0x55667788u);
    EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(1), 0.5);
    EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(2), 0.75);
    EXPECT_EQ(f.calls_to(kOtherStep).at(0).arg(3), kGObj);
  }
}

TEST_F(VarluntBeamCollision, AModerateSlopeBouncesWithARandomSpread) {
  struct Case {
    const char* what;
    f32 slope, facing, draw, rotated_y;
    bool rises;
  };
  // The angle is slope * -0.75 plus facing * (0.6 * draw). Uphill that is -0.225 + 0.15 = -0.075;
  // facing left it is 0.225 - 0.45 = -0.225. The limit 0.6 itself still bounces.
  const Case cases[] = {
      {"uphill", 0.3f, 1.0f, 0.25f, 0.7f, true},
      {"downhill facing left", -0.3f, -1.0f, 0.75f, 0.7f, true},
      {"exactly the limit", 0.6f, 1.0f, 0.5f, 0.7f, true},
      {"a bounce that does not rise", 0.3f, 1.0f, 0.5f, 0.0625f, false},
      {"a bounce that points down", 0.3f, 1.0f, 0.5f, -0.2f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x40, 4.5f, -1.5f, 0.25f);
    f.set_f32(kItem + 0x2C, k.facing);
    floats[kRandf] = {k.draw};
    std::vector<f32> vector, axis;
    // Catches the inputs before overwriting x and y in place, as the real rotation would. z is
    // left alone.
    f.stub(kRotate, [&](rt::Cpu& c) {
      for (u32 w = 0; w < 3; ++w) {
        vector.push_back(get(c.regs.gpr[3] + 4 * w));
        axis.push_back(get(c.regs.gpr[4] + 4 * w));
      }
      f.set_f32(c.regs.gpr[3], 3.0f);
      f.set_f32(c.regs.gpr[3] + 4, k.rotated_y);
    });
    EXPECT_EQ(collide(k.slope), 0u);
    const auto rot = f.calls_to(kRotate).at(0);
    EXPECT_EQ(rot.arg(3), frame(496) + 40);
    EXPECT_EQ(rot.arg(4), frame(496) + 28);
    const f64 spread = ppc::fmuls(k.facing, ppc::fmuls(0.6f, k.draw));
    // The guest adds with a fused multiply-add that rounds once, so a separate multiply and add
    // could differ in the last bit.
    EXPECT_EQ(rot.farg(1), ppc::fmadds(-0.75, k.slope, spread));
    EXPECT_EQ(vector, (std::vector<f32>{f32(ppc::fmuls(4.5, 0.8f)), 0.0625f, 0.0625f}));
    EXPECT_EQ(axis, (std::vector<f32>{0.0625f, 0.0625f, 1.0f}));
    // The rotated y must be greater than 0.0625; equality is not enough. Otherwise the old x of
    // 4.5 stays, unscaled, and y becomes 0.0625.
    if (k.rises) {
      EXPECT_EQ(get(kItem + 0x40), 3.0f);
      EXPECT_EQ(get(kItem + 0x44), k.rotated_y);
    } else {
      EXPECT_EQ(get(kItem + 0x40), 4.5f);
      EXPECT_EQ(get(kItem + 0x44), 0.0625f);
    }
    // The rotated z, 0.0625 here, is not copied back in either case.
    EXPECT_EQ(get(kItem + 0x48), 0.25f);
  }
}

TEST_F(VarluntBeamCollision, ASteeperSlopeOrOneNotANumberEndsTheShot) {
  // NaN fails the limit comparisons too and so ends the shot. No random number is drawn and no
  // rotation made on this way out.
  for (const f32 slope : {0.61f, -0.9f, kNaN}) {
    SCOPED_TRACE(slope);
    EXPECT_EQ(collide(slope), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kAtan2}));
  }
}

TEST_F(VarluntBeam, ForwardersAnswerWhatTheirHandlerAnswers) {
  // 7 shows that the handler's word is passed through unchanged and not reduced to 0 or 1.
  for (const u32 answer : {0u, 7u}) {
    words[kBounce] = {answer};
    EXPECT_EQ(run(kShieldBounced), answer);
    EXPECT_EQ(f.calls_to(kBounce).at(0).arg(3), kGObj);
    words[kReflect] = {answer};
    EXPECT_EQ(run(kReflected), answer);
    EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
  }
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  for (const u32 one : {kDmgDealt, kClanked, kHitShield, kAbsorbed}) {
    f.cpu().regs.gpr[3] = kGObj;
    // The write log is empty, so these callbacks do not even open a stack frame.
    EXPECT_TRUE(f.call(one).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_TRUE(f.call(kPhys).empty());
  // r3 still holds the object, since this callback has no answer to give.
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
}

}  // namespace
}  // namespace item_varlunt_beam_test
}  // namespace korv::game::item_varlunt_beam_test
