// The down-reflect: a lying fighter still sliding toward a wall it touches
// is thrown off it into the air; and two fighter-model routines, the shared
// material found at set-up and the drawing flags of marked parts.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/wall_impact.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C7CA0 {
namespace {

namespace at {
// Combines a wall bounce for lying fighters with two separate model routines. ftCo_800C7CA0
// decides whether a wall is hit hard enough, builds the contact offset in its frame and hands over
// to fn_800C7DC4, which sets the launch velocity and enters state 335. Apart from this,
// ftCo_800C8064 stores a material pointer in a global, and ft_800C80A4 changes joint and drawing
// flags on the parts marked in a fighter's part table.
constexpr u32 ftCo_800C7CA0 = 0x800C7CA0;
constexpr u32 fn_800C7DC4 = 0x800C7DC4;
constexpr u32 ftCo_DownReflect_Anim = 0x800C7FC8;
constexpr u32 ftCo_DownReflect_IASA = 0x800C8004;
constexpr u32 ftCo_DownReflect_Phys = 0x800C8008;
constexpr u32 ftCo_DownReflect_Coll = 0x800C8028;
constexpr u32 ftCo_800C8064 = 0x800C8064;
constexpr u32 ft_800C80A4 = 0x800C80A4;

constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ftCo_80090574 = 0x80090574;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_80097D88 = 0x80097D88;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
constexpr u32 TUL_DObjModifyFlags = 0x8035DDE8;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;

constexpr u32 Fighter_804D6504 = 0x804D6504;  // joint description
constexpr u32 ftPartsTable = 0x804D6544;
constexpr u32 ft_804D6580 = 0x804D6580;  // the shared material
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The byte remembers the wall of the last bounce, so that side is refused while the value stands.
// After a bounce off the -x wall, the +x wall is still accepted.
constexpr u32 last_wall_side = 0x2344;  // u8 of the lying states: 1 the -x wall, 2 the +x wall
constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
constexpr u32 ecb_plus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::right;
constexpr u32 ecb_minus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::left;
// The contact records at CollData +0x160 and +0x174 are the +x and -x walls.
constexpr u32 plus_x_wall_normal = f::coll_data + coll_data::left_wall + coll_data::contact::normal;
constexpr u32 minus_x_wall_normal = f::coll_data + coll_data::right_wall + coll_data::contact::normal;
constexpr u32 kWallMinusX = 0x800, kWallPlusX = 0x20;

constexpr u32 cd_bounce_speed = 0x1B0;
constexpr u32 cd_hurt_frames = 0x1B8;  // s32
constexpr u32 cd_bounce_factor = 0x1BC;

constexpr u32 kDownReflect = 335;
constexpr u32 kDownReflectFlags = 0x18040;

// Part records: +8 a flag byte whose bit 0x40 marks the part.
constexpr u32 part_flags = 8;
constexpr u8 kMarkedPart = 0x40;
constexpr u32 kMarkedJointSet = 0x50180, kMarkedJointClear = 0x180000;
constexpr u32 dobj_next = 4;
constexpr u32 dobj_mobj = 8;

// Returns 1 in r3 after a bounce and 0 when nothing was done.
void ftCo_800C7CA0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C7CA0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 t = ft_common_f32(cpu, cd_bounce_speed);
  const f64 vx = f32_at(cpu, fp + f::kb_vel);
  u32 side, point, normal;
  // Three things must agree: speed toward the wall beyond the limit, contact with that wall, and a
  // different last side. With a limit of 2.0, a velocity of -3.0 passes and -2.0 does not.
  if (fcmp_less(r, vx, ppc::fneg(t)) && (rt::read32(cpu, fp + contact_flags) & kWallMinusX) != 0 &&
      rt::read8(cpu, fp + last_wall_side) != 1) {
    side = 1;
    point = ecb_minus_x;
    normal = minus_x_wall_normal;
  } else if (fcmp_greater(r, vx, t) && (rt::read32(cpu, fp + contact_flags) & kWallPlusX) != 0 &&
             rt::read8(cpu, fp + last_wall_side) != 2) {
    side = 2;
    point = ecb_plus_x;
    normal = plus_x_wall_normal;
  } else {
    r.gpr[3] = 0;
    return;
  }
  // The offset is the ECB point on the wall's side with a zero z. It lies in this frame, which
  // stays open while fn_800C7DC4 uses the pointer.
  const u32 offset = r.gpr[1] + 0x18;
  store_f32(cpu, offset, f32_at(cpu, fp + point + coll_data::ecb_point::x));
  store_f32(cpu, offset + 4, f32_at(cpu, fp + point + coll_data::ecb_point::y));
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  call_from<self, at::fn_800C7DC4>(cpu, {gobj, kDownReflect, fp + normal, offset});
  // The side is written after the state change made inside fn_800C7DC4, so that change cannot
  // overwrite it.
  rt::write8(cpu, fp + last_wall_side, u8(side));
  r.gpr[3] = 1;
}

void fn_800C7DC4(Cpu& cpu) {
  constexpr u32 self = at::fn_800C7DC4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], normal = r.gpr[5], offset = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = r.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  wall_impact_effect<self>(cpu, gobj, fp, normal, offset, sp + 0x24, sp + 0x20);
  // The new launch runs along the wall's normal at the sliding speed.
  const f64 speed = f32_at(cpu, fp + f::ground_kb_vel);
  // The velocity is worked out in the frame and copied to the fighter when finished. The wall
  // normal lies in the collision data and must not be scaled in place.
  const u32 v = sp + 0x30;
  rt::guest_memmove(cpu, v, normal, 12);
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), speed));
  const f64 k = ft_common_f32(cpu, cd_bounce_factor);
  // Only x and y take the bounce factor. With normal (1, 0, 0), speed 4.0 and factor 0.5, the
  // first pass gives 4.0 and this one 2.0. Each product is rounded to single, so merging the
  // passes could change the last bit.
  for (u32 i = 0; i < 8; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), k));
  rt::guest_memmove(cpu, fp + f::kb_vel, v, 12);
  // The fighter's own velocity is cleared so that it does not add to the launch.
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, 0.0);
  // The facing follows the new horizontal velocity: -1.0 when it is negative, 1.0 when it is
  // positive or zero.
  store_f32(cpu, fp + f::facing_dir, fcmp_less(r, f32_at(cpu, fp + f::kb_vel), 0.0) ? -1.0 : 1.0);
  sc::change_motion_state<self>(cpu, gobj, state, kDownReflectFlags);
  place_after_wall_bounce(cpu, fp, offset);
  call_from<self, at::ftCo_80090574>(cpu, {gobj});
  // This keeps the sliding speed as read before the launch, without the bounce factor.
  store_f32(cpu, fp + f::x18A8, speed);
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 7, 0});
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, ft_common_word(cpu, cd_hurt_frames)});
}

// Loads a joint from the global description, which must be set beforehand, and keeps the material
// of its first drawing object. A joint without one stores 0, so users of the global have to expect
// null.
void ftCo_800C8064(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8064;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint =
      call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, sda_address(cpu, at::Fighter_804D6504))});
  const u32 dobj = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
  rt::write32(cpu, sda_address(cpu, at::ft_804D6580), dobj != 0 ? rt::read32(cpu, dobj + dobj_mobj) : 0);
}

// The table holds one pointer per fighter kind, and the count is the word at +8 of the record it
// leads to. Kind 3 uses the pointer at table + 12.
u32 part_count(Cpu& cpu, u32 fp) {
  const u32 table = rt::read32(cpu, sda_address(cpu, at::ftPartsTable));
  return rt::read32(cpu, rt::read32(cpu, table + 4 * rt::read32(cpu, fp + f::kind)) + 8);
}

void ft_800C80A4(Cpu& cpu) {
  constexpr u32 self = at::ft_800C80A4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  // The count and the part array are read from guest memory again on each pass. Part records are
  // 16 bytes, so part 2 starts at +32, with its joint in the first word.
  for (u32 i = 0; i < part_count(cpu, fp); ++i) {
    const u32 entry = rt::read32(cpu, fp + f::parts) + 16 * i;
    if ((rt::read8(cpu, entry + part_flags) & kMarkedPart) == 0) continue;
    const u32 joint = rt::read32(cpu, entry);
    const u32 first = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
    call_from<self, at::TUL_JObjSetFlags>(cpu, {joint, kMarkedJointSet});
    call_from<self, at::TUL_JObjClearFlags>(cpu, {joint, kMarkedJointClear});
    // The drawing objects form a list linked through the word at +4 and ended by zero. A joint
    // with an empty list still gets its own flags changed.
    for (u32 dobj = first; dobj != 0; dobj = rt::read32(cpu, dobj + dobj_next))
      call_from<self, at::TUL_DObjModifyFlags>(cpu, {dobj, 2, 0xE});
  }
}

// The Coll port calls ftCo_80097D88 when ft_80081DD4 answers true, and the Anim port leaves the
// state at the end of the animation.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C7CA0, ftCo_800C7CA0, rt::return_kind::r3},
    {at::fn_800C7DC4, fn_800C7DC4, rt::return_kind::none},
    {at::ftCo_DownReflect_Anim, sc::on_animation_end<at::ftCo_DownReflect_Anim, at::ftCo_80090780>,
     rt::return_kind::none},
    {at::ftCo_DownReflect_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownReflect_Phys, sc::forward<at::ftCo_DownReflect_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_DownReflect_Coll, sc::when_true<at::ftCo_DownReflect_Coll, at::ft_80081DD4, at::ftCo_80097D88>,
     rt::return_kind::none},
    {at::ftCo_800C8064, ftCo_800C8064, rt::return_kind::none},
    {at::ft_800C80A4, ft_800C80A4, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C7CA0
