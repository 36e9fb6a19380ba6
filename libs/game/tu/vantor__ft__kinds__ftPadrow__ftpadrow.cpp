// Padrow's kind hooks: the special attributes and the joint constraints of
// its model at load, the turn-around state that the common code enters for
// Padrow, and that state's callbacks. Padrow has no item, death or
// knockback behaviour of its own.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPadrow_ftpadrow {
namespace {

namespace at {
constexpr u32 ftPd_Init_OnDeath = 0x8014F9CC;
constexpr u32 ftPd_Init_OnLoad = 0x8014F9D0;
constexpr u32 ftPd_Init_8014FA30 = 0x8014FA30;
constexpr u32 ftPd_Init_LoadSpecialAttrs = 0x8014FB78;
constexpr u32 ftPd_Init_OnKnockbackEnter = 0x8014FB9C;
constexpr u32 ftPd_Init_OnKnockbackExit = 0x8014FBA0;
constexpr u32 ftPd_Init_8014FBA4 = 0x8014FBA4;
constexpr u32 ftPd_WaitReverse_Anim = 0x8014FC20;
constexpr u32 ftPd_WaitReverse_IASA = 0x8014FC24;
constexpr u32 ftPd_WaitReverse_Phys = 0x8014FC28;
constexpr u32 ftPd_WaitReverse_Coll = 0x8014FC48;

constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C228 = 0x8000C228;
constexpr u32 lb_8000C420 = 0x8000C420;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

constexpr u32 kSpecialAttrsSize = 8;
constexpr u32 kTurnState = 341;
constexpr u32 turn_countdown = 0x5F0;  // common data: the turn-around's countdown
constexpr f64 kPi = 3.141592653589793;
constexpr f64 kBentDegrees = -86.0;
constexpr f64 kRadiansPerDegree = 0.01745329238474369;  // pi/180 as a single

void ftPd_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPd_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  kind_loaders::load_into_buffer<kSpecialAttrsSize>(cpu, fp);
  set_flag(cpu, fp, f::padrow_kb_decel, true);
  set_flag(cpu, fp, f::load_flag_m, true);
  call_from<self, at::ftPd_Init_8014FA30>(cpu, {fp});
}

// Word w (0 the part's joint, 1 its second joint) of part n's entry, the
// parts table read afresh for every call.
u32 part_joint(Cpu& cpu, u32 fp, u32 part, u32 word) {
  return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part + 4 * word);
}

// Joints 12 and 17 follow joint 5, joint 37 and then joint 5 are tied to 7
// and 6, each constraint built for both joints of a part; joints 7 and 6 are
// turned by -pi/2 and by -86 degrees about two axes.
void ftPd_Init_8014FA30(Cpu& cpu, u32 fp) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 follow = 0, tie = 0, turn = 0;
  const auto follows = [&](u32 a, u32 b, u32 word) {
    call_at_site(cpu, at::lb_8000C1C0, follow++, {part_joint(cpu, fp, a, word), part_joint(cpu, fp, b, word)});
  };
  const auto ties = [&](u32 a, u32 b, u32 word) {
    call_at_site(cpu, at::lb_8000C228, tie++, {part_joint(cpu, fp, a, word), part_joint(cpu, fp, b, word)});
  };
  const auto turns = [&](u32 part, u32 word, u32 axis, f64 angle) {
    set_fpr(cpu.regs, 1, angle);
    call_at_site(cpu, at::lb_8000C420, turn++, {part_joint(cpu, fp, part, word), axis});
  };
  follows(5, 12, 0);
  follows(5, 12, 1);
  follows(5, 17, 0);
  follows(5, 17, 1);
  ties(7, 37, 0);
  ties(7, 37, 1);
  for (const u32 word : {0u, 1u})
    for (const u32 axis : {1u, 2u}) turns(7, word, axis, ppc::frsp(ppc::fdiv(-kPi, 2.0)));
  ties(6, 5, 0);
  ties(6, 5, 1);
  const f64 bent = ppc::fmuls(kBentDegrees, kRadiansPerDegree);
  for (const u32 word : {0u, 1u})
    for (const u32 axis : {1u, 2u}) turns(6, word, axis, bent);
}

// Lands an airborne Padrow, then the turn-around state with the common
// countdown.
void ftPd_Init_8014FBA4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPd_Init_8014FBA4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  state_callbacks::change_motion_state<self>(cpu, gobj, kTurnState, 0);
  const u32 common = rt::read32(cpu, ft_common_data::p_ftCommonData);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, rt::read32(cpu, common + turn_countdown)});
}

namespace be = body_entry;
namespace c = ft_callees;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftPd_Init_OnDeath, kbh::nothing, rk::none},
    {at::ftPd_Init_OnLoad, be::r3<ftPd_Init_OnLoad>, rk::none},
    // Called with the fighter record.
    {at::ftPd_Init_8014FA30, be::r3<ftPd_Init_8014FA30>, rk::none},
    {at::ftPd_Init_LoadSpecialAttrs, kbh::load_special_attrs<kSpecialAttrsSize>, rk::none},
    {at::ftPd_Init_OnKnockbackEnter, kbh::nothing, rk::none},
    {at::ftPd_Init_OnKnockbackExit, kbh::nothing, rk::none},
    {at::ftPd_Init_8014FBA4, be::r3<ftPd_Init_8014FBA4>, rk::none},
    {at::ftPd_WaitReverse_Anim, rt::empty_port, rk::none},
    {at::ftPd_WaitReverse_IASA, rt::empty_port, rk::none},
    {at::ftPd_WaitReverse_Phys, sc::forward<at::ftPd_WaitReverse_Phys, c::ft_80084F3C>, rk::none},
    {at::ftPd_WaitReverse_Coll, sc::forward<at::ftPd_WaitReverse_Coll, c::ft_80083F88>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPadrow_ftpadrow
