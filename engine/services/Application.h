#pragma once
// Application services: open a URL, the application identifier, the system language, the debug-build flag,
// the folders, the screen size and the screen sleep timeout.
//
// Opening a URL records it (OpenedUrls(), for tests) and then:
//   - an http(s) link goes to the desktop's opener, "xdg-open", as ONE argument of a new process (never a
//     shell, so nothing in the link is interpreted); only when a command runner is installed, which the
//     window backend does (SpawnDetached) - headless runs and tests open nothing;
//   - other schemes (market://, mailto:, ...) have no handler on the desktop and are only logged.
// The running engine installs one ApplicationServices as Current(); the static Application and Screen
// calls go through it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

std::string_view ToString(SystemLanguage language);

// The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "zh_TW"): Unknown when it names none. The
// portable locale ("C", "C.UTF-8", "POSIX") counts as English, the language of its messages.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The user's language from the environment values, the first set one winning: LC_ALL, LC_MESSAGES, LANG.
SystemLanguage DetectSystemLanguage(std::string_view lcAll, std::string_view lcMessages,
                                    std::string_view lang);
// DetectSystemLanguage over this process's environment.
SystemLanguage SystemLanguageFromEnvironment();

enum class UrlKind { Web, OtherScheme, Invalid };
// Web: "http://" or "https://" (any case) with a host, and no spaces or control characters.
// OtherScheme: a well-formed "scheme:..." link of another scheme. Invalid: anything else.
UrlKind ClassifyUrl(std::string_view url);

// The argument vector that opens `url` on the desktop: {"xdg-open", url} for a web link, empty otherwise.
std::vector<std::string> BuildOpenUrlCommand(std::string_view url);

// Runs argv[0] (searched on PATH) with the arguments as they are, in a process of its own that is not
// waited for (no zombie is left). True when the program was started.
using CommandRunner = std::function<bool(const std::vector<std::string>& argv)>;
bool SpawnDetached(const std::vector<std::string>& argv);

struct ApplicationSettings {
    std::string identifier = "com.cubepuzzle.game";
    std::optional<SystemLanguage> language;  // none: from the environment
    std::optional<bool> debugBuild;          // none: how this binary was built
    std::optional<glm::ivec2> screenSize;    // none: the backend's (the input state's) screen size
};

// Screen sleep timeout values.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct OpenedUrl {
    std::string url;
    UrlKind kind = UrlKind::Invalid;
    bool launched = false;  // handed to the desktop's opener
};

class ApplicationServices {
  public:
    explicit ApplicationServices(ApplicationSettings settings = {});
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    static ApplicationServices* Current();
    static void SetCurrent(ApplicationServices* services);

    ApplicationSettings& Settings() { return settings; }
    const ApplicationSettings& Settings() const { return settings; }

    void OpenURL(std::string_view url);
    const std::vector<OpenedUrl>& OpenedUrls() const { return opened; }
    // The desktop backend installs SpawnDetached; none (the default) opens nothing.
    void SetCommandRunner(CommandRunner runner) { commandRunner = std::move(runner); }

    const std::string& Identifier() const { return settings.identifier; }
    SystemLanguage Language() const;
    bool IsDebugBuild() const;
    glm::ivec2 ScreenSize() const;

    int SleepTimeoutValue() const { return sleepTimeout; }
    // Told to the backend (the window backend keeps the screen saver off for NeverSleep).
    void SetSleepTimeout(int value);
    void SetSleepTimeoutListener(std::function<void(int)> listener) { sleepListener = std::move(listener); }

  private:
    ApplicationSettings settings;
    CommandRunner commandRunner;
    std::vector<OpenedUrl> opened;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::function<void(int)> sleepListener;
    mutable std::optional<SystemLanguage> environmentLanguage;
};

// The static calls the game makes. Without installed services the getters give the defaults (default
// settings, the input state's screen size) and OpenURL / SetSleepTimeout warn and do nothing.
class Application {
  public:
    static void OpenURL(std::string_view url);
    static std::string Identifier();
    static SystemLanguage GetSystemLanguage();
    static bool IsDebugBuild();
    static std::string TemporaryCachePath();
    static std::string StreamingAssetsPath();
    static std::string PersistentDataPath();
};

class Screen {
  public:
    static int Width();
    static int Height();
    static int GetSleepTimeout();
    static void SetSleepTimeout(int value);
};

}  // namespace engine
