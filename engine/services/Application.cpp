/*
 * Answers the application and screen queries and launches web links in the desktop's opener. The
 * static Application and Screen calls look up the installed ApplicationServices and forward to it,
 * falling back to defaults, the environment or the input state; the three folder calls go straight
 * to Paths. In the services object, a setting that is filled in wins over a detected value. A link
 * passes through ClassifyUrl, then BuildOpenUrlCommand, then the installed command runner, for
 * which SpawnDetached is written. SetCurrent has to run before the static calls can reach an
 * instance.
 */
#include "engine/services/Application.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Not owned: nothing here deletes it, and destroying the services does not reset it, so whoever
// installs an instance has to clear or replace it before that instance goes away.
ApplicationServices* current = nullptr;

// One row per enum value. ToString finds a row by position, while LanguageFromLocale searches by
// code, so a new language needs its row at the same place as in the enum. An empty code marks a
// row that no locale code can select directly.
struct LanguageName {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;  // ISO 639-1 (or the POSIX one)
};

// In enum order, so a language indexes its own row.
constexpr LanguageName kLanguages[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Unknown, "Unknown", ""},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes from 0x80 up.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasBadCharacter(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up pass and a link with raw UTF-8 in it is
        // accepted.
        if (u <= 0x20 || u == 0x7F) return true;  // controls, NUL and spaces have no place in a link
    }
    return false;
}

