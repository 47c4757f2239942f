// What can keep a member of a package from being unpacked.
#pragma once

namespace app {

enum class UnpackProblem {
  kNone,
  kNotZip,      // the file is no zip archive
  kUnreadable,  // the file cannot be read
  kBroken,      // the archive or the compressed data is damaged, encrypted or of an unknown method
  kTooLarge,    // it is, or would unpack, larger than the bound
};

}  // namespace app
