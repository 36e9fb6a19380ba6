// Quenti's down special, a reflector move: the start, the holding loop with
// the reflector up (at least the hold time, and as long as the special
// button stays held), the turn, the hit reaction when the reflector has
// reflected something, and the end, each on the ground and in the air; the
// platform drop, the one-shot effect callbacks and the reflector itself.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispeciallw {
namespace {

namespace at {
// These guest addresses are the identities of the move's functions: one address names the caller
// in call_from, keys a row in kPorts and is the value stored in callback slots such as cb_coll_pos
// and cb_reflect. Changing a number here changes the calls, the registration and the stored
// callbacks together.
constexpr u32 ftQn_SpecialLw_CreateLoopGFX = 0x800E83E0;
constexpr u32 ftQn_SpecialLw_CreateStartGFX = 0x800E845C;
constexpr u32 ftQn_SpecialLw_CreateReflectGFX = 0x800E84D8;
constexpr u32 ftQn_SpecialLw_Enter = 0x800E8560;
constexpr u32 ftQn_SpecialAirLw_Enter = 0x800E85EC;
constexpr u32 ftQn_SpecialLwStart_Anim = 0x800E8694;
constexpr u32 ftQn_SpecialAirLwStart_Anim = 0x800E8720;
constexpr u32 ftQn_SpecialLwStart_IASA = 0x800E87AC;
constexpr u32 ftQn_SpecialAirLwStart_IASA = 0x800E87D0;
constexpr u32 ftQn_SpecialLwStart_CheckPass = 0x800E87D4;
constexpr u32 ftQn_SpecialLwStart_Pass = 0x800E881C;
constexpr u32 ftQn_SpecialLwStart_Phys = 0x800E8864;
constexpr u32 ftQn_SpecialAirLwStart_Phys = 0x800E8884;
constexpr u32 ftQn_SpecialLwStart_Coll = 0x800E88E4;
constexpr u32 ftQn_SpecialAirLwStart_Coll = 0x800E8920;
constexpr u32 ftQn_SpecialLwStart_GroundToAir = 0x800E895C;
constexpr u32 ftQn_SpecialAirLwStart_AirToGround = 0x800E89BC;
constexpr u32 ftQn_SpecialLwLoop_Anim = 0x800E8A24;
constexpr u32 ftQn_SpecialAirLwLoop_Anim = 0x800E8A9C;
constexpr u32 ftQn_SpecialLwLoop_IASA = 0x800E8B14;
constexpr u32 ftQn_SpecialAirLwLoop_IASA = 0x800E8B64;
constexpr u32 ftQn_SpecialLwLoop_CheckPass = 0x800E8BA4;
constexpr u32 ftQn_SpecialLwLoop_Pass = 0x800E8BEC;
constexpr u32 ftQn_SpecialLwLoop_Phys = 0x800E8C34;
constexpr u32 ftQn_SpecialAirLwLoop_Phys = 0x800E8C68;
constexpr u32 ftQn_SpecialLwLoop_Coll = 0x800E8CDC;
constexpr u32 ftQn_SpecialAirLwLoop_Coll = 0x800E8D18;
constexpr u32 ftQn_SpecialLwLoop_GroundToAir = 0x800E8D54;
constexpr u32 ftQn_SpecialAirLwLoop_AirToGround = 0x800E8DBC;
constexpr u32 ftQn_SpecialLw_CreateReflectHit = 0x800E8E2C;
constexpr u32 ftQn_SpecialLwLoop_Enter = 0x800E8E60;
constexpr u32 ftQn_SpecialAirLwLoop_Enter = 0x800E8EC0;
constexpr u32 ftQn_SpecialLw_Turn = 0x800E8F20;
constexpr u32 ftQn_SpecialLwTurn_Anim = 0x800E8FDC;
constexpr u32 ftQn_SpecialAirLwTurn_Anim = 0x800E90EC;
constexpr u32 ftQn_SpecialLwTurn_IASA = 0x800E91FC;
constexpr u32 ftQn_SpecialAirLwTurn_IASA = 0x800E9200;
constexpr u32 ftQn_SpecialLwTurn_Phys = 0x800E9204;
constexpr u32 ftQn_SpecialAirLwTurn_Phys = 0x800E9238;
constexpr u32 ftQn_SpecialLwTurn_Coll = 0x800E92AC;
constexpr u32 ftQn_SpecialAirLwTurn_Coll = 0x800E92E8;
constexpr u32 ftQn_SpecialLwTurn_GroundToAir = 0x800E9324;
constexpr u32 ftQn_SpecialAirLwTurn_GroundToAir = 0x800E93A4;
constexpr u32 ftQn_SpecialLwTurn_Check = 0x800E942C;
constexpr u32 ftQn_SpecialLwHit_Check = 0x800E9564;
constexpr u32 ftQn_SpecialLwHit_Anim = 0x800E965C;
constexpr u32 ftQn_SpecialAirLwHit_Anim = 0x800E97B4;
constexpr u32 ftQn_SpecialLwHit_IASA = 0x800E9844;
constexpr u32 ftQn_SpecialAirLwHit_IASA = 0x800E9848;
constexpr u32 ftQn_SpecialLwHit_Phys = 0x800E984C;
constexpr u32 ftQn_SpecialAirLwHit_Phys = 0x800E9880;
constexpr u32 ftQn_SpecialLwHit_Coll = 0x800E98F4;
constexpr u32 ftQn_SpecialAirLwHit_Coll = 0x800E9930;
constexpr u32 ftQn_SpecialLwHit_GroundToAir = 0x800E996C;
constexpr u32 ftQn_SpecialAirLwHit_AirToGround = 0x800E99D4;
constexpr u32 ftQn_SpecialLwHit_SetCall = 0x800E9A44;
constexpr u32 ftQn_SpecialLwHit_Enter = 0x800E9A68;
constexpr u32 ftQn_SpecialLwEnd_Anim = 0x800E9B40;
constexpr u32 ftQn_SpecialAirLwEnd_Anim = 0x800E9B84;
constexpr u32 ftQn_SpecialLwEnd_IASA = 0x800E9BC8;
constexpr u32 ftQn_SpecialAirLwEnd_IASA = 0x800E9BCC;
constexpr u32 ftQn_SpecialLwEnd_Phys = 0x800E9BD0;
constexpr u32 ftQn_SpecialAirLwEnd_Phys = 0x800E9BF0;
constexpr u32 ftQn_SpecialLwEnd_Coll = 0x800E9C50;
constexpr u32 ftQn_SpecialAirLwEnd_Coll = 0x800E9C8C;
constexpr u32 ftQn_SpecialLwEnd_GroundToAir = 0x800E9CC8;
constexpr u32 ftQn_SpecialAirLwEnd_AirToGround = 0x800E9D24;
constexpr u32 ftQn_SpecialLwEnd_Enter = 0x800E9D88;
constexpr u32 ftQn_SpecialAirLwEnd_Enter = 0x800E9DC0;

// Routines outside this move, reached by address in the same way. Some are called in the bodies
// below, others only appear as template arguments in kPorts, such as ft_80082708 for ground loss
// and ft_80081D0C for landing.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartGetRotZ = 0x80075F48;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_80099F1C = 0x80099F1C;
constexpr u32 ftCo_8009A184 = 0x8009A184;
constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_800CB870 = 0x800CB870;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// State variables of the move, kept through all its states.
constexpr u32 hold_timer = 0x2340;            // s32
// Loaded from turn_frames when a turn begins, lowered by one in turn_step, and over once below 1.
// The ground/air switches leave it alone, so a turn carries on where it was after a landing or a
// fall.
constexpr u32 turn_counter = 0x2344;          // s32
// A latch: set_up_move is the one place that puts it back to 0, so a button let go and pressed
// again still counts as released.
constexpr u32 released = 0x2348;              // s32, 1 once the special button was seen up
// Loaded on both entries, the ground one too, so that a fighter who leaves the ground in the
// middle of the move has a delay to use in air_phys.
constexpr u32 fall_delay = 0x234C;            // s32
constexpr u32 turn_flipped = 0x2200;          // command variable 0: the turn has flipped the facing
constexpr u32 move_marker = 0x2204;           // command variable 1
// Taken over as the new facing direction when the hit reaction begins.
constexpr u32 reflect_side = f::reflect_hit;  // f32, stored by the reflect resolution
constexpr FlagBit reflector_active = f::state_flag_c;

// Special attributes.
constexpr u32 hold_time = 0x98;       // f32 frames
// Used both as the start value of the turn counter and as the divisor of the 180 degrees, so it
// must not be zero. With 6.0 each step is 30 degrees.
constexpr u32 turn_frames = 0x9C;     // f32
constexpr u32 air_fall_delay = 0xA4;  // s32
// Divides the horizontal speed on the air entry: a speed of 1.5 with a divisor of 3.0 leaves 0.5.
// It must not be zero.
constexpr u32 air_divisor = 0xA8;     // f32
constexpr u32 air_gravity = 0xAC;     // f32
// The descriptor lies inside the attribute block itself, so the address of the block plus this
// offset is passed on; nothing is loaded from here.
constexpr u32 reflector = 0xB0;       // the reflector descriptor

// The air state of each phase is its ground state plus 5, as in 361 and 366 for the loop. The code
// picks one of the pair by the fighter's present ground or air status.
constexpr u32 kStart = 360, kLoop = 361, kHit = 362, kEnd = 363, kTurn = 364;
constexpr u32 kAirStart = 365, kAirLoop = 366, kAirHit = 367, kAirEnd = 368, kAirTurn = 369;
constexpr u32 kLoopEffect = 1160, kStartEffect = 1161, kReflectEffect = 1162;
// A direct index into the fighter's parts table, whose entries are 16 bytes, so entry 4 begins at
// byte 64. The spark's part number is different: it goes through ftParts_GetBoneIndex first.
constexpr u32 kEffectJointEntry = 4;
constexpr u32 kSparkPart = 4;
constexpr u32 kSparkKind = 120;
constexpr f64 kSparkSize = 3.0;
// Given as the bits of a single because the double 0.1 is not the same number as the single
// nearest to 0.1. Widening the single with single() keeps its exact value for the register.
constexpr u32 kSparkLife = 0x3DCCCCCD;   // 0.1
constexpr u32 kSparkAngle = 0x3F860A92;  // pi/3, rounded to single
constexpr u32 kDegToRad = 0x3C8EFA35;    // pi/180
constexpr f64 kHalfTurn = 180.0;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kMoveMarker = 4;
constexpr u32 kKeepEffect = 2;
// The start, loop, turn and hit states use the first set when they switch between ground and air,
// and the end states the second. The 0x5000 bits are in both, while the bit of kKeepEffect is only
// in the first.
constexpr u32 kSwitchFlags = 0x0C4C5082, kEndSwitchFlags = 0x5000;

// Widening a single to a double is exact, so no rounding enters here.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
// The pointer is loaded from the fighter on every use, and the attribute offsets above are
// relative to it.
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Callers ask at the moment of the decision, so the next state follows where the fighter is now
// and not which version of the callback is running.
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) != 0; }

// The first step of every Anim of the move: a button seen up at any frame
// since the entry counts as the release.
void note_release(Cpu& cpu, u32 fp) {
  // It writes only when the bit is clear and never writes 0, which is what makes the release
  // stick.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + released, 1);
}

// The Anims of the loop, turn and hit states also run the hold timer, which
// stops at 0.
void hold_tick(Cpu& cpu, u32 fp) {
  // The release is noted before the callers test hold_over, so letting go on the very frame the
  // timer reaches 0 ends the hold on that frame.
  note_release(cpu, fp);
  const i32 left = i32(rt::read32(cpu, fp + hold_timer));
  // The signed test stops the count at 0: a timer of 1 becomes 0 and stays there, however long the
  // button is held afterwards.
  if (left > 0) rt::write32(cpu, fp + hold_timer, u32(left - 1));
}

// Both conditions are needed. With a timer of 3 and the button already seen up, the third tick
// brings the timer to 0 and the hold is over; with the button still down it goes on for any number
// of further frames. A release before the timer has run out does not shorten the hold.
bool hold_over(Cpu& cpu, u32 fp) {
  return i32(rt::read32(cpu, fp + hold_timer)) < 1 && rt::read32(cpu, fp + released) != 0;
}

// Self is the address of the function the call is made from, so one body can serve several ports
// and still name the right caller.
template <u32 Self>
void enter_end(Cpu& cpu, u32 gobj, u32 fp) {
  if (airborne(cpu, fp))
    call_from<Self, at::ftQn_SpecialAirLwEnd_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftQn_SpecialLwEnd_Enter>(cpu, {gobj});
}

// This sets only the active flag and the callback and passes no descriptor, so it serves the turn
// and hit states, where create_reflector is not called. Each use comes after the change of motion
// state, and a new state of that kind needs the same order.
void arm_reflect_callback(Cpu& cpu, u32 fp) {
  set_flag(cpu, fp, reflector_active, true);
  rt::write32(cpu, fp + f::cb_reflect, at::ftQn_SpecialLwHit_Enter);
}

// The reflector from the descriptor of the special attributes.
template <u32 Self>
void create_reflector(Cpu& cpu, u32 gobj, u32 fp) {
  // The arguments are the fighter object, the address of the descriptor and the callback to run on
  // a reflection, the same one that arm_reflect_callback stores.
  call_from<Self, at::ftColl_CreateReflectHit>(cpu, {gobj, attrs(cpu, fp) + reflector, at::ftQn_SpecialLwHit_Enter});
}

// The continue-or-end decision of the loop, turn and hit states: the end
// once the hold is over, else the loop again with its reflector; true when
// the move goes on.
template <u32 Self>
bool continue_or_end(Cpu& cpu, u32 gobj, u32 fp) {
  // This only reads the timer and the latch. The callers must have run hold_tick for the frame
  // already, or the decision would be one frame late.
  if (hold_over(cpu, fp)) {
    enter_end<Self>(cpu, gobj, fp);
    return false;
  }
  // The loop state is chosen by the present ground or air status, which may have changed during a
  // turn or a hit reaction. The reflector is created after the state change, in the same order as
  // in loop_enter.
  sc::change_motion_state<Self>(cpu, gobj, airborne(cpu, fp) ? kAirLoop : kLoop, kKeepEffect);
  create_reflector<Self>(cpu, gobj, fp);
  return true;
}

// One body for the three effects, told apart by the effect number. These functions are not called
// directly: their addresses are put in cb_coll_pos, and the effect appears when that callback
// runs.
template <u32 Self, u32 Effect>
void create_gfx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  // The argument in r3 is saved first, because a call may overwrite that register.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    // The joint pointer is the first word of the parts entry. It is looked up inside the one-shot
    // body, so the work is done only when the effect is spawned.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kEffectJointEntry);
    state_effect::spawn<Self>(cpu, {Effect, gobj, joint});
  });
}

// The part both entries share, run once the start state has been entered. It resets everything
// that outlives a single state, so nothing is carried over from an earlier use of the move.
template <u32 Self>
void set_up_move(Cpu& cpu, u32 fp) {
  // The attribute is a float and the timer an integer, so it is converted once here and counted in
  // whole frames from then on.
  rt::write32(cpu, fp + hold_timer, u32(float_to_int<Self>(cpu, 0, f32_at(cpu, attrs(cpu, fp) + hold_time))));
  rt::write32(cpu, fp + released, 0);
  rt::write32(cpu, fp + move_marker, kMoveMarker);
  // This attribute is already an integer, so the word is copied without a conversion.
  rt::write32(cpu, fp + fall_delay, rt::read32(cpu, attrs(cpu, fp) + air_fall_delay));
  // As everywhere in this move, the effect callback is written after the state change, and the
  // effect itself comes only when the callback runs.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialLw_CreateStartGFX);
}

// The ground entry leaves the fighter's speed as it is; only the air entry below changes it.
void ftQn_SpecialLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kStart, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_up_move<self>(cpu, fp);
}

// The air entry stops the vertical motion and cuts the horizontal speed before the state change.
// Gravity then stays away until the delay loaded in set_up_move has passed, so the fighter hangs
// for a moment.
void ftQn_SpecialAirLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The quotient is rounded to single precision once, by fdivs, and keeps its sign, so the
  // direction of the drift is unchanged.
  store_f32(cpu, fp + f::self_vel,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs(cpu, fp) + air_divisor)));
  sc::change_motion_state<self>(cpu, gobj, kAirStart, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_up_move<self>(cpu, fp);
}

// Start: into the loop once the animation has run out, the start effect
// replaced by the loop effect. The hold timer does not run here.
template <u32 Self, u32 Frame>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A quick tap is usually over before the loop begins, so the release has to be noted here as
  // well. If it were not, a button pressed again before the first loop frame would count as held
  // all along.
  note_release(cpu, fp);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // One body serves the ground and the air port, and the loop is picked by the fighter's status
  // now.
  if (airborne(cpu, fp))
    call_from<Self, at::ftQn_SpecialAirLwLoop_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftQn_SpecialLwLoop_Enter>(cpu, {gobj});
  // The old effect is removed first and the callback for the new one is stored after it, so the
  // removal cannot reach the loop effect.
  call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialLw_CreateLoopGFX);
}

// The platform drop (start and loop on the ground), the reflector created
// for the air version.
template <u32 Self, u32 Target>
void pass(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The current animation frame goes in f1, so the air version goes on from the point where the
  // ground version stopped. It must be set right before the call, as other calls may use f1.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
  call_from<Self, at::ftCo_8009A184>(cpu, {gobj, Target, kSwitchFlags});
  // The reflector is created after the drop has put the fighter into the air state. This happens
  // for a drop from the start state too, while an ordinary loss of ground in the start state
  // creates none.
  call_from<Self, at::ftQn_SpecialLw_CreateReflectHit>(cpu, {gobj});
}

// Reflector is true for the loop, turn and hit states, where the reflector is up, and false for
// the start and the end.
template <u32 Self, u32 Frame, bool Reflector>
void air_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The helper gets the offset of the delay variable and not its value, so it works on the count
  // kept in the fighter, which lasts through the changes of state.
  delayed_gravity::fall_after_delay<Self>(cpu, fp, fall_delay, f32_at(cpu, attrs(cpu, fp) + air_gravity));
  call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  // This callee takes the object, while the two calls before it work on the fighter data; the two
  // pointers must not be swapped.
  if constexpr (Reflector) call_from<Self, at::ftColl_8007AEF8>(cpu, {gobj});
}

// What a ground/air switch does after its state change.
enum class AfterSwitch : u8 { nothing, create_reflector, set_call, arm_inline };

// The last step depends on the phase: nothing for the start and the end, a new reflector for the
// loop, ftQn_SpecialLwHit_SetCall for the hit reaction and the same arming done in place for the
// turn. The timers and the release latch are not touched, so the move continues as if there had
// been no switch.
template <u32 Self, bool ToAir, u32 State, u32 Flags, AfterSwitch After, u32 Frame = 0x18>
void switch_keep_frame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The ground or air status is changed before the motion state, so the new state begins with the
  // right status.
  call_from<Self, ToAir ? at::ftCommon_8007D5D4 : at::ftCommon_8007D7FC>(cpu, {fp});
  // The frame is passed on to avoid a restart: a ground animation at frame 12 continues at frame
  // 12 in the air version.
  sc::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + f::anim_frame));
  // Only a landing limits the drift, because the speed gained in the air is about to be used on
  // the ground.
  if constexpr (!ToAir) call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  if constexpr (After == AfterSwitch::create_reflector)
    call_from<Self, at::ftQn_SpecialLw_CreateReflectHit>(cpu, {gobj});
  else if constexpr (After == AfterSwitch::set_call)
    call_from<Self, at::ftQn_SpecialLwHit_SetCall>(cpu, {gobj});
  else if constexpr (After == AfterSwitch::arm_inline)
    arm_reflect_callback(cpu, fp);
}

