// The two capture-wait entries under the playback codes, which reset the
// count of hits taken while captured (and its last hit identifier) each time
// a captured fighter enters capture-wait, just before the epilogue.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftUv_Init_8012BAC0 = 0x8012BAC0;
constexpr u32 fn_800DB790 = 0x800DB790;
constexpr u32 fn_800DBAE4 = 0x800DBAE4;
}  // namespace at

// In bytes, like kSiteOffset, and shared by both entries: the patched instruction sits at
// 0x800DB880 in the first and at 0x800DBBD4 in the second.
constexpr u32 kSize = 276;
constexpr u32 kSiteOffset = 0xF0;
constexpr u32 kOwnWord = 0x8001005C;  // lwz r0, 0x5C(r1)
// One more than the five words listed in kResetCount, which end at offset 0x10.
constexpr u32 kCodeWords = 6;
constexpr u32 kUmvari = 14;

// li r3, 0; stb r3, 0x2384(r29); li r3, -1; sth r3, 0x2386(r29); lwz r0, 0x5C(r1).
constexpr CodeWord kResetCount[] = {
    {0x00, 0x38600000}, {0x04, 0x987D2384}, {0x08, 0x3860FFFF}, {0x0C, 0xB07D2386}, {0x10, 0x8001005C},
};

// What differs between the two entries: where the function lies, and the motion state it passes to
// Fighter_ChangeMotionState.
struct Twin {
  VariantForm form;
  u32 state;
};
constexpr Twin kHigh{{"fn_800DB790", at::fn_800DB790, kSize, {{{at::fn_800DB790 + kSiteOffset, kCodeWords}}}, 1}, 0xE0};
constexpr Twin kLow{{"fn_800DBAE4", at::fn_800DBAE4, kSize, {{{at::fn_800DBAE4 + kSiteOffset, kCodeWords}}}, 1}, 0xE3};

// Each case is a stretch of guest code up to a call or a branch, and v.pc names the next one.
// Values needed after a call stay in r28 to r31 and f31, as in the guest, so no C++ local carries
// state between cases. T is a reference parameter, which is why the twins are constants at
// namespace scope.
template <const Twin& T>
void capture_wait(Cpu& cpu) {
  constexpr u32 s = T.form.start;
  Variant v(cpu, T.form);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    switch (v.pc) {
      case s:
        r[0] = regs.lr;
        r[4] = T.state;
        // Stored before the frame opens: 4 above the old r1 is 0x58 + 4 = 0x5C above the new one,
        // the slot that the patched instruction reads back.
        save_gpr(cpu, 0, 4);
        r[5] = 0;
        r[6] = 0;
        open_frame(cpu, 0x58);
        save_fpr(cpu, 31, 0x50);
        save_gpr(cpu, 31, 0x4C);
        save_gpr(cpu, 30, 0x48);
        save_gpr(cpu, 29, 0x44);
        save_gpr(cpu, 28, 0x40);
        r[28] = r[3];
        lfs(cpu, 1, r[2] - 0x6910);
        lfs(cpu, 2, r[2] - 0x690C);
        regs.fpr[3].ps0 = regs.fpr[1].ps0;
        rt::call_guest(cpu, at::Fighter_ChangeMotionState, s + 0x40);
        v.pc = s + 0x40;
        break;
      case s + 0x40:
        r[29] = rt::read32(cpu, r[28] + 0x2C);
        r[3] = rt::read32(cpu, r[29] + 0x1A58);
        r[30] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = rt::read32(cpu, r[30] + 4);
        cmpw0(regs, r[0], kUmvari);
        // Any other value skips the hurtbox set-up and joins again at 0xE4, so the count is reset
        // on both paths.
        v.pc = r[0] != kUmvari ? s + 0xE4 : s + 0x58;
        break;
      case s + 0x58:
        r[0] = rt::read8(cpu, r[29] + 0x221E);
        r[31] = 1;
        r[0] |= 0x80;
        r[3] = 0x800E0000;
        rt::write8(cpu, r[29] + 0x221E, u8(r[0]));
        // 0x800E0000 - 0x4B9C = 0x800DB464, the guest address stored at 0x21B0.
        r[0] = r[3] - 0x4B9C;
        rt::write32(cpu, r[29] + 0x21B0, r[0]);
        r[3] = r[28];
        r[4] = 2;
        rt::call_guest(cpu, at::ftColl_8007B0C0, s + 0x80);
        v.pc = s + 0x80;
        break;
      case s + 0x80:
        r[3] = r[29];
        r[4] = 2;
        rt::call_guest(cpu, at::ftParts_GetBoneIndex, s + 0x8C);
        v.pc = s + 0x8C;
        break;
      case s + 0x8C:
        // From here to 0xCC a record is built on the stack at r1 + 0x18 for ftColl_HurtboxInit:
        // the bone index, 1, 0, six equal floats, and last a scale at 0x3C. It ends right below
        // the saved r28 at 0x40.
        rt::write32(cpu, r[1] + 0x18, r[3]);
        r[0] = 0;
        lfs(cpu, 0, r[2] - 0x6910);
        r[3] = r[29];
        rt::write32(cpu, r[1] + 0x1C, r[31]);
        rt::write32(cpu, r[1] + 0x20, r[0]);
        for (const u32 slot : {0x2Cu, 0x28u, 0x24u, 0x38u, 0x34u, 0x30u}) stfs(cpu, 0, r[1] + slot);
        rt::call_guest(cpu, at::ftCommon_GetModelScale, s + 0xC0);
        v.pc = s + 0xC0;
        break;
      case s + 0xC0:
        // The next call returns its own result in f1, so the model scale has to move to f31 first;
        // the record's last float is the second result divided by this one.
        regs.fpr[31].ps0 = regs.fpr[1].ps0;
        r[3] = r[30];
        rt::call_guest(cpu, at::ftUv_Init_8012BAC0, s + 0xCC);
        v.pc = s + 0xCC;
        break;
      case s + 0xCC:
        set_fpr(regs, 0, ppc::fdivs(regs.fpr[1].ps0, regs.fpr[31].ps0));
        r[3] = r[29];
        r[4] = r[29] + 0x11A0;
        r[5] = r[1] + 0x18;
        stfs(cpu, 0, r[1] + 0x3C);
        rt::call_guest(cpu, at::ftColl_HurtboxInit, s + 0xE4);
        v.pc = s + 0xE4;
        break;
      case s + 0xE4:
        r[3] = r[29];
        r[4] = 0x1FF;
        rt::call_guest(cpu, at::ftCommon_8007E2F4, s + kSiteOffset);
        v.pc = s + kSiteOffset;
        break;
      case s + kSiteOffset:
        // With the site patched, control goes on at window(0); otherwise the instruction's own
        // load is done here.
        if (v.inserted(0, kOwnWord)) break;
        r[0] = rt::read32(cpu, r[1] + 0x5C);
        v.pc = s + kSiteOffset + 4;
        break;
      case window(0):
        r[3] = 0;
        rt::write8(cpu, r[29] + 0x2384, u8(r[3]));
        // Only the low half is stored, so the identifier becomes 0xFFFF.
        r[3] = 0xFFFFFFFF;
        rt::write16(cpu, r[29] + 0x2386, u16(r[3]));
        // The load that the patch displaced. Without it the epilogue would put a stale r0 into LR.
        r[0] = rt::read32(cpu, r[1] + 0x5C);
        v.pc = s + kSiteOffset + 4;
        break;
      // Both paths arrive with the return address in r0. The restores use offsets from the open
      // frame, so r1 moves back only after them.
      case s + kSiteOffset + 4:
        restore_fpr(cpu, 31, 0x50);
        restore_gpr(cpu, 31, 0x4C);
        restore_gpr(cpu, 30, 0x48);
        restore_gpr(cpu, 29, 0x44);
        restore_gpr(cpu, 28, 0x40);
        r[1] += 0x58;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

// The address is taken from the form, so the patch row and the block that runs for it can't name
// different sites.
constexpr PatchSite kHighSites[] = {insert_site(kHigh.form.inserts[0].site, kCodeWords, kResetCount)};
constexpr PatchSite kLowSites[] = {insert_site(kLow.form.inserts[0].site, kCodeWords, kResetCount)};

}  // namespace

namespace rows {
const PatchedFunction fn_800DB790{"fn_800DB790", kHighSites, capture_wait<kHigh>, at::fn_800DB790};
const PatchedFunction fn_800DBAE4{"fn_800DBAE4", kLowSites, capture_wait<kLow>, at::fn_800DBAE4};
}  // namespace rows

}  // namespace korv::game::patched
