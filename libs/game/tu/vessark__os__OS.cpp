// The guest OS's start-up: boot information, arena, exception vectors, the
// OS services in their fixed order, the console type and the banner; and
// the exception handler table, the default exception handler and the
// paired-single set-up.
#include "game/manual/vessark__os__OS.h"
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/context_save.h"
#include "game/shared/guest_printer.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OS {
namespace {

namespace at {
// Guest addresses serve three purposes here: keys under which kPorts registers the functions
// below, targets of guest calls, and places of guest variables read with rt::read32. A wrong digit
// therefore still compiles, except where it breaks the ascending order that kPorts asserts.
constexpr u32 OSGetConsoleType = 0x80342E94;
constexpr u32 ClearArena = 0x80342EBC;
constexpr u32 OSInit = 0x80342FC8;
constexpr u32 OSExceptionInit = 0x8034330C;
constexpr u32 __OSDBIntegrator = 0x8034358C;
constexpr u32 __OSDBJump = 0x803435B0;
constexpr u32 __OSSetExceptionHandler = 0x803435B4;
constexpr u32 __OSGetExceptionHandler = 0x803435D0;
constexpr u32 OSExceptionVector = 0x803435E4;
constexpr u32 __DBVECTOR = 0x8034363C;
constexpr u32 __OSEVSetNumber = 0x8034364C;
constexpr u32 __OSEVEnd = 0x8034367C;
constexpr u32 OSDefaultExceptionHandler = 0x80343680;
constexpr u32 __OSPSInit = 0x803436D4;
constexpr u32 __OSGetDIConfig = 0x8034370C;
constexpr u32 __OSExceptionLocations = 0x80401700;
constexpr u32 BootInfo = 0x804D7338;
constexpr u32 BI2DebugFlag = 0x804D733C;
constexpr u32 BI2DebugFlagHolder = 0x804D7340;
constexpr u32 AreWeInitialized = 0x804D7344;
constexpr u32 OSExceptionTable = 0x804D7348;
constexpr u32 __OSStartTime = 0x804D7350;
constexpr u32 __DVDLongFileNameFlag = 0x804D728C;
constexpr u32 __PADSpec = 0x804D7418;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSEnableInterrupts = 0x80347378;
constexpr u32 OSSetArenaLo = 0x803444E0;
constexpr u32 OSSetArenaHi = 0x803444D8;
constexpr u32 OSGetArenaLo = 0x803444D0;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 __OSInitSystemCall = 0x8034ABA0;
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 __OSModuleInit = 0x80347BCC;
constexpr u32 __OSInterruptInit = 0x803473E0;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSResetSWInterruptHandler = 0x803486E4;
constexpr u32 __OSContextInit = 0x80345660;
constexpr u32 __OSCacheInit = 0x80344D3C;
constexpr u32 EXIInit = 0x80346C6C;
constexpr u32 SIInit = 0x80349DB0;
constexpr u32 __OSInitSram = 0x80348C08;
constexpr u32 __OSThreadInit = 0x8034AC04;
constexpr u32 __OSInitAudioSystem = 0x80344534;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 PPCMthid2 = 0x80335EB0;
constexpr u32 __OSInitMemoryProtection = 0x80347DBC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 DBPrintf = 0x80335F78;
constexpr u32 __DBIsExceptionMarked = 0x80335F5C;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memset = 0x80003100;
constexpr u32 DCFlushRangeNoSync = 0x80344874;
constexpr u32 ICInvalidateRange = 0x803448D4;
constexpr u32 ICFlashInvalidate = 0x8034490C;
constexpr u32 OSGetResetCode = 0x803486B4;
constexpr u32 __OSUnhandledException = 0x80345870;
}  // namespace at

namespace low = os_low_memory;

// The second boot information block.
namespace boot_info2 {
constexpr u32 debug_monitor_level = 0x0C;
constexpr u32 pad_spec = 0x24;
}  // namespace boot_info2
constexpr u32 kDebugMonitorLevelCopy = 0x800030E8;
constexpr u32 kPadSpecCopy = 0x800030E9;
constexpr u32 kDebuggerStubLevel = 2;  // from this debug-monitor level on, the debugger stub is in use
constexpr u32 kDebuggerHookArea = 0x80000060;
// Equal to the distance from __OSDBIntegrator to __OSDBJump, 0x803435B0 - 0x8034358C = 0x24 = 36,
// so the copy ends just before the jump instruction.
constexpr u32 kDebuggerHookBytes = 36;

constexpr u32 kArenaLo = 0x804F0C00;       // __ArenaLo
constexpr u32 kStackAddress = 0x804EEC00;  // _stack_addr
constexpr u32 kArenaHi = 0x81700000;       // __ArenaHi
constexpr u32 kResetSwitchInterrupt = 22;
constexpr u32 kHid2WriteGatherDisabled = 0x40000000;
constexpr u32 kPiRevision = 0xCC00302C;
constexpr u32 kDiConfig = 0xCC006024;
constexpr u32 kDevelopmentHardware = 0x10000000;
constexpr u32 kDefaultConsoleType = 0x10000002;
constexpr u32 kExceptionCount = 15;
// 0x8034367C - 0x803435E4 = 0x98, or 152 bytes. The span includes the words at __DBVECTOR (offset
// 0x58) and __OSEVSetNumber (offset 0x68), which is why patching those two words changes the next
// copy of the template.
constexpr u32 kVectorBytes = at::__OSEVEnd - at::OSExceptionVector;
constexpr u32 kNop = 0x60000000;
constexpr u32 kPreservedStart = 0x812FDFF0;
constexpr u32 kPreservedEnd = 0x812FDFEC;
constexpr u32 kHotResetCode = 0x80000000;

// The game's messages.
constexpr u32 kBannerTitle = 0x80401618;
constexpr u32 kBannerBuildFormat = 0x80401638;
constexpr u32 kBannerBuildDate = 0x80401650;
constexpr u32 kBannerBuildTime = 0x8040165C;
constexpr u32 kBannerKernel = 0x80401668;
constexpr u32 kRetailConsole = 0x80401678;
constexpr u32 kConsoleTypes[] = {0x80401684, 0x80401694, 0x804016A4, 0x804016B4};  // types 0x10000000-3
constexpr u32 kDevelopmentConsole = 0x804016C4;
constexpr u32 kMemoryLine = 0x804016D8;
constexpr u32 kArenaLine = 0x804016E8;
constexpr u32 kInstallingDebugHook = 0x8040173C;
constexpr u32 kExceptionTakenByDebugger = 0x80401758;
constexpr u32 kExceptionJumpsToDebugger = 0x80401788;
constexpr u32 kExceptionsInstalled = 0x804017B8;

// BI2DebugFlag holds the address of the level, not the level itself. It points either into the
// second boot information block or at BI2DebugFlagHolder, and a zero pointer counts as level 0.
u32 debug_monitor_level(Cpu& cpu) {
  const u32 flag = rt::read32(cpu, at::BI2DebugFlag);
  return flag == 0 ? 0 : rt::read32(cpu, flag);
}
bool debugger_stub_in_use(Cpu& cpu) {
  return rt::read32(cpu, at::BI2DebugFlag) != 0 && debug_monitor_level(cpu) >= kDebuggerStubLevel;
}

// A missing boot information block and a zero type word both give 0x10000002; otherwise the word
// at offset 0x2C is returned unchanged.
void OSGetConsoleType(Cpu& cpu) {
  const u32 info = rt::read32(cpu, at::BootInfo);
  if (info == 0 || rt::read32(cpu, info + 0x2C) == 0) {
    cpu.regs.gpr[3] = kDefaultConsoleType;
    return;
  }
  cpu.regs.gpr[3] = rt::read32(cpu, rt::read32(cpu, at::BootInfo) + 0x2C);
}

// The site argument tells apart the calls that ClearArena makes to one target, counted from 0 for
// each target.
u32 arena_lo(Cpu& cpu, u32 site) { return call_at_site(cpu, at::OSGetArenaLo, site); }
u32 arena_hi(Cpu& cpu, u32 site) { return call_at_site(cpu, at::OSGetArenaHi, site); }
void clear_memory(Cpu& cpu, u32 addr, u32 bytes, u32 site) { call_at_site(cpu, at::memset, site, {addr, 0, bytes}); }

// Clears the arena, except a region a restart asked to keep. Each way to the
// whole-arena clear has its own copy of it, so the call sites are numbered
// in the order of the code.
void ClearArena(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // Copies 0 and 1 come before the arena-low test of the preserved region,
  // copy 2 after it and after the arena-high test.
  const auto clear_all = [&](u32 c) {
    // Copy 0 uses arena-low sites 0 and 1, copy 1 uses 2 and 3, and copy 2 uses 5 and 6, because
    // site 4 is the test of the preserved region. The arena-high sites are 0, 1 and 3 in the same
    // way, with site 2 being that test.
    const u32 a = arena_lo(cpu, 2 * c + (c == 2));
    const u32 b = arena_hi(cpu, c + (c == 2));
    clear_memory(cpu, arena_lo(cpu, 2 * c + 1 + (c == 2)), b - a, c);
  };
  if (call_from<kBody, at::OSGetResetCode>(cpu) != kHotResetCode) return clear_all(0);
  // With the default arena limits both words lie inside the arena, so they must be read before any
  // clearing could zero them. A start of zero means that no region is kept.
  const u32 start = rt::read32(cpu, kPreservedStart);
  if (start == 0) return clear_all(1);
  const u32 end = rt::read32(cpu, kPreservedEnd);
  // An arena that begins at or above the start of the region is left wholly untouched, even if it
  // reaches past the region's end.
  if (arena_lo(cpu, 4) >= start) return;
  // An arena that ends at or before the region has nothing to keep, so all of it is cleared.
  if (arena_hi(cpu, 2) <= start) return clear_all(2);
  const u32 lo = arena_lo(cpu, 7);
  // Clears up to the region, then from its end to the arena's end. With an arena of 0x804F0C00 to
  // 0x81700000 and a region of 0x81200000 to 0x81300000, this clears 0xD0F400 bytes and the last
  // call 0x400000.
  clear_memory(cpu, arena_lo(cpu, 8), start - lo, 3);
  // When the region reaches the arena's end or goes beyond it, nothing is left above it, and end -
  // hi would otherwise wrap to a huge unsigned size.
  if (arena_hi(cpu, 4) <= end) return;
  clear_memory(cpu, end, arena_hi(cpu, 5) - end, 4);
}

// K tells apart OSInit's calls of the same target, as with the two calls of OSSetArenaLo. The
// result is the guest's r3; a 64-bit result has to be taken from r3 and r4 directly.
template <u32 Target, u32 K = 0>
u32 init_call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<at::OSInit, Target, K>(cpu, args);
}

