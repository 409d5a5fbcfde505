#include "engine/backend/sdl/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine::sdl {

std::unique_ptr<VirtualDisplay> VirtualDisplay::Ensure(std::string& reason) {
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay());
    const char* current = std::getenv("DISPLAY");
    if (current != nullptr && *current != '\0' && DisplayAvailable()) {
        display->name = current;
        return display;
    }

    // Xvfb picks a free display number itself and writes it to the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        reason = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    // -noreset: without it the server restarts whenever its last client leaves, refusing the next one.
    const char* argv[] = {"Xvfb",         "-displayfd", "3",   "-screen",  "0",
                          "1280x1024x24", "-nolisten",  "tcp", "-noreset", nullptr};
    // The server gets the pipe as fd 3 and nothing else of ours: an inherited descriptor (a test runner's
    // output pipe, say) held open by a server that outlives us would keep whoever reads it waiting.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        reason = "no X display and Xvfb could not be started (is the xvfb package installed?)";
        return nullptr;
    }
    display->pid = pid;

    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        reason = "Xvfb started but reported no display";
        return nullptr;  // the destructor stops it
    }
    display->name = ":" + number;
    setenv("DISPLAY", display->name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_VIDEODRIVER", "x11", 0);  // the private server is X11; skip probing for Wayland
    if (!DisplayAvailable()) {
        reason = "Xvfb on " + display->name + " does not answer";
        return nullptr;
    }
    return display;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid > 0) StopChild(pid, std::chrono::seconds(2));
}

bool StopChild(int pid, std::chrono::milliseconds grace) {
    if (pid <= 0) return true;
    auto reaped = [pid] {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Gone already (reaped elsewhere, or never ours): nothing left to wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    };
    if (reaped()) return true;
    kill(pid, SIGTERM);
    // A server busy tearing down its clients may never act on TERM; the wait must stay bounded.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (reaped()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Log::Warning("Process " + std::to_string(pid) + " did not stop on SIGTERM; killing it");
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

}  // namespace engine::sdl
