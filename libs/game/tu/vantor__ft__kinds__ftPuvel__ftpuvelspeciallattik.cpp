// The copying kind's copy of Lattik's neutral special: a pan taken out on
// the first frame, a cooking item thrown from it at each throw signal (a
// variant other than the last two thrown), the throw repeated while the
// special button stays held or is pressed again, up to a limit per use.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/food_toss_steps.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_item_pass.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspeciallattik {
namespace {

namespace at {
// Each address serves twice: as the key of a row in kPorts and as the Self argument that marks
// calls made from that routine. The two must agree for a given row.
constexpr u32 fn_8010CE5C = 0x8010CE5C;
constexpr u32 fn_8010CFB0 = 0x8010CFB0;
constexpr u32 ftPv_SpecialNLt_8010D074 = 0x8010D074;
constexpr u32 ftPv_SpecialNLt_8010D0A8 = 0x8010D0A8;
constexpr u32 fn_8010D100 = 0x8010D100;
constexpr u32 ftPv_SpecialNLt_8010D130 = 0x8010D130;
constexpr u32 ftPv_SpecialNLt_8010D160 = 0x8010D160;
constexpr u32 ftPv_SpecialNLt_8010D188 = 0x8010D188;
constexpr u32 ftPv_SpecialNLt_8010D204 = 0x8010D204;
constexpr u32 ftPv_LtSpecialN_Anim = 0x8010D280;
constexpr u32 ftPv_LtSpecialAirN_Anim = 0x8010D320;
constexpr u32 ftPv_LtSpecialN_IASA = 0x8010D3C0;
constexpr u32 ftPv_LtSpecialAirN_IASA = 0x8010D444;
constexpr u32 ftPv_LtSpecialN_Phys = 0x8010D4C8;
constexpr u32 ftPv_LtSpecialAirN_Phys = 0x8010D4E8;
constexpr u32 ftPv_LtSpecialN_Coll = 0x8010D508;
constexpr u32 ftPv_LtSpecialAirN_Coll = 0x8010D544;
constexpr u32 ftPv_SpecialNLt_8010D580 = 0x8010D580;
constexpr u32 ftPv_SpecialNLt_8010D5F0 = 0x8010D5F0;
constexpr u32 ftPv_SpecialNLt_8010D660 = 0x8010D660;
constexpr u32 ftPv_SpecialNLt_8010D6D0 = 0x8010D6D0;

// These routines have no row in kPorts; the code here only calls them by address, directly or
// through the shared templates.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 it_802C74D8 = 0x802C74D8;
constexpr u32 it_802C760C = 0x802C760C;
constexpr u32 it_802C7658 = 0x802C7658;
constexpr u32 it_802C7678 = 0x802C7678;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;
namespace ft = food_toss;

constexpr u32 kGround = 510, kAir = 511;
// Passed to both forms of ft::repeat, while a fresh entry changes state with flags 0. The helpers
// used by swap carry the same value in their names.
constexpr u32 kKeepFrameFlags = 0x0C4C508C;
constexpr u32 kPanBone = 31;

// An offset from the fighter's data, not an address. Zero means no pan is held, so whatever lets
// go of the pan has to clear it.
constexpr u32 pan = 0x2308;  // the pan item's GObj, or 0

// The settings the shared food toss templates work from. enter zeroes released and throws for
// every use but leaves last_variant and variant_before alone, so the variants already thrown still
// count at the next use.
constexpr ft::Words kWords{.released = 0x2340,
                           .throws = 0x2344,
                           .last_variant = 0x2300,
                           .variant_before = 0x2304,
                           .repeat_frame = 0x3E4,
                           .max_throws = 0x3E8,
                           .item_kind = 155,
                           .throw_callback = at::fn_8010CE5C};

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 held_pan(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + pan); }

// --- The pan and the throws ---

void fn_8010CFB0(Cpu& cpu) {
  constexpr u32 self = at::fn_8010CFB0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // This points into the stack frame opened above, so frame_enter has to run before it is
  // computed. The slot is filled by the next call and then handed on to the item's creation.
  const u32 position = cpu.regs.gpr[1] + 0x10;
  const u32 fp = fp_of(cpu, gobj);
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_joint<self, 0>(cpu, fp, kPanBone), 0, position});
  const u32 bone = call_from<self, part_joint_calls::ftParts_GetBoneIndex, 1>(cpu, {fp, kPanBone});
  // The facing travels in float register 1, outside the integer argument list. It is set after the
  // two bone lookups so that neither can overwrite it before the item call.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  rt::write32(cpu, fp + pan, call_from<self, at::it_802C74D8>(cpu, {gobj, position, bone}));
  // The result may be 0, and then the clean-up hooks stay uninstalled because there is no pan to
  // undo. The three callbacks below are written either way.
  if (held_pan(cpu, fp) != 0) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::fn_8010D100);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftPv_SpecialNLt_8010D130);
  // enter put this very routine in cb_coll_pos. Replacing it with the throw makes the pan appear
  // once per entry, and later calls through the slot go to the throw.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010CE5C);
}

void ftPv_SpecialNLt_8010D074(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNLt_8010D074;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The pan must be told first: the forwarder finds the item through the pan word, which the next
  // line zeroes.
  call_from<self, at::ftPv_SpecialNLt_8010D130>(cpu, {gobj});
  rt::write32(cpu, fp_of(cpu, gobj) + pan, 0);
}

void ftPv_SpecialNLt_8010D0A8(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNLt_8010D0A8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 p = held_pan(cpu, fp_of(cpu, gobj));
  // With no pan there is nothing to hand over, so both item calls are skipped and the word is
  // already 0.
  if (p == 0) return;
  // Uses the handle read above, whereas the call after it looks the pan up again from the fighter;
  // the word is therefore cleared last.
  call_from<self, at::it_802C760C>(cpu, {p});
  call_from<self, at::ftPv_SpecialNLt_8010D130>(cpu, {gobj});
  rt::write32(cpu, fp_of(cpu, gobj) + pan, 0);
}

// 0 while the fighter is in the move's two states, else 1.
void ftPv_SpecialNLt_8010D160(Cpu& cpu) {
  const i32 s = i32(rt::read32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + f::motion_state_id));
  // The answer replaces the object in r3. State 509 gives 1, 510 and 511 give 0, and 512 gives 1.
  cpu.regs.gpr[3] = (s < i32(kGround) || s > i32(kAir)) ? 1 : 0;
}

// --- The states ---

template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Offset 4 is the vertical part of the velocity. It is zeroed for the air form too, so a use in
  // mid-air starts without any rise or fall, while the horizontal part is kept.
  store_f32(cpu, fp_of(cpu, gobj) + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  // Both repeat words are cleared along with the release flag and the count, since a value left
  // from an earlier use could trigger a repeat or use up part of the limit.
  rt::write32(cpu, fp + ft::repeat_window, 0);
  rt::write32(cpu, fp + ft::repeat_point, 0);
  rt::write32(cpu, fp + kWords.released, 0);
  rt::write32(cpu, fp + kWords.throws, 0);
  // The first call through this slot takes out the pan, and fn_8010CFB0 then points the slot at
  // the throw.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010CFB0);
}

template <bool ToAir, u32 State>
void swap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame_c4c508c(cpu, gobj, fp, State);
  else
    ft_enter_ground_keep_frame_c4c508c(cpu, gobj, fp, State);
  // Goes straight to the throw and not to fn_8010CFB0, which would create a second pan and
  // overwrite the handle of the first.
  rt::write32(cpu, fp_of(cpu, gobj) + f::cb_coll_pos, at::fn_8010CE5C);
}

// At the repeat point the move goes again while the button was never let
// up; the ground form tests the count first, the air form the release.
template <u32 Self, bool Air, u32 Repeat, u32 Ending>
void anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (rt::read32(cpu, fp + ft::repeat_point) != 0) {
    // Cleared before the tests, so one signal is answered once even when the repeat is refused.
    rt::write32(cpu, fp + ft::repeat_point, 0);
    bool again;
    if constexpr (Air)
      again = rt::read32(cpu, fp + kWords.released) == 0 && ft::below_limit<Self, kWords>(cpu, fp);
    else
      again = ft::below_limit<Self, kWords>(cpu, fp) && rt::read32(cpu, fp + kWords.released) == 0;
    // With the button still held (released is 0) and throws left, the move repeats. If released is
    // nonzero or the limit is reached, the animation simply runs on to its end.
    if (again) ft::repeat_from<Self, kWords, Repeat>(cpu, gobj, fp);
  }
  // Checked on every call, including one that has just repeated. The ground form leaves through
  // ft_8008A2BC, the air form through ftCo_Fall_Enter.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// The Anim and IASA rows of one form name the same repeat routine, 8010D660 on the ground and
// 8010D6D0 in the air. The Coll rows lead to the swaps: losing the ground runs 8010D580 into state
// 511, and landing runs 8010D5F0 into state 510.
constexpr Port kPorts[] = {
    {at::fn_8010CE5C, ft::throw_food<at::fn_8010CE5C, kWords>, rk::none},
    {at::fn_8010CFB0, fn_8010CFB0, rk::none},
    {at::ftPv_SpecialNLt_8010D074, ftPv_SpecialNLt_8010D074, rk::none},
    {at::ftPv_SpecialNLt_8010D0A8, ftPv_SpecialNLt_8010D0A8, rk::none},
    {at::fn_8010D100, pass_to_kind_item<at::fn_8010D100, at::it_802C7658, pan>, rk::none},
    {at::ftPv_SpecialNLt_8010D130, pass_to_kind_item<at::ftPv_SpecialNLt_8010D130, at::it_802C7678, pan>, rk::none},
    {at::ftPv_SpecialNLt_8010D160, ftPv_SpecialNLt_8010D160, rk::r3},
    {at::ftPv_SpecialNLt_8010D188, enter<at::ftPv_SpecialNLt_8010D188, kGround>, rk::none},
    {at::ftPv_SpecialNLt_8010D204, enter<at::ftPv_SpecialNLt_8010D204, kAir>, rk::none},
    {at::ftPv_LtSpecialN_Anim, anim<at::ftPv_LtSpecialN_Anim, false, at::ftPv_SpecialNLt_8010D660, c::ft_8008A2BC>,
     rk::none},
    {at::ftPv_LtSpecialAirN_Anim,
     anim<at::ftPv_LtSpecialAirN_Anim, true, at::ftPv_SpecialNLt_8010D6D0, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_LtSpecialN_IASA, ft::repeat_on_press<at::ftPv_LtSpecialN_IASA, kWords, at::ftPv_SpecialNLt_8010D660>,
     rk::none},
    {at::ftPv_LtSpecialAirN_IASA,
     ft::repeat_on_press<at::ftPv_LtSpecialAirN_IASA, kWords, at::ftPv_SpecialNLt_8010D6D0>, rk::none},
    {at::ftPv_LtSpecialN_Phys, sc::forward<at::ftPv_LtSpecialN_Phys, c::ft_80084F3C>, rk::none},
    {at::ftPv_LtSpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftPv_LtSpecialN_Coll,
     special_move::when_ground_lost<at::ftPv_LtSpecialN_Coll, at::ft_800827A0, at::ftPv_SpecialNLt_8010D580>, rk::none},
    {at::ftPv_LtSpecialAirN_Coll,
     sc::when_true<at::ftPv_LtSpecialAirN_Coll, at::ft_80081D0C, at::ftPv_SpecialNLt_8010D5F0>, rk::none},
    {at::ftPv_SpecialNLt_8010D580, swap<true, kAir>, rk::none},
    {at::ftPv_SpecialNLt_8010D5F0, swap<false, kGround>, rk::none},
    {at::ftPv_SpecialNLt_8010D660, ft::repeat<at::ftPv_SpecialNLt_8010D660, kWords, kGround, kKeepFrameFlags>,
     rk::none},
    {at::ftPv_SpecialNLt_8010D6D0, ft::repeat<at::ftPv_SpecialNLt_8010D6D0, kWords, kAir, kKeepFrameFlags>, rk::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspeciallattik
