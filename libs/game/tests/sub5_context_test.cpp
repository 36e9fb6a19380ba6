// Processor contexts of the guest OS: saving and loading the registers, the
// current and floating-point-owner words, the floating-point save and load
// with and without paired singles, the two functions that end in a return
// from interrupt, the start-up and the crash dump; on the port fixture and in
// lockstep with their guest code.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/sprs.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

// Checks how the guest OS saves, loads and hands over processor state, with context records at
// fixed guest addresses. Filled records hold words made from their own offsets, so an expected
// value also names the field it must come from. Functions that end in a return from interrupt
// can't finish here; the tests catch that stop and then inspect the registers already loaded.
// Floating-point state is covered apart, because it has an owner word of its own and is saved only
// under certain bits. The lockstep tests at the end run the same functions against their guest
// code.
constexpr u32 kOSLoadFPUContextInternal = 0x80344E30;  // __OSLoadFPUContext
constexpr u32 kOSSaveFPUContextInternal = 0x80344F54;  // __OSSaveFPUContext
constexpr u32 kOSLoadFPUContext = 0x8034507C;
constexpr u32 kOSSaveFPUContext = 0x80345084;
constexpr u32 kOSSetCurrentContext = 0x8034508C;
constexpr u32 kOSGetCurrentContext = 0x803450E8;
constexpr u32 kOSSaveContext = 0x803450F4;
constexpr u32 kOSLoadContext = 0x80345174;
constexpr u32 kOSGetStackPointer = 0x8034524C;
constexpr u32 kOSClearContext = 0x80345254;
constexpr u32 kOSInitContext = 0x80345278;
constexpr u32 kOSDumpContext = 0x80345334;
constexpr u32 kOSSwitchFPUContext = 0x803455DC;
constexpr u32 kOSContextInit = 0x80345660;

constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kDBPrintf = 0x80335F78;
constexpr u32 kOSSetExceptionHandler = 0x803435B4;
constexpr u32 kCvtFp2Unsigned = 0x803228C0;

// Guest low memory holds the current context's address here, the same address without its top two
// bits in kPhysical, and the context that owns the floating-point registers in kOwner.
constexpr u32 kCurrent = 0x800000D4;
constexpr u32 kPhysical = 0x800000C0;
constexpr u32 kOwner = 0x800000D8;
constexpr u32 kCtx = 0x80611000;
constexpr u32 kOther = 0x80612000;
// Byte offsets in a context record. General register n is at 4 * n, and the two floating-point
// arrays take eight bytes per register. The last array starts at 456 and ends at 712, the size
// that fill_context() writes.
constexpr u32 kCr = 128, kLr = 132, kCtr = 136, kXer = 140, kFpr = 144, kFpscrImage = 400, kSrr0 = 408, kSrr1 = 412,
              kMode = 416, kState = 418, kGqr = 420, kPsf = 456;
constexpr u32 kHid2 = 920, kSrr0Spr = 26, kSrr1Spr = 27;

struct Contexts : Os {
  Contexts() : Os({"vessark/os/OSContext"}, &guest_code_sub5_context()) {}
};

// Used where the set of stores matters but their order does not.
Lines sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A context record of distinct words, so that a field taken from the wrong
// place shows.
void fill_context(rt::Cpu& cpu, u32 ctx) {
  // The offsets stay below 0x1000, so they don't touch the marker bits: the word at offset 132
  // reads 0x5A000084.
  for (u32 i = 0; i < 712; i += 4) rt::write32(cpu, ctx + i, 0x5A000000 | i);
}

TEST(OSSaveContext, StoresTheNonVolatileStateAndResumesWithR3One) {
  Contexts os;
  rt::Regs& r = os.cpu().regs;
  for (u32 n = 0; n < 32; ++n) r.gpr[n] = 0x100 + n;
  // The stack pointer must be valid again before the call; the other registers can keep their test
  // patterns.
  r.gpr[1] = testing::kStackTop;
  for (u32 n = 0; n < 8; ++n) r.gqr[n] = 0x200 + n;
  r.cr = 0x24000088;
  r.ctr = 0x300;
  r.xer = 0x20000000;
  r.msr = 0x9032;
  fill_context(os.cpu(), kCtx);
  Lines expected;
  for (u32 n = 13; n < 32; ++n) expected.push_back(w32(kCtx + 4 * n, 0x100 + n));
  for (u32 n = 1; n < 8; ++n) expected.push_back(w32(kCtx + kGqr + 4 * n, 0x200 + n));
  // SRR0 gets the return address and the saved r3 is 1, while the call itself returns 0. A caller
  // thus sees 0 after saving and 1 when the context is loaded later, and can tell the two apart.
  for (const auto& [offset, value] : std::vector<std::pair<u32, u32>>{{kCr, 0x24000088},
                                                                      {kLr, testing::kReturnAddress},
                                                                      {kSrr0, testing::kReturnAddress},
                                                                      {kSrr1, 0x9032},
                                                                      {kCtr, 0x300},
                                                                      {kXer, 0x20000000},
                                                                      {4, testing::kStackTop},
                                                                      {8, 0x102},
                                                                      {12, 1}})
    expected.push_back(w32(kCtx + offset, value));
  // The volatile registers r0 and r4 to r12 are not among the expected stores, so writing one of
  // them would fail.
  EXPECT_EQ(sorted(os.call(kOSSaveContext, {kCtx})), sorted(expected));
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.word(kCtx + kGqr), 0x5A000000u | kGqr);  // GQR0 is not saved
}

TEST(OSLoadContext, LoadsTheRegistersAndStopsAtTheReturnFromInterrupt) {
  struct Case {
    const char* what;
    u32 srr0, state;
    u32 srr0_after;
    bool all_gprs;
  };
  // A saved SRR0 from 0x80347364 through 0x80347374 is moved back to 0x80347364, so the
  // interrupted sequence runs again from its start and does not go on with stale register values.
  // The other cases lie just outside at either end, or far away. State bit 2 asks for the whole
  // set of general registers.
  const Case cases[] = {
      {"inside OSDisableInterrupts: restarted at its start", 0x80347370, 0x0000, 0x80347364, false},
      {"the last word of the restartable sequence", 0x80347374, 0x0000, 0x80347364, false},
      {"just past it", 0x80347378, 0x0000, 0x80347378, false},
      {"just before it, every register", 0x80347360, 0x0002, 0x80347360, true},
      {"saved on exception entry, floating point saved too", 0x80001234, 0x0003, 0x80001234, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contexts os;
    fill_context(os.cpu(), kCtx);
    os.fx.set_u32(kCtx + kSrr0, c.srr0);
    os.fx.set_u16(kCtx + kState, u16(c.state));
    rt::Regs& r = os.cpu().regs;
    // Registers that the load must leave alone keep this pattern, which differs from anything in
    // the record.
    for (u32 n = 0; n < 32; ++n) r.gpr[n] = 0xEE00 + n;
    r.gpr[1] = testing::kStackTop;
    r.gpr[3] = kCtx;
    r.msr = 0xB032;
    // The stop comes at the final instruction, after the registers have been loaded, so they can
    // be checked below.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(kOSLoadContext); }),
              "rfi at 0x80345248: exceptions are not emulated");
    EXPECT_EQ(os.word(kCtx + kSrr0), c.srr0_after);
    // State 3 becomes 1: the mark for saved floating-point registers has to stay, or they could
    // not be loaded later.
    EXPECT_EQ(os.half(kCtx + kState), c.state & ~2u);  // the all-registers bit is used up
    for (u32 n = 0; n < 32; ++n) {
      // r5 to r12 come from the record only with state bit 2 set; OSSaveContext does not store
      // them, so without the bit their words mean nothing.
      const bool loaded = n <= 4 || n >= 13 || c.all_gprs;
      EXPECT_EQ(r.gpr[n], loaded ? 0x5A000000u | (4 * n) : 0xEE00 + n) << "r" << n;
    }
    for (u32 n = 1; n < 8; ++n) EXPECT_EQ(r.gqr[n], 0x5A000000u | (kGqr + 4 * n)) << "gqr" << n;
    EXPECT_EQ(r.cr, 0x5A000000u | kCr);
    EXPECT_EQ(r.lr, 0x5A000000u | kLr);
    EXPECT_EQ(r.ctr, 0x5A000000u | kCtr);
    EXPECT_EQ(r.xer, 0x5A000000u | kXer);
    // 0xB032 loses 0x8000, external interrupts, and 0x2, recoverable. An exception taken after
    // SRR0 and SRR1 are set would overwrite both and the return would go astray.
    EXPECT_EQ(r.msr, 0x3030u);
    EXPECT_EQ(rt::mfspr(r, kSrr0Spr), c.srr0_after);
    EXPECT_EQ(rt::mfspr(r, kSrr1Spr), 0x5A000000u | kSrr1);
  }
}

