// The video-mode choices of the save data in lockstep with guest code written
// from their steps: the four cases from the progressive flag and the saved
// deflicker byte (or the argument's whole word), the card-load repair's
// regions, warm-reset check and debug unlock before its choice; and the stop
// when the guest code holds no four-way choice.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_records_video_mode();
const korv::testing::GuestCode& guest_code_gm_records_video_mode_reordered();

namespace korv::game::gm_records_video_mode_test {
namespace {

constexpr u32 gmMainLib_8015F500 = 0x8015F500, gmMainLib_8015F588 = 0x8015F588, gmMainLib_8015FA34 = 0x8015FA34;
constexpr u32 TUL_VISetConfigure = 0x80376718, lb_8001B6E0 = 0x8001B6E0, gm_IncrementPowerCount = 0x80162B98,
              gmMainLib_8015F600 = 0x8015F600, gm_80164F18 = 0x80164F18, gm_8016468C = 0x8016468C,
              gm_8017297C = 0x8017297C, gm_801741FC = 0x801741FC, lbAudioAx_80028690 = 0x80028690;
constexpr u32 kProgDf = 0x803D4A80, kIntDf = 0x80401168, kProg = 0x80401240, kInt = 0x804012C0;
constexpr u32 kBlockPointer = 0x804D3EE0, kBlock = 0x80700000, kProgressive = 0x8046B0F8, kWarmReset = 0x8046B0F0,
              kDbLevel = 0x804D4A08, kDbFlag = 0x804D6B20;

// The stand-ins log into guest memory, so that the check's rollback between
// its two runs takes the log back too: a count, then (callee, r3, r4) each,
// of which only the arguments the callee takes.
constexpr u32 kLog = 0x80690000, kAnswers = 0x80691000;
// Entry n starts at kLog + 4 + 12 * n, behind the count. Arguments the callee does not take are
// logged as 0, so leftover register contents cannot make two logs differ.
void log_call(rt::Cpu& c, u32 callee, u32 args) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 12 * n, callee);
  rt::write32(c, kLog + 8 + 12 * n, args > 0 ? c.regs.gpr[3] : 0);
  rt::write32(c, kLog + 12 + 12 * n, args > 1 ? c.regs.gpr[4] : 0);
  rt::write32(c, kLog, n + 1);
}
template <u32 Callee, u32 Args = 0>
void logging_stand_in(rt::Cpu& c) {
  log_call(c, Callee, Args);
}
// The card library's verdict on region r3.
void region_verdict(rt::Cpu& c) {
  // The region must be logged before the next line replaces r3 with the verdict.
  log_call(c, lb_8001B6E0, 1);
  // Regions count from 1, so the word at kAnswers itself is not used by regions 1 to 8.
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * c.regs.gpr[3]);
}

struct Call {
  u32 callee, r3, r4;
};

