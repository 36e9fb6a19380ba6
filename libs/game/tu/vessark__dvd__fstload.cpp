// The boot's load of the file-system table: the disc identity, the boot
// block at 0x420 and the table itself read in a chain of requests, then the
// identity reported and the table placed at the top of the arena.
#include "game/port.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vessark_dvd_fstload {
namespace {

namespace at {
constexpr u32 cb = 0x8033A4A0;
constexpr u32 __fstLoad = 0x8033A578;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSSetArenaHi = 0x803444D8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 DVDReadAbsAsyncForBS = 0x80339964;
constexpr u32 DVDReadDiskID = 0x80339A34;
constexpr u32 DVDReset = 0x80339B08;
constexpr u32 DVDGetDriveStatus = 0x80339B4C;
constexpr u32 status = 0x804D72E0;
constexpr u32 bb2 = 0x804D72E4;
constexpr u32 idTmp = 0x804D72E8;
}  // namespace at

// The one request of the load, and the 32-byte aligned place of the boot
// block inside its buffer.
constexpr u32 kRequest = 0x804A7698;
constexpr u32 kBootBlock = 0x804A7660;
constexpr u32 kBootBlockOffset = 0x420;
// Boot-block words.
constexpr u32 kFstOffset = 4;
constexpr u32 kFstLength = 8;
constexpr u32 kFstMaxLength = 12;
constexpr u32 kFstAddress = 16;
constexpr u32 kDiscIdentity = 0x80000000;
constexpr u32 kCoverCycle = 0xFFFFFFFC;

// Each finished read (r3 result, r4 the request) starts the next; a cover
// cycle (-4) starts the load over.
void cb(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 result = r.gpr[3];
  const u32 request = r.gpr[4];
  if (i32(result) > 0) {
    const u32 progress = word(cpu, at::status);
    if (progress == 0) {
      rt::write32(cpu, at::status, 1);
      r.gpr[3] = request;
      r.gpr[4] = word(cpu, at::bb2);
      r.gpr[5] = 32;
      r.gpr[6] = kBootBlockOffset;
      r.gpr[7] = at::cb;
      call_guest_at_bl<at::cb, at::DVDReadAbsAsyncForBS, 0>(cpu);
    } else if (progress == 1) {
      rt::write32(cpu, at::status, 2);
      r.gpr[3] = request;
      r.gpr[4] = word(cpu, word(cpu, at::bb2) + kFstAddress);
      r.gpr[5] = (word(cpu, word(cpu, at::bb2) + kFstLength) + 31) & ~31u;
      r.gpr[6] = word(cpu, word(cpu, at::bb2) + kFstOffset);
      r.gpr[7] = at::cb;
      call_guest_at_bl<at::cb, at::DVDReadAbsAsyncForBS, 1>(cpu);
    }
  } else if (result == kCoverCycle) {
    rt::write32(cpu, at::status, 0);
    call_guest_at_bl<at::cb, at::DVDReset>(cpu);
    r.gpr[3] = request;
    r.gpr[4] = word(cpu, at::idTmp);
    r.gpr[5] = at::cb;
    call_guest_at_bl<at::cb, at::DVDReadDiskID>(cpu);
  }
}

// The disc identity's bytes as the reports print them: sign- or
// zero-extended, read just before each report.
u32 identity_byte(Cpu& cpu, u32 i, bool sign) {
  const u8 b = rt::read8(cpu, kDiscIdentity + i);
  return sign ? u32(i32(i8(b))) : b;
}

template <u32 K>
void report(Cpu& cpu, std::initializer_list<u32> words) {
  print_from<at::__fstLoad, at::OSReport, K>(cpu, words);
}

void __fstLoad(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  call_guest_at_bl<at::__fstLoad, at::OSGetArenaHi>(cpu);
  rt::write32(cpu, at::idTmp, (r.gpr[1] + 43) & ~31u);
  rt::write32(cpu, at::bb2, kBootBlock);
  call_guest_at_bl<at::__fstLoad, at::DVDReset>(cpu);
  r.gpr[3] = kRequest;
  r.gpr[4] = word(cpu, at::idTmp);
  r.gpr[5] = at::cb;
  call_guest_at_bl<at::__fstLoad, at::DVDReadDiskID>(cpu);
  // The chained reads complete while the drive is polled.
  do {
    call_guest_at_bl<at::__fstLoad, at::DVDGetDriveStatus>(cpu);
  } while (r.gpr[3] != 0);
  rt::write32(cpu, 0x80000038, word(cpu, word(cpu, at::bb2) + kFstAddress));
  rt::write32(cpu, 0x8000003C, word(cpu, word(cpu, at::bb2) + kFstMaxLength));
  r.gpr[3] = kDiscIdentity;
  r.gpr[4] = word(cpu, at::idTmp);
  r.gpr[5] = 32;
  call_guest_at_bl<at::__fstLoad, at::memcpy>(cpu);

  report<0>(cpu, {0x80400FF0});
  report<1>(cpu, {0x80400FD8, identity_byte(cpu, 0, true), identity_byte(cpu, 1, true), identity_byte(cpu, 2, true),
                  identity_byte(cpu, 3, true)});
  report<2>(cpu, {0x80400FF4, identity_byte(cpu, 4, true), identity_byte(cpu, 5, true)});
  report<3>(cpu, {0x8040100C, identity_byte(cpu, 6, false)});
  report<4>(cpu, {0x80401020, identity_byte(cpu, 7, false)});
  report<5>(cpu, {0x80401034, identity_byte(cpu, 8, false) != 0 ? 0x804D5BA0u : 0x804D5B9Cu});
  report<6>(cpu, {0x80400FF0});

  r.gpr[3] = word(cpu, word(cpu, at::bb2) + kFstAddress);
  call_guest_at_bl<at::__fstLoad, at::OSSetArenaHi>(cpu);
}

constexpr Port kPorts[] = {
    {at::cb, cb, rt::return_kind::none},
    {at::__fstLoad, __fstLoad, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_fstload
