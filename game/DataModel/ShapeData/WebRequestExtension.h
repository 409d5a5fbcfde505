#pragma once
// Lets a routine await a web request: the task ends with the request's result kind once it completes.

#include "engine/routine/Task.h"
#include "engine/web/WebRequest.h"

namespace DataModel {

class WebRequestExtension {
  public:
    // Completes on the request's completion, or at once when the request is already done; the first
    // setting wins. A request released before it completes cancels the task.
    static engine::Task<engine::WebRequestResult> GetAwaiter(const engine::WebRequestOperation& operation);
};

}  // namespace DataModel
