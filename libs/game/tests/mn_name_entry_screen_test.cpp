// The name-entry keyboard's screen on the port fixture: building the screen
// (its objects in order, the model's joints, the 50 grid keys placed by the
// grid's pitches, the key labels and the first highlight), its failures
// (no record, missing grid joints), the text-cursor marker's frame, and both
// entries (from the name menu; from character select with the sections it
// loads, the menu scene and the input object).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "mn_name_entry_fixture.h"

namespace korv::game::mn_name_entry_screen {
namespace {

using namespace mn_name_entry_fixture;

// Calls the screen's guest routines on the fixture and checks the calls they make, the arguments
// they pass and the memory they leave. EntryScreen seeds the models and the grid's positions;
// EntryFromCharSel adds the menu state and the answers the character-select entry asks for. A test
// puts its stubs in place, makes the call and then reads the recorded calls. Tests that run
// several cases clear those calls in between, and where addresses are handed out they reset the
// counters too.
constexpr u32 kScreenModel = 0x804A06F0;
constexpr u32 kKeyModel = 0x804A0700;
constexpr u32 kJObjKind = 0x804D7849;
constexpr u32 kJObjCallback = 0x80391070;
constexpr u32 kOpeningFrame = 0x804DBF28;
constexpr u32 kPassWord = 0x804D783C;
constexpr u32 kMarkerBase = 0x804D4C10;
constexpr u32 kJointFile = 0x804D4F84;
constexpr u32 kJointExpression = 0x804D4F8C;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Sets up both models before a test's first call. The screen model is loaded first and becomes
// root; the tree for grid key k is the one after it plus k.
struct EntryScreen : ::testing::Test, NameEntry {
  const u32 root = kLoadedJoints;  // the first tree loaded is the screen model
  EntryScreen() {
    // The first word is the tree to load, and the other three are the animation arguments that go
    // to AddAnimAll with it. The key model below has the same layout.
    f.set_u32(kScreenModel + 0, 0x80441000);
    f.set_u32(kScreenModel + 4, 0x80441100);
    f.set_u32(kScreenModel + 8, 0x80441200);
    f.set_u32(kScreenModel + 12, 0x80441300);
    f.set_u32(kKeyModel + 0, 0x80442000);
    f.set_u32(kKeyModel + 4, 0x80442100);
    f.set_u32(kKeyModel + 8, 0x80442200);
    f.set_u32(kKeyModel + 12, 0x80442300);
    f.set_u8(kJObjKind, 0x9D);
    // Exactly representable as a single, so it can be compared with the plain double 13.625 after
    // widening.
    f.set_f32(kOpeningFrame, 13.625f);
    // The grid joint and its two pitch joints.
    f.set_f32(found_joint(root, 16) + 0x38, 0.3f);
    // The x pitch is joint 17's x minus this joint's, and the y pitch joint 18's y minus this
    // joint's. The values have no exact binary form, so the rounding of the arithmetic counts.
    f.set_f32(found_joint(root, 16) + 0x3C, -1.7f);
    f.set_f32(found_joint(root, 17) + 0x38, 1.1f);
    f.set_f32(found_joint(root, 18) + 0x3C, -0.45f);
  }
  // The record's state as the state routine leaves it, with the routine
  // and the display functions the screen calls last as stand-ins.
  void stub_state_and_displays(u32 cursor_key, u32 set) {
    // The two values are captured by copy, because the stub runs long after this function has
    // returned. It writes only the two record bytes that later steps of the build read back.
    f.stub(fn::InitState, [cursor_key, set](rt::Cpu& cpu) {
      rt::write8(cpu, cpu.regs.gpr[3] + kCursorKey, u8(cursor_key));
      rt::write8(cpu, cpu.regs.gpr[3] + kCharSet, u8(set));
    });
    // The returned address is an arbitrary marker that the build has to store as the record's key
    // text.
    f.stub(fn::KeySetup, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80627700; });
    for (const u32 c : {fn::StartFrames, fn::CursorKeyText, fn::ModeKeys}) f.stub(c);
  }
  // The callees' addresses in the order of the calls, counted from the last clear_calls.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// --- mnNameNew_8023E32C ---------------------------------------------------------

TEST_F(EntryScreen, TheScreenIsBuiltInOrderWithItsRecordAndModelJoints) {
  stub_state_and_displays(56, 1);
  // The argument is wider than a byte on purpose: of 0x1A7 only 0xA7 has to reach the state
  // routine.
  call_r3(fn::CreateScreen, {0x1A7});
  const u32 gobj = kGObjArea;
  EXPECT_EQ(u32_at(kScreenGObjWord), gobj);
  // The calls before the grid keys, in order.
  std::vector<u32> expected = {fn::GObjCreate, fn::LoadJoint,    fn::AttachObject, fn::SetupGXLink, fn::SetupProc,
                               fn::AddAnimAll, fn::ReqAnimAll,   fn::AnimAll,      fn::MemAlloc,    fn::InitUserData,
                               fn::InitState};
  // One search for each model joint, 0 to 18. With the eleven calls above and StartFrames below,
  // the prefix is 31 calls long.
  for (u32 i = 0; i < 19; ++i) expected.push_back(fn::FindJoint);
  expected.push_back(fn::StartFrames);
  const std::vector<u32> got = targets();
  // Has to stop the test when too few calls were made, or the range built on the next line would
  // run past the end of got.
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<u32>(got.begin(), got.begin() + long(expected.size())), expected);
  // And after them, the labels, the cursor key's message and the mode keys.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(std::vector<u32>(got.end() - 3, got.end()),
            (std::vector<u32>{fn::KeySetup, fn::CursorKeyText, fn::ModeKeys}));

  const auto create = f.calls_to(fn::GObjCreate)[0];
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{6, 7, 0x80}));
  EXPECT_EQ(f.calls_to(fn::LoadJoint)[0].arg(3), 0x80441000u);
  const auto attach = f.calls_to(fn::AttachObject)[0];
  EXPECT_EQ(attach.arg(3), gobj);
  EXPECT_EQ(attach.arg(4), 0x9Du);
  EXPECT_EQ(attach.arg(5), root);
  const auto link = f.calls_to(fn::SetupGXLink)[0];
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{gobj, kJObjCallback, 4, 0x80}));
  const auto proc = f.calls_to(fn::SetupProc)[0];
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{gobj, fn::ScreenProc, 0}));
  const auto anims = f.calls_to(fn::AddAnimAll)[0];
  EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6)}),
            (std::vector<u32>{root, 0x80441100, 0x80441200, 0x80441300}));
  EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[0].arg(3), root);
  EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[0].farg(1), 13.625);
  EXPECT_EQ(f.calls_to(fn::AnimAll)[0].arg(3), root);
  // 108 bytes is the size of the record, and the address handed out for it is kRecord.
  EXPECT_EQ(f.calls_to(fn::MemAlloc)[0].arg(3), 108u);
  const auto user = f.calls_to(fn::InitUserData)[0];
  // The record is attached to the object together with the routine that frees it.
  EXPECT_EQ((std::vector<u32>{user.arg(3), user.arg(4), user.arg(5), user.arg(6)}),
            (std::vector<u32>{gobj, 0, fn::Free, kRecord}));
  const auto state = f.calls_to(fn::InitState)[0];
  EXPECT_EQ(state.arg(3), kRecord);
  EXPECT_EQ(state.arg(4) & 0xFF, 0xA7u);
  // Joint i of the model into joints[i], one number per variadic call.
  const auto finds = f.calls_to(fn::FindJoint);
  ASSERT_EQ(finds.size(), 19u);
  for (u32 i = 0; i < 19; ++i) {
    // r4 is where the found joint is to be stored, r5 the joint's number, and r6 the -1 that ends
    // the variadic list. No floating-point argument is passed, so the call must not announce one.
    EXPECT_EQ(finds[i].arg(3), root) << i;
    EXPECT_EQ(finds[i].arg(4), kRecord + kJoints + 4 * i) << i;
    EXPECT_EQ(finds[i].arg(5), i) << i;
    EXPECT_EQ(finds[i].arg(6), 0xFFFFFFFFu) << i;
    EXPECT_FALSE(finds[i].float_args()) << i;
    EXPECT_EQ(u32_at(kRecord + kJoints + 4 * i), found_joint(root, i)) << i;
  }
  EXPECT_EQ(f.calls_to(fn::StartFrames)[0].arg(3), kRecord);
  // The labels in the record's set, the text kept; then the cursor key.
  const auto labels = f.calls_to(fn::KeySetup)[0];
  EXPECT_EQ(labels.arg(3), kRecord);
  EXPECT_EQ(labels.arg(4) & 0xFF, 1u);
  EXPECT_EQ(u32_at(kRecord + kKeyText), 0x80627700u);
  const auto message = f.calls_to(fn::CursorKeyText)[0];
  EXPECT_EQ(message.arg(3), kRecord);
  EXPECT_EQ(message.arg(4) & 0xFF, 56u);
  const auto modes = f.calls_to(fn::ModeKeys)[0];
  EXPECT_EQ(modes.arg(3), gobj);
  EXPECT_EQ(modes.arg(4) & 0xFF, 56u);
}

// The 128-byte frame keeps f31, f30 and f29 at +120, +112 and +104 first,
// then r22 to r31 at +64 on, and puts all of them back.
TEST_F(EntryScreen, TheScreenKeepsF31ToF29ThenR22ToR31AndPutsThemBack) {
  stub_state_and_displays(3, 0);
  rt::Cpu& cpu = f.cpu();
  // The two halves of each register get different values. The stores and the final check look at
  // the first half, ps0, alone.
  for (u32 n = 29; n <= 31; ++n) cpu.regs.fpr[n] = {0.25 + n, -0.5 - n};
  for (u32 n = 22; n <= 31; ++n) cpu.regs.gpr[n] = 0x81000000 + n;
  const u32 sp = cpu.regs.gpr[1], frame = sp - 128;
  cpu.regs.gpr[3] = 2;
  const auto stores = testing::store_texts(f.call(fn::CreateScreen));
  std::vector<std::string> expected;
  // Counts down, since f31 is stored first: 104 + 8 * 2 = 120 for f31, then 112 and 104.
  for (u32 n = 31; n >= 29; --n)
    expected.push_back(fmt::format("{:08X}: {:016X}", frame + 104 + 8 * (n - 29), std::bit_cast<u64>(0.25 + n)));
  // Ten words from + 64 to + 100, which end right below f29 at + 104.
  for (u32 n = 22; n <= 31; ++n)
    expected.push_back(fmt::format("{:08X}: {:08X}", frame + 64 + 4 * (n - 22), 0x81000000 + n));
  // Keeps the stores between frame + 64 and the old stack pointer, which is the save area.
  // Comparing the text works because the addresses are eight uppercase hex digits, so they sort as
  // their numbers do.
  std::vector<std::string> first;
  for (const auto& t : stores)
    if (t.substr(0, 8) >= fmt::format("{:08X}", frame + 64) && t.substr(0, 8) < fmt::format("{:08X}", sp))
      first.push_back(t);
  // Only the first 13 stores into the area are compared: three floating-point registers and ten
  // general ones.
  ASSERT_GE(first.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + long(expected.size())), expected);
  for (u32 n = 29; n <= 31; ++n) EXPECT_EQ(cpu.regs.fpr[n].ps0, 0.25 + n) << n;
  for (u32 n = 22; n <= 31; ++n) EXPECT_EQ(cpu.regs.gpr[n], 0x81000000 + n) << n;
  EXPECT_EQ(cpu.regs.gpr[1], sp);
}

TEST_F(EntryScreen, FiftyGridKeysArePlacedByTheGridsPitchesAndTheCursorKeyLit) {
  stub_state_and_displays(12, 0);
  call_r3(fn::CreateScreen, {3});
  const u32 grid = found_joint(root, 16);
  // Computed in single precision like the guest's subtraction. A pitch worked out in double would
  // differ in its last bits and fail the exact comparisons below.
  const f32 px = 1.1f - 0.3f;
  const f32 py = -0.45f - -1.7f;
  const auto loads = f.calls_to(fn::LoadJoint);
  const auto anims = f.calls_to(fn::AddAnimAll);
  const auto requests = f.calls_to(fn::ReqAnimAll);
  const auto applies = f.calls_to(fn::AnimAll);
  const auto xs = f.calls_to(fn::SetX);
  const auto ys = f.calls_to(fn::SetY);
  const auto adds = f.calls_to(fn::AddChild);
  // One load for the screen model and 50 for the keys. That is why loads, anims, requests and
  // applies are read at 1 + k below, while the placing calls are read at k.
  ASSERT_EQ(loads.size(), 51u);
  ASSERT_EQ(anims.size(), 51u);
  ASSERT_EQ(requests.size(), 51u);
  ASSERT_EQ(applies.size(), 51u);
  ASSERT_EQ(xs.size(), 50u);
  ASSERT_EQ(ys.size(), 50u);
  ASSERT_EQ(adds.size(), 50u);
  for (u32 k = 0; k < 50; ++k) {
    const u32 key = kLoadedJoints + 0x100 * (1 + k);
    EXPECT_EQ(loads[1 + k].arg(3), 0x80442000u) << k;
    EXPECT_EQ((std::vector<u32>{anims[1 + k].arg(3), anims[1 + k].arg(4), anims[1 + k].arg(5), anims[1 + k].arg(6)}),
              (std::vector<u32>{key, 0x80442100, 0x80442200, 0x80442300}))
        << k;
    EXPECT_EQ(requests[1 + k].arg(3), key) << k;
    // The key under the cursor is posed at frame 1 and the other 49 at frame 0.
    EXPECT_EQ(requests[1 + k].farg(1), k == 12 ? 1.0 : 0.0) << k;
    EXPECT_EQ(applies[1 + k].arg(3), key) << k;
    EXPECT_EQ(xs[k].arg(3), key) << k;
    // Keys run down a column first: k / 5 is the column and k % 5 the row, so key 49 is in column
    // 9, row 4. The product is rounded to a single before it is widened for the comparison.
    EXPECT_EQ(xs[k].farg(1), f64(px * f32(k / 5))) << k;
    EXPECT_EQ(ys[k].arg(3), key) << k;
    EXPECT_EQ(ys[k].farg(1), f64(py * f32(k % 5))) << k;
    EXPECT_EQ(adds[k].arg(3), grid) << k;
    EXPECT_EQ(adds[k].arg(4), key) << k;
  }
  // Key 12 stands in column 2, row 2.
  EXPECT_EQ(xs[12].farg(1), f64(px * 2.0f));
  EXPECT_EQ(ys[12].farg(1), f64(py * 2.0f));
  // Each key is posed, placed and attached before the next is loaded.
  std::vector<u32> one_key;
  const std::vector<u32> got = targets();
  // The screen model's own load is call 1, after GObjCreate at 0, so i > 1 finds the first key's
  // load. The seven calls from there are one key's full round.
  for (u32 i = 0; i < got.size(); ++i)
    if (got[i] == fn::LoadJoint && i > 1) {
      one_key.assign(got.begin() + i, got.begin() + i + 7);
      break;
    }
  EXPECT_EQ(one_key, (std::vector<u32>{fn::LoadJoint, fn::AddAnimAll, fn::ReqAnimAll, fn::AnimAll, fn::SetX, fn::SetY,
                                       fn::AddChild}));
}

TEST_F(EntryScreen, NoRecordIsReportedAndAsserted) {
  stub_state_and_displays(0, 0);
  // Zero in r3 is a failed allocation.
  f.stub(fn::MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // Throws to end the run at the assert. If the stub returned, the guest code would go on with a
  // record at address zero.
  f.stub(fn::Assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_THROW(call_r3(fn::CreateScreen, {3}), std::runtime_error);
  const auto report = f.calls_to(fn::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EE35Cu);
  EXPECT_FALSE(report[0].float_args());
  const auto fail = f.calls_to(fn::Assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ((std::vector<u32>{fail[0].arg(3), fail[0].arg(4), fail[0].arg(5)}),
            (std::vector<u32>{0x803EE374, 1815, 0x803EE380}));
  // The run stopped before the missing record could be attached to the object.
  EXPECT_TRUE(f.calls_to(fn::InitUserData).empty());
}

TEST_F(EntryScreen, AMissingGridJointStopsAtItsAssert) {
  struct Case {
    u32 missing;  // the model joint the finder does not find
    u32 line;
  };
  // Joints 16 and 17 give the same line number, so the line alone cannot tell their asserts apart;
  // the call sites collected in sites do that.
  const Case cases[] = {{16, 993}, {17, 993}, {18, 1006}};
  stub_state_and_displays(0, 0);
  f.stub(fn::Assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  std::vector<u32> sites;
  for (const Case& c : cases) {
    // Replaced in every round, so the reference to c is used only while that case is the current
    // one. It stores zero for the joint under test and the usual address for the others.
    f.stub(fn::FindJoint, [&c](rt::Cpu& cpu) {
      const u32 n = cpu.regs.gpr[5];
      rt::write32(cpu, cpu.regs.gpr[4], n == c.missing ? 0 : found_joint(cpu.regs.gpr[3], n));
    });
    // Back to zero, so that each case is handed the same object, record and joint addresses as the
    // first.
    loaded = 0;
    gobjs = 0;
    allocations = 0;
    f.clear_calls();
    EXPECT_THROW(call_r3(fn::CreateScreen, {3}), std::runtime_error) << c.missing;
    const auto fail = f.calls_to(fn::Assert);
    ASSERT_EQ(fail.size(), 1u) << c.missing;
    EXPECT_EQ((std::vector<u32>{fail[0].arg(3), fail[0].arg(4), fail[0].arg(5)}),
              (std::vector<u32>{kJointFile, c.line, kJointExpression}))
        << c.missing;
    // All three joints are checked before the first key is placed, the one for the row pitch
    // included.
    EXPECT_TRUE(f.calls_to(fn::SetX).empty()) << c.missing;
    // The offset of the return address within CreateScreen, which identifies the assert that was
    // reached.
    sites.push_back(testing::return_offsets(f, fn::CreateScreen, fn::Assert)[0]);
  }
  // Three asserts of their own, in the order the joints are read.
  EXPECT_LT(sites[0], sites[1]);
  // Rising offsets also prove the three sites differ, even though two of them share a line number.
  EXPECT_LT(sites[1], sites[2]);
}

// --- fn_8023DBE8: the text-cursor marker ---------------------------------------------

TEST_F(EntryScreen, TheMarkerIsRequestedWhenItsFrameDiffersFromTheBasePlusTheTextCursor) {
  const f32 kNaN = std::bit_cast<f32>(0x7FC00000u);
  const u32 marker = 0x80690000;
  f.set_u32(kScreenGObjWord, kGObjArea);
  f.set_u32(kGObjArea + 0x2C, kRecord);
  f.set_u32(kRecord + kJoints + 4 * 13, marker);
  f.set_u8(kNameState, 1);
  // The same key as in kCursor below, so the cursor has not moved and the marker's request is the
  // only one to be counted.
  f.set_u8(kRecord + kCursorKey, 20);
  f.set_u16(kCursor, 20);
  // Stubbed out so that the stepping of the other joints makes no frame requests or reads of its
  // own.
  f.stub(fn::StepAnimations);
  struct Case {
    const char* what;
    f32 base;
    u32 text_cursor;
    f64 current;
    bool requests;
  };
  // 0.1f + 3.0f rounds to a single, while 0.1 + 3.0 in the table stays a double close by. The
  // second case therefore counts as different and must request the frame again.
  const f32 t = 0.1f + 3.0f;  // one single add
  const Case cases[] = {
      {"at base + 3 already", 0.1f, 3, f64(t), false},
      {"the double sum, not the single one", 0.1f, 3, 0.1 + 3.0, true},
      {"one step behind", 0.1f, 3, f64(0.1f + 2.0f), true},
      {"no frame yet", 0.1f, 0, std::numeric_limits<f64>::quiet_NaN(), true},
      {"a base that is not a number", kNaN, 1, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kMarkerBase, c.base);
    f.set_u8(kRecord + kTextCursor, u8(c.text_cursor));
    // Answers with the case's frame. A NaN differs from whatever it is compared with, so both the
    // case without a frame and the one with a NaN base end in a request.
    f.stub(fn::CurrentFrame, [&c](rt::Cpu& cpu) { cpu.regs.fpr[1] = {c.current, c.current}; });
    f.clear_calls();
    call_r3(fn::ScreenProc, {kGObjArea});
    ASSERT_EQ(f.calls_to(fn::CurrentFrame).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::CurrentFrame)[0].arg(3), marker);
    const auto req = f.calls_to(fn::ReqAnimAll);
    ASSERT_EQ(req.size(), c.requests ? 1u : 0u);
    EXPECT_EQ(f.calls_to(fn::AnimAll).size(), c.requests ? 1u : 0u);
    if (!c.requests) continue;
    EXPECT_EQ(req[0].arg(3), marker);
    const f32 want = c.base + f32(c.text_cursor);
    // Compares bit patterns, because the NaN case would fail an ordinary equality even with the
    // right value.
    EXPECT_EQ(bits(f32(req[0].farg(1))), bits(want));
    EXPECT_EQ(f.calls_to(fn::AnimAll)[0].arg(3), marker);
  }
}

// --- mnNameNew_8023DA08 and fn_8023DAEC: frames that are not numbers ---------------------

TEST_F(EntryScreen, AFrameIsBelowItsLastFrameOnlyByAnOrderedCompareOfTheDoubles) {
  constexpr u32 kRanges = 0x803EDA58;
  const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  // The five joints that are stepped. The leaving process steps 4, 2 and 6 again, without 12 and
  // 13.
  for (const u32 n : {2u, 4u, 6u, 12u, 13u}) f.set_u32(kRecord + kJoints + 4 * n, 0x80690000 + 0x100 * n);
  f.set_u32(kGObjArea + 0x2C, kRecord);
  std::vector<f64> steps;
  // Both steppers take their answers from one shared queue, so the order of the calls across the
  // two decides which joint gets which frame. An empty queue answers 0.0.
  for (const u32 stepper : {fn::StepTree, fn::StepJoint})
    f.stub(stepper, [&steps](rt::Cpu& cpu) {
      const f64 v = steps.empty() ? 0.0 : steps.front();
      if (!steps.empty()) steps.erase(steps.begin());
      cpu.regs.fpr[1] = {v, v};
    });
  struct Case {
    const char* what;
    f32 opening_last, closing_last, looping_last;
    std::vector<f64> steps;  // 12, 13, 4, 2, 6 for the steps; then 4, 2, 6 for the leaving
    u32 done;
    bool freed;
  };
  // Singles near 20 are about 0.000002 apart, so this value would round up to 20.0. Only a
  // comparison in double still sees it below the last frame.
  const f64 just_below = 20.0 - 1e-9;  // 20.0 as a single
  // A comparison with a NaN is false on either side, so such a frame counts as having reached its
  // end: done is 1 and the object is freed. In the last case joint 2 stops the opening and joint 6
  // the leaving.
  const Case cases[] = {
      {"every frame at its end", 20.0f, 30.0f, 40.0f, {40, 40, 20, 20, 20, 30, 30, 30}, 1, true},
      {"a frame that is not a number is not below", 20.0f, 30.0f, 40.0f, {kNaN, 40, 20, kNaN, 20, kNaN, 30, kNaN},
       1, true},
      {"a last frame that is not a number", f32(kNaN), f32(kNaN), 40.0f, {40, 40, 1, 1, 1, 1, 1, 1}, 1, true},
      {"the double just below, not its single", 20.0f, 20.0f, 40.0f, {40, 40, 20, just_below, 20, 20, 20, just_below},
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kRanges + 0x04, c.opening_last);
    f.set_f32(kRanges + 0x10, c.closing_last);
    f.set_f32(kRanges + 0x1C, c.looping_last);
    f.set_u8(kNameState, 0);
    steps = c.steps;
    f.clear_calls();
    // Has to run before LeavingProc: it takes the first five frames from the queue and leaves the
    // last three for the leaving.
    EXPECT_EQ(call_r3(fn::StepAnimations, {kRecord}), c.done);
    call_r3(fn::LeavingProc, {kGObjArea});
    EXPECT_EQ(f.calls_to(fn::GObjFree).size(), c.freed ? 1u : 0u);
  }
}

// --- mnNameNew_8023B314 with keys outside the side keys' table --------------------------

TEST_F(EntryScreen, TheCursorKeysMessageIsReadByTheWholeKey) {
  constexpr u32 kSideMessages = 0x804D4F7C;
  f.set_u32(0x804D1124, 0x80640000);
  // A message pointer for each number a byte can hold, so whichever number is read leads to a
  // valid entry.
  for (u32 m = 0; m < 0x100; ++m) f.set_u32(0x80640000 + 4 * m, 0x80650000 + 0x10 * m);
  struct Case {
    const char* what;
    u32 key, set;
    u32 message_at;  // where the message number is read
  };
  // The table starts at key 50. Key 300 reads 300 - 50 = 250 bytes in, and with set 3 no mode key
  // is substituted, so key 10 reads 10 - 50 = -40. With set 1 the key is replaced and offset 2 is
  // read.
  const Case cases[] = {
      {"a character key takes the active mode key's", 10, 1, kSideMessages + 2},
      {"a character key with a set above 2 reads before the table", 10, 3, kSideMessages - 40},
      {"a halfword above a byte reads past it", 300, 0, kSideMessages + 250},
  };
  u8 number = 0x9A;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new number for each case, starting at 0x9B, so a value left over from an earlier case
    // cannot pass for the right one.
    f.set_u8(c.message_at, ++number);
    f.set_u8(kRecord + kCharSet, u8(c.set));
    f.set_u32(kRecord + kCursorKeyText, 0);
    f.clear_calls();
    call_r3(fn::CursorKeyText, {kRecord, c.key});
    ASSERT_EQ(f.calls_to(fn::SetMessage).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::SetMessage)[0].arg(4), number);
  }
}

TEST_F(EntryScreen, TheScreenProcessHandsTheWholeCursorToTheMessageAndItsLowByteToTheModeKeys) {
  constexpr u32 kSideMessages = 0x804D4F7C;
  f.set_u32(0x804D1124, 0x80640000);
  for (u32 m = 0; m < 0x100; ++m) f.set_u32(0x80640000 + 4 * m, 0x80650000 + 0x10 * m);
  // Where the whole cursor value leads: 300 - 50 = 250. The low byte alone, 44, would be an
  // ordinary character key and read the active mode key's message.
  f.set_u8(kSideMessages + 250, 0x77);
  f.set_u32(kGObjArea + 0x2C, kRecord);
  f.set_u8(kNameState, 1);
  // 44 is the low byte of 300. The message is set all the same, so the record's byte is compared
  // with the whole halfword and the cursor counts as moved.
  f.set_u8(kRecord + kCursorKey, 44);
  f.set_u16(kCursor, 300);
  f.set_u8(kRecord + kCharSet, 1);
  f.set_u32(kRecord + kCursorKeyText, 0);
  // The three mode keys' joints, at 0x80690700, 0x80690A00 and 0x80690B00. The filter at the end
  // picks out their requests by that address range.
  for (const u32 n : {7u, 10u, 11u}) f.set_u32(kRecord + kJoints + 4 * n, 0x80690000 + 0x100 * n);
  f.stub(fn::StepAnimations);
  call_r3(fn::ScreenProc, {kGObjArea});
  ASSERT_EQ(f.calls_to(fn::SetMessage).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::SetMessage)[0].arg(4), 0x77u);
  // The mode keys see key 44: none under the cursor, set 1's lit.
  std::vector<f64> frames;
  for (const auto& r : f.calls_to(fn::ReqAnimAll))
    if (r.arg(3) >= 0x80690700 && r.arg(3) <= 0x80690B00) frames.push_back(r.farg(1));
  EXPECT_EQ(frames, (std::vector<f64>{0.0, 2.0, 0.0}));
  // The record has room for one byte, so 300 is stored as 44 again.
  EXPECT_EQ(u8_at(kRecord + kCursorKey), 44u);
}

// --- mnNameNew_EnterFromMnName ----------------------------------------------------------

TEST_F(EntryScreen, EnteringFromTheNameMenuSetsTheStateThenBuilds) {
  f.stub(fn::CreateScreen);
  // Any non-zero answer counts as US: 0x100 has an empty low byte and still has to put the cursor
  // at 45 instead of 0.
  for (const u32 us : {0u, 0x100u}) {
    language_us = us;
    // Start values that differ from what the entry writes, so a store left out would be noticed in
    // the log.
    f.set_u8(kPortInUse, 2);
    f.set_u16(kCursor, 0x1234);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x77;
    const mem::WriteLog log = f.call(fn::EnterFromMnName);
    std::vector<std::string> stores;
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("804A0", 0) == 0 || s.rfind("804D6C0C", 0) == 0) stores.push_back(s);
    // Order counts here as well as value. The last four stores empty the typed name by writing the
    // end byte to the first byte of each three-byte slot, leaving the other two bytes alone.
    EXPECT_EQ(stores, (std::vector<std::string>{"804A0500: 01", us ? "804A04F2: 002D" : "804A04F2: 0000",
                                                "804D6C0C: 04", "804A0740: A5", "804A0743: A5", "804A0746: A5",
                                                "804A0749: A5"}))
        << us;
    EXPECT_EQ(targets(), (std::vector<u32>{fn::IsSavedLanguageUS, fn::CreateScreen}));
    EXPECT_EQ(f.calls_to(fn::CreateScreen)[0].arg(3) & 0xFF, 0x77u);
  }
}

// --- mnNameNew_EnterFromMnCharSel ----------------------------------------------------

struct EntryFromCharSel : EntryScreen {
  u32 language_calls = 0;
  std::vector<u32> languages;  // what the language test answers in turn
  EntryFromCharSel() {
    f.stub(fn::CreateScreen);
    f.stub(fn::IsSavedLanguageUS, [this](rt::Cpu& cpu) {
      // Answers from the list in turn and with 0 once it is used up; language_calls goes on
      // counting, so a surplus call shows.
      cpu.regs.gpr[3] = language_calls < languages.size() ? languages[language_calls] : 0;
      ++language_calls;
    });
    f.stub(fn::Camera, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80991234; });
    f.stub(fn::SavedMusic, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x2A; });
    // The current menu before the entry. It has to turn up as the previous menu afterwards,
    // replacing the 0x05 set below.
    f.set_u8(kCurMenu, 0x1D);
    f.set_u8(kPrevMenu, 0x05);
    // All ones here and in the buttons, so that clearing these words is a real change.
    f.set_u32(kInputLock, 0xFFFFFFFF);
    f.set_u32(kInputLock + 4, 0xFFFFFFFF);
    f.set_u32(kButtons, 0xFFFFFFFF);
    f.set_u32(kButtons + 4, 0xFFFFFFFF);
    f.set_u32(kPassWord, 0x12345672);
    // The new process's flag byte before the call: a mix of set and clear bits, so it shows which
    // ones are replaced.
    f.set_u8(kProcArea + (kGObjArea & 0xFFFF) + 0x0D, 0x9D);
    // More than a byte holds, so the slot handed to the screen has to be 0x0B.
    name_count = 0x10B;
  }
};

// The 27 sections the entry loads: destination, name.
const std::vector<std::pair<u32, u32>> kSections = {
    {0x804A0508, 0x803EE38C}, {0x804A050C, 0x803EE3A4}, {0x804A0510, 0x803EE3C0}, {0x804A0514, 0x803EE3E0},
    {0x804D6BC4, 0x803EE400}, {0x804D6BBC, 0x803EE41C}, {0x804D6BC0, 0x803EE434}, {0x804A0518, 0x803EE444},
    {0x804A051C, 0x803EE45C}, {0x804A0520, 0x803EE478}, {0x804A0524, 0x803EE498}, {0x804A06F0, 0x803EE4BC},
    {0x804A06F4, 0x803EE4D8}, {0x804A06F8, 0x803EE4F8}, {0x804A06FC, 0x803EE51C}, {0x804A0700, 0x803EE540},
    {0x804A0704, 0x803EE55C}, {0x804A0708, 0x803EE57C}, {0x804A070C, 0x803EE5A0}, {0x804A0710, 0x803EE5C4},
    {0x804A0714, 0x803EE5E0}, {0x804A0718, 0x803EE600}, {0x804A071C, 0x803EE624}, {0x804A0720, 0x803EE648},
    {0x804A0724, 0x803EE664}, {0x804A0728, 0x803EE684}, {0x804A072C, 0x803EE6A8},
};

TEST_F(EntryFromCharSel, TheMenuStateIsSetInOrderBeforeAnythingIsLoaded) {
  languages = {1, 1};
  f.cpu().regs.gpr[3] = 0x80400000;
  // Only the low byte, 3, is to be stored at 0x804D6C0C.
  f.cpu().regs.gpr[4] = 0x103;
  const mem::WriteLog log = f.call(fn::EnterFromMnCharSel);
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("804A04", 0) == 0 || s.rfind("804A050", 0) == 0 || s.rfind("804D6BC8", 0) == 0 ||
        s.rfind("804D6BCA", 0) == 0 || s.rfind("804D6BCC", 0) == 0 || s.rfind("804D6C0C", 0) == 0)
      stores.push_back(s);
  // The old menu, 1D, is saved as the previous one before 12 overwrites it; the other way round it
  // would be lost. The cursor 002D comes from the first language answer.
  EXPECT_EQ(stores, (std::vector<std::string>{"804D6BC8: 0014", "804D6BCA: 0000", "804D6BCC: 00000000",
                                              "804A04FC: 00000000", "804A04F8: 00000000", "804A04F1: 1D",
                                              "804A04F0: 12", "804A04F2: 002D", "804A0500: 01", "804D6C0C: 03"}));
  // The menu state comes first, then the texts go, then the sections.
  const std::vector<u32> got = targets();
  ASSERT_GE(got.size(), 4u);
  // The language is asked for twice: first for the cursor's start, then, after the sections are
  // loaded, for the name lists.
  EXPECT_EQ(std::vector<u32>(got.begin(), got.begin() + 4),
            (std::vector<u32>{fn::IsSavedLanguageUS, fn::FreeAllTexts, fn::LoadSections, fn::IsSavedLanguageUS}));
}

TEST_F(EntryFromCharSel, TheSectionsComeInRegistersThenOnTheStack) {
  languages = {0, 0};
  call_r3(fn::EnterFromMnCharSel, {0x80400000, 1});
  const auto loads = f.calls_to(fn::LoadSections);
  ASSERT_EQ(loads.size(), 2u);
  const auto& all = loads[0];
  EXPECT_FALSE(all.float_args());
  EXPECT_EQ(all.arg(3), 0x80400000u);
  // r4..r10: three pairs and the fourth destination; then the words at +8.
  std::vector<u32> words;
  for (u32 r = 4; r <= 10; ++r) words.push_back(all.arg(r));
  // 27 pairs and the closing zero make 55 words. Seven fit in r4 to r10 after the first argument
  // in r3, and the remaining 48 lie on the stack from sp + 8, where the calling convention puts
  // them.
  for (u32 k = 0; k < 48; ++k) words.push_back(rt::read32(f.cpu(), all.sp + 8 + 4 * k));
  std::vector<u32> expected;
  for (const auto& [dest, name] : kSections) {
    expected.push_back(dest);
    expected.push_back(name);
  }
  expected.push_back(0);
  EXPECT_EQ(words.size(), expected.size());
  EXPECT_EQ(words, expected);
  // The closing zero is the 48th stack word: 8 + 4 * 47 = 196.
  EXPECT_EQ(rt::read32(f.cpu(), all.sp + 196), 0u);
}

TEST_F(EntryFromCharSel, TheNameListsFollowTheSecondLanguageTest) {
  struct Case {
    std::vector<u32> languages;
    u32 cursor, auto_names, refused_names;
  };
  // The two answers are varied separately: {1, 0} starts the cursor at 45 yet loads the lists for
  // the other language, so the first answer is not reused for the second question.
  const Case cases[] = {
      {{0, 0}, 0, 0x803EE6F8, 0x803EE708},
      {{1, 1}, 45, 0x803EE6D0, 0x803EE6E4},
      {{1, 0}, 45, 0x803EE6F8, 0x803EE708},
      {{0, 0x100}, 0, 0x803EE6D0, 0x803EE6E4},
  };
  for (const Case& c : cases) {
    languages = c.languages;
    // Starts the answers over for each case; without this the later cases would get 0 for both
    // questions.
    language_calls = 0;
    gobjs = 0;
    f.clear_calls();
    call_r3(fn::EnterFromMnCharSel, {0x80400000, 0});
    EXPECT_EQ(u16_at(kCursor), c.cursor);
    const auto loads = f.calls_to(fn::LoadSections);
    ASSERT_EQ(loads.size(), 2u);
    const auto& lists = loads[1];
    EXPECT_FALSE(lists.float_args());
    EXPECT_EQ((std::vector<u32>{lists.arg(3), lists.arg(4), lists.arg(5), lists.arg(6), lists.arg(7), lists.arg(8)}),
              (std::vector<u32>{0x80400000, kAutoNamesList, c.auto_names, kRefusedList, c.refused_names, 0}))
        << c.languages[0] << " " << c.languages[1];
    EXPECT_EQ(language_calls, 2u);
  }
}

TEST_F(EntryFromCharSel, TheSceneTheInputAndTheScreenComeInOrder) {
  languages = {0, 0};
  f.cpu().regs.gpr[3] = 0x80400000;
  f.cpu().regs.gpr[4] = 2;
  const mem::WriteLog log = f.call(fn::EnterFromMnCharSel);
  std::vector<u32> after;
  bool lists_loaded = false;
  u32 loads = 0;
  for (const u32 t : targets()) {
    // Tested before the flag is set below, so the second LoadSections call itself stays out of the
    // list and the collection begins with the call after it.
    if (lists_loaded) after.push_back(t);
    if (t == fn::LoadSections && ++loads == 2) lists_loaded = true;
  }
  EXPECT_EQ(after, (std::vector<u32>{fn::Lights, fn::Fog, fn::Camera, fn::TextCamera, fn::Background, fn::Panel,
                                     fn::GetNameCount, fn::GObjCreate, fn::SetupProc, fn::CreateScreen,
                                     fn::SavedMusic, fn::PlayMusic}));
  // The text camera is built on the object that the camera call returned.
  EXPECT_EQ(f.calls_to(fn::TextCamera)[0].arg(3), 0x80991234u);
  const auto input = f.calls_to(fn::GObjCreate)[0];
  EXPECT_EQ((std::vector<u32>{input.arg(3), input.arg(4), input.arg(5)}), (std::vector<u32>{0, 1, 0x80}));
  const auto proc = f.calls_to(fn::SetupProc)[0];
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{kGObjArea, fn::MainInput, 0}));
  // The pass bits of the new process from the scheduler's word, the rest kept.
  EXPECT_EQ(u8_at(kProcArea + (kGObjArea & 0xFFFF) + 0x0D), 0xADu);
  // The number of names as a byte is the new name's slot.
  EXPECT_EQ(f.calls_to(fn::CreateScreen)[0].arg(3), 0x0Bu);
  // The value SavedMusic returned, passed on unchanged.
  EXPECT_EQ(f.calls_to(fn::PlayMusic)[0].arg(3), 0x2Au);
  // The typed text emptied, first bytes only, after the input object is made.
  std::vector<std::string> text_stores;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("804A074", 0) == 0) text_stores.push_back(s);
  EXPECT_EQ(text_stores,
            (std::vector<std::string>{"804A0740: A5", "804A0743: A5", "804A0746: A5", "804A0749: A5"}));
  // The slot's second byte keeps its earlier value, which confirms that emptying the name touches
  // first bytes only.
  EXPECT_EQ(u8_at(slot_address(0) + 1), 0x11u);
}

}  // namespace
}  // namespace korv::game::mn_name_entry_screen
