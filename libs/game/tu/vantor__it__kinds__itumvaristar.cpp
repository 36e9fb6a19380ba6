// The star a fighter throws to either side: launched sideways and up,
// falling under the common gravity while it speeds up sideways, vanishing
// on a hit or when its animation has run out, and turned round when
// reflected.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvaristar {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026E0F4 = 0x8026E0F4;
constexpr u32 it_80272BA4 = 0x80272BA4;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_802B2FC8 = 0x802B2FC8;
constexpr u32 it_802B309C = 0x802B309C;
constexpr u32 it_802B30C0 = 0x802B30C0;
constexpr u32 it_802B30E4 = 0x802B30E4;
constexpr u32 it_802B3108 = 0x802B3108;
constexpr u32 it_802B312C = 0x802B312C;
constexpr u32 it_802B314C = 0x802B314C;
constexpr u32 it_802B322C = 0x802B322C;
constexpr u32 itUmvaristar_UnkMotion0_Anim = 0x802B3294;
constexpr u32 itUmvaristar_UnkMotion0_Phys = 0x802B32C8;
constexpr u32 itUmvaristar_UnkMotion0_Coll = 0x802B3324;
constexpr u32 it_802B3348 = 0x802B3348;
}  // namespace at

namespace it = item;

// The star's attribute block (kind data +4), f32.
namespace attr {
constexpr u32 speed = 0x0;  // sideways launch speed, times the facing
constexpr u32 accel = 0x4;  // sideways speed added each frame, times the facing
}  // namespace attr

// Lies in the block that the item's attrs field points to, not in the star's own block read
// through kind_attrs.
constexpr u32 kLaunchSpeedY = 0x18;  // of the common attributes, f32

constexpr u32 kStarKind = 88;
constexpr u32 kSpawnFrame = 0x70, kDesc = 0x14, kLaunchFrame = 32, kPhysFrame = 24, kReflectFrame = 40;
constexpr f64 kPi = 3.141592653589793;

constexpr JointHeaderTexts kJointTexts{0x804D5498, 0x804D54A0, 0x803F7168};

void it_802B2FC8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4];
  // The facing is saved up front, because it is needed after fill_head has run.
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kStarKind, start, projectile_spawn::StartZ::kept, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // The launch comes first and gives the star its owner, speed and state; db_80225DD8 then gets a
  // star that is already set up. Both are skipped if creation returned 0.
  if (gobj != 0) {
    call_from<kBody, at::it_802B322C>(cpu, {gobj, owner});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  }
  // Hands back the new star, or 0 on failure; the calls above may have overwritten r3.
  cpu.regs.gpr[3] = gobj;
}

// The vanish effect and sound; r3 = 1 ends the star.
void vanish(Cpu& cpu) {
  // Four event rows in kPorts share this function, so a change here alters how the star ends in
  // all of them.
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_80272BA4>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 1;
}

void it_802B314C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A quarter turn, about 1.5708, divided as a double and then rounded to single.
  const f64 quarter = ppc::frsp(ppc::fdiv(kPi, 2.0));
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  // Read after it_80273030, so that a facing changed by that call is the one used. The model's
  // turn is the quarter times the facing: with -1 it is about -1.5708.
  const f64 facing = f32_at(cpu, ip + it::facing);
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), ppc::fmuls(quarter, facing));
  // Zero keeps the star alive after the reflection, unlike vanish.
  cpu.regs.gpr[3] = 0;
}

void it_802B322C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // r4 is used here, before the calls below can overwrite it.
  set_word(cpu, ip + it::owner, cpu.regs.gpr[4]);
  // The sideways speed takes its sign from the facing: speed 2 with facing -1 gives -2.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing)));
  // The upward speed does not depend on the facing, so it is copied as a raw word with no float
  // arithmetic.
  set_word(cpu, ip + it::vel + 4, word(cpu, word(cpu, ip + it::attrs) + kLaunchSpeedY));
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // State 0 is the one state with animation, physics and collision rows in this table.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

void itUmvaristar_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // Gravity runs first; the sideways speed is read afterwards, so the addition builds on whatever
  // the fall step left there.
  item_shared::fall_by_attributes(cpu, gobj);
  // Adds accel times facing to the speed with one rounding: accel 0.5, facing -1 and speed -2 give
  // -2.5. No limit is applied here, so the speed keeps changing for as long as the star lives.
  store_f32(cpu, ip + it::vel,
            ppc::fmadds(f32_at(cpu, attrs + attr::accel), f32_at(cpu, ip + it::facing), f32_at(cpu, ip + it::vel)));
}

namespace rk = rt::return_kind;

// The collision row names a check but no follow-up function, unlike the eggs, which change state
// or break there.
constexpr Port kPorts[] = {
    {at::it_802B2FC8, it_802B2FC8, rk::r3},
    {at::it_802B309C, vanish, rk::r3},
    {at::it_802B30C0, vanish, rk::r3},
    {at::it_802B30E4, vanish, rk::r3},
    {at::it_802B3108, vanish, rk::r3},
    {at::it_802B312C, item_shared::shield_bounce, rk::r3},
    {at::it_802B314C, it_802B314C, rk::r3},
    {at::it_802B322C, it_802B322C, rk::none},
    {at::itUmvaristar_UnkMotion0_Anim, item_kind::ends_with_animation, rk::r3},
    {at::itUmvaristar_UnkMotion0_Phys, itUmvaristar_UnkMotion0_Phys, rk::none},
    {at::itUmvaristar_UnkMotion0_Coll, item_kind::step_then<at::it_8026E0F4>, rk::r3},
    {at::it_802B3348, item_shared::evt_unk, rk::none},
};
// Keeps the rows in ascending address order at build time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvaristar
