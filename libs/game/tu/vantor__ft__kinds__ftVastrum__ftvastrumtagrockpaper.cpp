// The first boss kind's tag rock-paper, tag grab, tag squeeze (its throw at
// the script's mark), tag fail and tag cancel (letting the held fighter go
// after a countdown).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_hold_release.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "ppc/fp_arith.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagrockpaper {
namespace {

namespace at {
// Gives the guest addresses of the tag callbacks their host functions; most rows point at shared
// boss helpers, and the squeeze and the cancel have bodies of their own here. Both of those let go
// of a fighter through calls into the thrown-state code, then hand the boss on when their
// animation is done. The script mark in script_var0 times both releases, so the mark has to be
// tested before the ending of the state is. Control leaves for 0x80151018, which the hover code
// registers as the return home.
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_TagRockPaper_Anim = 0x8015550C;
constexpr u32 ftVt_TagRockPaper_IASA = 0x80155580;
constexpr u32 ftVt_TagRockPaper_Phys = 0x801555C4;
constexpr u32 ftVt_TagRockPaper_Coll = 0x801555E4;
constexpr u32 ftVt_TagGrab_Anim = 0x801555E8;
constexpr u32 ftVt_TagGrab_IASA = 0x8015565C;
constexpr u32 ftVt_TagGrab_Phys = 0x801556A0;
constexpr u32 ftVt_TagGrab_Coll = 0x801556C0;
constexpr u32 ftVt_TagSqueeze_Anim = 0x801556C4;
constexpr u32 ftVt_TagSqueeze_IASA = 0x801557B0;
constexpr u32 ftVt_TagSqueeze_Phys = 0x801557F4;
constexpr u32 ftVt_TagSqueeze_Coll = 0x80155814;
// In spite of the 386 in its name, this entry puts the boss in state 387; the grab's partner watch
// is given it as its way out.
constexpr u32 ftVt_MS_386_80155818 = 0x80155818;
constexpr u32 ftVt_TagFail_Anim = 0x80155864;
constexpr u32 ftVt_TagFail_IASA = 0x801558A0;
constexpr u32 ftVt_TagFail_Phys = 0x801558E4;
constexpr u32 ftVt_TagFail_Coll = 0x80155904;
constexpr u32 ftVt_TagCancel_Anim = 0x80155908;
constexpr u32 ftVt_TagCancel_IASA = 0x80155990;
constexpr u32 ftVt_TagCancel_Phys = 0x801559D4;
constexpr u32 ftVt_TagCancel_Coll = 0x80155A34;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
constexpr u32 ftVt_CaptureWaitVastrum_80155D6C = 0x80155D6C;
}  // namespace at

namespace bf = boss_fighter;

constexpr u32 kTagFailState = 387;
// The thrown-state table builds enter_thrown with the same 330 at 0x80155D6C, the entry the
// squeeze's release is given, so the two numbers have to change together.
constexpr u32 kThrownState = 330;
// The unit's -1.0, in its data.
constexpr u32 kNegativeOne = 0x804DA028;

// The victim's knockback direction times the unit's -1.0.
void reverse_by_unit_constant(Cpu& cpu, u32 victim_fp) {
  // Takes the victim's fighter record, not its GObj. The factor is read from guest memory and the
  // product is rounded to single precision: a direction of 1.0 becomes -1.0, and a second call
  // would turn it back.
  store_f32(cpu, victim_fp + fighter::damage_direction,
            ppc::fmuls(f32_at(cpu, victim_fp + fighter::damage_direction), f32_at(cpu, kNegativeOne)));
}

// The throw at the script's mark; a sleeping partner does not end it.
void ftVt_TagSqueeze_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The release is tried before the ending test, so a mark raised on the animation's last frame is
  // still acted on. HoldFlag::keep differs from the cancel below, which clears its mark itself.
  boss_release::release_on_flag<at::ftVt_CaptureWaitVastrum_80155D6C, kThrownState, boss_release::HoldFlag::keep,
                                reverse_by_unit_constant>(cpu, gobj, gobj_user_data(cpu, gobj));
  boss_tag::finish_with_partner<at::ftVt_MS_389_80151018, boss_tag::calls::ftBossLib_8015C31C>(cpu, gobj);
}

// The release comes before the animation test, once per raised mark; the
// partner is neither watched nor forgotten. No fighter is let go when the
// boss holds none.
void ftVt_TagCancel_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The timer is not stopped at zero. From 3.0 it goes 2.0, 1.0, 0.0, so the third call is the
  // first that may release, and later calls stay at or below zero.
  store_f32(cpu, fp + bf::release_timer, ppc::fsubs(f32_at(cpu, fp + bf::release_timer), 1.0));
  // A mark raised during the countdown is not lost: it stays set until the timer has run out, and
  // the release happens on that frame.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + bf::release_timer), 0.0) &&
      rt::read32(cpu, fp + fighter::script_var0) != 0) {
    const u32 held = rt::read32(cpu, fp + fighter::grab_holder);
    if (held != 0) call_from<kBody, at::ftVt_CaptureWaitVastrum_80155D1C>(cpu, {held});
    // Cleared even when nobody was held. Without this the release would be called again on the
    // next frame, since the timer stays below zero.
    rt::write32(cpu, fp + fighter::script_var0, 0);
  }
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The cancel is the one state here with approach physics, and so the one whose collision callback
// does work, stopping at the target. The rock-paper watch is given the return home, while the grab
// watch is given the fail state.
constexpr game::Port kPorts[] = {
    {at::ftVt_TagRockPaper_Anim, boss_tag::partner_watch<at::ftVt_MS_389_80151018>, rt::return_kind::none},
    {at::ftVt_TagRockPaper_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagRockPaper_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagRockPaper_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_TagGrab_Anim, boss_tag::partner_watch<at::ftVt_MS_386_80155818>, rt::return_kind::none},
    {at::ftVt_TagGrab_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagGrab_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagGrab_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_TagSqueeze_Anim, ftVt_TagSqueeze_Anim, rt::return_kind::none},
    {at::ftVt_TagSqueeze_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagSqueeze_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagSqueeze_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_386_80155818, boss_states::enter_state<kTagFailState>, rt::return_kind::none},
    {at::ftVt_TagFail_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_TagFail_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagFail_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagFail_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_TagCancel_Anim, ftVt_TagCancel_Anim, rt::return_kind::none},
    {at::ftVt_TagCancel_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagCancel_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_TagCancel_Coll, boss_states::stop_at_target, rt::return_kind::none},
};
// Checked at compile time: a new row has to go in by address, not by topic, as 0x80155818 does
// between the squeeze and the fail callbacks.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagrockpaper
