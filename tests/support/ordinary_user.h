#pragma once

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace keelmark::test {

// The user "nobody", whom no permission favours.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// Acts as an ordinary user for its lifetime when the tests run as root, so
// that the permissions of files and folders count; as anyone else it does
// nothing, since their own permissions count already.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        switched_ = ::setegid(kOrdinaryGroup) == 0 && ::seteuid(kOrdinaryUser) == 0;
    }
    ~OrdinaryUser()
    {
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when the tests run as root and could not give up its rights.
    bool ordinary() const { return switched_ || ::geteuid() != 0; }

    // Hands a file or folder made before the switch to the user the test runs as.
    static void handOver(const std::string& path)
    {
        if (::geteuid() == 0)
            (void)::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup);
    }

private:
    bool switched_ = false;
};

}  // namespace keelmark::test
