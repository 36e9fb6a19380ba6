// The fighter pools' set-up under the recording code that grows the fighter
// record to 0x2600 bytes, room for the playback fields behind the game's
// own 0x23EC.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Fighter_800679B0 = 0x800679B0;
constexpr u32 Fighter_LoadCommonData = 0x80067ABC;
constexpr u32 ft_800852B0 = 0x800852B0;
constexpr u32 ft_8008549C = 0x8008549C;
constexpr u32 ftCo_8009F4A4 = 0x8009F4A4;
constexpr u32 ftCo_800C8064 = 0x800C8064;
constexpr u32 ftCo_800C8F6C = 0x800C8F6C;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 ftData_Table_Unk1 = 0x803C10D0;
constexpr u32 fighter_alloc_data = 0x80458FD0;
constexpr u32 fighter_dat_attrs_alloc_data = 0x80458FFC;
constexpr u32 fighter_parts_alloc_data = 0x80459028;
constexpr u32 fighter_dobj_list_alloc_data = 0x80459054;
constexpr u32 fighter_x2040_alloc_data = 0x80459080;
}  // namespace at

constexpr u32 self = at::Fighter_800679B0;
constexpr u32 kSizeSite = 0x800679BC;
constexpr u32 kGameSize = 0x388023EC;   // li r4, 0x23EC
constexpr u32 kGrownSize = 0x38802600;  // li r4, 0x2600
constexpr VariantForm kForm{"Fighter_800679B0", self, 212, {}, 0};
constexpr u32 kKinds = 33;

// K numbers this call among the function's calls of TUL_ObjAllocInit, so the five pools take 0 to
// 4 in the order they run.
template <u32 K>
void init_pool(Cpu& cpu, u32 header, u32 size) {
  call_from<self, at::TUL_ObjAllocInit, K>(cpu, {header, size, 4});
}

// Two pools are set up first, then six set-up calls run, then the remaining three pools, the flag
// word at r13 - 0x51A8 and the table's calls. The five pool headers lie 0x2C bytes apart, from
// 0x80458FD0 to 0x80459080.
void Fighter_800679B0(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  enter_frame(cpu, 16);
  // The instruction word at the site decides the size, so the same body serves with and without
  // the patch. The other four pools keep fixed sizes.
  r[4] = v.written(kSizeSite, kGameSize, kGrownSize) ? 0x2600 : 0x23EC;
  save_gpr(cpu, 31, 12);
  save_gpr(cpu, 30, 8);
  init_pool<0>(cpu, at::fighter_alloc_data, r[4]);
  init_pool<1>(cpu, at::fighter_dat_attrs_alloc_data, 0x424);
  call_from<self, at::ft_800852B0>(cpu);
  call_from<self, at::Fighter_LoadCommonData>(cpu);
  call_from<self, at::ft_8008549C>(cpu);
  call_from<self, at::ftCo_8009F4A4>(cpu);
  call_from<self, at::ftCo_800C8064>(cpu);
  call_from<self, at::ftCo_800C8F6C>(cpu);
  init_pool<2>(cpu, at::fighter_parts_alloc_data, 0x8C0);
  init_pool<3>(cpu, at::fighter_dobj_list_alloc_data, 0x1F0);
  init_pool<4>(cpu, at::fighter_x2040_alloc_data, 0x80);
  r[0] = 1;
  rt::write32(cpu, r[13] - 0x51A8, r[0]);
  // r30 and r31 hold the cursor and the count across the guest calls, which must preserve them.
  // The walk covers 33 words, 132 bytes, and a null entry is passed over.
  for (r[31] = 0, r[30] = at::ftData_Table_Unk1; r[31] < kKinds; ++r[31], r[30] += 4) {
    r[12] = rt::read32(cpu, r[30]);
    cmplw0(regs, r[12], 0);
    if (r[12] == 0) continue;
    call_pointer_from<self>(cpu, r[12]);
  }
  // The C++ loop test leaves the guest's condition register alone, so the final compare, 33 with
  // 33, is made here.
  cmplw0(regs, r[31], kKinds);
  restore_gpr(cpu, 0, 20);
  restore_gpr(cpu, 31, 12);
  restore_gpr(cpu, 30, 8);
  r[1] += 16;
  regs.lr = r[0];
  v.own_return();
}

constexpr PatchSite kSites[] = {write_site(kSizeSite, kGrownSize)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_800679B0{"Fighter_800679B0", kSites, patched::Fighter_800679B0, self};
}  // namespace rows

}  // namespace korv::game::patched
