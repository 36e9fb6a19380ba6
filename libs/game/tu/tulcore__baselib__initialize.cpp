// The engine's start-up and memory set-up: its init parameters, the
// framebuffers and graphics FIFO carved from the arena, the audio and main
// heaps, the default light, the object pools, the rebuild of the main heap,
// the render pass, and the pools' statistics.
#include <initializer_list>
#include <iterator>
#include "game/port.h"
#include "game/records/vi_status.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/os_init.h"
#include "game/shared/record_copy.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_initialize {
namespace {

namespace at {
// Guest addresses in three groups: functions, then strings, then the data words the functions
// below share.
constexpr u32 __va_arg = 0x80322620;
constexpr u32 GXInitLightAttn = 0x8033DE84;
constexpr u32 GXInitLightPos = 0x8033E0F0;
constexpr u32 GXInitLightDir = 0x8033E100;
constexpr u32 GXInitLightColor = 0x8033E11C;
constexpr u32 GXLoadLightObjImm = 0x8033E144;
constexpr u32 GXSetPixelFmt = 0x80340E78;
constexpr u32 GXSetFieldMode = 0x80341054;
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSSetCurrentHeap = 0x80344068;
constexpr u32 OSCreateHeap = 0x803440E8;
constexpr u32 OSDestroyHeap = 0x80344154;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSGetArenaLo = 0x803444D0;
constexpr u32 OSSetArenaLo = 0x803444E0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 TUL_RenderGetAllocData = 0x80362080;
constexpr u32 TUL_TevRegGetAllocData = 0x8036208C;
constexpr u32 TUL_ChanGetAllocData = 0x80362098;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_RenderInitAllocData = 0x80362024;
constexpr u32 TUL_AObjInitAllocData = 0x80363FC8;
constexpr u32 TUL_AObjGetAllocData = 0x80363FF8;
constexpr u32 _TUL_AObjForgetMemory = 0x80365390;
constexpr u32 TUL_Index2LightID = 0x80366B64;
constexpr u32 TUL_FObjGetAllocData = 0x8036A938;
constexpr u32 TUL_FObjInitAllocData = 0x8036A944;
constexpr u32 TUL_ZListInitAllocData = 0x803738A0;
constexpr u32 _TUL_DispForgetMemory = 0x80374E14;
constexpr u32 TUL_InitComponent = 0x80374E48;
constexpr u32 TUL_GXSetFifoObj = 0x80374F60;
constexpr u32 TUL_DVDInit = 0x80374F78;
constexpr u32 TUL_AllocateXFB = 0x80374F7C;
constexpr u32 TUL_AllocateFifo = 0x80375194;
constexpr u32 TUL_GXInit = 0x80375258;
constexpr u32 TUL_OSInit = 0x80375304;
constexpr u32 TUL_GetHeap = 0x80375404;
constexpr u32 TUL_SetHeap = 0x8037540C;
constexpr u32 TUL_GetNextArena = 0x80375414;
constexpr u32 TUL_CreateMainHeap = 0x80375428;
constexpr u32 TUL_GetCurrentRenderPass = 0x80375530;
constexpr u32 TUL_StartRender = 0x80375538;
constexpr u32 TUL_Init_803755A8 = 0x803755A8;
constexpr u32 TUL_ObjInit = 0x803755B4;
constexpr u32 TUL_ObjDumpStat = 0x803755F8;
constexpr u32 TUL_SetInitParameter = 0x803756F8;
constexpr u32 TUL_VIInit = 0x803767B8;
constexpr u32 TUL_VecGetAllocData = 0x8037A708;
constexpr u32 TUL_VecInitAllocData = 0x8037A714;
constexpr u32 TUL_MtxGetAllocData = 0x8037A744;
constexpr u32 TUL_MtxInitAllocData = 0x8037A750;
constexpr u32 TUL_ObjSetHeap = 0x8037A94C;
constexpr u32 _TUL_ObjAllocForgetMemory = 0x8037AE28;
constexpr u32 TUL_RObjInitAllocData = 0x8037AE34;
constexpr u32 TUL_RObjGetAllocData = 0x8037AE78;
constexpr u32 TUL_RvalueObjGetAllocData = 0x8037AE84;
constexpr u32 _TUL_RObjForgetMemory = 0x8037CD5C;
constexpr u32 TUL_IDGetAllocData = 0x8037CD80;
constexpr u32 TUL_IDInitAllocData = 0x8037CD8C;
constexpr u32 TUL_IDSetup = 0x8037CDBC;
constexpr u32 _TUL_IDForgetMemory = 0x8037D020;
constexpr u32 TUL_ListInitAllocData = 0x8037E3FC;
constexpr u32 TUL_SListGetAllocData = 0x8037E440;
constexpr u32 TUL_DListGetAllocData = 0x8037E44C;
constexpr u32 TUL_ShadowGetAllocData = 0x8037F244;
constexpr u32 TUL_ShadowInitAllocData = 0x8037F250;
constexpr u32 _TUL_RandForgetMemory = 0x803805BC;
constexpr u32 tulForgetClassLibrary = 0x80382718;
constexpr u32 TUL_LogInit = 0x803881E4;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 initialize_file = 0x80406BC0;
constexpr u32 initialize_xfb_message = 0x80406BD0;
constexpr u32 initialize_fifo_heap_message = 0x80406BF4;
constexpr u32 initialize_fifo_arena_message = 0x80406C1C;
constexpr u32 base_library_name = 0x80406C3C;
constexpr u32 initialize_stat_file = 0x80406C70;
constexpr u32 initialize_stat_format = 0x80406C7C;
constexpr u32 initialize_late_parameter_message = 0x80406CA4;
// Three words, the framebuffer addresses; memReport follows directly, 12 bytes on.
constexpr u32 FrameBuffer = 0x804C0948;
constexpr u32 memReport = 0x804C0954;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 __OSCurrHeap = 0x804D5C08;
constexpr u32 current_heap = 0x804D5E00;
constexpr u32 rmode = 0x804D5E04;
constexpr u32 current_z_fmt = 0x804D5E08;
constexpr u32 iparam_fifo_size = 0x804D5E0C;
constexpr u32 iparam_xfb_max_num = 0x804D5E10;
constexpr u32 iparam_heap_max_num = 0x804D5E14;
constexpr u32 iparam_audio_heap_size = 0x804D5E18;
constexpr u32 TUL_Init_804D5E1C = 0x804D5E1C;
constexpr u32 initialize_stat_expression = 0x804D5E7C;
// The bounds of the main heap, kept so that a rebuild can keep one or both ends.
constexpr u32 tul_heap_next_arena_lo = 0x804D76B8;
constexpr u32 tul_heap_next_arena_hi = 0x804D76BC;
constexpr u32 current_render_pass = 0x804D76C0;
constexpr u32 DefaultFifoObj = 0x804D76C4;
constexpr u32 current_pix_fmt = 0x804D76C8;
constexpr u32 init_done = 0x804D76CC;
constexpr u32 shown = 0x804D76D0;
}  // namespace at

// The five words of memReport this unit writes.
namespace mem_report {
constexpr u32 xfb = 0x08;
constexpr u32 fifo = 0x0C;
}  // namespace mem_report

namespace vi_status = tul_vi_status;

constexpr u32 kFrameBuffers = 3;
constexpr u32 kLights = 8;
constexpr u32 kPixelFormatRgb565Z16 = 2;
constexpr u32 kAllStateGroups = 0xFFFFFFFF;
constexpr u32 kFarthestDepth = 0x00FFFFFF;

// Both round to 32 bytes: up, 0x80001001 becomes 0x80001020; down, 0x8000103F becomes 0x80001020.
// Aligned values stay. Rounding up wraps to 0 above 0xFFFFFFE0.
u32 align_up(u32 x) { return (x + 31) & ~31u; }
u32 align_down(u32 x) { return x & ~31u; }

// The site tells several such calls of one function apart; a function with a single call leaves
// the default. The line is the number to be reported with the file name.
void vozaz(Cpu& cpu, u32 line, u32 message, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::TUL_Vozaz, site, {at::initialize_file, line, message});
}

