// The wall stop: the wall test of the grounded collision, the entry that
// moves the fighter against the wall and stops it, and the state's callbacks.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_StopWall {
namespace {

namespace at {
// Stops a fighter that runs into a wall it faces. The test pairs the facing direction with the
// matching wall bit and wants a ground speed above the fighter's walking maximum before it runs
// the entry. The entry picks a point of the collision box, switches to motion state 249, shifts x
// by that point and the animation's offset, and then runs the same collision routine that the
// state's collision callback forwards to. Input and physics are empty ports, so the state ends
// through its animation callback or the collision routine.
constexpr u32 ftCo_8009EDA4 = 0x8009EDA4;
constexpr u32 ftCo_8009EE30 = 0x8009EE30;
constexpr u32 ftCo_StopWall_Anim = 0x8009EF04;
constexpr u32 ftCo_StopWall_IASA = 0x8009EF40;
constexpr u32 ftCo_StopWall_Phys = 0x8009EF44;
constexpr u32 ftCo_StopWall_Coll = 0x8009EF48;

constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Constants of the guest's read-only small data.
namespace data {
constexpr u32 kFacingA = 0x804D8780;  // f32
constexpr u32 kFacingB = 0x804D8784;  // f32, also the animation rate
constexpr u32 kZero = 0x804D8788;     // f32: the sign threshold, start frame and blend
}  // namespace data

constexpr u32 coll_flags = f::coll_data + coll_data::env_flags;
constexpr u32 kWallA = 0x800, kWallB = 0x20;
// Covers bits 0x40 to 0x800, so it includes kWallA but not kWallB.
constexpr u32 kWallsA = 0xFC0;
constexpr u32 box_point_b = f::coll_data + 0xB4;            // x, y
constexpr u32 box_point_a = f::coll_data + 0xBC;            // x, y
constexpr u32 anim_offset_x = f::anim_motion_a_origin + 8;  // f32
constexpr u32 kStopWallState = 249;

void ftCo_8009EDA4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const u32 walls = rt::read32(cpu, fp + coll_flags);
  const bool facing_wall = (fcmp_equal(r, facing, sda2_f32(cpu, data::kFacingA)) && (walls & kWallA) != 0) ||
                           (fcmp_equal(r, facing, sda2_f32(cpu, data::kFacingB)) && (walls & kWallB) != 0);
  // Set before the early returns so that both answer 0; gobj was already saved from r3.
  r.gpr[3] = 0;
  if (!facing_wall) return;
  f64 v = f32_at(cpu, fp + f::ground_vel);
  if (fcmp_less(r, v, sda2_f32(cpu, data::kZero))) v = ppc::fneg(v);
  // Strictly greater: with a maximum of 1.2, a velocity of -1.5 is negated to 1.5 and enters the
  // stop, while exactly 1.2 does not.
  if (!fcmp_greater(r, v, f32_at(cpu, fp + f::attr_walk_speed_max))) return;
  call_from<at::ftCo_8009EDA4, at::ftCo_8009EE30>(cpu, {gobj});
  r.gpr[3] = 1;
}

void ftCo_8009EE30(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009EE30;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 point = r.gpr[1] + 16;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Contact with kWallB alone takes point b. If bits of both groups are set, point a wins.
  const u32 box = (rt::read32(cpu, fp + coll_flags) & kWallsA) != 0 ? box_point_a : box_point_b;
  store_f32(cpu, point, f32_at(cpu, fp + box));
  store_f32(cpu, point + 4, f32_at(cpu, fp + box + 4));
  store_f32(cpu, point + 8, sda2_f32(cpu, data::kZero));
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, point});
  const f64 zero = sda2_f32(cpu, data::kZero);
  sc::change_motion_state<self>(cpu, gobj, kStopWallState, 0, zero, sda2_f32(cpu, data::kFacingB), zero);
  // The point is read back from the guest frame, after the two calls above, rather than kept in a
  // local.
  const f64 moved = ppc::fadds(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, point));
  // fnmsubs gives moved - offset * -facing, which is moved + offset * facing with a single
  // rounding. With moved = 7, offset = 4 and facing = -1, x becomes 3.
  store_f32(cpu, fp + f::cur_pos,
            ppc::fnmsubs(f32_at(cpu, fp + anim_offset_x), ppc::fneg(f32_at(cpu, fp + f::facing_dir)), moved));
  // Has to follow the store above, so that the collision routine works from the shifted x.
  call_from<self, c::ft_800843FC>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009EDA4, ftCo_8009EDA4, rt::return_kind::r3},
    {at::ftCo_8009EE30, ftCo_8009EE30, rt::return_kind::none},
    {at::ftCo_StopWall_Anim, sc::on_animation_end<at::ftCo_StopWall_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_StopWall_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_StopWall_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_StopWall_Coll, sc::forward<at::ftCo_StopWall_Coll, c::ft_800843FC>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_StopWall
