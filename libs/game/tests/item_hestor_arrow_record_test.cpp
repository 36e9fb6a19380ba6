// The bow's arrow on the port fixture: its creation (the spawn descriptor
// and the order of its stores, the record after it, a failed spawn), the
// held points, the render callback's shown flags, the trail release and the
// removal with their empty cases, the switch into flight, the trail step and
// the sticking into a surface by kind.
#include <gtest/gtest.h>

#include <vector>

#include "item_hestor_arrow_fixture.h"

namespace korv::game::item_hestor_arrow_fixture {
namespace record_test {
namespace {

// Two vectors outside the arrow's records, used as the caller's arguments.
constexpr u32 kVec = 0x806A0000, kVecB = 0x806A0100;

struct HestorArrowRecord : ArrowFixture {
  // Fills the places creation must write with values it would not produce itself, so that a
  // skipped store is seen, then calls it with the owner, the position, 0x1F in r5, the kind in r6
  // and a facing of -1 in f1.
  void create(u32 kind) {
    f.set_f32(kVec, 1.5f);
    f.set_f32(kVec + 4, 2.5f);
    f.set_f32(kVec + 8, 9.0f);
    // The descriptor's flag byte and the half beside its zeroed one keep what the stack held.
    const u32 d = testing::kStackTop - 136 + 0x20;
    f.set_u8(d + 0x44, 0x55);
    f.set_u16(d + 0x3E, 0xBEEF);
    for (const u32 o : {kVar0, kVar1, kVar2, kVar3, kReleased, kFlightFrames, kTrailAVar, kTrailBVar})
      f.set_u32(kItem + o, 0xAAAAAAAA);
    // The fixture has already put kOwner here; zeroing it makes the later check prove that
    // creation stores the owner.
    f.set_u32(kItem + kArrowOwner, 0);
    f.cpu().regs.gpr[5] = 0x1F;
    f.cpu().regs.gpr[6] = kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    result = run(kCreate, kOwner, kVec);
  }
  u32 result = 0;
};

TEST_F(HestorArrowRecord, CreationFillsTheDescriptorInOrder) {
  create(65);
  ASSERT_EQ(desc.size(), 0x48u);
  const std::vector<testing::StubCall> spawn = calls_to(kSpawn);
  ASSERT_EQ(spawn.size(), 1u);
  const u32 d = testing::kStackTop - 136 + 0x20;
  EXPECT_EQ(spawn[0].arg(3), d);
  // Joins four bytes into a big-endian word, as the guest would read it from the copied
  // descriptor.
  auto word = [&](u32 o) { return u32(desc[o]) << 24 | u32(desc[o + 1]) << 16 | u32(desc[o + 2]) << 8 | desc[o + 3]; };
  EXPECT_EQ(word(0x00), kOwner);
  EXPECT_EQ(word(0x04), kOwner);
  EXPECT_EQ(word(0x08), 65u);
  // The position goes to two places in the descriptor. The z of 9.0 was zeroed in the caller's
  // vector first, so both copies hold 0.
  for (const u32 v : {0x14u, 0x20u}) {
    EXPECT_EQ(word(v), bits(1.5f));
    EXPECT_EQ(word(v + 4), bits(2.5f));
    EXPECT_EQ(word(v + 8), 0u);
  }
  EXPECT_EQ(word(0x2C), 0u);
  EXPECT_EQ(word(0x30), 0u);
  EXPECT_EQ(word(0x34), 0u);
  EXPECT_EQ(word(0x38), bits(-1.0f));
  // Only the half at 0x3C is cleared; the 0xBEEF planted at 0x3E survives, which a full word store
  // would have wiped.
  EXPECT_EQ(word(0x3C), 0x0000BEEFu);
  EXPECT_EQ(word(0x40), 0u);
  // The flag is or-ed in: 0x55 with bit 0x80 set gives 0xD5, so the other seven bits keep what was
  // on the stack.
  EXPECT_EQ(desc[0x44], 0xD5);
  EXPECT_EQ(w(kVec + 8), 0u);  // the caller's z
  // The caller's z first, then the descriptor's fields in the order of the steps.
  const std::vector<u32> vec_stores = stores_within(kVec, 12);
  ASSERT_EQ(vec_stores, (std::vector<u32>{8}));
  // Offsets from 0x0C to 0x28 are left out, since they cover the two position copies, whose store
  // order is not checked here.
  std::vector<u32> fields;
  for (const u32 o : stores_within(d, 0x48))
    if (o <= 0x08 || o >= 0x2C) fields.push_back(o);
  EXPECT_EQ(fields, (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  // These hold the places in the log of the last store to each address. If neither store were made
  // both would stay 0, and the strict comparison would fail.
  u32 z_at = 0, kind_at = 0;
  for (u32 n = 0; n < log.size(); ++n) {
    if (log[n].addr == kVec + 8) z_at = n;
    if (log[n].addr == d + 8) kind_at = n;
  }
  EXPECT_LT(z_at, kind_at);
}

TEST_F(HestorArrowRecord, CreationSetsUpTheArrowOnItsFighter) {
  // Unlike both the fixture's 1.375 and the default 2.0, so the stored owner scale can only come
  // from this run's kModelScale answer.
  model_scale = 1.75;
  create(140);
  EXPECT_EQ(result, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kSetLife, kModelScale, kHang, kDb}));
  const testing::StubCall life = calls_to(kSetLife)[0];
  EXPECT_EQ(life.arg(3), kGObj);
  EXPECT_EQ(life.farg(1), 90.0);
  EXPECT_EQ(calls_to(kModelScale)[0].arg(3), kOwner);
  const testing::StubCall hang = calls_to(kHang)[0];
  EXPECT_EQ(hang.arg(3), kGObj);
  EXPECT_EQ(hang.arg(4), kOwner);
  EXPECT_EQ(hang.arg(5), 0x1Fu);
  const testing::StubCall db = calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  for (const u32 o : {kVar0, kVar1, kVar2, kVar3, kReleased, kFlightFrames, kTrailAVar, kTrailBVar})
    EXPECT_EQ(w(kItem + o), 0u) << std::hex << o;
  // The four words are cleared from the last to the first.
  EXPECT_EQ(stores_within(kItem + kVar0, 16), (std::vector<u32>{0xC, 0x8, 0x4, 0x0}));
  std::vector<u32> zeroed;
  for (const u32 o : stores_within(kItem + kReleased, 0x1C))
    if (o == 0 || o >= 0x10) zeroed.push_back(o);
  EXPECT_EQ(zeroed, (std::vector<u32>{0x00, 0x10, 0x18, 0x14}));  // released, flight frames, trail B, trail A
  EXPECT_EQ(w(kItem + kArrowOwner), kOwner);
  EXPECT_EQ(fl(kItem + kOwnerScale), 1.75f);
  EXPECT_EQ(w(kItem + kHitLine), 0xFFFFFFFFu);
  EXPECT_EQ(w(kItem + kLineAngle), 0u);
  EXPECT_EQ(w(kItem + kPrevLineAngle), 0u);
}

// The caller's z is cleared before the spawn is tried, so that side effect remains even when no
// arrow results. Nothing may be stored in the record, since there is none to write to.
TEST_F(HestorArrowRecord, AFailedSpawnReturnsZeroAfterZeroingTheCallersZ) {
  spawned = 0;
  create(64);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
  EXPECT_EQ(w(kVec + 8), 0u);
  EXPECT_FALSE(stored_in(kItem, 0x1000));
}

TEST_F(HestorArrowRecord, PickedUpEntersTheHeldState) {
  run(kPickedUp);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  const testing::StubCall call = calls_to(kEnterState)[0];
  EXPECT_EQ(call.arg(3), kGObj);
  // State 0 is the held state; the other tests see 1 for flight, 2 for the shield and 4 for a
  // stuck arrow, each entered with 2 as the last argument.
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(call.arg(5), 2u);
}

TEST_F(HestorArrowRecord, HeldPointsCopyBothVectorsUnlessThereIsNoArrow) {
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kVec + 4 * k, 10.0f + f32(k));
    f.set_f32(kVecB + 4 * k, -20.0f - f32(k));
  }
  f.cpu().regs.gpr[5] = kVecB;
  run(kHeldPoints, kGObj, kVec);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(fl(kItem + kPos + 4 * k), 10.0f + f32(k));
    EXPECT_EQ(fl(kItem + kPrevPos + 4 * k), -20.0f - f32(k));
  }
  // run() does not load r5, so the third argument is put back before each call instead of trusting
  // what the last one left there.
  f.cpu().regs.gpr[5] = kVecB;
  run(kHeldPoints, 0, kVec);
  EXPECT_TRUE(log.empty());
  f.set_u32(kGObj + 0x2C, 0);
  f.cpu().regs.gpr[5] = kVecB;
  run(kHeldPoints, kGObj, kVec);
  EXPECT_TRUE(log.empty());
}

// Each case sets both joints and both flags, so nothing carries over. A trail joint is drawn only
// if it is nonzero and its flag equals 1 as a whole word; a test for nonzero or for the low bit
// would wrongly draw the cases with 2 or 0x80000001.
TEST_F(HestorArrowRecord, RenderDrawsOnlyJointsWhoseShownFlagIsOne) {
  struct Case {
    const char* what;
    u32 joint_a, shown_a, joint_b, shown_b;
    std::vector<u32> drawn;
  };
  const Case cases[] = {
      {"both shown", kTrailA, 1, kTrailB, 1, {kTrailA, kTrailB}},
      {"flag 2 is not shown", kTrailA, 2, kTrailB, 1, {kTrailB}},
      {"flag with the top bit is not shown", kTrailA, 0x80000001, kTrailB, 0, {}},
      {"shown without a joint", 0, 1, kTrailB, 1, {kTrailB}},
      {"only A", kTrailA, 1, kTrailB, 0, {kTrailA}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kTrailAVar, k.joint_a);
    f.set_u32(kItem + kVar0, k.shown_a);
    f.set_u32(kItem + kTrailBVar, k.joint_b);
    f.set_u32(kItem + kVar1, k.shown_b);
    run(kRender, kGObj, 5);
    const std::vector<testing::StubCall> disp = calls_to(kDispAll);
    ASSERT_EQ(disp.size(), k.drawn.size());
    for (u32 n = 0; n < disp.size(); ++n) {
      EXPECT_EQ(disp[n].arg(3), k.drawn[n]);
      EXPECT_EQ(disp[n].arg(4), 0u);
      EXPECT_EQ(disp[n].arg(5), 0x807A0005u);  // the render pass's mode
      EXPECT_EQ(disp[n].arg(6), 0u);
      // Trail A's mode and drawing from the first sites, trail B's from the second.
      const u32 nth = disp[n].arg(3) == kTrailA ? 0 : 1;
      // The arguments alone would not show trail B being drawn from trail A's site; the return
      // address does.
      EXPECT_EQ(disp[n].lr, kRender + site(kRender, kDispAll, nth));
    }
    const std::vector<testing::StubCall> modes = calls_to(kRenderMode);
    ASSERT_EQ(modes.size(), disp.size());
    for (u32 n = 0; n < modes.size(); ++n)
      EXPECT_EQ(modes[n].lr, kRender + site(kRender, kRenderMode, disp[n].arg(3) == kTrailA ? 0 : 1));
    for (const testing::StubCall& m : calls_to(kRenderMode)) EXPECT_EQ(m.arg(3), 5u);
    const std::vector<testing::StubCall> draw = calls_to(kDraw);
    // The arrow's own draw is made once and last, even in the case where no trail joint is shown.
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0].arg(3), kGObj);
    EXPECT_EQ(draw[0].arg(4), 5u);
    EXPECT_EQ(targets().back(), kDraw);
  }
}

TEST_F(HestorArrowRecord, TrailReleaseRemovesEachJointOnce) {
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  run(kTrailRelease);
  const std::vector<testing::StubCall> removed = calls_to(kRemoveAll);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].arg(3), kTrailA);
  EXPECT_EQ(removed[1].arg(3), kTrailB);
  EXPECT_EQ(w(kItem + kTrailAVar), 0u);
  EXPECT_EQ(w(kItem + kTrailBVar), 0u);
  run(kTrailRelease);
  EXPECT_TRUE(f.calls().empty());
  // Trail B is held again so that the null GObj, and then the null record, is what stops the
  // release, not an empty trail word.
  f.set_u32(kItem + kTrailBVar, kTrailB);
  run(kTrailRelease, 0);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kGObj + 0x2C, 0);
  run(kTrailRelease);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HestorArrowRecord, RemovalReleasesTheTrailAndDestroys) {
  f.set_u32(kItem + kTrailAVar, 0);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  run(kRemove);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAll, kDestroy}));
  EXPECT_EQ(calls_to(kRemoveAll)[0].arg(3), kTrailB);
  EXPECT_EQ(calls_to(kDestroy)[0].arg(3), kGObj);
  EXPECT_EQ(w(kItem + kTrailBVar), 0u);
  // With no GObj even the destroy call is skipped, whereas a missing record skips only the trail.
  run(kRemove, 0);
  EXPECT_TRUE(f.calls().empty());
  // Without a record the trail is skipped, the item is still destroyed.
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemove);
  EXPECT_EQ(targets(), (std::vector<u32>{kDestroy}));
}

TEST_F(HestorArrowRecord, EnteringFlightSetsTheFlightLife) {
  run(kFlight);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kEnterState}));
  EXPECT_EQ(calls_to(kSetLife)[0].farg(1), 90.0);
  const testing::StubCall state = calls_to(kEnterState)[0];
  EXPECT_EQ(state.arg(3), kGObj);
  EXPECT_EQ(state.arg(4), 1u);
  EXPECT_EQ(state.arg(5), 2u);
}

// Each entry moves one place on and the oldest is dropped: the y of entry 2, 21, ends in entry 3.
// Entry 0 then takes the previous position, pushed back by 0.02 in z, and the root joint's
// rotation.
TEST_F(HestorArrowRecord, TrailStepShiftsTheEntriesAndPlacesTheJoints) {
  for (u32 k = 0; k < 4; ++k) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kTrailPos + 12 * k + 4 * i, f32(10 * k + i));
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItem + kTrailRot + 16 * k + 4 * i, 0x100 * k + i);
  }
  f.set_f32(kItem + kPrevPos, 7.0f);
  f.set_f32(kItem + kPrevPos + 4, 8.0f);
  f.set_f32(kItem + kPrevPos + 8, 1.0f);
  // Plain integer patterns in the rotation words show that they are copied bit for bit, so they
  // are compared as words, not as floats.
  for (u32 i = 0; i < 4; ++i) f.set_u32(kRoot + 0x1C + 4 * i, 0xABC0 + i);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kRoot + 0x2C + 4 * i, 1.25f + f32(i));
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  f.set_u32(kTrailA + 0x14, 0);
  f.set_u32(kTrailB + 0x14, 0x02000000);  // already dirty: not marked
  run(kTrailStep);
  for (u32 k = 1; k < 4; ++k) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kItem + kTrailPos + 12 * k + 4 * i), f32(10 * (k - 1) + i));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(w(kItem + kTrailRot + 16 * k + 4 * i), 0x100 * (k - 1) + i);
  }
  EXPECT_EQ(fl(kItem + kTrailPos), 7.0f);
  EXPECT_EQ(fl(kItem + kTrailPos + 4), 8.0f);
  EXPECT_EQ(w(kItem + kTrailPos + 8), bits(1.0f - 0.02f));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(w(kItem + kTrailRot + 4 * i), 0xABC0 + i);
  // Joint A takes entry 0, joint B entry 1 (after the shift), both the root's scale.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(w(kTrailA + 0x38 + 4 * i), w(kItem + kTrailPos + 4 * i));
    EXPECT_EQ(w(kTrailB + 0x38 + 4 * i), w(kItem + kTrailPos + 12 + 4 * i));
    EXPECT_EQ(fl(kTrailA + 0x2C + 4 * i), 1.25f + f32(i));
    EXPECT_EQ(fl(kTrailB + 0x2C + 4 * i), 1.25f + f32(i));
  }
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(w(kTrailA + 0x1C + 4 * i), 0xABC0 + i);
    // Entry 1 now holds what was entry 0, whose words were 0x100 * 0 + i, so the expected value is
    // simply i. Placing the joints before the shift would give 0x100 + i.
    EXPECT_EQ(w(kTrailB + 0x1C + 4 * i), i);
  }
  const std::vector<testing::StubCall> marks = calls_to(kMarkSub);
  // Trail A is marked once each for its rotation, scale and position. Trail B already has its
  // dirty bit, 0x02000000, so its three updates make no call.
  ASSERT_EQ(marks.size(), 3u);
  for (const testing::StubCall& m : marks) EXPECT_EQ(m.arg(3), kTrailA);
  EXPECT_TRUE(calls_to(kAssert).empty());
}

TEST_F(HestorArrowRecord, TrailStepWithoutJointsOnlyShifts) {
  f.set_u32(kItem + kTrailAVar, 0);
  f.set_u32(kItem + kTrailBVar, 0);
  run(kTrailStep);
  // Null trail joints are skipped before any of the null-joint checks, so neither kAssert nor
  // kMarkSub is reached.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HestorArrowRecord, StickingByKind) {
  struct Case {
    const char* what;
    u32 kind;
    u32 sound;       // 0: none
    u32 sound_site;  // which of the two sound calls
    bool effect;
  };
  // Kinds pair up, 64 with 140 and 65 with 141. Kind 66 has no sound or effect but goes through
  // the same state change and trail removal as the others.
  const Case cases[] = {
      {"kind 64 plays its sound", 64, 160082, 0, false},
      {"kind 140 plays the same", 140, 160082, 0, false},
      {"kind 65 plays the other and spawns the effect", 65, 70082, 1, true},
      {"kind 141 as 65", 141, 70082, 1, true},
      {"kind 66 neither", 66, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kKind, k.kind);
    f.set_u32(kItem + kTrailAVar, kTrailA);
    f.set_u32(kItem + kTrailBVar, 0);
    f.set_f32(kItem + kLaunchAngle, -0.3f);
    // A leftover count that sticking must reset, or the arrow would start its stuck life with
    // frames already counted.
    f.set_u32(kItem + kExpiredFrames, 99);
    f.set_u32(kRoot + 0x14, 0);
    randi = 2;
    run(kStick);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kRoot + 0x2C + 4 * i), 1.375f);
    EXPECT_EQ(calls_to(kSetLife)[0].farg(1), 300.0);
    EXPECT_EQ(calls_to(kRandi)[0].arg(3), 4u);
    // The random call is asked for a range of 4, and the stub's answer of 2 ends up stored as 5.
    EXPECT_EQ(w(kItem + kWobbleCount), 5u);
    EXPECT_EQ(w(kItem + kExpiredFrames), 0u);
    const testing::StubCall state = calls_to(kEnterState)[0];
    EXPECT_EQ(state.arg(4), 4u);
    EXPECT_EQ(state.arg(5), 2u);
    EXPECT_EQ(fl(kRoot + 0x24), -0.3f);
    EXPECT_EQ(calls_to(kRemoveAll).size(), 1u);
    EXPECT_EQ(w(kItem + kTrailAVar), 0u);
    const std::vector<testing::StubCall> sound = calls_to(kSound);
    if (k.sound == 0) {
      EXPECT_TRUE(sound.empty());
    } else {
      ASSERT_EQ(sound.size(), 1u);
      EXPECT_EQ(sound[0].arg(3), kItem);
      EXPECT_EQ(sound[0].arg(4), k.sound);
      EXPECT_EQ(sound[0].arg(5), 127u);
      EXPECT_EQ(sound[0].arg(6), 64u);
      EXPECT_EQ(testing::return_offsets(f, kStick, kSound), (std::vector<u32>{site(kStick, kSound, k.sound_site)}));
    }
    const std::vector<testing::StubCall> effect = calls_to(kEffect);
    ASSERT_EQ(effect.size(), k.effect ? 1u : 0u);
    if (k.effect) {
      // The effect's offset vector is in the callback's 56-byte frame, and its address is passed
      // in r6. It is read back after the return, which works because nothing has run on that stack
      // since.
      const u32 sp = testing::kStackTop - 56;
      EXPECT_EQ(effect[0].arg(3), 1096u);
      EXPECT_EQ(effect[0].arg(4), kGObj);
      EXPECT_EQ(effect[0].arg(5), kRoot);
      EXPECT_EQ(effect[0].arg(6), sp + 0x14);
      EXPECT_FALSE(effect[0].float_args());
      EXPECT_EQ(fl(sp + 0x14), 0.0f);
      EXPECT_EQ(fl(sp + 0x18), 0.0f);
      EXPECT_EQ(fl(sp + 0x1C), 5.0f);
    }
    // The scale goes to the frame's vector z, y, x first.
    const std::vector<u32> scale_stores = stores_within(testing::kStackTop - 56 + 0x14, 12);
    // Kinds 65 and 141 use the same three words again for the effect's offset, so there can be
    // more than three stores; the first three are the scale's.
    ASSERT_GE(scale_stores.size(), 3u);
    EXPECT_EQ(std::vector<u32>(scale_stores.begin(), scale_stores.begin() + 3), (std::vector<u32>{8, 4, 0}));
  }
}

}  // namespace
}  // namespace record_test
}  // namespace korv::game::item_hestor_arrow_fixture
