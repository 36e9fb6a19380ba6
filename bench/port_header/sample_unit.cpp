// A unit of the usual shape, for measuring what port.h costs to compile: a
// straight port with a call and a frame, a floating-point port, a
// block-dispatched port and a stand-in. Names and addresses are made up.
#include "game/port.h"

namespace korv::game::tu::u_sample_unit {
namespace {

namespace at {
constexpr u32 smpPlayCue = 0x80100000;
constexpr u32 smpFade = 0x80100060;
constexpr u32 smpStep = 0x801000A0;
constexpr u32 smpInit = 0x80100100;
constexpr u32 sfxPlay = 0x80200000;
constexpr u32 smpState = 0x80400000;
constexpr u32 smpFadeStep = 0x80400010;
}  // namespace at

namespace cursor {
// Byte offsets into the record that the pointer stored at smpState leads to.
constexpr u32 cue = 0x08, playing = 0x0C, volume = 0x10;
}  // namespace cursor

// Does nothing when the wanted cue is already the playing one. Otherwise the playing field is
// updated only after sfxPlay has returned.
void smpPlayCue(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 rec = rt::read32(cpu, at::smpState);
  const u32 cue = rt::read32(cpu, rec + cursor::cue);
  if (cue == rt::read32(cpu, rec + cursor::playing)) return;
  cpu.regs.gpr[3] = cue;
  // The last argument is the guest return address, inside this function's own range: 0x8010002C.
  rt::call_guest(cpu, at::sfxPlay, at::smpPlayCue + 0x2C);
  rt::write32(cpu, rec + cursor::playing, cue);
}

void smpFade(Cpu& cpu) {
  const u32 rec = rt::read32(cpu, at::smpState);
  const f64 volume = ppc::fmadds(f32_at(cpu, rec + cursor::volume), f32_at(cpu, at::smpFadeStep),
                                 ppc::fsubs(cpu.regs.fpr[1].ps0, f32_at(cpu, at::smpFadeStep)));
  store_f32(cpu, rec + cursor::volume, volume);
  // The new volume goes back in f1, matching return_kind::f1 in the table, with both halves of the
  // register set alike.
  cpu.regs.fpr[1] = {volume, volume};
}

// Runs the function as blocks keyed by guest address: each block sets pc to its successor and the
// loop dispatches again. A pc without a case ends in no_block.
void smpStep(Cpu& cpu) {
  // Taken before the first block, because the last one reloads lr from the guest stack.
  const u32 entry_lr = cpu.regs.lr;
  u32 pc = at::smpStep;
  for (;;) {
    switch (pc) {
      case at::smpStep:
        // Saved at r1 + 4 before the frame opens; the last block reads it back only after adding
        // the 24 bytes to r1, so both use the same address.
        rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
        open_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        cpu.regs.gpr[31] = cpu.regs.gpr[3];
        ppc::cmpw(cpu.regs, 0, cpu.regs.gpr[31], 0);
        // The mask is the equal bit of condition field 0, so a zero argument skips the call block.
        pc = (cpu.regs.cr & 0x20000000) ? at::smpStep + 0x30 : at::smpStep + 0x20;
        break;
      case at::smpStep + 0x20:
        cpu.regs.gpr[3] = ppc::record(cpu.regs, cpu.regs.gpr[31] & 0xFF);
        rt::call_guest(cpu, at::sfxPlay, at::smpStep + 0x2C);
        pc = at::smpStep + 0x30;
        break;
      case at::smpStep + 0x30:
        restore_gpr(cpu, 31, 20);
        cpu.regs.gpr[1] += 24;
        cpu.regs.lr = rt::read32(cpu, cpu.regs.gpr[1] + 4);
        return leave_block_port(cpu, entry_lr);
      default: no_block("smpStep", pc);
    }
  }
}

constexpr Port kPorts[] = {
    {at::smpPlayCue, smpPlayCue, rt::return_kind::none},
    {at::smpFade, smpFade, rt::return_kind::f1},
    {at::smpStep, smpStep, rt::return_kind::none},
    {at::smpInit, rt::empty_port, rt::return_kind::none},
};
// Entries must stay in ascending order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_sample_unit
