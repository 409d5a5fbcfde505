#include "app/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

// The handler's shape as the library calls it: source file, line, function, error code, printf format.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaHandler);

void OnAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    std::string message = std::string("ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
                          (function ? function : "?") + ") " + text;
    if (err != 0) message += std::string(": ") + std::strerror(err < 0 ? -err : err);
    engine::Log::Debug(message);
}

}  // namespace

void RouteAlsaMessagesToLog() {
    // The handle stays open for the run: SDL loads the same library later and the handler must stay set.
    void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler")))
        set(&OnAlsaMessage);
}

}  // namespace app
