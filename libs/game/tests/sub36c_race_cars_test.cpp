// The race-car model set-up on the port fixture, beyond the smoke checks:
// when a changed joint is marked dirty, the joint walks done before any part
// is attached, the holder scale as single products with the stage scale as
// the second factor, a part without animation lists, and the four stops.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Runs the guest function at 0x801CAFBC with its callees stubbed, then judges it by guest memory
// and the recorded calls. Cars lays out the input: an object pointing to a root, ids for the 29
// later cars, a table that names no parts, and the record chain for part 30. A test changes this
// memory or the fixture's members first and then calls run(), since the stubs read those members
// when they are called. A failed assert leaves the guest call as a thrown std::string.
constexpr u32 kSkelmoCar = 0x801CAFBC;
constexpr u32 StageScale = 0x801C0498, LoadJoints = 0x801C13D0, NextJoint = 0x801C4100, DataFile = 0x801C6330;
constexpr u32 AttachAnims = 0x801C6C0C, CarSetup = 0x8000F9F8, Identity = 0x803421A4, ForeachAnim = 0x80364C08;
constexpr u32 ReqAnim = 0x8036F7B0, AddChild = 0x803717A8, AddNext = 0x80371A04, Alloc = 0x8037210C;
constexpr u32 MarkDirty = 0x803732E8, Assert = 0x80388220;
constexpr u32 kTable = 0x803E0BD8, kGObj = 0x80F00000, kRoot = 0x80F00100, kIds = 0x80F00400;
constexpr u32 kRecord = 0x80F00500, kHeader = 0x80F00600, kDescs = 0x80F01000, kHolders = 0x80F40000;
constexpr u32 kCars = 0x80F80000, kParts = 0x80FC0000, kPart = 30;

// Joints of one car lie 0x100 apart, so the low 12 bits give the joint: car(5) + 0x200 is joint 2
// of slot 5. The NextJoint stub depends on this spacing.
u32 car(u32 slot) { return kCars + 0x1000 * slot; }

struct Cars : Stage {
  // The holders and parts counters give each new block an address of its own; holder_alloc = 0
  // makes Alloc answer null.
  u32 holders = 0, parts = 0, car_flags = 0, holder_alloc = 1;
  f64 scale = 1.5;
  std::vector<std::string> order;  // walks and part look-ups, in turn
  // An entry's place in the site list fixes its return offset, the nth returning to 4n: LoadJoints
  // is 10th and 31st, hence the 40 and 124 checked below. Inserting an entry shifts the offsets of
  // those after it.
  Cars() : Stage("vantor/gr/grskelmocar") {
    // The guest code writes out each step where it is used, with call sites of its own.
    sites(kSkelmoCar, {StageScale,                                               //
                       Assert,     Assert,    MarkDirty,                         // the root's scale
                       CarSetup,   Alloc,     Assert,     Identity,    AddNext,  // slot 0 and its holder
                       LoadJoints, Alloc,     Assert,     Identity,    AddNext, AddChild,    CarSetup,  // a later car
                       Assert,                                                                // a car without a joint
                       Assert,     Assert,    MarkDirty,  Assert,      Assert,  MarkDirty,    // translation, rotation
                       Assert,     Assert,    Assert,     MarkDirty,                          // the holder's scale
                       NextJoint,                                                             // the walks
                       DataFile,   Assert,    LoadJoints, AttachAnims, ReqAnim, ForeachAnim,  // a part
                       AddChild,   MarkDirty, MarkDirty});
    f.set_u32(kGObj + 0x28, kRoot);
    // Slot 0 takes its car from the root, so it needs no id and no LoadJoints call; ids start at
    // slot 1.
    f.set_u32(kRoot + 0x10, car(0));
    for (u32 i = 0; i < 3; ++i) f.set_f32(0x803B7E50 + 4 * i, 1.0f);
    // As halfwords the fill reads -1, which means no part, so a test gets parts just where it
    // calls parts_of.
    f.set_bytes(kTable, std::vector<u8>(30 * 12, 0xFF));
    // The LoadJoints stub undoes this offset: slot 17 has id 117, which gives car(17). Ids from
    // 101 up also stay clear of part id 30.
    for (u32 slot = 1; slot < 30; ++slot) f.set_u16(kIds + 2 * slot, u16(100 + slot));
    // The part is found through record + 4, header + 8, then a 52-byte descriptor per part id, so
    // part 30 starts at byte 1560. The pointer at descriptor + 8 decides whether the animation
    // calls are made.
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 8, kDescs);
    f.set_u32(kDescs + 52 * kPart + 4, 0x80F02000);
    f.set_u32(kDescs + 52 * kPart + 8, 0x80F02010);
    f.stub(StageScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(Alloc, [this](rt::Cpu& c) {
      const u32 n = kHolders + 0x100 * holders++;
      // The seeds are 0x3FFFFFFF, 0x3FFFFFFE and 0x3FFFFFFD: full mantissas, so a product rounded
      // differently is likely to show in its last bit.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, n + 0x2C + 4 * i, std::bit_cast<u32>(1.9999999f) - i);
      rt::write32(c, n + 0x14, 0x40);
      c.regs.gpr[3] = holder_alloc ? n : 0;
    });
    f.stub(LoadJoints, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      if (id == kPart) {
        c.regs.gpr[3] = kParts + 0x100 * parts++;
        rt::write32(c, c.regs.gpr[3] + 0x14, 0x40);
        return;
      }
      c.regs.gpr[3] = car(id - 100);
    });
    f.stub(NextJoint, [this](rt::Cpu& c) {
      // The argument is logged before r3 is overwritten with the result. A car has three joints:
      // +0 leads to +0x100, that to +0x200, and that to null.
      order.push_back(fmt::format("next {:X}", c.regs.gpr[3]));
      const u32 j = c.regs.gpr[3];
      c.regs.gpr[3] = (j & 0xFFF) >= 0x200 ? 0 : j + 0x100;
    });
    f.stub(DataFile, [this](rt::Cpu& c) {
      order.push_back("part");
      c.regs.gpr[3] = kRecord;
    });
    // Throwing keeps the guest code from running on past a failed check; in a test that expects no
    // stop, the exception fails the test.
    f.stub(Assert, [](rt::Cpu&) { throw std::string("assert"); });
    // Without handlers these leave the joints as seeded: Identity keeps the holder's scale, and
    // MarkDirty leaves the flags alone, so a second change to the same joint is judged by the same
    // flags.
    for (const u32 a : {AttachAnims, CarSetup, Identity, ForeachAnim, ReqAnim, AddChild, AddNext, MarkDirty}) f.stub(a);
  }
  void flags_of_cars(u32 flags) {
    for (u32 slot = 0; slot < 30; ++slot)
      for (u32 k = 0; k < 3; ++k) f.set_u32(car(slot) + 0x100 * k + 0x14, flags);
  }
  // A row has 12 bytes, with four signed joint indices from byte 4 on. Each index names the joint
  // that gets a part, and -1 names none.
  void parts_of(u32 slot, std::array<i16, 4> h) {
    for (u32 k = 0; k < 4; ++k) f.set_u16(kTable + 12 * slot + 4 + 2 * k, u16(h[k]));
  }
  void run(u32 with_setup = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kIds;
    f.cpu().regs.gpr[5] = kPart;
    f.cpu().regs.gpr[6] = with_setup;
    f.call(kSkelmoCar);
  }
  // Counts the marks made on this one joint; marks on other joints do not add to it.
  u32 dirty(u32 joint) const {
    u32 n = 0;
    for (const auto& c : f.calls_to(MarkDirty)) n += c.arg(3) == joint;
    return n;
  }
};

