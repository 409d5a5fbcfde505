/*
 * Begins a store transaction on construction and ends it on destruction, passing on whether the
 * scope ended normally.
 */
#include "engine/prefs/PrefsTransaction.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

PrefsTransaction::PrefsTransaction() : store(Prefs::Current()) {
    if (!store) {
        Log::Error("PrefsTransaction: no preferences store is installed");
        return;
    }
    store->BeginTransaction();
}

PrefsTransaction::PrefsTransaction(PrefsStore& store) : store(&store) {
    store.BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    // Comparing with the count at construction lets a scope opened during unwinding still commit
    // (1 <= 1); a throw out of it gives 2 and rolls back.
    if (store) store->EndTransaction(std::uncaught_exceptions() <= uncaught);
}

}  // namespace engine
