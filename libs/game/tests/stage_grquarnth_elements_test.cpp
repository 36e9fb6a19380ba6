// The quarnth stage's element entries on the port fixture: creation (the
// entry's stores in order, the map object's joint placed and scaled), the
// per-element update (hit item, size approach, decoration removal, struck
// and expiring elements, the gap filled by the nearest free element), the
// decoration and the hazard's hit callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_grquarnth_fixture.h"

namespace korv::game::stage_grquarnth_elements_test {
namespace {

namespace q = stage_grquarnth_fixture;

// Exercises the stage's table of 20 elements, 36 bytes each: making an entry with its map object,
// updating it, hanging a decoration on it and striking it. The state byte at +0 steers all of
// this: 1 is active, 2 struck and 3 expiring. The hazard's callback turns an active entry into a
// struck one, and the next update removes it, filling a gap in the chain from a free element or
// setting the free ones to expire. Store logs and call records prove the order of the steps.
constexpr u32 kCreate = 0x801D8558, kMake = 0x801DAE70, kUpdate = 0x801DB088, kDecorate = 0x801DAA08;
constexpr u32 kStruck = 0x801DAC90;
constexpr u32 kElementGObj = 0x80630000, kElementGround = 0x80631000, kElementRoot = 0x80632000;
constexpr u32 kHitItem = 0x80633000;

// The base set-up has to run first, since the lines after it use the fixture's memory. The
// element's object then gets a root joint at +40 and a record at +44, and 0.25 becomes the largest
// size change per update.
struct QuarnthElements : q::QuarnthBase {
  void SetUp() override {
    QuarnthBase::SetUp();
    clear_table();
    f.set_u32(kElementGObj + 40, kElementRoot);
    f.set_u32(kElementGObj + 44, kElementGround);
    f.set_u32(kElementRoot + 0x14, 0);
    f.set_f32(q::kParams + 0x68, 0.25f);
  }
  // Integer and floating-point arguments are passed in separate lists because they travel in
  // separate registers.
  void make(u32 i, u32 state, f64 x, f64 y, f64 size) {
    args({i, state}, {x, y, size});
    run(kMake);
  }
};

TEST_F(QuarnthElements, MakeFillsTheEntryThenCreatesAndPlacesTheObject) {
  result(kCreate, kElementGObj);
  // This value and the 0x1234 below are leftovers the function must overwrite, so the two zeros it
  // stores can be seen.
  f.set_u32(kElementGround + 0xC4, 0xDEAD);
  f.set_u32(q::element(4) + 4, 0x1234);
  const u32 sp = f.cpu().regs.gpr[1];
  // Only the low byte of the state is kept, so 0xABCD0101 is stored as 01. In the words below 5.5
  // is 40B00000, -6.25 is C0C80000 and 1.75 is 3FE00000.
  args({4, 0xABCD0101}, {5.5, -6.25, 1.75});
  const auto log = run(kMake);
  const u32 e = q::element(4);
  // The order counts as well as the values: the target size at +28 is written before the size at
  // +24, the state follows them, and the object's address is stored after creation has returned.
  EXPECT_EQ(stores_in(log, e, e + 36),
            (std::vector<std::string>{fmt::format("{:08X}: 40B00000", e + 8), fmt::format("{:08X}: C0C80000", e + 12),
                                      fmt::format("{:08X}: 00000000", e + 16), fmt::format("{:08X}: 00000000", e + 20),
                                      fmt::format("{:08X}: 3FE00000", e + 28), fmt::format("{:08X}: 3FE00000", e + 24),
                                      fmt::format("{:08X}: 01", e), fmt::format("{:08X}: 80630000", e + 32),
                                      fmt::format("{:08X}: 00000000", e + 4)}));
  ASSERT_EQ(count(kCreate), 1u);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 3u);
  // The scratch vector: the position with z 0, then the uniform scale with z 0.001.
  const u32 v = sp - 120 + 32;
  // One vector in the frame serves twice, so six stores hit three addresses. 3A83126F is 0.001 in
  // single precision.
  EXPECT_EQ(stores_in(log, v, v + 12),
            (std::vector<std::string>{fmt::format("{:08X}: 40B00000", v), fmt::format("{:08X}: C0C80000", v + 4),
                                      fmt::format("{:08X}: 00000000", v + 8), fmt::format("{:08X}: 3FE00000", v),
                                      fmt::format("{:08X}: 3FE00000", v + 4), fmt::format("{:08X}: 3A83126F", v + 8)}));
  // In the joint the scale comes first at +0x2C and the translation after it at +0x38, the reverse
  // of the order in which they are set.
  std::vector<u32> joint;
  for (u32 o = 0x2C; o < 0x44; o += 4) joint.push_back(u32_at(kElementRoot + o));
  EXPECT_EQ(joint, (std::vector<u32>{0x3FE00000, 0x3FE00000, 0x3A83126F, 0x40B00000, 0xC0C80000, 0}));
  // The record gets an empty hit item and the element's own index, 4.
  EXPECT_EQ(stores_in(log, kElementGround, kElementGround + 0x100),
            (std::vector<std::string>{"806310C4: 00000000", "806310C8: 00000004"}));
  // The translation, then the scale, each marks the joint dirty once.
  ASSERT_EQ(count(q::TUL_JObjSetMtxDirtySub), 2u);
  EXPECT_EQ(f.calls_to(q::TUL_JObjSetMtxDirtySub)[0].arg(3), kElementRoot);
}

TEST_F(QuarnthElements, MakeMarksTheJointDirtyOnlyWhenItIsNotAlready) {
  struct Case {
    u32 flags;
    size_t dirty_calls;
  };
  // 0x40 counts as already dirty only while 0x00800000 is clear, and 0x02000000 suppresses the
  // call in either case. Where a call is due it comes twice, for translation and scale, because
  // nothing sets 0x40 in between here.
  for (const Case c : {Case{0x00000000, 2}, Case{0x00000040, 0}, Case{0x00800040, 2}, Case{0x02000000, 0},
                       Case{0x02800000, 0}, Case{0x00800000, 2}}) {
    SCOPED_TRACE(fmt::format("flags {:#x}", c.flags));
    // Make refuses an occupied entry, so the entry made in the round before has to be cleared
    // first.
    clear_table();
    f.clear_calls();
    result(kCreate, kElementGObj);
    f.set_u32(kElementRoot + 0x14, c.flags);
    make(2, 1, 1.0, 2.0, 3.0);
    EXPECT_EQ(count(q::TUL_JObjSetMtxDirtySub), c.dirty_calls);
  }
}

TEST_F(QuarnthElements, MakeLeavesAnOccupiedEntryAlone) {
  struct Case {
    u8 state;
    u32 gobj;
  };
  // Either a state other than 0 or an object is enough to make an entry occupied. The 0x80 case
  // shows that the whole byte is tested, and the last case has an object but no state.
  for (const Case c : {Case{1, 0}, Case{0x80, 0}, Case{0, 0x80640000}}) {
    SCOPED_TRACE(fmt::format("state {} gobj {:#x}", c.state, c.gobj));
    put_element(3, c.state, 9.0f, 9.0f, 9.0f, c.gobj);
    f.clear_calls();
    args({3, 1}, {1.0, 2.0, 3.0});
    const auto log = run(kMake);
    EXPECT_TRUE(stores_in(log, q::kTable, q::kTable + 720).empty());
    EXPECT_EQ(count(kCreate), 0u);
  }
}

TEST_F(QuarnthElements, MakeGivesTheAnchorsNoObjectAndKeepsAFailedCreationsEntry) {
  // Entries 0 and 6 are the anchors. They get position, size and state, but create is not called
  // for them and their object stays null.
  for (const u32 i : {0u, 6u}) {
    SCOPED_TRACE(i);
    f.clear_calls();
    // 0x1FF does not fit the state byte and is stored as 0xFF.
    make(i, 0x1FF, 1.0, 2.0, 3.0);
    EXPECT_EQ(count(kCreate), 0u);
    EXPECT_EQ(u8_at(q::element(i)), 0xFFu);
    EXPECT_EQ(f32_at(q::element(i) + 24), 3.0f);
    EXPECT_EQ(u32_at(q::element(i) + 32), 0u);
  }
  // A failed creation does not undo the entry: the state 4 and the size remain, with a null
  // object. Such an entry is still occupied, so make would leave it alone later.
  result(kCreate, 0);
  make(9, 4, 1.0, 2.0, 3.0);
  EXPECT_EQ(count(kCreate), 1u);
  EXPECT_EQ(u8_at(q::element(9)), 4u);
  EXPECT_EQ(u32_at(q::element(9) + 32), 0u);
  // ... so the per-element update returns at once for it.
  f.clear_calls();
  args({q::kGObj, 9});
  run(kUpdate);
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(QuarnthElements, MakeAssertsOnAnObjectWithoutAJoint) {
  result(kCreate, kElementGObj);
  f.set_u32(kElementGObj + 40, 0);
  args({2, 1}, {1.0, 2.0, 3.0});
  // The fixture turns an assertion into an exception, which stops the guest function at that
  // point. If none arrives, ADD_FAILURE reports it, since the catch block would otherwise be
  // skipped without notice.
  try {
    run(kMake);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kJointFile);
    EXPECT_EQ(stop.line, 916u);
    EXPECT_EQ(stop.text, q::kJointNull);
  }
}

// The per-element update.

TEST_F(QuarnthElements, UpdateReturnsAtOnceWithoutStateObjectOrRecord) {
  struct Case {
    u8 state;
    u32 gobj;
    u32 ground;
  };
  // Each case lacks one of the three things the update needs: state, object or record.
  for (const Case c : {Case{0, kElementGObj, kElementGround}, Case{1, 0, kElementGround}, Case{1, kElementGObj, 0}}) {
    SCOPED_TRACE(fmt::format("{} {:#x} {:#x}", c.state, c.gobj, c.ground));
    put_element(5, c.state, 1.0f, 1.0f, 1.0f, c.gobj);
    // The target of 9 differs from the size of 1, so an update that went on by mistake would store
    // a new size and show up in the log.
    f.set_f32(q::element(5) + 28, 9.0f);
    f.set_u32(kElementGObj + 44, c.ground);
    f.clear_calls();
    args({q::kGObj, 5});
    const auto log = run(kUpdate);
    EXPECT_EQ(r3(), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(stores_in(log, q::kTable, q::kTable + 720).empty());
  }
}

TEST_F(QuarnthElements, UpdateSwitchesTheHitItemByState) {
  struct Case {
    u8 state;
    u32 on, off;
  };
  // Only a state of exactly 1 switches the item on. 0x81 shares the low bit but counts as off, so
  // the byte must not be tested bit by bit.
  for (const Case c : {Case{1, 1, 0}, Case{4, 0, 1}, Case{0x81, 0, 1}}) {
    SCOPED_TRACE(int(c.state));
    put_element(5, c.state, 1.0f, 1.0f, 1.0f, kElementGObj);
    f.set_u32(kElementGround + 0xC4, kHitItem);
    f.clear_calls();
    args({q::kGObj, 5});
    run(kUpdate);
    ASSERT_EQ(count(q::grMaterial_801C8E08), c.on);
    ASSERT_EQ(count(q::grMaterial_801C8E28), c.off);
    if (c.on) {
      EXPECT_EQ(f.calls_to(q::grMaterial_801C8E08)[0].arg(3), kHitItem);
    }
    if (c.off) {
      EXPECT_EQ(f.calls_to(q::grMaterial_801C8E28)[0].arg(3), kHitItem);
    }
  }
  put_element(5, 1, 1.0f, 1.0f, 1.0f, kElementGObj);
  // Without a hit item neither switch may be called, even in the active state.
  f.set_u32(kElementGround + 0xC4, 0);
  f.clear_calls();
  args({q::kGObj, 5});
  run(kUpdate);
  EXPECT_EQ(count(q::grMaterial_801C8E08) + count(q::grMaterial_801C8E28), 0u);
}

TEST_F(QuarnthElements, UpdateMovesTheSizeByTheLargestChangeOrSnaps) {
  struct Case {
    f32 size, target, step, want;
  };
  // From 1.0 towards 3.0 with a step of 0.25 the size becomes 1.25. Towards 1.2 only 0.2 is
  // missing, less than the step, so the target is taken exactly and not overshot. A step of 0
  // keeps the size at 2.0.
  for (const Case c : {Case{1.0f, 3.0f, 0.25f, 1.25f}, Case{3.0f, 1.0f, 0.25f, 2.75f}, Case{1.0f, 1.2f, 0.25f, 1.2f},
                       Case{1.0f, 0.8f, 0.25f, 0.8f}, Case{1.0f, 1.25f, 0.25f, 1.25f}, Case{1.0f, 0.75f, 0.25f, 0.75f},
                       Case{2.0f, 1.0f, 0.0f, 2.0f}}) {
    SCOPED_TRACE(fmt::format("{} -> {} by {}", c.size, c.target, c.step));
    put_element(8, 4, 1.0f, 1.0f, c.size, kElementGObj);
    f.set_f32(q::element(8) + 28, c.target);
    f.set_f32(q::kParams + 0x68, c.step);
    args({q::kGObj, 8});
    run(kUpdate);
    EXPECT_EQ(f32_at(q::element(8) + 24), c.want);
  }
  // A size step of -1: d = 0.5 is above it, so the size "grows" by -1.
  put_element(8, 4, 1.0f, 1.0f, 1.0f, kElementGObj);
  f.set_f32(q::element(8) + 28, 1.5f);
  f.set_f32(q::kParams + 0x68, -1.0f);
  args({q::kGObj, 8});
  run(kUpdate);
  EXPECT_EQ(f32_at(q::element(8) + 24), 0.0f);
}

TEST_F(QuarnthElements, UpdateRemovesAFinishedDecoration) {
  struct Case {
    u32 model, ended, root;
    size_t removed, cleared;
  };
  // A decoration is removed only when it exists and its animation has ended. In the third case the
  // object has no root joint: the model still goes, but there is nothing to clear the flag on.
  for (const Case c : {Case{0x80640000, 1, kElementRoot, 1, 1}, Case{0x80640000, 0, kElementRoot, 0, 0},
                       Case{0x80640000, 1, 0, 1, 0}, Case{0, 1, kElementRoot, 0, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x} {} {:#x}", c.model, c.ended, c.root));
    put_element(8, 4, 1.0f, 1.0f, 1.0f, kElementGObj);
    f.set_u32(q::element(8) + 4, c.model);
    f.set_u32(kElementGObj + 40, c.root);
    result(q::grAnime_801C83D0, c.ended);
    f.clear_calls();
    args({q::kGObj, 8});
    run(kUpdate);
    ASSERT_EQ(count(q::TUL_JObjRemoveAll), c.removed);
    ASSERT_EQ(count(q::TUL_JObjClearFlagsAll), c.cleared);
    if (c.model) {
      const auto asked = f.calls_to(q::grAnime_801C83D0);
      ASSERT_EQ(asked.size(), 1u);
      // The question about the animation's end is put to the element's object, not to the model
      // hanging on it.
      EXPECT_EQ(asked[0].arg(3), kElementGObj);
      EXPECT_EQ(asked[0].arg(4), 0u);
      EXPECT_EQ(asked[0].arg(5), 7u);
    } else {
      EXPECT_EQ(count(q::grAnime_801C83D0), 0u);
    }
    if (c.removed) {
      EXPECT_EQ(f.calls_to(q::TUL_JObjRemoveAll)[0].arg(3), c.model);
      EXPECT_EQ(u32_at(q::element(8) + 4), 0u);
    } else {
      EXPECT_EQ(u32_at(q::element(8) + 4), c.model);
    }
    if (c.cleared) {
      EXPECT_EQ(f.calls_to(q::TUL_JObjClearFlagsAll)[0].arg(3), kElementRoot);
      // 16 is the same flag the decoration sets on the root's child when it hangs a model, so
      // removal takes that setting back.
      EXPECT_EQ(f.calls_to(q::TUL_JObjClearFlagsAll)[0].arg(4), 16u);
    }
  }
}

TEST_F(QuarnthElements, AStruckFreeElementIsRemovedWithItsEffect) {
  put_element(12, 2, 7.5f, -3.25f, 1.0f, kElementGObj);
  f.set_u32(q::element(12) + 4, 0x80640000);
  result(q::grAnime_801C83D0, 0);  // the decoration stays
  f.set_u32(kElementGround + 0xC4, kHitItem);
  // An active neighbour at the very same place would win any search, so its unchanged state below
  // shows that entry 12 did not look for a replacement.
  put_element(13, 1, 7.5f, -3.25f, 1.0f, 0);
  std::vector<f32> effect_at;
  // The effect's position lies in the caller's frame, so it is copied during the call, before that
  // stack space can be used again.
  f.stub(q::grLib_801C96F8, [&effect_at](rt::Cpu& cpu) {
    for (u32 k = 0; k < 3; ++k) effect_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * k)));
  });
  const u32 sp = f.cpu().regs.gpr[1];
  args({q::kGObj, 12});
  const auto log = run(kUpdate);
  EXPECT_EQ(r3(), 0u);
  ASSERT_EQ(count(q::grMaterial_801C8CDC), 1u);
  EXPECT_EQ(f.calls_to(q::grMaterial_801C8CDC)[0].arg(3), kHitItem);
  ASSERT_EQ(count(q::Ground_801C4A08), 1u);
  EXPECT_EQ(f.calls_to(q::Ground_801C4A08)[0].arg(3), kElementGObj);
  ASSERT_EQ(count(q::grLib_801C96F8), 1u);
  const auto fx = f.calls_to(q::grLib_801C96F8)[0];
  EXPECT_EQ(fx.arg(3), 30000u);
  EXPECT_EQ(fx.arg(4), 30u);
  // The vector is found from the stack pointer on entry: the frame is 152 bytes and the struck
  // element's vector starts at +48. The expiring element uses another one at +60.
  EXPECT_EQ(fx.arg(5), sp - 152 + 48);
  EXPECT_EQ(effect_at, (std::vector<f32>{7.5f, -3.25f, 4.0f}));
  // No sound for a struck element, and no search for an index above 6.
  EXPECT_EQ(count(q::Ground_801C5440), 0u);
  const u32 e = q::element(12);
  // The size is stored by the approach step even though it does not change, which is why 3F800000
  // comes first. The state is cleared last, after the object and model words.
  EXPECT_EQ(stores_in(log, e, e + 36),
            (std::vector<std::string>{fmt::format("{:08X}: 3F800000", e + 24), fmt::format("{:08X}: 00000000", e + 32),
                                      fmt::format("{:08X}: 00000000", e + 4), fmt::format("{:08X}: 00", e)}));
  EXPECT_EQ(u8_at(q::element(13)), 1u);
  // The call order: item, object, effect.
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{q::grMaterial_801C8E28, q::grAnime_801C83D0, q::grMaterial_801C8CDC,
                                     q::Ground_801C4A08, q::grLib_801C96F8}));
}

TEST_F(QuarnthElements, AStruckMemberIsReplacedByTheNearestFreeElement) {
  struct Case {
    std::string what;
    std::vector<std::pair<u32, std::pair<f32, f32>>> free;  // active free elements and their positions
    int best;
  };
  const f32 x0 = 10.0f, y0 = 20.0f;
  // Distances are compared as squares. In the first case they are 9 for entry 9, 2 for entry 15
  // and 36 for entry 17. The limit is strict: 8 units away gives 64 and is refused, while 7.99
  // gives about 63.84 and is accepted.
  const std::vector<Case> cases = {
      {"nearest wins", {{9, {13.0f, 20.0f}}, {15, {11.0f, 21.0f}}, {17, {10.0f, 26.0f}}}, 15},
      {"equal distances: the lower index", {{16, {12.0f, 20.0f}}, {8, {8.0f, 20.0f}}, {11, {10.0f, 22.0f}}}, 8},
      {"exactly 64 away is not near", {{7, {18.0f, 20.0f}}}, -1},
      {"just inside 64", {{7, {17.99f, 20.0f}}}, 7},
      {"nobody", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_table();
    f.clear_calls();
    put_element(3, 2, x0, y0, 1.0f, kElementGObj);
    f.set_u16(q::element(3) + 2, 0x1357);
    f.set_f32(q::element(3) + 16, 0.5f);
    f.set_f32(q::element(3) + 20, -0.5f);
    for (const auto& [k, p] : c.free) {
      // Size, target, object, model and timer are all built from k, so the values found in the
      // member afterwards tell which element they came from.
      put_element(k, 1, p.first, p.second, 2.0f + f32(k), 0x80650000 + k);
      f.set_f32(q::element(k) + 28, 3.0f + f32(k));
      f.set_u32(q::element(k) + 4, 0x80660000 + k);
      f.set_u16(q::element(k) + 2, u16(0x100 + k));
    }
    put_element(18, 3, x0, y0, 1.0f, 0x80670000);  // not active: never picked
    results(q::TUL_Randi, {5, 40, 59});
    args({q::kGObj, 3});
    run(kUpdate);
    const u32 e = q::element(3);
    if (c.best >= 0) {
      const u32 b = q::element(u32(c.best));
      // 0 means the gap was filled and the chain holds; 1 in the other branch means no replacement
      // was near enough.
      EXPECT_EQ(r3(), 0u);
      EXPECT_EQ(u8_at(e), 1u);
      EXPECT_EQ(u32_at(e + 4), 0x80660000u + u32(c.best));
      EXPECT_EQ(f32_at(e + 24), 2.0f + f32(c.best));
      EXPECT_EQ(f32_at(e + 28), 3.0f + f32(c.best));
      EXPECT_EQ(u32_at(e + 32), 0x80650000u + u32(c.best));
      // The member keeps its own position, steps and timer.
      EXPECT_EQ(f32_at(e + 8), x0);
      EXPECT_EQ(f32_at(e + 12), y0);
      EXPECT_EQ(f32_at(e + 16), 0.5f);
      EXPECT_EQ(f32_at(e + 20), -0.5f);
      EXPECT_EQ(u16_at(e + 2), 0x1357u);
      EXPECT_EQ(u8_at(b), 0u);
      EXPECT_EQ(u32_at(b + 32), 0u);
      EXPECT_EQ(u32_at(b + 4), 0x80660000u + u32(c.best));  // the rest of its entry stays
      EXPECT_EQ(count(q::TUL_Randi), 0u);
      for (const auto& [k, p] : c.free)
        if (int(k) != c.best) {
          EXPECT_EQ(u8_at(q::element(k)), 1u) << k;
        }
    } else {
      EXPECT_EQ(r3(), 1u);
      EXPECT_EQ(u8_at(e), 0u);
      ASSERT_EQ(count(q::TUL_Randi), c.free.size());
      u32 n = 0;
      std::vector<u32> ks;
      for (const auto& [k, p] : c.free) ks.push_back(k);
      // The draws are handed out in table order, so the indices are sorted before they are matched
      // with the timers.
      std::sort(ks.begin(), ks.end());
      // A timer is 10 plus a draw from 60 values: 5, 40 and 59 give 15, 50 and 69, so the range is
      // 10 to 69.
      const u16 timers[] = {15, 50, 69};
      for (const u32 k : ks) {
        EXPECT_EQ(f.calls_to(q::TUL_Randi)[n].arg(3), 60u);
        EXPECT_EQ(u8_at(q::element(k)), 3u) << k;
        EXPECT_EQ(u16_at(q::element(k) + 2), timers[n]) << k;
        ++n;
      }
      EXPECT_EQ(u8_at(q::element(18)), 3u);
    }
  }
}

TEST_F(QuarnthElements, OnlyHangingMembersLookForAReplacement) {
  // Entries 0 and 6 are anchors, and 7 and 19 lie past the chain; the members that can be replaced
  // are 1 to 5.
  for (const u32 i : {0u, 6u, 7u, 19u}) {
    SCOPED_TRACE(i);
    clear_table();
    f.clear_calls();
    put_element(i, 2, 1.0f, 1.0f, 1.0f, kElementGObj);
    // This free element is too far away to be picked. If a search took place it would fail, return
    // 1 and set the element to expire, and the three checks would notice.
    put_element(i == 7 ? 8 : 7, 1, 50.0f, 50.0f);
    args({q::kGObj, i});
    run(kUpdate);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(u8_at(q::element(i == 7 ? 8 : 7)), 1u);
    EXPECT_EQ(count(q::TUL_Randi), 0u);
  }
}

TEST_F(QuarnthElements, AnExpiringElementCountsDownThenGoesWithASound) {
  // The timer reads 1, 0, -1: removal on the third update, when it reads -1.
  put_element(10, 3, -2.5f, 8.0f, 1.0f, kElementGObj);
  f.set_u16(q::element(10) + 2, 1);
  f.set_u32(kElementGround + 0xC4, kHitItem);
  for (const u16 want : {0x0000, 0xFFFF}) {
    f.clear_calls();
    args({q::kGObj, 10});
    run(kUpdate);
    EXPECT_EQ(u16_at(q::element(10) + 2), want);
    EXPECT_EQ(u8_at(q::element(10)), 3u);
    EXPECT_EQ(count(q::Ground_801C4A08), 0u);
  }
  std::vector<f32> effect_at;
  f.stub(q::grLib_801C96F8, [&effect_at](rt::Cpu& cpu) {
    for (u32 k = 0; k < 3; ++k) effect_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * k)));
  });
  f.clear_calls();
  const u32 sp = f.cpu().regs.gpr[1];
  // The first argument differs from the usual object so that it can be recognised when it is
  // passed on to the sound call.
  args({0x80680000, 10});
  run(kUpdate);
  EXPECT_EQ(r3(), 0u);
  // The timer is lowered on the final update too: it is read as -1, the removal is decided, and -2
  // is left behind.
  EXPECT_EQ(u16_at(q::element(10) + 2), 0xFFFEu);
  EXPECT_EQ(u8_at(q::element(10)), 0u);
  EXPECT_EQ(u32_at(q::element(10) + 32), 0u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{q::grMaterial_801C8E28, q::grMaterial_801C8CDC, q::Ground_801C4A08,
                                     q::grLib_801C96F8, q::Ground_801C5440}));
  EXPECT_EQ(f.calls_to(q::grLib_801C96F8)[0].arg(5), sp - 152 + 60);
  EXPECT_EQ(effect_at, (std::vector<f32>{-2.5f, 8.0f, 4.0f}));
  const auto sound = f.calls_to(q::Ground_801C5440)[0];
  EXPECT_EQ(sound.arg(3), 0x80680000u);
  EXPECT_EQ(sound.arg(4), 0u);
  EXPECT_EQ(sound.arg(5), 400006u);
}

TEST_F(QuarnthElements, ExpiryFromTimerTenTakesTwelveUpdates) {
  put_element(10, 3, 0.0f, 0.0f, 1.0f, kElementGObj);
  f.set_u16(q::element(10) + 2, 10);
  u32 updates = 0;
  // The updates that read 10 down to 0 are 11, and the twelfth reads -1 and removes the element.
  // The limit of 20 ends the loop if the element never goes.
  while (u8_at(q::element(10)) == 3 && updates < 20) {
    args({q::kGObj, 10});
    run(kUpdate);
    ++updates;
  }
  EXPECT_EQ(updates, 12u);
}

// Decoration.

struct QuarnthDecoration : QuarnthElements {
  static constexpr u32 kFile = 0x80690000, kA = 0x80691000, kB = 0x80692000, kArray = 0x80693000;
  static constexpr u32 kModel = 0x80694000, kChild = 0x80695000;
  // Adds the model file and the model itself to the element set-up. The root joint gets a child at
  // +16, and that child is the joint on which the model is hung.
  void SetUp() override {
    QuarnthElements::SetUp();
    // f+4 -> A; both readings of the chain from A end at the same array.
    f.set_u32(kFile + 4, kA);
    f.set_u32(kA, kB);
    f.set_u32(kA + 8, kB + 8);
    f.set_u32(kB + 8, kArray);
    result(q::grDatFiles_801C6330, kFile);
    result(q::Ground_801C13D0, kModel);
    f.set_u32(kElementRoot + 16, kChild);
  }
};

TEST_F(QuarnthDecoration, NoEligibleElementDrawsNothing) {
  // Each entry misses one condition: 0 and 6 are anchors without an object, 3 already has a model,
  // and 4 and 5 are not in state 1. With an empty list not even a random draw may happen.
  put_element(0, 1, 0.0f, 0.0f);
  put_element(6, 1, 0.0f, 0.0f);
  put_element(3, 1, 0.0f, 0.0f, 1.0f, kElementGObj);
  f.set_u32(q::element(3) + 4, 0x80640000);  // already decorated
  put_element(4, 2, 0.0f, 0.0f, 1.0f, kElementGObj);
  put_element(5, 0x81, 0.0f, 0.0f, 1.0f, kElementGObj);
  run(kDecorate);
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(QuarnthDecoration, TheDrawPicksFromTheEligibleListAndAFailedBuildReturnsZero) {
  for (const u32 k : {2u, 9u, 17u}) put_element(k, 1, 0.0f, 0.0f, 1.0f, kElementGObj);
  put_element(0, 1, 0.0f, 0.0f);
  result(q::TUL_Randi, 1);
  result(q::Ground_801C13D0, 0);
  run(kDecorate);
  EXPECT_EQ(r3(), 0u);
  ASSERT_EQ(count(q::TUL_Randi), 1u);
  // The draw's range is the number of eligible elements. Entry 0 is active but is not counted, so
  // three remain.
  EXPECT_EQ(f.calls_to(q::TUL_Randi)[0].arg(3), 3u);
  ASSERT_EQ(count(q::Ground_801C13D0), 1u);
  EXPECT_EQ(f.calls_to(q::Ground_801C13D0)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(q::Ground_801C13D0)[0].arg(4), 0u);
  for (const u32 k : {2u, 9u, 17u}) {
    // A failed build leaves the model words empty, so these elements stay eligible for another
    // try.
    EXPECT_EQ(u32_at(q::element(k) + 4), 0u);
  }
}

TEST_F(QuarnthDecoration, AHungModelGetsItsAnimationSet) {
  // Every element gets an object of its own, 0x100 apart, so 0x806A0900 in the last call
  // identifies element 9.
  for (const u32 k : {2u, 9u, 17u}) put_element(k, 1, 0.0f, 0.0f, 1.0f, 0x806A0000 + 0x100 * k);
  f.set_u32(0x806A0900 + 40, kElementRoot);
  result(q::TUL_Randi, 1);  // the second eligible: element 9
  // Model entry 2: joint animations at +108, material at +112, shape at +116.
  f.set_u32(kArray + 108, 0x806B0000);
  f.set_u32(0x806B0000, 0x806B1000);
  // A null material entry must be passed on as 0 and not followed. The other two are pointers to a
  // list whose first word is the animation.
  f.set_u32(kArray + 112, 0);
  f.set_u32(kArray + 116, 0x806C0000);
  f.set_u32(0x806C0000, 0x806C1000);
  run(kDecorate);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(u32_at(q::element(9) + 4), kModel);
  ASSERT_EQ(f.calls().size(), 9u);
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].target, q::TUL_Randi);
  EXPECT_EQ(calls[1].target, q::Ground_801C13D0);
  // The flag goes on the child before the model is hung below it, so the model itself does not
  // receive it.
  EXPECT_EQ(calls[2].target, q::TUL_JObjSetFlagsAll);
  EXPECT_EQ(calls[2].arg(3), kChild);
  EXPECT_EQ(calls[2].arg(4), 16u);
  EXPECT_EQ(calls[3].target, q::TUL_JObjAddChild);
  EXPECT_EQ(calls[3].arg(3), kChild);
  EXPECT_EQ(calls[3].arg(4), kModel);
  EXPECT_EQ(calls[4].target, q::grDatFiles_801C6330);
  EXPECT_EQ(calls[4].arg(3), 2u);
  EXPECT_EQ(calls[5].target, q::TUL_JObjAddAnimAll);
  EXPECT_EQ(calls[5].arg(3), kModel);
  EXPECT_EQ(calls[5].arg(4), 0x806B1000u);
  EXPECT_EQ(calls[5].arg(5), 0u);
  EXPECT_EQ(calls[5].arg(6), 0x806C1000u);
  EXPECT_EQ(calls[6].target, q::TUL_JObjReqAnimAll);
  EXPECT_EQ(calls[6].arg(3), kModel);
  EXPECT_EQ(calls[6].farg(1), 0.0);
  EXPECT_EQ(calls[7].target, q::TUL_JObjAnimAll);
  EXPECT_EQ(calls[7].arg(3), kModel);
  EXPECT_EQ(calls[8].target, q::grAnime_801C78FC);
  EXPECT_EQ(calls[8].arg(3), 0x806A0900u);
  EXPECT_EQ(calls[8].arg(4), 0u);
  EXPECT_EQ(calls[8].arg(5), 7u);
}

TEST_F(QuarnthDecoration, AnElementWithoutARootHangsTheModelOnNothing) {
  put_element(4, 1, 0.0f, 0.0f, 1.0f, 0x806A0400);
  // With no root there is no child to look up, so both joint calls receive 0. The element still
  // counts as decorated and the result is 1.
  f.set_u32(0x806A0400 + 40, 0);
  result(q::TUL_Randi, 0);
  run(kDecorate);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(f.calls_to(q::TUL_JObjSetFlagsAll)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(q::TUL_JObjAddChild)[0].arg(3), 0u);
}

// The hazard's hit callback.

TEST_F(QuarnthElements, TheHazardStrikesTheFirstActiveNonAnchor) {
  struct Case {
    std::string what;
    std::vector<std::pair<u32, u8>> states;
    int struck;
  };
  // The search goes up the table and takes the first entry whose state is exactly 1. In the second
  // case entry 2 has state 4 and is passed over, and 3 wins over 4. Entry 6 is skipped although it
  // is active.
  const std::vector<Case> cases = {
      {"anchors skipped", {{0, 1}, {6, 1}, {9, 1}, {12, 1}}, 9},
      {"first of the chain", {{2, 4}, {3, 1}, {4, 1}}, 3},
      {"only anchors", {{0, 1}, {6, 1}, {7, 2}, {8, 0x81}}, -1},
      {"last entry", {{19, 1}}, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_table();
    // A value to be overwritten: a strike sets the spawn delay to 0x78, or 120.
    f.set_u32(q::kSpawnDelay, 7);
    for (const auto& [k, s] : c.states) put_element(k, s, 0.0f, 0.0f, 2.0f);
    args({0x11, 0x22, 0x33, 0x44}, {5.0});
    const auto log = run(kStruck);
    if (c.struck < 0) {
      // With nothing to strike the callback must not store anything, the delay included.
      EXPECT_TRUE(testing::store_texts(log).empty());
      continue;
    }
    const u32 e = q::element(u32(c.struck));
    // A strike makes three stores: state 2, which the next update answers with removal, the delay,
    // and a target size of 0.001 at +28.
    EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: 02", e), "804D6994: 00000078",
                                                                   fmt::format("{:08X}: 3A83126F", e + 28)}));
  }
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_elements_test