// Bit 0x2000 allows floating-point use. The owner gets it in its saved SRR1, so it can go on at
// once; another context loses it there and in the live machine state, so its first floating-point
// instruction raises an exception. Bit 0x2 is set in the live state in both cases: 0xB030 becomes
// 0xB032 for the owner and 0x9032 otherwise.
TEST(OSSetCurrentContext, GivesTheFloatingPointOwnerItsEnableBit) {
  struct Case {
    const char* what;
    u32 owner, srr1, msr;
    u32 srr1_after, msr_after;
  };
  const Case cases[] = {
      {"the owner", kCtx, 0x00009032, 0x0000B030, 0x0000B032, 0x0000B032},
      {"another context", kOther, 0x0000B032, 0x0000B030, 0x00009032, 0x00009032},
      {"no owner", 0, 0xFFFFFFFF, 0x00002000, 0xFFFFDFFF, 0x00000002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contexts os;
    os.fx.set_u32(kOwner, c.owner);
    os.fx.set_u32(kCtx + kSrr1, c.srr1);
    os.cpu().regs.msr = c.msr;
    // The store list also fixes the order: current word, physical word, then the saved SRR1.
    EXPECT_EQ(os.call(kOSSetCurrentContext, {kCtx}),
              (Lines{w32(kCurrent, kCtx), w32(kPhysical, kCtx & 0x3FFFFFFF), w32(kCtx + kSrr1, c.srr1_after)}));
    EXPECT_EQ(os.cpu().regs.msr, c.msr_after);
  }
  Contexts os;
  os.fx.set_u32(kCurrent, 0x80654320);
  os.call(kOSGetCurrentContext);
  EXPECT_EQ(os.r(3), 0x80654320u);
  // The function only copies r1, so the test can point it at an address that is no real stack.
  os.cpu().regs.gpr[1] = 0x80567890;
  os.call(kOSGetStackPointer);
  EXPECT_EQ(os.r(3), 0x80567890u);
}

TEST(OSClearContext, ForgetsTheModeStateAndFloatingPointOwnership) {
  for (u32 owner : {kCtx, kOther}) {
    SCOPED_TRACE(owner);
    Contexts os;
    os.fx.set_u32(kOwner, owner);
    Lines expected{w16(kCtx + kMode, 0), w16(kCtx + kState, 0)};
    // The owner word is cleared only if it names this context; clearing it for another would
    // forget whose values are in the registers.
    if (owner == kCtx) expected.push_back(w32(kOwner, 0));
    EXPECT_EQ(os.call(kOSClearContext, {kCtx}), expected);
  }
}

TEST(OSInitContext, PreparesAFreshContextAndClearsIt) {
  Contexts os;
  // The pattern shows which fields the start-up leaves alone; without it a skipped field would
  // read the same as a cleared one.
  fill_context(os.cpu(), kCtx);
  os.fx.set_u32(kOwner, kCtx);
  os.cpu().regs.gpr[2] = 0x804DF9E0;
  os.cpu().regs.gpr[13] = 0x804DB6A0;
  const Lines stores = os.call(kOSInitContext, {kCtx, 0x80123456, 0x80FFFFF8});
  // The second argument becomes the resume address and the third the stack pointer. r2 and r13 are
  // copied from the running code to offsets 8 and 52, since they are the base registers for small
  // data and new code needs the same ones.
  Lines expected{w32(kCtx + kSrr0, 0x80123456), w32(kCtx + 4, 0x80FFFFF8),
                 w32(kCtx + kSrr1, 0x9032),     w32(kCtx + kCr, 0),
                 w32(kCtx + kXer, 0),           w32(kCtx + 8, 0x804DF9E0),
                 w32(kCtx + 52, 0x804DB6A0),    w16(kCtx + kMode, 0),
                 w16(kCtx + kState, 0),         w32(kOwner, 0)};
  // r13 is left out because it keeps its copied value, and r0 is not in the expected list at all.
  for (u32 n = 3; n < 32; ++n)
    if (n != 13) expected.push_back(w32(kCtx + 4 * n, 0));
  for (u32 n = 0; n < 8; ++n) expected.push_back(w32(kCtx + kGqr + 4 * n, 0));
  EXPECT_EQ(sorted(stores), sorted(expected));
  // The clear comes last: it is the tail call.
  EXPECT_EQ(stores.back(), w32(kOwner, 0));
  EXPECT_EQ(os.r(11), 0x9032u);
  // The saved link and count registers are not prepared and still hold the pattern.
  EXPECT_EQ(os.word(kCtx + kLr), 0x5A000000u | kLr);
  EXPECT_EQ(os.word(kCtx + kCtr), 0x5A000000u | kCtr);
}

// ---- the floating-point save and load ------------------------------------------

// Registers whose halves are exact singles, distinct per register.
void fill_fprs(rt::Regs& r) {
  for (u32 i = 0; i < 32; ++i) {
    // Quarters and halves this small fit a single exactly, so storing a half as a single loses
    // nothing and the values can be compared exactly.
    r.fpr[i].ps0 = 1.5 + i;
    r.fpr[i].ps1 = -0.25 - i;
  }
}

TEST(OSSaveFPUContext, SavesFirstHalvesTheImageAndPairsOnlyWithPairedSingles) {
  // The last value has each bit set except 0x20000000, which proves that this one bit decides
  // about the pairs.
  for (u32 hid2 : {0x00000000u, 0x20000000u, 0xDFFFFFFFu}) {
    SCOPED_TRACE(hid2);
    Contexts os;
    rt::Regs& r = os.cpu().regs;
    fill_fprs(r);
    r.fpscr = 0x000000F2;
    rt::mtspr(r, kHid2, hid2);
    // The save adds bit 1 and must keep bit 2, so 2 becomes 3.
    os.fx.set_u16(kCtx + kState, 0x0002);
    Lines expected{w16(kCtx + kState, 0x0003)};
    for (u32 i = 0; i < 32; ++i) expected.push_back(w64(kCtx + kFpr + 8 * i, std::bit_cast<u64>(1.5 + i)));
    // The status register is stored through a floating-point register, so its 0xF2 sits in the low
    // word under a fixed high word.
    expected.push_back(w64(kCtx + kFpscrImage, 0xFFF80000000000F2ull));
    if (hid2 & 0x20000000) {
      for (u32 i = 0; i < 32; ++i)
        expected.push_back(fmt::format("{:08X}: {:08X}{:08X}", kCtx + kPsf + 8 * i, std::bit_cast<u32>(f32(1.5 + i)),
                                       std::bit_cast<u32>(f32(-0.25 - i))));
    }
    // The context is the third argument here; the first two are not looked at.
    const Lines stores = os.call(kOSSaveFPUContextInternal, {0, 0, kCtx});
    // A pair may be stored as one 8-byte store or as two singles.
    Lines joined;
    // A four-byte store prints as 18 characters: eight of address, a colon, a space and eight of
    // value. Two such lines with addresses 4 apart become one line by adding the second value,
    // which starts at character 10. Only stores at or after kPsf are joined, so a double split in
    // two elsewhere still fails.
    for (std::size_t i = 0; i < stores.size(); ++i) {
      if (i + 1 < stores.size() && stores[i].size() == 18 && stores[i + 1].size() == 18 &&
          std::stoul(stores[i + 1].substr(0, 8), nullptr, 16) == std::stoul(stores[i].substr(0, 8), nullptr, 16) + 4 &&
          std::stoul(stores[i].substr(0, 8), nullptr, 16) >= kCtx + kPsf) {
        joined.push_back(stores[i] + stores[i + 1].substr(10));
        ++i;
      } else {
        joined.push_back(stores[i]);
      }
    }
    EXPECT_EQ(joined, expected);
    // f0 serves as a scratch register for the status word, so it has to be loaded again from its
    // saved slot.
    EXPECT_EQ(r.fpr[0].ps0, 1.5);  // f0 back from fpr[0]
  }
}

TEST(OSLoadFPUContext, LoadsOnlyASavedContext) {
  struct Case {
    const char* what;
    u16 state;
    u32 hid2;
    bool loads, pairs;
  };
  // State bit 1 decides whether anything is loaded, and bit 0x20000000 of HID2 whether the second
  // halves come too.
  const Case cases[] = {{"not saved", 0x0002, 0x20000000, false, false},
                        {"saved, no paired singles", 0x0001, 0x00000000, true, false},
                        {"saved, paired singles", 0x0003, 0x20000000, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contexts os;
    rt::Regs& r = os.cpu().regs;
    // 99.0 appears in neither saved array, so it marks a register half that was not loaded.
    for (u32 i = 0; i < 32; ++i) r.fpr[i].ps0 = r.fpr[i].ps1 = 99.0;
    r.fpscr = 0x11;
    rt::mtspr(r, kHid2, c.hid2);
    os.fx.set_u16(kCtx + kState, c.state);
    for (u32 i = 0; i < 32; ++i) {
      os.fx.set_f64(kCtx + kFpr + 8 * i, 2.0 + i);
      // The saved pair's first half differs on purpose from the saved double. Register 3 must end
      // as 5.0 and 3.5: the double wins in the first half, so the pairs have to be loaded before
      // the doubles.
      os.fx.set_f32(kCtx + kPsf + 8 * i, f32(-3.0 - i));
      os.fx.set_f32(kCtx + kPsf + 8 * i + 4, f32(0.5 + i));
    }
    os.fx.set_u32(kCtx + kFpscrImage, 0xFFF80000);
    os.fx.set_u32(kCtx + kFpscrImage + 4, 0x000000A2);
    // The load takes its context as the second argument, where the save takes it as the third.
    EXPECT_TRUE(os.call(kOSLoadFPUContextInternal, {0, kCtx}).empty());
    EXPECT_EQ(r.fpscr, c.loads ? 0xA2u : 0x11u);
    for (u32 i = 0; i < 32; ++i) {
      EXPECT_EQ(r.fpr[i].ps0, c.loads ? 2.0 + i : 99.0) << i;
      EXPECT_EQ(r.fpr[i].ps1, c.pairs ? 0.5 + i : 99.0) << i;
    }
  }
}

TEST(OSLoadFPUContext, TheOneArgumentFormsPassTheContextOn) {
  Contexts os;
  // The stub copies the argument register to r10, so the test can see what was passed on: r4 for
  // the load, r5 for the save.
  os.stub(kOSLoadFPUContextInternal, "__OSLoadFPUContext", 0, [](rt::Cpu& c) { c.regs.gpr[10] = c.regs.gpr[4]; });
  os.stub(kOSSaveFPUContextInternal, "__OSSaveFPUContext", 0, [](rt::Cpu& c) { c.regs.gpr[10] = c.regs.gpr[5]; });
  os.call(kOSLoadFPUContext, {kCtx});
  EXPECT_EQ(os.r(10), kCtx);
  EXPECT_EQ(os.fx.calls().back().lr, testing::kReturnAddress);  // a tail call
  os.call(kOSSaveFPUContext, {kOther});
  EXPECT_EQ(os.r(10), kOther);
  EXPECT_EQ(os.fx.calls().back().lr, testing::kReturnAddress);
}

TEST(OSSwitchFPUContext, HandsTheRegistersToTheNewOwnerAndStops) {
  struct Case {
    const char* what;
    u32 owner;
    Lines trace;
  };
  // The old owner's registers must be saved before the new ones are loaded, or its values are
  // gone. With no owner there is nothing to save, and for the same owner the registers are already
  // right.
  const Case cases[] = {
      {"from another owner",
       kOther,
       {fmt::format("__OSSaveFPUContext({:X})", kOther), fmt::format("__OSLoadFPUContext({:X})", kCtx)}},
      {"from no owner", 0, {fmt::format("__OSLoadFPUContext({:X})", kCtx)}},
      {"already the owner", kCtx, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contexts os;
    // The link registers tell the two call places apart, the load's return address being one
    // instruction after the save's.
    os.stub(kOSSaveFPUContextInternal, "__OSSaveFPUContext", 0,
            [](rt::Cpu& cpu) { EXPECT_EQ(cpu.regs.lr, 0x80345618u); });
    os.stub(kOSLoadFPUContextInternal, "__OSLoadFPUContext", 0,
            [](rt::Cpu& cpu) { EXPECT_EQ(cpu.regs.lr, 0x8034561Cu); });
    fill_context(os.cpu(), kCtx);
    os.fx.set_u16(kCtx + kState, 0x0003);
    os.fx.set_u32(kOwner, c.owner);
    rt::Regs& r = os.cpu().regs;
    r.msr = 0x8030;
    // 7 is the exception number under which OSContextInit installs this function; the context
    // comes in r4.
    r.gpr[3] = 7;
    r.gpr[4] = kCtx;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(kOSSwitchFPUContext); }),
              "rfi at 0x8034565C: exceptions are not emulated");
    EXPECT_EQ(os.word(kOwner), kCtx);
    Lines trace;
    // The calls are read from the recorded registers because the context is in r5 for one and r4
    // for the other, so a common argument count would not do.
    for (const testing::StubCall& call : os.fx.calls())
      trace.push_back(call.target == kOSSaveFPUContextInternal ? fmt::format("__OSSaveFPUContext({:X})", call.arg(5))
                                                               : fmt::format("__OSLoadFPUContext({:X})", call.arg(4)));
    EXPECT_EQ(trace, c.trace);
    // Bit 0x2000 is added to the live state, or saving and loading would themselves raise the
    // exception. The saved SRR1 gets it as well, so the interrupted instruction succeeds when it
    // is run again.
    EXPECT_EQ(r.msr, 0xA030u);
    EXPECT_EQ(rt::mfspr(r, kSrr1Spr), (0x5A000000u | kSrr1) | 0x2000);
    EXPECT_EQ(rt::mfspr(r, kSrr0Spr), 0x5A000000u | kSrr0);
    EXPECT_EQ(r.cr, 0x5A000000u | kCr);
    EXPECT_EQ(r.lr, 0x5A000000u | kLr);
    EXPECT_EQ(r.ctr, 0x5A000000u | kCtr);
    EXPECT_EQ(r.xer, 0x5A000000u | kXer);
    // The load-every-register mark, bit 2, is used up, and the floating-point mark stays.
    EXPECT_EQ(os.half(kCtx + kState), 0x0001u);
    // r3 to r5 are reloaded from offsets 12, 16 and 20, since the handler's own arguments and work
    // registers overlaid the interrupted values.
    EXPECT_EQ(r.gpr[3], 0x5A00000Cu);
    EXPECT_EQ(r.gpr[4], 0x5A000010u);
    EXPECT_EQ(r.gpr[5], 0x5A000014u);
  }
}

// ---- start-up and the dump -------------------------------------------------------

TEST(OSContextInit, InstallsTheFloatingPointHandlerAndFreesTheRegisters) {
  Contexts os;
  os.stub(kOSSetExceptionHandler, "__OSSetExceptionHandler", 2);
  os.stub(kDBPrintf, "DBPrintf", 1);
  os.fx.set_u32(kOwner, kCtx);
  // With the condition bits all set, the mark for floating-point arguments must be cleared by the
  // code and can't be clear by chance.
  os.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_EQ(os.call(kOSContextInit), (Lines{w32(kOwner, 0)}));
  // 0x803455DC is OSSwitchFPUContext, which from then on answers exception 7.
  EXPECT_EQ(os.trace(), (Lines{"__OSSetExceptionHandler(7, 803455DC)", "DBPrintf(80401FD4)"}));
  EXPECT_FALSE(os.fx.calls_to(kDBPrintf).at(0).float_args());
  EXPECT_EQ(os.fx.calls_to(kDBPrintf).at(0).sp, testing::kStackTop - 8);
}

// The report line starts with the format and the arguments given; the
// registers after them hold whatever they held.
void expect_prefix(const std::string& line, const std::string& prefix) {
  // Comparing the front part only keeps leftover register contents out of the test.
  EXPECT_EQ(line.substr(0, prefix.size()), prefix);
}

// Turns each report into a line of the format's address followed by r4 to r10 in hex. The lines
// are collected in reports, so the tests can check them by position.
struct Dump : Contexts {
  Lines reports;
  Dump() {
    interrupts();
    stub(kOSClearContext, "OSClearContext", 1);
    stub(kOSSetCurrentContext, "OSSetCurrentContext", 1);
    // The stub writes to this object's list, so the fixture must stay in place while calls are
    // made.
    stub(kOSReport, "OSReport", 7, [this](rt::Cpu& c) {
      std::string line = fmt::format("{:08X}", c.regs.gpr[3]);
      for (u32 n = 4; n <= 10; ++n) line += fmt::format(" {:X}", c.regs.gpr[n]);
      reports.push_back(line);
    });
    // The conversion answers the high word of the double it is given.
    stub(kCvtFp2Unsigned, "__cvt_fp2unsigned", 0,
         [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::bit_cast<u64>(c.regs.fpr[1].ps0) >> 32); });
  }
};

TEST(OSDumpContext, PrintsTheRegistersAndWalksAtMost16Frames) {
  Dump os;
  fill_context(os.cpu(), kCtx);
  os.fx.set_u16(kCtx + kState, 0x0000);
  // A chain of 20 frames from gpr[1].
  const u32 stack = 0x80700000;
  os.fx.set_u32(kCtx + 4, stack);
  // A frame holds the next frame's address in its first word and a return address in the second.
  // Twenty frames are more than the dump prints, so it is the limit that ends the walk.
  for (u32 i = 0; i < 20; ++i) {
    os.fx.set_u32(stack + 0x40 * i, stack + 0x40 * (i + 1));
    os.fx.set_u32(stack + 0x40 * i + 4, 0x80100000 + i);
  }
  os.call(kOSDumpContext, {kCtx});
  // One heading, 16 register lines, two lines of special registers, a heading, four quantization
  // lines, a heading and 16 frames make 41.
  ASSERT_EQ(os.reports.size(), 1u + 16 + 2 + 1 + 4 + 1 + 16);
  expect_prefix(os.reports[0], fmt::format("80401E20 {:X}", kCtx));
  for (u32 i = 0; i < 16; ++i) {
    // Each line pairs register i with i + 16. Register 1 holds the stack address in place of the
    // pattern, and each value is passed twice, for two printed forms.
    const u32 a = i == 1 ? stack : 0x5A000000 | (4 * i), b = 0x5A000000 | (4 * (i + 16));
    expect_prefix(os.reports[1 + i], fmt::format("80401E64 {:X} {:X} {:X} {:X} {:X} {:X}", i, a, a, i + 16, b, b));
  }
  expect_prefix(os.reports[17], fmt::format("80401E94 {:X} {:X}", 0x5A000000 | kLr, 0x5A000000 | kCr));
  expect_prefix(os.reports[18], fmt::format("80401EC4 {:X} {:X}", 0x5A000000 | kSrr0, 0x5A000000 | kSrr1));
  expect_prefix(os.reports[19], "80401EF4");
  for (u32 j = 0; j < 4; ++j)
    expect_prefix(os.reports[20 + j], fmt::format("80401F08 {:X} {:X} {:X} {:X}", j, 0x5A000000 | (kGqr + 4 * j), j + 4,
                                                  0x5A000000 | (kGqr + 4 * (j + 4))));
  expect_prefix(os.reports[24], "80401F90");
  for (u32 i = 0; i < 16; ++i)
    expect_prefix(os.reports[25 + i],
                  fmt::format("80401FB8 {:X} {:X} {:X}", stack + 0x40 * i, stack + 0x40 * (i + 1), 0x80100000 + i));
  // No floating-point part: the current context is not touched.
  EXPECT_TRUE(
      os.trace_of({"OSClearContext", "OSSetCurrentContext", "OSDisableInterrupts", "__cvt_fp2unsigned"}).empty());
}

TEST(OSDumpContext, PrintsTheFloatingPointPartOnALocalContext) {
  Dump os;
  fill_context(os.cpu(), kCtx);
  os.fx.set_u16(kCtx + kState, 0x0001);
  // The value ends the stack walk before a frame is read, which leaves the floating-point part to
  // be tested alone.
  os.fx.set_u32(kCtx + 4, 0xFFFFFFFF);  // the walk ends at once
  os.fx.set_u32(kCurrent, kOther);
  os.call(kOSDumpContext, {kCtx});
  // The dump's frame is 760 bytes and its local context starts 16 bytes into it.
  const u32 local = testing::kStackTop - 760 + 16;
  const Lines trace =
      os.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts", "OSClearContext", "OSSetCurrentContext"});
  // The local context is current while the values are converted, so floating-point use there is
  // not booked on the dumped context. Afterwards it is cleared and the old current context set
  // again, with interrupts disabled throughout.
  EXPECT_EQ(trace, (Lines{"OSDisableInterrupts()", fmt::format("OSClearContext({:X})", local),
                          fmt::format("OSSetCurrentContext({:X})", local), fmt::format("OSClearContext({:X})", local),
                          fmt::format("OSSetCurrentContext({:X})", kOther), "OSRestoreInterrupts(1)"}));
  // The words of fpr[j] and psf[j] read as doubles go through the conversion.
  Lines fp;
  for (const std::string& line : os.reports)
    if (line.substr(0, 8) == "80401F40" || line.substr(0, 8) == "80401F70") fp.push_back(line);
  ASSERT_EQ(fp.size(), 32u);
  for (u32 j = 0; j < 32; j += 2) {
    // The conversion stub returns the high word of its double, which is the word at the field's
    // own address; the printed value thus tells which slot was read. For register 3 that is
    // 0x5A000000 with 144 + 24 or 456 + 24.
    const u32 fa = 0x5A000000 | (kFpr + 8 * j), fb = 0x5A000000 | (kFpr + 8 * (j + 1));
    expect_prefix(fp[j / 2], fmt::format("80401F40 {:X} {:X} {:X} {:X}", j, fa, j + 1, fb));
    const u32 pa = 0x5A000000 | (kPsf + 8 * j), pb = 0x5A000000 | (kPsf + 8 * (j + 1));
    expect_prefix(fp[16 + j / 2], fmt::format("80401F70 {:X} {:X} {:X} {:X}", j, pa, j + 1, pb));
  }
  // Each of the two floating-point blocks has one heading.
  EXPECT_EQ(
      std::count_if(os.reports.begin(), os.reports.end(),
                    [](const std::string& l) { return l.substr(0, 8) == "80401F2C" || l.substr(0, 8) == "80401F5C"; }),
      2);
}

// ---- lockstep ----------------------------------------------------------------------

struct ContextBench {
  testing::LockstepBench bench;
  ContextBench() {
    bench.load(guest_code_sub5_context());
    bench.register_unit("vessark/os/OSContext");
    // Both records are filled, so a function that uses the wrong one finds different contents from
    // those expected.
    fill_context(bench.cpu(), kCtx);
    fill_context(bench.cpu(), kOther);
    rt::Regs& r = bench.cpu().regs;
    for (u32 n = 3; n < 32; ++n) r.gpr[n] = 0x3000 + n;
    // Zero means plain singles without scaling, so paired loads and stores move the values as they
    // are.
    for (u32 n = 0; n < 8; ++n) r.gqr[n] = 0;
    r.cr = 0x44000022;
    r.ctr = 0x1234;
    r.xer = 0x20000007;
    r.msr = 0xB032;
    fill_fprs(r);
  }
  rt::Regs& regs() { return bench.cpu().regs; }
};

TEST(ContextLockstep, CurrentSaveClearAndInitMatchTheGuestCode) {
  struct Case {
    const char* what;
    u32 function, owner;
  };
  const Case cases[] = {
      {"OSSetCurrentContext of the owner", kOSSetCurrentContext, kCtx},
      {"OSSetCurrentContext of another", kOSSetCurrentContext, kOther},
      {"OSSaveContext", kOSSaveContext, 0},
      {"OSClearContext of the owner", kOSClearContext, kCtx},
      {"OSClearContext of another", kOSClearContext, kOther},
      {"OSInitContext", kOSInitContext, kCtx},
      {"OSGetCurrentContext", kOSGetCurrentContext, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContextBench b;
    rt::write32(b.bench.cpu(), kOwner, c.owner);
    rt::write32(b.bench.cpu(), kCurrent, kOther);
    // One argument set serves the whole table: context, resume address and stack pointer.
    // Functions that take fewer ignore the rest.
    b.regs().gpr[3] = kCtx;
    b.regs().gpr[4] = 0x80123450;
    b.regs().gpr[5] = 0x80FFFF00;
    expect_lockstep_match(b.bench.check(c.function));
  }
}

TEST(ContextLockstep, FloatingPointSaveAndLoadMatchTheGuestCode) {
  for (u32 hid2 : {0x00000000u, 0xA0000000u}) {
    // The states cover a context never saved, one saved, and one saved that also has the
    // load-every-register bit.
    for (u16 state : {u16(0x0000), u16(0x0001), u16(0x0003)}) {
      for (u32 function :
           {kOSSaveFPUContextInternal, kOSLoadFPUContextInternal, kOSSaveFPUContext, kOSLoadFPUContext}) {
        SCOPED_TRACE(fmt::format("{:#x} hid2 {:#x} state {}", function, hid2, state));
        ContextBench b;
        rt::mtspr(b.regs(), kHid2, hid2);
        b.regs().fpscr = 0x000000F8;
        rt::write16(b.bench.cpu(), kCtx + kState, state);
        for (u32 i = 0; i < 32; ++i) {
          rt::write64(b.bench.cpu(), kCtx + kFpr + 8 * i, std::bit_cast<u64>(-7.0 * i));
          rt::write32(b.bench.cpu(), kCtx + kPsf + 8 * i, std::bit_cast<u32>(f32(0.75f * i)));
          rt::write32(b.bench.cpu(), kCtx + kPsf + 8 * i + 4, std::bit_cast<u32>(f32(3.5f - i)));
        }
        rt::write32(b.bench.cpu(), kCtx + kFpscrImage + 4, 0x00000022);
        // The context goes into three registers because the four functions expect it in r3, r4 or
        // r5.
        b.regs().gpr[3] = kCtx;
        b.regs().gpr[4] = kCtx;
        b.regs().gpr[5] = kCtx;
        expect_lockstep_match(b.bench.check(function));
      }
    }
  }
}

TEST(ContextLockstep, TheReturnsFromInterruptMatchTheGuestCode) {
  struct Case {
    const char* what;
    u32 function, srr0, owner;
    u16 state;
  };
  // 0x8034736C lies inside the restartable sequence, and 0x80001000 far from it. The switch is run
  // with and without a change of owner, so both ways to its return are taken.
  const Case cases[] = {
      {"OSLoadContext, restartable", kOSLoadContext, 0x8034736C, 0, 0x0000},
      {"OSLoadContext, every register", kOSLoadContext, 0x80001000, 0, 0x0002},
      {"OSSwitchFPUContext from another owner", kOSSwitchFPUContext, 0x80001000, kOther, 0x0003},
      {"OSSwitchFPUContext already the owner", kOSSwitchFPUContext, 0x80001000, kCtx, 0x0002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContextBench b;
    rt::write32(b.bench.cpu(), kCtx + kSrr0, c.srr0);
    rt::write16(b.bench.cpu(), kCtx + kState, c.state);
    rt::write32(b.bench.cpu(), kOwner, c.owner);
    // OSLoadContext takes the context in r3; the exception handler takes the exception number
    // there and the context in r4.
    b.regs().gpr[3] = c.function == kOSLoadContext ? kCtx : 7;
    b.regs().gpr[4] = kCtx;
    // The check ends with the interpreted run's stop, the ports' text.
    const std::string text = korv::testing::fatal_text_of([&] { b.bench.check(c.function); });
    EXPECT_EQ(text, c.function == kOSLoadContext ? "rfi at 0x80345248: exceptions are not emulated"
                                                 : "rfi at 0x8034565C: exceptions are not emulated");
  }
}

}  // namespace
}  // namespace korv::game::sub5
