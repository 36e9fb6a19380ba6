// The debugger hooks, the processor-register accessors, the module words and
// the system-call vector copy of the guest OS.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/sprs.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

// Runs small guest OS routines one at a time by address and compares what they leave behind: r3,
// the processor registers, the list of memory stores and the trace of stubbed callees. The
// debugger cases hang on one pointer word, which is 0 until DBInit fills it and which the later
// queries follow. The accessor cases write a special register through one routine and read it back
// through another or directly. The last cases pin the order of the module-word stores and of the
// copy, flush and invalidate steps.
constexpr u32 kDBInit = 0x80335EC0;
constexpr u32 kDBIsDebuggerPresent = 0x80335EE8;
constexpr u32 kDBExceptionDestinationAux = 0x80335F04;
constexpr u32 kDBExceptionDestination = 0x80335F4C;
constexpr u32 kDBIsExceptionMarked = 0x80335F5C;
constexpr u32 kDBPrintf = 0x80335F78;
constexpr u32 kDBInterface = 0x804D7208;
constexpr u32 kDBVerbose = 0x804D720C;

constexpr u32 kPPCMfmsr = 0x80335E5C;
constexpr u32 kPPCMtmsr = 0x80335E64;
constexpr u32 kPPCMfhid0 = 0x80335E6C;
constexpr u32 kPPCMfl2cr = 0x80335E74;
constexpr u32 kPPCMtl2cr = 0x80335E7C;
constexpr u32 kPPCMtdec = 0x80335E84;
constexpr u32 kPPCSync = 0x80335E8C;
constexpr u32 kPPCHalt = 0x80335E94;
constexpr u32 kPPCMfhid2 = 0x80335EA8;
constexpr u32 kPPCMthid2 = 0x80335EB0;
constexpr u32 kPPCMtwpar = 0x80335EB8;

constexpr u32 kOSModuleInit = 0x80347BCC;
constexpr u32 kOSInitSystemCall = 0x8034ABA0;
constexpr u32 kSystemCallVector = 0x8034AB80;
constexpr u32 kMemcpy = 0x800031F4;

struct Db : Os {
  Db() : Os({"vessark/db/db", "vessark/base/PPCArch"}, &guest_code_sub5_db()) {}
};

TEST(DBInit, PointsTheInterfaceAtLowMemory) {
  Db os;
  os.fx.set_u32(0x80000040, 0x00000055);
  EXPECT_TRUE(os.call(kDBIsDebuggerPresent).empty());
  EXPECT_EQ(os.r(3), 0u);  // before DBInit: no interface, no record read
  // The handler is recorded 8 bytes into the record as a physical address: 0x80335F4C less
  // 0x80000000 gives 0x00335F4C. The list also fixes the order of the three stores.
  EXPECT_EQ(os.call(kDBInit), (Lines{w32(kDBInterface, 0x80000040), w32(0x80000048, 0x00335F4C), w32(kDBVerbose, 1)}));
  os.call(kDBIsDebuggerPresent);
  EXPECT_EQ(os.r(3), 0x55u);
}

TEST(DBIsExceptionMarked, TestsTheBitOfTheLowByte) {
  struct Case {
    u32 r3, mask, result;
  };
  // The result is the mask word ANDed with 1 shifted left by the low byte of r3. 0x105 gives shift
  // 5 and so 0x20, while 0x28 is a shift of 40, which moves the bit out of the word and gives 0.
  const Case cases[] = {{0x105, 0xFFFFFFFF, 0x20}, {0x108, 0x00000100, 0x100}, {0x108, 0xFFFFFEFF, 0},
                        {0x28, 0xFFFFFFFF, 0},     {40, 0xFFFFFFFF, 0},        {0x1F, 0x80000000, 0x80000000},
                        {0xFF, 0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.r3));
    Db os;
    os.fx.set_u32(kDBInterface, 0x80612000);  // the pointer is followed
    os.fx.set_u32(0x80612004, c.mask);
    EXPECT_TRUE(os.call(kDBIsExceptionMarked, {c.r3}).empty());
    EXPECT_EQ(os.r(3), c.result);
  }
  // Before DBInit the record address is 0 and the read of its word 4 is fatal.
  Db before;
  const std::string text = korv::testing::fatal_text_of([&] { before.call(kDBIsExceptionMarked, {3}); });
  EXPECT_NE(text.find("unmapped"), std::string::npos) << text;
}

TEST(DBExceptionDestination, TurnsTranslationOnAndEndsInTheUnmappedRead) {
  Db os;
  // The real callee ends in a fatal read, so it is stubbed here to let the change of MSR from
  // 0x2000 to 0x2030 be seen. The added 0x30 is the pair of PowerPC address-translation bits, and
  // r3 must reach the callee unchanged.
  os.stub(kDBExceptionDestinationAux, "__DBExceptionDestinationAux", 1);
  os.cpu().regs.msr = 0x2000;
  os.call(kDBExceptionDestination, {0x1234});
  EXPECT_EQ(os.cpu().regs.msr, 0x2030u);
  EXPECT_EQ(os.trace(), (Lines{"__DBExceptionDestinationAux(1234)"}));

  Db aux;
  std::string text = korv::testing::fatal_text_of([&] { aux.call(kDBExceptionDestinationAux); });
  // The message is lowered first so that the hexadecimal digits match in either letter case.
  for (char& ch : text) ch = char(std::tolower(ch));
  EXPECT_NE(text.find("unmapped"), std::string::npos) << text;
  EXPECT_NE(text.find("c0"), std::string::npos) << text;
}

