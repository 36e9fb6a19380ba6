// The ledge attack: its input test, its entry (slow or quick by the damage
// percent), the climb's callbacks it runs on, the landing on the stage, and
// the ledge roll's input test.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ledge_entries.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffAttack {
namespace {

namespace at {
constexpr u32 ftCo_8009AE14 = 0x8009AE14;
constexpr u32 ftCo_8009AE38 = 0x8009AE38;
constexpr u32 ftCo_8009AEA4 = 0x8009AEA4;
constexpr u32 ftCo_CliffAttack_Anim = 0x8009AF70;
constexpr u32 ftCo_CliffAttack_IASA = 0x8009AF90;
constexpr u32 ftCo_CliffAttack_Phys = 0x8009AF94;
constexpr u32 ftCo_CliffAttack_Coll = 0x8009AFB4;
constexpr u32 ftCo_8009AFD4 = 0x8009AFD4;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
// The attack has no movement code of its own: these three serve the climb and the ledge roll as
// well, so a change to them reaches all three states.
constexpr u32 ftCo_CliffClimb_Anim = 0x8009AC68;
constexpr u32 ftCo_CliffClimb_Phys = 0x8009ACA8;
constexpr u32 ftCo_CliffClimb_Coll = 0x8009ADA4;
// The ledge roll's entry, in the roll's own unit; only its input test is here.
constexpr u32 ftCo_8009B040 = 0x8009B040;
constexpr u32 ftCo_800DF6F8 = 0x800DF6F8;
constexpr u32 ftCo_800DF72C = 0x800DF72C;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// Two bits, 0x100 and 0x200, of which either is enough.
constexpr u32 kAttackButtons = 0x300;  // A or B
constexpr u32 kRollButtons = 0x80000000;
constexpr u32 kSlowAttack = 256;
constexpr u32 kQuickAttack = 257;

// Called with the fighter's object by the climb's collision callback when it finds the landing.
// ftCommon_8007D7FC wants the fighter record, so the object is resolved first.
void ftCo_8009AE14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftCo_8009AE14, at::ftCommon_8007D7FC>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

// A ledge option: Buttons newly pressed, or else the C-stick test, enters it.
template <u32 Self, u32 Buttons, u32 CStickTest, u32 Enter>
void ledge_option(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The C-stick test is called only when no button matched. With the mask 0x300, a pressed word of
  // 0x200 enters at once, while 0x400 masks to 0 and leaves the decision to the C-stick.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & Buttons) == 0 && call_from<Self, CStickTest>(cpu, {fp}) == 0) {
    // A zero in r3 tells the caller that nothing was entered, so it can try another ledge option;
    // 1 means the state has already changed and the caller must stop.
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<Self, Enter>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Both input tests are one template with a different mask, C-stick test and entry, and both return
// their answer in r3. The entry template takes the slow state before the quick one; swapping them
// would compile and reverse the choice.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009AE14, ftCo_8009AE14, rt::return_kind::none},
    {at::ftCo_8009AE38, ledge_option<at::ftCo_8009AE38, kAttackButtons, at::ftCo_800DF6F8, at::ftCo_8009AEA4>,
     rt::return_kind::r3},
    {at::ftCo_8009AEA4, ledge_entries::enter<at::ftCo_8009AEA4, kSlowAttack, kQuickAttack, true>,
     rt::return_kind::none},
    {at::ftCo_CliffAttack_Anim, sc::forward<at::ftCo_CliffAttack_Anim, at::ftCo_CliffClimb_Anim>,
     rt::return_kind::none},
    {at::ftCo_CliffAttack_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffAttack_Phys, sc::forward<at::ftCo_CliffAttack_Phys, at::ftCo_CliffClimb_Phys>,
     rt::return_kind::none},
    {at::ftCo_CliffAttack_Coll, sc::forward<at::ftCo_CliffAttack_Coll, at::ftCo_CliffClimb_Coll>,
     rt::return_kind::none},
    {at::ftCo_8009AFD4, ledge_option<at::ftCo_8009AFD4, kRollButtons, at::ftCo_800DF72C, at::ftCo_8009B040>,
     rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffAttack
