// The data deletion screen's two erase functions: the stage unlocks with
// the check that some stage stays playable, and erasing everything, a whole
// function that keeps the saved language and restores its registers.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_datadel_fixture.h"

namespace korv::game::mn_datadel_erase {
namespace {

using namespace mn_datadel_fixture;

TEST(DataDelEraseStages, SomeStageStaysPlayable) {
  struct Case {
    const char* what;
    u32 allowed_from;  // stages >= this pass the stage bits
    u32 unlocked;      // the unlock answer of stage i: low byte (unlocked >> i) & 1
    std::vector<u32> asked_unlocked;
    bool unlock_stage_0;
  };
  const Case cases[] = {
      {"stage 0 passes at once", 0, 1, {0}, false},
      {"an allowed stage not unlocked goes on", 3, 0b10000, {3, 4}, false},
      {"no stage passes", 29, 0, {}, true},
      {"allowed but none unlocked", 27, 0, {27, 28}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.set_record(0, 1, 1);
    s.f1[fn::frame] = [](rt::Cpu&) { return -0.5; };
    // The ids come with high bits set: only the low halfword is asked.
    s.r3[fn::stage_id] = [](rt::Cpu& c) { return 0xABCD0000u | (c.regs.gpr[3] + 0x40); };
    s.r3[fn::stage_allowed] = [&k](rt::Cpu& c) { return c.regs.gpr[3] - 0x40 >= k.allowed_from ? 0x100u : 0u; };
    // A word whose low byte is 0 is not unlocked.
    s.r3[fn::stage_unlocked] = [&k](rt::Cpu& c) { return 0x200u | ((k.unlocked >> c.regs.gpr[3]) & 1); };
    s.run(fn::erase_stages);
    std::vector<std::string> want = deleted_look(1, 0x18, "1", "-0.5");
    want.push_back("clear_stage_bits()");
    want.push_back("clear_stage_block()");
    const u32 last = k.unlock_stage_0 ? 28 : k.asked_unlocked.back();
    for (u32 i = 0; i <= last; ++i) {
      want.push_back(fmt::format("stage_id({:x})", i));
      want.push_back(fmt::format("stage_allowed({:x})", i + 0x40));
      if (i >= k.allowed_from) want.push_back(fmt::format("stage_unlocked({:x})", i));
    }
    if (k.unlock_stage_0) want.push_back("unlock_stage(0, 1)");
    want.push_back("recheck()");
    want.push_back("save()");
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.deleted_mask(), 0b000010u);
  }
}

TEST(DataDelEraseAll, EveryPanelAndTheLanguageKept) {
  struct Case {
    const char* what;
    u32 language_before, language_after;
    std::vector<std::string> sound;
  };
  const Case cases[] = {
      {"the default language", 0x80000002, 0x80000002, {"effect(bf, 7f, 40)"}},
      {"another language is written back", 1, 0, {"set_language(1)", "language_sounds(bf)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.set_record(2, 2, 1, 0b000101);
    s.f.set_f32(0x804DC1A8, 3.5f);
    u32 pass = 0;
    s.f1[fn::frame] = [&pass](rt::Cpu&) { return 10.0 + pass++; };
    u32 asked = 0;
    s.r3[fn::GetSavedLanguage] = [&](rt::Cpu&) { return asked++ == 0 ? k.language_before : k.language_after; };
    s.r3[fn::video] = [](rt::Cpu&) { return 0x1234u; };
    auto& regs = s.f.cpu().regs;
    for (u32 n = 29; n < 32; ++n) regs.gpr[n] = 0x01010101 * n;
    regs.fpr[30] = {-30.5, -30.25};
    regs.fpr[31] = {-31.5, -31.25};
    s.run(fn::erase_all);
    std::vector<std::string> want;
    // All six panels, those deleted before included, at the look from the unit's constant.
    for (u32 i = 0; i < 6; ++i)
      for (const std::string& c : deleted_look(i, 24, "3.5", fmt::format("{}", 10 + i))) want.push_back(c);
    for (const char* c : {"get_language()", "reset_all()", "init_modes()", "get_language()"}) want.push_back(c);
    for (const std::string& c : k.sound) want.push_back(c);
    for (const char* c : {"apply_sound()", "video()", "apply_video(34)", "recheck()", "save()"}) want.push_back(c);
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.deleted_mask(), 0b111111u);
    EXPECT_EQ(regs.gpr[1], testing::kStackTop);
    for (u32 n = 29; n < 32; ++n) EXPECT_EQ(regs.gpr[n], 0x01010101 * n);
    EXPECT_EQ(regs.fpr[30].ps0, -30.5);
    EXPECT_EQ(regs.fpr[31].ps0, -31.5);
    const u32 sp = testing::kStackTop - 72;
    EXPECT_EQ(s.u32_at(testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(s.u32_at(sp), testing::kStackTop);
    EXPECT_EQ(std::bit_cast<f64>(rt::read64(s.f.cpu(), sp + 64)), -31.5);
    EXPECT_EQ(std::bit_cast<f64>(rt::read64(s.f.cpu(), sp + 56)), -30.5);
    EXPECT_EQ(s.u32_at(sp + 44), 0x01010101u * 29);
    EXPECT_EQ(s.u32_at(sp + 52), 0x01010101u * 31);
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_erase
