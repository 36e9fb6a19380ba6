// Where the scrolling background objects stand: the initial layout around
// object 8, the next object of the cycle placed behind its creator, and the
// layout from a scene value of the single-player screens. All three run
// block by block.
#include "game/tu/vantor__gr__grpelvorn/blocks.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

namespace bg = background;

// A half-length is (factor * scale) * half, with this as the last operand.
f64 half_factor(Cpu& cpu) { return f32_at(cpu, bg::kHalf); }

// fmuls(factor, f1): the first half of a half-length, f1 the stage scale.
f64 scaled(Cpu& cpu, u32 factor) { return ppc::fmuls(f32_at(cpu, factor), cpu.regs.fpr[1].ps0); }

// The flag byte differs by object: 0xE0 in object 8's record, 0xC6 in those of objects 9 and 4.
void set_stopped(Cpu& cpu, u32 gobj, u32 field) { set_byte_bits(cpu, user_data(cpu, gobj) + field, 0x80); }

// Stores X alone. Callers follow it with marking_entry for the same joint, and that step must not
// be dropped.
void store_x(Cpu& cpu, u32 joint, f64 x) { store_f32(cpu, joint + tul_jobj::translate, x); }

u32 assert_to(Cpu& cpu, u32 self, u32 next, u32 line) {
  return call_to_block(cpu, self, at::__assert, next, {data::kJointHeaderFile, line, data::kNullJoint}) - self;
}

constexpr u32 kLayout = 0x801E0678, kLayoutFrame = 40;
// The first field is the offset where a marking starts, the second the register that holds the
// joint there. The block after a marking begins 0x48 bytes on, for example 0x068 + 0x48 = 0x0B0.
constexpr Marking kLayoutMarks[] = {{0x068, 31, 4, 3}, {0x134, 30, 4, 3}, {0x1F0, 30, 4, 3}};

}  // namespace

// Places object 8 at a fixed X, then 9 to the left and 4 to the right by the sum of two
// half-lengths, so that neighbours meet edge to edge around zero. With half-lengths of 200 for 8
// and 9 and 300 for 4, object 9 goes to -400 and object 4 to 500. Objects 8, 9 and 4 must exist,
// since only their joints are tested for null.
void grPelvorn_801E0678(Cpu& cpu) {
  constexpr u32 self = kLayout;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    return call_to_block(cpu, self, target, next, args) - self;
  };
  // pc is a byte offset from self, and each turn of the loop runs one block and picks the next. An
  // offset that starts no block ends in no_block.
  u32 pc = 0;
  for (;;) {
    bool marked = false;
    // marking_block changes pc, so the marked test keeps the new offset from being matched against
    // a later marking in the same turn.
    for (const Marking& m : kLayoutMarks)
      if (!marked && in_marking(pc, m)) {
        pc = marking_block(cpu, "grPelvorn_801E0678", self, pc, m);
        marked = true;
      }
    if (marked) continue;
    switch (pc) {
      case 0x000:
        enter_frame(cpu, kLayoutFrame);
        save_fpr(cpu, 31, 32);
        save_gpr(cpu, 31, 28);
        save_gpr(cpu, 30, 24);
        pc = call(at::Ground_GetMapGObj, 0x020, {11});
        break;
      case 0x020:
        // The branch reads the register itself; the compare keeps the emulated condition register
        // in step with it. Object 11 may be absent and is then skipped.
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? 0x028 : 0x02C;
        break;
      case 0x028: pc = call(at::Ground_801C4A08, 0x02C, {r.gpr[3]}); break;
      case 0x02C: pc = call(at::Ground_GetMapGObj, 0x034, {8}); break;
      case 0x034:
        r.gpr[31] = root_joint(cpu, r.gpr[3]);
        // The object must be kept here because set_stopped needs it after the marking, when r3 no
        // longer holds it.
        r.gpr[30] = r.gpr[3];
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] != 0 ? 0x054 : 0x044;
        break;
      case 0x044: pc = assert_to(cpu, self, 0x054, 932); break;
      case 0x054:
        set_fpr(r, 0, f32_at(cpu, bg::kObject8X));
        store_x(cpu, r.gpr[31], r.fpr[0].ps0);
        pc = marking_entry(cpu, r.gpr[31], kLayoutMarks[0]);
        break;
      case 0x0B0:
        set_stopped(cpu, r.gpr[30], 0xE0);
        pc = call(at::Ground_GetMapGObj, 0x0CC, {9});
        break;
      case 0x0CC:
      case 0x184:
        // From here the roles swap: r31 holds the object and r30 its joint. That is why the last
        // two markings name register 30.
        r.gpr[31] = r.gpr[3];
        set_stopped(cpu, r.gpr[31], 0xC6);
        pc = call(at::Ground_801C0498, pc == 0x0CC ? 0x0E4 : 0x1A0, {});
        break;
      case 0x0E4:
      case 0x1A0:
        // The scale arrives in f1 and the next call replaces it, so the first half-length is
        // finished now and kept in f31, which calls preserve.
        set_fpr(r, 31, ppc::fmuls(scaled(cpu, pc == 0x0E4 ? bg::kFactor89 : bg::kFactor4), half_factor(cpu)));
        pc = call(at::Ground_801C0498, pc == 0x0E4 ? 0x0F8 : 0x1B4, {});
        break;
      case 0x0F8:
      case 0x1B4: {
        const f64 a = scaled(cpu, bg::kFactor89);
        r.gpr[30] = root_joint(cpu, r.gpr[31]);
        // fnmadds negates the whole sum for object 9, giving -(a * half + f31); fmadds leaves it
        // positive for object 4.
        const f64 x = pc == 0x0F8 ? ppc::fnmadds(a, half_factor(cpu), r.fpr[31].ps0)
                                  : ppc::fmadds(a, half_factor(cpu), r.fpr[31].ps0);
        set_fpr(r, 0, x);
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] == 0 ? pc + 0x1C : pc + 0x2C;
        break;
      }
      case 0x114:
      case 0x1D0: pc = assert_to(cpu, self, pc + 0x10, 932); break;
      case 0x124:
      case 0x1E0:
        store_x(cpu, r.gpr[30], r.fpr[0].ps0);
        pc = marking_entry(cpu, r.gpr[30], kLayoutMarks[pc == 0x124 ? 1 : 2]);
        break;
      case 0x17C: pc = call(at::Ground_GetMapGObj, 0x184, {4}); break;
      case 0x238:
        // This slot holds the return address, loaded into r0 and moved to the link register below.
        // All restores must come before r1 is raised, because their offsets count from the lowered
        // stack pointer.
        restore_gpr(cpu, 0, kLayoutFrame + 4);
        restore_fpr(cpu, 31, 32);
        restore_gpr(cpu, 31, 28);
        restore_gpr(cpu, 30, 24);
        r.gpr[1] += kLayoutFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grPelvorn_801E0678", self + pc);
    }
  }
}

// Takes the creator object in r3 and the index to create in r4. The new X is the creator's X minus
// both half-lengths: a creator at 100 with half-length 300 and a new object with half-length 200
// give -400, whose right edge at -200 meets the creator's left edge. An index other than 8, 9 or 4
// is created but not placed.
void grPelvorn_801E03C8(Cpu& cpu) {
  constexpr u32 self = 0x801E03C8, kFrame = 72;
  constexpr u32 kGroupStride[] = {0x000, 0x0B4, 0x168};  // groups of objects 8, 9, 4 from +0x060
  struct Factors {
    u32 own, creator;
  };
  // In the order of the groups. Object 8 follows an object of object 4's length, while 9 and 4
  // follow one of the length that 8 and 9 share.
  constexpr Factors kFactors[] = {
      {bg::kFactor89, bg::kFactor4}, {bg::kFactor89, bg::kFactor89}, {bg::kFactor4, bg::kFactor89}};
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    return call_to_block(cpu, self, target, next, args) - self;
  };
  u32 pc = 0;
  for (;;) {
    // The three placement groups share one shape.
    if (pc >= 0x060 && pc < 0x270 && pc != 0x10C && pc != 0x1C0) {
      // 0x10C and 0x1C0 lie between the groups but are index tests, so the condition above leaves
      // them to the switch.
      const u32 group = pc >= 0x1C8 ? 2 : pc >= 0x114 ? 1 : 0;
      const u32 base = 0x060 + kGroupStride[group];
      const Marking mark{base + 0x58, 29, 5, 4};
      const u32 at_group = pc - base;
      if (in_marking(pc, mark)) {
        pc = marking_block(cpu, "grPelvorn_801E03C8", self, pc, mark);
        continue;
      }
      switch (at_group) {
        case 0x00: pc = call(at::Ground_801C0498, base + 0x04, {}); continue;
        case 0x04:
          // The new object's half-length waits in f30 while the scale is fetched again for the
          // creator's.
          set_fpr(r, 30, ppc::fmuls(scaled(cpu, kFactors[group].own), half_factor(cpu)));
          pc = call(at::Ground_801C0498, base + 0x18, {});
          continue;
        case 0x18: {
          const f64 a = scaled(cpu, kFactors[group].creator);
          // r29 held the creator's joint until now. Its X is already safe in f31, so the register
          // can take the new joint.
          r.gpr[29] = root_joint(cpu, r.gpr[30]);
          set_fpr(r, 0, ppc::fsubs(r.fpr[31].ps0, ppc::fmadds(a, half_factor(cpu), r.fpr[30].ps0)));
          ppc::cmplw(r, 0, r.gpr[29], 0);
          pc = r.gpr[29] == 0 ? base + 0x38 : base + 0x48;
          continue;
        }
        case 0x38: pc = assert_to(cpu, self, base + 0x48, 932); continue;
        case 0x48:
          store_x(cpu, r.gpr[29], r.fpr[0].ps0);
          pc = marking_entry(cpu, r.gpr[29], mark);
          continue;
        case 0xA0:
          r.gpr[0] = 0;
          rt::write8(cpu, r.gpr[31] + 0xC5, 0);
          pc = 0x270;
          continue;
        default: no_block("grPelvorn_801E03C8", self + pc);
      }
    }
    switch (pc) {
      case 0x000:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 64);
        save_fpr(cpu, 30, 56);
        save_gpr(cpu, 31, 52);
        save_gpr(cpu, 30, 48);
        save_gpr(cpu, 29, 44);
        save_gpr(cpu, 28, 40);
        r.gpr[28] = r.gpr[4];
        r.gpr[29] = root_joint(cpu, r.gpr[3]);
        ppc::cmplw(r, 0, r.gpr[29], 0);
        pc = r.gpr[29] != 0 ? 0x044 : 0x034;
        break;
      case 0x034: pc = assert_to(cpu, self, 0x044, 993); break;
      case 0x044:
        // Must be read before the creation call, because the placement below measures from it.
        set_fpr(r, 31, f32_at(cpu, r.gpr[29] + tul_jobj::translate));
        pc = call(at::grPelvorn_801DD534, 0x050, {r.gpr[28]});
        break;
      case 0x050:
      case 0x10C:
      case 0x1C0: {
        constexpr u32 kIndex[] = {8, 9, 4};
        const u32 group = pc == 0x050 ? 0 : pc == 0x10C ? 1 : 2;
        // Only the first test comes straight from the creation call with the new object in r3, so
        // the registers are filled here once for all groups.
        if (pc == 0x050) {
          r.gpr[31] = user_data(cpu, r.gpr[3]);
          r.gpr[30] = r.gpr[3];
        }
        ppc::cmpw(r, 0, r.gpr[28], kIndex[group]);
        const u32 next_test = group == 0 ? 0x10C : group == 1 ? 0x1C0 : 0x270;
        pc = r.gpr[28] == kIndex[group] ? 0x060 + kGroupStride[group] : next_test;
        break;
      }
      case 0x270:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? 0x278 : 0x288;
        break;
      case 0x278: pc = call(at::TUL_GObjGXLink_80390908, 0x288, {r.gpr[30], 3, 0}); break;
      case 0x288:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 64);
        restore_fpr(cpu, 30, 56);
        restore_gpr(cpu, 31, 52);
        restore_gpr(cpu, 30, 48);
        restore_gpr(cpu, 29, 44);
        restore_gpr(cpu, 28, 40);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grPelvorn_801E03C8", self + pc);
    }
  }
}

// Lines up 8, 9 and 4 leftwards, starting from a value of gm_801883C0. Object 8's X is that value
// times (L + half L + half M) / divisor, where L is the length of 8 and 9 and M that of 4. With L
// 400, M 600 and a value of half the divisor, 8 stands at 450, 9 at 50 and 4 at -450.
void grPelvorn_801E1060(Cpu& cpu) {
  constexpr u32 self = 0x801E1060, kFrame = 40;
  // The joint updates of objects 8, 9 and 4: their first block, the marking
  // after the store (the second null test) and the block after them.
  struct Update {
    u32 first, next;
  };
  constexpr Update kUpdates[] = {{0x68, 0xE8}, {0x11C, 0x19C}, {0x1D0, 0x250}};
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    return call_to_block(cpu, self, target, next, args) - self;
  };
  u32 pc = 0;
  for (;;) {
    bool done = false;
    for (const Update& u : kUpdates) {
      // done also stops a pc changed in this turn from matching a later update. The offset u.next
      // lies outside the range and belongs to the switch below.
      if (done || pc < u.first || pc >= u.next) continue;
      done = true;
      const Marking mark{u.first + 0x38, 31, 4, 3};
      if (in_marking(pc, mark)) {
        pc = marking_block(cpu, "grPelvorn_801E1060", self, pc, mark);
        break;
      }
      switch (pc - u.first) {
        case 0x00:
          // A missing object or joint skips only its own store. f30 already includes its step, so
          // the objects after it keep their places.
          ppc::cmplw(r, 0, r.gpr[3], 0);
          pc = r.gpr[3] == 0 ? u.next : u.first + 0x08;
          break;
        case 0x08:
          r.gpr[31] = root_joint(cpu, r.gpr[3]);
          ppc::cmplw(r, 0, r.gpr[31], 0);
          pc = r.gpr[31] == 0 ? u.next : u.first + 0x14;
          break;
        case 0x14: pc = r.gpr[31] == 0 ? u.first + 0x18 : u.first + 0x28; break;
        case 0x18: pc = assert_to(cpu, self, u.first + 0x28, 932); break;
        case 0x28:
          store_x(cpu, r.gpr[31], r.fpr[30].ps0);
          pc = marking_entry(cpu, r.gpr[31], mark);
          break;
        default: no_block("grPelvorn_801E1060", self + pc);
      }
    }
    if (done) continue;
    switch (pc) {
      case 0x000:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 32);
        save_fpr(cpu, 30, 24);
        save_gpr(cpu, 31, 20);
        pc = call(at::gm_801883C0, 0x01C, {});
        break;
      case 0x01C:
        r.fpr[30] = r.fpr[1];
        pc = call(at::Ground_801C0498, 0x024, {});
        break;
      case 0x024:
        set_fpr(r, 0, f32_at(cpu, bg::kFactor89));
        set_fpr(r, 31, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
        pc = call(at::Ground_801C0498, 0x030, {});
        break;
      case 0x030:
        set_fpr(r, 2, f32_at(cpu, bg::kFactor89));
        set_fpr(r, 0, half_factor(cpu));
        set_fpr(r, 1, ppc::fmuls(r.fpr[2].ps0, r.fpr[1].ps0));
        // f31 held one whole length of 8 and 9; this adds half of another, 400 + 200 = 600 in the
        // example.
        set_fpr(r, 31, ppc::fmadds(r.fpr[1].ps0, r.fpr[0].ps0, r.fpr[31].ps0));
        pc = call(at::Ground_801C0498, 0x044, {});
        break;
      case 0x044: {
        set_fpr(r, 0, f32_at(cpu, bg::kFactor4));
        r.gpr[3] = 8;
        set_fpr(r, 2, half_factor(cpu));
        set_fpr(r, 1, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
        set_fpr(r, 0, f32_at(cpu, bg::kDivisor));
        // Adds half of object 4's length, 600 + 300 = 900, which is the travel of object 8 over
        // the full divisor.
        set_fpr(r, 1, ppc::fmadds(r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[31].ps0));
        set_fpr(r, 0, ppc::fdivs(r.fpr[1].ps0, r.fpr[0].ps0));
        // From here on f30 is no longer the scene value but the running X, which each later object
        // lowers further.
        set_fpr(r, 30, ppc::fmuls(r.fpr[30].ps0, r.fpr[0].ps0));
        pc = call(at::Ground_GetMapGObj, 0x068, {8});
        break;
      }
      case 0x0E8:
      case 0x19C: pc = call(at::Ground_801C0498, pc + 4, {}); break;
      case 0x0EC:
      case 0x1A0:
        set_fpr(r, 2, f32_at(cpu, pc == 0x0EC ? bg::kFactor89 : bg::kFactor4));
        set_fpr(r, 0, half_factor(cpu));
        set_fpr(r, 1, ppc::fmuls(r.fpr[2].ps0, r.fpr[1].ps0));
        set_fpr(r, 31, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
        pc = call(at::Ground_801C0498, pc + 0x14, {});
        break;
      case 0x100:
      case 0x1B4: {
        const u32 index = pc == 0x100 ? 9 : 4;
        set_fpr(r, 2, f32_at(cpu, bg::kFactor89));
        r.gpr[3] = index;
        set_fpr(r, 0, half_factor(cpu));
        set_fpr(r, 1, ppc::fmuls(r.fpr[2].ps0, r.fpr[1].ps0));
        set_fpr(r, 0, ppc::fmadds(r.fpr[1].ps0, r.fpr[0].ps0, r.fpr[31].ps0));
        // Subtracts both half-lengths from the previous X: 450 - 400 = 50 for object 9, then 50 -
        // 500 = -450 for object 4.
        set_fpr(r, 30, ppc::fsubs(r.fpr[30].ps0, r.fpr[0].ps0));
        pc = call(at::Ground_GetMapGObj, pc + 0x1C, {index});
        break;
      }
      case 0x250:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 32);
        restore_fpr(cpu, 30, 24);
        restore_gpr(cpu, 31, 20);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grPelvorn_801E1060", self + pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
