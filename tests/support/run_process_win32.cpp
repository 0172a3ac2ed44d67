#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "support/process_runner.h"

namespace {

// A run that takes longer than this is stuck; it is killed so that the test
// fails instead of hanging.
constexpr DWORD kTimeoutMs = 60000;

// One argument as the C runtime's parser gives it back: quoted only when it
// has to be, backslashes doubled only in front of a quote.
void append_quoted(std::string& line, const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = backslashes * 2 + 1;
        line.append(backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
}

bool same_name(const std::string& entry, const std::string& name) {
    if (entry.size() <= name.size() || entry[name.size()] != '=') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(entry[i])) != std::toupper(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The test's environment with extra_env laid over it (names without regard
// to case, as Windows has them), as one block of zero-terminated strings.
std::string environment_block(const std::vector<EnvVar>& extra_env) {
    std::vector<std::string> env;
    if (char* block = GetEnvironmentStringsA()) {
        for (const char* p = block; *p != '\0'; p += std::strlen(p) + 1) env.emplace_back(p);
        FreeEnvironmentStringsA(block);
    }
    for (const EnvVar& var : extra_env) {
        std::erase_if(env, [&](const std::string& entry) { return same_name(entry, var.name); });
        env.push_back(var.name + "=" + var.value);
    }
    std::string result;
    for (const std::string& entry : env) {
        result += entry;
        result += '\0';
    }
    result += '\0';
    return result;
}

void drain(HANDLE pipe, std::string* sink) {
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &n, nullptr) && n > 0) sink->append(chunk, n);
}

}  // namespace

namespace {

// Standard input: NUL, or a pipe that input is written into.
ProcessResult run(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir,
                  const std::vector<EnvVar>& extra_env, const std::string* input) {
    ProcessResult result;
    std::string line;
    append_quoted(line, program);
    for (const std::string& arg : args) {
        line += ' ';
        append_quoted(line, arg);
    }
    std::string env = environment_block(extra_env);

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    HANDLE err_read = nullptr;
    HANDLE err_write = nullptr;
    if (!CreatePipe(&out_read, &out_write, &inherit, 0)) return result;
    if (!CreatePipe(&err_read, &err_write, &inherit, 0)) {
        CloseHandle(out_read);
        CloseHandle(out_write);
        return result;
    }
    // Only the child's ends are inherited, or the pipes would never report
    // their end.
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    HANDLE null_in = INVALID_HANDLE_VALUE;
    HANDLE in_write = nullptr;
    if (input != nullptr) {
        if (!CreatePipe(&null_in, &in_write, &inherit, 0)) null_in = INVALID_HANDLE_VALUE;
        if (in_write != nullptr) SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    } else {
        null_in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null_in;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    // A bare name is looked up in PATH by the system.
    const bool has_folder = program.find_first_of("/\\:") != std::string::npos;
    // Under Wine a start now and then fails for no reason of ours while many
    // tests start programs at once; a few more tries tell that from a real
    // failure, which fails every time.
    BOOL created = FALSE;
    for (int attempt = 0; attempt < 5 && !created; ++attempt) {
        if (attempt > 0) Sleep(200);
        created = CreateProcessA(has_folder ? program.c_str() : nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                                 env.data(), working_dir.empty() ? nullptr : working_dir.c_str(), &startup,
                                 &process);
    }
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (null_in != INVALID_HANDLE_VALUE) CloseHandle(null_in);
    if (!created) {
        CloseHandle(out_read);
        CloseHandle(err_read);
        if (in_write != nullptr) CloseHandle(in_write);
        return result;
    }
    result.started = true;
    CloseHandle(process.hThread);
    // The input goes in from a thread of its own; a child that stops
    // reading early closes the pipe, and the writer gives up.
    std::thread feeder;
    if (in_write != nullptr) {
        feeder = std::thread([in_write, input] {
            std::size_t done = 0;
            while (done < input->size()) {
                DWORD n = 0;
                const std::size_t left = input->size() - done;
                const DWORD piece = left > 0x10000 ? 0x10000u : static_cast<DWORD>(left);
                if (!WriteFile(in_write, input->data() + done, piece, &n, nullptr) || n == 0) break;
                done += n;
            }
            CloseHandle(in_write);
        });
    }

    // Both pipes are drained together so that neither can fill up and stall
    // the child; they end when the child has gone.
    std::thread out_reader(drain, out_read, &result.out);
    std::thread err_reader(drain, err_read, &result.err);
    bool timed_out = WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0;
    if (timed_out) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    out_reader.join();
    err_reader.join();
    if (feeder.joinable()) feeder.join();
    CloseHandle(out_read);
    CloseHandle(err_read);
    DWORD code = 0;
    if (!timed_out && GetExitCodeProcess(process.hProcess, &code)) result.exit_status = static_cast<int>(code);
    CloseHandle(process.hProcess);
    return result;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, const std::vector<EnvVar>& extra_env) {
    return run(program, args, working_dir, extra_env, nullptr);
}

ProcessResult run_process_with_input(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& working_dir, const std::string& input,
                                     const std::vector<EnvVar>& extra_env) {
    return run(program, args, working_dir, extra_env, &input);
}
