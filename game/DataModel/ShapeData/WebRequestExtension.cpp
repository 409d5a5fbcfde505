/*
 * Turns a request's completion callback into a task that can be awaited; the callback holds its
 * own copy of the source, since it may run after GetAwaiter has returned.
 */
#include "game/DataModel/ShapeData/WebRequestExtension.h"

namespace DataModel {

engine::Task<engine::WebRequestResult> WebRequestExtension::GetAwaiter(
    const engine::WebRequestOperation& operation) {
    engine::TaskCompletionSource<engine::WebRequestResult> source;
    operation.AddCompleted([source](const engine::WebRequestOperation& done) mutable {
        source.TrySetResult(done.Request().Result());
    });
    if (operation.IsDone()) source.TrySetResult(operation.Request().Result());
    return source.Task();
}

}  // namespace DataModel
