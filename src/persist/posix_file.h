#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

namespace keelmark {

// Closes what it holds, so that no way out of a save leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, for callers that must know whether the close succeeded.
    bool close();

private:
    void reset();
    int fd_;
};

// Every byte or nothing, from offset `at` on: a short write is a failure
// (errno says why), not something to hide.
bool writeAll(int fd, std::string_view bytes, off_t at = 0);

std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// A rename is only on the disk once its folder is; a file system that cannot
// flush a folder has nothing more to flush.
void syncFolder(const std::string& folder);

}  // namespace keelmark
