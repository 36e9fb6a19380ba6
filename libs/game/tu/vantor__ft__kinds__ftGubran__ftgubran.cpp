// Gubran's kind hooks: the special-attribute block at load (with three
// animation lengths written into the kind's template first) and again after
// a rebuild, the charge forgotten at every spawn, the held-item and knockback
// hooks, the full charge's colour shown again, the clean-up of the neutral
// and up specials' effects, and the ground slap's four hitboxes laid along
// the floor in the frame of the impact.
#include "game/block.h"
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubran {
namespace {

namespace at {
constexpr u32 ftGu_Init_OnDeath = 0x8010D740;
constexpr u32 ftGu_Init_8010D774 = 0x8010D774;
constexpr u32 ftGu_Init_OnItemPickup = 0x8010D7A8;
constexpr u32 ftGu_Init_OnItemInvisible = 0x8010D888;
constexpr u32 ftGu_Init_OnItemVisible = 0x8010D8D0;
constexpr u32 ftGu_Init_OnItemDrop = 0x8010D918;
constexpr u32 ftGu_Init_UnkMotionStates4 = 0x8010D96C;
constexpr u32 ftGu_Init_OnLoad = 0x8010D9AC;
constexpr u32 ftGu_Init_LoadSpecialAttrs = 0x8010DA74;
constexpr u32 ftGu_Init_OnKnockbackEnter = 0x8010DAB4;
constexpr u32 ftGu_Init_OnKnockbackExit = 0x8010DAF8;
constexpr u32 ftGu_Init_8010DB3C = 0x8010DB3C;

constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 mpLib_80056C54 = 0x80056C54;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftColl_8007B8A8 = 0x8007B8A8;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftGu_SpecialN_DestroyAllEffectsPlus = 0x8010FAF0;
constexpr u32 ftGu_SpecialHi_DestroyAllEffects = 0x80110074;
}  // namespace at

// The slap's constants in the unit's constant area.
namespace data {
constexpr u32 kRowCentre = 0x804D95B8;   // f32, in units of the spacing
constexpr u32 kLift = 0x804D95BC;        // f32, added to each hitbox point's height
constexpr u32 kIntToFloat = 0x804D95C0;  // f64, the conversion's bias
}  // namespace data

namespace f = fighter;
namespace gu = ft_gubran;
namespace ih = kind_item_hooks;
namespace sa = ft_gubran::sa;

constexpr u32 kFullChargeColour = 57;
constexpr u32 kSlapHitboxes = 4;
constexpr u32 kHitCapsuleSize = 0x138;
constexpr u8 kSlapImpact = 0x10;  // of the script's flag byte +0x2210

void ftGu_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + gu::stored_charge, 0);
  call_from<at::ftGu_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
}

void ftGu_Init_UnkMotionStates4(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  if (rt::read32(cpu, fp + gu::stored_charge) != rt::read32(cpu, attrs + sa::full_charge)) return;
  call_from<at::ftGu_Init_UnkMotionStates4, at::ftCo_800BFFD0>(cpu, {fp, kFullChargeColour, 0});
}

// The three animation lengths go into the kind's template before the copy,
// so the fighter's block holds them too.
void ftGu_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + fighter_kind_data::special_attributes);
  const auto length_of = [&]<u32 K>(u32 animation, u32 offset) {
    call_from<self, at::ftData_80085E50, K>(cpu, {fp, animation});
    call_from<self, at::lbAnim_8001E8F8, K>(cpu);
    store_f32(cpu, attrs + offset, cpu.regs.fpr[1].ps0);
  };
  length_of.operator()<0>(296, sa::anim_296_frames);
  length_of.operator()<1>(297, sa::anim_297_frames);
  length_of.operator()<2>(298, sa::anim_298_frames);
  kind_loaders::load_into_buffer<sa::kSize>(cpu, fp);
  set_flag(cpu, fp, f::load_flag_g, true);
  rt::write32(cpu, fp + f::kind_param_block, rt::read32(cpu, fp + f::special_attrs));
}

void ftGu_Init_LoadSpecialAttrs(Cpu& cpu, u32 gobj) { kind_loaders::reload<sa::kSize>(cpu, gobj_user_data(cpu, gobj)); }

// Every frame of the slap loop; acts in the frame whose script set the impact
// flag, and only while the fighter touches the floor: each hitbox on the floor
// below its point of the row, or at the fighter's position where the floor
// query finds none, raised a little.
void ftGu_Init_8010DB3C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_Init_8010DB3C;
  const FloatSavedFrame saved = enter_float_saved_frame(cpu, 144, 29, 136, 25, 92);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u8 flags = rt::read8(cpu, fp + f::x2210);
  const u32 coll = fp + f::coll_data;
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  if ((flags & kSlapImpact) != 0) {
    rt::write8(cpu, fp + f::x2210, u8(flags & ~kSlapImpact));
    if ((rt::read32(cpu, coll + coll_data::env_flags) & 0x18000) != 0) {
      const f64 bias = ppc::double_of(rt::read64(cpu, data::kIntToFloat));
      const f64 centre = f32_at(cpu, data::kRowCentre);
      const f64 lift = f32_at(cpu, data::kLift);
      for (u32 i = 0; i < kSlapHitboxes; ++i) {
        const u32 p = sp + 20 + 12 * i;
        rt::write32(cpu, sp + 84, i ^ 0x80000000);
        rt::write32(cpu, sp + 80, 0x43300000);
        const f64 spacing = f32_at(cpu, attrs + sa::slap_spacing);
        const f64 ahead = f32_at(cpu, attrs + sa::slap_ahead);
        const f64 offset = ppc::fmuls(centre, spacing);
        const f64 forward = ppc::fmuls(ahead, f32_at(cpu, fp + f::facing_dir));
        const u32 line = rt::read32(cpu, coll + coll_data::floor);
        const f64 index = ppc::fsubs(ppc::double_of(rt::read64(cpu, sp + 80)), bias);
        const f64 x = ppc::fadds(ppc::fmsubs(spacing, index, offset), forward);
        set_fpr(cpu.regs, 1, x);
        set_fpr(cpu.regs, 2, f32_at(cpu, attrs + sa::slap_floor_reach));
        if (call_from<self, at::mpLib_80056C54>(cpu, {line, fp + f::cur_pos, 0, p, 0, 0}) == 0)
          for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, p + w, rt::read32(cpu, fp + f::cur_pos + w));
        store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, p + 4), lift));
        call_from<self, at::ftColl_8007B8A8>(cpu, {fp + f::hitboxes + kHitCapsuleSize * i, p});
      }
    }
  }
  leave_float_saved_frame(cpu, saved);
}

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftGu_Init_OnDeath, be::r3<ftGu_Init_OnDeath>, rk::none},
    {at::ftGu_Init_8010D774,
     sc::forward_each<at::ftGu_Init_8010D774, at::ftGu_SpecialN_DestroyAllEffectsPlus,
                      at::ftGu_SpecialHi_DestroyAllEffects>,
     rk::none},
    {at::ftGu_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftGu_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftGu_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftGu_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftGu_Init_UnkMotionStates4, be::r3<ftGu_Init_UnkMotionStates4>, rk::none},
    {at::ftGu_Init_OnLoad, be::r3<ftGu_Init_OnLoad>, rk::none},
    {at::ftGu_Init_LoadSpecialAttrs, be::r3<ftGu_Init_LoadSpecialAttrs>, rk::none},
    {at::ftGu_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftGu_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftGu_Init_8010DB3C, be::r3<ftGu_Init_8010DB3C>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubran
