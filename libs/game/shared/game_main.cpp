// The guest program's entry: console and engine start-up, the start-up
// report, then the mode loop. Its port and its playback variant share it; the
// variant decides the engine's maximum number of OS heaps from the word the
// guest holds at that call.
#include "game/shared/game_main.h"

#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game {
namespace {

namespace at {
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lbLang_GetSavedLanguage = 0x8000ADF4;
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 lbArq_80014D2C = 0x80014D2C;
constexpr u32 lbMemory_800154BC = 0x800154BC;
constexpr u32 lbMemory_8001564C = 0x8001564C;
constexpr u32 lbHeap_80015F3C = 0x80015F3C;
constexpr u32 lbDvd_80018F68 = 0x80018F68;
constexpr u32 lb_80019AAC = 0x80019AAC;
constexpr u32 lbCardNew_Init = 0x8001C5BC;
constexpr u32 lbCardGame_Init = 0x8001D21C;
constexpr u32 lbSnap_8001E290 = 0x8001E290;
constexpr u32 lbMzmv_8001F87C = 0x8001F87C;
constexpr u32 lbAudioAx_8002838C = 0x8002838C;
constexpr u32 gmMainLib_8015FBA4 = 0x8015FBA4;
constexpr u32 gmMainLib_8015FCC0 = 0x8015FCC0;
constexpr u32 gmMain_8015FD24 = 0x8015FD24;
constexpr u32 gmMain_8015FDA0 = 0x8015FDA0;
constexpr u32 gmMain_8015FDA4 = 0x8015FDA4;
constexpr u32 main = 0x8015FEB4;
constexpr u32 gm_801692E8 = 0x801692E8;
constexpr u32 gm_801A4510 = 0x801A4510;
constexpr u32 db_GetGameLaunchButtonState = 0x80225374;
constexpr u32 db_EnableItemSpawns = 0x80225D40;
constexpr u32 db_InitScreenshot = 0x8022886C;
constexpr u32 db_ClearFPUExceptions = 0x80228A64;
constexpr u32 db_SetupCrashHandler = 0x80228C4C;
constexpr u32 DVDInit = 0x80337DE8;
constexpr u32 GXInit = 0x8033A780;
constexpr u32 GXSetMisc = 0x8033CBC0;
constexpr u32 OSInit = 0x80342FC8;
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSGetArenaLo = 0x803444D0;
constexpr u32 OSAllocFromArenaHi = 0x80344514;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSGetConsoleSimulatedMemSize = 0x80347BF0;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 PADInit = 0x8034D7EC;
constexpr u32 VIInit = 0x8034EE9C;
constexpr u32 CARDInit = 0x803530E4;
constexpr u32 TUL_InitComponent = 0x80374E48;
constexpr u32 TUL_GXSetFifoObj = 0x80374F60;
constexpr u32 TUL_AllocateXFB = 0x80374F7C;
constexpr u32 TUL_AllocateFifo = 0x80375194;
constexpr u32 TUL_SetInitParameter = 0x803756F8;
constexpr u32 TUL_VISetUserPostRetraceCallback = 0x80375934;
constexpr u32 TUL_VISetUserGXDrawDoneCallback = 0x8037598C;
constexpr u32 TUL_VIDrawDoneXFB = 0x803762C4;
constexpr u32 TUL_VISetBlack = 0x803767A0;
constexpr u32 tul_80392E80 = 0x80392E80;
constexpr u32 tul_803931A4 = 0x803931A4;
constexpr u32 tul_80393A04 = 0x80393A04;
constexpr u32 tul_80393A54 = 0x80393A54;
constexpr u32 TUL_SisLib_803A6048 = 0x803A6048;
// Used only as an address: it goes to the engine as a parameter value and to the frame buffer
// allocation, and this unit never reads what lies there.
constexpr u32 GXNtsc480IntDf = 0x80401168;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 TUL_RandSeedPtr = 0x804D5F94;
constexpr u32 arena_size = 0x804D6590;
constexpr u32 gmMain_804D6594 = 0x804D6594;
constexpr u32 db_gameLaunchButtonState = 0x804D6B30;
constexpr u32 db_build_timestamp = 0x803EA6C8;
}  // namespace at

// The unit's strings (disc data), by address; r31 holds their base in main.
constexpr u32 kStrings = 0x803D4AC8;
// 0x48 past kStrings. The third, build and end strings lie at 0x804D3Exx instead, out of reach of
// that base, so every string is given by its full address.
constexpr u32 kWaitingForHost = 0x803D4B10;
constexpr u32 kReportFirst = 0x803D4B30;
constexpr u32 kReportSecond = 0x803D4B64;
constexpr u32 kReportThird = 0x804D3EE8;
constexpr u32 kReportLanguage = 0x803D4B84;
constexpr u32 kReportSavedLanguage = 0x803D4B98;
constexpr u32 kReportLevel = 0x803D4BA8;
constexpr u32 kReportArena = 0x803D4BB8;
constexpr u32 kReportGameMemory = 0x803D4BCC;
constexpr u32 kReportBuild = 0x804D3EEC;
constexpr u32 kReportDate = 0x803D4BE4;
constexpr u32 kReportTime = 0x803D4C0C;
constexpr u32 kReportEnd = 0x804D3EF4;

// Compared with the memory size in bytes shifted right by 20: 0x3000000 >> 20 = 48. A size with a
// remainder below 1 MiB still matches.
constexpr u32 kConsole48MiB = 48;
// 24 MiB, half of the 48 MiB that the test asks for.
constexpr u32 kUpperArenaTaken = 0x1800000;
constexpr u32 kFifoSize = 0x40000;
constexpr u32 kLaunchHostLink = 0x0020;

// Engine init parameters.
constexpr u32 kXfbCount = 1;
// These are parameter numbers, not values; main sets them in the order 1, 4, 0, 2, so they must
// not be renumbered to follow the calls.
constexpr u32 kRenderMode = 4;
constexpr u32 kFifoSizeParam = 0;
constexpr u32 kHeapCount = 2;

// main's frame: the calendar record and the game memory bounds.
constexpr u32 kCalendar = 8;
// Two words that lbMemory_800154BC fills in. The calendar record is read from 8 up to byte 14, so
// it stays clear of them.
constexpr u32 kMemoryHigh = 16;
constexpr u32 kMemoryLow = 20;

// Calls of main with no arguments, in this order.
template <u32... Targets>
void call_each_from_main(Cpu& cpu) {
  (call_from<at::main, Targets>(cpu), ...);
}

// Prints one line through the variadic OSReport. K picks which of main's calls to OSReport this
// is, and with it the guest return address, so each line needs its own K in guest call order. The
// flag is cleared because no floating-point arguments are passed.
template <u32 K>
void start_up_line(Cpu& cpu, std::initializer_list<u32> args) {
  set_args(cpu, args);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::main, at::OSReport, K>(cpu);
}

// K numbers main's calls to TUL_SetInitParameter in the same way, counted apart from the report
// lines; it is unrelated to the parameter number.
template <u32 K>
void init_parameter(Cpu& cpu, u32 parameter, u32 value) {
  set_args(cpu, {parameter, value});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::main, at::TUL_SetInitParameter, K>(cpu);
}

// Waits for the development host when the launch buttons ask for it.
void open_host_link(Cpu& cpu) {
  constexpr u32 self = at::main;
  // Both conditions are needed: a debug level other than 0 and bit 0x20 of the launch button
  // halfword. Otherwise the start-up goes on without touching the link.
  if (rt::read32(cpu, at::DbLevel) == 0 || (rt::read16(cpu, at::db_gameLaunchButtonState) & kLaunchHostLink) == 0)
    return;
  // The argument is -1 as a signed word; a result of 0 ends the attempt before any waiting.
  if (call_from<self, at::tul_803931A4>(cpu, {0xFFFFFFFF}) == 0) return;
  call_from<self, at::tul_80393A54>(cpu, {1});
  // Polls until the result is nonzero, printing the waiting line and calling tul_80392E80 after
  // each zero. The start-up goes no further before that.
  while (call_from<self, at::tul_80393A04>(cpu) == 0) {
    start_up_line<0>(cpu, {kWaitingForHost});
    call_from<self, at::tul_80392E80>(cpu);
  }
}

// Must run inside main's frame: it opens none of its own and uses main's r1 to reach the calendar
// record and the memory bounds.
void start_up_report(Cpu& cpu) {
  constexpr u32 self = at::main;
  const u32 sp = cpu.regs.gpr[1];
  start_up_line<1>(cpu, {kReportFirst});
  start_up_line<2>(cpu, {kReportSecond});
  start_up_line<3>(cpu, {kReportThird});
  // The language call sits in the argument list, so it finishes before start_up_line loads r3 and
  // r4 and cannot overwrite them.
  start_up_line<4>(cpu, {kReportLanguage, call_from<self, at::lbLang_GetLanguageSetting>(cpu)});
  start_up_line<5>(cpu, {kReportSavedLanguage, call_from<self, at::lbLang_GetSavedLanguage>(cpu)});
  start_up_line<6>(cpu, {kReportLevel, rt::read32(cpu, at::DbLevel)});
  // Bytes to whole MiB, rounded down: 0x17FFFFF gives 23, 0x1800000 gives 24.
  start_up_line<7>(cpu, {kReportArena, rt::read32(cpu, at::arena_size) >> 20});
  // The low bound's address goes first, although its slot is the higher one; the next line prints
  // high minus low in MiB.
  call_from<self, at::lbMemory_800154BC>(cpu, {sp + kMemoryLow, sp + kMemoryHigh});
  start_up_line<8>(cpu,
                   {kReportGameMemory, (rt::read32(cpu, sp + kMemoryHigh) - rt::read32(cpu, sp + kMemoryLow)) >> 20});
  start_up_line<9>(cpu, {kReportBuild, at::db_build_timestamp});
  // The seconds are fetched first, then turned into the record at sp + 8 that the two lines below
  // print.
  call_from<self, at::gm_801692E8>(cpu, {call_from<self, at::lbTime_GetTimeInSeconds>(cpu), sp + kCalendar});
  const u32 date = sp + kCalendar;
  // The record starts with a halfword, followed by single bytes: offsets 0, 2 and 3 make the date
  // line, 4 to 6 the time line.
  start_up_line<10>(cpu, {kReportDate, rt::read16(cpu, date), rt::read8(cpu, date + 2), rt::read8(cpu, date + 3)});
  start_up_line<11>(cpu, {kReportTime, rt::read8(cpu, date + 4), rt::read8(cpu, date + 5), rt::read8(cpu, date + 6)});
  start_up_line<12>(cpu, {kReportEnd});
}

}  // namespace

