// The mix update bit for bit against guest code written from its steps, in
// both floating-point modes: settings and factors from the usual ones to
// NaNs, tiny and huge factors, forced and unforced sends.
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_mix();

namespace korv::game::sub14b {
namespace {

// One row of inputs. Factors are raw single bits, so that NaN payloads and signalling NaNs reach
// guest memory without passing through a float conversion.
struct Settings {
  const char* name;
  u32 stream, group1, sfx, fade, send;
  u32 stream_factor, switch1, switch_sfx, pause47, pause1, loop;  // single bits
};

// kSNaN has a full exponent with the top fraction bit clear, which makes it signalling; kTiny is a
// denormal, 3 * 2^-149; kHuge is the largest finite single.
constexpr u32 kNaN = 0x7FC00000, kSNaN = 0x7F812345, kTiny = 0x00000003, kHuge = 0x7F7FFFFF, kInf = 0x7F800000;

// Send values probe the signed low byte: 200 becomes -56, 255 becomes -1 and 0x180 becomes -128.
// In the infinities row a fade of 0 makes k zero, and infinity times zero gives NaN.
const Settings kSettings[] = {
    {"defaults", 127, 127, 127, 127, 1, kOne, kOne, kOne, kOne, kOne, kOne},
    {"game pause", 127, 127, 127, 127, 1, kOne, kOne, kOne, kFifth, kFifth, kOne},
    {"loop channel", 100, 90, 80, 70, 200, 0x3F400000, kOne, kOne, kOne, kOne, kFifth},
    {"switches off", 127, 127, 127, 127, 255, kOne, 0, 0, kOne, kOne, kOne},
    {"negative settings", u32(-3), u32(-50), u32(-1), u32(-127), u32(-1), kOne, kOne, kOne, kOne, kOne, kOne},
    {"huge settings", 0x7FFFFFFF, 0x40000000, 0x3FFFFFFF, 0x7FFFFFFF, 0x180, kOne, kOne, kOne, kOne, kOne, kOne},
    {"NaN factors", 127, 127, 127, 127, 1, kNaN, kSNaN, kNaN, kOne, kOne, kOne},
    {"tiny factors", 127, 127, 127, 127, 1, kTiny, kTiny, kTiny, kTiny, kTiny, kTiny},
    {"huge factors", 127, 127, 127, 127, 1, kHuge, kHuge, kHuge, kHuge, kHuge, kHuge},
    {"infinities", 127, 127, 127, 0, 1, kInf, kInf, 0xFF800000, kInf, kInf, kInf},
    {"odd values", 33, 99, 13, 111, 0x7F, 0x3EAAAAAB, 0xBF800000, 0x3F7FFFFF, 0x3DCCCCCD, 0x3F19999A, 0x3E4CCCCC},
};

// The stream's last-sent word takes the full 32 bits of sent because it holds a float; the others
// take the low byte, the range of a level. The 0x99 in send_copy shows up if one side fails to
// overwrite it.
void set_up(rt::Cpu& c, const Settings& s, u32 sent) {
  const std::pair<u32, u32> words[] = {{g::stream_setting, s.stream},
                                       {g::group1_setting, s.group1},
                                       {g::sfx_setting, s.sfx},
                                       {g::fade, s.fade},
                                       {g::send, s.send},
                                       {g::stream_factor, s.stream_factor},
                                       {g::switch1, s.switch1},
                                       {g::switch_sfx, s.switch_sfx},
                                       {g::pause47, s.pause47},
                                       {g::pause1, s.pause1},
                                       {g::loop_factor, s.loop},
                                       {g::stream_sent, sent},
                                       {g::sent1, sent & 0xFF},
                                       {g::sent23, sent & 0xFF},
                                       {g::sent47, sent & 0xFF},
                                       {g::sent8, sent & 0xFF},
                                       {g::send_sent, sent & 0xFF},
                                       {g::send_copy, 0x99}};
  for (const auto& [a, v] : words) rt::write32(c, a, v);
}

void mix_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::StreamSetVolume, logged<ext::StreamSetVolume, 0, 1>, rt::return_kind::none);
  bench.register_port(ext::UpdateAllVolume, logged<ext::UpdateAllVolume, 3>, rt::return_kind::none);
  bench.register_port(ext::SetMixGroup, logged<ext::SetMixGroup, 3>, rt::return_kind::none);
}

// Eleven rows, three forces and three sent values give 99 cases, run in both modes. Force 2 must
// act like 0. For the defaults row, sent kOne equals the stream volume of 1.0 and 223 equals the
// levels of groups 2 to 8, so an unforced update skips those sends.
TEST(SoundMixLockstep, EverySettingAndForce) {
  for (const Settings& s : kSettings)
    for (const u32 force : {1u, 0u, 2u})
      for (const u32 sent : {0u, kOne, 223u}) {
        SCOPED_TRACE(fmt::format("{} force {} sent {:08X}", s.name, force, sent));
        check_both_modes(guest_code_sub14b_mix(), mix_callees, fn::mix_update, [&](rt::Cpu& c) {
          set_up(c, s, sent);
          c.regs.gpr[3] = force;
        });
      }
}

}  // namespace
}  // namespace korv::game::sub14b
