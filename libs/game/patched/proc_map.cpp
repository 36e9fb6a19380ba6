// The fighter's stage-collision proc under the recording code that clears
// the fighter's L-cancel status (+0x25FF) every frame before the action
// state's collision callback, which may set it again on a landing.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Fighter_procMap = 0x8006C27C;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 pl_80041280 = 0x80041280;
constexpr u32 ftPv_SpecialN_800F1D24 = 0x800F1D24;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 self = at::Fighter_procMap;
constexpr u32 kSite = 0x8006C324;
constexpr u32 kOwnWord = 0x807E00B0;  // lwz r3, 0xB0(r30)
constexpr u32 kCodeWords = 4;
constexpr CodeWord kResetLCancel[] = {{0x0, 0x38600000}, {0x4, 0x987E25FF}, {0x8, 0x807E00B0}};
constexpr VariantForm kForm{"Fighter_procMap", self, 888, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kNoDerivedMatrix = 0x02000000, kNoDirtyTest = 0x00800000, kDirty = 0x40;
constexpr u32 kCallbackReturn = 0x8006C3A8;

// The root joint fetched (the guest asserts on none).
template <u32 K>
void fetch_joint(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[28] = rt::read32(cpu, r[29] + 0x28);
  cmpw0(cpu.regs, r[28], 0);
  if (r[28] != 0) return;
  call_from<self, at::__assert, K>(cpu, {r[13] - 0x7CA0, 916, r[13] - 0x7C98});
}

// The position copied into the joint (r3 holds x) and the joint marked for
// its matrix unless it is dirty already.
template <u32 K>
void place_joint(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[0] = rt::read32(cpu, r[30] + 0xB4);
  rt::write32(cpu, r[28] + 0x38, r[3]);
  rt::write32(cpu, r[28] + 0x3C, r[0]);
  r[0] = rt::read32(cpu, r[30] + 0xB8);
  rt::write32(cpu, r[28] + 0x40, r[0]);
  r[0] = ppc::record(regs, rt::read32(cpu, r[28] + 0x14) & kNoDerivedMatrix);
  if (r[0] != 0) return;
  r[3] = 0;
  r[0] = rt::read32(cpu, r[28] + 0x14);
  if (ppc::record(regs, r[4] = r[0] & kNoDirtyTest) == 0 && ppc::record(regs, r[4] = r[0] & kDirty) != 0) r[3] = 1;
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) return;
  r[3] = r[28];
  call_guest_at_bl<self, at::TUL_JObjSetMtxDirtySub, K>(cpu);
}

// The collision callback, the grounded call, the NaN check at a high debug
// level and the second placement.
void after_site(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  place_joint<0>(cpu);
  r[12] = rt::read32(cpu, r[30] + 0x21A8);
  cmplw0(regs, r[12], 0);
  if (r[12] != 0) {
    regs.lr = r[12];
    r[3] = r[29];
    rt::call_guest(cpu, regs.lr & ~3u, kCallbackReturn);
    call_from<self, at::ftPv_SpecialN_800F1D24>(cpu, {r[29]});
  }
  r[0] = rt::read32(cpu, r[30] + 0xE0);
  cmpw0(regs, r[0], 0);
  if (r[0] == 0) {
    r[3] = rt::read8(cpu, r[30] + 0x0C);
    r[0] = rt::read8(cpu, r[30] + 0x221F);
    r[4] = ppc::rlwinm(r[0], 29, 31, 31);
    call_guest_at_bl<self, at::pl_80041280>(cpu);
  }
  r[0] = rt::read32(cpu, r[13] - 0x6C98);
  cmpw0(regs, r[0], 3);
  if (i32(r[0]) >= 3) {
    for (u32 k = 0; k < 3; ++k) {
      const u32 slot = r[1] + 32 - 4 * k;
      lfs(cpu, 0, r[30] + 0xB0 + 4 * k);
      stfs(cpu, 0, slot);
      r[3] = rt::read32(cpu, slot);
      r[0] = r[3] & 0x7F800000;
      r[4] = 0x7F800000;
      cmpw0(regs, r[0], r[4]);
      if (r[0] != r[4]) continue;
      r[0] = ppc::record(regs, r[3] & 0x007FFFFF);
      if (r[0] == 0) continue;
      r[3] = r[31] + 176;
      lfs(cpu, 1, r[30] + 0xB0);
      lfs(cpu, 2, r[30] + 0xB4);
      set_cr(regs, 1, kEq, true);
      call_guest_at_bl<self, at::OSReport>(cpu);
      call_from<self, at::__assert, 1>(cpu, {r[31] + 76, 2590, r[13] - 0x7C90});
      break;
    }
  }
  fetch_joint<2>(cpu);
  r[3] = rt::read32(cpu, r[30] + 0xB0);
  place_joint<1>(cpu);
}

void Fighter_procMap(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 56);
        save_gpr(cpu, 31, 52);
        save_gpr(cpu, 30, 48);
        save_gpr(cpu, 29, 44);
        save_gpr(cpu, 28, 40);
        r[29] = r[3];
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        r[30] = r[4];
        r[31] = 0x803C0530;
        r[0] = ppc::record(regs, rt::read8(cpu, r[4] + 0x221F) & 0x10);
        v.pc = 0x8006C5D4;
        if (r[0] != 0) break;
        r[3] = rt::read32(cpu, r[30] + 0x88C);
        cmpw0(regs, r[3], 0);
        if (r[3] != 0) {
          r[0] = r[3] - 1;
          rt::write32(cpu, r[30] + 0x88C, r[0]);
          r[0] = rt::read32(cpu, r[30] + 0x88C);
          cmpw0(regs, r[0], 0);
          if (r[0] == 0) call_from<self, at::ftCommon_UnlockECB>(cpu, {r[30]});
        }
        r[0] = rt::read8(cpu, r[30] + 0x2223) & ~0x04u;
        rt::write8(cpu, r[30] + 0x2223, u8(r[0]));
        fetch_joint<0>(cpu);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        r[3] = rt::read32(cpu, r[30] + 0xB0);
        v.pc = kSite + 4;
        break;
      case window(0):
        r[3] = 0;
        rt::write8(cpu, r[30] + 0x25FF, u8(r[3]));
        r[3] = rt::read32(cpu, r[30] + 0xB0);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        after_site(cpu);
        v.pc = 0x8006C5D4;
        break;
      case 0x8006C5D4:
        restore_gpr(cpu, 0, 60);
        restore_gpr(cpu, 31, 52);
        restore_gpr(cpu, 30, 48);
        restore_gpr(cpu, 29, 44);
        restore_gpr(cpu, 28, 40);
        r[1] += 56;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kResetLCancel)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_procMap{"Fighter_procMap", kSites, patched::Fighter_procMap, self};
}  // namespace rows

}  // namespace korv::game::patched
