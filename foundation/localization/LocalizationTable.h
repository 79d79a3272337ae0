#pragma once

#include <string>

#include "foundation/localization/ILocalizationTable.h"
#include "foundation/tables/LookupTableAsset.h"

namespace corvane {

// The texts of one language by text key.
class LocalizationTable : public LookupTableAsset<std::string, std::string>, public ILocalizationTable {
public:
    using LookupTableAsset::LookupTableAsset;

    int Mode() const override { return mode_; }
    void SetMode(int mode) { mode_ = mode; }

private:
    int mode_ = kLoadMode;
};

}  // namespace corvane
