// SPDX-License-Identifier: GPL-3.0-or-later
// Programs that an end-to-end test starts: long-running ones it stops again whatever happens, and
// short commands whose output it reads, each with a time limit.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Environment = std::vector<std::string>;  // NAME=value entries

// The test's own environment without the named variables, with the settings added.
inline Environment environmentWith(const std::vector<std::string>& settings, const std::vector<std::string>& removed)
{
    Environment result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        bool drop = false;
        for (const std::string& gone : removed) drop = drop || name == gone;
        for (const std::string& setting : settings) drop = drop || name == setting.substr(0, setting.find('='));
        if (!drop) result.push_back(text);
    }
    result.insert(result.end(), settings.begin(), settings.end());
    return result;
}

// The full path of a program on PATH (or the name itself when it has a slash), empty if there is none.
inline std::string findProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::string();
}

// One started program. It dies with the test process (even one killed by a time-out), and the
// destructor stops it if it still runs.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // Output (standard output and error) goes to outputPath; passFd, if given, becomes descriptor 3.
    bool start(const std::vector<std::string>& arguments, const Environment& environment,
               const std::string& outputPath, int passFd = -1)
    {
        std::string program = findProgram(arguments.at(0));
        if (program.empty()) return false;
        // Everything the child needs is made before fork: after it only system calls are safe.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (output < 0) return false;
        pid_t parent = ::getpid();
        pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            ::setpgid(0, 0);
            int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ::dup2(input, 0);
            ::dup2(output, 1);
            ::dup2(output, 2);
            // dup2 onto itself would keep the close-on-exec mark.
            if (passFd == 3) ::fcntl(3, F_SETFD, 0);
            else if (passFd >= 0) ::dup2(passFd, 3);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(output);
        if (pid < 0) return false;
        pid_ = pid;
        exited_ = false;
        return true;
    }

    pid_t pid() const { return pid_; }

    bool running()
    {
        if (pid_ <= 0 || exited_) return false;
        int raw = 0;
        pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) note(raw);
        return !exited_;
    }

    // The exit status (128 + N for a signal N) once the program has ended within the limit.
    std::optional<int> waitForExit(milliseconds limit)
    {
        auto deadline = Clock::now() + limit;
        while (running() && Clock::now() < deadline) std::this_thread::sleep_for(milliseconds(20));
        if (pid_ > 0 && exited_) return status_;
        return std::nullopt;
    }

    // Asks the program to end, then makes it, with the rest of its process group.
    void stop()
    {
        if (!running()) return;
        ::kill(pid_, SIGTERM);
        if (waitForExit(milliseconds(10000))) return;
        ::kill(-pid_, SIGKILL);  // the group is still led by the program, so the number is still ours
        int raw = 0;
        if (::waitpid(pid_, &raw, 0) == pid_) note(raw);
    }

private:
    void note(int raw)
    {
        exited_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

struct CommandResult {
    int status = -1;  // -1: could not start or ran out of time
    std::string output;
};

// Runs a short command to its end and returns its standard output; one that takes longer than the
// limit is killed and counts as failed.
inline CommandResult runCommand(const std::vector<std::string>& arguments, const Environment& environment,
                                milliseconds limit = milliseconds(30000))
{
    CommandResult result;
    std::string program = findProgram(arguments.at(0));
    if (program.empty()) return result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        ::dup2(quiet, 0);
        ::dup2(pipeFds[1], 1);
        ::dup2(quiet, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return result;
    }
    auto deadline = Clock::now() + limit;
    bool timedOut = false;
    for (;;) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd entry{pipeFds[0], POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[65536];
        ssize_t count = ::read(pipeFds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        result.output.append(buffer, static_cast<size_t>(count));
    }
    ::close(pipeFds[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    result.status = timedOut ? -1 : WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Runs the command in the folder with standard output and error together, to its end or the limit.
inline CommandResult runWithErrors(const std::vector<std::string>& command, const std::string& folder = ".",
                                   milliseconds limit = milliseconds(240000))
{
    std::vector<std::string> shell = {"sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", folder};
    shell.insert(shell.end(), command.begin(), command.end());
    return runCommand(shell, environmentWith({}, {}), limit);
}

// The command as the test's user may run it without overriding the folders' rights: as root, without
// the capabilities that let root write where the rights say no.
inline std::vector<std::string> asPlainUser(std::vector<std::string> command)
{
    if (::geteuid() != 0) return command;
    command.insert(command.begin(), {"setpriv", "--bounding-set=-all", "--inh-caps=-all"});
    return command;
}

// Asks the condition again and again until it holds or the time is up.
template <typename Condition>
bool pollUntil(Condition condition, milliseconds limit, milliseconds interval = milliseconds(100))
{
    auto deadline = Clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace testing_support
