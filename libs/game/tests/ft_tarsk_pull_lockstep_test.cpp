// Tarsk's pull toward the partner in lockstep against guest code written
// from its steps, in both floating-point modes: the fused offset behind the
// partner, the distance through the inline square root (zero, tiny, huge and
// not-a-number squares), the speed from it, the facing from the new x speed
// (zero and not a number face left), and no partner at all.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_pull_lockstep();

namespace korv::game::ft_tarsk_pull_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::kSda2;
using ft_quenti_lockstep::stand_in;

constexpr u32 kPull = 0x80120E68, kPartnerGObj = 0x80A60000, kPartnerFighter = 0x80A70000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kEntity, kNormalize, kNone };

struct TarskPullLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  TarskPullLockstep() : Bench(guest_code_ft_tarsk_pull_lockstep(), "vantor/ft/kinds/ftTarsk/fttarskspecialhi") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x8003418C, stand_in<0x8003418C, kEntity, 2, 0>, r3);
    port(0x8000D2EC, stand_in<0x8000D2EC, kNormalize, 1, 0>, f1);
    rt::write32(cpu(), kSda2 - 0x6FA0, bits(5.0f));
    rt::write32(cpu(), kSda2 - 0x6F98, 0x3FE00000);
    rt::write32(cpu(), kSda2 - 0x6F94, 0);
    rt::write32(cpu(), kPartnerGObj + 0x2C, kPartnerFighter);
    b_at(0xC, 0x82);
    attr(0x94, 1.7f);
    attr(0x98, 0.3f);
    answer(kEntity, kPartnerGObj);
  }
  ~TarskPullLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  void partner(f32 x, f32 y, f32 facing) {
    rt::write32(cpu(), kPartnerFighter + 0xB0, bits(x));
    rt::write32(cpu(), kPartnerFighter + 0xB4, bits(y));
    rt::write32(cpu(), kPartnerFighter + 0x2C, bits(facing));
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TarskPullLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(TarskPullLockstep, ThePullOverDistancesAndFacings) {
  struct Case {
    const char* what;
    f32 lx, ly, px, py, pf;
  } const cases[] = {
      {"plain", 1.1f, 2.2f, 7.3f, 9.9f, 1.0f},
      {"partner facing left", 1.1f, 2.2f, 7.3f, 9.9f, -1.0f},
      {"same place", 4.0f, 5.0f, 4.0f, 5.0f, 1.0f},
      {"x speed exactly zero", 0.0f, 0.0f, 3.0f, 1.0f, 1.0f},
      {"tiny distance", 1.0f, 1.0f, 1.0000001f, 1.0f, -1.0f},
      {"huge distance", -3e18f, 2e18f, 3e18f, -2e18f, 1.0f},
      {"square overflows", -3e30f, 0.0f, 3e30f, 0.0f, 1.0f},
      {"not a number", kNaN, 0.0f, 1.0f, 0.0f, 1.0f},
      {"odd facing", 1.1f, 2.2f, 7.3f, 9.9f, 0.7f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0xB0, k.lx);
    f_at(0xB4, k.ly);
    f_at(0x2C, 1.0f);
    f_at(0x88, 9.0f);
    partner(k.px, k.py, k.pf);
    check(kPull, k.what);
  }
}

TEST_P(TarskPullLockstep, NoPartnerChangesNothing) {
  answer(kEntity, 0);
  f_at(0x80, 2.0f);
  f_at(0x2C, -1.0f);
  check(kPull, "no partner");
}

}  // namespace
}  // namespace korv::game::ft_tarsk_pull_lockstep_test
