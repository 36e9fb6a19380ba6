// The copying kind's copy of Drazen's (and Obrask's) fire breath: start,
// loop and end on the ground and in the air, a flame item on every third
// loop frame from body part 12, two breath gauges that drain while it
// breathes and refill otherwise, and the camera quake of the loop.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/breath_fuel_steps.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialdrazen {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNDz_800FA588 = 0x800FA588;
constexpr u32 ftPv_SpecialNDz_800FA7D4 = 0x800FA7D4;
constexpr u32 ftPv_SpecialNDz_800FA83C = 0x800FA83C;
constexpr u32 ftPv_SpecialNDz_800FA878 = 0x800FA878;
constexpr u32 ftPv_SpecialNDz_800FA8B4 = 0x800FA8B4;
constexpr u32 ftPv_SpecialNDz_800FA958 = 0x800FA958;
constexpr u32 ftPv_DzSpecialNStart_Anim = 0x800FA9FC;
constexpr u32 ftPv_DzSpecialN_Anim = 0x800FAA74;
constexpr u32 ftPv_DzSpecialNEnd_Anim = 0x800FAB18;
constexpr u32 ftPv_DzSpecialAirNStart_Anim = 0x800FAB54;
constexpr u32 ftPv_DzSpecialAirN_Anim = 0x800FABCC;
constexpr u32 ftPv_DzSpecialAirNEnd_Anim = 0x800FAC70;
constexpr u32 ftPv_DzSpecialNStart_IASA = 0x800FACAC;
constexpr u32 ftPv_DzSpecialN_IASA = 0x800FACB0;
constexpr u32 ftPv_DzSpecialNEnd_IASA = 0x800FAE0C;
constexpr u32 ftPv_DzSpecialAirNStart_IASA = 0x800FAE10;
constexpr u32 ftPv_DzSpecialAirN_IASA = 0x800FAE14;
constexpr u32 ftPv_DzSpecialAirNEnd_IASA = 0x800FAF70;
constexpr u32 ftPv_DzSpecialNStart_Phys = 0x800FAF74;
constexpr u32 ftPv_DzSpecialN_Phys = 0x800FAF94;
constexpr u32 ftPv_DzSpecialNEnd_Phys = 0x800FAFB4;
constexpr u32 ftPv_DzSpecialAirNStart_Phys = 0x800FAFD4;
constexpr u32 ftPv_DzSpecialAirN_Phys = 0x800FAFF4;
constexpr u32 ftPv_DzSpecialAirNEnd_Phys = 0x800FB014;
constexpr u32 ftPv_DzSpecialNStart_Coll = 0x800FB034;
constexpr u32 ftPv_DzSpecialN_Coll = 0x800FB0C4;
constexpr u32 ftPv_DzSpecialNEnd_Coll = 0x800FB154;
constexpr u32 ftPv_DzSpecialAirNStart_Coll = 0x800FB1E4;
constexpr u32 ftPv_DzSpecialAirN_Coll = 0x800FB274;
constexpr u32 ftPv_DzSpecialAirNEnd_Coll = 0x800FB304;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 itDrazenFlame_Spawn = 0x802ACBA0;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// The flame-variant tables (32 words each): whether to draw from the second
// value table, and the two value tables.
namespace variant_table {
constexpr u32 decision = 0x803CB540;
constexpr u32 first = 0x803CB5C0;
constexpr u32 second = 0x803CB640;
}  // namespace variant_table

namespace f = fighter;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// The kind's breath gauges, kept between uses.
constexpr u32 gauge1 = 0x22B0;  // f32
constexpr u32 gauge2 = 0x22B4;  // f32
// The move's state words.
constexpr u32 phase = 0x2340;         // s32, 0 1 2: a flame at 0
constexpr u32 attack_id = 0x2344;     // u32, handed to every flame
constexpr u32 variant = 0x2348;       // s32, the flame variant last drawn, -1 for none
constexpr u32 breath_count = 0x234C;  // s32, loop frames so far
constexpr u32 restarts = breath_fuel::restarts;
constexpr u32 quake_count = breath_fuel::quake_count;
constexpr u32 spawn_count = 0x2354;  // s32, modulo 12

// Special attribute fields.
constexpr u32 attr_min_frames = 0x118;    // s32
constexpr u32 attr_refill1 = 0x11C;       // f32
constexpr u32 attr_refill2 = 0x120;       // f32
constexpr u32 attr_max1 = 0x124;          // f32
constexpr u32 attr_min1 = 0x128;          // f32
constexpr u32 attr_max2 = 0x12C;          // f32
constexpr u32 attr_min2 = 0x130;          // f32
constexpr u32 attr_quake_period = 0x134;  // s32
constexpr u32 attr_forward = 0x138;       // f32
constexpr u32 attr_up = 0x13C;            // f32
constexpr breath_fuel::Fuel kGauges{gauge1, gauge2, attr_refill1, attr_refill2, attr_max1, attr_max2};

// The second kind that breathes this move picks the other state ids.
constexpr u32 kSecondKind = 31;
constexpr u32 kStart = 443, kLoop = 444, kEnd = 445, kAirStart = 446, kAirLoop = 447, kAirEnd = 448;
constexpr u32 kSecondOffset = 538 - 443;
constexpr u32 kSwitchFlags = 0x0C4C5080, kLoopSwitchFlags = 0x0C4C5880;
constexpr u32 kFlameItemKind = 154;
constexpr u32 kFlamePart = 12;
constexpr u32 kBreathButton = 0x200;
constexpr u32 kLowSound = 150059, kMidSound = 150056, kHighSound = 150053;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kHalf = 0x3F000000, kThree = 0x40400000, kOne = 0x3F800000;
constexpr u32 kThird = 0x3EAAA64C, kTwoThirds = 0x3F2AA64C;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// The state id of the move's state for the copy kind held.
u32 state_for(Cpu& cpu, u32 fp, u32 state) {
  return rt::read32(cpu, fp + puvel::copied_kind) == kSecondKind ? state + kSecondOffset : state;
}

// One random word of a 32-word table.
template <u32 Self, u32 K>
u32 draw(Cpu& cpu, u32 table) {
  return rt::read32(cpu, table + 4 * call_from<Self, at::TUL_Randi, K>(cpu, {32}));
}

// A flame from the point (0, 0.5, 3) of part 12, moved forward and up by
// the kind's offsets; a new attack after the first of every twelve, the
// breath sound (by the second gauge's fill) with every third.
void ftPv_SpecialNDz_800FA588(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNDz_800FA588;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const u32 offset = sp + 0x20, point = sp + 0x2C;
  rt::write32(cpu, offset, 0);
  rt::write32(cpu, offset + 4, kHalf);
  rt::write32(cpu, offset + 8, kThree);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kFlamePart);
  call_from<self, at::lb_8000B1CC>(cpu, {joint, offset, point});
  const f64 w = ppc::fmuls(f32_at(cpu, attrs + attr_forward), f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, point, ppc::fmadds(f32_at(cpu, fp + f::scale), w, f32_at(cpu, point)));
  store_f32(cpu, point + 4,
            ppc::fmadds(f32_at(cpu, attrs + attr_up), f32_at(cpu, fp + f::scale), f32_at(cpu, point + 4)));
  fp = gobj_user_data(cpu, gobj);
  const i32 last = s32_at(cpu, fp + variant);
  u32 next;
  if (last == 1 || last == 2) {
    next = draw<self, 0>(cpu, variant_table::first);
  } else if (draw<self, 1>(cpu, variant_table::decision) != 0) {
    next = draw<self, 2>(cpu, variant_table::second);
  } else {
    next = draw<self, 3>(cpu, variant_table::first);
  }
  rt::write32(cpu, fp + variant, next);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 fill1 = u32(float_to_int<self>(cpu, 0, f32_at(cpu, fp + gauge1)));
  const u32 fill2 = u32(float_to_int<self>(cpu, 1, f32_at(cpu, fp + gauge2)));
  call_from<self, at::itDrazenFlame_Spawn>(
      cpu, {gobj, point, rt::read32(cpu, fp + attack_id), next, fill1, fill2, kFlameItemKind});
  if (rt::read32(cpu, fp + spawn_count) == 0) {
    rt::write32(cpu, fp + attack_id, call_from<self, at::Item_8026AE60>(cpu));
    call_from<self, at::ft_80089824>(cpu, {gobj});
    call_from<self, at::ft_800892A0>(cpu, {gobj});
  }
  if (remainder_signed(rt::read32(cpu, fp + spawn_count), 3) == 0) {
    const f64 lowest = f32_at(cpu, attrs + attr_min2);
    const f64 ratio =
        ppc::fdivs(ppc::fsubs(f32_at(cpu, fp + gauge2), lowest), ppc::fsubs(f32_at(cpu, attrs + attr_max2), lowest));
    u32 sound = kHighSound;
    if (fcmp_less(cpu.regs, ratio, single(kThird)))
      sound = kLowSound;
    else if (fcmp_less(cpu.regs, ratio, single(kTwoThirds)))
      sound = kMidSound;
    call_from<self, at::ft_PlaySFX>(cpu, {fp, sound, kSoundVolume, kSoundPan});
  }
  rt::write32(cpu, fp + spawn_count, rt::read32(cpu, fp + spawn_count) + 1);
  rt::write32(cpu, fp + spawn_count, remainder_signed(rt::read32(cpu, fp + spawn_count), 12));
}

// The entries: the start state, the state words of one use, a fresh attack
// instance for the first flame.
template <u32 Self, u32 Start>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<Self>(cpu, gobj, state_for(cpu, gobj_user_data(cpu, gobj), Start), 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + phase, 0);
  rt::write32(cpu, fp + attack_id, call_from<Self, at::Item_8026AE60>(cpu));
  rt::write32(cpu, fp + variant, 0xFFFFFFFF);
  rt::write32(cpu, fp + restarts, 1);
  rt::write32(cpu, fp + spawn_count, 0);
  rt::write32(cpu, fp + quake_count, 0);
  rt::write32(cpu, fp + breath_count, 0);
}

template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, state_for(cpu, gobj_user_data(cpu, gobj), Loop), 0);
}

// The breath goes on through the minimum frames, then while the button is
// held or a restart is pending; a flame on phase 0. Both gauges drain and
// the words advance on every call, the last one too.
template <u32 Self, u32 End>
void breath_control(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const bool goes_on = s32_at(cpu, fp + breath_count) < s32_at(cpu, attrs + attr_min_frames) ||
                       (rt::read32(cpu, fp + f::buttons) & kBreathButton) != 0 || rt::read32(cpu, fp + restarts) != 0;
  if (!goes_on)
    sc::change_motion_state<Self>(cpu, gobj, state_for(cpu, fp, End), 0);
  else if (rt::read32(cpu, fp + phase) == 0)
    call_from<Self, at::ftPv_SpecialNDz_800FA588>(cpu, {gobj});
  rt::write32(cpu, fp + phase, rt::read32(cpu, fp + phase) + 1);
  if (s32_at(cpu, fp + phase) >= 3) rt::write32(cpu, fp + phase, 0);
  store_f32(cpu, fp + gauge1, ppc::fsubs(f32_at(cpu, fp + gauge1), single(kOne)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr_min1), f32_at(cpu, fp + gauge1)))
    store_f32(cpu, fp + gauge1, f32_at(cpu, attrs + attr_min1));
  store_f32(cpu, fp + gauge2, ppc::fsubs(f32_at(cpu, fp + gauge2), single(kOne)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr_min2), f32_at(cpu, fp + gauge2)))
    store_f32(cpu, fp + gauge2, f32_at(cpu, attrs + attr_min2));
  rt::write32(cpu, fp + breath_count, rt::read32(cpu, fp + breath_count) + 1);
  if (s32_at(cpu, attrs + attr_min_frames) < s32_at(cpu, fp + breath_count))
    rt::write32(cpu, fp + breath_count, rt::read32(cpu, attrs + attr_min_frames));
}

// The ground/air switches at the frame reached; nothing is stored after.
template <u32 Self, bool Ground, u32 Target, u32 Flags>
void switch_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Ground) {
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  }
  const f64 start = f32_at(cpu, fp + f::anim_frame);
  sc::change_motion_state<Self>(cpu, gobj, state_for(cpu, gobj_user_data(cpu, gobj), Target), Flags, start);
}

constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, at::ft_80084DB0>;
// The air end shared with the kind's other air specials (a 32-byte frame).
constexpr rt::HostFn kAirEnd32 = sc::on_animation_end_framed<kBody, at::ftCo_Fall_Enter, 32>;

constexpr Port kPorts[] = {
    {at::ftPv_SpecialNDz_800FA588, ftPv_SpecialNDz_800FA588, rk::none},
    {at::ftPv_SpecialNDz_800FA7D4, breath_fuel::regain<kGauges, kStart, kAirEnd>, rk::none},
    {at::ftPv_SpecialNDz_800FA83C, breath_fuel::maximum<at::ftPv_SpecialNDz_800FA83C, attr_max1, 1>, rk::r3},
    {at::ftPv_SpecialNDz_800FA878, breath_fuel::maximum<at::ftPv_SpecialNDz_800FA878, attr_max2, 2>, rk::r3},
    {at::ftPv_SpecialNDz_800FA8B4, enter<at::ftPv_SpecialNDz_800FA8B4, kStart>, rk::none},
    {at::ftPv_SpecialNDz_800FA958, enter<at::ftPv_SpecialNDz_800FA958, kAirStart>, rk::none},
    {at::ftPv_DzSpecialNStart_Anim, start_anim<at::ftPv_DzSpecialNStart_Anim, kLoop>, rk::none},
    {at::ftPv_DzSpecialN_Anim, breath_fuel::loop_anim<attr_quake_period>, rk::none},
    {at::ftPv_DzSpecialNEnd_Anim, sc::on_animation_end_framed<kBody, at::ft_8008A2BC, 32>, rk::none},
    {at::ftPv_DzSpecialAirNStart_Anim, start_anim<at::ftPv_DzSpecialAirNStart_Anim, kAirLoop>, rk::none},
    {at::ftPv_DzSpecialAirN_Anim, breath_fuel::loop_anim<attr_quake_period>, rk::none},
    {at::ftPv_DzSpecialAirNEnd_Anim, kAirEnd32, rk::none},
    {at::ftPv_DzSpecialNStart_IASA, kNoOp, rk::none},
    {at::ftPv_DzSpecialN_IASA, breath_control<at::ftPv_DzSpecialN_IASA, kEnd>, rk::none},
    {at::ftPv_DzSpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_DzSpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftPv_DzSpecialAirN_IASA, breath_control<at::ftPv_DzSpecialAirN_IASA, kAirEnd>, rk::none},
    {at::ftPv_DzSpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_DzSpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftPv_DzSpecialN_Phys, kGroundPhys, rk::none},
    {at::ftPv_DzSpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_DzSpecialAirNStart_Phys, kAirPhys, rk::none},
    {at::ftPv_DzSpecialAirN_Phys, kAirPhys, rk::none},
    {at::ftPv_DzSpecialAirNEnd_Phys, kAirPhys, rk::none},
    {at::ftPv_DzSpecialNStart_Coll, switch_coll<at::ftPv_DzSpecialNStart_Coll, true, kAirStart, kSwitchFlags>,
     rk::none},
    {at::ftPv_DzSpecialN_Coll, switch_coll<at::ftPv_DzSpecialN_Coll, true, kAirLoop, kLoopSwitchFlags>, rk::none},
    {at::ftPv_DzSpecialNEnd_Coll, switch_coll<at::ftPv_DzSpecialNEnd_Coll, true, kAirEnd, kSwitchFlags>, rk::none},
    // A landing in the air start goes straight into the ground loop.
    {at::ftPv_DzSpecialAirNStart_Coll, switch_coll<at::ftPv_DzSpecialAirNStart_Coll, false, kLoop, kSwitchFlags>,
     rk::none},
    {at::ftPv_DzSpecialAirN_Coll, switch_coll<at::ftPv_DzSpecialAirN_Coll, false, kLoop, kLoopSwitchFlags>, rk::none},
    {at::ftPv_DzSpecialAirNEnd_Coll, switch_coll<at::ftPv_DzSpecialAirNEnd_Coll, false, kEnd, kSwitchFlags>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialdrazen
