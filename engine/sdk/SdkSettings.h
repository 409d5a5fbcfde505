#pragma once
// Settings of the outside-service stand-ins: how each one behaves (fill rate, delays, failures, remote
// values) and the account values the game hands to them (keys, tokens, ad unit ids). They come from one JSON
// file, <content>/config/sdk.json, with a per-user override <data>/sdk.json read over it member by member.
//
// Account values ship as placeholders of the right shape. A value of the wrong shape is a warning naming the
// setting and what was expected; the value itself never reaches the log.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace engine::sdk {

enum class ConsentGeography { Unknown, InRegion, Outside };

struct AdsSettings {
    // Account values.
    std::string SdkKey;                                   // 86 letters and digits with one dash
    std::string RewardedAdUnitId;                         // 16 lowercase hexadecimal digits
    std::string MediationPlatformName = "mediation_sim";  // analytics "ad_platform"
    // Behaviour.
    double InitDelaySeconds = 0.5;
    bool NeverInitialise = false;  // the documented hang: the SDK never reports
    // How long the game's first start waits for the SDK's initialised report before it goes on without
    // ads (a phone with no network never gets one). A report that comes later still prepares the videos.
    double StartTimeoutSeconds = 10.0;
    double LoadDelaySeconds = 1.0;
    double FillRate = 1.0;             // chance that a load finds a video (0..1)
    double DisplayFailRate = 0.0;      // chance that a ready video fails to display
    double ShowDurationSeconds = 5.0;  // length of a video (unscaled time)
    double RevenuePerVideo = 0.012;    // USD per impression
    std::string NetworkName = "SimNetwork";
    std::string CountryCode = "US";
    ConsentGeography Geography = ConsentGeography::Outside;
    double ConsentDelaySeconds = 0.5;  // headless consent dialog: answered after this
    bool RevenueOnWorkerThread = true;
    bool Overlay = true;  // a shown video is a full-screen UI overlay (drawn by the window backend)

    void Read(const JsonReader& r);
};

struct AttributionSettings {
    std::string AppToken;                           // 12 lowercase letters and digits
    std::string AdRevenueSource = "mediation_sim";  // the source id of the mediation platform
    double SessionDelaySeconds = 1.0;
    bool SessionSucceeds = true;
    // Event tokens by the name the game uses for them ("rewarded5", "usd05_Day2", ...), 6 lowercase letters
    // and digits each.
    std::map<std::string, std::string, std::less<>> EventTokens;

    // The token for `name`; empty (with a warning) when none is configured.
    std::string EventToken(std::string_view name) const;
    void Read(const JsonReader& r);
};

struct AnalyticsSettings {
    std::string DependencyStatus = "available";  // or a failure status name ("unavailable_missing", ...)
    double DependencyDelaySeconds = 0.2;
    double FetchDelaySeconds = 0.5;
    bool FetchSucceeds = true;      // false: the server is unreachable and fetches fail
    double TaskDelaySeconds = 0.0;  // defaults / activate: the next frame
    // What the simulated server holds, as text ("7.9", "abc" and "true" are all possible).
    std::map<std::string, std::string, std::less<>> RemoteValues;

    void Read(const JsonReader& r);
};

struct SocialSettings {
    std::string AppId;  // digits only, 15 or 16 of them
    double InitDelaySeconds = 0.2;

    void Read(const JsonReader& r);
};

struct SdkSettings {
    AdsSettings Ads;
    AttributionSettings Attribution;
    AnalyticsSettings Analytics;
    SocialSettings Social;
    bool EventLog = true;    // write <data>/sdk-events.jsonl
    std::uint32_t Seed = 1;  // draws of fill and display failure

    void Read(const JsonReader& r);

    // Code defaults: the behaviour above and placeholder account values of the right shape.
    static SdkSettings Defaults();

    // Defaults, then `contentFile`, then `overrideFile` when it exists; then Validate(). A missing content
    // file or a malformed file is an error naming it; what was read so far is kept.
    static SdkSettings Load(const std::filesystem::path& contentFile,
                            const std::filesystem::path& overrideFile);

    // Warns once per account value of the wrong shape ("SDK settings: ads.SdkKey should be ..."); returns
    // the number of warnings.
    int Validate() const;
    // Rates outside 0..1 and negative or non-finite delays are warned about and clamped.
    void ClampBehaviour();
};

// Shape checks, exposed for tests and for the game's own token readers.
bool IsSdkKeyShape(std::string_view value);  // 86 letters/digits, exactly one '-'
bool IsLowerHex(std::string_view value, std::size_t length);
bool IsLowerAlnum(std::string_view value, std::size_t length);
// What may appear in logs and the event log in place of a secret: "<secret, N chars>".
std::string MaskSecret(std::string_view value);

}  // namespace engine::sdk
