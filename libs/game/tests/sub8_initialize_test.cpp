// The engine's start-up: the init parameters, the framebuffers and FIFO
// carved from the arena or the heap, the heaps and the memory report, the
// main-heap rebuild with its forget functions, the render-pass set-up, the
// default light, the pools and their statistics.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

namespace init {
constexpr u32 InitComponent = 0x80374E48, GXSetFifoObj = 0x80374F60, AllocateXFB = 0x80374F7C;
constexpr u32 AllocateFifo = 0x80375194, GXInit = 0x80375258, OSInit = 0x80375304, GetHeap = 0x80375404;
constexpr u32 SetHeap = 0x8037540C, GetNextArena = 0x80375414, CreateMainHeap = 0x80375428;
constexpr u32 GetRenderPass = 0x80375530, StartRender = 0x80375538, ObjInit = 0x803755B4, ObjDumpStat = 0x803755F8;
constexpr u32 SetInitParameter = 0x803756F8;
constexpr u32 FrameBuffer = 0x804C0948, memReport = 0x804C0954, current_heap = 0x804D5E00, rmode = 0x804D5E04;
constexpr u32 z_fmt = 0x804D5E08, fifo_size = 0x804D5E0C, xfb_max = 0x804D5E10, heap_max = 0x804D5E14;
constexpr u32 audio_size = 0x804D5E18, arena_lo = 0x804D76B8, arena_hi = 0x804D76BC, render_pass = 0x804D76C0;
constexpr u32 fifo_obj = 0x804D76C4, pix_fmt = 0x804D76C8, init_done = 0x804D76CC, shown = 0x804D76D0;
constexpr u32 OSCurrHeap = 0x804D5C08, Synth = 0x804D6018, VIData = 0x804C1D80;
constexpr u32 GXSetPixelFmt = 0x80340E78, GXSetFieldMode = 0x80341054, VIInitTUL = 0x803767B8;
constexpr u32 kFile = 0x80406BC0;
}  // namespace init
using namespace init;

constexpr u32 kMode = 0x80401168;

struct Start {
  Engine e{{"tulcore/baselib/initialize"}};
  // Neither bound is a multiple of 32, so rounding shows in the results: the low one goes up to
  // 0x80500020 and the high one down to 0x81700000.
  u32 lo = 0x80500010, hi = 0x81700008;
  Start() {
    // These three stubs make lo and hi the arena, so what the code takes shows as a change of lo.
    // They capture this, so a Start must not be moved or copied.
    e.stub(os::OSGetArenaLo, [this](rt::Cpu& c) { c.regs.gpr[3] = lo; });
    e.stub(os::OSGetArenaHi, [this](rt::Cpu& c) { c.regs.gpr[3] = hi; });
    e.stub(os::OSSetArenaLo, [this](rt::Cpu& c) { lo = c.regs.gpr[3]; });
    e.answer(os::OSGetPhysicalMemSize, 0x01800000);
    e.stub(os::OSInitAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x44; });
    u32 heaps = 0;
    // Handles count up from 0 in the lambda's own copy of heaps, which needs mutable. The first
    // heap made is 0 and the second 1.
    e.stub(os::OSCreateHeap, [heaps](rt::Cpu& c) mutable { c.regs.gpr[3] = heaps++; });
    e.stub(os::OSSetCurrentHeap);
    e.stub(os::OSDestroyHeap);
    e.stub(fn::TUL_ObjSetHeap);
    // __va_arg(list, 1): the next word argument of the register save area.
    e.stub(os::va_arg, [](rt::Cpu& c) {
      const u32 list = c.regs.gpr[3];
      // Byte 0 of the list counts the general registers already taken, and the word at offset 8
      // points to where they were saved. With the named id in r3 the count starts at 1, so the
      // value passed in r4 is read at offset 4.
      const u8 n = rt::read8(c, list);
      rt::write8(c, list, n + 1);
      c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * n;
    });
  }
  void mode(u16 width, u16 xfb_height) {
    e.w16(kMode + 4, width);
    e.w16(kMode + 8, xfb_height);
  }
};

