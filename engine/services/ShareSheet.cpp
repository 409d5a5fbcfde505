/*
 * Records share requests and queues one result for each, which Pump hands to the callbacks later.
 * The result is settled when Share is called, not when it is delivered.
 */
#include "engine/services/ShareSheet.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
ShareSheet* current = nullptr;
}

std::string_view ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
    }
    return "Unknown";
}

ShareSheet* ShareSheet::Current() {
    return current;
}
void ShareSheet::SetCurrent(ShareSheet* sheet) {
    current = sheet;
}

void ShareSheet::Share(ShareRequest request, Callback callback) {
    // Copied per request, so a later SetResult does not alter results already queued.
    ShareResult result = nextResult;
    std::string target = nextTarget;
    if (!request.filePath.empty()) {
        std::error_code ec;
        // The error_code overload reports failure without throwing; a directory counts as missing
        // too.
        if (!std::filesystem::is_regular_file(request.filePath, ec)) {
            Log::Error("Share: the file to share does not exist: " + request.filePath);
            result = ShareResult::NotShared;
            target.clear();
        }
    }
    Log::Info("Share: subject \"" + request.subject + "\", text \"" + request.text + "\", url \"" +
              request.url + "\"" +
              (request.filePath.empty() ? std::string() : ", file \"" + request.filePath + "\""));
    // The log line above still reads the request, so the move comes after it. This list is kept as
    // a history, whereas Pump empties pending.
    requests.push_back(std::move(request));
    pending.push_back({std::move(callback), result, std::move(target)});
}

void ShareSheet::Pump() {
    if (pending.empty()) return;
    std::vector<Pending> due;
    due.swap(pending);  // requests made by a callback wait for the next frame
    for (auto& p : due)
        if (p.callback) p.callback(p.result, p.target);
}

}  // namespace engine
