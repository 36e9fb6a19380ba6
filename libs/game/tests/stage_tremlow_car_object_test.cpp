// The race-track car object on the port fixture: its on-init moving the car
// models under their holders, the start value, the tables' release, the car
// models' contact callback, the highest-car query and the car set-up with
// its draws, positions, timers, sounds and empty records.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_car_object_test {
namespace stage_tremlow_car_object_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Runs the port's car routines one call at a time on guest memory laid out by hand, with their
// callees stubbed. TremlowCars holds the shared stubs, the queue of random draws and the readers;
// two derived fixtures add the memory that the on-init and the car set-up need. A test writes
// parameters, queues draws, calls a guest address and then checks memory and the recorded calls.
// Tests that plant call sites also compare return offsets, which tells apart several calls to one
// callee.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kModels = 0x80680000, kModelsGround = 0x80690000, kColl = 0x806A0000, kCars = 0x806C0000;
// The holder table needs 120 bytes, 30 pointers of 4, so it ends before the mark array 0x100
// further on.
constexpr u32 kHolderTable = 0x80700000, kMarks = 0x80700100;
constexpr u32 kParamGlobal = 0x804D69C8;
// Guest addresses that the assert stub receives as file and text; the tests compare the pointers,
// not the strings.
constexpr u32 kUnitFile = 0x803E2D78, kJointFile = 0x804D46A8, kJointText = 0x803E2FD8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Joints lie 0x100 apart, so the 256 that a one-byte id can name fill 0x10000 bytes and end below
// kParams.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 car_joint(u32 i) { return kCars + 0x200 * i; }  // car joint i; its model at +0x100
constexpr u32 model(u32 i) { return car_joint(i) + 0x100; }
// Four car records of 64 bytes each follow one another from +0xD4 of the ground data.
constexpr u32 record(u32 j) { return kGround + 0xD4 + 64 * j; }

// Thrown by the assert stub so that the routine stops at the assert; it carries the three argument
// registers for the test to compare.
struct AssertStop {
  u32 file, line, text;
};

// Base fixture. Callees whose results do not matter get plain stubs, the rest answer from the
// members below, and the object, its ground data and the parameter block are linked up once in the
// constructor.
struct TremlowCars : ::testing::Test {
  testing::PortFixture f;
  // The draw stub keeps its own copy of this pointer. Tests must therefore assign to *draws;
  // pointing draws at another vector would leave the stub on the old queue.
  std::shared_ptr<std::vector<u32>> draws = std::make_shared<std::vector<u32>>();
  // Has to hold at least one value, because the stub indexes up to size() - 1.
  std::vector<f64> scales{1.0};  // answers of the stage scale in turn, the last one repeated
  // Counts over the whole test and is not reset by clear_calls, so a list of several scales
  // applies to the first routine call only.
  size_t scale_calls = 0;
  // When false, the assert stub returns and the code after the assert runs on.
  bool assert_stops = true;

  TremlowCars() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {at::Ground_InitMapColl, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjReparent,
                        at::Ground_801C4A08, at::TUL_Free, at::mpJointSetCb1,
                        at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::Ground_801C5440})
      f.stub(s);
    f.stub(at::__assert, [this](rt::Cpu& c) {
      if (assert_stops) throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]};
    });
    // Only the low byte of the id picks the joint, so the sign-extended id 0xFFFFFF05 still lands
    // on joint 5.
    f.stub(at::Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFF); });
    f.stub(at::Ground_801C0498, [this](rt::Cpu& c) {
      const f64 s = scales[std::min(scale_calls++, scales.size() - 1)];
      c.regs.fpr[1] = {s, s};
    });
    f.stub(at::TUL_Randi, [d = draws](rt::Cpu& c) {
      // An empty queue answers 0, so a test that queues too few draws goes on with zeros instead
      // of failing here.
      c.regs.gpr[3] = d->empty() ? 0 : d->front();
      if (!d->empty()) d->erase(d->begin());
    });
    f.stub(at::TUL_Randf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.3, 0.3}; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
  }
  // Integer arguments go in from r3 and floats from f1. Registers that are not passed keep what an
  // earlier call or the test left in them.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}, std::initializer_list<f64> floats = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    n = 1;
    for (const f64 v : floats) f.cpu().regs.fpr[n++] = {v, v};
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // The stubbed callees in the order they were called, for checks on sequence.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

// ---- on-init of the car object ----

struct TremlowCarOnInit : TremlowCars {
  // Car indices for the two joint faults. A value of 30 or more, such as 99, means no car has the
  // fault.
  u32 driven_car = 99, missing_model = 99;
  TremlowCarOnInit() { defaults(); }
  // Kept apart from the constructor so that the assert tests can put back the working stubs after
  // a case has replaced one.
  void defaults() {
    f.stub(at::grTremlow_801EC6C0);
    // The requested size tells the allocations apart: 120 bytes is the holder table, anything else
    // the mark array.
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 120 ? kHolderTable : kMarks; });
    f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kModels : 0; });
    f.set_u32(kModels + 0x28, joint(200));
    f.set_u32(kModels + 0x2C, kModelsGround);
    // The skeleton set-up leaves 30 car joints in a sibling chain under the
    // root, each with its model as first child.
    f.stub(at::grSkelmoCar_801CAFBC, [this](rt::Cpu& c) {
      // Written when the stub is called rather than in advance, so each on-init starts from fresh
      // joints even after an earlier one has rescaled them.
      rt::write32(c, joint(200) + 0x10, car_joint(0));
      for (u32 i = 0; i < 30; ++i) {
        rt::write32(c, car_joint(i) + 0x08, i < 29 ? car_joint(i + 1) : 0);
        rt::write32(c, car_joint(i) + 0x10, model(i));
        rt::write32(c, car_joint(i) + 0x14, 0);
        rt::write32(c, model(i) + 0x14, 0);
        rt::write32(c, model(i) + 0x2C, std::bit_cast<u32>(2.0f));
        // A different y scale for each model makes a mix-up between cars visible.
        rt::write32(c, model(i) + 0x30, std::bit_cast<u32>(4.0f + f32(i)));
        rt::write32(c, model(i) + 0x34, std::bit_cast<u32>(-6.0f));
        rt::write32(c, model(i) + 0x38, std::bit_cast<u32>(7.0f));
      }
      // The faults are applied after the chain is built; set earlier, the loop above would
      // overwrite them.
      if (driven_car < 30) rt::write32(c, car_joint(driven_car) + 0x14, 0x00020000);
      if (missing_model < 30) rt::write32(c, car_joint(missing_model) + 0x10, 0);
    });
    // Entry 3 is negative as a halfword, which shows whether the id is sign-extended when it is
    // loaded.
    for (u32 i = 0; i < 30; ++i) f.set_u16(at::grTw_803E2DC0 + 2 * i, u16(i == 3 ? 0xFF05 : 100 + i));
    f.set_f32(kParams + 0x0C, 0.1f);
    f.set_u32(kParams + 0x10, 40);
    // Equal to the bound above, so the start value needs no draw unless a test changes one of
    // them.
    f.set_u32(kParams + 0x14, 40);
    scales = {3.0};
  }
};

TEST_F(TremlowCarOnInit, MovesTheThirtyCarsUnderTheirHoldersAndScalesThem) {
  f.set_u32(kGround + 0x14, 0x80000021);
  call(at::grTremlow_801E6364, {kGObj});
  EXPECT_EQ(args_of(at::TUL_MemAlloc, 3), (std::vector<u32>{120, 30}));
  EXPECT_EQ(word(kGround + 0xC8), kHolderTable);
  EXPECT_EQ(word(kGround + 0xCC), kMarks);
  std::vector<u32> ids, holders;
  for (u32 i = 0; i < 30; ++i) {
    // 0xFF05 has to arrive as 0xFFFFFF05, and the stub then maps it to joint 5.
    ids.push_back(i == 3 ? 0xFFFFFF05 : 100 + i);
    holders.push_back(joint(i == 3 ? 5 : 100 + i));
    EXPECT_EQ(word(kHolderTable + 4 * i), holders.back());
  }
  EXPECT_EQ(args_of(at::Ground_801C3FA4, 4), ids);
  EXPECT_EQ(args_of(at::grTremlow_801E59F8, 3), std::vector<u32>{4});
  const auto skel = f.calls_to(at::grSkelmoCar_801CAFBC).at(0);
  EXPECT_EQ((std::vector<u32>{skel.arg(3), skel.arg(4), skel.arg(5), skel.arg(6)}),
            (std::vector<u32>{kModels, 0x803E2D84, 30, 1}));
  std::vector<u32> cars;
  for (u32 i = 0; i < 30; ++i) cars.push_back(car_joint(i));
  EXPECT_EQ(args_of(at::TUL_JObjReparent, 3), cars);
  EXPECT_EQ(args_of(at::TUL_JObjReparent, 4), holders);
  // Both factors are rounded to single first. The models are multiplied by the rounded reciprocal,
  // which can differ in the last bit from a division by 3.
  const f32 k = 0.1f * 3.0f, inv = 1.0f / 3.0f;
  for (u32 i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    // The bits of pi / 2 as a single.
    EXPECT_EQ(word(car_joint(i) + 0x20), 0x3FC90FDBu);
    for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(holders[i] + o), k);
    EXPECT_EQ(single(model(i) + 0x2C), 2.0f * inv);
    EXPECT_EQ(single(model(i) + 0x30), (4.0f + f32(i)) * inv);
    EXPECT_EQ(single(model(i) + 0x34), -6.0f * inv);
    // Model 9 is the exception: its x ends at 10.0 instead of the 7.0 it was given, which also
    // accounts for the one extra dirty call counted below.
    EXPECT_EQ(single(model(i) + 0x38), i == 9 ? 10.0f : 7.0f);
  }
  // Two scale calls for each of the 30 cars, one for the holder and one for the model.
  EXPECT_EQ(f.calls_to(at::Ground_801C0498).size(), 60u);
  // Map object 4 deleted after the moves, then the car set-up, then the draw.
  EXPECT_EQ(args_of(at::Ground_801C4A08, 3), std::vector<u32>{kModels});
  EXPECT_EQ(args_of(at::grTremlow_801EC6C0, 3), std::vector<u32>{kGObj});
  const auto t = targets();
  // Gives the position of the first call to a target, or the list's length when there was none.
  const auto at_ = [&t](u32 target) { return std::find(t.begin(), t.end(), target) - t.begin(); };
  EXPECT_LT(at_(at::TUL_JObjReparent), at_(at::Ground_801C4A08));
  EXPECT_LT(at_(at::Ground_801C4A08), at_(at::grTremlow_801EC6C0));
  EXPECT_EQ(t.front(), at::Ground_InitMapColl);
  EXPECT_EQ(f.calls_to(at::Ground_InitMapColl).at(0).arg(4), 0x80000021u);
  // root scale, then per car: rotation, holder scale, model scale; model 9's x
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 1u + 3u * 30u + 1u);
  EXPECT_EQ(half(kGround + 0xD0), 40u);
  // Both bounds are 40, so the value is stored without a draw.
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
}

// The distance between the bounds is the draw's limit, and the draw is added to the lower one: 90
// and 30 ask for 60, and a draw of 7 gives 37. Equal bounds draw nothing. The result is cut to a
// halfword, so 0x12344 is stored as 0x2344 and -7 as 0xFFF9.
TEST_F(TremlowCarOnInit, StartValueBetweenTheBoundsInEitherOrder) {
  struct Case {
    i32 hi, lo;  // parameter +0x10 and +0x14
    u32 draw;
    std::vector<u32> asked;
    u16 value;
  };
  for (const Case& k : std::vector<Case>{{90, 30, 7, {60}, 37},
                                         {30, 90, 7, {60}, 37},
                                         {45, 45, 7, {}, 45},
                                         {-10, 5, 3, {15}, u16(-7)},
                                         {0x12345, 0, 0x12344, {0x12345}, 0x2344}}) {
    SCOPED_TRACE(k.hi);
    f.clear_calls();
    *draws = {k.draw};
    f.set_u32(kParams + 0x10, u32(k.hi));
    f.set_u32(kParams + 0x14, u32(k.lo));
    // The filler in +0xD0 keeps a value from the previous case from passing, and the one in +0xD2
    // shows that the store is a halfword wide.
    f.set_u16(kGround + 0xD0, 0xEEEE);
    f.set_u16(kGround + 0xD2, 0x5555);
    call(at::grTremlow_801E6364, {kGObj});
    EXPECT_EQ(args_of(at::TUL_Randi, 3), k.asked);
    EXPECT_EQ(half(kGround + 0xD0), k.value);
    EXPECT_EQ(half(kGround + 0xD2), 0x5555);
  }
}

// Each case breaks one thing and expects the file, line and text of the assert it runs into. The
// joint asserts report a different file from the unit's own.
TEST_F(TremlowCarOnInit, AssertsOfTheUnitAndOfTheJointHeader) {
  struct Case {
    std::string what;
    std::function<void(TremlowCarOnInit&)> set;
    u32 file, line, text;
  };
  const std::vector<Case> cases = {
      {"no holder table",
       [](TremlowCarOnInit& t) { t.f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); }, kUnitFile, 774,
       0x803E2E38},
      {"no mark array",
       [](TremlowCarOnInit& t) {
         t.f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 120 ? kHolderTable : 0; });
       },
       kUnitFile, 776, 0x803E2E50},
      {"no map object 4",
       [](TremlowCarOnInit& t) { t.f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); }, kUnitFile,
       783, 0x803E2E64},
      {"a car joint whose rotation is driven", [](TremlowCarOnInit& t) { t.driven_car = 2; }, kJointFile, 661, 0x803E2E70},
      {"a car joint without its model", [](TremlowCarOnInit& t) { t.missing_model = 4; }, kJointFile, 823, kJointText},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Undoes the previous case before the next fault is set; the order matters because defaults()
    // would overwrite a stub that set has replaced.
    driven_car = missing_model = 99;
    defaults();
    k.set(*this);
    try {
      call(at::grTremlow_801E6364, {kGObj});
      // Reached only when the routine returns, meaning no assert fired.
      ADD_FAILURE() << "no assert";
    } catch (const AssertStop& a) {
      EXPECT_EQ(a.file, k.file);
      EXPECT_EQ(a.line, k.line);
      EXPECT_EQ(a.text, k.text);
    }
  }
}

// The on-init's calls in the order of its steps, the inline joint steps
// with their asserts and dirty markings included.
std::vector<u32> on_init_sites() {
  // Each planted call takes one 4-byte word, so entry n returns at offset 4n. The fourth entry, a
  // dirty marking, returns at 16, and the two scale calls are entries 17 and 23, at 68 and 92.
  // Adding or removing an entry shifts every later offset expected below.
  const u32 a = at::__assert, d = at::TUL_JObjSetMtxDirtySub, s = at::Ground_801C0498;
  return {at::Ground_InitMapColl, a, a, d, at::TUL_MemAlloc, a, at::TUL_MemAlloc, a, at::Ground_801C3FA4,
          at::grTremlow_801E59F8, a, at::grSkelmoCar_801CAFBC, at::TUL_JObjReparent, a, a, d, s, a, a, d, a, a, s, a,
          a, d, a, d, at::Ground_801C4A08, at::grTremlow_801EC6C0, at::TUL_Randi, at::TUL_Randi};
}

TEST_F(TremlowCarOnInit, CallSitesInStepOrder) {
  plant_calls(f, at::grTremlow_801E6364, on_init_sites());
  call(at::grTremlow_801E6364, {kGObj});
  std::vector<u32> scale, dirty = {16};
  for (u32 i = 0; i < 30; ++i) {
    scale.insert(scale.end(), {68, 92});
    dirty.insert(dirty.end(), {64, 80, 104});
    // Only car 9 reaches the fourth marking, entry 28 of the list.
    if (i == 9) dirty.push_back(112);
  }
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6364, at::Ground_801C0498), scale);
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6364, at::TUL_JObjSetMtxDirtySub), dirty);
  // The holder table's allocation, then the mark array's.
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6364, at::TUL_MemAlloc), (std::vector<u32>{20, 28}));
}

// Disabled: the port draws both orders from one unnumbered site; the steps
// spell each order's draw apart, as the car set-up and launch control do.
TEST_F(TremlowCarOnInit, StartValueDrawsFromTheSiteOfItsOrder) {
  plant_calls(f, at::grTremlow_801E6364, on_init_sites());
  for (const auto& [hi, lo, offset] : std::vector<std::tuple<u32, u32, u32>>{{50, 40, 124}, {40, 50, 128}}) {
    f.clear_calls();
    f.set_u32(kParams + 0x10, hi);
    f.set_u32(kParams + 0x14, lo);
    call(at::grTremlow_801E6364, {kGObj});
    EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6364, at::TUL_Randi), std::vector<u32>{offset}) << hi;
  }
}

TEST_F(TremlowCarOnInit, AssertSitesInStepOrder) {
  struct Case {
    std::string what;
    std::function<void(TremlowCarOnInit&)> set;
    u32 line, offset;
  };
  const std::vector<Case> cases = {
      {"no holder table",
       [](TremlowCarOnInit& t) { t.f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); }, 774, 24},
      {"no mark array",
       [](TremlowCarOnInit& t) {
         t.f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 120 ? kHolderTable : 0; });
       },
       776, 32},
      {"no map object 4",
       [](TremlowCarOnInit& t) { t.f.stub(at::grTremlow_801E59F8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); }, 783,
       44},
      {"a driven car joint", [](TremlowCarOnInit& t) { t.driven_car = 0; }, 661, 60},
      {"a missing model", [](TremlowCarOnInit& t) { t.missing_model = 0; }, 823, 84},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The offsets are compared as a whole list, so an assert recorded by the previous case has to
    // go first.
    f.clear_calls();
    driven_car = missing_model = 99;
    defaults();
    plant_calls(f, at::grTremlow_801E6364, on_init_sites());
    // Comes after the planting and defaults(), so the broken stub is the one in force during the
    // call.
    k.set(*this);
    try {
      call(at::grTremlow_801E6364, {kGObj});
      ADD_FAILURE() << "no assert";
    } catch (const AssertStop& a) {
      EXPECT_EQ(a.line, k.line);
    }
    // The call is recorded before the stub throws, so its return offset can still be read here.
    EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6364, at::__assert), std::vector<u32>{k.offset});
  }
}

// Checks the order inside the release: each pointer must still be set while its own block is freed
// and be zero afterwards.
TEST_F(TremlowCars, ReleaseFreesBothTablesAndClearsEachAfterItsFree) {
  f.set_u32(kGround + 0xC8, kHolderTable);
  f.set_u32(kGround + 0xCC, kMarks);
  // Holds both table pointers as they stood at each free; the second entry must show the first
  // pointer already cleared.
  std::vector<std::pair<u32, u32>> seen;
  f.stub(at::TUL_Free,
         [&seen](rt::Cpu& c) { seen.push_back({rt::read32(c, kGround + 0xC8), rt::read32(c, kGround + 0xCC)}); });
  plant_calls(f, at::grTremlow_801E68B8, {at::TUL_Free, at::TUL_Free});
  call(at::grTremlow_801E68B8, {kGObj});
  EXPECT_EQ(args_of(at::TUL_Free, 3), (std::vector<u32>{kHolderTable, kMarks}));
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E68B8, at::TUL_Free), (std::vector<u32>{4, 8}));
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{kHolderTable, kMarks}, {0, kMarks}}));
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(word(kGround + 0xCC), 0u);
}

// ---- contact callback of the car models ----

TEST_F(TremlowCars, ContactSetsTheValueOfEveryRecordShowingTheTouchedModel) {
  // This id table has a negative entry for model 5, which matches the touched id 0xFFFFFFF0 only
  // after sign extension.
  for (u32 i = 0; i < 30; ++i) f.set_u16(0x803E2DFC + 2 * i, u16(i == 5 ? 0xFFF0 : 60 + i));
  f.set_f32(kParams + 0x44, 3.3f);
  f.set_f32(kColl + 0x50, 1.1f);
  struct Case {
    std::string what;
    u32 id, kind;
    // The object kind starts at bit 3. The model 7 case also sets the top bit and the low three
    // bits, which must not affect the match.
    u8 coll_byte;
    std::vector<bool> changed;
  };
  const std::vector<Case> cases = {
      {"model 5 by its negative id", 0xFFFFFFF0, 1, 1 << 3, {true, false, true, false}},
      {"model 7", 67, 1, 0x80 | (1 << 3) | 7, {false, true, false, false}},
      {"model 29, in no record", 89, 1, 1 << 3, {false, false, false, false}},
      {"contact kind 2", 67, 2, 1 << 3, {false, false, false, false}},
      {"contact kind 0x101", 67, 0x101, 1 << 3, {false, false, false, false}},
      {"object kind 3", 67, 1, 3 << 3, {false, false, false, false}},
  };
  // Records 0 and 2 both show model 5, so one contact has to change both of them.
  const u32 models[4] = {5, 7, 5, 0};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 j = 0; j < 4; ++j) {
      // 0x20F sets the low nibble and bit 9, on either side of the model number, so a model read
      // without a proper mask would not match.
      f.set_u16(record(j), u16(((j == 3 ? 1 : 4) << 10) | (models[j] << 4) | 0x20F));
      // Filler that has to survive in every record the contact does not concern.
      f.set_f32(record(j) + 0x20, 9.0f);
    }
    f.set_u8(kColl + 0x34, k.coll_byte);
    // The fourth argument and the float are arbitrary values that the expected results do not
    // depend on.
    call(at::fn_801EF60C, {kGround, k.id, kColl, 0x1234, k.kind}, {77.0});
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(single(record(j) + 0x20), k.changed[j] ? -1.1f * 3.3f : 9.0f) << j;
  }
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
}

// 0xFFF0 passed without sign extension matches no table entry. The first call checks which assert
// that raises; the second lets the assert return and checks that the search then changes no
// record.
TEST_F(TremlowCars, ContactOfAnUnknownJointAssertsAndThenMatchesNoRecord) {
  for (u32 i = 0; i < 30; ++i) f.set_u16(0x803E2DFC + 2 * i, u16(60 + i));
  f.set_u8(kColl + 0x34, 1 << 3);
  for (u32 j = 0; j < 4; ++j) {
    f.set_u16(record(j), u16((4 << 10) | (j << 4)));
    f.set_f32(record(j) + 0x20, 9.0f);
  }
  try {
    call(at::fn_801EF60C, {kGround, 0xFFF0, kColl, 0, 1});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kUnitFile);
    EXPECT_EQ(a.line, 3801u);
    EXPECT_EQ(a.text, 0x803E3090u);
  }
  assert_stops = false;
  call(at::fn_801EF60C, {kGround, 0xFFF0, kColl, 0, 1});
  for (u32 j = 0; j < 4; ++j) EXPECT_EQ(single(record(j) + 0x20), 9.0f);
}

// ---- highest car in a box ----

struct BoxCase {
  std::string what;
  // One state, x and y for each of the four records.
  u8 states[4];
  f32 x[4], y[4];
  f64 top, bottom, left, right;
  // The height expected back, or -FLT_MAX when no car qualifies.
  f32 answer;
};

// The edges do not count as inside: with top 10, a car at y = 10 is passed over and the answer is
// 5. A NaN coordinate also keeps a car out, and so does state 1, however high the car is.
TEST_F(TremlowCars, HighestCarInsideTheBox) {
  // The routine takes no object argument; it finds the cars through map object 33, and other ids
  // answer 0.
  f.stub(at::Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 33 ? kGObj : 0; });
  const f32 none = -FLT_MAX;
  const std::vector<BoxCase> cases = {
      {"the highest of three inside", {4, 4, 4, 1}, {0, 1, 2, 3}, {5, 9, 7, 50}, 100, -100, -100, 100, 9.0f},
      {"state 1 skipped though highest", {4, 1, 4, 4}, {0, 1, 2, 3}, {5, 90, 7, 6}, 100, -100, -100, 100, 7.0f},
      {"all in state 1", {1, 1, 1, 1}, {0, 1, 2, 3}, {5, 9, 7, 6}, 100, -100, -100, 100, none},
      {"empty box", {4, 4, 4, 4}, {0, 1, 2, 3}, {5, 9, 7, 6}, -100, 100, 100, -100, none},
      {"on the top edge", {4, 4, 4, 4}, {0, 0, 0, 0}, {10, 5, 5, 5}, 10, -10, -10, 10, 5.0f},
      {"on the bottom edge", {4, 4, 4, 4}, {0, 0, 0, 0}, {-10, -20, -20, -20}, 10, -10, -10, 10, none},
      {"on the left and right edges", {4, 4, 4, 4}, {-10, 10, 0, 0}, {8, 9, 1, 2}, 10, -10, -10, 10, 2.0f},
      {"NaN positions", {4, 4, 4, 4}, {kNaN, 0, 0, kNaN}, {8, kNaN, 1, 2}, 10, -10, -10, 10, 1.0f},
      {"a lower car later does not replace", {4, 4, 4, 4}, {0, 0, 0, 0}, {3, 1, 3, -2}, 10, -10, -10, 10, 3.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 j = 0; j < 4; ++j) {
      // The state fills the upper six bits of the record's first byte. Setting the lower two
      // catches a comparison of the whole byte.
      f.set_u8(record(j), u8(k.states[j] << 2 | 0x03));
      f.set_f32(record(j) + 0x0C, k.x[j]);
      f.set_f32(record(j) + 0x10, k.y[j]);
    }
    // The second half of f1 gets its own value so that the check after the call can tell whether
    // it was kept.
    f.cpu().regs.fpr[1] = {k.top, 12345.0};
    f.cpu().regs.fpr[2] = {k.bottom, k.bottom};
    f.cpu().regs.fpr[3] = {k.left, k.left};
    f.cpu().regs.fpr[4] = {k.right, k.right};
    call(at::grTremlow_801E8B84);
    // Only the first half of f1 carries the answer; the second must come back unchanged.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 12345.0);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(k.answer));
  }
}

// ---- car set-up ----

struct TremlowCarSetUp : TremlowCars {
  TremlowCarSetUp() {
    for (u32 i = 0; i < 30; ++i) {
      // Entry 2 is negative as a halfword, so its callback registration has to receive 0xFFFF8001.
      f.set_u16(0x803E2DFC + 2 * i, u16(i == 2 ? 0x8001 : 0x40 + i));
      f.set_u32(kHolderTable + 4 * i, joint(i));
      // Filler that is neither 0, 1 nor 2, the mark values the tests look for.
      f.set_u8(kMarks + i, 0x55);
    }
    for (u32 k = 0; k < 4; ++k) f.set_u32(0x803E3010 + 4 * k, 0x00050000 + k);
    f.set_u32(kGround + 0xC8, kHolderTable);
    f.set_u32(kGround + 0xCC, kMarks);
    f.set_f32(kParams + 0x00, 10.0f);
    f.set_u32(kParams + 0x1C, 300);
    f.set_f32(kParams + 0x2C, 1.0f);
    f.set_f32(kParams + 0x34, 0.75f);
    f.set_f32(kParams + 0x5C, 90.5f);
    // Same as +0x5C, so the start timer takes no draw unless a test makes the two differ.
    f.set_f32(kParams + 0x60, 90.5f);
  }
  // 30 mark draws, then per car its model draws, a timer draw when the
  // bounds differ and its sound.
  void marks(std::vector<u32> after) {
    // Every third model draws 0 and the others 1. The values in after follow the 30 mark draws, so
    // their order has to match the order in which the cars draw.
    std::vector<u32> d;
    for (u32 i = 0; i < 30; ++i) d.push_back(i % 3 == 0 ? 0 : 1);
    d.insert(d.end(), after.begin(), after.end());
    *draws = d;
  }
};

// With no cars to place, the recorded calls are just the loop over the models: callback, hide flag
// and mark draw for each one before the next begins.
TEST_F(TremlowCarSetUp, CallbacksHidesAndMarksOfTheThirtyModels) {
  f.set_u32(kParams + 0x18, 0xFFFFFFFF);  // no car at all
  marks({});
  call(at::grTremlow_801EC6C0, {kGObj});
  std::vector<u32> expected;
  for (u32 i = 0; i < 30; ++i)
    expected.insert(expected.end(), {at::mpJointSetCb1, at::TUL_JObjSetFlagsAll, at::TUL_Randi});
  EXPECT_EQ(targets(), expected);
  std::vector<u32> ids, holders;
  for (u32 i = 0; i < 30; ++i) {
    ids.push_back(i == 2 ? 0xFFFF8001 : 0x40 + i);
    holders.push_back(joint(i));
    // A draw of 0 becomes mark 2 and a draw of 1 becomes mark 0.
    EXPECT_EQ(byte(kMarks + i), i % 3 == 0 ? 2 : 0) << i;
  }
  EXPECT_EQ(args_of(at::mpJointSetCb1, 3), ids);
  EXPECT_EQ(args_of(at::mpJointSetCb1, 4), std::vector<u32>(30, kGround));
  EXPECT_EQ(args_of(at::mpJointSetCb1, 5), std::vector<u32>(30, at::fn_801EF60C));
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 3), holders);
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 4), std::vector<u32>(30, 0x10));
  EXPECT_EQ(args_of(at::TUL_Randi, 3), std::vector<u32>(30, 2));
  EXPECT_EQ(word(kParams + 0x18), 0xFFFFFFFFu);
  for (u32 j = 0; j < 4; ++j) EXPECT_EQ(byte(record(j)) >> 2, 1);
}

// A count of 0 is raised to 1 and stored back. A count of 5 stays stored as 5 although only four
// records are filled, and 0x80000000 is negative when signed, so it stays as it is and fills none.
TEST_F(TremlowCarSetUp, CarCountSetsRecordsInUseAndEmptyOnes) {
  struct Case {
    u32 count, stored;
    u32 in_use;
  };
  for (const Case& k : std::vector<Case>{{0, 1, 1}, {1, 1, 1}, {3, 3, 3}, {5, 5, 4}, {0x80000000, 0x80000000, 0}}) {
    SCOPED_TRACE(k.count);
    f.clear_calls();
    f.set_u32(kParams + 0x18, k.count);
    // Model and sound draws for up to four cars; the timer bounds are equal, so no timer draw
    // comes between them.
    marks({10, 3, 20, 3, 25, 3, 0, 3});
    // All bits set, so any field written in an empty record shows.
    for (u32 j = 0; j < 4; ++j)
      for (u32 o = 0; o < 64; o += 4) f.set_u32(record(j) + o, 0xFFFFFFFF);
    call(at::grTremlow_801EC6C0, {kGObj});
    EXPECT_EQ(word(kParams + 0x18), k.stored);
    for (u32 j = 0; j < 4; ++j) {
      SCOPED_TRACE(j);
      if (j < k.in_use) {
        EXPECT_EQ(byte(record(j)) >> 2, 4);
      } else {
        // State 1 in the upper six bits over the two low bits left from the filler: 1 << 2 | 3 is
        // 0x07.
        EXPECT_EQ(byte(record(j)), 0x07);  // only the state written
        EXPECT_EQ(byte(record(j) + 1), 0xFF);
        for (u32 o = 4; o < 64; o += 4) EXPECT_EQ(word(record(j) + o), 0xFFFFFFFFu);
      }
    }
    EXPECT_EQ(f.calls_to(at::Ground_801C5440).size(), k.in_use);
  }
}

TEST_F(TremlowCarSetUp, ModelsDrawnDistinctAndEachCarPlaced) {
  f.set_u32(kParams + 0x18, 3);
  scales = {0.5};
  // car 0 takes 7; car 1 rejects 7 and takes 9; car 2 rejects 9 and 7, takes 0.
  marks({7, 2, 7, 9, 1, 9, 7, 0, 3});
  // The set-up has to keep the low nibble 3 and the second halfword 0x4ABC while replacing the
  // state and model bits; model 7 gives 0x1073.
  for (u32 j = 0; j < 4; ++j) f.set_u32(record(j), 0x01234ABC);
  call(at::grTremlow_801EC6C0, {kGObj});
  const auto asked = args_of(at::TUL_Randi, 3);
  ASSERT_EQ(asked.size(), 30u + 9u);
  const std::vector<u32> after(asked.begin() + 30, asked.end());
  // A limit of 30 is a model draw and a limit of 4 a sound draw, so car 2's two rejected models
  // show as three 30s in a row.
  EXPECT_EQ(after, (std::vector<u32>{30, 4, 30, 30, 4, 30, 30, 30, 4}));
  const u32 m[3] = {7, 9, 0};
  const f32 xs[3] = {-37.5f, 0.0f, 37.5f};  // (j + 1) x 150 / 4 - 75
  for (u32 j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const u32 r = record(j);
    EXPECT_EQ(half(r), u16((4 << 10) | (m[j] << 4) | 0x3));
    EXPECT_EQ(half(r + 2), 0x4ABC);
    EXPECT_EQ(single(r + 0x04), xs[j]);
    EXPECT_EQ(single(r + 0x08), 0.0f);
    EXPECT_EQ(single(r + 0x0C), xs[j]);
    // 10 x 0.5 + 1 x 0.5 = 5.5, the same height the joint has to receive below.
    EXPECT_EQ(single(r + 0x10), 10.0f * 0.5f + 1.0f * 0.5f);
    EXPECT_EQ(single(r + 0x14), 0.0f);
    EXPECT_EQ(single(r + 0x18), 1.0f);
    // The bound 90.5 loses its fraction when it becomes the integer timer.
    EXPECT_EQ(word(r + 0x1C), 90u);
    for (const u32 o : {0x20u, 0x24u, 0x28u, 0x2Cu, 0x38u}) EXPECT_EQ(word(r + o), 0u) << o;
    EXPECT_EQ(single(r + 0x30), f32(2.0 * 3.141592653589793 * 0.3));
    EXPECT_EQ(single(r + 0x34), 0.75f * 0.5f);
    // Mark 1 means the model is taken, which is why later cars reject it.
    EXPECT_EQ(byte(kMarks + m[j]), 1);
    EXPECT_EQ(single(joint(m[j]) + 0x38), xs[j]);
    EXPECT_EQ(single(joint(m[j]) + 0x3C), 5.5f);
    EXPECT_EQ(single(joint(m[j]) + 0x40), 0.0f);
  }
  EXPECT_EQ(byte(record(3)) >> 2, 1);
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 3), (std::vector<u32>{joint(7), joint(9), joint(0)}));
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 4), (std::vector<u32>{0x10, 0x10, 0x10}));
  const auto sounds = f.calls_to(at::Ground_801C5440);
  ASSERT_EQ(sounds.size(), 3u);
  // The draws 2, 1 and 3 index the table of four sound ids that the fixture filled.
  const u32 ids[3] = {0x00050002, 0x00050001, 0x00050003};
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_EQ(sounds[j].arg(3), kGround);
    EXPECT_EQ(sounds[j].arg(4), j);
    EXPECT_EQ(sounds[j].arg(5), ids[j]);
  }
  EXPECT_EQ(f.calls_to(at::Ground_801C0498).size(), 3u * 7u);
  EXPECT_EQ(f.calls_to(at::TUL_Randf).size(), 3u);
}

TEST_F(TremlowCarSetUp, LateralPositionRoundsTheRankProductBeforeTheFusedStep) {
  // 7 / 6 as a single times 3 lies halfway between two singles: the rounded
  // product is 3.5, and 3.5 - 3.5 is 0; unrounded, the sum would not be 0.
  f.set_u32(kParams + 0x18, 5);
  f.set_u32(kParams + 0x1C, 7);
  marks({0, 3, 1, 3, 2, 3, 4, 3});
  call(at::grTremlow_801EC6C0, {kGObj});
  // Five cars make six gaps, so the spacing is 7 / 6, although only four records are checked.
  const f32 q = 7.0f / 6.0f;
  for (u32 j = 0; j < 4; ++j) {
    // The product is rounded to single before it enters the fused step, as it has to be in the
    // port; for j = 2 that gives 3.5 - 3.5 = 0.
    const f32 x = std::fma(0.5f, -7.0f, f32(j + 1) * q);
    EXPECT_EQ(std::bit_cast<u32>(single(record(j) + 0x0C)), std::bit_cast<u32>(x)) << j;
    EXPECT_EQ(std::bit_cast<u32>(single(record(j) + 0x04)), std::bit_cast<u32>(x)) << j;
  }
  EXPECT_EQ(single(record(2) + 0x0C), 0.0f);
}

TEST_F(TremlowCarSetUp, HeightTakesEachProductWithItsOwnScale) {
  f.set_u32(kParams + 0x18, 1);
  f.set_f32(kParams + 0x00, 10.0f);
  f.set_f32(kParams + 0x2C, 1.0f);
  f.set_u32(kParams + 0x1C, 0);
  // the third and fourth scale calls of the car: p+0x2C's first, then p+0x00's
  scales = {1.0, 1.0, 2.0, 4.0, 1.0};
  marks({5, 0});
  call(at::grTremlow_801EC6C0, {kGObj});
  // 10 x 4 + 1 x 2 = 42; with the two scales swapped it would be 24.
  EXPECT_EQ(single(record(0) + 0x10), 10.0f * 4.0f + 1.0f * 2.0f);
}

TEST_F(TremlowCarSetUp, HeightIsOneFusedStep) {
  f.set_u32(kParams + 0x18, 1);
  f.set_u32(kParams + 0x1C, 0);
  f.set_f32(kParams + 0x00, 1.0f / 3.0f);
  f.set_f32(kParams + 0x2C, -1.0f);
  scales = {1.0, 1.0, 1.0, 3.0, 1.0};
  marks({5, 0});
  call(at::grTremlow_801EC6C0, {kGObj});
  // As a single, 1/3 times 3 is exactly 1 + 2^-25. The fused step keeps the 2^-25, whereas
  // rounding the product first would give 1.0 and a height of 0, which the next check rules out.
  EXPECT_EQ(std::bit_cast<u32>(single(record(0) + 0x10)), std::bit_cast<u32>(std::fma(1.0f / 3.0f, 3.0f, -1.0f)));
  EXPECT_NE(single(record(0) + 0x10), 0.0f);
}

// The draw's limit is the distance between the two bounds as integers, and the draw is added to
// the lower: 60 and 120 ask for 60, and 13 gives 73. Fractions are cut, so -0.5 and 29.9 ask for
// 29 and start from 0. A bound of 3.0e9 saturates at 0x7FFFFFFF.
TEST_F(TremlowCarSetUp, StartTimerFromTheBoundsThroughTheFrameWords) {
  f.set_u32(kParams + 0x18, 1);
  struct Case {
    f32 b5c, b60;
    std::vector<u32> asked;
    u32 timer;
    u32 slot;  // frame offset of the drawn value, 0 for none
  };
  for (const Case& k : std::vector<Case>{{90.5f, 90.5f, {}, 90, 0},
                                         {60.0f, 120.0f, {60}, 60 + 13, 0x0C},
                                         {120.0f, 60.0f, {60}, 60 + 13, 0x08},
                                         {-0.5f, 29.9f, {29}, 13, 0x0C},
                                         {29.9f, -0.5f, {29}, 13, 0x08},
                                         {3.0e9f, 3.0e9f, {}, 0x7FFFFFFF, 0}}) {
    SCOPED_TRACE(k.b5c);
    f.clear_calls();
    f.set_f32(kParams + 0x5C, k.b5c);
    f.set_f32(kParams + 0x60, k.b60);
    // Model 4 first, then 13 for the timer if the bounds differ, then the sound.
    std::vector<u32> after = {4};
    if (!k.asked.empty()) after.push_back(13);
    after.push_back(1);
    marks(after);
    call(at::grTremlow_801EC6C0, {kGObj});
    auto asked = args_of(at::TUL_Randi, 3);
    // Drops 30 mark draws and one model draw, leaving the timer's draw, if there is one, and the
    // sound's.
    asked.erase(asked.begin(), asked.begin() + 31);  // marks and the model
    std::vector<u32> expected = k.asked;
    expected.push_back(4);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(word(record(0) + 0x1C), k.timer);
    if (k.slot) {
      // The stack pointer recorded at the last draw locates the routine's frame, whose words are
      // read after the return. The drawn value is expected at +0x0C when the bound at +0x60 is the
      // larger and at +0x08 when it is the smaller.
      const u32 sp = f.calls_to(at::TUL_Randi).back().sp;
      EXPECT_EQ(word(sp + k.slot), 13u);
    }
  }
}

TEST_F(TremlowCarSetUp, DrawsTakeTheirCallSitesInStepOrder) {
  // The guest code's calls in the order of the steps.
  plant_calls(f, at::grTremlow_801EC6C0,
              {at::mpJointSetCb1, at::TUL_JObjSetFlagsAll, at::TUL_Randi, at::TUL_Randi, at::Ground_801C0498,
               at::Ground_801C0498, at::Ground_801C0498, at::Ground_801C0498, at::Ground_801C0498,
               at::Ground_801C0498, at::TUL_Randf, at::Ground_801C0498, at::TUL_Randi, at::TUL_Randi, at::TUL_Randi,
               at::Ground_801C5440, at::TUL_JObjClearFlagsAll, at::__assert, at::__assert,
               at::TUL_JObjSetMtxDirtySub});
  f.set_u32(kParams + 0x18, 2);
  f.set_f32(kParams + 0x5C, 60.0f);
  f.set_f32(kParams + 0x60, 120.0f);  // b - a < 0: the second timer site
  // Car 0 uses 3, 1 and 2. Car 1 rejects the taken model 3, accepts 4, then draws 0 for the timer
  // and 0 for the sound.
  marks({3, 1, 2, 3, 4, 0, 0});
  call(at::grTremlow_801EC6C0, {kGObj});
  // The mark draw is the third planted call, so it returns at 12, once for each model.
  std::vector<u32> randi(30, 12);
  // car 0: model, timer (second site), sound; car 1: model twice, timer, sound
  randi.insert(randi.end(), {16, 56, 60, 16, 16, 56, 60});
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801EC6C0, at::TUL_Randi), randi);
  std::vector<u32> scale;
  // Seven scale calls for each car. The gap between 40 and 48 is the float draw, planted eleventh
  // and returning at 44.
  for (u32 j = 0; j < 2; ++j) scale.insert(scale.end(), {20, 24, 28, 32, 36, 40, 48});
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801EC6C0, at::Ground_801C0498), scale);
  f.set_f32(kParams + 0x5C, 120.0f);
  f.set_f32(kParams + 0x60, 60.0f);  // b - a > 0: the first timer site
  f.clear_calls();
  f.set_u32(kParams + 0x18, 1);
  marks({3, 1, 2});
  call(at::grTremlow_801EC6C0, {kGObj});
  randi.assign(30, 12);
  // One car now: its model, the timer from the other site at 52, and its sound.
  randi.insert(randi.end(), {16, 52, 60});
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801EC6C0, at::TUL_Randi), randi);
}

}  // namespace
}  // namespace stage_tremlow_car_object_test
}  // namespace korv::game::stage_tremlow_car_object_test
