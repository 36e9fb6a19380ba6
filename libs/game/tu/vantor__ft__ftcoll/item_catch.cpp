// Element-8 attack capsules catch items: the nearest catchable item along x
// that one of them touches this frame.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

constexpr u32 caught_item = 0x1A60;       // GObj
constexpr u32 last_caught_item = 0x1A64;  // GObj
constexpr u32 caught_distance = f::caught_distance;
constexpr FlagBit item_caught{0x221B, 0x02};
constexpr FlagBit item_catchable{0xDD0, 0x08};
// The bit pattern of the largest finite single, about 3.4e38, so the first item touched at any
// lesser distance becomes the nearest.
constexpr u32 kLargestSingle = 0x7F7FFFFF;

// Bit 0x20 admits items in collision mode 1 and bit 0x10 those in mode 0. An item in any other
// mode never fits.
bool capsule_fits_item(Cpu& cpu, u32 h, u32 ip) {
  const u8 reach = rt::read8(cpu, h + 0x40);
  if ((reach & 0x20) != 0 && rt::read32(cpu, ip + it::coll_mode) == 1) return true;
  return (reach & 0x10) != 0 && rt::read32(cpu, ip + it::coll_mode) == 0;
}

}  // namespace

// Finds the item caught this frame by the fighter GObj in r3. The result and its distance are
// reset on entry, while last_caught_item and the item_caught flag keep their values when nothing
// is caught.
void ftColl_8007BC90(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007BC90;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  rt::write32(cpu, fp + caught_item, 0);
  rt::write32(cpu, fp + caught_distance, kLargestSingle);
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kItemList); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    const u32 ip = gobj_user_data(cpu, g);
    if (rt::read32(cpu, ip + it::hurt_mode) != 0 || !flag(cpu, ip, item_catchable) ||
        rt::read8(cpu, ip + it::xD09) != 0)
      continue;
    for (u32 c = 0; c < kCapsules; ++c) {
      const u32 h = attack_capsule(fp, c);
      if (rt::read32(cpu, h + hc::state) == 0 || rt::read32(cpu, h + hc::hit_param_b) != kCatchElement) continue;
      if (!capsule_fits_item(cpu, h, ip)) continue;
      if (call_from<self, at::lbColl_8000ACFC>(cpu, {ip, h}) != 0) continue;
      bool touched = false;
      for (u32 j = 0; !touched && j < rt::read8(cpu, ip + it::hurtbox_count); ++j) {
        // The scales are loaded anew for each hurtbox, because the test may overwrite the
        // registers.
        set_fpr(r, 1, f32_at(cpu, fp + f::scale));
        set_fpr(r, 2, f32_at(cpu, ip + it::scale));
        set_fpr(r, 3, 0.0);
        touched = call_from<self, at::lbColl_80007ECC>(cpu, {h, ip + it::hurtboxes + j * it::kHurtboxSize, 0}) != 0;
      }
      if (!touched) continue;
      // Runs for every touched item, including those that turn out not to be the nearest.
      call_from<self, at::ftColl_80076808>(cpu, {fp, h, 0, ip, 0});
      f64 d = ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, fp + f::cur_pos));
      if (fcmp_less(r, d, 0.0)) d = ppc::fneg(d);
      // With the fighter at x 10, an item at 4 gives 6 and a later one at 13 gives 3, so the later
      // one wins. On a tie the earlier item stays.
      if (fcmp_greater(r, f32_at(cpu, fp + caught_distance), d)) {
        rt::write32(cpu, fp + last_caught_item, rt::read32(cpu, ip + it::gobj));
        rt::write32(cpu, fp + caught_item, rt::read32(cpu, ip + it::gobj));
        set_flag(cpu, fp, item_caught, true);
        store_f32(cpu, fp + caught_distance, d);
      }
      // One touching capsule settles an item, so it is handled at most once per call.
      break;
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
