// Runs a Windows program and ends with the status that the program ended with, as Windows tells it.
//
//   wine wait_for_exit.exe PROGRAM.exe [ARGUMENT...]
//
// Once the last thread of a program has ended, Wine's server gives its process about half a second to leave, and
// kills it if it is still there. On a busy machine a process can take longer than that to leave after its program's
// end: a program all of whose tests passed was then reported killed (status 137). The status that the program ended
// with is kept with its process object, which this waiting parent holds, whatever becomes of the process afterwards;
// this program loads little that could be slow to leave.
//
// Under Wine a process that is killed from outside before its program has ended reads as having ended with 0, so a
// test program's run needs its closing line too, as scripts/lib/run-checked asks.
//
// A status of the system's own, such as a DLL that the loader did not find or an exception that nothing caught, reaches
// a script cut to its low byte, which names nothing; so this program says it whole, and what it means.
//
// The program runs in a job that ends with this process, so that ending this one, as a script does when it gives up
// on a run, ends the program too. It inherits the standard handles.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <type_traits>

namespace {

/// What this program ends with when it cannot run the program or learn how it ended.
constexpr DWORD kNotRunStatus = 127;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

/// The command line after the first argument, this program's name, as it was given: the program and its arguments.
wchar_t* ProgramCommandLine()
{
    wchar_t* rest = GetCommandLineW();
    if (*rest == L'"') {
        ++rest;
        while (*rest != L'\0' && *rest != L'"')
            ++rest;
        if (*rest == L'"')
            ++rest;
    } else {
        while (*rest != L'\0' && *rest != L' ' && *rest != L'\t')
            ++rest;
    }
    while (*rest == L' ' || *rest == L'\t')
        ++rest;
    return rest;
}

/// Statuses at or above this one are the system's, not a program's own exit code.
constexpr DWORD kFirstSystemStatus = 0x80000000;

struct StatusMeaning {
    DWORD status;
    const char* meaning;
};

/// The system's statuses with which a program can end before its first line, or without one of its own.
constexpr StatusMeaning kStatusMeanings[] = {
    {0xC0000005, "an access violation"},
    {0xC000001D, "an illegal instruction"},
    {0xC00000FD, "a stack overflow"},
    {0xC0000135, "a DLL that it needs was not found"},
    {0xC0000139, "a function that it imports was not found in its DLL"},
    {0xC0000142, "a DLL that it loads failed to start"},
    {0xC000007B, "an image of the wrong kind"},
    {0xC0000409, "a buffer overrun or a fast fail"},
};

/// Tells a status that the system gave, which a script would see only cut to its low byte.
void TellSystemStatus(DWORD status)
{
    const char* meaning = "a status of the system";
    for (const StatusMeaning& known : kStatusMeanings)
        if (known.status == status)
            meaning = known.meaning;
    std::fprintf(stderr, "wait_for_exit: the program ended with status 0x%08lX (%s)\n", status, meaning);
}

DWORD Fail(const char* what)
{
    std::fprintf(stderr, "wait_for_exit: %s (error %lu)\n", what, GetLastError());
    return kNotRunStatus;
}

DWORD Run()
{
    wchar_t* const commandLine = ProgramCommandLine();
    if (*commandLine == L'\0') {
        std::fputs("usage: wait_for_exit PROGRAM.exe [ARGUMENT...]\n", stderr);
        return kNotRunStatus;
    }

    const Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!job)
        return Fail("no job could be made for the program");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)))
        return Fail("the job could not be bound to this process");

    // Suspended until it is in the job, so that nothing it starts escapes it.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, /*bInheritHandles=*/TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &started))
        return Fail("the program could not be started");
    const Handle process(started.hProcess), thread(started.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        TerminateProcess(process.get(), kNotRunStatus);
        return Fail("the program could not be put in the job");
    }
    ResumeThread(thread.get());

    DWORD status = kNotRunStatus;
    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.get(), &status))
        return Fail("the program's end could not be learnt");
    if (status >= kFirstSystemStatus)
        TellSystemStatus(status);
    return status;
}

} // namespace

int main()
{
    return static_cast<int>(Run());
}