TEST(TUL_SetInitParameter, StoresNonZeroValuesUntilInitialisation) {
  struct Case {
    u32 id, value, global, result;
    bool stored;
  };
  // For ids 0 to 3 a zero is refused with result 0, and the old 0xAAAAAAAA stays. Id 4 stores
  // whatever it gets, zero included, yet also returns 0, so there the result says nothing about
  // the store.
  for (const Case c :
       {Case{0, 0x40000, fifo_size, 1, true}, Case{1, 2, xfb_max, 1, true}, Case{2, 4, heap_max, 1, true},
        Case{3, 0x10000, audio_size, 1, true}, Case{0, 0, fifo_size, 0, false}, Case{3, 0, audio_size, 0, false},
        Case{4, kMode, rmode, 0, true}, Case{4, 0, rmode, 0, true}}) {
    SCOPED_TRACE(fmt::format("id {} value {:#x}", c.id, c.value));
    Start w;
    w.e.w32(c.global, 0xAAAAAAAA);
    EXPECT_EQ(w.e.call(SetInitParameter, {c.id, c.value}), c.result);
    EXPECT_EQ(w.e.r32(c.global), c.stored ? c.value : 0xAAAAAAAA);
  }
  Start w;
  EXPECT_EQ(w.e.call(SetInitParameter, {5, 7}), 0u);
  EXPECT_TRUE(w.e.calls_to(os::va_arg, 1).empty()) << "no argument taken above 4";
}

TEST(TUL_SetInitParameter, AfterInitialisationReportsOnceAndStoresNothing) {
  Start w;
  w.e.w32(init_done, 1);
  w.e.w32(shown, 0);
  w.e.w32(fifo_size, 0x1000);
  // This is CR bit 6, by which a PowerPC caller tells a variadic function that floating-point
  // arguments were passed. By the calling convention the callee then saves those registers too.
  w.e.cpu().regs.cr |= 0x02000000;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.e.call(SetInitParameter, {0, 0x40000}), 0u);
  EXPECT_EQ(w.e.r32(fifo_size), 0x1000u);
  const auto reports = w.e.fixture().calls_to(os::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x80406CA4u);
  EXPECT_EQ(w.e.r32(shown), 1u);
}

TEST(TUL_AllocateXFB, CarvesTheBuffersFromTheArena) {
  struct Case {
    u16 width;
    u32 count, size;
  };
  // A buffer takes the width rounded up to a multiple of 16, times the height, times 2 bytes a
  // pixel: 600 becomes 608, and 640 * 480 * 2 = 614400.
  for (const Case c :
       {Case{640, 2, 614400}, Case{600, 2, 608 * 480 * 2}, Case{640, 3, 614400}, Case{16, 1, 16 * 480 * 2}}) {
    SCOPED_TRACE(fmt::format("{} buffers of width {}", c.count, c.width));
    Start w;
    w.mode(c.width, 480);
    for (u32 i = 0; i < 3; ++i) w.e.w32(FrameBuffer + 4 * i, 0xEEEEEEEE);
    EXPECT_EQ(w.e.call(AllocateXFB, {c.count, kMode}), FrameBuffer);
    const u32 base = 0x80500020;
    EXPECT_EQ(w.e.r32(memReport + 8), c.size * c.count);
    // The buffers follow each other from the rounded arena start. Entries past the count are
    // cleared, which the 0xEEEEEEEE put there beforehand makes visible. With three buffers of
    // 614400 bytes the arena then starts at 0x806C2020.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w.e.r32(FrameBuffer + 4 * i), i < c.count ? base + c.size * i : 0) << i;
    EXPECT_EQ(w.lo, base + c.size * c.count);
  }
}

TEST(TUL_AllocateXFB, WithoutAModeDoesNothingAndAnEmptyArenaUsesTheHeap) {
  {
    Start w;
    w.e.w32(FrameBuffer, 0xEEEEEEEE);
    EXPECT_EQ(w.e.call(AllocateXFB, {2, 0}), 0u);
    EXPECT_EQ(w.e.r32(FrameBuffer), 0xEEEEEEEEu);
    EXPECT_EQ(w.e.r32(memReport + 8), 0u);
    EXPECT_TRUE(w.e.calls_to(os::OSGetArenaLo, 0).empty());
  }
  Start w;
  w.lo = 0x81000001;
  w.hi = 0x81000030;  // rounded bounds equal: an empty arena
  w.e.w32(OSCurrHeap, 5);
  w.mode(640, 480);
  w.e.call(AllocateXFB, {2, kMode});
  EXPECT_EQ(w.e.calls_to(os::OSAllocFromHeap, 2), (Calls{{5, 614400}, {5, 614400}}));
  EXPECT_EQ(w.e.r32(FrameBuffer), w.e.blocks()[0].addr);
  EXPECT_EQ(w.e.r32(FrameBuffer + 8), 0u);
  EXPECT_EQ(w.lo, 0x81000001u) << "the arena bounds stay";
  Start full;
  // From 0x80500020 to 0x80600000 there are 1048544 bytes: enough for one buffer of 614400 but not
  // for two, so the call stops at the assertion and does not turn to the heap.
  full.hi = 0x80600000;
  full.mode(640, 480);
  EXPECT_EQ(full.e.stop_of(AllocateXFB, {2, kMode}), fmt::format("TUL_Vozaz({:#010x}, 265, 0x80406bd0)", kFile));
}

TEST(TUL_AllocateFifo, TakesFromTheArenaOrTheHeap) {
  {
    Start w;
    EXPECT_EQ(w.e.call(AllocateFifo, {0x40000}), 0x80500020u);
    EXPECT_EQ(w.lo, 0x80540020u);
  }
  {
    Start w;
    // Adding 31 to 0xFFFFFFE1 wraps the 32-bit address to 0, so both rounded bounds are 0 and the
    // arena counts as empty.
    w.lo = 0xFFFFFFE1;  // rounded up to 0
    w.hi = 0x0000001F;  // rounded down to 0
    w.e.w32(OSCurrHeap, 6);
    const u32 got = w.e.call(AllocateFifo, {0x100});
    ASSERT_EQ(w.e.blocks().size(), 1u);
    EXPECT_EQ(got, w.e.blocks()[0].addr);
    EXPECT_EQ(w.e.calls_to(os::OSAllocFromHeap, 2), (Calls{{6, 0x100}}));
    w.e.heap_room(0);
    EXPECT_EQ(w.e.stop_of(AllocateFifo, {0x100}), fmt::format("TUL_Vozaz({:#010x}, 295, 0x80406bf4)", kFile));
  }
  Start w;
  // 0x80500100 - 0x80500020 leaves 224 bytes. An arena that is too short but not empty ends in an
  // assertion; the heap is not tried.
  w.hi = 0x80500100;
  EXPECT_EQ(w.e.stop_of(AllocateFifo, {0x1000}), fmt::format("TUL_Vozaz({:#010x}, 302, 0x80406c1c)", kFile));
}

TEST(TUL_OSInit, CarvesTheHeapsAndFillsTheMemoryReport) {
  Start w;
  w.e.w32(heap_max, 4);
  w.e.w32(audio_size, 0x10000);
  // The framebuffer and FIFO sizes must be in the report before OSInit runs, because it takes them
  // off the memory outside the arena: 0x600008 - 0x16C000 = 0x494008.
  w.e.w32(memReport + 8, 0x12C000);
  w.e.w32(memReport + 12, 0x40000);
  w.e.call(OSInit);
  EXPECT_EQ(w.e.r32(memReport), 0x01800000u);
  EXPECT_EQ(w.e.r32(memReport + 4), 0x01800000u + 0x80500010 - 0x81700008 - (0x12C000 + 0x40000));
  EXPECT_EQ(w.e.calls_to(os::OSInitAlloc, 3), (Calls{{0x80500010, 0x81700008, 4}}));
  // With the stub's 0x44 the first free address is 0x80500054, rounded up to 0x80500060. The audio
  // heap is then 0x80500060 to 0x80510060, and the main heap runs from there to 0x81700000.
  const u32 b = (0x80500010 + 0x44 + 31) & ~31u;
  EXPECT_EQ(w.e.calls_to(os::OSCreateHeap, 2), (Calls{{b, b + 0x10000}, {b + 0x10000, 0x81700000}}));
  EXPECT_EQ(w.e.r32(Synth), 0u) << "the audio heap";
  EXPECT_EQ(w.e.r32(current_heap), 1u);
  EXPECT_EQ(w.e.calls_to(os::OSSetCurrentHeap, 1), (Calls{{1}}));
  EXPECT_EQ(w.e.r32(arena_lo), b + 0x10000);
  EXPECT_EQ(w.e.r32(arena_hi), 0x81700000u);
  EXPECT_EQ(w.e.r32(memReport + 16), 0x81700000 - (b + 0x10000));
  EXPECT_EQ(w.e.calls_to(fn::TUL_ObjSetHeap, 2), (Calls{{0x81700000 - (b + 0x10000), 0}}));
  // The low bound ends up at the rounded high one, so a later AllocateXFB finds an empty arena and
  // turns to the heap.
  EXPECT_EQ(w.lo, 0x81700000u) << "the arena is used up";
  // The arena is read twice, set twice and carved into two heaps, each from a site of its own.
  for (const u32 callee : {os::OSGetArenaLo, os::OSGetArenaHi, os::OSCreateHeap})
    EXPECT_EQ(w.e.sites(OSInit, callee), (std::vector<u32>{0, 1})) << std::hex << callee;
  // The first setting returns to its fixed guest site (where playback puts the boot loader), the last to a later one.
  const std::vector<testing::StubCall> set_lo = w.e.fixture().calls_to(os::OSSetArenaLo);
  ASSERT_EQ(set_lo.size(), 2u);
  EXPECT_EQ(set_lo[0].lr, 0x80375384u);
  EXPECT_EQ(w.e.sites(OSInit, os::OSSetArenaLo).back(), 1u);
}

