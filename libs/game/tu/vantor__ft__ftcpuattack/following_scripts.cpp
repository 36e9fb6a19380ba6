// The scripts of a CPU fighter that follows its target: the jump toward it
// with its small phase machine, the stick aimed at it, and keeping to the
// floor island the two share.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

// Byte offsets into the island record that mpIsland_8005AC14 returns; both x values are read
// straight from that record.
constexpr u32 kIslandLeftX = 0x8, kIslandRightX = 0x14;
constexpr f64 kIslandDepth = -100.0;

// The phase lives in the flag bits that upward_attack_kind_mask selects, so other code that uses
// this mask on the same byte sees and changes the phase.
u32 phase(Cpu& cpu, u32 fp) { return read_byte_bits(cpu, fp + c::flags_f8, c::upward_attack_kind_mask); }
void set_phase(Cpu& cpu, u32 fp, u32 value) { write_byte_bits(cpu, fp + c::flags_f8, c::upward_attack_kind_mask, value); }
f64 y_of(Cpu& cpu, u32 record) { return f32_at(cpu, record + f::cur_pos + 4); }

// K tells apart the calls to the same routine from this one function, so each use needs its own
// number.
template <u32 K>
void push_end(Cpu& cpu, u32 fp) {
  call_from<at::ftCo_800B7180, at::ftCo_800B463C, K>(cpu, {fp, 0x7F});
}

template <u32 K>
void jump_toward(Cpu& cpu, u32 fp) {
  call_from<at::ftCo_800B7180, at::ftCo_800A05F4, K>(cpu, {fp});
}

void follow_jump(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800B7180;
  const u32 tp = word(cpu, fp + c::target_fighter);
  // Setting the phase to 0 here keeps the switch below away from case 3, which reads the target's
  // record and would do so through a null address.
  if (tp == 0) {
    fall_back(cpu, fp);
    set_phase(cpu, fp, 0);
    push_end<0>(cpu, fp);
  }
  // Phases 1 and 2 each start the move through a different routine and pass to 3, which is then
  // checked on each later call; any other value ends the script.
  switch (phase(cpu, fp)) {
    case 1:
      jump_toward<0>(cpu, fp);
      set_phase(cpu, fp, 3);
      return;
    case 2:
      call_from<self, at::ftCo_800A0798>(cpu, {fp});
      set_phase(cpu, fp, 3);
      return;
    case 3:
      // While the fighter's own y still grows, only stick commands go out. The heights are
      // compared once the rise is over: with the target at y 40 and the fighter at 30, the jump
      // routine is called again. Both paths leave the phase at 3.
      if (word(cpu, fp + f::ground_or_air) == 1) {
        // Still rising toward a higher target: keep the phase.
        if (fcmp_greater(cpu.regs, f32_at(cpu, fp + f::pos_delta + 4), 0.0)) {
          call_from<self, at::ftCo_800B46B8, 0>(cpu, {fp, 0x81, 0});
          call_from<self, at::ftCo_800B46B8, 1>(cpu, {fp, 0x95, 0x7F});
          push_end<1>(cpu, fp);
          return;
        }
        if (fcmp_greater(cpu.regs, y_of(cpu, tp), y_of(cpu, fp))) {
          jump_toward<1>(cpu, fp);
          return;
        }
      }
      break;
    default:
      break;
  }
  // Reached with the fighter not in the air, or no longer rising and level with or above the
  // target, or in a phase without a case of its own.
  fall_back(cpu, fp);
  set_phase(cpu, fp, 0);
  push_end<2>(cpu, fp);
}

