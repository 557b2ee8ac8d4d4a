// JSON text written straight into a string, with numbers exactly as
// nlohmann::json writes them: a large document is written at the speed of
// its numbers, without building a tree of JSON values first.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// A double as nlohmann::json writes it: the shortest digits that read back
// to the same double (its Grisu2), "0.0" for zero, "1e+22" past 1E15 or
// below 1E-4, "null" for NaN and infinity.
void appendJsonNumber(std::string& out, double x);

// One JSON object: {"key":value,...}. Keys and texts are plain ASCII names
// that need no escapes.
class JsonObject {
  public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    JsonObject& number(std::string_view key, double x);
    JsonObject& integer(std::string_view key, long long n);
    JsonObject& text(std::string_view key, std::string_view value);
    // The key alone: the caller appends its value.
    JsonObject& key(std::string_view key);
    void close() { out_ += '}'; }

  private:
    std::string& out_;
    bool first_ = true;
};

void appendJsonInteger(std::string& out, long long n);

}  // namespace korvel
