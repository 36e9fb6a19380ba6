// Umvari's down special: a rise from the ground, then a drop at a fixed
// fall speed that lands (or catches a ledge) once the script allows it, and
// a landing that throws out a star to each side.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_umvari.h"
#include "game/shared/drop_special_steps.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispeciallw {
namespace {

namespace at {
// Each address is the table key of its routine; fn_8012E644 is also stored in the fighter as a
// callback, and some routines call each other through these constants.
constexpr u32 fn_8012E644 = 0x8012E644;
constexpr u32 ftUv_SpecialLw_Enter = 0x8012E6F8;
constexpr u32 ftUv_SpecialAirLw_Enter = 0x8012E78C;
constexpr u32 ftUv_SpecialLw_Anim = 0x8012E814;
constexpr u32 ftUv_SpecialAirLw_Anim = 0x8012E850;
constexpr u32 ftUv_SpecialLw_Phys = 0x8012E88C;
constexpr u32 ftUv_SpecialAirLw_Phys = 0x8012E8CC;
constexpr u32 ftUv_SpecialLw_Coll = 0x8012E924;
constexpr u32 ftUv_SpecialAirLw_Coll = 0x8012E944;
constexpr u32 ftUv_SpecialS_8012EA04 = 0x8012EA04;
constexpr u32 ftUv_SpecialLwLanding_Anim = 0x8012EA40;
constexpr u32 ftUv_SpecialLwLanding_Phys = 0x8012EA7C;
constexpr u32 ftUv_SpecialLwLanding_Coll = 0x8012EA9C;
constexpr u32 ftUv_SpecialS_8012EAD8 = 0x8012EAD8;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 it_802B2FC8 = 0x802B2FC8;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sa = ft_umvari::sa;
namespace rk = rt::return_kind;

// From the ground the move runs rise, drop, landing; from the air it starts at the drop. The
// numbers do not follow that order, as the landing lies between the other two.
enum : u32 { kRise = 366, kLanding = 367, kDrop = 368 };
constexpr u32 kRiseToDropFlags = 0x0C4C5088;
// The rise hands over to the drop at this frame, while an entry from the air passes no start
// frame.
constexpr f64 kDropStartFrame = 20.0;
constexpr u32 kStarBone = 1;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// Once, from the per-frame slot after the landing: a star each side of
// bone 1, raised a little, the left one first.
void fn_8012E644(Cpu& cpu) {
  constexpr u32 self = at::fn_8012E644;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The bone position at 0x20 and the star position at 0x14 are adjacent 12-byte vectors in the
  // 64-byte frame, so neither can grow without moving the other.
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kStarBone);
  const u32 bone = sp + 0x20, at_star = sp + 0x14;
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, bone});
  const f64 x = f32_at(cpu, bone);
  // With the bone at x 10 and a distance of 4, the stars appear at 6 and 14. The facing plays no
  // part, so the order stays left then right.
  store_f32(cpu, at_star, ppc::fmadds(-1.0, f32_at(cpu, attrs + sa::star_distance), x));
  store_f32(cpu, at_star + 4, ppc::fadds(f32_at(cpu, bone + 4), f32_at(cpu, attrs + sa::star_height)));
  store_f32(cpu, at_star + 8, f32_at(cpu, bone + 8));
  // The side is passed as a sign in floating-point register 1: -1 for the left star and 1 for the
  // right.
  set_fpr(cpu.regs, 1, -1.0);
  call_from<self, at::it_802B2FC8, 0>(cpu, {gobj, at_star});
  // Only x is rewritten; height and depth remain from the first star, so at_star must still hold
  // them after the first call.
  store_f32(cpu, at_star, ppc::fadds(f32_at(cpu, bone), f32_at(cpu, attrs + sa::star_distance)));
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::it_802B2FC8, 1>(cpu, {gobj, at_star});
  // The step empties its own slot, which is what makes it run once per landing; otherwise two more
  // stars would appear on each later frame.
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The ground entry first calls ftCommon_8007D5D4, the same step the drop uses to stay airborne
// over a floor; the air entry has no need of it.
template <u32 Self, u32 State, bool FromGround>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (FromGround) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The drop words are cleared last, so nothing from an earlier use can allow a landing or force
  // the fall speed at the start.
  drop_special::clear_drop_words(cpu, fp);
}

// The drop is never faster than the fall speed, and falls at exactly that
// speed once its animation has ended.
void ftUv_SpecialAirLw_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // The general air physics runs first, because the limit below has to correct the velocity it
  // leaves behind.
  call_from<at::ftUv_SpecialAirLw_Phys, at::ft_80085134>(cpu, {gobj});
  const f64 fall = f32_at(cpu, attrs + sa::drop_fall_speed);
  // Falling is negative here. With a fall speed of -3, a velocity of -4 becomes -3 and one of -1
  // is kept, until script_var1 is set and it becomes -3 too.
  if (f32_at(cpu, fp + f::self_vel + 4) < fall || rt::read32(cpu, fp + f::script_var1) != 0)
    store_f32(cpu, fp + f::self_vel + 4, fall);
}

// A floor lands the fighter only once the script allows it and while it is
// not rising; otherwise the fighter stays airborne. Without a floor, a
// ledge may be caught once the script allows it.
void ftUv_SpecialAirLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The direction is an integer, 1 or -1, with ~0u as the unsigned form of -1.
  const u32 direction = f32_at(cpu, fp + f::facing_dir) < 0.0 ? ~0u : 1u;
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, direction}) != 0) {
    // A vertical velocity of exactly zero still counts as not rising and may land.
    if (rt::read32(cpu, fp + f::script_var0) != 0 && f32_at(cpu, fp + f::self_vel + 4) <= 0.0)
      call_from<self, at::ftUv_SpecialS_8012EAD8>(cpu, {gobj});
    else
      call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
    // A floor ends the step even when landing was refused, so a ledge is not looked for in the
    // same frame.
    return;
  }
  // The script word is tested first, so the ledge check is not even called before the script
  // allows a catch.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
    call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

// The landing falls once the floor is lost.
void ftUv_SpecialLwLanding_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialLwLanding_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// Reached when the rise's animation ends. Unlike enter, it neither steps the animation nor calls
// clear_drop_words; it only changes state at the given frame.
void ftUv_SpecialS_8012EA04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  sc::change_motion_state<at::ftUv_SpecialS_8012EA04>(cpu, cpu.regs.gpr[3], kDrop, kRiseToDropFlags, kDropStartFrame);
}

void ftUv_SpecialS_8012EAD8(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialS_8012EAD8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Sideways ground speed is removed before the landing state begins, so the fighter does not
  // slide out of the drop.
  store_f32(cpu, fp + f::ground_vel, 0.0);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kLanding, 0);
  // The star step goes into the slot after the state change; fn_8012E644 then runs from there and
  // removes itself.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8012E644);
}

// The rise's collision forwards to that of the drop, so both follow the same landing and ledge
// rules. Changing ftUv_SpecialAirLw_Coll therefore changes the rise as well.
constexpr Port kPorts[] = {
    {at::fn_8012E644, fn_8012E644, rk::none},
    {at::ftUv_SpecialLw_Enter, enter<at::ftUv_SpecialLw_Enter, kRise, true>, rk::none},
    {at::ftUv_SpecialAirLw_Enter, enter<at::ftUv_SpecialAirLw_Enter, kDrop, false>, rk::none},
    // The rise's end: the drop from frame 20.
    {at::ftUv_SpecialLw_Anim, sc::on_animation_end_framed<at::ftUv_SpecialLw_Anim, at::ftUv_SpecialS_8012EA04, 32>,
     rk::none},
    {at::ftUv_SpecialAirLw_Anim, drop_special::mark_animation_end, rk::none},
    {at::ftUv_SpecialLw_Phys, drop_special::rise_physics, rk::none},
    {at::ftUv_SpecialAirLw_Phys, ftUv_SpecialAirLw_Phys, rk::none},
    {at::ftUv_SpecialLw_Coll, sc::forward<at::ftUv_SpecialLw_Coll, at::ftUv_SpecialAirLw_Coll>, rk::none},
    {at::ftUv_SpecialAirLw_Coll, ftUv_SpecialAirLw_Coll, rk::none},
    {at::ftUv_SpecialS_8012EA04, ftUv_SpecialS_8012EA04, rk::none},
    {at::ftUv_SpecialLwLanding_Anim, sc::on_animation_end<kBody, c::ft_8008A2BC>, rk::none},
    {at::ftUv_SpecialLwLanding_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftUv_SpecialLwLanding_Coll, ftUv_SpecialLwLanding_Coll, rk::none},
    {at::ftUv_SpecialS_8012EAD8, ftUv_SpecialS_8012EAD8, rk::none},
};
// The build fails if an entry is out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispeciallw
