// The copying kind's side special: a hammer item drawn at body part 44 and
// put away as the action script asks, on the ground and in the air (whose
// upward boost comes once per airborne period); the two ways a drawn
// hammer is let go; and the kind's values that a fighter held in its mouth
// reads.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecials {
namespace {

namespace at {
constexpr u32 ftPv_SpecialAirLw_800F539C = 0x800F539C;
constexpr u32 fn_800F53AC = 0x800F53AC;
constexpr u32 ftPv_SpecialAirLw_800F5524 = 0x800F5524;
constexpr u32 ftPv_SpecialS_Enter = 0x800F5564;
constexpr u32 ftPv_SpecialAirS_Enter = 0x800F55D0;
constexpr u32 ftPv_SpecialS_Anim = 0x800F5660;
constexpr u32 ftPv_SpecialAirS_Anim = 0x800F569C;
constexpr u32 ftPv_SpecialS_Phys = 0x800F56D8;
constexpr u32 ftPv_SpecialAirS_Phys = 0x800F56F8;
constexpr u32 ftPv_SpecialS_Coll = 0x800F5718;
constexpr u32 ftPv_SpecialAirS_Coll = 0x800F5778;
constexpr u32 ftPv_SpecialN_800F5800 = 0x800F5800;
constexpr u32 ftPv_SpecialN_800F5820 = 0x800F5820;
constexpr u32 ftPv_SpecialN_800F5874 = 0x800F5874;
constexpr u32 ftPv_SpecialN_800F5898 = 0x800F5898;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 it_802ADC34 = 0x802ADC34;
constexpr u32 it_802ADC54 = 0x802ADC54;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
// Data, not code: the base of a table of one-word pointers, indexed by fighter kind in
// ftPv_SpecialN_800F5874.
constexpr u32 gFtDataList = 0x804598B8;
}  // namespace at

// The guest texts of the hook check (report line, file, expression).
namespace text {
// These are addresses of strings in guest memory, since OSReport and __assert are guest routines
// and take guest pointers.
constexpr u32 report = 0x803CB510;
constexpr u32 file = 0x803CB52C;
constexpr u32 expression = 0x804D3DB0;
}  // namespace text

namespace f = fighter;
namespace pv = puvel;
namespace sc = state_callbacks;

constexpr u32 kGroundState = 383;
constexpr u32 kAirState = 384;
constexpr u32 kHammerPart = 44;
constexpr u32 kEffectPart = 4;
// The number is even, so the hook can form the air id by setting the lowest bit: 1174 | 1 = 1175.
constexpr u32 kHammerEffect = 1174;  // 1175 in the air
// Requests that the action script leaves in script_var0. The hook writes 0 back once it has acted,
// so one request is served once.
constexpr u32 kDraw = 1;
constexpr u32 kPutAway = 2;
// An offset from r1 inside the 56-byte frame of fn_800F53AC. A point of three floats here ends at
// 0x24, below the frame's end at 0x38; a smaller frame has to keep that room.
constexpr u32 kSpawnPoint = 0x18;  // the hammer's spawn point in the hook's frame

// Special attribute fields.
constexpr u32 attr_victim_values = 0x9C;  // 2 x f32
// Six floats fill 0xB4 to 0xCB, directly up to attr_air_lift at 0xCC.
constexpr u32 attr_victim_scaled = 0xB4;  // 6 x f32
constexpr u32 attr_air_lift = 0xCC;
constexpr u32 attr_landing_lag = 0xD0;

// Entries of the parts table are 16 bytes long and begin with the joint pointer. Part 44 is read
// at 44 * 16 = 704 bytes into the table.
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part); }

// Only forgets the hammer. Nothing is called to destroy the item, unlike in
// ftPv_SpecialAirLw_800F5524.
void ftPv_SpecialAirLw_800F539C(Cpu& cpu) { rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + pv::hammer, 0); }

// Draws the hammer when the script asks (with the kind's clean-up hooks and
// the draw effect once it exists), and puts it away when it asks that.
void fn_800F53AC(Cpu& cpu) {
  constexpr u32 self = at::fn_800F53AC;
  // This runs as the hook that start_swing stores in cb_coll_pos. The frame has to be entered
  // before the spawn point is computed, because that address is taken from the new r1.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) == kDraw) {
    const u32 p = cpu.regs.gpr[1] + kSpawnPoint;
    // The joint of part 44 supplies the point, which is written to guest stack memory at p and
    // then handed to the item's spawner by address.
    call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kHammerPart), 0, p});
    // Float arguments travel in their own registers. The facing is loaded after the previous call
    // because a call may overwrite f1.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 hammer =
        call_from<self, at::it_802ADC54>(cpu, {gobj, p, kHammerPart, rt::read32(cpu, fp + f::ground_or_air)});
    // The result is stored before it is tested, so a failed spawn leaves 0 in both the hammer
    // field and held_special_item.
    rt::write32(cpu, fp + pv::hammer, hammer);
    rt::write32(cpu, fp + f::held_special_item, rt::read32(cpu, fp + pv::hammer));
    // Cleared whether or not a hammer came into being. A failed draw is therefore not tried again
    // until the script asks anew.
    rt::write32(cpu, fp + f::script_var0, 0);
    if (rt::read32(cpu, fp + pv::hammer) != 0) {
      const u32 ko = rt::read32(cpu, fp + f::x21E4);
      // The KO hook slot may be empty or already hold this kind's own hook. A different hook there
      // is reported and asserted on before the clean-up hooks are installed.
      if (ko != 0 && ko != state_hooks::at::ftPv_Init_800EE74C) {
        clear_float_args_flag(cpu);
        call_from<self, at::OSReport>(cpu, {text::report});
        call_from<self, at::__assert>(cpu, {text::file, 102, text::expression});
      }
      state_hooks::install_copy_clean_up_ko_first(cpu, fp);
      fp = gobj_user_data(cpu, gobj);
      // A ground_or_air value of 1 means airborne and selects 1175; otherwise the id stays 1174.
      const u32 id = kHammerEffect | (rt::read32(cpu, fp + f::ground_or_air) == 1 ? 1u : 0u);
      // efSync_Spawn takes a variable argument list, and the PowerPC convention uses a flag to say
      // whether floats are passed in registers. None are: the facing goes as the address of its
      // field, not as a value.
      clear_float_args_flag(cpu);
      call_from<self, at::efSync_Spawn>(cpu, {id, gobj, part_joint(cpu, fp, kEffectPart), fp + f::facing_dir});
      // The flag marks the new effect as belonging to the state, and the hook installed next
      // pauses it in hitlag. Both are skipped when no hammer was made.
      set_flag(cpu, fp, f::state_effects_active, true);
      state_hooks::install_effect_pause(cpu, fp);
    }
  }
  // The variable is read again instead of reusing the earlier value. After a draw it holds 0 and
  // the hook ends here.
  if (rt::read32(cpu, fp + f::script_var0) != kPutAway) return;
  fp = gobj_user_data(cpu, gobj);
  const u32 hammer = rt::read32(cpu, fp + pv::hammer);
  // Putting away without a hammer is allowed: the request is still cleared below, but no item call
  // is made.
  if (hammer != 0) {
    call_from<self, at::it_802ADC34>(cpu, {hammer});
    rt::write32(cpu, fp + pv::hammer, 0);
  }
  rt::write32(cpu, fp + f::script_var0, 0);
}

// The drawn hammer destroyed and forgotten, inside the caller's frame.
template <u32 Self>
void destroy_hammer(Cpu& cpu, u32 gobj) {
  // Self is the calling routine's address, so the guest call is attributed to the caller, whose
  // frame must already be entered. An empty field returns at once, which lets callers use this
  // without checking for a hammer first.
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 hammer = rt::read32(cpu, fp + pv::hammer);
  if (hammer == 0) return;
  call_from<Self, at::it_802ADC34>(cpu, {hammer});
  rt::write32(cpu, fp + pv::hammer, 0);
}

void ftPv_SpecialAirLw_800F5524(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  destroy_hammer<at::ftPv_SpecialAirLw_800F5524>(cpu, cpu.regs.gpr[3]);
}

// The hook is stored last, after the state change and the animation call, so whatever they leave
// in cb_coll_pos is replaced.
template <u32 Self, u32 State>
void start_swing(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F53AC);
}

void ftPv_SpecialS_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Clears a request left over from an earlier move, which the hook would otherwise obey in this
  // swing.
  rt::write32(cpu, fp + f::script_var0, 0);
  start_swing<at::ftPv_SpecialS_Enter, kGroundState>(cpu, gobj, fp);
}

// The first air swing of an airborne period lifts the fighter.
void ftPv_SpecialAirS_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attr = rt::read32(cpu, fp + f::special_attrs);
  rt::write32(cpu, fp + f::script_var0, 0);
  // The lift replaces the vertical speed instead of adding to it, so a falling fighter rises just
  // as fast as a rising one. With the mark already at 1 the speed is left alone and the swing
  // still starts.
  if (rt::read32(cpu, fp + pv::air_boost_used) == 0) {
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attr + attr_air_lift));
    rt::write32(cpu, fp + pv::air_boost_used, 1);
  }
  start_swing<at::ftPv_SpecialAirS_Enter, kAirState>(cpu, gobj, fp);
}

void ftPv_SpecialS_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialS_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the ground still holds. On 0 the swing is not carried over into state
  // 384: the hammer is destroyed and the fighter falls.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  destroy_hammer<self>(cpu, gobj);
  call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftPv_SpecialAirS_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialAirS_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attr = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::special_attrs);
  // Here 0 means still airborne, the opposite sense of the ground check's exit.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  destroy_hammer<self>(cpu, gobj);
  // Landing makes the boost available again for the next airborne period. ftPv_SpecialAirS_Enter
  // is where it is spent.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + pv::air_boost_used, 0);
  // Loaded only now because destroy_hammer may make a guest call, which could overwrite f1.
  set_fpr(cpu.regs, 1, f32_at(cpu, attr + attr_landing_lag));
  call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
}

// Leaves: the position into r4's Vec3; six scaled values; two values of
// the kind data's own attribute block; a word of the kind data's item list.
void ftPv_SpecialN_800F5800(Cpu& cpu) {
  // The coordinates are copied as raw words at offsets 0, 4 and 8, so their bits arrive unchanged
  // without a float conversion.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 dst = cpu.regs.gpr[4];
  for (u32 o = 0; o < 12; o += 4) rt::write32(cpu, dst + o, rt::read32(cpu, fp + f::cur_pos + o));
}

void ftPv_SpecialN_800F5820(Cpu& cpu) {
  const u32 attr = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::special_attrs);
  const u32 out = cpu.regs.gpr[4];
  // The scale arrives in f1 and applies to all six values. For i = 5 the source is attribute 0xB4
  // + 20 = 0xC8 and the target is out + 20. The product is rounded to single precision.
  const f64 scale = cpu.regs.fpr[1].ps0;
  for (u32 i = 0; i < 6; ++i)
    store_f32(cpu, out + 4 * i, ppc::fmuls(f32_at(cpu, attr + attr_victim_scaled + 4 * i), scale));
}

void ftPv_SpecialN_800F5874(Cpu& cpu) {
  // No fighter is passed in: r3 is the output pointer, and the attributes are found through the
  // global list under pv::kKind. The values thus come from the kind's shared data, not from a
  // fighter's special_attrs pointer.
  const u32 kind_data = rt::read32(cpu, at::gFtDataList + 4 * pv::kKind);
  const u32 attrs = rt::read32(cpu, kind_data + 0x4);
  const u32 out = cpu.regs.gpr[3];
  store_f32(cpu, out, f32_at(cpu, attrs + attr_victim_values));
  store_f32(cpu, out + 4, f32_at(cpu, attrs + attr_victim_values + 4));
}

void ftPv_SpecialN_800F5898(Cpu& cpu) {
  // Follows three pointers from the GObj without a null test, so the fighter's kind data and its
  // list must be loaded. The word found replaces the GObj in r3, which is why this row alone is
  // marked rk::r3.
  const u32 kind_data = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::kind_data);
  cpu.regs.gpr[3] = rt::read32(cpu, rt::read32(cpu, kind_data + 0x48) + 0x10);
}

namespace rk = rt::return_kind;

// An enter row starts the swing and installs fn_800F53AC, which then serves the script's requests.
// The swing ends through its Anim row, or earlier through its Coll row when the ground is lost or
// reached.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialAirLw_800F539C, ftPv_SpecialAirLw_800F539C, rk::none},
    {at::fn_800F53AC, fn_800F53AC, rk::none},
    {at::ftPv_SpecialAirLw_800F5524, ftPv_SpecialAirLw_800F5524, rk::none},
    {at::ftPv_SpecialS_Enter, ftPv_SpecialS_Enter, rk::none},
    {at::ftPv_SpecialAirS_Enter, ftPv_SpecialAirS_Enter, rk::none},
    {at::ftPv_SpecialS_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftPv_SpecialAirS_Anim, sc::on_animation_end_framed<kBody, at::ftCo_Fall_Enter, 32>, rk::none},
    {at::ftPv_SpecialS_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftPv_SpecialAirS_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialS_Coll, ftPv_SpecialS_Coll, rk::none},
    {at::ftPv_SpecialAirS_Coll, ftPv_SpecialAirS_Coll, rk::none},
    {at::ftPv_SpecialN_800F5800, ftPv_SpecialN_800F5800, rk::none},
    {at::ftPv_SpecialN_800F5820, ftPv_SpecialN_800F5820, rk::none},
    {at::ftPv_SpecialN_800F5874, ftPv_SpecialN_800F5874, rk::none},
    {at::ftPv_SpecialN_800F5898, ftPv_SpecialN_800F5898, rk::r3},
};
// Rows follow guest addresses, so the hook and the hammer's release routines stand ahead of the
// enter rows that lead to them.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecials
