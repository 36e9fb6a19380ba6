// The holder's grab release: pushed back against its facing (in the air or
// along the ground, as it stands), the held fighter let go too when asked,
// then the release animation into the fall or the standing wait.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grab_holder_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchCut {
namespace {

namespace at {
// Guest addresses of this unit's own routines, each given a host implementation in kPorts; the
// group after the blank line holds routines that live elsewhere and are only called or passed on
// from here.
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_CatchCut_Anim = 0x800DA744;
constexpr u32 ftCo_CatchCut_IASA = 0x800DA780;
constexpr u32 ftCo_CatchCut_Phys = 0x800DA784;
constexpr u32 ftCo_CatchCut_Coll = 0x800DA7E4;

constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ft_8008370C = 0x8008370C;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// ftCommonData: the release speeds.
constexpr u32 release_speed_ground = 0x370;
constexpr u32 release_speed_air_x = 0x374;
constexpr u32 release_speed_air_y = 0x378;

constexpr u32 kCatchCut = 218;
constexpr u32 kInTheAir = 1;

// Takes the holder's object in r3 and the let-go switch in r4. The hold-distance check fn_800DA054
// passes 1, so that a fighter who drifted too far is released together with its holder.
void ftCo_800DA698(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DA698;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], let_go = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // With facing_dir 1 a positive speed of 2 becomes -2 along x, with -1 it becomes +2, so the push
  // goes backwards either way.
  const f64 away = -f32_at(cpu, fp + f::facing_dir);
  if (rt::read32(cpu, fp + f::ground_or_air) == kInTheAir) {
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(away, ft_common_f32(cpu, release_speed_air_x)));
    // The vertical speed is taken as it stands; only the horizontal part is mirrored by the
    // facing.
    store_f32(cpu, fp + f::self_vel + 4, ft_common_f32(cpu, release_speed_air_y));
  } else {
    // On the ground the speed goes into ground_vel, and self_vel is left as it was.
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(away, ft_common_f32(cpu, release_speed_ground)));
  }
  sc::change_motion_state<self>(cpu, gobj, kCatchCut, 0);
  // The held fighter's object is read after the state change, so change_motion_state must leave
  // grab_holder intact for it to be found here. With r4 at 0 the held fighter gets no call from
  // this routine.
  if (let_go != 0) call_from<self, at::ftCo_CaptureCut_Enter>(cpu, {rt::read32(cpu, fp + f::grab_holder)});
}

void ftCo_CatchCut_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CatchCut_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Asked again on each run, so a release that begins on the ground and leaves it goes over to the
  // air physics without a new state.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    call_from<self, c::ft_80084DB0>(cpu, {gobj});
  else
    grab_holder::slow_on_ground<self>(cpu, gobj, fp);
}

void ftCo_CatchCut_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CatchCut_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The air routine also takes c::ft_80082B1C in r4, as a guest address handed over and not called
  // from here.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::ground_or_air) == 0)
    call_from<self, c::ft_80084104>(cpu, {gobj});
  else
    call_from<self, at::ft_8008370C>(cpu, {gobj, c::ft_80082B1C});
}

// The release takes no input, so its IASA row is the empty port; the state is left through
// ftCommon_8007D92C at the animation's end, or through the collision routines.
constexpr game::Port kPorts[] = {
    {at::ftCo_800DA698, ftCo_800DA698, rt::return_kind::none},
    {at::ftCo_CatchCut_Anim, sc::on_animation_end<at::ftCo_CatchCut_Anim, at::ftCommon_8007D92C>,
     rt::return_kind::none},
    {at::ftCo_CatchCut_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CatchCut_Phys, ftCo_CatchCut_Phys, rt::return_kind::none},
    {at::ftCo_CatchCut_Coll, ftCo_CatchCut_Coll, rt::return_kind::none},
};
// Rows stand in ascending address order and the build stops otherwise, so a new port goes in by
// its address and not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchCut
