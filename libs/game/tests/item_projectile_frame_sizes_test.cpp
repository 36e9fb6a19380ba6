// The guest stack frame each projectile function opens, as its callees see
// it: every call a function makes itself begins with r1 its frame below
// the caller's. (Lockstep does not see a frame's size where no argument
// lies in it.) The function's own callees of its unit are stood in for, so
// that only its own calls are seen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "projectile_test_fixture.h"

namespace korv::game::item_projectile_frame_sizes_test {
namespace item_projectile_frame_sizes_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

constexpr u32 kImage = 0x806A0000;

// Every callee of the ten kinds outside their units.
constexpr u32 kCallees[] = {
    0x8000D2EC, 0x8000D620, 0x8000D8F4, 0x8000DC6C, 0x80022C30, 0x8005B880, 0x8005FDDC, 0x800676F0,
    0x800865CC, 0x800E9E78, 0x800E9EA0, 0x800E9EAC, 0x800E9ED4, 0x800F21C0, 0x801BEB68, 0x80225DD8,
    0x802694CC, 0x80268E5C, 0x8026AB54, 0x8026AE84, 0x8026B390, 0x8026B3A8, 0x8026B894, 0x8026BB68,
    0x8026D564, 0x8026D62C, 0x8026D9A0, 0x8026DA08, 0x8026DAA8, 0x8026DF34, 0x8026DFB0, 0x8026E15C,
    0x8026E32C, 0x8026E8C4, 0x8026EECC, 0x80272460, 0x80272860, 0x802728C8, 0x80272940, 0x80272A3C,
    0x80272F7C, 0x80273030, 0x80273078, 0x80273130, 0x80274594, 0x80274658, 0x80274740, 0x802750F8,
    0x80275158, 0x802756D0, 0x802762B0, 0x802762BC, 0x8027781C, 0x80326240, 0x803263D4, 0x803456A8,
    0x803709DC, 0x80371590, 0x80371D9C, 0x80371F9C, 0x803732E8, 0x80380528, 0x80380580, 0x80390EB8};
constexpr u32 kCreate = 0x80268B18, kJointOf = 0x80272CC0, kLoadJoint = 0x80370E44;

struct Row {
  u32 function, frame, r4 = 0;
  std::vector<u32> own_callees = {};
};

// The frames of the functions that call out, from each kind's tables.
const std::vector<Row> kRows = {
    // The flame beam.
    {0x802993E0, 40},
    {0x80299528, 40, 1},
    {0x802996D0, 144, kPos, {0x802998A0}},
    {0x802998A0, 496, 0, {0x802999E4}},
    {0x8029999C, 40},
    {0x802999E4, 32},
    {0x80299A68, 512, 0, {0x802993E0, 0x80299528}},
    {0x80299C28, 8},
    // The hammer head.
    {0x80299C48, 136, kPos, {0x80299D7C}},
    {0x80299D4C, 8},
    {0x80299D7C, 24},
    {0x80299DD0, 32},
    {0x80299E28, 8, 0, {0x80299E48}},
    {0x80299E48, 24},
    {0x80299E9C, 24},
    {0x80299F1C, 32},
    {0x80299F68, 8},
    {0x80299F94, 8, 0, {0x80299FB4}},
    {0x80299FB4, 32},
    {0x8029A000, 24},
    {0x8029A084, 8},
    {0x8029A0C8, 8},
    {0x8029A0F4, 8},
    // The lipstick spore.
    {0x8029A114, 128, kPos, {0x8029A31C}},
    {0x8029A218, 128, kPos, {0x8029A498}},
    {0x8029A31C, 40},
    {0x8029A498, 40},
    {0x8029A504, 8},
    {0x8029A58C, 8},
    {0x8029A5C0, 8},
    {0x8029A620, 40},
    {0x8029A704, 8},
    {0x8029A728, 8},
    // The illusion.
    {0x8029CD18, 32},
    {0x8029CD78, 56},
    {0x8029CEB4, 112, kPos, {0x8029CFF0}},
    {0x8029CFA0, 32},
    {0x8029CFF0, 32},
    {0x8029D094, 80, 0, {0x8029D798}},
    {0x8029D24C, 56},
    {0x8029D490, 32, 0, {0x8029CD78, 0x8029D798}},
    {0x8029D554, 64},
    {0x8029D798, 32},
    {0x8029D7EC, 32},
    {0x8029D870, 40},
    {0x8029D948, 8},
    // The scope beam.
    {0x80298DEC, 136, kPos, {0x80298ED0}},
    {0x80298ED0, 56},
    {0x8029914C, 496},
    {0x80299380, 8},
    {0x802993A0, 8},
    {0x802993C0, 8},
    // The wand star.
    {0x802988E4, 136, kPos, {0x802989C8}},
    {0x802989C8, 40},
    {0x80298ACC, 40},
    {0x80298BB0, 8},
    {0x80298C04, 40},
    {0x80298CE8, 40},
    {0x80298DCC, 8},
    // The event egg.
    {0x8029B0C8, 104, 0, {0x8029B268}},
    {0x8029B188, 8},
    {0x8029B1AC, 8, 0, {0x8029B268}},
    {0x8029B1D8, 32},
    {0x8029B23C, 8},
    {0x8029B268, 8},
    {0x8029B298, 8},
    {0x8029B2C8, 8},
    {0x8029B2F4, 8},
    {0x8029B328, 8, 0, {0x8029B348}},
    {0x8029B348, 8},
    {0x8029B370, 24},
    {0x8029B3BC, 24, 0, {0x8029B46C}},
    {0x8029B400, 24},
    {0x8029B46C, 8},
    {0x8029B4AC, 8},
    {0x8029B4EC, 8},
    {0x8029B52C, 8},
    {0x8029B56C, 40},
    {0x8029B670, 8},
    {0x8029B6A4, 8},
    {0x8029B6D8, 8},
    // The held flame.
    {0x8029A748, 144, kPos},
    {0x8029A89C, 40},
    {0x8029A8F4, 48, kPos},
    {0x8029A9FC, 8},
    {0x8029AA1C, 24},
    {0x8029AA6C, 24},
    {0x8029AB64, 8},
    {0x8029AB90, 24},
    {0x8029ABCC, 32},
    {0x8029ACCC, 8},
    {0x8029ACFC, 8},
    {0x8029AD1C, 24},
    {0x8029AD58, 24},
    {0x8029AD94, 24},
    {0x8029ADD0, 32},
    {0x8029AED0, 8},
    {0x8029AF00, 8},
    {0x8029AF34, 24},
    {0x8029AF70, 32},
    {0x8029B074, 8},
    {0x8029B0A8, 8},
    // The fireball.
    {0x8029B6F8, 120, kPos, {0x8029B7C0}},
    {0x8029B7C0, 48},
    {0x8029B8A0, 24},
    {0x8029B8EC, 48},
    {0x8029BA40, 8},
    {0x8029BA78, 8},
    {0x8029BA98, 8},
    // The cutter beam.
    {0x8029BAB8, 112, kPos, {0x8029BB90}},
    {0x8029BB90, 48, kOwner},
    {0x8029BC88, 8},
    {0x8029BCA8, 48},
    {0x8029BDD4, 64},
    {0x8029BFCC, 40},
    {0x8029C208, 40},
    {0x8029C4B4, 8},
};

// The projectile fixture's records, every unit of the ten kinds registered.
struct Frames : Projectile {
  Frames()
      : Projectile({"vantor/it/kinds/itlgunbeam", "vantor/it/kinds/ithammerhead", "vantor/it/kinds/itlipstickspore",
                    "vantor/it/kinds/itquentiillusion", "vantor/it/kinds/itvarluntbeam",
                    "vantor/it/kinds/itspirewandstar", "vantor/it/kinds/itevumvariegg",
                    "vantor/it/kinds/itblazebudflame", "vantor/it/kinds/itbellunfireball",
                    "vantor/it/kinds/itpuvelcutterbeam"}) {}
  void TestBody() override {}
};

TEST(ProjectileFrames, EachFunctionsCalleesSeeItsFrame) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(fmt::format("{:#010x}", row.function));
    Frames t;
    testing::PortFixture& f = t.f;
    for (const u32 callee : kCallees) f.stub(callee);
    for (const u32 callee : row.own_callees) f.stub(callee);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kImage; });
    // Values that lead each function down a path that calls out.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDDC, kImage);
    f.set_f32(kItem + 0xD44, 3.0f);
    f.set_u32(kItem + 0xDD8, 40);
    f.set_u32(kItem + 0xC9C, 10);
    f.set_f32(kAttrs, 1.0f);
    f.set_u32(projectile_smoke::kCommonData + 0x34, 5);
    f.set_u32(projectile_smoke::kKind + 0x10, kImage + 0x100);
    if (row.function == 0x8029CD78) f.set_u32(kItem + 0xDDC, 0);
    if (row.function == 0x8029B56C) f.set_u32(kAttrs, 5);
    if (row.function == 0x80298ACC) f.set_f32(kItem + 0xD44, 20.0f);
    if (row.function == 0x8029BA40 || row.function == 0x8029BA78) f.set_u32(kItem + 0xDDC, 0);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = row.r4;
    f.cpu().regs.gpr[5] = kPos + 0x10;
    try {
      f.call(row.function);
    } catch (...) {
      ADD_FAILURE() << "stopped";
      continue;
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    ASSERT_FALSE(f.calls().empty());
    for (const testing::StubCall& call : f.calls())
      EXPECT_EQ(call.sp, testing::kStackTop - row.frame) << fmt::format("call of {:#010x}", call.target);
  }
}

}  // namespace
}  // namespace item_projectile_frame_sizes_test
}  // namespace korv::game::item_projectile_frame_sizes_test