// Heaps, video (with the first settings), the default light, the pools and
// the log.
void TUL_InitComponent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  call_from<at::TUL_InitComponent, at::TUL_OSInit>(cpu);
  // The locals hold four bytes of colour, then the video status record right behind them.
  const u32 colour = frame.locals();
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, colour + k, 0);
  const u32 status = colour + 4;
  // The word at rmode is the address of a render mode. The mode is copied to the head of the
  // record, so the writes below leave the caller's mode as it was.
  copy_record(cpu, status, word(cpu, at::rmode), vi_status::kRenderModeSize);
  rt::write32(cpu, status + vi_status::black, 1);
  rt::write8(cpu, status + vi_status::copy_filter, 1);
  rt::write32(cpu, status + vi_status::gamma, 0);
  // The four colour bytes go over as one word, all zero here.
  rt::write32(cpu, status + vi_status::clear_colour, word(cpu, colour));
  // 0x00FFFFFF is the largest 24-bit depth.
  rt::write32(cpu, status + vi_status::clear_depth, kFarthestDepth);
  rt::write8(cpu, status + vi_status::colour_update, 1);
  rt::write8(cpu, status + vi_status::alpha_update, 1);
  rt::write8(cpu, status + vi_status::depth_test, 1);
  rt::Regs& r = cpu.regs;
  // r4 to r6 take the three framebuffers, 0 for those not allocated. They are read after
  // TUL_OSInit has run, and the argument list of the call adds the record in r3.
  r.gpr[4] = word(cpu, at::FrameBuffer);
  r.gpr[5] = word(cpu, at::FrameBuffer + 4);
  r.gpr[6] = word(cpu, at::FrameBuffer + 8);
  call_from<at::TUL_InitComponent, at::TUL_VIInit>(cpu, {status});
  call_from<at::TUL_InitComponent, at::TUL_GXInit>(cpu);
  call_from<at::TUL_InitComponent, at::TUL_DVDInit>(cpu);
  // Clears the default identifier table; the entry pool behind it is set up by TUL_ObjInit, two
  // calls on.
  call_from<at::TUL_InitComponent, at::TUL_IDSetup>(cpu);
  call_from<at::TUL_InitComponent, at::VIWaitForRetrace>(cpu);
  call_from<at::TUL_InitComponent, at::TUL_ObjInit>(cpu);
  call_from<at::TUL_InitComponent, at::TUL_LogInit>(cpu);
  // Set last: from here on TUL_SetInitParameter refuses changes, while before it the parameters
  // can still be altered.
  rt::write32(cpu, at::init_done, 1);
}