// An unset variable and one set to nothing both come back empty, so DetectSystemLanguage skips
// them alike.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string_view ToString(SystemLanguage language) {
    const auto i = static_cast<std::size_t>(language);
    // The bound check also covers a value cast from outside the enum, which would otherwise read
    // past the table.
    return i < std::size(kLanguages) ? kLanguages[i].name : "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string lower = Lower(locale);
    const std::string_view view(lower);
    // With no separator, find_first_of gives npos and substr takes the whole text, so a bare "de"
    // works too.
    const std::string_view code = view.substr(0, view.find_first_of("_.@-"));
    const std::size_t sep = view.find_first_of("_-");
    // For "zh_tw.utf-8", sep is 2 and the dot is at 5, so the length is 5 - 2 - 1 = 2 and the
    // territory is "tw". Without a dot or modifier the length becomes huge and substr cuts it at
    // the end.
    const std::string_view territory = sep == std::string_view::npos
                                           ? std::string_view()
                                           : view.substr(sep + 1, view.find_first_of(".@", sep) - sep - 1);
    // The portable locale ("C", "C.UTF-8", "POSIX"): its messages are in English.
    if (code == "c" || code == "posix") return SystemLanguage::English;
    // Only Chinese looks at the territory, since it decides the script; a bare "zh" or another
    // territory stays plain Chinese.
    if (code == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        if (territory == "cn" || territory == "sg" || territory == "hans")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // Codes that the table lacks are mapped by hand: the two written forms of Norwegian, the older
    // codes for Hebrew and Indonesian, and the separate codes that share the SerboCroatian value.
    if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
    if (code == "iw") return SystemLanguage::Hebrew;
    if (code == "in") return SystemLanguage::Indonesian;
    if (code == "sr" || code == "hr" || code == "bs") return SystemLanguage::SerboCroatian;
    if (code.size() < 2) return SystemLanguage::Unknown;
    for (const auto& entry : kLanguages)
        if (!entry.code.empty() && entry.code == code) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(std::string_view lcAll, std::string_view lcMessages,
                                    std::string_view lang) {
    // The first non-empty value decides even when it names no known language: LC_ALL "xx" gives
    // Unknown and LANG is not consulted.
    for (std::string_view v : {lcAll, lcMessages, lang})
        if (!v.empty()) return LanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromEnvironment() {
    return DetectSystemLanguage(EnvOrEmpty("LC_ALL"), EnvOrEmpty("LC_MESSAGES"), EnvOrEmpty("LANG"));
}

UrlKind ClassifyUrl(std::string_view url) {
    if (url.empty() || HasBadCharacter(url)) return UrlKind::Invalid;
    const std::size_t colon = url.find(':');
    // Refusing a leading colon also guarantees that scheme[0] exists below.
    if (colon == std::string_view::npos || colon == 0) return UrlKind::Invalid;
    const std::string scheme = Lower(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return UrlKind::Invalid;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return UrlKind::Invalid;
    if (scheme == "http" || scheme == "https") {
        const std::string_view rest = url.substr(colon + 1);
        if (rest.substr(0, 2) != "//") return UrlKind::Invalid;
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return host.empty() ? UrlKind::Invalid : UrlKind::Web;
    }
    // Another scheme needs something after its colon: "mailto:" alone is Invalid.
    return colon + 1 < url.size() ? UrlKind::OtherScheme : UrlKind::Invalid;
}

std::vector<std::string> BuildOpenUrlCommand(std::string_view url) {
    if (ClassifyUrl(url) != UrlKind::Web) return {};
    return {"xdg-open", std::string(url)};
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // An argument is passed on as a C string, so an embedded NUL would silently cut it short.
    for (const auto& a : argv)
        if (a.find('\0') != std::string::npos) return false;
    // Everything the children need is made before fork: after it only exec, write and _exit are used.
    std::vector<char*> args;
    // The pointers refer to the caller's strings, which stay alive for the whole call; execvp
    // needs the closing null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];  // the grandchild writes errno here when exec fails; close-on-exec gives EOF on success
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the program is adopted by init and never becomes our zombie.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // A new session detaches the program from our controlling terminal.
            setsid();
            execvp(args[0], args.data());
            const int err = errno;
            (void)!write(report[1], &err, sizeof err);
            // _exit skips exit handlers and stdio flushing, which would otherwise repeat the
            // parent's buffered output from the copied memory.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent's own write end has to close before the read, or end of file would never arrive
    // and the read would block after a successful exec.
    close(report[1]);
    int status = 0;
    // Reaps the middle process, which ends right after its fork; a signal only restarts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    // Bytes in the pipe mean that exec failed and carry its errno; zero bytes mean that exec
    // closed the write end by succeeding.
    if (got > 0) {
        Log::Warning("Could not start '" + argv[0] + "': " + std::strerror(execError));
        return false;
    }
    return true;
}

ApplicationServices::ApplicationServices(ApplicationSettings initial) : settings(std::move(initial)) {}

ApplicationServices* ApplicationServices::Current() {
    return current;
}
void ApplicationServices::SetCurrent(ApplicationServices* services) {
    current = services;
}

void ApplicationServices::OpenURL(std::string_view url) {
    OpenedUrl record{std::string(url), ClassifyUrl(url), false};
    switch (record.kind) {
        case UrlKind::Web:
            if (commandRunner) {
                record.launched = commandRunner(BuildOpenUrlCommand(url));
                if (record.launched)
                    Log::Info("OpenURL: " + record.url);
                else
                    Log::Warning("OpenURL: the desktop could not open " + record.url);
            } else {
                Log::Info("OpenURL (not opened on this backend): " + record.url);
            }
            break;
        case UrlKind::OtherScheme:
            Log::Info("OpenURL: no handler for this link on the desktop: " + record.url);
            break;
        case UrlKind::Invalid:
            Log::Warning("OpenURL: not a valid link, ignored: \"" + record.url + "\"");
            break;
    }
    // Added last so that the record holds the launch result; refused and unhandled links are
    // recorded too.
    opened.push_back(std::move(record));
}

SystemLanguage ApplicationServices::Language() const {
    if (settings.language) return *settings.language;
    // The environment is read once and kept, even when the result is Unknown. The override above
    // is checked on each call, so changing it through Settings() takes effect at once.
    if (!environmentLanguage) environmentLanguage = SystemLanguageFromEnvironment();
    return *environmentLanguage;
}

bool ApplicationServices::IsDebugBuild() const {
#ifdef NDEBUG
    constexpr bool built = false;
#else
    constexpr bool built = true;
#endif
    return settings.debugBuild.value_or(built);
}

glm::ivec2 ApplicationServices::ScreenSize() const {
    return settings.screenSize ? *settings.screenSize : Input::ScreenSize();
}

void ApplicationServices::SetSleepTimeout(int value) {
    sleepTimeout = value;
    // The listener hears each call, even with an unchanged value, but one installed later is not
    // told the current value.
    if (sleepListener) sleepListener(value);
}

void Application::OpenURL(std::string_view url) {
    if (ApplicationServices* s = ApplicationServices::Current())
        s->OpenURL(url);
    else
        Log::Warning("Application::OpenURL: no application services installed; \"" + std::string(url) +
                     "\" ignored");
}

std::string Application::Identifier() {
    ApplicationServices* s = ApplicationServices::Current();
    return s ? s->Identifier() : ApplicationSettings{}.identifier;
}

SystemLanguage Application::GetSystemLanguage() {
    ApplicationServices* s = ApplicationServices::Current();
    // Without services nothing is cached, so the environment is read again on each call.
    return s ? s->Language() : SystemLanguageFromEnvironment();
}

bool Application::IsDebugBuild() {
    ApplicationServices* s = ApplicationServices::Current();
    // A temporary instance with default settings has no override, so it reports how the binary was
    // built.
    return s ? s->IsDebugBuild() : ApplicationServices().IsDebugBuild();
}

std::string Application::TemporaryCachePath() {
    return Paths::TemporaryCacheDir().string();
}
std::string Application::StreamingAssetsPath() {
    return Paths::StreamingAssetsDir().string();
}
std::string Application::PersistentDataPath() {
    return Paths::DataDir().string();
}

int Screen::Width() {
    ApplicationServices* s = ApplicationServices::Current();
    return s ? s->ScreenSize().x : Input::ScreenSize().x;
}

int Screen::Height() {
    ApplicationServices* s = ApplicationServices::Current();
    return s ? s->ScreenSize().y : Input::ScreenSize().y;
}

int Screen::GetSleepTimeout() {
    ApplicationServices* s = ApplicationServices::Current();
    return s ? s->SleepTimeoutValue() : SleepTimeout::SystemSetting;
}

void Screen::SetSleepTimeout(int value) {
    if (ApplicationServices* s = ApplicationServices::Current())
        s->SetSleepTimeout(value);
    else
        Log::Warning("Screen::SetSleepTimeout: no application services installed");
}

}  // namespace engine
