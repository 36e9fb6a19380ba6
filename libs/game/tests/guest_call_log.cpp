/*
 * Appends fixed-size call records to a log in guest memory and reads words back. Each writer takes
 * the count word at the log's address as the index of the next entry, fills that entry and then
 * raises the count. The count must be 0 before the first call, and one log must keep to one
 * writer, since the entry sizes differ.
 */
#include "guest_call_log.h"

#include <bit>

#include "rt/access.h"

namespace korv::game::testing {

void log_guest_call(rt::Cpu& c, u32 log, u32 target, u32 args, bool f1, bool cr6) {
  const u32 n = rt::read32(c, log);
  const u32 at = log + 4 + kCallLogEntry * n;
  rt::write32(c, at, target);
  // Zeros go in past `args`, so leftovers in registers the callee does not take cannot make two
  // runs differ.
  for (u32 i = 0; i < 5; ++i) rt::write32(c, at + 4 + 4 * i, i < args ? c.regs.gpr[3 + i] : 0);
  rt::write32(c, at + 24, cr6 ? c.regs.cr & rt::cr_bit(6) : 0);
  // Registers hold doubles; f1 is narrowed before its bits are taken.
  rt::write32(c, at + 28, f1 ? std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)) : 0);
  rt::write32(c, at + 32, c.regs.lr);
  rt::write32(c, log, n + 1);
}

u32 log_guest_registers(rt::Cpu& c, u32 log, u32 target, u32 ints, u32 floats, u32 vec) {
  const u32 n = rt::read32(c, log);
  const u32 at = log + 4 + kWideCallLogEntry * n;
  rt::write32(c, at, target);
  for (u32 i = 0; i < 6; ++i) rt::write32(c, at + 4 + 4 * i, i < ints ? c.regs.gpr[3 + i] : 0);
  for (u32 i = 0; i < 4; ++i)
    rt::write32(c, at + 28 + 4 * i, i < floats ? std::bit_cast<u32>(f32(c.regs.fpr[1 + i].ps0)) : 0);
  rt::write32(c, at + 44, c.regs.lr);
  rt::write32(c, at + 48, c.regs.cr & rt::cr_bit(6));
  for (u32 i = 0; i < 3; ++i) rt::write32(c, at + 52 + 4 * i, vec ? rt::read32(c, c.regs.gpr[vec] + 4 * i) : 0);
  rt::write32(c, log, n + 1);
  return at;
}

u32 log_guest_frame_call(rt::Cpu& c, u32 log, u32 target, u32 ints, u32 floats, bool frame) {
  const u32 n = rt::read32(c, log);
  const u32 at = log + 4 + kFrameCallLogEntry * n;
  rt::write32(c, at, target);
  rt::write32(c, at + 4, frame ? c.regs.gpr[1] : 0);
  for (u32 i = 0; i < 8; ++i) rt::write32(c, at + 8 + 4 * i, i < ints ? c.regs.gpr[3 + i] : 0);
  for (u32 i = 0; i < 3; ++i)
    rt::write64(c, at + 40 + 8 * i, i < floats ? std::bit_cast<u64>(c.regs.fpr[1 + i].ps0) : 0);
  rt::write32(c, log, n + 1);
  return at;
}

// Steps by the 36-byte entry, so it suits log_guest_call's logs alone: k = 2, offset 32 reads log
// + 108, the third call's LR.
u32 logged_word(rt::Cpu& c, u32 log, u32 k, u32 offset) { return rt::read32(c, log + 4 + kCallLogEntry * k + offset); }

}  // namespace korv::game::testing
