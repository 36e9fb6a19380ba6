// Quantized paired-single loads and stores for every GQR type and scale.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "ppc/fp_bits.h"
#include "ppc/quantized.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::ppc {
namespace {

using rt::Cpu;

// A GQR from its four fields (scales as 6-bit fields).
u32 gqr(u32 load_type, u32 load_scale, u32 store_type, u32 store_scale) {
  // Load scale in bits 24 to 29, load type from bit 16, store scale in bits 8 to 13, store type
  // from bit 0. Nothing is masked, so arguments must fit their fields: type 4 with scale 63 for
  // loads gives 0x3F040000.
  return (load_scale << 24) | (load_type << 16) | (store_scale << 8) | store_type;
}

constexpr u32 kAddr = 0x80001000;

// The test framework builds a fresh fixture, and so a fresh processor, for each test; GQRs and
// memory don't carry over.
class Quantized : public ::testing::Test {
 protected:
  std::unique_ptr<Cpu> cpu = rt::new_cpu();

  // Writes byte by byte, so the tables below show memory exactly as the guest sees it, most
  // significant byte first.
  void put(u32 addr, std::vector<u8> bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) rt::write8(*cpu, addr + i, bytes[i]);
  }
  std::vector<u8> get(u32 addr, u32 n) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < n; ++i) bytes.push_back(rt::read8(*cpu, addr + i));
    return bytes;
  }
};

TEST_F(Quantized, LoadsEveryTypeAndScale) {
  struct Case {
    const char* what;
    u32 type, scale;
    std::vector<u8> bytes;
    bool w;
    f64 ps0, ps1;
  };
  // A load multiplies by 2^-scale, with the field read as a signed 6-bit number. Field 63 is -1,
  // so 255 becomes 510; field 32 is -32, so the s16 value -32768 becomes -2^15 * 2^32 = -2^47.
  const Case cases[] = {
      {"u8 scale 0", 4, 0, {0xFF, 0x01}, false, 255.0, 1.0},
      {"u8 scale 1", 4, 1, {0xFF, 0x02}, false, 127.5, 1.0},
      {"u8 scale field 63 (-1)", 4, 63, {0xFF, 0x03}, false, 510.0, 6.0},
      {"s8", 6, 0, {0x80, 0x7F}, false, -128.0, 127.0},
      {"u16", 5, 0, {0xFF, 0xFE, 0x00, 0x01}, false, 65534.0, 1.0},
      {"s16 scale field 32 (-32)", 7, 32, {0x80, 0x00, 0x00, 0x01}, false, -0x1p47, 0x1p32},
      {"s16 scale 31", 7, 31, {0x7F, 0xFF, 0xFF, 0xFF}, false, 32767 * 0x1p-31, -0x1p-31},
      {"float ignores the scale", 0, 5, {0x3F, 0x80, 0, 0, 0, 0, 0, 1}, false, 1.0, 0x1p-149},
      {"w reads one value, ps1 is 1.0", 4, 0, {0x07, 0x09}, true, 7.0, 1.0},
  };
  for (const Case& c : cases) {
    cpu->regs.gqr[2] = gqr(c.type, c.scale, 0, 0);
    put(kAddr, c.bytes);
    // A value no row expects, so a half that the load fails to write shows up.
    cpu->regs.fpr[5] = {-99.0, -99.0};
    psq_l(*cpu, kAddr, 5, c.w, 2);
    // Compares bit patterns, so a zero of the wrong sign or the slightest rounding fails.
    EXPECT_EQ(bits_of(cpu->regs.fpr[5].ps0), bits_of(c.ps0)) << c.what << ": ps0 " << cpu->regs.fpr[5].ps0;
    EXPECT_EQ(bits_of(cpu->regs.fpr[5].ps1), bits_of(c.ps1)) << c.what << ": ps1 " << cpu->regs.fpr[5].ps1;
  }
}

TEST_F(Quantized, FloatLoadKeepsSignallingNans) {
  cpu->regs.gqr[0] = gqr(0, 0, 0, 0);
  // 0x7F800001 is a signalling NaN. Moving its fraction bit up by 29 gives 0x20000000 in the
  // double; an ordinary conversion would also set the quiet bit. The second word is -0.0.
  put(kAddr, {0x7F, 0x80, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00});
  psq_l(*cpu, kAddr, 1, false, 0);
  EXPECT_EQ(bits_of(cpu->regs.fpr[1].ps0), 0x7FF0000020000000u);
  EXPECT_EQ(bits_of(cpu->regs.fpr[1].ps1), 0x8000000000000000u);
}

TEST_F(Quantized, LoadWithWNeverTouchesTheSecondValue) {
  // The last byte of RAM: a second value would lie outside it.
  cpu->regs.gqr[1] = gqr(4, 0, 0, 0);
  put(0x817FFFFF, {0x2A});
  psq_l(*cpu, 0x817FFFFF, 3, true, 1);
  EXPECT_EQ(cpu->regs.fpr[3].ps0, 42.0);
  EXPECT_EQ(cpu->regs.fpr[3].ps1, 1.0);
}

TEST_F(Quantized, LoadWritesNothingWhenTheSecondValueFails) {
  cpu->regs.gqr[1] = gqr(4, 0, 0, 0);
  put(0x817FFFFF, {0x2A});
  cpu->regs.fpr[3] = {-1.0, -2.0};
  // The first byte is readable and the second isn't. ps0 has to keep its old value too, so the
  // load must read both values before it writes either.
  EXPECT_EQ(fatal_text_of([&] { psq_l(*cpu, 0x817FFFFF, 3, false, 1); }), "unmapped read of 1 bytes at 0x81800000");
  EXPECT_EQ(cpu->regs.fpr[3].ps0, -1.0);
  EXPECT_EQ(cpu->regs.fpr[3].ps1, -2.0);
}

