#include "platform/backend.h"

namespace balko::backend {
std::uint16_t taste_lesen() { return 0x011B; }
std::optional<std::uint16_t> taste_wartet() { return std::nullopt; }
void pause() {}
void zeigen() {}
void beenden(bool) {}
}  // namespace balko::backend
