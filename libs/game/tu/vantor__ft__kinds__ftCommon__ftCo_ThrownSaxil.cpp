// The thrown state of a fighter held by the holding kind: its facing and
// its follow of the thrower's joint; the thrower's own code moves and
// releases it, so the state's callbacks do nothing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownSaxil {
namespace {

namespace at {
// Guest addresses of the functions this unit provides. Each one keys a row of kPorts, and
// ftCo_800BD0E8 also names the caller in the state entry below.
constexpr u32 ftCo_800BD0E8 = 0x800BD0E8;
constexpr u32 ftCo_ThrownSaxil_Anim = 0x800BD17C;
constexpr u32 ftCo_ThrownSaxil_IASA = 0x800BD180;
constexpr u32 ftCo_ThrownSaxil_Phys = 0x800BD184;
constexpr u32 ftCo_ThrownSaxil_Coll = 0x800BD188;
constexpr u32 ftCo_ThrownSaxilAir_Anim = 0x800BD18C;
constexpr u32 ftCo_ThrownSaxilAir_IASA = 0x800BD190;
constexpr u32 ftCo_ThrownSaxilAir_Phys = 0x800BD194;
constexpr u32 ftCo_ThrownSaxilAir_Coll = 0x800BD198;

// Passed to the state entry as an address and not run directly here, so it has no row in kPorts.
constexpr u32 ftCo_800DE508 = 0x800DE508;
}  // namespace at

namespace ce = capture_entry;

// Takes the fighter's object in r3 and the state number in r4. Both are copied out first, because
// later calls may reuse those registers.
void ftCo_800BD0E8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The facing is set before the state is entered, so the entry already sees the thrower's
  // direction.
  ce::face_as_thrower(cpu, fp);
  ce::enter_captive_state<at::ftCo_800BD0E8, true>(cpu, gobj, fp, state, ce::captive_state_flags(cpu, fp),
                                                   ce::capturer_of(cpu, fp), at::ftCo_800DE508);
}

// The eight state callbacks share one empty port: they still need rows so that their addresses
// resolve to something.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BD0E8, ftCo_800BD0E8, rt::return_kind::none},
    {at::ftCo_ThrownSaxil_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxil_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxil_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxil_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxilAir_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxilAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxilAir_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSaxilAir_Coll, rt::empty_port, rt::return_kind::none},
};
// A row added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownSaxil
