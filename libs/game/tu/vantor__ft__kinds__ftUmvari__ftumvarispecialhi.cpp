// Umvari's up special: the egg pulled out when the script says, aimed with
// the stick, strengthened while the button stays held and thrown; the
// interruption steps that drop an unthrown egg and let the tongue's item go.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_umvari.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/swallow_special_steps.h"
#include "ppc/fp.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialhi {
namespace {

namespace at {
// These addresses serve as keys in kPorts, as the caller argument of call_from and as values
// stored in fighter callback fields, so a constant and its table entry must change together.
constexpr u32 ftUv_SpecialS_8012DF18 = 0x8012DF18;
constexpr u32 ftUv_SpecialS_8012DF8C = 0x8012DF8C;
constexpr u32 fn_8012E110 = 0x8012E110;
constexpr u32 ftUv_SpecialS_8012E270 = 0x8012E270;
constexpr u32 ftUv_SpecialHi_Enter = 0x8012E2C4;
constexpr u32 ftUv_SpecialAirHi_Enter = 0x8012E33C;
constexpr u32 fn_8012E3B4 = 0x8012E3B4;
constexpr u32 fn_8012E44C = 0x8012E44C;
constexpr u32 ftUv_SpecialHi_Anim = 0x8012E4DC;
constexpr u32 ftUv_SpecialAirHi_Anim = 0x8012E538;
constexpr u32 ftUv_SpecialHi_Phys = 0x8012E594;
constexpr u32 ftUv_SpecialAirHi_Phys = 0x8012E5B4;
constexpr u32 ftUv_SpecialHi_Coll = 0x8012E5D4;
constexpr u32 ftUv_SpecialAirHi_Coll = 0x8012E5FC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_80083A48 = 0x80083A48;
constexpr u32 ft_8008403C = 0x8008403C;
// Never called from here: the address is only stored in the fighter as the callback for both
// interruptions.
constexpr u32 ftUv_Init_8012BA8C = 0x8012BA8C;
constexpr u32 it_802B2890 = 0x802B2890;
constexpr u32 it_802B28C8 = 0x802B28C8;
constexpr u32 it_802B2A10 = 0x802B2A10;
constexpr u32 it_802F2CE0 = 0x802F2CE0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace uv = ft_umvari;
namespace sa = ft_umvari::sa;
namespace rk = rt::return_kind;

// The two states are twins: fn_8012E3B4 moves the ground one to the air one and fn_8012E44C moves
// it back, both keeping the frame reached.
enum : u32 { kGroundState = 364, kAirState = 365 };
constexpr u32 kSwitchFlags = 0x0C4C5082;
constexpr u32 kEggJoint = 31;
constexpr u32 kFirstTongueItemState = 348;
constexpr u32 kSpecialButton = 0x200;
constexpr f64 kPi = 3.141592653589793;

// Per-state words.
constexpr u32 thrown = 0x2340;      // s32
constexpr u32 hold_count = 0x2344;  // s32, frames the button was held

constexpr FlagBit spawn_egg{0x2210, 0x80};  // set by the action script

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Special attributes are reached through a pointer in the fighter, which the throw code reads
// again after calls instead of keeping the first copy.
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The release callback armed for both interruptions while an egg is held.
void arm_egg_release(Cpu& cpu, u32 fp) {
  // Without this test a swap between ground and air after the throw would arm a release for an egg
  // the fighter no longer has.
  if (rt::read32(cpu, fp + uv::held_egg) == 0) return;
  rt::write32(cpu, fp + f::x21DC, at::ftUv_Init_8012BA8C);
  rt::write32(cpu, fp + f::x21E4, at::ftUv_Init_8012BA8C);
}

void ftUv_SpecialS_8012DF18(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // 348 is the state the neutral special enters when the tongue has caught an item on the ground,
  // so the two numbers must stay equal.
  swallow_special::let_go_of_caught_item<at::ftUv_SpecialS_8012DF18, at::it_802F2CE0, kFirstTongueItemState>(
      cpu, fp_of(cpu, gobj));
}

// The held count as a single, through the K-th conversion of Self.
template <u32 Self, u32 K>
f64 held_frames(Cpu& cpu, u32 fp) {
  // K tells apart several conversions inside one caller: the aim routine uses 0 and 1, while the
  // throw in fn_8012E110 needs only 0.
  return ppc::frsp(int_to_float<Self>(cpu, K, rt::read32(cpu, fp + hold_count), true));
}

// The stick's x moves the throw away from the base angle, up to the largest
// deviation and not within the dead zone; facing left mirrors it.
void ftUv_SpecialS_8012DF8C(Cpu& cpu, u32 gobj, u32 out) {
  constexpr u32 self = at::ftUv_SpecialS_8012DF8C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const bool left = x < 0.0;
  // The aim works on the size of the stick's x; its sign is kept in left and put back after the
  // dead zone test.
  f64 r = ppc::fdivs(left ? ppc::fneg(x) : x, f32_at(cpu, attrs + sa::aim_stick_range));
  if (r > 1.0) r = 1.0;
  r = ppc::fmuls(r, f32_at(cpu, attrs + sa::aim_max));
  // The dead zone is compared with the scaled angle, not with the stick. With a range of 0.8, a
  // maximum of 0.3 and a dead zone of 0.2, a stick x of -0.4 gives 0.5, then 0.15, and so no
  // deviation at all.
  if (r < f32_at(cpu, attrs + sa::aim_dead_zone)) r = 0.0;
  r = ppc::fmuls(r, left ? -1.0 : 1.0);
  const f64 base = f32_at(cpu, attrs + sa::throw_angle);
  // A stick held right lowers the angle for either facing. With a base of 1.2 and r of 0.3, facing
  // right gives 0.9 and facing left gives pi - 1.2 - 0.3, about 1.64. The mirrored form subtracts
  // in double precision and rounds once at the end, so rounding between its steps could change the
  // last bits.
  const f64 a =
      f32_at(cpu, fp + f::facing_dir) == 1.0 ? ppc::fsubs(base, r) : ppc::frsp(ppc::fsub(ppc::fsub(kPi, base), r));
  // Speed grows linearly with the held frames: 10 frames at 0.02 each on a base of 1.5 give 1.7.
  // It is worked out afresh for each component, each time with its own conversion number.
  const auto speed = [&]<u32 K>() {
    const u32 at_now = attrs_of(cpu, fp);
    return ppc::fmadds(held_frames<self, K>(cpu, fp), f32_at(cpu, at_now + sa::throw_speed_per_hold),
                       f32_at(cpu, at_now + sa::throw_speed));
  };
  const f64 along = speed.operator()<0>();
  set_fpr(cpu.regs, 1, a);
  call_from<self, at::cosf>(cpu);
  store_f32(cpu, out, ppc::fmuls(along, cpu.regs.fpr[1].ps0));
  const f64 up = speed.operator()<1>();
  // The angle has to be loaded again because cosf left its result in the same register.
  set_fpr(cpu.regs, 1, a);
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, out + 4, ppc::fmuls(up, cpu.regs.fpr[1].ps0));
  store_f32(cpu, out + 8, 0.0);
}

// Every frame of both states: the egg spawned at joint 31 when the script
// flags it, thrown when the script says so while it is held.
void fn_8012E110(Cpu& cpu) {
  constexpr u32 self = at::fn_8012E110;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // Three vectors of 12 bytes lie side by side in the 88-byte frame: velocity at 0x18, throw
  // offset at 0x24 and joint position at 0x30, ending at 0x3C. A larger vector or a smaller frame
  // would make them overlap or spill over.
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (flag(cpu, fp, spawn_egg)) {
    // The flag is cleared before the spawn, so one setting by the script yields one egg.
    set_flag(cpu, fp, spawn_egg, false);
    // Entries of the parts array are 16 bytes apart and begin with the joint pointer, so joint 31
    // is read at offset 496.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kEggJoint);
    call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, sp + 0x30});
    // The facing travels as a floating-point argument in register 1, beside the integer arguments
    // of the spawn call.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 egg = call_from<self, at::it_802B2A10>(cpu, {gobj, sp + 0x30, kEggJoint});
    rt::write32(cpu, fp + uv::held_egg, egg);
    rt::write32(cpu, fp + f::held_special_item, egg);
    // Arming reads held_egg, so it must follow the store above; if the spawn returned 0, nothing
    // is armed.
    arm_egg_release(cpu, fp);
  }
  // This runs after the spawn, so an egg can be spawned and thrown in the same call. A throw
  // request that finds no egg is not cleared and stays pending.
  if (rt::read32(cpu, fp + f::script_var0) == 0 || rt::read32(cpu, fp + uv::held_egg) == 0) return;
  rt::write32(cpu, fp + f::script_var0, 0);
  // Besides recording the throw, this word picks the collision routine in the air and keeps the
  // interruption step from dropping the egg.
  rt::write32(cpu, fp + thrown, 1);
  const u32 attrs = attrs_of(cpu, fp);
  const u32 offset = sp + 0x24, velocity = sp + 0x18;
  // Only x is mirrored by the facing; the height is the same on both sides.
  store_f32(cpu, offset, ppc::fmuls(f32_at(cpu, attrs + sa::throw_offset_x), f32_at(cpu, fp + f::facing_dir)));
  store_f32(cpu, offset + 4, f32_at(cpu, attrs + sa::throw_offset_y));
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftUv_SpecialS_8012DF8C>(cpu, {gobj, velocity});
  const u32 attrs_now = attrs_of(cpu, fp);
  // The held count is used twice: it raises the spin, and it is passed on unscaled as the second
  // floating-point argument.
  const f64 n = held_frames<self, 0>(cpu, fp);
  const f64 spin =
      ppc::fmadds(n, f32_at(cpu, attrs_now + sa::throw_spin_per_hold), f32_at(cpu, attrs_now + sa::throw_spin));
  set_fpr(cpu.regs, 1, spin);
  set_fpr(cpu.regs, 2, n);
  call_from<self, at::it_802B28C8>(cpu, {rt::read32(cpu, fp + uv::held_egg), velocity, offset});
  // The throw call above still needs the egg, so it is forgotten only now. Clearing both callbacks
  // as well means a later interruption no longer reaches an egg that has left the hand.
  rt::write32(cpu, fp + uv::held_egg, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
}

// An egg held but not thrown is dropped; the egg and the callbacks are
// forgotten in every case.
void ftUv_SpecialS_8012E270(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  const u32 egg = rt::read32(cpu, fp + uv::held_egg);
  // fn_8012E110 sets thrown before its throw call and clears held_egg after it, so both words are
  // tested: an egg already marked as thrown is not dropped.
  if (egg != 0 && rt::read32(cpu, fp + thrown) == 0)
    call_from<at::ftUv_SpecialS_8012E270, at::it_802B2890>(cpu, {rt::read32(cpu, fp + uv::held_egg)});
  rt::write32(cpu, fp + uv::held_egg, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
}

// Both entries share this body and differ only in the state entered; hold count, throw mark and
// egg start from zero each time.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Zeroing the whole word at x2210 also clears spawn_egg, so a flag left from an earlier action
  // cannot spawn an egg on the first frame.
  for (const u32 word : {thrown, hold_count, uv::held_egg, f::x2210, f::script_var0}) rt::write32(cpu, fp + word, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Stored after the state change, as in both swaps, so that the new state runs with the egg step
  // in this slot.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8012E110);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The animation carries on in the other state from the frame reached.
void fn_8012E3B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, kAirState, kSwitchFlags);
  // The state change clears the release callbacks, so an egg still in hand needs them armed again
  // afterwards.
  arm_egg_release(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8012E110);
  call_from<at::fn_8012E3B4, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

// The way back to the ground keeps the same order: state change, release callbacks, then the egg
// step. No drift clamp is needed here, and the hold count and throw mark carry over.
void fn_8012E44C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kGroundState, kSwitchFlags);
  arm_egg_release(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8012E110);
}

// Ending is the only difference between ground and air: ft_8008A2BC for the former and
// ftCo_Fall_Enter for the latter.
template <u32 Self, u32 Ending>
void anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The count adds up held frames and is not reset on release: 5 frames held, 3 released and 2
  // held again give 7.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) != 0)
    rt::write32(cpu, fp + hold_count, rt::read32(cpu, fp + hold_count) + 1);
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// After the throw the air collision also makes the wall-jump and ledge
// checks.
void ftUv_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Either routine receives the same landing callback, so touching ground swaps to the ground
  // state both before and after the throw.
  if (rt::read32(cpu, fp_of(cpu, gobj) + thrown) != 0)
    call_from<self, at::ft_80083A48>(cpu, {gobj, at::fn_8012E44C});
  else
    call_from<self, at::ft_80082C74>(cpu, {gobj, at::fn_8012E44C});
}

namespace be = body_entry;

// Functions that take plain arguments go through a body_entry adapter that fetches them from r3
// and r4; the others read the registers themselves.
constexpr Port kPorts[] = {
    {at::ftUv_SpecialS_8012DF18, be::r3<ftUv_SpecialS_8012DF18>, rk::none},
    {at::ftUv_SpecialS_8012DF8C, be::r3_r4<ftUv_SpecialS_8012DF8C>, rk::none},
    {at::fn_8012E110, fn_8012E110, rk::none},
    {at::ftUv_SpecialS_8012E270, be::r3<ftUv_SpecialS_8012E270>, rk::none},
    {at::ftUv_SpecialHi_Enter, enter<at::ftUv_SpecialHi_Enter, kGroundState>, rk::none},
    {at::ftUv_SpecialAirHi_Enter, enter<at::ftUv_SpecialAirHi_Enter, kAirState>, rk::none},
    {at::fn_8012E3B4, fn_8012E3B4, rk::none},
    {at::fn_8012E44C, fn_8012E44C, rk::none},
    {at::ftUv_SpecialHi_Anim, anim<at::ftUv_SpecialHi_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftUv_SpecialAirHi_Anim, anim<at::ftUv_SpecialAirHi_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftUv_SpecialHi_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftUv_SpecialAirHi_Phys, sc::air_physics, rk::none},
    {at::ftUv_SpecialHi_Coll, sc::forward_with<at::ftUv_SpecialHi_Coll, at::ft_8008403C, at::fn_8012E3B4>, rk::none},
    {at::ftUv_SpecialAirHi_Coll, ftUv_SpecialAirHi_Coll, rk::none},
};
// Entries must stay in ascending address order; a new one put in the wrong place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialhi
