// The parasol: rests, falls, slides, and after a throw or drop falls with
// its canopy spinning; the held states its holder's code switches between,
// each with the animation speed it asks for, and the unit's table of values
// by state.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itparasol {
namespace {

namespace at {
// Guest addresses of functions. The same constant is the target of a call_from and the key of a
// row in kPorts, so functions here reach each other by address and through registers instead of by
// a direct C++ call.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_8028B08C = 0x8028B08C;
constexpr u32 itParasol_Logic13_Spawned = 0x8028B0B8;
constexpr u32 it_8028B0EC = 0x8028B0EC;
constexpr u32 itParasol_UnkMotion0_Anim = 0x8028B144;
constexpr u32 itParasol_UnkMotion0_Phys = 0x8028B14C;
constexpr u32 itParasol_UnkMotion0_Coll = 0x8028B150;
constexpr u32 it_8028B17C = 0x8028B17C;
constexpr u32 itParasol_UnkMotion2_Anim = 0x8028B1A4;
constexpr u32 itParasol_UnkMotion1_Phys = 0x8028B2EC;
constexpr u32 itParasol_UnkMotion2_Coll = 0x8028B394;
constexpr u32 itParasol_Logic13_Dropped = 0x8028B3C0;
constexpr u32 itParasol_Logic13_Thrown = 0x8028B3E0;
constexpr u32 itParasol_UnkMotion2_Phys = 0x8028B42C;
constexpr u32 itParasol_Logic13_DmgDealt = 0x8028B4D4;
constexpr u32 itParasol_Logic13_Clanked = 0x8028B4F8;
constexpr u32 itParasol_Logic13_HitShield = 0x8028B51C;
constexpr u32 itParasol_Logic13_Reflected = 0x8028B540;
constexpr u32 itParasol_Logic13_ShieldBounced = 0x8028B560;
constexpr u32 itParasol_Logic13_EnteredAir = 0x8028B580;
constexpr u32 itParasol_UnkMotion3_Anim = 0x8028B5A8;
constexpr u32 itParasol_UnkMotion3_Phys = 0x8028B5B0;
constexpr u32 itParasol_UnkMotion3_Coll = 0x8028B5B4;
constexpr u32 itParasol_Logic13_PickedUp = 0x8028B5E8;
constexpr u32 itParasol_UnkMotion10_Anim = 0x8028B60C;
constexpr u32 itParasol_UnkMotion10_Phys = 0x8028B614;
constexpr u32 it_8028B618 = 0x8028B618;
constexpr u32 it_8028B648 = 0x8028B648;
constexpr u32 it_8028B6B0 = 0x8028B6B0;
constexpr u32 it_8028B718 = 0x8028B718;
constexpr u32 it_8028B780 = 0x8028B780;
constexpr u32 it_8028B7E8 = 0x8028B7E8;
constexpr u32 it_8028B850 = 0x8028B850;
constexpr u32 itParasol_Logic13_EvtUnk = 0x8028B8B8;
// The unit's state table and its table of words by animation id.
constexpr u32 it_803F5AB0 = 0x803F5AB0;
// One word per animation id. It begins 0xB0 bytes after the state table, which leaves room there
// for exactly eleven 16-byte rows, states 0 to 10.
constexpr u32 it_803F5B60 = 0x803F5B60;
}  // namespace at

// The parasol's attribute block (kind data +4).
namespace attr {
// Both slow-downs are amounts taken off the size of the horizontal speed, so they work as positive
// numbers whichever way the parasol moves.
constexpr u32 fall_slow_down = 0x0;    // f32 per frame, state 1
constexpr u32 flight_slow_down = 0x4;  // f32 per frame, state 2
constexpr u32 base_spin = 0x8;         // f32 degrees per frame
constexpr u32 spin_per_speed = 0xC;    // f32 degrees per frame per unit of vertical speed
}  // namespace attr

// States entered by number in this unit. The further held states, 5 to 10, have no names and are
// given as template arguments in kPorts.
constexpr u32 kFlight = 2, kSliding = 3, kHeld = 4;
constexpr u32 kSound = 0xF7, kSoundVolume = 0x7F, kSoundPan = 64;
constexpr u32 kHeldFrame = 40;
// Kept as the bits of a single, so the conversion uses that exact rounded value and not a
// double-precision pi / 180.
constexpr u32 kDegreeBits = 0x3C8EFA35;  // pi / 180

// The unit's copy of the joint header's assert texts and its lines.
constexpr JointHeaderTexts kJointTexts{0x804D5260, 0x804D5268, 0x803F5B80};
constexpr u32 kSetRotYLine = 660, kGetRotYLine = 730;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Shared by the throw and by held states 5 to 10. The plain held state, 4, is entered without it.
void play_sound(Cpu& cpu, u32 ip) { call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSound, kSoundVolume, kSoundPan}); }

