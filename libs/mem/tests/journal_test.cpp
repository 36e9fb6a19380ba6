#include <gtest/gtest.h>

#include "mem/memory.h"

TEST(Memory, Builds) { korv::mem::Memory memory; }
