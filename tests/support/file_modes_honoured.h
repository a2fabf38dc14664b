#pragma once
// File modes that hold for the test as for any player: while the object lives, the calling
// thread runs without the capabilities that let root read and write past them
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), as util-linux's setpriv would start it. A thread
// that never had them is left as it is.

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileModesHonoured {
public:
    FileModesHonoured() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_saved = ::syscall(SYS_capget, &m_header, m_data) == 0;
        if (!m_saved)
            return;
        __user_cap_data_struct lowered[2] = {m_data[0], m_data[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &m_header, lowered);
    }
    ~FileModesHonoured() {
        if (m_saved)
            ::syscall(SYS_capset, &m_header, m_data);
    }
    FileModesHonoured(const FileModesHonoured&) = delete;
    FileModesHonoured& operator=(const FileModesHonoured&) = delete;

    // True when a file without write permission cannot be opened for writing, which is the
    // premise of a test of what the store does with one; probed on `path`, an existing file.
    static bool ReadOnlyHolds(const char* path) {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_data[2]{};
    bool m_saved = false;
};
