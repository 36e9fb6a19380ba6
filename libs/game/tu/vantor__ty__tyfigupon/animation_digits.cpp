// The joint-tree animations attached from the scene's data file, the count
// of owned trophies of the classes the draw knows, and the digit joints of
// the main model's number displays.
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

// Serves the joint trees of the pedestal scene in three ways: attaching animations looked up by
// name, counting trophies that pass a class filter, and posing digit joints to show a number. The
// attaching and digit ports copy their arguments out of the registers, open a frame and leave the
// work to a helper. Both reach their data through the scene's data record, whose global pointer
// they read on each call. The counting port instead runs as a switch over guest addresses, with
// its index and total in guest registers.
constexpr u32 kAttachFrame = 64;
constexpr u32 kDigitFrame = 96;
// The array takes 0x1C to 0x2B of the digit frame, room for a value of up to 9999.
constexpr u32 kDigits = 0x1C;  // four s32, least significant first
constexpr u32 kDigitBytes = 16;
constexpr u32 kClassAttribute = 6;
constexpr i32 kTrophies = 293;
constexpr u32 kDigitMode = 1;  // digit d at frame 50 - 5d

// A symbol of the scene's data file, the archive word read at each look-up;
// no name, no look-up.
template <u32 K>
u32 lookup(Cpu& cpu, u32 data, u32 name) {
  if (name == 0) return 0;
  // K numbers the three look-ups made in one attach, so each stands for its own call site.
  return call_from<at::_tyFigupon_80314AA8, at::TUL_ArchiveGetPublicAddress, K>(
      cpu, {rt::read32(cpu, data + tp::data::archive), name});
}

void attach(Cpu& cpu, u32 joint, u32 anim_name, u32 matanim_name, u32 shapeanim_name) {
  constexpr u32 self = at::_tyFigupon_80314AA8;
  const u32 data = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const u32 anim = lookup<0>(cpu, data, anim_name);
  const u32 matanim = lookup<1>(cpu, data, matanim_name);
  const u32 shapeanim = lookup<2>(cpu, data, shapeanim_name);
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {joint, anim, matanim, shapeanim});
  // f1 carries the start frame for the request, so the new animations begin at frame 0.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
}

// Single precision of an integer, as the guest's conversion gives it.
f64 single_of(i32 n) { return ppc::frsp(f64(n)); }

void show_digits(Cpu& cpu, i32 value, i32 first, i32 count, u32 mode) {
  constexpr u32 self = at::_tyFigupon_803153EC;
  const u32 digits = cpu.regs.gpr[1] + kDigits;
  rt::guest_memmove(cpu, digits, at::_tyFigupon_803B8958, kDigitBytes);
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  // Words 0 to 2 are cleared after the copy, while word 3 keeps what the copy brought unless the
  // value has a fourth digit.
  rt::write32(cpu, digits + 8, 0);
  rt::write32(cpu, digits + 4, 0);
  rt::write32(cpu, digits + 0, 0);
  for (u32 e = 0;; ++e) {
    // 207 gives 7, 0, 2 in words 0 to 2. A value of 0 still writes one digit, since the test comes
    // after the write.
    rt::write32(cpu, digits + 4 * e, u32(value % 10));
    if (value <= 9) break;
    value /= 10;
  }
  const auto joint = [&](i32 i) { return rt::read32(cpu, s + tp::data::joints + 4 * u32(first + i)); };
  for (i32 i = 0; i < count; ++i) {
    const i32 d = i32(rt::read32(cpu, digits + 4 * u32(i)));
    // Zero is at frame 0 in both modes. In mode 1 the other digits run backwards in steps of five,
    // 1 at frame 45 and 9 at frame 5; otherwise digit d is at frame d.
    const f64 frame = d == 0 ? 0.0 : mode == kDigitMode ? single_of(50 - 5 * d) : single_of(d);
    set_fpr(cpu.regs, 1, frame);
    // Joint first + i shows digit i, so the lowest joint index is the ones place. Places beyond
    // the number's length show the zeros set above.
    call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint(i)});
    set_fpr(cpu.regs, 1, 1.0);
    call_from<self, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, joint(i) + tul_jobj::aobj)});
    // Comes last, after the frame request and the rate, so that the joint takes the pose of the
    // requested frame.
    call_from<self, at::TUL_JObjAnimAll>(cpu, {joint(i)});
  }
}

}  // namespace

void _tyFigupon_80314AA8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  // The calls inside reuse r3 to r6, so the arguments are copied out before anything else runs.
  const u32 joint = r.gpr[3], a = r.gpr[4], m = r.gpr[5], sh = r.gpr[6];
  const SavedFrame frame = enter_saved_frame(cpu, kAttachFrame, 32, 0);
  attach(cpu, joint, a, m, sh);
  leave_saved_frame(cpu, frame);
}

// Walks ids 0 to 292 with the id in r31 and the total in r30, and returns the total in r3. An id
// counts when both guest tests give nonzero and its class is not 0, 1 or 8; a failed test jumps
// straight to the increment.
void _tyFigupon_80314B54(Cpu& cpu) {
  constexpr u32 self = at::_tyFigupon_80314B54;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case 0x80314B54:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r.gpr[31] = 0;
        save_gpr(cpu, 30, 16);
        r.gpr[30] = 0;
        pc = 0x80314B70;
        break;
      case 0x80314B70:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::Toy_80304CC8, 0x80314B78);
        pc = 0x80314B78;
        break;
      case 0x80314B78:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? 0x80314BBC : 0x80314B80;
        break;
      case 0x80314B80:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::Toy_803048C0, 0x80314B88);
        pc = 0x80314B88;
        break;
      case 0x80314B88:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? 0x80314BBC : 0x80314B90;
        break;
      case 0x80314B90:
        r.gpr[3] = r.gpr[31];
        r.gpr[4] = kClassAttribute;
        rt::call_guest(cpu, at::Toy_803060BC, 0x80314B9C);
        pc = 0x80314B9C;
        break;
      case 0x80314B9C:
        // The class comes back as a float in f1. It is truncated to an integer, stored as eight
        // bytes at sp + 8, and its value read from the low word at sp + 12.
        r.fpr[0].ps0 = ppc::fctiwz(r.fpr[1].ps0);
        rt::write64(cpu, r.gpr[1] + 8, ppc::bits_of(r.fpr[0].ps0));
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + 12);
        ppc::cmpw(r, 0, r.gpr[0], 8);
        pc = r.gpr[0] == 8 ? 0x80314BBC : 0x80314BB0;
        break;
      case 0x80314BB0:
        // The comparison is unsigned, so it drops exactly 0 and 1; a negative class would look
        // large and be counted.
        ppc::cmplw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] <= 1 ? 0x80314BBC : 0x80314BB8;
        break;
      case 0x80314BB8:
        r.gpr[30] += 1;
        pc = 0x80314BBC;
        break;
      case 0x80314BBC:
        r.gpr[31] += 1;
        ppc::cmpw(r, 0, r.gpr[31], u32(kTrophies));
        pc = i32(r.gpr[31]) < kTrophies ? 0x80314B70 : 0x80314BC8;
        break;
      case 0x80314BC8:
        r.gpr[3] = r.gpr[30];
        // The return address lies in the caller's frame, 4 bytes above this 24-byte one, so it is
        // read before r1 moves up.
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r.gpr[1] += 24;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("_tyFigupon_80314B54", pc);
    }
  }
}

void _tyFigupon_803153EC(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  // Value, first joint index, number of places and mode come in r3 to r6.
  const i32 value = i32(r.gpr[3]), first = i32(r.gpr[4]), count = i32(r.gpr[5]);
  const u32 mode = r.gpr[6];
  const SavedFrame frame = enter_saved_frame(cpu, kDigitFrame, 32, 0);
  show_digits(cpu, value, first, count, mode);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