TEST(Sub36cRaceCars, ChangedJointsAreMarkedDirtyByTheirFlags) {
  struct Case {
    u32 flags;
    u32 marks;  // per car model: translation and rotation
  };
  // The expected marks follow three bits: 0x02000000 set means no mark; otherwise 0x00800000 set
  // means a mark whatever 0x40 says; otherwise a mark is made when 0x40 is clear. Thus 0x00800040
  // gives 2 and 0x02800000 gives 0.
  for (const Case& c : std::vector<Case>{{0x00000040, 0}, {0x00000000, 2}, {0x02000000, 0}, {0x00800040, 2},
                                         {0x02800000, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.flags));
    Cars cars;
    cars.flags_of_cars(c.flags);
    cars.run();
    EXPECT_EQ(cars.dirty(car(0)), c.marks);
    EXPECT_EQ(cars.dirty(car(17)), c.marks);
    EXPECT_EQ(cars.dirty(kHolders), 0u);  // the holders' flags: 0x40
  }
}

TEST(Sub36cRaceCars, AllWalksBeforeTheFirstPartAndPartsInOrder) {
  Cars cars;
  // Index 2 takes two NextJoint steps, index 0 none, -1 is skipped and index 1 takes one. That
  // makes three walk entries, followed by three part look-ups.
  cars.parts_of(0, {2, 0, -1, 1});
  cars.flags_of_cars(0);
  cars.run();
  EXPECT_EQ(cars.order, (std::vector<std::string>{fmt::format("next {:X}", car(0)), fmt::format("next {:X}", car(0) + 0x100),
                                                  fmt::format("next {:X}", car(0)), "part", "part", "part"}));
  std::vector<u32> attached_to;
  // AddChild also links the later cars, so the child's address range picks out the parts; arg 3 is
  // then the joint that received one.
  for (const auto& c : cars.f.calls_to(AddChild))
    if ((c.arg(4) & 0xFFFF0000) == kParts) attached_to.push_back(c.arg(3));
  EXPECT_EQ(attached_to, (std::vector<u32>{car(0) + 0x200, car(0), car(0) + 0x100}));
  // Three parts: factor 1.0 in x, then y, each marked on its own.
  const u32 one = std::bit_cast<u32>(1.0f);
  for (const u32 j : {car(0) + 0x200, car(0), car(0) + 0x100}) {
    EXPECT_EQ(rt::read32(cars.f.cpu(), j + 0x2C), one);
    EXPECT_EQ(rt::read32(cars.f.cpu(), j + 0x30), one);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x803421A4u),
            (std::vector<u32>{32, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52,
                              52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52}));
  // The first entry is slot 0's holder, which has its own site; the other 29 come from the later
  // cars' shared one.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x80371A04u),
            (std::vector<u32>{36, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                              56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56}));
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x8037210Cu),
            (std::vector<u32>{24, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44,
                              44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44}));
}

TEST(Sub36cRaceCars, HolderScaleIsASingleProductWithTheStageScale) {
  // The last three scales do not fit a single, so rounding the factor early or swapping the
  // operands can change the result. The comparison is therefore on bits.
  for (const f64 scale : {1.5, 1.0 + 0x1p-26, 0.1, 3.0000000000000004}) {
    SCOPED_TRACE(scale);
    Cars cars;
    cars.scale = scale;
    cars.run();
    for (u32 i = 0; i < 3; ++i) {
      // These must be the same seeds the Alloc stub writes, widened to double as a guest load
      // would do.
      const f64 x = f64(std::bit_cast<f32>(std::bit_cast<u32>(1.9999999f) - i));
      EXPECT_EQ(rt::read32(cars.f.cpu(), kHolders + 0x2C + 4 * i), ppc::stfs_bits(ppc::fmuls(x, scale))) << i;
    }
  }
}

TEST(Sub36cRaceCars, PartWithoutAnimationListsIsStillAttachedAndSized) {
  Cars cars;
  cars.f.set_u32(kDescs + 52 * kPart + 8, 0);
  cars.parts_of(5, {0, -1, -1, -1});
  cars.run();
  EXPECT_TRUE(cars.f.calls_to(AttachAnims).empty());
  EXPECT_TRUE(cars.f.calls_to(ReqAnim).empty());
  EXPECT_TRUE(cars.f.calls_to(ForeachAnim).empty());
  // One part gives the factor 1.1, where the three parts of the test above give 1.0.
  EXPECT_EQ(rt::read32(cars.f.cpu(), car(5) + 0x2C), std::bit_cast<u32>(1.1f));
  EXPECT_EQ(rt::read32(cars.f.cpu(), car(5) + 0x30), std::bit_cast<u32>(1.1f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x801C13D0u),
            (std::vector<u32>{40, 40, 40, 40, 40, 124, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                              40, 40, 40, 40, 40, 40,  40, 40, 40, 40, 40, 40, 40, 40, 40}));
  // Slots 1 to 5 link their cars, then slot 5 attaches its part at offset 140 before slot 6 is
  // linked: each car is finished before the next begins.
  EXPECT_EQ(testing::return_offsets(cars.f, 0x801CAFBCu, 0x803717A8u),
            (std::vector<u32>{60, 60, 60, 60, 60, 140, 60, 60, 60, 60, 60, 60, 60, 60, 60,
                              60, 60, 60, 60, 60, 60,  60, 60, 60, 60, 60, 60, 60, 60, 60}));
}

TEST(Sub36cRaceCars, Stops) {
  struct Case {
    const char* name;
    void (*set)(Cars&);
    std::vector<u32> args;
    u32 site;  // which of the function's asserts, in the order of its steps
  };
  const std::vector<Case> cases = {
      {"no root joint", [](Cars& c) { c.f.set_u32(kGObj + 0x28, 0); }, {0x804D45A0, 760, 0x803E0D54}, 0},
      {"no memory for the first holder", [](Cars& c) { c.holder_alloc = 0; }, {0x803E0D40, 172, 0x803E0D50}, 2},
      {"a car that loads no joint",
       [](Cars& c) { c.f.set_u16(kIds + 2 * 3, 0xFFFF); },
       {0x803E0D40, 195, 0x804D45B0},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cars cars;
    c.set(cars);
    // Slot 3's id 0xFFFF has to arrive sign-extended as -1 to give null; as 65535 it would yield
    // an address and no stop. Parts need no case here, since the table names none.
    cars.f.stub(LoadJoints, [](rt::Cpu& cpu) {
      const i32 id = i32(cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = id < 0 ? 0 : car(u32(id) - 100);
    });
    EXPECT_THROW(cars.run(), std::string);
    const auto asserts = cars.f.calls_to(Assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(std::vector<u32>({asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}), c.args);
    // The return address tells which check stopped the run, which the arguments alone need not do.
    EXPECT_EQ(asserts[0].lr, cars.returns[Assert][kSkelmoCar][c.site]);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
