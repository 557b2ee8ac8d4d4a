/*
 * Writes JSON numbers, integers and flat objects straight into a caller's string. A JsonObject
 * writes its opening brace when constructed and its closing one only on close(), and key() puts a
 * comma before every key but the first. A nested value written between key() and the next call
 * therefore comes out correctly separated.
 */
#include "results/json_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace korvel {

void appendJsonNumber(std::string& out, double x) {
    if (!std::isfinite(x)) {
        out += "null";
        return;
    }
    // nlohmann's own conversion, the one its dump() uses for a double.
    char buf[64];
    const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, x);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

void appendJsonInteger(std::string& out, long long n) {
    char buf[24];
    // A long long has at most 19 digits and a sign, so 24 bytes always hold it.
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, static_cast<std::size_t>(res.ptr - buf));
}

JsonObject& JsonObject::key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
    return *this;
}

JsonObject& JsonObject::number(std::string_view k, double x) {
    key(k);
    appendJsonNumber(out_, x);
    return *this;
}

JsonObject& JsonObject::integer(std::string_view k, long long n) {
    key(k);
    appendJsonInteger(out_, n);
    return *this;
}

JsonObject& JsonObject::text(std::string_view k, std::string_view value) {
    key(k);
    out_ += '"';
    out_ += value;
    out_ += '"';
    return *this;
}

}  // namespace korvel
