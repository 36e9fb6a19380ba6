// A track car's frame: its state change and state work, then for a car that
// runs its place in the formation, its motion along x, suspension and bob,
// its height on the track surface or in the air, its tilt, and the joint
// that shows it. The guest's blocks, by guest address, on the guest's
// registers.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "ppc/fp.h"
#include "ppc/fpscr.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

// The frame's layout: the probe's output vector from 28, the word-to-float pairs from 40 to 71,
// r23 to r31 from 76 and f28 to f31 from 112 to 143. Moving one area means checking its
// neighbours.
constexpr u32 kFrame = 144;
constexpr u32 kProbeOut = 28;

// Writes ps0 alone. It serves double loads, double results, negations and register moves, while
// results rounded to single go through set_fpr.
void set_double(rt::Regs& r, u32 n, f64 v) { r.fpr[n].ps0 = v; }

// Some blocks branch on a comparison made by the block before them, so CR0 is state that passes
// between blocks and must not be disturbed on the way.
bool cr0(rt::Regs& r, u32 bit) { return (r.cr & rt::cr_bit(bit)) != 0; }
constexpr u32 kLt = 0, kGt = 1, kEq = 2;

// fcmpo of two float registers' values into CR0.
void fcmp(rt::Regs& r, f64 a, f64 b) { ppc::fcmp(r, 0, a, b); }

}  // namespace

// Each case is one guest block, and pc names the next one to run. Values that must outlive a guest
// call sit in r23 to r31 and f28 to f31, which callees preserve. For most of the frame r25 is the
// Ground data, r28 is 64 × the car index, r29 their sum, r30 the car's record at r29 + 0xD4 and
// r24 its joint. r23, r26 and r27 change meaning several times, so check the latest assignment
// before using them.
void grTremlow_801ED694(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  auto F = [&](u32 n) { return r.fpr[n].ps0; };
  auto lfs = [&](u32 n, u32 addr) { set_fpr(r, n, f32_at(cpu, addr)); };
  auto stfs = [&](u32 n, u32 addr) { store_f32(cpu, addr, r.fpr[n].ps0); };
  auto lfd = [&](u32 n, u32 addr) { set_double(r, n, f64_at(cpu, addr)); };
  auto sda2 = [&](u32 global) { return sda2_address(cpu, global); };
  // The block's address is loaded anew for each use because r3 and r4 do not survive a guest call.
  auto params = [&](u32 n) { g[n] = rt::read32(cpu, sda_address(cpu, at::yakumono_param)); };
  // Returns the address to resume at, so a case can make its call and choose its next block in one
  // assignment to pc.
  auto call = [&](u32 target, u32 next) {
    rt::call_guest(cpu, target, next);
    return next;
  };
  auto rec_test = [&](u32 value) {
    ppc::cmpw(r, 0, value, 0);
    return value != 0;
  };
  // The record's first byte holds the state in its upper six bits and the airborne flag in 0x02;
  // the lowest bit already belongs to the pool slot. Writes to the flag must therefore mask the
  // other bits.
  auto airborne_bit = [&] {
    g[0] = (rt::read8(cpu, g[30]) >> 1) & 1;
    return rec_test(g[0]);
  };
  auto assert_at = [&](u32 file, u32 line, u32 text, u32 next) {
    g[3] = file;
    g[4] = line;
    g[5] = text;
    return call(at::__assert, next);
  };
  // The joint header's texts in the small data, through r13.
  const u32 header_file = sda_address(cpu, at::grTw_804D46A8), null_joint = sda_address(cpu, at::grTw_804D46B0);
  // The formation's word-to-float idiom: the word flipped at r1 + low, the
  // 0x43300000 at r1 + high, the double loaded back.
  auto idiom = [&](u32 n, u32 high, u32 low_word_value, u32 low) {
    // The double built here is 2^52 + 2^31 + n for a signed word n whose sign bit was flipped; 3,
    // for example, is stored as 0x80000003. The caller still has to subtract the bias, and r26
    // must already hold 0x43300000.
    rt::write32(cpu, g[1] + low, low_word_value);
    rt::write32(cpu, g[1] + high, g[26]);
    lfd(n, g[1] + high);
  };
  // A value at `value` held within the parameter block's field times the
  // stage scale in f1: on the high side, or negated on the low side, the
  // test whether it lies beyond, and the store of the bound after a fresh
  // scale.
  auto beyond_bound = [&](u32 value, u32 field, bool low) {
    // f1 must hold the scale from a call made just before. With a field of 2 and a scale of 1.5
    // the bounds are 3 and -3, and a value exactly on a bound is left alone. The bound replaces
    // the scale in f1, which is why the storing path calls for the scale again.
    params(3);
    lfs(0, value);
    lfs(2, g[3] + field);
    set_fpr(r, 1, ppc::fmuls(F(2), F(1)));
    if (low) set_double(r, 1, ppc::fneg(F(1)));
    fcmp(r, F(0), F(1));
    return cr0(r, low ? kLt : kGt);
  };
  auto store_bound = [&](u32 value, u32 field, bool low) {
    params(3);
    lfs(0, g[3] + field);
    set_fpr(r, 0, ppc::fmuls(F(0), F(1)));
    if (low) set_double(r, 0, ppc::fneg(F(0)));
    stfs(0, value);
  };
  // The guest calls below overwrite lr, so the caller's value is kept here for leave_block_port at
  // the end.
  const u32 entry_lr = r.lr;
  u32 pc = at::grTremlow_801ED694;
  for (;;) {
    switch (pc) {
      case 0x801ED694:
        g[0] = r.lr;
        g[5] = 0x803E0000;
        // lr is saved at offset 4 of the caller's frame before the new frame opens; seen from the
        // new r1 that is 144 + 4 = 148, the offset the exit block reads.
        save_gpr(cpu, 0, 4);
        open_frame(cpu, kFrame);
        save_fpr(cpu, 31, 136);
        save_fpr(cpu, 30, 128);
        save_fpr(cpu, 29, 120);
        save_fpr(cpu, 28, 112);
        save_gprs(cpu, 23, 76);
        g[23] = g[3];
        g[26] = g[4];
        g[31] = g[5] + 0x2938;
        g[25] = rt::read32(cpu, g[3] + 0x2C);
        pc = call(at::grTremlow_801EDF44, 0x801ED6CC);
        break;
      case 0x801ED6CC:
        // A nonzero result is the state to enter. It moves to r5 because grTremlow_801EE398 takes
        // the object, the car index and the state in r3, r4 and r5; zero skips the change.
        g[5] = g[3];
        pc = rec_test(g[3]) ? 0x801ED6D4 : 0x801ED6E0;
        break;
      case 0x801ED6D4:
        g[3] = g[23];
        g[4] = g[26];
        pc = call(at::grTremlow_801EE398, 0x801ED6E0);
        break;
      case 0x801ED6E0:
        g[3] = g[23];
        g[4] = g[26];
        pc = call(at::grTremlow_801EEF00, 0x801ED6EC);
        break;
      // A zero result ends the frame here: neither the car's motion nor its joint is touched.
      case 0x801ED6EC: pc = rec_test(g[3]) ? 0x801ED6F4 : 0x801EDF20; break;
      case 0x801ED6F4:
        g[28] = g[26] << 6;
        g[3] = rt::read32(cpu, g[25] + 0xC8);
        g[29] = g[25] + g[28];
        g[0] = rt::read16(cpu, g[29] + 0xD4);
        g[30] = g[29] + 0xD4;
        // The pool slot is five bits across the record's first two bytes, and this shift and mask
        // yield slot × 4 directly. For the halfword 0x1C50 the state is 7, the slot 5 and the
        // offset into the joint table 20.
        g[0] = (g[0] >> 2) & 0x7C;
        g[0] = rt::read32(cpu, g[3] + g[0]);
        ppc::cmplw(r, 0, g[0], 0);
        g[24] = g[0];
        pc = g[0] != 0 ? 0x801ED72C : 0x801ED71C;
        break;
      case 0x801ED71C: pc = assert_at(header_file, 745, null_joint, 0x801ED72C); break;
      case 0x801ED72C:
        g[0] = rt::read8(cpu, g[30]);
        // f31 carries the joint's rotation z through the whole frame: it gives the take-off speed,
        // is eased in the tilt blocks and is written back to the joint near the end.
        lfs(31, g[24] + tul_jobj::rotate + 8);
        g[0] >>= 2;
        // States 7 and 8 take no place in the formation, neither as the car being updated nor in
        // the count over the four cars.
        ppc::cmplw(r, 0, g[0], 7);
        pc = g[0] == 7 ? 0x801ED908 : 0x801ED740;
        break;
      case 0x801ED740:
        ppc::cmplw(r, 0, g[0], 8);
        pc = g[0] == 8 ? 0x801ED908 : 0x801ED748;
        break;

      // Count and rank, car 0.
      case 0x801ED748:
        // r23 counts the cars whose state is not 1, 7 or 8, and r27 those among them, apart from
        // this car, that have a smaller x. Both must start at zero because a skipped car 0 leaves
        // them unset.
        g[0] = rt::read8(cpu, g[25] + 0xD4);
        g[23] = 0;
        g[27] = 0;
        g[0] >>= 2;
        g[4] = 0;
        ppc::cmplw(r, 0, g[0], 1);
        pc = g[0] == 1 ? 0x801ED794 : 0x801ED764;
        break;

      // Cars 1 to 3: the same tests from each car's first block. Car 0's
      // later blocks branch the same distances and share them: where the
      // others add to a count car 0 sets it to 1, and its car record is r25.
      case 0x801ED794:
      case 0x801ED7DC:
      case 0x801ED824: {
        const u32 k = pc == 0x801ED794 ? 1 : pc == 0x801ED7DC ? 2 : 3;
        if (k == 1) {
          g[3] = g[25] + 64;
          g[0] = rt::read8(cpu, g[25] + 0x114);
        } else {
          // r3 trails by one record at this point, so the state byte is read at 0x114 before r3
          // advances. Afterwards r3 + 0xE0 is the tested car's x.
          g[0] = rt::read8(cpu, g[3] + 0x114);
          g[3] += 64;
        }
        g[4] = k;
        g[0] >>= 2;
        ppc::cmplw(r, 0, g[0], 1);
        const u32 next = pc + 0x48;
        pc = g[0] == 1 ? next : pc + 0x18;
        break;
      }
      case 0x801ED764:
      case 0x801ED7AC:
      case 0x801ED7F4:
      case 0x801ED83C:
        ppc::cmplw(r, 0, g[0], 7);
        pc = g[0] == 7 ? pc + 0x30 : pc + 0x08;
        break;
      case 0x801ED76C:
      case 0x801ED7B4:
      case 0x801ED7FC:
      case 0x801ED844:
        ppc::cmplw(r, 0, g[0], 8);
        pc = g[0] == 8 ? pc + 0x28 : pc + 0x08;
        break;
      case 0x801ED774:
      case 0x801ED7BC:
      case 0x801ED804:
      case 0x801ED84C:
        ppc::cmpw(r, 0, g[4], g[26]);
        // The count includes the car being updated, which then skips the position test, so it
        // never counts toward its own rank.
        g[23] = pc == 0x801ED774 ? 1 : g[23] + 1;
        pc = g[4] == g[26] ? pc + 0x20 : pc + 0x0C;
        break;
      case 0x801ED780:
      case 0x801ED7C8:
      case 0x801ED810:
      case 0x801ED858:
        lfs(1, (pc == 0x801ED780 ? g[25] : g[3]) + 0xE0);
        lfs(0, g[29] + 0xE0);
        // The comparison is strict: two cars at the same x do not count each other and get the
        // same rank.
        fcmp(r, F(1), F(0));
        pc = cr0(r, kLt) ? pc + 0x10 : pc + 0x14;
        break;
      case 0x801ED790:
      case 0x801ED7D8:
      case 0x801ED820:
      case 0x801ED868:
        g[27] = pc == 0x801ED790 ? 1 : g[27] + 1;
        pc += 4;
        break;
      case 0x801ED86C: pc = call(at::Ground_801C0498, 0x801ED870); break;

      // The formation's target.
      case 0x801ED870:
        // With W the word at 0x1C, f29 becomes (rank + 1) × W × scale / (count + 1). For a W of
        // 90, scale 1 and three counted cars, the ranks 0, 1 and 2 get 22.5, 45 and 67.5. The
        // added 1 also keeps the divisor above zero.
        g[4] = rt::read32(cpu, sda_address(cpu, at::yakumono_param));
        g[0] = g[23] + 1;
        g[3] = g[0] ^ 0x80000000;
        lfd(3, sda2(at::grTw_804DB358));
        g[4] = rt::read32(cpu, g[4] + 0x1C);
        g[0] = g[27] + 1;
        rt::write32(cpu, g[1] + 60, g[3]);
        g[3] = g[4] ^ 0x80000000;
        rt::write32(cpu, g[1] + 68, g[3]);
        // From here r26 is no longer the car index but the upper word of the conversion, which the
        // idiom helper in the next block relies on.
        g[26] = 0x43300000;
        g[0] ^= 0x80000000;
        rt::write32(cpu, g[1] + 64, g[26]);
        lfd(0, g[1] + 64);
        rt::write32(cpu, g[1] + 56, g[26]);
        set_fpr(r, 2, ppc::fsubs(F(0), F(3)));
        lfd(0, g[1] + 56);
        rt::write32(cpu, g[1] + 52, g[0]);
        set_fpr(r, 2, ppc::fmuls(F(2), F(1)));
        set_fpr(r, 1, ppc::fsubs(F(0), F(3)));
        rt::write32(cpu, g[1] + 48, g[26]);
        lfd(0, g[1] + 48);
        set_fpr(r, 1, ppc::fdivs(F(2), F(1)));
        set_fpr(r, 0, ppc::fsubs(F(0), F(3)));
        set_fpr(r, 29, ppc::fmuls(F(0), F(1)));
        pc = call(at::Ground_801C0498, 0x801ED8D4);
        break;
      case 0x801ED8D4:
        // The scale was fetched again because f1 was used up above. The target in f3 is f29 less W
        // × scale times the constant at grTw_804DB350, which shifts the whole row by the same
        // amount.
        params(3);
        lfd(3, sda2(at::grTw_804DB358));
        g[0] = rt::read32(cpu, g[3] + 0x1C);
        lfs(0, sda2(at::grTw_804DB350));
        g[0] ^= 0x80000000;
        idiom(2, 40, g[0], 44);
        set_fpr(r, 2, ppc::fsubs(F(2), F(3)));
        set_fpr(r, 1, ppc::fmuls(F(2), F(1)));
        set_double(r, 1, ppc::fneg(F(1)));
        set_fpr(r, 3, ppc::fmadds(F(0), F(1), F(29)));
        pc = 0x801ED910;
        break;
      case 0x801ED908:
        g[3] = g[25] + g[28];
        // The car's own base_x serves as its target, so the difference formed next is zero and
        // base_x stays where it is.
        lfs(3, g[3] + 0xD8);
        pc = 0x801ED910;
        break;

      // base_x eased toward the target.
      case 0x801ED910:
        g[23] = g[25] + g[28] + 0xD8;
        lfs(1, g[23]);
        lfs(0, sda2(at::grTw_804DB3E4));
        // f2 is the distance still to go. Outside the two limits base_x moves by one fixed step,
        // so a car whose rank changes slides to its new place over several frames.
        set_fpr(r, 2, ppc::fsubs(F(3), F(1)));
        fcmp(r, F(2), F(0));
        pc = cr0(r, kLt) ? 0x801ED928 : 0x801ED938;
        break;
      case 0x801ED928:
        lfs(0, sda2(at::grTw_804DB350));
        set_fpr(r, 0, ppc::fsubs(F(1), F(0)));
        stfs(0, g[23]);
        pc = 0x801ED954;
        break;
      case 0x801ED938:
        lfs(0, sda2(at::grTw_804DB350));
        fcmp(r, F(2), F(0));
        pc = cr0(r, kGt) ? 0x801ED944 : 0x801ED950;
        break;
      case 0x801ED944:
        // f0 still holds the step that the preceding block loaded for its comparison.
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        stfs(0, g[23]);
        pc = 0x801ED954;
        break;
      case 0x801ED950:
        // Within the limits the target itself is stored; taking another full step could carry
        // base_x past it and back again.
        stfs(3, g[23]);
        pc = 0x801ED954;
        break;

      // Speed and travel.
      case 0x801ED954:
        g[27] = g[25] + g[28];
        g[3] = g[25] + g[28];
        lfs(1, g[3] + 0xFC);
        lfs(0, g[3] + 0x100);
        // The acceleration is added before the bounds are tested, so the speed used for this
        // frame's travel never exceeds the parameter at 0x24 times the scale in either direction.
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        g[27] += 0xFC;
        stfs(0, g[27]);
        pc = call(at::Ground_801C0498, 0x801ED970);
        break;
      case 0x801ED970: pc = beyond_bound(g[27], 0x24, false) ? 0x801ED988 : 0x801ED9A0; break;
      case 0x801ED988: pc = call(at::Ground_801C0498, 0x801ED98C); break;
      case 0x801ED98C:
        store_bound(g[27], 0x24, false);
        pc = 0x801ED9D8;
        break;
      case 0x801ED9A0: pc = call(at::Ground_801C0498, 0x801ED9A4); break;
      case 0x801ED9A4: pc = beyond_bound(g[27], 0x24, true) ? 0x801ED9C0 : 0x801ED9D8; break;
      case 0x801ED9C0: pc = call(at::Ground_801C0498, 0x801ED9C4); break;
      case 0x801ED9C4:
        store_bound(g[27], 0x24, true);
        pc = 0x801ED9D8;
        break;
      case 0x801ED9D8:
        g[3] = g[25] + g[28];
        lfs(0, g[27]);
        lfs(1, g[3] + 0xDC);
        g[26] = g[28] + g[25];
        // x is rebuilt each frame as base_x + travel_x, so a change made to x alone is lost. With
        // base_x -20, travel_x 3.5 and speed 0.5, travel_x becomes 4 and x becomes -16.
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        stfs(0, g[3] + 0xDC);
        lfs(1, g[23]);
        lfs(0, g[3] + 0xDC);
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        // r26 now points at the position vector and keeps doing so until its three words are
        // copied into the joint.
        g[26] += 0xE0;
        stfs(0, g[26]);
        pc = airborne_bit() ? 0x801EDA94 : 0x801EDA0C;
        break;

      // Suspension.
      case 0x801EDA0C: pc = call(at::Ground_801C0498, 0x801EDA10); break;
      case 0x801EDA10:
        params(3);
        g[4] = g[25] + g[28];
        lfs(0, g[4] + 0xF4);
        g[23] = g[28] + g[25];
        lfs(2, g[3] + 0x48);
        // The suspension speed grows by the parameter at 0x48 times the scale, and the new speed
        // is applied in the same frame. Travel ends above at the constant in f0 and below at the
        // negated parameter at 0x4C times the scale.
        set_fpr(r, 0, ppc::fmadds(F(2), F(1), F(0)));
        stfs(0, g[4] + 0xF4);
        lfs(1, g[23] + 0xF8);
        g[4] += 0xF4;
        lfs(0, g[4]);
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        stfs(0, g[23] + 0xF8);
        g[23] += 0xF8;
        lfs(1, g[23]);
        lfs(0, sda2(at::grTw_804DB2F4));
        fcmp(r, F(1), F(0));
        pc = cr0(r, kGt) ? 0x801EDA4C : 0x801EDA58;
        break;
      case 0x801EDA4C:
        // At the upper end both the offset and its speed are reset; a speed left over would go on
        // growing while the offset is held.
        stfs(0, g[23]);
        stfs(0, g[4]);
        pc = 0x801EDAA4;
        break;
      case 0x801EDA58: pc = call(at::Ground_801C0498, 0x801EDA5C); break;
      case 0x801EDA5C: pc = beyond_bound(g[23], 0x4C, true) ? 0x801EDA78 : 0x801EDAA4; break;
      case 0x801EDA78: pc = call(at::Ground_801C0498, 0x801EDA7C); break;
      case 0x801EDA7C:
        // Only the offset is held at the lower bound. Its speed stays, so the acceleration can go
        // on turning it upward.
        store_bound(g[23], 0x4C, true);
        pc = 0x801EDAA4;
        break;
      case 0x801EDA94:
        lfs(0, sda2(at::grTw_804DB2F4));
        g[3] = g[25] + g[28];
        stfs(0, g[3] + 0xF8);
        stfs(0, g[3] + 0xF4);
        pc = 0x801EDAA4;
        break;

      // The bob amplitude's target, in f0.
      case 0x801EDAA4: pc = airborne_bit() ? 0x801EDB78 : 0x801EDAB0; break;
      case 0x801EDAB0:
        lfs(1, g[27]);
        lfs(0, sda2(at::grTw_804DB2F4));
        fcmp(r, F(1), F(0));
        pc = cr0(r, kGt) ? 0x801EDAC0 : 0x801EDB10;
        break;
      // No new comparison is made: this reads the CR0 left by the test of the speed, whose equal
      // case falls through to the resting amplitude.
      case 0x801EDB10: pc = cr0(r, kLt) ? 0x801EDB14 : 0x801EDB64; break;
      case 0x801EDAC0: pc = call(at::Ground_801C0498, 0x801EDAC4); break;
      case 0x801EDB14: pc = call(at::Ground_801C0498, 0x801EDB18); break;
      case 0x801EDAC4:
      case 0x801EDB18:
        params(3);
        lfs(0, g[3] + 0x24);
        // f30 becomes the speed's bound and f29 the resting amplitude. With resting 1, the
        // parameter at 0x38 equal to 3, a bound of 2 and a speed of 1 at scale 1, the target is 1
        // + (3 - 1) / 2 × 1 = 2. The bound is the divisor, so it must not be zero.
        set_fpr(r, 30, ppc::fmuls(F(0), F(1)));
        pc = call(at::Ground_801C0498, pc == 0x801EDAC4 ? 0x801EDAD4 : 0x801EDB28);
        break;
      case 0x801EDAD4:
      case 0x801EDB28:
        params(3);
        lfs(0, g[3] + 0x34);
        set_fpr(r, 29, ppc::fmuls(F(0), F(1)));
        pc = call(at::Ground_801C0498, pc == 0x801EDAD4 ? 0x801EDAE4 : 0x801EDB38);
        break;
      case 0x801EDAE4:
      case 0x801EDB38:
        params(3);
        lfs(0, g[27]);
        lfs(2, g[3] + (pc == 0x801EDAE4 ? 0x38 : 0x30));
        set_fpr(r, 1, ppc::fmsubs(F(2), F(1), F(29)));
        set_fpr(r, 1, ppc::fdivs(F(1), F(30)));
        set_fpr(r, 29, ppc::fmuls(F(0), F(1)));
        pc = call(at::Ground_801C0498, pc == 0x801EDAE4 ? 0x801EDB00 : 0x801EDB54);
        break;
      case 0x801EDB00:
      case 0x801EDB54:
        params(3);
        lfs(0, g[3] + 0x34);
        set_fpr(r, 0, ppc::fmadds(F(0), F(1), F(29)));
        pc = 0x801EDB7C;
        break;
      case 0x801EDB64: pc = call(at::Ground_801C0498, 0x801EDB68); break;
      case 0x801EDB68:
        params(3);
        lfs(0, g[3] + 0x34);
        set_fpr(r, 0, ppc::fmuls(F(0), F(1)));
        pc = 0x801EDB7C;
        break;
      case 0x801EDB78:
        lfs(0, sda2(at::grTw_804DB2F4));
        pc = 0x801EDB7C;
        break;

      // The bob.
      case 0x801EDB7C:
        g[23] = g[25] + g[28];
        params(3);
        lfs(1, g[23] + 0x108);
        g[4] = g[28] + g[25];
        lfs(2, g[3] + 0x3C);
        // The amplitude closes a fixed share of its gap each frame: with 0.1 at 0x3C, a gap of 2
        // adds 0.2. A sudden change of speed therefore does not make the car jump.
        set_fpr(r, 0, ppc::fsubs(F(0), F(1)));
        set_fpr(r, 0, ppc::fmadds(F(2), F(0), F(1)));
        g[23] += 0x108;
        stfs(0, g[23]);
        params(3);
        lfs(2, sda2(at::grTw_804DB320));
        lfs(1, g[3] + 0x40);
        lfs(0, g[4] + 0x104);
        set_fpr(r, 0, ppc::fmadds(F(2), F(1), F(0)));
        stfs(0, g[4] + 0x104);
        g[4] += 0x104;
        lfs(1, g[4]);
        lfd(0, sda2(at::grTw_804DB3D0));
        fcmp(r, F(1), F(0));
        pc = cr0(r, kGt) ? 0x801EDBC4 : 0x801EDBD0;
        break;
      case 0x801EDBC4:
        // One subtraction keeps the phase in range as long as a frame's step is smaller than the
        // period. It is done in double and rounded to single before the store.
        set_double(r, 0, ppc::fsub(F(1), F(0)));
        set_fpr(r, 0, ppc::frsp(F(0)));
        stfs(0, g[4]);
        pc = 0x801EDBD0;
        break;
      case 0x801EDBD0:
        lfs(1, g[4]);
        pc = call(at::sinf, 0x801EDBD8);
        break;
      case 0x801EDBD8:
        lfs(0, g[23]);
        // f28 is this frame's bob offset and is needed by both the airborne and the grounded
        // height blocks, so it sits in a preserved register.
        set_fpr(r, 28, ppc::fmuls(F(0), F(1)));
        pc = call(at::Ground_801C0498, 0x801EDBE4);
        break;

      // The height.
      case 0x801EDBE4:
        params(3);
        g[27] = g[28] + g[25];
        g[0] = rt::read8(cpu, g[30]);
        g[23] = g[28] + g[25];
        lfs(2, g[3] + 0x2C);
        g[27] += 0xE4;
        lfs(0, g[27]);
        g[0] = (g[0] >> 1) & 1;
        ppc::cmpw(r, 0, g[0], 0);
        // f29 is y without the ride height, suspension and bob, the reverse of the sum used on the
        // ground. With a y of 11.6, ride height 2, suspension -0.5 and bob 0.1 it is 10, which can
        // be compared directly with the surface.
        set_fpr(r, 1, ppc::fnmsubs(F(2), F(1), F(0)));
        g[23] += 0xF8;
        lfs(0, g[23]);
        set_fpr(r, 0, ppc::fsubs(F(1), F(0)));
        set_fpr(r, 29, ppc::fsubs(F(0), F(28)));
        pc = g[0] == 0 ? 0x801EDD20 : 0x801EDC14;
        break;
      case 0x801EDC14:
        lfs(1, sda2(at::grTw_804DB30C));
        g[3] = g[29] + 0xE0;
        g[4] = g[1] + kProbeOut;
        pc = call(at::grTremlow_801EC58C, 0x801EDC24);
        break;
      case 0x801EDC24:
        // f30 keeps the probed height, or the no-surface value, until the tilt blocks, which test
        // it again to choose their target.
        set_double(r, 30, F(1));
        lfs(0, sda2(at::grTw_804DB310));
        fcmp(r, F(0), F(30));
        pc = cr0(r, kEq) ? 0x801EDC64 : 0x801EDC34;
        break;
      case 0x801EDC34:
        // Landing needs a surface above the car's underside and a vertical speed below the
        // constant in f0, so a car that has just left the track is not caught while it still moves
        // up.
        fcmp(r, F(30), F(29));
        pc = cr0(r, kGt) ? 0x801EDC3C : 0x801EDC64;
        break;
      case 0x801EDC3C:
        g[3] = g[25] + g[28];
        lfs(0, sda2(at::grTw_804DB2F4));
        lfs(1, g[3] + 0x10C);
        fcmp(r, F(1), F(0));
        pc = cr0(r, kLt) ? 0x801EDC50 : 0x801EDC64;
        break;
      case 0x801EDC50:
        g[0] = rt::read8(cpu, g[30]);
        g[3] = 0;
        // Only the airborne flag is cleared; the state and slot bits stay. y is not moved in this
        // frame, and the next one places the car on the surface. The tilt blocks already see it as
        // grounded and use the normal from this probe.
        g[0] &= 0xFD;
        rt::write8(cpu, g[30], u8(g[0]));
        pc = 0x801EDDA0;
        break;
      case 0x801EDC64:
        lfs(0, sda2(at::grTw_804DB310));
        fcmp(r, F(0), F(30));
        pc = cr0(r, kEq) ? 0x801EDC98 : 0x801EDC70;
        break;
      case 0x801EDC70: pc = call(at::Ground_801C0498, 0x801EDC74); break;
      case 0x801EDC74:
        params(4);
        g[3] = g[28] + g[25];
        lfs(2, sda2(at::grTw_804DB3C0));
        lfs(3, g[4] + 0x80);
        lfs(0, g[3] + 0x10C);
        set_fpr(r, 1, ppc::fmuls(F(3), F(1)));
        // Over a surface the fall's acceleration is also multiplied by the constant in f2; without
        // one, the other block subtracts the parameter times the scale unchanged.
        set_fpr(r, 0, ppc::fnmsubs(F(2), F(1), F(0)));
        stfs(0, g[3] + 0x10C);
        pc = 0x801EDCB4;
        break;
      case 0x801EDC98: pc = call(at::Ground_801C0498, 0x801EDC9C); break;
      case 0x801EDC9C:
        params(4);
        g[3] = g[25] + g[28];
        lfs(0, g[3] + 0x10C);
        lfs(2, g[4] + 0x80);
        set_fpr(r, 0, ppc::fnmsubs(F(2), F(1), F(0)));
        stfs(0, g[3] + 0x10C);
        pc = 0x801EDCB4;
        break;
      case 0x801EDCB4:
        g[3] = g[25] + g[28];
        lfs(1, g[27]);
        lfs(0, g[3] + 0x10C);
        g[3] = 34;
        set_fpr(r, 0, ppc::fadds(F(1), F(0)));
        stfs(0, g[27]);
        pc = call(at::Ground_GetMapGObj, 0x801EDCD0);
        break;
      case 0x801EDCD0:
        // r25 stops being the car's Ground data here, and r23 is replaced just after. The blocks
        // from the tilt onward get by with r24, r26, r29 and r30, and code added there must not go
        // back to r25.
        g[25] = g[3];
        pc = rec_test(g[3]) ? 0x801EDCE8 : 0x801EDCD8;
        break;
      case 0x801EDCD8: pc = assert_at(g[31] + 0x440, 3255, g[31] + 0x6F4, 0x801EDCE8); break;
      case 0x801EDCE8:
        g[23] = rt::read32(cpu, g[25] + 0x2C);
        ppc::cmplw(r, 0, g[23], 0);
        pc = g[23] != 0 ? 0x801EDD04 : 0x801EDCF4;
        break;
      case 0x801EDCF4: pc = assert_at(g[31] + 0x440, 3256, sda_address(cpu, at::grTw_804D46BC), 0x801EDD04); break;
      case 0x801EDD04:
        lfs(1, g[23] + 0xCC);
        lfs(0, g[23] + 0xD8);
        lfs(2, g[27]);
        // Besides its own fall the car's y takes on the difference of two floats in the data of
        // map object 34, applied after the vertical speed.
        set_fpr(r, 0, ppc::fsubs(F(1), F(0)));
        set_fpr(r, 0, ppc::fadds(F(2), F(0)));
        stfs(0, g[27]);
        pc = 0x801EDDA0;
        break;
      case 0x801EDD20: pc = call(at::Ground_801C0498, 0x801EDD24); break;
      case 0x801EDD24:
        lfs(0, sda2(at::grTw_804DB348));
        g[3] = g[29] + 0xE0;
        g[4] = g[1] + kProbeOut;
        set_fpr(r, 1, ppc::fmuls(F(0), F(1)));
        pc = call(at::grTremlow_801EC58C, 0x801EDD38);
        break;
      case 0x801EDD38:
        set_double(r, 30, F(1));
        lfs(0, sda2(at::grTw_804DB310));
        fcmp(r, F(0), F(30));
        pc = cr0(r, kEq) ? 0x801EDD6C : 0x801EDD48;
        break;
      case 0x801EDD48: pc = call(at::Ground_801C0498, 0x801EDD4C); break;
      case 0x801EDD4C:
        params(3);
        lfs(0, g[23]);
        lfs(2, g[3] + 0x2C);
        // On the ground y is set outright as surface + ride height + suspension + bob and does not
        // build on its old value, so errors do not accumulate.
        set_fpr(r, 1, ppc::fmadds(F(2), F(1), F(30)));
        set_fpr(r, 0, ppc::fadds(F(0), F(1)));
        set_fpr(r, 0, ppc::fadds(F(28), F(0)));
        stfs(0, g[27]);
        pc = 0x801EDDA0;
        break;
      case 0x801EDD6C:
        g[0] = rt::read8(cpu, g[30]);
        g[3] = 1;
        // Losing the surface sets the flag but leaves y alone; the first falling step comes in the
        // next frame.
        g[0] |= 0x02;
        rt::write8(cpu, g[30], u8(g[0]));
        pc = call(at::Ground_801C0498, 0x801EDD80);
        break;
      case 0x801EDD80:
        params(3);
        lfs(0, g[3] + 0x84);
        // The launch speed is the parameter at 0x84 times the scale times the sine of the current
        // tilt. A product of 4 and a tilt of 30 degrees gives 2 upward, and a level car starts
        // with none.
        set_fpr(r, 29, ppc::fmuls(F(0), F(1)));
        set_double(r, 1, F(31));
        pc = call(at::sinf, 0x801EDD94);
        break;
      case 0x801EDD94:
        set_fpr(r, 0, ppc::fmuls(F(1), F(29)));
        g[3] = g[25] + g[28];
        stfs(0, g[3] + 0x10C);
        pc = 0x801EDDA0;
        break;

      // The tilt, in f31.
      case 0x801EDDA0:
        lfs(0, sda2(at::grTw_804DB310));
        fcmp(r, F(0), F(30));
        pc = cr0(r, kEq) ? 0x801EDDDC : 0x801EDDAC;
        break;
      case 0x801EDDAC: pc = airborne_bit() ? 0x801EDDDC : 0x801EDDB8; break;
      case 0x801EDDB8:
        lfs(0, g[1] + kProbeOut);
        lfs(2, g[1] + kProbeOut + 4);
        // The probe's vector gives the slope as atan2f(-x, y), so level ground with its normal
        // straight up yields zero.
        set_double(r, 1, ppc::fneg(F(0)));
        pc = call(at::atan2f, 0x801EDDC8);
        break;
      case 0x801EDDC8:
        params(3);
        set_fpr(r, 0, ppc::fsubs(F(1), F(31)));
        lfs(1, g[3] + 0x50);
        // The tilt moves by a share of its distance to the slope: a share of 0.2, a tilt of 0 and
        // a slope of 0.5 give 0.1.
        set_fpr(r, 31, ppc::fmadds(F(1), F(0), F(31)));
        pc = 0x801EDDF8;
        break;
      case 0x801EDDDC:
        params(3);
        lfs(1, sda2(at::grTw_804DB320));
        lfs(0, g[3] + 0x58);
        lfs(2, g[3] + 0x54);
        // Without a surface, or in the air, the tilt eases toward a fixed angle from the parameter
        // at 0x58, with its own share at 0x54.
        set_fpr(r, 0, ppc::fmsubs(F(1), F(0), F(31)));
        set_fpr(r, 0, ppc::fmuls(F(2), F(0)));
        set_fpr(r, 31, ppc::fadds(F(31), F(0)));
        pc = 0x801EDDF8;
        break;

      // The joint's translation and rotation z.
      case 0x801EDDF8:
        ppc::cmplw(r, 0, g[24], 0);
        pc = g[24] != 0 ? 0x801EDE10 : 0x801EDE00;
        break;
      case 0x801EDE00: pc = assert_at(header_file, 916, null_joint, 0x801EDE10); break;
      case 0x801EDE10: {
        const u32 a = g[29], sum = a + 0xE0;
        g[0] = sum;
        // The carry records whether the addition wrapped, as the guest's add-with-carry
        // instruction does. The sum itself is then tested as the vector's address.
        if (sum < a)
          r.xer |= ppc::kXerCa;
        else
          r.xer &= ~ppc::kXerCa;
        ppc::cmpw(r, 0, g[0], 0);
        pc = g[0] != 0 ? 0x801EDE28 : 0x801EDE18;
        break;
      }
      case 0x801EDE18: pc = assert_at(header_file, 917, g[31] + 0x6E8, 0x801EDE28); break;
      case 0x801EDE28:
        g[3] = rt::read32(cpu, g[26]);
        g[0] = rt::read32(cpu, g[26] + 4);
        rt::write32(cpu, g[24] + 0x38, g[3]);
        rt::write32(cpu, g[24] + 0x3C, g[0]);
        g[0] = rt::read32(cpu, g[26] + 8);
        rt::write32(cpu, g[24] + 0x40, g[0]);
        g[0] = rt::read32(cpu, g[24] + tul_jobj::flags) & 0x02000000;
        // A joint with the flag 0x02000000 skips the dirty marking, both here and after the
        // rotation is written.
        pc = rec_test(g[0]) ? 0x801EDE94 : 0x801EDE4C;
        break;
      // The two dirty markings: the first's blocks from 0x801EDE4C, the
      // second's from 0x801EDED8, the same code.
      case 0x801EDE4C:
      case 0x801EDED8: {
        const u32 end = pc == 0x801EDE4C ? 0x801EDE94 : 0x801EDF20;
        ppc::cmplw(r, 0, g[24], 0);
        pc = g[24] == 0 ? end : pc + 0x08;
        break;
      }
      case 0x801EDE54:
      case 0x801EDEE0: pc = cr0(r, kEq) ? pc + 0x04 : pc + 0x14; break;
      case 0x801EDE58:
      case 0x801EDEE4: pc = assert_at(header_file, 564, null_joint, pc + 0x10); break;
      case 0x801EDE68:
      case 0x801EDEF4:
        g[4] = rt::read32(cpu, g[24] + tul_jobj::flags);
        g[3] = 0;
        // The marking is left out only when 0x40 is set and 0x00800000 is clear. Flags of 0x40
        // skip the call, while 0x00800040 still makes it.
        g[0] = g[4] & 0x00800000;
        pc = rec_test(g[0]) ? pc + 0x1C : pc + 0x10;
        break;
      case 0x801EDE78:
      case 0x801EDF04:
        g[0] = g[4] & 0x40;
        pc = rec_test(g[0]) ? pc + 0x08 : pc + 0x0C;
        break;
      case 0x801EDE80:
      case 0x801EDF0C:
        g[3] = 1;
        pc += 4;
        break;
      case 0x801EDE84:
      case 0x801EDF10: {
        const u32 end = pc == 0x801EDE84 ? 0x801EDE94 : 0x801EDF20;
        ppc::cmpw(r, 0, g[3], 0);
        pc = g[3] != 0 ? end : pc + 0x08;
        break;
      }
      case 0x801EDE8C:
      case 0x801EDF18:
        g[3] = g[24];
        pc = call(at::TUL_JObjSetMtxDirtySub, pc + 0x08);
        break;
      case 0x801EDE94:
        ppc::cmplw(r, 0, g[24], 0);
        pc = g[24] != 0 ? 0x801EDEAC : 0x801EDE9C;
        break;
      case 0x801EDE9C: pc = assert_at(header_file, 681, null_joint, 0x801EDEAC); break;
      case 0x801EDEAC:
        // The flag 0x00020000 must be clear before rotation z is written; a joint that has it set
        // runs into the assertion.
        g[0] = rt::read32(cpu, g[24] + tul_jobj::flags) & 0x00020000;
        pc = rec_test(g[0]) ? 0x801EDEB8 : 0x801EDEC8;
        break;
      case 0x801EDEB8: pc = assert_at(header_file, 682, g[31] + 0x538, 0x801EDEC8); break;
      case 0x801EDEC8:
        // The joint is where the tilt is kept between frames: the value stored here is the one the
        // next frame loads into f31 and eases further.
        stfs(31, g[24] + tul_jobj::rotate + 8);
        g[0] = rt::read32(cpu, g[24] + tul_jobj::flags) & 0x02000000;
        pc = rec_test(g[0]) ? 0x801EDF20 : 0x801EDED8;
        break;

      case 0x801EDF20:
        // The saved registers and lr are addressed from r1, so they have to be read back before
        // the frame is released.
        restore_gprs(cpu, 23, 76);
        g[0] = rt::read32(cpu, g[1] + 148);
        restore_fpr(cpu, 31, 136);
        restore_fpr(cpu, 30, 128);
        restore_fpr(cpu, 29, 120);
        restore_fpr(cpu, 28, 112);
        r.lr = g[0];
        g[1] += kFrame;
        leave_block_port(cpu, entry_lr);
        return;
      // Reached when pc holds an address without a case, so each computed step such as pc + 0x08
      // has to land exactly on a listed block.
      default: no_block("grTremlow_801ED694", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
