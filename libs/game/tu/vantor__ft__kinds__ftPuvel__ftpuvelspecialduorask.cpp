// The copying kind's copy of Duorask's neutral special: the copied kind's
// accessory on the hand, an ice item formed beside the fighter and launched
// when the action script says, a hop at the first use in an airtime, the
// held ice destroyed when the fighter leaves or reaches the ground; and the
// part query the item code asks of the copied Umvari's holder.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/copy_hat_record.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialduorask {
namespace {

namespace at {
// fn_801090D4 is more than a table key: enter_state writes this address into the fighter as its
// callback, so its row in kPorts must stay for the stored word to lead to the host function.
constexpr u32 ftPv_SpecialNDu_80108CE8 = 0x80108CE8;
constexpr u32 ftPv_SpecialNDu_80108D04 = 0x80108D04;
constexpr u32 ftPv_SpecialNDu_80108D64 = 0x80108D64;
constexpr u32 ftPv_SpecialNDu_80108E14 = 0x80108E14;
constexpr u32 ftPv_TkSpecialN_Anim = 0x80108EFC;
constexpr u32 ftPv_TkSpecialAirN_Anim = 0x80108F38;
constexpr u32 ftPv_TkSpecialN_IASA = 0x80108F74;
constexpr u32 ftPv_TkSpecialAirN_IASA = 0x80108F78;
constexpr u32 ftPv_TkSpecialN_Phys = 0x80108F7C;
constexpr u32 ftPv_TkSpecialAirN_Phys = 0x80108F9C;
constexpr u32 ftPv_TkSpecialN_Coll = 0x80108FBC;
constexpr u32 ftPv_TkSpecialAirN_Coll = 0x80109030;
constexpr u32 fn_801090D4 = 0x801090D4;
constexpr u32 ftPv_SpecialNUv_80109238 = 0x80109238;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 it_802C1590 = 0x802C1590;
constexpr u32 it_802C16F8 = 0x802C16F8;
constexpr u32 it_802C17DC = 0x802C17DC;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// Key for copy_hat::record, which yields the record holding the accessory's descriptor.
constexpr u32 kDuorask = 10;
constexpr u32 kGround = 453, kAir = 454;
constexpr u32 kIceItem = 133;
constexpr u32 kAccessoryBone = 31, kHoldBone = 52;
constexpr u32 kLaunchVoice = 140091, kLaunchSound = 130024, kFormSound = 130021;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr f64 kLaterHopDrop = -10.0;

// Set when the ice is formed and zeroed on launch, on destruction and at each entry. A nonzero
// word is what lets the collision callbacks destroy an item.
constexpr u32 ice = 0x22EC;            // the held ice item's GObj, 0 for none
// Set by the air entry and cleared by the air state's landing. The ground entry neither spends nor
// restores the hop.
constexpr u32 hop_used = 0x22F0;       // nonzero once this airtime's hop is used
constexpr u32 spawn_lift = 0x22F4;     // f32, added to the spawn height
// Any other value, 0 included, is ignored. A served request is reset to 0, so one script request
// forms or launches once.
constexpr u32 kForm = 1, kLaunch = 2;  // the script's first word

// Special attributes.
constexpr u32 hop_speed = 0x39C, landing_lag = 0x3A0, spawn_x = 0x3A4, spawn_y = 0x3A8;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Clears the word only if it still names this item. With ice A held, a call for ice B leaves A in
// place. The item itself is not touched.
void forget_ice(Cpu& cpu, u32 fp, u32 item) {
  if (rt::read32(cpu, fp + ice) == item) rt::write32(cpu, fp + ice, 0);
}

// Takes the fighter's GObj in r3 and the item in r4.
void ftPv_SpecialNDu_80108CE8(Cpu& cpu) { forget_ice(cpu, fp_of(cpu, cpu.regs.gpr[3]), cpu.regs.gpr[4]); }

// The held ice destroyed; the word compared with itself is always cleared.
template <u32 Self>
void drop_ice(Cpu& cpu, u32 fp) {
  // The zero test makes a second drop harmless: after the first, the word is 0 and the call
  // returns early.
  const u32 item = rt::read32(cpu, fp + ice);
  if (item == 0) return;
  call_from<Self, at::it_802C17DC>(cpu, {item});
  forget_ice(cpu, fp, rt::read32(cpu, fp + ice));
}

void ftPv_SpecialNDu_80108D04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  drop_ice<at::ftPv_SpecialNDu_80108D04>(cpu, fp_of(cpu, cpu.regs.gpr[3]));
}

// Runs before the state change, so a form or launch request left from an earlier move can't be
// served by the new state's callback.
void clear_move_words(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + ice, 0);
}

// Shared tail of both entries. The callback is stored after the state change because that change
// clears it; swapping the two would leave the script's requests unanswered.
template <u32 Self, u32 State>
void enter_state(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_801090D4);
  const u32 desc = rt::read32(cpu, copy_hat::record(cpu, kDuorask) + 0x10);
  call_from<Self, at::ftCommon_SetAccessory>(cpu, {fp, desc});
  // The accessory has to be set first: the word at x20A0 is read only after that call, then passed
  // on with the joint of bone 31.
  const u32 bone = ft_part_joint<Self>(cpu, fp, kAccessoryBone);
  call_from<Self, at::lb_8000C2F8>(cpu, {rt::read32(cpu, fp + f::x20A0), bone});
}

void ftPv_SpecialNDu_80108D64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  clear_move_words(cpu, fp);
  enter_state<at::ftPv_SpecialNDu_80108D64, kGround>(cpu, gobj, fp);
}

// The first air use of an airtime hops; later ones spawn the ice lower.
void ftPv_SpecialNDu_80108E14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  clear_move_words(cpu, fp);
  f64 lift = kLaterHopDrop;
  if (rt::read32(cpu, fp + hop_used) == 0) {
    // Copies the attribute's float bits as they are and replaces the vertical speed instead of
    // adding to it, so a fast fall doesn't weaken the hop.
    rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, ft_special_attrs(cpu, fp) + hop_speed));
    rt::write32(cpu, fp + hop_used, 1);
    lift = 0.0;
  }
  // Stored on both paths for the ice formed later: 0 on the first use of an airtime, -10 on the
  // next.
  store_f32(cpu, fp + spawn_lift, lift);
  enter_state<at::ftPv_SpecialNDu_80108E14, kAir>(cpu, gobj, fp);
}

void ftPv_TkSpecialN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_TkSpecialN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Nonzero means the fighter keeps its ground state. On 0 the ice goes first, then the fall
  // begins.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  drop_ice<self>(cpu, fp_of(cpu, gobj));
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftPv_TkSpecialAirN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_TkSpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The opposite sense to the ground check: here 0 means no landing yet and nonzero goes on.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = fp_of(cpu, gobj);
  drop_ice<self>(cpu, fp);
  // Landing gives the hop back and removes the drop, so the next air use starts afresh.
  rt::write32(cpu, fp + hop_used, 0);
  store_f32(cpu, fp + spawn_lift, 0.0);
  special_move::special_landing<self>(cpu, gobj, f32_at(cpu, ft_special_attrs(cpu, fp) + landing_lag));
}

// K tells apart the two calls to the same callee within fn_801090D4: 0 at the launch, 1 at the
// forming.
template <u32 K>
void play_sound(Cpu& cpu, u32 fp, u32 id) {
  call_from<at::fn_801090D4, at::ft_PlaySFX, K>(cpu, {fp, id, kSoundVolume, kSoundPan});
}

// Follows the script: 1 forms the ice beside part 0, 2 launches the held one.
void fn_801090D4(Cpu& cpu) {
  constexpr u32 self = at::fn_801090D4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  // A slot in this call's own 56-byte frame, so r1 is read only after the frame is entered.
  const u32 position = cpu.regs.gpr[1] + 28;
  const u32 fp = fp_of(cpu, gobj);
  const u32 request = rt::read32(cpu, fp + f::script_var0);
  if (request == kLaunch) {
    // With no ice held the request stays.
    const u32 item = rt::read32(cpu, fp + ice);
    if (item == 0) return;
    call_from<self, at::it_802C16F8>(cpu, {item});
    rt::write32(cpu, fp + f::script_var0, 0);
    call_from<self, at::ft_800881D8>(cpu, {fp, kLaunchVoice, kSoundVolume, kSoundPan});
    play_sound<0>(cpu, fp, kLaunchSound);
    // The launched ice is no longer held. Without this, a later landing or fall would destroy it
    // in flight through drop_ice.
    forget_ice(cpu, fp, rt::read32(cpu, fp + ice));
    return;
  }
  if (request != kForm) return;
  call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, position});
  const u32 sa = ft_special_attrs(cpu, fp);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  // Facing mirrors the sideways offset: with spawn_x 8, facing -1 and the part at 20, the ice
  // forms at 12. The multiply-add is fused, rounding once.
  store_f32(cpu, position, ppc::fmadds(f32_at(cpu, sa + spawn_x), facing, f32_at(cpu, position)));
  // The two offsets are summed first, then added to the part's height; regrouping could change the
  // last bit. With height 10, spawn_y 6 and lift -10 the result is 6.
  store_f32(cpu, position + 4,
            ppc::fadds(f32_at(cpu, position + 4), ppc::fadds(f32_at(cpu, sa + spawn_y), f32_at(cpu, fp + spawn_lift))));
  // The list given to call_from holds only the integer arguments, so the facing goes into f1 by
  // hand just before the call.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  rt::write32(cpu, fp + ice, call_from<self, at::it_802C1590>(cpu, {gobj, position, kIceItem}));
  play_sound<1>(cpu, fp, kFormSound);
  // A spawn that returned 0 leaves nothing to clean up, so no hooks are installed. The request is
  // still cleared below, so a failed spawn is not retried.
  if (rt::read32(cpu, fp + ice) != 0) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
}

// The bone index stays in r3 as the callee left it, and the row in kPorts declares r3 as the
// result. Nothing added after the call may overwrite that register.
void ftPv_SpecialNUv_80109238(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftPv_SpecialNUv_80109238, part_joint_calls::ftParts_GetBoneIndex>(
      cpu, {fp_of(cpu, cpu.regs.gpr[3]), kHoldBone});
}

constexpr Port kPorts[] = {
    {at::ftPv_SpecialNDu_80108CE8, ftPv_SpecialNDu_80108CE8, rk::none},
    {at::ftPv_SpecialNDu_80108D04, ftPv_SpecialNDu_80108D04, rk::none},
    {at::ftPv_SpecialNDu_80108D64, ftPv_SpecialNDu_80108D64, rk::none},
    {at::ftPv_SpecialNDu_80108E14, ftPv_SpecialNDu_80108E14, rk::none},
    {at::ftPv_TkSpecialN_Anim, sc::on_animation_end<at::ftPv_TkSpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_TkSpecialAirN_Anim, sc::on_animation_end<at::ftPv_TkSpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_TkSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_TkSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_TkSpecialN_Phys, sc::forward<at::ftPv_TkSpecialN_Phys, c::ft_80084F3C>, rk::none},
    {at::ftPv_TkSpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftPv_TkSpecialN_Coll, ftPv_TkSpecialN_Coll, rk::none},
    {at::ftPv_TkSpecialAirN_Coll, ftPv_TkSpecialAirN_Coll, rk::none},
    {at::fn_801090D4, fn_801090D4, rk::none},
    {at::ftPv_SpecialNUv_80109238, ftPv_SpecialNUv_80109238, rk::r3},
};
// Rows must stay sorted by address; one out of place fails the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialduorask
