#include "engine/core/Log.h"

int main() {
    engine::Log::Info("cubepuzzle: booting");
    return 0;
}
