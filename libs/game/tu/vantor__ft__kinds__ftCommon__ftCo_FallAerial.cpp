// The fall after an aerial jump: the plain fall with its own fall motions.
#include "game/port.h"
#include "game/shared/fall_lean_animation.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FallAerial {
namespace {

namespace at {
// These are guest addresses. Each one ties a table row below to its function and is also the
// function's own template argument when it calls out.
constexpr u32 ftCo_FallAerial_Enter = 0x800CCDA8;
constexpr u32 ftCo_FallAerial_Anim = 0x800CCDFC;
constexpr u32 ftCo_FallAerial_IASA = 0x800CCE50;
constexpr u32 ftCo_FallAerial_Phys = 0x800CCE74;

constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
}  // namespace at

namespace c = ft_callees;
namespace sc = state_callbacks;

// An offset into the fighter record behind the gobj. The entry stores one of the motion numbers
// below in it.
constexpr u32 fall_motion = 0x2340;  // s32
constexpr u32 kAerialFallState = 32;
constexpr u32 kNeutral = 23, kForward = 24, kBackward = 25;

// The gobj arrives in r3. The state change runs before the two stores, so the lean starts at
// neutral with weight zero whatever the change left in those fields.
void ftCo_FallAerial_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_FallAerial_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kAerialFallState, 0);
  rt::write32(cpu, fp + fall_motion, kNeutral);
  store_f32(cpu, fp + fall_lean_calls::lean_weight, 0.0);
}

// Input handling and physics are plain forwards. Rows must ascend by address, so a new function
// goes in at its sorted place or the static_assert below stops the build.
constexpr game::Port kPorts[] = {
    {at::ftCo_FallAerial_Enter, ftCo_FallAerial_Enter, rt::return_kind::none},
    {at::ftCo_FallAerial_Anim, fall_lean_animation<at::ftCo_FallAerial_Anim, kNeutral, kForward, kBackward>,
     rt::return_kind::none},
    {at::ftCo_FallAerial_IASA, sc::forward<at::ftCo_FallAerial_IASA, at::ftCo_Fall_IASA_Inner>, rt::return_kind::none},
    {at::ftCo_FallAerial_Phys, sc::forward<at::ftCo_FallAerial_Phys, c::ft_80084DB0>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FallAerial
