// Storage of the core tests' allocator probe.
#include "tests/host/core_fixture.h"

int AllocatorProbe::failOn = 0;
int AllocatorProbe::requests = 0;
std::vector<size_t> AllocatorProbe::sizes;
