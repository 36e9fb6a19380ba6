// The creature that climbs out of sight, crosses in depth, comes back down
// near where it appeared and attacks with two effects and a shot placed on
// the stage line below that point; and the shot, which rides its line until
// its life is used up or it touches a floor.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_ittavrel {
namespace {

namespace at {
// Guest addresses serve two ends here: as call targets and, for the functions ported in this unit,
// as keys in kPorts. The unit's own functions also reach each other through these addresses, so a
// function and its constant have to stay paired.
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_2725_Logic18_Spawned = 0x802D251C;
constexpr u32 it_802D25B8 = 0x802D25B8;
constexpr u32 it_802D25BC = 0x802D25BC;
constexpr u32 itTavrel_UnkMotion1_Anim = 0x802D25DC;
constexpr u32 itTavrel_UnkMotion1_Phys = 0x802D2640;
constexpr u32 itTavrel_UnkMotion1_Coll = 0x802D2660;
constexpr u32 it_802D2668 = 0x802D2668;
constexpr u32 itTavrel_UnkMotion2_Anim = 0x802D26BC;
constexpr u32 itTavrel_UnkMotion2_Phys = 0x802D26FC;
constexpr u32 itTavrel_UnkMotion2_Coll = 0x802D27A8;
constexpr u32 it_802D27B0 = 0x802D27B0;
constexpr u32 itTavrel_UnkMotion3_Anim = 0x802D27FC;
constexpr u32 itTavrel_UnkMotion3_Phys = 0x802D288C;
constexpr u32 itTavrel_UnkMotion3_Coll = 0x802D2904;
constexpr u32 it_802D290C = 0x802D290C;
constexpr u32 itTavrel_UnkMotion4_Anim = 0x802D2970;
constexpr u32 itTavrel_UnkMotion4_Phys = 0x802D29D4;
constexpr u32 itTavrel_UnkMotion4_Coll = 0x802D2A50;
constexpr u32 it_802D2A58 = 0x802D2A58;
constexpr u32 itTavrel_UnkMotion5_Anim = 0x802D2AC0;
constexpr u32 itTavrel_UnkMotion5_Phys = 0x802D2B24;
constexpr u32 itTavrel_UnkMotion5_Coll = 0x802D2B44;
constexpr u32 it_802D2B4C = 0x802D2B4C;
constexpr u32 it_802D2BE0 = 0x802D2BE0;
constexpr u32 it_802D2C54 = 0x802D2C54;
constexpr u32 it_802D2C78 = 0x802D2C78;
constexpr u32 it_802D2D04 = 0x802D2D04;
constexpr u32 it_802D2D2C = 0x802D2D2C;
constexpr u32 it_2725_Logic42_Spawned = 0x802D2E80;
constexpr u32 it_802D2ED0 = 0x802D2ED0;
constexpr u32 it_802D2EF0 = 0x802D2EF0;
constexpr u32 it_802D2F3C = 0x802D2F3C;
constexpr u32 it_802D2F70 = 0x802D2F70;
constexpr u32 it_802D2FE8 = 0x802D2FE8;
}  // namespace at

namespace it = item;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x00;       // f32
constexpr u32 climb_accel = 0x08;       // f32, while the climb animation runs
constexpr u32 climb_accel_late = 0x0C;  // f32, once it has ended
constexpr u32 cross_speed = 0x10;       // f32, velocity z while crossing
// Zero ends the crossing on its first step. A negative count would run on until the 32-bit word
// had wrapped all the way round to zero.
constexpr u32 cross_frames = 0x14;      // s32
constexpr u32 descent_speed = 0x18;     // f32
constexpr u32 descent_accel = 0x1C;     // f32
}  // namespace attr

// The shot's attribute block.
namespace shot_attr {
constexpr u32 life = 0x00;  // f32 frames
}  // namespace shot_attr

// The creature's own variables.
namespace var {
constexpr u32 cross_counter = 0xE34;  // s32
constexpr u32 start_pos = 0xE38;      // Vec3, where it appeared
// Added to velocity y on each step, while an acceleration changes it on each step too. The climb
// and the descent share it, and each sets its own start value on entry.
constexpr u32 climb_speed = 0xE44;    // f32
}  // namespace var

// The shot's own variable.
namespace shot_var {
// Same offset as the creature's cross_counter; the two belong to items of different kinds, so they
// do not collide.
constexpr u32 line = 0xE34;  // s32, the stage line it rides
}  // namespace shot_var

constexpr u32 kShotKind = 203;
constexpr u32 kAttackEffect = 1135;
constexpr f32 kAttackEffectScale = 1.3f;
constexpr u32 kLeftJointSlot = 0x40, kRightJointSlot = 0x44;  // joints 16 and 17
// Below its start height by more than this, the descent stops falling.
constexpr f32 kDescentStop = 10.0f;
// State numbers for enter. State 0, the fall, is entered through it_802D2BE0 instead; the rest
// follow in numeric order, with the crossing re-entering itself for as long as it lasts.
constexpr u32 kWake = 1, kClimb = 2, kCross = 3, kDescent = 4, kAttack = 5;
constexpr FlagBit kActing = it::vel_env_refreshed;  // set once the fall is over

constexpr u32 kSetUpFrame = 32, kRootMotionFrame = 32, kSmallFrame = 8, kEntryFrame = 24;
constexpr u32 kFallFrame = 40, kShotSetUpFrame = 32, kRideFrame = 40;
// Offsets inside the 152-byte frame of it_802D2D2C, packed without gaps: the line word at 0x14,
// the 12-byte start copy at 0x18, the 12-byte hit point at 0x24, and the spawn descriptor from
// 0x30 up to the frame's end at 0x98. Enlarging one means moving those after it.
constexpr u32 kShotFrame = 152, kLineOut = 0x14, kStartCopy = 0x18, kPointOut = 0x24, kDesc = 0x30;
constexpr u32 kLineSpeed = 0x10;

// The root joint's first child, whose animated translation drives the item.
u32 motion_child(Cpu& cpu, u32 gobj) {
  const u32 root = gobj_object(cpu, gobj);
  // Without a root joint the result is 0, which root_motion hands on to it_8027A160 as it is.
  return root == 0 ? 0 : word(cpu, root + 0x10);
}

void root_motion(Cpu& cpu, u32 gobj, u32 ip) { call_from<kBody, at::it_8027A160>(cpu, {motion_child(cpu, gobj), ip}); }

// it_80272C6C gives 0 once the animation has ended, hence the inverted test.
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

void enter(Cpu& cpu, u32 gobj, u32 ip, u32 state) { creature::enter_state_pausing_effects_steps(cpu, gobj, ip, state); }

void it_2725_Logic18_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The point is kept for the whole life of the creature: the descent measures its lowest height
  // from it, and the shot is placed on a stage line found from it.
  copy_words(cpu, ip + var::start_pos, ip + it::pos, 12);
  store_f32(cpu, ip + it::facing, 0.0);
  // These two words carry the attack animation's requests. They start at zero so that it_802D2B4C
  // does not fire an effect or a shot that was not asked for.
  set_word(cpu, ip + it::xDAC, 0);
  set_word(cpu, ip + it::xDB0, 0);
  set_word(cpu, ip + var::cross_counter, word(cpu, attrs + attr::cross_frames));
  // The climb ends only above the blast zone's top, so the flag stays clear from here until
  // it_802D2A58 sets it again for the attack.
  set_flag(cpu, ip, it::blast_check, false);
  call_from<kBody, at::it_802D2BE0>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  store_f32(cpu, ip + var::climb_speed, 0.0);
}

// Root motion, then Next once the animation has ended; r3 = 0.
template <u32 Next>
void root_motion_then(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRootMotionFrame);
  const u32 gobj = cpu.regs.gpr[3];
  root_motion(cpu, gobj, gobj_user_data(cpu, gobj));
  // The next state's entry is called by its guest address, with the object saved from r3 at the
  // start, since the calls before this one may overwrite that register. For the same reason the
  // result 0 is written last.
  if (animation_ended(cpu, gobj)) call_from<kBody, Next>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_802D2668(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The climb builds its speed up from rest, so whatever the variable held must be gone before the
  // first step of itTavrel_UnkMotion2_Phys.
  store_f32(cpu, ip + var::climb_speed, 0.0);
  enter(cpu, gobj, ip, kClimb);
}

void itTavrel_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The end of the animation is not tested here: height ends the climb, in
  // itTavrel_UnkMotion2_Phys, and the animation's end only switches the acceleration there.
  root_motion(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

void itTavrel_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRootMotionFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const bool running = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0;
  const f64 accel = f32_at(cpu, attrs + (running ? attr::climb_accel : attr::climb_accel_late));
  // The acceleration feeds the speed and the speed feeds velocity y, so the gain grows from step
  // to step: with an acceleration of 0.5 the amounts added are 0.5, 1.0, 1.5. Each sum is rounded
  // to single precision, as the guest's own arithmetic does.
  store_f32(cpu, ip + var::climb_speed, ppc::fadds(f32_at(cpu, ip + var::climb_speed), accel));
  store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + var::climb_speed)));
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  // The item has to be strictly above the top: with a top of 200, a height of 200 keeps climbing
  // and 200.5 goes on to the crossing.
  if (!fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, ip + it::pos + 4))) return;
  // Cleared before the crossing begins, because the crossing's own step writes only velocity z and
  // would not take the climb's speed away.
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_from<kBody, at::it_802D27B0>(cpu, {gobj});
}

void itTavrel_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRootMotionFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  root_motion(cpu, gobj, ip);
  // Starting the same state again repeats the animation for as long as the crossing lasts. The
  // counter is not reloaded here, so a repeat does not lengthen the crossing.
  if (animation_ended(cpu, gobj)) enter(cpu, gobj, ip, kCross);
  cpu.regs.gpr[3] = 0;
}

void itTavrel_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRootMotionFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const u32 left = word(cpu, ip + var::cross_counter);
  // The count is lowered before the old value is tested. With cross_frames at 2, the first two
  // steps see 2 and 1 and set velocity z; the third sees 0, stores -1, stops the movement and
  // enters the descent.
  set_word(cpu, ip + var::cross_counter, left - 1);
  if (left != 0) {
    store_f32(cpu, ip + it::vel + 8, f32_at(cpu, attrs + attr::cross_speed));
    return;
  }
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_from<kBody, at::it_802D290C>(cpu, {gobj});
}

void it_802D290C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  enter(cpu, gobj, ip, kDescent);
  // The climb's variable now holds the descent's speed. It is added to velocity y, not subtracted,
  // so the attribute has to be negative to pull the item down.
  store_f32(cpu, ip + var::climb_speed, f32_at(cpu, attrs + attr::descent_speed));
}

void itTavrel_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  // The acceleration is applied before the speed is used, so the first step already includes it:
  // with descent_speed -2 and descent_accel 0.25, the first two steps add -1.75 and -1.5.
  store_f32(cpu, ip + var::climb_speed,
            ppc::fadds(f32_at(cpu, ip + var::climb_speed), f32_at(cpu, attrs + attr::descent_accel)));
  store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + var::climb_speed)));
  const f64 floor_y = ppc::fsubs(f32_at(cpu, ip + var::start_pos + 4), kDescentStop);
  // With a start height of 30 the limit is 20, and only a height below 20 stops the fall. The
  // position is not pulled back to the limit, and the stop is renewed on each step spent below it.
  // The state itself ends with its animation, through it_802D2A58, whatever the height.
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + it::pos + 4), floor_y)) store_f32(cpu, ip + it::vel + 4, 0.0);
}

void it_802D2A58(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  enter(cpu, gobj, ip, kAttack);
  // The hook is a guest address, so it_802D2B4C needs its entry in kPorts. It is installed here,
  // with the attack, because the attack's animation makes the requests it serves.
  set_word(cpu, ip + it::state_hooks, at::it_802D2B4C);
  set_flag(cpu, ip, it::blast_check, true);
}

void itTavrel_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRootMotionFrame);
  const u32 gobj = cpu.regs.gpr[3];
  root_motion(cpu, gobj, gobj_user_data(cpu, gobj));
  // The other animation callbacks of the creature's states 1 to 4 give 0 throughout; this one
  // gives 1 once the last animation has ended.
  cpu.regs.gpr[3] = animation_ended(cpu, gobj) ? 1 : 0;
}

// The attack animation's requests: the two effects (variable 0), the shot
// (variable 1).
void it_802D2B4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + it::xDAC) != 0) {
    // Each request is cleared as it is taken up, so one request gives one pair of effects or one
    // shot, however often the hook runs afterwards. The two requests are independent and may both
    // be served in the same call.
    set_word(cpu, ip + it::xDAC, 0);
    u32 joint = word(cpu, word(cpu, ip + it::joint_table) + kLeftJointSlot);
    // The trailing 0 here and 1 below tell apart this function's two call sites of it_8027ADEC.
    call_with_floats(cpu, at::it_8027ADEC, {kAttackEffect, gobj, joint}, {kAttackEffectScale}, 0);
    joint = word(cpu, word(cpu, ip + it::joint_table) + kRightJointSlot);
    call_with_floats(cpu, at::it_8027ADEC, {kAttackEffect, gobj, joint}, {kAttackEffectScale}, 1);
  }
  if (word(cpu, ip + it::xDB0) != 0) {
    set_word(cpu, ip + it::xDB0, 0);
    call_from<kBody, at::it_802D2D2C>(cpu, {gobj});
  }
}

void it_802D2C78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Nothing happens until it_8027A09C gives a nonzero result; that step leaves state 0 for the
  // waking state.
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  enter(cpu, gobj, ip, kWake);
  set_flag(cpu, ip, kActing, true);
}

// The shot on the first stage line straight below the start point, or, when
// there is none, on the first one between the blast zone's top and the point.
void it_802D2D2C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  copy_words(cpu, sp + kStartCopy, ip + var::start_pos, 12);
  const f64 x = f32_at(cpu, sp + kStartCopy), y = f32_at(cpu, sp + kStartCopy + 4);
  call_from<kBody, at::Stage_GetBlastZoneBottomOffset>(cpu);
  const f64 bottom = cpu.regs.fpr[1].ps0;
  // Both queries write to the same two places in the frame, so the code after them reads the hit
  // point and line without knowing which one succeeded.
  const std::initializer_list<u32> outs = {sp + kPointOut, sp + kLineOut, 0, 0, u32(-1), u32(-1)};
  // For a start point of (5, 30), a bottom of -100 and a top of 200, this query runs from (5, 30)
  // down to (5, -100), and the second from (5, 200) down to (5, 30).
  call_with_floats(cpu, at::mpCheckAllRemap, outs, {x, y, x, bottom}, 0);
  if (cpu.regs.gpr[3] == 0) {
    call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
    const f64 top = cpu.regs.fpr[1].ps0;
    call_with_floats(cpu, at::mpCheckAllRemap, outs, {x, top, x, y}, 1);
    // With no line on either side of the point there is nothing for the shot to ride, so none is
    // made.
    if (cpu.regs.gpr[3] == 0) return;
  }
  namespace d = item_spawn_desc;
  const u32 desc = sp + kDesc;
  copy_words(cpu, desc + d::pos, sp + kPointOut, 12);
  copy_words(cpu, desc + d::x14, ip + var::start_pos, 12);
  store_f32(cpu, desc + d::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // The shot starts with no velocity of its own; it_802D2F70 moves it by changing its position
  // directly.
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  set_word(cpu, desc + d::kind, kShotKind);
  set_word(cpu, desc + d::owner, word(cpu, ip + it::owner));
  set_word(cpu, desc + d::x04, gobj);
  // Only the top bit is set; the byte's other seven bits are kept.
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  const u32 shot = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // The spawn can fail and give 0. The line is stored after the spawn call has returned, so set-up
  // code that runs inside that call cannot rely on it.
  if (shot != 0) set_word(cpu, gobj_user_data(cpu, shot) + shot_var::line, word(cpu, sp + kLineOut));
}

void it_2725_Logic42_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The life is loaded before state 0 is entered through it_802D2EF0, so the timer is ready when
  // that state starts.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + shot_attr::life));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802D2EF0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The shot moves with its line while the line moves.
void it_802D2F70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRideFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), speed = cpu.regs.gpr[1] + kLineSpeed;
  // A zero result for the line leaves the position untouched for this step.
  if (call_from<kBody, at::mpLib_80054ED8>(cpu, {word(cpu, ip + shot_var::line)}) == 0) return;
  call_from<kBody, at::mpGetSpeed>(cpu, {word(cpu, ip + shot_var::line), ip + it::pos, speed});
  // The line's speed goes straight into the position, not into the velocity: with a line speed of
  // (0.5, 0, 0), a shot at x 12 is at 12.5 after the step.
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, ip + it::pos + axis, ppc::fadds(f32_at(cpu, ip + it::pos + axis), f32_at(cpu, speed + axis)));
}

namespace rk = rt::return_kind;

// The last column says whether a port leaves a result in r3. A port whose result the guest reads
// needs rk::r3, and its function has to write r3 after its last call.
constexpr Port kPorts[] = {
    {at::it_2725_Logic18_Spawned, it_2725_Logic18_Spawned, rk::none},
    {at::it_802D25B8, creature::returns_at_once, rk::none},
    {at::it_802D25BC, creature::forget_departing, rk::none},
    {at::itTavrel_UnkMotion1_Anim, root_motion_then<at::it_802D2668>, rk::r3},
    {at::itTavrel_UnkMotion1_Phys, creature::root_motion_velocity, rk::none},
    {at::itTavrel_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D2668, it_802D2668, rk::none},
    {at::itTavrel_UnkMotion2_Anim, itTavrel_UnkMotion2_Anim, rk::r3},
    {at::itTavrel_UnkMotion2_Phys, itTavrel_UnkMotion2_Phys, rk::none},
    {at::itTavrel_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802D27B0, creature::enter_state_pausing_effects<kCross>, rk::none},
    {at::itTavrel_UnkMotion3_Anim, itTavrel_UnkMotion3_Anim, rk::r3},
    {at::itTavrel_UnkMotion3_Phys, itTavrel_UnkMotion3_Phys, rk::none},
    {at::itTavrel_UnkMotion3_Coll, creature::returns_zero, rk::r3},
    {at::it_802D290C, it_802D290C, rk::none},
    {at::itTavrel_UnkMotion4_Anim, root_motion_then<at::it_802D2A58>, rk::r3},
    {at::itTavrel_UnkMotion4_Phys, itTavrel_UnkMotion4_Phys, rk::none},
    {at::itTavrel_UnkMotion4_Coll, creature::returns_zero, rk::r3},
    {at::it_802D2A58, it_802D2A58, rk::none},
    {at::itTavrel_UnkMotion5_Anim, itTavrel_UnkMotion5_Anim, rk::r3},
    {at::itTavrel_UnkMotion5_Phys, creature::root_motion_velocity, rk::none},
    {at::itTavrel_UnkMotion5_Coll, creature::returns_zero, rk::r3},
    {at::it_802D2B4C, it_802D2B4C, rk::none},
    {at::it_802D2BE0, creature::airborne_enter_state0_posed, rk::none},
    {at::it_802D2C54, creature::grow_in, rk::r3},
    {at::it_802D2C78, it_802D2C78, rk::none},
    {at::it_802D2D04, creature::release_landing_step<at::it_802D25B8>, rk::r3},
    {at::it_802D2D2C, it_802D2D2C, rk::none},
    {at::it_2725_Logic42_Spawned, it_2725_Logic42_Spawned, rk::none},
    {at::it_802D2ED0, creature::forget_departing, rk::none},
    {at::it_802D2EF0, creature::enter_state_pausing_effects<0>, rk::none},
    {at::it_802D2F3C, creature::test_then_count_down, rk::r3},
    {at::it_802D2F70, it_802D2F70, rk::none},
    {at::it_802D2FE8, creature::air_step_floor_ends, rk::r3},
};
// The table has to stay sorted by guest address; an entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittavrel
