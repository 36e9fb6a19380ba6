// The surface sound and effect commands in lockstep against guest code
// written from their steps: every combination of the service's result and
// reports, both flag bits of the command, and channel kinds that the sound
// command plays or steps over in two words.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub25c_scene.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25c_surface_commands();
const korv::testing::GuestCode& guest_code_sub25c_surface_service();
const korv::testing::GuestCode& guest_code_sub25c_effect_spawn();
const korv::testing::GuestCode& guest_code_sub25c_rumble();
const korv::testing::GuestCode& guest_code_sub25b_sound_standins();

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 kLog = 0x80510000, kAnswers = 0x80512000, kReports = 0x80513300, kParts = 0x80471000;
constexpr u32 kLeft = 0xDEADBEEF, kNone = 0xFFFFFFFF;

TEST(Sub25cSurfaceLockstep, ReportsFlagsAndChannels) {
  struct Report {
    u32 result, sound, flag, effect;
  };
  // A result of 5 and a flag of 2 tell a test for nonzero apart from a comparison with 1.
  const Report reports[] = {
      {1, 0x1234, 1, 0x56}, {1, kNone, 1, 7},        {1, kNone, 0, kNone},  {0, kLeft, kLeft, kLeft},
      {0, 0x1234, 0, 9},    {5, 0x99, kLeft, kLeft}, {1, 0x1234, 2, kLeft}, {0, kLeft, 0, 0x30},
  };
  for (const u32 handler : {0x80072CD8u, 0x80072E4Cu}) {
    for (const Report& r : reports) {
      // Counted from the top of the word, bits 14 and 15 are the shifts 17 and 16 used below.
      for (const u32 bits : {0u, 1u, 2u, 3u}) {  // word 0 bits 14 and 15
        for (const u32 kind : {0u, 2u, 6u, 8u, 200u}) {
          SCOPED_TRACE(fmt::format("{:#x} result {} sound {:#x} flag {:#x} effect {:#x} bits {} kind {}", handler,
                                   r.result, r.sound, r.flag, r.effect, bits, kind));
          testing::LockstepBench bench;
          bench.load(guest_code_sub25c_surface_commands());
          bench.load(guest_code_sub25c_surface_service());
          bench.load(guest_code_sub25c_effect_spawn());
          bench.load(guest_code_sub25c_rumble());
          bench.load(guest_code_sub25b_sound_standins());
          bench.register_unit("vantor/ft/ftaction");
          rt::Cpu& cpu = bench.cpu();
          rt::write32(cpu, kLog, kLog + 0x100);
          rt::write32(cpu, 0x80520014, 0);
          // The sound command runs as its port on both sides: its call sites, one per start function.
          u32 at = 0x80071B50;
          for (const u32 start :
               {0x80088148u, 0x80088478u, 0x800881D8u, 0x80088510u, 0x800885A8u, 0x80088640u, 0x80088328u}) {
            // A bl holds its distance from its own address, so each word is built from the site as
            // well as the target. The seven sites run from 0x80071B50 to 0x80071B68.
            rt::write32(cpu, at, bl_word(at, start));
            at += 4;
          }
          rt::write32(cpu, kGObj + 0x2C, kFighter);
          rt::write32(cpu, kState + 8, kScript);
          // The parts bytes hang off a chain: fighter +0x10C to the kind data, and its +0x8 to
          // kParts. The two bytes differ, so reading one for the other shows.
          rt::write32(cpu, kFighter + 0x10C, kKindData);
          rt::write32(cpu, kKindData + 0x8, kParts);
          rt::write8(cpu, kParts + 0x13, 0x33);
          rt::write8(cpu, kParts + 0x14, 0x44);
          for (const u32 handle : {0x2144u, 0x2148u, 0x214Cu, 0x2150u, 0x2154u, 0x2158u, 0x2160u})
            rt::write32(cpu, kFighter + handle, 0xA0A0A0A0);
          rt::write32(cpu, kReports + 0, r.sound);
          rt::write32(cpu, kReports + 4, r.flag);
          rt::write32(cpu, kReports + 8, r.effect);
          // Slot 60 is 0x805120F0 and slot 61 is 0x805120F4; the handler under test decides which
          // one holds the result.
          rt::write32(cpu, kAnswers + 4 * (handler == 0x80072CD8 ? 60 : 61), r.result);
          // The kind has eight bits, 18 to 25 from the bottom, so 200 still fits under the opcode.
          // Kind 2 with both flag bits gives 0xDC0BBEEF.
          rt::write32(cpu, kScript, (0x37u << 26) | (kind << 18) | (bits << 16) | 0xBEEF);
          rt::write32(cpu, kScript + 4, 0x00012345);
          rt::write32(cpu, kScript + 8, 0x7777A1B2);
          rt::write32(cpu, kScript + 12, 0x13579BDF);
          cpu.regs.gpr[3] = kGObj;
          cpu.regs.gpr[4] = kState;
          sub25b_tests::expect_clean(bench, handler);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
