#pragma once
// An owned file descriptor, and a write that does not stop halfway.

#include <cstdint>
#include <span>

namespace cw {

// Closes its descriptor when it goes; a negative descriptor (a failed open) owns nothing.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    // Closes now and gives close()'s result: a late write error of the file can surface here.
    int closeChecked();

  private:
    int fd_;
};

// Writes everything, resuming after partial writes and interruptions: 0, or an errno value.
int writeAll(int fd, std::span<const std::uint8_t> data);

}  // namespace cw
