// The surface sound and effect commands: the reports of the stage-collision
// service through the handler's frame, the sound command run on a command
// assembled there, the effect at the kind's part (or the command's fallback
// effect), the script's own command run as a sound command when the service
// asks for it, and the three steps made when it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 ftAction_80072CD8 = 0x80072CD8, ftAction_80072E4C = 0x80072E4C;
constexpr u32 kSurface = 0x80084BFC, kSurfaceOther = 0x80084C38, kSound = 0x80071B50, kSpawn = 0x8009F834;
constexpr u32 kPlay = 0x80088148, kRumble = 0x8007EBAC;
constexpr u32 kNone = 0xFFFFFFFF, kUnwritten = 0xDEADBEEF;
constexpr u32 kParts = 0x80471000;

// result is what the service returns in r3. It counts as a yes when nonzero, not just when it is
// 1, and the flag is heeded even when it is 0.
struct Report {
  u32 result;
  u32 sound, flag, effect;  // kUnwritten: the service leaves the preset
};

struct Seen {
  std::vector<std::string> calls;  // in order, with what the sound command was given
  u32 frame = 0;                   // the handler's r1
  std::vector<u32> spawn_vectors;  // the 6 words at r8 and r9 when the effect is spawned
};

// The targets are planted in the handler's calling order. The site lists the tests give to
// expect_return_addresses must follow the same order.
void scene(testing::PortFixture& f, u32 handler, u32 surface, const Report& report, Seen& seen) {
  f.register_unit("vantor/ft/ftaction");
  if (handler == ftAction_80072CD8)
    engine_smoke::plant_bl_calls(f, handler, {surface, kSound, kSpawn, kSound});
  else
    engine_smoke::plant_bl_calls(f, handler, {surface, kSound, kSpawn, kPlay, kSound, kRumble});
  f.stub(surface, [&, report](rt::Cpu& c) {
    // r4 points at the sound word at s+92, so taking 92 off gives the handler's r1. The flag lies
    // at s+88 and the effect at s+84.
    seen.frame = c.regs.gpr[4] - 92;
    // Logged before the answers are written, so the text shows the values the handler itself left
    // in the two words.
    seen.calls.push_back(
        fmt::format("surface flag {:#x} effect {:#x}", rt::read32(c, c.regs.gpr[5]), rt::read32(c, c.regs.gpr[6])));
    if (report.sound != kUnwritten) rt::write32(c, c.regs.gpr[4], report.sound);
    if (report.flag != kUnwritten) rt::write32(c, c.regs.gpr[5], report.flag);
    if (report.effect != kUnwritten) rt::write32(c, c.regs.gpr[6], report.effect);
    c.regs.gpr[3] = report.result;
  });
  f.stub(kSound, [&](rt::Cpu& c) {
    // The state pointer tells the two uses apart. kState means the script's own command, logged
    // with how far its pointer has moved; another value is a state built in the handler's frame,
    // whose word at +8 points at the assembled command.
    const u32 state = c.regs.gpr[4];
    if (state == kState) {
      seen.calls.push_back(fmt::format("own sound @{}", rt::read32(c, kState + 8) - kScript));
      return;
    }
    const u32 p = rt::read32(c, state + 8);
    seen.calls.push_back(fmt::format("local sound s+{} at s+{}: {:#x} {:#x} {:#x}", state - seen.frame, p - seen.frame,
                                     rt::read32(c, p), rt::read32(c, p + 4), rt::read32(c, p + 8)));
  });
  f.stub(kSpawn, [&](rt::Cpu& c) {
    seen.calls.push_back(fmt::format("spawn {:#x} part {:#x} flags {} {} vectors s+{} s+{} f1 {}", c.regs.gpr[4],
                                     c.regs.gpr[5], c.regs.gpr[6], c.regs.gpr[7], c.regs.gpr[8] - seen.frame,
                                     c.regs.gpr[9] - seen.frame, c.regs.fpr[1].ps0));
    // The vectors are read during the call, while the handler's frame is still in use.
    for (u32 i = 0; i < 3; ++i) seen.spawn_vectors.push_back(rt::read32(c, c.regs.gpr[8] + 4 * i));
    for (u32 i = 0; i < 3; ++i) seen.spawn_vectors.push_back(rt::read32(c, c.regs.gpr[9] + 4 * i));
  });
  f.stub(kPlay, [&](rt::Cpu& c) {
    seen.calls.push_back(
        fmt::format("play {:#x} {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
  });
  f.stub(kRumble, [&](rt::Cpu& c) {
    seen.calls.push_back(fmt::format("rumble {:#x} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
  });
  handler_scene(f);
  // The pattern exposes locals that were not preset: the ground handler's effect word is logged as
  // 0xcdcdcdcd, the landing handler's as its preset 0xffffffff.
  for (u32 a = testing::kStackTop - 0x200; a < testing::kStackTop; a += 4) f.set_u32(a, 0xCDCDCDCD);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x8, kParts);
  // Two different part numbers, so that the spawn log shows which of the bytes was read: 0x33 with
  // the command's bit 14 clear, 0x44 with it set.
  f.set_u8(kParts + 0x13, 0x33);
  f.set_u8(kParts + 0x14, 0x44);
}

// The handler's stores into its locals (s+12 to s+95: neither the back chain
// nor register-save slots).
std::vector<std::string> locals_stores(const mem::WriteLog& log, u32 frame) {
  std::vector<std::string> out;
  // named_stores counts from the region's base, so 12 is added to get back to r1. The flag at
  // s+0x58 comes in as "s+0x4c", and 76 + 12 = 88 = 0x58.
  for (const auto& name : named_stores(log, {{"s", frame + 12, 84}})) {
    const u32 offset = name == "s" ? 0 : u32(std::stoul(name.substr(2), nullptr, 16));
    out.push_back(fmt::format("s+{:#x}", offset + 12));
  }
  return out;
}

// Each call returns after its own site: the sound command's first site runs
// the assembled command, its second the script's own.
void expect_return_addresses(const testing::PortFixture& f, u32 handler, const std::vector<u32>& sites) {
  for (const auto& call : f.calls()) {
    // The sound command has two sites, so the script's own run is searched from the end and other
    // calls from the start: in the ground handler they are sites 3 and 1, returning to +16 and +8.
    // The list must hold every target that was called, as the search stops only on a match.
    const bool own = call.target == kSound && call.arg(4) == kState;
    u32 site = own ? u32(sites.size()) - 1 : 0;
    while (sites[site] != call.target) own ? --site : ++site;
    EXPECT_EQ(call.lr, handler + 4 * site + 4) << fmt::format("{:#x}", call.target);
  }
}

TEST(Sub25cSurfaceCommands, GroundSoundAndEffect) {
  // The low 17 bits are all set and bit 17 is left clear, so that only the case's bit14 decides
  // it. Bits are numbered from the top, which makes 1 << 17 bit 14.
  constexpr u32 kWord0 = (0x37u << 26) | (0x03u << 18) | 0x1FFFF, kWord2 = 0xAAAA4020;
  struct Case {
    const char* what;
    bool bit14;
    Report report;
    std::vector<std::string> calls;
    u32 steps;  // pointer steps made by the handler
  };
  const std::string surface = "surface flag 0x1 effect 0xcdcdcdcd";
  const std::string local = fmt::format("local sound s+48 at s+36: {:#x} 0x1234 {:#x}", kWord0, kWord2);
  // The results 2 and 0x80000000 show that the answer is tested for nonzero, neither for 1 nor for
  // a positive number. When the service declines, its sound and effect are ignored but its flag
  // still chooses between the own sound and the three steps.
  const std::vector<Case> cases = {
      {"sound, effect and own sound",
       false,
       {1, 0x1234, 1, 0x56},
       {surface, local, "spawn 0x56 part 0x33 flags 0 0 vectors s+24 s+12 f1 0", "own sound @0"},
       0},
      {"effect at the other part, no sound",
       true,
       {1, kNone, 1, 7},
       {surface, "spawn 0x7 part 0x44 flags 0 0 vectors s+24 s+12 f1 0", "own sound @0"},
       0},
      {"nothing reported, flag clear: three steps", false, {1, kNone, 0, kNone}, {surface}, 3},
      {"service declines, writes nothing: own sound by the preset flag",
       false,
       {0, kUnwritten, kUnwritten, kUnwritten},
       {surface, "own sound @0"},
       0},
      {"service declines with reports: they are not used", true, {0, 0x1234, 0, 9}, {surface}, 3},
      {"a valid report answered 2", true, {2, kNone, 1, 7},
       {surface, "spawn 0x7 part 0x44 flags 0 0 vectors s+24 s+12 f1 0", "own sound @0"}, 0},
      {"a valid report answered the sign bit", false, {0x80000000, 0x1234, 1, 0x56},
       {surface, local, "spawn 0x56 part 0x33 flags 0 0 vectors s+24 s+12 f1 0", "own sound @0"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    Seen seen;
    scene(f, ftAction_80072CD8, kSurface, k.report, seen);
    f.set_u32(kScript, kWord0 | (k.bit14 ? 1u << 17 : 0));
    // The assembled command must hold the reported 0x1234 in place of this middle word, while the
    // first and third words are copied unchanged.
    f.set_u32(kScript + 4, 0x99999999);
    f.set_u32(kScript + 8, kWord2);
    const auto log = f.call(ftAction_80072CD8);
    EXPECT_EQ(seen.calls, k.calls);
    EXPECT_EQ(seen.frame, testing::kStackTop - 120);
    expect_return_addresses(f, ftAction_80072CD8, {kSurface, kSound, kSpawn, kSound});
    for (const auto& call : f.calls()) {
      if (call.target != kPlay && call.target != kRumble) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
    }
    if (!seen.spawn_vectors.empty()) {
      EXPECT_EQ(seen.spawn_vectors, std::vector<u32>(6, 0));
    }
    EXPECT_EQ(pointer_stores(log), k.steps);
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4 * k.steps);
    // The frame stores: the preset flag, the local command in its order, the
    // zeroed vectors in theirs.
    std::vector<std::string> expected_frame = {"s+0x58"};
    // The local state starts at s+48, so its pointer is at s+0x38. It is stored before the three
    // command words at s+0x24.
    if (k.report.result && k.report.sound != kNone)
      expected_frame.insert(expected_frame.end(), {"s+0x38", "s+0x24", "s+0x28", "s+0x2c"});
    if (k.report.result && k.report.effect != kNone)
      expected_frame.insert(expected_frame.end(), {"s+0x20", "s+0x14", "s+0x1c", "s+0x10", "s+0x18", "s+0xc"});
    // Stores the service stand-in made into the frame are not the handler's.
    std::vector<std::string> own;
    // Drops the service's stores of sound and effect, and any store of the flag but the first,
    // which is the handler's preset.
    for (const auto& s : locals_stores(log, seen.frame))
      if (s != "s+0x5c" && s != "s+0x54" && (s != "s+0x58" || own.empty())) own.push_back(s);
    EXPECT_EQ(own, expected_frame);
  }
}

TEST(Sub25cSurfaceCommands, LandingSoundEffectAndRumble) {
  constexpr u32 kWord2 = 0x55554020;
  struct Case {
    const char* what;
    bool bit15;
    Report report;
    std::vector<std::string> calls;
    u32 steps;
  };
  const std::string surface = "surface flag 0x1 effect 0xffffffff";
  const std::string rumble = fmt::format("rumble {:#x} 22 0", kFighter);
  const std::string play = fmt::format("play {:#x} 70 127 64", kFighter);
  // The effect is spawned in each of these cases, even when the service declines, and 0xbeef
  // stands in when none was reported. Sound 70 depends on the flag alone, while the own sound also
  // needs bit 15 clear; otherwise the handler makes the three steps.
  const std::vector<Case> cases = {
      {"surface sound, fallback effect, own sound",
       false,
       {1, 0x1234, 1, kUnwritten},
       {surface, "local", "spawn 0xbeef part 0x0 flags 0 0 vectors s+24 s+12 f1 0", play, "own sound @0", rumble},
       0},
      {"no-surface-sound flag: reported effect, sound 70, three steps",
       true,
       {1, 0x1234, 1, 0x21},
       {surface, "spawn 0x21 part 0x0 flags 0 0 vectors s+24 s+12 f1 0", play, rumble},
       3},
      {"service declines, flag cleared",
       false,
       {0, 0x1234, 0, kUnwritten},
       {surface, "spawn 0xbeef part 0x0 flags 0 0 vectors s+24 s+12 f1 0", rumble},
       3},
      {"no sound reported, own sound",
       false,
       {1, kNone, 1, kNone},
       {surface, "spawn 0xbeef part 0x0 flags 0 0 vectors s+24 s+12 f1 0", play, "own sound @0", rumble},
       0},
      {"service declines, preset flag: own sound",
       false,
       {0, kUnwritten, kUnwritten, 0x30},
       {surface, "spawn 0x30 part 0x0 flags 0 0 vectors s+24 s+12 f1 0", play, "own sound @0", rumble},
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // 0x7E << 16 leaves bit 16 clear, so only the case's bit15 sets it. The low half, 0xBEEF, is
    // the fallback effect.
    const u32 word0 = (0x38u << 26) | (0x02u << 18) | (0x7Eu << 16) | (u32(k.bit15) << 16) | 0xBEEF;
    testing::PortFixture f;
    Seen seen;
    scene(f, ftAction_80072E4C, kSurfaceOther, k.report, seen);
    f.set_u32(kScript, word0);
    f.set_u32(kScript + 4, 0x99999999);
    f.set_u32(kScript + 8, kWord2);
    const auto log = f.call(ftAction_80072E4C);
    std::vector<std::string> expected = k.calls;
    // The full text contains word0, which depends on the case's bit15, so the lists carry a short
    // mark that is replaced here.
    for (auto& e : expected)
      if (e == "local") e = fmt::format("local sound s+48 at s+36: {:#x} 0x1234 {:#x}", word0, kWord2);
    EXPECT_EQ(seen.calls, expected);
    expect_return_addresses(f, ftAction_80072E4C, {kSurfaceOther, kSound, kSpawn, kPlay, kSound, kRumble});
    if (!seen.spawn_vectors.empty()) {
      EXPECT_EQ(seen.spawn_vectors, std::vector<u32>(6, 0));
    }
    EXPECT_EQ(pointer_stores(log), k.steps);
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4 * k.steps);
    const auto frame_stores = locals_stores(log, seen.frame);
    // Both presets, flag first and then effect, must come before any store by the service. The
    // size check guards the two index reads below.
    ASSERT_GE(frame_stores.size(), 2u);
    EXPECT_EQ(frame_stores[0], "s+0x58");
    EXPECT_EQ(frame_stores[1], "s+0x54");
  }
}

// The script's own command run by the sound command itself: its channel kind
// decides how many words the surface command consumes.
TEST(Sub25cSurfaceCommands, OwnCommandStepsByItsChannelKind) {
  constexpr u32 kStart = 0x800881D8;  // the start function of channel kind 2
  for (const u32 kind : {2u, 8u}) {
    SCOPED_TRACE(fmt::format("channel kind {}", kind));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, ftAction_80072CD8, {kSurface, kSound, kSpawn, kSound});
    engine_smoke::plant_bl_calls(f, kSound, {kStart});
    // Reporting neither sound nor effect skips the assembled command and the spawn. The flag is
    // not written, so its preset leads straight to the script's own command.
    f.stub(kSurface, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kNone);
      rt::write32(c, c.regs.gpr[6], kNone);
      c.regs.gpr[3] = 1;
    });
    f.stub(kStart);
    handler_scene(f);
    f.set_u32(kScript, (0x37u << 26) | (kind << 18));
    // For kind 2, the second word is passed on whole and the third is split into bytes: 0xA1B2
    // gives 0xa1 and 0xb2.
    f.set_u32(kScript + 4, 0x00012345);
    f.set_u32(kScript + 8, 0x0000A1B2);
    f.call(ftAction_80072CD8);
    const auto starts = f.calls_to(kStart);
    ASSERT_EQ(starts.size(), kind == 2 ? 1u : 0u);
    if (kind == 2) {
      EXPECT_EQ(fmt::format("{:#x} {:#x} {:#x} {:#x}", starts[0].arg(3), starts[0].arg(4), starts[0].arg(5),
                            starts[0].arg(6)),
                fmt::format("{:#x} 0x12345 0xa1 0xb2", kFighter));
    }
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + (kind == 2 ? 12 : 8));
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
