// The joint animation tracks on the port fixture: building a track list from
// descriptors (all of them, or up to the first of types 5 to 7), putting a new
// animation state on a joint with its type-12 track first, and the end frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub16_fixture.h"

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

namespace at {
// Addresses of the functions under test. Some tests also replace the first two by stubs, when the
// caller that builds on them is the subject.
constexpr u32 lbAnim_InitFrames = 0x8001E560;
constexpr u32 fn_8001E60C = 0x8001E60C;
constexpr u32 lbAnim_8001E6D8 = 0x8001E6D8;
constexpr u32 lbAnim_8001E7E8 = 0x8001E7E8;
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
}  // namespace at

namespace callee {
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjSetFObj = 0x80364054;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_AObjAlloc = 0x8036453C;
constexpr u32 TUL_AObjSetRewindFrame = 0x8036531C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_FObjAlloc = 0x8036B848;
}  // namespace callee

constexpr u32 kDescriptors = 0x80610000;
constexpr u32 kTracks = 0x80620000;  // tracks the allocator hands out, 0x20 apart
// A single in guest memory. The joint function that keeps the whole track list takes its rewind
// frame from here; the filtered one passes 0 instead.
constexpr u32 kRewindFrame = 0x804D7CC0;

struct Bench {
  PortFixture f;
  // The allocator stub holds its own reference to the counter, so the stub and a test that reads
  // the number of allocations see the same value.
  std::shared_ptr<u32> allocated = std::make_shared<u32>(0);
  Bench() {
    f.register_unit("vantor/lb/lbanim");
    // Fresh tracks full of 0xEE, so that every byte written shows.
    for (u32 i = 0; i < 0x100; ++i) f.set_u8(kTracks + i, 0xEE);
    // The counter goes up after its value is used: the first call returns kTracks, the second
    // kTracks + 0x20, and so on.
    f.stub(callee::TUL_FObjAlloc, [n = allocated](rt::Cpu& c) { c.regs.gpr[3] = kTracks + 0x20 * (*n)++; });
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Descriptor i: length 0x100 + i, start value -2 - i, the type, format
  // bytes 0xA0 + i and 0xB0 + i, data address 0x80630000 + 0x100 i.
  void descriptors(const std::vector<u8>& types) {
    // A descriptor is 12 bytes long. The fields change with i, so a value taken from the wrong
    // descriptor is noticed. The start value is a signed halfword: -2 for the first, stored as
    // 0xFFFE.
    for (u32 i = 0; i < types.size(); ++i) {
      const u32 d = kDescriptors + 12 * i;
      f.set_u16(d, u16(0x100 + i));
      f.set_u16(d + 2, u16(-2 - i32(i)));
      f.set_u8(d + 4, types[i]);
      f.set_u8(d + 5, u8(0xA0 + i));
      f.set_u8(d + 6, u8(0xB0 + i));
      // A marker in the one byte that no expected track store carries.
      f.set_u8(d + 7, 0x77);
      f.set_u32(d + 8, 0x80630000 + 0x100 * i);
    }
  }
};

// The three helpers write a store as the log prints it. The number of digits follows the size of
// the store, so a halfword written as a word does not match.
std::string s8(u32 a, u8 v) { return fmt::format("{:08X}: {:02X}", a, v); }
std::string s16(u32 a, u16 v) { return fmt::format("{:08X}: {:04X}", a, v); }
std::string s32(u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); }

// The stores of one track built from descriptor i.
std::vector<std::string> track_stores(u32 track, u32 i) {
  // The order is that of the stores, not of the offsets. The second entry is the type at +0x13,
  // left at 0 here; callers replace it through index 1, so that place must not move. The length
  // widens from a halfword to a word.
  return {s16(track + 0x18, u16(-2 - i32(i))), s8(track + 0x13, 0), s8(track + 0x14, u8(0xA0 + i)),
          s8(track + 0x15, u8(0xB0 + i)),      s32(track + 0x08, 0x80630000 + 0x100 * i),
          s32(track + 0x0C, 0x100 + i),        s8(track + 0x10, 0)};
}

TEST(JointAnimationTracks, AllTracksAreChainedInDescriptorOrder) {
  Bench b;
  b.descriptors({3, 12, 5});
  b.r(3) = kDescriptors;
  b.r(4) = 0x00000103;  // only the low byte counts
  const auto log = b.f.call(at::lbAnim_InitFrames);
  const u32 t0 = kTracks, t1 = kTracks + 0x20, t2 = kTracks + 0x40;
  std::vector<std::string> expected;
  const u8 types[3] = {3, 12, 5};
  for (u32 i = 0; i < 3; ++i) {
    const u32 t = kTracks + 0x20 * i;
    // The link at offset 0 of the previous track is written as soon as the next one is allocated,
    // before the new track's own fields. The last track gets its terminating zero after the loop.
    if (i) expected.push_back(s32(t - 0x20, t));
    std::vector<std::string> one = track_stores(t, i);
    one[1] = s8(t + 0x13, types[i]);
    for (const std::string& s : one) expected.push_back(s);
  }
  expected.push_back(s32(t2, 0));
  EXPECT_EQ(heap_stores(log), expected);
  EXPECT_EQ(b.r(3), t0);
  EXPECT_EQ(b.word(t0), t1);
  EXPECT_EQ(b.word(t1), t2);
}

TEST(JointAnimationTracks, NoTrackStoresTheEndWordOverTheDescriptors) {
  Bench b;
  b.descriptors({3});
  b.r(3) = kDescriptors;
  b.r(4) = 0;
  const auto log = b.f.call(at::lbAnim_InitFrames);
  // With a count of 0 the terminating zero goes through the pointer that came in r3. It covers the
  // first word of the descriptor list, which holds the length and start value of descriptor 0.
  EXPECT_EQ(heap_stores(log), std::vector<std::string>{s32(kDescriptors, 0)});
  EXPECT_TRUE(b.f.calls().empty());
}

TEST(JointAnimationTracks, FilteredBuildStopsCreatingAtTheFirstTypeFiveToSeven) {
  struct Case {
    const char* name;
    std::vector<u8> types;
    u32 count;
    // How many tracks exist before the build stops. In the first row type 5 comes third, so two
    // are made, and the 8 behind it is not reached. The last row stops at the count instead,
    // though a third descriptor follows.
    u32 created;
  };
  const Case cases[] = {{"1, 2, 5, 8", {1, 2, 5, 8}, 4, 2},
                        {"6 first", {6, 1}, 2, 0},
                        {"7 second", {4, 7, 1}, 3, 1},
                        {"8 and 4 are kept", {8, 4, 0}, 3, 3},
                        {"count below the list", {1, 2, 3}, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.descriptors(c.types);
    b.r(3) = kDescriptors;
    b.r(4) = c.count;
    const auto log = b.f.call(at::fn_8001E60C);
    std::vector<std::string> expected;
    for (u32 i = 0; i < c.created; ++i) {
      const u32 t = kTracks + 0x20 * i;
      if (i) expected.push_back(s32(t - 0x20, t));
      std::vector<std::string> one = track_stores(t, i);
      one[1] = s8(t + 0x13, c.types[i]);
      for (const std::string& s : one) expected.push_back(s);
    }
    // The terminating zero ends the last track created, or falls on the descriptor list if there
    // is none. In that case the returned head is 0.
    expected.push_back(s32(c.created ? kTracks + 0x20 * (c.created - 1) : kDescriptors, 0));
    EXPECT_EQ(heap_stores(log), expected);
    EXPECT_EQ(b.r(3), c.created ? kTracks : 0u);
    EXPECT_EQ(*b.allocated, c.created);
  }
}

TEST(JointAnimationTracks, EndFrameIsTheRecordsSingleOrPositiveZero) {
  // 100.0, a signalling NaN and -0. The result is compared as 64 bits, since == would reject the
  // NaN and accept a zero of the wrong sign.
  for (const u32 bits : {0x42C80000u, 0x7F800001u, 0x80000000u}) {
    Bench b;
    const u32 anim = 0x80640000;
    b.f.set_u32(anim + 8, bits);
    b.r(3) = anim;
    b.f.call(at::lbAnim_8001E8F8);
    EXPECT_EQ(f1_bits(b.f.cpu()), std::bit_cast<u64>(ppc::single_to_double(bits)));
  }
  Bench b;
  // A value other than 0 in f1 beforehand shows that the function sets the result itself when the
  // record's address is 0.
  b.f.cpu().regs.fpr[1].ps0 = -7.0;
  b.r(3) = 0;
  b.f.call(at::lbAnim_8001E8F8);
  EXPECT_EQ(f1_bits(b.f.cpu()), 0u);
}

// ---- a joint's new animation

constexpr u32 kJoint = 0x80660000, kAnim = 0x80670000, kNewAObj = 0x80680000, kOldAObj = 0x80690000;

// Adds a joint with an old state, an animation record and a finished track list to the bench. The
// list builder is replaced, so its result does not depend on descriptors or count, and the tests
// see the joint function's own work.
struct JointBench : Bench {
  std::vector<u32> list;  // the tracks the builder stand-in returns, in order
  explicit JointBench(u32 builder, const std::vector<u8>& types) {
    for (const u32 c : {callee::TUL_AObjRemove, callee::TUL_AObjSetFlags, callee::TUL_AObjSetRewindFrame,
                        callee::TUL_AObjSetEndFrame, guest::TUL_JObjSetFlags, guest::TUL_JObjClearFlags})
      f.stub(c);
    f.stub(callee::TUL_AObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kNewAObj; });
    // Unlike the stubs above, this one has to store: the new state keeps its track list at +0x14,
    // and order() reads the head from there.
    f.stub(callee::TUL_AObjSetFObj, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, c.regs.gpr[4]); });
    for (u32 i = 0; i < types.size(); ++i) {
      const u32 t = 0x806A0000 + 0x20 * i;
      f.set_u8(t + 0x13, types[i]);
      // The word at offset 0 links to the next track, and 0 ends the list, as the builders under
      // test leave it.
      f.set_u32(t, i + 1 < types.size() ? t + 0x20 : 0);
      list.push_back(t);
    }
    const u32 head = list.empty() ? 0 : list.front();
    f.stub(builder, [head](rt::Cpu& c) { c.regs.gpr[3] = head; });
    f.set_u32(kJoint + 0x7C, kOldAObj);
    f.set_u32(kAnim + 0x04, 0x30000123);
    f.set_u32(kAnim + 0x08, std::bit_cast<u32>(88.0f));
    f.set_f32(kRewindFrame, 2.5f);
  }
  // Follows the links from the new state until a zero, so the result is the order after the
  // function has moved a track. A list that loops would not end here.
  std::vector<u32> order() {
    std::vector<u32> out;
    for (u32 t = word(kNewAObj + 0x14); t; t = word(t)) out.push_back(t);
    return out;
  }
};

TEST(JointAnimationTracks, JointAnimationReplacesTheStateBuildsTracksAndMovesTheFirstTypeTwelveTrack) {
  struct Fn {
    const char* name;
    u32 fn, builder;
    f32 rewind;
    // The count as given and as the builder must receive it. The first function hands 0x103 on
    // unchanged. The filtered one narrows it to a signed byte: 0x103 becomes 3, and 0x1FF becomes
    // 0xFF, which is -1.
    u32 count, passed_count;
  };
  const Fn fns[] = {{"all tracks", at::lbAnim_8001E6D8, at::lbAnim_InitFrames, 2.5f, 0x00000103, 0x00000103},
                    {"filtered", at::lbAnim_8001E7E8, at::fn_8001E60C, 0.0f, 0x00000103, 3},
                    {"filtered, negative count byte", at::lbAnim_8001E7E8, at::fn_8001E60C, 0.0f, 0x000001FF,
                     0xFFFFFFFF}};
  struct Order {
    const char* name;
    std::vector<u8> types;
    std::vector<u32> order;  // indexes of the list after the move
  };
  // Indexes into the list as it was built. With types 1, 2, 12, 12 the track at index 2 comes to
  // the front and the others keep their order, so the second type 12 stays last.
  const Order orders[] = {{"type 12 third", {1, 2, 12, 12}, {2, 0, 1, 3}},
                          {"type 12 first", {12, 2, 3}, {0, 1, 2}},
                          {"no type 12", {1, 2, 3}, {0, 1, 2}},
                          {"type 12 last", {1, 12}, {1, 0}}};
  for (const Fn& fn : fns) {
    for (const Order& o : orders) {
      // The two values are complements in their lowest bit: one has bit 0 alone, the other has the
      // rest without it. So bit 0 decides by itself whether flag 8 is set or cleared on the joint.
      for (const u32 anim_flags : {1u, 0xFFFFFFFEu}) {
        SCOPED_TRACE(fmt::format("{}, {}, flags {:08X}", fn.name, o.name, anim_flags));
        JointBench b(fn.builder, o.types);
        b.f.set_u32(kAnim, anim_flags);
        b.r(3) = kJoint;
        b.r(4) = kAnim;
        b.r(5) = kDescriptors;
        b.r(6) = fn.count;
        const auto log = b.f.call(fn.fn);
        std::vector<std::string> calls;
        // Arguments go into the text for the calls that take meaningful ones. The allocation is
        // listed by address alone, since its registers hold leftovers.
        for (const auto& c : b.f.calls()) {
          std::string text = fmt::format("{:08X}", c.target);
          if (c.target == callee::TUL_AObjRemove) text += fmt::format("({:08X})", c.arg(3));
          if (c.target == callee::TUL_AObjSetFlags || c.target == callee::TUL_AObjSetFObj ||
              c.target == guest::TUL_JObjSetFlags || c.target == guest::TUL_JObjClearFlags || c.target == fn.builder)
            text += fmt::format("({:08X}, {:08X})", c.arg(3), c.arg(4));
          if (c.target == callee::TUL_AObjSetRewindFrame || c.target == callee::TUL_AObjSetEndFrame)
            text += fmt::format("({:08X}, {})", c.arg(3), c.farg(1));
          calls.push_back(text);
        }
        const u32 head = b.list.front();
        // The whole sequence in order: the old state is removed before the new one is allocated,
        // and the tracks are built before they are attached. The joint's flag is changed last.
        EXPECT_EQ(calls, (std::vector<std::string>{
                             fmt::format("{:08X}({:08X})", callee::TUL_AObjRemove, kOldAObj),
                             fmt::format("{:08X}", callee::TUL_AObjAlloc),
                             fmt::format("{:08X}({:08X}, {:08X})", callee::TUL_AObjSetFlags, kNewAObj, 0x30000123),
                             fmt::format("{:08X}({:08X}, {})", callee::TUL_AObjSetRewindFrame, kNewAObj, fn.rewind),
                             fmt::format("{:08X}({:08X}, 88)", callee::TUL_AObjSetEndFrame, kNewAObj),
                             fmt::format("{:08X}({:08X}, {:08X})", fn.builder, kDescriptors, fn.passed_count),
                             fmt::format("{:08X}({:08X}, {:08X})", callee::TUL_AObjSetFObj, kNewAObj, head),
                             fmt::format("{:08X}({:08X}, 00000008)",
                                         anim_flags & 1 ? guest::TUL_JObjSetFlags : guest::TUL_JObjClearFlags,
                                         kJoint)}));
        if (fn.rewind == 0.0f) {
          const auto rewind = b.f.calls_to(callee::TUL_AObjSetRewindFrame);
          ASSERT_EQ(rewind.size(), 1u);
          // Compared as bits so that -0 does not pass for +0.
          EXPECT_EQ(std::bit_cast<u64>(rewind[0].farg(1)), 0u) << "+0.0";
        }
        std::vector<u32> expected_order;
        for (const u32 i : o.order) expected_order.push_back(b.list[i]);
        EXPECT_EQ(b.order(), expected_order);
        EXPECT_EQ(b.word(kJoint + 0x7C), kNewAObj);
        // The joint gets its new state before the list is reordered.
        const auto stores = heap_stores(log);
        // Finds the first store to the joint's state pointer by its address text. The next search
        // does the same for the track list, whose addresses begin with 806A.
        const auto joint_store = std::find_if(stores.begin(), stores.end(), [](const std::string& s) {
          return s.rfind(fmt::format("{:08X}", kJoint + 0x7C), 0) == 0;
        });
        const auto list_store =
            std::find_if(stores.begin(), stores.end(), [](const std::string& s) { return s.rfind("806A", 0) == 0; });
        // When the list needs no change there is no store to it and list_store is the end. What
        // remains then is that the joint's own store exists.
        EXPECT_TRUE(joint_store < list_store || (joint_store != stores.end() && list_store == stores.end()));
      }
    }
  }
}

TEST(JointAnimationTracks, JointAnimationOfNoJointOrNoTracksDoesNothing) {
  for (const u32 fn : {at::lbAnim_8001E6D8, at::lbAnim_8001E7E8}) {
    // The first pair has no joint. In the second the count is 0x300, whose low byte is 0, so it
    // means no tracks although the register is not zero.
    for (const auto& [joint, count] : {std::pair{0u, 3u}, std::pair{kJoint, 0x300u}}) {
      SCOPED_TRACE(fmt::format("{:08X} {:08X} {:X}", fn, joint, count));
      // The builder stub has to match the function under test, so that a wrong call would be
      // recorded and not run the real builder.
      JointBench b(fn == at::lbAnim_8001E6D8 ? at::lbAnim_InitFrames : at::fn_8001E60C, {1});
      b.r(3) = joint;
      b.r(4) = kAnim;
      b.r(5) = kDescriptors;
      b.r(6) = count;
      EXPECT_TRUE(heap_stores(b.f.call(fn)).empty());
      EXPECT_TRUE(b.f.calls().empty());
    }
  }
}

TEST(JointAnimationTracks, JointWithoutAnOldStateRemovesNothing) {
  JointBench b(at::lbAnim_InitFrames, {12});
  b.f.set_u32(kJoint + 0x7C, 0);
  b.r(3) = kJoint;
  b.r(4) = kAnim;
  b.r(5) = kDescriptors;
  b.r(6) = 1;
  b.f.call(at::lbAnim_8001E6D8);
  EXPECT_TRUE(b.f.calls_to(callee::TUL_AObjRemove).empty());
  // One call fewer than the eight of the full sequence: the removal alone is left out.
  EXPECT_EQ(b.f.calls().size(), 7u);
}

}  // namespace
}  // namespace korv::game::sub16_tests
