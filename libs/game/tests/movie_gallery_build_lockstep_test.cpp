// The movie gallery's buffer allocation, movie camera render callback and
// model-and-entries builder in lockstep against guest code written from
// their steps, in both floating-point modes: every call from its site (the
// builder's callees each from two), the proc flag bits over every pair of
// low bits, the stores of the gallery and entry records, and the camera's
// states, current-camera answers and render passes.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the port's three gallery routines in lockstep with guest code supplied by this function, so
// a difference in calls, stores or results fails the case. Both sides call the same small callees,
// whose answers come from counters and words in guest memory at kState. A test writes the inputs
// there and in the gallery's data, then hands the routine's address and arguments to
// expect_clean_check, once for each case and floating-point mode.
const korv::testing::GuestCode& guest_code_movie_gallery_build_lockstep();

namespace korv::game::movie_gallery_build_lockstep {
namespace {

constexpr u32 kBuffer = 0x80258940, kCameraRender = 0x8025896C, kBuild = 0x8025963C;
// The stand-ins' state: counts handed out and what the allocator and the
// current-camera call answer.
constexpr u32 kState = 0x80700000, kAllocAnswer = kState + 0x10, kCurrentAnswer = kState + 0x14;
constexpr u32 kModel = 0x80A00000, kData = 0x80A80000, kCamGObj = 0x80A30000, kCamera = 0x80C00000;

// Answers the old count and stores the next one. With the count in guest memory, a callee's answer
// depends on guest state alone, so port and guest code starting from equal memory are handed equal
// addresses.
u32 next(rt::Cpu& c, u32 counter) {
  const u32 n = rt::read32(c, counter);
  rt::write32(c, counter, n + 1);
  return n;
}
// Tells the requests apart by size: 2560000 bytes is the movie buffer, whose answer the test
// picks, 36 bytes is the gallery's data, and other sizes are entry records spaced 0x100 apart.
void alloc(rt::Cpu& c) {
  const u32 size = c.regs.gpr[3];
  c.regs.gpr[3] = size == 2560000 ? rt::read32(c, kAllocAnswer)
                  : size == 36    ? kData
                                  : 0x80A90000 + 0x100 * next(c, kState);
}
// The first object created is 0x80A00000, the same address as kModel; the next two are the entries
// at +0x100 and +0x200.
void create(rt::Cpu& c) { c.regs.gpr[3] = 0x80A00000 + 0x100 * next(c, kState + 4); }
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + 0x400 * next(c, kState + 8); }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + 0x20 * next(c, kState + 12); }
void set_current(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCurrentAnswer); }
void nothing(rt::Cpu&) {}

struct GalleryBuildLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GalleryBuildLockstep() {
    bench.load(guest_code_movie_gallery_build_lockstep());
    bench.register_unit("vantor/mn/mngallery");
    bench.register_port(0x8037F1E4, alloc, rt::return_kind::r3);
    bench.register_port(0x803901F0, create, rt::return_kind::r3);
    bench.register_port(0x80370E44, load_joint, rt::return_kind::r3);
    bench.register_port(0x8038FD54, setup_proc, rt::return_kind::r3);
    bench.register_port(0x80368458, set_current, rt::return_kind::r3);
    for (const u32 callee : {0x80374A88u, 0x803676F8u, 0x80368608u, 0x803A54ECu, 0x80390A70u, 0x8039069Cu,
                             0x8036FB5Cu, 0x8036F8BCu, 0x80370928u, 0x80390B68u, 0x802591BCu})
      bench.register_port(callee, nothing, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // Four words for the model and four for the entries: a joint description followed by three
    // animation pointers.
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(c, 0x804A0BA0 + 4 * i, 0x80E00000 + 0x10 * i);
      rt::write32(c, 0x804A0BB0 + 4 * i, 0x80E10000 + 0x10 * i);
    }
    rt::write8(c, 0x804D7849, 0x9C);
    rt::write32(c, 0x804DF9E0 - 0x1000, 0);  // the guest code's 0.0
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GalleryBuildLockstep, MovieBuffer) {
  struct Case {
    const char* what;
    u32 answer;
  };
  const std::vector<Case> cases = {{"a buffer", 0x80F12340}, {"none", 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAllocAnswer, c.answer);
    // The old word is neither answer, so even the failing allocation has to show its store of 0.
    rt::write32(cpu(), 0x804D6C8C, 0xDEADBEEF);
    testing::expect_clean_check(bench, checked, c.what, kBuffer, {});
  });
}

TEST_F(GalleryBuildLockstep, MovieCameraRender) {
  struct Case {
    const char* what;
    u8 state;
    u32 current, pass;
  };
  // State 3 is the one that draws. 0x83 has the same low bits and would pass for it if the byte
  // were masked. The answer 0x80000000 is nonzero only in its top bit, so a test of the low byte
  // or for a positive number would take it as a failure.
  const std::vector<Case> cases = {
      {"opening", 0, 1, 0},         {"choosing", 1, 1, 1},         {"closing", 2, 1, 2},
      {"closed", 4, 1, 0},          {"no such state", 0x83, 1, 0}, {"movie", 3, 1, 0},
      {"movie, pass 2", 3, 0x80000000, 2}, {"movie, not current", 3, 0, 0x80000001},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), 0x804D6C88, kModel);
    // The state is read through the model object's data pointer, while the camera comes from the
    // object passed as the first argument.
    rt::write32(cpu(), kModel + 0x2C, kData);
    rt::write8(cpu(), kData + 0x14, c.state);
    rt::write32(cpu(), kCamGObj + 0x28, kCamera);
    rt::write32(cpu(), kCurrentAnswer, c.current);
    testing::expect_clean_check(bench, checked, c.what, kCameraRender, {kCamGObj, c.pass});
  });
}

TEST_F(GalleryBuildLockstep, ModelAndEntries) {
  struct Case {
    const char* what;
    // Here proc_byte is the byte before the call. The flag's low two bits replace its bits 0x30:
    // flag 0x03 turns 0x24 into 0x34, and flag 0xFC turns 0x30 into 0x00.
    u8 flag, proc_byte;
  };
  const std::vector<Case> cases = {
      {"no bits", 0x00, 0xDB}, {"low bit", 0x01, 0xFF}, {"high bit", 0xFE, 0x00}, {"both bits", 0x03, 0x24},
      {"upper bits only", 0xFC, 0x30},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::Cpu& m = cpu();
    // Restarts the four counters so the three procs land on the addresses prepared below. The
    // allocator and current-camera answers, at +0x10 and +0x14, are left alone.
    for (u32 w = 0; w < 4; ++w) rt::write32(m, kState + 4 * w, 0);
    rt::write8(m, 0x804D783F, c.flag);
    for (u32 p = 0; p < 3; ++p) rt::write8(m, 0x80D00000 + 0x20 * p + 0x0D, c.proc_byte);
    // Fills the 36 bytes of gallery data, so a field the builder leaves unwritten keeps the
    // pattern and not a value from the previous case.
    for (u32 a = kData; a < kData + 0x24; a += 4) rt::write32(m, a, 0x5A5A5A5A);
    testing::expect_clean_check(bench, checked, c.what, kBuild, {});
  });
}

}  // namespace
}  // namespace korv::game::movie_gallery_build_lockstep
