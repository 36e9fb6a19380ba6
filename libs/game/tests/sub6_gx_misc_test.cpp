// Pixel-engine synchronisation and direct access: the options, the draw-done
// token and its wait and callback, the pixel-control resend, the direct
// pokes of the pixel-engine registers, both interrupt handlers and their
// installation; lockstep against the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub6_fixture.h"

// Calls the pixel-engine functions by guest address on a fixture whose memory and registers are
// set by hand, then compares what they did with an expected log joined from small pieces. The
// fixture replaces system calls with marks that write to the same log as the hardware accesses, so
// one comparison checks both the values and the order of calls, register reads and FIFO writes.
// The draw-done flag links the functions: one clears it, one sleeps on it and an interrupt handler
// sets it. The last test drops fixed expectations and runs the functions over varied inputs
// against the guest code.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXSetMisc = 0x8033CBC0;
constexpr u32 GXSetDrawDone = 0x8033CC38;
constexpr u32 GXWaitDrawDone = 0x8033CCD0;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXPokeAlphaMode = 0x8033CD40;
constexpr u32 GXPokeAlphaRead = 0x8033CD54;
constexpr u32 GXPokeAlphaUpdate = 0x8033CD68;
constexpr u32 GXPokeBlendMode = 0x8033CD84;
constexpr u32 GXPokeColorUpdate = 0x8033CE0C;
constexpr u32 GXPokeDstAlpha = 0x8033CE28;
constexpr u32 GXPokeDither = 0x8033CE3C;
constexpr u32 GXPokeZMode = 0x8033CE58;
constexpr u32 GXTokenInterruptHandler = 0x8033CE80;
constexpr u32 GXSetDrawDoneCallback = 0x8033CF08;
constexpr u32 GXFinishInterruptHandler = 0x8033CF4C;
constexpr u32 __GXPEInit = 0x8033CFD0;
constexpr u32 __GXSetDirtyState = 0x8033D050;
constexpr u32 PPCSync = 0x80335E8C;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
// Holds a pointer to the registers, not the registers themselves; misc() stores kPe here, and
// offsets such as 0xA and 0xE are added to it.
constexpr u32 __peReg = 0x804D72F8;
constexpr u32 TokenCB = 0x804D7320;
constexpr u32 DrawDoneCB = 0x804D7324;
// One byte shared by three functions: GXSetDrawDone clears it, GXFinishInterruptHandler sets it to
// 1, and GXWaitDrawDone sleeps while it is 0.
constexpr u32 DrawDone = 0x804D7328;
constexpr u32 FinishQueue = 0x804D732C;
}  // namespace at

constexpr u32 kPe = 0xCC001100;  // not the hardware's own base: a folded base shows
// Returned in r3 by the stubbed OSDisableInterrupts. Finding it again as the argument of
// OSRestoreInterrupts shows that the earlier interrupt state is put back, not a constant.
constexpr u32 kLevel = 0x44;
// Passed to the interrupt handlers in r4 as the interrupted context; after a callback it must be
// made current again.
constexpr u32 kContext = 0x80345600;
// The handlers' temporary context lies in their own stack frame, 16 bytes above its low end. The
// frame takes 736 bytes, so another frame size would move this address.
constexpr u32 kScratch = testing::kStackTop - 736 + 16;

// Each case builds its own fixture here, so no state carries over to the next. The number given to
// a mark is how many arguments, from r3 up, its log entry shows.
std::unique_ptr<GxFixture> misc() {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXMisc"});
  f->load(guest_code_sub6_gx());
  f->set_u32(at::__peReg, kPe);
  mark(*f, at::OSDisableInterrupts, "OSDisableInterrupts", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLevel; });
  mark(*f, at::OSRestoreInterrupts, "OSRestoreInterrupts", 1);
  for (const auto& [addr, name, args] : {std::tuple{at::OSClearContext, "OSClearContext", 1u},
                                         {at::OSSetCurrentContext, "OSSetCurrentContext", 1u},
                                         {at::OSWakeupThread, "OSWakeupThread", 1u},
                                         {at::PPCSync, "PPCSync", 0u},
                                         {at::__GXSetDirtyState, "__GXSetDirtyState", 0u},
                                         {0x80600000u, "callback", 1u}})
    mark(*f, addr, name, args);
  return f;
}

Log call(const std::string& name, std::initializer_list<u32> args = {}) { return {marked(name, args)}; }
Log pe_read(u32 offset) { return {hw_read(kPe + offset, 2)}; }
// The registers take halfwords, so the expected value is cut to 16 bits.
Log pe_write(u32 offset, u32 value) { return {hw_write(kPe + offset, 2, value & 0xFFFF)}; }

// Option 1 stores the low 16 bits of the value as the count and sets the halfword at 0x002 to 1. A
// zero count puts 1 at 0x000; a nonzero one puts 0 there and sets dirty bit 3, so 0x10 becomes
// 0x18. Option 2 stores whether the value is nonzero in the byte at 0x4ED. Options 0 and 3 change
// nothing, which the odd starting values make visible.
TEST(GxSetMisc, SetsTheFlushCountOrTheKeepStateOption) {
  struct Case {
    const char* name;
    u32 type, value;
    u16 count, no_flush, no_bp;
    u32 dirty;
    u8 keep;
  };
  // Before: count 7, flags 0x5A5A, dirty 0x10, keep 9.
  const Case cases[] = {
      {"count 3", 1, 3, 3, 0, 1, 0x18, 9},
      {"count 0", 1, 0, 0, 1, 1, 0x10, 9},
      {"count 0x10000 keeps sixteen bits", 1, 0x10000, 0, 1, 1, 0x10, 9},
      {"keep state on", 2, 5, 7, 0x5A5A, 0x5A5A, 0x10, 1},
      {"keep state off", 2, 0, 7, 0x5A5A, 0x5A5A, 0x10, 0},
      {"another option", 3, 1, 7, 0x5A5A, 0x5A5A, 0x10, 9},
      {"option 0", 0, 1, 7, 0x5A5A, 0x5A5A, 0x10, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = misc();
    f->set_gx16(0x004, 7);
    f->set_gx16(0x000, 0x5A5A);
    f->set_gx16(0x002, 0x5A5A);
    f->set_gx32(0x4F0, 0x10);
    f->set_gx8(0x4ED, 9);
    f->call_with(at::GXSetMisc, {c.type, c.value});
    EXPECT_EQ(f->gx16(0x004), c.count);
    EXPECT_EQ(f->gx16(0x000), c.no_flush);
    EXPECT_EQ(f->gx16(0x002), c.no_bp);
    EXPECT_EQ(f->gx32(0x4F0), c.dirty);
    EXPECT_EQ(f->gx8(0x4ED), c.keep);
  }
}

// Everything from the token to the PPCSync call happens with interrupts off. DrawDone starts at 1
// so that the clearing shows, and the dirty state is flushed only when its word is nonzero, after
// the token and before the padding.
TEST(GxSetDrawDone, PostsTheTokenFlushesTheStateAndPadsTheFifo) {
  for (const u32 dirty : {0u, 0x20u}) {
    SCOPED_TRACE(dirty);
    auto f = misc();
    f->set_gx32(0x4F0, dirty);
    f->set_u8(at::DrawDone, 1);
    f->call(at::GXSetDrawDone);
    Log expected = call("OSDisableInterrupts") + bp(0x45000002);
    if (dirty) expected = expected + call("__GXSetDirtyState");
    // Eight zero words are 32 bytes, the size of one write-gather burst, so the token written
    // before them cannot stay behind in the buffer.
    for (int i = 0; i < 8; ++i) expected = expected + fifo32(0);
    expected = expected + call("PPCSync") + call("OSRestoreInterrupts", {kLevel});
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(rt::read8(f->cpu(), at::DrawDone), 0u);
    // The stubs must see the guest's stack pointer: the 24-byte frame is open before the first
    // call and stays open through the last.
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 24);
  }
}

TEST(GxWaitDrawDone, SleepsOnTheFinishQueueUntilTheTokenArrived) {
  for (const u32 wakeups : {0u, 1u, 3u}) {
    SCOPED_TRACE(wakeups);
    auto f = misc();
    // With no wakeups wanted the flag is set beforehand, and the wait must return without
    // sleeping.
    f->set_u8(at::DrawDone, wakeups == 0);
    u32 sleeps = 0;
    f->stub(at::OSSleepThread, [&](rt::Cpu& cpu) {
      EXPECT_EQ(cpu.regs.gpr[3], at::FinishQueue);
      // With 3 wakeups the first two sleeps return while the flag is still 0, so the function has
      // to test it again after each one instead of taking a wakeup as proof.
      if (++sleeps == wakeups) f->set_u8(at::DrawDone, 1);
    });
    f->call(at::GXWaitDrawDone);
    EXPECT_EQ(sleeps, wakeups);
    EXPECT_EQ(f->calls_to(at::OSRestoreInterrupts).size(), 1u);
  }
}

TEST(GxSetDrawDoneCallback, ReadsTheOldCallbackBeforeDisablingInterrupts) {
  auto f = misc();
  f->set_u32(at::DrawDoneCB, 0x80600000);
  u32 at_disable = 0;
  // Takes the place of the mark to sample the callback word at the moment interrupts go off. It
  // must still hold the old pointer, so the new one is stored after that call; the old one is
  // returned in r3.
  f->stub(at::OSDisableInterrupts, [&](rt::Cpu& cpu) {
    at_disable = f->read32(at::DrawDoneCB);
    cpu.regs.gpr[3] = kLevel;
  });
  f->call_with(at::GXSetDrawDoneCallback, {0x80600100});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x80600000u);
  EXPECT_EQ(f->read32(at::DrawDoneCB), 0x80600100u);
  EXPECT_EQ(at_disable, 0x80600000u);
}

// The cached word at 0x1DC goes out as it stands, and the halfword at 0x002 falls from 1 to 0.
TEST(GxPixModeSync, ResendsThePixelControlWord) {
  auto f = misc();
  f->set_gx32(0x1DC, 0x43001234);
  f->set_gx16(0x002, 1);
  f->call(at::GXPixModeSync);
  EXPECT_EQ(f->mmio_log, bp(0x43001234));
  EXPECT_EQ(f->gx16(0x002), 0u);
}

