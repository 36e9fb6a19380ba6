// Particle commands that set fields without calling out: position and
// velocity, gravity and friction, the size target, the flag commands, the
// callback, palette and parameter commands and the stream control commands.
#include "sub39_interpreter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub39_tests {
namespace {

// Guest addresses of the records the commands reach through pointers. The tests write these values
// into particle, generator and callback fields, so the regions must not overlap; kCallbacks begins
// 0x200 bytes after kGenerator.
constexpr u32 kGenerator = 0x80720000;
constexpr u32 kCallbacks = 0x80720200;
constexpr u32 kParamFn = 0x80730000;
constexpr u32 kTable = 0x80740000;

// Fixture for single command streams. The stub at kParamFn lets a call made by command 0xEC be
// counted and its registers inspected afterwards.
class Commands : public Interp {
 protected:
  Commands() {
    blank(kGenerator);
    blank(kCallbacks);
    blank(kTable);
    f.stub(kParamFn);
  }
  // Reads three consecutive words as raw bits instead of floats. A float comparison would call NaN
  // unequal to itself and -0 equal to +0, hiding exactly the differences these cases look for.
  std::vector<u32> floats(u32 field) { return {u32_at(kP + field), u32_at(kP + field + 4), u32_at(kP + field + 8)}; }
};

// The low three bits of the command choose the components: 1 is x, 2 is y, 4 is z, and an operand
// follows for each chosen one in that order. So 0x86 = 0x80 + 2 + 4 takes y then z and leaves x
// alone. 0x80 and 0x90 set position and velocity; 0x88 and 0x98 add to them.
TEST_F(Commands, VectorCommands) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u32 field;
    std::vector<u32> before, after;
  };
  // Bit patterns that a careless float conversion would alter: a quiet NaN with a payload, a
  // signalling NaN and a denormal. The set commands must copy them unchanged, and the add in 0x9B
  // must hand the quiet NaN through while y still becomes 1.5 + 0.5 = 2.0.
  const u32 two = bits(2.0f), one_half = bits(1.5f), nan = 0x7FC00123, snan = 0x7F800001, den = 0x00000005;
  const Case cases[] = {
      {"0x80: no operand", {0x80}, pt::position, {two, two, two}, {two, two, two}},
      {"0x87: x, y, z",
       cat({{0x87}, be(1.0f), be(-2.0f), be(3.5f)}),
       pt::position,
       {0, 0, 0},
       {bits(1.0f), bits(-2.0f), bits(3.5f)}},
      {"0x86: y then z",
       cat({{0x86}, be(4.0f), be(5.0f)}),
       pt::position,
       {two, two, two},
       {two, bits(4.0f), bits(5.0f)}},
      {"0x85: x then z", cat({{0x85}, be_bits(snan), be_bits(den)}), pt::position, {0, 0, 0}, {snan, 0, den}},
      {"0x89: adds to x", cat({{0x89}, be(1.5f)}), pt::position, {two, two, two}, {bits(3.5f), two, two}},
      {"0x92: sets y of the velocity", cat({{0x92}, be_bits(nan)}), pt::velocity, {0, 0, 0}, {0, nan, 0}},
      {"0x98: no operand", {0x98}, pt::velocity, {two, two, two}, {two, two, two}},
      {"0x9C: +0 plus -0 stays +0", cat({{0x9C}, be(-0.0f)}), pt::velocity, {0, 0, 0}, {0, 0, 0}},
      {"0x9B: a quiet NaN operand",
       cat({{0x9B}, be_bits(nan), be(0.5f)}),
       pt::velocity,
       {one_half, one_half, 0},
       {nan, bits(2.0f), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.stream);
    for (u32 i = 0; i < 3; ++i) f.set_u32(kP + c.field + 4 * i, c.before[i]);
    f.set_u16(kP + pt::life, 1);  // dies after its stream: no motion changes the values
    run();
    EXPECT_EQ(floats(c.field), c.after);
    expect_consumed();
  }
}

