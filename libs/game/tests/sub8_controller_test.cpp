// The controller pipeline: clamps of triggers and sticks, stick directions,
// the direction-pad rule, the raw queue with its overflow modes and flushes,
// the master status with its edges and the copy and game statuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

namespace pad {
constexpr u32 GetRawQueueCount = 0x8037699C, GetResetSwitch = 0x803769D8, RenewRaw = 0x803769FC;
constexpr u32 FlushQueue = 0x80376D04, Clamp1 = 0x80376E48, Clamp3 = 0x80376E90, ADConvert = 0x803771D4;
constexpr u32 CrossDir = 0x80377450, RenewMaster = 0x8037750C, RenewCopy = 0x803779C0, RenewGame = 0x80377B54;
constexpr u32 RenewStatus = 0x80377CE8, Reset = 0x80377D18, Init = 0x80377D98;
constexpr u32 RumbleInterpret = 0x803786F0, RumbleRemoveAll = 0x80378208, RumbleOffN = 0x803780DC;
constexpr u32 RumbleInit = 0x80378828, PADRead = 0x8034DA00, PADReset = 0x8034D5E8, PADRecalibrate = 0x8034D6E8;
constexpr u32 PADInit = 0x8034D7EC, atan2f = 0x80022C30;
// The library block is 52 bytes long, so Master follows it directly. Master, Copy and Game each
// hold four port records of 68 bytes, 0x110 in all: 0x804C1FAC + 0x110 gives Copy, and the same
// step again gives Game.
constexpr u32 Lib = 0x804C1F78, Master = 0x804C1FAC, Copy = 0x804C20BC, Game = 0x804C21CC;
constexpr u32 DefaultLib = 0x80406DAC, DefaultStatus = 0x80406D68, PadBit = 0x803B9570;
constexpr u32 kQueue = 0x8046B108;
// TUL_PadStatus.
constexpr u32 held = 0x00, held_last = 0x04, pressed = 0x08, repeated = 0x0C, released = 0x10, timer = 0x14;
// Eight bytes begin at stick: main stick x and y, second stick x and y, the two triggers, then two
// analog buttons. The eight words at floats hold the same values in the same order, divided by
// their scales, so floats + 16 is the left trigger.
constexpr u32 stick = 0x18, floats = 0x20, dpad_axis = 0x40, error = 0x41;
}  // namespace pad
using namespace pad;

constexpr u32 V = 0x80770000;  // values handed to the check functions

// Runs the controller code with its outside calls stubbed. The constructor ends with Init, so a
// test starts from an initialised library and changes single settings afterwards with set_lib. The
// stubs capture this, so the object has to stay where it was built.
struct Pads {
  Engine e{{"tulcore/baselib/controller"}};
  // Taken from the front, one for each PADRead. Once it is empty the stub answers 48 zero bytes,
  // which means four good ports with nothing held, not missing controllers.
  std::vector<std::array<u8, 48>> readings;  // what PADRead answers, in turn
  u32 reset_switch = 0;
  Pads() {
    e.stub(RumbleInterpret);
    e.stub(PADReset);
    e.stub(PADRecalibrate);
    e.stub(RumbleRemoveAll);
    e.stub(RumbleOffN);
    e.stub(RumbleInit);
    e.stub(PADInit);
    e.stub(os::OSGetResetSwitchState, [this](rt::Cpu& c) { c.regs.gpr[3] = reset_switch; });
    e.stub(PADRead, [this](rt::Cpu& c) {
      const std::array<u8, 48> r = readings.empty() ? std::array<u8, 48>{} : readings.front();
      if (!readings.empty()) readings.erase(readings.begin());
      for (u32 i = 0; i < 48; ++i) rt::write8(c, c.regs.gpr[3] + i, r[i]);
      c.regs.gpr[3] = 0;
    });
    // The angle is rounded to a single before it goes back into the register as a double, as a
    // float function returns it. The 45-degree cases of the direction test depend on that
    // rounding.
    e.stub(atan2f, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0))); });
    for (u32 i = 0; i < 4; ++i) e.w32(PadBit + 4 * i, 0x80000000u >> i);
    // Defaults: no clamps' shifts, no dead zone, scales 1, no direction rule.
    std::vector<u8> lib(52, 0);
    lib[0x14] = 1;  // directions off unless a test turns them on
    lib[0x1C] = 1;  // stick clamp off
    lib[0x21] = 255;
    lib[0x24] = 255;
    lib[0x26] = 1;
    lib[0x27] = 1;
    lib[0x28] = 1;
    // The console is big-endian, so these small numbers go into the last byte of their values.
    lib[0x0F] = 3;  // repeat delay 3
    lib[0x13] = 2;  // repeat interval 2
    e.fixture().set_bytes(DefaultLib, lib);
    std::vector<u8> status(68, 0);
    status[0x42] = 0xAB;
    status[0x43] = 0xCD;
    e.fixture().set_bytes(DefaultStatus, status);
    e.call(Init, {5, kQueue, 12, 0x8046B1F8});
  }
  // Builds what PADRead writes: 12 bytes a port, with the buttons in bytes 0 and 1, the sticks in
  // 2 to 5, the triggers in 6 and 7, the analog buttons in 8 and 9 and the error in 10. It takes
  // at most four ports, and those not listed get error 0xFF.
  static std::array<u8, 48> reading(std::initializer_list<std::array<u8, 12>> ports) {
    std::array<u8, 48> r{};
    u32 p = 0;
    for (const auto& port : ports) {
      for (u32 i = 0; i < 12; ++i) r[12 * p + i] = port[i];
      ++p;
    }
    for (; p < 4; ++p) r[12 * p + 10] = 0xFF;  // no controller
    return r;
  }
  static std::array<u8, 12> buttons(u16 b, u8 err = 0) { return {u8(b >> 8), u8(b), 0, 0, 0, 0, 0, 0, 0, 0, err, 0}; }
  u8 lib(u32 off) { return e.r8(Lib + off); }
  void set_lib(u32 off, u8 v) { e.w8(Lib + off, v); }
  u32 status(u32 base, u32 port, u32 off) { return e.r32(base + 68 * port + off); }
  // Puts one reading into the raw queue by way of PADRead. The master status does not change until
  // RenewMaster takes the reading out again. skip is the flag for ignoring a reading without a
  // good port.
  void raw(std::array<u8, 48> r, u32 skip = 0) {
    readings.push_back(r);
    e.call(RenewRaw, {skip});
  }
  u16 queued_buttons(u32 entry, u32 port) { return e.r16(kQueue + 48 * entry + 12 * port); }
};

// The lower bound is tested first, which is why 5 in [10, 3] gives 0 and not 3. Then comes the
// cap, and shift 1 subtracts the minimum: 200 becomes 140 and then 120. Shift 2 subtracts nothing,
// so 100 stays 100.
TEST(TUL_PadClampCheck1, ZeroesBelowTheMinimumCapsAndShifts) {
  struct Case {
    u8 v, shift, min, max, result;
  };
  for (const Case c : {Case{10, 0, 20, 140, 0}, Case{10, 1, 20, 140, 0}, Case{20, 1, 20, 140, 0},
                       Case{200, 0, 20, 140, 140}, Case{200, 1, 20, 140, 120}, Case{100, 1, 20, 140, 80},
                       Case{100, 2, 20, 140, 100}, Case{255, 1, 0, 255, 255}, Case{5, 1, 10, 3, 0}}) {
    SCOPED_TRACE(fmt::format("{} shift {} in [{}, {}]", c.v, c.shift, c.min, c.max));
    Pads w;
    w.e.w8(V, c.v);
    // The arguments carry bits above their low byte, so a case passes only if the function looks
    // at the low byte alone.
    w.e.call(Clamp1, {V, 0x100u | c.shift, 0x300u | c.min, 0x500u | c.max});
    EXPECT_EQ(w.e.r8(V), c.result);
  }
}

TEST(TUL_PadClampCheck3, DeadZoneCircleAndShift) {
  struct Case {
    const char* what;
    i8 x, y;
    u8 shift;
    i8 min, max;
    i8 rx, ry;
  };
  // (60, 80) has length 100, so both axes are scaled by 80/100 to (48, 64). With shift 1 and
  // minimum 10, (30, 40) has length 50, which shrinks to 40, and 40/50 gives (24, 32). A length
  // equal to the minimum is outside the dead zone, so (3, 4) survives a minimum of 5 until the
  // shift takes it to 0.
  const Case cases[] = {
      {"inside the circle", 30, 40, 0, 0, 80, 30, 40},
      {"beyond the circle is scaled onto it", 60, 80, 0, 0, 80, 48, 64},
      {"negative axes", -100, 0, 0, 0, 80, -80, 0},
      {"in the dead zone", 3, 4, 0, 6, 80, 0, 0},
      {"at the dead-zone radius it stays", 3, 4, 0, 5, 80, 3, 4},
      {"and the shift brings it to the centre", 3, 4, 1, 5, 80, 0, 0},
      {"scaled, then shifted by the minimum", 100, 0, 1, 10, 80, 70, 0},
      {"shifted along its direction", 30, 40, 1, 10, 80, 24, 32},
      {"the centre", 0, 0, 1, 0, 80, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pads w;
    w.e.w8(V, u8(c.x));
    w.e.w8(V + 1, u8(c.y));
    w.e.call(Clamp3, {V, V + 1, c.shift, u32(i32(c.min)), u32(i32(c.max))});
    EXPECT_EQ(i8(w.e.r8(V)), c.rx);
    EXPECT_EQ(i8(w.e.r8(V + 1)), c.ry);
  }
}

TEST(TUL_PadADConvertCheck1, SetsTheBitsOfTheSectorsTheStickIsIn) {
  struct Case {
    const char* what;
    i8 x, y;
    i8 radius;
    f32 margin;
    u32 bits;  // up 1, down 2, left 4, right 8
  };
  // As a single, pi/4 is about 0.78539819 and the double bound is 0.78539816, so a stick at
  // exactly 45 degrees falls into up alone. A margin of 0.2 widens both sectors over it and gives
  // 1 + 8 = 9. The last case has an angle just above -pi, so left has to cover both ends of
  // atan2's range.
  const Case cases[] = {
      {"right", 50, 0, 10, 0, 8},
      {"up", 0, 50, 10, 0, 1},
      {"down", 0, -50, 10, 0, 2},
      {"left", -50, 0, 10, 0, 4},
      {"up-right without margin: the single nearest pi/4 lies above the double bound", 50, 50, 10, 0, 1},
      {"up-right with a margin", 50, 50, 10, 0.2f, 9},
      {"below the radius", 5, 0, 10, 0, 0},
      {"the centre with radius 0 is up", 0, 0, 0, 0, 1},
      {"left, just below the axis", -50, -1, 10, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pads w;
    w.set_lib(0x15, u8(c.radius));
    w.e.w32(Lib + 0x18, std::bit_cast<u32>(c.margin));
    w.e.w32(V, 0x00001000);
    w.e.call(ADConvert, {V, u32(i32(c.x)), u32(i32(c.y)), 0x10, 0x20, 0x40, 0x80});
    const u32 got = w.e.r32(V);
    EXPECT_EQ(got & ~0xF0u, 0x1000u) << "the other bits stay";
    EXPECT_EQ((got >> 4) & 0xF,
              ((c.bits & 1) ? 1u : 0) | ((c.bits & 2) ? 2u : 0) | ((c.bits & 4) ? 4u : 0) | ((c.bits & 8) ? 8u : 0));
    // The angle is asked for whenever x is nonzero, even if the stick then turns out to lie inside
    // the radius. With x at 0 there is no call, and y alone decides, 0 counting as up.
    EXPECT_EQ(w.e.calls_to(atan2f, 0).size(), c.x != 0 ? 1u : 0u);
  }
}

TEST(TUL_PadCrossDir, AppliesTheDirectionPadRule) {
  struct Case {
    u8 mode, axis;
    u32 held;
    u32 held_after;
    u8 axis_after;
  };
  // The low four bits of held are two axes, 0x03 and 0x0C. When both are held, mode 1 keeps 0x0C
  // and mode 2 keeps 0x03. Mode 3 keeps the axis last held alone, noted in dpad_axis as 1 for 0x0C
  // and 2 for 0x03: after 0x04 the note is 1, and 0x0F then becomes 0x0C. With no direction held
  // the note stays.
  for (const Case c : {Case{1, 0, 0x0F, 0x0C, 0}, Case{1, 0, 0x03, 0x03, 0}, Case{2, 0, 0x0F, 0x03, 0},
                       Case{3, 0, 0x04, 0x04, 1}, Case{3, 0, 0x01, 0x01, 2}, Case{3, 1, 0x0F, 0x0C, 1},
                       Case{3, 2, 0x0F, 0x03, 2}, Case{3, 2, 0x10, 0x10, 2}, Case{0, 0, 0x0F, 0x0F, 0}}) {
    SCOPED_TRACE(fmt::format("mode {} axis {} held {:#x}", c.mode, c.axis, c.held));
    Pads w;
    w.set_lib(0x29, c.mode);
    w.e.w32(V + held, c.held);
    w.e.w8(V + dpad_axis, c.axis);
    w.e.call(CrossDir, {V});
    EXPECT_EQ(w.e.r32(V + held), c.held_after);
    EXPECT_EQ(w.e.r8(V + dpad_axis), c.axis_after);
  }
}

TEST(TUL_PadRenewRawStatus, QueuesReadingsResetsMissingPortsAndFollowsTheResetSwitch) {
  Pads w;
  w.raw(Pads::reading({Pads::buttons(0x0100), Pads::buttons(0, 0xFF), Pads::buttons(0x0200)}));
  EXPECT_EQ(w.lib(3), 1) << "one reading queued";
  EXPECT_EQ(w.lib(2), 1);
  EXPECT_EQ(w.queued_buttons(0, 0), 0x0100);
  EXPECT_EQ(w.e.calls_to(PADReset, 1), (Calls{{0x40000000 | 0x10000000}}));
  EXPECT_EQ(w.e.calls_to(RumbleInterpret, 0).size(), 1u);
  EXPECT_EQ(w.e.calls_to(PADRead, 1).front()[0], testing::kStackTop - 104 + 44);
  w.reset_switch = 1;
  // All four ports are named so that the reset mask is 0. With fewer, the filled-in 0xFF errors
  // would bring another PADReset.
  w.raw(Pads::reading({Pads::buttons(0), Pads::buttons(0), Pads::buttons(0), Pads::buttons(0)}));
  // 0x2A follows the switch while it is down. 0x2B is the reset request, raised when the switch is
  // let go and cleared by Reset.
  EXPECT_EQ(w.lib(0x2A), 1);
  EXPECT_EQ(w.lib(0x2B), 0);
  EXPECT_EQ(w.e.calls_to(PADReset, 1).size(), 1u) << "no mask, no call";
  // Any nonzero answer of the switch keeps it held.
  for (const u32 held : {2u, 0x80000000u}) {
    w.reset_switch = held;
    w.raw(Pads::reading({Pads::buttons(0)}));
    EXPECT_EQ(w.lib(0x2A), 1) << held;
    EXPECT_EQ(w.lib(0x2B), 0) << held;
  }
  w.reset_switch = 0;
  w.raw(Pads::reading({Pads::buttons(0)}));
  EXPECT_EQ(w.lib(0x2A), 0);
  EXPECT_EQ(w.lib(0x2B), 1);
  EXPECT_EQ(w.e.call(GetResetSwitch), 1u);
  w.e.call(Reset);
  EXPECT_EQ(w.e.call(GetResetSwitch), 0u);
}

TEST(TUL_PadRenewRawStatus, WithTheSkipFlagIgnoresAReadingWithNoGoodPort) {
  Pads w;
  // Both ports report buttons, but the errors 0xFF and 0xFD both count as not good. The function
  // then leaves before it touches the queue, resets ports or asks for the switch.
  w.raw(Pads::reading({Pads::buttons(1, 0xFF), Pads::buttons(1, 0xFD)}), 1);
  EXPECT_EQ(w.lib(3), 0);
  EXPECT_TRUE(w.e.calls_to(PADReset, 1).empty());
  EXPECT_TRUE(w.e.calls_to(os::OSGetResetSwitchState, 0).empty());
  w.raw(Pads::reading({Pads::buttons(1, 0xFF), Pads::buttons(1, 0)}), 1);
  EXPECT_EQ(w.lib(3), 1);
}

TEST(TUL_PadRenewRawStatus, AFullQueueFollowsItsOverflowMode) {
  struct Case {
    u8 mode;
    u8 size;
    u8 count_after, read_after;
    std::vector<u16> entries_after;  // port 0's buttons of each entry
  };
  // Five readings into a queue of four: buttons 1, 2, 4, 8, then 16.
  const Case cases[] = {{0, 4, 4, 1, {16, 3, 4, 8}},  // the oldest dropped, its buttons kept in the next
                        {1, 4, 4, 1, {16, 2, 4, 8}},
                        {2, 4, 4, 0, {1, 2, 4, 8}},
                        {3, 4, 4, 0, {16, 2, 4, 8}},
                        {0, 1, 1, 0, {31}}};  // one entry: every reading's buttons survive in the new one
  // After four readings the write index is back at slot 0. Mode 0 drops the oldest entry but ORs
  // its buttons into the next, 1 | 2 = 3, so no press is lost; mode 1 drops it outright. Both move
  // the read index to 1. Mode 2 refuses the new reading, and mode 3 writes 16 over slot 0 without
  // moving the read index.
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("overflow mode {} size {}", c.mode, c.size));
    Pads w;
    w.set_lib(0, c.size);
    w.set_lib(4, c.mode);
    for (const u16 b : {1, 2, 4, 8, 16}) w.raw(Pads::reading({Pads::buttons(b)}));
    EXPECT_EQ(w.lib(3), c.count_after);
    EXPECT_EQ(w.lib(1), c.read_after);
    for (u32 i = 0; i < c.entries_after.size(); ++i) EXPECT_EQ(w.queued_buttons(i, 0), c.entries_after[i]) << i;
  }
}

TEST(TUL_PadFlushQueue, CollapsesEmptiesOrKeepsTheNewest) {
  struct Case {
    u32 mode;
    u8 count_after;
    u16 newest;  // port 0's buttons of the entry at queue_read afterwards
  };
  for (const Case c : {Case{0, 1, 7}, Case{1, 0, 0}, Case{2, 1, 4}, Case{3, 3, 1}}) {
    SCOPED_TRACE(fmt::format("mode {}", c.mode));
    Pads w;
    for (const u16 b : {1, 2, 4}) w.raw(Pads::reading({Pads::buttons(b)}));
    w.e.call(FlushQueue, {c.mode});
    EXPECT_EQ(w.lib(3), c.count_after);
    if (c.count_after) {
      EXPECT_EQ(w.queued_buttons(w.lib(1), 0), c.newest);
    } else {
      // The two indices also meet when the queue is full, so it is the count at offset 3 that
      // tells empty from full.
      EXPECT_EQ(w.lib(1), w.lib(2));
    }
    EXPECT_EQ(w.e.call(GetRawQueueCount) & 0xFF, c.count_after);
  }
}

TEST(TUL_PadFlushQueue, ModeTwoWithTheWriteIndexAtZeroKeepsTheLastEntry) {
  Pads w;
  // Five readings fill the queue, so the write index wraps to 0 and the newest entry sits in slot
  // 4. One step back from 0 has to give 4.
  for (const u16 b : {1, 2, 4, 8, 16}) w.raw(Pads::reading({Pads::buttons(b)}));
  ASSERT_EQ(w.lib(2), 0);
  w.e.call(FlushQueue, {2});
  EXPECT_EQ(w.lib(1), 4);
  EXPECT_EQ(w.lib(3), 1);
  Pads v;
  v.raw(Pads::reading({Pads::buttons(1)}));
  v.e.call(FlushQueue, {2});
  EXPECT_EQ(v.lib(1), 0) << "one entry: unchanged";
  EXPECT_EQ(v.lib(3), 1);
}

TEST(TUL_PadRenewMasterStatus, TakesOneReadingAndComputesTheEdges) {
  Pads w;
  auto m = [&](u32 off) { return w.status(Master, 0, off); };
  // held 0x10, then 0x11 four times, then 0x01.
  const u16 held_seq[] = {0x10, 0x11, 0x11, 0x11, 0x11, 0x01};
  // A new press restarts the timer at 3 and is itself reported in repeated. Unchanged renewals
  // then count the timer down to 2 and 1. When it would reach 0, the whole held mask, 0x11, is
  // pulsed and the timer is loaded with the interval 2.
  struct Step {
    u32 held, pressed, released, repeated, timer;
  };
  // Repeat delay 3: two unchanged renewals without a pulse, then one every 2.
  const Step steps[] = {{0x10, 0x10, 0, 0x10, 3},
                        {0x11, 0x01, 0, 0x01, 3},
                        {0x11, 0, 0, 0, 2},
                        {0x11, 0, 0, 0, 1},
                        {0x11, 0, 0, 0x11, 2}};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(fmt::format("renewal {}", i));
    w.raw(Pads::reading({Pads::buttons(held_seq[i])}));
    w.e.call(RenewMaster);
    EXPECT_EQ(m(held), steps[i].held);
    EXPECT_EQ(m(pressed), steps[i].pressed);
    EXPECT_EQ(m(released), steps[i].released);
    EXPECT_EQ(m(repeated), steps[i].repeated);
    EXPECT_EQ(m(timer), steps[i].timer);
  }
  w.raw(Pads::reading({Pads::buttons(held_seq[5])}));
  w.e.call(RenewMaster);
  EXPECT_EQ(m(released), 0x10u);
  EXPECT_EQ(m(pressed), 0u);
  EXPECT_EQ(w.lib(3), 0);
  // If the edges were computed again without a new reading, released would fall from 0x10 to 0 and
  // differ from this copy.
  const std::vector<u32> before{m(held), m(held_last), m(pressed), m(repeated), m(released), m(timer)};
  w.e.call(RenewMaster);
  EXPECT_EQ((std::vector<u32>{m(held), m(held_last), m(pressed), m(repeated), m(released), m(timer)}), before)
      << "an empty queue changes nothing, not even the edges";
}

TEST(TUL_PadRenewMasterStatus, ErrorCodesKeepOrZeroTheStatus) {
  Pads w;
  std::array<u8, 12> good = Pads::buttons(0x0300);
  good[6] = 40;  // left trigger
  w.raw(Pads::reading({good, good}));
  w.raw(Pads::reading({Pads::buttons(0x0001, 0xFD), Pads::buttons(0x0001, 0xFF)}));
  w.e.call(RenewMaster);
  w.e.call(RenewMaster);
  // The new button 0x0001 is dropped with the failed transfer. The edges are still computed, from
  // 0x0300 to 0x0300, so pressed falls to 0.
  EXPECT_EQ(w.status(Master, 0, held), 0x0300u) << "a transfer error keeps the previous values";
  EXPECT_EQ(w.e.r8(Master + error), 0);
  EXPECT_EQ(w.e.r8(Master + stick + 4), 40);
  EXPECT_EQ(w.status(Master, 0, pressed), 0u);
  // The zeroing comes before the edges, so unplugging a controller shows up as a release of what
  // was held, 0x0300.
  EXPECT_EQ(w.status(Master, 1, held), 0u) << "no controller zeroes the status";
  EXPECT_EQ(i8(w.e.r8(Master + 68 + error)), -1);
  EXPECT_EQ(w.e.r8(Master + 68 + stick + 4), 0);
  EXPECT_EQ(w.status(Master, 1, floats + 16), 0u);
  EXPECT_EQ(w.status(Master, 1, released), 0x0300u);
}

// The left trigger goes from 200 to the cap of 140, less the minimum 10 to 130, and divided by the
// scale 130 to 1.0. The stick goes from 100 onto the circle of 80, and 80 / 80 is 1.0. A scale
// thus has to match the largest value its clamp lets out, or full deflection is not 1.
TEST(TUL_PadRenewMasterStatus, ClampsAndNormalisesAGoodReading) {
  Pads w;
  w.set_lib(0x1C, 0);   // stick clamp on
  w.set_lib(0x1E, 80);  // max radius
  w.set_lib(0x20, 1);   // trigger shift
  w.set_lib(0x21, 140);
  w.set_lib(0x22, 10);
  w.set_lib(0x26, 80);   // stick scale
  w.set_lib(0x27, 130);  // trigger scale
  w.set_lib(0x14, 0);    // directions on
  std::array<u8, 12> r = Pads::buttons(0x0000);
  r[2] = 100;  // stick x, beyond the circle
  r[6] = 200;  // left trigger above its maximum
  r[7] = 5;    // right trigger below its minimum
  w.raw(Pads::reading({r}));
  w.e.call(RenewMaster);
  EXPECT_EQ(w.e.r8(Master + stick), 80);
  EXPECT_EQ(w.e.r8(Master + stick + 4), 130);
  EXPECT_EQ(w.e.r8(Master + stick + 5), 0);
  EXPECT_EQ(w.status(Master, 0, floats), std::bit_cast<u32>(1.0f));
  EXPECT_EQ(w.status(Master, 0, floats + 16), std::bit_cast<u32>(1.0f));
  // The direction radius is still 0 here, so a centred stick is not inside it, and with x at 0 it
  // reads as up.
  EXPECT_EQ(w.status(Master, 0, held), 0x80000u | 0x100000u) << "main stick right; second stick centred: up";
}

// Zero scales are not guarded: a value over 0 gives an infinity of its sign,
// a zero value the console's default NaN (positive, 0x7FC00000).
TEST(TUL_PadRenewMasterStatus, ZeroScalesGiveInfinitiesAndTheDefaultNaN) {
  Pads w;
  w.set_lib(0x26, 0);
  w.set_lib(0x27, 0);
  w.set_lib(0x28, 0);
  std::array<u8, 12> r = Pads::buttons(0x0000);
  r[2] = 100;   // stick x
  r[3] = 0x9C;  // stick y, -100
  // As a signed byte 200 would be -56 and give a negative infinity. The expected 0x7F800000 shows
  // that triggers are taken as unsigned.
  r[6] = 200;   // left trigger, unsigned
  r[8] = 7;     // analog A
  w.raw(Pads::reading({r}));
  w.e.call(RenewMaster);
  std::vector<u32> got;
  for (u32 k = 0; k < 8; ++k) got.push_back(w.status(Master, 0, floats + 4 * k));
  EXPECT_EQ(got, (std::vector<u32>{0x7F800000, 0xFF800000, 0x7FC00000, 0x7FC00000, 0x7F800000, 0x7FC00000,
                                   0x7F800000, 0x7FC00000}));
}

TEST(TUL_PadRenewMasterStatus, ChecksEachGoodPortsSticksTriggersAndButtonsFromSitesOfTheirOwn) {
  Pads w;
  w.set_lib(0x1C, 0);  // stick clamp on
  w.set_lib(0x14, 0);  // directions on
  for (const u32 check : {Clamp3, Clamp1, ADConvert}) w.e.stub(check);
  // Port 3 is left out and so has error 0xFF. Only ports 0 and 2 are good, and the call lists
  // below hold their calls, one port after the other.
  w.raw(Pads::reading({Pads::buttons(0), Pads::buttons(0, 0xFD), Pads::buttons(0)}));  // port 1 keeps its status
  w.e.call(RenewMaster);
  for (const u32 port : {0u, 2u}) {
    SCOPED_TRACE(fmt::format("port {}", port));
    const u32 s = Master + 68 * port;
    const u32 n = port == 0 ? 0 : 1;  // the port's turn among the good ones
    EXPECT_EQ(w.e.calls_to(Clamp3, 2)[2 * n + 0], (std::vector<u32>{s + stick, s + stick + 1})) << "main stick";
    EXPECT_EQ(w.e.calls_to(Clamp3, 2)[2 * n + 1], (std::vector<u32>{s + stick + 2, s + stick + 3})) << "second stick";
    std::vector<u32> clamped;
    for (u32 k = 0; k < 4; ++k) clamped.push_back(w.e.calls_to(Clamp1, 1)[4 * n + k][0]);
    EXPECT_EQ(clamped, (std::vector<u32>{s + stick + 4, s + stick + 5, s + stick + 6, s + stick + 7}))
        << "the triggers, then the analog buttons";
    EXPECT_EQ(w.e.calls_to(ADConvert, 7)[2 * n + 0],
              (std::vector<u32>{s + held, 0, 0, 0x10000, 0x20000, 0x40000, 0x80000}));
    EXPECT_EQ(w.e.calls_to(ADConvert, 7)[2 * n + 1],
              (std::vector<u32>{s + held, 0, 0, 0x100000, 0x200000, 0x400000, 0x800000}));
  }
  // Each number is the place of the call within RenewMaster. A port running through 0 and 1 shows
  // a separate call for each stick, not one call in a loop.
  EXPECT_EQ(w.e.sites(RenewMaster, Clamp3), (std::vector<u32>{0, 1, 0, 1}));
  EXPECT_EQ(w.e.sites(RenewMaster, Clamp1), (std::vector<u32>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(w.e.sites(RenewMaster, ADConvert), (std::vector<u32>{0, 1, 0, 1}));
}

TEST(TUL_PadRenewCopyStatus, CopiesTheMasterWithEdgesOfItsOwn) {
  for (const u32 fn : {RenewCopy, RenewGame}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    Pads w;
    const u32 base = fn == RenewCopy ? Copy : Game;
    w.raw(Pads::reading({Pads::buttons(0x0005)}));
    w.e.call(RenewMaster);
    w.e.w8(Master + dpad_axis, 2);
    w.e.call(fn);
    EXPECT_EQ(w.status(base, 0, held), 0x0005u);
    EXPECT_EQ(w.status(base, 0, pressed), 0x0005u);
    EXPECT_EQ(w.e.r8(base + dpad_axis), 0) << "not copied";
    EXPECT_EQ(w.status(base, 1, held), 0u);
    EXPECT_EQ(i8(w.e.r8(base + 68 + error)), -1);
    // The copy compares with its own previous held. As that has not changed, the press is gone and
    // the repeat timer has moved from 3 to 2.
    w.e.call(fn);
    EXPECT_EQ(w.status(base, 0, pressed), 0u) << "its own edges, renewed again without the master changing";
    EXPECT_EQ(w.status(base, 0, timer), 2u);
  }
}

TEST(TUL_PadInit, CopiesTheDefaultsAndSetsTheQueue) {
  Pads w;
  EXPECT_EQ(w.lib(0), 5);
  EXPECT_EQ(w.e.r32(Lib + 8), kQueue);
  EXPECT_EQ(w.e.calls_to(RumbleInit, 2), (Calls{{12, 0x8046B1F8}}));
  EXPECT_EQ(w.e.calls_to(PADInit, 0).size(), 1u);
  for (const u32 base : {Master, Copy, Game})
    for (u32 p = 0; p < 4; ++p) EXPECT_EQ(w.e.r16(base + 68 * p + 0x42), 0xABCD);
}

TEST(TUL_PadReset, EmptiesTheQueueRumbleAndRequest) {
  Pads w;
  w.raw(Pads::reading({Pads::buttons(1)}));
  w.e.w8(Lib + 0x2B, 1);
  w.e.mark();
  w.e.call(Reset);
  EXPECT_EQ(w.e.order({RumbleRemoveAll, RumbleOffN, PADRecalibrate}),
            (std::vector<u32>{RumbleRemoveAll, RumbleOffN, RumbleOffN, RumbleOffN, RumbleOffN, PADRecalibrate}));
  EXPECT_EQ(w.e.calls_to(RumbleOffN, 1), (Calls{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(w.e.calls_to(PADRecalibrate, 1), (Calls{{0xF0000000}}));
  EXPECT_EQ(w.lib(3), 0);
  EXPECT_EQ(w.lib(0x2B), 0);
}

TEST(TUL_PadRenewStatus, RunsTheWholeChainOnce) {
  Pads w;
  w.readings.push_back(Pads::reading({Pads::buttons(0x0040)}));
  w.e.call(RenewStatus);
  EXPECT_EQ(w.status(Master, 0, held), 0x40u);
  EXPECT_EQ(w.status(Copy, 0, held), 0x40u);
  EXPECT_EQ(w.status(Game, 0, held), 0x40u);
}

}  // namespace
}  // namespace korv::game::sub8
