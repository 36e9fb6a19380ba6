// The model helpers of fighter creation and spawn: the costume's joint tree
// built and attached, the two bone measurements, and the stage-scale
// correction matrix with its skip on an x scale of exactly 1.0.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "sub24d_fighter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24 {
namespace {

// Tests three model routines against a hand-built guest memory of joints, part tables and a
// fighter record. Stubs stand in for the joint and matrix services; some of them change the record
// or capture stack buffers while the routine is running, because the values matter at that moment
// and are gone or replaced afterwards. Each test checks the call order, the registers passed, the
// return address by site index and the final record fields. The missing-joint tests check that the
// routine stops at a particular assert before it uses the null pointer further.
constexpr u32 kCostumeJoint = 0x800686E4, kVecFromBones = 0x8006876C, kStageMatrix = 0x8006C0F0;
constexpr u32 kSetClass = 0x80074148, kLoadJoint = 0x80370E44, kClearClass = 0x80074170, kParts3758 = 0x80073758,
              kAttach = 0x80390A70, kBoneIndex = 0x8007500C, kWorldPos = 0x8000B1CC, kSetupMatrix = 0x80007D68,
              kMtxInverse = 0x80379310, kMtxSrt = 0x8037A250, kMtxConcat = 0x80342204, kModelScale = 0x8007F694;
constexpr u32 kCostumeLists = 0x803C0EC0, kJObjKind = 0x804D7849;
constexpr u32 kCostumes = 0x80872000, kParts = 0x80875000, kJoint1 = 0x80876000, kJoint2 = 0x80877000,
              kJoint = 0x80874000;

TEST(FighterCostumeJoint, BuildsTheCostumesJointTreeAndAttachesIt) {
  FighterFixture t;
  t.plant_sites(kCostumeJoint, {kSetClass, kLoadJoint, kClearClass, kParts3758, kAttach});
  t.stub_all({kClearClass, kParts3758, kAttach});
  // The class step changes the model description: the load reads it again.
  t.f.stub(kSetClass, [&t](rt::Cpu&) { t.set_word(fighter::model_desc, 0x80AA0000); });
  t.f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
  t.set_word(fighter::kind, 6);
  t.set_byte(fighter::costume_id, 2);
  // Two lookups follow each other: the kind picks a list at 8 * 6 = 0x30, and the costume picks a
  // 24-byte entry in that list, at 24 * 2 = 0x30. The first word of that entry is the model
  // description.
  t.f.set_u32(kCostumeLists + 8 * 6, kCostumes);
  t.f.set_u32(kCostumeLists + 8 * 2, 0xBAD00000);  // the costume number is no kind
  t.f.set_u32(kCostumes + 24 * 2, 0x80A90000);
  t.f.set_u8(kJObjKind, 0x61);
  t.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = t.f.call(kCostumeJoint);
  ASSERT_EQ(t.order(), (std::vector<u32>{kSetClass, kLoadJoint, kClearClass, kParts3758, kAttach}));
  const auto& c = t.f.calls();
  EXPECT_EQ(c[1].arg(3), 0x80AA0000u);
  // The joint returned by the load must survive the two calls after it, since the attach call
  // needs it again in r5.
  EXPECT_EQ(c[3].arg(3), kJoint);
  EXPECT_EQ(c[4].arg(3), kGObj);
  EXPECT_EQ(c[4].arg(4), 0x61u);
  EXPECT_EQ(c[4].arg(5), kJoint);
  for (u32 n = 0; n < 5; ++n) {
    EXPECT_EQ(c[n].lr, FighterFixture::site(kCostumeJoint, n)) << n;
    EXPECT_EQ(c[n].sp, testing::kStackTop - 24) << n;
  }
  // The description chosen is stored before the class step replaces it.
  const std::vector<u32> stores = record_stores(log);
  // Protects the access to the first store below.
  ASSERT_FALSE(stores.empty());
  EXPECT_EQ(stores[0], fighter::model_desc);
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
}

// Builds two bones whose part indices, 7 and 3, differ from the bone numbers 2 and 1, so the
// routine has to go through the index query. Part entries are 16 bytes apart and start with the
// joint pointer, which puts bone two's joint at kParts + 0x70.
struct Bones : FighterFixture {
  Bones() {
    plant_sites(kVecFromBones, {kBoneIndex, kAssert, kAssert, kWorldPos, kBoneIndex, kWorldPos});
    stub_assert_stop(f);
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 2 ? 7 : 3; });
    // Copies three words from the joint's 0x80 area to the buffer in r5. The fixture keeps the
    // world position there, away from the local one at 0x38, so a result reveals which of the two
    // was used.
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + 0x80 + i));
    });
    set_word(fighter::parts, kParts);
    f.set_u32(kParts + 16 * 7, kJoint2);
    f.set_u32(kParts + 16 * 3, kJoint1);
    f.set_f32(kJoint2 + 0x38, 9.0f);
    // The y value is the one expected in the height ratio. x and z hold different numbers, so a
    // read from the wrong offset would show.
    f.set_f32(kJoint2 + 0x3C, -25.0f);
    f.set_f32(kJoint2 + 0x40, 3.0f);
    for (const auto& [j, x, y, z] : {std::tuple{kJoint2, 0.5f, 100.25f, -8.0f}, {kJoint1, 2.0f, 90.0f, -8.5f}}) {
      f.set_f32(j + 0x80, x);
      f.set_f32(j + 0x84, y);
      f.set_f32(j + 0x88, z);
    }
  }
};

TEST(FighterBoneMeasures, HeightRatioFromTheLocalYAndOffsetBoneOneMinusBoneTwo) {
  Bones t;
  t.cpu().regs.gpr[3] = kFighter;
  const mem::WriteLog log = t.f.call(kVecFromBones);
  ASSERT_EQ(t.order(), (std::vector<u32>{kBoneIndex, kWorldPos, kBoneIndex, kWorldPos}));
  const auto& c = t.f.calls();
  // Both positions go to buffers in the 48-byte frame: bone two's at 0x18 and bone one's at 0x0C,
  // exactly one 12-byte vector apart.
  const u32 sp = testing::kStackTop - 48;
  EXPECT_EQ(c[0].arg(3), kFighter);
  EXPECT_EQ(c[0].arg(4), 2u);
  EXPECT_EQ(c[1].arg(3), kJoint2);
  EXPECT_EQ(c[1].arg(4), 0u);
  EXPECT_EQ(c[1].arg(5), sp + 0x18);
  EXPECT_EQ(c[2].arg(3), kFighter);
  EXPECT_EQ(c[2].arg(4), 1u);
  EXPECT_EQ(c[3].arg(3), kJoint1);
  EXPECT_EQ(c[3].arg(4), 0u);
  EXPECT_EQ(c[3].arg(5), sp + 0x0C);
  // Sites 1 and 2 are the asserts, passed over when bone two has a joint.
  const u32 sites[] = {0, 3, 4, 5};
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(c[n].lr, FighterFixture::site(kVecFromBones, sites[n])) << n;
    EXPECT_EQ(c[n].sp, sp) << n;
  }
  // The local y before the world position replaces it.
  EXPECT_EQ(t.field(fighter::part2_height_ratio), -25.0f / std::bit_cast<f32>(0x4108CCCDu));
  // The differences come to 1.5, -10.25 and 0.5 below zero. All inputs are exact in binary, so
  // equality can be tested without a tolerance, and swapping the bones would flip every sign.
  EXPECT_EQ(t.field(fighter::part_offset_1_2), 2.0f - 0.5f);
  EXPECT_EQ(t.field(fighter::part_offset_1_2 + 4), 90.0f - 100.25f);
  EXPECT_EQ(t.field(fighter::part_offset_1_2 + 8), -8.5f - -8.0f);
  EXPECT_EQ(record_stores(log), (std::vector<u32>{0x1A6C, 0x1A70, 0x1A74, 0x1A78}));
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(FighterBoneMeasures, ThePartTableIsReadAfterEachBoneQuery) {
  constexpr u32 kOtherParts = 0x8087A000, kOtherJoint = 0x8087B000;
  Bones t;
  t.f.stub(kBoneIndex, [&t](rt::Cpu& c) {
    c.regs.gpr[3] = c.regs.gpr[4] == 2 ? 7 : 3;
    // Moves the table during the query. A table pointer loaded beforehand would lead to kJoint2,
    // with a local y of -25, instead of kOtherJoint with 4.25.
    t.set_word(fighter::parts, kOtherParts);
  });
  t.f.set_u32(kOtherParts + 16 * 7, kOtherJoint);
  t.f.set_u32(kOtherParts + 16 * 3, kJoint1);
  t.f.set_f32(kOtherJoint + 0x3C, 4.25f);
  t.cpu().regs.gpr[3] = kFighter;
  t.f.call(kVecFromBones);
  const auto world = t.f.calls_to(kWorldPos);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].arg(3), kOtherJoint);
  for (const auto& w : world) EXPECT_EQ(w.arg(4), 0u) << "no offset";
  EXPECT_EQ(t.field(fighter::part2_height_ratio), 4.25f / std::bit_cast<f32>(0x4108CCCDu));
}