// The loop: the end once the hold is over; it does not look at the end of
// its animation.
template <u32 Self>
void loop_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The tick comes before the test, so a timer of 1 with the release already noted ends the loop
  // on this frame and not on the next.
  hold_tick(cpu, fp);
  if (hold_over(cpu, fp)) enter_end<Self>(cpu, gobj, fp);
}

// The state is fixed by the template argument, since start_anim has already chosen between the
// ground and the air version.
template <u32 Self, u32 State>
void loop_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<Self>(cpu, gobj, State, kKeepEffect);
  create_reflector<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The form of create_reflector that has an address of its own, for the platform drop and the
// ground/air switches of the loop. The other users expand the template in place.
void ftQn_SpecialLw_CreateReflectHit(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLw_CreateReflectHit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  create_reflector<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// One step of the turn: the facing flips once the counter has come down to
// the turn frames (an unordered compare flips nothing), and part 0 turns by
// 180/N degrees.
template <u32 Self>
void turn_step(Cpu& cpu, u32 fp) {
  // The count is lowered before it is compared. ftQn_SpecialLwTurn_Check loads N and takes one
  // step at once, so with N = 6 the first compare sees 5, which is not above 6, and the facing
  // flips on the first step.
  const u32 counter = rt::read32(cpu, fp + turn_counter) - 1;
  rt::write32(cpu, fp + turn_counter, counter);
  const f64 frames = f32_at(cpu, attrs(cpu, fp) + turn_frames);
  // The compare stays true for the rest of the turn, so without the flag the facing would flip
  // back and forth on each step.
  if (rt::read32(cpu, fp + turn_flipped) == 0 &&
      fcmp_less_or_equal(cpu.regs, ppc::frsp(int_to_float<Self>(cpu, 0, counter, true)), frames)) {
    rt::write32(cpu, fp + turn_flipped, 1);
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
  }
  // With N = 6 this is 30 degrees. One step on entry and five from the Anim bring the counter from
  // 6 to 0, and six steps make the full half turn.
  const f64 step = ppc::fdivs(kHalfTurn, f32_at(cpu, attrs(cpu, fp) + turn_frames));
  call_from<Self, at::ftPartGetRotZ>(cpu, {fp, 0});
  // The getter leaves its result in f1, which has to be read before the next argument is put in
  // the same register.
  const f64 angle = cpu.regs.fpr[1].ps0;
  // fnmsubs gives angle - step * pi/180 with a single rounding. From an angle of 0 a step of 30
  // degrees gives about -0.5236 radians. Separate multiply and subtract operations could differ in
  // the last bit.
  set_fpr(cpu.regs, 1, ppc::fnmsubs(single(kDegToRad), step, angle));
  call_from<Self, at::ftPartSetRotY>(cpu, {fp, 0});
}

// The step taken on the frame the turn begins, called by ftQn_SpecialLwTurn_Check. The later steps
// come from turn_anim, which runs the same template in place.
void ftQn_SpecialLw_Turn(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLw_Turn;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  turn_step<self>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// The turn goes on until its counter is below 1, then the decision; it does
// not look at the end of its animation.
template <u32 Self, u32 Frame>
void turn_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The hold timer keeps running through the turn, so turning does not make the move last longer
  // than the hold time asks for.
  hold_tick(cpu, fp);
  turn_step<Self>(cpu, fp);
  // The check returns whether the loop goes on, but nothing more is needed here: the loop effect
  // callback was already stored when the turn began. The counter is read back signed, so a value
  // below 0 also ends the turn.
  if (i32(rt::read32(cpu, fp + turn_counter)) < 1) call_from<Self, at::ftQn_SpecialLwHit_Check>(cpu, {gobj});
}

// Returns 1 in r3 when a turn has begun and 0 when it has not. It is the first check of both loop
// IASA chains, ahead of the jump and the platform drop.
void ftQn_SpecialLwTurn_Check(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLwTurn_Check;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // On 0 the function leaves before anything is written, so the loop state is untouched.
  if (call_from<self, at::ftCo_800C97A8>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  sc::change_motion_state<self>(cpu, gobj, airborne(cpu, fp) ? kAirTurn : kTurn, kKeepEffect);
  arm_reflect_callback(cpu, fp);
  // The counter and the flip flag must both be set before ftQn_SpecialLw_Turn is called, because
  // its first step reads them at once. A flag left at 1 by an earlier turn would keep the facing
  // from flipping.
  rt::write32(cpu, fp + turn_counter, u32(float_to_int<self>(cpu, 0, f32_at(cpu, attrs(cpu, fp) + turn_frames))));
  rt::write32(cpu, fp + turn_flipped, 0);
  call_from<self, at::ftQn_SpecialLw_Turn>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialLw_CreateLoopGFX);
  // The result is written last, since the calls above may overwrite r3.
  cpu.regs.gpr[3] = 1;
}

// Despite its name this also closes the turn. It returns 1 when the fighter is back in the loop
// and 0 when the end state has been entered, so a caller can tell whether to restore the loop
// effect.
void ftQn_SpecialLwHit_Check(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLwHit_Check;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = continue_or_end<self>(cpu, gobj, gobj_user_data(cpu, gobj)) ? 1 : 0;
}

// Back in the loop after the hit reaction: the reflect effect removed, the
// loop effect to come.
template <u32 Self>
void back_in_loop(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialLw_CreateLoopGFX);
}

// The ground version makes the decision in place, while the air version below goes through
// ftQn_SpecialLwHit_Check; both follow the same rules.
void ftQn_SpecialLwHit_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLwHit_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The hold is counted on each frame of the reaction, but the decision waits for the end of the
  // animation. A hold that runs out in the middle leads to the end state only then.
  hold_tick(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (continue_or_end<self>(cpu, gobj, fp)) back_in_loop<self>(cpu, gobj, fp);
}

void ftQn_SpecialAirLwHit_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirLwHit_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hold_tick(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // Only a result other than 0 means the loop is running again. After the end state has been
  // entered its effects must not be replaced by the loop effect.
  if (call_from<self, at::ftQn_SpecialLwHit_Check>(cpu, {gobj}) != 0) back_in_loop<self>(cpu, gobj, fp);
}

// Called by the ground/air switches of the hit state, which change the motion state and then arm
// the reflector again for the new one.
void ftQn_SpecialLwHit_SetCall(Cpu& cpu) { arm_reflect_callback(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// The reflect callback: the fighter faces the side of the reflected attack,
// a spark at the reflecting part, the hit reaction with the reflector kept
// armed and the reflect effect to come. The hold goes on unchanged.
void ftQn_SpecialLwHit_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialLwHit_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A three-float vector in this function's own stack frame: 0x14 to 0x1F lies within its 0x28
  // bytes.
  const u32 spark = cpu.regs.gpr[1] + 0x14;
  // The side replaces the facing and is not multiplied with it, so the result does not depend on
  // which way the fighter looked before.
  store_f32(cpu, fp + f::facing_dir, f32_at(cpu, fp + reflect_side));
  // The part number is translated into an index of this fighter's parts table, and the joint is
  // then the first word of that 16-byte entry.
  const u32 part = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, kSparkPart});
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part);
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, spark});
  // Floats travel in f1 to f3 and the pointer and the kind in the integer registers. They are set
  // after the position call, which could have overwritten them.
  set_fpr(cpu.regs, 1, kSparkSize);
  set_fpr(cpu.regs, 2, single(kSparkLife));
  set_fpr(cpu.regs, 3, single(kSparkAngle));
  call_from<self, at::lb_800119DC>(cpu, {spark, kSparkKind});
  sc::change_motion_state<self>(cpu, gobj, airborne(cpu, fp) ? kAirHit : kHit, 0);
  // The callback names this same function, so a further reflection during the reaction starts the
  // reaction again with a new spark and facing.
  arm_reflect_callback(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialLw_CreateReflectGFX);
}

// End: the effects removed, then the common fall or idle state.
template <u32 Self>
void end_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  // The move is left only after the animation has run out; until then nothing is changed here.
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // The effects go before the state change, while the fighter is still in the end state.
  call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007D92C>(cpu, {gobj});
}

// Each row ties a guest address to the function that serves it and says whether a result comes
// back in r3, which holds only for the checks. The IASA rows of the turn, hit and end states are
// empty, so no input breaks into those states. The air start has an empty row as well, since the
// platform drop belongs to the ground.
constexpr Port kPorts[] = {
    {at::ftQn_SpecialLw_CreateLoopGFX, create_gfx<at::ftQn_SpecialLw_CreateLoopGFX, kLoopEffect>, rk::none},
    {at::ftQn_SpecialLw_CreateStartGFX, create_gfx<at::ftQn_SpecialLw_CreateStartGFX, kStartEffect>, rk::none},
    {at::ftQn_SpecialLw_CreateReflectGFX, create_gfx<at::ftQn_SpecialLw_CreateReflectGFX, kReflectEffect>, rk::none},
    {at::ftQn_SpecialLw_Enter, ftQn_SpecialLw_Enter, rk::none},
    {at::ftQn_SpecialAirLw_Enter, ftQn_SpecialAirLw_Enter, rk::none},
    {at::ftQn_SpecialLwStart_Anim, start_anim<at::ftQn_SpecialLwStart_Anim, 0x18>, rk::none},
    {at::ftQn_SpecialAirLwStart_Anim, start_anim<at::ftQn_SpecialAirLwStart_Anim, 0x20>, rk::none},
    {at::ftQn_SpecialLwStart_IASA, sc::forward<at::ftQn_SpecialLwStart_IASA, at::ftQn_SpecialLwStart_CheckPass>,
     rk::none},
    {at::ftQn_SpecialAirLwStart_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialLwStart_CheckPass,
     sc::check_then_enter<at::ftQn_SpecialLwStart_CheckPass, at::ftCo_80099F1C, at::ftQn_SpecialLwStart_Pass>, rk::r3},
    {at::ftQn_SpecialLwStart_Pass, pass<at::ftQn_SpecialLwStart_Pass, kAirStart>, rk::none},
    {at::ftQn_SpecialLwStart_Phys, sc::forward<at::ftQn_SpecialLwStart_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialAirLwStart_Phys, air_phys<at::ftQn_SpecialAirLwStart_Phys, 0x20, false>, rk::none},
    {at::ftQn_SpecialLwStart_Coll,
     sm::when_ground_lost<at::ftQn_SpecialLwStart_Coll, at::ft_80082708, at::ftQn_SpecialLwStart_GroundToAir>,
     rk::none},
    {at::ftQn_SpecialAirLwStart_Coll,
     sc::when_true<at::ftQn_SpecialAirLwStart_Coll, at::ft_80081D0C, at::ftQn_SpecialAirLwStart_AirToGround>, rk::none},
    {at::ftQn_SpecialLwStart_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialLwStart_GroundToAir, true, kAirStart, kSwitchFlags, AfterSwitch::nothing>,
     rk::none},
    {at::ftQn_SpecialAirLwStart_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirLwStart_AirToGround, false, kStart, kSwitchFlags, AfterSwitch::nothing>,
     rk::none},
    {at::ftQn_SpecialLwLoop_Anim, loop_anim<at::ftQn_SpecialLwLoop_Anim>, rk::none},
    {at::ftQn_SpecialAirLwLoop_Anim, loop_anim<at::ftQn_SpecialAirLwLoop_Anim>, rk::none},
    {at::ftQn_SpecialLwLoop_IASA,
     sc::check_chain<at::ftQn_SpecialLwLoop_IASA, at::ftQn_SpecialLwTurn_Check, c::ftCo_Jump_CheckInput,
                     at::ftQn_SpecialLwLoop_CheckPass>,
     rk::none},
    {at::ftQn_SpecialAirLwLoop_IASA,
     sc::check_chain<at::ftQn_SpecialAirLwLoop_IASA, at::ftQn_SpecialLwTurn_Check, at::ftCo_800CB870>, rk::none},
    {at::ftQn_SpecialLwLoop_CheckPass,
     sc::check_then_enter<at::ftQn_SpecialLwLoop_CheckPass, at::ftCo_80099F1C, at::ftQn_SpecialLwLoop_Pass>, rk::r3},
    {at::ftQn_SpecialLwLoop_Pass, pass<at::ftQn_SpecialLwLoop_Pass, kAirLoop>, rk::none},
    {at::ftQn_SpecialLwLoop_Phys, sc::forward_each<at::ftQn_SpecialLwLoop_Phys, c::ft_80084F3C, at::ftColl_8007AEF8>,
     rk::none},
    {at::ftQn_SpecialAirLwLoop_Phys, air_phys<at::ftQn_SpecialAirLwLoop_Phys, 0x30, true>, rk::none},
    {at::ftQn_SpecialLwLoop_Coll,
     sm::when_ground_lost<at::ftQn_SpecialLwLoop_Coll, at::ft_80082708, at::ftQn_SpecialLwLoop_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirLwLoop_Coll,
     sc::when_true<at::ftQn_SpecialAirLwLoop_Coll, at::ft_80081D0C, at::ftQn_SpecialAirLwLoop_AirToGround>, rk::none},
    {at::ftQn_SpecialLwLoop_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialLwLoop_GroundToAir, true, kAirLoop, kSwitchFlags, AfterSwitch::create_reflector>,
     rk::none},
    {at::ftQn_SpecialAirLwLoop_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirLwLoop_AirToGround, false, kLoop, kSwitchFlags,
                       AfterSwitch::create_reflector>,
     rk::none},
    {at::ftQn_SpecialLw_CreateReflectHit, ftQn_SpecialLw_CreateReflectHit, rk::none},
    {at::ftQn_SpecialLwLoop_Enter, loop_enter<at::ftQn_SpecialLwLoop_Enter, kLoop>, rk::none},
    {at::ftQn_SpecialAirLwLoop_Enter, loop_enter<at::ftQn_SpecialAirLwLoop_Enter, kAirLoop>, rk::none},
    {at::ftQn_SpecialLw_Turn, ftQn_SpecialLw_Turn, rk::none},
    {at::ftQn_SpecialLwTurn_Anim, turn_anim<at::ftQn_SpecialLwTurn_Anim, 0x38>, rk::none},
    {at::ftQn_SpecialAirLwTurn_Anim, turn_anim<at::ftQn_SpecialAirLwTurn_Anim, 0x40>, rk::none},
    {at::ftQn_SpecialLwTurn_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirLwTurn_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialLwTurn_Phys, sc::forward_each<at::ftQn_SpecialLwTurn_Phys, c::ft_80084F3C, at::ftColl_8007AEF8>,
     rk::none},
    {at::ftQn_SpecialAirLwTurn_Phys, air_phys<at::ftQn_SpecialAirLwTurn_Phys, 0x30, true>, rk::none},
    {at::ftQn_SpecialLwTurn_Coll,
     sm::when_ground_lost<at::ftQn_SpecialLwTurn_Coll, at::ft_80082708, at::ftQn_SpecialLwTurn_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirLwTurn_Coll,
     sc::when_true<at::ftQn_SpecialAirLwTurn_Coll, at::ft_80081D0C, at::ftQn_SpecialAirLwTurn_GroundToAir>, rk::none},
    {at::ftQn_SpecialLwTurn_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialLwTurn_GroundToAir, true, kAirTurn, kSwitchFlags, AfterSwitch::arm_inline, 0x20>,
     rk::none},
    {at::ftQn_SpecialAirLwTurn_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialAirLwTurn_GroundToAir, false, kTurn, kSwitchFlags, AfterSwitch::arm_inline,
                       0x20>,
     rk::none},
    {at::ftQn_SpecialLwTurn_Check, ftQn_SpecialLwTurn_Check, rk::r3},
    {at::ftQn_SpecialLwHit_Check, ftQn_SpecialLwHit_Check, rk::r3},
    {at::ftQn_SpecialLwHit_Anim, ftQn_SpecialLwHit_Anim, rk::none},
    {at::ftQn_SpecialAirLwHit_Anim, ftQn_SpecialAirLwHit_Anim, rk::none},
    {at::ftQn_SpecialLwHit_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirLwHit_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialLwHit_Phys, sc::forward_each<at::ftQn_SpecialLwHit_Phys, c::ft_80084F3C, at::ftColl_8007AEF8>,
     rk::none},
    {at::ftQn_SpecialAirLwHit_Phys, air_phys<at::ftQn_SpecialAirLwHit_Phys, 0x30, true>, rk::none},
    {at::ftQn_SpecialLwHit_Coll,
     sm::when_ground_lost<at::ftQn_SpecialLwHit_Coll, at::ft_80082708, at::ftQn_SpecialLwHit_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirLwHit_Coll,
     sc::when_true<at::ftQn_SpecialAirLwHit_Coll, at::ft_80081D0C, at::ftQn_SpecialAirLwHit_AirToGround>, rk::none},
    {at::ftQn_SpecialLwHit_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialLwHit_GroundToAir, true, kAirHit, kSwitchFlags, AfterSwitch::set_call>,
     rk::none},
    {at::ftQn_SpecialAirLwHit_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirLwHit_AirToGround, false, kHit, kSwitchFlags, AfterSwitch::set_call>,
     rk::none},
    {at::ftQn_SpecialLwHit_SetCall, ftQn_SpecialLwHit_SetCall, rk::none},
    {at::ftQn_SpecialLwHit_Enter, ftQn_SpecialLwHit_Enter, rk::none},
    {at::ftQn_SpecialLwEnd_Anim, end_anim<at::ftQn_SpecialLwEnd_Anim>, rk::none},
    {at::ftQn_SpecialAirLwEnd_Anim, end_anim<at::ftQn_SpecialAirLwEnd_Anim>, rk::none},
    {at::ftQn_SpecialLwEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirLwEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialLwEnd_Phys, sc::forward<at::ftQn_SpecialLwEnd_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialAirLwEnd_Phys, air_phys<at::ftQn_SpecialAirLwEnd_Phys, 0x30, false>, rk::none},
    {at::ftQn_SpecialLwEnd_Coll,
     sm::when_ground_lost<at::ftQn_SpecialLwEnd_Coll, at::ft_80082708, at::ftQn_SpecialLwEnd_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirLwEnd_Coll,
     sc::when_true<at::ftQn_SpecialAirLwEnd_Coll, at::ft_80081D0C, at::ftQn_SpecialAirLwEnd_AirToGround>, rk::none},
    {at::ftQn_SpecialLwEnd_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialLwEnd_GroundToAir, true, kAirEnd, kEndSwitchFlags, AfterSwitch::nothing>,
     rk::none},
    {at::ftQn_SpecialAirLwEnd_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirLwEnd_AirToGround, false, kEnd, kEndSwitchFlags, AfterSwitch::nothing>,
     rk::none},
    {at::ftQn_SpecialLwEnd_Enter, sc::enter_state<at::ftQn_SpecialLwEnd_Enter, kEnd>, rk::none},
    {at::ftQn_SpecialAirLwEnd_Enter, sc::enter_state<at::ftQn_SpecialAirLwEnd_Enter, kAirEnd>, rk::none},
};
// The rows must stay sorted by address: a new one put in the wrong place stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The only function visible outside the anonymous namespace. The move can be reached by address
// after this has handed over the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispeciallw
