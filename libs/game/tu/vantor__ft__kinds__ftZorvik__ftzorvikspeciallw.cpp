// Zorvik's down special: a thunder bolt called down onto the fighter. The
// waiting loop spawns the bolt at the script's flag and each frame tests
// whether its tip has reached the fighter; a strike switches the bolt to its
// strike state and the fighter to the struck loop with an effect on its
// body. Also the services the bolt calls back: its owner's property test,
// the landing shake and the phase of a bolt that is gone.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspeciallw {
namespace {

namespace at {
// Guest addresses of the functions implemented below. Each one serves as a key in kPorts and as
// the Self argument that names the caller in call_from. Some are also written into the fighter's
// callback fields or handed to the collision callees, so those places hold guest addresses, not
// host pointers.
constexpr u32 ftZv_SpecialLw_CheckProperty = 0x801275CC;
constexpr u32 ftZv_SpecialLw_80127608 = 0x80127608;
constexpr u32 ftZv_SpecialLw_SetState_Unk0 = 0x8012764C;
constexpr u32 ftZv_SpecialLw_8012765C = 0x8012765C;
constexpr u32 ftZv_SpecialLw_SetState_Unk1 = 0x8012779C;
constexpr u32 ftZv_SpecialLw_SpawnEffect = 0x801277AC;
constexpr u32 ftZv_SpecialLw_Enter = 0x801278BC;
constexpr u32 ftZv_SpecialAirLw_Enter = 0x80127924;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk00 = 0x8012798C;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk01 = 0x801279EC;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk02 = 0x80127A54;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk03 = 0x80127ACC;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk04 = 0x80127B4C;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk05 = 0x80127BAC;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk06 = 0x80127C14;
constexpr u32 ftZv_SpecialLw_ChangeMotion_Unk07 = 0x80127C74;
constexpr u32 ftZv_SpecialLwStart_Anim = 0x80127CDC;
constexpr u32 ftZv_SpecialAirLwStart_Anim = 0x80127D60;
constexpr u32 ftZv_SpecialLwLoop0_Anim = 0x80127DE4;
constexpr u32 ftZv_SpecialAirLwLoop0_Anim = 0x80127EC0;
constexpr u32 ftZv_SpecialLwLoop1_Anim = 0x80127FB0;
constexpr u32 ftZv_SpecialAirLwLoop1_Anim = 0x80128000;
constexpr u32 ftZv_SpecialLwEnd_Anim = 0x80128050;
constexpr u32 ftZv_SpecialAirLwEnd_Anim = 0x8012808C;
constexpr u32 ftZv_SpecialLwStart_Phys = 0x801280C8;
constexpr u32 ftZv_SpecialAirLwStart_Phys = 0x801280E8;
constexpr u32 ftZv_SpecialLwLoop0_Phys = 0x80128108;
constexpr u32 ftZv_SpecialAirLwLoop0_Phys = 0x80128128;
constexpr u32 ftZv_SpecialLwLoop1_Phys = 0x80128148;
constexpr u32 ftZv_SpecialAirLwLoop1_Phys = 0x80128168;
constexpr u32 ftZv_SpecialLwEnd_Phys = 0x801281AC;
constexpr u32 ftZv_SpecialAirLwEnd_Phys = 0x801281CC;
constexpr u32 ftZv_SpecialLwStart_Coll = 0x801281EC;
constexpr u32 ftZv_SpecialAirLwStart_Coll = 0x80128214;
constexpr u32 ftZv_SpecialLwLoop0_Coll = 0x8012823C;
constexpr u32 ftZv_SpecialAirLwLoop0_Coll = 0x80128264;
constexpr u32 ftZv_SpecialLwLoop1_Coll = 0x8012828C;
constexpr u32 ftZv_SpecialAirLwLoop1_Coll = 0x801282B4;
constexpr u32 ftZv_SpecialLwEnd_Coll = 0x801282DC;
constexpr u32 ftZv_SpecialAirLwEnd_Coll = 0x80128304;

// Callees that kPorts does not implement; they are reached by address through call_from.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 it_802B1DEC = 0x802B1DEC;
constexpr u32 it_802B1DF8 = 0x802B1DF8;
constexpr u32 it_802B1FC8 = 0x802B1FC8;
constexpr u32 it_802B1FE8 = 0x802B1FE8;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace se = state_effect;
namespace kfs = keep_frame_switch_port;
namespace rk = rt::return_kind;

// The move's states.
constexpr u32 kStart = 359, kWait = 360, kStruck = 361, kEnd = 362;
// Each air state is its ground partner plus 4 (359 + 4 = 363, up to 362 + 4 = 366), and the ground
// and air switches move between the two partners.
constexpr u32 kAirStart = 363, kAirWait = 364, kAirStruck = 365, kAirEnd = 366;
// Flag words for switching between ground and air within the same stage of the move. The start and
// end stages share kStartSwitch. The wait word is the struck word plus 0x800 (0x0C4C508E + 0x800 =
// 0x0C4C588E), the same bit as kWaitFlags.
constexpr u32 kStartSwitch = 0x0C4C5086, kWaitSwitch = 0x0C4C588E, kStruckSwitch = 0x0C4C508E;
// Passed when the start animation runs out into the waiting loop; every other direct state change
// here passes 0.
constexpr u32 kWaitFlags = 0x800;

// State variables: the bolt's GObj (0 for none) and its phase.
constexpr u32 bolt = 0x2340;
// Written by enter and the two set_phase ports. It is kept apart from the bolt field because
// neither set_phase port clears the handle: the phase is what tells that a nonzero handle must no
// longer be used.
constexpr u32 phase = 0x2344;
// Entered lets the strike test run, interrupted makes it answer 0 at once, and bolt-gone sends the
// waiting loop to its end state.
constexpr u32 kPhaseEntered = 1, kPhaseInterrupted = 0, kPhaseBoltGone = 3;
constexpr FlagBit spawn_flag = f::script_shot;  // the script's request for the bolt

// Special attributes.
constexpr u32 struck_rise = 0xB4, struck_gravity = 0xB8, strike_height = 0xBC, bolt_speed = 0xC0;
// Offsets into the special attribute block, not values. The reaches and heights are read as
// floats, while bolt_segments, bolt_step and bolt_kind are passed to the bolt's spawn as raw
// words.
constexpr u32 strike_reach_x = 0xC4, strike_reach_y = 0xC8, effect_height = 0xCC, bolt_height = 0xD0;
constexpr u32 bolt_segments = 0xD4, bolt_step = 0xD8, bolt_kind = 0xDC;

constexpr u32 kBoltEffect = 1219, kStruckEffect = 1216;
constexpr u32 kQuake = 2, kRumble = 11;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// r3 = 1 for the owner properties 1, 2 and 4 to 13 (the high nibble of
// +0x2071), 0 for the others.
void ftZv_SpecialLw_CheckProperty(Cpu& cpu) {
  // The shift drops the low nibble: a byte of 0x4A gives 4 and the answer 1, while 0x3F gives 3
  // and the answer 0. The values answered with 0 are 0, 3, 14 and 15.
  const u32 v = rt::read8(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::status_nibble_byte) >> 4;
  cpu.regs.gpr[3] = (v == 1 || v == 2 || (v >= 4 && v <= 13)) ? 1 : 0;
}

// Takes the fighter's GObj in r3. The quake gets the address of the fighter's current position
// rather than a copy, and the rumble gets the fighter data itself.
void ftZv_SpecialLw_80127608(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialLw_80127608;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<self, at::Camera_RequestQuake>(cpu, {kQuake, fp + f::cur_pos});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
}

// One body for two registered ports: phase 3 is the call for a bolt that is gone, phase 0 the hook
// that install_wait_hooks puts in x21DC. Only the phase changes, so the bolt field keeps its old
// handle until the next enter.
template <u32 Phase>
void set_phase(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + phase, Phase);
}

// Negative zero is not less than 0.0 and comes back unchanged, which does no harm in the
// comparisons made with the result.
f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? -v : v; }

// r3 = 1 when the held bolt's tip is within reach of the fighter now and
// the bolt had not struck yet: it is switched to its strike.
void ftZv_SpecialLw_8012765C(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialLw_8012765C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  auto& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // The callee writes the tip into this function's own guest stack frame, so the address must be
  // taken after frame_enter. The x and y read back end at 0x1C, inside the 40 bytes.
  const u32 tip = r.gpr[1] + 0x14;
  // Preloads the answer 0 for the early return below.
  r.gpr[3] = 0;
  const u32 held = rt::read32(cpu, fp + bolt);
  // Both tests come before the handle is passed on: 0 means no bolt was spawned, and phase 0 means
  // the move was interrupted while the old handle may still be stored.
  if (held == 0 || rt::read32(cpu, fp + phase) == 0) return;
  call_from<self, at::it_802B1FE8>(cpu, {held, tip});
  // The call may have left its own value in r3, so the answer is set to 0 again for the returns
  // that follow.
  r.gpr[3] = 0;
  const f64 dx = magnitude(cpu, ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, tip)));
  // The comparison is strict: with a reach of 5, a distance of 4.9 passes and exactly 5 does not.
  // The sign of the stored horizontal reach is ignored.
  if (!fcmp_less(r, dx, magnitude(cpu, f32_at(cpu, sa + strike_reach_x)))) return;
  const f64 hy = magnitude(cpu, f32_at(cpu, sa + strike_height));
  // The target is a point strike_height above the fighter's position. With the fighter at y 10, a
  // height of 8 and the tip at 20, the distance is |18 - 20| = 2. Both operations round to single
  // precision, so their order affects the exact result.
  const f64 dy = magnitude(cpu, ppc::fsubs(ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), hy), f32_at(cpu, tip + 4)));
  // Unlike the horizontal reach, this one is compared as stored, so zero or a negative value lets
  // no strike through.
  if (!fcmp_less(r, dy, f32_at(cpu, sa + strike_reach_y))) return;
  if (rt::read32(cpu, fp + bolt) == 0) return;
  // A nonzero reply means the bolt has already struck. It also sits in r3, so it must be replaced
  // by 0 or the caller would take it for a new strike.
  if (call_from<self, at::it_802B1DEC>(cpu, {rt::read32(cpu, fp + bolt)}) != 0) {
    r.gpr[3] = 0;
    return;
  }
  // The bolt is switched here, before the caller changes the fighter's state, so an answer of 1
  // must be acted on: the next test would find the bolt already struck and answer 0.
  call_from<self, at::it_802B1FC8>(cpu, {rt::read32(cpu, fp + bolt)});
  r.gpr[3] = 1;
}

// The waiting loop's per-frame hook: at the script's flag, the bolt above
// the fighter (unless one is held), with its effect above that.
void ftZv_SpecialLw_SpawnEffect(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialLw_SpawnEffect;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The flag is consumed before the held-bolt test, so a request made while a bolt is held is
  // dropped, not kept for later.
  if (!flag(cpu, fp, spawn_flag)) return;
  set_flag(cpu, fp, spawn_flag, false);
  if (rt::read32(cpu, fp + bolt) != 0) return;
  // Three vectors of 12 bytes lie side by side in the 80-byte frame: velocity at 0x14, effect_at
  // at 0x20 and point at 0x2C, ending at 0x38.
  const u32 point = sp + 0x2C, effect_at = sp + 0x20, velocity = sp + 0x14;
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, point + i, rt::read32(cpu, fp + f::cur_pos + i));
  // The heights add up. With the fighter at y 0, a bolt_height of 100 and an effect_height of 20,
  // the bolt starts at 100 and its effect at 120, because effect_at is copied after point has been
  // raised.
  store_f32(cpu, point + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, sa + bolt_height)));
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, effect_at + i, rt::read32(cpu, point + i));
  store_f32(cpu, effect_at + 4, ppc::fadds(f32_at(cpu, effect_at + 4), f32_at(cpu, sa + effect_height)));
  se::spawn<self>(cpu, {kBoltEffect, gobj, effect_at});
  store_f32(cpu, velocity + 8, 0.0);
  store_f32(cpu, velocity, 0.0);
  // The speed is copied as a raw word, so the direction of travel is the sign stored in the
  // attributes; nothing is negated here.
  rt::write32(cpu, velocity + 4, rt::read32(cpu, sa + bolt_speed));
  const u32 item =
      call_from<self, at::it_802B1DF8>(cpu, {gobj, point, velocity, rt::read32(cpu, sa + bolt_segments),
                                             rt::read32(cpu, sa + bolt_step), rt::read32(cpu, sa + bolt_kind)});
  // If the spawn returns 0 the field still reads as no bolt: the strike test keeps answering 0 and
  // a later script flag can try again.
  rt::write32(cpu, fp + bolt, item);
}

