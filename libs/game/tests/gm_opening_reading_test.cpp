// The opening unit on the port fixture: the picture camera's calls, the
// rectangles and points it builds in its frame and its band; the debug
// overlay's records, their links and store order, its milliseconds and the
// variable-argument bit; the debug hook; the opening scene's entry (zeroing
// order, objects, sound banks, movie) and its frame over every counter
// window, language, exit and the end counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_movie_scenes_reading_fixture.h"
#include "rt/access.h"

namespace korv::game::movie_scenes_reading {
namespace {

using namespace callee;

// ---- the picture camera ----

struct PictureCameraReading : MovieScenesReading {
  // Both vectors are cleared by their stub at each call, so they hold the halfwords of the last
  // camera built, in memory order: 0, width, 0, height.
  std::vector<u16> viewport, scissor;
  std::vector<u32> eye, interest;
  // The stubs append here in call order: viewport, scissor, eye, interest. build() empties it
  // first, so one camera leaves four entries and indexes 0 to 3 name those objects.
  std::vector<u32> frame_offsets;  // of each rectangle and point, from the caller's r1
  void SetUp() override {
    MovieScenesReading::SetUp();
    // Six distinct single patterns, compared later as raw words. Among them are the largest finite
    // value, the smallest denormal and negative zero, which would show a copy that went through
    // rounding or lost a sign, and a swapped component shows because no two are equal.
    const u32 points[] = {0x3F8CCCCD, 0xC2F60000, 0x7F7FFFFF, 0x00000001, 0x80000000, 0x447A0000};
    for (u32 i = 0; i < 6; ++i) f.set_u32(0x803B7D68 + 4 * i, points[i]);
    // Makes a stub that copies four halfwords from the address in r4 while the call is still
    // running. The rectangles live in the camera function's stack frame, so reading them after it
    // returns would find released stack.
    const auto halves = [this](std::vector<u16>& out) {
      return [this, &out](rt::Cpu& c) {
        out.clear();
        for (u32 i = 0; i < 4; ++i) out.push_back(rt::read16(c, c.regs.gpr[4] + 2 * i));
        // Stored as the distance below the initial stack pointer, so an object at kStackTop - 0x20
        // is kept as 0x20. This lets the tests bound it against the frame size without fixing the
        // frame's layout.
        frame_offsets.push_back(testing::kStackTop - c.regs.gpr[4]);
      };
    };
    // The same capture for the two points, which are three words each. They are kept as words and
    // not as floats so that the comparison is on exact bits.
    const auto words = [this](std::vector<u32>& out) {
      return [this, &out](rt::Cpu& c) {
        out.clear();
        for (u32 i = 0; i < 3; ++i) out.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
        frame_offsets.push_back(testing::kStackTop - c.regs.gpr[4]);
      };
    };
    f.stub(SetViewport, halves(viewport));
    f.stub(SetScissor, halves(scissor));
    f.stub(SetEye, words(eye));
    f.stub(SetInterest, words(interest));
  }
  // Runs the camera function with the object in r3 and the four values in r4 to r7. They are
  // passed as full words so that a case can put noise in the upper bits; the offsets are dropped
  // first because the table test calls this in a loop.
  void build(u32 width, u32 height, u32 priority, u32 flag) {
    frame_offsets.clear();
    cpu().regs.gpr[3] = 0x80600000;
    cpu().regs.gpr[4] = width;
    cpu().regs.gpr[5] = height;
    cpu().regs.gpr[6] = priority;
    cpu().regs.gpr[7] = flag;
    run(PictureCamera);
  }
};

TEST_F(PictureCameraReading, BuildsTheCameraInOrderAndAttachesIt) {
  build(640, 480, 11, 1);
  // The log is compared whole, so a swapped or added call fails. The four stack addresses are
  // rebuilt from what the stubs recorded, kStackTop - (kStackTop - address), which pins the
  // position of those calls in the order while the contents are compared separately.
  const std::vector<std::string> expected = {"8036A290()",
                                             "8036A144(80A50000, 00000003)",
                                             "8036A058(80A50000, " + fmt::format("{:08X}", testing::kStackTop - frame_offsets[0]) + ")",
                                             "80369FF4(80A50000, " + fmt::format("{:08X}", testing::kStackTop - frame_offsets[1]) + ")",
                                             "803687F0(80A50000, " + fmt::format("{:08X}", testing::kStackTop - frame_offsets[2]) + ")",
                                             "80368718(80A50000, " + fmt::format("{:08X}", testing::kStackTop - frame_offsets[3]) + ")",
                                             "803699C0(80A50000, 0)",
                                             "80369FA0(80A50000, 0)",
                                             "80369FC8(80A50000, 2)",
                                             "8036A194(80A50000, 0, -480, 28, 612)",
                                             "80390A70(80600000, 000000A7, 80A50000)",
                                             "8039075C(80600000, 803A54EC, 0000000B)"};
  EXPECT_EQ(calls(), expected);
  // The eye is the first point, the interest the second.
  EXPECT_EQ(eye, (std::vector<u32>{0x3F8CCCCD, 0xC2F60000, 0x7F7FFFFF}));
  EXPECT_EQ(interest, (std::vector<u32>{0x00000001, 0x80000000, 0x447A0000}));
  // All four lie in the camera's own 144-byte frame, apart.
  ASSERT_EQ(frame_offsets.size(), 4u);
  // The frame covers the 144 bytes below kStackTop. An offset of 136 is r1 + 8, just above the
  // back chain and the saved link register word at the frame's bottom, so a larger offset would
  // mean an object lying over the linkage area.
  for (const u32 off : frame_offsets) {
    EXPECT_GT(off, 0u);
    EXPECT_LE(off, 144u - 8u);
  }
  std::vector<u32> sorted = frame_offsets;
  // Sorting brings equal offsets next to each other, so adjacent_find hits exactly when two of the
  // four objects start at the same address.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
}

TEST_F(PictureCameraReading, TheRectanglesAndTheOrthographicBand) {
  // width, height and flag are the register words handed in; w and h are the halfwords the
  // rectangles must hold. 0xFFFF0280 therefore goes with 640 and 0x000101E0 with 480.
  struct Case {
    const char* what;
    u32 width, height, flag;
    u16 w, h;
    std::string ortho;  // f1 .. f4 of TUL_CObjSetOrtho
  };
  // With the flag set the band is 584 wide and centred: left is (width - 584) / 2 as an integer,
  // right is left + 584. 640 gives 28 and 612; 583 gives -1 / 2 = 0 and 584; 1 gives -583 / 2 =
  // -291 and 293. With the flag zero the band is 0 to width. The flag is tested as a whole word,
  // so 0x100 centres too, and height 0 expects the negated zero's sign.
  const std::vector<Case> cases = {
      {"centred", 640, 480, 1, 640, 480, "0, -480, 28, 612"},
      {"full", 640, 480, 0, 640, 480, "0, -480, 0, 640"},
      {"upper bits ignored", 0xFFFF0280, 0x000101E0, 1, 640, 480, "0, -480, 28, 612"},
      {"an odd width truncates toward zero", 583, 300, 1, 583, 300, "0, -300, 0, 584"},
      {"width 1", 1, 1, 1, 1, 1, "0, -1, -291, 293"},
      {"width 0 centred", 0, 480, 1, 0, 480, "0, -480, -292, 292"},
      {"width 0", 0, 480, 0, 0, 480, "0, -480, 0, 0"},
      {"height 0", 640, 0, 0, 640, 0, "0, -0, 0, 640"},
      {"a flag word with a clear low byte", 640, 480, 0x100, 640, 480, "0, -480, 28, 612"},
      {"the widest", 0xFFFF, 0xFFFF, 1, 0xFFFF, 0xFFFF, "0, -65535, 32475, 33059"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.width, c.height, 3, c.flag);
    EXPECT_EQ(viewport, (std::vector<u16>{0, c.w, 0, c.h}));
    EXPECT_EQ(scissor, (std::vector<u16>{0, c.w, 0, c.h}));
    // Index 9 is the orthographic call in the twelve-call sequence that the previous test pins.
    // Its position doesn't depend on the size or the flag.
    EXPECT_EQ(calls().at(9), "8036A194(80A50000, " + c.ortho + ")");
    // The bounds are singles.
    const testing::StubCall ortho = f.calls_to(SetOrtho).at(0);
    // A double that came from a single survives the trip through f32 unchanged, while one computed
    // in double precision and left unrounded could differ. The loop starts at 1 because the bounds
    // travel in f1 to f4.
    for (u32 i = 1; i <= 4; ++i) EXPECT_EQ(ortho.farg(i), f64(f32(ortho.farg(i)))) << i;
  }
}

// ---- the debug overlay and its hook ----

constexpr u32 kRecords = 0x80480B38;

// The overlay's records are 0x88 bytes apart: a link word, a word at +4 and the text from +8. The
// first text is therefore printed to 80480B40 and the second record starts at 80480BC0.
struct MovieOverlayReading : MovieScenesReading {
  u32 bus = 162000000;
  std::vector<std::string> seen;  // what each call found in the records
  void SetUp() override {
    MovieScenesReading::SetUp();
    // 544 bytes are four records of 136. Filling them all with a pattern tells a word that was
    // cleared from one that was not written, and the fourth record lies past the three in use so
    // that an overrun shows.
    for (u32 a = kRecords; a < kRecords + 544; a += 4) f.set_u32(a, 0xA5A5A5A5);
    // The counters' stand-ins leave CR bit 6 set, as a call may.
    const auto dirty = [this](const u32& field, const char* name) {
      // The counter is captured by reference, so a test may set counter0, counter1 or ticks after
      // SetUp and the stub still answers the new value.
      return [this, &field, name](rt::Cpu& c) {
        c.regs.gpr[3] = field;
        // In the PowerPC calling convention for variable arguments, CR bit 6 tells the callee
        // whether floating-point registers carry arguments. Leaving it set here means that the
        // overlay has to clear it again before each print, not just once at its start.
        c.regs.cr |= 0x02000000;
        // The five words are the link and +4 word of the first record, the same pair of the
        // second, and the +4 word of the third at 2 * 0x88 + 4 = 0x114. They show which stores had
        // been made when the call happened.
        seen.push_back(fmt::format("{}: {:08X} {:08X} {:08X} {:08X} {:08X}", name, rt::read32(c, kRecords),
                                   rt::read32(c, kRecords + 4), rt::read32(c, kRecords + 0x88),
                                   rt::read32(c, kRecords + 0x8C), rt::read32(c, kRecords + 0x114)));
      };
    };
    f.stub(MovieCounter0, dirty(counter0, "counter 0"));
    f.stub(MovieCounter1, dirty(counter1, "counter 1"));
    f.stub(MovieTicks, dirty(ticks, "ticks"));
    f.stub(Print, [this](rt::Cpu& c) {
      seen.push_back(fmt::format("print: {:08X} {:08X}", rt::read32(c, kRecords), rt::read32(c, kRecords + 0x88)));
    });
  }
  // Runs the overlay with the given tick count and bus clock and returns its r3. The junk put in
  // r3 beforehand means that a correct answer must have been set by the function, and the
  // snapshots start empty so that repeated runs don't mix.
  u32 overlay(u32 t, u32 b) {
    seen.clear();
    ticks = t;
    bus = b;
    f.set_u32(0x800000F8, bus);
    cpu().regs.gpr[3] = 0x12345678;
    last_log = run(0x801A9FCC);
    return cpu().regs.gpr[3];
  }
  mem::WriteLog last_log;
};

TEST_F(MovieOverlayReading, ThreeLinesLinkedInOrderAndTheListEndedAtTheThird) {
  counter0 = 0x80000001;
  counter1 = 0xFFFFFFFE;
  // 162000000 / 4 / 1000 is 40500 ticks per millisecond, so 162000 ticks make exactly 4, the value
  // the third line prints.
  EXPECT_EQ(overlay(162000, 162000000), kRecords);
  EXPECT_EQ(calls(), (std::vector<std::string>{"8001F5F4()", "80323CF4(80480B40, 803DBF9C, 80000001)", "8001F5E4()",
                                               "80323CF4(80480BC8, 803DBF9C, FFFFFFFE)", "8001F5D4()",
                                               "803228C0(4)", "80323CF4(80480C50, 803DBFA8, 00000004)"}));
  // Holds although each counter stub has just set CR bit 6, so the bit was cleared between the
  // counter's return and the print.
  for (const testing::StubCall& p : f.calls_to(Print)) EXPECT_FALSE(p.float_args());
  // Each record's word +4 cleared before its counter is read, each link
  // made after the previous line's text.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "counter 0: A5A5A5A5 00000000 A5A5A5A5 A5A5A5A5 A5A5A5A5",
                      "print: A5A5A5A5 A5A5A5A5",
                      "counter 1: 80480BC0 00000000 A5A5A5A5 00000000 A5A5A5A5",
                      "print: 80480BC0 A5A5A5A5",
                      "ticks: 80480BC0 00000000 80480C48 00000000 00000000",
                      "print: 80480BC0 80480C48",
                  }));
  // Each record is first linked to the one 0x88 bytes further on, the third included: 80480C48
  // receives 80480CD0. The last store replaces that link with zero, which ends the list, so this
  // store has to come after the linking.
  EXPECT_EQ(stores(last_log), (std::vector<std::string>{"80480B3C: 00000000", "80480B38: 80480BC0", "80480BC4: 00000000",
                                              "80480BC0: 80480C48", "80480C4C: 00000000", "80480C48: 80480CD0",
                                              "80480C48: 00000000"}));
  EXPECT_EQ(word(0x80480CD0), 0xA5A5A5A5u);  // the fourth record is never touched
}

TEST_F(MovieOverlayReading, MillisecondsAreTicksOverTheBusClockPerMillisecondInSingles) {
  struct Case {
    const char* what;
    u32 ticks, bus;
    // The raw bits of the double in f1. Comparing bits lets the last case expect a NaN, which
    // would not compare equal to itself as a number.
    u64 f1;
  };
  const auto bits = [](f32 v) { return std::bit_cast<u64>(f64(v)); };
  // The divisor is the bus clock / 4 / 1000 in integers, then a single. 12000 gives 3, and
  // 16777217 ticks have already become 16777216 before the division. 0xFFFFFFFF gives 1073741.
  // 3999 gives 0, so ticks over it are infinity and zero ticks over zero are a NaN.
  const std::vector<Case> cases = {
      {"four", 162000, 162000000, bits(4.0f)},
      {"a fraction", 1, 162000000, bits(1.0f / 40500.0f)},
      {"ticks rounded to a single first", 16777217, 12000, bits(16777216.0f / 3.0f)},
      {"the most ticks", 0xFFFFFFFF, 162000000, bits(4294967296.0f / 40500.0f)},
      {"a divisor rounded to a single", 1, 0xFFFFFFFF, bits(1.0f / 1073741.0f)},
      {"a bus clock below 4000", 123, 3999, bits(std::numeric_limits<f32>::infinity())},
      {"nothing over nothing", 0, 0, 0x7FF8000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    overlay(c.ticks, c.bus);
    EXPECT_EQ(std::bit_cast<u64>(f.calls_to(ToUnsigned).at(0).farg(1)), c.f1);
  }
}

TEST_F(MovieOverlayReading, TheHookAddsTheOverlayToTheDebugTexts) {
  cpu().regs.gpr[3] = 0x12345678;
  const mem::WriteLog log = run(0x801AA0E8);
  // The argument is the entry address that overlay() runs. None of the overlay's own calls appear
  // in the log, so the hook passes the function on and does not run it.
  EXPECT_EQ(calls(), (std::vector<std::string>{"80392528(801A9FCC)"}));
  EXPECT_TRUE(stores(log).empty());
}

// ---- the opening scene's entry ----

struct OpeningEnterReading : MovieScenesReading {
  void SetUp() override {
    MovieScenesReading::SetUp();
    // The camera function is replaced by a stub here, so each camera appears as a single call with
    // its arguments and its inner calls, tested above, stay out of the log.
    f.stub(PictureCamera);
    // The scene's globals start with a pattern, so one that the entry leaves alone can be told
    // from one it zeroes. The word at 804D67E0 also covers the byte flags at E0, E1 and E2.
    for (const u32 g : {0x804D67D0u, 0x804D67D4u, 0x804D67D8u, 0x804D67DCu, 0x804D67E0u, 0x804D67E4u, 0x804D67E8u,
                        0x804D67ECu, 0x804D67F4u})
      f.set_u32(g, 0xC3C3C3C3);
    // Both words of the two cameras' 64-bit field start as all ones. The later expectations of
    // 0x800 and 0x20000 then hold only if the upper half was written as well as the lower.
    for (const u32 g : {0x80A40020u, 0x80A40120u}) {
      f.set_u32(g, 0xFFFFFFFF);
      f.set_u32(g + 4, 0xFFFFFFFF);
    }
    f.set_u32(picture + 0x10, 0x11111111);
    f.set_u32(picture + 0x14, 0x22222222);
  }
};

TEST_F(OpeningEnterReading, ZeroesItsStateThenBuildsTheScene) {
  u32 camera_kept = 0, picture_kept = 0, hook_at_resume = 0;
  f.stub(PictureCamera, [&](rt::Cpu& c) {
    // The camera function runs twice, and the guard keeps the first nonzero reading. Seeing
    // 80A40000 there shows that the first camera's object was stored in its global before the
    // camera was built.
    if (camera_kept == 0) camera_kept = rt::read32(c, 0x804D67F4);
  });
  f.stub(SetupLink, [&](rt::Cpu& c) { picture_kept = rt::read32(c, 0x804D67E8); });
  // Each call overwrites the capture, so the reading of the last one remains. A zero there means
  // that the debug hook is installed after the sound has been resumed.
  f.stub(PauseAudio, [&](rt::Cpu& c) { hook_at_resume = rt::read32(c, kHook); });
  f.set_u32(kHook, 0);
  cpu().regs.gpr[3] = 0x12345678;
  const mem::WriteLog log = run(0x801AA110);
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "801A1AC0()",
                         "80026F2C(00000012)",
                         "8002702C(00000002, 00000000, 00000004)",
                         "80027168()",
                         "8015F588(00000000)",
                         "801A1A3C()",
                         "801A19AC()",
                         "801A1944()",
                         "803901F0(00000013, 00000014, 00000000)",
                         "801A9DD0(80A40000, 00000280, 000001E0, 00000008, 00000000)",
                         "803901F0(00000013, 00000014, 00000000)",
                         "801A9DD0(80A40100, 00000280, 000001E0, 0000000B, 00000001)",
                         "801A185C()",
                         "803901F0(0000000E, 0000000F, 00000000)",
                         "8039069C(80A40200, 8001F67C, 0000000B, 00000000)",
                         "8001F624(80A40200, 00000280, 000001E0)",
                         "80027648()",
                         "80023F28(0000003E)",
                         "80024E50(00000001)",
                         "8001F410(803DBFCC, 803DBFB4, 00000000, 00000000, 00000000)",
                         "80024E50(00000000)",
                     }));
  const std::vector<std::string> made = stores(log);
  ASSERT_GE(made.size(), 8u);
  // The zeroing comes before the other stores, in exactly this order. Two-digit values are byte
  // stores: the three flags are bytes, while the word at 804D67DC is cleared between the second
  // and the third of them.
  EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + 8),
            (std::vector<std::string>{"804D67D0: 00000000", "804D67D4: 00000000", "804D67D8: 00000000",
                                      "804D67EC: 00000000", "804D67E0: 00", "804D67E1: 00", "804D67DC: 00000000",
                                      "804D67E2: 00"}));
  // The hook is the very last store of the entry, made when the rest of the scene is in place.
  EXPECT_EQ(made.back(), "804D6724: 801AA0E8");
  EXPECT_EQ(hook_at_resume, 0u);
  EXPECT_EQ(word(0x804D67E4), 0xC3C3C3C3u);  // the end counter is set by the title, not here
  EXPECT_EQ(camera_kept, 0x80A40000u);
  EXPECT_EQ(word(0x804D67F4), 0x80A40000u);
  EXPECT_EQ(picture_kept, 0x80A40200u);
  EXPECT_EQ(word(0x804D67E8), 0x80A40200u);
  EXPECT_EQ(dword(0x80A40020), 0x800u);
  EXPECT_EQ(dword(0x80A40120), 0x20000u);
  // The movie player places the full-screen picture itself.
  EXPECT_EQ(word(picture + 0x10), 0x11111111u);
  EXPECT_EQ(word(picture + 0x14), 0x22222222u);
  EXPECT_FALSE(called(Attach));
}

// ---- the opening scene's frame ----

struct OpeningCase {
  const char* what;
  // counter is the stored value before the frame, movie the frame number that the movie reports.
  // While the stored counter is at most 5400 the movie's number replaces it; above that it goes up
  // by one. 5400 with movie 5401 gives 5401, and 5401 with movie 7 gives 5402.
  u32 counter = 0, movie = 0, us = 1;
  // The byte flags at 804D67E0, E1 and E2 before the frame. A nonzero one means that its event has
  // happened and must not be repeated.
  u8 sound1 = 0, sound2 = 0, video = 0;
  // sprite and flash are the kept objects, zero while there is none. end_at defaults to a count
  // that the cases leaving it alone don't reach, so the end by time stays out of them.
  u32 sprite = 0, flash = 0, title = 0, preloaded = 0, end_at = 0xFFFFFFFF;
  u32 finished = 0, interrupted = 0, buttons = 0, challenger = 0;
  std::vector<std::string> calls = {};  // after the first three
  u32 counter_after = 0;
};

struct OpeningFrameReading : MovieScenesReading {
  void SetUp() override {
    MovieScenesReading::SetUp();
    // This value comes back as the second argument of 803A477C when the sprite is made, which
    // shows where that call takes it from.
    f.set_u32(0x804D67F0, 0x803E8800);
  }
  void frame(const OpeningCase& c) {
    f.set_u32(0x804D67EC, c.counter);
    movie_frame = c.movie;
    us = c.us;
    f.set_u8(0x804D67E0, c.sound1);
    f.set_u8(0x804D67E1, c.sound2);
    f.set_u8(0x804D67E2, c.video);
    f.set_u32(0x804D67D4, c.sprite);
    f.set_u32(0x804D67D8, c.flash);
    f.set_u32(0x804D67D0, c.title);
    f.set_u32(0x804D67DC, c.preloaded);
    f.set_u32(0x804D67E4, c.end_at);
    finished = c.finished;
    f.set_u32(kInterruption, c.interrupted);
    buttons = c.buttons;
    challenger_mode = c.challenger;
    next_gobj = 0x80A40000;
    run(0x801AA28C);
  }
};

// Two calls that come back in nearly all the cases: the question whether the movie has finished
// and the read of the buttons. Their place in a list shows what ran before and after them; a list
// without kPad ended before the buttons were read.
const std::string kFin = "8001F604()", kPad = "801A36A0(00000004)";

// The order inside a frame is: object and sound events, the finish query, then the preload, the
// end by time or the interruption, and the buttons last. An end by time or an interruption of a
// running movie returns before the buttons, so it wins over Start held in the same frame.
TEST_F(OpeningFrameReading, EachFramesCallsByCounterLanguageAndButtons) {
  // The windows are closed at both ends: the sprite is made from 454 to 513, the flash from 950 to
  // 973, and a count beyond the window removes an existing object but makes none. Sounds and title
  // use "at least", so a jump past their count still triggers them. A skips up to a count of 5500
  // and does nothing at 5501, where Start takes over. With a challenger waiting, 801A42E8 is left
  // out.
  const std::vector<OpeningCase> cases = {
      {.what = "quiet", .movie = 100, .calls = {kFin, kPad}, .counter_after = 100},
      {.what = "the sprite's first frame",
       .movie = 454,
       .calls = {"803901F0(0000000E, 0000000F, 00000000)", "80390A70(80A40000, 0000009B, 00000000)",
                 "8039069C(80A40000, 803A49E0, 00000011, 00000000)",
                 "803A477C(80A40000, 803E8800, 00000000, 00000000, 00000080, 00000000)", kFin, kPad},
       .counter_after = 454},
      {.what = "the sprite's last frame", .movie = 513, .calls = {"803901F0(0000000E, 0000000F, 00000000)",
                                                                  "80390A70(80A40000, 0000009B, 00000000)",
                                                                  "8039069C(80A40000, 803A49E0, 00000011, 00000000)",
                                                                  "803A477C(80A40000, 803E8800, 00000000, 00000000, 00000080, 00000000)",
                                                                  kFin, kPad},
       .counter_after = 513},
      {.what = "the sprite shown", .movie = 500, .sprite = 0x80A21000, .calls = {kFin, kPad}, .counter_after = 500},
      {.what = "the sprite out",
       .movie = 514,
       .sprite = 0x80A21000,
       .calls = {"80390228(80A21000)", kFin, kPad},
       .counter_after = 514},
      {.what = "a jump over the sprite's window", .movie = 520, .calls = {kFin, kPad}, .counter_after = 520},
      {.what = "just before the sprite", .movie = 453, .calls = {kFin, kPad}, .counter_after = 453},
      {.what = "the flash's first frame", .movie = 950, .calls = {"801A12C4()", kFin, kPad}, .counter_after = 950},
      {.what = "the flash's last frame", .movie = 973, .calls = {"801A12C4()", kFin, kPad}, .counter_after = 973},
      {.what = "a jump over the flash", .movie = 974, .calls = {kFin, kPad}, .counter_after = 974},
      {.what = "the flash out",
       .movie = 974,
       .flash = 0x80A31000,
       .calls = {"80390228(80A31000)", kFin, kPad},
       .counter_after = 974},
      {.what = "both out in one frame",
       .movie = 4000,
       .sprite = 0x80A21000,
       .flash = 0x80A31000,
       .calls = {"80390228(80A21000)", "80390228(80A31000)", kFin, kPad},
       .counter_after = 4000},
      {.what = "US, before its sound", .movie = 5033, .video = 1, .calls = {kFin, kPad}, .counter_after = 5033},
      {.what = "US sound",
       .movie = 5034,
       .video = 1,
       .calls = {"800237A8(00004E21, 0000007F, 00000040)", kFin, kPad},
       .counter_after = 5034},
      {.what = "US sound played", .movie = 5100, .sound1 = 1, .video = 1, .calls = {kFin, kPad}, .counter_after = 5100},
      {.what = "a US flag of 0x100",
       .movie = 5100,
       .us = 0x100,
       .video = 1,
       .calls = {"800237A8(00004E21, 0000007F, 00000040)", kFin, kPad},
       .counter_after = 5100},
      {.what = "other languages, before",
       .movie = 4979,
       .us = 0,
       .calls = {kFin, kPad},
       .counter_after = 4979},
      {.what = "other languages, first sound and the video mode",
       .movie = 4980,
       .us = 0,
       .calls = {"800237A8(00004E22, 0000007F, 00000040)", "8015F500()", kFin, kPad},
       .counter_after = 4980},
      {.what = "other languages, both sounds at once",
       .movie = 5100,
       .us = 0,
       .video = 1,
       .calls = {"800237A8(00004E22, 0000007F, 00000040)", "800237A8(00004E23, 0000007F, 00000040)", kFin, kPad},
       .counter_after = 5100},
      {.what = "other languages, the second alone",
       .movie = 5100,
       .us = 0,
       .sound1 = 1,
       .video = 1,
       .calls = {"800237A8(00004E23, 0000007F, 00000040)", kFin, kPad},
       .counter_after = 5100},
      {.what = "the title",
       .movie = 5130,
       .sound1 = 1,
       .video = 1,
       .calls = {"801A165C()", "803228C0(6130)", kFin, kPad},
       .counter_after = 5130},
      {.what = "the counter follows the movie at 5400",
       .counter = 5400,
       .movie = 5401,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .calls = {kFin, kPad},
       .counter_after = 5401},
      {.what = "the counter counts frames above 5400",
       .counter = 5401,
       .movie = 7,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .calls = {kFin, kPad},
       .counter_after = 5402},
      {.what = "the counter wraps",
       .counter = 0xFFFFFFFF,
       .movie = 7,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .calls = {kFin, kPad},
       .counter_after = 0},
      {.what = "preloaded once the movie is over",
       .counter = 6000,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .end_at = 7000,
       .finished = 1,
       .calls = {kFin, "801BF3F8()", kPad},
       .counter_after = 6001},
      {.what = "no preload before the title",
       .movie = 3000,
       .finished = 1,
       .calls = {kFin, kPad},
       .counter_after = 3000},
      {.what = "no second preload",
       .counter = 6000,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .preloaded = 1,
       .end_at = 7000,
       .finished = 1,
       .calls = {kFin, kPad},
       .counter_after = 6001},
      {.what = "the end by time beats the buttons",
       .counter = 6000,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .end_at = 6001,
       .buttons = 0x1100,
       .calls = {kFin, "800236DC()", "801A4B60()"},
       .counter_after = 6001},
      {.what = "the end counter before the title",
       .counter = 6000,
       .sound1 = 1,
       .video = 1,
       .end_at = 6001,
       .calls = {"801A165C()", "803228C0(7001)", kFin, kPad},
       .counter_after = 6001},
      {.what = "interrupted",
       .movie = 100,
       .interrupted = 1,
       .buttons = 0x1000,
       .calls = {kFin, kFin, "8015F500()", "800236DC()", "80023694()", "801A4B74()", "801A42E8(00000000)",
                 "801A42D4()"},
       .counter_after = 100},
      {.what = "interrupted after the movie's end",
       .movie = 100,
       .finished = 1,
       .interrupted = 0x80000000,
       .calls = {kFin, kFin, kPad},
       .counter_after = 100},
      {.what = "A during the movie",
       .movie = 100,
       .buttons = 0x0100,
       .calls = {kFin, kPad, "8015F500()", "800236DC()", "80023694()", "80024030(00000001)", "801A4B60()",
                 "801A42E8(00000000)", "801A42D4()"},
       .counter_after = 100},
      {.what = "Start during the movie",
       .movie = 100,
       .buttons = 0x1000,
       .calls = {kFin, kPad, "8015F500()", "800236DC()", "80023694()", "80024030(00000001)", "801A4B60()",
                 "801A42E8(00000000)", "801A42D4()"},
       .counter_after = 100},
      {.what = "other buttons", .movie = 100, .buttons = 0xEEFF, .calls = {kFin, kPad}, .counter_after = 100},
      {.what = "A at 5500",
       .counter = 5499,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .buttons = 0x0100,
       .calls = {kFin, kPad, "8015F500()", "800236DC()", "80023694()", "80024030(00000001)", "801A4B60()",
                 "801A42E8(00000000)", "801A42D4()"},
       .counter_after = 5500},
      {.what = "A on the title",
       .counter = 5500,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .buttons = 0x0100,
       .calls = {kFin, kPad},
       .counter_after = 5501},
      {.what = "Start on the title",
       .counter = 5500,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .buttons = 0x1000,
       .calls = {kFin, kPad, "8015F500()", "800236DC()", "80024030(00000001)", "801A4B60()", "80173EEC()",
                 "80172898(00000100)", "80173754(00000001, 00000000)", "801A42E8(00000001)", "801A42D4()"},
       .counter_after = 5501},
      {.what = "Start on the title with a challenger waiting",
       .counter = 5500,
       .sound1 = 1,
       .video = 1,
       .title = 1,
       .buttons = 0x1100,
       .challenger = 1,
       .calls = {kFin, kPad, "8015F500()", "800236DC()", "80024030(00000001)", "801A4B60()", "80173EEC()",
                 "80172898(00000100)", "80173754(00000001, 00000000)", "801A42D4()"},
       .counter_after = 5501},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    frame(c);
    // These three calls open each frame whatever the counter, so the table lists just what follows
    // them.
    std::vector<std::string> expected = {"8001F578()", "8001F5C4()", "8000ADD4()"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(word(0x804D67EC), c.counter_after);
  }
}

TEST_F(OpeningFrameReading, TheSpriteIsPlacedAndKept) {
  // The position starts at zero, so the 82 and 290 below must have been written by this frame.
  f.set_u32(sprite + 0x10, 0);
  f.set_u32(sprite + 0x14, 0);
  frame({.what = "sprite", .movie = 480});
  EXPECT_EQ(single(sprite + 0x10), 82.0f);
  EXPECT_EQ(single(sprite + 0x14), 290.0f);
  EXPECT_EQ(word(0x804D67D4), 0x80A40000u);
  // The frame helper reloads the globals from its case, so the object has to be handed back in
  // here. Without it the sprite global would already be zero and the expectation below would prove
  // nothing.
  frame({.what = "out", .movie = 600, .sprite = 0x80A40000});
  EXPECT_EQ(word(0x804D67D4), 0u);
  frame({.what = "flash", .movie = 960});
  EXPECT_EQ(word(0x804D67D8), flash);
  frame({.what = "flash out", .movie = 980, .flash = flash});
  EXPECT_EQ(word(0x804D67D8), 0u);
}

TEST_F(OpeningFrameReading, TheFlagsEachEventSets) {
  frame({.what = "US", .movie = 5034, .video = 1});
  EXPECT_EQ(rt::read8(cpu(), 0x804D67E0), 1);
  EXPECT_EQ(rt::read8(cpu(), 0x804D67E1), 0);
  // At 5100 the other languages are past 4980 and past 5100 at once. With all flags clear, one
  // frame therefore plays both sounds, sets the video mode and raises all three flags.
  frame({.what = "other", .movie = 5100, .us = 0});
  EXPECT_EQ(rt::read8(cpu(), 0x804D67E0), 1);
  EXPECT_EQ(rt::read8(cpu(), 0x804D67E1), 1);
  EXPECT_EQ(rt::read8(cpu(), 0x804D67E2), 1);
  frame({.what = "preload", .counter = 6000, .sound1 = 1, .video = 1, .title = 1, .end_at = 9, .finished = 1});
  EXPECT_EQ(word(0x804D67DC), 1u);
  frame({.what = "title", .movie = 5200, .sound1 = 1, .video = 1});
  EXPECT_EQ(word(0x804D67D0), 1u);
  // The end count is fixed when the title appears: 5200 + 400 + 600 = 6200.
  EXPECT_EQ(word(0x804D67E4), 6200u);
}

// The end counter: the counter as a single, plus 400, plus 600, each sum
// rounded to a single.
TEST_F(OpeningFrameReading, TheEndCounterIsSummedInSingles) {
  // 16777217 has no exact single and becomes 16777216, so its sum is 16778216. 0x80000001 must be
  // taken as unsigned: it becomes 2147483648, where singles are 256 apart, so + 400 lands on + 512
  // and + 600 more on + 1024.
  for (const u32 counter : {5130u, 16777217u, 0x80000001u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(counter);
    frame({.what = "title", .movie = counter, .sound1 = 1, .video = 1});
    const f32 expected = (f32(counter) + 400.0f) + 600.0f;
    const auto cvt = f.calls_to(ToUnsigned);
    // Exactly one conversion to unsigned must happen, which also shows that the title event ran
    // for these huge counts.
    ASSERT_EQ(cvt.size(), 1u);
    EXPECT_EQ(cvt[0].farg(1), f64(expected));
  }
}

// The whole opening from its entry: a movie that stops advancing at 5,401
// and finishes; the counter then counts frames on its own, so the end by
// time still comes 1,000 counts after the title.
TEST_F(OpeningFrameReading, AStalledMovieStillReachesEveryEventAndTheEndByTime) {
  // Both languages run the entry again, so the second round also shows that the entry resets what
  // the first one left behind.
  for (const u32 language : {1u, 0u}) {
    SCOPED_TRACE(language);
    next_gobj = 0x80A40000;
    run(0x801AA110);
    // The entry does not set the end counter. A large pattern here keeps the scene from ending
    // before the title has stored a real value.
    f.set_u32(0x804D67E4, 0xC3C3C3C3);
    us = language;
    // The calls of an uneventful frame. They are filtered out below, so events keeps what is
    // special to a frame, labelled with its number.
    const std::vector<std::string> every_frame = {"8001F578()", "8001F5C4()", "8000ADD4()", kFin, kPad};
    std::vector<std::string> events;
    u32 k = 1;
    // The loop stops after the frame that ends the scene; the bound of 8000 makes a scene that
    // doesn't end fail instead of hanging.
    for (; k < 8000 && !called(EndScene); ++k) {
      // At frame 5401 the stored counter is 5400, so it still takes the movie's 5401. From 5402 on
      // the movie stands still and the counter adds one per frame, so the counter equals k
      // throughout.
      movie_frame = std::min(k, 5401u);
      finished = k > 5401;
      // A base different from the entry's objects, so that the sprite made at 454 can be
      // recognised when it is removed at 514.
      next_gobj = 0x80A48000;
      run(0x801AA28C);
      for (const std::string& c : calls())
        if (std::find(every_frame.begin(), every_frame.end(), c) == every_frame.end())
          events.push_back(fmt::format("{}: {}", k, c));
    }
    std::vector<std::string> expected = {
        "454: 803901F0(0000000E, 0000000F, 00000000)",
        "454: 80390A70(80A48000, 0000009B, 00000000)",
        "454: 8039069C(80A48000, 803A49E0, 00000011, 00000000)",
        "454: 803A477C(80A48000, 803E8800, 00000000, 00000000, 00000080, 00000000)",
        "514: 80390228(80A48000)",
        "950: 801A12C4()",
        "974: 80390228(80A30000)"};
    if (language) {
      expected.insert(expected.end(), {"4980: 8015F500()", "5034: 800237A8(00004E21, 0000007F, 00000040)"});
    } else {
      expected.insert(expected.end(), {"4980: 800237A8(00004E22, 0000007F, 00000040)", "4980: 8015F500()",
                                       "5100: 800237A8(00004E23, 0000007F, 00000040)"});
    }
    // The title at 5130 sets the end to 6130. The preload comes at 5402, the first frame in which
    // the movie reports that it has finished.
    expected.insert(expected.end(), {"5130: 801A165C()", "5130: 803228C0(6130)", "5402: 801BF3F8()",
                                     "6130: 800236DC()", "6130: 801A4B60()"});
    EXPECT_EQ(events, expected);
    // The scene ends in frame 6130 and the loop increments k once more before its condition stops
    // it.
    EXPECT_EQ(k, 6131u);
  }
}

}  // namespace
}  // namespace korv::game::movie_scenes_reading