void aim_unless_level(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800B920C;
  const u32 tp = word(cpu, fp + c::target_fighter);
  seq::CallSites sites;
  if (tp == 0) {
    seq::cpu_drop_target<self>(cpu, sites, fp);
    return;
  }
  // The drop in the branch above holds site 0, so the drop below is numbered 1.
  sites.end_script = 1;
  const f64 dy = ppc::fabs(ppc::fsubs(y_of(cpu, tp), y_of(cpu, fp)));
  // The bound is strict: heights of 100 and 120 differ by 20 and drop the target, while 100 and
  // 125 differ by exactly 25 and still aim.
  if (fcmp_less(cpu.regs, dy, 25.0)) {
    push_commands<self>(cpu, sites, fp, {one(0x04), one(0x7F)});
    seq::cpu_drop_target<self>(cpu, sites, fp);
  } else {
    // The other branch holds single-byte sites 0 and 1 and no pair site, hence the start at 2 and
    // 0.
    push_commands_from<self>(cpu, fp, 2, 0, {two(0x94, 0x7F), one(0x7F)});
  }
}

void aim_at_target(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800B92D4;
  seq::CallSites sites;
  if (word(cpu, fp + c::target_fighter) != 0)
    push_commands<self>(cpu, sites, fp, {two(0x94, 0x7F), one(0x7F)});
  else
    seq::cpu_drop_target<self>(cpu, sites, fp);
}

template <u32 K>
u32 island_below(Cpu& cpu, u32 record) {
  call_with_singles<at::ftCo_800B9340, at::mpIsland_8005AC14, K>(cpu, {record + f::cur_pos}, {kIslandDepth});
  return cpu.regs.gpr[3];
}

void keep_to_shared_island(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800B9340;
  rt::Regs& regs = cpu.regs;
  const u32 island = island_below<0>(cpu, fp);
  const u32 tp = word(cpu, fp + c::target_fighter);
  // The order matters: the target's record is probed only once it is known to exist, and the
  // fighter's own island was copied out of r3 before this second probe overwrites it. Equal record
  // addresses mean the same island.
  if (tp != 0 && island != 0 && island_below<1>(cpu, tp) == island) {
    const f64 x = f32_at(cpu, fp + f::cur_pos);
    // The right end is tested first, so on an island where both ends are within 10 the fighter is
    // sent left. With the right end at 60 and x at 52 the gap is 8 and the stick goes left.
    if (fcmp_less(regs, ppc::fabs(ppc::fsubs(f32_at(cpu, island + kIslandRightX), x)), 10.0)) {
      push_commands_from<self>(cpu, fp, 0, 0, {two(0x81, 0), two(0x80, kStickLeft), one(0x7F)});
      return;
    }
    const bool near_left = fcmp_less(regs, ppc::fabs(ppc::fsubs(f32_at(cpu, island + kIslandLeftX), x)), 10.0);
    // The branch above holds single site 0 and pair sites 0 and 1, so this one starts at 1 and 2;
    // the two alternatives below take pair sites 3 and 4.
    push_commands_from<self>(cpu, fp, 1, 2, {two(0x81, 0)});
    if (near_left)
      push_commands_from<self>(cpu, fp, 1, 3, {two(0x80, kStickRight)});
    else
      push_commands_from<self>(cpu, fp, 1, 4, {two(0x95, 0x7F)});
    push_commands_from<self>(cpu, fp, 1, 5, {one(0x7F)});
    return;
  }
  // Without a target, without a floor, or on different islands the chase is given up: the target
  // is cleared and the mode restored before the closing script is appended.
  set_word(cpu, fp + c::target_fighter, 0);
  fall_back(cpu, fp);
  push_commands_from<self>(cpu, fp, 2, 5,
                      {one(0x04), two(0x8E, 1), one(0x03), two(0x8E, 5), one(0x04), two(0x8E, 1), one(0x7F)});
}

}  // namespace

// The fighter's address arrives in r3 and is copied out first, because later calls reuse that
// register for their own arguments and results.
void ftCo_800B7180(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  follow_jump(cpu, fp);
}

void ftCo_800B920C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  aim_unless_level(cpu, fp);
}

void ftCo_800B92D4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  aim_at_target(cpu, fp);
}

void ftCo_800B9340(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  keep_to_shared_island(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
