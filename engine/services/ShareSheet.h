#pragma once
// The share sheet. The desktop has none, so sharing is recorded and logged, and the result callback comes
// on a later frame (Pump, once per frame) with the result set for it (NotShared unless a test or setting
// chose another: nothing left the machine).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShareResult { Unknown, Shared, NotShared };
std::string_view ToString(ShareResult result);

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string url;
    std::string filePath;  // empty: no file
};

class ShareSheet {
  public:
    // result, the app the user picked ("" when none)
    using Callback = std::function<void(ShareResult result, const std::string& target)>;

    static ShareSheet* Current();
    static void SetCurrent(ShareSheet* sheet);

    // Records the request; the callback runs on a later Pump. A file that does not exist is logged as an
    // error and the callback gets NotShared.
    void Share(ShareRequest request, Callback callback);
    // Delivers the results of the requests made before this call.
    void Pump();

    void SetResult(ShareResult result, std::string target = {}) {
        nextResult = result;
        nextTarget = std::move(target);
    }
    const std::vector<ShareRequest>& Requests() const { return requests; }
    std::size_t PendingCount() const { return pending.size(); }

  private:
    struct Pending {
        Callback callback;
        ShareResult result;
        std::string target;
    };
    std::vector<ShareRequest> requests;
    std::vector<Pending> pending;
    ShareResult nextResult = ShareResult::NotShared;
    std::string nextTarget;
};

}  // namespace engine
