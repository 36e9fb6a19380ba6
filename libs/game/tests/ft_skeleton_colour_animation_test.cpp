// A fighter's colour-animation slots on the port fixture: which slot an id
// goes to, clearing and stopping with the standing colour animations coming
// back, copying a slot, the once-per-frame step and the sleep entry.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_colour_animation_test {
namespace {

// Runs the colour-animation routines as guest code over a planted fighter and compares the calls
// they make, in order, with expected traces. A fighter has three slots of 0x80 bytes. Ids from 123
// up belong to slot 2 and a second table; for lower ids a byte in the first table picks slot 1 or
// 0. Stopping an id clears its slot and then starts again whatever the fighter's flags still call
// for, and the update does the same for a slot whose step answers nonzero. ColRig holds the
// memory, stubs and call sites that the tests share.
constexpr char kUnit[] = "vantor/ft/ftcolanim";

constexpr u32 kStart = 0x800BFFD0;       // ftCo_800BFFD0
constexpr u32 kClearSlot1 = 0x800BFFAC;  // ftCo_800BFFAC
constexpr u32 kClearSlot0 = 0x800C0074;  // ftCo_800C0074
constexpr u32 kRearm2 = 0x800C0098;      // ft_800C0098
constexpr u32 kRearm1 = 0x800C0134;      // ftCo_800C0134
constexpr u32 kStop = 0x800C0200;        // ftCo_800C0200
constexpr u32 kCopy = 0x800C0358;        // ftCo_800C0358
constexpr u32 kUpdate = 0x800C0408;      // ftCo_800C0408
constexpr u32 kCommands = 0x800BFF34;    // ft_800BFF34
constexpr u32 kCommandsAlt = 0x800BFF70;  // ft_800BFF70
constexpr u32 kSleep = 0x800BFD04;       // ftCo_800BFD04
constexpr u32 kSleepNotify = 0x800BFD9C;  // ftCo_800BFD9C

constexpr u32 kTryStart = 0x800144C8;  // lb_800144C8
constexpr u32 kClear = 0x80014498;     // lb_80014498
constexpr u32 kStep = 0x80014258;      // lb_80014258
constexpr u32 kHammerState = 0x800C53E4;  // ftCo_800C53E4
constexpr u32 kChangeMotion = 0x800693AC;  // Fighter_ChangeMotionState
constexpr u32 kEntityAt = 0x8003418C;   // Player_GetEntityAtIndex
constexpr u32 kEntityEvent = 0x800D4F24;  // ftCo_800D4F24
constexpr u32 kGameNotify = 0x80167320;  // gm_80167320
constexpr u32 kReport = 0x803456A8;     // OSReport
constexpr u32 kAssert = 0x80388220;     // __assert
// An array of function pointers, four bytes per kind, indexed by the word at fighter +0x4. The rig
// sets kind 3, so the tests write their hook at +12.
constexpr u32 kKindHooks = 0x803C1E38;  // ftData_UnkMotionStates4
// These two words hold pointers to the tables, not the tables themselves, so the rig stores
// kTable1 and kTable2 in them.
constexpr u32 kTable1Word = 0x804D653C;
constexpr u32 kTable2Word = 0x804D6538;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kOther = 0x80504000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kTable1 = 0x80520000;
constexpr u32 kTable2 = 0x80521000;
constexpr u32 kHook = 0x80590000;
constexpr u32 kCamera = 0x80522000;
constexpr u32 kSlot0 = kFighter + 0x408, kSlot1 = kFighter + 0x488, kSlot2 = kFighter + 0x508;

// Leaves kStart unstubbed, because the start test runs it for real. Tests that want to see a
// re-arm as a start by id stub it themselves.
struct ColRig {
  ColRig() {
    f.register_unit(kUnit);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kFighter + 0x4, 3);
    f.set_u32(kTable1Word, kTable1);
    f.set_u32(kTable2Word, kTable2);
    // Entries are 8 bytes long and byte 5 picks the slot: id 5 has its byte at offset 45, id 106
    // at 853. A nonzero byte means slot 1, zero means slot 0.
    f.set_u8(kTable1 + 8 * 5 + 5, 1);    // id 5 runs in slot 1
    f.set_u8(kTable1 + 8 * 106 + 5, 0);  // 106 in slot 0 unless a test says otherwise
    for (u32 a : {kTryStart, kClear, kStep, kHammerState, kChangeMotion, kEntityAt, kEntityEvent, kGameNotify,
                  kReport, kAssert, kHook})
      f.stub(a);
    using skeleton_test::kPointerCall;
    using skeleton_test::plant_calls;
    plant_calls(f, kStart, {kTryStart, kTryStart, kTryStart});
    plant_calls(f, kClearSlot1, {kClear});
    plant_calls(f, kClearSlot0, {kClear});
    plant_calls(f, kRearm2, {kClear, kTryStart});
    plant_calls(f, kRearm1, {kClear, kPointerCall, kHammerState, kTryStart, kTryStart});
    // The position of an entry is its number for site(), which the stop test compares with return
    // addresses: 2 and 6 are the two clears, 5 is the start of 106, and 7 to 10 start 122, 8, 107
    // and 9. Changing the order here changes those numbers.
    plant_calls(f, kStop, {kReport, kAssert, kClear, kPointerCall, kHammerState, kStart, kClear, kStart, kStart, kStart,
                           kStart});
    plant_calls(f, kCopy, {kReport, kAssert});
    // Slot 2 steps at entry 0, slot 0 at 3 and slot 1 at 9, each followed by its clear and then
    // its re-arm calls. The update test relies on these positions.
    plant_calls(f, kUpdate, {kStep, kClear, kStart, kStep, kClear, kStart, kStart, kStart, kStart, kStep, kClear,
                             kPointerCall, kHammerState, kStart});
    plant_calls(f, kCommands, {kPointerCall});
    plant_calls(f, kCommandsAlt, {kPointerCall});
    plant_calls(f, kSleep, {kChangeMotion});
    plant_calls(f, kSleepNotify, {kChangeMotion, kEntityAt, kEntityEvent, kGameNotify});
    const u32 forwards[][2] = {{0x800BFE74, 0x80071028}, {0x800BFE94, 0x800711DC}, {0x800BFEB4, 0x80071B50},
                               {0x800BFED4, 0x80071CA4}, {0x800BFEF4, 0x800730B8}, {0x800BFF14, 0x80073108}};
    for (const auto& row : forwards) plant_calls(f, row[0], {row[1]});
  }
  // "TARGET(r3,r4,...)" of every call with the registers its callee takes,
  // the id, index and duration of starts in decimal (the start's table in
  // r4 is checked apart).
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      if (c.target == kStart) {
        out.push_back(fmt::format("{:08X}({:08X},{},{})", c.target, c.arg(3), i32(c.arg(4)), c.arg(5)));
      } else if (c.target == kTryStart) {
        // The index and duration sit one register later than in a start, because r4 carries the
        // table. The signed cast prints id -1 as -1.
        out.push_back(fmt::format("{:08X}({:08X},{},{})", c.target, c.arg(3), i32(c.arg(5)), c.arg(6)));
      } else {
        out.push_back(testing::call_text(c));
      }
    }
    return out;
  }
  testing::PortFixture f;
};

