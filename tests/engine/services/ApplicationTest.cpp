/*
 * Checks how links are opened, how locale names become languages, and how the static Application
 * and Screen calls find their services. A link is classified, turned into an argument list and
 * handed to a replaceable command runner, so the OpenURL tests can watch or fail a launch without
 * starting a browser. What happened is then read back from the list of opened links and from a
 * captured log. The static calls work through whichever services are installed at that moment, so
 * the last test depends on the order in which its scopes open and close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/PlatformServices.h"

namespace engine {
namespace {

using Argv = std::vector<std::string>;

TEST(OpenUrl, WebLinksGoToTheDesktopOpenerAsOneArgumentAndOtherSchemesAreOnlyLogged) {
    struct Case {
        std::string url;
        UrlKind kind;
    };
    const std::vector<Case> cases = {
        {"https://example.com/privacy", UrlKind::Web},
        {"HTTP://example.com", UrlKind::Web},
        // Shell syntax is just text inside the one argument.
        {"https://example.com/?q=$(rm -rf ~)", UrlKind::Invalid},  // spaces: not a link
        {"https://example.com/?a=1;b=`id`&c=$HOME|x", UrlKind::Web},
        {"market://details?id=com.cubepuzzle.game", UrlKind::OtherScheme},
        {"mailto:someone@example.com", UrlKind::OtherScheme},
        {"https://", UrlKind::Invalid},
        {"https:example.com", UrlKind::Invalid},
        {"-help", UrlKind::Invalid},  // would be an option of the opener
        {"https://example.com/\nnext", UrlKind::Invalid},
        {"", UrlKind::Invalid},
        {"://nothing", UrlKind::Invalid},
    };
    // Declared before the services because the runner stored in them refers to it.
    std::vector<Argv> ran;
    ApplicationServices services;
    services.SetCommandRunner([&](const Argv& argv) {
        ran.push_back(argv);
        return true;
    });
    ScopedLogCapture log;
    // Each link goes through all three layers: its kind, the command built from it, and the real
    // call. An empty command is how the builder says there is nothing to run.
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyUrl(c.url), c.kind) << c.url;
        const Argv command = BuildOpenUrlCommand(c.url);
        if (c.kind == UrlKind::Web)
            EXPECT_EQ(command, (Argv{"xdg-open", c.url}));
        else
            EXPECT_TRUE(command.empty()) << c.url;
        services.OpenURL(c.url);
    }
    // Comparing the whole list also proves that the other nine of the twelve links never reached
    // the runner. The backquotes, semicolon and $HOME arrive unchanged, and so does the upper-case
    // scheme.
    EXPECT_EQ(ran, (std::vector<Argv>{{"xdg-open", "https://example.com/privacy"},
                                      {"xdg-open", "HTTP://example.com"},
                                      {"xdg-open", "https://example.com/?a=1;b=`id`&c=$HOME|x"}}));
    ASSERT_EQ(services.OpenedUrls().size(), cases.size());  // every call is recorded
    // Index 4 is the market link in the table above, so inserting a case before it means changing
    // this index.
    EXPECT_EQ(services.OpenedUrls()[4].url, "market://details?id=com.cubepuzzle.game");
    EXPECT_FALSE(services.OpenedUrls()[4].launched);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no handler for this link on the desktop: market://details"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a valid link"));
}

// A record is added even when nothing starts, so back() is the call just made. Its launched flag
// must be false both with no runner set and with one that returns false.
TEST(OpenUrl, WithoutACommandRunnerNothingIsLaunchedAndAFailedLaunchIsNotReportedAsDone) {
    ApplicationServices services;
    ScopedLogCapture log;
    services.OpenURL("https://example.com");
    EXPECT_FALSE(services.OpenedUrls().back().launched);
    services.SetCommandRunner([](const Argv&) { return false; });
    services.OpenURL("https://example.com");
    EXPECT_FALSE(services.OpenedUrls().back().launched);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not open https://example.com"));
}

TEST(OpenUrl, SpawnDetachedRunsTheProgramWithoutAShellAndReportsAMissingOne) {
    ScopedLogCapture log;
    // The program true ignores its arguments, so the space and the semicolon have no effect as
    // long as the text stays one argument.
    EXPECT_TRUE(SpawnDetached({"true", "a b; exit 1"}));
    EXPECT_FALSE(SpawnDetached({"no-such-program-for-this-test"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no-such-program-for-this-test"));
    EXPECT_FALSE(SpawnDetached({}));
    // The explicit length 3 keeps the zero byte inside the string; without it the string would end
    // after "a". Program arguments are zero-terminated, so the part after that byte could not be
    // passed on, and the call must return false.
    EXPECT_FALSE(SpawnDetached({"true", std::string("a\0b", 3)}));
}

TEST(SystemLanguageDetection, LocaleNamesMapToLanguagesWithLcAllFirst) {
    // Encoding and modifier do not affect the result, and letter case does not matter for "RU_ru".
    // The territory counts for Chinese: TW gives Traditional, CN Simplified, and a bare "zh" the
    // general value. "C" has to be the whole name before a dot or an at sign, so "Cx" is unknown.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE", SystemLanguage::German},
        {"pt_BR.utf8@euro", SystemLanguage::Portuguese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"RU_ru", SystemLanguage::Russian},
        // The portable locale's messages are in English.
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"c.utf8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C@euro", SystemLanguage::English},
        {"Cx", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageFromLocale(locale), language)
            << locale << " gave " << ToString(LanguageFromLocale(locale));
    // The first argument that is not empty decides, and later ones are then ignored.
    EXPECT_EQ(DetectSystemLanguage("fr_FR", "de_DE", "en_US"), SystemLanguage::French);
    EXPECT_EQ(DetectSystemLanguage("", "de_DE", "en_US"), SystemLanguage::German);
    EXPECT_EQ(DetectSystemLanguage("", "", "en_GB.UTF-8"), SystemLanguage::English);
    // "C.UTF-8" is a set value that means English, so the search must not fall through to the
    // German third argument.
    EXPECT_EQ(DetectSystemLanguage("C.UTF-8", "", "de_DE"), SystemLanguage::English);
    EXPECT_EQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
}

TEST(ApplicationServicesTest, SettingsAndTheStaticCallsGoThroughTheInstalledServices) {
    ApplicationSettings settings;
    settings.identifier = "com.example.test";
    settings.language = SystemLanguage::Japanese;
    settings.debugBuild = true;
    {
        // Constructing this installs its services as the current ones, and leaving the block
        // removes them again.
        PlatformServices platform(settings);
        EXPECT_EQ(&platform.GetApplication(), ApplicationServices::Current());
        EXPECT_EQ(Application::Identifier(), "com.example.test");
        EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Japanese);
        EXPECT_TRUE(Application::IsDebugBuild());

        InputState input;
        InputState::SetCurrent(&input);
        input.SetScreenSize({720, 1280});
        EXPECT_EQ(Screen::Width(), 720);
        // A screen size in the settings wins over the input state's: the height is now 200,
        // although the input state still says 1280.
        platform.GetApplication().Settings().screenSize = glm::ivec2(100, 200);
        EXPECT_EQ(Screen::Height(), 200);
        // Cleared while input still exists, because it is a local of this block and the current
        // pointer is static.
        InputState::SetCurrent(nullptr);

        std::vector<int> told;
        platform.GetApplication().SetSleepTimeoutListener([&](int v) { told.push_back(v); });
        EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::SystemSetting);
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::NeverSleep);
        // One entry means that installing the listener and reading the timeout told it nothing;
        // only the change did.
        EXPECT_EQ(told, std::vector<int>{SleepTimeout::NeverSleep});

        {
            PlatformServices inner;  // a nested engine gets its own, then ours come back
            EXPECT_EQ(Application::Identifier(), ApplicationSettings{}.identifier);
        }
        EXPECT_EQ(Application::Identifier(), "com.example.test");
    }
    EXPECT_EQ(ApplicationServices::Current(), nullptr);
    ScopedLogCapture log;
    // With no services installed the static call must log a warning and return instead of using a
    // null pointer.
    Application::OpenURL("https://example.com");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no application services installed"));
}

}  // namespace
}  // namespace engine
