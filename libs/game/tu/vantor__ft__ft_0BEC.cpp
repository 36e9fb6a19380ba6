// Entries of common states 0, 2 and 5 that drop the held items and give the
// blaster, pill and bat kinds their own item, sized to the fighter.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_item_entries.h"

namespace korv::game::tu::u_vantor_ft_ft_0BEC {
namespace {

namespace at {
constexpr u32 ftCo_800BECB0 = 0x800BECB0;
constexpr u32 ftCo_800BED84 = 0x800BED84;
constexpr u32 ftCo_800BED88 = 0x800BED88;
constexpr u32 ftCo_800BEF00 = 0x800BEF00;
constexpr u32 ftCo_800BEF04 = 0x800BEF04;
constexpr u32 ftCo_800BEFD0 = 0x800BEFD0;
}  // namespace at

namespace f = fighter;
namespace ki = kind_item_entries;

// Both factors are kept as single-precision bit patterns and widened with single_to_double just
// before they multiply the fighter's item scale.
constexpr u32 kPillSize = 0x3F36DB0E;  // single 0.71428
constexpr u32 kBatSize = 0x3F4CCCCD;   // single 0.8

// The object pointer arrives in r3 and is copied to a local first, because the nested calls reuse
// the argument registers.
void ftCo_800BECB0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BECB0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The state starts before the kind is tested, so a fighter of another kind still enters state 0
  // and simply gets no new item.
  ki::start_clearing_items<self>(cpu, gobj, fp, 0);
  if (ki::fighter_kind(cpu, fp) != ki::kBlasterKind) return;
  ki::give_blaster<self>(cpu, gobj, fp);
  // The blaster takes the item scale unchanged, without the extra factor used for the pill and the
  // bat.
  ki::size_item<self>(cpu, fp, f::held_item, ki::item_scale(cpu, fp));
}

// Two pills at the fighter's position, one for the hand and one for the
// second slot, each from a fresh draw of the variant.
void ftCo_800BED88(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BED88;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  ki::start_clearing_items<self>(cpu, gobj, fp, 2);
  const u32 kind = ki::fighter_kind(cpu, fp);
  if (kind == ki::kPillKind) {
    const f64 size = ppc::single_to_double(kPillSize);
    // The new pill must be stored before it is sized, since size_item is told which fighter field
    // to use and not which item.
    rt::write32(cpu, fp + f::held_item, ki::spawn_pill<self, 0>(cpu, gobj, fp, 1, 0));
    // With an item scale of 1.5 the pill's size is 0.71428 x 1.5, about 1.0714.
    ki::size_item<self, 0>(cpu, fp, f::held_item, ppc::fmuls(size, ki::item_scale(cpu, fp)));
    rt::write32(cpu, fp + f::held_special_item, ki::spawn_pill<self, 1>(cpu, gobj, fp, 0, 0));
    ki::size_item<self, 1>(cpu, fp, f::held_special_item, ppc::fmuls(size, ki::item_scale(cpu, fp)));
  } else if (kind == ki::kBlasterKind) {
    ki::give_blaster<self>(cpu, gobj, fp);
    ki::size_item<self, 2>(cpu, fp, f::held_item, ki::item_scale(cpu, fp));
  }
}

void ftCo_800BEF04(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BEF04;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  ki::start_clearing_items<self>(cpu, gobj, fp, 5);
  if (ki::fighter_kind(cpu, fp) != ki::kBatKind) return;
  ki::give_bat<self>(cpu, gobj, fp);
  // With an item scale of 1.25 the bat's size is 0.8 x 1.25, about 1.0.
  ki::size_item<self>(cpu, fp, f::held_item, ppc::fmuls(ppc::single_to_double(kBatSize), ki::item_scale(cpu, fp)));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800BECB0, ftCo_800BECB0, rt::return_kind::none},
    {at::ftCo_800BED84, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BED88, ftCo_800BED88, rt::return_kind::none},
    {at::ftCo_800BEF00, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BEF04, ftCo_800BEF04, rt::return_kind::none},
    {at::ftCo_800BEFD0, rt::empty_port, rt::return_kind::none},
};
// The rows must stay in ascending address order, and a row added out of place stops the build
// here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0BEC