// Pins the order of stores. The wait counter goes to 0 first, then each operand byte is copied to
// operand_word as it is read, and only then does the assembled word reach the particle.
TEST_F(Commands, FloatOperandWritesItsSlotScratchAndCursorInOrder) {
  make(cat({{0x81}, be_bits(0x11223344)}));
  run();
  std::vector<std::string> want{store16(kP + pt::waitFrames, 0),       store8(guest::operand_word, 0x11),
                                store8(guest::operand_word + 1, 0x22), store8(guest::operand_word + 2, 0x33),
                                store8(guest::operand_word + 3, 0x44), store(kP + pt::position, 0x11223344)};
  std::vector<std::string> got = stores();
  // Cuts off whatever the frame stores after the command. If there were too few stores, resize
  // would pad with empty strings and the comparison would still fail.
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(u32_at(guest::operand_word), 0x11223344u);
}

// Each command stores its operand and then keeps a flag telling whether the value has any effect:
// mask 1 for gravity other than 0, mask 2 for friction other than 1. The comparison is by float
// value, so -0 counts as 0, while NaN equals nothing and sets the flag.
TEST_F(Commands, GravityAndFriction) {
  struct Case {
    const char* what;
    u8 cmd;
    u32 operand;
    u32 flags_before, flags_after;
  };
  const Case cases[] = {
      {"gravity 0.5 sets bit 1", 0xA2, bits(0.5f), 0xF0, 0xF1},
      {"gravity -0 clears bit 1", 0xA2, 0x80000000, 0xF1, 0xF0},
      {"gravity +0 clears bit 1", 0xA2, 0, 0xFFFFF7FF, 0xFFFFF7FE},
      {"gravity NaN sets bit 1", 0xA2, 0x7FC00000, 0, 1},
      {"friction 1.0 clears bit 2", 0xA3, bits(1.0f), 0x12, 0x10},
      {"friction 0.999 sets bit 2", 0xA3, bits(0.999f), 0x10, 0x12},
      {"friction 1.001 sets bit 2", 0xA3, bits(1.001f), 0x10, 0x12},
      {"friction NaN sets bit 2", 0xA3, 0xFFC00000, 0x10, 0x12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{c.cmd}, be_bits(c.operand)}));
    f.set_u32(kP + pt::flags, c.flags_before);
    f.set_u16(kP + pt::life, 1);  // no motion: the friction bits would act on the velocity
    run();
    // The operand is kept bit for bit even when the flag is cleared: gravity -0 leaves 0x80000000
    // in the field, not 0.
    EXPECT_EQ(u32_at(kP + (c.cmd == 0xA2 ? pt::gravity : pt::friction)), c.operand);
    EXPECT_EQ(u32_at(kP + pt::flags), c.flags_after);
  }
}

// A count below 0x80 is one byte. With the top bit set, the low seven bits become the high byte of
// a two-byte count: 0x81 0x00 gives 0x01 << 8 | 0x00 = 0x100, and 0xFF 0xFF gives 0x7FFF. A count
// of zero applies the target to the size at once; any other leaves the size at 0.75 after this
// run, with the count not yet stepped.
TEST_F(Commands, SizeTarget) {
  struct Case {
    const char* what;
    std::vector<u8> count;
    u32 target;
    u16 frames;
    bool size_set;
    std::vector<u16> frame_stores;
  };
  const Case cases[] = {
      {"one-byte count", {0x05}, bits(2.5f), 5, false, {0x05}},
      {"two-byte count, stored raw first", {0x81, 0x00}, bits(2.5f), 0x100, false, {0x81, 0x100}},
      {"two-byte zero count", {0x80, 0x00}, bits(2.5f), 0, true, {0x80, 0}},
      {"zero count, a NaN copied bit for bit", {0x00}, 0x7F800055, 0, true, {0}},
      {"the largest count", {0xFF, 0xFF}, bits(1.0f), 0x7FFF, false, {0xFF, 0x7FFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{0xA0}, c.count, be_bits(c.target)}));
    f.set_f32(kP + pt::size, 0.75f);
    run();
    EXPECT_EQ(u16_at(kP + pt::sizeFrames), c.frames);
    EXPECT_EQ(u32_at(kP + pt::sizeTarget), c.target);
    EXPECT_EQ(u32_at(kP + pt::size), c.size_set ? c.target : bits(0.75f));
    // Collects every value written to sizeFrames, not just the last. For a two-byte count the raw
    // first byte lands in the field before the decoded value replaces it, so 0x81 0x00 must show
    // 0x81 and then 0x100.
    std::vector<u16> frame_stores;
    for (const auto& e : log)
      if (e.addr == kP + pt::sizeFrames) frame_stores.push_back(u16(e.data[0] << 8 | e.data[1]));
    EXPECT_EQ(frame_stores, c.frame_stores);
    expect_consumed();
  }
}

// Compares the whole sequence of flag stores, so the number of writes matters as well as the
// result. 0xAF and 0xB0 write twice, first clearing one bit and then setting the other: from
// 0x1060, 0xAF clears 0x40 to give 0x1020, then sets 0x20, which is already there. A command that
// changes nothing, such as 0xA1 without its bit, still stores once.
TEST_F(Commands, FlagCommands) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u32 before;
    std::vector<u32> flag_stores;
  };
  // For 0xE4 (bit 0x40000) and 0xE5 (bit 0x80000), the cases agree with a mode taken from the low
  // two bits of the operand: 0 clears, 1 sets, 2 toggles. Thus 5 & 3 = 1 sets and 0xFE & 3 = 2
  // toggles. Mode 3 draws a random number and has its own test.
  const Case cases[] = {
      {"0xAD", {0xAD}, 0x1000, {0x1080}},
      {"0xAD twice", {0xAD, 0xAD}, 0x1000, {0x1080, 0x1080}},
      {"0xAE", {0xAE}, 0x10E0, {0x1080}},
      {"0xAF from 0x60", {0xAF}, 0x1060, {0x1020, 0x1020}},
      {"0xB0 from 0", {0xB0}, 0x1000, {0x1000, 0x1040}},
      {"0xB1", {0xB1}, 0x1000, {0x1060}},
      {"0xA1 clears the texture bit", {0xA1}, 0x1401, {0x1001}},
      {"0xA1 without the bit", {0xA1}, 0x1001, {0x1001}},
      {"0xE2", {0xE2}, 0x1000, {0x1008}},
      {"0xE6", {0xE6}, 0x1000, {0x201000}},
      {"0xE7", {0xE7}, 0xFFFFF7FF, {0xFFDFF7FF}},
      {"0xE7 without the bit", {0xE7}, 0x1000, {0x1000}},
      {"0xE4 mode 0", {0xE4, 0x00}, 0xFFFFF7FF, {0xFFFBF7FF}},
      {"0xE4 mode 5 acts as 1", {0xE4, 0x05}, 0x1000, {0x41000}},
      {"0xE4 mode 0xFE toggles", {0xE4, 0xFE}, 0x41000, {0x1000}},
      {"0xE4 mode 2 twice", {0xE4, 0x02, 0xE4, 0x02}, 0x1000, {0x41000, 0x1000}},
      {"0xE5 mode 1", {0xE5, 0x01}, 0x1000, {0x81000}},
      {"0xE5 mode 2", {0xE5, 0x02}, 0x81000, {0x1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.stream);
    f.set_u32(kP + pt::flags, c.before);
    f.set_u16(kP + pt::life, 1);
    run();
    std::vector<u32> flag_stores;
    // Rebuilds each stored word from its logged bytes, most significant first, as guest memory is
    // big-endian.
    for (const auto& e : log)
      if (e.addr == kP + pt::flags)
        flag_stores.push_back(u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]);
    EXPECT_EQ(flag_stores, c.flag_stores);
    expect_consumed();
    // None of these modes may draw a random number; an extra draw would shift the sequence for
    // every later user of the generator.
    EXPECT_TRUE(f.calls_to(guest::TUL_Randf).empty());
  }
}

// Mode 3 clears the bit for a draw below 0.5 and sets it otherwise, whatever its earlier state.
// 0.5 itself sets it, and so does NaN, because NaN is not below anything.
TEST_F(Commands, RandomFlagModeDrawsOnceAndChoosesByHalf) {
  struct Case {
    u8 cmd;
    f64 draw;
    u32 before, after;
  };
  const Case cases[] = {{0xE4, 0.25, 0x40000, 0},
                        {0xE4, 0.5, 0, 0x40000},
                        {0xE5, 0.75, 0x80000, 0x80000},
                        {0xE5, 0.4999, 0, 0},
                        {0xE4, std::nan(""), 0, 0x40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.cmd, c.draw));
    make({c.cmd, 0x03});
    f.set_u32(kP + pt::flags, c.before);
    f.set_u16(kP + pt::life, 1);
    randf_values = {c.draw};
    // Recorded calls pile up over the cases, so the count is taken as a difference from this
    // point.
    const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
    run();
    EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + 1);
    EXPECT_EQ(u32_at(kP + pt::flags), c.after);
    // One store means the outcome is written in a single step, without the clear-then-set pair
    // that 0xAF and 0xB0 make.
    u32 flag_stores = 0;
    for (const auto& e : log) flag_stores += e.addr == kP + pt::flags;
    EXPECT_EQ(flag_stores, 1u);
  }
}

// A value below 0 switches the parameter off: flag 0x100000 is cleared and the old value stays.
// Any other value is stored bit for bit with the flag left on. Since -0 and NaN are not below 0,
// both are stored.
TEST_F(Commands, DrawParameter) {
  struct Case {
    const char* what;
    u32 value;
    u32 flags_after;
    u32 param_after;
  };
  const Case cases[] = {
      {"positive", bits(0.25f), 0x00100001, bits(0.25f)},
      {"-0 counts as not below 0", 0x80000000, 0x00100001, 0x80000000},
      {"NaN is not below 0", 0xFFC00001, 0x00100001, 0xFFC00001},
      {"negative clears the bit and keeps the value", bits(-1.0f), 0x00000001, bits(1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{0xE8}, be_bits(c.value)}));
    f.set_u32(kP + pt::flags, 0x00100001);
    // The earlier value differs from each operand, so a store made by mistake for -1.0 would show.
    f.set_f32(kP + pt::drawParam, 1.0f);
    f.set_u16(kP + pt::life, 1);
    run();
    EXPECT_EQ(u32_at(kP + pt::flags), c.flags_after);
    EXPECT_EQ(u32_at(kP + pt::drawParam), c.param_after);
    expect_consumed();
  }
}

// The operand of 0xE1 is an index counted from 1: 3 picks word 3 - 1 = 2 of the psCallback table,
// at kTable + 8. Index 0 removes the callback without looking at the table. 0xE3 stores its byte
// unchanged over the full range up to 255.
TEST_F(Commands, FrameCallbackAndPalette) {
  make({0xE1, 0x03, 0xE3, 0x07});
  f.set_u32(guest::psCallback, kTable);
  f.set_u32(kTable + 8, 0x80123458);
  f.set_u16(kP + pt::life, 1);  // the callback would run otherwise
  run();
  EXPECT_EQ(u32_at(kP + pt::frameCallback), 0x80123458u);
  EXPECT_EQ(u8_at(kP + pt::palIndex), 7);
  expect_consumed();

  make({0xE1, 0x00, 0xE3, 0xFF});
  f.set_u32(guest::psCallback, 0);  // not read for index 0
  f.set_u32(kP + pt::frameCallback, 0x80123458);
  f.set_u8(kP + pt::palIndex, 3);
  run();
  EXPECT_EQ(u32_at(kP + pt::frameCallback), 0u);
  EXPECT_EQ(u8_at(kP + pt::palIndex), 255);
  expect_consumed();
}

// With a null table, index 2 reads address 0 + (2 - 1) * 4 = 4, so the table pointer is used
// without a null test. Only the first 38 characters are compared, exactly the length of the
// expected text; anything reported after the address is ignored.
TEST_F(Commands, FrameCallbackWithoutTableIsAnUnmappedRead) {
  make({0xE1, 0x02});
  f.set_u32(guest::psCallback, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(); }).substr(0, 38), "unmapped read of 4 bytes at 0x00000004");
}

// 0xEC carries an index byte and a float. If the generator has callbacks and their word 2 is not
// 0, that function receives the particle, index and value, and the table is left alone even when
// present. Otherwise the value goes to entry index of paramTable, or nowhere if that pointer is 0.
TEST_F(Commands, SetParameter) {
  struct Case {
    const char* what;
    u32 callbacks;
    u32 param_fn;
    u32 table;
    bool called;
    bool stored;
  };
  const Case cases[] = {
      {"parameter function", kCallbacks, kParamFn | 2, kTable, true, false},
      {"callbacks without word 2, no table: nothing", kCallbacks, 0, 0, false, false},
      {"no callbacks: table store", 0, 0, kTable, false, true},
      {"word 2 of 0: table store", kCallbacks, 0, kTable, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{0xEC, 0x07}, be_bits(0x3FC00001)}));
    f.set_u16(kP + pt::life, 1);
    f.set_u32(kP + pt::generator, kGenerator);
    f.set_u32(kGenerator + gen::callbacks, c.callbacks);
    // Word 2 lies at offset 8. The first case adds 2 to the address, yet the call must still
    // arrive at kParamFn: a PowerPC branch through a register ignores the low two bits.
    f.set_u32(kCallbacks + 8, c.param_fn);
    f.set_u32(kP + pt::paramTable, c.table);
    // Clears what an earlier case stored, so a value found in the table belongs to this case.
    blank(kTable);
    const std::size_t before = f.calls_to(kParamFn).size();
    run();
    const auto calls = f.calls_to(kParamFn);
    // Must stop the test on a mismatch, because calls.back() below is undefined on an empty list.
    ASSERT_EQ(calls.size(), before + (c.called ? 1 : 0));
    if (c.called) {
      EXPECT_EQ(calls.back().arg(3), kP);
      EXPECT_EQ(calls.back().arg(4), 7u);
      EXPECT_EQ(ppc::stfs_bits(calls.back().farg(1)), 0x3FC00001u);
    }
    // Entry 7 of a table of words is at 7 * 4 = 28.
    EXPECT_EQ(u32_at(kTable + 28), c.stored ? 0x3FC00001u : 0u);
    expect_consumed();
  }
}

// The generator pointer is followed without a null test. With it at 0, the callbacks word is read
// at its bare offset, 0x58.
TEST_F(Commands, SetParameterWithoutGeneratorIsAnUnmappedRead) {
  make(cat({{0xEC, 0x01}, be(1.0f)}));
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(); }).substr(0, 38), "unmapped read of 4 bytes at 0x00000058");
}

// 0xFA stores the pass count and the offset of the body; 0xFB lowers the count and jumps back
// until it reaches 0. The count is a byte lowered before the test, so 0 wraps to 255 and the body
// runs 256 times. x gains 1.0 per pass and thereby counts them exactly.
TEST_F(Commands, Loops) {
  const std::vector<u8> add_one = cat({{0x89}, be(1.0f)});
  struct Case {
    const char* what;
    u8 count;
    f32 runs;
  };
  const Case cases[] = {{"three passes", 3, 3}, {"one pass", 1, 1}, {"zero means 256", 0, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{0x07, 0xFA, c.count}, add_one, {0xFB}}));  // a wait first: the loop offset is not 0
    f.set_u16(kP + pt::life, 2);
    run();
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), 1);
    // Skips the rest of the seven-frame wait: a counter of 1 runs out in the next frame, which
    // then reads on from offset 1.
    f.set_u16(kP + pt::waitFrames, 1);
    f.set_u16(kP + pt::life, 1);  // die after this frame's stream: no motion
    run();
    EXPECT_EQ(f32_at(kP + pt::position), c.runs);
    EXPECT_EQ(u8_at(kP + pt::loopCount), 0);
    // The body starts after the wait byte, 0xFA and its count, at offset 3.
    EXPECT_EQ(u16_at(kP + pt::loopOffset), 3);
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), stream_size + 1);
  }
}

TEST_F(Commands, LoopEndWithoutBeginRestartsTheStream) {
  // 0x89 <1> 0x02 0xFB: the first 0xFB makes the count 255 and jumps to offset 0.
  make(cat({{0x89}, be(1.0f), {0x02, 0xFB}}), false);
  f.set_u16(kP + pt::life, 1);
  run();
  EXPECT_EQ(f32_at(kP + pt::position), 1.0f);
  EXPECT_EQ(u16_at(kP + pt::cmdOffset), 6);
  EXPECT_EQ(u16_at(kP + pt::waitFrames), 2);
  // The first run used up the life of 1, so life and wait are set again to let the stream go on
  // from offset 6, the 0xFB.
  f.set_u16(kP + pt::life, 100);
  f.set_u16(kP + pt::waitFrames, 1);
  run();  // 0xFB: 255, back to 0; the body again, then the wait
  EXPECT_EQ(u8_at(kP + pt::loopCount), 255);
  EXPECT_EQ(u16_at(kP + pt::cmdOffset), 6);
}

// The loop state must survive between frames. Frame 1 sets the count to 2, adds 1 and waits. Frame
// 2 meets 0xFB, lowers the count to 1, jumps to offset 2 and adds again. Frame 3 lowers it to 0,
// falls through to the wait of 5 and stops at offset 10, the end of the stream.
TEST_F(Commands, LoopBodyWithAWaitSpansFrames) {
  make(cat({{0xFA, 0x02, 0x89}, be(1.0f), {0x01, 0xFB, 0x05}}), false);
  for (u32 frame = 0; frame < 3; ++frame) {
    f.set_u16(kP + pt::life, 1 + 100);
    run();
  }
  EXPECT_EQ(f32_at(kP + pt::position), 2.0f);
  EXPECT_EQ(u8_at(kP + pt::loopCount), 0);
  EXPECT_EQ(u16_at(kP + pt::waitFrames), 5);
  EXPECT_EQ(u16_at(kP + pt::cmdOffset), 10);
}

TEST_F(Commands, MarkAndJump) {
  // 0x89 <1> 0xFC 0x89 <1> 0x01 0xFD: the first frame adds 2, later frames 1 each.
  make(cat({{0x89}, be(1.0f), {0xFC, 0x89}, be(1.0f), {0x01, 0xFD}}), false);
  run();
  EXPECT_EQ(f32_at(kP + pt::position), 2.0f);
  // 0xFC at offset 5 marks the byte after itself, so the jump does not run the mark command again.
  EXPECT_EQ(u16_at(kP + pt::markOffset), 6);
  run();
  EXPECT_EQ(f32_at(kP + pt::position), 3.0f);
  EXPECT_EQ(u16_at(kP + pt::cmdOffset), 12);
  // A jump without a mark goes to offset 0.
  make(cat({{0x89}, be(1.0f), {0x01, 0xFD}}), false);
  run();
  run();
  EXPECT_EQ(f32_at(kP + pt::position), 2.0f);
  EXPECT_EQ(u16_at(kP + pt::cmdOffset), 6);
}

// Both commands end the particle at once: the stream stops after the command byte, life becomes 0,
// and the record is freed exactly once. The nonzero velocity and the following 0x81 would each
// change x if the frame went on.
TEST_F(Commands, ExpireEndsThePhaseAndTheLife) {
  for (const u8 cmd : {u8(0xFF), u8(0xFE)}) {
    SCOPED_TRACE(cmd);
    make(cat({{0x02, cmd, 0x81}, be(9.0f)}), false);
    f.set_u16(kP + pt::life, 500);
    f.set_u16(kP + pt::waitFrames, 1);
    f.set_f32(kP + pt::velocity, 1.0f);
    f.set_u16(kP + pt::cmdOffset, 1);  // start at the command
    const std::size_t frees = f.calls_to(guest::TUL_ObjFree).size();
    run();
    // These checks read the record after its release, so they depend on the free leaving its
    // fields in place.
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), 2);
    EXPECT_EQ(u16_at(kP + pt::waitFrames), 0);
    EXPECT_EQ(u16_at(kP + pt::life), 0);
    EXPECT_EQ(f32_at(kP + pt::position), 0.0f);  // neither the next command nor the motion ran
    EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), frees + 1);
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
