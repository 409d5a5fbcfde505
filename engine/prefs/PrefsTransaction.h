#pragma once
// A scope whose preference writes are saved together or not at all: they go into one transaction of the
// store, committed when the outermost scope ends. A scope inside another joins it. A scope left by an
// exception rolls the whole transaction back. Without an installed store it logs an error and does nothing.
//
//     {
//         engine::PrefsTransaction transaction;
//         coins->UseCoins(price);
//         rooms->SetObjectColor(object, colour);
//     }  // both saved here, or neither after a crash

#include <exception>

namespace engine {

class PrefsStore;

class PrefsTransaction {
  public:
    // On the store installed as Prefs::Current().
    PrefsTransaction();
    explicit PrefsTransaction(PrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  private:
    PrefsStore* store;
    int uncaught = std::uncaught_exceptions();
};

}  // namespace engine
