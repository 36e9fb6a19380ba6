// Which scrolling background object (8, 9 or 4, first match in that order)
// covers an X: the match camera's interest X or the X at a given address.
// Each object covers the open interval of its half-length around its root
// joint's X. Both run block by block.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grpelvorn/blocks.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

constexpr u32 kCoverText = 0x804D4668;
constexpr u32 kNoCoverReport = 0x803E21C4;

// One object's blocks, as offsets from the function's address.
struct Band {
  u32 k, factor;
  u32 call, test, joint, fail_assert, x, lower, second, upper, result, next;
};

struct Lookup {
  const char* name;
  u32 self, frame;
  Band bands[3];
  // Offsets of the path when no band matches. For the camera lookup none_after equals minus_one,
  // as its assert leads straight to the -1 result; the position lookup reports first and asserts
  // second.
  u32 none, none_after, minus_one, exit;
  bool from_camera;
};

// Block 0 belongs to the prologue and the camera call, so the first band starts at 0x020. In
// kPosition the first band starts at 0 and runs the prologue itself.
constexpr Lookup kCamera{
    "grPelvorn_801E08CC",
    0x801E08CC,
    80,
    {{8, background::kFactor89, 0x020, 0x02C, 0x034, 0x040, 0x050, 0x058, 0x070, 0x074, 0x08C, 0x094},
     {9, background::kFactor89, 0x094, 0x09C, 0x0A4, 0x0B0, 0x0C0, 0x0C8, 0x0E0, 0x0E4, 0x0FC, 0x104},
     {4, background::kFactor4, 0x104, 0x10C, 0x114, 0x120, 0x130, 0x138, 0x150, 0x154, 0x16C, 0x174}},
    0x174,
    0x188,
    0x188,
    0x18C,
    true};

constexpr Lookup kPosition{
    "grPelvorn_801E0A74",
    0x801E0A74,
    56,
    {{8, background::kFactor89, 0x000, 0x024, 0x02C, 0x038, 0x048, 0x050, 0x06C, 0x070, 0x08C, 0x094},
     {9, background::kFactor89, 0x094, 0x09C, 0x0A4, 0x0B0, 0x0C0, 0x0C8, 0x0E4, 0x0E8, 0x104, 0x10C},
     {4, background::kFactor4, 0x10C, 0x114, 0x11C, 0x128, 0x138, 0x140, 0x15C, 0x160, 0x17C, 0x184}},
    0x184,
    0x194,
    0x1A8,
    0x1AC,
    false};

// Saves only the registers this variant uses, and epilogue must mirror it slot for slot. The
// position lookup keeps its address argument in r30 across the calls.
void prologue(Cpu& cpu, const Lookup& l) {
  rt::Regs& r = cpu.regs;
  enter_frame(cpu, l.frame);
  if (l.from_camera) {
    save_fpr(cpu, 31, 72);
    save_fpr(cpu, 30, 64);
    save_gpr(cpu, 31, 60);
  } else {
    save_fpr(cpu, 31, 48);
    save_gpr(cpu, 31, 44);
    save_gpr(cpu, 30, 40);
    r.gpr[30] = r.gpr[3];
  }
}

void epilogue(Cpu& cpu, const Lookup& l) {
  rt::Regs& r = cpu.regs;
  restore_gpr(cpu, 0, l.frame + 4);
  if (l.from_camera) {
    restore_fpr(cpu, 31, 72);
    restore_fpr(cpu, 30, 64);
    restore_gpr(cpu, 31, 60);
  } else {
    restore_fpr(cpu, 31, 48);
    restore_gpr(cpu, 31, 44);
    restore_gpr(cpu, 30, 40);
  }
  r.gpr[1] += l.frame;
  r.lr = r.gpr[0];
}

// The tested X: the camera's, kept in f31, or the word at r30 read now.
f64 tested_x(Cpu& cpu, const Lookup& l) { return l.from_camera ? cpu.regs.fpr[31].ps0 : f32_at(cpu, cpu.regs.gpr[30]); }

// The band block at `pc` of object b, if it is one; gives the next offset.
bool band_block(Cpu& cpu, const Lookup& l, const Band& b, u32& pc) {
  rt::Regs& r = cpu.regs;
  // The camera lookup already holds the tested X in f31, so its joint X goes to f30.
  const u32 joint_x_reg = l.from_camera ? 30 : 31;
  // Reads the scale from f1, so it is valid only in the blocks entered directly from
  // Ground_801C0498.
  const auto half = [&] {
    const f64 a = ppc::fmuls(f32_at(cpu, b.factor), r.fpr[1].ps0);
    return std::pair{a, f32_at(cpu, background::kHalf)};
  };
  if (pc == b.call) {
    if (pc == 0 && !l.from_camera) prologue(cpu, l);
    // The camera call wrote its vector at r1 + 32. Its X is loaded once, for object 8, and stays
    // in f31 for the other bands.
    if (l.from_camera && b.k == 8) set_fpr(r, 31, f32_at(cpu, r.gpr[1] + 32));
    pc = call_to_block(cpu, l.self, at::Ground_GetMapGObj, b.test, {b.k}) - l.self;
  } else if (pc == b.test) {
    ppc::cmplw(r, 0, r.gpr[3], 0);
    pc = r.gpr[3] != 0 ? b.joint : b.next;
  } else if (pc == b.joint) {
    r.gpr[31] = root_joint(cpu, r.gpr[3]);
    ppc::cmplw(r, 0, r.gpr[31], 0);
    pc = r.gpr[31] != 0 ? b.x : b.fail_assert;
  } else if (pc == b.fail_assert) {
    pc = call_to_block(cpu, l.self, at::__assert, b.x, {data::kJointHeaderFile, 993, data::kNullJoint}) - l.self;
  } else if (pc == b.x) {
    set_fpr(r, joint_x_reg, f32_at(cpu, r.gpr[31] + tul_jobj::translate));
    pc = call_to_block(cpu, l.self, at::Ground_801C0498, b.lower, {}) - l.self;
  } else if (pc == b.lower) {
    const auto [a, g] = half();
    const f64 x = tested_x(cpu, l);
    // fnmsubs gives joint X - a * g. A joint at 100 with half-length 200 has bounds -100 and 300;
    // an X of exactly -100 fails and -99 passes.
    const f64 lower = ppc::fnmsubs(a, g, r.fpr[joint_x_reg].ps0);
    set_fpr(r, 0, lower);
    pc = fcmp_greater(r, x, lower) ? b.second : b.next;
  } else if (pc == b.second) {
    pc = call_to_block(cpu, l.self, at::Ground_801C0498, b.upper, {}) - l.self;
  } else if (pc == b.upper) {
    const auto [a, g] = half();
    const f64 x = tested_x(cpu, l);
    const f64 upper = ppc::fmadds(a, g, r.fpr[joint_x_reg].ps0);
    set_fpr(r, 0, upper);
    pc = fcmp_less(r, x, upper) ? b.result : b.next;
  } else if (pc == b.result) {
    r.gpr[3] = b.k;
    pc = l.exit;
  } else {
    return false;
  }
  return true;
}

void lookup(Cpu& cpu, const Lookup& l) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = 0;
  for (;;) {
    if (l.from_camera && pc == 0) {
      prologue(cpu, l);
      pc = call_to_block(cpu, l.self, at::Camera_GetTransformInterest, 0x020, {r.gpr[1] + 32}) - l.self;
      continue;
    }
    bool handled = false;
    // The short circuit matters: band_block changes pc, and without it a later band could run a
    // second block in the same turn.
    for (const Band& b : l.bands) handled = handled || band_block(cpu, l, b, pc);
    if (handled) continue;
    if (pc == l.none) {
      if (l.from_camera) {
        pc = call_to_block(cpu, l.self, at::__assert, l.none_after, {data::kFileName, 2476, kCoverText}) - l.self;
      } else {
        // OSReport takes variable arguments, and this flag tells it that none are in
        // floating-point registers.
        clear_float_args_flag(cpu);
        pc = call_to_block(cpu, l.self, at::OSReport, l.none_after, {kNoCoverReport}) - l.self;
      }
    } else if (!l.from_camera && pc == l.none_after) {
      pc = call_to_block(cpu, l.self, at::__assert, l.minus_one, {data::kFileName, 2507, kCoverText}) - l.self;
    } else if (pc == l.minus_one) {
      // The result is -1 when no band matched. The bounds are strict, so an X exactly on the edge
      // shared by two touching objects ends here too.
      r.gpr[3] = 0xFFFFFFFF;
      pc = l.exit;
    } else if (pc == l.exit) {
      epilogue(cpu, l);
      leave_block_port(cpu, entry_lr);
      return;
    } else {
      no_block(l.name, l.self + pc);
    }
  }
}

}  // namespace

// Takes no argument and leaves the index in r3.
void grPelvorn_801E08CC(Cpu& cpu) { lookup(cpu, kCamera); }

// Takes the address of a float X in r3. The value is read again for each bound, so it must stay
// valid throughout the call.
void grPelvorn_801E0A74(Cpu& cpu) { lookup(cpu, kPosition); }

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