// Takes the state in r4 and overwrites r3 with the result. The lookup has two steps: state 5 reads
// the row at 0x803F5B00, and the animation id found there picks the word. The state must be one
// the table has a row for, 0 to 10.
void it_8028B08C(Cpu& cpu) {
  const u32 state = cpu.regs.gpr[4];
  const u32 anim = word(cpu, at::it_803F5AB0 + state * 16 + item_state::anim_id);
  cpu.regs.gpr[3] = word(cpu, at::it_803F5B60 + anim * 4);
}

void itParasol_Logic13_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, item_of(cpu, gobj), item::ecb_follows, false);
  // This address is registered to enter_fall, so a new parasol starts out falling, with the flag
  // already cleared when that state is entered.
  call_from<kBody, at::it_8028B17C>(cpu, {gobj});
}

// The canopy turns about Y by the base spin and the vertical speed's share,
// in degrees, the way the parasol faces.
void itParasol_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = gobj_object(cpu, gobj);
  // Without a root joint there is no canopy to turn. The check has to come before the child is
  // read from the root, and the result is 0 as on the full path.
  if (root == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 canopy = rt::read32(cpu, root + tul_jobj::child);
  // The current angle, in radians, is read from the joint itself and written back to it at the
  // end. The joint is therefore the only store of the spin, and anything else that sets its Y
  // rotation shifts the canopy.
  const f64 rot = get_joint_single<kBody, 0>(cpu, kJointTexts, canopy, tul_jobj::rotate + 4, kGetRotYLine);
  const f64 base = f32_at(cpu, attrs + attr::base_spin), vy = f32_at(cpu, ip + item::vel + 4);
  const f64 k = f32_at(cpu, attrs + attr::spin_per_speed);
  // The size of the product, so that rising and falling speed the spin up alike. With a base of 5,
  // 2 per unit of speed and a vertical speed of -3, the product is -6, the share 6 and the rate 11
  // degrees per frame.
  const f64 s = fcmp_less(cpu.regs, ppc::fmuls(vy, k), 0.0) ? ppc::fneg(ppc::fmuls(vy, k)) : ppc::fmuls(vy, k);
  const f64 rate = ppc::fadds(base, s);
  // The facing gives the rate its sign before the change to radians: 11 degrees with a facing of
  // -1 adds about -0.192 to the angle. The last multiply and add round once, together, so
  // splitting them could change the low bits.
  const f64 turned =
      ppc::fmadds(ppc::single_to_double(kDegreeBits), ppc::fmuls(rate, f32_at(cpu, ip + item::facing)), rot);
  set_joint_euler<kBody, 0, 1>(cpu, kJointTexts, canopy, 1, turned, kSetRotYLine);
  cpu.regs.gpr[3] = 0;
}

// Falling physics: gravity, then the horizontal speed taken toward zero by
// the slow-down at Attr, to zero when within reach (a NaN included).
template <u32 Attr>
void slow_down_fall(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 common = word(cpu, ip + item::attrs);
  // Gravity runs first, and the horizontal speed is read only afterwards, so a change made to it
  // by this call is taken into account.
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, common + item_attrs::gravity), f32_at(cpu, common + item_attrs::fall_speed_limit)});
  const u32 vx_at = ip + item::vel;
  const f64 d = f32_at(cpu, item::kind_attrs(cpu, ip) + Attr);
  const f64 vx = f32_at(cpu, vx_at);
  // True only when the size of the speed is strictly greater than the slow-down; an equal speed
  // stops at once. With a slow-down of 0.5, a speed of -1.5 goes to -1.0, then -0.5, then 0.0.
  const bool beyond = fcmp_less(cpu.regs, vx, 0.0) ? fcmp_less(cpu.regs, d, ppc::fneg(vx)) : fcmp_less(cpu.regs, d, vx);
  if (!beyond) {
    store_f32(cpu, vx_at, 0.0);
    return;
  }
  // With a slow-down of zero or more, only one of these two steps applies in a frame: a speed
  // above d stays positive after the subtraction, so it cannot also pass the second test.
  if (fcmp_less(cpu.regs, d, f32_at(cpu, vx_at))) store_f32(cpu, vx_at, ppc::fsubs(f32_at(cpu, vx_at), d));
  if (fcmp_less(cpu.regs, f32_at(cpu, vx_at), ppc::fneg(d))) store_f32(cpu, vx_at, ppc::fadds(f32_at(cpu, vx_at), d));
}

// A drop is forwarded to this function's address, so throwing and dropping share the sound and the
// spinning flight state.
void itParasol_Logic13_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  play_sound(cpu, item_of(cpu, gobj));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFlight, 6});
}

void itParasol_Logic13_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The speed travels in f1, where the callee expects it, so a pickup always begins in the plain
  // held state at an animation speed of 1.0.
  call_with_floats(cpu, at::it_8028B618, {cpu.regs.gpr[3]}, {1.0});
}

void it_8028B618(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The neutral entry rounds the speed before storing it; the entries with
  // the sound store it as it comes.
  store_f32(cpu, item_of(cpu, gobj) + item::anim_rate, ppc::frsp(cpu.regs.fpr[1].ps0));
  // The rate is stored before the change of state, so whatever that call reads from the item is
  // already the new value.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

// The held states from 5 on: the sound, the speed in f1, then the state.
template <u32 State>
void enter_held_with_sound(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHeldFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Taken out of f1 before the sound is played, because f1 is a volatile register in the PowerPC
  // calling convention and the call may overwrite it.
  const f64 speed = cpu.regs.fpr[1].ps0;
  play_sound(cpu, ip);
  store_f32(cpu, ip + item::anim_rate, speed);
  // The state is fixed per instantiation, one for each address: it_8028B648 enters 5 and
  // it_8028B850 enters 10. Only the speed is left to the caller.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Each row ties a guest address to its function and says whether a result is left in r3. A
// function changed to return a value, or to stop returning one, needs its last column changed too.
// Several rows share one function, such as clank for damage dealt, clanks and shield hits.
constexpr Port kPorts[] = {
    {at::it_8028B08C, it_8028B08C, rk::r3},
    {at::itParasol_Logic13_Spawned, itParasol_Logic13_Spawned, rk::none},
    {at::it_8028B0EC, ik::land<ik::ZeroFrom::z>, rk::none},
    {at::itParasol_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itParasol_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itParasol_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8028B17C>, rk::r3},
    {at::it_8028B17C, ik::enter_fall, rk::none},
    {at::itParasol_UnkMotion2_Anim, itParasol_UnkMotion2_Anim, rk::r3},
    {at::itParasol_UnkMotion1_Phys, slow_down_fall<attr::fall_slow_down>, rk::none},
    {at::itParasol_UnkMotion2_Coll, ik::step_then<at::it_8026E15C, at::it_8028B0EC>, rk::r3},
    {at::itParasol_Logic13_Dropped, state_callbacks::forward<kBody, at::itParasol_Logic13_Thrown>, rk::none},
    {at::itParasol_Logic13_Thrown, itParasol_Logic13_Thrown, rk::none},
    {at::itParasol_UnkMotion2_Phys, slow_down_fall<attr::flight_slow_down>, rk::none},
    {at::itParasol_Logic13_DmgDealt, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_Clanked, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_HitShield, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_Reflected, item_shared::reflected, rk::r3},
    {at::itParasol_Logic13_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itParasol_Logic13_EnteredAir, ik::enter_state<kSliding, 2>, rk::none},
    {at::itParasol_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itParasol_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itParasol_UnkMotion3_Coll, ik::step_then<at::it_8026E8C4, at::it_8028B0EC, at::it_8028B17C>, rk::r3},
    {at::itParasol_Logic13_PickedUp, itParasol_Logic13_PickedUp, rk::none},
    {at::itParasol_UnkMotion10_Anim, rt::return_zero_port, rk::r3},
    {at::itParasol_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::it_8028B618, it_8028B618, rk::none},
    {at::it_8028B648, enter_held_with_sound<5>, rk::none},
    {at::it_8028B6B0, enter_held_with_sound<6>, rk::none},
    {at::it_8028B718, enter_held_with_sound<7>, rk::none},
    {at::it_8028B780, enter_held_with_sound<8>, rk::none},
    {at::it_8028B7E8, enter_held_with_sound<9>, rk::none},
    {at::it_8028B850, enter_held_with_sound<10>, rk::none},
    {at::itParasol_Logic13_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must stay in ascending order of address; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The unit's only way in from outside: the functions above sit in an unnamed namespace and are
// reached through the table registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itparasol
