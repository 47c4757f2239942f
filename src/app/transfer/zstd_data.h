// Data compressed with zstd (Anki's newer packages), unpacked with a bound on its size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/transfer/unpack_problem.h"

namespace app {

struct Unpacked {
  std::string bytes;
  UnpackProblem problem = UnpackProblem::kNone;
};

// The frames' content; refused once it would grow beyond limit, whatever the frames declare.
Unpacked UnpackZstd(std::string_view compressed, std::size_t limit);

}  // namespace app
