// The creature that ends in an explosion: it grows in without falling, may
// freeze its first animation and drop, then burns a fuse that throws sparks
// and explodes; two states the item events start end the same way.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itrennick {
namespace {

namespace at {
// Guest addresses, both of the outside routines called here and of this unit's own entry points.
// The unit's functions reach one another through these constants rather than by a direct C++ call,
// so a function called that way needs its row in kPorts as well as its body.
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274250 = 0x80274250;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_802D09D0 = 0x802D09D0;
constexpr u32 itRennick_Logic16_Spawned = 0x802D0A0C;
constexpr u32 it_802D0AAC = 0x802D0AAC;
constexpr u32 it_802D0AB0 = 0x802D0AB0;
constexpr u32 it_802D0AD0 = 0x802D0AD0;
constexpr u32 it_802D0B04 = 0x802D0B04;
constexpr u32 itRennick_UnkMotion1_Anim = 0x802D0B74;
constexpr u32 itRennick_UnkMotion1_Phys = 0x802D0BB4;
constexpr u32 itRennick_UnkMotion1_Coll = 0x802D0BB8;
constexpr u32 it_802D0C44 = 0x802D0C44;
constexpr u32 itRennick_UnkMotion2_Anim = 0x802D0CB4;
constexpr u32 itRennick_UnkMotion2_Phys = 0x802D0CBC;
constexpr u32 itRennick_UnkMotion2_Coll = 0x802D0CEC;
constexpr u32 it_802D0D18 = 0x802D0D18;
constexpr u32 itRennick_UnkMotion3_Anim = 0x802D0D70;
constexpr u32 itRennick_UnkMotion3_Phys = 0x802D0DB0;
constexpr u32 itRennick_UnkMotion3_Coll = 0x802D0DB4;
constexpr u32 it_802D0DBC = 0x802D0DBC;
constexpr u32 it_802D0E30 = 0x802D0E30;
constexpr u32 it_802D0E90 = 0x802D0E90;
constexpr u32 itRennick_UnkMotion4_Anim = 0x802D0EFC;
constexpr u32 itRennick_UnkMotion4_Phys = 0x802D0F3C;
constexpr u32 itRennick_UnkMotion4_Coll = 0x802D0F6C;
constexpr u32 fn_802D0F98 = 0x802D0F98;
constexpr u32 it_802D100C = 0x802D100C;
constexpr u32 itRennick_UnkMotion5_Anim = 0x802D1078;
constexpr u32 itRennick_UnkMotion5_Phys = 0x802D10B8;
constexpr u32 itRennick_UnkMotion5_Coll = 0x802D10F4;
constexpr u32 it_802D1140 = 0x802D1140;
constexpr u32 it_802D1204 = 0x802D1204;
constexpr u32 itRennick_UnkMotion6_Anim = 0x802D12F4;
constexpr u32 itRennick_UnkMotion6_Phys = 0x802D1314;
constexpr u32 itRennick_UnkMotion6_Coll = 0x802D1318;
constexpr u32 it_802D1320 = 0x802D1320;
constexpr u32 itRennick_UnkMotion0_Anim = 0x802D1384;
constexpr u32 itRennick_UnkMotion0_Phys = 0x802D13A8;
constexpr u32 itRennick_UnkMotion0_Coll = 0x802D1410;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 it_803B86C8 = 0x803B86C8;  // the vector handed to the release on explosion
}  // namespace at

namespace it = item;

// Rennick's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;      // f32
constexpr u32 freeze_frame = 0x4;     // s32, the first animation's frame at which an airborne one drops
// Compared with the animation frame held in the item record, so it counts animation frames and not
// frames since spawn.
constexpr u32 fuse_shortening = 0x8;  // s32, the fuse starts at 180 minus this
// Has to be at least 1: spark_step decrements first and then tests for exactly 0, so an interval
// of 0 would wrap to 0xFFFFFFFF and miss the test.
constexpr u32 spark_interval = 0xC;   // s32 frames
}  // namespace attr

// Rennick's variables.
constexpr u32 kFuse = 0xE34;        // s32
// Loaded at spawn and counted down by spark_step alone. No state entry reloads it, so a change of
// state carries on with the frames that were left.
constexpr u32 kSparkTimer = 0xE38;  // s32
// One-shot marker: 1 from spawn, cleared by it_802D1140 when it plays the fuse sound, so later
// frames of the same state stay silent.
constexpr u32 kFuseSoundPending = it::xDAC;
// With a shortening of 60 the fuse starts at 180 - 60 = 120.
constexpr u32 kFuseFrames = 180;
constexpr u32 kSparkJoint = 3;

