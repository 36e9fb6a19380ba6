// The motion-sensor bomb: thrown or dropped, it sticks to the first surface
// it touches and arms itself there; it explodes when the item core calls its
// trigger, when it takes damage while armed, or at the core's boundary event.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itmsbomb {
namespace {

namespace at {
constexpr u32 mpColl_80043558 = 0x80043558;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D604 = 0x8026D604;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D938 = 0x8026D938;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763B8 = 0x802763B8;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_802765BC = 0x802765BC;
constexpr u32 it_80276934 = 0x80276934;
constexpr u32 it_8027B288 = 0x8027B288;
constexpr u32 it_8027B564 = 0x8027B564;
constexpr u32 it_8028FE90 = 0x8028FE90;
constexpr u32 itMSBomb_Logic19_Spawned = 0x8028FED4;
constexpr u32 it_8028FF1C = 0x8028FF1C;
constexpr u32 itMsbomb_UnkMotion0_Coll = 0x8028FF60;
constexpr u32 it_8028FF8C = 0x8028FF8C;
constexpr u32 itMsbomb_UnkMotion1_Phys = 0x80290070;
constexpr u32 itMsbomb_UnkMotion1_Coll = 0x802900A0;
constexpr u32 itMSBomb_Logic19_PickedUp = 0x802900CC;
constexpr u32 itMSBomb_Logic19_Dropped = 0x802900F4;
constexpr u32 itMSBomb_Logic19_Thrown = 0x80290114;
constexpr u32 itMsbomb_UnkMotion3_Phys = 0x802901C0;
constexpr u32 itMsbomb_UnkMotion3_Coll = 0x8029020C;
constexpr u32 it_80290238 = 0x80290238;
constexpr u32 it_80290314 = 0x80290314;
constexpr u32 itMsbomb_UnkMotion4_Coll = 0x80290404;
constexpr u32 it_8029047C = 0x8029047C;
constexpr u32 itMsbomb_UnkMotion5_Phys = 0x80290560;
constexpr u32 itMsbomb_UnkMotion5_Coll = 0x802905AC;
constexpr u32 it_802905D8 = 0x802905D8;
constexpr u32 it_80290614 = 0x80290614;
constexpr u32 itMsbomb_UnkMotion6_Anim = 0x802906C4;
constexpr u32 itMSBomb_Logic19_DmgDealt = 0x802906E4;
constexpr u32 itMSBomb_Logic19_DmgReceived = 0x80290738;
constexpr u32 itMSBomb_Logic19_EnteredAir = 0x80290794;
constexpr u32 itMsbomb_UnkMotion7_Coll = 0x802907BC;
constexpr u32 itMSBomb_Logic19_Clanked = 0x802907F0;
constexpr u32 itMSBomb_Logic19_Reflected = 0x80290830;
constexpr u32 itMSBomb_Logic19_HitShield = 0x80290850;
constexpr u32 itMSBomb_Logic19_ShieldBounced = 0x802908A4;
constexpr u32 it_802908D8 = 0x802908D8;
constexpr u32 itMSBomb_Logic19_EvtUnk = 0x80290918;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

namespace it = item;

// The bomb's attribute block (kind data +4).
namespace attr {
constexpr u32 fall_tilt = 0x00;    // f32, the root's x rotation while it falls
constexpr u32 wall_offset = 0x04;  // f32, away from a wall it sticks to
constexpr u32 thrown_box = 0x08;   // 4 x f32, the collision box while thrown
constexpr u32 box_second = 0x0C;   // f32, the box's second value (its first less it: the ceiling offset)
}  // namespace attr

// Set once the bomb has stuck to a surface.
constexpr FlagBit kArmed{0xDD4, 0x80};
// The item core's bits this kind sets and clears.
constexpr FlagBit kSticking{0xDCE, 0x10};
// Bits 0x00001000 and 0x00000020 of the flag word +0xDC8, which the item
// core keeps as bits of its bytes.
constexpr FlagBit kBoundaryIgnored = it::held;
constexpr FlagBit kStuckReset = it::push_enabled;

constexpr u32 kRest = 0, kFall = 1, kHeld = 2, kThrown = 3, kStuck = 4, kArmedFall = 5, kExploding = 6, kInAir = 7;
constexpr u32 kStickOptionsArmed = 0x11;
constexpr u32 kWallOnLeft = 4, kWallOnRight = 8;
constexpr u32 kStickSound = 0xF3, kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kExplosionSource = 0x00440061;

// The unit's copy of the joint header's texts, and the rotation setter's line.
constexpr JointHeaderTexts kJointTexts{0x804D52B0, 0x804D52B8, 0x803F5E80};
constexpr u32 kRotationXLine = 639;

constexpr u32 kThrownBoxSlot = 0x10, kBlastPosition = 0x14;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
bool armed_state(u32 state) { return state == kStuck || state == kArmedFall; }

u32 call_gobj(Cpu& cpu, u32 target, u32 gobj) { return call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// The explosion state and the explosion.
void explode(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kExploding, 2});
  call_gobj(cpu, at::it_80290614, gobj);
}

// The bounce off a fighter or a shield, the hit lists cleared.
void bounce_off(Cpu& cpu, u32 gobj) {
  call_gobj(cpu, at::itColl_BounceOffVictim, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_802725D4, gobj);
}

// Still and armed, with the trigger in its slot; on a surface it first lies
// along it, is set off it and makes its sound.
void stick(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_80273454, gobj);
  if (word(cpu, ip + it::coll_mode) == 0) {
    call_gobj(cpu, at::it_80274740, gobj);
    call_from<kBody, at::it_802765BC>(cpu, {gobj, 0});
    call_gobj(cpu, at::it_80290238, gobj);
  }
  call_gobj(cpu, at::it_8026B3A8, gobj);
  set_word(cpu, ip + it::no_hit_callback, at::it_802908D8);
  set_flag(cpu, ip, kStuckReset, false);
  call_gobj(cpu, at::it_802756E0, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  call_gobj(cpu, at::it_802754D4, gobj);
  set_flag(cpu, ip, kArmed, true);
}

void it_8028FE90(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (!flag(cpu, ip, kBoundaryIgnored) && armed_state(state_of(cpu, ip))) call_gobj(cpu, at::it_802905D8, gobj);
}

void itMSBomb_Logic19_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, gobj_user_data(cpu, gobj), kArmed, false);
  call_gobj(cpu, at::it_802756D0, gobj);
  call_gobj(cpu, at::it_8028FF8C, gobj);
}

void it_8028FF1C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_80273454, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, 2});
}

// Falling unthrown, the model tilted by the attribute.
void it_8028FF8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFall, 2});
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 0, single(cpu, attrs + attr::fall_tilt), kRotationXLine);
}

void itMSBomb_Logic19_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_gobj(cpu, at::itMSBomb_Logic19_Thrown, cpu.regs.gpr[3]);
}

// Thrown with the thrown collision box (kept at +0xBFC too).
void itMSBomb_Logic19_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, 6});
  const u32 box = cpu.regs.gpr[1] + kThrownBoxSlot;
  copy_words(cpu, box, attrs + attr::thrown_box, 16);
  copy_words(cpu, ip + it::xBFC, box, 16);
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, box});
  set_flag(cpu, ip, it::ecb_follows, false);
}

// Set off the surface it sticks to (a ceiling by the box's height times the
// scale, a wall by the attribute's distance), with its sound.
void it_80290238(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  set_flag(cpu, ip, kSticking, true);
  if (call_gobj(cpu, at::it_802763B8, gobj) != 1) {
    if (call_gobj(cpu, at::it_802763E0, gobj) == 2) {
      const f64 height = ppc::fsubs(single(cpu, attrs + attr::thrown_box), single(cpu, attrs + attr::box_second));
      store_f32(cpu, ip + it::pos + 4, ppc::fmadds(single(cpu, ip + it::scale), height, single(cpu, ip + it::pos + 4)));
    } else {
      const u32 wall = call_gobj(cpu, at::it_80276308, gobj);
      const f64 x = single(cpu, ip + it::pos), offset = single(cpu, attrs + attr::wall_offset);
      if (wall == kWallOnLeft)
        store_f32(cpu, ip + it::pos, ppc::fsubs(x, offset));
      else if (wall == kWallOnRight)
        store_f32(cpu, ip + it::pos, ppc::fadds(x, offset));
    }
  }
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStickSound, kSoundVolume, kSoundPan});
}

// Stuck to the surface it touched; again with options 0x11 once armed.
void it_80290314(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const bool armed = flag(cpu, ip, kArmed);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kStuck, armed ? kStickOptionsArmed : 2});
  call_gobj(cpu, at::it_802762B0, ip);
  stick(cpu, gobj, ip);
}

// The bomb rides its surface's line; without the line, the armed fall.
void itMsbomb_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_gobj(cpu, at::it_8026D604, gobj) != 0) {
    call_from<kBody, at::mpColl_80043558>(cpu, {ip + it::coll, word(cpu, ip + it::contact_line)});
    call_from<kBody, at::it_80276934>(cpu, {gobj, 0});
  }
  call_from<kBody, at::it_8026D938>(cpu, {gobj, at::it_8029047C});
  cpu.regs.gpr[3] = 0;
}

// Armed and falling: the sticking steps in the air, which skip the surface.
void it_8029047C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kArmedFall, kStickOptionsArmed});
  call_gobj(cpu, at::it_802762BC, ip);
  stick(cpu, gobj, ip);
  set_flag(cpu, ip, kSticking, false);
}

void it_802905D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  explode(cpu, cpu.regs.gpr[3]);
}

// The model hidden, the explosion's timer and attack source, the blast, its
// effect and sound.
void it_80290614(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), tul_jobj::JObjFlagHidden});
  call_gobj(cpu, at::it_8026BD24, gobj);
  call_gobj(cpu, at::it_8027518C, gobj);
  call_from<kBody, at::it_8027B288>(cpu, {gobj, kExplosionSource});
  call_gobj(cpu, at::it_8027B564, gobj);
  item_blast::start_at_item(cpu, ip, cpu.regs.gpr[1] + kBlastPosition);
  call_gobj(cpu, at::it_80272C08, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  call_gobj(cpu, at::it_802756D0, gobj);
}

// DmgDealt and HitShield: a thrown bomb bounces off; returns 0.
void itMSBomb_Logic19_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (state_of(cpu, gobj_user_data(cpu, gobj)) == kThrown) bounce_off(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

// Damage explodes an armed bomb; returns 0.
void itMSBomb_Logic19_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (armed_state(state_of(cpu, gobj_user_data(cpu, gobj)))) explode(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

void itMSBomb_Logic19_Clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  bounce_off(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void itMSBomb_Logic19_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (state_of(cpu, gobj_user_data(cpu, gobj)) == kThrown) call_gobj(cpu, at::itColl_BounceOffShield, gobj);
  cpu.regs.gpr[3] = 0;
}

// The trigger the item core calls: the explosion; returns 0.
void it_802908D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  explode(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::it_8028FE90, it_8028FE90, rk::none},
    {at::itMSBomb_Logic19_Spawned, itMSBomb_Logic19_Spawned, rk::none},
    {at::it_8028FF1C, it_8028FF1C, rk::none},
    {at::itMsbomb_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8028FF8C>, rk::r3},
    {at::it_8028FF8C, it_8028FF8C, rk::none},
    {at::itMsbomb_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itMsbomb_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_8028FF1C>, rk::r3},
    {at::itMSBomb_Logic19_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itMSBomb_Logic19_Dropped, itMSBomb_Logic19_Dropped, rk::none},
    {at::itMSBomb_Logic19_Thrown, itMSBomb_Logic19_Thrown, rk::none},
    {at::itMsbomb_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itMsbomb_UnkMotion3_Coll, ik::step_then<at::it_8026E71C, at::it_80290314>, rk::r3},
    {at::it_80290238, it_80290238, rk::none},
    {at::it_80290314, it_80290314, rk::none},
    {at::itMsbomb_UnkMotion4_Coll, itMsbomb_UnkMotion4_Coll, rk::r3},
    {at::it_8029047C, it_8029047C, rk::none},
    {at::itMsbomb_UnkMotion5_Phys, item_shared::flight_physics, rk::none},
    {at::itMsbomb_UnkMotion5_Coll, ik::step_then<at::it_8026E71C, at::it_80290314>, rk::r3},
    {at::it_802905D8, it_802905D8, rk::none},
    {at::it_80290614, it_80290614, rk::none},
    {at::itMsbomb_UnkMotion6_Anim, ik::lifetime_countdown, rk::r3},
    {at::itMSBomb_Logic19_DmgDealt, itMSBomb_Logic19_DmgDealt, rk::r3},
    {at::itMSBomb_Logic19_DmgReceived, itMSBomb_Logic19_DmgReceived, rk::r3},
    {at::itMSBomb_Logic19_EnteredAir, ik::enter_state<kInAir, 2>, rk::none},
    {at::itMsbomb_UnkMotion7_Coll, ik::step_then<at::it_8026E8C4, at::it_8028FF1C, at::it_8028FF8C>, rk::r3},
    {at::itMSBomb_Logic19_Clanked, itMSBomb_Logic19_Clanked, rk::r3},
    {at::itMSBomb_Logic19_Reflected, item_shared::reflected, rk::r3},
    {at::itMSBomb_Logic19_HitShield, itMSBomb_Logic19_DmgDealt, rk::r3},
    {at::itMSBomb_Logic19_ShieldBounced, itMSBomb_Logic19_ShieldBounced, rk::r3},
    {at::it_802908D8, it_802908D8, rk::r3},
    {at::itMSBomb_Logic19_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmsbomb
