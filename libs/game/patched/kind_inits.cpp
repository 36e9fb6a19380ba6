// Two fighter kinds' initialisers under the playback codes: the pair's
// follower warp keeps the follower's GObj word when its state forbids the
// warp (the store becomes a nop), and the costume accessory is skipped for
// a costume index past the character's count of costumes.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_8007487C = 0x8007487C;
constexpr u32 ftParts_80075650 = 0x80075650;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ftCo_8009DC54 = 0x8009DC54;
constexpr u32 ftWv_Init_80123954 = 0x80123954;
constexpr u32 ftWv_Init_80123B3C = 0x80123B3C;
constexpr u32 ftWv_Init_80123BF0 = 0x80123BF0;
constexpr u32 ftFw_Init_8013C360 = 0x8013C360;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
}  // namespace at

// The follower warp.
constexpr u32 kWarpSite = 0x801239A8;
constexpr u32 kClearGObj = 0x901F1A5C;  // stw r0, 0x1A5C(r31)
constexpr u32 kNop = 0x60000000;
// The extent list is empty and the count zero because this patch overwrites one word in place. The
// function therefore needs no window blocks, only one question to the variant at the patched
// store.
constexpr VariantForm kWarpForm{"ftWv_Init_80123954", at::ftWv_Init_80123954, 444, {}, 0};
constexpr u32 kWarpEnd = 0x80123AF8;

// Whether the follower lies within the leader's warp range: the range
// attribute squared times the leader's scale, truncated to a whole number.
bool in_range(Cpu& cpu) {
  // Expects r29 as the leader's fighter, r31 as the follower's and r30 as the attribute block. It
  // overwrites r0, r3, f0 to f4 and bytes 40 to 55 of the frame, which end below the registers
  // saved from 60 on.
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  lfs(cpu, 1, r[30] + 0xD0);
  lfs(cpu, 0, r[29] + 0x38);
  set_fpr(regs, 1, ppc::fmuls(f[1].ps0, f[1].ps0));
  set_fpr(regs, 1, ppc::fmuls(f[0].ps0, f[1].ps0));
  // Truncation makes the limit a little tighter: with an attribute of 10.5 and a scale of 1 the
  // product is 110.25, so the limit becomes 110 and a squared distance of 110.1 is already
  // outside.
  f[0].ps0 = ppc::fctiwz(f[1].ps0);
  stfd(cpu, 0, r[1] + 48);
  r[0] = rt::read32(cpu, r[1] + 52);
  // The integer goes back to a float by the usual PowerPC route. The high word 0x43300000 over the
  // integer with its sign bit flipped forms the double 2^52 + 2^31 + n, and subtracting the bias
  // constant leaves n.
  r[3] = 0x43300000;
  r[0] ^= 0x80000000;
  rt::write32(cpu, r[1] + 44, r[0]);
  rt::write32(cpu, r[1] + 40, r[3]);
  lfd(cpu, 1, r[1] + 40);
  lfd(cpu, 0, r[2] - 24848);
  set_fpr(regs, 2, ppc::fsubs(f[1].ps0, f[0].ps0));
  lfs(cpu, 3, r[31] + 0xB0);
  lfs(cpu, 0, r[29] + 0xB0);
  set_fpr(regs, 3, ppc::fsubs(f[3].ps0, f[0].ps0));
  lfs(cpu, 4, r[31] + 0xB4);
  lfs(cpu, 0, r[29] + 0xB4);
  set_fpr(regs, 4, ppc::fsubs(f[4].ps0, f[0].ps0));
  set_fpr(regs, 0, ppc::fmuls(f[3].ps0, f[3].ps0));
  set_fpr(regs, 1, ppc::fmuls(f[4].ps0, f[4].ps0));
  set_fpr(regs, 0, ppc::fadds(f[0].ps0, f[1].ps0));
  // Both sides are squares, so no root is taken, and only the coordinates at +0xB0 and +0xB4
  // count. The test is strict: a squared distance equal to the limit is out of range.
  fcmp(cpu, 0, 0, 2);
  return cr(regs, 0, kLt);
}

// The follower put beside the leader in the leader's situation.
void warp(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // r30 stops being the attribute pointer here and becomes the caller's result, 0 for a warp done.
  // in_range must have finished with it before this point.
  r[30] = 0;
  cmpw0(regs, r[28], 1);
  // Kept in a local because the next compare overwrites CR0. r28 is the situation requested by the
  // caller, and the follower is converted first only if its own word at +0xE0 differs from it.
  const bool airborne = r[28] == 1;
  r[0] = rt::read32(cpu, r[31] + 0xE0);
  cmpw0(regs, r[0], r[28]);
  if (airborne) {
    if (r[0] != r[28]) {
      r[3] = r[31];
      rt::call_guest(cpu, at::ftCommon_8007D5D4, 0x80123A38);
    }
    r[3] = r[27];
    rt::call_guest(cpu, at::ftWv_Init_80123BF0, 0x80123A40);
  } else {
    if (r[0] != r[28]) {
      r[3] = r[29];
      r[4] = r[31];
      rt::call_guest(cpu, at::ft_800849EC, 0x80123A5C);
      r[3] = r[31];
      rt::call_guest(cpu, at::ftCommon_8007D7FC, 0x80123A64);
    }
    r[3] = r[27];
    rt::call_guest(cpu, at::ftWv_Init_80123B3C, 0x80123A6C);
  }
  r[0] = 0;
  rt::write32(cpu, r[31] + 0x2340, r[0]);
  // These six values are copied as plain words, so their bits arrive unchanged. This comes after
  // the situation calls, so the leader's values are the ones that remain.
  for (const u32 off : {0xB0u, 0xB4u, 0xB8u, 0x80u, 0x84u, 0x88u}) {
    r[0] = rt::read32(cpu, r[29] + off);
    rt::write32(cpu, r[31] + off, r[0]);
  }
  lfs(cpu, 0, r[29] + 0xEC);
  stfs(cpu, 0, r[31] + 0xEC);
  lfs(cpu, 0, r[29] + 0x2C);
  stfs(cpu, 0, r[31] + 0x2C);
  lfd(cpu, 1, r[2] - 24856);
  lfs(cpu, 0, r[31] + 0x2C);
  // The product is formed in double precision and then rounded to single by frsp. Folding both
  // into one fmuls could change the last bit of the angle passed on in f1.
  f[1].ps0 = ppc::fmul(f[1].ps0, f[0].ps0);
  f[1].ps0 = ppc::frsp(f[1].ps0);
  r[3] = r[31];
  r[4] = 0;
  rt::call_guest(cpu, at::ftPartSetRotY, 0x80123AD0);
  // Index 0 asks for the player's leader again, since r3 did not survive the calls. Its GObj goes
  // into the same word that the refused paths deal with.
  r[3] = rt::read8(cpu, r[31] + 0xC);
  r[4] = 0;
  rt::call_guest(cpu, at::Player_GetEntityAtIndex, 0x80123ADC);
  rt::write32(cpu, r[31] + 0x1A5C, r[3]);
}

// Returns 0 in r3 when the follower was warped and 1 when it was not, which includes a null GObj.
// r27 to r31 carry the GObj, the requested situation, the leader, the attributes or result, and
// the follower across the guest calls.
void ftWv_Init_80123954(Cpu& cpu) {
  Variant v(cpu, kWarpForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  enter_frame(cpu, 80);
  save_gprs(cpu, 27, 60);
  r[27] = ppc::record(regs, r[3]);
  r[28] = r[4];
  if (r[27] == 0) {
    r[30] = 1;
  } else {
    r[31] = rt::read32(cpu, r[27] + 0x2C);
    r[4] = 0;
    r[3] = rt::read8(cpu, r[31] + 0xC);
    rt::call_guest(cpu, at::Player_GetEntityAtIndex, 0x80123980);
    r[29] = rt::read32(cpu, r[3] + 0x2C);
    // Rotating by 28 and keeping four bits extracts the byte's high nibble, so 0xE3 gives 14.
    // Values 0, 14 and 15 allow the warp to go on to the range test, while 1 to 13 refuse it.
    r[0] = ppc::rlwinm(rt::read8(cpu, r[31] + 0x2071), 28, 28, 31);
    r[3] = rt::read32(cpu, r[31] + 0x2D4);
    r[30] = r[3];
    cmpw0(regs, r[0], 14);
    bool free = i32(r[0]) >= 14;
    if (!free) {
      cmpw0(regs, r[0], 0);
      free = r[0] == 0;
    }
    if (!free) {
      r[0] = 0;
      // With the nop in place the word at +0x1A5C keeps its old value. r0 is zeroed either way, as
      // the guest does. The out-of-range branch below has its own store, which the patch leaves
      // active.
      if (!v.written(kWarpSite, kClearGObj, kNop)) rt::write32(cpu, r[31] + 0x1A5C, r[0]);
      r[30] = 1;
    } else if (in_range(cpu)) {
      warp(cpu);
    } else {
      r[0] = 0;
      rt::write32(cpu, r[31] + 0x1A5C, r[0]);
      r[30] = 1;
    }
  }
  r[3] = r[30];
  restore_gprs(cpu, 27, 60);
  r[0] = rt::read32(cpu, r[1] + 84);
  r[1] += 80;
  regs.lr = r[0];
  v.own_return();
}

// The costume accessory.
constexpr u32 kAccessorySite = 0x8013C388;
constexpr u32 kLoadFighter = 0x8083002C;  // lwz r4, 0x2C(r3)
// One word more than the 19 entries listed below, the extra one being the branch back to the
// function. The w + offset cases further down use the same byte offsets as these entries.
constexpr u32 kBoundWords = 20;
constexpr CodeWord kCostumeBound[] = {
    {0x0, 0x83DC002C},  {0x4, 0x887E000C},  {0x8, 0x3D808003},  {0xC, 0x618C2330},  {0x10, 0x7D8903A6},
    {0x14, 0x4E800421}, {0x18, 0x3D808016}, {0x1C, 0x618C9238}, {0x20, 0x7D8903A6}, {0x24, 0x4E800421},
    {0x28, 0x889E0619}, {0x2C, 0x7C041800}, {0x30, 0x40800008}, {0x34, 0x48000014}, {0x38, 0x3D808013},
    {0x3C, 0x618CC46C}, {0x40, 0x7D8903A6}, {0x44, 0x4E800420}, {0x48, 0x809C002C},
};
constexpr VariantForm kAccessoryForm{
    "ftFw_Init_8013C360", at::ftFw_Init_8013C360, 308, {{{kAccessorySite, kBoundWords}}}, 1};
constexpr u32 kNoAccessory = 0x8013C46C, kAccessoryEnd = 0x8013C474;
constexpr u32 kJointCache = 0x8045A1E0, kAccessoryNames = 0x803D05B4, kCostumeLists = 0x803C0EC0;
constexpr u32 kAccessoryPool = 0x80459080;

// From the costume's accessory name on: the joint (described once per
// costume), its pool object and its attachment.
void build_accessory(Cpu& cpu) {
  // Relies on registers set by the caller: r28 the GObj, r30 the fighter, r31 the joint cache, r6
  // the costume index, r5 that index times 4, and r4 the accessory name. r4 must stay untouched up
  // to the archive lookup, which takes it as its second argument.
  auto& r = cpu.regs.gpr;
  r[3] = rt::read32(cpu, r[30] + 0x10C);
  r[3] = rt::read32(cpu, r[3] + 0x48);
  r[29] = rt::read32(cpu, r[3] + 4);
  r[0] = rt::read32(cpu, r[31] + r[5]);
  // A zero slot means this costume's joint has not been looked up yet. For costume 2 the slot is
  // at +8, and the archive pointer comes from +68 of the kind's list: 2 times 24, plus 20.
  cmplw0(cpu.regs, r[0], 0);
  if (r[0] == 0) {
    r[0] = rt::read32(cpu, r[30] + 4);
    r[3] = kCostumeLists + (r[0] << 3);
    r[3] = rt::read32(cpu, r[3]);
    r[0] = r[6] * 24;
    r[3] = rt::read32(cpu, r[3] + r[0] + 20);
    rt::call_guest(cpu, at::TUL_ArchiveGetPublicAddress, 0x8013C3F0);
    // The slot offset is computed afresh from the fighter because r5 and r6 are volatile across
    // the call.
    r[0] = u32(rt::read8(cpu, r[30] + 0x619)) << 2;
    rt::write32(cpu, r[31] + r[0], r[3]);
  }
  r[3] = kAccessoryPool;
  rt::call_guest(cpu, at::TUL_ObjAlloc, 0x8013C408);
  rt::write32(cpu, r[30] + 0x2244, r[3]);
  // The default class is set just for the joint load below and cleared again afterwards. Moving
  // the load outside this pair would build the joint without it.
  rt::call_guest(cpu, at::ftPartsPObjSetDefaultClass, 0x8013C410);
  r[0] = u32(rt::read8(cpu, r[30] + 0x619)) << 2;
  r[3] = rt::read32(cpu, r[31] + r[0]);
  rt::call_guest(cpu, at::TUL_JObjLoadJoint, 0x8013C420);
  rt::write32(cpu, r[30] + 0x223C, r[3]);
  r[0] = rt::read8(cpu, r[30] + 0x2225);
  r[3] = 1;
  // Sets bit 0x20 of the byte and keeps the other seven, so 0x41 becomes 0x61. The loaded joint
  // has to be stored first because r3 is reused for the inserted bit.
  r[0] = ppc::rlwimi(r[0], r[3], 5, 26, 26);
  rt::write8(cpu, r[30] + 0x2225, u8(r[0]));
  rt::call_guest(cpu, at::ftPartsPObjClearDefaultClass, 0x8013C438);
  r[3] = r[28];
  r[4] = rt::read32(cpu, r[30] + 0x223C);
  r[5] = r[30] + 0x2240;
  rt::call_guest(cpu, at::ftParts_80075650, 0x8013C448);
  r[3] = r[29] + 4;
  r[4] = r[30] + 0x2248;
  r[5] = rt::read8(cpu, r[30] + 0x619);
  r[6] = r[30] + 0x2240;
  r[7] = r[30] + 0x2240;
  rt::call_guest(cpu, at::ftParts_8007487C, 0x8013C460);
  r[3] = r[30];
  rt::call_guest(cpu, at::ftCo_8009DC54, 0x8013C468);
}

// Runs as a block machine over guest addresses, so that the inserted code can leave at the site
// and rejoin one word later or at kNoAccessory. r28 and r30 are callee-saved and hold the GObj and
// fighter across the two queries.
void ftFw_Init_8013C360(Cpu& cpu) {
  Variant v(cpu, kAccessoryForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case at::ftFw_Init_8013C360:
        enter_frame(cpu, 40);
        save_gpr(cpu, 31, 36);
        save_gpr(cpu, 30, 32);
        save_gpr(cpu, 29, 28);
        save_gpr(cpu, 28, 24);
        r[31] = kJointCache;
        r[28] = r[3];
        v.pc = kAccessorySite;
        break;
      case kAccessorySite:
        // When the inserted code is in place, the variant has already moved v.pc into the window.
        // Otherwise the function's own load runs here.
        if (v.inserted(0, kLoadFighter)) break;
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        v.pc = kAccessorySite + 4;
        break;
      case kAccessorySite + 4:
        r[6] = rt::read8(cpu, r[4] + 0x619);
        r[30] = r[4];
        r[5] = r[6] << 2;
        r[3] = kAccessoryNames + r[5];
        r[4] = rt::read32(cpu, r[3]);
        cmplw0(regs, r[4], 0);
        // A costume without an accessory name takes the same exit as one past the count. Both
        // paths have set r30 by then, which that exit needs for its store.
        if (r[4] == 0) {
          v.pc = kNoAccessory;
          break;
        }
        build_accessory(cpu);
        v.pc = kAccessoryEnd;
        break;
      case kNoAccessory:
        r[0] = 0;
        rt::write32(cpu, r[30] + 0x223C, r[0]);
        v.pc = kAccessoryEnd;
        break;
      case kAccessoryEnd:
        restore_gpr(cpu, 0, 44);
        restore_gpr(cpu, 31, 36);
        restore_gpr(cpu, 30, 32);
        restore_gpr(cpu, 29, 28);
        restore_gpr(cpu, 28, 24);
        r[1] += 40;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        r[30] = rt::read32(cpu, r[28] + 0x2C);
        r[3] = rt::read8(cpu, r[30] + 0xC);
        r[12] = at::Player_GetPlayerCharacter;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x18);
        break;
      // The character returned in r3 is passed straight on as the argument of the costume count
      // query, so r3 must not be touched between the two calls.
      case w + 0x18:
        r[12] = at::gm_GetNumCostumesForCKind;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x28);
        break;
      case w + 0x28:
        r[4] = rt::read8(cpu, r[30] + 0x619);
        cmpw0(regs, r[4], r[3]);
        // The last valid index is the count minus one: with 4 costumes, index 3 goes on and index
        // 4 is turned away before the name table is read.
        v.pc = i32(r[4]) >= i32(r[3]) ? w + 0x38 : w + 0x34;
        break;
      case w + 0x34: v.pc = w + 0x48; break;
      case w + 0x38:
        r[12] = kNoAccessory;
        regs.ctr = r[12];
        if (v.exit_to(regs.ctr)) return;
        break;
      case w + 0x48:
        // Performs the load that the insertion displaced, from r28 because the calls have
        // overwritten r3. The block at the next address expects the fighter in r4.
        r[4] = rt::read32(cpu, r[28] + 0x2C);
        v.pc = kAccessorySite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kWarpSites[] = {write_site(kWarpSite, kNop)};
constexpr PatchSite kAccessorySites[] = {insert_site(kAccessorySite, kBoundWords, kCostumeBound)};

}  // namespace

namespace rows {
const PatchedFunction ftFw_Init_8013C360{"ftFw_Init_8013C360", kAccessorySites, patched::ftFw_Init_8013C360,
                                         at::ftFw_Init_8013C360};
const PatchedFunction ftWv_Init_80123954{"ftWv_Init_80123954", kWarpSites, patched::ftWv_Init_80123954,
                                         at::ftWv_Init_80123954};
}  // namespace rows

}  // namespace korv::game::patched
