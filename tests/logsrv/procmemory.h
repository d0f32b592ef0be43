// Committed private memory of this process (heap, thread stacks, ...), by a
// walk over its address space: the figure the log server's tests bound and
// the benchmark prints per idle connection.
#pragma once
#include <cstddef>

namespace logsrvtest {

size_t committedPrivateBytes();

}  // namespace logsrvtest
