// Console text to the serial (UART) device that development hardware carries
// on EXI channel 0, device 1; on retail hardware every write is refused.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSUartExi {
namespace {

namespace at {
constexpr u32 InitializeUART = 0x8034C86C;
constexpr u32 ReadUARTN = 0x8034C8B4;
constexpr u32 WriteUARTN = 0x8034C8BC;
constexpr u32 serEnabled = 0x804D73E8;
constexpr u32 OSGetConsoleType = 0x80342E94;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXIImm = 0x80345B64;
constexpr u32 EXISync = 0x80345F4C;
}  // namespace at

constexpr u32 kEnabled = 0xA5FF005A;
constexpr u32 kDevelopmentHardware = 0x10000000;
constexpr u32 kNotEnabled = 2;
constexpr u32 kDeviceError = 0xFFFFFFFF;
constexpr u32 kChannel = 0;
constexpr u32 kDevice = 1;
constexpr u32 kFrequency = 3;
constexpr u32 kQueueQuery = 0x20010000;  // one byte back: the queue's fill
constexpr u32 kTransmit = 0xA0010000;
constexpr u32 kQueueBytes = 16;

void InitializeUART(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const bool development = (call_from<kBody, at::OSGetConsoleType>(cpu) & kDevelopmentHardware) != 0;
  rt::write32(cpu, at::serEnabled, development ? kEnabled : 0);
  cpu.regs.gpr[3] = development ? 0 : kNotEnabled;
}

void ReadUARTN(Cpu& cpu) { cpu.regs.gpr[3] = 4; }

// `site` numbers the transfer (or the selection) among the caller's.
void immediate(Cpu& cpu, u32 buffer, u32 length, u32 write, u32 site) {
  call_at_site(cpu, at::EXIImm, site, {kChannel, buffer, length, write, 0});
  call_at_site(cpu, at::EXISync, site, {kChannel});
}

bool select(Cpu& cpu, u32 site) { return call_at_site(cpu, at::EXISelect, site, {kChannel, kDevice, kFrequency}) != 0; }

// r3 text, r4 length, its line feeds turned into carriage returns in place;
// sent in pieces of at most four bytes whenever the device's queue has room.
// r3 = 0 done or the bus busy, 2 not enabled, -1 when the device fails.
void WriteUARTN(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 buffer = cpu.regs.gpr[3], length = cpu.regs.gpr[4];
  const u32 query = cpu.regs.gpr[1] + 8;
  const u32 transmit = cpu.regs.gpr[1] + 20;
  if (rt::read32(cpu, at::serEnabled) != kEnabled) {
    cpu.regs.gpr[3] = kNotEnabled;
    return;
  }
  if (call_from<kBody, at::EXILock>(cpu, {kChannel, kDevice, 0}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  for (u32 i = 0; i < length; ++i)
    if (rt::read8(cpu, buffer + i) == '\n') rt::write8(cpu, buffer + i, '\r');
  rt::write32(cpu, transmit, kTransmit);
  const auto fail = [&] {
    call_from<kBody, at::EXIUnlock, 1>(cpu, {kChannel});
    cpu.regs.gpr[3] = kDeviceError;
  };
  while (length != 0) {
    if (!select(cpu, 0)) return fail();
    rt::write32(cpu, query, kQueueQuery);
    immediate(cpu, query, 4, 1, 0);
    immediate(cpu, query, 1, 0, 1);
    call_from<kBody, at::EXIDeselect, 0>(cpu, {kChannel});
    const u32 fill = rt::read32(cpu, query);
    if (fill > 0x10FFFFFF) return fail();
    u32 room = kQueueBytes - (fill >> 24);
    if (room < (length < 12 ? length : 12)) continue;
    if (!select(cpu, 1)) return fail();
    immediate(cpu, transmit, 4, 1, 2);
    while (room != 0 && length != 0) {
      if (i32(room) < 4 && room < length) break;
      const u32 n = length < 4 ? length : 4;
      immediate(cpu, buffer, n, 1, 3);
      buffer += n;
      length -= n;
      room -= n;
    }
    call_from<kBody, at::EXIDeselect, 1>(cpu, {kChannel});
  }
  call_from<kBody, at::EXIUnlock, 0>(cpu, {kChannel});
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::InitializeUART, InitializeUART, rt::return_kind::r3},
    {at::ReadUARTN, ReadUARTN, rt::return_kind::r3},
    {at::WriteUARTN, WriteUARTN, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSUartExi
