/*
 * Builds the settings of the outside services in layers: Defaults fills in well-formed values,
 * then Load reads the content file over them and, if it exists, the override file over both. Each
 * group reads its own members through JsonReader. Two passes follow: Validate only warns about
 * identifiers of the wrong shape and leaves them as they are, while ClampBehaviour pulls delays,
 * rates and revenue into their ranges. Warnings about identifiers give their length, never their
 * text.
 */
#include "engine/sdk/SdkSettings.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

namespace engine::sdk {

namespace {

// The token names the game reads, in the order of the shipped file.
constexpr const char* kEventTokenNames[] = {
    "newPlayer",    "rewarded5",   "rewarded15", "usd005_Day0", "retentionDay1", "retentionDay3",
    "usd05_Day2",   "usd1_Day2",   "usd2_Day2",  "usd3_Day2",   "usd4_Day2",     "usd5_Day2",
    "usd05_Day3",   "usd1_Day3",   "usd2_Day3",  "usd3_Day3",   "usd4_Day3",     "usd5_Day3",
    "usd05_Day4",   "usd1_Day4",   "usd2_Day4",  "usd3_Day4",   "usd4_Day4",     "usd5_Day4",
    "deviceMoving", "deviceStill", "level5Win",  "level15Win",  "leaveRoom4",
};

// A JSON object of strings read over a map: members present replace, the others stay (so the per-user
// file can change one token).
struct StringMapMember {
    // Not owned, and Read uses it without a check, so it must be set before the reader gets this
    // object.
    std::map<std::string, std::string, std::less<>>* target = nullptr;
    void Read(const JsonReader& r) {
        for (const auto& [key, value] : r.Node().items()) {
            std::string text;
            // Judged from the node itself, so a value that is not a string cannot replace the
            // entry already in the map.
            bool ok = value.is_string();
            // The full path is passed along with the value: under a path `A.B`, the key `c` is
            // read as `A.B.c`, and with an empty path simply as `c`.
            r.ReadValue(value, (r.Path().empty() ? "" : r.Path() + ".") + key, text);
            if (ok) (*target)[key] = text;
        }
    }
};

// Entries are written straight into `out`, so whatever it held before the call serves as the
// fallback for keys the file does not name.
void ReadStringMap(const JsonReader& r, std::string_view name,
                   std::map<std::string, std::string, std::less<>>& out) {
    StringMapMember member{&out};
    r.Get(name, member);
}

// Carries the enum through JsonReader, since the file spells it as a word and ReadJson below has
// to translate it.
struct GeographyMember {
    ConsentGeography* target = nullptr;
};
void ReadJson(const JsonReader& r, GeographyMember& m) {
    const auto& node = r.Node();
    // A node that is not a string matches none of the names, so it ends in the same warning as an
    // unknown word and the target keeps its value.
    const std::string text = node.is_string() ? node.get<std::string>() : "";
    if (text == "unknown")
        *m.target = ConsentGeography::Unknown;
    else if (text == "in_region")
        *m.target = ConsentGeography::InRegion;
    else if (text == "outside")
        *m.target = ConsentGeography::Outside;
    else
        r.Warn("should be \"unknown\", \"in_region\" or \"outside\"");
}

// Adds to the caller's count, which becomes the result of Validate.
void WarnShape(int& count, std::string_view setting, std::string_view expected, std::string_view value) {
    ++count;
    // The length helps find the mistake; the value itself stays out of the log.
    Log::Warning("SDK settings: " + std::string(setting) + " should be " + std::string(expected) +
                 " (it has " + std::to_string(value.size()) + " characters); the service gets it as it is");
}

// Limits are inclusive. With 0 to 1, a value of 1.5 becomes 1 and -0.2 becomes 0. NaN fails `value
// > high`, so it becomes the low limit, while positive infinity becomes the high one.
void Sanitise(double& value, std::string_view setting, double low, double high) {
    if (std::isfinite(value) && value >= low && value <= high) return;
    Log::Warning("SDK settings: " + std::string(setting) + " is out of range; using " +
                 std::to_string(value > high ? high : low));
    value = value > high ? high : low;
}

}  // namespace

void AdsSettings::Read(const JsonReader& r) {
    r.Get("SdkKey", SdkKey);
    r.Get("RewardedAdUnitId", RewardedAdUnitId);
    r.Get("MediationPlatformName", MediationPlatformName);
    r.Get("InitDelaySeconds", InitDelaySeconds);
    r.Get("NeverInitialise", NeverInitialise);
    r.Get("StartTimeoutSeconds", StartTimeoutSeconds);
    r.Get("LoadDelaySeconds", LoadDelaySeconds);
    r.Get("FillRate", FillRate);
    r.Get("DisplayFailRate", DisplayFailRate);
    r.Get("ShowDurationSeconds", ShowDurationSeconds);
    r.Get("RevenuePerVideo", RevenuePerVideo);
    r.Get("NetworkName", NetworkName);
    r.Get("CountryCode", CountryCode);
    // The wrapper points at the Geography field, so the reader's result lands there directly; note
    // that the member in the file has a longer name than the field.
    GeographyMember geography{&Geography};
    r.Get("ConsentGeography", geography);
    r.Get("ConsentDelaySeconds", ConsentDelaySeconds);
    r.Get("RevenueOnWorkerThread", RevenueOnWorkerThread);
    r.Get("Overlay", Overlay);
}

// An unknown name and a known name with an empty token end alike: a warning and an empty result,
// so callers need to test for empty. The warning is repeated at each such call.
std::string AttributionSettings::EventToken(std::string_view name) const {
    auto it = EventTokens.find(name);
    if (it == EventTokens.end() || it->second.empty()) {
        Log::Warning("SDK settings: no attribution event token named '" + std::string(name) + "'");
        return {};
    }
    return it->second;
}

void AttributionSettings::Read(const JsonReader& r) {
    r.Get("AppToken", AppToken);
    r.Get("AdRevenueSource", AdRevenueSource);
    r.Get("SessionDelaySeconds", SessionDelaySeconds);
    r.Get("SessionSucceeds", SessionSucceeds);
    // Tokens merge key by key, so an override file with a single token leaves the other names as
    // the earlier layers set them.
    ReadStringMap(r, "EventTokens", EventTokens);
}

void AnalyticsSettings::Read(const JsonReader& r) {
    r.Get("DependencyStatus", DependencyStatus);
    r.Get("DependencyDelaySeconds", DependencyDelaySeconds);
    r.Get("FetchDelaySeconds", FetchDelaySeconds);
    r.Get("FetchSucceeds", FetchSucceeds);
    r.Get("TaskDelaySeconds", TaskDelaySeconds);
    ReadStringMap(r, "RemoteValues", RemoteValues);
}

void SocialSettings::Read(const JsonReader& r) {
    r.Get("AppId", AppId);
    r.Get("InitDelaySeconds", InitDelaySeconds);
}

void SdkSettings::Read(const JsonReader& r) {
    r.Get("Ads", Ads);
    r.Get("Attribution", Attribution);
    r.Get("Analytics", Analytics);
    r.Get("Social", Social);
    r.Get("EventLog", EventLog);
    r.Get("Seed", Seed);
}

// The values have the shapes that Validate checks, so settings left at their defaults cause no
// warnings.
SdkSettings SdkSettings::Defaults() {
    SdkSettings s;
    // 40 letters, one dash and 45 digits make the 86 characters that IsSdkKeyShape asks for.
    s.Ads.SdkKey = std::string(40, 'a') + "-" + std::string(45, '0');
    s.Ads.RewardedAdUnitId = "0123456789abcdef";
    s.Attribution.AppToken = "abcdef012345";
    int index = 0;
    for (const char* name : kEventTokenNames) {
        char token[16];  // "tok" and three digits: six characters, the form of a token
        // Numbered in table order: newPlayer gets tok000 and leaveRoom4, the 29th name, tok028.
        // The remainder keeps the number at three digits, and so the token at six characters,
        // however long the table grows.
        std::snprintf(token, sizeof token, "tok%03d", index++ % 1000);
        s.Attribution.EventTokens[name] = token;
    }
    s.Social.AppId = "000000000000000";
    return s;
}

SdkSettings SdkSettings::Load(const std::filesystem::path& contentFile,
                              const std::filesystem::path& overrideFile) {
    // The order sets the precedence: a member in the override file beats the content file, which
    // beats the default.
    SdkSettings s = Defaults();
    LoadJsonRecordFile(contentFile, s);  // errors name the file
    // With an error code, `exists` reports a failure as false instead of throwing, so an override
    // that cannot be examined is passed over.
    std::error_code ec;
    if (!overrideFile.empty() && std::filesystem::exists(overrideFile, ec))
        LoadJsonRecordFile(overrideFile, s);
    s.Validate();
    s.ClampBehaviour();
    return s;
}

// Changes the values in place and warns for each one it changes. Load and SdkCore::SetSettings
// both call it, so a new numeric setting needs a line here to be limited on either path.
void SdkSettings::ClampBehaviour() {
    constexpr double kDay = 86400.0;
    Sanitise(Ads.InitDelaySeconds, "Ads.InitDelaySeconds", 0.0, kDay);
    // A wait of minutes is the hang it is there to end.
    Sanitise(Ads.StartTimeoutSeconds, "Ads.StartTimeoutSeconds", 0.0, 120.0);
    Sanitise(Ads.LoadDelaySeconds, "Ads.LoadDelaySeconds", 0.0, kDay);
    Sanitise(Ads.FillRate, "Ads.FillRate", 0.0, 1.0);
    Sanitise(Ads.DisplayFailRate, "Ads.DisplayFailRate", 0.0, 1.0);
    Sanitise(Ads.ShowDurationSeconds, "Ads.ShowDurationSeconds", 0.0, kDay);
    Sanitise(Ads.RevenuePerVideo, "Ads.RevenuePerVideo", 0.0, 1000.0);
    Sanitise(Ads.ConsentDelaySeconds, "Ads.ConsentDelaySeconds", 0.0, kDay);
    Sanitise(Attribution.SessionDelaySeconds, "Attribution.SessionDelaySeconds", 0.0, kDay);
    Sanitise(Analytics.DependencyDelaySeconds, "Analytics.DependencyDelaySeconds", 0.0, kDay);
    Sanitise(Analytics.FetchDelaySeconds, "Analytics.FetchDelaySeconds", 0.0, kDay);
    Sanitise(Analytics.TaskDelaySeconds, "Analytics.TaskDelaySeconds", 0.0, kDay);
    Sanitise(Social.InitDelaySeconds, "Social.InitDelaySeconds", 0.0, kDay);
}

// Changes nothing; the result is the number of warnings given, 0 when each identifier has its
// expected shape.
int SdkSettings::Validate() const {
    int warnings = 0;
    if (!IsSdkKeyShape(Ads.SdkKey))
        WarnShape(warnings, "Ads.SdkKey", "86 letters and digits with one dash", Ads.SdkKey);
    if (!IsLowerHex(Ads.RewardedAdUnitId, 16))
        WarnShape(warnings, "Ads.RewardedAdUnitId", "16 lowercase hexadecimal digits", Ads.RewardedAdUnitId);
    if (!IsLowerAlnum(Attribution.AppToken, 12))
        WarnShape(warnings, "Attribution.AppToken", "12 lowercase letters and digits", Attribution.AppToken);
    // An empty token fails the length test too, so it is warned about here as well as when
    // EventToken looks it up.
    for (const auto& [name, token] : Attribution.EventTokens)
        if (!IsLowerAlnum(token, 6))
            WarnShape(warnings, "Attribution.EventTokens." + name, "6 lowercase letters and digits", token);
    // The length is tested as well because find_first_not_of finds nothing wrong in an empty
    // string.
    const bool appIdOk = (Social.AppId.size() == 15 || Social.AppId.size() == 16) &&
                         Social.AppId.find_first_not_of("0123456789") == std::string::npos;
    if (!appIdOk) WarnShape(warnings, "Social.AppId", "15 or 16 digits", Social.AppId);
    return warnings;
}

// The dash may stand anywhere. With the length fixed at 86, exactly one dash leaves 85 letters and
// digits.
bool IsSdkKeyShape(std::string_view value) {
    if (value.size() != 86) return false;
    int dashes = 0;
    for (char c : value) {
        if (c == '-')
            ++dashes;
        else if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return dashes == 1;
}

// Uppercase A to F is refused, and an empty value passes only for a length of 0.
bool IsLowerHex(std::string_view value, std::size_t length) {
    if (value.size() != length) return false;
    for (char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Plain character ranges are used, so the result does not depend on the locale as std::isalnum
// would.
bool IsLowerAlnum(std::string_view value, std::size_t length) {
    if (value.size() != length) return false;
    for (char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Keeps only the length: a 12-character token becomes `<secret, 12 chars>`, so two secrets of
// equal length look the same in the log.
std::string MaskSecret(std::string_view value) {
    return "<secret, " + std::to_string(value.size()) + " chars>";
}

}  // namespace engine::sdk
