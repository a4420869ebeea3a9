// run_tree COMMAND-LINE: runs a Windows command line as it stands, the way
// "Apps & features" runs an uninstall string, and waits until that process
// and every process it started have ended. An NSIS uninstaller copies itself
// to a temporary folder, starts the copy and ends at once; the copy does the
// work. The processes share a job, whose completion port says when the last
// one has gone. Exits with the first process's status.

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_tree COMMAND-LINE\n");
        return 2;
    }
    // Wine starts its desktop process (explorer.exe /desktop) with the first
    // program that needs the desktop, and ends it after the last; started
    // inside the job, it would wait for this program while this program waits
    // for it. Asked for here, it starts outside the job.
    GetDesktopWindow();
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{job, port};
    if (!job || !port
        || !SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association, sizeof(association))) {
        std::fprintf(stderr, "run_tree: no job with a completion port (error %lu)\n", GetLastError());
        return 1;
    }
    std::wstring commandLine = argv[1];
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Suspended until it is in the job, so that nothing it starts escapes.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "run_tree: cannot start the command line (error %lu)\n", GetLastError());
        return 1;
    }
    if (!AssignProcessToJobObject(job, process.hProcess)) {
        std::fprintf(stderr, "run_tree: cannot put the process into the job (error %lu)\n", GetLastError());
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    ResumeThread(process.hThread);
    DWORD message = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED detail = nullptr;
    // Two minutes is far more than any uninstaller here needs.
    while (message != JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
        if (!GetQueuedCompletionStatus(port, &message, &key, &detail, 120000)) {
            std::fprintf(stderr, "run_tree: processes of the command line still run after two minutes\n");
            return 1;
        }
    }
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return int(status);
}
