// Entering a match scene on the port fixture: the three enter callbacks and
// their start displays, the common set-up sequence as its calls in order with
// their arguments (frame period, mode scale, the rules' callbacks, the scene
// process, the stage flag), and the stage flag from the triggers held.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_match_call_trace.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_scene_entry {
namespace {

using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;
using testing::PortFixture;

// S holds the record that run() passes in r3, and C is the base of the state the tests plant and
// read back. The rules copy starts at C + 0x24C8, so its byte 1 is C + 0x24C9 and its word 0x38 is
// C + 0x2500.
constexpr u32 C = 0x8046B6A0, kPads = 0x804C20BC, S = 0x80630000;
constexpr u32 kVsEnter = 0x8016E934, kSdEnter = 0x8016EBC0, kTrEnter = 0x8016EC28, kSetUp = 0x8016E730,
              kStageFlag = 0x8016E5C0;
constexpr u32 kStatus = 0x802F6EA4, kTimers = 0x802F446C, kStatus665C = 0x802F665C, kGround1154 = 0x801C1154,
              kArd410C = 0x801D410C, kNametagShow = 0x802FD404, kEnableInput = 0x800868A4, kStage52E4 = 0x802252E4,
              kArd4040 = 0x801D4040, kNametagHide = 0x802FD428, kTrainingSetUp = 0x8018A000;
constexpr u32 kDbSetup = 0x802254B8, kPauseInput = 0x801A4B08, kPreProc = 0x801A4B40, kScene4B50 = 0x801A4B50,
              kToU64 = 0x80322E54, kTicks = 0x80019880, kCamInit = 0x80028B9C, kCamCreate = 0x80030688,
              kInit = 0x8016DCC0, kRefract = 0x800222A4, kLb0FCDC = 0x8000FCDC, kEfInit = 0x8005B4B8,
              kEfLoad = 0x8006737C, kPl6DD8 = 0x80036DD8, kFt06C0 = 0x800C06C0, kColl1C78 = 0x80041C78,
              kGround0378 = 0x801C0378, kStage51E8 = 0x802251E8, kOnePMode = 0x8016B41C, kOccupied = 0x8016B558,
              kItem6F70 = 0x80266F70, kItem6FCC = 0x80266FCC, kItD018 = 0x8026D018, kAudio785C = 0x8002785C,
              kStage524C = 0x8022524C, kGround20D0 = 0x801C20D0, kCam0730 = 0x80030730, kSpawns = 0x8016E2BC,
              kStage5298 = 0x80225298, kMatchCam = 0x801C5800, kCamF3AC = 0x8002F3AC, kPauseObjs = 0x801A1134,
              kCrowd = 0x80321900, kIfAll390C = 0x802F390C, kBgFlash = 0x80021A18, kSceneProc = 0x801A4BC8,
              kGm71AD4 = 0x80171AD4, kSetupProc = 0x8038FD54, kStage5074 = 0x80225074;
// Both targets are word-aligned. A PowerPC branch through a register ignores the low two bits of
// the address, so a pointer planted as kCallback1 | 2 must still arrive here.
constexpr u32 kCallback1 = 0x80500000, kCallback2 = 0x80500100;
constexpr u32 kSpeed = 0x804DA2A8, kConv = 0x804DA2A0, kScale1 = 0x804DA2AC, kScale3 = 0x804DA2B0,
              kScale4 = 0x804DA2B4, kBusClock = 0x800000F8;

// A row gives an address, its name in a trace and the number of argument words printed after the
// name. kToU64 has 0 because its argument travels in a floating-point register and is checked
// through farg(1).
const Stand kStands[] = {
    {kStatus, "status", 6},          {kTimers, "timers", 0},           {kStatus665C, "status_665C", 1},
    {kGround1154, "ground_1154", 0}, {kArd410C, "ard_410C", 0},        {kNametagShow, "nametag_show", 0},
    {kEnableInput, "enable_input", 0}, {kStage52E4, "stage_52E4", 2},  {kArd4040, "ard_4040", 0},
    {kNametagHide, "nametag_hide", 0}, {kTrainingSetUp, "training", 0}, {kSetUp, "set_up", 1},
    {kDbSetup, "db_setup", 0},       {kPauseInput, "pause_input", 2},  {kPreProc, "pre_proc", 1},
    {kScene4B50, "scene_4B50", 1},   {kToU64, "to_u64", 0},            {kTicks, "ticks", 2},
    {kCamInit, "cam_init", 1},       {kCamCreate, "cam_create", 0},    {kInit, "init", 1},
    {kRefract, "refract", 0},        {kLb0FCDC, "lb_0FCDC", 0},        {kEfInit, "ef_init", 0},
    {kEfLoad, "ef_load", 1},         {kPl6DD8, "pl_6DD8", 0},          {kFt06C0, "ft_06C0", 0},
    {kColl1C78, "coll_1C78", 0},     {kGround0378, "ground_0378", 1},  {kStage51E8, "stage_51E8", 2},
    {kOnePMode, "one_p", 0},         {kOccupied, "occupied", 0},       {kItem6F70, "item_6F70", 0},
    {kItem6FCC, "item_6FCC", 0},     {kItD018, "it_D018", 0},          {kAudio785C, "audio_785C", 0},
    {kStage524C, "stage_524C", 0},   {kGround20D0, "ground_20D0", 0},  {kCam0730, "cam_0730", 0},
    {kSpawns, "spawns", 1},          {kStage5298, "stage_5298", 0},    {kMatchCam, "match_cam", 0},
    {kCamF3AC, "cam_F3AC", 0},       {kPauseObjs, "pause_objs", 0},    {kCrowd, "crowd", 0},
    {kIfAll390C, "ifall_390C", 0},   {kBgFlash, "bg_flash", 1},        {kSceneProc, "scene_proc", 0},
    {kGm71AD4, "gm_71AD4", 1},       {kSetupProc, "setup_proc", 3},    {kStageFlag, "stage_flag", 1},
    {kStage5074, "stage_5074", 1},   {kCallback1, "callback1", 1},     {kCallback2, "callback2", 1},
};

// The guest order of the set-up sequence's calls; 0 stands for a call through a pointer.
const std::vector<u32> kSetUpOrder = {
    kDbSetup,   kPauseInput, kPreProc,   kScene4B50, kToU64,     kTicks,     kCamInit,    kCamCreate,  kInit,
    kRefract,   kLb0FCDC,    kEfInit,    kEfLoad,    kEfLoad,    kPl6DD8,    kFt06C0,     kColl1C78,   kGround0378,
    kStage51E8, kOnePMode,   kOccupied,  kItem6F70,  kItem6FCC,  kItD018,    kAudio785C,  kStage524C,  kGround20D0,
    kCam0730,   kSpawns,     kStage5298, kMatchCam,  kCamF3AC,   kPauseObjs, kCrowd,      0,           kCamF3AC,
    kIfAll390C, kBgFlash,    0,          kSceneProc, kGm71AD4,   kSetupProc, kStageFlag,  kStage5074};


// Runs one port function with the rest of its callees stubbed. The answering stubs read the fields
// below through `this` at call time, so a test can still change an answer between construction and
// run().
struct Entry {
  PortFixture f;
  // With these defaults the set-up takes kScale1 (6 slots is neither 3 nor 4) and calls
  // setup_proc, since the scene process is not null. 0x1C3 is wider than a byte, so a truncated
  // stage flag would show.
  u32 one_p = 0, occupied = 6, scene_proc = 0x80540000, stage_flag = 0x1C3;
  u8 record_byte6_at_set_up = 0xFF;
  explicit Entry(std::vector<u32> real) {
    f.register_unit("vantor/gm/gmvs");
    // The planted lists fix where a call returns: entry k belongs to fn + 4 * k and returns to fn
    // + 4 * k + 4. The order of a list therefore matters even for calls that a given case skips.
    plant_calls(f, kVsEnter, {kSetUp, kStatus, kTimers, kStatus665C});
    plant_calls(f, kSdEnter, {kSetUp, kStatus, kTimers, kStatus665C});
    plant_calls(f, kTrEnter, {kSetUp, kGround1154, kArd410C, kNametagShow, kEnableInput, kStage52E4, kArd4040, kStatus,
                        kNametagHide, kStatus665C, kTrainingSetUp});
    plant_calls(f, kSetUp, kSetUpOrder);
    for (const Stand& s : kStands) {
      bool keep = false;
      for (const u32 r : real) keep = keep || r == s.addr;
      if (!keep) f.stub(s.addr);
    }
    auto real_one = [&](u32 a) { return std::find(real.begin(), real.end(), a) != real.end(); };
    // The loop above has already stubbed these addresses with no answer; the handlers from here on
    // take over. kSetUp and kStageFlag need the guard, or the function under test would itself be
    // replaced.
    if (!real_one(kSetUp)) f.stub(kSetUp, [this](rt::Cpu& c) { record_byte6_at_set_up = rt::read8(c, S + 6); });
    f.stub(kOnePMode, [this](rt::Cpu& c) { c.regs.gpr[3] = one_p; });
    f.stub(kOccupied, [this](rt::Cpu& c) { c.regs.gpr[3] = occupied; });
    f.stub(kSceneProc, [this](rt::Cpu& c) { c.regs.gpr[3] = scene_proc; });
    if (!real_one(kStageFlag)) f.stub(kStageFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_flag; });
    // The 64-bit answer comes back as a register pair, high word in r3, and must reach the next
    // call intact as "ticks 12 3456789A".
    f.stub(kToU64, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x12;
      c.regs.gpr[4] = 0x3456789A;
    });
    // This answer and the one of kBgFlash are markers: 0xC0FFEE must turn up as the argument of
    // spawns, and 0xBEEF as that of the second callback.
    f.stub(kCam0730, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC0FFEE; });
    f.stub(kBgFlash, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBEEF; });
    f.set_f32(kSpeed, 0.0166833f);
    // 2^52 is the usual bias for turning an unsigned word into a double. The extra 1024 makes the
    // converted number 1024 too small, which shows that the bias is read from guest memory.
    f.set_f64(kConv, 4503599627370496.0 + 1024.0);
    f.set_f32(kScale1, 1.0625f);
    f.set_f32(kScale3, 0.8125f);
    f.set_f32(kScale4, 0.6875f);
    f.set_u32(kBusClock, 162000000);
    // The step of 5 is odd, so the 96 bytes are all different and a read from the wrong offset
    // gives a wrong value. The lines below overwrite the fields whose values the cases depend on.
    for (u32 k = 0; k < 96; ++k) f.set_u8(S + k, u8(0x21 + 5 * k));
    f.set_u8(S + 1, 0x08);  // bit 12 set: no stage flag, unless a case clears it
    // The top bit is set, so a sign-extended read would not give the expected "stage_51E8 8077 0".
    f.set_u16(S + 0xE, 0x8077);
    f.set_f32(S + 0x34, 1.25f);
    f.set_u32(S + 0x38, kCallback2);  // the record's own word, not the copy's
    f.set_u32(S + 0x44, 0);
    f.set_u32(C + 0x2500, 0);
  }
  Trace run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = S;
    f.call(fn);
    return gm_match_call_trace::trace_of(f.calls(), kStands);
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST(GmMatchSceneEntry, EnterCallbacksAndTheirStartDisplays) {
  struct Case {
    u32 fn;
    u8 byte0, byte1, copy1;  // record bytes 0 and 1, the rules copy's byte 1
    Trace calls;
  };
  // The status_665C argument is bits 2 to 4 of record byte 0: 0xB4 gives 5, 0x4B gives 2. Bit 0x20
  // of record byte 1 turns the first callback's status to 8, while the second passes 1 despite
  // that bit. The third goes by bit 0x10 of the copy: its last row sets the bit in the record and
  // clears it in the copy, and gets 4.
  const Case cases[] = {
      {kVsEnter, 0xB4, 0x20, 0x00,
       {"set_up 80630000", "status 8 FFFFFFFF FFFFFFFF 0 8016B7B4 8016B7F8", "timers", "status_665C 5"}},
      {kVsEnter, 0x4B, 0xDF, 0x10,
       {"set_up 80630000", "status 3 FFFFFFFF FFFFFFFF 0 8016B7B4 8016B7F8", "timers", "status_665C 2"}},
      {kSdEnter, 0x1C, 0x20, 0x00,
       {"set_up 80630000", "status 1 FFFFFFFF FFFFFFFF 0 8016B7B4 8016B7F8", "timers", "status_665C 7"}},
      {kTrEnter, 0xE0, 0x00, 0x10,
       {"set_up 80630000", "ground_1154", "ard_410C", "nametag_show", "enable_input", "stage_52E4 9123 0", "ard_4040",
        "status 8 FFFFFFFF FFFFFFFF 0 0 8016B784", "nametag_hide", "status_665C 0", "training"}},
      {kTrEnter, 0x0C, 0x10, 0xEF,
       {"set_up 80630000", "ground_1154", "ard_410C", "nametag_show", "enable_input", "stage_52E4 9123 0", "ard_4040",
        "status 4 FFFFFFFF FFFFFFFF 0 0 8016B784", "nametag_hide", "status_665C 3", "training"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << int(c.byte0) << " " << int(c.byte1));
    Entry e({c.fn});
    e.f.set_u8(S + 0, c.byte0);
    e.f.set_u8(S + 1, c.byte1);
    e.f.set_u8(S + 6, 0x5E);
    e.f.set_u8(C + 0x24C9, c.copy1);
    e.f.set_u16(C + 0x24D6, 0x9123);
    EXPECT_EQ(e.run(c.fn), c.calls);
    // The byte is sampled inside the stubbed set-up, so this also proves the order: kSdEnter must
    // store 1 before it makes that call, and the other two must leave 0x5E alone.
    EXPECT_EQ(e.record_byte6_at_set_up, c.fn == kSdEnter ? 1u : 0x5Eu);
  }
}

TEST(GmMatchSetUp, CallsInOrderWithTheirArguments) {
  // The two callback words that count are zero and bit 12 is set, so the expected list has no
  // callbacks, no second cam_F3AC and no stage flag calls.
  Entry e({kSetUp});
  const Trace got = e.run(kSetUp);
  // Ticks per frame: (speed constant / game speed) * (bus clock / 4 less the conversion's extra 1024).
  const f32 per_tick = 0.0166833f / 1.25f;
  // 162000000 / 4 - 1024 is 40498976, and times 0.0166833 / 1.25 that is about 540525. Both steps
  // round to single precision, as the comparison is bit for bit.
  const f32 ticks = per_tick * f32(162000000u / 4 - 1024u);
  const auto to_u64 = e.f.calls_to(kToU64);
  ASSERT_EQ(to_u64.size(), 1u);
  EXPECT_EQ(std::bit_cast<u64>(to_u64[0].farg(1)), std::bit_cast<u64>(f64(ticks)));
  EXPECT_EQ(got, (Trace{"db_setup",    "pause_input 8016BAF4 8016BBB4", "pre_proc 80225754", "scene_4B50 1",
                        "to_u64",      "ticks 12 3456789A",  "cam_init 46",  "cam_create",     "init 80630000",
                        "refract",     "lb_0FCDC",           "ef_init",      "ef_load 0",      "ef_load 1F",
                        "pl_6DD8",     "ft_06C0",            "coll_1C78",    "ground_0378 40", "stage_51E8 8077 0",
                        "one_p",       "occupied",           "item_6F70",    "item_6FCC",      "it_D018",
                        "audio_785C",  "stage_524C",         "ground_20D0",  "cam_0730",       "spawns C0FFEE",
                        "stage_5298",  "match_cam",          "cam_F3AC",     "pause_objs",     "crowd",
                        "ifall_390C",  "bg_flash FF",        "scene_proc",   "gm_71AD4 80540000",
                        "setup_proc 80540000 8016C7D0 14"}));
  EXPECT_EQ(e.u32_at(C + 0x34), std::bit_cast<u32>(1.0625f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(e.f, 0x8016E730u, 0x8006737Cu), (std::vector<u32>{52, 56}));
}

TEST(GmMatchSetUp, RulesCallbacksSceneProcessAndStageFlag) {
  Entry e({kSetUp});
  // Here the copy's word is set and the record's own is zero, the reverse of the default, and
  // callback1 must still run. The second callback is different: it is taken from the record
  // itself, at 0x44.
  e.f.set_u32(C + 0x2500, kCallback1 | 2);
  e.f.set_u32(S + 0x44, kCallback2 | 1);
  e.f.set_u32(S + 0x38, 0);
  // A null scene process is still handed to gm_71AD4, but setup_proc must then be left out.
  e.scene_proc = 0;
  e.f.set_u8(S + 1, 0xF7);  // bit 12 clear
  const Trace got = e.run(kSetUp);
  const Trace tail(got.end() - 11, got.end());
  EXPECT_EQ(tail, (Trace{"pause_objs", "crowd", "callback1 0", "cam_F3AC", "ifall_390C", "bg_flash FF",
                         "callback2 BEEF", "scene_proc", "gm_71AD4 0", "stage_flag 80630000", "stage_5074 1C3"}));
  // The link register tells the two cam_F3AC calls apart: (lr - kSetUp - 4) / 4 turns a return
  // address of kSetUp + 144 into position 35, the call right after the first callback.
  std::vector<u32> cam_sites;
  for (const auto& k : e.f.calls_to(kCamF3AC)) cam_sites.push_back((k.lr - kSetUp - 4) / 4);
  EXPECT_EQ(cam_sites, (std::vector<u32>{31, 35}));
  EXPECT_EQ(e.f.calls_to(kCallback1).at(0).lr, kSetUp + 4 * 34 + 4);
  EXPECT_EQ(e.f.calls_to(kCallback2).at(0).lr, kSetUp + 4 * 38 + 4);
}

TEST(GmMatchSetUp, ModeScaleByModeAndOccupiedSlots) {
  struct Case {
    u32 one_p, occupied;
    f32 scale;
    bool asks_count;
  };
  // A nonzero one_p answer settles the scale without counting slots; 0x100 shows that the whole
  // word is tested, not its low byte. Otherwise 3 slots give 0.8125, 4 give 0.6875, and the 2 and
  // 6 tried here give 1.0625.
  const Case cases[] = {
      {1, 3, 1.0625f, false}, {0x100, 4, 1.0625f, false}, {0, 3, 0.8125f, true},
      {0, 4, 0.6875f, true},  {0, 6, 1.0625f, true},       {0, 2, 1.0625f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.one_p << " " << c.occupied);
    Entry e({kSetUp});
    e.one_p = c.one_p;
    e.occupied = c.occupied;
    e.run(kSetUp);
    EXPECT_EQ(e.u32_at(C + 0x34), std::bit_cast<u32>(c.scale));
    EXPECT_EQ(e.f.calls_to(kOccupied).size(), c.asks_count ? 1u : 0u);
  }
}

TEST(GmMatchStageFlag, RulesByteOrTriggersOfEveryHuman) {
  struct Case {
    u8 rules10;
    u8 slot_types[6];
    u32 pads[6];
    u32 result;
  };
  // A nonzero rules byte is returned as it is. Otherwise the result is 1 when there is a slot of
  // type 0 and each such slot holds 0x20 or 0x40. 0x100, 0x2000 and 0x9F contain neither bit, and
  // a table without type 0 gives 0 even with the triggers held.
  const Case cases[] = {
      {0x9C, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0x9C},
      {0, {1, 2, 3, 1, 2, 3}, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, 0},
      {0, {0, 3, 3, 0, 3, 3}, {0x20, 0, 0, 0x40, 0, 0}, 1},
      {0, {0, 3, 3, 0, 3, 3}, {0x20, 0, 0, 0x100, 0, 0}, 0},
      {0, {0, 3, 3, 3, 3, 3}, {0x2000, 0, 0, 0, 0, 0}, 0},
      {0, {3, 3, 3, 3, 0, 0}, {0, 0, 0, 0, 0xFF60, 0x40}, 1},  // the pad records past the fourth count too
      {0, {3, 3, 3, 3, 0, 0}, {0, 0, 0, 0, 0x60, 0x9F}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.rules10) << " " << c.pads[0] << " " << c.pads[3] << " " << c.pads[4]);
    Entry e({kStageFlag});
    // This must be written even for 0: the fill pattern leaves 0x21 + 50 = 0x53 here, which would
    // be returned before the pads are looked at.
    e.f.set_u8(S + 10, c.rules10);
    for (u32 i = 0; i < 6; ++i) {
      e.f.set_u8(S + 97 + 36 * i, c.slot_types[i]);
      e.f.set_u32(kPads + 68 * i, c.pads[i]);
    }
    e.run(kStageFlag);
    EXPECT_EQ(e.f.cpu().regs.gpr[3], c.result);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_scene_entry
