// The fighter's drawing step under the playback code that places the root
// joint from the camera-relative vector at +0x2350 but leaves the fighter's
// position (+0xB0) as the game logic left it, without the null checks.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
// Runs one fighter's draw callback block by block: v.pc holds the guest address to run next, and
// the loop switches on it until the exit block returns. The camera's answer picks the way: 1 may
// place the root joint and then draws two joint passes around a call to ftDrawCommon_800805C8, 0
// makes just that call, and other values draw nothing. At the site, inserted code can replace the
// inline placing, and it rejoins at the dirty check. Registers r27 to r31 carry state from block
// to block.
constexpr u32 Camera_80031060 = 0x80031060;
constexpr u32 Camera_800310B8 = 0x800310B8;
constexpr u32 ftParts_800750C8 = 0x800750C8;
constexpr u32 ftDrawCommon_8008051C = 0x8008051C;
constexpr u32 ftDrawCommon_800805C8 = 0x800805C8;
constexpr u32 ftDrawCommon_80080E18 = 0x80080E18;
constexpr u32 ftLib_UpdateScreenVisibility = 0x80086A8C;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 TUL_CObjGetInvViewingMtxPtr = 0x80369808;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
}  // namespace at

constexpr u32 self = at::ftDrawCommon_80080E18;
constexpr u32 kSite = 0x80080E80;
// The branch goes back by 0x4FDC8, and 0x80080E80 - 0x4FDC8 = 0x800310B8. The displacement is
// relative, so this word means that call at kSite and nowhere else.
constexpr u32 kOwnWord = 0x4BFB0239;  // bl Camera_800310B8
constexpr u32 kCodeWords = 34;
// The blocks labelled from w + 0x00 to w + 0x48 carry out these words, and their labels are
// offsets into this table, so the two must change together.
constexpr CodeWord kKeepFighterPos[] = {
    {0x00, 0x7C0802A6}, {0x04, 0x90010004}, {0x08, 0x9421FF20}, {0x0C, 0xBE8100B0}, {0x10, 0x3D808003},
    {0x14, 0x618C10B8}, {0x18, 0x7D8903A6}, {0x1C, 0x4E800421}, {0x20, 0x3D808036}, {0x24, 0x618C9808},
    {0x28, 0x7D8903A6}, {0x2C, 0x4E800421}, {0x30, 0x389E2350}, {0x34, 0x38A10080}, {0x38, 0x3D808034},
    {0x3C, 0x618C2AA8}, {0x40, 0x7D8903A6}, {0x44, 0x4E800421}, {0x48, 0x80610080}, {0x4C, 0x907F0038},
    {0x50, 0x80610084}, {0x54, 0x907F003C}, {0x58, 0x80610088}, {0x5C, 0x907F0040}, {0x60, 0xBA8100B0},
    {0x64, 0x800100E4}, {0x68, 0x382100E0}, {0x6C, 0x7C0803A6}, {0x70, 0x3D808008}, {0x74, 0x618C0EE4},
    {0x78, 0x7D8903A6}, {0x7C, 0x4E800420},
};
constexpr VariantForm kForm{"ftDrawCommon_80080E18", self, 768, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 0xA0;
constexpr u32 kMode1 = 0x80080E6C, kDirty = 0x80080EE4, kPasses = 0x80080F24, kMode0 = 0x800810B4;
constexpr u32 kExit = 0x800810E4;
// The assert texts (r13 relative: the file, the null joint) and the vector's.
constexpr u32 kFile = 0x804D3A94 - 0x804DB6A0, kNullJoint = 0x804D3A9C - 0x804DB6A0, kNullVector = 0x803C0EB0;
// Fighter
constexpr u32 kPosition = 0xB0, kDraws = 0x5C8, kViewVector = 0x2350, kPassBits = 0x2223;
constexpr u32 kJointFlags = 0x14, kTranslation = 0x38;

// The K-th __assert(the file, line, expression).
template <u32 K>
void assert_at(Cpu& cpu, u32 line, u32 expression) {
  auto& r = cpu.regs.gpr;
  // The offset is negative and wraps as a u32: 0x804D3A94 - 0x804DB6A0 is 0xFFFF83F4, and adding
  // it to r13 = 0x804DB6A0 wraps back to 0x804D3A94.
  r[3] = r[13] + kFile;
  r[4] = line;
  r[5] = expression;
  call_guest_at_bl_or_last<self, at::__assert, K>(cpu);
}

// Bit 0x10 of the pass bits set to `second` (rlwimi from r3).
void set_second_pass(Cpu& cpu, u32 second) {
  auto& r = cpu.regs.gpr;
  r[0] = rt::read8(cpu, r[30] + kPassBits);
  r[3] = second;
  // The shifted value is not masked, so `second` must be 0 or 1, or it would spill into higher
  // bits. With 0x35 in memory and second = 0 the byte becomes 0x25.
  r[0] = (r[0] & ~0x10u) | (second << 4);
  rt::write8(cpu, r[30] + kPassBits, u8(r[0]));
}

// A joint pass (its code from `at`) with the matrix buffer at `buffer`,
// unless the model is off or hidden.
// K: the pass (0 first, 1 second), numbering its calls among the two.
template <u32 K>
void joint_pass(Cpu& cpu, u32 buffer) {
  auto& r = cpu.regs.gpr;
  if (!byte_bits(cpu, r[30] + 0x21FC, 0x01)) return;
  if (byte_bits(cpu, r[30] + 0x221E, 0x80, 3)) return;
  if (byte_bits(cpu, r[30] + 0x221E, 0x04)) return;
  if (byte_bits(cpu, r[30] + 0x2226, 0x04)) return;
  // The r4 and r5 arguments of the four calls; r4 jumps from 2 to 4, so the loop index cannot
  // stand in for it.
  constexpr u32 kGroups[4][2] = {{0, 0}, {1, 0}, {2, 0}, {4, 1}};
  for (u32 k = 0; k < 4; ++k) {
    r[3] = r[30];
    r[4] = kGroups[k][0];
    r[5] = kGroups[k][1];
    // Each call needs the return address of its own bl among the eight in the guest code: pass 1
    // with k = 2 is number 6, whether or not pass 0 returned early.
    rt::call_guest(cpu, at::ftParts_800750C8, return_after_bl_number<self, at::ftParts_800750C8, 8>(cpu, 4 * K + k));
  }
  r[0] = rt::read8(cpu, r[30] + kPassBits);
  r[3] = 1;
  r[0] |= 0x20;
  rt::write8(cpu, r[30] + kPassBits, u8(r[0]));
  // This reads the byte from memory again, so the store of bit 0x20 has to come first or it would
  // be lost.
  set_second_pass(cpu, K);
  r[3] = r[29];
  call_guest_at_bl<self, at::TUL_GObj_80390EB8, K>(cpu);
  // Kept in r27 because the next call needs r3 for its own argument and result; it becomes r5 of
  // the display call.
  r[27] = r[3];
  r[3] = r[28];
  // The buffers at 0x54 and 0x24 are 0x30 bytes apart, room for one 3x4 float matrix each, and the
  // upper one ends at 0x84, below the registers saved from 0x8C.
  r[4] = r[1] + buffer;
  call_guest_at_bl<self, at::ftDrawCommon_8008051C, K>(cpu);
  r[4] = r[3];
  r[3] = rt::read32(cpu, r[28] + 0x28);
  r[5] = r[27];
  r[6] = 0;
  call_guest_at_bl<self, at::TUL_JObjDispAll, K>(cpu);
}

// The injected code's copy of its vector into the joint's translation.
void copy_translation(Cpu& cpu, u32 from) {
  auto& r = cpu.regs.gpr;
  for (u32 k = 0; k < 3; ++k) {
    // The words go through r3 as integers, so the floats keep their exact bits. For k = 2 the word
    // at from + 8 lands at the joint's +0x40.
    r[3] = rt::read32(cpu, from + 4 * k);
    rt::write32(cpu, r[31] + kTranslation + 4 * k, r[3]);
  }
}

void ftDrawCommon_80080E18(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        // Five registers, r27 to r31, fill 0x8C to 0x9F, exactly up to the end of the 0xA0 byte
        // frame.
        save_gprs(cpu, 27, 0x8C);
        r[28] = r[3];
        r[29] = r[4];
        r[30] = rt::read32(cpu, r[3] + 0x2C);
        // The exit is set in advance, so each plain break below leaves without drawing.
        v.pc = kExit;
        if (byte_bits(cpu, r[30] + 0x221F, 0x10)) break;
        r[3] = r[28];
        call_guest_at_bl<self, at::ftLib_UpdateScreenVisibility>(cpu);
        cmpw0(regs, r[3], 0);
        if (r[3] == 0) break;
        call_guest_at_bl<self, at::Camera_80031060>(cpu);
        cmpw0(regs, r[3], 1);
        if (r[3] == 1) {
          v.pc = kMode1;
        } else if (i32(r[3]) < 1) {
          cmpw0(regs, r[3], 0);
          if (r[3] == 0) v.pc = kMode0;
        }
        break;
      case kMode1:
        v.pc = kPasses;
        // With this bit clear the joint stays where it is, and the block goes straight to the
        // passes.
        if (!byte_bits(cpu, r[30] + 0x2220, 0x01)) break;
        r[27] = r[30];
        r[31] = rt::read32(cpu, r[28] + 0x28);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        rt::call_guest(cpu, at::Camera_800310B8, kSite + 4);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        // Nothing touches r3 between these calls: the camera call's result is the argument here,
        // and the matrix pointer returned is the first argument of PSMTXMultVec.
        call_guest_at_bl<self, at::TUL_CObjGetInvViewingMtxPtr>(cpu);
        r[4] = r[27] + kViewVector;
        // Inline, the product goes into the fighter's position and is copied to the joint from
        // there; the inserted code uses a stack vector instead.
        r[5] = r[27] + kPosition;
        call_guest_at_bl<self, at::PSMTXMultVec>(cpu);
        cmplw0(regs, r[31], 0);
        if (r[31] == 0) assert_at<0>(cpu, 916, r[13] + kNullJoint);
        // This tests the address of the vector, not its contents, so a position of all zeros
        // passes.
        r[6] = r[27] + kPosition;
        cmplw0(regs, r[6], 0);
        if (r[6] == 0) assert_at<1>(cpu, 917, kNullVector);
        r[3] = rt::read32(cpu, r[27] + kPosition);
        r[0] = rt::read32(cpu, r[27] + kPosition + 4);
        rt::write32(cpu, r[31] + kTranslation, r[3]);
        rt::write32(cpu, r[31] + kTranslation + 4, r[0]);
        r[0] = rt::read32(cpu, r[27] + kPosition + 8);
        rt::write32(cpu, r[31] + kTranslation + 8, r[0]);
        v.pc = kDirty;
        break;
      case kDirty:
        // The joint's matrices marked dirty unless it has no derived
        // matrix or is dirty already.
        v.pc = kPasses;
        r[0] = ppc::record(regs, rt::read32(cpu, r[31] + kJointFlags) & 0x02000000);
        if (r[0] != 0) break;
        cmplw0(regs, r[31], 0);
        if (r[31] == 0) assert_at<2>(cpu, 564, r[13] + kNullJoint);
        r[0] = rt::read32(cpu, r[31] + kJointFlags);
        r[3] = ppc::record(regs, r[0] & 0x00800000);
        // Bit 0x00800000 overrides the already dirty test: flags 0x00800040 still reach the call
        // below, while 0x40 alone stops here.
        if (r[3] == 0) {
          r[0] = ppc::record(regs, r[0] & 0x40);
          if (r[0] != 0) break;
        }
        r[3] = r[31];
        call_guest_at_bl<self, at::TUL_JObjSetMtxDirtySub>(cpu);
        break;
      case kPasses:
        r[0] = rt::read32(cpu, r[30] + kDraws);
        cmplw0(regs, r[0], 0);
        v.pc = kExit;
        if (r[0] == 0) break;
        // The passes use separate buffers, and the call between them gets 1 as its third argument.
        joint_pass<0>(cpu, 0x54);
        set_args(cpu, {r[28], r[29], 1});
        call_guest_at_bl<self, at::ftDrawCommon_800805C8, 0>(cpu);
        joint_pass<1>(cpu, 0x24);
        break;
      case kMode0:
        set_second_pass(cpu, 0);
        r[0] = rt::read32(cpu, r[30] + kDraws);
        cmplw0(regs, r[0], 0);
        // The third argument is 1 when the word at kDraws is zero and 0 otherwise; unlike the
        // passes, this way makes its call in both cases.
        r[5] = r[0] == 0 ? 1 : 0;
        r[3] = r[28];
        r[4] = r[29];
        call_guest_at_bl<self, at::ftDrawCommon_800805C8, 1>(cpu);
        v.pc = kExit;
        break;
      case kExit:
        restore_gprs(cpu, 27, 0x8C);
        // The saved link register sits above the frame at 0xA4, so it is read before r1 is raised.
        restore_gpr(cpu, 0, kFrame + 4);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        enter_frame(cpu, 0xE0);
        // Twelve registers, r20 to r31, fill 0xB0 to 0xDF; the vector at 0x80 to 0x8B stays clear
        // of them.
        save_gprs(cpu, 20, 0xB0);
        r[12] = at::Camera_800310B8;
        regs.ctr = r[12];
        // The last argument is the offset at which the window resumes after the call, so a case
        // with that label must exist.
        v.call(regs.ctr, 0, 0x20);
        break;
      case w + 0x20:
        r[12] = at::TUL_CObjGetInvViewingMtxPtr;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x30);
        break;
      case w + 0x30:
        r[4] = r[30] + kViewVector;
        r[5] = r[1] + 0x80;
        r[12] = at::PSMTXMultVec;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x48);
        break;
      case w + 0x48:
        // The vector lies in this frame and must be copied out before r1 is raised.
        copy_translation(cpu, r[1] + 0x80);
        restore_gprs(cpu, 20, 0xB0);
        restore_gpr(cpu, 0, 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        // Going to kDirty passes over the inline multiply, null checks and copy, which would
        // overwrite the position; the joint still gets its dirty check.
        r[12] = kDirty;
        regs.ctr = r[12];
        if (v.exit_to(regs.ctr)) return;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kKeepFighterPos)};

}  // namespace

namespace rows {
const PatchedFunction ftDrawCommon_80080E18{"ftDrawCommon_80080E18", kSites, patched::ftDrawCommon_80080E18, self};
}  // namespace rows

}  // namespace korv::game::patched
