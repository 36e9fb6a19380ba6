// The particle core on the port fixture: particles are made into their lists,
// run their command streams frame by frame through the list pass (waits,
// motion, a size fade, a loop, expiry and removal), and a particle spawns a
// child from a relocated data bank that runs its first frame at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::particle_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kMemset = 0x80003100;
constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kObjFree = 0x8037AD20;
constexpr u32 kObjAllocInit = 0x8037AD48;
constexpr u32 kBankLoad = 0x803984F4;
constexpr u32 kBankLocate = 0x80398614;
constexpr u32 kBank = 0x803989A0;
constexpr u32 kInit = 0x80398A08;
constexpr u32 kGenerate = 0x80398C04;
constexpr u32 kRun = 0x8039930C;
constexpr u32 kPass = 0x8039CEAC;
constexpr u32 kReleaseSlot = 0x8039D048;
constexpr u32 kNextFamily = 0x8039D1EC;
constexpr u32 kAttach = 0x803A42CC;
constexpr u32 kRemoveSrt = 0x803A4344;
// One head word per list, so list 5 is at +20 and list 2 at +8.
constexpr u32 kListHeads = 0x804D0908;
constexpr u32 kLiveCount = 0x804D78E2;
constexpr u32 kPeakCount = 0x804D78DC;
// Indexed by bank, like kEntryBases: bank 3 is at +12. The value is one past the bank's last entry
// number, so entries 10 to 12 give 13.
constexpr u32 kEntryEnds = 0x804D0D58;
constexpr u32 kEntryBases = 0x804D0E5C;

constexpr u32 kAtan2f = 0x80022C30;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kTurnVelocity = 0x80398F8C;

constexpr u32 kJObjAlloc = 0x8037210C;
constexpr u32 kTexGroupTables = 0x804D0B50;
constexpr u32 kFrameFunction = 0x80001234;
constexpr u32 kCallbacks = 0x80590000;
constexpr u32 kParams = 0x805A0000;

constexpr u32 kRecords = 0x80600000;
constexpr u32 kStream = 0x80580000;

u32 bits(f32 v) {
  u32 b;
  std::memcpy(&b, &v, 4);
  return b;
}

// Appends the float's bytes with the highest first, the guest's byte order. Operands follow their
// command byte directly, so they need no alignment.
void put_float(std::vector<u8>& s, f32 v) {
  const u32 b = bits(v);
  for (u32 i = 0; i < 4; ++i) s.push_back(u8(b >> (24 - 8 * i)));
}

class ParticleSmoke : public ::testing::Test {
 protected:
  ParticleSmoke() {
    f.register_unit("tulcore/baselib/particle");
    f.register_unit("tulcore/baselib/psappsrt");
    plant_bl_calls(f, kInit, {kObjAllocInit});
    plant_bl_calls(f, kGenerate, {kObjAlloc, kMemset, kNextFamily, kAttach, kRun});
    plant_bl_calls(f, kPass, {kRun});
    plant_bl_calls(f, kRun, {kGenerate, kAttach, kRun, kRemoveSrt, kReleaseSlot, kObjFree});
    plant_bl_calls(f, kBank, {kBankLocate, kBankLoad});
    f.stub(kObjAllocInit);
    // Hands out records 0x100 bytes apart and doesn't reuse a freed one, so a test can still
    // compare the address of a particle that has expired.
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kRecords + 0x100 * allocated_++; });
    f.stub(kObjFree);
    f.stub(kMemset, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
    // Numbers start at 0x100, so the second particle made without a generator has 0x101.
    f.stub(kNextFamily, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + family_++; });
    f.call(kInit);
  }

  // A particle of list `list` without a generator, its stream `stream`, life
  // `life`; its address.
  u32 make(u32 list, const std::vector<u8>& stream, u32 life) {
    // Each stream gets its own 0x100 bytes, which is also the longest stream a test can pass
    // without running into the next one.
    const u32 at = kStream + 0x100 * streams_++;
    f.set_bytes(at, stream);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0;
    r.gpr[4] = list;
    r.gpr[5] = 3;
    r.gpr[6] = 0;
    r.gpr[7] = 0;
    r.gpr[8] = at;
    // The register takes the life less one: 100 goes in as 99, and after two passes the particle's
    // count reads 98.
    r.gpr[9] = life - 1;
    r.gpr[10] = 0;
    for (u32 i = 1; i <= 8; ++i) r.fpr[i].ps0 = 0.0;
    // The eight floating-point argument registers are used up, so the ninth float and the last two
    // words go on the stack, from sp + 8 in the caller's frame.
    const u32 sp = r.gpr[1];
    f.set_u32(sp + 8, bits(1.0f));
    f.set_u32(sp + 12, 0);
    f.set_u32(sp + 16, 0);
    f.call(kGenerate);
    return r.gpr[3];
  }

  // Runs one frame for the listed particles. r3 is set each time because the previous call may
  // have left a result there.
  void pass() {
    f.cpu().regs.gpr[3] = 0;
    f.call(kPass);
  }

  f32 single(u32 addr) {
    const u32 b = rt::read32(f.cpu(), addr);
    f32 v;
    std::memcpy(&v, &b, 4);
    return v;
  }

  testing::PortFixture f;
  u32 allocated_ = 0;
  u32 family_ = 0;
  u32 streams_ = 0;
};

