// The race-car set-up on the port fixture: a smoke check that the cars get
// their holders, the stage scale and their parts.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub36_rest_smoke_test {
namespace {

constexpr u32 kSkelmoCar = 0x801CAFBC;
constexpr u32 kStageScale = 0x801C0498;
constexpr u32 kLoadJoints = 0x801C13D0;
constexpr u32 kNextJoint = 0x801C4100;
constexpr u32 kDataFileRecord = 0x801C6330;
constexpr u32 kAttachAnims = 0x801C6C0C;
constexpr u32 kCarSetup = 0x8000F9F8;
constexpr u32 kIdentity = 0x803421A4;
constexpr u32 kForeachAnim = 0x80364C08;
constexpr u32 kReqAnimByFlags = 0x8036F7B0;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kAddNext = 0x80371A04;
constexpr u32 kAlloc = 0x8037210C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kCarTable = 0x803E0BD8;
constexpr u32 kRootScale = 0x803B7E50;
constexpr u32 kCarTranslation = 0x803B7E5C;
constexpr u32 kCarRotation = 0x803B7E68;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kRoot = 0x80500100;
constexpr u32 kSlot0Car = 0x80500200;
constexpr u32 kIds = 0x80500400;
constexpr u32 kRecord = 0x80500500;
constexpr u32 kHeader = 0x80500600;
constexpr u32 kDescs = 0x80501000;
constexpr u32 kHolders = 0x80540000;
constexpr u32 kCars = 0x80580000;
constexpr u32 kParts = 0x805C0000;
constexpr u32 kPart = 30;

// Slot 0's car exists before the set-up runs, as the root's child. The others are what the load
// stub returns for their ids, 0x1000 apart.
u32 car_model(u32 slot) { return slot == 0 ? kSlot0Car : kCars + 0x1000 * slot; }

// Car slots 0-3 list parts on joint numbers; the rest list none. Each car's
// tree holds three joints, 0x100 apart.
struct Cars {
  testing::PortFixture f;
  u32 holders = 0, parts = 0;

  // Without the part's data-file record no part model loads either.
  explicit Cars(bool part_record = true) {
    // The unit must be registered and the call sites planted before the set-up can run; the return
    // addresses checked later come from those sites.
    f.register_unit("vantor/gr/grskelmocar");
    plant_call_sites();
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kSlot0Car);
    // Consecutive values differ, so a component copied from or to the wrong place shows up in the
    // checks.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kRootScale + 4 * i, 2.0f + f32(i));
    for (u32 i = 0; i < 3; ++i) f.set_f32(kCarTranslation + 4 * i, 10.0f + f32(i));
    for (u32 i = 0; i < 4; ++i) f.set_f32(kCarRotation + 4 * i, 0.25f * f32(i));
    // A table row has 12 bytes, with four joint numbers as halfwords from offset 4. Filling with
    // 0xFF makes every number -1, which stands for no part, and the first four rows are then
    // filled in.
    std::vector<u8> none(30 * 12, 0xFF);
    f.set_bytes(kCarTable, none);
    const i16 listed[4][4] = {{0, -1, -1, -1}, {1, 2, 5, -1}, {-1, -1, -1, -1}, {0, 0, 0, 0}};
    for (u32 slot = 0; slot < 4; ++slot)
      for (u32 k = 0; k < 4; ++k) f.set_u16(kCarTable + 12 * slot + 4 + 2 * k, u16(listed[slot][k]));
    // Slot 0 gets an id that must not be loaded, because its car is already there. The later slots
    // get 101 to 129, clear of the part's id 30, so the load stub can tell cars from parts by the
    // number.
    f.set_u16(kIds, 0xBEEF);
    for (u32 slot = 1; slot < 30; ++slot) f.set_u16(kIds + 2 * slot, u16(100 + slot));
    // The part's animations are found through a chain: record + 4 gives the header, header + 8 the
    // array of 52-byte descriptors, and descriptor 30 holds two pointers. What is passed on in the
    // end are the words behind those pointers.
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 8, kDescs);
    f.set_u32(kDescs + 52 * kPart + 4, 0x80502000);
    f.set_u32(kDescs + 52 * kPart + 8, 0x80502010);
    f.set_u32(0x80502000, 0xA0A0A0A0);
    f.set_u32(0x80502010, 0xB0B0B0B0);

    f.stub(kStageScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(kAlloc, [this](rt::Cpu& c) {
      const u32 n = kHolders + 0x100 * holders++;
      // The holder starts with an uneven scale. Multiplied by the stage scale of 1.5 it becomes
      // 1.5, 2.25 and 3, so a set-up that overwrote the scale instead of multiplying it would
      // fail.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, n + 0x2C + 4 * i, 0x3F800000 + 0x00400000 * i);  // 1, 1.5, 2
      c.regs.gpr[3] = n;
    });
    f.stub(kLoadJoints, [this, part_record](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      // Part models are numbered by a counter, which also tells the tests how many parts were
      // loaded. Cars are not counted.
      c.regs.gpr[3] = id != kPart ? car_model(id - 100) : part_record ? kParts + 0x100 * parts++ : 0;
    });
    f.stub(kNextJoint, [](rt::Cpu& c) {
      const u32 j = c.regs.gpr[3];
      // The walk ends by address: a later car's joints lie at 0, 0x100 and 0x200 from its model,
      // and the third answers 0. Slot 0's car is itself at an address ending in 0x200, so its walk
      // ends after the model joint; it lists just joint 0.
      c.regs.gpr[3] = (j & 0xFFF) >= 0x200 ? 0 : j + 0x100;
    });
    f.stub(kDataFileRecord, [part_record](rt::Cpu& c) { c.regs.gpr[3] = part_record ? kRecord : 0; });
    for (const u32 callee :
         {kAttachAnims, kCarSetup, kIdentity, kForeachAnim, kReqAnimByFlags, kAddChild, kAddNext, kMarkDirty, kAssert})
      f.stub(callee);
  }

  // The set-up's calls as its guest code makes them, one bl each, in the
  // order of its steps: the root, the first holder, a later car and its
  // holder, the car's placement, the holder's scale, the part walk and a part.
  void plant_call_sites() {
    // The position in this list fixes the return offset the tests expect: entry i, counted from 0,
    // returns at 4 * (i + 1). The first car set-up is entry 4 and returns at 20, the second is
    // entry 15 and returns at 64. Inserting or moving an entry shifts these numbers.
    engine_smoke::plant_bl_calls(
        f, kSkelmoCar,
        {kStageScale,     kAssert,      kAssert,    kMarkDirty, kCarSetup,       kAlloc,   kAssert,     kIdentity,
         kAddNext,        kLoadJoints,  kAlloc,     kAssert,    kIdentity,       kAddNext, kAddChild,   kCarSetup,
         kAssert,         kAssert,      kAssert,    kMarkDirty, kAssert,         kAssert,  kMarkDirty,  kAssert,
         kAssert,         kAssert,      kMarkDirty, kNextJoint, kDataFileRecord, kAssert,  kLoadJoints, kAttachAnims,
         kReqAnimByFlags, kForeachAnim, kAddChild,  kMarkDirty, kMarkDirty});
  }

  void run(u32 with_setup) {
    rt::Cpu& cpu = f.cpu();
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kIds;
    // The upper half is junk on purpose. The part id must still come out as 30, or the load stub
    // would take it for a car.
    cpu.regs.gpr[5] = 0xFFFF0000 | kPart;  // used as a halfword
    cpu.regs.gpr[6] = with_setup;
    f.call(kSkelmoCar);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST(Sub36RestSmoke, CarsHangUnderScaledHoldersWithTheirPlacement) {
  Cars cars;
  cars.run(1);
  EXPECT_TRUE(cars.f.calls_to(kAssert).empty());
  EXPECT_EQ(cars.single(kRoot + 0x2C), 2.0f);
  EXPECT_EQ(cars.single(kRoot + 0x34), 4.0f);
  ASSERT_EQ(cars.holders, 30u);
  for (const u32 slot : {0u, 7u, 29u}) {
    const u32 holder = kHolders + 0x100 * slot, car = car_model(slot);
    EXPECT_EQ(cars.single(holder + 0x2C), 1.5f) << slot;
    EXPECT_EQ(cars.single(holder + 0x30), 2.25f) << slot;
    EXPECT_EQ(cars.single(holder + 0x34), 3.0f) << slot;
    EXPECT_EQ(cars.single(car + 0x38), 10.0f) << slot;
    EXPECT_EQ(cars.single(car + 0x40), 12.0f) << slot;
    // This is the last of the four rotation values, 3 * 0.25.
    EXPECT_EQ(cars.single(car + 0x28), 0.75f) << slot;
    EXPECT_EQ(rt::read32(cars.f.cpu(), holder + 0x74), 0u);
  }
  // Slot 0's car is already the root's child; the others are added to it.
  const auto added = cars.f.calls_to(kAddChild);
  std::vector<u32> to_root;
  for (const auto& call : added)
    if (call.arg(3) == kRoot) to_root.push_back(call.arg(4));
  // What is added to the root is the holder of each later car, beginning with the holder of slot
  // 1.
  ASSERT_EQ(to_root.size(), 29u);
  EXPECT_EQ(to_root.front(), kHolders + 0x100);
  const auto next = cars.f.calls_to(kAddNext);
  ASSERT_EQ(next.size(), 30u);
  // For slot 0 the holder is linked next to the existing car, in place of a new child of the root.
  EXPECT_EQ(next[0].arg(3), kSlot0Car);
  EXPECT_EQ(next[0].arg(4), kHolders);
  EXPECT_EQ(cars.f.calls_to(kCarSetup).size(), 30u);
  // A halfword id of 0xBEEF would arrive sign-extended, so this is the value to look for if slot 0
  // were loaded.
  for (const auto& call : cars.f.calls_to(kLoadJoints)) EXPECT_NE(call.arg(3), 0xFFFFBEEFu);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x8000F9F8u),
            (std::vector<u32>{20, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64,
                              64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64}));
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x803421A4u),
            (std::vector<u32>{32, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52,
                              52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52}));
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x80371A04u),
            (std::vector<u32>{36, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                              56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56}));
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x8037210Cu),
            (std::vector<u32>{24, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44,
                              44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44}));
}

TEST(Sub36RestSmoke, PartsFollowTheJointNumbersWithTheirSize) {
  Cars cars;
  cars.run(0);
  EXPECT_TRUE(cars.f.calls_to(kCarSetup).empty());
  // Slot 0: one part on the model joint. Slot 1: joints 1 and 2 (joint 5 is
  // past the tree). Slot 3: four parts on the model joint.
  EXPECT_EQ(cars.parts, 7u);
  struct Case {
    u32 joint;
    f32 size;
  };
  // The size differs by slot and is written to the first two scale components of the joint that
  // carries the part. The third is left alone and still reads zero.
  for (const Case& c : {Case{kSlot0Car, 1.1f}, Case{car_model(1) + 0x100, 1.0f}, Case{car_model(1) + 0x200, 1.0f},
                        Case{car_model(3), 0.9f}}) {
    EXPECT_EQ(cars.single(c.joint + 0x2C), c.size) << std::hex << c.joint;
    EXPECT_EQ(cars.single(c.joint + 0x30), c.size) << std::hex << c.joint;
    EXPECT_EQ(rt::read32(cars.f.cpu(), c.joint + 0x34), 0u) << std::hex << c.joint;
  }
  // A car without parts keeps its scale word untouched.
  EXPECT_EQ(rt::read32(cars.f.cpu(), car_model(2) + 0x2C), 0u);
  const auto foreach = cars.f.calls_to(kForeachAnim);
  ASSERT_EQ(foreach.size(), 7u);
  EXPECT_EQ(foreach[0].arg(3), kParts);
  EXPECT_EQ(foreach[0].arg(4), 6u);
  EXPECT_EQ(foreach[0].arg(5), 0x76A4u);
  EXPECT_EQ(foreach[0].arg(6), 0x8036530Cu);
  EXPECT_EQ(foreach[0].arg(7), 1u);
  EXPECT_EQ(foreach[0].farg(1), 1.0);
  EXPECT_TRUE(foreach[0].float_args());
  const auto request = cars.f.calls_to(kReqAnimByFlags);
  ASSERT_EQ(request.size(), 7u);
  EXPECT_EQ(request[0].arg(4), 0x497u);
  EXPECT_EQ(request[0].farg(1), 0.0);
  const auto anims = cars.f.calls_to(kAttachAnims);
  ASSERT_EQ(anims.size(), 7u);
  EXPECT_EQ(anims[0].arg(4), 0xA0A0A0A0u);
  EXPECT_EQ(anims[0].arg(5), 0xB0B0B0B0u);
  EXPECT_EQ(anims[0].arg(6), 0u);
}

TEST(Sub36RestSmoke, PartWithoutDataFileRecordIsReported) {
  // Both the record and the part model are missing, yet each of the seven parts gives one assert.
  // Since the stub returns, the set-up carries on to the next part.
  Cars cars(false);
  cars.run(0);
  const auto asserts = cars.f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 7u);
  EXPECT_EQ(asserts[0].arg(3), 0x803E0D40u);
  EXPECT_EQ(asserts[0].arg(4), 95u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D4598u);
  // No animation is started for a missing part, but the joint has already been given its size.
  EXPECT_TRUE(cars.f.calls_to(kForeachAnim).empty());
  EXPECT_EQ(cars.single(kSlot0Car + 0x2C), 1.1f);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x803717A8u),
            (std::vector<u32>{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
                              60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}));
}

}  // namespace
}  // namespace korv::game::sub36_rest_smoke_test