TEST(TUL_CreateMainHeap, ForgetsTheOldRangeThenRebuildsTheHeap) {
  Start w;
  // The functions that are told a memory range is going away, in the order of their calls. Each
  // has to run before the old heap is destroyed, and gets the range's bounds in r3 and r4.
  const u32 forgets[] = {0x80365390, 0x80374E14, 0x8037D020, 0x8037AE28, 0x803805BC, 0x8037CD5C};
  for (const u32 f : forgets) w.e.stub(f);
  w.e.stub(0x80382718);  // tulForgetClassLibrary
  w.e.stub(ObjInit);
  w.e.w32(arena_lo, 0x80800000);
  w.e.w32(arena_hi, 0x81000000);
  w.e.w32(current_heap, 9);
  w.e.mark();
  EXPECT_EQ(w.e.call(CreateMainHeap, {0, 0}), 0u);
  std::vector<u32> order{0x80382718, ObjInit};
  order.insert(order.end(), std::begin(forgets), std::end(forgets));
  order.insert(order.end(), {os::OSDestroyHeap, os::OSCreateHeap, os::OSSetCurrentHeap, fn::TUL_ObjSetHeap});
  std::vector<u32> all(order.begin(), order.end());
  EXPECT_EQ(w.e.order({0x80382718, ObjInit, forgets[0], forgets[1], forgets[2], forgets[3], forgets[4], forgets[5],
                       os::OSDestroyHeap, os::OSCreateHeap, os::OSSetCurrentHeap, fn::TUL_ObjSetHeap}),
            all);
  EXPECT_EQ(w.e.calls_to(0x80382718, 1), (Calls{{0x80406C3C}}));
  for (const u32 f : forgets) EXPECT_EQ(w.e.calls_to(f, 2), (Calls{{0x80800000, 0x81000000}}));
  EXPECT_EQ(w.e.calls_to(os::OSDestroyHeap, 1), (Calls{{9}}));
  EXPECT_EQ(w.e.calls_to(os::OSCreateHeap, 2), (Calls{{0x80800000, 0x81000000}}));
  EXPECT_EQ(w.e.calls_to(fn::TUL_ObjSetHeap, 2), (Calls{{0x800000, 0}}));
  // A bound of 0 keeps the old value, so this call moves the low end alone, while the first call
  // with two zeros rebuilt the same range. The forget functions must still get the old low end, or
  // they would miss the memory from 0x80800000 to 0x80900000.
  w.e.call(CreateMainHeap, {0x80900000, 0});
  EXPECT_EQ(w.e.r32(arena_lo), 0x80900000u);
  EXPECT_EQ(w.e.r32(arena_hi), 0x81000000u);
  EXPECT_EQ(w.e.calls_to(forgets[0], 2).back(), (std::vector<u32>{0x80800000, 0x81000000}))
      << "the forget functions see the old range";
}

TEST(TUL_StartRender, PicksThePixelFormatAndFieldMode) {
  struct Case {
    u8 aa, field;
    u16 xfb, display;
    std::vector<u32> pix, fieldmode;
  };
  // With the aa byte set the pixel format is 2 with z_fmt; without it the stored pix_fmt goes with
  // 0. The second field argument is 1 for 240 lines against 480, and 0 for 480 or 481 against 480.
  for (const Case& c : {Case{1, 1, 240, 480, {2, 0x77}, {1, 1}}, Case{0, 0, 480, 480, {0x66, 0}, {0, 0}},
                        Case{0, 1, 481, 480, {0x66, 0}, {1, 0}}}) {
    Start w;
    w.e.stub(GXSetPixelFmt);
    w.e.stub(GXSetFieldMode);
    w.e.w32(z_fmt, 0x77);
    w.e.w32(pix_fmt, 0x66);
    w.e.w8(VIData + 0x19, c.aa);
    w.e.w8(VIData + 0x18, c.field);
    w.e.w16(VIData + 0x08, c.xfb);
    w.e.w16(VIData + 0x10, c.display);
    w.e.call(StartRender, {2});
    EXPECT_EQ(w.e.r32(render_pass), 2u);
    EXPECT_EQ(w.e.call(GetRenderPass), 2u);
    EXPECT_EQ(w.e.calls_to(GXSetPixelFmt, 2), (Calls{c.pix}));
    EXPECT_EQ(w.e.calls_to(GXSetFieldMode, 2), (Calls{c.fieldmode}));
  }
}

TEST(TUL_ObjDumpStat, PrintsThirteenPoolsCallingEachGetterThreeTimes) {
  Start w;
  const u32 getters[] = {0x80363FF8, 0x8036A938, 0x8037CD80, 0x8037E440, 0x8037E44C, 0x8037A708, 0x8037A744,
                         0x8037AE78, 0x8037AE84, 0x8037F244, 0x80362080, 0x80362098, 0x8036208C};
  const u32 names[] = {0x804D5E20, 0x804D5E28, 0x804D5E30, 0x804D5E34, 0x804D5E3C, 0x804D5E44, 0x804D5E48,
                       0x804D5E4C, 0x804D5E54, 0x804D5E5C, 0x804D5E64, 0x804D5E6C, 0x804D5E74};
  for (u32 i = 0; i < 13; ++i) {
    const u32 pool = 0x807D0000 + 0x40 * i;
    w.e.w32(pool + 8, 100 + i);
    w.e.w32(pool + 12, 200 + i);
    w.e.w32(pool + 16, 300 + i);
    w.e.answer(getters[i], pool);
  }
  w.e.call(ObjDumpStat);
  const auto reports = w.e.fixture().calls_to(os::OSReport);
  ASSERT_EQ(reports.size(), 13u);
  for (u32 i = 0; i < 13; ++i) {
    SCOPED_TRACE(fmt::format("pool {}", i));
    EXPECT_EQ((std::vector<u32>{reports[i].arg(3), reports[i].arg(4), reports[i].arg(5), reports[i].arg(6),
                                reports[i].arg(7)}),
              (std::vector<u32>{0x80406C7C, names[i], 100 + i, 200 + i, 300 + i}));
    EXPECT_EQ(w.e.calls_to(getters[i], 0).size(), 3u);
  }
  w.e.answer(getters[4], 0);
  EXPECT_EQ(w.e.stop_of(ObjDumpStat), assert_text(0x80406C70, 237, 0x804D5E7C));
}

TEST(TUL_ObjInit, InitialisesThePoolsInOrder) {
  Start w;
  // The table is the expected call order, which does not follow the addresses. Moving a pool's
  // init inside ObjInit means moving it here too.
  const u32 inits[] = {0x8037E3FC, 0x80363FC8, 0x8036A944, 0x8037CD8C, 0x8037A714,
                       0x8037A750, 0x8037AE34, 0x80362024, 0x8037F250, 0x803738A0};
  for (const u32 f : inits) w.e.stub(f);
  w.e.call(ObjInit);
  EXPECT_EQ(
      w.e.order({inits[0], inits[1], inits[2], inits[3], inits[4], inits[5], inits[6], inits[7], inits[8], inits[9]}),
      std::vector<u32>(std::begin(inits), std::end(inits)));
}

TEST(TUL_InitComponent, StartsEverythingInOrderAndMarksItDone) {
  Start w;
  const u32 steps[] = {OSInit, VIInitTUL, GXInit, 0x80374F78, 0x8037CDBC, 0x8034F314, ObjInit, 0x803881E4};
  for (const u32 f : steps) w.e.stub(f);
  w.e.w32(rmode, kMode);
  for (u32 i = 0; i < 60; ++i) w.e.w8(kMode + i, u8(i + 1));
  for (u32 i = 0; i < 3; ++i) w.e.w32(FrameBuffer + 4 * i, 0x80800000 + i);
  std::vector<u8> status;
  // Takes the place of the plain stub set above and copies the 84 bytes while the call is running.
  // A second call would append another 84 and fail the size check below.
  w.e.stub(VIInitTUL, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 84; ++i) status.push_back(rt::read8(c, c.regs.gpr[3] + i));
    EXPECT_EQ(c.regs.gpr[4], 0x80800000u);
    EXPECT_EQ(c.regs.gpr[5], 0x80800001u);
    EXPECT_EQ(c.regs.gpr[6], 0x80800002u);
  });
  w.e.call(InitComponent);
  EXPECT_EQ(w.e.order({steps[0], steps[1], steps[2], steps[3], steps[4], steps[5], steps[6], steps[7]}),
            std::vector<u32>(std::begin(steps), std::end(steps)));
  ASSERT_EQ(status.size(), 84u);
  // The first 60 bytes are the render mode, byte for byte. The mode was filled with 1 to 60, so a
  // shifted copy would show.
  for (u32 i = 0; i < 60; ++i) EXPECT_EQ(status[i], u8(i + 1));
  // Four bytes, 0x41 to 0x43 and 0x53, are compared with themselves, so their value is left open;
  // the others from 0x3C on are fixed.
  EXPECT_EQ((std::vector<u8>(status.begin() + 0x3C, status.begin() + 0x54)),
            (std::vector<u8>{0, 0, 0, 1, 1, status[0x41], status[0x42], status[0x43], 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0xFF,         0xFF,         0xFF,         1, 1, 1, status[0x53]}));
  // From here on SetInitParameter refuses its calls.
  EXPECT_EQ(w.e.r32(init_done), 1u);
}

TEST(TUL_GXInit, LoadsTheDefaultLightIntoAllEight) {
  Start w;
  for (const u32 f : {0x8033E0F0u, 0x8033E100u, 0x8033DE84u, 0x8033E144u, 0x80361FC4u}) w.e.stub(f);
  w.e.stub(0x8033E11C, [](rt::Cpu& c) { EXPECT_EQ(rt::read32(c, c.regs.gpr[4]), 0x10203040u) << "by value"; });
  // Turns an index into a single bit, so index 0 gives 0x100 and index 7 gives 0x8000.
  w.e.stub(0x80366B64, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 << c.regs.gpr[3]; });
  w.e.w32(0x804D5E1C, 0x10203040);
  w.e.call(GXInit);
  // The light is a local of GXInit: its frame takes 88 bytes below the stack top and the light
  // lies 12 bytes into it. A change of that frame changes this address.
  const u32 light = testing::kStackTop - 88 + 12;
  const auto pos = w.e.fixture().calls_to(0x8033E0F0);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), light);
  EXPECT_EQ((std::vector<f64>{pos[0].farg(1), pos[0].farg(2), pos[0].farg(3)}), (std::vector<f64>{1, 0, 0}));
  const auto attn = w.e.fixture().calls_to(0x8033DE84);
  ASSERT_EQ(attn.size(), 1u);
  EXPECT_EQ((std::vector<f64>{attn[0].farg(1), attn[0].farg(2), attn[0].farg(3), attn[0].farg(4), attn[0].farg(5),
                              attn[0].farg(6)}),
            (std::vector<f64>{1, 0, 0, 1, 0, 0}));
  Calls loads;
  for (u32 i = 0; i < 8; ++i) loads.push_back({light, 0x100u << i});
  EXPECT_EQ(w.e.calls_to(0x8033E144, 2), loads);
  EXPECT_EQ(w.e.calls_to(0x80361FC4, 1), (Calls{{0xFFFFFFFF}}));
}

TEST(TUL_InitGetters, HeapArenaFifoAndPass) {
  Start w;
  w.e.w32(current_heap, 4);
  EXPECT_EQ(w.e.call(GetHeap), 4u);
  w.e.call(SetHeap, {8});
  EXPECT_EQ(w.e.r32(current_heap), 8u);
  // SetHeap changes the stored handle alone; the system's current heap is switched by OSInit and
  // CreateMainHeap.
  EXPECT_TRUE(w.e.calls_to(os::OSSetCurrentHeap, 1).empty());
  w.e.w32(arena_lo, 0x80900000);
  w.e.w32(arena_hi, 0x81000000);
  w.e.call(GetNextArena, {0x807F0000, 0x807F0004});
  EXPECT_EQ(w.e.r32(0x807F0000), 0x80900000u);
  EXPECT_EQ(w.e.r32(0x807F0004), 0x81000000u);
  w.e.w32(fifo_size, 0x40000);
  w.e.call(GXSetFifoObj, {0x80555000});
  // GXSetFifoObj also copies the FIFO size into the report, from where OSInit reads it.
  EXPECT_EQ(w.e.r32(memReport + 12), 0x40000u);
  EXPECT_EQ(w.e.r32(fifo_obj), 0x80555000u);
}

}  // namespace
}  // namespace korv::game::sub8
