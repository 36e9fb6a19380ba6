// The fixture stops at the return of any call, the outermost or one a port
// makes, that hands its caller a register it keeps (r14-r31, f14-f31)
// changed, naming the function and the register; a port that puts each
// back, and a function whose guest code hands them on changed, pass. A
// stand-in may spoil the volatile registers only. An unwind and a jump past
// the caller are no return.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "testing/fatal_text.h"

namespace korv::game::testing {
namespace {

constexpr u32 kOSSetAlarm = 0x803439C8;
constexpr u32 kRun = 0x803480F8;
constexpr u32 kCallee = 0x80343AAC;  // OSCancelAlarm
constexpr u32 kOuter = 0x80343A30;   // OSSetPeriodicAlarm

// r3 kept in r31 and f1 in f31 across a call, saved in the frame.
void keeps(rt::Cpu& cpu, bool puts_r31_back, bool puts_f31_back) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  rt::write64(cpu, r.gpr[1] + 8, std::bit_cast<u64>(r.fpr[31].ps0));
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  r.gpr[31] = r.gpr[3];
  r.fpr[31].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, kCallee, kOSSetAlarm + 32);
  if (puts_f31_back) r.fpr[31].ps0 = std::bit_cast<f64>(rt::read64(cpu, r.gpr[1] + 8));
  if (puts_r31_back) r.gpr[31] = rt::read32(cpu, r.gpr[1] + 20);
}
void puts_both_back(rt::Cpu& cpu) { keeps(cpu, true, true); }
void leaves_r31(rt::Cpu& cpu) { keeps(cpu, false, true); }
void leaves_both(rt::Cpu& cpu) { keeps(cpu, false, false); }

// A stand-in that spoils every volatile register, as any callee may.
void spoils_volatile(rt::Cpu& cpu) {
  for (const u32 n : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) cpu.regs.gpr[n] = 0xDEAD0000 | n;
  for (u32 n = 0; n < 14; ++n) cpu.regs.fpr[n].ps0 = -1.0 - n;
}
// One that spoils r14 as well, which no guest callee does.
void spoils_r14(rt::Cpu& cpu) {
  spoils_volatile(cpu);
  cpu.regs.gpr[14] = 0xDEAD000E;
}

struct Case {
  const char* what;
  u32 addr;
  rt::HostFn port;
  const char* stop;  // null when the call returns
  void (*stand_in)(rt::Cpu&) = spoils_volatile;
};

TEST(PortFixtureCall, StopsAPortOrStandInThatReturnsWithARegisterItsCallerKeepsChanged) {
  const Case cases[] = {
      {"both put back", kOSSetAlarm, puts_both_back, nullptr},
      {"r31 left changed", kOSSetAlarm, leaves_r31,
       "OSSetAlarm returned with callee-saved registers changed: r31 at return: port leaves 0x80700000, entry "
       "0x8054a000"},
      {"r31 and f31 left changed", kOSSetAlarm, leaves_both,
       "OSSetAlarm returned with callee-saved registers changed: r31 at return: port leaves 0x80700000, entry "
       "0x8054a000; f31 at return: port leaves 0x3ff8000000000000, entry 0x4004000000000000"},
      // Its guest code comes back to its caller with r31 holding the address.
      {"a function that sets r31 for its caller", kRun, leaves_r31, nullptr},
      {"a stand-in that spoils r14", kOSSetAlarm, puts_both_back,
       "OSCancelAlarm returned with callee-saved registers changed: r14 at return: stand-in leaves 0xdead000e, "
       "entry 0x5eed000e",
       spoils_r14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    f.stub(kCallee, c.stand_in);
    rt::register_fn(f.cpu(), c.addr, c.port, rt::return_kind::none);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0x80700000;
    r.gpr[31] = 0x8054A000;
    r.fpr[1].ps0 = 1.5;
    r.fpr[31].ps0 = 2.5;
    if (c.stop) {
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(c.addr); }), c.stop);
    } else {
      f.call(c.addr);
      EXPECT_EQ(f.calls_to(kCallee).size(), 1u);
    }
  }
}

// A port between the fixture's call and the inner port: it puts back what it
// saved, so only the check at the inner port's own return sees what the
// inner one left.
void calls_inner(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[1] + 8, r.gpr[30]);
  rt::write32(cpu, r.gpr[1] + 12, r.gpr[31]);
  rt::call_guest(cpu, kOSSetAlarm, kOuter + 8);
  r.gpr[30] = rt::read32(cpu, r.gpr[1] + 8);
  r.gpr[31] = rt::read32(cpu, r.gpr[1] + 12);
}
void leaves_r30(rt::Cpu& cpu) {
  cpu.regs.gpr[30] = 0x30303030;
  rt::call_guest(cpu, kCallee, kOSSetAlarm + 32);
}
// Changes r14, as a longjmp's restore does, and leaves by a jump past its
// caller.
void jumps_away(rt::Cpu& cpu) {
  cpu.regs.gpr[14] = 0x14141414;
  rt::jump_guest(cpu, 0x80001900);
}
// Takes the jump and puts r14 back, as guest code continuing there would.
void resumes(rt::Cpu& cpu) {
  const u32 r14 = cpu.regs.gpr[14];
  const rt::ResumePoint resumed = rt::call_guest_resumable(cpu, kOSSetAlarm, kOuter + 8);
  EXPECT_EQ(resumed.jumped, 1u);
  cpu.regs.gpr[14] = r14;
}

TEST(PortFixtureCall, ChecksEveryCallAPortMakesAtItsOwnReturn) {
  {
    SCOPED_TRACE("an inner port that leaves r31, hidden by its caller's restore");
    PortFixture f;
    f.stub(kCallee);
    rt::register_fn(f.cpu(), kOuter, calls_inner, rt::return_kind::none);
    rt::register_fn(f.cpu(), kOSSetAlarm, leaves_r31, rt::return_kind::none);
    f.cpu().regs.gpr[3] = 0x80700000;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kOuter); }),
              "OSSetAlarm returned with callee-saved registers changed: r31 at return: port leaves 0x80700000, entry "
              "0x5eed001f");
  }
  {
    SCOPED_TRACE("a jump past the caller is no return");
    PortFixture f;
    rt::register_fn(f.cpu(), kOuter, resumes, rt::return_kind::none);
    rt::register_fn(f.cpu(), kOSSetAlarm, jumps_away, rt::return_kind::none);
    f.call(kOuter);
    EXPECT_EQ(f.cpu().regs.gpr[14], 0x5EED000Eu);
  }
  {
    SCOPED_TRACE("an unwind is no return: the stop passes on as it is");
    PortFixture f;
    f.stub(kCallee, [](rt::Cpu& c) {
      c.regs.gpr[30] = 0;
      vozaz("the stand-in stops");
    });
    rt::register_fn(f.cpu(), kOSSetAlarm, leaves_r30, rt::return_kind::none);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kOSSetAlarm); }), "the stand-in stops");
  }
}

// The code a replay inserts into the name-tag process leaves r18 and f15-f17
// as it set them: only the replay's variant of the function is let off, never
// the ordinary port at the same address.
TEST(CalleeSavedDifferences, TheNameTagBoxRowHoldsForTheReplaysVariantOnly) {
  constexpr u32 kNameTag = 0x802FCC44;
  PortFixture f;
  CalleeSaved entry = callee_saved(f.cpu().regs);
  rt::Regs after = f.cpu().regs;
  after.gpr[18] = 0x43300000;
  after.fpr[15].ps0 = 8.0;
  const CalleeSaved at_return = callee_saved(after);
  f.register_unit("vantor/if/ifnametag");
  EXPECT_EQ(callee_saved_differences(f.cpu(), kNameTag, "port", entry, at_return),
            (std::vector<std::string>{"r18 at return: port leaves 0x43300000, entry 0x5eed0012",
                                      "f15 at return: port leaves 0x4020000000000000, entry 0x40b00f0000000000"}));
  rt::register_fn(f.cpu(), kNameTag, patched_fixture::row("fn_802FCC44").host, rt::return_kind::none);
  EXPECT_TRUE(callee_saved_differences(f.cpu(), kNameTag, "port", entry, at_return).empty());
}

}  // namespace
}  // namespace korv::game::testing
