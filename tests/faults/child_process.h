#pragma once
// Programs started in a child process the test keeps hold of: to kill it at a
// moment of the test's choosing, to read its output through a pipe while it runs, or
// to run it under limits (a file size limit, another user) set up in the child alone.

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lotto::testing {

// Where the child's standard streams go: a descriptor of the test's, or /dev/null
// for -1. `extra`, when not -1, becomes the child's descriptor 3.
struct ChildStreams {
  int in = -1, out = -1, err = -1, extra = -1;
};

// Starts args[0] with the arguments; `prepare` runs in the child just before the
// program does, and when it returns false the child ends with status 77.
inline pid_t StartChild(const std::vector<std::string>& args, const ChildStreams& streams = {},
                        const std::function<bool()>& prepare = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_RDWR);
  const int targets[] = {streams.in, streams.out, streams.err};
  for (int fd = 0; fd < 3; ++fd) {
    if (::dup2(targets[fd] >= 0 ? targets[fd] : null, fd) < 0) ::_exit(126);
  }
  if (streams.extra >= 0 && ::dup2(streams.extra, 3) < 0) ::_exit(126);
  if (prepare && !prepare()) ::_exit(77);
  std::vector<std::string> all = args;
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// The child's exit status, or 128 + the signal that ended it.
inline int WaitForChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A descriptor that becomes readable once the child has ended (before it is reaped),
// for waiting on its end and on a moment at once; -1 when the system has none. By
// the system call: this glibc's header declares its wrapper for C alone.
inline int WatchExit(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
};

// Reads the pipes to their ends at once, so that a child writing much to one of them
// never waits on the other; one string per pipe.
inline std::vector<std::string> ReadToEnd(const std::vector<int>& fds) {
  std::vector<std::string> texts(fds.size());
  std::vector<pollfd> open;
  for (int fd : fds) open.push_back({fd, POLLIN, 0});
  std::size_t left = fds.size();
  while (left > 0) {
    if (::poll(open.data(), open.size(), -1) < 0) break;
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (open[i].fd < 0 || open[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i].append(buffer, static_cast<std::size_t>(n));
      } else {
        open[i].fd = -1;
        --left;
      }
    }
  }
  return texts;
}

// Reads from the pipe until a line starting with `prefix` has come whole, or the
// pipe ends, or the deadline passes; that line, or empty. What came is kept in `seen`.
inline std::string ReadUntilLine(int fd, const std::string& prefix, std::string& seen,
                                 std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    for (std::size_t at = 0; at < seen.size();) {
      const std::size_t newline = seen.find('\n', at);
      if (newline == std::string::npos) break;
      if (seen.compare(at, prefix.size(), prefix) == 0) return seen.substr(at, newline - at);
      at = newline + 1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return {};
    seen.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace lotto::testing
