// The point probe.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Point probe ------------------------------------------------------------------------

namespace {

constexpr u32 kProbeFrame = 432;
constexpr u32 kProbeRecord = 12;

}  // namespace

// One collision step of a bare point through a collision record in the
// frame; whether the step left the record's box squeezed.
void mpColl_8004D024(Cpu& cpu) {
  // The caller's point is only read. The working record lives inside this frame, so nothing may
  // keep its address after the return.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kProbeFrame);
  save_gpr(cpu, 31, 428);
  save_gpr(cpu, 30, 424);
  r.gpr[30] = r.gpr[3];
  const u32 point = r.gpr[30];
  const u32 c = r.gpr[1] + kProbeRecord;
  r.gpr[3] = c;
  // The reset has to come before the ECB source is set, because it raises the unset bit that makes
  // the source setter write the default box.
  rt::call_guest(cpu, at::mpColl_80041EE4, 0x8004D044);
  r.gpr[0] = rt::read8(cpu, c + cd::state_bits) & 0x87;
  r.gpr[31] = 0;
  rt::write8(cpu, c + cd::state_bits, u8(r.gpr[0]));
  r.gpr[3] = c;
  r.gpr[4] = 0;
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, at::mpColl_probe_size)));
  // One size serves all four box parameters, f1 to f4.
  for (u32 n = 2; n <= 4; ++n) r.fpr[n].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, at::mpColl_SetECBSource_Fixed, 0x8004D070);
  const f64 drop = f32_at(cpu, sda2_address(cpu, at::mpColl_probe_drop));
  // The last position gets the point with the drop added to its height, while position below gets
  // the point itself, so the two differ only in y.
  copy_single(cpu, c + cd::last_position, point);
  store_f32(cpu, c + cd::last_position + 4, ppc::fadds(drop, f32_at(cpu, point + 4)));
  copy_single(cpu, c + cd::last_position + 8, point + 8);
  set_fpr(r, 1, drop);
  set_fpr(r, 0, f32_at(cpu, point + 8));
  r.gpr[4] = rt::read32(cpu, point);
  r.gpr[0] = rt::read32(cpu, point + 4);
  rt::write32(cpu, c + cd::position, r.gpr[4]);
  rt::write32(cpu, c + cd::position + 4, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, point + 8);
  rt::write32(cpu, c + cd::position + 8, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, c + cd::ecb_flags) | cd::ecb_reset;
  rt::write32(cpu, c + cd::ecb_flags, r.gpr[0]);
  r.gpr[3] = c;
  // This copies position into the start of the step, so position must be filled in first. It also
  // clears the two callback globals that a driver may have set.
  rt::call_guest(cpu, at::mpCollPrev, 0x8004D0BC);
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_LoadECB, 0x8004D0C4);
  hand_over_contacts(cpu, c);
  tiny_test(cpu, c);
  r.gpr[3] = at::mpColl_80046904;
  r.gpr[4] = c;
  r.gpr[5] = 0;
  rt::call_guest(cpu, at::mpColl_80043754, 0x8004D124);
  r.gpr[4] = r.gpr[3];
  r.gpr[3] = c;
  r.gpr[5] = 1;
  rt::call_guest(cpu, at::mpCollEnd, 0x8004D134);
  // The answer is bit 0x02 of the state byte, read after the step is closed: 0x06 gives 1 and 0x05
  // gives 0. The result of the pass goes to mpCollEnd and is not returned.
  r.gpr[0] = (rt::read8(cpu, c + cd::state_bits) >> 1) & 1;
  ppc::record(r, r.gpr[0]);
  r.gpr[3] = r.gpr[0] != 0 ? 1 : 0;
  restore_gpr(cpu, 31, 428);
  restore_gpr(cpu, 30, 424);
  leave_frame(cpu, kProbeFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
