// The answer check on a machine that makes no namespaces for the download: it finds
// that out when it runs it and runs it under its keeper alone, which still ends every
// process the download started, and says so on stderr. This program stands in for
// such a machine with a seccomp filter of its own, which refuses first the mounts of
// the download's new root, then the user namespace itself, as containers and kernels
// that keep them from users do (a filter cannot be taken back, so the refusals add
// up, in the order of the test functions).
#include "MisbehavingDownload.h"
#include "update/AnswerCheck.h"
#include "update/VersionAnswer.h"

#include <QTest>

#include <cerrno>
#include <cstddef>
#include <initializer_list>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <vector>

using namespace updater;

namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArchitecture = 0;
#endif

// Installs a filter that takes the system calls of this machine's architecture to
// rules (each with the call's number loaded) and lets every other one through.
bool installFilter(std::initializer_list<sock_filter> rules)
{
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    program.insert(program.end(), rules);
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// Every mount fails with EPERM.
bool refuseMounts()
{
    return installFilter({
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mount, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    });
}

// A clone into a new user namespace fails with EPERM; clone3, whose flags a filter
// cannot read, is not there (ENOSYS), so that the C library uses clone instead.
bool refuseUserNamespaces()
{
    return installFilter({
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        // The flags are the first argument's low half (little-endian).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_NEWUSER, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    });
}

} // namespace

class AnswerCheckFallbackTest : public QObject {
    Q_OBJECT

private:
    // Runs a download that leaves a group, a daemon and a child with its output behind
    // and answers wrong: the check refuses it, it ran under its keeper alone, and none
    // of its processes is left.
    void runsUnderItsKeeperAlone(const char* reason)
    {
        MisbehavingDownloadInFolder download("all wrong");
        QVERIFY(download.isReady());
        MisbehavingRun& run = download.run();
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("the download runs without namespaces of its own: %1 (%2)")
                           .arg(QString::fromLatin1(reason), QString::fromLocal8Bit(strerror(EPERM)))));

        AnswerCheck answer(kVersionAnswerLimitMs);
        AnswerCheckEnds ended(answer);
        answer.start(download.path());
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        const QString left = run.killRunning();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: ") + left));
        const auto answered = ended.first();
        QVERIFY(!answered);
        QCOMPARE(answered.failure().description,
                 QStringLiteral("it did not answer --version with its title and version"));
        QCOMPARE(run.processes(), 23);
        QVERIFY(!run.ranInNamespaces());
    }

private slots:
    void initTestCase()
    {
        if (kArchitecture == 0)
            QSKIP("No seccomp filter for this architecture here.");
        if (!machineHasNamespaces())
            QSKIP("This machine makes no namespaces for the download in the first place.");
    }

    void whenItsMountsAreRefused()
    {
        QVERIFY(refuseMounts());
        runsUnderItsKeeperAlone(isolationStepText(IsolationStep::PrivateMounts));
    }

    void whenUserNamespacesAreRefused()
    {
        QVERIFY(refuseUserNamespaces());
        runsUnderItsKeeperAlone(isolationStepText(IsolationStep::Namespaces));
    }
};

QTEST_GUILESS_MAIN(AnswerCheckFallbackTest)
#include "test_answercheckfallback.moc"
