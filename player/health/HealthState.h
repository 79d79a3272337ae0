/*
 * Names the phases PlayerHealth moves through between harm, recovery and death.
 */
#pragma once

namespace corvane {

enum class HealthState { Full = 0, Hit = 1, Delay = 2, Regenerate = 3, Dead = 4 };

}  // namespace corvane
