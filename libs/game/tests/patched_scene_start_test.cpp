// The scene start under Common/AllocSceneBuffer, in lockstep with its guest
// code, in both floating-point modes (the frame period is computed in
// floating point): with the game's li r0, 0 the buffer word is not touched;
// with the code every scene gets a fresh 128-byte buffer, and only the first
// frees the one that word held.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_scene_start();

namespace korv::game::patched_scene_start {
namespace {

constexpr u32 kStart = 0x801A4BD4, kSite = 0x801A4CB4, kBufferWord = 0x804D6664;
constexpr u32 kAllocs = 0x80780000;  // the stand-in allocator's next address, in guest memory

u32 g_gobj = 0;
std::vector<u32> g_freed;
void convert(rt::Cpu& c) {
  const u64 v = u64(c.regs.fpr[1].ps0);
  c.regs.gpr[3] = u32(v >> 32);
  c.regs.gpr[4] = u32(v);
}
void nothing(rt::Cpu&) {}
void links(rt::Cpu& c) { c.regs.gpr[3] = 0x1234; }
void create(rt::Cpu& c) { c.regs.gpr[3] = g_gobj; }
void free_block(rt::Cpu& c) { g_freed.push_back(c.regs.gpr[3]); }
void alloc(rt::Cpu& c) {
  const u32 at = rt::read32(c, kAllocs);
  rt::write32(c, kAllocs, at + c.regs.gpr[3]);
  c.regs.gpr[3] = at;
}

struct PatchedSceneStart : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_scene_start().symbol("alloc_scene_buffer"); }
  PatchedSceneStart() {
    bench.load(guest_code_patched_scene_start());
    const std::pair<u32, rt::HostFn> stand_ins[] = {
        {0x80322E54, convert}, {0x80019880, nothing},    {0x803912E0, nothing}, {0x803912A8, links},
        {0x803A44A4, nothing}, {0x80391304, nothing},    {0x80392474, nothing}, {0x802FF78C, nothing},
        {0x803901F0, create},  {0x8038FD54, nothing},    {0x801A3E88, nothing}, {0x8002835C, nothing},
        {0x80014534, nothing}, {0x8037F1B0, free_block}, {0x8037F1E4, alloc}};
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3_r4);
    const patched::PatchedFunction& row = patched_fixture::row("gm_801A4BD4");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(code(), code() + 4 * 26);
    rt::write32(cpu(), 0x800000F8, 162000000);
    rt::write64(cpu(), 0x804DA9F0, 0x4330000000000000);
    rt::write32(cpu(), 0x804DA9E8, 0x3C888889);  // 1/60
    rt::write32(cpu(), kAllocs, 0x80600000);
  }
};

TEST_F(PatchedSceneStart, EveryScenesBuffer) {
  struct Case {
    const char* what;
    bool patched;
    u32 gobj, before, freed;
  };
  // In order: the once-flag stays set from the first patched scene on.
  const Case cases[] = {
      {"the game's word", false, 0x80450000, 0x80512340, 0},
      {"the first scene with the code", true, 0x80450000, 0x80512340, 0x80512340},
      {"a second scene", true, 0, 0x80600080, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(std::span(cases), [&](const Case& c) {
    g_gobj = c.gobj;
    g_freed.clear();
    rt::write32(cpu(), kBufferWord, c.before);
    rt::write32(cpu(), kAllocs, 0x80600000 + (c.freed || !c.patched ? 0 : 0x80));
    if (c.patched) {
      patched_fixture::place_insert(cpu(), kSite, code(), 26);
    } else {
      rt::write32(cpu(), kSite, 0x38000000);
      rt::write32(cpu(), code() + 8, 0);  // a new run: the once-flag clear
    }
    testing::expect_clean_check(bench, checked, c.what, kStart, {0x803DAB00});
    EXPECT_EQ(rt::read32(cpu(), kBufferWord), c.patched ? 0x80600000 + (c.freed ? 0 : 0x80) : c.before);
    EXPECT_EQ(g_freed, (c.freed ? std::vector<u32>{c.freed, c.freed} : std::vector<u32>{}));
    EXPECT_EQ(rt::read32(cpu(), code() + 8), c.patched ? 0x01000000u : 0u) << "the once-flag";
    EXPECT_EQ(rt::read32(cpu(), 0x804D672C), c.gobj);
  });
}

TEST_F(PatchedSceneStart, TheRowIsItsCodeLessItsOnceFlag) {
  std::vector<u32> words = patched_fixture::code_words(guest_code_patched_scene_start(), "alloc_scene_buffer", 26);
  EXPECT_EQ(patched::find_patched_version(kStart, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("gm_801A4BD4"));
  words[2] = 1;  // the flag set in the list
  EXPECT_EQ(patched::find_patched_version(kStart, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("gm_801A4BD4"));
}

}  // namespace
}  // namespace korv::game::patched_scene_start