TEST(DBPrintf, SavesItsArgumentsAndPrintsNothing) {
  for (bool floats : {false, true}) {
    SCOPED_TRACE(floats);
    Db os;
    rt::Regs& r = os.cpu().regs;
    for (u32 n = 3; n <= 10; ++n) r.gpr[n] = 0x11110000 + n;
    for (u32 n = 1; n <= 8; ++n) r.fpr[n].ps0 = 0.5 * n;
    // 0x02000000 is condition-register bit 6, which a PowerPC variadic caller sets when it passes
    // floating-point arguments. The other value sets every bit but that one, so testing a wrong
    // bit would fail.
    r.cr = floats ? 0x02000000 : 0xFDFFFFFF;
    os.call(kDBPrintf);
    // In the 112-byte frame the eight general registers lie at offsets 8 to 39 and the eight
    // doubles follow from 40 to 103. The first store is the back chain to the old stack top.
    const u32 sp = testing::kStackTop - 112;
    Lines expected{w32(sp, testing::kStackTop)};
    for (u32 n = 3; n <= 10; ++n) expected.push_back(w32(sp + 8 + 4 * (n - 3), 0x11110000 + n));
    if (floats)
      for (u32 n = 1; n <= 8; ++n) expected.push_back(w64(sp + 40 + 8 * (n - 1), std::bit_cast<u64>(0.5 * n)));
    Lines frame;
    // The word at the stack top plus 4 lies in the caller's frame and holds the saved link
    // register, so it is dropped before the frame is compared.
    for (const std::string& s : os.all_stores())
      if (s.substr(0, 8) != fmt::format("{:08X}", testing::kStackTop + 4)) frame.push_back(s);
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
  }
}

TEST(PPCArch, TheSpecialRegistersAreStoredAndReadBack) {
  struct Case {
    const char* what;
    u32 set, get, spr;
  };
  const Case cases[] = {
      {"L2CR", kPPCMtl2cr, kPPCMfl2cr, 1017},
      {"HID2", kPPCMthid2, kPPCMfhid2, 920},
      {"DEC", kPPCMtdec, 0, 22},
      {"WPAR", kPPCMtwpar, 0, 921},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db os;
    if (c.get) {
      os.call(c.get);
      EXPECT_EQ(os.r(3), 0u);  // never written
    }
    EXPECT_TRUE(os.call(c.set, {0xA5A50F0F}).empty());
    EXPECT_EQ(rt::mfspr(os.cpu().regs, c.spr), 0xA5A50F0Fu);
    if (c.get) {
      // The setter's argument is still in r3, so without this reset a getter that did nothing
      // would pass.
      os.cpu().regs.gpr[3] = 0;
      os.call(c.get);
      EXPECT_EQ(os.r(3), 0xA5A50F0Fu);
    }
  }
  Db os;
  rt::mtspr(os.cpu().regs, 1008, 0x0000C000);
  os.call(kPPCMfhid0);
  EXPECT_EQ(os.r(3), 0x0000C000u);
  os.cpu().regs.msr = 0x00009032;
  os.call(kPPCMfmsr);
  EXPECT_EQ(os.r(3), 0x9032u);
  os.call(kPPCMtmsr, {0x00002030});
  EXPECT_EQ(os.cpu().regs.msr, 0x2030u);
  const rt::Regs before = rt::clone_regs(os.cpu().regs);
  EXPECT_TRUE(os.call(kPPCSync).empty());
  EXPECT_EQ(os.cpu().regs.gpr, before.gpr);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kPPCHalt); }), "PPCHalt: the game halted");
}

TEST(OSModuleInit, ClearsTheThreeModuleWords) {
  Os os({"vessark/os/OSLink"});
  EXPECT_EQ(os.call(kOSModuleInit), (Lines{w32(0x800030CC, 0), w32(0x800030C8, 0), w32(0x800030D0, 0)}));
}

TEST(OSInitSystemCall, CopiesTheVectorToLowMemory) {
  Os os({"vessark/os/OSSync"}, &guest_code_sub5_sync());
  os.stub(kMemcpy, "memcpy", 3, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
  });
  os.stub(0x80344874, "DCFlushRangeNoSync", 2);
  os.stub(0x803448D4, "ICInvalidateRange", 2);
  // Forty distinct bytes are laid down though 28 (0x1C) are copied, so a copy that ran too long
  // would show up as extra stores.
  for (u32 i = 0; i < 40; ++i) os.fx.set_u8(kSystemCallVector + i, u8(0xC0 + i));
  const Lines stores = os.call(kOSInitSystemCall);
  // The order matters: the copied code must leave the data cache before the instruction cache is
  // invalidated, or stale instructions could be fetched.
  EXPECT_EQ(os.trace(), (Lines{"memcpy(80000C00, 8034AB80, 1C)", "DCFlushRangeNoSync(80000C00, 100)",
                               "ICInvalidateRange(80000C00, 100)"}));
  Lines expected;
  for (u32 i = 0; i < 28; ++i) expected.push_back(w8(0x80000C00 + i, u8(0xC0 + i)));
  EXPECT_EQ(stores, expected);
  EXPECT_EQ(os.fx.calls().at(0).sp, testing::kStackTop - 16);

  // The vector itself is never a function: calling it does nothing.
  const rt::Regs before = rt::clone_regs(os.cpu().regs);
  EXPECT_TRUE(os.call(kSystemCallVector).empty());
  EXPECT_EQ(os.cpu().regs.gpr, before.gpr);
}

}  // namespace
}  // namespace korv::game::sub5
