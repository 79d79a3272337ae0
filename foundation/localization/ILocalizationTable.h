#pragma once

namespace corvane {

// A table asset of one language. Its mode tells a loader what to do with it: 0 load (first text of a key
// wins), 2 merge over what is loaded, anything else skip.
class ILocalizationTable {
public:
    static constexpr int kLoadMode = 0;
    static constexpr int kMergeMode = 2;

    virtual ~ILocalizationTable() = default;
    virtual int Mode() const = 0;

protected:
    ILocalizationTable() = default;
    ILocalizationTable(const ILocalizationTable&) = default;
    ILocalizationTable& operator=(const ILocalizationTable&) = default;
};

}  // namespace corvane
