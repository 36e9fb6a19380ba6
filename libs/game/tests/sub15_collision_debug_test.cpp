// Debug drawing of collision shapes: hit capsules and plain capsules in
// world space, body capsules and joint spheres under their joints' matrices
// (render passes by colour, cache refreshes, the matrix, the points passed by
// value), bone spheres in their joint's space; then lockstep.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub15_draw_fixture.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// The three addresses leave room for what the tests write: put_hit clears 0x138 bytes of the 0x200
// between kRecord and kJoint, and the joint's matrix of 12 words ends at kJoint + 0x74, below
// kExtra. Enlarging a record or matrix must keep them apart.
constexpr u32 kRecord = kScratch + 0x100;  // the shape drawn
constexpr u32 kJoint = kScratch + 0x300;   // its joint; the world matrix at +0x44
constexpr u32 kExtra = kScratch + 0x400;   // the extra matrix F

using V = std::array<f32, 3>;
using Log = std::vector<std::string>;
using Effects = std::map<u32, std::function<void(rt::Cpu&)>>;

std::string vec_arg(u32 addr, u32 sp, V v) {
  return fmt::format("{}=({}, {}, {})", stack_text(addr, sp), v[0], v[1], v[2]);
}
// Spells a vector as the raw words a store span shows: {1, 2, 3} gives 3F8000004000000040400000.
// Comparing bits rather than decimals also tells 0 from -0.
std::string vec_words(V v) { return fmt::format("{:08X}{:08X}{:08X}", bits(v[0]), bits(v[1]), bits(v[2])); }
std::string at_sp(u32 sp, u32 offset) { return stack_text(sp + offset, sp); }

// The result owns its fixture, so guest memory can still be read after the call; colour_text
// depends on that when the expectations are built.
struct Drawn {
  std::unique_ptr<testing::PortFixture> f;
  mem::WriteLog log;
  u32 r3 = 0;
};

// Calls fn with its integer arguments from r3 and f1, every callee a
// stand-in; `put` writes the record and the game's data.
Drawn draw(u32 fn, u32 frame, std::vector<u32> args, f32 f1, const std::function<void(testing::PortFixture&)>& put,
           const Effects& effects = {}) {
  // The fixture is held by pointer, so the reference taken from it on the next line stays good
  // while d is filled in and returned.
  Drawn d{fixture({kCollisionUnit}), {}, 0};
  testing::PortFixture& f = *d.f;
  stub_draw_callees(f, fn, testing::kStackTop - frame, effects);
  put_draw_data(f.cpu());
  // Runs after the default draw data is in place, so a case can override a colour's alpha.
  // Swapping the two would lose the override.
  put(f);
  for (std::size_t i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
  // Set for every function drawn through here, including the bone sphere, whose test just passes
  // 0.
  set_single_arg(f.cpu(), 1, bits(f1));
  d.log = f.call(fn);
  d.r3 = f.cpu().regs.gpr[3];
  // The functions move r1 down twice more for the by-value points, so this checks that the whole
  // frame, temporaries included, is given back on return.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  return d;
}

// Reads the colour from guest memory instead of from a constant, so an alpha changed by the test's
// setup is part of the expected text.
std::string colour_text(testing::PortFixture& f, u32 addr) {
  return fmt::format("{:X}=#{:08X}", addr, rt::read32(f.cpu(), addr));
}

// ---- world-space capsules ----

constexpr u32 kWorldFrame = 0x30;

// A hit capsule: state 1, radius 0.75, kind, flags byte, end +0x4C, start +0x58.
void put_hit(testing::PortFixture& f, u32 state, u32 kind, u8 flags) {
  // Clears the whole record first, so that only the fields set below can steer the function.
  for (u32 i = 0; i < 0x138; i += 4) f.set_u32(kRecord + i, 0);
  f.set_u32(kRecord, state);
  f.set_f32(kRecord + 0x1C, 0.75f);
  f.set_u32(kRecord + 0x30, kind);
  // The cases in this file show two bits at work: 0x20 hides the capsule and 0x40 leaves its
  // radius unscaled. The case with 0x9F sets all the other bits and still draws scaled.
  f.set_u8(kRecord + 0x43, flags);
  put_vec(f.cpu(), kRecord + 0x4C, {4, 5, 6});
  put_vec(f.cpu(), kRecord + 0x58, {1, 2, 3});
}
// A plain capsule: radius 0.5 at +0x00, second end +0x08, first end +0x14.
void put_simple(testing::PortFixture& f) {
  f.set_f32(kRecord, 0.5f);
  // A conspicuous word between the radius and the ends; if it were read as either, the logged
  // arguments would change.
  f.set_u32(kRecord + 4, 0xDEADBEEF);
  put_vec(f.cpu(), kRecord + 0x08, {7, 8, 9});
  put_vec(f.cpu(), kRecord + 0x14, {-1, -2, -3});
}

// Each row sets up one capsule and one pass. An opaque colour draws in pass 0 and one with a lower
// alpha in pass 2. The radius is 0.75 times the scale of 2, so 1.5, or 0.75 where flag 0x40 turns
// scaling off. Rows that give one colour a low alpha and expect another to draw show that the
// alpha tested is that of the colour picked.
TEST(Sub15DebugCapsule, HitCapsulesDrawInThePassOfTheirKindsColour) {
  struct Case {
    const char* name;
    u32 fn, state, kind;
    u8 flags;
    // The address of the colour word; the setup changes its last byte only, so the other colours
    // stay opaque.
    u32 translucent;  // a colour given alpha 0x80, or 0
    u32 pass;
    u32 colour, ambient;  // 0: not drawn
    f32 radius;
  };
  const Case cases[] = {
      {"inactive", at::lbColl_80009F54, 0, 0, 0x00, 0, 0, 0, 0, 0},
      {"hidden", at::lbColl_80009F54, 1, 0, 0x20, 0, 0, 0, 0, 0},
      {"any kind, opaque", at::lbColl_80009F54, 1, 3, 0x00, 0, 0, 0x804D36A0, 0x804D36A8, 1.5f},
      {"kind 8's own colour", at::lbColl_80009F54, 2, 8, 0x00, 0x804D36A4, 2, 0x804D36A4, 0x804D36A8, 1.5f},
      {"kind 8 is not in pass 0", at::lbColl_80009F54, 2, 8, 0x00, 0x804D36A4, 0, 0, 0, 0},
      {"the default colour does not follow kind 8's", at::lbColl_80009F54, 2, 9, 0x00, 0x804D36A4, 0, 0x804D36A0,
       0x804D36A8, 1.5f},
      {"kind 11's own colour", at::lbColl_80009F54, 1, 11, 0x00, 0x804D36DC, 2, 0x804D36DC, 0x804D36A8, 1.5f},
      {"unscaled radius", at::lbColl_80009F54, 1, 0, 0x40, 0, 0, 0x804D36A0, 0x804D36A8, 0.75f},
      {"pass 1 draws nothing", at::lbColl_80009F54, 1, 0, 0x00, 0, 1, 0, 0, 0},
      {"the second hit capsule", at::lbColl_8000A044, 1, 8, 0x9F, 0, 0, 0x804D36E8, 0x804D36EC, 1.5f},
      {"the second, translucent", at::lbColl_8000A044, 1, 0, 0x00, 0x804D36E8, 2, 0x804D36E8, 0x804D36EC, 1.5f},
      {"the second, inactive", at::lbColl_8000A044, 0, 0, 0x00, 0, 0, 0, 0, 0},
      {"the second, hidden", at::lbColl_8000A044, 1, 0, 0x20, 0, 0, 0, 0, 0},
      {"the second, unscaled", at::lbColl_8000A044, 1, 0, 0x40, 0, 0, 0x804D36E8, 0x804D36EC, 0.75f},
  };
  const u32 sp = testing::kStackTop - kWorldFrame;
  // Each point passed by value gets 12 bytes allocated below the current stack pointer. The second
  // is computed from the first one's r1, so the order p then q matters: p holds the first point
  // passed, q the second.
  const Alloca p = alloca_below(sp, 12), q = alloca_below(p.r1, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d = draw(c.fn, kWorldFrame, {kRecord, c.pass}, 2.0f, [&](testing::PortFixture& f) {
      put_hit(f, c.state, c.kind, c.flags);
      // Guest words are big-endian, so the alpha, the lowest byte of the colour word, is at offset
      // 3: for 804D36A4 it is the byte at 804D36A7.
      if (c.translucent) f.set_u8(c.translucent + 3, 0x80);
    });
    // An undrawn capsule must return 0, call nothing and leave a single store, the frame's back
    // chain. That shows the tests of state, flag and pass come before any point is copied.
    if (!c.colour) {
      EXPECT_EQ(d.r3, 0u);
      EXPECT_TRUE(d.f->mmio_log.empty());
      EXPECT_EQ(store_spans(d.log, sp), Log{"sp+0x0: 81700000"});
      continue;
    }
    EXPECT_EQ(d.r3, 1u);
    // The end at +0x58 is passed first and the one at +0x4C second, the reverse of their order in
    // the record. Distinct coordinates make a swap visible.
    EXPECT_EQ(d.f->mmio_log, Log{fmt::format("lbColl_80008FC8({}, {}, {}, {}, {})", vec_arg(p.slot, sp, {1, 2, 3}),
                                             vec_arg(q.slot, sp, {4, 5, 6}), colour_text(*d.f, c.colour),
                                             colour_text(*d.f, c.ambient), c.radius)});
    // The points are copied twice: from the record into adjacent slots at sp+0x8, which merge into
    // one span of six words, then each into its own temporary. Each temporary also stores a back
    // chain to the stack pointer before it, so q's points at p.r1.
    EXPECT_EQ(store_spans(d.log, sp),
              (Log{"sp+0x0: 81700000", "sp+0x8: 3F80000040000000404000004080000040A0000040C00000",
                   fmt::format("{}: {:08X}", stack_text(p.r1, sp), sp),
                   fmt::format("{}: 3F8000004000000040400000", stack_text(p.slot, sp)),
                   fmt::format("{}: {:08X}", stack_text(q.r1, sp), p.r1),
                   fmt::format("{}: 4080000040A0000040C00000", stack_text(q.slot, sp))}));
  }
}

// These records have no state, kind or flags byte, so the pass is the only thing that can stop the
// drawing. Both functions share one layout and differ in their colour pair.
TEST(Sub15DebugCapsule, PlainCapsulesTestOnlyThePassAndAlwaysScale) {
  struct Case {
    u32 fn, colour, ambient;
  };
  const u32 sp = testing::kStackTop - kWorldFrame;
  const Alloca p = alloca_below(sp, 12), q = alloca_below(p.r1, 12);
  for (const Case c :
       {Case{at::lbColl_8000A10C, 0x804D36F8, 0x804D36FC}, Case{at::lbColl_8000A1A8, 0x804D36F0, 0x804D36F4}}) {
    for (const bool translucent : {false, true}) {
      for (const u32 pass : {0u, 1u, 2u}) {
        SCOPED_TRACE(fmt::format("{:08X} translucent {} pass {}", c.fn, translucent, pass));
        // The scale of 0 tells a scaled radius from an unscaled one: a function that ignored f1
        // would log 0.5.
        Drawn d = draw(c.fn, kWorldFrame, {kRecord, pass}, 0.0f, [&](testing::PortFixture& f) {
          put_simple(f);
          if (translucent) f.set_u8(c.colour + 3, 0x7F);
        });
        // Pass 1 matches neither alternative, so it expects no drawing whatever the alpha.
        const bool drawn = pass == (translucent ? 2u : 0u);
        EXPECT_EQ(d.r3, drawn ? 1u : 0u);
        if (!drawn) {
          EXPECT_TRUE(d.f->mmio_log.empty());
          continue;
        }
        // A scale of 0 gives a radius of 0: fmuls(0.5, 0).
        EXPECT_EQ(d.f->mmio_log, Log{fmt::format("lbColl_80008FC8({}, {}, {}, {}, 0)",
                                                 vec_arg(p.slot, sp, {-1, -2, -3}), vec_arg(q.slot, sp, {7, 8, 9}),
                                                 colour_text(*d.f, c.colour), colour_text(*d.f, c.ambient))});
      }
    }
  }
}

// ---- shapes under their joints' matrices ----

constexpr u32 kHurtFrame = 0xE8;
// The function that takes an entry has a frame 0x10 bytes larger, and its slots for the ends and
// the matrix product sit 4 bytes higher. The two sizes therefore can't be shared.
constexpr u32 kHurtEntryFrame = 0xF8;

// A body capsule: state, ends (0, 1, 0) and (0, 3, 0) in the joint's space,
// radius 0.25, its joint, the flags byte, stale world ends.
void put_hurt(testing::PortFixture& f, u32 state, u32 joint, u8 flags) {
  f.set_u32(kRecord, state);
  put_vec(f.cpu(), kRecord + 0x04, {0, 1, 0});
  put_vec(f.cpu(), kRecord + 0x10, {0, 3, 0});
  f.set_f32(kRecord + 0x1C, 0.25f);
  f.set_u32(kRecord + 0x20, joint);
  f.set_u8(kRecord + 0x24, flags);
  // These values differ from what a refresh would write, (100, 1, 0) and (100, 3, 0), so the
  // logged points show whether the cache was used or recomputed.
  put_vec(f.cpu(), kRecord + 0x28, {10, 11, 12});
  put_vec(f.cpu(), kRecord + 0x34, {20, 21, 22});
}

// The joint's point moves by (100, 0, 0); a point taken into a matrix's
// space doubles; the rest write nothing.
Effects shape_effects() {
  return {{at::lb_8000B1CC,
           [](rt::Cpu& cpu) {
             // Both callees take the source in r4 and the destination in r5, with the joint or
             // matrix in r3. The point is read whole before anything is written, so the two may be
             // the same address.
             const V v = vec(cpu, cpu.regs.gpr[4]);
             put_vec(cpu, cpu.regs.gpr[5], {v[0] + 100, v[1], v[2]});
           }},
          {at::PSMTXMultVec, [](rt::Cpu& cpu) {
             const V v = vec(cpu, cpu.regs.gpr[4]);
             put_vec(cpu, cpu.regs.gpr[5], {2 * v[0], 2 * v[1], 2 * v[2]});
           }}};
}

V twice(V v) { return {2 * v[0], 2 * v[1], 2 * v[2]}; }

// The calls of drawing a capsule under matrix m from the ends held in the
// frame at a_slot and b_slot (a_world and b_world there): into m's space,
// then by value.
Log under_matrix(const std::string& m, u32 sp, u32 a_slot, u32 b_slot, V a_world, V b_world, const std::string& colour,
                 const std::string& ambient, f32 radius) {
  // The ends are known in world space but the drawing call takes them in m's space, so the code
  // inverts m and puts both ends through the inverse. The inverse fills 0x30 bytes from sp+0x20
  // and ends where the next copies begin, at sp+0x50.
  const Alloca p = alloca_below(sp, 12), q = alloca_below(p.r1, 12);
  return {fmt::format("TUL_MtxInverse({}, sp+0x20)", m),
          fmt::format("PSMTXMultVec(sp+0x20, {}, sp+0x8)", at_sp(sp, a_slot)),
          fmt::format("PSMTXMultVec(sp+0x20, {}, sp+0x14)", at_sp(sp, b_slot)),
          fmt::format("lbColl_800096B4({}, {}, {}, {}, {}, {})", m, vec_arg(p.slot, sp, twice(a_world)),
                      vec_arg(q.slot, sp, twice(b_world)), colour, ambient, radius)};
}

// The frame's stores of the same: the back chain, the copies of the ends
// (b's slot first, a's right after it), the ends in m's space and their
// copies, the two temporaries with their back chains.
Log under_matrix_stores(u32 sp, u32 b_slot, V a_world, V b_world) {
  const Alloca p = alloca_below(sp, 12), q = alloca_below(p.r1, 12);
  return {"sp+0x0: 81700000",
          fmt::format("{}: {}{}", at_sp(sp, b_slot), vec_words(b_world), vec_words(a_world)),
          fmt::format("sp+0x8: {}{}", vec_words(twice(a_world)), vec_words(twice(b_world))),
          fmt::format("sp+0x50: {}{}", vec_words(twice(a_world)), vec_words(twice(b_world))),
          fmt::format("{}: {:08X}", stack_text(p.r1, sp), sp),
          fmt::format("{}: {}", stack_text(p.slot, sp), vec_words(twice(a_world))),
          fmt::format("{}: {:08X}", stack_text(q.r1, sp), p.r1),
          fmt::format("{}: {}", stack_text(q.slot, sp), vec_words(twice(b_world)))};
}

// Keeps only the stores to the stack, reaching 0x100 bytes below sp to take in the two temporaries
// under the frame.
Log stack_stores(const Drawn& d, u32 sp) { return store_spans_in(d.log, sp, sp - 0x100, testing::kStackTop); }
// The same log cut down to the record, so changes to the cache are checked apart from the frame.
Log record_stores(const Drawn& d, u32 sp, u32 size) { return store_spans_in(d.log, sp, kRecord, kRecord + size); }

// How a body capsule function is called: its frame and its arguments from r3.
struct HurtCall {
  bool by_entry;
  u32 frame, sp;
  std::vector<u32> args;
};
// The index goes in r4 for lbColl_8000A584 only, which moves the pass and the extra matrix up one
// register. For the other function the index is dropped, since the record's state picks the entry.
HurtCall hurt_call(u32 fn, u32 index, u32 pass, u32 extra) {
  const bool by_entry = fn == at::lbColl_8000A584;
  const u32 frame = by_entry ? kHurtEntryFrame : kHurtFrame;
  return {by_entry, frame, testing::kStackTop - frame,
          by_entry ? std::vector<u32>{kRecord, index, pass, extra} : std::vector<u32>{kRecord, pass, extra}};
}

// Checks the full sequence: refresh the world ends if the flag says so, update the joint's matrix,
// concatenate the extra matrix if there is one, then draw. Calls, record stores and stack stores
// are compared separately, because each log keeps its own order.
TEST(Sub15DebugHurtCapsule, RefreshesTheCacheThenDrawsUnderTheJointOrTheExtraMatrix) {
  struct Case {
    const char* name;
    u32 fn;
    u8 flags;
    u32 extra;
  };
  // The flags 0x2A have bit 0x80 clear, so the cache is stale, and the other set bits show whether
  // the update keeps them: the byte must become AA. 0xAA and 0x80 start out current and must leave
  // the record untouched.
  const Case cases[] = {
      {"stale, with F", at::lbColl_8000A244, 0x2A, kExtra},
      {"stale, the joint's own matrix", at::lbColl_8000A244, 0x2A, 0},
      {"current, with F: the depth is not written", at::lbColl_8000A244, 0xAA, kExtra},
      {"current, the joint's own matrix", at::lbColl_8000A244, 0x80, 0},
      {"by entry: stale, with F", at::lbColl_8000A584, 0x2A, kExtra},
      {"by entry: current, the joint's own matrix", at::lbColl_8000A584, 0x80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State 1 picks entry 1 for the first; the second is told entry 0.
    const HurtCall call = hurt_call(c.fn, 0, 0, c.extra);
    const bool by_entry = call.by_entry;
    const u32 sp = call.sp;
    Drawn d = draw(
        c.fn, call.frame, call.args, -7.5f, [&](testing::PortFixture& f) { put_hurt(f, 1, kJoint, c.flags); },
        shape_effects());
    EXPECT_EQ(d.r3, 1u);
    const bool stale = !(c.flags & 0x80);
    const u32 entry = by_entry ? 0 : 1;
    // The slots of the product and of the two ends, as offsets from sp. They belong to the two
    // frame sizes and change together with them.
    const u32 product = by_entry ? 0xA0 : 0x9C, b_slot = by_entry ? 0x88 : 0x84, a_slot = by_entry ? 0x94 : 0x90;
    Log expected;
    // Both ends are refreshed from the joint, a before b, and before the joint's matrix is
    // updated.
    if (stale) {
      expected.push_back(fmt::format("lb_8000B1CC({:X}, {:X}, {:X})", kJoint, kRecord + 0x04, kRecord + 0x28));
      expected.push_back(fmt::format("lb_8000B1CC({:X}, {:X}, {:X})", kJoint, kRecord + 0x10, kRecord + 0x34));
    }
    // With an extra matrix a refresh replaces z by the depth in f1, so (100, 1, 0) becomes (100,
    // 1, -7.5). A current cache is used as it stands, here (10, 11, 12), even when an extra matrix
    // and a depth are passed.
    const V a_world = stale ? V{100, 1, c.extra ? -7.5f : 0} : V{10, 11, 12};
    const V b_world = stale ? V{100, 3, c.extra ? -7.5f : 0} : V{20, 21, 22};
    std::string m = fmt::format("{:X}", kJoint + 0x44);
    expected.push_back(fmt::format("TUL_JObjSetupMatrix({:X})", kJoint));
    // With an extra matrix the drawing uses the product, which is built in the frame; without one
    // it is given the address of the joint's own matrix and nothing is concatenated.
    if (c.extra) {
      m = at_sp(sp, product);
      expected.push_back(fmt::format("PSMTXConcat({:X}, {:X}, {})", kExtra, kJoint + 0x44, m));
    }
    const Log drawing =
        under_matrix(m, sp, a_slot, b_slot, a_world, b_world, colour_text(*d.f, kBodyColours + 8 * entry),
                     colour_text(*d.f, kBodyColours + 8 * entry + 4), 0.25f);
    expected.insert(expected.end(), drawing.begin(), drawing.end());
    EXPECT_EQ(d.f->mmio_log, expected);
    // The record: both world ends, the depth over their z with F (b's
    // first), the flag with its other bits kept.
    Log record;
    if (stale) {
      // The span shows z as 0 because the joint's transform writes the whole point first. The
      // depth, -7.5 or C0F00000, follows as separate stores, at 0x34 + 8 for b and then at 0x28 +
      // 8 for a.
      record.push_back(fmt::format("{:X}: {}{}", kRecord + 0x28, vec_words({100, 1, 0}), vec_words({100, 3, 0})));
      if (c.extra) {
        record.push_back(fmt::format("{:X}: C0F00000", kRecord + 0x3C));
        record.push_back(fmt::format("{:X}: C0F00000", kRecord + 0x30));
      }
      // The flag is stored last, after the ends and their depth are in place.
      record.push_back(fmt::format("{:X}: {:02X}", kRecord + 0x24, c.flags | 0x80));
    }
    EXPECT_EQ(record_stores(d, sp, 0x4C), record);
    // The copies in the frame already carry the depth, so they are taken after the record is
    // refreshed.
    EXPECT_EQ(stack_stores(d, sp), under_matrix_stores(sp, b_slot, a_world, b_world));
  }
}

// The flag is clear in each case, so a refresh would be due. Where the colour's pass doesn't
// match, the empty call log and the lone back chain show that the pass is tested first and the
// cache stays stale.
TEST(Sub15DebugHurtCapsule, TheColourEntryDecidesThePassBeforeAnyRefresh) {
  struct Case {
    const char* name;
    u32 fn, state, index, pass;
    // Three serves as the marker because the valid entries are 0 to 2.
    u32 entry;  // drawn with, or 3: not drawn
  };
  // Entry 1 is translucent, entries 0 and 2 opaque.
  const Case cases[] = {
      {"state 1, pass 0", at::lbColl_8000A244, 1, 0, 0, 3},
      {"state 1, pass 2", at::lbColl_8000A244, 1, 0, 2, 1},
      {"state 0, pass 0", at::lbColl_8000A244, 0, 0, 0, 0},
      {"state 2, pass 2", at::lbColl_8000A244, 2, 0, 2, 3},
      {"state 2 forces entry 2", at::lbColl_8000A584, 2, 1, 0, 2},
      {"entry 1 as told, pass 0", at::lbColl_8000A584, 0, 1, 0, 3},
      {"entry 1 as told, pass 2", at::lbColl_8000A584, 3, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HurtCall call = hurt_call(c.fn, c.index, c.pass, 0);
    const u32 sp = call.sp;
    Drawn d = draw(c.fn, call.frame, call.args, 1.0f, [&](testing::PortFixture& f) {
      put_hurt(f, c.state, kJoint, 0x00);
      // An entry is 8 bytes, the colour and then the ambient colour, so this is the alpha of entry
      // 1's first colour.
      f.set_u8(kBodyColours + 8 + 3, 0x80);
    });
    if (c.entry == 3) {
      EXPECT_EQ(d.r3, 0u);
      EXPECT_TRUE(d.f->mmio_log.empty());
      EXPECT_EQ(store_spans(d.log, sp), Log{"sp+0x0: 81700000"});
      continue;
    }
    EXPECT_EQ(d.r3, 1u);
    // Stops here on an empty log, since reading its last line below would be undefined.
    ASSERT_FALSE(d.f->mmio_log.empty());
    // Only the last call's colours and radius are compared, because the test above covers the
    // points and matrices. The radius stays 0.25.
    EXPECT_TRUE(
        d.f->mmio_log.back().ends_with(fmt::format("{}, {}, 0.25)", colour_text(*d.f, kBodyColours + 8 * c.entry),
                                                   colour_text(*d.f, kBodyColours + 8 * c.entry + 4))))
        << d.f->mmio_log.back();
  }
}

// The refresh runs before the joint is checked, so both transforms are logged with joint 0 and the
// assertion follows. No matrix update appears in between, and the extra matrix makes no
// difference.
TEST(Sub15DebugHurtCapsule, ANullJointRefreshesFromTheOffsetsAndAsserts) {
  for (const u32 fn : {at::lbColl_8000A244, at::lbColl_8000A584}) {
    for (const u32 extra : {0u, kExtra}) {
      SCOPED_TRACE(fmt::format("{:08X} extra {}", fn, extra != 0));
      const HurtCall call = hurt_call(fn, 0, 0, extra);
      auto f = fixture({kCollisionUnit});
      stub_draw_callees(*f, fn, call.sp, {{at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); }}});
      put_draw_data(f->cpu());
      put_hurt(*f, 0, 0, 0x00);
      for (std::size_t i = 0; i < call.args.size(); ++i) f->cpu().regs.gpr[3 + i] = call.args[i];
      EXPECT_THROW(f->call(fn), std::runtime_error);
      EXPECT_EQ(f->mmio_log, (Log{fmt::format("lb_8000B1CC(0, {:X}, {:X})", kRecord + 0x04, kRecord + 0x28),
                                  fmt::format("lb_8000B1CC(0, {:X}, {:X})", kRecord + 0x10, kRecord + 0x34),
                                  "__assert(804D3700, 1144, 804D3708)"}));
    }
  }
}

// A joint sphere: its joint, the flags byte, a stale world centre, the
// centre (1, 2, 3) in the joint's space, radius 0.5.
void put_joint_sphere(testing::PortFixture& f, u32 joint, u8 flags) {
  f.set_u32(kRecord, joint);
  f.set_u8(kRecord + 0x04, flags);
  put_vec(f.cpu(), kRecord + 0x08, {10, 11, 12});
  put_vec(f.cpu(), kRecord + 0x14, {1, 2, 3});
  f.set_f32(kRecord + 0x20, 0.5f);
}

// The three joint sphere functions are checked against the same expectations and differ only in
// this pair of colours, the ambient one 4 bytes after the other.
struct SphereFunction {
  u32 fn, colour, ambient;
};
constexpr SphereFunction kJointSpheres[] = {{at::lbColl_8000A78C, 0x804D36C4, 0x804D36C8},
                                            {at::lbColl_8000A95C, 0x804D36CC, 0x804D36D0},
                                            {at::lbColl_8000AB2C, 0x804D36D4, 0x804D36D8}};

// A sphere is drawn as a capsule whose two ends are the same point, so both slots and both
// temporaries hold the one world centre. The order of work matches the body capsules, with one
// point to refresh instead of two.
TEST(Sub15DebugJointSphere, DrawsACapsuleOfOnePointUnderTheJointOrTheExtraMatrix) {
  const u32 sp = testing::kStackTop - kHurtFrame;
  for (const SphereFunction& s : kJointSpheres) {
    for (const u8 flags : {u8(0x15), u8(0x95)}) {
      for (const u32 extra : {0u, kExtra}) {
        SCOPED_TRACE(fmt::format("{:08X} flags {:02X} extra {}", s.fn, flags, extra != 0));
        Drawn d = draw(
            s.fn, kHurtFrame, {kRecord, 0, extra}, 4.5f,
            [&](testing::PortFixture& f) { put_joint_sphere(f, kJoint, flags); }, shape_effects());
        EXPECT_EQ(d.r3, 1u);
        const bool stale = !(flags & 0x80);
        // A refresh turns (1, 2, 3) into (101, 2, 3), and with an extra matrix z becomes the
        // depth, 4.5. With flags 0x95 the cached (10, 11, 12) is drawn.
        const V world = stale ? V{101, 2, extra ? 4.5f : 3} : V{10, 11, 12};
        Log expected;
        if (stale)
          expected.push_back(fmt::format("lb_8000B1CC({:X}, {:X}, {:X})", kJoint, kRecord + 0x14, kRecord + 0x08));
        expected.push_back(fmt::format("TUL_JObjSetupMatrix({:X})", kJoint));
        std::string m = fmt::format("{:X}", kJoint + 0x44);
        if (extra) {
          m = at_sp(sp, 0x9C);
          expected.push_back(fmt::format("PSMTXConcat({:X}, {:X}, {})", kExtra, kJoint + 0x44, m));
        }
        const Log drawing = under_matrix(m, sp, 0x90, 0x84, world, world, colour_text(*d.f, s.colour),
                                         colour_text(*d.f, s.ambient), 0.5f);
        expected.insert(expected.end(), drawing.begin(), drawing.end());
        EXPECT_EQ(d.f->mmio_log, expected);
        Log record;
        if (stale) {
          // The centre is stored with its own z of 3 first, and the depth then overwrites the word
          // at 0x08 + 8. The flag comes last: 0x15 with bit 0x80 added is 0x95.
          record.push_back(fmt::format("{:X}: {}", kRecord + 0x08, vec_words({101, 2, 3})));
          if (extra) record.push_back(fmt::format("{:X}: {:08X}", kRecord + 0x10, bits(4.5f)));
          record.push_back(fmt::format("{:X}: 95", kRecord + 0x04));
        }
        EXPECT_EQ(record_stores(d, sp, 0x24), record);
        EXPECT_EQ(stack_stores(d, sp), under_matrix_stores(sp, 0x84, world, world));
      }
    }
  }
}

// Each of the three draws in the pass of its own colour only.
TEST(Sub15DebugJointSphere, EachFunctionsOwnColourDecidesThePass) {
  for (const SphereFunction& s : kJointSpheres) {
    for (const u32 pass : {0u, 1u, 2u}) {
      SCOPED_TRACE(fmt::format("{:08X} pass {}", s.fn, pass));
      Drawn d = draw(s.fn, kHurtFrame, {kRecord, pass, 0}, 0.0f, [&](testing::PortFixture& f) {
        put_joint_sphere(f, kJoint, 0x00);
        // If the other two functions read this colour by mistake, they would move to pass 2 and
        // fail.
        f.set_u8(0x804D36CC + 3, 0x80);  // the second function's colour only
      });
      const bool drawn = pass == (s.fn == at::lbColl_8000A95C ? 2u : 0u);
      EXPECT_EQ(d.r3, drawn ? 1u : 0u);
      EXPECT_EQ(d.f->mmio_log.empty(), !drawn);
      if (!drawn) {
        // The sphere's cache is stale here, so the lone back chain also shows that a sphere in the
        // wrong pass isn't refreshed.
        EXPECT_EQ(store_spans(d.log, testing::kStackTop - kHurtFrame), Log{"sp+0x0: 81700000"});
      }
    }
  }
}

// As with the body capsules, the transform is called with joint 0 before the check, once because a
// sphere has one point. The first of the three functions is the one run.
TEST(Sub15DebugJointSphere, ANullJointRefreshesFromTheOffsetAndAsserts) {
  for (const u32 extra : {0u, kExtra}) {
    SCOPED_TRACE(extra ? "extra matrix" : "joint's matrix");
    auto f = fixture({kCollisionUnit});
    stub_draw_callees(*f, at::lbColl_8000A78C, testing::kStackTop - kHurtFrame,
                      {{at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); }}});
    put_draw_data(f->cpu());
    put_joint_sphere(*f, 0, 0x00);
    f->cpu().regs.gpr[3] = kRecord;
    f->cpu().regs.gpr[4] = 0;
    f->cpu().regs.gpr[5] = extra;
    EXPECT_THROW(f->call(at::lbColl_8000A78C), std::runtime_error);
    EXPECT_EQ(f->mmio_log, (Log{fmt::format("lb_8000B1CC(0, {:X}, {:X})", kRecord + 0x14, kRecord + 0x08),
                                "__assert(804D3700, 1144, 804D3708)"}));
  }
}

constexpr u32 kBoneFrame = 0x48;

// A bone sphere: the centre (1, 2, 3) in the joint's space, radius 0.5, its joint.
void put_bone_sphere(testing::PortFixture& f, u32 joint) {
  // This record has no cached world centre and no flags byte, so there is nothing to refresh or
  // write back.
  put_vec(f.cpu(), kRecord, {1, 2, 3});
  f.set_f32(kRecord + 0x0C, 0.5f);
  f.set_u32(kRecord + 0x10, joint);
}

// The centre is already in the joint's space, so it goes to the drawing call unchanged with the
// joint's own matrix, without an inverse or a transform. The matrix update is logged twice for one
// drawing, and that count is part of what is checked.
TEST(Sub15DebugBoneSphere, DrawsInTheJointsSpaceAfterTwoMatrixUpdates) {
  const u32 sp = testing::kStackTop - kBoneFrame;
  const Alloca p = alloca_below(sp, 12), q = alloca_below(p.r1, 12);
  for (const bool translucent : {false, true}) {
    for (const u32 pass : {0u, 2u}) {
      SCOPED_TRACE(fmt::format("translucent {} pass {}", translucent, pass));
      Drawn d = draw(at::lbColl_8000A460, kBoneFrame, {kRecord, pass}, 0.0f, [&](testing::PortFixture& f) {
        put_bone_sphere(f, kJoint);
        // An alpha of 0xFE, one short of full, is enough to move the sphere to pass 2.
        if (translucent) f.set_u8(0x804D36E3, 0xFE);
      });
      if (pass != (translucent ? 2u : 0u)) {
        EXPECT_EQ(d.r3, 0u);
        EXPECT_TRUE(d.f->mmio_log.empty());
        continue;
      }
      EXPECT_EQ(d.r3, 1u);
      const std::string joint = fmt::format("TUL_JObjSetupMatrix({:X})", kJoint);
      EXPECT_EQ(d.f->mmio_log, (Log{joint, joint,
                                    fmt::format("lbColl_800096B4({:X}, {}, {}, {}, {}, 0.5)", kJoint + 0x44,
                                                vec_arg(p.slot, sp, {1, 2, 3}), vec_arg(q.slot, sp, {1, 2, 3}),
                                                colour_text(*d.f, 0x804D36E0), colour_text(*d.f, 0x804D36E4))}));
      const std::string centre = vec_words({1, 2, 3});
      // The centre is copied into two adjacent slots, which show as one span of six words, and
      // from there into the two temporaries.
      EXPECT_EQ(store_spans(d.log, sp), (Log{"sp+0x0: 81700000", "sp+0x8: " + centre + centre,
                                             fmt::format("{}: {:08X}", stack_text(p.r1, sp), sp),
                                             fmt::format("{}: {}", stack_text(p.slot, sp), centre),
                                             fmt::format("{}: {:08X}", stack_text(q.r1, sp), p.r1),
                                             fmt::format("{}: {}", stack_text(q.slot, sp), centre)}));
    }
  }
}

// The null check lies between the two matrix updates: the first is still made with joint 0, and
// the second is never reached.
TEST(Sub15DebugBoneSphere, ANullJointIsUpdatedOnceThenAsserts) {
  auto f = fixture({kCollisionUnit});
  stub_draw_callees(*f, at::lbColl_8000A460, testing::kStackTop - kBoneFrame,
                    {{at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); }}});
  put_draw_data(f->cpu());
  put_bone_sphere(*f, 0);
  f->cpu().regs.gpr[3] = kRecord;
  f->cpu().regs.gpr[4] = 0;
  EXPECT_THROW(f->call(at::lbColl_8000A460), std::runtime_error);
  EXPECT_EQ(f->mmio_log, (Log{"TUL_JObjSetupMatrix(0)", "__assert(804D3700, 1144, 804D3708)"}));
}

// ---- lockstep ----

f32 random_f32(std::mt19937_64& random, f64 range) {
  // Draws in double precision over both signs and then rounds to single, so radii, scales and
  // depths made with it can be negative too.
  return f32(std::uniform_real_distribution<f64>(-range, range)(random));
}
void put_random_vec(rt::Cpu& cpu, u32 addr, std::mt19937_64& random, f64 range) {
  // The braces fix the order of the draws as x, y, z; arguments of a plain function call would
  // have no set order, and a seed could then give different points.
  put_vec(cpu, addr, {random_f32(random, range), random_f32(random, range), random_f32(random, range)});
}
// Joints and extra matrices with real matrices and random flags.
void put_matrices(rt::Cpu& cpu, std::mt19937_64& random) {
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kJoint + 0x44 + 4 * i, bits(random_f32(random, 2)));
  // The mask lets through two bits of the joint's word at +0x14, each set or clear at random, and
  // keeps all the others zero.
  rt::write32(cpu, kJoint + 0x14, u32(random()) & 0x00800040);
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kExtra + 4 * i, bits(random_f32(random, 2)));
}
// Some colours opaque, some not.
void put_alphas(rt::Cpu& cpu, std::mt19937_64& random) {
  // Writes the last byte of each colour word only. The range must stop before 804D3700, the
  // address handed to __assert as its first argument.
  for (u32 addr = 0x804D36A0; addr < 0x804D3700; addr += 4) rt::write8(cpu, addr + 3, random() % 2 ? 0xFF : 0x40);
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, kBodyColours + 8 * i + 3, random() % 2 ? 0xFF : 0x40);
}

// One seeded generator feeds all four functions in turn, so adding a draw or a function changes
// the data of every row after it.
TEST(Sub15DebugCapsule, MatchTheirGuestCode) {
  std::mt19937_64 random(0x9F54);
  auto b = draw_bench();
  for (const u32 fn : {at::lbColl_80009F54, at::lbColl_8000A044, at::lbColl_8000A10C, at::lbColl_8000A1A8}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    expect_rows(
        *b, fn, 150,
        [&](rt::Cpu& cpu, std::size_t i) {
          put_alphas(cpu, random);
          const u32 kinds[] = {0, 8, 11, 3};
          // Every seventh row is inactive, which keeps the early return covered while the rest go
          // further.
          rt::write32(cpu, kRecord, i % 7 == 0 ? 0 : 1);
          rt::write32(cpu, kRecord + 0x1C, bits(random_f32(random, 3)));
          rt::write32(cpu, kRecord + 0x30, kinds[i % 4]);
          // Bit 0x20 hides a capsule, so it is masked off in four rows of five; otherwise about
          // half of the rows would return without drawing.
          rt::write8(cpu, kRecord + 0x43, u8(random() & (i % 5 == 0 ? 0xFF : 0xDF)));
          // Fills the ends of both layouts, 0x08 and 0x14 for plain capsules and 0x4C and 0x58 for
          // hit capsules, so one setup serves all four functions.
          for (const u32 v : {0x08u, 0x14u, 0x4Cu, 0x58u}) put_random_vec(cpu, kRecord + v, random, 30);
          // The first word is the radius of a plain capsule but the state of a hit capsule, so for
          // the hit capsules the state chosen above is written back unchanged.
          rt::write32(cpu, kRecord,
                      fn == at::lbColl_8000A10C || fn == at::lbColl_8000A1A8 ? bits(random_f32(random, 3))
                                                                             : rt::read32(cpu, kRecord));
          cpu.regs.gpr[3] = kRecord;
          // The pass repeats every 3 rows and the kind every 4, so any 12 rows in a run meet each
          // pairing of the two.
          cpu.regs.gpr[4] = u32(i % 3);
          set_single_arg(cpu, 1, bits(random_f32(random, 2)));
        },
        "records and passes");
  }
}

TEST(Sub15DebugShapes, MatchTheirGuestCode) {
  std::mt19937_64 random(0xA244);
  auto b = draw_bench();
  const u32 fns[] = {at::lbColl_8000A244, at::lbColl_8000A584, at::lbColl_8000A78C,
                     at::lbColl_8000A95C, at::lbColl_8000AB2C, at::lbColl_8000A460};
  for (const u32 fn : fns) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    expect_rows(
        *b, fn, 150,
        [&](rt::Cpu& cpu, std::size_t i) {
          put_alphas(cpu, random);
          put_matrices(cpu, random);
          // Odd rows pass the extra matrix and even rows pass null, so both ways of choosing the
          // matrix are run.
          const u32 extra = i % 2 ? kExtra : 0;
          // Every third row starts with a current cache; the lower seven bits are random, since a
          // refresh has to keep them.
          const u8 flags = u8((i % 3 ? 0 : 0x80) | (random() & 0x7F));
          if (fn == at::lbColl_8000A244 || fn == at::lbColl_8000A584) {
            rt::write32(cpu, kRecord, u32(i % 3));
            for (const u32 v : {0x04u, 0x10u, 0x28u, 0x34u}) put_random_vec(cpu, kRecord + v, random, 5);
            rt::write32(cpu, kRecord + 0x1C, bits(random_f32(random, 2)));
            // The joint is never null in these rows, here or in the other two layouts, so the
            // assertion path is left to the separate tests above.
            rt::write32(cpu, kRecord + 0x20, kJoint);
            rt::write8(cpu, kRecord + 0x24, flags);
          } else if (fn == at::lbColl_8000A460) {
            put_random_vec(cpu, kRecord, random, 5);
            rt::write32(cpu, kRecord + 0x0C, bits(random_f32(random, 2)));
            rt::write32(cpu, kRecord + 0x10, kJoint);
          } else {
            rt::write32(cpu, kRecord, kJoint);
            rt::write8(cpu, kRecord + 0x04, flags);
            put_random_vec(cpu, kRecord + 0x08, random, 5);
            put_random_vec(cpu, kRecord + 0x14, random, 5);
            rt::write32(cpu, kRecord + 0x20, bits(random_f32(random, 2)));
          }
          // Random rather than taken from the row number, so the pass isn't tied to the state and
          // flags, which repeat every 3 rows.
          const u32 pass = u32(random() % 3);
          cpu.regs.gpr[3] = kRecord;
          // The entry argument shifts the pass and the extra matrix up one register, as in
          // hurt_call. The other functions share the shorter order.
          if (fn == at::lbColl_8000A584) {
            cpu.regs.gpr[4] = u32(i % 3);
            cpu.regs.gpr[5] = pass;
            cpu.regs.gpr[6] = extra;
          } else {
            cpu.regs.gpr[4] = pass;
            cpu.regs.gpr[5] = extra;
          }
          set_single_arg(cpu, 1, bits(random_f32(random, 9)));
        },
        "shapes, matrices and passes");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
