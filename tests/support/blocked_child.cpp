/*
 * Forks a child that runs the action with a replace seam installed, and holds it at the chosen
 * step by a one-byte handshake. The child writes to ready and then blocks reading go; the parent
 * waits with WaitUntilBlocked, acts, then calls Release and Wait. The destructor kills and reaps a
 * child not yet waited for.
 */
#include "tests/support/blocked_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

BlockedChild::BlockedChild(platform::ReplaceStep step, std::string targetEnd,
                           const std::function<int()>& action, platform::ReplaceSeam faults) {
    // A socket for the release: sending to a child that a signal has ended
    // must not end the test with SIGPIPE.
    int ready[2], go[2];
    if (pipe(ready) != 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, go) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(go[1]);
        platform::SetReplaceSeam([=](platform::ReplaceStep at, const std::string& target) {
            const bool here =
                at == step && target.size() >= targetEnd.size() &&
                target.compare(target.size() - targetEnd.size(), targetEnd.size(), targetEnd) == 0;
            if (!here) {
                return faults ? faults(at, target) : 0;
            }
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(go[0], &byte, 1);
            return 0;
        });
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // inherited from the test process.
        _exit(action());
    }
    // With the parent's copy closed, a child that ends early leaves ready at end of file: poll
    // wakes, read returns 0 and WaitUntilBlocked returns false without the full 20 s.
    close(ready[1]);
    close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
}

BlockedChild::~BlockedChild() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (ready_ >= 0) {
        close(ready_);
    }
    if (go_ >= 0) {
        close(go_);
    }
}

bool BlockedChild::WaitUntilBlocked() {
    pollfd fd{ready_, POLLIN, 0};
    char byte = 0;
    return poll(&fd, 1, 20'000) == 1 && read(ready_, &byte, 1) == 1;
}

void BlockedChild::Signal(int signal) const {
    kill(pid_, signal);
}

void BlockedChild::Release() {
    char byte = 1;
    (void)!send(go_, &byte, 1, MSG_NOSIGNAL);
}

int BlockedChild::Wait() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        // Forgotten once reaped, so the destructor does not signal an id the system may have
        // reused.
        pid_ = -1;
    }
    return status;
}

}  // namespace testsupport
