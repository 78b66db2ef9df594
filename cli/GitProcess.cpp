/*
 * Runs git with the given arguments through posix_spawnp, which searches PATH, and collects
 * through a pipe what it prints on standard output. The output is read to the end before the child
 * is waited for. A failed pipe, spawn or wait, or a nonzero exit, turns the result into nothing.
 */
#include "GitProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::optional<std::string> gitOutput(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::string program = "git";
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of git, except the copy dup2 makes onto its standard
    // output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Standard input from /dev/null keeps git from waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "git", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, std::size_t(n));
        }
    }
    ::close(pipeFds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    // Waited for only after the pipe is drained, so git never blocks on a full pipe while this
    // process waits.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}
