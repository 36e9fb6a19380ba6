// The fire spell of a fighter's side special: it grows while it flies, the
// owner's stick steers it while the move is held, and it goes off on release,
// at the end of its time or on touching the stage ahead, leaving an explosion
// sized by its growth.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angled_launch.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/move_dir_contact.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itquirallepyrewisp {
namespace {

namespace at {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetLStick = 0x800865D8;
constexpr u32 ftQr_SpecialLw_8013B540 = 0x8013B540;
constexpr u32 ftQr_SpecialLw_8013B574 = 0x8013B574;
constexpr u32 ftQr_SpecialLw_8013B5C4 = 0x8013B5C4;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 itQuirallePyrewisp_GetOwner = 0x802C3AF0;
constexpr u32 it_802C3AFC = 0x802C3AFC;
constexpr u32 it_802C3BAC = 0x802C3BAC;
constexpr u32 itQuirallePyrewisp_Logic65_Destroyed = 0x802C3CBC;
constexpr u32 it_802C3D44 = 0x802C3D44;
constexpr u32 it_802C3D74 = 0x802C3D74;
constexpr u32 itQuirallepyrewisp_UnkMotion0_Anim = 0x802C3E94;
constexpr u32 itQuirallepyrewisp_UnkMotion1_Anim = 0x802C40A4;
constexpr u32 itQuirallepyrewisp_UnkMotion0_Phys = 0x802C4208;
constexpr u32 itQuirallepyrewisp_UnkMotion1_Phys = 0x802C4364;
constexpr u32 itQuirallepyrewisp_UnkMotion0_Coll = 0x802C437C;
constexpr u32 itQuirallepyrewisp_UnkMotion1_Coll = 0x802C4434;
constexpr u32 itQuirallePyrewisp_Logic65_Reflected = 0x802C443C;
constexpr u32 itQuirallePyrewisp_Logic65_Clanked = 0x802C4550;
constexpr u32 itQuirallePyrewisp_Logic65_Absorbed = 0x802C4558;
constexpr u32 itQuirallePyrewisp_Logic65_EvtUnk = 0x802C4560;
constexpr u32 it_802C4580 = 0x802C4580;
}  // namespace at

namespace it = item;

// The spell's attribute block (kind data +4).
namespace attr {
constexpr u32 travel_time = 0x00;      // f32 frames
constexpr u32 growth_frames = 0x04;    // f32
constexpr u32 start_scale = 0x08;      // f32
constexpr u32 full_scale = 0x0C;       // f32
constexpr u32 launch_angle = 0x10;     // f32 radians, times the facing
constexpr u32 launch_speed = 0x14;     // f32
constexpr u32 acceleration = 0x18;     // f32 per steered frame
constexpr u32 top_speed = 0x1C;        // f32
constexpr u32 dead_zone = 0x20;        // f32 of the stick's vertical value
constexpr u32 turn_rate = 0x24;        // f32 per unit of stick
constexpr u32 angle_limit = 0x28;      // f32
constexpr u32 detonation_time = 0x2C;  // f32 frames
}  // namespace attr

// The spell's kind-specific words.
namespace spell {
constexpr u32 growth = 0xDD8;       // f32, frames grown
constexpr u32 reflected = 0xDDC;    // u32, 1 once reflected
constexpr u32 caster = 0xDE0;       // GObj of the fighter that cast it, 0 once detached
constexpr u32 xDE4 = 0xDE4;         // u32, cleared at spawn only
constexpr u32 steer = 0xDE8;        // f32 radians, on top of the base angle
constexpr u32 base_angle = 0xDEC;   // f32, 0 facing +x, else pi
constexpr u32 speed = 0xDF0;        // f32
constexpr u32 effect_live = 0xDF4;  // u32, 1 while an effect of the spell runs
}  // namespace spell

constexpr u32 kSpellKind = 108, kTravelEffect = 1272, kDetonationEffect = 1273;
constexpr u32 kSpawnFrame = 128, kDesc = 0x1C, kDestroyedFrame = 24, kEntryFrame = 48, kTravelAnimFrame = 80,
              kBlastAnimFrame = 48, kSteerFrame = 40, kTravelCollFrame = 48, kReflectedFrame = 40;
constexpr u32 kTravelScale = 0x24, kBlastScale = 0x14, kStickX = 0x10, kStickY = 0x14;
constexpr f64 kBackwards = 3.1415927f;
constexpr f64 kPi = 3.141592653589793;

// This unit's copy of the engine's joint header texts.
constexpr JointHeaderTexts kJointTexts{0x804D5550, 0x804D5558, 0x803F7718};
constexpr u32 kVectorText = 0x803F76F8, kSetScaleLine = 760;

bool caster_owns(Cpu& cpu, u32 ip) {
  const u32 caster = word(cpu, ip + spell::caster);
  return caster != 0 && caster == word(cpu, ip + it::owner);
}

void end_effect(Cpu& cpu, u32 gobj, u32 ip, u32 site) {
  if (word(cpu, ip + spell::effect_live) == 0) return;
  call_at_site(cpu, at::efLib_DestroyAll, site, {gobj});
  rt::write32(cpu, ip + spell::effect_live, 0);
}

// The detonation state with its effect and time; Site is this copy's place
// among the caller's inline copies.
template <u32 Site>
void release(Cpu& cpu, u32 gobj) {
  const u32 joint = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  end_effect(cpu, gobj, ip, Site);
  call_from<kBody, at::Item_80268E5C, Site>(cpu, {gobj, 1, 2});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn, Site>(cpu, {kDetonationEffect, gobj, joint});
  rt::write32(cpu, ip + spell::effect_live, 1);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, attrs + attr::detonation_time));
}

// The model's scale from the growth, set through the stack vector.
void scale_by_growth(Cpu& cpu, u32 ip, u32 joint, u32 attrs, u32 vector) {
  const f64 start = f32_at(cpu, attrs + attr::start_scale);
  const f64 slope =
      ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + attr::full_scale), start), f32_at(cpu, attrs + attr::growth_frames));
  const f64 scale = ppc::fmadds(f32_at(cpu, ip + spell::growth), slope, start);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, vector + off, scale);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine, kSetScaleLine + 1,
                                 kVectorText);
}

// The velocity along the base and steer angles at the spell's speed.
void fly_along_heading(Cpu& cpu, u32 ip) {
  const auto heading = [&] { return ppc::fadds(f32_at(cpu, ip + spell::base_angle), f32_at(cpu, ip + spell::steer)); };
  const f64 cos = angled_launch::call_of_angle(cpu, angled_launch::calls::cosf, heading());
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + spell::speed), cos));
  const f64 sin = angled_launch::call_of_angle(cpu, angled_launch::calls::sinf, heading());
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + spell::speed), sin));
  store_f32(cpu, ip + it::vel + 8, 0.0);
}

void it_802C3BAC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kSpellKind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (const u32 off : {it::xDAC + 12, it::xDB4, it::xDB0, it::xDAC}) rt::write32(cpu, ip + off, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::travel_time)});
  store_f32(cpu, ip + spell::growth, 0.0);
  rt::write32(cpu, ip + spell::reflected, 0);
  rt::write32(cpu, ip + spell::caster, owner);
  rt::write32(cpu, ip + spell::xDE4, 0);
  call_from<kBody, at::it_802C3D74>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// The caster forgets the spell while it still owns it; the effect goes.
void itQuirallePyrewisp_Logic65_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDestroyedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  if (word(cpu, ip + spell::caster) != 0) {
    if (word(cpu, ip + it::owner) == word(cpu, ip + spell::caster))
      call_from<kBody, at::ftQr_SpecialLw_8013B5C4>(cpu, {word(cpu, ip + spell::caster)});
    rt::write32(cpu, ip + spell::caster, 0);
  }
  end_effect(cpu, gobj, ip, rt::kSoleSite);
  set_flag(cpu, ip, it::held, false);
}

void it_802C3D74(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  set_flag(cpu, ip, it::held, false);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::travel_time)});
  store_f32(cpu, ip + spell::growth, 0.0);
  rt::write32(cpu, ip + spell::reflected, 0);
  store_f32(cpu, ip + spell::steer, ppc::fmuls(f32_at(cpu, attrs + attr::launch_angle), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + spell::base_angle, fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? 0.0 : kBackwards);
  store_f32(cpu, ip + spell::speed, f32_at(cpu, attrs + attr::launch_speed));
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kTravelEffect, gobj, joint});
  rt::write32(cpu, ip + spell::effect_live, 1);
  fly_along_heading(cpu, ip);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, word(cpu, ip + it::owner)});
}

// Growth up to its frames and the owner's release while not reflected, the
// scale, then the travel time; both ends release the spell.
void itQuirallepyrewisp_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTravelAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + spell::reflected) == 0) {
    store_f32(cpu, ip + spell::growth, ppc::fadds(f32_at(cpu, ip + spell::growth), 1.0));
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + spell::growth), f32_at(cpu, attrs + attr::growth_frames)))
      store_f32(cpu, ip + spell::growth, f32_at(cpu, attrs + attr::growth_frames));
    if (caster_owns(cpu, ip) &&
        call_from<kBody, at::ftQr_SpecialLw_8013B574>(cpu, {word(cpu, ip + spell::caster)}) == 1)
      release<0>(cpu, gobj);
  }
  scale_by_growth(cpu, ip, joint, attrs, cpu.regs.gpr[1] + kTravelScale);
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) release<1>(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

// At the end of the detonation the explosion, while the caster still owns
// the spell, and the caster forgets it; the item core then removes it.
void itQuirallepyrewisp_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBlastAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  scale_by_growth(cpu, ip, joint, item::kind_attrs(cpu, ip), cpu.regs.gpr[1] + kBlastScale);
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  end_effect(cpu, gobj, ip, rt::kSoleSite);
  if (caster_owns(cpu, ip)) {
    call_with_floats(cpu, at::it_802C4580, {word(cpu, ip + it::owner), gobj, ip + it::pos},
                     {f32_at(cpu, ip + it::facing), f32_at(cpu, ip + spell::growth)});
    call_from<kBody, at::ftQr_SpecialLw_8013B5C4>(cpu, {word(cpu, ip + spell::caster)});
  }
  cpu.regs.gpr[3] = 1;
}

// While the caster holds the move: the stick's vertical value turns the
// spell within the angle limit, and it speeds up to its top speed.
void itQuirallepyrewisp_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSteerFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + spell::reflected) != 0 || !caster_owns(cpu, ip)) return;
  if (call_from<kBody, at::ftQr_SpecialLw_8013B540>(cpu, {word(cpu, ip + spell::caster)}) != 1) return;
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::ftLib_GetLStick>(cpu, {word(cpu, ip + spell::caster), sp + kStickX, sp + kStickY});
  const f64 y = f32_at(cpu, sp + kStickY);
  const f64 magnitude = fcmp_less(cpu.regs, y, 0.0) ? ppc::fneg(y) : y;
  if (fcmp_greater(cpu.regs, magnitude, f32_at(cpu, attrs + attr::dead_zone))) {
    store_f32(cpu, ip + spell::steer,
              ppc::fmadds(f32_at(cpu, ip + it::facing), ppc::fmuls(f32_at(cpu, attrs + attr::turn_rate), y),
                          f32_at(cpu, ip + spell::steer)));
    const f64 steer = f32_at(cpu, ip + spell::steer);
    const f64 steer_size = fcmp_less(cpu.regs, steer, 0.0) ? ppc::fneg(steer) : steer;
    if (fcmp_greater(cpu.regs, steer_size, f32_at(cpu, attrs + attr::angle_limit))) {
      const f64 limit = f32_at(cpu, attrs + attr::angle_limit);
      store_f32(cpu, ip + spell::steer, fcmp_greater(cpu.regs, steer, 0.0) ? limit : ppc::fneg(limit));
    }
  }
  store_f32(cpu, ip + spell::speed,
            ppc::fadds(f32_at(cpu, ip + spell::speed), f32_at(cpu, attrs + attr::acceleration)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + spell::speed), f32_at(cpu, attrs + attr::top_speed)))
    store_f32(cpu, ip + spell::speed, f32_at(cpu, attrs + attr::top_speed));
  fly_along_heading(cpu, ip);
}

void itQuirallepyrewisp_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTravelCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_802C3AFC>(cpu, {gobj, gobj_user_data(cpu, gobj) + it::coll}) != 0) release<0>(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

// The spell turns about for good: no more growth, steering or release.
void itQuirallePyrewisp_Logic65_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  rt::write32(cpu, ip + spell::reflected, 1);
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  const f64 turn = ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + it::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, joint, turn);
  store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(f32_at(cpu, ip + it::vel + 4)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itQuirallePyrewisp_GetOwner, item_kind::owner_of, rk::r3},
    {at::it_802C3AFC, it_coll_hit_in_move_dir, rk::r3},
    {at::it_802C3BAC, it_802C3BAC, rk::r3},
    {at::itQuirallePyrewisp_Logic65_Destroyed, itQuirallePyrewisp_Logic65_Destroyed, rk::none},
    {at::it_802C3D44, item_kind::let_go_of_owner<spell::caster>, rk::none},
    {at::it_802C3D74, it_802C3D74, rk::none},
    {at::itQuirallepyrewisp_UnkMotion0_Anim, itQuirallepyrewisp_UnkMotion0_Anim, rk::r3},
    {at::itQuirallepyrewisp_UnkMotion1_Anim, itQuirallepyrewisp_UnkMotion1_Anim, rk::r3},
    {at::itQuirallepyrewisp_UnkMotion0_Phys, itQuirallepyrewisp_UnkMotion0_Phys, rk::none},
    {at::itQuirallepyrewisp_UnkMotion1_Phys, item_kind::stand_still, rk::none},
    {at::itQuirallepyrewisp_UnkMotion0_Coll, itQuirallepyrewisp_UnkMotion0_Coll, rk::r3},
    {at::itQuirallepyrewisp_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itQuirallePyrewisp_Logic65_Reflected, itQuirallePyrewisp_Logic65_Reflected, rk::r3},
    {at::itQuirallePyrewisp_Logic65_Clanked, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewisp_Logic65_Absorbed, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewisp_Logic65_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquirallepyrewisp
