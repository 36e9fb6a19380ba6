// One frame of one particle: the stand-still test, the timed transitions,
// the wait gate and the command phase over the particle's stream, the
// lifetime, motion, joint and per-frame function, and death.
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle {
namespace interp {
namespace {

namespace pt = particle;

// The command of a command byte: 0x80-0x9F keep their low three bits and
// 0xC0-0xDF their low four as operand flags; bytes without a command take
// no operands and do nothing.
Flow dispatch(Run& run, u32 b) {
  // The masks only choose the handler, which still gets the full byte. 0x8B & 0xF8 gives 0x88, so
  // add_position runs and reads the low bits 011 as x and y; 0xC5 & 0xF0 gives 0xC0. From 0xA0 to
  // 0xBF and from 0xE0 up, the byte must match exactly.
  switch (b >= 0xC0 && b < 0xE0 ? b & 0xF0 : b < 0xA0 ? b & 0xF8 : b) {
    case 0x80: return set_position(run, b);
    case 0x88: return add_position(run, b);
    case 0x90: return set_velocity(run, b);
    case 0x98: return add_velocity(run, b);
    case 0xA0: return size_target(run, b);
    case 0xA1: return clear_texture_flag(run, b);
    case 0xA2: return set_gravity(run, b);
    case 0xA3: return set_friction(run, b);
    case 0xA4: return spawn_child(run, b);
    case 0xA5: return spawn_generator(run, b);
    case 0xA6: return set_life_random(run, b);
    case 0xA7: return random_expire(run, b);
    case 0xA8: return jitter_position(run, b);
    case 0xA9: return velocity_spread(run, b);
    case 0xAA: return spawn_child_random(run, b);
    case 0xAB: return scale_velocity(run, b);
    case 0xAC: return size_target_random(run, b);
    case 0xAD: return set_flag_80(run, b);
    case 0xAE: return flags60_0(run, b);
    case 0xAF: return flags60_1(run, b);
    case 0xB0: return flags60_2(run, b);
    case 0xB1: return flags60_3(run, b);
    case 0xB2: return bake_app_srt(run, b);
    case 0xB3: return alpha_compare_fade(run, b);
    case 0xB4: return set_flag_200(run, b);
    case 0xB5: return clear_flag_200(run, b);
    case 0xB6: return rotation_fade_by(run, b);
    case 0xB7: return aim_at_joint(run, b);
    case 0xB8: return attract_to_joint(run, b);
    case 0xB9: return spawn_moving_child(run, b);
    case 0xBA: return random_prim_color(run, b);
    case 0xBB: return random_env_color(run, b);
    case 0xBC: return random_tex_frame(run, b);
    case 0xBD: return random_speed(run, b);
    case 0xBE: return scale_velocity_xyz(run, b);
    case 0xBF: return set_joint_slot(run, b);
    case 0xC0: return prim_color_fade(run, b);
    case 0xD0: return env_color_fade(run, b);
    case 0xE0: return random_both_colors(run, b);
    case 0xE1: return set_frame_callback(run, b);
    case 0xE2: return set_flag_8(run, b);
    case 0xE3: return set_pal_index(run, b);
    case 0xE4: return flag_40000_mode(run, b);
    case 0xE5: return flag_80000_mode(run, b);
    case 0xE6: return set_flag_200000(run, b);
    case 0xE7: return clear_flag_200000(run, b);
    case 0xE8: return set_draw_param(run, b);
    case 0xE9: return random_colors_masked(run, b);
    case 0xEA: return pair_a_fade(run, b);
    case 0xEB: return pair_b_fade(run, b);
    case 0xEC: return set_param(run, b);
    case 0xED: return random_rotation(run, b);
    case 0xEF: return spawn_generator_tagged(run, b);
    case 0xF0: return spawn_generator_tagged_mapped(run, b);
    case 0xF1: return spawn_child_mapped(run, b);
    case 0xF2: return spawn_moving_child_mapped(run, b);
    case 0xFA: return loop_begin(run, b);
    case 0xFB: return loop_end(run, b);
    case 0xFC: return set_mark(run, b);
    case 0xFD: return jump_mark(run, b);
    case 0xFE:
    case 0xFF: return expire(run, b);
    // 0xEE and 0xF3 to 0xF9 end here. Nothing is consumed for them, so the byte that follows is
    // taken as a new command or wait.
    default: return Flow::next;
  }
}

// Runs commands from the stored position until a nonzero wait or a command
// that ends the phase, then stores the position and the wait.
void command_phase(Run& run) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  // The particle keeps only an offset from cmd_list; the absolute address lives in a stack word
  // while the phase runs. Handlers move that word themselves, so the loop must fetch through it
  // and never hold its own copy.
  rt::write32(cpu, run.cursor(), rt::read32(cpu, p + pt::cmd_list) + rt::read16(cpu, p + pt::cmd_offset));
  u32 wait = 0;
  for (;;) {
    const u32 b = read_stream_byte(run);
    if (b >= 0x80) {
      // A handler that ends the phase leaves a stored wait of 0, which wait_gate never counts
      // down, so the stream is not resumed.
      wait = 0;
      if (dispatch(run, b) == Flow::end_phase) break;
      continue;
    }
    // Below 0x80 the low five bits are the wait and 0x20 adds a low byte: 0x25 0x10 gives (5 << 8)
    // | 0x10 = 1296 frames. With 0x40 also set, the texture frame byte follows that low byte, so
    // the order of these two reads is part of the stream format.
    wait = b & 0x1F;
    if (b & 0x20) wait = (wait << 8) | read_stream_byte(run);
    if (b & 0x40) {
      rt::write8(cpu, p + pt::tex_frame, u8(read_stream_byte(run)));
      if (const u32 g = texture_group_of(cpu, p); g != 0) update_texture_flag(cpu, p, g + particle_tex_group::images);
    }
    // A zero wait does not pause: 0x40 0x03 switches to texture frame 3 and the next byte runs in
    // the same frame.
    if ((wait & 0xFFFF) != 0) break;
  }
  // The offset is cut to 16 bits, so a stream can only resume within 65535 bytes of cmd_list.
  const u32 offset = rt::read32(cpu, run.cursor()) - rt::read32(cpu, p + pt::cmd_list);
  rt::write16(cpu, p + pt::cmd_offset, u16(offset));
  rt::write16(cpu, p + pt::wait_frames, u16(wait));
}

// True when the wait runs out this frame.
bool wait_gate(Cpu& cpu, u32 p) {
  const u16 wait = rt::read16(cpu, p + pt::wait_frames);
  // Zero means no wait is pending and must not be decremented, since it would wrap to 65535. A
  // stored wait of 1 opens the gate on the next call, a wait of 2 on the one after.
  if (wait == 0) return false;
  rt::write16(cpu, p + pt::wait_frames, u16(wait - 1));
  return rt::read16(cpu, p + pt::wait_frames) == 0;
}

// False when the particle's per-frame function asks for its death.
bool frame_callback_lets_live(Cpu& cpu, u32 p) {
  const u32 callback = rt::read32(cpu, p + pt::frame_callback);
  if (callback == 0) return true;
  // Register r3 carries the particle in and the verdict out; only 0xFFFFFFFF (-1) means death, and
  // other results keep the particle.
  cpu.regs.gpr[3] = p;
  call_pointer_from<F, 0>(cpu, callback);
  return cpu.regs.gpr[3] != 0xFFFFFFFF;
}

}  // namespace

Flow loop_begin(Run& run, u32) {
  Cpu& cpu = run.cpu;
  rt::write8(cpu, run.p + pt::loop_count, u8(read_stream_byte(run)));
  // Taken after the count byte is read, so the offset points at the first command of the body and
  // a repeat does not reload the count. There is one count and one offset per particle, so an
  // inner loop would overwrite the outer one.
  const u32 offset = rt::read32(cpu, run.cursor()) - rt::read32(cpu, run.p + pt::cmd_list);
  rt::write16(cpu, run.p + pt::loop_offset, u16(offset));
  return Flow::next;
}

Flow loop_end(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 count = run.p + pt::loop_count;
  // The count drops before the test, so it is the total number of passes: 3 jumps back at 2 and at
  // 1, then falls through at 0. A count of 0 wraps to 255 and gives 256 passes.
  rt::write8(cpu, count, u8(rt::read8(cpu, count) - 1));
  if (rt::read8(cpu, count) != 0)
    rt::write32(cpu, run.cursor(), rt::read32(cpu, run.p + pt::cmd_list) + rt::read16(cpu, run.p + pt::loop_offset));
  return Flow::next;
}

Flow set_mark(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 offset = rt::read32(cpu, run.cursor()) - rt::read32(cpu, run.p + pt::cmd_list);
  rt::write16(cpu, run.p + pt::mark_offset, u16(offset));
  return Flow::next;
}

// The jump is unconditional and leaves the mark in place, so it repeats without end. The bytes
// between mark and jump need a nonzero wait or a command that ends the phase, or command_phase
// never leaves its loop.
Flow jump_mark(Run& run, u32) {
  Cpu& cpu = run.cpu;
  rt::write32(cpu, run.cursor(), rt::read32(cpu, run.p + pt::cmd_list) + rt::read16(cpu, run.p + pt::mark_offset));
  return Flow::next;
}

Flow expire(Run& run, u32) {
  // One, not zero: the frame decrements the life right after the command phase, so 1 reaches 0 and
  // the particle dies in this same frame, while 0 would wrap to 65535.
  rt::write16(run.cpu, run.p + pt::life, 1);
  return Flow::end_phase;
}

}  // namespace interp

void tul_8039930C(Cpu& cpu) {
  namespace pt = particle;
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  const u32 prev = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, interp::kFrameSize);
  // A still particle skips the whole frame, so its wait and life stand still too.
  if (rt::read32(cpu, p + pt::flags) & pt::kStill) {
    r.gpr[3] = rt::read32(cpu, p + pt::next);
    return;
  }
  interp::timed_transitions(cpu, p);
  if (interp::wait_gate(cpu, p)) {
    // The run takes r1 after frame_enter, so the cursor and operand slots lie in this call's own
    // frame. Spawn commands call this function again for the child, which needs a separate cursor.
    interp::Run run{cpu, p, r.gpr[1]};
    interp::command_phase(run);
  }
  const u32 life = p + pt::life;
  // The life counts down before motion, so a particle on its last frame dies without moving or
  // calling its per-frame function.
  rt::write16(cpu, life, u16(rt::read16(cpu, life) - 1));
  if (rt::read16(cpu, life) == 0) {
    r.gpr[3] = interp::end_of_life(cpu, p, prev);
    return;
  }
  interp::move(cpu, p);
  // The flags are loaded again here, after the command phase, so a slot chosen by set_joint_slot
  // this frame can be driven at once.
  if (rt::read32(cpu, p + pt::flags) & pt::kJointSlotInUse) interp::drive_joint(cpu, p);
  if (!interp::frame_callback_lets_live(cpu, p)) {
    // same guest site: both deaths run the frame's one end-of-life code
    r.gpr[3] = interp::end_of_life(cpu, p, prev);
    return;
  }
  // The link is read at the end, so the walk follows the list as this frame's commands and
  // callback left it.
  r.gpr[3] = rt::read32(cpu, p + pt::next);
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle
