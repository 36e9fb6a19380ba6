// The taunt: its button check, the per-kind work on entering it, the choice
// of the right- or left-facing taunt state, the statistics call, and the
// callbacks that let attacks cut it once the script allows.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AppealS {
namespace {

namespace at {
constexpr u32 ftCo_800DE9B8 = 0x800DE9B8;
constexpr u32 ftCo_800DE9D8 = 0x800DE9D8;
constexpr u32 ftCo_800DEA28 = 0x800DEA28;
constexpr u32 ftCo_800DEAE8 = 0x800DEAE8;
constexpr u32 ftCo_800DEBD0 = 0x800DEBD0;
constexpr u32 ftCo_AppealS_Anim = 0x800DECF4;
constexpr u32 ftCo_AppealS_IASA = 0x800DED30;
constexpr u32 ftCo_AppealS_Phys = 0x800DEE44;
constexpr u32 ftCo_AppealS_Coll = 0x800DEE64;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 pl_80040120 = 0x80040120;
constexpr u32 ftPv_SpecialN_800F5D04 = 0x800F5D04;
constexpr u32 ftQs_Init_8011B93C = 0x8011B93C;
constexpr u32 ftQr_Init_801395C8 = 0x801395C8;
constexpr u32 ftDv_Init_80149318 = 0x80149318;
constexpr u32 ftFd_Init_80149910 = 0x80149910;

constexpr u32 DbLevel = 0x804D4A08;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// A byte offset in the fighter and a mask. Cleared when the taunt state is entered through
// change_by_facing, and needed by the IASA callback before an attack may cut in.
constexpr FlagBit kInterruptible{0x2218, 0x80};
constexpr FlagBit kFollower{0x221F, 0x08};
constexpr u32 kTauntButton = 0x08;
constexpr u32 kTauntRight = 264;
constexpr u32 kTauntLeft = 265;
// The stride of both state tables, used to turn a state number into an entry address.
constexpr u32 kMotionStateSize = 32;
// The joint-position effect of kind 25's taunt.
constexpr u32 kEffectId = 80;
// Both values are exact widenings of singles, so they match what a float register would hold after
// loading the single.
constexpr f64 kEffectRate = 0.003000000026077032;
constexpr f64 kEffectAngle = 1.0471975803375244;

// Looks at newly pressed buttons, so holding the button down does not start a taunt again.
bool taunt_pressed(Cpu& cpu, u32 gobj) {
  return (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons_pressed) & kTauntButton) != 0;
}

// The bare test, with no state change; the next function makes the same test and also enters the
// taunt.
void ftCo_800DE9B8(Cpu& cpu) { cpu.regs.gpr[3] = taunt_pressed(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void ftCo_800DE9D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!taunt_pressed(cpu, gobj)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The entry runs before r3 is written, because the call uses r3 for its argument and may leave
  // something else there.
  call_from<at::ftCo_800DE9D8, at::ftCo_800DEA28>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_800DEA28(Cpu& cpu) {
  // Picks the entry by kind, then reports the taunt with the player slot. A kind with special
  // needs is handled here before the state choice in ftCo_800DEBD0.
  constexpr u32 self = at::ftCo_800DEA28;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Space in this function's own frame for the joint position; lb_8000B1CC gets its address first
  // and the effect call reads from it afterwards, so their order matters.
  const u32 position = r.gpr[1] + 0x10;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind == 25) {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, position});
    // The effect's three float arguments go through f1 to f3 and must be set after the position
    // call, which could overwrite them.
    set_fpr(r, 1, 1.0);
    set_fpr(r, 2, kEffectRate);
    set_fpr(r, 3, kEffectAngle);
    call_from<self, at::lb_800119DC>(cpu, {position, kEffectId});
    call_from<self, at::ftCo_800DEBD0, 0>(cpu, {gobj});
  }
  // Kinds 21 and 20 have entries of their own and bypass the facing choice and the flag clearing
  // done below.
  if (kind == 21)
    call_from<self, at::ftFd_Init_80149910>(cpu, {gobj});
  else if (kind == 20)
    call_from<self, at::ftDv_Init_80149318>(cpu, {gobj});
  else
    call_from<self, at::ftCo_800DEBD0, 1>(cpu, {gobj});
  // Runs for every kind, after the entry. The flag is reduced to 0 or 1 instead of being passed as
  // its mask value 8.
  call_from<self, at::pl_80040120>(cpu, {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, kFollower) ? 1u : 0u});
}

// The state change of a facing-dependent state pair: the left-facing state
// only for a fighter facing exactly left whose animation for it is present.
template <u32 Self>
void change_by_facing(Cpu& cpu, u32 gobj, u32 right, u32 left) {
  // State numbers run through the common table first and continue in the kind's own. With a count
  // of 300, state 265 is at 265 * 32 = 8480 bytes in the common table, and state 310 at 10 * 32 =
  // 320 bytes in the other.
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_first = rt::read32(cpu, fp + f::common_state_count);
  const u32 entry = left < kind_first
                        ? rt::read32(cpu, fp + f::common_state_table) + kMotionStateSize * left
                        : rt::read32(cpu, fp + f::kind_state_table) + kMotionStateSize * (left - kind_first);
  // Cleared before the change, so that permission left over from an earlier state cannot let
  // attacks cut the taunt at once.
  set_flag(cpu, fp, kInterruptible, false);
  u32 state = right;
  // The comparison is exact, and only then is the animation looked up, by the first word of the
  // table entry. A zero at offset 8 means it is absent, and the fighter keeps the right-facing
  // state.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), -1.0)) {
    const u32 anim = call_from<Self, c::ftData_80085FD4>(cpu, {fp, rt::read32(cpu, entry)});
    if (rt::read32(cpu, anim + 8) != 0) state = left;
  }
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
}

void ftCo_800DEAE8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DEAE8;
  // The three arguments are saved at once, since later calls reuse these registers. The state pair
  // comes from the caller, so this serves pairs other than the taunt's.
  const u32 gobj = cpu.regs.gpr[3], right = cpu.regs.gpr[4], left = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  change_by_facing<self>(cpu, gobj, right, left);
}

void ftCo_800DEBD0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DEBD0;
  // The size is looked up by the function's guest address, which lets both callers of
  // change_by_facing keep frames of their own.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind);
  // Signed compare, so a negative level does not count as high. The extra calls for kinds 9 and 19
  // come on top of the taunt and do not replace it.
  if (i32(rt::read32(cpu, sda_address(cpu, at::DbLevel))) > 2) {
    if (kind == 9)
      call_from<self, at::ftQs_Init_8011B93C>(cpu, {gobj});
    else if (kind == 19)
      call_from<self, at::ftQr_Init_801395C8>(cpu, {gobj});
  }
  if (kind == 4) call_from<self, at::ftPv_SpecialN_800F5D04>(cpu, {gobj, 1});
  change_by_facing<self>(cpu, gobj, kTauntRight, kTauntLeft);
}

void ftCo_AppealS_IASA(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Until the flag is set nothing is tried and the taunt runs on. Once it is set, the checks below
  // are tried in the order listed, so moving one changes which move wins when several inputs
  // match.
  if (!flag(cpu, gobj_user_data(cpu, gobj), kInterruptible)) return;
  sc::first_of<at::ftCo_AppealS_IASA, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824,
               c::ftCo_800D68C0, c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
               c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
               c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput, c::ftCo_80099794, c::ftCo_80091A4C>(cpu, gobj);
}

// The animation end, physics and collision need no code of their own: each is a template that
// passes on to a shared callee.
constexpr game::Port kPorts[] = {
    {at::ftCo_800DE9B8, ftCo_800DE9B8, rt::return_kind::r3},
    {at::ftCo_800DE9D8, ftCo_800DE9D8, rt::return_kind::r3},
    {at::ftCo_800DEA28, ftCo_800DEA28, rt::return_kind::none},
    {at::ftCo_800DEAE8, ftCo_800DEAE8, rt::return_kind::none},
    {at::ftCo_800DEBD0, ftCo_800DEBD0, rt::return_kind::none},
    {at::ftCo_AppealS_Anim, sc::on_animation_end<at::ftCo_AppealS_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AppealS_IASA, ftCo_AppealS_IASA, rt::return_kind::none},
    {at::ftCo_AppealS_Phys, sc::forward<at::ftCo_AppealS_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_AppealS_Coll, sc::forward<at::ftCo_AppealS_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AppealS
