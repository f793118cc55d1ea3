#pragma once
// Whether a query reports trigger colliders: the world's setting, never, or always.
namespace rv {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace rv