TEST_F(ParticleSmoke, ParticlesGoToTheHeadOfTheirList) {
  const u32 a = make(5, {0x7F}, 50);
  const u32 b = make(5, {0x7F}, 50);
  const u32 c = make(5, {0x7F}, 50);
  EXPECT_EQ(rt::read32(f.cpu(), kListHeads + 20), c);
  EXPECT_EQ(rt::read32(f.cpu(), c), b);
  EXPECT_EQ(rt::read32(f.cpu(), b), a);
  EXPECT_EQ(rt::read32(f.cpu(), a), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kLiveCount), 3);
  EXPECT_EQ(rt::read16(f.cpu(), b + 0x1E), 0x101);  // numbered without a generator
  EXPECT_EQ(rt::read8(f.cpu(), b + 0x0B), 255);
  // A new particle waits 1, so its stream is first read in the first pass after it is made; making
  // it runs no command.
  EXPECT_EQ(rt::read16(f.cpu(), b + 0x1A), 1);
}

TEST_F(ParticleSmoke, AStreamWaitsMovesAndExpires) {
  std::vector<u8> s{0x87};
  put_float(s, 1.0f);
  put_float(s, 2.0f);
  put_float(s, 3.0f);
  s.push_back(0x91);
  put_float(s, 0.5f);
  s.push_back(0x02);
  s.push_back(0xFF);
  // Byte by byte: 0x87 sets the position, 0x91 the x velocity, 0x02 waits two frames and 0xFF ends
  // the particle.
  const u32 p = make(2, s, 100);
  pass();
  // The motion is applied in the same frame as the commands: 1.0 + 0.5 = 1.5.
  EXPECT_EQ(single(p + 0x40), 1.5f);
  EXPECT_EQ(single(p + 0x44), 2.0f);
  EXPECT_EQ(rt::read16(f.cpu(), p + 0x1A), 2);
  // The stream offset is past 1 + 12 bytes of position, 1 + 4 of velocity and the wait byte: 19,
  // the index of 0xFF.
  EXPECT_EQ(rt::read16(f.cpu(), p + 0x24), 19);
  pass();
  EXPECT_EQ(single(p + 0x40), 2.0f);
  // Life is far from used up, so the removal in the next pass comes from 0xFF and not from age.
  EXPECT_EQ(rt::read16(f.cpu(), p + 0x2A), 98);
  pass();
  EXPECT_EQ(rt::read32(f.cpu(), kListHeads + 8), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kLiveCount), 0);
  // The peak stays at 1 after the live count has gone back to 0.
  EXPECT_EQ(rt::read16(f.cpu(), kPeakCount), 1);
  ASSERT_EQ(f.calls_to(kObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(kObjFree)[0].arg(4), p);
}

TEST_F(ParticleSmoke, ASizeFadeAndALoopRunOverFrames) {
  std::vector<u8> s{0xA0, 0x03};
  put_float(s, 3.0f);
  s.insert(s.end(), {0xFA, 0x02, 0x89});
  put_float(s, 1.0f);
  s.insert(s.end(), {0xFB, 0x10});
  // 0xA0 fades the size to 3.0 over 3 frames; 0xFA 0x02 and 0xFB enclose a body that runs twice,
  // and 0x10 waits 16 frames, so the later passes read no further command.
  const u32 p = make(0, s, 100);
  pass();
  // The whole loop runs within one frame: two moves of 1.0 from 0 give 2.0.
  EXPECT_EQ(single(p + 0x40), 2.0f);
  // The fade has been set but not stepped yet; its count falls only from the next pass, when the
  // size goes up by 1.0 a frame.
  EXPECT_EQ(rt::read16(f.cpu(), p + 0x0C), 3);
  for (const f32 expected : {1.0f, 2.0f, 3.0f}) {
    pass();
    EXPECT_EQ(single(p + 0x4C), expected);
  }
  EXPECT_EQ(rt::read16(f.cpu(), p + 0x0C), 0);
  EXPECT_EQ(rt::read8(f.cpu(), p + 0x1C), 0);
}

TEST_F(ParticleSmoke, AParticleSpawnsAChildFromARelocatedBank) {
  // Descriptor block of version 64: entries 10 to 12, the middle one absent.
  constexpr u32 kDescs = 0x80400000;
  constexpr u32 kTextures = 0x80410000;
  f.set_u16(kDescs, 64);
  f.set_u32(kDescs + 4, 10);
  f.set_u32(kDescs + 8, 3);
  // The three words from here are offsets from the block's start. Loading turns them into
  // addresses, except a 0, which marks an absent entry and has to stay 0.
  f.set_u32(kDescs + 12, 0x40);
  f.set_u32(kDescs + 16, 0);
  f.set_u32(kDescs + 20, 0x100);
  const u32 entry = kDescs + 0x40;
  f.set_u16(entry + 0x02, 0);
  f.set_u16(entry + 0x06, 29);
  f.set_u32(entry + 0x08, 0x06000001);
  f.set_u8(entry + 0x3C, 0x10);
  // One colour-indexed texture group of two images and their two palettes.
  f.set_u32(kTextures, 1);
  f.set_u32(kTextures + 4, 0x20);
  const u32 group = kTextures + 0x20;
  f.set_u32(group, 2);
  f.set_u32(group + 4, 9);
  f.set_u16(group + 0x16, 0);
  // Two image offsets come first, then two palette offsets; the last, 0x4000, is the one checked
  // after loading.
  for (u32 i = 0; i < 4; ++i) f.set_u32(group + 0x18 + 4 * i, 0x1000 * (i + 1));
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 3;
  r.gpr[4] = kDescs;
  r.gpr[5] = kTextures;
  r.gpr[6] = 0;
  r.gpr[7] = 0;
  f.call(kBank);
  EXPECT_EQ(rt::read32(f.cpu(), kEntryEnds + 12), 13u);
  // The base is moved back by four bytes per entry number below the first, so base + 4 * 10 is the
  // slot of entry 10 and lookups need no subtraction.
  EXPECT_EQ(rt::read32(f.cpu(), kEntryBases + 12) + 40, kDescs + 12);
  EXPECT_EQ(rt::read32(f.cpu(), kDescs + 12), entry);
  EXPECT_EQ(rt::read32(f.cpu(), kDescs + 16), 0u);
  // Loading also rewrites the flags: 0x06000000 goes out and 0x08000000 comes in, while the low
  // bit is kept. The child later carries the rewritten value.
  EXPECT_EQ(rt::read32(f.cpu(), entry + 8), 0x08000001u);
  EXPECT_EQ(rt::read32(f.cpu(), group + 0x18 + 12), kTextures + 0x4000);

  // 0xA4 is followed by a two-byte entry number, here 10, looked up in bank 3, the bank that
  // make() passes.
  const u32 p = make(4, {0xA4, 0x00, 0x0A, 0x10}, 100);
  f.set_u32(p + 0x40, bits(7.0f));
  r.gpr[3] = p;
  r.gpr[4] = 0;
  f.call(kRun);
  // The child is linked directly behind its parent, not at the head of the list.
  const u32 child = rt::read32(f.cpu(), p);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(single(child + 0x40), 7.0f);
  EXPECT_EQ(rt::read16(f.cpu(), child + 0x1E), rt::read16(f.cpu(), p + 0x1E));
  EXPECT_EQ(rt::read16(f.cpu(), child + 0x2A), 29);  // life 30, one frame run
  EXPECT_EQ(rt::read16(f.cpu(), child + 0x1A), 16);
  EXPECT_EQ(rt::read16(f.cpu(), child + 0x24), 1);
  EXPECT_EQ(rt::read32(f.cpu(), child + 4), 0x08000001u);
}

TEST_F(ParticleSmoke, TurningTheVelocityKeepsItsLengthAndMakesTheAngle) {
  plant_bl_calls(f, kTurnVelocity, {kAtan2f, kSinf, kCosf, kAtan2f, kSinf, kCosf, kRandf, kSinf, kCosf, kSinf, kCosf});
  // Rounds through f32 because the functions replaced here return singles; a full double would
  // carry digits the guest never has.
  const auto single_result = [](rt::Cpu& c, f64 v) { c.regs.fpr[1].ps0 = f64(f32(v)); };
  f.stub(kAtan2f, [&](rt::Cpu& c) { single_result(c, std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0)); });
  f.stub(kSinf, [&](rt::Cpu& c) { single_result(c, std::sin(c.regs.fpr[1].ps0)); });
  f.stub(kCosf, [&](rt::Cpu& c) { single_result(c, std::cos(c.regs.fpr[1].ps0)); });
  // The draw picks the direction of the turn. Length and angle mustn't depend on it, so the checks
  // below would hold for another value too.
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.37; });
  const u32 p = make(1, {0x7F}, 10);
  const f64 old[3] = {1.0, -2.0, 3.0};
  for (u32 i = 0; i < 3; ++i) f.set_u32(p + 0x2C + 4 * i, bits(f32(old[i])));
  f.cpu().regs.gpr[3] = p;
  f.cpu().regs.fpr[1].ps0 = 0.3;
  f.call(kTurnVelocity);
  f64 dot = 0, length2 = 0;
  for (u32 i = 0; i < 3; ++i) {
    const f64 v = single(p + 0x2C + 4 * i);
    dot += v * old[i];
    length2 += v * v;
  }
  // 1 + 4 + 9 = 14 is the old squared length. With equal lengths, the dot product divided by 14 is
  // the cosine of the angle turned.
  EXPECT_NEAR(length2, 14.0, 1e-4);
  EXPECT_NEAR(dot / 14.0, std::cos(0.3), 1e-5);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
}

TEST_F(ParticleSmoke, ATaggedGeneratorInheritsTheFamilyJointAndPlace) {
  constexpr u32 kNewGenerator = 0x8039F05C;
  constexpr u32 kParentGenerator = 0x805C0000;
  constexpr u32 kJoint = 0x805D0000;
  constexpr u32 kChild = 0x805E0000;
  plant_bl_calls(f, kRun, {kNewGenerator});
  f.stub(kNewGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = kChild; });
  f.set_u32(kParentGenerator + 0x10, kJoint);
  f.set_u16(kParentGenerator + 0x16, 0xFFFF);
  f.set_u16(kJoint + 4, 3);
  f.set_u32(kChild + 4, 0x0E020000);
  const u32 p = make(2, {0xEF, 0x00, 0x05, 0x0D, 0x10}, 100);
  f.set_u32(p + 0x88, kParentGenerator);
  f.set_u32(p + 0x40, bits(1.5f));
  f.cpu().regs.gpr[3] = p;
  f.cpu().regs.gpr[4] = 0;
  f.call(kRun);
  const auto made = f.calls_to(kNewGenerator);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 2u);
  EXPECT_EQ(made[0].arg(4), 3u);
  EXPECT_EQ(made[0].arg(5), 5u);
  EXPECT_EQ(rt::read16(f.cpu(), kChild + 0x1C), rt::read16(f.cpu(), p + 0x1E));
  EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x10), kJoint);
  // The joint now has one more holder, so its count goes from 3 to 4.
  EXPECT_EQ(rt::read16(f.cpu(), kJoint + 4), 4);
  // The tag byte 0x0D sits in bits 8 to 11 with bit 0x1000 set above it; the parent's own 0xFFFF
  // isn't copied.
  EXPECT_EQ(rt::read16(f.cpu(), kChild + 0x16), 0x1D00);
  // Only bit 0x04000000 is cleared.
  EXPECT_EQ(rt::read32(f.cpu(), kChild + 4), 0x0A020000u);
  EXPECT_EQ(single(kChild + 0x24), 1.5f);
}

// One command run in a particle's first frame, with fields set before and
// checked after.
struct CommandCase {
  const char* what;
  std::vector<u8> stream;
  // May be null when the state make() leaves is enough; check is called without a test and has to
  // be set.
  std::function<void(testing::PortFixture&, u32)> before;
  std::function<void(testing::PortFixture&, u32)> check;
};

TEST_F(ParticleSmoke, CommandsChangeTheirFields) {
  // Close to 1, so the image index case reaches the top of its range: 200 + 99 = 299, which is 43
  // in a byte.
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.99; });
  f.stub(kJObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kFrameFunction, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant_bl_calls(f, kRun, {kRandf, kJObjAlloc});
  // An indirect call has no fixed target to plant, so its instruction is written by hand to give
  // the callback a return address.
  f.set_u32(kRun + 8, 0x4E800021);              // blrl
  f.set_u32(kTexGroupTables + 12, 0x805B0000);  // bank 3 without texture groups
  const CommandCase cases[] = {
      {"a running alpha fade is captured halfway",
       {0xB3, 0x05, 0x44, 0x10, 0x20, 0x10},
       [](testing::PortFixture& fx, u32 p) {
         // A fade of 20 frames from 0 to 200 with 10 left stands at 100. The new fade has to start
         // from there, or the alpha would jump.
         fx.set_u16(p + 0x54, 20);
         fx.set_u16(p + 0x78, 11);  // counted down to 10 before the command
         fx.set_u8(p + 0x57, 0);
         fx.set_u8(p + 0x7A, 200);
       },
       [](testing::PortFixture& fx, u32 p) {
         EXPECT_EQ(rt::read8(fx.cpu(), p + 0x57), 100);
         EXPECT_EQ(rt::read8(fx.cpu(), p + 0x56), 0x44);
         EXPECT_EQ(rt::read8(fx.cpu(), p + 0x7A), 0x10);
         EXPECT_EQ(rt::read16(fx.cpu(), p + 0x78), 5);
       }},
      {"a random image index wraps at 256",
       {0xBC, 200, 100, 0x10},
       nullptr,
       [](testing::PortFixture& fx, u32 p) { EXPECT_EQ(rt::read8(fx.cpu(), p + 0x0A), 43); }},
      {"a joint slot ors in its number",
       {0xBF, 3, 0x10},
       nullptr,
       [](testing::PortFixture& fx, u32 p) { EXPECT_EQ(rt::read32(fx.cpu(), p + 4), 0xB000u); }},
      {"mode 0xFE toggles bit 0x40000",
       {0xE4, 0xFE, 0x10},
       [](testing::PortFixture& fx, u32 p) { fx.set_u32(p + 4, 0x40001); },
       [](testing::PortFixture& fx, u32 p) { EXPECT_EQ(rt::read32(fx.cpu(), p + 4), 0x1u); }},
      {"callback index 3 takes the third word",
       {0xE1, 3, 0x10},
       [](testing::PortFixture& fx, u32) {
         fx.set_u32(0x804D78D4, kCallbacks);
         // Index 3 at offset 8 means that the indices count from 1.
         fx.set_u32(kCallbacks + 8, kFrameFunction);
       },
       [](testing::PortFixture& fx, u32 p) { EXPECT_EQ(rt::read32(fx.cpu(), p + 0x94), kFrameFunction); }},
      {"a parameter goes to the table without a parameter function",
       {0xEC, 7, 0x40, 0x20, 0x00, 0x00, 0x10},
       [](testing::PortFixture& fx, u32 p) {
         fx.set_u32(p + 0x88, kCallbacks);  // a generator whose callback word is 0
         fx.set_u32(p + 0x90, kParams);
       },
       [](testing::PortFixture& fx, u32) { EXPECT_EQ(rt::read32(fx.cpu(), kParams + 28), 0x40200000u); }},
      {"a pair fade of count 0 shows byte 0 at once",
       {0xEA, 0x00, 0x01, 40, 0x10},
       nullptr,
       [](testing::PortFixture& fx, u32 p) {
         EXPECT_EQ(rt::read8(fx.cpu(), p + 0x7C), 40);
         EXPECT_EQ(rt::read8(fx.cpu(), p + 0x80), 40);
         EXPECT_EQ(rt::read16(fx.cpu(), p + 0x74), 0);
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 p = make(6, c.stream, 100);
    if (c.before) c.before(f, p);
    f.cpu().regs.gpr[3] = p;
    f.cpu().regs.gpr[4] = 0;
    f.call(kRun);
    c.check(f, p);
    // Each case's stream ends in 0x10. Reaching a wait of 16 shows that the command took exactly
    // its own operands.
    EXPECT_EQ(rt::read16(f.cpu(), p + 0x1A), 16);
  }
}

}  // namespace
}  // namespace korv::game::particle_smoke_test