// The size reported is the init parameter, not one read from the object passed in r3.
void TUL_GXSetFifoObj(Cpu& cpu) {
  rt::write32(cpu, at::memReport + mem_report::fifo, word(cpu, at::iparam_fifo_size));
  rt::write32(cpu, at::DefaultFifoObj, cpu.regs.gpr[3]);
}

// count framebuffers of the mode's size: from the arena, or, when the arena
// is used up, from the OS current heap (a failed allocation is stored as 0).
void TUL_AllocateXFB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 count = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  // Without a mode there is no size: the result is 0, and arena and FrameBuffer stay as they were.
  if (mode == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The width is rounded up to a multiple of 16 pixels, and each pixel takes 2 bytes. A width of
  // 640 stays, 641 becomes 656; 640 by 480 gives 614400 bytes.
  const u32 stride = (rt::read16(cpu, mode + vi_status::fb_width) + 15u) & 0xFFF0;
  const u32 size = stride * rt::read16(cpu, mode + vi_status::xfb_height) * 2;
  const u32 lo = call_from<at::TUL_AllocateXFB, at::OSGetArenaLo>(cpu);
  const u32 hi = call_from<at::TUL_AllocateXFB, at::OSGetArenaHi>(cpu);
  // The total is recorded before it is known whether the buffers can be had.
  rt::write32(cpu, at::memReport + mem_report::xfb, size * count);
  // The arena counts as used up when its rounded ends meet. With lo = 0x80500001 and hi =
  // 0x8050003F both become 0x80500020, so the heap is used.
  if (align_up(lo) == align_down(hi)) {
    // The signed count makes 0 or a negative value allocate nothing. FrameBuffer has room for
    // three addresses, so count must not exceed 3.
    for (i32 i = 0; i < i32(count); ++i)
      rt::write32(cpu, at::FrameBuffer + 4 * u32(i),
                  call_from<at::TUL_AllocateXFB, at::OSAllocFromHeap>(cpu, {word(cpu, at::__OSCurrHeap), size}));
  } else {
    // The buffers lie back to back. A size is a multiple of 16 * 2 = 32 bytes, so aligning the
    // first one aligns them all.
    u32 p = align_up(lo);
    for (i32 i = 0; i < i32(count); ++i) {
      rt::write32(cpu, at::FrameBuffer + 4 * u32(i), p);
      p += size;
    }
    // The addresses are already stored when the end is checked. Ending exactly on the rounded top
    // still fits.
    if (p > align_down(hi)) vozaz(cpu, 265, at::initialize_xfb_message);
    // Moving the start of the arena is what claims the memory; later users begin after the last
    // buffer.
    call_from<at::TUL_AllocateXFB, at::OSSetArenaLo>(cpu, {p});
  }
  // Slots beyond count are zeroed so that no old address stays in them: with a count of 2, the
  // third word becomes 0.
  for (u32 i = count; i < kFrameBuffers; ++i) rt::write32(cpu, at::FrameBuffer + 4 * i, 0);
  cpu.regs.gpr[3] = at::FrameBuffer;
}

void TUL_AllocateFifo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 size = cpu.regs.gpr[3];
  const u32 lo = call_from<at::TUL_AllocateFifo, at::OSGetArenaLo>(cpu);
  const u32 hi = call_from<at::TUL_AllocateFifo, at::OSGetArenaHi, 0>(cpu);
  // The arena is used unless lo + 31 and hi are both at most 31, as when both ends read 0.
  if (((lo + 31) | hi) > 31) {
    const u32 top = call_from<at::TUL_AllocateFifo, at::OSGetArenaHi, 1>(cpu);
    const u32 base = align_up(lo);
    // Only the start is aligned; the end is compared with the top as it is, and a FIFO that ends
    // exactly there fits.
    if (base + size > top) vozaz(cpu, 302, at::initialize_fifo_arena_message, 0);
    // Claims the range, so the next arena user starts behind the FIFO.
    call_from<at::TUL_AllocateFifo, at::OSSetArenaLo>(cpu, {base + size});
    cpu.regs.gpr[3] = base;
    return;
  }
  const u32 p = call_from<at::TUL_AllocateFifo, at::OSAllocFromHeap>(cpu, {word(cpu, at::__OSCurrHeap), size});
  // Unlike a framebuffer, a FIFO that the heap cannot supply is reported at once.
  if (p == 0) {
    vozaz(cpu, 295, at::initialize_fifo_heap_message, 1);
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = p;
}

// The calling convention numbers floating-point arguments apart from the integer ones: the light
// goes in r3 and the values in f1 upward, so three values fill f1 to f3 and six fill f1 to f6.
// Target picks the setter, called as from TUL_GXInit.
template <u32 Target>
void init_light(Cpu& cpu, u32 light, std::initializer_list<f64> values) {
  cpu.regs.gpr[3] = light;
  u32 n = 1;
  for (const f64 v : values) cpu.regs.fpr[n++].ps0 = v;
  call_guest_at_bl_or_last<at::TUL_GXInit, Target>(cpu);
}

// The default light in all eight light registers.
void TUL_GXInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The colour takes the first four bytes of the locals and the light object starts after it. Both
  // last only as long as this frame, so the light is loaded before the function returns.
  const u32 colour = frame.locals();
  const u32 light = colour + 4;
  init_light<at::GXInitLightPos>(cpu, light, {1.0, 0.0, 0.0});
  init_light<at::GXInitLightDir>(cpu, light, {1.0, 0.0, 0.0});
  // Constant terms of 1 and all others 0, for angle and for distance: the attenuation is 1 / 1
  // everywhere, so the light does not fall off.
  init_light<at::GXInitLightAttn>(cpu, light, {1.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  rt::write32(cpu, colour, word(cpu, at::TUL_Init_804D5E1C));
  {
    // The colour goes by value: a copy below the stack pointer.
    rt::Frame block = rt::frame_alloca(cpu, 4);
    rt::write32(cpu, block.locals(), word(cpu, colour));
    call_from<at::TUL_GXInit, at::GXInitLightColor>(cpu, {light, block.locals()});
  }
  for (u32 i = 0; i < kLights; ++i) {
    // GX names its lights by single-bit ids, so the index 0 to 7 has to be converted before the
    // load.
    const u32 id = call_from<at::TUL_GXInit, at::TUL_Index2LightID>(cpu, {i});
    call_from<at::TUL_GXInit, at::GXLoadLightObjImm>(cpu, {light, id});
  }
  call_from<at::TUL_GXInit, at::TUL_StateInvalidate>(cpu, {kAllStateGroups});
}

// The arena after the framebuffers and FIFO: the heap table, the audio heap,
// and the main heap up to the arena's aligned top, which uses it up.
void TUL_OSInit(Cpu& cpu) {
  // The work is split around the OSSetArenaLo call, whose argument is whatever os_init_allocator
  // left in the registers. The frame it returns must be handed on to os_init_heaps, so the three
  // steps belong together in this order.
  const SavedFrame frame = os_init_allocator(cpu);
  // The address passed lies one 4-byte instruction past the site, where the guest would return to.
  rt::call_guest(cpu, at::OSSetArenaLo, kOsInitArenaSite + 4);
  os_init_heaps(cpu, frame);
}

void TUL_GetHeap(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::current_heap); }
// Only the stored handle changes; the OS current heap is a separate setting, which
// TUL_CreateMainHeap updates as well.
void TUL_SetHeap(Cpu& cpu) { rt::write32(cpu, at::current_heap, cpu.regs.gpr[3]); }

// r3 and r4 are the addresses that receive the low and the high bound; neither is tested for 0.
void TUL_GetNextArena(Cpu& cpu) {
  rt::write32(cpu, cpu.regs.gpr[3], word(cpu, at::tul_heap_next_arena_lo));
  rt::write32(cpu, cpu.regs.gpr[4], word(cpu, at::tul_heap_next_arena_hi));
}

// The modules that keep state inside the main heap drop it before the heap
// is rebuilt over [lo, hi) (0 keeps that end).
constexpr u32 kForgetFunctions[] = {at::_TUL_AObjForgetMemory,
                                    at::_TUL_DispForgetMemory,
                                    at::_TUL_IDForgetMemory,
                                    at::_TUL_ObjAllocForgetMemory,
                                    at::_TUL_RandForgetMemory,
                                    at::_TUL_RObjForgetMemory,
                                    0};

// Tears down what relies on the old main heap, then destroys it and creates the new one. r3 and r4
// are the new bounds, and the result in r3 is the new heap's handle. Pointers into the old heap
// must not be used afterwards.
void TUL_CreateMainHeap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 lo = cpu.regs.gpr[3];
  const u32 hi = cpu.regs.gpr[4];
  const u32 table = frame.locals();
  // The list is laid out in guest memory together with its closing 0, which ends the walk below.
  for (u32 k = 0; k < std::size(kForgetFunctions); ++k) rt::write32(cpu, table + 4 * k, kForgetFunctions[k]);
  call_from<at::TUL_CreateMainHeap, at::tulForgetClassLibrary>(cpu, {at::base_library_name});
  // The pool headers are set up afresh, so that no pool goes on handing out objects of the old
  // heap.
  call_from<at::TUL_CreateMainHeap, at::TUL_ObjInit>(cpu);
  // Each function gets the old bounds, the range about to be dropped. That holds only because the
  // new bounds are stored after this loop.
  for (u32 entry = table; word(cpu, entry) != 0; entry += 4)
    rt::call_callback2(cpu, word(cpu, entry) & ~3u, word(cpu, at::tul_heap_next_arena_lo),
                       word(cpu, at::tul_heap_next_arena_hi));
  // The ends change independently: lo = 0x80600000 with hi = 0 moves the start and keeps the
  // stored top.
  if (lo != 0) rt::write32(cpu, at::tul_heap_next_arena_lo, lo);
  if (hi != 0) rt::write32(cpu, at::tul_heap_next_arena_hi, hi);
  // The old heap must go before the new one is created, since their ranges may overlap.
  // current_heap has to hold a live handle here.
  call_from<at::TUL_CreateMainHeap, at::OSDestroyHeap>(cpu, {word(cpu, at::current_heap)});
  const u32 next_lo = word(cpu, at::tul_heap_next_arena_lo);
  const u32 next_hi = word(cpu, at::tul_heap_next_arena_hi);
  const u32 heap = call_from<at::TUL_CreateMainHeap, at::OSCreateHeap>(cpu, {next_lo, next_hi});
  rt::write32(cpu, at::current_heap, heap);
  // The OS current heap must follow the new handle; otherwise it would still name the one just
  // destroyed.
  call_from<at::TUL_CreateMainHeap, at::OSSetCurrentHeap>(cpu, {word(cpu, at::current_heap)});
  // The plain distance between the bounds: 0x80500000 to 0x81700000 gives 0x01200000 bytes.
  const u32 size = word(cpu, at::tul_heap_next_arena_hi) - word(cpu, at::tul_heap_next_arena_lo);
  call_from<at::TUL_CreateMainHeap, at::TUL_ObjSetHeap>(cpu, {size, 0});
  cpu.regs.gpr[3] = word(cpu, at::current_heap);
}

void TUL_GetCurrentRenderPass(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::current_render_pass); }

// The pixel format of the render mode, and field rendering.
void TUL_StartRender(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  // The pass is recorded before any GX call, for TUL_GetCurrentRenderPass to give back.
  rt::write32(cpu, at::current_render_pass, r.gpr[3]);
  // The mode is read from the video data in use, not from the init parameter rmode.
  const u32 mode = at::TUL_VIData;
  if (rt::read8(cpu, mode + vi_status::anti_alias) != 0) {
    // Anti-aliasing fixes the pixel format to RGB565 with 16-bit depth, and the stored depth
    // format goes with it. Otherwise the stored pixel format is used with a depth format of 0.
    r.gpr[3] = kPixelFormatRgb565Z16;
    r.gpr[4] = word(cpu, at::current_z_fmt);
  } else {
    r.gpr[3] = word(cpu, at::current_pix_fmt);
    r.gpr[4] = 0;
  }
  // Either branch has a call of its own, or they share one.
  call_from<kBody, at::GXSetPixelFmt>(cpu);
  // True when the framebuffer has fewer lines than the display: 240 against 480 sets it, 480
  // against 480 does not.
  const bool half = rt::read16(cpu, mode + vi_status::xfb_height) < rt::read16(cpu, mode + vi_status::display_height);
  call_from<at::TUL_StartRender, at::GXSetFieldMode>(cpu, {rt::read8(cpu, mode + vi_status::field_rendering), half});
}

