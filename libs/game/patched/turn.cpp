// The Turn state's interrupt check under the playback code: on the turn's
// second animation frame a fast raw stick flick (the input proc's stick
// history) towards the new side commits the turn and lets a dash start at
// once, and the slot's second fighter is given the same facing.
#include <array>

#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 ftCo_Attack1_CheckInput = 0x8008A9F8;
constexpr u32 ftCo_AttackS3_CheckInput = 0x8008B658;
constexpr u32 ftCo_AttackHi3_CheckInput = 0x8008B980;
constexpr u32 ftCo_AttackLw3_CheckInput = 0x8008BB44;
constexpr u32 ftCo_AttackS4_CheckInput = 0x8008BFC4;
constexpr u32 ftCo_AttackHi4_CheckInput = 0x8008C830;
constexpr u32 ftCo_AttackLw4_CheckInput = 0x8008CB44;
constexpr u32 ftCo_80091A4C = 0x80091A4C;
constexpr u32 ftCo_SpecialS_CheckInput = 0x80096540;
constexpr u32 ftCo_Turn_IASA = 0x800C99F8;
constexpr u32 fn_800C9C2C = 0x800C9C2C;
constexpr u32 ftCo_Dash_Enter = 0x800CA120;
constexpr u32 ftCo_Jump_CheckInput = 0x800CAED0;
constexpr u32 ftCo_800D68C0 = 0x800D68C0;
constexpr u32 ftCo_Attack100_CheckInput = 0x800D695C;
constexpr u32 ftCo_Catch_CheckInput = 0x800D8990;
constexpr u32 ftCo_800DE9D8 = 0x800DE9D8;
}  // namespace at

constexpr u32 kSite = 0x800C9A44;
constexpr u32 kOwnWord = 0xD01F002C;  // stfs f0, 0x2C(r31)
// Counts the branch back as well: the 63 listed words end at 0xF8 and the 64th is at 0xFC.
constexpr u32 kCodeWords = 64;
constexpr u32 kEpilogue = 0x800C9BD4;

// The dash from a turn: 63 words before the branch back.
constexpr CodeWord kDashFromTurn[] = {
    {0x0, 0x893F221F},  {0x4, 0xD01F002C},  {0x8, 0x552A0739},  {0xC, 0x408200F0},  {0x10, 0x813F0894},
    {0x14, 0x3D404000}, {0x18, 0x7C095000}, {0x1C, 0x408200E0}, {0x20, 0xC19F0620}, {0x24, 0xEC000332},
    {0x28, 0x812DAEB4}, {0x2C, 0xC189003C}, {0x30, 0xFC006000}, {0x34, 0x418000C8}, {0x38, 0x893F0670},
    {0x3C, 0x28090001}, {0x40, 0x418100BC}, {0x44, 0x3D008007}, {0x48, 0x88FF0618}, {0x4C, 0x3908B460},
    {0x50, 0x81280000}, {0x54, 0x55293032}, {0x58, 0x7D293670}, {0x5C, 0x39290004}, {0x60, 0x7D294214},
    {0x64, 0x1D47000C}, {0x68, 0x7D495214}, {0x6C, 0x894A0008}, {0x70, 0x1CE70006}, {0x74, 0x7C875214},
    {0x78, 0x394AFFFE}, {0x7C, 0x554A07BE}, {0x80, 0x5484083C}, {0x84, 0x7CE75214}, {0x88, 0x7C8920AE},
    {0x8C, 0x54E7083C}, {0x90, 0x7CE938AE}, {0x94, 0x7C840774}, {0x98, 0x7CE70774}, {0x9C, 0x7CE72050},
    {0xA0, 0x7CE739D6}, {0xA4, 0x2C0715F9}, {0xA8, 0x40810054}, {0xAC, 0x9421FFF8}, {0xB0, 0x39200001},
    {0xB4, 0x913F2340}, {0xB8, 0x913F2358}, {0xBC, 0x38800001}, {0xC0, 0x887F000C}, {0xC4, 0x3D208003},
    {0xC8, 0x6129418C}, {0xCC, 0x7D2903A6}, {0xD0, 0x4E800421}, {0xD4, 0x2C030000}, {0xD8, 0x41820020},
    {0xDC, 0x8123002C}, {0xE0, 0x81291ECC}, {0xE4, 0x815F002C}, {0xE8, 0x91490018}, {0xEC, 0x554A0FFE},
    {0xF0, 0x394A007F}, {0xF4, 0x99490006}, {0xF8, 0x38210008},
};

constexpr VariantForm kForm{"ftCo_Turn_IASA", at::ftCo_Turn_IASA, 500, {{{kSite, kCodeWords}}}, 1};

// The checks that may cut the turn short, before and after the facing is
// put back; each call's return block is the one after it.
constexpr std::array<u32, 11> kFirstChecks = {
    at::ftCo_SpecialS_CheckInput,  at::ftCo_800D68C0,
    at::ftCo_Attack100_CheckInput, at::ftCo_Catch_CheckInput,
    at::ftCo_AttackS4_CheckInput,  at::ftCo_AttackHi4_CheckInput,
    at::ftCo_AttackLw4_CheckInput, at::ftCo_AttackS3_CheckInput,
    at::ftCo_AttackHi3_CheckInput, at::ftCo_AttackLw3_CheckInput,
    at::ftCo_Attack1_CheckInput,
};
constexpr std::array<u32, 3> kLaterChecks = {at::ftCo_80091A4C, at::ftCo_800DE9D8, at::ftCo_Jump_CheckInput};

// The checks from the block at `call`: true when one took the turn over.
template <std::size_t N>
bool checks_take_over(Cpu& cpu, const std::array<u32, N>& checks, u32 call) {
  // Each check is a 16-byte guest block (argument, call, compare, branch), so the return address
  // is call + 8 and the next block is 16 further on: 0x800C9A48 returns to 0x800C9A50, then comes
  // 0x800C9A58.
  auto& r = cpu.regs.gpr;
  for (const u32 check : checks) {
    // The argument is loaded again for each check because the one before left its result in r3.
    r[3] = r[30];
    rt::call_guest(cpu, check, call + 8);
    cmpw0(cpu.regs, r[3], 0);
    if (r[3] != 0) return true;
    call += 16;
  }
  return false;
}

// The provisional facing undone while the turn is not committed.
void undo_facing(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  // Read afresh rather than carried over from the entry block, since the inserted code may have
  // set it in between. Nonzero keeps the negated facing; zero negates it a second time, which
  // restores the sign.
  r[0] = rt::read32(cpu, r[31] + 0x2340);
  cmpw0(cpu.regs, r[0], 0);
  if (r[0] != 0) return;
  lfs(cpu, 0, r[31] + 0x2C);
  cpu.regs.fpr[0].ps0 = -cpu.regs.fpr[0].ps0;
  stfs(cpu, 0, r[31] + 0x2C);
}

// Bit `bit` of the pressed buttons remembered for the rest of the turn.
void remember(Cpu& cpu, u32 bit) {
  auto& r = cpu.regs.gpr;
  r[0] = ppc::record(cpu.regs, rt::read32(cpu, r[31] + 0x668) & bit);
  if (r[0] == 0) return;
  // Collected in 0x235C, which the entry block merges into 0x668 on a call that finds 0x2358
  // nonzero. With 0x200 already kept, a press of 0x100 makes it 0x300.
  r[0] = rt::read32(cpu, r[31] + 0x235C) | bit;
  rt::write32(cpu, r[31] + 0x235C, r[0]);
}

// Runs the guest function as a loop over its blocks: v.pc holds a guest address, each case does
// that block's work and stores the next address, and the kEpilogue case returns. Registers and
// condition bits are kept as the guest code would leave them, because later blocks and called
// functions read them.
void ftCo_Turn_IASA(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // Case labels built on w are byte offsets into the injected code, the same ones kDashFromTurn
  // lists.
  constexpr u32 w = window(0);
  constexpr u32 kLeave = w + 0xFC;
  for (;;) {
    switch (v.pc) {
      case at::ftCo_Turn_IASA:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = rt::read32(cpu, r[31] + 0x2358);
        cmpw0(regs, r[0], 0);
        // Puts the remembered buttons back among the pressed ones before any check runs, so that
        // the checks can see them.
        if (r[0] != 0) {
          r[3] = rt::read32(cpu, r[31] + 0x668);
          r[0] = rt::read32(cpu, r[31] + 0x235C);
          r[0] = r[3] | r[0];
          rt::write32(cpu, r[31] + 0x668, r[0]);
        }
        r[0] = rt::read32(cpu, r[31] + 0x2340);
        cmpw0(regs, r[0], 0);
        // A turn already committed has its new facing, so the negation and the store at kSite are
        // both skipped.
        if (r[0] != 0) {
          v.pc = kSite + 4;
          break;
        }
        lfs(cpu, 0, r[31] + 0x2C);
        // Only f0 changes here; the store belongs to the block at kSite or to the inserted code.
        // f0 must survive until then, as w + 0x20 multiplies by it too.
        f[0].ps0 = -f[0].ps0;
        v.pc = kSite;
        break;
      case kSite:
        // With the insert in place the store below is skipped, because block w + 0x00 does it.
        if (v.inserted(0, kOwnWord)) break;
        stfs(cpu, 0, r[31] + 0x2C);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        // Set before the checks so that every break in this block, early or at the end, goes to
        // the epilogue.
        v.pc = kEpilogue;
        if (checks_take_over(cpu, kFirstChecks, kSite + 4)) break;
        undo_facing(cpu);
        // Reached only when no first check took over, so a check that does take over before this
        // point leaves the facing as it stands.
        if (checks_take_over(cpu, kLaterChecks, 0x800C9B10)) break;
        r[3] = r[30];
        rt::call_guest(cpu, at::fn_800C9C2C, 0x800C9B48);
        r[0] = rt::read32(cpu, r[31] + 0x2358);
        cmpw0(regs, r[0], 0);
        // Also reached in the same call in which the inserted code set 0x2358, which is how a
        // flick can dash at once.
        if (r[0] != 0) {
          lfs(cpu, 1, r[31] + 0x2348);
          lfs(cpu, 0, r[2] - 27484);
          fcmp(cpu, 0, 1, 0);
          if (!cr(regs, 0, kEq)) {
            lfs(cpu, 1, r[31] + 0x620);
            lfs(cpu, 0, r[31] + 0x2344);
            r[3] = rt::read32(cpu, r[13] - 0x514C);
            set_fpr(regs, 1, ppc::fmuls(f[1].ps0, f[0].ps0));
            lfs(cpu, 0, r[3] + 0x3C);
            fcmp(cpu, 0, 1, 0);
            // Folds greater into equal, making the test "at least the threshold". An unordered
            // compare sets neither bit, so a NaN starts no dash.
            cror0(regs, kEq, kGt, kEq);
            if (cr(regs, 0, kEq)) {
              r[3] = r[30];
              r[4] = 0;
              rt::call_guest(cpu, at::ftCo_Dash_Enter, 0x800C9B90);
            }
          }
        }
        // Done even when the dash was entered just above.
        remember(cpu, 0x100);
        remember(cpu, 0x200);
        r[0] = rt::read32(cpu, r[31] + 0x2358);
        cmpw0(regs, r[0], 0);
        // Clearing the flag here keeps this call's merge and dash test from repeating on the next
        // one unless it is set again.
        if (r[0] != 0) {
          r[0] = 0;
          rt::write32(cpu, r[31] + 0x2358, r[0]);
        }
        break;
      case kEpilogue:
        // The saved return address lies at 24 + 4, above this frame, so it must be loaded before
        // r1 moves.
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        r[9] = rt::read8(cpu, r[31] + 0x221F);
        // Takes the place of the instruction the insert displaced, and comes before the first test
        // so that the facing is stored on every way out.
        stfs(cpu, 0, r[31] + 0x2C);
        r[10] = ppc::record(regs, r[9] & 0x08);
        v.pc = r[10] != 0 ? kLeave : w + 0x10;
        break;
      case w + 0x10:
        r[9] = rt::read32(cpu, r[31] + 0x894);
        r[10] = 0x40000000;
        // Compared as a raw word: 0x40000000 is the single-precision pattern of 2.0, so nothing
        // but exactly 2.0 goes on.
        cmpw0(regs, r[9], r[10]);
        v.pc = r[9] != r[10] ? kLeave : w + 0x20;
        break;
      case w + 0x20:
        lfs(cpu, 12, r[31] + 0x620);
        // f0 still holds the negated facing, so the product is positive only when the value at
        // 0x620 has the sign of the new side.
        set_fpr(regs, 0, ppc::fmuls(f[0].ps0, f[12].ps0));
        r[9] = rt::read32(cpu, r[13] - 0x514C);
        lfs(cpu, 12, r[9] + 0x3C);
        fcmp(cpu, 0, 0, 12);
        v.pc = cr(regs, 0, kLt) ? kLeave : w + 0x38;
        break;
      case w + 0x38:
        r[9] = rt::read8(cpu, r[31] + 0x670);
        cmplw0(regs, r[9], 1);
        v.pc = r[9] > 1 ? kLeave : w + 0x44;
        break;
      case w + 0x44:
        r[8] = 0x80070000;
        r[7] = rt::read8(cpu, r[31] + 0x618);
        r[8] -= 0x4BA0;
        // The word at 0x8006B460 is taken apart as a relative branch: its low 26 bits,
        // sign-extended, plus 4 and its own address give the history's base. A word of 0x48000100
        // would give 0x8006B564.
        r[9] = rt::read32(cpu, r[8]);
        r[9] = ppc::srawi(regs, r[9] << 6, 6);
        r[9] += 4;
        r[9] += r[8];
        // Each slot has 12 bytes: four two-byte samples, then at offset 8 the index of one of
        // them.
        r[10] = r[7] * 12;
        r[10] = r[9] + r[10];
        r[10] = rt::read8(cpu, r[10] + 8);
        r[7] *= 6;
        r[4] = r[7] + r[10];
        // Steps two samples back around the ring of four: index 1 gives 3, index 2 gives 0.
        r[10] -= 2;
        r[10] &= 3;
        r[4] <<= 1;
        r[7] += r[10];
        r[4] = rt::read8(cpu, r[9] + r[4]);
        r[7] <<= 1;
        r[7] = rt::read8(cpu, r[9] + r[7]);
        // The samples are signed but were read as plain bytes. Without this, a move from 5 to -5
        // (0xFB) would count as 246 instead of 10.
        r[4] = u32(i32(i8(u8(r[4]))));
        r[7] = u32(i32(i8(u8(r[7]))));
        r[7] = r[4] - r[7];
        r[7] *= r[7];
        // 5625 is 75 squared, so the samples must differ by more than 75 either way: 80 against 0
        // gives 6400 and passes.
        cmpw0(regs, r[7], 5625);
        v.pc = i32(r[7]) <= 5625 ? kLeave : w + 0xAC;
        break;
      case w + 0xAC:
        open_frame(cpu, 8);
        r[9] = 1;
        // This flag makes undo_facing keep the new facing, and the next one opens the dash test,
        // both later in this same call.
        rt::write32(cpu, r[31] + 0x2340, r[9]);
        rt::write32(cpu, r[31] + 0x2358, r[9]);
        r[4] = 1;
        r[3] = rt::read8(cpu, r[31] + 0xC);
        r[9] = at::Player_GetEntityAtIndex;
        regs.ctr = r[9];
        v.call(regs.ctr, 0, 0xD4);
        break;
      case w + 0xD4:
        cmpw0(regs, r[3], 0);
        // Without a second entity the copy is skipped, but the way still leads through 0xF8, which
        // closes the frame opened at 0xAC.
        v.pc = r[3] == 0 ? w + 0xF8 : w + 0xDC;
        break;
      case w + 0xDC:
        r[9] = rt::read32(cpu, r[3] + 0x2C);
        r[9] = rt::read32(cpu, r[9] + 0x1ECC);
        r[10] = rt::read32(cpu, r[31] + 0x2C);
        rt::write32(cpu, r[9] + 0x18, r[10]);
        // The facing's sign bit picks the byte: 1.0 (0x3F800000) gives 0x7F and -1.0 (0xBF800000)
        // gives 0x80. The whole word is stored first because the shift destroys it.
        r[10] >>= 31;
        r[10] += 0x7F;
        rt::write8(cpu, r[9] + 6, u8(r[10]));
        v.pc = w + 0xF8;
        break;
      case w + 0xF8:
        r[1] += 8;
        v.pc = kLeave;
        break;
      case kLeave: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kDashFromTurn)};

}  // namespace

namespace rows {
// The patched:: prefix is needed because the plain name here means this row, not the host
// function.
const PatchedFunction ftCo_Turn_IASA{"ftCo_Turn_IASA", kSites, patched::ftCo_Turn_IASA, at::ftCo_Turn_IASA};
}  // namespace rows

}  // namespace korv::game::patched