TEST_F(Quantized, StoresEveryTypeAndScale) {
  struct Case {
    const char* what;
    u32 type, scale;
    f64 ps0, ps1;
    std::vector<u8> bytes;
  };
  const f64 nan = double_of(kConsoleDefaultNan);
  // A store rounds to single, multiplies by 2^scale, truncates and clamps: 1.5 * 256 = 384 =
  // 0x0180. 1 - 2^-30 rounds to 1.0 first and so stores 1 and not 0, while 1e30 * 2^31 exceeds the
  // single range and clamps as infinity. In the last row 2^-130, below the smallest normal single,
  // is expected to store as zero.
  const Case cases[] = {
      {"u8 clamps above", 4, 0, 300.0, 2.9, {0xFF, 0x02}},
      {"u8 clamps below and truncates", 4, 0, -3.7, nan, {0x00, 0x00}},
      {"u16 scale 8", 5, 8, 1.5, 65535.9, {0x01, 0x80, 0xFF, 0xFF}},
      {"s16 clamps", 7, 0, -40000.0, 40000.0, {0x80, 0x00, 0x7F, 0xFF}},
      {"s8 truncates toward zero", 6, 0, -1.5, 127.9, {0xFF, 0x7F}},
      {"s8 scale field 63 (x0.5)", 6, 63, -3.0, 255.0, {0xFF, 0x7F}},
      {"s8 NaN", 6, 0, nan, -128.0, {0x00, 0x80}},
      {"u16 overflow to infinity clamps", 5, 31, 1e30, -1e30, {0xFF, 0xFF, 0x00, 0x00}},
      {"s16 rounds to single before scaling", 7, 0, 1.0 - 0x1p-30, 3.0, {0x00, 0x01, 0x00, 0x03}},
      {"float ignores the scale", 0, 9, 1.0, 0x1p-130, {0x3F, 0x80, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    cpu->regs.gqr[6] = gqr(0, 0, c.type, c.scale);
    cpu->regs.fpr[9] = {c.ps0, c.ps1};
    // The filler shows any byte written past the expected ones, which are padded with the same
    // value before the comparison.
    put(kAddr, std::vector<u8>(8, 0xEE));
    psq_st(*cpu, kAddr, 9, false, 6);
    std::vector<u8> expected = c.bytes;
    expected.resize(8, 0xEE);
    EXPECT_EQ(get(kAddr, 8), expected) << c.what;
  }
}

TEST_F(Quantized, StoreWithWWritesOneValue) {
  cpu->regs.gqr[4] = gqr(0, 0, 5, 0);
  // These are numbers, not bit patterns: 4660.0 stored as u16 gives the bytes 12 34.
  cpu->regs.fpr[2] = {0x1234, 0x5678};
  put(kAddr, {0xEE, 0xEE, 0xEE, 0xEE});
  psq_st(*cpu, kAddr, 2, true, 4);
  EXPECT_EQ(get(kAddr, 4), (std::vector<u8>{0x12, 0x34, 0xEE, 0xEE}));
}

TEST_F(Quantized, StoreWritesPs0BeforePs1) {
  cpu->regs.gqr[4] = gqr(0, 0, 4, 0);
  cpu->regs.fpr[2] = {5.0, 6.0};
  // Unlike a load, a failing store is not all or nothing: the first byte is in memory when the
  // second write fails.
  EXPECT_EQ(fatal_text_of([&] { psq_st(*cpu, 0x817FFFFF, 2, false, 4); }),
            "unmapped write of 1 bytes at 0x81800000");
  EXPECT_EQ(get(0x817FFFFF, 1), std::vector<u8>{0x05});
}

// Hardware addresses go through the sized accessors like any other store.
TEST_F(Quantized, StoreToHardwareUsesSizedWrites) {
  // Logs through a pointer because the processor takes ownership of the recorder, while the test
  // still has to read the log.
  struct Recorder : rt::Mmio {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    u32 read(Cpu&, u32, u32) override { return 0; }
    void write(Cpu&, u32 addr, u32 size, u32 value) override {
      log->push_back(fmt::format("{:08X}/{}={:X}", addr, size, value));
    }
  };
  std::vector<std::string> log;
  rt::set_mmio(*cpu, std::make_unique<Recorder>(&log));
  cpu->regs.gqr[7] = gqr(0, 0, 7, 0);
  cpu->regs.fpr[1] = {-2.0, 3.0};
  psq_st(*cpu, 0xCC008000, 1, false, 7);
  // Two writes of two bytes each, not one of four. The value passed on is cut to its size: -2
  // arrives as FFFE and not as FFFFFFFE.
  EXPECT_EQ(log, (std::vector<std::string>{"CC008000/2=FFFE", "CC008002/2=3"}));
}

TEST_F(Quantized, InvalidTypesAreFatal) {
  cpu->regs.fpr[1] = {-1.0, -2.0};
  put(kAddr, {1, 2, 3, 4, 5, 6, 7, 8});
  for (const u32 type : {1u, 2u, 3u}) {
    // The bad type goes into both fields, so one GQR value serves the load and the store.
    cpu->regs.gqr[3] = gqr(type, 0, type, 0);
    EXPECT_EQ(fatal_text_of([&] { psq_l(*cpu, kAddr, 1, false, 3); }),
              fmt::format("psq_l with invalid GQR3 load type {}", type));
    EXPECT_EQ(fatal_text_of([&] { psq_st(*cpu, kAddr, 1, false, 3); }),
              fmt::format("psq_st with invalid GQR3 store type {}", type));
  }
  // The failed instructions have to leave both the register and memory as they were.
  EXPECT_EQ(cpu->regs.fpr[1].ps0, -1.0);
  EXPECT_EQ(get(kAddr, 8), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Only the field the instruction uses matters.
  cpu->regs.gqr[5] = gqr(2, 0, 4, 0);
  // Store type 4 is valid, so this has to succeed although the load type in the same GQR isn't.
  psq_st(*cpu, kAddr, 1, true, 5);
  EXPECT_EQ(fatal_text_of([&] { psq_l(*cpu, kAddr, 1, false, 5); }), "psq_l with invalid GQR5 load type 2");
}

}  // namespace
}  // namespace korv::ppc