TEST(FighterBoneMeasures, AMissingBoneTwoJointStops) {
  Bones t;
  // Empties the entry for part index 7, so the index query succeeds and the joint pointer read
  // from the table is null. The stop comes at site 1, ahead of any world position call.
  t.f.set_u32(kParts + 16 * 7, 0);
  t.cpu().regs.gpr[3] = kFighter;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { t.f.call(kVecFromBones); }), assert_text(0x804D3A00, 979, 0x804D3A08));
  const auto asserts = t.f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].lr, FighterFixture::site(kVecFromBones, 1));
  EXPECT_TRUE(t.f.calls_to(kWorldPos).empty());
}

struct StageMatrix : FighterFixture {
  // Filled by the stub at the time of the call, since the three vectors lie in the routine's frame
  // and are not kept once it returns. It holds ten words: three, four and three.
  std::vector<u32> srt_inputs;  // scale, rotation, translation words at the SRT call
  StageMatrix() {
    plant_sites(kStageMatrix, {kSetupMatrix, kAssert, kSetupMatrix, kMtxInverse, kAssert, kAssert, kModelScale,
                               kAssert, kAssert, kAssert, kAssert, kMtxSrt, kMtxConcat});
    stub_all({kSetupMatrix, kMtxInverse, kMtxConcat});
    stub_assert_stop(f);
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.625; });
    f.stub(kMtxSrt, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) srt_inputs.push_back(rt::read32(c, c.regs.gpr[4] + i));
      for (u32 i = 0; i < 16; i += 4) srt_inputs.push_back(rt::read32(c, c.regs.gpr[5] + i));
      for (u32 i = 0; i < 12; i += 4) srt_inputs.push_back(rt::read32(c, c.regs.gpr[6] + i));
    });
    // Gives each root word a value that encodes its offset: the word at 0x30 is 0x3F300000. A copy
    // from the wrong place therefore cannot match by chance.
    for (u32 i = 0; i < 0x50; i += 4) f.set_u32(kRoot + i, 0x3F000000 + i * 0x10000);
    for (u32 i = 0; i < 48; i += 4) f.set_u32(kFighter + fighter::stage_scale_mtx + i, 0x11111111);
  }
  mem::WriteLog run(f32 stage_x) {
    set_field(fighter::stage_x_scale, stage_x);
    cpu().regs.gpr[3] = kGObj;
    return f.call(kStageMatrix);
  }
};

