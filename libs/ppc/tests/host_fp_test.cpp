#include <gtest/gtest.h>

#include "ppc/host_fp.h"

TEST(HostFp, TestThreadIsInGuestCompatibleMode) { EXPECT_EQ(korv::ppc::host_fp_problem(), ""); }
