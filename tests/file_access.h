#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Running as root, permission bits do not stop a write; without the file-access override in the
// effective set they do, as for any user. The permitted set keeps it, so it can come back.
class WithoutFileAccessOverride
{
public:
    WithoutFileAccessOverride() { Set(false); }
    ~WithoutFileAccessOverride() { Set(true); }
    WithoutFileAccessOverride(const WithoutFileAccessOverride &) = delete;
    WithoutFileAccessOverride &operator=(const WithoutFileAccessOverride &) = delete;

private:
    static void Set(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0)
            return;
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective =
            on ? data[0].effective | (data[0].permitted & bits) : data[0].effective & ~bits;
        syscall(SYS_capset, &header, data);
    }
};
