// Fennow's down special: one of two states by the facing on the ground or in
// the air, played out by its animation and action script, switching between
// the ground and air twins at the frame reached; it leaves the up special's
// callback-clearing step for the next frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/facing_pair_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspeciallw {
namespace {

namespace at {
// Gives the host code that runs at each guest address of this move, keyed by address in one table.
// The two entries pick a state by facing and then set up the fighter record. From there the state
// callbacks take over: the animation ones wait for the end of the motion, and the collision ones
// test the floor. A ground state whose test fails goes to 0x8013D104, which changes to the air
// twin, and an air state whose test succeeds goes to 0x8013D19C, which changes back.
constexpr u32 ftFw_SpecialLw_Enter = 0x8013CE8C;
constexpr u32 ftFw_SpecialAirLw_Enter = 0x8013CF2C;
constexpr u32 ftFw_SpecialLw_Anim = 0x8013CFCC;
constexpr u32 ftFw_SpecialAirLw_Anim = 0x8013D008;
constexpr u32 ftFw_SpecialLw_IASA = 0x8013D044;
constexpr u32 ftFw_SpecialAirLw_IASA = 0x8013D048;
constexpr u32 ftFw_SpecialLw_Phys = 0x8013D04C;
constexpr u32 ftFw_SpecialAirLw_Phys = 0x8013D06C;
constexpr u32 ftFw_SpecialLw_Coll = 0x8013D08C;
constexpr u32 ftFw_SpecialAirLw_Coll = 0x8013D0C8;
constexpr u32 ftFw_SpecialLw_8013D104 = 0x8013D104;
constexpr u32 ftFw_SpecialLw_8013D19C = 0x8013D19C;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftFw_SpecialHi_8013CE7C = 0x8013CE7C;
}  // namespace at

namespace f = fighter;
namespace fpair = facing_pair;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;

// Each air state is its ground twin plus one: 369 pairs with 370 and 371 with 372. A switch must
// stay within its pair, or the fighter would change facing on landing.
constexpr u32 kGroundLeft = 369, kAirLeft = 370, kGround = 371, kAir = 372;
constexpr u32 kKeepFrame = 0x0C4C508E;

template <u32 Self, u32 Left, u32 Other>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The object is taken from r3 before any call, since r3 is volatile in the PowerPC convention
  // and a callee may overwrite it.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  fpair::start<Self, Left, Other>(cpu, gobj, fp);
  // Both writes come after the state start, so they win over whatever it left in these two fields.
  rt::write32(cpu, fp + f::script_var0, 0);
  // The field holds a guest address, not a host function pointer.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftFw_SpecialHi_8013CE7C);
}

// Left and Other name the states being entered, not the ones being left, so the port for leaving
// the ground is given the air pair.
template <u32 Self, u32 Situation, u32 Left, u32 Other>
void switch_twin(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  fpair::switch_twin<Self, Situation, Left, Other, kKeepFrame>(cpu, gobj, gobj_user_data(cpu, gobj));
}

constexpr game::Port kPorts[] = {
    {at::ftFw_SpecialLw_Enter, enter<at::ftFw_SpecialLw_Enter, kGroundLeft, kGround>, rk::none},
    {at::ftFw_SpecialAirLw_Enter, enter<at::ftFw_SpecialAirLw_Enter, kAirLeft, kAir>, rk::none},
    {at::ftFw_SpecialLw_Anim, sc::on_animation_end<at::ftFw_SpecialLw_Anim, sc::at::ft_8008A2BC>, rk::none},
    {at::ftFw_SpecialAirLw_Anim, sc::on_animation_end<at::ftFw_SpecialAirLw_Anim, sc::at::ftCo_Fall_Enter>, rk::none},
    {at::ftFw_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialLw_Phys, sc::forward<at::ftFw_SpecialLw_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftFw_SpecialAirLw_Phys, sc::air_physics, rk::none},
    {at::ftFw_SpecialLw_Coll, sm::when_false<at::ftFw_SpecialLw_Coll, at::ft_800827A0, at::ftFw_SpecialLw_8013D104>,
     rk::none},
    {at::ftFw_SpecialAirLw_Coll,
     sc::when_true<at::ftFw_SpecialAirLw_Coll, at::ft_80081D0C, at::ftFw_SpecialLw_8013D19C>, rk::none},
    {at::ftFw_SpecialLw_8013D104, switch_twin<at::ftFw_SpecialLw_8013D104, at::ftCommon_8007D5D4, kAirLeft, kAir>,
     rk::none},
    {at::ftFw_SpecialLw_8013D19C, switch_twin<at::ftFw_SpecialLw_8013D19C, at::ftCommon_8007D7FC, kGroundLeft, kGround>,
     rk::none},
};
// Rows are ordered by guest address, not by role, and a row out of place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspeciallw
