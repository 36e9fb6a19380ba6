// The creation of a stage map object under the playback code that clears
// the new Ground record (0x204 bytes) right after its allocation. The code
// is listed twice for its site: the row fits only when both copies are
// loaded.
#include "base/payloads.h"
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8000F9F8 = 0x8000F9F8;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 mem_free = 0x801C0478;
constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_801C1CD0 = 0x801C1CD0;
constexpr u32 Ground_801C1D38 = 0x801C1D38;
constexpr u32 Ground_801C2BBC = 0x801C2BBC;
constexpr u32 Ground_801C2BD4 = 0x801C2BD4;
constexpr u32 Ground_801C34AC = 0x801C34AC;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grDisplay_801C5F60 = 0x801C5F60;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
}  // namespace at

constexpr u32 self = at::Ground_GetStageGObj;
constexpr u32 kSite = 0x801C154C;
constexpr u32 kOwnWord = 0x281A0000;  // cmplwi r26, 0
constexpr u32 kCodeWords = 8;
constexpr CodeWord kClearGround[] = {
    {0x00, 0x38800204}, {0x04, 0x3D808000}, {0x08, 0x618CC160}, {0x0C, 0x7D8903A6},
    {0x10, 0x4E800421}, {0x14, 0x281A0000}, {0x18, 0x60000000},
};
// The site's code is listed twice; the variant runs the second listing's
// window.
constexpr VariantForm kForm{"Ground_GetStageGObj", self, 1360, {{{kSite, kCodeWords}, {kSite, kCodeWords}}}, 2};
constexpr u32 kInsert = 1;

constexpr u32 kFrame = 208;
constexpr u32 kExit = 0x801C193C;
constexpr u32 kRecordSize = 0x204;
// The report texts and the stage data table, from r27's base.
constexpr u32 kBase = 0x803DFEA8;
constexpr u32 kNoRecord = 0x803E0098, kFile = 0x803E00C0, kNoScaleJoint = 0x803E00DC, kNoGObj = 0x803E00F8;
constexpr u32 kStageDatas = 0x803DFEDC;
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kScaleTemplate = 0x803B7E0C;
constexpr u32 kNoArchive = 0x804D44F8 - 0x804DB6A0;  // r13 relative, as the kinds below
constexpr u32 kJObjKind = 0x804D7849 - 0x804DB6A0, kCameraKind = 0x804D784B - 0x804DB6A0;
constexpr u32 kOne = 0x804DF9E0 - 0x4D1C;
constexpr u32 kMapObjectSize = 52, kCallbacksSize = 20, kOwnCamera = 0x20;

// The call of `Target` from the K-th bl to it in the guest code (or the
// last).
template <u32 Target, u32 K = 0>
void call(Cpu& cpu) {
  call_guest_at_bl_or_last<self, Target, K>(cpu);
}

// The K-th OSReport(text, the file, line).
template <u32 K>
void report(Cpu& cpu, u32 text, u32 line) {
  set_args(cpu, {text, kFile, line});
  set_cr(cpu.regs, 1, kEq, false);
  call<at::OSReport, K>(cpu);
}

// The record's flag bit at `shift` of byte `at` set to r3.
void set_bit(Cpu& cpu, u32 at, u32 shift) {
  auto& r = cpu.regs.gpr;
  r[0] = rt::read8(cpu, r[26] + at);
  r[0] = (r[0] & ~(1u << shift)) | ((r[3] & 1) << shift);
  rt::write8(cpu, r[26] + at, u8(r[0]));
}

// The scale joint loaded from the template copied to `buffer` of the frame
// (the LoadK-th load, the ReportK-th report); the guest waits forever on a
// joint that cannot be loaded, which stops here.
template <u32 LoadK, u32 ReportK>
u32 scale_joint(Cpu& cpu, u32 buffer) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = rt::read32(cpu, r[28] + 0x6B0);
  cmplw0(regs, r[3], 0);
  lfs(cpu, 0, r[3] != 0 ? r[3] : sda2_address(cpu, kOne));
  r[3] = kScaleTemplate;
  r[4] = r[1] + buffer;
  r[0] = 16;
  for (u32 k = 0; k < 16; ++k) {
    r[5] = rt::read32(cpu, r[3]);
    r[3] += 4;
    rt::write32(cpu, r[4], r[5]);
    r[4] += 4;
  }
  regs.ctr = 0;
  r[4] = r[1] + buffer;
  for (const u32 offset : {0x28u, 0x24u, 0x20u}) stfs(cpu, 0, r[4] + offset);
  r[3] = r[4];
  call<at::TUL_JObjLoadJoint, LoadK>(cpu);
  r[0] = ppc::record(regs, r[3]);
  if (r[3] == 0) {
    report<ReportK>(cpu, kNoScaleJoint, 1220);
    vozaz("Ground_GetStageGObj: the stage's scale joint could not be loaded");
  }
  return r[3];
}

// The joint added after `joint`; false (the object freed, reported, r3 = 0)
// when there is no scale joint (the K-th of each call, the ReportK-th
// report).
template <u32 K, u32 ReportK>
bool add_scale_joint(Cpu& cpu, u32 joint, u32 scale, u32 line) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  set_args(cpu, {joint, scale});
  call<at::TUL_JObjAddNext, K>(cpu);
  cmplw0(regs, scale, 0);
  if (scale != 0) return true;
  r[3] = r[31];
  call<at::TUL_GObjFree, K + 1>(cpu);
  report<ReportK>(cpu, kNoScaleJoint, line);
  r[3] = 0;
  return false;
}

// The record set up, its joints attached, its processes installed: from
// the user data's entry to the result.
void build(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  set_args(cpu, {r[31], 3, at::mem_free, r[26]});
  call<at::GObj_InitUserData>(cpu);
  rt::write32(cpu, r[26] + 0x14, r[30]);
  rt::write32(cpu, r[26] + 0x04, r[31]);
  r[3] = 0;
  set_bit(cpu, 0x10, 7);
  set_bit(cpu, 0x10, 6);
  r[3] = 1;
  set_bit(cpu, 0x10, 5);
  r[0] = 0;
  for (const u32 field : {0x08u, 0x0Cu, 0x1Cu}) rt::write32(cpu, r[26] + field, r[0]);
  r[3] = 0;
  set_bit(cpu, 0x10, 2);
  set_bit(cpu, 0x10, 1);
  r[0] = rt::read8(cpu, r[26] + 0x11) & 0x1F;
  rt::write8(cpu, r[26] + 0x11, u8(r[0]));
  set_bit(cpu, 0x10, 0);
  r[0] = 0;
  rt::write32(cpu, r[26] + 0x18, r[0]);
  set_bit(cpu, 0x10, 4);
  r[0] = 0xFFFFFFFF;
  for (u32 k = 0; k < 8; ++k) rt::write32(cpu, r[26] + 0x20 + 4 * k, r[0]);
  r[3] = r[31];
  call<at::grMaterial_801C95C4>(cpu);
  call<at::grDatFiles_GetArchive>(cpu);
  r[24] = r[3];
  cmplw0(regs, r[24], 0);
  if (r[24] == 0) {
    set_args(cpu, {kFile, 1358, r[13] + kNoArchive});
    call<at::__assert>(cpu);
  }
  r[3] = rt::read32(cpu, r[24] + 4);
  r[0] = rt::read32(cpu, r[3] + 0xC);
  cmpw0(regs, r[30], r[0]);
  if (i32(r[30]) < i32(r[0])) {
    // Map object `index` of the stage file.
    r[3] = r[30];
    call<at::grDatFiles_801C6330>(cpu);
    r[29] = r[3];
    r[25] = r[30] * kMapObjectSize;
    r[3] = rt::read32(cpu, rt::read32(cpu, r[29] + 4) + 8);
    r[25] += r[3];
    r[24] = rt::read32(cpu, r[25]);
    r[3] = r[24];
    call<at::TUL_JObjLoadJoint>(cpu);
    r[23] = r[3];
    set_args(cpu, {r[30], r[23], r[24]});
    call<at::Ground_801C34AC>(cpu);
    r[24] = scale_joint<1, 2>(cpu, 0x58);
    if (!add_scale_joint<0, 3>(cpu, r[23], r[24], 1373)) return;
    r[0] = rt::read32(cpu, r[28] + 0x88) << 2;
    r[3] = rt::read32(cpu, kStageDatas + r[0]);
    r[3] = rt::read32(cpu, r[3] + 4);
    r[0] = r[30] * kCallbacksSize;
    r[3] += r[0];
    if (byte_bits(cpu, r[3] + 16, kOwnCamera)) {
      r[0] = rt::read32(cpu, r[25] + 0x10);
      cmplw0(regs, r[0], 0);
      if (r[0] != 0) {
        set_args(cpu, {3, 5, 0});
        call<at::GObj_Create, 1>(cpu);
        r[23] = r[3];
        r[3] = rt::read32(cpu, r[25] + 0x10);
        call<at::lb_80013B14>(cpu);
        r[27] = r[3];
        set_args(cpu, {r[23], rt::read8(cpu, r[13] + kCameraKind), r[27]});
        call<at::TUL_GObjObject_80390A70, 0>(cpu);
        set_args(cpu, {r[23], at::grDisplay_801C5F60, 5});
        call<at::GObj_SetupGXLinkMax>(cpu);
        r[0] = 8;
        rt::write32(cpu, r[23] + 0x24, r[0]);
        r[0] = 0;
        rt::write32(cpu, r[23] + 0x20, r[0]);
        rt::write32(cpu, r[26] + 0x18, r[23]);
        r[3] = r[27];
        call<at::Ground_801C2BD4>(cpu);
      }
    }
    set_args(cpu, {r[31], rt::read8(cpu, r[13] + kJObjKind), r[24]});
    call<at::TUL_GObjObject_80390A70, 1>(cpu);
    r[29] = rt::read32(cpu, r[25] + 0x30);
    r[28] = rt::read32(cpu, r[25] + 0x2C);
    for (cmplw0(regs, r[29], 0); r[29] != 0; cmplw0(regs, r[29], 0)) {
      r[3] = r[31];
      r[4] = u32(i32(i16(rt::read16(cpu, r[28]))));
      call<at::Ground_801C3FA4>(cpu);
      cmplw0(regs, r[3], 0);
      if (r[3] != 0) call<at::lb_8000F9F8>(cpu);
      r[28] += 2;
      r[29] -= 1;
    }
  } else {
    // An empty joint under the scale joint.
    call<at::TUL_JObjAlloc>(cpu);
    r[25] = r[3];
    r[0] = ppc::record(regs, r[3]);
    if (r[25] != 0) {
      r[3] = r[25] + 0x44;
      call<at::PSMTXIdentity>(cpu);
      r[0] = 0;
      rt::write32(cpu, r[25] + 0x74, r[0]);
    }
    r[23] = scale_joint<2, 4>(cpu, 0x14);
    if (!add_scale_joint<1, 5>(cpu, r[25], r[23], 1432)) return;
    set_args(cpu, {r[31], rt::read8(cpu, r[13] + kJObjKind), r[23]});
    call<at::TUL_GObjObject_80390A70, 2>(cpu);
  }
  set_args(cpu, {r[31], at::Ground_801C1CD0, 1});
  call<at::TUL_GObj_SetupProc>(cpu);
  set_args(cpu, {r[31], at::Ground_801C1D38, 4});
  call<at::TUL_GObj_SetupProc, 1>(cpu);
  set_args(cpu, {r[31], r[30]});
  call<at::Ground_801C2BBC>(cpu);
  r[3] = r[31];
}

void Ground_GetStageGObj(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(kInsert);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_gprs(cpu, 23, 0xAC);
        r[27] = kBase;
        r[28] = kStageInfo;
        r[30] = r[3];
        set_args(cpu, {3, 5, 0});
        call<at::GObj_Create>(cpu);
        r[31] = r[3];
        r[0] = ppc::record(regs, r[31]);
        if (r[31] == 0) {
          report<0>(cpu, kNoGObj, 1314);
          r[3] = 0;
          v.pc = kExit;
          break;
        }
        r[3] = kRecordSize;
        call<at::TUL_MemAlloc>(cpu);
        r[26] = r[3];
        r[0] = ppc::record(regs, r[26]);
        if (r[26] == 0) report<1>(cpu, kNoRecord, 474);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(kInsert, kOwnWord)) break;
        cmplw0(regs, r[26], 0);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        r[6] = r[26];
        v.pc = kExit;
        if (r[26] == 0) {
          r[3] = r[31];
          call<at::TUL_GObjFree>(cpu);
          r[3] = 0;
          break;
        }
        build(cpu);
        break;
      case kExit:
        restore_gprs(cpu, 23, 0xAC);
        restore_gpr(cpu, 0, kFrame + 4);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        // The record cleared; with no record (its allocation failed, r3 the
        // report's result) there is nothing to clear.
        r[4] = kRecordSize;
        r[12] = at::memzero;
        regs.ctr = r[12];
        if (r[26] != 0) {
          v.call(regs.ctr, kInsert, 0x14);
        } else {
          v.pc = w + 0x14;
        }
        break;
      case w + 0x14:
        cmplw0(regs, r[26], 0);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kClearGround),
                                insert_site(kSite, kCodeWords, kClearGround)};

}  // namespace

namespace rows {
const PatchedFunction Ground_GetStageGObj{"Ground_GetStageGObj", kSites, patched::Ground_GetStageGObj, self};
}  // namespace rows

}  // namespace korv::game::patched
