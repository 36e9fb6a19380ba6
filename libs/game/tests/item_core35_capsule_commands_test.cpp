// The hit capsule commands of item command lists on the port fixture: the
// capsule's whole description decoded from six words (bit fields written one
// at a time, in order, leaving the other bits), the restart only for an off
// capsule or another id, the joint from the table or the root (and the
// assertion on a missing table), the damage through both factors, the size
// and its reciprocal factor, the refresh in a late process, and the four
// short commands with their cursors.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::capsule_commands {
namespace {

using item_smoke::plant;

// Entry points of the five commands under test. Each is reached through Rig::run, which supplies
// the list and the registers; the next three lines hold the callees that the rig replaces with
// stubs.
constexpr u32 kCapsuleCmd = 0x802790C0, kDamageCmd = 0x80279544, kSizeCmd = 0x802795EC;
constexpr u32 kOffCmd = 0x80279680, kAllOffCmd = 0x802796C4;
constexpr u32 kPrepareHits = 0x8026FCF8, kSetDamage = 0x80272460, kToUnsigned = 0x803228C0;
constexpr u32 kScaleSize = 0x80275594, kRefresh = 0x8027129C, kOffOne = 0x80272560, kOffAll = 0x802725D4;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
// The cursor lies 8 bytes into the state block, so a command handed kState in r4 finds it at r4 +
// 8.
constexpr u32 kState = kItem + 0x524, kCursor = kItem + 0x52C, kList = 0x80A30000;
// Two joint tables with different entries, so that the joint a capsule ends up with tells which
// table was read.
constexpr u32 kJoints = 0x80A50000, kLateJoints = 0x80A58000, kProc = 0x80A60000;
constexpr u32 kCurrentProc = 0x804D7838;

// Slightly below 1/256, which is 0.00390625. The tests compare exact bits, so dividing by 256
// instead would fail: 256 steps have to give 0.999936.
const f32 kStep = std::bit_cast<f32>(0x3B7FFBCEu);  // 0.003906

// An item ready to run one command. Recorded calls and guest memory carry over between runs, and
// the tests expect exact call counts, so every case builds a rig of its own.
struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit("vantor/it/itanimlist");
    item_core35::link_item(f);
    // Converts by dropping the fraction, so 2745.75 becomes 2745. The cast is defined only for
    // values that fit in a u32, which limits the damages and factors a case may use.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    // A failed assertion does not return in the game; here it hands the item
    // a joint table so that a port that reads it before asking shows.
    f.stub(kAssert, [](rt::Cpu& c) { rt::write32(c, kItem + 0xBBC, kLateJoints); });
    for (const u32 a : {kPrepareHits, kSetDamage, kScaleSize, kRefresh, kOffOne, kOffAll, kReport}) f.stub(a);
    // The position in each list is the n that site() takes when a test checks a return address:
    // kPrepareHits is 0 and kRefresh is 6 here. Reordering a list, or inserting a callee, means
    // renumbering those checks.
    plant(f, kCapsuleCmd, {kPrepareHits, kReport, kAssert, kToUnsigned, kSetDamage, kScaleSize, kRefresh});
    plant(f, kDamageCmd, {kToUnsigned, kSetDamage});
    plant(f, kSizeCmd, {kScaleSize});
    plant(f, kOffCmd, {kOffOne});
    plant(f, kAllOffCmd, {kOffAll});
    f.set_u32(kItem + 0xBBC, kJoints);
    // The joint field has 7 bits, so 128 entries cover every value it can hold. Entries are 0x100
    // apart, which ends the first range at 0x80B07FFF, well below the late table's 0x80B80000.
    for (u32 n = 0; n < 128; ++n) {
      f.set_u32(kJoints + 4 * n, 0x80B00000 + 0x100 * n);
      f.set_u32(kLateJoints + 4 * n, 0x80B80000 + 0x100 * n);
    }
    // Three values that leave distinct traces: the scaler has to receive 1/3, and damage is
    // multiplied by 0.7 and then by 1.5.
    f.set_f32(kItem + 0x38, 3.0f);
    f.set_f32(kItem + 0xC3C, 1.5f);
    f.set_f32(kItem + 0xC40, 0.7f);
    // With no current process the refresh is not called; only the late-process test sets one.
    f.set_u32(kCurrentProc, 0);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Writes the words at kList, points the cursor at them and calls fn with the GObj in r3 and the
  // state in r4. The cursor is reset on each run, so afterwards its distance from kList is the
  // number of bytes the command consumed.
  mem::WriteLog run(u32 fn, const std::vector<u32>& words) {
    for (u32 i = 0; i < words.size(); ++i) f.set_u32(kList + 4 * i, words[i]);
    f.set_u32(kCursor, kList);
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = kState;
    return f.call(fn);
  }
};

// Packs opcode 11 with the capsule index in bits 23-25, the id in 20-22, the joint in 13-19 and
// the damage in 0-12, counting from the lowest bit. Nothing is masked, so an index or id above 7,
// a joint above 127 or a damage above 8191 would spill into the neighbouring field.
constexpr u32 word0(u32 index, u32 id, u32 joint, u32 damage) {
  return 11u << 26 | index << 23 | id << 20 | joint << 13 | damage;
}

// Words 1 to 5 of a hit capsule command and the capsule bytes they leave.
struct Description {
  u32 w1, w2, w3, w4, w5;
  // Bits the command must leave alone keep this value. Byte 0x138 shows it: 0x7F becomes 0xFF and
  // 0xFF becomes 0x7F, so just the top bit changes.
  u8 before;  // the capsule's bit-field bytes before the command
  // Each name gives the capsule offset where the value is expected. at34 comes from a signed 8-bit
  // field: 0x9C is stored as the word -100, while 0x63 stays 99.
  u32 at20, at24, at28, at2C, at30, at34, at38, at3C;
  u8 at40, at41, at42, at43, at138;
};

// Words 3 to 5 of the second entry are the bitwise complement of the first's, for example 0x1A5
// against 0x05A, so every bit is tried both set and clear. Keep that when editing one of them. The
// top byte of word 5 straddles two capsule bytes: 0xC5 ends up as the low half of 0xAC and the
// high half of 0x5A.
const Description kDescriptions[] = {
    {0x01008000, 0x7FFFFF00, 0x1A5u << 23 | 0x0C3u << 14 | 0x15Au << 5 | 0x1F,
     0x133u << 23 | 0x15u << 18 | 1u << 17 | 0x9Cu << 9 | 5u << 6 | 0xAu << 2 | 1,
     0xC5u << 24 | 0xAu << 20 | 0x6u << 16 | 0x9u << 12 | 1u << 11 | 1u << 10 | 0x3FF, 0x7F,
     0x1A5, 0x0C3, 0x15A, 0x133, 0x15, u32(-100), 5, 0xA, 0xAC, 0x5A, 0x69, 0x9F, 0xFF},
    {0x01008000, 0x7FFFFF00, 0x05Au << 23 | 0x13Cu << 14 | 0x0A5u << 5,
     0x0CCu << 23 | 0x0Au << 18 | 0x63u << 9 | 2u << 6 | 5u << 2 | 2,
     0x3Au << 24 | 0x5u << 20 | 0x9u << 16 | 0x6u << 12, 0xFF,
     0x05A, 0x13C, 0x0A5, 0x0CC, 0x0A, 99, 2, 5, 0x13, 0xA5, 0x96, 0x1F, 0x7F},
};

TEST(CapsuleCommands, TheHitCapsuleCommandWritesTheWholeDescription) {
  for (const Description& d : kDescriptions) {
    SCOPED_TRACE(d.before);
    Rig r;
    const u32 cap = capsule(2);
    for (const u32 o : {0x40u, 0x41u, 0x42u, 0x43u, 0x138u}) r.f.set_u8(cap + o, d.before);
    r.run(kCapsuleCmd, {word0(2, 5, 3, 2615), d.w1, d.w2, d.w3, d.w4, d.w5});
    rt::Cpu& c = r.cpu();
    // Six words of four bytes were consumed.
    EXPECT_EQ(rt::read32(c, kCursor), kList + 24);
    EXPECT_EQ(rt::read32(c, cap + 0x48), 0x80B00300u);
    EXPECT_EQ(rt::read32(c, cap + 0x1C), bits(kStep * 256.0f));  // 0.999936, not 1.0
    EXPECT_EQ(rt::read32(c, kItem + 0x3C), bits(kStep * 256.0f));
    // Words 1 and 2 are read as halves, and the offsets are signed: 0x8000 gives -32768 steps,
    // 0x7FFF gives 32767 and 0xFF00 gives -256.
    EXPECT_EQ(rt::read32(c, cap + 0x10), bits(kStep * -32768.0f));
    EXPECT_EQ(rt::read32(c, cap + 0x14), bits(kStep * 32767.0f));
    EXPECT_EQ(rt::read32(c, cap + 0x18), bits(kStep * -256.0f));
    const u32 words[] = {d.at20, d.at24, d.at28, d.at2C, d.at30, d.at34, d.at38, d.at3C};
    for (u32 n = 0; n < 8; ++n) EXPECT_EQ(rt::read32(c, cap + 0x20 + 4 * n), words[n]) << n;
    EXPECT_EQ(rt::read8(c, cap + 0x40), d.at40);
    EXPECT_EQ(rt::read8(c, cap + 0x41), d.at41);
    EXPECT_EQ(rt::read8(c, cap + 0x42), d.at42);
    EXPECT_EQ(rt::read8(c, cap + 0x43), d.at43);
    EXPECT_EQ(rt::read8(c, cap + 0x138), d.at138);
    // Damage: both factors, then the conversion, then the setter.
    const auto cvt = r.f.calls_to(kToUnsigned);
    ASSERT_EQ(cvt.size(), 1u);
    // The inner product comes first and each step rounds to single precision, so the parentheses
    // matter. 2615 * 0.7 is about 1830.5, times 1.5 about 2745.75, which the setter receives as
    // 2745.
    EXPECT_EQ(cvt[0].farg(1), f64(1.5f * (2615.0f * 0.7f)));
    EXPECT_EQ(cvt[0].lr, site(kCapsuleCmd, 3));
    const auto dmg = r.f.calls_to(kSetDamage);
    ASSERT_EQ(dmg.size(), 1u);
    EXPECT_EQ(dmg[0].arg(3), cap);
    EXPECT_EQ(dmg[0].arg(4), u32(1.5f * (2615.0f * 0.7f)));
    EXPECT_EQ(dmg[0].arg(5), kGObj);
    EXPECT_EQ(dmg[0].lr, site(kCapsuleCmd, 4));
    const auto scale = r.f.calls_to(kScaleSize);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].arg(3), kGObj);
    EXPECT_EQ(scale[0].arg(4), 2u);
    // The reciprocal is rounded to single precision before it is widened for the comparison; 1.0 /
    // 3.0 in double would not match.
    EXPECT_EQ(scale[0].farg(1), f64(1.0f / 3.0f));
    EXPECT_EQ(scale[0].lr, site(kCapsuleCmd, 5));
    EXPECT_TRUE(r.f.calls_to(kReport).empty());
    EXPECT_TRUE(r.f.calls_to(kRefresh).empty());
  }
}

// The stores of a restarting command outside the stack, as "offset/size"
// from the item (the capsule fields from the capsule).
TEST(CapsuleCommands, TheHitCapsuleCommandStoresInItsOrder) {
  Rig r;
  const Description& d = kDescriptions[0];
  // The capsule has not been started, so the id, the state and the two item flag bytes are stored
  // as well.
  const mem::WriteLog log = r.run(kCapsuleCmd, {word0(1, 4, 0, 9), d.w1, d.w2, d.w3, d.w4, d.w5});
  std::vector<std::string> got;
  const u32 cap = capsule(1);
  for (const mem::WriteLogEntry& e : log) {
    // Skips the stack, whose stores depend on how the port lays out its frame.
    if (e.addr >= 0x81000000) continue;
    if (e.addr >= cap && e.addr < cap + 0x13C)
      got.push_back(fmt::format("c{:X}/{}", e.addr - cap, e.data.size()));
    else
      got.push_back(fmt::format("i{:X}/{}", e.addr - kItem, e.data.size()));
  }
  // i52C is the cursor, stored once for each of the six words as soon as that word has been read.
  // The single c40/2 is the 8-bit field that crosses from byte 0x40 into 0x41, and the last c43/1
  // falls after the final cursor store. Merging bit-field stores would leave the same bytes but
  // fail here.
  const std::vector<std::string> want = {
      "c4/4",  "c0/4",  "iDCA/1", "iDAA/1", "c48/4", "i52C/4",                                     // start, joint
      "c1C/4", "i3C/4", "c10/4",  "i52C/4", "c14/4", "c18/4", "i52C/4",                            // size, offsets
      "c20/4", "c24/4", "c28/4",  "c43/1",  "i52C/4",                                              // word 3
      "c2C/4", "c30/4", "c40/1",  "c40/1",  "c34/4", "c38/4", "c3C/4", "c40/1", "c40/1", "i52C/4",  // word 4
      "c40/2", "c41/1", "c41/1",  "c41/1",  "c41/1", "c42/1", "c42/1", "c42/1", "c42/1",           // word 5
      "c42/1", "c42/1", "c42/1",  "c42/1",  "c43/1", "c138/1", "i52C/4", "c43/1"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(rt::read32(r.cpu(), cap + 0x48), kRootJoint);  // joint 0: the root, though a table exists
}

TEST(CapsuleCommands, TheCapsuleRestartsWhenOffOrOfAnotherId) {
  struct Case {
    u32 state, id;
    bool restarts;
  };
  // The command carries id 5. State 0 restarts even with a matching id, and a running capsule
  // restarts only when its id differs, as with state 3 and id 4.
  const Case cases[] = {{0, 4, true}, {0, 5, true}, {3, 4, true}, {1, 6, true}, {3, 5, false}, {2, 5, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.id);
    Rig r;
    const u32 cap = capsule(3);
    r.f.set_u32(cap, k.state);
    r.f.set_u32(cap + 4, k.id);
    // The starting bytes make both changes visible: a restart sets bit 0x02 of the first, 0xF5 to
    // 0xF7, and clears bit 0x20 of the second, 0xFF to 0xDF. Without a restart both stay as they
    // are.
    r.f.set_u8(kItem + 0xDCA, 0xF5);
    r.f.set_u8(kItem + 0xDAA, 0xFF);
    const Description& d = kDescriptions[1];
    r.run(kCapsuleCmd, {word0(3, 5, 1, 0), d.w1, d.w2, d.w3, d.w4, d.w5});
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(rt::read32(c, cap), k.restarts ? 1u : k.state);
    EXPECT_EQ(rt::read32(c, cap + 4), 5u);
    EXPECT_EQ(rt::read8(c, kItem + 0xDCA), k.restarts ? 0xF7 : 0xF5);
    EXPECT_EQ(rt::read8(c, kItem + 0xDAA), k.restarts ? 0xDF : 0xFF);
    const auto prep = r.f.calls_to(kPrepareHits);
    ASSERT_EQ(prep.size(), k.restarts ? 1u : 0u);
    if (k.restarts) {
      EXPECT_EQ(prep[0].arg(3), kItem);
      EXPECT_EQ(prep[0].arg(4), cap);
      EXPECT_EQ(prep[0].lr, site(kCapsuleCmd, 0));
    }
    // Rewritten either way, with a damage field of 0 giving 0.
    EXPECT_EQ(rt::read32(c, cap + 0x48), 0x80B00100u);
    EXPECT_EQ(rt::read32(c, cap + 0x1C), bits(kStep * 256.0f));
    EXPECT_EQ(r.f.calls_to(kSetDamage).at(0).arg(4), 0u);
    // Conversion, damage setter and size scaler make three calls; a restart adds the hit
    // preparation. An unexpected report, assertion or refresh would also show up in this count.
    EXPECT_EQ(r.f.calls().size(), k.restarts ? 4u : 3u);
  }
}

TEST(CapsuleCommands, AJointWithoutATableAssertsThenReadsTheTableAgain) {
  Rig r;
  // The assertion stub fills in the late table, so joint 127, its last entry, resolves to
  // 0x80B87F00. A port that kept the null pointer it had read before asserting would store
  // something else.
  r.f.set_u32(kItem + 0xBBC, 0);
  const Description& d = kDescriptions[0];
  r.run(kCapsuleCmd, {word0(0, 1, 127, 1), d.w1, d.w2, d.w3, d.w4, d.w5});
  const auto report = r.f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803F22E8u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(report[0].lr, site(kCapsuleCmd, 1));
  const auto assert = r.f.calls_to(kAssert);
  ASSERT_EQ(assert.size(), 1u);
  EXPECT_EQ(assert[0].arg(3), 0x803F2300u);
  EXPECT_EQ(assert[0].arg(4), 139u);
  EXPECT_EQ(assert[0].arg(5), 0x804D51C0u);
  EXPECT_EQ(assert[0].lr, site(kCapsuleCmd, 2));
  EXPECT_EQ(rt::read32(r.cpu(), capsule(0) + 0x48), 0x80B80000u + 0x100 * 127);
}

TEST(CapsuleCommands, ACapsuleStartedInALateProcessIsRefreshedAtOnce) {
  struct Case {
    bool in_process;
    u8 priority;
    bool refreshed;
  };
  // The limit lies between 11 and 12. Priority 0xFF tells an unsigned comparison from a signed
  // one, where it would count as -1 and skip the refresh.
  for (const Case& k : {Case{false, 0, false}, Case{true, 11, false}, Case{true, 12, true}, Case{true, 0xFF, true},
                        Case{true, 0, false}}) {
    SCOPED_TRACE(int(k.priority));
    Rig r;
    r.f.set_u8(kProc + 0x0C, k.priority);
    r.f.set_u32(kCurrentProc, k.in_process ? kProc : 0);
    const Description& d = kDescriptions[0];
    r.run(kCapsuleCmd, {word0(1, 2, 2, 3), d.w1, d.w2, d.w3, d.w4, d.w5});
    const auto refresh = r.f.calls_to(kRefresh);
    ASSERT_EQ(refresh.size(), k.refreshed ? 1u : 0u);
    if (k.refreshed) {
      EXPECT_EQ(refresh[0].arg(3), kGObj);
      EXPECT_EQ(refresh[0].arg(4), 1u);
      EXPECT_EQ(refresh[0].lr, site(kCapsuleCmd, 6));
    }
  }
}

TEST(CapsuleCommands, TheDamageCommandMultipliesBothFactors) {
  struct Case {
    u32 damage;
    f32 a, b;
  };
  // The second case pins the order of the products: 0 * 1e30 * 1e30 stays 0, whereas multiplying
  // the factors first would overflow to infinity and then give a NaN. The third yields 0.4995,
  // which converts to 0, and the first uses the largest 13-bit damage.
  for (const Case& k : {Case{0x1FFF, 1.5f, 0.7f}, Case{0, 1e30f, 1e30f}, Case{1, 0.5f, 0.999f}, Case{77, 2.0f, 1.25f}}) {
    SCOPED_TRACE(k.damage);
    Rig r;
    r.f.set_f32(kItem + 0xC3C, k.a);
    r.f.set_f32(kItem + 0xC40, k.b);
    // Bits 9-18 are not the damage and must not leak into it.
    r.run(kDamageCmd, {11u << 26 | 3u << 23 | 0x7FFu << 13 | k.damage});
    const auto cvt = r.f.calls_to(kToUnsigned);
    ASSERT_EQ(cvt.size(), 1u);
    EXPECT_EQ(cvt[0].farg(1), f64(k.a * (f32(k.damage) * k.b)));
    EXPECT_EQ(cvt[0].lr, site(kDamageCmd, 0));
    const auto dmg = r.f.calls_to(kSetDamage);
    ASSERT_EQ(dmg.size(), 1u);
    EXPECT_EQ(dmg[0].arg(3), capsule(3));
    EXPECT_EQ(dmg[0].arg(4), u32(k.a * (f32(k.damage) * k.b)));
    EXPECT_EQ(dmg[0].arg(5), kGObj);
    EXPECT_EQ(dmg[0].lr, site(kDamageCmd, 1));
    EXPECT_EQ(rt::read32(r.cpu(), kCursor), kList + 4);
  }
}

TEST(CapsuleCommands, TheSizeCommandStoresTheUnscaledSizeAndTheFactor) {
  struct Case {
    u32 index, size;
    f32 factor;
  };
  // This command's size field has 23 bits, against 16 in the hit capsule command. 0x7FFFFF would
  // become -1 if read as signed, and the negative factor checks that the reciprocal keeps its
  // sign, -0.5.
  for (const Case& k : {Case{0, 0x7FFFFF, 3.0f}, Case{3, 0x100, 0.5f}, Case{1, 0, -2.0f}}) {
    SCOPED_TRACE(k.size);
    Rig r;
    r.f.set_f32(kItem + 0x38, k.factor);
    r.run(kSizeCmd, {12u << 26 | k.index << 23 | k.size});
    const f32 size = kStep * f32(k.size);
    // Both places hold the size before scaling, since the stubbed scaler changes neither; the
    // factor goes only to the scaler.
    EXPECT_EQ(rt::read32(r.cpu(), capsule(k.index) + 0x1C), bits(size));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x3C), bits(size));
    const auto scale = r.f.calls_to(kScaleSize);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].arg(3), kGObj);
    EXPECT_EQ(scale[0].arg(4), k.index);
    EXPECT_EQ(scale[0].farg(1), f64(1.0f / k.factor));
    EXPECT_EQ(rt::read32(r.cpu(), kCursor), kList + 4);
  }
}

TEST(CapsuleCommands, TheOffCommandsHandTheirCapsules) {
  // The index sits in the lowest bits here, not at bit 23 as in the capsule, damage and size
  // commands. The last value, 0x7FFFFF, must reach the callee uncut, so the command neither masks
  // it to 3 bits nor checks its range.
  for (const u32 index : {0u, 3u, 0x3FFFFFFu >> 3}) {
    SCOPED_TRACE(index);
    Rig r;
    r.run(kOffCmd, {13u << 26 | index});
    const auto off = r.f.calls_to(kOffOne);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].arg(3), kGObj);
    EXPECT_EQ(off[0].arg(4), index);  // all 26 bits
    EXPECT_EQ(off[0].lr, site(kOffCmd, 0));
    EXPECT_EQ(rt::read32(r.cpu(), kCursor), kList + 4);
  }
  Rig r;
  // A full operand shows that the command still makes its one call and moves on by one word.
  r.run(kAllOffCmd, {14u << 26 | 0x3FFFFFF});
  const auto all = r.f.calls_to(kOffAll);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].arg(3), kGObj);
  EXPECT_EQ(all[0].lr, site(kAllOffCmd, 0));
  EXPECT_EQ(rt::read32(r.cpu(), kCursor), kList + 4);
}

}  // namespace
}  // namespace korv::game::item_core35::capsule_commands
