// Quenti's side special: a start that slows the fighter and holds it in the
// air for a few frames, a dash that records the fighter's last four
// positions and root rotations for the illusion item's after-image, and an
// end that brakes (in the air, into the special fall); the accessors the
// illusion item reads the record through.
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
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecials {
namespace {

namespace at {
// Addresses under which kPorts registers the functions here and call_from reaches them. They are
// listed in ascending order, the order kPorts has to follow too.
constexpr u32 ftQn_SpecialS_CreateGFX = 0x800E9DF8;
constexpr u32 ftQn_SpecialS_CheckGhostRemove = 0x800E9E78;
constexpr u32 ftQn_SpecialS_GetCmdVar2 = 0x800E9EA0;
constexpr u32 ftQn_SpecialS_CopyGhostPosIndexed = 0x800E9EAC;
constexpr u32 ftQn_SpecialS_ReturnFloatVarIndexed = 0x800E9ED4;
constexpr u32 ftQn_SpecialSStart_Enter = 0x800E9EE8;
constexpr u32 ftQn_SpecialAirSStart_Enter = 0x800E9F6C;
constexpr u32 ftQn_SpecialSStart_Anim = 0x800EA004;
constexpr u32 ftQn_SpecialAirSStart_Anim = 0x800EA040;
constexpr u32 ftQn_SpecialSStart_IASA = 0x800EA07C;
constexpr u32 ftQn_SpecialAirSStart_IASA = 0x800EA080;
constexpr u32 ftQn_SpecialSStart_Phys = 0x800EA084;
constexpr u32 ftQn_SpecialAirSStart_Phys = 0x800EA0BC;
constexpr u32 ftQn_SpecialSStart_Coll = 0x800EA128;
constexpr u32 ftQn_SpecialAirSStart_Coll = 0x800EA164;
constexpr u32 ftQn_SpecialSStart_GroundToAir = 0x800EA1D4;
constexpr u32 ftQn_SpecialAirSStart_AirToGround = 0x800EA234;
constexpr u32 ftQn_SpecialS_Anim = 0x800EA294;
constexpr u32 ftQn_SpecialAirS_Anim = 0x800EA344;
constexpr u32 ftQn_SpecialS_IASA = 0x800EA3F4;
constexpr u32 ftQn_SpecialAirS_IASA = 0x800EA438;
constexpr u32 ftQn_SpecialS_Phys = 0x800EA47C;
constexpr u32 ftQn_SpecialAirS_Phys = 0x800EA534;
constexpr u32 ftQn_SpecialS_Coll = 0x800EA5EC;
constexpr u32 ftQn_SpecialAirS_Coll = 0x800EA628;
constexpr u32 ftQn_SpecialS_GroundToAir = 0x800EA698;
constexpr u32 ftQn_SpecialAirS_AirToGround = 0x800EA700;
constexpr u32 ftQn_SpecialS_Enter = 0x800EA768;
constexpr u32 ftQn_SpecialAirS_Enter = 0x800EA838;
constexpr u32 ftQn_SpecialSEnd_Anim = 0x800EA908;
constexpr u32 ftQn_SpecialAirSEnd_Anim = 0x800EA944;
constexpr u32 ftQn_SpecialSEnd_IASA = 0x800EA9A4;
constexpr u32 ftQn_SpecialAirSEnd_IASA = 0x800EA9A8;
constexpr u32 ftQn_SpecialSEnd_Phys = 0x800EA9AC;
constexpr u32 ftQn_SpecialAirSEnd_Phys = 0x800EAA8C;
constexpr u32 ftQn_SpecialSEnd_Coll = 0x800EAB90;
constexpr u32 ftQn_SpecialAirSEnd_Coll = 0x800EABCC;
constexpr u32 ftQn_SpecialSEnd_Enter = 0x800EAC50;
constexpr u32 ftQn_SpecialAirSEnd_Enter = 0x800EACD8;

// Call targets only: none of these has an entry in kPorts.
constexpr u32 ftPartGetRotX = 0x80075E78;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80085088 = 0x80085088;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 it_8029CEB4 = 0x8029CEB4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Offsets from the fighter data pointer. Both start entries clear the request, and dash_anim
// clears it again when it acts on it.
constexpr u32 illusion_request = 0x2208;  // command variable 2: 1 asks for the illusion
constexpr u32 gravity_delay = 0x2340;     // s32, frames left before gravity applies
// The record is packed tightly: 4 slots of 12 bytes from 0x2344 end at 0x2374, where the rotations
// begin, and 4 floats from there end at 0x2384, where the illusion handle sits. A fifth slot would
// need all three offsets rethought.
constexpr u32 ghost_positions = 0x2344;   // 4 x Vec3, slot 0 the newest
constexpr u32 ghost_rotations = 0x2374;   // 4 x f32
constexpr u32 illusion = 0x2384;          // GObj of the illusion last spawned
constexpr u32 kGhostSlots = 4;
constexpr u32 kVec3 = 12;
constexpr FlagBit illusion_out = f::state_flag_o;

// Special attributes (f32).
constexpr u32 start_delay = 0x24;
// Divides the speed the fighter brings into the start, so a larger value slows it more: a speed of
// 1.5 with a divisor of 3 leaves 0.5.
constexpr u32 start_divisor = 0x28;
constexpr u32 start_air_decel = 0x2C;
constexpr u32 start_gravity = 0x30;
constexpr u32 end_ground_vel = 0x34;
constexpr u32 end_ground_decel = 0x38;
constexpr u32 end_air_vel = 0x3C;
constexpr u32 end_air_decel = 0x40;
constexpr u32 end_delay = 0x44;
constexpr u32 end_gravity = 0x48;
constexpr u32 end_fall_drift = 0x4C;
// Read in two places, the special fall after the air end and the landing during it, so one value
// sets the lag for both.
constexpr u32 end_landing_lag = 0x50;

// The six states are consecutive, ground states first, and each air state is its ground state plus
// 3. ftQn_SpecialS_CheckGhostRemove relies on the unbroken range from kStart to kAirEnd.
constexpr u32 kStart = 347, kDash = 348, kEnd = 349, kAirStart = 350, kAirDash = 351, kAirEnd = 352;
constexpr u32 kDashEffect = 1165;
constexpr u32 kQuenti = 1;
constexpr u32 kQuentiIllusion = 56, kPirrowIllusion = 57;
constexpr u32 kPhaseEntry = 0x800;
// Flags for the changes between ground and air within one phase. The start and the dash each have
// their own set, while a new dash or end passes kPhaseEntry.
constexpr u32 kStartSwitch = 0x0C4C5880, kDashSwitch = 0x0C4C5884;
constexpr u32 kSpecialButton = 0x200;

// The fighter holds a pointer to its special attributes, so an attribute takes two reads: the
// pointer, then the float at the offset.
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attrs(cpu, fp) + offset); }
u32 ghost_position(u32 fp, u32 slot) { return fp + ghost_positions + kVec3 * slot; }
u32 ghost_rotation(u32 fp, u32 slot) { return fp + ghost_rotations + 4 * slot; }

// Gives -1 only for a facing below zero; a facing of exactly zero counts as 1.
i32 ledge_side(Cpu& cpu, u32 fp) { return fcmp_less(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0) ? -1 : 1; }

// The root part's rotation, as ftPartGetRotX gives it in f1.
template <u32 Self>
f64 root_rotation(Cpu& cpu, u32 fp) {
  // The result comes back in f1, so it has to be read before another call or set_fpr replaces it.
  call_from<Self, at::ftPartGetRotX>(cpu, {fp, 0});
  return cpu.regs.fpr[1].ps0;
}

// Every slot of the record holds this frame's position and rotation.
template <u32 Self>
void start_ghosts(Cpu& cpu, u32 fp) {
  // The unsigned counter is tested before it is decremented, so the body sees slots 3, 2, 1, 0 and
  // the loop stops without wrapping. Filling all four slots means a reader never meets positions
  // left from an earlier dash, even before four frames have been recorded.
  for (u32 slot = kGhostSlots; slot-- > 0;) copy_words(cpu, ghost_position(fp, slot), fp + f::cur_pos, kVec3);
  // Asked for once and kept, so the four rotations are identical and the callee runs a single
  // time.
  const f64 rotation = root_rotation<Self>(cpu, fp);
  for (u32 slot = kGhostSlots; slot-- > 0;) store_f32(cpu, ghost_rotation(fp, slot), rotation);
}

// The record one frame older, this frame's values in slot 0.
template <u32 Self>
void shift_ghosts(Cpu& cpu, u32 fp) {
  // Goes from the oldest slot down, because each slot must be read before it is overwritten. With
  // A, B, C, D in slots 0 to 3 the loop leaves A, A, B, C, and D is dropped; running upwards would
  // spread A over every slot.
  for (u32 slot = kGhostSlots - 1; slot > 0; --slot)
    copy_words(cpu, ghost_position(fp, slot), ghost_position(fp, slot - 1), kVec3);
  // Slot 0 is free to overwrite only now that its old value has moved to slot 1.
  copy_words(cpu, ghost_position(fp, 0), fp + f::cur_pos, kVec3);
  // Same order as for the positions. The floats are moved as raw words, so their bits are
  // unchanged.
  for (u32 slot = kGhostSlots - 1; slot > 0; --slot)
    rt::write32(cpu, ghost_rotation(fp, slot), rt::read32(cpu, ghost_rotation(fp, slot - 1)));
  store_f32(cpu, ghost_rotation(fp, 0), root_rotation<Self>(cpu, fp));
}

// The decel argument is an attribute offset, not a rate. The rate is loaded into f1, where the
// callee takes its float argument, directly before the call.
template <u32 Self>
void air_decelerate(Cpu& cpu, u32 fp, u32 decel) {
  set_fpr(cpu.regs, 1, attr(cpu, fp, decel));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

template <u32 Self>
void store_delay(Cpu& cpu, u32 fp, u32 delay) {
  // The attribute is a float but the counter is an integer, so 5.0 is stored as 5. The cast to u32
  // only suits write32; the field is still read as signed.
  rt::write32(cpu, fp + gravity_delay, u32(float_to_int<Self>(cpu, 0, attr(cpu, fp, delay))));
}

// Runs as a callback: dash_enter stores this function's address in the fighter's cb_coll_pos
// field. The spawn goes through accessory_once, which keeps it to one effect for each dash entry.
void ftQn_SpecialS_CreateGFX(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialS_CreateGFX;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    // Two reads: the first gives the parts table, the second the first word in it, which is the
    // root part's object.
    const u32 root = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    // The effect receives the address of the facing direction, not its value.
    state_effect::spawn<self>(cpu, {kDashEffect, gobj, root, fp + f::facing_dir});
  });
}

// Returns 1 when the fighter is in none of the six states of this special. The subtraction is
// unsigned, so one comparison covers both ends: 349 gives 2 and returns 0, 353 gives 6 and returns
// 1, and 346 wraps to a huge number and also returns 1.
void ftQn_SpecialS_CheckGhostRemove(Cpu& cpu) {
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::motion_state_id);
  cpu.regs.gpr[3] = state - kStart > kAirEnd - kStart ? 1 : 0;
}

// Reads the request without clearing it; consuming it is left to dash_anim.
void ftQn_SpecialS_GetCmdVar2(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + illusion_request);
}

// Takes the fighter object in r3, the slot in r4 and the destination address in r5. The slot has
// to be 0 to 3, with 0 the newest; the destination needs room for 12 bytes.
void ftQn_SpecialS_CopyGhostPosIndexed(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, cpu.regs.gpr[5], ghost_position(fp, cpu.regs.gpr[4]), kVec3);
}

// Takes the same slot numbers as the position accessor, so one index gives a matching position and
// rotation. The result is returned in f1.
void ftQn_SpecialS_ReturnFloatVarIndexed(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_fpr(cpu.regs, 1, f32_at(cpu, ghost_rotation(fp, cpu.regs.gpr[4])));
}

// Enters the ground start from the speed the fighter already has. The request and the illusion
// handle are cleared first, so nothing from an earlier use of the move reaches the coming dash.
void ftQn_SpecialSStart_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialSStart_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + illusion_request, 0);
  // The delay is loaded on the ground as well, because the fighter may leave the ground during the
  // start, and the switch to the air state does not reload it.
  store_delay<self>(cpu, fp, start_delay);
  rt::write32(cpu, fp + illusion, 0);
  store_f32(cpu, fp + f::ground_vel, ppc::fdivs(f32_at(cpu, fp + f::ground_vel), attr(cpu, fp, start_divisor)));
  sc::change_motion_state<self>(cpu, gobj, kStart, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftQn_SpecialAirSStart_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSStart_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + illusion_request, 0);
  store_delay<self>(cpu, fp, start_delay);
  rt::write32(cpu, fp + illusion, 0);
  // Vertical speed is removed outright while horizontal speed is only divided, so the fighter
  // neither rises nor drops at the moment the start begins.
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), attr(cpu, fp, start_divisor)));
  sc::change_motion_state<self>(cpu, gobj, kAirStart, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Every mid-air jump counts as used.
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
}

