// Commands that set the particle's drawing flags and draw parameter, its
// texture image, palette, per-frame function and parameters.
#include "game/records/particle_generator.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;
namespace generator = particle_generator;

// Both bits of a two-bit field whose values 0 to 3 are set by flags60_0 to flags60_3.
constexpr u32 kMirrorBits = 0x60;

Flow set_bits(Run& run, u32 bits) {
  set_flags(run.cpu, run.p, bits);
  return Flow::next;
}

Flow clear_bits(Run& run, u32 bits) {
  clear_flags(run.cpu, run.p, bits);
  return Flow::next;
}

// The mirror field (bits 0x20 and 0x40) set to one value in two stores.
Flow mirror_field(Run& run, u32 clear, u32 set) {
  // The other bit goes first, so a change from value 2 to 1 passes through 0 and not through 3.
  // Flags outside the field keep their state.
  clear_flags(run.cpu, run.p, clear);
  return set_bits(run, set);
}

// Clears, sets, toggles or (mode 3) sets at random the flag bit.
template <u32 K>
Flow flag_mode(Run& run, u32 bit) {
  Cpu& cpu = run.cpu;
  // Only the low two bits of the operand count, so 7 acts as mode 3 and the default case is
  // exactly that mode.
  switch (read_stream_byte(run) & 3) {
    case 0: return clear_bits(run, bit);
    case 1: return set_bits(run, bit);
    case 2: rt::write32(cpu, run.p + pt::flags, rt::read32(cpu, run.p + pt::flags) ^ bit); return Flow::next;
    // The random number is drawn in this mode alone; the other modes leave the random sequence
    // where it was. A draw below 0.5 clears the bit.
    default: return randf<K>(cpu) < 0.5 ? clear_bits(run, bit) : set_bits(run, bit);
  }
}

}  // namespace

Flow set_flag_80(Run& run, u32) { return set_bits(run, 0x80); }
Flow flags60_0(Run& run, u32) { return clear_bits(run, kMirrorBits); }
Flow flags60_1(Run& run, u32) { return mirror_field(run, 0x40, 0x20); }
Flow flags60_2(Run& run, u32) { return mirror_field(run, 0x20, 0x40); }
Flow flags60_3(Run& run, u32) { return set_bits(run, kMirrorBits); }
Flow set_flag_200(Run& run, u32) { return set_bits(run, 0x200); }
Flow clear_flag_200(Run& run, u32) { return clear_bits(run, 0x200); }
Flow set_flag_8(Run& run, u32) { return set_bits(run, 0x8); }
Flow flag_40000_mode(Run& run, u32) { return flag_mode<10>(run, 0x40000); }
Flow flag_80000_mode(Run& run, u32) { return flag_mode<11>(run, 0x80000); }
Flow set_flag_200000(Run& run, u32) { return set_bits(run, 0x200000); }
Flow clear_flag_200000(Run& run, u32) { return clear_bits(run, 0x200000); }

Flow set_draw_param(Run& run, u32) {
  const f64 v = read_float_via(run, 0x88);
  // A negative operand switches the parameter off by its flag and leaves the stored value as it
  // was; zero counts as a real value.
  if (v < 0.0) return clear_bits(run, pt::kDrawParam);
  set_flags(run.cpu, run.p, pt::kDrawParam);
  rt::write32(run.cpu, run.p + pt::draw_param, rt::read32(run.cpu, at::tul_804D78D0));
  return Flow::next;
}

Flow random_tex_frame(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  rt::write8(cpu, p + pt::tex_frame, u8(read_stream_byte(run)));
  const u32 range = read_stream_byte(run);
  const f64 r = randf<8>(cpu);
  // With base 3, range 4 and r = 0.6 the sum 5.4 truncates to frame 5. Range 0 keeps the base, and
  // a sum above 255 keeps just its low 8 bits when stored.
  const f64 v = ppc::fmadds(f64(range), r, f64(rt::read8(cpu, p + pt::tex_frame)));
  rt::write8(cpu, p + pt::tex_frame, u8(ppc::truncate_to_i32(v)));
  // Done after the new frame is stored, because the call gets the particle and not the frame
  // number. A group of 0 skips it.
  if (const u32 g = texture_group_of(cpu, p); g != 0) update_texture_flag(cpu, p, g + particle_tex_group::images);
  return Flow::next;
}

Flow set_frame_callback(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 index = read_stream_byte(run);
  // Index 0 removes the callback without touching the table. Others count from 1, so index 3 reads
  // the word at offset 4 * 3 - 4 = 8.
  const u32 callback = index == 0 ? 0 : rt::read32(cpu, rt::read32(cpu, at::psCallback) + 4 * index - 4);
  rt::write32(cpu, run.p + pt::frame_callback, callback);
  return Flow::next;
}

Flow set_pal_index(Run& run, u32) {
  rt::write8(run.cpu, run.p + pt::pal_index, u8(read_stream_byte(run)));
  return Flow::next;
}

Flow set_param(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  const u32 index = read_stream_byte(run);
  const f64 v = read_float_via(run, 0x84);
  // A parameter callback in the generator's record takes the value instead of the particle's own
  // table; the table is written only when there is no record or its function is 0.
  const u32 callbacks = rt::read32(cpu, rt::read32(cpu, p + pt::generator) + generator::user_word);
  if (callbacks != 0)
    if (const u32 function = rt::read32(cpu, callbacks + generator::param_callback); function != 0) {
      // The particle and index go in the first two integer argument registers and the value in the
      // first float one, as the PowerPC calling convention has it.
      cpu.regs.gpr[3] = p;
      cpu.regs.gpr[4] = index;
      cpu.regs.fpr[1].ps0 = v;
      call_pointer_from<F, 2>(cpu, function);
      return Flow::next;
    }
  // Without a table the value is dropped, but both operands have been read by now, so the stream
  // stays in step.
  if (const u32 table = rt::read32(cpu, p + pt::param_table); table != 0)
    rt::write32(cpu, table + 4 * index, rt::read32(cpu, at::tul_804D78D0));
  return Flow::next;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
