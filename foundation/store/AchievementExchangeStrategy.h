#pragma once

#include <memory>
#include <span>

#include "foundation/store/Achievement.h"
#include "platform/core/Ref.h"
#include "player/exchange/IExchangeStrategy.h"

namespace corvane {

// Answers the mark input aimed at a pose marker by firing the marker's trigger and unlocking the achievement.
// It never makes a request, so it stands after the strategies that do.
class AchievementExchangeStrategy : public IExchangeStrategy {
public:
    AchievementExchangeStrategy() = default;
    explicit AchievementExchangeStrategy(platform::Ref<Achievement> achievement)
        : achievement_(std::move(achievement)) {}

    bool IsActive() override;
    bool TryCreate(std::span<const platform::RaycastHit> hits, int count,
                   std::shared_ptr<ExchangePair>& request) override;

private:
    platform::Ref<Achievement> achievement_;
};

}  // namespace corvane
