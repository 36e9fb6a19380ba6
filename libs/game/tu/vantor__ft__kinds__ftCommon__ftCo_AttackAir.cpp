// The aerial attacks: the choice of the five from the stick or a C-stick
// flick, the held item used in place of the neutral and forward ones, their
// entry, and the states' callbacks with the interrupt chain.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackAir {
namespace {

namespace at {
// Guest addresses of the functions ported here; the five IASA entries are separate addresses that
// share one template.
constexpr u32 ftCo_AttackAir_CheckItemThrowInput = 0x8008CD68;
constexpr u32 decideFighter = 0x8008CE0C;
constexpr u32 ftCo_AttackAir_GetMsidFromCStick = 0x8008CE68;
constexpr u32 ftCo_AttackAir_EnterFromCStick = 0x8008CF70;
constexpr u32 ftCo_AttackAir_EnterFromMsid = 0x8008CFAC;
constexpr u32 ftCo_AttackAir_Anim = 0x8008D010;
constexpr u32 ftCo_AttackAirN_IASA = 0x8008D08C;
constexpr u32 ftCo_AttackAirF_IASA = 0x8008D194;
constexpr u32 ftCo_AttackAirB_IASA = 0x8008D29C;
constexpr u32 ftCo_AttackAirHi_IASA = 0x8008D3A4;
constexpr u32 ftCo_AttackAirLw_IASA = 0x8008D4AC;
constexpr u32 ftCo_AttackAir_Phys = 0x8008D5B4;
constexpr u32 ftCo_AttackAir_Coll = 0x8008D5D4;

// Guest functions that the code below calls or hands on by address.
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ftCo_LandingAir_EnterWithLag = 0x8008D5FC;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_800C3B10 = 0x800C3B10;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CDDA0 = 0x800CDDA0;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 ftCo_800D7100 = 0x800D7100;
constexpr u32 ftCo_800DF478 = 0x800DF478;
constexpr u32 ftHt_AttackAir_Enter = 0x800EB42C;
constexpr u32 ftLt_AttackAirN_DecideAction = 0x8014B64C;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
// The five numbers are consecutive, and aerial_input relies on neutral and forward being next to
// each other.
constexpr u32 kNeutral = 65;
constexpr u32 kForward = 66;
constexpr u32 kBack = 67;
constexpr u32 kUp = 68;
constexpr u32 kDown = 69;
constexpr u32 kAerialFlags = 1;
constexpr u32 kItemAttackClass = 3;
// ftCommonData
constexpr u32 angle_limit = 0x20;
// Each axis has its own dead zone, and a stick is neutral only when it is inside both.
constexpr u32 dead_zone_x = 0xDC;
constexpr u32 dead_zone_y = 0xE0;

// Negates only values below zero, so -0.0 and NaN come back unchanged.
f64 guest_abs(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

// Turns the stick position into one of the five state numbers. It takes the fighter pointer in gpr
// 3 and returns the number there.
void ftCo_AttackAir_GetMsidFromCStick(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackAir_GetMsidFromCStick;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = r.gpr[3];
  // This one answer selects x, y and the angle together, so the two sticks are not mixed within a
  // decision.
  const bool cstick = call_from<self, at::ftCo_800DF478>(cpu, {fp}) != 0;
  const f64 x = f32_at(cpu, fp + (cstick ? f::cstick_x : f::lstick_x));
  const f64 y = f32_at(cpu, fp + (cstick ? f::cstick_y : f::lstick_y));
  if (cstick)
    call_from<self, at::ftCo_GetCStickAngle>(cpu, {fp});
  else
    call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
  // The angle comes back in fpr 1, as PowerPC returns floating-point results, and is copied out
  // before further work can reuse the register.
  const f64 angle = r.fpr[1].ps0;
  u32 id;
  // The dead zone is tested first, then the angle, then the side. With zones of 0.25, x 0.1 and y
  // 0.3 is not neutral. An angle exactly at the limit counts as sideways. For the side, x -0.5
  // with facing -1 gives 0.5 and so forward, while x 0.5 gives -0.5 and so back; a product of 0 is
  // forward.
  if (fcmp_less(r, guest_abs(r, x), ft_common_f32(cpu, dead_zone_x)) &&
      fcmp_less(r, guest_abs(r, y), ft_common_f32(cpu, dead_zone_y)))
    id = kNeutral;
  else if (fcmp_greater(r, angle, ft_common_f32(cpu, angle_limit)))
    id = kUp;
  else if (fcmp_less(r, angle, ppc::fneg(ft_common_f32(cpu, angle_limit))))
    id = kDown;
  else
    id = fcmp_greater_or_equal(r, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)), 0.0) ? kForward : kBack;
  r.gpr[3] = id;
}

// Starts the attack with the state number exactly as passed in gpr 4; there is no range check
// here.
void ftCo_AttackAir_EnterFromMsid(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackAir_EnterFromMsid;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::start_attack<self, true>(cpu, gobj, fp, id, kAerialFlags);
}

// Works out the direction from the sticks itself, because decideFighter passes on only gobj and
// not the number found by aerial_input.
void ftCo_AttackAir_EnterFromCStick(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackAir_EnterFromCStick;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 id = call_from<self, at::ftCo_AttackAir_GetMsidFromCStick>(cpu, {gobj_user_data(cpu, gobj)});
  call_from<self, at::ftCo_AttackAir_EnterFromMsid>(cpu, {gobj, id});
}

// Kinds 6, 20 and 24 have their own entries for aerials; the other kinds use the shared one.
// aerial_input reaches this function by its guest address.
void decideFighter(Cpu& cpu) {
  constexpr u32 self = at::decideFighter;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind);
  if (kind == 6 || kind == 20)
    call_from<self, at::ftHt_AttackAir_Enter>(cpu, {gobj});
  else if (kind == 24)
    call_from<self, at::ftLt_AttackAirN_DecideAction>(cpu, {gobj});
  else
    call_from<self, at::ftCo_AttackAir_EnterFromCStick>(cpu, {gobj});
}

// A new A press or a C-stick flick picks the aerial; a neutral or forward
// one with an item-attack item held uses the item instead. False without
// the input.
template <u32 Self>
bool aerial_input(Cpu& cpu, u32 gobj, u32 fp) {
  // The C-stick is asked about only when A was not newly pressed. Without either input, nothing
  // has been started and the caller may go on.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kA) == 0 && call_from<Self, at::ftCo_800DF478>(cpu, {fp}) == 0)
    return false;
  const u32 id = call_from<Self, at::ftCo_AttackAir_GetMsidFromCStick>(cpu, {fp});
  u32 action = at::decideFighter;
  // The unsigned subtraction covers both numbers in one test: 65 gives 0 and 66 gives 1, while 67
  // gives 2 and fails. Up, down and back thus keep the normal aerial even with an item held.
  if (id - kNeutral <= 1) {
    const u32 item = rt::read32(cpu, fp + f::held_item);
    if (item != 0 && call_from<Self, at::it_8026B30C>(cpu, {item}) == kItemAttackClass) action = at::ftCo_800CDDA0;
  }
  // Both possible actions take gobj alone, so the chosen number is used only to pick between them.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Self>(cpu, action);
  return true;
}

void ftCo_AttackAir_CheckItemThrowInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const bool started =
      aerial_input<at::ftCo_AttackAir_CheckItemThrowInput>(cpu, gobj, gobj_user_data(cpu, gobj));
  // The started action may leave anything in gpr 3, so the result is written afterwards.
  cpu.regs.gpr[3] = started ? 1 : 0;
}

void ftCo_AttackAir_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackAir_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The turn is handled before the end test, so a request on the last frame is still seen before
  // the fall begins.
  sc::turn_if_script_asks(cpu, gobj_user_data(cpu, gobj));
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

template <u32 Self>
void aerial_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Until this flag is set, no input can break into the aerial.
  if (!flag(cpu, fp, f::interrupt_allowed)) return;
  if (call_from<Self, at::ftCo_80095328>(cpu, {gobj, 0}) != 0) return;
  // The catch and a new aerial both answer to a new A press, and the catch has to come first to
  // win it. If no item is found, ftCo_800D7100 returns 0 and the same press can start an aerial
  // below.
  if (sc::first_of<Self, at::ftCo_800D7100, at::ftCo_800C3B10>(cpu, gobj)) return;
  if (aerial_input<Self>(cpu, gobj, fp)) return;
  if (call_from<Self, at::ftCo_800D705C>(cpu, {gobj}) != 0) return;
  // Last in the chain, so its result is not looked at.
  call_from<Self, at::ftCo_800CB870>(cpu, {gobj});
}

// The five IASA rows differ only in the Self address they pass on in their calls. The landing
// handler is given to the collision row as an address, not called from here.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackAir_CheckItemThrowInput, ftCo_AttackAir_CheckItemThrowInput, rt::return_kind::r3},
    {at::decideFighter, decideFighter, rt::return_kind::none},
    {at::ftCo_AttackAir_GetMsidFromCStick, ftCo_AttackAir_GetMsidFromCStick, rt::return_kind::r3},
    {at::ftCo_AttackAir_EnterFromCStick, ftCo_AttackAir_EnterFromCStick, rt::return_kind::none},
    {at::ftCo_AttackAir_EnterFromMsid, ftCo_AttackAir_EnterFromMsid, rt::return_kind::none},
    {at::ftCo_AttackAir_Anim, ftCo_AttackAir_Anim, rt::return_kind::none},
    {at::ftCo_AttackAirN_IASA, aerial_iasa<at::ftCo_AttackAirN_IASA>, rt::return_kind::none},
    {at::ftCo_AttackAirF_IASA, aerial_iasa<at::ftCo_AttackAirF_IASA>, rt::return_kind::none},
    {at::ftCo_AttackAirB_IASA, aerial_iasa<at::ftCo_AttackAirB_IASA>, rt::return_kind::none},
    {at::ftCo_AttackAirHi_IASA, aerial_iasa<at::ftCo_AttackAirHi_IASA>, rt::return_kind::none},
    {at::ftCo_AttackAirLw_IASA, aerial_iasa<at::ftCo_AttackAirLw_IASA>, rt::return_kind::none},
    {at::ftCo_AttackAir_Phys, sc::forward<at::ftCo_AttackAir_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_AttackAir_Coll, sc::forward_with<at::ftCo_AttackAir_Coll, at::ft_80082C74, at::ftCo_LandingAir_EnterWithLag>,
     rt::return_kind::none},
};
// Keeps the rows in ascending address order at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackAir
