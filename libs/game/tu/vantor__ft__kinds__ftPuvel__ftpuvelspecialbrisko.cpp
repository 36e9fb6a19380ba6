// The copying kind's copy of Brisko's psychic projectile: the projectile
// item made above the fighter at the end of the start state and held while
// the special button stays down (after a minimum time), a release part and
// an end state, with a delayed fall in the air.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/delay_then_ground_physics.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/switch_keep_frame_coll.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbrisko {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNBk_800FED38 = 0x800FED38;
constexpr u32 ftPv_SpecialNBk_800FEDD0 = 0x800FEDD0;
constexpr u32 ftPv_BkSpecialNStart_Anim = 0x800FEE70;
constexpr u32 ftPv_BkSpecialNHold_Anim = 0x800FEF58;
constexpr u32 ftPv_BkSpecialNEnd_Anim = 0x800FF08C;
constexpr u32 ftPv_BkSpecialAirNStart_Anim = 0x800FF10C;
constexpr u32 ftPv_BkSpecialAirNHold_Anim = 0x800FF1F4;
constexpr u32 ftPv_BkSpecialAirNEnd_Anim = 0x800FF328;
constexpr u32 ftPv_BkSpecialNStart_IASA = 0x800FF3DC;
constexpr u32 ftPv_BkSpecialNHold_IASA = 0x800FF3E0;
constexpr u32 ftPv_BkSpecialNEnd_IASA = 0x800FF450;
constexpr u32 ftPv_BkSpecialAirNStart_IASA = 0x800FF454;
constexpr u32 ftPv_BkSpecialAirNHold_IASA = 0x800FF458;
constexpr u32 ftPv_BkSpecialAirNEnd_IASA = 0x800FF4C8;
constexpr u32 ftPv_BkSpecialNStart_Phys = 0x800FF4CC;
constexpr u32 ftPv_BkSpecialNHold_Phys = 0x800FF504;
constexpr u32 ftPv_BkSpecialNEnd_Phys = 0x800FF524;
constexpr u32 ftPv_BkSpecialAirNStart_Phys = 0x800FF544;
constexpr u32 ftPv_BkSpecialAirNHold_Phys = 0x800FF5A4;
constexpr u32 ftPv_BkSpecialAirNEnd_Phys = 0x800FF604;
constexpr u32 ftPv_BkSpecialNStart_Coll = 0x800FF664;
constexpr u32 ftPv_BkSpecialNHold_Coll = 0x800FF6D0;
constexpr u32 ftPv_BkSpecialNEnd_Coll = 0x800FF73C;
constexpr u32 ftPv_BkSpecialAirNStart_Coll = 0x800FF7A8;
constexpr u32 ftPv_BkSpecialAirNHold_Coll = 0x800FF814;
constexpr u32 ftPv_BkSpecialAirNEnd_Coll = 0x800FF880;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 it_802AA7E4 = 0x802AA7E4;
constexpr u32 it_802AA7F0 = 0x802AA7F0;
constexpr u32 it_802AA8C0 = 0x802AA8C0;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;
namespace rk = rt::return_kind;

constexpr u32 projectile = 0x22A8;    // ptr GObj, the held projectile, 0 for none
constexpr u32 hold_left = 0x2340;     // s32
constexpr u32 hold_left2 = 0x2344;    // s32, counts only without a projectile
constexpr u32 fall_delay = 0x2348;    // s32
constexpr u32 button_delay = 0x234C;  // s32
constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;
constexpr u32 jump_count_byte = 0x1968;  // u8, from the low byte of the attribute's jump count

// Special attribute fields.
constexpr u32 attr_hold = 0x1A0;
constexpr u32 attr_hold2 = 0x1A4;
constexpr u32 attr_fall_delay = 0x1A8;
constexpr u32 attr_button_delay = 0x1AC;
constexpr u32 attr_gravity = 0x1B4;  // f32
constexpr u32 attr_air_end = 0x1BC;  // f32, 0.0 for the plain fall

constexpr u32 kStart = 435, kHold = 436, kRelease = 437, kEnd = 438;
constexpr u32 kAirStart = 439, kAirHold = 440, kAirRelease = 441, kAirEnd = 442;
constexpr u32 kProjectilePart = 5;
constexpr u32 kProjectileWord = 145;
constexpr u32 kThrown = 1;  // the projectile's answer for its item state 2
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kThree = 0x40400000;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// The counters from the attributes, the projectile word cleared.
void reload_counters(Cpu& cpu, u32 fp) {
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + hold_left, rt::read32(cpu, attrs + attr_hold));
  rt::write32(cpu, fp + hold_left2, rt::read32(cpu, attrs + attr_hold2));
  rt::write32(cpu, fp + fall_delay, rt::read32(cpu, attrs + attr_fall_delay));
  rt::write32(cpu, fp + projectile, 0);
  rt::write32(cpu, fp + button_delay, rt::read32(cpu, attrs + attr_button_delay));
}

template <u32 Self, u32 Start, bool Air>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, Start, 0);
  rt::write32(cpu, fp + script_var3, 0);
  rt::write32(cpu, fp + script_var2, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  if constexpr (Air) rt::write32(cpu, fp + f::self_vel + 4, 0);
  reload_counters(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// At the end of the start: the hold, and the projectile made at part 5
// lifted by three times the fighter's scale unless one is still held.
template <u32 Self, u32 Hold>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Hold, 0);
  if (rt::read32(cpu, fp + projectile) == 0) {
    const u32 point = cpu.regs.gpr[1] + 40;
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kProjectilePart);
    call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, point});
    rt::write32(cpu, point + 8, 0);
    store_f32(cpu, point + 4, ppc::fmadds(single(kThree), f32_at(cpu, fp + f::scale), f32_at(cpu, point + 4)));
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 item = call_from<Self, at::it_802AA8C0>(cpu, {gobj, point, kProjectileWord});
    rt::write32(cpu, fp + projectile, item);
    if (item != 0) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  }
  rt::write8(cpu, fp + jump_count_byte, u8(rt::read32(cpu, fp + f::attr_jump_count)));
}

// Hold and release: the counters run down; a projectile of another owner
// is dropped; a thrown projectile, or none while a counter is left, gives
// the release at the frame reached; none and no counter left, the end.
template <u32 Self, u32 Release, u32 End>
void hold_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + hold_left) != 0) rt::write32(cpu, fp + hold_left, rt::read32(cpu, fp + hold_left) - 1);
  if (rt::read32(cpu, fp + projectile) == 0 && rt::read32(cpu, fp + hold_left2) != 0)
    rt::write32(cpu, fp + hold_left2, rt::read32(cpu, fp + hold_left2) - 1);
  if (rt::read32(cpu, fp + projectile) != 0) {
    if (call_from<Self, at::it_802AA7E4>(cpu, {rt::read32(cpu, fp + projectile)}) != gobj) {
      rt::write32(cpu, fp + projectile, 0);
      return;
    }
    if (call_from<Self, at::it_802AA7F0>(cpu, {rt::read32(cpu, fp + projectile)}) == kThrown &&
        rt::read32(cpu, fp + f::motion_state_id) != Release)
      sc::change_motion_state<Self, 0>(cpu, gobj, Release, 0, f32_at(cpu, fp + f::anim_frame));
    return;
  }
  if (s32_at(cpu, fp + hold_left) > 0 || s32_at(cpu, fp + hold_left2) > 0) {
    if (rt::read32(cpu, fp + f::motion_state_id) != Release)
      sc::change_motion_state<Self, 1>(cpu, gobj, Release, 0, f32_at(cpu, fp + f::anim_frame));
  } else {
    sc::change_motion_state<Self, 2>(cpu, gobj, End, 0);
  }
}

// Once the button delay has run out, letting go of the special button
// lets go of the projectile.
void hold_iasa(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + button_delay, rt::read32(cpu, fp + button_delay) - 1);
  if (s32_at(cpu, fp + button_delay) > 0) return;
  rt::write32(cpu, fp + button_delay, 0);
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) != 0) return;
  if (rt::read32(cpu, fp + projectile) != 0) rt::write32(cpu, fp + projectile, 0);
}

// End: the counters reloaded every frame, the projectile part's tilt reset.
template <u32 Self>
bool end_tick(Cpu& cpu, u32 gobj, u32 fp) {
  reload_counters(cpu, fp);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, 0});
  return sc::animation_ended<Self>(cpu, gobj);
}

void ftPv_BkSpecialNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_BkSpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (end_tick<self>(cpu, gobj, gobj_user_data(cpu, gobj))) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

void ftPv_BkSpecialAirNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_BkSpecialAirNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!end_tick<self>(cpu, gobj, fp)) return;
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs_of(cpu, fp) + attr_air_end));
}

// Air frames: the fall once the delay has run out, the drift slowed always.
template <u32 Self>
void air_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  delayed_gravity::fall_after_delay<Self>(cpu, fp, fall_delay, f32_at(cpu, attrs_of(cpu, fp) + attr_gravity));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;

constexpr Port kPorts[] = {
    {at::ftPv_SpecialNBk_800FED38, enter<at::ftPv_SpecialNBk_800FED38, kStart, false>, rk::none},
    {at::ftPv_SpecialNBk_800FEDD0, enter<at::ftPv_SpecialNBk_800FEDD0, kAirStart, true>, rk::none},
    {at::ftPv_BkSpecialNStart_Anim, start_anim<at::ftPv_BkSpecialNStart_Anim, kHold>, rk::none},
    {at::ftPv_BkSpecialNHold_Anim, hold_anim<at::ftPv_BkSpecialNHold_Anim, kRelease, kEnd>, rk::none},
    {at::ftPv_BkSpecialNEnd_Anim, ftPv_BkSpecialNEnd_Anim, rk::none},
    {at::ftPv_BkSpecialAirNStart_Anim, start_anim<at::ftPv_BkSpecialAirNStart_Anim, kAirHold>, rk::none},
    {at::ftPv_BkSpecialAirNHold_Anim, hold_anim<at::ftPv_BkSpecialAirNHold_Anim, kAirRelease, kAirEnd>, rk::none},
    {at::ftPv_BkSpecialAirNEnd_Anim, ftPv_BkSpecialAirNEnd_Anim, rk::none},
    {at::ftPv_BkSpecialNStart_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialNHold_IASA, hold_iasa, rk::none},
    {at::ftPv_BkSpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialAirNHold_IASA, hold_iasa, rk::none},
    {at::ftPv_BkSpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialNStart_Phys, delayed_gravity::count_down_then_ground_physics<kBody, fall_delay>, rk::none},
    {at::ftPv_BkSpecialNHold_Phys, kGroundPhys, rk::none},
    {at::ftPv_BkSpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_BkSpecialAirNStart_Phys, air_phys<at::ftPv_BkSpecialAirNStart_Phys>, rk::none},
    {at::ftPv_BkSpecialAirNHold_Phys, air_phys<kBody>, rk::none},
    {at::ftPv_BkSpecialAirNEnd_Phys, air_phys<kBody>, rk::none},
    {at::ftPv_BkSpecialNStart_Coll, sw::leaves_ground<at::ftPv_BkSpecialNStart_Coll, 24, kAirStart>, rk::none},
    {at::ftPv_BkSpecialNHold_Coll, sw::leaves_ground<at::ftPv_BkSpecialNHold_Coll, 24, kAirHold>, rk::none},
    {at::ftPv_BkSpecialNEnd_Coll, sw::leaves_ground<at::ftPv_BkSpecialNEnd_Coll, 24, kAirEnd>, rk::none},
    {at::ftPv_BkSpecialAirNStart_Coll, sw::lands<at::ftPv_BkSpecialAirNStart_Coll, 24, kStart, sw::Landing::nonzero>,
     rk::none},
    {at::ftPv_BkSpecialAirNHold_Coll, sw::lands<at::ftPv_BkSpecialAirNHold_Coll, 24, kHold, sw::Landing::nonzero>,
     rk::none},
    {at::ftPv_BkSpecialAirNEnd_Coll, sw::lands<at::ftPv_BkSpecialAirNEnd_Coll, 24, kEnd, sw::Landing::nonzero>,
     rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbrisko
