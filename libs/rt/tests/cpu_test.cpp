#include <gtest/gtest.h>

#include "rt/cpu.h"

TEST(Cpu, Builds) { auto cpu = korv::rt::new_cpu(); }
