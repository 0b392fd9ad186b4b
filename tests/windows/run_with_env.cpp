// Starts a program with a prepared environment and waits until it and every
// process it started have ended, so that a test knows when nothing more can
// happen. Wine fills variables such as LOCALAPPDATA from its own registry;
// this sets them on the Windows side.
//
//   run_with_env [--cwd DIR] [--set NAME=VALUE]... [--unset NAME]...
//                [--output FILE] -- PROGRAM [ARGUMENT]...
//
// --output gives the program FILE as its standard output and error. Prints
// "exit=<code>" and ends with the program's exit status; 120 and up are this
// helper's own failures.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "process_start.hpp"

namespace {

int fail(const char *what) {
  std::fprintf(stderr, "run_with_env: %s failed (error %lu)\n", what, GetLastError());
  return 120;
}

// Waits until the job holds no more processes, at most timeout_ms.
bool wait_job_empty(HANDLE job, HANDLE port, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                  nullptr) &&
        info.ActiveProcesses == 0)
      return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline)
      return false;
    DWORD message = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED overlapped = nullptr;
    const DWORD slice = DWORD(deadline - now < 100 ? deadline - now : 100);
    if (GetQueuedCompletionStatus(port, &message, &key, &overlapped, slice) &&
        message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO)
      return true;
  }
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  std::wstring cwd, output, program;
  int i = 1;
  for (; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--")
      break;
    if (i + 1 >= argc)
      return fail("parsing the arguments");
    const std::wstring value = argv[++i];
    if (arg == L"--cwd") {
      cwd = value;
    } else if (arg == L"--output") {
      output = value;
    } else if (arg == L"--unset") {
      SetEnvironmentVariableW(value.c_str(), nullptr);
    } else if (arg == L"--set") {
      const auto eq = value.find(L'=');
      if (eq == std::wstring::npos || eq == 0)
        return fail("parsing --set");
      if (!SetEnvironmentVariableW(value.substr(0, eq).c_str(), value.c_str() + eq + 1))
        return fail("SetEnvironmentVariableW");
    } else {
      return fail("parsing the arguments");
    }
  }
  if (i + 2 > argc)
    return fail("finding the program after --");
  program = argv[i + 1];
  const std::vector<std::wstring> args(argv + i + 2, argv + argc);

  HANDLE out = nullptr;
  if (!output.empty()) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
      return fail("creating the output file");
  }

  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  if (!job || !port)
    return fail("creating the job");
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{job, port};
  SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &link, sizeof link);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (out) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = out;
    si.hStdError = out;
  }
  std::wstring cmdline = trivalis::command_line(L"\"" + program + L"\"", args);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.c_str(), cmdline.data(), nullptr, nullptr, out != nullptr,
                      CREATE_SUSPENDED, nullptr, cwd.empty() ? nullptr : cwd.c_str(), &si, &pi))
    return fail("CreateProcessW");
  if (!AssignProcessToJobObject(job, pi.hProcess)) {
    TerminateProcess(pi.hProcess, 1);
    return fail("AssignProcessToJobObject");
  }
  ResumeThread(pi.hThread);
  if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateJobObject(job, 1);
    return fail("waiting for the program");
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  if (!wait_job_empty(job, port, 30000)) {
    TerminateJobObject(job, 1);
    return fail("waiting for the started processes");
  }
  std::printf("exit=%lu\n", code);
  return int(code);
}
