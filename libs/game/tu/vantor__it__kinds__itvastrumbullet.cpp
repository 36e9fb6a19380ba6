// The bullet a boss shoots: made with its velocity set, its model turned to
// its facing, an effect left at its position every frame, the stage's
// collision run without a reaction, and removed once its lifetime is used.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/boss_item_spawn.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvastrumbullet {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80274C60 = 0x80274C60;
constexpr u32 it_8027AE34 = 0x8027AE34;
constexpr u32 it_8027AF50 = 0x8027AF50;
constexpr u32 it_802F0AE0 = 0x802F0AE0;
constexpr u32 itVastrumBullet_Logic85_EvtUnk = 0x802F0BC8;
constexpr u32 it_802F0BE8 = 0x802F0BE8;
constexpr u32 it_802F0D2C = 0x802F0D2C;
constexpr u32 itVastrumbullet_UnkMotion1_Anim = 0x802F0E70;
constexpr u32 itVastrumbullet_UnkMotion1_Phys = 0x802F0ED4;
constexpr u32 itVastrumbullet_UnkMotion1_Coll = 0x802F0ED8;
constexpr u32 it_802F0F04 = 0x802F0F04;
constexpr u32 it_802F0F08 = 0x802F0F08;
constexpr u32 itVastrumBullet_Logic83_DmgDealt = 0x802F0F0C;
constexpr u32 itVastrumBullet_Logic83_Reflected = 0x802F0F14;
constexpr u32 itVastrumBullet_Logic83_Clanked = 0x802F0F34;
constexpr u32 itVastrumBullet_Logic83_Absorbed = 0x802F0F3C;
constexpr u32 itVastrumBullet_Logic83_ShieldBounced = 0x802F0F44;
constexpr u32 itVastrumBullet_Logic83_HitShield = 0x802F0F64;
constexpr u32 it_803B8760 = 0x803B8760;  // the text of the rotation copy's source check
constexpr u32 it_804D5738 = 0x804D5738;  // the joint header's file name
constexpr u32 it_804D5740 = 0x804D5740;  // its joint check
}  // namespace at

namespace it = item;

constexpr u32 kLife = 0xDD4;  // f32, frames left
constexpr u32 kTrailEffect = 1029;
// Multiplied by the facing this gives the model's turn: a facing of 1 yields about 1.5708 radians
// and -1 yields about -1.5708.
constexpr f64 kQuarterTurn = 1.5707963267948966;
// The descriptor and the rotation are offsets from r1 inside their function's own frame, so they
// are valid only after frame_enter; the rotation's four words take bytes 12 to 27 of the 56.
constexpr u32 kSpawnFrame = 128, kDesc = 0x20, kEnterFrame = 56, kRotation = 12, kAnimFrame = 24;
constexpr u8 kSpawnedByGame = 0x80;

// Takes the owner in r3, the values for the descriptor's head in r4 to r6, the state choice in r7,
// and facing, speed and rise in f1 to f3. It builds the spawn descriptor in its frame and hands it
// to make with the state entry to use.
void it_802F0AE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // This is a reference to the live registers, not a copy, so the values needed later go into
  // locals before the first call can overwrite them.
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], second_state = r.gpr[7], desc = r.gpr[1] + kDesc;
  const f64 facing = r.fpr[1].ps0, speed = r.fpr[2].ps0, rise = r.fpr[3].ps0;
  namespace d = item_spawn_desc;
  // The registers go in as r6, r4, r5, not in numeric order.
  boss_item_spawn::fill_head(cpu, desc, r.gpr[6], r.gpr[4], r.gpr[5]);
  store_f32(cpu, desc + d::facing, ppc::frsp(facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // Only the horizontal speed follows the facing: speed 3 with facing -1 stores -3, while the rise
  // below is stored unmirrored.
  store_f32(cpu, desc + d::vel, ppc::fmuls(speed, facing));
  store_f32(cpu, desc + d::vel + 4, ppc::frsp(rise));
  store_f32(cpu, desc + d::vel + 8, 0.0);
  rt::write32(cpu, desc + d::owner, owner);
  rt::write32(cpu, desc + d::x04, rt::read32(cpu, desc + d::owner));
  // The bit is added by OR, so the byte's other flags survive: 0x05 becomes 0x85.
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | kSpawnedByGame));
  rt::write32(cpu, desc + d::hit_group, call_from<kBody, at::Item_8026AE60>(cpu));
  // Any nonzero r7 picks state 1, zero picks state 0. The entry is passed as a guest address, so
  // both need their rows in kPorts.
  boss_item_spawn::make(cpu, desc, second_state != 0 ? at::it_802F0D2C : at::it_802F0BE8, owner);
}

