// Two stage routines under the playback codes: stage Last's map-object
// update keeps the random draws of its phase timer off the shared seed, and
// the stage resource-slot release keeps an archive loaded (and leaves an
// all-zero slot alone) where the game would release it.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 grLast_8021AAB0 = 0x8021AAB0;
constexpr u32 grLast_8021B2E8 = 0x8021B2E8;
constexpr u32 grLast_8021B5C4 = 0x8021B5C4;
constexpr u32 grLast_8021B920 = 0x8021B920;
}  // namespace at

// The seed guard around the phase timer.
constexpr u32 kPhaseSite = 0x8021AAE4;
// The low bit is the link flag and the rest a displacement of 0x804, so from the site the call
// goes to 0x8021AAE4 + 0x804 = 0x8021B2E8.
constexpr u32 kPhaseCall = 0x48000805;  // bl grLast_8021B2E8
constexpr u32 kSeedGuardWords = 12;
// Keeps the word at 0x804D5F90 in r31 across a call through ctr to the same phase timer, stores it
// back, then reloads r31 from r30 + 0x2C.
constexpr CodeWord kSeedGuard[] = {
    {0x0, 0x3C60804D},  {0x4, 0x83E35F90},  {0x8, 0x7FC3F378},  {0xC, 0x3D808021},
    {0x10, 0x618CB2E8}, {0x14, 0x7D8903A6}, {0x18, 0x4E800421}, {0x1C, 0x3C60804D},
    {0x20, 0x93E35F90}, {0x24, 0x83FE002C}, {0x28, 0x60000000},
};
constexpr VariantForm kLastForm{"grLast_8021AAB0", at::grLast_8021AAB0, 128, {{{kPhaseSite, kSeedGuardWords}}}, 1};

// Each case is a guest address where control can arrive, either in the function's own code or at
// an offset in window 0. Register contents must match the guest's at every case boundary, since
// the blocks pass values to each other only through them.
void grLast_8021AAB0(Cpu& cpu) {
  Variant v(cpu, kLastForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case at::grLast_8021AAB0:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        r[3] = rt::read8(cpu, r[31] + 0xC4);
        // Rotating left by 26 or 25 and keeping the lowest bit picks out 0x40 or 0x80 of the byte.
        // Either one set skips the phase timer and what follows it: a byte of 0x40 gives 0x40 >> 6
        // = 1.
        if (ppc::record(regs, ppc::rlwinm(r[3], 26, 31, 31)) != 0 ||
            ppc::record(regs, ppc::rlwinm(r[3], 25, 31, 31)) != 0) {
          v.pc = 0x8021AB0C;
          break;
        }
        r[3] = r[30];
        v.pc = kPhaseSite;
        break;
      case kPhaseSite:
        // With the guard in place the loop goes on in its window; otherwise the replaced call is
        // made here, and the timer's draws stay in the seed.
        if (v.inserted(0, kPhaseCall)) break;
        rt::call_guest(cpu, at::grLast_8021B2E8, kPhaseSite + 4);
        v.pc = kPhaseSite + 4;
        break;
      case kPhaseSite + 4:
        r[0] = rt::read8(cpu, r[31] + 0xC6);
        // The target is set before the tests so that each break below lands on the collision
        // update. The tested bit is 0x20 of the byte.
        v.pc = 0x8021AB0C;
        if (ppc::record(regs, ppc::rlwinm(r[0], 27, 31, 31)) == 0) break;
        r[3] = r[30];
        rt::call_guest(cpu, at::grLast_8021B5C4, 0x8021AAFC);
        r[4] = ppc::record(regs, r[3]);
        if (r[4] == 0) break;
        r[3] = r[30];
        rt::call_guest(cpu, at::grLast_8021B920, 0x8021AB0C);
        break;
      case 0x8021AB0C:
        r[3] = r[30];
        rt::call_guest(cpu, at::Ground_UpdateMapColl, 0x8021AB14);
        rt::call_guest(cpu, at::lb_800115F4, 0x8021AB18);
        // Offset 28 is the caller's return address, 4 above the 24-byte frame, so it has to be
        // read before r1 moves.
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      // r31 can hold the seed because the callee preserves it, but this overwrites the user data
      // pointer taken at entry. r30 still has the map object.
      case w + 0x00:
        r[3] = 0x804D0000;
        r[31] = rt::read32(cpu, r[3] + 0x5F90);
        r[3] = r[30];
        r[12] = at::grLast_8021B2E8;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x1C);
        break;
      case w + 0x1C:
        r[3] = 0x804D0000;
        rt::write32(cpu, r[3] + 0x5F90, r[31]);
        // The block at kPhaseSite + 4 reads its flag byte through r31, so the pointer must be back
        // before control returns there.
        r[31] = rt::read32(cpu, r[30] + 0x2C);
        v.pc = kPhaseSite + 4;
        break;
      default: v.no_block();
    }
  }
}

// The resource-slot release that keeps archives.
constexpr u32 kSlotSite = 0x801C65C8;
constexpr u32 kHandleLoad = 0x809F0000;  // lwz r4, 0(r31)
constexpr u32 kKeepArchiveWords = 32;
// Differs from the game's release in two cases: a slot whose three words are all zero is skipped
// without a write, and a slot with 0 in its third word is cleared with no call to
// lbArchive_80016EFC.
constexpr CodeWord kKeepArchive[] = {
    {0x0, 0x7C7F1B79},  {0x4, 0x41820068},  {0x8, 0x809F0000},  {0xC, 0x3C040001},  {0x10, 0x2800FFFF},
    {0x14, 0x41820040}, {0x18, 0x807F0000}, {0x1C, 0x801F0004}, {0x20, 0x7C630378}, {0x24, 0x801F0008},
    {0x28, 0x7C630379}, {0x2C, 0x41820040}, {0x30, 0x807F0008}, {0x34, 0x28030001}, {0x38, 0x4082001C},
    {0x3C, 0x38600000}, {0x40, 0x809F0000}, {0x44, 0x3D808001}, {0x48, 0x618C5CA8}, {0x4C, 0x7D8903A6},
    {0x50, 0x4E800421}, {0x54, 0x7FE3FB78}, {0x58, 0x3880000C}, {0x5C, 0x3D808000}, {0x60, 0x618CC160},
    {0x64, 0x7D8903A6}, {0x68, 0x4E800421}, {0x6C, 0x3D80801C}, {0x70, 0x618C660C}, {0x74, 0x7D8903A6},
    {0x78, 0x4E800420},
};
constexpr VariantForm kAnimeForm{"grAnime_801C65B0", at::grAnime_801C65B0, 112, {{{kSlotSite, kKeepArchiveWords}}}, 1};
constexpr u32 kSlotEnd = 0x801C660C;

// A handle of 0xFFFFFFFF marks an empty slot: addis r0, r4, 1; cmplwi r0, 0xFFFF.
bool empty_slot(rt::Regs& regs) {
  auto& r = regs.gpr;
  r[0] = r[4] + 0x10000;
  cmplw0(regs, r[0], 0xFFFF);
  return r[0] == 0xFFFF;
}

// A slot is 12 bytes: the handle, a second word, and at offset 8 a word that selects the release,
// 0 for an archive and 1 for a heap block.
void grAnime_801C65B0(Cpu& cpu) {
  Variant v(cpu, kAnimeForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  const auto clear_slot = [&](u32 ret) {
    r[3] = r[31];
    r[4] = 12;
    rt::call_guest(cpu, at::memzero, ret);
  };
  for (;;) {
    switch (v.pc) {
      case at::grAnime_801C65B0:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r[31] = ppc::record(regs, r[3]);
        v.pc = r[31] == 0 ? kSlotEnd : kSlotSite;
        break;
      case kSlotSite:
        if (v.inserted(0, kHandleLoad)) break;
        r[4] = rt::read32(cpu, r[31]);
        // An empty slot skips both releases but is still cleared. So is one whose third word is
        // neither 0 nor 1.
        if (!empty_slot(regs)) {
          r[0] = rt::read32(cpu, r[31] + 8);
          cmplw0(regs, r[0], 0);
          if (r[0] == 0) {
            r[3] = r[4];
            rt::call_guest(cpu, at::lbArchive_80016EFC, 0x801C65EC);
          } else {
            cmplw0(regs, r[0], 1);
            if (r[0] == 1) {
              r[3] = 0;
              // r4 still carries the handle loaded at the site, as the second argument.
              rt::call_guest(cpu, at::lbHeap_80015CA8, 0x801C6600);
            }
          }
        }
        clear_slot(kSlotEnd);
        v.pc = kSlotEnd;
        break;
      case kSlotEnd:
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      // Takes the slot from r3 again, so r3 must reach the site unchanged from entry.
      case w + 0x00:
        r[31] = ppc::record(regs, r[3]);
        v.pc = r[31] == 0 ? w + 0x6C : w + 0x08;
        break;
      case w + 0x08:
        r[4] = rt::read32(cpu, r[31]);
        v.pc = empty_slot(regs) ? w + 0x54 : w + 0x18;
        break;
      // ORs the three words together, so the result is zero only if all of them are. That case
      // goes straight to the exit, past the clearing.
      case w + 0x18:
        r[3] = rt::read32(cpu, r[31]);
        r[0] = rt::read32(cpu, r[31] + 4);
        r[3] |= r[0];
        r[0] = rt::read32(cpu, r[31] + 8);
        r[3] = ppc::record(regs, r[3] | r[0]);
        v.pc = r[3] == 0 ? w + 0x6C : w + 0x30;
        break;
      case w + 0x30:
        r[3] = rt::read32(cpu, r[31] + 8);
        cmplw0(regs, r[3], 1);
        // Only a third word of 1 leads to the heap release. With 0 the handle is wiped from the
        // slot while its archive stays loaded.
        v.pc = r[3] != 1 ? w + 0x54 : w + 0x3C;
        break;
      case w + 0x3C:
        r[3] = 0;
        r[4] = rt::read32(cpu, r[31]);
        r[12] = at::lbHeap_80015CA8;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x54);
        break;
      // Reached from the empty, kept and heap-released cases alike; the return offset 0x6C is the
      // exit block.
      case w + 0x54:
        r[3] = r[31];
        r[4] = 12;
        r[12] = at::memzero;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x6C);
        break;
      case w + 0x6C:
        r[12] = kSlotEnd;
        regs.ctr = r[12];
        // When exit_to returns true this function ends without running the epilogue block itself;
        // otherwise the loop dispatches again.
        if (v.exit_to(regs.ctr)) return;
        break;
      default: v.no_block();
    }
  }
}

// Site and word count must match those in the form above, as both describe the same insertion.
constexpr PatchSite kLastSites[] = {insert_site(kPhaseSite, kSeedGuardWords, kSeedGuard)};
constexpr PatchSite kAnimeSites[] = {insert_site(kSlotSite, kKeepArchiveWords, kKeepArchive)};

}  // namespace

namespace rows {
const PatchedFunction grAnime_801C65B0{"grAnime_801C65B0", kAnimeSites, patched::grAnime_801C65B0,
                                       at::grAnime_801C65B0};
const PatchedFunction grLast_8021AAB0{"grLast_8021AAB0", kLastSites, patched::grLast_8021AAB0, at::grLast_8021AAB0};
}  // namespace rows

}  // namespace korv::game::patched
