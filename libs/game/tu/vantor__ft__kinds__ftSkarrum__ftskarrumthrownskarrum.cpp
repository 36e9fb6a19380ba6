// A fighter the second boss throws: it faces as the boss does and follows
// the boss's throw until the boss lets it fly; the thrown state's callbacks
// are empty.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrownskarrum {
namespace {

namespace at {
constexpr u32 ftCo_800DE508 = 0x800DE508;
constexpr u32 ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftCo_ThrownSkarrum_Anim = 0x8015B8EC;
constexpr u32 ftCo_ThrownSkarrum_IASA = 0x8015B8F0;
constexpr u32 ftCo_ThrownSkarrum_Phys = 0x8015B8F4;
constexpr u32 ftCo_ThrownSkarrum_Coll = 0x8015B8F8;
}  // namespace at

constexpr u32 kThrownState = 339;
constexpr u32 kFirstStateWord = 0x2340;

// The holder comes from the fighter's grab partner word; with none the
// fighter keeps its own facing rather than read a record through GObj 0.
void ftSr_GrabUnk1_8015B850(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 holder = capture_entry::capturer_of(cpu, fp);
  if (holder != 0) capture_entry::face_as_capturer(cpu, fp, gobj_user_data(cpu, holder));
  rt::write32(cpu, fp + kFirstStateWord, 0);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kThrownState, 0);
  set_flag(cpu, fp, fighter::is_hidden, false);
  rt::write32(cpu, fp + fighter::cb_accessory, at::ftCo_800DE508);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B850, ftSr_GrabUnk1_8015B850, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrownskarrum
