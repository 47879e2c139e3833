#pragma once
// Percent-encoding of query and form values for the game server's requests.
//
// Encoding keeps the RFC 3986 unreserved characters (A-Z a-z 0-9 '-' '_' '.' '~') and writes
// every other byte of the value's UTF-8 text as "%XX" with upper-case hex digits; a space is
// "%20", never '+', so the same text works in a query and in a url-encoded form body and a
// server that decodes either way reads the value intact ("&", "=", JSON punctuation included).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Base::Url {

std::string Encode(std::string_view value);

// "a=1&b=x%20y": names and values encoded, field order kept.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

// A link's query into name/value pairs in order, percent-decoded, '+' read as a space, a
// leading '?' ignored. A '%' not followed by two hex digits stays as written; a field without
// '=' gives an empty value; empty fields ("a=1&&b=2") are skipped.
std::vector<std::pair<std::string, std::string>> DecodeQuery(std::string_view query);

}  // namespace Base::Url
