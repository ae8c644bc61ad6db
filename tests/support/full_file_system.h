#pragma once

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace keelmark::test {

// A tiny tmpfs over a folder of the test's own, filled to the last byte, for
// as long as it lives: every write into it fails as on a full disk. Only root
// may mount; otherwise why() says what stopped it.
class FullFileSystem {
public:
    explicit FullFileSystem(std::string folder) : folder_(std::move(folder))
    {
        if (::mount("keelmark-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0) {
            why_ = std::string("no tmpfs could be mounted: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        std::ofstream filler(folder_ + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
            ;
    }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace keelmark::test