// The numbers follow the order of the code, not of execution: 0 to 2 are the banner, 3 to 8 the
// alternative console lines, 9 the memory line and 10 the arena line. A new message in between
// would shift the later ones.
template <u32 K>
void init_report(Cpu& cpu, std::initializer_list<u32> words) {
  print_from<at::OSInit, at::OSReport, K>(cpu, words);
}

// The console type line of the banner, one message per kind of hardware.
void report_console_type(Cpu& cpu, u32 type) {
  // Only the development bit decides here, so a retail type is printed whole, whatever its
  // revision.
  if ((type & kDevelopmentHardware) == 0) return init_report<3>(cpu, {kRetailConsole, type});
  switch (type) {
    case 0x10000000: return init_report<4>(cpu, {kConsoleTypes[0], type});
    case 0x10000001: return init_report<5>(cpu, {kConsoleTypes[1], type});
    case 0x10000002: return init_report<6>(cpu, {kConsoleTypes[2], type});
    case 0x10000003: return init_report<7>(cpu, {kConsoleTypes[3], type});
    // Prints the distance from the last named type: 0x10000004 gives 1 and 0x10000006 gives 3.
    default: return init_report<8>(cpu, {kDevelopmentConsole, type - 0x10000003});
  }
}

void OSInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 16, 30, 8);
  // The flag is set before any work, so a repeated or nested call goes straight to restoring the
  // frame and does not touch the interrupt state or the arena.
  if (rt::read32(cpu, at::AreWeInitialized) == 0) {
    rt::write32(cpu, at::AreWeInitialized, 1);
    init_call<at::__OSGetSystemTime>(cpu);
    // The 64-bit time arrives with its high word in r3 and its low word in r4. Both are stored
    // before the next guest call can replace them.
    rt::write32(cpu, at::__OSStartTime + 4, r.gpr[4]);
    rt::write32(cpu, at::__OSStartTime, r.gpr[3]);
    // Interrupts go off before the vectors, handlers and services are set up; OSEnableInterrupts
    // is the last call of this block.
    init_call<at::OSDisableInterrupts>(cpu);
    rt::write32(cpu, at::BI2DebugFlag, 0);
    rt::write32(cpu, at::BootInfo, low::boot_info);
    rt::write32(cpu, at::__DVDLongFileNameFlag, 0);

    const u32 info2 = rt::read32(cpu, low::second_boot_info);
    if (info2 != 0) {
      // Stores the address of the field, as debug_monitor_level() expects, while the pad word next
      // to it is stored by value.
      rt::write32(cpu, at::BI2DebugFlag, info2 + boot_info2::debug_monitor_level);
      rt::write32(cpu, at::__PADSpec, rt::read32(cpu, info2 + boot_info2::pad_spec));
      // Byte copies of both values stay in low memory, where the branch below picks them up on a
      // start without a second block. Just the low byte survives, so 0x102 would come back as 2.
      rt::write8(cpu, kDebugMonitorLevelCopy, u8(rt::read32(cpu, info2 + boot_info2::debug_monitor_level)));
      rt::write8(cpu, kPadSpecCopy, u8(rt::read32(cpu, at::__PADSpec)));
    } else if (rt::read32(cpu, low::boot_arena_hi) != 0) {
      // The byte is widened into a word of its own because BI2DebugFlag must point at a 32-bit
      // value. If boot_arena_hi is zero as well, BI2DebugFlag stays 0 and __PADSpec is not
      // written.
      rt::write32(cpu, at::BI2DebugFlagHolder, rt::read8(cpu, kDebugMonitorLevelCopy));
      rt::write32(cpu, at::BI2DebugFlag, at::BI2DebugFlagHolder);
      rt::write32(cpu, at::__PADSpec, rt::read8(cpu, kPadSpecCopy));
    }
    rt::write32(cpu, at::__DVDLongFileNameFlag, 1);

    // A zero word at offset 0x30 means that the boot information sets no lower limit, and kArenaLo
    // applies. The word at 0x34 works the same way for the upper limit.
    const u32 arena_lo = rt::read32(cpu, rt::read32(cpu, at::BootInfo) + 0x30);
    init_call<at::OSSetArenaLo, 0>(cpu, {arena_lo != 0 ? arena_lo : kArenaLo});
    // The arena may start 0x2000 bytes lower, at kStackAddress, only when the boot information
    // gave no lower limit and a known debug level is below 2. Without a debug flag pointer,
    // kArenaLo stands.
    if (rt::read32(cpu, rt::read32(cpu, at::BootInfo) + 0x30) == 0 && rt::read32(cpu, at::BI2DebugFlag) != 0 &&
        debug_monitor_level(cpu) < kDebuggerStubLevel) {
      init_call<at::OSSetArenaLo, 1>(cpu, {kStackAddress});
    }
    const u32 arena_hi = rt::read32(cpu, rt::read32(cpu, at::BootInfo) + 0x34);
    init_call<at::OSSetArenaHi>(cpu, {arena_hi != 0 ? arena_hi : kArenaHi});

    // Must come before OSInitAlarm: it gives all 15 exceptions the default handler, so running it
    // later would replace the decrementer handler that the alarms install. It also sets the table
    // pointer through which that handler is stored.
    init_call<at::OSExceptionInit>(cpu);
    init_call<at::__OSInitSystemCall>(cpu);
    init_call<at::OSInitAlarm>(cpu);
    init_call<at::__OSModuleInit>(cpu);
    init_call<at::__OSInterruptInit>(cpu);
    init_call<at::__OSSetInterruptHandler>(cpu, {kResetSwitchInterrupt, at::__OSResetSWInterruptHandler});
    init_call<at::__OSContextInit>(cpu);
    init_call<at::__OSCacheInit>(cpu);
    init_call<at::EXIInit>(cpu);
    init_call<at::SIInit>(cpu);
    init_call<at::__OSInitSram>(cpu);
    init_call<at::__OSThreadInit>(cpu);
    init_call<at::__OSInitAudioSystem>(cpu);
    // The inner call reads HID2 first, and the value goes back with one bit cleared and the others
    // as they were.
    init_call<at::PPCMthid2>(cpu, {init_call<at::PPCMfhid2>(cpu) & ~kHid2WriteGatherDisabled});

    // The console type: retail 1, development 0x10000004, plus the revision.
    const u32 type_word = rt::read32(cpu, at::BootInfo) + 0x2C;
    rt::write32(cpu, type_word, (rt::read32(cpu, type_word) & kDevelopmentHardware) ? 0x10000004 : 1);
    // The top four bits give a revision of 0 to 15. A word of 0x20000000 yields 2, so a retail
    // console becomes type 3 and a development one 0x10000006; the development bit survives the
    // addition.
    const u32 revision = rt::read32(cpu, kPiRevision) >> 28;
    rt::write32(cpu, type_word, rt::read32(cpu, type_word) + revision);
    init_call<at::__OSInitMemoryProtection>(cpu);

    init_report<0>(cpu, {kBannerTitle});
    init_report<1>(cpu, {kBannerBuildFormat, kBannerBuildDate, kBannerBuildTime});
    init_report<2>(cpu, {kBannerKernel});
    const u32 info = rt::read32(cpu, at::BootInfo);
    // The same rule as OSGetConsoleType, worked out without going through the guest registers.
    const u32 type =
        info == 0 || rt::read32(cpu, info + 0x2C) == 0 ? kDefaultConsoleType : rt::read32(cpu, info + 0x2C);
    report_console_type(cpu, type);
    // Turns bytes into mebibytes: 0x01800000 >> 20 is 24.
    init_report<9>(cpu, {kMemoryLine, rt::read32(cpu, rt::read32(cpu, at::BootInfo) + 0x28) >> 20});
    // The upper limit is fetched first, although the message takes the lower one first.
    const u32 hi = init_call<at::OSGetArenaHi>(cpu);
    const u32 lo = init_call<at::OSGetArenaLo>(cpu);
    init_report<10>(cpu, {kArenaLine, lo, hi});

    // The debugger stub's interrupt hook-up, which no description places: the
    // call just before ClearArena in the guest code.
    if (debugger_stub_in_use(cpu)) call_guest_before<at::OSInit, at::ClearArena>(cpu);
    // Needs the arena limits set above, and runs while the start-up is still ahead of enabling
    // interrupts.
    init_call<at::ClearArena>(cpu);
    init_call<at::OSEnableInterrupts>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

template <u32 Target, u32 K = 0>
u32 exception_init_call(Cpu& cpu, std::initializer_list<u32> args) {
  return call_from<at::OSExceptionInit, Target, K>(cpu, args);
}

// Copies vector code into place. Its flush and invalidate have no effect on
// the memory this system keeps coherent, but the guest makes the calls.
template <u32 KCopy, u32 KSync>
void install_code(Cpu& cpu, u32 dest, u32 src, u32 bytes) {
  exception_init_call<at::memcpy, KCopy>(cpu, {dest, src, bytes});
  exception_init_call<at::DCFlushRangeNoSync, KSync>(cpu, {dest, bytes});
  exception_init_call<at::ICInvalidateRange, KSync>(cpu, {dest, bytes});
}

template <u32 K>
bool exception_marked(Cpu& cpu, u32 n) {
  return exception_init_call<at::__DBIsExceptionMarked, K>(cpu, {n}) != 0;
}

// The vector template copied to each exception's vector with its number, and
// the default handler for every exception.
void OSExceptionInit(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 56, 20, 8);
  // The unpatched instruction is kept so that each number is combined with the original word, and
  // so that the template can be put back at the end.
  const u32 set_number = rt::read32(cpu, at::__OSEVSetNumber);
  // A nonzero first word means that something already occupies the hook area, and it is left
  // alone.
  if (rt::read32(cpu, kDebuggerHookArea) == 0) {
    print_from<at::OSExceptionInit, at::DBPrintf, 0>(cpu, {kInstallingDebugHook});
    install_code<0, 0>(cpu, kDebuggerHookArea, at::__OSDBIntegrator, kDebuggerHookBytes);
  }
  for (u32 n = 0; n < kExceptionCount; ++n) {
    // With the stub in use, a marked exception keeps the vector it has. The second loop still
    // gives it a default entry in the handler table.
    if (debugger_stub_in_use(cpu) && exception_marked<0>(cpu, n)) {
      print_from<at::OSExceptionInit, at::DBPrintf, 1>(cpu, {kExceptionTakenByDebugger, n});
      continue;
    }
    // Starts from the saved word, not from the patched one: otherwise the bits of earlier numbers
    // would pile up, and 1 followed by 2 would give 3.
    rt::write32(cpu, at::__OSEVSetNumber, set_number | n);
    if (exception_marked<1>(cpu, n)) {
      print_from<at::OSExceptionInit, at::DBPrintf, 2>(cpu, {kExceptionJumpsToDebugger, n});
      // Puts the single jump instruction into the template. The other branch has to write a nop,
      // since an earlier pass may have left the jump there.
      exception_init_call<at::memcpy, 1>(cpu, {at::__DBVECTOR, at::__OSDBJump, 4});
    } else {
      rt::write32(cpu, at::__DBVECTOR, kNop);
    }
    // The table lists physical addresses; adding 0x80000000 gives the cached address of the same
    // memory, so 0x900 becomes 0x80000900. Both patches must be in the template before this copy.
    const u32 vector = rt::read32(cpu, at::__OSExceptionLocations + 4 * n) + 0x80000000;
    install_code<2, 1>(cpu, vector, at::OSExceptionVector, kVectorBytes);
  }
  // Has to precede the loop, because __OSSetExceptionHandler finds its slot through this pointer.
  rt::write32(cpu, at::OSExceptionTable, low::exception_handlers);
  for (u32 n = 0; n < kExceptionCount; ++n) {
    exception_init_call<at::__OSSetExceptionHandler>(cpu, {n, at::OSDefaultExceptionHandler});
  }
  // Returns the template's number instruction to its original word, so a later run would again
  // start from an unnumbered one.
  rt::write32(cpu, at::__OSEVSetNumber, set_number);
  print_from<at::OSExceptionInit, at::DBPrintf, 3>(cpu, {kExceptionsInstalled});
  leave_saved_frame(cpu, frame);
}

