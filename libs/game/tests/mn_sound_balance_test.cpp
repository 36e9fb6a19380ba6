// The sound options read from their steps: the balance as a signed byte
// through the slider's single-precision place (bits over tracks), its saved
// value and volumes, the rows' order among left and right with every call
// site, the option joints' frames, the builder's record and joints, and the
// display proc's timer, slider range and leaving.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"
#include "mn_option_sites.h"

namespace korv::game::mn_option_pages::sound_balance {
namespace {

using mn_option_sites::site_of;
namespace c = callee;

// The four guest procs run by these tests. Stubs, planted call sites and the call record are
// looked up by address, so these and the callees below must match what the procs use.
constexpr u32 kInput = 0x802492CC, kDisplay = 0x80249A1C, kBuild = 0x80249C08, kEntry = 0x8024A09C;
constexpr u32 kGetOption = 0x80024BD0, kSetOption = 0x80024C08, kGetBalance = 0x8015ED74, kSaveBalance = 0x8015ED80;
constexpr u32 kVolumes = 0x801602C0;
// The table at kRanges holds fifteen singles, three to a range, and ends at +0x3C, exactly where
// kVolumeLeft begins; kVolumeRight follows 12 bytes on. The display test reaches a range as a base
// plus 12 times the row or option, so this spacing matters.
constexpr u32 kModelGObj = 0x804D6C30, kRanges = 0x803EEED8, kVolumeLeft = 0x803EEF14, kVolumeRight = 0x803EEF20;
constexpr u32 kGObj = 0x80600C00, kJoint = 0x80601C00, kData = 0x80602C00, kOldText = 0x8064C000;

// Call sites of one slider step in code order, not calls made: the three asserts belong to joints
// 3, 4 and 6 and run when that joint is absent. site_of turns a callee and its occurrence into an
// offset from such a list, so reordering it shifts the expected offsets.
const std::vector<u32> kSlider = {c::FindJoint, c::FindJoint,      c::FindJoint,  c::Assert, c::Assert,
                                  c::Assert,    c::SetMtxDirtySub, c::ReqAnimAll, kVolumes};
// Thirteen sites that show an option. Joints 8, 10 and 9 are found and the frames of 10 and 9 are
// read before a new request can change them; then 8 is set, and 10 and 9 are each requested,
// coloured and animated.
const std::vector<u32> kShowMode = {c::FindJoint,  c::FindJoint, c::FindJoint,  c::FrameOf, c::FrameOf,
                                    c::ReqAnimAll, c::AnimAll,   c::ReqAnimAll, c::Colour,  c::AnimAll,
                                    c::ReqAnimAll, c::Colour,    c::AnimAll};
// Back, the rows, then per side the balance row before the option row.
std::vector<u32> input_sites() {
  // Nine sites come before the left side, and kFirstStep counts on that number.
  std::vector<u32> s = {c::MenuInput, c::Sound,    kSaveBalance,  c::SaveChanges, c::MenuSwitch,
                        c::Sound,     c::TextFree, c::TextCreate, c::TextMessage};
  // A side takes 26 sites: sound, slider (9), save, sound, option display (13), set option. Left
  // therefore holds indices 9 to 34 and right 35 to 60.
  for (int side = 0; side < 2; ++side) {
    s.push_back(c::Sound);
    s.insert(s.end(), kSlider.begin(), kSlider.end());
    s.push_back(kSaveBalance);
    s.push_back(c::Sound);
    s.insert(s.end(), kShowMode.begin(), kShowMode.end());
    s.push_back(kSetOption);
  }
  return s;
}
std::vector<u32> build_sites() {
  // The assertion in this first stretch is the record's, so it is occurrence 0; the slider's
  // three, appended below, become 1 to 3.
  std::vector<u32> s = {c::GObjCreate, c::LoadJoint,    c::GObjObject, c::SetupGXLink, c::AddAnimAll, c::ReqAnimAll,
                        c::MemAlloc,   c::OSReport,     c::Assert,     kGetOption,     kGetBalance,   c::InitUserData,
                        c::SetupProc,  c::TextFree,     c::TextCreate, c::TextMessage};
  s.insert(s.end(), kShowMode.begin(), kShowMode.end());
  // Joint 6 is posed here, before the slider's own sites find it again to move it.
  s.insert(s.end(), {c::FindJoint, c::ReqAnimAll, c::AnimAll});
  for (const u32 x : kSlider)
    if (x != c::ReqAnimAll) s.push_back(x);  // step 0 requests no frame
  s.insert(s.end(), {c::FindJoint, c::StepLoop, c::FindJoint, c::ReqAnimAll, c::AnimAll, c::SetFlagsAll});
  return s;
}

constexpr u32 kFirstStep = 9;  // the index of the left side's first site
// Counts the callee's sites before index upto, which is the occurrence number of its next site.
// For the input proc, c::Sound before index 9 stands at 1 and 5, so the left balance row's sound
// is occurrence 2. upto must not pass the end of the list.
u32 nth_in(const std::vector<u32>& v, u32 callee, u32 upto) {
  return u32(std::count(v.begin(), v.begin() + upto, callee));
}

// The slider's place for a balance: the single t of (b + 100) / 200, then
// one fused step from joint 3's x toward joint 4's, rounded once.
f32 slider_x(i8 b, f32 x3, f32 x4) {
  // The place is not held to the track: -104 gives t = -0.02 and 102 gives 1.01, both past an end.
  // On the default track, 55 long, a balance of -15 gives t = 0.425 and an x of about 9.675.
  const f32 t = f32(i32(b) + 100) / 200.0f;
  return std::fma(t, x4 - x3, x3);
}

// Guest memory, stubs and planted call sites shared by the tests. A test fills the record at
// kData, runs a proc through press or run, then compares the recorded calls, their arguments and
// return sites, and the memory left behind. The input proc reaches the record through kModelGObj,
// while the display proc is handed the object itself.
struct SoundBalance : Pages {
  // Default track ends. The builder test compares against these, while the balance test writes its
  // own pairs into joints 3 and 4.
  f32 x3 = -13.7f, x4 = 41.3f;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnsound");
    for (const u32 a : {kSetOption, kSaveBalance, kVolumes}) f.stub(a);
    // Only the low byte of either answer counts: 0xFFFFFF01 is option 1, and 0x1234FFF1 below is
    // 0xF1, a balance of -15. If the bytes above were kept, they would show in the frame requested
    // for joint 8 or in the volumes call.
    f.stub(kGetOption, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF01; });
    f.stub(kGetBalance, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1234FFF1; });
    // Each joint's frame its own single, answered widened.
    f.stub(c::FrameOf, [](rt::Cpu& cpu) {
      const f64 v = f64(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 0x80)));
      cpu.regs.fpr[1] = {v, v};
    });
    // Distinct values let a frame name its source. Word n of the table is 1.5 + 2n; volume_left
    // begins -7.25, -4.25 and volume_right 1.75, 4.75.
    for (u32 i = 0; i < 15; ++i) f.set_f32(kRanges + 4 * i, 1.5f + 2.0f * f32(i));
    for (u32 i = 0; i < 6; ++i) f.set_f32(kVolumeLeft + 4 * i, -7.25f + 3.0f * f32(i));
    // Neither value is exact in binary, so the widened single differs from the double of the same
    // decimal. A request that did not pass on the joint's own single would miss the expected
    // frame.
    f.set_f32(joint_at(10) + 0x80, 0.1f);
    f.set_f32(joint_at(9) + 0x80, -2.0f / 3.0f);
    // Joints 3 and 4 also get different y and z, which lets the tests tell that whole vectors were
    // copied and not just the x that places the slider.
    f.set_f32(joint_at(3) + 0x38, x3);
    f.set_f32(joint_at(3) + 0x3C, 5.5f);
    f.set_f32(joint_at(3) + 0x40, -6.5f);
    f.set_f32(joint_at(4) + 0x38, x4);
    f.set_f32(joint_at(4) + 0x3C, 7.5f);
    f.set_f32(joint_at(4) + 0x40, -8.5f);
    // The lists planted here are the same ones site_of indexes later, so what is planted and what
    // is expected change together.
    plant_calls(f, kEntry, {c::LoadSections, kBuild, c::GObjCreate, c::SetupProc});
    plant_calls(f, kInput, input_sites());
    plant_calls(f, kBuild, build_sites());
    plant_calls(f, kDisplay, {c::SetFlagsAll, c::ClearFlagsAll, c::FindJoint, c::StepRange, c::FindJoint, c::FrameOf,
                              c::StepLoop, c::FindJoint, c::StepLoop, c::FindJoint, c::StepLoop, c::GObjFree,
                              c::TextFree});
    f.set_u32(kModelGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
  }
  // Record layout: timer, option and row bytes, the balance as a signed byte at +3, then the
  // text's address at +4, where 0 means there is none to free.
  void set_record(u8 timer, u8 option, u8 row, i8 balance, u32 text = kOldText) {
    f.set_u8(kData, timer);
    f.set_u8(kData + 1, option);
    f.set_u8(kData + 2, row);
    f.set_u8(kData + 3, u8(balance));
    f.set_u32(kData + 4, text);
  }
  // Runs the input proc once with these buttons. The call record is cleared so that counts cover
  // this press alone, and texts restarts at 0 so that the first text created is the one at kTexts.
  // The argument is junk, since the proc takes its object from kModelGObj.
  mem::WriteLog press(u32 buttons) {
    f.clear_calls();
    texts = 0;
    input = buttons;
    return run(kInput, 0x8BADF00D);
  }
  i8 balance() { return i8(rt::read8(f.cpu(), kData + 3)); }
};

// An accepted step makes its sound, places and poses the slider, applies the volumes and then
// saves the balance. Back and a refused step leave the balance byte alone.
TEST_F(SoundBalance, TheBalanceStepsAsASignedByteAndPlacesTheSliderToTheBit) {
  struct Case {
    u32 buttons;
    i8 from, to;  // to == from: refused
  };
  // The limit is tested before the step of 5 and the result is not clamped: -99 is still above
  // -100, so it goes to -104, and 97 goes to 102. Past a limit the way back still works, as in 127
  // to 122. With left and right together (0xC) left wins, and 0x7C contains back's 0x20, which
  // comes before both.
  const Case cases[] = {{0x4, 0, -5},     {0x4, -95, -100}, {0x4, -99, -104}, {0x4, -100, -100}, {0x4, -97, -102},
                        {0x4, -128, -128}, {0x4, 127, 122}, {0x8, 0, 5},      {0x8, 95, 100},    {0x8, 97, 102},
                        {0x8, 100, 100},  {0x8, 102, 102}, {0x8, -128, -123}, {0xC, 10, 5},     {0x7C, 40, 40}};
  // The third track is reversed, so x falls as the balance rises, and the last has no length, so
  // an accepted step must give exactly 5.
  const struct {
    f32 x3, x4;
  } tracks[] = {{-13.7f, 41.3f}, {0.1f, 0.3f}, {1.0e-3f, -7.77f}, {5.0f, 5.0f}};
  for (const auto& t : tracks)
    for (const auto& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} from {} on {} to {}", k.buttons, k.from, t.x3, t.x4));
      f.set_f32(joint_at(3) + 0x38, t.x3);
      f.set_f32(joint_at(4) + 0x38, t.x4);
      // No balance on these tracks yields 1234.5, so an untouched slider can be told from one
      // placed again. Flags of 0 make an accepted step mark the matrix.
      f.set_f32(joint_at(6) + 0x38, 1234.5f);
      f.set_u32(joint_at(6) + 0x14, 0);
      set_record(0, 0, 1, k.from);
      const bool back = (k.buttons & 0x20) != 0;
      press(k.buttons);
      EXPECT_EQ(balance(), k.to);
      if (back) {
        EXPECT_EQ(arg_of(kSaveBalance, 3), std::vector<u32>{u32(i32(k.from))});
        continue;
      }
      if (k.to == k.from) {
        // The one call is the read of the buttons: a refused step makes no sound and saves
        // nothing.
        EXPECT_EQ(f.calls().size(), 1u);
        EXPECT_EQ(rt::read32(f.cpu(), joint_at(6) + 0x38), std::bit_cast<u32>(1234.5f));
        continue;
      }
      const u32 wide = u32(i32(k.to));  // -5 goes as 0xFFFFFFFB
      EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
      EXPECT_EQ(arg_of(kVolumes, 3), std::vector<u32>{wide});
      EXPECT_EQ(arg_of(kSaveBalance, 3), std::vector<u32>{wide});
      EXPECT_EQ(order_of({kVolumes, kSaveBalance}), (std::vector<u32>{kVolumes, kSaveBalance}));
      EXPECT_EQ(rt::read32(f.cpu(), joint_at(6) + 0x38), std::bit_cast<u32>(slider_x(k.to, t.x3, t.x4)));
      EXPECT_EQ(arg_of(c::SetMtxDirtySub, 3), std::vector<u32>{joint_at(6)});
      const bool left = (k.buttons & 0x4) != 0;
      // The pose follows the button and not the sign of the balance: left requests volume_left's
      // first frame even for 127 to 122, and right requests volume_right's.
      EXPECT_EQ(f1_of(c::ReqAnimAll), std::vector<f64>{left ? -7.25 : 1.75});
      EXPECT_EQ(arg_of(c::ReqAnimAll, 3), std::vector<u32>{joint_at(6)});
      const auto find = f.calls_to(c::FindJoint);
      ASSERT_EQ(find.size(), 3u);
      // The sides use separate locals 64 bytes apart: three joint slots, then joint 3's vector 12
      // bytes on and joint 4's 12 after that, which is 136, 148 and 160 for left.
      const u32 base = left ? 136 : 72;
      const u32 vec3 = left ? 148 : 84, vec4 = left ? 160 : 96;
      for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(find[i].arg(3), kJoint);
        EXPECT_EQ(find[i].arg(4), find[i].sp + base + 4 * i);
        EXPECT_EQ(find[i].arg(5), (std::vector<u32>{6, 3, 4})[i]);
        EXPECT_EQ(find[i].arg(6), 0xFFFFFFFFu);
      }
      const u32 sp = find[0].sp;
      // The vectors are read from the stack after the proc has returned, so nothing else may run
      // on the guest stack before these checks.
      EXPECT_EQ(rt::read32(f.cpu(), sp + vec3), std::bit_cast<u32>(t.x3));
      EXPECT_EQ(rt::read32(f.cpu(), sp + vec3 + 8), std::bit_cast<u32>(-6.5f));
      EXPECT_EQ(rt::read32(f.cpu(), sp + vec4), std::bit_cast<u32>(t.x4));
      EXPECT_EQ(rt::read32(f.cpu(), sp + vec4 + 4), std::bit_cast<u32>(7.5f));
      // Sites: the side's sound, slider and saved value.
      const auto sites = input_sites();
      // Right starts at 9 + 26 = 35. For the saved balance, nth_in then gives occurrence 1 on the
      // left and 2 on the right, because back's save is occurrence 0.
      const u32 side = left ? kFirstStep : kFirstStep + u32(2 + kSlider.size() + kShowMode.size() + 2);
      for (const u32 callee : {c::Sound, c::FindJoint, c::ReqAnimAll, kVolumes, kSaveBalance})
        EXPECT_EQ(testing::return_offsets(f, kInput, callee).at(0), site_of(sites, callee, nth_in(sites, callee, side)))
            << std::hex << callee;
    }
}

// The matrix is marked when 0x02000000 is clear and, besides that, either 0x40 is clear or
// 0x00800000 is set. So 0x40 alone means no mark, 0x00800040 brings it back, and 0x02000000
// overrules both.
TEST_F(SoundBalance, TheSliderMarksItsMatrixByTheFlagRule) {
  const struct {
    u32 flags;
    bool marked;
  } cases[] = {{0, true},           {0x40, false},         {0x00800040, true}, {0x00800000, true},
               {0x02000000, false}, {0x02800000, false},   {0xFDFFFFBF, true}, {0xFFFFFFFF, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.flags);
    f.set_u32(joint_at(6) + 0x14, k.flags);
    // A balance of 20 steps to 25, an accepted move, so the slider code runs in each case.
    set_record(0, 0, 1, 20);
    press(0x8);
    EXPECT_EQ(f.calls_to(c::SetMtxDirtySub).size(), k.marked ? 1u : 0u);
  }
}

TEST_F(SoundBalance, AMissingSliderJointAssertsWithItsLine) {
  const struct {
    u32 missing;
    u32 line;
  } cases[] = {{3, 979}, {4, 979}, {6, 932}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.missing);
    // Answers with the usual joint unless it is the one under test, whose slot gets 0. The stub
    // holds k by reference, so it is planted anew for each case.
    f.stub(c::FindJoint, [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[5] == k.missing ? 0 : joint_at(cpu.regs.gpr[5]));
    });
    set_record(0, 0, 1, 0);
    f.clear_calls();
    input = 0x4;
    EXPECT_THROW(f.call(kInput), std::runtime_error);
    const auto fail = f.calls_to(c::Assert);
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(testing::call_text(fail[0]), fmt::format("80388220(804D5008, {:08X}, 804D5010)", k.line));
    EXPECT_TRUE(f.calls_to(kVolumes).empty());
  }
}

TEST_F(SoundBalance, TheOptionRowChangesOnlyTowardTheOtherValueAndKeepsTheHighlightFrames) {
  struct Case {
    u32 buttons;
    u8 from, to;
    bool moves;
  };
  // Left acts on an option of exactly 1: a 2 is refused, which a test for non-zero would let
  // through. 0xC on option 1 gives 0 because left is tried first.
  const Case cases[] = {{0x4, 1, 0, true},  {0x4, 0, 0, false}, {0x4, 2, 2, false},
                        {0x8, 0, 1, true},  {0x8, 1, 1, false}, {0xC, 1, 0, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.buttons * 100 + k.from);
    set_record(0, k.from, 0, 35);
    press(k.buttons);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), k.to);
    EXPECT_EQ(balance(), 35);
    if (!k.moves) {
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    EXPECT_EQ(arg_of(kSetOption, 3), std::vector<u32>{k.to});
    const auto find = f.calls_to(c::FindJoint);
    ASSERT_EQ(find.size(), 3u);
    const u32 base = k.to == 0 ? 180 : 116;
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(find[i].arg(4), find[i].sp + base + 4 * i);
      EXPECT_EQ(find[i].arg(5), (std::vector<u32>{8, 10, 9})[i]);
    }
    EXPECT_EQ(arg_of(c::FrameOf, 3), (std::vector<u32>{joint_at(10), joint_at(9)}));
    // Joint 8 takes the option as its frame, while 10 and 9 are requested at the frame they are
    // already on, so showing the new option does not restart the highlight.
    EXPECT_EQ(f1_of(c::ReqAnimAll), (std::vector<f64>{f64(k.to), f64(0.1f), f64(-2.0f / 3.0f)}));
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), (std::vector<u32>{joint_at(8), joint_at(10), joint_at(9)}));
    EXPECT_EQ(arg_of(c::AnimAll, 3), (std::vector<u32>{joint_at(8), joint_at(10), joint_at(9)}));
    EXPECT_EQ(arg_of(c::Colour, 3), (std::vector<u32>{joint_at(10), joint_at(9)}));
    EXPECT_EQ(arg_of(c::Colour, 4), (std::vector<u32>{0xFF, 0xFF}));
    EXPECT_EQ(arg_of(c::Colour, 5), (std::vector<u32>{0x80, 0x80}));
    EXPECT_TRUE(f.calls_to(kVolumes).empty());
    const auto sites = input_sites();
    const u32 side = kFirstStep + (k.to == 0 ? 0 : u32(2 + kSlider.size() + kShowMode.size() + 2));
    // Steps over the side's balance part (one sound, nine slider sites, one save), which puts
    // left's option row at index 20 and right's at 46.
    const u32 option_row = side + 1 + u32(kSlider.size()) + 1;
    for (const u32 callee : {c::Sound, c::FindJoint, c::FrameOf, c::Colour, kSetOption})
      EXPECT_EQ(testing::return_offsets(f, kInput, callee).at(0),
                site_of(sites, callee, nth_in(sites, callee, option_row)))
          << std::hex << callee;
  }
}

// Either button toggles: row 0 becomes 1, and a non-zero row, even 0x80, becomes 0. The message
// number is 187 plus the new row. With 0xF the row change comes first and the sideways buttons
// have no effect, so option and balance stay.
TEST_F(SoundBalance, UpOrDownTogglesTheRowAndItsDescription) {
  const struct {
    u32 buttons;
    u8 row, after;
    u32 message;
    u32 text;
  } cases[] = {{0x1, 0, 1, 188, kOldText}, {0x2, 1, 0, 187, kOldText}, {0x3, 0x80, 0, 187, 0}, {0xF, 0, 1, 188, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.buttons * 100 + k.row);
    set_record(0, 1, k.row, -50, k.text);
    press(k.buttons);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), k.after);
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    EXPECT_EQ(arg_of(c::TextFree, 3), k.text ? std::vector<u32>{k.text} : std::vector<u32>{});
    EXPECT_EQ(rt::read32(f.cpu(), kData + 4), kTexts);
    expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, k.message);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), 1u);
    EXPECT_EQ(balance(), -50);
  }
}

// Back is handled ahead of the row and balance buttons pressed with it. The balance is saved as it
// stands, with no limit applied: -128 goes out as 0xFFFFFF80.
TEST_F(SoundBalance, BackSavesTheSignedBalanceThenTheCardThenLeaves) {
  for (const i8 b : {i8(-5), i8(0), i8(-128), i8(97)}) {
    SCOPED_TRACE(int(b));
    set_record(0, 0, 0, b);
    // Planted non-zero so that clearing it can be seen.
    f.set_u8(kConfirmed, 0x42);
    press(0x20 | 0x1 | 0x8);
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"80229624(00000004)", "80024030(00000000)",
                                        fmt::format("8015ED80({:08X})", u32(i32(b))), "8001CE00()",
                                        "80229894(00000004, 00000001, 00000003)"}));
    EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
    EXPECT_EQ(testing::return_offsets(f, kInput, kSaveBalance), std::vector<u32>{site_of(input_sites(), kSaveBalance, 0)});
  }
}

TEST_F(SoundBalance, TheBuilderMakesTheRecordAndPlacesEveryJoint) {
  f.set_u32(joint_at(6) + 0x14, 0x40);  // no matrix mark
  const auto log = run(kBuild, 0x12345678);
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs);
  std::vector<std::string> record_stores;
  // Keeps just the stores to the record's first 16 bytes, from 0x80680000.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("8068000", 0) == 0) record_stores.push_back(s);
  // Timer 20 (0x14), option 1, row 0, balance -15 (0xF1). The text word is written twice: 0 first,
  // so that no stale address is freed as an old text, then the new text.
  EXPECT_EQ(record_stores, (std::vector<std::string>{"80680000: 14", "80680001: 01", "80680002: 00", "80680003: F1",
                                                     "80680004: 00000000",
                                                     fmt::format("80680004: {:08X}", kTexts)}));
  expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, 187);
  EXPECT_TRUE(f.calls_to(c::TextFree).empty());
  const auto find = f.calls_to(c::FindJoint);
  ASSERT_EQ(find.size(), 9u);
  const u32 sp = find[0].sp;
  // Joint 6 is found twice, once to be posed and once by the slider, whose own slots start at
  // sp+36 with its two vectors at +48 and +60.
  const u32 slots[9] = {76, 80, 84, 92, 36, 40, 44, 100, 96};
  const u32 joints[9] = {8, 10, 9, 6, 6, 3, 4, 14, 11};
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(find[i].arg(4), sp + slots[i]) << i;
    EXPECT_EQ(find[i].arg(5), joints[i]) << i;
  }
  // The option shown is 1 (the audio library's low byte); joint 6 at
  // volume_left's last frame; joint 11 at option 1's range end.
  EXPECT_EQ(f1_of(c::ReqAnimAll), (std::vector<f64>{0.0, 1.0, f64(0.1f), f64(-2.0f / 3.0f), -4.25, 1.5 + 2.0 * 13}));
  // The last request, for joint 11, takes its frame from word 13: its ranges start at word 9 of
  // the table, three words to an option, so option 1 has words 12 to 14 and the second of them is
  // the end.
  EXPECT_EQ(arg_of(c::ReqAnimAll, 3),
            (std::vector<u32>{kRoot, joint_at(8), joint_at(10), joint_at(9), joint_at(6), joint_at(11)}));
  EXPECT_EQ(arg_of(kVolumes, 3), std::vector<u32>{0xFFFFFFF1});
  EXPECT_EQ(rt::read32(f.cpu(), joint_at(6) + 0x38), std::bit_cast<u32>(slider_x(-15, x3, x4)));
  EXPECT_TRUE(f.calls_to(c::SetMtxDirtySub).empty());
  EXPECT_EQ(rt::read32(f.cpu(), sp + 48), std::bit_cast<u32>(x3));
  EXPECT_EQ(rt::read32(f.cpu(), sp + 60), std::bit_cast<u32>(x4));
  // The build ends by setting flag 0x10 on the whole tree; the display proc clears it once the
  // timer runs out.
  EXPECT_EQ(testing::call_texts(f).back(), "80371D9C(80700000, 00000010)");
  const auto loop = f.calls_to(c::StepLoop);
  ASSERT_EQ(loop.size(), 1u);
  EXPECT_EQ(loop[0].arg(3), joint_at(14));
  EXPECT_EQ(loop[0].arg(4), 0x803EEEE4u);
  // Building applies the stored balance to the volumes but does not write it back.
  EXPECT_TRUE(f.calls_to(kSaveBalance).empty());
  const auto sites = build_sites();
  for (const u32 callee : {c::FindJoint, c::ReqAnimAll, c::AnimAll}) {
    // The builder runs these sites straight through, so the i-th call pairs with the i-th site.
    const auto got = testing::return_offsets(f, kBuild, callee);
    for (u32 i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], site_of(sites, callee, i)) << std::hex << callee << " " << i;
  }
}

// The builder stops at the assertion of the first thing missing, each from
// its own site: the record's, then the slider's three joints'.
TEST_F(SoundBalance, TheBuilderStopsAtEachAssertionFromItsOwnSite) {
  // Joint 6 is left 0 at its first find as well, yet nothing asserts there; the one that fires is
  // the slider's, the last of the four sites.
  const struct {
    const char* what;
    bool no_record;
    u32 missing;  // the joint the finder leaves 0 (0: none)
    u32 line, site;
  } cases[] = {{"no record", true, 0, 556, 0},
               {"no track start", false, 3, 979, 1},
               {"no track end", false, 4, 979, 2},
               {"no slider", false, 6, 932, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    record = k.no_record ? 0 : kRecords;
    f.stub(c::FindJoint, [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[5] == k.missing ? 0 : joint_at(cpu.regs.gpr[5]));
    });
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    EXPECT_THROW(f.call(kBuild), std::runtime_error);
    const auto fail = f.calls_to(c::Assert);
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(fail[0].arg(4), k.line);
    EXPECT_EQ(testing::return_offsets(f, kBuild, c::Assert), std::vector<u32>{site_of(build_sites(), c::Assert, k.site)});
    EXPECT_TRUE(f.calls_to(kVolumes).empty());
  }
}

TEST_F(SoundBalance, TheEntryPassesItsOwnR3AndStartsNoSound) {
  // With the builder stubbed, the entry's own calls stand alone in the record.
  f.stub(kBuild);
  f.set_u8(kPage, 0x8F);
  run(kEntry, 0xFEDC0001);
  expect_page_entered(f, 20, 0x8F);
  expect_sections_loaded(f, 0x804A08A8, {0x803EEF5C, 0x803EEF74, 0x803EEF90, 0x803EEFB0});
  EXPECT_EQ(arg_of(kBuild, 3), std::vector<u32>{0xFEDC0001});
  EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
  EXPECT_TRUE(f.calls_to(c::Sound).empty());
}

TEST_F(SoundBalance, TheDisplayCountsDownHiddenThenKeepsTheSliderInItsRange) {
  f.set_u8(kPage, 20);
  // While the timer is not 0 the proc counts down and makes one flag call: it sets the flag until
  // the step from 1 to 0, which clears it. 0x80 goes to 0x7F with the flag still set, so the byte
  // counts as unsigned.
  for (const u8 timer : {u8(20), u8(2), u8(1), u8(0x80)}) {
    SCOPED_TRACE(int(timer));
    set_record(timer, 0, 0, 0);
    f.clear_calls();
    run(kDisplay, kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kData), u8(timer - 1));
    const u32 flag_call = timer == 1 ? c::ClearFlagsAll : c::SetFlagsAll;
    EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{fmt::format("{:08X}(80601C00, 00000010)", flag_call)});
  }
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // volume_left spans -7.25 to -4.25.
  const struct {
    // The slider's current frame picks the range. Both ends belong to volume_left; just outside
    // them, or with a NaN, which fails ordered compares, the proc takes volume_right.
    f32 frame;
    u8 row, option;
    u32 range;
  } cases[] = {{-7.25f, 0, 0, kVolumeLeft}, {-4.25f, 1, 1, kVolumeLeft}, {-5.0f, 0, 1, kVolumeLeft},
               {-7.26f, 1, 0, kVolumeRight}, {-4.24f, 0, 0, kVolumeRight}, {nan, 1, 1, kVolumeRight}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("frame {} row {} option {}", k.frame, k.row, k.option));
    set_record(0, k.option, k.row, 0);
    f.set_f32(joint_at(6) + 0x80, k.frame);
    f.clear_calls();
    run(kDisplay, kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kData), 0u);
    EXPECT_TRUE(f.calls_to(c::SetFlagsAll).empty());
    const auto step = f.calls_to(c::StepRange);
    // The highlight moves on the option row alone, joint 9 for a non-zero option and joint 10 for
    // 0; the balance row does not even look such a joint up.
    if (k.row == 0) {
      ASSERT_EQ(step.size(), 1u);
      EXPECT_EQ(step[0].arg(3), joint_at(k.option ? 9 : 10));
      EXPECT_EQ(step[0].arg(4), kRanges);
      EXPECT_EQ(step[0].arg(5), 0x80u);
    } else {
      EXPECT_TRUE(step.empty());
    }
    const auto loop = f.calls_to(c::StepLoop);
    ASSERT_EQ(loop.size(), 3u);
    EXPECT_EQ(loop[0].arg(3), joint_at(6));
    // The slider's range is passed as a copy on the stack, so its three words are compared rather
    // than its address.
    EXPECT_EQ(loop[0].arg(4), loop[0].sp + 40);
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(f.cpu(), loop[0].sp + 40 + 4 * i), rt::read32(f.cpu(), k.range + 4 * i));
    EXPECT_EQ(loop[1].arg(3), joint_at(14));
    // Joint 14's ranges start at word 3 of the table, one per row, and joint 11's at word 9, one
    // per option, so option 1 gives 0x803EEF08.
    EXPECT_EQ(loop[1].arg(4), 0x803EEEE4u + 12 * k.row);
    EXPECT_EQ(loop[2].arg(3), joint_at(11));
    EXPECT_EQ(loop[2].arg(4), 0x803EEEFCu + 12 * k.option);
    const auto find = f.calls_to(c::FindJoint);
    std::vector<u32> slots;
    for (const auto& x : find) slots.push_back(x.arg(4) - x.sp);
    EXPECT_EQ(slots, k.row == 0 ? (std::vector<u32>{52, 32, 64, 60}) : (std::vector<u32>{32, 64, 60}));
  }
}

// The page is tested before the timer: with 13 still to go, nothing is counted down or hidden, and
// the two frees are the only calls.
TEST_F(SoundBalance, LeavingFreesTheModelThenItsTextWhateverTheTimer) {
  for (const u8 timer : {u8(0), u8(13)}) {
    set_record(timer, 0, 0, 0, 0x8064C100);
    f.set_u8(kPage, 4);
    f.clear_calls();
    run(kDisplay, kGObj);
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"80390228(80600C00)", "803A5CC4(8064C100)"}));
    EXPECT_EQ(rt::read8(f.cpu(), kData), timer);
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::sound_balance
