/*
 * Runs four ported units against recording stubs, so that a test can compare what a scene calls
 * and stores with literal text. SetUp registers the units, copies the guest code into memory and
 * binds the stubs to fixture fields; a test then assigns those fields, sets the input registers
 * and passes a function's address to run. Afterwards calls() gives the recorded calls as text, and
 * stores() does the same for the write log that run returned. The stubs read the fields by
 * reference when called, so an answer can change between runs without stubbing again.
 */
#pragma once
// The port fixture for the movie scenes: the four units registered, every
// callee a recording stand-in answering from the fixture's fields, and the
// guest code of the lockstep tests planted so that the ports find their call
// sites where the guest's steps put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_movie_scenes_lockstep();

namespace korv::game::movie_scenes_reading {

namespace callee {
// The expected strings in the tests spell these addresses out in hex, MovieUpdate as 8001F578 for
// instance, so a changed value has to change there too.
constexpr u32 IsSettingUS = 0x8000ADD4, MovieOpen = 0x8001F410, MovieUpdate = 0x8001F578,
              MovieFrame = 0x8001F5C4, MovieTicks = 0x8001F5D4, MovieCounter1 = 0x8001F5E4,
              MovieCounter0 = 0x8001F5F4, MovieFinished = 0x8001F604, MoviePicture = 0x8001F624,
              KeyOff = 0x80023694, StopMusic = 0x800236DC, PlaySound = 0x800237A8, PlayMusic = 0x80023F28,
              UiSound = 0x80024030, PauseAudio = 0x80024E50, BankRequest = 0x80026F2C, BankGroup = 0x8002702C,
              BankLoad = 0x80027168, BankWait = 0x80027648, PlayCount = 0x8015DB00, ResetCount = 0x8015DB0C,
              CountPlay = 0x8015DB18, BumpSaved = 0x8015DB2C, StandardVideo = 0x8015F500,
              MovieVideo = 0x8015F588, UnlockIndex = 0x80160638, AddCount = 0x8016247C,
              AddSeconds = 0x80162968, UnlockKind = 0x80164910, ChallengerPending = 0x801721EC,
              Records = 0x80172898, ChallengerData = 0x801736DC, ChallengerMode = 0x80173754,
              Unlocks = 0x80173EEC, TitleFlash = 0x801A12C4, TitleModel = 0x801A165C, TitleCamera2 = 0x801A185C,
              TitleCamera = 0x801A1944, TitleLight = 0x801A19AC, TitleFog = 0x801A1A3C, TitleLoad = 0x801A1AC0,
              Buttons = 0x801A36A0, ExitData = 0x801A4284, NextState = 0x801A42A0, NewModePending = 0x801A42D4,
              PendingMode = 0x801A42E8, EndScene = 0x801A4B60, EndSceneNow = 0x801A4B74,
              PictureCamera = 0x801A9DD0, EndingIndex = 0x801BEFB0, EndingPort = 0x801BF010,
              PreloadDemo = 0x801BF3F8, MenuCamera = 0x802FF6A0, MenuLight = 0x802FF710, CurrentMenu = 0x80302DF0,
              SetMenuValue = 0x80302DF8, MakeMenu = 0x80304168, ToUnsigned = 0x803228C0, Print = 0x80323CF4,
              SetInterest = 0x80368718, SetEye = 0x803687F0, SetRoll = 0x803699C0, SetNear = 0x80369FA0,
              SetFar = 0x80369FC8, SetScissor = 0x80369FF4, SetViewport = 0x8036A058, SetProjection = 0x8036A144,
              SetOrtho = 0x8036A194, CameraAlloc = 0x8036A290, GObjCreate = 0x803901F0, GObjFree = 0x80390228,
              SetupLink = 0x8039069C, SetupLinkMax = 0x8039075C, Attach = 0x80390A70, AddDebugText = 0x80392528,
              SpriteCreate = 0x803A477C;
}  // namespace callee

// A non-zero word here makes a frame take its interrupted path.
constexpr u32 kInterruption = 0x8046B0FC;
// The entry tests expect the store to this word to come last, after the final PauseAudio call.
constexpr u32 kHook = 0x804D6724;
// SetUp plants both bytes in guest memory; the first comes back as 0000009B in the expected Attach
// call, which shows that the port read it from there.
constexpr u8 kSpriteKind = 0x9B, kCameraKind = 0xA7;

struct MovieScenesReading : ::testing::Test {
  testing::PortFixture f;
  // What the stand-ins answer.
  u32 movie_frame = 0, finished = 0, buttons = 0, us = 1, flash = 0x80A30000, challenger_mode = 0;
  // Must keep at least one element, because the stub indexes it on the first call.
  std::vector<u32> ending_indices{0};  // one per call, the last repeated
  // Goes on counting across runs, so a test that enters a scene twice sets it back to 0.
  u32 ending_calls = 0;
  u32 ending_port = 0, play_count = 0, exit_data = 0x80A70000, challenger = 0x80A80000, unlock_index = 0;
  u32 pending = 0, camera = 0x80A50000, picture = 0x80A60000, sprite = 0x80A20000, menu = 0x80A90000;
  u32 ticks = 0, counter0 = 0, counter1 = 0;
  // The address the next GObjCreate answers: 80A40000 first, then 80A40100.
  u32 next_gobj = 0x80A40000;

  // A derived fixture calls this first and then puts its own stubs over the ones bound here.
  void SetUp() override {
    for (const char* unit : {"vantor/gm/gmopening", "vantor/gm/gmomake15", "vantor/gm/gmhowto", "vantor/gm/gmmovieend"})
      f.register_unit(unit);
    const korv::testing::GuestCode& code = guest_code_gm_movie_scenes_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    using namespace callee;
    answer(MovieFrame, movie_frame);
    answer(MovieFinished, finished);
    answer(IsSettingUS, us);
    answer(TitleFlash, flash);
    answer(ChallengerMode, challenger_mode);
    answer(EndingPort, ending_port);
    answer(PlayCount, play_count);
    answer(ExitData, exit_data);
    answer(ChallengerData, challenger);
    answer(UnlockIndex, unlock_index);
    answer(ChallengerPending, pending);
    answer(CameraAlloc, camera);
    answer(MoviePicture, picture);
    answer(SpriteCreate, sprite);
    answer(CurrentMenu, menu);
    answer(MovieTicks, ticks);
    answer(MovieCounter0, counter0);
    answer(MovieCounter1, counter1);
    f.stub(EndingIndex, [this](rt::Cpu& c) {
      // With {7, 25} the calls answer 7, 25, 25 and so on: the counter keeps rising while min
      // holds the index at the last element.
      c.regs.gpr[3] = ending_indices[std::min<std::size_t>(ending_calls++, ending_indices.size() - 1)];
    });
    f.stub(GObjCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    f.stub(Buttons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = 0x00001100;  // A and Start in the high word, which no scene looks at
      c.regs.gpr[4] = buttons;
    });
    // Zero, negative values and NaN all fail v > 0.0 and give 0, values from 2^32 up give
    // 0xFFFFFFFF, and 2.9 gives 2. Both bounds are tested before the cast because C++ leaves an
    // out-of-range conversion undefined.
    f.stub(ToUnsigned, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0;
      c.regs.gpr[3] = !(v > 0.0) ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : u32(v);
    });
    // These are recorded with no answer of their own. PictureCamera is not among them; the fixture
    // for the scene entries stubs it.
    for (const u32 a :
         {MovieOpen, MovieUpdate, KeyOff, StopMusic, PlaySound, PlayMusic, UiSound, PauseAudio, BankRequest,
          BankGroup, BankLoad, BankWait, ResetCount, CountPlay, BumpSaved, StandardVideo, MovieVideo, AddCount,
          AddSeconds, UnlockKind, Records, Unlocks, TitleModel, TitleCamera2, TitleCamera, TitleLight, TitleFog,
          TitleLoad, NextState, NewModePending, PendingMode, EndScene, EndSceneNow, PreloadDemo, MenuCamera,
          MenuLight, SetMenuValue, MakeMenu, Print, SetInterest, SetEye, SetRoll, SetNear, SetFar, SetScissor,
          SetViewport, SetProjection, SetOrtho, GObjFree, SetupLink, SetupLinkMax, Attach, AddDebugText})
      f.stub(a);
    f.set_u8(0x804D7960, kSpriteKind);
    f.set_u8(0x804D784B, kCameraKind);
    // Tests that leave the word alone therefore run uninterrupted.
    f.set_u32(kInterruption, 0);
  }
  // A stand-in answering r3 from a field, read at the call.
  void answer(u32 target, const u32& field) {
    // The lambda keeps a reference, so the argument has to be a fixture member; a literal would
    // compile too, but its temporary would be gone by the time of the call.
    f.stub(target, [&field](rt::Cpu& c) { c.regs.gpr[3] = field; });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 word(u32 a) { return rt::read32(cpu(), a); }
  // The high word sits at the lower address, as the guest is big-endian: words 0 and 0x800 read as
  // 0x800.
  u64 dword(u32 a) { return (u64(word(a)) << 32) | word(a + 4); }
  // Reinterprets the bits instead of converting the number, so 0x42C00000 reads as 96.0f.
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Drops the calls of earlier runs first, so calls() and targets() cover this run alone.
  // Arguments go into the registers beforehand.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    return f.call(function);
  }
  // The calls made, with the argument registers the callees take.
  std::vector<std::string> calls() const {
    // Callees whose table row names other registers than they take.
    static const std::map<u32, std::vector<u32>> taken = {
        {callee::EndScene, {}},       {callee::CurrentMenu, {}}, {callee::Print, {3, 4, 5}},
        {callee::BankGroup, {3, 5, 6}}, {callee::EndingIndex, {}}};
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) {
      if (c.target == callee::ToUnsigned) {  // takes f1 alone
        out.push_back(fmt::format("{:08X}({})", c.target, c.farg(1)));
        continue;
      }
      // A callee listed above prints just its own registers: BankGroup shows r3, r5 and r6 and
      // skips r4, while EndScene has an empty list and prints as 801A4B60().
      const auto it = taken.find(c.target);
      if (it == taken.end()) {
        out.push_back(testing::call_text(c));
        continue;
      }
      std::string args;
      for (const u32 r : it->second) args += fmt::format("{}{:08X}", args.empty() ? "" : ", ", c.arg(r));
      out.push_back(fmt::format("{:08X}({})", c.target, args));
    }
    return out;
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  bool called(u32 target) const { return !f.calls_to(target).empty(); }
  // The stores of a log outside the stack, in order.
  static std::vector<std::string> stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    // Each text starts with the address as eight upper-case hex digits, so comparing strings
    // orders them as comparing addresses would; entries from 81000000 up are dropped as stack.
    for (const std::string& s : testing::store_texts(log))
      if (s < "81000000") out.push_back(s);
    return out;
  }
};

}  // namespace korv::game::movie_scenes_reading