// The word is read and dropped; no register changes, and the port returns nothing.
void TUL_Init_803755A8(Cpu& cpu) { rt::read32(cpu, at::current_render_pass); }

// Runs at start-up and again on each rebuild of the main heap, so what it calls must tolerate
// being run more than once. A pool added here should also be considered for kDumpedPools.
void TUL_ObjInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_ObjInit, at::TUL_ListInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_AObjInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_FObjInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_IDInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_VecInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_MtxInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_RObjInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_RenderInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_ShadowInitAllocData>(cpu);
  call_from<at::TUL_ObjInit, at::TUL_ZListInitAllocData>(cpu);
}

// Both fields are guest addresses: of the function that returns the pool's header, and of the name
// to print.
struct PoolName {
  u32 getter;
  u32 name;
};
// The pair of zeros closes the list; the walk tests the name, not the getter.
constexpr PoolName kDumpedPools[] = {
    {at::TUL_AObjGetAllocData, 0x804D5E20},      {at::TUL_FObjGetAllocData, 0x804D5E28},
    {at::TUL_IDGetAllocData, 0x804D5E30},        {at::TUL_SListGetAllocData, 0x804D5E34},
    {at::TUL_DListGetAllocData, 0x804D5E3C},     {at::TUL_VecGetAllocData, 0x804D5E44},
    {at::TUL_MtxGetAllocData, 0x804D5E48},       {at::TUL_RObjGetAllocData, 0x804D5E4C},
    {at::TUL_RvalueObjGetAllocData, 0x804D5E54}, {at::TUL_ShadowGetAllocData, 0x804D5E5C},
    {at::TUL_RenderGetAllocData, 0x804D5E64},    {at::TUL_ChanGetAllocData, 0x804D5E6C},
    {at::TUL_TevRegGetAllocData, 0x804D5E74},    {0, 0},
};

// One count of a pool's header, the header fetched anew through its getter;
// the `site`-th of the three.
u32 pool_count(Cpu& cpu, u32 getter, u32 field, u32 line, u32 site) {
  // The low two bits are cleared as for any branch through a register.
  const u32 pool = rt::call_callback0(cpu, getter & ~3u);
  if (pool == 0) call___assert(cpu, at::initialize_stat_file, line, at::initialize_stat_expression, site);
  return word(cpu, pool + field);
}

void TUL_ObjDumpStat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  // The table starts 12 bytes into the locals. Its 14 rows of 8 bytes, the closing one included,
  // take 112 bytes and so end at 124.
  const u32 table = frame.locals() + 12;
  for (u32 k = 0; k < std::size(kDumpedPools); ++k) {
    rt::write32(cpu, table + 8 * k, kDumpedPools[k].getter);
    rt::write32(cpu, table + 8 * k + 4, kDumpedPools[k].name);
  }
  for (u32 entry = table; word(cpu, entry + 4) != 0; entry += 8) {
    // The counts are fetched in reverse of the order in which they are printed, each with the line
    // number and site of its own assert. They wait in locals because the getter calls may
    // overwrite the argument registers.
    const u32 peak = pool_count(cpu, word(cpu, entry), 16, 237, 0);
    const u32 free = pool_count(cpu, word(cpu, entry), 12, 221, 1);
    const u32 used = pool_count(cpu, word(cpu, entry), 8, 205, 2);
    rt::Regs& r = cpu.regs;
    r.gpr[3] = at::initialize_stat_format;
    r.gpr[4] = word(cpu, entry + 4);
    r.gpr[5] = used;
    r.gpr[6] = free;
    r.gpr[7] = peak;
    // Condition register bit 6 tells a PowerPC variadic function whether floating-point registers
    // carry arguments; clear means none do.
    r.cr &= ~rt::cr_bit(6);
    call_guest_at_bl_or_last<at::TUL_ObjDumpStat, at::OSReport>(cpu);
  }
}

// The parameters are taken until the engine is initialised; later calls
// change nothing and print a message once. Ids above 4 take no argument.
void TUL_SetInitParameter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  // The argument registers must be saved before anything below overwrites r3 or r4, since the
  // variable argument is read back from that saved copy.
  rt::va_save_registers(frame);
  const u32 list = frame.locals() + 96;
  // One general register is taken by the named argument, the id in r3, and no floating-point one;
  // the variable argument is therefore looked for from r4 on.
  rt::guest_va_start(frame, list, 1, 0);
  rt::Regs& r = cpu.regs;
  const u32 id = r.gpr[3];
  if (word(cpu, at::init_done) != 0) {
    // The flag is set after the first message, so further late calls return 0 silently.
    if (word(cpu, at::shown) == 0) {
      r.gpr[3] = at::initialize_late_parameter_message;
      r.cr &= ~rt::cr_bit(6);
      call_guest_at_bl_or_last<at::TUL_SetInitParameter, at::OSReport>(cpu);
      rt::write32(cpu, at::shown, 1);
    }
    r.gpr[3] = 0;
    return;
  }
  // The id is the index, so the order is part of the interface: 0 sets the FIFO size, 1 the number
  // of framebuffers, 4 the render mode.
  constexpr u32 kParameters[] = {at::iparam_fifo_size, at::iparam_xfb_max_num, at::iparam_heap_max_num,
                                 at::iparam_audio_heap_size, at::rmode};
  r.gpr[3] = 0;
  // The id is unsigned, so a negative one becomes a large number and is refused with 0 as well.
  if (id >= std::size(kParameters)) return;
  // Each id takes its argument at a call site of its own.
  r.gpr[3] = list;
  r.gpr[4] = 1;
  call_from<kBody, at::__va_arg>(cpu);
  // __va_arg returns the address of the argument, which takes one more read to become the value.
  const u32 value = word(cpu, r.gpr[3]);
  r.gpr[3] = 0;
  // The mode is stored as given, even 0, and leaves the result at 0. The other four ignore a value
  // of 0, keeping what they had, and return 1 only when they store something.
  if (kParameters[id] == at::rmode) {
    rt::write32(cpu, at::rmode, value);
  } else if (value != 0) {
    rt::write32(cpu, kParameters[id], value);
    r.gpr[3] = 1;
  }
}

constexpr Port kPorts[] = {
    {at::TUL_InitComponent, TUL_InitComponent, rt::return_kind::none},
    {at::TUL_GXSetFifoObj, TUL_GXSetFifoObj, rt::return_kind::none},
    {at::TUL_DVDInit, rt::empty_port, rt::return_kind::none},
    {at::TUL_AllocateXFB, TUL_AllocateXFB, rt::return_kind::r3},
    {at::TUL_AllocateFifo, TUL_AllocateFifo, rt::return_kind::r3},
    {at::TUL_GXInit, TUL_GXInit, rt::return_kind::none},
    {at::TUL_OSInit, TUL_OSInit, rt::return_kind::none},
    {at::TUL_GetHeap, TUL_GetHeap, rt::return_kind::r3},
    {at::TUL_SetHeap, TUL_SetHeap, rt::return_kind::none},
    {at::TUL_GetNextArena, TUL_GetNextArena, rt::return_kind::none},
    {at::TUL_CreateMainHeap, TUL_CreateMainHeap, rt::return_kind::r3},
    {at::TUL_GetCurrentRenderPass, TUL_GetCurrentRenderPass, rt::return_kind::r3},
    {at::TUL_StartRender, TUL_StartRender, rt::return_kind::none},
    {at::TUL_Init_803755A8, TUL_Init_803755A8, rt::return_kind::none},
    {at::TUL_ObjInit, TUL_ObjInit, rt::return_kind::none},
    {at::TUL_ObjDumpStat, TUL_ObjDumpStat, rt::return_kind::none},
    {at::TUL_SetInitParameter, TUL_SetInitParameter, rt::return_kind::r3},
};
// The ports are listed by rising guest address; an entry put out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_initialize