void game_main(Cpu& cpu, HeapMaxSite heap_max) {
  constexpr u32 self = at::main;
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 30, 32);
  auto& r = cpu.regs.gpr;
  // The upper half of the string base, 0x803D0000 + 0x4AC8, left in r4 as the guest has it when
  // the first call is made.
  r[4] = 0x803D0000;
  r[31] = kStrings;
  call_each_from_main<at::OSInit, at::VIInit, at::DVDInit, at::PADInit, at::CARDInit, at::OSInitAlarm,
                      at::db_GetGameLaunchButtonState, at::gmMain_8015FDA4>(cpu);
  // This has to come before the arena bounds are read, so that the size stored below leaves out
  // the part taken here.
  if ((call_from<self, at::OSGetConsoleSimulatedMemSize>(cpu) >> 20) == kConsole48MiB)
    call_from<self, at::OSAllocFromArenaHi>(cpu, {kUpperArenaTaken, 4});
  r[30] = call_from<self, at::OSGetArenaHi>(cpu);
  // Kept in guest memory because the start-up report prints it much later.
  rt::write32(cpu, at::arena_size, r[30] - call_from<self, at::OSGetArenaLo>(cpu));
  init_parameter<0>(cpu, kXfbCount, 2);
  r[30] = at::GXNtsc480IntDf;
  init_parameter<1>(cpu, kRenderMode, at::GXNtsc480IntDf);
  init_parameter<2>(cpu, kFifoSizeParam, kFifoSize);
  // heap_max runs only here, after the three earlier parameters, because a variant may read a
  // guest word whose value at this moment counts.
  init_parameter<3>(cpu, kHeapCount, heap_max(cpu));
  call_from<self, at::db_SetupCrashHandler>(cpu);
  call_from<self, at::TUL_AllocateXFB>(cpu, {2, at::GXNtsc480IntDf});
  const u32 fifo = call_from<self, at::TUL_AllocateFifo>(cpu, {kFifoSize});
  // GXInit runs first on the new buffer, and its result is the object handed on. The buffer's size
  // must be the same kFifoSize in the parameter, the allocation and this call.
  call_from<self, at::TUL_GXSetFifoObj>(cpu, {call_from<self, at::GXInit>(cpu, {fifo, kFifoSize})});
  call_from<self, at::TUL_InitComponent>(cpu);
  call_from<self, at::GXSetMisc>(cpu, {1, 8});
  const u32 tick = call_from<self, at::OSGetTick>(cpu);
  // The seed is reached through a pointer: the tick goes to the word that TUL_RandSeedPtr points
  // to, not over the pointer itself.
  r[4] = rt::read32(cpu, at::TUL_RandSeedPtr);
  rt::write32(cpu, r[4], tick);
  // No arguments are set, so r4 still holds the seed pointer on entry.
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002838C>(cpu);
  // The second argument is the upper half used to form the callback's address: 0x80160000 - 0x2DC
  // = 0x8015FD24. The next two calls follow the same pattern.
  call_from<self, at::lb_80019AAC>(cpu, {at::gmMain_8015FD24, 0x80160000});
  call_from<self, at::TUL_VISetUserPostRetraceCallback>(cpu, {at::gmMain_8015FDA0, 0x80160000});
  call_from<self, at::TUL_VISetUserGXDrawDoneCallback>(cpu, {at::TUL_VIDrawDoneXFB, 0x80370000});
  call_from<self, at::TUL_VISetBlack>(cpu, {0});
  call_each_from_main<at::lbMemory_8001564C, at::lbHeap_80015F3C, at::lbDvd_80018F68, at::lbArq_80014D2C,
                      at::lbCardNew_Init, at::lbCardGame_Init, at::lbSnap_8001E290, at::gmMainLib_8015FCC0,
                      at::lbMzmv_8001F87C>(cpu);
  call_from<self, at::TUL_SisLib_803A6048>(cpu, {0xC000, 0x10000});
  call_from<self, at::gmMainLib_8015FBA4>(cpu);
  open_host_link(cpu);
  call_from<self, at::db_InitScreenshot>(cpu);
  start_up_report(cpu);
  rt::write32(cpu, at::gmMain_804D6594, 0);
  if (rt::read32(cpu, at::gmMain_804D6594) == 0) call_from<self, at::db_EnableItemSpawns>(cpu);
  // Sets the quantization registers 2 to 5 with the same type for loads (upper half) and stores
  // (lower half), scale 0. n = 2 gives 0x00040004, unsigned bytes; 3, 4 and 5 give unsigned
  // halfwords, signed bytes and signed halfwords. Paired-single loads and stores that name these
  // registers depend on it, so it precedes the mode loop.
  for (u32 n = 2; n <= 5; ++n) {
    r[3] = (n + 2) << 16 | (n + 2);
    cpu.regs.gqr[n] = r[3];
  }
  call_from<self, at::db_ClearFPUExceptions>(cpu);
  call_from<self, at::gm_801A4510>(cpu);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game