// Shared by the ground and air entries. Clearing script_var0 matters because the waiting loop
// takes a nonzero value as its order to end, and clearing the bolt matters because a leftover
// handle would block the new spawn.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + phase, kPhaseEntered);
  rt::write32(cpu, fp + bolt, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The waiting loop's two hooks: the interruption's phase reset, then the
// bolt's spawn.
void install_wait_hooks(Cpu& cpu, u32 fp) {
  // Each way into a waiting state comes through here: the end of the start animation and both
  // ground and air switches. Another path into those states would need these hooks too, or no bolt
  // would be spawned.
  rt::write32(cpu, fp + f::x21DC, at::ftZv_SpecialLw_SetState_Unk1);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftZv_SpecialLw_SpawnEffect);
}

// Has the (cpu, gobj, fp) shape the switch port expects of its follow-up step; the GObj goes
// unused. The switches to an air state run it, those to a ground state do not.
template <u32 Self>
void clamp_drift(Cpu& cpu, u32, u32 fp) {
  call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}
template <u32 Self>
void wait_hooks_then_clamp(Cpu& cpu, u32 gobj, u32 fp) {
  install_wait_hooks(cpu, fp);
  clamp_drift<Self>(cpu, gobj, fp);
}
void wait_hooks(Cpu& cpu, u32, u32 fp) { install_wait_hooks(cpu, fp); }

// A switch to a ground state with no follow-up step, used for the start and end stages, which
// share the same flag word.
template <u32 Self, u32 State>
constexpr auto kLand = kfs::port<Self, kfs::ftCommon_8007D7FC, State, kStartSwitch>;

// Does nothing until the animation has ended. The hooks are stored after the state change, so they
// belong to the waiting state and not to the one being left.
template <u32 Self, u32 State>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, State, kWaitFlags);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  install_wait_hooks(cpu, fp);
}

// The waiting loop: the end once the bolt is gone or the script says so;
// else the struck loop when the bolt strikes, with the effect on bone 0
// (in the air the fighter rises first).
template <u32 Self, u32 Frame, u32 End, u32 Struck, bool Air>
void wait_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This test must stay ahead of the strike test, which refuses only phase 0: at phase 3 it would
  // still pass the old handle to the bolt's functions.
  if (rt::read32(cpu, fp + phase) == kPhaseBoltGone || rt::read32(cpu, fp + f::script_var0) != 0) {
    // The phase-reset hook is removed before the change to the end state, whereas the strike path
    // below removes it after its change.
    rt::write32(cpu, fp + f::x21DC, 0);
    sc::change_motion_state<Self, 0>(cpu, gobj, End, 0);
    return;
  }
  if (call_from<Self, at::ftZv_SpecialLw_8012765C>(cpu, {gobj}) == 0) return;
  const u32 sa = attributes(cpu, fp);
  sc::change_motion_state<Self, 1>(cpu, gobj, Struck, 0);
  // struck_anim leaves its loop as soon as this is nonzero, so it is cleared after the state
  // change to let the loop start from 0.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
  // Replaces the vertical speed instead of adding to it, so an earlier fall does not weaken the
  // rise. The struck loop's air physics then works against it with struck_gravity.
  if constexpr (Air) rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, sa + struck_rise));
  // Two reads: the first gives the fighter's parts table, the second the first word of its first
  // entry, which is the joint the effect is attached to.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 0, kStruckEffect, joint});
}

// Only the script variable ends the struck loop. The phase is not looked at, so a bolt that
// disappears does not cut it short.
template <u32 Self, u32 End>
void struck_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  rt::write32(cpu, fp + f::x21DC, 0);
  sc::change_motion_state<Self>(cpu, gobj, End, 0);
}

void ftZv_SpecialAirLwLoop1_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirLwLoop1_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Gravity goes in f1 and the fall speed limit in f2. The gravity is the move's own attribute
  // while the limit is the fighter's ordinary terminal speed.
  set_fpr(cpu.regs, 1, f32_at(cpu, attributes(cpu, fp) + struck_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
}

// Hands the collision callee the address of the switch to run when the ground is lost, so Lost
// must be the switch to the air state of the same stage.
template <u32 Self, u32 Lost>
constexpr auto kGroundColl = sc::forward_with<Self, at::ft_8008403C, Lost>;
// The mirror case: Landed must be the switch to the ground state of the same stage. Crossing
// stages would, for example, drop a waiting fighter into the struck loop without a strike.
template <u32 Self, u32 Landed>
constexpr auto kAirColl = sc::forward_with<Self, at::ft_80082C74, Landed>;

// Ties each guest address to its implementation and says whether a result comes back in r3, which
// only the property test and the strike test do. In the collision rows, ground states name the
// odd-numbered switches (to air) and air states the even-numbered ones (to ground).
constexpr game::Port kPorts[] = {
    {at::ftZv_SpecialLw_CheckProperty, ftZv_SpecialLw_CheckProperty, rk::r3},
    {at::ftZv_SpecialLw_80127608, ftZv_SpecialLw_80127608, rk::none},
    {at::ftZv_SpecialLw_SetState_Unk0, set_phase<kPhaseBoltGone>, rk::none},
    {at::ftZv_SpecialLw_8012765C, ftZv_SpecialLw_8012765C, rk::r3},
    {at::ftZv_SpecialLw_SetState_Unk1, set_phase<kPhaseInterrupted>, rk::none},
    {at::ftZv_SpecialLw_SpawnEffect, ftZv_SpecialLw_SpawnEffect, rk::none},
    {at::ftZv_SpecialLw_Enter, enter<at::ftZv_SpecialLw_Enter, kStart>, rk::none},
    {at::ftZv_SpecialAirLw_Enter, enter<at::ftZv_SpecialAirLw_Enter, kAirStart>, rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk00, kLand<at::ftZv_SpecialLw_ChangeMotion_Unk00, kStart>, rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk01,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk01, kfs::ftCommon_8007D5D4, kAirStart, kStartSwitch,
               clamp_drift<at::ftZv_SpecialLw_ChangeMotion_Unk01>>,
     rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk02,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk02, kfs::ftCommon_8007D7FC, kWait, kWaitSwitch, wait_hooks>,
     rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk03,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk03, kfs::ftCommon_8007D5D4, kAirWait, kWaitSwitch,
               wait_hooks_then_clamp<at::ftZv_SpecialLw_ChangeMotion_Unk03>>,
     rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk04,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk04, kfs::ftCommon_8007D7FC, kStruck, kStruckSwitch>, rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk05,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk05, kfs::ftCommon_8007D5D4, kAirStruck, kStruckSwitch,
               clamp_drift<at::ftZv_SpecialLw_ChangeMotion_Unk05>>,
     rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk06, kLand<at::ftZv_SpecialLw_ChangeMotion_Unk06, kEnd>, rk::none},
    {at::ftZv_SpecialLw_ChangeMotion_Unk07,
     kfs::port<at::ftZv_SpecialLw_ChangeMotion_Unk07, kfs::ftCommon_8007D5D4, kAirEnd, kStartSwitch,
               clamp_drift<at::ftZv_SpecialLw_ChangeMotion_Unk07>>,
     rk::none},
    {at::ftZv_SpecialLwStart_Anim, start_anim<at::ftZv_SpecialLwStart_Anim, kWait>, rk::none},
    {at::ftZv_SpecialAirLwStart_Anim, start_anim<at::ftZv_SpecialAirLwStart_Anim, kAirWait>, rk::none},
    {at::ftZv_SpecialLwLoop0_Anim, wait_anim<at::ftZv_SpecialLwLoop0_Anim, 40, kEnd, kStruck, false>, rk::none},
    {at::ftZv_SpecialAirLwLoop0_Anim, wait_anim<at::ftZv_SpecialAirLwLoop0_Anim, 64, kAirEnd, kAirStruck, true>,
     rk::none},
    {at::ftZv_SpecialLwLoop1_Anim, struck_anim<at::ftZv_SpecialLwLoop1_Anim, kEnd>, rk::none},
    {at::ftZv_SpecialAirLwLoop1_Anim, struck_anim<at::ftZv_SpecialAirLwLoop1_Anim, kAirEnd>, rk::none},
    {at::ftZv_SpecialLwEnd_Anim, sc::on_animation_end<kBody, c::ft_8008A2BC>, rk::none},
    {at::ftZv_SpecialAirLwEnd_Anim, sc::on_animation_end<kBody, c::ftCo_Fall_Enter>, rk::none},
    {at::ftZv_SpecialLwStart_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirLwStart_Phys, sc::air_physics, rk::none},
    {at::ftZv_SpecialLwLoop0_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirLwLoop0_Phys, sc::air_physics, rk::none},
    {at::ftZv_SpecialLwLoop1_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirLwLoop1_Phys, ftZv_SpecialAirLwLoop1_Phys, rk::none},
    {at::ftZv_SpecialLwEnd_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirLwEnd_Phys, sc::air_physics, rk::none},
    {at::ftZv_SpecialLwStart_Coll, kGroundColl<at::ftZv_SpecialLwStart_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk01>,
     rk::none},
    {at::ftZv_SpecialAirLwStart_Coll, kAirColl<at::ftZv_SpecialAirLwStart_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk00>,
     rk::none},
    {at::ftZv_SpecialLwLoop0_Coll, kGroundColl<at::ftZv_SpecialLwLoop0_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk03>,
     rk::none},
    {at::ftZv_SpecialAirLwLoop0_Coll, kAirColl<at::ftZv_SpecialAirLwLoop0_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk02>,
     rk::none},
    {at::ftZv_SpecialLwLoop1_Coll, kGroundColl<at::ftZv_SpecialLwLoop1_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk05>,
     rk::none},
    {at::ftZv_SpecialAirLwLoop1_Coll, kAirColl<at::ftZv_SpecialAirLwLoop1_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk04>,
     rk::none},
    {at::ftZv_SpecialLwEnd_Coll, kGroundColl<at::ftZv_SpecialLwEnd_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk07>,
     rk::none},
    {at::ftZv_SpecialAirLwEnd_Coll, kAirColl<at::ftZv_SpecialAirLwEnd_Coll, at::ftZv_SpecialLw_ChangeMotion_Unk06>,
     rk::none},
};
// Stops the build if a row is out of address order, so a new port must be inserted at its place by
// address, not appended.
static_assert(ascending(kPorts));

}  // namespace

// The one function here with a name outside the unnamed namespace; the rest is reached through the
// addresses it registers, including the hooks stored in the fighter.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspeciallw
