/*
 * Serves GET requests from a local folder by passing one shared RequestState from the handles to a
 * manager. Send() marks the state as sent and queues it with the current WebRequestManager; a
 * later Pump() resolves the URL to a file, reads it into the state, sets the done flag and runs
 * the completion handlers. The accessors read that same state, so copies of a handle see the same
 * outcome. A manager has to be installed with SetCurrent() before the first Send().
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <system_error>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace web_detail {

// Held by shared_ptr from the handles and, between Send() and Pump(), from the manager's queue, so
// dropping the handles does not cancel a sent request.
struct RequestState {
    std::string url;
    bool sent = false;
    bool done = false;
    bool released = false;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;
    std::vector<std::function<void()>> completed;
};

}  // namespace web_detail

namespace {

// Not an owner. The release store pairs with the acquire load, so a thread that reads the pointer
// also sees the manager's construction.
std::atomic<WebRequestManager*> current{nullptr};
const std::string empty;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // A char holding a byte above 0x7F can be negative, and tolower is undefined for
               // such values.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%20" -> " "; nullopt for a broken escape or an encoded NUL.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // For "%41", hi is 4 and lo is 1, giving 65, 'A'. A text that ends too early, such as
        // "%4", leaves lo at -1 and is refused.
        int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Leaves done alone; the caller sets it once the rest of the state is final.
void Finish(web_detail::RequestState& s, WebRequestResult result, long code, std::string error) {
    s.result = result;
    s.responseCode = code;
    s.error = std::move(error);
}

}  // namespace

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

WebRequest WebRequest::Get(std::string url) {
    auto state = std::make_shared<web_detail::RequestState>();
    state->url = std::move(url);
    return WebRequest(std::move(state));
}

WebRequestOperation WebRequest::Send() {
    if (!IsValid()) {
        Log::Error("WebRequest::Send on a released or empty request");
        return WebRequestOperation();
    }
    if (state->sent) return WebRequestOperation(state);
    state->sent = true;
    WebRequestManager* manager = WebRequestManager::Current();
    if (!manager) {
        // No frame loop will ever pump it, so it fails now rather than hang.
        Finish(*state, WebRequestResult::ConnectionError, 0, "No web request manager is installed");
        // No handler can be waiting yet, since an operation to add one to first comes from Send();
        // one added later runs at once because done is set.
        state->done = true;
        Log::Error("WebRequest " + state->url + ": no web request manager is installed");
    } else {
        manager->Enqueue(state);
    }
    return WebRequestOperation(state);
}

const std::string& WebRequest::Url() const {
    return state ? state->url : empty;
}
bool WebRequest::IsDone() const {
    return state && state->done;
}
WebRequestResult WebRequest::Result() const {
    return state ? state->result : WebRequestResult::InProgress;
}
long WebRequest::ResponseCode() const {
    return state ? state->responseCode : 0;
}
const std::string& WebRequest::Error() const {
    return state ? state->error : empty;
}
const std::string& WebRequest::DownloadText() const {
    return state ? state->text : empty;
}
bool WebRequest::IsValid() const {
    return state && !state->released;
}

void WebRequest::Release() {
    if (!state) return;
    // The flag reaches the other copies and the queue: Pump() skips a released state, so one
    // released before its turn stays InProgress and never becomes done.
    state->released = true;
    state->text.clear();
    state->text.shrink_to_fit();
    state->completed.clear();
    state.reset();
}

bool WebRequestOperation::IsDone() const {
    return state && state->done;
}

void WebRequestOperation::AddCompleted(std::function<void(const WebRequestOperation&)> handler) const {
    if (!state || state->released || !handler) return;
    if (state->done) {
        handler(*this);
        return;
    }
    // A strong pointer here would make the state own a handler that owns the state, and neither
    // would be freed while the handler stays stored.
    std::weak_ptr<web_detail::RequestState> weak = state;
    state->completed.push_back([weak, handler = std::move(handler)] {
        if (auto s = weak.lock()) handler(WebRequestOperation(s));
    });
}

WebRequestManager::WebRequestManager(std::filesystem::path streamingAssetsRoot)
    : root(std::move(streamingAssetsRoot)) {}

WebRequestManager::~WebRequestManager() {
    // Another manager may have been installed since, and that one must stay current.
    if (Current() == this) SetCurrent(nullptr);
}

WebRequestManager* WebRequestManager::Current() {
    return current.load(std::memory_order_acquire);
}
void WebRequestManager::SetCurrent(WebRequestManager* manager) {
    current.store(manager, std::memory_order_release);
}

void WebRequestManager::Complete(web_detail::RequestState& s) const {
    const std::string& url = s.url;
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        return Finish(
            s, WebRequestResult::ConnectionError, 0,
            "Cannot connect to destination host: this build makes no network requests (" + url + ")");
    }

    std::filesystem::path file;
    if (StartsWithNoCase(url, "file://")) {
        std::string_view rest = std::string_view(url).substr(7);
        if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
        std::optional<std::string> decoded = PercentDecode(rest);
        if (rest.empty() || rest.front() != '/' || !decoded)
            return Finish(s, WebRequestResult::ConnectionError, 0, "Malformed URL: " + url);
        file = *decoded;
    } else if (url.find("://") != std::string::npos) {
        return Finish(s, WebRequestResult::ConnectionError, 0, "Unsupported URL scheme: " + url);
    } else if (url.empty()) {
        return Finish(s, WebRequestResult::ConnectionError, 0, "Malformed URL: the URL is empty");
    } else {
        file = url;
        if (file.is_relative()) {
            std::string why;
            auto joined = JoinInside(root, url, &why);
            if (!joined)
                return Finish(s, WebRequestResult::ProtocolError, 403,
                              "HTTP/1.1 403 Forbidden: " + url + ": " + why);
            file = *joined;
        }
    }

    // Applies to absolute paths and file URLs too, and after decoding, so "%2e%2e" is judged as
    // "..".
    if (!IsInsideFolder(root, file))
        return Finish(s, WebRequestResult::ProtocolError, 403,
                      "HTTP/1.1 403 Forbidden: " + file.string() + " is outside the streamed assets folder");
    std::error_code ec;
    // The error_code overload does not throw; a folder or a failed lookup also ends as 404.
    if (!std::filesystem::is_regular_file(file, ec))
        return Finish(s, WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found: " + file.string());
    std::string error;
    if (!ReadWholeFile(file, s.text, error)) {
        // Drops any part already read, so the text stays empty unless the request succeeded.
        s.text.clear();
        return Finish(s, WebRequestResult::DataProcessingError, 200, "Cannot receive the body: " + error);
    }
    Finish(s, WebRequestResult::Success, 200, {});
}

void WebRequestManager::Pump() {
    if (pending.empty()) return;
    std::vector<std::shared_ptr<web_detail::RequestState>> now;
    // Swapping first lets handlers call Send() while this loop runs: their requests go into the
    // emptied queue and do not disturb the iteration.
    now.swap(pending);
    for (auto& state : now) {
        if (state->released) continue;
        Complete(*state);
        // Set before the handlers run, so they see a finished request and an AddCompleted() made
        // inside one fires at once. The list is then moved out because a handler may call
        // Release(), which clears it.
        state->done = true;
        auto handlers = std::move(state->completed);
        state->completed.clear();
        for (auto& handler : handlers) {
            try {
                handler();
            } catch (const std::exception& e) {
                Log::Error("WebRequest " + state->url + ": a completion handler threw: " + e.what());
            }
        }
    }
}

}  // namespace engine