TEST(FighterStageMatrix, NothingHappensAtAnXScaleOfExactlyOne) {
  StageMatrix t;
  // The frame is set up before the test of the scale, so one stack store is expected even here.
  // With no other store, the correction matrix in the record keeps its old contents.
  const mem::WriteLog log = t.run(1.0f);
  EXPECT_TRUE(t.f.calls().empty());
  // Only the frame's back chain is stored.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", testing::kStackTop - 168, testing::kStackTop)}));
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(FighterStageMatrix, BuildsTheCorrectionFromTheRootJoint) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The next float above 1.0 shows that the comparison has no tolerance. A NaN is unequal to
  // everything, so it must take the building path too, as must a value below one and a negative
  // one.
  for (const f32 stage_x : {std::nextafter(1.0f, 2.0f), nan, 0.5f, -1.0f}) {
    SCOPED_TRACE(stage_x);
    StageMatrix t;
    t.run(stage_x);
    ASSERT_EQ(t.order(), (std::vector<u32>{kSetupMatrix, kSetupMatrix, kMtxInverse, kModelScale, kMtxSrt, kMtxConcat}));
    const auto& c = t.f.calls();
    const u32 sp = testing::kStackTop - 168;
    EXPECT_EQ(c[0].arg(3), kRoot);
    EXPECT_EQ(c[1].arg(3), kRoot);
    EXPECT_EQ(c[2].arg(3), kRoot + 0x44);
    // The inverse is built at 0x70 and the new matrix at 0x40, 0x30 bytes apart, which is the size
    // of a matrix of three rows by four floats. The final call multiplies the new matrix by the
    // inverse, in that order, and writes straight into the record at 0x44.
    EXPECT_EQ(c[2].arg(4), sp + 0x70);
    // This query takes the fighter record, where the routine itself was given the GObj.
    EXPECT_EQ(c[3].arg(3), kFighter);
    EXPECT_EQ(c[4].arg(3), sp + 0x40);
    EXPECT_EQ(c[4].arg(4), sp + 0x34);
    EXPECT_EQ(c[4].arg(5), sp + 0x18);
    EXPECT_EQ(c[4].arg(6), sp + 0x28);
    EXPECT_EQ(c[4].arg(7), 0u);
    EXPECT_EQ(c[5].arg(3), sp + 0x40);
    EXPECT_EQ(c[5].arg(4), sp + 0x70);
    EXPECT_EQ(c[5].arg(5), kFighter + 0x44);
    // The gaps in the numbering are assert sites, which stay unused while the root joint exists.
    const u32 sites[] = {0, 2, 3, 6, 11, 12};
    for (u32 n = 0; n < 6; ++n) {
      EXPECT_EQ(c[n].lr, FighterFixture::site(kStageMatrix, sites[n])) << n;
      EXPECT_EQ(c[n].sp, sp) << n;
    }
    // Scale: the model scale for x, the root's own y and z; then the root's
    // rotation and translation.
    std::vector<u32> want{std::bit_cast<u32>(0.625f), rt::read32(t.cpu(), kRoot + 0x30),
                          rt::read32(t.cpu(), kRoot + 0x34)};
    // Four words are taken from 0x1C to 0x28 for the rotation and three from 0x38 to 0x40 for the
    // translation, matching the ten captured by the stub.
    for (u32 o = 0x1C; o < 0x2C; o += 4) want.push_back(rt::read32(t.cpu(), kRoot + o));
    for (u32 o = 0x38; o < 0x44; o += 4) want.push_back(rt::read32(t.cpu(), kRoot + o));
    EXPECT_EQ(t.srt_inputs, want);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(FighterStageMatrix, AMissingRootJointStops) {
  StageMatrix t;
  t.f.set_u32(kGObj + 0x28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(0.5f); }), assert_text(0x804D3A00, 1144, 0x804D3A08));
  EXPECT_EQ(t.order(), (std::vector<u32>{kSetupMatrix, kAssert}));
  // The first matrix setup is called before the null check and receives 0. The assert at site 1
  // follows directly, so no inverse or scale query is made.
  EXPECT_EQ(t.f.calls()[0].arg(3), 0u);
  EXPECT_EQ(t.f.calls()[1].lr, FighterFixture::site(kStageMatrix, 1));
}

}  // namespace
}  // namespace korv::game::sub24
