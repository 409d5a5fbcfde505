/*
 * Parses JSON text and accepts only an object at the top level, reporting each failure both in
 * `error` and in the log. ReadJsonRecord runs it before touching the record.
 */
#include "engine/assets/JsonReader.h"

namespace engine {

bool ParseJsonObject(std::string_view text, std::string_view source, nlohmann::json& out,
                     std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = e.what();
        // Cuts through the "] " so the message starts at "parse error at line"; text without that
        // marker is kept whole.
        auto at = what.find("] ");
        error = std::string(source) +
                ": malformed JSON: " + (at == std::string::npos ? what : what.substr(at + 2));
        Log::Error(error);
        return false;
    } catch (const std::exception& e) {
        error = std::string(source) + ": malformed JSON: " + e.what();
        Log::Error(error);
        return false;
    }
    if (!out.is_object()) {
        error = std::string(source) + ": the top level should be an object but is " + out.type_name();
        Log::Error(error);
        return false;
    }
    return true;
}

}  // namespace engine
