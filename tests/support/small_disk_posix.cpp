/*
 * Mounts a tmpfs of limited size over a folder, inside a mount namespace entered once per process,
 * and detaches it when the object goes. The user check, the namespace and the mount follow in that
 * order, and the first to fail puts its reason in *why.
 */
#include "support/small_disk_posix.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Once per process: a mount namespace whose mounts do not reach the
// system's.
bool own_mount_namespace(std::string* why) {
    // -1 is untried, 0 failed, 1 ready; a failure is kept, so later calls repeat its reason
    // without trying again.
    static int result = -1;
    static std::string reason;
    if (result < 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            reason = std::string("no mount namespace of its own: ") + std::strerror(errno);
            result = 0;
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason = std::string("mounts cannot be made private: ") + std::strerror(errno);
            result = 0;
        } else {
            result = 1;
        }
    }
    if (result == 0) *why = reason;
    return result == 1;
}

}  // namespace

bool SmallDisk::mount(const std::filesystem::path& folder, std::size_t bytes, std::string* why) {
    if (geteuid() != 0) {
        *why = "mounting a small tmpfs needs the superuser";
        return false;
    }
    if (!own_mount_namespace(why)) return false;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("grix-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        *why = std::string("a tmpfs cannot be mounted: ") + std::strerror(errno);
        return false;
    }
    mounted_ = folder;
    return true;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH takes the mount off the folder even while files on it are still open.
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
}
