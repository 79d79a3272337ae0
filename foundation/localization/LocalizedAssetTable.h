#pragma once

#include <string>

#include "foundation/localization/ILocalizationTable.h"
#include "foundation/tables/LookupTableAsset.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane {

// The assets of one language (subtitle tracks, ...) by asset key.
class LocalizedAssetTable : public LookupTableAsset<std::string, platform::Ref<platform::Object>>,
                            public ILocalizationTable {
public:
    using LookupTableAsset::LookupTableAsset;

    int Mode() const override { return mode_; }
    void SetMode(int mode) { mode_ = mode; }

private:
    int mode_ = kLoadMode;
};

}  // namespace corvane