// Only the low byte of r3 selects the slot, four bytes per handler: exception 8 lies at offset 32.
u32 exception_slot(Cpu& cpu) { return rt::read32(cpu, at::OSExceptionTable) + 4 * (cpu.regs.gpr[3] & 0xFF); }

// Swaps in the handler from r4 and returns the previous one. r3 must keep the exception number
// until after the write, since the slot is computed from it twice.
void __OSSetExceptionHandler(Cpu& cpu) {
  const u32 old = rt::read32(cpu, exception_slot(cpu));
  rt::write32(cpu, exception_slot(cpu), cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = old;
}

// OSInitAlarm compares this result with its own handler to tell whether the alarms are already set
// up.
void __OSGetExceptionHandler(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, exception_slot(cpu)); }

// Every exception nobody else takes: the interrupted registers into the
// context, then the unhandled-exception report.
void OSDefaultExceptionHandler(Cpu& cpu) {
  constexpr u32 kSprDsisr = 18;
  constexpr u32 kSprDar = 19;
  // Saving comes first because the next lines overwrite r5 and r6, which would otherwise lose
  // their interrupted values.
  save_context_regs(cpu, cpu.regs.gpr[4]);
  // DSISR and DAR, which describe a faulting memory access, become the third and fourth arguments
  // of the report, after the exception number in r3 and the context in r4.
  cpu.regs.gpr[5] = rt::mfspr(cpu.regs, kSprDsisr);
  cpu.regs.gpr[6] = rt::mfspr(cpu.regs, kSprDar);
  cpu.regs.gpr[3] &= 0xFF;
  call_from<kBody, at::__OSUnhandledException>(cpu);
}

// Paired singles and quantized loads on, quantization register 0 cleared.
void __OSPSInit(Cpu& cpu) {
  constexpr u32 kHid2PairedSingles = 0xA0000000;
  // HID2 is read, the bits are added and the result is written back, so its other settings are
  // kept.
  call_from<kBody, at::PPCMthid2>(cpu, {call_from<kBody, at::PPCMfhid2>(cpu) | kHid2PairedSingles});
  call_from<kBody, at::ICFlashInvalidate>(cpu);
  cpu.regs.gqr[0] = 0;
}

void __OSGetDIConfig(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kDiConfig) & 0xFF; }

// Entries must stay in ascending order of guest address, which the assertion below enforces at
// compile time. The last field names the registers that carry a result, so it has to change along
// with a function's return convention.
constexpr Port kPorts[] = {
    {at::OSGetConsoleType, OSGetConsoleType, rt::return_kind::r3},
    {at::ClearArena, ClearArena, rt::return_kind::none},
    {at::OSInit, OSInit, rt::return_kind::none},
    {at::OSExceptionInit, OSExceptionInit, rt::return_kind::none},
    {at::__OSDBIntegrator, manual::__OSDBIntegrator, rt::return_kind::r3_r4_f1},
    {at::__OSDBJump, manual::__OSDBJump, rt::return_kind::r3_r4_f1},
    {at::__OSSetExceptionHandler, __OSSetExceptionHandler, rt::return_kind::r3},
    {at::__OSGetExceptionHandler, __OSGetExceptionHandler, rt::return_kind::r3},
    {at::OSExceptionVector, manual::OSExceptionVector, rt::return_kind::r3_r4_f1},
    {at::OSDefaultExceptionHandler, OSDefaultExceptionHandler, rt::return_kind::none},
    {at::__OSPSInit, __OSPSInit, rt::return_kind::none},
    {at::__OSGetDIConfig, __OSGetDIConfig, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OS
