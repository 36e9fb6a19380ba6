// Dropping through a platform: the drop test, the drop request of the crouch,
// the drops from the shield and from special moves, and the drop state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Pass {
namespace {

namespace at {
constexpr u32 ftCo_80099F1C = 0x80099F1C;
constexpr u32 ftCo_80099F9C = 0x80099F9C;
constexpr u32 ftCo_8009A080 = 0x8009A080;
constexpr u32 ftCo_8009A134 = 0x8009A134;
constexpr u32 ftCo_8009A184 = 0x8009A184;
constexpr u32 ftCo_8009A228 = 0x8009A228;
constexpr u32 ftCo_Pass_Anim = 0x8009A2A8;
constexpr u32 ftCo_Pass_IASA = 0x8009A2E4;
constexpr u32 ftCo_Pass_Phys = 0x8009A388;
constexpr u32 ftCo_Pass_Coll = 0x8009A3A8;

constexpr u32 mpColl_IsOnPlatform = 0x8004CBC0;
constexpr u32 mpUpdateFloorSkip = 0x8004CBE8;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C60C8 = 0x800C60C8;
constexpr u32 ftCo_800CB870 = 0x800CB870;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// This variable and the next belong to the crouch state that calls ftCo_80099F9C; they are not
// variables of the drop state.
constexpr u32 drop_request = 0x2340;  // u32, of the calling crouch state
constexpr u32 drop_delay = 0x2344;    // f32, of the calling crouch state
constexpr u32 kShieldHeld = 0x80000000;
constexpr u32 kPassState = 244;
// A frame count high enough to fail the window test of may_drop, provided the window is no larger
// than 254.
constexpr u8 kPushUsed = 254;
// ftCommonData
constexpr u32 drop_stick = 0x464;
constexpr u32 drop_window = 0x468;
constexpr u32 drop_speed = 0x46C;
constexpr u32 crouch_drop_delay = 0x470;

// The stick pushed down far and recently enough, on a platform.
template <u32 Self>
bool may_drop(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  // The threshold is stored as a positive number and negated here: a setting of 0.7 asks for a
  // stick y of -0.7 or lower.
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + f::lstick_y), ppc::fneg(ft_common_f32(cpu, drop_stick)))) return false;
  // The window has to exceed the count strictly, so a window of 4 accepts counts 0 to 3.
  if (!fcmp_greater(r, ft_common_f32(cpu, drop_window), f64(rt::read8(cpu, fp + f::lstick_y_push_frames))))
    return false;
  // The platform is asked about last, after both stick tests have passed.
  return call_from<Self, at::mpColl_IsOnPlatform>(cpu, {fp + f::coll_data}) != 0;
}

// The bare test: it reports 1 or 0 in r3 and changes nothing on the fighter.
void ftCo_80099F1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = may_drop<at::ftCo_80099F1C>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) ? 1 : 0;
}

// Used by the crouch. It does not drop the fighter itself but leaves a request and a delay in the
// state variables for the crouch to act on.
void ftCo_80099F9C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099F9C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This check takes precedence over the drop. When it succeeds, r3 is returned as ftCo_800C60C8
  // leaves it.
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_800C60C8>(cpu, {gobj});
    return;
  }
  // A pending request answers 0, so holding the stick down does not load the delay again.
  if (rt::read32(cpu, fp + drop_request) != 0 || !may_drop<self>(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, fp + drop_request, 1);
  store_f32(cpu, fp + drop_delay, ft_common_f32(cpu, crouch_drop_delay));
  cpu.regs.gpr[3] = 1;
}

// The drop from the shield: the button must be held as well as the stick pushed. Unlike the
// crouch, it drops at once through ftCo_8009A228.
void ftCo_8009A080(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A080;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons) & kShieldHeld) == 0 || !may_drop<self>(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_8009A228>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Marks the platform to be skipped without testing the stick or changing the state, so the caller
// keeps its own motion. Answers 0 when the fighter is not on a platform.
void ftCo_8009A134(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A134;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 coll = gobj_user_data(cpu, cpu.regs.gpr[3]) + f::coll_data;
  if (call_from<self, at::mpColl_IsOnPlatform>(cpu, {coll}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::mpUpdateFloorSkip>(cpu, {coll});
  cpu.regs.gpr[3] = 1;
}

// The drop: airborne, drift clamped, the drop speed, the new state, the
// platform skipped and the push used up.
template <u32 Self>
void drop_through(Cpu& cpu, u32 gobj, u32 state, u32 flags, f64 start) {
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  // Set after the calls that make the fighter airborne and clamp the drift, so the drop speed is
  // what the new state starts with.
  store_f32(cpu, fp + f::self_vel + 4, ft_common_f32(cpu, drop_speed));
  sc::change_motion_state<Self>(cpu, gobj, state, flags, ppc::frsp(start));
  // Without this skip the fighter would still be standing on the platform's floor line and could
  // land on it again.
  call_from<Self, at::mpUpdateFloorSkip>(cpu, {fp + f::coll_data});
  // Marks the push as spent, so that the same stick motion does not pass may_drop again on the
  // next platform.
  rt::write8(cpu, fp + f::lstick_y_push_frames, kPushUsed);
}

// The drop with the caller's choice of state, flags and start frame, taken from r4, r5 and f1
// before any call can overwrite them.
void ftCo_8009A184(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], flags = r.gpr[5];
  const f64 start = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  drop_through<at::ftCo_8009A184>(cpu, gobj, state, flags, start);
}

// The plain drop into state 244, from the start of its animation and with no flags.
void ftCo_8009A228(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  drop_through<at::ftCo_8009A228>(cpu, cpu.regs.gpr[3], kPassState, 0, 0.0);
}

void ftCo_Pass_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Pass_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // ftCo_800CB870 gets its turn when none of the shared aerial interrupts has taken over; running
  // it after one had would act on a state already left.
  if (!aerial_interrupts<self>(cpu, gobj)) call_from<self, at::ftCo_800CB870>(cpu, {gobj});
}

// The four checks return r3, while the two drops and the callbacks return nothing. The drop state
// ends in the ordinary fall when its animation is over.
constexpr game::Port kPorts[] = {
    {at::ftCo_80099F1C, ftCo_80099F1C, rt::return_kind::r3},
    {at::ftCo_80099F9C, ftCo_80099F9C, rt::return_kind::r3},
    {at::ftCo_8009A080, ftCo_8009A080, rt::return_kind::r3},
    {at::ftCo_8009A134, ftCo_8009A134, rt::return_kind::r3},
    {at::ftCo_8009A184, ftCo_8009A184, rt::return_kind::none},
    {at::ftCo_8009A228, ftCo_8009A228, rt::return_kind::none},
    {at::ftCo_Pass_Anim, sc::on_animation_end<at::ftCo_Pass_Anim, c::ftCo_Fall_Enter>, rt::return_kind::none},
    {at::ftCo_Pass_IASA, ftCo_Pass_IASA, rt::return_kind::none},
    {at::ftCo_Pass_Phys, sc::forward<at::ftCo_Pass_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_Pass_Coll, sc::forward<at::ftCo_Pass_Coll, c::ft_80082F28>, rt::return_kind::none},
};
// A new entry belongs at the place its guest address gives it.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Pass
