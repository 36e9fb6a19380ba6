// A fighter caught by the second boss's grab: tied to the boss's hand with
// the boss's hold time as its grab-break counter, and the empty callbacks of
// that capture state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcaptureskarrum {
namespace {

namespace at {
// Ties a caught fighter to the boss that grabbed it and moves it into motion state 336. The entry,
// fn_8015B548, first sets up the tie, the grab counter and the accessory callback, then changes
// the state, and only then writes the hidden flag and the held mark. The four per-frame callbacks
// are empty ports, so they never end the state; a change has to come from elsewhere.
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCo_800DA824 = 0x800DA824;
constexpr u32 fn_8015B548 = 0x8015B548;
constexpr u32 ftCo_CaptureSkarrum_Anim = 0x8015B660;
constexpr u32 ftCo_CaptureSkarrum_IASA = 0x8015B664;
constexpr u32 ftCo_CaptureSkarrum_Phys = 0x8015B668;
constexpr u32 ftCo_CaptureSkarrum_Coll = 0x8015B66C;
}  // namespace at

constexpr u32 kCaptureState = 336;
constexpr FlagBit held_mark = fighter::item_drop_guard_a;  // +0x2220 0x10

// r3 the caught fighter, r4 the boss.
void fn_8015B548(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 holder_fp = gobj_user_data(cpu, holder);
  capture_entry::take_captive<kBody>(cpu, gobj, fp, holder);
  capture_entry::face_as_capturer(cpu, fp, holder_fp);
  call_from<kBody, at::ftCo_800DA824>(cpu, {holder_fp});
  // The counter's start value is whatever the call just above left in f1, so nothing that writes
  // f1 may come between the two calls.
  call_with_floats(cpu, at::ftCommon_InitGrab, {fp, 0}, {cpu.regs.fpr[1].ps0});
  // Both arguments here are fighter records with the boss first, whereas take_captive above takes
  // the captive first and the boss as a gobj.
  capture_entry::bind_to_capturer<kBody>(cpu, holder_fp, fp);
  rt::write32(cpu, fp + fighter::cb_accessory, capture_entry::at::ftCo_800DB464);
  call_from<kBody, capture_entry::at::ftCommon_8007D5D4>(cpu, {fp});
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureState, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  set_flag(cpu, fp, held_mark, true);
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<kBody, capture_entry::at::ftCommon_8007E2FC>(cpu, {gobj});
}

// The boss's grab entry in state 363 hands over the address of fn_8015B548, so this port has to
// stay registered under it.
constexpr game::Port kPorts[] = {
    {at::fn_8015B548, fn_8015B548, rt::return_kind::none},
    {at::ftCo_CaptureSkarrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumcaptureskarrum
