#include "sandbox/SystemCallAllowList.h"

#include <seccomp.h>

#include <sys/mman.h>
#include <unistd.h>

#include <initializer_list>
#include <optional>

namespace sandbox {
namespace {

class Filter {
public:
    Filter() : context_(seccomp_init(SCMP_ACT_KILL_PROCESS)) {}
    ~Filter()
    {
        if (context_)
            seccomp_release(context_);
    }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    explicit operator bool() const { return context_ != nullptr && ok_; }

    // Calls this machine does not have are passed over.
    void allow(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const int call = seccomp_syscall_resolve_name(name);
            if (call != __NR_SCMP_ERROR)
                add(SCMP_ACT_ALLOW, call, {});
        }
    }

    // Allowed when argument `index` is `value`, or, with a mask, when its masked bits
    // are.
    void allowWhen(const char* name, unsigned index, scmp_datum_t value, std::optional<scmp_datum_t> mask = {})
    {
        const int call = seccomp_syscall_resolve_name(name);
        const scmp_arg_cmp condition =
            mask ? scmp_arg_cmp{index, SCMP_CMP_MASKED_EQ, *mask, value} : scmp_arg_cmp{index, SCMP_CMP_EQ, value, 0};
        if (call != __NR_SCMP_ERROR)
            add(SCMP_ACT_ALLOW, call, {condition});
    }

    bool load() { return context_ && ok_ && seccomp_load(context_) == 0; }

private:
    void add(uint32_t action, int call, std::initializer_list<scmp_arg_cmp> conditions)
    {
        if (!context_)
            return;
        const int added = seccomp_rule_add_array(context_, action, call, unsigned(conditions.size()),
                                                 conditions.size() ? conditions.begin() : nullptr);
        ok_ = ok_ && added == 0;
    }

    scmp_filter_ctx context_;
    bool ok_ = true;
};

} // namespace

bool allowOnlyDecoderSystemCalls()
{
    Filter filter;
    // Its input and its output; standard error takes a sanitizer's report.
    filter.allowWhen("read", 0, STDIN_FILENO);
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        filter.allowWhen("write", 0, scmp_datum_t(output));
    // Memory, never executable.
    for (const char* call : {"mmap", "mprotect"})
        filter.allowWhen(call, 2, 0, PROT_EXEC);
    filter.allow({"munmap", "mremap", "brk", "madvise"});
    // The threads it started before (they wait and wake each other), and its end.
    filter.allow({"futex", "sched_yield", "gettid", "getpid", "rt_sigprocmask", "rt_sigreturn", "restart_syscall",
                  "clock_gettime", "clock_nanosleep", "nanosleep", "getrandom", "close", "exit", "exit_group"});
    // A signal to itself only (an abort).
    filter.allowWhen("tgkill", 0, scmp_datum_t(::getpid()));
    // Reading a limit, never setting one (the sanitizers read the stack's).
    filter.allow({"getrlimit"});
    filter.allowWhen("prlimit64", 2, 0);
    return filter.load();
}

} // namespace sandbox
