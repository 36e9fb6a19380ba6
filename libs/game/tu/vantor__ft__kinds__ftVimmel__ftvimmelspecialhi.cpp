// Vimmel's up special: the wind-up on the ground or in the air, the travel
// unseen in the stick's direction (along the floor, or through the air until
// a wall or the ceiling stops it), and the reappearance that ends in the wait
// state or the special fall; with the vanish item, the two effects and the
// sound the frame callbacks spawn once.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/teleport_travel.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialhi {
namespace {

namespace at {
// Addresses of the ports this unit implements, in ascending order. Each is the key of one row in
// kPorts, and several also serve as template arguments or stored callback words, so a changed
// value would move the row and those uses together.
constexpr u32 fn_80112ED8 = 0x80112ED8;
constexpr u32 ftVm_SpecialHi_80112F48 = 0x80112F48;
constexpr u32 ftVm_SpecialHi_80112FA8 = 0x80112FA8;
constexpr u32 fn_80113038 = 0x80113038;
constexpr u32 ftVm_SpecialHi_Enter = 0x801130D0;
constexpr u32 ftVm_SpecialAirHi_Enter = 0x8011312C;
constexpr u32 ftVm_SpecialHiStart_0_Anim = 0x80113194;
constexpr u32 ftVm_SpecialAirHiStart_0_Anim = 0x801131D0;
constexpr u32 ftVm_SpecialHiStart_0_IASA = 0x8011320C;
constexpr u32 ftVm_SpecialAirHiStart_0_IASA = 0x80113210;
constexpr u32 ftVm_SpecialHiStart_0_Phys = 0x80113214;
constexpr u32 ftVm_SpecialAirHiStart_0_Phys = 0x80113234;
constexpr u32 ftVm_SpecialHiStart_0_Coll = 0x80113278;
constexpr u32 ftVm_SpecialAirHiStart_0_Coll = 0x801132B4;
constexpr u32 ftVm_SpecialHi_80113324 = 0x80113324;
constexpr u32 ftVm_SpecialHi_80113390 = 0x80113390;
constexpr u32 ftVm_SpecialHiStart_1_Anim = 0x801133FC;
constexpr u32 ftVm_SpecialAirHiStart_1_Anim = 0x80113438;
constexpr u32 ftVm_SpecialHiStart_1_IASA = 0x80113474;
constexpr u32 ftVm_SpecialAirHiStart_1_IASA = 0x80113478;
constexpr u32 ftVm_SpecialHiStart_1_Phys = 0x8011347C;
constexpr u32 ftVm_SpecialAirHiStart_1_Phys = 0x8011349C;
constexpr u32 ftVm_SpecialHiStart_1_Coll = 0x801134A0;
constexpr u32 ftVm_SpecialAirHiStart_1_Coll = 0x80113540;
constexpr u32 ftVm_SpecialHi_8011374C = 0x8011374C;
constexpr u32 ftVm_SpecialHi_801137C8 = 0x801137C8;
constexpr u32 ftVm_SpecialHi_80113838 = 0x80113838;
constexpr u32 ftVm_SpecialHi_80113A30 = 0x80113A30;
constexpr u32 ftVm_SpecialHi_Anim = 0x80113C40;
constexpr u32 ftVm_SpecialAirHi_Anim = 0x80113C7C;
constexpr u32 ftVm_SpecialHi_IASA = 0x80113CDC;
constexpr u32 ftVm_SpecialAirHi_IASA = 0x80113CE0;
constexpr u32 ftVm_SpecialHi_Phys = 0x80113CE4;
constexpr u32 ftVm_SpecialAirHi_Phys = 0x80113D04;
constexpr u32 ftVm_SpecialHi_Coll = 0x80113D80;
constexpr u32 ftVm_SpecialAirHi_Coll = 0x80113DBC;
constexpr u32 ftVm_SpecialHi_80113E40 = 0x80113E40;
constexpr u32 ftVm_SpecialHi_80113EAC = 0x80113EAC;
constexpr u32 ftVm_SpecialHi_80113F68 = 0x80113F68;

// Routines called by address or handed to the callback templates. None of them has a row in
// kPorts, so this unit relies on another registration for them.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 it_802B1C60 = 0x802B1C60;
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace tt = teleport_travel;

// The up special's attributes (Vimmel's special attribute block).
constexpr u32 air_lift = 0x2C;          // f32, the air entry's vertical speed
constexpr u32 start_gravity = 0x30;     // f32, of the air start
constexpr u32 start_fall_speed = 0x34;  // f32
// Like Travel::landing_lag, this is handed to special_fall_at_end as an offset into the attribute
// block, not as a value.
constexpr u32 fall_drift = 0x58;        // f32, the special fall's

// The three ground states are 355 to 357 and the three air states 358 to 360, so a state's air
// twin is its number plus 3: wind-up 355 and 358, travel 356 and 359, reappearance 357 and 360.
constexpr u32 kGroundStart = 355, kAirStart = 358;
// This mask and the next differ in one bit, 0x4: it is set for the wind-up's exchange of ground
// and air and clear for the reappearance's. They cannot stand in for each other.
constexpr u32 kSwitchFlags = 0x0C4C508E;
constexpr u32 kReappearSwitchFlags = 0x0C4C508A;
constexpr u32 kVanishEffect = 1284, kReappearEffect = 1285;
constexpr u32 kSound = 115, kVolume = 127, kBalance = 64;
// The vanish item, the vanish effect and the reappearance effect all take their position from the
// joint of this one part.
constexpr u32 kEffectPart = 4;

// The parameters the teleport_travel templates are instantiated with. The commented numbers are
// byte offsets into the special attribute block, not values; after them come the motion states and
// the addresses of this unit's own ports. A new offset must match the loaded block's layout.
struct Travel {
  static constexpr u32 travel_frames = 0x38;    // s32
  static constexpr u32 landing_frames = 0x3C;   // f32, air travel frames before a landing counts
  static constexpr u32 stick_threshold = 0x40;  // f32, stick magnitude that chooses the direction
  static constexpr u32 speed_per_stick = 0x44;  // f32
  static constexpr u32 base_speed = 0x48;       // f32
  static constexpr u32 stop_angle = 0x50;       // s32, degrees above a right angle that stop the travel
  static constexpr u32 reappear_factor = 0x54;  // f32, on the saved speeds
  // The offset 0x4C lies between base_speed and stop_angle in the block, although it is listed
  // later here.
  static constexpr u32 drift_factor = 0x4C;     // f32, of the air reappearance's drift limit
  static constexpr u32 landing_lag = 0x5C;      // f32
  // Lands on a count not below the landing frames.
  static constexpr bool nan_landing_lands = true;
  static constexpr u32 kGroundTravel = 356, kAirTravel = 359, kGroundEnd = 357, kAirEnd = 360;
  // These addresses lead back to rows of kPorts, which bind them to teleport_travel templates
  // instantiated with this same struct. An address and its row must therefore be changed together,
  // or a transition would arrive at a different step.
  static constexpr u32 ground_start = at::ftVm_SpecialHi_80113838;
  static constexpr u32 air_start = at::ftVm_SpecialHi_80113A30;
  static constexpr u32 to_air_travel = at::ftVm_SpecialHi_8011374C;
  static constexpr u32 to_ground_travel = at::ftVm_SpecialHi_801137C8;
  static constexpr u32 ground_end = at::ftVm_SpecialHi_80113EAC;
  static constexpr u32 air_end = at::ftVm_SpecialHi_80113F68;
  static constexpr u32 air_travel_coll = at::ftVm_SpecialAirHiStart_1_Coll;
  // The same two callbacks that start_exchange and ftVm_SpecialHi_80113E40 write into cb_coll_pos
  // by hand.
  static constexpr u32 start_hook = at::fn_80112ED8;
  static constexpr u32 end_hook = at::fn_80113038;
};

// The direction is a single in the fighter record; it is widened here because set_fpr is given
// doubles.
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }

// The vanish appearance at the next frame callback, unless an effect is
// attached already.
void fn_80112ED8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80112ED8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // One mark guards all three: the effect step below sets it, so a second run while it stands
  // makes no second item, effect or sound.
  if (!state_effect::attached(cpu, fp)) {
    // The item step tests no mark of its own and relies on the check above. Called directly, it
    // spawns an item every time.
    call_from<self, at::ftVm_SpecialHi_80112F48>(cpu, {gobj});
    call_from<self, at::ftVm_SpecialHi_80112FA8>(cpu, {gobj});
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kSound, kVolume, kBalance});
  }
  // Cleared whether or not anything was spawned, so one installation of the callback gives one
  // run. Another run needs the word written again, as start_exchange does.
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// Spawns the vanish item at the effect part's joint, moved to depth zero, and passes on the
// fighter's facing direction.
void ftVm_SpecialHi_80112F48(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialHi_80112F48;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The position takes three singles, from r1 + 0x14 to r1 + 0x1F, inside the 48-byte frame just
  // entered. Taken before frame_enter, r1 would still point into the caller's frame.
  const u32 p = cpu.regs.gpr[1] + 0x14;
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kEffectPart), 0, p});
  // This has to follow the joint lookup, which writes the whole position and would overwrite the
  // zero. The two effects keep the joint's own depth.
  store_f32(cpu, p + 8, 0.0);
  // The direction travels in f1, beside the two integer arguments. It is set after the lookup
  // because f1 is a volatile register that a call may change.
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  call_from<self, at::it_802B1C60>(cpu, {gobj, p});
}

// Attaches the vanish effect at the part's joint. The position is looked up before the mark is
// tested, so that guest call happens even when nothing is spawned.
void ftVm_SpecialHi_80112FA8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialHi_80112FA8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 p = cpu.regs.gpr[1] + 0x10;
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kEffectPart), 0, p});
  // fn_80112ED8 has made the same test already; repeating it keeps a direct call to this port from
  // attaching a second effect.
  if (!state_effect::attached(cpu, fp)) {
    state_effect::spawn<self>(cpu, {kVanishEffect, gobj, p});
    state_effect::mark_attached(cpu, fp);
  }
  // Outside the condition, so it also runs for an effect that was attached earlier.
  state_effect::pause_in_hitlag(cpu, fp);
}

// The reappearance's counterpart of fn_80112ED8: an effect alone, without an item or a sound. The
// decision to spawn is left to accessory_once, which receives the spawning step as a closure.
void fn_80113038(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80113038;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    // The closure captures by reference and takes its scratch position from r1 when it runs, so it
    // must run before this function returns, while the 40-byte frame is still open.
    const u32 p = cpu.regs.gpr[1] + 0x10;
    call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kEffectPart), 0, p});
    state_effect::spawn<self>(cpu, {kReappearEffect, gobj, p});
  });
}

// Both entries share this body: Self is the port's own address, State the wind-up to start, and
// Air adds the lift. Neither installs a frame callback.
template <u32 Self, u32 State, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  // The count of air travel frames starts from zero at each use; a count left from an earlier use
  // would reach the landing frames too soon.
  rt::write32(cpu, fp + tt::air_frames, 0);
  // The lift replaces the vertical speed rather than adding to it, and the horizontal speed is
  // kept. It is copied as a raw word, so its bits reach the fighter unchanged. The ground entry
  // sets no speed.
  if constexpr (Air) rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, sa + air_lift));
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Called after the state change, so that it works on the wind-up just entered and not on the
  // state before it.
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// Physics of the air wind-up: a fall with the move's own gravity and speed limit, then the common
// drift.
void ftVm_SpecialAirHiStart_0_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialAirHiStart_0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  // Both attributes pass through two stack words, r1 + 8 and r1 + 12, before they reach the
  // registers. They are singles already, so storing and reloading leaves the values as they were.
  const u32 slots = cpu.regs.gpr[1] + 8;
  store_f32(cpu, slots, f32_at(cpu, sa + start_gravity));
  store_f32(cpu, slots + 4, f32_at(cpu, sa + start_fall_speed));
  // f1 carries the gravity and f2 the fall speed; the fighter pointer goes in r3 through the
  // call's argument list.
  set_fpr(cpu.regs, 1, f32_at(cpu, slots));
  set_fpr(cpu.regs, 2, f32_at(cpu, slots + 4));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
}

// Land when the fighter has landed, else the ledge catch in the facing
// direction (its result not used).
template <u32 Self, class Land>
void land_or_catch_ledge(Cpu& cpu, u32 gobj, Land land) {
  // The sign is passed as an unsigned word, so a direction of -1 reaches the check as 0xFFFFFFFF.
  const i32 side = ft_facing_sign(cpu, gobj_user_data(cpu, gobj));
  // A nonzero result means ground, and it wins: the ledge is tried only when the check found no
  // landing.
  if (call_from<Self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(side)}) != 0)
    land();
  else
    call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj});
}

// The air start lands, or tries the ledge.
void ftVm_SpecialAirHiStart_0_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialAirHiStart_0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The landing runs through the port's address, which turns the air wind-up 358 into the ground
  // wind-up 355 at the same frame.
  land_or_catch_ledge<self>(cpu, gobj, [&] { call_from<self, at::ftVm_SpecialHi_80113390>(cpu, {gobj}); });
}

// The situation changed (into the air by ftCommon_8007D60C, which leaves the
// jumps alone, or onto the ground), then State at the frame reached.
template <u32 Self, bool ToAir>
void keep_frame(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags, f64 rate) {
  // The situation changes before the motion state, so the new state is entered with the fighter
  // already in the air or on the ground. ToAir picks the routine at compile time.
  call_from<Self, ToAir ? at::ftCommon_8007D60C : at::ftCommon_8007D7FC>(cpu, {fp});
  // The current animation frame is passed as the start frame: a wind-up that loses the floor at
  // frame 12 goes on in state 358 from frame 12, not from the beginning.
  sc::change_motion_state<Self>(cpu, gobj, state, flags, f32_at(cpu, fp + f::anim_frame), rate);
}

// Instantiated twice: ftVm_SpecialHi_80113324 goes into the air to state 358, and
// ftVm_SpecialHi_80113390 goes to the ground to state 355.
template <u32 Self, bool ToAir, u32 State>
void start_exchange(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  keep_frame<Self, ToAir>(cpu, gobj, fp, State, kSwitchFlags, 1.0);
  // Written after the state change, so the callback stands whatever that change left in the word.
  // If the effect is still marked as attached, the callback only clears itself.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80112ED8);
}

// Takes a reappearance that lost the floor from state 357 to 360 at the same frame. The ground
// state's collision row calls it when ft_800827A0 returns false.
void ftVm_SpecialHi_80113E40(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  keep_frame<at::ftVm_SpecialHi_80113E40, true>(cpu, gobj, fp, Travel::kAirEnd, kReappearSwitchFlags, 1.0);
  // Installed again after the change, with the reappearance's callback and not the wind-up's.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80113038);
}

namespace be = body_entry;

// Rows wrapped in be::r3 are functions that take the object as an argument; the others are used as
// ports directly. On the ground the move runs from ftVm_SpecialHi_Enter to the end of the wind-up
// animation, then ftVm_SpecialHi_80113838, the travel and ftVm_SpecialHi_80113EAC; in the air the
// matching steps are ftVm_SpecialHi_80113A30 and ftVm_SpecialHi_80113F68. All six IASA rows are
// empty, so those callbacks do nothing.
constexpr Port kPorts[] = {
    {at::fn_80112ED8, be::r3<fn_80112ED8>, rk::none},
    {at::ftVm_SpecialHi_80112F48, be::r3<ftVm_SpecialHi_80112F48>, rk::none},
    {at::ftVm_SpecialHi_80112FA8, be::r3<ftVm_SpecialHi_80112FA8>, rk::none},
    {at::fn_80113038, be::r3<fn_80113038>, rk::none},
    {at::ftVm_SpecialHi_Enter, be::r3<enter<at::ftVm_SpecialHi_Enter, kGroundStart, false>>, rk::none},
    {at::ftVm_SpecialAirHi_Enter, be::r3<enter<at::ftVm_SpecialAirHi_Enter, kAirStart, true>>, rk::none},
    {at::ftVm_SpecialHiStart_0_Anim, sc::on_animation_end<at::ftVm_SpecialHiStart_0_Anim, at::ftVm_SpecialHi_80113838>,
     rk::none},
    {at::ftVm_SpecialAirHiStart_0_Anim,
     sc::on_animation_end<at::ftVm_SpecialAirHiStart_0_Anim, at::ftVm_SpecialHi_80113A30>, rk::none},
    {at::ftVm_SpecialHiStart_0_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirHiStart_0_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialHiStart_0_Phys, sc::forward<at::ftVm_SpecialHiStart_0_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirHiStart_0_Phys, be::r3<ftVm_SpecialAirHiStart_0_Phys>, rk::none},
    {at::ftVm_SpecialHiStart_0_Coll,
     sm::when_false<at::ftVm_SpecialHiStart_0_Coll, at::ft_80082708, at::ftVm_SpecialHi_80113324>, rk::none},
    {at::ftVm_SpecialAirHiStart_0_Coll, be::r3<ftVm_SpecialAirHiStart_0_Coll>, rk::none},
    {at::ftVm_SpecialHi_80113324, be::r3<start_exchange<at::ftVm_SpecialHi_80113324, true, kAirStart>>, rk::none},
    {at::ftVm_SpecialHi_80113390, be::r3<start_exchange<at::ftVm_SpecialHi_80113390, false, kGroundStart>>, rk::none},
    {at::ftVm_SpecialHiStart_1_Anim,
     be::r3<tt::travel_anim<at::ftVm_SpecialHiStart_1_Anim, at::ftVm_SpecialHi_80113EAC>>, rk::none},
    {at::ftVm_SpecialAirHiStart_1_Anim,
     be::r3<tt::travel_anim<at::ftVm_SpecialAirHiStart_1_Anim, at::ftVm_SpecialHi_80113F68>>, rk::none},
    {at::ftVm_SpecialHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialHiStart_1_Phys,
     sc::forward<at::ftVm_SpecialHiStart_1_Phys, at::ftCommon_SetSelfMovementFromGroundedMovement>, rk::none},
    {at::ftVm_SpecialAirHiStart_1_Phys, rt::empty_port, rk::none},
    {at::ftVm_SpecialHiStart_1_Coll, be::r3<tt::ground_travel_coll<Travel, at::ftVm_SpecialHiStart_1_Coll>>, rk::none},
    {at::ftVm_SpecialAirHiStart_1_Coll, be::r3<tt::air_travel_coll<Travel>>, rk::none},
    {at::ftVm_SpecialHi_8011374C, be::r3<tt::to_air_travel<Travel>>, rk::none},
    {at::ftVm_SpecialHi_801137C8, be::r3<tt::to_ground_travel<Travel>>, rk::none},
    {at::ftVm_SpecialHi_80113838, be::r3<tt::ground_start<Travel>>, rk::none},
    {at::ftVm_SpecialHi_80113A30, be::r3<tt::air_start<Travel>>, rk::none},
    {at::ftVm_SpecialHi_Anim, tt::end_anim<at::ftVm_SpecialHi_Anim>, rk::none},
    {at::ftVm_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftVm_SpecialAirHi_Anim, 32, 1, 0, 1, fall_drift, Travel::landing_lag>, rk::none},
    {at::ftVm_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialHi_Phys, sc::forward<at::ftVm_SpecialHi_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirHi_Phys, tt::end_air_phys<Travel, at::ftVm_SpecialAirHi_Phys>, rk::none},
    {at::ftVm_SpecialHi_Coll, sm::when_false<at::ftVm_SpecialHi_Coll, at::ft_800827A0, at::ftVm_SpecialHi_80113E40>,
     rk::none},
    {at::ftVm_SpecialAirHi_Coll, tt::end_air_coll<Travel, at::ftVm_SpecialAirHi_Coll>, rk::none},
    {at::ftVm_SpecialHi_80113E40, be::r3<ftVm_SpecialHi_80113E40>, rk::none},
    {at::ftVm_SpecialHi_80113EAC, be::r3<tt::ground_end<Travel>>, rk::none},
    {at::ftVm_SpecialHi_80113F68, be::r3<tt::air_end<Travel>>, rk::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The one function with external linkage in this unit. Until it has run, the addresses above are
// not bound to these bodies.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialhi
