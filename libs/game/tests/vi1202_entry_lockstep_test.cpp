// The vi1202 cut-scene's entry in lockstep against guest code written from
// its steps, in both floating-point modes: every call from its site (the
// trophy look-ups, the setters' dirty calls and the archive loads each from
// several), the negated translations and rotation, the trophy scale rounded
// after each step over plain, infinite, NaN, signalling-NaN, zero and tiny
// values, and the flags of both setter forms.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vi1202_entry_lockstep();

namespace korv::game::vi1202_entry_lockstep {
namespace {

constexpr u32 kEnter = 0x80321300;
// The stand-ins' state: counts of objects handed out, the flags of the
// archive-2 joint and of the posed child, and the trophy values (doubles).
constexpr u32 kState = 0x80700000, kJ2Flags = kState + 0x10, kPosedFlags = kState + 0x14, kTrophy = 0x80730000;
constexpr u32 kScene1 = 0x80800000, kScene3 = 0x80900000, kJointDesc2 = 0x80880000, kAttachJoint = 0x80752000;

// Returns the old count and stores the next, so the first caller after a reset gets 0. The count
// is a guest word rather than a C++ variable, so restoring guest memory restores it too.
u32 next(rt::Cpu& c, u32 counter) {
  const u32 n = rt::read32(c, counter);
  rt::write32(c, counter, n + 1);
  return n;
}
void create(rt::Cpu& c) { c.regs.gpr[3] = 0x80710000 + 0x100 * next(c, kState); }
// The first load after a reset (n == 0) is archive 2's joint and takes kJ2Flags; later ones get 0.
// Each joint points at a child 0x200 above it, which carries kPosedFlags. For n = 1 the joint is
// 0x80720400, its child 0x80720600 and the child's flags word 0x80720614.
void load_joint(rt::Cpu& c) {
  const u32 n = next(c, kState + 4);
  const u32 j = 0x80720000 + 0x400 * n;
  rt::write32(c, j + 0x10, j + 0x200);
  rt::write32(c, j + 0x14, n == 0 ? rt::read32(c, kJ2Flags) : 0);
  rt::write32(c, j + 0x200 + 0x14, rt::read32(c, kPosedFlags));
  c.regs.gpr[3] = j;
}
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = 0x80740000 + 0x20 * next(c, kState + 8); }
void camera(rt::Cpu& c) { c.regs.gpr[3] = 0x80750000; }
void light(rt::Cpu& c) { c.regs.gpr[3] = 0x80751000; }
void load_symbols(rt::Cpu& c) {
  const u32 to = c.regs.gpr[4];
  // The destination in r4 tells the three archive loads apart, so the answer doesn't depend on
  // their order.
  rt::write32(c, to, to == 0x804D7040 ? kScene1 : to == 0x804D7044 ? kScene3 : kJointDesc2);
  c.regs.gpr[3] = 1;
}
void model_loader(rt::Cpu& c) { rt::write32(c, 0x804D704C, kAttachJoint); }
void trophy(rt::Cpu& c) {
  // The value is planted and read as raw bits, since a NaN's payload is part of what the cases
  // vary.
  const f64 v = std::bit_cast<f64>(rt::read64(c, kTrophy + 8 * c.regs.gpr[4]));
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

struct Vi1202EntryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Vi1202EntryLockstep() {
    bench.load(guest_code_vi1202_entry_lockstep());
    bench.register_unit("vantor/vi/vi1202");
    bench.register_port(0x803901F0, create, rt::return_kind::r3);
    bench.register_port(0x80370E44, load_joint, rt::return_kind::r3);
    bench.register_port(0x8038FD54, setup_proc, rt::return_kind::r3);
    bench.register_port(0x80013B14, camera, rt::return_kind::r3);
    bench.register_port(0x80011AC4, light, rt::return_kind::r3);
    bench.register_port(0x80016C64, load_symbols, rt::return_kind::r3);
    bench.register_port(0x80321178, model_loader, rt::return_kind::none);
    bench.register_port(0x803060BC, trophy, rt::return_kind::f1);
    // These leave the registers alone. The assert routine isn't among them: both trees load with a
    // child, and no case sets the quaternion flag 0x00020000, so no assert is reached.
    for (const u32 callee : {0x80023694u, 0x800236DCu, 0x8005B4B8u, 0x8006737Cu, 0x80023F28u, 0x80024E50u,
                             0x803124BCu, 0x80390A70u, 0x8039069Cu, 0x8039075Cu, 0x803678CCu, 0x80367B08u,
                             0x80367AB8u, 0x803732E8u, 0x800C6AFCu, 0x8000C1C0u, 0x8000C290u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    lay_out();
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void lay_out() {
    rt::Cpu& c = cpu();
    rt::write32(c, kScene1 + 0, kScene1 + 0x100);
    rt::write32(c, kScene1 + 0x100, kScene1 + 0x180);  // one model set
    rt::write32(c, kScene1 + 0x104, 0);
    rt::write32(c, kScene1 + 4, kScene1 + 0x200);
    rt::write32(c, kScene1 + 0x200, 0x80820000);  // camera description
    rt::write32(c, kScene1 + 0x204, kScene1 + 0x280);
    rt::write32(c, kScene1 + 0x280, 0x80821000);  // camera animation
    rt::write32(c, kScene1 + 8, kScene1 + 0x300);
    rt::write32(c, kScene3 + 0, kScene3 + 0x100);
    rt::write32(c, kScene3 + 0x100, kScene3 + 0x200);
    rt::write32(c, kScene3 + 0x200, 0x80901000);  // archive 3's joint description
    // All three kinds are 0x80 or more, so a sign-extending read would show: 0x9C would become
    // 0xFFFFFF9C.
    rt::write8(c, 0x804D7849, 0x9C);
    rt::write8(c, 0x804D784A, 0xA7);
    rt::write8(c, 0x804D784B, 0xB3);
    rt::write32(c, 0x804DE140, std::bit_cast<u32>(12.5f));
  }
};

constexpr f64 kInf = std::numeric_limits<f64>::infinity();
f64 bits(u64 b) { return std::bit_cast<f64>(b); }

TEST_F(Vi1202EntryLockstep, TheEntryAndItsTrophyPose) {
  struct Case {
    const char* what;
    f32 s0, s1;
    f64 t[6];
    u32 j2_flags, posed_flags;
  };
  // The signalling NaN has its quiet bit clear and only bit 29 set, the lowest fraction bit that a
  // single can hold. Its payload therefore isn't lost merely by narrowing the double.
  const f64 quiet = bits(0x7FF8123400000000), signalling = bits(0x7FF0000020000000);
  const std::vector<Case> cases = {
      {"rounded at each step", 1.907f, 1.744f, {1.5, -2.25, 1.0e-3, 10.53, 6.08, 0.75}, 0, 0},
      {"infinite scale", 1.907f, 1.744f, {1.5, -2.25, 1.0e-3, 0.0, 6.08, 0.75}, 0x40, 0x40},
      {"negative infinite scale", 1.3f, 0.7f, {0.0, 0.0, 0.0, -0.0, 6.08, -0.0}, 0x00800040, 0},
      {"zero times infinity", 1.907f, 1.744f, {-0.0, 2.0, 3.0, 0.0, 0.0, 4.0}, 0x02000000, 0x02000000},
      {"NaN results", 1.907f, 1.744f, {signalling, quiet, -quiet, 2.0, quiet, signalling}, 0x00800000, 0x40},
      {"NaN constant", std::numeric_limits<f32>::quiet_NaN(), 1.744f, {1.0, 1.0, 1.0, 3.0, 5.0, 1.0}, 0, 0},
      {"underflow", 1.0e-20f, 1.0e-30f, {1.0e30, -1.0e-40, 1.0e40, 3.0e38, 1.0e-10, 1.0e-45}, 0, 0},
      {"overflow", 3.0e38f, 2.0f, {-kInf, kInf, 5.0, 1.0e-30, 1.0e30, -kInf}, 0, 0x00800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::Cpu& m = cpu();
    // Without this reset the first joint load would not see n == 0, and j2_flags would reach no
    // joint.
    for (u32 w = 0; w < 3; ++w) rt::write32(m, kState + 4 * w, 0);
    rt::write32(m, kJ2Flags, c.j2_flags);
    rt::write32(m, kPosedFlags, c.posed_flags);
    rt::write32(m, 0x804DE138, std::bit_cast<u32>(c.s0));
    rt::write32(m, 0x804DE13C, std::bit_cast<u32>(c.s1));
    for (u32 k = 0; k < 6; ++k) rt::write64(m, kTrophy + 8 * k, std::bit_cast<u64>(c.t[k]));
    // Cleared so that the attachment joint can only come from this case's model_loader call.
    rt::write32(m, 0x804D704C, 0);
    m.regs.fpr[31] = {-7.0, 9.0};
    testing::expect_clean_check(bench, checked, c.what, kEnter, {});
  });
}

}  // namespace
}  // namespace korv::game::vi1202_entry_lockstep