void ftQn_SpecialSStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Gravity plays no part on the ground, but the count still runs, so a fighter that slides off an
  // edge has only the rest of the delay left.
  delayed_gravity::count_down(cpu, gobj_user_data(cpu, gobj), gravity_delay);
  call_from<self, c::ft_80084F3C>(cpu, {gobj});
}

void ftQn_SpecialAirSStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The gravity attribute is handed over on each call; the helper decides from the remaining delay
  // whether it applies yet. Horizontal braking below does not wait for the delay.
  delayed_gravity::fall_after_delay<self>(cpu, fp, gravity_delay, attr(cpu, fp, start_gravity));
  air_decelerate<self>(cpu, fp, start_air_decel);
}

// Coll of an air state: the switch onto the ground on landing, else the
// ledge catch.
template <u32 Self, u32 Switch>
void land_or_ledge(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  // The ledge side is worked out before the helper runs, from the facing the fighter has at that
  // point. The lambda is the landing branch and enters the matching ground state through Switch.
  sm::land_or_catch_ledge<Self>(cpu, gobj, ledge_side(cpu, gobj_user_data(cpu, gobj)),
                                [&] { call_from<Self, Switch>(cpu, {gobj}); });
}

// The switches keep the animation frame reached.
template <u32 Self, bool ToAir, u32 State, u32 Flags, bool ClearRequest>
void switch_keep_frame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The ground or air change comes before the state change, and the animation frame is read after
  // it. Passing that frame on lets the new state resume where the old one was: leaving the ground
  // at frame 12 starts the air state at frame 12.
  call_from<Self, ToAir ? at::ftCommon_8007D60C : at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + f::anim_frame));
  // Set for the dash switches only: a request still pending when the dash changes between ground
  // and air is dropped. The position record is not restarted here, so the after-image carries on
  // across the change.
  if constexpr (ClearRequest) rt::write32(cpu, fp + illusion_request, 0);
}

// Dash: into the end once the animation has run out; then, in the same
// call, the illusion when the action script asks for it.
template <u32 Self, u32 Frame, u32 EndEnter>
void dash_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // There is deliberately no return here: a request made on the dash's last frame still produces
  // its illusion, although the fighter is already in the end state.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, EndEnter>(cpu, {gobj});
  // Only the exact value 1 counts; any other value is left in place.
  if (rt::read32(cpu, fp + illusion_request) != 1) return;
  // Cleared before the spawn is tried, so one request leads to one attempt, even if that attempt
  // yields no item.
  rt::write32(cpu, fp + illusion_request, 0);
  // Every fighter kind other than kQuenti gets the second item kind.
  const u32 kind = rt::read32(cpu, fp + f::kind) == kQuenti ? kQuentiIllusion : kPirrowIllusion;
  // The facing goes in f1, separate from the integer arguments in the call below, which passes the
  // position by address.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<Self, at::it_8029CEB4>(cpu, {gobj, fp + f::cur_pos, kind});
  // Without an item the handle keeps the value it had, and the flag is not set here.
  if (item == 0) return;
  rt::write32(cpu, fp + illusion, item);
  set_flag(cpu, fp, illusion_out, true);
}

// The special button cuts the dash short; the end state follows the
// airborne flag, not the dash state.
template <u32 Self>
void dash_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) == 0) return;
  // Needed because this body serves both dash states: entering the wrong end would set the speed
  // field of the other kind of movement.
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<Self, at::ftQn_SpecialAirSEnd_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftQn_SpecialSEnd_Enter>(cpu, {gobj});
}

// Each call pushes one entry after the motion callee has run, so slot 3 holds the values from
// three calls earlier. Motion takes the object, while the record is kept in its fighter data.
template <u32 Self, u32 Motion>
void dash_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, Motion>(cpu, {gobj});
  shift_ghosts<Self>(cpu, gobj_user_data(cpu, gobj));
}

// Starts the record after the state change, so the root rotation is asked for once the dash state
// is in place. The gravity delay is not touched; the end loads its own.
template <u32 Self, u32 Frame, u32 State>
void dash_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, kPhaseEntry);
  start_ghosts<Self>(cpu, fp);
  // Stores an address rather than calling it, so the effect appears when the fighter's callback is
  // run, not during this entry.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialS_CreateGFX);
}

// Does nothing until the animation is over, then hands the fighter to the special fall with its
// drift and landing lag from the attributes.
void ftQn_SpecialAirSEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  sm::special_fall<self>(cpu, gobj, 1, 0, 1, attr(cpu, fp, end_fall_drift), attr(cpu, fp, end_landing_lag));
}

void ftQn_SpecialSEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialSEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  delayed_gravity::count_down(cpu, fp, gravity_delay);
  // The rate must be in f1 for the first callee. Braking comes before the conversion to self
  // movement, so the movement follows the reduced ground speed. The first callee takes the fighter
  // data, the second the object.
  set_fpr(cpu.regs, 1, attr(cpu, fp, end_ground_decel));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  shift_ghosts<self>(cpu, fp);
}

void ftQn_SpecialAirSEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  delayed_gravity::fall_after_delay<self>(cpu, fp, gravity_delay, attr(cpu, fp, end_gravity));
  air_decelerate<self>(cpu, fp, end_air_decel);
  // The record keeps moving through the end as well, so the after-image goes on following the
  // fighter while it brakes.
  shift_ghosts<self>(cpu, fp);
}

void ftQn_SpecialAirSEnd_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Landing here does not switch to the ground end state, unlike the start and the dash: it goes
  // to the special landing. The lag is put in f1 inside the lambda, right before the call that
  // takes it, so nothing the helper does earlier can replace it.
  sm::land_or_catch_ledge<self>(cpu, gobj, ledge_side(cpu, fp), [&] {
    set_fpr(cpu.regs, 1, attr(cpu, fp, end_landing_lag));
    call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
  });
}

// The end's entry: the speed it brakes from, the gravity delay of the end,
// and the flag the illusion's spawn also sets.
template <u32 Self>
void end_entry_stores(Cpu& cpu, u32 fp) {
  // Overwrites whatever is left of the start's count. The speed itself is stored by the two
  // callers, before their state change.
  store_delay<Self>(cpu, fp, end_delay);
  // Set whether or not the dash spawned an item, so the flag alone does not tell that one exists;
  // the illusion field holds the handle.
  set_flag(cpu, fp, illusion_out, true);
}

void ftQn_SpecialSEnd_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialSEnd_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Replaces the dash speed instead of scaling it. The facing gives the sign: an attribute of 2.0
  // with a facing of -1 stores -2.0.
  store_f32(cpu, fp + f::ground_vel, ppc::fmuls(attr(cpu, fp, end_ground_vel), f32_at(cpu, fp + f::facing_dir)));
  sc::change_motion_state<self>(cpu, gobj, kEnd, kPhaseEntry);
  end_entry_stores<self>(cpu, fp);
}

void ftQn_SpecialAirSEnd_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirSEnd_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Air counterpart of the ground end: the horizontal part is set from attribute and facing, and
  // the vertical part is cleared so that the end's own delay starts from level flight.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(attr(cpu, fp, end_air_vel), f32_at(cpu, fp + f::facing_dir)));
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kAirEnd, kPhaseEntry);
  end_entry_stores<self>(cpu, fp);
}

// Pairs each address with its function and the register its result comes back in. The start and
// end IASA entries are empty, so only the dash can be cut short by input. A ground end that loses
// its footing goes to the ordinary fall, not to the air end.
constexpr Port kPorts[] = {
    {at::ftQn_SpecialS_CreateGFX, ftQn_SpecialS_CreateGFX, rk::none},
    {at::ftQn_SpecialS_CheckGhostRemove, ftQn_SpecialS_CheckGhostRemove, rk::r3},
    {at::ftQn_SpecialS_GetCmdVar2, ftQn_SpecialS_GetCmdVar2, rk::r3},
    {at::ftQn_SpecialS_CopyGhostPosIndexed, ftQn_SpecialS_CopyGhostPosIndexed, rk::none},
    {at::ftQn_SpecialS_ReturnFloatVarIndexed, ftQn_SpecialS_ReturnFloatVarIndexed, rk::f1},
    {at::ftQn_SpecialSStart_Enter, ftQn_SpecialSStart_Enter, rk::none},
    {at::ftQn_SpecialAirSStart_Enter, ftQn_SpecialAirSStart_Enter, rk::none},
    {at::ftQn_SpecialSStart_Anim, sc::on_animation_end<at::ftQn_SpecialSStart_Anim, at::ftQn_SpecialS_Enter>, rk::none},
    {at::ftQn_SpecialAirSStart_Anim, sc::on_animation_end<at::ftQn_SpecialAirSStart_Anim, at::ftQn_SpecialAirS_Enter>,
     rk::none},
    {at::ftQn_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialSStart_Phys, ftQn_SpecialSStart_Phys, rk::none},
    {at::ftQn_SpecialAirSStart_Phys, ftQn_SpecialAirSStart_Phys, rk::none},
    {at::ftQn_SpecialSStart_Coll,
     sm::when_ground_lost<at::ftQn_SpecialSStart_Coll, at::ft_80082708, at::ftQn_SpecialSStart_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirSStart_Coll,
     land_or_ledge<at::ftQn_SpecialAirSStart_Coll, at::ftQn_SpecialAirSStart_AirToGround>, rk::none},
    {at::ftQn_SpecialSStart_GroundToAir,
     switch_keep_frame<at::ftQn_SpecialSStart_GroundToAir, true, kAirStart, kStartSwitch, false>, rk::none},
    {at::ftQn_SpecialAirSStart_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirSStart_AirToGround, false, kStart, kStartSwitch, false>, rk::none},
    {at::ftQn_SpecialS_Anim, dash_anim<at::ftQn_SpecialS_Anim, 0x30, at::ftQn_SpecialSEnd_Enter>, rk::none},
    {at::ftQn_SpecialAirS_Anim, dash_anim<at::ftQn_SpecialAirS_Anim, 0x28, at::ftQn_SpecialAirSEnd_Enter>, rk::none},
    {at::ftQn_SpecialS_IASA, dash_iasa<at::ftQn_SpecialS_IASA>, rk::none},
    {at::ftQn_SpecialAirS_IASA, dash_iasa<at::ftQn_SpecialAirS_IASA>, rk::none},
    {at::ftQn_SpecialS_Phys, dash_phys<at::ftQn_SpecialS_Phys, at::ft_80085088>, rk::none},
    {at::ftQn_SpecialAirS_Phys, dash_phys<at::ftQn_SpecialAirS_Phys, at::ft_80085134>, rk::none},
    {at::ftQn_SpecialS_Coll,
     sm::when_ground_lost<at::ftQn_SpecialS_Coll, at::ft_80082708, at::ftQn_SpecialS_GroundToAir>, rk::none},
    {at::ftQn_SpecialAirS_Coll, land_or_ledge<at::ftQn_SpecialAirS_Coll, at::ftQn_SpecialAirS_AirToGround>, rk::none},
    {at::ftQn_SpecialS_GroundToAir, switch_keep_frame<at::ftQn_SpecialS_GroundToAir, true, kAirDash, kDashSwitch, true>,
     rk::none},
    {at::ftQn_SpecialAirS_AirToGround,
     switch_keep_frame<at::ftQn_SpecialAirS_AirToGround, false, kDash, kDashSwitch, true>, rk::none},
    {at::ftQn_SpecialS_Enter, dash_enter<at::ftQn_SpecialS_Enter, 0x38, kDash>, rk::none},
    {at::ftQn_SpecialAirS_Enter, dash_enter<at::ftQn_SpecialAirS_Enter, 0x40, kAirDash>, rk::none},
    {at::ftQn_SpecialSEnd_Anim, sc::on_animation_end<at::ftQn_SpecialSEnd_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftQn_SpecialAirSEnd_Anim, ftQn_SpecialAirSEnd_Anim, rk::none},
    {at::ftQn_SpecialSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialSEnd_Phys, ftQn_SpecialSEnd_Phys, rk::none},
    {at::ftQn_SpecialAirSEnd_Phys, ftQn_SpecialAirSEnd_Phys, rk::none},
    {at::ftQn_SpecialSEnd_Coll,
     sm::when_ground_lost<at::ftQn_SpecialSEnd_Coll, at::ft_800827A0, c::ftCo_Fall_Enter, 0x20>, rk::none},
    {at::ftQn_SpecialAirSEnd_Coll, ftQn_SpecialAirSEnd_Coll, rk::none},
    {at::ftQn_SpecialSEnd_Enter, ftQn_SpecialSEnd_Enter, rk::none},
    {at::ftQn_SpecialAirSEnd_Enter, ftQn_SpecialAirSEnd_Enter, rk::none},
};
// Stops the build if an entry is out of address order, so a new port has to be inserted by its
// address rather than appended.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside this unit; all the others sit in the unnamed namespace and are
// reached through the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecials
