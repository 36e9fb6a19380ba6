// The fighter library's position, bone, camera and screen queries: vector
// copies bit for bit, the environment-box centre, the shake offset's zero
// test, the slope angle and its assertion, bone lookups, the camera subject,
// and the screen visibility, magnifier and shadow decisions.
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "sub24c_ftlib.h"

namespace korv::game::sub24c_tests {
namespace {

constexpr u32 kDest = 0x80740000;
constexpr u32 kCameraBox = 0x80720000;
// A quiet NaN with a payload in its low mantissa bits. It never compares equal as a float, so the
// tests compare raw words, and a changed payload would show as a different word.
constexpr u32 kNanBits = 0x7FC12345;

// Takes raw words rather than floats, so NaN payloads and minus zero reach memory without passing
// through a float conversion.
void set_vec(testing::PortFixture& f, u32 at, u32 x, u32 y, u32 z) {
  f.set_u32(at, x);
  f.set_u32(at + 4, y);
  f.set_u32(at + 8, z);
}
std::array<u32, 3> vec_at(rt::Cpu& c, u32 at) {
  return {rt::read32(c, at), rt::read32(c, at + 4), rt::read32(c, at + 8)};
}

TEST_F(FtLib, VectorCopiesPassTheBitsThrough) {
  struct Row {
    const char* name;
    // Where the vector sits in the fighter record. Zero marks the row whose vector is not in the
    // record but behind the pointer at +0x890.
    u32 addr, offset;
    // True when the function stores into the record, which swaps the source and destination below.
    bool into_record;
  };
  const Row rows[] = {
      {"GetPos", 0x80086644, 0xB0, false},
      {"SetPos", 0x80086664, 0xB0, true},
      {"GetPrevPos", 0x80086684, 0xBC, false},
      {"GetPosDelta", 0x80086BEC, 0xC8, false},
      {"GetCameraSubjectBonePos", 0x80086B90, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh library per row, so the words one row leaves in the record or at kDest cannot
    // satisfy the next.
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u32(fp + 0x890, kCameraBox);
    // GetPos resolves to fp + 0xB0, while the zero offset gives kCameraBox + 0x1C, that is
    // 0x8072001C.
    const u32 field = row.offset ? fp + row.offset : kCameraBox + 0x1C;
    const u32 from = row.into_record ? kDest : field, to = row.into_record ? field : kDest;
    set_vec(t.f, from, kNanBits, 0x80000000, std::bit_cast<u32>(12.5f));
    // The destination starts with other values, so a component that is not stored shows up as 1, 2
    // or 3.
    set_vec(t.f, to, 1, 2, 3);
    // Guard words directly after and before the three-word destination catch a copy that is too
    // long or starts too early.
    t.f.set_u32(to + 12, 0xA5A5A5A5);
    t.f.set_u32(to - 4, 0xA5A5A5A5);
    // The same two arguments suit both directions: a getter writes through kDest and SetPos reads
    // through it.
    t.run(row.addr, {gobj_at(0), kDest});
    EXPECT_EQ(vec_at(t.cpu(), to), (std::array<u32, 3>{kNanBits, 0x80000000, std::bit_cast<u32>(12.5f)}));
    EXPECT_EQ(rt::read32(t.cpu(), to + 12), 0xA5A5A5A5u);
    EXPECT_EQ(rt::read32(t.cpu(), to - 4), 0xA5A5A5A5u);
  }
}

// The two outputs go through separate pointers. They are 0x10 apart here, so code that stored the
// second single right after the first would fail.
TEST_F(FtLib, GetLStickStoresBothSinglesUnchanged) {
  const u32 fp = fighter();
  f.set_u32(fp + 0x620, kNanBits);
  f.set_u32(fp + 0x624, 0x80000000);
  run(0x800865D8, {gobj_at(0), kDest, kDest + 0x10});
  EXPECT_EQ(rt::read32(cpu(), kDest), kNanBits);
  EXPECT_EQ(rt::read32(cpu(), kDest + 0x10), 0x80000000u);
}

TEST_F(FtLib, AddressAndWordResults) {
  struct Row {
    const char* name;
    u32 addr, r4, expected_offset;
  };
  const Row rows[] = {
      {"GetCollData", 0x80086984, 0, 0x6F0},
      {"GetShadow", 0x800872B0, 0, 0x20A4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lib t;
    // The expected value is the address of a field inside the record, not a word loaded from it,
    // so nothing has to be planted at the offset.
    EXPECT_EQ(t.r3(row.addr, {gobj_at(0), row.r4}), t.fighter() + row.expected_offset);
  }
  // The bone table's word at 16 x index, with no bounds check.
  const u32 fp = fighter(), parts = 0x80760000;
  f.set_u32(fp + 0x5E8, parts);
  // Entry i holds 0x80770000 + i, so the result names the entry that was read: index 40 reads
  // parts + 640 and gives 0x80770028.
  for (u32 i : {0u, 5u, 40u}) f.set_u32(parts + 16 * i, 0x80770000 + i);
  // The second word of entry 5 is a decoy; only the first word of each 16-byte entry may be
  // returned.
  f.set_u32(parts + 16 * 5 + 4, 0xBAD);
  EXPECT_EQ(r3(0x80086630, {gobj_at(0), 5}), 0x80770005u);
  EXPECT_EQ(r3(0x80086630, {gobj_at(0), 40}), 0x80770028u);
  EXPECT_EQ(r3(0x80086630, {gobj_at(0), 0}), 0x80770000u);
}

TEST_F(FtLib, GetECBCenterAddsTheHalfSumToY) {
  const u32 fp = fighter();
  // X and z start as minus zero and are expected back as plus zero, which is what adding +0.0
  // gives and a plain copy would not.
  set_vec(f, fp + 0xB0, 0x80000000, std::bit_cast<u32>(10.0f), 0x80000000);
  f.set_u32(fp + 0x798, std::bit_cast<u32>(2.0f));
  f.set_u32(fp + 0x7A0, std::bit_cast<u32>(5.0f));
  // The y result is 10 + (2 + 5) / 2 = 13.5, from the record's y and the singles at +0x798 and
  // +0x7A0.
  run(0x80086990, {gobj_at(0), kDest});
  EXPECT_EQ(vec_at(cpu(), kDest), (std::array<u32, 3>{0, std::bit_cast<u32>(13.5f), 0}));
  // Rounding of the sum before the halving: 2^24 + 1 is not a single.
  set_vec(f, fp + 0xB0, std::bit_cast<u32>(1.25f), std::bit_cast<u32>(0.0f), std::bit_cast<u32>(-7.0f));
  f.set_u32(fp + 0x798, std::bit_cast<u32>(16777216.0f));
  // The exact sum 16777217 lies halfway between two singles and rounds to the even one, 16777216,
  // whose half is the expected 8388608. The nonzero x and z come through unchanged.
  f.set_u32(fp + 0x7A0, std::bit_cast<u32>(1.0f));
  run(0x80086990, {gobj_at(0), kDest});
  EXPECT_EQ(vec_at(cpu(), kDest),
            (std::array<u32, 3>{std::bit_cast<u32>(1.25f), std::bit_cast<u32>(8388608.0f), std::bit_cast<u32>(-7.0f)}));
}

TEST_F(FtLib, GetShakeOffsetWritesOnlyANonzeroOffset) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    u32 x, y, expected;
  };
  // Minus zero counts as zero in either component. A NaN compares unequal to zero and so counts as
  // an offset, and so does the smallest denormal, 0x00000001. One such component is enough.
  const Row rows[] = {
      {0x80000000, 0x00000000, 0},
      {0x00000000, 0x80000000, 0},
      {0x00000000, 0x00000000, 0},
      {0x00000000, std::bit_cast<u32>(1.0f), 1},
      {std::bit_cast<u32>(-2.5f), 0x80000000, 1},
      {std::bit_cast<u32>(nan), 0, 1},
      {0x80000000, std::bit_cast<u32>(nan), 1},
      {0x00000001, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("x {:#x} y {:#x}", row.x, row.y));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u32(fp + 0x18B8, row.x);
    t.f.set_u32(fp + 0x18BC, row.y);
    set_vec(t.f, kDest, 0x11111111, 0x22222222, 0x33333333);
    // The log is kept because the zero case must store nothing at all, which is stricter than
    // leaving kDest with its old values.
    const auto log = t.run(0x80087074, {gobj_at(0), kDest});
    EXPECT_EQ(t.cpu().regs.gpr[3], row.expected);
    if (row.expected) {
      // X and y are copied bit for bit, and z is written as plus zero, replacing the 0x33333333
      // planted there.
      EXPECT_EQ(vec_at(t.cpu(), kDest), (std::array<u32, 3>{row.x, row.y, 0}));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(FtLib, GetGroundSlopeAngleCallsAtan2WithTheNegatedNormal) {
  constexpr u32 kFn = 0x8008777C, kAtan2 = 0x80022C30;
  // The order of this list matters: a call to the n-th planted target is expected to leave a link
  // register of kFn + 4 * n, so atan2, listed second, returns to kFn + 8.
  plant(kFn, {kAssert, kAtan2});
  f.stub(kAssert);
  // 0.123456789 is not exactly representable as a single, so the bit comparison below fails if the
  // result is rounded on its way out.
  f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.123456789; });
  const u32 fp = fighter();
  f.set_u32(fp + 0x844, std::bit_cast<u32>(0.6f));
  f.set_u32(fp + 0x848, std::bit_cast<u32>(0.8f));
  EXPECT_EQ(f1(kFn, {gobj_at(0)}), std::bit_cast<u64>(0.123456789));
  ASSERT_EQ(f.calls().size(), 1u);
  const auto& call = f.calls()[0];
  EXPECT_EQ(call.target, kAtan2);
  // Compared with the widened single and not the literal 0.6, because 0.6f widened to double
  // differs from the double 0.6.
  EXPECT_EQ(call.farg(1), -f64(0.6f));
  EXPECT_EQ(call.farg(2), f64(0.8f));
  EXPECT_EQ(call.lr, kFn + 8);
  // The stack pointer must be back at its starting value once the function has dropped its frame.
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  // A NaN keeps its payload with the sign flipped; -0.0 becomes +0.0.
  f.set_u32(fp + 0x844, 0x7FC00ABC);
  run(kFn, {gobj_at(0)});
  // Recorded calls accumulate over the runs, so the latest is taken with back(). The comparison is
  // on bits because two NaNs are never equal.
  EXPECT_EQ(std::bit_cast<u64>(f.calls().back().farg(1)),
            std::bit_cast<u64>(f64(std::bit_cast<f32>(0x7FC00ABCu))) ^ (1ull << 63));
  f.set_u32(fp + 0x844, 0x80000000);
  run(kFn, {gobj_at(0)});
  EXPECT_EQ(std::bit_cast<u64>(f.calls().back().farg(1)), 0u);
}

TEST_F(FtLib, GetGroundSlopeAngleAssertsInTheAir) {
  constexpr u32 kFn = 0x8008777C, kAtan2 = 0x80022C30;
  plant(kFn, {kAssert, kAtan2});
  f.stub(kAssert);
  f.stub(kAtan2);
  // A nonzero word at +0xE0 is the airborne state that trips the assertion; the previous test
  // leaves it alone and sees no assert call.
  f.set_u32(fighter() + 0xE0, 1);
  run(kFn, {gobj_at(0)});
  ASSERT_FALSE(f.calls().empty());
  // Only the first call is examined. The assert stub returns, unlike a halting assertion, so atan2
  // is stubbed as well in case execution carries on to it.
  const auto& call = f.calls()[0];
  EXPECT_EQ(call.target, kAssert);
  EXPECT_EQ(call.arg(3), kSourceFile);
  EXPECT_EQ(call.arg(4), 1517u);
  EXPECT_EQ(call.arg(5), 0x803C5488u);
  EXPECT_EQ(call.lr, kFn + 4);
}

TEST_F(FtLib, ScaleQueries) {
  constexpr u32 kModelScale = 0x800869D4, kCommonModelScale = 0x8007F694;
  plant(kModelScale, {kCommonModelScale});
  // 0.1 as a double is not a single either, so the model scale must be handed back at full
  // precision.
  f.stub(kCommonModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.1; });
  const u32 fp = fighter();
  EXPECT_EQ(f1(kModelScale, {gobj_at(0)}), std::bit_cast<u64>(0.1));
  ASSERT_EQ(f.calls().size(), 1u);
  // The callee gets the fighter record, not the game object that the query itself was given.
  EXPECT_EQ(f.calls()[0].arg(3), fp);
  EXPECT_EQ(f.calls()[0].lr, kModelScale + 4);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  // A single-precision product, rounded once.
  const f32 a = 1.1f, b = 1.3f;
  f.set_u32(fp + 0x34, std::bit_cast<u32>(a));
  f.set_u32(fp + 0x19C, std::bit_cast<u32>(b));
  // The product of two 24-bit significands fits a double exactly, so the only rounding in this
  // expected value is the conversion to f32. The result is then compared as the bits of the
  // widened double.
  EXPECT_EQ(f1(0x800869F8, {gobj_at(0)}), widened(f32(f64(a) * f64(b))));
}

TEST_F(FtLib, GetHipJObjLooksUpBoneFour) {
  constexpr u32 kFn = 0x800865F0, kBoneIndex = 0x8007500C;
  plant(kFn, {kBoneIndex});
  // The stub answers 3 to a request for bone 4. The table must be indexed with the answer, 3 * 16
  // = 48, and not with the number that was asked for.
  f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
  const u32 fp = fighter(), parts = 0x80760000;
  f.set_u32(fp + 0x5E8, parts);
  f.set_u32(parts + 48, 0x80770030);
  EXPECT_EQ(r3(kFn, {gobj_at(0)}), 0x80770030u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), fp);
  EXPECT_EQ(f.calls()[0].arg(4), 4u);
  EXPECT_EQ(f.calls()[0].lr, kFn + 4);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(FtLib, GetCameraBonePosMovesTheKindsCameraBone) {
  constexpr u32 kFn = 0x800866DC, kBoneWorld = 0x8000B1CC;
  plant(kFn, {kBoneWorld});
  f.stub(kBoneWorld);
  const u32 fp = fighter(), parts = 0x80760000, kind_data = 0x80750000, attrs = 0x80750100;
  // The bone index is found through two pointers: the record's +0x10C leads to the kind data,
  // whose first word leads to the attributes, and +0x16C there holds 7. Entry 7 of the bone table
  // then supplies the first argument.
  f.set_u32(fp + 0x10C, kind_data);
  f.set_u32(kind_data, attrs);
  f.set_u32(attrs + 0x16C, 7);
  f.set_u32(fp + 0x5E8, parts);
  f.set_u32(parts + 16 * 7, 0x80770070);
  run(kFn, {gobj_at(0), kDest});
  ASSERT_EQ(f.calls().size(), 1u);
  const auto& call = f.calls()[0];
  EXPECT_EQ(call.arg(3), 0x80770070u);
  // The offset vector is passed as an address inside the record, and the caller's destination goes
  // straight to the callee as the output.
  EXPECT_EQ(call.arg(4), fp + 0x280);
  EXPECT_EQ(call.arg(5), kDest);
  EXPECT_EQ(call.lr, kFn + 4);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(FtLib, IsCameraSubjectInBoundsPassesTheBoundsBlock) {
  constexpr u32 kFn = 0x80086BB4, kInBounds = 0x80031154;
  plant(kFn, {kInBounds});
  // 0x1234 is neither 0 nor 1, so the test also shows that the answer is returned as it came and
  // not reduced to a boolean.
  f.stub(kInBounds, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
  f.set_u32(fighter() + 0x890, kCameraBox);
  EXPECT_EQ(r3(kFn, {gobj_at(0)}), 0x1234u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kCameraBox + 0x10);
  EXPECT_EQ(f.calls()[0].lr, kFn + 4);
}

TEST_F(FtLib, GetScreenPosCopiesUnlessUntracked) {
  struct Row {
    u8 kind_flags, state_flags;
    bool copies;
  };
  // Bit 0x10 of +0x2229 or bit 0x01 of +0x2220 is enough to stop the copy. 0xEF and 0xFE set every
  // other bit and must still copy, which pins down the exact masks.
  const Row rows[] = {
      {0x00, 0x00, true}, {0xEF, 0xFE, true}, {0x10, 0x00, false}, {0x00, 0x01, false}, {0x10, 0x01, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", row.kind_flags, row.state_flags));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u8(fp + 0x2229, row.kind_flags);
    t.f.set_u8(fp + 0x2220, row.state_flags);
    t.f.set_u32(fp + 0x2188, kNanBits);
    t.f.set_u32(fp + 0x218C, 0x80000000);
    set_vec(t.f, kDest, 0x11111111, 0x22222222, 0x33333333);
    t.cpu().regs.gpr[3] = 0x55;
    EXPECT_EQ(t.r3(0x80086A58, {gobj_at(0), kDest}), 0u);
    // Only two words are copied, so the third keeps 0x33333333 even when the copy happens. The
    // return value is 0 in both cases.
    EXPECT_EQ(vec_at(t.cpu(), kDest), row.copies ? (std::array<u32, 3>{kNanBits, 0x80000000, 0x33333333})
                                                 : (std::array<u32, 3>{0x11111111, 0x22222222, 0x33333333}));
  }
}

TEST_F(FtLib, UpdateScreenVisibilityDecisions) {
  constexpr u32 kFn = 0x80086A8C, kCameraGObj = 0x80030A50, kCObjCurrent = 0x8036A288, kProject = 0x80030CD8,
                kNearLine = 0x80030CFC;
  constexpr u32 kCam = 0x80780000, kCObj = 0x80781000;
  struct Row {
    const char* name;
    u8 kind_flags, state_flags;
    u32 camera, current, projected, near_line;
    // The expected calls in order. Each failed test ends the sequence, so the list also shows how
    // far the function got.
    std::vector<u32> calls;
    bool offscreen;
    u32 result;
  };
  // A projection result of 0x80 counts as in view because it is nonzero. A near-line answer of 2
  // comes back as 1, so that result is reduced to a boolean.
  const Row rows[] = {
      {"untracked kind", 0x10, 0, kCam, kCObj, 1, 1, {}, false, 1},
      {"untracked state", 0, 0x01, kCam, kCObj, 1, 1, {}, false, 1},
      {"no camera", 0, 0, 0, kCObj, 1, 1, {kCameraGObj}, false, 1},
      {"other camera drawn", 0, 0, kCam, kCObj + 4, 1, 1, {kCameraGObj, kCObjCurrent}, false, 1},
      {"in view", 0xEF, 0xFE, kCam, kCObj, 0x80, 1, {kCameraGObj, kCObjCurrent, kProject}, false, 1},
      {"out, near the line", 0, 0, kCam, kCObj, 0, 2, {kCameraGObj, kCObjCurrent, kProject, kNearLine}, true, 1},
      {"out, far", 0, 0, kCam, kCObj, 0, 0, {kCameraGObj, kCObjCurrent, kProject, kNearLine}, true, 0},
  };
  for (const Row& row : rows) {
    // Starting from both all clear and all set shows that only bit 0x80 changes: 0x00 becomes 0x80
    // when offscreen, and 0xFF becomes 0x7F otherwise, early exits included.
    for (const u8 before : {u8(0x00), u8(0xFF)}) {
      SCOPED_TRACE(fmt::format("{} (+0x221F was {:#x})", row.name, before));
      Lib t;
      t.plant(kFn, {kCameraGObj, kCObjCurrent, kProject, kNearLine});
      t.f.stub(kCameraGObj, [&](rt::Cpu& c) { c.regs.gpr[3] = row.camera; });
      t.f.stub(kCObjCurrent, [&](rt::Cpu& c) { c.regs.gpr[3] = row.current; });
      t.f.stub(kProject, [&](rt::Cpu& c) { c.regs.gpr[3] = row.projected; });
      t.f.stub(kNearLine, [&](rt::Cpu& c) { c.regs.gpr[3] = row.near_line; });
      // The camera's object is read through +0x28 and compared with the current one; the "other
      // camera drawn" row differs from it by 4 and stops there.
      t.f.set_u32(kCam + 0x28, kCObj);
      const u32 fp = t.fighter();
      t.f.set_u32(fp + 0x890, kCameraBox);
      t.f.set_u8(fp + 0x2229, row.kind_flags);
      t.f.set_u8(fp + 0x2220, row.state_flags);
      t.f.set_u8(fp + 0x221F, before);
      EXPECT_EQ(t.r3(kFn, {gobj_at(0)}), row.result);
      EXPECT_EQ(rt::read8(t.cpu(), fp + 0x221F), row.offscreen ? u8(before | 0x80) : u8(before & 0x7F));
      ASSERT_EQ(t.f.calls().size(), row.calls.size());
      for (std::size_t n = 0; n < row.calls.size(); ++n) {
        EXPECT_EQ(t.f.calls()[n].target, row.calls[n]);
        // The calls run in the order they were planted, so the n-th call also has the n-th return
        // address.
        EXPECT_EQ(t.f.calls()[n].lr, kFn + 4 * u32(n + 1));
      }
      if (row.calls.size() >= 3) {
        EXPECT_EQ(t.f.calls()[2].arg(3), kCameraBox);
        // The projection writes its result to +0x2188, the same pair of words that GetScreenPos
        // copies out.
        EXPECT_EQ(t.f.calls()[2].arg(4), fp + 0x2188);
      }
      if (row.calls.size() == 4) {
        EXPECT_EQ(t.f.calls()[3].arg(3), kCameraBox);
        EXPECT_EQ(t.f.calls()[3].farg(1), 15.0);
      }
      EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST_F(FtLib, UpdateScreenVisibilityReadsTheCameraBoxAgain) {
  constexpr u32 kFn = 0x80086A8C, kCameraGObj = 0x80030A50, kCObjCurrent = 0x8036A288, kProject = 0x80030CD8,
                kNearLine = 0x80030CFC;
  plant(kFn, {kCameraGObj, kCObjCurrent, kProject, kNearLine});
  const u32 fp = fighter();
  f.set_u32(fp + 0x890, kCameraBox);
  f.set_u32(0x80780000 + 0x28, 0x80781000);
  f.stub(kCameraGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80780000; });
  f.stub(kCObjCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80781000; });
  // The projection stub swaps the record's camera box pointer while the function is running. The
  // near-line call must then receive the new box, so the pointer may not be kept in a register
  // across the projection.
  f.stub(kProject, [fp](rt::Cpu& c) {
    rt::write32(c, fp + 0x890, kCameraBox + 0x100);
    c.regs.gpr[3] = 0;
  });
  f.stub(kNearLine, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  EXPECT_EQ(r3(kFn, {gobj_at(0)}), 1u);
  ASSERT_EQ(f.calls_to(kNearLine).size(), 1u);
  EXPECT_EQ(f.calls_to(kNearLine)[0].arg(3), kCameraBox + 0x100);
  EXPECT_EQ(f.calls_to(kNearLine)[0].farg(1), 15.0) << "the margin";
}

TEST_F(FtLib, CanBeMagnifiedStopsAtTheFirstFailedTest) {
  constexpr u32 kFn = 0x80086ED0, kMoreFlags = 0x800348A8;
  struct Row {
    const char* name;
    u8 b221e, b2228, b2229, b2220;
    u32 more_flags;
    // Whether the slot flag query is made. The two +0x221E bits are tested before it and the other
    // three bytes after it, so a row that fails late still costs the call.
    bool asks;
    u32 result;
  };
  // 0x5F, 0xDF, 0xEF and 0xFE are the complements of the tested bits, so the first row passes with
  // every unrelated bit set. The answer 0x100 has an empty low byte and must still block, so the
  // whole word is tested.
  const Row rows[] = {
      {"all clear", 0x5F, 0xDF, 0xEF, 0xFE, 0, true, 1}, {"hidden", 0x80, 0, 0, 0, 0, false, 0},
      {"no magnifier", 0x20, 0, 0, 0, 0, false, 0},      {"slot flag", 0, 0, 0, 0, 1, true, 0},
      {"slot flag wide", 0, 0, 0, 0, 0x100, true, 0},    {"pad row", 0, 0x20, 0, 0, 0, true, 0},
      {"untracked kind", 0, 0, 0x10, 0, 0, true, 0},     {"untracked state", 0, 0, 0, 0x01, 0, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lib t;
    t.plant(kFn, {kMoreFlags});
    t.f.stub(kMoreFlags, [&](rt::Cpu& c) { c.regs.gpr[3] = row.more_flags; });
    const u32 fp = t.fighter();
    // The byte at +0x0C is the argument of the slot flag query, checked below as 3.
    t.f.set_u8(fp + 0x0C, 3);
    t.f.set_u8(fp + 0x221E, row.b221e);
    t.f.set_u8(fp + 0x2228, row.b2228);
    t.f.set_u8(fp + 0x2229, row.b2229);
    t.f.set_u8(fp + 0x2220, row.b2220);
    EXPECT_EQ(t.r3(kFn, {gobj_at(0)}), row.result);
    ASSERT_EQ(t.f.calls().size(), row.asks ? 1u : 0u);
    if (row.asks) {
      EXPECT_EQ(t.f.calls()[0].arg(3), 3u);
      EXPECT_EQ(t.f.calls()[0].lr, kFn + 4);
    }
  }
}

TEST_F(FtLib, CastsShadowNeedsAllThreeBitsClear) {
  struct Row {
    u8 b221e, b2226, b221f;
    u32 result;
  };
  // The first row sets everything except 0x40, 0x08 and 0x08 and still casts a shadow; the next
  // three rows show that each bit alone prevents it.
  const Row rows[] = {{0xBF, 0xF7, 0xF7, 1}, {0x40, 0, 0, 0}, {0, 0x08, 0, 0}, {0, 0, 0x08, 0}, {0x40, 0x08, 0x08, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}", row.b221e, row.b2226, row.b221f));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u8(fp + 0x221E, row.b221e);
    t.f.set_u8(fp + 0x2226, row.b2226);
    t.f.set_u8(fp + 0x221F, row.b221f);
    EXPECT_EQ(t.r3(0x800872BC, {gobj_at(0)}), row.result);
  }
}

TEST_F(FtLib, KindUnitFacingGettersReadTheFacingDirection) {
  f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecialn");
  f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialumvari");
  f.set_u32(fighter() + 0x2C, 0xBF800000);
  // Three getters at separate addresses must all load the record word at +0x2C. 0xBF800000 is -1.0
  // as a single, expected back widened to a double.
  for (const u32 addr : {0x800865C0u, 0x8012CCC4u, 0x80109290u}) {
    SCOPED_TRACE(fmt::format("{:#x}", addr));
    EXPECT_EQ(f1(addr, {gobj_at(0)}), widened(-1.0f));
  }
}

}  // namespace
}  // namespace korv::game::sub24c_tests