// Z mode, destination alpha, alpha mode and alpha read build their value from the arguments alone,
// so no read is expected. Blend, dither, colour update and alpha update share offset 2 and must
// read it first to keep each other's bits. Blend type 3 over 0xFFFF: 0xF << 12, bit 11, 4 << 8, 5
// << 5, the old bits 2-4 (0x1C) and bit 0 give 0xFCBD.
TEST(GxPokes, WriteThePixelEngineRegistersDirectly) {
  struct Case {
    const char* name;
    u32 function;
    std::vector<u32> args;
    u32 old;  // the value a read gives
    Log expected;
  };
  // Where wide fields meet, the later one wins. In the wide z mode case 0xFF keeps 0xE1 outside
  // bits 1-4, 0xFF << 1 keeps 0x1EE outside bit 4, and the low byte of 0x103 shifted by 4 adds
  // 0x30: 0x1FF in all.
  const Case cases[] = {
      {"z mode", at::GXPokeZMode, {1, 7, 1}, 0, pe_write(0x0, 0x1F)},
      {"z mode, wide arguments", at::GXPokeZMode, {0xFFFF, 0xFF, 0x103}, 0, pe_write(0x0, 0xE1 | 0x1EE | 0x30)},
      {"blend type 3", at::GXPokeBlendMode, {3, 4, 5, 0xF}, 0xFFFF, pe_read(2) + pe_write(0x2, 0xFCBD)},
      {"blend type 2 keeps bits 2-4", at::GXPokeBlendMode, {2, 1, 1, 0}, 0x001C, pe_read(2) + pe_write(0x2, 0x013E)},
      {"blend type 0", at::GXPokeBlendMode, {0, 0, 1, 15}, 0x0803, pe_read(2) + pe_write(0x2, 0xF020)},
      {"dither off", at::GXPokeDither, {0x100}, 0xFFFF, pe_read(2) + pe_write(0x2, 0xFFFB)},
      {"dither 3 spills", at::GXPokeDither, {3}, 0, pe_read(2) + pe_write(0x2, 0x000C)},
      {"colour update", at::GXPokeColorUpdate, {1}, 0, pe_read(2) + pe_write(0x2, 0x0008)},
      {"alpha update", at::GXPokeAlphaUpdate, {1}, 0xFFEF, pe_read(2) + pe_write(0x2, 0xFFFF)},
      {"destination alpha", at::GXPokeDstAlpha, {1, 0x1FF}, 0, pe_write(0x4, 0x1FF)},
      {"alpha mode", at::GXPokeAlphaMode, {7, 0x180}, 0, pe_write(0x6, 0x780)},
      {"alpha read", at::GXPokeAlphaRead, {1}, 0, pe_write(0x8, 5)},
      {"alpha read 0x10000", at::GXPokeAlphaRead, {0x10001}, 0, pe_write(0x8, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = misc();
    // Answers the one read at offset 2; the cases that expect no read leave it unused.
    f->mmio_answers = {c.old};
    u32 r = 3;
    for (const u32 a : c.args) f->cpu().regs.gpr[r++] = a;
    f->call(c.function);
    EXPECT_EQ(f->mmio_log, c.expected);
  }
}

TEST(GxTokenInterruptHandler, RunsTheCallbackWithTheTokenInAScratchContext) {
  // 0x80600003 still reaches the mark at 0x80600000, because a PowerPC indirect branch ignores the
  // low two bits of its target.
  for (const u32 callback : {0u, 0x80600003u}) {
    SCOPED_TRACE(callback);
    auto f = misc();
    f->set_u32(at::TokenCB, callback);
    // The answers are used up in the order of the reads: 0xBEEF is the token from offset 0xE,
    // 0x0102 the control word from offset 0xA.
    f->mmio_answers = {0xBEEF, 0x0102};
    f->cpu().regs.gpr[4] = kContext;
    f->call(at::GXTokenInterruptHandler);
    Log expected = pe_read(0xE);
    if (callback)
      expected = expected + call("OSClearContext", {kScratch}) + call("OSSetCurrentContext", {kScratch}) +
                 call("callback", {0xBEEF}) + call("OSClearContext", {kScratch}) +
                 call("OSSetCurrentContext", {kContext});
    // The acknowledgement comes after the callback: the control word is read and written back with
    // bit 2 set, 0x0102 | 4 = 0x0106.
    expected = expected + pe_read(0xA) + pe_write(0xA, 0x0106);
    EXPECT_EQ(f->mmio_log, expected);
  }
}

// Here the acknowledgement comes first and uses bit 3: 0x0001 | 8 = 0x0009. The flag is set and
// the queue woken with or without a callback. The callback gets no token; its logged r3 is the
// scratch address, the same value as in the call before it.
TEST(GxFinishInterruptHandler, AcknowledgesMarksTheTokenAndWakesTheWaiters) {
  for (const u32 callback : {0u, 0x80600000u}) {
    SCOPED_TRACE(callback);
    auto f = misc();
    f->set_u32(at::DrawDoneCB, callback);
    f->mmio_answers = {0x0001};
    f->cpu().regs.gpr[4] = kContext;
    f->call(at::GXFinishInterruptHandler);
    Log expected = pe_read(0xA) + pe_write(0xA, 0x0009);
    if (callback)
      expected = expected + call("OSClearContext", {kScratch}) + call("OSSetCurrentContext", {kScratch}) +
                 call("callback", {kScratch}) + call("OSClearContext", {kScratch}) +
                 call("OSSetCurrentContext", {kContext});
    expected = expected + call("OSWakeupThread", {at::FinishQueue});
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(rt::read8(f->cpu(), at::DrawDone), 1u);
    EXPECT_EQ(f->calls_to(0x80600000).size(), callback ? 1u : 0u);
  }
}

TEST(GxPEInit, InstallsBothHandlersAndEnablesTheInterrupts) {
  auto f = misc();
  mark(*f, at::__OSSetInterruptHandler, "SetHandler", 2);
  mark(*f, at::OSInitThreadQueue, "OSInitThreadQueue", 1);
  mark(*f, at::__OSUnmaskInterrupts, "Unmask", 1);
  f->mmio_answers = {0x0030};
  f->call(at::__GXPEInit);
  // The unmask values are 0x80000000 shifted right by the interrupt number: 0x12 gives 0x2000,
  // 0x13 gives 0x1000. Handlers and queue must be ready before that, as an interrupt may arrive
  // once unmasked. The control word then gets its low four bits, 0x0030 | 0xF = 0x003F, among them
  // the 4 and 8 with which the handlers acknowledge.
  EXPECT_EQ(f->mmio_log, call("SetHandler", {0x12, at::GXTokenInterruptHandler}) +
                             call("SetHandler", {0x13, at::GXFinishInterruptHandler}) +
                             call("OSInitThreadQueue", {at::FinishQueue}) + call("Unmask", {0x2000}) +
                             call("Unmask", {0x1000}) + pe_read(0xA) + pe_write(0xA, 0x003F));
  for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 8);
}

TEST(GxMiscLockstep, EveryFunctionMatchesItsGuestCode) {
  for (int n = 0; n < 24; ++n) {
    Hardware hardware;
    // The mask keeps the first answer a halfword: 0x1234 * (n + 1) passes 0xFFFF from n = 14 on.
    hardware.answers = {u32(0x1234 * (n + 1)) & 0xFFFF, u32(0xF00F + n), 0x8001, 0};
    auto bench = bench_with_hardware(hardware);
    load_code(*bench, guest_code_sub6_gx());
    bench->register_unit("vessark/gx/GXMisc");
    for (const u32 stand_in : {at::OSDisableInterrupts, at::PPCSync, at::__GXSetDirtyState})
      bench->register_port(stand_in, recording_stand_in<0>, rt::return_kind::r3);
    for (const u32 stand_in : {at::OSRestoreInterrupts, at::OSClearContext, at::OSSetCurrentContext, at::OSWakeupThread,
                               at::OSInitThreadQueue, at::__OSUnmaskInterrupts, 0x80600000u})
      bench->register_port(stand_in, recording_stand_in<1>, rt::return_kind::r3);
    bench->register_port(at::__OSSetInterruptHandler, recording_stand_in<2>, rt::return_kind::r3);
    bench->register_port(
        at::OSSleepThread, [](rt::Cpu& cpu) { rt::write8(cpu, at::DrawDone, 1); }, rt::return_kind::none);
    rt::Cpu& cpu = bench->cpu();
    rt::write32(cpu, kGxPointer, kGx);
    rt::write32(cpu, at::__peReg, kPe);
    rt::write32(cpu, kGx + 0x4F0, n % 3 ? 0 : 0x11);
    rt::write32(cpu, kGx + 0x1DC, 0x43000000 + u32(n));
    rt::write8(cpu, at::DrawDone, u8(n % 2));
    // Gives no callback, or 0x80600001 to 0x80600003, so the stored pointer carries the low bits
    // that the branch drops.
    rt::write32(cpu, at::TokenCB, n % 4 ? 0x80600000 + u32(n % 4) : 0);
    rt::write32(cpu, at::DrawDoneCB, n % 3 ? 0x80600000 : 0);
    // The product wraps at 32 bits and gives scattered patterns; the shifts in the calls make
    // several wide arguments out of one value.
    const u32 a = 0x9E3779B9u * u32(n + 1);
    struct Call {
      u32 addr;
      std::array<u32, 4> r;
    };
    // n % 4 takes GXSetMisc through options 0 to 3 and n % 5 takes the blend types through 0 to 4,
    // so values without a branch of their own are run too. Registers not listed are zero, by
    // aggregate initialisation.
    const Call calls[] = {
        {at::GXSetMisc, {u32(n % 4), a & 0x1FFFF}},
        {at::GXSetDrawDone, {}},
        {at::GXWaitDrawDone, {}},
        {at::GXPixModeSync, {}},
        {at::GXPokeAlphaMode, {a, a >> 8}},
        {at::GXPokeAlphaRead, {a}},
        {at::GXPokeAlphaUpdate, {a}},
        {at::GXPokeBlendMode, {u32(n % 5), a, a >> 3, a >> 7}},
        {at::GXPokeColorUpdate, {a >> 4}},
        {at::GXPokeDstAlpha, {a, a >> 12}},
        {at::GXPokeDither, {a >> 9}},
        {at::GXPokeZMode, {a, a >> 2, a >> 5}},
        {at::GXTokenInterruptHandler, {0x12, kContext}},
        {at::GXSetDrawDoneCallback, {0x80600000 | (a & 3)}},
        {at::GXFinishInterruptHandler, {0x13, kContext}},
        {at::__GXPEInit, {}},
    };
    for (const Call& c : calls) {
      SCOPED_TRACE(fmt::format("case {}, {:08X}", n, c.addr));
      for (u32 i = 0; i < 4; ++i) cpu.regs.gpr[3 + i] = c.r[i];
      expect_clean_check(*bench, c.addr);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
