#include "progress/ArchiveDataSystem.h"

#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/StorageSystem.h"
#include "core/ArchiveData.h"

namespace rv {

ArchiveDataSystem::ArchiveDataSystem(World& world) {
    ArchiveData::Bind(world.GetSystem<StorageSystem>()->preferences(), world.random());
}

ArchiveDataSystem::~ArchiveDataSystem() { ArchiveData::Unbind(); }

// Right after the storage facility, so the store is open when the accessors bind.
RV_SYSTEM_KIND(ArchiveDataSystem, SystemOrder::Storage + 1, [](World& world, const EngineConfig&) -> WorldSystem* {
    // Without a store (a configuration that opens none) the accessors stay unbound and say so.
    if (!world.GetSystem<StorageSystem>()) return nullptr;
    return world.AddSystem<ArchiveDataSystem>(world);
});

}  // namespace rv
