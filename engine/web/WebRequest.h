#pragma once
// GET requests for the game's own files. A request is sent, then completes on a later frame (the Engine
// pumps the WebRequestManager once per frame), never inside Send(). Only files inside the streamed-assets
// folder are served, as a "file://" URL or a plain path (absolute, or relative to that folder); anything
// else is refused. There is no network here: http(s) URLs fail with a connection error.
//
// WebRequest and WebRequestOperation are handles: copies share one request. Main-thread API.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* ToString(WebRequestResult result);

namespace web_detail {
struct RequestState;
}

class WebRequestOperation;

class WebRequest {
  public:
    WebRequest() = default;
    static WebRequest Get(std::string url);

    // Starts the request; a second call gives the same operation.
    WebRequestOperation Send();

    const std::string& Url() const;
    bool IsDone() const;
    WebRequestResult Result() const;
    // 200 on success, 404 for a missing file, 403 for a path outside the folder, 0 when nothing answered.
    long ResponseCode() const;
    // Empty on success.
    const std::string& Error() const;
    // The body (any bytes) once it succeeded; empty otherwise.
    const std::string& DownloadText() const;

    // Frees the body and every completion handler; a request still in flight then completes silently.
    void Release();
    bool IsValid() const;

  private:
    friend class WebRequestOperation;
    explicit WebRequest(std::shared_ptr<web_detail::RequestState> state) : state(std::move(state)) {}
    std::shared_ptr<web_detail::RequestState> state;
};

class WebRequestOperation {
  public:
    WebRequestOperation() = default;
    bool IsDone() const;
    WebRequest Request() const { return WebRequest(state); }
    // Runs `handler` on completion (during the pump, on the main thread); at once when already done. A
    // handler that outlives its owner must hold a Ref, not a raw pointer.
    void AddCompleted(std::function<void(const WebRequestOperation&)> handler) const;

  private:
    friend class WebRequest;
    friend class WebRequestManager;
    explicit WebRequestOperation(std::shared_ptr<web_detail::RequestState> state) : state(std::move(state)) {}
    std::shared_ptr<web_detail::RequestState> state;
};

// Completes sent requests. The running Engine owns one and installs it as Current().
class WebRequestManager {
  public:
    explicit WebRequestManager(std::filesystem::path streamingAssetsRoot);
    ~WebRequestManager();
    WebRequestManager(const WebRequestManager&) = delete;
    WebRequestManager& operator=(const WebRequestManager&) = delete;

    static WebRequestManager* Current();
    static void SetCurrent(WebRequestManager* manager);

    const std::filesystem::path& StreamingAssetsRoot() const { return root; }

    // Completes the requests sent before this call; requests sent by completion handlers wait for the next.
    void Pump();
    std::size_t PendingCount() const { return pending.size(); }

  private:
    friend class WebRequest;
    void Enqueue(std::shared_ptr<web_detail::RequestState> state) { pending.push_back(std::move(state)); }
    void Complete(web_detail::RequestState& state) const;

    std::filesystem::path root;
    std::vector<std::shared_ptr<web_detail::RequestState>> pending;
};

}  // namespace engine
