// The disc driver's error-code store: a drive error code reduced to one byte
// in the extended SRAM block.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_dvd_dvderror {
namespace {

namespace at {
constexpr u32 __DVDStoreErrorCode = 0x8033A348;
constexpr u32 __OSLockSramEx = 0x80348D98;
constexpr u32 __OSUnlockSramEx = 0x80349120;
constexpr u32 ErrorTable = 0x80400F98;
}  // namespace at

constexpr u32 kTimedOut = 0x01234568;
constexpr u32 kRecoveryFailed = 0x01234567;
constexpr u32 kErrorTableWords = 16;
// Table matches give 0 to 15, so 29 cannot be mistaken for one and still fits below the stride of
// 30.
constexpr u32 kNotInTable = 29;
constexpr u32 kLastClass = 6;
constexpr u32 kSramErrorByte = 0x24;

// Packs class and table index as index + 30 * class: top byte 2 with a match at entry 3 gives 63.
// The largest sum, 29 + 180 = 209, stays clear of the two whole-code values 254 and 255.
u32 error_byte(Cpu& cpu, u32 error) {
  if (error == kRecoveryFailed) return 255;
  if (error == kTimedOut) return 254;
  u32 n = 0;
  while (n < kErrorTableWords && rt::read32(cpu, at::ErrorTable + 4 * n) != (error & 0x00FFFFFF)) ++n;
  if (n == kErrorTableWords) n = kNotInTable;
  // Top bytes of 6 and above all share class 6.
  const u32 error_class = error < 0x06000000 ? error >> 24 : kLastClass;
  return n + 30 * error_class;
}

void __DVDStoreErrorCode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Must run before the lock call, whose result replaces the error code in r3.
  const u32 stored = error_byte(cpu, cpu.regs.gpr[3]);
  call_from<at::__DVDStoreErrorCode, at::__OSLockSramEx>(cpu);
  rt::write8(cpu, cpu.regs.gpr[3] + kSramErrorByte, u8(stored));
  cpu.regs.gpr[3] = 1;
  call_from<at::__DVDStoreErrorCode, at::__OSUnlockSramEx>(cpu);
}

constexpr Port kPorts[] = {
    {at::__DVDStoreErrorCode, __DVDStoreErrorCode, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_dvderror
