// Gubran's turn while it carries a heavy item: the check that turns on the
// stick's input and the entry of the carry turn.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranms3450 {
namespace {

namespace at {
constexpr u32 ftGu_MS_345_800E0134 = 0x800E0134;
constexpr u32 ifSomething = 0x800E017C;

constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_Turn_Enter = 0x800C9840;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

// Enters the carry turn: the state is the kind's first carry state plus kCarryTurn, and f1 to f3
// carry 0.0, the kind's carry_turn value and 0.0 into ftCo_Turn_Enter. The float registers are
// filled before the call because call_from's list holds only the integer arguments.
void ifSomething(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::kind_param_block);
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryTurn;
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + gu::sa::carry_turn));
  set_fpr(cpu.regs, 3, 0.0);
  call_from<at::ifSomething, at::ftCo_Turn_Enter>(cpu, {gobj, state, 0});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// The first row pairs the check ftCo_800C97A8 with ifSomething as the entry and reports its result
// in r3; the entry itself returns nothing.
constexpr Port kPorts[] = {
    {at::ftGu_MS_345_800E0134, sc::check_then_enter<at::ftGu_MS_345_800E0134, at::ftCo_800C97A8, at::ifSomething>,
     rk::r3},
    {at::ifSomething, be::r3<ifSomething>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranms3450
