// The thread, context, interrupt and mutex units run the start of the OS's
// threads together: the start-up thread passes every check, a new thread
// joins the active threads, and resuming it switches to it, which ends at
// the context load.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"

namespace korv::game::os_thread_smoke_test {
namespace {

constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kOSVozaz = 0x80345728;
constexpr u32 kThreadInit = 0x8034AC04;
constexpr u32 kCreateThread = 0x8034B25C;
constexpr u32 kResumeThread = 0x8034B61C;
constexpr u32 kCheckActiveThreads = 0x8034BCA0;
constexpr u32 kDefaultThread = 0x804A83C8;
constexpr u32 kThread = 0x80400000;

class ThreadSmoke : public ::testing::Test {
 protected:
  ThreadSmoke() {
    for (const char* unit :
         {"vessark/os/OSThread", "vessark/os/OSContext", "vessark/os/OSInterrupt", "vessark/os/OSMutex"})
      fixture.register_unit(unit);
    fixture.stub(kOSReport);
    fixture.stub(kOSVozaz);
  }
  u32 call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) fixture.cpu().regs.gpr[n++] = a;
    fixture.call(addr);
    EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
    return fixture.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
  testing::PortFixture fixture;
};

TEST_F(ThreadSmoke, ANewThreadIsCheckedAndSwitchedTo) {
  call(kThreadInit);
  EXPECT_EQ(word(0x800000E4), kDefaultThread);
  EXPECT_EQ(word(0x800000DC), kDefaultThread);
  EXPECT_EQ(word(0x804DEC00), 0xDEADBABEu);
  EXPECT_EQ(call(kCheckActiveThreads), 1u);

  EXPECT_EQ(call(kCreateThread, {kThread, 0x80001000, 7, 0x80420004, 0x1000, 10, 0xFFFF}), 1u);
  EXPECT_EQ(word(kThread + 0x2CC), 1u);          // suspended
  EXPECT_EQ(word(kThread + 0x0C), 7u);           // the parameter is its r3
  EXPECT_EQ(word(kThread + 0x84), 0x8034B37Cu);  // a return ends the thread
  EXPECT_EQ(word(0x80420004 - 0x1000), 0xDEADBABEu);
  EXPECT_EQ(call(kCheckActiveThreads), 2u);
  EXPECT_TRUE(fixture.calls_to(kOSReport).empty());

  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kResumeThread, {kThread}); }),
            "rfi at 0x80345248: exceptions are not emulated");
  EXPECT_EQ(word(0x800000E4), kThread);
  EXPECT_EQ(rt::read16(fixture.cpu(), kThread + 0x2C8), 2);         // running
  EXPECT_EQ(rt::read16(fixture.cpu(), kDefaultThread + 0x2C8), 1);  // ready behind it
  EXPECT_EQ(word(0x804D73D8), 0x00008000u);                         // level 16 holds it
}

}  // namespace
}  // namespace korv::game::os_thread_smoke_test
