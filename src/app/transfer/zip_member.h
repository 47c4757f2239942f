// One member of a zip archive from outside, read into memory with a bound on its size.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "app/transfer/unpack_problem.h"

namespace app {

struct ZipMember {
  std::string name;  // the candidate that was found; empty when none was
  std::string bytes;
  UnpackProblem problem = UnpackProblem::kNone;
};

// The first of the candidate names that the archive at path holds, with its bytes. A member
// that is or would unpack larger than limit is refused, whatever its entry declares.
ZipMember ReadZipMember(const std::string& path, std::span<const std::string_view> candidates,
                        std::size_t limit);

}  // namespace app
