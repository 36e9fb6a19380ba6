// The creature that is carried by the root motion of joint 1 through its
// one animation, then through its leaving animation, at whose end it is
// removed.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itzentrax2 {
namespace {

namespace at {
// The first four addresses are guest routines this unit calls; the others are the entries it
// supplies itself through kPorts. Calls between its own routines go by address too, as when the
// spawn calls it_802D5B14.
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 itZentrax2_Logic26_Spawned = 0x802D5ABC;
constexpr u32 it_802D5B14 = 0x802D5B14;
constexpr u32 itZentrax2_UnkMotion0_Anim = 0x802D5B60;
constexpr u32 itZentrax2_UnkMotion0_Phys = 0x802D5BBC;
constexpr u32 itZentrax2_UnkMotion0_Coll = 0x802D5BDC;
constexpr u32 it_802D5C00 = 0x802D5C00;
constexpr u32 itZentrax2_UnkMotion1_Anim = 0x802D5C60;
constexpr u32 itZentrax2_UnkMotion1_Phys = 0x802D5CB0;
constexpr u32 itZentrax2_UnkMotion1_Coll = 0x802D5CD0;
constexpr u32 it_802D5CD8 = 0x802D5CD8;
}  // namespace at

namespace it = item;

constexpr u32 kMotionJoint = 1;
// State index of the leaving animation. State 0 has no constant: it is the template argument in
// the it_802D5B14 row of kPorts.
constexpr u32 kLeaving = 1;
constexpr u32 kAppearSound = 10046, kLeaveSound = 10047, kSoundVolume = 127, kSoundPan = 64;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// A zero result is taken as the end of the animation, and both animation callbacks act on that
// frame.
bool animation_runs(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0; }

// This frame's motion from joint 1's animated translation.
void joint_motion(Cpu& cpu, u32 ip) {
  // Table entries are 4-byte guest words, so joint 1 is read at table + 4. The entry must be
  // filled in before an animation callback runs, since it is passed on as read.
  const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + 4 * kMotionJoint);
  call_from<kBody, at::it_8027A160>(cpu, {joint, ip});
}

// The object is taken from r3 first, because the calls that follow load r3 with their own
// arguments. The item's scale goes along as a float argument, the appearing sound starts, and
// state 0 is entered last.
void itZentrax2_Logic26_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, ip + it::scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::it_802D5B14>(cpu, {gobj});
}

// The leaving state is entered on the frame the animation ends; the joint's
// motion still runs on that frame. r3 = 0.
void itZentrax2_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!animation_runs(cpu, gobj)) call_from<kBody, at::it_802D5C00>(cpu, {gobj});
  joint_motion(cpu, ip);
  // Zero even on the frame that switches to leaving; the 1 that ends the item comes from the
  // leaving state alone.
  cpu.regs.gpr[3] = 0;
}

// Reached by address when the first animation ends. It enters state 1 and then starts the leaving
// sound at the same volume and pan as the appearing one.
void it_802D5C00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, kLeaving);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kLeaveSound, kSoundVolume, kSoundPan});
}

// r3 = 1 once the leaving animation has ended, without the joint's motion.
void itZentrax2_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The early return matters: falling through would overwrite r3 with 0, and the end would not be
  // reported.
  if (!animation_runs(cpu, gobj)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  joint_motion(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Both states share one physics callback, which takes the velocity from the root motion. They
// differ in collision: state 0 runs the air step, while the leaving state just returns zero. The
// third column says whether r3 carries a result.
constexpr Port kPorts[] = {
    {at::itZentrax2_Logic26_Spawned, itZentrax2_Logic26_Spawned, rk::none},
    {at::it_802D5B14, creature::enter_state_pausing_effects<0>, rk::none},
    {at::itZentrax2_UnkMotion0_Anim, itZentrax2_UnkMotion0_Anim, rk::r3},
    {at::itZentrax2_UnkMotion0_Phys, creature::root_motion_velocity, rk::none},
    {at::itZentrax2_UnkMotion0_Coll, item_kind::air_step, rk::r3},
    {at::it_802D5C00, it_802D5C00, rk::none},
    {at::itZentrax2_UnkMotion1_Anim, itZentrax2_UnkMotion1_Anim, rk::r3},
    {at::itZentrax2_UnkMotion1_Phys, creature::root_motion_velocity, rk::none},
    {at::itZentrax2_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D5CD8, creature::forget_departing, rk::none},
};
// Rows must stay in ascending address order; a row added out of place fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzentrax2
