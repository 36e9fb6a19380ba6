// The short jump with which a held fighter breaks out of a grab: airborne
// against its facing, the grab released on both fighters, aerial interrupts
// after a few frames, the fall with drift and the fall state at the end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/frames_then_fall.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureJump {
namespace {

namespace at {
constexpr u32 fn_800DC070 = 0x800DC070;
constexpr u32 ftCo_CaptureJump_Anim = 0x800DC110;
constexpr u32 ftCo_CaptureJump_IASA = 0x800DC160;
constexpr u32 ftCo_CaptureJump_Phys = 0x800DC224;
constexpr u32 ftCo_CaptureJump_Coll = 0x800DC264;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ftCo_800DC920 = 0x800DC920;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kCaptureJump = 230;

// ftCommonData
constexpr u32 jump_speed_x = 0x374;
constexpr u32 jump_speed_y = 0x378;
// An offset into the common data, not a number of frames; the IASA template takes it as its second
// argument to find the delay.
constexpr u32 interrupt_frames = 0x3B8;

// Sets up the whole jump from the captive's object in r3: airborne, velocity, frame count,
// release, then the state change.
void fn_800DC070(Cpu& cpu) {
  constexpr u32 self = at::fn_800DC070;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Fetched ahead of the release, which sets grab_holder to zero on both fighters.
  const u32 grabber = rt::read32(cpu, fp + f::grab_holder);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // With a facing of 1.0 and a speed of 0.8, x becomes -0.8, a jump backwards; the y speed below
  // does not depend on facing.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(ppc::fneg(f32_at(cpu, fp + f::facing_dir)), ft_common_f32(cpu, jump_speed_x)));
  store_f32(cpu, fp + f::self_vel + 4, ft_common_f32(cpu, jump_speed_y));
  // The Anim and IASA ports are built on a frame count, so it starts from zero before the state is
  // entered.
  store_f32(cpu, fp + kPopOutFrames, 0.0);
  // The grabber goes first: when neither argument is marked, ftCo_800DC920 takes the second as the
  // held fighter.
  call_from<self, at::ftCo_800DC920>(cpu, {grabber, gobj});
  sc::change_motion_state<self>(cpu, gobj, kCaptureJump, 0);
}

// Apart from the entry, the ports are shared templates and a forward; what is particular to this
// state is the speeds and the interrupt delay.
constexpr game::Port kPorts[] = {
    {at::fn_800DC070, fn_800DC070, rt::return_kind::none},
    {at::ftCo_CaptureJump_Anim, count_frames_then_fall<at::ftCo_CaptureJump_Anim>, rt::return_kind::none},
    {at::ftCo_CaptureJump_IASA, interrupts_after_frames<at::ftCo_CaptureJump_IASA, interrupt_frames>,
     rt::return_kind::none},
    {at::ftCo_CaptureJump_Phys, fall_with_drift<at::ftCo_CaptureJump_Phys>, rt::return_kind::none},
    {at::ftCo_CaptureJump_Coll, sc::forward<at::ftCo_CaptureJump_Coll, at::ftCo_AirCatchHit_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureJump
