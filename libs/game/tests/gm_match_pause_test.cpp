// Pausing and resuming on the port fixture: the guards, the calls of a pause
// and of a resume in order with their arguments, the pause display options,
// the pause camera's slot, and the delays armed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_match_call_trace.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_pause {
namespace {

using testing::PortFixture;
using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;

// Drives the pause and the resume function with their callees stubbed and compares the calls they
// make with an expected list of texts. The fixture struct plants the guest call words, answers the
// queries from its own arrays and turns the recorded calls into a trace. Each test case builds a
// fresh fixture, writes the controller, rules and pad memory it needs, runs a function and checks
// what is left behind. The controller at C links the two directions: pausing stores the port and a
// delay that holds back resuming, and resuming arms a delay that holds back pausing.
constexpr u32 C = 0x8046B6A0, kPads = 0x804C20BC;
constexpr u32 kPause = 0x8016CA68, kUnpause = 0x8016CBE8, kDefaultPauser = 0x8016BC74;
constexpr u32 kSoundPause = 0x80024E84, kSoundDuck = 0x80024030, kHudPause = 0x802F3394, kTimers = 0x802F40B8,
              kPauseScreen = 0x801A0FEC, kSetFlag = 0x801A4634, kPadPort = 0x8003345C, kSlotType = 0x8003241C,
              kPlayerCamera = 0x80165108, kRumblePause = 0x80378330, kClearFlag = 0x801A4674, kHudResume = 0x802F33CC,
              kClosePause = 0x801A10FC, kRumbleResume = 0x803783B0, kMatchCamera = 0x801C5800,
              kPauser = 0x80500000, kCamera = 0x80500100;

// The number ending each entry is how many arguments go into the trace text, so pause_screen with
// 2 appears as "pause_screen 2 0". The pad port and slot type queries are not listed and so stay
// out of the expected traces.
const Stand kStands[] = {
    {kSoundPause, "sound_pause", 1}, {kSoundDuck, "sound_duck", 1},    {kHudPause, "hud_pause", 0},
    {kTimers, "timers", 0},          {kPauseScreen, "pause_screen", 2}, {kSetFlag, "set_flag", 1},
    {kPlayerCamera, "player_camera", 2}, {kRumblePause, "rumble_pause", 0}, {kClearFlag, "clear_flag", 1},
    {kHudResume, "hud_resume", 0},   {kClosePause, "close_pause", 1},   {kRumbleResume, "rumble_resume", 0},
    {kMatchCamera, "match_camera", 0}, {kDefaultPauser, "default_pauser", 0}, {kPauser, "pauser", 0},
    {kCamera, "camera", 1},
};

struct Pause {
  PortFixture f;
  u32 pauser = 2;
  // Both arrays go by slot: the pad port of the slot, then its type, 0 for a human and 1 for a
  // computer player. Slots 2 and 3 share port 2, so the port alone does not settle which slot
  // paused.
  std::array<u32, 6> port{0, 1, 2, 2, 3, 0}, type{0, 0, 1, 0, 0, 0};
  Pause() {
    f.register_unit("vantor/gm/gmvs");
    plant_calls(f, kPause,
                {0x4E800021, kDefaultPauser, kSoundPause, kSoundDuck, kHudPause, kTimers, kPauseScreen, kSetFlag,
                 kPadPort, kSlotType, 0x4E800021, kPlayerCamera, kRumblePause});
    plant_calls(f, kUnpause, {kSoundPause, kClearFlag, kHudResume, kClosePause, kRumbleResume, 0x4E800021, kMatchCamera});
    // The calls through pointers are blrl words, not calls.
    f.set_u32(kPause, 0x4E800021);
    // Planted entries lie one word apart, so entry 10 of the pause list is at 4 * 10 = 40, and
    // entry 5 of the resume list, set next, is at 20.
    f.set_u32(kPause + 40, 0x4E800021);
    f.set_u32(kUnpause + 20, 0x4E800021);
    // The plain stubs go in first because the two pauser stubs below replace theirs. In the
    // reverse order the pauser queries would lose their answer.
    for (const Stand& s : kStands) f.stub(s.addr);
    f.stub(kDefaultPauser, [this](rt::Cpu& c) { c.regs.gpr[3] = pauser; });
    f.stub(kPauser, [this](rt::Cpu& c) { c.regs.gpr[3] = pauser; });
    f.stub(kPadPort, [this](rt::Cpu& c) { c.regs.gpr[3] = port[c.regs.gpr[3]]; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = type[c.regs.gpr[3]]; });
    // The clock must count as running, or both functions stop at a guard before their first traced
    // call.
    f.set_u8(C + 5, 1);
  }
  // Old calls are dropped first, so a trace holds one run even when a test uses the fixture twice.
  // The controller goes in r3 and n in r4; n comes back as the argument of set_flag.
  Trace run(u32 fn, u32 n) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = C;
    f.cpu().regs.gpr[4] = n;
    f.call(fn);
    return gm_match_call_trace::trace_of(f.calls(), kStands);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
};

TEST(GmMatchPause, GuardsInOrder) {
  struct Case {
    const char* what;
    u8 pause_delay, clock_running, byte2;
  };
  // Each case trips a single guard and leaves the other two open, so an empty trace can only come
  // from the guard named.
  for (const Case& c : {Case{"pause delay", 1, 1, 0}, Case{"clock stopped", 0, 0, 0}, Case{"disabled", 0, 1, 0x08}}) {
    SCOPED_TRACE(c.what);
    Pause p;
    p.f.set_u8(C + 4, c.pause_delay);
    p.f.set_u8(C + 5, c.clock_running);
    p.f.set_u8(C + 0x24CA, c.byte2);
    // The pausing port presses Start again: only the guard keeps it paused.
    p.f.set_u8(C + 1, 2);
    p.f.set_u32(kPads + 68 * 2 + 8, 0x1000);
    EXPECT_EQ(p.run(kPause, 1), Trace{});
    // Pausing reads its delay at +4 and resuming at +2, so the case's value moves to the other
    // byte before the second run.
    p.f.set_u8(C + 4, 0);
    p.f.set_u8(C + 2, c.pause_delay);
    EXPECT_EQ(p.run(kUnpause, 1), Trace{});
  }
}

TEST(GmMatchPause, PausesWithTheChosenOptions) {
  struct Case {
    const char* what;
    // The bit numbers count from the top bit of the rules' first byte: bit 25 is in byte 3 with
    // mask 0x80 >> 1 = 0x40.
    u8 byte3, byte4;  // rules +3: 25 0x40, 27 0x10, 29 0x04, 30 0x02, 31 0x01; +4: 32 0x80
    u32 pauser, camera;
    Trace calls;
  };
  // A pause that finds a pauser starts with these calls whatever the display options are. A pauser
  // of -1 ends the run after the first of them.
  const Trace head{"default_pauser", "sound_pause 1", "sound_duck 5", "hud_pause"};
  const auto with = [&head](Trace more) {
    Trace t = head;
    t.insert(t.end(), more.begin(), more.end());
    return t;
  };
  // The second argument of pause_screen gathers option bits: bit 29 alone gives 1, bit 25 alone
  // gives 4, and 0x55 gives 7 along with the timers call. Bit 30 drops the pause screen. The
  // rules' camera is stored as kCamera | 2 and still reaches the stub at kCamera, because a branch
  // through the link register ignores the two low bits.
  const Case cases[] = {
      {"plain", 0x00, 0x00, 2, 0, with({"pause_screen 2 0", "set_flag 1", "rumble_pause"})},
      {"all display options", 0x55, 0x00, 2, 0, with({"timers", "pause_screen 2 7", "set_flag 1", "rumble_pause"})},
      {"bit 29 only", 0x04, 0x00, 2, 0, with({"pause_screen 2 1", "set_flag 1", "rumble_pause"})},
      {"bit 25 only", 0x40, 0x00, 2, 0, with({"pause_screen 2 4", "set_flag 1", "rumble_pause"})},
      {"no pause display", 0x56, 0x00, 2, 0, with({"set_flag 1", "rumble_pause"})},
      // Port 2: slot 2 is a computer player, slot 3 the human.
      {"pause camera", 0x02, 0x80, 2, 0, with({"set_flag 1", "player_camera 3 2", "rumble_pause"})},
      {"pause camera, no human on the port", 0x02, 0x80, 1, 0,
       with({"set_flag 1", "player_camera FFFFFFFF 1", "rumble_pause"})},
      {"rules' camera", 0x02, 0x80, 3, kCamera | 2, with({"set_flag 1", "camera 4", "rumble_pause"})},
      {"no pauser", 0x55, 0x80, 0xFFFFFFFF, 0, {"default_pauser"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause p;
    // Port 3 belongs to slot 4, a human, so the rules' camera gets 4. Port 1 belongs only to slot
    // 1, a computer player, so the search ends with -1.
    p.type = {0, 1, 1, 0, 0, 0};
    p.port = {0, 1, 2, 2, 3, 0};
    p.pauser = c.pauser;
    p.f.set_u8(C + 0x24CB, c.byte3);
    p.f.set_u8(C + 0x24CC, c.byte4);
    p.f.set_u32(C + 0x2504, c.camera);
    // 0x77 is no port used here, so it shows whether the pausing port was written. Without a
    // pauser it must survive.
    p.f.set_u8(C + 1, 0x77);
    p.f.set_u8(C + 2, 0);
    EXPECT_EQ(p.run(kPause, 1), c.calls);
    EXPECT_EQ(p.byte(C + 1), c.pauser == 0xFFFFFFFF ? 0x77 : u8(c.pauser));
    // A pause arms 10 in the delay that resuming checks.
    EXPECT_EQ(p.byte(C + 2), c.pauser == 0xFFFFFFFF ? 0 : 10);
  }
}

TEST(GmMatchPause, RulesPauserAndTrainingFlag) {
  Pause p;
  p.f.set_u32(C + 0x2508, kPauser | 1);
  p.f.set_u8(C + 0x24CB, 0x02);
  // Port 0 is a valid pauser; only -1 means nobody. The pointer in the rules takes the place of
  // the default query, and its low bit is again dropped by the branch.
  p.pauser = 0;
  EXPECT_EQ(p.run(kPause, 2), (Trace{"pauser", "sound_pause 1", "sound_duck 5", "hud_pause", "set_flag 2",
                                     "rumble_pause"}));
}

TEST(GmMatchPause, OnlyThePausingPortResumes) {
  struct Case {
    const char* what;
    u8 pause_port, byte4;
    u32 camera;
    u32 pressing;  // the lowest usable port that pressed Start
    Trace calls;
  };
  const Trace resume{"sound_pause 0", "clear_flag 1", "hud_resume", "close_pause 2", "rumble_resume"};
  const auto with = [&resume](Trace more) {
    Trace t = resume;
    t.insert(t.end(), more.begin(), more.end());
    return t;
  };
  // The lowest usable port that pressed Start is compared with the stored pausing port. With port
  // 1 pausing and ports 2 and 3 pressing, nothing happens. The rules' camera gets the port itself,
  // 2, where a pause hands over a slot.
  const Case cases[] = {
      {"the pausing port", 2, 0, 0, 2, resume},
      {"another port", 1, 0, 0, 2, {}},
      {"nobody", 2, 0, 0, 4, {}},
      {"match camera back", 2, 0x80, 0, 2, with({"match_camera"})},
      {"rules' camera back", 2, 0x80, kCamera | 3, 2, with({"camera 2"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause p;
    p.f.set_u8(C + 1, c.pause_port);
    p.f.set_u8(C + 0x24CC, c.byte4);
    p.f.set_u32(C + 0x2500, c.camera);
    p.f.set_u8(C + 4, 0);
    // Port 0 pressed Start but cannot be used.
    p.f.set_u32(kPads + 8, 0x1000);
    p.f.set_u8(kPads + 65, 0xFF);
    // Each port from the given one up presses Start, so with 2 both ports 2 and 3 do, and code
    // that took the highest would fail. A value of 4 leaves ports 1 to 3 idle.
    for (u32 k = 1; k < 4; ++k) p.f.set_u32(kPads + 68 * k + 8, k >= c.pressing ? 0x1000 : 0);
    EXPECT_EQ(p.run(kUnpause, 1), c.calls);
    // The delay that holds back the next pause is armed only by a resume that went through.
    EXPECT_EQ(p.byte(C + 4), c.calls.empty() ? 0 : 10);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_pause
