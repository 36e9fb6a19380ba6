// A fighter seized by the grabbing enemy: taken from what it was doing into
// the seized state with a struggle timer from the common data, the player's
// handicap and damage; the timer run down and mashed each frame, and the
// release that pushes the fighter backwards and guards it from a re-capture.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hold_duration.h"
#include "game/shared/mash_hold.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C7590 {
namespace {

namespace at {
// Holds a fighter in state 333 until its struggle timer is used up, then lets it go. ftCo_800C7590
// stores the holder at 0x2340 and starts the timer, and the Anim port steps it each time it runs.
// When the step returns true, the holder is told and ftCo_800C7800 pushes the fighter back, enters
// state 229 and sets timer_2108. ftCo_800C74F4 refuses a capture while that timer is nonzero or
// state 333 is still active.
constexpr u32 ftCo_800C7590 = 0x800C7590;
constexpr u32 ftCo_CaptureMorrowen_Anim = 0x800C7734;
constexpr u32 ftCo_CaptureMorrowen_IASA = 0x800C77B0;
constexpr u32 ftCo_CaptureMorrowen_Phys = 0x800C77B4;
constexpr u32 ftCo_CaptureMorrowen_Coll = 0x800C77B8;
constexpr u32 fn_800C77E0 = 0x800C77E0;
constexpr u32 ftCo_800C7800 = 0x800C7800;
constexpr u32 fn_800C7890 = 0x800C7890;

constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 fn_800C74CC = 0x800C74CC;
constexpr u32 fn_800C7568 = 0x800C7568;
constexpr u32 ftCo_800C7A30 = 0x800C7A30;
constexpr u32 it_802EAAEC = 0x802EAAEC;
constexpr u32 it_802EAE80 = 0x802EAE80;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 seizing_enemy = 0x2340;  // u32 GObj, state variable of the seized state

// ftCommonData
constexpr u32 release_speed = 0x370;
constexpr u32 struggle_weights = 0x71C;  // six singles, see hold_duration
constexpr u32 struggle_decrease = 0x734;
constexpr u32 struggle_per_mash = 0x738;
constexpr u32 recapture_guard = 0x73C;  // u32

constexpr u32 kSeized = 333;
constexpr u32 kSeizedFlags = 0x1080;
constexpr u32 kCaptureCut = 229;
constexpr u32 kSeizedRumble = 12;
constexpr u32 kSeizedQuake = 2;
// Both names are local aliases for bits of the fighter record, so setting them here is also seen
// by code that tests the record's own names.
constexpr FlagBit no_surface_step = f::state_flag_l;  // +0x221D 0x04
constexpr FlagBit no_knockback = f::item_drop_guard_a;  // +0x2220 0x10

void ftCo_800C7590(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C7590;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  clean_up_for_forced_state<self>(cpu, gobj);
  // Float arguments travel in f1, apart from the integer list, so the value has to be set directly
  // before the call that takes it.
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, u32(-1)});
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kSeized, kSeizedFlags);
  // These are guest addresses, not host pointers. Both lead to release_capture, which reads the
  // holder from 0x2340, so that word must be filled before either can run.
  rt::write32(cpu, fp + f::x21DC, at::fn_800C74CC);
  rt::write32(cpu, fp + f::x21E4, at::fn_800C7568);
  // This is the object ftCo_800C74F4 has just put to it_802EAF28. The copy lets the later steps
  // find the holder without relying on x1868_gobj.
  rt::write32(cpu, fp + seizing_enemy, rt::read32(cpu, fp + f::x1868_gobj));
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The duration comes from six weights in the common data and is handed to ftCommon_InitGrab in
  // f1. Another call placed between the two could overwrite it.
  set_fpr(r, 1, hold_duration<self>(cpu, fp, struggle_weights));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 1});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  set_flag(cpu, fp, no_surface_step, true);
  set_flag(cpu, fp, no_knockback, true);
  set_fpr(r, 1, 0.0);
  call_from<self, at::it_802EAAEC>(cpu, {rt::read32(cpu, fp + seizing_enemy), gobj, 0});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kSeizedRumble, 0});
  call_from<self, at::Camera_RequestQuake>(cpu, {kSeizedQuake, fp + f::cur_pos});
}

// The holder is told before ftCo_800C7800 runs, because the state change there ends the state that
// owns the word at 0x2340.
void ftCo_CaptureMorrowen_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureMorrowen_Anim;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!mash_hold_step<self>(cpu, fp, struggle_decrease, struggle_per_mash)) return;
  call_from<self, at::it_802EAE80>(cpu, {rt::read32(cpu, fp + seizing_enemy)});
  call_from<self, at::ftCo_800C7800>(cpu, {gobj});
}

void ftCo_800C7800(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C7800;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The push is the negated facing times the common speed: with facing 1.0 and a speed of 1.5 it
  // is -1.5, with facing -1.0 it is +1.5.
  const f64 push =
      ppc::fmuls(ppc::fneg(f32_at(cpu, fp + f::facing_dir)), ft_common_f32(cpu, release_speed));
  // A nonzero ground_or_air selects the first component of the air velocity, zero the ground
  // velocity. The other components are left as they were.
  store_f32(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) != 0 ? f::self_vel : f::ground_vel), push);
  sc::change_motion_state<self>(cpu, gobj, kCaptureCut, 0);
  // While this count is nonzero ftCo_800C74F4 answers 0, so the fighter cannot be seized again at
  // once.
  rt::write32(cpu, fp + f::timer_2108, ft_common_word(cpu, recapture_guard));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C7590, ftCo_800C7590, rt::return_kind::none},
    {at::ftCo_CaptureMorrowen_Anim, ftCo_CaptureMorrowen_Anim, rt::return_kind::none},
    {at::ftCo_CaptureMorrowen_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureMorrowen_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureMorrowen_Coll, sc::forward_with<at::ftCo_CaptureMorrowen_Coll, at::ft_8008403C, at::fn_800C77E0>,
     rt::return_kind::none},
    {at::fn_800C77E0, sc::forward<at::fn_800C77E0, at::ftCo_80090780>, rt::return_kind::none},
    {at::ftCo_800C7800, ftCo_800C7800, rt::return_kind::none},
    {at::fn_800C7890, sc::forward<at::fn_800C7890, at::ftCo_800C7A30>, rt::return_kind::none},
};
// The table must stay sorted by guest address, so a new port goes in at its address and not at the
// end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C7590
