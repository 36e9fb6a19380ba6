// The reboot into the disc's reboot code: the shutdown to a plain context, the
// disc driver's reset, the two reads with their polling, and the jump; every
// call with the return address after its guest bl.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kRun = 0x803480F8;
constexpr u32 kCallback = 0x80348138;
constexpr u32 kOSReboot = 0x80348144;
constexpr u32 kHeader = 0x804A7D40, kSaveStart = 0x804D7390, kSaveEnd = 0x804D7394, kPrepared = 0x804D7398;
// OSReboot opens a frame of 0x348 bytes. Its command blocks lie at offsets 0x10 and 0x40 and its
// temporary context at 0x70, so the expected pointers below depend on this size.
constexpr u32 kFrame = testing::kStackTop - 0x348;

struct Reboot : Os {
  // Each call as "Name@LR", in order.
  Lines lrs;
  // The state that each read leaves in its command block: 0 is done, and the failing cases use -1,
  // 2 and 11. The first element is the one used.
  std::vector<i32> header_states{0}, code_states{0};
  u32 header_s = 0x1000, header_t = 0x41;
  u32 check_disk = 1;
  // Pass false to let the port of Run execute; otherwise it is traced and returns to OSReboot.
  explicit Reboot(bool stub_run = true) : Os({"vessark/os/OSReboot"}) {
    const auto traced = [this](u32 addr, const char* name, int args, std::function<void(rt::Cpu&)> effect = nullptr) {
      // The name and the effect are captured by value because the stub runs after this
      // constructor's locals are gone.
      stub(addr, name, args, [this, name = std::string(name), effect](rt::Cpu& c) {
        lrs.push_back(name + fmt::format("@{:X}", c.regs.lr));
        if (effect) effect(c);
      });
    };
    traced(kOSDisableInterrupts, "OSDisableInterrupts", 0, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    traced(kOSEnableInterrupts, "OSEnableInterrupts", 0);
    traced(0x80345254, "OSClearContext", 1);
    traced(0x8034508C, "OSSetCurrentContext", 1);
    traced(0x80337DE8, "DVDInit", 0);
    traced(0x80339BF8, "DVDSetAutoInvalidation", 1);
    traced(0x8033A034, "__DVDPrepareResetAsync", 1);
    traced(0x80339F50, "DVDCheckDisk", 0, [this](rt::Cpu& c) { c.regs.gpr[3] = check_disk; });
    traced(0x8034772C, "__OSMaskInterrupts", 1);
    traced(0x803477B4, "__OSUnmaskInterrupts", 1);
    traced(0x803448D4, "ICInvalidateRange", 2);
    traced(0x8034490C, "ICFlashInvalidate", 0);
    if (stub_run) traced(kRun, "Run", 1);
    // A failed command is retried by the hot reset, which here marks it done.
    traced(0x80348404, "__OSDoHotReset", 1, [this](rt::Cpu& c) {
      for (u32 block : {kFrame + 0x40, kFrame + 0x10}) rt::write32(c, block + 0x0C, 0);
    });
    traced(0x80339964, "DVDReadAbsAsyncForBS", 5, [this](rt::Cpu& c) {
      // Both reads share one function; the buffer in r4 tells the header read from the code read.
      const bool header = c.regs.gpr[4] == kHeader;
      if (header) {
        rt::write32(c, kHeader + 0x14, header_s);
        rt::write32(c, kHeader + 0x18, header_t);
      }
      rt::write32(c, c.regs.gpr[3] + 0x0C, u32((header ? header_states : code_states)[0]));
    });
    // The callback sets this word when the drive reset is done. It is preset because the stubbed
    // reset does not call back.
    fx.set_u32(kPrepared, 1);
    fx.set_u32(kSaveStart, 0x80A00000);
    fx.set_u32(kSaveEnd, 0x80B00000);
  }
};

TEST(OSReboot, ReadsTheRebootCodeAndRunsIt) {
  Reboot os;
  const Lines stores = os.call(kOSReboot, {7, 0x1234});
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", fmt::format("OSClearContext({:X})", kFrame + 0x70),
                               fmt::format("OSSetCurrentContext({:X})", kFrame + 0x70), "DVDInit()",
                               "DVDSetAutoInvalidation(1)", "__DVDPrepareResetAsync(80348138)", "DVDCheckDisk()",
                               "__OSMaskInterrupts(FFFFFFE0)", "__OSUnmaskInterrupts(400)", "OSEnableInterrupts()",
                               fmt::format("DVDReadAbsAsyncForBS({:X}, {:X}, 20, 2440, 0)", kFrame + 0x40, kHeader),
                               fmt::format("DVDReadAbsAsyncForBS({:X}, 81300000, 60, 3460, 0)", kFrame + 0x10),
                               "ICInvalidateRange(81300000, 60)", "Run(81300000)"}));
  EXPECT_EQ(os.lrs, (Lines{"OSDisableInterrupts@8034816C", "OSClearContext@803481A4", "OSSetCurrentContext@803481AC",
                           "DVDInit@803481B0", "DVDSetAutoInvalidation@803481B8", "__DVDPrepareResetAsync@803481C4",
                           "DVDCheckDisk@803481C8", "__OSMaskInterrupts@803481E0", "__OSUnmaskInterrupts@803481E8",
                           "OSEnableInterrupts@803481EC", "DVDReadAbsAsyncForBS@80348218",
                           "DVDReadAbsAsyncForBS@8034829C", "ICInvalidateRange@803482EC", "Run@803482F4"}));
  // The flag byte at 0x800030E2 makes OSGetResetCode answer 0x80000000 after the restart, and
  // ClearArena then spares the region given by the last two words. The stores come before the
  // reads, so they are in place when the new code starts.
  const Lines head(stores.begin(), stores.begin() + 5);
  EXPECT_EQ(head, (Lines{w32(0x817FFFFC, 7), w32(0x817FFFF8, 0), w8(0x800030E2, 1), w32(0x812FDFF0, 0x80A00000),
                         w32(0x812FDFEC, 0x80B00000)}));
  EXPECT_EQ(os.cpu().regs.gpr[1], testing::kStackTop);  // Run came back: the epilogue ran
}

TEST(OSReboot, TheCodeLengthRoundsUpTo32Bytes) {
  // The length is rounded up to a multiple of 32: 0x41 becomes 0x60, while 0x40 and 0 stay. The
  // disc offset is 0x2440 + 0x20 + header_s, so 0x20 gives 0x2480.
  for (const auto& [t, length] : {std::pair{0x40u, 0x40u}, std::pair{0x41u, 0x60u}, std::pair{0u, 0u}}) {
    SCOPED_TRACE(t);
    Reboot os;
    os.header_t = t;
    os.header_s = 0x20;
    os.call(kOSReboot, {0, 0});
    EXPECT_EQ(os.trace_of({"DVDReadAbsAsyncForBS"}).at(1),
              fmt::format("DVDReadAbsAsyncForBS({:X}, 81300000, {:X}, 2480, 0)", kFrame + 0x10, length));
  }
}

TEST(OSReboot, ARejectedDiscOrAFailedCommandHotResets) {
  {
    SCOPED_TRACE("the disc check fails");
    Reboot os;
    os.check_disk = 0;
    os.call(kOSReboot, {9, 0});
    EXPECT_EQ(os.trace_of({"__OSDoHotReset"}), (Lines{"__OSDoHotReset(9)"}));
    // Index 7 is the call straight after DVDCheckDisk, so the reset comes before interrupts are
    // unmasked or anything is read.
    EXPECT_EQ(os.lrs.at(7), "__OSDoHotReset@803481D8");
  }
  // These three states take the same path after the header read and cause one hot reset with the
  // caller's code.
  for (const auto& [state, lr] : {std::pair{-1, 0x80348258u}, std::pair{2, 0x80348258u}, std::pair{11, 0x80348258u}}) {
    SCOPED_TRACE(state);
    Reboot os;
    os.header_states = {state};
    os.call(kOSReboot, {3, 0});
    EXPECT_EQ(os.trace_of({"__OSDoHotReset"}), (Lines{"__OSDoHotReset(3)"}));
    Lines resets;
    for (const std::string& l : os.lrs)
      if (l.rfind("__OSDoHotReset", 0) == 0) resets.push_back(l);
    EXPECT_EQ(resets, (Lines{fmt::format("__OSDoHotReset@{:X}", lr)}));
  }
  // A failed code read resets from its own call site, which the return address shows.
  Reboot code;
  code.code_states = {-1};
  code.call(kOSReboot, {3, 0});
  Lines resets;
  for (const std::string& l : code.lrs)
    if (l.rfind("__OSDoHotReset", 0) == 0) resets.push_back(l);
  EXPECT_EQ(resets, (Lines{"__OSDoHotReset@803482DC"}));
}

TEST(Run, ReturnsWhenGivenItsCallersAddressAndJumpsOtherwise) {
  Reboot os(false);
  os.cpu().regs.gpr[31] = 0x31313131;
  // The target is the caller's own return address, so the jump comes back without an epilogue.
  // That leaves r1 24 bytes low and r31 holding the target, with the old r31 still in the frame.
  os.call(kRun, {testing::kReturnAddress});
  EXPECT_EQ(os.cpu().regs.gpr[1], testing::kStackTop - 24);
  EXPECT_EQ(os.cpu().regs.gpr[31], testing::kReturnAddress);
  EXPECT_EQ(os.word(testing::kStackTop - 4), 0x31313131u);
  EXPECT_EQ(os.lrs, (Lines{"OSDisableInterrupts@80348110", "ICFlashInvalidate@80348114"}));

  Reboot jump(false);
  jump.stub(0x80500000, "Target", 0);
  jump.call(kRun, {0x80500000});
  EXPECT_EQ(jump.trace_of({"Target"}), (Lines{"Target()"}));

  Reboot done;
  done.fx.set_u32(kPrepared, 0);
  EXPECT_EQ(done.call(kCallback), (Lines{w32(kPrepared, 1)}));
}

// Run leaves r1 24 bytes lower, which the interpreted side of a check cannot
// return from; Callback is checked.
TEST(RebootLockstep, CallbackMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub5_reboot());
  bench.register_unit("vessark/os/OSReboot");
  expect_lockstep_match(bench.check(kCallback));
}

}  // namespace
}  // namespace korv::game::sub5
