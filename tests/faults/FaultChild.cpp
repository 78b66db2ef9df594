/*
 * Runs test code in a forked child that is hobbled first by an optional file size limit, a drop to
 * the user nobody, or a seccomp filter that fails the sync calls. The child's standard error and
 * the body's message descriptor are the write end of one pipe. The parent reads that pipe to end
 * of file, then waits for the child and turns how it ended into a status, so the limits never
 * touch the test process.
 */
#include "FaultChild.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstddef>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kAuditArch = 0; // the fault cannot be set up here
#endif

// A seccomp filter answers the sync calls with EIO and lets every other call
// through. It stays in force across exec.
bool failSyncCalls()
{
    if (kAuditArch == 0) return false;
    // For fdatasync, the arch matches and jumps over the first allow, the fsync test fails and
    // falls through, and the fdatasync test jumps one step over the allow to the EIO return. A
    // call made under another architecture is allowed at once.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    // No-new-privileges must be set first, or a process without privileges may not install the
    // filter.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

bool applyLimits(const FaultLimits& limits)
{
    if (limits.fileSizeLimit) {
        // Ignored, the signal lets write() fail with EFBIG as a full disk
        // fails with ENOSPC, instead of killing the process.
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return false;
        struct rlimit rl {};
        rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(*limits.fileSizeLimit);
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return false;
    }
    if (limits.dropPrivileges) {
        // Groups and group are dropped before the user, since after setuid to nobody the other two
        // calls would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return false;
        if (::geteuid() == 0) return false;
    }
    if (limits.failSync && !failSyncCalls()) return false;
    return true;
}

} // namespace

void writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t n = text.size();
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        // A failed or zero-length write ends the loop, so the text may be cut short without
        // notice.
        if (put <= 0) return;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
}

FaultChildResult runFaultChild(const FaultLimits& limits, const std::function<int(int messageFd)>& body)
{
    FaultChildResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return result;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDERR_FILENO);
        if (!applyLimits(limits)) {
            writeAll(fds[1], "cannot set up the fault");
            _exit(kFaultSetupFailed);
        }
        // _exit: no destructors or exit handlers of the test program run twice.
        _exit(body(fds[1]));
    }
    ::close(fds[1]);
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    // For example, a child killed by signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
