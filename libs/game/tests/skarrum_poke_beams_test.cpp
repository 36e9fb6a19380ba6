// The second boss's finger beams (paper crush, poke loop and end) on the port
// fixture: the entries' stores after the state change, the spawner's four
// beams and three sounds, and the loop end that stops the sounds and signals
// the beams.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_poke_beams_test {
namespace skarrum_poke_beams_test {
namespace {

// kParts is the table the fixture installs. kOtherParts is a second copy that the launch test
// swaps in halfway through the spawner, to show when the table pointer is read.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kParts = 0x80670000, kOtherParts = 0x80678000;

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kRemaining = 0x8006F238, kJointPos = 0x8000B1CC,
              kSoundStop = 0x800236B8, kSoundStart = 0x800237A8, kBeam = 0x802F0340, kBeamEnd = 0x802F046C;
constexpr u32 kStartEntry = 0x801582D8, kLoopEntry = 0x801583E4, kSpawner = 0x80158534, kEndEntry = 0x8015868C,
              kLoopAnim = 0x80158450;
// Part indices, used with a stride of 16 bytes: index 11 reads the word at kParts + 0xB0. The same
// numbers are expected in r6 of the beam calls, in this order.
constexpr u32 kFingers[] = {11, 16, 21, 26};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Fixture for the entries, the spawner and the loop animation. Stubs replace the callees and log
// their arguments, while kEndEntry has no stub, so it really runs when kLoopAnim reaches it and
// only its own callees show up in the log.
struct SkarrumBeams : ::testing::Test {
  SkarrumBeams() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumpoke");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x5E8, kParts);
    f.set_f32(kFp + 0x2C, -1.0f);
    f.stub(kPrime);
    f.stub(kSoundStop);
    f.stub(kBeamEnd);
    // The state change wipes the word at +0x21BC. An entry that installed its spawner before this
    // call would lose it, so the loop entry test can find the address there only if it was stored
    // afterwards.
    f.stub(kChange, [](rt::Cpu& c) { rt::write32(c, kFp + 0x21BC, 0); });
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    // The returned word carries the part index from r6, so index 11 gives 0x806A000B and each
    // stored beam word shows which finger it came from.
    f.stub(kBeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806A0000 + c.regs.gpr[6]; });
    // Gives each sound its own handle: id 320004 becomes 0x8004, 320005 becomes 0x8005.
    f.stub(kSoundStart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 320000 + 0x8000; });
    plant_calls(f, kStartEntry, {kChange, kPrime});
    plant_calls(f, kLoopEntry, {kChange, kPrime});
    plant_calls(f, kEndEntry, {kChange, kPrime, kSoundStop, kSoundStop, kSoundStop});
    // The order of this list also fixes the return offsets checked later. Each call takes one
    // four-byte slot, so the first returns to offset 4 and the ninth, the first sound, to offset
    // 36.
    plant_calls(f, kSpawner, {kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam, kSoundStart,
                              kSoundStart, kSoundStart});
    plant_calls(f, kLoopAnim, {kRemaining, kEndEntry, kBeamEnd, kBeamEnd, kBeamEnd, kBeamEnd});
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Empties the log first, so the calls seen afterwards belong to this run alone, and checks that
  // the function gives back the stack pointer it was handed.
  void run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Checks a whole state change call: only the state number differs between the entries, while the
  // two integer arguments after it are 0 and the three floats are 0.0, 1.0 and 0.0.
  void expect_change(const testing::StubCall& c, u32 state) {
    EXPECT_EQ(c.target, kChange);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), 0.0);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  testing::PortFixture f;
  u32 frames_left = 0;
};

TEST_F(SkarrumBeams, StartEntryForgetsTheHandlesWithoutStoppingThem) {
  // Seven words in a row: four beam words at +0x2368 to +0x2374, then three sound handles at
  // +0x2378 to +0x2380. Distinct values show exactly which of them an entry overwrites.
  for (u32 i = 0; i < 7; ++i) f.set_u32(kFp + 0x2368 + 4 * i, 0x1000 + i);
  u32 handle_at_change = 0;
  // Samples the first sound handle while the state change runs. Reading 0x1004 there proves that
  // the handles are set to all ones only after the change.
  f.stub(kChange, [&](rt::Cpu& c) { handle_at_change = rt::read32(c, kFp + 0x2378); });
  run(kStartEntry);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 358);
  EXPECT_EQ(handle_at_change, 0x1004u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0x1000 + i);  // beam words kept
  for (u32 i = 4; i < 7; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0xFFFFFFFFu);
}

TEST_F(SkarrumBeams, LoopEntryInstallsTheSpawnerAndRaisesTheFlag) {
  f.set_u32(kFp + 0x2200, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  // Calls the function directly instead of through run, because the list of stores is needed to
  // compare their order.
  const auto stores = testing::store_texts(f.call(kLoopEntry));
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 359);
  EXPECT_EQ(word(kFp + 0x21BC), 0x80158534u);
  EXPECT_EQ(word(kFp + 0x2200), 1u);
  // The slot before the flag.
  int slot = -1, flag = -1;
  for (int i = 0; i < int(stores.size()); ++i) {
    const u32 addr = u32(std::stoul(stores[i].substr(0, stores[i].find(':')), nullptr, 16));
    // The value is matched as well as the address, so a zero written to the same word, such as the
    // one from the kChange stub, is not taken for the install.
    if (addr == kFp + 0x21BC && stores[i].find("80158534") != std::string::npos) slot = i;
    if (addr == kFp + 0x2200) flag = i;
  }
  // An index of -1 means the store was not found. Without this check a missing spawner store would
  // pass the order test, since -1 is less than any found index.
  ASSERT_GE(slot, 0);
  ASSERT_GE(flag, 0);
  EXPECT_LT(slot, flag);
}

TEST_F(SkarrumBeams, SpawnerWaitsForTheFlag) {
  f.set_u32(kFp + 0x2200, 0);
  for (u32 i = 0; i < 7; ++i) f.set_u32(kFp + 0x2368 + 4 * i, 0x2000 + i);
  run(kSpawner);
  EXPECT_TRUE(f.calls().empty());
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0x2000 + i);
}

TEST_F(SkarrumBeams, SpawnerLaunchesFourBeamsThenThreeSounds) {
  for (const u32 p : kFingers) {
    f.set_u32(kParts + 16 * p, 0x806B0000 + p);
    f.set_u32(kOtherParts + 16 * p, 0x806C0000 + p);
  }
  // The part table is moved by the first position read: later beams use the new one.
  u32 joint_calls = 0;
  // Each call writes a new x, 1.0 then 2.0 up to 4.0, into the vector at r5. The first call also
  // redirects the part table pointer, so the second to fourth joints must come from kOtherParts.
  f.stub(kJointPos, [&](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.0f + f32(joint_calls)));
    rt::write32(c, c.regs.gpr[5] + 4, bits(2.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(3.0f));
    if (joint_calls++ == 0) rt::write32(c, kFp + 0x5E8, kOtherParts);
  });
  // Only the top bit is set, so the flag has to be tested as a nonzero word. A signed test for
  // greater than zero would launch nothing.
  f.set_u32(kFp + 0x2200, 0x80000000);
  f.set_f32(kFp + 0x2C, 1.0f);
  run(kSpawner);
  EXPECT_EQ(targets(), (std::vector<u32>{kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam,
                                         kSoundStart, kSoundStart, kSoundStart}));
  const auto joints = f.calls_to(kJointPos);
  const auto beams = f.calls_to(kBeam);
  const auto sounds = f.calls_to(kSoundStart);
  // The position vector sits 8 bytes into the spawner's 40-byte frame. All four beams reuse it,
  // and each receives it as both its second and third argument.
  const u32 vector = testing::kStackTop - 40 + 8;
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(joints[i].arg(3), (i == 0 ? 0x806B0000u : 0x806C0000u) + kFingers[i]);
    EXPECT_EQ(joints[i].arg(4), 0u);
    EXPECT_EQ(joints[i].arg(5), vector);
    EXPECT_EQ(beams[i].arg(3), kGObj);
    EXPECT_EQ(beams[i].arg(4), vector);
    EXPECT_EQ(beams[i].arg(5), vector);
    EXPECT_EQ(beams[i].arg(6), kFingers[i]);
    EXPECT_EQ(beams[i].arg(7), 125u);
    EXPECT_EQ(beams[i].farg(1), 1.0);
    EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0x806A0000u + kFingers[i]);
  }
  EXPECT_EQ(word(vector), bits(4.0f));  // the last beam's position stays in the frame
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sounds[i].arg(3), 320004 + i);
    EXPECT_EQ(sounds[i].arg(4), 127u);
    EXPECT_EQ(sounds[i].arg(5), 64u);
    EXPECT_EQ(word(kFp + 0x2378 + 4 * i), 0x8004 + i);
  }
  EXPECT_EQ(return_offsets(f, kSpawner, kJointPos), (std::vector<u32>{4, 12, 20, 28}));
  EXPECT_EQ(return_offsets(f, kSpawner, kBeam), (std::vector<u32>{8, 16, 24, 32}));
  EXPECT_EQ(return_offsets(f, kSpawner, kSoundStart), (std::vector<u32>{36, 40, 44}));
  // The spawner lowers the flag once it has launched, and a lowered flag makes it do nothing, so
  // one raise gives one set of beams.
  EXPECT_EQ(word(kFp + 0x2200), 0u);
}

TEST_F(SkarrumBeams, LoopEndStopsTheSoundsAndSignalsTheBeams) {
  // The all-ones word and a handle with the top bit set are passed to the stop call unchanged,
  // like the ordinary one.
  const u32 handles[] = {0xFFFFFFFF, 0x00000007, 0x80000001};
  // The second beam word is 0 and still gets its own kBeamEnd call, so four calls are expected
  // whatever the words hold.
  const u32 beams[] = {0x806A000B, 0, 0x806A0015, 0x806A001A};
  // Any nonzero frame count keeps the loop going, including 0x80000000, which would be negative as
  // a signed number.
  for (const u32 frames : {1u, 0x80000000u}) {
    SCOPED_TRACE(frames);
    frames_left = frames;
    for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2368 + 4 * i, beams[i]);
    run(kLoopAnim);
    EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), beams[i]);
  }
  frames_left = 0;
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2368 + 4 * i, beams[i]);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFp + 0x2378 + 4 * i, handles[i]);
  run(kLoopAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemaining, kChange, kPrime, kSoundStop, kSoundStop, kSoundStop, kBeamEnd,
                                         kBeamEnd, kBeamEnd, kBeamEnd}));
  expect_change(f.calls()[1], 360);
  const auto stops = f.calls_to(kSoundStop);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(stops[i].arg(3), handles[i]);
  const auto ends = f.calls_to(kBeamEnd);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ends[i].arg(3), beams[i]);
  EXPECT_EQ(return_offsets(f, kEndEntry, kSoundStop), (std::vector<u32>{12, 16, 20}));
  EXPECT_EQ(return_offsets(f, kLoopAnim, kBeamEnd), (std::vector<u32>{12, 16, 20, 24}));
  // The two groups are emptied differently: beam words become 0, sound handles become all ones.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(kFp + 0x2378 + 4 * i), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace skarrum_poke_beams_test
}  // namespace korv::game::skarrum_poke_beams_test
