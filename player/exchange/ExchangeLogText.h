#pragma once

namespace corvane::exchange_text {

// Literals that several log lines of the exchange mechanic share, so they read alike.
// Opens and closes the text form of a pair and ends the selection set's added and removed lines.
inline constexpr const char* kQuote = "'";
// Ends the selection set's refusal lines and the direct-hit strategy's refusal line.
inline constexpr const char* kRefused = "' was refused";

}  // namespace corvane::exchange_text
