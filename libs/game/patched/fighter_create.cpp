// The fighter's creation under the playback code that clears every new
// fighter record over the pool's record size, so that the playback fields a
// larger record holds start at zero. The code is listed twice for its site:
// the row fits only when both copies are loaded.
#include <iterator>

#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
// Builds a fighter object from the creation data in r3 and returns the object in r3. The entry
// block makes the object, links its draw callback and allocates the record; at the site the
// inserted code may clear that record, and both ways then meet in after_site. That part runs
// straight through: it attaches the record, loads the model, measures bones, registers the
// processes and picks the first action state. From there on r31 holds the object, r30 the record
// and r29 the creation data, while r28 is reused for several things, so helpers that read it
// depend on where they are called.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbShadow_8000ED54 = 0x8000ED54;
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Player_GetFlagsBit3 = 0x800357C8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 Fighter_UnkInitLoad_80068914 = 0x80068914;
constexpr u32 Fighter_Create = 0x80068E98;
constexpr u32 Fighter_Unload_8006DABC = 0x8006DABC;
constexpr u32 ftAnim_8006FE48 = 0x8006FE48;
constexpr u32 ftAnim_80070308 = 0x80070308;
constexpr u32 ftAnim_8007077C = 0x8007077C;
constexpr u32 ftParts_80073758 = 0x80073758;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_SetupParts = 0x800743E0;
constexpr u32 ftParts_800749CC = 0x800749CC;
constexpr u32 ftParts_80074E58 = 0x80074E58;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_8007B320 = 0x8007B320;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftDrawCommon_80080E18 = 0x80080E18;
constexpr u32 ftData_8008572C = 0x8008572C;
constexpr u32 ftData_80085820 = 0x80085820;
constexpr u32 ftData_80085B10 = 0x80085B10;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 ftCo_8009CF84 = 0x8009CF84;
constexpr u32 ftCo_8009F578 = 0x8009F578;
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 ftCo_800C61B0 = 0x800C61B0;
constexpr u32 ftCo_800C884C = 0x800C884C;
constexpr u32 ftVt_MS_341_8014FE10 = 0x8014FE10;
constexpr u32 ftSr_Init_80155FCC = 0x80155FCC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
}  // namespace at

constexpr u32 self = at::Fighter_Create;
constexpr u32 kSite = 0x80068EEC;
constexpr u32 kOwnWord = 0x3C808046;  // lis r4, 0x8046
constexpr u32 kCodeWords = 12;
constexpr CodeWord kClearRecord[] = {
    {0x00, 0x7C7E1B78}, {0x04, 0x3C808045}, {0x08, 0x60848FD0}, {0x0C, 0x80840020},
    {0x10, 0x3D808000}, {0x14, 0x618CC160}, {0x18, 0x7D8903A6}, {0x1C, 0x4E800421},
    {0x20, 0x7FC3F378}, {0x24, 0x3C808046}, {0x28, 0x60000000},
};
// The site's code is listed twice; the variant runs the second listing's
// window.
constexpr VariantForm kForm{"Fighter_Create", self, 1300, {{{kSite, kCodeWords}, {kSite, kCodeWords}}}, 2};
// Both listings share one site but have a window each; this index picks the second window for the
// case labels and for the calls and returns inside it.
constexpr u32 kInsert = 1;

constexpr u32 kFrame = 72;
constexpr u32 kFighterPool = 0x80458FD0, kAttributesPool = 0x80458FFC;
// Three tables indexed by the fighter's kind, with strides of 1, 8 and 4 bytes in that order.
constexpr u32 kBytePerKind = 0x803C26FC, kCostumeLists = 0x803C0EC0, kOnLoad = 0x803C1154;
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kOne = 0x804D8250, kHeightUnit = 0x804D8268;  // small data: 1.0, 8.55
constexpr u32 kJObjKind = 0x804D7849 - 0x804DB6A0;          // r13 relative
constexpr u32 kBossReport = 0x803C0588, kSourceFile = 0x803C057C;
constexpr u32 kStage27 = 27, kBossKindA = 27, kBossKindB = 28;

// One row per TUL_GObj_SetupProc call: the guest address of the callback and the priority passed
// with it.
struct Process {
  u32 callback, priority;
};
constexpr Process kProcesses[] = {
    {0x8006A1BC, 0},  {0x8006A360, 1},  {0x8006ABA0, 2},  {0x8006AD10, 3},  {0x8006B82C, 4},
    {0x8006C27C, 6},  {0x8006C5F4, 7},  {0x8006C624, 8},  {0x8006C80C, 9},  {0x8006CA5C, 12},
    {0x8006CB94, 13}, {0x8006D1EC, 14}, {0x8006D9AC, 16}, {0x8006D9EC, 18}, {0x8006DA4C, 22},
};
// Also tells the return address lookup how many bl instructions to expect, so it must match the
// guest code as well as the table.
constexpr u32 kProcessCount = u32(std::size(kProcesses));

// The call of `Target` from the K-th bl to it in the guest code (or the
// last), and the same with r3 = `arg`.
template <u32 Target, u32 K = 0>
void call(Cpu& cpu) {
  call_guest_at_bl_or_last<self, Target, K>(cpu);
}
template <u32 Target, u32 K = 0>
void call1(Cpu& cpu, u32 arg) {
  cpu.regs.gpr[3] = arg;
  call<Target, K>(cpu);
}

// The joint of bone `bone` (r3 the fighter, r4 the bone, the table from +0x5E8).
template <u32 K>
u32 bone_joint(Cpu& cpu, u32 bone) {
  auto& r = cpu.regs.gpr;
  r[3] = r[30];
  r[4] = bone;
  call<at::ftParts_GetBoneIndex, K>(cpu);
  r[4] = rt::read32(cpu, r[30] + 0x5E8);
  // Table entries are 16 bytes with the joint pointer first: index 5 reads the word at table +
  // 0x50.
  r[0] = r[3] << 4;
  return rt::read32(cpu, r[4] + r[0]);
}

// The length of animation `number` into the fighter's `field` (r28 the fighter).
template <u32 K>
void store_anim_frames(Cpu& cpu, u32 number, u32 field) {
  auto& r = cpu.regs.gpr;
  r[3] = r[28];
  r[4] = number;
  // The result stays in r3 as the argument of the next call, which leaves the length in f1. r28
  // must hold the fighter here, not the joint it held earlier.
  call<at::ftData_80085E50, K>(cpu);
  call<at::lbAnim_8001E8F8, K>(cpu);
  stfs(cpu, 1, r[28] + field);
}

// The first action state after the spawn: the two bosses' own, the entry
// skipped, the player's flag, the common one; a boss kind past them stops.
void first_action_state(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // The spawn runs first for each kind; the tests after it choose a single follow-up, and the
  // first match wins.
  call1<at::Fighter_Spawn>(cpu, r[31]);
  r[0] = rt::read32(cpu, r[30] + 4);
  cmpw0(regs, r[0], kBossKindA);
  if (r[0] == kBossKindA) return call1<at::ftVt_MS_341_8014FE10>(cpu, r[31]);
  cmpw0(regs, r[0], kBossKindB);
  if (r[0] == kBossKindB) return call1<at::ftSr_Init_80155FCC>(cpu, r[31]);
  if (byte_bits(cpu, r[29] + 6, 0x40)) return call1<at::ftCo_800BFD04>(cpu, r[31]);
  call1<at::Player_GetFlagsBit3>(cpu, rt::read8(cpu, r[30] + 0xC));
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) return call1<at::ftCo_800C61B0>(cpu, r[31]);
  // Reached when neither boss kind matched. A clear bit means an ordinary fighter; a set one means
  // a boss kind with no start of its own, which is reported and asserted.
  if (!byte_bits(cpu, r[30] + 0x2229, 0x04)) return call1<at::ftCommon_8007D92C>(cpu, r[31]);
  r[3] = kBossReport;
  // OSReport takes variable arguments, and the PowerPC calling convention uses this condition bit
  // to say whether floats are passed in registers; here there are none.
  set_cr(regs, 1, kEq, false);
  call<at::OSReport>(cpu);
  set_args(cpu, {kSourceFile, 1065, r[13] - 0x7C90});
  call<at::__assert, 2>(cpu);
}

// From the attribute block's allocation to the return.
void after_site(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // Expects the new record in r3 and 0x80460000 in r4, whichever way the site was passed.
  r[30] = r[3];
  // 0x80460000 - 0x80458FFC is 0x7004, so this yields the attributes pool only while r4 still
  // holds 0x80460000.
  r[3] = r[4] - (0x80460000 - kAttributesPool);
  call<at::TUL_ObjAlloc, 1>(cpu);
  rt::write32(cpu, r[30] + 0x2D8, r[3]);
  // Hands the record to the object together with its unload routine. Later steps read the fighter
  // back from the object's +0x2C, so this has to come before them.
  set_args(cpu, {r[31], 4, at::Fighter_Unload_8006DABC, r[30]});
  call<at::GObj_InitUserData>(cpu);
  call1<at::ftData_8008572C>(cpu, rt::read32(cpu, r[29]));
  set_args(cpu, {r[31], r[29]});
  call<at::Fighter_UnkInitLoad_80068914>(cpu);
  r[0] = rt::read32(cpu, r[30] + 4);
  call1<at::efAsync_LoadSync>(cpu, rt::read8(cpu, kBytePerKind + r[0]));
  set_args(cpu, {rt::read32(cpu, r[30] + 4), rt::read8(cpu, r[30] + 0x619)});
  call<at::ftData_80085820>(cpu);

  // The costume's model.
  r[28] = rt::read32(cpu, r[31] + 0x2C);
  r[0] = rt::read32(cpu, r[28] + 4) << 3;
  r[3] = rt::read32(cpu, kCostumeLists + r[0]);
  // A costume entry is 24 bytes and starts with the model pointer. Kind 2 with costume 3 takes the
  // list pointer at kCostumeLists + 16 and then the word at list + 72.
  r[0] = rt::read8(cpu, r[28] + 0x619) * 24;
  r[0] = rt::read32(cpu, r[3] + r[0]);
  rt::write32(cpu, r[28] + 0x108, r[0]);
  // The default class is set just before the joint is loaded and cleared right after, so that
  // models loaded later do not pick it up.
  call<at::ftPartsPObjSetDefaultClass>(cpu);
  call1<at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, r[28] + 0x108));
  // The joint is needed by three more calls, and r3 does not survive the first of them.
  r[28] = r[3];
  call<at::ftPartsPObjClearDefaultClass>(cpu);
  call1<at::ftParts_80073758>(cpu, r[28]);
  set_args(cpu, {r[31], rt::read8(cpu, r[13] + kJObjKind), r[28]});
  call<at::TUL_GObjObject_80390A70>(cpu);
  call1<at::ftData_80085B10>(cpu, r[30]);
  call1<at::ftParts_80074E58>(cpu, r[30]);
  call1<at::ftParts_SetupParts>(cpu, r[31]);
  call1<at::ftAnim_80070308>(cpu, r[31]);
  call1<at::ftCo_800C884C>(cpu, r[31]);

  // The stage's x scale.
  r[3] = kStageInfo;
  r[0] = rt::read32(cpu, r[3] + 0x88);
  cmpw0(regs, r[0], kStage27);
  // Stage 27 supplies its own scale, copied as a raw word; other stages get 1.0.
  if (r[0] == kStage27) {
    r[3] = rt::read32(cpu, r[13] - 0x514C);
    r[0] = rt::read32(cpu, r[3] + 0x7E4);
    rt::write32(cpu, r[30] + 0x3C, r[0]);
  } else {
    lfs(cpu, 0, sda2_address(cpu, kOne));
    stfs(cpu, 0, r[30] + 0x3C);
  }
  call1<at::ftParts_800749CC>(cpu, r[31]);
  call1<at::ftAnim_8007077C>(cpu, r[31]);
  call1<at::ftCo_8009CF84>(cpu, r[30]);
  call1<at::ftAnim_8006FE48>(cpu, r[31]);

  // Bone 2's height and its offset to bone 1, through the vectors at r1 + 8
  // and r1 + 20.
  r[28] = bone_joint<0>(cpu, 2);
  cmplw0(regs, r[28], 0);
  if (r[28] == 0) {
    set_args(cpu, {r[13] - 0x7CA0, 979, r[13] - 0x7C98});
    call<at::__assert, 0>(cpu);
  }
  r[3] = rt::read32(cpu, r[28] + 0x38);
  r[0] = rt::read32(cpu, r[28] + 0x3C);
  rt::write32(cpu, r[1] + 8, r[3]);
  rt::write32(cpu, r[1] + 12, r[0]);
  r[0] = rt::read32(cpu, r[28] + 0x40);
  rt::write32(cpu, r[1] + 16, r[0]);
  // The height must be taken now, since the call below gets the same buffer at r1 + 8. A y of 17.1
  // is stored as 17.1 / 8.55 = 2.0.
  lfs(cpu, 1, r[1] + 12);
  lfs(cpu, 0, sda2_address(cpu, kHeightUnit));
  set_fpr(regs, 0, ppc::fdivs(f[1].ps0, f[0].ps0));
  stfs(cpu, 0, r[30] + 0x1A6C);
  set_args(cpu, {r[28], 0, r[1] + 8});
  call<at::lb_8000B1CC, 0>(cpu);
  r[3] = bone_joint<1>(cpu, 1);
  // Set after bone_joint, which uses r3 and r4 for its own call and table lookup.
  r[4] = 0;
  r[5] = r[1] + 20;
  call<at::lb_8000B1CC, 1>(cpu);
  for (u32 k = 0; k < 3; ++k) {
    lfs(cpu, 1, r[1] + 20 + 4 * k);
    lfs(cpu, 0, r[1] + 8 + 4 * k);
    // Bone 1 minus bone 2, per axis: 3.0 and 5.0 give -2.0. The results go to +0x1A70, +0x1A74 and
    // +0x1A78.
    set_fpr(regs, 0, ppc::fsubs(f[1].ps0, f[0].ps0));
    stfs(cpu, 0, r[30] + 0x1A70 + 4 * k);
  }
  call1<at::ftCo_8009F578>(cpu, r[30]);

  // The kind's own set-up.
  r[0] = rt::read32(cpu, r[30] + 4) << 2;
  r[3] = kOnLoad;
  r[12] = rt::read32(cpu, r[3] + r[0]);
  // A kind with a null entry has no set-up routine of its own and goes straight on.
  cmplw0(regs, r[12], 0);
  if (r[12] != 0) {
    regs.lr = r[12];
    r[3] = r[31];
    // The target goes through the link register, whose low two bits a branch ignores; the mask
    // does the same here.
    rt::call_guest(cpu, regs.lr & ~3u, return_after_indirect_call<self>(cpu));
  }

  // The animation lengths.
  r[28] = rt::read32(cpu, r[31] + 0x2C);
  // With this bit set no lengths are stored. Otherwise animation 35 is measured, and the other
  // four follow only if the second bit is clear.
  if (!byte_bits(cpu, r[28] + 0x2229, 0x04)) {
    store_anim_frames<0>(cpu, 35, 0x2EC);
    if (!byte_bits(cpu, r[28] + 0x2228, 0x20)) {
      store_anim_frames<1>(cpu, 7, 0x2DC);
      store_anim_frames<2>(cpu, 8, 0x2E0);
      store_anim_frames<3>(cpu, 9, 0x2E4);
      store_anim_frames<4>(cpu, 37, 0x2E8);
    }
  }
  call1<at::ftColl_8007B320>(cpu, r[31]);
  call<at::Camera_80029020>(cpu);
  rt::write32(cpu, r[30] + 0x890, r[3]);
  // The object's +0x28 is the joint attached above, so the shadow set-up cannot move ahead of the
  // model.
  set_args(cpu, {r[30] + 0x20A4, rt::read32(cpu, r[31] + 0x28)});
  call<at::lbShadow_8000ED54>(cpu);
  for (u32 k = 0; k < kProcessCount; ++k) {
    set_args(cpu, {r[31], kProcesses[k].callback, kProcesses[k].priority});
    // Fifteen separate bl instructions share one loop, so k picks the return address of the
    // matching one: the last row, priority 22, is number 14.
    rt::call_guest(cpu, at::TUL_GObj_SetupProc,
                   return_after_bl_number<self, at::TUL_GObj_SetupProc, kProcessCount>(cpu, k));
  }

  first_action_state(cpu);
  call1<at::ftLib_DisableInput>(cpu, r[31]);
  // The object is the return value; the restores below leave r3 alone.
  r[3] = r[31];
  restore_gpr(cpu, 0, kFrame + 4);
  restore_gpr(cpu, 31, 0x44);
  restore_gpr(cpu, 30, 0x40);
  restore_gpr(cpu, 29, 0x3C);
  restore_gpr(cpu, 28, 0x38);
  r[1] += kFrame;
  regs.lr = r[0];
}

void Fighter_Create(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(kInsert);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_gpr(cpu, 31, 0x44);
        save_gpr(cpu, 30, 0x40);
        save_gpr(cpu, 29, 0x3C);
        save_gpr(cpu, 28, 0x38);
        r[29] = r[3];
        set_args(cpu, {4, 8, 0});
        call<at::GObj_Create>(cpu);
        r[31] = r[3];
        // The callback is stored as a guest address, the same one under which the patched drawing
        // step is registered.
        set_args(cpu, {r[3], at::ftDrawCommon_80080E18, 5, 0});
        call<at::GObj_SetupGXLink>(cpu);
        // The record returned in r3 is not saved yet; the site and both ways past it must keep it
        // alive.
        call1<at::TUL_ObjAlloc, 0>(cpu, kFighterPool);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(kInsert, kOwnWord)) break;
        // Without the insert, only the site's own instruction is carried out, and the record keeps
        // whatever the allocator left in it.
        r[4] = 0x80460000;
        v.pc = kSite + 4;
        break;
      case kSite + 4: after_site(cpu); return v.own_return();
      case w + 0x00:
        // The new record cleared over the pool's record size.
        r[30] = r[3];
        r[4] = kFighterPool;
        // The size is read from the pool at run time, so a pool set up with larger records has the
        // extra fields cleared too.
        r[4] = rt::read32(cpu, r[4] + 0x20);
        r[12] = at::memzero;
        regs.ctr = r[12];
        v.call(regs.ctr, kInsert, 0x20);
        break;
      case w + 0x20:
        // memzero may change r3 and r4, so both are set again to what after_site expects; the
        // second line repeats the instruction that the insert displaced.
        r[3] = r[30];
        r[4] = 0x80460000;
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

// Two identical entries, one for each listing, in step with the two windows of kForm.
constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kClearRecord),
                                insert_site(kSite, kCodeWords, kClearRecord)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_Create{"Fighter_Create", kSites, patched::Fighter_Create, self};
}  // namespace rows

}  // namespace korv::game::patched
