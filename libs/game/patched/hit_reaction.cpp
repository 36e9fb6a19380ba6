// The hit reaction under the playback code that ends a capture: at the
// capture-damage check of a captured fighter whose capturer has no hit of
// its own, hits from the capturer or its items are counted in the captured
// fighter's record, and the fourth releases the capturer's hold (and its
// second fighter's) and skips the captured fighter's capture damage.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ftCo_8008DA4C = 0x8008DA4C;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8008E9D0 = 0x8008E9D0;
constexpr u32 ftCo_8008EC90 = 0x8008EC90;
constexpr u32 ftCo_DamageIce_HitWhileFrozen = 0x80091030;
constexpr u32 ftCo_8009F0F0 = 0x8009F0F0;
constexpr u32 ftCo_800C0408 = 0x800C0408;
constexpr u32 ftCo_800C0CB8 = 0x800C0CB8;
constexpr u32 ftCo_800C318C = 0x800C318C;
constexpr u32 ftCo_800C3538 = 0x800C3538;
constexpr u32 ftCo_800C3598 = 0x800C3598;
constexpr u32 ftCo_800C44CC = 0x800C44CC;
constexpr u32 ftCo_800C74F4 = 0x800C74F4;
constexpr u32 ftCo_800C8D00 = 0x800C8D00;
constexpr u32 ftCo_800D2FA4 = 0x800D2FA4;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_800DC284 = 0x800DC284;
constexpr u32 ftCo_800DC3A4 = 0x800DC3A4;
constexpr u32 ftCo_800DCE34 = 0x800DCE34;
constexpr u32 ftCo_800DCFD4 = 0x800DCFD4;
constexpr u32 ftCo_800DE2F0 = 0x800DE2F0;
constexpr u32 ftCo_800DE854 = 0x800DE854;
constexpr u32 ftGu_MS_349_800E06D8 = 0x800E06D8;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 it_8026B2D8 = 0x8026B2D8;
}  // namespace at

// In bytes; the function ends just before 0x8008F744, a little after the shared exit at kEnd.
constexpr u32 kSize = 2740;
constexpr u32 kSite = 0x8008F090;
constexpr u32 kOwnWord = 0x801B0010;  // lwz r0, 0x10(r27)
// The 121 words of kCaptureRelease plus the branch back.
constexpr u32 kCodeWords = 122;
// The shared exit: the helpers below return this address as the next pc once their case is
// settled.
constexpr u32 kEnd = 0x8008F71C;
// This is kSite + 0x38, the amount step of the third damage-level sequence. Entering here skips
// the two capture-damage calls that level_state makes.
constexpr u32 kLevelAmount3 = 0x8008F0C8;  // where a release goes on

constexpr VariantForm kForm{"ftCo_8008EC90", at::ftCo_8008EC90, kSize, {{{kSite, kCodeWords}}}, 1};

// CaptureRelease: the 121 words before the branch back.
constexpr CodeWord kCaptureRelease[] = {
    {0x000, 0x807B0010}, {0x004, 0x2C0300DF}, {0x008, 0x418001D8}, {0x00C, 0x2C0300E4}, {0x010, 0x418101D0},
    {0x014, 0x807B1A58}, {0x018, 0x2C030000}, {0x01C, 0x418201C4}, {0x020, 0x8083002C}, {0x024, 0x88842222},
    {0x028, 0x5484077B}, {0x02C, 0x418201B4}, {0x030, 0x809B1868}, {0x034, 0x7C032000}, {0x038, 0x41820034},
    {0x03C, 0xA0A40000}, {0x040, 0x2C050006}, {0x044, 0x4082019C}, {0x048, 0x80A4002C}, {0x04C, 0x80850518},
    {0x050, 0x7C032000}, {0x054, 0x4082018C}, {0x058, 0xA0650DA8}, {0x05C, 0xA09B2386}, {0x060, 0x7C032000},
    {0x064, 0x4182017C}, {0x068, 0x48000018}, {0x06C, 0x80A3002C}, {0x070, 0xA0652088}, {0x074, 0xA09B2386},
    {0x078, 0x7C032000}, {0x07C, 0x41820164}, {0x080, 0xB07B2386}, {0x084, 0x887B2384}, {0x088, 0x38630001},
    {0x08C, 0x987B2384}, {0x090, 0x3D808016}, {0x094, 0x618CB168}, {0x098, 0x7D8903A6}, {0x09C, 0x4E800421},
    {0x0A0, 0x2C030000}, {0x0A4, 0x4082013C}, {0x0A8, 0x887B2384}, {0x0AC, 0x2C030003}, {0x0B0, 0x40810130},
    {0x0B4, 0x7C0802A6}, {0x0B8, 0x90010004}, {0x0BC, 0x9421FF20}, {0x0C0, 0xBE8100B0}, {0x0C4, 0x829B1A58},
    {0x0C8, 0x7E83A378}, {0x0CC, 0x3D80800D}, {0x0D0, 0x618CA698}, {0x0D4, 0x7D8903A6}, {0x0D8, 0x4E800421},
    {0x0DC, 0x8074002C}, {0x0E0, 0x8863000C}, {0x0E4, 0x38800001}, {0x0E8, 0x3D808003}, {0x0EC, 0x618C418C},
    {0x0F0, 0x7D8903A6}, {0x0F4, 0x4E800421}, {0x0F8, 0x2C030000}, {0x0FC, 0x418200C4}, {0x100, 0x7C751B78},
    {0x104, 0x8095002C}, {0x108, 0x8804221F}, {0x10C, 0x54000673}, {0x110, 0x408200B0}, {0x114, 0x88042219},
    {0x118, 0x5400077B}, {0x11C, 0x408200A4}, {0x120, 0x88042071}, {0x124, 0x5400E73E}, {0x128, 0x2C00000D},
    {0x12C, 0x41820094}, {0x130, 0x80A400E0}, {0x134, 0x2C050000}, {0x138, 0x4082001C}, {0x13C, 0x38800000},
    {0x140, 0x3D80800D}, {0x144, 0x618CA698}, {0x148, 0x7D8903A6}, {0x14C, 0x4E800421}, {0x150, 0x48000070},
    {0x154, 0x8075002C}, {0x158, 0x3D808007}, {0x15C, 0x618CD5D4}, {0x160, 0x7D8903A6}, {0x164, 0x4E800421},
    {0x168, 0x8075002C}, {0x16C, 0x80ADAEB4}, {0x170, 0xC0050374}, {0x174, 0xC023002C}, {0x178, 0xFC200850},
    {0x17C, 0xEC000072}, {0x180, 0xD0030080}, {0x184, 0xC0050378}, {0x188, 0xD0030084}, {0x18C, 0xC0029700},
    {0x190, 0xD0032340}, {0x194, 0xC0229700}, {0x198, 0xC0429704}, {0x19C, 0xFC600890}, {0x1A0, 0x7EA3AB78},
    {0x1A4, 0x388000E6}, {0x1A8, 0x38A00000}, {0x1AC, 0x38C00000}, {0x1B0, 0x3D808006}, {0x1B4, 0x618C93AC},
    {0x1B8, 0x7D8903A6}, {0x1BC, 0x4E800421}, {0x1C0, 0xBA8100B0}, {0x1C4, 0x800100E4}, {0x1C8, 0x382100E0},
    {0x1CC, 0x7C0803A6}, {0x1D0, 0x3D808008}, {0x1D4, 0x618CF0C8}, {0x1D8, 0x7D8903A6}, {0x1DC, 0x4E800420},
    {0x1E0, 0x801B0010},
};

// The amount of a hit that marks it as no knockback, the integer-to-float
// bias, and the common fighter data.
u32 k_address(Cpu& cpu) { return cpu.regs.gpr[2] - 0x750C; }
// The pointer is read from guest memory at each use, so callers need not keep it in a register
// across guest calls.
u32 common_data(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[13] - 0x514C); }

// The damage level of the record in rX, from its step 8 at s2 + 0x38 (s2:
// the sequence's block that compares the action state).
void level_amount(Cpu& cpu, u32 x, u32 s2) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // The level is the first of three rising slots whose threshold exceeds the scaled amount, or 3
  // if none does. With thresholds 10, 20 and 30, a product of 25 gives level 2 and a product of
  // exactly 30 gives level 3.
  r[3] = common_data(cpu);
  lfs(cpu, 2, r[x] + 0x1850);
  lfs(cpu, 1, r[3] + 0x154);
  lfs(cpu, 0, r[3] + 0x158);
  set_fpr(regs, 1, ppc::fmuls(regs.fpr[2].ps0, regs.fpr[1].ps0));
  r[5] = 3;
  for (u32 level = 0, threshold = 0x158; level < 3; ++level, threshold += 4) {
    // The first threshold was already loaded before the multiplication, so only the later ones at
    // 0x15C and 0x160 are read here.
    if (level > 0) lfs(cpu, 0, r[3] + threshold);
    fcmp(cpu, 0, 1, 0);
    if (cr(regs, 0, kLt)) {
      r[5] = level;
      break;
    }
  }
  r[4] = rt::read32(cpu, r[x] + 0x1860);
  r[3] = r[31];
  // The last argument of each call_guest is the guest address the call returns to. It is derived
  // from s2, so one body serves every copy of the sequence in the function.
  rt::call_guest(cpu, at::ftCo_8008DA4C, s2 + 0x94);
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) {
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800C0408, s2 + 0xA4);
  }
  // This call takes the record, whereas the calls above take the fighter in r31.
  r[3] = r[x];
  rt::call_guest(cpu, at::ftCommon_800804FC, s2 + 0xAC);
}

// The capture-damage check of the record in rX from the comparison of its
// state (r0, loaded by the caller), then the damage level.
void level_state(Cpu& cpu, u32 x, u32 s2) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // States 0xE0 and 0xE1 lead to one capture-damage call, 0xE3 and 0xE4 to another. Any other
  // state goes straight to the amount step.
  cmpw0(regs, r[0], 0xE0);
  bool damaged = r[0] == 0xE0;
  if (!damaged) {
    cmpw0(regs, r[0], 0xE1);
    damaged = r[0] == 0xE1;
  }
  if (damaged) {
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800DC284, s2 + 0x1C);
  }
  // The state is loaded again because the call above may have changed it; the second pair must be
  // tested against the current value.
  r[0] = rt::read32(cpu, r[x] + 0x10);
  cmpw0(regs, r[0], 0xE3);
  damaged = r[0] == 0xE3;
  if (!damaged) {
    cmpw0(regs, r[0], 0xE4);
    damaged = r[0] == 0xE4;
  }
  if (damaged) {
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800DC3A4, s2 + 0x38);
  }
  level_amount(cpu, x, s2);
}

// The whole sequence for the record in rX, its first block at s1 (whose
// call returns to s2).
void damage_level(Cpu& cpu, u32 x, u32 s2) {
  // Used for the first two copies of the sequence. The third is split between capturer_unhit and
  // the main loop, since the patch site falls between this call and the state test.
  auto& r = cpu.regs.gpr;
  r[3] = r[31];
  rt::call_guest(cpu, at::ftCo_800C8D00, s2);
  r[0] = rt::read32(cpu, r[x] + 0x10);
  level_state(cpu, x, s2);
}

// The damage entry for the fighter in r31, its first block at s1; it comes
// back to its continuation at s1 + 0x74 either way.
void damage_entry(Cpu& cpu, u32 s1) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = r[31];
  rt::call_guest(cpu, at::ftCommon_8007DB58, s1 + 8);
  r[4] = rt::read32(cpu, r[31] + 0x2C);
  r[0] = rt::read8(cpu, r[4] + 0x221D);
  // When the lowest bit of 0x221D is set, the common value at 0x498 is copied into the record
  // before the kind of hit is examined.
  if (ppc::record(regs, r[0] & 1) != 0) {
    r[3] = common_data(cpu);
    r[0] = rt::read32(cpu, r[3] + 0x498);
    rt::write32(cpu, r[4] + 0x2064, r[0]);
  }
  r[3] = rt::read32(cpu, r[4] + 0x1860);
  cmplw0(regs, r[3], 6);
  // Values 6 and 7 of the word at 0x1860 take a separate reaction, but only while mask 0x20 of
  // 0x2228 is clear. Otherwise they fall through to the ordinary entry below.
  bool song = r[3] == 6;
  if (!song) {
    cmplw0(regs, r[3], 7);
    song = r[3] == 7;
  }
  if (song) {
    r[0] = rt::read8(cpu, r[4] + 0x2228);
    song = ppc::record(regs, ppc::rlwinm(r[0], 27, 31, 31)) == 0;
  }
  if (song) {
    cmplw0(regs, r[3], 6);
    // The choice is passed on as 0 for value 6 and 1 for value 7.
    r[4] = r[3] == 6 ? 0 : 1;
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800C318C, s1 + 0x60);
    return;
  }
  // f31 holds the no-knockback amount from the prologue, unless react replaced it with the
  // record's value at 0x2C.
  regs.fpr[1].ps0 = regs.fpr[31].ps0;
  r[3] = r[31];
  // This is -1 as a signed word, where free_fighter passes the explicit state 0x145 to the same
  // function.
  r[4] = 0xFFFFFFFF;
  rt::call_guest(cpu, at::ftCo_8008DCE0, s1 + 0x74);
}

// Test A on the record in rY: the hold flag, or the hit's damage below the
// common bound (an integer converted on the stack).
bool test_a(Cpu& cpu, u32 y) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[0] = rt::read8(cpu, r[y] + 0x221C);
  if (ppc::record(regs, r[0] >> 7) != 0) {
    r[0] = 1;
  } else {
    r[3] = common_data(cpu);
    // Builds a double by hand: this high word with a sign-flipped integer below it equals the
    // integer plus 2^52 + 2^31. For 5 the low word is 0x80000005, and subtracting the bias leaves
    // 5.
    r[0] = 0x43300000;
    lfd(cpu, 1, r[2] - 0x7500);
    r[3] = rt::read32(cpu, r[3] + 0x3C0);
    lfs(cpu, 2, r[y] + 0x1838);
    r[3] ^= 0x80000000;
    // Offsets 0x88 and 0x8C lie in the function's own 0xB0 frame, just under the registers saved
    // from 0x94, so r1 must still point at that frame.
    rt::write32(cpu, r[1] + 0x8C, r[3]);
    rt::write32(cpu, r[1] + 0x88, r[0]);
    lfd(cpu, 0, r[1] + 0x88);
    set_fpr(regs, 0, ppc::fsubs(regs.fpr[0].ps0, regs.fpr[1].ps0));
    fcmp(cpu, 0, 2, 0);
    r[0] = cr(regs, 0, kLt) ? 1 : 0;
  }
  // The answer is left in r0 and cr0 as well as returned, which keeps the guest registers in step.
  cmpw0(regs, r[0], 0);
  return r[0] != 0;
}

// Test B on the record in rY, with f2 its hit amount and f0 the no-knockback
// amount: that amount, or a blocked hit below the record's bound.
bool test_b(Cpu& cpu, u32 y) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // The caller must load f0 and f2 first. The slow path overwrites f0, f1 and r3, so f0 has to be
  // loaded again before another use of this test.
  fcmp(cpu, 0, 0, 2);
  if (cr(regs, 0, kEq)) {
    r[0] = 1;
  } else {
    r[3] = rt::read8(cpu, r[y] + 0x221A);
    r[0] = 0;
    // Masks 0x20 and 0x10 of 0x221A must both be set; if either is clear the answer stays 0.
    if (ppc::record(regs, ppc::rlwinm(r[3], 27, 31, 31)) != 0 &&
        ppc::record(regs, ppc::rlwinm(r[3], 28, 31, 31)) != 0) {
      r[3] = common_data(cpu);
      lfs(cpu, 1, r[y] + 0x18A8);
      lfs(cpu, 0, r[3] + 0x140);
      // The bound is the record's value at 0x18A8 plus a common allowance. With 4 and 2 the bound
      // is 6, so an amount of 5 passes and 6 does not.
      set_fpr(regs, 0, ppc::fadds(regs.fpr[1].ps0, regs.fpr[0].ps0));
      fcmp(cpu, 0, 2, 0);
      r[0] = cr(regs, 0, kLt) ? 1 : 0;
    }
  }
  cmpw0(regs, r[0], 0);
  return r[0] != 0;
}

// f1 (or f2) = the hit amount of the record in rY, f0 = the no-knockback
// amount, compared: whether they are equal.
bool amount_is_k(Cpu& cpu, u32 y, u32 into) {
  // The constant goes into f0 afterwards, so into must name another register.
  lfs(cpu, into, cpu.regs.gpr[y] + 0x1850);
  lfs(cpu, 0, k_address(cpu));
  fcmp(cpu, 0, into, 0);
  return cr(cpu.regs, 0, kEq);
}

// Writes to the record in r27, which must still be the other fighter's. The paths here store 1 or
// 2 through this helper, and held stores 3 directly.
void set_resolution(Cpu& cpu, u32 value) {
  auto& r = cpu.regs.gpr;
  r[0] = value;
  rt::write32(cpu, r[27] + 0x1828, r[0]);
}

// The captured fighter whose capturer has no hit of its own: the hit lag
// goes to the capturer, then the capture damage of instance 3, whose state
// load is the patch site.
u32 capturer_unhit(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // With a zero value at 0x183C the hit lag, the flags and the callback are all skipped, but the
  // steps from the clearing of 0x66C onward still run.
  r[3] = rt::read32(cpu, r[29] + 0x183C);
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) {
    r[4] = rt::read32(cpu, r[27] + 0x10);
    lfs(cpu, 1, r[27] + 0x1960);
    rt::call_guest(cpu, at::ftCommon_CalcHitlag, 0x8008F030);
    stfs(cpu, 1, r[27] + 0x195C);
    r[3] = 1;
    r[0] = rt::read8(cpu, r[27] + 0x221A);
    // Inserts a 1 at mask 0x20 of 0x221A and leaves the other bits alone.
    r[0] = ppc::rlwimi(r[0], r[3], 5, 26, 26);
    rt::write8(cpu, r[27] + 0x221A, u8(r[0]));
    r[0] = rt::read8(cpu, r[27] + 0x2219);
    // Mask 0x04 of 0x2219 guards the callback: it is called only while the bit is clear, and the
    // bit is set afterwards, so a later pass skips the call until something clears it.
    if (ppc::record(regs, ppc::rlwinm(r[0], 30, 31, 31)) == 0) {
      r[12] = rt::read32(cpu, r[27] + 0x21D4);
      cmplw0(regs, r[12], 0);
      if (r[12] != 0) {
        regs.lr = r[12];
        r[3] = r[31];
        // A branch through the link register ignores its two low bits, hence the mask.
        rt::call_guest(cpu, regs.lr & ~3u, 0x8008F068);
      }
      // The byte is read again because the callback may have changed it; setting the bit in the
      // old copy could lose that change.
      r[0] = rt::read8(cpu, r[27] + 0x2219);
      r[3] = 1;
      r[0] = ppc::rlwimi(r[0], r[3], 2, 29, 29);
      rt::write8(cpu, r[27] + 0x2219, u8(r[0]));
    }
  }
  r[0] = 0;
  rt::write32(cpu, r[29] + 0x66C, r[0]);
  rt::write32(cpu, r[29] + 0x668, r[0]);
  r[3] = r[31];
  // r27 changes here from the capturer's record to the captured fighter's. The code at kSite,
  // inserted or not, depends on this.
  r[27] = rt::read32(cpu, r[31] + 0x2C);
  rt::call_guest(cpu, at::ftCo_800C8D00, kSite);
  // Control goes back to the main loop so that the patch site is dispatched there rather than run
  // inside this helper.
  return kSite;
}

// A fighter held by its capturer H (r4, r28; its record O in r27).
u32 held(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // r30 is nonzero only after react let a hit of value 10 continue, and such a hit skips the
  // weak-hit branch below.
  cmpw0(regs, r[30], 0);
  r[27] = rt::read32(cpu, r[4] + 0x2C);
  r[28] = r[4];
  if (r[30] == 0 && test_a(cpu, 29)) {
    lfs(cpu, 2, r[27] + 0x1850);
    lfs(cpu, 0, k_address(cpu));
    fcmp(cpu, 0, 2, 0);
    if (cr(regs, 0, kEq)) return capturer_unhit(cpu);
    // f2 and f0 are still loaded from the comparison above. As they are known to differ, this can
    // only succeed through the blocked-hit half of the test.
    if (test_b(cpu, 27)) {
      // r28 is reused for the captured fighter's own record, which takes the damage level and then
      // receives the capturer's values at 0x183C and 0x1960.
      r[28] = rt::read32(cpu, r[31] + 0x2C);
      damage_level(cpu, 28, 0x8008EEBC);
      r[3] = rt::read32(cpu, r[27] + 0x183C);
      r[0] = 3;
      rt::write32(cpu, r[28] + 0x183C, r[3]);
      lfs(cpu, 0, r[27] + 0x1960);
      stfs(cpu, 0, r[28] + 0x1960);
      rt::write32(cpu, r[27] + 0x1828, r[0]);
      return kEnd;
    }
    // Here the captured fighter's hit is weak but the capturer's is not, so the pair is parted and
    // the captured fighter still gets a damage entry.
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800DE854, 0x8008EF8C);
    r[4] = r[31];
    r[3] = r[28];
    rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008EF98);
    damage_entry(cpu, 0x8008EF98);
    set_resolution(cpu, 1);
    return kEnd;
  }
  const bool unhit = amount_is_k(cpu, 27, 1);
  // The arguments are set before the branch since both outcomes make the same call. They differ
  // afterwards: only an unhit capturer gets the two follow-up calls, and only a hit one has its
  // resolution written.
  r[4] = r[31];
  r[3] = r[28];
  if (!unhit) {
    rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008F15C);
    damage_entry(cpu, 0x8008F15C);
    set_resolution(cpu, 1);
    return kEnd;
  }
  rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008F1E8);
  damage_entry(cpu, 0x8008F1E8);
  r[3] = r[28];
  rt::call_guest(cpu, at::ftCommon_8007DB58, 0x8008F264);
  r[3] = r[28];
  rt::call_guest(cpu, at::ftCo_800DE2F0, 0x8008F26C);
  return kEnd;
}

// A fighter that holds the fighter H (r4) it captured.
u32 holding(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // These loads prepare test_b on the holder's own hit. Its result and the captured fighter's hit
  // then select one of five outcomes.
  lfs(cpu, 0, k_address(cpu));
  lfs(cpu, 2, r[29] + 0x1850);
  r[27] = rt::read32(cpu, r[4] + 0x2C);
  if (test_b(cpu, 29)) {
    if (amount_is_k(cpu, 27, 1)) {
      r[4] = rt::read32(cpu, r[31] + 0x2C);
      // Only f2 needs loading here, because amount_is_k has just put the no-knockback amount back
      // into f0.
      lfs(cpu, 2, r[4] + 0x1850);
      if (test_b(cpu, 4)) {
        r[3] = r[31];
        rt::call_guest(cpu, at::ftCo_8008E9D0, 0x8008F48C);
      }
      return kEnd;
    }
    if (test_a(cpu, 27)) {
      r[0] = rt::read32(cpu, r[29] + 0x183C);
      // The captured fighter's hit is weak, so the hold is kept: the holder's values at 0x183C and
      // 0x1960 are copied across and the resolution becomes 2.
      rt::write32(cpu, r[27] + 0x183C, r[0]);
      lfs(cpu, 0, r[29] + 0x1960);
      stfs(cpu, 0, r[27] + 0x1960);
      r[4] = rt::read32(cpu, r[31] + 0x2C);
      // test_a may have overwritten f0 with its bound, so the no-knockback amount is loaded again
      // before test_b.
      lfs(cpu, 0, k_address(cpu));
      lfs(cpu, 2, r[4] + 0x1850);
      if (test_b(cpu, 4)) {
        r[3] = r[31];
        rt::call_guest(cpu, at::ftCo_8008E9D0, 0x8008F3A0);
      }
      set_resolution(cpu, 2);
      return kEnd;
    }
    // r4 still holds the captured fighter, since none of the tests above write to it.
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008F3B4);
    damage_entry(cpu, 0x8008F3B4);
    set_resolution(cpu, 1);
    return kEnd;
  }
  if (amount_is_k(cpu, 27, 1)) {
    r[3] = r[4];
    rt::call_guest(cpu, at::ftCommon_8007DB58, 0x8008F594);
    // The captured fighter is fetched from the record before each call because r3 and r4 do not
    // survive guest calls.
    r[3] = rt::read32(cpu, r[29] + 0x1A58);
    rt::call_guest(cpu, at::ftCo_800DCFD4, 0x8008F59C);
    r[3] = r[31];
    r[4] = rt::read32(cpu, r[29] + 0x1A58);
    rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008F5A8);
    damage_entry(cpu, 0x8008F5A8);
    return kEnd;
  }
  // Both fighters were hit. A weak hit on the captured one gets an extra call for it before the
  // pair is parted.
  if (test_a(cpu, 27)) {
    r[3] = r[4];
    rt::call_guest(cpu, at::ftCo_800DE854, 0x8008F500);
  }
  r[3] = r[31];
  r[4] = rt::read32(cpu, r[29] + 0x1A58);
  rt::call_guest(cpu, at::ftCo_800DCE34, 0x8008F50C);
  damage_entry(cpu, 0x8008F50C);
  set_resolution(cpu, 1);
  return kEnd;
}

// A fighter that is not in a capture: the carried item, the down states,
// the element checks, the frozen state, then the damage entry.
u32 free_fighter(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // A nonzero answer means the called function has dealt with the hit, and the caller stops there.
  // The order of these questions is therefore a priority order.
  const auto asks = [&](u32 target, u32 ret) {
    r[3] = r[31];
    rt::call_guest(cpu, target, ret);
    cmpw0(regs, r[3], 0);
    return r[3] != 0;
  };
  r[3] = rt::read32(cpu, r[29] + 0x1974);
  cmplw0(regs, r[3], 0);
  // The item path ends the reaction only if an item is present, the item call answers nonzero and
  // the top bit of 0x2222 is set. Otherwise the ordinary checks continue.
  if (r[3] != 0) {
    rt::call_guest(cpu, at::it_8026B2D8, 0x8008F630);
    cmpw0(regs, r[3], 0);
    if (r[3] != 0) {
      r[0] = rt::read8(cpu, r[29] + 0x2222);
      if (ppc::record(regs, r[0] >> 7) != 0) {
        r[3] = r[31];
        rt::call_guest(cpu, at::ftGu_MS_349_800E06D8, 0x8008F64C);
        return kEnd;
      }
    }
  }
  if (asks(at::ftCo_8009F0F0, 0x8008F658)) return kEnd;
  if (asks(at::ftCo_800C0CB8, 0x8008F668)) return kEnd;
  r[0] = rt::read32(cpu, r[29] + 0x10);
  cmpw0(regs, r[0], 0x145);
  if (r[0] == 0x145) {
    // In state 0x145 the entry gets the record's own value at 0x2C and the same state number,
    // instead of f31 and -1 as in damage_entry.
    lfs(cpu, 1, r[29] + 0x2C);
    r[3] = r[31];
    r[4] = 0x145;
    rt::call_guest(cpu, at::ftCo_8008DCE0, 0x8008F68C);
    r[3] = r[31];
    rt::call_guest(cpu, at::ftCo_DamageIce_HitWhileFrozen, 0x8008F694);
    return kEnd;
  }
  if (asks(at::ftCo_800C74F4, 0x8008F6A0)) return kEnd;
  damage_entry(cpu, 0x8008F6A8);
  return kEnd;
}

// Everything after the no-knockback test.
u32 react(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const auto takes_over = [&](u32 target, u32 ret) {
    r[3] = r[31];
    rt::call_guest(cpu, target, ret);
    cmpw0(regs, r[3], 0);
    return r[3] != 0;
  };
  r[0] = rt::read32(cpu, r[29] + 0x1860);
  cmplw0(regs, r[0], 10);
  if (r[0] == 10) {
    if (takes_over(at::ftCo_800C3538, 0x8008EDA0)) return kEnd;
    // f31 and r30 change only when the call above declined the hit. damage_entry later passes f31
    // on, and a nonzero r30 brings one more call at kEnd.
    lfs(cpu, 31, r[29] + 0x2C);
    r[30] = 1;
  }
  if (takes_over(at::ftCo_800C44CC, 0x8008EDB8)) return kEnd;
  if (takes_over(at::ftCo_800D2FA4, 0x8008EDC8)) return kEnd;
  r[4] = rt::read32(cpu, r[29] + 0x1A58);
  cmplw0(regs, r[4], 0);
  // Without a partner at 0x1A58 there is no capture to resolve. With one, mask 0x04 of 0x221B
  // tells the holder from the held.
  if (r[4] == 0) return free_fighter(cpu);
  r[0] = rt::read8(cpu, r[29] + 0x221B);
  if (ppc::record(regs, ppc::rlwinm(r[0], 30, 31, 31)) != 0) return holding(cpu);
  return held(cpu);
}

// The injected code of the insert at the site, one block a case.
enum class Next { go_on, leave };
// Each case label is a byte offset into the inserted code. The early blocks filter the hit, the
// middle ones count it, and the blocks from 0x0B4 perform the release. Every path that gives up
// before the release goes to the last block, which restores what the site expected.
Next injected_block(Variant& v) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  const auto to = [&](bool taken, u32 target, u32 fall) { v.pc = w + (taken ? target : fall); };
  constexpr u32 leave = 0x1E0;
  switch (v.pc - w) {
    case 0x000:
      r[3] = rt::read32(cpu, r[27] + 0x10);
      // States 0xDF to 0xE4 inclusive are eligible. The bounds are compared as signed values, so a
      // negative state leaves at the first test.
      cmpw0(regs, r[3], 0xDF);
      to(i32(r[3]) < 0xDF, leave, 0x00C);
      break;
    case 0x00C:
      cmpw0(regs, r[3], 0xE4);
      to(i32(r[3]) > 0xE4, leave, 0x014);
      break;
    case 0x014:
      r[3] = rt::read32(cpu, r[27] + 0x1A58);
      cmpw0(regs, r[3], 0);
      to(r[3] == 0, leave, 0x020);
      break;
    case 0x020:
      r[4] = rt::read32(cpu, r[3] + 0x2C);
      r[4] = rt::read8(cpu, r[4] + 0x2222);
      r[4] = ppc::record(regs, r[4] & 0x04);
      to(r[4] == 0, leave, 0x030);
      break;
    case 0x030:
      r[4] = rt::read32(cpu, r[27] + 0x1868);
      // A hit source equal to the capturer goes to the fighter path at 0x06C. Another source must
      // carry kind 6 and name the capturer at 0x518 of its record.
      cmpw0(regs, r[3], r[4]);
      to(r[3] == r[4], 0x06C, 0x03C);
      break;
    case 0x03C:
      r[5] = rt::read16(cpu, r[4]);
      cmpw0(regs, r[5], 6);
      to(r[5] != 6, leave, 0x048);
      break;
    case 0x048:
      r[5] = rt::read32(cpu, r[4] + 0x2C);
      r[4] = rt::read32(cpu, r[5] + 0x518);
      cmpw0(regs, r[3], r[4]);
      to(r[3] != r[4], leave, 0x058);
      break;
    case 0x058:
      r[3] = rt::read16(cpu, r[5] + 0xDA8);
      r[4] = rt::read16(cpu, r[27] + 0x2386);
      cmpw0(regs, r[3], r[4]);
      // The number at 0x2386 is that of the last hit counted. Repeated contact with the same
      // number leaves without raising the count.
      to(r[3] == r[4], leave, 0x068);
      break;
    case 0x068: v.pc = w + 0x080; break;
    case 0x06C:
      r[5] = rt::read32(cpu, r[3] + 0x2C);
      r[3] = rt::read16(cpu, r[5] + 0x2088);
      r[4] = rt::read16(cpu, r[27] + 0x2386);
      cmpw0(regs, r[3], r[4]);
      to(r[3] == r[4], leave, 0x080);
      break;
    case 0x080:
      // Both paths arrive with the new hit number in r3. It is stored before the count is raised,
      // so the same number is rejected next time.
      rt::write16(cpu, r[27] + 0x2386, u16(r[3]));
      r[3] = rt::read8(cpu, r[27] + 0x2384);
      r[3] += 1;
      rt::write8(cpu, r[27] + 0x2384, u8(r[3]));
      r[12] = at::gm_8016B168;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x0A0);
      break;
    case 0x0A0:
      // A nonzero answer prevents the release, but the hit has already been counted by then.
      cmpw0(regs, r[3], 0);
      to(r[3] != 0, leave, 0x0A8);
      break;
    case 0x0A8:
      r[3] = rt::read8(cpu, r[27] + 0x2384);
      // The count is read again because the call replaced r3. A count of 3 leaves and 4 goes on to
      // release.
      cmpw0(regs, r[3], 3);
      to(i32(r[3]) <= 3, leave, 0x0B4);
      break;
    case 0x0B4:
      // The return address goes into the caller's frame before the stack moves. After the 0xE0
      // frame opens, that slot is at 0xE4, where the exit block reads it. Registers r20 to r31
      // fill 0xB0 up to 0xE0.
      r[0] = regs.lr;
      rt::write32(cpu, r[1] + 4, r[0]);
      open_frame(cpu, 0xE0);
      save_gprs(cpu, 20, 0xB0);
      // The capturer is kept in r20, which survives the calls that follow.
      r[20] = rt::read32(cpu, r[27] + 0x1A58);
      r[3] = r[20];
      r[12] = at::ftCo_800DA698;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x0DC);
      break;
    case 0x0DC:
      r[3] = rt::read32(cpu, r[20] + 0x2C);
      r[3] = rt::read8(cpu, r[3] + 0xC);
      r[4] = 1;
      r[12] = at::Player_GetEntityAtIndex;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x0F8);
      break;
    case 0x0F8:
      // With no second fighter, only the capturer's release takes place and the frame is closed at
      // once.
      cmpw0(regs, r[3], 0);
      to(r[3] == 0, 0x1C0, 0x100);
      break;
    case 0x100:
      r[21] = r[3];
      r[4] = rt::read32(cpu, r[21] + 0x2C);
      r[0] = rt::read8(cpu, r[4] + 0x221F);
      // Three conditions spare the second fighter: mask 0x40 of 0x221F, mask 0x04 of 0x2219, and a
      // high half of 0x2071 equal to 13, as in 0xD5.
      r[0] = ppc::record(regs, r[0] & 0x40);
      to(r[0] != 0, 0x1C0, 0x114);
      break;
    case 0x114:
      r[0] = rt::read8(cpu, r[4] + 0x2219);
      r[0] = ppc::record(regs, r[0] & 0x04);
      to(r[0] != 0, 0x1C0, 0x120);
      break;
    case 0x120:
      r[0] = rt::read8(cpu, r[4] + 0x2071);
      r[0] = ppc::rlwinm(r[0], 28, 28, 31);
      cmpw0(regs, r[0], 13);
      to(r[0] == 13, 0x1C0, 0x130);
      break;
    case 0x130:
      r[5] = rt::read32(cpu, r[4] + 0xE0);
      cmpw0(regs, r[5], 0);
      // A zero word at 0xE0 uses the same release call as the capturer. A nonzero one sets speeds
      // by hand and enters state 0xE6.
      to(r[5] != 0, 0x154, 0x13C);
      break;
    case 0x13C:
      r[4] = 0;
      r[12] = at::ftCo_800DA698;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x150);
      break;
    case 0x150: v.pc = w + 0x1C0; break;
    case 0x154:
      r[3] = rt::read32(cpu, r[21] + 0x2C);
      r[12] = at::ftCommon_8007D5D4;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x168);
      break;
    case 0x168:
      r[3] = rt::read32(cpu, r[21] + 0x2C);
      r[5] = common_data(cpu);
      lfs(cpu, 0, r[5] + 0x374);
      lfs(cpu, 1, r[3] + 0x2C);
      // The value at 0x80 is a common value turned against the sign of the record's 0x2C: with 2
      // and 1 it is -2, with 2 and -1 it is 2.
      regs.fpr[1].ps0 = -regs.fpr[1].ps0;
      set_fpr(regs, 0, ppc::fmuls(regs.fpr[0].ps0, regs.fpr[1].ps0));
      stfs(cpu, 0, r[3] + 0x80);
      lfs(cpu, 0, r[5] + 0x378);
      stfs(cpu, 0, r[3] + 0x84);
      lfs(cpu, 0, r[2] - 0x6900);
      stfs(cpu, 0, r[3] + 0x2340);
      lfs(cpu, 1, r[2] - 0x6900);
      lfs(cpu, 2, r[2] - 0x68FC);
      regs.fpr[3].ps0 = regs.fpr[1].ps0;
      r[3] = r[21];
      r[4] = 0xE6;
      r[5] = 0;
      r[6] = 0;
      r[12] = at::Fighter_ChangeMotionState;
      regs.ctr = r[12];
      v.call(regs.ctr, 0, 0x1C0);
      break;
    case 0x1C0:
      // The registers must be restored before leaving, because level_amount at the target relies
      // on r27 being the captured fighter's record.
      restore_gprs(cpu, 20, 0xB0);
      r[0] = rt::read32(cpu, r[1] + 0xE4);
      r[1] += 0xE0;
      regs.lr = r[0];
      r[12] = kLevelAmount3;
      regs.ctr = r[12];
      if (v.exit_to(regs.ctr)) return Next::leave;
      break;
    case leave:
      // This is the instruction the insert replaced. It loads the state into r0, which level_state
      // compares first.
      r[0] = rt::read32(cpu, r[27] + 0x10);
      v.pc = kSite + 4;
      break;
    default: v.no_block();
  }
  return Next::go_on;
}

// The loop runs only the entry, the patch site, its two continuations and the exit as separate
// blocks; the rest runs through helpers that return the next pc. r31 holds the fighter, r29 its
// record and r27 usually the partner's record.
void ftCo_8008EC90(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    // The subtraction is unsigned, so an address below the window wraps to a large number and one
    // test covers both ends.
    if (v.pc - window(0) < kWindowSize) {
      if (injected_block(v) == Next::leave) return;
      continue;
    }
    switch (v.pc) {
      case at::ftCo_8008EC90: {
        r[0] = regs.lr;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, 0xB0);
        save_fpr(cpu, 31, 0xA8);
        save_gprs(cpu, 27, 0x94);
        r[31] = r[3];
        r[30] = 0;
        r[29] = rt::read32(cpu, r[3] + 0x2C);
        lfs(cpu, 31, k_address(cpu));
        r[3] = rt::read8(cpu, r[29] + 0x2220);
        // Mask 0x10 or 0x08 of 0x2220 settles the matter by itself; the amount is loaded and
        // compared only when both are clear.
        bool no_knockback = ppc::record(regs, ppc::rlwinm(r[3], 28, 31, 31)) != 0 ||
                            ppc::record(regs, ppc::rlwinm(r[3], 29, 31, 31)) != 0;
        if (!no_knockback) {
          lfs(cpu, 0, r[29] + 0x1850);
          fcmp(cpu, 0, 0, 31);
          no_knockback = cr(regs, 0, kEq);
        }
        if (no_knockback) {
          damage_level(cpu, 29, 0x8008ECDC);
          v.pc = kEnd;
        } else {
          v.pc = react(cpu);
        }
        break;
      }
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        // Without the insert, control still enters the window at its last block, so the load of r0
        // exists in one place and both routes reach kSite + 4 alike.
        v.pc = window(0) + 0x1E0;  // the replaced instruction is the code's last
        break;
      case kSite + 4:
        level_state(cpu, 27, kSite);
        v.pc = kEnd;
        break;
      case kLevelAmount3:
        // A release arrives here, so the damage level is still worked out although the capture
        // damage is passed over.
        level_amount(cpu, 27, kSite);
        v.pc = kEnd;
        break;
      case kEnd:
        // This runs on the shared exit, so the extra call follows whichever helper finished the
        // reaction.
        cmpw0(regs, r[30], 0);
        if (r[30] != 0) {
          r[3] = r[31];
          rt::call_guest(cpu, at::ftCo_800C3598, 0x8008F72C);
        }
        restore_gprs(cpu, 27, 0x94);
        // The return address was stored at 4 above the old stack pointer, which is 0xB4 from the
        // current one, so it must be read before r1 is raised.
        r[0] = rt::read32(cpu, r[1] + 0xB4);
        restore_fpr(cpu, 31, 0xA8);
        r[1] += 0xB0;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kCaptureRelease)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_8008EC90{"ftCo_8008EC90", kSites, patched::ftCo_8008EC90, at::ftCo_8008EC90};
}  // namespace rows

}  // namespace korv::game::patched
