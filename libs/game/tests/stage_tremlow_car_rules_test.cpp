// The race-track stage's car process on the port fixture: a null car joint or
// a locked rotation stops the frame at the right assert with nothing stored
// after it; the slot's stores in their order (idle, run start, a running
// frame, the exit, the end of a rise) and the default floor normal's; and a
// running car with the ported vehicle query and floor probe, which read the
// other car's state byte unsigned while the process reads it signed.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_car_rules {
namespace {

using testing::PortFixture;

// kQuery and kProbeFn stand apart from the other callees because the fixture can either stub them
// or leave them to run as ported code.
constexpr u32 kProcess = 0x801E6C60, kQuery = 0x801EACE8, kProbeFn = 0x801EC58C;
constexpr u32 kRequest = 0x801E89DC, kSetRequest = 0x801E8978, kRandi = 0x80380580, kAssert = 0x80388220,
              kDirty = 0x803732E8, kMemzero = 0x8000C160, kBlastRight = 0x80224B38, kScale = 0x801C0498,
              kCarBlocks = 0x801E8794, kObjectBlocks = 0x801EAB50, kPlatformTop = 0x801E8D04,
              kCamTop = 0x80224A80, kCamBottom = 0x80224A98, kCamRight = 0x80224A68, kCamLeft = 0x80224A54,
              kShow = 0x80371F9C, kItem = 0x801E8A1C, kAtan2 = 0x80022C30, kEuler = 0x8000E138,
              kVecAdd = 0x8000D46C, kPlatform = 0x801E8B84, kHide = 0x80371D9C, kUpdateColl = 0x801C2FE0,
              kGetMap = 0x801C2BA4, kCheck = 0x80051EC8;
constexpr u32 kParamGlobal = 0x804D69C8, kLengths = 0x803B8114;
constexpr u32 kHeaderFile = 0x804D46A8, kHeaderExpr = 0x804D46B0, kLockedExpr = 0x803E2E70;
// The word at kGObj + 0x2C leads to kGround, which holds the joint pointers from 0xD4 and the
// slots from 0xE4. kCrossing and kCrossingGround are the second object, which the ported query is
// given for map ids other than 32.
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kParams = 0x80640000, kCrossing = 0x80650000,
              kCrossingGround = 0x80651000;
// The constructor plants the same value at 0x804DB310 for the process to compare with, so the two
// must stay equal. -7777.5 is exact in single precision, which lets an equality test recognise it.
constexpr f32 kNoFloor = -7777.5f;
constexpr u32 joint(u32 i) { return 0x80620000 + 0x100 * i; }
// Slots lie 84 bytes apart, so slot(1) begins at kGround + 0x138, right where slot(0) ends.
constexpr u32 slot(u32 i) { return kGround + 0xE4 + 84 * i; }

f32 single(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
void set_f1(rt::Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

// Thrown by the assert stub so that the process stops there. If the stub returned, the process
// would run on and blur which stores came before the assert.
struct Stop {};

struct TremlowCarRules : ::testing::Test {
  PortFixture f;
  // Bound to the machine inside f, so f has to be declared first; members are initialised in
  // declaration order.
  rt::Cpu& cpu = f.cpu();
  std::vector<u32> draws;
  std::vector<f32> floors;  // the floor probe's answers in turn
  f32 slope = 0.25f;
  u32 frame = 0;
  explicit TremlowCarRules(bool ported_queries = false) {
    f.register_unit("vantor/gr/grtremlow");
    // The order of this table matters: the assert test works out return offsets from it, counting
    // 5 request sites and 7 draws ahead of the 41 asserts. An entry put before kAssert, or a
    // changed count there, moves those offsets.
    std::vector<std::pair<u32, u32>> sites = {
        {kRequest, 5},      {kRandi, 7},       {kAssert, 41},   {kDirty, 17},     {kMemzero, 2},
        {kBlastRight, 5},   {kProbeFn, 4},     {kScale, 7},     {kCarBlocks, 1},  {kObjectBlocks, 1},
        {kPlatformTop, 1},  {kCamTop, 3},      {kCamBottom, 1}, {kCamRight, 1},   {kCamLeft, 1},
        {kShow, 1},         {kItem, 1},        {kSetRequest, 3}, {kAtan2, 1},     {kEuler, 2},
        {kVecAdd, 2},       {kPlatform, 1},    {kQuery, 1},     {kHide, 1},       {kUpdateColl, 1}};
    plant_call_counts(f, kProcess, sites);
    // Each callee first gets a plain stub, and those whose answer matters get a handler further
    // down. With ported_queries set, kQuery and kProbeFn are skipped, so the process reaches their
    // ported code.
    for (const auto& [callee, n] : sites)
      if (!ported_queries || (callee != kQuery && callee != kProbeFn)) f.stub(callee);
    if (ported_queries) {
      plant_call_counts(f, kQuery, {{kGetMap, 2}, {kScale, 4}, {kAssert, 2}});
      plant_call_counts(f, kProbeFn, {{kCheck, 1}});
      // Map id 32 gives back the car's own object and any other id gives kCrossing, whose state
      // byte is set below so that it does not count as a moving vehicle.
      f.stub(kGetMap, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kGObj : kCrossing; });
      f.stub(kCheck, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    } else {
      // Answers are used up from the front, one per probe; a test that lists too few gets no floor
      // for the rest.
      f.stub(kProbeFn, [this](rt::Cpu& c) {
        const f32 v = floors.empty() ? kNoFloor : floors.front();
        if (!floors.empty()) floors.erase(floors.begin());
        set_f1(c, v);
      });
      f.stub(kQuery, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    }
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    // Word 0 reads as set and the others as clear. Word 1 has to be clear because a set one would
    // force the entry side.
    f.stub(kRequest, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 1 : 0; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kScale, [](rt::Cpu& c) { set_f1(c, 1.0); });
    f.stub(kBlastRight, [](rt::Cpu& c) { set_f1(c, 100.0); });
    f.stub(kCamTop, [](rt::Cpu& c) { set_f1(c, 60.0); });
    f.stub(kCamBottom, [](rt::Cpu& c) { set_f1(c, -60.0); });
    f.stub(kCamRight, [](rt::Cpu& c) { set_f1(c, 50.0); });
    f.stub(kCamLeft, [](rt::Cpu& c) { set_f1(c, -50.0); });
    // The lowest finite single loses to a real height when the higher of two is taken, so it
    // stands for no platform.
    f.stub(kPlatformTop, [](rt::Cpu& c) { set_f1(c, -3.4028234663852886e38); });
    f.stub(kPlatform, [](rt::Cpu& c) { set_f1(c, -3.4028234663852886e38); });
    f.stub(kAtan2, [this](rt::Cpu& c) { set_f1(c, slope); });
    f.stub(kVecAdd, [](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) {
        const f32 v = single(c, c.regs.gpr[3] + o) + single(c, c.regs.gpr[4] + o);
        rt::write32(c, c.regs.gpr[3] + o, std::bit_cast<u32>(v));
      }
    });
    f.stub(kCarBlocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kObjectBlocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });

    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, 0x80630000);
    f.set_u32(kCrossing + 0x28, 0x80631000);
    f.set_u32(kCrossing + 0x2C, kCrossingGround);
    f.set_u8(kCrossingGround + 0xC4, 0x82);  // not moving
    f.set_u32(kParamGlobal, kParams);
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 1.0f},     {0x804DB2F4, 0.0f},  {0x804DB308, 2.0f},  {0x804DB30C, 30.0f},
        {0x804DB310, kNoFloor}, {0x804DB314, 0.5f},  {0x804DB318, 1.25f}, {0x804DB31C, 3.0f},
        {0x804DB320, 1.0f},     {0x804DB324, 1.0f},  {0x804DB328, 0.75f}, {0x804DB32C, 0.5f},
        {0x804DB330, -0.75f},   {0x804DB334, -0.5f}, {0x804DB338, 1.5f},  {0x804DB33C, 1.25f},
        {0x804DB340, -1.5f},    {0x804DB344, -1.25f}, {0x804DB348, 0.5f}, {0x804DB34C, 4.0f},
        {0x804DB350, 0.01f},    {0x804DB354, 1.0f},  {0x804DB38C, 1.0f},  {0x804DB3A0, 1000.0f}};
    for (const auto& [a, v] : constants) f.set_f32(a, v);
    f.set_f64(0x804DB358, 4503601774854144.0);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kLengths + 4 * i, 1.0f);
      f.set_u32(kGround + 0xD4 + 4 * i, joint(i));
      f.set_u8(slot(i), u8(i));
      f.set_u8(slot(i) + 1, 4);  // does nothing unless a test says
      f.set_u8(slot(i) + 2, 1);
      place(i, 1.0f, 4.0f);
    }
    // 0xDC, 0xE0, 0x11C and 0x120 bound the run counts at which request words 1 and 2 may be
    // raised. At 98 and 99 they lie far above the count a single frame reaches here, so no request
    // is raised. The 0 at 0xB8 keeps the item chance out.
    const std::pair<u32, u32> words[] = {{0x88, 40}, {0x8C, 5},  {0xB0, 5},   {0xB4, 9},  {0xB8, 0},
                                         {0xDC, 99}, {0xE0, 99}, {0x11C, 98}, {0x120, 99}};
    for (const auto& [o, v] : words) f.set_u32(kParams + o, v);
    const std::pair<u32, f32> floats[] = {{0x90, 2.0f},  {0x94, 2.0f},  {0x98, 0.75f},  {0x9C, 0.5f},
                                          {0xA0, 0.25f}, {0xA4, 0.3f},  {0xA8, 0.125f}, {0xAC, 0.5f},
                                          {0xBC, 2.0f},  {0xC0, 10.0f}, {0xC4, 2.0f},   {0xC8, 10.0f}};
    for (const auto& [o, v] : floats) f.set_f32(kParams + o, v);
  }
  void place(u32 i, f32 x, f32 y) {
    f.set_f32(joint(i) + 0x38, x);
    f.set_f32(joint(i) + 0x3C, y);
    f.set_f32(joint(i) + 0x40, 0.25f);
  }
  // The frame address is worked out before the call from a frame size of 608 bytes, and
  // RunningFrameStoresInOrder uses it to find stack stores. If the process's frame size changes,
  // this number has to change with it.
  mem::WriteLog run() {
    cpu.regs.gpr[3] = kGObj;
    frame = cpu.regs.gpr[1] - 608;
    return f.call(kProcess);
  }
  // Offsets in slot 0 of the stores the frame made there, in order.
  std::vector<u32> slot_stores(const mem::WriteLog& log) const {
    std::vector<u32> out;
    // A store counts when its first byte lies in the slot's 84 bytes. Repeats are kept, so a field
    // written twice shows up twice, as 0x08 does at a run start.
    for (const auto& w : log)
      if (w.addr >= slot(0) && w.addr < slot(0) + 84) out.push_back(w.addr - slot(0));
    return out;
  }
  u8 state(u32 i) { return rt::read8(cpu, slot(i) + 1); }
};

