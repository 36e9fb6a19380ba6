// The fighter's dynamic-bone step under the playback code that, before the
// function restores its registers, walks the whole skeleton and sets up the
// matrix of every joint left dirty (not only each chain's last joint).
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 ftColl_8007AF60 = 0x8007AF60;
constexpr u32 ftCo_8009DD94 = 0x8009DD94;
constexpr u32 ftCo_8009E614 = 0x8009E614;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 stage_info = 0x8049E6C8;
}  // namespace at

constexpr u32 self = at::ftCo_8009DD94;
constexpr u32 kSite = 0x8009E090;
constexpr u32 kOwnWord = 0xBB010028;  // lmw r24, 0x28(r1)
constexpr u32 kCodeWords = 34;
constexpr u32 kEpilogue = kSite + 4;

// The whole-skeleton set-up: 33 words before the branch back.
constexpr CodeWord kSkeletonSetup[] = {
    {0x0, 0x807E0000},  {0x4, 0x80630028},  {0x8, 0x48000009},  {0xC, 0x48000074},  {0x10, 0x7C0802A6},
    {0x14, 0x90010004}, {0x18, 0x9421FFE8}, {0x1C, 0x93E10014}, {0x20, 0x7C7F1B78}, {0x24, 0x807F0014},
    {0x28, 0x54600211}, {0x2C, 0x40820020}, {0x30, 0x54600673}, {0x34, 0x41820018}, {0x38, 0x7FE3FB78},
    {0x3C, 0x3D808037}, {0x40, 0x618C3078}, {0x44, 0x7D8903A6}, {0x48, 0x4E800421}, {0x4C, 0x807F0010},
    {0x50, 0x2C030000}, {0x54, 0x41820008}, {0x58, 0x4BFFFFB9}, {0x5C, 0x807F0008}, {0x60, 0x2C030000},
    {0x64, 0x41820008}, {0x68, 0x4BFFFFA9}, {0x6C, 0x83E10014}, {0x70, 0x8001001C}, {0x74, 0x38210018},
    {0x78, 0x7C0803A6}, {0x7C, 0x4E800020}, {0x80, 0xBB010028},
};

constexpr VariantForm kForm{"ftCo_8009DD94", self, 788, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kUserMatrix = 0x00800000, kDirty = 0x40;
constexpr u32 kStage27 = 27;

// The joint checks the guest code inlines: the dirty marking (skipped for a
// joint already dirty whose matrix is not user-supplied) and the set-up of
// such a joint.
// r0 holds the flags, the scratch register the masked bits, as the guest's
// tests leave them.
template <u32 K>
void mark_dirty(Cpu& cpu, u32 joint, u32 scratch) {
  auto& r = cpu.regs.gpr;
  cmpw0(cpu.regs, joint, 0);
  if (joint == 0) return;
  r[0] = rt::read32(cpu, joint + 0x14);
  if (ppc::record(cpu.regs, r[scratch] = r[0] & kUserMatrix) == 0 &&
      ppc::record(cpu.regs, r[scratch] = r[0] & kDirty) != 0)
    return;
  call_from<self, at::TUL_JObjSetMtxDirtySub, K>(cpu, {joint});
}
void set_up(Cpu& cpu, u32 joint) {
  auto& r = cpu.regs.gpr;
  cmpw0(cpu.regs, joint, 0);
  if (joint == 0) return;
  r[0] = rt::read32(cpu, joint + 0x14);
  if (ppc::record(cpu.regs, r[4] = r[0] & kUserMatrix) != 0 || ppc::record(cpu.regs, r[4] = r[0] & kDirty) == 0) return;
  r[3] = joint;
  call_guest_at_bl<self, at::TUL_JObjSetupMatrixSub>(cpu);
}

bool on_stage_27(Cpu& cpu) { return rt::read32(cpu, at::stage_info + 0x88) == kStage27; }

// G: 1 only at the one model scale, for a grounded fighter of most kinds or
// kind 16 in its special states.
u32 whole_chain_flag(Cpu& cpu, u32 fp) {
  rt::Regs& regs = cpu.regs;
  lfs(cpu, 0, fp + 0x38);
  lfs(cpu, 1, regs.gpr[2] - 29300);
  fcmp(cpu, 0, 0, 1);
  if (cr(regs, 0, kLt) || cr(regs, 0, kGt)) return 0;
  const i32 kind = i32(rt::read32(cpu, fp + 4));
  const i32 state = i32(rt::read32(cpu, fp + 0x10));
  if (kind == 16 && state >= 223 && state <= 232) return 1;
  if (rt::read32(cpu, fp + 0xE0) == 1) return 0;
  if (kind == 5 || kind == 31) return 0;
  return 1;
}

// The steps before the register restore: the stage-27 root scale, the
// chain steps and the set-up of each chain's last joint.
void bone_step(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  enter_frame(cpu, 80);
  save_fpr(cpu, 31, 0x48);
  save_gprs(cpu, 24, 0x28);
  r[27] = r[3];
  r[28] = r[4];
  r[30] = rt::read32(cpu, r[3] + 0x2C);
  r[31] = rt::read32(cpu, r[30] + 0x3E0);
  r[29] = r[30] + 0x2F0;
  const u32 count = r[31];
  if (count != 0 && on_stage_27(cpu)) {
    r[24] = rt::read32(cpu, r[27] + 0x28);
    lfs(cpu, 31, r[24] + 0x2C);
    lfs(cpu, 0, r[30] + 0x38);
    stfs(cpu, 0, r[24] + 0x2C);
    mark_dirty<0>(cpu, r[24], 3);
  }
  r[24] = whole_chain_flag(cpu, r[30]);
  call_from<self, at::ftColl_8007AF60>(cpu, {r[27]});
  call_from<self, at::ftCo_8009E614>(cpu, {r[30]});
  const u32 kind = rt::read32(cpu, r[30] + 4);
  // Each of the four loops has its own call of the chain step.
  const auto chain_step = [&]<u32 K>(u32 set, u32 mode) {
    lfs(cpu, 1, r[30] + 0xB4);
    set_args(cpu, {set + 4, r[30] + 0x1670, rt::read8(cpu, r[30] + 0x166C), r[28], rt::read32(cpu, set), mode, r[24]});
    call_guest_at_bl<self, at::lb_8001044C, K>(cpu);
  };
  r[25] = 0;
  if (kind == 9) {
    for (; i32(r[25]) < i32(count) - 1; ++r[25]) chain_step.template operator()<0>(r[29] + 24 * r[25], 3);
    chain_step.template operator()<1>(r[29] + 24 * r[25], 0);
  } else if (kind == 16) {
    for (; i32(r[25]) < i32(count); ++r[25]) chain_step.template operator()<2>(r[29] + 24 * r[25], 8);
  } else {
    for (; i32(r[25]) < i32(count); ++r[25]) chain_step.template operator()<3>(r[29] + 24 * r[25], 0);
  }
  if (count != 0 && on_stage_27(cpu)) {
    const u32 root = rt::read32(cpu, rt::read32(cpu, r[30]) + 0x28);
    stfs(cpu, 31, root + 0x2C);
    r[3] = root;
    mark_dirty<1>(cpu, root, 4);
  }
  for (r[26] = 0; i32(r[26]) < i32(count); ++r[26]) {
    u32 joint = rt::read32(cpu, rt::read32(cpu, r[29] + 24 * r[26] + 4));
    while (const u32 child = rt::read32(cpu, joint + 0x10)) joint = child;
    set_up(cpu, joint);
  }
  cmpw0(regs, r[26], count);
}

void ftCo_8009DD94(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        bone_step(cpu);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        restore_gprs(cpu, 24, 0x28);
        v.pc = kEpilogue;
        break;
      case kEpilogue:
        r[0] = rt::read32(cpu, r[1] + 0x54);
        restore_fpr(cpu, 31, 0x48);
        r[1] += 80;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        r[3] = rt::read32(cpu, r[30]);
        r[3] = rt::read32(cpu, r[3] + 0x28);
        v.local_call(0, 0x0C, 0x10);
        break;
      case w + 0x0C: v.pc = w + 0x80; break;
      case w + 0x10:
        r[0] = regs.lr;
        rt::write32(cpu, r[1] + 4, r[0]);
        open_frame(cpu, 24);
        rt::write32(cpu, r[1] + 0x14, r[31]);
        r[31] = r[3];
        r[3] = rt::read32(cpu, r[31] + 0x14);
        r[0] = ppc::record(regs, r[3] & kUserMatrix);
        v.pc = r[0] != 0 ? w + 0x4C : w + 0x30;
        break;
      case w + 0x30:
        r[0] = ppc::record(regs, r[3] & kDirty);
        v.pc = r[0] == 0 ? w + 0x4C : w + 0x38;
        break;
      case w + 0x38:
        r[3] = r[31];
        r[12] = at::TUL_JObjSetupMatrixSub;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x4C);
        break;
      case w + 0x4C:
        r[3] = rt::read32(cpu, r[31] + 0x10);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w + 0x5C : w + 0x58;
        break;
      case w + 0x58: v.local_call(0, 0x5C, 0x10); break;
      case w + 0x5C:
        r[3] = rt::read32(cpu, r[31] + 0x8);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w + 0x6C : w + 0x68;
        break;
      case w + 0x68: v.local_call(0, 0x6C, 0x10); break;
      case w + 0x6C:
        r[31] = rt::read32(cpu, r[1] + 0x14);
        r[0] = rt::read32(cpu, r[1] + 0x1C);
        r[1] += 24;
        regs.lr = r[0];
        if (v.exit_to(regs.lr)) return;
        break;
      case w + 0x80:
        restore_gprs(cpu, 24, 0x28);
        v.pc = kEpilogue;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kSkeletonSetup)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_8009DD94{"ftCo_8009DD94", kSites, patched::ftCo_8009DD94, self};
}  // namespace rows

}  // namespace korv::game::patched