// The top bit of the flag word, set at spawn; bit 19, which keeps the
// stage contact from exploding it and hands the release its vector.
constexpr FlagBit kSpawnMark{0xDC8, 0x80};
// Bits are counted from the top of the word at 0xDC8: byte 0xDCA holds bits 16 to 23, and mask
// 0x10 picks the fourth of them, bit 19.
constexpr FlagBit kHeldBack{0xDCA, 0x10};

// State 0, the arrival, has no name here; it_802D1320 enters it with a plain 0.
constexpr u32 kWalking = 1, kDropping = 2, kSparking = 3, kThrown = 4, kFuseBurning = 5, kExploding = 6;
// Options for Item_80268E5C. States 1 to 4 are entered with the first value, so the pose carries
// over between walking, dropping, sparking and thrown; arrival, fuse and explosion use the second.
constexpr u32 kKeepAnimation = 1, kRestartAnimation = 2;
constexpr u32 kSparkEffect = 1137;
constexpr u32 kFuseSound = 10015, kExplosionSound = 10016, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kHiddenJointFlag = 0x10;

// Where the functions keep their locals, from r1.
constexpr u32 kSparkScale = 0x10, kReleaseVector = 0x14;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Item_80268E5C (gobj, state, options), then the freeze callbacks.
void enter(Cpu& cpu, u32 gobj, u32 ip, u32 state, u32 options) {
  // Entries that install a frame hook do not use this helper, because they store the hook between
  // the state change and the freeze callbacks.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
  creature::pause_effects_while_frozen(cpu, ip);
}

// A spark on joint 3 each time the countdown reaches 0, then the countdown
// again from the interval.
void spark_step(Cpu& cpu, u32 gobj, u32 ip) {
  // The decrement comes before the test, so an interval of 5 runs 4, 3, 2, 1, 0 and sparks on the
  // fifth call.
  set_word(cpu, ip + kSparkTimer, word(cpu, ip + kSparkTimer) - 1);
  if (word(cpu, ip + kSparkTimer) != 0) return;
  // The effect call wants the scale by address, so it must lie in guest memory. This helper opens
  // no frame of its own: it writes at r1 + 0x10 in the caller's frame, which therefore has to
  // cover at least 0x14 bytes. The callers open 32 and 40.
  const u32 scale = cpu.regs.gpr[1] + kSparkScale;
  store_f32(cpu, scale, 1.0);
  // The record holds a pointer to the joint table, hence two reads; entries are 4 bytes, so joint
  // 3 lies 12 bytes in.
  const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + 4 * kSparkJoint);
  // The scale travels by address and not in a float register, so the float-argument flag is
  // cleared right before the call.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kSparkEffect, gobj, joint, scale});
  set_word(cpu, ip + kSparkTimer, word(cpu, item::kind_attrs(cpu, ip) + attr::spark_interval));
}

// The model's animation run at Runs ? 1.0 : 0.0 for the whole model, then
// State with the animation kept where it is.
template <bool Runs, u32 State>
void set_rate_and_enter(Cpu& cpu) {
  // Instantiated twice as a pair: rate 0.0 with the dropping state and rate 1.0 with the walking
  // state. Because both keep the animation, a creature that lands walks on from the frame at which
  // it was frozen.
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), root = gobj_object(cpu, gobj);
  // The rate is stored in the record first and then read back for the call, so the record and the
  // model get the same single-precision value.
  store_f32(cpu, ip + it::anim_rate, Runs ? 1.0 : 0.0);
  call_with_floats(cpu, at::lb_8000BA0C, {root}, {f32_at(cpu, ip + it::anim_rate)});
  enter(cpu, gobj, ip, State, kKeepAnimation);
}

// The conditional way into the explosion. The test for kExploding stops a second contact from
// playing the sound and restarting the blast; it_802D1204 has no such test itself.
void it_802D09D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!flag(cpu, ip, kHeldBack) && word(cpu, ip + it::state) != kExploding)
    call_from<kBody, at::it_802D1204>(cpu, {gobj});
}

void itRennick_Logic16_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_flag(cpu, ip, kSpawnMark, true);
  // A shortening above 180 gives a negative fuse, which it_802D1140 treats as burnt down on its
  // first call.
  set_word(cpu, ip + kFuse, kFuseFrames - word(cpu, attrs + attr::fuse_shortening));
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  // Enters state 0. The two countdown values below are filled in afterwards, before this callback
  // returns.
  call_from<kBody, at::it_802D1320>(cpu, {gobj});
  // Written a second time so that the mark stands at the end of the spawn whatever the calls in
  // between did to the flag word.
  set_flag(cpu, ip, kSpawnMark, true);
  set_word(cpu, ip + kSparkTimer, word(cpu, attrs + attr::spark_interval));
  set_word(cpu, ip + kFuseSoundPending, 1);
}

// Explodes when the item event comes in the thrown state; r3 = 0.
void it_802D0AD0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Unlike it_802D09D0 this does not look at kHeldBack; if the bit is set, it_802D1204 performs
  // the release before the blast.
  if (word(cpu, item_of(cpu, gobj) + it::state) == kThrown) call_from<kBody, at::it_802D1204>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Without a floor this frame, the first animation's freeze frame drops it.
void itRennick_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // A result of 0 means that no floor was found. With a floor the frame limit is not looked at, so
  // a grounded creature walks its animation to the end.
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) == 0) {
    const f64 now = f32_at(cpu, ip + it::anim_frame);
    const u32 limit = word(cpu, item::kind_attrs(cpu, ip) + attr::freeze_frame);
    // The limit is a signed integer, converted and rounded to single precision so that it compares
    // exactly with the stored frame.
    const f64 at_frame = ppc::frsp(int_to_float<at::itRennick_UnkMotion1_Coll>(cpu, 0, limit, true));
    // Greater or equal, since the frame may step past the limit: with a limit of 20 the creature
    // still walks at 19.5 and drops at 20.0 or 20.5.
    if (fcmp_greater_or_equal(cpu.regs, now, at_frame)) call_from<kBody, at::it_802D0C44>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

// Sparks start here without waiting for the fuse, as the hook calls only spark_step and leaves
// kFuse alone. The end of this state's animation explodes the creature.
void it_802D0D18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSparking, kKeepAnimation});
  // Stored after the state change and before the freeze callbacks, the order used by each entry
  // here that has a hook.
  set_word(cpu, ip + it::state_hooks, at::it_802D0DBC);
  creature::pause_effects_while_frozen(cpu, ip);
}

// The table binds this body to two addresses, the hook of the sparking state and that of the
// thrown state, so a change here affects both.
void it_802D0DBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  spark_step(cpu, gobj, item_of(cpu, gobj));
}

// The thrown state, unable to be picked up; with Hook, sparking too.
template <u32 Hook>
void enter_thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, kKeepAnimation});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // The plain variant leaves the hook word as the state change left it; the other one installs
  // fn_802D0F98.
  if constexpr (Hook != 0) set_word(cpu, ip + it::state_hooks, Hook);
  creature::pause_effects_while_frozen(cpu, ip);
}

void it_802D100C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Pickup is switched off for the burning fuse; it_802D1140 switches it back on once the fuse is
  // down.
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFuseBurning, kRestartAnimation});
  set_word(cpu, ip + it::state_hooks, at::it_802D1140);
  creature::pause_effects_while_frozen(cpu, ip);
}

// Once the fuse has burnt down: sparks, grabbable, and the fuse sound once.
void it_802D1140(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The count is not stopped at 0 but keeps falling, which leaves the test below passed on each
  // later frame. A fuse of 120 reaches 0 on the 120th call, and the sparks begin on the next, at
  // -1.
  set_word(cpu, ip + kFuse, word(cpu, ip + kFuse) - 1);
  // The word is read as unsigned, so without the cast a value below 0 would look huge and the fuse
  // would never end.
  if (i32(word(cpu, ip + kFuse)) >= 0) return;
  spark_step(cpu, gobj, ip);
  // Repeated on each frame after the fuse, not just on the first; only the sound is limited to one
  // time.
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  if (word(cpu, ip + kFuseSoundPending) == 0) return;
  set_word(cpu, ip + kFuseSoundPending, 0);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kFuseSound, kSoundVolume, kSoundPan});
}

// Hides the model and leaves the item to its blast for the item core's
// lifetime.
void it_802D1204(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kExplosionSound, kSoundVolume, kSoundPan});
  // The release reads its vector through a pointer, so the 12 constant bytes are copied into this
  // frame at r1 + 0x14, which ends at 0x20 and fits the 56 bytes opened.
  if (flag(cpu, ip, kHeldBack)) {
    const u32 vector = cpu.regs.gpr[1] + kReleaseVector;
    copy_words(cpu, vector, at::it_803B86C8, 12);
    call_from<kBody, at::it_80274250>(cpu, {gobj, vector});
  }
  // Takes back the pickup that a burnt-down fuse may have allowed, so the hidden model cannot be
  // grabbed.
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHiddenJointFlag});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  call_from<kBody, at::it_8027518C>(cpu, {gobj});
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  // The state change comes last, after the steps above have run in the old state. From here the
  // table's lifetime countdown is the animation callback.
  enter(cpu, gobj, ip, kExploding, kRestartAnimation);
}

void it_802D1320(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Takes the item record, unlike the neighbouring calls, which take the object.
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  enter(cpu, gobj, ip, 0, kRestartAnimation);
}

// Once the arrival time is over, the first animation, the item left still.
void itRennick_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Nonzero means that the arrival is over. Until then nothing here moves the item, which is why
  // it does not fall while it grows.
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) != 0) enter(cpu, gobj, ip, kWalking, kKeepAnimation);
}

namespace rk = rt::return_kind;

// Binds each guest address to its body and names the register that carries the result, which must
// agree with what the body leaves in r3. The table also holds transitions with no function of
// their own: the walking animation ends in the fuse state, landing from a drop resumes the walk,
// and a thrown one explodes at the end of its animation or on contact.
constexpr Port kPorts[] = {
    {at::it_802D09D0, it_802D09D0, rk::none},
    {at::itRennick_Logic16_Spawned, itRennick_Logic16_Spawned, rk::none},
    {at::it_802D0AAC, creature::returns_at_once, rk::none},
    {at::it_802D0AB0, creature::forget_departing, rk::none},
    {at::it_802D0AD0, it_802D0AD0, rk::r3},
    {at::it_802D0B04, set_rate_and_enter<true, kWalking>, rk::none},
    {at::itRennick_UnkMotion1_Anim, creature::on_animation_end_then<at::it_802D100C>, rk::r3},
    {at::itRennick_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itRennick_UnkMotion1_Coll, itRennick_UnkMotion1_Coll, rk::r3},
    {at::it_802D0C44, set_rate_and_enter<false, kDropping>, rk::none},
    {at::itRennick_UnkMotion2_Anim, creature::returns_zero, rk::r3},
    {at::itRennick_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::itRennick_UnkMotion2_Coll, item_kind::step_then<at::it_8026E15C, at::it_802D0B04>, rk::r3},
    {at::it_802D0D18, it_802D0D18, rk::none},
    {at::itRennick_UnkMotion3_Anim, creature::on_animation_end_then<at::it_802D1204>, rk::r3},
    {at::itRennick_UnkMotion3_Phys, creature::returns_at_once, rk::none},
    {at::itRennick_UnkMotion3_Coll, creature::returns_zero, rk::r3},
    {at::it_802D0DBC, it_802D0DBC, rk::none},
    {at::it_802D0E30, enter_thrown<0>, rk::none},
    {at::it_802D0E90, enter_thrown<at::fn_802D0F98>, rk::none},
    {at::itRennick_UnkMotion4_Anim, creature::on_animation_end_then<at::it_802D1204>, rk::r3},
    {at::itRennick_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itRennick_UnkMotion4_Coll, item_kind::step_then<at::it_8026E71C, at::it_802D1204>, rk::r3},
    {at::fn_802D0F98, it_802D0DBC, rk::none},
    {at::it_802D100C, it_802D100C, rk::none},
    {at::itRennick_UnkMotion5_Anim, creature::on_animation_end_then<at::it_802D1204>, rk::r3},
    {at::itRennick_UnkMotion5_Phys, creature::gravity_while_airborne, rk::none},
    {at::itRennick_UnkMotion5_Coll, item_kind::collide_by_mode<at::it_802D0AAC>, rk::r3},
    {at::it_802D1140, it_802D1140, rk::none},
    {at::it_802D1204, it_802D1204, rk::none},
    {at::itRennick_UnkMotion6_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itRennick_UnkMotion6_Phys, creature::returns_at_once, rk::none},
    {at::itRennick_UnkMotion6_Coll, creature::returns_zero, rk::r3},
    {at::it_802D1320, it_802D1320, rk::none},
    {at::itRennick_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itRennick_UnkMotion0_Phys, itRennick_UnkMotion0_Phys, rk::none},
    {at::itRennick_UnkMotion0_Coll, creature::release_landing_step<at::it_802D0AAC>, rk::r3},
};
// Rows must stay in ascending address order; a row out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itrennick