// Each case runs to its assert, then checks the arguments, the call site and what memory holds at
// that moment. The cases share one fixture, so the end of the loop has to undo whatever a setup
// changed.
TEST_F(TremlowCarRules, StopsAtTheFirstAssertWithNothingStoredAfterIt) {
  struct Case {
    std::string what;
    std::function<void()> setup;
    u32 line, expr;
    u32 site;  // which of the process's calls of __assert, in the order of its steps
    std::function<void()> after;
  };
  const std::vector<Case> cases = {
      {"idle car without a joint",
       [&] {
         f.set_u8(slot(0) + 1, 0);
         f.set_u32(kGround + 0xD4, 0);
         // The base wait of 40 at 0x88 plus this draw of 3 gives the 43 checked below.
         draws = {3};
       },
       979, kHeaderExpr, 1,
       [&] {
         EXPECT_EQ(rt::read32(cpu, slot(0) + 4), 43u) << "the wait is stored before the test";
         EXPECT_EQ(state(0), 0);
       }},
      {"entering car without a joint",
       [&] {
         f.set_u8(slot(0) + 1, 2);
         f.set_u32(slot(0) + 4, 0);
         f.set_u32(kGround + 0xD4, 0);
         floors = {5.0f, 9.0f};
       },
       916, kHeaderExpr, 2,
       [&] {
         EXPECT_EQ(f.calls_to(kCarBlocks).at(0).arg(3), 0u);
         EXPECT_EQ(state(0), 2);
       }},
      {"running car without a joint",
       [&] {
         f.set_u8(slot(0) + 1, 3);
         f.set_u32(kGround + 0xD4, 0);
       },
       979, kHeaderExpr, 3, [&] { EXPECT_TRUE(f.calls_to(kProbeFn).empty()); }},
      {"locked rotation reached by the easing",
       [&] {
         f.set_u8(slot(0) + 1, 3);
         f.set_u32(joint(0) + 0x14, 0x00020000);
         f.set_f32(joint(0) + 0x24, 0.0f);
         // With the rotation at 0 and a slope angle of 0.25, a factor of 2 gives a step of 0.25 *
         // 2 = 0.5. That overshoots the target, so the process goes on to set the rotation to the
         // target, and that is where the lock is asserted.
         f.set_f32(kParams + 0x9C, 2.0f);
       },
       682, kLockedExpr, 9,
       [&] {
         EXPECT_EQ(single(cpu, joint(0) + 0x24), 0.5f) << "the step is added, the target never set";
         EXPECT_TRUE(f.calls_to(kCamTop).empty());
       }},
      {"locked rotation at the exit",
       [&] {
         f.set_u8(slot(0) + 1, 3);
         f.set_u32(joint(0) + 0x14, 0x00020000);
         f.set_f32(joint(0) + 0x24, 0.0f);
         // A factor of 0.25 makes the step 0.25 * 0.25 = 0.0625, short of the target, so the
         // easing passes without an assert. The car at x 200, moving toward +x, is beyond the
         // limit and reaches the last assert, in the exit, instead.
         f.set_f32(kParams + 0x9C, 0.25f);
         f.set_f32(slot(0) + 0x44, 0.75f);
         place(0, 200.0f, 4.0f);
       },
       682, kLockedExpr, 41,
       [&] {
         EXPECT_EQ(f.calls_to(kHide).size(), 1u);
         // The new state is the last slot store of an exit, so a stop before it leaves 3.
         EXPECT_EQ(state(0), 3);
         EXPECT_EQ(single(cpu, joint(0) + 0x24), 0.0625f);
       }},
  };
  const u32 sp = cpu.regs.gpr[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls of the previous case would otherwise be counted in the single assert expected below.
    f.clear_calls();
    c.setup();
    EXPECT_THROW(run(), Stop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kHeaderFile);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), c.expr);
    // The planted sites: five of the request word, seven draws, then the asserts.
    EXPECT_EQ(testing::return_offsets(f, kProcess, kAssert), (std::vector<u32>{4 * (12 + c.site)}));
    c.after();
    // Back to a slot that does nothing, for the next case.
    f.set_u8(slot(0) + 1, 4);
    f.set_u32(kGround + 0xD4, joint(0));
    f.set_u32(joint(0) + 0x14, 0);
    f.set_f32(joint(0) + 0x24, 0.0f);
    f.set_f32(kParams + 0x9C, 0.5f);
    place(0, 1.0f, 4.0f);
    // Answers that a stopped frame did not use would be taken by the next case.
    floors.clear();
    draws.clear();
    cpu.regs.gpr[1] = sp;  // the stop left the frame open
  }
}

TEST_F(TremlowCarRules, IdleStoresInOrder) {
  f.set_u8(slot(0) + 1, 0);
  EXPECT_EQ(slot_stores(run()),
            (std::vector<u32>{0x04, 0x38, 0x3C, 0x40, 0x4C, 0x48, 0x44, 0x20, 0x1C, 0x18, 0x01}));
}

TEST_F(TremlowCarRules, RunStartStoresInOrder) {
  f.set_u8(slot(0) + 1, 2);
  f.set_u32(slot(0) + 4, 0);
  floors = {5.0f, 9.0f};
  const mem::WriteLog log = run();
  // 0x50 is stored after the state at 0x01, unlike the idle and exit sequences, which end with the
  // state.
  EXPECT_EQ(slot_stores(log), (std::vector<u32>{0x08, 0x08, 0x02, 0x14, 0x38, 0x3C, 0x40, 0x44, 0x4C, 0x48, 0x20,
                                                0x1C, 0x18, 0x34, 0x2C, 0x01, 0x50}));
  std::vector<u32> joint_stores;
  for (const auto& w : log)
    if (w.addr >= joint(0) && w.addr < joint(0) + 0x100) joint_stores.push_back(w.addr - joint(0));
  EXPECT_EQ(joint_stores, (std::vector<u32>{0x38, 0x3C, 0x40}));
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), 1u);
}

TEST_F(TremlowCarRules, RunningFrameStoresInOrder) {
  f.set_u8(slot(0) + 1, 3);
  f.set_f32(slot(0) + 0x44, 0.75f);
  floors = {kNoFloor, 3.0f};
  const mem::WriteLog log = run();
  // No floor under the car: the default normal, then the slope rotation.
  std::vector<u32> frame_stores;
  // The window of 32 bytes holds two vectors of the process's frame, the normal at 280 to 288 and
  // the rotation at 260 to 268; the words at 272 and 276 between them are not written.
  for (const auto& w : log)
    if (w.addr >= frame + 260 && w.addr < frame + 292) frame_stores.push_back(w.addr - frame);
  EXPECT_EQ(frame_stores, (std::vector<u32>{288, 280, 284, 264, 260, 268}));
  // contacts_prev at 0x30 is stored before contacts at 0x2C; the old count can be carried over
  // only while contacts still holds it.
  EXPECT_EQ(slot_stores(log), (std::vector<u32>{0x0C, 0x14, 0x38, 0x3C, 0x40, 0x30, 0x2C, 0x28, 0x24}));
}

TEST_F(TremlowCarRules, ExitStoresInOrder) {
  f.set_u8(slot(0) + 1, 3);
  f.set_f32(slot(0) + 0x44, 0.75f);
  place(0, 200.0f, 4.0f);
  draws = {3};
  const std::vector<u32> stores = slot_stores(run());
  // The running frame stores into the slot before the exit does, so just the last 11 stores are
  // compared.
  const std::vector<u32> exit_part(stores.end() - 11, stores.end());
  EXPECT_EQ(exit_part, (std::vector<u32>{0x4C, 0x48, 0x44, 0x20, 0x1C, 0x18, 0x0C, 0x34, 0x2C, 0x04, 0x01}));
  EXPECT_EQ(rt::read32(cpu, slot(0) + 4), 21u);  // (40 + 3) / 2
}

// load_pos 2 over load_neg 1 gives the same side as load_dir -1, so the rise continues instead of
// restarting. From y 4.0 a rise of 0.5 reaches 4.5, past rest_y 4.25, so load_phase goes from 2 to
// 3 and rise_speed to 0.
TEST_F(TremlowCarRules, EndOfARiseStoresInOrder) {
  f.set_u8(slot(0) + 1, 3);
  f.set_u32(slot(0) + 0x2C, 1);     // contacts
  f.set_u32(slot(0) + 0x30, 1);     // contacts_prev
  f.set_u32(slot(0) + 0x34, 2);     // rising
  f.set_f32(slot(0) + 0x1C, -1.0f);  // load_dir, the side of this frame's load
  f.set_f32(slot(0) + 0x24, 2.0f);
  f.set_f32(slot(0) + 0x28, 1.0f);
  f.set_f32(slot(0) + 0x10, 4.25f);  // rest_y
  f.set_f32(slot(0) + 0x48, 0.5f);   // rise_speed
  const std::vector<u32> stores = slot_stores(run());
  const std::vector<u32> head(stores.begin(), stores.begin() + 6);
  EXPECT_EQ(head, (std::vector<u32>{0x1C, 0x0C, 0x48, 0x20, 0x1C, 0x34}));
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x34), 3u);
  EXPECT_EQ(single(cpu, slot(0) + 0x48), 0.0f);
}

// The base constructor does the planting and stubbing, so the choice has to be passed to it and
// cannot be made in a body here.
struct TremlowCarWithQueries : TremlowCarRules {
  TremlowCarWithQueries() : TremlowCarRules(true) {}
};

TEST_F(TremlowCarWithQueries, OtherCarsStateByteIsReadTheSameBothWays) {
  struct Case {
    // 0x83 is 131 unsigned and -125 signed, and shares its low bits with 3, so a reading that
    // dropped the top bit would take car 1 for running.
    u8 other_state;
    f32 target, y;
  };
  // Car 1 is level with car 0 and half a unit below it: car 0 aims as far
  // above it again and steps a quarter of the way; a state byte of 0x83 is
  // neither running for the process nor for the query, and car 0 keeps its
  // height (no floor: it aims at its front point, level with it).
  const Case cases[] = {{3, 4.5f, 4.25f}, {0x83, 4.0f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.other_state));
    f.set_u8(slot(0) + 1, 3);
    // Zero speeds keep both cars at the x they are placed at, so the height is what the two cases
    // compare.
    f.set_f32(slot(0) + 0x44, 0.0f);
    place(0, 1.0f, 4.0f);
    f.set_u8(slot(1) + 1, c.other_state);
    f.set_f32(slot(1) + 0x44, 0.0f);
    place(1, 1.5f, 3.5f);
    run();
    EXPECT_EQ(single(cpu, slot(0) + 0x14), c.target);
    EXPECT_EQ(single(cpu, joint(0) + 0x3C), c.y);
  }
}

}  // namespace
}  // namespace korv::game::stage_tremlow_car_rules