class FtColourAnimation : public ::testing::Test, public ColRig {};

// Ids from 123 up are rebased for the second table, so 123 becomes index 0 and 200 becomes 77,
// while 122 is the last id of the first. The result is 1 for any nonzero answer of the runner;
// 0x100 checks that the whole word is tested and not just its low byte.
TEST_F(FtColourAnimation, StartGoesToTheSlotOfTheIdAndReportsTheRunnersAnswer) {
  struct Case {
    i32 id;
    u32 slot, table;
    i32 index;
    u32 answer, result;
  };
  const Case cases[] = {
      {123, kSlot2, kTable2, 0, 1, 1},   {200, kSlot2, kTable2, 77, 0, 0}, {122, kSlot0, kTable1, 122, 9, 1},
      {5, kSlot1, kTable1, 5, 1, 1},     {7, kSlot0, kTable1, 7, 0, 0},    {-1, kSlot0, kTable1, -1, 0x100, 1},
  };
  for (const Case& c : cases) {
    ColRig x;
    // Replaces the rig's plain stub, so that the runner's answer in r3 is under the control of the
    // case.
    x.f.stub(kTryStart, [a = c.answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = u32(c.id);
    r.gpr[5] = 45;
    x.f.call(kStart);
    EXPECT_EQ(r.gpr[3], c.result) << c.id;
    const auto calls = x.f.calls_to(kTryStart);
    ASSERT_EQ(calls.size(), 1u) << c.id;
    EXPECT_EQ(calls[0].arg(3), c.slot) << c.id;
    EXPECT_EQ(calls[0].arg(4), c.table) << c.id;
    EXPECT_EQ(i32(calls[0].arg(5)), c.index) << c.id;
    EXPECT_EQ(calls[0].arg(6), 45u) << c.id;
    EXPECT_EQ(x.f.calls().size(), 1u);
  }
}

TEST_F(FtColourAnimation, ClearsTakeTheirOwnSlot) {
  for (const auto& [fn, slot] : {std::pair{kClearSlot1, kSlot1}, std::pair{kClearSlot0, kSlot0}}) {
    ColRig x;
    x.f.cpu().regs.gpr[3] = kFighter;
    x.f.call(fn);
    EXPECT_EQ(x.trace(), std::vector<std::string>{fmt::format("{:08X}({:08X})", kClear, slot)});
  }
}

// Bit 0x08 at +0x2226 brings back index 5 of the second table, which is id 128 (123 + 5). The
// re-arm calls the runner directly here; the stub on kStart would make a start by id show up in
// the trace. The update reaches the same colour through kStart with 128.
TEST_F(FtColourAnimation, SlotTwoRearmStartsTheCloakColourInline) {
  f.stub(kStart);
  f.set_u8(kFighter + 0x2226, 0x08);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kRearm2);
  EXPECT_EQ(trace(), (std::vector<std::string>{"80014498(80500508)", "800144C8(80500508,5,0)"}));
  EXPECT_EQ(f.calls_to(kTryStart)[0].arg(4), kTable2);
  ColRig bare;
  // Every bit but 0x08 is set, so a start here would mean that the wrong bit is being tested.
  bare.f.set_u8(kFighter + 0x2226, 0xF7);
  bare.f.cpu().regs.gpr[3] = kFighter;
  bare.f.call(kRearm2);
  EXPECT_EQ(bare.trace(), std::vector<std::string>{"80014498(80500508)"});
}

// After clearing slot 1 the code calls the kind's hook with the object, skipping a null one, and
// then asks for the hammer state with the fighter. A nonzero answer starts 106 in the slot its
// table byte names, so the first case clears slot 1 yet starts in slot 0. The third hook has its
// two low bits set, which a PowerPC branch through a register ignores.
TEST_F(FtColourAnimation, SlotOneRearmCallsTheKindHookAndStarts106Inline) {
  struct Case {
    u32 hook;
    u32 hammer;
    u8 flag106;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {kHook, 1, 0, {"80014498(80500488)", "80590000(80510000)", "800C53E4(80500000)", "800144C8(80500408,106,0)"}},
      {0, 1, 2, {"80014498(80500488)", "800C53E4(80500000)", "800144C8(80500488,106,0)"}},
      {kHook | 3, 0, 0, {"80014498(80500488)", "80590000(80510000)", "800C53E4(80500000)"}},
  };
  for (const Case& c : cases) {
    ColRig x;
    x.f.stub(kStart);
    x.f.stub(kHammerState, [h = c.hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = h; });
    x.f.set_u32(kKindHooks + 4 * 3, c.hook);
    // 853 is 8 x 106 + 5, the slot byte of id 106. The value 2 in the second case shows that
    // nonzero values other than 1 also select slot 1.
    x.f.set_u8(kTable1 + 853, c.flag106);
    x.f.cpu().regs.gpr[3] = kFighter;
    x.f.call(kRearm1);
    EXPECT_EQ(x.trace(), c.trace) << c.hook << " " << c.hammer;
    if (!x.f.calls_to(kTryStart).empty()) {
      EXPECT_EQ(x.f.calls_to(kTryStart)[0].arg(4), kTable1);
    }
  }
}

// For a slot-0 id the clear is followed by up to four starts in a fixed order: 122 for 0x20 at
// +0x2224, 8 for a nonzero countdown, 107 for 0x02 at +0x221D, and 9 if either body counter is
// nonzero or 0x80 is set at +0x2221. The masks 0xFD and 0x7F set every bit except the one that
// counts. A slot-1 id takes the hook and hammer path instead and ignores all of these fields.
TEST_F(FtColourAnimation, StopClearsTheIdsSlotAndRearmsItsStandingColours) {
  struct Case {
    const char* name;
    i32 id;
    u8 ledge_off;   // +0x2224
    u32 countdown;  // +0x18F0
    u8 timed;       // +0x221D
    u32 body_a, body_b;  // +0x1990, +0x1994
    u8 untimed;     // +0x2221
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"nothing standing", 7, 0, 0, 0, 0, 0, 0, {"80014498(80500408)"}},
      {"all of them",
       7, 0x20, 1, 0x02, 0, 3, 0x80,
       {"80014498(80500408)", "800BFFD0(80500000,122,0)", "800BFFD0(80500000,8,0)", "800BFFD0(80500000,107,0)",
        "800BFFD0(80500000,9,0)"}},
      {"ledge and countdown", 7, 0x20, 0x100, 0xFD, 0, 0, 0x7F,
       {"80014498(80500408)", "800BFFD0(80500000,122,0)", "800BFFD0(80500000,8,0)"}},
      {"first body counter", 7, 0, 0, 0, 4, 0, 0, {"80014498(80500408)", "800BFFD0(80500000,9,0)"}},
      {"untimed only", 7, 0, 0, 0, 0, 0, 0x80, {"80014498(80500408)", "800BFFD0(80500000,9,0)"}},
      {"a slot-1 id", 5, 0x20, 1, 0x02, 1, 1, 0x80,
       {"80014498(80500488)", "80590000(80510000)", "800C53E4(80500000)", "800BFFD0(80500000,106,0)"}},
  };
  for (const Case& c : cases) {
    ColRig x;
    // With kStart stubbed, each re-arm appears in the trace by its id, before any slot is chosen
    // for it.
    x.f.stub(kStart);
    x.f.stub(kHammerState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    x.f.set_u32(kKindHooks + 4 * 3, kHook);
    x.f.set_u8(kFighter + 0x2224, c.ledge_off);
    x.f.set_u32(kFighter + 0x18F0, c.countdown);
    x.f.set_u8(kFighter + 0x221D, c.timed);
    x.f.set_u32(kFighter + 0x1990, c.body_a);
    x.f.set_u32(kFighter + 0x1994, c.body_b);
    x.f.set_u8(kFighter + 0x2221, c.untimed);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = u32(c.id);
    x.f.call(kStop);
    EXPECT_EQ(x.trace(), c.trace) << c.name;
    // The slot-1 branch's calls come first in the code, then the slot-0 rule's.
    for (const auto& call : x.f.calls()) {
      if (call.target == kClear) {
        EXPECT_EQ(call.lr, skeleton_test::site(kStop, call.arg(3) == kSlot1 ? 2 : 6)) << c.name;
      } else if (call.target == kStart) {
        const u32 id = call.arg(4);
        // Maps each started id to its place in the list planted for kStop. The trace alone could
        // not tell two call sites of the same function apart.
        const u32 n = id == 106 ? 5 : id == 122 ? 7 : id == 8 ? 8 : id == 107 ? 9 : 10;
        EXPECT_EQ(call.lr, skeleton_test::site(kStop, n)) << c.name << " " << id;
      }
    }
  }
}

// Both routines accept only ids below 123. The id goes in r4 for the stop but in r5 for the copy,
// where r4 is the receiving fighter. The assert stub returns, so the total of two calls also shows
// that the guest code does nothing further after it.
TEST_F(FtColourAnimation, StopAndCopyOfASlotTwoIdReportAndTouchNothing) {
  struct Case {
    u32 fn;
    u32 line;
  };
  for (const Case c : {Case{kStop, 193}, Case{kCopy, 222}}) {
    ColRig x;
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = c.fn == kCopy ? kOther : 123;
    r.gpr[5] = 123;
    r.cr = 0xFFFFFFFF;
    const auto log = x.f.call(c.fn);
    const auto report = x.f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u) << c.line;
    EXPECT_EQ(report[0].arg(3), 0x803C6AE8u);
    EXPECT_FALSE(report[0].float_args());
    const auto a = x.f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), 0x803C6B08u);
    EXPECT_EQ(a[0].arg(4), c.line);
    EXPECT_EQ(a[0].arg(5), 0x804D3C10u);
    EXPECT_EQ(x.f.calls().size(), 2u);
    for (const auto& e : log) {
      // The range runs from the start of the first fighter to 0x1000 past the start of the second,
      // so it covers both, and no logged access may fall inside.
      EXPECT_TRUE(e.addr < kFighter || e.addr >= kOther + 0x1000) << std::hex << e.addr;
    }
  }
}

// The table byte of id 122 decides which 128 bytes move. The window from 0x400 to 0x57F reaches
// past both slots on either side, so a copy that is too long, too short or shifted leaves a wrong
// byte. The copy makes no calls at all.
TEST_F(FtColourAnimation, CopyMovesTheWholeSlotOfTheId) {
  struct Case {
    u8 flag;
    u32 slot;
  };
  for (const Case c : {Case{1, 0x488}, Case{0, 0x408}}) {
    ColRig x;
    x.f.set_u8(kTable1 + 8 * 122 + 5, c.flag);
    // Bytes at the same place in slots 0 and 1 differ by 0x80 (128 x 7 modulo 256), so copying
    // from the wrong slot cannot pass by chance.
    for (u32 i = 0; i < 0x180; ++i) x.f.set_u8(kFighter + 0x400 + i, u8(i * 7 + 1));
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kOther;
    r.gpr[5] = 122;
    x.f.call(kCopy);
    for (u32 i = 0; i < 0x180; ++i) {
      const u32 off = 0x400 + i;
      const bool copied = off >= c.slot && off < c.slot + 128;
      EXPECT_EQ(rt::read8(x.f.cpu(), kOther + off), copied ? u8(i * 7 + 1) : 0) << std::hex << off;
    }
    EXPECT_TRUE(x.f.calls().empty());
  }
}

// A nonzero step leads to a clear, a re-arm and another step of the same slot, and the update
// moves on only when the step answers 0. Slot 2 therefore steps twice, slot 0 three times and slot
// 1 once. A step stub that never reached 0 would keep the guest loop running.
TEST_F(FtColourAnimation, UpdateStepsSlotsTwoZeroOneUntilEachStepsQuietly) {
  // Each slot's step answers from its own list, then 0.
  std::map<u32, std::deque<u32>> answers{{kSlot2, {1}}, {kSlot0, {1, 1}}, {kSlot1, {}}};
  f.stub(kStep, [&](rt::Cpu& cpu) {
    auto& q = answers[cpu.regs.gpr[4]];
    cpu.regs.gpr[3] = q.empty() ? 0 : q.front();
    if (!q.empty()) q.pop_front();
  });
  // Slot 0's first re-arm makes it run a non-zero entry: slot 1 then takes
  // the other command table.
  f.stub(kStart, [](rt::Cpu& cpu) {
    if (cpu.regs.gpr[4] == 8) rt::write32(cpu, kFighter + 0x430, 4);
  });
  f.set_u8(kFighter + 0x2226, 0x08);
  f.set_u32(kFighter + 0x18F0, 1);
  f.set_u8(kFighter + 0x2221, 0x21);
  f.set_u32(kKindHooks + 4 * 3, kHook);
  f.stub(kHammerState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // The update is given the object and finds the fighter through it, unlike the clear, stop and
  // re-arm routines, which take the fighter.
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kUpdate);
  EXPECT_EQ(trace(), (std::vector<std::string>{
                         "80014258(80510000, 80500508, 800BFF34)",
                         "80014498(80500508)",
                         "800BFFD0(80500000,128,0)",
                         "80014258(80510000, 80500508, 800BFF34)",
                         "80014258(80510000, 80500408, 800BFF34)",
                         "80014498(80500408)",
                         "800BFFD0(80500000,8,0)",
                         "80014258(80510000, 80500408, 800BFF34)",
                         "80014498(80500408)",
                         "800BFFD0(80500000,8,0)",
                         "80014258(80510000, 80500408, 800BFF34)",
                         "80014258(80510000, 80500488, 800BFF70)",
                     }));
  std::vector<std::pair<u32, u32>> steps;
  for (const auto& c : f.calls_to(kStep)) steps.emplace_back(c.arg(4), c.arg(5));
  EXPECT_EQ(steps, (std::vector<std::pair<u32, u32>>{{kSlot2, kCommands},
                                                     {kSlot2, kCommands},
                                                     {kSlot0, kCommands},
                                                     {kSlot0, kCommands},
                                                     {kSlot0, kCommands},
                                                     {kSlot1, kCommandsAlt}}));
  // The update sets bit 0x10 and keeps the others: 0x21 | 0x10 = 0x31.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x31);
  // Each slot's step, clear and re-arm return to their own sites.
  using skeleton_test::site;
  for (const auto& c : f.calls()) {
    const u32 slot = c.arg(c.target == kStep ? 4 : 3);
    // Picks the slot's step from the list planted for kUpdate; its clear is the next entry. The
    // only starts in this run are 128 at entry 2 and 8 at entry 6.
    const u32 n = slot == kSlot2 ? 0 : slot == kSlot0 ? 3 : 9;
    if (c.target == kStep) {
      EXPECT_EQ(c.lr, site(kUpdate, n)) << std::hex << slot;
    } else if (c.target == kClear) {
      EXPECT_EQ(c.lr, site(kUpdate, n + 1)) << std::hex << slot;
    } else if (c.target == kStart) {
      EXPECT_EQ(c.lr, site(kUpdate, c.arg(4) == 128 ? 2 : 6)) << c.arg(4);
    }
  }
}

// Bit 0x80 at +0x2221 would call for colour 9, but re-arming happens only after a nonzero step, so
// nothing is started. The one store to the fighter is 0x80 | 0x10 = 0x90.
TEST_F(FtColourAnimation, UpdateOfIdleSlotsStepsEachOnceAndRaisesTheLightFlag) {
  f.stub(kStep, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.set_u8(kFighter + 0x2221, 0x80);
  f.cpu().regs.gpr[3] = kGObj;
  const auto log = f.call(kUpdate);
  EXPECT_EQ(f.calls().size(), 3u);
  std::vector<std::string> fighter_stores;
  // Keeps stores to addresses starting with 805, where the test objects lie, and drops the rest,
  // such as stack writes.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("805", 0) == 0) fighter_stores.push_back(s);
  EXPECT_EQ(fighter_stores, std::vector<std::string>{"80502221: 90"});
  std::vector<u32> slots;
  for (const auto& c : f.calls_to(kStep)) slots.push_back(c.arg(4));
  EXPECT_EQ(slots, (std::vector<u32>{kSlot2, kSlot0, kSlot1}));
  EXPECT_EQ(f.calls_to(kStep)[2].arg(5), kCommands);
}

// Slot 1 answers 1 once and then 0. Its re-arm goes through the hook and the hammer state as in
// kRearm1, but starts 106 through kStart instead of calling the runner directly.
TEST_F(FtColourAnimation, SlotOneRearmInTheUpdateStarts106ByCall) {
  std::deque<u32> answers{1};
  f.stub(kStep, [&](rt::Cpu& cpu) {
    u32 a = 0;
    if (cpu.regs.gpr[4] == kSlot1 && !answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    cpu.regs.gpr[3] = a;
  });
  f.stub(kStart);
  f.stub(kHammerState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kKindHooks + 4 * 3, kHook);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kUpdate);
  // Slots 2, 0, 1 with the first command table, +0x430 being 0.
  EXPECT_EQ(trace(), (std::vector<std::string>{
                         "80014258(80510000, 80500508, 800BFF34)", "80014258(80510000, 80500408, 800BFF34)",
                         "80014258(80510000, 80500488, 800BFF34)", "80014498(80500488)", "80590000(80510000)",
                         "800C53E4(80500000)", "800BFFD0(80500000,106,0)", "80014258(80510000, 80500488, 800BFF34)"}));
}

// The opcode minus 21 indexes a table of three pointers, so opcode 23 takes entry 2 and lands at
// 0x80591200. The two tables lie 12 bytes apart, back to back. Object and slot reach the handler
// unchanged in r3 and r4.
TEST_F(FtColourAnimation, CommandCallbacksCallTheirTablesEntryForTheOpcode) {
  struct Case {
    u32 fn, table, opcode;
  };
  for (const Case c : {Case{kCommands, 0x803C6AD0, 21}, Case{kCommands, 0x803C6AD0, 23}, Case{kCommandsAlt, 0x803C6ADC, 22}}) {
    ColRig x;
    for (u32 k = 0; k < 3; ++k) {
      x.f.stub(0x80591000 + 0x100 * k);
      // The last entry has its two low bits set, and the branch must drop them to hit the stub.
      x.f.set_u32(c.table + 4 * k, 0x80591000 + 0x100 * k + (k == 2 ? 3 : 0));
    }
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = kSlot1;
    r.gpr[5] = c.opcode;
    x.f.call(c.fn);
    ASSERT_EQ(x.f.calls().size(), 1u);
    EXPECT_EQ(x.f.calls()[0].target, 0x80591000 + 0x100 * (c.opcode - 21)) << c.opcode;
    EXPECT_EQ(x.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(x.f.calls()[0].arg(4), kSlot1);
  }
}

// The same pairs are planted as call sites in ColRig, so the two lists have to agree.
TEST_F(FtColourAnimation, ForwardersPassTheirArgumentsToTheirHandler) {
  const std::pair<u32, u32> rows[] = {{0x800BFE74, 0x80071028}, {0x800BFE94, 0x800711DC}, {0x800BFEB4, 0x80071B50},
                                      {0x800BFED4, 0x80071CA4}, {0x800BFEF4, 0x800730B8}, {0x800BFF14, 0x80073108}};
  for (const auto& [fwd, handler] : rows) {
    ColRig x;
    x.f.stub(handler);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = kSlot2;
    x.f.call(fwd);
    ASSERT_EQ(x.f.calls().size(), 1u) << std::hex << fwd;
    EXPECT_EQ(x.f.calls()[0].target, handler);
    EXPECT_EQ(x.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(x.f.calls()[0].arg(4), kSlot2);
  }
}

// Both entries must make the same stores in the same order, one bit at a time: 0x01 becomes 0x81,
// 0xC1 and 0xE1 at +0x221E, 0x02 becomes 0x42 at +0x2219, and 0x08 becomes 0x18 and 0x58 at
// +0x221F. The starting values are nonzero to show that existing bits survive. Between them, the
// word at +8 of the object that +0x890 points to is set to 1.
TEST_F(FtColourAnimation, SleepEntryChangesStateAndRaisesTheSleepFlagsInOrder) {
  for (const u32 fn : {kSleep, kSleepNotify}) {
    ColRig x;
    x.f.set_u32(kFighter + 0x890, kCamera);
    x.f.set_u8(kFighter + 0x221E, 0x01);
    x.f.set_u8(kFighter + 0x2219, 0x02);
    x.f.set_u8(kFighter + 0x221F, 0x08);
    x.f.set_u8(kFighter + 0xC, 2);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kGObj;
    const auto log = x.f.call(fn);
    std::vector<std::string> stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("805", 0) == 0) stores.push_back(s);
    EXPECT_EQ(stores, (std::vector<std::string>{"8050221E: 81", "8050221E: C1", "8050221E: E1", "80502219: 42",
                                                "80522008: 00000001", "8050221F: 18", "8050221F: 58"}))
        << std::hex << fn;
    const auto change = x.f.calls_to(kChangeMotion);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].arg(3), kGObj);
    EXPECT_EQ(change[0].arg(4), 11u);
    EXPECT_EQ(change[0].arg(5), 0u);
    EXPECT_EQ(change[0].arg(6), 0u);
    EXPECT_EQ(change[0].farg(1), 0.0);
    EXPECT_EQ(change[0].farg(2), 1.0);
    EXPECT_EQ(change[0].farg(3), 0.0);
  }
}

// Bit 0x04 at +0x2222 decides whether the entity is looked up at all, and a null entity skips the
// event, but the game data is told in each case. The lookup and that notice both take the byte at
// +0xC, here 3. The notice also gets bit 0x08 of +0x221F reduced to 0 or 1.
TEST_F(FtColourAnimation, SleepNotificationTellsTheEntityAndTheGameData) {
  constexpr u32 kEntity = 0x80530000;
  struct Case {
    u8 pass_on;
    u32 entity;
    u8 flags;
    u32 notified_flag;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {0x00, kEntity, 0x00, 0, {kChangeMotion, kGameNotify}},
      {0x04, 0, 0x08, 1, {kChangeMotion, kEntityAt, kGameNotify}},
      {0x04, kEntity, 0x00, 0, {kChangeMotion, kEntityAt, kEntityEvent, kGameNotify}},
  };
  for (const Case& c : cases) {
    ColRig x;
    x.f.stub(kEntityAt, [e = c.entity](rt::Cpu& cpu) { cpu.regs.gpr[3] = e; });
    x.f.set_u32(kFighter + 0x890, kCamera);
    x.f.set_u8(kFighter + 0x2222, c.pass_on);
    x.f.set_u8(kFighter + 0x221F, c.flags);
    x.f.set_u8(kFighter + 0xC, 3);
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kSleepNotify);
    std::vector<u32> targets;
    // Compares the whole list of targets, so an extra call fails the test as surely as a missing
    // one.
    for (const auto& call : x.f.calls()) targets.push_back(call.target);
    EXPECT_EQ(targets, c.calls);
    if (c.pass_on) {
      EXPECT_EQ(x.f.calls_to(kEntityAt)[0].arg(3), 3u);
      EXPECT_EQ(x.f.calls_to(kEntityAt)[0].arg(4), 1u);
    }
    if (!x.f.calls_to(kEntityEvent).empty()) {
      EXPECT_EQ(x.f.calls_to(kEntityEvent)[0].arg(3), kEntity);
      EXPECT_EQ(x.f.calls_to(kEntityEvent)[0].arg(4), 1u);
    }
    EXPECT_EQ(x.f.calls_to(kGameNotify)[0].arg(3), 3u);
    EXPECT_EQ(x.f.calls_to(kGameNotify)[0].arg(4), c.notified_flag);
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_colour_animation_test
