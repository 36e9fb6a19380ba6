// The castle's inline joint accessors as the unit's functions carry them:
// each reports a missing joint through the assert with its own line and
// text before it goes on, and the registered empty and zero entries touch
// no register but r3.
#include <span>

#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Thrown by the stubbed assert to unwind out of the function under test at its first failed joint
// check. Nothing after that check runs, so a test sees exactly one assert and the later steps need
// no setup.
struct AssertStop {};

// Bundles a Castle with the throwing assert. The stub is in place before a test body can call run,
// and each test must wrap that run in EXPECT_THROW with AssertStop.
struct Asserts {
  Castle c;
  Asserts() {
    c.f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
  // Checks the single recorded assert by its argument registers: r3 the file name, r4 the line, r5
  // the text. A count other than one leaves this helper early, but the calling test still goes on
  // to its own check of the call site.
  void expect(u32 line, u32 text) {
    const auto a = c.calls(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), kJointFile);
    EXPECT_EQ(a[0].arg(4), line);
    EXPECT_EQ(a[0].arg(5), text);
  }
};

TEST(CastleAccessorAsserts, SetTranslationYOfTheWeighingPlatforms) {
  for (const u32 missing : {1u, 4u}) {
    SCOPED_TRACE(missing);
    Asserts a;
    Castle& c = a.c;
    c.plant(kWeighInit, {kInitColl, kJointOf, kAssert, kMtxDirtySub, kCollBind, kJointOf, kAssert, kMtxDirtySub,
                         kCollBind, kQueueStart, kUpdateColl});
    // r4 carries the joint index. The chosen index gets null and any other a distinct address, so
    // with 4 missing, joint 1 still resolves to 0x80730100 and the run gets past the first check.
    c.f.stub(kJointOf, [missing](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == missing ? 0 : 0x80730000 + 0x100 * cpu.regs.gpr[4];
    });
    EXPECT_THROW(c.run(kWeighInit, {kG}), AssertStop);
    a.expect(947, kNullJoint);
    // A site is four times the call's one-based place in the planted list. The first kAssert
    // stands third, 4 * 3 = 12, and the second seventh, 4 * 7 = 28.
    EXPECT_EQ(c.sites(kWeighInit, kAssert), std::vector<u32>{missing == 1 ? 12u : 28u});
  }
  Asserts a;
  Castle& c = a.c;
  c.plant(kWeighProc,
          {kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kUpdateColl});
  c.f.set_u32(kR + 0xD4, 0);
  c.f.set_u16(kR + 0xDC, 3);
  c.f.set_u16(kR + 0xCC, 9);
  c.f.set_f32(kR + 0xD8, 50.0f);
  c.f.set_f32(kParams + 0x14, 10.0f);
  c.f.set_f32(kParams + 0x30, 1.0f);
  c.f.set_f32(kParams + 0x34, 4.0f);
  EXPECT_THROW(c.run(kWeighProc, {kG}), AssertStop);
  a.expect(947, kNullJoint);
  // 28 is the seventh planted call, the fourth setter's assert. The three before it must stay
  // silent, or the throw would have come from an earlier site.
  EXPECT_EQ(c.sites(kWeighProc, kAssert), std::vector<u32>{28});
}

TEST(CastleAccessorAsserts, SetScaleOfATriggerBlock) {
  Asserts a;
  Castle& c = a.c;
  c.plant(kBlockInit, {kInitColl, kSetFlagsAll, kScale, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert,
                       kMtxDirtySub, kCreate});
  // The object is given zero as its joint, which is the null the scale setter has to report.
  c.object(kG, kR, 0);
  c.answer_float(kScale, 1.0);
  EXPECT_THROW(c.run(kBlockInit, {kG}), AssertStop);
  a.expect(776, kNullJoint);
  EXPECT_EQ(c.sites(kBlockInit, kAssert), std::vector<u32>{16});
}

TEST(CastleAccessorAsserts, SetTranslationAndRotationOfTheAttachedObject) {
  Asserts a;
  Castle& c = a.c;
  c.plant(kPlace, {kJointOf, kWorldPos, kAssert, kAssert, kMtxDirtySub, kAssert, kAssert, kMtxDirtySub});
  // The attached object exists but has no joint of its own, while the look-up below answers a
  // valid one. The failure therefore comes from the object being placed, not from the joint it is
  // placed at.
  c.object(0x80795000, 0, 0);
  c.f.set_u32(kR + 0xCC, 0x80795000);
  c.answer(kJointOf, 0x80730800);
  EXPECT_THROW(c.run(kPlace, {kG}), AssertStop);
  a.expect(916, kNullJoint);
  EXPECT_EQ(c.sites(kPlace, kAssert), std::vector<u32>{12});
}

TEST(CastleAccessorAsserts, SetTranslationOfTheDepartureObject) {
  Asserts a;
  Castle& c = a.c;
  c.plant(kHazProc, {kJointOf, kWorldPos, kCreate, kSound, kPlace, kItemFree, kCreate, kJointOf, kWorldPos, kAssert,
                     kAssert, kMtxDirty, kBurst, kRandi, kCameraFree, kRemove, kAnimeEnded, kMat9604, kRemove,
                     kSlotStop});
  constexpr u32 kLeft = 0x807B0000;
  c.object(kLeft, 0, 0);
  // The created object has no joint. The first assert in the planted list is the tenth call, hence
  // site 40 below.
  c.answer(kCreate, kLeft);
  c.f.set_u8(kR + 0xC4, 0x80);
  c.f.set_u16(kR + 0xC8, 0xFFFF);
  c.f.set_u32(kR + 0xCC, 0x80795000);
  EXPECT_THROW(c.run(kHazProc, {kG}), AssertStop);
  a.expect(916, kNullJoint);
  EXPECT_EQ(c.sites(kHazProc, kAssert), std::vector<u32>{40});
}

TEST(CastleAccessorAsserts, TriggerBlockTailReadsTheAnchorsRotation) {
  Asserts a;
  Castle& c = a.c;
  c.plant(kBlockProc, {kClearFlagsAll, kAnimeReq,    kGetFlags,    kClearFlagsAll, kSetFlagsAll, kItemNew,
                       kItemBox,       kItemOn,      kItemFree,    kAnime,         kSlotSound,   kQuake,
                       kAnimeEnded,    kSetFlagsAll, kSetFlagsAll, kWorldPos,      kAssert,      kAssert,
                       kMtxDirtySub,   kAssert,      kAssert,      kAssert,        kAssert,      kMtxDirtySub});
  c.f.set_u16(kR + 0xC4, 3);
  c.f.set_u32(kR + 0xD4, 0);
  c.f.set_u32(kJ + 0x14, 0);
  EXPECT_THROW(c.run(kBlockProc, {kG}), AssertStop);
  a.expect(699, kNullJoint);
  EXPECT_EQ(c.sites(kBlockProc, kAssert), std::vector<u32>{4 * 20});
}

TEST(CastleAccessorAsserts, BounceOfABlockWithoutItsJoint) {
  Asserts a;
  Castle& c = a.c;
  c.plant(kBounce, {kAssert, kMtxDirtySub, kWorldPos, kItemDrop, kSetFlags, kClearFlags, kAssert, kMtxDirtySub});
  // Block 2 alone bounces, from step 0 with an offset of 2.0, and its word at 0xD0 + 4 * 2 is
  // null. As 2.0 is not the end entry, the assert comes from the first site, 4, and not from the
  // later one.
  for (u32 i = 0; i < 5; ++i) c.f.set_u8(kR + 0x134 + i, 0);
  c.f.set_u8(kR + 0x134 + 2, 1);
  c.f.set_u8(kR + 0x139 + 2, 0);
  c.f.set_u32(kR + 0xD0 + 8, 0);
  c.f.set_f32(0x803B7F50, 2.0f);
  EXPECT_THROW(c.run(kBounce, {kG}), AssertStop);
  a.expect(947, kNullJoint);
  EXPECT_EQ(c.sites(kBounce, kAssert), std::vector<u32>{4});
}

TEST(CastleRegisteredEntries, EmptyAndZeroEntriesKeepEveryOtherRegister) {
  Castle c;
  const u32 empties[] = {0x801CD4A0, 0x801CD608, 0x801CD60C, 0x801CDF50, 0x801CE3A0, 0x801CE7E4,
                         0x801CE8E4, 0x801CE9DC, 0x801CEAC8, 0x801CF0F0, 0x801CF74C};
  const u32 zeros[] = {0x801CD4C8, 0x801CD600, 0x801CD8A0, 0x801CDC3C, 0x801CE3A4,
                       0x801CE858, 0x801CE9E0, 0x801CEEFC, 0x801CF300, 0x801D0B04};
  // Gives the registers distinct patterns, so a swap or stray write shows; the two halves of a
  // floating-point pair differ as well. r1 is the stack pointer and r2 and r13 are the small-data
  // bases, so they keep their real values.
  const auto fill = [&c] {
    for (u32 n = 0; n < 32; ++n) {
      if (n == 1 || n == 2 || n == 13) continue;
      c.cpu.regs.gpr[n] = 0x8100 + n;
      c.cpu.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    }
    c.cpu.regs.cr = 0x12345678;
    c.cpu.regs.ctr = 0xABCD;
    c.cpu.regs.xer = 0x20000000;
  };
  for (const bool zero : {false, true}) {
    // The arrays hold 11 and 10 entries and so differ in type; wrapping each in a span gives the
    // conditional one common type.
    for (const u32 fn : zero ? std::span<const u32>(zeros) : std::span<const u32>(empties)) {
      SCOPED_TRACE(fn);
      fill();
      // Taken after fill and before run, so each entry is compared with its own starting state.
      const auto before = c.cpu.regs;
      EXPECT_TRUE(c.run(fn).empty());
      for (u32 n = 0; n < 32; ++n) {
        if (n == 1 || n == 2 || n == 13) continue;
        // r3 starts as 0x8103, so a zero there can only come from the entry itself; an empty entry
        // has to leave 0x8103 standing.
        EXPECT_EQ(c.cpu.regs.gpr[n], zero && n == 3 ? 0u : before.gpr[n]) << n;
        EXPECT_EQ(c.cpu.regs.fpr[n].ps0, before.fpr[n].ps0) << n;
        EXPECT_EQ(c.cpu.regs.fpr[n].ps1, before.fpr[n].ps1) << n;
      }
      EXPECT_EQ(c.cpu.regs.cr, before.cr);
      EXPECT_EQ(c.cpu.regs.ctr, before.ctr);
      EXPECT_EQ(c.cpu.regs.xer, before.xer);
      EXPECT_EQ(c.cpu.regs.gpr[1], testing::kStackTop);
    }
  }
}

}  // namespace
}  // namespace korv::game::castle_test
