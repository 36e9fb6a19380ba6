// Attacks with a shooting item: the ground and air choice of the ray-gun,
// scope or fire-item state by the held item's kind, the per-frame pieces the
// shooting states share, and the world position of a point on the part that
// carries the held item.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_0CDD {
namespace {

namespace at {
constexpr u32 ftCo_Attack_800CDD14 = 0x800CDD14;
constexpr u32 ftCo_800CDDA0 = 0x800CDDA0;
constexpr u32 ftCo_800CDE18 = 0x800CDE18;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 ftCo_800CDE94 = 0x800CDE94;

constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftCo_800CDF5C = 0x800CDF5C;
constexpr u32 ftCo_800CE010 = 0x800CE010;
constexpr u32 ftCo_800CE3E0 = 0x800CE3E0;
constexpr u32 ftCo_800CE480 = 0x800CE480;
constexpr u32 ft_800D76B8 = 0x800D76B8;
constexpr u32 ft_800D7770 = 0x800D7770;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kRayGun = 16;
constexpr u32 kScope = 21;
constexpr u32 kFireItem = 25;
constexpr u32 kind_data_parts = 0x08;   // ptr, in the kind data
constexpr u32 item_part_index = 0x10;   // u8, in the record that points to
constexpr u32 part_entry_size = 16;
constexpr u32 jobj_world_matrix = 0x44;
constexpr u32 kAssertFile = 0x804D3CC0;
constexpr u32 kAssertLine = 1144;
constexpr u32 kAssertText = 0x804D3CC8;

// The shooting state of the held item's kind: the fire item, scope or ray
// gun entry, nothing for any other kind.
template <u32 Self, u32 Fire, u32 Scope, u32 RayGun>
void enter_by_kind(Cpu& cpu, u32 gobj, u32 fp) {
  switch (call_from<Self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)})) {
    case kFireItem: call_from<Self, Fire>(cpu, {gobj}); break;
    case kScope: call_from<Self, Scope>(cpu, {gobj}); break;
    case kRayGun: call_from<Self, RayGun>(cpu, {gobj}); break;
    default: break;
  }
}

// On the ground a pick-up in reach comes first.
void ftCo_Attack_800CDD14(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Attack_800CDD14;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  enter_by_kind<self, at::ftCo_800CE3E0, at::ft_800D76B8, at::ftCo_800CDF5C>(cpu, gobj, fp);
}

void ftCo_800CDDA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  enter_by_kind<at::ftCo_800CDDA0, at::ftCo_800CE480, at::ft_800D7770, at::ftCo_800CE010>(
      cpu, gobj, gobj_user_data(cpu, gobj));
}

// The point at r4, given on the item part at the fighter's scale, in world
// space at r5. The caller's vector is left alone; a local copy is scaled.
void ftCo_800CDE94(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CDE94;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], offset = r.gpr[4], result = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 local = r.gpr[1] + 24;
  const u32 parts = rt::read32(cpu, fp + f::parts);
  const u32 kind_parts = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_data_parts);
  const u32 joint = rt::read32(cpu, parts + rt::read8(cpu, kind_parts + item_part_index) * part_entry_size);
  copy_words(cpu, local, offset, 12);
  const f64 scale = f32_at(cpu, fp + f::scale);
  if (!fcmp_equal(r, scale, 1.0)) {
    const f64 inverse = ppc::fdivs(1.0, scale);
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, local + i, ppc::fmuls(f32_at(cpu, local + i), inverse));
  }
  if (joint == 0) call_from<self, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertText});
  call_from<self, at::TUL_JObjSetupMatrix>(cpu, {joint});
  call_from<self, at::PSMTXMultVec>(cpu, {joint + jobj_world_matrix, local, result});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_Attack_800CDD14, ftCo_Attack_800CDD14, rt::return_kind::none},
    {at::ftCo_800CDDA0, ftCo_800CDDA0, rt::return_kind::none},
    {at::ftCo_800CDE18, sc::on_animation_end<at::ftCo_800CDE18, at::ftCommon_8007D92C>, rt::return_kind::none},
    {at::ftCo_800CDE54, sc::forward<at::ftCo_800CDE54, at::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_800CDE74, sc::forward<at::ftCo_800CDE74, at::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_800CDE94, ftCo_800CDE94, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0CDD
