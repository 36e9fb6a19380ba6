// Drazen's fire breath: start, loop and end on the ground and in the air, a
// flame item on every third loop frame from part 48 with a random flame
// pattern, the two fuel values that the loop spends and that are regained
// outside it, the camera quake of the loop; and the up special's switch of
// the body's hurt capsules and the held item.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_drazen.h"
#include "game/shared/breath_fuel_steps.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecialn {
namespace {

namespace at {
// The four functions before the entries serve the breath as a whole: spawning a flame, regaining
// fuel and reporting the two fuel maximums. The last address of this group,
// ftDz_SpecialN_80135780, belongs to the up special.
constexpr u32 ftDz_SpecialLw_80134ACC = 0x80134ACC;
constexpr u32 ftDz_SpecialLw_80134D78 = 0x80134D78;
constexpr u32 ftDz_SpecialLw_80134DE0 = 0x80134DE0;
constexpr u32 ftDz_SpecialLw_80134E1C = 0x80134E1C;
constexpr u32 ftDz_SpecialN_Enter = 0x80134E58;
constexpr u32 ftDz_SpecialAirN_Enter = 0x80134ED0;
constexpr u32 ftDz_SpecialNStart_Anim = 0x80134F48;
constexpr u32 ftDz_SpecialN_Anim = 0x80134F9C;
constexpr u32 ftDz_SpecialNEnd_Anim = 0x80135040;
constexpr u32 ftDz_SpecialAirNStart_Anim = 0x8013507C;
constexpr u32 ftDz_SpecialAirN_Anim = 0x801350D0;
constexpr u32 ftDz_SpecialAirNEnd_Anim = 0x80135174;
constexpr u32 ftDz_SpecialNStart_IASA = 0x801351B0;
constexpr u32 ftDz_SpecialN_IASA = 0x801351B4;
constexpr u32 ftDz_SpecialNEnd_IASA = 0x801352F0;
constexpr u32 ftDz_SpecialAirNStart_IASA = 0x801352F4;
constexpr u32 ftDz_SpecialAirN_IASA = 0x801352F8;
constexpr u32 ftDz_SpecialAirNEnd_IASA = 0x80135434;
constexpr u32 ftDz_SpecialNStart_Phys = 0x80135438;
constexpr u32 ftDz_SpecialN_Phys = 0x80135458;
constexpr u32 ftDz_SpecialNEnd_Phys = 0x80135478;
constexpr u32 ftDz_SpecialAirNStart_Phys = 0x80135498;
constexpr u32 ftDz_SpecialAirN_Phys = 0x801354B8;
constexpr u32 ftDz_SpecialAirNEnd_Phys = 0x801354D8;
constexpr u32 ftDz_SpecialNStart_Coll = 0x801354F8;
constexpr u32 ftDz_SpecialN_Coll = 0x80135564;
constexpr u32 ftDz_SpecialNEnd_Coll = 0x801355D0;
constexpr u32 ftDz_SpecialAirNStart_Coll = 0x8013563C;
constexpr u32 ftDz_SpecialAirN_Coll = 0x801356A8;
constexpr u32 ftDz_SpecialAirNEnd_Coll = 0x80135714;
constexpr u32 ftDz_SpecialN_80135780 = 0x80135780;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_8007B128 = 0x8007B128;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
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

// The flame-pattern tables (32 words each): whether to draw from table B,
// then the two pattern tables.
namespace pattern_table {
// The tables lie back to back: 32 words of 4 bytes are 0x80 bytes, which is the distance from one
// address to the next.
constexpr u32 selector = 0x803CF2A0;
constexpr u32 c = 0x803CF320;
constexpr u32 b = 0x803CF3A0;
}  // namespace pattern_table

namespace f = fighter;
namespace dz = ft_drazen;
namespace sa = ft_drazen::sa;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;

// The move's state words.
constexpr u32 phase = 0x2340;        // s32, 0 1 2: a flame at 0
// Fetched on entry and again after each flame spawned at flame_count 0.
constexpr u32 group_id = 0x2344;     // u32, handed to every flame
constexpr u32 pattern = 0x2348;      // s32, the last flame pattern
// Decides whether the breath may stop. Because of the cap it tells only that the minimum is
// reached, not how long the breath has lasted.
constexpr u32 loop_frames = 0x234C;  // s32, capped at the minimum
constexpr u32 restarts = breath_fuel::restarts;
constexpr u32 flame_count = 0x2354;  // s32, modulo 12
constexpr u32 quake_count = breath_fuel::quake_count;
// The up special's flag words and the held item's visibility.
constexpr u32 air_flag = 0x2204, ground_flag = 0x2208;
constexpr FlagBit kItemsShown{0x221E, 0x08};

constexpr u32 kStart = 341, kLoop = 342, kEnd = 343, kAirStart = 344, kAirLoop = 345, kAirEnd = 346;
// The loop states have flags of their own for the ground/air switch; the start and end states
// share the other value.
constexpr u32 kSwitchFlags = 0x0C4C5080, kLoopSwitchFlags = 0x0C4C5880;
constexpr u32 kFlameItemKind = 100;
constexpr u32 kFlamePart = 48;
constexpr u32 kBreathButton = 0x200;
constexpr u32 kFirstSoundKind = 5;
// The row is chosen by fighter kind, the column by fuel B's fill: first the lowest third, then the
// middle, then the highest.
constexpr u32 kSounds[2][3] = {{150059, 150056, 150053}, {120051, 120048, 120045}};
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
// Bit patterns of single-precision floats: 1.0, then about 0.3333 and 0.6666, slightly below the
// exact thirds.
constexpr u32 kOne = 0x3F800000, kThird = 0x3EAAA64C, kTwoThirds = 0x3F2AA64C;
// Part numbers for the up special's body switch. The loop there runs over exactly twelve entries,
// so a change in length needs a change there as well.
constexpr u32 kHurtBones[] = {55, 48, 60, 33, 61, 34, 15, 6, 16, 7, 19, 10};
constexpr breath_fuel::Fuel kFuel{dz::fuel_a,        dz::fuel_b,     sa::fuel_a_regain,
                                  sa::fuel_b_regain, sa::fuel_a_max, sa::fuel_b_max};

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// K separates the two draws of the flame function as call sites. The bound of 32 matches the
// length of the pattern tables, which are indexed with the result.
template <u32 K>
u32 randi(Cpu& cpu) {
  return call_from<at::ftDz_SpecialLw_80134ACC, at::TUL_Randi, K>(cpu, {32});
}

// One flame from part 48, moved forward and up by the kind's offsets with
// the fighter's scale; a new attack group after the first of every twelve,
// the breath sound (by fuel B's fill) with every third.
void ftDz_SpecialLw_80134ACC(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialLw_80134ACC;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // The flame's position lies in this function's own guest stack frame, so the frame has to be
  // entered before r1 is read.
  const u32 point = cpu.regs.gpr[1] + 0x20;
  // Entries of the parts table are 16 bytes apart and begin with the joint, so part 48 is found
  // 768 bytes in.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kFlamePart);
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, point});
  // The facing direction turns the forward offset around. With an offset of 2.0, facing -1 and
  // scale 1.5, an x of 10.0 becomes 7.0.
  const f64 ahead = ppc::fmuls(f32_at(cpu, attrs + sa::flame_ahead), f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, point, ppc::fmadds(f32_at(cpu, fp + f::scale), ahead, f32_at(cpu, point)));
  // The upward offset takes the scale but not the facing. fmadds multiplies and adds with one
  // rounding; two separate steps could differ in the last bit.
  store_f32(cpu, point + 4,
            ppc::fmadds(f32_at(cpu, attrs + sa::flame_up), f32_at(cpu, fp + f::scale), f32_at(cpu, point + 4)));
  const i32 last = s32_at(cpu, fp + pattern);
  // This draw is taken in both cases. After pattern 1 or 2 it indexes table C directly; otherwise
  // it only picks the table and a second draw picks the entry. A flame thus uses one or two random
  // numbers, and changing that would shift the numbers drawn later.
  const u32 n = randi<0>(cpu);
  u32 next;
  if (last == 1 || last == 2) {
    next = rt::read32(cpu, pattern_table::c + 4 * n);
  } else {
    const u32 from_b = rt::read32(cpu, pattern_table::selector + 4 * n);
    const u32 m = randi<1>(cpu);
    next = rt::read32(cpu, (from_b != 0 ? pattern_table::b : pattern_table::c) + 4 * m);
  }
  // Stored for the next flame, whose choice of table depends on it.
  rt::write32(cpu, fp + pattern, next);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  // Both fuel values are handed over as integers, read before this frame's fuel is spent in
  // breath_loop.
  const u32 a = u32(float_to_int<self>(cpu, 0, f32_at(cpu, fp + dz::fuel_a)));
  const u32 b = u32(float_to_int<self>(cpu, 1, f32_at(cpu, fp + dz::fuel_b)));
  call_from<self, at::itDrazenFlame_Spawn>(cpu,
                                           {gobj, point, rt::read32(cpu, fp + group_id), next, a, b, kFlameItemKind});
  // The new group comes after the spawn, so the flame at count 0 still carries the old id. The id
  // fetched here serves counts 1 to 11 and the next flame at 0, twelve flames in all.
  if (rt::read32(cpu, fp + flame_count) == 0) {
    rt::write32(cpu, fp + group_id, call_from<self, at::Item_8026AE60>(cpu));
    call_from<self, at::ft_80089824>(cpu, {gobj});
    call_from<self, at::ft_800892A0>(cpu, {gobj});
  }
  // True at counts 0, 3, 6 and 9. As the loop spawns a flame on one call in three, the sound comes
  // on one loop call in nine.
  if (remainder_signed(rt::read32(cpu, fp + flame_count), 3) == 0) {
    const f64 lowest = f32_at(cpu, attrs + sa::fuel_b_min);
    // The fill is measured from the minimum, not from zero. With a minimum of 20 and a maximum of
    // 120, fuel 45 gives 0.25 and the first sound, fuel 95 gives 0.75 and the third.
    const f64 ratio = ppc::fdivs(ppc::fsubs(f32_at(cpu, fp + dz::fuel_b), lowest),
                                 ppc::fsubs(f32_at(cpu, attrs + sa::fuel_b_max), lowest));
    const u32* sounds = kSounds[rt::read32(cpu, fp + f::kind) == kFirstSoundKind ? 0 : 1];
    u32 sound = sounds[2];
    if (fcmp_less(cpu.regs, ratio, single(kThird)))
      sound = sounds[0];
    else if (fcmp_less(cpu.regs, ratio, single(kTwoThirds)))
      sound = sounds[1];
    call_from<self, at::ft_PlaySFX>(cpu, {fp, sound, kSoundVolume, kSoundPan});
  }
  rt::write32(cpu, fp + flame_count, rt::read32(cpu, fp + flame_count) + 1);
  // The count wraps from 11 to 0, which starts the next round of twelve.
  rt::write32(cpu, fp + flame_count, remainder_signed(rt::read32(cpu, fp + flame_count), 12));
}

// The entries: the start state and the words of one use; the fuel stays.
template <u32 Self, u32 Start>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The words below are written after the state change. Neither fuel value is among them, so a
  // breath begun soon after another starts with what was left.
  sc::change_motion_state<Self>(cpu, gobj, Start, 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + phase, 0);
  rt::write32(cpu, fp + group_id, call_from<Self, at::Item_8026AE60>(cpu));
  rt::write32(cpu, fp + pattern, 0);
  // A restart counts as pending from the outset. breath_loop reads this word but does not clear
  // it, so the breath goes on past its minimum until the word becomes 0 elsewhere.
  rt::write32(cpu, fp + restarts, 1);
  rt::write32(cpu, fp + flame_count, 0);
  rt::write32(cpu, fp + quake_count, 0);
  rt::write32(cpu, fp + loop_frames, 0);
}

template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Only the state changes here; the counters written by enter pass on to the loop.
  if (sc::animation_ended<Self>(cpu, gobj)) sc::change_motion_state<Self>(cpu, gobj, Loop, 0);
}

// The breath goes on through the minimum frames, then while B is held or a
// restart is pending; a flame on phase 0. The words and the fuel advance on
// every call, the stopping one too.
template <u32 Self, u32 End>
void breath_loop(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // Tested before the counter advances. With a minimum of 20, counts 0 to 19 continue regardless
  // of input; at 20 it takes the held button or a pending restart to go on.
  const bool goes_on = s32_at(cpu, fp + loop_frames) < s32_at(cpu, attrs + sa::breath_min_frames) ||
                       (rt::read32(cpu, fp + f::buttons) & kBreathButton) != 0 || rt::read32(cpu, fp + restarts) != 0;
  // The call that stops the breath spawns no flame, even on phase 0.
  if (!goes_on)
    sc::change_motion_state<Self>(cpu, gobj, End, 0);
  else if (rt::read32(cpu, fp + phase) == 0)
    call_from<Self, at::ftDz_SpecialLw_80134ACC>(cpu, {gobj});
  // The phase runs 0, 1, 2 and back to 0, which gives one flame in three calls.
  rt::write32(cpu, fp + phase, rt::read32(cpu, fp + phase) + 1);
  if (s32_at(cpu, fp + phase) > 2) rt::write32(cpu, fp + phase, 0);
  store_f32(cpu, fp + dz::fuel_a, ppc::fsubs(f32_at(cpu, fp + dz::fuel_a), single(kOne)));
  // The fuel is lowered first and then raised to its minimum if it fell below. With a minimum of
  // 10.0, 10.5 becomes 9.5 and ends as 10.0, so the breath continues at the lowest fuel instead of
  // stopping.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + dz::fuel_a), f32_at(cpu, attrs + sa::fuel_a_min)))
    store_f32(cpu, fp + dz::fuel_a, f32_at(cpu, attrs + sa::fuel_a_min));
  store_f32(cpu, fp + dz::fuel_b, ppc::fsubs(f32_at(cpu, fp + dz::fuel_b), single(kOne)));
  // Fuel B follows the same steps with its own minimum, so the two values can reach their floors
  // at different times.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + dz::fuel_b), f32_at(cpu, attrs + sa::fuel_b_min)))
    store_f32(cpu, fp + dz::fuel_b, f32_at(cpu, attrs + sa::fuel_b_min));
  rt::write32(cpu, fp + loop_frames, rt::read32(cpu, fp + loop_frames) + 1);
  // Holding the counter at the minimum keeps it from growing during a long breath, and the test
  // above already fails at that value.
  if (s32_at(cpu, fp + loop_frames) > s32_at(cpu, attrs + sa::breath_min_frames))
    rt::write32(cpu, fp + loop_frames, rt::read32(cpu, attrs + sa::breath_min_frames));
}

// The up special's switch by the flag of the fighter's situation: twelve
// hurt capsules out of reach and the held item hidden, or every capsule and
// the item back.
void ftDz_SpecialN_80135780(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialN_80135780;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Two flag words exist, one for the air and one for the ground; a nonzero ground_or_air selects
  // the air word. Only bit 0 counts, the other bits being left to other readers.
  const u32 flags = rt::read32(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) != 0 ? air_flag : ground_flag));
  if ((flags & 1) != 0) {
    call_from<self, at::ftParts_80074B0C, 0>(cpu, {gobj, 0, 1});
    // The index is a template parameter because each of the twelve calls needs its own call-site
    // number, which a plain loop variable could not supply. The comma fold keeps the calls in the
    // order of kHurtBones.
    const auto hurt = [&]<u32 K>() { call_from<self, at::ftColl_8007B128, K>(cpu, {gobj, kHurtBones[K], 2}); };
    [&]<u32... K>(std::integer_sequence<u32, K...>) { (hurt.template operator()<K>(), ...); }
    (std::make_integer_sequence<u32, 12>{});
    call_from<self, at::ftCommon_8007F5CC, 0>(cpu, {gobj, 0});
    set_flag(cpu, fp, kItemsShown, false);
  } else {
    call_from<self, at::ftParts_80074B0C, 1>(cpu, {gobj, 0, 0});
    // One call covers all the capsules here, where the other branch goes part by part. The up
    // special repeats this function, so the capsules come back on the first call that finds the
    // bit clear.
    call_from<self, at::ftColl_8007B0C0>(cpu, {gobj, 0});
    call_from<self, at::ftCommon_8007F5CC, 1>(cpu, {gobj, 1});
    set_flag(cpu, fp, kItemsShown, true);
  }
}

namespace rk = rt::return_kind;

constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, at::ft_80084DB0>;
constexpr rt::HostFn kLoopAnim = breath_fuel::loop_anim<sa::quake_period>;

// Leads from a ground state to its air counterpart: 341 to 344, 342 to 345 and 343 to 346. kLands
// below leads back the same way.
template <u32 Self, u32 State, u32 Flags>
constexpr rt::HostFn kLeavesGround = sw::leaves_ground<Self, 24, State, sw::nothing_then, Flags>;
template <u32 Self, u32 State, u32 Flags>
constexpr rt::HostFn kLands = sw::lands<Self, 24, State, sw::Landing::nonzero, sw::nothing_then, Flags>;

// The loop's work is split over two slots: the animation rows run breath_fuel::loop_anim, and the
// IASA rows run breath_loop, where the flames, the fuel and the stop are handled. The two rows for
// the fuel maximums return a value in r3, unlike the others.
constexpr Port kPorts[] = {
    {at::ftDz_SpecialLw_80134ACC, ftDz_SpecialLw_80134ACC, rk::none},
    {at::ftDz_SpecialLw_80134D78, breath_fuel::regain<kFuel, kStart, kAirEnd>, rk::none},
    {at::ftDz_SpecialLw_80134DE0, breath_fuel::maximum<at::ftDz_SpecialLw_80134DE0, sa::fuel_a_max, 1>, rk::r3},
    {at::ftDz_SpecialLw_80134E1C, breath_fuel::maximum<at::ftDz_SpecialLw_80134E1C, sa::fuel_b_max, 2>, rk::r3},
    {at::ftDz_SpecialN_Enter, enter<at::ftDz_SpecialN_Enter, kStart>, rk::none},
    {at::ftDz_SpecialAirN_Enter, enter<at::ftDz_SpecialAirN_Enter, kAirStart>, rk::none},
    {at::ftDz_SpecialNStart_Anim, start_anim<at::ftDz_SpecialNStart_Anim, kLoop>, rk::none},
    {at::ftDz_SpecialN_Anim, kLoopAnim, rk::none},
    {at::ftDz_SpecialNEnd_Anim, sc::on_animation_end_framed<kBody, at::ft_8008A2BC, 32>, rk::none},
    {at::ftDz_SpecialAirNStart_Anim, start_anim<at::ftDz_SpecialAirNStart_Anim, kAirLoop>, rk::none},
    {at::ftDz_SpecialAirN_Anim, kLoopAnim, rk::none},
    {at::ftDz_SpecialAirNEnd_Anim, sc::on_animation_end_framed<kBody, at::ftCo_Fall_Enter, 32>, rk::none},
    {at::ftDz_SpecialNStart_IASA, kNoOp, rk::none},
    {at::ftDz_SpecialN_IASA, breath_loop<at::ftDz_SpecialN_IASA, kEnd>, rk::none},
    {at::ftDz_SpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftDz_SpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftDz_SpecialAirN_IASA, breath_loop<at::ftDz_SpecialAirN_IASA, kAirEnd>, rk::none},
    {at::ftDz_SpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftDz_SpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftDz_SpecialN_Phys, kGroundPhys, rk::none},
    {at::ftDz_SpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftDz_SpecialAirNStart_Phys, kAirPhys, rk::none},
    {at::ftDz_SpecialAirN_Phys, kAirPhys, rk::none},
    {at::ftDz_SpecialAirNEnd_Phys, kAirPhys, rk::none},
    {at::ftDz_SpecialNStart_Coll, kLeavesGround<at::ftDz_SpecialNStart_Coll, kAirStart, kSwitchFlags>, rk::none},
    {at::ftDz_SpecialN_Coll, kLeavesGround<at::ftDz_SpecialN_Coll, kAirLoop, kLoopSwitchFlags>, rk::none},
    {at::ftDz_SpecialNEnd_Coll, kLeavesGround<at::ftDz_SpecialNEnd_Coll, kAirEnd, kSwitchFlags>, rk::none},
    {at::ftDz_SpecialAirNStart_Coll, kLands<at::ftDz_SpecialAirNStart_Coll, kStart, kSwitchFlags>, rk::none},
    {at::ftDz_SpecialAirN_Coll, kLands<at::ftDz_SpecialAirN_Coll, kLoop, kLoopSwitchFlags>, rk::none},
    {at::ftDz_SpecialAirNEnd_Coll, kLands<at::ftDz_SpecialAirNEnd_Coll, kEnd, kSwitchFlags>, rk::none},
    {at::ftDz_SpecialN_80135780, ftDz_SpecialN_80135780, rk::none},
};
// The ordering check also covers the up special's body switch, which has to stay last because of
// its address.
static_assert(ascending(kPorts));

}  // namespace

// Besides the breath this makes ftDz_SpecialN_80135780 available at its address, which the up
// special calls from its animation and collision steps.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecialn
