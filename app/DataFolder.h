#pragma once
// The data folder a run keeps its saved game in: chosen (a fresh temporary one for a bot run that was given
// none, so a bot never plays on the player's save), checked (a file or an uncreatable path is an error), and
// locked for the run, so a second copy of the game on the same folder refuses to start instead of
// overwriting the first one's progress. The lock is an flock(2), which the system drops when the process
// ends, however it ends: a killed run leaves nothing that blocks the next.

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

class DataFolder {
  public:
    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Picks, checks and locks the folder for these options. Returns an error text (empty when fine); on an
    // error the game should not start.
    std::string Prepare(const Options& options);

    // For EngineOptions::dataDir: the flag's value, the temporary folder, or empty (the usual rules).
    const std::string& DataDirFlag() const { return dataDirFlag; }
    const std::filesystem::path& Folder() const { return folder; }
    bool Locked() const { return lockFd >= 0; }

  private:
    std::string Lock();

    std::string dataDirFlag;
    std::filesystem::path folder;
    std::filesystem::path temporary;  // removed with the object
    int lockFd = -1;
};

}  // namespace app
