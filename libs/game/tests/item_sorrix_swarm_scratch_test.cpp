// The swarm creature's conversions on the port fixture: the scratch
// doublewords of the emitter and of the member spawn hold, after return, the
// truncated span and the converted draw in the slots each edge uses.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sorrix_swarm_scratch_test {
namespace item_sorrix_swarm_scratch_test {
namespace {

// Runs the emitter and the spawn with fixed bounds and a chosen draw, then reads the words their
// stack frames left behind. The fixture's random stub answers with the edge first and the draw
// afterwards, and run resets that count. After the return, stack_word finds a slot from the frame
// size, which works because the old frame still lies untouched below the stack top.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kCamTop = 0x80224A80, kCamBottom = 0x80224A98;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kEmitter = 0x802CE8D0, kSpawn = 0x802CED54;

struct SorrixScratch : ::testing::Test {
  SorrixScratch() {
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_f64(0x804DD408, 4503601774854144.0);  // 2^52 + 2^31
    f.set_f32(0x804DD410, 2.0f);
    f.set_f32(0x804DD414, 0.5f);
    // The emitter's sound draw also gets the second answer; nothing here depends on it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = calls == 0 ? edge : drawn;
      ++calls;
    });
    f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {200.0, 200.0}; });
    f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-200.5, -200.5}; });
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {150.0, 150.0}; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.25, -100.25}; });
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {61.0, 61.0}; });
    f.stub(kCamBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-20.0, -20.0}; });
    for (const u32 callee : {0x8000D4F8u, 0x8000DB00u, 0x80022C30u, 0x800307ACu, 0x80268B18u, 0x80268E5Cu, 0x8026AE84u,
                             0x8026BB88u, 0x80272980u, 0x80371D9Cu})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itsorrix");
  }
  // The stack grows downwards, so a frame of the given size starts that far below the top. The
  // size has to equal what the step reserves: 104 bytes for the emitter, 128 for the spawn.
  u32 stack_word(u32 frame, u32 offset) { return rt::read32(f.cpu(), testing::kStackTop - frame + offset); }
  void run(u32 fn) {
    calls = 0;
    item_smoke::run(f, fn, kGObj);
  }
  testing::PortFixture f;
  u32 edge = 0, drawn = 0, calls = 0;
};

TEST_F(SorrixScratch, EmitterTruncatesAndConvertsThroughTheSlotsOfItsEdge) {
  struct Case {
    u32 edge, span, truncated_at, converted_at;
  };
  // Heights span trunc(150 - -100.25) = 250, widths trunc(200 - -200.5) = 400.
  const Case cases[] = {{0, 250, 0x48, 0x40}, {1, 250, 0x40, 0x48}, {2, 400, 0x40, 0x48}, {3, 400, 0x40, 0x48}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edge);
    edge = k.edge;
    drawn = 0xFFFFFFF9;
    run(kEmitter);
    // The integer is the low word of the doubleword, hence the + 4; the high word of such a
    // conversion is not defined and goes unchecked.
    EXPECT_EQ(stack_word(104, k.truncated_at + 4), k.span);
    EXPECT_EQ(stack_word(104, k.converted_at), 0x43300000u);
    // The draw with its sign bit flipped: 0xFFFFFFF9 becomes 0x7FFFFFF9.
    EXPECT_EQ(stack_word(104, k.converted_at + 4), 0x7FFFFFF9u);
  }
}

TEST_F(SorrixScratch, SpawnTruncatesAndConvertsThroughTheSlotsOfItsEdge) {
  struct Case {
    u32 edge, truncated_at, converted_at;
  };
  const Case cases[] = {{0, 0x68, 0x60}, {1, 0x68, 0x60}, {2, 0x60, 0x68}, {3, 0x60, 0x68}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edge);
    // The spawn doesn't draw its edge but reads the one the emitter stored.
    f.set_u32(kItem + 0xE58, k.edge);
    // The stub's first answer comes from this member, so the draw goes here.
    edge = 0x80000005;  // the only draw here
    run(kSpawn);
    EXPECT_EQ(stack_word(128, k.truncated_at + 4), 40u);  // (61 - -20) / 2 = 40.5
    EXPECT_EQ(stack_word(128, k.converted_at), 0x43300000u);
    EXPECT_EQ(stack_word(128, k.converted_at + 4), 0x00000005u);
  }
}

}  // namespace
}  // namespace item_sorrix_swarm_scratch_test
}  // namespace korv::game::item_sorrix_swarm_scratch_test
