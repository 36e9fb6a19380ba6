// The race-track stage's car process on the port fixture, one frame at a
// time: idle cars drawing their wait, the waiting count-down by the busy
// cars, an entry and the run's start with its request words, a running
// car's easing, height step and move, its load response, and the exit.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_car_process {
namespace {

using testing::PortFixture;

// The guest address of the routine under test. Each test plants car state in guest memory, calls
// it through run(), then reads back that memory and the recorded calls to its callees, so an
// expectation depends on both the planted values and the stub answers.
constexpr u32 kProcess = 0x801E6C60;
constexpr u32 kRequest = 0x801E89DC, kSetRequest = 0x801E8978, kRandi = 0x80380580, kAssert = 0x80388220,
              kDirty = 0x803732E8, kMemzero = 0x8000C160, kBlastRight = 0x80224B38, kProbe = 0x801EC58C,
              kScale = 0x801C0498, kCarBlocks = 0x801E8794, kObjectBlocks = 0x801EAB50, kPlatformTop = 0x801E8D04,
              kCamTop = 0x80224A80, kCamBottom = 0x80224A98, kCamRight = 0x80224A68, kCamLeft = 0x80224A54,
              kShow = 0x80371F9C, kItem = 0x801E8A1C, kAtan2 = 0x80022C30, kEuler = 0x8000E138,
              kVecAdd = 0x8000D46C, kPlatform = 0x801E8B84, kVehicles = 0x801EACE8, kHide = 0x80371D9C,
              kUpdateColl = 0x801C2FE0;
constexpr u32 kParamGlobal = 0x804D69C8, kLengths = 0x803B8114;
// Base addresses of the planted objects. They must stay far enough apart not to overlap, since
// every field is written by raw offset from one of them.
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kParams = 0x80640000;
constexpr u32 joint(u32 i) { return 0x80620000 + 0x100 * i; }
// Car records are 84 (0x54) bytes each and start at 0xE4 in the ground block, so slot(1) is at
// 0x138 and slot(2) at 0x18C. Byte 0 holds the car's index, byte 1 its state, byte 2 its direction
// and the word at 4 its timer.
constexpr u32 slot(u32 i) { return kGround + 0xE4 + 84 * i; }

f32 single(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
// Writes both halves of the paired register, so a stub's answer reads the same whichever half is
// used.
void set_f1(rt::Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

// Builds a stage that is quiet by default: the callees are stubbed, the constants and parameters
// are planted, and all three cars are parked in state 4. A test then arms just the slots it is
// about and adjusts requests, draws or floors, which the stubs read through the captured fixture
// at call time, so changes made after construction still count.
struct TremlowCarProcess : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  u32 requests[3] = {1, 0, 0};
  // Random answers, used up from the front in call order; once they run out the stub answers 0.
  std::vector<u32> draws;
  std::vector<f32> floors;  // the floor probe's answers in turn
  u32 vehicle = 0;
  TremlowCarProcess() {
    f.register_unit("vantor/gr/grtremlow");
    stub_and_plant_copies(f, kProcess,
                          {{kRequest, 5},     {kRandi, 7},        {kAssert, 41},      {kDirty, 17},
                           {kMemzero, 2},     {kBlastRight, 5},   {kProbe, 4},        {kScale, 7},
                           {kCarBlocks, 1},   {kObjectBlocks, 1}, {kPlatformTop, 1},  {kCamTop, 3},
                           {kCamBottom, 1},   {kCamRight, 1},     {kCamLeft, 1},      {kShow, 1},
                           {kItem, 1},        {kSetRequest, 3},   {kAtan2, 1},        {kEuler, 2},
                           {kVecAdd, 2},      {kPlatform, 1},     {kVehicles, 1},     {kHide, 1},
                           {kUpdateColl, 1}});
    // The word index arrives in r3 and the answer leaves in the same register, so the index has to
    // be read before r3 is overwritten. Only indexes 0 to 2 are backed by the array.
    f.stub(kRequest, [this](rt::Cpu& c) { c.regs.gpr[3] = requests[c.regs.gpr[3]]; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kProbe, [this](rt::Cpu& c) {
      // When the queue is empty the answer is -7777.5, the same value planted at 0x804DB310, which
      // stands for no floor. A test that queues nothing therefore has no floor anywhere.
      const f32 v = floors.empty() ? -7777.5f : floors.front();
      if (!floors.empty()) floors.erase(floors.begin());
      set_f1(c, v);
    });
    f.stub(kScale, [](rt::Cpu& c) { set_f1(c, 1.0); });
    // The stage edge at 100 lies outside the camera bounds of -50 and 50 set below, so a car at 60
    // is past the camera but still short of the edge.
    f.stub(kBlastRight, [](rt::Cpu& c) { set_f1(c, 100.0); });
    f.stub(kCamTop, [](rt::Cpu& c) { set_f1(c, 60.0); });
    f.stub(kCamBottom, [](rt::Cpu& c) { set_f1(c, -60.0); });
    f.stub(kCamRight, [](rt::Cpu& c) { set_f1(c, 50.0); });
    f.stub(kCamLeft, [](rt::Cpu& c) { set_f1(c, -50.0); });
    // The lowest finite single, so a platform height never lies above any height used in the
    // tests.
    f.stub(kPlatformTop, [](rt::Cpu& c) { set_f1(c, -3.4028234663852886e38); });
    f.stub(kPlatform, [](rt::Cpu& c) { set_f1(c, -3.4028234663852886e38); });
    f.stub(kAtan2, [](rt::Cpu& c) { set_f1(c, 0.25); });
    // Zero from this stub and the next lets an entry go ahead.
    f.stub(kCarBlocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kObjectBlocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kVehicles, [this](rt::Cpu& c) { c.regs.gpr[3] = vehicle; });

    // The process is handed only the object; it reaches the ground block, and through it the
    // joints and slots, by this pointer.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kParamGlobal, kParams);
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 1.0f},    {0x804DB2F4, 0.0f},     {0x804DB308, 2.0f},  {0x804DB30C, 30.0f},
        {0x804DB310, -7777.5f}, {0x804DB314, 0.5f},    {0x804DB318, 1.25f}, {0x804DB31C, 3.0f},
        {0x804DB320, 1.0f},    {0x804DB324, 1.0f},     {0x804DB328, 0.75f}, {0x804DB32C, 0.5f},
        {0x804DB330, -0.75f},  {0x804DB334, -0.5f},    {0x804DB338, 1.5f},  {0x804DB33C, 1.25f},
        {0x804DB340, -1.5f},   {0x804DB344, -1.25f},   {0x804DB348, 0.5f},  {0x804DB34C, 4.0f},
        {0x804DB350, 0.01f},   {0x804DB354, 1.0f}};
    for (const auto& [a, v] : constants) f.set_f32(a, v);
    // This is 2^52 + 2^31, the bias PowerPC code subtracts when turning a signed 32-bit integer
    // into a double, so it must be planted as a double.
    f.set_f64(0x804DB358, 4503601774854144.0);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kLengths + 4 * i, 1.0f);
      // The three joint pointers fill 0xD4 to 0xDF, just ahead of the slots at 0xE4.
      f.set_u32(kGround + 0xD4 + 4 * i, joint(i));
      f.set_u8(slot(i), u8(i));
      f.set_u8(slot(i) + 1, 4);  // does nothing unless a test says
    }
    // The words at 0x88 and 0x8C are the base wait and its random range: 40 plus a draw asked for
    // with 5.
    const std::pair<u32, u32> words[] = {{0x88, 40}, {0x8C, 5}, {0xB0, 5}, {0xB4, 9}, {0xB8, 0},
                                         {0xDC, 99}, {0xE0, 99}, {0x11C, 1}, {0x120, 1}};
    for (const auto& [o, v] : words) f.set_u32(kParams + o, v);
    const std::pair<u32, f32> floats[] = {{0x90, 2.0f},  {0x94, 2.0f}, {0x98, 0.75f}, {0x9C, 0.5f},
                                          {0xA0, 0.25f}, {0xA4, 0.3f}, {0xA8, 0.125f}, {0xAC, 0.5f},
                                          {0xBC, 2.0f},  {0xC0, 10.0f}, {0xC4, 2.0f}, {0xC8, 10.0f}};
    for (const auto& [o, v] : floats) f.set_f32(kParams + o, v);
  }
  // Moves the joint only. The slot keeps its own copy of the position at 0x38, which a test must
  // set itself if the old value matters.
  void place(u32 i, f32 x, f32 y) {
    f.set_f32(joint(i) + 0x38, x);
    f.set_f32(joint(i) + 0x3C, y);
    f.set_f32(joint(i) + 0x40, 0.25f);
  }
  void run() {
    cpu.regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
  u8 state(u32 i) { return rt::read8(cpu, slot(i) + 1); }
  // Read as signed, because a wait may go below zero.
  i32 timer(u32 i) { return i32(rt::read32(cpu, slot(i) + 4)); }
};

TEST_F(TremlowCarProcess, IdleCarsDrawTheirWaitWhileRequestWordZeroIsSet) {
  for (u32 i = 0; i < 3; ++i) {
    f.set_u8(slot(i) + 1, 0);
    place(i, 1.0f + f32(i), 2.0f);
  }
  // Drawn in slot order, giving waits of 43, 40 and 44.
  draws = {3, 0, 4};
  const u32 sp = cpu.regs.gpr[1];
  run();
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state(i), 1);
    EXPECT_EQ(timer(i), i32(40 + (i == 0 ? 3 : i == 1 ? 0 : 4)));
    // The joint's x is copied into the slot even for a car that is not running.
    EXPECT_EQ(single(cpu, slot(i) + 0x38), 1.0f + f32(i));
  }
  ASSERT_EQ(f.calls_to(kRandi).size(), 3u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 5u);
  ASSERT_EQ(f.calls_to(kUpdateColl).size(), 1u);
  EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kGObj);
  EXPECT_EQ(cpu.regs.gpr[1], sp) << "the frame is closed";
}

TEST_F(TremlowCarProcess, RequestWordZeroClearSendsWaitingCarsBack) {
  requests[0] = 0;
  f.set_u8(slot(0) + 1, 0);
  f.set_u8(slot(1) + 1, 1);
  f.set_u32(slot(1) + 4, 7);
  run();
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(state(1), 0);
  // Going back to idle leaves the old wait in place; a new one is drawn only when the car leaves
  // idle again.
  EXPECT_EQ(timer(1), 7);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

// With both other cars busy a wait of 5 drops to 4; otherwise it is cut to 0 at once. Busy here
// means running with a direction of 1 or 0xFF (-1 as a signed byte) and still short of the camera
// bound ahead.
TEST_F(TremlowCarProcess, WaitCountsDownOnlyWhileTwoOthersAreBusy) {
  struct Case {
    u8 other_state;
    u8 other_direction;
    f32 other_x;
    i32 expect;
  };
  const Case cases[] = {
      {3, 1, 10.0f, 4},     // both run toward +x short of the right bound
      {3, 1, 60.0f, 0},     // past it
      {3, 0xFF, 10.0f, 4},  // toward -x, short of the left bound
      {3, 2, 10.0f, 0},     // no direction of travel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other_x);
    // Set again for every case, since the previous run changed the slots.
    f.set_u8(slot(0) + 1, 1);
    f.set_u32(slot(0) + 4, 5);
    for (u32 i = 1; i < 3; ++i) {
      f.set_u8(slot(i) + 1, c.other_state);
      f.set_u8(slot(i) + 2, c.other_direction);
      f.set_f32(slot(i) + 0x38, c.other_x);
    }
    for (u32 i = 1; i < 3; ++i) place(i, c.other_x, 0.0f);
    floors.assign(8, -7777.5f);
    run();
    EXPECT_EQ(timer(0), c.expect);
  }
}

TEST_F(TremlowCarProcess, EntryStartsARunFromTheLowerEdge) {
  f.set_u8(slot(0) + 1, 2);
  f.set_u32(slot(0) + 4, 0);
  floors = {5.0f, 9.0f};  // right edge lower: enter there toward -x
  run();
  EXPECT_EQ(state(0), 3);
  EXPECT_EQ(rt::read8(cpu, slot(0) + 2), 0xFF);
  // The right edge at 100 plus 2 puts the car just outside it, and the floor of 5 plus an offset
  // of 2 gives the height of 7, both as the joint's y and as the slot's target at 0x14.
  EXPECT_EQ(single(cpu, joint(0) + 0x38), 102.0f);
  EXPECT_EQ(single(cpu, joint(0) + 0x3C), 7.0f);
  EXPECT_EQ(single(cpu, slot(0) + 0x14), 7.0f);
  EXPECT_EQ(single(cpu, slot(0) + 0x44), -0.75f);
  EXPECT_TRUE(f.calls_to(kRandi).empty()) << "no height range, item chance 0";
  ASSERT_EQ(f.calls_to(kItem).size(), 1u);
  EXPECT_EQ(f.calls_to(kItem)[0].arg(3), 0u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), 1u);
  // start_count at the end of the crossing's range raises request word 2.
  const auto raised = f.calls_to(kSetRequest);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].arg(3), 2u);
  EXPECT_EQ(raised[0].arg(4), 1u);
  EXPECT_EQ(raised[0].arg(5), joint(0));
  ASSERT_EQ(f.calls_to(kShow).size(), 1u);
  EXPECT_EQ(f.calls_to(kShow)[0].arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kShow)[0].arg(4), 0x10u);
}

TEST_F(TremlowCarProcess, NoFloorAtEitherEdgeLeavesTheSlot) {
  f.set_u8(slot(0) + 1, 1);
  // A wait already below zero makes the car try to enter, but both edge probes answer no floor.
  // The timer must stay at -2 so that the try can be repeated, and the blocking checks are not
  // reached.
  f.set_u32(slot(0) + 4, -2);
  run();
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(timer(0), -2);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kCarBlocks).empty());
}

TEST_F(TremlowCarProcess, RunningCarEasesItsTiltAndStepsTowardItsHeight) {
  f.set_u8(slot(0) + 1, 3);
  f.set_u8(slot(0) + 2, 1);
  f.set_f32(slot(0) + 8, 2.0f);     // height_offset
  f.set_f32(slot(0) + 0x44, 0.75f);  // speed_x
  place(0, 1.0f, 4.0f);
  // The order matters: the slope probe takes the first answer and the height probe the second. The
  // floor of 3 plus the offset of 2 makes a target of 5, and y moves from 4 only to 4.5 in this
  // frame.
  floors = {-7777.5f, 3.0f};  // none under the car for the slope, 3 for its height
  run();
  EXPECT_EQ(single(cpu, joint(0) + 0x24), 0.125f);  // half way to the slope angle, not set
  EXPECT_EQ(single(cpu, slot(0) + 0x0C), 0.25f);
  EXPECT_EQ(single(cpu, slot(0) + 0x14), 5.0f);
  EXPECT_EQ(single(cpu, joint(0) + 0x3C), 4.5f);
  EXPECT_EQ(single(cpu, joint(0) + 0x38), 1.75f);
  // The slot keeps x from before the move (1.0, not 1.75) but y from after the height step.
  EXPECT_EQ(single(cpu, slot(0) + 0x38), 1.0f);
  EXPECT_EQ(single(cpu, slot(0) + 0x3C), 4.5f);
  EXPECT_EQ(state(0), 3);
  const auto vehicles = f.calls_to(kVehicles);
  ASSERT_EQ(vehicles.size(), 1u);
  EXPECT_EQ(vehicles[0].arg(3), joint(0));
  // Compared with the stack pointer recorded at the call, so the check fixes the place within the
  // frame and not an absolute address.
  EXPECT_EQ(vehicles[0].arg(4), vehicles[0].sp + 316);  // the working position
  EXPECT_EQ(vehicles[0].arg(5), vehicles[0].sp + 236);
  EXPECT_EQ(vehicles[0].farg(1), 3.0);
  EXPECT_EQ(vehicles[0].farg(2), 4.0);
}

TEST_F(TremlowCarProcess, LoadTiltsAndSinksTheCar) {
  f.set_u8(slot(0) + 1, 3);
  f.set_u8(slot(0) + 2, 1);
  f.set_f32(slot(0) + 8, 2.0f);
  // The counts and loads are this frame's input. The larger load_neg gives a load_dir of +1, and
  // the contact count is moved to contacts_prev and cleared, so contacts have to be gathered
  // afresh for the next frame.
  f.set_u32(slot(0) + 0x2C, 2);     // contacts
  f.set_f32(slot(0) + 0x24, 1.0f);  // load_pos
  f.set_f32(slot(0) + 0x28, 2.0f);  // load_neg
  place(0, 1.0f, 4.0f);
  floors = {-7777.5f, 3.0f};
  run();
  EXPECT_EQ(single(cpu, slot(0) + 0x1C), 1.0f);   // load_dir
  EXPECT_EQ(single(cpu, slot(0) + 0x20), 0.25f);  // tilt_speed
  EXPECT_EQ(single(cpu, slot(0) + 0x10), 4.0f);   // rest_y
  EXPECT_EQ(timer(0), 4);
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x34), 1u);
  EXPECT_EQ(single(cpu, joint(0) + 0x24), 0.25f);
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x30), 2u);  // contacts_prev
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x2C), 0u);
}

TEST_F(TremlowCarProcess, CarPastTheFarEdgeWaitsHalfAFreshWait) {
  f.set_u8(slot(0) + 1, 3);
  f.set_u8(slot(0) + 2, 1);
  f.set_f32(slot(0) + 0x44, 0.75f);
  // With a range of 0 no draw is made, so the fresh wait is exactly -7. Half of it is -3, which
  // pins rounding toward zero; a plain arithmetic shift would give -4.
  f.set_u32(kParams + 0x88, u32(-7));
  f.set_u32(kParams + 0x8C, 0);
  place(0, 200.0f, 4.0f);
  run();
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(timer(0), -3);
  EXPECT_EQ(single(cpu, slot(0) + 0x44), 0.0f);
  ASSERT_EQ(f.calls_to(kHide).size(), 1u);
  EXPECT_EQ(f.calls_to(kHide)[0].arg(3), joint(0));
  // The same flag that the entry passes when it shows the joint, so leaving undoes exactly what
  // entering did.
  EXPECT_EQ(f.calls_to(kHide)[0].arg(4), 0x10u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

}  // namespace
}  // namespace korv::game::stage_tremlow_car_process
