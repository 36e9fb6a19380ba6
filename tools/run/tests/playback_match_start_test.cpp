// The match start under a replay's codes, as the run installs it with the
// built-in tables: the three codes word for word as we wrote them give the
// ported function its variant; a code with one word of its own keeps the
// function to its guest code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bare_sdk.h"
#include "replay/device.h"
#include "replay/patch_codes.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/symbols.h"
#include "run/playback_variants.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_patched_match_start_codes();

namespace korv::run::playback_match_start {
namespace {

// The three codes insert inside this function, at offsets 0x18, 0x1C and 0x198.
constexpr u32 kMatchStart = 0x8016E730;

// Marks the function as ported. The tests compare its address to see whether the entry was
// replaced; they never run it.
void port(rt::Cpu&) {}

// Reads `count` big-endian words from a symbol of the assembled code. The symbol's guest address
// less the base is its byte offset; nothing checks the range, so the code has to hold 4 * count
// bytes from there.
std::vector<u32> words(const char* symbol, u32 count) {
  const korv::testing::GuestCode& code = guest_code_patched_match_start_codes();
  const u32 at = code.symbol(symbol) - code.base;
  std::vector<u32> out;
  for (u32 i = 0; i < count; ++i) {
    const unsigned char* p = code.bytes.data() + at + 4 * i;
    out.push_back(u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]);
  }
  return out;
}

// Builds an insert code: 0xC2 in the top byte, then the low 25 bits of the address, so 0x8016E748
// gives 0xC216E748. A line is two words, which needs an even word count; 322 words are 161 lines.
// The count is taken before the vector is moved away.
replay::PatchCode insert(u32 addr, std::vector<u32> code) {
  const u32 lines = u32(code.size() / 2);
  return {0xC2000000 | (addr & 0x01FFFFFF), lines, std::move(code), true};
}

// Keeps the guest alive beside the result, so its function table can still be looked up after
// install returns.
struct Installed {
  VariantInstallation result;
  std::string printed;
  BareSdk bare;
};

Installed install(std::vector<replay::PatchCode> codes) {
  Installed out{{}, {}, BareSdk{}};
  rt::set_address_namer(*out.bare.cpu, [](u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  // The port has to be registered before the installation, which either replaces it or sends it
  // back to guest code.
  rt::register_fn(*out.bare.cpu, kMatchStart, port, rt::return_kind::none);
  replay::DeviceCodes device_codes;
  device_codes.replay.codes = std::move(codes);
  const std::vector<u32> ported = {kMatchStart};
  ::testing::internal::CaptureStderr();
  // Runs between the two capture calls, so the text holds what the installation prints and nothing
  // earlier.
  out.result = install_playback_variants(*out.bare.cpu, device_codes, true, ported, nullptr, builtin_variant_tables(),
                                         std::make_shared<bool>(false));
  out.printed = ::testing::internal::GetCapturedStderr();
  return out;
}

TEST(PlaybackMatchStart, OurCodesGiveTheVariantAndAnyOtherKeepsTheGuestCode) {
  const std::vector<u32> restore = words("restore_game_info", 322), send = words("send_game_info", 562),
                         home_run = words("home_run", 10);
  Installed fits = install({insert(0x8016E748, restore), insert(0x8016E74C, send), insert(0x8016E8C8, home_run)});
  EXPECT_EQ(fits.result.patched, (std::vector<u32>{kMatchStart}));
  EXPECT_TRUE(fits.result.kept.empty());
  EXPECT_NE(rt::lookup_fn(*fits.bare.cpu, kMatchStart)->host, port);
  // The variant keeps the return kind the port was registered with.
  EXPECT_EQ(rt::lookup_fn(*fits.bare.cpu, kMatchStart)->kind, rt::return_kind::none);
  EXPECT_NE(rt::lookup_fn(*fits.bare.cpu, kMatchStart)->mode, rt::fn_mode::interpret);
  EXPECT_EQ(fits.printed, "ported with playback's codes: 1 functions and stubs\n");

  std::vector<u32> other = send;
  // Byte offset 0x10 is word 4; one flipped bit there is enough to refuse the whole group.
  other.at(0x10 / 4) ^= 0x00010000;  // the recording gate's address
  // The second list leaves the middle code out: two fitting codes of three do not make the variant
  // either.
  for (const auto& codes :
       {std::vector<replay::PatchCode>{insert(0x8016E748, restore), insert(0x8016E74C, other),
                                       insert(0x8016E8C8, home_run)},
        std::vector<replay::PatchCode>{insert(0x8016E748, restore), insert(0x8016E8C8, home_run)}}) {
    Installed kept = install(codes);
    EXPECT_TRUE(kept.result.patched.empty());
    EXPECT_EQ(kept.result.kept, (std::vector<u32>{kMatchStart}));
    EXPECT_EQ(rt::lookup_fn(*kept.bare.cpu, kMatchStart)->mode, rt::fn_mode::interpret);
    EXPECT_EQ(kept.printed, "patched by playback's codes, so kept original: fn_8016E730\n");
  }
}

}  // namespace
}  // namespace korv::run::playback_match_start