class VideoMode : public ::testing::Test {
 protected:
  // The code is a parameter so that a derived fixture can run the same checks over other guest
  // code.
  explicit VideoMode(const korv::testing::GuestCode& code = guest_code_gm_records_video_mode()) {
    bench.load(code);
    bench.register_unit("vantor/gm/gmmain_lib");
    using namespace rt::return_kind;
    bench.register_port(TUL_VISetConfigure, logging_stand_in<TUL_VISetConfigure, 1>, none);
    bench.register_port(lb_8001B6E0, region_verdict, r3);
    bench.register_port(gmMainLib_8015F600, logging_stand_in<gmMainLib_8015F600, 2>, none);
    bench.register_port(gm_IncrementPowerCount, logging_stand_in<gm_IncrementPowerCount>, none);
    bench.register_port(gm_80164F18, logging_stand_in<gm_80164F18>, none);
    bench.register_port(gm_8016468C, logging_stand_in<gm_8016468C>, none);
    bench.register_port(gm_8017297C, logging_stand_in<gm_8017297C>, none);
    bench.register_port(gm_801741FC, logging_stand_in<gm_801741FC>, none);
    bench.register_port(lbAudioAx_80028690, logging_stand_in<lbAudioAx_80028690>, none);
    // The saved byte is found through this pointer, so it has to be set before any check runs.
    rt::write32(cpu(), kBlockPointer, kBlock);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  std::vector<Call> check(u32 addr, const std::string& what, std::initializer_list<u32> args) {
    // The count also serves as the write index, so without this reset the entries of earlier
    // checks would be returned again.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, addr, args);
    std::vector<Call> out;
    const u32 n = rt::read32(cpu(), kLog);
    for (u32 k = 0; k < n; ++k)
      out.push_back({rt::read32(cpu(), kLog + 4 + 12 * k), rt::read32(cpu(), kLog + 8 + 12 * k),
                     rt::read32(cpu(), kLog + 12 + 12 * k)});
    return out;
  }
  // The mode record the call configured, or 0.
  static u32 configured(const std::vector<Call>& calls) {
    // With several configuring calls the last one wins; 0 means that none was made.
    u32 record = 0;
    for (const Call& c : calls)
      if (c.callee == TUL_VISetConfigure) record = c.r3;
    return record;
  }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

struct SavedByteCase {
  u32 progressive;
  u8 deflicker;
  u32 record;
};
// Both inputs count as set when any bit is set: 0x80000000 and 0x100 have a zero low byte and
// still select the progressive records.
const SavedByteCase kSavedByteCases[] = {
    {1, 1, kProgDf}, {0x80000000, 0x80, kProgDf}, {1, 0, kProg},   {0x100, 0, kProg},
    {0, 1, kIntDf},  {0, 0xFF, kIntDf},           {0, 0, kInt},
};

TEST_F(VideoMode, FourCasesFromTheFlagAndTheSavedByte) {
  for (const SavedByteCase& c : kSavedByteCases) {
    const std::string what = fmt::format("progressive {:#x}, deflicker {:#x}", c.progressive, c.deflicker);
    SCOPED_TRACE(what);
    rt::write32(cpu(), kProgressive, c.progressive);
    rt::write8(cpu(), kBlock + 0x1CC5, c.deflicker);
    // The argument is nonzero in every case, yet a saved byte of 0 still expects a record without
    // deflicker, so using the argument by mistake would fail.
    const auto calls = check(gmMainLib_8015F500, what, {0x12345678});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r3, c.record);
  }
}

// Runs the saved-byte table over the second guest code with the same expected records, so a choice
// tied to the position of the calls would not pass.
class VideoModeReordered : public VideoMode {
 protected:
  VideoModeReordered() : VideoMode(guest_code_gm_records_video_mode_reordered()) {}
};

TEST_F(VideoModeReordered, TheCasesAreKnownByTheirBranches) {
  for (const SavedByteCase& c : kSavedByteCases) {
    const std::string what = fmt::format("progressive {:#x}, deflicker {:#x}", c.progressive, c.deflicker);
    SCOPED_TRACE(what);
    rt::write32(cpu(), kProgressive, c.progressive);
    rt::write8(cpu(), kBlock + 0x1CC5, c.deflicker);
    EXPECT_EQ(configured(check(gmMainLib_8015F500, what, {0x12345678})), c.record);
  }
}

TEST_F(VideoMode, FourCasesFromTheArgumentsWholeWord) {
  struct Case {
    u32 progressive, deflicker, record;
  } const cases[] = {
      {1, 1, kProgDf}, {1, 0x100, kProgDf}, {1, 0, kProg}, {0, 0x80000000, kIntDf}, {0, 0x100, kIntDf}, {0, 0, kInt},
  };
  // The cases with argument 0 would get a deflicker record if this byte were consulted.
  rt::write8(cpu(), kBlock + 0x1CC5, 1);  // not read
  for (const Case& c : cases) {
    const std::string what = fmt::format("progressive {:#x}, argument {:#x}", c.progressive, c.deflicker);
    SCOPED_TRACE(what);
    // An argument of 0x100 tells a whole-word test from a byte test: its low byte is 0, but it
    // must select a deflicker record.
    rt::write32(cpu(), kProgressive, c.progressive);
    EXPECT_EQ(configured(check(gmMainLib_8015F588, what, {c.deflicker})), c.record);
  }
}

TEST_F(VideoMode, CardLoadRepairThenTheChoice) {
  struct Case {
    const char* what;
    u32 how;
    std::array<u32, 8> verdicts;  // regions 1-8
    u32 warm;
    u32 db_level, db_flag;
    u32 progressive;
    u8 deflicker;
    std::vector<u32> reset;  // regions rebuilt
    bool counted, unlocked;
  } const cases[] = {
      {"intact card, cold boot", 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, {}, true, false},
      {"intact card, warm reset", 2, {0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 0, 1, 1, {}, false, false},
      {"damaged regions", 0, {5, 0, 0, 1, 0, 0, 0, 0xFFFFFFFF}, 0, 2, 1, 1, 0, {1, 4, 8}, false, false},
      {"rebuild everything", 1, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 3, 1, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, false, true},
      {"debug level without the flag", 3, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 3, 0, 0, 7, {1, 2, 3, 4, 5, 6, 7, 8}, false,
       false},
      {"negative debug level", 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0xFFFFFFFF, 1, 1, 0, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Verdicts are planted for every case, also where the mode does not ask for them, so that no
    // earlier answers remain.
    for (u32 r = 0; r < 8; ++r) rt::write32(cpu(), kAnswers + 4 * (r + 1), c.verdicts[r]);
    rt::write32(cpu(), kWarmReset, c.warm);
    rt::write32(cpu(), kDbLevel, c.db_level);
    rt::write32(cpu(), kDbFlag, c.db_flag);
    rt::write32(cpu(), kProgressive, c.progressive);
    rt::write8(cpu(), kBlock + 0x1CC5, c.deflicker);
    // The start value 0x12 differs from both 0 and 0xFF, so a write by the unlock can be told from
    // an untouched byte.
    rt::write8(cpu(), kBlock + 0x186C, 0x12);
    const auto calls = check(gmMainLib_8015FA34, c.what, {c.how});

    std::vector<Call> want;
    // Modes 0 and 2 ask for a verdict on each region and rebuild those with a nonzero one; modes 1
    // and 3 rebuild all eight without asking.
    const bool ask = c.how == 0 || c.how == 2;
    for (u32 r = 1; r <= 8; ++r) {
      if (ask) want.push_back({lb_8001B6E0, r, 0});
      const bool rebuilt = std::find(c.reset.begin(), c.reset.end(), r) != c.reset.end();
      if (rebuilt) want.push_back({gmMainLib_8015F600, r, 0});
      // The power count belongs to the step for region 1 and comes before region 2 is asked about.
      // It is left out after a warm reset and when region 1 was rebuilt.
      if (r == 1 && c.counted) want.push_back({gm_IncrementPowerCount, 0, 0});
    }
    // The unlock needs the flag and a debug level above 2. The level is signed, so 0xFFFFFFFF
    // counts as -1 and unlocks nothing.
    if (c.unlocked)
      for (const u32 fn : {gm_80164F18, gm_8016468C, gm_8017297C, gm_801741FC}) want.push_back({fn, 0, 0});
    want.push_back({lbAudioAx_80028690, 0, 0});
    const u32 record = c.progressive != 0 ? (c.deflicker != 0 ? kProgDf : kProg) : (c.deflicker != 0 ? kIntDf : kInt);
    // Only the callees and the arguments they read are compared.
    ASSERT_EQ(calls.size(), want.size() + 1);
    for (u32 k = 0; k < want.size(); ++k) {
      SCOPED_TRACE(fmt::format("call {}", k));
      EXPECT_EQ(calls[k].callee, want[k].callee);
      if (want[k].callee == lb_8001B6E0) {
        EXPECT_EQ(calls[k].r3, want[k].r3);
      }
      if (want[k].callee == gmMainLib_8015F600) {
        EXPECT_EQ(calls[k].r3, want[k].r3);
        EXPECT_EQ(calls[k].r4, 0u);
      }
    }
    EXPECT_EQ(calls.back().callee, TUL_VISetConfigure);
    EXPECT_EQ(calls.back().r3, record);
    EXPECT_EQ(rt::read8(cpu(), kBlock + 0x186C), c.unlocked ? 0xFF : 0x12);
  }
}

// Guest code whose choice has another shape stops the port with a clear text.
TEST(VideoModeShape, AnotherCodeShapeStops) {
  struct Shape {
    const char* what;
    std::vector<u32> words;
    bool exact = true;  // without any call the call-site search stops first
  };
  const u32 base = gmMainLib_8015F500;
  // The branch is relative, so the argument must equal the word's own index in the list: bl(5)
  // stands at index 5.
  auto bl = [&](u32 at) { return bl_word(base + 4 * at, TUL_VISetConfigure); };
  // In these PowerPC words a pair such as 0x3C60803D, 0x38634A80 loads r3 with 0x803D4A80, which
  // is kProgDf. The second shape loads 0 before its fourth call, so that call has no record.
  const Shape shapes[] = {
      {"one case", {0x3C60803D, 0x38634A80, bl(2), 0x4E800020}},
      {"four calls, one without its record", {0x3C60803D, 0x38634A80, bl(2), 0x3C608040, 0x38631168, bl(5),
                                              0x3C608040, 0x38631240, bl(8), 0x38600000, bl(10), 0x4E800020}},
      {"no call at all", {0x4E800020}, false},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    // A new fixture for each shape keeps the code words and recorded calls of the previous one
    // out.
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmmain_lib");
    f.stub(TUL_VISetConfigure);
    // The 136 bytes reach exactly to gmMainLib_8015F588, so the search meets zeros after the
    // planted words.
    f.set_bytes(base, std::vector<u8>(136, 0));
    for (u32 k = 0; k < s.words.size(); ++k) f.set_u32(base + 4 * k, s.words[k]);
    f.set_u32(kBlockPointer, kBlock);
    f.set_u32(kProgressive, 1);
    try {
      f.call(gmMainLib_8015F500);
      // Reaching this line means the port accepted the shape, which must fail the test.
      ADD_FAILURE() << "no stop";
    } catch (const FatalText& stop) {
      if (s.exact) {
        EXPECT_EQ(stop.text, "gmMainLib_8015F500: its guest code holds no four-way video mode choice");
      } else {
        EXPECT_TRUE(stop.text.starts_with("gmMainLib_8015F500: its guest code holds ")) << stop.text;
      }
    }
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::gm_records_video_mode_test
