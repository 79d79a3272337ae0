#pragma once

namespace corvane {

// Literals that several log lines of the exchange mechanic share, so they read alike.
struct ExchangeLogText {
    // Opens and closes the text form of a pair and ends the selection set's added and removed lines.
    static constexpr const char* kQuote = "'";
    // Ends the selection set's refusal lines and the direct-hit strategy's refusal line.
    static constexpr const char* kRefused = "' was refused";
};

}  // namespace corvane
