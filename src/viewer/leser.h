// LESER: the full-screen text viewer, defined in viewer_text.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

inline constexpr std::string_view kLeserVersion = "LESER Version 2.30 vom 04.01.1999";

inline constexpr int kMaxCapacity = 1500;
inline constexpr std::size_t kLineWidth = 80;
// A line of this colour takes the colour of the line drawn above it.
inline constexpr std::uint8_t kColourAbove = 99;

// The container's header: 18 characters and the DOS end-of-file byte.
inline constexpr std::string_view kPackedHeader{"Ravu README V 1.00\x1A", 19};

struct ViewerLine {
  std::uint8_t colour = 0;
  std::string text;  // at most 80 characters
};

// A text of coloured lines, loaded from a scrambled container and shown until ESC.
class ViewerText {
 public:
  // Every line block is taken here, so that loading and scrolling allocate nothing.
  explicit ViewerText(int capacity);
  ViewerText(const ViewerText&) = delete;
  ViewerText& operator=(const ViewerText&) = delete;

  // title and key are cut to 80 characters; a container with a wrong header loads nothing.
  void LoadPacked(std::string_view title, std::string_view key, std::string_view data);
  void Unscramble(std::string_view key);
  void RunViewer();

  std::int16_t Loaded() const { return loaded_; }
  std::int16_t Capacity() const { return capacity_; }
  const std::string& Caption() const { return caption_; }
  // Line i, 1-based.
  const ViewerLine& Line(int i) const { return lines_[static_cast<std::size_t>(i - 1)]; }

 private:
  void DrawFooter() const;
  void DrawPage(int top) const;
  void DrawLine(int row, int i, int& remembered) const;

  std::int16_t loaded_ = 0;
  std::int16_t capacity_ = 0;
  std::vector<ViewerLine> lines_;
  std::string caption_;
};

}  // namespace viewer
