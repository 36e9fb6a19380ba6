// The drop through a platform that a fighter with the hammer makes: it falls
// into the hammer fall.
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0C60 {
namespace {

namespace at {
constexpr u32 ftCo_800C60C8 = 0x800C60C8;
constexpr u32 ftCo_800C6110 = 0x800C6110;

constexpr u32 ftCo_80099F1C = 0x80099F1C;
constexpr u32 ftCo_8009A184 = 0x8009A184;
}  // namespace at

namespace sc = state_callbacks;

// The motion state number handed to ftCo_8009A184.
constexpr u32 kHammerFallState = 311;

void ftCo_800C6110(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C6110;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The fighter's data is looked up before the state change, while gobj is at hand, and
  // finish_entry uses it afterwards.
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8009A184>(cpu, {gobj, kHammerFallState, 0});
  hammer_states::finish_entry<self>(cpu, fp);
}

// The first port has no body of its own: check_then_enter is instantiated with ftCo_80099F1C as
// the check and ftCo_800C6110 as the entry, and it answers in r3. The entry is also a port in its
// own right and returns nothing.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C60C8, sc::check_then_enter<at::ftCo_800C60C8, at::ftCo_80099F1C, at::ftCo_800C6110>,
     rt::return_kind::r3},
    {at::ftCo_800C6110, ftCo_800C6110, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0C60