// State `state` with the empty hook, the lifetime loaded and the model
// turned to the facing.
template <u32 State>
void enter_flight(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 attrs = it::kind_attrs(cpu, ip), rotation = cpu.regs.gpr[1] + kRotation;
  // Only the second component gets a turn later; the other three stay zero from here, so the whole
  // vector must be cleared before the rotation is set.
  for (const u32 part : {0u, 4u, 8u, 12u}) rt::write32(cpu, rotation + part, 0);
  store_f32(cpu, rotation, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
  rt::write32(cpu, ip + it::state_hooks, at::it_802F0F04);
  // The lifetime is the first float of the attribute block, and each entry into either state loads
  // it in full again.
  store_f32(cpu, ip + kLife, f32_at(cpu, attrs));
  call_from<kBody, at::it_80274C60>(cpu, {gobj});
  // The product is formed in double and rounded once to single.
  store_f32(cpu, rotation + 4, ppc::frsp(ppc::fmul(kQuarterTurn, f32_at(cpu, ip + it::facing))));
  jobj_set_rotation<kBody, 0, 0>(cpu, {at::it_804D5738, at::it_804D5740, 0}, joint, rotation, at::it_803B8760);
}

// Leaves 1 in r3 once the lifetime has dropped below zero, otherwise 0. The effect is spawned
// before the countdown, so the last frame leaves one too.
void itVastrumbullet_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The effect call passes no float arguments, and the flag has to say so before the call is made.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kTrailEffect, gobj, ip + it::pos});
  const f64 left = ppc::fsubs(f32_at(cpu, ip + kLife), 1.0);
  store_f32(cpu, ip + kLife, left);
  // The test is strictly below zero: a lifetime of 3 counts 2, 1, 0, -1 and ends on the fourth
  // call, not the third.
  cpu.regs.gpr[3] = fcmp_less(cpu.regs, left, 0.0) ? 1 : 0;
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its host function and tells whether a result comes back in r3.
// Both states share one enter_flight template, and the collision step's follow-up, it_802F0F08, is
// an empty port, so a contact changes nothing there.
constexpr Port kPorts[] = {
    {at::it_802F0AE0, it_802F0AE0, rk::none},
    {at::itVastrumBullet_Logic85_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_802F0BE8, enter_flight<0>, rk::none},
    {at::it_802F0D2C, enter_flight<1>, rk::none},
    {at::itVastrumbullet_UnkMotion1_Anim, itVastrumbullet_UnkMotion1_Anim, rk::r3},
    {at::itVastrumbullet_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itVastrumbullet_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::it_802F0F08>, rk::r3},
    {at::it_802F0F04, rt::empty_port, rk::none},
    {at::it_802F0F08, rt::empty_port, rk::none},
    {at::itVastrumBullet_Logic83_DmgDealt, rt::return_one_port, rk::r3},
    {at::itVastrumBullet_Logic83_Reflected, item_kind::pass_on<at::it_8027AE34>, rk::r3},
    {at::itVastrumBullet_Logic83_Clanked, rt::return_one_port, rk::r3},
    {at::itVastrumBullet_Logic83_Absorbed, rt::return_one_port, rk::r3},
    {at::itVastrumBullet_Logic83_ShieldBounced, item_kind::pass_on<at::it_8027AF50>, rk::r3},
    {at::itVastrumBullet_Logic83_HitShield, rt::return_one_port, rk::r3},
};
// Rows must stay sorted by address; one added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvastrumbullet
