// The joint's update function: the dispatch through the type table, the
// component setters and their dirty marking, the scale floor, the path
// bounds and spline point, visibility, the user events and triggers, the
// matrix columns and the decomposition, by the port fixture and in lockstep
// with its guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "rt/hooks.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;
// Top of the stack the tests run on. The frame address below is derived from it, so pointer
// arguments into the function's frame can be checked exactly.
constexpr u32 kTop = testing::kStackTop;
// The function's frame is expected 160 bytes below the stack top. The tests find its locals from
// here: the temporary matrix at 0x38 and the spline point at 0x68, directly behind the matrix's 48
// bytes.
constexpr u32 kFrame = kTop - 160;
// Ordered comparisons with a NaN are false, so this value shows which way each handler's test
// falls when neither side of a bound applies.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Handler entries, and the types this test's table gives them.
namespace h {
// The four column handlers are 0x1C bytes apart, so only the first is named. Four steps from
// column0 lead to 0x803706E8, which is from_matrix.
constexpr u32 path = 0x8036FE0C, rotate_x = 0x80370004, rotate_y = 0x803700C4, rotate_z = 0x80370158,
              translate_x = 0x803701EC, translate_y = 0x80370264, translate_z = 0x803702DC, scale_x = 0x80370354,
              scale_y = 0x803703F4, scale_z = 0x80370494, visibility_all = 0x80370534, visibility = 0x80370564,
              event_int = 0x80370594, event_float = 0x803705E0, particle = 0x80370610, sound = 0x8037063C,
              particle_target = 0x80370658, column0 = 0x80370678, from_matrix = 0x803706E8, exit = 0x80370768;
}
namespace type {
// These numbers index the handler table. Rotations must stay 1 to 3, because a test below derives
// the component offset from the type. Type 18 gets no handler of its own and serves as the free
// slot that tests redirect.
constexpr u32 rotate_x = 1, rotate_y = 2, rotate_z = 3, path = 4, translate_x = 5, translate_y = 6, translate_z = 7,
              scale_x = 8, scale_y = 9, scale_z = 10, visibility_all = 11, visibility = 12, event_int = 13,
              event_float = 14, particle = 15, sound = 16, particle_target = 17, unused = 18;
}

// Takes the word setter as a parameter so that the port fixture and the lockstep bench receive the
// same table. The first loop sends each slot to the exit, and the later ones overwrite the slots
// that have a handler, so their order matters.
template <class F>
void fill_table(F&& set_u32) {
  // The order is that of the type numbers: entry i becomes the handler of type i + 1. Inserting a
  // handler in the middle would shift the types after it.
  const u32 handlers[] = {h::rotate_x,    h::rotate_y,       h::rotate_z,   h::path,     h::translate_x,
                          h::translate_y, h::translate_z,    h::scale_x,    h::scale_y,  h::scale_z,
                          h::visibility_all, h::visibility, h::event_int, h::event_float, h::particle,
                          h::sound,       h::particle_target};
  // Types 0 to 57 have a slot. Type 0 and types 18 to 49 keep the exit word after the loops below.
  for (u32 t = 0; t < 58; ++t) set_u32(kHandlers + 4 * t, h::exit);
  for (u32 i = 0; i < std::size(handlers); ++i) set_u32(kHandlers + 4 * (i + 1), handlers[i]);
  // Types 50 to 53 store columns 0 to 3. Type 52, for example, has k = 2 and gets 0x80370678 +
  // 0x38 = 0x803706B0.
  for (u32 k = 0; k < 4; ++k) set_u32(kHandlers + 4 * (50 + k), h::column0 + 0x1C * k);
  // Four types share one entry, so the handler itself has to look at the type to choose which
  // parts it extracts.
  for (u32 t = 54; t < 58; ++t) set_u32(kHandlers + 4 * t, h::from_matrix);
}

// Game data of the handlers, unusual values so that a built-in one shows.
constexpr f64 kPathLo = -1.0, kPathHi = 2.0, kVisible = 0.5;
constexpr f32 kPathLoValue = 0.125f, kPathHiValue = 1.875f, kScaleMin = 0.01f;

// Port fixture with the handler table and the constants the handlers read. Tests build a joint,
// put the value in memory with value(), run update() and then look at the memory, the recorded
// calls and the marks.
struct UpdateFixture : JobjFixture {
  std::vector<u32> marked;  // entries of TUL_JObjSetMtxDirtySub
  // Both the table and the constants must be in guest memory before the first update, since the
  // dispatch and the comparisons read them from there.
  UpdateFixture() {
    fill_table([this](u32 at, u32 v) { set_u32(at, v); });
    set_f64(0x804DE528, kPathLo);
    set_f32(0x804DE530, kPathLoValue);
    set_f64(0x804DE538, kPathHi);
    set_f32(0x804DE540, kPathHiValue);
    set_f32(0x804DE544, kScaleMin);
    set_f64(0x804DE548, kVisible);
    // The two words form the double 2^52 + 2^31, the usual bias in PowerPC conversions of signed
    // integers to floating point. The integer event tests depend on it.
    set_u32(0x804DE550, 0x43300000);
    set_u32(0x804DE554, 0x80000000);
    // Notes r3, the joint, at each entry, so a test can check both how often marking happened and
    // for which joint.
    rt::add_hook(cpu(), TUL_JObjSetMtxDirtySub, rt::make_hook([this](rt::Cpu& c) { marked.push_back(c.regs.gpr[3]); }));
  }
  // The function takes a pointer to its value, so the word is placed in guest memory and its
  // address returned. There is room for three words, of which only the first is set here.
  u32 value(u32 bits) {
    const u32 v = alloc(12);
    set_u32(v, bits);
    return v;
  }
  // The arguments go to r3, r4 and r5 in this order. The returned log of writes lets a test
  // compare the exact stores and their order.
  mem::WriteLog update(u32 joint, u32 type, u32 value) { return call_with(JObjUpdateFunc, {joint, type, value}); }
};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// ---- dispatch -----------------------------------------------------------------

TEST(JObjUpdateFunc, ANullJointATypeAbove57AndTheExitWordDoNothing) {
  UpdateFixture f;
  const u32 j = f.joint(), v = f.value(bits(3.0f));
  // Type 58 is the first one past the table. 0xFFFFFFFF checks that the range test is unsigned, as
  // a signed one would take it for -1 and read ahead of the table. Types 18 and 0 are in range but
  // hold the exit word.
  for (const auto& [joint, t] : std::vector<std::pair<u32, u32>>{{0, type::rotate_x}, {j, 58}, {j, 0xFFFFFFFF},
                                                                  {j, type::unused}, {j, 0}}) {
    SCOPED_TRACE(fmt::format("joint {:X} type {}", joint, t));
    EXPECT_TRUE(stores_off_stack(f.update(joint, t, v)).empty());
  }
  EXPECT_TRUE(f.calls().empty());
}

// A table word may point into the function only where a block begins. This address lies before the
// first handler, and the run must end with a message naming it instead of going on somewhere else.
TEST(JObjUpdateFunc, ATableWordInsideTheFunctionThatStartsNoBlockStopsTheRun) {
  UpdateFixture f;
  f.set_u32(kHandlers + 4 * type::unused, 0x8036FDD0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.update(f.joint(), type::unused, f.value(0)); }),
            "internal error: entered unreachable code: JObjUpdateFunc: no block at 0x8036fdd0");
}

// An address outside the function is treated as another function. It must find the joint, type and
// value pointer still in r3 to r5, as the caller passed them.
TEST(JObjUpdateFunc, ATableWordOutsideTheFunctionIsLeftByATailCall) {
  UpdateFixture f;
  f.set_u32(kHandlers + 4 * type::unused, 0x80540000);
  f.stub(0x80540000);
  const u32 j = f.joint(), v = f.value(0);
  f.update(j, type::unused, v);
  ASSERT_EQ(f.calls_to(0x80540000).size(), 1u);
  const testing::StubCall& call = f.calls()[0];
  EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4), call.arg(5)}), (std::vector<u32>{j, type::unused, v}));
}

// ---- the component setters ------------------------------------------------------

TEST(JObjUpdateFunc, ComponentSettersStoreTheSingleAndMarkAJointThatDoesNotCountAsDirty) {
  // Joins a type to the byte offset of the component it writes. Rotation occupies 0x1C to 0x24 and
  // translation 0x38 to 0x40, one word for each axis.
  struct Component {
    u32 type, offset;
  };
  const Component components[] = {{type::rotate_x, 0x1C},    {type::rotate_y, 0x20},    {type::rotate_z, 0x24},
                                  {type::translate_x, 0x38}, {type::translate_y, 0x3C}, {type::translate_z, 0x40}};
  struct Flags {
    u32 flags;
    bool marks;
  };
  // The cases fix the priority of the flags. 0x02000000 suppresses marking even together with
  // 0x00800000. Without it, 0x00800000 forces marking although the dirty bit 0x40 is set, and with
  // neither of them only a clear 0x40 leads to a mark.
  const Flags flag_cases[] = {{0x0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x02800000, false}};
  for (const Component& c : components) {
    for (const Flags& fl : flag_cases) {
      SCOPED_TRACE(fmt::format("type {} flags {:X}", c.type, fl.flags));
      UpdateFixture f;
      // The pattern is a NaN with a payload, so the check below fails if the value is altered by
      // arithmetic on its way into the joint.
      const u32 j = f.joint(fl.flags), v = f.value(0xFFC12345);
      f.update(j, c.type, v);
      EXPECT_EQ(f.word(j + c.offset), 0xFFC12345u);
      EXPECT_EQ(f.marked, fl.marks ? std::vector<u32>{j} : std::vector<u32>{});
      EXPECT_EQ(f.word(v), 0xFFC12345u) << "the value is left alone";
    }
  }
}

// Flag 0x20000 makes the rotation setters stop. Each axis reports its own source line, and the
// rotation word must still hold its old content afterwards, which proves the check comes before
// the store.
TEST(JObjUpdateFunc, ARotationOfAQuaternionJointAssertsBeforeTheStore) {
  const std::pair<u32, u32> lines[] = {{type::rotate_x, 640}, {type::rotate_y, 661}, {type::rotate_z, 682}};
  for (const auto& [t, line] : lines) {
    SCOPED_TRACE(t);
    UpdateFixture f;
    const u32 j = f.joint(0x20000);
    // Each axis gets its own pattern, so the final check can compute the expected one: type 2
    // reads offset 0x20 and expects 0x22222222.
    f.set_u32(j + 0x1C, 0x11111111);
    f.set_u32(j + 0x20, 0x22222222);
    f.set_u32(j + 0x24, 0x33333333);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.update(j, t, f.value(bits(1.0f))); }),
              assert_text(kMtxFile, line, 0x80406784));
    EXPECT_EQ(f.word(j + 0x1C + 4 * (t - 1)), 0x11111111u * t);
  }
}

// With flag 0x00200000 the x rotation is also written to offset 0x0C of the object the lookup
// returns. A null lookup result skips only that extra store, and the joint's own rotation is
// written either way.
TEST(JObjUpdateFunc, RotationXOfAFirstIKJointAlsoStoresTheChainsTwist) {
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found ? "IK parameters found" : "none");
    UpdateFixture f;
    const u32 j = f.joint(0x00200000), r = f.alloc(0x10);
    // The word at 0x80 of the joint is handed to the lookup as its first argument. The stub
    // answers without following it, so a made-up address will do.
    f.set_u32(j + 0x80, 0x806A0000);
    // A known content shows that nothing is written here when the lookup finds nothing.
    f.set_u32(r + 0x0C, 0x12345678);
    f.stub_r3(a::TUL_RObjGetByType, found ? r : 0);
    f.update(j, type::rotate_x, f.value(bits(-0.75f)));
    const auto get = f.calls_to(a::TUL_RObjGetByType);
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ((std::vector<u32>{get[0].arg(3), get[0].arg(4), get[0].arg(5)}),
              (std::vector<u32>{0x806A0000, 0x40000000, 0}));
    EXPECT_EQ(f.word(r + 0x0C), found ? bits(-0.75f) : 0x12345678u);
    EXPECT_EQ(f.single(j + 0x1C), -0.75f);
  }
  UpdateFixture f;
  f.update(f.joint(0x00400000), type::rotate_x, f.value(0));
  EXPECT_TRUE(f.calls_to(a::TUL_RObjGetByType).empty()) << "only the first joint of a chain has a twist";
}

TEST(JObjUpdateFunc, AScaleOfSmallerMagnitudeThanTheFloorBecomesThePositiveFloorAtTheValueAndInTheJoint) {
  struct Case {
    f32 in;
    u32 out;
  };
  // The comparison is strict and uses the magnitude: 0.01 and -0.01 stay, while -0.001 and -0.0
  // become +0.01 and lose their sign. A NaN fails the comparison and passes unchanged. The last
  // case is a denormal.
  const Case cases[] = {{0.001f, bits(kScaleMin)},   {-0.001f, bits(kScaleMin)}, {-0.0f, bits(kScaleMin)},
                        {-5.0f, bits(-5.0f)},          {kScaleMin, bits(kScaleMin)}, {-kScaleMin, bits(-kScaleMin)},
                        {kNaN, bits(kNaN)},            {1.0e-45f, bits(kScaleMin)}};
  const std::pair<u32, u32> components[] = {{type::scale_x, 0x2C}, {type::scale_y, 0x30}, {type::scale_z, 0x34}};
  for (const auto& [t, offset] : components) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("type {} value {}", t, c.in));
      UpdateFixture f;
      // The dirty bit 0x40 keeps the setter from marking, so the log holds nothing but the stores
      // of the scale itself.
      const u32 j = f.joint(0x40), v = f.value(bits(c.in));
      const auto stores = stores_off_stack(f.update(j, t, v));
      EXPECT_EQ(f.word(v), c.out);
      EXPECT_EQ(f.word(j + offset), c.out);
      const bool replaced = c.out != bits(c.in);
      // A replaced scale is written back to the value first and stored in the joint second. One
      // that is kept causes the joint store alone.
      EXPECT_EQ(stores, replaced ? (std::vector<std::string>{store(v, c.out), store(j + offset, c.out)})
                                 : (std::vector<std::string>{store(j + offset, c.out)}));
    }
  }
}

// ---- the path ----------------------------------------------------------------------

struct PathFixture : UpdateFixture {
  // The path handler follows a chain of pointers: offset 0x7C of the joint leads to the state,
  // 0x18 of the state to the bound joint, and 0x18 of that joint to the spline. The fixture builds
  // the whole chain, and tests cut it where they need to.
  u32 spline = 0, joint_ = 0;
  std::vector<f64> parameters;
  PathFixture(u32 flags = 0) {
    joint_ = joint(flags);
    const u32 aobj = alloc(0x20), bound = joint(0x4000);
    spline = alloc(0x40);
    set_u32(bound + 0x18, spline);
    set_u32(aobj + 0x18, bound);
    set_u32(joint_ + 0x7C, aobj);
    // Stands in for the spline evaluation. It records the parameter from f1 and writes the point
    // 11, 12, 13 to the buffer in r3, so each axis can be recognised in the joint.
    stub(a::splArcLengthPoint, [this](rt::Cpu& c) {
      parameters.push_back(c.regs.fpr[1].ps0);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(f32(11 + i)));
    });
  }
};

TEST(JObjUpdateFunc, APathParameterOutsideItsBoundsIsReplacedBeforeTheSplineIsEvaluated) {
  struct Case {
    f32 in, passed;
  };
  // Only values strictly outside are replaced: -3.0 becomes 0.125 and 5.0 becomes 1.875, whereas
  // -1.0 and 2.0, exactly on the bounds, go through as they are.
  const Case cases[] = {{-3.0f, kPathLoValue}, {5.0f, kPathHiValue}, {0.5f, 0.5f},
                        {-1.0f, -1.0f},        {2.0f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    PathFixture f(0x40);
    const u32 v = f.value(bits(c.in));
    f.update(f.joint_, type::path, v);
    // The replacement is also written back to the caller's value word, not just passed to the
    // spline.
    EXPECT_EQ(f.single(v), c.passed);
    ASSERT_EQ(f.parameters.size(), 1u);
    EXPECT_EQ(f.parameters[0], f64(c.passed));
    const auto point = f.calls_to(a::splArcLengthPoint)[0];
    // The point is received in a local of the function's frame and copied from there to the
    // translation at 0x38 to 0x40.
    EXPECT_EQ((std::vector<u32>{point.arg(3), point.arg(4)}), (std::vector<u32>{kFrame + 0x68, f.spline}));
    EXPECT_EQ((std::vector<f32>{f.single(f.joint_ + 0x38), f.single(f.joint_ + 0x3C), f.single(f.joint_ + 0x40)}),
              (std::vector<f32>{11.0f, 12.0f, 13.0f}));
  }
  PathFixture f(0x40);
  // A NaN is neither below the lower bound nor above the upper one, so both replacements are
  // skipped.
  const u32 v = f.value(bits(kNaN));
  f.update(f.joint_, type::path, v);
  EXPECT_EQ(f.word(v), bits(kNaN)) << "a NaN is passed on unchanged";
  EXPECT_TRUE(std::isnan(f.parameters[0]));
}

TEST(JObjUpdateFunc, ThePathsThreeTranslationSettersEachMarkUnlessTheJointCountsAsDirty) {
  struct Case {
    u32 flags;
    u32 marks;
  };
  // From flags 0 the first setter marks and the joint then counts as dirty for the other two,
  // giving one mark. With 0x00800000 it never counts as dirty, so all three setters mark.
  // 0x02000000 suppresses them all.
  const Case cases[] = {{0x0, 1}, {0x40, 0}, {0x00800000, 3}, {0x02000000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:X}", c.flags));
    PathFixture f(c.flags);
    f.update(f.joint_, type::path, f.value(bits(1.0f)));
    EXPECT_EQ(f.marked.size(), c.marks);
    EXPECT_EQ(f.single(f.joint_ + 0x40), 13.0f) << "every setter stores";
  }
}

// The links are checked in the order in which they are followed, each with its own assert line,
// and a null one stops the run before the spline is evaluated.
TEST(JObjUpdateFunc, APathWithoutStateBoundJointOrSplineAsserts) {
  struct Case {
    const char* name;
    int missing;  // 0 the state, 1 the bound joint, 2 its spline
    u32 line, file, message;
  };
  const Case cases[] = {{"no state", 0, 587, kFile, 0x80406768},
                        {"no bound joint", 1, 589, kFile, 0x804D5DB8},
                        {"no spline", 2, 590, kFile, 0x80406774}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathFixture f;
    const u32 aobj = f.word(f.joint_ + 0x7C), bound = f.word(aobj + 0x18);
    // Picks the address of the one pointer to clear. The rest of the chain stays intact, so the
    // assert that fires belongs to that link.
    const u32 at = c.missing == 0 ? f.joint_ + 0x7C : c.missing == 1 ? aobj + 0x18 : bound + 0x18;
    f.set_u32(at, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.update(f.joint_, type::path, f.value(0)); }),
              assert_text(c.file, c.line, c.message));
    EXPECT_TRUE(f.parameters.empty());
  }
}

// ---- visibility, events, triggers ---------------------------------------------------------

TEST(JObjUpdateFunc, OnlyAValueAboveTheThresholdShowsTheJointOrItsSubtree) {
  struct Case {
    f32 value;
    bool shown;
  };
  // The test is strictly greater than 0.5, so 0.5 itself hides. A NaN of either sign fails the
  // comparison and hides too.
  const Case cases[] = {{0.75f, true}, {0.5f, false}, {0.25f, false}, {kNaN, false}, {-kNaN, false}};
  for (const bool all : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} value {}", all ? "subtree" : "joint", c.value));
      UpdateFixture f;
      f.stub_all({TUL_JObjSetFlags, TUL_JObjSetFlagsAll, TUL_JObjClearFlags, TUL_JObjClearFlagsAll});
      const u32 j = f.joint();
      f.update(j, all ? type::visibility_all : type::visibility, f.value(bits(c.value)));
      // Showing clears flag 0x10 and hiding sets it. The type only decides whether the function
      // for one joint or the one for the subtree is called.
      const u32 expected = c.shown ? (all ? TUL_JObjClearFlagsAll : TUL_JObjClearFlags)
                                   : (all ? TUL_JObjSetFlagsAll : TUL_JObjSetFlags);
      EXPECT_EQ(f.targets(), std::vector<u32>{expected});
      EXPECT_EQ((std::vector<u32>{f.calls()[0].arg(3), f.calls()[0].arg(4)}), (std::vector<u32>{j, 0x10}));
    }
  }
}

// Walks a two-node callback list. Each callback receives the joint in r3, the type in r4 and the
// value as a floating-point number in f1.
TEST(JObjUpdateFunc, UserEventsCallEveryCallbackInListOrderReadingTheValueAgainEachTime) {
  struct Case {
    u32 type;
    u32 first, second;       // the value word before each call (the first callback writes the second)
    f64 f1_first, f1_second;
  };
  // Integers are rounded to single precision on the way: 16777217 needs 25 bits and arrives as
  // 16777216.0, and 0x7FFFFFFF arrives as 2147483648.0. A float event passes its value on,
  // including the sign of -0.0.
  const Case cases[] = {
      {type::event_int, u32(-7), 16777217, -7.0, 16777216.0},
      {type::event_int, 0x7FFFFFFF, 0x80000000, 2147483648.0, -2147483648.0},
      {type::event_float, bits(1.5f), bits(-0.0f), 1.5, -0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("type {} value {:X}", c.type, c.first));
    UpdateFixture f;
    const u32 j = f.joint(), v = f.value(c.first), n1 = f.alloc(8), n2 = f.alloc(8);
    // A node holds the next node at offset 0 and the callback address at offset 4.
    f.set_u32(n1, n2);
    f.set_u32(n1 + 4, 0x80540000);
    f.set_u32(n2 + 4, 0x80540010);
    f.set_u32(ufc_callbacks, n1);
    // The first callback changes the value word. The second must see the new number, so the value
    // may not be loaded once ahead of the loop.
    f.stub(0x80540000, [&](rt::Cpu& cpu) { rt::write32(cpu, v, c.second); });
    f.stub(0x80540010);
    f.update(j, c.type, v);
    ASSERT_EQ(f.targets(), (std::vector<u32>{0x80540000, 0x80540010}));
    for (u32 i = 0; i < 2; ++i) {
      const testing::StubCall& call = f.calls()[i];
      EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4)}), (std::vector<u32>{j, c.type}));
      const f64 expected = i == 0 ? c.f1_first : c.f1_second;
      // Comparing bits keeps -0.0 distinct from 0.0.
      EXPECT_EQ(std::bit_cast<u64>(call.farg(1)), std::bit_cast<u64>(expected)) << i;
    }
  }
  for (const u32 t : {type::event_int, type::event_float}) {
    UpdateFixture f;
    f.update(f.joint(), t, f.value(1));
    EXPECT_TRUE(f.calls().empty()) << "no callbacks installed";
  }
}

TEST(JObjUpdateFunc, TriggersCallTheirHookWithTheValuesFieldsAndDoNothingWithoutOne) {
  struct Case {
    u32 type, hook;
    u32 value;
    std::vector<u32> args;  // r3 onward; 0xEEEE stands for the joint
  };
  // The particle word is split: the low 6 bits go to r4 and the next 24 to r5. 0x12345678 gives
  // 0x38 and 0x48D159. All ones gives 0x3F and 0xFFFFFF, which shows that the top two bits are
  // dropped.
  const Case cases[] = {
      {type::particle, dptcl_callback, 0xFFFFFFFF, {0, 0x3F, 0xFFFFFF, 0xEEEE}},
      {type::particle, dptcl_callback, 0x12345678, {0, 0x38, (0x12345678u >> 6) & 0xFFFFFF, 0xEEEE}},
      {type::sound, jsound_callback, 0xCAFEF00D, {0xCAFEF00D}},
      {type::particle_target, ptcltgt_callback, 0x00C0FFEE, {0xEEEE, 0x00C0FFEE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("type {} value {:X}", c.type, c.value));
    UpdateFixture f;
    const u32 j = f.joint();
    f.set_u32(c.hook, 0x80540000);
    f.stub(0x80540000);
    f.update(j, c.type, f.value(c.value));
    ASSERT_EQ(f.calls().size(), 1u);
    for (std::size_t i = 0; i < c.args.size(); ++i)
      EXPECT_EQ(f.calls()[0].arg(3 + u32(i)), c.args[i] == 0xEEEE ? j : c.args[i]) << "r" << 3 + i;
    // A second fixture leaves the hook word unset, and the trigger must then return without a
    // call.
    UpdateFixture g;
    g.update(g.joint(), c.type, g.value(c.value));
    EXPECT_TRUE(g.calls().empty());
  }
}

// ---- matrices ------------------------------------------------------------------------------

TEST(JObjUpdateFunc, MatrixColumnsAreStoredWithoutTouchingTheFlags) {
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    UpdateFixture f;
    const u32 j = f.joint(0x0), v = f.alloc(12);
    // A value just above 1, a NaN and a denormal: the words must arrive bit for bit.
    f.set_u32(v, 0x3F800001);
    f.set_u32(v + 4, 0xFFC00000);
    f.set_u32(v + 8, 0x00000001);
    const auto stores = stores_off_stack(f.update(j, 50 + k, v));
    // The matrix lies at 0x44 in rows of 16 bytes, so a column is one word from each row. Column 3
    // goes to 0x50, 0x60 and 0x70.
    EXPECT_EQ(stores, (std::vector<std::string>{store(j + 0x44 + 4 * k, 0x3F800001), store(j + 0x54 + 4 * k, 0xFFC00000),
                                                store(j + 0x64 + 4 * k, 0x00000001)}));
    EXPECT_TRUE(f.marked.empty());
  }
}

TEST(JObjUpdateFunc, Types54To57RebuildTranslationRotationAndScaleFromTheMatrixRelativeToTheParent) {
  struct Case {
    u32 type;
    // The parts are listed in call order. Type 54 extracts all three, and types 55 to 57 one each.
    std::vector<std::pair<u32, u32>> parts;  // (callee, joint offset written)
  };
  const Case cases[] = {
      {54, {{a::TUL_MtxGetTranslate, 0x38}, {a::TUL_MtxGetRotation, 0x1C}, {a::TUL_MtxGetScale, 0x2C}}},
      {55, {{a::TUL_MtxGetRotation, 0x1C}}},
      {56, {{a::TUL_MtxGetTranslate, 0x38}}},
      {57, {{a::TUL_MtxGetScale, 0x2C}}},
  };
  for (const bool parent : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("type {}{}", c.type, parent ? ", under a parent" : ", a root"));
      UpdateFixture f;
      // With the callees stubbed nothing is really decomposed. The test checks which of them run,
      // in what order and with which pointers.
      f.stub_all({a::TUL_MtxInverseConcat, a::PSMTXCopy, a::TUL_MtxGetTranslate, a::TUL_MtxGetRotation,
                  a::TUL_MtxGetScale});
      const u32 p = f.joint(), j = f.joint();
      if (parent) f.adopt(p, {j});
      // These types work from the joint's own matrix, so a null value pointer is fine here.
      f.update(j, c.type, 0);
      const u32 m = kFrame + 0x38;
      // Under a parent, the parent's and the joint's matrices are combined into the temporary one.
      // A root has nothing to be relative to, so its matrix is just copied there.
      std::vector<u32> expected = {parent ? a::TUL_MtxInverseConcat : a::PSMTXCopy};
      for (const auto& [callee, offset] : c.parts) expected.push_back(callee);
      ASSERT_EQ(f.targets(), expected);
      const testing::StubCall& first = f.calls()[0];
      if (parent) {
        EXPECT_EQ((std::vector<u32>{first.arg(3), first.arg(4), first.arg(5)}), (std::vector<u32>{p + 0x44, j + 0x44, m}));
      } else {
        EXPECT_EQ((std::vector<u32>{first.arg(3), first.arg(4)}), (std::vector<u32>{j + 0x44, m}));
      }
      // Call 0 prepared the temporary matrix, so part i is call i + 1. Each part reads that matrix
      // and writes directly into the joint.
      for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const testing::StubCall& call = f.calls()[i + 1];
        EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4)}), (std::vector<u32>{m, j + c.parts[i].second}));
      }
      EXPECT_TRUE(f.marked.empty());
      // The flag word stays 0: rebuilding the components does not make the matrix dirty.
      EXPECT_EQ(f.word(j + 0x14), 0u);
    }
  }
}

// Runs handlers of different kinds, with the path chain and a callback in place so that the path
// and event types really make their calls, and then compares the callee-saved registers with the
// marks set before.
TEST(JObjUpdateFunc, KeepsTheCallersSavedRegisters) {
  for (const u32 t : {type::path, type::event_int, type::scale_x, type::rotate_x}) {
    SCOPED_TRACE(t);
    PathFixture f;
    const u32 node = f.alloc(8);
    f.set_u32(node + 4, 0x80540000);
    f.set_u32(ufc_callbacks, node);
    f.stub(0x80540000);
    mark_saved_registers(f.cpu());
    f.update(f.joint_, t, f.value(bits(0.5f)));
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{});
  }
}

// ---- lockstep -------------------------------------------------------------------------------

// splArcLengthPoint as the bench has it: a point that depends on the parameter.
void spline_point(rt::Cpu& cpu) {
  const f64 t = cpu.regs.fpr[1].ps0;
  // Each coordinate has its own slope, so swapped axes show up. A parameter of 1 gives 0.5, 1.5
  // and 2.5.
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, std::bit_cast<u32>(f32(t * (i + 1) - 0.5)));
}

// One lockstep run: the type, the joint's flags and up to three value words. An empty list means a
// null value pointer.
struct UpdateScene {
  const char* name;
  u32 type, flags;
  std::vector<u32> value;
};

TEST(JObjUpdateFuncLockstep, EveryHandlerMatchesItsGuestCodeInBothModes) {
  const u32 kQuietNaN = 0x7FC01234, kDenormal = 0x00000123;
  // The scenes aim at the branches of the handlers: both sides of a bound, the exact threshold,
  // each kind of marking, and NaN and denormal inputs, where the floating-point mode can make a
  // difference.
  const UpdateScene scenes[] = {
      {"rotation x of an IK joint", type::rotate_x, 0x00200000, {bits(-1.25f)}},
      {"rotation y, a NaN", type::rotate_y, 0x0, {kQuietNaN}},
      {"rotation z of a dirty joint", type::rotate_z, 0x40, {bits(3.0f)}},
      {"translation x, a denormal", type::translate_x, 0x00800040, {kDenormal}},
      {"translation y without marking", type::translate_y, 0x02000000, {bits(-7.0f)}},
      {"translation z", type::translate_z, 0x0, {bits(1.0e30f)}},
      {"scale x below the floor", type::scale_x, 0x0, {bits(-0.001f)}},
      {"scale y, a NaN", type::scale_y, 0x0, {0xFFC00001}},
      {"scale z, a denormal", type::scale_z, 0x0, {kDenormal}},
      {"scale x at the floor", type::scale_x, 0x0, {bits(kScaleMin)}},
      {"path below its bounds", type::path, 0x0, {bits(-4.0f)}},
      {"path above its bounds", type::path, 0x00800000, {bits(8.0f)}},
      {"path inside, no marking", type::path, 0x02000000, {bits(0.3f)}},
      {"path, a NaN", type::path, 0x0, {kQuietNaN}},
      {"subtree visibility, shown", type::visibility_all, 0x10, {bits(0.75f)}},
      {"subtree visibility, at the threshold", type::visibility_all, 0x0, {bits(0.5f)}},
      {"joint visibility, a NaN", type::visibility, 0x0, {kQuietNaN}},
      {"an integer event", type::event_int, 0x0, {u32(-123456789)}},
      {"an integer event at the top", type::event_int, 0x0, {0x7FFFFFFF}},
      {"a float event", type::event_float, 0x0, {kDenormal}},
      {"a particle", type::particle, 0x0, {0xDEADBEEF}},
      {"a sound", type::sound, 0x0, {0x1234}},
      {"a particle target", type::particle_target, 0x0, {0x5678}},
      {"column 1", 51, 0x0, {kQuietNaN, kDenormal, bits(2.0f)}},
      {"column 3", 53, 0x0, {bits(1.0f), bits(-2.0f), bits(3.0f)}},
      {"all from the matrix", 54, 0x0, {}},
      {"rotation from the matrix of a root", 55, 0x0, {}},
      {"scale from the matrix", 57, 0x0, {}},
      {"an unused type", type::unused, 0x0, {bits(1.0f)}},
  };
  for (const u8 mode : sub6_tests::kBothModes) {
    const sub6_tests::FpModeScope scope(mode);
    for (const UpdateScene& s : scenes) {
      SCOPED_TRACE(fmt::format("mode {}, {}", mode, s.name));
      JobjBench b;
      fill_table([&](u32 at, u32 v) { b.set_u32(at, v); });
      // The doubles are written as two words with the high half first, as the big-endian guest
      // reads them.
      b.set_u32(0x804DE528, std::bit_cast<u64>(kPathLo) >> 32);
      b.set_u32(0x804DE52C, u32(std::bit_cast<u64>(kPathLo)));
      b.set_f32(0x804DE530, kPathLoValue);
      b.set_u32(0x804DE538, std::bit_cast<u64>(kPathHi) >> 32);
      b.set_u32(0x804DE53C, u32(std::bit_cast<u64>(kPathHi)));
      b.set_f32(0x804DE540, kPathHiValue);
      b.set_f32(0x804DE544, kScaleMin);
      b.set_u32(0x804DE548, std::bit_cast<u64>(kVisible) >> 32);
      b.set_u32(0x804DE54C, u32(std::bit_cast<u64>(kVisible)));
      b.set_u32(0x804DE550, 0x43300000);
      b.set_u32(0x804DE554, 0x80000000);
      b.register_port(a::splArcLengthPoint, spline_point, rt::return_kind::none);
      b.logged(3, false, {a::TUL_RObjGetByType, a::TUL_MtxInverseConcat});
      b.logged(2, false, {a::PSMTXCopy, a::TUL_MtxGetTranslate, a::TUL_MtxGetRotation, a::TUL_MtxGetScale});
      b.logged(2, true, {0x80540000, 0x80540010});
      b.logged(4, false, {0x80540020, 0x80540030, 0x80540040});
      const u32 r = b.alloc(0x10);
      b.answer(a::TUL_RObjGetByType, r);
      const u32 n1 = b.alloc(8), n2 = b.alloc(8);
      b.set_u32(n1, n2);
      b.set_u32(n1 + 4, 0x80540000);
      b.set_u32(n2 + 4, 0x80540010);
      b.set_u32(ufc_callbacks, n1);
      b.set_u32(dptcl_callback, 0x80540020);
      b.set_u32(jsound_callback, 0x80540030);
      b.set_u32(ptcltgt_callback, 0x80540040);
      const u32 p = b.joint(), j = b.joint(s.flags), child = b.joint();
      // Type 55 is left without a parent so that the copying branch for a root runs. The other
      // matrix scenes take the branch with a parent.
      if (s.type != 55) b.adopt(p, {j});
      // Gives the joint a descendant, so that the subtree visibility scenes have more than one
      // joint to visit.
      b.adopt(j, {child});
      const u32 aobj = b.alloc(0x20), bound = b.joint(0x4000);
      b.set_u32(bound + 0x18, b.alloc(0x40));
      b.set_u32(aobj + 0x18, bound);
      b.set_u32(j + 0x7C, aobj);
      b.set_u32(j + 0x80, b.alloc(0x20));
      // Scenes without value words pass null, which only the types that read the joint's own
      // matrix can take.
      const u32 v = s.value.empty() ? 0 : b.alloc(12);
      for (std::size_t i = 0; i < s.value.size(); ++i) b.set_u32(v + 4 * u32(i), s.value[i]);
      expect_clean_check_with(b, JObjUpdateFunc, {j, s.type, v});
    }
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
