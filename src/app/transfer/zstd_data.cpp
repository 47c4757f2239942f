#include "app/transfer/zstd_data.h"

#include <zstd.h>

#include <memory>

namespace app {

namespace {

struct StreamFreer {
  void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

Unpacked Refused(UnpackProblem problem) { return {"", problem}; }

}  // namespace

Unpacked UnpackZstd(std::string_view compressed, std::size_t limit) {
  const unsigned long long declared = ZSTD_getFrameContentSize(compressed.data(), compressed.size());
  if (declared == ZSTD_CONTENTSIZE_ERROR) return Refused(UnpackProblem::kBroken);
  if (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared > limit) return Refused(UnpackProblem::kTooLarge);
  const std::unique_ptr<ZSTD_DStream, StreamFreer> stream(ZSTD_createDStream());
  if (!stream) return Refused(UnpackProblem::kBroken);
  Unpacked out;
  ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
  std::string chunk(ZSTD_DStreamOutSize(), '\0');
  // Goes on while input is left or the last frame still holds output back (its hint is
  // then not 0); a frame cut short gives no output at all and is refused.
  std::size_t hint = 1;
  while (in.pos < in.size || hint != 0) {
    ZSTD_outBuffer buffer{chunk.data(), chunk.size(), 0};
    const std::size_t before = in.pos;
    hint = ZSTD_decompressStream(stream.get(), &buffer, &in);
    if (ZSTD_isError(hint)) return Refused(UnpackProblem::kBroken);
    if (buffer.pos == 0 && in.pos == before) return Refused(UnpackProblem::kBroken);
    if (out.bytes.size() + buffer.pos > limit) return Refused(UnpackProblem::kTooLarge);
    out.bytes.append(chunk.data(), buffer.pos);
  }
  return out;
}

}  // namespace app
