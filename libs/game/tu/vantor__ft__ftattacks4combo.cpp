// The second hit of the forward strong attack for the two kinds that have
// one: its A-press test, its entry and its callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_printer.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ftattacks4combo {
namespace {

namespace at {
constexpr u32 ftCo_800CECE8 = 0x800CECE8;
constexpr u32 ftCo_800CED30 = 0x800CED30;
constexpr u32 ftCo_AttackS42_Anim = 0x800CEDE0;
constexpr u32 ftCo_AttackS42_IASA = 0x800CEE00;
constexpr u32 ftCo_AttackS42_Phys = 0x800CEE30;
constexpr u32 ftCo_AttackS42_Coll = 0x800CEE50;

constexpr u32 ftCo_AttackS4_Anim = 0x8008C520;
constexpr u32 ftCo_AttackS4_Phys = 0x8008C7F0;
constexpr u32 ftCo_AttackS4_Coll = 0x8008C810;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace data {
constexpr u32 kWrongKind = 0x803C6F40;
constexpr u32 kSourceFile = 0x803C6F60;
constexpr u32 kCondition = 0x804D3CD0;
constexpr u32 kLine = 54;
}  // namespace data

namespace f = fighter;
namespace sc = state_callbacks;

// Mask for the A bit in the buttons_pressed word, which ftCo_800CECE8 tests with a bitwise and.
constexpr u32 kA = 0x100;
// Motion state number handed to start_attack.
constexpr u32 kSecondHit = 341;

// Answers in r3: 1 when the second hit was started, 0 when nothing happened. Both conditions must
// hold at once: script_var0 nonzero and A among the pressed buttons. An A press while script_var0
// is still zero is therefore not remembered here.
void ftCo_800CECE8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CECE8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) == 0 || (rt::read32(cpu, fp + f::buttons_pressed) & kA) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The GObj was copied out of r3 on entry, and the answer is written only after this call,
  // because the callee is free to overwrite r3.
  call_from<self, at::ftCo_800CED30>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Only kinds 6 and 20 have the second hit; any other is reported and
// asserted against, and goes on into it when the assertion returns.
void ftCo_800CED30(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CED30;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 kind = i32(rt::read32(cpu, fp + f::kind));
  // The kind is compared as a signed number. The second half comes down to kind == 6, since 6 is
  // already below 20.
  const bool has_second_hit = kind == 20 || (kind < 20 && kind == 6);
  if (!has_second_hit) {
    print_from<self, at::OSReport>(cpu, {data::kWrongKind});
    // No return follows, so start_attack below also runs for a reported kind.
    call_from<self, at::__assert>(cpu, {data::kSourceFile, data::kLine, data::kCondition});
  }
  sc::start_attack<self>(cpu, gobj, fp, kSecondHit);
}

// The Anim, Phys and Coll callbacks of the second hit forward to those of the first, so a change
// to the first hit's callbacks changes both. Only the IASA callback has its own handling.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CECE8, ftCo_800CECE8, rt::return_kind::r3},
    {at::ftCo_800CED30, ftCo_800CED30, rt::return_kind::none},
    {at::ftCo_AttackS42_Anim, sc::forward<at::ftCo_AttackS42_Anim, at::ftCo_AttackS4_Anim>, rt::return_kind::none},
    {at::ftCo_AttackS42_IASA, sc::when_interruptible<at::ftCo_AttackS42_IASA>, rt::return_kind::none},
    {at::ftCo_AttackS42_Phys, sc::forward<at::ftCo_AttackS42_Phys, at::ftCo_AttackS4_Phys>, rt::return_kind::none},
    {at::ftCo_AttackS42_Coll, sc::forward<at::ftCo_AttackS42_Coll, at::ftCo_AttackS4_Coll>, rt::return_kind::none},
};
// A new entry must be placed by its address, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftattacks4combo
