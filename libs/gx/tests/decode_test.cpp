#include "gx/decode.h"

#include <gtest/gtest.h>

#include "gx/testing/fake_host.h"
#include "gx/testing/stream_builder.h"

namespace korv::gx {
namespace {

TEST(Decode, Placeholder) {
  GxState state = new_gx_state();
  testing::FakeHost host;
  std::vector<FifoEvent> events;
  testing::StreamBuilder s;
  s.cp(0x50, 0x200);
  feed_fifo(state, host, s.bytes(), events, false);
  EXPECT_EQ(state.cp[0x50], 0x200u);
}

}  // namespace
}  // namespace korv::gx
