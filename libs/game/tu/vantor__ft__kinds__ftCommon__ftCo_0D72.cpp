// The test whether a fighter is in one of its kind's multi-jump states.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/multi_jump_block.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D72 {
namespace {

namespace at {
constexpr u32 ftCo_800D72A0 = 0x800D72A0;
}  // namespace at

namespace f = fighter;
namespace mj = multi_jump;

// r3 brings the fighter's data itself, not its object, and takes the answer.
void ftCo_800D72A0(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 b = rt::read32(cpu, fp + f::multi_jump);
  const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
  cpu.regs.gpr[3] = 0;
  for (u32 i = 0; i < 2; ++i) {
    // The block names the first states of two runs that share one length, and -1 marks a run that
    // the kind lacks. With a first state of 340 and a length of 5, states 340 to 344 answer 1 and
    // 345 does not.
    const i32 first = i32(rt::read32(cpu, b + mj::run_first_states + 4 * i));
    if (first == -1 || state < first) continue;
    if (state < first + i32(rt::read32(cpu, b + mj::run_length))) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800D72A0, ftCo_800D72A0, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D72
